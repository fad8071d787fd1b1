/*
 * Checks how source locations are turned into message text and moved back along a line, and how
 * dates and times are formatted, including those of an open file. The location tests are tables of
 * inputs and exact results. The date tests run in a fixture that sets LANG and TZ before each test
 * and puts the old values back afterwards, because the default formats and the local time depend
 * on them.
 */
#include "core/LocationText.h"

#include "core/StrStoreEx.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace vtl::test {
namespace {

TEST(LocationText, LineAndColumn)
{
    struct Case {
        LocationRecord loc;
        uint32_t flags;
        std::u16string expected;
    };
    const Case cases[] = {
        {LocationRecord(3, 12, 5), 0, u"msg on line 12, column 5"},
        {LocationRecord(3, 12, 5), LocationRecord::kAtLine, u"msg at line 12, column 5"},
        {LocationRecord(-1, 12, -1), 0, u"msg on line 12"},
        {LocationRecord(-1, 12, 0), 0, u"msg on line 12"},
        {LocationRecord(-1, 0, 4), 0, u"msg on line 0, column 4"},
        {LocationRecord(-1, -1, 4), 1, u"msg"},
    };
    for (const Case &c : cases) {
        StrStoreW out(u"msg");
        EXPECT_EQ(&c.loc.appendText(out, c.flags), &out);
        EXPECT_EQ(u8(out), u8(c.expected));
    }
}

TEST(LocationText, LineColonColumn)
{
    StrStoreW out(u"@");
    // Unset values are written as -1, and no separator goes between two calls: "-1:-1" followed by
    // "40:2" reads "-1:-140:2".
    LocationRecord().appendLineChar(out);
    LocationRecord(1, 40, 2).appendLineChar(out);
    EXPECT_EQ(out.view(), u"@-1:-140:2");
}

TEST(LocationText, ExtendBack)
{
    struct Case {
        LocationRecord loc;
        int32_t n;
        LocationRecord expected;
    };
    // Moving back by n lowers the column and raises the length by n: column 10, length 3 and n = 4
    // give 6 and 7. With n = 10 the column would reach 0, so nothing changes. An unset length
    // stays -1 while the column still moves.
    const Case cases[] = {
        {LocationRecord(3, 1, 10), 4, LocationRecord(7, 1, 6)},
        {LocationRecord(3, 1, 10), 9, LocationRecord(12, 1, 1)},
        {LocationRecord(3, 1, 10), 10, LocationRecord(3, 1, 10)},
        {LocationRecord(-1, 1, 10), 4, LocationRecord(-1, 1, 6)},
        {LocationRecord(0, 1, 10), 4, LocationRecord(4, 1, 6)},
    };
    for (const Case &c : cases) {
        LocationRecord loc = c.loc;
        EXPECT_EQ(&loc.extendBack(c.n), &loc);
        EXPECT_EQ(loc, c.expected) << c.n;
    }
}

TEST(LocationText, DaysInMonth)
{
    struct Case {
        int year, month, days;
    };
    // 2000 is a leap year as a multiple of 400, 1900 is not as a multiple of 100 alone. Months
    // outside 1 to 12 give 31.
    const Case cases[] = {{2000, 2, 29},  {2024, 2, 29},  {1900, 2, 28}, {2023, 2, 28}, {2023, 4, 30},
                          {2023, 11, 30}, {2023, 12, 31}, {2023, 1, 31}, {2023, 0, 31}, {2023, 13, 31}};
    for (const Case &c : cases)
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// The user's formats come from LANG; these tests pin the US English ones.
class UserDateTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both values are saved before either is overwritten; tzset then makes the C library take
        // up the new TZ.
        saveEnv("LANG", lang_);
        saveEnv("TZ", tz_);
        setenv("LANG", "en_US.UTF-8", 1);
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        restoreEnv("LANG", lang_);
        restoreEnv("TZ", tz_);
        tzset();
    }

private:
    static void saveEnv(const char *name, std::optional<std::string> &slot)
    {
        const char *value = std::getenv(name);
        // Copies the text, since a later setenv may invalidate the pointer from getenv. An empty
        // optional marks a variable that was not set, so that it is unset again and not left
        // empty.
        slot = value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restoreEnv(const char *name, const std::optional<std::string> &slot)
    {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> lang_, tz_;
};

// Friday, 15 March 2024, 15:04:05; the third value is the day of the week, counted from Sunday as
// 0.
const SystemTime kMoment{2024, 3, 5, 15, 15, 4, 5, 0};

TEST_F(UserDateTest, DateAndTimeTexts)
{
    StrStoreW out(u"previous");
    EXPECT_EQ(u8(formatDateText(out, nullptr, kMoment)), "Friday, March 15, 2024");
    EXPECT_EQ(u8(formatDateText(out, u"yyyy-MM-dd", kMoment)), "2024-03-15");
    EXPECT_EQ(u8(formatTimeText(out, nullptr, kMoment)), "3:04:05 PM");
    EXPECT_EQ(u8(formatTimeText(out, u"HH:mm", kMoment)), "15:04");

    // February 30, hour 24 and a format with an unclosed quote each put an error text in the
    // output instead of raising.
    SystemTime badDay = kMoment;
    badDay.wDay = 30;
    badDay.wMonth = 2;
    EXPECT_EQ(u8(formatDateText(out, nullptr, badDay)), "error getting date or in date format");
    EXPECT_EQ(u8(formatDateText(out, u"d 'of MMMM", kMoment)), "error getting date or in date format");
    SystemTime badHour = kMoment;
    badHour.wHour = 24;
    EXPECT_EQ(u8(formatTimeText(out, nullptr, badHour)), "error getting time or in time format");
    EXPECT_EQ(u8(formatTimeText(out, u"hh 'h", kMoment)), "error getting time or in time format");
}

TEST_F(UserDateTest, FileDateTime)
{
    TempDir dir;
    const std::string path = dir.file("dated.txt");
    std::FILE *file = std::fopen(path.c_str(), "w+");
    ASSERT_NE(file, nullptr);
    // tm counts years from 1900 and months from 0, so 2 is March. timegm reads the fields as UTC,
    // which matches the TZ set by the fixture.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 15;
    when.tm_min = 4;
    when.tm_sec = 5;
    const timespec times[2] = {{timegm(&when), 0}, {timegm(&when), 0}};
    ASSERT_EQ(futimens(fileno(file), times), 0);

    StrStoreW date, time;
    EXPECT_TRUE(getFileDateTimeText(file, date, time));
    EXPECT_EQ(u8(date), "Friday, March 15, 2024");
    EXPECT_EQ(u8(time), "3:04:05 PM");
    std::fclose(file);

    // A null file returns false but still replaces both texts, so the caller has something to
    // print.
    EXPECT_FALSE(getFileDateTimeText(nullptr, date, time));
    EXPECT_EQ(u8(date), "[error getting file date]");
    EXPECT_EQ(u8(time), "[error getting file time]");
}

} // namespace
} // namespace vtl::test
