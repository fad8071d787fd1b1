// The CSS checker's token: a piece of CSS text that keeps the document location of every
// character, with what the checker worked out about it (where the lexer read it, whether it was a
// quoted string, its vendor prefix, the text as written before its escapes were resolved).
// Also the vendor prefixes: their kinds, texts and bit masks.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

// Vendor-prefix kinds.
namespace vendorkind {
constexpr uint8_t kNone = 0;
constexpr uint8_t kApple = 1;
constexpr uint8_t kEpub = 2;
constexpr uint8_t kKhtml = 3;
constexpr uint8_t kMoz = 4;
constexpr uint8_t kMs = 5;
constexpr uint8_t kO = 6;
constexpr uint8_t kWap = 7;
constexpr uint8_t kWebkit = 8;
constexpr uint8_t kXv = 9;
// A '-' that starts no prefix of the table (--x, -foo-).
constexpr uint8_t kUnknown = 10;
// Not worked out yet.
constexpr uint8_t kNotComputed = 11;
} // namespace vendorkind

// The kind of the text's prefix; rest gets the text after it (the whole text without one).
uint8_t splitVendorPrefix(std::u16string_view text, std::u16string_view *rest = nullptr) noexcept;
// As splitVendorPrefix; a found prefix is removed from the text.
uint8_t stripVendorPrefix(StrStoreW &text);
// The kind's bit among the prefix sets (0 for kinds above 9).
uint32_t getVendorPrefixBit(uint8_t kind) noexcept;
// "-webkit-" and the others for kinds 1 to 9; null otherwise.
const char16_t *vendorPrefixText(uint8_t kind) noexcept;
// For a name written without the '-' of a prefix ("webkit-transform"): when it begins with the
// prefix word and the rest is a known property, out becomes "-" + word + "-" + rest.
bool buildPrefixedSuggestion(std::u16string_view prefixWord, StrStoreW &out, std::u16string_view name);

// The in/out record of StyleTokenW::isFunction.
struct StyleFunctionMatch {
    static constexpr uint8_t kStripPrefix = 0x1;
    static constexpr uint8_t kOpenEnded = 0x2;
    uint8_t options = 0;
    uint8_t vendorKind = vendorkind::kNotComputed;
    // The name after any prefix.
    const char16_t *name = nullptr;
};

class StyleTokenW : public StrStoreEx {
public:
    // Bits of tokenFlags.
    static constexpr uint8_t kQuoted = 0x1;
    static constexpr uint8_t kDoubleQuoted = 0x4;
    static constexpr uint8_t kEscapesResolved = 0x8;
    // The function's invalid-arguments error was posted.
    static constexpr uint8_t kArgumentsReported = 0x10;

    // No block until text goes in: a sheet makes tokens by the hundred thousand, many never filled.
    StyleTokenW() : StrStoreEx(Capacity{0}) {}
    explicit StyleTokenW(std::u16string_view text);
    explicit StyleTokenW(const StrStoreW &text);
    explicit StyleTokenW(const StrStoreEx &text);
    StyleTokenW(const StyleTokenW &other);
    StyleTokenW &operator=(const StyleTokenW &other);
    StyleTokenW &operator=(const StrStoreEx &text);
    ~StyleTokenW();

    // Empties text and locations and forgets what was worked out.
    void clear();
    // The same, keeping the buffers (records that are used again).
    void clearKeepCapacity();

    // --- Tests of texts
    // Not empty, no digit (or '-' and a digit) first, only letters, digits, '-', '_' and units
    // above U+00A0; escapes are not taken.
    static bool isIdentifier(std::u16string_view text) noexcept;
    // Option 1: "and", "not", "only" and "or" are refused too.
    static bool isIdentifierNotKeyword(std::u16string_view text, uint32_t options) noexcept;
    // An identifier other than the CSS-wide keywords.
    static bool isCustomIdentifier(std::u16string_view text) noexcept;
    // Whether an identifier can start at p.
    static bool startsIdentifier(const char16_t *p) noexcept;
    // The same, escapes taken at their decoded value.
    static bool startsIdentifierWithEscapes(const char16_t *p) noexcept;
    // p is on a backslash: moves past the escape (a NUL after the backslash stays).
    static void skipEscape(const char16_t *&p) noexcept;

    // --- Tests of the token
    // The length with each escape counted once.
    int32_t decodedLength() const noexcept;
    // name( ... ) (the closing parenthesis not needed with kOpenEnded); length 0: the whole name.
    bool isFunction(const char16_t *name, int32_t nameLength = 0, StyleFunctionMatch *match = nullptr) const;
    // isFunction for each name of a list that ends with an empty text.
    bool isAnyFunction(const char16_t *const *names) const;
    // Letters, digits, '-' and '_' up to a '(' (no digit first), and a ')' last.
    bool isFunctionShaped() const noexcept;
    bool isQuoted() const noexcept { return tokenFlags & kQuoted; }

    // --- Work on the token
    // The escapes decoded, once; the text as written goes to asWritten. nameOnly: those of a
    // function's name, its arguments left as written for their own reading (":is(.sm\\:p)").
    void resolveEscapes(bool nameOnly = false);
    void computeVendorPrefix();
    // The text after a vendor prefix that computeVendorPrefix found; empty without a prefix or
    // when nothing follows it.
    std::u16string_view unprefixedView() const noexcept;
    // The text as written: asWritten when there is one, else the token.
    const StyleTokenW &writtenForm() const noexcept { return asWritten ? *asWritten : *this; }

    // The small fields share one word: a sheet holds tokens by the hundred thousand.
    // Where the lexer began reading (before the white space it skipped): setting the source
    // cursor back to it puts the token back.
    int32_t rewindIndex = 0;
    uint8_t vendorPrefixKind = vendorkind::kNotComputed;
    uint8_t tokenFlags = 0;
    // Which function stands in place of a number: kVarMark, kCalcMark, kEnvMark.
    static constexpr uint8_t kVarMark = 0x2;
    static constexpr uint8_t kCalcMark = 0x4;
    static constexpr uint8_t kEnvMark = 0x8;
    uint8_t functionMarks = 0;
    // Marks of the later checks, not carried by a copy.
    uint8_t marks = 0;
    // Bit of marks: a later check reported the token as a repeat.
    static constexpr uint8_t kRepeatReported = 0x1;
    // The token's first character in the text it was read from.
    const char16_t *sourcePosition = nullptr;
    // The token before its escapes were resolved; null when it had no backslash.
    std::unique_ptr<StyleTokenW> asWritten;

private:
    void copyWorkedOut(const StyleTokenW &other);
};

} // namespace vtl
