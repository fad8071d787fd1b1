// The HTML tokenizer read directly: tokens, their locations and the findings only it can see.
#include "EngineTestUtil.h"

#include "core/CharClass.h"
#include "engine/StructureStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "messages/MsgClass.h"

#include <ctime>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The document type matters for a stray "<", among other things: "x<0" gives finding 52 under the
// second word and none under the first.
constexpr uint32_t kHtml401Flags = 0x18112;
constexpr uint32_t kHtml5Flags = 0x400;

// The tests pull tokens one by one through the engine, whose token member holds the one last read,
// and look at the message store afterwards. Options and mode fields are set between opening and
// the first read, so that they hold for the whole scan.
class HtmlTokenizerTest : public EngineTest {
protected:
    ValEngineClass &open(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5Flags)
    {
        return prepareHtml({.lines = lines}, docType);
    }

    // Every token as "kind:text", joined by "|".
    static std::string readAll(ValEngineClass &engine)
    {
        std::string out;
        // In the expected strings kind 0 is markup, 1 is text and 2 is a CDATA section. The guard
        // ends a scan that would not end by itself.
        for (int guard = 0; guard < 1000 && engine.nextHtmlToken(); ++guard)
            out += (out.empty() ? "" : "|") + std::to_string(engine.token->kind) + ":" + u8(engine.token->text);
        return out;
    }

    // The findings as "number@line:column" (the message ID when the catalogue number is unset).
    static std::string numbers(ValEngineClass &engine)
    {
        std::string out;
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i) {
            const MsgClass &m = *store.at(i);
            out += (out.empty() ? "" : " ") + std::to_string(m.msgNumber > 0 ? m.msgNumber : m.msgId) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum);
        }
        return out;
    }

    static const MsgClass *withId(ValEngineClass &engine, int32_t id)
    {
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i)
            if (store.at(i)->msgId == id || store.at(i)->msgNumber == id)
                return store.at(i);
        return nullptr;
    }

    // Opens the named elements in the element tree, outermost first.
    static void openElements(ValEngineClass &engine, std::initializer_list<std::u16string_view> names)
    {
        StructureStoreW &tree = *engine.structure();
        tree.reset();
        for (std::u16string_view name : names) {
            StrStoreEx n{StrStoreW(name)};
            tree.addItem(StructureItem::kStartTag, &n, -1, 0, -1, 0);
        }
    }

    // The comparison adds 1 or 0 per message, so one whose ID and number both match still counts
    // once.
    static int countOf(ValEngineClass &engine, int32_t id)
    {
        int n = 0;
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i)
            n += store.at(i)->msgId == id || store.at(i)->msgNumber == id;
        return n;
    }
};

// The token text leaves out the angle brackets, but the location points at the "<" in column 2.
// The end is asked for twice, since a further call after the last token must answer false again.
TEST_F(HtmlTokenizerTest, TextThenMarkupThenEnd)
{
    ValEngineClass &engine = open({u"a<b>"});
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(engine.token->kind, HtmlTokenClass::kText);
    EXPECT_EQ(u8(engine.token->text), "a");
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(engine.token->kind, HtmlTokenClass::kMarkup);
    EXPECT_EQ(u8(engine.token->text), "b");
    EXPECT_EQ(engine.tokenLocation.charNum, 2);
    EXPECT_FALSE(engine.nextHtmlToken());
    EXPECT_FALSE(engine.nextHtmlToken());
}

