/*
 * Converts between UTF-16 and UTF-8, putting U+FFFD in place of what cannot be converted, and
 * builds the path conversions and the escaping of controls around that. fromPathBytes and
 * escapeControls first ask wellFormedLength whether a sequence is valid. The path functions then
 * hand the runs between odd bytes to fromUtf8 or toUtf8 and treat the odd ones themselves.
 * utf8Length repeats the size decisions of toUtf8 without writing, so the two must change
 * together.
 */
#include "core/Utf.h"

namespace vtl {

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0 where the byte begins none.
size_t wellFormedLength(std::string_view text, size_t i) noexcept
{
    // Reads 0 past the end. As 0 is no continuation byte, a sequence cut off by the end fails the
    // tests below without length checks of its own.
    const auto at = [&](size_t k) -> unsigned {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned b = at(0);
    const auto tail = [&](size_t k) { return (at(k) & 0xC0) == 0x80; };
    if (b < 0x80)
        return 1;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF)
        return tail(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F
        // would encode a surrogate.
        const unsigned low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
        return at(1) >= low && at(1) <= high && tail(2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // After F0 a second byte below 90 would be an overlong form, and after F4 one above 8F
        // would pass U+10FFFF.
        const unsigned low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
        return at(1) >= low && at(1) <= high && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // low half is then skipped so that it is not taken for a lone one.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits, 3, go into the lead byte and the lower six,
            // 0x29, into the second.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Stands unless a branch below matches. A bad byte then costs one U+FFFD and decoding
        // resumes at the next byte, so E2 82 41 gives two U+FFFD and "A".
        char32_t c = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            c = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            len = 3;
            // The bytes had the right shape but encode an overlong form or a surrogate, so all
            // three together become one U+FFFD.
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                c = 0xFFFD;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            c = ((b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
            len = 4;
            if (c < 0x10000 || c > 0x10FFFF)
                c = 0xFFFD;
        }
        if (c >= 0x10000) {
            // The reverse of joining a pair: U+1F600 leaves 0xF600, whose upper ten bits 0x3D give
            // D83D and lower ten 0x200 give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += len;
    }
    return out;
}

std::u16string fromPathBytes(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t from = 0;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = wellFormedLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        // The valid run before the odd byte is written first to keep the order.
        out += fromUtf8(bytes.substr(from, i - from));
        // Bytes below 0x80 are always well formed, so this gives only U+DC80 to U+DCFF. An encoded
        // surrogate is ill formed too: ED B2 80 becomes three units, and toPathBytes restores the
        // same three bytes.
        out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i]));
        from = ++i;
    }
    out += fromUtf8(bytes.substr(from));
    return out;
}

std::string toPathBytes(std::u16string_view path)
{
    std::string out;
    out.reserve(path.size());
    size_t from = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        // A unit in this range that follows a high surrogate is half of a pair, as in D83D DC80
        // for U+1F480, and must reach toUtf8 with it.
        const bool lowAlone = c >= 0xDC80 && c <= 0xDCFF && (i == 0 || path[i - 1] < 0xD800 || path[i - 1] > 0xDBFF);
        if (!lowAlone)
            continue;
        out += toUtf8(path.substr(from, i - from));
        out += static_cast<char>(c - 0xDC00);
        from = i + 1;
    }
    out += toUtf8(path.substr(from));
    return out;
}

int utf8Length(std::u16string_view text) noexcept
{
    int bytes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // A pair takes four bytes for two units, so the second unit is skipped.
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // a lone surrogate is written as U+FFFD
        }
    }
    return bytes;
}

namespace {

// Whether the UTF-8 sequence at text[i] is written escaped: its character and length.
bool escapedAt(std::string_view text, size_t i, unsigned keep, char32_t &code, size_t &length)
{
    const auto at = [&](size_t k) -> unsigned {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned c = at(0);
    code = c;
    length = 1;
    // The tab and line feed are escaped unless their keep flag is set; the other controls have no
    // such exception.
    if (c < 0x20 || c == 0x7F)
        return !((c == '\t' && (keep & escapekeep::kKeepTab)) || (c == '\n' && (keep & escapekeep::kKeepLineFeed)));
    // With the lead byte C2 the second byte equals the code point, so C2 9B is U+009B.
    if (c == 0xC2 && at(1) >= 0x80 && at(1) <= 0x9F)
        code = at(1); // C1 controls, CSI among them
    else if (c == 0xD8 && at(1) == 0x9C)
        code = 0x061C;
    else if (c == 0xE2 && at(1) == 0x80 && (at(2) == 0x8E || at(2) == 0x8F || (at(2) >= 0xAA && at(2) <= 0xAE)))
        code = 0x2000 + (at(2) - 0x80);
    else if (c == 0xE2 && at(1) == 0x81 && at(2) >= 0xA6 && at(2) <= 0xA9)
        code = 0x2040 + (at(2) - 0x80);
    else if (c == 0xEF && at(1) == 0xBF && (at(2) & 0xFE) == 0xBE)
        code = 0xFFFE + (at(2) & 1u);
    else
        return false;
    // The characters matched above take two or three bytes, never four, so the code point alone
    // tells the length.
    length = code < 0x800 ? 2 : 3;
    return true;
}

} // namespace

std::string escapeControls(std::string_view text, unsigned keep)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Printable ASCII, nearly all of a message, passes in runs.
        size_t run = i;
        // The unsigned subtraction makes one test of two: bytes below 0x20 wrap to large values,
        // and 0x7F gives 0x5F, so only 0x20 to 0x7E pass.
        while (run < text.size() && static_cast<unsigned char>(text[run]) - 0x20u < 0x5Fu)
            ++run;
        if (run > i) {
            out.append(text, i, run - i);
            i = run;
            continue;
        }
        char32_t code = 0;
        size_t length = 1;
        static constexpr char kHex[] = "0123456789abcdef";
        // Checked before escapedAt, which compares bytes without testing that the sequence is
        // valid.
        const size_t sequence = wellFormedLength(text, i);
        if (sequence == 0) {
            // A byte of no character: a terminal could take it for a control (0x9B is CSI).
            const unsigned byte = static_cast<unsigned char>(text[i++]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else if (escapedAt(text, i, keep, code, length)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(code >> shift) & 0xF];
            i += length;
        } else {
            // Any other character is copied whole, as is a tab or line feed that is kept.
            out.append(text.substr(i, sequence));
            i += sequence;
        }
    }
    return out;
}

} // namespace vtl
