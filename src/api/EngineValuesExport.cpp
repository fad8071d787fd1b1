// The values of the engine as a whole, without a handle: the flag words 26000 and 26002, the
// version, the state of the link checker and its cache, the host's window, the TLS libraries, and
// the engine-wide texts.
#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/HelpDisplay.h"
#include "api/LinkChecking.h"
#include "core/OutsideLinks.h"
#include "language/BuiltinServices.h"
#include "platform/forms/OsUtil.h"
#include "platform/files/PendingRemovals.h"
#include "platform/process/ProcessRunner.h"
#include "vantrel/vtl.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

using namespace vtl;

namespace {

constexpr int32_t kEngineVersionNumber = 200000;

// Raises when the engine is not loaded, so call it only inside a guarded body.
EngineGlobalsClass &state()
{
    return loadedEngine();
}

// Null means an unknown id, which callers turn into unknownId(). For the two known ids a missing
// engine raises instead.
std::atomic<uint32_t> *flagWord(int32_t id)
{
    switch (id) {
    case VTL_EF_ENGINE: return &state().engineFlagWord;
    case VTL_EF_PROGRAM: return &state().hostFlagWord;
    default: return nullptr;
    }
}

[[noreturn]] void unknownId()
{
    throw ValueError{-3, kBadValueIdText};
}

int32_t linkCount(bool done)
{
    // Counting needs only a shared lock, so several readers can count at once, while a cache
    // reset, which takes the same lock exclusively, has to wait.
    LinksArrayControlClass &array = state().linkArray;
    std::shared_lock lock(array.arrayLock);
    return done ? array.countLinksDone() : array.countLinks();
}

int32_t resetLinkCache(int32_t value)
{
    EngineGlobalsClass &s = state();
    // An early refusal that does not wait for linkStartLock. The count is tested again under the
    // lock, because it may have changed in the meantime.
    if (s.runningLinkChecks.load() > 0)
        return reportLinkCacheBusy(-5, 1);
    std::lock_guard start(s.linkStartLock);
    if (s.runningLinkChecks.load() > 0)
        return reportLinkCacheBusy(-5, 1);
    // Judged after the busy tests: a value of 5 gives -5 while a check runs and -4 otherwise.
    if (value != 0)
        return reportDllError(-4, u"VTLSetInteger3", u"can only set VTLLINKCACHENUMENTRIES to 0");
    {
        // Exclusive, because clearing changes what linkCount reads under its shared lock. The
        // inner block releases it before the flag is set.
        std::unique_lock lock(s.linkArray.arrayLock);
        s.linkArray.clearLinkCache();
    }
    s.engineFlagWord |= EngineGlobalsClass::kLinkCacheWasReset;
    return 0;
}

int32_t setEngineFlag(int32_t id, uint32_t mask, uint32_t value)
{
    std::atomic<uint32_t> *word = flagWord(id);
    if (!word)
        unknownId();
    const uint32_t before = word->load();
    // Any value but 0 sets every bit of the mask. With before 5 and mask 3, setting gives 7 and
    // clearing gives 4; bits outside the mask keep their state.
    const uint32_t after = value ? (before | mask) : (before & ~mask);
    word->store(after);
    // after & ~before leaves the bits that have just turned on, so the stop is requested on the
    // change from 0 to 1 and not when the bit was set already.
    if (id == VTL_EF_ENGINE && (after & ~before & EngineGlobalsClass::kStopLinkCheck))
        state().linkArray.stopLinkCheck();
    return 0;
}

// What the built-ins of the rule language do to the engine as a whole, reported as the
// exports that do the same for hosts.
void builtinStopLinkCheck()
{
    // The guard keeps exceptions from reaching the rule language; the code is dropped, since this
    // service returns nothing.
    guardExport(u"VTLSetFlag2", -1, [] { return setEngineFlag(VTL_EF_ENGINE, EngineGlobalsClass::kStopLinkCheck, 1); });
}

int32_t builtinResetLinkCache()
{
    return guardExport(u"VTLSetInteger3", -1, [] { return resetLinkCache(0); });
}

} // namespace

namespace vtl {

void installEngineWideBuiltinServices()
{
    BuiltinServices &services = builtinServices();
    services.requestLinkCheckStop = &builtinStopLinkCheck;
    services.resetLinkCache = &builtinResetLinkCache;
    services.clearCookies = &clearAllCookies;
}

} // namespace vtl

