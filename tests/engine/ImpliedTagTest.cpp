// Omitted tags: the events of implied start tags, the skeleton rules, the bound on nested
// synthetic tokens, the colgroup marker before an end tag, and the engine's own token record
// and event context coming back on every way out.
#include "EndTagTestUtil.h"

#include "core/Exception.h"

namespace vtl::test {
namespace {

using ImpliedTagTest = EndTagTest;

// No element is open when body is asked for, so the missing ancestors come first: one call gives
// three events in the order html, head, body. Origin 0 is reported as a start tag, which gives the
// FromStartTag names in the trace.
TEST_F(ImpliedTagTest, ImpliedBodyWithNothingOpenImpliesHtmlAndHeadFirst)
{
    giveTraceFunctions();
    prepared();
    const StrStoreEx source = locatedName(u"body", 2, 3);
    engine->implyStartTag(u"body", source, 0);
    EXPECT_EQ(strings(*engine, u"trace"), "onStartTagImpliedFromStartTag,html,onStartTagImpliedFromStartTag,head,"
                                          "onStartTagImpliedFromStartTag,body");
}

// With html already open only the head itself is implied, so there is one event. The origin
// argument picks its name: kOriginEndTag gives onStartTagImpliedFromEndTag where origin 0 gives
// the FromStartTag form.
TEST_F(ImpliedTagTest, ImpliedStartTagFoundAtAnEndTagFiresItsOwnEvent)
{
    giveTraceFunctions();
    prepared();
    start(u"html");
    engine->implyStartTag(u"head", locatedName(u"head"), ValEngineClass::kOriginEndTag);
    EXPECT_EQ(strings(*engine, u"trace"), "onStartTagImpliedFromEndTag,head");
}

// strings() gives "missing" when the program never set $trace, so that answer means that no event
// function ran.
TEST_F(ImpliedTagTest, SkeletonRulesImplyNothingWhereTheDocumentHasIt)
{
    struct Case {
        const char *what;
        void (*build)(EndTagTest &, ValEngineClass &);
        const char16_t *name;
    };
    // The first case asks for BODY in upper case against an open body, so the comparison must
    // ignore case. The second has a head that is already closed, which still counts as present.
    // The third opens nothing and sets only the state bit.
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
        {"after </html>",
         [](EndTagTest &, ValEngineClass &e) { e.stateWord |= enginestate::kHtmlEndTagSeen; }, u"body"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        giveTraceFunctions();
        prepared();
        // The state is built after prepared(), on the engine that implyStartTag() is then called
        // on.
        c.build(*this, *engine);
        engine->implyStartTag(c.name, locatedName(c.name), 0);
        EXPECT_EQ(strings(*engine, u"trace"), "missing");
    }
}

// The depth is set to the limit by hand instead of nesting 64 real tokens. Both ways of implying a
// tag must then raise the exception and leave the engine as it was.
TEST_F(ImpliedTagTest, SyntheticTokensNestAtMost64Deep)
{
    prepared();
    start(u"div");
    // The token pointer and the context value 4 are noted here so that the checks after the
    // exception can tell whether the engine's own state came back.
    HtmlTokenClass *own = engine->token.get();
    engine->eventContext = 4;
    engine->syntheticTokenDepth = ValEngineClass::kMaxSyntheticTokenDepth;
    struct Case {
        const char *what;
        void (*call)(ValEngineClass &);
    };
    const Case cases[] = {
        {"start tag", [](ValEngineClass &e) { e.implyStartTag(u"span", locatedName(u"span"), 0); }},
        {"end tag", [](ValEngineClass &e) { e.implyEndTag(nullptr, ValEngineClass::kOriginStartTag); }},
    };
    // Both cases run on the same engine, so the end tag case also starts from what the failed
    // start tag left behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call(*engine);
            ADD_FAILURE() << "no failure raised";
        } catch (const Exception &e) {
            EXPECT_NE(e.message().find(u"implied tags nested more than 64 deep"), std::u16string::npos);
        }
        EXPECT_EQ(engine->token.get(), own);
        EXPECT_EQ(engine->eventContext, 4);
        // A refused token must not change the depth: it is still the limit, neither one more nor
        // one less.
        EXPECT_EQ(engine->syntheticTokenDepth, ValEngineClass::kMaxSyntheticTokenDepth);
    }
}

// The scope puts another token in place of the engine's own but carries the implied stack over,
// and hands the stack back when it ends. Without the way back, a marker added by an implied
// colgroup would be lost with the synthetic token.
TEST_F(ImpliedTagTest, SyntheticTokenWorksOnTheEnginesColgroupMarkers)
{
    prepared();
    engine->token->impliedStack.add(ValEngineClass::kOpenColgroupMarker, nullptr);
    HtmlTokenClass *own = engine->token.get();
    {
        ValEngineClass::SyntheticTokenScope synthetic(*engine);
        EXPECT_NE(engine->token.get(), own);
        ASSERT_EQ(engine->token->impliedStack.count(), 1u);
        // As an implied colgroup start tag records itself.
        engine->token->impliedStack.add(ValEngineClass::kOpenColgroupMarker, nullptr);
    }
    EXPECT_EQ(engine->token.get(), own);
    // One marker from before the scope and one added inside it make 2.
    EXPECT_EQ(own->impliedStack.count(), 2u);
    EXPECT_EQ(engine->syntheticTokenDepth, 0);
}

