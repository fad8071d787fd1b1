// The parser alone on a recording host, with the checks it calls recorded: the rules and at-rules
// it hands them, in order, the declarations it makes of each block, and what it reports itself.
#include "css/parser/StyleParser.h"

#include "css/LocatedText.h"
#include "css/RecordingStyleHost.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {
namespace {

// The checks the parser calls, as a record of the calls: "rule TEXT/FLAGS" for each selector
// group, "@NAME" for each at-rule (passed over to its ';' or its block's end), "nested?" for each
// question whether an at-rule may stand in a style rule (only @media may).
class RecordingParser final : public StyleParser {
public:
    explicit RecordingParser(StyleCheckHost &host) : StyleParser(host)
    {
        stylesarray = &declarations;
        ssgarray = &groups;
    }
    ~RecordingParser()
    {
        groups.clear();
        declarations.clear();
    }

    void parseAtRule(StyleParseArgs &args) override
    {
        StrStoreEx &styles = *args.styles;
        const char16_t *p = skipBlanksAndComments(styles, styles.getString() + styles.cursor);
        const char16_t *name = p;
        while (*p && *p != u' ' && *p != u';' && *p != u'{')
            ++p;
        calls += u8(StrStoreW(std::u16string_view(name, size_t(p - name)))) + " ";
        int depth = 0;
        for (; *p; ++p) {
            if (*p == u'{')
                ++depth;
            else if (*p == u'}' && --depth <= 0 && (++p, true))
                break;
            else if (*p == u';' && depth == 0 && (++p, true))
                break;
        }
        styles.cursor = uint32_t(p - styles.getString());
    }
    StyleSelectorGroup *addSelectorGroup(StyleParseArgs *, const StrStoreEx *selectorText, uint8_t groupFlags) override
    {
        StyleSelectorGroup *group = StyleSelectorGroup::make(nullptr, groupFlags & 1);
        if (selectorText)
            group->text = *selectorText;
        calls += "rule " + u8(group->text) + "/" + std::to_string(groupFlags) + " ";
        groups.append(group);
        return group;
    }
    bool nestableAtRule(StrStoreEx &, const char16_t *at) override
    {
        calls += "nested? ";
        return std::u16string_view(at).starts_with(u"@media");
    }
    // The function reader (url() included) reaches the engine's checker, not this one.
    void checkInsecureContentUrl(ErrorStoreW &, const StrStoreW &, StrStoreEx &) override {}

    // Each group's declarations, "name:value" ("!" after an important one), groups apart by "|".
    std::string declarationsByGroup() const
    {
        std::string out;
        for (int32_t g = 0; g < groups.inarray; ++g) {
            out += g ? " | " : "";
            const StyleSelectorGroup &group = *groups.items[g];
            for (int32_t i = 0; i < group.declarations.inarray; ++i) {
                const StyleObject &d = *group.declarations.items[i];
                out += (i ? " " : "") + u8(StrStoreW(d.nameText())) + ":" + u8(StrStoreW(d.valueText())) +
                       ((d.flags & declflag::kImportant) ? "!" : "");
            }
        }
        return out;
    }

    PointerArrayManagerT<StyleObject> declarations;
    PointerArrayManagerT<StyleSelectorGroup> groups;
    std::string calls;
};

class StyleParserTest : public ::testing::Test {
protected:
    void readSheet(std::u16string_view text)
    {
        sheet = locatedText(text);
        StyleParseArgs args;
        args.styles = &sheet;
        args.flags = parseflag::kStyleSheet;
        args.contextKind = stylectx::kTopLevel;
        parser.parseStyles(args);
    }

    RecordingStyleHost host;
    RecordingParser parser{host};
    StrStoreEx sheet;
};

TEST_F(StyleParserTest, HandsRulesAndAtRulesToTheChecksInOrder)
{
    readSheet(u"@import 'a.css'; h1, h2 { color: red; margin: 0 !important } "
              u"a { b: c; &:hover { d: e } @media print { f: g } @font-face { h: i } } p{q:r}");
    EXPECT_EQ(parser.calls,
              "@import rule h1, h2/0 rule a/0 rule &:hover/4 nested? @media nested? @font-face rule p/0 ");
    EXPECT_EQ(parser.declarationsByGroup(), "color:red margin:0! | b:c | d:e | q:r");
    EXPECT_EQ(parser.declarations.inarray, 5);
    // "!important" gives its two notes once; the @font-face in a style rule, which the checks
    // refused there, is reported and still handed to them.
    EXPECT_EQ(host.located(), "2002081406@1:49+10m 2016072804@1:49+10m 2013032605@1:111+10");
}

TEST_F(StyleParserTest, ReportsWhatOnlyTheReadingSees)
{
    const struct {
        std::u16string_view text;
        const char *calls;
        const char *findings;
    } cases[] = {
        {u"a { color red }", "rule a/0 ", "2014100700@1:5+9"},
        {u"a { color=red }", "rule a/0 ", "2015052100@1:5+9"},
        {u"a { b: c;; }", "rule a/0 ", "-1@1:10+1w"},
        {u"a { }", "rule a/0 ", "2014102701@1:3+3w"},
        {u"a { b: c", "rule a/0 ", "-1@1:5+1"},
        {u"} a { b: c }", "rule a/0 ", "-1@1:1+1"},
        {u"; a { b: c }", "rule a/0 ", "-1@1:1+1"},
        {u"color: red { b: c }", "rule color: red/0 ", "2010020304@1:1+5"},
        {u"{ b: c }", "rule /0 ", "2014100211@1:3+5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        host.findings.clear();
        host.counts.clear();
        parser.calls.clear();
        readSheet(c.text);
        EXPECT_EQ(parser.calls, c.calls);
        EXPECT_EQ(host.located(), c.findings);
    }
}

TEST_F(StyleParserTest, StopsAtTheMessageLimit)
{
    host.limitReached = true;
    readSheet(u"a { b: c } d { e: f }");
    EXPECT_EQ(parser.calls, "");
    EXPECT_EQ(parser.declarations.inarray, 0);
}

} // namespace
} // namespace vtl::test
