/*
 * Checks the order that compareItemNames gives to item names against an ICU collator, looking only
 * at the sign of the two results. The NameOrder fixture opens a collator for each test, and its
 * tests send pairs of names, listed or generated, through one comparison. The last test needs a
 * process in which the ICU library cannot be loaded, so it starts its own program again with a
 * changed environment and judges the child by its exit status; the child checks that the order
 * stays consistent and that date formatting reports failure.
 */
#include "config/CfgNameOrder.h"

#include "core/DateFormat.h"
#include "core/IcuI18nLibrary.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>

namespace vtl::test {
namespace {

// The collator the names' order stands for, opened here so that the comparison of names made
// only of printable ASCII, which does without it, is checked against it.
class NameOrder : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the bodies use icu_ and
    // collator_ unchecked. TearDown still runs then, with collator_ perhaps null.
    void SetUp() override
    {
        icu_ = icuI18nLibrary();
        ASSERT_TRUE(icu_);
        UErrorCode status = U_ZERO_ERROR;
        collator_ = icu_->ucolOpen("", &status);
        ASSERT_TRUE(U_SUCCESS(status) && collator_);
        // Secondary strength weighs letters and accents but not case, so "ab" and "aB" must
        // compare as equal, not merely as neighbours.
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
    // Stops before 0x7f, the DEL control character, which leaves 95 characters and so 9025 ordered
    // pairs for the test of single characters.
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
    // The fixed seed, used with plain remainders and not the standard distributions, whose results
    // may differ between libraries, gives the same names on every run.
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
        // Each way of making b has one chance in four. Case 2 skips an empty name, as a remainder
        // by zero is undefined. The default flips bit 0x20 of each letter, so 'a' (0x61) becomes
        // 'A' (0x41), and the two names should then compare as equal.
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

// Runs again in a process whose library path finds an empty file under the library's name, so
// that loading it fails as on a machine without it.
TEST(NameOrderWithoutTheLibrary, NamesKeepOneOrderAndDatesFail)
{
    // The parent finds the variable unset, starts the child and returns; the child finds it set
    // and goes on to the checks below.
    if (!std::getenv("VANTREL_TEST_WITHOUT_I18N")) {
        TempDir dir;
        std::ofstream(dir.file("libicui18n.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM)));
        std::vector<std::string> variables = {"LD_LIBRARY_PATH=" + dir.path().string(), "VANTREL_TEST_WITHOUT_I18N=1"};
        // The inherited LD_LIBRARY_PATH is dropped so that only the new one counts, and the GTEST_
        // variables so that no inherited filter, shard or report setting reaches the child.
        for (char **e = environ; *e; ++e)
            if (std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0 && std::strncmp(*e, "GTEST_", 6) != 0)
                variables.push_back(*e);
        // These pointers lead into the strings of variables, so that vector must not change from
        // here until the spawn.
        std::vector<char *> envp;
        for (std::string &v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string program = "/proc/self/exe", filter = "--gtest_filter=NameOrderWithoutTheLibrary.*";
        char *argv[] = {program.data(), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return;
    }
    EXPECT_EQ(icuI18nLibrary(), nullptr);

    // Names with and without other characters order one way: no two disagree, none in a circle.
    const std::u16string_view names[] = {u"0",      u"_",   u"0\u00e9", u"_\u00e9", u"a", u"A",
                                         u"\u00e9", u"a-b", u"ab",      u"a\u00e9", u""};
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (std::u16string_view a : names)
        for (std::u16string_view b : names) {
            EXPECT_EQ(sign(compareItemNames(a, b)), -sign(compareItemNames(b, a))) << u8(a) << " " << u8(b);
            for (std::u16string_view c : names) {
                // A circle could arise where two rules meet. If plain names put _ before 0, but
                // names with other characters went by code unit (0 is 0x30, _ is 0x5f), then _
                // would come before 0, 0 before 0é, and 0é before _ again.
                if (compareItemNames(a, b) < 0 && compareItemNames(b, c) < 0) {
                    EXPECT_LT(compareItemNames(a, c), 0) << u8(a) << " " << u8(b) << " " << u8(c);
                }
            }
        }

    // Starts non-empty so that the check below shows that a failed call clears it.
    std::u16string out = u"previous";
    EXPECT_FALSE(datefmt::formatDate(out, nullptr, {2024, 3, 5, 15, 15, 4, 5, 250}, "en_US"));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(datefmt::formatTime(out, u"HH:mm", {2024, 3, 5, 15, 15, 4, 5, 250}, "en_US"));
}

} // namespace
} // namespace vtl::test
