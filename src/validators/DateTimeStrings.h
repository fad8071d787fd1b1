// Dates, months, weeks, yearless dates, times, time-zone offsets, dates with times, timestamps and
// durations in the forms HTML attribute values use. Each parser answers true or false; given a
// status, the first problem found is added to it (text-only code). Given an end position, a
// parser stops after its form and succeeds whatever follows, so that larger forms are built from
// smaller ones; without one the text must end right after the form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;

// What the parsers read; each writes only its own fields.
struct DateTimeParts {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t zoneHours = 0;
    // Carries the sign of the hours.
    int32_t zoneMinutes = 0;
    double fraction = 0;
};

namespace datetimeopt {
// validateTimeString: no fraction of a second.
constexpr uint32_t kNoFraction = 0x1;
// validateTimeZoneOffset: a one-digit hour before the colon.
constexpr uint32_t kOneDigitZoneHour = 0x1;
// validateGlobalDateTimeString: a date alone passes too.
constexpr uint32_t kDateAlone = 0x1;
// isDigitString: a run of zeros only is refused.
constexpr uint32_t kNotAllZeros = 0x1;
} // namespace datetimeopt

bool validateMonthString(std::u16string_view text, ErrorStoreW *status, size_t *end = nullptr, int32_t *year = nullptr,
                         int32_t *month = nullptr);
bool parseMonthString(std::u16string_view text, ErrorStoreW *status, size_t *end, DateTimeParts *parts);
bool validateDateString(std::u16string_view text, ErrorStoreW *status, size_t *end = nullptr,
                        DateTimeParts *parts = nullptr);
// MM-DD or --MM-DD; February has 29 days.
bool validateYearlessDateString(std::u16string_view text, ErrorStoreW *status, size_t *end = nullptr,
                                DateTimeParts *parts = nullptr);
// A week may be 53 in every year.
bool validateWeekString(std::u16string_view text, ErrorStoreW *status, size_t *end = nullptr, int32_t *year = nullptr,
                        int32_t *week = nullptr);
bool validateTimeString(std::u16string_view text, ErrorStoreW *status, size_t *end = nullptr,
                        DateTimeParts *parts = nullptr, uint32_t options = 0);
bool validateTimeZoneOffset(std::u16string_view text, size_t *end, ErrorStoreW *status, DateTimeParts *parts = nullptr,
                            uint32_t options = 0);
bool validateLocalDateTimeString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts = nullptr);
bool validateGlobalDateTimeString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts = nullptr,
                                  uint32_t options = 0);
bool validateDateOrGlobalDateTimeString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts = nullptr);
// A date, optionally "T" and a time without fraction, then an optional zone.
bool validateTimestampString(std::u16string_view text, ErrorStoreW *status, DateTimeParts *parts = nullptr);
// "P1DT2H" or "1h 30m": days, hours, minutes, seconds and weeks, but no months or years.
bool validateDurationString(std::u16string_view text, ErrorStoreW *status);
// At least `minimum` ASCII digits and nothing else.
bool isDigitString(std::u16string_view text, uint32_t minimum, uint32_t options) noexcept;

} // namespace vtl
