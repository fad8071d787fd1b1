// The handle exports: making, locking, freeing and counting handles, and the host objects.
#include "api/ConfigClass.h"
#include "api/DllEntryPoint.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "core/Memory.h"
#include "engine/base/JobClass.h"
#include "messages/ResultClass.h"
#include "options/OptionsRegistry.h"
#include "platform/net/HttpClientSettings.h"
#include "vantrel/vtl.h"

#include <memory>
#include <mutex>
#include <unordered_set>

using namespace vtl;

namespace {

// The objects made and not yet freed: a pointer the library did not hand out, or one freed
// already, is refused rather than given to free().
struct LiveObjects {
    std::mutex mutex;
    std::unordered_set<const VTLObject *> objects;
};

LiveObjects &liveObjects()
{
    static LiveObjects live;
    return live;
}

// Puts a new object into the table and prepares a validator; the code of a failed step, or
// the handle. Runs under the handle-table lock.
int32_t placeNewHandle(HandleTable &table, EngineGlobalsClass &state, ValidatorBaseClass *object, int32_t flags)
{
    static constexpr char16_t fn[] = u"VTLGetNewHandle";
    std::unique_ptr<ValidatorBaseClass> owner(object);
    const int32_t handle = table.place(object);
    owner.release();
    try {
        if (object->handleType != ValidatorBaseClass::kValidator)
            return handle;
        auto *config = static_cast<ConfigClass *>(object);
        if (!(flags & VTL_NEW_NOT_DEFAULT)) {
            if (state.firstConfigIndex == -1) {
                state.firstConfigIndex = handle;
                if (!state.linkCheckConfig)
                    state.linkCheckConfig = config;
            }
        } else {
            config->handleFlags |= ConfigClass::kNotCurrent;
        }
        if (flags & VTL_NEW_READ_OPTIONS) {
            if (ReadFromRegistry(*config) < 0)
                return reportDllError(-4, fn, u"VTLReadFromRegistry() failed");
            if ((flags & VTL_NEW_LOAD_CONFIGURATION) && runHandleConfiguration(nullptr, handle, VTL_CFG_LOAD) < 0)
                return reportDllError(-5, fn, u"VTLHTMLConfiguration() failed loading configuration file");
        }
        return handle;
    } catch (...) {
        // A handle that failed half-way is not left behind.
        table.release(handle);
        throw;
    }
}

} // namespace

VTL_API int32_t VTLGetNewHandle(int32_t flags)
{
    return makeNewHandle(flags);
}

int32_t vtl::makeNewHandle(int32_t flags) noexcept
{
    static constexpr char16_t fn[] = u"VTLGetNewHandle";
    // Registered here, once the host runs: at exit the memory is then left to the system.
    watchProcessEnd();
    return guardExport(fn, -2, [&]() -> int32_t {
        HandleTable *table = handleTable();
        EngineGlobalsClass *state = engine();
        ValidatorBaseClass *object = nullptr;
        if (table && state) {
            if (flags & VTL_NEW_VALIDATOR)
                object = new ConfigClass;
            else if (flags & VTL_NEW_JOB)
                object = new JobClass;
            else if (flags & VTL_NEW_RESULT)
                object = new ResultClass;
        }
        if (!object)
            return reportDllError(-2, fn, u"could not allocate needed memory");
        int32_t result;
        {
            std::lock_guard lock(state->handleTableLock);
            result = placeNewHandle(*table, *state, object, flags);
        }
        if (result < 0)
            table->release(object->handleIndex);
        return result;
    });
}

VTL_API int32_t VTLFreeHandle(int32_t handle, int32_t flags)
{
    if (!(flags & VTL_FREE_ALL))
        return freeHandle(handle);
    return guardExport(u"VTLFreeHandle", -1, [&]() -> int32_t {
        if (HandleTable *table = handleTable())
            table->releaseAll();
        return 0;
    });
}

int32_t vtl::freeHandle(int32_t handle) noexcept
{
    return guardExport(u"VTLFreeHandle", -1, [&]() -> int32_t {
        if (HandleTable *table = handleTable())
            table->release(handle);
        return handle;
    });
}

namespace vtl {

int32_t changeHandleLock(int32_t handle, int32_t flags)
{
    ValidatorBaseClass *object = findHandle(handle);
    if (!object)
        return handle;
    int32_t result = handle;
    if (flags & VTL_LOCK)
        ++object->lockCount;
    if (flags & VTL_UNLOCK) {
        if (--object->lockCount < 0) {
            object->lockCount = 0;
            result = reportDllError(-1, u"VTLHandle", u"tried to unlock handle that isn't locked");
        }
        if (object->lockCount <= 0 && object->pendingFree.exchange(false))
            handleTable()->release(handle);
    }
    return result;
}

} // namespace vtl

VTL_API int32_t VTLHandle(int32_t handle, int32_t flags)
{
    return guardExport(u"VTLHandle", -1, [&] { return changeHandleLock(handle, flags); });
}

VTL_API int32_t VTLGetNumberOfHandles(int32_t)
{
    HandleTable *table = handleTable();
    return table ? table->count() : 0;
}

