// JSON documents and the JSON checker over located text.
#include "engine/EngineTestUtil.h"

#include "engine/documents/JsonCheckState.h"

#include <string>

namespace vtl::test {
namespace {

using JsonDocumentTest = EngineTest;

// The findings of the checker alone (the detection note and the summary left out).
std::vector<ListedFinding> checkerFindings(int32_t result)
{
    // Order is kept, so tests may index the result. Both conditions matter: the id drops the
    // detection note whatever its type, and the type test drops comments and messages such as
    // 2014071801, which a blank document gets beside its one error.
    std::vector<ListedFinding> out;
    for (const ListedFinding &f : findings(result))
        if (f.id != 2014071800 && f.type != msgtype::kComment && f.type != msgtype::kMessage)
            out.push_back(f);
    return out;
}

// The checker appends a hint to this sentence in some cases, so tests compare either with it alone
// or with it plus the hint. It is the common stem of the texts under id 2014072100.
constexpr char kValueText[] =
    "Expected a valid JSON value here, like 'false', 'null', 'true', or an array, number, object, or string.";

TEST_F(JsonDocumentTest, SyntaxErrorsAreLocatedAndEndTheCheck)
{
    // Lines and columns count from 1. In "[1,2,]" the closing bracket is the sixth character, so
    // the finding is at column 6, where the value was expected, and not at the comma before it.
    // The place may also lie one past the text: "1e+" has three characters and is reported at
    // column 4.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        int32_t id;
        std::string text;
        // The length tells how much text is marked. For "truex  " it is 3, the x and the two
        // spaces after it; for the bad escape it is 2, the backslash and its letter. A duplicate
        // key has -1, an unset length, and its place is the colon after the key: column 11 in
        // {"a":1,"a":2}.
        int32_t line, column, length;
    } cases[] = {
        {"trailing comma in an array",
         {u"[1,2,]"},
         2014072104,
         "Expected another value here. Check for an extra comma or a missing value.",
         1,
         6,
         1},
        {"trailing comma in an object",
         {u"{\"a\":1,}"},
         2014072103,
         "Expected another pair (string : value) here. Check for an extra comma or a missing pair.",
         1,
         8,
         1},
        {"duplicate key, just after it", {u"{\"a\":1,\"a\":2}"}, 2016120100, "Duplicate key \"a\" found.", 1, 11, -1},
        {"unquoted key",
         {u"{ a: 1 }"},
         2014072110,
         "Expected a valid JSON string here for a pair (string : value). Is this a string that should be in double "
         "quotes?",
         1,
         3,
         1},
        {"decimal point first",
         {u".5"},
         2014072100,
         std::string(kValueText) +
             " Note that numbers must begin with a negative sign or a digit, not a decimal point.",
         1,
         1,
         1},
        {"minus without digit", {u"-x"}, 2014072106, "Expected a digit for a number here.", 1, 2, 1},
        {"fraction without digit", {u"[1.]"}, 2014072108, "Expected a digit after the '.' character here.", 1, 4, 1},
        {"exponent without digit", {u"1e+"}, 2014072107, "Expected a digit for the exponent here.", 1, 4, 1},
        {"leading zero", {u"01"}, 2014072109, "Extra text after valid JSON found here.", 1, 2, 1},
        {"letters after a literal", {u"truex  "}, 2014072109, "Extra text after valid JSON found here.", 1, 5, 3},
        {"misspelled literal", {u"[nul]"}, 2014072100, kValueText, 1, 2, 1},
        {"missing colon", {u"{\"a\" 1}"}, 2014072101, "Expected a colon character (':') here.", 1, 6, 1},
        {"missing comma in object",
         {u"{\"a\":1 \"b\":2}"},
         2014072102,
         "Expected a comma (',') or right curly bracket ('}') character here. Check for a missing comma or right "
         "curly bracket.",
         1,
         8,
         1},
        {"missing comma in array",
         {u"[1 2]"},
         2014072105,
         "Expected a comma (',') or right square bracket (']') character here. Check for a missing comma or right "
         "square bracket.",
         1,
         4,
         1},
        {"string to the end of its line",
         {u"[\"abc", u"\"]"},
         2014072111,
         "Expected a valid JSON string here. It appears that the string was not ended with a double quotation mark. "
         "Note that strings must be contained on one line and may not contain control characters like newline "
         "characters.",
         1,
         6,
         1},
        {"bad escape",
         {u"\"a\\xb\""},
         2014072111,
         "Expected a valid JSON string here. It appears that the string contains an invalid backslash sequence. Some "
         "valid sequences are \\\", \\\\, \\/, \\b, \\f, \\n, \\r, \\t, and \\uXXXX, where XXXX is four hexadecimal "
         "digits.",
         1,
         3,
         2},
        {"tab inside a string",
         {u"\"a\tb\""},
         2014072111,
         "Expected a valid JSON string here. Found an invalid string character here. Note that control characters "
         "(like tab characters) are not allowed.",
         1,
         3,
         1},
        {"error on a later line",
         {u"{", u"  \"k\": [true,", u"    ]", u"}"},
         2014072104,
         "Expected another value here. Check for an extra comma or a missing value.",
         3,
         5,
         1},
        {"missing value at the end", {u"[1,", u""}, 2014072100, kValueText, 2, 1, 1},
    };
    for (const auto &c : cases) {
        // Job type 19 makes the document JSON by itself, so these cases depend on neither a file
        // name nor a media type.
        const int32_t result = run({.type = 19, .lines = c.lines});
        const std::vector<ListedFinding> got = checkerFindings(result);
        // A fatal check, because the lines below read got[0]. It leaves the whole test, so the
        // cases after a failing one do not run. Exactly one finding also shows that the first
        // syntax error stops the checker: a second message would make the size 2.
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0].type, msgtype::kError) << c.what;
        EXPECT_EQ(got[0].id, c.id) << c.what;
        EXPECT_EQ(got[0].text, c.text) << c.what;
        EXPECT_EQ(got[0].line, c.line) << c.what;
        EXPECT_EQ(got[0].column, c.column) << c.what;
        EXPECT_EQ(got[0].length, c.length) << c.what;
    }
}

