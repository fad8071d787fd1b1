#include "core/LocationText.h"

#include "core/StrStoreEx.h"

#include <ctime>
#include <string>
#include <sys/stat.h>

namespace vtl {

StrStoreW &LocationRecord::appendText(StrStoreW &out, uint32_t flags) const
{
    if (lineNum < 0)
        return out;
    out += (flags & kAtLine) ? u" at line " : u" on line ";
    out << lineNum;
    if (charNum > 0) {
        out += u", column ";
        out << charNum;
    }
    return out;
}

StrStoreW &LocationRecord::appendLineChar(StrStoreW &out) const
{
    out << lineNum;
    out.appendChar(u':');
    return out << charNum;
}

LocationRecord &LocationRecord::extendBack(int32_t n) noexcept
{
    if (n < charNum) {
        charNum -= n;
        if (charLength >= 0)
            charLength += n;
    }
    return *this;
}

StrStoreW &formatDateText(StrStoreW &out, const char16_t *picture, const SystemTime &time)
{
    std::u16string text;
    if (datefmt::formatDate(text, picture, time, datefmt::userLocale().c_str()))
        out = text;
    else
        out = u"error getting date or in date format";
    return out;
}

StrStoreW &formatTimeText(StrStoreW &out, const char16_t *picture, const SystemTime &time)
{
    std::u16string text;
    if (datefmt::formatTime(text, picture, time, datefmt::userLocale().c_str()))
        out = text;
    else
        out = u"error getting time or in time format";
    return out;
}

bool getFileDateTimeText(std::FILE *file, StrStoreW &dateText, StrStoreW &timeText)
{
    dateText = u"[error getting file date]";
    timeText = u"[error getting file time]";
    struct stat info;
    if (!file || fstat(fileno(file), &info) != 0)
        return false;
    std::tm local;
    if (!localtime_r(&info.st_mtim.tv_sec, &local))
        return false;
    const SystemTime t = toSystemTime(local, static_cast<uint16_t>(info.st_mtim.tv_nsec / 1000000));
    const std::string locale = datefmt::userLocale();
    std::u16string date, time;
    if (!datefmt::formatDate(date, nullptr, t, locale.c_str()) ||
        !datefmt::formatTime(time, nullptr, t, locale.c_str()))
        return false;
    dateText = date;
    timeText = time;
    return true;
}

int daysInMonth(int year, int month) noexcept
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default: return 31;
    }
}

} // namespace vtl
