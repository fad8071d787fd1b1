// The checks of whole rules and of the sheet: colour contrast and pairing, shorthands beside their
// longhands, repeated properties, the @font-face descriptors, the sheet-level notes, the limits of
// @page, its margin boxes and the pseudo-elements, and the @viewport descriptors.
#include "css/CssTestUtil.h"

#include "TestPaths.h"
#include "css/CssCheckFunctions.h"
#include "css/CssCheckRegistry.h"
#include "css/checks/PropertyChecks.h"
#include "messages/CatalogueEngine.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace vtl::test {
namespace {

// The names of validators, notes and item checks that resolve to no built function: those of the
// per-property switch's table, of the @page checks, and those the sources ask the registry for.
std::vector<std::string> unresolvedCheckNames()
{
    // A set keeps one entry for a name asked for in several places and gives the result in sorted
    // order.
    std::set<std::string> missing;
    auto validator = [&](std::u16string_view name) {
        if (!findRegisteredValidator(name))
            missing.insert("validator " + u8(StrStoreW(name)));
    };
    // Rows are indexed by property id, so the walk covers ids 0 to kPropertyIdCount - 1 and, in a
    // row, its first stepCount steps. Steps of other kinds than validator and note are skipped.
    for (int32_t id = 0; id < kPropertyIdCount; ++id) {
        const PropertyCheckRow &row = kPropertyCheckRows[id];
        for (uint16_t s = 0; s < row.stepCount; ++s) {
            const PropertyCheckStep &step = row.steps[s];
            if (step.op == PropertyCheckOp::kValidator)
                validator(step.name ? step.name : u"");
            else if (step.op == PropertyCheckOp::kNote && !findPropertyNote(step.name ? step.name : u""))
                missing.insert("note " + u8(StrStoreW(step.name ? step.name : u"")));
        }
    }
    for (std::u16string_view name : pagePropertyValidatorNames())
        validator(name);
    // The pattern catches lookups whose argument is a literal: findItemCheck(u"x") gives ItemCheck
    // as group 1 and x as group 2. A name passed in a variable, or a literal on the next line, is
    // not seen. The delimiter re is needed because the pattern itself contains a bracket followed
    // by a quotation mark, which would end a plain raw string.
    const std::regex call(R"re(find(ItemCheck|RegisteredValidator|PropertyValidator|PropertyNote)\(u"([^"]+)"\))re");
    // Headers are passed over, so a lookup written in one is not checked. A missing directory
    // makes the iterator throw, so the test fails instead of finding nothing wrong.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(VANTREL_SOURCE_DIR "/src/css")) {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The match iterators point into this string, so it must be a named object that lives
        // through the loop.
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            const std::string kind = (*m)[1], name = (*m)[2];
            const std::u16string wide(name.begin(), name.end());
            if (kind == "ItemCheck") {
                // An unknown item name is recognised by getting matchTokensToSeparator back, not
                // null. An item registered with that very function would therefore be listed as
                // missing too.
                if (findItemCheck(wide) == matchTokensToSeparator)
                    missing.insert("item " + name);
            } else if (kind == "PropertyNote") {
                if (!findPropertyNote(wide))
                    missing.insert("note " + name);
            } else {
                validator(wide);
            }
        }
    }
    return {missing.begin(), missing.end()};
}

// Adds to the id-based fixture the helpers for whole-rule checks. Options turned on by setFlags go
// to the validator and stay on over later check calls in a test, while the standards flag is put
// on the engine again for each check that asks for it.
class RuleChecksTest : public CssIdTest {
protected:
    void check(std::initializer_list<std::u16string_view> lines, bool standards = false)
    {
        prepareSheet(lines);
        if (standards)
            engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
        checker->checkStyleSheet();
    }
    // Turns bits on and has no way back; a test that needs a bit off calls VTLSetFlag with 0
    // itself.
    void setFlags(int32_t group, uint32_t mask) { VTLSetFlag(validator, group, mask, 1); }
    // Takes the first message with the id; the word none is returned when there is no such
    // message, so a comparison fails with a readable value.
    std::string categoryOf(int32_t id) const
    {
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id)
                return u8(messages.at(i)->categoryText());
        return "none";
    }
    // Searching backwards from position 0 can match just at the start, so this is a prefix test
    // that does not scan the whole text.
    bool startsWith(int32_t id, const std::string &prefix) const { return textOf(id).rfind(prefix, 0) == 0; }
};

