// At-rules read in style sheets: the dispatch by name, the statement rules, the conditional group
// rules and the descriptor-block rules.
#include "css/CssTestUtil.h"

#include "engine/base/DocTypeFlags.h"
#include "language/InterpreterW.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The entries of a located() text in a fixed order: a whole sheet's findings are stored by place.
std::string sorted(const std::string &findings)
{
    std::istringstream in(findings);
    std::vector<std::string> entries;
    for (std::string entry; in >> entry;)
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const std::string &entry : entries)
        out += (out.empty() ? "" : " ") + entry;
    return out;
}

class AtRuleTest : public CssIdTest {
protected:
    // The sheet read as a document of the lines; its findings as located() gives them, sorted.
    std::string sheet(std::initializer_list<std::u16string_view> lines)
    {
        readSheet(lines);
        return sorted(located());
    }

    // The findings with that id (or catalogue number), in store order.
    std::string only(int32_t id) const
    {
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if (m.msgId == id || (m.msgId <= 0 && m.msgNumber == id))
                out += (out.empty() ? "" : " ") + std::to_string(id) + "@" + std::to_string(m.location.lineNum) + ":" +
                       std::to_string(m.location.charNum) + "+" + std::to_string(m.location.charLength);
        }
        return out;
    }

    // The text read through parseStyles at top level, on the engine prepared last.
    void topLevel(std::u16string_view text) { parse(text, 0, stylectx::kTopLevel); }

    std::string variable(std::u16string_view name) const { return variableText(*engine, name); }
};

// Names are matched without regard to case or prefix; unknown ones are skipped whole.
TEST_F(AtRuleTest, DispatchByName)
{
    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char *findings;
        const char *declarations;
    } cases[] = {
        {{u"@foo;", u"p {}"}, "2014010304@1:1+4 2014102701@2:3+2w", ""},
        {{u"@-moz-foo { a: b } p {}"}, "2014010303@1:1+9w 2014102701@1:22+2w", ""},
        {{u"@ media screen { p {} }"}, "2014102701@1:20+2w 2013052901@1:2+1", ""},
        {{u"@MEDIA screen { p { color: red } }", u"@Media print { q { margin: 0 } }"},
         "1020715167@1:21+5m",
         "color:red | margin:0"},
        {{u"@foo { a { b: c } } p { color: red }"}, "2014010304@1:1+4 1020715167@1:25+5m", "color:red"},
        {{u"@foo \"{;}\" 'x;' ; p { color: red }"}, "2014010304@1:1+4 1020715167@1:23+5m", "color:red"},
        {{u"@"}, "2014010304@1:1+1 356@1:1+1", ""},
        {{u"  "}, "", ""},
        {{u"@top-left { content: 'x' }"}, "2014100101@1:1+9m", "content:'x'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(*c.lines.begin())));
        EXPECT_EQ(sheet(c.lines), sorted(c.findings));
        EXPECT_EQ(declarations(), c.declarations);
    }
    sheet({u"@foo;", u"@-moz-foo { a: b }", u"@"});
    EXPECT_EQ(textOf(2014010304), "The \"@foo\" rule is not a recognized at-rule. Is it misspelled? This at-rule will "
                                  "be ignored.");
    EXPECT_EQ(textOf(2014010303),
              "The \"@-moz-foo\" proprietary rule is not a recognized at-rule. This at-rule will be "
              "ignored.");
    EXPECT_EQ(count(2014010304), 2);
    EXPECT_NE(allTexts().find("The \"@\" rule is missing a name. This at-rule will be ignored.\n"), std::string::npos);

    sheet({u"@-webkit-keyframes spin { from { a: b } }", u"@keyframes x { to { c: d } }"});
    EXPECT_EQ(variable(u"atrulekeyframesusedcount"), "2");
    EXPECT_EQ(declarations(), "a:b | c:d");
}

