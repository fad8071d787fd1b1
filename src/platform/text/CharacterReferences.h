// Character references: decoding them by the HTML named-reference table, and the advice for
// names that HTML 4.01 lacks. The string layer below knows no HTML; these work on its strings.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// Replaces every decodable reference in text. Flags: 8 U+00A0 becomes SPACE, 32 only the five
// XML names; the result is the number of failed references with flag 2, else the number decoded.
int decodeCharacterReferences(StrStoreW &text, uint32_t flags);

// Decodes the reference starting at text (just after the "&") and appends its characters to
// out. Flags: 1 only the XML names, 8 U+00A0 as SPACE, 64 only allowed characters (else error
// bit 0), 128 refuse "#X". consumed gets the length up to and including the ";".
bool appendDecodedCharacterReference(StrStoreW &out, const char16_t *text, int *consumed, uint32_t flags,
                                     uint8_t *error);

// Sets out to the advice for a name that HTML 4.01 lacks ("For better compatibility, consider
// using ..."), or empties it. The name may be out itself.
StrStoreW &setCharacterReferenceAdvice(StrStoreW &out, const StrStoreW &name);

} // namespace vtl
