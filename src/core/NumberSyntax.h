// Syntax checks for the numbers found in attribute, CSS and header values, and the integer
// readers the checkers use. They decide the form of a text (and say what is wrong with it);
// numbers are read independently of the process locale.
#pragma once

#include <cstdint>

namespace vtl {

class StrStoreW;

// Options of checkNumberSyntax.
namespace numsyntax {
constexpr uint16_t kSkipLeadingSpace = 0x001;
constexpr uint16_t kSkipTrailingSpace = 0x002;
constexpr uint16_t kMinusAllowed = 0x004;
constexpr uint16_t kMinusRequired = 0x008;
constexpr uint16_t kPointAllowed = 0x010;
constexpr uint16_t kPointRequired = 0x020;
constexpr uint16_t kPercentAllowed = 0x040;
constexpr uint16_t kPercentRequired = 0x080;
constexpr uint16_t kResultCode = 0x100;
constexpr uint16_t kPercentAbove100 = 0x200;
constexpr uint16_t kTextMayFollow = 0x400;
} // namespace numsyntax

// True/false, or with kResultCode: 0 valid, 1 percentage above 100 (kPercentAbove100),
// -2 misplaced "-", -3 second point, -4/-5/-6 missing "-"/point/"%", -7 text follows,
// -8 no digit, -9 null text. `end` gets the position after a valid number, else null
// (untouched for a null text).
int checkNumberSyntax(const char16_t *text, uint16_t flags, const char16_t **end);

// A whole number. Flags: 1 value 1 to 7, 2 leading zeros invalid, 4 a unit word may follow.
// Status: 1 leading zeros, 2 value 1 to 7, 4 a unit word follows (then copied into `unit`).
bool parseNumberWithUnit(const char16_t *text, uint32_t *status, uint32_t flags, StrStoreW *unit);

// A number followed by "%". Flag 1 accepts a decimal point. Status: 1 the number has a
// point, 2 more than three digits after the leading zeros.
bool isPercentageText(const char16_t *text, uint32_t *status, uint32_t flags);

// Flags: 1 any run of "0" (else a single "0"), 2 one leading "+" or "-".
bool isZeroText(const char16_t *text, uint32_t flags);
// Flags 0 or 1: signed decimal form ("-0.00"); 2: unsigned whole form ("000").
bool isZeroNumberText(const char16_t *text, uint32_t flags);

// Status bits of parseHtmlInteger and parseHtmlNonNegativeInteger.
namespace intstatus {
constexpr uint32_t kPlusSign = 0x1;
constexpr uint32_t kTextAfterDigits = 0x2;
constexpr uint32_t kMinusSign = 0x4; // parseHtmlInteger only
} // namespace intstatus

// The HTML rules for integers. Status: intstatus bits.
bool parseHtmlInteger(int32_t *value, const char16_t *text, uint32_t *status);
// The HTML rules for non-negative integers. Status: kPlusSign, kTextAfterDigits. Without
// status and end outputs only digits with nothing after them are accepted.
bool parseHtmlNonNegativeInteger(int32_t *value, const char16_t *text, uint32_t *status, const char16_t **end);

// The decimal value after run-time white space (0 for a null text); `end` gets the position
// after one sign and the digits.
int32_t parseIntegerSkipSpace(const char16_t *text, const char16_t **end);

// Stands for the run time's wcstol(text, end, 10) with a 32-bit long: run-time white space,
// one sign, ASCII digits; saturates at the 32-bit limits. `end` is the text itself when no
// digit was read.
int32_t wideToLong(const char16_t *text, const char16_t **end);

} // namespace vtl
