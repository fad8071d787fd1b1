// Link-check jobs as a host makes them, and a progress callback that records its calls.
#pragma once

#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "support/TestUtil.h"
#include "vantrel/vtl.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vtl::test {

struct ProgressCall {
    uint32_t window, message, percent;
    std::string text;
};

// The calls of the progress callback, kept process-wide as a host's would be.
class ProgressRecorder {
public:
    static void install()
    {
        clear();
        VTLSetPointer(VTL_PTR_LINK_PROGRESS, reinterpret_cast<void *>(&callback));
    }
    static void clear()
    {
        std::lock_guard lock(mutex());
        calls().clear();
    }
    static std::vector<ProgressCall> snapshot()
    {
        std::lock_guard lock(mutex());
        return calls();
    }

private:
    static void callback(uint32_t window, uint32_t message, uint32_t percent, const char16_t *text)
    {
        std::lock_guard lock(mutex());
        calls().push_back({window, message, percent, u8(text)});
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<ProgressCall> &calls()
    {
        static std::vector<ProgressCall> c;
        return c;
    }
};

// A validator whose link check pauses waitMs after each link taken.
inline int32_t newLinkValidator(int32_t waitMs)
{
    const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator))->linkChecking.linkCheckWaitTime =
        waitMs;
    return handle;
}

// A link-check job whose document is the given text (window and message number lines).
inline int32_t newLinkJob(const char16_t *lines)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_LINKS);
    if (lines)
        VTLSetStringW(job, VTL_JS_APPEND_TEXT, lines);
    return job;
}

// A link's status (24000), message (24001) and code (25000) by its text; "(none)" for a text
// that names no link.
inline std::string linkStatusOf(const std::u16string &link)
{
    const char16_t *text = VTLGetString5W(VTL_LINK_STATUS, link.c_str());
    return text ? u8(text) : "(none)";
}
inline std::string linkMessageOf(const std::u16string &link)
{
    const char16_t *text = VTLGetString5W(VTL_LINK_MESSAGE, link.c_str());
    return text ? u8(text) : "(none)";
}
inline int32_t linkCodeOf(const std::u16string &link)
{
    return VTLGetInteger5EZW(VTL_LINK_CODE_OF, link.c_str());
}

// Adds news: links, which the checker leaves as they are: "news:group0" ...
inline void addNewsLinks(int count)
{
    for (int i = 0; i < count; ++i)
        VTLSetString3W(VTL_LINK_ADD, fromUtf8("news:group" + std::to_string(i)).c_str());
}

} // namespace vtl::test
