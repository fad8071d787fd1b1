// The line stores that reports and exports are written into, and the two ways the writers add
// text to them: with the last line ended, or left open so that the next text continues it.
#pragma once

#include "platform/FileStoreW.h"

#include <string_view>

namespace vtl {

using ReportLines = FileStoreW;

inline void addClosed(ReportLines &lines, std::u16string_view text) { lines.addText(text, 0); }
inline void addOpen(ReportLines &lines, std::u16string_view text) { lines.addText(text, FileStoreW::kOpenEnd); }

} // namespace vtl
