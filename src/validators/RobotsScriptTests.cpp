/*
 * Two stateless text tests: crawler names are compared without case, script text by exact,
 * case-sensitive search.
 */
#include "validators/RobotsScriptTests.h"

#include "core/CharClass.h"

namespace vtl {

bool isGoogleCrawlerName(std::u16string_view name) noexcept
{
    // The hyphen belongs to the prefix: "googlebot-news" matches, "googlebotx" does not.
    return cc::equalsNoCase(name, u"googlebot") || cc::startsWithNoCase(name, u"googlebot-") ||
           cc::equalsNoCase(name, u"mediapartners-google") || cc::equalsNoCase(name, u"adsbot-google") ||
           cc::equalsNoCase(name, u"mediapartners");
}

bool hasDocumentWrite(std::u16string_view script) noexcept
{
    constexpr auto npos = std::u16string_view::npos;
    if (script.find(u"document.") == npos)
        return false;
    return script.find(u"document.write(") != npos || script.find(u"document.writeln(") != npos;
}

} // namespace vtl