TEST_F(AtRuleTest, EscapedNamesAreNotedThreeTimes)
{
    sheet({u"@\\6d edia screen { p { a: b } }", u"@\\6d edia x {p{}}", u"@\\6d edia x {p{}}", u"@\\6d edia x {p{}}"});
    EXPECT_EQ(count(2014010200), 3);
    EXPECT_EQ(textOf(2014010200),
              "It is recommended that at-rule names not contain escaped characters. For example, use "
              "\"media\" instead of \"\\6d edia\". CSS2 and CSS3 allow escaped characters here, but "
              "escaped characters are not recommended due to readability and compatibility "
              "reasons. This message is displayed up to 3 times.");
    EXPECT_EQ(variable(u"atrulemediausedcount"), "4");
}

TEST_F(AtRuleTest, AmpDocumentsAllowFourAtRules)
{
    prepareSheet({u""});
    engine->docTypeFlagsWord |= doctype::kAmp;
    topLevel(u"@import url(a.css); @-webkit-keyframes x { } @page { a: b } @media print { }");
    EXPECT_EQ(count(2016072808), 1);
    EXPECT_EQ(count(2016072807), 1);
    EXPECT_EQ(textOf(2016072807), "The \"@page\" at-rule is not allowed in AMP documents. Currently allowed at-rules "
                                  "are: @font-face, @keyframes, @media, and @supports.");
    EXPECT_EQ(variable(u"atruleimportusedcount"), "1") << "still read";
    EXPECT_EQ(declarations(), "a:b");
}

// Each nested at-rule is a level of recursion: the bound skips what lies deeper, reported once.
TEST_F(AtRuleTest, DeepNestingIsCutOffOnce)
{
    std::u16string text;
    for (int i = 0; i < 300; ++i)
        text += u"@media screen {";
    text += u"p { a: b }";
    for (int i = 0; i < 300; ++i)
        text += u"}";
    text += u" q { c: d }";
    prepareSheet({u""});
    topLevel(text);
    const std::string texts = allTexts();
    const std::string error = "At-rules are nested more than 256 levels deep here. This at-rule was skipped.";
    EXPECT_NE(texts.find(error), std::string::npos);
    EXPECT_EQ(texts.find(error), texts.rfind(error));
    EXPECT_EQ(located(), "-1@1:3826+1");
    EXPECT_EQ(declarations(), "c:d") << "the rule after the nest is read";
    EXPECT_EQ(variable(u"atrulemediausedcount"), "255");
}

TEST_F(AtRuleTest, Charset)
{
    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char *findings;
    } cases[] = {
        {{u"@charset \"UTF-8\";"}, ""},
        {{u"", u"@charset \"UTF-8\";"}, "378@2:1+1"},
        {{u" @charset \"foo\";"}, "378@1:2+1 380@1:12+3"},
        {{u"@CHARSET \"UTF-8\";"}, "2010010800@1:1+1"},
        {{u"@charset 'UTF-8';"}, "2010010800@1:1+1"},
        {{u"@charset\"UTF-8\";"}, "2010010800@1:1+1 379@1:1+1"},
        {{u"@charset \"utf-8\" p {}"}, "379@1:1+1 2014102701@1:20+2w"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(*c.lines.begin())));
        EXPECT_EQ(sheet(c.lines), sorted(c.findings));
    }
    sheet({u" @charset \"foo\";"});
    EXPECT_EQ(textOf(378), "The location of this @charset is invalid. The @charset rule may only appear in an external "
                           "style sheet at the very start of the document and before any other characters including "
                           "spaces.");
    EXPECT_EQ(textOf(380), "The @charset rule appears to specify an invalid charset named \"foo\".");

    // The HTTP header names the charset too.
    for (const auto &[header, warned] : {std::pair{u"UTF-8", false}, std::pair{u"ISO-8859-1", true}}) {
        prepareSheet({u""});
        engine->setStringVariable(u"httpheadercharset", header);
        topLevel(u"@charset \"utf-8\";");
        EXPECT_EQ(count(2011021703), warned ? 1 : 0);
    }
    EXPECT_EQ(textOf(2011021703), "The @charset specifies a \"utf-8\" charset which is different than the "
                                  "\"ISO-8859-1\" charset specified in the HTTP header from the web server. Note: The "
                                  "HTTP header typically has precedence.");
}

