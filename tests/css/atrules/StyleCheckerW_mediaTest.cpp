// Media query lists, media features, source-size lists and @supports conditions, read from texts
// handed to the checker directly; and the grammar node and the pointer-events keyword routine.
#include "css/CssTestUtil.h"

#include "css/checks/StyleGrammarNode.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vtl::test {
namespace {

// Drives the checker's parsers for media queries, source-size lists and support conditions with
// short texts, and compares the result, the findings and sometimes the token cursor with expected
// values. Tests either pass located text to the checker or wrap it in a StyleObject, whose quiet
// option and flags the test chooses. Findings land in the engine's message store, which the
// helpers read back as ids, texts or counts. That store is shared by the calls of a test, so a
// test prepares a new sheet or clears the store where earlier findings would spoil a comparison.
class MediaTest : public CssTest {
protected:
    // The base fixture is set up first, then a minimal sheet is prepared, so a test can use the
    // checker and engine at once without a sheet of its own.
    void SetUp() override
    {
        CssTest::SetUp();
        prepareSheet({u"p{}"});
    }

    // The engine takes the options when it is made: a new sheet follows.
    void extended(bool on)
    {
        // The flag is set on the validator before the sheet is prepared. In the other order the
        // current engine would keep its earlier setting and the change would go unnoticed.
        VTLSetFlag(validator, 1001, 0x200, on ? 1 : 0);
        prepareSheet({u"p{}"});
    }

    // The context number goes to the checker unchanged and influences which message a failed list
    // gets: 0 and 4 lead to different texts for the same input.
    bool mediaList(std::u16string_view text, int context = 0)
    {
        return checker->checkMediaQueryList(locatedText(text), context);
    }

    // An object holding the text as a condition parser gets it.
    std::unique_ptr<StyleObject> object(std::u16string_view text, bool quiet = false, uint32_t flags = 0)
    {
        auto o = std::make_unique<StyleObject>(engine);
        o->setValueFromToken(locatedText(text));
        // The flags are OR-ed in after the value is set, so whatever the object already carries is
        // kept. A caller passing 0 changes nothing.
        o->flags |= flags;
        if (quiet)
            o->options |= declopt::kQuiet;
        return o;
    }

    // A source-size list as the sizes check runs it: the list, then the leftover check on true.
    bool sizes(std::u16string_view text, std::u16string_view attribute = u"sizes")
    {
        // The attribute name is set before the check because the outcome depends on it: a
        // percentage fails under "sizes" and passes under "heights". The leftover check works on
        // the same object, and a failed list skips it, so a false result shows only what the list
        // check itself posted.
        auto o = object(text);
        o->setPropertyName(attribute);
        const bool ok = checker->checkSourceSizeList(*o);
        if (ok)
            checker->checkValueRemainderAtToken(*o, 0);
        return ok;
    }

    // The cursor is written whether parsing succeeds or fails, which lets a test see how far the
    // parser got as well as what it returned.
    bool supports(std::u16string_view text, bool quiet = false, uint32_t *cursor = nullptr)
    {
        auto o = object(text, quiet, declflag::kSupportsCondition);
        const bool ok = checker->parseSupportsCondition(*o);
        if (cursor)
            *cursor = o->tokenCursor;
        return ok;
    }

    // The ids (catalogue numbers where none) of every finding, in store order.
    std::string ids() const
    {
        // An id of 0 or below is no id, so msgNumber is shown in its place; that is where the "-1"
        // entries of the tables come from. The separator goes before each entry but the first, so
        // an empty store gives "" and two findings give, for example, "-1 2019022800".
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber);
        }
        return out;
    }

    // Empties the message store only. The engine stays the same, so what it records outside the
    // store, such as vendor prefixes, is not reset here.
    void clearMessages() { engine->store()->clear(); }

    // The text of the first finding that has no id; "missing" without one.
    std::string textWithoutId() const
    {
        // The first match in store order wins, so an older finding without an id hides a newer
        // one. Clear the store first when the test has already produced such a finding.
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId <= 0)
                return u8(messages.at(i)->text);
        return "missing";
    }

    // Compares whole texts, not parts of them. It serves messages that have no id of their own and
    // so cannot be told apart by number.
    int countText(const std::string &text) const
    {
        int n = 0;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            n += u8(messages.at(i)->text) == text ? 1 : 0;
        return n;
    }
};

