// The Programs and Notes tabs of the configuration editor: the rule-language programs of tag
// names, attributes and the whole configuration with the switches of the tag and attribute
// programs; the configuration's notes and its own version number.
#pragma once

#include "ui/configeditor/ConfigEditorPage.h"

namespace vtl {

class ProgramsPage : public ConfigEditorPage {
public:
    explicit ProgramsPage(ConfigEditorForm &frame);
    // The program shown, where its type keeps it.
    void storeEdits() override;
    // Shows the program of a type for the tag and attribute at those positions; -1 keeps the tag
    // or attribute being configured.
    void showProgram(int32_t tagPosition, int32_t attributePosition, int32_t type);

private:
    // The attribute counterpart of checkTagConfigurable.
    bool checkAttributeConfigurable(int32_t attributeId, bool skipTypeCheck, bool complain);
    // An enable box: property 4 or 6 of the tag, property 4 of the attribute.
    void enableClicked(int32_t boxId, int table, int property);
    void showPrompt();

    // The prompt stands in the editor: there is no program to store.
    bool prompting_ = false;
};

class NotesPage : public ConfigEditorPage {
public:
    explicit NotesPage(ConfigEditorForm &frame);
    // The notes and the version.
    void storeEdits() override;
};

} // namespace vtl
