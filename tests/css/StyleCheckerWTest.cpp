/*
 * Feeds short style texts to the checker and compares what it posts, and where, with strings of
 * the form "id@line:column+length". The first test uses a bare recording host; the others use the
 * fixture, whose engine-wide switch gives the parse findings their ids. Most tests prepare an
 * empty sheet and then hand their text to parse() or parseStyleAttribute(), so the places count
 * from column 1 of that text. The fixture's helpers read through its engine and checker pointers,
 * which therefore have to be set first.
 */
#include "CssTestUtil.h"
#include "RecordingStyleHost.h"

#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using StyleCheckerWTest = CssIdTest;

// The checker on a host of its own, no engine behind it: what reading a text finds reaches the
// host at its place, with the ids the host's flag gives, and nothing once the host's message
// limit is reached.
TEST(StyleCheckerOnHost, ReadingPostsThroughTheHost)
{
    // Places can lie just past the text: "{ a { x: y } " has 13 characters, and its missing brace
    // is reported at column 14. In the second row "color: red;" fills columns 1 to 11, so the
    // extra semicolon is at 12.
    const struct {
        std::u16string_view text;
        uint32_t flags;
        uint8_t kind;
        bool extraIds;
        const char *findings;
    } cases[] = {
        {u"color red", parseflag::kDeclarations, stylectx::kTopLevel, false, "2014100700@1:1+9"},
        {u"color: red;; width: 1px", parseflag::kDeclarations, stylectx::kTopLevel, false, "-1@1:12+1w"},
        {u"color: red; width: 1px", parseflag::kDeclarations, stylectx::kTopLevel, false, ""},
        {u"", 0, stylectx::kMedia, true, "2019070609@1:1+-1"},
        {u"", 0, stylectx::kMedia, false, "-1@1:1+-1"},
        {u"{ a { x: y } ", 0, stylectx::kMedia, true, "2019070612@1:14+1"},
    };
    // Each row runs twice. The host records whatever it is sent, so an empty result at the limit
    // shows that the checker itself held back.
    for (const bool limit : {false, true})
        for (const auto &c : cases) {
            SCOPED_TRACE(u8(StrStoreW(c.text)) + (limit ? " at the limit" : ""));
            RecordingStyleHost host;
            host.extraIds = c.extraIds;
            host.limitReached = limit;
            // The arguments hold only a pointer to this text, so it has to live until
            // parseStyles() returns.
            StrStoreEx styles = locatedText(c.text);
            StyleParseArgs args;
            args.styles = &styles;
            args.flags = c.flags;
            args.contextKind = c.kind;
            host.checker.parseStyles(args);
            EXPECT_EQ(host.located(), limit ? "" : c.findings);
        }
}