// The return value and the findings are checked apart, because true does not mean free of
// findings: "scren" returns true and still posts one. False is kept for lists such as "and screen"
// or the empty text.
TEST_F(MediaTest, QueryListsParseOrFail)
{
    // Some rows work as pairs. "or" after a media type is reported, yet the same "or" inside its
    // own parentheses is accepted. A range whose two comparisons point the same way passes, while
    // "400px <= width >= 700px" mixes directions and is reported.
    const struct {
        const char16_t *text;
        bool ok;
        const char *ids;
    } cases[] = {
        {u"screen and (min-width: 600px), print", true, ""},
        {u"scren", true, "2019022601"},
        {u"not", true, "2019022501 2010020301"},
        {u"and screen", false, "-1"},
        {u"", false, "-1"},
        {u"screen and", true, "2019022502"},
        // After a media type, the condition takes no "or": each one is reported.
        {u"screen and (color) or (monochrome)", true, "2019022504"},
        {u"screen and (color) or (monochrome) or (grid)", true, "2019022504 2019022504"},
        {u"screen and ((color) or (monochrome))", true, ""},
        {u"(color) or (monochrome)", true, ""},
        {u"(color) and (monochrome) or (grid)", true, "2019022504"},
        {u"(color) and", true, "2019022500 2019022503"},
        {u"()", true, "2017071000"},
        {u"(min-width: 100px extra)", true, "-1"},
        {u"(400px <= width <= 700px)", true, ""},
        {u"(400px <= width >= 700px)", true, "2019022802"},
        // Comparisons without spaces, and values that are numbers from a '.' or math functions.
        {u"(width>=640px)", true, ""},
        {u"(400px<=width<=700px)", true, ""},
        {u"(aspect-ratio=16/9)", true, ""},
        {u"(width>=)", true, "2019022602"},
        {u"(min-width: .0)", true, ""},
        {u"(min-width: calc(500px))", true, ""},
        {u"(width < min(50em, 100vw))", true, ""},
        {u"(min-width: foo(1px))", true, "2010020207"},
        {u"(400px < 3)", false, "-1 2019022800"},
        {u"screen print", true, "2019022500"},
        {u"screen foo", true, "2019022500 2019022601"},
        {u"screen, , print", true, "2019022500"},
        // A negative length is a value, and the wrong one for the feature.
        {u"(min-width: -10px)", true, "-1"},
        // A feature and its value without the colon: one error, and the query goes on after it.
        {u"screen and (max-width 600px)", true, "2026121981"},
        {u"(hover hover) and (color)", true, "2026121981"},
        {u"(max-width 60px (x)), print", true, "2026121981"},
        {u"(not (color))", true, ""},
    };
    // A new sheet per row keeps the ids of one row out of the next. EXPECT rather than ASSERT lets
    // the remaining rows run after a mismatch, and the streamed text names the row that failed.
    for (const auto &c : cases) {
        prepareSheet({u"p{}"});
        EXPECT_EQ(mediaList(c.text), c.ok) << u8(StrStoreW(c.text));
        EXPECT_EQ(ids(), c.ids) << u8(StrStoreW(c.text));
    }
}

TEST_F(MediaTest, MessagesOfTheListAndItsQueries)
{
    extended(true);
    EXPECT_TRUE(mediaList(u"screen print"));
    EXPECT_EQ(textOf(2019022500),
              "This part of the <media-query-list> is invalid: \"print\". Is there a missing comma?");
    EXPECT_TRUE(mediaList(u"screen and (color) or (monochrome) or (grid)"));
    EXPECT_EQ(textOf(2019022504), "Expected \"and\" instead of \"or\" here. The \"or\" operator is not allowed here "
                                  "(in <media-condition-without-or>).");
    // Each entry reads id@line:column+length, with columns counted from 1. In "screen print" the
    // word "print" starts at column 8 and is 5 long; in the second list the two "or" stand at
    // columns 20 and 36. The first finding is still there because no sheet or clear came between
    // the calls.
    EXPECT_EQ(located(), "2019022500@1:8+5 2019022504@1:20+2 2019022504@1:36+2");

    // Only @media and @import send the reader to a reference page; the id follows the flag word.
    EXPECT_FALSE(mediaList(u"and screen", 0));
    EXPECT_EQ(textWithoutId(), "Invalid <media-query-list>. Expected a valid comma-separated list of <media-query>'s.");
    // This setter takes no validator, so the flag is not tied to this fixture. It is put back
    // right after the one call that needs it, before the checks on the text, so that later tests
    // do not inherit it.
    VTLSetFlag2(26000, 0x2000, 1);
    EXPECT_FALSE(mediaList(u"and screen", 4));
    VTLSetFlag2(26000, 0x2000, 0);
    EXPECT_EQ(textOf(2019070604),
              "Invalid <media-query-list>. Expected a valid comma-separated list of <media-query>'s. Visit "
              "https://developer.mozilla.org/en-US/docs/Web/CSS/@import for more information.");
}

