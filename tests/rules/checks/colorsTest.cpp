// The body check (51) compares the text, link and alink colours with bgcolor: the brightness and
// colour differences of WCAG 1.0 and the contrast ratio of WCAG 2.
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "options/OptionFlags.h"

#include <string>

namespace vtl::test {
namespace {

// The expected lists below spell these ids out as text, so an id changed here must be changed
// there too. The three contrast ids have to stay consecutive, because ids() picks them out as a
// range.
constexpr int32_t kBrightness = 2009081202;
constexpr int32_t kDifference = 2009081203;
constexpr int32_t kContrastAA = 2009082707;
// Takes the place of kContrastAA once level AAA is on as well: #777777 on white gives 2009082707
// with AA alone, but 2009082708 and 2009082709 with both.
constexpr int32_t kContrastAAWithAAA = 2009082708;
constexpr int32_t kContrastAAA = 2009082709;

// Ties check 51 to the body start tag and runs a small document around the tag under test. A test
// sets its WCAG options first, then calls bodyTag(), then reads the findings through ids() and
// withId(). Options last from one run to the next, so a test can add or remove them step by step.
class BodyContrastTest : public ConfiguredProgramsTest {
protected:
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        onStartTag(u"body", u"runProgram(51);");
        option(optflag::kExtendedMessages, false);
        option(optflag::kSearchEngineAdvice, false);
        option(optflag::kAccessibility);
        // With the WCAG levels off at the start, a colour finding depends on the options the test
        // itself turns on.
        for (const OptionFlag flag : {optflag::kWcag10, optflag::kWcag10Priority3, optflag::kWcag20,
                                      optflag::kWcag20LevelAA, optflag::kWcag20LevelAAA})
            option(flag, false);
    }

    void option(OptionFlag flag, bool on = true)
    {
        ASSERT_EQ(VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0), 0);
    }

    void bodyTag(std::u16string_view tag)
    {
        result =
            run({.lines = {u"<!DOCTYPE html><html><head><title>t</title></head>", tag, u"<p>x</p></body></html>"}});
    }

    // The ids of the colour findings, in store order (at one place, by their ids in descending order).
    std::string ids() const
    {
        std::string out;
        // Findings of other checks on the small document are skipped, so the comparisons see
        // colours only.
        for (const PostedMessage &m : posted())
            if (m.id == kBrightness || m.id == kDifference || (m.id >= kContrastAA && m.id <= kContrastAAA))
                out += (out.empty() ? "" : " ") + std::to_string(m.id);
        return out;
    }
};

TEST_F(BodyContrastTest, BrightnessAndColourDifference)
{
    option(optflag::kWcag10);
    option(optflag::kWcag10Priority3);
    // Silver is 192 in each channel. Against white the brightness differs by 63 (below 125) and
    // the channels by 3 * 63 = 189 (below 500), so the link gives both ids while the black alink
    // passes. An unknown colour name or a missing bgcolor gives no finding.
    const struct {
        std::u16string_view tag;
        std::string ids;
    } cases[] = {
        {u"<body bgcolor=\"#FFFFFF\" text=\"#000000\">", ""},
        {u"<body bgcolor=\"#FFFFFF\" text=\"#777777\">", "2009081203"},
        {u"<body bgcolor=white text=white>", "2009081203 2009081202"},
        {u"<body bgcolor=white link=silver alink=black>", "2009081203 2009081202"},
        {u"<body bgcolor=white text=nocolour>", ""},
        {u"<body text=black>", ""},
    };
    for (const auto &c : cases) {
        bodyTag(c.tag);
        EXPECT_EQ(ids(), c.ids) << u8(c.tag);
    }

    bodyTag(u"<body bgcolor=\"#ffffff\" text=\"#777777\">");
    // 408 is 3 * (255 - 119). The brightness difference of 136 clears 125, so this pair has no
    // brightness finding.
    const PostedMessage difference = withId(kDifference);
    EXPECT_EQ(difference.text,
              "The color difference between the background color (#FFFFFF) and \"text\" color  (#777777) is 408. This "
              "is below the recommended value of 500 [P3, 2.2]. Note: Sufficient contrast for images is Priority 2 "
              "(AA) while sufficient contrast for text is Priority 3 (AAA); assuming these colors are for text.");
    EXPECT_EQ(difference.type, 2) << "a warning";
    EXPECT_EQ(difference.line, 2);
    // The value's opening quote is character 30 of the tag, so 31 is the "#".
    EXPECT_EQ(difference.column, 31) << "at the value";

    // Only blue differs: (128 - 51) * 114 / 1000 = 8.778, which the message cuts to 8.
    bodyTag(u"<body bgcolor=Navy text=\"#000033\">");
    EXPECT_TRUE(
        withId(kBrightness)
            .text.starts_with(
                "The brightness difference between the background color (#000080) and \"text\" color (#000033) is 8. This is "
                "below the recommended value of 125 [P3, 2.2]."));

    // Priority 3 is needed.
    option(optflag::kWcag10Priority3, false);
    bodyTag(u"<body bgcolor=white text=white>");
    EXPECT_EQ(ids(), "");
}

