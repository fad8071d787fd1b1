/*
 * Checks the selector rules one group at a time: type names, attributes, classes, ids, keyframe
 * and page selectors, and the names collected from HTML documents. The helpers parse a selector
 * text into a group, clear the findings of that parse, run checkSelectorGroup and return what it
 * reported. Each checked() call prepares a new document, while checkedRules() keeps several rules
 * in one document so that repeat limits can be seen. Options must be set after prepareSheet and
 * before the check. The last test takes the path of a complete job instead.
 */
#include "css/CssTestUtil.h"

#include "config/CfgStore.h"
#include "language/VariableArray.h"
#include "messages/ResultClass.h"
#include "options/OptionFlags.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace vtl::test {
namespace {

// Feeds selectors straight to the checker without a whole rule around them. The context kind
// passed to the helpers decides which rules apply to the same text.
class SelectorCheckTest : public CssTest {
protected:
    // The type selector checks look names up in the tag table, so tags must exist before any
    // selector is checked. The base set-up runs first because the categories and tags are added to
    // what it prepares.
    void SetUp() override
    {
        CssTest::SetUp();
        // One HTML tag, one SVG-only tag and one tag in both.
        const int32_t svg = addCategory(u"SVG shapes");
        const int32_t html = addCategory(u"HTML text");
        // "g" is added once for each category, which makes it a tag of both languages.
        for (const auto &[name, category] : {std::pair{u"article", html}, {u"circle", svg}, {u"g", svg}, {u"g", html}})
            addTag(name, category);
    }

    // A rule's group made from the selector text in a context, in a fresh document, with the
    // findings of the parse dropped.
    StyleSelectorGroup &parsedGroup(std::u16string_view text, uint8_t kind = stylectx::kTopLevel)
    {
        // Starting a new document here also means that a group from an earlier call should no
        // longer be used.
        prepareSheet({u""});
        return addGroup(text, kind);
    }
    // Adds to the current document, so it can be called repeatedly after one prepareSheet. It does
    // not run the selector checks itself.
    StyleSelectorGroup &addGroup(std::u16string_view text, uint8_t kind = stylectx::kTopLevel)
    {
        StrStoreEx selectorText = locatedText(text);
        StyleParseArgs args;
        args.contextKind = kind;
        // The group is made by the checker and is not freed here; callers get a reference for the
        // check that follows.
        StyleSelectorGroup &g = *checker->addSelectorGroup(&args, &selectorText, 0);
        // Clears everything in the store, not just the findings of this parse. Results of an
        // earlier check in the same document must therefore be read before another group is added.
        engine->store()->clear();
        return g;
    }
    // The findings of the selector checks of the group.
    std::string checked(std::u16string_view text, uint8_t kind = stylectx::kTopLevel)
    {
        // The group is parsed and checked in two steps, so the returned list holds findings of
        // checkSelectorGroup and none of the parser.
        StyleSelectorGroup &g = parsedGroup(text, kind);
        checker->checkSelectorGroup(g);
        return located();
    }
    // The same for several rules of one document.
    std::string checkedRules(std::initializer_list<std::u16string_view> texts, uint8_t kind = stylectx::kTopLevel)
    {
        prepareSheet({u""});
        // All groups are added before the first one is checked. Were the two loops merged, each
        // addGroup would clear the findings of the rule before it. The pointers collected here are
        // used after further groups have been added, so a group must stay at its address.
        std::vector<StyleSelectorGroup *> groups;
        for (const std::u16string_view text : texts)
            groups.push_back(&addGroup(text, kind));
        for (StyleSelectorGroup *g : groups)
            checker->checkSelectorGroup(*g);
        return located();
    }
    // A null set and an empty one both give an empty string. A test that needs to tell them apart
    // has to compare the pointer itself.
    static std::string members(const VariableStringSet *set)
    {
        std::string out;
        // The two branches have a common value type, so the loop runs over a temporary copy that
        // lives until the loop ends.
        for (const StrStoreW &name : set ? *set : VariableStringSet(false))
            out += (out.empty() ? "" : ",") + u8(name);
        return out;
    }
};

TEST_F(SelectorCheckTest, TypeSelectorsAreLookedUpInTheTagTable)
{
    // Escapes are decoded for the lookup but measured as written. "\64iv" is "div", a known name,
    // so it gets the escape warning alone, 5 characters long; "\66oo" is "foo" and is reported as
    // unknown too.
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u"article", ""},
        {u"ARTICLE", ""},
        {u"circle", ""},
        {u"g", ""},
        {u"Marquee", ""},
        {u"*", ""},
        {u".note", ""},
        {u"svg\\:rect", ""},
        {u"foo", "2017011707@1:1+3w"},
        {u"div > foo", "2017011707@1:7+3w"},
        // A valid custom element name goes to the custom-element note.
        {u"my-widget", "2018050901@1:1+9w"},
        {u"\\64iv", "2013122702@1:1+5w"},
        {u"\\66oo", "2017011707@1:1+5w 2013122702@1:1+5w"},
        {u"<div", "2017011703@1:1+4"},
        {u"<style", "432@1:1+6 2017011707@1:1+6w"},
        {u"<!--", "2017011701@1:1+4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        EXPECT_EQ(checked(c.text), c.findings);
    }
    // This reads the findings left by the last row of the table, "<!--". A row added after it
    // would break the expectation.
    EXPECT_EQ(textOf(2017011701), "CSS comments should begin with \"/*\" and end with \"*/\".");
    checked(u"\\64iv");
    EXPECT_EQ(textOf(2013122702), "It is recommended that element names not contain escaped characters. For example, "
                                  "use \"div\" instead of \"\\64iv\". CSS2 and CSS3 allow escaped characters here, but "
                                  "escaped characters are not recommended due to readability and compatibility "
                                  "reasons. This message is displayed up to 3 times.");
    // The escape warning three times a document.
    EXPECT_EQ(checkedRules({u"\\64iv", u"\\64iv", u"\\64iv", u"\\64iv"}),
              "2013122702@1:1+5w 2013122702@1:1+5w 2013122702@1:1+5w");

