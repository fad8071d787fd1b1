// Opens a document or URL with the program the desktop associates with it ("xdg-open"), or
// with a named program. The program runs with an argument vector, never through a shell.
// Tests and hosts may put another opener in place, so that nothing is really opened.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vtl {

struct OpenRequest {
    std::u16string target;  // a path or a URL
    std::u16string program; // empty: the desktop's opener
};

struct OpenResult {
    bool opened = false;
    int exitCode = 0; // the opener's exit status when it ended with a failure
    int error = 0;    // errno when the opener could not be started
};

using DocumentOpener = std::function<OpenResult(const OpenRequest &)>;

// Opens through the opener in place. While an address opener is set, a web address (http: or
// https:) goes to it instead, whatever program was asked for.
OpenResult openDocument(const OpenRequest &request);

// The browser the user works in, when a page there shows the engine's windows: web addresses open
// in it (a new tab) rather than on the machine that runs the engine, which may have no desktop.
// Returns false when it cannot take the address. setAddressOpener returns the previous one.
using AddressOpener = std::function<bool(std::u16string_view address)>;
AddressOpener setAddressOpener(AddressOpener opener);
bool hasAddressOpener();
// http: or https:, letters in any case.
bool isWebAddress(std::u16string_view text) noexcept;

// Puts an opener in place (an empty one restores the default) and returns the previous one.
DocumentOpener setDocumentOpener(DocumentOpener opener);

// The default opener's step: starts argv[0] (searched in PATH) through the process runner and
// waits up to `wait` for it. Ending with status 0 is success, another status a
// failure; still running at the deadline counts as opened (a browser that stays open), and the
// process is reaped by a later call.
OpenResult spawnOpener(const std::vector<std::string> &argv, std::chrono::milliseconds wait);

} // namespace vtl
