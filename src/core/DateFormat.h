// Dates and times as text in the user's formats. Windows date and time pictures ("dddd, MMMM d,
// yyyy", "hh:mm tt") are translated into ICU patterns and formatted with ICU for a locale.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace vtl {

// Calendar fields of a moment as wall-clock values; month 1 to 12, day of week 0 = Sunday
// (ignored when formatting: the date decides it).
struct SystemTime {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// The calendar fields of a broken-down local time, with the given milliseconds.
SystemTime toSystemTime(const std::tm &local, uint16_t milliseconds = 0) noexcept;
// The current local time, to the millisecond; a leap second reads as 59.
SystemTime localSystemTime();

namespace datefmt {

enum class PictureKind { Date, Time };

// The longest formatted text, as the fixed buffer of the platform call allowed.
constexpr size_t kMaxTextUnits = 255;

// The ICU locale of LANG without its encoding and modifier; "en_US" when LANG is unset, empty,
// "C" or "POSIX".
std::string userLocale();

// Translates a picture of the kind into an ICU pattern. Elements of the other kind and other
// characters are literal; '...' quotes literal text and '' stands for one quote. Elements
// that ICU lacks ('y': the last digit of the year, 't': the first letter of the AM/PM marker)
// become literals taken from the time and the marker. False for an unterminated quote.
bool toIcuPattern(std::u16string_view picture, PictureKind kind, const SystemTime &time,
                  std::u16string_view dayPeriodMarker, std::u16string &pattern);

// True for a date (year 1601 to 30827, a real day of a month) or a time of day that the
// platform accepts.
bool isValidDate(const SystemTime &time) noexcept;
bool isValidTime(const SystemTime &time) noexcept;

// Formats with the picture, or without one in the locale's long date (date) or default time
// format (time). False, with out emptied, for an invalid picture or time or a text longer than
// kMaxTextUnits.
bool formatDate(std::u16string &out, const char16_t *picture, const SystemTime &time, const char *locale);
bool formatTime(std::u16string &out, const char16_t *picture, const SystemTime &time, const char *locale);

} // namespace datefmt

} // namespace vtl
