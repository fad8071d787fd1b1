/*
 * Decides whether a text has the form of a number by walking a pointer over it, and converts the
 * digits where a value is wanted. The integer readers and parseNumberWithUnit leave that
 * conversion to wideToLong, so long digit runs saturate instead of overflowing, and
 * isPercentageText passes decimal forms to checkNumberSyntax. Texts must be null-terminated,
 * because the scans stop at the terminator. Functions with a status output clear it before they
 * look at the text.
 */
#include "core/NumberSyntax.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace vtl {

namespace {

const char16_t *const kUnitWords[] = {u"em", u"ex", u"px", u"in", u"cm", u"mm", u"pt", u"pc"};

const char16_t *skipHtmlSpace(const char16_t *p) noexcept
{
    while (cc::isHtmlSpace(*p))
        ++p;
    return p;
}

const char16_t *skipRunTimeSpace(const char16_t *p) noexcept
{
    while (*p && cc::isSpace(*p))
        ++p;
    return p;
}

const char16_t *skipAsciiDigits(const char16_t *p) noexcept
{
    while (cc::isAsciiDigit(*p))
        ++p;
    return p;
}

bool equalsIgnoreCase(const char16_t *a, const char16_t *b) noexcept
{
    for (; *a && *b; ++a, ++b)
        if (!cc::equalIgnoreCase(*a, *b))
            return false;
    return *a == *b;
}

// Stands for wcstod on the units first..last: the longest prefix that reads as a decimal
// number gives the value, nothing readable gives 0.
double wideToDouble(const char16_t *first, const char16_t *last)
{
    std::string ascii;
    // A unit outside ASCII becomes a character no number contains, so reading stops there. A plain
    // cast would keep only the low byte and turn U+0135 into the digit 5.
    for (const char16_t *p = first; p < last; ++p)
        ascii += (*p < 0x80) ? static_cast<char>(*p) : '\x01';
    double value = 0;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
    return value;
}

} // namespace

int32_t wideToLong(const char16_t *text, const char16_t **end)
{
    const char16_t *p = skipRunTimeSpace(text);
    bool negative = false;
    if (*p == u'+' || *p == u'-')
        negative = *p++ == u'-';
    const char16_t *digits = p;
    // Accumulate as a negative number so that the most negative value is exact.
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    // Once the value reaches the limit, further digits are still stepped over, so the end is
    // right, but no longer added, so 64 bits cannot overflow. "2147483648" accumulates to
    // -2147483648, which is exact after a minus sign and saturates to 2147483647 without one.
    for (; cc::isAsciiDigit(*p); ++p)
        if (value > -kLimit)
            value = value * 10 - (*p - u'0');
    // Without a digit the end goes back before any white space and sign already skipped.
    if (end)
        *end = p == digits ? text : p;
    if (negative)
        return value < -kLimit ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(value);
    return value < -(kLimit - 1) ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(-value);
}