    // No new document is prepared, but addGroup clears the three escape warnings left from above.
    // With the option off, a name that got the custom-element note is treated like any other
    // unknown element.
    setEngineOption(*engine, 1021, optflag::kCustomElements.mask, false);
    StyleSelectorGroup &custom = addGroup(u"my-widget");
    checker->checkSelectorGroup(custom);
    EXPECT_EQ(located(), "2017011707@1:1+9w");
}

TEST_F(SelectorCheckTest, AttributeNamesAndOperators)
{
    // "data-" needs something after the hyphen: "[data-x]" passes and "[data-]" is reported as
    // unknown. In "a[href=^x]" the operator error covers both characters at column 7, whereas the
    // other findings here cover the attribute name.
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u"[href]", ""},
        {u"[HREF=x]", ""},
        {u"[data-x]", ""},
        {u"[data-foo=1]", ""},
        {u"[data-]", "118@1:2+5w"},
        {u"[submit-error]", ""},
        {u"[xlink|href]", ""},
        {u"[hreff]", "118@1:2+5w"},
        {u"a[href~=x][title|=y]", ""},
        {u"a[href=^x]", "420@1:7+2"},
        {u"[href^=x]", ""},
        // The lexer keeps '%' in the name.
        {u"[a%=b]", "118@1:2+2w"},
        {u"[lang|=en]", "2019012300@1:2+4m"},
        {u"[LANG~=en]", "2019012300@1:2+4m"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        EXPECT_EQ(checked(c.text), c.findings);
    }
    // The suggestion lists all operators with their meaning, so the wording is compared in full
    // for one wrong operator.
    checked(u"[href==x]");
    EXPECT_EQ(textOf(420), "\"==\" is not a valid CSS attribute selector operator. Should this be \"=\" (exact "
                           "value), \"~=\", \"|=\", \"^=\" (prefix), \"$=\" (suffix), or \"*=\" (substring)?");
    checked(u"[lang]");
    EXPECT_EQ(textOf(2019012300), "Consider using the \":lang\" psuedo-class over the \"lang\" attribute selector for "
                                  "language-specific styles. Visit "
                                  "https://www.w3.org/International/questions/qa-css-lang for more information. This "
                                  "message is displayed up to 3 times.");

    // The catalogue's three a name; the lang note three a document; the CSS3 note once.
    EXPECT_EQ(count(118), 0);
    // The limit of three is counted per name: four times "hreff" gives three warnings and the
    // single "hreg" a fourth.
    checkedRules({u"[hreff]", u"[hreff]", u"[hreff]", u"[hreff]", u"[hreg]"});
    EXPECT_EQ(count(118), 4);
    // The cap of three holds for the document here, whichever rule the attribute stands in.
    checkedRules({u"[lang]", u"[lang]", u"[lang]", u"[lang]"});
    EXPECT_EQ(count(2019012300), 3);
    checkedRules({u"a[href^=http]", u"a[href$=pdf]", u"a[href*=x]"});
    EXPECT_EQ(count(2007103000), 0);
    EXPECT_FALSE(textOf(2007103000)
                     .starts_with("The \"^=\", \"$=\", and \"*=\" attribute selectors are new CSS3 "
                                  "substring matching attribute selectors"));
}

