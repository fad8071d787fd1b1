// The configuration editor: a frame with eight tabs over the live configuration of the current
// validator, its file commands, Help and Close. One page is shown at a time; switching tabs tells
// the old page to store its pending edits before it goes.
#pragma once

#include "platform/forms/Form.h"
#include "ui/configeditor/ConfigEditorPage.h"

#include <cstdint>
#include <memory>

namespace vtl {

class ConfigClass;

class ConfigEditorForm : public Form {
public:
    static constexpr int32_t kTabCount = 8;

    // config is the current validator; ownerWindow the host window the editor is shown over.
    ConfigEditorForm(ConfigClass &config, void *ownerWindow);
    ~ConfigEditorForm() override;

    // Shows the page of the selected tab; storeOld first has the shown page store its edits.
    void showEditorPage(bool storeOld);
    // "Vantrel Configuration Editor (file name)".
    void updateEditorCaption();
    // A page changed the selected tab: its page is shown once the page's command has ended.
    void showTabLater(int32_t index);
    // The default button: a page's new-item button while its name box has the focus, else Close.
    void makeDefaultButton(Button &button);
    void makeCloseDefault() { makeDefaultButton(closeButton); }
    ConfigClass &config() const noexcept { return config_; }
    int32_t currentTabIndex() const noexcept { return currentTab_; }
    const char16_t *currentHelpTopic() const noexcept { return helpTopic_; }
    ConfigEditorPage *currentPage() const noexcept { return page_.get(); }

    TabControl &tabs;
    Button &closeButton, &loadButton, &saveButton, &saveAsButton, &setDefaultButton, &helpButton;

private:
    // The file commands first have the page store its edits, and act on this validator.
    void storePageEdits();
    void closeEditor();
    void loadConfig();

    ConfigClass &config_;
    void *ownerWindow_;
    std::unique_ptr<ConfigEditorPage> page_;
    int32_t currentTab_ = -1;
    const char16_t *helpTopic_ = nullptr;
    bool closing_ = false;
};

// Runs the editor modally: 1 when it ran and was closed, -1 when no window can be shown.
int32_t runConfigurationEditor(ConfigClass &config, void *ownerWindow);

} // namespace vtl