// Scans digits, minus and point in one loop, where a misplaced minus or second point fails at
// once, then looks for missing parts. A minus or point that the flags do not mention ends the scan
// and counts as following text: "5-3" gives -2 when a minus is allowed and -7 when it is not.
int checkNumberSyntax(const char16_t *text, uint16_t flags, const char16_t **end)
{
    using namespace numsyntax;
    const bool codes = flags & kResultCode;
    if (!text)
        return codes ? -9 : 0;

    const char16_t *p = text;
    if (flags & kSkipLeadingSpace)
        p = skipHtmlSpace(p);
    const char16_t *start = p;
    const bool minusAllowed = flags & (kMinusAllowed | kMinusRequired);
    const bool pointAllowed = flags & (kPointAllowed | kPointRequired);
    bool digit = false, point = false, minus = false, percent = false;
    for (;; ++p) {
        char16_t c = *p;
        if (c && cc::isDigit(c)) {
            digit = true;
        } else if (c == u'-' && minusAllowed) {
            if (digit || point || minus) {
                if (end)
                    *end = nullptr;
                return codes ? -2 : 0;
            }
            minus = true;
        } else if (c == u'.' && pointAllowed) {
            if (point) {
                if (end)
                    *end = nullptr;
                return codes ? -3 : 0;
            }
            point = true;
        } else {
            break;
        }
    }
    const char16_t *numberEnd = p;
    if ((flags & (kPercentAllowed | kPercentRequired)) && *p == u'%') {
        percent = true;
        ++p;
    }
    if (flags & kSkipTrailingSpace)
        p = skipHtmlSpace(p);

    // The order of the tests picks the code when several apply: "12" with both point and percent
    // sign required gives -6, not -5.
    int code = 0;
    if (!(flags & kTextMayFollow) && *p)
        code = -7;
    else if ((flags & kPercentRequired) && !percent)
        code = -6;
    else if ((flags & kPointRequired) && !point)
        code = -5;
    else if ((flags & kMinusRequired) && !minus)
        code = -4;
    else if (!digit)
        code = -8;

    if (end)
        *end = code == 0 ? p : nullptr;
    // Zero means invalid here, but valid when kResultCode is set, so callers must read the result
    // according to the flags they passed.
    if (!codes)
        return code == 0 ? 1 : 0;
    if (code == 0 && (flags & kPercentAbove100) && percent && wideToDouble(start, numberEnd) > 100.0)
        return 1;
    return code;
}

bool parseNumberWithUnit(const char16_t *text, uint32_t *status, uint32_t flags, StrStoreW *unit)
{
    uint32_t dummy;
    if (!status)
        status = &dummy;
    *status = 0;
    if (unit)
        unit->clear();
    if (!text || !*text)
        return false;

    const char16_t *p = text;
    while (*p == u'0')
        ++p;
    // The status is still 0 here, so "000" fails without the leading zeros bit.
    if (!*p)
        return false; // zeros only
    const bool leadingZeros = p != text;
    const char16_t *digits = p;
    while (*p && cc::isDigit(*p))
        ++p;
    if (*p) {
        // A unit word still makes the result false; the caller learns of it from status 4 and the
        // copied unit. The word must be the whole rest of the text, in either case.
        if (flags & 4) {
            for (const char16_t *word : kUnitWords) {
                if (equalsIgnoreCase(p, word)) {
                    if (unit)
                        unit->setString(p);
                    *status = 4;
                    return false;
                }
            }
        }
        return false;
    }

    bool valid = true;
    *status = leadingZeros ? 1 : 0;
    if (flags & 1) {
        // The digits start after the leading zeros, so "007" reads as 7 and sets status 3. It is
        // valid with flag 1 alone, but not when flag 2 is added.
        int32_t value = wideToLong(digits, nullptr);
        if (value >= 1 && value <= 7)
            *status |= 2;
        else
            valid = false;
    }
    return valid && !((flags & 2) && leadingZeros);
}

bool isPercentageText(const char16_t *text, uint32_t *status, uint32_t flags)
{
    uint32_t dummy;
    if (!status)
        status = &dummy;
    *status = 0;
    if (!text || !*text)
        return false;
    StrStoreW number(text);
    const int length = number.length();
    if (number[length - 1] != u'%')
        return false;
    number.setStringLength(static_cast<uint32_t>(length), nullptr); // drops the "%"

    const char16_t *p = number.getString();
    const char16_t *afterZeros = p;
    while (*afterZeros == u'0')
        ++afterZeros;
    const char16_t *q = afterZeros;
    while (*q && cc::isDigit(*q))
        ++q;
    // At least one digit is needed, so a lone "%" does not pass here. "0001000%" is accepted and
    // sets status 2, for its four digits after the zeros.
    if (!*q && q != p) {
        if (q - afterZeros > 3)
            *status |= 2;
        return true;
    }
    // Only digits and one point pass, with no sign or white space. "12.5%" sets status 1 even when
    // flag 1 is absent and the result is false.
    if (!checkNumberSyntax(p, numsyntax::kPointRequired, nullptr))
        return false;
    *status |= 1;
    return flags & 1;
}

