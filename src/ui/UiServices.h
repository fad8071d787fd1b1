// Installs what the dialog layer gives the layers below it: the options dialog of the exports and
// the HTML Tidy tool window of job 12.
// Called once the engine is attached (library load; tests call it themselves); installing again
// changes nothing.
#pragma once

namespace vtl {

void installUiServices() noexcept;

} // namespace vtl
