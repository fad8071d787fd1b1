/*
 * Runs date, time, zone and duration strings through their validators and compares the verdicts,
 * the problem texts and the parts read. The large table goes through problemOf, which calls a
 * validator with and without an error store and returns the rendered problem. As the validators
 * differ in their parameters, small wrappers bring them to one signature for the table. The last
 * two tests call the validators directly for what the table cannot show: end positions, parsed
 * numbers and the plain digit check.
 */
#include "core/ErrorStoreW.h"
#include "support/TestUtil.h"
#include "validators/DateTimeStrings.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using DateTimeValidator = bool (*)(std::u16string_view, ErrorStoreW *);

// One text through one validator: "" expects it valid, anything else the one problem text.
struct DateTimeCase {
    // Names the kind of string in failure messages and has no influence on the check.
    const char *form;
    DateTimeValidator validate;
    std::u16string_view text;
    // A plain char string, as problemOf returns the rendered text in UTF-8.
    const char *problem;
};

// Returns the problem text, or "" if the validator reported none. It checks on the way that a
// reported problem goes with a false verdict and that the verdict does not depend on whether a
// status is passed. An empty result alone does not prove the text valid, so the caller checks that
// separately.
std::string problemOf(DateTimeValidator validate, std::u16string_view text)
{
    // A new store for each text, so that a problem from one case cannot show up in the next.
    ErrorStoreW status;
    const bool valid = validate(text, &status);
    // A problem text means invalid (a zone with trailing characters fails without one).
    if (status.hasError()) {
        EXPECT_FALSE(valid) << u8(text);
    }
    // Without a status the verdict is the same.
    EXPECT_EQ(validate(text, nullptr), valid) << u8(text);
    StrStoreW rendered;
    status.getErrorText(rendered);
    return u8(rendered);
}

// The validators take further optional parameters after these two, so their own addresses do not
// fit DateTimeValidator. This wrapper and those below leave the rest at their defaults; with no
// end position asked for, characters after the string count as an error.
bool month(std::u16string_view t, ErrorStoreW *s)
{
    return validateMonthString(t, s);
}
bool date(std::u16string_view t, ErrorStoreW *s)
{
    return validateDateString(t, s);
}
bool yearless(std::u16string_view t, ErrorStoreW *s)
{
    return validateYearlessDateString(t, s);
}
bool week(std::u16string_view t, ErrorStoreW *s)
{
    return validateWeekString(t, s);
}
bool timeOfDay(std::u16string_view t, ErrorStoreW *s)
{
    return validateTimeString(t, s);
}
bool zone(std::u16string_view t, ErrorStoreW *s)
{
    // Here the status is the third parameter, and the second is not needed.
    return validateTimeZoneOffset(t, nullptr, s);
}
bool local(std::u16string_view t, ErrorStoreW *s)
{
    return validateLocalDateTimeString(t, s);
}
bool global(std::u16string_view t, ErrorStoreW *s)
{
    return validateGlobalDateTimeString(t, s);
}
bool dateOrGlobal(std::u16string_view t, ErrorStoreW *s)
{
    return validateDateOrGlobalDateTimeString(t, s);
}
bool timestamp(std::u16string_view t, ErrorStoreW *s)
{
    return validateTimestampString(t, s);
}
bool duration(std::u16string_view t, ErrorStoreW *s)
{
    return validateDurationString(t, s);
}

