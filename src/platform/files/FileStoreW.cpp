#include "platform/files/FileStoreW.h"

#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "core/Utf.h"
#include "platform/text/CharacterReferences.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace vtl {

namespace {

bool isBlankLine(std::u16string_view line) noexcept
{
    for (char16_t c : line)
        if (!cc::isSpace(c))
            return false;
    return true;
}

// The first CR or LF from start; a CR LF or LF CR pair is one line end.
size_t findLineEnd(std::u16string_view text, size_t start, size_t &endLength) noexcept
{
    for (size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const char16_t other = c == u'\r' ? u'\n' : u'\r';
        endLength = (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
        return i;
    }
    endLength = 0;
    return std::u16string_view::npos;
}

} // namespace

FileStoreW::FileStoreW() : properties(3, -1)
{
    properties[kLastLineOpen] = 0;
}

FileStoreW::~FileStoreW()
{
    releaseLargeText(true);
}

void FileStoreW::releaseLargeText(bool ending) noexcept
{
    if (!largeText_.mapping)
        return;
    // A string that was cleared or given a shorter text keeps its block for reuse.
    const auto *text = reinterpret_cast<const unsigned char *>(wholeText.getString());
    const auto *from = static_cast<const unsigned char *>(largeText_.mapping);
    if (text >= from && text < from + largeText_.mapped) {
        if (!ending)
            return;
        wholeText.placeInBlock(nullptr, 0, nullptr, 0);
    }
    mem::unmapLargeBlock(largeText_);
}

ErrorStoreW &FileStoreW::status()
{
    if (!errorStatus)
        errorStatus = std::make_unique<ErrorStoreW>();
    return *errorStatus;
}

void FileStoreW::setError(int32_t code, const StrStoreW &text)
{
    status().set(code, text);
}

void FileStoreW::clear(uint32_t flags)
{
    fileName.clear();
    wholeText.clear(true);
    lines.clear();
    packed_ = false;
    std::vector<uint32_t>().swap(packedStarts_);
    std::vector<MalformedBytes>().swap(malformedBytes);
    malformedCount = 0;
    documentKindHint = 0;
    properties[kLoadedLength] = -1;
    properties[kLastLineFetched] = -1;
    properties[kLastLineOpen] = 0;
    cursor = LocationRecord(-1, 1, -1);
    lastLineText = nullptr;
    codePage = 0;
    writeBom = 1;
    lineBreakKind = 0;
    if (!(flags & 1))
        errorStatus.reset();
}

FileStoreW &FileStoreW::operator=(const FileStoreW &other)
{
    if (&other == this)
        return *this;
    clear(0);
    for (int i = 0; i < other.getLineCount(); ++i)
        lines.append(new StrStoreW(other.getLineView(i)));
    if (other.errorStatus)
        errorStatus = std::make_unique<ErrorStoreW>(*other.errorStatus);
    else
        errorStatus.reset();
    fileName = other.fileName;
    properties = other.properties;
    codePage = other.codePage;
    scratch = other.scratch;
    writeBom = other.writeBom;
    // A packed text's block is no text to copy; the copy holds the lines as strings.
    if (!other.packed_)
        wholeText = other.wholeText;
    lineBreakKind = other.lineBreakKind;
    return *this;
}

void FileStoreW::appendLines(const FileStoreW &other)
{
    // Counted first: other may be this store.
    const int count = other.getLineCount();
    for (int i = 0; i < count; ++i)
        addText(other.getLineView(i), 0);
}

bool FileStoreW::isEqual(const FileStoreW &other) const
{
    if (&other == this)
        return true;
    if (getLineCount() != other.getLineCount())
        return false;
    for (int i = 0; i < getLineCount(); ++i)
        if (getLineView(i) != other.getLineView(i))
            return false;
    return true;
}

// --- Adding text

void FileStoreW::addPiece(const char16_t *start, size_t count, uint32_t flags, bool first)
{
    StrStoreW piece(std::u16string_view(start, count));
    if (flags & kEscapeHtml) {
        StrStoreW escaped;
        escaped.setHtmlEscaped(piece, nullptr, 4); // & < > only
        piece = std::move(escaped);
    }
    unpack();
    if (first && properties[kLastLineOpen] == 1 && getLineCount() > 0) {
        StrStoreW &last = *lines.items[getLineCount() - 1];
        if ((flags & kJoinWithSpace) && last.isNotEmpty() && !last.endsWithChar(u' '))
            last.appendChar(u' ');
        last += piece;
        return;
    }
    // An open last line without any line (a store cleared in between) starts a new line rather
    // than losing the text.
    pushLine(new StrStoreW(std::move(piece)));
}

bool FileStoreW::packFirstText(std::u16string_view text, uint32_t flags)
{
    // Only an empty store whose block holds nothing a caller may still point into.
    if ((flags & kEscapeHtml) || packed_ || lines.inarray != 0 || !wholeText.isEmpty())
        return false;
    size_t endLength = 0;
    size_t end = findLineEnd(text, 0, endLength);
    if (end == text.npos)
        return false; // one line is one string either way
    uint32_t count = 1;
    for (size_t at = end + endLength; at < text.size(); at = end + endLength, ++count)
        if ((end = findLineEnd(text, at, endLength)) == text.npos)
            break;
    wholeText.dropLocations();
    static_cast<StrStoreW &>(wholeText) = text;
    wholeText.cursor = 0;
    // Each line end becomes one 0 unit, so the lines close up within the copy; its final 0
    // ends a last line that has no line end.
    char16_t *block = wholeText.data();
    packedStarts_.reserve(size_t(count) + 1);
    uint32_t to = 0;
    for (size_t from = 0; from < text.size();) {
        end = findLineEnd(text, from, endLength);
        const size_t stop = end == text.npos ? text.size() : end;
        packedStarts_.push_back(to);
        std::memmove(block + to, text.data() + from, (stop - from) * sizeof(char16_t));
        to += uint32_t(stop - from);
        block[to++] = 0;
        from = stop + endLength;
    }
    packedStarts_.push_back(to);
    packed_ = true;
    const bool open = (flags & kOpenEnd) || ((flags & kOpenEndFromText) && text.back() != u'\n');
    properties[kLastLineOpen] = open ? 1 : 0;
    return true;
}

void FileStoreW::addText(StrStoreW *&text, uint32_t flags)
{
    std::unique_ptr<StrStoreW> owned(text);
    text = nullptr;
    if (!owned)
        owned = std::make_unique<StrStoreW>();
    if (flags & kDecodeReferences) {
        vtl::decodeCharacterReferences(*owned, 0);
        flags &= ~kEscapeHtml;
    }
    if (flags & kCloseOpenLine)
        properties[kLastLineOpen] = 0;
    const std::u16string_view all = owned->view();
    if (packFirstText(all, flags))
        return;
    if ((flags & kOpenEndFromText) && (all.empty() || all.back() != u'\n'))
        flags |= kOpenEnd;

    size_t endLength = 0;
    size_t end = findLineEnd(all, 0, endLength);
    if (end == all.npos && !(flags & kEscapeHtml) && !(properties[kLastLineOpen] == 1 && getLineCount() > 0)) {
        // One new line: the text is stored as it is rather than copied again.
        pushLine(owned.release());
        properties[kLastLineOpen] = (flags & kOpenEnd) ? 1 : 0;
        return;
    }
    addPiece(all.data(), end == all.npos ? all.size() : end, flags, true);
    while (end != all.npos) {
        const size_t start = end + endLength;
        if (start >= all.size())
            break; // a text that ends with a line end has no empty last line
        end = findLineEnd(all, start, endLength);
        addPiece(all.data() + start, (end == all.npos ? all.size() : end) - start, flags, false);
    }
    properties[kLastLineOpen] = (flags & kOpenEnd) ? 1 : 0;
}

void FileStoreW::addText(std::u16string_view text, uint32_t flags)
{
    // The first text of a job's document comes here: packed at once, without a copy to split.
    if (!(flags & kDecodeReferences) && packFirstText(text, flags))
        return;
    StrStoreW *copy = new StrStoreW(text);
    addText(copy, flags);
}

int FileStoreW::pushLine(StrStoreW *line)
{
    std::unique_ptr<StrStoreW> owned(line ? line : new StrStoreW());
    unpack();
    const int index = lines.append(owned.get());
    owned.release();
    return index;
}

// --- Line access

std::u16string_view FileStoreW::getLineView(int index) const noexcept
{
    if (index < 0 || index >= getLineCount())
        return {};
    if (packed_)
        return std::u16string_view(wholeText.getString() + packedStarts_[index],
                                   packedStarts_[index + 1] - packedStarts_[index] - 1);
    // A slot may hold no line: it reads as an empty one.
    return lines.items[index] ? lines.items[index]->view() : std::u16string_view();
}

const char16_t *FileStoreW::lineText(int index) const noexcept
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    return packed_ ? wholeText.getString() + packedStarts_[index] : lines.items[index]->getString();
}

