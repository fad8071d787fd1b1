// The HTML Tidy tool window of job 12, driven by a script: its caption, Refresh with other options,
// what OK and Cancel hand back, a run without output, saving, the button layout, and the job
// without a front end.
#include "api/ConfigClass.h"
#include "core/HandleValueIds.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"
#include "ui/UiServices.h"
#include "ui/options/TValOptionsForm.h"
#include "ui/tidy/THTMLTidyForm.h"
#include "ui/web/WindowProtocol.h"
#include "vantrel/vtl.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Each test gets its own validator, whose tidy settings point at a two-profile file in the private
// folder. The act steps of a script run while VTLRunJob is still inside the modal window, so
// checks on the form belong in an act step and checks on the result handle after runWindow.
class TidyWindowTest : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        validator = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(validator, 0);
        const std::string profiles = dir.file("tidyprofiles.xml");
        // The stream is a temporary, so the file is written and closed when this statement ends,
        // before a window can read it. Both profiles pass the same arguments: choosing the other
        // one changes the stored name, not the output.
        std::ofstream(profiles)
            << "<?xml version=\"1.0\"?>\n<tidyprofiles>\n <profile name=\"Default\" args=\"-q\" "
               "hint=\"h\" />\n <profile name=\"Other\" args=\"-q\" hint=\"o\" />\n</tidyprofiles>\n";
        TidyConfigClass &t = tidy();
        t.profilesPath = fromUtf8(profiles);
        // Cleared together with the path, so that a profile list read earlier does not stand in
        // for the file written above.
        t.profilesLoaded = false;
        // The tests that look at tidied markup run the program at this path, so the machine needs
        // HTML Tidy there.
        t.tidyPath = u"/usr/bin/tidy";
    }

    // Looks the handle up at each call and returns a reference into the validator itself. A test
    // can therefore change settings in the middle of a script and read after the run what the
    // window stored.
    TidyConfigClass &tidy() { return validatorObject(validator)->tidy; }

    // Runs job 12 on the lines under the script; the result handle (the script must run as written).
    int32_t runWindow(ScriptedBackEnd &script, std::initializer_list<std::u16string_view> lines,
                      const char16_t *fileName = u"page.html")
    {
        const int32_t job = newTextJob(VTL_JOB_TIDY_WITH_WINDOW, lines);
        // A null name leaves the string unset, which is how a test gets the caption of an unnamed
        // document.
        if (fileName)
            VTLSetStringW(job, VTL_JS_FILE_NAME, fileName);
        // The scope must stand before VTLRunJob, because the window opens inside that call and is
        // played by the back end in force then.
        FormsBackEndScope scope(script);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // Checked here so that each caller notices a step that did not fit. It is an EXPECT
        // because ASSERT cannot be used in a function that returns a value, and the job below
        // still has to be freed.
        EXPECT_EQ(script.problems(), "");
        // Frees the job alone; callers go on reading the result handle after this.
        VTLFreeHandle(job, 0);
        return result;
    }

    // Joins the report lines with a line end after each: lines "a" and "b" give "a\nb\n", and a
    // result without lines gives an empty string, which the tests use as the sign that nothing was
    // handed back.
    static std::string processed(int32_t result)
    {
        std::string text;
        for (int32_t i = 0; i < VTLGetIntegerEZ(result, VTL_RI_REPORT_LINE_COUNT); ++i)
            text += u8(VTLGetString2W(result, VTL_RX_REPORT_LINE, i)) + "\n";
        return text;
    }

    // Wraps a check as a script step for the tidy window. The cast is to a reference, so it throws
    // when another window is on top instead of passing unnoticed. The step returns true whatever
    // the expectations inside it found.
    static ScriptedBackEnd::Action on(std::function<void(THTMLTidyForm &)> check)
    {
        return [check](Form &top) {
            check(dynamic_cast<THTMLTidyForm &>(top));
            return true;
        };
    }

    static std::string viewText(const Memo &view) { return u8(view.text()); }

    int32_t validator = -1;
};