VTL_API int32_t VTLGetFlag2(int32_t id, uint32_t mask)
{
    return guardExport(u"VTLGetFlag2", -1, [&]() -> int32_t {
        // Answered before the state is touched, so this id gives 0 even when no engine is loaded.
        if (id == VTL_EF_UNUSED)
            return 0;
        std::atomic<uint32_t> *word = flagWord(id);
        if (!word)
            unknownId();
        // One matching bit is enough: a word of 4 with mask 6 gives 1. A mask of 0 gives 0.
        return (word->load() & mask) ? 1 : 0;
    });
}

VTL_API int32_t VTLSetFlag2(int32_t id, uint32_t mask, uint32_t value)
{
    return guardExport(u"VTLSetFlag2", -1, [&] { return setEngineFlag(id, mask, value); });
}

VTL_API int32_t VTLGetInteger3(int32_t id, int32_t *value)
{
    return guardExport(u"VTLGetInteger3", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-4, kNullValuePointerText};
        *value = -1;
        // The output already holds -1 here, so a case that raises leaves -1 behind rather than the
        // caller's old value.
        switch (id) {
        case VTL_EI_VERSION: *value = kEngineVersionNumber; break;
        case VTL_EI_LINK_COUNT: *value = linkCount(false); break;
        case VTL_EI_RUNNING_LINK_CHECKS: *value = state().runningLinkChecks.load(); break;
        case VTL_EI_WAIT_FOR_LINK_CHECKS: *value = waitForLinkChecks(state()); break;
        case VTL_EI_HOST_WINDOW:
            *value = static_cast<int32_t>(reinterpret_cast<intptr_t>(state().hostAppWindow));
            break;
        case VTL_EI_TLS_AVAILABLE: *value = isOpenSslAvailable() ? 1 : 0; break;
        case VTL_EI_LINK_PROGRESS: *value = linkCount(true); break;
        default: unknownId();
        }
        return 0;
    });
}

VTL_API int32_t VTLGetInteger3EZ(int32_t id)
{
    int32_t value = -1;
    // Value and failure share one return: an unknown id gives -3. A caller that must tell a
    // negative value from a code needs VTLGetInteger3.
    const int32_t code = VTLGetInteger3(id, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLSetInteger3(int32_t id, int32_t value)
{
    return guardExport(u"VTLSetInteger3", -1, [&]() -> int32_t {
        switch (id) {
        // The id that reads the link count resets the cache when written, and 0 is the one value
        // accepted.
        case VTL_EI_LINK_COUNT: return resetLinkCache(value);
        case VTL_EI_HOST_WINDOW:
            state().hostAppWindow = reinterpret_cast<void *>(static_cast<intptr_t>(value));
            return 0;
        // This case and the next are commands: the value passed is ignored.
        case VTL_EI_END_PROGRAMS: endRunningProgramGroups(); return 0;
        case VTL_EI_REMOVE_RUN_FILES: pendingremoval::removeAll(); return 0;
        default: unknownId();
        }
    });
}

VTL_API const char16_t *VTLGetString3W(int32_t id)
{
    static constexpr char16_t fn[] = u"VTLGetString3W";
    try {
        switch (id) {
        case 17000: return kEngineVersion;
        case 17001: return u"2020";
        case 17003:
        case 17004: return u"";
        // This text belongs to the engine state, so the pointer is good at most until detach; the
        // literals above last as long as the library is loaded.
        case 17006: return state().hostVersion.getString();
        case 17007: return state().hostVersionDetail.getString();
        case 17013: return html5Notice().getString();
        case 17014: return html5NoticeOneLine().getString();
        case 17015: return state().keepWideString(kEditionShortWord);
        // An unknown id is reported with -3 but the caller just sees null, which differs from the
        // empty text of 17003 and 17004.
        default: reportDllError(-3, fn, kBadValueIdText); return nullptr;
        }
    } catch (const std::exception &e) {
        reportException(0, fn, &e);
    } catch (...) {
        reportException(0, fn, nullptr);
    }
    return nullptr;
}

VTL_API const char *VTLGetString3(int32_t id)
{
    const char16_t *text = VTLGetString3W(id);
    // The wide call has already reported the failure, so nothing is reported twice.
    if (!text)
        return nullptr;
    return guardPointerExport<const char>(u"VTLGetString3", [&] { return engine()->keepNarrowString(text); });
}