TEST_F(MediaTest, MediaTypeNotesAreCounted)
{
    // The five calls share one sheet, so the counts below are totals. The 6 is no multiple of 5,
    // which shows that the note does not come at a fixed rate per list but stops at a limit.
    for (int i = 0; i < 5; ++i)
        mediaList(u"only handheld, not print, aural, tv");
    EXPECT_EQ(count(2010020302), 0);
    EXPECT_EQ(count(2010020301), 1);
    EXPECT_EQ(count(2018060700), 6);
    EXPECT_EQ(count(2019022600), 1);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the sentence.
    EXPECT_EQ(textOf(2018060700).rfind("The \"handheld\" media type has been deprecated in Media Queries 4", 0), 0u);
    // The sought ending is 58 characters long, so finding it at size minus 58 means that nothing
    // follows it.
    EXPECT_EQ(textOf(2019022600).find("Use \"speech\" instead. This message is displayed only once."),
              textOf(2019022600).size() - 58);
}

TEST_F(MediaTest, FeatureNamesAndValues)
{
    // The flag stays on the validator, so the sheets prepared in the loop below are made with the
    // same setting.
    extended(false);
    const struct {
        const char16_t *text;
        const char *ids;
    } cases[] = {
        {u"(color)", ""},
        {u"(min-color)", "2010020303"},
        {u"(min-width: -10px)", "-1"},
        {u"(min-width: .5em)", ""},
        {u"(min-width: min(10px, 2em))", ""},
        {u"(min-width: 10)", "-1"},
        {u"(aspect-ratio: 16/9)", ""},
        {u"(aspect-ratio: 16 / 9)", ""},
        {u"(aspect-ratio: 16/0)", "-1"},
        {u"(aspect-ratio: 1.5/1)", "-1"},
        {u"(resolution: 2dppx)", ""},
        {u"(resolution: 1.5dppx)", ""},
        {u"(resolution: 300)", "-1"},
        {u"(resolution: 300 dpi)", "-1"},
        {u"(resolution: 0dpi)", "-1"},
        {u"(grid: 2)", "-1"},
        {u"(grid: 1)", ""},
        {u"(device-width)", ""},
        {u"(hover: hover)", ""},
        {u"(any-hover: hover)", "2014102812"},
        {u"(display-mode: standalone)", "2017021050"},
        {u"(prefers-reduced-motion: none)", "2017021000"},
        {u"(-moz-max-device-pixel-ratio: 2)", "2016101202 2013121901"},
        {u"(-webkit-min-device-pixel-ratio: 2x)", "2016101202 -1"},
        {u"(-webkit-min-device-pixel-ratio: -2)", "2016101202 -1"},
        {u"(-webkit-foo: 1)", ""},
        {u"(foo: 1)", "2010020202"},
        {u"(-moz-images-in-menus: 2)", "2016101201 -1"},
        {u"(-ms-high-contrast: on)", "2013121000"},
        {u"(width >= 600px)", ""},
        {u"(min-width >= 600px)", "2019022700"},
        {u"(monochrome: 1.5)", "-1"},
        {u"(orientation: up)", "-1"},
        // Media Queries 5.
        {u"(forced-colors: active)", ""},
        {u"(forced-colors: bright)", "-1"},
        {u"(prefers-contrast: more)", ""},
        {u"(dynamic-range: high) and (video-dynamic-range: standard)", ""},
        {u"(prefers-reduced-data: reduce)", ""},
        {u"(horizontal-viewport-segments: 2)", ""},
    };
    // Each row expects true, including those with a bad name or value: such a feature is a finding
    // and does not fail the list. "16/9" is accepted as an aspect ratio, for instance, while
    // "16/0" and "1.5/1" each post one finding. The count must be raised after the sheet is
    // prepared, since it belongs to the document.
    for (const auto &c : cases) {
        prepareSheet({u"p{}"});
        // The CSS3 note is once a document: used up here so that the table shows the rest.
        engine->incrementMsgCount(u"css3mediaqueryused_msgcount");
        EXPECT_TRUE(mediaList(c.text)) << u8(StrStoreW(c.text));
        EXPECT_EQ(ids(), c.ids) << u8(StrStoreW(c.text));
    }
}

