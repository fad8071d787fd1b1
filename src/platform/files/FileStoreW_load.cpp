// Loading text files: reading the bytes, deciding the encoding, testing and converting the bytes,
// splitting the text into lines; and the probes that guess what kind of content was loaded.
#include "platform/files/FileStoreW.h"
#include "platform/files/TextSniff.h"

#include "core/Ansi.h"
#include "core/CharClass.h"
#include "core/CodePage.h"
#include "core/Memory.h"
#include "core/Utf.h"
#include "platform/url/LinkSchemes.h"
#include "platform/text/TextDecoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

namespace vtl {

namespace {

struct Release {
    void operator()(void *block) const noexcept { mem::release(block); }
};

// From this size on, a file's bytes and its decoded text lie in blocks of fresh memory on huge
// pages where the system offers them: a few page faults for the block, not one for each page.
constexpr size_t kLargeFile = 1024 * 1024;

// The bytes of a file read whole: on the heap, or in a large block.
class ReadBuffer {
public:
    ReadBuffer() = default;
    ReadBuffer(const ReadBuffer &) = delete;
    ReadBuffer &operator=(const ReadBuffer &) = delete;
    ~ReadBuffer()
    {
        if (large_.mapping)
            mem::unmapLargeBlock(large_);
        else
            mem::release(heap_);
    }
    // Null when the memory cannot be had.
    uint8_t *take(size_t bytes) noexcept
    {
        if (bytes >= kLargeFile && mem::mapLargeBlock(bytes, large_, true))
            return large_.start;
        heap_ = static_cast<uint8_t *>(mem::allocate(bytes));
        return heap_;
    }

private:
    uint8_t *heap_ = nullptr;
    mem::LargeBlock large_;
};

bool startsWithNoCase(const char16_t *text, std::u16string_view prefix) noexcept
{
    size_t i = 0;
    for (; i < prefix.size(); ++i)
        if (text[i] == 0 || !cc::equalIgnoreCase(text[i], prefix[i]))
            return false;
    return true;
}

// Bytes [begin, end) of 8-bit text.
struct ByteText {
    const uint8_t *begin;
    const uint8_t *end;

