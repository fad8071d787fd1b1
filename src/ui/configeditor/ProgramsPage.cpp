#include "ui/configeditor/ProgramsPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "platform/forms/Notifier.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/PageTemplate.h"

#include <iterator>

namespace vtl {

namespace {

constexpr PageControlRow kProgramsTemplate[] = {
    {ControlKind::GroupBox, u"ProgramEditorGroup", 101, u"Program Editor", 2, 0, 252, 228},
    {ControlKind::Memo, u"ProgramMemo", 102, u"", 7, 12, 239, 210},
    {ControlKind::GroupBox, u"ProgramTagGroup", 114, u"Tag Name Being Configured", 258, 0, 124, 32},
    {ControlKind::ComboBox, u"ProgramTagCombo", 104, u"", 265, 12, 110, 214},
    {ControlKind::GroupBox, u"ProgramAttributeGroup", 103, u"Attribute Being Configured", 258, 35, 124, 32},
    {ControlKind::ComboBox, u"ProgramAttributeCombo", 115, u"", 266, 48, 110, 214},
    {ControlKind::GroupBox, u"ProgramOptionsGroup", 105, u"Options", 258, 70, 124, 50},
    {ControlKind::CheckBox, u"EnableOpenProgramCheck", 106, u"Enable open program for tag", 264, 82, 112, 10},
    {ControlKind::CheckBox, u"EnableEndProgramCheck", 113, u"Enable end program for tag", 264, 94, 112, 10},
    {ControlKind::CheckBox, u"EnableAttributeProgramCheck", 116, u"Enable attribute program", 264, 106, 112, 10},
    {ControlKind::GroupBox, u"ProgramTypeGroup", 107, u"Edit Program Type", 258, 123, 124, 105},
    {ControlKind::RadioButton, u"OpenTagProgramRadio", 108, u"Open tag name (<B>, <P>, etc.)", 264, 134, 112, 12},
    {ControlKind::RadioButton, u"EndTagProgramRadio", 109, u"End tag name (</B>, etc.)", 264, 145, 112, 12},
    {ControlKind::RadioButton, u"AttributeProgramRadio", 117, u"Attribute program", 264, 156, 112, 12},
    {ControlKind::RadioButton, u"TextProgramRadio", 110, u"Text", 264, 167, 112, 12},
    {ControlKind::RadioButton, u"StartProgramRadio", 111, u"Start validation", 264, 178, 112, 12},
    {ControlKind::RadioButton, u"EndProgramRadio", 112, u"End validation", 264, 189, 112, 12},
    {ControlKind::RadioButton, u"FunctionsProgramRadio", 118, u"Functions", 264, 200, 112, 14},
    {ControlKind::RadioButton, u"LinkCheckProgramRadio", 119, u"Link check", 264, 212, 112, 14},
};

constexpr PageControlRow kNotesTemplate[] = {
    {ControlKind::GroupBox, u"NotesGroup", 101, u"Configuration &Notes", 2, 0, 380, 197},
    {ControlKind::Memo, u"NotesMemo", 102, u"", 7, 12, 370, 176},
    {ControlKind::GroupBox, u"OtherGroup", 103, u"Other", 2, 200, 380, 30},
    {ControlKind::Label, u"VersionLabel", 104, u"User defined configuration version:", 9, 214, 136, 8},
    {ControlKind::Edit, u"VersionEdit", 105, u"", 122, 211, 53, 14},
};

// Program types 0 to 7: the radio button of each and, for the programs of the whole
// configuration, the configuration string that keeps it.
struct ProgramType {
    int32_t radio;
    int configString; // -1: a program of the tag or attribute being configured
};
constexpr ProgramType kProgramTypes[] = {
    {108, -1}, // 0 open tag: text slot 1 of the tag
    {110, 4},  // 1 text
    {112, 2},  // 2 end of validation
    {111, 3},  // 3 start of validation
    {109, -1}, // 4 end tag: text slot 2 of the tag
    {117, -1}, // 5 attribute: text slot 2 of the attribute
    {118, 5},  // 6 user functions
    {119, 6},  // 7 link check
};
constexpr int32_t kOpenTagProgram = 0, kEndTagProgram = 4, kAttributeProgram = 5;

constexpr const char16_t *kPrompt =
    u"\r\nPlease select a tag name or attribute to be configured. You can then write a ZAVA program for the "
    u"selected tag name or attribute. The program is executed each time the tag name or attribute is used in a "
    u"document that is being validated. For information on how to write a program, please see the "
    u"documentation.\r\n\r\nTip: Select the Help button to learn about an alternate way of editing programs "
    u"using XML export and import functions.";

constexpr int32_t kNotesLimit = 63999;
constexpr int32_t kVersionLimit = 9;

// Where the program of a type is kept: table and slot of an item, or a configuration string.
struct ProgramPlace {
    int table = -1; // -1: configuration string `slot`
    int32_t id = -1;
    int slot = -1;
};

ProgramPlace placeOf(int32_t type, int32_t tagId, int32_t attributeId)
{
    if (type == kOpenTagProgram || type == kEndTagProgram)
        return {CfgStore::kTagNames, tagId, type == kOpenTagProgram ? 1 : 2};
    if (type == kAttributeProgram)
        return {CfgStore::kAttributes, attributeId, 2};
    if (type >= 0 && type < int32_t(std::size(kProgramTypes)))
        return {-1, -1, kProgramTypes[type].configString};
    return {};
}

} // namespace

ProgramsPage::ProgramsPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DBCONFIGPROGRAM")
{
    buildPageControls(*this, kProgramsTemplate);
    fillItemComboBox(*this, 104, CfgStore::kTagNames, 0);
    fillItemComboBox(*this, 115, CfgStore::kAttributes, 0);

    onCommand(control<ComboBox>(104).onSelect, [this] {
        storeEdits();
        config().editorTagIndex() = control<ComboBox>(104).itemIndex();
        showProgram(control<ComboBox>(104).itemIndex(), config().editorAttributeIndex(), config().editorProgramType());
    });
    onCommand(control<ComboBox>(115).onSelect, [this] {
        storeEdits();
        config().editorAttributeIndex() = control<ComboBox>(115).itemIndex();
        showProgram(config().editorTagIndex(), control<ComboBox>(115).itemIndex(), config().editorProgramType());
    });
    onCommand(control<CheckBox>(106).onClick, [this] { enableClicked(106, CfgStore::kTagNames, 4); });
    onCommand(control<CheckBox>(113).onClick, [this] { enableClicked(113, CfgStore::kTagNames, 6); });
    onCommand(control<CheckBox>(116).onClick, [this] { enableClicked(116, CfgStore::kAttributes, 4); });
    for (int32_t type = 0; type < int32_t(std::size(kProgramTypes)); ++type)
        onCommand(control<RadioButton>(kProgramTypes[type].radio).onClick, [this, type] {
            storeEdits();
            config().editorProgramType() = type;
            showProgram(-1, -1, type);
        });

    Updating showing(*this);
    showProgram(-1, -1, config().editorProgramType());
}

void ProgramsPage::showPrompt()
{
    Memo &text = control<Memo>(102);
    text.setText(kPrompt);
    text.readOnly = true;
    prompting_ = true;
}

void ProgramsPage::showProgram(int32_t tagPosition, int32_t attributePosition, int32_t type)
{
    for (int32_t t = 0; t < int32_t(std::size(kProgramTypes)); ++t)
        control<RadioButton>(kProgramTypes[t].radio).setChecked(t == type);
    prompting_ = false;

    CfgStore &cfg = store();
    int32_t &tagId = config().editorTagId();
    int32_t tagAt = -1;
    if (tagPosition >= 0) {
        tagId = cfg.getItemId(CfgStore::kTagNames, CfgStore::kByPosition, tagPosition);
        tagAt = tagId < 0 ? -1 : tagPosition;
    } else if (tagId >= 0) {
        // An ID whose item is gone counts as none.
        tagAt = cfg.positionOf(CfgStore::kTagNames, CfgStore::kById, tagId);
        tagId = tagAt < 0 ? -1 : tagId;
    }
    if (tagId < 0 && (type == kOpenTagProgram || type == kEndTagProgram)) {
        tagId = -1;
        control<CheckBox>(106).setChecked(false);
        control<CheckBox>(113).setChecked(false);
        showPrompt();
    }
    int32_t &attributeId = config().editorAttributeId();
    int32_t attributeAt = -1;
    if (attributePosition >= 0) {
        attributeId = cfg.getItemId(CfgStore::kAttributes, CfgStore::kByPosition, attributePosition);
        attributeAt = attributeId < 0 ? -1 : attributePosition;
    } else if (attributeId >= 0) {
        attributeAt = cfg.positionOf(CfgStore::kAttributes, CfgStore::kById, attributeId);
        attributeId = attributeAt < 0 ? -1 : attributeId;
    }
    if (attributeId < 0 && type == kAttributeProgram) {
        attributeId = -1;
        control<CheckBox>(116).setChecked(false);
        showPrompt();
    }
    control<ComboBox>(104).setItemIndex(tagAt);
    control<ComboBox>(115).setItemIndex(attributeAt);
    control<CheckBox>(106).setChecked(tagId >= 0 && cfg.getTagInt(CfgStore::kTagNames, CfgStore::kById, tagId, 4) == 1);
    control<CheckBox>(113).setChecked(tagId >= 0 && cfg.getTagInt(CfgStore::kTagNames, CfgStore::kById, tagId, 6) == 1);
    control<CheckBox>(116).setChecked(attributeId >= 0 &&
                                      cfg.getTagInt(CfgStore::kAttributes, CfgStore::kById, attributeId, 4) == 1);

    Memo &text = control<Memo>(102);
    const ProgramPlace place = placeOf(type, tagId, attributeId);
    if (place.table == CfgStore::kTagNames) {
        if (tagId < 0) {
            if (type == kEndTagProgram)
                showPageMessage(*this, u"You must first select a tag name to be configured.",
                                u"Vantrel: Select Tag Name To Be Configured", kInformationStyle,
                                u"Select tag name to be configured.");
            return;
        }
        text.setText(cfg.getTagString(CfgStore::kTagNames, CfgStore::kById, tagId, place.slot));
        text.readOnly = !checkTagConfigurable(*this, tagId, false, false);
    } else if (place.table == CfgStore::kAttributes) {
        if (attributeId < 0) {
            checkAttributeConfigurable(attributeId, false, true);
            return;
        }
        text.setText(cfg.getTagString(CfgStore::kAttributes, CfgStore::kById, attributeId, place.slot));
        text.readOnly = !checkAttributeConfigurable(attributeId, false, false);
    } else if (place.slot >= 0) {
        text.setText(cfg.configString[place.slot].view());
        text.readOnly = false;
    }
}

void ProgramsPage::storeEdits()
{
    if (prompting_)
        return;
    const ProgramPlace place =
        placeOf(config().editorProgramType(), config().editorTagId(), config().editorAttributeId());
    CfgStore &cfg = store();
    const Memo &text = control<Memo>(102);
    if (place.table >= 0) {
        if (place.id < 0)
            return;
        const char16_t *stored = cfg.getTagString(place.table, CfgStore::kById, place.id, place.slot);
        if (memoEdited(text, stored ? stored : u""))
            cfg.SetTagStringStore(place.table, CfgStore::kById, place.id, place.slot, text.text().c_str());
    } else if (place.slot >= 0 && memoEdited(text, cfg.configString[place.slot].view())) {
        cfg.setConfigString(place.slot, text.text().c_str());
    }
}

bool ProgramsPage::checkAttributeConfigurable(int32_t attributeId, bool skipTypeCheck, bool complain)
{
    if (attributeId < 0) {
        if (complain)
            showPageMessage(*this, u"You must first select an attribute to be configured.",
                            u"Vantrel: Select Attribute To Be Configured", kInformationStyle,
                            u"Select attribute to be configured.");
        return false;
    }
    if (skipTypeCheck || store().getItemType(CfgStore::kAttributes, CfgStore::kById, attributeId) == 0)
        return true;
    if (complain)
        showPageMessage(*this,
                        u"You cannot do this with a built-in attribute. You must change the attribute being configured "
                        u"to a user defined attribute.",
                        u"Vantrel: Cannot Perform Operation", kInformationStyle, u"Can't do this.");
    return false;
}

void ProgramsPage::enableClicked(int32_t boxId, int table, int property)
{
    CheckBox &box = control<CheckBox>(boxId);
    const int32_t id = table == CfgStore::kTagNames ? config().editorTagId() : config().editorAttributeId();
    const bool allowed = table == CfgStore::kTagNames ? checkTagConfigurable(*this, id, false, true)
                                                      : checkAttributeConfigurable(id, false, true);
    if (!allowed) {
        // The boxes show the stored state again.
        showProgram(-1, -1, config().editorProgramType());
        return;
    }
    store().setTagInt(table, CfgStore::kById, id, property, box.checked() ? 1 : 0);
}

NotesPage::NotesPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DBCONFIGNOTES")
{
    buildPageControls(*this, kNotesTemplate);
    control<Memo>(102).maxLength = kNotesLimit;
    control<Memo>(102).setText(store().configString[0].view());
    control<Edit>(105).maxLength = kVersionLimit;
    control<Edit>(105).digitsOnly = true;
    control<Edit>(105).setText(store().configString[1].view());
}

void NotesPage::storeEdits()
{
    CfgStore &cfg = store();
    if (memoEdited(control<Memo>(102), cfg.configString[0].view()))
        cfg.setConfigString(0, control<Memo>(102).text().c_str());
    cfg.setConfigString(1, control<Edit>(105).text().c_str());
}

} // namespace vtl
