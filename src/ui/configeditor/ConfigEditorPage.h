// A page of the configuration editor: the window of one tab, made when its tab is shown and
// dropped, with all its controls, when another one is. Its controls carry the ids of the page's
// dialog template in their tag, by which the pages and their shared routines find them.
//
// A command of the page runs only when the user acts: while one runs, the states its code sets
// (a check box checked, a radio button cleared) run no other command of the page, as a dialog's
// own changes send it no notifications.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vtl {

class CfgStore;
class ConfigClass;
class ConfigEditorForm;

// A rectangle of a dialog template, in dialog units, in pixels at 96 pixels per inch (Segoe UI 9:
// 7 x 15 pixels per 4 x 8 units).
Bounds editorDialogBounds(int32_t x, int32_t y, int32_t width, int32_t height) noexcept;

class ConfigEditorPage {
public:
    // The page window, named `name`, in the frame's page area.
    ConfigEditorPage(ConfigEditorForm &frame, std::u16string name);
    virtual ~ConfigEditorPage();
    ConfigEditorPage(const ConfigEditorPage &) = delete;
    ConfigEditorPage &operator=(const ConfigEditorPage &) = delete;

    // Writes the texts typed into the page into the store now (the frame asks before a tab
    // change, before its file commands and at Close).
    virtual void storeEdits() {}

    ConfigEditorForm &frame() const noexcept { return frame_; }
    // The page window: every control of the page stands in it, directly or in a group box.
    Panel &window() const noexcept { return window_; }
    // The validator the editor works on, with its editor positions, and its live store.
    ConfigClass &config() const noexcept;
    CfgStore &store() const;

    // Makes a control of the page: its template id, text and rectangle (dialog units of the
    // page); parent null: the page window, else a group box of the page at its own rectangle.
    template <class T>
    T &add(std::u16string name, int32_t id, std::u16string_view text, int32_t x, int32_t y, int32_t width,
           int32_t height, Control *parent = nullptr)
    {
        T &made = window_.form().add<T>(std::move(name), parent ? parent : &window_);
        place(made, id, text, x, y, width, height);
        return made;
    }
    // The page's control of that kind and template id; raises an Exception when it has none.
    template <class T>
    T &control(int32_t id) const
    {
        T *found = dynamic_cast<T *>(findControl(id, [](Control &c) { return dynamic_cast<T *>(&c) != nullptr; }));
        if (!found)
            missingControl(id);
        return *found;
    }

    // Makes `slot` (a control's onClick, onSelect, ...) run the command when the user acts.
    void onCommand(Control::Handler &slot, std::function<void()> command);
    // Runs a command unless one is running.
    void runCommand(const std::function<void()> &command);

    // While one lives, the states that code sets on the page's controls run no command.
    class Updating {
    public:
        explicit Updating(ConfigEditorPage &page) noexcept : page_(page), was_(page.running_) { page.running_ = true; }
        ~Updating() { page_.running_ = was_; }
        Updating(const Updating &) = delete;
        Updating &operator=(const Updating &) = delete;

    private:
        ConfigEditorPage &page_;
        bool was_;
    };

private:
    void place(Control &control, int32_t id, std::u16string_view text, int32_t x, int32_t y, int32_t width,
               int32_t height);
    Control *findControl(int32_t id, const std::function<bool(Control &)> &ofKind) const;
    [[noreturn]] void missingControl(int32_t id) const;

    ConfigEditorForm &frame_;
    Panel &window_;
    bool running_ = false;
    // The static text made last, when nothing was made after it.
    Label *captionBefore_ = nullptr;
};

} // namespace vtl
