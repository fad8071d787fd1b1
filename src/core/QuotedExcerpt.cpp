/*
 * Picks the part of a text that a message quotes and appends it, with dots after a cut.
 */
#include "core/QuotedExcerpt.h"

#include "core/StrStoreW.h"

namespace vtl {

std::u16string_view quotedPart(std::u16string_view text, bool &cut) noexcept
{
    cut = text.size() > kQuotedWhole;
    if (!cut)
        return text;
    size_t end = kQuotedHead;
    // Of 129 units 125 are quoted, or 124 if the unit at index 124 is a high surrogate.
    if (text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF)
        --end;
    return text.substr(0, end);
}

StrStoreW &appendExcerpt(StrStoreW &out, std::u16string_view text)
{
    bool cut = false;
    out << quotedPart(text, cut);
    if (cut)
        out << u"...";
    return out;
}

} // namespace vtl