TEST_F(HtmlTokenizerTest, TokenBoundaries)
{
    // Each line end becomes one blank, so "a", an empty line and "b" read as "a  b" with two. A
    // comment may close with a blank before its ">", and a ">" directly after the opening dashes
    // does not close it: the scan goes on to the next dashes. A ">" is also passed over inside
    // quotation marks, inside CDATA, and between two "##" when a "<" stands before them.
    const struct {
        std::initializer_list<std::u16string_view> lines;
        bool aspBlocks;
        const char *tokens;
    } cases[] = {
        {{u"<a href=\"x>y\">z"}, false, "0:a href=\"x>y\"|1:z"},
        {{u"<a title='say \"hi\"'>"}, false, "0:a title='say \"hi\"'"},
        {{u"<!-- a -- b -- >x"}, false, "0:!-- a -- b -- |1:x"},
        {{u"<!-->x-->"}, false, "0:!-->x--"},
        {{u"<![CDATA[x<y]]>"}, false, "2:x<y"},
        {{u"<p>", u"text"}, false, "0:p|1: text"},
        {{u"a", u"", u"b"}, false, "1:a  b"},
        {{u"<a title=\"one", u"two\">"}, false, "0:a title=\"one two\""},
        {{u"< p>"}, false, "0: p"},
        {{u"<?xml:namespace prefix = o />"}, false, "0:?xml:namespace prefix = o /"},
        {{u"<?xml version=\"1.0\" ?>"}, false, "0:?xml version=\"1.0\" ?"},
        {{u"<a title=\"<?php echo '>' ?>\">b"}, false, "0:a title=\"<?php echo '>' ?>\"|1:b"},
        {{u"<%= a > b %>c"}, true, "0:%= a > b %|1:c"},
        {{u"<%= a > b %>c"}, false, "0:%= a |1: b %>c"},
        {{u"## x > y ##>"}, false, "1:## x > y ##>"},
        {{u"<## x > y ##>"}, false, "0:## x > y ##"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines);
        // The bit lets a block opened by "<%" run to its "%>". Without it the same line breaks at
        // the first ">", which leaves " b %>c" as text.
        setEngineOption(engine, 1000, 0x10, c.aspBlocks);
        EXPECT_EQ(readAll(engine), c.tokens) << u8(*c.lines.begin());
    }
}

TEST_F(HtmlTokenizerTest, LocationsOfSegments)
{
    ValEngineClass &engine = open({u"<p>", u"text", u"<b", u"c>"});
    ASSERT_TRUE(engine.nextHtmlToken());
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(u8(engine.token->text), " text ");
    LocationRecord at;
    engine.token->text.getLocation(at, 0, 0);
    EXPECT_EQ(at.lineNum, 1);
    EXPECT_EQ(at.charNum, 4); // the column after the tag's ">"
    engine.token->text.getLocation(at, 1, 0);
    EXPECT_EQ(at.lineNum, 2);
    EXPECT_EQ(at.charNum, 1);
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(u8(engine.token->text), "b c");
    engine.token->text.getLocation(at, 2, 0);
    EXPECT_EQ(at.lineNum, 4);
    EXPECT_EQ(at.charNum, 1);
    EXPECT_EQ(engine.tokenLocation.lineNum, 3);
}

TEST_F(HtmlTokenizerTest, QuotationMarksInTextOncePerLine)
{
    ValEngineClass &engine = open({u"a \"b\" c", u"\"d"});
    setEngineOption(engine, 1002, 0x1, false);
    readAll(engine);
    EXPECT_EQ(numbers(engine), "94@1:3 94@2:1");

    ValEngineClass &allowed = open({u"a \"b\" c"});
    setEngineOption(allowed, 1002, 0x1, true);
    readAll(allowed);
    EXPECT_EQ(numbers(allowed), "");
}

TEST_F(HtmlTokenizerTest, GreaterThanInTextUpToFiveTimes)
{
    ValEngineClass &engine = open({u"> > > > > >"});
    readAll(engine);
    EXPECT_EQ(countOf(engine, 110), 5);
    const std::string text = u8(withId(engine, 110)->text);
    EXPECT_NE(text.find("Found an unescaped '>' character."), std::string::npos);
    // The closing sentence is 40 characters long, so this compares the very end of the text.
    EXPECT_EQ(text.substr(text.size() - 40), "This message is displayed up to 5 times.");
    EXPECT_EQ(engine.findVariable(u"GREATERBEFORELESS_msgcount")->readInt(), 6);
}

TEST_F(HtmlTokenizerTest, StrayLessThanStartsAfresh)
{
    // The second "<", at column 4, breaks off the unfinished first tag: what was read of it yields
    // no token, finding 52 marks the spot, and the scan goes on from there.
    ValEngineClass &engine = open({u"<a <b>"});
    EXPECT_EQ(readAll(engine), "0:b");
    EXPECT_EQ(numbers(engine), "52@1:4");
}

