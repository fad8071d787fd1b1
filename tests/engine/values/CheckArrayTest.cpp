// checkArray(): the token-list checks by number, reached from programs of a job and called
// directly, with the variables they leave.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/values/CheckArray.h"
#include "language/InterpreterW.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableStore.h"

#include <vector>

namespace vtl::test {

namespace {

class CheckArrayTest : public HtmlDocumentTest {
protected:
    ValEngineClass &engine() { return open({u"<p>x</p>"}); }

    // The check on a list of string tokens; the status must stay clear.
    static int32_t checkTokens(ValEngineClass &e, int32_t number, std::vector<std::u16string_view> tokens,
                               int32_t flags = 0)
    {
        // The separator goes in front of a token once the text is no longer empty. Tokens must
        // therefore not contain '|' themselves, and an empty first token would lose its separator.
        std::u16string joined;
        for (const std::u16string_view token : tokens)
            joined += (joined.empty() ? u"" : u"|") + std::u16string(token);
        VariableStore list;
        // Mode 7 splits at the given '|'. An empty token list takes mode 2 instead, the mode used
        // further down for text separated by spaces.
        splitListAndCheckDuplicates(list, tokens.empty() ? 2 : 7, u'|', StrStoreW(joined));
        ErrorStoreW status;
        const int32_t result = checkArrayRP(*e.interpreter, status, flags, number, list);
        EXPECT_FALSE(status.hasError());
        return result;
    }
};

TEST_F(CheckArrayTest, ProgramsOfAJobReachTheChecks)
{
    // Each call hands the array made by dissect() straight to one numbered check. The calls use
    // different numbers, so the variables of one check are not overwritten by the next and can be
    // read after the job has run.
    giveProgram(
        5, u"$dups = checkArray(0, 1, dissect(2, 'a b a a b'));\n"
           u"$links = checkArray(0, 2, dissect(2, 'stylesheet icon'));\n"
           u"$accept = checkArray(0, 10, dissect(3, 'image/*,.pdf,text/plain,text/*,pdf,text/plain;charset=utf-8'));\n"
           u"$reversed = checkArray(0, 12, dissect(2, '2 reversed'));\n"
           u"$numbers = checkArray(0, 13, dissect(7, '1;-2.5;.5', ';'));\n"
           u"$unknown = checkArray(0, 0, dissect(2, 'a')) + checkArray(0, 14, dissect(2, 'a'));\n");
    ValEngineClass &e = *engineOf(run({.lines = {u"<p>x</p>"}}));
    EXPECT_EQ(variableText(e, u"dups"), "0");
    // "a" occurs three times and "b" twice, yet the count is 2: it counts the distinct tokens that
    // repeat, not the surplus occurrences, and each is named once in the list.
    EXPECT_EQ(variableText(e, u"checkarray1duplistnum"), "2");
    EXPECT_EQ(variableText(e, u"checkarray1duplist"), "\"a\" and \"b\"");
    EXPECT_EQ(variableText(e, u"links"), "1");
    EXPECT_EQ(variableText(e, u"accept"), "0");
    EXPECT_EQ(variableText(e, u"checkarray10badlistnum"), "3");
    // Three of the six tokens fail: a wildcard subtype is accepted for image but not for text, an
    // extension needs its leading dot, and a media type must not carry a parameter.
    EXPECT_EQ(variableText(e, u"checkarray10badlist"), "\"text/*\", \"pdf\", and \"text/plain;charset=utf-8\"");
    EXPECT_EQ(variableText(e, u"reversed"), "1");
    EXPECT_EQ(variableText(e, u"numbers"), "1");
    // Numbers 0 and 14 lie just outside the checks 1 to 13 used in this test file. An unknown
    // number answers 0, so the sum of both calls is 0 too.
    EXPECT_EQ(variableText(e, u"unknown"), "0");
}

TEST_F(CheckArrayTest, DuplicatesFollowTheCaseFlagAndKeepEarlierValues)
{
    ValEngineClass &e = engine();
    // Without flag 1 the tokens are compared without regard to case, and the report names the
    // spelling that came first. With flag 1 "a" and "A" are different tokens and the same list
    // passes.
    EXPECT_EQ(checkTokens(e, 1, {u"a", u"A"}), 0);
    EXPECT_EQ(intVariable(e, u"checkarray1duplistnum"), 1);
    EXPECT_EQ(textVariable(e, u"checkarray1duplist"), "\"a\"");
    EXPECT_EQ(checkTokens(e, 1, {u"a", u"A"}, 1), 1);
    // Passing leaves the values of the failure before.
    EXPECT_EQ(checkTokens(e, 1, {u"z"}), 1);
    EXPECT_EQ(textVariable(e, u"checkarray1duplist"), "\"a\"");
}

TEST_F(CheckArrayTest, LinkTypesSandboxAndEmail)
{
    ValEngineClass &e = engine();
    struct Case {
        int32_t number;
        std::vector<std::u16string_view> tokens;
        int32_t result;
    };
    // The order of the rows matters, because the variables read after the loop hold what the last
    // failing row of each number left. The same token is often given to several numbers on
    // purpose: check 2 accepts "banner" and "logo", while 3 refuses the first and 4 the second. In
    // the same way "nofollow" fails check 2 but passes 6 and 7, and "urn:example:rel" passes 2 but
    // fails 5.
    const Case cases[] = {
        {2, {u"Stylesheet"}, 1},
        {2, {u"banner"}, 1},
        {3, {u"banner"}, 0},
        {2, {u"logo"}, 1},
        {4, {u"logo"}, 0},
        {2, {u"urn:example:rel"}, 1},
        {2, {u"nofollow"}, 0},
        {7, {u"nofollow", u"noopener"}, 1},
        {5, {u"urn:example:rel"}, 0},
        {5, {u"http://docs.oasis-open.org/ns/cmis/link/200908/acl"}, 1},
        {6, {u"nofollow", u"tag"}, 1},
        {6, {u"icon"}, 0},
        // The sandbox keywords of today: the one that replaced an older keyword, and the newest.
        {8, {u"allow-downloads", u"ALLOW-TOP-NAVIGATION-TO-CUSTOM-PROTOCOLS"}, 1},
        {8, {u"allow-downloads-without-user-activation"}, 0},
        {8, {u"allow-forms", u"allow-scripts"}, 1},
        {8, {u"allow-forms", u"allow-script"}, 0},
        {9, {u"a@example.com", u"b@example.org"}, 1},
        {9, {u"a@example.com", u"nobody"}, 0},
        // Link types of today's HTML and registered extensions.
        {2, {u"modulepreload"}, 1},
        {2, {u"privacy-policy"}, 1},
        {2, {u"up"}, 1},
        {2, {u"edit"}, 1},
        {7, {u"opener", u"terms-of-service"}, 1},
        {7, {u"up"}, 1},
        {7, {u"edit"}, 1},
        {7, {u"modulepreload"}, 0},
        // "shortcut" only in the value "shortcut icon".
        {2, {u"shortcut", u"icon"}, 1},
        {2, {u"SHORTCUT", u"Icon"}, 1},
        {5, {u"shortcut", u"icon"}, 1},
        {2, {u"icon", u"shortcut"}, 0},
        {2, {u"shortcut"}, 0},
        {2, {u"shortcut", u"icon", u"next"}, 0},
        {7, {u"shortcut", u"icon"}, 0},
    };
    // The failure text reads the first token, so each row of this table needs at least one. The
    // table of ordinals and numbers further down has an empty row and guards for it.
    for (const Case &c : cases)
        EXPECT_EQ(checkTokens(e, c.number, c.tokens), c.result) << c.number << " " << u8(StrStoreW(c.tokens[0]));
    // The name of the list variable differs by check: droplist for 3, rejlist for 4 and badlist
    // for 2, 8 and 9. Programs read these names, so they have to stay as they are.
    EXPECT_EQ(textVariable(e, u"checkarray3droplist"), "\"banner\"");
    EXPECT_EQ(textVariable(e, u"checkarray4rejlist"), "\"logo\"");
    EXPECT_EQ(textVariable(e, u"checkarray2badlist"), "\"shortcut\"");
    EXPECT_EQ(intVariable(e, u"checkarray8badlistnum"), 1);
    EXPECT_EQ(textVariable(e, u"checkarray8badlist"), "\"allow-script\"");
    EXPECT_EQ(textVariable(e, u"checkarray9badlist"), "\"nobody\"");

    // Check 5 fails without writing anything.
    const uint32_t variables = e.interpreter->symbols.size();
    EXPECT_EQ(checkTokens(e, 5, {u"madeup"}), 0);
    EXPECT_EQ(e.interpreter->symbols.size(), variables);
}

TEST_F(CheckArrayTest, OrdinalsAndNumbers)
{
    ValEngineClass &e = engine();
    struct Case {
        int32_t number;
        int32_t flags;
        std::vector<std::u16string_view> tokens;
        int32_t result;
    };
    // Check 12 accepts "reversed" at most once and at most one number, in either order, and an
    // empty list passes. The number must be positive, so "0" and "-1" fail. Check 13 accepts signs
    // and fractions but no exponent or percent sign, and leading space passes just with flag 1.
    const Case cases[] = {
        {12, 0, {}, 1},
        {12, 0, {u"reversed", u"1"}, 1},
        {12, 0, {u"2", u"reversed"}, 1},
        {12, 0, {u"reversed"}, 1},
        {12, 0, {u"reversed", u"0"}, 0},
        {12, 0, {u"reversed", u"reversed"}, 0},
        {12, 0, {u"2", u"3"}, 0},
        {12, 0, {u"-1"}, 0},
        {12, 0, {u"reversed", u"1", u"2"}, 0},
        {13, 0, {u"1", u"-2.5", u".5"}, 1},
        {13, 0, {u" 1"}, 0},
        {13, 1, {u" 1"}, 1},
        {13, 0, {u"1e3"}, 0},
        {13, 0, {u"3%"}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkTokens(e, c.number, c.tokens, c.flags), c.result)
            << c.number << " " << (c.tokens.empty() ? "" : u8(StrStoreW(c.tokens[0])));
}

TEST_F(CheckArrayTest, AValueThatIsNotAnArrayStopsTheProgram)
{
    // The checks expect an array. A plain string makes the call return 0 and set an error in the
    // status, which is why checkTokens() with its demand for a clear status is not used here.
    ValEngineClass &e = engine();
    VariableStore text;
    text.setString(u"x");
    ErrorStoreW status;
    EXPECT_EQ(checkArrayRP(*e.interpreter, status, 0, 2, text), 0);
    EXPECT_EQ(status.code(), 2006051203);
    ASSERT_NE(status.text(), nullptr);
    EXPECT_EQ(u8(*status.text()), "checkArrayRP(): variable is not an array");
}

TEST_F(CheckArrayTest, AutofillFieldsNeedAProgramWithACurrentTag)
{
    ValEngineClass &e = engine();
    VariableStore list;
    splitListAndCheckDuplicates(list, 2, 0, StrStoreW(u"shipping email"));
    ErrorStoreW status;
    // The result is 1 although the status holds an error, so a caller has to look at the status
    // before it trusts the result. The engine is open but no program with a current tag is
    // running, and the error comes from the tag name lookup that check 11 needs.
    EXPECT_EQ(checkArrayRP(*e.interpreter, status, 0, 11, list), 1);
    EXPECT_EQ(status.code(), 2013070200);
    ASSERT_NE(status.text(), nullptr);
    EXPECT_EQ(u8(*status.text()), "cannot do this or use this function in this program type: getTagName()");
}

} // namespace

} // namespace vtl::test