TEST_F(MediaTest, FeatureTexts)
{
    extended(true);
    mediaList(u"(min-width: 10)");
    EXPECT_EQ(textWithoutId(),
              "The \"min-width\" media feature has an invalid value \"10\". The value may be a non-negative "
              "length (with a valid length unit). Note: Browsers should ignore media queries that contain "
              "one or more unknown media feature values.");
    // Only the value is marked, not the whole feature: in "(min-width: 10)" the "10" starts at
    // column 13 and is 2 long.
    EXPECT_EQ(located(), "-1@1:13+2");
    // The next features post messages without an id too, and textWithoutId returns the oldest one,
    // so the store is emptied between the steps.
    clearMessages();
    // The feature appears twice in one list so that the count of 1 below proves the note is not
    // repeated.
    mediaList(u"(device-width: 500px), (device-width: 1px)");
    EXPECT_EQ(textOf(2016101002),
              "The \"device-width\" media feature is deprecated in Media Queries Level 4 and should not be used if "
              "possible. Any current support for this deprecated media feature could be removed in the future. Use "
              "the \"width\" media feature instead (to query the width of the viewport). This message is displayed "
              "only once.");
    EXPECT_EQ(count(2016101002), 1);
    clearMessages();
    mediaList(u"(resolution: 300)");
    EXPECT_EQ(textWithoutId(),
              "The \"resolution\" media feature has an invalid value \"300\". The value is missing a valid "
              "unit identifier ('dpi', 'dpcm', 'dppx'). The <resolution> value must be a positive <number> "
              "immediately followed by a unit identifier ('dpi', 'dpcm', 'dppx'). Note: Browsers should "
              "ignore media queries that contain one or more unknown media feature values.");
    clearMessages();
    mediaList(u"(max-device-pixel-ratio: 2)");
    EXPECT_EQ(textOf(2016101202),
              "The \"max-device-pixel-ratio\" media feature is deprecated and should not be used if possible. Any "
              "current support for this deprecated media feature could be removed in the future. Use the "
              "\"resolution\" media feature with the \"dppx\" unit instead. Visit "
              "https://developer.mozilla.org/en-US/docs/Web/CSS/@media/-webkit-device-pixel-ratio for more "
              "information. This message is displayed only once.");
}

TEST_F(MediaTest, OrientationNoteNeedsTheAccessibilityOptions)
{
    // First the control: without the options set below, the same feature gives no note.
    mediaList(u"(orientation: portrait)");
    EXPECT_EQ(count(2019042500), 0);
    VTLSetFlag(validator, 1021, 0x100000, 1);
    for (const uint32_t mask : {0x200u, 0x1u, 0x4u})
        VTLSetFlag(validator, 1035, mask, 1);
    // The options above reach the engine only through a new sheet; without this call the count
    // would still be 0.
    prepareSheet({u"p{}"});
    mediaList(u"(orientation: portrait), (orientation: landscape)");
    EXPECT_EQ(count(2019042500), 1);
    EXPECT_NE(
        textOf(2019042500).find("[AA, 1.3.4]. Visit https://www.w3.org/WAI/WCAG21/Understanding/orientation.html"),
        std::string::npos);
}

// Loud and quiet objects must reach the same decision, with one exception: a lone "not" is true
// when loud and false when quiet. The comparison below builds that exception into its expected
// value. Each parse gets its own object because parsing moves the object's cursor.
TEST_F(MediaTest, QuietObjectsPostNothingButRecordPrefixes)
{
    for (const char16_t *text : {u"scren and (min-width: 10) or (foo) or", u"not", u"(-webkit-foo: 1)"}) {
        auto loud = object(text);
        auto quiet = object(text, true);
        const bool a = checker->parseMediaQueryList(*loud);
        const bool b = checker->parseMediaQueryList(*quiet);
        EXPECT_EQ(a && !StrStoreW(text).equalsNoCase(u"not"), b) << u8(StrStoreW(text));
    }
    clearMessages();
    auto quiet = object(u"screen and (-webkit-transform-3d) or (x) and", true);
    EXPECT_TRUE(checker->parseMediaQueryList(*quiet));
    EXPECT_EQ(ids(), "");
    // No sheet is prepared within this test, so the engine has seen the texts of the loop as well.
    // Together they hold two prefixed names, "-webkit-foo" and "-webkit-transform-3d".
    EXPECT_EQ(engine->vendorPrefixes.countNames(3), 2);
}

