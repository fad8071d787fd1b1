// The HTML tokenizer on its own, with a host that records what it is told: tokens, their
// locations and the findings only the scan can see.
#include "engine/EngineTestUtil.h"

#include "core/CharClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"

#include <ctime>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The DOCTYPE word passed to the scan decides which findings appear, not just how text is split.
// For a "<" before a digit, the tests below expect finding 52 under kHtml5Flags and none under
// kHtml401Flags, with the text kept whole in both cases.
constexpr uint32_t kHtml401Flags = 0x18112;
constexpr uint32_t kHtml5Flags = 0x400;

// Knows the tags "p" and "b" and the attribute "class"; every call is written down.
struct RecordingHost : HtmlTokenizerHost {
    // Findings and unescaped ">" as "number@line:column" ("gt" for ">"), in order.
    std::vector<std::string> findings;
    std::vector<int32_t> warningLines;
    int referencesAsked = 0;
    int phpNotes = 0;
    bool commentWarnings = false;
    CdataParent cdataParent = CdataParent::None;

    void note(const std::string &what, const LocationRecord &at)
    {
        findings.push_back(what + "@" + std::to_string(at.lineNum) + ":" + std::to_string(at.charNum));
    }
    void postScanError(int32_t number, const LocationRecord &at) override { note(std::to_string(number), at); }
    void postScanMessage(int32_t number, const LocationRecord &at) override { note(std::to_string(number), at); }
    void postScanWarning(int32_t number, LocationRecord *at) override { note(std::to_string(number), *at); }
    void postScanText(int32_t msgId, const StrStoreW &, const LocationRecord &at) override
    {
        // The text that goes with the message is dropped; tests compare number and place.
        note(std::to_string(msgId), at);
    }
    bool commentWarningsOn() override { return commentWarnings; }
    void reportUnescapedGreaterThan(const LocationRecord &at) override { note("gt", at); }
    const char16_t *checkCharReferenceInText(const char16_t *, const char16_t *ampersand) override
    {
        ++referencesAsked;
        // Returning the ampersand's own position tells the scan that the host consumed nothing.
        // The counter is what the tests read.
        return ampersand;
    }
    void notePhpCode(const char16_t *) override { ++phpNotes; }
    CdataParent openCdataAt(const LocationRecord &) override { return cdataParent; }
    bool isConfiguredTag(std::u16string_view name) override
    {
        // Tag names match in any case, so "<P" counts as known in the recovery tests. The
        // attribute test below is exact: "CLASS" would be unknown.
        return cc::equalsNoCase(name, u"p") || cc::equalsNoCase(name, u"b");
    }
    bool isConfiguredAttribute(std::u16string_view name) override { return name == u"class"; }
    // No word is known as a value, which is why "class=left" is not taken for the start of an
    // attribute later on.
    bool isConfiguredValueWord(std::u16string_view) override { return false; }
};

class HtmlTokenizerTest : public ::testing::Test {
protected:
    // The host must be declared before the tokenizer: members are built in declaration order, and
    // the tokenizer is built from the host.
    RecordingHost host;
    HtmlTokenizer tokenizer{host};
    FileStoreW lines;
    OptionSet options;
    HtmlScanToken token;

    // A new document of these lines; the mode's options are `options`.
    void open(std::initializer_list<std::u16string_view> text, uint32_t docType = kHtml5Flags)
    {
        // The store is emptied first because a test may open several documents. The lines pushed
        // next are allocated here and not deleted by the test: the store takes them over.
        lines.clear(0);
        for (std::u16string_view line : text)
            lines.pushLine(new StrStoreW(line));
        // Assigning in place keeps the host object the tokenizer was built with and wipes its
        // findings, counters and settings. A test must therefore set commentWarnings or
        // cdataParent after open(), not before.
        host = RecordingHost{};
        HtmlScanMode mode;
        mode.docTypeFlags = docType;
        // The mode holds a pointer to the fixture's options, so a setOption() made after open()
        // still reaches the scan.
        mode.options = &options;
        // Reset hands over lines and mode, then rewind goes to the start; the tests read tokens
        // only after both. The mode is new each time, so changes made through scanMode() do not
        // outlast the next open().
        tokenizer.reset(&lines, mode);
        tokenizer.rewind();
    }

