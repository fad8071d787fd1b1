// Files and folders that live only while the engine works with them (the run's temporary folder,
// a file written beside its target before it takes the target's name): removed when the host is
// interrupted, so that nothing is left behind.
#pragma once

#include <string_view>

namespace vtl::pendingremoval {

// Remembers a path to remove; its slot, or -1 when the path is too long or no slot is free (it is
// then left behind by an interruption, as before).
int remember(std::string_view path, bool folder) noexcept;
// The path of the slot needs no removal any more.
void forget(int slot) noexcept;
// Removes every path still remembered. Another thread may be writing into them: the host calls
// this only on its way out.
void removeAll() noexcept;

} // namespace vtl::pendingremoval
