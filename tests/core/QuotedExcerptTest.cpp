// What messages quote of an input: short inputs whole, long ones as a head and "...".
#include "core/QuotedExcerpt.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(QuotedExcerpt, LongInputsAreQuotedByTheirHead)
{
    const std::u16string whole(kQuotedWhole, u'a');
    const std::u16string head(kQuotedHead, u'a');
    // A pair that the head would end inside stays out whole.
    const std::u16string pair = std::u16string(kQuotedHead - 1, u'a') + u"\U0001F600" + u"zzzzzzzzzzzzzzzzzzzzzzzz";
    const struct {
        std::u16string text;
        std::u16string quoted;
    } cases[] = {
        {u"", u""},
        {u"font-family", u"font-family"},
        {whole, whole},
        {whole + u"b", head + u"..."},
        {std::u16string(1 << 20, u'a'), head + u"..."},
        {pair, std::u16string(kQuotedHead - 1, u'a') + u"..."},
    };
    for (const auto &c : cases) {
        StrStoreW out(u"[");
        appendExcerpt(out, c.text) << u"]";
        EXPECT_EQ(u8(out), "[" + u8(c.quoted) + "]") << c.text.size() << " units";
    }
}

TEST(QuotedExcerpt, ListsQuoteTheirItemsAsExcerpts)
{
    StringArrayStore names;
    names.add(StrStoreW(u"Arial"), StringArrayStore::kAppend);
    names.add(StrStoreW(std::u16string(100000, u'x')), StringArrayStore::kAppend);
    StrStoreW out;
    EXPECT_EQ(u8(names.joinAsList(out, StringArrayStore::kListAnd)),
              "\"Arial\" and \"" + std::string(kQuotedHead, 'x') + "...\"");
}

} // namespace
} // namespace vtl::test