// --- Contrast

TEST_F(RuleChecksTest, ContrastRatioIsWrittenWithoutTrailingZeros)
{
    // Two decimals are kept, rounded, so 1.256 gives 1.26. Trailing zeros go together with a bare
    // point, 4.00 becoming 4, but the zero of 10 has to survive.
    const struct {
        float ratio;
        const char *text;
    } cases[] = {{4.0f, "4"},      {4.25f, "4.25"}, {4.3f, "4.3"}, {4.5f, "4.5"},
                 {1.256f, "1.26"}, {21.0f, "21"},   {10.0f, "10"}};
    for (const auto &c : cases)
        EXPECT_EQ(u8(StrStoreW(StyleCheckerW::formatContrastRatio(c.ratio))), c.text) << c.ratio;
}

TEST_F(RuleChecksTest, LowContrastGivesTheWcagMessagesAtTheColour)
{
    setFlags(1021, 0x100000 | 0x200000 | 0x2000000);
    setFlags(1035, 1 | 4);
    // The grey pair makes the numbers easy to follow: 0x88 is 136 and 0x77 is 119, so the
    // brightness difference is 17, and the colour difference adds that up over three channels, 3 *
    // 17 = 51. The WCAG ratio of the two comes to about 1.26, below both 4.5 and 3.
    check({u"p{color:#777;background-color:#888}"});
    EXPECT_TRUE(startsWith(2009081200,
                           "Low brightness contrast: The brightness difference between the background color (#888888) "
                           "and the foreground color (#777777) is 17. This is below the recommended value of 125 [P3, "
                           "2.2]. Note: Sufficient"))
        << textOf(2009081200);
    EXPECT_TRUE(startsWith(2009081201, "Low color contrast: The color difference between the background color "
                                       "(#888888) and the foreground color (#777777) is 51. This is below"));
    const std::string aa = textOf(2009082609);
    EXPECT_EQ(aa.rfind("Low contrast: The contrast ratio between the foreground color (#777777) and the background "
                       "color (#888888) is 1.26:1. This is below the recommended minimum of 4.5:1 to conform with "
                       "level AA [AA, 1.4.3; G145]. It's also below the minimum 3:1 for large-scale text. Exceptions:",
                       0),
              0u)
        << aa;
    // The bit of value 8 in group 1035 is off here, and the AAA message depends on it; the next
    // test turns it on.
    EXPECT_EQ(count(2009082610), 0);
    EXPECT_EQ(categoryOf(2009081200), "WCAG 1.0 (Priority 3)");
    // The messages stand at the last recorded colour.
    EXPECT_NE(located().find("2009081200@1:31+4w"), std::string::npos) << located();

    check({u"p{color:#000;background-color:#fff}"});
    EXPECT_EQ(count(2009081200) + count(2009081201) + count(2009082609), 0);
    // A colour given in the background shorthand is not recorded.
    check({u"p{color:#777;background:#888}"});
    EXPECT_EQ(count(2009081200) + count(2009082609), 0);
}

TEST_F(RuleChecksTest, LevelAaaAndClfMessages)
{
    setFlags(1021, 0x100000 | 0x20);
    setFlags(1035, 1 | 4 | 8);
    // Ratio 4.54: passes AA, fails AAA with the large-text sentence that says it is OK.
    check({u"p{color:#767676;background-color:#fff}"});
    // 4.54 lies just above 4.5, the AA limit and also the AAA limit for large text, and below 7,
    // so of the two levels AAA alone is reported.
    EXPECT_EQ(count(2009082700) + count(2009082609), 0);
    EXPECT_NE(textOf(2009082610)
                  .find("is 4.54:1. This is below the recommended minimum of 7:1 to conform with level "
                        "AAA [AAA, 1.4.6]. Contrast ratio is OK for large-scale text (at least 4.5:1). "),
              std::string::npos)
        << textOf(2009082610);
    // Without the WCAG 1.0 options the CLF forms come alone; with AAA on, the AA message has its
    // other id.
    check({u"p{color:#777;background-color:#888}"});
    EXPECT_EQ(count(2009081200), 0);
    EXPECT_NE(textOf(2009081100)
                  .find("is 17. This is below the WCAG 1.0 recommended value of 125 and may not provide "
                        "sufficient brightness contrast for CLF requirements. [Part 2, R5]"),
              std::string::npos);
    EXPECT_EQ(count(2009081101), 1);
    EXPECT_EQ(count(2009082700), 1);
    EXPECT_EQ(count(2009082610), 1);
}