TEST_F(HtmlTokenizerTest, LessThanThatOpensNoMarkupIsText)
{
    // In the second line the "<" at columns 2, 12 and 22 stay in the text and are each reported,
    // whereas the last one opens the br tag. A blank behind the "<" does not decide by itself,
    // since " p" is still taken as markup. A "<" that ends the document is left out of the text
    // and reported with column -1.
    const struct {
        std::u16string_view line;
        uint32_t docType;
        const char *tokens;
        const char *findings;
    } cases[] = {
        {u"<pre>if x<0 then y</pre>", kHtml5Flags, "0:pre|1:if x<0 then y|0:/pre", "52@1:10"},
        {u"a<0b and 1 < 2 and 3 <= 4<br>", kHtml5Flags, "1:a<0b and 1 < 2 and 3 <= 4|0:br", "52@1:2 52@1:12 52@1:22"},
        {u"x<0<b>", kHtml401Flags, "1:x<0|0:b", ""},
        {u"x<0<b>", 0x1A2 /* XHTML 1.0 Strict */, "1:x<0|0:b", "52@1:2"},
        // Markup the tag parser reports stays markup.
        {u"< p>", kHtml5Flags, "0: p", ""},
        {u"<\"p\">", kHtml5Flags, "0:\"p\"", ""},
        {u"x <", kHtml5Flags, "1:x ", "53@1:-1"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line}, c.docType);
        EXPECT_EQ(readAll(engine), c.tokens) << u8(c.line);
        EXPECT_EQ(numbers(engine), c.findings) << u8(c.line);
    }
}

// The hostile lines of the tokenizer benchmark, smaller: whatever follows an "&" or a "<", the
// line is read in one pass. The sanitized build pays so much for each message that a quarter of
// the size already tells a pass from a walk per "&".
TEST_F(HtmlTokenizerTest, HostileLinesAreReadInOnePass)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kPart = 4;
#else
    constexpr int kPart = 1;
#endif
    // The return type is deduced as a plain string, so the caller gets a string of its own and not
    // a reference to the local one.
    auto repeated = [](std::u16string_view head, std::u16string_view piece, int times, std::u16string_view tail) {
        std::u16string text(head);
        for (int i = 0; i < times; ++i)
            text += piece;
        return text += tail;
    };
    // The first two lines yield the p tag and one text, the next three a single tag with
    // everything inside its value. In the last line each " <b" makes the scan drop the tag it was
    // in, so after 10000 of them one tag remains.
    const struct {
        const char *what;
        std::u16string line;
        int tokens;
    } cases[] = {
        {"a&b", repeated(u"<p>", u"a&b", 40000 / kPart, u""), 2},
        {"&amp x", repeated(u"<p>", u"&amp x", 15000 / kPart, u""), 2},
        {"&zz x in a value", repeated(u"<p title=\"", u"&zz x", 20000 / kPart, u"\">"), 1},
        {"blanks in an open quote", u"<a title=\"x" + std::u16string(100000 / kPart, u' ') + u"y\">", 1},
        {"'>' in a quoted value", u"<a title=\"" + std::u16string(100000 / kPart, u'>') + u"\">", 1},
        {"stray '<'", repeated(u"<a", u" <b", 10000 / kPart, u">"), 1},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line});
        setEngineOption(engine, 1002, 0x2, true);
        // The clock starts once the document is open, so that the time covers the reading alone.
        const std::clock_t start = std::clock();
        int tokens = 0;
        while (engine.nextHtmlToken())
            ++tokens;
        const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        EXPECT_EQ(tokens, c.tokens) << c.what;
        EXPECT_LT(ms, kShapedRunMs) << c.what;
    }
}

TEST_F(HtmlTokenizerTest, DocumentEndsInsideMarkup)
{
    // Unfinished markup yields no token, but what came before it is still delivered, like the "x"
    // of the first line.
    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char *tokens;
        int32_t finding;
    } cases[] = {
        {{u"x<a href=\"x"}, "1:x", 92},
        {{u"<![CDATA[x"}, "", 446},
        {{u"<p"}, "", 53},
        {{u"<?php echo 1;"}, "", 2012011300},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines);
        EXPECT_EQ(readAll(engine), c.tokens);
        EXPECT_EQ(countOf(engine, c.finding), 1) << numbers(engine);
        // In this table a finding above 1000 is a message ID, posted as a plain message that
        // leaves errorCount at 0; 92, 446 and 53 are errors and raise it to 1.
        EXPECT_EQ(engine.store()->errorCount, c.finding > 1000 ? 0 : 1) << numbers(engine);
    }
    ValEngineClass &php = open({u"<?php echo 1;"});
    readAll(php);
    EXPECT_TRUE(php.modeWord() & enginestate::kPhpSeen);
    EXPECT_EQ(php.store()->at(0)->type, msgtype::kMessage);
}