void FileStoreW::unpack() const
{
    if (!packed_)
        return;
    FileStoreW &self = const_cast<FileStoreW &>(*this);
    const int count = getLineCount();
    PointerArrayManagerT<StrStoreW> made;
    made.reserve(uint32_t(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<StrStoreW> line(new StrStoreW(getLineView(i)));
        made.append(line.get());
        line.release();
    }
    self.lines.clear();
    for (int i = 0; i < count; ++i) {
        self.lines.append(made.items[i]);
        made.items[i] = nullptr;
    }
    made.inarray = 0;
    packed_ = false;
    std::vector<uint32_t>().swap(packedStarts_);
    // The block stays until the next load or clear: callers may still hold pointers into it.
}

StrStoreW *FileStoreW::getLineStore(int index) const
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    unpack();
    return lines.items[index];
}

const char16_t *FileStoreW::getLine(int index, LocationRecord *location)
{
    const char16_t *text = lineText(index);
    if (!text)
        return nullptr;
    properties[kLastLineFetched] = index + 1;
    cursor.lineNum = index + 1;
    cursor.charNum = -1;
    if (location && location != &cursor)
        *location = cursor;
    lastLineText = text;
    return lastLineText;
}

const char *FileStoreW::getLineA(char *&cache, int index, LocationRecord *location)
{
    if (index < 0 || index >= getLineCount() || (!packed_ && !lines.items[index]))
        return nullptr;
    // A packed line is converted where it lies, ended by its 0 unit: no line becomes a string.
    const std::u16string_view line = getLineView(index);
    properties[kLastLineFetched] = index + 1;
    cursor.lineNum = index + 1;
    cursor.charNum = -1;
    if (location && location != &cursor)
        *location = cursor;
    return StrStoreW::textInCodePage(line.data(), uint32_t(line.size()), cache, 0);
}