bool isZeroText(const char16_t *text, uint32_t flags)
{
    if (!text)
        return false;
    const char16_t *p = text;
    if ((flags & 2) && (*p == u'+' || *p == u'-'))
        ++p;
    if (*p != u'0')
        return false;
    ++p;
    if (flags & 1)
        while (*p == u'0')
            ++p;
    return *p == 0;
}

// White space may stand on both sides of the number here, which isZeroText does not accept. Flag
// values above 2 give false.
bool isZeroNumberText(const char16_t *text, uint32_t flags)
{
    if (!text)
        return false;
    const char16_t *p = skipRunTimeSpace(text);
    if (flags == 0 || flags == 1) {
        if (*p == u'+' || *p == u'-')
            ++p;
        while (*p == u'0' || *p == u'.')
            ++p;
    } else if (flags == 2) {
        while (*p == u'0')
            ++p;
    } else {
        return false;
    }
    p = skipRunTimeSpace(p);
    return *p == 0;
}

bool parseHtmlInteger(int32_t *value, const char16_t *text, uint32_t *status)
{
    if (status)
        *status = 0;
    if (!text)
        return false;
    const char16_t *p = skipHtmlSpace(text);
    if (!*p)
        return false;
    uint32_t bits = 0;
    bool negative = false;
    if (*p == u'+') {
        bits |= intstatus::kPlusSign;
        ++p;
    } else if (*p == u'-') {
        bits |= intstatus::kMinusSign;
        negative = true;
        ++p;
    }
    if (!cc::isAsciiDigit(*p))
        return false;
    const char16_t *digits = p;
    p = skipAsciiDigits(p);
    if (*p)
        bits |= intstatus::kTextAfterDigits;
    // Only digits are passed on, so the magnitude lies between 0 and 2147483647 and negating it
    // cannot overflow.
    int32_t magnitude = wideToLong(digits, nullptr);
    if (value)
        *value = negative ? -magnitude : magnitude;
    if (status)
        *status = bits;
    return true;
}

bool parseHtmlNonNegativeInteger(int32_t *value, const char16_t *text, uint32_t *status, const char16_t **end)
{
    if (status)
        *status = 0;
    if (!text)
        return false;
    const char16_t *p = skipHtmlSpace(text);
    if (!*p)
        return false;
    uint32_t bits = 0;
    if (*p == u'+') {
        // A plus sign is accepted only if the status can report it. A minus sign fails the digit
        // test below.
        if (!status)
            return false;
        bits |= intstatus::kPlusSign;
        ++p;
    }
    if (!cc::isAsciiDigit(*p))
        return false;
    const char16_t *digits = p;
    p = skipAsciiDigits(p);
    if (end)
        *end = p;
    if (*p)
        bits |= intstatus::kTextAfterDigits;
    if (value)
        *value = wideToLong(digits, nullptr);
    if (status)
        *status = bits;
    // The value is already stored at this point, so "12px" without status and end outputs writes
    // 12 and still returns false.
    if (!status && !end)
        return *p == 0;
    return true;
}

int32_t parseIntegerSkipSpace(const char16_t *text, const char16_t **end)
{
    if (!text) {
        if (end)
            *end = text;
        return 0;
    }
    const char16_t *p = skipRunTimeSpace(text);
    int32_t value = wideToLong(p, nullptr);
    // The end is worked out here because wideToLong would give back its start when no digit
    // follows. For " +x" the value is 0 and the end is at the "x".
    if (end) {
        if (*p == u'+' || *p == u'-')
            ++p;
        *end = skipAsciiDigits(p);
    }
    return value;
}

} // namespace vtl
