#include "api/MediaTypeNames.h"

#include "core/CharClass.h"
#include "validators/MediaTypes.h"

namespace vtl {

namespace {

constexpr std::u16string_view kUnreadablePrefixes[] = {u"application/", u"audio/",        u"image/",
                                                       u"multipart/",   u"text/vbscript", u"video/"};
constexpr std::u16string_view kReadableExceptions[] = {u"text/xml", u"application/xml", u"application/json"};

template <size_t N>
bool isOneOf(std::u16string_view text, const std::u16string_view (&list)[N])
{
    for (std::u16string_view item : list)
        if (cc::equalsNoCase(text, item))
            return true;
    return false;
}

} // namespace

bool isJavaScriptMediaTypeName(std::u16string_view type)
{
    return isJavaScriptMediaType(type);
}

bool isReadableMediaTypeName(std::u16string_view type)
{
    if (type.empty())
        return false;
    bool unreadable = false;
    for (std::u16string_view prefix : kUnreadablePrefixes)
        unreadable = unreadable || cc::startsWithNoCase(type, prefix);
    return !unreadable || isJavaScriptMediaTypeName(type) || cc::containsNoCase(type, u"+xml") ||
           isOneOf(type, kReadableExceptions);
}

} // namespace vtl