    void setOption(OptionFlag flag, bool on)
    {
        // Options are not cleared by open(), so a flag set for one case stays for the next unless
        // it is set again. The loops below do that for each case.
        uint32_t *word = options.maskWord(flag.group, flag.mask);
        // In a helper, ASSERT ends only the helper: the test goes on with the option unchanged,
        // though it is marked as failed.
        ASSERT_NE(word, nullptr);
        *word = on ? *word | flag.mask : *word & ~flag.mask;
    }

    // Every token as "kind:text", joined by "|".
    std::string readAll()
    {
        std::string out;
        // The guard turns a tokenizer that never reaches the end into a failed comparison, where
        // otherwise the test would hang. Kinds print as 0 for markup, 1 for text and 2 for CDATA,
        // so "<p>" followed by "x" reads "0:p|1:x".
        for (int guard = 0; guard < 1000 && tokenizer.next(token); ++guard)
            out += (out.empty() ? "" : "|") + std::to_string(token.kind) + ":" + u8(token.text);
        return out;
    }

    std::string findings() const
    {
        std::string out;
        for (const std::string &f : host.findings)
            out += (out.empty() ? "" : " ") + f;
        return out;
    }

    int countOf(const std::string &number) const
    {
        int n = 0;
        // The "@" belongs to the prefix, so counting "44" would not pick up "441@1:5".
        for (const std::string &f : host.findings)
            n += f.starts_with(number + "@");
        return n;
    }

    // The scan inside a quoted value opened at `quote` in `text`, at `at`.
    void inValue(const char16_t *text, size_t quote, size_t at)
    {
        // Tests give offsets and the tokenizer gets pointers into the same text, which must stay
        // alive while the questions are asked. String literals do.
        tokenizer.enterQuotedValue(text, text + quote, text + at);
    }
};

TEST_F(HtmlTokenizerTest, TextThenMarkupThenEnd)
{
    open({u"a<b>"});
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(token.kind, HtmlScanToken::kText);
    EXPECT_EQ(u8(token.text), "a");
    EXPECT_FALSE(token.markupOpened);
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(token.kind, HtmlScanToken::kMarkup);
    EXPECT_EQ(u8(token.text), "b");
    EXPECT_TRUE(token.markupOpened);
    // Columns count from 1, and the markup's place is its "<": in "a<b>" that is column 2. The
    // token text leaves out both angle brackets.
    EXPECT_EQ(token.markupLocation.charNum, 2);
    EXPECT_FALSE(tokenizer.next(token));
    // Asking again after the end must stay harmless and give the same answer.
    EXPECT_FALSE(tokenizer.next(token));
    EXPECT_EQ(tokenizer.linesReached(), 1);
}

TEST_F(HtmlTokenizerTest, TokenBoundaries)
{
    // A line break becomes one blank of the token, so "a", "", "b" gives "a  b" with two. In
    // "<!-->x-->" the first "-->" does not close, since its dashes belong to the opening. A
    // comment may also end with a blank between "--" and ">".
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
        open(c.lines);
        // The same line is read both ways. With the option, the ">" inside "<% %>" is skipped;
        // without it the markup stops there and " b %>c" becomes text.
        setOption(optflag::kIgnoreTextInPercents, c.aspBlocks);
        EXPECT_EQ(readAll(), c.tokens) << u8(*c.lines.begin());
    }
}

