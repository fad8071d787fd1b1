// The lexer of the rule language: cuts one token (word, number, string literal, operator or
// punctuation character) off a text at a read cursor. It knows nothing of kinds.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <memory>

namespace vtl {

// Reads the token at `cursor` in `source` into `output`; its lexer flags go to `outFlags` (when
// given) and `flagWord`. `tokenStart` (when given) receives the index of the token's first
// character, after white space and comments. Mode bit QzProgramStore::kProgramMode is program mode. False when the
// error object holds an error, set on entry or by this read.
bool lexToken(StrStoreW &output, uint32_t *outFlags, const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
              ErrorStoreW &error, uint32_t mode, int32_t *tokenStart = nullptr);

struct ProgramToken;
// As lexToken, for the tokenizer: a new token holding the text (in a block of its exact size)
// and the lexer flags; null where lexToken returns false.
std::unique_ptr<ProgramToken> lexProgramToken(const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
                                              ErrorStoreW &error, uint32_t mode, int32_t *tokenStart);
class GrowingBlocks;
// The same token placed in the blocks with its text (ProgramToken::placeIn), or null.
ProgramToken *lexProgramToken(GrowingBlocks &blocks, const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
                              ErrorStoreW &error, uint32_t mode, int32_t *tokenStart);

} // namespace vtl
