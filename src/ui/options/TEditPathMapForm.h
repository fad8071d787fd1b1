// The editor of one path mapping of the link checker's configuration: a "pathmapcfg" element's
// "basebeginswith" (Map From) and "mapto" (Map To). The caller sets the element and the mode before
// each showing and reads the change bit after OK; loading and saving the file are the caller's.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>

namespace vtl {

class ConfigClass;
class QzNodeClassW;

class TEditPathMapForm : public Form {
public:
    // modeFlags bits.
    static constexpr uint32_t kAddMapping = 0x1;
    static constexpr uint32_t kEditMapping = 0x2;
    static constexpr uint32_t kMappingChanged = 0x4;
    // The slash tip's bit in the handle's tip flag word.
    static constexpr uint32_t kSlashTipBit = 0x8;

    // The handle's tip flag word decides whether the slash tip is shown.
    TEditPathMapForm(Form *owner, ConfigClass &validator);

    QzNodeClassW *pathMapNode = nullptr; // not owned
    uint32_t modeFlags = 0;
    ConfigClass *tipSettings;
    FileDialog FolderBrowseDlg{FileDialog::Kind::Folder};

    Panel &Panel30;
    GroupBox &ParserOptionsGroupBox;
    Label &FileExtensionsLabel;
    Label &MapsToLabel;
    Edit &MapFromEdit;
    Edit &MapToEdit;
    Button &BrowseHTMLReportFilenameSpeedBtn;
    Panel &Panel1;
    Button &OKBtn;
    Button &CancelBtn;

    void FormShow();
    void OKBtnClick();
    void BrowseHTMLReportFilenameSpeedBtnClick();
};

} // namespace vtl
