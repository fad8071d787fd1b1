// What the link checker needs of the handles and of the current configuration, which live above
// it: the exports install one of these on the link array. The link checker never sees a job or a
// validator handle class; it names them by their handle numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class StrStoreW;

class LinkCheckHost {
public:
    virtual ~LinkCheckHost() = default;

    // Locking a handle defers its freeing until the last unlock; freeing a locked handle only
    // marks it. Numbers that are no handle are ignored.
    virtual void lockHandle(int32_t handle) noexcept = 0;
    virtual void unlockHandle(int32_t handle) noexcept = 0;
    virtual void freeHandle(int32_t handle) noexcept = 0;
    // A text line of a job's document; false when the job or the line is missing.
    virtual bool jobLine(int32_t jobHandle, int32_t line, StrStoreW &out) = 0;
    // The job's flag word 2000; 0 for a missing job.
    virtual uint32_t jobFlags(int32_t jobHandle) = 0;
    // How a redirected link is judged by the current configuration: whether a temporary redirect
    // counts as good (option 1033 mask 64) and the redirected-link type (option 4009). False when
    // there is no current configuration.
    virtual bool redirectVerdictOptions(bool &temporaryIsGood, int32_t &redirectType) noexcept = 0;
    // The Cookie header the engine's jar gives for a request to the URL; empty for none.
    virtual std::u16string cookiesForUrl(std::u16string_view) { return {}; }
};

} // namespace vtl