// Follows one option from the menu to the result. The click sets its bit at once, the view changes
// at Refresh, and OK hands back what that refresh produced.
TEST_F(TidyWindowTest, RefreshWithUpperCaseTagsThenOkHandsBackThatOutput)
{
    // Filled by the act steps, because the form can no longer be asked once runWindow has
    // returned.
    std::string caption, firstRun;
    ScriptedBackEnd script;
    script
        .act(u"look", on([&](THTMLTidyForm &form) {
                 caption = u8(form.text());
                 firstRun = viewText(form.LMDTidyEdit);
                 EXPECT_EQ(viewText(form.LMDOriginalEdit), "<title>t</title><p>x");
                 EXPECT_EQ(u8(form.TidyProfileComboBox.text()), "Default");
                 EXPECT_TRUE(form.OverrideCheckBox.checked());
                 EXPECT_FALSE(form.EnableVTLResults.checked());
                 EXPECT_EQ(u8(form.TidyResultsLabel.text()), "Not available");
             }))
        .click(u"TidyOptionsSubmenu")
        .click(u"TagsUppercase")
        .act(u"nothing changes before Refresh", on([&](THTMLTidyForm &form) {
                 EXPECT_EQ(viewText(form.LMDTidyEdit), firstRun);
                 // The bit is already set although the view above still shows the first run, so
                 // the option is stored by the click and not by Refresh.
                 EXPECT_TRUE(tidy().flags & 0x4);
             }))
        .click(u"RefreshButton")
        .act(u"refreshed", on([&](THTMLTidyForm &form) {
                 EXPECT_THAT(viewText(form.LMDTidyEdit), HasSubstr("<TITLE>t</TITLE>"));
                 EXPECT_EQ(u8(form.TidyStatusBar.text()), "HTML Tidy output refreshed.");
                 EXPECT_THAT(u8(form.lastCommandLine.view()), HasSubstr("--uppercase-tags 1"));
             }))
        .click(u"OKBtn");
    // Everything above merely queues steps; the window opens and the lambdas run inside this call,
    // while the captured locals are still alive.
    const int32_t result = runWindow(script, {u"<title>t</title><p>x"});
    ASSERT_GE(result, 0);
    EXPECT_EQ(caption, "page.html - Pretty Print & Fix (HTML Tidy Tool)");
    EXPECT_THAT(firstRun, HasSubstr("<title>t</title>"));
    const std::string text = processed(result);
    EXPECT_THAT(text, HasSubstr("<TITLE>t</TITLE>"));
    // The source leaves the paragraph open, so the end tag shows that the text is Tidy's output
    // and the capitals that it is the refreshed one.
    EXPECT_THAT(text, HasSubstr("<P>x</P>"));
    // The two flags together tell the endings apart: OK with output gives 0 and 0, OK without
    // output gives unchanged 1 and cancelled 0, and Cancel gives 1 and 1.
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED), 0);
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_WINDOW_CANCELLED), 0);
    // The check item stays in the validator's options for the next run.
    EXPECT_TRUE(tidy().flags & 0x4);
    EXPECT_FALSE(tidy().flags & 0x1000000) << "validator results are off after the window";
}

TEST_F(TidyWindowTest, EveryWayOfCancellingHandsBackNothing)
{
    // Each entry adds just the closing step. The index printed with a failure names the way: 0 the
    // button, 1 the menu item, 2 Escape in the editor, 3 closing the window.
    const std::vector<std::function<void(ScriptedBackEnd &)>> ways = {
        [](ScriptedBackEnd &s) { s.click(u"CancelBtn"); },
        [](ScriptedBackEnd &s) { s.click(u"FileCancel"); },
        [](ScriptedBackEnd &s) { s.pressKey(u"LMDTidyEdit", kKeyEscape); },
        [](ScriptedBackEnd &s) { s.closeWindow(); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        // A new script for each round, since steps and recorded problems belong to the back end
        // object.
        ScriptedBackEnd script;
        // Choosing a profile stores it at once; Cancel keeps it.
        script.select(u"TidyProfileComboBox", 1).setText(u"WrapEdit", u"40");
        // Added after the two edits, so each way closes a window that already holds a changed
        // profile and a changed wrap width.
        ways[i](script);
        const int32_t result = runWindow(script, {u"<p>x"});
        ASSERT_GE(result, 0) << i;
        EXPECT_EQ(processed(result), "") << i;
        EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED), 1) << i;
        EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_WINDOW_CANCELLED), 1) << i;
        EXPECT_EQ(u8(tidy().toolActiveProfile.view()), "Other") << i;
        // The script typed 40 into WrapEdit, yet the setting keeps the 128 it had without the
        // fixture or this test setting it. The profile choice above is stored when made; the wrap
        // width has to wait for OK.
        EXPECT_EQ(tidy().toolWrap, 128) << "the panel is not stored on Cancel";
        // All rounds share one validator. Without this reset the next window would start with
        // "Other", and the check above would pass even if the selection had stored nothing.
        tidy().toolActiveProfile = u"Default";
    }
}

