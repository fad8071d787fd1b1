// Text runs, CDATA sections, raw-text content and the checks and events of text with content.
#include "engine/HtmlDocumentTestUtil.h"

#include "platform/xml/QzNodeClassW.h"

namespace vtl::test {
namespace {

// Full message ids. The withId lookup also takes the short message number: 449 below finds the
// message whose msgId is 2004012600.
constexpr int32_t kTextNotAllowed = 2017022102;
constexpr int32_t kNotNfc = 2017010300;

// Each test either feeds a whole document through the engine, or uses enterRawText to put the
// engine into the middle of a raw-text element and calls processRawTextToken itself.
class TextContentTest : public HtmlDocumentTest {
protected:
    // The document's first markup token, read as markup, then handed over as met inside a
    // raw-text element of that name that began on line 1.
    static void enterRawText(ValEngineClass &engine, std::u16string_view name)
    {
        StrStoreEx first;
        // The loop has no early exit: it reads the document to its end, and the isEmpty test keeps
        // only the first markup text. The token then holds whatever was read last, so its text and
        // kinds have to be put back below.
        while (engine.nextHtmlToken())
            if (engine.token->kind == HtmlTokenClass::kMarkup && first.isEmpty())
                first = engine.token->text;
        engine.token->text = first;
        engine.token->kind = engine.token->dispatchedKind = HtmlTokenClass::kMarkup;
        // The cursor points into the token's own string, so it has to be set after the text has
        // been assigned.
        engine.token->markupCursor = engine.token->text.getString();
        engine.inRawText = true;
        engine.rawTextEndName = name;
        engine.rawTextStartLine = 1;
    }
};

TEST_F(TextContentTest, TextOutsideElements)
{
    // The ids field is the exact list of reported ids, separated by blanks, so an extra message
    // fails a case just as a missing one does. The comment in the second case splits the text into
    // two runs, and each is reported on its own.
    const struct {
        const char *name;
        std::initializer_list<std::u16string_view> lines;
        uint32_t docType;
        const char *ids;
    } cases[] = {
        {"before any element", {u"a <p>b"}, kHtml401Strict, "2017022102"},
        {"two runs before any element", {u"a<!-- c -->b"}, kHtml401Strict, "2017022102 2017022102"},
        {"directly inside html", {u"<html>a"}, kHtml401Strict, ""},
        {"white space only", {u"  ", u"\t<p>"}, kHtml401Strict, ""},
        {"inside an element", {u"<p>a"}, kHtml401Strict, ""},
        // With no element open the text is also not allowed there.
        {"after </html>", {u"<html></html>x"}, kHtml401Strict, "2004012600 2017022102"},
        {"HTML5, after </html>", {u"<html></html>x"}, kHtml5Doc, "2004012600"},
        {"blank after </html>", {u"<html></html> "}, kHtml401Strict, ""},
        // HTML5 implies a body instead of reporting the text.
        {"HTML5, before any element", {u"a"}, kHtml5Doc, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open(c.lines, c.docType);
        feed(engine);
        EXPECT_EQ(ids(engine), c.ids) << c.name;
    }

    ValEngineClass &engine = open({u"  a b  <p>"}, kHtml401Strict);
    feed(engine);
    const MsgClass *m = withId(engine, kTextNotAllowed);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(u8(m->text), "Text is not allowed here.");
    EXPECT_EQ(m->type, msgtype::kError);
    // Blanks at both ends are left out of the location: in "  a b  " the text starts at column 3,
    // counted from 1, and "a b" is 3 characters long. The inner blank counts.
    EXPECT_EQ(m->location.charNum, 3);
    EXPECT_EQ(m->location.charLength, 3);

    ValEngineClass &after = open({u"<html></html>", u"  late"}, kHtml401Strict);
    feed(after);
    ASSERT_NE(withId(after, 449), nullptr);
    EXPECT_EQ(withId(after, 449)->msgId, 2004012600);
    EXPECT_EQ(withId(after, 449)->location.lineNum, 2);
    // Leading blanks are skipped here too, so the column is that of the "l" and not the start of
    // the line.
    EXPECT_EQ(withId(after, 449)->location.charNum, 3);

    // Option 1021 mask 0x8 ends reading at </html>, so there is nothing to report.
    ValEngineClass &quiet = open({u"<html></html>x"}, kHtml5Doc);
    setEngineOption(quiet, 1021, 0x8, true);
    feed(quiet);
    EXPECT_EQ(ids(quiet), "");
}

TEST_F(TextContentTest, TextAndCDataInTheTree)
{
    ValEngineClass &engine = open({u"<p>a <![CDATA[x]]> <svg><![CDATA[y]]></svg>"});
    feed(engine);
    const StructureStoreW &tree = *engine.structure();
    // The two text items are "a " and the single blank between the first CDATA section and the svg
    // tag. A blank run gets its place in the tree although it is never reported as misplaced text.
    EXPECT_EQ(tree.counter(StructureItem::kText), 2);
    EXPECT_EQ(tree.counter(StructureItem::kCData), 2);
    EXPECT_EQ(counter(engine, 7), 2);
    EXPECT_EQ(counter(engine, 11), 1);
    EXPECT_EQ(counter(engine, 12), 1);
    ASSERT_NE(engine.extraLocations[0], nullptr);
    // Copies of where the tokenizer located the first CDATA section.
    EXPECT_EQ(engine.extraLocations[0]->charNum, 7);
    ASSERT_NE(engine.extraLocations[2], nullptr);
    EXPECT_EQ(engine.extraLocations[2]->charNum, 7);
}

TEST_F(TextContentTest, CDataAfterCommentMarkersInScript)
{
    // One section is opened behind a line comment and one behind a block comment, so both marker
    // styles must be recognised for counters 12 and 14 to reach 2. No location is kept in
    // extraLocations[2], unlike for the section in the previous test.
    ValEngineClass &engine = open({u"<script>", u"//<![CDATA[", u"x", u"//]]>", u"/*<![CDATA[*/ y /*]]>*/"});
    feed(engine);
    EXPECT_EQ(counter(engine, 12), 2);
    EXPECT_EQ(counter(engine, 14), 2);
    EXPECT_EQ(counter(engine, 15), 0);
    EXPECT_EQ(engine.extraLocations[2], nullptr);
}

TEST_F(TextContentTest, RawTextEndTags)
{
    // The content field is the expected return value: true while the token is still raw text,
    // false once it ends the element. The name is compared whole and without regard to case, so
    // "scripts" and "scrip" both stay content, while blanks before or after the name are accepted.
    const struct {
        std::u16string_view markup;
        bool content;
    } cases[] = {
        {u"</script>", false}, {u"</SCRIPT >", false}, {u"</ script>", false}, {u"</scripts>", true},
        {u"</style>", true},   {u"<b>", true},         {u"</scrip>", true},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({u"x", u"", c.markup});
        enterRawText(engine, u"script");
        EXPECT_EQ(engine.processRawTextToken(), c.content) << u8(StrStoreW(c.markup));
        EXPECT_EQ(engine.inRawText, c.content);
        // Ended on line 3 after beginning on line 1.
        EXPECT_EQ(counter(engine, 2), c.content ? 0 : 2);
    }
}

TEST_F(TextContentTest, RawTextContent)
{
    // Program 3 runs only for a start tag with the name of the open raw-text element; other markup
    // still adds a raw-text item. The last two rows hold the same tag and differ only in the
    // script text before it, so that text decides whether the tag counts as written by
    // document.write.
    const struct {
        std::u16string_view line;
        const char *nested;
        int32_t items;
    } cases[] = {
        {u"<script>", "script", 1},
        {u"<SCRIPT type=x>", "script", 1},
        {u"<scriptx>", "missing", 1},
        {u"<b>", "missing", 1},
        // Markup written by a script is script text.
        {u"document.write(\"<script src=x></\" + \"script>\");", "missing", 0},
        {u"document.write ( '<script src=x>');", "missing", 0},
        {u"x = \"<script src=x>\";", "script", 1},
    };
    for (const auto &c : cases) {
        giveProgram(3, u"$nested[] = $tagname;");
        ValEngineClass &engine = open({c.line});
        enterRawText(engine, u"script");
        EXPECT_TRUE(engine.processRawTextToken()) << u8(StrStoreW(c.line));
        EXPECT_TRUE(engine.inRawText);
        // "missing" stands for a variable that was never set, which shows that the program did not
        // run at all.
        EXPECT_EQ(strings(engine, u"nested"), c.nested) << u8(StrStoreW(c.line));
        EXPECT_EQ(engine.structure()->counter(StructureItem::kRawText), c.items) << u8(StrStoreW(c.line));
    }

    // The division by zero makes the program fail at run time, and the failure must come out as
    // message 437 instead of stopping the engine.
    giveProgram(3, u"$x = 1 / 0;");
    ValEngineClass &failing = open({u"<script>"});
    enterRawText(failing, u"script");
    failing.processRawTextToken();
    ASSERT_NE(withId(failing, 437), nullptr);
    EXPECT_TRUE(u8(withId(failing, 437)->text).starts_with("The ignore to end tag name program generated an error"));
}

TEST_F(TextContentTest, IgnoreRegionEndsByItsDirective)
{
    ValEngineClass &engine = open({u"x", u"<!--/vtlignore-->"});
    // The nesting depth is set by hand because the region's opening directive is not in the
    // document. One end directive then has to bring it from 1 to 0.
    engine.ignoreSectionNesting = 1;
    enterRawText(engine, u"vtlignore");
    EXPECT_FALSE(engine.processRawTextToken());
    EXPECT_EQ(u8(engine.token->text), "/vtlignore");
    EXPECT_EQ(engine.ignoreSectionNesting, 0);
    EXPECT_FALSE(engine.inRawText);
    // The tokenizer keeps a raw-text flag of its own beside the engine's inRawText. If either
    // stayed on, the markup after the region would still be taken as raw text.
    EXPECT_FALSE(engine.tokenizer.scanMode().rawText);
    EXPECT_EQ(counter(engine, 2), 1);
}

TEST_F(TextContentTest, NormalizationFormC)
{
    // An "e" followed by U+0301 composes to U+00E9, so the first row is not in NFC while the
    // second already is. U+212B shows that a single character without a combining mark can fail as
    // well: its normalized form is U+00C5.
    const struct {
        std::u16string_view text;
        bool reported;
    } cases[] = {
        {u"<p>e\u0301t\u00e9", true},
        {u"<p>\u00e9t\u00e9", false},
        {u"<p>plain ascii", false},
        {u"<p>\u212b", true},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.text});
        setEngineOption(engine, 1021, 0x80, true);
        feed(engine);
        EXPECT_EQ(withId(engine, kNotNfc) != nullptr, c.reported) << u8(StrStoreW(c.text));
    }

