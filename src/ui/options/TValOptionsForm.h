// The options dialog of one validator handle: a tree of pages over a working copy of the
// handle's option groups, which OK and Save Now copy back. Cancel commits nothing.
#pragma once

#include "core/StrStoreW.h"
#include "options/OptionSet.h"
#include "options/OptionsRegistry.h"
#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vtl {

class ConfigClass;
class QzNodeClassW;
struct BrowseBinding;
struct OptionsPageRow;
struct ValidationPageRow;
struct RadioGroupBinding;
class TEditPathMapForm;
class TQzListEditorForm;

class TValOptionsForm : public Form {
public:
    // stateFlags bits.
    static constexpr uint32_t kFlagBoxesMade = 0x1;
    static constexpr uint32_t kCssFlagBoxesMade = 0x2;
    static constexpr uint32_t kMsgIdListFilled = 0x4;
    static constexpr uint32_t kMsgIdCfgReplaced = 0x8;
    static constexpr uint32_t kPathMapListFilled = 0x10;
    static constexpr uint32_t kWriteLinkCheckerCfg = 0x20;
    static constexpr uint32_t kPathMapEdited = 0x40;
    static constexpr uint32_t kEmptyLinkCache = 0x80;
    static constexpr uint32_t kDoctypeFilled = 0x100;
    static constexpr uint32_t kTidyLoaded = 0x200;

    // commitOptions mode bits.
    static constexpr uint32_t kCommitWriteRegistry = 0x1;
    static constexpr uint32_t kCommitReportSaved = 0x2;
    static constexpr uint32_t kCommitApplyOnly = 0x4;

    explicit TValOptionsForm(ConfigClass &config);
    ~TValOptionsForm() override;

    // Stores the default placement when the handle has none, places the form and runs it
    // modally; 1 after OK, 2 after Cancel or the close box.
    int32_t showOptionsFormModal(void *parentWindow);

    void commitOptions(uint32_t mode);
    // Stores what the dialog changed since it was shown (or since its last store), asking about
    // values another writer stored meanwhile.
    void storeOptions(bool reportSaved);
    // Copies the controls into the working copy.
    void applyControlsToOptions();
    // Fills the controls from the working copy.
    void loadOptionsToControls();
    // The help topic of the page shown.
    void showPageHelp();
    // Switches to the node's page (null: the selected node).
    void treeViewChange(TreeNode *node);
    // The sheet shown, or null.
    const OptionsPageRow *activePageRow() const;

    ConfigClass &configHandle;
    uint32_t startPage = 0;
    // OK stores the options too; a store failed.
    bool storeAtOk = false;
    bool storeFailed = false;
    // What the settings store held of the handle's options when the dialog was shown, brought up
    // to date by each store of the dialog's.
    OptionsSnapshot storedAtShow;
    uint32_t stateFlags = 0;
    bool linkCheckRunning = false;
    bool loadingControls = false;
    OptionSet workingCopy;
    StrStoreW configFileAtShow, userFunctionsAtShow, userFunctions2AtShow;
    StrStoreW unavailablePagesText, unavailableMenuText;
    // The message-ID configuration as an options import left it; OK and Save Now hand a copy on.
    std::unique_ptr<QzNodeClassW> editedMsgIdCfg;
    FileDialog fileDialog;

    Button &OKBtn;
    Button &CancelBtn;
    Button &SaveBtn;
    Button &HelpBtn;
    Button &ValOptionsButton;
    TreeView &ValidatorOptionsTreeView;
    PageControl &ValidatorOptionsPageControl;
    Panel &TopPanel;
    Label &VEOTopLabel;
    TabSheet &BlankSheet;
    Button &CheckForUpdatesButton;
    Menu &ValOptionsPopupMenu;

    // The options menu.
    void popupOptionsMenu();
    void refreshExportChoices();
    void exportOptions();
    void importOptions();
    void resetToDefaults();
    void checkForUpdates();

    // The HTML Tidy page.
    void loadTidyPage();
    void showTidyProfileInformation();
    void editTidyProfiles();
    // Lets the user pick the file of a browse row's option.
    void browseForFile(const BrowseBinding &row);
    // The row's button and label browse for its file; the button stands by the row's edit.
    void bindBrowseRow(const BrowseBinding &row);