// With no open element there is nothing to close, so neither an event nor the counter may show a
// trace of the call.
TEST_F(ImpliedTagTest, ImpliedEndTagWithNothingOpenDoesNothing)
{
    giveTraceFunctions();
    prepared();
    engine->implyEndTag(nullptr, ValEngineClass::kOriginEndTag);
    EXPECT_EQ(strings(*engine, u"trace"), "missing");
    EXPECT_EQ(engine->impliedEndTagCount, 0);
}

// An end tag implied by the document end has no source text of its own, so its location is taken
// from the end of the last line.
TEST_F(ImpliedTagTest, ImpliedEndTagAtTheDocumentEndStandsAtTheEndOfTheLastLine)
{
    giveTraceFunctions();
    prepared();
    QzNodeClassW *div = start(u"div");
    engine->eventContext = 4;
    engine->implyEndTag(nullptr, ValEngineClass::kOriginDocumentEnd);
    EXPECT_EQ(engine->getCurrentStructureNode(), engine->structure());
    EXPECT_TRUE(div->flags & QzNodeClassW::kClosedWithoutEndTag);
    const LocationRecord *end = div->element()->endTagLocation;
    ASSERT_NE(end, nullptr);
    // The document is "<p>x</p>".
    EXPECT_EQ(end->lineNum, 1);
    // The line has 8 characters (3 + 1 + 4), so the position just behind the last one is column 9.
    EXPECT_EQ(end->charNum, 9);
    EXPECT_EQ(strings(*engine, u"trace"), "onEndTagImpliedFromDocEnd");
    // The event runs with a context of its own; the 4 set above must be back afterwards.
    EXPECT_EQ(engine->eventContext, 4);
    EXPECT_EQ(engine->lastClosedElement, div);
}

// --- The colgroup marker before an end tag

class ColgroupMarkerTest : public EndTagTest {
protected:
    void SetUp() override
    {
        EndTagTest::SetUp();
        giveTraceFunctions();
        prepared();
    }

    void pushMarker() { engine->token->impliedStack.add(1, nullptr); }
    // Counts whatever is on the stack, not just entries with the value 1.
    uint32_t markers() const { return engine->token->impliedStack.count(); }
    std::string current() const
    {
        const QzNodeClassW *node = engine->getCurrentStructureNode();
        const NameValueRecordW *tag = node ? node->getElementName() : nullptr;
        return tag ? u8(tag->name) : "(none)";
    }
};

// An end tag for col belongs inside the colgroup, so the colgroup stays open and its marker must
// stay with it.
TEST_F(ColgroupMarkerTest, ColEndTagKeepsTheMarker)
{
    start(u"table");
    start(u"colgroup", 1);
    pushMarker();
    engine->implyEndTagsForEndTag(locatedName(u"col"));
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(current(), "colgroup");
}

// The colgroup's own end tag takes the marker away but implies nothing: the element is still
// current after the call and no event has fired.
TEST_F(ColgroupMarkerTest, ColgroupEndTagPopsTheMarkerWithoutAnImpliedEndTag)
{
    start(u"table");
    start(u"colgroup", 1);
    pushMarker();
    engine->implyEndTagsForEndTag(locatedName(u"colgroup"));
    EXPECT_EQ(markers(), 0u);
    EXPECT_EQ(current(), "colgroup");
    EXPECT_EQ(strings(*engine, u"trace"), "missing");
}

// The current element is a td, not a colgroup, so the marker has no element to close. It is
// removed, and the cell stays open.
TEST_F(ColgroupMarkerTest, StaleMarkerUnderAnOpenCellIsOnlyPopped)
{
    start(u"table");
    start(u"tr", 1);
    start(u"td", 1);
    pushMarker();
    engine->implyEndTagsForEndTag(locatedName(u"span"));
    EXPECT_EQ(markers(), 0u);
    EXPECT_EQ(current(), "td");
    EXPECT_EQ(strings(*engine, u"trace"), "missing");
}

TEST_F(ColgroupMarkerTest, TableEndTagClosesTheColgroupAndPopsItsMarkerOnce)
{
    start(u"table");
    QzNodeClassW *colgroup = start(u"colgroup", 1);
    // A value of the start-tag rules under the colgroup's marker must survive.
    engine->token->impliedStack.add(0, nullptr);
    pushMarker();
    // The stack goes from 0, 1 to just 0, and the current element from colgroup back to table.
    engine->implyEndTagsForEndTag(locatedName(u"table"));
    // One marker for the one colgroup closed: the implied end tag does not pop another.
    ASSERT_EQ(markers(), 1u);
    EXPECT_EQ(engine->token->impliedStack[0], 0);
    EXPECT_EQ(current(), "table");
    EXPECT_EQ(colgroup->flags & QzNodeClassW::kClosedWithoutEndTag, QzNodeClassW::kClosedWithoutEndTag);
    EXPECT_EQ(strings(*engine, u"trace"), "onEndTagImpliedFromEndTag");
}

} // namespace
} // namespace vtl::test
