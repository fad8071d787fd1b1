/*
 * Converts text to and from escaped forms: percent escapes, backslash escapes and JSON quoting,
 * and also measures character references. Decoding and encoding go through UTF-8 bytes, because
 * one character may need several escapes. urlDecode and unescapeBackslashes share a scheme: they
 * remember where the pending literal run starts, copy it when an escape is found, and add the tail
 * at the end. Both build the result apart from the string and replace it last, so a text without
 * escapes, or one that urlDecode refuses, keeps its content.
 */
#include "core/StrStoreW.h"
#include "core/Utf.h"

#include <charconv>
#include <string>

namespace vtl {

namespace {

// The unit must be a hex digit. Setting bit 0x20 folds the case: 'B' is 0x42, becomes 0x62, and
// gives 11.
uint8_t hexNibble(char16_t c) noexcept
{
    if (c <= u'9')
        return static_cast<uint8_t>(c - u'0');
    return static_cast<uint8_t>((c | 0x20) - u'a' + 10);
}

// What a base64 data: payload may decode to: "=", the base64 alphabet and, on request, HTML
// white space.
bool isAllowedDecodedByte(uint8_t b, bool whitespaceToo) noexcept
{
    if (b == '=' || isBase64Char(b))
        return true;
    return whitespaceToo && cc::isHtmlSpace(b);
}

} // namespace

// Returns 0 when no escape starts here. *used counts the units after the first: 0 for '+', 2 for
// "%41", which gives 0x41. The tests run left to right, so a text ending after '%' is not read
// beyond its terminator.
uint8_t decodePercentEscape(const char16_t *text, int *used) noexcept
{
    int consumed = 0;
    uint8_t byte = 0;
    if (text[0] == u'+') {
        byte = 0x20;
    } else if (text[0] == u'%' && cc::isHexDigit(text[1]) && cc::isHexDigit(text[2])) {
        byte = static_cast<uint8_t>(hexNibble(text[1]) << 4 | hexNibble(text[2]));
        // "%00" is no escape: a 0 byte would end the text.
        if (byte)
            consumed = 2;
    }
    if (used)
        *used = consumed;
    return byte;
}

// With kUrlCountDecoded the result is the number of escapes decoded. Otherwise strict mode gives 1
// on success, and lenient mode gives 0 if something was decoded and 1 if nothing was. A refusal
// returns 0 whatever the mode, before the string is touched.
int StrStoreW::urlDecode(flags_t flags)
{
    unshare();
    const bool plusIsPlain = flags & kUrlPlusIsPlain;
    const bool strict = flags & kUrlStrict;
    const bool base64Only = flags & kUrlBase64Only;
    const bool whitespaceToo = flags & kUrlWhitespaceToo;
    const std::u16string_view text = view();

    bool candidate = false;
    for (char16_t c : text) {
        if (c == u'%' || (c == u'+' && !plusIsPlain)) {
            candidate = true;
            break;
        }
    }
    int count = 0;
    if (candidate) {
        // The text is taken as UTF-8 and its escapes as bytes of it, as URLs are percent-decoded:
        // a unit that is no escape keeps its character, whatever its value.
        std::string bytes;
        bytes.reserve(text.size() + 1);
        size_t literal = 0; // the units from here up to an escape go over as they are
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            // A base64 payload cannot hold such a unit.
            if (c > 0xFF && strict && base64Only)
                return 0;
            if (c != u'%' && (c != u'+' || plusIsPlain))
                continue;
            int used = 0;
            const uint8_t b = decodePercentEscape(text.data() + i, &used);
            if (!b) {
                if (strict)
                    return 0;
                // The failed escape stays in the literal run, so lenient mode keeps it as it
                // stands.
                continue;
            }
            if (base64Only && !isAllowedDecodedByte(b, whitespaceToo))
                return 0;
            // Runs are cut just at '%' and '+', so a surrogate pair is never split between two
            // conversions.
            bytes += toUtf8(text.substr(literal, i - literal));
            bytes.push_back(static_cast<char>(b));
            ++count;
            // In "a%41b" the escape starts at 1 and used is 2, so i becomes 3 and the next literal
            // run starts at 4.
            i += static_cast<size_t>(used);
            literal = i + 1;
        }
        if (count) {
            bytes += toUtf8(text.substr(literal));
            // Converted in one go, so that neighbouring escapes can join: "%C3%A9" becomes one
            // character.
            setStringFromUtf8(bytes.data(), bytes.size(), 0);
        }
    }
    if (flags & kUrlCountDecoded)
        return count;
    if (strict)
        return 1;
    return count ? 0 : 1;
}

int StrStoreW::countBadPercentEscapes() const noexcept
{
    const std::u16string_view text = view();
    int bad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        // "%4" at the end is bad, as is the first sign of "%%41". "%00" counts as well formed
        // here, although decodePercentEscape refuses it.
        if (i + 2 >= text.size() || !cc::isHexDigit(text[i + 1]) || !cc::isHexDigit(text[i + 2]))
            ++bad;
    }
    return bad;
}

