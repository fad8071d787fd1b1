#include "core/DateFormat.h"

#include "core/IcuI18nLibrary.h"
#include "core/LocationText.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace vtl {

SystemTime toSystemTime(const std::tm &local, uint16_t milliseconds) noexcept
{
    SystemTime t;
    t.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    t.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    t.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    t.wDay = static_cast<uint16_t>(local.tm_mday);
    t.wHour = static_cast<uint16_t>(local.tm_hour);
    t.wMinute = static_cast<uint16_t>(local.tm_min);
    t.wSecond = static_cast<uint16_t>(std::min(local.tm_sec, 59));
    t.wMilliseconds = milliseconds;
    return t;
}

SystemTime localSystemTime()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return toSystemTime(local, static_cast<uint16_t>(ms));
}

} // namespace vtl

namespace vtl::datefmt {

namespace {

// Literal text in an ICU pattern: a run holding ASCII letters or quotes is quoted whole (quoted
// pieces side by side would read as one piece with a quote in it).
void appendLiteralRun(std::u16string &pattern, std::u16string_view run)
{
    bool plain = true;
    for (char16_t c : run)
        if (c == u'\'' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            plain = false;
    if (plain) {
        pattern += run;
        return;
    }
    pattern += u'\'';
    for (char16_t c : run) {
        if (c == u'\'')
            pattern += u'\'';
        pattern += c;
    }
    pattern += u'\'';
}

// The ICU field for a run of `n` picture letters `c` (c is an element of the kind). Elements
// that ICU lacks give literal text instead.
void translateElement(char16_t c, size_t n, PictureKind kind, const SystemTime &time, std::u16string_view marker,
                      std::u16string &field, std::u16string &literal)
{
    if (kind == PictureKind::Date) {
        switch (c) {
        case u'd': field = n == 1 ? u"d" : n == 2 ? u"dd" : n == 3 ? u"EEE" : u"EEEE"; return;
        case u'M': field.assign(std::min<size_t>(n, 4), u'M'); return;
        case u'y':
            if (n == 1)
                literal += char16_t(u'0' + time.wYear % 10);
            else
                field = n == 2 ? u"yy" : u"yyyy";
            return;
        default: // g, gg
            field = u"G";
            return;
        }
    }
    if (c == u't') {
        if (n > 1)
            field = u"a";
        else if (!marker.empty())
            literal += marker[0];
        return;
    }
    field.assign(std::min<size_t>(n, 2), c);
}

bool isElementLetter(char16_t c, PictureKind kind)
{
    if (kind == PictureKind::Date)
        return c == u'd' || c == u'M' || c == u'y' || c == u'g';
    return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u't';
}

// The moment in GMT: a time of day alone shows no date, which may then be any.
UDate toUDate(const SystemTime &t)
{
    using namespace std::chrono;
    const sys_days date = isValidDate(t) ? sys_days(year(t.wYear) / month(t.wMonth) / day(t.wDay)) : sys_days();
    const auto moment = date + hours(t.wHour) + minutes(t.wMinute) + seconds(t.wSecond) + milliseconds(t.wMilliseconds);
    return UDate(moment.time_since_epoch().count());
}

// A formatter, closed when it goes out of scope.
class Formatter {
public:
    explicit Formatter(const IcuI18nLibrary &icu) noexcept : icu_(icu) {}
    Formatter(const Formatter &) = delete;
    Formatter &operator=(const Formatter &) = delete;
    ~Formatter()
    {
        if (format_)
            icu_.udatClose(format_);
    }

    // In a locale's style (UDAT_NONE for the other part), or with a pattern (both UDAT_PATTERN);
    // in GMT either way, as the fields are read as given.
    bool open(UDateFormatStyle timeStyle, UDateFormatStyle dateStyle, const char *locale,
              std::u16string_view pattern = u"") noexcept
    {
        UErrorCode status = U_ZERO_ERROR;
        format_ =
            icu_.udatOpen(timeStyle, dateStyle, locale, u"GMT", 3, pattern.data(), int32_t(pattern.size()), &status);
        if (U_FAILURE(status) && format_) {
            icu_.udatClose(format_);
            format_ = nullptr;
        }
        return format_ != nullptr;
    }

    UDateFormat *get() const noexcept { return format_; }

private:
    const IcuI18nLibrary &icu_;
    UDateFormat *format_ = nullptr;
};

// Text that an ICU call writes into a buffer of the length given, read again at the length it
// asked for when the first buffer was too small.
template <class Read>
bool readIcuText(std::u16string &out, Read read)
{
    UErrorCode status = U_ZERO_ERROR;
    out.resize(64);
    int32_t length = read(out.data(), int32_t(out.size()), status);
    if (status == U_BUFFER_OVERFLOW_ERROR && length > 0) {
        status = U_ZERO_ERROR;
        out.resize(size_t(length));
        length = read(out.data(), length, status);
    }
    if (U_FAILURE(status) || length < 0 || size_t(length) > out.size()) {
        out.clear();
        return false;
    }
    out.resize(size_t(length));
    return true;
}

// The AM or PM marker of the hour, from the Gregorian calendar's names of the locale (whatever
// calendar the locale's formats use).
bool dayPeriodMarker(const IcuI18nLibrary &icu, const char *localeId, const SystemTime &time, std::u16string &marker)
{
    marker.clear();
    std::string gregorian(localeId);
    gregorian.resize(gregorian.size() + 32);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_setKeywordValue("calendar", "gregorian", gregorian.data(), int32_t(gregorian.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return false;
    gregorian.resize(size_t(length));
    Formatter names(icu);
    if (!names.open(UDAT_PATTERN, UDAT_PATTERN, gregorian.c_str()))
        return false;
    if (icu.udatCountSymbols(names.get(), UDAT_AM_PMS) < 2)
        return true;
    return readIcuText(marker, [&](char16_t *buffer, int32_t capacity, UErrorCode &error) {
        return icu.udatGetSymbols(names.get(), UDAT_AM_PMS, time.wHour < 12 ? 0 : 1, buffer, capacity, &error);
    });
}

// The locale's default pattern. Recent locale data separates the AM/PM marker with a narrow
// no-break space; reports and logs are often written in a code page without it.
bool defaultPattern(const IcuI18nLibrary &icu, PictureKind kind, const char *localeId, std::u16string &pattern)
{
    Formatter styled(icu);
    const bool opened = kind == PictureKind::Date ? styled.open(UDAT_NONE, UDAT_FULL, localeId)
                                                  : styled.open(UDAT_MEDIUM, UDAT_NONE, localeId);
    if (!opened || !readIcuText(pattern, [&](char16_t *buffer, int32_t capacity, UErrorCode &error) {
            return icu.udatToPattern(styled.get(), false, buffer, capacity, &error);
        }))
        return false;
    std::replace(pattern.begin(), pattern.end(), char16_t(0x202F), u' ');
    return true;
}

bool format(std::u16string &out, const char16_t *picture, const SystemTime &time, const char *localeId,
            PictureKind kind)
{
    out.clear();
    if (kind == PictureKind::Date ? !isValidDate(time) : !isValidTime(time))
        return false;
    const IcuI18nLibrary *icu = icuI18nLibrary();
    if (!icu)
        return false;
    if (!localeId || !*localeId)
        localeId = "en_US";

    std::u16string pattern;
    if (picture) {
        // Only a time picture's 't' asks for the marker.
        std::u16string marker;
        if (kind == PictureKind::Time && !dayPeriodMarker(*icu, localeId, time, marker))
            return false;
        if (!toIcuPattern(picture, kind, time, marker, pattern))
            return false;
    } else if (!defaultPattern(*icu, kind, localeId, pattern)) {
        return false;
    }

    Formatter formatter(*icu);
    if (!formatter.open(UDAT_PATTERN, UDAT_PATTERN, localeId, pattern))
        return false;
    std::u16string text;
    const UDate date = toUDate(time);
    if (!readIcuText(text,
                     [&](char16_t *buffer, int32_t capacity, UErrorCode &error) {
                         return icu->udatFormat(formatter.get(), date, buffer, capacity, nullptr, &error);
                     }) ||
        text.size() > kMaxTextUnits)
        return false;
    out = std::move(text);
    return true;
}

} // namespace

std::string userLocale()
{
    const char *lang = std::getenv("LANG");
    std::string id = lang ? lang : "";
    const size_t cut = id.find_first_of(".@");
    if (cut != std::string::npos)
        id.resize(cut);
    if (id.empty() || id == "C" || id == "POSIX")
        return "en_US";
    return id;
}

bool toIcuPattern(std::u16string_view picture, PictureKind kind, const SystemTime &time,
                  std::u16string_view dayPeriodMarker, std::u16string &pattern)
{
    pattern.clear();
    std::u16string literal;
    size_t i = 0;
    while (i < picture.size()) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            // Quoted text up to the next lone quote; '' is a quote, inside or outside.
            if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            ++i;
            for (;;) {
                if (i >= picture.size())
                    return false;
                if (picture[i] == u'\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += picture[i++];
            }
            continue;
        }
        if (!isElementLetter(c, kind)) {
            literal += c;
            ++i;
            continue;
        }
        size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c)
            ++n;
        i += n;
        std::u16string field;
        translateElement(c, n, kind, time, dayPeriodMarker, field, literal);
        if (!field.empty()) {
            appendLiteralRun(pattern, literal);
            literal.clear();
            pattern += field;
        }
    }
    appendLiteralRun(pattern, literal);
    return true;
}

bool isValidDate(const SystemTime &t) noexcept
{
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1)
        return false;
    return t.wDay <= daysInMonth(t.wYear, t.wMonth);
}

bool isValidTime(const SystemTime &t) noexcept
{
    return t.wHour <= 23 && t.wMinute <= 59 && t.wSecond <= 59 && t.wMilliseconds <= 999;
}

bool formatDate(std::u16string &out, const char16_t *picture, const SystemTime &time, const char *locale)
{
    return format(out, picture, time, locale, PictureKind::Date);
}

bool formatTime(std::u16string &out, const char16_t *picture, const SystemTime &time, const char *locale)
{
    return format(out, picture, time, locale, PictureKind::Time);
}

} // namespace vtl::datefmt
