// Searches in NUL-terminated wide texts: for a sub-text or a unit, with and without case, from
// a start index, as a suffix. Indexes are in UTF-16 units; -1 means not found. A null text or
// sub-text never matches, and an empty sub-text is found by no scan (only as a suffix). Case is
// ignored for the ASCII letters only.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class StrStoreW;

// Flags of findInTextEx and StrStoreW::find.
namespace textsearch {
constexpr uint32_t kSuffix = 0x2;     // only at the end of the text
constexpr uint32_t kIgnoreCase = 0x4; // ignore case

// The scan behind every search here: the first occurrence of find in text at or after start,
// or -1. The first unit is tested alone before the full comparison; an empty find never matches.
int findIn(std::u16string_view text, std::u16string_view find, size_t start, bool ignoreCase) noexcept;
// True when text ends with suffix (an empty suffix always).
bool endsWith(std::u16string_view text, std::u16string_view suffix, bool ignoreCase) noexcept;
} // namespace textsearch

int findStringNoCase(const char16_t *text, const char16_t *find) noexcept;
// Bytes, with the ASCII letters folded; the result is a byte offset.
int findStringNoCaseA(const char *text, const char *find) noexcept;
// The first n units of find (n <= 0 or beyond its length: all of it), from the start index on.
// A start index at or beyond the end of the text gives -1.
int findTextFrom(const char16_t *text, const char16_t *find, int start, int n) noexcept;
int findInTextNoCaseFrom(const char16_t *text, const char16_t *find, int start, int n) noexcept;
// The string's text (its length in units) from the start index on; -1 when it has no block.
int findStoreInTextNoCase(const char16_t *text, const StrStoreW &find, int start) noexcept;
int findInTextEx(const char16_t *text, const char16_t *find, uint32_t flags) noexcept;

// The unit 0 finds the terminator.
const char16_t *findCharInText(const char16_t *text, char16_t c) noexcept;
int findCharFrom(const char16_t *text, char16_t c, int start) noexcept;
int countCharInText(const char16_t *text, char16_t c) noexcept;

// False when either is null; true for an empty suffix.
bool textEndsWithNoCase(const char16_t *text, const char16_t *suffix) noexcept;

} // namespace vtl
