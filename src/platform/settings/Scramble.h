// Scrambled registry values: credentials are never stored as plain text. A value is written as
// a token (a marker, the base64 form of a scrambled stream carrying the text and a hash, and a
// closing marker) and read back from it. The scramble hides a value from casual reading only;
// it is not encryption, and anyone with this code can reverse it.
#pragma once

#include <cstdint>

namespace vtl {

class StrStoreW;

// Replaces out's content with a token for text; two calls give different tokens.
StrStoreW &scrambleRegistryText(const StrStoreW &text, StrStoreW &out);

// Replaces out's content with the text carried by a valid token (empty when that text would
// hold a 0 unit), or with a copy of stored when it is no valid token; then bit 0 of *status
// (when given) is set, else *status is 0.
StrStoreW &unscrambleRegistryText(const StrStoreW &stored, StrStoreW &out, uint32_t *status = nullptr);

} // namespace vtl
