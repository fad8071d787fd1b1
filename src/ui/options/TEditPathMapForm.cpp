/*
 * Edits the two attributes of one path mapping element in place. The caller sets pathMapNode and
 * the add or edit bit of modeFlags before each showing; FormShow fills the edits from them, and
 * OKBtnClick checks the trimmed texts and writes back what differs. kMappingChanged is cleared at
 * showing and set when an attribute was written, so after OK it tells the caller whether there is
 * anything to save. The form is reused, which is why its state is set up at showing and not in the
 * constructor.
 */
#include "ui/options/TEditPathMapForm.h"

#include "api/ConfigClass.h"
#include "api/HelpDisplay.h"
#include "core/StrStoreW.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/TQzTipForm.h"
#include "platform/forms/WindowUtils.h"

namespace vtl {

namespace {

// Attribute names as they stand in the configuration file; changing one would leave existing
// mappings unread.
constexpr char16_t kMapFromAttribute[] = u"basebeginswith";
constexpr char16_t kMapToAttribute[] = u"mapto";

constexpr char16_t kSlashTip[] =
    u"If the 'Map From' or the 'Map To' text ends in a slash character, then it is typical that both should end in "
    u"a slash character.\n\nYou may want to go back and change this unless you are sure that it is correct the way "
    u"it is.";

// The edit's text without white space at either end.
StrStoreW trimmedText(const Edit &edit)
{
    // The edit keeps what was typed; the trimming is done on this copy.
    StrStoreW text{std::u16string_view(edit.text())};
    text.trimWhitespace(0);
    return text;
}

// Either kind of slash counts, so "/docs/" and "docs\" agree. An empty text ends in none, and
// testing for it first keeps back() off an empty view.
bool endsInSlash(const StrStoreW &text)
{
    const std::u16string_view v = text.view();
    return !v.empty() && (v.back() == u'/' || v.back() == u'\\');
}

// Writes the text into the attribute (added when absent) unless it holds exactly that already;
// true when it wrote.
bool storeAttribute(QzNodeClassW &element, const char16_t *name, const StrStoreW &text)
{
    // An attribute that is absent differs from one that is present and empty: the first is written
    // even when the new text is empty.
    const StrStoreW *stored = element.getAttributeValue(name, -1);
    if (stored && stored->view() == text.view())
        return false;
    element.setAttribute(name, text.getString(), 1);
    return true;
}

std::u16string attributeText(const QzNodeClassW &element, const char16_t *name)
{
    // An absent attribute reads as empty text, so the edit is simply blank.
    const StrStoreW *value = element.getAttributeValue(name, -1);
    return value ? std::u16string(value->view()) : std::u16string();
}

} // namespace

TEditPathMapForm::TEditPathMapForm(Form *owner, ConfigClass &validator)
    : Form(owner, u"TEditPathMapForm"),
      tipSettings(&validator),
      Panel30(add<Panel>(u"Panel30")),
      ParserOptionsGroupBox(add<GroupBox>(u"ParserOptionsGroupBox", &Panel30)),
      FileExtensionsLabel(add<Label>(u"FileExtensionsLabel", &ParserOptionsGroupBox)),
      MapsToLabel(add<Label>(u"MapsToLabel", &ParserOptionsGroupBox)),
      MapFromEdit(add<Edit>(u"MapFromEdit", &ParserOptionsGroupBox)),
      MapToEdit(add<Edit>(u"MapToEdit", &ParserOptionsGroupBox)),
      BrowseHTMLReportFilenameSpeedBtn(add<Button>(u"BrowseHTMLReportFilenameSpeedBtn", &ParserOptionsGroupBox)),
      Panel1(add<Panel>(u"Panel1")),
      OKBtn(add<Button>(u"OKBtn", &Panel1)),
      CancelBtn(add<Button>(u"CancelBtn", &Panel1))
{
    setText(u"Edit Path Mapping");
    // A client area of 584 x 131 in a frame whose height is held at 170.
    setBounds(0, 0, 600, 170);
    minWidth = 500, minHeight = 170;
    position = FormPosition::OwnerFormCenter;
    Panel30.bounds = {0, 0, 584, 90};
    Panel30.colour = kColourWindow;
    ParserOptionsGroupBox.setText(u"Path Mapping Options");
    ParserOptionsGroupBox.bounds = {8, 6, 568, 78};
    FileExtensionsLabel.setText(u"Map &From:");
    FileExtensionsLabel.bounds = {12, 23, 60, 15};
    FileExtensionsLabel.focusControl = &MapFromEdit;
    MapsToLabel.setText(u"Map &To:");
    MapsToLabel.bounds = {12, 50, 60, 15};
    MapsToLabel.focusControl = &MapToEdit;
    MapFromEdit.bounds = {78, 20, 451, 23};
    MapToEdit.bounds = {78, 47, 451, 23};
    BrowseHTMLReportFilenameSpeedBtn.bounds = {533, 20, 23, 22};
    BrowseHTMLReportFilenameSpeedBtn.hint = u"Select Folder to Map From";
    BrowseHTMLReportFilenameSpeedBtn.onClick = [this](Control &) { BrowseHTMLReportFilenameSpeedBtnClick(); };
    Panel1.bounds = {0, 90, 584, 41};
    OKBtn.setText(u"OK");
    OKBtn.bounds = {408, 8, 80, 25};
    OKBtn.isDefault = true, OKBtn.modalResult = kModalOk;
    OKBtn.onClick = [this](Control &) { OKBtnClick(); };
    CancelBtn.setText(u"Cancel");
    CancelBtn.bounds = {496, 8, 80, 25};
    CancelBtn.isCancel = true, CancelBtn.modalResult = kModalCancel;
    applyUIFont(*this);
    onShow = [this](Control &) { FormShow(); };
    // The help of the page the mappings are kept on.
    onHelp = [](Control &) { showHelpTopic(u"engine_link_path_mapping_node.htm"); };
}

void TEditPathMapForm::FormShow()
{
    // Cleared before anything else, so that a change bit left by an earlier showing is not taken
    // for a change after a Cancel.
    modeFlags &= ~kMappingChanged;
    // Adding wins when both mode bits are set. With neither bit set, the title and the edits keep
    // what they held.
    if (modeFlags & kAddMapping) {
        setText(u"Add New Path Mapping");
        MapFromEdit.setText(u"");
        MapToEdit.setText(u"");
    } else if (modeFlags & kEditMapping) {
        setText(u"Edit Path Mapping");
        MapFromEdit.setText(pathMapNode ? attributeText(*pathMapNode, kMapFromAttribute) : std::u16string());
        MapToEdit.setText(pathMapNode ? attributeText(*pathMapNode, kMapToAttribute) : std::u16string());
    }
    // The form is made once and shown again: each time it starts in its first field.
    setFocusIfPossible(&MapFromEdit);
}

void TEditPathMapForm::OKBtnClick()
{
    // Without an element there is nothing to write, and the change bit stays as FormShow left it.
    if (!pathMapNode)
        return;
    const StrStoreW mapFrom = trimmedText(MapFromEdit);
    const StrStoreW mapTo = trimmedText(MapToEdit);
    // An empty "Map From" would match every path, and an empty "Map To" maps to nothing: the
    // dialog stays open until both are given.
    if (mapFrom.isEmpty() || mapTo.isEmpty()) {
        // Zero takes back the result of the OK button, and neither attribute has been touched yet.
        modalResult = 0;
        ShowMessageDialog(this, u"You must specify both the 'Map From' and the 'Map To' text.",
                          u"Vantrel: Specify Path Mapping", kErrorStyle, u"Path mapping needed.", nullptr);
        (mapFrom.isEmpty() ? MapFromEdit : MapToEdit).setFocus();
        return;
    }
    // Two separate calls, because joining them with || would skip the second attribute whenever
    // the first was written.
    bool changed = storeAttribute(*pathMapNode, kMapFromAttribute, mapFrom);
    if (storeAttribute(*pathMapNode, kMapToAttribute, mapTo))
        changed = true;
    // Advice only: both attributes are already stored and OK goes on. "/docs/" with "/site" brings
    // the tip, "/docs/" with "/site/" does not.
    if (endsInSlash(mapFrom) != endsInSlash(mapTo))
        showTipForm(this, kSlashTip, tipSettings ? &tipSettings->tipFlags : nullptr, kSlashTipBit, 0);
    if (changed)
        modeFlags |= kMappingChanged;
    else
        modeFlags &= ~kMappingChanged;
}

void TEditPathMapForm::BrowseHTMLReportFilenameSpeedBtnClick()
{
    FolderBrowseDlg.title = u"Select Folder to Map From";
    // The chooser starts from the typed folder; with an empty edit it keeps the folder of its last
    // use, since the dialog object lives as long as the form.
    if (!MapFromEdit.text().empty())
        FolderBrowseDlg.fileName = MapFromEdit.text();
    // A cancelled chooser or an empty result leaves the typed text alone.
    if (FolderBrowseDlg.execute() && !FolderBrowseDlg.fileName.empty())
        MapFromEdit.setText(FolderBrowseDlg.fileName);
}

} // namespace vtl
