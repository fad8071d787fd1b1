/*
 * Measures, converts, parses and prints colour values packed as 0xRRGGBB. The channel helpers
 * split a value, and the brightness, difference and contrast functions build on them. hslToRgb
 * goes the other way, packing three computed channels into one value. formatColorText picks one
 * spelling by its flags and calls itself with smaller requests when several spellings are wanted.
 * Name lookup is a binary search over a generated table, so it depends on that table's order.
 */
#include "core/Colour.h"

#include "core/CharClass.h"
#include "core/StringArrayStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace vtl {

namespace {

// The mask also discards the top byte of the colour, which carries no channel.
uint32_t redOf(uint32_t c) noexcept
{
    return (c >> 16) & 0xFF;
}
uint32_t greenOf(uint32_t c) noexcept
{
    return (c >> 8) & 0xFF;
}
uint32_t blueOf(uint32_t c) noexcept
{
    return c & 0xFF;
}

// Undoes the sRGB transfer curve for a channel of 0 to 255. Values up to 10 take the linear part
// (10 / 255 is about 0.0392); from 11 on the power curve applies.
float linearChannel(uint32_t value) noexcept
{
    const float c = float(value) / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so black gives 0 and white gives 1.
float luminance(uint32_t colour) noexcept
{
    return 0.2126f * linearChannel(redOf(colour)) + 0.7152f * linearChannel(greenOf(colour)) +
           0.0722f * linearChannel(blueOf(colour));
}

// One channel of an HSL colour: m1 is its lowest value, m2 its highest, and x its place on the hue
// circle as a fraction. It rises until 1/6, stays at m2 until 1/2, falls until 2/3 and then stays
// at m1. With m1 = 0, m2 = 1 and x = 7/12 the falling part gives 0.5.
double hueChannel(double m1, double m2, double x) noexcept
{
    // One step is enough, since callers pass a hue in 0..1 shifted by at most a third.
    if (x < 0)
        x += 1;
    else if (x > 1)
        x -= 1;
    if (x * 6 < 1)
        return m1 + (m2 - m1) * x * 6;
    if (x * 2 < 1)
        return m2;
    if (x * 3 < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - x) * 6;
    return m1;
}

// The integer part of 0.5 + 255 * v, kept within 0..255 (input outside 0..1 or not a number
// must not spill into the neighbouring channels).
uint32_t channelByte(double v) noexcept
{
    const double x = 0.5 + 255 * v;
    // Written as a negation so that a NaN also ends here; converting a NaN or an out-of-range
    // double to an integer is undefined.
    if (!(x > 0))
        return 0;
    if (x >= 256)
        return 255;
    return static_cast<uint32_t>(x);
}

int hexValue(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// True when both hex digits of each channel are equal: 0xFF9900 qualifies, 0xFF9910 does not.
bool allowsShortHex(uint32_t colour) noexcept
{
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t byte = (colour >> shift) & 0xFF;
        if ((byte >> 4) != (byte & 0xF))
            return false;
    }
    return true;
}

// "#" and the value in `digits` hex digits, zero-padded.
void appendHex(StrStoreW &out, uint32_t value, int digits, bool lower)
{
    static const char upperDigits[] = "0123456789ABCDEF";
    static const char lowerDigits[] = "0123456789abcdef";
    const char *set = lower ? lowerDigits : upperDigits;
    // Holds "#", at most eight digits and the terminator, so `digits` must not exceed 8.
    char16_t text[10];
    text[0] = u'#';
    // Fills from the right, lowest digit first; higher digits of the value that do not fit are
    // dropped.
    for (int i = digits; i > 0; --i) {
        text[i] = char16_t(set[value & 0xF]);
        value >>= 4;
    }
    text[digits + 1] = 0;
    out.appendText(text);
}

void appendNumber(StrStoreW &out, long long value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so the end pointer bounds the text while it is widened.
    out.append(std::u16string(buf, r.ptr).c_str(), -1, false);
}

// Rounded to the nearest integer, halves away from zero, as "%d" of a 32-bit int.
long long roundedInt(double v) noexcept
{
    const double r = std::round(v);
    if (std::isnan(r))
        return 0;
    // Clamped while still a double, because converting a value outside the target range is
    // undefined.
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483648LL;
    return static_cast<long long>(r);
}

void appendShortHex(StrStoreW &out, uint32_t colour, bool lower)
{
    // Keeps the high digit of each channel: 0xFF9900 becomes 0xF90. This loses nothing only if
    // allowsShortHex has accepted the colour.
    const uint32_t twelveBits = ((colour >> 12) & 0xF00) | ((colour >> 8) & 0xF0) | ((colour >> 4) & 0xF);
    appendHex(out, twelveBits, 3, lower);
}

} // namespace

float colorBrightness(uint32_t colour) noexcept
{
    // Integer arithmetic up to 255000, which a float holds exactly, so the only rounding is in the
    // division.
    const uint32_t sum = redOf(colour) * 299 + greenOf(colour) * 587 + blueOf(colour) * 114;
    return float(sum) / 1000.0f;
}

int colorDifference(uint32_t first, uint32_t second) noexcept
{
    // Subtracts the smaller from the larger, since an unsigned difference would wrap around below
    // zero.
    auto diff = [](uint32_t a, uint32_t b) { return int(a > b ? a - b : b - a); };
    return diff(redOf(first), redOf(second)) + diff(greenOf(first), greenOf(second)) +
           diff(blueOf(first), blueOf(second));
}

float colorContrastRatio(uint32_t first, uint32_t second) noexcept
{
    float l1 = luminance(first), l2 = luminance(second);
    // The lighter colour goes on top, so argument order does not matter. Black and white give 1.05
    // / 0.05, or 21.
    if (l2 > l1)
        std::swap(l1, l2);
    return (l1 + 0.05f) / (l2 + 0.05f);
}

uint32_t hslToRgb(double hue, double saturation, double lightness) noexcept
{
    // The remainder instead of repeated steps of 360: a huge or infinite hue must not hang.
    double h = std::isfinite(hue) ? std::fmod(hue, 360.0) : 0.0;
    // fmod keeps the sign, so -30 arrives here as -30 and becomes 330.
    if (h < 0)
        h += 360;
    // A tiny negative hue plus 360 can round to exactly 360, which has to wrap to 0.
    if (h >= 360)
        h -= 360;
    h /= 360;
    const double s = saturation, l = lightness;
    // m2 and m1 are the highest and lowest channel values, with the lightness halfway between
    // them. Hue 0, saturation 1 and lightness 0.5 give 1 and 0, and the result is 0xFF0000.
    const double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
    const double m1 = 2 * l - m2;
    const uint32_t r = channelByte(hueChannel(m1, m2, h + 1.0 / 3.0));
    const uint32_t g = channelByte(hueChannel(m1, m2, h));
    const uint32_t b = channelByte(hueChannel(m1, m2, h - 1.0 / 3.0));
    return (r << 16) | (g << 8) | b;
}

bool parseHexColorDigits(const char16_t *text, int count, int32_t &red, int32_t &green, int32_t &blue,
                         double &alpha) noexcept
{
    if (!text || (count != 3 && count != 4 && count != 6 && count != 8))
        return false;
    int32_t *channels[3] = {&red, &green, &blue};
    if (count <= 4) {
        for (int i = 0; i < count; ++i) {
            const int d = hexValue(text[i]);
            if (d < 0)
                return false;
            // Multiplying by 17 doubles the digit: A is 10, and 170 is 0xAA.
            if (i < 3)
                *channels[i] = d * 17;
            else
                alpha = d * 17 / 255.0;
        }
        if (count == 3)
            alpha = 1.0;
        return true;
    }
    // Three or four pairs, the fourth being alpha. Alpha is written only once all digits have
    // passed, so a failed parse leaves it unchanged.
    for (int i = 0; i < count / 2; ++i) {
        // The terminator is no digit, so a short text stops here before reading past it.
        const int high = hexValue(text[2 * i]);
        if (high < 0)
            return false;
        const int low = hexValue(text[2 * i + 1]);
        if (low < 0)
            return false;
        const int value = high * 16 + low;
        if (i < 3)
            *channels[i] = value;
        else
            alpha = value / 255.0;
    }
    if (count == 6)
        alpha = 1.0;
    return true;
}

StrStoreW &formatColorText(ColorTextRequest &request)
{
    StrStoreW &out = request.text;
    out.clearAndReserve(32);
    const int32_t flags = request.flags;
    const uint32_t colour = request.colour;
    const bool lower = flags & ColorTextRequest::kLowerCase;

    // The order of the branches is the precedence of the flags: a list of all forms wins over rgb,
    // then hsl, then the short forms, and the long form is what remains.
    if (flags & ColorTextRequest::kAllForms) {
        StringArrayStore forms;
        auto addForm = [&](int32_t formFlags) {
            ColorTextRequest sub;
            // Only the single form flag is passed, so the recursion ends after one level;
            // kLowerCase is not carried over.
            sub.flags = formFlags;
            sub.colour = colour;
            sub.hue = request.hue;
            sub.saturation = request.saturation;
            sub.lightness = request.lightness;
            sub.hasHsl = request.hasHsl;
            formatColorText(sub);
            // The hsl and short forms can come back empty, and an empty text must not become a
            // list entry.
            if (sub.text.isNotEmpty())
                forms.add(sub.text, StringArrayStore::kAppend);
        };
        if (flags & ColorTextRequest::kWithHsl)
            addForm(ColorTextRequest::kHsl);
        addForm(ColorTextRequest::kRgb);
        addForm(0);
        addForm(ColorTextRequest::kOnlyShortHex);
        forms.joinAsList(out, StringArrayStore::kListUnquoted | StringArrayStore::kListOr);
    } else if (flags & ColorTextRequest::kRgb) {
        out << u"rgb(";
        appendNumber(out, redOf(colour));
        out.appendChar(u',');
        appendNumber(out, greenOf(colour));
        out.appendChar(u',');
        appendNumber(out, blueOf(colour));
        out.appendChar(u')');
    } else if (flags & ColorTextRequest::kHsl) {
        if (request.hasHsl) {
            out << u"hsl(";
            appendNumber(out, roundedInt(request.hue));
            out.appendChar(u',');
            appendNumber(out, roundedInt(request.saturation));
            out << u"%,";
            appendNumber(out, roundedInt(request.lightness));
            out << u"%)";
        }
    } else if (flags & ColorTextRequest::kOnlyShortHex) {
        if (allowsShortHex(colour))
            appendShortHex(out, colour, lower);
    } else if ((flags & ColorTextRequest::kShortHex) && allowsShortHex(colour)) {
        appendShortHex(out, colour, lower);
        if (flags & ColorTextRequest::kShortOrLongHex) {
            ColorTextRequest sub;
            // With both short flags cleared the nested call reaches the long form, while
            // kLowerCase is kept.
            sub.flags = flags & ~(ColorTextRequest::kShortHex | ColorTextRequest::kShortOrLongHex);
            sub.colour = colour;
            out << u" or ";
            out += formatColorText(sub);
        }
    } else {
        appendHex(out, colour & 0xFFFFFF, 6, lower);
    }
    return out;
}

StrStoreW &setColorHexText(StrStoreW &output, uint32_t colour)
{
    ColorTextRequest request;
    request.colour = colour;
    formatColorText(request);
    // The text is built in a local request and then moved, so the previous content of the output
    // is replaced.
    output = std::move(request.text);
    return output;
}

namespace {

// Rows must be sorted by UTF-16 unit in lower case, or the binary search misses names.
constexpr ColourName kCssColourNames[] = {
#include "core/generated/CssColourNames.inc"
};

// The table is lower case, so folding the probe is enough for a no-case order.
bool lessFolded(std::u16string_view row, std::u16string_view probe) noexcept
{
    const size_t n = std::min(row.size(), probe.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t a = row[i];
        const char16_t b = cc::asciiLower(probe[i]);
        if (a != b)
            return a < b;
    }
    // When one name is the start of the other, the shorter sorts first: "blue" before
    // "blueviolet".
    return row.size() < probe.size();
}

} // namespace

std::span<const ColourName> cssColourNames() noexcept
{
    return kCssColourNames;
}

const ColourName *findCssColourName(std::u16string_view name) noexcept
{
    const ColourName *end = std::end(kCssColourNames);
    const ColourName *at =
        std::lower_bound(std::begin(kCssColourNames), end, name,
                         [](const ColourName &row, std::u16string_view probe) { return lessFolded(row.name, probe); });
    // The search returns the first row not below the name, which need not be equal: "blu" lands on
    // "blue" and is rejected here. The end test must come first, as the end has no row to read.
    return at != end && cc::equalsNoCase(at->name, name) ? at : nullptr;
}

} // namespace vtl
