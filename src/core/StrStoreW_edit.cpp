// Sub-strings, excerpts, insertion and replacement. Operations that rebuild a string build the
// result in a new string and then take over its block, so a text that points into the old block
// stays readable until the end.
#include "core/StrStoreW.h"

#include <climits>
#include <cstring>
#include <optional>

namespace vtl {

namespace {

constexpr char16_t kQuote = u'"';

// The caller guarantees findLength units at text and at least one unit in find. Comparing the
// first unit before memcmp rejects most positions cheaply.
bool matchesAt(const char16_t *text, const char16_t *find, uint32_t findLength, bool caseSensitive) noexcept
{
    if (caseSensitive)
        return text[0] == find[0] && std::memcmp(text, find, size_t(findLength) * sizeof(char16_t)) == 0;
    return cc::equalIgnoreCaseN(text, find, findLength);
}

// Mode 1 drops CR and LF; mode 2 turns CR LF, CR and LF into one space each. Returns the new length.
uint32_t convertLineBreaks(char16_t *text, uint32_t length, int mode) noexcept
{
    if (mode != 1 && mode != 2)
        return length;
    // Writing in place works because out never gets ahead of i. "a", CR, LF, "b" goes from 4 units
    // to 3 in mode 2 and to 2 in mode 1. The terminator is left to the caller.
    uint32_t out = 0;
    for (uint32_t i = 0; i < length; ++i) {
        char16_t c = text[i];
        if (c != u'\r' && c != u'\n') {
            text[out++] = c;
            continue;
        }
        if (mode == 2) {
            if (c == u'\r' && i + 1 < length && text[i + 1] == u'\n')
                ++i;
            text[out++] = u' ';
        }
    }
    return out;
}

// Shared scan of the replace family: builds the result only once a match is found.
int replaceIn(StrStoreW &s, const char16_t *find, uint32_t findLength, const char16_t *replacement,
              uint32_t replacementLength, bool caseSensitive, uint32_t startIndex, StrStoreW::flags_t options)
{
    // Points into the block of s, which stays in place until the move at the end. The same holds
    // for find and replacement when they lie in that block.
    const char16_t *text = s.getString();
    const uint32_t length = static_cast<uint32_t>(s.length());
    // kReplaceFirst wins when both limits are set; with neither, the count is bounded only by
    // INT_MAX.
    const int limit = (options & StrStoreW::kReplaceFirst) ? 1 : (options & StrStoreW::kReplaceFirstTwo) ? 2 : INT_MAX;
    std::optional<StrStoreW> result;
    uint32_t copied = 0;
    int count = 0;
    // findLength <= length is tested first, since the unsigned subtraction would wrap for a longer
    // find.
    for (uint32_t i = startIndex; count < limit && findLength <= length && i <= length - findLength;) {
        if (!matchesAt(text + i, find, findLength, caseSensitive)) {
            ++i;
            continue;
        }
        if (!result) {
            // Exact for one replacement: 10 units with 2 replaced by 5 need 13 plus the
            // terminator, 14. Adding before subtracting keeps the unsigned sum from wrapping.
            // Further matches may make the result grow.
            size_t capacity = size_t(length) + replacementLength - findLength + 1;
            if ((options & StrStoreW::kReplaceKeepCapacity) && capacity < s.capacity())
                capacity = s.capacity();
            result.emplace(StrStoreW::Capacity{capacity});
        }
        result->appendN(text + copied, static_cast<int>(i - copied));
        result->appendN(replacement, static_cast<int>(replacementLength));
        // Scanning goes on behind the match, so matches never overlap and replacement text is not
        // searched again: "aa" is found once in "aaa".
        i += findLength;
        copied = i;
        ++count;
    }
    if (count > 0) {
        result->appendN(text + copied, static_cast<int>(length - copied));
        s = std::move(*result);
    }
    return count;
}

} // namespace

// A negative count means the rest of the text. A start before the text uses up part of the count:
// start -3 with count 5 gives the first 2 units.
void StrStoreW::getSubString(StrStoreW &output, int start, int count, int lineBreakMode) const
{
    if (start < 0) {
        if (count >= 0) {
            count += start;
            if (count < 0)
                count = 0;
        }
        start = 0;
    }
    const int available = start < static_cast<int>(length_) ? static_cast<int>(length_) - start : 0;
    const int n = count < 0 || count > available ? available : count;
    // An empty range cannot go through getSubStringFromTo: with start 0 its end would be -1, which
    // there means the whole text.
    if (n == 0)
        output.clear();
    else
        getSubStringFromTo(output, start, start + n - 1);
    if (output.length_ != 0) {
        output.length_ = convertLineBreaks(output.buffer_, output.length_, lineBreakMode);
        output.buffer_[output.length_] = 0;
    }
}

// The end is inclusive, and a negative end means the last unit. For an empty text end becomes -1
// and n is 0. The output may be this string.
void StrStoreW::getSubStringFromTo(StrStoreW &output, int start, int end) const
{
    // Out-of-range bounds are clipped to the text.
    const int length = static_cast<int>(length_);
    if (end < 0 || end >= length)
        end = length - 1;
    if (start < 0)
        start = 0;
    const uint32_t n = start <= end ? static_cast<uint32_t>(end - start + 1) : 0;
    if (&output == this) {
        // Nothing to cut without room (the read-only empty text is never written); a block
        // shared with other strings is left before it is cut.
        if (output.cap() == 0)
            return;
        output.unshare();
        // memmove, because the kept part overlaps the place it moves to. A range from 0 needs only
        // the new length.
        if (n != 0 && start != 0)
            std::memmove(output.buffer_, output.buffer_ + start, size_t(n) * sizeof(char16_t));
        output.length_ = n;
        output.buffer_[n] = 0;
        return;
    }
    output.clear();
    output.appendN(getString() + start, static_cast<int>(n));
}

// The result is true whether or not anything was removed, as removeNonPrintable returns true on
// both its paths.
bool StrStoreW::getPrintableSubString(StrStoreW &output, int start, int end) const
{
    getSubStringFromTo(output, start, end);
    return output.removeNonPrintable();
}

bool StrStoreW::removeNonPrintable()
{
    unshare();
    if (length_ == 0)
        return true;
    // Filtering can only shorten the text, so this capacity is enough to write the buffer directly
    // without checks; the terminator follows after the loop.
    StrStoreW result(Capacity{size_t(length_) + 1});
    for (uint32_t i = 0; i < length_; ++i)
        if (cc::isPrintable(buffer_[i]))
            result.buffer_[result.length_++] = buffer_[i];
    result.buffer_[result.length_] = 0;
    *this = std::move(result);
    return true;
}

// Gives up to 40 units on either side of the quoted range. Line breaks become spaces (mode 2)
// before non-printable units are removed, so that words on neighbouring lines do not run together.
void StrStoreW::getExcerptAround(StrStoreW &output, int index, int count) const
{
    auto clip = [](long long v) { return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v); };
    StrStoreW before, quoted, after;
    // Near the front the start goes negative and getSubString shortens the count: index 10 asks
    // for start -30, count 40 and gets units 0 to 9. The sum is done in long long and clipped, so
    // an extreme index cannot overflow.
    getSubString(before, clip((long long)index - 40), 40, 2);
    getSubString(quoted, index, count, 2);
    // A negative count has already quoted everything to the end, so nothing comes after it.
    if (count >= 0)
        getSubString(after, clip((long long)index + count), 40, 2);
    StrStoreW result;
    result += before;
    result += u" [[[ ";
    result += quoted;
    result += u" ]]] ";
    result += after;
    result.removeNonPrintable();
    // Assigned last, so the output may be the string the excerpt is taken from.
    output = std::move(result);
}

