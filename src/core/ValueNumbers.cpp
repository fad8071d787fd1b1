// Readers for the numbers and placeholders of attribute values.
#include "core/ValueNumbers.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"

#include <cmath>

namespace vtl {

namespace {

// The terminating zero must not count as space, since nothing else bounds the scan.
const char16_t *skipSpace(const char16_t *p) noexcept
{
    while (cc::isHtmlSpace(*p))
        ++p;
    return p;
}

// Steps 5 and 7 of the reader: a run of digits as a saturating 32-bit number.
int32_t readDigits(const char16_t *&p) noexcept
{
    const char16_t *after = p;
    // Both callers have already seen a digit at p, so no sign or space gets this far.
    const int32_t n = wideToLong(p, &after);
    p = after;
    return n;
}

} // namespace

int parseNumberAsDouble(double *value, const char16_t *text, uint32_t options, const char16_t **end)
{
    double result = 0;
    const char16_t *p = text;
    // Each return goes through here, so both outputs are written on failure too: "12px" with
    // kWholeText answers 0 but still stores 12.
    auto finish = [&](int answer) {
        if (value)
            *value = result;
        if (end)
            *end = p;
        return answer;
    };
    if (!text)
        return finish(0);
    p = skipSpace(p);
    // Catches the terminator as well as control characters that the space skip left in place.
    if (*p < u'!')
        return finish(0);
    double sign = 1;
    if (*p == u'-') {
        sign = -1;
        if (!*++p)
            return finish(0);
    }
    bool fraction = false;
    if (*p == u'.') {
        // A leading point needs a digit after it, whereas "5." is accepted further down because
        // its integer part was already read.
        if (!cc::isAsciiDigit(p[1]))
            return finish(0);
        fraction = true;
    } else {
        if (!cc::isAsciiDigit(*p))
            return finish(0);
        result = sign * readDigits(p);
        if (!*p)
            return finish(1);
        fraction = *p == u'.';
    }
    if (fraction) {
        ++p;
        if (!*p)
            return finish(1);
        // For "1.25" this adds 2 * 0.1, then 5 * 0.01, to the 1 already in result; the sign goes
        // into each term because result is already signed.
        double scale = 0.1;
        for (; cc::isAsciiDigit(*p); ++p, scale /= 10)
            result += sign * (*p - u'0') * scale;
        if (!*p)
            return finish(1);
    }
    // The letter is consumed even when no digits follow: "2em" without kWholeText gives 2 and
    // leaves the end on 'm'.
    if (*p == u'e' || *p == u'E') {
        ++p;
        bool negative = false;
        if (*p == u'+' || *p == u'-') {
            negative = *p == u'-';
            ++p;
        }
        if (!*p)
            return finish(1);
        if (cc::isAsciiDigit(*p)) {
            const int32_t n = readDigits(p);
            result *= std::pow(10.0, negative ? -double(n) : double(n));
        }
    }
    // kTrailingSpace has an effect only together with kWholeText.
    if (!(options & numread::kWholeText))
        return finish(1);
    if (options & numread::kTrailingSpace)
        p = skipSpace(p);
    return finish(*p ? 0 : 1);
}

int parseNumberList(const char16_t *&cursor)
{
    if (!cursor || !*cursor)
        return 0;
    const char16_t *p = cursor;
    if (!parseNumberAsDouble(nullptr, p, 0, &p)) {
        cursor = p;
        return 0;
    }
    int count = 0;
    for (;;) {
        ++count;
        const char16_t *after = skipSpace(p);
        const char16_t *comma = nullptr;
        if (*after == u',') {
            comma = after;
            after = skipSpace(after + 1);
        }
        // A separate end pointer, so a failed attempt such as "-x" doesn't move the cursor past
        // its '-'.
        const char16_t *next = after;
        // after == p means no separator was found, so "1-2" counts as one number.
        if (after == p || !parseNumberAsDouble(nullptr, after, 0, &next)) {
            cursor = comma ? comma : after;
            return count;
        }
        p = next;
    }
}

bool hasTemplatePlaceholder(std::u16string_view text) noexcept
{
    size_t i = 0;
    for (;;) {
        const size_t open = text.find_first_of(u"{\u00AB", i);
        if (open == std::u16string_view::npos)
            return false;
        const char16_t close = text[open] == u'{' ? u'}' : u'\u00BB';
        size_t p = open + 1;
        if (p < text.size() && text[p] == u'#')
            ++p;
        const size_t name = p;
        while (p < text.size() && (cc::isLetter(text[p]) || cc::isAsciiDigit(text[p]) || text[p] == u'_'))
            ++p;
        if (p >= text.size() || text[p] != close)
            return false;
        // An empty name, as in "{}", also counts as a placeholder.
        if (!cc::startsWithNoCase(text.substr(name), u"ImageRoot"))
            return true;
        // Nine letters plus the closing character; that character was found above, so i is at most
        // text.size().
        i = name + 10;
    }
}

} // namespace vtl
