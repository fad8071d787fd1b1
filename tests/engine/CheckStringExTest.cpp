// checkStringEx(): the checks by number reached from programs of a job and called directly, with
// the variables they leave and the per-document font sets.
#include "HtmlDocumentTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/CheckStringEx.h"

namespace vtl::test {

namespace {

// Calls the numbered text checks and compares their results, and for some also the script
// variables they leave in the interpreter. Most tests open a one-paragraph document and call a
// check directly through check(), which also expects that no error was raised; two go through
// programs, one in a job and one run for a comment. The font checks remember names they have
// reported until the per-job reset, so the order of calls in those tests is part of what they
// test.
class CheckStringExTest : public HtmlDocumentTest {
protected:
    ValEngineClass &engine() { return open({u"<p>x</p>"}); }

    static int32_t check(ValEngineClass &e, uint32_t number, std::u16string_view text, int32_t flags = 0)
    {
        ErrorStoreW status;
        const StrStoreW value(text);
        const int32_t result = checkStringExRP(*e.interpreter, status, flags, number, &value, nullptr);
        EXPECT_FALSE(status.hasError());
        return result;
    }
};

TEST_F(CheckStringExTest, ProgramsOfAJobReachTheChecks)
{
    // The list splits into a, b, A, an empty word, b and a last empty word: two words repeat when
    // case is ignored, and two are empty. $firstEmpty is copied at once because the next call sets
    // $numemptywords again.
    giveProgram(5, u"$repeats = checkStringEx(0, 8, 'a, b, A, ,b,');\n"
                   u"$firstEmpty = $numemptywords;\n"
                   u"$none = checkStringEx(0, 8, '');\n"
                   u"$unknown = checkStringEx(0, 0, 'x') + checkStringEx(0, 84, 'x') + checkStringEx(0, 99, 'x')"
                   u" + checkStringEx(0, 111, 'x');\n"
                   u"$unit = checkStringEx(0, 14, ' 12 em');\n");
    ValEngineClass &e = *engineOf(run({.lines = {u"<p>x</p>"}}));
    EXPECT_EQ(variableText(e, u"repeats"), "2");
    EXPECT_EQ(variableText(e, u"firstEmpty"), "2");
    // The empty list leaves the repeated list of the earlier call.
    EXPECT_EQ(variableText(e, u"none"), "0");
    EXPECT_EQ(variableText(e, u"numemptywords"), "0");
    EXPECT_EQ(variableText(e, u"repeatedlist"), "\"A\" (2x), \"b\" (2x)");
    EXPECT_EQ(variableText(e, u"unknown"), "0");
    EXPECT_EQ(variableText(e, u"unit"), "1");
    EXPECT_EQ(variableText(e, u"checkstringex14unit"), "em");
}

TEST_F(CheckStringExTest, UnknownNumbersAndNothingToCheck)
{
    ValEngineClass &e = engine();
    // Taken before the calls, to show that an unknown number creates no variables either.
    const uint32_t variables = e.interpreter->symbols.size();
    for (const uint32_t number : {0u, 84u, 99u, 105u, 111u, 0xFFFFFFFFu})
        EXPECT_EQ(check(e, number, u"a, a"), 0) << number;
    EXPECT_EQ(e.interpreter->symbols.size(), variables);

    // Neither a text nor a list: an error of the caller, and no verdict of "acceptable".
    ErrorStoreW status;
    // Called without check(), which cannot pass a null text and would fail on the error expected
    // here.
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 0, 2, nullptr, nullptr), 0);
    EXPECT_EQ(status.code(), 2006051203);
    ASSERT_NE(status.text(), nullptr);
    EXPECT_EQ(u8(*status.text()), "checkStringExRP(): string and auxptr are both NULL");
}