// The end is inclusive. An end before start, a null end included, leaves the string empty, as does
// a span that begins with a zero unit.
void StrStoreW::setStringFromTo(const char16_t *start, const char16_t *end)
{
    unshare();
    if (start && holds(start)) {
        // The span is about to be overwritten: take it out first.
        const char16_t *last = buffer_ + length_ - 1;
        std::u16string span;
        // An end past the text is cut back to the last unit, so the copy never reads beyond the
        // string's own content.
        if (end >= start)
            span.assign(start, (end < last ? end : last) + 1);
        if (span.empty()) {
            clear();
            return;
        }
        // The copy lies outside this string's block, so this call takes the ordinary path below
        // and recursion stops there.
        setStringFromTo(span.data(), span.data() + span.size() - 1);
        return;
    }
    clear();
    if (start && end < start) {
        unAllocate(0, nullptr);
        return;
    }
    if (!start || !*start)
        return;
    const ptrdiff_t count = end - start + 1;
    if (count > INT_MAX)
        throw EOutOfMemoryError(u"StrStoreW::append()");
    unAllocate(static_cast<uint32_t>(count), start);
    append(start, static_cast<int>(count), true);
}

// The size of n is the longest result allowed and its sign picks the part kept: "abcdefgh" becomes
// "abc..." for 6 and "...fgh" for -6.
void StrStoreW::truncateWithEllipsis(int n)
{
    unshare();
    // Negated as long long, since INT_MIN has no positive int.
    const long long limit = n < 0 ? -(long long)n : n;
    if (length_ <= limit)
        return;
    // With fewer than 4 units the dots would leave no text, so the first units are kept without
    // them, for either sign.
    if (limit < 4) {
        length_ = static_cast<uint32_t>(limit);
        buffer_[length_] = 0;
        return;
    }
    if (n > 0) {
        length_ = static_cast<uint32_t>(limit - 3);
        buffer_[length_] = 0;
        appendText(u"...");
        return;
    }
    const uint32_t tail = static_cast<uint32_t>(limit - 3);
    StrStoreW result(Capacity{size_t(limit) + 1});
    result.appendText(u"...");
    result.appendN(buffer_ + length_ - tail, static_cast<int>(tail));
    *this = std::move(result);
}