// The blocks of at-rules, as their handlers hand them over: the braces are checked here.
TEST_F(StyleCheckerWTest, BracesOfAtRuleBlocks)
{
    // Reading ends at the brace that closes the block, so "b { z: w }" after it leaves no
    // declaration. In "a / b {" the opening brace is reported missing at column 1, the '{' itself
    // at 7, and the missing end at 8, one past the last character.
    const struct {
        std::u16string_view text;
        uint8_t kind;
        const char *findings;
        const char *declarations;
    } cases[] = {
        {u"", stylectx::kMedia, "2019070609@1:1+-1", ""},
        {u"{ }", stylectx::kMedia, "2010020400@1:1+3w", ""},
        {u"{ a { x: y } ", stylectx::kMedia, "2019070612@1:14+1", "x:y"},
        {u"{ a { x: y } } b { z: w }", stylectx::kMedia, "", "x:y"},
        // The '{' missing before a descriptor: reading resumes after the block's '}'.
        {u"color: red; } x", stylectx::kFontFace, "2019070610@1:1+1", ""},
        {u"{ src: a; font-family: b } x", stylectx::kFontFace, "", "src:a | font-family:b"},
        {u"a / b {", stylectx::kFontFace, "2019070610@1:1+1 2014100700@1:7+1 2019070612@1:8+1", ""},
        {u"x", stylectx::kPage, "2019070614@1:1+1 2019070611@1:2+1", ""},
        {u":first { margin: 0 }", stylectx::kPage, "", "margin:0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        // A newly prepared engine for each row keeps the findings and declarations of the row
        // before out of the comparison.
        prepareSheet({u""});
        parse(c.text, 0, c.kind);
        EXPECT_EQ(located(), c.findings);
        EXPECT_EQ(declarations(), c.declarations);
    }
    prepareSheet({u""});
    parse(u"", 0, stylectx::kMedia);
    EXPECT_EQ(textOf(2019070609), "Expected a left curly brace ('{') to start a block for @media here. Is the block "
                                  "missing or misplaced? An @media-rule should be formatted like this: @media "
                                  "<media-query-list> { <group-rule-body> }. Visit "
                                  "https://developer.mozilla.org/en-US/docs/Web/CSS/@media for more information.");
    // This text gives two findings, so the one wanted is picked by its id.
    prepareSheet({u""});
    parse(u"x", 0, stylectx::kPage);
    EXPECT_EQ(textOf(2019070611), "Expected a declaration block for @page here. Is it missing or misplaced?");
}

// The group has no selectors, so the element name alone decides the match: "P" matches "p"
// whatever the case and gives 1, another name gives -1. The star of "*zoom" is absent from the
// listed name, yet findPropertyIgnoringHacks() still passes that declaration over.
TEST_F(StyleCheckerWTest, StyleAttributesAreDeclarationsOfTheirElement)
{
    prepareSheet({u""});
    const StrStoreEx element = locatedText(u"p", 2);
    StrStoreEx value = locatedText(u"color: red; *zoom: 1", 2);
    StyleSelectorGroup *g = checker->parseStyleAttribute(value, element, false);
    // Stops the test here on null, since the group is dereferenced below.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(declarations(), "color:red | zoom:1");
    EXPECT_TRUE(g->isStyleAttribute());
    EXPECT_EQ(g->selectors.inarray, 0);
    EXPECT_EQ(g->targetsElement(StrStoreW(u"P")), 1);
    EXPECT_EQ(g->targetsElement(StrStoreW(u"div")), -1);
    EXPECT_EQ(g->findPropertyIgnoringHacks(u"zoom"), -1);
    EXPECT_TRUE(declaration(0).isInlineStyle());
    EXPECT_EQ(located(), "");
}

TEST_F(StyleCheckerWTest, HtmlStyleAttributeIsReadOnceATagAndAnswersHasCssProperty)
{
    ValEngineClass &html = prepareHtml({.lines = {u"<p style=\"Color: red; x y\">t</p>"}});
    // prepareHtml() does not set the fixture's pointers as prepareSheet() does, so they are set by
    // hand before the helpers use them.
    engine = &html;
    checker = &dynamic_cast<StyleCheckerW &>(html.styleChecker());
    html.attachStyleLists();
    ASSERT_TRUE(html.nextHtmlToken());
    html.parseTagNodes(0, 1);
    ErrorStoreW error;
    html.interpreter->programType = progtype::kStartTag;
    EXPECT_TRUE(hasCssProperty(*html.interpreter, error, u"color"));
    EXPECT_FALSE(hasCssProperty(*html.interpreter, error, u"margin"));
    // Comes after two property queries on the same tag; one declaration and one finding are
    // expected for all three calls together. In the line, the value starts at column 11 and "x y"
    // at 23.
    html.checkInlineStyleAttribute(0);
    EXPECT_EQ(declarations(), "Color:red");
    // The value's places are those of the document.
    EXPECT_EQ(located(), "2014100700@1:23+3");
}

// A check job through the exports, as a host runs one.
TEST_F(StyleCheckerWTest, RunJobGivesTheMissingBraceItsIdOnlyWithTheSwitch)
{
    const int32_t with = run({.type = 10, .lines = {u"p { color: red"}});
    EXPECT_EQ(findingWithId(with, 2019070613).line, 1);
    EXPECT_NE(
        findingWithId(with, 2019070613).text.find("Cannot find a right (ending) curly brace for this style rule (}). "),
        std::string::npos);
    // The fixture turned the switch on; from here the same sheet runs without it.
    VTLSetFlag2(26000, 0x2000, 0);
    const int32_t without = run({.type = 10, .lines = {u"p { color: red"}});
    EXPECT_EQ(findingWithId(without, 2019070613).type, 0);
    bool found = false;
    // Only the id is gone: the finding is still reported, so it is searched for by its text.
    for (const ListedFinding &f : findings(without))
        found = found || f.text.find("Cannot find a right (ending) curly brace") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(StyleCheckerWTest, MessageLimitStopsReading)
{
    prepareSheet({u""});
    // Set after prepareSheet(), which puts a new engine in place. With the value 2, the stray
    // braces at columns 1 and 3 are reported, those at 5 and 7 are not, and the rule behind them
    // leaves no declaration.
    setEngineOptionInteger(*engine, 4001, 2);
    parse(u"} } } } p { a: b }", 0, stylectx::kTopLevel);
    EXPECT_EQ(located(), "2019070616@1:1+1 2019070616@1:3+1");
    EXPECT_EQ(declarations(), "");
}

} // namespace
} // namespace vtl::test
