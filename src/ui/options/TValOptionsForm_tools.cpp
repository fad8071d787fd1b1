// The Logging, Sound and Tools pages: the log and what goes into it, the sounds played after a
// validation (with Play), and the settings of the editing tools with a live date and time example.
#include "api/ConfigClass.h"
#include "core/DateFormat.h"
#include "core/LocationText.h"
#include "language/BuiltinServices.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/MessageDialog.h"
#include "ui/options/FlagCheckBoxes.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

namespace vtl {

namespace {

// Builds, loads and runs three option pages from a table of check boxes plus labels and buttons
// made by name. The build step makes the controls and hooks up their clicks; the load step then
// sets the boxes from the working copy and brings the dependent controls and the date and time
// example into line. Loading looks controls up by name, so it needs the build step to have run.
// The sound bit in the working copy decides whether the sound controls are enabled, while playing
// a sound and showing the example read the edits as they stand at that moment.
constexpr char16_t kLogging[] = u"LoggingSheet";
constexpr char16_t kSound[] = u"SoundSheet";
constexpr char16_t kTools[] = u"ToolsSheet";
// Used both by the EnableSounds row and by enableSoundControls, so the bit the box writes is the
// bit the rule tests.
constexpr uint32_t kSoundsOn = 0x40000;

// One row per check box: control name, sheet, caption, flag word and bit. The same table is given
// to the build and the load step, so a new row is both created and filled without further code.
constexpr FlagCheckBoxRow kToolBoxes[] = {
    {u"EnableLogging", kLogging, u"&Enable logging (default: unchecked)", VTL_VF_LOGGING, 0x8},
    {u"LogErrorMessages", kLogging, u"Log e&rror messages (default: unchecked)", VTL_VF_LOGGING, 0x1},
    {u"LogWarningMessages", kLogging, u"Log &warning messages (default: unchecked)", VTL_VF_LOGGING, 0x2},
    {u"IncludeHTMLInLog", kLogging,
     u"&Include source lines containing errors and/or warnings for logged messages (default: checked)", VTL_VF_LOGGING,
     0x4},
    {u"EnableSounds", kSound, u"&Enable sounds (default: checked)", VTL_VF_GENERAL, kSoundsOn},
    {u"IgnoreWarningsForSounds", kSound, u"Ignore &warnings when deciding what sound to play (default: checked)",
     VTL_VF_GENERAL, 0x200000},
    {u"ToolsCreateBAKFiles", kTools,
     u"Tools leave .ba&k (backup) files on disk (POSSIBLE SECURITY RISK) (default: checked)", VTL_VF_TOOLS, 0x1},
    {u"RemoveTagsCombineBlankLines", kTools,
     u"After removing tags, com&bine adjacent blank lines into a single blank line (default: checked)", VTL_VF_TOOLS,
     0x2},
    {u"RemoveTagsConvertReferences", kTools,
     u"After removing tags, con&vert character references to actual characters (default: checked)", VTL_VF_TOOLS, 0x4},
};

// The controls that EnableSounds enables.
constexpr const char16_t *kSoundControls[] = {
    u"PlayErrorsOrWarningsLabel",
    u"PlayNoErrorsOrWarningsLabel",
    u"SoundErrorsOrWarningsEdit",
    u"SoundNoErrorsOrWarningsEdit",
    u"BrowseErrorsOrWarningsSoundSpeedButton",
    u"BrowseNoErrorsOrWarningsSoundSpeedButton",
    u"PlayErrorsOrWarningsSoundSpeedButton",
    u"PlayNoErrorsOrWarningsSoundSpeedButton",
};

} // namespace

// The edits and sheets are looked up here and not made, so they must exist before this runs; the
// labels take the edits as focus targets while they are being built.
void TValOptionsForm::buildToolPages()
{
    sheet(kLogging).setText(u"Log");
    sheet(kSound).setText(u"Sound");
    sheet(kTools).setText(u"Tools");
    // Makes a label on the named sheet. A null focus leaves it without a target, as the headings
    // and the example label need.
    auto label = [this](const char16_t *name, const char16_t *sheetName, const char16_t *caption,
                        const char16_t *focus) -> Label & {
        auto &made = add<Label>(name, &sheet(sheetName));
        made.setText(caption);
        if (focus)
            made.focusControl = &get<Control>(focus);
        return made;
    };
    label(u"LogFilenameLabel", kLogging, u"&Log filename", u"LogFileNameEdit");
    add<Button>(u"BrowseLogFileNameSpeedBtn", &sheet(kLogging)).hint = u"Choose log file";

    label(u"PlayErrorsOrWarningsLabel", kSound, u"&Play when validation generates errors or warnings:",
          u"SoundErrorsOrWarningsEdit");
    label(u"PlayNoErrorsOrWarningsLabel", kSound, u"Play when validation generates &no errors or warnings:",
          u"SoundNoErrorsOrWarningsEdit");
    for (const char16_t *name :
         {u"BrowseErrorsOrWarningsSoundSpeedButton", u"BrowseNoErrorsOrWarningsSoundSpeedButton"})
        add<Button>(name, &sheet(kSound)).hint = u"Choose sound";
    // Each Play button stands beside the file it plays, and its hint says which.
    auto play = [this](const char16_t *name, const char16_t *edit, const char16_t *hint) {
        auto &button = add<Button>(name, &sheet(kSound));
        button.setText(u"Play");
        button.hint = hint;
        button.associate = &get<Edit>(edit);
        // The edit is looked up and read at the click, not now, so the button plays whatever file
        // name stands in the edit at that time, saved or not.
        button.onClick = [this, edit](Control &) { playSoundFileOrReport(get<Edit>(edit).text()); };
    };
    play(u"PlayErrorsOrWarningsSoundSpeedButton", u"SoundErrorsOrWarningsEdit",
         u"Play the sound for a validation with errors or warnings");
    play(u"PlayNoErrorsOrWarningsSoundSpeedButton", u"SoundNoErrorsOrWarningsEdit",
         u"Play the sound for a validation without errors or warnings");

    label(u"QuickRemoveTagsToolLabel", kTools, u"Quick Remove Tags Tool:", nullptr);
    label(u"ToolsOtherLabel", kTools, u"Other:", nullptr);
    label(u"TemplateToolLabel", kTools, u"Template Tool:", nullptr);
    label(u"DefaultDateLabel", kTools, u"Default d&ate format", u"DateFormatEdit");
    label(u"DefaultTimeFormatLabel", kTools, u"Default &time format", u"TimeFormatEdit");
    // The caption starts empty because updateDateTimeExample writes it, first on loading and then
    // at each click on the label.
    label(u"ExampleDateTimeLabel", kTools, u"", nullptr).onClick = [this](Control &) { updateDateTimeExample(); };
    get<Edit>(u"DateFormatEdit").hint = u"Default: ddd',' MMM dd yyyy";
    get<Edit>(u"TimeFormatEdit").hint = u"Default: hh':'mm':'ss tt";

    // Has to come before the lookup of EnableSounds, which is one of the boxes this call adds.
    addFlagCheckBoxes(*this, kToolBoxes);
    auto &sounds = get<CheckBox>(u"EnableSounds");
    // Wraps the handler the box already has instead of replacing it. The saved handler runs first
    // so that the bit is in the working copy before enableSoundControls reads it.
    sounds.onClick = [this, write = sounds.onClick](Control &sender) {
        write(sender);
        enableSoundControls();
    };
}

void TValOptionsForm::loadToolPages()
{
    // The boxes are filled first; the two calls after it derive their state from the working copy
    // and from the format edits.
    loadFlagCheckBoxes(*this, kToolBoxes);
    enableSoundControls();
    updateDateTimeExample();
}

void TValOptionsForm::enableSoundControls()
{
    // The bit is read from the working copy, not from the box. If no word is found for it, sounds
    // count as off and all the listed controls are disabled.
    const uint32_t *word = workingCopy.maskWord(VTL_VF_GENERAL, kSoundsOn);
    const bool on = word && (*word & kSoundsOn);
    for (const char16_t *name : kSoundControls)
        get<Control>(name).enabled = on;
}

void TValOptionsForm::playSoundFileOrReport(const std::u16string &file)
{
    // An empty name is caught before the file test, and both cases give the same message, with the
    // name between quotes. The null second argument means the size is not asked for.
    if (file.empty() || !fileExistsWithSize(file.c_str(), nullptr)) {
        const std::u16string text = u"Cannot play the file because \"" + file +
                                    u"\" does not exist. Please make sure that the sound file is correct and that "
                                    u"it exists.";
        ShowMessageDialog(this, text.c_str(), u"Vantrel: Can't Play", kErrorStyle, u"Can't play sound file.", nullptr);
        return;
    }
    // Played without waiting, by the configured player; nothing when none is.
    playSoundFile(file, false);
}

void TValOptionsForm::updateDateTimeExample()
{
    // The time is taken once so that the date and the time describe the same moment; two readings
    // around midnight could show the old date with the new time.
    const SystemTime now = localSystemTime();
    StrStoreW date, time;
    formatDateText(date, get<Edit>(u"DateFormatEdit").text().c_str(), now);
    formatTimeText(time, get<Edit>(u"TimeFormatEdit").text().c_str(), now);
    get<Label>(u"ExampleDateTimeLabel")
        .setText(u"Example date: \"" + date.toU16() + u"\"; Example time: \"" + time.toU16() + u"\" (click to update)");
}

} // namespace vtl
