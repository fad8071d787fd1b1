// The page protocol of the engine's windows: the windows open on the engine's thread as JSON that
// the local web page draws, and the page's events applied to the top form through the user
// actions of the dialog layer. Texts travel as text, never as markup; a password edit tells only
// whether it is empty.
#pragma once

#include "platform/forms/Form.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vtl {

// {"kind": "form", "name", "caption", "bounds", "windowState", "controls": [...]} for a form (a
// control's own font, a memo's view settings, a browser's document or address); "dialog" with
// caption, heading, runs of its texts, buttons and input; "chooser" with its title, filter and name.
nlohmann::json windowState(const OpenWindow &window);
// Every open window, bottom first, under "windows", with the state's version.
nlohmann::json windowsState(const std::vector<OpenWindow> &windows, uint64_t version);

// What an event did: applied, or refused with the HTTP status the page gets.
struct EventOutcome {
    int status = 200; // 400 malformed, 404 no such control, 409 refused (hidden, disabled, not on top)
    std::string reason;
};

// Applies {"control": NAME, "action": ACTION, "value": ...} to the form: click, dblclick,
// set (text), check (bool), select (index; for a tree view the path of indices from a root),
// key ({"key": code, "shift": bits}; the control takes the focus first), hint (the pointer is on
// the control), popup (its popup menu, named by "popupMenu" in its state, opens on it), and without a control close and bounds ([left, top, width, height] of the front
// end's window, "maximized": bool).
EventOutcome applyFormEvent(Form &form, const nlohmann::json &event);

} // namespace vtl
