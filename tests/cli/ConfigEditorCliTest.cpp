// "vantrel config-editor --script": the configuration editor driven through the page protocol, what
// its saves write for the next check, and the save question after Close.
#include "platform/process/ProcessRunner.h"
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

using EditorRun = CliResult;

// Drives the editor by script and then runs the checker to see what the saves did. Each test has a
// folder of its own with a copy of the shipped configuration, so edits don't touch the shipped
// file. Runs within one test share that folder and the home in it, which is how a setting saved by
// one run can reach the next.
class ConfigEditorCliTest : public ::testing::Test {
protected:
    // copy_file throws if the source is missing or the target exists; the folder is new for each
    // test, so the name is free.
    void SetUp() override
    {
        std::filesystem::copy_file(VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", dir.file("copy.cfg"));
    }
    // Runs vantrel with the arguments in the test's folder and a home of its own.
    EditorRun vantrel(const std::vector<std::string> &arguments) { return cliRunVantrel(dir, arguments); }
    // Opening the stream empties steps.txt, so a second call in the same test replaces the earlier
    // script. The bare file names work because cliRunVantrel changes to the test's folder before
    // it starts the host.
    EditorRun editor(const std::string &steps)
    {
        std::ofstream(dir.file("steps.txt"), std::ios::binary) << steps;
        return vantrel({"config-editor", "--config", "copy.cfg", "--script", "steps.txt"});
    }

    TempDir dir;
};

// Saves under a new name and declines to make it the default, then checks one page with both
// files: the new one must warn and the edited original must not.
TEST_F(ConfigEditorCliTest, ASavedTagSettingIsUsedByTheNextCheck)
{
    // The answers stand in the order in which the dialogs come up after the save, the same order
    // the output is compared with below.
    EditorRun run = editor("choose TagBeingConfiguredCombo span (0124)\n"
                           "check WarnNoAttributesBox on\n"
                           "click SaveConfigAsBtn\n"
                           "file " +
                           dir.file("span.cfg") +
                           "\n"
                           "answer Vantrel: Success OK\n"
                           "answer Vantrel: Change Default Configuration File? No\n"
                           "click CloseBtn\n");
    // ASSERT, because without a saved span.cfg the checks below would fail for a reason that says
    // nothing about the setting.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "dialog: Vantrel: Success | The configuration has been successfully saved. -> OK\n"
                       "dialog: Vantrel: Change Default Configuration File? | Change default configuration file? "
                       "-> No\n");
    std::ofstream(dir.file("doc.html"), std::ios::binary)
        << "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body><p><span>x</span></p></body></html>\n";
    const std::string warning =
        "doc.html:2:56: warning: The \"span\" tag has no attributes. Attributes are normally used with this element.";
    run = vantrel({"check", "--config", "span.cfg", "doc.html"});
    EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
    // Shows that saving under another name left copy.cfg as it was, and that the warning comes
    // from the saved setting and not from the shipped ones.
    run = vantrel({"check", "--config", "copy.cfg", "doc.html"});
    EXPECT_EQ(run.out.find(warning), std::string::npos) << run.out;
}

