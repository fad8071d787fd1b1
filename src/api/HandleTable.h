// The engine-wide table of handle objects. A handle is the slot index of its object; a new
// handle takes the lowest empty slot, and the table never shrinks. The empty slots below the
// highest one used are kept in a heap, so that making and counting handles costs no scan.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/ValidatorBaseClass.h"
#include "engine/base/JobClass.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <shared_mutex>
#include <vector>

namespace vtl {

class HandleTable {
public:
    // Kind argument of find: any kind.
    static constexpr int32_t kAnyKind = -1;

    HandleTable() = default;
    // Destroys every object still in the table, locked or not.
    ~HandleTable();
    HandleTable(const HandleTable &) = delete;
    HandleTable &operator=(const HandleTable &) = delete;

    // Puts the object into the lowest empty slot and returns the slot.
    int32_t place(ValidatorBaseClass *object);
    // The object of a valid handle of the kind; null when the handle is not valid.
    ValidatorBaseClass *find(int32_t handle, int32_t kind = kAnyKind) const noexcept;
    // Frees the object at once when it is not locked, else marks it pending free. False when
    // the handle is not valid.
    bool release(int32_t handle);
    // Takes an unlocked object out of its slot without destroying it; false (the object left
    // where it is) when the slot holds another object or the object is locked.
    bool take(int32_t handle, const ValidatorBaseClass *object);
    // release() of every occupied slot, in index order.
    void releaseAll();
    int32_t count() const noexcept;
    uint32_t capacity() const noexcept;

private:
    // Takes the object out of its slot and destroys it.
    void destroy(int32_t handle);

    PointerArrayManagerT<ValidatorBaseClass> slots_;
    // Slots emptied below used_, lowest first; slots from used_ on were never taken.
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> emptied_;
    uint32_t used_ = 0;
    int32_t occupied_ = 0;
    // Guards the slot buffer, which growth moves; lookups from other threads (a link check
    // locking its handles) must not read it meanwhile.
    mutable std::shared_mutex slotsLock_;
};

// The table between attach and detach; null outside.
HandleTable *handleTable() noexcept;
void setHandleTable(HandleTable *table) noexcept;

// The object of a valid handle of the kind, through the engine's table.
ValidatorBaseClass *findHandle(int32_t handle, int32_t kind = HandleTable::kAnyKind) noexcept;
// VTLHandle's work: flag 1 locks the handle, flag 2 then unlocks it (a handle marked for freeing
// goes with its last lock). The handle; -1 (reported) for an unlock of a handle not locked; a
// number that is no handle comes back unchanged.
int32_t changeHandleLock(int32_t handle, int32_t flags);

// The record of one run over the objects of the three handles; a handle that is not valid for its
// kind leaves its pointer null and its number -1.
JobArgsClass jobArgsForHandles(int32_t validatorHandle, int32_t jobHandle, int32_t resultHandle, void *window);

} // namespace vtl
