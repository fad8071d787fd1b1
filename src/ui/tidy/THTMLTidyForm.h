// The HTML Tidy tool window: Tidy's output, the original and Tidy's messages in three read-only
// editor views, two previews, the profile and the overriding options, Refresh, OK/Cancel and
// Save As. Job 12 makes one per job, prepares it, shows it modally and takes tidyOutput after OK.
#pragma once

#include "core/StrStoreW.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>

namespace vtl {

struct JobArgsClass;
class TidyConfigClass;

// Bits of the tool's options (TidyConfigClass::flags) that belong to the window.
namespace tidywindow {
constexpr uint32_t kSpecialSymbols = 0x2;
constexpr uint32_t kWasMaximized = 0x80;
constexpr uint32_t kLineNumbers = 0x20000;
constexpr uint32_t kWordWrap = 0x40000;
constexpr uint32_t kSyntaxHighlighting = 0x80000;
constexpr uint32_t kStatusBarShown = 0x100000;
constexpr uint32_t kIndentContent = 0x200000;
constexpr uint32_t kUseBelowOptions = 0x400000;
constexpr uint32_t kRightMargin = 0x800000;
constexpr uint32_t kValidatorResults = 0x1000000;
} // namespace tidywindow

// An editor view of the tool window.
class TidyEditorView : public EditorView {
public:
    TidyEditorView(Form &form, std::u16string name) : EditorView(form, std::move(name)) {}
};

class THTMLTidyForm : public Form {
public:
    // windowFlags bits.
    static constexpr uint32_t kOptionsPanelShown = 0x1;
    static constexpr uint32_t kPreviewStale = 0x2;
    static constexpr uint32_t kNoOutput = 0x4;
    // refreshTidyOutput flags.
    static constexpr uint32_t kLeavePreview = 0x1;
    static constexpr uint32_t kUserRefresh = 0x2;
    static constexpr uint32_t kKeepStoredOptions = 0x4;
    // applyEditorSettings modes.
    static constexpr uint32_t kFirstSetup = 0x1;
    static constexpr uint32_t kOptionBits = 0x2;
    // updateLayout flags.
    static constexpr uint32_t kInitialLayout = 0x01;
    static constexpr uint32_t kStatusBarLayout = 0x02;
    static constexpr uint32_t kSourceResultsLabel = 0x04;
    static constexpr uint32_t kTidyResultsLabel = 0x08;
    static constexpr uint32_t kOptionsPanelLayout = 0x10;
    static constexpr uint32_t kSourcePreview = 0x20;
    static constexpr uint32_t kTidiedPreview = 0x40;

    explicit THTMLTidyForm(Form *owner);
    ~THTMLTidyForm() override;

    // 0 done; -1 without jobArgs or its validator (nothing touched).
    int32_t prepareForJob(uint32_t flags);
    // The Tidy run's result, negative when it failed.
    int32_t refreshTidyOutput(uint32_t flags);
    void storeToolOptions();
    // Null: the three views in order.
    void applyEditorSettings(TidyEditorView *view, uint32_t mode);
    void applySyntaxScheme(TidyEditorView &view);
    void updateLayout(uint32_t flags);
    void updateControlStates();

    // --- Handlers of the menus, buttons, boxes and window events.
    void fileOKClick();
    void fileCancelClick();
    void fileSaveAsClick();
    void tidyProfileComboBoxSelect();
    void optionsHTMLTidyClick();
    void optionsReloadProfilesClick();
    void optionCommandLineClick();
    void moreOptionsClick();
    void formShow();
    void formClose();
    void controlPanelTopPanelResize();
    void tidyPageControlChange();
    // The preview message: 1 the source preview, 0 the output preview.
    void navigateBrowser(int32_t which);
    // Shows a menu item's hint in the status bar (a blank when it has none).
    void showMenuHint(const Control &item);

    JobArgsClass *jobArgs = nullptr;         // not owned
    const FileStoreW *jobDocument = nullptr; // not owned
    FileStoreW tidyOutput;
    FileStoreW tidyMessages;
    int32_t outputCodePage = -1;
    StrStoreW lastCommandLine;
    std::unique_ptr<FileDialog> saveDialog;
    uint32_t windowFlags = kOptionsPanelShown;
    WebView *sourceBrowser = nullptr; // owned by the form once made
    WebView *tidiedBrowser = nullptr;
    StrStoreW sourcePreviewFile;
    StrStoreW tidiedPreviewFile;
    // The options panel's width, shared by the windows of the process; -1 before the first.
    static int32_t optionsPanelWidth;

    Menu &HTMLTidyMenu;
    Panel &ControlPanel;
    Panel &ControlPanelTopPanel;
    Panel &ControlPanelFillPanel;
    HtmlLabel &CommentText;
    Panel &OptionsSplitter;
    PageControl &TidyPageControl;
    TabSheet &FixedHTMLSheet, &OriginalSheet, &TidyMessagesSheet, &TidyBrowserSheet, &OriginalBrowserSheet;
    TidyEditorView &LMDTidyEdit, &LMDOriginalEdit, &LMDTidyMessagesEdit;
    StatusBar &TidyStatusBar;
    ComboBox &TidyProfileComboBox;
    CheckBox &OverrideCheckBox;
    CheckBox &IndentCheckBox;
    Edit &IndentSpacesEdit;
    Edit &WrapEdit;
    ComboBox &ForceOutputComboBox;
    ComboBox &DoctypeComboBox;
    Button &RefreshButton;
    Button &OKBtn;
    Button &CancelBtn;
    CheckBox &EnableVTLResults;
    Label &OriginalLabel, &OriginalResultsLabel, &TidyLabel, &TidyResultsLabel;
    Label &IndentCharactersLabel, &WrapCharactersLabel, &ForceOutputLabel, &DoctypeLabel;
    Menu &TidyToolPopup;

private:
    void buildOptionsPanel();
    void buildMenu();
    TidyConfigClass &tidyOptions() const;
    MenuItem &item(std::u16string_view name) const { return get<MenuItem>(name); }
    void setStatus(std::u16string_view text) { TidyStatusBar.setText(text); }
    // Makes a preview browser on the sheet.
    WebView &makeBrowser(TabSheet &sheet, std::u16string name);
    bool browserOnScreen(const WebView *browser) const;
};

// Functions of the window's views and boxes that need no window.
void loadLinesIntoView(Memo *view, const FileStoreW *lines);
void selectComboItemByText(ComboBox &combo, const StrStoreW &text, int32_t defaultIndex);
void readComboSelection(StrStoreW &target, const ComboBox &combo, const StrStoreW *fallback);
int32_t readNumberFromEdit(const Edit &edit, int32_t current);

// Job 12 on the window: 0 the output became the processed document, 1 nothing written back.
int32_t runTidyToolWindowJob(JobArgsClass &args);

} // namespace vtl