    // The pages of what a validation reports (tags to HTTP proxy).
    // Enabled states of dependent controls: 0x1 spelling, 0x2 accessibility, 0x40 CSS.
    // Groups of enableDependentControls.
    static constexpr uint32_t kSpellingControls = 0x1;
    static constexpr uint32_t kAccessibilityControls = 0x2;
    static constexpr uint32_t kStyleControls = 0x40;
    void enableDependentControls(uint32_t groups);
    // Reason 1 CLF, 2 Section 508.
    void offerWCAG20AAChecking(int reason);
    // Appends a note per step to the report when one is given.
    void enableWCAG20AAChecking(StrStoreW *report);
    void enableWCAG2AACheckingClick();
    // The flag pages build their boxes on their first showing.
    void flagsSheetShow();
    void cssSheetShow();
    void programFlagCheckBoxClick(CheckBox &sender);
    void whatDoesFlagDoTBItemClick();
    // Entry N - 1 holds the box of program flag N; entry N - 600 of the CSS ones; null: no box.
    std::vector<CheckBox *> programFlagCheckBoxes, cssFlagCheckBoxes;

    // The Classic and Config File pages.
    void loadFilePages();
    void enableViewerBoxes();
    // Loads the configuration from the three names of the page, which the handle takes at once.
    void reloadConfiguration();

    // The pages of nsgmls, PHP, JavaScript Lint, JSHint and JSLint.
    void loadProgramPages();
    // Fills an empty PHP path from PATH, once a dialog.
    void detectPHPPath();
    bool phpDetectPending = true;
    // A program path typed in this dialog that names no program here is pointed out before the
    // options are kept; false when the user goes back to it.
    bool confirmProgramPaths();

    // The Logging, Sound and Tools pages.
    void loadToolPages();
    void enableSoundControls();
    // Plays the file at once unless it does not exist, which is reported.
    void playSoundFileOrReport(const std::u16string &file);
    void updateDateTimeExample();

    // The Message ID page.
    void fillMessageIDList();
    void showMessageIDRow(int32_t row, QzNodeClassW *element, bool selected);
    void resetMessageIDConfig(bool fromPage);
    void DisableMsgIDRowCheckBoxClick();
    void DeleteMsgIDRowBtnClick();

    // The link pages: Link Checking, Link Filters, Path Mapping and More Options.
    void loadLinkCheckingControls();
    void updateLinksInCacheLabel();
    void fillPathMappingPage();
    void setPathMapRow(int32_t row, QzNodeClassW *element, bool details);
    void PathMapAddRowBtnClick();
    void PathMapEditRowBtnClick();
    void DeletePathMapRowBtnClick();
    // The path-map set being edited (made when the Path Mapping page is first filled), its row
    // editor and the filters' list editor, each made on first use.
    std::unique_ptr<QzNodeClassW> editedPathMapCfg;
    std::unique_ptr<TEditPathMapForm> pathMapEditForm;
    std::unique_ptr<TQzListEditorForm> listEditorForm;

private:
    void buildValidationPages();
    void loadValidationPages();
    void validationBoxClick(const ValidationPageRow &row, CheckBox &box);
    void section508OrClfClick(CheckBox &box, uint32_t mask, int reason);
    void applyAccessibilityRule();
    void applyKeywordDensityRule();
    void applyProxyRule();
    // Builds one flag page's boxes for the numbers first..last.
    void makeFlagBoxes(ScrollBox &box, std::vector<CheckBox *> &slots, int32_t first, int32_t last);
    // The control a page already made, or a new one on the sheet.
    template <class T>
    T &pageControl(std::u16string_view name, std::u16string_view sheetName)
    {
        if (T *made = dynamic_cast<T *>(find(name)))
            return *made;
        return add<T>(std::u16string(name), &sheet(sheetName));
    }
    void buildOptionsMenu();
    void buildTidyPage();
    void buildLinkPages();
    void buildFilePages();
    void buildToolPages();
    void buildProgramPages();
    void buildMessageIdPage();
    void enableLinkFilters();
    // OK and Save Now: the edited path maps into the handle and its file.
    void commitPathMaps();
    // Sets the Tidy page's controls from the working copy.
    void fillTidyPage();
    void applyRadioGroup(const RadioGroupBinding &row);
    void formShow();
    void formHide();
    void selectStartPage();
    // First visits of pages that are filled on demand.
    void pageControlChange();
    // Decides and runs the configuration reload after a commit.
    void reloadConfigurationIfChanged();
    TabSheet &sheet(std::u16string_view name) const;
};

} // namespace vtl
