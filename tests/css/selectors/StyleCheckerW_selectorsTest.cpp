/*
 * Runs selector text through the checker's addSelectorGroup() and compares both the structure it
 * builds and the findings it posts. Usually selectorGroup() starts a fresh document and parses one
 * text; shape() and parts() then flatten the group into a string, while located() and textOf()
 * read the messages. Tests about behaviour that carries over from one selector to the next call
 * prepareSheet() once themselves and add several groups to that document.
 */
#include "css/CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class SelectorTest : public CssIdTest {
protected:
    // The group of the selector text, in a fresh document.
    StyleSelectorGroup &selectorGroup(std::u16string_view text)
    {
        // Starting over for each text keeps the findings of one table row out of the next and
        // restarts the per-document message limits. The group tables expect more than three
        // implied-universal notes in total, which a shared document would not give.
        prepareSheet({u""});
        const StrStoreEx selectorText = locatedText(text);
        return *checker->addSelectorGroup(nullptr, &selectorText, 0);
    }
    // A compound selector from its parts as written: '&', type, classes, ids, attribute selectors
    // (values without their quotes), pseudo-classes, pseudo-elements.
    static std::string parts(const StyleSelectorSimple &c)
    {
        // The output order is fixed by kind, not by the source: both "&.a" and ".a&" come out as
        // "&.a". An empty type selector adds nothing, so an implied universal selector does not
        // show.
        std::string out = (c.flags & StyleSelectorSimple::kNestingSelector) ? "&" : "";
        out += u8(c.typeAsWritten() ? *c.typeAsWritten() : c.typeSelector());
        // These lists may be null when the compound selector has no such part, so the pointer is
        // tested before its count is read.
        auto add = [&](const auto *list, const char *mark) {
            for (int32_t i = 0; list && i < list->inarray; ++i)
                out += mark + u8(list->items[i]->writtenForm());
        };
        for (int32_t i = 0; i < c.classCount(); ++i)
            out += "." + u8(c.classAt(i)->writtenForm());
        add(c.ids(), "#");
        for (int32_t i = 0; c.attributes() && i < c.attributes()->inarray; ++i) {
            const StyleAttributeSelector &a = *c.attributes()->items[i];
            // Operator and value are separate optional parts: [href] prints only its name, and
            // [title='x,y'] prints as [title=x,y] because the stored value has no quotes.
            out += "[" + u8(a.name) + (a.operatorText ? u8(*a.operatorText) : "") + (a.value ? u8(*a.value) : "") + "]";
        }
        add(c.pseudoClasses(), ":");
        add(c.pseudoElements(), "::");
        return out;
    }
    // The selectors, "|" between them, their compound selectors joined by " ".
    static std::string shape(const StyleSelectorGroup &g)
    {
        // Combinators are not recorded in the string, so "a > b" and "a + b" both give "a b"; a
        // comma gives "|", as in "h1|h2".
        std::string out;
        for (int32_t i = 0; i < g.selectors.inarray; ++i) {
            const StyleSelector &s = *g.selectors.items[i];
            out += i ? "|" : "";
            for (int32_t j = 0; j < s.compoundCount(); ++j)
                out += (j ? " " : "") + parts(*s.compound(j));
        }
        return out;
    }
};

