// English enumerations for messages: "a, b, or c", "a and b", each item optionally quoted.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// addStringsToList / addStringToList: wrap each string in double quotation marks.
constexpr uint32_t kEnglishQuote = 1;
// joinListAsEnglish / joinTableAsEnglish: return the number of items.
constexpr uint32_t kEnglishCount = 1;
// joinListAsEnglish / joinTableAsEnglish: "and" before the last item instead of "or".
constexpr uint32_t kEnglishAnd = 2;

// Appends one string per table entry, up to the first null or empty entry.
void addStringsToList(PointerArrayManagerT<StrStoreW> &list, const char16_t *const *table, uint32_t flags);
// Appends one string made from the text; a null text adds nothing.
void addStringToList(PointerArrayManagerT<StrStoreW> &list, const char16_t *text, uint32_t flags);
// Replaces dest by the enumeration of the list's items; the item count with kEnglishCount, else 0.
int joinListAsEnglish(const PointerArrayManagerT<StrStoreW> &list, StrStoreW &dest, uint32_t flags);
// The enumeration of a table's texts, each quoted.
int joinTableAsEnglish(const char16_t *const *table, StrStoreW &dest, uint32_t flags);

} // namespace vtl
