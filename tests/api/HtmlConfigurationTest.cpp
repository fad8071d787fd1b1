/*
 * Runs the configuration entry point VTLHTMLConfiguration through its actions and checks the
 * return code, the dialogs shown and the state left in the handle's CfgStore. A typical test
 * writes a file into the private folder, names it in a string setting of a validator handle, calls
 * the entry point with an action flag, and then reads the store behind the handle directly. The
 * notices recorder is shared by the steps of a test, so it is cleared before a call whose captions
 * are compared. The answer set on it decides which way a question goes; two tests replace it with
 * a ScriptedBackEnd to inspect the dialogs themselves.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "support/PrivateHome.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/ApiTestUtil.h"
#include "vantrel/vtl.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

std::string fileBytes(const std::string &path)
{
    // Binary mode keeps line endings as they are, so two reads can be compared byte for byte. A
    // file that cannot be opened gives an empty string, which makes a search in it fail instead of
    // throwing.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HtmlConfiguration : public PrivateHome {
protected:
    int32_t newValidator(int32_t flags = VTL_NEW_VALIDATOR)
    {
        const int32_t h = VTLGetNewHandle(flags);
        // ASSERT_GE cannot be used in a function that returns a value, so a negative handle is
        // reported here and still reaches the caller.
        EXPECT_GE(h, 0);
        return h;
    }
    // The cast is unchecked and the pointer is dereferenced at once, so h must be a live handle of
    // a ConfigClass object.
    ConfigClass &config(int32_t h) { return *static_cast<ConfigClass *>(findHandle(h)); }
    CfgStore &store(int32_t h)
    {
        // Must precede the dereference of cfgStore below. It also means that a test may look at
        // the store of a handle that has not loaded anything yet.
        config(h).ensureCfgStore();
        return *config(h).cfgStore;
    }

    // A configuration file of the built-in entries, with value items up to ID 128 so that the
    // default programs can be installed, and the given functions program.
    std::string writeConfiguration(const std::string &name, const char16_t *functions)
    {
        // A handle of its own, freed before returning, so that the handle under test learns of
        // these entries through the file alone.
        const int32_t h = newValidator(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
        CfgStore &s = store(h);
        s.resetToBuiltIns();
        for (int32_t id : {127, 128}) {
            NewItemRecord record;
            record.setName(id == 127 ? u"(value 127)" : u"(value 128)");
            record.set(0, 0, -1, -1, -1, -1);
            // Asks for a fixed ID instead of the next free one; the check below fails if the store
            // hands out another.
            record.requestedId = id;
            EXPECT_EQ(s.addItem(CfgStore::kAttributeValues, record), id);
        }
        // String 5 holds the functions program, the place from which onConfigLoad and
        // onConfigLoad2 are run after a load.
        s.setConfigString(5, functions);
        const std::string path = dir.file(name);
        EXPECT_TRUE(s.saveFile(fromUtf8(path)));
        VTLFreeHandle(h, 0);
        return path;
    }

    void setText(int32_t h, int32_t id, const std::string &text)
    {
        // A failed ASSERT here leaves only this helper; the calling test carries on and fails at
        // its own checks.
        ASSERT_EQ(VTLSetStringW(h, id, fromUtf8(text).c_str()), 0);
    }

    // Captions in the order the dialogs appeared. Tests compare the whole vector, so an extra,
    // missing or reordered dialog fails as well.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const Notice &n : notices.notices())
            out.push_back(u8(n.caption));
        return out;
    }

    std::string flagText(int32_t h, int32_t flag)
    {
        // A null pointer is turned into "(null)" because a string view cannot be built from it,
        // and so that a flag without a text differs from one with an empty text.
        const char16_t *text = VTLGetString2W(h, VTL_VI2_PROGRAM_FLAG_TEXT, flag);
        return text ? u8(std::u16string_view(text)) : "(null)";
    }
};

TEST_F(HtmlConfiguration, ASavedConfigurationRunsItsLoadEventsWhenLoadedAgain)
{
    const std::string path =
        writeConfiguration("programs.cfg", u"function onConfigLoad() { runProgram(257); }\n"
                                           u"function onConfigLoad2() { runProgram(256); $loaded = 1; }");
    const int32_t h = newValidator();
    setText(h, VTL_VS_CONFIGURATION_FILE, path);
    // The DOCTYPE groups follow the options of the handle that loads.
    ASSERT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 78, 0), 0);
    ASSERT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 100, 1), 0);
    ASSERT_EQ(VTLSetFlag(h, VTL_VF_PROGRAM_FLAG, 120, 1), 0);
    // Drops anything recorded while the file was written and the options were set, so that the
    // captions below belong to the load.
    notices.clear();

    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD), h);
    // The streamed captions()[0] is evaluated only when the check fails, that is, when there is at
    // least one caption, so the index never meets an empty list.
    EXPECT_TRUE(captions().empty()) << captions()[0];
    EXPECT_EQ(flagText(h, 8), "(not used)");
    EXPECT_EQ(flagText(h, 65), "Warning message if DOCTYPE is not recognized");
    EXPECT_EQ(flagText(h, 136), "(null)");
    CfgStore &s = store(h);
    EXPECT_EQ(s.doctypeList.inarray, 37);
    EXPECT_EQ(s.getTagInt(CfgStore::kAttributeValues, CfgStore::kById, 128, 2), 1);
    EXPECT_TRUE(s.defaultProgramText[2].isNotEmpty());
    // Running the load events must not leave the store marked as changed, because
    // VTL_CFG_OFFER_SAVE asks about a store in that state.
    EXPECT_EQ(s.unchanged, 1);
    EXPECT_EQ(u8(s.fileName), path);

    // Saved again and loaded into another handle: the events run there too.
    ASSERT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), h);
    // This handle gets none of the option changes made above for h; it is given only the file
    // name.
    const int32_t other = newValidator(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    setText(other, VTL_VS_CONFIGURATION_FILE, path);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, other, VTL_CFG_LOAD | VTL_CFG_LOAD_DIALOGS), other);
    EXPECT_EQ(flagText(other, 8), "(not used)");
    // VTL_CFG_LOAD_DIALOGS makes a successful load report itself, while the plain load above
    // stayed silent. Only the last caption is compared, since the list was not cleared after the
    // save.
    EXPECT_EQ(captions().back(), "Vantrel: Success");
}

TEST_F(HtmlConfiguration, AnEventErrorIsShownAndTheLoadSucceeds)
{
    // The configuration lacks nothing that runProgram(257) needs; "]" is a run-time error.
    const std::string path = writeConfiguration("bad.cfg", u"function onConfigLoad() { ] }");
    const int32_t h = newValidator();
    setText(h, VTL_VS_CONFIGURATION_FILE, path);
    notices.clear();
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD), h);
    // Fatal on purpose: the next check reads notices()[0], which needs the list to have exactly
    // this one entry.
    ASSERT_EQ(captions(), std::vector<std::string>{"Vantrel: Error"});
    EXPECT_NE(u8(notices.notices()[0].text).find("An error occurred running the onConfigLoad() function"),
              std::string::npos);
}

TEST_F(HtmlConfiguration, AFileThatCannotBeLoadedLeavesTheBuiltInEntries)
{
    struct Case {
        const char *name;
        std::string content; // empty: no file
        uint32_t flags;
        int32_t result;
        // The captions expected, in order; empty when the load must fail without any dialog.
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        // The reset after the failed load asks before it drops the unsaved change.
        {"missing", "", VTL_CFG_LOAD_ALTERNATE, -3, {"Vantrel: Reset Configuration?"}},
        {"missing with dialogs",
         "",
         VTL_CFG_LOAD_ALTERNATE | VTL_CFG_LOAD_DIALOGS,
         -3,
         {"Vantrel: Error Loading Configuration File", "Vantrel: Reset Configuration?"}},
        {"damaged", "not a configuration", VTL_CFG_LOAD_ALTERNATE, -2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t h = newValidator(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
        const std::string path = dir.file(std::string(c.name) + ".cfg");
        // The temporary stream is closed at the end of its statement, so the content is on disk
        // before the load. For an empty content no file is created at all, which is what gives -3
        // instead of the -2 of a damaged file.
        if (!c.content.empty())
            std::ofstream(path) << c.content;
        setText(h, VTL_VS_ALTERNATE_CONFIGURATION_FILE, path);
        // Serves twice: it marks the store as changed, and it leaves a text that must be gone once
        // the built-in entries are back.
        store(h).setConfigString(5, u"function f() {}");
        notices.clear();
        // Unanswered questions count as No, which would keep the changed store, so Yes is needed
        // for the reset to go through.
        notices.answerWith(IDYES);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, c.flags), c.result);
        EXPECT_EQ(captions(), c.shown);
        EXPECT_EQ(store(h).itemCount[CfgStore::kCategories], 2);
        EXPECT_EQ(u8(store(h).configString[5]), "");
    }
}

TEST_F(HtmlConfiguration, AMissingDefaultFileOffersTheDefaultName)
{
    const std::string fallback = writeConfiguration("fallback.cfg", u"function onConfigLoad() { $x = 1; }");
    const int32_t h = newValidator();
    // The default file of the data folder exists; the configured one does not.
    std::filesystem::create_directories(dataFolder());
    // Without overwrite_existing the copy would throw if the data folder already held a file of
    // that name.
    std::filesystem::copy_file(fallback, dataFolder() + "/qorvelV200.cfg",
                               std::filesystem::copy_options::overwrite_existing);
    setText(h, VTL_VS_CONFIGURATION_FILE, dir.file("gone.cfg"));
    // Yes to the offer makes the default name replace the configured one, and the same call goes
    // on to load that file, as the last two checks show.
    notices.answerWith(IDYES);
    notices.clear();
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD), h);
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions()[0], "Vantrel: Try to Fix?");
    EXPECT_EQ(u8(config(h).general.defaultConfigurationFileName), dataFolder() + "/qorvelV200.cfg");
    EXPECT_EQ(store(h).fileLoaded, 1);
}

TEST_F(HtmlConfiguration, LoadingAlsoLoadsTheMessageIdConfigurationUnlessAsked)
{
    const std::string path = writeConfiguration("plain.cfg", u"");
    const int32_t h = newValidator();
    setText(h, VTL_VS_CONFIGURATION_FILE, path);
    // The load with VTL_CFG_NO_OPTION_FILES has to come first: once the plain load has filled
    // msgIdCfgSet, a null pointer could no longer show that the flag was obeyed.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD | VTL_CFG_NO_OPTION_FILES), h);
    EXPECT_EQ(config(h).msgIdCfgSet, nullptr);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD), h);
    EXPECT_NE(config(h).msgIdCfgSet, nullptr);
}

TEST_F(HtmlConfiguration, ResetAsksWhenToldTo)
{
    const int32_t h = newValidator();
    store(h).setConfigString(2, u"$end = 1;");
    // setConfigString has just marked the store as changed. Clearing that mark by hand ensures
    // that the question comes from VTL_CFG_CONFIRM_RESET and not from unsaved changes.
    store(h).unchanged = 1;
    notices.clear();
    // Headless, the question is answered No.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_RESET | VTL_CFG_CONFIRM_RESET), 0);
    EXPECT_EQ(captions(), std::vector<std::string>{"Vantrel: Reset Configuration?"});
    EXPECT_EQ(u8(store(h).configString[2]), "$end = 1;");

    notices.answerWith(IDYES);
    notices.clear();
    // A reset that was carried out returns 1 and adds a closing dialog; the declined one above
    // returned 0 after the question alone.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_RESET | VTL_CFG_CONFIRM_RESET), 1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Vantrel: Reset Configuration?", "Vantrel: Configuration Reset"}));
    EXPECT_EQ(u8(store(h).configString[2]), "");
    EXPECT_EQ(store(h).itemCount[CfgStore::kTagNames], 2);

    // A changed store asks before it is reset, unless told not to.
    store(h).setConfigString(2, u"$changed = 1;");
    notices.answerWith(IDNO);
    notices.clear();
    // Clearing returns the handle even when the question is answered No, so only the surviving
    // text shows that nothing was dropped.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_CLEAR), h);
    EXPECT_EQ(captions(), std::vector<std::string>{"Vantrel: Reset Configuration?"});
    EXPECT_EQ(u8(store(h).configString[2]), "$changed = 1;");
    notices.clear();
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_CLEAR | VTL_CFG_NO_DISCARD_QUESTION | VTL_CFG_NO_RESET_DIALOG),
              h);
    EXPECT_TRUE(captions().empty());
    // Clearing leaves no tag names at all, whereas the reset above brought back the two built-in
    // ones.
    EXPECT_EQ(store(h).itemCount[CfgStore::kTagNames], 0);
}

TEST_F(HtmlConfiguration, SavingAndTheOfferBeforeExit)
{
    const int32_t h = newValidator();
    // Never loaded from a file and no file chosen.
    notices.clear();
    // Both calls fail with a code of their own: -6 for saving without a file name, -8 for saving
    // under a new name.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), -6);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE_AS), -8);

    // Unchanged: nothing to offer.
    const std::string path = writeConfiguration("exit.cfg", u"");
    setText(h, VTL_VS_CONFIGURATION_FILE, path);
    ASSERT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD), h);
    notices.clear();
    // The offer returns 0 when nothing stands in the way of leaving, 1 when the question was
    // cancelled, and a negative code when writing failed.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_OFFER_SAVE), 0);
    EXPECT_TRUE(captions().empty());

    // Changed: headless, the question is cancelled.
    store(h).setConfigString(2, u"$saved = 1;");
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_OFFER_SAVE), 1);
    EXPECT_EQ(captions(), std::vector<std::string>{"Vantrel: Save Configuration?"});
    // Cancelling keeps the change pending, and the next offer relies on that to have something to
    // save.
    EXPECT_EQ(store(h).unchanged, 0);

    // General flag 0x20 saves without asking.
    ASSERT_EQ(VTLSetFlag(h, VTL_VF_GENERAL, 0x20, 1), 0);
    notices.clear();
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_OFFER_SAVE), 0);
    EXPECT_EQ(captions(), std::vector<std::string>{"Vantrel: Success"});
    EXPECT_EQ(store(h).unchanged, 1);
    // Reading the file back through a second handle proves that the text reached the disk and not
    // just that the store was marked as unchanged.
    const int32_t other = newValidator(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    setText(other, VTL_VS_CONFIGURATION_FILE, path);
    ASSERT_EQ(VTLHTMLConfiguration(nullptr, other, VTL_CFG_LOAD), other);
    EXPECT_EQ(u8(store(other).configString[2]), "$saved = 1;");

    // A file that cannot be written.
    store(h).setConfigString(2, u"$again = 1;");
    // The parent folders do not exist, so the file cannot be created. General flag 0x20 is still
    // on, so the offer goes straight to writing and returns -4, while the direct save reports the
    // same failure as -7.
    store(h).fileName = fromUtf8(dir.file("no/such/folder/x.cfg"));
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_OFFER_SAVE), -4);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), -7);
}

TEST_F(HtmlConfiguration, ProgramsGoToAFileAndComeBack)
{
    // The remembered name starts in the data folder and is kept in the settings store.
    const int32_t h = newValidator();
    EXPECT_EQ(u8(initProgramsExportFileName()), dataFolder() + "/programexport.xml");
    EXPECT_EQ(stored(u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\General", u"ConfigProgramExportFileNameV200"),
              dataFolder() + "/programexport.xml");
    const std::string path = dir.file("programs.xml");
    // The function returns a reference to one remembered name that is not tied to a handle: the
    // export from h and the import into the other handle both start from it.
    initProgramsExportFileName() = fromUtf8(path);

    store(h).setConfigString(3, u"$start = 1;");
    // OK accepts the file name dialog with the name it proposes. The answer stays in force for the
    // imports further down.
    notices.answerWith(IDOK);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_EXPORT_PROGRAMS), h);
    EXPECT_NE(fileBytes(path).find("$start = 1;"), std::string::npos);

    const int32_t other = newValidator(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    notices.clear();
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, other, VTL_CFG_IMPORT_PROGRAMS), other);
    EXPECT_EQ(u8(store(other).configString[3]), "$start = 1;");
    ASSERT_EQ(captions(), (std::vector<std::string>{"Vantrel: Specify Filename", "Vantrel: Success"}));
    EXPECT_NE(u8(notices.notices()[1].text).find("Successfully imported from \"" + path + "\"."), std::string::npos);

    // An ID beyond the table is reported, not raised.
    std::ofstream(path) << "<vtlprograms><program type=\"TAGNAME\" id=\"5000\">$x=1;</program></vtlprograms>";
    notices.clear();
    // The import returns the handle even when a program could not be placed, so the error dialog
    // is what tells the two outcomes apart.
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, other, VTL_CFG_IMPORT_PROGRAMS), other);
    ASSERT_EQ(captions(),
              (std::vector<std::string>{"Vantrel: Specify Filename", "Vantrel: Error Importing Configuration"}));
    EXPECT_NE(
        u8(notices.notices()[1].text)
            .find("An error occurred importing the configuration.\n\nError(s): the TAGNAME program of item ID 5000"),
        std::string::npos);
}

TEST_F(HtmlConfiguration, TheOfferBeforeExitAsksWithSaveButtons)
{
    const std::string path = writeConfiguration("offer.cfg", u"");
    const int32_t h = newValidator();
    setText(h, VTL_VS_CONFIGURATION_FILE, path);
    ASSERT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD), h);
    const std::string before = fileBytes(path);
    store(h).setConfigString(2, u"$offered = 1;");
    struct Case {
        int32_t answer, result;
        bool saved;
    };
    // The order matters. Cancelling and answer 101 both leave the change pending, so the question
    // comes up again in the next case; answer 100 saves and ends that, so it must be last.
    for (const Case c : {Case{IDCANCEL, 1, false}, Case{101, 0, false}, Case{100, 0, true}}) {
        SCOPED_TRACE(c.answer);
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Save Configuration?", c.answer);
        // Saving shows a second dialog, which needs its own scripted answer; in the other cases an
        // answer for it would be left over.
        if (c.saved)
            script.answer(u"Vantrel: Success", IDOK);
        // Declared after the script so that it is destroyed first and the back end is no longer in
        // use when the script goes away.
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_OFFER_SAVE), c.result);
        EXPECT_EQ(script.problems(), "");
        const DialogRequest &asked = script.dialogs().at(0).request;
        EXPECT_EQ(u8(asked.heading), "Save the configuration changes before exiting?");
        EXPECT_EQ(u8(asked.footer), "Changes will be lost if not saved.");
        EXPECT_EQ(asked.footerIcon, DialogIcon::Warning);
        EXPECT_EQ(asked.buttons.size(), 3u);
        // Compared with the bytes read before the loop: the file must stay identical until the
        // saving case and differ after it.
        EXPECT_EQ(fileBytes(path) != before, c.saved);
    }
}

TEST_F(HtmlConfiguration, TheProgramsExportWritesWhereTheFieldSays)
{
    const int32_t h = newValidator();
    store(h).setConfigString(3, u"$typed = 1;");
    const std::string path = dir.file("typed.xml");
    ScriptedBackEnd script;
    // The third argument is the text typed into the field. It must win over the remembered name,
    // which this test never sets, and it becomes the remembered name afterwards.
    script.answer(u"Vantrel: Specify Filename", IDOK, fromUtf8(path)).answer(u"Vantrel: Success", IDOK);
    FormsBackEndScope scope(script);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_EXPORT_PROGRAMS), h);
    EXPECT_EQ(script.problems(), "");
    EXPECT_NE(fileBytes(path).find("$typed = 1;"), std::string::npos);
    EXPECT_EQ(u8(initProgramsExportFileName()), path);
    EXPECT_EQ(script.dialogs().at(0).request.inputType, 0);
}

TEST_F(HtmlConfiguration, BadHandlesAndTheRegistryRead)
{
    // One negative value and one number that was not handed out here; both must give -1 and
    // exactly one report.
    for (int32_t bad : {-1, 99}) {
        notices.clear();
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, bad, VTL_CFG_LOAD), -1);
        expectOneReport(notices, "VTLHTMLConfiguration", "bad handle");
        notices.clear();
        EXPECT_EQ(VTLReadFromRegistry(bad, 0), -1);
        expectOneReport(notices, "VTLReadFromRegistry", "bad handle");
    }
    const int32_t h = newValidator();
    // Written after the handle exists, so 77 can only arrive through the explicit
    // VTLReadFromRegistry call and not while the handle was being created.
    storeInt(keyOf(u"Validator"), u"LineLength", 77);
    EXPECT_EQ(VTLReadFromRegistry(h, 0), h);
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_LINE_LENGTH), 77);
}

} // namespace
} // namespace vtl::test