// Keeps what lies between a leading quote and the next one, and drops everything after that:
// "ab"cd becomes ab. Without a second quote nothing changes and the result is false.
bool StrStoreW::removeDoubleQuotes()
{
    unshare();
    if (length_ < 2 || buffer_[0] != kQuote)
        return false;
    uint32_t close = 1;
    while (close < length_ && buffer_[close] != kQuote)
        ++close;
    if (close == length_)
        return false;
    std::memmove(buffer_, buffer_ + 1, size_t(close - 1) * sizeof(char16_t));
    length_ = close - 1;
    buffer_[length_] = 0;
    return true;
}

// Flag 1 looks at the first unit only; without it the first letter anywhere is raised. "(abc)"
// becomes "(Abc)" without the flag and stays as it is with it.
StrStoreW &StrStoreW::capitalize(int flags)
{
    unshare();
    if (length_ == 0)
        return *this;
    uint32_t i = 0;
    if (!(flags & 1))
        while (i < length_ && !cc::isLetter(buffer_[i]))
            ++i;
    if (i < length_ && cc::isLetter(buffer_[i]))
        buffer_[i] = cc::toUpper(buffer_[i]);
    return *this;
}

bool StrStoreW::containsChar(char16_t c) const noexcept
{
    for (uint32_t i = 0; i < length_; ++i)
        if (buffer_[i] == c)
            return true;
    return false;
}

// An index equal to the length appends; one outside the text is ignored without an error.
void StrStoreW::insert(const char16_t *text, int index)
{
    unshare();
    if (!text || index < 0 || uint32_t(index) > length_)
        return;
    const uint32_t n = wideLength(text);
    if (n == 0)
        return;
    StrStoreW result(Capacity{size_t(length_) + n + 1});
    result.appendN(getString(), index);
    result.appendN(text, static_cast<int>(n));
    result.appendN(getString() + index, static_cast<int>(length_ - index));
    *this = std::move(result);
}

void StrStoreW::insertAfterNoCase(const char16_t *text, const char16_t *find)
{
    unshare();
    if (!text || !find || !buffer_)
        return;
    const uint32_t m = wideLength(find);
    if (m == 0 || m > length_)
        return;
    for (uint32_t i = 0; i + m <= length_; ++i)
        if (cc::equalIgnoreCaseN(buffer_ + i, find, m)) {
            // Returns right after the insertion, so only the first match counts and the loop never
            // goes on over the changed text.
            insert(text, static_cast<int>(i + m));
            return;
        }
}