// The problem texts are compared in full, so rewording a message in a validator means changing it
// here as well.
TEST(DateTimeStringsTest, FormsAndTheirProblems)
{
    // Limits depend on what is known: 29 February fails for 2023 with a limit of 28, but passes
    // without a year. A timestamp accepts the zone "+5:30", which a global date and time refuses,
    // and it insists on "T" where a local one also takes a space. In durations a capital P selects
    // the form with designators; other texts are read as numbers with units, so "1h 30m" passes
    // and "p1d" fails for want of a number. Only seconds may have a fraction.
    const DateTimeCase cases[] = {
        {"month", month, u"2024-12", ""},
        {"month", month, u"", "month string is empty"},
        {"month", month, u"202-12", "bad or missing year (must be 4 or more digits)"},
        {"month", month, u"0000-01", "bad year (cannot be 0)"},
        {"month", month, u"2024/12", "bad or missing month (missing hyphen after year)"},
        {"month", month, u"2024-1", "bad or missing month (must be exactly 2 digits)"},
        {"month", month, u"2024-13", "bad month (must be between 1 and 12 inclusive)"},
        {"month", month, u"2024-12x", "bad or extra characters after the month string"},
        {"date", date, u"2024-02-29", ""},
        {"date", date, u"12024-01-01", ""},
        {"date", date, u"2023-02-29", "bad day (must be between 1 and 28 inclusive)"},
        {"date", date, u"2024-04-31", "bad day (must be between 1 and 30 inclusive)"},
        {"date", date, u"0000-01-01", "bad year (cannot be 0)"},
        {"date", date, u"2024-1-01", "bad or missing month (must be exactly 2 digits)"},
        {"date", date, u"2024-01", "bad day (missing hyphen after month)"},
        {"date", date, u"2024-01-1", "bad day (must be exactly 2 digits)"},
        {"date", date, u"2024-01-01 ", "bad or extra characters after the date string"},
        {"yearless", yearless, u"--02-29", ""},
        {"yearless", yearless, u"02-29", ""},
        {"yearless", yearless, u"-02-29",
         "a yearless date string must begin with exactly 0 or 2 hyphen/minus characters"},
        {"yearless", yearless, u"02-30", "bad day (must be between 1 and 29 inclusive)"},
        {"yearless", yearless, u"13-01", "bad month (must be between 1 and 12 inclusive)"},
        {"week", week, u"2023-W53", ""},
        {"week", week, u"2024-w01", "bad week (missing 'W' before the week)"},
        {"week", week, u"24-W01", "bad year (must be 4 or more digits)"},
        {"week", week, u"2024-W54", "bad week (must be between 1 and 53 inclusive)"},
        {"week", week, u"2024-W5", "bad week (must be exactly 2 digits)"},
        {"time", timeOfDay, u"23:59:59.999", ""},
        {"time", timeOfDay, u"00:00", ""},
        {"time", timeOfDay, u"23:59:59.9999", "bad fraction of a second (must be 1 to 3 digits)"},
        {"time", timeOfDay, u"23:59:59.", "bad fraction of a second (must be 1 to 3 digits)"},
        {"time", timeOfDay, u"24:00", "bad hour (must be between 0 and 23 inclusive)"},
        {"time", timeOfDay, u"7:00", "missing valid two digit hour"},
        {"time", timeOfDay, u"07-00", "missing colon after hour"},
        {"time", timeOfDay, u"07:60", "bad minute (must be between 0 and 59 inclusive)"},
        {"time", timeOfDay, u"07:00:6", "missing valid two digit second"},
        {"time", timeOfDay, u"07:00x", "bad or extra characters after the time string"},
        {"zone", zone, u"Z", ""},
        {"zone", zone, u"-0530", ""},
        {"zone", zone, u"+05:30", ""},
        {"zone", zone, u"+5:30", "time zone hour must be 2 digits"},
        {"zone", zone, u"+053", "bad time zone format (must be HH:MM or HHMM)"},
        {"zone", zone, u"+05", "bad or missing time zone minute (missing colon after hour)"},
        {"zone", zone, u"+24:00", "bad time zone hour (must be between 0 and 23 inclusive)"},
        {"zone", zone, u"z", "bad time zone (must be 'Z' or start with '+' or '-')"},
        // Trailing characters fail without a text of their own.
        {"zone", zone, u"Zx", ""},
        {"local", local, u"2024-05-01 10:00", ""},
        {"local", local, u"2024-05-01t10:00", "a lowercase 't' was found where a capital letter 'T' was expected"},
        {"local", local, u"2024-05-01",
         "bad time (the time string must immediately follow the date and start with a 'T' or a space ' ')"},
        {"local", local, u"2024-05-01T10:00Z", "bad or extra characters after the date and time string"},
        {"local", local, u"", "date and time string is empty"},
        {"global", global, u"2024-05-01T10:00+0530", ""},
        {"global", global, u"2024-05-01T10:00Z", ""},
        {"global", global, u"2024-05-01T10:00+5:30", "time zone hour must be 2 digits"},
        {"date or global", dateOrGlobal, u"2024-05-01", ""},
        {"date or global", dateOrGlobal, u"2024-05-01T10:00", "bad time zone (must be 'Z' or start with '+' or '-')"},
        {"timestamp", timestamp, u"2024-05-01", ""},
        {"timestamp", timestamp, u"2024-05-01T10:00+5:30", ""},
        {"timestamp", timestamp, u"2024-05-01T10:00:00.5", "fraction of a second not allowed here"},
        {"timestamp", timestamp, u"2024-05-01 10:00",
         "bad time (the time string must immediately follow the date and start with a 'T')"},
        {"timestamp", timestamp, u"", "date/timestamp is empty"},
        {"duration", duration, u"P1DT2H30M", ""},
        {"duration", duration, u"PT0.5S", ""},
        {"duration", duration, u"1h 30m", ""},
        {"duration", duration, u"P3W", ""},
        {"duration", duration, u" .5 s ", ""},
        {"duration", duration, u"P1M", "months is not 0 (months are not allowed here)"},
        {"duration", duration, u"P1Y", "months is not 0 (months are not allowed here)"},
        {"duration", duration, u"PT", "component count is 0"},
        {"duration", duration, u"PT1.5H", "missing required 'S' or 's' character"},
        {"duration", duration, u"PT1.5", "missing required part after fraction"},
        {"duration", duration, u"PT1.S", "missing number after '.'"},
        {"duration", duration, u"PT1", "missing required part after number"},
        {"duration", duration, u"P1X", "missing 'YyMmWwDdHhMmSs' character"},
        {"duration", duration, u"p1d", "bad or missing number where number expected"},
        {"duration", duration, u" \t", "duration string is empty"},
    };
    for (const DateTimeCase &c : cases) {
        const std::string problem = problemOf(c.validate, c.text);
        EXPECT_EQ(problem, c.problem) << c.form << " " << u8(c.text);
        // An empty problem means valid, except for zones, where "Zx" fails without a text. Zones
        // are therefore left out here, which means that the table does not prove the valid ones
        // accepted; it proves only that they raise no problem.
        if (std::string(c.problem).empty() && c.validate != zone) {
            EXPECT_TRUE(c.validate(c.text, nullptr)) << c.form << " " << u8(c.text);
        }
    }
    // Makes up for the exception in the loop: the verdict on "Zx" has to be false although it has
    // no problem text.
    EXPECT_FALSE(validateTimeZoneOffset(u"Zx", nullptr, nullptr));
}

