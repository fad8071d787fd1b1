#include "CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Findings of these steps carry their ids only with the engine-wide switch; it is on here.
using RuleSetTest = CssIdTest;

TEST_F(RuleSetTest, SheetsGiveTheirFindingsAndDeclarations)
{
    const struct {
        std::u16string_view sheet;
        const char *findings;
        const char *declarations;
    } cases[] = {
        {u"h1 {}", "2014102701@1:4+2w", ""},
        {u"h1 { /* x */ }", "2014102701@1:4+11w", ""},
        {u"{color: red}", "2014100211@1:2+10 1020715167@1:2+5m", "color:red"},
        {u";; p {a:b}", "2019070615@1:1+1 2019070615@1:2+1 -1@1:7+1", "a:b"},
        {u"} p {a:b}", "2019070616@1:1+1 -1@1:6+1", "a:b"},
        // A declaration at the top is selector text up to the end, whose names are no elements.
        {u"color: red;", "2019070614@1:1+11 2017011707@1:1+5w 2010020304@1:1+5 2019081200@1:6+1 2017011707@1:8+4w",
         ""},
        {u"h1 { color: red; h2 { color: blue }",
         "2019070613@1:6+1 2014100700@1:18+2 2014100211@1:23+12 1020715167@1:6+5m 1020715167@1:23+5m", "color:red | color:blue"},
        {u"h1 {{ color: red }", "462@1:5+1 1020715167@1:7+5m", "color:red"},
        // At-rules go to their handlers, and the rule sets after them are read; unknown property
        // names get an error (-1).
        {u"@media print { a { x: 0 } } @import 'a.css'; p { q: r }", "-1@1:50+1 2002081402@1:29+7m", "x:0 | q:r"},
        {u"p { a: '}' ; b: c }", "-1@1:5+1 -1@1:14+1", "a:'}' | b:c"},
        {u"p { a: 'x }", "-1@1:5+1 2014102000@1:9+1", "a:'x"},
        // A '{' inside a quoted attribute value or a comment does not end the selector text.
        {u"a[title='{'] { x: 0 }", "", "x:0"},
        {u"a /* { */ b { x: 0 }", "", "x:0"},
        {u"p", "2019070614@1:1+1", ""},
        {u"p {  ", "2019070614@1:1+1", ""},
        {u"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        readSheet({c.sheet});
        EXPECT_EQ(located(), c.findings);
        EXPECT_EQ(declarations(), c.declarations);
    }
}

TEST_F(RuleSetTest, EveryRuleSetMakesAGroupAndIsCounted)
{
    readSheet({u"{color: red}", u"p", u"h1, h2 { x: y }"});
    ASSERT_EQ(groupCount(), 2);
    EXPECT_EQ(group(0).text, u"");
    EXPECT_EQ(group(0).declarations.inarray, 1);
    EXPECT_EQ(group(1).text, u"p h1, h2");
    EXPECT_EQ(group(1).selectors.inarray, 2);
    EXPECT_EQ(group(1).firstDeclaration, &declaration(1));
    EXPECT_EQ(declaration(1).selectorGroup, &group(1));
    const VariableStore *count = engine->findVariable(u"cssrulesetcount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->intValue(), 2);

    readSheet({u""});
    EXPECT_EQ(groupCount(), 0);
}

TEST_F(RuleSetTest, EmptyBlocksAreReportedFiveTimesADocument)
{
    readSheet({u"a {}", u"b {}", u"i {}", u"q {}", u"s {}", u"u {}"});
    EXPECT_EQ(located(), "2014102701@1:3+2w 2014102701@2:3+2w 2014102701@3:3+2w 2014102701@4:3+2w 2014102701@5:3+2w");
    EXPECT_EQ(textOf(2014102701), "This block is empty. This message is displayed up to 5 times.");
}

TEST_F(RuleSetTest, WithoutTheSwitchTheParseFindingsHaveNoId)
{
    VTLSetFlag2(26000, 0x2000, 0);
    readSheet({u"} p { color: red"});
    EXPECT_EQ(located(), "-1@1:1+1 -1@1:7+1 1020715167@1:7+5m");
    EXPECT_NE(textOf(-1).find("right curly bracket"), std::string::npos);
}

TEST_F(RuleSetTest, NestedAtRulesAndNestedBraces)
{
    prepareSheet({u""});
    parse(u"@media x { a: b } color: red", parseflag::kRuleBlock, stylectx::kTopLevel);
    // The misplaced rule is still read: its unknown media type, and a declaration where rule sets go.
    EXPECT_EQ(located(), "2013032605@1:1+6 2019022601@1:8+1 339@1:12+4");
    EXPECT_EQ(declarations(), "color:red");
    EXPECT_EQ(textOf(2013032605), "This nested at-rule is not valid here.");
    // @media's @page rules may hold nested braces; a page-margin box is at home there.
    prepareSheet({u""});
    parse(u":first { @top-left { content: 'a' } margin: 1in }", 0, stylectx::kPage);
    EXPECT_EQ(located(), "2014100101@1:10+9m");
    EXPECT_EQ(declarations(), "content:'a' | margin:1in");
    prepareSheet({u""});
    parse(u"@top-left { x: y }", parseflag::kRuleBlock, stylectx::kMedia);
    EXPECT_EQ(textOf(2013032605), "This nested at-rule is not valid here. This at-rule is valid only in @page.");
}

} // namespace
} // namespace vtl::test
