/*
 * Moves a whole set of options to and from one XML file, for programs through the engine handle
 * and for the options dialog through a working set. An import loads the file, finds the root
 * element, notes which program, argument and file settings would change, reads the groups, and
 * then puts the noted settings back unless they are allowed. That order matters, since reading the
 * groups overwrites the old values. A message ID configuration in the file is handled after the
 * groups. An export builds the complete tree in memory, with a text on what was left out, before
 * anything is written.
 */
#include "options/OptionsExport.h"

#include "core/ErrorStoreW.h"
#include "options/OptionXml.h"
#include "options/ValidatorOptions.h"
#include "platform/settings/EngineContext.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"

#include <new>
#include <vector>

namespace vtl {

namespace {

constexpr uint32_t kReaderFlags = 6;
constexpr char16_t kRootName[] = u"vtlvalengineoptionsexport";

// Export choices among the general flags.
constexpr uint32_t kIncludeConfigurationFile = 0x100;
constexpr uint32_t kIncludeUserFunctions = 0x200;
constexpr uint32_t kIncludeMsgIdCfg = 0x80000;
// Takes effect only together with one of the two file choices, because buildOptionsExport writes
// no general group without them.
constexpr uint32_t kIncludeAutoLoad = 0x100000;

constexpr char16_t kMsgIdFooter[] =
    u"The message ID configuration controls if (or how) some validator messages (if they have a message ID) are "
    u"displayed based on user defined preferences.";

StrStoreW quotedFileText(const char16_t *before, const StrStoreW &file, const char16_t *after)
{
    StrStoreW text(before);
    text << u"\"" << file << u"\"" << after;
    return text;
}

void showMissingRoot()
{
    showMessageDialog(u"Can't find \"vtlvalengineoptionsexport\" tag.", u"Vantrel: Import Error", kErrorStyle,
                      u"Error!");
}

// Reads the group elements of the root, the first of each name, in the file's fixed order.
// changed receives whether a configuration or user-functions file name changed.
void importGroups(const QzNodeClassW &root, OptionSet &c, int &changed)
{
    changed = 0;
    // A group the file lacks is skipped and its options stay as they are.
    auto read = [&](const char16_t *name, auto &&apply) {
        if (const QzNodeClassW *element = root.findChildElement(name, 1))
            apply(*element);
    };
    read(u"validator", [&](const QzNodeClassW &e) { c.validator.importXml(e); });
    // Cleared up front, so that an old name does not survive a file that brings none, even one
    // without a general group.
    c.general.autoLoadConfigurationFileName.clear();
    read(u"general", [&](const QzNodeClassW &e) { c.general.importXml(e, &changed); });
    read(u"mobile", [&](const QzNodeClassW &e) { c.mobile.importXml(e); });
    read(u"searchengine", [&](const QzNodeClassW &e) { c.searchEngine.importXml(e); });
    read(u"security", [&](const QzNodeClassW &e) { c.security.importXml(e); });
    read(u"javascript", [&](const QzNodeClassW &e) { c.javaScriptLint.importXml(e); });
    read(u"jshint", [&](const QzNodeClassW &e) { c.jsHint.importXml(e); });
    read(u"jslint", [&](const QzNodeClassW &e) { c.jsLint.importXml(e); });
    read(u"nsgmls", [&](const QzNodeClassW &e) { c.nsgmls.importXml(e); });
    read(u"php", [&](const QzNodeClassW &e) { c.php.importXml(e); });
    read(u"tidy", [&](const QzNodeClassW &e) { c.tidy.importXml(e); });
    read(u"linkchecking", [&](const QzNodeClassW &e) { c.linkChecking.importXml(e); });
}

// A setting that names a program, adds command arguments or names a file the engine writes: it
// comes into effect only by the user's own choice.
struct ProgramSetting {
    const char16_t *element;
    const char16_t *attribute;
    const char16_t *what;
    // Points into the option set given to programChanges, so that set must outlive the list and
    // stay in place until keepBefore has run.
    StrStoreW *field;
    // Read only while the field is empty.
    bool onlyWhenEmpty;
};

// Such a setting that the file would change.
struct ProgramChange {
    ProgramSetting setting;
    StrStoreW before;
    StrStoreW value;
};

// Must run before importGroups, as it compares the file with values that the import replaces. Both
// look up the first element of each name, so they see the same attributes. A further setting of
// this kind needs a row here, or importGroups takes it over unannounced.
std::vector<ProgramChange> programChanges(const QzNodeClassW &root, OptionSet &c)
{
    const ProgramSetting settings[] = {
        {u"php", kPhpChecker.programKey, u"the PHP program", &c.php.programPath, true},
        {u"php", kPhpChecker.argumentsKey, u"the arguments of PHP", &c.php.commandArgs, false},
        {u"nsgmls", kNsgmlsChecker.argumentsKey, u"the arguments of nsgmls", &c.nsgmls.commandArgs, false},
        {u"javascript", kJavaScriptLintChecker.argumentsKey, u"the arguments of JavaScript Lint",
         &c.javaScriptLint.commandArgs, false},
        {u"jshint", kJSHintChecker.argumentsKey, u"the JSHint options", &c.jsHint.commandArgs, false},
        {u"jslint", kJSLintChecker.argumentsKey, u"the JSLint options", &c.jsLint.commandArgs, false},
        {u"tidy", u"tooldoctype", u"the DOCTYPE of the HTML Tidy tool", &c.tidy.toolDoctype, false},
        {u"general", u"outputviewer", u"the program that shows the output file", &c.general.outputViewer, false},
        {u"general", u"outputfile", u"the output file", &c.general.outputFile, false},
        {u"general", u"defaultmsgidconfigurationfilename", u"the file of the message ID configuration",
         &c.general.defaultMsgIdConfigurationFileName, false},
        {u"linkchecking", u"defaultlinkcheckerconfigurationfilename", u"the file of the link checker configuration",
         &c.linkChecking.configFileName, false},
    };
    std::vector<ProgramChange> changes;
    for (const ProgramSetting &setting : settings) {
        const QzNodeClassW *element = root.findChildElement(setting.element, 1);
        StrStoreW value;
        // Read into a local, so the option itself is not touched yet. A filled onlyWhenEmpty field
        // is skipped: with a PHP program already set, a different one in the file is not listed,
        // while with an empty path it is.
        if (!element || !optionxml::readText(*element, setting.attribute, value) || value == *setting.field ||
            (setting.onlyWhenEmpty && setting.field->isNotEmpty()))
            continue;
        changes.push_back({setting, *setting.field, value});
    }
    return changes;
}

void keepBefore(const std::vector<ProgramChange> &changes)
{
    for (const ProgramChange &change : changes)
        *change.setting.field = change.before;
}

// Only reports; keepBefore does the restoring. kImportSilent is not consulted, so a silent import
// gives these notices too.
void tellLeftOut(const StrStoreW &file, const std::vector<ProgramChange> &changes)
{
    for (const ProgramChange &change : changes) {
        StrStoreW text = quotedFileText(u"The options file ", file, u" sets ");
        text << change.setting.what << u" (" << change.setting.element << u" " << change.setting.attribute
             << u"), which is left out: an options file names programs, their arguments and the files written "
                u"only where the host allows it (vantrel: --allow-programs).";
        notify(text.view(), u"Vantrel: Setting Left Out", MB_ICONWARNING);
    }
}

// One question covers the whole list: the settings are accepted or kept back together, and each is
// shown with its new value. Only Yes accepts; any other answer counts as No.
bool askForPrograms(const StrStoreW &file, const std::vector<ProgramChange> &changes)
{
    StrStoreW text = quotedFileText(u"The options file ", file,
                                    u" sets programs, their arguments or files that are written as documents are "
                                    u"checked:\n");
    for (const ProgramChange &change : changes)
        text << u"\n"
             << change.setting.what << u" (" << change.setting.element << u" " << change.setting.attribute << u"): \""
             << change.value << u"\"";
    text << u"\n\nDo you want to use them? If not, the other options of the file are imported and these stay as "
            u"they are.";
    return showMessageDialog(text.view(), u"Vantrel: Import Programs?", kQuestionStyle,
                             u"Use the programs and arguments of this file?") == IDYES;
}

// Returns a new tree that nothing here frees; the callers pass it to setMsgIdCfg, appendChild or a
// unique_ptr.
QzNodeClassW *copyOf(const QzNodeClassW &element)
{
    auto *copy = new QzNodeClassW();
    *copy = element;
    return copy;
}

// The entries of the file's set ahead of the handle's own (loaded first when it has none).
void addMsgIdEntries(ValidatorOptions &config, const QzNodeClassW &fileSet)
{
    // Without this load, a handle that has not read its own configuration yet would end up with
    // the file's entries alone. The load may still leave none, which the test below allows for.
    if (!config.msgIdCfgSet)
        config.loadMsgIdCfg(nullptr);
    // Built from copies, since fileSet belongs to the caller's tree and the handle's own set is
    // replaced below. With entries A and B in the file and C in the handle, the result is A, B, C;
    // duplicates are not removed here.
    QzNodeClassW *merged = copyOf(fileSet);
    if (const QzNodeClassW *own = config.msgIdCfgSet)
        for (int32_t i = 0; i < own->childCount(); ++i)
            if (const QzNodeClassW *entry = own->child(i))
                merged->appendChild(copyOf(*entry));
    config.setMsgIdCfg(merged);
}

} // namespace

// Answers 0 on success, -1 without a handle, -2 when the file cannot be loaded and -3 when the
// root element is missing. No option of the handle has changed when one of the negative codes
// comes back.
int ImportEngineOptionsFile(void *, const char16_t *fileName, ValidatorOptions *config, uint32_t flags)
{
    if (!config)
        return -1;
    const StrStoreW file(fileName ? fileName : u"");
    const bool silent = flags & kImportSilent;
    QzNodeClassW tree;
    if (!loadXmlFile(tree, file, kReaderFlags)) {
        if (!silent) {
            StrStoreW text(u"Error(s): ");
            if (tree.status() && tree.status()->hasError()) {
                StrStoreW errors;
                text << tree.status()->getErrorText(errors);
            } else {
                text.setString(u"Does the file exist?");
            }
            const StrStoreW heading = quotedFileText(u"Cannot import validator engine options from ", file, u".");
            showMessageDialog(text.view(), u"Vantrel: Import Error", kErrorStyle, heading.view());
        }
        return -2;
    }
    const QzNodeClassW *root = tree.findChildElement(kRootName, 1);
    if (!root) {
        if (!silent)
            showMissingRoot();
        return -3;
    }
    std::vector<ProgramChange> programs;
    if (!(flags & kImportAllowPrograms))
        programs = programChanges(*root, *config);
    int changed = 0;
    // Overwrites the program settings too; keepBefore then restores the noted ones, so the other
    // options of the same groups still come in. With kImportAllowPrograms the list is empty and
    // the imported values stand.
    importGroups(*root, *config, changed);
    if (!programs.empty()) {
        keepBefore(programs);
        tellLeftOut(file, programs);
    }

    // Adding wins over the other two flags: with kImportAddMsgIdCfg set, nothing is asked and the
    // handle's entries are kept behind the file's.
    if (const QzNodeClassW *msgIds = root->findChildElement(u"msgidcfgset", 1);
        msgIds && (flags & kImportAddMsgIdCfg)) {
        addMsgIdEntries(*config, *msgIds);
    } else if (msgIds) {
        // Without a flag the file's configuration replaces the handle's. Asking takes precedence
        // over keeping, and any answer but No replaces.
        bool replace = true;
        if (flags & kImportAskMsgIdCfg) {
            replace = showMessageDialog(
                          u"The validator engine options import file contains a message ID configuration.\n\nDo you "
                          u"want to replace the current message ID configuration with the one contained in the file? "
                          u"If so, then the current message ID configuration may be lost unless it has been "
                          u"previously exported.",
                          u"Vantrel: Import Message ID Configuration?", kQuestionStyle,
                          u"Import the message ID configuration?", kMsgIdFooter) != IDNO;
        } else if (flags & kImportKeepMsgIdCfg) {
            replace = false;
        }
        // Copied because tree, and msgIds with it, is destroyed when this function returns.
        if (replace)
            config->setMsgIdCfg(copyOf(*msgIds));
    }
    // Comes last, so that the reload finds the imported options and message IDs in place. It
    // happens only on request, when a file name changed and an engine context exists.
    if ((flags & kImportReloadConfiguration) && changed)
        if (EngineContext *context = engineContext())
            context->reloadConfigurationAfterImport(*config);
    return 0;
}

// Null when an element could not be made, and summary is then untouched. On success summary holds
// text to append to a success message.
std::unique_ptr<QzNodeClassW> buildOptionsExport(const OptionSet &options, ValidatorOptions &msgIdSource,
                                                 StrStoreW &summary)
{
    auto tree = std::make_unique<QzNodeClassW>();
    QzNodeClassW *root = tree->addChildElement(kRootName, 0);
    if (!root)
        return nullptr;
    root->addAttribute(u"versionexport", u"20.0000");
    const uint32_t general = options.general.flags;

    // Makes one group element and fills it. The result is false when the element could not be
    // made, which the && chain below uses to stop at the first failure.
    auto group = [&](const char16_t *name, auto &&write) {
        QzNodeClassW *element = root->addChildElement(name, 0);
        if (element)
            write(*element);
        return element != nullptr;
    };
    bool made = group(u"validator", [&](QzNodeClassW &e) { options.validator.exportXml(e); });
    // The general group is left out altogether when neither file is wanted: flags 0x100000 alone
    // write none, 0x100100 write one with kExportConfigurationFile and kExportAutoLoad.
    if (general & (kIncludeConfigurationFile | kIncludeUserFunctions)) {
        uint32_t what = 0;
        if (general & kIncludeConfigurationFile)
            what |= GeneralConfigClass::kExportConfigurationFile;
        if (general & kIncludeAutoLoad)
            what |= GeneralConfigClass::kExportAutoLoad;
        if (general & kIncludeUserFunctions)
            what |= GeneralConfigClass::kExportUserFunctions;
        made = made && group(u"general", [&](QzNodeClassW &e) { options.general.exportXml(e, what); });
    }
    made = made && group(u"mobile", [&](QzNodeClassW &e) { options.mobile.exportXml(e); }) &&
           group(u"searchengine", [&](QzNodeClassW &e) { options.searchEngine.exportXml(e); }) &&
           group(u"security", [&](QzNodeClassW &e) { options.security.exportXml(e); }) &&
           group(u"javascript", [&](QzNodeClassW &e) { options.javaScriptLint.exportXml(e); }) &&
           group(u"jshint", [&](QzNodeClassW &e) { options.jsHint.exportXml(e); }) &&
           group(u"jslint", [&](QzNodeClassW &e) { options.jsLint.exportXml(e); }) &&
           group(u"nsgmls", [&](QzNodeClassW &e) { options.nsgmls.exportXml(e); }) &&
           group(u"php", [&](QzNodeClassW &e) { options.php.exportXml(e); }) &&
           group(u"tidy", [&](QzNodeClassW &e) { options.tidy.exportXml(e); }) &&
           group(u"linkchecking", [&](QzNodeClassW &e) { options.linkChecking.exportXml(e); });
    if (!made)
        return nullptr;

    summary.setString(u"\n\nDue to the export option settings:\n* The default configuration file was ");
    if (!(general & kIncludeConfigurationFile))
        summary << u"NOT ";
    summary << u"included.\n* The message ID configuration was ";
    // May load the configuration into msgIdSource, so an export can change the handle it is given.
    // If that leaves no set, the next test fails and the summary says NOT.
    if ((general & kIncludeMsgIdCfg) && !msgIdSource.msgIdCfgSet)
        msgIdSource.loadMsgIdCfg(nullptr);
    if ((general & kIncludeMsgIdCfg) && msgIdSource.msgIdCfgSet)
        root->appendChild(copyOf(*msgIdSource.msgIdCfgSet));
    else
        summary << u"NOT ";
    summary << u"included.\n* The user functions file(s) were ";
    if (!(general & kIncludeUserFunctions))
        summary << u"NOT ";
    summary << u"included.";
    return tree;
}

namespace {

bool showLinkCheckNote(bool linkCheckRunning, const StrStoreW &noteText)
{
    if (!linkCheckRunning)
        return false;
    showMessageDialog(noteText.view(), u"Vantrel: Option Not Available", kInformationStyle,
                      u"This option is not available.");
    return true;
}

} // namespace

// The options come from working, as it stands after applyControls; handle serves only as the
// source of the message ID configuration.
bool exportOptionsFromDialog(OptionSet &working, ValidatorOptions &handle, const StrStoreW &fileName,
                             bool linkCheckRunning, const StrStoreW &noteText,
                             const std::function<void()> &applyControls)
{
    if (showLinkCheckNote(linkCheckRunning, noteText))
        return false;
    // Asked before applyControls, so declining leaves working as it was.
    if (fileExistsWithSize(fileName.getString(), nullptr) &&
        showMessageDialog(quotedFileText(u"The file ", fileName,
                                         u" already exists.\n\nAre you sure that you want to overwrite this file?")
                              .view(),
                          u"Vantrel: Overwrite?", kQuestionStyle, u"Overwrite file?") != IDYES)
        return false;
    // Must come before buildOptionsExport, which reads working; entries applied later would be
    // missing from the file.
    if (applyControls)
        applyControls();
    StrStoreW summary;
    std::unique_ptr<QzNodeClassW> tree = buildOptionsExport(working, handle, summary);
    if (!tree)
        return false;
    if (!saveXmlFile(*tree, fileName)) {
        showMessageDialog(quotedFileText(u"An error occurred saving to the file ", fileName, u".").view(),
                          u"Vantrel: Export Error", kErrorStyle, u"Error!");
        return false;
    }
    // Remembered only after a successful save, unlike the import, which stores its name before
    // loading.
    working.general.lastExportConfigFile = fileName;
    StrStoreW text = quotedFileText(u"The options have been successfully exported to ", fileName, u".");
    text << summary;
    showMessageDialog(text.view(), u"Vantrel: Success", kInformationStyle, u"Success!");
    return true;
}

// Changes working and msgIdCfg; no handle is touched here. False is returned before any option is
// read, so working then differs at most in lastImportConfigFile.
bool importOptionsIntoDialog(OptionSet &working, std::unique_ptr<QzNodeClassW> &msgIdCfg, const StrStoreW &fileName,
                             bool linkCheckRunning, const StrStoreW &noteText,
                             const std::function<void()> &reloadControls)
{
    if (showLinkCheckNote(linkCheckRunning, noteText))
        return false;
    working.general.lastImportConfigFile = fileName;
    QzNodeClassW tree;
    if (!loadXmlFile(tree, fileName, kReaderFlags)) {
        StrStoreW text = quotedFileText(u"Cannot import options from ", fileName, u".");
        if (tree.status() && tree.status()->hasError()) {
            StrStoreW errors;
            text << u"\n\nError(s): " << tree.status()->getErrorText(errors);
        }
        showMessageDialog(text.view(), u"Vantrel: Import Error", kErrorStyle, u"Error!");
        return false;
    }
    const QzNodeClassW *root = tree.findChildElement(kRootName, 1);
    if (!root) {
        showMissingRoot();
        return false;
    }
    const std::vector<ProgramChange> programs = programChanges(*root, working);
    int changed = 0;
    importGroups(*root, working, changed);
    // Here the user decides, where ImportEngineOptionsFile goes by kImportAllowPrograms. A No
    // restores these settings and leaves the other imported options in working.
    if (!programs.empty() && !askForPrograms(fileName, programs))
        keepBefore(programs);
    // The copy is held in msgIdCfg, and a set kept there from an earlier import is freed by the
    // reset. Without the element, or after No, msgIdCfg keeps what it had.
    if (const QzNodeClassW *msgIds = root->findChildElement(u"msgidcfgset", 1)) {
        const int answer = showMessageDialog(
            u"This import file contains a message ID configuration.\n\nDo you want to replace the current message ID "
            u"configuration with the one contained in this file? If so, then the current message ID configuration "
            u"will be lost unless it has been previously exported.",
            u"Vantrel: Import Message ID Configuration?", kQuestionStyle, u"Import the message ID configuration?",
            kMsgIdFooter);
        // The handle takes it only when the dialog's OK applies it.
        if (answer != IDNO)
            msgIdCfg.reset(copyOf(*msgIds));
    }
    // Runs after the last change to working and msgIdCfg, so controls refreshed from them show the
    // final state.
    if (reloadControls)
        reloadControls();
    showMessageDialog(quotedFileText(u"The options have been successfully imported from ", fileName, u".").view(),
                      u"Vantrel: Success", kInformationStyle, u"Success!");
    return true;
}

} // namespace vtl
