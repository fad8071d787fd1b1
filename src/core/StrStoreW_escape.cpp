#include "core/StrStoreW.h"

#include <charconv>
#include <iterator>
#include <unicode/uchar.h>

namespace vtl {

// constexpr so that the index below is built by the compiler from this one list.
constexpr const char16_t *legacyCharacterReferenceNames[] = {
    u"Aacute", u"aacute", u"Acirc",  u"acirc",  u"acute",  u"AElig", u"aelig",  u"Agrave", u"agrave", u"amp",
    u"AMP",    u"Aring",  u"aring",  u"Atilde", u"atilde", u"auml",  u"Auml",   u"brvbar", u"ccedil", u"Ccedil",
    u"cedil",  u"cent",   u"copy",   u"COPY",   u"curren", u"deg",   u"divide", u"Eacute", u"eacute", u"ecirc",
    u"Ecirc",  u"Egrave", u"egrave", u"ETH",    u"eth",    u"euml",  u"Euml",   u"frac12", u"frac14", u"frac34",
    u"GT",     u"gt",     u"Iacute", u"iacute", u"Icirc",  u"icirc", u"iexcl",  u"Igrave", u"igrave", u"iquest",
    u"Iuml",   u"iuml",   u"laquo",  u"LT",     u"lt",     u"macr",  u"micro",  u"middot", u"nbsp",   u"not",
    u"Ntilde", u"ntilde", u"oacute", u"Oacute", u"Ocirc",  u"ocirc", u"ograve", u"Ograve", u"ordf",   u"ordm",
    u"oslash", u"Oslash", u"otilde", u"Otilde", u"ouml",   u"Ouml",  u"para",   u"plusmn", u"pound",  u"QUOT",
    u"quot",   u"raquo",  u"reg",    u"REG",    u"sect",   u"shy",   u"sup1",   u"sup2",   u"sup3",   u"szlig",
    u"thorn",  u"THORN",  u"times",  u"Uacute", u"uacute", u"ucirc", u"Ucirc",  u"Ugrave", u"ugrave", u"uml",
    u"Uuml",   u"uuml",   u"Yacute", u"yacute", u"yen",    u"yuml",  u"",
};
// Adding a name means changing this count, the size of order and the check below the index.
// Positions are stored in a uint8_t, which ends at 255.
static_assert(std::size(legacyCharacterReferenceNames) == 106 + 1);

namespace {

// The legacy names grouped by their first letter, so that an "&" followed by letters is compared
// with the few names of its letter (at most 9) instead of all 106.
struct LegacyNameIndex {
    static constexpr int kSlots = 52;
    uint8_t first[kSlots + 1] = {}; // names of slot s: order[first[s]] .. order[first[s + 1] - 1]
    uint8_t order[106] = {};
};

// Capitals take slots 0 to 25 and small letters 26 to 51: C is 2, c is 28. The argument must be an
// ASCII letter.
constexpr int letterSlot(char16_t letter) noexcept
{
    return letter >= u'a' ? 26 + (letter - u'a') : letter - u'A';
}

// A counting sort run by the compiler: count the names per slot, sum the counts into start
// positions, then place each name's list position.
constexpr LegacyNameIndex kLegacyNameIndex = [] {
    LegacyNameIndex index;
    // Counts go one slot higher, so that the sums below become starts: 8 names in A give first[1]
    // = 8, none in B leaves first[2] at 8, and 2 in C make first[3] = 10.
    for (int i = 0; *legacyCharacterReferenceNames[i]; ++i)
        ++index.first[letterSlot(legacyCharacterReferenceNames[i][0]) + 1];
    for (int s = 0; s < LegacyNameIndex::kSlots; ++s)
        index.first[s + 1] += index.first[s];
    // A moving copy of the starts; first must stay as it is for the lookup.
    uint8_t next[LegacyNameIndex::kSlots] = {};
    for (int s = 0; s < LegacyNameIndex::kSlots; ++s)
        next[s] = index.first[s];
    for (int i = 0; *legacyCharacterReferenceNames[i]; ++i)
        index.order[next[letterSlot(legacyCharacterReferenceNames[i][0])]++] = static_cast<uint8_t>(i);
    return index;
}();
// The last sum reaches 106 only if the names were all counted into slots.
static_assert(kLegacyNameIndex.first[LegacyNameIndex::kSlots] == 106);

} // namespace

// Returns the list index of a name that the text begins with, or -1. The text may go on behind the
// name, so "notit" finds "not". Case matters.
int legacyReferenceNameAt(std::u16string_view text) noexcept
{
    if (text.empty() || !cc::isAsciiLetter(text[0]))
        return -1;
    const int slot = letterSlot(text[0]);
    for (int i = kLegacyNameIndex.first[slot]; i < kLegacyNameIndex.first[slot + 1]; ++i) {
        const int index = kLegacyNameIndex.order[i];
        const char16_t *name = legacyCharacterReferenceNames[index];
        // Starts at 1, as the slot already fixes the first letter.
        size_t n = 1;
        while (name[n] && n < text.size() && text[n] == name[n])
            ++n;
        if (!name[n])
            return index;
    }
    return -1;
}

namespace {

void appendDecimal(StrStoreW &out, uint32_t value)
{
    // The largest uint32_t has 10 digits. to_chars writes no terminator, so the loop runs to
    // r.ptr.
    char digits[12];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    for (const char *p = digits; p != r.ptr; ++p)
        out.appendChar(static_cast<char16_t>(*p));
}

// Only for hex digits. Setting bit 0x20 folds capitals: B, 0x42, becomes 0x62 and gives 11.
uint32_t hexValue(char16_t c) noexcept
{
    if (c <= u'9')
        return c - u'0';
    return (c | 0x20) - u'a' + 10;
}

} // namespace

StrStoreW &StrStoreW::setHtmlEscaped(const StrStoreW &source, int *count, flags_t flags)
{
    unshare();
    // Flag 2 leaves both angle brackets alone, and flag 8 together with it brings back the
    // escaping of the opening one. Flag 4 leaves both kinds of quote alone and overrides flag 16,
    // which asks for the apostrophe.
    const bool escapeLt = !((flags & 2) && !(flags & 8));
    const bool escapeGt = !(flags & 2);
    const bool escapeQuot = !(flags & 4);
    const bool escapeApos = (flags & 16) && !(flags & 4);
    const char16_t *apos = (flags & 32) ? u"&apos;" : u"&#39;";

    // One pass gives what replacing each character in turn, the ampersand first, gives: no
    // replacement text holds a character that a later step would replace.
    const std::u16string_view text = source.view();
    StrStoreW result(Capacity{text.size() + 1});
    int replaced = 0;
    size_t copied = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t *entity = nullptr;
        switch (text[i]) {
        case u'&': entity = u"&amp;"; break;
        case u'<': entity = escapeLt ? u"&lt;" : nullptr; break;
        case u'>': entity = escapeGt ? u"&gt;" : nullptr; break;
        case u'"': entity = escapeQuot ? u"&quot;" : nullptr; break;
        case u'\'': entity = escapeApos ? apos : nullptr; break;
        default: break;
        }
        if (!entity)
            continue;
        // Plain text is copied in runs: everything since the last replaced character, then the
        // entity.
        result.appendN(text.data() + copied, static_cast<int>(i - copied));
        result.appendText(entity);
        copied = i + 1;
        ++replaced;
    }
    if (count)
        *count = replaced;
    if (replaced) {
        // The view points into the source, so the tail must be copied before the move, which may
        // replace that very block.
        result.appendN(text.data() + copied, static_cast<int>(text.size() - copied));
        *this = std::move(result);
    } else if (&source != this) {
        *this = source;
    }
    return *this;
}