    size_t size() const noexcept { return size_t(end - begin); }
    bool startsWith(const char *prefix, bool ignoreCase) const noexcept
    {
        const size_t n = std::strlen(prefix);
        if (size() < n)
            return false;
        for (size_t i = 0; i < n; ++i) {
            const char16_t a = begin[i], b = uint8_t(prefix[i]);
            if (ignoreCase ? !cc::equalIgnoreCase(a, b) : a != b)
                return false;
        }
        return true;
    }
    // The first place at or after from where find begins, ignoring ASCII case; null when none.
    // Only the places holding find's first byte are compared: the search may cross a whole
    // document.
    const uint8_t *findNoCase(const uint8_t *from, const char *find) const noexcept
    {
        const uint8_t lower = uint8_t(cc::asciiLower(char16_t(uint8_t(find[0]))));
        const uint8_t upper = uint8_t(cc::asciiUpper(char16_t(uint8_t(find[0]))));
        for (const uint8_t *p = from; p < end; ++p) {
            if (lower == upper) {
                p = static_cast<const uint8_t *>(std::memchr(p, lower, size_t(end - p)));
                if (!p)
                    return nullptr;
            } else if (*p != lower && *p != upper) {
                continue;
            }
            if (ByteText{p, end}.startsWith(find, true))
                return p;
        }
        return nullptr;
    }
};

bool isByteSpace(uint8_t b) noexcept
{
    return cc::isSpace(char16_t(b));
}

bool guessUtf16LittleEndian(const uint8_t *bytes, uint32_t byteCount) noexcept
{
    uint32_t units = byteCount / 2;
    if (units > 1024)
        units = 1024;
    for (uint32_t i = 0; i < units; ++i)
        if (bytes[2 * i] == 0x20 && bytes[2 * i + 1] == 0)
            return true;
    return false;
}

// The encoding value of an XML declaration at the start of text; false when there is none.
bool declaredXmlEncoding(ByteText text, std::u16string &name)
{
    const uint8_t *close = nullptr;
    for (const uint8_t *p = text.begin + 5; p < text.end; ++p) {
        const uint8_t c = *p;
        if (c == 0 || c == '\n' || c == '\r' || c == '>')
            return false;
        if (c == '?') {
            if (p + 1 < text.end && p[1] == '>') {
                close = p + 1;
                break;
            }
            return false;
        }
    }
    if (!close)
        return false;
    const std::u16string declaration =
        ansiToWide(std::string_view(reinterpret_cast<const char *>(text.begin), size_t(close - text.begin) + 1));
    size_t at = std::u16string::npos;
    for (size_t i = 0; i + 8 <= declaration.size() && at == std::u16string::npos; ++i)
        if (cc::startsWithNoCase(std::u16string_view(declaration).substr(i), u"encoding"))
            at = i + 8;
    if (at == std::u16string::npos)
        return false;
    // The value may stand in double quotes or in apostrophes, as XML allows both.
    const size_t open = declaration.find_first_of(u"\"'", at);
    if (open == std::u16string::npos)
        return false;
    const size_t end = declaration.find(declaration[open], open + 1);
    if (end == std::u16string::npos)
        return false;
    name = declaration.substr(open + 1, end - open - 1);
    return true;
}

// The charset of the first meta element (after its "charset="); false when there is none.
bool declaredMetaCharset(ByteText text, std::u16string &name)
{
    const uint8_t *meta = text.findNoCase(text.begin, "<meta");
    if (!meta)
        return false;
    const uint8_t *key = text.findNoCase(meta + 5, "charset=");
    if (!key)
        return false;
    const uint8_t *value = key + 8;
    size_t count = 0;
    while (count < 32 && value + count < text.end && value[count] != 0)
        ++count;
    const std::u16string rest = ansiToWide(std::string_view(reinterpret_cast<const char *>(value), count));
    size_t i = 0;
    while (i < rest.size() && cc::isSpace(rest[i]))
        ++i;
    if (i < rest.size() && (rest[i] == u'"' || rest[i] == u'\''))
        ++i;
    else if (i >= rest.size() || !cc::isLetter(rest[i]))
        return false;
    const size_t start = i;
    while (i < rest.size() && (cc::isLetter(rest[i]) || cc::isDigit(rest[i]) || rest[i] == u'_' || rest[i] == u'-'))
        ++i;
    name = rest.substr(start, i - start);
    return true;
}

// The name in double quotes after "@charset", on the same line.
bool declaredCssCharset(ByteText text, std::u16string &name)
{
    const uint8_t *open = nullptr;
    for (const uint8_t *p = text.begin + 8; p < text.end; ++p) {
        if (*p == 0 || *p == '\n' || *p == '\r')
            return false;
        if (*p != '"')
            continue;
        if (!open) {
            open = p;
            continue;
        }
        name = ansiToWide(std::string_view(reinterpret_cast<const char *>(open + 1), size_t(p - open - 1)));
        return true;
    }
    return false;
}

// Units of UTF-16 in the given byte order, up to the first 0 unit; a last odd byte counts as
// a unit of its own.
void setUtf16Text(StrStoreW &out, const uint8_t *bytes, uint32_t count, bool bigEndian)
{
    const uint32_t units = (count + 1) / 2; // the buffer has zero bytes after the data
    std::unique_ptr<char16_t, Release> block(
        static_cast<char16_t *>(mem::allocate((size_t(units) + 1) * sizeof(char16_t))));
    if (!block)
        throw EOutOfMemoryError(u"StrStoreW::setStringFromCodePage()");
    uint32_t n = 0;
    for (; n < units; ++n) {
        const uint8_t first = bytes[2 * n], second = bytes[2 * n + 1];
        const char16_t c = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        if (c == 0)
            break;
        block.get()[n] = c;
    }
    block.get()[n] = 0;
    out.adoptBuffer(block.release(), n);
}

// Whether the 16 bytes at p are all ASCII.
bool asciiBlock(const uint8_t *p) noexcept
{
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))) == 0;
#else
    uint64_t two[2];
    std::memcpy(two, p, 16);
    return ((two[0] | two[1]) & 0x8080808080808080ull) == 0;
#endif
}

// The 16 ASCII bytes at p as 16 units at to.
void widenAsciiBlock(const uint8_t *p, char16_t *to) noexcept
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 8), _mm_unpackhi_epi8(bytes, zero));
#else
    for (int k = 0; k < 16; ++k)
        to[k] = p[k];
#endif
}