TEST_F(HtmlTokenizerTest, QuotingTrouble)
{
    // Three quotation marks in a row give one finding for the run as a whole, which starts at
    // column 10 and is 3 long. The tag is still delivered complete.
    ValEngineClass &run = open({u"<a title=\"\"\"x\">y"});
    EXPECT_EQ(readAll(run), "0:a title=\"\"\"x\"|1:y");
    const MsgClass *three = withId(run, 2013031500);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->location.charNum, 10);
    EXPECT_EQ(three->location.charLength, 3);

    ValEngineClass &extra = open({u"<a title=\"x\"\">y"});
    // With this bit the extra mark at column 13 is reported as 464 and the tag still ends at its
    // ">". With the bit off, below, the same line gives no token at all, so the option changes the
    // tokens and not just the findings.
    setEngineOption(extra, 1021, 0x20000, true);
    EXPECT_EQ(readAll(extra), "0:a title=\"x\"\"|1:y");
    EXPECT_EQ(numbers(extra), "464@1:13");
    ValEngineClass &plain = open({u"<a title=\"x\"\">y"});
    setEngineOption(plain, 1021, 0x20000, false);
    EXPECT_EQ(readAll(plain), "");
}

TEST_F(HtmlTokenizerTest, LineEndsInsideQuotedValueOrComment)
{
    const struct {
        std::initializer_list<std::u16string_view> lines;
        bool multiLineQuotes;
        bool commentWarnings;
        const char *found;
    } cases[] = {
        {{u"<a class=\"one", u"two\">"}, false, false, "2011061600@1"},
        {{u"<a class=\"one", u"two\">"}, true, false, ""},
        // A title shows its line breaks: they are meant.
        {{u"<a title=\"one", u"two\">"}, false, false, ""},
        {{u"<a TITLE = \"one", u"two\">"}, false, false, ""},
        {{u"<a data-title=\"one", u"two\">"}, false, false, "2011061600@1"},
        {{u"<a class=\"x\" title", u"=\"one", u"two\">"}, false, false, "2011061600@2"},
        {{u"<a href=\" data:x", u"y\">"}, false, false, ""},
        {{u"<!-- a > b < c -->"}, false, true, "102@1 104@1"},
        {{u"<!-- a > b < c -->"}, false, false, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines);
        setEngineOption(engine, 1000, 0x8, c.multiLineQuotes);
        setEngineOption(engine, 1001, 0x10, c.commentWarnings);
        ASSERT_TRUE(engine.nextHtmlToken());
        std::string found;
        for (int32_t i = 0; i < engine.store()->count(); ++i) {
            const MsgClass &m = *engine.store()->at(i);
            const int32_t number = m.msgNumber > 0 ? m.msgNumber : m.msgId;
            // The same scan may raise other findings; they are left out so that a case depends on
            // these three alone.
            if (number == 2011061600 || number == 102 || number == 104)
                found += (found.empty() ? "" : " ") + std::to_string(number) + "@" + std::to_string(m.location.lineNum);
        }
        EXPECT_EQ(found, c.found) << u8(*c.lines.begin());
    }
}

TEST_F(HtmlTokenizerTest, CharacterReferencesInText)
{
    ValEngineClass &html4 = open({u"AT&T rocks"}, kHtml401Flags);
    setEngineOption(html4, 1001, 0x200, false);
    setEngineOption(html4, 1002, 0x2, true);
    readAll(html4);
    const MsgClass *invalid = withId(html4, 2014011400);
    ASSERT_NE(invalid, nullptr) << numbers(html4);
    EXPECT_EQ(u8(invalid->text), "\"&T\" is an invalid character reference.");
    EXPECT_EQ(invalid->location.charNum, 3);
    EXPECT_EQ(html4.store()->count(), 2) << numbers(html4);

    ValEngineClass &html5 = open({u"AT&T rocks"});
    setEngineOption(html5, 1002, 0x2, true);
    readAll(html5);
    EXPECT_EQ(numbers(html5), "");

    // The number in the second line is 2^32 + 65. Kept in 32 bits it would come out as 65 and pass
    // for an "A", so this case guards the overflow handling.
    const struct {
        const char16_t *line;
        int32_t id;
    } invalidCases[] = {
        {u"&#65 x", 2007120701},
        {u"&#4294967361;", -1},
        {u"&#150;", 2002102500},
        {u"&#13;", 2013083001},
    };
    for (const auto &c : invalidCases) {
        ValEngineClass &engine = open({c.line}, kHtml401Flags);
        setEngineOption(engine, 1002, 0x2 | 0x4, true);
        readAll(engine);
        ASSERT_GE(engine.store()->count(), 1) << u8(c.line);
        EXPECT_EQ(engine.store()->at(0)->msgId, c.id) << u8(c.line) << " " << u8(engine.store()->at(0)->text);
    }
}