// A host runs the check and reads the links table.
TEST_F(AtRuleTest, ImportRecordsItsTarget)
{
    const int32_t result = run({.type = 10, .lines = {u"@import \"a.css\";", u"@import 'b.css' print;"}});
    ValEngineClass &e = *engineOf(result);
    EXPECT_EQ(strings(e, u"links"), "a.css,b.css");
    EXPECT_EQ(strings(e, u"linkstypes"), "@import \"\",@import \"\"");
    EXPECT_EQ(e.findVariable(u"links_flags")->getArrayItem(1)->readInt(), 0x80);
    // No note on old browsers' @import: every browser of today has it.
    int notes = 0;
    for (const ListedFinding &f : findings(result))
        notes += f.id == 2002081402 ? 1 : 0;
    EXPECT_EQ(notes, 0);
}

TEST_F(AtRuleTest, ImportPreludeAndPlace)
{
    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char *findings;
    } cases[] = {
        {{u"@import url(a.css) screen and (color);"}, "2016053100@1:13+5m"},
        {{u"@import \"a.css\" scren;"}, "2019022601@1:17+5"},
        {{u"@import url(a.css)"}, "2016053100@1:13+5m 359@1:1+1"},
        {{u"@import;"}, "359@1:1+1"},
        {{u"@namespace svg url(x);", u"@import \"b.css\";"}, "2010010801@2:1+1"},
        {{u"p { color: red } @media print { } @import \"b.css\";"}, "2010020400@1:31+3w 1020715167@1:5+5m"},
        // A cascade layer and a supports() condition come before the media query list.
        {{u"@import \"a.css\" layer;"}, ""},
        {{u"@import \"a.css\" LAYER(base.reset) supports(display: grid) print;"}, ""},
        {{u"@import \"a.css\" layer supports((display: grid) and (gap: 1px)) screen and (color);"}, ""},
        {{u"@import \"a.css\" layer(1x) print;"}, "-1@1:17+9"},
        {{u"@import \"a.css\" layer() print;"}, "-1@1:17+7"},
        {{u"@import \"a.css\" supports();"}, "-1@1:17+10"},
        {{u"@import \"a.css\" supports(display grid);"}, "-1@1:17+22"},
        {{u"@import \"a.css\" layers;"}, "2019022601@1:17+6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(*c.lines.begin())));
        EXPECT_EQ(sheet(c.lines), sorted(c.findings));
    }
    sheet({u"@import \"a.css\" layer(1x);"});
    EXPECT_EQ(textOf(-1), "The layer or supports() condition of this @import rule is invalid. Its syntax is: @import "
                          "[ <string> | <url> ] [ layer | layer(<layer-name>) ]? [ supports( [ <supports-condition> | "
                          "<declaration> ] ) ]? <media-query-list>?;");
    sheet({u"@import url(a.css)"});
    EXPECT_EQ(textOf(359).rfind("The @import rule is not correctly formatted. A space then a string or url() should "
                                "follow @import.",
                                0),
              0u);
}