const char16_t *FileStoreW::getLineByIndex(int index)
{
    const char16_t *text = lineText(index);
    if (!text)
        return nullptr;
    properties[kLastLineFetched] = index + 1;
    lastLineText = text;
    return lastLineText;
}

const char16_t *FileStoreW::getNextLine(LocationRecord *location, bool *isLast)
{
    const int32_t line = cursor.lineNum;
    if (isLast)
        *isLast = line >= getLineCount();
    if (line < 1 || line > getLineCount())
        return nullptr;
    const char16_t *text = getLine(line - 1, nullptr);
    if (location)
        *location = cursor;
    cursor.lineNum = line + 1;
    cursor.charNum = -1;
    return text;
}

const char16_t *FileStoreW::getLineTabsAsSpaces(int index)
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    scratch.dropLocations();
    scratch.StrStoreW::operator=(getLineView(index));
    scratch.replaceChar(u'\t', u' ');
    return scratch.getString();
}

std::u16string_view FileStoreW::findFirstNonEmptyLine() const noexcept
{
    for (int i = 0; i < getLineCount(); ++i)
        if (!getLineView(i).empty())
            return getLineView(i);
    return {};
}

bool FileStoreW::setLine(const char16_t *text, int index)
{
    StrStoreW *line = getLineStore(index);
    if (!line)
        return false;
    line->setString(text);
    return true;
}

int FileStoreW::getCompleteLineCount()
{
    const int count = getLineCount();
    return properties[kLastLineOpen] == 1 && count > 0 ? count - 1 : count;
}

int FileStoreW::getLineUtf8Length(int index) const noexcept
{
    if (index < 0 || index >= getLineCount())
        return 0;
    return utf8Length(getLineView(index)) + getLineBreakLength(lineBreakKind);
}

// --- Whole-text views

const char16_t *FileStoreW::getText(StrStoreW &out, uint32_t flags) const
{
    // Built aside: out may be one of the lines.
    std::u16string text;
    if (flags & 8)
        text = out.view();
    const std::u16string_view separator = (flags & 2) ? u"\r\n" : u"\n";
    for (int i = 0; i < getLineCount(); ++i) {
        if (i > 0)
            text += separator;
        text += getLineView(i);
    }
    out = text;
    return (flags & 4) ? out.getString() : nullptr;
}

int64_t FileStoreW::getTextLength(uint32_t flags) const noexcept
{
    int64_t total = 0;
    for (int i = 0; i < getLineCount(); ++i)
        total += int64_t(getLineView(i).size());
    const int breakLength = getLineBreakLength(lineBreakKind);
    if ((flags & 1) && breakLength == 0)
        return total + int64_t(getLineCount()) * 3 / 2;
    return total + int64_t(getLineCount()) * breakLength;
}