TEST_F(SelectorCheckTest, ClassesAndIds)
{
    // Repeats are found within one compound, also when the letter case differs: in ".a.A.a" the
    // second and third are reported, at columns 4 and 6. Classes and ids are compared separately,
    // so "#x.x" is fine. In the last row the blank after "\62" ends the escape and is part of its
    // length of 4; it does not separate two compounds.
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u".a.b", ""},
        {u".a.b.a", "114@1:6+1w"},
        {u".a.A.a", "114@1:4+1w 114@1:6+1w"},
        {u".b.a.a.b", "114@1:6+1w 114@1:8+1w"},
        {u"#x#x#x", "117@1:4+1w 117@1:6+1w"},
        {u"#x.x", ""},
        {u".caf\u00e9", "115@1:2+4w"},
        {u"#1a", "116@1:2+2w"},
        {u".a\\:b", "115@1:2+4w"},
        {u"._a", ""},
        // The same within a selector-list argument, whose records are its own.
        {u"p:is(.a.\\62 .c.a, a.d)", "115@1:9+4w 114@1:16+1w"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        EXPECT_EQ(checked(c.text), c.findings);
    }
    checked(u".a.b.a");
    EXPECT_EQ(textOf(114), "The class selector \".a\" has already been specified earlier in the selector.");
    checked(u"#x#x");
    EXPECT_EQ(textOf(117), "The ID selector \"#x\" has already been specified earlier in the selector.");

    // Both warnings on names three times a document; the underscore note once.
    checkedRules({u".-a", u".-b", u"#-c", u".-d", u".-e", u"._a", u"#b_"});
    // Classes and ids have separate counters. Four class names starting with a hyphen are capped
    // at three, and the one such id is reported in full. Names with an underscore raise neither
    // warning.
    EXPECT_EQ(count(115), 3);
    EXPECT_EQ(count(116), 1);
    EXPECT_EQ(count(2007092700), 0);
}

TEST_F(SelectorCheckTest, NormalisationOfNonAsciiNames)
{
    // The accent is a combining character of its own, so each name is 5 long here, against 4 for
    // the composed spelling in the previous test.
    const std::u16string_view decomposed = u".cafe\u0301#cafe\u0301";
    EXPECT_EQ(checked(decomposed), "115@1:2+5w 116@1:8+5w");
    prepareSheet({u""});
    // Set after prepareSheet so that it applies to the document in use. The earlier expectation on
    // the same text, without this option, has no normalisation findings.
    setEngineOption(*engine, 1021, optflag::kCheckUnicodeNfc.mask, true);
    setEngineOption(*engine, 1001, optflag::kExtendedMessages.mask, false);
    checker->checkSelectorGroup(addGroup(decomposed));
    EXPECT_EQ(located(), "115@1:2+5w 2017010304@1:2+5w 116@1:8+5w 2017010305@1:8+5w");
    EXPECT_EQ(textOf(2017010304), "This class selector is not in Unicode Normalization Form C (NFC) as recommended by "
                                  "the W3C. This message is displayed up to 3 times.");
    setEngineOption(*engine, 1001, optflag::kExtendedMessages.mask, true);
    // The first class is composed and so already in NFC: it gets the warning about its characters
    // and no normalisation finding. The second gets both. The store was cleared by addGroup, so
    // the results above do not show up again.
    checker->checkSelectorGroup(addGroup(u".\u00e9.cafe\u0301"));
    EXPECT_EQ(located(), "115@1:2+1w 115@1:4+5w 2017010304@1:4+5w");
    EXPECT_EQ(textOf(2017010304), "This class selector is not in Unicode Normalization Form C (NFC) as recommended by "
                                  "the W3C. Visit https://www.w3.org/International/questions/"
                                  "qa-html-css-normalization for more information. This message is displayed up to 3 "
                                  "times.");
}

