/*
 * Checks month, date, week, time, zone and duration strings from left to right and stops at the
 * first failure, whose message goes to the status store if there is one. The small readers move an
 * index past what they accept, and the larger forms are built from the smaller: a month opens a
 * date, and a date, a time and a zone make up the combined forms. A form given an `end` pointer
 * reports where it stopped and leaves the rest to its caller; without one the whole text must be
 * used up. Each form fills its parts when it succeeds, so a combined form that fails later can
 * leave the earlier parts written.
 */
#include "validators/DateTimeStrings.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/LocationText.h"
#include "core/StrStoreW.h"

#include <limits>

namespace vtl {

namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// The result is false with or without a status, so a caller can report and leave in one return
// statement.
bool fail(ErrorStoreW *status, const char16_t *text)
{
    if (status)
        status->addError(ErrorStoreW::kTextOnlyCode, text);
    return false;
}

// The last valid day is put into the message, so a bad day in a 30-day month reads "between 1 and
// 30".
bool failDayRange(ErrorStoreW *status, int days)
{
    if (status) {
        StrStoreW text(u"bad day (must be between 1 and ");
        text << days << u" inclusive)";
        status->addError(ErrorStoreW::kTextOnlyCode, text.getString());
    }
    return false;
}

bool isDateSpace(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// An index at or past the end gives 0, which lets callers pass `at + 1` without testing it first.
size_t digitRun(std::u16string_view text, size_t at) noexcept
{
    size_t n = 0;
    while (at + n < text.size() && cc::isAsciiDigit(text[at + n]))
        ++n;
    return n;
}

// Saturates at the 32-bit maximum.
int32_t readNumber(std::u16string_view text, size_t at, size_t count) noexcept
{
    // The caller must have counted the digits already; nothing here checks the range or the
    // characters.
    int64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = value * 10 + (text[at + i] - u'0');
        // Tested after each digit, so the 64-bit value is never multiplied from more than
        // 2147483647 and cannot overflow, however long the run is.
        if (value > kInt32Max)
            return kInt32Max;
    }
    return static_cast<int32_t>(value);
}

// Zero past the end matches none of the separators looked for, so a text that stops early fails
// the ordinary comparison.
char16_t charAt(std::u16string_view text, size_t at) noexcept
{
    return at < text.size() ? text[at] : u'\0';
}

// The form ends at `at`: the caller gets the position, or nothing may follow.
bool finish(std::u16string_view text, size_t at, size_t *end, ErrorStoreW *status, const char16_t *extra)
{
    // With `end`, the text from `at` on is not looked at: for 2024-05-17T10:30 the date form
    // stores 10 and the caller goes on from the T.
    if (end) {
        *end = at;
        return true;
    }
    return at == text.size() || fail(status, extra);
}

// The year of months, dates and weeks: four or more digits, not 0.
bool readYear(std::u16string_view text, size_t &at, ErrorStoreW *status, const char16_t *tooShort, int32_t &year)
{
    // The whole run of digits is the year, so 12024-05 has the year 12024, and a run too large for
    // 32 bits is held at the maximum.
    const size_t n = digitRun(text, at);
    if (n < 4)
        return fail(status, tooShort);
    year = readNumber(text, at, n);
    if (year == 0)
        return fail(status, u"bad year (cannot be 0)");
    at += n;
    return true;
}

// Exactly two digits at `at`, read into value.
bool readTwoDigits(std::u16string_view text, size_t &at, int32_t &value)
{
    // The run must be exactly two long: in 2024-005 the three digits are refused, not read as 00
    // with a 5 left over.
    if (digitRun(text, at) != 2)
        return false;
    value = readNumber(text, at, 2);
    at += 2;
    return true;
}

// For 2024-05 the index goes from 0 to 4 after the year, 5 after the hyphen and 7 after the month.
// The month is in range on success, which readDay needs for its day count.
bool readYearMonth(std::u16string_view text, size_t &at, ErrorStoreW *status, int32_t &year, int32_t &month)
{
    if (!readYear(text, at, status, u"bad or missing year (must be 4 or more digits)", year))
        return false;
    if (charAt(text, at) != u'-')
        return fail(status, u"bad or missing month (missing hyphen after year)");
    ++at;
    if (!readTwoDigits(text, at, month))
        return fail(status, u"bad or missing month (must be exactly 2 digits)");
    if (month < 1 || month > 12)
        return fail(status, u"bad month (must be between 1 and 12 inclusive)");
    return true;
}

// "-DD" after a month of the year.
bool readDay(std::u16string_view text, size_t &at, ErrorStoreW *status, int32_t year, int32_t month, int32_t &day)
{
    if (charAt(text, at) != u'-')
        return fail(status, u"bad day (missing hyphen after month)");
    ++at;
    if (!readTwoDigits(text, at, day))
        return fail(status, u"bad day (must be exactly 2 digits)");
    // The limit depends on both year and month, so 2024-02-29 passes and 2023-02-29 fails.
    const int days = daysInMonth(year, month);
    if (day < 1 || day > days)
        return failDayRange(status, days);
    return true;
}

// "T" or a space between a date and a time; dateAlone lets the text end after the date.
enum class Separator { kTime, kEnd, kBad };

// Only kBad has added a message. kTime has moved the index past the separator, while kEnd leaves
// it at the end of the text and tells the caller to accept the date by itself.
Separator readDateTimeSeparator(std::u16string_view text, size_t &at, ErrorStoreW *status, bool spaceAllowed,
                                bool dateAlone, const char16_t *bad)
{
    const char16_t c = charAt(text, at);
    if (c == u'T' || (spaceAllowed && c == u' ')) {
        ++at;
        return Separator::kTime;
    }
    if (dateAlone && at == text.size())
        return Separator::kEnd;
    // A lowercase t gets a message of its own; anything else, the end of the text included, gets
    // the caller's.
    if (c == u't')
        fail(status, u"a lowercase 't' was found where a capital letter 'T' was expected");
    else
        fail(status, bad);
    return Separator::kBad;
}

// Reads a date, a separator and a time, then a zone if global is set. In 2024-05-17T10:30Z the
// index goes 10, 11, 16, 17, and 17 is the length, so the text passes. The zone is required in the
// global form: with nothing after the time, validateTimeZoneOffset fails on the empty rest.
bool validateDateTime(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts, bool global,
                      uint32_t options)
{
    if (text.empty())
        return fail(status, u"date and time string is empty");
    size_t at = 0;
    if (!validateDateString(text, status, &at, parts))
        return false;
    // A date alone is accepted only in the global form, and only when the option asks for it.
    const Separator separator = readDateTimeSeparator(
        text, at, status, true, global && (options & datetimeopt::kDateAlone),
        u"bad time (the time string must immediately follow the date and start with a 'T' or a space ' ')");
    if (separator == Separator::kEnd)
        return true;
    if (separator == Separator::kBad)
        return false;
    size_t used = 0;
    // The time form sees a view that starts at `at`, so `used` counts from there and has to be
    // added, not assigned. After a final T the view is empty and the time form reports that.
    if (!validateTimeString(text.substr(at), status, &used, parts, 0))
        return false;
    at += used;
    if (global) {
        if (!validateTimeZoneOffset(text.substr(at), &used, status, parts, 0))
            return false;
        at += used;
    }
    return at == text.size() || fail(status, u"bad or extra characters after the date and time string");
}

} // namespace