TEST_F(AtRuleTest, NamespaceAndPhoneticAlphabet)
{
    EXPECT_EQ(sheet({u"p { } @namespace x \"y\";"}), sorted("2014102701@1:3+3w 2010010802@1:7+1"));
    EXPECT_EQ(checker->namespacePrefixes.size(), 1u);
    EXPECT_TRUE(checker->namespacePrefixes.contains(u"x"));
    EXPECT_EQ(textOf(2010010802)
                  .rfind("The location of this @namespace is invalid. A @namespace rule must precede all "
                         "@font-face, @font-feature-values, @keyframes, @media, @page, and "
                         "@phonetic-alphabet rules.",
                         0),
              0u);

    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char *findings;
    } cases[] = {
        {{u"@namespace url(x);"}, ""},
        {{u"@namespace svg 'x';"}, ""},
        {{u"@namespace svg;"}, "525@1:1+1"},
        {{u"@phonetic-alphabet \"ipa\";"}, ""},
        {{u"@phonetic-alphabet;", u"@phonetic-alphabet \"x\";"}, "524@1:1+1 2009120915@2:1+18"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(*c.lines.begin())));
        EXPECT_EQ(sheet(c.lines), sorted(c.findings));
    }
    EXPECT_EQ(textOf(2009120915), "The @phonetic-alphabet rule may only appear once in a style sheet.");
    prepareSheet({u""});
    engine->findOrAddVariable(u"css3phonemespropertyusedcount")->addInt(1);
    topLevel(u"@phonetic-alphabet \"ipa\";");
    EXPECT_EQ(located(), "2009120916@1:1+18");
}

TEST_F(AtRuleTest, MediaRules)
{
    EXPECT_EQ(sheet({u"@media scren { }"}), sorted("2019022601@1:8+5 2010020400@1:14+3w"));
    EXPECT_EQ(textOf(2010020400), "This @media block is empty. This message is displayed up to 5 times.");
    EXPECT_EQ(textOf(2019022601).rfind("Bad or unknown media type \"scren\".", 0), 0u);
    sheet({u"@media screen"});
    EXPECT_EQ(textOf(2019070609), "Expected a left curly brace ('{') to start a block for @media here. Is the block "
                                  "missing or misplaced? An @media-rule should be formatted like this: @media "
                                  "<media-query-list> { <group-rule-body> }. Visit "
                                  "https://developer.mozilla.org/en-US/docs/Web/CSS/@media for more information.");
    // The rules inside are read under the @media kind.
    sheet({u"@media screen and (min-width: 10px) { p { color: red } }"});
    ASSERT_EQ(declarations(), "color:red");
    EXPECT_EQ(declaration(0).contextKind, stylectx::kMedia);
    EXPECT_EQ(count(2019070604), 0);
    sheet({u"@media { p { a: b } }"});
    EXPECT_EQ(count(2019070604), 1) << "an empty list is still checked";
}

TEST_F(AtRuleTest, SupportsRules)
{
    // No note on old browsers without @supports: every browser of today has it.
    EXPECT_EQ(sheet({u"@supports { }"}), sorted("2019070607@1:11+0 2014102201@1:11+3w"));
    EXPECT_EQ(textOf(2014102200).rfind("Some older browsers may not support the @supports rule.", 0),
              std::string::npos);
    EXPECT_EQ(textOf(2019070607), "Expected a supports condition here. Is it missing or misplaced?");
    EXPECT_EQ(textOf(2014102201), "This @supports block is empty. This message is displayed up to 5 times.");

    EXPECT_EQ(sheet({u"@supports (display: grid) junk { p { color: red } } @supports (x: y) { }"}),
              sorted("2019022100@1:27+4 2014102201@1:70+3w 1020715167@1:38+5m"));
    EXPECT_EQ(textOf(2019022100), "This part of the <supports-condition> is invalid: \"junk\". It should be removed or "
                                  "corrected.");
    EXPECT_EQ(declaration(0).contextKind, stylectx::kSupports);
    EXPECT_EQ(sheet({u"@supports /* x */ { }"}), sorted("2019070607@1:19+0 2014102201@1:19+3w"));

    VTLSetFlag(validator, 1001, 0x200, 1);
    sheet({u"@supports display: grid { }"});
    EXPECT_EQ(textOf(2019070608), "Invalid <supports-condition>. Expected \"not <supports-in-parens> | "
                                  "<supports-in-parens> [ and <supports-in-parens> ]* | <supports-in-parens> [ or "
                                  "<supports-in-parens> ]*\". Visit https://developer.mozilla.org/en-US/docs/Web/CSS/"
                                  "@supports for more information");

    // The two errors follow the flag word; the notes keep their ids.
    VTLSetFlag2(26000, 0x2000, 0);
    // The prelude keeps the white space before the '{'.
    EXPECT_EQ(sheet({u"@supports { }", u"@supports foo { }"}),
              sorted("-1@1:11+0 2014102201@1:11+3w -1@2:11+4 2014102201@2:15+3w"));
}

