// The outside checkers this layer runs for the engine.
#pragma once

namespace vtl {

// Fills the engine's table of outside checkers; at library attach.
void installExternalCheckers() noexcept;

} // namespace vtl
