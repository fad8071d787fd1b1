/*
 * Checks what the program's browser data says about support for CSS features, and which validator
 * messages about browsers still hold by that data. A message is judged by its id together with its
 * text: a key is formed from a pattern and the names quoted in the text, and the key is then
 * looked up in the data. The expectations are facts about browsers, so an update of the data can
 * change them without a change in the lookup code.
 */
#include "validators/BrowserClaims.h"
#include "validators/BrowserSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {
namespace {

using namespace browsers;

// Turns each UTF-16 unit into one char, which is enough for the ASCII texts here; it serves
// failure messages only.
std::string narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

TEST(BrowserSupport, KeysOfTheClaimsNameRowsOfTheData)
{
    // The callback receives the id and key of each claim that has no row, so a failure names the
    // culprits, while the returned count decides the result.
    EXPECT_EQ(missingClaimKeys([](int32_t id, std::u16string_view key) {
                  ADD_FAILURE() << id << " names no feature " << narrow(key);
              }),
              0);
}

TEST(BrowserSupport, FactsOfTheBrowsersOfToday)
{
    EXPECT_TRUE(supportedEverywhere(u"properties.appearance"));
    EXPECT_TRUE(supportedEverywhere(u"selectors.dir"));
    EXPECT_FALSE(lackedToday(u"at-rules.media.prefers-reduced-motion"));
    // No browser of today has @document; only Firefox has the two-value text-overflow.
    EXPECT_TRUE(lackedToday(u"at-rules.document"));
    EXPECT_TRUE(lackedToday(u"properties.text-overflow.two_value_syntax"));
    // What the data does not know may still be claimed.
    EXPECT_TRUE(lackedToday(u"properties.no-such-property"));
    // An unknown key counts as lacking and as not supported, so a gap in the data leaves a message
    // in place and does not silence it.
    EXPECT_FALSE(supportedEverywhere(u"properties.no-such-property"));
    EXPECT_TRUE(obsoleteToday(u"properties.clip"));
    EXPECT_FALSE(obsoleteToday(u"properties.appearance"));

    char16_t buffer[128];
    // The property name is put in lower case and the parts are joined with dots.
    EXPECT_EQ(propertyKey(buffer, u"Grid-Template-Columns", u"subgrid"), u"properties.grid-template-columns.subgrid");
    // 200 characters do not fit into the buffer of 128. The result is then empty and not a
    // shortened key, which might name another feature.
    EXPECT_EQ(propertyKey(buffer, std::u16string(200, u'a')), u"");
}

TEST(BrowserSupport, PrefixesAdvisedOnlyWhereABrowserOfTodayNeedsThem)
{
    // The same property can need one prefix and not another, so the answer belongs to the pair of
    // name and prefix.
    EXPECT_TRUE(prefixNeeded(u"user-select", kWebkitPrefix));
    EXPECT_FALSE(prefixNeeded(u"user-select", kMozPrefix));
    EXPECT_TRUE(prefixNeeded(u"text-size-adjust", kWebkitPrefix));
    EXPECT_FALSE(prefixNeeded(u"appearance", kWebkitPrefix));
    EXPECT_FALSE(prefixNeeded(u"appearance", kMozPrefix));
    EXPECT_FALSE(prefixNeeded(u"order", kMsPrefix));
    EXPECT_FALSE(prefixNeeded(u"transform", kWebkitPrefix));
    // The 2009 flexbox's properties are deprecated: no further forms of them.
    EXPECT_FALSE(prefixNeeded(u"box-flex", kMozPrefix));
    // Firefox has -webkit-line-clamp: it is no WebKit-only name; no other engine has -moz- or -ms- names.
    EXPECT_TRUE(prefixedElsewhere(u"-WebKit-Line-Clamp") & kFirefox);
    EXPECT_EQ(prefixedElsewhere(u"-moz-osx-font-smoothing"), 0);
    EXPECT_EQ(prefixedElsewhere(u"-ms-overflow-style"), 0);
    // A name too long for a key gives the empty set, the same answer as for a name found nowhere
    // else.
    EXPECT_EQ(prefixedElsewhere(std::u16string(200, u'a')), 0);
    // The prefix is given with both its hyphens; one that is not known gives no bit.
    EXPECT_EQ(prefixBit(u"-webkit-"), kWebkitPrefix);
    EXPECT_EQ(prefixBit(u"-khtml-"), 0);
}

// Pairs of cases share an id and differ in the verdict, which shows that the text counts too:
// under 2014101404 ":host" is dropped, but the unknown ":-x-unknown" is kept.
TEST(BrowserClaims, ClaimsAreMadeWhereTheDataBearsThemOut)
{
    const struct {
        int32_t id;
        std::u16string_view text;
        // The expected result of claimHoldsToday: true keeps the message. That is also the answer
        // for ids that claim nothing about browsers, such as -1, so messages are dropped only on
        // evidence.
        bool made;
    } cases[] = {
        // No browser of today lacks these.
        {2014101404, u"The \":host\" pseudo-class is a new CSS4 pseudo-class.", false},
        {2014101404, u"The \":has(+ .x)\" pseudo-class is a new CSS4 pseudo-class.", false},
        {2019061100, u"The \"subgrid\" value ... Only Firefox 69+ currently supports this value.", false},
        {2016051009, u"The \"appearance\" property is not known to have any effect in any browser.", false},
        {2016060100, u"The #RGBA and #RRGGBBAA color notations ... may not yet be widely supported.", false},
        {2009110303, u"[610] The \"background\" property contains the value \"local\".", false},
        {2017050301, u"[610] The \"cursor\" property includes optional <x> and <y> hotspot coordinates.", false},
        {2009111901, u"[610] The \"outline\" property contains the CSS3 value \"auto\".", false},
        {2017101811, u"The \"size\" property is a new CSS3 property. This experimental property ...", false},
        {2014010305, u"The \":fullscreen\" pseudo-class is experimental technology.", false},
        // CSS Color 4 keeps ButtonText and deprecates ThreeDFace.
        {2014101603, u"The system color \"ButtonText\" (and all system colors) are deprecated in CSS3", false},
        {2014101603, u"The system color \"ThreeDFace\" (and all system colors) are deprecated in CSS3", true},
        // Whose only subjects are retired browsers.
        {132, u"The percent value \"33.5%\" ... may potentially cause problems with some web browsers.", false},
        {2017013101, u"The \"resize\" property ... is not supported by IE (including IE11) or Edge (including", false},
        {1020715178, u"The \"text-autospace\" CSS property ... is only supported by Internet Explorer 5.0+.", false},
        {2006102400, u"The \"layer-background-color\" ... only supported by older versions of Netscape", false},
        {2006041401, u"PNG images ... EXCEPT for Microsoft Internet Explorer 6.0 and below.", false},
        {2003031000, u"Hexadecimal character references ... Netscape 4.6 does not support them.", false},
        // True today.
        {2014092410, u"The two-value syntax for the \"text-overflow\" property ... Only Firefox", true},
        {2014101604, u"The @document rule is a new and experimental CSS4 at-rule.", true},
        {2016051009, u"The \"font-smooth\" property is not known to have any effect in any browser.", true},
        {2014101404, u"The \":-x-unknown\" pseudo-class is a new CSS4 pseudo-class.", true},
        {2009111705, u"[610] The \"ruby\" values for the \"display\" property ... Some browsers may not", true},
        {2009111903, u"[610] The \"cursor\" property specifies \"-x-unknown\" which is a valid CSS3 cursor.", true},
        // The data has no cursors on iOS Safari.
        {2009111903, u"[610] The \"cursor\" property specifies \"grab\" which is a valid CSS3 generic cursor.", true},
        // Not a claim.
        {2010011200, u"It's recommended that \"*.a\" be used instead of \".a\".", true},
        {-1, u"Anything.", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(claimHoldsToday(c.id, c.text), c.made) << c.id << " " << narrow(c.text);

    char16_t buffer[128];
    // "{}" stands for the first quoted name in the text, without its leading colon and its
    // argument: ":nth-of-type(odd)" becomes "nth-of-type".
    EXPECT_EQ(claimKey(buffer, u"selectors.{}", u"The \":nth-of-type(odd)\" pseudo-class"), u"selectors.nth-of-type");
    EXPECT_EQ(claimKey(buffer, u"at-rules.media.{}", u"The \"Hover\" media feature"), u"at-rules.media.hover");
    // Without a quoted name there is nothing to fill in, and the key is empty instead of ending in
    // a bare dot.
    EXPECT_EQ(claimKey(buffer, u"selectors.{}", u"No quotes here"), u"");
    // A pattern without a placeholder is the key already, whatever the text says.
    EXPECT_EQ(claimKey(buffer, u"at-rules.supports", u"anything"), u"at-rules.supports");
    // "{2}" takes the second quoted name, here "Zoom-In", in lower case. The next check has only
    // one quoted name and so gets an empty key.
    EXPECT_EQ(claimKey(buffer, u"properties.cursor.{2}", u"The \"cursor\" property specifies \"Zoom-In\""),
              u"properties.cursor.zoom-in");
    EXPECT_EQ(claimKey(buffer, u"properties.cursor.{2}", u"The \"cursor\" property"), u"");
}

} // namespace
} // namespace vtl::test
