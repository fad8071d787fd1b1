// E-mail addresses, bare or as the address of a "mailto:" link: one result code per address, and
// the problem text that messages give for a code. Nothing here posts a message.
#pragma once

#include <cstdint>

namespace vtl {

class StrStoreW;

namespace emailopt {
// Callers pass it; it changes nothing here.
constexpr uint32_t kPlain = 0x1;
// Cut the text at the first "?" at or after the "@" (a mailto link's query).
constexpr uint32_t kCutQuery = 0x2;
// Drop a leading "mailto:" (any case).
constexpr uint32_t kStripMailto = 0x4;
// A text between two "#" marks is not taken as a placeholder.
constexpr uint32_t kNoHashPlaceholder = 0x8;
// A text holding a template placeholder gives kPlaceholder.
constexpr uint32_t kTemplatePlaceholders = 0x10;
// The domain part of a valid address goes to the caller's string.
constexpr uint32_t kCopyDomain = 0x20;
} // namespace emailopt

// Result codes: 0 valid; 1, 3 and 4 valid but with a part that may cause problems (apostrophe,
// special character, IP address literal); 2 a template placeholder; negative codes are problems.
namespace emailcode {
constexpr int32_t kValid = 0;
constexpr int32_t kApostrophe = 1;
constexpr int32_t kPlaceholder = 2;
constexpr int32_t kSpecialCharacter = 3;
constexpr int32_t kAddressLiteral = 4;
constexpr int32_t kNoText = -1;
constexpr int32_t kStartsWithAt = -3;
constexpr int32_t kNoAt = -4;
constexpr int32_t kBadDomainCharacter = -6;
constexpr int32_t kUnderscoreInDomain = -7;
constexpr int32_t kTooShort = -10;
constexpr int32_t kUnknownTopLevelDomain = -11;
constexpr int32_t kApostropheInDomain = -12;
constexpr int32_t kSecondAt = -13;
constexpr int32_t kStartsWithSpace = -14;
constexpr int32_t kLocalPartTooLong = -15;
constexpr int32_t kLocalPartDotAtEnd = -16;
constexpr int32_t kBadLocalCharacter = -17;
constexpr int32_t kDoubleDot = -18;
constexpr int32_t kEmptyLabel = -19;
constexpr int32_t kLabelTooLong = -20;
constexpr int32_t kDomainTooLong = -21;
constexpr int32_t kLabelHyphen = -22;
constexpr int32_t kBadAddressLiteral = -23;
} // namespace emailcode

// text may be null (kNoText); domain receives the domain part under kCopyDomain.
int32_t validateEmailAddress(const StrStoreW *text, uint32_t options, StrStoreW *domain = nullptr);
// Valid, possibly with a warning.
bool isEmailAddressAcceptable(const StrStoreW *text);

// The problem text of a code (null for 0 and 2) and whether the code counts as an error.
const char16_t *emailProblemText(int32_t code, bool &isError) noexcept;
// Appends the address's problem for the code to details ("\"address\" problem", entries joined by
// ", "); isError (when given) is false only for the codes that are warnings.
void describeEmailAddressResult(StrStoreW &details, const StrStoreW &address, int32_t code, bool *isError);
void appendEmailProblem(StrStoreW &details, const StrStoreW &address, const char16_t *problem);

} // namespace vtl