int FileStoreW::getTextWithLocations(StrStoreEx *out, uint32_t flags)
{
    if (!out)
        return -1;
    if (!(flags & 1))
        return 0;
    cursor = LocationRecord(-1, 1, -1);
    out->clear(false);
    const int count = getLineCount();
    // Sized once: grown by appends, a sheet's copy would keep up to half its size again as slack.
    uint64_t units = (flags & 2) && count > 0 ? uint64_t(count - 1) : 0;
    for (int i = 0; i < count; ++i)
        units += getLineView(i).size();
    if (units < UINT32_MAX / 2 - 2)
        out->reserve(uint32_t(units) + 1);
    for (int i = 0; i < count; ++i) {
        const std::u16string_view line = getLineView(i);
        if (!line.empty())
            out->appendWithLocation(line.data(), line.data() + line.size() - 1, LocationRecord(-1, i + 1, 1));
        // The separating space simply follows the line's last column.
        if ((flags & 2) && i + 1 < count)
            out->StrStoreW::appendChar(u' ');
    }
    return 0;
}

// --- Operations over all lines

namespace {

bool isLeadingSpace(char16_t c) noexcept
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || (c > 0xFF && cc::isSpace(c));
}

// Where the text starts the line after leading white space; npos when it does not.
size_t startOfLineMatch(std::u16string_view line, std::u16string_view find, bool ignoreCase) noexcept
{
    size_t start = 0;
    while (start < line.size() && isLeadingSpace(line[start]))
        ++start;
    const std::u16string_view rest = line.substr(start);
    if (rest.size() >= find.size() &&
        (find.empty() || (ignoreCase ? cc::asciiLower(rest[0]) == cc::asciiLower(find[0]) : rest[0] == find[0])) &&
        (ignoreCase ? cc::equalIgnoreCaseN(rest.data(), find.data(), find.size())
                    : rest.substr(0, find.size()) == find))
        return start;
    return std::u16string_view::npos;
}

// The first place from at on, before end, that holds one of the two units; end when none does.
// Four units are tested at a time: a long document is mostly lines without the unit.
uint32_t findUnit(const char16_t *block, uint32_t at, uint32_t end, char16_t one, char16_t other) noexcept
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kLow = 0x0001000100010001ull;
        constexpr uint64_t kHigh = 0x8000800080008000ull;
        const uint64_t ones = kLow * one;
        const uint64_t others = kLow * other;
        for (; at + 4 <= end; at += 4) {
            uint64_t units;
            std::memcpy(&units, block + at, sizeof units);
            const uint64_t a = units ^ ones;
            const uint64_t b = units ^ others;
            // A lane that is zero in a or b holds one of the units.
            const uint64_t hits = ((a - kLow) & ~a & kHigh) | ((b - kLow) & ~b & kHigh);
            if (hits)
                return at + uint32_t(__builtin_ctzll(hits) / 16);
        }
    }
    for (; at < end; ++at)
        if (block[at] == one || block[at] == other)
            return at;
    return end;
}

} // namespace

int FileStoreW::findLine(const char16_t *text, uint32_t flags)
{
    if (!text)
        return -2;
    const std::u16string_view find(text);
    const bool ignoreCase = !(flags & 1);
    int count = getLineCount();
    if ((flags & 8) && count > 50)
        count = 50;
    const auto found = [&](int i, size_t at) {
        if (flags & 2)
            cursor = LocationRecord(-1, i + 1, int32_t(at) + 1);
        return i;
    };
    if (packed_ && count > 0 && !(flags & 4) && !find.empty() && !isLeadingSpace(find[0])) {
        // A line can start with the text only where its first unit is: the packed block is
        // scanned for that unit, and only the lines it lies in are looked at. Most lines of a
        // long document hold none, and the scan is far cheaper than a look at each line.
        const char16_t first = find[0];
        const char16_t twin =
            ignoreCase ? (cc::asciiLower(first) != first ? cc::asciiLower(first) : cc::asciiUpper(first)) : first;
        const char16_t *const block = wholeText.getString();
        uint32_t at = packedStarts_[0];
        const uint32_t end = packedStarts_[size_t(count)];
        while (at < end) {
            at = findUnit(block, at, end, first, twin);
            if (at >= end)
                break;
            const auto next = std::upper_bound(packedStarts_.begin(), packedStarts_.begin() + count + 1, at);
            const int i = int(next - packedStarts_.begin()) - 1;
            const size_t start = startOfLineMatch(getLineView(i), find, ignoreCase);
            if (start != std::u16string_view::npos)
                return found(i, start);
            at = *next;
        }
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        const std::u16string_view line = getLineView(i);
        size_t at = std::u16string_view::npos;
        if (flags & 4) {
            if (find.empty())
                at = 0;
            else if (int p = textsearch::findIn(line, find, 0, ignoreCase); p >= 0)
                at = size_t(p);
        } else {
            at = startOfLineMatch(line, find, ignoreCase);
        }
        if (at != std::u16string_view::npos)
            return found(i, at);
    }
    return -1;
}

