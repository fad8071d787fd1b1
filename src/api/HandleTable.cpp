#include "api/HandleTable.h"

#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "messages/ResultClass.h"

#include <mutex>

namespace vtl {

namespace {

HandleTable *g_handleTable = nullptr;

} // namespace

HandleTable *handleTable() noexcept
{
    return g_handleTable;
}

void setHandleTable(HandleTable *table) noexcept
{
    g_handleTable = table;
}

ValidatorBaseClass *findHandle(int32_t handle, int32_t kind) noexcept
{
    HandleTable *table = g_handleTable;
    return table ? table->find(handle, kind) : nullptr;
}

HandleTable::~HandleTable()
{
    // Objects may look at the table while they go (a validator clearing the engine's record
    // of it), so each slot is emptied before its object is destroyed.
    const uint32_t n = capacity();
    for (uint32_t i = 0; i < n; ++i)
        destroy(static_cast<int32_t>(i));
}

int32_t HandleTable::place(ValidatorBaseClass *object)
{
    std::unique_lock lock(slotsLock_);
    const uint32_t index = emptied_.empty() ? used_ : emptied_.top();
    slots_.setAt(object, index, true, 0);
    if (index == used_)
        ++used_;
    else
        emptied_.pop();
    ++occupied_;
    object->handleIndex = static_cast<int32_t>(index);
    return static_cast<int32_t>(index);
}

ValidatorBaseClass *HandleTable::find(int32_t handle, int32_t kind) const noexcept
{
    if (handle < 0)
        return nullptr;
    std::shared_lock lock(slotsLock_);
    ValidatorBaseClass *object = slots_.at(static_cast<uint32_t>(handle));
    if (!object || (kind != kAnyKind && object->handleType != kind))
        return nullptr;
    return object;
}

bool HandleTable::release(int32_t handle)
{
    ValidatorBaseClass *object = find(handle);
    if (!object)
        return false;
    if (object->lockCount.load() < 1)
        destroy(handle);
    else
        object->pendingFree = true;
    return true;
}

bool HandleTable::take(int32_t handle, const ValidatorBaseClass *object)
{
    if (handle < 0)
        return false;
    std::unique_lock lock(slotsLock_);
    if (slots_.at(static_cast<uint32_t>(handle)) != object || object->lockCount.load() > 0)
        return false;
    slots_.setAtNoDelete(nullptr, static_cast<uint32_t>(handle), false, 0);
    emptied_.push(static_cast<uint32_t>(handle));
    --occupied_;
    return true;
}

void HandleTable::releaseAll()
{
    const uint32_t n = capacity();
    for (uint32_t i = 0; i < n; ++i)
        release(static_cast<int32_t>(i));
}

void HandleTable::destroy(int32_t handle)
{
    ValidatorBaseClass *object = nullptr;
    {
        std::unique_lock lock(slotsLock_);
        object = slots_.at(static_cast<uint32_t>(handle));
        if (!object)
            return;
        slots_.setAtNoDelete(nullptr, static_cast<uint32_t>(handle), false, 0);
        emptied_.push(static_cast<uint32_t>(handle));
        --occupied_;
    }
    delete object;
}

int32_t HandleTable::count() const noexcept
{
    std::shared_lock lock(slotsLock_);
    return occupied_;
}

uint32_t HandleTable::capacity() const noexcept
{
    std::shared_lock lock(slotsLock_);
    return slots_.allocated;
}

JobArgsClass jobArgsForHandles(int32_t validatorHandle, int32_t jobHandle, int32_t resultHandle, void *window)
{
    JobArgsClass record;
    record.globals = engine();
    record.hostWindow = window;
    if (validatorHandle >= 0) {
        record.config = static_cast<ConfigClass *>(findHandle(validatorHandle, ValidatorBaseClass::kValidator));
        record.configHandle = record.config ? validatorHandle : -1;
    }
    if (jobHandle >= 0) {
        record.job = static_cast<JobClass *>(findHandle(jobHandle, ValidatorBaseClass::kJob));
        record.jobHandle = record.job ? jobHandle : -1;
    }
    if (resultHandle >= 0) {
        record.result = static_cast<ResultClass *>(findHandle(resultHandle, ValidatorBaseClass::kResult));
        record.resultHandle = record.result ? resultHandle : -1;
    }
    return record;
}

} // namespace vtl