TEST_F(HtmlTokenizerTest, NewHtml5ReferencesNotedThreeTimes)
{
    ValEngineClass &engine = open({u"&Abreve; &Abreve;", u"&Abreve; &Abreve;"});
    setEngineOption(engine, 1002, 0x2, true);
    EXPECT_EQ(readAll(engine), "1:&Abreve; &Abreve; &Abreve; &Abreve;");
    // The count carries on over the line end: four references, three notes.
    EXPECT_EQ(countOf(engine, 2018102503), 3);
    const MsgClass *note = withId(engine, 2018102503);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->type, msgtype::kWarning);
    EXPECT_EQ(note->location.charNum, 1);
    EXPECT_EQ(note->location.charLength, 8);
}

// With macros on, everything from "&[" to "]" belongs to the value, so a ">" in there does not end
// the tag and a lone quotation mark opens nothing. With macros off the same tag closes at the
// first ">", and the second one then lies in text and is reported. A macro broken by a line end
// gives 441, but the tag is still delivered.
TEST_F(HtmlTokenizerTest, MivaMacros)
{
    // The findings counted: error 441, message 2011061600 and message 110.
    const struct {
        std::initializer_list<std::u16string_view> lines;
        bool miva;
        const char *tokens;
        int endInMacro, endInQuote, greaterThan;
    } cases[] = {
        {{u"<a title=&[a>b]>c"}, true, "0:a title=&[a>b]|1:c", 0, 0, 0},
        {{u"<a title=&[a>b]>c"}, false, "0:a title=&[a|1:b]>c", 0, 0, 1},
        {{u"<a title=&[\"x]>"}, true, "0:a title=&[\"x]", 0, 0, 0},
        {{u"<a title=&[x", u"y]>"}, true, "0:a title=&[x y]", 1, 0, 0},
        {{u"<a class=\"x", u"y\">"}, true, "0:a class=\"x y\"", 0, 1, 0},
        {{u"a &[x] b"}, true, "1:a &[x] b", 0, 0, 0},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines, kHtml401Flags);
        engine.mivaMacros = c.miva;
        setEngineOption(engine, 1002, 0x2, true);
        EXPECT_EQ(readAll(engine), c.tokens) << u8(*c.lines.begin()) << " miva " << c.miva;
        EXPECT_EQ(countOf(engine, 441), c.endInMacro) << u8(*c.lines.begin()) << " " << numbers(engine);
        EXPECT_EQ(countOf(engine, 2011061600), c.endInQuote) << u8(*c.lines.begin()) << " " << numbers(engine);
        EXPECT_EQ(countOf(engine, 110), c.greaterThan) << u8(*c.lines.begin()) << " " << numbers(engine);
    }
    ValEngineClass &engine = open({u"<a title=&[x", u"y]>"}, kHtml401Flags);
    engine.mivaMacros = true;
    readAll(engine);
    const MsgClass *error = withId(engine, 441);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->location.lineNum, 1);
    EXPECT_NE(u8(error->text).find("Reached the end of the line before the end of a Miva macro."), std::string::npos)
        << u8(error->text);
}

TEST_F(HtmlTokenizerTest, RawTextEndsOnlyAtItsEndTag)
{
    // Apart from a comment, which comes out as markup, a "<" stays text unless it opens the
    // awaited end tag, so neither "a<b" nor the end tag of style splits the line. The name is
    // compared without regard to case, except in XML mode, where "SCRIPT" does not match "script"
    // and the whole line stays text.
    const struct {
        const char16_t *line;
        bool xml;
        const char *tokens;
    } cases[] = {
        {u"if (a<b) x</script>", false, "1:if (a<b) x|0:/script"},
        {u"x</SCRIPT>", false, "1:x|0:/SCRIPT"},
        {u"x</SCRIPT>y", true, "1:x</SCRIPT>y"},
        {u"x</style>y", false, "1:x</style>y"},
        {u"x<!-- c -->", false, "1:x|0:!-- c --"},
        {u"a \"b\" > &T c", false, "1:a \"b\" > &T c"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line}, kHtml401Flags);
        // These fields stand in for a script start tag, which the line does not have: the flag
        // turns raw text on and the name says which end tag closes it.
        engine.inRawText = true;
        engine.rawTextEndName = StrStoreW(u"script");
        engine.xmlMode = c.xml;
        setEngineOption(engine, 1002, 0x2, true);
        EXPECT_EQ(readAll(engine), c.tokens) << u8(c.line);
        EXPECT_EQ(numbers(engine), "") << u8(c.line);
    }
}