VTL_API VTLObject *VTLCreateObject(int32_t kind)
{
    if (kind != 1)
        return nullptr;
    auto *object = static_cast<VTLObject *>(mem::allocate(sizeof(VTLObject)));
    if (!object) {
        reportDllError(0, u"VTLCreateObject", u"could not allocate needed memory");
        return nullptr;
    }
    object->kind = 1;
    object->data = nullptr;
    object->length = 0;
    try {
        LiveObjects &live = liveObjects();
        std::lock_guard lock(live.mutex);
        live.objects.insert(object);
    } catch (...) {
        mem::release(object);
        reportDllError(0, u"VTLCreateObject", u"could not allocate needed memory");
        return nullptr;
    }
    return object;
}

VTL_API int32_t VTLFreeObject(VTLObject *object)
{
    if (!object)
        return 10000;
    return guardExport(u"VTLFreeObject", -1, [&]() -> int32_t {
        LiveObjects &live = liveObjects();
        {
            std::lock_guard lock(live.mutex);
            const auto found = live.objects.find(object);
            if (found == live.objects.end())
                return reportDllError(-1, u"VTLFreeObject",
                                      u"the object was not made by VTLCreateObject, or was freed already");
            if (object->kind != 1)
                return -1;
            live.objects.erase(found);
        }
        mem::release(object->data);
        mem::release(object);
        return 0;
    });
}

namespace vtl {

int32_t handleOperation(int32_t source, int32_t target, uint32_t operation) noexcept
{
    static constexpr char16_t fn[] = u"VTLHandleOperation";
    return guardExport(fn, -1, [&]() -> int32_t {
        if (!(operation & 1))
            return 0;
        auto *from = static_cast<ConfigClass *>(findHandle(source, ValidatorBaseClass::kValidator));
        auto *to = static_cast<ConfigClass *>(findHandle(target, ValidatorBaseClass::kValidator));
        if (!from || !to)
            return reportDllError(-1, fn, kBadHandleText);
        to->copyOptionsFrom(*from);
        return 0;
    });
}

namespace {

// The working copy of the job before, kept for the next one: a new handle builds every default
// of every option group (some hundred strings), which cost a small page more than its check of
// the markup. One is enough for jobs run one after another; `fresh` never leaves its defaults
// and is what a kept copy is set back to.
struct SpareWorkingOptions {
    std::mutex mutex;
    ConfigClass *spare = nullptr;
    ConfigClass *fresh = nullptr;
};

constinit SpareWorkingOptions g_spareOptions;

// The kept copy, placed under a handle of its own; null (and -1) when there is none.
ConfigClass *placeSpareWorkingOptions(int32_t &handle) noexcept
{
    handle = -1;
    ConfigClass *spare = nullptr;
    {
        std::lock_guard lock(g_spareOptions.mutex);
        std::swap(spare, g_spareOptions.spare);
    }
    HandleTable *table = handleTable();
    EngineGlobalsClass *state = engine();
    if (!spare)
        return nullptr;
    try {
        if (table && state) {
            std::lock_guard lock(state->handleTableLock);
            handle = table->place(spare);
            return spare;
        }
    } catch (...) {
    }
    delete spare;
    return nullptr;
}

// Keeps a working copy that a job let go for the next job instead of freeing it; false when it
// is not one that may be kept (or one is kept already).
bool keepWorkingOptions(int32_t handle) noexcept
{
    HandleTable *table = handleTable();
    auto *config = static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
    if (!table || !config || !config->reusableAsWorkingCopy())
        return false;
    std::lock_guard lock(g_spareOptions.mutex);
    if (g_spareOptions.spare)
        return false;
    try {
        if (!g_spareOptions.fresh)
            g_spareOptions.fresh = new ConfigClass;
        if (!table->take(handle, config))
            return false;
    } catch (...) {
        return false;
    }
    try {
        config->resetAsWorkingCopy(*g_spareOptions.fresh);
        g_spareOptions.spare = config;
    } catch (...) {
        delete config;
    }
    return true;
}

class ExportHandleService final : public ValidatorHandleService {
public:
    int32_t makeWorkingOptions(const ConfiguredValidator &source, ConfiguredValidator *&copy) noexcept override
    {
        copy = nullptr;
        int32_t handle = -1;
        ConfigClass *made = placeSpareWorkingOptions(handle);
        if (!made) {
            handle = makeNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
            if (handle < 0) {
                reportDllError(handle, u"", u"");
                return handle;
            }
            made = static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
            made->workingCopy = true;
        }
        // A failed copy is reported; the job goes on with the options made so far.
        guardExport(u"VTLHandleOperation", -1, [&]() -> int32_t {
            made->copyOptionsFrom(source);
            return 0;
        });
        copy = made;
        return handle;
    }

    void releaseHandle(int32_t handle) noexcept override
    {
        if (!keepWorkingOptions(handle))
            freeHandle(handle);
    }
};

class ExportProxyOptions final : public ProxyOptionsSource {
public:
    bool httpSettings(int32_t handle, HttpClientSettings &out) const override
    {
        const auto *validator = static_cast<const ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
        if (!validator)
            return false;
        out = validator->http;
        return true;
    }
};

} // namespace

void releaseSpareWorkingOptions() noexcept
{
    std::lock_guard lock(g_spareOptions.mutex);
    delete g_spareOptions.spare;
    delete g_spareOptions.fresh;
    g_spareOptions.spare = nullptr;
    g_spareOptions.fresh = nullptr;
}

void installValidatorHandleServices() noexcept
{
    // Installed once and never removed: the engines that detach destroys with their results
    // still free their working options through it.
    static ExportHandleService handles;
    static const ExportProxyOptions proxyOptions;
    setValidatorHandleService(&handles);
    setProxyOptionsSource(&proxyOptions);
}

} // namespace vtl
