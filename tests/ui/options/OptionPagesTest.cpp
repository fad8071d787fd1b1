/*
 * Opens the validator options dialog with scripted input and checks what its pages show and what
 * OK or Cancel leaves in the configuration and in the XML files of the data folder. A test first
 * sets fields of the ConfigClass or writes a file, then queues steps on a ScriptedBackEnd, and
 * open() plays them and returns the result of the dialog, 0 after OK and 2 after Cancel. Within a
 * script, choose() moves to a page and on<F>() inspects the window on top. Pages are filled when
 * they are visited, so several tests compare a visited page with one that was left alone.
 * MessageIdPage extends the fixture with the message ID file, which has to be loaded into the
 * configuration before the dialog opens.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "language/BuiltinServices.h"
#include "platform/files/DocumentOpener.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/TQzListEditorForm.h"
#include "platform/forms/WindowUtils.h"
#include "support/PrivateHome.h"
#include "TestPaths.h"
#include "ui/options/OptionsDialogTestUtil.h"
#include "ui/options/TEditPathMapForm.h"
#include "ui/UiServices.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Unlike the editor tests, this fixture makes no configuration store itself, so tests that look
// into cfgStore first assert that it is there.
class OptionPages : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
    }
    // The lookup yields the object behind the handle itself, so its address can be compared with
    // the one a form works on.
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }

    int32_t open(ScriptedBackEnd &script) { return openOptionsDialog(handle, script); }
    // Runs a check on the window on top, of the form's type.
    template <class F>
    static ScriptedBackEnd::Action on(std::function<void(F &)> check)
    {
        // When another window is on top, the check is not run and the action returns false, so a
        // form that did not open shows up as a failed step and not as a bad cast. The check is
        // captured by copy because the script runs it long after the expression that built it has
        // ended.
        return [check](Form &top) {
            F *form = dynamic_cast<F *>(&top);
            if (form)
                check(*form);
            return form != nullptr;
        };
    }
    std::string linkCheckerFile() { return dataFolder() + "/linkcheckercfg.xml"; }
    void writeLinkCheckerFile(const std::string &text)
    {
        // The folder may not exist yet in the home of the test; the call does nothing when it
        // does.
        std::filesystem::create_directories(dataFolder());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the dialog can read it.
        std::ofstream(linkCheckerFile()) << text;
    }
    std::string readLinkCheckerFile()
    {
        // A file that cannot be opened gives an empty string here and not an error.
        std::ifstream in(linkCheckerFile());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static std::vector<std::string> rowsOf(TValOptionsForm &form)
    {
        std::vector<std::string> rows;
        // Reads the list as shown, so edits not yet saved are included. With at(), a row of fewer
        // than two columns throws and does not read past the end.
        for (const ListView::Row &row : form.get<ListView>(u"PathMappingListView").rows)
            rows.push_back(u8(row.texts.at(0)) + " -> " + u8(row.texts.at(1)));
        return rows;
    }
    // Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
    // "aaa". Callers end the element name with a space, because "<pathmapcfg " does not match the
    // enclosing "<pathmapcfgset>".
    static size_t count(const std::string &text, const std::string &word)
    {
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }

    int32_t handle = -1;
};

TEST_F(OptionPages, FlagBoxesLoadAndWriteTheirBitsAndTheFiltersFollowTheirBox)
{
    // Puts three bits in the opposite state to the one the script leaves them in, so a box that
    // failed to write its bit would be noticed. Bit 0x40 belongs to TempRedirectsOKCheckBox and
    // starts set; 0x4 and 0x8000 belong to the other two boxes and start clear.
    config().linkChecking.flags = (config().linkChecking.flags | 0x40) & ~(0x4u | 0x8000u);
    // The empty entries are there on purpose: confirming the list editor without a change turns
    // "a;;b;" into "a;b".
    config().linkChecking.excludeFilter = u"a;;b;";
    ScriptedBackEnd script;
    script.act(u"Link Filters", choose(u"Link Filters"))
        .act(u"loaded", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_FALSE(form.get<CheckBox>(u"EnableLinkCheckingFilters").checked());
                 EXPECT_TRUE(form.get<CheckBox>(u"TempRedirectsOKCheckBox").checked());
                 EXPECT_FALSE(form.get<CheckBox>(u"DisableEmailSyntaxCheck").checked());
                 for (const char16_t *name : {u"LinkCheckExcludeFilterLabel", u"LinkCheckExcludeFilterEdit",
                                              u"LinkCheckAlwaysGoodFilterEdit", u"LinkCheckAlwaysBadFilterLabel"})
                     EXPECT_FALSE(form.get<Control>(name).enabled) << u8(name);
                 // The button stays usable while the label and edit beside it are disabled, so the
                 // list can be edited with the filters switched off.
                 EXPECT_TRUE(form.get<Control>(u"LinkCheckExcludeFilterButton").enabled);
                 EXPECT_EQ(u8(form.get<Label>(u"LinkCacheEntriesLabel").text()), "Links in cache: 0");
             }))
        .check(u"EnableLinkCheckingFilters", true)
        .act(u"enabled", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // The controls follow the box as soon as it is checked, without waiting for OK.
                 EXPECT_TRUE(form.get<Control>(u"LinkCheckAlwaysBadFilterEdit").enabled);
                 EXPECT_TRUE(form.get<Control>(u"LinkCheckExcludeFilterLabel").enabled);
             }))
        .click(u"LinkCheckExcludeFilterButton")
        .click(u"OKBtn") // the list editor's
        .act(u"Link Checking", choose(u"Link Checking"))
        .check(u"TempRedirectsOKCheckBox", false)
        .check(u"DisableEmailSyntaxCheck", true)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(u8(config().linkChecking.excludeFilter), "a;b");
    // All three bits have flipped. The mask leaves the other flags of the group out of the
    // comparison.
    EXPECT_EQ(config().linkChecking.flags & (0x4u | 0x40u | 0x8000u), 0x4u | 0x8000u);
    // The options dialog and the list editor opened from it.
    EXPECT_EQ(script.windows().size(), 2u);
}

TEST_F(OptionPages, TheBoxesDoNothingWhileALinkCheckRuns)
{
    const uint32_t before = config().linkChecking.flags;
    // Pretends that a link check is running by raising the counter, so no real check has to be
    // started.
    state().runningLinkChecks.store(1);
    ScriptedBackEnd script;
    script
        .act(u"click", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // Never loaded, and a state set from code writes nothing.
                 auto &box = form.get<CheckBox>(u"EnableMXChecking");
                 EXPECT_FALSE(box.checked());
                 box.setChecked(true);
                 box.setChecked(false);
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // The counter lies outside the fixture and would still be raised for later tests. Only a
    // non-fatal check stands before this line, as a fatal one would return and skip it.
    state().runningLinkChecks.store(0);
    // OK must not write back boxes that were never loaded: they all read as unchecked and would
    // clear bits that are set.
    EXPECT_EQ(config().linkChecking.flags, before);
}

TEST_F(OptionPages, PathMapRowsAreAddedEditedAndDeletedOnACopyThatOkSaves)
{
    // The set mixes a complete mapping, loose text, a foreign element and a mapping without its
    // target, so that both the display and the saving have to cope with more than plain rows.
    writeLinkCheckerFile("<?xml version=\"1.0\"?>\n<linkcheckercfg><pathmapcfgset>"
                         "<pathmapcfg basebeginswith=\"/srv/\" mapto=\"http://h/\"/>text<other/>"
                         "<pathmapcfg basebeginswith=\"a\"/></pathmapcfgset></linkcheckercfg>\n");
    ScriptedBackEnd script;
    script.act(u"Path Mapping", choose(u"Path Mapping"))
        .act(u"rows", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // Only the pathmapcfg elements become rows. The missing mapto attribute is shown
                 // as "(NA-error)".
                 EXPECT_EQ(rowsOf(form), (std::vector<std::string>{"/srv/ -> http://h/", "a -> (NA-error)"}));
                 EXPECT_TRUE(form.get<Memo>(u"PathMappingMemo").lines.empty());
             }))
        .click(u"PathMapEditRowBtn")
        .answer(u"Vantrel: Select Row", IDOK)
        .select(u"PathMappingListView", 1)
        .act(u"details", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_EQ(form.get<Memo>(u"PathMappingMemo").text(), u"Map From: a\nMap To: (NA-error)");
                 // Selecting a row fills the details but does not count as an edit.
                 EXPECT_EQ(form.stateFlags & TValOptionsForm::kPathMapEdited, 0u);
             }))
        // Cancel in the row editor adds nothing.
        .click(u"PathMapAddRowBtn")
        .click(u"CancelBtn")
        .act(u"unchanged", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_EQ(rowsOf(form).size(), 2u);
                 // Both flags are still clear after the cancelled row editor. They are part of the
                 // form's state, and a set one would tell it that there is something to do.
                 EXPECT_EQ(form.stateFlags & (TValOptionsForm::kPathMapEdited | TValOptionsForm::kEmptyLinkCache), 0u);
             }))
        .click(u"PathMapAddRowBtn")
        .act(u"add mode", on<TEditPathMapForm>([](TEditPathMapForm &editor) {
                 // Adding and editing use the same form, and its title tells which of the two is
                 // going on.
                 EXPECT_EQ(u8(editor.text()), "Add New Path Mapping");
             }))
        .setText(u"MapFromEdit", u"/var/www/")
        .setText(u"MapToEdit", u"http://w/")
        .click(u"OKBtn")
        .act(u"added", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_EQ(rowsOf(form).back(), "/var/www/ -> http://w/");
                 // The new row goes to the end and becomes the selected one: index 2 after the two
                 // that were loaded.
                 EXPECT_EQ(form.get<ListView>(u"PathMappingListView").itemIndex(), 2);
             }))
        // Shift+Delete does nothing; Delete removes the selected row.
        .act(u"select", [](Form &top) { return userSelect(top.get<ListView>(u"PathMappingListView"), 0); })
        .pressKey(u"PathMappingListView", kKeyDelete, kShiftKey)
        .act(u"kept", on<TValOptionsForm>([](TValOptionsForm &form) { EXPECT_EQ(rowsOf(form).size(), 3u); }))
        .pressKey(u"PathMappingListView", kKeyDelete)
        .act(u"deleted", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // The deleted row was the "/srv/" mapping at index 0, so the others move up by
                 // one.
                 EXPECT_EQ(rowsOf(form), (std::vector<std::string>{"a -> (NA-error)", "/var/www/ -> http://w/"}));
             }))
        .click(u"DeletePathMapRowBtn")
        .answer(u"Vantrel: Select Row", IDOK)
        .select(u"PathMappingListView", 0)
        .act(u"double-click", [](Form &top) { return userDoubleClick(top.get<ListView>(u"PathMappingListView")); })
        .act(u"edit mode", on<TEditPathMapForm>([](TEditPathMapForm &editor) {
                 EXPECT_EQ(u8(editor.text()), "Edit Path Mapping");
                 // The editor opens with the values of the row that was double-clicked, here row 0
                 // after the deletion.
                 EXPECT_EQ(u8(editor.MapFromEdit.text()), "a");
             }))
        .setText(u"MapToEdit", u"b")
        .click(u"OKBtn")
        .act(u"edited", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // Only the target was typed. The source is kept from the row, and the details in
                 // the memo change along with it.
                 EXPECT_EQ(rowsOf(form).front(), "a -> b");
                 EXPECT_EQ(form.get<Memo>(u"PathMappingMemo").text(), u"Map From: a\nMap To: b");
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(u8(script.dialogs()[0].request.text), "Please select a row to edit.");
    EXPECT_EQ(u8(script.dialogs()[1].request.text), "Please select a row to delete.");
    // The mask keeps the low 20 bits of the style, so differences in higher bits are ignored.
    EXPECT_EQ(script.dialogs()[1].request.style & 0xFFFFF, 0x10040u);

    const std::string saved = readLinkCheckerFile();
    // Two mappings were loaded, one was added and one deleted, which leaves two.
    EXPECT_EQ(count(saved, "<pathmapcfg "), 2u) << saved;
    // This mapping had no mapto attribute in the file; the edit has added one to it.
    EXPECT_NE(saved.find("basebeginswith=\"a\" mapto=\"b\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("mapto=\"http://w/\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("/srv/"), std::string::npos) << saved;
    // The handle's set is the one inside its own tree, with the new rows.
    LinkCheckingConfigClass &group = config().linkChecking;
    // Asserted first because the next line calls through this pointer.
    ASSERT_NE(group.configTree, nullptr);
    // Compared by address: the set has to be the very element inside the handle's tree, so equal
    // content in a separate copy would not do.
    EXPECT_EQ(group.pathMapSet, group.configTree->findNextElement(group.configTree, u"pathmapcfgset", nullptr, 0));
    // The loose text of the original file is not counted as a child.
    EXPECT_EQ(group.pathMapSet->childCount(), 3); // the two mappings and <other/>
}

TEST_F(OptionPages, CancelKeepsTheFileAndAFilledButUneditedPageWritesNothing)
{
    const std::string original = "<?xml version=\"1.0\"?>\n<linkcheckercfg><pathmapcfgset>"
                                 "<pathmapcfg basebeginswith=\"x\" mapto=\"y\"/></pathmapcfgset></linkcheckercfg>\n";
    writeLinkCheckerFile(original);
    // Cancel has to come first. It leaves the row in the file, so the second pass still finds one
    // to delete; after OK the set is empty. Each pass also leaves the page and comes back, to show
    // that a deleted row is not filled in again from the file.
    for (const char16_t *close : {u"CancelBtn", u"OKBtn"}) {
        ScriptedBackEnd script;
        script.act(u"Path Mapping", choose(u"Path Mapping"))
            .select(u"PathMappingListView", 0)
            .click(u"DeletePathMapRowBtn")
            .act(u"Link Checking", choose(u"Link Checking"))
            .act(u"Path Mapping", choose(u"Path Mapping"))
            .act(u"no refill", on<TValOptionsForm>([](TValOptionsForm &form) { EXPECT_TRUE(rowsOf(form).empty()); }))
            .click(close);
        // The result is not compared here because it depends on the button of the pass.
        open(script);
        // Wrapped in a string_view so that the characters are compared; two plain pointers would
        // be compared by address.
        if (std::u16string_view(close) == u"CancelBtn")
            EXPECT_EQ(readLinkCheckerFile(), original);
        else
            EXPECT_EQ(count(readLinkCheckerFile(), "<pathmapcfg "), 0u);
    }
    // Opened and left alone: the file stays as it is.
    writeLinkCheckerFile(original);
    ScriptedBackEnd script;
    script.act(u"Path Mapping", choose(u"Path Mapping")).click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // The whole text is compared, so even a rewrite with the same content in another layout would
    // be noticed.
    EXPECT_EQ(readLinkCheckerFile(), original);
    // The visit to the page has loaded the set into the handle, although nothing was saved.
    EXPECT_EQ(config().linkChecking.pathMapSet->childCount(), 1);
}

// Shares the set-up and open() of the base and adds the file with the message ID entries, along
// with a reader for its rows.
class MessageIdPage : public OptionPages {
protected:
    // Writes the file and loads it at once, so that file and configuration agree when the dialog
    // opens. The fatal assertion needs a void function and leaves only this helper; the test that
    // called it goes on, marked as failed.
    void writeMsgIdFile(const std::string &text)
    {
        std::filesystem::create_directories(dataFolder());
        std::ofstream(dataFolder() + "/msgidcfg.xml") << text;
        ASSERT_EQ(config().loadMsgIdCfg(nullptr), 0);
    }
    std::string readMsgIdFile()
    {
        std::ifstream in(dataFolder() + "/msgidcfg.xml");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // One line per row with the columns joined by " | ", for example "1 | false | default | (NA)".
    // It takes however many columns the row has, so an added column changes the expected strings.
    static std::vector<std::string> msgIdRows(TValOptionsForm &form)
    {
        std::vector<std::string> rows;
        for (const ListView::Row &row : form.get<ListView>(u"MessageIDListView").rows) {
            std::string line;
            // The separator is left out while the line is still empty, so it stands between
            // columns and not in front of the first.
            for (const std::u16string &text : row.texts)
                line += (line.empty() ? "" : " | ") + u8(text);
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(MessageIdPage, RowsShowTheEntriesAndTheDisableBoxWritesTheSelectedOne)
{
    // Each entry covers a different case: only an id, upper-case names and values with an empty
    // textmatch, a foreign element, and an example with a comment.
    writeMsgIdFile("<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"2009091800\"/>"
                   "<MSGIDCFG id=\"7\" disable=\"TRUE\" textmatch=\"\" examplemsg=\"ex\"/><other keep=\"1\"/>"
                   "<msgidcfg id=\"8\" examplemsg=\"Hello\" comment=\"c\"/></msgidcfgset>\n");
    ScriptedBackEnd script;
    script.act(u"Message ID", choose(u"Message ID"))
        .act(u"rows", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // The element name matches in either case and <other> gets no row. Without a
                 // disable attribute the row shows false, and without an example "(NA)". In the
                 // second entry the textmatch attribute wins over the example "ex" although it is
                 // empty.
                 EXPECT_EQ(msgIdRows(form), (std::vector<std::string>{
                                                "2009091800 | false | default | (NA)",
                                                "7 | TRUE | default | TEXT MATCH: ", "8 | false | default | Hello"}));
                 // No row is selected yet, so the box has nothing to apply to.
                 EXPECT_FALSE(form.get<CheckBox>(u"DisableMsgIDRowCheckBox").enabled);
             }))
        // TRUE in capitals is not disabled; checking the box writes "true".
        .select(u"MessageIDListView", 1)
        .act(u"unchecked", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_FALSE(form.get<CheckBox>(u"DisableMsgIDRowCheckBox").checked());
                 EXPECT_EQ(form.get<Memo>(u"MessageIDExampleMessageMemo").text(), u"TEXT MATCH: ");
             }))
        .check(u"DisableMsgIDRowCheckBox", true)
        .select(u"MessageIDListView", 2)
        .act(u"row 2", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // The box followed the row and wrote its meaning back.
                 EXPECT_EQ(msgIdRows(form)[2], "8 | false | default | Hello");
                 // The capital TRUE was replaced by the lower-case value when the box was checked,
                 // and moving to another row has not changed it back.
                 EXPECT_EQ(msgIdRows(form)[1], "7 | true | default | TEXT MATCH: ");
             }))
        .select(u"MessageIDListView", 0)
        .check(u"DisableMsgIDRowCheckBox", true)
        .pressKey(u"MessageIDListView", kKeyDelete, kCtrlKey)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    const std::string saved = readMsgIdFile();
    // The attribute was added to an entry that had none. That the entry is still there also shows
    // that Ctrl+Delete, pressed with its row selected, deletes nothing.
    EXPECT_NE(saved.find("id=\"2009091800\" disable=\"true\""), std::string::npos) << saved;
    // The foreign element has no row on the page but has to survive the rewrite.
    EXPECT_NE(saved.find("<other keep=\"1\""), std::string::npos) << saved;
    // This row was only selected, yet it gained disable="false" after its existing attributes,
    // because the box writes its state back when it follows the row.
    EXPECT_NE(saved.find("id=\"8\" examplemsg=\"Hello\" comment=\"c\" disable=\"false\""), std::string::npos) << saved;
    ASSERT_NE(config().msgIdCfgSet, nullptr);
    // The set held by the configuration has to carry the change as well, not just the file.
    const QzNodeClassW *first = config().msgIdCfgSet->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(u8(*first->getAttributeValue(u"disable", -1)), "true");
}

TEST_F(MessageIdPage, DeleteAndTheTwoResets)
{
    writeMsgIdFile("<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"1\"/><msgidcfg id=\"2\"/></msgidcfgset>\n");
    // Read back from disk, to be compared as a whole after Cancel.
    const std::string original = readMsgIdFile();
    ScriptedBackEnd script;
    script.act(u"Message ID", choose(u"Message ID"))
        .click(u"DeleteMsgIDRowBtn")
        .answer(u"Vantrel: Select Row", IDOK)
        .select(u"MessageIDListView", 0)
        .pressKey(u"MessageIDListView", kKeyDelete)
        .act(u"deleted", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // The Delete key takes the selected row at once and asks nothing.
                 EXPECT_EQ(msgIdRows(form), std::vector<std::string>{"2 | false | default | (NA)"});
             }))
        // The page's reset asks and shows no result; the menu's tells the answer.
        .click(u"ResetMsgIDRowButton")
        .answer(u"Vantrel: Reset Message ID Configuration?", IDNO)
        .click(u"ValOptionsButton")
        .click(u"ValOptionsResetMessageIDConfig")
        .answer(u"Vantrel: Reset Message ID Configuration?", IDNO)
        .answer(u"Vantrel: Result", IDOK)
        .act(u"kept", on<TValOptionsForm>([](TValOptionsForm &form) { EXPECT_EQ(msgIdRows(form).size(), 1u); }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    // In order: the hint to select a row, the question of the page's button, the question of the
    // menu item and the result of the menu item. The page's button adds no result of its own, so
    // the count is 4 and not 5.
    ASSERT_EQ(script.dialogs().size(), 4u);
    EXPECT_EQ(u8(script.dialogs()[0].request.text), "Please select a row to delete.");
    EXPECT_EQ(u8(script.dialogs()[1].request.heading), "Reset the message ID configuration?");
    EXPECT_EQ(u8(script.dialogs()[3].request.text), "The message ID configuration was not reset.");
    // Cancel drops the deletion of the first row too, not just the two resets that were answered
    // with No.
    EXPECT_EQ(readMsgIdFile(), original);

    // A second dialog on the same handle, this time answering Yes and never opening the page, so
    // the reset has to work from the menu alone.
    ScriptedBackEnd reset;
    reset.click(u"ValOptionsButton")
        .click(u"ValOptionsResetMessageIDConfig")
        .answer(u"Vantrel: Reset Message ID Configuration?", IDYES)
        .answer(u"Vantrel: Result", IDOK)
        .click(u"OKBtn");
    EXPECT_EQ(open(reset), 0);
    ASSERT_EQ(reset.dialogs().size(), 2u);
    EXPECT_EQ(u8(reset.dialogs()[1].request.text), "The message ID configuration was reset.");
    const std::string saved = readMsgIdFile();
    EXPECT_NE(saved.find("msgidcfgset"), std::string::npos) << saved;
    // The space after the name matters: without it the set element itself, which remains, would
    // match.
    EXPECT_EQ(saved.find("msgidcfg "), std::string::npos) << saved;
    ASSERT_NE(config().msgIdCfgSet, nullptr);
    // The configuration is emptied along with the file, so it does not go on using the old
    // entries.
    EXPECT_EQ(config().msgIdCfgSet->childCount(), 0);
}

TEST_F(MessageIdPage, OkWithoutVisitingThePageLeavesTheFile)
{
    writeMsgIdFile("<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"1\" disable=\"true\"/></msgidcfgset>\n");
    // Without a visit the page has no rows. Writing them anyway would empty the set, so the test
    // compares the whole text with this copy.
    const std::string original = readMsgIdFile();
    ScriptedBackEnd script;
    script.click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(readMsgIdFile(), original);
}

TEST_F(OptionPages, ClassicViewerRuleAndTheFileChoosers)
{
    // Clears the low four bits and sets 0x4 alone, so the result checked at the end can be added
    // up from the boxes the script touches.
    config().general.flags = (config().general.flags & ~0xFu) | 0x4; // viewer always opened, .val files off
    config().general.userFunctionsFileName2 = u"/old/uf2.cfg";
    ScriptedBackEnd script;
    script.act(u"Classic", choose(u"Classic"))
        .act(u"loaded", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_TRUE(form.get<CheckBox>(u"AlwaysOpenViewer").checked());
                 // A viewer that is always opened makes the "don't view" choice pointless, so that
                 // box is disabled as long as the first one is checked.
                 EXPECT_FALSE(form.get<CheckBox>(u"IfNoErrorsWarningsDontView").enabled);
             }))
        .check(u"AlwaysOpenViewer", false)
        .act(u"enabled", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_TRUE(form.get<CheckBox>(u"IfNoErrorsWarningsDontView").enabled);
             }))
        .check(u"AlwaysOpenViewer", true)
        .check(u"UseVALFiles", true)
        .check(u"NeverOpenVALFiles", true)
        .act(u"never opened", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // Never opening the files overrules the viewer box, which is disabled while still
                 // checked. As it no longer counts, the "don't view" box can be used again.
                 EXPECT_FALSE(form.get<CheckBox>(u"AlwaysOpenViewer").enabled);
                 EXPECT_TRUE(form.get<CheckBox>(u"IfNoErrorsWarningsDontView").enabled);
             }))
        .act(u"Config File", choose(u"Config File"))
        .click(u"UserFunctions2Label")
        .cancelChooser()
        .click(u"UserFunctions2Label")
        .choose(u"/home/u/mine.cfg")
        .click(u"DefaultHTMLConfigLabel")
        .cancelChooser()
        .act(u"filled", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // The first chooser was cancelled and left the edit alone; the second one filled
                 // it with the chosen name.
                 EXPECT_EQ(u8(form.get<Edit>(u"UserFunctions2Edit").text()), "/home/u/mine.cfg");
                 // A browse button stands by the edit it fills.
                 const std::pair<const char16_t *, const char16_t *> buddies[] = {
                     {u"UserFunctions2Btn", u"UserFunctions2Edit"},
                     {u"BrowseOutputViewerSpeedBtn", u"OutputViewerEdit"},
                     {u"TidyPathButton", u"TidyPathEdit"},
                     {u"LinkCheckExcludeFilterButton", u"LinkCheckExcludeFilterEdit"},
                 };
                 // Compares addresses: the associate of each button has to be the control that the
                 // form finds under the name of the edit.
                 for (const auto &[button, edit] : buddies)
                     EXPECT_EQ(form.get<Button>(button).associate, form.find(edit)) << u8(button);
             }))
        .click(u"OKBtn")
        // The user-function file changed: the reload question, answered No.
        .answer(u"Vantrel: Reload Configuration?", IDNO);
    EXPECT_EQ(open(script), 0);
    // A chooser is recorded when it opens, so the cancelled ones are in the list as well.
    EXPECT_EQ(script.choosers(),
              (std::vector<std::u16string>{u"Specify User Function File #2", u"Specify User Function File #2",
                                           u"Specify Default Configuration File"}));
    // The 0x4 from the start is back after being switched off and on, and the two .val boxes add
    // 0x1 and 0x2, which makes 0x7. Bit 0x8 stays clear.
    EXPECT_EQ(config().general.flags & 0xFu, 0x7u);
    EXPECT_EQ(u8(config().general.userFunctionsFileName2), "/home/u/mine.cfg");
}

TEST_F(OptionPages, ReloadConfigLoadsAtOnceAndNeitherOkNorCancelUndoesIt)
{
    // A copy under a name of its own, so a match with this path cannot come from a default.
    const std::string copy = dir.file("copy.cfg");
    // Joins the path by placing string literals side by side, which works only while the macro
    // expands to a literal.
    std::filesystem::copy_file(VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", copy);
    for (const char16_t *close : {u"OKBtn", u"CancelBtn"}) {
        // Put back in each pass to a name that is not the copy. Otherwise the second pass would
        // find the right name left over from the first and prove nothing.
        config().general.defaultConfigurationFileName = u"/nowhere/none.cfg";
        ScriptedBackEnd script;
        script.act(u"Config File", choose(u"Config File"))
            .setText(u"DefaultHTMLConfigEdit", fromUtf8(copy))
            .click(u"ReloadConfigButton")
            .answer(u"Vantrel: Success", IDOK)
            .act(u"at once", on<TValOptionsForm>([&](TValOptionsForm &form) {
                     // Checked while the dialog is still open: the reload has already changed the
                     // configuration before OK or Cancel is pressed.
                     EXPECT_EQ(u8(form.configHandle.general.defaultConfigurationFileName), copy);
                 }))
            .click(close);
        open(script);
        // The success message is the only dialog in either pass, so OK does not ask about
        // reloading again.
        ASSERT_EQ(script.dialogs().size(), 1u) << u8(close);
        EXPECT_EQ(u8(script.dialogs()[0].request.heading), "The configuration was loaded successfully.");
        EXPECT_EQ(u8(config().general.defaultConfigurationFileName), copy);
        ASSERT_NE(config().cfgStore, nullptr);
        // The store was loaded from the copy too; it is not just the setting that names it.
        EXPECT_EQ(u8(config().cfgStore->fileName), copy);
    }
}

TEST_F(OptionPages, EditConfigOpensTheEditorOnTheDialogsValidatorAndCancelKeepsItsChanges)
{
    ScriptedBackEnd script;
    script.act(u"Config File", choose(u"Config File"))
        .click(u"ConfigEditBtn")
        .act(u"the editor of this validator",
             [&](Form &top) {
                 // The action returns false unless the window on top is an editor, works on the
                 // very object behind the handle and stands on its first tab, the one with the tag
                 // names.
                 auto *editor = dynamic_cast<ConfigEditorForm *>(&top);
                 return editor && &editor->config() == &config() && editor->currentTabIndex() == 0;
             })
        .setText(u"NewTagEdit", u"x-options")
        .click(u"NewTagBtn")
        .click(u"CloseBtn")
        .click(u"CancelBtn");
    open(script);
    EXPECT_EQ(script.windows().size(), 2u);
    ASSERT_NE(config().cfgStore, nullptr);
    // The editor writes to the store as the user works, so a Cancel in the dialog that opened it
    // has nothing to take back.
    EXPECT_GE(config().cfgStore->findFirstByName(CfgStore::kTagNames, u"x-options"), 0);
    // Has to be cleared once the editor is closed.
    EXPECT_FALSE(config().configEditorOpen);
}

TEST_F(OptionPages, SoundsPlayOnlyAnExistingFileAndTheirBoxEnablesTheirControls)
{
    const std::string record = dir.file("played.txt");
    const std::string player = dir.file("player.sh");
    // Stands in for a real player: it appends its first argument to the record file. That shows
    // which file was to be played, and no sound hardware is needed.
    std::ofstream(player) << "#!/bin/sh\necho \"$1\" >> '" << record << "'\n";
    // The script has to be executable to be started as a program.
    std::filesystem::permissions(player, std::filesystem::perms::owner_all);
    const std::string sound = dir.file("ding.wav");
    std::ofstream(sound) << "RIFF";
    // This setting is shared beyond the fixture, so the old value is kept and put back once the
    // player has run.
    const std::string previousPlayer = builtinServices().soundPlayer;
    builtinServices().soundPlayer = player;
    config().general.flags |= 0x40000;
    ScriptedBackEnd script;
    script.act(u"Sound", choose(u"Sound"))
        .setText(u"SoundErrorsOrWarningsEdit", u"")
        .click(u"PlayErrorsOrWarningsSoundSpeedButton")
        .answer(u"Vantrel: Can't Play", IDOK)
        .setText(u"SoundNoErrorsOrWarningsEdit", fromUtf8(sound))
        .click(u"PlayNoErrorsOrWarningsSoundSpeedButton")
        .check(u"EnableSounds", false)
        .act(u"disabled", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // Everything that chooses or plays a sound is disabled with the box. The two
                 // controls checked after the loop stay usable, and the box itself has to, or
                 // sounds could not be switched on again.
                 for (const char16_t *name :
                      {u"PlayErrorsOrWarningsLabel", u"PlayNoErrorsOrWarningsLabel", u"SoundErrorsOrWarningsEdit",
                       u"SoundNoErrorsOrWarningsEdit", u"BrowseErrorsOrWarningsSoundSpeedButton",
                       u"BrowseNoErrorsOrWarningsSoundSpeedButton", u"PlayErrorsOrWarningsSoundSpeedButton",
                       u"PlayNoErrorsOrWarningsSoundSpeedButton"})
                     EXPECT_FALSE(form.get<Control>(name).enabled) << u8(name);
                 EXPECT_TRUE(form.get<Control>(u"IgnoreWarningsForSounds").enabled);
                 EXPECT_TRUE(form.get<Control>(u"EnableSounds").enabled);
             }))
        .check(u"EnableSounds", true)
        .act(u"enabled", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_TRUE(form.get<Control>(u"PlayErrorsOrWarningsSoundSpeedButton").enabled);
             }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    // Only the empty name led to a dialog. The click on the button with an existing file played it
    // without one.
    ASSERT_EQ(script.dialogs().size(), 1u);
    const DialogRequest &cannot = script.dialogs()[0].request;
    EXPECT_EQ(u8(cannot.text), "Cannot play the file because \"\" does not exist. Please make sure that the sound file "
                               "is correct and that it exists.");
    EXPECT_EQ(u8(cannot.heading), "Can't play sound file.");
    // The player runs without being waited for.
    std::string played;
    // Polls because the record may not exist yet: up to 100 tries with 50 ms between them, about 5
    // seconds in all, ending as soon as a line has been read. The file is opened afresh in each
    // try.
    for (int i = 0; i < 100 && played.empty(); ++i) {
        std::ifstream in(record);
        std::getline(in, played);
        if (played.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    builtinServices().soundPlayer = previousPlayer;
    // Also shows that the empty name never reached the player. That would have put an empty line
    // first, and the loop reads only the first line.
    EXPECT_EQ(played, sound);
}

TEST_F(OptionPages, ToolsDateExampleAndALineEndingOutsideTheItems)
{
    // The value 5 matches none of the radio items. The group then shows no choice, index -1, and
    // OK has to keep the 5 and not write the -1.
    config().tools.convertToolFileType = 5;
    // Starts the bit clear so that the box checked later has something to change.
    config().tools.flags &= ~0x2u;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 125 stands for 2025.
    const std::string year = std::to_string(local.tm_year + 1900);
    ScriptedBackEnd script;
    script.act(u"Tools", choose(u"Tools"))
        .act(u"loaded", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_EQ(form.get<RadioGroup>(u"ConvertToToolRadioGroup").itemIndex(), -1);
                 EXPECT_FALSE(form.get<CheckBox>(u"RemoveTagsCombineBlankLines").checked());
                 EXPECT_TRUE(form.get<CheckBox>(u"ToolsCreateBAKFiles").checked());
             }))
        .setText(u"DateFormatEdit", u"yyyy")
        .click(u"ExampleDateTimeLabel")
        .act(u"example", on<TValOptionsForm>([&](TValOptionsForm &form) {
                 // With the format "yyyy" the date part is just the year. In the check below,
                 // rfind with position 0 tests whether the text begins with the given string, and
                 // tm_year + 1901 is the following year.
                 const std::string example = u8(form.get<Label>(u"ExampleDateTimeLabel").text());
                 // Read just before the click: a new year may have begun since.
                 EXPECT_TRUE(example.rfind("Example date: \"" + year + "\"; Example time: \"", 0) == 0 ||
                             example.rfind("Example date: \"" + std::to_string(local.tm_year + 1901), 0) == 0)
                     << example;
                 EXPECT_NE(example.find("\" (click to update)"), std::string::npos) << example;
             }))
        .check(u"RemoveTagsCombineBlankLines", true)
        .check(u"EnableLogging", true)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(config().tools.convertToolFileType, 5);
    EXPECT_EQ(config().tools.flags & 0x2u, 0x2u);
    EXPECT_EQ(u8(config().tools.dateFormat), "yyyy");
    EXPECT_EQ(config().logging.flags & 0x8u, 0x8u);
}

// A page lists its controls as it shows them: each heading right before what it heads, a note after
// the controls it is about, a Play button with the file it plays.
TEST_F(OptionPages, PagesListTheirControlsInTheOrderTheyShowThem)
{
    // Each list names only some of the controls of its sheet. Others may stand between them
    // without failing the test, since just the relative order counts.
    const struct {
        const char16_t *sheet;
        std::vector<std::string> order;
    } cases[] = {
        {u"ToolsSheet",
         {"ConvertToToolRadioGroup", "ToolsOtherLabel", "ToolsCreateBAKFiles", "QuickRemoveTagsToolLabel",
          "RemoveTagsCombineBlankLines", "RemoveTagsConvertReferences", "TemplateToolLabel", "DateFormatEdit",
          "TimeFormatEdit", "ExampleDateTimeLabel"}},
        {u"ClassicSheet",
         {"OutputViewerEdit", "OutputFileEdit", "UseVALFiles", "OpenInEditorInstead", "MaxLineLengthEdit",
          "DocStructLabel", "ShowDocumentStructure", "MarkImplied", "ShowLineNumbers", "UseCompactForm",
          "ClassicNoteLabel"}},
        {u"JSHintSheet",
         {"JSHintArgumentsEdit", "RzURLLabel2", "EnableJSHintMessagesCheckBox", "ImproveJSHintMessagesCheckBox",
          "Label13"}},
        {u"JSLintSheet",
         {"JSLintArgumentsEdit", "RzURLLabel1", "EnableJSLintMessagesCheckBox", "ImproveJSLintMessagesCheckBox",
          "Label8"}},
        {u"JavaScriptSheet",
         {"JSPathEdit", "JSArgumentsEdit", "JSShowLintWarningsCheckBox", "JavaScriptLintNoteLabel"}},
        {u"SoundSheet",
         {"EnableSounds", "SoundErrorsOrWarningsEdit", "SoundNoErrorsOrWarningsEdit", "IgnoreWarningsForSounds"}},
        {u"MessageIDConfigSheet", {"MessageIDListView", "MessageIDExampleMessageMemo", "DeleteMsgIDRowBtn"}},
    };
    ScriptedBackEnd script;
    script
        .act(u"order", on<TValOptionsForm>([&](TValOptionsForm &form) {
                 for (const auto &c : cases) {
                     std::vector<std::string> shown;
                     // Picks the listed names out of the children in the order the form gives
                     // them. A missing control makes the result shorter than the list, so it fails
                     // the comparison as well.
                     for (const Control *child : form.childrenOf(form.get<Control>(c.sheet)))
                         if (std::find(c.order.begin(), c.order.end(), u8(child->name())) != c.order.end())
                             shown.push_back(u8(child->name()));
                     EXPECT_EQ(shown, c.order) << u8(c.sheet);
                 }
                 // Each Play button has to point to the edit holding the file it plays, compared
                 // by address.
                 for (const auto &[play, edit] :
                      {std::pair{u"PlayErrorsOrWarningsSoundSpeedButton", u"SoundErrorsOrWarningsEdit"},
                       std::pair{u"PlayNoErrorsOrWarningsSoundSpeedButton", u"SoundNoErrorsOrWarningsEdit"}})
                     EXPECT_EQ(form.get<Button>(play).associate, &form.get<Control>(edit));
             }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
}

// The dialog says what is true on this system: programs without ".exe", the environment's proxy,
// and a browse button that names the program it chooses.
TEST_F(OptionPages, TextsAndHintsNameWhatThisSystemHas)
{
    ScriptedBackEnd script;
    script
        .act(u"texts", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // A null pointer means that this text or hint is not checked for the control. The
                 // "&" in a text marks the access key and is part of the stored string.
                 const struct {
                     const char16_t *control;
                     const char *text, *hint;
                 } cases[] = {
                     {u"PHPPathLabel", "&Path to php", nullptr},
                     {u"JSPathLabel", "&Path to jsl", nullptr},
                     {u"UseWindowsProxySettingsCheckBox", "U&se the system's proxy settings (default: checked)",
                      nullptr},
                     {u"TidyPathButton", nullptr, "Choose the HTML Tidy program"},
                     {u"NsgmlsPathButton", nullptr, "Choose the nsgmls program"},
                     {u"PHPPathButton", nullptr, "Choose the PHP program"},
                     {u"JSPathButton", nullptr, "Choose the JavaScript Lint program"},
                     {u"BrowseOutputViewerSpeedBtn", nullptr, "Choose output viewer"},
                 };
                 for (const auto &c : cases) {
                     const Control &control = form.get<Control>(c.control);
                     // For a null entry both sides become empty strings, so the line passes
                     // without looking at the control.
                     EXPECT_EQ(c.text ? u8(control.text()) : "", c.text ? c.text : "");
                     EXPECT_EQ(c.hint ? u8(control.hint) : "", c.hint ? c.hint : "");
                 }
                 // No text of another platform is left anywhere in the dialog.
                 for (const auto &control : form.controls())
                     for (const std::string &text : {u8(control->text()), u8(control->hint)})
                         for (const char *foreign : {".exe", "Internet Explorer", "Windows proxy", "Windows'", " DLL"})
                             EXPECT_EQ(text.find(foreign), std::string::npos) << u8(control->name()) << ": " << text;
             }))
        .act(u"PHP", choose(u"PHP Checker"))
        .click(u"PHPPathButton")
        .cancelChooser()
        .act(u"filter", on<TValOptionsForm>([](TValOptionsForm &form) {
                 // Read after the chooser was cancelled, as the form's file dialog keeps its last
                 // filter. The pattern is a bare "*" because programs here have no extension to
                 // filter by.
                 EXPECT_EQ(u8(form.fileDialog.filter), "All Files (*)|*");
             }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    EXPECT_EQ(script.choosers(), std::vector<std::u16string>{u"Specify PHP CLI Executable and Click Open"});
}

TEST_F(OptionPages, PhpPathIsFoundOnPathOnceAndAnEmptyPathIsPointedOut)
{
    // A php that cannot run comes first on PATH and is passed over.
    std::filesystem::create_directories(dir.file("bin1"));
    std::filesystem::create_directories(dir.file("bin2"));
    std::ofstream(dir.file("bin1/php")) << "#!/bin/sh\n";
    std::ofstream(dir.file("bin2/php")) << "#!/bin/sh\n";
    // Only the second php gets the permission to run; the first has the same content but stays a
    // plain file.
    std::filesystem::permissions(dir.file("bin2/php"), std::filesystem::perms::owner_all);
    // The search has to get past a relative entry and the php in bin1 that cannot run before it
    // reaches bin2.
    env.set("PATH", "relative:" + dir.file("bin1") + ":" + dir.file("bin2"));
    // The page searches only when no path is set, so the setting has to be empty at the start.
    config().php.programPath.clear();
    config().php.flags &= ~0x1u;
    std::vector<std::string> opened;
    // Records the targets and opens nothing, so a click on a link starts no browser. The call
    // hands back the opener that was in place, to be restored later.
    DocumentOpener previous = setDocumentOpener([&](const OpenRequest &r) {
        opened.push_back(u8(r.target));
        // Reports success to the caller.
        return OpenResult{true, 0, 0};
    });
    // The expected result is the full path of the program, not the bare name.
    const std::string found = dir.file("bin2/php");
    ScriptedBackEnd script;
    script.act(u"PHP", choose(u"PHP Checker"))
        .act(u"found", on<TValOptionsForm>([&](TValOptionsForm &form) {
                 EXPECT_EQ(u8(form.get<Edit>(u"PHPPathEdit").text()), found);
             }))
        // Found once: emptied and shown again, the page does not search again.
        .setText(u"PHPPathEdit", u"")
        .act(u"JSHint", choose(u"JSHint"))
        .act(u"JSHint on", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_TRUE(form.get<CheckBox>(u"EnableJSHintMessagesCheckBox").checked());
             }))
        .click(u"RzURLLabel2")
        .act(u"PHP", choose(u"PHP Checker"))
        .check(u"PHPEnableCheckBox", true)
        .answer(u"Vantrel: Specify PHP Executable", IDOK)
        .check(u"PHPEnableCheckBox", false)
        .setText(u"PHPPathEdit", u"/typed/php")
        .check(u"PHPEnableCheckBox", true)
        .click(u"OKBtn")
        .answer(u"Vantrel: Program Not Found", IDYES);
    EXPECT_EQ(open(script), 0);
    // Put back before the first fatal assertion, since the recording opener holds a reference to a
    // local vector and must not outlive this test.
    setDocumentOpener(std::move(previous));
    // The first dialog comes from switching the check on while the path is empty, which also shows
    // that the page did not search a second time. The other comes from OK, because "/typed/php"
    // names no existing file; the answer Yes keeps it.
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading),
              "To use PHP checking, a path to the PHP program (php) must be specified. This path is currently "
              "empty.");
    // One target only: the link on the JSHint page.
    EXPECT_EQ(opened, std::vector<std::string>{"https://jshint.com/docs/"});
    EXPECT_EQ(u8(config().php.programPath), "/typed/php");
    EXPECT_EQ(config().php.flags & 0x1u, 0x1u);

    // A path that is set is kept, even one that names no file.
    config().php.programPath = u"/missing/php";
    // A new dialog on the same handle, so a fresh page gets the chance to search. With a path
    // already set it has to leave that path alone, even though bin2 is still on PATH.
    ScriptedBackEnd again;
    again.act(u"PHP", choose(u"PHP Checker"))
        .act(u"kept", on<TValOptionsForm>([](TValOptionsForm &form) {
                 EXPECT_EQ(u8(form.get<Edit>(u"PHPPathEdit").text()), "/missing/php");
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(again), 0);
}

} // namespace
} // namespace vtl::test