// --- Colour pairing

TEST_F(RuleChecksTest, ColourPairingNotes)
{
    // Six rules set a background colour without a foreground, one more than the limit of five. In
    // the last rule the background shorthand follows background-image and resets it, which is what
    // 2009110202 reports.
    check({u"p{background-color:#fff} p{background-color:#fff} p{background-color:#fff} p{background-color:#fff}",
           u"p{background-color:#fff} p{background-color:#fff} q{color:red} s{background-image:url(a.png);"
           u"background:#fff}"});
    EXPECT_EQ(count(1020715166), 5);
    EXPECT_EQ(textOf(1020715166),
              "When a background color is defined, consider also defining a foreground color (by using the \"color\" "
              "property). This helps to avoid conflict with user-defined style sheets and to improve accessibility. "
              "This message is displayed up to 5 times.");
    EXPECT_EQ(textOf(1020715167), "When a foreground color is defined, consider also defining a background color (by "
                                  "using the \"background\" or \"background-color\" property). This helps to avoid "
                                  "conflict with user-defined style sheets and to improve accessibility. This message "
                                  "is displayed up to 5 times.");
    EXPECT_EQ(count(2009110202), 1);
    // The note stands at background-image, the declaration that is lost, at column 66 of the
    // second line, and not at the shorthand.
    EXPECT_NE(located().find("2009110202@2:66+16m"), std::string::npos) << located();

    check({u"p{background:#fff;color:#000}"});
    EXPECT_EQ(count(1020715166) + count(1020715167) + count(2009110202), 0);

    // The bit of value 1 in group 1035 is cleared first so that the note without a level reference
    // is seen; once it is set again below, the text carries [AA, 1.4.3; F24].
    setFlags(1021, 0x100000);
    VTLSetFlag(validator, 1035, 1, 0);
    check({u"p{background-color:#fff}"});
    EXPECT_EQ(count(1020715166), 0);
    EXPECT_EQ(textOf(2011032207), "When a background color is defined, a foreground color should also be defined (by "
                                  "using the \"color\" property). This helps avoid possible contrast problems and "
                                  "conflicts with default user color settings. Note: Colors set by inheritance are not "
                                  "considered in this test. This message is displayed up to 5 times.");
    setFlags(1035, 1);
    check({u"p{color:#000}"});
    EXPECT_NE(textOf(2011032204).find("This message is displayed up to 5 times. [AA, 1.4.3; F24]. Visit "),
              std::string::npos)
        << textOf(2011032204);
}

// --- Shorthands, longhands and repeats