TEST_F(HtmlTokenizerTest, LocationsOfSegments)
{
    open({u"<p>", u"text", u"<b", u"c>"});
    ASSERT_TRUE(tokenizer.next(token));
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(u8(token.text), " text ");
    LocationRecord at;
    token.text.getLocation(at, 0, 0);
    EXPECT_EQ(at.lineNum, 1);
    EXPECT_EQ(at.charNum, 4); // the column after the tag's ">"
    token.text.getLocation(at, 1, 0);
    EXPECT_EQ(at.lineNum, 2);
    EXPECT_EQ(at.charNum, 1);
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(u8(token.text), "b c");
    token.text.getLocation(at, 2, 0);
    EXPECT_EQ(at.lineNum, 4);
    EXPECT_EQ(at.charNum, 1);
    EXPECT_EQ(token.markupLocation.lineNum, 3);
    EXPECT_EQ(tokenizer.line().lineNum, 4);
    EXPECT_EQ(tokenizer.linesReached(), 4);
}

TEST_F(HtmlTokenizerTest, QuotationMarksInTextOncePerLine)
{
    open({u"a \"b\" c", u"\"d"});
    setOption(optflag::kDoubleQuoteInText, false);
    readAll();
    EXPECT_EQ(findings(), "94@1:3 94@2:1");

    open({u"a \"b\" c"});
    setOption(optflag::kDoubleQuoteInText, true);
    readAll();
    EXPECT_EQ(findings(), "");
}

// Each ">" of text goes to the host, which decides how often it is shown.
TEST_F(HtmlTokenizerTest, GreaterThanInTextGoesToTheHost)
{
    open({u"> > <b> >"});
    EXPECT_EQ(readAll(), "1:> > |0:b|1: >");
    // The ">" in column 7 closes the tag and is not reported. The other three are, even the two on
    // one line: the tokenizer itself sets no limit.
    EXPECT_EQ(findings(), "gt@1:1 gt@1:3 gt@1:9");
}

TEST_F(HtmlTokenizerTest, StrayLessThanStartsAfresh)
{
    open({u"<a <b>"});
    // The unfinished "<a " gives no token at all. Reading begins anew at the second "<", and
    // finding 52 points there, at column 4.
    EXPECT_EQ(readAll(), "0:b");
    EXPECT_EQ(findings(), "52@1:4");
}

TEST_F(HtmlTokenizerTest, LessThanThatOpensNoMarkupIsText)
{
    // A "<" before a digit, a blank or "=" stays in the text, and reading goes on to the next real
    // tag. Under kHtml5Flags each one is reported: the second line has three, in columns 2, 12 and
    // 22. A "<" as the document's last character is left out of the text and reported with column
    // -1.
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
        open({c.line}, c.docType);
        // XHTML: the owner's XML mode follows the DOCTYPE.
        tokenizer.scanMode().xmlMode = c.docType == 0x1A2;
        EXPECT_EQ(readAll(), c.tokens) << u8(c.line);
        EXPECT_EQ(findings(), c.findings) << u8(c.line);
    }
}

// The hostile lines of the tokenizer benchmark, smaller: whatever follows a blank, a ">" or a
// "<", the line is read in one pass.
TEST_F(HtmlTokenizerTest, HostileLinesAreReadInOnePass)
{
    // A scan that looked ahead to the line's end from each blank would need about 100000 * 100000
    // / 2, or five billion, steps for the first line. The token count also checks that such input
    // is still read correctly: of 10000 stray "<b" only the last becomes a token.
    const struct {
        const char *what;
        std::u16string line;
        int tokens;
    } cases[] = {
        {"blanks in an open quote", u"<a title=\"x" + std::u16string(100000, u' ') + u"y\">", 1},
        {"'>' in a quoted value", u"<a title=\"" + std::u16string(100000, u'>') + u"\">", 1},
        {"stray '<'", repeatedLine(u"<a", u" <b", 10000, u">"), 1},
        {"a&b", repeatedLine(u"<p>", u"a&b", 40000, u""), 2},
    };
    for (const auto &c : cases) {
        open({c.line});
        // Quote recovery and reference checks are switched on so that the time includes them.
        setOption(optflag::kRecoverFromQuotes, true);
        setOption(optflag::kValidateReferences, true);
        // std::clock measures processor time, so waiting while other programs run does not count
        // against the limit.
        const std::clock_t start = std::clock();
        int tokens = 0;
        while (tokenizer.next(token))
            ++tokens;
        const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        EXPECT_EQ(tokens, c.tokens) << c.what;
        EXPECT_LT(ms, kShapedRunMs) << c.what;
    }
}