// The unknown element makes Tidy report an error and write no document. The menu items for
// accepting are then disabled, but OKBtn still closes the window, and the result must differ from
// a cancelled one.
TEST_F(TidyWindowTest, NoOutputShowsTheNoticeDisablesAcceptingAndOkGivesNothing)
{
    ScriptedBackEnd script;
    script
        .act(u"notice", on([](THTMLTidyForm &form) {
                 EXPECT_THAT(form.LMDTidyEdit.lines,
                             ElementsAreArray(std::vector<std::u16string>{
                                 u"", u"HTML Tidy did not generate any output.", u"",
                                 u"The source document may contain errors. HTML Tidy cannot fix",
                                 u"documents that it finds uncorrectable errors in.", u"",
                                 u"Select the 'Tidy Messages' tab for more information."}));
                 EXPECT_EQ(u8(form.TidyStatusBar.text()),
                           "HTML Tidy did not generate any output. Does the source contain errors?");
                 EXPECT_THAT(viewText(form.LMDTidyMessagesEdit), HasSubstr("<foo> is not recognized!"));
                 // The notice exists in the view alone. The output behind it has no lines, which
                 // is why OK hands back nothing rather than the text of the notice.
                 EXPECT_EQ(form.tidyOutput.getLineCount(), 0);
             }))
        .click(u"RefreshButton")
        .act(u"a refresh without output is not reported as refreshed", on([](THTMLTidyForm &form) {
                 // The status text is the one from the first run; a refresh that brought output
                 // would have replaced it with "HTML Tidy output refreshed."
                 EXPECT_EQ(u8(form.TidyStatusBar.text()),
                           "HTML Tidy did not generate any output. Does the source contain errors?");
             }))
        .click(u"FileSubmenu")
        .act(u"File menu", on([](THTMLTidyForm &form) {
                 // Accepting and saving need output. Refresh stays enabled, so the user can try
                 // again with other options.
                 EXPECT_FALSE(form.get<MenuItem>(u"FileOK").enabled);
                 EXPECT_FALSE(form.get<MenuItem>(u"FileSaveAs").enabled);
                 EXPECT_TRUE(form.get<MenuItem>(u"FileRefresh").enabled);
             }))
        .act(u"popup", [](Form &top) { return userPopupMenu(dynamic_cast<THTMLTidyForm &>(top).LMDTidyEdit); })
        .act(u"popup OK", on([](THTMLTidyForm &form) { EXPECT_FALSE(form.get<MenuItem>(u"FormPopupOK").enabled); }))
        .click(u"OKBtn");
    const int32_t result = runWindow(script, {u"<foo>x</foo>"});
    ASSERT_GE(result, 0);
    EXPECT_EQ(processed(result), "");
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED), 1);
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_WINDOW_CANCELLED), 0)
        << "accepted, with nothing to hand back";
}