int StrStoreW::replaceAll(const char16_t *find, const char16_t *replacement)
{
    unshare();
    return replace(find, replacement, true, 0);
}

int StrStoreW::replace(const char16_t *find, const char16_t *replacement, bool caseSensitive, flags_t options)
{
    unshare();
    // An empty find must be refused here: it would match everywhere and advance the scan in
    // replaceIn by 0 units. An empty replacement is fine and deletes the matches.
    if (length_ == 0 || !find || !replacement || !*find)
        return 0;
    return replaceIn(*this, find, wideLength(find), replacement, wideLength(replacement), caseSensitive, 0, options);
}

// Text before startIndex is kept, as replaceIn copies from unit 0 and only its search starts
// later. A negative index counts as 0.
int StrStoreW::replaceStartingAt(const StrStoreW &find, const StrStoreW &replacement, bool caseSensitive,
                                 int startIndex, flags_t options)
{
    unshare();
    if (length_ == 0 || startIndex >= static_cast<int>(length_) || find.length_ == 0)
        return 0;
    return replaceIn(*this, find.getString(), find.length_, replacement.getString(), replacement.length_, caseSensitive,
                     startIndex < 0 ? 0 : static_cast<uint32_t>(startIndex), options);
}

// Returns -1 for a null or empty find, 0 when there is no match and 1 after replacing.
int StrStoreW::replaceLastNoCase(const char16_t *find, const char16_t *replacement)
{
    unshare();
    if (!find || !*find)
        return -1;
    const uint32_t m = wideLength(find);
    if (length_ == 0 || m > length_)
        return 0;
    const uint32_t r = wideLength(replacement);
    // Counts down to index 0 without an unsigned wrap, since the test comes before the decrement.
    // With length 5 and m 2, i starts at 4 and the first place tried is 3.
    for (uint32_t i = length_ - m + 1; i-- > 0;) {
        if (!cc::equalIgnoreCaseN(buffer_ + i, find, m))
            continue;
        StrStoreW result(Capacity{size_t(length_) - m + r + 1});
        result.appendN(buffer_, static_cast<int>(i));
        result.appendN(replacement, static_cast<int>(r));
        result.appendN(buffer_ + i + m, static_cast<int>(length_ - i - m));
        *this = std::move(result);
        return 1;
    }
    return 0;
}

int StrStoreW::replaceChar(char16_t find, char16_t replacement) noexcept
{
    unshare();
    int count = 0;
    for (uint32_t i = 0; i < length_; ++i)
        if (buffer_[i] == find) {
            buffer_[i] = replacement;
            ++count;
        }
    return count;
}

// Callers must use the returned pointer: without quotes it is the source itself and this string is
// left unchanged. The source may be this string, since the doubled text is built aside.
const StrStoreW *StrStoreW::getWithDoubledQuotes(const StrStoreW *source)
{
    if (!source)
        return nullptr;
    uint32_t quotes = 0;
    for (uint32_t i = 0; i < source->length_; ++i)
        quotes += source->buffer_[i] == kQuote;
    if (quotes == 0)
        return source;
    // One extra unit per quote makes the size exact, so the loop writes without checks: a"b needs
    // 3 + 1 + 1 units.
    StrStoreW result(Capacity{size_t(source->length_) + quotes + 1});
    for (uint32_t i = 0; i < source->length_; ++i) {
        const char16_t c = source->buffer_[i];
        result.buffer_[result.length_++] = c;
        if (c == kQuote)
            result.buffer_[result.length_++] = c;
    }
    result.buffer_[result.length_] = 0;
    *this = std::move(result);
    return this;
}

// Case is ignored unless flag 2 is set. A null or empty argument gives -1, the same as no match.
int findLastString(const char16_t *text, const char16_t *find, uint32_t flags) noexcept
{
    if (!text || !find || !*text || !*find)
        return -1;
    const uint32_t n = wideLength(text);
    const uint32_t m = wideLength(find);
    if (m > n)
        return -1;
    const bool caseSensitive = flags & 2;
    for (uint32_t i = n - m + 1; i-- > 0;)
        if (matchesAt(text + i, find, m, caseSensitive))
            return static_cast<int>(i);
    return -1;
}

} // namespace vtl
