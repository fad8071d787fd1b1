#include "platform/net/CurlLibrary.h"

#include "core/DynamicSymbol.h"

#include <dlfcn.h>
#include <mutex>

namespace vtl {

namespace {

const CurlLibrary *loadCurl() noexcept
{
    static CurlLibrary table;
    void *library = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return nullptr;
    CurlLibrary &t = table;
    const bool complete = bindSymbol(library, "curl_global_init", t.global_init) &&
                          bindSymbol(library, "curl_version_info", t.version_info) &&
                          bindSymbol(library, "curl_easy_init", t.easy_init) &&
                          bindSymbol(library, "curl_easy_setopt", t.easy_setopt) &&
                          bindSymbol(library, "curl_easy_getinfo", t.easy_getinfo) &&
                          bindSymbol(library, "curl_easy_cleanup", t.easy_cleanup) &&
                          bindSymbol(library, "curl_easy_reset", t.easy_reset) &&
                          bindSymbol(library, "curl_easy_strerror", t.easy_strerror) &&
                          bindSymbol(library, "curl_multi_init", t.multi_init) &&
                          bindSymbol(library, "curl_multi_add_handle", t.multi_add_handle) &&
                          bindSymbol(library, "curl_multi_remove_handle", t.multi_remove_handle) &&
                          bindSymbol(library, "curl_multi_perform", t.multi_perform) &&
                          bindSymbol(library, "curl_multi_poll", t.multi_poll) &&
                          bindSymbol(library, "curl_multi_wakeup", t.multi_wakeup) &&
                          bindSymbol(library, "curl_multi_info_read", t.multi_info_read) &&
                          bindSymbol(library, "curl_multi_cleanup", t.multi_cleanup) &&
                          bindSymbol(library, "curl_slist_append", t.slist_append) &&
                          bindSymbol(library, "curl_slist_free_all", t.slist_free_all);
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