// With flag 16 a new string is stored in *slot and belongs to the caller, without a look at the
// old pointer. Without it *slot must already point to a string, which is overwritten; it may be
// the source.
void StrStoreW::unescapeHtmlInto(StrStoreW **slot, const StrStoreW &source, flags_t flags)
{
    if (!slot)
        return;
    StrStoreW *target = nullptr;
    if (flags & 16) {
        target = new StrStoreW(&source, kExactCapacity);
        *slot = target;
    } else {
        target = *slot;
        if (!target)
            return;
        if (target != &source)
            *target = source;
    }
    struct Entity {
        flags_t flag;
        std::u16string_view text;
        char16_t unit;
    };
    static constexpr Entity kEntities[] = {
        {1, u"&amp;", u'&'}, {2, u"&lt;", u'<'}, {4, u"&gt;", u'>'}, {8, u"&quot;", u'"'}};
    // Flags 1, 2, 4 and 8 each enable one reference. With none set the target is simply the copy
    // made above.
    if (!(flags & 15) || target->isEmpty())
        return;
    // One pass, so that a decoded "&" never starts another reference: "&amp;lt;" stays "&lt;".
    const std::u16string_view text = target->view();
    StrStoreW result(Capacity{text.size() + 1});
    size_t copied = 0;
    bool changed = false;
    for (size_t i = text.find(u'&'); i != std::u16string_view::npos; i = text.find(u'&', i)) {
        const Entity *hit = nullptr;
        for (const Entity &e : kEntities)
            if ((flags & e.flag) && text.substr(i).starts_with(e.text))
                hit = &e;
        if (!hit) {
            // Steps past this ampersand, or find would return the same place for ever.
            ++i;
            continue;
        }
        result.appendN(text.data() + copied, static_cast<int>(i - copied));
        result.appendChar(hit->unit);
        i += hit->text.size();
        copied = i;
        changed = true;
    }
    if (!changed)
        return;
    result.appendN(text.data() + copied, static_cast<int>(text.size() - copied));
    *target = std::move(result);
}

