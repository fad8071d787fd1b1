/*
 * Recognises vendor prefixes, names and functions in CSS token text, and decodes the escapes in
 * it. The prefix functions work on plain views and share one table, which the token methods reach
 * through splitVendorPrefix() and vendorPrefixText(). A token starts with its text alone:
 * computeVendorPrefix() and resolveEscapes() add the prefix kind and the written form later, and
 * unprefixedView() depends on the first of these having run. Copying a token carries these results
 * along, while clearing it or assigning plain text resets the prefix kind and the token flags,
 * which described the old text.
 */
#include "css/syntax/StyleTokenW.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "validators/CssEscapes.h"
#include "validators/WordSets.h"

namespace vtl {

namespace {

struct VendorPrefix {
    std::u16string_view text;
    uint8_t kind;
    uint32_t bit;
};

// Indexed directly by vendorkind value, so the rows must stay in the numeric order of those
// constants. The texts are literals and thus null-terminated, which lets vendorPrefixText() hand
// out data() as a C string.
constexpr VendorPrefix kPrefixes[] = {
    {u"", vendorkind::kNone, 1},         {u"-apple-", vendorkind::kApple, 128}, {u"-epub-", vendorkind::kEpub, 1024},
    {u"-khtml-", vendorkind::kKhtml, 4}, {u"-moz-", vendorkind::kMoz, 8},       {u"-ms-", vendorkind::kMs, 16},
    {u"-o-", vendorkind::kO, 32},        {u"-wap-", vendorkind::kWap, 256},     {u"-webkit-", vendorkind::kWebkit, 64},
    {u"-xv-", vendorkind::kXv, 512},
};

using csschar::isSpace;

// What may follow the first unit of an identifier.
bool isNameUnit(char16_t c) noexcept
{
    return cc::isAsciiLetter(c) || cc::isAsciiDigit(c) || c == u'-' || c == u'_' || c > 0xA0;
}

} // namespace

// Returns the prefix kind and sets rest to what follows it, as a view into the same text.
// "-webkit-box" gives kWebkit and "box"; "-5px" gives kNone because a digit follows the hyphen;
// "-foo-bar" and "--main" give kUnknown. Without a known prefix, rest is the whole text.
uint8_t splitVendorPrefix(std::u16string_view text, std::u16string_view *rest) noexcept
{
    if (rest)
        *rest = text;
    if (text.size() < 2 || text[0] != u'-' || cc::isAsciiDigit(text[1]))
        return vendorkind::kNone;
    // The second unit picks the candidates, tried in this order.
    uint8_t candidates[2] = {0, 0};
    switch (cc::asciiLower(text[1])) {
    case u'a': candidates[0] = vendorkind::kApple; break;
    case u'e': candidates[0] = vendorkind::kEpub; break;
    case u'k': candidates[0] = vendorkind::kKhtml; break;
    case u'm': candidates[0] = vendorkind::kMoz, candidates[1] = vendorkind::kMs; break;
    case u'o': candidates[0] = vendorkind::kO; break;
    case u'w': candidates[0] = vendorkind::kWebkit, candidates[1] = vendorkind::kWap; break;
    case u'x': candidates[0] = vendorkind::kXv; break;
    default: break;
    }
    // A zero entry means no further candidate, so a letter outside the switch falls straight
    // through to kUnknown.
    for (const uint8_t kind : candidates) {
        if (!kind)
            break;
        const std::u16string_view prefix = kPrefixes[kind].text;
        if (cc::startsWithNoCase(text, prefix)) {
            if (rest)
                *rest = text.substr(prefix.size());
            return kind;
        }
    }
    return vendorkind::kUnknown;
}

uint8_t stripVendorPrefix(StrStoreW &text)
{
    std::u16string_view rest;
    const uint8_t kind = splitVendorPrefix(text.view(), &rest);
    // Only a prefix from the table is removed. rest still points into text's own storage, so a
    // separate string is built from it before the assignment replaces that storage.
    if (kind >= vendorkind::kApple && kind <= vendorkind::kXv)
        text = StrStoreW(rest);
    return kind;
}

// No prefix has a bit of its own, 1, so 0 comes back only for kinds beyond the table.
uint32_t getVendorPrefixBit(uint8_t kind) noexcept
{
    return kind <= vendorkind::kXv ? kPrefixes[kind].bit : 0;
}

const char16_t *vendorPrefixText(uint8_t kind) noexcept
{
    return kind >= vendorkind::kApple && kind <= vendorkind::kXv ? kPrefixes[kind].text.data() : nullptr;
}

// Turns a name written without its leading hyphen into the prefixed property: with the word
// "webkit", both "webkit-transform" and "webkittransform" give "-webkit-transform", provided
// "transform" is a known property name. out is left untouched on failure. Neither view may point
// into out, which is cleared before they are read.
bool buildPrefixedSuggestion(std::u16string_view prefixWord, StrStoreW &out, std::u16string_view name)
{
    if (prefixWord.empty() || !cc::startsWithNoCase(name, prefixWord))
        return false;
    std::u16string_view rest = name.substr(prefixWord.size());
    if (!rest.empty() && rest.front() == u'-')
        rest.remove_prefix(1);
    if (!isCssPropertyName(rest))
        return false;
    out.clear();
    out << u"-" << prefixWord << u"-" << rest;
    return true;
}

// --- Construction and copies

StyleTokenW::StyleTokenW(std::u16string_view text) : StrStoreEx(StrStoreW(text)) {}

StyleTokenW::StyleTokenW(const StrStoreW &text) : StrStoreEx(text) {}

StyleTokenW::StyleTokenW(const StrStoreEx &text) : StrStoreEx(text)
{
    // Reading begins at the start of the new token, wherever the source's cursor stood.
    cursor = 0;
}

StyleTokenW::StyleTokenW(const StyleTokenW &other) : StrStoreEx(other)
{
    copyWorkedOut(other);
}

StyleTokenW::~StyleTokenW() = default;

void StyleTokenW::copyWorkedOut(const StyleTokenW &other)
{
    rewindIndex = other.rewindIndex;
    sourcePosition = other.sourcePosition;
    vendorPrefixKind = other.vendorPrefixKind;
    tokenFlags = other.tokenFlags;
    functionMarks = other.functionMarks;
    // A deep copy: each token owns its written form. The copy constructor comes back here for the
    // nested token, and the recursion ends at one that has none.
    asWritten = other.asWritten ? std::make_unique<StyleTokenW>(*other.asWritten) : nullptr;
}

StyleTokenW &StyleTokenW::operator=(const StyleTokenW &other)
{
    if (&other == this)
        return *this;
    StrStoreEx::operator=(other);
    copyWorkedOut(other);
    marks = other.marks;
    return *this;
}

StyleTokenW &StyleTokenW::operator=(const StrStoreEx &text)
{
    // The prefix kind and the written form belong to the text being replaced, so
    // computeVendorPrefix() has to run again for the new one.
    vendorPrefixKind = vendorkind::kNotComputed;
    asWritten.reset();
    marks = 0;
    tokenFlags = 0;
    StrStoreEx::operator=(text);
    cursor = 0;
    return *this;
}

void StyleTokenW::clear()
{
    StrStoreEx::clear(false);
    vendorPrefixKind = vendorkind::kNotComputed;
    tokenFlags = 0;
    functionMarks = 0;
    asWritten.reset();
    marks = 0;
}

void StyleTokenW::clearKeepCapacity()
{
    StrStoreEx::clear(false);
    vendorPrefixKind = vendorkind::kNotComputed;
    tokenFlags = 0;
    functionMarks = 0;
    // The written form is emptied in place and stays allocated, where clear() frees it.
    if (asWritten)
        asWritten->clearKeepCapacity();
    marks = 0;
}

// --- Tests of texts

bool StyleTokenW::isIdentifier(std::u16string_view text) noexcept
{
    // A digit may not come first, nor directly after a leading hyphen: "a-1" passes and "-1a" does
    // not. A backslash is no name unit, so a text with unresolved escapes fails below.
    if (text.empty() || cc::isAsciiDigit(text[0]) || (text[0] == u'-' && text.size() > 1 && cc::isAsciiDigit(text[1])))
        return false;
    for (const char16_t c : text)
        if (!isNameUnit(c))
            return false;
    return true;
}

bool StyleTokenW::isIdentifierNotKeyword(std::u16string_view text, uint32_t options) noexcept
{
    if (!isIdentifier(text))
        return false;
    // Bit 0x1 also refuses the four logical words, in any letter case.
    if (options & 0x1)
        for (const std::u16string_view word : {u"and", u"not", u"only", u"or"})
            if (cc::equalsNoCase(text, word))
                return false;
    return true;
}

bool StyleTokenW::isCustomIdentifier(std::u16string_view text) noexcept
{
    if (!isIdentifier(text))
        return false;
    for (const std::u16string_view word : {u"default", u"inherit", u"initial", u"revert", u"unset"})
        if (cc::equalsNoCase(text, word))
            return false;
    return true;
}

// p must be null-terminated; p[1] is read only after a hyphen, so the read never passes the
// terminator.
bool StyleTokenW::startsIdentifier(const char16_t *p) noexcept
{
    const char16_t c = *p;
    if (c == 0 || cc::isAsciiDigit(c))
        return false;
    if (c == u'-')
        return !cc::isAsciiDigit(p[1]);
    return cc::isAsciiLetter(c) || c == u'_' || c > 0xA0;
}

bool StyleTokenW::startsIdentifierWithEscapes(const char16_t *p) noexcept
{
    // As CSS Syntax's "would start an ident sequence": an escape stands for a name character
    // whatever it decodes to (".\31 0" is the class "10", ".\@md" the class "@md").
    auto validEscape = [](const char16_t *at) {
        // The tests run left to right, so at[1] is read only once at[0] is known to be a backslash
        // and not the terminator.
        return at[0] == u'\\' && at[1] != 0 && at[1] != u'\n' && at[1] != u'\f' && at[1] != u'\r';
    };
    auto nameStart = [](char16_t c) { return cc::isAsciiLetter(c) || c == u'_' || c > 0xA0; };
    const char16_t c = *p;
    if (c == u'-')
        return p[1] == u'-' || nameStart(p[1]) || validEscape(p + 1);
    return nameStart(c) || validEscape(p);
}

// Expects p on the backslash. It passes up to six hex digits and one space after them, so "\31 0"
// leaves p on the "0". A backslash that ends the text moves p by one, onto the terminator.
void StyleTokenW::skipEscape(const char16_t *&p) noexcept
{
    ++p;
    if (cc::isHexDigit(*p)) {
        for (int i = 0; i < 6 && cc::isHexDigit(*p); ++i)
            ++p;
        if (isSpace(*p))
            ++p;
    } else if (*p) {
        ++p;
    }
}

// --- Tests of the token

int32_t StyleTokenW::decodedLength() const noexcept
{
    if (tokenFlags & kEscapesResolved)
        return length();
    int32_t count = 0;
    // An escape counts as one unit, so "\31 0" has length 2. A backslash at the very end counts as
    // an ordinary unit.
    for (const char16_t *p = getString(); *p; ++count) {
        if (*p == u'\\' && p[1])
            skipEscape(p);
        else
            ++p;
    }
    return count;
}

// The name is compared with exact letter case, and must be null-terminated when nameLength is not
// positive. match is filled in even when the answer is false, and its name points into this
// token's text, so it lasts only while that text is unchanged.
bool StyleTokenW::isFunction(const char16_t *name, int32_t nameLength, StyleFunctionMatch *match) const
{
    if (!name || isQuoted())
        return false;
    const size_t wanted = nameLength > 0 ? size_t(nameLength) : std::u16string_view(name).size();
    std::u16string_view text = view();
    if (match) {
        match->name = text.data();
        if ((match->options & StyleFunctionMatch::kStripPrefix) && !text.empty() && text[0] == u'-') {
            std::u16string_view rest;
            match->vendorKind = splitVendorPrefix(text, &rest);
            text = rest;
            match->name = rest.data();
        }
    }
    // The size test comes first because it keeps text[wanted] in range.
    if (text.size() < wanted + 1 || text.substr(0, wanted) != std::u16string_view(name, wanted) || text[wanted] != u'(')
        return false;
    const bool openEnded = match && (match->options & StyleFunctionMatch::kOpenEnded);
    return openEnded || text.back() == u')';
}

// The list ends with an empty string; a null list matches nothing.
bool StyleTokenW::isAnyFunction(const char16_t *const *names) const
{
    for (; names && **names; ++names)
        if (isFunction(*names))
            return true;
    return false;
}

bool StyleTokenW::isFunctionShaped() const noexcept
{
    const std::u16string_view text = view();
    if (isQuoted() || text.empty() || cc::isAsciiDigit(text[0]) || text.back() != u')')
        return false;
    for (const char16_t c : text) {
        if (c == u'(')
            return true;
        if (!cc::isAsciiLetter(c) && !cc::isAsciiDigit(c) && c != u'-' && c != u'_')
            return false;
    }
    return false;
}

// --- Work on the token

void StyleTokenW::resolveEscapes(bool nameOnly)
{
    if (tokenFlags & kEscapesResolved)
        return;
    // Set even when no escape is found, so later calls return at once.
    tokenFlags |= kEscapesResolved;
    const std::u16string_view text = view();
    // A missing "(" makes find() return npos, which min() turns into the full length.
    const size_t nameEnd = nameOnly ? std::min(text.find(u'('), text.size()) : text.size();
    if (text.substr(0, nameEnd).find(u'\\') == std::u16string_view::npos)
        return;
    // The copy must be made before the text is cleared, because the loop below reads from the
    // copy's buffer while it rebuilds this one.
    asWritten = std::make_unique<StyleTokenW>(*this);
    StyleTokenW &written = *asWritten;
    const bool located = written.hasLocationData();
    const char16_t *const start = written.getString();

    StrStoreW::clear();
    dropLocations();
    // Each ordinary unit after an escape, or away from where the one before it stood, gets an
    // entry of its own, so that every unit still reports its place in the document.
    bool afterEscape = false;
    LocationRecord previous;
    const char16_t *const argumentStart = start + nameEnd;
    for (const char16_t *p = start; *p;) {
        const char16_t c = *p;
        if (c == u'\\' && p < argumentStart && p[1] != 0 && p[1] != u'\n' && p[1] != u'\f' && p[1] != u'\r') {
            const char16_t *end = p;
            StrStoreW::appendChar(parseCssHexEscape(p, &end));
            p = end;
            afterEscape = true;
            continue;
        }
        if (located) {
            LocationRecord here;
            written.getLocation(here, p, 0);
            const uint32_t index = uint32_t(length());
            // In "a\62 z" with "a" at character 1, "z" stands at character 6 though it is only the
            // third decoded unit, so it needs its own entry.
            const bool follows =
                index > 0 && !afterEscape && here.lineNum == previous.lineNum && here.charNum == previous.charNum + 1;
            if (index == 0 || !follows)
                setLocationAt(here, index);
            previous = here;
        }
        StrStoreW::appendChar(c);
        afterEscape = false;
        ++p;
    }
    // A token that begins with an escape got no entry for its first unit, so the start is taken
    // from the written copy.
    if (located) {
        LocationRecord first;
        written.getLocation(first, 0, 0);
        startLocation = first;
        flags |= kStartLocationValid;
    }
}

void StyleTokenW::computeVendorPrefix()
{
    vendorPrefixKind = splitVendorPrefix(view());
}

// An empty result has two meanings: no known prefix, or nothing after it. "-moz-box" gives "box",
// while "-moz-" and plain "box" both give an empty view.
std::u16string_view StyleTokenW::unprefixedView() const noexcept
{
    // Worked out from the text: a sheet holds tokens by the hundred thousand, few of them prefixed.
    const char16_t *prefix = vendorPrefixText(vendorPrefixKind);
    if (!prefix)
        return {};
    const size_t prefixLength = std::char_traits<char16_t>::length(prefix);
    return size_t(length()) > prefixLength ? view().substr(prefixLength) : std::u16string_view();
}

} // namespace vtl