// Rows that return false expect no ids: the list check reports its refusal through the result
// alone. Stray commas and a missing comma between sizes leave the result true and show up as
// findings.
TEST_F(MediaTest, SourceSizeLists)
{
    const struct {
        const char16_t *text;
        bool ok;
        const char *ids;
    } cases[] = {
        {u"(max-width: 600px) 480px, 800px", true, ""},
        {u"800px", true, ""},
        {u"(max-width: 600px) 480px", true, ""},
        {u"(max-width: 600px) 480px,, 800px", true, "462"},
        {u"(max-width: 600px) 480px, ,", true, "390 462"},
        {u"(max-width: 600px) 480px 800px", true, "390"},
        {u"screen 100px", false, ""},
        {u"(max-width: 600px) 50%", false, ""},
        {u"-5px", false, ""},
        {u"(width>=640px) 50vw, 100vw", true, ""},
    };
    for (const auto &c : cases) {
        prepareSheet({u"p{}"});
        EXPECT_EQ(sizes(c.text), c.ok) << u8(StrStoreW(c.text));
        EXPECT_EQ(ids(), c.ids) << u8(StrStoreW(c.text));
    }
    // The same text failed as "sizes" in the table, so the attribute name alone makes the
    // difference.
    EXPECT_TRUE(sizes(u"(max-width: 600px) 50%", u"heights"));
    EXPECT_TRUE(sizes(u"(max-width: 600px) 480px,, 800px"));
    EXPECT_EQ(textOf(462), "Found an extra or misplaced ',' character.");
    // The last table row left its sheet without findings, so this count covers the double comma
    // just above: one misplaced comma, one finding.
    EXPECT_EQ(count(462), 1);
}

