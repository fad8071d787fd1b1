// Omitted tags: the events of implied start tags, the skeleton rules, the bound on nested
// synthetic tokens, the colgroup marker before an end tag, and the engine's own token record
// and event context coming back on every way out.
#include "engine/markup/EndTagTestUtil.h"

#include "core/Exception.h"

namespace vtl::test {
namespace {

using ImpliedTagTest = EndTagTest;

TEST_F(ImpliedTagTest, ImpliedBodyWithNothingOpenImpliesHtmlAndHeadFirst)
{
    giveTraceFunctions();
    prepared();
    const StrStoreEx source = locatedName(u"body", 2, 3);
    // Origin 0 yields the "FromStartTag" events, and the html and head that are implied on the way
    // carry the same origin. They come first because each must be open, or done with, before body
    // can stand.
    engine->implyStartTag(u"body", source, 0);
    EXPECT_EQ(strings(*engine, u"trace"), "onStartTagImpliedFromStartTag,html,onStartTagImpliedFromStartTag,head,"
                                          "onStartTagImpliedFromStartTag,body");
}

TEST_F(ImpliedTagTest, ImpliedStartTagFoundAtAnEndTagFiresItsOwnEvent)
{
    giveTraceFunctions();
    prepared();
    // With html open already, only the head is implied, so the trace holds a single event.
    start(u"html");
    engine->implyStartTag(u"head", locatedName(u"head"), ValEngineClass::kOriginEndTag);
    EXPECT_EQ(strings(*engine, u"trace"), "onStartTagImpliedFromEndTag,head");
}

TEST_F(ImpliedTagTest, SkeletonRulesImplyNothingWhereTheDocumentHasIt)
{
    struct Case {
        const char *what;
        // Lambdas without captures convert to this plain function pointer, which is why the
        // fixture and the engine come in as parameters.
        void (*build)(EndTagTest &, ValEngineClass &);
        const char16_t *name;
    };
    // BODY in capitals is matched against an open lower-case body, so the comparison ignores case.
    // The head counts although it is closed again. The third case builds no element: the state bit
    // alone is enough to hold back the body.
    static const Case cases[] = {
        {"a body inside the html element already",
         [](EndTagTest &t, ValEngineClass &) {
             t.start(u"html");
             t.start(u"body");
             t.start(u"div");
         },
         u"BODY"},
        {"a head already",
         [](EndTagTest &t, ValEngineClass &) {
             t.start(u"html");
             t.start(u"head");
             t.end(u"head");
         },
         u"head"},
        {"after </html>", [](EndTagTest &, ValEngineClass &e) { e.stateWord |= enginestate::kHtmlEndTagSeen; },
         u"body"},
    };
    // Each case is prepared anew before its elements are built, so an open element or a state bit
    // of one case can't decide the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        giveTraceFunctions();
        prepared();
        c.build(*this, *engine);
        engine->implyStartTag(c.name, locatedName(c.name), 0);
        // "missing" is what strings() gives when the trace variable does not exist, that is, when
        // no trace function has run.
        EXPECT_EQ(strings(*engine, u"trace"), "missing");
    }
}

TEST_F(ImpliedTagTest, SyntheticTokensNestAtMost64Deep)
{
    prepared();
    // The open div gives implyEndTag() something to close. With nothing open it does nothing, as a
    // later test shows, and the limit would not be reached.
    start(u"div");
    HtmlTokenClass *own = engine->token.get();
    // Any value other than the default would do here; it only has to be recognisable when it comes
    // back after the failure.
    engine->eventContext = 4;
    // The depth is set straight to its limit instead of nesting real tags, so the next synthetic
    // token is the one too many.
    engine->syntheticTokenDepth = ValEngineClass::kMaxSyntheticTokenDepth;
    struct Case {
        const char *what;
        void (*call)(ValEngineClass &);
    };
    const Case cases[] = {
        {"start tag", [](ValEngineClass &e) { e.implyStartTag(u"span", locatedName(u"span"), 0); }},
        {"end tag", [](ValEngineClass &e) { e.implyEndTag(nullptr, ValEngineClass::kOriginStartTag); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call(*engine);
            // Reached only if the call returns normally. Without it a missing exception would pass
            // unnoticed, since the checks after the block would still hold.
            ADD_FAILURE() << "no failure raised";
        } catch (const Exception &e) {
            EXPECT_NE(e.message().find(u"implied tags nested more than 64 deep"), std::u16string::npos);
        }
        // The exception leaves in the middle of implying a tag, so the token, the event context
        // and the depth must each be as they were before the call. The depth is the limit again
        // and not one above it; otherwise a caught failure would use up a level for good.
        EXPECT_EQ(engine->token.get(), own);
        EXPECT_EQ(engine->eventContext, 4);
        EXPECT_EQ(engine->syntheticTokenDepth, ValEngineClass::kMaxSyntheticTokenDepth);
    }
}

TEST_F(ImpliedTagTest, SyntheticTokenWorksOnTheEnginesColgroupMarkers)
{
    prepared();
    // Put on the engine's own token before the scope opens, so the test can see whether the
    // synthetic token gets to it.
    engine->token->impliedStack.add(ValEngineClass::kOpenColgroupMarker, nullptr);
    HtmlTokenClass *own = engine->token.get();
    {
        // From here to the closing brace engine->token is another object. The destructor brings
        // the own token back, also when the ASSERT below leaves the test early.
        ValEngineClass::SyntheticTokenScope synthetic(*engine);
        EXPECT_NE(engine->token.get(), own);
        ASSERT_EQ(engine->token->impliedStack.count(), 1u);
        // As an implied colgroup start tag records itself.
        engine->token->impliedStack.add(ValEngineClass::kOpenColgroupMarker, nullptr);
    }
    EXPECT_EQ(engine->token.get(), own);
    // One marker from before the scope and one added inside it: what was recorded on the synthetic
    // token must reach the own one, or the marker of an implied colgroup would be lost with the
    // token.
    EXPECT_EQ(own->impliedStack.count(), 2u);
    EXPECT_EQ(engine->syntheticTokenDepth, 0);
}

TEST_F(ImpliedTagTest, ImpliedEndTagWithNothingOpenDoesNothing)
{
    giveTraceFunctions();
    prepared();
    engine->implyEndTag(nullptr, ValEngineClass::kOriginEndTag);
    EXPECT_EQ(strings(*engine, u"trace"), "missing");
    // The count must stay at 0 too, because a call that closes nothing is not an implied end tag.
    EXPECT_EQ(engine->impliedEndTagCount, 0);
}

TEST_F(ImpliedTagTest, ImpliedEndTagAtTheDocumentEndStandsAtTheEndOfTheLastLine)
{
    giveTraceFunctions();
    prepared();
    // The div is put into the tree by hand and does not occur in the document's text, so the place
    // checked below comes from the end of the text and not from any tag of the div.
    QzNodeClassW *div = start(u"div");
    engine->eventContext = 4;
    engine->implyEndTag(nullptr, ValEngineClass::kOriginDocumentEnd);
    // With its only open element closed, the engine is back at the root of the tree.
    EXPECT_EQ(engine->getCurrentStructureNode(), engine->structure());
    EXPECT_TRUE(div->flags & QzNodeClassW::kClosedWithoutEndTag);
    const std::optional<LocationRecord> end = div->element()->endTagLocation();
    // Stops the test here if no place was recorded, because the optional is dereferenced next.
    ASSERT_TRUE(end);
    // The document is "<p>x</p>".
    EXPECT_EQ(end->lineNum, 1);
    // The line has eight characters, so 9 is the place just after the last one.
    EXPECT_EQ(end->charNum, 9);
    EXPECT_EQ(strings(*engine, u"trace"), "onEndTagImpliedFromDocEnd");
    EXPECT_EQ(engine->eventContext, 4);
    EXPECT_EQ(engine->lastClosedElement, div);
}

// --- The colgroup marker before an end tag

class ColgroupMarkerTest : public EndTagTest {
protected:
    // Every test of this class starts with one prepared engine, the trace functions in place and
    // an empty stack of markers.
    void SetUp() override
    {
        EndTagTest::SetUp();
        giveTraceFunctions();
        prepared();
    }

    // Needed next to start("colgroup"), which puts the element into the tree but leaves the stack
    // alone; one push after it gives a count of 1.
    void pushMarker() { engine->token->impliedStack.add(1, nullptr); }
    // Counts all entries of the stack, also values that are no colgroup markers. The table test
    // depends on that when it expects one entry to be left.
    uint32_t markers() const { return engine->token->impliedStack.count(); }
    // Gives "(none)" both when there is no current node and when the node has no element name.
    std::string current() const
    {
        const QzNodeClassW *node = engine->getCurrentStructureNode();
        const NameValueRecordW *tag = node ? node->getElementName() : nullptr;
        return tag ? u8(tag->name) : "(none)";
    }
};

TEST_F(ColgroupMarkerTest, ColEndTagKeepsTheMarker)
{
    start(u"table");
    start(u"colgroup", 1);
    pushMarker();
    // A col end tag says nothing about the colgroup around it, so neither the element nor its
    // marker is touched.
    engine->implyEndTagsForEndTag(locatedName(u"col"));
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(current(), "colgroup");
}

TEST_F(ColgroupMarkerTest, ColgroupEndTagPopsTheMarkerWithoutAnImpliedEndTag)
{
    start(u"table");
    start(u"colgroup", 1);
    pushMarker();
    // The real end tag will close the colgroup itself. Only the marker goes here; an implied end
    // tag on top would close the element before its own tag is handled.
    engine->implyEndTagsForEndTag(locatedName(u"colgroup"));
    EXPECT_EQ(markers(), 0u);
    EXPECT_EQ(current(), "colgroup");
    EXPECT_EQ(strings(*engine, u"trace"), "missing");
}

TEST_F(ColgroupMarkerTest, StaleMarkerUnderAnOpenCellIsOnlyPopped)
{
    start(u"table");
    start(u"tr", 1);
    start(u"td", 1);
    pushMarker();
    // The open elements are table, tr and td, with no colgroup among them, so the marker has
    // nothing to close. Popping it must not take the td along.
    engine->implyEndTagsForEndTag(locatedName(u"span"));
    EXPECT_EQ(markers(), 0u);
    EXPECT_EQ(current(), "td");
    EXPECT_EQ(strings(*engine, u"trace"), "missing");
}

TEST_F(ColgroupMarkerTest, TableEndTagClosesTheColgroupAndPopsItsMarkerOnce)
{
    // The stack will hold 0 and above it the marker, while the tree holds table and in it
    // colgroup.
    start(u"table");
    QzNodeClassW *colgroup = start(u"colgroup", 1);
    // A value of the start-tag rules under the colgroup's marker must survive.
    engine->token->impliedStack.add(0, nullptr);
    pushMarker();
    // The colgroup is closed by an implied end tag, and the table stays current for the real end
    // tag still to be handled.
    engine->implyEndTagsForEndTag(locatedName(u"table"));
    // One marker for the one colgroup closed: the implied end tag does not pop another.
    ASSERT_EQ(markers(), 1u);
    EXPECT_EQ(engine->token->impliedStack[0], 0);
    EXPECT_EQ(current(), "table");
    // Shows that the colgroup was closed for lack of an end tag and not merely left behind as the
    // current node moved up.
    EXPECT_EQ(colgroup->flags & QzNodeClassW::kClosedWithoutEndTag, QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(strings(*engine, u"trace"), "onEndTagImpliedFromEndTag");
}

// --- The start tag's rules

class ImpliedTagRuleTest : public EndTagTest {
protected:
    // Adds the elements the cases need on top of those of the base fixture. The category comes
    // first because its id goes into each item.
    void SetUp() override
    {
        EndTagTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        // The number becomes the third value of set(): 1 for elements such as dt, option and th,
        // whose end tags the cases leave out, 2 for meta and wbr, which have no end tag, and 0 for
        // the rest. The first entry spells out std::pair so that the type of the list can be
        // deduced from it.
        for (auto [name, endKind] : {std::pair{u"dl", 0},
                                     {u"dt", 1},
                                     {u"dd", 1},
                                     {u"select", 0},
                                     {u"option", 1},
                                     {u"optgroup", 1},
                                     {u"ruby", 0},
                                     {u"rt", 1},
                                     {u"rp", 1},
                                     {u"th", 1},
                                     {u"thead", 1},
                                     {u"title", 0},
                                     {u"meta", 2},
                                     {u"wbr", 2},
                                     {u"cfoutput", 0}}) {
            NewItemRecord item;
            item.setName(name);
            item.set(category, 0, endKind, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // Runs a single line as a whole job and returns its element tree as text. The document type is
    // set before the run, so a line that starts with something like "<ul>" is not treated as a
    // fragment that needs sections.
    std::string outlineOf(std::u16string_view line, uint32_t docType = kHtml5)
    {
        const int32_t job = newJob({.lines = {line}});
        presetDocType(job, docType);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return elementOutline(engineOf(result)->structure());
    }
};

TEST_F(ImpliedTagRuleTest, StartTagsCloseAndOpenTheElementsLeftOut)
{
    struct Case {
        const char16_t *line;
        const char *outline;
        // The outline follows the document type: "<body></body>" alone stays "body" with this
        // default, but gets an implied html and head with the value in the last case.
        uint32_t docType = kHtml401;
    };
    // In an outline, brackets mean inside and a space means next to: "p div" shows that div closed
    // the p, "p(span)" that span did not. The names blockquotes and d check that block names are
    // compared whole. In the nested list the inner li must not close the outer one, since a ul
    // lies between them. For "<dl><dt><p>a<p>b<dd>c</dl>" the second p closes the first, and dd
    // then closes both the open p and the dt.
    const Case cases[] = {
        {u"<p>a<div>b</div>", "p div"},
        {u"<p>a<span>b</span></p>", "p(span)"},
        {u"<p>a<BlockQuote>b</BlockQuote>", "p BlockQuote"},
        {u"<p>a<blockquotes>b</blockquotes></p>", "p(blockquotes)"},
        {u"<p>a<d>b</d></p>", "p(d)"},
        {u"<ul><li>a<LI>b</ul>", "ul(li LI)"},
        {u"<ul><li>a<li>b</ul>", "ul(li li)"},
        {u"<ul><li>a<ul><li>b</ul></ul>", "ul(li(ul(li)))"},
        {u"<dl><dt>a<dd>b<dt>c</dl>", "dl(dt dd dt)"},
        {u"<dl><dt><p>a<p>b<dd>c</dl>", "dl(dt(p p) dd)"},
        {u"<ul><li><p>a<li>b</ul>", "ul(li(p) li)"},
        {u"<select><option>a<optgroup><option>b<optgroup><option>c</select>",
         "select(option optgroup(option) optgroup(option))"},
        {u"<ruby>a<rt>b<rp>c</ruby>", "ruby(rt rp)"},
        {u"<table><tr><td>x</table>", "table(tbody*(tr(td)))"},
        {u"<table><TR><td>x</table>", "table(tbody*(TR(td)))"},
        {u"<table><tbody><tr><td>x</table>", "table(tbody(tr(td)))"},
        {u"<table><tr><td>a<th>b<tr><td>c</table>", "table(tbody*(tr(td th) tr(td)))"},
        {u"<table><thead><tr><td>a<tbody><tr><td>b</table>", "table(thead(tr(td)) tbody(tr(td)))"},
        {u"<table><col></table>", "table(colgroup*(col))"},
        {u"<table><colgroup><col><col><tr><td>x</table>", "table(colgroup(col col) tbody*(tr(td)))"},
        {u"<title>x</title>", "html*(head*(title))"},
        {u"<head></head>", "html*(head)"},
        {u"<html><meta></html>", "html(head*(meta))"},
        {u"<html><body></body></html>", "html(head* body)"},
        {u"<body></body>", "body"},
        {u"<body></body>", "html*(head* body)", 0x40100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.line));
        EXPECT_EQ(outlineOf(c.line, c.docType), c.outline);
    }
}

TEST_F(ImpliedTagRuleTest, TagHookRunsBeforeTheImpliedTags)
{
    // Both functions append to the same variable, so the order of the two words in it is the order
    // in which they ran.
    store().configString[5] = u"function onStartTagPre_div() { $trace[] = \"pre\"; }\n"
                              u"function onEndTagImpliedFromStartTag() { $trace[] = \"implied end\"; }\n";
    // The program compiled earlier is dropped so that the next build takes up the new text. This
    // has to happen before the job is created and run.
    store().compiledProgram[9].reset();
    ASSERT_FALSE(store().buildProgram(9)->hasError());
    // The tag is written DIV while the function is named for div, so the hook is found whatever
    // the case of the tag. The open p gives the div something to close.
    const int32_t job = newJob({.lines = {u"<p>a<DIV>b</DIV>"}});
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    EXPECT_EQ(strings(*engineOf(result), u"trace"), "pre,implied end");
}

TEST_F(ImpliedTagRuleTest, ElementEntersTheTreeWithItsMarks)
{
    VTLSetFlag(validator, 1000, 0x10000, 1);
    const int32_t job = newJob({.lines = {u"<div><br/><foo></foo></div>"}});
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    StructureStoreW &tree = *engineOf(result)->structure();
    const QzNodeClassW *br = tree.findNextElement(&tree, u"br", nullptr, 0);
    const QzNodeClassW *foo = tree.findNextElement(&tree, u"foo", nullptr, 0);
    // The marks are read through both pointers, so the test ends here if either element did not
    // enter the tree.
    ASSERT_TRUE(br && foo);
    EXPECT_TRUE(br->extraFlags() & 0x40);
    // Bit 0x10 is clear on the known br and set on the unknown foo; a mark left over from one
    // element for another would show in this pair.
    EXPECT_FALSE(br->extraFlags() & 0x10);
    // An unknown element is no valid element; the token's mark is used up.
    EXPECT_TRUE(foo->extraFlags() & 0x10);
    EXPECT_FALSE(engineOf(result)->token->notAllowedHere);
}

TEST_F(ImpliedTagRuleTest, SpellingTextIsHandedOnWhereATagBreaksIt)
{
    struct Case {
        const char16_t *name;
        int8_t endKind;
        const char16_t *current; // null: nothing open
        bool flushed;
    };
    // Inline tags such as b and SPAN leave the text together, as does wbr, because a word may run
    // on across them. A br or a div ends it. With nothing open even a div hands nothing on.
    const Case cases[] = {
        {u"wbr", 2, u"div", false},   {u"br", 2, u"div", true},  {u"b", 0, u"b", false},
        {u"SPAN", 0, u"SPAN", false}, {u"div", 0, u"div", true}, {u"div", 0, nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        prepared();
        QzNodeClassW *open = c.current ? start(c.current) : nullptr;
        // The token is made to look like the start tag that is about to be handled, while the
        // element opened above stays the current one.
        engine->token->attributes.tagNameNode->name = locatedName(c.name);
        engine->token->elementKind = c.endKind;
        engine->reports.words.pendingSpellText = StrStoreW(u"some text");
        engine->flushSpellingTextAtStartTag();
        EXPECT_EQ(engine->reports.words.pendingSpellText.isEmpty(), c.flushed);
        if (open) {
            // The open element gets bit 0x4 only if the text was handed on by a tag of a kind
            // other than 2. So br empties the text and leaves the div unmarked, while a div inside
            // a div marks the outer one.
            EXPECT_EQ((open->extraFlags() & 0x4) != 0, c.flushed && c.endKind != 2);
        }
    }
}

TEST_F(ImpliedTagRuleTest, AttributeListIsSkippedForCfTagsWhenProgramsAskForIt)
{
    prepared();
    HtmlTokenClass &tag = *engine->token;
    for (const bool on : {false, true}) {
        // The whole word is replaced, so bit 0x80 is the only one that differs between the two
        // rounds.
        engine->stateWord = on ? 0x80 : 0;
        for (const char16_t *name : {u"CFoutput", u"div"}) {
            SCOPED_TRACE(u8(name) + (on ? " on" : " off"));
            // Cleared for each name, or a true from an earlier round could pass for the result of
            // this one.
            tag.stopTag = false;
            tag.attributes.tagNameNode->name = locatedName(name);
            engine->checkSkipAttributeList();
            // True for just one of the four combinations: the bit is set and the name starts with
            // cf, here written with capitals.
            EXPECT_EQ(tag.stopTag, on && name[0] == u'C');
        }
    }
}

} // namespace
} // namespace vtl::test