// Walks through the chooser twice. The name without an extension is turned down at the first
// question, which reopens the chooser; the second name belongs to an existing file, which is
// replaced after Yes.
TEST_F(TidyWindowTest, SaveAsAsksAboutNoExtensionAndOverwritingAndSavesTheView)
{
    const std::string bare = dir.file("out/tidied"), existing = dir.file("out/old.html");
    // The folder has to exist before the next line, because an ofstream does not create folders
    // and fails silently. Without the old file there would be no question about replacing it.
    std::filesystem::create_directories(dir.file("out"));
    std::ofstream(existing) << "old\n";
    // Copied while the window is open, to be compared later with the bytes on disk.
    std::vector<std::string> viewLines;
    ScriptedBackEnd script;
    script.click(u"FileSaveAs")
        .choose(fromUtf8(bare))
        .answer(u"Vantrel: Save Without Extension?", 101)
        .choose(fromUtf8(existing))
        .answer(u"Vantrel: Replace File?", IDYES)
        .act(u"saved", on([&](THTMLTidyForm &form) {
                 EXPECT_EQ(u8(form.TidyStatusBar.text()), "Saved tidy output to \"" + existing + "\".");
                 for (const std::u16string &line : form.LMDTidyEdit.lines)
                     viewLines.push_back(u8(line));
             }))
        .click(u"CancelBtn");
    runWindow(script, {u"<title>t</title><p>x"});
    // An ASSERT, because the lines below index both dialogs.
    ASSERT_EQ(script.dialogs().size(), 2u);
    const DialogRequest &noExtension = script.dialogs()[0].request;
    EXPECT_EQ(u8(noExtension.text), "Are you sure that you want to save this document without a file extension?");
    EXPECT_EQ(u8(noExtension.heading), "Save without a file extension?");
    ASSERT_EQ(noExtension.buttons.size(), 2u);
    // The ids tie the script to the buttons: its answer 101 is Don't Save, so the bare name is
    // given up, while 100 would have saved it.
    EXPECT_EQ(noExtension.buttons[0].id, 100);
    EXPECT_EQ(u8(noExtension.buttons[0].caption), "&Save");
    EXPECT_EQ(noExtension.buttons[1].id, 101);
    EXPECT_EQ(u8(noExtension.buttons[1].caption), "Do&n't Save");
    EXPECT_EQ(u8(script.dialogs()[1].request.text),
              "The file \"" + existing + "\" already exists.\n\nDo you want to replace it?");
    EXPECT_EQ(script.choosers().size(), 2u) << "Don't Save opens the chooser again";

    std::string expected;
    // The saved file ends each line with a line feed, the last one included, so view lines "a" and
    // "b" are expected as "a\nb\n".
    for (const std::string &line : viewLines)
        expected += line + "\n";
    // Read as binary so that the line ends are compared as they were written.
    std::ifstream in(existing, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
    EXPECT_THAT(expected, HasSubstr("<p>x</p>"));
    EXPECT_FALSE(std::filesystem::exists(bare));
    // The folder of the saved file is remembered although the window was then left with Cancel.
    EXPECT_EQ(u8(tidy().toolLastSaveAsDir.view()), dir.file("out"));
}

// The first Save As starts in the document's folder; later ones where the last save went.
TEST_F(TidyWindowTest, SaveAsStartsInTheDocumentsFolder)
{
    // This file is not created: the starting folder comes from the document's name alone.
    const std::string page = dir.file("site/page.html");
    std::vector<std::string> folders;
    // Runs after the chooser has closed and reads the folder it was given from the form's own
    // dialog object.
    const auto folder = [&folders](THTMLTidyForm &form) { folders.push_back(u8(form.saveDialog->initialDir)); };
    ScriptedBackEnd script;
    script.click(u"FileSaveAs")
        .cancelChooser()
        .act(u"first", on(folder))
        .act(u"a save went elsewhere",
             on([this](THTMLTidyForm &) { tidy().toolLastSaveAsDir = fromUtf8(dir.file("out/")); }));
    // Continues the same script, which has not run yet. The step before this one set the last
    // folder directly, in place of a real save.
    script.click(u"FileSaveAs").cancelChooser().act(u"again", on(folder)).click(u"CancelBtn");
    const std::u16string name = fromUtf8(page);
    runWindow(script, {u"<p>x"}, name.c_str());
    // With no folder stored, the first chooser falls back to the document's "site/"; once "out/"
    // is stored, it wins over the document's folder.
    EXPECT_EQ(folders, (std::vector<std::string>{dir.file("site/"), dir.file("out/")}));
}

// Navigation is made visible by a marker. The test overwrites the browser's content with "seen";
// the marker survives as long as nothing navigates and is replaced by the preview file's path when
// something does. Page 3 holds the tidied preview and page 4 the source preview.
TEST_F(TidyWindowTest, PreviewsAreMadeOnTheirTabsAndNavigateAfterTheCommand)
{
    std::string tidiedFile, status;
    ScriptedBackEnd script;
    script
        .act(u"no preview before its tab shows", on([&](THTMLTidyForm &form) {
                 EXPECT_EQ(form.tidiedBrowser, nullptr);
                 status = u8(form.TidyStatusBar.text());
             }))
        .select(u"TidyPageControl", 3)
        .act(u"made, navigated after the command; the status bar keeps its text", on([&](THTMLTidyForm &form) {
                 // An ASSERT leaves just this lambda, which is enough to keep the lines below from
                 // using a null browser.
                 ASSERT_NE(form.tidiedBrowser, nullptr);
                 EXPECT_EQ(u8(form.TidyStatusBar.text()), status);
                 tidiedFile = u8(form.tidiedPreviewFile.view());
                 EXPECT_EQ(u8(form.tidiedBrowser->content), tidiedFile);
                 form.tidiedBrowser->content = u"seen";
             }))
        .select(u"TidyPageControl", 0)
        .select(u"TidyPageControl", 3)
        .act(u"no refresh, no new navigation",
             on([](THTMLTidyForm &form) { EXPECT_EQ(u8(form.tidiedBrowser->content), "seen"); }))
        .select(u"TidyPageControl", 1)
        .click(u"RefreshButton")
        .act(u"not on screen: not yet",
             on([](THTMLTidyForm &form) { EXPECT_EQ(u8(form.tidiedBrowser->content), "seen"); }))
        .select(u"TidyPageControl", 3)
        .act(u"navigated at the switch", on([&](THTMLTidyForm &form) {
                 // The refresh on page 1 left the marker alone, so the navigation was put off
                 // until this page came on screen. The path equals the first one, so a refresh
                 // uses the same preview file again.
                 EXPECT_EQ(u8(form.tidiedBrowser->content), tidiedFile);
                 // Set once more, so that the next step can tell a navigation by FileRefresh from
                 // the one just seen.
                 form.tidiedBrowser->content = u"seen";
             }))
        .click(u"FileRefresh")
        .act(u"a refresh on its tab navigates at once",
             on([&](THTMLTidyForm &form) { EXPECT_EQ(u8(form.tidiedBrowser->content), tidiedFile); }))
        .select(u"TidyPageControl", 4)
        .act(u"the source preview shows the file Tidy read", on([](THTMLTidyForm &form) {
                 ASSERT_NE(form.sourceBrowser, nullptr);
                 EXPECT_FALSE(form.sourcePreviewFile.isEmpty());
                 EXPECT_EQ(form.sourceBrowser->content, form.sourcePreviewFile.toU16());
             }))
        .click(u"CancelBtn");
    runWindow(script, {u"<title>t</title><p>x"});
    // Shows that the step which recorded the path ran and found one; with an empty path the
    // comparisons above would prove nothing.
    EXPECT_FALSE(tidiedFile.empty());
}

// The first run succeeds with the fixture's path. The script then points the setting at a missing
// program, so the refresh fails with an error dialog while the earlier output stays in the view
// and is what OK returns.
TEST_F(TidyWindowTest, AFailedRefreshKeepsTheLastOutputWhichOkHandsBack)
{
    ScriptedBackEnd script;
    script.act(u"break Tidy", on([this](THTMLTidyForm &) { tidy().tidyPath = u"/nonexistent/tidy"; }))
        .click(u"RefreshButton")
        .answer(u"Vantrel: HTML Tidy Error", 1)
        .act(u"kept", on([](THTMLTidyForm &form) {
                 EXPECT_THAT(u8(form.LMDTidyEdit.text()), HasSubstr("<p>x</p>"));
                 EXPECT_NE(u8(form.TidyStatusBar.text()), "HTML Tidy output refreshed.");
             }))
        .click(u"OptionCommandLine")
        .answer(u"Vantrel: Last HTML Tidy Command Line", 1)
        .click(u"OKBtn");
    const int32_t result = runWindow(script, {u"<title>t</title><p>x"});
    ASSERT_GE(result, 0);
    EXPECT_THAT(processed(result), HasSubstr("<p>x</p>"));
    // The error dialog comes first and the command line dialog second, hence index 1 below.
    ASSERT_EQ(script.dialogs().size(), 2u);
    const DialogRequest &commandLine = script.dialogs()[1].request;
    // rfind with position 0 tests for a prefix. The dialog shows the failed call, not the earlier
    // good one: the missing program in quotes, then the profile's own argument.
    EXPECT_EQ(u8(commandLine.text).rfind("\"/nonexistent/tidy\" -q ", 0), 0u) << u8(commandLine.text);
    EXPECT_EQ(u8(commandLine.heading), "The last HTML Tidy command line executed was...");
    EXPECT_THAT(u8(commandLine.footer), HasSubstr("This shows how HTML Tidy was called."));
}

// Two windows run on the same validator. The first is closed at normal size and stores its bounds;
// the second is closed maximised and must leave them as they are.
TEST_F(TidyWindowTest, ViewSettingsFollowTheirBitsAndClosingStoresThePlacement)
{
    tidy().formLeft = 20, tidy().formTop = 30, tidy().formWidth = 800, tidy().formHeight = 600;
    tidy().toolWrap = 72;
    ScriptedBackEnd script;
    script
        .act(u"prepared", on([](THTMLTidyForm &form) {
                 EXPECT_EQ(form.bounds, (Bounds{20, 30, 800, 600}));
                 EXPECT_EQ(form.LMDTidyEdit.wrapRulerColumn, 72);
                 EXPECT_EQ(form.LMDOriginalEdit.wrapRulerColumn, 72);
                 EXPECT_EQ(form.LMDTidyMessagesEdit.wrapRulerColumn, 0) << "never a margin in the messages";
                 EXPECT_TRUE(form.LMDTidyEdit.lineNumbersBar);
                 EXPECT_TRUE(form.TidyStatusBar.visible);
             }))
        .click(u"ViewSubmenu")
        .act(u"the View menu shows the bars as they are", on([](THTMLTidyForm &form) {
                 EXPECT_TRUE(form.get<MenuItem>(u"ViewStatusBar").checked);
                 EXPECT_TRUE(form.get<MenuItem>(u"ViewOptionsPanel").checked);
                 EXPECT_TRUE(form.get<MenuItem>(u"ViewEditorLineNumbers").checked);
             }))
        .click(u"ViewEditor")
        .click(u"ViewEditorLineNumbers")
        .click(u"ViewEditorRightMargin")
        .click(u"ViewStatusBar")
        .pressKey(u"LMDTidyEdit", kKeyF9)
        .act(u"toggled", on([this](THTMLTidyForm &form) {
                 // One click each on the line numbers and the right margin acts on all three
                 // views, and a column of 0 means that no margin is drawn.
                 for (const TidyEditorView *view :
                      {&form.LMDTidyEdit, &form.LMDOriginalEdit, &form.LMDTidyMessagesEdit}) {
                     EXPECT_FALSE(view->lineNumbersBar);
                     EXPECT_EQ(view->wrapRulerColumn, 0);
                 }
                 EXPECT_FALSE(tidy().flags & 0x20000);
                 EXPECT_FALSE(form.TidyStatusBar.visible);
                 // Of the steps above, F9 is the one that hides the panel; the menu clicks deal
                 // with the editors and the status bar.
                 EXPECT_FALSE(form.ControlPanel.visible);
             }))
        .act(u"hints and the front end's window", on([](THTMLTidyForm &form) {
                 // Sends an event in the form the front end uses and returns the status bar's text
                 // afterwards, so that a hint can be checked in one expression.
                 const auto event = [&form](const char *text) {
                     EXPECT_EQ(applyFormEvent(form, nlohmann::json::parse(text)).status, 200) << text;
                     return u8(form.TidyStatusBar.text());
                 };
                 EXPECT_EQ(event(R"({"control":"FileSubmenu","action":"hint"})"), " ") << "no hint: a blank";
                 EXPECT_EQ(event(R"({"control":"FileOK","action":"hint"})"),
                           "Accept HTML Tidy output and close this dialog box.");
                 // An editor's hint event is accepted but changes nothing, so the bar still shows
                 // the text of FileOK from the call before.
                 EXPECT_EQ(event(R"({"control":"LMDTidyEdit","action":"hint"})"),
                           "Accept HTML Tidy output and close this dialog box.")
                     << "only menu items";
                 // The four numbers are left, top, width and height, as the stored values after
                 // the run show.
                 event(R"({"action":"bounds","value":[40,50,900,700]})");
             }))
        .closeWindow();
    runWindow(script, {u"<p>x"});
    EXPECT_EQ(tidy().formLeft, 40);
    EXPECT_EQ(tidy().formTop, 50);
    EXPECT_EQ(tidy().formWidth, 900);
    EXPECT_EQ(tidy().formHeight, 700);
    EXPECT_FALSE(tidy().flags & 0x80);

    // Closed maximised: the bit, and the placement of the last normal close.
    ScriptedBackEnd maximised;
    maximised
        .act(u"maximise", on([](THTMLTidyForm &form) {
                 // The bounds of the maximised window differ from the stored ones on purpose: had
                 // they been saved, the width checked below would be 1280 and not 900.
                 const auto event =
                     nlohmann::json::parse(R"({"action":"bounds","value":[0,0,1280,1024],"maximized":true})");
                 EXPECT_EQ(applyFormEvent(form, event).status, 200);
             }))
        .click(u"CancelBtn");
    runWindow(maximised, {u"<p>x"});
    EXPECT_TRUE(tidy().flags & 0x80);
    EXPECT_EQ(tidy().formWidth, 900);
}

// Opens the options dialog above the tidy window, changes the profile there and checks that the
// window takes it over, then reloads the profiles and opens the information box.
TEST_F(TidyWindowTest, OptionsDialogProfilesReloadAndInformationDialogs)
{
    std::string page;
    ScriptedBackEnd script;
    script.click(u"OptionsHTMLTidy")
        .act(u"the options dialog at its HTML Tidy page",
             [&](Form &top) {
                 // The options dialog is on top here, so the step casts to its type instead of
                 // using on(). The OKBtn click that follows goes to this dialog too, and the step
                 // after it finds the tidy window again.
                 auto &options = dynamic_cast<TValOptionsForm &>(top);
                 const TabSheet *sheet = options.ValidatorOptionsPageControl.activePage();
                 page = sheet ? u8(sheet->name()) : "none";
                 // The dialog works on the same validator: a profile chosen there shows in the window.
                 options.workingCopy.tidy.toolActiveProfile = u"Other";
                 return true;
             })
        .click(u"OKBtn")
        .act(u"refilled", on([](THTMLTidyForm &form) {
                 // Two items and not four: refilling replaces the list instead of adding to it.
                 EXPECT_EQ(form.TidyProfileComboBox.items.size(), 2u);
                 EXPECT_EQ(u8(form.TidyProfileComboBox.text()), "Other");
             }))
        .click(u"OptionsReloadProfiles")
        .act(u"reloaded", on([this](THTMLTidyForm &form) {
                 EXPECT_EQ(u8(form.TidyStatusBar.text()),
                           "Profiles reloaded from \"" + u8(tidy().profilesPath.view()) + "\".");
             }))
        .click(u"TidyOptionsSubmenu")
        .click(u"MoreOptions")
        .answer(u"Vantrel: More HTML Tidy Options", 1)
        .click(u"CancelBtn");
    runWindow(script, {u"<p>x"});
    EXPECT_EQ(page, "TidySheet");
    // Neither the options dialog, which is a form, nor the reload counts here; the one message box
    // is More Options.
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(u8(script.dialogs()[0].request.text), "You can access and use many more HTML Tidy options by creating "
                                                    "your own custom HTML Tidy Profiles.\n\nSee the documentation for "
                                                    "more information.");
}

TEST_F(TidyWindowTest, OkAndCancelAreLaidOutBesideEachOtherAtTheMonitorsScale)
{
    struct Case {
        int32_t pixelsPerInch, panelWidth, okLeft, okWidth, cancelLeft, cancelWidth;
    };
    // At 96 pixels per inch OK ends at 8 + 89 = 97, a gap of 6 puts Cancel at 103, and it ends at
    // 178, 7 short of the panel's 185. At 144 OK ends at 146, the gap grows to 9, and Cancel runs
    // from 155 to 267, 10 short of 277.
    for (const Case &c : {Case{96, 185, 8, 89, 103, 75}, Case{144, 277, 12, 134, 155, 112}}) {
        THTMLTidyForm form(nullptr);
        // Scale, panel width and left edge are set before the handler is called directly; the form
        // is never shown, so no script is needed.
        form.pixelsPerInch = c.pixelsPerInch;
        form.ControlPanelTopPanel.bounds.width = c.panelWidth;
        form.OKBtn.bounds.left = c.okLeft;
        form.controlPanelTopPanelResize();
        EXPECT_EQ(form.OKBtn.bounds.width, c.okWidth) << c.pixelsPerInch;
        EXPECT_EQ(form.CancelBtn.bounds.left, c.cancelLeft) << c.pixelsPerInch;
        EXPECT_EQ(form.CancelBtn.bounds.width, c.cancelWidth) << c.pixelsPerInch;
    }
}

// Stored choices that do not match the lists: "XHTML" is found in spite of its case, "nonsense"
// falls back to "auto", and the missing profile "Gone" brings an error dialog and leaves nothing
// selected, index -1.
TEST_F(TidyWindowTest, CaptionAndStoredChoicesAsPrepared)
{
    tidy().toolForceOutput = u"XHTML";
    tidy().toolDoctype = u"nonsense";
    tidy().toolActiveProfile = u"Gone";
    std::vector<std::string> seen;
    const auto look = [&](THTMLTidyForm &form) {
        seen.push_back(u8(form.text()));
        seen.push_back(u8(form.ForceOutputComboBox.text()) + "|" + u8(form.DoctypeComboBox.text()) + "|" +
                       std::to_string(form.TidyProfileComboBox.itemIndex()));
    };
    ScriptedBackEnd script;
    // The error dialog is answered before the look step, because it appears while the window is
    // being prepared.
    script.answer(u"Vantrel: HTML Tidy Profile Error", 1).act(u"look", on(look)).click(u"OKBtn");
    runWindow(script, {u"<p>x"}, nullptr);
    ScriptedBackEnd named;
    named.answer(u"Vantrel: HTML Tidy Profile Error", 1).act(u"look", on(look)).click(u"CancelBtn");
    runWindow(named, {u"<p>x"}, u"/a/very/long/folder/name/that/goes/on/and/on/and/on/page-with-a-long-name.html");
    // Each run adds a caption and a line of choices. The long path keeps its last 50 characters
    // behind three dots, so the file name at the end stays readable.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Pretty Print & Fix (HTML Tidy Tool)", "xhtml|auto|-1",
                        "...t/goes/on/and/on/and/on/page-with-a-long-name.html - Pretty Print & Fix (HTML Tidy Tool)",
                        "xhtml|auto|-1"}));
    // OK with no profile selected leaves the stored one.
    EXPECT_EQ(u8(tidy().toolActiveProfile.view()), "Gone");
    // OK in the first run stored the list's own spelling in place of "XHTML".
    EXPECT_EQ(u8(tidy().toolForceOutput.view()), "xhtml");
}

