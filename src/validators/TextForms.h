// The form of attribute values and other texts: white space, commas, quotes, words, comment
// hyphens, numbers, lengths and colours. Pure tests of the text; the numbered checks that use
// them leave their details for the configuration's programs.
//
// "White space" is the wide class (core/CharClass isSpace); "HTML white space" is TAB, LF, FF,
// CR and SPACE only.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

// The last character before trailing HTML white space is ",".
bool endsWithComma(std::u16string_view text) noexcept;
// Non-empty and nothing but white space.
bool isOnlyWhiteSpace(std::u16string_view text) noexcept;
// Empty, or nothing but white space and no-break spaces.
bool isBlankWithNoBreakSpaces(std::u16string_view text) noexcept;
// A line feed or a carriage return anywhere.
bool hasLineBreak(std::u16string_view text) noexcept;
// Two or more words separated by HTML white space.
bool hasTwoOrMoreWords(std::u16string_view text) noexcept;
// Non-empty and without HTML white space.
bool isSingleHtmlWord(std::u16string_view text) noexcept;
// A letter, then letters, digits, "-" and "_".
bool isLetterWord(std::u16string_view text) noexcept;
// "@" and 1 to 15 ASCII letters, digits or "_" (a Twitter account).
bool isAtHandle(std::u16string_view text) noexcept;
// One or more ASCII digits and nothing else.
bool isAsciiDigits(std::u16string_view text) noexcept;
// The text calls document.write() or document.writeln() (exact case).
bool callsDocumentWrite(std::u16string_view text) noexcept;
// "text/html;", optional HTML white space, "charset=" and at least one character, ignoring case.
bool isHtmlContentTypeWithCharset(std::u16string_view text) noexcept;

// A comment's text as the engine hands it over (beginning "!--") holds "--" inside its body;
// a server-side include ("!--#") does not count.
bool commentHasInnerHyphens(std::u16string_view comment);
// The first run of two or more "-" after the comment's leading white space and "!--": its start
// and length; false when there is none.
bool findCommentHyphenRun(std::u16string_view comment, size_t &start, size_t &length) noexcept;
// The comment ends with "--" and HTML white space.
bool commentEndsWithHyphensAndSpace(std::u16string_view comment);

// A comma-separated list's repeated entries (compared ignoring case once white space runs are
// collapsed) and its empty entries, a "," at the end counting as one.
struct ListRepeats {
    int32_t repeated = 0; // distinct entries that occur more than once
    int32_t empty = 0;
    // `"A" (2x), "b" (2x)`: each repeated entry as written the first time it repeats.
    StrStoreW text;
};
// False when the text is empty or only HTML white space (nothing counted then).
bool findListRepeats(std::u16string_view text, ListRepeats &out);

// Unterminated single- or double-quoted text (a backslash takes the next character into a run).
bool hasUnterminatedQuote(std::u16string_view text) noexcept;
// A text calling a function at its start ("name(" after spaces); name gets the name.
bool findLeadingCall(std::u16string_view text, std::u16string_view &name) noexcept;

// A number followed by a CSS length unit ("100px"): unit gets its two letters.
bool findCssLengthUnit(std::u16string_view text, std::u16string_view &unit) noexcept;
// Trimmed, one or more digits followed by "%".
bool isWholePercentage(std::u16string_view text);
// A comma-separated list of "n", "n%", "n*" and "*" (a frameset's rows and cols).
bool isMultiLengthList(std::u16string_view text);
// A decimal number (the shared number reader) and nothing after it.
bool isDecimalNumber(const char16_t *text);
// The count of the numbers of a comma-separated list, or 0 when anything else is left.
int32_t countNumberList(const char16_t *text);

// Colour forms of check 69's flags.
namespace colourform {
constexpr int32_t kSixDigits = 0x2;   // "#" and six hex digits
constexpr int32_t kRgbFunction = 0x4; // rgb() arguments, as the CSS checker reads them
constexpr int32_t kThreeOrSixDigits = 0x8;
constexpr int32_t kColourName = 0x10; // a name of the colour parser's table
constexpr int32_t kCssColour = 0x20;  // any CSS colour value
} // namespace colourform
// The text in one of the hexadecimal forms or as a colour name that the flags allow.
bool isColourInForms(const char16_t *text, int32_t forms);

} // namespace vtl