// A CDATA section behind a comment marker of its script or style element on the same line.
TEST_F(HtmlTokenizerTest, CdataAfterCommentMarkers)
{
    // In a script, two slashes or an opened comment in front of the section count as a marker; in
    // a style element the slashes do not, as CSS has no such comment. A marker behind the opening
    // of the section does not count, nor does one in a div.
    const struct {
        const char16_t *element;
        const char16_t *line;
        bool script;
        bool style;
    } cases[] = {
        {u"script", u"//<![CDATA[ x ]]>", true, false},
        {u"script", u"/* <![CDATA[ */ x ]]>", true, false},
        {u"script", u"<![CDATA[ // x ]]>", false, false},
        {u"style", u"/*<![CDATA[*/ x ]]>", false, true},
        {u"style", u"//<![CDATA[ x ]]>", false, false},
        {u"div", u"//<![CDATA[ x ]]>", false, false},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line});
        openElements(engine, {u"html", c.element});
        // The checks sit inside the loop, so without this flag a scan that found no CDATA section
        // would pass.
        bool sawCdata = false;
        while (engine.nextHtmlToken()) {
            if (engine.token->kind != HtmlTokenClass::kCData)
                continue;
            sawCdata = true;
            EXPECT_EQ(engine.tokenizer.state().cdataAfterScriptComment, c.script) << u8(c.line);
            EXPECT_EQ(engine.tokenizer.state().cdataAfterStyleComment, c.style) << u8(c.line);
        }
        EXPECT_TRUE(sawCdata) << u8(c.line);
    }
    // The markers of one line say nothing about the next.
    ValEngineClass &engine = open({u"//<![CDATA[ x ]]>", u"<![CDATA[ y ]]>"});
    openElements(engine, {u"script"});
    std::string flags;
    while (engine.nextHtmlToken())
        if (engine.token->kind == HtmlTokenClass::kCData)
            flags += engine.tokenizer.state().cdataAfterScriptComment ? "1" : "0";
    EXPECT_EQ(flags, "10");
}

// Every message's text, in store order, run together.
std::string allMessageTexts(ValEngineClass &engine)
{
    std::string texts;
    for (int32_t i = 0; i < engine.store()->count(); ++i)
        texts += u8(engine.store()->at(i)->text);
    return texts;
}

// A bad reference's message shows at most 19 units of its name; a short name whole, a valid one
// nothing.
TEST_F(HtmlTokenizerTest, BadReferenceNameShownShortened)
{
    // The table sets the limit from both sides: 23 letters are cut to 19, while 20 are shown in
    // full.
    const struct {
        const char16_t *line;
        const char *shown;
    } cases[] = {
        {u"a &abcdefghijklmnopqrstuvw; b", "\"&abcdefghijklmnopqrs;\" is an invalid character reference."},
        {u"a &abcdefghijklmnopqrst; b", "\"&abcdefghijklmnopqrst;\" is an invalid character reference."},
        {u"a &nosuch; b", "\"&nosuch;\" is an invalid character reference."},
        {u"a &eacute; b", ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line}, kHtml401Flags);
        setEngineOption(engine, 1001, 0x200, false);
        setEngineOption(engine, 1002, 0x2, true);
        readAll(engine);
        const std::string texts = allMessageTexts(engine);
        EXPECT_EQ(texts.rfind(c.shown, 0), 0u) << u8(c.line) << ": " << texts;
        if (!*c.shown) {
            EXPECT_EQ(texts, "") << u8(c.line);
        }
    }
}

// Inside cfoutput "##" stands for one "#" of the output, so "&##65;" is "&#65;".
TEST_F(HtmlTokenizerTest, ColdFusionDoubledNumberSigns)
{
    // The same text is good inside cfoutput and bad outside it, so the answer depends on the
    // element tree and not on the line alone. "zz" is no number, so doubling does not help it.
    const struct {
        const char16_t *line;
        bool inCfoutput;
        const char *invalid;
    } cases[] = {
        {u"a &##65; b", true, ""},
        {u"a &##65; b", false, "\"&##65;\" is an invalid character reference."},
        {u"a &##zz; b", true, "\"&##zz;\" is an invalid character reference."},
        {u"a &#65; b", true, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line}, kHtml401Flags);
        // cfoutput encloses the p, so looking at the innermost open element would not be enough.
        if (c.inCfoutput)
            openElements(engine, {u"cfoutput", u"p"});
        setEngineOption(engine, 1001, 0x200, false);
        setEngineOption(engine, 1002, 0x2, true);
        readAll(engine);
        const std::string texts = allMessageTexts(engine);
        EXPECT_EQ(texts.rfind(c.invalid, 0), 0u) << u8(c.line) << ": " << texts;
        if (!*c.invalid) {
            EXPECT_EQ(texts, "") << u8(c.line);
        }
    }
}

} // namespace
} // namespace vtl::test

