// The hash set of wide names behind each word set, and the fill and look-up its users share.
#pragma once

#include "core/WordTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vtl {

// Views of names that outlive the set: those of the fixed lists, or texts the set's owner keeps.
using WordSet = std::unordered_set<std::u16string_view>;

// Inserts each name as written; a name listed twice is one member.
void fillWordSet(WordSet &set, const WordTable &names);
// A copy of the text with each code unit lower-cased.
std::u16string lowerCasedCopy(std::u16string_view text);
// The (already lower-cased) text is a member; the empty text never is.
bool wordSetHas(const WordSet &set, std::u16string_view lowered);

} // namespace vtl
