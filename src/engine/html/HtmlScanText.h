// Small text tests of the HTML tokenizer on zero-terminated line text.
#pragma once

#include "core/CharClass.h"
#include "core/StrStoreEx.h"

#include <string_view>

namespace vtl::scantext {

inline bool startsWith(const char16_t *p, std::u16string_view text) noexcept
{
    for (char16_t c : text) {
        if (*p != c)
            return false;
        ++p;
    }
    return true;
}

// ASCII letters compared ignoring case; the line end never matches.
inline bool startsWithNoCase(const char16_t *p, std::u16string_view text) noexcept
{
    for (char16_t c : text) {
        if (*p == 0 || cc::toLower(*p) != cc::toLower(c))
            return false;
        ++p;
    }
    return true;
}

inline bool isQuoteMark(char16_t c) noexcept
{
    return c == u'"' || c == u'\'';
}

inline const char16_t *skipHtmlSpace(const char16_t *p) noexcept
{
    while (cc::isHtmlSpace(*p))
        ++p;
    return p;
}

// Appends first..last (inclusive) located at its last character; an empty span adds nothing.
void appendSpanWithLocation(StrStoreEx &text, const char16_t *first, const char16_t *last,
                            const LocationRecord &lastLocation);

} // namespace vtl::scantext