TEST_F(SelectorCheckTest, ClassOrIdNameCharacters)
{
    prepareSheet({u""});
    // The last column is what the function writes to its underscores argument: 2 for a valid name
    // with an underscore, otherwise 0. Mode 8 lets "lang(en)" through, but it does not accept
    // every character, as "a.b" still fails.
    const struct {
        std::u16string_view name;
        uint32_t mode;
        bool valid;
        int32_t underscores;
    } cases[] = {
        {u"a", 0, true, 0},   {u"a-b9", 0, true, 0},      {u"a_b", 0, true, 2},      {u"_a", 0, true, 2},
        {u"1a", 0, false, 0}, {u"-a", 0, false, 0},       {u"a\\:b", 0, false, 0},   {u"\u00e9", 0, false, 0},
        {u"", 0, false, 0},   {u"lang(en)", 0, false, 0}, {u"lang(en)", 8, true, 0}, {u"a.b", 8, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.name)));
        // Starting at -1, which no row expects, shows that the function writes the value on
        // success and on failure alike.
        int32_t underscores = -1;
        EXPECT_EQ(checker->checkClassOrIdName(nullptr, c.name, c.mode, &underscores), c.valid);
        EXPECT_EQ(underscores, c.underscores);
    }
    // Mode 4 reads the token; only 2 and 4 together give the note, and only for a valid name.
    StyleTokenW token(u"a_b");
    // The name argument "1" would be invalid by itself. The call succeeds because mode 4 takes the
    // name from the token instead.
    EXPECT_TRUE(checker->checkClassOrIdName(&token, u"1", 4));
    EXPECT_EQ(count(2007092700), 0);
    StyleTokenW invalid(u"a_b!");
    // Mode 6 joins the bits 2 and 4, which would allow the note, but the exclamation mark makes
    // the name invalid and so the note stays away.
    EXPECT_FALSE(checker->checkClassOrIdName(&invalid, {}, 6));
    EXPECT_EQ(count(2007092700), 0);
    EXPECT_TRUE(checker->checkClassOrIdName(&token, {}, 15));
    EXPECT_FALSE(textOf(2007092700)
                     .starts_with("Underscore characters (_) are not allowed in class and ID names in "
                                  "CSS1 but are allowed in CSS2"));
}

TEST_F(SelectorCheckTest, KeyframeSelectors)
{
    // Percentages above 100 are warnings, while a number without its percent sign or with a minus
    // sign is an error. In "to[x].a#b" the attribute, class and id are each refused at their own
    // column, 4, 7 and 9, and the valid "to" draws no error.
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u"from", ""},
        {u"TO", ""},
        {u"0%", ""},
        {u"100%", ""},
        {u"100.5%", "2013032506@1:1+6w"},
        {u"250%", "2013032506@1:1+4w"},
        {u"50", "233@1:1+2"},
        {u"-10%", "233@1:1+4"},
        {u"50%:hover", "2013032504@1:5+5"},
        {u"50%::before", "2013032505@1:6+6"},
        {u"to[x].a#b", "2013032501@1:4+1 2013032502@1:7+1 2013032503@1:9+1"},
        {u"<style", "432@1:1+6 233@1:1+6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        EXPECT_EQ(checked(c.text, stylectx::kKeyframes), c.findings);
    }
    checked(u"50", stylectx::kKeyframes);
    EXPECT_TRUE(textOf(233).starts_with("The \"50\" keyframe selector is invalid.")) << textOf(233);
    // A lone class gives two findings: the class is refused, and the missing keyframe selector is
    // reported as well.
    checked(u".a", stylectx::kKeyframes);
    EXPECT_EQ(count(233), 1);
    EXPECT_EQ(textOf(2013032502), "Class selectors are not valid for keyframe selectors.");
}