// The year and month are read into locals and handed over last, so a failure leaves the caller's
// values untouched.
bool validateMonthString(std::u16string_view text, ErrorStoreW *status, size_t *end, int32_t *year, int32_t *month)
{
    if (text.empty())
        return fail(status, u"month string is empty");
    size_t at = 0;
    int32_t y = 0;
    int32_t m = 0;
    if (!readYearMonth(text, at, status, y, m))
        return false;
    if (!finish(text, at, end, status, u"bad or extra characters after the month string"))
        return false;
    if (year)
        *year = y;
    if (month)
        *month = m;
    return true;
}

bool parseMonthString(std::u16string_view text, ErrorStoreW *status, size_t *end, DateTimeParts *parts)
{
    // Without parts both targets are null, and the string is only checked.
    return validateMonthString(text, status, end, parts ? &parts->year : nullptr, parts ? &parts->month : nullptr);
}

bool validateDateString(std::u16string_view text, ErrorStoreW *status, size_t *end, DateTimeParts *parts)
{
    if (text.empty())
        return fail(status, u"date string is empty");
    size_t at = 0;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    // Passing `&at` lets the day follow the month; without it validateMonthString would reject the
    // rest as extra characters. The month must come first, since readDay starts at the index and
    // uses the year and month it sets.
    if (!validateMonthString(text, status, &at, &year, &month) || !readDay(text, at, status, year, month, day))
        return false;
    if (!finish(text, at, end, status, u"bad or extra characters after the date string"))
        return false;
    if (parts) {
        parts->year = year;
        parts->month = month;
        parts->day = day;
    }
    return true;
}

