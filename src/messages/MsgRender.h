// Helpers shared by the renderers, the exports and the reports.
#pragma once

#include "core/StrStoreW.h"
#include "platform/files/FileStoreW.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

class FormWriter;
class ResultClass;

// Flags of StrStoreW::setHtmlEscaped used here.
namespace escape {
// & < > and the double quote.
constexpr uint32_t kQuotes = 0;
// & < > only.
constexpr uint32_t kPlain = 0x4;
} // namespace escape

// The two ways the writers add text to a line store: the last line ended, or left open so
// that the next text continues it.
inline void addClosed(FileStoreW &lines, std::u16string_view text)
{
    lines.addText(text, 0);
}
inline void addOpen(FileStoreW &lines, std::u16string_view text)
{
    lines.addText(text, FileStoreW::kOpenEnd);
}

// The text with every line end (CR, LF, CR LF, LF CR) replaced by one space.
std::u16string toSingleLine(std::u16string_view text);

// The CSV export and the results XML of a result, written as they are read (see FormLines).
std::unique_ptr<FormWriter> makeCsvWriter(ResultClass &result);
std::unique_ptr<FormWriter> makeResultsXmlWriter(ResultClass &result);

} // namespace vtl
