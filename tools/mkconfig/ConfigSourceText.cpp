// The line records of the configuration source files.
#include "ConfigSource.h"

#include <algorithm>
#include <utility>

namespace vtl::mkconfig {

namespace {

// A line break is no blank, because readQuoted has to treat the two differently.
bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}
// The lines of a record are joined by '\n', so a line break separates fields just as a blank does.
bool isSpace(char c) noexcept
{
    return isBlank(c) || c == '\n';
}

// The text of one record: its lines joined by '\n', with the line number of each line's start.
struct Chunk {
    std::string text;
    // Pairs of offset and line number in rising order, the first at offset 0. The numbers may
    // skip, since comment and empty lines inside a record are left out of its text.
    std::vector<std::pair<size_t, int>> lineStarts;

    int lineAt(size_t offset) const
    {
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), std::make_pair(offset, 0),
                                   [](const auto &a, const auto &b) { return a.first < b.first; });
        return it == lineStarts.begin() ? lineStarts.front().second : std::prev(it)->second;
    }
};

// Parses one chunk into one Record and is used for a single read(). The first failure stops the
// parsing and drops all fields, and ok() then tells the caller to discard the record.
class ChunkReader {
public:
    ChunkReader(const Chunk &chunk, const std::string &file, Errors &errors)
        : chunk_(chunk), text_(chunk.text), file_(file), errors_(errors)
    {
    }

    Record read()
    {
        Record record;
        record.where = {file_, chunk_.lineAt(0)};
        record.section = !text_.empty() && text_[0] == '[';
        if (record.section)
            ++pos_;
        bool closed = false;
        while (ok_) {
            skipSpaceAndComments();
            if (pos_ >= text_.size())
                break;
            if (record.section && text_[pos_] == ']') {
                closed = true;
                ++pos_;
                skipSpaceAndComments();
                if (pos_ < text_.size())
                    fail("text after the ']' of a section line");
                break;
            }
            Field field;
            // Each pass moves forward: the position is at neither space nor comment nor a closing
            // ']', so readField takes at least one character or fails.
            if (readField(field, record.section))
                record.fields.push_back(std::move(field));
        }
        if (ok_ && record.section && !closed)
            fail("a section line without ']'");
        if (!ok_)
            record.fields.clear();
        return record;
    }

    bool ok() const noexcept { return ok_; }

private:
    void fail(const std::string &message)
    {
        // Only the first failure of a record is reported, since later ones would mostly follow
        // from it.
        if (ok_)
            errors_.push_back({{file_, chunk_.lineAt(std::min(pos_, text_.size()))}, message});
        ok_ = false;
    }

    void skipSpaceAndComments()
    {
        while (pos_ < text_.size()) {
            if (isSpace(text_[pos_])) {
                ++pos_;
            } else if (text_[pos_] == '#') {
                // A comment ends with its line and not with the record, so fields on the next
                // continuation line are still read.
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    // A quoted part, the opening quote at pos_. A line break inside reads as one space.
    void readQuoted(std::string &piece)
    {
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return;
            // A backslash escapes a quote or another backslash; before any other character it
            // stays as written.
            if (c == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\')) {
                piece += text_[pos_++];
            } else if (c == '\n') {
                // The indentation of the continuation line is dropped, so "one" and an indented
                // "two" on the next line read as "one two".
                while (pos_ < text_.size() && isBlank(text_[pos_]))
                    ++pos_;
                piece += ' ';
            } else {
                piece += c;
            }
        }
        fail("a quoted text without its closing '\"'");
    }

    // One field; false when it failed (the record is then dropped).
    bool readField(Field &field, bool inSection)
    {
        std::string piece;
        // Tells an empty quoted text from nothing at all: x="" has one empty value, while x= is an
        // error.
        bool quoted = false;
        bool inValue = false;
        auto endPart = [&](const char *what) {
            if (piece.empty() && !quoted) {
                fail(what);
                return false;
            }
            field.values.push_back(std::move(piece));
            piece.clear();
            quoted = false;
            return true;
        };
        while (ok_ && pos_ < text_.size()) {
            const char c = text_[pos_];
            // A blank before '=' ends the field, so "in =a" fails on a '=' without a name. Blanks
            // after '=' or ',' are skipped below, so "in= a, b" is one field with two values.
            if (isSpace(c) || c == '#' || (inSection && c == ']'))
                break;
            if (c == '"') {
                quoted = true;
                readQuoted(piece);
            } else if (c == '=') {
                if (inValue) {
                    fail("a second '=' in one field (quote the value)");
                    break;
                }
                if (piece.empty()) {
                    fail("'=' without a name before it");
                    break;
                }
                field.key = std::move(piece);
                piece.clear();
                quoted = false;
                inValue = true;
                field.hasValue = true;
                ++pos_;
                skipSpaceAndComments();
                if (pos_ >= text_.size() || (inSection && text_[pos_] == ']')) {
                    fail("no value after '='");
                    break;
                }
            } else if (c == ',') {
                if (!inValue) {
                    fail("',' outside a value (quote the word)");
                    break;
                }
                if (!endPart("an empty entry in a list"))
                    break;
                ++pos_;
                skipSpaceAndComments();
                if (pos_ >= text_.size() || (inSection && text_[pos_] == ']')) {
                    fail("a list that ends with ','");
                    break;
                }
            } else {
                piece += c;
                ++pos_;
            }
        }
        if (!ok_)
            return false;
        if (inValue)
            return endPart("no value after '='");
        field.key = std::move(piece);
        return true;
    }

    const Chunk &chunk_;
    const std::string &text_;
    const std::string &file_;
    Errors &errors_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace

std::string SourceError::text() const
{
    if (where.file.empty())
        return message;
    return where.file + ":" + std::to_string(where.line) + ": " + message;
}

std::vector<Record> splitRecords(std::string_view text, const std::string &file, Errors &errors)
{
    std::vector<Chunk> chunks;
    int lineNumber = 0;
    size_t start = 0;
    // A text that ends in a line break gives one more empty line at the end, which is counted and
    // skipped. The <= also lets an empty text pass through once.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        const bool atEnd = end >= text.size();
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const size_t content = line.find_first_not_of(" \t");
        // This test comes before the record is parsed, so a line starting with '#' is dropped even
        // within a quoted text that runs over several lines.
        if (content == std::string_view::npos || line[content] == '#') {
            if (atEnd)
                break;
            continue;
        }
        // A line that starts in the first column begins a new record, and an indented one
        // continues the record above.
        if (content == 0) {
            Chunk chunk;
            chunk.text = line;
            chunk.lineStarts.push_back({0, lineNumber});
            chunks.push_back(std::move(chunk));
        } else if (chunks.empty()) {
            errors.push_back({{file, lineNumber}, "an indented line with no record above to continue"});
        } else {
            Chunk &chunk = chunks.back();
            chunk.text += '\n';
            // The offset is taken after the '\n' is added, so it points at the first character of
            // the new line.
            chunk.lineStarts.push_back({chunk.text.size(), lineNumber});
            chunk.text += line;
        }
        if (atEnd)
            break;
    }

    std::vector<Record> records;
    for (const Chunk &chunk : chunks) {
        ChunkReader reader(chunk, file, errors);
        Record record = reader.read();
        // An empty "[]" is passed on as a section without fields, so that the area methods can
        // report it with their own message.
        if (reader.ok() && (!record.fields.empty() || record.section))
            records.push_back(std::move(record));
    }
    return records;
}

} // namespace vtl::mkconfig