bool validateYearlessDateString(std::u16string_view text, ErrorStoreW *status, size_t *end, DateTimeParts *parts)
{
    if (text.empty())
        return fail(status, u"yearless date string is empty");
    size_t at = 0;
    // Counts the leading hyphens, so --05-17 and 05-17 pass while one or three hyphens fail.
    while (charAt(text, at) == u'-')
        ++at;
    if (at != 0 && at != 2)
        return fail(status, u"a yearless date string must begin with exactly 0 or 2 hyphen/minus characters");
    int32_t month = 0;
    int32_t day = 0;
    if (!readTwoDigits(text, at, month))
        return fail(status, u"bad month (must be exactly 2 digits)");
    if (month < 1 || month > 12)
        return fail(status, u"bad month (must be between 1 and 12 inclusive)");
    // Year 0 is a leap year: the 29th of February passes.
    if (!readDay(text, at, status, 0, month, day))
        return false;
    if (!finish(text, at, end, status, u"bad or extra characters after the yearless date string"))
        return false;
    // The year is left as it was, since this form has none.
    if (parts) {
        parts->month = month;
        parts->day = day;
    }
    return true;
}

// In 2024-W07 the index goes 4, 5, 6, 8 over the year, the hyphen, the W and the week. The W must
// be a capital.
bool validateWeekString(std::u16string_view text, ErrorStoreW *status, size_t *end, int32_t *year, int32_t *week)
{
    if (text.empty())
        return fail(status, u"week string is empty");
    size_t at = 0;
    int32_t y = 0;
    int32_t w = 0;
    if (!readYear(text, at, status, u"bad year (must be 4 or more digits)", y))
        return false;
    if (charAt(text, at) != u'-')
        return fail(status, u"bad week (missing hyphen after year)");
    ++at;
    if (charAt(text, at) != u'W')
        return fail(status, u"bad week (missing 'W' before the week)");
    ++at;
    if (!readTwoDigits(text, at, w))
        return fail(status, u"bad week (must be exactly 2 digits)");
    // The same upper limit holds for each year; the year read before plays no part in it.
    if (w < 1 || w > 53)
        return fail(status, u"bad week (must be between 1 and 53 inclusive)");
    if (!finish(text, at, end, status, u"bad or extra characters after the week string"))
        return false;
    if (year)
        *year = y;
    if (week)
        *week = w;
    return true;
}

bool validateTimeString(std::u16string_view text, ErrorStoreW *status, size_t *end, DateTimeParts *parts,
                        uint32_t options)
{
    constexpr const char16_t *kExtra = u"bad or extra characters after the time string";
    if (text.empty())
        return fail(status, u"time string is empty");
    // Looks at two positions only, unlike readTwoDigits, which refuses a longer run. In 10:305 the
    // minute is 30 and the 5 is left for finish or the caller to deal with.
    const auto twoDigits = [&](size_t at, int32_t &value) {
        if (!cc::isAsciiDigit(charAt(text, at)) || !cc::isAsciiDigit(charAt(text, at + 1)))
            return false;
        value = readNumber(text, at, 2);
        return true;
    };
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    double fraction = 0;
    if (!twoDigits(0, hour))
        return fail(status, u"missing valid two digit hour");
    if (hour > 23)
        return fail(status, u"bad hour (must be between 0 and 23 inclusive)");
    if (charAt(text, 2) != u':')
        return fail(status, u"missing colon after hour");
    if (!twoDigits(3, minute))
        return fail(status, u"missing valid two digit minute");
    if (minute > 59)
        return fail(status, u"bad minute (must be between 0 and 59 inclusive)");
    // Hour, colon and minute have fixed places, so the rest starts at 5. Seconds are optional:
    // without a second colon, second and fraction stay 0 and are stored as such.
    size_t at = 5;
    if (charAt(text, at) == u':') {
        if (!twoDigits(at + 1, second))
            return fail(status, u"missing valid two digit second");
        // A leap second written as 60 is refused.
        if (second > 59)
            return fail(status, u"bad second (must be between 0 and 59 inclusive)");
        at += 3;
        // A fraction can only follow seconds, so 10:30.5 stops at the dot with the index at 5.
        if (charAt(text, at) == u'.') {
            if (options & datetimeopt::kNoFraction)
                return fail(status, u"fraction of a second not allowed here");
            const size_t n = digitRun(text, at + 1);
            if (n < 1 || n > 3)
                return fail(status, u"bad fraction of a second (must be 1 to 3 digits)");
            // The divisor follows the number of digits: .25 is 25 / 100.0 = 0.25, and .025 is 25 /
            // 1000.0 = 0.025.
            fraction = readNumber(text, at + 1, n) / (n == 1 ? 10.0 : n == 2 ? 100.0 : 1000.0);
            at += 1 + n;
        }
    }
    if (!finish(text, at, end, status, kExtra))
        return false;
    if (parts) {
        parts->hour = hour;
        parts->minute = minute;
        parts->second = second;
        parts->fraction = fraction;
    }
    return true;
}

