// Character tables: the HTML named character references, the advice rows for names that
// HTML 4.01 lacks, and the code points a document may contain (Unicode 9.0), with their lookups.
// The data is generated into platform/text/generated/ by scripts/gen/charTables.mjs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vtl {

class StrStoreW;

// The rows' texts, each ended by a zero: the rows hold offsets into these blocks rather than
// pointers, which the dynamic loader would write into private pages at every load.
extern const char16_t namedCharacterReferenceTexts[];
extern const char16_t characterReferenceAdviceTexts[];

struct NamedCharacterReference {
    uint16_t nameAt;
    uint16_t replacementAt;

    // Without '&' and ';'.
    constexpr const char16_t *name() const noexcept { return namedCharacterReferenceTexts + nameAt; }
    // One or two UTF-16 units.
    constexpr const char16_t *replacement() const noexcept { return namedCharacterReferenceTexts + replacementAt; }
};

// A name that HTML 4.01 does not define, with its code points ("U+" and five upper-case hex
// digits each, two separated by one space).
struct CharacterReferenceAdvice {
    uint16_t nameAt;
    uint16_t codePointsAt;

    constexpr const char16_t *name() const noexcept { return characterReferenceAdviceTexts + nameAt; }
    constexpr const char16_t *codePoints() const noexcept { return characterReferenceAdviceTexts + codePointsAt; }
};

struct CodePointRange {
    uint32_t first;
    uint32_t last; // inclusive
};

inline constexpr size_t kNamedCharacterReferenceCount = 2125;
inline constexpr size_t kCharacterReferenceAdviceCount = 1873;
inline constexpr size_t kCharacterRangeCount = 639;

// Sorted by name in UTF-16 code-unit order.
extern const NamedCharacterReference namedCharacterReferenceTable[kNamedCharacterReferenceCount];
extern const CharacterReferenceAdvice characterReferenceAdviceTable[kCharacterReferenceAdviceCount];
// Ascending and non-overlapping.
extern const CodePointRange characterRangeTable[kCharacterRangeCount];

// 1 for the controls a document may not name: 0-8, 11, 13-31, 127-159. Index with code points below 160.
extern unsigned char controlCharacterTable[160];
// 1 for every code point below U+0800 that lies in a range of characterRangeTable.
extern unsigned char assignedCharacterTable[2048];

// Fills the two tables above. Runs when the library is loaded; running it again is harmless.
void initCharacterTables() noexcept;

// A hash of a reference name for the look-up tables of names: cheap for names a few units long.
inline uint32_t referenceNameHash(std::u16string_view name) noexcept
{
    uint32_t h = 2166136261u;
    for (const char16_t c : name)
        h = (h ^ c) * 16777619u;
    return h ^ (h >> 15);
}

// Replacement text of the reference named exactly `name`, or null (also for a null name).
const char16_t *findNamedCharacterReference(const char16_t *name) noexcept;
const char16_t *findNamedCharacterReference(std::u16string_view name) noexcept;

// Code-point text of the advice row named exactly `name`, or null when HTML 4.01 has the name
// or it is no reference.
const char16_t *findCharacterReferenceAdvice(const char16_t *name) noexcept;
const char16_t *findCharacterReferenceAdvice(std::u16string_view name) noexcept;

// Empties `out`, then lists every reference whose replacement equals `text` as "&name;" in
// double quotes, in table order, separated by ", ". Returns how many; 0 for a null text.
int listEntityNamesForText(StrStoreW &out, const char16_t *text);

bool isAssignedCodePoint(uint32_t codePoint) noexcept;
// U+FDD0..U+FDEF and the last two code points of each plane.
bool isUnicodeNoncharacter(uint32_t codePoint) noexcept;

// Replaces in place by '?' every unit that a document may not contain (unpaired surrogates and
// noncharacters among them); a surrogate pair stays. `count` receives the number replaced.
void replaceInvalidCharacters(StrStoreW &text, int &count) noexcept;

} // namespace vtl
