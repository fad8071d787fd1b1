/*
 * Serves a form's lines by index from two batches that move forward over the writer. line() pulls
 * batches with advance() until the index falls inside one, and starts the form again when the
 * index lies before the older batch. count() and writeAll() run the same writer from its first
 * part, so they clear started_ to make the next line() start again.
 */
#include "messages/FormLines.h"

#include <utility>

namespace vtl {

FormLines::FormLines(std::unique_ptr<FormWriter> writer)
    : writer_(std::move(writer)), current_(std::make_unique<FileStoreW>()), previous_(std::make_unique<FileStoreW>())
{
}

void FormLines::restart()
{
    writer_->restart();
    current_->clear(0);
    previous_->clear(0);
    base_ = 0;
    started_ = true;
    finished_ = false;
}

bool FormLines::advance()
{
    if (finished_)
        return false;
    // Added before the swap: with base_ 0 and 1030 lines in current_, base_ becomes 1030 and
    // previous_ then serves 0 to 1029.
    base_ += current_->getLineCount();
    std::swap(current_, previous_);
    current_->clear(0);
    while (current_->getLineCount() < kBatchLines)
        if (!writer_->writeNext(*current_)) {
            finished_ = true;
            break;
        }
    return current_->getLineCount() > 0;
}

const char16_t *FormLines::line(int32_t index)
{
    if (index < 0)
        return nullptr;
    if (!started_ || index < base_ - previous_->getLineCount())
        restart();
    if (index < base_)
        return previous_->lineText(index - (base_ - previous_->getLineCount()));
    while (index >= base_ + current_->getLineCount())
        if (!advance())
            return nullptr;
    return current_->lineText(index - base_);
}

int32_t FormLines::count()
{
    if (total_ < 0) {
        FileStoreW part;
        int64_t lines = 0;
        writer_->restart();
        while (writer_->writeNext(part)) {
            lines += part.getLineCount();
            part.clear(0);
        }
        total_ = lines > INT32_MAX ? INT32_MAX : static_cast<int32_t>(lines);
        started_ = false;
    }
    return total_;
}

void FormLines::writeAll(FileStoreW &lines)
{
    writer_->restart();
    while (writer_->writeNext(lines)) {
    }
    started_ = false;
}

} // namespace vtl
