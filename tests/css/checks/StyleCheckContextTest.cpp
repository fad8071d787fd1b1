// The check context alone on a recording host: posting stops at the message limit, a value check
// repeats no error at one place, counted notes stop at their limit, and the value gate holds back
// the errors on a value the property's grammar takes.
#include "css/checks/StyleCheckContext.h"

#include "css/RecordingStyleHost.h"
#include "messages/MessageCategories.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Runs a StyleCheckContext with nothing around it but a recording host, so the findings it lets
// through can be read back from host.findings or host.located(). A located() entry is
// id@line:column+length, with a trailing w for a warning and no letter for an error. The host is
// declared before the context because the context is built from it. State decides what passes:
// host.limitReached stops posting, currentStyle turns on the repeat filter, a ValueGateScope turns
// on the value gate, and forgetValueGate() clears what was remembered.
class StyleCheckContextTest : public ::testing::Test {
protected:
    // A declaration of the property with the value, as the sheet's reader leaves it.
    StyleObject &declare(std::u16string_view name, std::u16string_view value)
    {
        // One object is refilled on every call, so a reference from an earlier call shows the new
        // name and value too.
        declaration.setPropertyName(name);
        declaration.setValueFromToken(StrStoreEx(StrStoreW(value)));
        return declaration;
    }
    static LocationRecord at(int32_t line, int32_t column) { return LocationRecord(1, line, column); }
    int32_t error(int32_t category, int32_t msgId, const LocationRecord &where)
    {
        return context.post(findingtype::kError, category, msgId, StrStoreW(u"bad"), where);
    }

    RecordingStyleHost host;
    StyleCheckContext context{host};
    StyleObject declaration{&host};
};

TEST_F(StyleCheckContextTest, PostsUntilTheMessageLimit)
{
    EXPECT_EQ(context.post(findingtype::kWarning, 0, 7, StrStoreW(u"w"), at(2, 3)), 1);
    EXPECT_EQ(host.located(), "7@2:3+1w");
    EXPECT_EQ(host.messageLocationRecord().lineNum, 2) << "the finding's place becomes the engine's";
    host.limitReached = true;
    // At the limit the result is 0 instead of 1, and the two print calls below must add nothing
    // either.
    EXPECT_EQ(context.post(findingtype::kWarning, 0, 8, StrStoreW(u"w"), at(4, 1)), 0);
    context.printError(380, at(4, 1));
    context.printWarning(381, at(4, 1));
    EXPECT_EQ(host.located(), "7@2:3+1w");
}

TEST_F(StyleCheckContextTest, AnErrorIsGivenOnceAtOnePlaceOfADeclaration)
{
    error(0, 11, at(1, 5));
    error(0, 11, at(1, 5));
    EXPECT_EQ(host.findings.size(), 2u) << "outside a declaration every error is given";

    host.findings.clear();
    // Of the six calls that follow, the second 11 at 1:5 and the second 380 are dropped; another
    // column or another id counts as new, which leaves four findings.
    context.currentStyle = &declare(u"color", u"red");
    error(0, 11, at(1, 5));
    error(0, 11, at(1, 5));
    error(0, 11, at(1, 6));
    error(0, 12, at(1, 5));
    context.printError(380, at(1, 5));
    context.printError(380, at(1, 5));
    EXPECT_EQ(host.located(), "11@1:5+1 11@1:6+1 12@1:5+1 380@1:5+1");
    // currentStyle still points at the same declaration; only the memory is cleared, so the
    // repeated error becomes the fifth finding.
    context.forgetValueGate();
    error(0, 11, at(1, 5));
    EXPECT_EQ(host.findings.size(), 5u) << "a new declaration starts afresh";
}

TEST_F(StyleCheckContextTest, CountedNotesStopAtTheirLimit)
{
    EXPECT_TRUE(context.withinLimit(u"note", 2));
    EXPECT_TRUE(context.withinLimit(u"note", 2));
    EXPECT_FALSE(context.withinLimit(u"note", 2));
    // The count belongs to the key: "note" is used up after two, "other" starts from its own zero.
    EXPECT_TRUE(context.withinLimit(u"other", 1));
}

TEST_F(StyleCheckContextTest, TheGateHoldsBackErrorsOnAValueTheGrammarTakes)
{
    const struct {
        const char16_t *name;
        const char16_t *value;
        int32_t category;
        int32_t msgId;
        // Handed to the SubstitutionNotationScope; for var(--c) this alone turns a held back error
        // into a given one.
        bool marked;
        bool given;
    } cases[] = {
        {u"color", u"red", msgcat::kBadPropValue, 11, false, false},
        {u"color", u"red", msgcat::kParsing, 11, false, false},
        {u"color", u"red", 0, 11, false, true},
        {u"color", u"12px", msgcat::kBadPropValue, 11, false, true},
        {u"width", u"12px", msgcat::kGeneral, 11, false, false},
        // Findings on a number's range, on other matters and on var() are always given.
        {u"width", u"12px", msgcat::kBadPropValue, 465, false, true},
        {u"width", u"12px", msgcat::kAmpHtml, 11, false, true},
        {u"color", u"var(--c)", msgcat::kBadPropValue, 11, false, false},
        {u"color", u"var(--c)", msgcat::kBadPropValue, 11, true, true},
        {u"no-such-property", u"red", msgcat::kBadPropValue, 11, false, true},
    };
    for (const auto &c : cases) {
        host.findings.clear();
        // The cases share the place 1:1 and nearly all the id 11, so nothing remembered from one
        // may decide the next.
        context.forgetValueGate();
        StyleObject &declared = declare(c.name, c.value);
        {
            // Both scopes work by lifetime: they must be open while error() runs, and they end at
            // the closing brace.
            StyleCheckContext::ValueGateScope gate(context, declared);
            StyleCheckContext::SubstitutionNotationScope notation(context, c.marked);
            error(c.category, c.msgId, at(1, 1));
        }
        EXPECT_EQ(host.findings.size(), c.given ? 1u : 0u)
            << u8(StrStoreW(c.name)) << ": " << u8(StrStoreW(c.value)) << " " << c.category << "/" << c.msgId;
    }
    host.findings.clear();
    error(msgcat::kBadPropValue, 11, at(1, 1));
    EXPECT_EQ(host.findings.size(), 1u) << "no gate outside a value check";
}

} // namespace
} // namespace vtl::test
