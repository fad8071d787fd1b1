/*
 * Tests the way from a date or time picture to an ICU pattern and on to finished text. The first
 * test looks at the pattern alone; the later ones go through formatDate and formatTime, with the
 * locale given by name, and also cover refused input and the locale taken from LANG. Most tests
 * are tables of cases whose kind selects the function to call. Two fixed times are shared: an
 * afternoon with a two-digit day, and a morning whose day, hour, minute and second have one digit,
 * so padding and the 12-hour clock both show.
 */
#include "core/DateFormat.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace vtl::test {
namespace {

using datefmt::PictureKind;

// Friday, 15 March 2024, 15:04:05.250.
const SystemTime kAfternoon{2024, 3, 5, 15, 15, 4, 5, 250};
// Sunday, 7 January 2007, 09:08:07.
const SystemTime kMorning{2007, 1, 0, 7, 9, 8, 7, 0};

// The time and the marker text are arguments here because some picture letters have no ICU
// counterpart and go into the pattern as finished text.
TEST(DateFormat, PicturesBecomeIcuPatterns)
{
    struct Case {
        std::u16string picture;
        PictureKind kind;
        std::u16string pattern;
    };
    // Runs longer than the longest known form shrink to it: ddddd acts as dddd, hhh as hh. A lone
    // y becomes the last digit of the year, so 2024 gives 4, and a lone t becomes the first letter
    // of the marker, here a quoted P. Letters that belong to the other kind, such as dd in a time
    // picture, are literal text.
    const Case cases[] = {
        {u"d dd ddd dddd ddddd", PictureKind::Date, u"d dd EEE EEEE EEEE"},
        {u"M/MM/MMM/MMMM", PictureKind::Date, u"M/MM/MMM/MMMM"},
        {u"y yy yyy yyyy yyyyy", PictureKind::Date, u"4 yy yyyy yyyy yyyy"},
        {u"gg yyyy", PictureKind::Date, u"G yyyy"},
        {u"h hh H HH m mm s ss hhh", PictureKind::Time, u"h hh H HH m mm s ss hh"},
        {u"t tt", PictureKind::Time, u"'P 'a"},
        // Literal runs with letters or quotes are quoted whole.
        {u"dd hh", PictureKind::Time, u"'dd 'hh"},
        {u"'of' MMMM, 'o''clock'", PictureKind::Date, u"'of 'MMMM', o''clock'"},
        {u"", PictureKind::Date, u""},
    };
    for (const Case &c : cases) {
        std::u16string pattern;
        EXPECT_TRUE(datefmt::toIcuPattern(c.picture, c.kind, kAfternoon, u"PM", pattern)) << u8(c.picture);
        EXPECT_EQ(u8(pattern), u8(c.pattern)) << u8(c.picture);
    }
    std::u16string pattern;
    // A quote that is never closed makes the whole picture fail.
    EXPECT_FALSE(datefmt::toIcuPattern(u"d 'open", PictureKind::Date, kAfternoon, u"PM", pattern));
}

TEST(DateFormat, FormatsForTheLocale)
{
    struct Case {
        const char16_t *picture;
        PictureKind kind;
        SystemTime time;
        std::u16string expected;
    };
    // A null picture asks for the locale's own long date or time. Outside quotes, two quote marks
    // stand for one, while '''' is a quoted text holding two halves of the picture's escape, which
    // comes out as ''. In the time rows, hour 15 gives 3 for h and 15 for H.
    const Case cases[] = {
        {nullptr, PictureKind::Date, kAfternoon, u"Friday, March 15, 2024"},
        {nullptr, PictureKind::Date, kMorning, u"Sunday, January 7, 2007"},
        {u"ddd',' MMM dd yy", PictureKind::Date, kMorning, u"Sun, Jan 07 07"},
        {u"d.M.y", PictureKind::Date, kMorning, u"7.1.7"},
        {u"dddd d MMMM yyyy", PictureKind::Date, kAfternoon, u"Friday 15 March 2024"},
        {nullptr, PictureKind::Time, kAfternoon, u"3:04:05 PM"},
        {nullptr, PictureKind::Time, kMorning, u"9:08:07 AM"},
        {u"hh:mm:ss tt", PictureKind::Time, kMorning, u"09:08:07 AM"},
        {u"H:m:s t", PictureKind::Time, kAfternoon, u"15:4:5 P"},
        {u"HH'h'mm", PictureKind::Time, kMorning, u"09h08"},
        {u"'of' MMMM, 'o''clock' yy", PictureKind::Date, kAfternoon, u"of March, o'clock 24"},
        {u"'' d '' ''''", PictureKind::Date, kAfternoon, u"' 15 ' ''"},
        {u"dd h:mm", PictureKind::Time, kAfternoon, u"dd 3:04"},
        {u"yyyy hh:mm", PictureKind::Date, kMorning, u"2007 hh:mm"},
    };
    for (const Case &c : cases) {
        std::u16string out;
        // The kind must match the function, since date letters mean nothing to formatTime and time
        // letters nothing to formatDate, as the rows "dd h:mm" and "yyyy hh:mm" show.
        const bool ok = c.kind == PictureKind::Date ? datefmt::formatDate(out, c.picture, c.time, "en_US")
                                                    : datefmt::formatTime(out, c.picture, c.time, "en_US");
        EXPECT_TRUE(ok) << u8(c.picture ? c.picture : u"(default)");
        EXPECT_EQ(u8(out), u8(c.expected));
    }
}

TEST(DateFormat, RefusesInvalidTimesAndOverlongTexts)
{
    struct Case {
        PictureKind kind;
        SystemTime time;
    };
    // The third field is the weekday and the fourth the day, as in SYSTEMTIME. The date rows hold
    // 29 February of a common year, months 13 and 0, 31 April, the last day before 1601, and day
    // 0. The time rows go one past the largest hour, minute, second and millisecond.
    const Case cases[] = {
        {PictureKind::Date, {2023, 2, 0, 29, 0, 0, 0, 0}},  {PictureKind::Date, {2024, 13, 0, 1, 0, 0, 0, 0}},
        {PictureKind::Date, {2024, 0, 0, 1, 0, 0, 0, 0}},   {PictureKind::Date, {2024, 4, 0, 31, 0, 0, 0, 0}},
        {PictureKind::Date, {1600, 12, 0, 31, 0, 0, 0, 0}}, {PictureKind::Date, {2024, 5, 0, 0, 0, 0, 0, 0}},
        {PictureKind::Time, {2024, 1, 0, 1, 24, 0, 0, 0}},  {PictureKind::Time, {2024, 1, 0, 1, 0, 60, 0, 0}},
        {PictureKind::Time, {2024, 1, 0, 1, 0, 0, 60, 0}},  {PictureKind::Time, {2024, 1, 0, 1, 0, 0, 0, 1000}},
    };
    for (const Case &c : cases) {
        // The old content shows that a refused call empties the output instead of leaving it as it
        // was.
        std::u16string out = u"previous";
        const bool ok = c.kind == PictureKind::Date ? datefmt::formatDate(out, nullptr, c.time, "en_US")
                                                    : datefmt::formatTime(out, nullptr, c.time, "en_US");
        EXPECT_FALSE(ok) << c.time.wYear << "-" << c.time.wMonth << "-" << c.time.wDay << " " << c.time.wHour;
        EXPECT_TRUE(out.empty());
    }
    // Only the fields of the kind count: a time formats whatever the date fields hold.
    std::u16string out;
    EXPECT_TRUE(datefmt::formatTime(out, u"HH", {0, 0, 0, 0, 7, 0, 0, 0}, "en_US"));
    EXPECT_EQ(out, u"07");

    // The quote marks do not count towards the text: kMaxTextUnits - 2 letters, a space and the
    // one-digit day 7 fill the limit exactly.
    const std::u16string longest = u"'" + std::u16string(datefmt::kMaxTextUnits - 2, u'x') + u"' d";
    EXPECT_TRUE(datefmt::formatDate(out, longest.c_str(), kMorning, "en_US"));
    EXPECT_EQ(out.size(), datefmt::kMaxTextUnits);
    // The added letter turns d into dd, and the 15th has two digits anyway, so the text is one
    // unit too long and is refused.
    EXPECT_FALSE(datefmt::formatDate(out, (longest + u"d").c_str(), kAfternoon, "en_US"));
}

TEST(DateFormat, UserLocaleFromLang)
{
    const char *saved = std::getenv("LANG");
    // The value is copied because the pointer from getenv need not survive the setenv and unsetenv
    // calls below.
    const std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char *lang; // null: unset
        const char *locale;
    };
    // The encoding after the dot and the modifier after the @ are cut off. C, POSIX, an empty
    // value and an unset variable fall back to en_US.
    const Case cases[] = {{"en_US.UTF-8", "en_US"}, {"de_DE@euro", "de_DE"}, {"fr_CA.UTF-8@x", "fr_CA"}, {"C", "en_US"},
                          {"POSIX", "en_US"},       {"", "en_US"},           {nullptr, "en_US"}};
    for (const Case &c : cases) {
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        EXPECT_EQ(datefmt::userLocale(), c.locale) << (c.lang ? c.lang : "(unset)");
    }
    // LANG belongs to the whole process, so it is put back for the tests that run later. The
    // checks above do not leave the function when they fail, so this point is still reached.
    if (old)
        setenv("LANG", old->c_str(), 1);
    else
        unsetenv("LANG");
}