// Each way of making an edited file the default one: the next check without --config uses it, from
// another folder too.
TEST_F(ConfigEditorCliTest, ADefaultSetInTheEditorIsTheNextChecksConfiguration)
{
    const std::string tagSetting = "choose TagBeingConfiguredCombo span (0124)\ncheck WarnNoAttributesBox on\n";
    // A name without a folder is saved in the folder the chooser shows, that of the loaded file.
    const auto saveAs = [](const std::string &name) {
        // Answers Yes to the default question, unlike the test above; that answer is what the two
        // routes using it are about.
        return "click SaveConfigAsBtn\nfile " + name +
               "\nanswer Vantrel: Success OK\n"
               "answer Vantrel: Change Default Configuration File? Yes\n";
    };
    struct Route {
        const char *name;
        std::vector<std::string> arguments;
        std::string steps;
    };
    // The third route starts from the options dialog and names no configuration, so it gives the
    // full path of the file to save rather than rely on the folder of the loaded one. It also
    // expects that path in the dialog's field once the editor is closed.
    const Route routes[] = {
        {"Set As Default after Save Config, editing --config",
         {"config-editor", "--config", "copy.cfg"},
         tagSetting + "click SaveConfigBtn\nanswer Vantrel: Success OK\nclick SetAsDefaultBtn\n"
                      "answer Vantrel: Set Default Configuration File? Yes\nclick CloseBtn\n"},
        {"Yes after Save Config As, editing --config",
         {"config-editor", "--config", "copy.cfg"},
         tagSetting + saveAs("span.cfg") + "click CloseBtn\n"},
        {"Yes after Save Config As, in the options dialog's editor",
         {"options"},
         "page Config File\nclick ConfigEditBtn\n" + tagSetting + saveAs("$DIR/span.cfg") +
             "click CloseBtn\nexpect DefaultHTMLConfigEdit text $DIR/span.cfg\nclick OKBtn\n"},
    };
    const std::string warning = "The \"span\" tag has no attributes.";
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        // A folder and home per route, in place of the fixture's: a default left by one route
        // would otherwise let the next one pass without setting anything.
        TempDir own;
        std::filesystem::copy_file(VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", own.file("copy.cfg"));
        std::string steps = route.steps;
        // Puts the real folder in for the placeholder, 4 characters long, until none is left. The
        // third route holds it twice. The search restarts from the front, so the folder's path
        // must not contain the placeholder itself.
        for (size_t at; (at = steps.find("$DIR")) != std::string::npos;)
            steps.replace(at, 4, own.path().string());
        std::ofstream(own.file("steps.txt"), std::ios::binary) << steps;
        std::vector<std::string> arguments = route.arguments;
        arguments.insert(arguments.end(), {"--script", "steps.txt"});
        EditorRun run = cliRunVantrel(own, arguments);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // That text would mean the file was the default before the route asked for it, so the
        // route would have proved nothing.
        EXPECT_EQ(run.out.find("Already Set As Default"), std::string::npos) << run.out;
        std::filesystem::create_directories(own.file("elsewhere"));
        std::ofstream(own.file("elsewhere/doc.html"), std::ios::binary)
            << "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body><p><span>x</span></p></body></html>\n";
        // Names no configuration on the command line. The home shared with the editor run is what
        // carries the default over, and the warning shows that the edited file was used.
        run = cliRunVantrel(own, {"check", own.file("elsewhere/doc.html")});
        EXPECT_NE(run.out.find(warning), std::string::npos) << run.out << run.err;
    }
}

TEST_F(ConfigEditorCliTest, CancelAtTheSaveQuestionOpensTheEditorAgain)
{
    // Taken before the first run, to show at the end that neither Cancel nor Don't Save wrote to
    // the file.
    const std::string before = cliFileText(dir.file("copy.cfg"));
    // A tab is chosen by its text; the editor opened again shows the user's tab.
    EditorRun run = editor("choose TagBeingConfiguredCombo span (0124)\n"
                           "check WarnNoAttributesBox on\n"
                           "choose TabControl1 Categories\n"
                           "click CloseBtn\n"
                           "answer Vantrel: Save Configuration? Cancel\n"
                           "expect TabControl1 selected 5\n"
                           "choose TabControl1 Tag Names\n"
                           "expect TagBeingConfiguredCombo text span (0124)\n"
                           "expect WarnNoAttributesBox checked on\n"
                           "click CloseBtn\n"
                           "answer Vantrel: Save Configuration? Don't Save\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Two closes, two questions: Cancel leads back to the editor with tab, tag and box as they
    // were, so the changes are still unsaved at the second close.
    EXPECT_EQ(run.out, "dialog: Vantrel: Save Configuration? | Save the configuration changes before exiting? -> "
                       "Cancel\n"
                       "dialog: Vantrel: Save Configuration? | Save the configuration changes before exiting? -> "
                       "Don't Save\n");
    EXPECT_EQ(cliFileText(dir.file("copy.cfg")), before);

    // A script that ends with changes in the open editor fails at the question and ends.
    run = editor("choose TagBeingConfiguredCombo span (0124)\ncheck WarnNoAttributesBox on\n");
    // The question is printed without an arrow and answer, as the script had none to give. The run
    // must end with status 2 instead of waiting for one.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "dialog: Vantrel: Save Configuration? | Save the configuration changes before exiting?\n");
    EXPECT_NE(run.err.find("no answer for the dialog \"Vantrel: Save Configuration?\""), std::string::npos) << run.err;

    // Without changes, a script that ends closes the editor.
    run = editor("expect TabControl1 selected 0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

// Help goes to standard output with status 0. A bad argument or a configuration that doesn't exist
// gives status 2 and an error output that names the culprit.
TEST_F(ConfigEditorCliTest, HelpAndBadArguments)
{
    EditorRun run = vantrel({"config-editor", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char *option : {"--config FILE", "--script FILE", "Exit status"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    run = vantrel({"config-editor", "stray"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unexpected argument 'stray'"), std::string::npos) << run.err;
    run = vantrel({"config-editor", "--config", "missing.cfg"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("missing.cfg"), std::string::npos) << run.err;
}

} // namespace
} // namespace vtl::test
