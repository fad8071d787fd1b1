// The exports take the host's window service; the dialog layer, above them, shows the windows
// through it. It installs its handler here when the library loads.
#pragma once

#include <vantrel/vtl.h>

namespace vtl {

// Called with the service (null: unset) each time the host sets it.
using WindowServiceHandler = void (*)(const VTLWindowService *service);
void setWindowServiceHandler(WindowServiceHandler handler) noexcept;
// False when no handler is installed.
bool applyWindowService(const VTLWindowService *service);

} // namespace vtl