TEST_F(CheckStringExTest, TextFormsByNumber)
{
    ValEngineClass &e = engine();
    // What a result means depends on the number: 7 counts words, 18 gives 3 for the three commas
    // of `a,b,,`, 102 counts numbers but gives 0 if one part is bad, and 26 gives the colour as an
    // integer or -1, with `#F00` widened to 0xFF0000. Most others answer 1 or 0. The flags also
    // differ by number: 69 refuses `#ABC` with 0x2 and takes it with 0x8.
    const struct {
        uint32_t number;
        int32_t flags;
        std::u16string_view text;
        int32_t result;
    } cases[] = {
        {2, 0, u"a, b,  ", 1},          {2, 0, u"a, b", 0},
        {5, 0, u"!-- a -- b --", 1},    {5, 0, u"!--# include --", 0},   {5, 0, u"!-- a --", 0},
        {6, 0, u"!-- a -- ", 1},        {6, 0, u"!-- a --", 0},
        {7, 0, u" one two\tthree ", 3}, {18, 0, u"a,b,,", 3},
        {9, 0, u" 50% ", 1},            {9, 0, u"50.5%", 0},
        {10, 0x10, u"1.5", 1},          {10, 0, u"1.5", 0},
        {11, 0, u"", 0},                {11, 0, u" \u3000", 1},          {33, 0, u"", 1},
        {42, 0, u" \u00A0", 1},         {42, 0, u"\u00A0x", 0},
        {14, 0, u"12.5px", 0},          {14, 0, u"12ptx", 1},            {14, 0, u"12 qq", 0},
        {15, 0, u"'it's'", 1},          {15, 0, u"\"a\\\"b\"", 0},        {15, 1, u"'it's'", 1},
        {22, 0, u"{name}", 0},
        {23, 0, u" MAILTO:a@b", 1},     {23, 0, u"file:a", 0},
        {26, 0, u"#F00", 0xFF0000},     {26, 0, u"Navy", 0x000080},      {26, 0, u"nope", -1},
        {30, 0, u"a\rb", 1},            {31, 0, u" a b", 1},             {31, 0, u" ab ", 0},
        {35, 0, u"ab", 1},              {35, 0, u"a b", 0},              {36, 0, u"\u00E9t\u00E9-1_", 1},
        {36, 0, u"1a", 0},              {38, 0, u"document.writeln(x)", 1}, {38, 0, u"document.writer(x)", 0},
        {40, 0, u"50%,*,2*,100", 1},    {40, 0, u"-1,*", 0},             {40, 0, u"1,,2", 0},
        {43, 0, u"TEXT/HTML; charset=utf-8", 1}, {43, 0, u"text/html; charset=", 0},
        {60, 0, u"-1.5e2", 1},          {60, 0, u"+1", 0},               {60, 0, u"5.x", 0},
        {61, 0, u"#00ff7f", 1},         {61, 0, u"#00fo7f", 0},          {61, 0, u"#abc", 0},
        {69, 0x2, u"#ABC", 0},          {69, 0x8, u"#ABC", 1},           {69, 0x10, u"RebeccaPurple", 1},
        {90, 0, u"@a", 1},              {90, 0, u"@", 0},                {90, 0, u"@abcdefghijklmnop", 0},
        {90, 0, u"@abcdefghijklmno", 1}, {91, 0, u"0123", 1},            {91, 0, u"12a", 0},
        {102, 0, u"1, 2.5,3", 3},       {102, 0, u"1,2x", 0},            {102, 0, u"1,2,", 0},
    };
    // Some rows sit on a limit: 90 takes 15 characters after the `@` and refuses 16 or none. Check
    // 14 needs only a known unit at the start, so `12ptx` passes and `12 qq` does not.
    for (const auto &c : cases)
        EXPECT_EQ(check(e, c.number, c.text, c.flags), c.result) << c.number << " " << u8(c.text);

    // Flag 1 looks at short texts only.
    const std::u16string longText = u"'" + std::u16string(100, u'x');
    // The text has 101 characters and a quote that is never closed. Without the flag this is
    // found; with it the text is passed over, so a 0 under flag 1 does not prove that the quotes
    // match.
    EXPECT_EQ(check(e, 15, longText), 1);
    EXPECT_EQ(check(e, 15, longText, 1), 0);

    // The name is stored without the blanks around it. `x = f(1)` gives 0 because the text does
    // not begin with the call.
    EXPECT_EQ(check(e, 41, u"  alert2 (1)"), 1);
    EXPECT_EQ(variableText(e, u"checkstringex41"), "alert2");
    EXPECT_EQ(check(e, 41, u"x = f(1)"), 0);
}

TEST_F(CheckStringExTest, TemplatesAndPlaceholdersNeedTheirOptions)
{
    ValEngineClass &e = engine();
    setEngineOption(e, 1021, 0x10, true);
    // The table in the test before has `{name}` at 0 with the option not set. Now a name in braces
    // counts, but not one with a blank inside.
    EXPECT_EQ(check(e, 22, u"a {name} b"), 1);
    EXPECT_EQ(check(e, 22, u"{a b}"), 0);

    // Leniency: without placeholders enabled a failed value stays failed.
    e.ssiPlaceholders = false;
    EXPECT_EQ(check(e, 60, u"x!ASP!", 1), 0);
    setEngineOption(e, 1000, 0x100, true);
    // Even with the option and the count set, leniency depends on flag 1 of the call: `!ASP!`
    // passes check 61 with it and fails without.
    e.serverSidePlaceholderCount = 1;
    EXPECT_EQ(check(e, 60, u"x!ASP!", 1), 1);
    EXPECT_EQ(check(e, 61, u"!ASP!", 1), 1);
    EXPECT_EQ(check(e, 61, u"!ASP!", 0), 0);
}