TEST_F(JsonDocumentTest, ValidDocumentsGiveNoFindings)
{
    const std::initializer_list<std::u16string_view> documents[] = {
        {u"{\"a\": [1, -2.5e10, 0, 0.25E-3, true, false, null], \"b\": {\"c\": \"x\\u0000\\n\\\"\"}}"},
        {u"  [", u"  ]  "},
        {u"\"\""},
        {u"{}"},
        {u"{\"A\":1,\"a\":2}"},
    };
    for (const auto &lines : documents) {
        const int32_t result = run({.type = 19, .lines = lines});
        EXPECT_TRUE(checkerFindings(result).empty()) << u8(*lines.begin());
        // The detection note has to be looked up apart, since checkerFindings drops it. Without
        // this line a document that never reached the JSON reader would pass as well.
        EXPECT_EQ(findingWithId(result, 2014071800).text, "JSON detected.");
    }
}

TEST_F(JsonDocumentTest, ProblemsThatDoNotEndTheCheck)
{
    // Each extra comma before a key and each stray colon costs one message; the check goes on.
    const int32_t commas = run({.type = 19, .lines = {u"{,, \"a\":1} x"}});
    // Three findings are due: the commas at columns 2 and 3, then the x after the closing bracket.
    // The last one proves that the check went on through the object to the end of the text.
    const std::vector<ListedFinding> got = checkerFindings(commas);
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i].id, 2014072110);
        EXPECT_EQ(got[i].text,
                  "Expected a valid JSON string here for a pair (string : value). Is this an extra comma?");
        // The columns follow from the input: the bracket is column 1 and the two commas stand
        // right after it, so index 0 gives 2 and index 1 gives 3.
        EXPECT_EQ(got[i].column, 2 + i);
    }
    EXPECT_EQ(got[2].id, 2014072109);

    // The colons stand at columns 2 and 4, with a space between them. The value 1 after them is
    // still accepted, so no further finding follows.
    const int32_t colons = run({.type = 19, .lines = {u"[: :1]"}});
    const std::vector<ListedFinding> stray = checkerFindings(colons);
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(stray[0].text, std::string(kValueText) + " Is this a misplaced or extra colon?");
    EXPECT_EQ(stray[0].column, 2);
    EXPECT_EQ(stray[1].column, 4);
}

