// checkStringEx(): the checks by number reached from programs of a job and called directly, with
// the variables they leave and the per-document font sets.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/values/CheckStringEx.h"
#include "engine/values/LinkCheckerServices.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "linkcheck/LinkClass.h"

#include <utility>
#include <vector>

namespace vtl::test {

namespace {

// One check by number on a text, with the result it must give.
struct NumberCase {
    // The row order is number, flags, text, result. Depending on the number the result is a yes or
    // no, a count, a colour value or a code, so rows are compared for the exact value and not for
    // truth.
    uint32_t number;
    int32_t flags;
    std::u16string_view text;
    int32_t result;
};

class CheckStringExTest : public HtmlDocumentTest {
protected:
    ValEngineClass &engine() { return open({u"<p>x</p>"}); }

    // The text goes in as the string and no list is given. Each call gets a new status, so an
    // error cannot carry over from one check to the next.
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
    // The text splits into "a", "b", "A", an empty word, "b" and another empty word. Ignoring
    // case, two words repeat and two are empty. The count of empty words is copied at once,
    // because the call with the empty text sets it back to 0.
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
    // The repeated word is listed in its later spelling, "A" and not "a".
    EXPECT_EQ(variableText(e, u"repeatedlist"), "\"A\" (2x), \"b\" (2x)");
    EXPECT_EQ(variableText(e, u"unknown"), "0");
    EXPECT_EQ(variableText(e, u"unit"), "1");
    EXPECT_EQ(variableText(e, u"checkstringex14unit"), "em");
}

TEST_F(CheckStringExTest, UnknownNumbersAndNothingToCheck)
{
    ValEngineClass &e = engine();
    // The number of symbols is taken before and after, so an unknown number that wrote a variable
    // with a new name would be noticed. The text "a, a" has a repeated word, which a real list
    // check would have something to say about.
    const uint32_t variables = e.interpreter->symbols.size();
    for (const uint32_t number : {0u, 84u, 99u, 105u, 111u, 0xFFFFFFFFu})
        EXPECT_EQ(check(e, number, u"a, a"), 0) << number;
    EXPECT_EQ(e.interpreter->symbols.size(), variables);

    // Neither a text nor a list: an error of the caller, and no verdict of "acceptable".
    ErrorStoreW status;
    // A zero result alone would look like an ordinary verdict, so the status carries the error
    // that tells the two apart.
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 0, 2, nullptr, nullptr), 0);
    EXPECT_EQ(status.code(), 2006051203);
    ASSERT_NE(status.text(), nullptr);
    EXPECT_EQ(u8(*status.text()), "checkStringExRP(): string and auxptr are both NULL");
}

