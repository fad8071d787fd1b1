// checkJSON() on parsed documents: the script element closed last, as an end-tag program sees it.
#include "engine/HtmlDocumentTestUtil.h"

#include "engine/cores/BuiltinChecks.h"
#include "engine/html/HtmlTokenClass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Checks what checkJSON() posts for JSON written in a script element. atScriptEnd() parses the
// lines with the JSON option on, then sets the token's name and the program type by hand so that
// the engine stands as at the script's end tag. run() makes the call and hands back the error
// store, and posted() turns the findings into sortable strings with their locations. A test may
// run the check repeatedly on one engine, so it clears the store between runs. What the engine
// remembers outside the store, such as the tip already given, stays.
class CheckJsonTest : public HtmlDocumentTest {
protected:
    // The document parsed, the engine as at the script's end tag: an end-tag program runs.
    ValEngineClass &atScriptEnd(std::initializer_list<std::u16string_view> lines)
    {
        ValEngineClass &e = open(lines);
        // The three show options let findings of their kinds be listed, and kJsonChecker opens the
        // check itself. They are set before feed(), so parsing already runs under them.
        for (const OptionFlag type :
             {optflag::kShowWarnings, optflag::kShowErrors, optflag::kShowMessages, optflag::kJsonChecker})
            setEngineOption(e, type.group, type.mask, true);
        feed(e);
        // Entry 0 of the token's attributes holds the tag's own name, and the check looks for an
        // element of that name. After feed() the token is whatever parsing left behind, so the
        // name is written here by hand.
        e.token->attributes.getAt(0)->name = StrStoreEx(StrStoreW(u"script"));
        e.interpreter->programType = 16;
        return e;
    }

    static ErrorStoreW run(ValEngineClass &e, uint32_t flags)
    {
        // A fresh error store for the call, so a refusal in one run cannot affect the next. It is
        // returned by value, so the caller can read its code and text.
        ErrorStoreW error;
        checkJSON(*e.interpreter, error, flags);
        return error;
    }

    // "id@line:column text" of each listed finding, sorted by id.
    static std::vector<std::string> posted(ValEngineClass &e)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < e.store()->count(); ++i) {
            const MsgClass &m = *e.store()->at(i);
            out.push_back(std::to_string(m.msgId) + "@" + std::to_string(m.location.lineNum) + ":" +
                          std::to_string(m.location.charNum) + " " + u8(m.text));
        }
        // This compares whole strings, not numbers. It gives id order here because the ids
        // expected in these tests all have ten digits, and it makes the result independent of the
        // order in the store.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The location is that of the "@context" value. In a line that starts with <script>{"@context":
// the script tag takes columns 1 to 8, the brace 9, the name 10 to 19 and the colon 20, so the
// value begins at column 21.
constexpr const char *kTip = "2016101200@1:21 Tip: Perform more checks on your schema.org structured data at "
                             "https://validator.schema.org/ . This message is displayed only once.";

TEST_F(CheckJsonTest, StructuredDataOfTheVocabulary)
{
    // The finding stands at the offending value, not at its name: "url" starts at column 42, its
    // colon is at 47 and the 5 at 48.
    ValEngineClass &e = atScriptEnd({u"<script>{\"@context\":\"https://schema.org\",\"url\":5}</script>"});
    run(e, 1);
    EXPECT_EQ(posted(e), (std::vector<std::string>{
                             "2016101102@1:48 The value for \"url\" is expected to be a string that is a URL.", kTip}));
    // The tip comes once per document.
    e.store()->clear();
    // Clearing the store does not bring the tip back, so the engine keeps that fact elsewhere. The
    // finding about "url" is posted again.
    run(e, 1);
    EXPECT_EQ(posted(e), std::vector<std::string>{
                             "2016101102@1:48 The value for \"url\" is expected to be a string that is a URL."});
    // Without bit 0 only the syntax is checked.
    e.store()->clear();
    run(e, 0);
    EXPECT_TRUE(posted(e).empty());
}

TEST_F(CheckJsonTest, SyntaxErrorsEndTheCheck)
{
    // The comma after 2 promises a value that never comes. Bit 0 is set as well, yet the syntax
    // error remains the single finding.
    ValEngineClass &e = atScriptEnd({u"<script>[1,2,]</script>"});
    run(e, 1);
    ASSERT_EQ(e.store()->count(), 1);
    EXPECT_EQ(e.store()->at(0)->msgId, 2014072104);
    EXPECT_EQ(u8(e.store()->at(0)->text), "Expected another value here. Check for an extra comma or a missing value.");
}

