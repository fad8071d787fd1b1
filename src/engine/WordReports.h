// What the word reports and the keyword-density report share.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class ValEngineClass;
struct WordRecord;

// A hook's answer left in a variable: a string read as a decimal number, a double rounded, an
// integer as it is; `missing` when the variable does not exist, 0 for another type.
int32_t readHookAnswer(ValEngineClass &engine, std::u16string_view name, int32_t missing);
// The notes after a word list: how it was limited, or that it is complete; and whether the
// validation ended early.
void appendListLimitNotes(StrStoreW &text, int32_t limit, bool limited, bool terminated);
// Word records by count (ascending or descending), then by word ignoring case; counts compare
// unsigned.
int compareWordCountAscending(const WordRecord *a, const WordRecord *b);
int compareWordCountDescending(const WordRecord *a, const WordRecord *b);
// The inline elements across which text is spell-checked as one run (any letter case).
bool isInlineSpellingName(std::u16string_view name) noexcept;

} // namespace vtl
