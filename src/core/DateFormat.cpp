#include "core/DateFormat.h"

#include "core/LocationText.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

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

std::u16string fromIcu(const icu::UnicodeString &s)
{
    return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

icu::UnicodeString toIcu(std::u16string_view s)
{
    return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size()));
}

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

UDate toUDate(const SystemTime &t, UErrorCode &status)
{
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    if (U_FAILURE(status))
        return 0;
    calendar.clear();
    calendar.set(t.wYear, t.wMonth - 1, t.wDay, t.wHour, t.wMinute, t.wSecond);
    calendar.set(UCAL_MILLISECOND, t.wMilliseconds);
    return calendar.getTime(status);
}

// The locale's default pattern. Recent locale data separates the AM/PM marker with a narrow
// no-break space; reports and logs are often written in a code page without it.
bool defaultPattern(PictureKind kind, const icu::Locale &locale, icu::UnicodeString &pattern)
{
    std::unique_ptr<icu::DateFormat> format(
        kind == PictureKind::Date ? icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale)
                                  : icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    auto *simple = dynamic_cast<icu::SimpleDateFormat *>(format.get());
    if (!simple)
        return false;
    simple->toPattern(pattern);
    pattern.findAndReplace(icu::UnicodeString(char16_t(0x202F)), icu::UnicodeString(u' '));
    return true;
}

bool format(std::u16string &out, const char16_t *picture, const SystemTime &time, const char *localeId,
            PictureKind kind)
{
    out.clear();
    if (kind == PictureKind::Date ? !isValidDate(time) : !isValidTime(time))
        return false;
    const icu::Locale locale(localeId && *localeId ? localeId : "en_US");
    UErrorCode status = U_ZERO_ERROR;

    icu::UnicodeString pattern;
    if (picture) {
        icu::DateFormatSymbols symbols(locale, status);
        if (U_FAILURE(status))
            return false;
        int32_t count = 0;
        const icu::UnicodeString *markers = symbols.getAmPmStrings(count);
        std::u16string marker;
        if (markers && count >= 2)
            marker = fromIcu(markers[time.wHour < 12 ? 0 : 1]);
        std::u16string translated;
        if (!toIcuPattern(picture, kind, time, marker, translated))
            return false;
        pattern = toIcu(translated);
    } else if (!defaultPattern(kind, locale, pattern)) {
        return false;
    }

    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return false;
    formatter.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    const UDate date = toUDate(time, status);
    if (U_FAILURE(status))
        return false;
    icu::UnicodeString text;
    formatter.format(date, text);
    if (static_cast<size_t>(text.length()) > kMaxTextUnits)
        return false;
    out = fromIcu(text);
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
