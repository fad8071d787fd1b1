#include "ui/configeditor/ConfigEditorPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "ui/configeditor/ConfigEditorForm.h"

namespace vtl {

Bounds editorDialogBounds(int32_t x, int32_t y, int32_t width, int32_t height) noexcept
{
    return {x * 7 / 4, y * 15 / 8, width * 7 / 4, height * 15 / 8};
}

ConfigEditorPage::ConfigEditorPage(ConfigEditorForm &frame, std::u16string name)
    : frame_(frame), window_(frame.add<Panel>(std::move(name)))
{
    // Every page template sits at the same place of the frame.
    window_.bounds = editorDialogBounds(7, 19, 385, 234);
}

ConfigEditorPage::~ConfigEditorPage()
{
    frame_.remove(window_);
}

ConfigClass &ConfigEditorPage::config() const noexcept
{
    return frame_.config();
}

CfgStore &ConfigEditorPage::store() const
{
    CfgStore *store = frame_.config().cfgStore;
    if (!store)
        throw Exception(u"ConfigEditorPage: no configuration");
    return *store;
}

void ConfigEditorPage::place(Control &control, int32_t id, std::u16string_view text, int32_t x, int32_t y,
                             int32_t width, int32_t height)
{
    control.tag = id;
    if (!text.empty())
        control.setText(text);
    // As in a dialog template, a static text names the box made right after it, and its letter
    // takes the focus there.
    const ControlKind kind = control.kind();
    if (kind == ControlKind::Edit || kind == ControlKind::Memo || kind == ControlKind::ListBox ||
        kind == ControlKind::ComboBox) {
        if (captionBefore_ && !captionBefore_->focusControl)
            captionBefore_->focusControl = &control;
        captionBefore_ = nullptr;
    } else {
        captionBefore_ = kind == ControlKind::Label ? static_cast<Label *>(&control) : nullptr;
    }
    // A drop-down list's template height is that of its open list; closed it is one line.
    if (control.kind() == ControlKind::ComboBox)
        height = 12;
    Bounds b = editorDialogBounds(x, y, width, height);
    // A control in a group box is placed within it.
    if (control.parent() != &window_) {
        b.left -= control.parent()->bounds.left;
        b.top -= control.parent()->bounds.top;
    }
    control.bounds = b;
}

Control *ConfigEditorPage::findControl(int32_t id, const std::function<bool(Control &)> &ofKind) const
{
    for (const auto &c : frame_.controls()) {
        if (c->tag != id || !ofKind(*c))
            continue;
        for (Control *p = c->parent(); p; p = p->parent())
            if (p == &window_)
                return c.get();
    }
    return nullptr;
}

void ConfigEditorPage::missingControl(int32_t id) const
{
    throw Exception(u"ConfigEditorPage: " + window_.name() + u" has no control " +
                    std::u16string(StrStoreW(id).view()));
}

void ConfigEditorPage::onCommand(Control::Handler &slot, std::function<void()> command)
{
    slot = [this, command = std::move(command)](Control &) { runCommand(command); };
}

void ConfigEditorPage::runCommand(const std::function<void()> &command)
{
    if (running_)
        return;
    Updating running(*this);
    command();
}

} // namespace vtl