TEST_F(RuleChecksTest, ShorthandsBesideTheirLonghands)
{
    // The third field is the exact number of messages, so zero marks a combination that must stay
    // silent. Order matters: font-weight before font is 2012020209, since the shorthand resets it,
    // while font-weight after font is 2009112700. Two longhands beside background count twice, and
    // so do the margin and padding pairs, which share one id.
    const struct {
        std::u16string_view sheet;
        int32_t id;
        int times;
    } cases[] = {
        {u"p{border-top-left-radius:0;border-radius:4px}", 2012020303, 1},
        {u"p{-webkit-border-radius:4px;border-top-left-radius:0}", 2012020303, 0},
        {u"p{background:red;background-color:blue;background-size:1px}", 2012020302, 2},
        {u"p{border:1px solid;border-width:1px 2px}", 2012020208, 0},
        {u"p{border:1px solid;border-color:red}", 2012020208, 1},
        {u"p{border-left:1px solid;border-left-color:red}", 2012020300, 1},
        {u"p{font-weight:bold;font:12px serif}", 2012020209, 1},
        {u"p{font:12px serif;font-weight:bold}", 2009112700, 1},
        {u"p{font:12px serif;font-weight:bold}", 2012020209, 0},
        {u"p{font:12px serif;font-stretch:condensed}", 2009112700, 0},
        {u"p{font:12px serif;font-stretch:condensed}", 2012020209, 0},
        {u"p{list-style-type:disc;list-style:none}", 2012020301, 1},
        {u"p{margin:0;margin-top:1px;padding:0;padding-left:0}", 2012020210, 2},
        {u"p{transition:all 1s;transition-delay:1s}", 2016101300, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check({c.sheet});
        EXPECT_EQ(count(c.id), c.times) << allTexts();
    }
    check({u"p{font-weight:bold;font:12px serif}"});
    EXPECT_EQ(
        textOf(2012020209).rfind("The \"font-weight\" property occurs before the \"font\" shorthand property.", 0), 0u);
    EXPECT_EQ(categoryOf(2012020209), "Multiple Definitions");
    // Two rules raise the condition and a single message is expected, as its text promises.
    check({u"p{border:0} q{border:0}"});
    EXPECT_EQ(count(2009111106), 1);
    EXPECT_NE(textOf(2009111106).find("This message is displayed only once."), std::string::npos);
}

TEST_F(RuleChecksTest, RepeatedProperties)
{
    // A repeat is left alone where it serves as a fallback: an image followed by a gradient, or
    // display with a prefixed value followed by flex. Two plain colours are a real repeat. The
    // background repeat has an id of its own, and the four rules in the last row give three
    // messages because of the limit.
    const struct {
        std::u16string_view sheet;
        int32_t id;
        int times;
    } cases[] = {
        {u"p{color:red;COLOR:blue}", 1020715168, 1},
        {u"p{background:url(a.png);background:linear-gradient(red,blue)}", 2011122803, 0},
        {u"p{background:red;background:blue}", 2011122803, 1},
        {u"p{display:-webkit-box;display:flex}", 1020715168, 0},
        {u"p{*zoom:1;zoom:1}", 1020715168, 1},
        {u"p{zoom:1;*zoom:1}", 1020715168, 0},
        {u"p{color:red;color:red} q{color:red;color:red} r{color:red;color:red} s{color:red;color:red}", 1020715168, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check({c.sheet});
        EXPECT_EQ(count(c.id), c.times) << allTexts();
    }
    // A rule of many names: a repeat of an early one and of a late one, in another case, and none.
    std::u16string many = u"p{";
    // Forty distinct names, --v0 to --v39, must give no false repeat.
    for (int i = 0; i < 40; ++i)
        many += u"--v" + fromUtf8(std::to_string(i)) + u":1;";
    check({many + u"}"});
    EXPECT_EQ(count(1020715168), 0) << allTexts();
    // These three repeats reach exactly the limit of three, so a fourth name added here would not
    // be counted.
    check({many + u"--V3:2;--V37:2;--v38:2}"});
    EXPECT_EQ(count(1020715168), 3) << allTexts();
    EXPECT_NE(allTexts().find("\"--V3\""), std::string::npos) << allTexts();
    EXPECT_NE(allTexts().find("\"--V37\""), std::string::npos) << allTexts();
    check({u"p{color:red;COLOR:blue}"});
    EXPECT_EQ(textOf(1020715168), "[612] The \"COLOR\" property has already been defined in this style rule. A "
                                  "property should only be defined once per rule (unless defining properties multiple "
                                  "times in order to support backward compatibility or cascading). This message is "
                                  "displayed up to 3 times.");
    EXPECT_EQ(categoryOf(1020715168), "Duplicate Property Definitions");
    EXPECT_NE(located().find("1020715168@1:13+5m"), std::string::npos) << located();
}

TEST_F(RuleChecksTest, FontFaceNeedsFamilyAndSource)
{
    check({u"@font-face{src:url(a.woff)}"});
    EXPECT_EQ(textOf(2009120200), "The \"@font-face\" rule is missing the required \"font-family\" descriptor.");
    // The missing descriptor has no place of its own, so the message marks the 10 characters of
    // @font-face.
    EXPECT_NE(located().find("2009120200@1:1+10"), std::string::npos) << located();
    EXPECT_EQ(count(2009120201), 0);
    check({u"@font-face{}"});
    EXPECT_EQ(count(2009120200), 1);
    EXPECT_EQ(textOf(2009120201), "The \"@font-face\" rule is missing the required \"src\" descriptor. The \"src\" "
                                  "descriptor is required whether the font is downloadable or locally installed.");
    check({u"@font-face{font-family:x;src:url(a.woff)}"});
    EXPECT_EQ(count(2009120200) + count(2009120201), 0);
}

// --- Sheet-level notes

TEST_F(RuleChecksTest, SheetNotesOncePerDocumentAtTheRowsProperty)
{
    check({u"p{scrollbar-track-color:red}", u"q{scrollbar-face-color:red;behavior:url(a.htc)} r{behavior:none}"});
    EXPECT_TRUE(startsWith(2004072300, "Changing scrollbar colors is not recommended (and only works with IE)."));
    // The notes whose only subject is Internet Explorer are not made.
    EXPECT_EQ(count(1020715176), 0);
    EXPECT_EQ(count(1020715170), 0);
    const std::string at = located();
    EXPECT_NE(at.find("2004072300@2:3+20m"), std::string::npos) << at;

    // zoom, font-stretch and font-size-adjust are standard and supported: their old notes are gone.
    check({u"p{zoom:1;font-stretch:condensed;font-size-adjust:0.5}"});
    for (const int32_t id : {1020715185, 2014091801, 2014091800})
        EXPECT_EQ(count(id), 0) << id << " " << allTexts();
    // Only the names the notes ask about are kept, in any case, behind names no note asks about.
    check({u"p{--zoom:1;-webkit-x:1;BEHAVIOR:none}"});
    EXPECT_EQ(located().find("1020715170@1:24+8m"), std::string::npos) << located();

    // Standards-compliant mode drops the tag and raises the note to an error.
    check({u"p{behavior:none}"}, true);
    EXPECT_EQ(textOf(1020715170).rfind("The \"behavior\" CSS property is not a standard CSS property", 0),
              std::string::npos);

    // The aural note stands at the aural property used first.
    check({u"p{pitch:high} q{azimuth:left}"});
    EXPECT_NE(located().find("2014101309@1:3+5w"), std::string::npos) << located();
    // The group tag comes before the text; a note with the tag in its text gets none.
    check({u"p{bottom:0;orphans:2;border-spacing:0}"});
    EXPECT_FALSE(startsWith(2002081503, "[603] The \"bottom\" CSS property is a standard CSS 2.1"))
        << textOf(2002081503);
    EXPECT_TRUE(startsWith(2016100601, "[603] The \"orphans\" and \"widows\" CSS properties")) << textOf(2016100601);
    EXPECT_FALSE(startsWith(2002081511, "[603] The \"border-spacing\" CSS property")) << textOf(2002081511);
}

// --- Limits of contexts

TEST_F(RuleChecksTest, PagePropertiesAreLimited)
{
    check({u"@page{color:red}"});
    EXPECT_EQ(textOf(2014100200),
              "In @page at-rules, only the CSS 2.1 margin properties are valid in CSS 2.1 (\"margin-top\", "
              "\"margin-right\", \"margin-bottom\", \"margin-left\", and \"margin\"). Other properties, like \"color\" "
              "and those added in CSS3, may not be as widely supported or supported at all. This message is displayed "
              "up to 3 times.");
    // The number is taken now because the next check replaces the messages; the last line of the
    // test expects it to be above zero.
    const int32_t clean = engine->store()->count();

    // flex meets both limits: the general note on @page and the error for a property that does not
    // belong there.
    check({u"@page{flex:1}"});
    EXPECT_EQ(count(2014100200), 1);
    EXPECT_NE(allTexts().find("The \"flex\" property is not valid here."), std::string::npos) << allTexts();

    check({u"@page{size:A4;margin:1cm;marks:crop}"});
    EXPECT_EQ(count(2014100200), 0);
    EXPECT_EQ(allTexts().find("not valid here"), std::string::npos) << allTexts();

    // Each property is tried directly in @page and inside a margin box, with opposite results:
    // content and z-index belong to the margin box, orphans to the page itself.
    const struct {
        std::u16string_view sheet;
        bool invalid;
    } places[] = {
        {u"@page{content:'x'}", true}, {u"@page{@top-left{content:'x'}}", false},
        {u"@page{orphans:2}", false},  {u"@page{@top-left{orphans:2}}", true},
        {u"@page{z-index:2}", true},   {u"@page{@bottom-center{z-index:2}}", false},
    };
    for (const auto &c : places) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check({c.sheet});
        EXPECT_EQ(allTexts().find("property is not valid here") != std::string::npos, c.invalid) << allTexts();
    }
    // Four offending declarations in one rule show that the limit counts declarations, not rules.
    check({u"@page{color:red;color:red;color:red;color:red}"});
    EXPECT_EQ(count(2014100200), 3);
    EXPECT_GT(clean, 0);
}

TEST_F(RuleChecksTest, PseudoElementAndVisitedLimits)
{
    // margin-left does not apply to ::first-line but color does, so one message is expected, not
    // two.
    check({u"p::first-line{margin-left:1px;color:red}"});
    EXPECT_EQ(count(2014100601), 1);
    EXPECT_TRUE(startsWith(2014100601,
                           "The \"margin-left\" property was used inside a declaration block of a CSS ruleset that "
                           "contains a selector using the \"::first-line\" pseudo-element."));
    EXPECT_NE(textOf(2014100601).find("for more information. This message is displayed up to 10 times."),
              std::string::npos);

    check({u"a:visited{width:1px}"});
    EXPECT_NE(textOf(2014101306).find("For example, the \"width\" property may have no effect."), std::string::npos);
    // Bit 0x200 of group 1001 carries the example sentence; without it the text still holds its
    // link.
    VTLSetFlag(validator, 1001, 0x200, 0);
    check({u"a:visited{width:1px}"});
    EXPECT_EQ(textOf(2014101306).find("For example, the \""), std::string::npos);
    EXPECT_NE(textOf(2014101306).find("Visit https://"), std::string::npos);

    // Eleven rules against a limit of ten. The ::first-letter rule comes after the limit is used
    // up and is still reported, as its id is counted separately.
    std::u16string many;
    for (int i = 0; i < 11; ++i)
        many += u"p::selection{width:1px} ";
    check({many, u"p::first-letter{width:1px}"});
    EXPECT_EQ(count(2014101408), 10);
    EXPECT_EQ(count(2014100602), 1);
}

TEST_F(RuleChecksTest, ViewportDescriptors)
{
    // The unprefixed rule takes two widths, but @-ms-viewport takes one, so there the error names
    // 200px, the second. Keywords match in any case, yet a quoted portrait is a string and is
    // refused.
    const struct {
        std::u16string_view sheet;
        const char *text; // a piece of an error's text, or null for none
    } cases[] = {
        {u"@viewport{min-zoom:0}", "The \"min-zoom\" property cannot have a zero value."},
        {u"@viewport{max-width:-10px}", "negative"},
        {u"@viewport{width:100px 200px}", nullptr},
        {u"@-ms-viewport{width:100px 200px}", "200px"},
        {u"@-ms-viewport{zoom:1}", "not valid here"},
        {u"@viewport{orientation:\"portrait\"}", "portrait"},
        {u"@viewport{orientation:PORTRAIT;user-zoom:fixed;max-zoom:150%}", nullptr},
        {u"@viewport{user-zoom:none}", "The value for the \"user-zoom\" property is invalid."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check({c.sheet});
        std::string errors;
        const MsgStoreW &messages = *engine->store();
        // Other kinds of message are passed over, so a null text means free of errors, not free of
        // messages.
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->type == msgtype::kError)
                errors += u8(messages.at(i)->text) + "\n";
        if (c.text)
            EXPECT_NE(errors.find(c.text), std::string::npos) << errors;
        else
            EXPECT_EQ(errors, "");
    }
}

// Every name the property switch table and the registries give resolves to a built function.
TEST(CssCheckRegistryCompletenessTest, EveryNamedCheckIsBuilt)
{
    // A plain TEST is enough, as the lookup needs no sheet or engine. One line a name makes the
    // failure show the whole list at once.
    const std::vector<std::string> missing = unresolvedCheckNames();
    std::string list;
    for (const std::string &name : missing)
        list += name + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " names resolve to no function:\n" << list;
}

} // namespace
} // namespace vtl::test
