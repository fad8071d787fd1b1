#include "validators/ValueHelpers.h"

#include "core/CharClass.h"

namespace vtl {

bool hasTemplatePlaceholder(std::u16string_view text)
{
    constexpr std::u16string_view kImageRoot = u"ImageRoot";
    size_t from = 0;
    while (from < text.size()) {
        const size_t open = text.find_first_of(u"{\u00AB", from);
        if (open == std::u16string_view::npos)
            return false;
        const char16_t close = text[open] == u'{' ? u'}' : u'\u00BB';
        size_t nameStart = open + 1;
        if (nameStart < text.size() && text[nameStart] == u'#')
            ++nameStart;
        size_t p = nameStart;
        while (p < text.size() && (cc::isLetter(text[p]) || cc::isAsciiDigit(text[p]) || text[p] == u'_'))
            ++p;
        if (p >= text.size() || text[p] != close)
            return false;
        if (!cc::startsWithNoCase(text.substr(nameStart), kImageRoot))
            return true;
        // An image-root placeholder is the site's own; look at what follows it.
        from = nameStart + kImageRoot.size() + 1;
    }
    return false;
}

} // namespace vtl
