/*
 * Answers searches by turning terminated texts into views and passing them to one forward scan,
 * findIn, or one suffix test, endsWith. The wide entry points rule out null before a text is
 * measured, and measuring walks the whole text even when the start index is near its end. The byte
 * search has its own loop, and finding or counting a unit does not use the shared scan. No state
 * is kept between calls.
 */
#include "core/TextSearch.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"

#include <cstring>

namespace vtl {

namespace textsearch {

int findIn(std::u16string_view text, std::u16string_view find, size_t start, bool ignoreCase) noexcept
{
    // The start is compared with the size before the subtraction, which is unsigned and would wrap
    // for a start past the end.
    if (find.empty() || start >= text.size() || find.size() > text.size() - start)
        return -1;
    const char16_t first = find[0];
    // The last index at which find still fits: 10 units of text and 3 of find give 7, covering
    // units 7 to 9.
    const size_t last = text.size() - find.size();
    for (size_t i = start; i <= last; ++i) {
        if (ignoreCase) {
            if (cc::equalIgnoreCase(text[i], first) && cc::equalIgnoreCaseN(text.data() + i, find.data(), find.size()))
                return static_cast<int>(i);
        } else if (text[i] == first && text.compare(i, find.size(), find) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool endsWith(std::u16string_view text, std::u16string_view suffix, bool ignoreCase) noexcept
{
    // Keeps the subtraction below from wrapping when the suffix is longer than the text.
    if (suffix.size() > text.size())
        return false;
    const char16_t *tail = text.data() + (text.size() - suffix.size());
    if (ignoreCase)
        return cc::equalIgnoreCaseN(tail, suffix.data(), suffix.size());
    return std::u16string_view(tail, suffix.size()) == suffix;
}

} // namespace textsearch

namespace {

// The text must not be null, which each caller checks first. The view leaves out the terminator.
std::u16string_view viewOf(const char16_t *text) noexcept
{
    return std::u16string_view(text, wideLength(text));
}

// The first n units of find; n <= 0 or past its end means all of it.
std::u16string_view leadingUnits(const char16_t *find, int n) noexcept
{
    std::u16string_view whole = viewOf(find);
    return n > 0 && size_t(n) < whole.size() ? whole.substr(0, size_t(n)) : whole;
}

int findFrom(const char16_t *text, std::u16string_view find, int start, bool ignoreCase) noexcept
{
    // A negative start is refused while still signed, before the cast makes it a huge index.
    if (!text || start < 0)
        return -1;
    return textsearch::findIn(viewOf(text), find, size_t(start), ignoreCase);
}

} // namespace

int findStringNoCase(const char16_t *text, const char16_t *find) noexcept
{
    if (!find)
        return -1;
    return findFrom(text, viewOf(find), 0, true);
}

int findStringNoCaseA(const char *text, const char *find) noexcept
{
    // An empty find is refused here because the loop below would match it at index 0.
    if (!text || !find || !*find)
        return -1;
    // The run time's 8-bit case mapping in the "C" locale: ASCII letters only.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    const size_t n = std::strlen(text), m = std::strlen(find);
    // Written as a sum because n - m would wrap when find is longer than the text.
    for (size_t i = 0; i + m <= n; ++i) {
        size_t k = 0;
        while (k < m && lower(text[i + k]) == lower(find[k]))
            ++k;
        if (k == m)
            return static_cast<int>(i);
    }
    return -1;
}

int findTextFrom(const char16_t *text, const char16_t *find, int start, int n) noexcept
{
    if (!find)
        return -1;
    return findFrom(text, leadingUnits(find, n), start, false);
}

int findInTextNoCaseFrom(const char16_t *text, const char16_t *find, int start, int n) noexcept
{
    if (!find)
        return -1;
    return findFrom(text, leadingUnits(find, n), start, true);
}

int findStoreInTextNoCase(const char16_t *text, const StrStoreW &find, int start) noexcept
{
    if (!find.hasBlock())
        return -1;
    return findFrom(text, find.view(), start, true);
}

int findInTextEx(const char16_t *text, const char16_t *find, uint32_t flags) noexcept
{
    if (!text || !find)
        return -1;
    const bool ignoreCase = flags & textsearch::kIgnoreCase;
    const std::u16string_view t = viewOf(text), f = viewOf(find);
    // The result is where the suffix begins: 7 for 3 units at the end of 10. An empty suffix gives
    // the text's length.
    if (flags & textsearch::kSuffix)
        return textsearch::endsWith(t, f, ignoreCase) ? static_cast<int>(t.size() - f.size()) : -1;
    return textsearch::findIn(t, f, 0, ignoreCase);
}

const char16_t *findCharInText(const char16_t *text, char16_t c) noexcept
{
    if (!text)
        return nullptr;
    for (;; ++text) {
        // Compared before the terminator test, so that a search for 0 returns the terminator's
        // address and not null.
        if (*text == c)
            return text;
        if (!*text)
            return nullptr;
    }
}

int findCharFrom(const char16_t *text, char16_t c, int start) noexcept
{
    if (!text || start < 0)
        return -1;
    const std::u16string_view t = viewOf(text);
    // Reading starts at the start index, which must lie inside the text or on its terminator.
    if (size_t(start) > t.size())
        return -1;
    // The view does not hold the terminator, so its index is given directly, whatever valid start
    // was passed.
    if (c == 0)
        return static_cast<int>(t.size());
    // A start equal to the length passes the check above and finds nothing here, giving -1.
    const size_t i = t.find(c, size_t(start));
    return i == std::u16string_view::npos ? -1 : static_cast<int>(i);
}

int countCharInText(const char16_t *text, char16_t c) noexcept
{
    // The terminator is not counted, so asking for the unit 0 gives 0.
    if (!text || c == 0)
        return 0;
    int count = 0;
    for (; *text; ++text)
        if (*text == c)
            ++count;
    return count;
}

bool textEndsWithNoCase(const char16_t *text, const char16_t *suffix) noexcept
{
    if (!text || !suffix)
        return false;
    return textsearch::endsWith(viewOf(text), viewOf(suffix), true);
}

} // namespace vtl
