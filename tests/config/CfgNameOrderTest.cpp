#include "config/CfgNameOrder.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "core/IcuI18nLibrary.h"

namespace vtl::test {
namespace {

// The collator the names' order stands for, opened here so that the comparison of names made
// only of printable ASCII, which does without it, is checked against it.
class NameOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        icu_ = icuI18nLibrary();
        ASSERT_TRUE(icu_);
        UErrorCode status = U_ZERO_ERROR;
        collator_ = icu_->ucolOpen("", &status);
        ASSERT_TRUE(U_SUCCESS(status) && collator_);
        icu_->ucolSetStrength(collator_, UCOL_SECONDARY);
    }
    void TearDown() override
    {
        if (collator_)
            icu_->ucolClose(collator_);
    }

    static int sign(int v) { return (v > 0) - (v < 0); }

    int collated(std::u16string_view a, std::u16string_view b) const
    {
        return sign(icu_->ucolStrcoll(collator_, a.data(), int32_t(a.size()), b.data(), int32_t(b.size())));
    }

    void expectSameOrder(std::u16string_view a, std::u16string_view b) const
    {
        EXPECT_EQ(sign(compareItemNames(a, b)), collated(a, b)) << '"' << u8(a) << "\" \"" << u8(b) << '"';
    }

private:
    const IcuI18nLibrary *icu_ = nullptr;
    UCollator *collator_ = nullptr;
};

std::u16string printableAscii()
{
    std::u16string all;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        all += c;
    return all;
}

TEST_F(NameOrder, EveryPairOfPrintableAsciiCharactersOrdersAsTheCollator)
{
    const std::u16string all = printableAscii();
    for (char16_t x : all)
        for (char16_t y : all)
            expectSameOrder(std::u16string(1, x), std::u16string(1, y));
}

TEST_F(NameOrder, NamesOrderAsTheCollator)
{
    const std::u16string_view names[] = {
        u"",
        u"a",
        u"A",
        u"ab",
        u"aB",
        u"abc",
        u"a-b",
        u"a_b",
        u"a b",
        u"a:b",
        u"a.b",
        u"a1",
        u"a10",
        u"a9",
        u"h1",
        u"H2",
        u"data-x",
        u"dataX",
        u"xml:lang",
        u"xmlns",
        u"(everywhere)",
        u"(first tag)",
        u"(int-html5)",
        u"(int-non-neg-html5)",
        u"(MIME type)",
        u"(16 color names)",
        u"<br>",
        u"a+b",
        u"a/b",
        u"a,b",
        // Outside printable ASCII: the collator decides.
        u"\u00e9",
        u"e\u0301",
        u"html \u26a1",
        u"a\tb",
        u"\u00c4b",
        u"ab\u0300",
    };
    for (std::u16string_view a : names)
        for (std::u16string_view b : names)
            expectSameOrder(a, b);
}

TEST_F(NameOrder, RandomNamesOrderAsTheCollator)
{
    // Mostly letters of either case, with digits and punctuation; the second name is often the
    // first changed a little, so that long common prefixes and case-only differences come up.
    const std::u16string all = printableAscii();
    const std::u16string common = u"aAbBzZ09-_:. ";
    std::mt19937 random(20261220);
    auto pick = [&](const std::u16string &from) { return from[random() % from.size()]; };
    auto name = [&] {
        std::u16string s(random() % 7, u'a');
        for (char16_t &c : s)
            c = random() % 2 ? pick(common) : pick(all);
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::u16string a = name();
        std::u16string b = a;
        switch (random() % 4) {
        case 0: b = name(); break;
        case 1: b += pick(all); break;
        case 2:
            if (!b.empty())
                b[random() % b.size()] = pick(all);
            break;
        default:
            for (char16_t &c : b)
                if (c < 128 && std::isalpha(c))
                    c ^= 0x20;
        }
        expectSameOrder(a, b);
    }
}

} // namespace
} // namespace vtl::test