TEST_F(CheckJsonTest, OtherContextsAreNotChecked)
{
    // The context is compared strictly: a trailing slash, a scheme in capitals or another host
    // each switch the vocabulary check off. Both "url" and "email" hold numbers, which would be
    // reported under an accepted context, and the tip is missing too.
    for (const char16_t *context : {u"https://schema.org/", u"HTTPS://schema.org", u"https://example.org"}) {
        ValEngineClass &e = atScriptEnd({u"<script>{\"@context\":\"" + std::u16string(context) +
                                         u"\",\"url\":5,\"email\":3}</script>"});
        run(e, 1);
        EXPECT_TRUE(posted(e).empty()) << u8(context);
    }
    // The plain http form is accepted. The two findings are the one for "url" and the tip.
    ValEngineClass &http = atScriptEnd({u"<script>{\"@context\":\"http://schema.org\",\"url\":5}</script>"});
    run(http, 1);
    EXPECT_EQ(posted(http).size(), 2u);
}

TEST_F(CheckJsonTest, MembersByClass)
{
    ValEngineClass &e =
        atScriptEnd({u"<script>{\"@context\":\"https://schema.org\",", u"\"email\":\"a@example.com\",",
                     u"\"author\":{\"email\":\"mailto:a@b_c.com\",\"maxPrice\":\"12.50\",\"minPrice\":\"12,50\"},",
                     u"\"contactPoint\":{\"email\":5,\"maxValue\":null,\"suggestedMinAge\":3.5},",
                     u"\"@graph\":[{\"url\":5}],",
                     u"\"image\":\"HTTPS://example.com/a.png\",\"logo\":\"logo.png\",\"thumbnailUrl\":\"t.png\",",
                     u"\"genre\":\"http://example.com/g\",\"description\":\"plain words\"}</script>"});
    run(e, 1);
    const std::vector<std::string> expected = {
        "2016101003@2:9 The value for \"email\" is expected to begin with \"mailto:\" but it's \"a@example.com\".",
        "2016101100@3:19 The value for \"email\" is expected to be a valid email address but \"mailto:a@b_c.com\" "
        "failed a syntax check. Details: \"a@b_c.com\" has a domain part that contains the invalid character '_'.",
        "2016101101@4:25 The value for \"email\" is expected to be a string that is a valid email address that begins "
        "with \"mailto:\".",
        "2016101103@3:68 The value for \"minPrice\" is expected to be a valid number.",
        "2016101104@4:38 The value for \"maxValue\" is expected to be a valid number.",
        kTip,
    };
    EXPECT_EQ(posted(e), expected);
    // URL members become links of the vocabulary's type; an optional one only with its scheme.
    EXPECT_EQ(strings(e, u"links"), "HTTPS://example.com/a.png,t.png,http://example.com/g");
    // The two lists run in parallel, so the third type, "genre", belongs to the third link.
    // "t.png" is taken without a scheme, but "logo.png" and the plain description are left out.
    EXPECT_EQ(strings(e, u"linkstypes"), "schema.org image,schema.org thumbnailUrl,schema.org genre");
}

TEST_F(CheckJsonTest, OnlyInEndTagProgramsWithTheOption)
{
    ValEngineClass &e = atScriptEnd({u"<script>{\"@context\":\"https://schema.org\",\"url\":5}</script>"});
    // The document is unchanged and would give two findings in program type 16, so the refusal
    // comes from the program type alone.
    e.interpreter->programType = 1;
    const ErrorStoreW refused = run(e, 1);
    ASSERT_TRUE(refused.hasError());
    EXPECT_EQ(refused.code(), 2013070200);
    EXPECT_EQ(u8(*refused.text()), "cannot do this or use this function in this program type: checkJSON()");
    EXPECT_TRUE(posted(e).empty());

    e.interpreter->programType = 16;
    setEngineOption(e, optflag::kJsonChecker.group, optflag::kJsonChecker.mask, false);
    // With the option off the call is no error, it just does nothing. The program type is valid
    // again here, so the option is the one gate being tested.
    EXPECT_FALSE(run(e, 1).hasError());
    EXPECT_TRUE(posted(e).empty());

    // No element of the end tag's name before the current node: nothing to check.
    setEngineOption(e, optflag::kJsonChecker.group, optflag::kJsonChecker.mask, true);
    // The parsed document holds a script element but no style element, so the search by the
    // token's name finds nothing even though both gates are open.
    e.token->attributes.getAt(0)->name = StrStoreEx(StrStoreW(u"style"));
    run(e, 1);
    EXPECT_TRUE(posted(e).empty());
}

} // namespace
} // namespace vtl::test
