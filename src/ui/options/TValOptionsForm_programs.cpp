// The pages of the outside checkers other than HTML Tidy: nsgmls, PHP, JavaScript Lint, JSHint and
// JSLint; each switches its messages on, lets them be improved and holds its arguments.
#include "api/ConfigClass.h"
#include "api/HelpDisplay.h"
#include "core/Utf.h"
#include "platform/files/DocumentOpener.h"
#include "platform/process/ProcessRunner.h"
#include "platform/forms/MessageDialog.h"
#include "ui/options/FlagCheckBoxes.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

namespace vtl {

namespace {

// Builds the checker pages from tables, loads their check boxes, and checks the typed program
// paths. Building comes first, since the other methods look controls up by name. Check box changes
// go to flag words in the working copy, while confirmProgramPaths compares the typed paths with
// those in the handle and lets the caller go on or sends the user back to the first bad one.
// detectPHPPath fills an empty PHP path from PATH, at most once for each time it is made pending.
constexpr char16_t kNsgmls[] = u"NsgmlsSheet";
constexpr char16_t kPhp[] = u"PHPSheet";
constexpr char16_t kJsl[] = u"JavaScriptSheet";
constexpr char16_t kJsHint[] = u"JSHintSheet";
constexpr char16_t kJsLint[] = u"JSLintSheet";
// Used both by the box's table row and by the click handler in buildProgramPages, so the two
// cannot come to mean different bits.
constexpr uint32_t kPhpMessages = 0x1;

// A row ties a control name, page and caption to one mask in one flag word. Masks need to be
// distinct only within the same word: 0x1 enables messages for nsgmls, PHP, JSHint and JSLint
// alike, while JavaScript lint uses 0x10000 for that, a bit that means "improve" in the nsgmls,
// PHP and JSLint words.
constexpr FlagCheckBoxRow kProgramBoxes[] = {
    {u"EnableNsgmls", kNsgmls, u"&Enable nsgmls messages in validation results (default: unchecked)", VTL_VF_NSGMLS,
     0x1},
    {u"ImproveNsgmlsMessagesCheckBox", kNsgmls, u"&Improve nsgmls messages (see help) (default: checked)",
     VTL_VF_NSGMLS, 0x10000},
    {u"PHPEnableCheckBox", kPhp, u"&Enable PHP syntax messages in validation results (default: unchecked)", VTL_VF_PHP,
     kPhpMessages},
    {u"PHPImproveMessagesCheckBox", kPhp, u"&Improve PHP syntax messages (see help) (default: checked)", VTL_VF_PHP,
     0x10000},
    {u"PHPWhenDetectedCheckBox", kPhp,
     u"Pe&rform PHP syntax checking only when PHP script is detected (default: checked)", VTL_VF_PHP, 0x20000},
    {u"JSEnableCheckBox", kJsl, u"&Enable JavaScript lint messages in validation results (default: unchecked)",
     VTL_VF_JAVASCRIPT_LINT, 0x10000},
    {u"JSImproveMessagesCheckBox", kJsl, u"&Improve JavaScript lint messages (see help) (default: checked)",
     VTL_VF_JAVASCRIPT_LINT, 0x20000},
    {u"JSWhenDetectedCheckBox", kJsl,
     u"Pe&rform JavaScript linting only when JavaScript is detected (default: checked)", VTL_VF_JAVASCRIPT_LINT,
     0x40000},
    {u"JSShowLintWarningsCheckBox", kJsl, u"&Show lint warnings (default: checked)", VTL_VF_JAVASCRIPT_LINT, 0x80000},
    // The caption keeps "unchecked" although the bit is set by default.
    {u"EnableJSHintMessagesCheckBox", kJsHint, u"&Enable JSHint messages in validation results (default: unchecked)",
     VTL_VF_JSHINT, 0x1},
    {u"ImproveJSHintMessagesCheckBox", kJsHint, u"&Improve JSHint messages (see help) (default: checked)",
     VTL_VF_JSHINT, 0x2},
    {u"EnableJSLintMessagesCheckBox", kJsLint, u"&Enable JSLint messages in validation results (default: unchecked)",
     VTL_VF_JSLINT, 0x1},
    {u"ImproveJSLintMessagesCheckBox", kJsLint, u"&Improve JSLint messages (see help) (default: checked)",
     VTL_VF_JSLINT, 0x10000},
};

struct ProgramLabelRow {
    const char16_t *name;
    const char16_t *sheet;
    const char16_t *caption;
    const char16_t *focus; // null: a note
};
// A row with a fourth name labels that edit field; a row with null there is plain explanatory
// text. The name must be that of an existing Edit, because buildProgramPages looks it up while
// making the label.
constexpr ProgramLabelRow kProgramLabels[] = {
    {u"GeneralArgumentsLabel", kNsgmls, u"General &arguments", u"GeneralArgumentsEdit"},
    {u"NsgmlsPathLabel", kNsgmls, u"&Path to nsgmls", u"NsgmlsPathEdit"},
    {u"NsgmlsNoteLabel", kNsgmls,
     u"Nsgmls is an SGML parser and validator that allows DTD based validation. Nsgmls is included in SP, a free, "
     u"object-oriented toolkit for SGML parsing and entity management. Some users may wish to validate their "
     u"documents using nsgmls, so it has been integrated into Vantrel.\n\nNsgmls messages begin with \"[nsgmls]\".",
     nullptr},
    {u"PHPArgumentsLabel", kPhp, u"General &arguments", u"PHPArgumentsEdit"},
    {u"PHPPathLabel", kPhp, u"&Path to php", u"PHPPathEdit"},
    {u"JSArgumentsLabel", kJsl, u"General &arguments", u"JSArgumentsEdit"},
    {u"JSPathLabel", kJsl, u"&Path to jsl", u"JSPathEdit"},
    {u"JavaScriptLintNoteLabel", kJsl,
     u"NOTE: JavaScript Lint is deprecated in favor of JSHint.\n\nVantrel includes and integrates with JavaScript "
     u"Lint, a JavaScript linting and syntax checking tool. When it is enabled, JavaScript documents and HTML "
     u"documents containing JavaScript are checked with JavaScript Lint and its messages are merged with the other "
     u"messages. JavaScript Lint messages begin with \"[JavaScript Lint]\".",
     nullptr},
    {u"Label12", kJsHint, u"&Options", u"JSHintArgumentsEdit"},
    {u"Label13", kJsHint,
     u"JSHint is now the default JavaScript linter. Vantrel includes and integrates with JSHint, a JavaScript "
     u"linting and syntax checking tool written in JavaScript. When it is enabled, JavaScript documents are checked "
     u"with JSHint and its messages are merged with any other messages.\n\nJSHint messages begin with \"[JSHint]\".",
     nullptr},
    {u"Label6", kJsLint, u"&Options", u"JSLintArgumentsEdit"},
    {u"Label8", kJsLint,
     u"NOTE: JSHint (not JSLint) is now the default JavaScript linter.\n\nVantrel includes and integrates with "
     u"JSLint, a JavaScript linting and syntax checking tool written in JavaScript. When it is enabled, JavaScript "
     u"documents are checked with JSLint and its messages are merged with any other messages.\n\nJSLint messages "
     u"begin with \"[JSLint]\".",
     nullptr},
};

} // namespace

// The edit fields named in kProgramLabels must exist before this runs, as the labels are linked to
// them at once.
void TValOptionsForm::buildProgramPages()
{
    sheet(kNsgmls).setText(u"Nsgmls");
    sheet(kPhp).setText(u"PHP");
    sheet(kJsl).setText(u"JS");
    sheet(kJsHint).setText(u"JSHint");
    sheet(kJsLint).setText(u"JSLint");
    for (const ProgramLabelRow &row : kProgramLabels) {
        auto &label = add<Label>(row.name, &sheet(row.sheet));
        label.setText(row.caption);
        if (row.focus)
            label.focusControl = &get<Edit>(row.focus);
    }
    // Only the hint is set here. bindBrowseRow can attach the file dialog later, finding the
    // button by its name, so a renamed button would have to be renamed in the browse rows too.
    for (const auto &[name, page, hint] : {std::tuple{u"NsgmlsPathButton", kNsgmls, u"Choose the nsgmls program"},
                                           std::tuple{u"PHPPathButton", kPhp, u"Choose the PHP program"},
                                           std::tuple{u"JSPathButton", kJsl, u"Choose the JavaScript Lint program"}})
        add<Button>(name, &sheet(page)).hint = hint;
    add<HtmlLabel>(u"HTMLabel1", &sheet(kPhp))
        .setText(u"PHP syntax checking is supported using the PHP CLI program, usually named php. Visit the "
                 u"<a href=\"" +
                 std::u16string(kDocumentationBase) +
                 u"php_syntax_checking.htm\">Check PHP Syntax Page</a> for downloading and installation "
                 u"instructions.<br><br>Once downloaded and installed, specify the path to the CLI executable and "
                 u"enable PHP syntax messages. When enabled, PHP syntax checking will also be performed "
                 u"automatically during validation if PHP script is detected in the document (this is the default "
                 u"behavior, but this can be changed).<br><br>PHP messages begin with \"[PHP]\". Press the 'Help' "
                 u"button for more information.");
    // The click handler keeps a copy of the address pointer, not the text. That holds after this
    // function returns because the callers pass string literals, which last as long as the
    // program.
    auto url = [this](const char16_t *name, const char16_t *sheetName, const char16_t *caption,
                      const char16_t *address) {
        auto &label = add<Label>(name, &sheet(sheetName));
        label.setText(caption);
        label.onClick = [address](Control &) { openDocument({address, {}}); };
    };
    url(u"RzURLLabel2", kJsHint, u"JSHint Information and Options", u"https://jshint.com/docs/");
    url(u"RzURLLabel1", kJsLint, u"JSLint Information and Options", u"https://www.jslint.com/help.html");

    // Must come before the PHP handler below, which looks up a box made here and wraps the handler
    // it already has.
    addFlagCheckBoxes(*this, kProgramBoxes);
    auto &php = get<CheckBox>(u"PHPEnableCheckBox");
    // The present handler is copied into the capture before the new one replaces it. The new one
    // calls it first, so the flag is already up to date when the path is tested.
    php.onClick = [this, write = php.onClick](Control &sender) {
        // While controls are being loaded, neither the flag is written nor the message shown.
        if (loadingControls)
            return;
        write(sender);
        // Ticking the box with an empty path field brings up the message; unticking clears the
        // bit, so nothing is shown. The message only informs: the box stays ticked and the bit
        // stays set.
        if ((workingCopy.php.flags & kPhpMessages) && get<Edit>(u"PHPPathEdit").text().empty())
            ShowMessageDialog(this, u"", u"Vantrel: Specify PHP Executable", kInformationStyle,
                              u"To use PHP checking, a path to the PHP program (php) must be specified. This "
                              u"path is currently empty.",
                              nullptr);
    };
}

void TValOptionsForm::loadProgramPages()
{
    // Uses the same table as the build, so a row added to kProgramBoxes is both created and
    // loaded.
    loadFlagCheckBoxes(*this, kProgramBoxes);
}

namespace {

// A program a path names here: an executable file, or a name found on PATH as it is run.
bool namesAProgram(const std::u16string &path)
{
    const std::string name = toUtf8(path);
    // A name without a slash, such as php, is looked up on PATH. One with a slash, such as ./php
    // or /usr/bin/php, is tested as a file, and a relative one is taken from the current
    // directory.
    if (name.find('/') == std::string::npos)
        return !findProgramOnPath(name).empty();
    struct stat info;
    // The regular-file test is needed because directories can carry execute permission too:
    // /usr/bin would pass the access test alone. stat follows symbolic links, so a link to a
    // program is accepted.
    return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(name.c_str(), X_OK) == 0;
}

// Links an edit field to the stored path it stands for, with the page and program names used in
// the warning. The page text also serves to find the tree node, so it must equal the node's text
// exactly.
struct ProgramPathRow {
    const char16_t *edit, *page, *program;
    // Returns a reference to the field in whichever option set it is given; confirmProgramPaths
    // passes the handle to get at the stored value.
    StrStoreW &(*option)(OptionSet &);
};
constexpr ProgramPathRow kProgramPaths[] = {
    {u"TidyPathEdit", u"HTML Tidy", u"HTML Tidy", [](OptionSet &o) -> StrStoreW & { return o.tidy.tidyPath; }},
    {u"NsgmlsPathEdit", u"Nsgmls", u"nsgmls", [](OptionSet &o) -> StrStoreW & { return o.nsgmls.programPath; }},
    {u"PHPPathEdit", u"PHP Checker", u"PHP", [](OptionSet &o) -> StrStoreW & { return o.php.programPath; }},
    {u"JSPathEdit", u"JavaScript Lint", u"JavaScript Lint",
     [](OptionSet &o) -> StrStoreW & { return o.javaScriptLint.programPath; }},
};

} // namespace

// Returns true when the caller may go on: either no changed path is bad, or the user chose to keep
// them. The bad paths are gathered into one question, so two wrong paths give two paragraphs and a
// single dialog.
bool TValOptionsForm::confirmProgramPaths()
{
    StrStoreW text;
    const ProgramPathRow *first = nullptr;
    for (const ProgramPathRow &row : kProgramPaths) {
        const std::u16string typed = get<Edit>(row.edit).text();
        // Only what the user changed here: a stored path was pointed out when it was typed.
        if (typed.empty() || typed == row.option(configHandle).view() || namesAProgram(typed))
            continue;
        if (!first)
            first = &row;
        text << u"The " << row.program << u" program \"" << std::u16string_view(typed) << u"\" (page \"" << row.page
             << u"\") is no program that can be run here: no such file, or a file that may not be run.\n\n";
    }
    if (!first)
        return true;
    text << u"Keep the options with this path anyway?";
    // Any answer but Yes counts as a refusal and leads back to the field.
    if (ShowMessageDialog(this, text.getString(), u"Vantrel: Program Not Found",
                          kSetForeground | MB_ICONWARNING | MB_YESNO, u"A program path names no program.",
                          nullptr) == IDYES)
        return true;
    // Back to the page and the path, for the user to mend.
    if (TreeNode *node = findTreeNodeByText(&ValidatorOptionsTreeView, first->page, kExactText))
        ValidatorOptionsTreeView.setSelected(node);
    // The page is selected before the field is given the focus, so the focus goes to a field on
    // the page being shown. With several bad paths it is the first in table order: nsgmls comes
    // before PHP.
    get<Edit>(first->edit).setFocus();
    return false;
}

void TValOptionsForm::detectPHPPath()
{
    if (!phpDetectPending)
        return;
    // Cleared before the search, so a failed search is not repeated on the next call.
    phpDetectPending = false;
    // A reference into the working copy: assigning to it below changes the pending options, not
    // the handle's.
    StrStoreW &path = workingCopy.php.programPath;
    if (path.isEmpty()) {
        // Only a php that PATH already names: no fixed place that any user could fill.
        const std::string found = findProgramOnPath("php");
        // With nothing found, both the option and the edit field are left untouched.
        if (found.empty())
            return;
        path = fromUtf8(found);
    }
    // Reached with a path found just now or with one that was already set, which is shown
    // unchanged.
    get<Edit>(u"PHPPathEdit").setText(path.view());
}

} // namespace vtl
