// "vantrel config-editor --script": the configuration editor driven through the page protocol, what
// its saves write for the next check, and the save question after Close.
#include "platform/ProcessRunner.h"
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

class ConfigEditorCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", dir.file("copy.cfg"));
    }
    // Runs vantrel with the arguments in the test's folder and a home of its own.
    EditorRun vantrel(const std::vector<std::string> &arguments) { return cliRunVantrel(dir, arguments); }
    EditorRun editor(const std::string &steps)
    {
        std::ofstream(dir.file("steps.txt"), std::ios::binary) << steps;
        return vantrel({"config-editor", "--config", "copy.cfg", "--script", "steps.txt"});
    }

    TempDir dir;
};

TEST_F(ConfigEditorCliTest, ASavedTagSettingIsUsedByTheNextCheck)
{
    EditorRun run = editor("choose TagBeingConfiguredCombo span (0124)\n"
                           "check WarnNoAttributesBox on\n"
                           "click SaveConfigAsBtn\n"
                           "file " + dir.file("span.cfg") + "\n"
                           "answer Vantrel: Success OK\n"
                           "answer Vantrel: Change Default Configuration File? No\n"
                           "click CloseBtn\n");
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
    run = vantrel({"check", "--config", "copy.cfg", "doc.html"});
    EXPECT_EQ(run.out.find(warning), std::string::npos) << run.out;
}

TEST_F(ConfigEditorCliTest, CancelAtTheSaveQuestionOpensTheEditorAgain)
{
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
    EXPECT_EQ(run.out, "dialog: Vantrel: Save Configuration? | Save the configuration changes before exiting? -> "
                       "Cancel\n"
                       "dialog: Vantrel: Save Configuration? | Save the configuration changes before exiting? -> "
                       "Don't Save\n");
    EXPECT_EQ(cliFileText(dir.file("copy.cfg")), before);

    // A script that ends with changes in the open editor fails at the question and ends.
    run = editor("choose TagBeingConfiguredCombo span (0124)\ncheck WarnNoAttributesBox on\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "dialog: Vantrel: Save Configuration? | Save the configuration changes before exiting?\n");
    EXPECT_NE(run.err.find("no answer for the dialog \"Vantrel: Save Configuration?\""), std::string::npos) << run.err;

    // Without changes, a script that ends closes the editor.
    run = editor("expect TabControl1 selected 0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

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
