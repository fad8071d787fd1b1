// The CSS layer's side of the engine's style-sheet service.
#pragma once

namespace vtl {

// Installs the service (library attach); installing again changes nothing.
void installCssService() noexcept;

} // namespace vtl
