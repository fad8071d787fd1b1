// The read cursor of a located string: skipping, expecting, rest tests and line taking.
// The cursor is a public field and plain string operations may shorten the text under it, so
// every operation reads from the cursor clamped to the length and never past the terminator.
#include "core/StrStoreEx.h"

#include "core/CharClass.h"

#include <algorithm>

namespace vtl {

bool StrStoreEx::skipWhitespace() noexcept
{
    if (isEmpty())
        return false;
    const char16_t *s = getString();
    uint32_t i = cursorIndex();
    const uint32_t from = i;
    while (cc::isHtmlSpace(s[i]))
        ++i;
    cursor = i;
    return i != from;
}

bool StrStoreEx::nextNonSpaceIs(char16_t c) const noexcept
{
    if (isEmpty())
        return false;
    const char16_t *s = getString();
    uint32_t i = cursorIndex();
    while (s[i] && cc::isSpace(s[i]))
        ++i;
    return s[i] == c;
}

bool StrStoreEx::expectChar(char16_t c, uint32_t options) noexcept
{
    // The terminator is never consumed.
    if (isEmpty() || c == 0)
        return false;
    const char16_t *s = getString();
    uint32_t i = cursorIndex();
    if (!(options & kNoSkipBefore)) {
        while (s[i] && cc::isSpace(s[i]))
            ++i;
        cursor = i;
    }
    if (s[i] != c)
        return false;
    ++i;
    if (!(options & kNoSkipAfter))
        while (s[i] && cc::isSpace(s[i]))
            ++i;
    cursor = i;
    return true;
}

bool StrStoreEx::restIsBlank() const noexcept
{
    const char16_t *s = getString() + cursorIndex();
    while (*s && cc::isSpace(*s))
        ++s;
    return *s == 0;
}

bool StrStoreEx::restIsHtmlSpace() const noexcept
{
    const char16_t *s = getString() + cursorIndex();
    while (cc::isHtmlSpace(*s))
        ++s;
    return *s == 0;
}

bool StrStoreEx::skipToNextLine()
{
    if (isEmpty())
        return false;
    const uint32_t from = cursorIndex();
    LocationRecord here;
    getLocation(here, getString() + from, 0);
    if (here.lineNum < 1)
        return false;
    // Units without an entry of their own stay on the line of the entry before them.
    const uint32_t len = uint32_t(length());
    if (charLocations) {
        for (auto entry = charLocations->lowerBound(from + 1); entry != charLocations->end() && entry->index < len;
             ++entry) {
            if (entry->record.lineNum != here.lineNum) {
                cursor = entry->index;
                return true;
            }
        }
    }
    cursor = len;
    return true;
}

bool StrStoreEx::getNextLine(StrStoreW &dest, int32_t *kind)
{
    return detail::guarded(u"20110411118", [&] {
        dest.clear();
        const uint32_t len = uint32_t(length());
        if (cursor >= len)
            return false;
        const char16_t *s = getString();
        uint32_t j = cursor;
        while (j < len && s[j] != u'\n' && s[j] != u'\r')
            ++j;
        uint32_t next = j;
        int32_t found = 0;
        if (j < len) {
            if (s[j] == u'\n') {
                found = kBreakLF;
                next = j + 1;
            } else if (j + 1 < len && s[j + 1] == u'\n') {
                found = kBreakCRLF;
                next = j + 2;
            } else {
                found = kBreakCR;
                next = j + 1;
            }
        }
        dest.setStringAndStringLength(s + cursor, static_cast<int>(j - cursor));
        if (found && kind)
            *kind = found;
        cursor = next;
        return true;
    });
}

} // namespace vtl