// The conditions of today: selector() holds any selector, '*' and ')' included, and the font
// functions are conditions of their own; none draws an error, and the block after each is read.
TEST_F(AtRuleTest, SupportsConditionsOfToday)
{
    for (const char16_t *prelude :
         {u"selector(:has(a))", u"selector(:has(*))", u"selector(:has(> img))", u"selector(a:has(+ b, ~ c))",
          u"not selector(:focus-visible)", u"selector(:is(a, b)) and (display: grid)",
          u"(display: grid) and selector(:has(*))", u"font-tech(color-colrv1)", u"font-format(woff2)",
          u"font-tech(variations) or font-format(woff2)", u"(width: calc(2*3px))"}) {
        SCOPED_TRACE(u8(StrStoreW(prelude)));
        std::u16string text(u"@supports ");
        text += prelude;
        text += u" { p { margin: 0 } }";
        readSheet({text});
        EXPECT_EQ(only(2019070608) + only(2019022100) + only(2019070610) + only(339), "") << allTexts();
        EXPECT_EQ(declarations(), "margin:0");
    }
}

TEST_F(AtRuleTest, DocumentRules)
{
    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u"@document url(a.html), domain(b) { }", ""},    {u"@document url(a) url(b) { }", ""},
        {u"@document { }", "2014101605@1:11+-1"},         {u"@document , url(a) { }", "2014101605@1:11+-1"},
        {u"@document url(a), { }", "2014101605@1:19+-1"}, {u"@document URL(a) { }", "2014101606@1:11+6"},
        {u"@document foo { }", "2014101606@1:11+3"},      {u"@document url(a)", "2019070609@1:17+-1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        prepareSheet({u""});
        topLevel(c.text);
        EXPECT_EQ(count(2014101604), 1);
        std::string mine = only(2014101605) + " " + only(2014101606) + " " + only(2019070609);
        EXPECT_EQ(sorted(mine), c.findings);
    }
    // The prelude ends at a '}' without a block: the rules after it are read, not its functions.
    readSheet({u"@document url(a) } p { color: red } q { margin: 0 }"});
    EXPECT_EQ(count(2014101606) + count(2014101605), 0) << allTexts();
    EXPECT_EQ(declarations(), "color:red | margin:0");

    prepareSheet({u""});
    topLevel(u"@document URL(a) { }");
    EXPECT_EQ(textOf(2014101606), "Expected one of the following @document matching functions here: url(), "
                                  "url-prefix(), domain(), or regexp().");
    EXPECT_EQ(textOf(2014101604), "The @document rule is a new and experimental CSS4 at-rule. Some browsers may not "
                                  "support this rule. For example, currently only Firefox 6+ supports @document. This "
                                  "message is displayed only once.");
}

TEST_F(AtRuleTest, FontFaceNotesOnTheFirstOnly)
{
    VTLSetFlag(validator, 1040, 0x10000, 1);
    // Each rule misses one required descriptor; no note on old or mobile browsers without @font-face.
    EXPECT_EQ(sheet({u"@font-face { font-family: a }", u"@font-face { src: local(b) }"}),
              sorted("2009120201@1:1+10 2009120200@2:1+10"));
    EXPECT_EQ(declarations(), "font-family:a | src:local(b)");
    EXPECT_EQ(declaration(1).contextKind, stylectx::kFontFace);
    EXPECT_EQ(
        textOf(2007100900).rfind("[608] The behavior of (and support for) \"@font-face\" may differ among browsers", 0),
        std::string::npos);

    // Without program flag 608, and without mobile advice, neither note.
    VTLSetFlag(validator, 1040, 0x10000, 0);
    prepareSheet({u"@font-face { font-family: a; src: local(b) }"});
    setProgramFlag(*engine, 608, false);
    checker->checkStyleSheet();
    EXPECT_EQ(located(), "");
}

