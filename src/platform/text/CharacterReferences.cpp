// Character references: decoding them by the HTML named-reference table, and the advice for
// names that HTML 4.01 lacks.
#include "platform/text/CharacterReferences.h"

#include "core/CharClass.h"
#include "platform/text/CharTables.h"

#include <charconv>
#include <string_view>
#include <unicode/uchar.h>

namespace vtl {

namespace {

// The five names XML predefines, with the units they stand for.
struct XmlEntity {
    std::u16string_view name;
    char16_t unit;
};
constexpr XmlEntity kXmlEntities[] = {
    {u"quot", u'"'}, {u"amp", u'&'}, {u"apos", u'\''}, {u"lt", u'<'}, {u"gt", u'>'},
};

constexpr uint32_t kMaxCodePoint = 0x10FFFF;
constexpr char16_t kReplacementChar = 0xFFFD;

// Adds a digit to a code point, stopping just past the largest one so that long runs of
// digits cannot overflow.
uint32_t addDigit(uint32_t value, uint32_t base, uint32_t digit) noexcept
{
    const uint64_t next = uint64_t(value) * base + digit;
    return next > kMaxCodePoint ? kMaxCodePoint + 1 : static_cast<uint32_t>(next);
}

uint32_t hexValue(char16_t c) noexcept
{
    if (c <= u'9')
        return c - u'0';
    return (c | 0x20) - u'a' + 10;
}

// A code point that a document may name: no control, no noncharacter, an assigned one.
bool isAllowedReference(uint32_t value) noexcept
{
    if (value < 0xA0)
        return controlCharacterTable[value] == 0;
    if (isUnicodeNoncharacter(value))
        return false;
    if (value < 0x800)
        return assignedCharacterTable[value] != 0;
    return isAssignedCodePoint(value);
}

} // namespace

bool appendDecodedCharacterReference(StrStoreW &out, const char16_t *text, int *consumed, uint32_t flags,
                                     uint8_t *error)
{
    if (error)
        *error = 0;
    if (consumed)
        *consumed = 0;
    if (!text)
        return false;
    // Every name and digit run is made of letters and digits; a reference holding anything
    // else before its ";" fails, so the walk stops at the first other unit.
    if (text[0] == u'#') {
        const bool hex = text[1] == u'x' || text[1] == u'X';
        if (hex && text[1] == u'X' && (flags & charref::kRefuseCapitalX))
            return false;
        const char16_t *p = text + (hex ? 2 : 1);
        const char16_t *digits = p;
        uint32_t value = 0;
        for (;; ++p) {
            if (hex && cc::isHexDigit(*p)) {
                value = addDigit(value, 16, hexValue(*p));
            } else if (!hex && cc::isDigit(*p)) {
                const int32_t d = u_charDigitValue(*p);
                value = addDigit(value, 10, d < 0 ? 0 : static_cast<uint32_t>(d));
            } else {
                break;
            }
        }
        if (*p != u';' || p == digits || value == 0)
            return false;
        const int length = static_cast<int>(p - text) + 1;
        if ((flags & charref::kAllowedOnly) && !isAllowedReference(value)) {
            if (error)
                *error |= 1;
            if (consumed)
                *consumed = length;
            return false;
        }
        if (value > kMaxCodePoint) {
            out.appendChar(kReplacementChar); // no character lies beyond U+10FFFF
        } else if (value > 0xFFFF) {
            out.appendChar(static_cast<char16_t>(0xD800 + (((value - 0x10000) >> 10) & 0x3FF)));
            out.appendChar(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            out.appendChar(static_cast<char16_t>(value));
        }
        if (consumed)
            *consumed = length;
        return true;
    }

    const char16_t *p = text;
    while (cc::isAlnum(*p))
        ++p;
    if (*p != u';' || p == text)
        return false;
    const std::u16string_view name(text, static_cast<size_t>(p - text));
    if (flags & charref::kXmlNamesOnly) {
        const XmlEntity *hit = nullptr;
        for (const XmlEntity &e : kXmlEntities)
            if (e.name == name)
                hit = &e;
        if (!hit)
            return false;
        out.appendChar(hit->unit);
    } else {
        const char16_t *replacement = findNamedCharacterReference(name);
        if (!replacement)
            return false;
        if ((flags & charref::kNbspAsSpace) && std::u16string_view(replacement) == u"\u00A0")
            out.appendChar(u' ');
        else
            out.appendText(replacement);
    }
    if (consumed)
        *consumed = static_cast<int>(name.size()) + 1;
    return true;
}

int decodeCharacterReferences(StrStoreW &text, uint32_t flags)
{
    const int length = text.length();
    if (length == 0)
        return 0;
    const char16_t *const begin = text.getString();
    const char16_t *const stop = begin + length;
    auto startsReference = [](const char16_t *amp) { return !isUnescapedAmpersand(amp, nullptr); };
    const char16_t *first = begin;
    while (first < stop && !(*first == u'&' && startsReference(first)))
        ++first;
    if (first == stop)
        return 0;

    const uint32_t options =
        (flags & charref::kNbspAsSpace) | ((flags & charref::kFiveXmlNames) ? charref::kXmlNamesOnly : 0);
    // A decoded text is never longer than the text: a short one is built on the stack, and
    // either is copied back into the text's own block, so a short text allocates nothing.
    constexpr uint32_t kStackUnits = 512;
    char16_t stackBlock[kStackUnits];
    StrStoreW result{StrStoreW::Capacity{0}};
    if (static_cast<uint32_t>(length) < kStackUnits)
        result.placeInBlock(stackBlock, kStackUnits, u"", 0);
    else
        result.reserve(static_cast<uint32_t>(length) + 1);
    int decoded = 0;
    int failed = 0;
    const char16_t *copied = begin;
    for (const char16_t *p = first; p < stop;) {
        if (*p != u'&' || !startsReference(p)) {
            ++p;
            continue;
        }
        result.appendN(copied, static_cast<int>(p - copied));
        copied = p;
        int consumed = 0;
        if (appendDecodedCharacterReference(result, p + 1, &consumed, options, nullptr)) {
            ++decoded;
            p += 1 + consumed;
            copied = p;
        } else {
            ++failed;
            ++p;
        }
    }
    if (decoded) {
        result.appendN(copied, static_cast<int>(stop - copied));
        text = result;
    }
    return (flags & charref::kCountFailed) ? failed : decoded;
}

StrStoreW &setCharacterReferenceAdvice(StrStoreW &out, const StrStoreW &name)
{
    // The name may be out, which is emptied first.
    const char16_t *codePoints = findCharacterReferenceAdvice(name.view());
    out.clear();
    if (!codePoints)
        return out;
    StrStoreW decimal(u"");
    StrStoreW hex;
    for (const char16_t *p = codePoints; *p;) {
        while (*p == u' ' || *p == u'U' || *p == u'+')
            ++p;
        const char16_t *digits = p;
        uint32_t value = 0;
        while (cc::isHexDigit(*p))
            value = value * 16 + hexValue(*p++);
        if (p == digits)
            break;
        while (digits + 1 < p && *digits == u'0')
            ++digits;
        char number[12];
        const auto r = std::to_chars(number, number + sizeof number, value);
        decimal.appendN(u"&#", 2);
        for (const char *q = number; q != r.ptr; ++q)
            decimal.appendChar(static_cast<char16_t>(*q));
        decimal.appendChar(u';');
        hex.appendN(u"&#x", 3);
        hex.appendN(digits, static_cast<int>(p - digits));
        hex.appendChar(u';');
    }
    out.appendText(u"For better compatibility, consider using \"");
    out += decimal;
    out.appendText(u"\" or \"");
    out += hex;
    out.appendText(u"\" instead.");
    return out;
}

} // namespace vtl
