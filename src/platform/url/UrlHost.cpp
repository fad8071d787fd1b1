/*
 * Turns the host text of a URL into one normal form, or refuses it with a complaint. A bracketed
 * host is parsed into eight numbers and written back from them, so different spellings of one
 * address give the same text. Any other host is percent-decoded, converted to ASCII and then
 * searched for forbidden characters, in that order, so that a character behind an escape is still
 * found.
 */
#include "platform/url/UrlHost.h"

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/url/Idn.h"

#include <charconv>

namespace vtl {

namespace {

uint32_t hexValue(char16_t c) noexcept
{
    return c <= u'9' ? uint32_t(c - u'0') : uint32_t((c | 0x20) - u'a' + 10);
}

// The rules below cannot store beyond the eighth piece; the guard keeps a future slip from
// writing outside the caller's array.
uint32_t &pieceAt(uint32_t pieces[8], int index)
{
    if (index < 0 || index >= 8)
        throw Exception(u"piece index >=8");
    return pieces[index];
}

bool complain(ErrorStoreW **slot, const char16_t *text)
{
    if (slot)
        ErrorStoreW::addToSlot(slot, text);
    return false;
}

bool isForbiddenHostChar(char16_t c) noexcept
{
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u' ':
    case u'#':
    case u'%':
    case u'/':
    case u':':
    case u'?':
    case u'@':
    case u'[':
    case u'\\':
    case u']': return true;
    default: return false;
    }
}

} // namespace

// In here piece is the index of the next piece to write, and compress the index where the pieces
// after a "::" begin, or -1 without one. On failure pieces may be partly filled.
bool parseIPv6Address(uint32_t pieces[8], const char16_t *text, int length, ErrorStoreW **slot)
{
    // Pieces left out by "::" must read as 0, and the IPv4 part adds onto what its piece holds.
    for (int i = 0; i < 8; ++i)
        pieces[i] = 0;
    const int n = !text ? 0 : length < 0 ? static_cast<int>(wideLength(text)) : length;
    // The end of the text reads as 0.
    auto at = [&](int i) -> char16_t { return i < n ? text[i] : 0; };

    int piece = 0;
    int compress = -1;
    int p = 0;
    // Piece 0 is passed over as zero, so "::" stands for at least one piece.
    if (at(0) == u':') {
        if (at(1) != u':')
            return complain(slot, u"IPv6 address starts with \":\" instead of \"::\"");
        p = 2;
        piece = 1;
        compress = 1;
    }
    bool ipv4 = false;
    while (p < n) {
        if (piece == 8)
            return complain(slot, u"IPv6 address has too many pieces");
        // The first ":" of a "::" was taken with the piece before it, so this is the second.
        // "1::2" comes here with piece 1 and leaves with piece and compress at 2.
        if (at(p) == u':') {
            if (compress != -1)
                return complain(slot, u"IPv6 address has invalid ':' character");
            ++p;
            compress = ++piece;
            continue;
        }
        uint32_t value = 0;
        int digits = 0;
        // Four digits keep value within 0xFFFF; a fifth falls to the invalid character check
        // below.
        while (digits < 4 && cc::isHexDigit(at(p))) {
            value = value * 16 + hexValue(at(p));
            ++p;
            ++digits;
        }
        const char16_t c = at(p);
        // The digits just read as hexadecimal are the first decimal number of an IPv4 tail, so p
        // goes back to read them again.
        if (c == u'.') {
            if (digits == 0)
                return complain(slot, u"IPv6 address has invalid '.' character");
            p -= digits;
            ipv4 = true;
            break;
        }
        if (c == u':') {
            ++p;
            // "1:" is refused here, while "1::" passes because its second ":" is taken at the top
            // of the loop.
            if (p >= n)
                return complain(slot, u"IPv6 address has invalid ':' at end");
        } else if (p < n) {
            return complain(slot, u"IPv6 address has invalid character");
        }
        pieceAt(pieces, piece++) = value;
    }

    if (ipv4) {
        if (piece > 6)
            return complain(slot, u"IPv6 address has too many pieces");
        for (int numbers = 0;;) {
            if (!cc::isAsciiDigit(at(p)))
                return complain(slot, u"IPv6 address has invalid character where ASCII digit expected");
            uint32_t value = 0;
            const int first = p;
            while (cc::isAsciiDigit(at(p))) {
                if (p > first && value == 0)
                    return complain(slot, u"an IPv4 part of IPv6 address has a leading zero or is greater than 255");
                value = value * 10 + (at(p) - u'0');
                if (value > 255)
                    return complain(slot, u"an IPv4 part of IPv6 address has a leading zero or is greater than 255");
                ++p;
            }
            uint32_t &slotPiece = pieceAt(pieces, piece);
            // Two numbers share a piece: 192.168 gives 192 * 0x100 + 168 = 0xC0A8.
            slotPiece = slotPiece * 0x100 + value;
            ++numbers;
            if (numbers == 2 || numbers == 4)
                ++piece;
            if (numbers == 4) {
                if (p < n)
                    return complain(slot, u"parse error in IPv4 part of IPv6 address");
                break;
            }
            if (at(p) != u'.')
                return complain(slot, u"IPv4 part of IPv6 address does not have enough dots");
            ++p;
        }
    }

    if (compress != -1) {
        // The pieces written after the compression move to the end of the address.
        int swaps = piece - compress;
        // "1::2:3" has compress 2 and piece 4: 7 is swapped with 3, then 6 with 2, giving
        // 1:0:0:0:0:0:2:3. Starting from the last piece keeps their order.
        for (int i = 7; i != 0 && swaps > 0; --i, --swaps)
            std::swap(pieceAt(pieces, i), pieceAt(pieces, compress + swaps - 1));
    } else if (piece != 8) {
        return complain(slot, u"IPv6 address does not have 8 pieces");
    }
    return true;
}

