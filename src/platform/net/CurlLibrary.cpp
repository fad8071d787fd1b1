#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace vtl {

namespace {

template <class F>
bool bind(void *library, const char *name, F &slot) noexcept
{
    slot = reinterpret_cast<F>(::dlsym(library, name));
    return slot != nullptr;
}

const CurlLibrary *loadCurl() noexcept
{
    static CurlLibrary table;
    void *library = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return nullptr;
    CurlLibrary &t = table;
    const bool complete =
        bind(library, "curl_global_init", t.global_init) && bind(library, "curl_version_info", t.version_info) &&
        bind(library, "curl_easy_init", t.easy_init) && bind(library, "curl_easy_setopt", t.easy_setopt) &&
        bind(library, "curl_easy_getinfo", t.easy_getinfo) && bind(library, "curl_easy_cleanup", t.easy_cleanup) &&
        bind(library, "curl_easy_reset", t.easy_reset) && bind(library, "curl_easy_strerror", t.easy_strerror) &&
        bind(library, "curl_multi_init", t.multi_init) && bind(library, "curl_multi_add_handle", t.multi_add_handle) &&
        bind(library, "curl_multi_remove_handle", t.multi_remove_handle) &&
        bind(library, "curl_multi_perform", t.multi_perform) && bind(library, "curl_multi_poll", t.multi_poll) &&
        bind(library, "curl_multi_wakeup", t.multi_wakeup) &&
        bind(library, "curl_multi_info_read", t.multi_info_read) &&
        bind(library, "curl_multi_cleanup", t.multi_cleanup) && bind(library, "curl_slist_append", t.slist_append) &&
        bind(library, "curl_slist_free_all", t.slist_free_all);
    if (!complete || t.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &table;
}

} // namespace

const CurlLibrary *curlLibrary() noexcept
{
    static std::once_flag once;
    static const CurlLibrary *loaded = nullptr;
    std::call_once(once, [] { loaded = loadCurl(); });
    return loaded;
}

} // namespace vtl