TEST_F(HtmlTokenizerTest, DocumentEndsInsideMarkup)
{
    // Markup that is still open at the end gives no token, only findings; text before it is still
    // delivered. Column -1 stands where no column is given.
    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char *tokens;
        const char *findings;
    } cases[] = {
        {{u"x<a href=\"x"}, "1:x", "2011061600@1:-1 92@1:-1"},
        {{u"<![CDATA[x"}, "", "446@1:-1"},
        {{u"<p"}, "", "53@1:-1"},
        // The line count, not the line reached: the document's last line.
        {{u"<?php echo 1;", u"x"}, "", "2012011300@2:-1"},
    };
    for (const auto &c : cases) {
        open(c.lines);
        EXPECT_EQ(readAll(), c.tokens);
        EXPECT_EQ(findings(), c.findings);
        // The last call of next() returned false, yet the token still says that markup was opened.
        // A caller may read this after the end to place its own report.
        EXPECT_TRUE(token.markupOpened) << "the markup's place is still given";
    }
    open({u"<?php echo 1;"});
    readAll();
    EXPECT_EQ(host.phpNotes, 1);
}

TEST_F(HtmlTokenizerTest, QuotingTrouble)
{
    open({u"<a title=\"\"\"x\">y"});
    EXPECT_EQ(readAll(), "0:a title=\"\"\"x\"|1:y");
    // Three marks in a row are reported at the first, column 10, and the tag is still read to its
    // ">".
    EXPECT_EQ(findings(), "2013031500@1:10");

    open({u"<a title=\"x\"\">y"});
    setOption(optflag::kRecoverFromQuotes, true);
    EXPECT_EQ(readAll(), "0:a title=\"x\"\"|1:y");
    // Here the surplus mark in column 13 is the one reported. With recovery on, the ">" behind it
    // still ends the tag.
    EXPECT_EQ(findings(), "464@1:13");
    open({u"<a title=\"x\"\">y"});
    setOption(optflag::kRecoverFromQuotes, false);
    // Without recovery the third mark opens a value that nothing closes, so the ">" and the "y"
    // are swallowed and no token comes out.
    EXPECT_EQ(readAll(), "");
}

TEST_F(HtmlTokenizerTest, LineEndsInsideQuotedValueOrComment)
{
    // The exception for titles needs the exact name in any case, and the name must stand on the
    // line where the value opens: "data-title" does not qualify, nor does a "title" whose "="
    // follows on the next line. A value that begins with "data:", even after a blank, may also be
    // broken.
    const struct {
        std::initializer_list<std::u16string_view> lines;
        bool multiLineQuotes;
        bool commentWarnings;
        const char *found;
    } cases[] = {
        {{u"<a class=\"one", u"two\">"}, false, false, "2011061600@1:-1"},
        {{u"<a class=\"one", u"two\">"}, true, false, ""},
        // A title shows its line breaks: they are meant.
        {{u"<a title=\"one", u"two\">"}, false, false, ""},
        {{u"<a TITLE = \"one", u"two\">"}, false, false, ""},
        {{u"<a data-title=\"one", u"two\">"}, false, false, "2011061600@1:-1"},
        {{u"<a class=\"x\" title", u"=\"one", u"two\">"}, false, false, "2011061600@2:-1"},
        {{u"<a href=\" data:x", u"y\">"}, false, false, ""},
        {{u"<!-- a > b < c -->"}, false, true, "102@1:8 104@1:12"},
        {{u"<!-- a > b < c -->"}, false, false, ""},
    };
    for (const auto &c : cases) {
        open(c.lines);
        setOption(optflag::kMultiLineQuotes, c.multiLineQuotes);
        // Set after open(), which has just replaced the host's settings.
        host.commentWarnings = c.commentWarnings;
        ASSERT_TRUE(tokenizer.next(token));
        EXPECT_EQ(findings(), c.found) << u8(*c.lines.begin());
    }
}