namespace vtl::test {
namespace {

// A tokenizer on its own, with a host that knows the tag "p" and the attribute "class".
class ScanHelperTest : public EngineTest {
protected:
    // The four post methods write to one list, so a test can see that nothing was posted, whatever
    // its kind. The remaining answers are fixed: no comment warnings, no script or style parent
    // for CDATA, no known value words.
    struct Host : HtmlTokenizerHost {
        std::vector<int32_t> errors;
        void postScanError(int32_t number, const LocationRecord &) override { errors.push_back(number); }
        void postScanMessage(int32_t number, const LocationRecord &) override { errors.push_back(number); }
        void postScanWarning(int32_t number, LocationRecord *) override { errors.push_back(number); }
        void postScanText(int32_t msgId, const StrStoreW &, const LocationRecord &) override { errors.push_back(msgId); }
        bool commentWarningsOn() override { return false; }
        void reportUnescapedGreaterThan(const LocationRecord &) override {}
        const char16_t *checkCharReferenceInText(const char16_t *, const char16_t *ampersand) override { return ampersand; }
        void notePhpCode(const char16_t *) override {}
        CdataParent openCdataAt(const LocationRecord &) override { return CdataParent::None; }
        // Tag names match in either case, which the recovery test needs for its "P"; the attribute
        // name below must match exactly.
        bool isConfiguredTag(std::u16string_view name) override { return cc::equalsNoCase(name, u"p"); }
        bool isConfiguredAttribute(std::u16string_view name) override { return name == u"class"; }
        bool isConfiguredValueWord(std::u16string_view) override { return false; }
    } host;
    // The tokenizer below is built from these members, and members are initialized in the order of
    // their declaration, so they and the host must stand before it. A test that changes one of
    // them later, such as xmlMode, expects the tokenizer to follow.
    JobClass *job = nullptr;
    bool rawText = false;
    StrStoreW rawTextEndName;
    bool xmlMode = false;
    bool mivaMacros = false;
    bool httpHeaderLines = false;
    uint32_t docTypeFlags = 0x400;
    OptionSet *options = nullptr;
    ResultClass *result = nullptr;
    LocationRecord line;
    int32_t linesReached = 0;
    LocationRecord markupLocation;
    HtmlTokenizer tokenizer{host,
                            {job, rawText, rawTextEndName, xmlMode, mivaMacros, httpHeaderLines, docTypeFlags, options,
                             result, line, linesReached, markupLocation}};

