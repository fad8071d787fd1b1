// Reading a store through its cursor: white space, tests at and after the cursor, tokens, and
// text up to a delimiter on one line or across lines. The lines are never changed here.
//
// Two conventions live side by side, each operation keeping its own: most read from the current
// character on; peekNextChar, hasCharAhead, hasTextAhead and readToDelimiter start after it.
#include "platform/files/FileStoreW.h"

#include "core/CharClass.h"

#include <string_view>

namespace vtl {

namespace {

constexpr size_t npos = std::u16string_view::npos;

// Where the operations that look after the current character start.
size_t afterCurrent(std::u16string_view line, size_t index) noexcept
{
    // The result never passes line.size(), so it can serve as a search start. In "ab", index 0
    // gives 1, while index 1 and index 2 both give 2.
    return index >= line.size() ? line.size() : index + 1;
}

size_t findFrom(std::u16string_view line, std::u16string_view find, size_t start) noexcept
{
    // A start equal to the length is allowed: an empty text matches there, any other does not.
    if (start > line.size())
        return npos;
    return line.find(find, start);
}

bool isXmlNameStart(char16_t c) noexcept
{
    return cc::isAsciiLetter(c) || c == u':' || c == u'_' || isXmlNameStartCharNonAscii(c);
}

} // namespace

// The view points into the store's own line and lasts only while that line does. On false, the
// argument keeps the value the caller gave it. A lineNum of 0, before the first line, gives false.
bool FileStoreW::cursorLine(std::u16string_view &line) const noexcept
{
    const int index = cursor.lineNum - 1;
    if (index < 0 || index >= getLineCount())
        return false;
    line = getLineView(index);
    return true;
}

// A column outside the line (set by a caller) is held to the line's end.
int FileStoreW::currentIndex(std::u16string_view line) const noexcept
{
    // Columns are 1-based and indexes 0-based: charNum 3 gives index 2, while 1, 0 and -1 all give
    // index 0.
    const int index = cursor.charNum < 1 ? 0 : cursor.charNum - 1;
    const int length = int(line.size());
    return index > length ? length : index;
}

// A line's text is followed by a 0 unit, packed or not.
char16_t FileStoreW::getCursorChar() const noexcept
{
    std::u16string_view line;
    if (!cursorLine(line))
        return 0;
    const size_t index = size_t(currentIndex(line));
    return index < line.size() ? line[index] : 0;
}

// At the line's end this points at the terminating 0 unit. Null means that the cursor is on no
// line.
const char16_t *FileStoreW::getCursorText() const noexcept
{
    std::u16string_view line;
    return cursorLine(line) ? lineText(cursor.lineNum - 1) + currentIndex(line) : nullptr;
}

char16_t FileStoreW::peekNextChar(uint32_t flags) const noexcept
{
    std::u16string_view text;
    if (!cursorLine(text))
        return 0;
    const size_t index = size_t(currentIndex(text));
    if (index >= text.size())
        return 0;
    // Flag 1 passes over white space, but never over the line's end. In "a  b" with the cursor on
    // the a, the result is a space without the flag and b with it.
    size_t next = index + 1;
    if (flags & 1)
        while (next < text.size() && cc::isSpace(text[next]))
            ++next;
    return next < text.size() ? text[next] : 0;
}

// The test is on the current character, so a cursor on the last character is not yet at the end. A
// lineNum of 0 is not the end either, even in an empty store.
bool FileStoreW::isAtEnd() const noexcept
{
    const int32_t line = cursor.lineNum;
    if (line < 0 || line > getLineCount())
        return true;
    return line >= 1 && line == getLineCount() && getCursorChar() == 0;
}

int FileStoreW::hasCharAhead(char16_t character, uint32_t flags) const noexcept
{
    std::u16string_view text;
    if (!(flags & 1) || !cursorLine(text))
        return 0;
    return text.find(character, afterCurrent(text, size_t(currentIndex(text)))) != npos ? 1 : 0;
}

int FileStoreW::hasTextAhead(const char16_t *text, uint32_t flags) const noexcept
{
    std::u16string_view view;
    if (!text || !(flags & 1) || !cursorLine(view))
        return 0;
    return findFrom(view, text, afterCurrent(view, size_t(currentIndex(view)))) != npos ? 1 : 0;
}

bool FileStoreW::matchAtCursor(const char16_t *text, uint32_t flags) noexcept
{
    std::u16string_view view;
    if (!text || !cursorLine(view))
        return false;
    // White space is skipped in a local index, so a failed match, or one without flag 2, leaves
    // the cursor where it was.
    size_t at = size_t(currentIndex(view));
    if (flags & 1)
        while (at < view.size() && cc::isSpace(view[at]))
            ++at;
    // Keeps the substr call below in range. It also means that nothing matches at the line's end,
    // not even an empty text.
    if (at >= view.size())
        return false;
    const std::u16string_view find(text);
    if (view.substr(at, find.size()) != find)
        return false;
    // Flag 2 puts the cursor behind the match. For "<" in "  <a" from column 1 with flags 3, the
    // match is at index 2 and charNum becomes 4, the a.
    if (flags & 2)
        cursor.charNum = int32_t(at + find.size()) + 1;
    return true;
}

void FileStoreW::setCursorToPointer(const char16_t *position) noexcept
{
    std::u16string_view line;
    if (!position || !cursorLine(line))
        return;
    const char16_t *start = lineText(cursor.lineNum - 1);
    // Takes pointers into the cursor's own line only, its terminating 0 included; any other leaves
    // the cursor alone.
    if (position >= start && position <= start + line.size())
        cursor.charNum = int32_t(position - start) + 1;
}

// Returns 0 with the cursor on the next character that is not white space, over line ends if need
// be. When there is none, it returns 1 and the cursor stays put, unlike in readToken, which moves
// to the end.
int FileStoreW::skipWhitespace() noexcept
{
    std::u16string_view line;
    if (!cursorLine(line))
        return 1;
    size_t at = size_t(currentIndex(line));
    for (int i = cursor.lineNum - 1; i < getLineCount(); ++i, at = 0) {
        const std::u16string_view text = getLineView(i);
        while (at < text.size() && cc::isSpace(text[at]))
            ++at;
        if (at < text.size()) {
            cursor.lineNum = i + 1;
            cursor.charNum = int32_t(at) + 1;
            return 0;
        }
    }
    return 1;
}

// The token is one of / < = >, a quoted value without its quotes, or a run of name characters, and
// the cursor ends up behind it. An empty out can mean that no token was left or that the quoted
// value was empty.
void FileStoreW::readToken(StrStoreW &out, int mode)
{
    out.clear();
    std::u16string_view start;
    if (!cursorLine(start))
        return;
    int i = cursor.lineNum - 1;
    size_t k = size_t(currentIndex(start));
    // White space, over line ends.
    for (;;) {
        const std::u16string_view text = getLineView(i);
        while (k < text.size() && cc::isSpace(text[k]))
            ++k;
        if (k < text.size())
            break;
        cursor.lineNum = i + 1;
        cursor.charNum = int32_t(text.size()) + 1;
        if (i + 1 >= getLineCount())
            return;
        ++i;
        k = 0;
    }
    std::u16string_view text = getLineView(i);
    const char16_t d = text[k];
    if (d == u'/' || d == u'<' || d == u'=' || d == u'>') {
        out.appendChar(d);
        cursor.lineNum = i + 1;
        cursor.charNum = int32_t(k) + 2;
        return;
    }
    if (d == u'"' || d == u'\'') {
        // A quoted value may run over lines; each line end becomes one space.
        size_t from = k + 1;
        for (;;) {
            // Only the same kind of quote closes the value, so "it's" in double quotes keeps its
            // apostrophe. Without a closing quote, everything up to the store's end is taken.
            const size_t close = text.find(d, from);
            if (close != npos) {
                out += text.substr(from, close - from);
                cursor.lineNum = i + 1;
                cursor.charNum = int32_t(close) + 2;
                return;
            }
            out += text.substr(from);
            cursor.lineNum = i + 1;
            cursor.charNum = int32_t(text.size()) + 1;
            if (i + 1 >= getLineCount())
                return;
            out.appendChar(u' ');
            ++i;
            text = getLineView(i);
            from = 0;
        }
    }
    // The first character is taken whatever it is, so each token moves the cursor on. In mode 0,
    // "data-x=1" gives "data-x" and leaves the cursor on the = at column 7.
    size_t end = k + 1;
    if (mode == 1) {
        if (isXmlNameStart(d))
            while (end < text.size() && isXmlNameChar(text[end]))
                ++end;
    } else {
        while (end < text.size() && (cc::isLetter(text[end]) || cc::isDigit(text[end]) || text[end] == u'-'))
            ++end;
    }
    out += text.substr(k, end - k);
    cursor.lineNum = i + 1;
    cursor.charNum = int32_t(end) + 1;
}

int FileStoreW::readToCharOnLine(StrStoreEx *out, char16_t character, uint32_t flags)
{
    if (out)
        out->clear(false);
    if (!(flags & 1) || cursor.lineNum < 1)
        return 0;
    // Saved first because getLine sets the cursor's column to -1.
    const int32_t column = cursor.charNum;
    if (!getLine(cursor.lineNum - 1, nullptr))
        return 0;
    std::u16string_view text;
    cursorLine(text);
    size_t index = column < 1 ? 0 : size_t(column - 1);
    if (index > text.size())
        index = text.size();
    // The search starts after the current character, but the copy starts with it. In "=a=b" from
    // column 1, looking for =, out becomes "=a" and the cursor goes to column 3.
    const size_t found = text.find(character, afterCurrent(text, index));
    if (found == npos)
        return 0;
    if (out)
        out->StrStoreW::operator+=(text.substr(index, found - index));
    cursor.charNum = int32_t(found) + 1;
    return 1;
}

int FileStoreW::readToDelimiter(StrStoreEx &out, const char16_t *delimiter, uint32_t flags)
{
    if (!delimiter)
        return -2;
    out.clear(false);
    if (!(flags & 1))
        return 0;
    const int32_t column = cursor.charNum;
    if (!getLine(cursor.lineNum - 1, nullptr))
        return 0;
    const std::u16string_view find(delimiter);
    std::u16string_view text;
    cursorLine(text);
    size_t start = 0;
    if (column >= 1) {
        // The 1-based column of the current character is also the 0-based index of the one after
        // it. In "ab;c" from column 1 with ";", out gets "b" and the cursor goes to column 4. A
        // column below 1 reads the line from its first character.
        start = size_t(column);
        if (start - 1 >= text.size())
            start = text.size(); // the current character is the line's terminating 0
    }
    for (;;) {
        const size_t found = findFrom(text, find, start);
        if (found != npos) {
            out.StrStoreW::operator+=(text.substr(start, found - start));
            cursor.charNum = int32_t(found + find.size()) + 1;
            if (flags & 2)
                out.collapseWhitespace(0);
            return 1;
        }
        // Without flag 4, or on the last line, a miss also drops what earlier lines had put into
        // out.
        if (!(flags & 4) || cursor.lineNum >= getLineCount()) {
            out.clear(false);
            return 0;
        }
        out.dropLocations();
        out.StrStoreW::operator+=(text.substr(start));
        out.StrStoreW::appendChar(u' ');
        // The 1-based number of this line is the 0-based index of the next, so getLine moves the
        // cursor one line down.
        getLine(cursor.lineNum, nullptr);
        cursorLine(text);
        start = 0;
    }
}

// Returns 0 when the delimiter is found within one line, else -3 with the cursor behind the last
// line. The keep mask matters because bit 1 in flags, which the callers require, would mean
// kOpenEnd to addText. From "ab" and "cd;e", the destination gets "ab" as a closed line and "cd"
// as an open one.
int FileStoreW::readUntil(FileStoreW *destination, std::u16string_view delimiter, uint32_t flags, uint32_t keep,
                          bool text)
{
    int i = cursor.lineNum < 1 ? 0 : cursor.lineNum - 1;
    if (i >= getLineCount())
        return -3;
    size_t start = size_t(currentIndex(getLineView(i)));
    for (; i < getLineCount(); ++i, start = 0) {
        const std::u16string_view line = getLineView(i);
        const size_t found = findFrom(line, delimiter, start);
        if (found != npos) {
            // A piece before the delimiter is left open: the text read goes on from there.
            if (destination && found > 0)
                destination->addText(line.substr(start, found - start), (flags & keep) | kOpenEnd);
            cursor.lineNum = i + 1;
            // readToText goes on behind the delimiter, while readToChar stops on it.
            cursor.charNum = int32_t(found + (text ? delimiter.size() : 0)) + 1;
            return 0;
        }
        if (destination)
            destination->addText(start < line.size() ? line.substr(start) : std::u16string_view(), flags & keep);
        cursor.lineNum = i + 1;
        cursor.charNum = int32_t(line.size()) + 1;
    }
    return -3;
}

// The result is 0 whether or not the character was found; the cursor's place tells. A null
// destination only moves the cursor. The destination must be another store, since it is cleared
// before the reading starts.
int FileStoreW::readToChar(FileStoreW *destination, char16_t character, uint32_t flags)
{
    if (!(flags & 1))
        return 0;
    if (destination)
        destination->clear(0);
    readUntil(destination, std::u16string_view(&character, 1), flags, kEscapeHtml | kDecodeReferences, false);
    return 0;
}

int FileStoreW::readToText(FileStoreW *destination, const char16_t *delimiter, uint32_t flags)
{
    if (!destination)
        return -1;
    if (!delimiter)
        return -2;
    if (!(flags & 1))
        return 0;
    destination->clear(0);
    // On -3 the destination keeps the text read up to the store's end. Of the addText flags, only
    // kEscapeHtml gets through here.
    return readUntil(destination, delimiter, flags, kEscapeHtml, true);
}

} // namespace vtl