// The host checks the reference at each "&" of text, where references are checked at all.
TEST_F(HtmlTokenizerTest, ReferencesInTextGoToTheHost)
{
    // "AT&T &amp; x" asks twice, for "&T" and for "&amp;": the host decides what is a valid
    // reference. An "&" before a blank is asked about only in XML mode.
    const struct {
        std::u16string_view line;
        bool validate;
        bool xml;
        int asked;
    } cases[] = {
        {u"AT&T &amp; x", true, false, 2},
        {u"AT&T &amp; x", false, false, 0},
        {u"a & b", true, false, 0},
        {u"a & b", true, true, 1},
    };
    for (const auto &c : cases) {
        open({c.line}, kHtml401Flags);
        setOption(optflag::kValidateReferences, c.validate);
        tokenizer.scanMode().xmlMode = c.xml;
        readAll();
        EXPECT_EQ(host.referencesAsked, c.asked) << u8(c.line);
    }
}

TEST_F(HtmlTokenizerTest, MivaMacros)
{
    // The findings counted: error 441, message 2011061600 and the unescaped ">".
    const struct {
        // Inside "&[ ]" a ">" does not end the tag and a lone quotation mark opens no value, but
        // only with macros on. With them off, "<a title=&[a>b]>c" ends at the first ">", and the
        // second one is left in the text and counted. A line end within the macro counts as 441,
        // one within a quoted value as 2011061600.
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
        open(c.lines, kHtml401Flags);
        // This changes the mode in use, so it must follow open(), which installs a new one.
        tokenizer.scanMode().mivaMacros = c.miva;
        setOption(optflag::kValidateReferences, true);
        EXPECT_EQ(readAll(), c.tokens) << u8(*c.lines.begin()) << " miva " << c.miva;
        EXPECT_EQ(countOf("441"), c.endInMacro) << u8(*c.lines.begin()) << " " << findings();
        EXPECT_EQ(countOf("2011061600"), c.endInQuote) << u8(*c.lines.begin()) << " " << findings();
        EXPECT_EQ(countOf("gt"), c.greaterThan) << u8(*c.lines.begin()) << " " << findings();
    }
}

TEST_F(HtmlTokenizerTest, RawTextEndsOnlyAtItsEndTag)
{
    // Only the end tag with the set name closes raw text, so "a<b" and "</style>" remain text. A
    // comment is still split off as markup. In HTML "</SCRIPT>" matches "script"; in XML mode it
    // does not, and the text runs to the end.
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
        open({c.line}, kHtml401Flags);
        tokenizer.scanMode().rawText = true;
        tokenizer.scanMode().rawTextEndName = StrStoreW(u"script");
        tokenizer.scanMode().xmlMode = c.xml;
        // Reference checks are on, so the zero expected below shows that raw text itself keeps the
        // scan from asking.
        setOption(optflag::kValidateReferences, true);
        EXPECT_EQ(readAll(), c.tokens) << u8(c.line);
        EXPECT_EQ(findings(), "") << u8(c.line);
        EXPECT_EQ(host.referencesAsked, 0) << u8(c.line);
    }
    // A document that declared XML keeps the end tag's case, as XML syntax does.
    open({u"x</SCRIPT>y"}, kHtml401Flags);
    tokenizer.scanMode().rawText = true;
    tokenizer.scanMode().rawTextEndName = StrStoreW(u"script");
    tokenizer.scanMode().xmlDeclared = true;
    // The declaration alone is enough: xmlMode is still false in this document.
    EXPECT_EQ(readAll(), "1:x</SCRIPT>y");
}