// Flag 1 leaves units up to 127 as they are, and count tells only the references written. With it
// "aé" becomes "a&#233;" and count is 1.
StrStoreW &StrStoreW::setNumericCharacterReferences(const StrStoreW &source, int *count, flags_t flags)
{
    unshare();
    // Built aside, as this string may be the source.
    const std::u16string_view text = source.view();
    // A first estimate: a reference takes from 4 to 8 units, and appending grows the block when
    // needed.
    StrStoreW result(Capacity{text.size() * 4 + 1});
    int written = 0;
    for (char16_t c : text) {
        if ((flags & 1) && c <= 127) {
            result.appendChar(c);
            continue;
        }
        result.appendText(u"&#");
        appendDecimal(result, c);
        result.appendChar(u';');
        ++written;
    }
    if (count)
        *count = written;
    *this = std::move(result);
    return *this;
}

void StrStoreW::escapeWithBackslashes(flags_t flags)
{
    unshare();
    if (length_ == 0)
        return;
    // Flag 1 writes 0x07 as \a and leaves the double quote and the slash alone; without it those
    // two are escaped and 0x07 passes through.
    const bool alert = flags & 1;
    // One pass gives what replacing each character in turn, the backslash first, gives.
    StrStoreW result(Capacity{size_t(length_) * 2 + 1});
    bool changed = false;
    for (uint32_t i = 0; i < length_; ++i) {
        const char16_t c = buffer_[i];
        char16_t escape = 0;
        switch (c) {
        case u'\\': escape = u'\\'; break;
        case 0x08: escape = u'b'; break;
        case 0x0C: escape = u'f'; break;
        case 0x0A: escape = u'n'; break;
        case 0x0D: escape = u'r'; break;
        case 0x09: escape = u't'; break;
        case 0x07: escape = alert ? u'a' : 0; break;
        case u'"': escape = alert ? 0 : u'"'; break;
        case u'/': escape = alert ? 0 : u'/'; break;
        default: break;
        }
        if (escape) {
            result.appendChar(u'\\').appendChar(escape);
            changed = true;
        } else {
            result.appendChar(c);
        }
    }
    if (changed)
        *this = std::move(result);
}