TEST_F(MediaTest, SupportsConditions)
{
    extended(false);
    uint32_t cursor = 0;
    EXPECT_TRUE(supports(u"(display: grid)"));
    EXPECT_TRUE(supports(u"not (display: grid)"));
    EXPECT_TRUE(supports(u"not (display: flex)"));
    EXPECT_EQ(count(2019022200), 0);
    // A wrong operator is reported but does not make the condition fail, so the result is true and
    // only the finding and the cursor show the problem.
    EXPECT_TRUE(supports(u"(a: b) and (c: d) or (e: f)", false, &cursor));
    EXPECT_EQ(cursor, 17u);
    EXPECT_EQ(textOf(2019022001), "Expected \"and\" instead of \"or\" here.");
    // A bare "not" fails because no operand was read at all. The trailing "and" further down
    // returns true, since a complete condition stands before it.
    EXPECT_FALSE(supports(u"not"));
    EXPECT_EQ(textOf(2019022000), "Missing valid <supports-in-parens> after \"not\".");
    EXPECT_TRUE(supports(u"(a: b) and", false, &cursor));
    EXPECT_EQ(cursor, 6u);
    EXPECT_EQ(textOf(2019022003), "Missing valid <supports-in-parens> after \"and\".");
    EXPECT_FALSE(supports(u"((a: b) c)"));
    EXPECT_EQ(textOf(2019022101), "Expected right parenthesis here.");
    EXPECT_FALSE(supports(u"("));
    // Unknown content in parentheses is accepted as long as its brackets pair up. The next text
    // closes "(" with "]" and is refused.
    EXPECT_TRUE(supports(u"(x [a (b) c])"));
    EXPECT_FALSE(supports(u"(x [a (b] c))"));
    EXPECT_TRUE(supports(u"(--custom: {a;b})"));
    // An empty value is accepted here, whereas the next line shows that an empty property name is
    // not.
    EXPECT_TRUE(supports(u"(a:)"));
    EXPECT_FALSE(supports(u"(: b)"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(supports(u"selector(a > b)"));
    EXPECT_EQ(count(2019022002), 0);

    // The same in a media query is no finding; quiet objects decide alike and post nothing.
    const int32_t before = engine->store()->count();
    EXPECT_TRUE(mediaList(u"screen and selector(a > b)"));
    // Each text is parsed quietly and loudly on separate objects. The loud half posts findings,
    // which raises the count read into "after".
    for (const char16_t *text : {u"(a: b) and (c: d) or (e: f)", u"not", u"((a: b) c)", u"(a: b) and"})
        EXPECT_EQ(supports(text, true), supports(text, false)) << u8(StrStoreW(text));
    // Read before the store is cleared. The comparison at the end proves that these texts do post
    // when loud, so the zero from the quiet run means something.
    const int32_t after = engine->store()->count();
    clearMessages();
    for (const char16_t *text : {u"(a: b) and (c: d) or (e: f)", u"not", u"((a: b) c)", u"(a: b) and"})
        supports(text, true);
    EXPECT_EQ(engine->store()->count(), 0);
    EXPECT_GT(after, before);
}

TEST_F(MediaTest, DeepNestingIsCutOffOnce)
{
    // Far beyond the limit of 256 levels and never closed. The single message shows that the
    // parser gives up once instead of reporting again for each level on the way out.
    const std::u16string deep(10000, u'(');
    EXPECT_FALSE(mediaList(deep));
    const std::string tooDeep = "This condition is nested more than 256 levels deep. It was not checked further.";
    EXPECT_EQ(countText(tooDeep), 1);
    clearMessages();
    // 300 levels exceed the limit even though the parentheses are balanced, so depth alone is
    // enough to fail.
    std::u16string nested = std::u16string(300, u'(') + u"color" + std::u16string(300, u')');
    EXPECT_FALSE(supports(nested));
    EXPECT_EQ(ids(), "-1");
    clearMessages();
    // Within the bound the same shape parses.
    nested = std::u16string(200, u'(') + u"a: b" + std::u16string(200, u')');
    EXPECT_TRUE(supports(nested));
    EXPECT_EQ(ids(), "");
    // The size list reaches the same limit through its media condition: 400 levels fail. The store
    // was empty after the 200-level case, so the one message counted below comes from this call.
    std::u16string sizesText = std::u16string(400, u'(') + u"max-width: 1px" + std::u16string(400, u')') + u" 1px";
    EXPECT_FALSE(sizes(sizesText));
    EXPECT_EQ(countText(tooDeep), 1);
}

TEST_F(MediaTest, GrammarNodeKeywordsAndPointerEvents)
{
    // The node starts as a sequence with a child, so the checks after setKeyword prove that both
    // the kind and the child are replaced.
    StyleGrammarNode node(std::make_unique<StyleGrammarNode>(), nullptr, StyleGrammarNode::kSequence);
    node.setKeyword(u"fifteen-chars-x");
    // ASSERT stops the test here, because the next lines dereference the payload.
    ASSERT_TRUE(node.payload);
    EXPECT_TRUE(node.payload->isInline());
    EXPECT_EQ(node.kind, StyleGrammarNode::kKeyword);
    EXPECT_FALSE(node.left);
    // Inline storage ends between the two lengths: 15 characters fit, 16 do not. Setting the
    // second keyword on the same node also shows that an inline payload can be replaced by one
    // that is not.
    node.setKeyword(u"sixteen-chars-xy");
    EXPECT_FALSE(node.payload->isInline());
    EXPECT_EQ(node.payload->view(), u"sixteen-chars-xy");
    EXPECT_EQ(node.minCount, 1);
    EXPECT_EQ(node.maxCount, 1u);

    // The first element spells out std::pair so that the list's type can be deduced; the rest can
    // then be plain braces. Case does not matter, but a quoted string, a dimension and an unlisted
    // keyword are refused.
    for (const auto &[text, ok] : {std::pair{u"visibleFill", true},
                                   {u"VISIBLEFILL", true},
                                   {u"all", true},
                                   {u"\"fill\"", false},
                                   {u"10px", false},
                                   {u"bounding-box", false}}) {
        auto o = object(text);
        EXPECT_EQ(checker->matchPointerEventsKeyword(*o), ok) << u8(StrStoreW(text));
        // The cursor moves past the keyword only on a match. After a refusal it still stands at 0,
        // so the caller can try something else on the same token.
        EXPECT_EQ(o->tokenCursor, ok ? 1u : 0u);
    }
}

} // namespace
} // namespace vtl::test
