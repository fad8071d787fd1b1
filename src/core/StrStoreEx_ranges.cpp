// Copying located ranges, cutting in place, the trimmed whole-string location, and replacing
// delimited blocks while the rest of the text keeps its source locations.
#include "core/StrStoreEx.h"

#include "core/CharClass.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vtl {

namespace {

std::u16string unsignedText(uint64_t value)
{
    // The largest 64-bit value has 20 decimal digits, so the buffer holds every value and the
    // result of to_chars needs no error test.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

// As wcsncmp: 0 when the first n units agree (a shared terminator ends the comparison).
bool sameUnits(const char16_t *a, const char16_t *b, uint32_t n) noexcept
{
    for (uint32_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return true;
}

// The first index from `from` up to `end` that holds c, or `end`. The delimiter searches run over
// every text of a document, so eight units are compared at a time where the processor can.
uint32_t findUnit(const char16_t *s, uint32_t from, uint32_t end, char16_t c) noexcept
{
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi16(static_cast<short>(c));
    // Testing from < end first keeps the unsigned difference from wrapping, and a block is loaded
    // only when all eight of its units lie below end.
    for (; from < end && end - from >= 8; from += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + from));
        // The byte mask has two bits per unit, so the count of trailing zeros is halved: a first
        // match in the third unit gives four zero bits, hence from + 2.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, want)));
        if (mask)
            return from + static_cast<uint32_t>(std::countr_zero(mask)) / 2;
    }
#endif
    // Takes the last units, fewer than eight, or the whole search where SSE2 is not there.
    while (from < end && s[from] != c)
        ++from;
    return from;
}

uint32_t measured(const char16_t *text, int count) noexcept
{
    return count < 0 ? wideLength(text) : static_cast<uint32_t>(count);
}

// An expression after an opening delimiter: an ASCII letter, a name, then '#' or '('.
bool expressionFollows(const char16_t *p) noexcept
{
    if (!cc::isAsciiLetter(*p))
        return false;
    ++p;
    // The name may hold digits, dots, brackets and underscores after its first letter, so
    // "a.b[1]#" passes, while "a b#" stops at the space and fails.
    while (*p && (cc::isLetter(*p) || cc::isDigit(*p) || *p == u'.' || *p == u'[' || *p == u']' || *p == u'_'))
        ++p;
    return *p == u'#' || *p == u'(';
}

} // namespace

StrStoreW &appendPointerText(StrStoreW &out, const void *ptr)
{
    out += u"ptr:";
    if (!ptr)
        return out += u"nullptr";
    // The whole address: a 64-bit pointer cut to 32 bits would name another place.
    return out += std::u16string_view(unsignedText(reinterpret_cast<uintptr_t>(ptr)));
}

void StrStoreEx::getStringWithLoc(StrStoreEx &dest, const char16_t *start, const char16_t *end, uint32_t options)
{
    detail::guarded(u"20110411119", [&] {
        if (isEmpty()) {
            dest.clear(true);
            return;
        }
        const char16_t *first = getString();
        const char16_t *last = first + length() - 1;
        if (!start)
            start = first;
        if (!end)
            end = last;

        // Trimming reads only units of this text; pointers outside it are left to the checks.
        auto readable = [&](const char16_t *p) { return p >= first && p <= last + 1; };
        auto isSpace = [&](char16_t c) { return (options & kHtmlSpace) ? cc::isHtmlSpace(c) : cc::isSpace(c); };
        // The end never moves before start, so trimming the end alone leaves one unit of an
        // all-blank range. With kTrimStart as well, start then steps past that unit and the range
        // becomes empty, with end == start - 1, which copyRangeTo accepts.
        if (options & kTrimEnd)
            while (end > start && readable(end) && isSpace(*end))
                --end;
        if (options & kTrimStart)
            while (start <= end && readable(start) && isSpace(*start))
                ++start;

        // copyRangeTo clears dest before it reads the source, so a string that is its own
        // destination must take another way.
        if (&dest == this) {
            cutInPlace(start, end);
            return;
        }
        copyRangeTo(dest, start, end);
    });
}