// Well-formed UTF-8 into UTF-16, as every converter decodes it; false, with out untouched, at
// the first ill-formed sequence or a second signature, which the general converter handles.
// Runs of ASCII go sixteen bytes at a time: most documents are nearly all ASCII.
bool setWellFormedUtf8Text(StrStoreW &out, const uint8_t *bytes, uint32_t count, mem::LargeBlock &large)
{
    if (count == 0 || (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF))
        return false;
    // Every unit begins at a non-continuation byte; a four-byte sequence makes two units.
    uint32_t units = 0;
    for (uint32_t i = 0; i < count;) {
        if (count - i >= 16 && asciiBlock(bytes + i)) {
            units += 16;
            i += 16;
            continue;
        }
        units += (bytes[i] & 0xC0) != 0x80 ? (bytes[i] >= 0xF0 ? 2 : 1) : 0;
        ++i;
    }
    // A large text is written into a block that the caller keeps (a placed block has fewer than
    // 2^30 units); a smaller one into a heap block that the string takes over.
    const size_t bytesWanted = (size_t(units) + 1) * sizeof(char16_t);
    mem::LargeBlock placed;
    if (bytesWanted >= kLargeFile && units < (1u << 29))
        (void)mem::mapLargeBlock(bytesWanted, placed, true);
    std::unique_ptr<char16_t, Release> block(placed.start ? nullptr
                                                          : static_cast<char16_t *>(mem::allocate(bytesWanted)));
    if (!placed.start && !block)
        throw EOutOfMemoryError(u"StrStoreW::setStringFromCodePage()");
    // Given back on every way out but the one that hands it to the caller.
    struct Unmap {
        mem::LargeBlock &block;
        ~Unmap() { mem::unmapLargeBlock(block); }
    } unmap{placed};
    char16_t *to = placed.start ? reinterpret_cast<char16_t *>(placed.start) : block.get();
    char16_t *const first = to;
    const char16_t *const limit = to + units;
    auto continuation = [](uint8_t b) { return (b & 0xC0) == 0x80; };
    for (uint32_t i = 0; i < count;) {
        if (count - i >= 16 && asciiBlock(bytes + i)) {
            widenAsciiBlock(bytes + i, to);
            to += 16;
            i += 16;
            continue;
        }
        const uint8_t b = bytes[i];
        const uint32_t left = count - i;
        if (b < 0x80) {
            *to++ = b;
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF && left >= 2 && continuation(bytes[i + 1])) {
            *to++ = char16_t((b & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && left >= 3) {
            const uint8_t b1 = bytes[i + 1], b2 = bytes[i + 2];
            const uint8_t min = b == 0xE0 ? 0xA0 : 0x80, max = b == 0xED ? 0x9F : 0xBF;
            if (b1 < min || b1 > max || !continuation(b2))
                return false;
            *to++ = char16_t((b & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && left >= 4) {
            const uint8_t b1 = bytes[i + 1], b2 = bytes[i + 2], b3 = bytes[i + 3];
            const uint8_t min = b == 0xF0 ? 0x90 : 0x80, max = b == 0xF4 ? 0x8F : 0xBF;
            if (b1 < min || b1 > max || !continuation(b2) || !continuation(b3))
                return false;
            const uint32_t c =
                uint32_t(b & 0x07) << 18 | uint32_t(b1 & 0x3F) << 12 | uint32_t(b2 & 0x3F) << 6 | uint32_t(b3 & 0x3F);
            *to++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *to++ = char16_t(0xDC00 + (c & 0x3FF));
            i += 4;
        } else {
            return false;
        }
    }
    if (to != limit)
        return false;
    *to = 0;
    if (!placed.start) {
        out.adoptBuffer(block.release(), units);
        return true;
    }
    out.placeInBlock(first, units + 1, first, units);
    large = placed;
    placed = mem::LargeBlock();
    return true;
}

// The first index at or after from, below n, of a unit up to CR (only those may end a line);
// n when there is none. Eight units are tested at a time.
uint32_t nextControlUnit(const char16_t *text, uint32_t from, uint32_t n) noexcept
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i zero = _mm_setzero_si128();
    for (; n - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
        // A unit at most CR saturates to 0 when CR is taken from it.
        const int low = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(units, cr), zero));
        if (low != 0)
            return from + static_cast<uint32_t>(std::countr_zero(static_cast<unsigned>(low))) / 2;
    }
#endif
    for (; from < n; ++from)
        if (text[from] <= u'\r')
            return from;
    return n;
}

// A regular file opened for reading, or null with error: opening does not wait for a pipe's writer.
std::FILE *openRegularFile(const std::string &path, int &error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE *file = ::fdopen(fd, "rb");
    if (!file) {
        error = errno;
        ::close(fd);
    }
    return file;
}

std::FILE *openForReading(const std::string &path, const char *mode, int &error, bool regularOnly)
{
    if (regularOnly)
        return openRegularFile(path, error);
    std::string how = mode && *mode ? mode : "rb";
    if (how.find('e') == std::string::npos)
        how += 'e'; // not inherited by the programs the engine starts
    std::FILE *file = std::fopen(path.c_str(), how.c_str());
    if (!file) {
        error = errno;
        return nullptr;
    }
    // Opening a folder succeeds here but is no file to read.
    struct stat info;
    if (::fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        error = EISDIR;
        return nullptr;
    }
    return file;
}

} // namespace