// No back end scope is set here, so nothing can show the window. The job still returns a valid
// result, marked unchanged and without lines.
TEST_F(TidyWindowTest, WithoutAFrontEndTidyRunsOnceAndTheWindowEndsAsCancel)
{
    // With a missing program each attempt to run Tidy leaves a notice, which makes the attempts
    // countable below.
    tidy().tidyPath = u"/nonexistent/tidy";
    const int32_t job = newTextJob(VTL_JOB_TIDY_WITH_WINDOW, {u"<p>x"});
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GE(result, 0);
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED), 1);
    EXPECT_EQ(processed(result), "");
    int runs = 0;
    // The comparison adds 1 for each matching notice; a second attempt by the window would make
    // the sum 2.
    for (const Notice &notice : notices.notices())
        runs += u8(notice.text).find("An error occurred trying to run HTML Tidy.") != std::string::npos;
    EXPECT_EQ(runs, 1);
    VTLFreeHandle(job, 0);

    // Repeated with a working Tidy, to show that the result is unchanged because the window ended
    // as Cancel and not merely because the run failed.
    tidy().tidyPath = u"/usr/bin/tidy";
    const int32_t good = newTextJob(VTL_JOB_TIDY_WITH_WINDOW, {u"<p>x"});
    const int32_t unchanged = VTLRunJob(nullptr, validator, good, 0);
    EXPECT_EQ(VTLGetFlag(unchanged, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED), 1);
    VTLFreeHandle(good, 0);
}

} // namespace
} // namespace vtl::test