// The picture decides the order of the parts; the locale supplies the names of the day and the
// month.
TEST(DateFormat, OtherLocalesUseTheirNames)
{
    std::u16string out;
    ASSERT_TRUE(datefmt::formatDate(out, u"dddd d MMMM", kAfternoon, "de_DE"));
    EXPECT_EQ(u8(out), "Freitag 15 März");
}

TEST(DateFormat, LocalesGiveTheirPatternsMarkersDigitsAndCalendars)
{
    struct Case {
        const char *locale;
        PictureKind kind;
        const char16_t *picture;
        SystemTime time;
        const char *expected;
    };
    // Null pictures show the locale's own order, such as the Korean marker in front of the time.
    // The Buddhist year is 2024 + 543 = 2567. In the Japanese calendar 2007 is Heisei 19 and 2024
    // is Reiwa 6, which yyyy pads to 0006. The ar_EG rows also expect Arabic digits.
    const Case cases[] = {
        {"de_DE", PictureKind::Date, nullptr, kAfternoon, "Freitag, 15. März 2024"},
        {"de_DE", PictureKind::Time, nullptr, kAfternoon, "15:04:05"},
        {"ja_JP", PictureKind::Time, u"hh:mm tt", kAfternoon, "03:04 午後"},
        {"ko_KR", PictureKind::Time, nullptr, kAfternoon, "오후 3:04:05"},
        {"ko_KR", PictureKind::Time, u"hh:mm tt", kMorning, "09:08 오전"},
        {"zh_CN", PictureKind::Date, u"dddd d MMMM yyyy gg", kMorning, "星期日 7 一月 2007 公元"},
        // The Buddhist calendar's year and era; the marker of the Gregorian names.
        {"th_TH", PictureKind::Date, nullptr, kAfternoon, "วันศุกร์ที่ 15 มีนาคม พ.ศ. 2567"},
        {"th_TH", PictureKind::Time, u"hh:mm tt", kMorning, "09:08 ก่อนเที่ยง"},
        {"ar_EG", PictureKind::Date, u"dddd d MMMM yyyy gg", kAfternoon, "الجمعة ١٥ مارس ٢٠٢٤ م"},
        {"ar_EG", PictureKind::Time, nullptr, kMorning, "٩:٠٨:٠٧ ص"},
        {"ja_JP@calendar=japanese", PictureKind::Date, nullptr, kMorning, "平成19年1月7日日曜日"},
        {"ja_JP@calendar=japanese", PictureKind::Date, u"dddd d MMMM yyyy gg", kAfternoon, "金曜日 15 3月 0006 令和"},
        // A locale ICU does not know has the root locale's formats.
        {"xx_YY", PictureKind::Date, nullptr, kMorning, "Sunday, January 7, 2007"},
        {"xx_YY", PictureKind::Time, nullptr, kAfternoon, "15:04:05"},
    };
    for (const Case &c : cases) {
        std::u16string out;
        const bool ok = c.kind == PictureKind::Date ? datefmt::formatDate(out, c.picture, c.time, c.locale)
                                                    : datefmt::formatTime(out, c.picture, c.time, c.locale);
        EXPECT_TRUE(ok) << c.locale;
        EXPECT_EQ(u8(out), c.expected) << c.locale << " " << u8(c.picture ? c.picture : u"(default)");
    }
}

} // namespace
} // namespace vtl::test
