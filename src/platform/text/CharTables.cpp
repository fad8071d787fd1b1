#include "platform/text/CharTables.h"

#include "core/StrStoreW.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vtl {

#include "platform/text/generated/NamedCharRefs.inc"

#include "platform/text/generated/CharRefAdvice.inc"

constexpr CodePointRange characterRangeTable[kCharacterRangeCount] = {
#include "platform/text/generated/CharacterRanges.inc"
};

unsigned char controlCharacterTable[160];
unsigned char assignedCharacterTable[2048];

namespace {

// The lookups below rely on the generated order; a hand edit that breaks it fails the build.
// The texts are read from the blocks as defined here: the header's declarations have no bound,
// which a constant expression may not index.
constexpr bool namesAscending(const auto &table, const auto &texts)
{
    return std::adjacent_find(std::begin(table), std::end(table), [&texts](const auto &a, const auto &b) {
               return std::u16string_view(texts + a.nameAt) >= std::u16string_view(texts + b.nameAt);
           }) == std::end(table);
}
static_assert(namesAscending(namedCharacterReferenceTable, namedCharacterReferenceTexts));
static_assert(namesAscending(characterReferenceAdviceTable, characterReferenceAdviceTexts));

constexpr bool rangesAscending()
{
    for (size_t i = 0; i < kCharacterRangeCount; ++i) {
        if (characterRangeTable[i].first > characterRangeTable[i].last)
            return false;
        if (i > 0 && characterRangeTable[i].first <= characterRangeTable[i - 1].last)
            return false;
    }
    return true;
}
static_assert(rangesAscending());

// A row's name against a key, in the order of the views, read no further than the key reaches:
// the search then measures no row name.
int compareRowName(const char16_t *row, std::u16string_view key) noexcept
{
    for (size_t i = 0; i < key.size(); ++i) {
        if (row[i] == 0)
            return -1;
        if (row[i] != key[i])
            return row[i] < key[i] ? -1 : 1;
    }
    return row[key.size()] == 0 ? 0 : 1;
}

template <typename Row, size_t N>
const Row *findByName(const Row (&table)[N], std::u16string_view name) noexcept
{
    const Row *it =
        std::lower_bound(std::begin(table), std::end(table), name,
                         [](const Row &row, std::u16string_view key) { return compareRowName(row.name(), key) < 0; });
    if (it == std::end(table) || compareRowName(it->name(), name) != 0)
        return nullptr;
    return it;
}

// Documents may be read from static constructors elsewhere in the library, so the tables are
// filled before any of those run.
[[gnu::constructor(101)]] void buildCharacterTablesAtLoad()
{
    initCharacterTables();
}

constexpr bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

void initCharacterTables() noexcept
{
    std::fill(std::begin(assignedCharacterTable), std::end(assignedCharacterTable), 0);
    for (const CodePointRange &range : characterRangeTable) {
        if (range.first >= 0x800)
            break;
        uint32_t last = std::min<uint32_t>(range.last, 0x7FF);
        for (uint32_t cp = range.first; cp <= last; ++cp)
            assignedCharacterTable[cp] = 1;
        if (range.last >= 0x800)
            break;
    }
    for (uint32_t cp = 0; cp < 160; ++cp)
        controlCharacterTable[cp] = (cp == 9 || cp == 10 || cp == 12 || (cp >= 32 && cp <= 126)) ? 0 : 1;
}

namespace {

// The named references by a hash of the name: a look-up costs the hash and about one compare
// where a search of the sorted table compares a dozen names. Equal names keep the table's order.
class NamedReferenceIndex {
public:
    NamedReferenceIndex() noexcept
    {
        for (size_t i = 0; i < kNamedCharacterReferenceCount; ++i) {
            size_t slot = referenceNameHash(namedCharacterReferenceTable[i].name()) & kMask;
            while (slots_[slot] != 0)
                slot = (slot + 1) & kMask;
            slots_[slot] = static_cast<uint16_t>(i + 1);
        }
    }

    // The replacement of the reference named exactly `name`, or null.
    const char16_t *find(std::u16string_view name) const noexcept
    {
        for (size_t slot = referenceNameHash(name) & kMask; slots_[slot] != 0; slot = (slot + 1) & kMask) {
            const NamedCharacterReference &row = namedCharacterReferenceTable[slots_[slot] - 1];
            if (name == row.name())
                return row.replacement();
        }
        return nullptr;
    }

private:
    static constexpr size_t kSlots = 8192; // about four times the names
    static constexpr size_t kMask = kSlots - 1;
    static_assert(kNamedCharacterReferenceCount < kSlots / 2);

    std::array<uint16_t, kSlots> slots_{};
};

} // namespace

const char16_t *findNamedCharacterReference(std::u16string_view name) noexcept
{
    static const NamedReferenceIndex index;
    return index.find(name);
}

const char16_t *findNamedCharacterReference(const char16_t *name) noexcept
{
    return name ? findNamedCharacterReference(std::u16string_view(name)) : nullptr;
}

const char16_t *findCharacterReferenceAdvice(std::u16string_view name) noexcept
{
    const CharacterReferenceAdvice *row = findByName(characterReferenceAdviceTable, name);
    return row ? row->codePoints() : nullptr;
}

const char16_t *findCharacterReferenceAdvice(const char16_t *name) noexcept
{
    return name ? findCharacterReferenceAdvice(std::u16string_view(name)) : nullptr;
}

int listEntityNamesForText(StrStoreW &out, const char16_t *text)
{
    out.clear();
    if (!text)
        return 0;
    std::u16string_view wanted(text);
    int found = 0;
    for (const NamedCharacterReference &row : namedCharacterReferenceTable) {
        if (wanted != row.replacement())
            continue;
        // The items never end in ", ", so a plain separator joins them as a comma list does.
        if (found++)
            out.appendText(u", ");
        out.appendText(u"\"&").appendText(row.name()).appendText(u";\"");
    }
    return found;
}

bool isAssignedCodePoint(uint32_t codePoint) noexcept
{
    const CodePointRange *after =
        std::upper_bound(std::begin(characterRangeTable), std::end(characterRangeTable), codePoint,
                         [](uint32_t cp, const CodePointRange &range) { return cp < range.first; });
    return after != std::begin(characterRangeTable) && codePoint <= (after - 1)->last;
}

bool isUnicodeNoncharacter(uint32_t codePoint) noexcept
{
    if (codePoint >= 0xFDD0 && codePoint <= 0xFDEF)
        return true;
    return codePoint <= 0x10FFFF && (codePoint & 0xFFFE) == 0xFFFE;
}

void replaceInvalidCharacters(StrStoreW &text, int &count) noexcept
{
    count = 0;
    char16_t *units = text.data();
    if (!units)
        return;
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const char16_t c = units[i];
        bool allowed;
        if (c < 0x800) {
            allowed = assignedCharacterTable[c] != 0;
        } else if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            ++i; // the pair stays whole
            continue;
        } else if (c < 0xD800) {
            allowed = isAssignedCodePoint(c);
        } else if (c < 0xE000) {
            allowed = false; // unpaired surrogate
        } else {
            allowed = c <= 0xFFFD && !(c >= 0xFDD0 && c <= 0xFDEF) && isAssignedCodePoint(c);
        }
        if (!allowed) {
            units[i] = u'?';
            ++count;
        }
    }
}

} // namespace vtl