    ValEngineClass &plain = open({u"<p>e\u0301"});
    setEngineOption(plain, 1021, 0x80, true);
    // Bit 0x200 of option 1001 decides only whether the "Visit" sentence is added to the message;
    // the finding itself is the same with and without it.
    setEngineOption(plain, 1001, 0x200, false);
    feed(plain);
    ASSERT_NE(withId(plain, kNotNfc), nullptr);
    EXPECT_EQ(withId(plain, kNotNfc)->type, msgtype::kWarning);
    // "<p>" takes columns 1 to 3, so the text run starts at column 4.
    EXPECT_EQ(withId(plain, kNotNfc)->location.charNum, 4);
    EXPECT_EQ(u8(withId(plain, kNotNfc)->text),
              "This text is not in Unicode Normalization Form C (NFC) as recommended by the W3C.");

    ValEngineClass &visit = open({u"<p>e\u0301"});
    setEngineOption(visit, 1021, 0x80, true);
    setEngineOption(visit, 1001, 0x200, true);
    feed(visit);
    ASSERT_NE(withId(visit, kNotNfc), nullptr);
    EXPECT_EQ(u8(withId(visit, kNotNfc)->text),
              "This text is not in Unicode Normalization Form C (NFC) as recommended by the W3C. Visit "
              "https://www.unicode.org/reports/tr15/ for more information.");

