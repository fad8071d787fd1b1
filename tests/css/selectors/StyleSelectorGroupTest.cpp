#include "css/CssTestUtil.h"

#include "config/CfgStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class SelectorQueryTest : public CssTest {
protected:
    // The groups of the sheet's rules.
    void rules(std::u16string_view sheet)
    {
        prepareSheet({sheet});
        checker->checkStyleSheet();
    }
};

TEST_F(SelectorQueryTest, WhichElementsTheSubjectsAre)
{
    rules(u"div, .a, *, p.a { x: y } h1, h2 { x: y } div > p, p > div, DIV, *, .a { x: y }");
    const StyleSelectorGroup &mixed = group(0);
    EXPECT_EQ(mixed.targetsElement(StrStoreW(u"p")), 1);
    EXPECT_EQ(mixed.targetsElement(StrStoreW(u"span")), 1);
    EXPECT_EQ(group(1).targetsElement(StrStoreW(u"p")), -1);
    EXPECT_EQ(group(1).targetsElement(StrStoreW(u"h2")), 1);

    const char16_t *const divOrSpan[] = {u"div", u"span", u""};
    const StyleSelectorGroup &subjects = group(2);
    const bool expected[] = {false, true, true, false, false};
    for (int32_t i = 0; i < subjects.selectors.inarray; ++i)
        EXPECT_EQ(subjects.selectors.items[i]->subjectIsOneOf(divOrSpan), expected[i]) << i;
    EXPECT_FALSE(subjects.allSubjectsAreOneOf(divOrSpan));
    const char16_t *const headings[] = {u"h1", u"H2", u""};
    EXPECT_TRUE(group(1).allSubjectsAreOneOf(headings));
}

TEST_F(SelectorQueryTest, PropertiesClassesIdsAndPseudoClasses)
{
    rules(u"a:hover, A:HOVER, a:not(:hover), #X.y div { *color: red; color: blue; COLOR: green }");
    const StyleSelectorGroup &g = group(0);
    EXPECT_EQ(g.findProperty(u"color"), 0);
    EXPECT_EQ(g.findPropertyIgnoringHacks(u"color"), 1);
    EXPECT_EQ(g.findProperty(u"margin"), -1);
    EXPECT_TRUE(g.selectors.items[0]->usesPseudoClass(u"hover"));
    EXPECT_TRUE(g.selectors.items[1]->usesPseudoClass(u"hover"));
    EXPECT_FALSE(g.selectors.items[2]->usesPseudoClass(u"hover"));
    EXPECT_EQ(g.findSelectorUsingPseudoClass(u"not(:hover)"), 2);
    EXPECT_NE(g.findClass(StrStoreW(u"y")), nullptr);
    EXPECT_EQ(g.findClass(StrStoreW(u"Y")), nullptr);
    EXPECT_NE(g.findId(StrStoreW(u"X")), nullptr);
    EXPECT_NE(g.findCompoundOfElement(StrStoreW(u"DIV")), nullptr);
    EXPECT_EQ(checker->findSelectorGroupByClass(StrStoreW(u"y")), &g);
    EXPECT_EQ(checker->findSelectorGroupById(StrStoreW(u"nope")), nullptr);
    EXPECT_EQ(checker->findSelectorGroupByElement(StrStoreW(u"div")), &g);

    // In a standards-compliant check the hack keeps its prefix: both queries find the second.
    prepareSheet({u"p { *color: red; color: blue }"});
    engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    checker->checkStyleSheet();
    EXPECT_EQ(group(0).findProperty(u"color"), 1);
    EXPECT_EQ(group(0).findPropertyIgnoringHacks(u"color"), 1);
}

TEST_F(SelectorQueryTest, InvalidCompoundsClimbAndCount)
{
    rules(u"a, b[, c { x: y } p, q { x: y }");
    EXPECT_EQ(group(0).countInvalidSelectors(), 1);
    EXPECT_EQ(group(1).countInvalidSelectors(), 0);
    // An invalid :not() argument marks the compound selector it stands in.
    StyleSelectorSimple &outer = *group(1).selectors.items[0]->compound(0);
    auto argument = std::make_unique<StyleSelectorSimple>();
    StyleSelectorSimple *inner = argument.get();
    outer.addNegation(argument.release());
    inner->markInvalid();
    EXPECT_TRUE(inner->flags & StyleSelectorSimple::kNegation);
    EXPECT_TRUE(group(1).selectors.items[0]->hasInvalidCompound());
    EXPECT_EQ(group(1).countInvalidSelectors(), 1);
}