TEST(DateTimeStringsTest, EndPositionsAndParts)
{
    size_t end = 0;
    DateTimeParts parts;
    // With a place for the end position, characters after the date are allowed, so a caller can go
    // on from there. The date takes the indexes 0 to 9, and end is 10, the index of the "T".
    // Without that pointer the same trailing character would be an error.
    EXPECT_TRUE(validateDateString(u"2024-02-29T", nullptr, &end, &parts));
    EXPECT_EQ(end, 10u);
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.month, 2);
    EXPECT_EQ(parts.day, 29);

    EXPECT_TRUE(validateGlobalDateTimeString(u"2024-05-01T10:20:30.25-05:30", nullptr, &parts));
    EXPECT_EQ(parts.hour, 10);
    EXPECT_EQ(parts.minute, 20);
    EXPECT_EQ(parts.second, 30);
    // The digits after the point are read as a fraction of one second, so ".25" is 0.25 and not
    // 25.
    EXPECT_DOUBLE_EQ(parts.fraction, 0.25);
    EXPECT_EQ(parts.zoneHours, -5);
    // The sign of the zone applies to both parts: "-05:30" gives -5 and -30, so hours times 60
    // plus minutes is the correct offset, -330.
    EXPECT_EQ(parts.zoneMinutes, -30);

    int32_t year = 0;
    int32_t week = 0;
    // The optional results follow the status in the order end, year, week. "2024-W07" is 8
    // characters long, and the "x" after it is tolerated because end is asked for.
    EXPECT_TRUE(validateWeekString(u"2024-W07x", nullptr, &end, &year, &week));
    EXPECT_EQ(end, 8u);
    EXPECT_EQ(week, 7);
    // A year past the 32-bit range saturates and still counts as a year.
    EXPECT_TRUE(validateMonthString(u"99999999999-01", nullptr, nullptr, &year));
    // The largest 32-bit signed value. Saturating keeps the year positive; a wrapped value could
    // turn out as 0 or negative and be taken for a bad year.
    EXPECT_EQ(year, 2147483647);
}

TEST(DateTimeStringsTest, DigitStrings)
{
    // The number is the exact length required, not a minimum: "202" is too short for 4 and "2024x"
    // too long.
    EXPECT_TRUE(isDigitString(u"2024", 4, datetimeopt::kNotAllZeros));
    // The flag refuses a string of zeros only, as a year needs; the next line accepts the same
    // text without it.
    EXPECT_FALSE(isDigitString(u"0000", 4, datetimeopt::kNotAllZeros));
    EXPECT_TRUE(isDigitString(u"0000", 4, 0));
    EXPECT_FALSE(isDigitString(u"202", 4, 0));
    EXPECT_FALSE(isDigitString(u"2024x", 4, 0));
    // An empty string is no digit string, even though its length matches the 0 asked for.
    EXPECT_FALSE(isDigitString(u"", 0, 0));
}

} // namespace
} // namespace vtl::test