// Cuts this string down to start..end. A range from the first unit is shortened where it stands
// and needs no location data; any other range is built in a second string by copyRangeTo, with its
// checks, and moved back, because every index changes.
void StrStoreEx::cutInPlace(const char16_t *start, const char16_t *end)
{
    const char16_t *first = getString();
    const char16_t *last = first + length() - 1;
    if (start != first) {
        StrStoreEx range{Capacity{0}};
        getStringWithLoc(range, start, end, 0);
        moveFrom(range);
        return;
    }
    if (end >= last)
        return;
    const uint32_t newLength = end < first ? 0 : uint32_t(end - first + 1);
    deleteRange(static_cast<int>(newLength), -1);
    // Entries past the cut would otherwise give their old locations to text appended later. With
    // end at first + 3, four units stay and the entries from index 4 on go.
    if (charLocations)
        charLocations->clearFrom(newLength);
    // The cursor stays within the text, where the scanning operations expect it.
    if (cursor > newLength)
        cursor = newLength;
}

// Fills a different string with the range and rebases its locations to index 0. dest is emptied
// before the checks, so a refused range does not leave the old text in it. An end one unit before
// start means an empty range; anything shorter is an error.
void StrStoreEx::copyRangeTo(StrStoreEx &dest, const char16_t *start, const char16_t *end)
{
    const char16_t *first = getString();
    const uint32_t len = uint32_t(length());
    const char16_t *last = first + len - 1;
    dest.clear(true);

    auto describe = [&](std::u16string &text) {
        text += start;
        text += u", string is ";
        text += view();
        text += u", stringlength is ";
        text += unsignedText(len);
    };
    if (end - start < -1)
        throw Exception(u"9806047: StrStoreEx::getStringWithLoc(): end<(start-1)");
    if (!hasLocationData()) {
        std::u16string text = u"9806048: StrStoreEx::getStringWithLoc(): no loc data, start is ";
        describe(text);
        throw Exception(std::move(text));
    }
    if (start < first) {
        std::u16string text = u"2006112700: StrStoreEx::getStringWithLoc(): start not in string, start is ";
        describe(text);
        throw Exception(std::move(text));
    }
    if (end > last) {
        // An end on the terminator, one past the last unit, is accepted and pulled back to the
        // last unit; farther out is an error.
        if (end != last + 1) {
            StrStoreW pointer(Capacity{0});
            appendPointerText(pointer, end);
            std::u16string text = u"2006112701: StrStoreEx::getStringWithLoc(): end (";
            text += pointer.view();
            text += u") not in string, start is ";
            describe(text);
            throw Exception(std::move(text));
        }
        end = last;
    }

    // An empty range still records where it stood: at the unit before it, or at start when the
    // range lies before the first unit. For start at index 5 and end at index 4, that is the
    // location of unit 4.
    if (end < start) {
        LocationRecord at;
        getLocation(at, end >= first ? end : start, 0);
        dest.startLocation = at;
        dest.flags |= kStartLocationValid;
        return;
    }

    dest.StrStoreW::append(start, static_cast<int>(end - start + 1), true);
    const uint32_t i0 = uint32_t(start - first);
    const uint32_t i1 = uint32_t(end - first);
    LocationRecord at;
    // The first unit copied often has no entry of its own, so its location is worked out here.
    // This comes before charLocations is read, since a lookup may add an entry to the table.
    locate(at, i0, 0);
    dest.startLocation = at;
    dest.flags |= kStartLocationValid;
    if (charLocations) {
        for (auto entry = charLocations->lowerBound(i0 + 1); entry != charLocations->end() && entry->index <= i1;
             ++entry)
            dest.setLocationAt(entry->record, entry->index - i0);
    }
    // The cursor keeps its meaning only when the copy begins at the same first unit and is long
    // enough to hold it.
    if (start == first && uint32_t(dest.length()) >= cursor)
        dest.cursor = cursor;
}

void StrStoreEx::getLocation(LocationRecord &out)
{
    detail::guarded(u"20110411117", [&] {
        out = LocationRecord();
        const uint32_t len = uint32_t(length());
        if (len == 0)
            return;
        if (!hasLocationData()) {
            std::u16string text = u"2004020900: StrStoreEx::getLocation(): no loc data, string is ";
            text += view();
            throw Exception(std::move(text));
        }
        const char16_t *s = getString();
        uint32_t b = 0;
        while (b < len && cc::isSpace(s[b]))
            ++b;
        // Stopping at 0 keeps the unsigned index from wrapping. In an all-blank text b reaches len
        // while q ends at 0, so q < b picks out that case.
        uint32_t q = len - 1;
        while (q > 0 && cc::isSpace(s[q]))
            --q;
        if (q < b) {
            getLocation(out, 0, 3);
            return;
        }
        // The cut works on a copy so that this text stays whole, and the pointers must point into
        // the copy, whose own block the range is measured against.
        StrStoreEx trimmed(*this);
        const char16_t *t = trimmed.getString();
        trimmed.getStringWithLoc(trimmed, t + b, t + q, 0);
        if (trimmed.isEmpty())
            getLocation(out, 0, 3);
        else
            trimmed.getLocation(out, 0, 1);
    });
}