// A sheet keeps a record for every selector and compound selector it read: each holds only what
// was written, the seldom parts in a record of their own, and texts and places it was read from
// are not kept.
TEST_F(SelectorQueryTest, RecordsHoldOnlyWhatWasWritten)
{
    rules(u"p, .a.b, \\64iv, a:hover, ns|q { x: y }");
    const StyleSelectorGroup &g = group(0);
    ASSERT_EQ(g.selectors.inarray, 5);
    auto compound = [&](int32_t i) -> const StyleSelectorSimple & { return *g.selectors.items[i]->compound(0); };
    EXPECT_EQ(compound(0).typeSelector(), u"p");
    EXPECT_EQ(compound(0).typeLocation(), LocationRecord(1, 1, 1));
    EXPECT_FALSE(compound(0).hasRareParts());
    EXPECT_EQ(compound(0).classCount(), 0);
    EXPECT_EQ(compound(0).classAt(0), nullptr);
    EXPECT_TRUE(compound(1).typeSelector().isEmpty());
    ASSERT_EQ(compound(1).classCount(), 2);
    EXPECT_EQ(compound(1).classAt(0)->view(), u"a");
    EXPECT_EQ(compound(1).classAt(0)->where, LocationRecord(1, 1, 5));
    EXPECT_EQ(compound(1).classAt(1)->view(), u"b");
    EXPECT_EQ(compound(1).classAt(1)->where, LocationRecord(1, 1, 7));
    EXPECT_EQ(compound(1).classAt(2), nullptr);
    // The empty type selector still stands where the compound selector begins.
    EXPECT_EQ(compound(1).typeLocation(), LocationRecord(-1, 1, 4));
    EXPECT_FALSE(compound(1).hasRareParts());
    // An escape keeps the name as written, for its note.
    EXPECT_EQ(compound(2).typeSelector(), u"div");
    ASSERT_NE(compound(2).typeAsWritten(), nullptr);
    EXPECT_EQ(*compound(2).typeAsWritten(), u"\\64iv");
    // Pseudo-names and prefixes have the record, which keeps where the compound selector stood.
    ASSERT_TRUE(compound(3).hasRareParts());
    EXPECT_EQ(compound(3).location(), LocationRecord(7, 1, 17));
    ASSERT_NE(compound(4).namespacePrefix(), nullptr);
    EXPECT_EQ(*compound(4).namespacePrefix(), u"ns");
    EXPECT_EQ(compound(4).typeSelector(), u"q");
    // Only a selector where no rule may stand keeps its place.
    EXPECT_FALSE(g.selectors.items[0]->location().isKnown());
}

// The first compound selector lies in the selector's record; only a selector that goes on after
// it has room for more.
TEST_F(SelectorQueryTest, OnlyASelectorOfSeveralCompoundsHasRoomForMore)
{
    rules(u"p, a b > c, a >, [x] { x: y }");
    const StyleSelectorGroup &g = group(0);
    ASSERT_EQ(g.selectors.inarray, 4);
    const struct {
        bool chain;
        const char *types;
    } expected[] = {{false, "p"}, {true, "a b c"}, {true, "a"}, {false, ""}};
    for (int32_t i = 0; i < 4; ++i) {
        const StyleSelector &s = *g.selectors.items[i];
        std::string types;
        for (int32_t j = 0; j < s.compoundCount(); ++j)
            types += (j ? " " : "") + u8(s.compound(j)->typeSelector());
        EXPECT_EQ(s.isChain(), expected[i].chain) << i;
        EXPECT_EQ(types, expected[i].types) << i;
        EXPECT_EQ(s.compound(s.compoundCount()), nullptr) << i;
    }
}

TEST_F(SelectorQueryTest, SvgOnlySubjectsNeedTheConfigurationAndADeclaration)
{
    const int32_t svg = addCategory(u"SVG shapes");
    const int32_t html = addCategory(u"HTML text");
    for (const auto &[name, category] : {std::pair{u"circle", svg}, {u"a", svg}, {u"a", html}})
        addTag(name, category);
    rules(u"circle { r: 1 } a { x: y } circle {}");
    EXPECT_TRUE(group(0).allSubjectsAreSvg());
    EXPECT_FALSE(group(1).allSubjectsAreSvg());
    EXPECT_FALSE(group(2).allSubjectsAreSvg());
    EXPECT_TRUE(declaration(0).ruleSubjectsAreSvg());
}

} // namespace
} // namespace vtl::test