int FileStoreW::collapseBlankLines()
{
    const int count = getLineCount();
    bool pair = false;
    for (int i = 1; i < count && !pair; ++i)
        pair = isBlankLine(getLineView(i - 1)) && isBlankLine(getLineView(i));
    if (!pair)
        return 0;
    unpack();
    // The lines are compacted in place; the store's other fields stay as they are.
    int removed = 0;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        StrStoreW *line = lines.items[i];
        lines.items[i] = nullptr;
        if (kept > 0 && isBlankLine(line->view()) && isBlankLine(lines.items[kept - 1]->view())) {
            delete line;
            ++removed;
            continue;
        }
        lines.items[kept++] = line;
    }
    while (kept > 0 && isBlankLine(lines.items[kept - 1]->view())) {
        delete lines.items[--kept];
        lines.items[kept] = nullptr;
        ++removed;
    }
    lines.inarray = kept;
    lastLineText = nullptr; // it may have pointed into a removed line
    return removed;
}

bool FileStoreW::hasNonBlankContent() const noexcept
{
    for (int i = 0; i < getLineCount(); ++i)
        for (char16_t c : getLineView(i))
            if (!cc::isHtmlSpace(c))
                return true;
    return false;
}

bool FileStoreW::isAllBlank() const noexcept
{
    for (int i = 0; i < getLineCount(); ++i)
        if (!isBlankLine(getLineView(i)))
            return false;
    return true;
}

void FileStoreW::decodeCharacterReferences()
{
    unpack();
    for (int i = 0; i < getLineCount(); ++i)
        vtl::decodeCharacterReferences(*lines.items[i], 0);
}

int FileStoreW::replaceInLines(const char16_t *from, const char16_t *to)
{
    int total = 0;
    unpack();
    for (int i = 0; i < getLineCount(); ++i)
        total += lines.items[i]->replaceAll(from, to);
    return total;
}

void FileStoreW::recomputeLineLengths() noexcept
{
    if (packed_)
        return; // nobody was handed a packed line's buffer
    for (int i = 0; i < getLineCount(); ++i) {
        StrStoreW &line = *lines.items[i];
        if (line.data())
            line.setStringLength(wideLength(line.data()) + 1, nullptr); // never grows, so never raises
    }
}

void FileStoreW::shrinkToFit()
{
    auto shrink = [](StrStoreW &s) {
        if (uint32_t(s.length()) + 1 < s.capacity() || (s.isEmpty() && s.data()))
            s.shrinkToFit();
    };
    shrink(fileName);
    scratch.shrinkToFit();
    if (packed_)
        return; // the block is already its text's size
    for (int i = 0; i < getLineCount(); ++i)
        shrink(*lines.items[i]);
    lines.shrinkArrayLength();
    wholeText.shrinkToFit();
}

// --- Further operations

std::u16string detail::runtimeErrorText(int error)
{
    char buffer[256];
    // The GNU form: the message may or may not be put into the buffer.
    const char *message = strerror_r(error, buffer, sizeof buffer);
    return fromUtf8(message ? message : "");
}

bool fileExistsWithSize(const char16_t *path, uint32_t *size)
{
    if (size)
        *size = 0;
    if (!path)
        return false;
    struct stat info;
    if (::stat(toPathBytes(path).c_str(), &info) != 0)
        return false;
    if (size)
        *size = static_cast<uint32_t>(static_cast<uint64_t>(info.st_size));
    return true;
}

const StrStoreW &defaultHtmlExtensions()
{
    static const StrStoreW extensions(u"htm,html,shtm,shtml,asa,asp,aspx,cfm,cfml,dwt,inc,jsp,php,php3,php4,rt,sgml,"
                                      u"sgm,smi,smil,tpl,vtm,vtml,wml,xhtml");
    return extensions;
}

int getDocumentKindFromExtension(const StrStoreW &extension)
{
    if (extension.isEmpty())
        return 10;
    return extension.findListItemNoCase(defaultHtmlExtensions(), 1) >= 0 ? 1 : 7;
}

} // namespace vtl
