// What the checker works out about a pseudo-class or pseudo-element name: its flags, the name
// tables the messages quote, and the small text helpers of the argument checks.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

// PseudoNameFlags bits.
constexpr uint32_t PN_ELEMENT = 0x1;
constexpr uint32_t PN_CLASS = 0x2;
// Not recognised, or a functional argument is invalid.
constexpr uint32_t PN_UNRECOGNISED = 0x4;
constexpr uint32_t PN_LANG = 0x8;
// A specific error was given: the generic one is not.
constexpr uint32_t PN_REPORTED = 0x80;
constexpr uint32_t PN_VENDOR = 0x200;
constexpr uint32_t PN_EXPERIMENTAL_CLASS = 0x400;
constexpr uint32_t PN_CSS4 = 0x800;
constexpr uint32_t PN_EXPERIMENTAL_ELEMENT = 0x1000;
constexpr uint32_t PN_CSS3 = 0x2000;
// Valid with one or two colons.
constexpr uint32_t PN_CSS21_ELEMENT = 0x4000;
// A pseudo-element that needs two colons, written with one.
constexpr uint32_t PN_NEEDS_TWO_COLONS = 0x8000;
constexpr uint32_t PN_TEMPLATE_LAYOUT = 0x10000;
constexpr uint32_t PN_DIR = 0x20000;

// The names of a table (ended by an empty entry) as an English list, each in double quotes, with
// "and " (join flag 4) or "or " before the last; out is replaced and returned.
StrStoreW &joinNameTable(StrStoreW &out, const char16_t *const *table, uint32_t joinFlags);

// The Microsoft tables, which the vendor messages list.
extern const char16_t *const kMsPseudoClassNames[];
extern const char16_t *const kMsPseudoElementNames[];
extern const char16_t *const kWebkitScrollbarElements[];
// The whole name is in the table, ignoring case.
bool inNameTable(const char16_t *const *table, std::u16string_view name);

// The location moved one character back and made one longer, so that it covers the colon.
LocationRecord withLeadingColon(LocationRecord where) noexcept;

// Past tab, line feed, form feed, carriage return, space and whole comments from p, never past
// end; an unclosed comment runs to end.
const char16_t *skipSpaceAndComments(const char16_t *p, const char16_t *end) noexcept;
// even, odd, b, an, or an+b with blanks and comments around the sign.
bool isValidAnPlusB(std::u16string_view argument) noexcept;

// What the argument of a functional pseudo-class or pseudo-element of today is.
enum class PseudoArgument : uint8_t { kNone, kSelectorList, kRelativeSelectorList, kIdentifiers };
// The kind of argument of the name (the text before its '('); kNone for the names the checks of
// their own read (:not(), :lang(), :dir(), the nth forms, ::slot()) and for unknown ones.
PseudoArgument functionalPseudoArgument(std::u16string_view name, bool element) noexcept;
// The text before the '(' of a functional pseudo-class or pseudo-element; the whole text without one.
std::u16string_view functionName(std::u16string_view text) noexcept;

} // namespace vtl
