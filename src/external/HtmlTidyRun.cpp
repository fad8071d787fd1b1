// HTML Tidy as an editing tool: the tool profile's arguments changed by the tool options, one run
// over the job's document, and its failures shown in dialogs.
#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "engine/base/JobClass.h"
#include "external/ExternalProgram.h"
#include "external/HtmlTidyCheck.h"
#include "messages/ResultClass.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"

namespace vtl {

namespace {

// Tidy `Flags` of the tool.
constexpr uint32_t kApplyToolOptions = 0x400000;
// Read only inside applyToolOptions, so this bit has no effect unless kApplyToolOptions is set as
// well.
constexpr uint32_t kApplyIndentation = 0x200000;

// One switch of HTML Tidy driven by a single bit of the tidy flags. A new row in the table below
// is enough to add a switch, as the loop in applyToolOptions hands each row on.
struct OnOffOption {
    uint32_t bit;
    const char16_t *name;
    // True for the four switches that HTML Tidy has on by itself. It goes to setOnOffOption beside
    // the wanted state.
    bool defaultValue;
};

// Tidy 5 has no "--hide-endtags"; "--omit-optional-tags" is its name for the same switch.
constexpr OnOffOption kOnOffOptions[] = {
    {0x4, u"--uppercase-tags", false},
    {0x8, u"--uppercase-attributes", false},
    {0x10, u"--logical-emphasis", false},
    {0x4000000, u"--preserve-entities", false},
    {0x20, u"--hide-comments", false},
    {0x200, u"--omit-optional-tags", false},
    {0x100, u"--wrap-attributes", false},
    {0x40, u"--tidy-mark", true},
    {0x2000000, u"--show-warnings", true},
    {0x10000000, u"--drop-empty-paras", true},
    {0x20000000, u"--drop-empty-elements", true},
};

// The option may carry its value in the same text, as in "--indent auto". The blank goes in only
// between options, so an empty profile doesn't give arguments that start with one.
void appendOption(StrStoreW &text, std::u16string_view option)
{
    if (text.isNotEmpty())
        text.appendChar(u' ');
    text << option;
}

void showTidyDialog(void *ownerWindow, const StrStoreW &text, const char16_t *caption, const char16_t *heading)
{
    MessageDialogOptions options;
    // A null owner is allowed: the options then keep their default owner.
    if (ownerWindow)
        options.setOwnerWindow(ownerWindow);
    ShowMessageDialog(nullptr, text.getString(), caption, kErrorStyle, heading, &options);
}

// The tool's settings win over the profile's: the profile's own option is taken out before the
// tool's is appended, so the two can't contradict each other. A setting that isn't made leaves the
// profile's option alone, except for the doctype, which is removed in either case.
void applyToolOptions(StrStoreW &arguments, const TidyConfigClass &tidy)
{
    // A negative toolIndent with this bit set still removes both indent options and adds none.
    // With toolIndent 2 the arguments gain "--indent auto --indent-spaces 2".
    if (tidy.flags & kApplyIndentation) {
        arguments.removeOption(u"--indent", 0);
        arguments.removeOption(u"--indent-spaces", 0);
        if (tidy.toolIndent >= 0) {
            appendOption(arguments, u"--indent auto");
            arguments << u" --indent-spaces " << tidy.toolIndent;
        }
    }
    // Zero counts as a setting and gives "--wrap 0"; only a negative value keeps the profile's
    // wrapping.
    if (tidy.toolWrap >= 0) {
        arguments.removeOption(u"--wrap", 0);
        appendOption(arguments, u"--wrap ");
        arguments << tidy.toolWrap;
    }
    const bool html = cc::equalsNoCase(tidy.toolForceOutput.view(), u"html");
    // Both output options go, whichever is wanted, because a profile's "--output-xhtml" would
    // otherwise stand beside the tool's "--output-html 1". Any other value of toolForceOutput
    // leaves the profile's choice.
    if (html || cc::equalsNoCase(tidy.toolForceOutput.view(), u"xhtml")) {
        arguments.removeOption(u"--output-html", 0);
        arguments.removeOption(u"--output-xhtml", 0);
        appendOption(arguments, html ? u"--output-html 1" : u"--output-xhtml 1");
    }
    // The DOCTYPE setting joins the arguments once they are words (addDoctypeWords).
    arguments.removeOption(u"--doctype", 0);
    for (const OnOffOption &option : kOnOffOptions)
        arguments.setOnOffOption(option.name, (tidy.flags & option.bit) != 0, option.defaultValue);
}

// The tool's DOCTYPE after its option: one word whatever it holds, so that it can only ever be
// the option's value.
void addDoctypeWords(ProgramArguments &arguments, const TidyConfigClass &tidy)
{
    // For an empty or "auto" doctype nothing is added, and as applyToolOptions has already removed
    // the profile's own, HTML Tidy falls back to its default.
    if (!(tidy.flags & kApplyToolOptions) || tidy.toolDoctype.isEmpty() ||
        cc::equalsNoCase(tidy.toolDoctype.view(), u"auto"))
        return;
    // The quotes belong to the shown command line only. For the doctype strict, the program gets
    // the words --doctype and strict, while the shown text gains --doctype "strict".
    StrStoreW shown(u" \"");
    shown << tidy.toolDoctype << u"\"";
    arguments.addWord(u"--doctype", arguments.shownText().isEmpty() ? u"--doctype" : u" --doctype");
    arguments.addWord(tidy.toolDoctype.view(), shown.view());
}

} // namespace

// The arguments are built in two stages: as one text, from the profile, the tool options and the
// encodings, and then as words, to which the doctype is added. outputCodePage must point to a
// variable, as it is written without a null test once the profile is found.
int32_t runHtmlTidyWithProfile(void *ownerWindow, JobArgsClass &args, StrStoreW *outputFileName,
                               int32_t *outputCodePage, StrStoreW *messageFileName, StrStoreW *commandLine,
                               uint32_t flags)
{
    JobClass &job = *args.job;
    ResultClass &result = *args.result;
    TidyConfigClass &tidy = args.config->tidy;
    const bool fromWindow = flags & kTidyFromWindow;
    const StrStoreW inputFile(job.getInputFileName(
        true, fromWindow ? JobClass::kHtmlExtension | JobClass::kWithOutputName : 0, 65001, job.tempByteOrderMark));
    // Returns before any output parameter is written, so the caller's values stand.
    if (inputFile.isEmpty())
        return -3;
    const StrStoreW messageFile(makeTempFileName(result, TempFileTag::TidyMsg));
    const StrStoreW outputFile(result.getTidyOutputFileName(fromWindow ? job.tempOutputFileName : StrStoreW()));

    const StrStoreW programPath(tidy.tidyPath);
    const StrStoreW profileName(tidy.toolActiveProfile);
    StrStoreW arguments;
    StrStoreW shownCommand;
    // An empty profile name skips the search and counts as not found.
    const int32_t profile = profileName.isEmpty() ? -1 : tidy.findProfile(profileName.getString());
    const char16_t *profileArguments =
        profile >= 0 ? tidy.getProfileString(profile, TidyConfigClass::kProfileArgs) : nullptr;
    // A missing profile doesn't stop the run. After the dialog HTML Tidy is called with no
    // arguments, the tool options are not applied, and outputCodePage keeps the caller's value. A
    // profile whose arguments are an empty text is not null and takes the other branch.
    if (!profileArguments) {
        StrStoreW text(u"Cannot find the active HTML Tidy profile \"");
        text << profileName
             << u"\" (has the name changed or the profile been deleted?). Therefore, no arguments will be used when "
                u"calling HTML Tidy.\n\nPlease make sure that a valid HTML Tidy profile is selected.";
        showTidyDialog(ownerWindow, text, u"Vantrel: HTML Tidy Profile Error", u"Can't find the active profile.");
    } else {
        arguments = profileArguments;
        if (tidy.flags & kApplyToolOptions)
            applyToolOptions(arguments, tidy);
        // Must follow the tool options and precede the code page test below, which reads the
        // option added here. An output encoding already present is kept.
        if ((job.jobFlags & VTL_JOB_UNICODE_CODE_PAGE) && !cc::containsNoCase(arguments.view(), u"--output-encoding"))
            appendOption(arguments, u"--output-encoding utf8");
        if (!cc::containsNoCase(arguments.view(), u"--input-encoding"))
            appendOption(arguments, u"--input-encoding utf8");
        *outputCodePage = -1;
        StrStoreW value;
        // "--char-encoding" counts only when no output encoding is given. So "--char-encoding
        // utf8" alone gives 65001, the UTF-8 code page, and "--char-encoding latin1" alone leaves
        // -1.
        if (!arguments.getValueAfterNoCase(value, u"--output-encoding"))
            arguments.getValueAfterNoCase(value, u"--char-encoding");
        if (cc::equalsNoCase(value.view(), u"utf8"))
            *outputCodePage = 65001;
    }
    // Handed back before the run, so the caller has both file names even when the result is -1.
    if (outputFileName)
        *outputFileName = outputFile;
    if (messageFileName)
        *messageFileName = messageFile;

    ErrorStoreW errors;
    ExternalRun run;
    run.inputFile = inputFile.getString();
    run.outputFile = outputFile.getString();
    run.messageFile = messageFile.getString();
    run.timeoutSeconds = tidy.timeout;
    run.commandLineOut = &shownCommand;
    run.flags = runflag::kHidden | runflag::kWait | runflag::kTidyTimeoutText;
    useCheckerSandbox(run, {"/etc/tidy.conf"});
    // The text is split before the doctype joins it, so blanks or quotes inside the doctype can't
    // break it into further words.
    ProgramArguments words(arguments.view());
    if (profileArguments)
        addDoctypeWords(words, tidy);
    int32_t outcome = 0;
    if (runExternalProgram(errors, words, programPath, run) < 0) {
        StrStoreW text(u"An error occurred trying to run HTML Tidy.");
        if (errors.hasError()) {
            StrStoreW status;
            text << u" Error: " << errors.getErrorText(status) << u".";
        }
        showTidyDialog(ownerWindow, text, u"Vantrel: HTML Tidy Error", u"Error!");
        outcome = -1;
    }
    // Also done after a failed run, so the caller can show the command that was tried.
    if (commandLine)
        *commandLine = shownCommand;
    return outcome;
}

} // namespace vtl