// A null out only checks the string. On success *end is just behind the closing quote. On failure
// it is the offending place, and error gets 1 for a control character or 2 for a bad escape. If no
// quote opens the text, *end stays null and error 0. Text decoded before a failure stays in out,
// which must not hold the input, as it is cleared first.
bool StrStoreW::parseJsonString(StrStoreW *out, const char16_t *text, const char16_t **end, uint8_t *error,
                                flags_t flags)
{
    if (out)
        out->clear();
    if (end)
        *end = nullptr;
    if (error)
        *error = 0;
    if (!text)
        return false;
    const char16_t *p = text;
    while (*p && cc::isSpace(*p))
        ++p;
    if (*p != u'"')
        return false;
    // Unknown escapes are tolerated only when there is an output and flag 1 is clear; the default
    // case below relies on out being set.
    const bool lenient = out && !(flags & 1);
    auto fail = [&](const char16_t *at, uint8_t bit) {
        if (end)
            *end = at;
        if (error)
            *error |= bit;
        return false;
    };
    for (++p;; ++p) {
        const char16_t c = *p;
        // The terminator falls into this range too, so an unclosed string ends here with error 1
        // and the scan never passes the end.
        if (c <= 0x1F || (c >= 0x7F && c <= 0x9F))
            return fail(p, 1);
        if (c == u'"') {
            if (end)
                *end = p + 1;
            return true;
        }
        if (c != u'\\') {
            if (out)
                out->appendChar(c);
            continue;
        }
        const char16_t *backslash = p;
        char16_t unit = 0;
        switch (p[1]) {
        case u'"':
        case u'/':
        case u'\\': unit = p[1]; break;
        case u'b': unit = 0x08; break;
        case u'f': unit = 0x0C; break;
        case u'n': unit = 0x0A; break;
        case u'r': unit = 0x0D; break;
        case u't': unit = 0x09; break;
        case u'u': {
            int digits = 0;
            if (!isHexDigitString(p + 2, &digits, nullptr, 1) || digits < 4)
                return fail(backslash, 2);
            const uint32_t value =
                (hexValue(p[2]) << 12) | (hexValue(p[3]) << 8) | (hexValue(p[4]) << 4) | hexValue(p[5]);
            if (out && value)
                out->appendChar(static_cast<char16_t>(value));
            p += 5; // the loop steps past the last digit
            continue;
        }
        default:
            if (!lenient)
                return fail(backslash, 2);
            // The backslash is text; what follows it is read as ordinary text.
            out->appendChar(u'\\');
            // For \q the output gets the backslash here and the q on the next turn.
            continue;
        }
        if (out)
            out->appendChar(unit);
        // Skips the escape letter; the loop then steps to the unit behind it.
        ++p;
    }
}

// The argument points at the ampersand. *end is written only when the result is true, and names
// the last unit looked at: the ampersand itself, or for "&foo bar" the second o.
bool isUnescapedAmpersand(const char16_t *amp, const char16_t **end) noexcept
{
    if (!amp)
        return false;
    const char16_t *p = amp + 1;
    if (*p == u'#')
        return false;
    if (!cc::isAlnum(*p)) {
        if (end)
            *end = amp;
        return true;
    }
    const char16_t *run = p;
    while (cc::isAlnum(*p))
        ++p;
    // A run closed by a semicolon counts as a reference whatever its name, so the list is not
    // asked.
    if (*p == u';')
        return false;
    // A listed name at the start of the run is enough, so "&copy2" is a reference as well.
    if (legacyReferenceNameAt(std::u16string_view(run, size_t(p - run))) >= 0)
        return false;
    if (end)
        *end = p - 1;
    return true;
}