// Accepts Z, or a sign with HHMM or HH:MM, and H:MM when the option allows it. Z leaves both
// offsets 0.
bool validateTimeZoneOffset(std::u16string_view text, size_t *end, ErrorStoreW *status, DateTimeParts *parts,
                            uint32_t options)
{
    const char16_t first = charAt(text, 0);
    int32_t hours = 0;
    int32_t minutes = 0;
    size_t at = 0;
    if (first == u'Z') {
        at = 1;
    } else if (first == u'+' || first == u'-') {
        // The length of the digit run picks the form: four digits are hour and minute together,
        // one or two need a colon after them, and any other count is refused.
        const size_t n = digitRun(text, 1);
        if (n == 4) {
            hours = readNumber(text, 1, 2);
            minutes = readNumber(text, 3, 2);
            at = 5;
        } else if (n == 1 || n == 2) {
            if (charAt(text, 1 + n) != u':')
                return fail(status, u"bad or missing time zone minute (missing colon after hour)");
            if (n == 1 && !(options & datetimeopt::kOneDigitZoneHour))
                return fail(status, u"time zone hour must be 2 digits");
            hours = readNumber(text, 1, n);
            // Skips the sign, the hour digits and the colon: for +5:30 the minutes start at 3, for
            // +05:30 at 4.
            at = 2 + n;
            if (!readTwoDigits(text, at, minutes))
                return fail(status, u"bad time zone minute (must be exactly 2 digits)");
        } else {
            return fail(status, u"bad time zone format (must be HH:MM or HHMM)");
        }
        if (hours > 23)
            return fail(status, u"bad time zone hour (must be between 0 and 23 inclusive)");
        if (minutes > 59)
            return fail(status, u"bad time zone minute (must be between 0 and 59 inclusive)");
        // Both parts take the sign, so -03:30 gives -3 and -30, and -00:30 still differs from
        // +00:30 by its minutes.
        if (first == u'-') {
            hours = -hours;
            minutes = -minutes;
        }
    } else {
        return fail(status, u"bad time zone (must be 'Z' or start with '+' or '-')");
    }
    // Text left over without `end` fails with no message; the combined forms here pass `end` and
    // report what remains themselves.
    if (end)
        *end = at;
    else if (at != text.size())
        return false;
    if (parts) {
        parts->zoneHours = hours;
        parts->zoneMinutes = minutes;
    }
    return true;
}

bool validateLocalDateTimeString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts)
{
    return validateDateTime(text, status, parts, false, 0);
}

bool validateGlobalDateTimeString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts, uint32_t options)
{
    return validateDateTime(text, status, parts, true, options);
}

bool validateDateOrGlobalDateTimeString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts)
{
    // When the text ends after the date, only the date fields of the parts are written.
    return validateGlobalDateTimeString(text, status, parts, datetimeopt::kDateAlone);
}

