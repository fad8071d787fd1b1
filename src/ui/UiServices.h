// Installs what the dialog layer gives the layers below it: the options dialog of the exports.
// Called once the engine is attached (library load; tests call it themselves); installing again
// changes nothing.
#pragma once

namespace vtl {

void installUiServices() noexcept;

} // namespace vtl
