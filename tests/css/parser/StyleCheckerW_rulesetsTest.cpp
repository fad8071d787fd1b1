#include "css/CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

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
        {u"color: red;", "2019070614@1:1+11 2017011707@1:1+5w 2010020304@1:1+5 2019081200@1:6+1 2017011707@1:8+4w", ""},
        // The second rule is nested in the first, whose block the end of the text leaves open.
        {u"h1 { color: red; h2 { color: blue }", "2019070613@1:6+1 1020715167@1:6+5m 1020715167@1:23+5m",
         "color:red | color:blue"},
        {u"h1 {{ color: red }", "462@1:5+1 1020715167@1:7+5m", "color:red"},
        // At-rules go to their handlers, and the rule sets after them are read; unknown property
        // names get an error (-1).
        {u"@media print { a { x: 0 } } @import 'a.css'; p { q: r }", "-1@1:50+1", "x:0 | q:r"},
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
    EXPECT_EQ(group(1).firstDeclaration(), &declaration(1));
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
    parse(u"@keyframes x { from { a: b } } color: red", parseflag::kRuleBlock, stylectx::kTopLevel);
    // The misplaced rule is still read, as it would be where it is at home.
    EXPECT_EQ(located(), "2013032605@1:1+10");
    EXPECT_EQ(declarations(), "a:b | color:red");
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

// The groups read, in order: "^" before a nested rule's, "&" for the declarations that stand in a
// nested group rule, then the selector text and its declarations' names in braces.
std::string groupsOf(const StyleCheckerW &checker)
{
    std::string out;
    for (int32_t i = 0; checker.ssgarray && i < checker.ssgarray->inarray; ++i) {
        const StyleSelectorGroup &g = *checker.ssgarray->items[i];
        if (g.flags2 & StyleSelectorGroup::kSelectorListArgument)
            continue;
        out += out.empty() ? "" : " ";
        out += (g.flags2 & StyleSelectorGroup::kNestedRule) ? "^" : "";
        out += (g.flags2 & StyleSelectorGroup::kNestedDeclarations) ? "&" : "";
        out += u8(g.text) + "{";
        for (int32_t j = 0; j < g.declarations.inarray; ++j)
            out += (j ? "," : "") + u8(StrStoreW(g.declarations.items[j]->nameText()));
        out += "}";
    }
    return out;
}

