// The Tag Names tab of the configuration editor: lists the tag names, adds and deletes them, and
// edits the tag name being configured (the validator's editorTagId): its valid and invalid range,
// category, end tag, three options and the message shown when it is used. Everything is written
// to the live store at once except the message, which waits for storeEdits.
#pragma once

#include "ui/configeditor/ConfigEditorPage.h"

#include <memory>

namespace vtl {

class TagNamesPage : public ConfigEditorPage {
public:
    explicit TagNamesPage(ConfigEditorForm &frame);
    void storeEdits() override;

private:
    // Makes the controls of the page's template; true.
    bool buildControls();
    bool built_;

public:
    ListBox &tagList, &rangeList;
    Edit &newTagEdit;
    Button &newTagButton;
    ComboBox &tagCombo, &categoryCombo;
    Memo &messageMemo;

private:
    // The item list that list 14 shows: 0 the valid range, 1 the invalid one.
    int shownRangeList();
    // Whether the tag being configured may be changed; says why not.
    bool mayChangeTag();
    void selectTagName();
    void setCategory();
    void setOption(int32_t boxId, int property);
    void chooseTag();
    void showRangeView(int32_t view);
    void newTag();
    void deleteTag();
    void addToRange();
    void removeFromRange();
};

std::unique_ptr<ConfigEditorPage> makeTagNamesPage(ConfigEditorForm &frame);

} // namespace vtl
