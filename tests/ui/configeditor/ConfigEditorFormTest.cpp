/*
 * Runs the configuration editor as a whole through VTLOpenConfigurationEditor: opening and
 * closing, tabs, help, file commands and the lock against running jobs. Each test queues user
 * steps in a ScriptedBackEnd, then open() installs that script, makes the blocking call and fails
 * the test if the script reports a problem. Steps run while the editor is open, so they record
 * captions and opened documents in the fixture, and the test compares these after the call
 * returns. Validator, store and recorded lists are shared by the successive openings within a
 * test, which is how state kept between two openings is checked.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "platform/files/DocumentOpener.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/PrivateHome.h"
#include "TestPaths.h"
#include "ui/UiServices.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "vantrel/vtl.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vtl::test {
namespace {

// Gives each test a private home, one validator with a configuration store, and a document opener
// that records requests instead of showing anything.
class ConfigEditor : public PrivateHome {
protected:
    void SetUp() override
    {
        // The private home comes first, so the validator and its store are created inside it.
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        config().ensureCfgStore();
        // The opener captures this fixture, so TearDown must put the former one back before the
        // fixture goes away. Reporting success keeps the help button from having a failure to
        // handle.
        previousOpener = setDocumentOpener([this](const OpenRequest &r) {
            opened.push_back(u8(r.target));
            return OpenResult{true, 0, 0};
        });
    }
    void TearDown() override
    {
        setDocumentOpener(std::move(previousOpener));
        PrivateHome::TearDown();
    }
    // Valid only once SetUp has a validator handle, because the result of the lookup is
    // dereferenced unchecked.
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }
    CfgStore &store() { return *config().cfgStore; }

    // Blocks until the script has ended the editor. The scope limits the scripted back end to this
    // call, so a direct call to the export afterwards runs headless.
    int32_t open(ScriptedBackEnd &script)
    {
        FormsBackEndScope scope(script);
        const int32_t result = VTLOpenConfigurationEditor(nullptr, handle, 0);
        EXPECT_EQ(script.problems(), "");
        return result;
    }
    // Records the caption, the tab and the help topic of the editor.
    ScriptedBackEnd::Action look()
    {
        return [this](Form &top) {
            auto &form = dynamic_cast<ConfigEditorForm &>(top);
            seen.push_back(u8(form.text()) + " | " + std::to_string(form.currentTabIndex()) + " | " +
                           u8(std::u16string_view(form.currentHelpTopic())));
            return true;
        };
    }
    // Changes the tab as a click would: setting the index alone is followed by an explicit
    // onChange, which is the handler that reacts to the new tab.
    static ScriptedBackEnd::Action selectTab(int32_t index)
    {
        return [index](Form &top) {
            auto &form = dynamic_cast<ConfigEditorForm &>(top);
            form.tabs.tabIndex = index;
            form.tabs.onChange(form.tabs);
            return true;
        };
    }
    // Writes the store to a file in the private home and returns the path for later load steps.
    std::string saveFile(const std::string &name)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(store().saveFile(fromUtf8(path)));
        return path;
    }

    int32_t handle = -1;
    DocumentOpener previousOpener;
    std::vector<std::string> opened;
    // One line per look() step, in script order; tests clear it before opening the editor again.
    std::vector<std::string> seen;
};

TEST_F(ConfigEditor, OpensOnTagNamesEndsThroughCloseOrEscapeAndReopensOnItsTab)
{
    ScriptedBackEnd script;
    // The look after closeWindow proves that the window's own close request leaves the editor
    // open. Only Escape, pressed on CloseBtn, ends this run, after the help button has opened the
    // topic of tab 4.
    script.act(u"look", look())
        .closeWindow()
        .act(u"look", look())
        .act(u"tab", selectTab(4))
        .act(u"look", look())
        .click(u"HelpBtn")
        .pressKey(u"CloseBtn", kKeyEscape);
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Vantrel Configuration Editor (no filename) | 0 | configeditor_tagnames_tab.htm",
                        "Vantrel Configuration Editor (no filename) | 0 | configeditor_tagnames_tab.htm",
                        "Vantrel Configuration Editor (" + std::string("no filename") +
                            ") | 4 | configeditor_attributevalues_tab.htm"}));
    // A single help click must give exactly one request; the assertion also guards the access to
    // opened[0] below.
    ASSERT_EQ(opened.size(), 1u);
    // The flag must be cleared when the editor ends, since a job is refused while the editor is
    // open.
    EXPECT_FALSE(config().configEditorOpen);
    EXPECT_NE(opened[0].find("configeditor_attributevalues_tab.htm"), std::string::npos);

    // Opened again, the editor shows the tab the user left it on.
    seen.clear();
    ScriptedBackEnd again;
    again.act(u"look", look()).click(u"CloseBtn");
    EXPECT_EQ(open(again), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Vantrel Configuration Editor (no filename) | 4 | configeditor_attributevalues_tab.htm"}));

    // Headless, no window can be shown.
    EXPECT_EQ(VTLOpenConfigurationEditor(nullptr, handle, 0), -2);
    // 999 is no handle of this test, and an unknown handle gives -1, distinct from the -2 for a
    // missing display.
    EXPECT_EQ(VTLOpenConfigurationEditor(nullptr, 999, 0), -1);
}

// On every tab the page's controls come before the dialog's buttons in the tab order; the new-name
// box of a page has a name of its own and is selected whole once its item was added.
TEST_F(ConfigEditor, EachTabComesBeforeTheButtonsAndSelectsItsNewName)
{
    // One row per tab that has a new-name box. Tabs 1 and 7 have no row.
    const struct {
        int32_t tab;
        const char16_t *box, *button, *name, *hint;
    } pages[] = {
        {0, u"NewTagEdit", u"NewTagBtn", u"x-tag", u"Name of a new tag"},
        {2, u"NewAttributeEdit", u"NewAttributeBtn", u"x-attr", u"Name of a new attribute"},
        {3, u"NewGroupEdit", u"NewGroupBtn", u"xgroup", u"Name of a new attribute group"},
        {4, u"NewValueEdit", u"NewValueBtn", u"x-value", u"A new attribute value"},
        {5, u"NewCategoryEdit", u"NewCategoryBtn", u"x-cat", u"Name of a new category"},
        {6, u"NewEntityEdit", u"NewEntityBtn", u"xent", u"Name of a new character entity"},
    };
    std::vector<std::string> lastControls;
    ScriptedBackEnd script;
    for (const auto &p : pages) {
        script.act(u"tab", selectTab(p.tab))
            .act(u"order",
                 [&](Form &top) {
                     std::string names;
                     const auto &all = top.controls();
                     // Takes the last six controls of the form. Whatever the current tab adds must
                     // stand before them, so the same six button names are expected on each tab.
                     for (size_t i = all.size() - 6; i < all.size(); ++i)
                         names += u8(all[i]->name()) + " ";
                     lastControls.push_back(names);
                     EXPECT_EQ(u8(top.get<Edit>(p.box).hint), u8(p.hint));
                     return true;
                 })
            .setText(p.box, p.name)
            .click(p.button)
            .act(u"selected", [&](Form &top) {
                // Exactly one selection: the box is selected by the successful addition, not also
                // by showing the tab.
                EXPECT_EQ(top.get<Edit>(p.box).selectAllCount, 1u) << u8(p.box);
                return true;
            });
    }
    script.click(u"CloseBtn");
    EXPECT_EQ(open(script), 0);
    // Six equal entries, one for each row of pages.
    EXPECT_EQ(lastControls, std::vector<std::string>(
                                6, "CloseBtn LoadConfigBtn SaveConfigBtn SaveConfigAsBtn SetAsDefaultBtn HelpBtn "));
}

TEST_F(ConfigEditor, TheShippedConfigurationNamesItsFileAndHasNoTagWithoutCategory)
{
    // Works on a copy, so nothing done in the editor can reach the shipped file.
    const std::string copy = dir.file("qorvelV200.cfg");
    std::filesystem::copy_file(VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", copy);
    int32_t output = 0;
    ASSERT_EQ(store().loadFile(fromUtf8(copy), StrStoreW(), StrStoreW(), handle, output), 0);
    ScriptedBackEnd script;
    // The three answers follow the order in which the analysis shows its dialogs.
    script.act(u"look", look())
        .act(u"Tag Names shown", [](Form &top) { return top.find(u"TagNamesList") != nullptr; })
        .click(u"AnalyzeBtn")
        .answer(u"Tag Names With Undefined Categories", IDOK)
        .answer(u"Tag Names With No Specified Valid Range", IDOK)
        .answer(u"Tag Names With No Attributes", IDOK)
        .click(u"CloseBtn");
    EXPECT_EQ(open(script), 0);
    const std::string shown = "Vantrel Configuration Editor (qorvelV200.cfg) | 0 | configeditor_tagnames_tab.htm";
    EXPECT_EQ(seen, (std::vector<std::string>{shown}));
    ASSERT_EQ(script.dialogs().size(), 3u);
    // Only the first report is compared in full, as it depends on each shipped tag having a
    // category.
    EXPECT_EQ(u8(script.dialogs()[0].request.text), "GOOD: All tag names have been assigned to a category.");
}

TEST_F(ConfigEditor, NoJobRunsWithTheValidatorWhileItsEditorIsOpen)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    ASSERT_GE(job, 0);
    int32_t result = 0;
    ScriptedBackEnd script;
    script
        .act(u"run a job",
             [&](Form &) {
                 // The job is started from a second thread because this one is still inside the
                 // editor's call. Joining within the step makes result ready before the script
                 // goes on and before the test reads it.
                 std::thread host([&] { result = VTLRunJob(nullptr, handle, job, 0); });
                 host.join();
                 return true;
             })
        .answer(u"Vantrel: Error", IDOK)
        .click(u"CloseBtn");
    EXPECT_EQ(open(script), 0);
    // The refusal reaches the caller as -2 and the user as the one error dialog.
    EXPECT_EQ(result, -2);
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_NE(u8(script.dialogs()[0].request.text).find("The configuration editor of this validator is open."),
              std::string::npos);
}

TEST_F(ConfigEditor, FileCommandsAndTheSaveAtClose)
{
    const std::string path = saveFile("editor.cfg");
    // Changes the store after the save, so there is something unsaved that Close could write.
    store().setConfigString(2, u"$changed = 1;");

    // Without the automatic save, Close writes nothing; the load asks first and its cancelled
    // chooser leaves the tab; a save names the file in the caption.
    ScriptedBackEnd script;
    script.act(u"tab", selectTab(2))
        .click(u"LoadConfigBtn")
        .answer(u"Vantrel: Load Configuration?", IDYES)
        .cancelChooser()
        .act(u"look", look())
        .click(u"CloseBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"Vantrel Configuration Editor (editor.cfg) | 2 | "
                                             "configeditor_attributes_tab.htm"});
    // Still 0: neither the cancelled load nor Close saved the change.
    EXPECT_EQ(store().unchanged, 0);

    // With it and a known file, Close saves (and says so); a load shows Tag Names again.
    ASSERT_EQ(VTLSetFlag(handle, VTL_VF_GENERAL, 0x20, 1), 0);
    seen.clear();
    ScriptedBackEnd second;
    // The load replaces the store's content, so the change is made after it to give Close
    // something to save. The first Success belongs to the load, the second to the save at Close.
    second.act(u"tab", selectTab(3))
        .click(u"LoadConfigBtn")
        .choose(fromUtf8(path))
        .answer(u"Vantrel: Success", IDOK)
        .act(u"look", look())
        .act(u"change", [this](Form &) { return store().setConfigString(2, u"$closed = 1;"); })
        .click(u"CloseBtn")
        .answer(u"Vantrel: Success", IDOK);
    EXPECT_EQ(open(second), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"Vantrel Configuration Editor (editor.cfg) | 0 | "
                                             "configeditor_tagnames_tab.htm"});
    // Back to 1, which shows that the change made in the script was written.
    EXPECT_EQ(store().unchanged, 1);

    // Set As Default offers the file; Save As writes another one and names it.
    seen.clear();
    ScriptedBackEnd third;
    // Both questions about the default file are answered No, so the default stays as it is. The
    // last Success comes from Close, as the automatic save is still on.
    third.click(u"SetAsDefaultBtn")
        .answer(u"Vantrel: Set Default Configuration File?", IDNO)
        .click(u"SaveConfigAsBtn")
        .choose(fromUtf8(dir.file("copy")))
        .answer(u"Vantrel: Success", IDOK)
        .answer(u"Vantrel: Change Default Configuration File?", IDNO)
        .act(u"look", look())
        .click(u"CloseBtn")
        .answer(u"Vantrel: Success", IDOK);
    EXPECT_EQ(open(third), 0);
    // The chooser returned "copy" without an extension; caption and file both carry "copy.cfg".
    EXPECT_EQ(seen, std::vector<std::string>{"Vantrel Configuration Editor (copy.cfg) | 0 | "
                                             "configeditor_tagnames_tab.htm"});
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("copy.cfg")));
}

} // namespace
} // namespace vtl::test
