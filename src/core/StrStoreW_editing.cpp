// Small edits that messages, paths, URLs and attribute values need: joining with a separator,
// prepending, cutting suffixes, fragments, path segments, quotes and ranges, and explicit capacity.
#include "core/StrStoreW.h"

#include "core/Memory.h"

#include <climits>
#include <cstring>

namespace vtl {

namespace {

// Forward search from `from`; an empty needle is found at `from`.
size_t findFrom(std::u16string_view text, std::u16string_view needle, size_t from, bool ignoreCase) noexcept
{
    // Written as a subtraction so that from plus the needle size cannot overflow. It also keeps
    // from within the text, where substr does not throw.
    if (from > text.size() || needle.size() > text.size() - from)
        return std::u16string_view::npos;
    if (!ignoreCase)
        return text.find(needle, from);
    // The case-blind search counts from the cut-off view, so from is added back: a hit at 2 with
    // from 4 is index 6.
    const size_t at = cc::findNoCase(text.substr(from), needle);
    return at == std::u16string_view::npos ? at : from + at;
}

} // namespace

StrStoreW &StrStoreW::appendWithSpace(const char16_t *text)
{
    unshare();
    if (!text || !*text)
        return *this;
    std::u16string own;
    if (holds(text)) {
        // The separator may move the block that the text lies in.
        own = text;
        text = own.c_str();
    }
    // One space joins "a" and "b", but none is added if either side already has one at the seam or
    // the string is still empty.
    if (text[0] != u' ' && length_ != 0 && buffer_[length_ - 1] != u' ')
        appendChar(u' ');
    return appendText(text);
}

// Passing this string itself works, as appendWithSpace copies a text that it holds: "ab" becomes
// "ab ab".
StrStoreW &StrStoreW::appendStoreWithSpace(const StrStoreW &other)
{
    unshare();
    return appendWithSpace(other.getString());
}

StrStoreW &StrStoreW::appendCommaSeparated(const StrStoreW &other)
{
    unshare();
    if (other.length_ == 0)
        return *this;
    // Appending the separator could move or change the text still to be read, so a string added to
    // itself is copied first.
    if (&other == this)
        return appendCommaSeparated(StrStoreW(other));
    // A list that already ends in ", " gets no second separator, and the first item gets none: "a,
    // " plus "b" is "a, b".
    if (length_ != 0 && (length_ == 1 || !view().ends_with(u", ")))
        appendText(u", ");
    return *this += other;
}

StrStoreW &StrStoreW::appendUnquoted(const StrStoreW &other)
{
    unshare();
    if (other.length_ == 0)
        return *this;
    // Read from a copy, as other may be this string and appendN may move its block.
    const StrStoreW copy(other.getString());
    const char16_t *text = copy.getString();
    int n = copy.length();
    if (text[0] == u'"') {
        ++text;
        --n;
        // A closing quote goes only with an opening one: ab" is appended whole. For a lone quote n
        // is already 0, and the test keeps text[n - 1] from reading before the text.
        if (n > 0 && text[n - 1] == u'"')
            --n;
    }
    return appendN(text, n);
}

void StrStoreW::prepend(const char16_t *text)
{
    unshare();
    if (!text)
        return;
    const uint32_t n = wideLength(text);
    // The 32 extra units hold the terminator and leave room for later appends.
    StrStoreW result(Capacity{size_t(n) + length_ + 32});
    result.appendN(text, static_cast<int>(n));
    result.appendN(getString(), static_cast<int>(length_));
    *this = std::move(result);
}

void StrStoreW::prependWithSpace(const char16_t *text)
{
    unshare();
    if (!text)
        return;
    const uint32_t n = wideLength(text);
    // No space is added to an empty string or where the seam already has white space. n is tested
    // first because an empty text has no last unit.
    const bool space = length_ != 0 && !cc::isHtmlSpace(buffer_[0]) && !(n != 0 && cc::isHtmlSpace(text[n - 1]));
    StrStoreW result(Capacity{size_t(n) + length_ + 32});
    result.appendN(text, static_cast<int>(n));
    if (space)
        result.appendChar(u' ');
    result.appendN(getString(), static_cast<int>(length_));
    *this = std::move(result);
}

int StrStoreW::removeTrailingChar(char16_t c) noexcept
{
    unshare();
    if (length_ == 0 || buffer_[length_ - 1] != c)
        return 0;
    buffer_[--length_] = 0;
    return 1;
}

// Returns the new length, or -1 when c does not occur. A zero c stands for the terminator, so it
// returns the current length and cuts nothing.
int StrStoreW::truncateAtChar(char16_t c) noexcept
{
    unshare();
    if (!buffer_)
        return -1;
    if (c == 0)
        return static_cast<int>(length_);
    for (uint32_t i = 0; i < length_; ++i)
        if (buffer_[i] == c) {
            length_ = i;
            buffer_[i] = 0;
            return static_cast<int>(i);
        }
    return -1;
}

int StrStoreW::removeSuffixNoCase(const char16_t *suffix) noexcept
{
    unshare();
    const uint32_t m = wideLength(suffix);
    return m == 0 ? 0 : removeSuffixNoCaseN(suffix, static_cast<int>(m));
}

// Returns the number of units removed, which is n or 0. The length check comes first, so that the
// compared range never starts before the buffer.
int StrStoreW::removeSuffixNoCaseN(const char16_t *suffix, int n) noexcept
{
    unshare();
    if (!suffix || n < 1 || uint32_t(n) > length_)
        return 0;
    // A suffix shorter than n differs at its terminator, so it is never read past its end.
    if (!cc::equalIgnoreCaseN(buffer_ + length_ - n, suffix, n))
        return 0;
    length_ -= n;
    buffer_[length_] = 0;
    return n;
}

int StrStoreW::removeUrlFragment(StrStoreW *fragment)
{
    unshare();
    // Clearing the fragment would wipe the text about to be cut, so this string is not accepted as
    // its own output.
    if (fragment == this)
        fragment = nullptr;
    if (fragment)
        fragment->clear();
    uint32_t hash = length_;
    // Scans from the end, so the last # counts: "a#b#c" leaves "a#b" and puts "#c" in the
    // fragment, with the result 2.
    while (hash > 0 && buffer_[hash - 1] != u'#')
        --hash;
    if (hash == 0)
        return 0;
    const uint32_t at = hash - 1;
    const uint32_t removed = length_ - at;
    // Copied before the cut, because the new terminator overwrites the #.
    if (fragment)
        fragment->appendN(buffer_ + at, static_cast<int>(removed));
    length_ = at;
    buffer_[at] = 0;
    return static_cast<int>(removed);
}

// Flag 2 is tried before 4, and 4 before 1. Flag 2 ignores n and strips leading spaces and bars,
// but leaves a string made up of nothing else alone. Flag 4 cuts n units from the front and flag 1
// from the end: "abcd" with n 2 becomes "cd" or "ab". A larger n empties the string; the result is
// the number of units removed.
int StrStoreW::removeChars(int n, flags_t flags)
{
    unshare();
    if (length_ == 0)
        return 0;
    if (flags & 2) {
        uint32_t lead = 0;
        while (lead < length_ && (buffer_[lead] == u' ' || buffer_[lead] == u'|'))
            ++lead;
        if (lead == 0 || lead == length_)
            return 0;
        *this = StrStoreW(buffer_ + lead);
        return static_cast<int>(lead);
    }
    if (flags & 4) {
        if (n < 1)
            return 0;
        if (uint32_t(n) < length_) {
            *this = StrStoreW(buffer_ + n);
            return n;
        }
        const int old = length();
        clear();
        return old;
    }
    if (flags & 1) {
        if (n < 1)
            return 0;
        if (uint32_t(n) <= length_) {
            length_ -= n;
            buffer_[length_] = 0;
            return n;
        }
        const int old = length();
        clear();
        return old;
    }
    return 0;
}

// Flag 2 selects the slash, even together with flag 1, which selects the backslash; neither gives
// -1.
int StrStoreW::removeLastPathSegment(flags_t flags)
{
    unshare();
    if (!(flags & 3))
        return -1;
    const char16_t sep = (flags & 2) ? u'/' : u'\\';
    trimWhitespace(0);
    if (length_ == 0)
        return 0;
    // One trailing separator is dropped first, so "a/b/" loses b just as "a/b" does. It stays
    // dropped even when the result is 0.
    if (buffer_[length_ - 1] == sep) {
        buffer_[--length_] = 0;
        if (length_ == 0)
            return 0;
    }
    uint32_t at = length_;
    while (at > 0 && buffer_[at - 1] != sep)
        --at;
    if (at == 0)
        return 0;
    --at;
    if (at > 0 && buffer_[at - 1] == sep) {
        // Keep the "//" after a URL scheme: cut a doubled separator only after an earlier one.
        bool earlier = false;
        for (uint32_t i = 0; i + 1 < at && !earlier; ++i)
            earlier = buffer_[i] == sep && buffer_[i + 1] == sep;
        if (!earlier)
            return 0;
    }
    length_ = at;
    buffer_[at] = 0;
    return 1;
}

bool StrStoreW::unquote()
{
    unshare();
    if (length_ < 2)
        return false;
    const char16_t q = buffer_[0];
    if ((q != u'"' && q != u'\'') || buffer_[length_ - 1] != q)
        return false;
    // The end is inclusive, so length - 2 is the unit before the closing quote. Two quotes alone
    // ask for 1 to 0, an empty range, and the string becomes empty.
    setSubStringFromTo(*this, 1, static_cast<int>(length_) - 2);
    return true;
}

// Here the end is exclusive: "abcdef" from 1 to 3 becomes "adef". The result is 1 for a valid
// range even if it holds nothing, and a negative or too large end means the end of the text.
int StrStoreW::deleteRange(int start, int end)
{
    unshare();
    const int length = static_cast<int>(length_);
    if (start < 0 || start > length)
        return 0;
    if (start == length)
        return 1;
    if (end < 0 || end > length)
        end = length;
    if (end < start)
        return 0;
    if (end > start) {
        std::memmove(buffer_ + start, buffer_ + end, size_t(length - end) * sizeof(char16_t));
        length_ = static_cast<uint32_t>(length - (end - start));
        buffer_[length_] = 0;
    }
    return 1;
}

void StrStoreW::setSubStringFromTo(const StrStoreW &source, int start, int end)
{
    unshare();
    // A prefix of the own text needs only a shorter length, so no new block is built.
    if (&source == this && start == 0 && end >= 0) {
        if (length_ > uint32_t(end) + 1) {
            length_ = uint32_t(end) + 1;
            buffer_[length_] = 0;
        }
        return;
    }
    // Bounds outside the source are clipped; the end may name the terminator, which is dropped.
    const int sourceLength = source.length();
    if (start < 0)
        start = 0;
    if (end < 0 || end > sourceLength)
        end = sourceLength;
    // For "abc" from 1 to -1 the end becomes 3 and the count 3: two letters and the terminator. An
    // end before start gives a count of 0 or less, and so an empty result.
    const int count = start <= sourceLength ? end - start + 1 : 0;
    if (&source != this) {
        clear();
        if (count > 0)
            append(source.getString() + start, count, true);
        return;
    }
    StrStoreW range;
    if (count > 0)
        range.append(getString() + start, count, true);
    *this = std::move(range);
}

// Takes the first start marker and the first end marker behind it: "a[b]c" gives "b". If either is
// missing the output is empty. The text is copied before the output is cleared, so the output may
// be this string or a marker.
StrStoreW &StrStoreW::getTextBetween(StrStoreW &output, const StrStoreW &startMarker, const StrStoreW &endMarker,
                                     flags_t flags) const
{
    std::u16string between;
    if (buffer_ && startMarker.buffer_ && endMarker.buffer_) {
        const bool ignoreCase = flags & 1;
        const size_t open = findFrom(view(), startMarker.view(), 0, ignoreCase);
        if (open != std::u16string_view::npos) {
            const size_t from = open + startMarker.length_;
            const size_t close = findFrom(view(), endMarker.view(), from, ignoreCase);
            if (close != std::u16string_view::npos)
                between = view().substr(from, close - from);
        }
    }
    output.clear();
    output += std::u16string_view(between);
    return output;
}

// Units count the terminator, as capacity_ does. On failure the string gives up its text and is
// empty before the exception leaves.
void StrStoreW::reserve(uint32_t units)
{
    if (cap() >= units)
        return;
    const bool hadBlock = buffer_ != nullptr;
    // The limit keeps the size in bytes, two per unit, below 2^32.
    if (units > UINT32_MAX / 2 - 2 || !reallocate(units)) {
        releaseBlock();
        initEmpty();
        throw EOutOfMemoryError(u"StrStoreW::reserve()");
    }
    // A new block holds no text yet, so it needs a terminator before anyone reads it.
    if (!hadBlock) {
        buffer_[0] = 0;
        length_ = 0;
    }
}

// The text is gone even if reserve then throws.
void StrStoreW::clearAndReserve(uint32_t units)
{
    clear();
    reserve(units);
}

void StrStoreW::shrinkToFit() noexcept
{
    if (length_ == 0) {
        releaseBlock();
        initEmpty();
        return;
    }
    // A refused shrink keeps the bigger block, which is still valid; a placed block stays.
    if (ownsBlock() && capacity_ > length_ + 1)
        reallocate(length_ + 1);
}

} // namespace vtl
