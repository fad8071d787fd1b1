/*
 * Converts strings between UTF-16 and byte text in a code page, and takes over finished text
 * blocks. Both directions call the converter twice, first to learn the size and then to fill a
 * block of that size, which a unique_ptr holds so that a throw on the way frees it. Decoded text
 * goes on to adoptBuffer, or to appendText when appending; encoded text lands in a cache pointer
 * that the caller passes in. The methods that set text from a source call unshare() before they
 * write.
 */
#include "core/CharClass.h"
#include "core/CodePage.h"
#include "core/Memory.h"
#include "core/StrStoreW.h"

#include <climits>
#include <cstring>
#include <memory>

namespace vtl {

namespace {

// Blocks from mem::allocate must go back through mem::release, not delete.
struct Release {
    void operator()(void *block) const noexcept { mem::release(block); }
};

} // namespace

const char *StrStoreW::getStringA(char *&cache, int codePage) const
{
    return textInCodePage(buffer_, length_, cache, codePage);
}

// The text must have a terminator at text[length], since the sizing call reads length + 1 units.
// The returned pointer stays good until a call with the same cache yields different text. An empty
// text returns a literal and leaves the cache alone.
const char *StrStoreW::textInCodePage(const char16_t *text, uint32_t length, char *&cache, int codePage)
{
    if (length == 0)
        return "";
    const char16_t *failed = u"StrStoreW::getStringA(): WideCharToMultiByte() failed";
    if (length >= uint32_t(INT_MAX))
        throw Exception(failed);
    // Sized with the terminator, so that the last byte is room for it.
    int size = wideCharToMultiByte(codePage, 0, text, int(length) + 1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        throw Exception(failed); // an unsupported code page: nothing to size a block by
    std::unique_ptr<char, Release> block(static_cast<char *>(mem::allocate(size_t(size))));
    if (!block)
        throw EOutOfMemoryError(u"StrStoreW::getStringA(): can't allocate memory");
    std::memset(block.get(), 0, size_t(size));
    if (wideCharToMultiByte(codePage, 0, text, int(length), block.get(), size, nullptr, nullptr) == 0)
        throw Exception(failed);
    block.get()[size - 1] = 0;
    // Equal text keeps the old block, so pointers handed out earlier stay valid. Otherwise the old
    // block goes only now, after the steps that can throw.
    if (cache && std::strcmp(cache, block.get()) == 0)
        return cache;
    mem::release(cache);
    cache = block.release();
    return cache;
}

// Both ends belong to the span, so start == end gives one byte. A null end means everything up to
// the terminator; it is handled first, or it would count as an end before start, which leaves the
// string empty.
void StrStoreW::setStringFromToA(const char *start, const char *end)
{
    unshare();
    clear();
    if (start && !end) {
        appendA(start, -1);
        return;
    }
    if (end < start) {
        unAllocate(0, nullptr);
        return;
    }
    if (!start || !*start)
        return;
    uint64_t count = uint64_t(end - start) + 1;
    if (count > uint64_t(INT_MAX))
        throw EOutOfMemoryError(u"StrStoreW::append()");
    if (count <= 126)
        unAllocate(static_cast<uint32_t>(count), nullptr);
    appendA(start, static_cast<int>(count));
}

// Takes ownership of block, which needs room for length + 1 units.
void StrStoreW::adoptBuffer(char16_t *block, uint32_t length)
{
    if (!block) {
        clear();
        return;
    }
    if (block == buffer_ && !ownsBlock()) {
        // The placed block stays placed: only the length changes.
        length_ = length;
        buffer_[length] = 0;
        return;
    }
    // The string's own block may come back with a new length, and must then not be released before
    // it is stored again.
    if (block != buffer_)
        releaseBlock();
    buffer_ = block;
    length_ = length;
    capacity_ = length + 1;
    buffer_[length] = 0;
}

int64_t StrStoreW::setStringFromCodePage(const void *bytes, uint64_t count, int codePage, uint32_t flags)
{
    unshare();
    const char *b = static_cast<const char *>(bytes);
    // The UTF-8 byte order mark is dropped whatever the code page, unless flag 2 is set. A mark
    // with nothing after it leaves count at 0 and takes the empty path below.
    if (!(flags & 2) && b && count >= 3 && std::memcmp(b, "\xEF\xBB\xBF", 3) == 0) {
        b += 3;
        count -= 3;
        flags |= 2;
    }
    const bool appending = flags & 1;
    if (!b || count == 0) {
        // Appending nothing keeps the text.
        if (!appending)
            clear();
        return 0;
    }
    // The converters take 32-bit counts; no caller comes near this.
    if (count > uint64_t(INT_MAX)) {
        clear();
        return -1;
    }
    const int n = static_cast<int>(count);
    // UTF-8 conversion rejects MB_PRECOMPOSED, so it gets no flags.
    const uint32_t convert = codePage == CP_UTF8 ? 0 : MB_PRECOMPOSED;
    int units = multiByteToWideChar(codePage, convert, b, n, nullptr, 0);
    if (units <= 0) {
        clear();
        return -1;
    }
    std::unique_ptr<char16_t, Release> array(
        static_cast<char16_t *>(mem::allocate((size_t(units) + 1) * sizeof(char16_t))));
    if (!array)
        throw EOutOfMemoryError(u"StrStoreW::setStringFromCodePage()");
    int r = multiByteToWideChar(codePage, convert, b, n, array.get(), units);
    if (r <= 0) {
        setStringAndStringLength(b, n);
        return -1;
    }
    // appendText is given no length and stops at this terminator; the block has one unit more than
    // units for it.
    array.get()[r] = 0;
    if (appending)
        appendText(array.get());
    else
        adoptBuffer(array.release(), static_cast<uint32_t>(r));
    return length_;
}

int64_t StrStoreW::setStringFromUtf8(const void *bytes, uint64_t count, uint32_t flags)
{
    unshare();
    return setStringFromCodePage(bytes, count, CP_UTF8, flags);
}

StrStoreW &StrStoreW::setCharsetFromContentType(const char16_t *text)
{
    unshare();
    if (holds(text)) {
        // The text is this string's own: read it from a copy, as emptying comes first.
        StrStoreW copy(text);
        return setCharsetFromContentType(copy.getString());
    }
    clear();
    if (!text)
        return *this;
    static constexpr char16_t kKey[] = u"charset=";
    for (const char16_t *p = text; *p; ++p) {
        if (cc::toUpper(*p) != u'C')
            continue;
        // The C has matched already. The loop cannot pass the end of the text, because its
        // terminator differs from each unit of the key.
        int i = 1;
        while (kKey[i] && cc::equalIgnoreCase(p[i], kKey[i]))
            ++i;
        if (kKey[i])
            continue;
        const char16_t *value = p + i;
        // A quoted value ("utf-8") and names such as Shift_JIS are common in real headers.
        if (*value == u'"' || *value == u'\'')
            ++value;
        const char16_t *q = value;
        while (*q && (cc::isLetter(*q) || cc::isDigit(*q) || *q == u'-' || *q == u'_' || *q == u'.' || *q == u':'))
            ++q;
        // For text/html; charset="utf-8" the value starts after the quote and q stops at the
        // closing one, giving utf-8. With no usable value the string stays empty.
        if (q != value)
            setStringAndStringLength(value, static_cast<int>(q - value));
        break;
    }
    return *this;
}

} // namespace vtl