// The gaps are deliberate: 0xD7 and 0xF7 are the multiplication and division signs. Surrogates lie
// outside the ranges, so names with characters above U+FFFF are not accepted.
bool isXmlNameStartCharNonAscii(char16_t c) noexcept
{
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

namespace {

constexpr bool isXmlNameStartAscii(char16_t c) noexcept
{
    return cc::isAsciiLetter(c) || c == u':' || c == u'_';
}

} // namespace

// What may follow the first character: digits, hyphen, dot and combining marks are allowed here
// but cannot begin a name.
bool isXmlNameChar(char16_t c) noexcept
{
    return isXmlNameStartAscii(c) || isXmlNameStartCharNonAscii(c) || cc::isAsciiDigit(c) || c == u'-' || c == u'.' ||
           c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The name must be followed by white space directly: "a:b x" passes, while "ab>" and a name that
// ends the text do not.
bool isXmlNameFollowedBySpace(const char16_t *text) noexcept
{
    if (!text || !(isXmlNameStartAscii(*text) || isXmlNameStartCharNonAscii(*text)))
        return false;
    const char16_t *p = text + 1;
    while (*p && isXmlNameChar(*p))
        ++p;
    return *p == 0x09 || *p == 0x0A || *p == 0x0D || *p == 0x20;
}

// Counts the hex digits at the start of text and applies the checks chosen by flags. Prefix flags:
// 4 needs two hash signs, 512 needs one, 16 allows one. *count and *options are filled before the
// checks on the digits, so they can be read after those fail.
bool isHexDigitString(const char16_t *text, int *count, uint32_t *options, uint32_t flags) noexcept
{
    if (count)
        *count = 0;
    if (options)
        *options = 0;
    if (!text || !*text)
        return false;
    uint32_t found = 0;
    const char16_t *p = text;
    if (flags & 4) {
        if (p[0] != u'#' || p[1] != u'#')
            return false;
        p += 2;
        // The two signs already count as the prefix: 256 records it in the options and 16 is
        // cleared, so a third sign is not skipped.
        flags = (flags & ~uint32_t(4 | 16)) | 256;
    }
    if (flags & 512) {
        if (*p != u'#')
            return false;
        ++p;
        found |= 2;
    } else if ((flags & 16) && *p == u'#') {
        ++p;
        found |= 2;
    }
    if (flags & 256)
        found |= 2;

    const char16_t *run = p;
    for (;; ++p) {
        if (cc::isHexDigit(*p))
            continue;
        // Without flag 1 the letter o passes as a digit and is reported as option 1: "#FO0" with
        // flags 16 and 128 is true, with count 3 and options 3.
        if (!(flags & 1) && (*p == u'o' || *p == u'O')) {
            found |= 1;
            continue;
        }
        break;
    }
    const int length = static_cast<int>(p - run);
    if (count)
        *count = length;
    if (options)
        *options = found;
    if (length == 0)
        return false;
    // Flag 2 wants the text to end after the digits; otherwise anything may follow them.
    if ((flags & 2) && *p)
        return false;
    if ((flags & 8) && length != 6)
        return false;
    if ((flags & 32) && (found & 1))
        return false;
    if ((flags & 64) && !(found & 2))
        return false;
    if ((flags & 128) && length != 3 && length != 6)
        return false;
    return true;
}

// The first match in list order wins, so a short entry hides a longer one that begins with it. The
// list ends at a null or empty entry. *index becomes -1 without a match and is left alone for a
// null text.
bool findPrefixInList(const char16_t *text, const char16_t *const *list, int *index) noexcept
{
    if (!text)
        return false;
    // Compared unit by unit: the text may run on far past any entry, and is never measured.
    auto startsWith = [text](const char16_t *entry) {
        size_t i = 0;
        // A shorter text stops at its own terminator, which differs from the entry's unit there.
        while (entry[i] && text[i] == entry[i])
            ++i;
        return entry[i] == 0;
    };
    for (int i = 0; list && list[i] && *list[i]; ++i) {
        if (startsWith(list[i])) {
            if (index)
                *index = i;
            return true;
        }
    }
    if (index)
        *index = -1;
    return false;
}

} // namespace vtl