TEST_F(AtRuleTest, FontFeatureValuesNames)
{
    prepareSheet({u""});
    topLevel(u"@font-feature-values Font  One, \"Font Two\" { @swash { fancy: 1 } }");
    EXPECT_EQ(located(), "2011101804@1:1+20m");
    const NoCaseNameList &fonts = engine->interpreter->seenFontNames;
    EXPECT_TRUE(fonts.contains(u"Font One"));
    EXPECT_TRUE(fonts.contains(u"Font Two"));
    EXPECT_EQ(declarations(), "fancy:1");

    const struct {
        std::u16string_view text;
        const char *findings;
    } cases[] = {
        {u"@font-feature-values { }", "2011101805@1:22+-1"},
        {u"@font-feature-values Foo, { }", "2011101805@1:27+-1"},
        {u"@font-feature-values , Foo { }", "2011101805@1:22+-1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        prepareSheet({u""});
        topLevel(c.text);
        EXPECT_EQ(count(2011101805), 1);
        EXPECT_NE(located().find(c.findings), std::string::npos) << located();
    }
    EXPECT_TRUE(engine->interpreter->seenFontNames.contains(u"Foo"));
}

TEST_F(AtRuleTest, CounterStyleAndKeyframesNames)
{
    const struct {
        std::u16string_view text;
        int32_t id;
        const char *finding;
    } cases[] = {
        {u"@counter-style thumbs { }", 2014102004, ""},
        {u"@counter-style none { }", 2014102004, "2014102004@1:16+4"},
        {u"@counter-style DECIMAL { }", 2014102004, "2014102004@1:16+7"},
        {u"@counter-style inherit { }", 2014102004, "2014102004@1:16+7"},
        {u"@counter-style 3x { }", 2014102004, "2014102004@1:16+2"},
        {u"@counter-style \"x\" { }", 2014102004, "2014102004@1:17+1"},
        {u"@counter-style { }", 2014102004, "2014102004@1:16+0"},
        {u"@keyframes spin { }", 2013032201, ""},
        {u"@keyframes -x { }", 2013032201, ""},
        {u"@keyframes 1a { }", 2013032201, "2013032201@1:1+1"},
        {u"@keyframes -1a { }", 2013032201, "2013032201@1:1+1"},
        {u"@keyframes \"spin\" { }", 2013032201, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        prepareSheet({u""});
        topLevel(c.text);
        std::string mine;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == c.id)
                mine = std::to_string(c.id) + "@1:" + std::to_string(messages.at(i)->location.charNum) + "+" +
                       std::to_string(messages.at(i)->location.charLength);
        EXPECT_EQ(mine, c.finding);
    }
    prepareSheet({u""});
    topLevel(u"@counter-style none { } @counter-style { }");
    EXPECT_EQ(count(2014102003), 1);
    EXPECT_EQ(textOf(2014102004),
              "Expected a valid counter style name here for the @counter-style rule. The identifier "
              "\"none\" is not a valid counter style name. A valid counter style name should "
              "immediately follow @counter-style and be specified before the left curly brace ('{').");
    EXPECT_NE(allTexts().find("Expected a valid counter style name here for the @counter-style rule. A valid counter "
                              "style name should immediately follow"),
              std::string::npos);
    topLevel(u"@keyframes 1a { }");
    EXPECT_EQ(textOf(2013032201), "A valid animation name is missing in the @keyframes rule. An valid identifier that "
                                  "specifies the animation name must follow the keyword \"@keyframes\".");

    // A bad name is one error: the block after it is read as any other.
    readSheet({u"@keyframes 1a { from { opacity: 0 } to { opacity: 1 } }"});
    EXPECT_EQ(located(), "2013032201@1:1+1") << allTexts();
    EXPECT_EQ(declarations(), "opacity:0 | opacity:1");
}

// The at-rules of today: their preludes matched with their grammars, their blocks read as rule sets
// (@container, @layer, @scope, @starting-style) or as their own descriptors.
TEST_F(AtRuleTest, AtRulesOfToday)
{
    const struct {
        std::u16string_view text;
        const char *findings;
        const char *declarations;
    } cases[] = {
        {u"@container card (min-width: 400px) { .a { aspect-ratio: 1 } }", "", "aspect-ratio:1"},
        {u"@container (width > 40em) and style(--dark: 1) { p { color: red; background: white } }", "",
         "color:red | background:white"},
        {u"@container 12px { p { margin: 0 } }", "-1@1:12+4", "margin:0"},
        {u"@container { p { margin: 0 } }", "-1@1:1+10", "margin:0"},
        {u"@layer base, components;", "", ""},
        {u"@layer base { p { margin: 0 } }", "", "margin:0"},
        {u"@layer { p { margin: 0 } }", "", "margin:0"},
        {u"@layer a, b { p { margin: 0 } }", "-1@1:8+4", "margin:0"},
        {u"@layer base,;", "-1@1:8+5", ""},
        {u"@scope (.card) to (.content) { img { border: 0 } }", "", "border:0"},
        {u"@scope (.card) x { img { border: 0 } }", "-1@1:8+9", "border:0"},
        {u"@starting-style { .e { opacity: 0 } }", "", "opacity:0"},
        {u"@starting-style x { .e { opacity: 0 } }", "-1@1:17+1", "opacity:0"},
        {u"@property --c { syntax: '<color>'; inherits: false; initial-value: #c0ffee }", "",
         "syntax:'<color>' | inherits:false | initial-value:#c0ffee"},
        {u"@property c { inherits: true }", "-1@1:11+1", "inherits:true"},
        {u"@font-palette-values --p { font-family: Bixa; base-palette: 1; override-colors: 0 red, 1 blue }", "",
         "font-family:Bixa | base-palette:1 | override-colors:0 red, 1 blue"},
        {u"@view-transition { navigation: auto }", "", "navigation:auto"},
        // @position-try: a dashed name, and the inset, margin, sizing and alignment properties.
        {u"@position-try --below { top: anchor(bottom); position-area: bottom span-right; margin: 0; "
         u"width: anchor-size(width); justify-self: anchor-center }",
         "",
         "top:anchor(bottom) | position-area:bottom span-right | margin:0 | width:anchor-size(width) | "
         "justify-self:anchor-center"},
        {u"@position-try below { top: 0 }", "-1@1:15+5", "top:0"},
        {u"@position-try --a { top: 5; color: red }", "-1@1:26+1 -1@1:29+5", "top:5 | color:red"},
        // The rule sets inside are checked as any others.
        {u"@layer x { p { colour: red } }", "-1@1:16+6", "colour:red"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        readSheet({c.text});
        EXPECT_EQ(locatedErrors(), c.findings) << allTexts();
        EXPECT_EQ(declarations(), c.declarations);
    }

    readSheet({u"@container 12px { p { margin: 0 } } @layer base,; @starting-style x { p { margin: 0 } } @property "
               u"--c { inherits: maybe; colour: red }"});
    EXPECT_EQ(allTexts(),
              "The prelude \"12px\" of this @container rule is invalid. Its syntax is: @container "
              "<container-condition># { ... }.\n"
              "The prelude \"base,\" of this @layer rule is invalid. Its syntax is: @layer <layer-name>#;\n"
              "The @starting-style rule takes no prelude, only its block: \"x\" should be removed.\n"
              "The value \"maybe\" for the \"inherits\" descriptor of @property is invalid. Its syntax is: true | "
              "false.\n"
              "The \"colour\" property is not a recognized style property for @property rules. Is it misspelled?\n");
}

} // namespace
} // namespace vtl::test