TEST_F(BodyContrastTest, ContrastRatio)
{
    option(optflag::kWcag20);
    option(optflag::kWcag20LevelAA);
    bodyTag(u"<body bgcolor=\"#FFFFFF\" text=\"#777777\">");
    EXPECT_EQ(ids(), "2009082707");
    EXPECT_EQ(withId(kContrastAA).text,
              "The contrast ratio between the foreground color (#777777) and the background color (#FFFFFF) is 4.48:1. "
              "This is below the recommended minimum of 4.5:1 to conform with level AA [AA, 1.4.3]. Contrast ratio is "
              "OK for large-scale text (at least 3:1). Exceptions: 1) Large Text (18pt+ or bold 14pt+): Large-scale "
              "text and images of large-scale text have a contrast ratio of at least 3:1, 2) Incidental, 3) Logotypes "
              "(see 1.4.3 for more info)");

    option(optflag::kWcag20LevelAAA);
    // Ratios are rounded to two decimals with trailing zeros dropped: #959595 on white is about
    // 2.995 and reads 3:1. #595959 just reaches 7:1, while #5A5A5A at about 6.897 fails AAA only.
    const struct {
        std::u16string_view tag;
        std::string ids;
        const char *ratio; // in the first message
    } cases[] = {
        {u"<body bgcolor=white text=black>", "", nullptr},
        {u"<body bgcolor=white text=\"#777777\">", "2009082709 2009082708", " is 4.48:1."},
        {u"<body bgcolor=white text=white>", "2009082709 2009082708", " is 1:1."},
        {u"<body bgcolor=white text=\"#595959\">", "", nullptr},
        {u"<body bgcolor=white text=\"#5A5A5A\">", "2009082709", " is 6.9:1."},
        {u"<body bgcolor=white link=\"#959595\">", "2009082709 2009082708", " is 3:1."},
        {u"<body bgcolor=black alink=\"#777\">", "2009082709", " is 4.69:1."},
    };
    for (const auto &c : cases) {
        bodyTag(c.tag);
        SCOPED_TRACE(u8(c.tag));
        EXPECT_EQ(ids(), c.ids);
        if (c.ratio) {
            EXPECT_NE(allTexts().find(c.ratio), std::string::npos) << allTexts();
        }
    }

    // The large-text minimum follows the level: 4.5:1 for AAA, which 4.48 misses, and 3:1 for AA,
    // which white on white misses.
    bodyTag(u"<body bgcolor=white text=\"#777777\">");
    EXPECT_NE(withId(kContrastAAA)
                  .text.find("below the recommended minimum of 7:1 to conform with level AAA [AAA, "
                             "1.4.6]. It's also below the minimum 4.5:1 for large-scale text. "),
              std::string::npos);
    bodyTag(u"<body bgcolor=white text=white>");
    EXPECT_NE(withId(kContrastAAWithAAA).text.find("It's also below the minimum 3:1 for large-scale text."),
              std::string::npos);

    // The two level options are still on here, so this shows that they have no effect without the
    // main WCAG 2 option.
    option(optflag::kWcag20, false);
    bodyTag(u"<body bgcolor=white text=white>");
    EXPECT_EQ(ids(), "");
}

} // namespace
} // namespace vtl::test
