// The cookie exports: the host puts cookies into the engine's jar and reads back what the link
// checker would send. The jar locks itself for each call, against the link-check thread.
#include "api/EngineServices.h"
#include "core/Memory.h"
#include "platform/net/CookieJar.h"
#include "vantrel/vtl.h"

#include <cstring>
#include <string>

using namespace vtl;

namespace vtl {

void clearAllCookies() noexcept
{
    try {
        cookieJar().clearAllCookies();
    } catch (...) {
        // Nothing is reported, as for the export.
    }
}

} // namespace vtl

VTL_API void VTLSetCookie(const char16_t *header, const char16_t *url)
{
    if (!header && url && std::u16string_view(url) == u"*") {
        clearAllCookies();
        return;
    }
    try {
        if (header && url)
            cookieJar().setCookie(header, url);
    } catch (...) {
        // Nothing is reported: a cookie that cannot be kept is not kept.
    }
}

VTL_API VTLObject *VTLGetCookies(const char16_t *url)
{
    if (!url)
        return nullptr;
    try {
        const std::u16string text = cookieJar().getCookies(url);
        if (text.empty())
            return nullptr;
        VTLObject *object = VTLCreateObject(1);
        if (!object)
            return nullptr;
        const size_t bytes = (text.size() + 1) * sizeof(char16_t);
        object->data = mem::allocate(bytes);
        if (!object->data) {
            VTLFreeObject(object);
            return nullptr;
        }
        std::memcpy(object->data, text.c_str(), bytes);
        object->length = static_cast<int32_t>(text.size());
        return object;
    } catch (...) {
        return nullptr;
    }
}
