#include "platform/files/PendingRemovals.h"

#include "platform/process/ProcessRunner.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vtl::pendingremoval {
namespace {

enum State : int { kFree, kFilling, kSet, kTaken };

// Fixed slots without a lock, so that a removal never waits for a thread that holds one.
constexpr size_t kSlots = 64;
constexpr size_t kPathBytes = 4096;

struct Slot {
    std::atomic<int> state{kFree};
    bool folder = false;
    char path[kPathBytes] = {};
};

constinit Slot g_slots[kSlots];

} // namespace

int remember(std::string_view path, bool folder) noexcept
{
    if (path.empty() || path.size() >= kPathBytes || path.find('\0') != std::string_view::npos)
        return -1;
    interruptionWatchNeeded();
    for (size_t i = 0; i < kSlots; ++i) {
        int free = kFree;
        if (!g_slots[i].state.compare_exchange_strong(free, kFilling))
            continue;
        std::memcpy(g_slots[i].path, path.data(), path.size());
        g_slots[i].path[path.size()] = '\0';
        g_slots[i].folder = folder;
        g_slots[i].state.store(kSet);
        return static_cast<int>(i);
    }
    return -1;
}

void forget(int slot) noexcept
{
    if (slot < 0 || static_cast<size_t>(slot) >= kSlots)
        return;
    int set = kSet;
    // A slot being removed stays taken: the process is ending.
    g_slots[slot].state.compare_exchange_strong(set, kFree);
}

void removeAll() noexcept
{
    for (Slot &slot : g_slots) {
        int set = kSet;
        if (!slot.state.compare_exchange_strong(set, kTaken))
            continue;
        if (!slot.folder) {
            ::unlink(slot.path);
            continue;
        }
        try {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(slot.path), ignored);
        } catch (...) {
            // Left behind, as without the removal.
        }
    }
}

} // namespace vtl::pendingremoval