    // Off by default.
    ValEngineClass &off = open({u"<p>e\u0301"});
    // The bit is cleared explicitly, so this result does not depend on the value the option starts
    // with.
    setEngineOption(off, 1021, 0x80, false);
    feed(off);
    EXPECT_EQ(withId(off, kNotNfc), nullptr);
}

TEST_F(TextContentTest, TextProgramAndEvents)
{
    giveProgram(7, u"$texts++;");
    giveProgram(9, u"function onTextHTML() { $events++; }\nfunction onCDATA_HTML() { $cdata++; }");
    ValEngineClass &engine = open({u"<p>a <![CDATA[x]]>  <b>b"});
    // The text program is built and assigned by hand before feeding; the functions given in slot 9
    // need no such step here.
    engine.textProgram = engine.buildProgram(7);
    feed(engine);
    // Runs with content: "a ", the CDATA section and "b"; the blank run between is left out.
    EXPECT_EQ(intVariable(engine, u"texts"), 3);
    // onTextHTML fires for the CDATA section too, so that section raises both this count and the
    // one for onCDATA_HTML.
    EXPECT_EQ(intVariable(engine, u"events"), 3);
    EXPECT_EQ(intVariable(engine, u"cdata"), 1);

    giveProgram(7, u"$x = 1 / 0;");
    ValEngineClass &failing = open({u"<p>a"});
    failing.textProgram = failing.buildProgram(7);
    feed(failing);
    ASSERT_NE(withId(failing, 307), nullptr);
    EXPECT_TRUE(u8(withId(failing, 307)->text).starts_with("The text validation tag name program generated an error"));
}

TEST_F(TextContentTest, MarkupNeverReachesTheTextHandler)
{
    ValEngineClass &engine = open({u"<p>"});
    ASSERT_TRUE(engine.nextHtmlToken());
    // The kind is forced and processText called directly, so that the handler's own check is what
    // throws.
    engine.token->dispatchedKind = HtmlTokenClass::kMarkup;
    EXPECT_THROW(engine.processText(), Exception);
}

// --- Whole documents

class TextContentRunTest : public HtmlDocumentRunTest {
protected:
    // Whole-document runs take their document type from the source itself, so the HTML 4.01 cases
    // need this as their first line.
    static constexpr std::u16string_view kHtml401Doctype =
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
};

TEST_F(TextContentRunTest, TextOutsideElementsInDocuments)
{
    EXPECT_EQ(countWithId(run({.lines = {kHtml401Doctype, u"text", u"<html><body><p>x"}}), kTextNotAllowed), 1);
    const int32_t late = run({.lines = {kHtml401Doctype, u"<html><body><p>x</p></body></html>", u"late"}});
    EXPECT_EQ(countWithId(late, 2004012600), 1);
    EXPECT_EQ(findingWithId(late, 2004012600).line, 3);

    // HTML5: the text opens html, head and body, none of them written.
    const int32_t alone = run({.lines = {u"text"}});
    EXPECT_EQ(countWithId(alone, kTextNotAllowed), 0);
    const StructureStoreW &tree = *engineOf(alone)->structure();
    QzNodeClassW *html = tree.findChildElement(u"html", 0);
    ASSERT_NE(html, nullptr);
    for (const char16_t *name : {u"html", u"head", u"body"}) {
        const QzNodeClassW *element = tree.findDescendantNoCase(StrStoreW(name));
        ASSERT_NE(element, nullptr) << u8(StrStoreW(name));
        // Both bits of the mask have to be set on each element; testing the masked value for
        // non-zero would also accept one of them alone.
        EXPECT_EQ(element->flags & 0x180, 0x180u) << u8(StrStoreW(name));
    }
    // The text must hang below the implied body and be its only child.
    EXPECT_EQ(tree.findDescendantNoCase(StrStoreW(u"body"))->childCount(), 1);
}

TEST_F(TextContentRunTest, NormalizationInDocuments)
{
    // These options are set on the validator before the runs and stay in force for both, so the
    // second run shows that composed text gives no finding even with the check switched on.
    VTLSetFlag(validator, 1021, 0x80, 1);
    VTLSetFlag(validator, 1001, 0x200, 1);
    const ListedFinding decomposed = findingWithId(run({.lines = {u"<p>e\u0301"}}), kNotNfc);
    EXPECT_EQ(decomposed.type, msgtype::kWarning);
    EXPECT_EQ(decomposed.text,
              "This text is not in Unicode Normalization Form C (NFC) as recommended by the W3C. Visit "
              "https://www.unicode.org/reports/tr15/ for more information.");
    EXPECT_EQ(countWithId(run({.lines = {u"<p>\u00e9"}}), kNotNfc), 0);
}

} // namespace
} // namespace vtl::test
