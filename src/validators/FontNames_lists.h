// The fixed lists behind the font-name sets (FontNames.h).
#pragma once

#include "core/WordTable.h"

namespace vtl::wordlists {

extern const WordTable kCursiveFontNames;
extern const WordTable kOtherKnownFontNames;
extern const WordTable kSerifFontNames;
extern const WordTable kSansSerifFontNames;

} // namespace vtl::wordlists
