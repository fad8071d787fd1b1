// The fixed lists behind the word sets (WordSets.h).
#pragma once

#include "core/WordTable.h"

namespace vtl::wordlists {

extern const WordTable kTopLevelDomains;
extern const WordTable kCssPropertyNames;
extern const WordTable kMetaNames;
extern const WordTable kDomNames;

} // namespace vtl::wordlists