// --- Loading

int32_t FileStoreW::loadFile(const char16_t *path, const char *mode, int32_t codePage, uint32_t flags)
{
    if (!path)
        return kLoadFailed;
    std::u16string_view name(path);
    while (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        name = name.substr(1, name.size() - 2);
    const std::string native = toPathBytes(name);
    const uint32_t tries = (flags & kLoadRetryOpen) ? 5 : 1;
    uint32_t tried = 0;
    int error = 0;
    std::FILE *file = nullptr;
    while (!file && tried < tries) {
        if (tried > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ++tried;
        file = openForReading(native, mode, error, flags & kLoadRegularOnly);
    }
    if (!file) {
        // The store is left as after any failed load: without lines, the caller's kind kept.
        const int32_t hint = documentKindHint;
        clear(0);
        documentKindHint = hint;
        StrStoreW text(u"can't open \"");
        text << name << u"\" in " << int(tried) << u" try(ies); error " << error << u": "
             << std::u16string_view(detail::runtimeErrorText(error));
        setError(2006040600, text);
        return kLoadFailed;
    }
    const int32_t result = loadFileEx(file, true, codePage, flags);
    fileName = name;
    return result;
}

int32_t FileStoreW::loadFileEx(std::FILE *file, bool closeFile, int32_t codePage, uint32_t flags)
{
    if (!file) {
        setError(9805261, StrStoreW(u"loadFileEx() passed a nullptr FILE *"));
        return kLoadFailed;
    }
    struct Closer {
        std::FILE *file;
        bool close;
        ~Closer()
        {
            if (close)
                std::fclose(file);
        }
    } closer{file, closeFile};
    const int32_t hint = documentKindHint;
    clear(0);
    documentKindHint = hint;
    if (loadWholeFile(file, codePage, flags & kLoadExFlags) == kLoaded) {
        splitLoadedText();
        return kLoaded;
    }
    clear(1);
    documentKindHint = hint;
    return kLoadFailed;
}

int32_t FileStoreW::loadWholeFile(std::FILE *file, int32_t codePage, uint32_t flags)
{
    if (!file)
        return kLoadFailed;
    if (fseeko(file, 0, SEEK_END) != 0) {
        setError(2006040601, StrStoreW(u"fseek() failed in loadWholeFile()"));
        return kLoadFailed;
    }
    const off_t end = ftello(file);
    struct stat info;
    // The position must agree with what the file system says the file holds.
    if (end < 0 || (::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && end > info.st_size)) {
        setError(2006040602, StrStoreW(u"ftell() failed in loadWholeFile()"));
        return kLoadFailed;
    }
    if (fseeko(file, 0, SEEK_SET) != 0) {
        setError(2006040603, StrStoreW(u"fseek() failed in loadWholeFile()"));
        return kLoadFailed;
    }
    uint64_t count = uint64_t(end);
    if ((flags & kLoadHead) && count > 2048)
        count = 2048;
    if (count == 0) {
        wholeText.clear(false);
        properties[kLoadedLength] = 0;
        return kLoaded;
    }
    // The decoders take 32-bit counts.
    ReadBuffer bytes;
    uint8_t *const buffer = count <= uint64_t(INT_MAX) - 2 ? bytes.take(size_t(count) + 2) : nullptr;
    if (!buffer) {
        setError(2006040605, StrStoreW(u"new char[] failed in loadWholeFile()"));
        return kLoadFailed;
    }
    if (std::fread(buffer, 1, size_t(count), file) != count) {
        setError(2006040604, StrStoreW(u"fread() failed in loadWholeFile()"));
        return kLoadFailed;
    }
    buffer[count] = 0;
    buffer[count + 1] = 0;
    return setStringFromCodePage(buffer, uint32_t(count) + 2, codePage, flags);
}

namespace {

// Counts lines and columns over decoded text, a CR LF being one line end.
struct LinePlace {
    int32_t line = 1;
    int32_t column = 1;
    bool afterCr = false;

    void pass(std::u16string_view text) noexcept
    {
        for (const char16_t c : text) {
            if (c == u'\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == u'\r';
            if (c == u'\n' || c == u'\r') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }
};

} // namespace

bool FileStoreW::setUtf8TextReplacingMalformed(const uint8_t *bytes, uint32_t count)
{
    std::u16string text;
    text.reserve(count);
    LinePlace place;
    StrStoreW piece;
    const auto appendValid = [&](const uint8_t *from, uint32_t n) {
        if (n == 0)
            return true;
        if (piece.setStringFromUtf8(from, n, 0) < 0)
            return false;
        text += piece.view();
        place.pass(piece.view());
        return true;
    };
    uint32_t at = 0;
    while (at < count) {
        const char16_t *message = nullptr;
        int position = 0;
        const uint32_t bad = at + validateUtf8(bytes + at, count - at, &message, &position);
        if (!message) {
            if (!appendValid(bytes + at, count - at))
                return false;
            break;
        }
        if (!appendValid(bytes + at, bad - at))
            return false;
        // The longest start of a sequence that could have been well formed is one bad sequence.
        uint32_t length = position > 1 ? uint32_t(position - 1) : 1;
        if (position == 1 && bytes[bad] >= 0xC2 && bytes[bad] <= 0xF4)
            while (bad + length < count && length < 4 && (bytes[bad + length] & 0xC0) == 0x80)
                ++length;
        ++malformedCount;
        if (malformedBytes.size() < kMalformedKept) {
            MalformedBytes record;
            record.line = place.line;
            record.column = place.column;
            record.count = uint8_t(length);
            std::memcpy(record.bytes, bytes + bad, length);
            malformedBytes.push_back(record);
        }
        text += u'\uFFFD';
        place.pass(u"\uFFFD");
        at = bad + length;
    }
    static_cast<StrStoreW &>(wholeText) = std::u16string_view(text);
    return true;
}

int32_t FileStoreW::decodeFailed(int32_t code, const ErrorStoreW *reason)
{
    const StrStoreW *text = reason ? reason->text() : nullptr;
    setError(code, text ? *text : StrStoreW(u"There appears to be a problem with this document's encoding."));
    return kLoadFailed;
}

int32_t FileStoreW::setStringFromCodePage(const uint8_t *bytes, uint32_t size, int32_t requested, uint32_t flags)
{
    if (!bytes || size < 2)
        return kLoadFailed;
    unpack(); // wholeText is about to be replaced; lines kept in it become strings first
    const uint32_t n = size - 2;
    if ((flags & kLoadRefuseBinary) && std::memchr(bytes, 0, n)) {
        setError(2016103100, StrStoreW(u"stream is binary"));
        return kLoadFailed;
    }
    if ((flags & kLoadRefuseNonText) && requested != 1200 && requested != 1201)
        if (const char *kind = nonTextKind(bytes, n)) {
            setError(2027121900, StrStoreW(u"not a text document: " + fromUtf8(kind)));
            return kLoadFailed;
        }

    int32_t cp = requested;
    bool signature = false;
    if (n > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        cp = CP_UTF8;
    else if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        cp = 1200;
    else if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        cp = 1201;
    else
        cp = -2; // no mark
    if (cp != -2) {
        writeBom = 1;
    } else {
        cp = requested;
        bool decided = cp == CP_UTF8;
        if (cp < 0) {
            int32_t declared = -1;
            if ((flags & kLoadSniffCharset) && sniffCharset(bytes, 0, &declared, documentKindHint, nullptr, 0)) {
                cp = declared;
                decided = true;
            } else {
                cp = 0;
            }
        }
        if (!decided) {
            if (n % 2 == 0 && !(flags & kLoadNoUnicodeTest)) {
                const uint32_t found =
                    isTextUnicode(bytes, n,
                                  IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_SIGNATURE | IS_TEXT_UNICODE_NULL_BYTES);
                if (found) {
                    cp = 1200;
                    signature = found & IS_TEXT_UNICODE_SIGNATURE;
                    writeBom = signature ? 1 : 0;
                }
            }
            if ((flags & kLoadDefaultUtf8) && cp == 0)
                cp = CP_UTF8;
        }
    }

    wholeText.dropLocations();
    // The block a large text was decoded into, which wholeText now lies in.
    mem::LargeBlock placed;
    bool converted = true;
    bool replaced = false;
    if (cp == 0) {
        if (!(flags & kLoadNoByteTest)) {
            DecodeTextArgs args;
            args.bytes = bytes;
            args.byteCount = n;
            args.codePage = 0;
            if (!decodeText(args))
                return decodeFailed(2017030305, args.errorStatus.get());
        }
        wholeText.setStringAndStringLength(reinterpret_cast<const char *>(bytes), -1);
        properties[kLoadedLength] = int32_t(n);
    } else if (cp == 1200 || cp == 1201) {
        const bool little = cp == 1200;
        // A big-endian text without its mark keeps its first character.
        const uint32_t skip = (little ? signature || (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
                                      : n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
                                  ? 2
                                  : 0;
        properties[kLoadedLength] = int32_t((n - skip) / 2);
        setUtf16Text(wholeText, bytes + skip, n - skip, !little);
    } else if (cp == CP_UTF8) {
        const uint32_t skip = (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        // Decoded once: the decoder stops at the first ill-formed sequence, and only then does the
        // test read the bytes, to say where and what is wrong.
        const bool decoded = setWellFormedUtf8Text(wholeText, bytes + skip, n - skip, placed);
        if (!decoded && !(flags & kLoadNoByteTest)) {
            DecodeTextArgs args;
            args.bytes = bytes + skip;
            args.byteCount = n - skip;
            args.codePage = CP_UTF8;
            if (!decodeText(args)) {
                // Bytes with a zero among them are no text a browser would show: refused still.
                if (!(flags & kLoadReplaceMalformed) || std::memchr(bytes + skip, 0, n - skip))
                    return decodeFailed(2017022700, args.errorStatus.get());
                replaced = true;
            }
        }
        if (replaced)
            converted = setUtf8TextReplacingMalformed(bytes + skip, n - skip);
        else
            converted = decoded || wholeText.setStringFromCodePage(bytes + skip, n - skip, CP_UTF8, 0) >= 0;
        properties[kLoadedLength] = wholeText.length();
    } else {
        converted = wholeText.setStringFromCodePage(bytes, n, cp, 0) >= 0;
        properties[kLoadedLength] = wholeText.length();
    }
    // The block of the text before goes once no text lies in it.
    if (placed.mapping) {
        releaseLargeText(true);
        largeText_ = placed;
    } else {
        releaseLargeText(false);
    }
    codePage = cp;
    if (flags & kLoadCollapseCrCrLf)
        wholeText.replaceAll(u"\r\r\n", u"\r");
    if (!converted) {
        StrStoreW text(u"setStringFromCodePage() failed in loadWholeFile(), document encoding error or unsupported "
                       u"codepage ");
        text << int(cp) << u"?";
        setError(2012072400, text);
        return kLoadFailed;
    }
    return kLoaded;
}

void FileStoreW::splitLoadedText()
{
    lines.clear();
    packed_ = false;
    packedStarts_.clear();
    lineBreakKind = 0;
    properties[kLastLineOpen] = 0;
    wholeText.cursor = 0;
    const uint32_t n = uint32_t(wholeText.length());
    if (n == 0)
        return;
    // Lines end at CR, LF or CR LF; a text that ends with a line end has no empty last line.
    // Each line end becomes one 0 unit in place, so the lines close up within the block.
    char16_t *text = wholeText.data();
    uint32_t lineCount = 0;
    for (uint32_t i = nextControlUnit(text, 0, n); i < n; i = nextControlUnit(text, i + 1, n))
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= n || text[i + 1] != u'\n')))
            ++lineCount;
    if (text[n - 1] != u'\n' && text[n - 1] != u'\r')
        ++lineCount;
    packedStarts_.reserve(size_t(lineCount) + 1);
    uint32_t from = 0, to = 0;
    while (from < n) {
        uint32_t end = nextControlUnit(text, from, n);
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            end = nextControlUnit(text, end + 1, n);
        uint32_t next = end;
        int32_t kind = 0;
        if (end < n) {
            if (text[end] == u'\n') {
                kind = 2; // LF
                next = end + 1;
            } else if (end + 1 < n && text[end + 1] == u'\n') {
                kind = 3; // CR LF
                next = end + 2;
            } else {
                kind = 1; // CR
                next = end + 1;
            }
        }
        packedStarts_.push_back(to);
        if (to != from)
            std::memmove(text + to, text + from, (end - from) * sizeof(char16_t));
        to += end - from;
        text[to++] = 0;
        if (packedStarts_.size() == 1)
            lineBreakKind = kind;
        from = next;
    }
    packedStarts_.push_back(to);
    packed_ = true;
}

// --- Encoding detection

uint32_t isTextUnicode(const uint8_t *bytes, uint32_t count, uint32_t tests) noexcept
{
    if (!bytes || count < 2)
        return 0;
    uint32_t units = count / 2;
    if (units > 256)
        units = 256;
    uint32_t found = 0;
    if ((tests & IS_TEXT_UNICODE_SIGNATURE) && bytes[0] == 0xFF && bytes[1] == 0xFE)
        found |= IS_TEXT_UNICODE_SIGNATURE;
    if (tests & IS_TEXT_UNICODE_ASCII16) {
        bool ascii = true;
        for (uint32_t i = 0; i < units && ascii; ++i)
            ascii = bytes[2 * i + 1] == 0 && bytes[2 * i] != 0 && bytes[2 * i] < 0x80;
        if (ascii)
            found |= IS_TEXT_UNICODE_ASCII16;
    }
    if ((tests & IS_TEXT_UNICODE_NULL_BYTES) && std::memchr(bytes, 0, size_t(units) * 2))
        found |= IS_TEXT_UNICODE_NULL_BYTES;
    return found;
}

bool sniffCharset(const uint8_t *bytes, uint32_t byteCount, int32_t *codePage, int32_t documentKindHint,
                  int32_t *bomKind, uint32_t flags)
{
    if (bomKind)
        *bomKind = 0;
    if (!bytes)
        return false;
    auto found = [&](int32_t cp, int32_t kind) {
        if (codePage)
            *codePage = cp;
        if (bomKind)
            *bomKind = kind;
        return true;
    };
    if (byteCount >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return found(CP_UTF8, 1);
    if (byteCount >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return found(1200, 4);
    if (byteCount >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return found(1201, 2);
    if (bomKind)
        *bomKind = 8;
    if (byteCount > 0 && (flags & 1))
        return found(guessUtf16LittleEndian(bytes, byteCount) ? 1200 : 1201, 8);

    // The text ends at its zero byte, and never beyond the count when one is given.
    const uint8_t *end = byteCount == 0 ? bytes + std::strlen(reinterpret_cast<const char *>(bytes))
                                        : bytes + strnlen(reinterpret_cast<const char *>(bytes), byteCount);
    ByteText text{bytes, end};
    while (text.begin < text.end && isByteSpace(*text.begin))
        ++text.begin;

    std::u16string name;
    bool declared = false;
    if (text.startsWith("<?xml", false))
        declared = declaredXmlEncoding(text, name);
    else if (documentKindHint == 1 || text.startsWith("<!DOCTYPE ", true) || text.startsWith("<html", true) ||
             text.startsWith("<?php", true))
        declared = declaredMetaCharset(ByteText{bytes, end}, name);
    else if (text.startsWith("@charset", false))
        declared = declaredCssCharset(text, name);
    if (!declared)
        return false;
    const int cp = getCodePageFromCharsetName(name.c_str());
    if (cp < 0)
        return false;
    if (codePage)
        *codePage = cp;
    return true;
}

bool isUnicodeCodePage(int32_t codePage) noexcept
{
    return codePage == 1200 || codePage == 1201 || codePage == 12000 || codePage == 12001 || codePage == 65000 ||
           codePage == 65001;
}

int32_t getBomKindForCodePage(int32_t codePage) noexcept
{
    switch (codePage) {
    case 65001: return 1;
    case 1201: return 2;
    case 1200: return 4;
    default: return 0;
    }
}

// --- Content probes

void FileStoreW::sniffContent(DocumentSniffState &state)
{
    state.result = (state.result & ~DocumentSniffState::kRunBits) | DocumentSniffState::kRun;
    state.decided = 1;
    state.lineIndex = 0;
    if (!state.store || state.store->getLineCount() == 0)
        return;
    state.lineCount = uint32_t(state.store->getLineCount());
    for (; state.lineIndex < state.lineCount; ++state.lineIndex) {
        state.position = state.store->lineText(int(state.lineIndex));
        const bool styleSheet = sniffContentLine(state);
        if (state.decided) {
            if (styleSheet)
                state.result |= DocumentSniffState::kStyleSheet;
            return;
        }
    }
}

bool sniffContentLine(DocumentSniffState &state)
{
    state.decided = 1;
    const char16_t *p = state.position;
    if (!p)
        return false;
    while (*p && cc::isSpace(*p))
        ++p;
    while (*p == u'(')
        ++p;
    static constexpr std::u16string_view kScriptStarts[] = {u"function", u"window.",    u"this.",
                                                            u"$(",       u"getElement", u"var "};
    for (std::u16string_view start : kScriptStarts) {
        if (startsWithNoCase(p, start)) {
            state.result |= DocumentSniffState::kJavaScript;
            return false;
        }
    }
    static constexpr std::u16string_view kAtRules[] = {u"charset",   u"font-face", u"import",           u"media",
                                                       u"namespace", u"page",      u"phonetic-alphabet"};
    for (;; ++p) {
        switch (*p) {
        case 0:
            state.position = p;
            state.decided = 0;
            return false;
        case u'<':
            if (startsWithNoCase(p, u"<!doctype html"))
                state.result |= DocumentSniffState::kHtml5Doctype;
            else if (startsWithNoCase(p, u"<!doctype") || startsWithNoCase(p, u"<html"))
                state.result |= DocumentSniffState::kOtherDoctypeOrHtml;
            return false;
        case u'@':
            for (std::u16string_view rule : kAtRules)
                if (startsWithNoCase(p + 1, rule))
                    return true;
            break;
        case u'{': {
            // A block opening with a quoted name is JSON; the block may go on on later lines.
            const char16_t *q = p + 1;
            for (;;) {
                while (*q && cc::isSpace(*q))
                    ++q;
                if (*q)
                    break;
                if (!state.store || state.lineIndex + 1 >= state.lineCount)
                    return true;
                ++state.lineIndex;
                q = state.store->lineText(int(state.lineIndex));
            }
            state.position = q;
            if (*q == u'"') {
                state.result |= DocumentSniffState::kJson;
                return false;
            }
            return true;
        }
        case u'/':
            if (p[1] == u'*')
                return true;
            if (p[1] == u'/') {
                state.result |= DocumentSniffState::kJavaScript;
                return false;
            }
            break;
        default: break;
        }
    }
}

bool FileStoreW::startsWithHtml5Doctype() const
{
    for (int i = 0; i < getLineCount(); ++i) {
        const std::u16string_view line = getLineView(i);
        size_t k = 0;
        while (k < line.size() && cc::isHtmlSpace(line[k]))
            ++k;
        if (k < line.size())
            return cc::startsWithNoCase(line.substr(k), u"<!doctype html");
    }
    return false;
}

bool FileStoreW::looksLikeJavaScript() const
{
    for (int i = 0; i < getLineCount(); ++i) {
        const std::u16string_view line = getLineView(i);
        size_t k = 0;
        while (k < line.size() && cc::isSpace(line[k]))
            ++k;
        if (cc::startsWithNoCase(line.substr(k), u"function"))
            return true;
        if (line.find_first_of(u"<{") != std::u16string_view::npos)
            return false;
    }
    return false;
}

bool FileStoreW::isLinkTextList(int *marker) const
{
    if (marker)
        *marker = 0;
    const int count = getLineCount();
    int looked = count < 10 ? count : 10;
    if (count <= 10 && looked > 0 && getLineView(looked - 1).empty())
        --looked;
    if (looked == 0)
        return false;
    if (getLineView(0) == u"VTLJOBTYPELINKCHECKTEXTLIST") {
        if (marker)
            *marker = 1;
        return true;
    }
    for (int i = 0; i < looked; ++i)
        if (!startsWithLinkScheme(getLineView(i)))
            return false;
    return true;
}

bool FileStoreW::isRandomTextLinks(int *marker) const
{
    if (marker)
        *marker = 0;
    if (getLineCount() == 0 || getLineView(0) != u"VTLJOBTYPELINKCHECKTEXTRANDOM")
        return false;
    if (marker)
        *marker |= 1;
    return true;
}

} // namespace vtl
