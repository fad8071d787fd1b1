/*
 * Splits text into stored lines at CR, LF or a pair of the two, and remembers whether the last
 * line may still be continued. The first piece of a text joins that open line, and every further
 * piece starts a line of its own.
 */
#include "messages/ReportLines.h"

#include <memory>

namespace vtl {

void ReportLines::addText(std::u16string_view text, uint32_t flags)
{
    size_t start = 0;
    bool first = true;
    for (;;) {
        size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const std::u16string_view piece = text.substr(start, end - start);
        if (first && lastLineOpen_ && lines_.inarray > 0) {
            *lines_.at(static_cast<uint32_t>(lines_.inarray - 1)) += piece;
        } else {
            auto line = std::make_unique<StrStoreW>(piece);
            lines_.append(line.get());
            line.release();
        }
        first = false;
        if (end >= text.size())
            break;
        // A pair of different line-end characters is one line end.
        size_t next = end + 1;
        if (next < text.size() && (text[next] == u'\r' || text[next] == u'\n') && text[next] != text[end])
            ++next;
        // A line end at the very end of the text adds no empty line: "a\n" stores one line,
        // "a\n\n" stores "a" and an empty one. An empty text still stores an empty line, or just
        // ends an open one.
        if (next >= text.size())
            break;
        start = next;
    }
    lastLineOpen_ = flags & kOpenEnd;
}

const StrStoreW *ReportLines::getLine(int32_t index) const noexcept
{
    return index >= 0 && index < lines_.inarray ? lines_.at(static_cast<uint32_t>(index)) : nullptr;
}

void ReportLines::clear()
{
    lines_.clear();
    lastLineOpen_ = false;
}

void ReportLines::shrinkToFit()
{
    for (int32_t i = 0; i < lines_.inarray; ++i)
        lines_.at(static_cast<uint32_t>(i))->shrinkToFit();
    lines_.shrinkArrayLength();
}

} // namespace vtl
