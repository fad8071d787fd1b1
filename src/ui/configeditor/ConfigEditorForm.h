// The configuration editor: a frame with eight tabs over the live configuration of the current
// validator, its file commands, Help and Close. One page is shown at a time; switching tabs tells
// the old page to store its pending edits before it goes.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>

namespace vtl {

class ConfigClass;

// A page of the editor, made when its tab is shown and dropped when another one is.
class ConfigEditorPage {
public:
    virtual ~ConfigEditorPage() = default;
    // Writes the texts typed into the page into the store now.
    virtual void storeEdits() {}
};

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