TEST_F(JsonDocumentTest, BlankDocumentIsReportedEmpty)
{
    // White space alone gives two things: a note that the document is empty, and the ordinary
    // error for a missing value. The error is placed where the text ends, on the empty second
    // line, not on the first.
    const int32_t result = run({.type = 19, .lines = {u"   ", u""}});
    EXPECT_EQ(findingWithId(result, 2014071801).text, "JSON document is empty.");
    const std::vector<ListedFinding> got = checkerFindings(result);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 2014072100);
    EXPECT_EQ(got[0].text, kValueText);
    EXPECT_EQ(got[0].line, 2);
}

TEST_F(JsonDocumentTest, DeepNestingIsBoundedAndReportedWhereMet)
{
    // Far more brackets than the bound allows, and none of them closed. A single finding shows
    // that the checker gives up at the bound and does not also report the missing closing
    // brackets.
    const std::u16string deep(100000, u'[');
    const int32_t result = run({.type = 19, .lines = {deep}});
    const std::vector<ListedFinding> got = checkerFindings(result);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 2014072100);
    EXPECT_EQ(got[0].text, std::string(kValueText) + " Arrays and objects cannot be nested more than 512 levels deep.");
    // Each bracket takes one column and opens one level, so the first one too many stands at
    // kMaxDepth + 1.
    EXPECT_EQ(got[0].column, JsonCheckState::kMaxDepth + 1);

    // At the bound itself the document is fine.
    std::u16string deepest;
    // The loop starts at 1 and so opens kMaxDepth - 1 objects; the empty array inside them is the
    // last permitted level. Only the objects still need closing, hence the same count of closing
    // brackets. Keep the three counts in step when changing one.
    for (int i = 1; i < JsonCheckState::kMaxDepth; ++i)
        deepest += u"{\"k\":";
    deepest += u"[]" + std::u16string(JsonCheckState::kMaxDepth - 1, u'}');
    EXPECT_TRUE(checkerFindings(run({.type = 19, .lines = {deepest}})).empty());
}

TEST_F(JsonDocumentTest, JsonIsFoundByExtensionAndMediaType)
{
    // No type is given, so the extension alone must select JSON. The trailing comma is there to
    // show that the checker really runs, not just that the kind is set.
    const int32_t byName = run({.fileName = u"data.json", .lines = {u"[1,]"}});
    EXPECT_EQ(engineOf(byName)->docKind, dockind::kJson);
    EXPECT_EQ(countWithId(byName, 2014072104), 1);
    const int32_t byType = run({.mediaType = u"application/json", .lines = {u"{}"}});
    EXPECT_EQ(engineOf(byType)->docKind, dockind::kJson);
}

TEST_F(JsonDocumentTest, LocatedTextTakesItsLocationsAndReportsPostings)
{
    // The engine is needed here only to receive the posted messages; the checker is run directly
    // on a text with locations of its own.
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    StrStoreEx text{StrStoreW(u"{\"a\":1,\n \"a\":2}")};
    text.setLocationAt(new LocationRecord(-1, 7, 20), 0);
    text.setLocationAt(new LocationRecord(-1, 8, 3), 8);
    JsonCheckState state(engine, nullptr, &text);
    state.check();
    EXPECT_EQ(state.postedFlags, JsonCheckState::kPostedError);
    const MsgClass *m = engine.store()->at(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->msgId, 2016120100);
    EXPECT_EQ(m->location.lineNum, 8);
    EXPECT_EQ(m->location.charNum, 7);
    EXPECT_EQ(m->location.charLength, -1);

    StrStoreEx good{StrStoreW(u"[true]")};
    // The engine still holds the error from above, yet the flags stay 0: they belong to one state
    // and tell what that state posted.
    JsonCheckState fine(engine, nullptr, &good);
    fine.check();
    EXPECT_EQ(fine.postedFlags, 0u);

    JsonCheckState none(engine, nullptr, nullptr);
    try {
        none.check();
        // Reached only if check() returns normally. The failure is recorded without leaving the
        // test.
        ADD_FAILURE() << "no input must raise";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2016030901");
    }
}

TEST(JsonLocationLength, BelowOneIsUnset)
{
    LocationRecord where;
    setLocationLength(where, 3);
    EXPECT_EQ(where.charLength, 3);
    // The same record is used again on purpose: a length of 0 must replace the 3 set before with
    // -1, not leave it standing.
    setLocationLength(where, 0);
    EXPECT_EQ(where.charLength, -1);
}

} // namespace
} // namespace vtl::test