TEST_F(SelectorCheckTest, PageSelectors)
{
    // Pseudo findings include the colons: "::first" is marked from column 5 with length 7.
    // "::first" has an error of its own since one colon less makes it valid, unlike "::before".
    // Page names may start with two hyphens, but not with a digit or with a hyphen and a digit.
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u":first", ""},
        {u":FIRST", ""},
        {u"main:left", ""},
        {u"--x", ""},
        {u":last", "2014100203@1:1+5"},
        {u"main::first", "2014100204@1:5+7"},
        {u"main::before", "2014100202@1:5+8"},
        {u"1st", "2014100208@1:1+3"},
        {u"-2x", "2014100208@1:1+3"},
        {u"::first", "2014100204@1:1+7 2014100209@1:1+-1"},
        {u"#a#a", "2014100209@1:1+-1 2014100207@1:2+1 2014100207@1:4+1"},
        {u"p[x].c", "2014100205@1:3+1 2014100206@1:6+1"},
        // Where the missing name would stand, before the class or its escape.
        {u".c", "2014100209@1:1+-1 2014100206@1:2+1"},
        {u".\\63 .d", "2014100209@1:1+-1 2014100206@1:2+4 2014100206@1:7+1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        EXPECT_EQ(checked(c.text, stylectx::kPage), c.findings);
    }
    checked(u":last", stylectx::kPage);
    EXPECT_EQ(textOf(2014100203), "The \":last\" pseudo-class in this page selector is not recognized. Valid "
                                  "pseudo-classes include: \":left\", \":right\", \":first\", and \":blank\".");
    checked(u"main::first", stylectx::kPage);
    EXPECT_EQ(textOf(2014100204), "Use \":first\" (with one colon) instead of \"::first\" (with two colons).");
}

TEST_F(SelectorCheckTest, ContextsWithoutRules)
{
    // A font-face block's selectors are not checked at all.
    EXPECT_EQ(checked(u"foo.1", stylectx::kFontFace), "");
    // In a feature value block each selector is an error naming its block, and nothing else.
    EXPECT_EQ(checked(u"foo, .1", 11), "2014100801@1:1+3 2014100801@1:6+2");
    // The block name in the text follows from the context kind: 11 gives @styleset here, and 8
    // gives @annotation in the next call.
    EXPECT_EQ(textOf(2014100801), "Expected a left curly brace ('{') to start a feature value block for @styleset "
                                  "here; text is not allowed here.");
    checked(u"a", 8);
    EXPECT_NE(textOf(2014100801).find("block for @annotation here"), std::string::npos);
}

TEST_F(SelectorCheckTest, FontFaceWithoutItsAt)
{
    // The error about the missing at sign needs "font-face" as the complete selector of the group.
    // A second selector or a class after it leaves just the warning about an unknown element.
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u"font-face", "2015080400@1:1+9 2017011707@1:1+9w"},
        {u"FONT-FACE", "2015080400@1:1+9 2017011707@1:1+9w"},
        {u"font-face, p", "2017011707@1:1+9w"},
        {u"font-face.x", "2017011707@1:1+9w"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        EXPECT_EQ(checked(c.text), c.findings);
    }
}

TEST_F(SelectorCheckTest, PseudoElementCountAndFailures)
{
    // The count the pseudo-name checks leave; the error comes also past the warning limit, when
    // the other findings no longer do.
    StyleSelectorSimple &s = *parsedGroup(u"p.-a#-b[hreff]").selectors.items[0]->compound(0);
    // The count is written directly, so the error does not depend on the pseudo-name checks, which
    // are not run here. The message further down takes its number from this field.
    s.rareParts().pseudoElementCount = 2;
    checker->checkStyleSelectorSimple(&s);
    // The error spans the whole compound, 14 characters from column 1, and precedes the findings
    // on its parts.
    EXPECT_EQ(located(), "2010012001@1:1+14 115@1:3+2w 116@1:6+2w 118@1:9+5w");
    engine->store()->clear();
    // Set after the clear and on the same compound, so the limit is the one difference from the
    // first run. The three warnings vanish and the error stays.
    engine->store()->warningLimitReached = true;
    checker->checkStyleSelectorSimple(&s);
    EXPECT_EQ(located(), "2010012001@1:1+14");
    EXPECT_EQ(textOf(2010012001), "Only one pseudo-element can be used in a selector. This selector appears to have 2 "
                                  "pseudo-elements.");

    try {
        checker->checkStyleSelectorSimple(nullptr);
        // Without this line the test would pass silently if the call returned normally instead of
        // throwing.
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(StrStoreW(e.message())), "2011041197: StyleCheckerW::checkStyleSelectorSimple(): sss is nullptr");
    }
}