TEST_F(CheckStringExTest, CommentHyphensMoveTheMessageLocation)
{
    // The message takes its place from getLocation(7, 0) after the check has run, so it shows
    // where the check moved that location.
    giveProgram(2, u"if (checkStringEx(0, 5, $commentstring)) { MessageEx(13, 2026000001, MSG_ERROR, 'hyphens', getLocation(7, 0)); }");
    ValEngineClass &e = open({u"<p>", u"  <!-- a ---- b --></p>"});
    feed(e);
    const MsgClass *m = withId(e, 2026000001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->location.lineNum, 2);
    // In the second line the comment opens at column 3 and its `a` is at 8, so the run of four
    // hyphens starts at 10.
    EXPECT_EQ(m->location.charNum, 10);
    EXPECT_EQ(m->location.charLength, 4);
}

TEST_F(CheckStringExTest, WebSafeFontsReportedOncePerDocument)
{
    ValEngineClass &e = engine();
    // The default web-safe list holds Arial; Foo is listed, but kept for a list without Arial.
    EXPECT_EQ(check(e, 20, u"Arial, Foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex20numwebsafe"), "1");
    EXPECT_EQ(variableText(e, u"checkstringex20list2"), "\"Foo\"");
    EXPECT_EQ(variableText(e, u"checkstringex20unknownlist"), "\"Foo\"");
    EXPECT_EQ(variableText(e, u"checkstringex20listnum"), "1");
    // The earlier report of Foo was made beside Arial, so it does not count here: Foo fails once
    // more, and is now remembered for lists without a web-safe font.
    EXPECT_EQ(check(e, 20, u"Foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex20numwebsafe"), "0");
    // Third time round Foo is known and nothing is listed; the quotes do not make it a new name.
    EXPECT_EQ(check(e, 20, u"\"Foo\""), 1);
    EXPECT_EQ(variableText(e, u"checkstringex20listnum"), "0");
    // Flag 1: a kept name fails even when it was listed before.
    EXPECT_EQ(check(e, 20, u"Foo", 1), 0);
    EXPECT_EQ(check(e, 20, u"arial, serif"), 1);

    // The misspelt name goes into the unknown list with a suggestion. Consolas is recognised
    // though not web-safe, so it gets a note of its own and stays out of that list.
    EXPECT_EQ(check(e, 20, u"ariel, Consolas"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex20unknownlist"), "\"ariel\" (should this be \"Arial\"?)");
    EXPECT_EQ(variableText(e, u"checkstringex20extrainfo"),
              "Consolas is a monospace (non-proportional) typeface that comes with Windows Vista, Windows 7/8/8.1, "
              "Microsoft Office 2007/2010 and Microsoft Visual Studio 2010. It may not be available on older or "
              "non-Microsoft systems.");

    EXPECT_EQ(check(e, 19, u"ARIAL"), 1);
    EXPECT_EQ(check(e, 19, u"Foo"), 0);
    EXPECT_EQ(check(e, 24, u"Georgia Italic Bold"), 0);
    EXPECT_EQ(check(e, 24, u"Georgia Light"), 1);

    // The sets start empty with the next document.
    EXPECT_GT(e.interpreter->reportedFontNames.count(), 0);
    ASSERT_EQ(e.Initialize(ValEngineClass::kPerJobReset), 0);
    EXPECT_EQ(e.interpreter->reportedFontNames.count(), 0);
    // Foo passed before the reset because it had been reported; 0 shows that it is reported
    // afresh.
    EXPECT_EQ(check(e, 20, u"Foo"), 0);
}

TEST_F(CheckStringExTest, FontFamilyMixAndUnrecognisedTypefaces)
{
    ValEngineClass &e = engine();
    // One call finds two things, a mix of families (Georgia and Webdings) and an unknown name, and
    // puts both into one message. The later list without Foo gets type 64 and another message
    // number instead of 8 and this one.
    EXPECT_EQ(check(e, 21, u"Georgia, Webdings, Foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex21msgtype"), "8");
    EXPECT_EQ(variableText(e, u"checkstringex21msgid"), "2008122900");
    EXPECT_EQ(variableText(e, u"checkstringex21numunrec"), "1");
    EXPECT_EQ(variableText(e, u"checkstringex21recgenlast"), "1");
    EXPECT_EQ(variableText(e, u"checkstringex21msg"),
              "Typefaces from more than one family were given. Typically, for a consistent look, the typefaces "
              "should all be from the same font family. Number of serif family typefaces: 1 (\"Georgia\"), "
              "sans-serif: 0, cursive: 0, fantasy: 1 (\"Webdings\"), monospace: 0, other: 0. The following typeface "
              "was not recognized (check spelling): \"Foo\".");

    // Two families but nothing left over after the first four: nothing to say.
    EXPECT_EQ(check(e, 21, u"Georgia, Arial"), 1);
    // A family list names its members last first; "other" typefaces get a note.
    EXPECT_EQ(check(e, 21, u"Times New Roman Bold, Georgia, Lucida, Webdings"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex21msgtype"), "64");
    EXPECT_EQ(variableText(e, u"checkstringex21msgid"), "2006051900");
    const std::string mix = variableText(e, u"checkstringex21msg");
    // The style word is dropped, so `Times New Roman Bold` is counted as `Times New Roman`, and
    // Georgia comes first although it was given second.
    EXPECT_NE(mix.find("serif family typefaces: 2 (\"Georgia\", \"Times New Roman\")"), std::string::npos) << mix;
    EXPECT_NE(mix.find("other: 1 (\"Lucida\"). Typefaces classified as \"other\""), std::string::npos) << mix;

    // No name here is recognised, so there are no families to compare and the message starts with
    // the unrecognised names, in the plural for two.
    EXPECT_EQ(check(e, 21, u"ariel, Foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex21msg"),
              "The following typefaces were not recognized (check spelling): \"ariel\" (should this be \"Arial\"?), "
              "\"Foo\".");
    EXPECT_EQ(variableText(e, u"checkstringex21recgenlast"), "0");

    // The configuration's recognised names and system fonts are not unrecognised.
    store().recognizedFontNames.add(u"Foo", 0);
    EXPECT_EQ(check(e, 21, u"-apple-system, Foo"), 1);
}

TEST_F(CheckStringExTest, ClfFontsNeedTheOptionAndAreReportedOnce)
{
    ValEngineClass &e = engine();
    // With the option not yet set the check accepts a name it refuses two lines further on.
    EXPECT_EQ(check(e, 25, u"Foo"), 1);
    setEngineOption(e, 1021, 0x20, true);
    // Foo and foo are one name, so two are counted and not three.
    EXPECT_EQ(check(e, 25, u"Verdana, Foo, foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex25numunrec"), "2");
    EXPECT_EQ(variableText(e, u"checkstringex25msgtype"), "64");
    EXPECT_EQ(variableText(e, u"checkstringex25msgid"), "2009081004");
    const std::string message = variableText(e, u"checkstringex25msg");
    EXPECT_TRUE(message.starts_with("A font family was used other than those known to comply with any CLF "
                                    "requirement. Encountered new fonts that may not comply with CLF: \"Verdana\", "
                                    "\"Foo\". The default font"))
        << message;
    // Both names were reported by the call before, and their order makes no difference. Bar is new
    // and fails, this time with type 8 where the first report had 64.
    EXPECT_EQ(check(e, 25, u"Foo, Verdana"), 1);
    EXPECT_EQ(check(e, 25, u"Bar"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex25msgtype"), "8");
    // Names it reported are known to the other font checks.
    EXPECT_EQ(check(e, 20, u"Bar"), 1);
}

TEST_F(CheckStringExTest, FontChecksTakeTheCallersList)
{
    ValEngineClass &e = engine();
    StringArrayStore names;
    names.add(u"Garamond", StringArrayStore::kAppend);
    // The comma is part of the name: entries of a list given by the caller are not split again, as
    // a text would be.
    names.add(u"Foo, Bar", StringArrayStore::kAppend);
    ErrorStoreW status;
    const StrStoreW ignored(u"Arial");
    // With flag 2 and a list the text is not used, so Arial is missing from the variable read
    // next.
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 2, 20, &ignored, &names), 0);
    EXPECT_EQ(variableText(e, u"checkstringex20list"), "\"Garamond\", \"Foo, Bar\"");
    // The text may be null as long as there is a list. The result is now 1 because the first call
    // has already reported both names.
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 2, 20, nullptr, &names), 1);
    EXPECT_FALSE(status.hasError());
}

} // namespace
} // namespace vtl::test
