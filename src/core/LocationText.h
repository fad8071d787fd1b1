// Texts that messages, reports and the log are built from: dates and times in the user's
// formats, a file's last-write time, and month lengths. The text forms of a location are
// members of LocationRecord (core/StrStoreEx.h).
#pragma once

#include "core/DateFormat.h"

#include <cstdint>
#include <cstdio>

namespace vtl {

class StrStoreW;

// Replace out by the date (null picture: the user's long date) or the time (null picture: the
// user's time format), in the locale of LANG; a failure puts its own text in out instead.
StrStoreW &formatDateText(StrStoreW &out, const char16_t *picture, const SystemTime &time);
StrStoreW &formatTimeText(StrStoreW &out, const char16_t *picture, const SystemTime &time);

// The file's last-write time in local time as the user's long date and time format. False,
// with "[error getting file date]" and "[error getting file time]" in the outputs, when the
// time cannot be read or formatted.
bool getFileDateTimeText(std::FILE *file, StrStoreW &dateText, StrStoreW &timeText);

// Days of the month in the Gregorian calendar; 31 for a month number outside 1 to 12.
int daysInMonth(int year, int month) noexcept;

} // namespace vtl
