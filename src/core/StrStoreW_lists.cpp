// Lookups in the engine's constant word lists: arrays of texts ended by an empty text. Every
// lookup walks the list in order and the first hit wins; an empty text matches no entry.
#include "core/StrStoreW.h"

namespace vtl {

namespace {

// A null pointer ends a list just as an empty text does, so lists closed either way can be walked.
bool atListEnd(const char16_t *entry) noexcept
{
    return !entry || !*entry;
}

// Neither pointer may be null. The difference is tested before the end, so reaching a terminator
// means that both texts end there.
bool equalText(const char16_t *a, const char16_t *b) noexcept
{
    for (;; ++a, ++b) {
        if (*a != *b)
            return false;
        if (!*a)
            return true;
    }
}

bool equalTextNoCase(const char16_t *a, const char16_t *b) noexcept
{
    for (;; ++a, ++b) {
        if (!cc::equalIgnoreCase(*a, *b))
            return false;
        if (!*a)
            return true;
    }
}

// The comparison stops at the first difference, so a shorter text is never read past its end.
bool startsWithNoCase(const char16_t *text, const char16_t *prefix) noexcept
{
    return cc::equalIgnoreCaseN(text, prefix, wideLength(prefix));
}

// Index of the first entry that passes, or -1.
template <typename Test>
int firstEntry(const char16_t *const *list, Test test) noexcept
{
    if (!list)
        return -1;
    // The test never sees a null or empty entry, so the callers' tests need no check for them.
    for (int i = 0; !atListEnd(list[i]); ++i)
        if (test(list[i]))
            return i;
    return -1;
}

} // namespace

bool isInList(const char16_t *text, const char16_t *const *list) noexcept
{
    return text && firstEntry(list, [text](const char16_t *e) { return equalText(text, e); }) >= 0;
}

bool isInListNoCase(const char16_t *text, const char16_t *const *list) noexcept
{
    return indexInListNoCase(text, list) >= 0;
}

// Comparing lengths first keeps an entry that merely begins with this text from matching, and
// limits the comparison to length_ units.
bool StrStoreW::isInNameTableNoCase(const char16_t *const *list) const noexcept
{
    if (!buffer_)
        return false;
    return firstEntry(list, [this](const char16_t *e) {
               return wideLength(e) == length_ && cc::equalIgnoreCaseN(buffer_, e, length_);
           }) >= 0;
}

// Here a null pointer alone ends the list. An empty entry is compared like the others, so an empty
// text can match it, and a list without the closing null would be read past its end.
bool isInNullTerminatedListNoCase(const char16_t *text, const char16_t *const *list) noexcept
{
    if (!text || !list)
        return false;
    for (; *list; ++list)
        if (equalTextNoCase(text, *list))
            return true;
    return false;
}

int indexInListNoCase(const char16_t *text, const char16_t *const *list) noexcept
{
    if (!text)
        return -1;
    return firstEntry(list, [text](const char16_t *e) { return equalTextNoCase(text, e); });
}

const char16_t *findListEntryNoCase(const char16_t *text, const char16_t *const *list) noexcept
{
    int index = indexInListNoCase(text, list);
    return index >= 0 ? list[index] : nullptr;
}

// On a hit the count is the index of the entry; on a miss it is the number of entries. With three
// entries, a hit on the last gives 2 and a miss gives 3. A null text or list gives 0.
bool findInListNoCaseCounting(int *count, const char16_t *text, const char16_t *const *list) noexcept
{
    int n = 0;
    bool found = false;
    if (text && list) {
        for (; !atListEnd(list[n]); ++n)
            if (equalTextNoCase(text, list[n])) {
                found = true;
                break;
            }
    }
    if (count)
        *count = n;
    return found;
}

// A miss stores -1 in *index, but a null text returns before *index is written. List order
// decides: a short prefix placed before a longer one that begins with it takes the hit.
bool findPrefixInListNoCase(const char16_t *text, const char16_t *const *list, int *index) noexcept
{
    if (!text)
        return false;
    int found = firstEntry(list, [text](const char16_t *e) { return startsWithNoCase(text, e); });
    if (index)
        *index = found;
    return found >= 0;
}

bool startsWithAnyNoCase(const char16_t *text, const char16_t *const *list) noexcept
{
    return findPrefixInListNoCase(text, list, nullptr);
}

// Unlike findPrefixInListNoCase, this writes *index on a hit and leaves it alone otherwise.
bool textEndsWithAnyNoCase(const char16_t *text, const char16_t *const *list, int *index) noexcept
{
    if (!text)
        return false;
    const uint32_t n = wideLength(text);
    int found = firstEntry(list, [text, n](const char16_t *e) {
        uint32_t m = wideLength(e);
        // For "photo.png" and ".png", n is 9 and m is 4, so the comparison starts at unit 5. The
        // length test must come first, or n - m would wrap for an entry longer than the text.
        return m <= n && cc::equalIgnoreCaseN(text + n - m, e, m);
    });
    if (found < 0)
        return false;
    if (index)
        *index = found;
    return true;
}

// Flag 2 asks for the index of the entry, not a position in the text: -1 means no hit or a null
// text, -2 a null list. Without it the result is 1 or 0. Flag 1 is passed on to findLastString as
// its flag 2.
int findAnyInText(const char16_t *text, const char16_t *const *list, uint32_t flags) noexcept
{
    const bool wantIndex = flags & 2;
    if (!list)
        return wantIndex ? -2 : 0;
    const uint32_t searchFlags = (flags & 1) ? 2 : 0;
    int found =
        text ? firstEntry(list,
                          [text, searchFlags](const char16_t *e) { return findLastString(text, e, searchFlags) >= 0; })
             : -1;
    if (wantIndex)
        return found;
    return found >= 0 ? 1 : 0;
}

bool StrStoreW::containsAnyNoCase(const char16_t *const *list) const noexcept
{
    if (!buffer_ || length_ == 0)
        return false;
    const char16_t *text = buffer_;
    return firstEntry(list, [text](const char16_t *e) { return findLastString(text, e, 0) >= 0; }) >= 0;
}

} // namespace vtl