TEST_F(SelectorTest, GroupsCutAtCommasAndCombinators)
{
    // A finding reads as message number, "@", line, ":", column, "+", length, with a letter after
    // it for notes and warnings. For "a,,b" the entry 2014100210@1:3+1 points at the second comma,
    // one character long. For "a > > b" the error stands at the first combinator, column 3.
    const struct {
        std::u16string_view text;
        const char *shape;
        const char *findings;
    } cases[] = {
        {u"h1, h2", "h1|h2", ""},
        {u"h1 , h2", "h1|h2", ""},
        {u", a", "a", "2014100210@1:1+1"},
        {u"a,", "a", "2014100210@1:2+1"},
        {u"a,,b", "a|b", "2014100210@1:3+1"},
        {u"a, /* c */", "a", ""},
        {u"a / b", "a", ""},
        {u"a ) b", "a", ""},
        {u"a:not(b, c), d", "a:not(b, c)|d", ""},
        {u"[title='x,y'], p", "[title=x,y]|p", "2010011200@1:1+1m"},
        {u"a\\,b", "a\\,b", ""},
        {u".sm\\:p, .\\@md", ".sm\\:p|.\\@md", "2010011200@1:1+1m 2010011200@1:9+1m"},
        {u"a > b", "a b", ""},
        {u"a>b", "a b", ""},
        {u"a + b", "a b", ""},
        {u"a\tb", "a b", ""},
        // A combinator needs a selector after it.
        {u"a >", "a", "2026121980@1:3+1"},
        {u"a >> b", "a b", "2026121980@1:3+1"},
        {u"a > > b", "a b", "2026121980@1:3+1"},
        {u"a >+ b", "a b", "2026121980@1:3+1"},
        {u"a ~~ b", "a b", "2026121980@1:3+1"},
        {u"a b >", "a b", "2026121980@1:5+1"},
        {u"> a > b", "a b", ""},
        {u"/* a/b */ p", "p", ""},
        {u"a b c", "a b c", ""},
        {u"p.a.\\62 .c d.e", "p.a.\\62 .c d.e", ""},
        {u".a.b.c.d.e", ".a.b.c.d.e", "2010011200@1:1+1m"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        // The parse happens inside this line, so located() must come after it to read the findings
        // of the same text.
        EXPECT_EQ(shape(selectorGroup(c.text)), c.shape);
        EXPECT_EQ(located(), c.findings);
    }
}

TEST_F(SelectorTest, TheGeneralSiblingCombinatorIsNotedOnce)
{
    // Both selectors go into this one document; selectorGroup() would start a new one between
    // them.
    prepareSheet({u""});
    for (const std::u16string_view text : {u"a ~ b", u"c ~ d"}) {
        const StrStoreEx selectorText = locatedText(text);
        checker->addSelectorGroup(nullptr, &selectorText, 0);
    }
    EXPECT_EQ(located(), "");
}

TEST_F(SelectorTest, CompoundSelectorsAreSplitIntoSimpleSelectors)
{
    const StyleSelectorGroup &g = selectorGroup(u"div.a#b[x=1]:hover::before");
    EXPECT_EQ(located(), "");
    // An ASSERT rather than an EXPECT, because the lines below index into the lists and must not
    // run if the count is wrong.
    ASSERT_EQ(g.selectors.inarray, 1);
    const StyleSelectorSimple &s = *g.selectors.items[0]->compound(0);
    EXPECT_EQ(s.typeSelector(), u"div");
    ASSERT_EQ(s.classCount(), 1);
    EXPECT_EQ(s.classAt(0)->view(), u"a");
    EXPECT_FALSE(s.classAt(0)->marks & StyleClassName::kWritten); // kept only where escapes changed it
    EXPECT_EQ(*s.ids()->items[0], u"b");
    const StyleAttributeSelector &x = *s.attributes()->items[0];
    EXPECT_EQ(x.name, u"x");
    EXPECT_EQ(*x.operatorText, u"=");
    EXPECT_EQ(*x.value, u"1");
    EXPECT_EQ(*s.pseudoClasses()->items[0], u"hover");
    EXPECT_EQ(*s.pseudoElements()->items[0], u"before");
    EXPECT_FALSE(s.isInvalid());

    // In CSS the escape \61 is the letter a, and the space after it only ends the escape, so the
    // class is "ab" while its written form stays "\61 b". The attribute value loses its quotes,
    // and valueFlags keeps which kind they were.
    const StyleSelectorGroup &escaped = selectorGroup(u".\\61 b[t=\"q r\"]");
    const StyleSelectorSimple &e = *escaped.selectors.items[0]->compound(0);
    EXPECT_EQ(e.classAt(0)->view(), u"ab");
    EXPECT_EQ(u8(e.classAt(0)->writtenForm()), "\\61 b");
    EXPECT_EQ(*e.attributes()->items[0]->value, u"q r");
    EXPECT_EQ(e.attributes()->items[0]->valueFlags, lexmode::kDoubleQuotedString);
    EXPECT_TRUE(e.flags & StyleSelectorSimple::kNoTypeSelector);
}

// '&' stands for the enclosing rule's elements anywhere in a compound selector but before a type
// selector; it ends the names before it and implies no universal selector.
TEST_F(SelectorTest, TheNestingSelectorStandsInACompound)
{
    // The last row shows the order rule: in "&div" the type selector is refused at column 2, and
    // the compound selector keeps the "&" with an empty type.
    const struct {
        std::u16string_view text;
        const char *shape;
        const char *type;
        const char *classOrPseudo;
        const char *findings;
    } cases[] = {
        {u"&", "&", "", "", ""},
        {u"&.a", "&.a", "", "a", ""},
        {u".a&", "&.a", "", "a", ""},
        {u"div&", "&div", "div", "", ""},
        {u"&:hover", "&:hover", "", "hover", ""},
        {u"#b&", "&#b", "", "", ""},
        {u"& > b", "& b", "", "", ""},
        {u"&div", "&", "", "", "2019070617@1:2+1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        const StyleSelectorGroup &g = selectorGroup(c.text);
        EXPECT_EQ(shape(g), c.shape);
        EXPECT_EQ(located(), c.findings);
        const StyleSelectorSimple &first = *g.selectors.items[0]->compound(0);
        EXPECT_TRUE(first.flags & StyleSelectorSimple::kNestingSelector);
        EXPECT_EQ(u8(first.typeSelector()), c.type);
        // Takes the first class, else the first pseudo-class, else nothing. An id is not covered,
        // so the "#b&" row expects "" here and its id is checked after the loop.
        const std::string named = first.classCount()      ? u8(first.classAt(0)->name)
                                  : first.pseudoClasses() ? u8(*first.pseudoClasses()->items[0])
                                                          : "";
        EXPECT_EQ(named, c.classOrPseudo);
    }
    EXPECT_EQ(u8(*selectorGroup(u"#b&").selectors.items[0]->compound(0)->ids()->items[0]), "b");
    EXPECT_FALSE(selectorGroup(u"a").selectors.items[0]->compound(0)->flags & StyleSelectorSimple::kNestingSelector);
}

TEST_F(SelectorTest, SyntaxFindingsOfSimpleSelectors)
{
    // Findings and validity are separate results: "a.1" and "a%" are neither reported nor invalid,
    // while "#b.1" gets an error and also the implied-universal note. In "a[href=" two errors are
    // expected, the unclosed bracket at column 2 and the missing value at the "=" in column 7.
    const struct {
        std::u16string_view text;
        const char *findings;
        bool invalid;
    } cases[] = {
        {u"a[x]y", "2019070617@1:5+1", true},
        {u"a*", "2019070617@1:2+1", true},
        {u"#b.1", "2019070617@1:3+1 2010011200@1:1+1m", true},
        {u"a.1", "", false},
        {u"a%", "", false},
        {u"a:", "2019081200@1:2+1", true},
        {u"a::", "505@1:2+2", true},
        {u"a#", "426@1:2+1", true},
        {u"a[=x]", "424@1:2+1", true},
        {u"a[href]", "", false},
        {u"a[href='']", "", false},
        {u"a[href=]", "417@1:3+4", true},
        {u"a[href=", "418@1:2+1 417@1:7+1", true},
        {u"a[a", "418@1:2+1", true},
        {u"a[lang=en i]", "", false},
        {u"a[lang=en s]", "", false},
        {u"a[lang=\"en\" S ]", "", false},
        // The modifier needs a value, and is one letter.
        {u"a[lang s]", "418@1:2+1 2019070617@1:8+1", true},
        {u"a[lang i]", "418@1:2+1 2019070617@1:8+1", true},
        {u"a[lang=en st]", "418@1:2+1 2019070617@1:11+1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        const StyleSelectorGroup &g = selectorGroup(c.text);
        EXPECT_EQ(located(), c.findings);
        // Each row holds a single selector, so the count can only be 0 or 1, even where two errors
        // were posted.
        EXPECT_EQ(g.countInvalidSelectors(), c.invalid ? 1 : 0);
    }
    // [=x] still reads its operator and value.
    const StyleAttributeSelector &a = *selectorGroup(u"a[=x]").selectors.items[0]->compound(0)->attributes()->items[0];
    EXPECT_EQ(*a.operatorText, u"=");
    EXPECT_EQ(*a.value, u"x");
}

TEST_F(SelectorTest, ImpliedUniversalSelectorNote)
{
    selectorGroup(u".a");
    EXPECT_EQ(textOf(2010011200),
              "It's recommended that \"*.a\" be used instead of \".a\" so that the universal selector "
              "(*) is explicit instead of implied. Using explicit universal selectors can decrease "
              "confusion and improve readability. This message is displayed up to 3 times.");
    for (const std::u16string_view quiet : {u"*.a", u":first", u":matches(a, b)"}) {
        selectorGroup(quiet);
        EXPECT_EQ(located(), "") << u8(StrStoreW(quiet));
    }
    // The note is judged per compound selector: div has a type, and only .a at column 5 is noted.
    selectorGroup(u"div .a");
    EXPECT_EQ(located(), "2010011200@1:5+1m");
    // With this 32-character selector the message uses general wording instead of quoting the
    // selector as it does for ".a".
    selectorGroup(u".a-very-long-class-name-indeed-x");
    EXPECT_NE(textOf(2010011200).find("an explicit universal selector (*) be used instead of an implied one"),
              std::string::npos);

    prepareSheet({u""});
    for (const std::u16string_view text : {u".a", u".b", u".c", u".d"}) {
        const StrStoreEx selectorText = locatedText(text);
        checker->addSelectorGroup(nullptr, &selectorText, 0);
    }
    EXPECT_EQ(located(), "2010011200@1:1+1m 2010011200@1:1+1m 2010011200@1:1+1m");

    prepareSheet({u""});
    // With this bit set, the same ".a" that is noted above stays quiet.
    engine->docTypeFlagsWord |= 0x1000000;
    const StrStoreEx amp = locatedText(u".a");
    checker->addSelectorGroup(nullptr, &amp, 0);
    EXPECT_EQ(located(), "");
}

TEST_F(SelectorTest, NamespacePrefixes)
{
    const StyleSelectorGroup &g = selectorGroup(u"svg|rect");
    // The undeclared prefix is an error on its three characters alone, while the namespace note
    // covers all eight characters of "svg|rect".
    EXPECT_EQ(located(), "2010010803@1:1+3 2010011101@1:1+8m");
    const StyleSelectorSimple &s = *g.selectors.items[0]->compound(0);
    EXPECT_EQ(s.typeSelector(), u"rect");
    EXPECT_EQ(*s.namespacePrefix(), u"svg");
    EXPECT_TRUE(s.flags & StyleSelectorSimple::kNamespaceBar);

    prepareSheet({u""});
    checker->namespacePrefixes = {u"svg"};
    // With svg declared, the first text draws only the note. Svg differs in case and is an error
    // at column 1; "|rect" has an empty prefix and draws nothing; xlink is undeclared, an error at
    // column 2, and its selector also gets the implied-universal note.
    for (const std::u16string_view text : {u"svg|rect", u"Svg|rect", u"|rect", u"[xlink|href]"}) {
        const StrStoreEx selectorText = locatedText(text);
        checker->addSelectorGroup(nullptr, &selectorText, 0);
    }
    // The note once a document; the prefix compared in exact case. Errors come first in the store.
    EXPECT_EQ(located(), "2010010803@1:1+3 2010010803@1:2+5 2010011200@1:1+1m 2010011101@1:1+8m");
}

} // namespace
} // namespace vtl::test