TEST_F(CheckStringExTest, TextFormsByNumber)
{
    ValEngineClass &e = engine();
    // A result of 1 does not always mean a good value: check 2 gives 1 for a list that ends in an
    // empty entry, and check 6 for a comment with text after its closing hyphens. Check 7 counts
    // words, 18 counts commas ("a,b,," has three) and 102 counts numbers, with 0 as soon as one
    // entry is bad or empty. Check 26 returns the colour itself, so "#F00" is expanded to
    // 0xFF0000, and -1 marks an unknown name. Check 90 allows 15 characters after the '@' and
    // refuses 16.
    const NumberCase cases[] = {
        {2, 0, u"a, b,  ", 1},
        {2, 0, u"a, b", 0},
        {5, 0, u"!-- a -- b --", 1},
        {5, 0, u"!--# include --", 0},
        {5, 0, u"!-- a --", 0},
        {6, 0, u"!-- a -- ", 1},
        {6, 0, u"!-- a --", 0},
        {7, 0, u" one two\tthree ", 3},
        {18, 0, u"a,b,,", 3},
        {9, 0, u" 50% ", 1},
        {9, 0, u"50.5%", 0},
        {10, 0x10, u"1.5", 1},
        {10, 0, u"1.5", 0},
        {11, 0, u"", 0},
        {11, 0, u" \u3000", 1},
        {33, 0, u"", 1},
        {42, 0, u" \u00A0", 1},
        {42, 0, u"\u00A0x", 0},
        {14, 0, u"12.5px", 0},
        {14, 0, u"12ptx", 1},
        {14, 0, u"12 qq", 0},
        {15, 0, u"'it's'", 1},
        {15, 0, u"\"a\\\"b\"", 0},
        {15, 1, u"'it's'", 1},
        {22, 0, u"{name}", 0},
        {23, 0, u" MAILTO:a@b", 1},
        {23, 0, u"file:a", 0},
        {26, 0, u"#F00", 0xFF0000},
        {26, 0, u"Navy", 0x000080},
        {26, 0, u"nope", -1},
        {30, 0, u"a\rb", 1},
        {31, 0, u" a b", 1},
        {31, 0, u" ab ", 0},
        {35, 0, u"ab", 1},
        {35, 0, u"a b", 0},
        {36, 0, u"\u00E9t\u00E9-1_", 1},
        {36, 0, u"1a", 0},
        {38, 0, u"document.writeln(x)", 1},
        {38, 0, u"document.writer(x)", 0},
        {40, 0, u"50%,*,2*,100", 1},
        {40, 0, u"-1,*", 0},
        {40, 0, u"1,,2", 0},
        {43, 0, u"TEXT/HTML; charset=utf-8", 1},
        {43, 0, u"text/html; charset=", 0},
        {60, 0, u"-1.5e2", 1},
        {60, 0, u"+1", 0},
        {60, 0, u"5.x", 0},
        {61, 0, u"#00ff7f", 1},
        {61, 0, u"#00fo7f", 0},
        {61, 0, u"#abc", 0},
        {69, 0x2, u"#ABC", 0},
        {69, 0x8, u"#ABC", 1},
        {69, 0x10, u"RebeccaPurple", 1},
        {90, 0, u"@a", 1},
        {90, 0, u"@", 0},
        {90, 0, u"@abcdefghijklmnop", 0},
        {90, 0, u"@abcdefghijklmno", 1},
        {91, 0, u"0123", 1},
        {91, 0, u"12a", 0},
        {102, 0, u"1, 2.5,3", 3},
        {102, 0, u"1,2x", 0},
        {102, 0, u"1,2,", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check(e, c.number, c.text, c.flags), c.result) << c.number << " " << u8(c.text);

    // Flag 1 looks at short texts only.
    const std::u16string longText = u"'" + std::u16string(100, u'x');
    // The text is an unmatched quote mark followed by 100 letters. It is reported without the flag
    // and let through with it, whereas the six characters of 'it's' in the table are still
    // reported with flag 1.
    EXPECT_EQ(check(e, 15, longText), 1);
    EXPECT_EQ(check(e, 15, longText, 1), 0);

    // Spaces before the name and before the parenthesis do no harm, and the variable receives the
    // bare name. The call must open the text: behind an assignment it is not found.
    EXPECT_EQ(check(e, 41, u"  alert2 (1)"), 1);
    EXPECT_EQ(variableText(e, u"checkstringex41"), "alert2");
    EXPECT_EQ(check(e, 41, u"x = f(1)"), 0);
}

TEST_F(CheckStringExTest, TemplatesAndPlaceholdersNeedTheirOptions)
{
    ValEngineClass &e = engine();
    setEngineOption(e, 1021, 0x10, true);
    // The table above expects 0 for "{name}" with this option off. Once it is on, a name in braces
    // is found inside other text as well, but not when it contains a space.
    EXPECT_EQ(check(e, 22, u"a {name} b"), 1);
    EXPECT_EQ(check(e, 22, u"{a b}"), 0);

    // Leniency: without placeholders enabled a failed value stays failed.
    e.ssiPlaceholders = false;
    // Leniency takes three things together: the flag in the call, the option bit, and the count of
    // placeholders. The calls below show that with the last two in place a missing flag still
    // leaves the value refused.
    EXPECT_EQ(check(e, 60, u"x!ASP!", 1), 0);
    setEngineOption(e, 1000, 0x100, true);
    e.serverSidePlaceholderCount = 1;
    EXPECT_EQ(check(e, 60, u"x!ASP!", 1), 1);
    EXPECT_EQ(check(e, 61, u"!ASP!", 1), 1);
    EXPECT_EQ(check(e, 61, u"!ASP!", 0), 0);
}

TEST_F(CheckStringExTest, CommentHyphensMoveTheMessageLocation)
{
    // The program asks for its location after the check has run. Check 5 has by then narrowed that
    // location to the hyphens it found, so the order of the two calls matters.
    giveProgram(
        2,
        u"if (checkStringEx(0, 5, $commentstring)) { MessageEx(13, 2026000001, MSG_ERROR, 'hyphens', getLocation(7, 0)); }");
    ValEngineClass &e = open({u"<p>", u"  <!-- a ---- b --></p>"});
    feed(e);
    const MsgClass *m = withId(e, 2026000001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->location.lineNum, 2);
    // On the second line two spaces come first, "<!--" takes columns 3 to 6, and " a " takes 7 to
    // 9. The run of four hyphens therefore starts at column 10.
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
    // "Foo" was in the first list too, but the web-safe font beside it kept it from counting as
    // reported. On its own it fails here and is then remembered.
    EXPECT_EQ(check(e, 20, u"Foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex20numwebsafe"), "0");
    // This passes because of the call just before. The quotes are removed before the name is
    // looked up, so the quoted and the plain spelling are the same font.
    EXPECT_EQ(check(e, 20, u"\"Foo\""), 1);
    EXPECT_EQ(variableText(e, u"checkstringex20listnum"), "0");
    // Flag 1: a kept name fails even when it was listed before.
    EXPECT_EQ(check(e, 20, u"Foo", 1), 0);
    EXPECT_EQ(check(e, 20, u"arial, serif"), 1);

    // A name close to a known one gets a suggestion. Consolas is missing from the unknown list and
    // is explained in a variable of its own instead.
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
    // The count was above zero just before, so finding it zero afterwards shows that the reset did
    // it. The last call then fails for "Foo" as if the name had not been seen before.
    ASSERT_EQ(e.Initialize(ValEngineClass::kPerJobReset), 0);
    EXPECT_EQ(e.interpreter->reportedFontNames.count(), 0);
    EXPECT_EQ(check(e, 20, u"Foo"), 0);
}

TEST_F(CheckStringExTest, FontFamilyMixAndUnrecognisedTypefaces)
{
    ValEngineClass &e = engine();
    // One serif typeface, one fantasy typeface and one unknown name. The mix and the unknown name
    // are put into one message, which has type 8 and an id of its own.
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
    // Every typeface is recognised this time, and the message for the mix alone has the milder
    // type 64 and another id. "Times New Roman Bold" is counted under its family name without the
    // weight.
    EXPECT_EQ(variableText(e, u"checkstringex21msgtype"), "64");
    EXPECT_EQ(variableText(e, u"checkstringex21msgid"), "2006051900");
    // Just two parts of the long message are looked for, and the whole text is printed if either
    // is missing.
    const std::string mix = variableText(e, u"checkstringex21msg");
    EXPECT_NE(mix.find("serif family typefaces: 2 (\"Georgia\", \"Times New Roman\")"), std::string::npos) << mix;
    EXPECT_NE(mix.find("other: 1 (\"Lucida\"). Typefaces classified as \"other\""), std::string::npos) << mix;

    EXPECT_EQ(check(e, 21, u"ariel, Foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex21msg"),
              "The following typefaces were not recognized (check spelling): \"ariel\" (should this be \"Arial\"?), "
              "\"Foo\".");
    EXPECT_EQ(variableText(e, u"checkstringex21recgenlast"), "0");

    // The configuration's recognised names and system fonts are not unrecognised.
    store().recognizedFontNames.add(u"Foo", 0);
    // "Foo" failed this check a moment ago. The name added to the configuration is the reason it
    // passes now, and the system font name beside it is accepted too.
    EXPECT_EQ(check(e, 21, u"-apple-system, Foo"), 1);
}

TEST_F(CheckStringExTest, ClfFontsNeedTheOptionAndAreReportedOnce)
{
    ValEngineClass &e = engine();
    // With the option off the check passes whatever the font, so this call has to come before the
    // option is set.
    EXPECT_EQ(check(e, 25, u"Foo"), 1);
    setEngineOption(e, 1021, 0x20, true);
    // "Foo" and "foo" are one font, so three entries give a count of 2. Both names are then
    // remembered, which is why the same fonts in another order pass in the next call for them.
    EXPECT_EQ(check(e, 25, u"Verdana, Foo, foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex25numunrec"), "2");
    EXPECT_EQ(variableText(e, u"checkstringex25msgtype"), "64");
    EXPECT_EQ(variableText(e, u"checkstringex25msgid"), "2009081004");
    const std::string message = variableText(e, u"checkstringex25msg");
    EXPECT_TRUE(message.starts_with("A font family was used other than those known to comply with any CLF "
                                    "requirement. Encountered new fonts that may not comply with CLF: \"Verdana\", "
                                    "\"Foo\". The default font"))
        << message;
    EXPECT_EQ(check(e, 25, u"Foo, Verdana"), 1);
    EXPECT_EQ(check(e, 25, u"Bar"), 0);
    // The first report of this document had type 64 and the longer text; a later one for a new
    // font has type 8.
    EXPECT_EQ(variableText(e, u"checkstringex25msgtype"), "8");
    // Names it reported are known to the other font checks.
    EXPECT_EQ(check(e, 20, u"Bar"), 1);
}

TEST_F(CheckStringExTest, FontChecksTakeTheCallersList)
{
    ValEngineClass &e = engine();
    // With flag 2 the names come from the list and the text is ignored. An entry is one font name
    // even if it contains a comma: "Foo, Bar" stays a single name where a text would have been
    // split into two.
    StringArrayStore names;
    names.add(u"Garamond", StringArrayStore::kAppend);
    names.add(u"Foo, Bar", StringArrayStore::kAppend);
    ErrorStoreW status;
    const StrStoreW ignored(u"Arial");
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 2, 20, &ignored, &names), 0);
    EXPECT_EQ(variableText(e, u"checkstringex20list"), "\"Garamond\", \"Foo, Bar\"");
    // The text may be null as long as the list is given. The result is 1 now because the call
    // before has already reported both names.
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 2, 20, nullptr, &names), 1);
    EXPECT_FALSE(status.hasError());
}