StrStoreW &StrStoreW::setUrlEncoded(const char16_t *text, flags_t flags)
{
    unshare();
    if (!text || !*text) {
        clear();
        return *this;
    }
    // Converted before emptying: the text may be this string's own.
    const std::string bytes = toUtf8(std::u16string_view(text));
    clear();
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // The bytes are taken as unsigned so that b >> 4 stays within kHex; '/' is 0x2F and becomes
    // "%2F".
    for (unsigned char b : bytes) {
        if (cc::isAlnum(b) || b == '-' || b == '.' || b == '_' || b == '~') {
            appendChar(b);
        } else if (b == ' ' && !(flags & kUrlSpaceEscaped)) {
            appendChar(u'+');
        } else {
            const char16_t escape[] = {u'%', kHex[b >> 4], kHex[b & 0xF], 0};
            appendN(escape, 3);
        }
    }
    return *this;
}

char16_t getBackslashEscapeChar(char16_t c) noexcept
{
    switch (c) {
    case u'"':
    case u'\'':
    case u'\\': return c;
    case u'a': return 0x07;
    case u'b': return 0x08;
    case u'f': return 0x0C;
    case u'n': return 0x0A;
    case u'r': return 0x0D;
    case u't': return 0x09;
    default: return 0;
    }
}

// A nonzero flag limits the escapes to a doubled backslash and an escaped single quote; otherwise
// getBackslashEscapeChar decides. Unknown pairs are kept whole, and so is a single backslash at
// the end.
void StrStoreW::unescapeBackslashes(int flag)
{
    unshare();
    if (length_ == 0)
        return;
    const std::u16string_view text = view();
    StrStoreW result(Capacity{0});
    bool building = false;
    size_t copied = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'\\')
            continue;
        const char16_t next = text[i + 1];
        char16_t unit = 0;
        if (flag)
            unit = (next == u'\\' || next == u'\'') ? next : 0;
        else
            unit = getBackslashEscapeChar(next);
        if (unit) {
            if (!building) {
                // The full buffer is requested at the first escape. It is large enough, since an
                // escape shrinks two units to one.
                result = StrStoreW(Capacity{text.size() + 1});
                building = true;
            }
            result.appendN(text.data() + copied, static_cast<int>(i - copied));
            result.appendChar(unit);
            // copied moves past the pair, while an unknown pair leaves it alone and so goes over
            // with the next run.
            copied = i + 2;
        }
        // Both units are passed over either way: the second never starts an escape.
        ++i;
    }
    if (!building)
        return;
    result.appendN(text.data() + copied, static_cast<int>(text.size() - copied));
    *this = std::move(result);
}

// A null text gives an empty pair of quotes. The text is read while this string grows, so it must
// not be this string's own.
StrStoreW &StrStoreW::appendJsonQuoted(const char16_t *text)
{
    unshare();
    appendChar(u'"');
    for (const char16_t *p = text; p && *p; ++p) {
        switch (*p) {
        case u'\t': appendN(u"\\t", 2); break;
        case u'\n': appendN(u"\\n", 2); break;
        case u'\r': appendN(u"\\r", 2); break;
        case u'"': appendN(u"\\\"", 2); break;
        case u'\\': appendN(u"\\\\", 2); break;
        default: appendChar(*p); break;
        }
    }
    appendChar(u'"');
    return *this;
}

// *start is the index of the ampersand, or of the unit after it with kRefStartAfterAmpersand.
// Apart from null text the result is 0, even if no name or number follows; the extent then
// normally covers the ampersand alone.
int getCharacterReferenceExtent(const char16_t *text, const int *start, int *end, int *length, uint32_t flags) noexcept
{
    if (!text)
        return -1;
    const int s = *start;
    int i = (flags & kRefStartAfterAmpersand) ? s : s + 1;
    const char16_t c = text[i];
    if (c && cc::isLetter(c)) {
        ++i;
        while (text[i] && (cc::isLetter(text[i]) || cc::isDigit(text[i]) || text[i] == u'-' || text[i] == u'.'))
            ++i;
    } else if (c == u'#' || ((flags & kRefNumericWithoutHash) && (c == u'x' || c == u'X' || cc::isDigit(c)))) {
        // In "&#12ab" the lenient scan takes all six units, while the other one stops after "12"
        // and gives a length of 4.
        if (flags & kRefLenientNumeric) {
            while (cc::isHexDigit(text[i]) || text[i] == u'#' || text[i] == u'x' || text[i] == u'X')
                ++i;
        } else {
            if (text[i] == u'#')
                ++i;
            if (text[i] == u'x' || text[i] == u'X') {
                ++i;
                while (cc::isHexDigit(text[i]))
                    ++i;
            } else {
                while (text[i] && cc::isDigit(text[i]))
                    ++i;
            }
        }
    }
    const int last = text[i] == u';' ? i : i - 1;
    if (end)
        *end = last;
    // The length includes the ampersand in both modes: "&amp;" gives 4 - 0 + 1 or 4 - 1 + 2, which
    // is 5 either way.
    if (length)
        *length = last - s + ((flags & kRefStartAfterAmpersand) ? 2 : 1);
    return 0;
}

} // namespace vtl
