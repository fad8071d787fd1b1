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
    StyleSelectorSimple &outer = *group(1).selectors.items[0]->compounds.items[0];
    auto argument = std::make_unique<StyleSelectorSimple>();
    StyleSelectorSimple *inner = argument.get();
    outer.addNegation(argument.release());
    inner->markInvalid();
    EXPECT_TRUE(inner->flags & StyleSelectorSimple::kNegation);
    EXPECT_TRUE(group(1).selectors.items[0]->hasInvalidCompound());
    EXPECT_EQ(group(1).countInvalidSelectors(), 1);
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