// A CDATA section behind a comment marker of its script or style element on the same line.
TEST_F(HtmlTokenizerTest, CdataAfterCommentMarkers)
{
    using Parent = HtmlTokenizerHost::CdataParent;
    const struct {
        Parent parent;
        const char16_t *line;
        bool script;
        bool style;
    } cases[] = {
        {Parent::Script, u"//<![CDATA[ x ]]>", true, false},   {Parent::Script, u"/* <![CDATA[ */ x ]]>", true, false},
        {Parent::Script, u"<![CDATA[ // x ]]>", false, false}, {Parent::Style, u"/*<![CDATA[*/ x ]]>", false, true},
        {Parent::Style, u"//<![CDATA[ x ]]>", false, false},   {Parent::None, u"//<![CDATA[ x ]]>", false, false},
    };
    for (const auto &c : cases) {
        open({c.line});
        host.cdataParent = c.parent;
        // The flags are checked inside the loop, so a line that gave no CDATA token would pass
        // unnoticed without this.
        bool sawCdata = false;
        while (tokenizer.next(token)) {
            if (token.kind != HtmlScanToken::kCData)
                continue;
            sawCdata = true;
            // The flags belong to the tokenizer's state and not to the token, so they are read
            // before the next call of next() can change them.
            EXPECT_EQ(tokenizer.state().cdataAfterScriptComment, c.script) << u8(c.line);
            EXPECT_EQ(tokenizer.state().cdataAfterStyleComment, c.style) << u8(c.line);
        }
        EXPECT_TRUE(sawCdata) << u8(c.line);
    }
    // The markers of one line say nothing about the next.
    open({u"//<![CDATA[ x ]]>", u"<![CDATA[ y ]]>"});
    host.cdataParent = Parent::Script;
    std::string flags;
    while (tokenizer.next(token))
        if (token.kind == HtmlScanToken::kCData)
            flags += tokenizer.state().cdataAfterScriptComment ? "1" : "0";
    EXPECT_EQ(flags, "10");
}

TEST_F(HtmlTokenizerTest, ReferenceStart)
{
    // The argument points at the character after the "&". A blank or tab there means a plain "&"
    // in HTML, while XML mode takes it as a reference to be checked, which matches the "a & b"
    // cases above.
    EXPECT_FALSE(tokenizer.isReferenceStartChar(u" x"));
    EXPECT_FALSE(tokenizer.isReferenceStartChar(u"\tx"));
    EXPECT_TRUE(tokenizer.isReferenceStartChar(u"x"));
    tokenizer.scanMode().xmlMode = true;
    EXPECT_TRUE(tokenizer.isReferenceStartChar(u" x"));
}

TEST_F(HtmlTokenizerTest, ValueQuoteEnd)
{
    const char16_t *handler = u"a onClick = \"go() x";
    // Offset 12 is the opening mark and 18 the "x" after a blank. The title value below has the
    // same blank and "x", yet there the answer is yes; within the onClick value it is no.
    inValue(handler, 12, 18);
    EXPECT_FALSE(tokenizer.isValueQuoteEnd());
    const char16_t *plain = u"a title=\"go x";
    inValue(plain, 8, 12);
    EXPECT_TRUE(tokenizer.isValueQuoteEnd());
    // Offset 23 is the mark after "var=", and 29 is the ">" that follows the two dashes.
    const char16_t *include = u"a title=\"<!--#echo var=\"x\" -->\"";
    inValue(include, 8, 23);
    EXPECT_TRUE(tokenizer.isValueQuoteEnd());
    inValue(include, 8, 29);
    EXPECT_FALSE(tokenizer.isValueQuoteEnd()) << "directly after \"--\"";
    // Outside a value any quotation mark may end one.
    tokenizer.reset(nullptr, {});
    EXPECT_TRUE(tokenizer.isValueQuoteEnd());
}

