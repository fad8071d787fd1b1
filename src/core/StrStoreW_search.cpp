// Searching and matching in a StrStoreW: sub-texts, units, suffixes, list items, wildcard
// patterns and regular expressions.
#include "core/RegEx.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "core/TextSearch.h"

namespace vtl {

// Without a block there is nothing to search, so the answer is -1 before findInTextEx sees the
// pointer.
int StrStoreW::find(const char16_t *text, flags_t flags) const noexcept
{
    if (!buffer_)
        return -1;
    return findInTextEx(buffer_, text, flags);
}

int StrStoreW::findLastChar(char16_t c) const noexcept
{
    // The test reads i before decrementing it, so the unsigned index stops at 0 without wrapping,
    // and an empty string never touches buffer_.
    for (uint32_t i = length_; i-- > 0;)
        if (buffer_[i] == c)
            return static_cast<int>(i);
    return -1;
}

bool StrStoreW::endsWith(const char16_t *suffix) const noexcept
{
    return suffix && textsearch::endsWith(view(), std::u16string_view(suffix, wideLength(suffix)), false);
}

bool StrStoreW::endsWithNoCase(const char16_t *suffix) const noexcept
{
    return suffix && textsearch::endsWith(view(), std::u16string_view(suffix, wideLength(suffix)), true);
}

// A null s counts as an empty string. Trimming works on a copy, so s stays unchanged, and only
// that side is trimmed: " Ab " equals "ab", but a text given as " ab" cannot match.
bool StrStoreW::trimmedEqualsNoCase(const StrStoreW *s, const char16_t *text)
{
    if (!text)
        return false;
    StrStoreW copy(s ? s->view() : std::u16string_view());
    copy.trimWhitespace(0);
    return copy.equalsNoCase(text);
}

// This string is the item. The result is a unit offset, not an entry number: in "a,bc" the item
// "bc" gives 2, because ",bc," starts at 2 in ",a,bc,". Spaces belong to their entry, so "bc" is
// not found in "a, bc".
int StrStoreW::findListItemNoCase(const StrStoreW &list, flags_t flags) const
{
    if (!(flags & 1) || length_ == 0)
        return -1;
    // Wrapping both in commas finds whole entries only; the wrapped list's index equals the
    // item's index in the list itself.
    SmallStrStoreW item;
    item.appendChar(u',').append(buffer_, length_).appendChar(u',');
    StrStoreW wrapped(Capacity{256});
    wrapped.appendChar(u',');
    wrapped += list;
    wrapped.appendChar(u',');
    return textsearch::findIn(wrapped.view(), item.view(), 0, true);
}

// Only a star in the first or last position is a wildcard; stars in between are compared as plain
// units. A patternLength of 0 or less means up to the terminator, and a null pattern acts as an
// empty one.
bool StrStoreW::matchesWildcard(const char16_t *pattern, int patternLength, flags_t flags) const noexcept
{
    const bool ignoreCase = !(flags & kWildcardCaseSensitive);
    std::u16string_view p;
    if (pattern) {
        p = std::u16string_view(pattern, wideLength(pattern));
        // A given length never reaches past the terminator.
        if (patternLength > 0 && size_t(patternLength) < p.size())
            p = p.substr(0, size_t(patternLength));
    }
    if (p.empty())
        return length_ == 0;
    if (p == u"*")
        return true;
    const bool lead = p.front() == u'*';
    const bool trail = p.back() == u'*';
    if (!lead && !trail) {
        if (!buffer_)
            return false;
        if (flags & kWildcardWhole)
            return p.size() == length_ &&
                   (ignoreCase ? cc::equalIgnoreCaseN(buffer_, p.data(), p.size()) : view() == p);
        // With neither a star nor kWildcardWhole the pattern may occur anywhere, so "bc" matches
        // "abcd".
        return textsearch::findIn(view(), p, 0, ignoreCase) >= 0;
    }
    std::u16string_view inner = p.substr(lead ? 1 : 0);
    if (trail && !inner.empty())
        inner.remove_suffix(1);
    if (inner.empty())
        return true;
    const std::u16string_view text = view();
    if (lead && trail)
        return textsearch::findIn(text, inner, 0, ignoreCase) >= 0;
    if (lead)
        return textsearch::endsWith(text, inner, ignoreCase);
    // Cut to the length of inner, the text can end with it only by being equal to it, which makes
    // this a prefix test: "ab*" on "abcd" compares "ab" with "ab".
    return inner.size() <= text.size() && textsearch::endsWith(text.substr(0, inner.size()), inner, ignoreCase);
}

bool StrStoreW::matchesRegEx(const StrStoreW &pattern, uint32_t options) const noexcept
{
    return RegEx::isMatch(view(), pattern.view(), options);
}

} // namespace vtl