// Rules nested in a rule's block, with or without '&', and group rules there: each is read as a
// rule of its own whose selector is relative to the enclosing rule's, and the declarations after
// them stay the enclosing rule's.
TEST_F(RuleSetTest, NestedRulesAreRulesOfTheirOwn)
{
    const struct {
        std::u16string_view sheet;
        const char *groups;
    } cases[] = {
        {u".card { margin: 0; & h2 { margin: 1px } &:hover { padding: 0 } > a { margin: 2px } .x { margin: 3px } "
         u"h2 { margin: 4px } padding: 1px }",
         ".card{margin,padding} ^& h2{margin} ^&:hover{padding} ^> a{margin} ^.x{margin} ^h2{margin}"},
        {u"a { b { i { margin: 0 } padding: 0 } }", "a{} ^b{padding} ^i{margin}"},
        {u".a { margin: 0; @media (min-width: 1px) { padding: 0; & b { margin: 1px } } }",
         ".a{margin} &{padding} ^& b{margin}"},
        {u".a { @supports (display: grid) { padding: 0 } }", ".a{} &{padding}"},
        {u".a { @layer base { padding: 0 } }", ".a{} &{padding}"},
        {u".a { @container (min-width: 1px) { padding: 0 } }", ".a{} &{padding}"},
        {u".a { @scope (.b) { padding: 0 } }", ".a{} &{padding}"},
        {u".a { @starting-style { padding: 0 } }", ".a{} &{padding}"},
        {u".a { @media print { @supports (display: grid) { padding: 0 } } }", ".a{} &{} &{padding}"},
        // @scope's block holds declarations for its root and relative rules anywhere.
        {u"@scope (.card) { margin: 0; img { padding: 0 } > p { margin: 1px } }",
         "&{margin} ^img{padding} ^> p{margin}"},
        {u"@media print { .a { & b { margin: 0 } } }", ".a{} ^& b{margin}"},
        // Comments, strings and the characters of an unquoted url() are no braces.
        {u".a { /* { */ margin: 0; &[title=\"}\"] { padding: 0 } }", ".a{margin} ^&[title=\"}\"]{padding}"},
        {u".a { background: url(data:x{y}); & b { margin: 0 } }", ".a{background} ^& b{margin}"},
        {u".sm\\:flex { & .a\\{ { margin: 0 } }", ".sm\\:flex{} ^& .a\\{{margin}"},
        {u"& { margin: 0 }", "&{margin}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        prepareSheet({c.sheet});
        checker->checkStyleSheet();
        EXPECT_EQ(groupsOf(*checker), c.groups);
        EXPECT_EQ(count(2013032605) + count(2014100700) + count(2014100211) + count(2019070613) + count(339), 0)
            << allTexts();
    }
    // The declarations of a nested group rule are checked in its context, as they would be in a
    // rule inside it.
    readSheet({u".a { @media print { padding: 0 } }"});
    EXPECT_EQ(declaration(0).contextKind, stylectx::kMedia);
    EXPECT_EQ(declaration(0).selectorGroup->contextKind, stylectx::kMedia);
    EXPECT_EQ(engine->findVariable(u"cssrulesetcount")->intValue(), 1);
    readSheet({u"a { b { margin: 0 } } c { }"});
    EXPECT_EQ(engine->findVariable(u"cssrulesetcount")->intValue(), 3);
}

// Broken input still draws its errors.
TEST_F(RuleSetTest, BrokenNestingIsReported)
{
    const struct {
        std::u16string_view sheet;
        const char *errors;
    } cases[] = {
        // The end of the text leaves blocks open: each is reported.
        {u".a { & b { margin: 0 }", "2019070613@1:6+1"},
        {u".a { & b { margin: 0 ", "2019070613@1:6+1 2019070613@1:12+1"},
        // A declaration without its ';' runs into the next rule's selector.
        {u".a { margin: 0 & b { padding: 0 } }", "2010020304@1:6+6 2019081200@1:12+1"},
        {u".a { & b { color: red } { margin: 0 } }", "2014100211@1:25+13"},
        // At-rules that do not hold a rule's contents.
        {u".a { @font-face { font-family: x; src: local(x) } }", "2013032605@1:6+10"},
        {u".a { @keyframes k { from { opacity: 0 } } }", "2013032605@1:6+10"},
        {u".a { @layer x, y; }", "2013032605@1:6+6"},
        {u".a { @import \"b.css\"; }", "2013032605@1:6+7"},
        // Only a nested rule's selector is relative.
        {u"> a { margin: 0 }", "-1@1:1+1"},
        {u"a, ~ b { margin: 0 }", "-1@1:4+1"},
        // A keyframe's block holds declarations only.
        {u"@keyframes k { from { & b { opacity: 0 } } }",
         "2014100700@1:23+3 2019070613@1:23+1 2014100211@1:29+11 2019070616@1:44+1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        readSheet({c.sheet});
        std::string errors;
        std::istringstream findings(located());
        for (std::string finding; findings >> finding;)
            if (finding.back() != 'w' && finding.back() != 'm')
                errors += (errors.empty() ? "" : " ") + finding;
        EXPECT_EQ(errors, c.errors) << allTexts();
    }
    readSheet({u"a, + b { margin: 0 }"});
    EXPECT_EQ(textOf(-1), "A selector cannot begin with the \"+\" combinator here. Only the selector of a rule nested "
                          "in another rule's block is relative to that rule and may begin with a combinator.");
    // A style attribute holds declarations only.
    prepareSheet({u""});
    parse(u"& b { margin: 0 }", parseflag::kStyleAttribute, stylectx::kTopLevel);
    EXPECT_EQ(count(2014100700), 1);
}

// Each nested rule is a level of recursion: past 256 levels the rule is passed over whole, once
// reported, and the rules after it are read.
TEST_F(RuleSetTest, DeepNestingIsCutOff)
{
    constexpr int kLevels = 400;
    std::u16string sheet;
    for (int i = 0; i < kLevels; ++i)
        sheet += u"a { ";
    sheet += u"margin: 0";
    for (int i = 0; i < kLevels; ++i)
        sheet += u" }";
    sheet += u" p { padding: 0 }";
    readSheet({sheet});
    EXPECT_EQ(count(-1), 1);
    EXPECT_EQ(textOf(-1), "Style rules are nested more than 256 levels deep here. This rule was skipped.");
    EXPECT_EQ(declarations(), "padding:0");
    EXPECT_EQ(located().find("2019070613"), std::string::npos);
    // Group rules and style rules in turn count as one nesting.
    sheet.clear();
    for (int i = 0; i < kLevels; ++i)
        sheet += i % 2 ? u"@media print { " : u"a { ";
    for (int i = 0; i < kLevels; ++i)
        sheet += u" }";
    readSheet({sheet});
    EXPECT_EQ(count(-1), 1) << allTexts();
}

} // namespace
} // namespace vtl::test
