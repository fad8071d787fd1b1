/*
 * Compares the start of a text, ignoring case, with a scheme list whose closing empty string ends
 * the loop, so new schemes go before it.
 */
#include "platform/url/LinkSchemes.h"

#include "core/CharClass.h"

namespace vtl {

const char16_t *const kLinkSchemes[] = {u"http:", u"https:",  u"mailto:", u"ftp:", u"mms:",
                                        u"rtsp:", u"telnet:", u"gopher:", u""};

bool startsWithLinkScheme(std::u16string_view text) noexcept
{
    for (const char16_t *const *scheme = kLinkSchemes; **scheme; ++scheme)
        if (cc::startsWithNoCase(text, *scheme))
            return true;
    return false;
}

} // namespace vtl