    // The scan inside a quoted value opened at `quote` in `text`, at `at`.
    void inValue(const char16_t *text, size_t quote, size_t at) { tokenizer.enterQuotedValue(text, text + quote, text + at); }
};

TEST_F(ScanHelperTest, ReferenceStart)
{
    EXPECT_FALSE(tokenizer.isReferenceStartChar(u" x"));
    EXPECT_FALSE(tokenizer.isReferenceStartChar(u"\tx"));
    EXPECT_TRUE(tokenizer.isReferenceStartChar(u"x"));
    // The tokenizer is not rebuilt for this. In XML mode a blank after the "&" no longer excuses
    // it: it counts as the start of a reference.
    xmlMode = true;
    EXPECT_TRUE(tokenizer.isReferenceStartChar(u" x"));
}

TEST_F(ScanHelperTest, ValueQuoteEnd)
{
    const char16_t *handler = u"a onClick = \"go() x";
    // Offset 12 is the opening mark and 18 the "x" after "go() ". In an event handler a mark at
    // that spot is taken as part of the script, whereas in the title below it may end the value.
    inValue(handler, 12, 18);
    EXPECT_FALSE(tokenizer.isValueQuoteEnd());
    const char16_t *plain = u"a title=\"go x";
    inValue(plain, 8, 12);
    EXPECT_TRUE(tokenizer.isValueQuoteEnd());
    const char16_t *include = u"a title=\"<!--#echo var=\"x\" -->\"";
    // Offset 23 is the mark after "var=" inside the include, where the value may end; 29 is the
    // ">" that closes the include, where it may not.
    inValue(include, 8, 23);
    EXPECT_TRUE(tokenizer.isValueQuoteEnd());
    inValue(include, 8, 29);
    EXPECT_FALSE(tokenizer.isValueQuoteEnd()) << "directly after \"--\"";
    // Outside a value any quotation mark may end one.
    tokenizer.reset();
    EXPECT_TRUE(tokenizer.isValueQuoteEnd());
}

TEST_F(ScanHelperTest, MissingQuoteRecovery)
{
    // The scan stands at the ">" and looks ahead. A known tag, a PHP block or a comment behind it
    // means that the closing mark was forgotten; an unknown tag, a "<%", or another quotation mark
    // before the tag speaks against it.
    const struct {
        const char16_t *line;
        bool answer;
    } cases[] = {
        {u"a title=\"x> <p>", true},
        {u"a title=\"x> <P class=y>", true},
        {u"a title=\"x> <nosuchtag>", false},
        {u"a title=\"x> \" <p>", false},
        {u"a title=\"x> <?php x ?>", true},
        {u"a title=\"x> <!-- c -->", true},
        {u"a title=\"x> <%", false},
    };
    for (const auto &c : cases) {
        // In each line of the table offset 8 is the opening mark and 10 the ">" after the "x".
        inValue(c.line, 8, 10);
        EXPECT_EQ(tokenizer.findMissingQuoteRecovery(nullptr, nullptr, nullptr), c.answer) << u8(c.line);
    }
    // The report position: a value that began unquoted, or the extra quotation mark.
    const char16_t *unquoted = u"a title=x\"> <p>";
    inValue(unquoted, 9, 10);
    const char16_t *report = nullptr;
    uint32_t extra = 0;
    EXPECT_TRUE(tokenizer.findMissingQuoteRecovery(unquoted, &report, &extra));
    // The value begins with the "x" at offset 8, before the mark at 9, so the report points at its
    // first character and no extra mark is counted.
    EXPECT_EQ(report, unquoted + 8);
    EXPECT_EQ(extra, 0u);
    const char16_t *doubled = u"a title=\"x\"\"> <p>";
    inValue(doubled, 11, 12);
    EXPECT_TRUE(tokenizer.findMissingQuoteRecovery(doubled, &report, &extra));
    // Marks stand at 8, 10 and 11, and the scan takes the one at 11 as opening a value. The report
    // goes to 10, the first of the pair, with one extra mark counted.
    EXPECT_EQ(report, doubled + 10);
    EXPECT_EQ(extra, 1u);
}

TEST_F(ScanHelperTest, AttributeStartAfterABlank)
{
    // A blank in front is skipped, and a known name with "=" and a quoted value is enough. An
    // unquoted value must be recognizable itself: "12%" is, "left" is not, as the host knows no
    // value words. An unknown name or a missing "=" rules the attribute out.
    EXPECT_TRUE(tokenizer.looksLikeAttributeStart(u" class=\"x\"", nullptr, nullptr));
    EXPECT_TRUE(tokenizer.looksLikeAttributeStart(u"class=12%>", nullptr, nullptr));
    EXPECT_FALSE(tokenizer.looksLikeAttributeStart(u"class=left", nullptr, nullptr)) << "no such value word";
    EXPECT_FALSE(tokenizer.looksLikeAttributeStart(u"nosuch=\"x\"", nullptr, nullptr));
    EXPECT_FALSE(tokenizer.looksLikeAttributeStart(u"class \"x\"", nullptr, nullptr));
}

// Without a job the tokenizer has no lines: no token, no finding.
TEST_F(ScanHelperTest, NoDocumentNoToken)
{
    HtmlTokenClass token(nullptr);
    // The job is null in this fixture, so the first read after the rewind already has to answer
    // false.
    tokenizer.rewind();
    EXPECT_FALSE(tokenizer.next(token));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(ScanHelperTest, RecoveryInsideTheTokenizer)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"<a title=\"x> <p>y"}});
    setEngineOption(engine, 1021, 0x20000, true);
    ASSERT_TRUE(engine.nextHtmlToken());
    // The tag ends before the ">" although its value was not closed, and the flag marks the token
    // accordingly. The blank and the p tag are then read as tokens of their own instead of being
    // swallowed by the value.
    EXPECT_EQ(u8(engine.token->text), "a title=\"x");
    EXPECT_EQ(engine.token->flags, HtmlTokenClass::kQuotingTrouble);
    EXPECT_EQ(engine.store()->at(0)->msgNumber, 463);
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(u8(engine.token->text), " ");
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(u8(engine.token->text), "p");
}

} // namespace
} // namespace vtl::test
