// The line store that reports and exports are written into: texts are split at their line ends
// into lines, and the last line may be left open so that the next text continues it.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class ReportLines {
public:
    // addText flag: the text's last line stays open.
    static constexpr uint32_t kOpenEnd = 0x1;

    ReportLines() = default;
    ReportLines(const ReportLines &) = delete;
    ReportLines &operator=(const ReportLines &) = delete;

    // Splits at CR, LF, CR LF and LF CR. When the last line is open the first piece continues
    // it; a text ending with a line end adds no empty line; an empty text adds one empty piece.
    void addText(std::u16string_view text, uint32_t flags);
    int32_t getLineCount() const noexcept { return lines_.inarray; }
    // The line's text, or null for an index outside the lines.
    const StrStoreW *getLine(int32_t index) const noexcept;
    StrStoreW *getLine(int32_t index) noexcept
    {
        return const_cast<StrStoreW *>(static_cast<const ReportLines *>(this)->getLine(index));
    }
    bool lastLineOpen() const noexcept { return lastLineOpen_; }
    void clear();
    void shrinkToFit();

private:
    PointerArrayManagerT<StrStoreW> lines_;
    bool lastLineOpen_ = false;
};

// The two ways the writers add text: the last line ended, or left open.
inline void addClosed(ReportLines &lines, std::u16string_view text) { lines.addText(text, 0); }
inline void addOpen(ReportLines &lines, std::u16string_view text) { lines.addText(text, ReportLines::kOpenEnd); }

} // namespace vtl
