// The lines of a result's report, CSV or XML, made a few records at a time as a host reads them
// in order, instead of all at once: a large result's forms then take no more memory than its
// messages. Reading goes on from where it stopped; reading back starts the form again.
#pragma once

#include "platform/files/FileStoreW.h"

#include <cstdint>
#include <memory>

namespace vtl {

// Writes a form a part at a time (a header, one record, an end).
class FormWriter {
public:
    virtual ~FormWriter() = default;
    // From the first part again.
    virtual void restart() = 0;
    // Appends the lines of the next part (closed); false, writing nothing, after the last one.
    virtual bool writeNext(FileStoreW &lines) = 0;
};

class FormLines {
public:
    // A line's text stays valid while this many further lines are read.
    static constexpr int32_t kBatchLines = 1024;

    explicit FormLines(std::unique_ptr<FormWriter> writer);
    FormLines(const FormLines &) = delete;
    FormLines &operator=(const FormLines &) = delete;

    // Line (from 0), or null past the end.
    const char16_t *line(int32_t index);
    // The number of lines: one pass over the form the first time.
    int32_t count();
    // Every line at once, into lines.
    void writeAll(FileStoreW &lines);

private:
    void restart();
    // The next batch of lines into current_; false at the end of the form.
    bool advance();

    std::unique_ptr<FormWriter> writer_;
    // The batch being read and the one before, which stays valid while the next is read.
    std::unique_ptr<FileStoreW> current_;
    std::unique_ptr<FileStoreW> previous_;
    int32_t base_ = 0; // the index of current_'s first line
    bool started_ = false;
    bool finished_ = false; // the writer wrote its last part
    int32_t total_ = -1;
};

} // namespace vtl