TEST_F(SelectorCheckTest, NamesOfHtmlDocumentsAreCollected)
{
    // Goes through checkParsedStyles, which collects the names, instead of checking a single
    // group. The document type has to be set after prepareSheet and before that call, since it
    // decides whether names are collected.
    auto collectFrom = [&](std::u16string_view text, uint32_t docType, bool amp) {
        prepareSheet({u""});
        engine->docTypeFlagsWord = docType;
        StrStoreEx selectorText = locatedText(text);
        StyleParseArgs args;
        args.contextKind = stylectx::kTopLevel;
        args.ampExempt = amp ? 1 : 0;
        checker->addSelectorGroup(&args, &selectorText, 0);
        checker->checkParsedStyles();
    };
    collectFrom(u"div.a#b, foo.c.1, *.d, A#b", 0x100, false);
    // Sets 0, 1 and 2 hold element names, class names and ids. The universal selector and the
    // invalid class "1" are left out, the unknown element "foo" is kept, and "b" is listed once
    // although two selectors use it.
    EXPECT_EQ(members(checker->declaredSelectorNames(0)), "A,div,foo");
    EXPECT_EQ(members(checker->declaredSelectorNames(1)), "a,c,d");
    EXPECT_EQ(members(checker->declaredSelectorNames(2)), "b");
    LocationRecord where;
    EXPECT_TRUE(checker->declaredSelectorLocation(1, u"c", where));
    // The character number is 1 although "c" is the 14th character of the text, so the stored
    // location is not the position of the name itself.
    EXPECT_EQ(where.charNum, 1);
    // The lookup respects letter case, and a kind beyond the three sets is answered with false.
    EXPECT_FALSE(checker->declaredSelectorLocation(1, u"C", where));
    EXPECT_FALSE(checker->declaredSelectorLocation(3, u"c", where));

    // Not an HTML document; the AMP runtime's own rules.
    collectFrom(u"div.a", 0, false);
    // Compared with nullptr on purpose: for this document no set exists, which members() would
    // show just like an empty one.
    EXPECT_EQ(checker->declaredSelectorNames(1), nullptr);
    collectFrom(u"div.a", 0x1000100, true);
    EXPECT_EQ(members(checker->declaredSelectorNames(0)), "");
    EXPECT_EQ(members(checker->declaredSelectorNames(1)), "");
}

TEST_F(SelectorCheckTest, NormalisationThroughAJobWithTheOption)
{
    auto nfcWarnings = [&] {
        // The escape \301 stands for the combining acute accent, and the blank after it ends the
        // escape. The class name is thus the same decomposed spelling as in the direct test, now
        // read from a file's text.
        const int32_t result = run({.type = 10, .fileName = u"a.css", .lines = {u".cafe\\301 {}"}});
        const MsgStoreW &messages = *resultObject(result)->messages;
        std::string found;
        // Guards against an empty result for the wrong reason. Warning 115 comes for this name
        // whatever the option says, so its absence would mean that the selector never reached the
        // check.
        bool checked = false;
        for (int32_t i = 0; i < messages.count(); ++i) {
            checked |= messages.at(i)->msgNumber == 115;
            // The texts are joined without a separator, so the comparison at the end also fails if
            // the warning comes twice.
            if (messages.at(i)->msgId == 2017010304)
                found += u8(messages.at(i)->text);
        }
        EXPECT_TRUE(checked) << "the selector was not checked";
        return found;
    };
    EXPECT_EQ(nfcWarnings(), "");
    // The option is set on the validator and not on an engine, so it takes effect with the next
    // job. The same sheet run before it gives no such warning.
    VTLSetFlag(validator, 1021, optflag::kCheckUnicodeNfc.mask, 1);
    EXPECT_EQ(nfcWarnings(), "This class selector is not in Unicode Normalization Form C (NFC) as recommended by the "
                             "W3C. Visit https://www.w3.org/International/questions/qa-html-css-normalization for "
                             "more information. This message is displayed up to 3 times.");
}

} // namespace
} // namespace vtl::test
