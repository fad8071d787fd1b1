// Character references: decoding them by the HTML named-reference table, and the advice for
// names that HTML 4.01 lacks. The string layer below knows no HTML; these work on its strings.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// Flags of the two decoders below.
namespace charref {
constexpr uint32_t kXmlNamesOnly = 0x1;    // appendDecodedCharacterReference: only the five XML names
constexpr uint32_t kCountFailed = 0x2;     // decodeCharacterReferences: answer the failed count
constexpr uint32_t kNbspAsSpace = 0x8;     // U+00A0 becomes SPACE
constexpr uint32_t kFiveXmlNames = 0x20;   // decodeCharacterReferences: only the five XML names
constexpr uint32_t kAllowedOnly = 0x40;    // appendDecodedCharacterReference: only allowed characters
constexpr uint32_t kRefuseCapitalX = 0x80; // appendDecodedCharacterReference: refuse "#X"
} // namespace charref

// Replaces every decodable reference in text. Flags: kNbspAsSpace, kFiveXmlNames; the result is
// the number of failed references with kCountFailed, else the number decoded.
int decodeCharacterReferences(StrStoreW &text, uint32_t flags);

// Decodes the reference starting at text (just after the "&") and appends its characters to
// out. Flags: kXmlNamesOnly, kNbspAsSpace, kAllowedOnly (else error bit 0), kRefuseCapitalX.
// consumed gets the length up to and including the ";".
bool appendDecodedCharacterReference(StrStoreW &out, const char16_t *text, int *consumed, uint32_t flags,
                                     uint8_t *error);

// Sets out to the advice for a name that HTML 4.01 lacks ("For better compatibility, consider
// using ..."), or empties it. The name may be out itself.
StrStoreW &setCharacterReferenceAdvice(StrStoreW &out, const StrStoreW &name);

} // namespace vtl