TEST_F(HtmlTokenizerTest, MissingQuoteRecovery)
{
    // The value opens at offset 8 and the ">" is at 10. The quote counts as missing if a known
    // tag, a comment or a finished "<?php ?>" follows. An unknown tag, a further quotation mark
    // before the tag or an unfinished "<%" speaks against it.
    const struct {
        const char16_t *line;
        bool answer;
    } cases[] = {
        {u"a title=\"x> <p>", true},     {u"a title=\"x> <P class=y>", true}, {u"a title=\"x> <nosuchtag>", false},
        {u"a title=\"x> \" <p>", false}, {u"a title=\"x> <?php x ?>", true},  {u"a title=\"x> <!-- c -->", true},
        {u"a title=\"x> <%", false},
    };
    for (const auto &c : cases) {
        inValue(c.line, 8, 10);
        // All three pointers may be null when a caller wants just the answer.
        EXPECT_EQ(tokenizer.findMissingQuoteRecovery(nullptr, nullptr, nullptr), c.answer) << u8(c.line);
    }
    // The report position: a value that began unquoted, or the extra quotation mark.
    const char16_t *unquoted = u"a title=x\"> <p>";
    inValue(unquoted, 9, 10);
    const char16_t *report = nullptr;
    uint32_t extra = 0;
    EXPECT_TRUE(tokenizer.findMissingQuoteRecovery(unquoted, &report, &extra));
    // Offset 8 is the "x" with which the unquoted value begins, one before the stray mark at 9.
    EXPECT_EQ(report, unquoted + 8);
    EXPECT_EQ(extra, 0u);
    const char16_t *doubled = u"a title=\"x\"\"> <p>";
    inValue(doubled, 11, 12);
    EXPECT_TRUE(tokenizer.findMissingQuoteRecovery(doubled, &report, &extra));
    // The marks stand at 10 and 11, right after the "x". The report names the first of them, and
    // `extra` changes from 0 to 1.
    EXPECT_EQ(report, doubled + 10);
    EXPECT_EQ(extra, 1u);
}

TEST_F(HtmlTokenizerTest, AttributeStartAfterABlank)
{
    // Blanks in front are skipped. A known name and "=" are needed, then a quoted value, a number
    // such as "12%" or a known value word; "class=left" fails on the last point because this host
    // knows no such word.
    EXPECT_TRUE(tokenizer.looksLikeAttributeStart(u" class=\"x\"", nullptr, nullptr));
    EXPECT_TRUE(tokenizer.looksLikeAttributeStart(u"class=12%>", nullptr, nullptr));
    EXPECT_FALSE(tokenizer.looksLikeAttributeStart(u"class=left", nullptr, nullptr)) << "no such value word";
    EXPECT_FALSE(tokenizer.looksLikeAttributeStart(u"nosuch=\"x\"", nullptr, nullptr));
    EXPECT_FALSE(tokenizer.looksLikeAttributeStart(u"class \"x\"", nullptr, nullptr));
}

// Without lines the tokenizer has nothing to read: no token, no finding; lines dropped while a
// document is open are not read either.
TEST_F(HtmlTokenizerTest, NoDocumentNoToken)
{
    tokenizer.reset(nullptr, {});
    tokenizer.rewind();
    EXPECT_FALSE(tokenizer.next(token));
    EXPECT_TRUE(host.findings.empty());

    open({u"<p>"});
    // The fixture's store still holds "<p>" here. The tokenizer has let go of it, and rewinding
    // must not bring it back.
    tokenizer.dropLines();
    tokenizer.rewind();
    EXPECT_FALSE(tokenizer.next(token));
}

TEST_F(HtmlTokenizerTest, RecoveryInsideTheTokenizer)
{
    open({u"<a title=\"x> <p>y"});
    setOption(optflag::kRecoverFromQuotes, true);
    ASSERT_TRUE(tokenizer.next(token));
    // The value has no closing mark, so the scan would run on to the end. Because the known tag
    // "<p>" follows the ">", the token ends before that ">" and is flagged; column 12 in the
    // finding is the same ">".
    EXPECT_EQ(u8(token.text), "a title=\"x");
    EXPECT_EQ(token.flags, HtmlScanToken::kQuotingTrouble);
    EXPECT_EQ(findings(), "463@1:12");
    ASSERT_TRUE(tokenizer.next(token));
    // Reading resumes right behind the ">", so neither the blank nor the tag after it is lost.
    EXPECT_EQ(u8(token.text), " ");
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(u8(token.text), "p");
}

} // namespace
} // namespace vtl::test