StrStoreW &serializeIPv6Address(StrStoreW &out, const uint32_t pieces[8], uint32_t options)
{
    out.clear();
    if (options & kIPv6Brackets)
        out.appendChar(u'[');
    // The first longest run of at least two zero pieces is compressed.
    int compress = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        if (pieces[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && pieces[j] == 0)
            ++j;
        if (j - i > bestLength) {
            compress = i;
            bestLength = j - i;
        }
        i = j;
    }
    for (int i = 0; i < 8; ++i) {
        if (i == compress) {
            // A piece before the run has already written its ":", so one more completes "::"; a
            // run at the start needs both.
            out << (i == 0 ? u"::" : u":");
            i += bestLength - 1;
            continue;
        }
        char digits[9];
        // to_chars() writes no closing 0, so r.ptr marks the end.
        const auto r = std::to_chars(digits, digits + sizeof digits, pieces[i], 16);
        for (const char *q = digits; q != r.ptr; ++q)
            out.appendChar(static_cast<char16_t>(*q));
        if (i != 7)
            out.appendChar(u':');
    }
    if (options & kIPv6Brackets)
        out.appendChar(u']');
    return out;
}

StrStoreW &appendUrlHost(StrStoreW &out, const StrStoreW *host, uint32_t options)
{
    // Without kHostAppend out is emptied before host is read, so the two must not be the same
    // object.
    if (!(options & kHostAppend))
        out.clear();
    if (!host)
        return out;
    uint32_t pieces[8];
    // The null slot makes this a silent test. Domain names fail it, as do addresses already in
    // brackets, and a plain IPv4 address fills only two pieces; these are appended unchanged.
    if (parseIPv6Address(pieces, host->getString(), host->length(), nullptr)) {
        StrStoreW compressed;
        out += serializeIPv6Address(compressed, pieces, kIPv6Brackets);
    } else {
        out += *host;
    }
    return out;
}

bool parseUrlHost(StrStoreW &out, const char16_t *host, ErrorStoreW **slot)
{
    out.clear();
    if (!host || !*host)
        return complain(slot, u"host is missing");
    if (host[0] == u'[') {
        const std::u16string_view inside(host + 1);
        if (inside.empty() || inside.back() != u']')
            return complain(slot, u"host starts with '[' but has missing ']'");
        uint32_t pieces[8];
        // inside still ends with "]", hence the length less one; for "[]" that is 0, which is
        // refused for lack of pieces.
        if (!parseIPv6Address(pieces, inside.data(), static_cast<int>(inside.size() - 1), slot))
            return false;
        serializeIPv6Address(out, pieces, kIPv6Brackets);
        return true;
    }
    StrStoreW decoded(host);
    // Keep "+", and refuse a malformed escape.
    if (decoded.urlDecode(StrStoreW::kUrlPlusIsPlain | StrStoreW::kUrlStrict) == 0)
        return complain(slot, u"host contains bad % encoding(s)");
    StrStoreW ascii;
    if (!urlDomainToAscii(ascii, decoded.getString(), slot))
        return false;
    for (char16_t c : ascii.view()) {
        if (isForbiddenHostChar(c))
            return complain(slot, u"host contains invalid character");
    }
    out = std::move(ascii);
    return true;
}

} // namespace vtl