TEST_F(CheckStringExTest, VocabulariesByNumber)
{
    ValEngineClass &e = engine();
    // Check 27 returns a code for the input type. With flag 2 the unknown "foo" gives 4, the same
    // code that "text" gives further down, and without flags it gives 0. Case is ignored for most
    // of these words, as "DATE" and "VIDEO" show, but check 110 is strict: "textContent" passes
    // and "textcontent" fails. "msnbot" shows a flag that narrows a list, as flag 1 makes check 64
    // refuse it.
    const NumberCase cases[] = {
        {1, 0, u"utf-8", 1},          {1, 0, u"utf8", 0},
        {32, 0, u"Shift_JIS", 1},     {32, 0, u"x!ASP!", 0},
        {3, 0, u"en-US", 1},          {3, 0, u"en-", 0},
        {3, 0, u"x-klingon", 1},      {3, 0, u"sh", 1},
        {27, 1, u"DATE", 17},         {27, 2, u"foo", 4},
        {27, 0, u"foo", 0},           {27, 1, u"datetime", 16},
        {34, 0, u"Navigation", 35},   {34, 0, u"widget", 0},
        {37, 0, u"any", 1},           {50, 0, u"Generator", 1},
        {50, 0, u"news_keywords", 1}, {50, 0, u"no-such-name", 0},
        {51, 0, u"bot-x", 1},         {52, 0, u"Refresh", 1},
        {52, 0, u"expires", 0},       {64, 0, u"msnbot", 1},
        {64, 1, u"msnbot", 0},        {68, 0, u"verify-v1", 1},
        {71, 0, u"description", 1},   {72, 0, u"twitter:app:url:ipad", 1},
        {73, 0, u"IE=edge", 1},       {76, 0, u"preload", 1},
        {76, 0, u"icon", 0},          {77, 0, u"de", 1},
        {77, 0, u"deu", 0},           {100, 0, u"textarea", 1},
        {103, 0, u"iframe", 1},       {104, 0, u"VIDEO", 1},
        {110, 0, u"textContent", 1},  {110, 0, u"textcontent", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check(e, c.number, c.text, c.flags), c.result) << c.number << " " << u8(c.text);

    // Standards compliance leaves out the further meta names.
    e.stateWord |= 0x1;
    // The same name passed in the table above, so the state bit alone makes the difference. It is
    // cleared again straight away to keep it out of the calls that follow.
    EXPECT_EQ(check(e, 50, u"news_keywords"), 0);
    e.stateWord &= ~0x1u;

    // A placeholder stands for an encoding while placeholders are on.
    setEngineOption(e, 1000, 0x100, true);
    // The table refused this very text with placeholders off. Check 32 accepts it now without a
    // leniency flag in the call.
    e.serverSidePlaceholderCount = 1;
    EXPECT_EQ(check(e, 32, u"x!ASP!"), 1);
}

TEST_F(CheckStringExTest, VocabularyDetailsAreLeftInVariables)
{
    ValEngineClass &e = engine();
    // A failing language code leaves a sentence for the message in a variable. The deprecated code
    // gets its replacement, while "english" gets general advice.
    EXPECT_EQ(check(e, 3, u"iw", 1), 0);
    EXPECT_EQ(variableText(e, u"checkstringex3append"),
              "Note: The language code \"iw\" for Hebrew was deprecated in 1989; use \"he\" instead.");
    EXPECT_EQ(check(e, 3, u"english", 1), 0);
    EXPECT_TRUE(variableText(e, u"checkstringex3append").starts_with("Note that whitespace is not allowed"));

    // Both unknown words are counted and listed, but just "ikon" is near enough to a known word to
    // get a suggestion.
    EXPECT_EQ(check(e, 29, u"stylesheet ikon foo"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex29badlistnum"), "2");
    EXPECT_EQ(variableText(e, u"checkstringex29badlist"), "\"ikon\" and \"foo\"");
    EXPECT_EQ(variableText(e, u"checkstringex29badmsgappend"), " Perhaps \"ikon\" should be \"icon\"?");
    EXPECT_EQ(check(e, 29, u"Stylesheet"), 1);
    ErrorStoreW status;
    EXPECT_EQ(checkStringExRP(*e.interpreter, status, 0, 29, nullptr, nullptr), 0);

    EXPECT_EQ(check(e, 37, u"16x16 32x32 16x16"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex37badlist"), "1 duplicate size; each size should be unique");

    // The check fails on the case of the letters alone and leaves the proper spelling in a
    // variable, so that a message can quote it.
    EXPECT_EQ(check(e, 68, u"msapplication-tilecolor"), 0);
    EXPECT_EQ(variableText(e, u"checkstringex68name"), "msapplication-TileColor");
    EXPECT_EQ(check(e, 68, u"description"), 1);
}

// The compiled checks that check 27 starts, as the dispatcher is asked to run them.
std::vector<std::pair<int32_t, int32_t>> compiledChecksRun;
// Stands in for the dispatcher: it notes the number and mode and runs nothing. The list it fills
// outlives a test, so a test clears it before use.
int32_t recordCompiledCheck(InterpreterW &, ErrorStoreW *, int32_t number, int32_t mode)
{
    compiledChecksRun.emplace_back(number, mode);
    return 0;
}

TEST_F(CheckStringExTest, InputTypesRunTheNewerVersionChecksInAttributePrograms)
{
    ValEngineClass &e = engine();
    auto &services = builtinServices();
    // The service table is shared by the whole process. The real dispatcher is kept here and put
    // back before the results are compared, so that no other test runs with the recorder in place.
    const auto installed = services.runProgram;
    services.runProgram = &recordCompiledCheck;
    compiledChecksRun.clear();
    const int32_t outside = check(e, 27, u"DATE");
    e.interpreter->programType = progtype::kAttribute;
    const int32_t date = check(e, 27, u"DATE");
    const int32_t week = check(e, 27, u"week", 2);
    const int32_t codeOnly = check(e, 27, u"email", 1);
    const int32_t text = check(e, 27, u"text");
    e.interpreter->programType = 0;
    services.runProgram = installed;
    EXPECT_EQ(outside, 17);
    EXPECT_EQ(date, 17);
    EXPECT_EQ(week, 19);
    EXPECT_EQ(codeOnly, 15);
    EXPECT_EQ(text, 4);
    // Five calls leave two recorded runs, so at least three of them started nothing. The
    // comparison covers the number, the mode and the order of the runs.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{65, 1}, {96, 1}};
    EXPECT_EQ(compiledChecksRun, expected);
}

TEST_F(CheckStringExTest, AriaRolesRecordTheirGenerationAndWarnAboutNewerRoles)
{
    ValEngineClass &e = open({u"<p role=\"switch\">x</p>"});
    // Reads the first tag, so that the engine stands on the element with the role before the
    // checks run.
    ASSERT_TRUE(e.nextHtmlToken());
    EXPECT_EQ(check(e, 34, u"button", 1), 6);
    // The mask takes two bits. "button" sets the lower one, and the newer role "Switch" then adds
    // the higher one, which gives 0x6000000.
    EXPECT_EQ(e.docTypeFlagsWord & 0x6000000, 0x2000000u);
    EXPECT_EQ(check(e, 34, u"Switch", 1), 65);
    EXPECT_EQ(e.docTypeFlagsWord & 0x6000000, 0x6000000u);

    // Outside attribute programs nothing is posted.
    EXPECT_EQ(check(e, 34, u"switch", 2), 65);
    EXPECT_EQ(withId(e, 2017031401), nullptr);
    e.interpreter->programType = progtype::kAttribute;
    // One call more than the message limit of three. The fourth still returns the role code but
    // posts nothing.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(check(e, 34, u"switch", 2), 65);
    // "cell" is checked without flag 2 and must post nothing. The loop below would count a message
    // about it, since it selects by message id alone.
    EXPECT_EQ(check(e, 34, u"cell", 0), 62);
    e.interpreter->programType = 0;
    int posted = 0;
    for (int32_t i = 0; i < e.store()->count(); ++i) {
        const MsgClass &m = *e.store()->at(i);
        if (m.msgId != 2017031401)
            continue;
        ++posted;
        EXPECT_EQ(u8(m.text), "The \"switch\" role is a WAI-ARIA 1.1 role and is not WAI-ARIA 1.0 compatible. This "
                              "message is displayed up to 3 times.");
        EXPECT_EQ(u8(m.categoryText()), "WAI-ARIA (General Compatibility)");
        EXPECT_EQ(m.getType(), 4);
    }
    EXPECT_EQ(posted, 3);
    // The counter goes on after the limit and ends at 4. The call made outside an attribute
    // program is not in it, or it would be 5.
    EXPECT_EQ(variableText(e, u"waiariarole11compatmsgcount_switch"), "4");
}

TEST_F(CheckStringExTest, LinkValuesByNumber)
{
    ValEngineClass &e = engine();
    // Several rows guard a near miss. "myindex.html" merely ends like an index page and must not
    // match in check 12. Check 16 finds the backslash in a relative path but leaves a path with a
    // drive letter alone. A scheme for check 53 may contain digits, '-', '.' and '+', but cannot
    // start with a digit. For check 83 an empty or blank text passes just with flag 1, and that
    // flag does not let "module" through.
    const NumberCase cases[] = {
        {4, 0, u"  #top", 1},
        {4, 0, u"top", 0},
        {12, 0, u"myindex.html", 0},
        {13, 0, u"a@x.org;b@y.org", 1},
        {16, 0, u"C:\\site\\a.html", 0},
        {16, 0, u"images\\a.gif", 1},
        {17, 0, u"http://x/a//b", 1},
        {23, 0, u" MAILTO:a@b", 1},
        {23, 0, u"file:a", 0},
        {53, 0, u"x-y.z+1:a", 1},
        {53, 0, u"1x:a", 0},
        {78, 0, u"http://x.org/", 1},
        {80, 0, u"AUDIO/ogg", 1},
        {80, 0, u"audio/", 0},
        {81, 0, u"Image/PNG", 1},
        {81, 0, u"image/jpg", 0},
        {82, 0, u"video/webm", 1},
        {83, 0, u"text/javascript", 1},
        {83, 0, u"", 0},
        {83, 1, u"", 1},
        {83, 1, u" \t", 1},
        {83, 1, u"module", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check(e, c.number, c.text, c.flags), c.result) << c.number << " " << u8(c.text);

    // With flag 1 the upper-case name is recognised. The document name is left in lower case,
    // while the recommended URL is the text with the file name cut off and keeps its own case.
    EXPECT_EQ(check(e, 12, u"DOCS/INDEX.HTM", 1), 1);
    EXPECT_EQ(variableText(e, u"checkstringex12docname"), "index.htm");
    EXPECT_EQ(variableText(e, u"checkstringex12recommendedurl"), "DOCS/");

    // The flags add demands to a URL: the ftp address fails for its scheme and the second one for
    // its query. The last call shows that spaces around the URL are accepted under its flags.
    EXPECT_EQ(check(e, 78, u"ftp://x/", 2), 0);
    EXPECT_EQ(variableText(e, u"checkstringex78details"), "not http or https");
    EXPECT_EQ(check(e, 78, u"http://x/?q", 0x14), 0);
    EXPECT_EQ(variableText(e, u"checkstringex78details"), "contains a query string");
    EXPECT_EQ(check(e, 78, u" https://x/ ", 0x13), 1);
}

// Check 78 with flag 0x20 resolves a relative URL against the document's base: the address the
// host gave (job string 8004), else the file's URL, else a stand-in web address; with flag 0x40
// the URL is a "base" element's href, and the first one becomes the base of what follows.
TEST_F(CheckStringExTest, UrlsResolveAgainstTheDocumentsBase)
{
    struct Document {
        const char16_t *fileName;
        const char16_t *address;  // job string 8004
        const char16_t *variable; // the job variable "documentaddress"
    };
    // The five documents get their base in different ways: no name or address at all, a file name,
    // an address from the job string, an address from the job variable beside a file name, and an
    // address that does not parse. All of them must give the same answers below, so a result must
    // not depend on where a document was read from.
    for (const Document &d : {Document{u"", u"", nullptr}, Document{u"/tmp/site/page.html", u"", nullptr},
                              Document{u"", u"https://example.com/docs/page.html", nullptr},
                              Document{u"/tmp/site/page.html", u"", u"https://example.com/docs/page.html"},
                              Document{u"", u"not an address", nullptr}}) {
        // Names the document in each failure, since all rows run through the same lines.
        SCOPED_TRACE(u8(d.fileName) + " at " + u8(d.address));
        const int32_t job = newJob({.fileName = d.fileName, .lines = {u"<p>x</p>"}});
        VTLSetStringW(job, VTL_JS_DOCUMENT_ADDRESS, d.address);
        VTLSetString8W(job, VTL_JOB_VARIABLE, u"documentaddress", d.variable);
        ValEngineClass &e = prepare(job);
        // Without flag 0x20 a relative URL has no base to resolve against.
        EXPECT_EQ(check(e, 78, u"../a/b.html?q#f", 0), 0);
        EXPECT_EQ(variableText(e, u"checkstringex78details"), "base URL not available so can't compute URL");
        EXPECT_EQ(check(e, 78, u" ../a/b.html?q#f ", 0x21), 1);
        EXPECT_EQ(check(e, 78, u"../a%zz.html", 0x21), 0);
        EXPECT_EQ(variableText(e, u"checkstringex78details"), "bad '%' encoding sequence in path");
        // A scheme-relative URL names a web host, even in a document read from a file.
        EXPECT_EQ(check(e, 78, u" //example.com:8080/a", 0x21), 1);
        EXPECT_EQ(check(e, 78, u"//example.com:80x/a", 0x21), 0);
        EXPECT_EQ(check(e, 78, u"https://example.org/a|b|c", 0x20), 0);
        EXPECT_EQ(variableText(e, u"checkstringex78details"), "invalid URL character in path");

        // A base element whose scheme has no hierarchy: relative URLs cannot resolve against it.
        EXPECT_EQ(check(e, 78, u" mailto:someone@example.com", 0x41), 1);
        // From here on relative URLs fail for this document, because the "mailto:" href has become
        // the base. The checks that need a working base therefore stand before it in the loop.
        EXPECT_EQ(check(e, 78, u"page.html", 0x21), 0);
        EXPECT_EQ(variableText(e, u"checkstringex78details"), "base URL is not a relative scheme so can't compute URL");
        // Only the first base element counts.
        EXPECT_EQ(check(e, 78, u"https://example.com/", 0x41), 1);
        // The second href is a valid URL and its own check passed, but "page.html" still fails,
        // which shows that the earlier base stayed.
        EXPECT_EQ(check(e, 78, u"page.html", 0x21), 0);
    }

    // A relative href of a base element resolves against the document's address; one that does
    // not parse is no base.
    const int32_t job = newJob({.lines = {u"<p>x</p>"}});
    ValEngineClass &e = prepare(job);
    EXPECT_EQ(check(e, 78, u"http://[::1/", 0x41), 0);
    EXPECT_EQ(variableText(e, u"checkstringex78details"), "host starts with '[' but has missing ']'");
    // The refused href has not become the base. "page.html" still resolves against the base the
    // document had before.
    EXPECT_EQ(check(e, 78, u"page.html", 0x21), 1);
    const int32_t other = newJob({.fileName = u"/tmp/site/page.html", .lines = {u"<p>x</p>"}});
    // The variable and the file name are both given, and the address in the variable wins. The
    // href "//other.example/c/" has no scheme of its own and takes https from that address, not
    // the scheme of a file.
    VTLSetString8W(other, VTL_JOB_VARIABLE, u"documentaddress", u"https://example.com/a/b");
    ValEngineClass &f = prepare(other);
    EXPECT_EQ(check(f, 78, u"//other.example/c/", 0x41), 1);
    // Stops before the pointer is used below. The serialized base ends after the host, so the
    // "/c/" of the href is gone.
    ASSERT_NE(f.valueUrlBase(), nullptr);
    // Only the scheme and the host of a base decide what the parser finds: the rest is let go.
    StrStoreW base;
    EXPECT_EQ(u8(f.valueUrlBase()->serialize(base, 0, nullptr)), "https://other.example/");
}

// A link checker that finds what its URL names.
void fakeDataUrlCheck(const StrStoreW &url, uint32_t options, bool checkMediaType, DataUrlFindings &out)
{
    const std::u16string_view text = url.view();
    // The type starts behind the five characters of "data:" and ends at the comma: in
    // "data:text/plain,broken" the comma is at index 15, which leaves ten characters. Without a
    // comma the length becomes huge and substr() stops at the end of the text. A text shorter than
    // five characters would throw, so this fake is meant for data: URLs.
    out.contentType = text.substr(5, text.find(u',') - 5);
    if (text.find(u"broken") != std::u16string_view::npos) {
        out.resultCategory = 3;
        out.resultText = u"broken data";
    }
    if (checkMediaType && out.contentType.view() == u"image/jpg") {
        out.mediaTypeProblem = true;
        out.mediaTypeText = u"incorrect type";
    }
    // Set last, so it replaces the "broken data" text of the same call. The test relies on this to
    // see that the option arrived.
    if (options & 2)
        out.resultText = u"strict";
}

TEST_F(CheckStringExTest, DataUrlsAreTheLinkCheckersToJudge)
{
    ValEngineClass &e = engine();
    auto &services = linkCheckerServices();
    // Saved because the pointer is set to null and then to the fake below, and later tests need
    // the installed check again.
    const auto installed = services.checkDataUrl;
    // The attached library judges with the link checker's own check.
    // (flag 1: the short form of the message)
    EXPECT_EQ(check(e, 75, u"data:text/plain", 1), 0);
    EXPECT_EQ(variableText(e, u"checkstringex75details"), "Missing comma (',') before <data> part.");
    EXPECT_EQ(check(e, 75, u"data:broken", 1), 0);
    EXPECT_EQ(variableText(e, u"checkstringex75details"),
              "Media type \"broken\" has an invalid or unrecognized top-level type \"broken\".");
    EXPECT_EQ(check(e, 75, u"data:text/plain,fine"), 1);
    // Without the link checker every data: URL passes.
    services.checkDataUrl = nullptr;
    // This text failed a few lines earlier, so the pass comes from the absent service and not from
    // the text.
    EXPECT_EQ(check(e, 75, u"data:broken"), 1);
    services.checkDataUrl = &fakeDataUrlCheck;
    // Results and details are copied into locals, because the next call overwrites the variables.
    // They are compared after the installed check is back in place.
    const int32_t broken = check(e, 75, u"data:text/plain,broken");
    const std::string brokenDetails = variableText(e, u"checkstringex75details");
    const int32_t badType = check(e, 75, u"data:image/jpg,x", 4);
    const std::string typeDetails = variableText(e, u"checkstringex75details");
    // The same URL failed with flag 4, which asks for the media type to be judged. Without that
    // flag it passes, but the type found is still left in its variable.
    const int32_t typeUnasked = check(e, 75, u"data:image/jpg,x", 2);
    const std::string mediaType = variableText(e, u"checkstringex75mediatype");
    // Standards compliance is passed on.
    e.stateWord |= 0x1;
    check(e, 75, u"data:text/plain,broken");
    const std::string strictDetails = variableText(e, u"checkstringex75details");
    services.checkDataUrl = installed;
    EXPECT_EQ(strictDetails, "strict");
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(brokenDetails, "broken data");
    EXPECT_EQ(badType, 0);
    EXPECT_EQ(typeDetails, "incorrect type");
    EXPECT_EQ(typeUnasked, 1);
    EXPECT_EQ(mediaType, "image/jpg");
}

// The installed check answers a text that is no data: URL without a link record: what it finds
// must be what the link record finds.
TEST_F(CheckStringExTest, OtherUrlsFindWhatTheLinkRecordFinds)
{
    engine(); // attaches the library, which installs the service
    const auto check = linkCheckerServices().checkDataUrl;
    ASSERT_NE(check, nullptr);
    // Many of these sit close to the "data:" prefix: cut short, in other case, after a space, with
    // ';' for ':', or with the 'd' written as %64. A shortcut that judged the scheme differently
    // from the link record would show up on them.
    const std::u16string_view texts[] = {u"#1",
                                         u"",
                                         u"page.html#top",
                                         u"http://u:p@host/a b",
                                         u" data:,x",
                                         u"dat",
                                         u"data",
                                         u"DATA:,x",
                                         u"Data:text/plain,fine",
                                         u"data:broken",
                                         u"data:image/jpg,x",
                                         u"javascript:void(0)",
                                         u"data;,x",
                                         u"%64ata:,x"};
    for (const std::u16string_view text : texts) {
        // Fourteen texts with four option values and both media type settings make 112
        // comparisons.
        for (const uint32_t options : {0u, LinkClass::kDataUriBrief, LinkClass::kDataUriCharacters,
                                       LinkClass::kDataUriBrief | LinkClass::kDataUriCharacters}) {
            for (const bool mediaType : {false, true}) {
                const StrStoreW url(text);
                DataUrlFindings fast;
                check(url, options, mediaType, fast);
                // A new record for each combination, so no message or media type is left from the
                // one before.
                LinkClass link;
                link.SetString_NoCS(url.getString(), LinkClass::kVerbatim);
                link.checkDataUri(url, options);
                StrStoreW message;
                StrStoreW type;
                link.getStringLocked(message, LinkClass::kMessage);
                link.getStringLocked(type, LinkClass::kMediaType);
                const std::string where = u8(url) + " options " + std::to_string(options);
                EXPECT_EQ(fast.resultCategory, link.getResultCategory()) << where;
                EXPECT_EQ(u8(fast.resultText), u8(message)) << where;
                EXPECT_EQ(u8(fast.contentType), u8(type)) << where;
                // The link record is not asked for a media type verdict, so there is nothing to
                // compare when a type was found. When there is no type, the quick answer must not
                // claim a problem with it, even if the media type check was requested.
                if (type.isEmpty()) {
                    EXPECT_FALSE(fast.mediaTypeProblem) << where;
                    EXPECT_TRUE(fast.mediaTypeText.isEmpty()) << where;
                }
            }
        }
    }
}

} // namespace
} // namespace vtl::test