// Differs from the global form in four ways: the separator must be T, a date alone passes, a
// fraction is refused, and the zone is optional with an hour of one or two digits. In
// 2024-05-17T10:30:00+2:00 the index goes 10, 11, 19, 24.
bool validateTimestampString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts)
{
    if (text.empty())
        return fail(status, u"date/timestamp is empty");
    size_t at = 0;
    if (!validateDateString(text, status, &at, parts))
        return false;
    const Separator separator =
        readDateTimeSeparator(text, at, status, false, true,
                              u"bad time (the time string must immediately follow the date and start with a 'T')");
    if (separator == Separator::kEnd)
        return true;
    if (separator == Separator::kBad)
        return false;
    size_t used = 0;
    if (!validateTimeString(text.substr(at), status, &used, parts, datetimeopt::kNoFraction))
        return false;
    at += used;
    // The zone is tried only when text remains, which is what makes it optional.
    if (at < text.size()) {
        if (!validateTimeZoneOffset(text.substr(at), &used, status, parts, datetimeopt::kOneDigitZoneHour))
            return false;
        at += used;
    }
    return at == text.size() || fail(status, u"bad or extra characters after the date/timestamp");
}

// Reads numbers with unit letters, either after a P as in PT5M or bare as in 1h 30m, with white
// space allowed between the pieces. Units may come in any order and may repeat. The amounts are
// not returned; only months are added up, because a duration that contains any is refused.
bool validateDurationString(std::u16string_view text, ErrorStoreW *status)
{
    size_t at = 0;
    const auto skipSpace = [&] {
        while (at < text.size() && isDateSpace(text[at]))
            ++at;
    };
    skipSpace();
    if (at == text.size())
        return fail(status, u"duration string is empty");
    // Tells whether an M means months or minutes. P and Y switch it on; T and the units D, H, S
    // and W switch it off. So P2M is two months and fails, while PT2M and a bare 2M are minutes
    // and pass.
    bool dateMode = false;
    if (text[at] == u'P') {
        dateMode = true;
        ++at;
        skipSpace();
    }
    int64_t months = 0;
    uint32_t components = 0;
    while (at < text.size()) {
        if (text[at] == u'T') {
            dateMode = false;
            ++at;
            skipSpace();
            continue;
        }
        const char16_t first = text[at];
        // A number may start with its dot, as in .5s; the whole part is then an empty run and
        // reads as 0.
        if (!cc::isAsciiDigit(first) && first != u'.')
            return fail(status, u"bad or missing number where number expected");
        const size_t whole = digitRun(text, at);
        const int32_t value = readNumber(text, at, whole);
        at += whole;
        if (at == text.size())
            return fail(status, u"missing required part after number");
        if (text[at] == u'.') {
            const size_t fraction = digitRun(text, at + 1);
            if (fraction == 0)
                return fail(status, u"missing number after '.'");
            at += 1 + fraction;
            skipSpace();
            if (at == text.size())
                return fail(status, u"missing required part after fraction");
            // Only seconds may have a fraction, so 1.5h fails here.
            if (text[at] != u's' && text[at] != u'S')
                return fail(status, u"missing required 'S' or 's' character");
            dateMode = false;
        } else {
            skipSpace();
            if (at == text.size())
                return fail(status, u"missing required part after number");
            switch (text[at]) {
            case u'D':
            case u'd':
            case u'H':
            case u'h':
            case u'S':
            case u's':
            case u'W':
            case u'w': dateMode = false; break;
            case u'M':
            case u'm':
                if (dateMode)
                    months += value;
                break;
            case u'Y':
            case u'y':
                // Widened before multiplying, since a value held at the 32-bit maximum times 12
                // would overflow 32 bits.
                months += int64_t{value} * 12;
                dateMode = true;
                break;
            default: return fail(status, u"missing 'YyMmWwDdHhMmSs' character");
            }
        }
        ++at;
        skipSpace();
        ++components;
    }
    // Catches a lone P or PT, which pass through the loop without meeting a number.
    if (components == 0)
        return fail(status, u"component count is 0");
    // Tests the total and not the letters: P0Y0M has two components and 0 months and passes, while
    // 1Y 2M comes to 14 and fails.
    if (months != 0)
        return fail(status, u"months is not 0 (months are not allowed here)");
    return true;
}

bool isDigitString(std::u16string_view text, uint32_t minimum, uint32_t options) noexcept
{
    const size_t n = digitRun(text, 0);
    // The digit run must cover the whole text, and an empty text fails even with a minimum of 0.
    if (text.empty() || n < minimum || n != text.size())
        return false;
    // With the option set one digit other than 0 is enough: 010 passes and 000 fails.
    return !(options & datetimeopt::kNotAllZeros) || text.find_first_not_of(u'0') != std::u16string_view::npos;
}

} // namespace vtl