int StrStoreEx::replaceDelimitedBlocks(const char16_t *open, int openLength, const char16_t *close, int closeLength,
                                       const char16_t *replacement, int replacementLength, uint32_t options)
{
    return detail::guarded(u"20110411120", [&]() -> int {
        if (!open || !close || !replacement || isEmpty())
            return 0;
        const uint32_t p = measured(open, openLength);
        const uint32_t c = measured(close, closeLength);
        if (p == 0 || c == 0)
            return 0;
        // The text put in is the whole replacement; its own length keeps positions right even
        // when a caller's count disagrees.
        (void)replacementLength;
        const uint32_t r = wideLength(replacement);

        int count = 0;
        uint32_t pos = 0;
        for (;;) {
            // Read anew in each pass, because moveFrom at the end of the last one replaced the
            // text.
            const char16_t *s = getString();
            const uint32_t len = uint32_t(length());

            // The next accepted opening delimiter.
            uint32_t at = pos;
            for (;; ++at) {
                at = findUnit(s, at, len, open[0]);
                if (at >= len)
                    return count;
                if (!sameUnits(s + at, open, p))
                    continue;
                const char16_t *after = s + at + p;
                if ((options & kSkipEmptyBlock) && sameUnits(after, close, c))
                    continue;
                if ((options & kSkipXmlDeclaration) && after[0] == u'x' && after[1] == u'm' && after[2] == u'l')
                    continue;
                if ((options & kNeedExpression) && !expressionFollows(after))
                    continue;
                break;
            }
            // The search starts behind the whole opening, so the delimiters cannot share units:
            // with "%%" as both, "%%%" holds no block. An opening that is never closed ends the
            // work and leaves the rest as it is.
            uint32_t closing = at + p;
            while (closing < len && !sameUnits(s + closing, close, c))
                ++closing;
            if (closing >= len)
                return count;

            const uint32_t L = at;
            const uint32_t C = closing + c;
            // Signed, as a short replacement moves the rest to the left. In "ab{x}cd" with "Z" for
            // "{x}", L is 2, C is 5 and shift is 1 - 3 = -2, so the 'c' goes from 5 to 3.
            const int64_t shift = int64_t(r) - int64_t(C - L);

            StrStoreEx result;
            result.StrStoreW::append(s, static_cast<int>(L), false);
            result.StrStoreW::append(replacement, -1, false);
            if (C < len)
                result.StrStoreW::append(s + C, static_cast<int>(len - C), false);

            // Entries before the block keep their index, those inside it are dropped, and those
            // behind it move by shift.
            auto keep = [&](uint32_t i, const LocationRecord &entry) {
                if (i >= L && i < C)
                    return;
                result.setLocationAt(entry, i < L ? i : uint32_t(int64_t(i) + shift));
            };
            if (const LocationRecord *first = entryAt(0))
                keep(0, *first);
            if (charLocations)
                for (const LocationTable::Entry &entry : *charLocations) {
                    // Plain string operations can leave entries beyond the text; the table is in
                    // index order, so the first such entry ends the loop.
                    if (entry.index >= len)
                        break;
                    keep(entry.index, entry.record);
                }
            // An entry with unknown fields stops the replacement's units from L + 1 on from
            // counting further along the source line before the block.
            if (r >= 2)
                result.setLocationAt(LocationRecord(), L + 1);
            // The unit behind the block may have drawn its location from an entry that was
            // dropped, so it gets one of its own. It is looked up while this string still holds
            // the old text, and after the loop above, because the lookup may change the table.
            if (C < len) {
                LocationRecord after;
                locate(after, C, 0);
                result.setLocationAt(after, uint32_t(int64_t(C) + shift));
            }

            moveFrom(result);
            ++count;
            // The search goes on behind the replacement, so a replacement that itself contains the
            // delimiters is not replaced again and the loop ends.
            pos = L + r;
            if (pos >= uint32_t(length()))
                return count;
        }
    });
}

} // namespace vtl
