#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "core/ErrorStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/settings/EnvironmentScope.h"
#include "platform/settings/RegistrySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

std::string errorText(const ErrorStoreW &error)
{
    StrStoreW text;
    error.getErrorText(text);
    return u8(text);
}

// The attributes of each program element of a written file, "type name id category".
std::vector<std::string> programElements(const std::string &path)
{
    QzNodeClassW tree;
    EXPECT_GE(tree.loadNodeTreeFromFile(wide(path).c_str(), QzNodeClassW::kReadFirst | QzNodeClassW::kReadChildren), 0);
    const QzNodeClassW *root = tree.findChildElement(u"vtlprograms", 1);
    std::vector<std::string> out;
    if (!root)
        return out;
    EXPECT_EQ(u8(*root->getAttributeValue(u"xml:space", 0)), "preserve");
    for (int32_t i = 0; i < root->childCount(); ++i) {
        const ElementDataW *e = root->child(i)->element();
        std::string row;
        for (int32_t r = 1; e && r < e->recordCount(); ++r)
            row += (r > 1 ? " " : "") + u8(e->record(r)->name) + "=" + u8(*e->record(r)->value());
        out.push_back(row);
    }
    return out;
}

struct Fixture {
    Fixture()
    {
        tag = addNamed(*store, CfgStore::kTagNames, u"alpha");
        other = addNamed(*store, CfgStore::kTagNames, u"beta");
        attribute = addNamed(*store, CfgStore::kAttributes, u"gamma");
        removed = addNamed(*store, CfgStore::kAttributes, u"delta");
        store->deleteTag(CfgStore::kAttributes, CfgStore::kById, removed);
        category = u8(store->name(CfgStore::kCategories, CfgStore::kById, 1).view());
    }

    void enable(int table, int32_t id, int slot, int property, const char16_t *text)
    {
        store->SetTagStringStore(table, CfgStore::kById, id, slot, text);
        store->setTagInt(table, CfgStore::kById, id, property, 1);
    }

    std::unique_ptr<CfgStore> store = builtInStore();
    int32_t tag, other, attribute;
    // An ID inside the attribute map that names no item.
    int32_t removed;
    std::string category;
    TempDir dir;
};

} // namespace

TEST(ProgramsExport, TheRememberedNameComesFromTheSettingsStore)
{
    // First in this file: the name is made once for the process.
    TempDir home;
    EnvironmentScope environment;
    environment.set("VANTREL_HOME", home.path().string());
    {
        Registry registry;
        ASSERT_TRUE(registry.openKey(u"\\Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\General", true));
        registry.writeString(u"ConfigProgramExportFileNameV200", u"/tmp/stored.xml");
    }
    EXPECT_EQ(u8(initProgramsExportFileName()), "/tmp/stored.xml");
    // Made once: a later value in the store is not read again.
    {
        Registry registry;
        ASSERT_TRUE(registry.openKey(u"\\Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\General", true));
        registry.writeString(u"ConfigProgramExportFileNameV200", u"/tmp/later.xml");
    }
    EXPECT_EQ(u8(initProgramsExportFileName()), "/tmp/stored.xml");
}

TEST(ProgramsExport, AConfigurationWithoutItemProgramsWritesTheFourConfigurationPrograms)
{
    Fixture f;
    const std::string path = f.dir.file("programs.xml");
    ErrorStoreW error;
    ASSERT_EQ(f.store->writeProgramsFile(StrStoreW(wide(path)), error), 0) << errorText(error);
    const std::string bytes = readFileBytes(path);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << bytes;
    EXPECT_EQ(programElements(path), (std::vector<std::string>{"type=STARTVALIDATION", "type=ENDVALIDATION",
                                                               "type=FUNCTIONS", "type=LINKCHECK"}));
}

TEST(ProgramsExport, ItemProgramsComeInTheirOrderWithTheirAttributes)
{
    Fixture f;
    f.enable(CfgStore::kTagNames, f.tag, 2, 6, u"$close=1;");
    f.enable(CfgStore::kTagNames, f.tag, 1, 4, u"$open=1;");
    f.enable(CfgStore::kAttributes, f.attribute, 2, 4, u"$att=1;");
    // Text without the enabling property is not written.
    f.store->SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, f.other, 1, u"$off=1;");
    const std::string path = f.dir.file("programs.xml");
    ErrorStoreW error;
    ASSERT_EQ(f.store->writeProgramsFile(StrStoreW(wide(path)), error), 0);
    const std::string item = "name=alpha id=" + std::to_string(f.tag) + " category=" + f.category;
    EXPECT_EQ(programElements(path),
              (std::vector<std::string>{"type=TAGNAME " + item,
                                        "type=TAGATT name=gamma id=" + std::to_string(f.attribute) +
                                            " category=" + f.category,
                                        "type=TAGNAMECLOSE " + item, "type=STARTVALIDATION", "type=ENDVALIDATION",
                                        "type=FUNCTIONS", "type=LINKCHECK"}));
}

TEST(ProgramsExport, ProgramsComeBackIntoAConfigurationWithTheSameIds)
{
    Fixture f;
    const std::u16string open = u"$a = \"<b> & 'c'\";\r\n  $b = 2;\r\n";
    const std::u16string attribute = u"$att = 1;";
    f.enable(CfgStore::kTagNames, f.tag, 1, 4, open.c_str());
    f.enable(CfgStore::kAttributes, f.attribute, 2, 4, attribute.c_str());
    f.store->setConfigString(3, u"$start = 1;\r\n$more = 2;");
    f.store->setConfigString(2, u"$end = 1;");
    f.store->setConfigString(5, u"function onConfigLoad() {\r\n  $loaded = 1;\r\n}");
    f.store->setConfigString(6, u"$link = 1;");
    const std::string path = f.dir.file("programs.xml");
    ErrorStoreW error;
    ASSERT_EQ(f.store->writeProgramsFile(StrStoreW(wide(path)), error), 0);

    // The same items, every program gone.
    const std::string cfg = f.dir.file("copy.cfg");
    ASSERT_TRUE(f.store->saveFile(wide(cfg)));
    auto copy = newStore();
    ASSERT_EQ(loadPath(*copy, cfg), 0);
    copy->SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, f.tag, 1, u"");
    copy->SetTagStringStore(CfgStore::kAttributes, CfgStore::kById, f.attribute, 2, u"");
    for (int s : {2, 3, 5, 6})
        copy->setConfigString(s, u"");
    copy->buildProgram(9);
    copy->unchanged = 1;

    ASSERT_EQ(copy->readProgramsFile(StrStoreW(wide(path)), &error), 0) << errorText(error);
    EXPECT_EQ(u8(copy->getTagString(CfgStore::kTagNames, CfgStore::kById, f.tag, 1)), u8(open));
    EXPECT_EQ(u8(copy->getTagString(CfgStore::kAttributes, CfgStore::kById, f.attribute, 2)), u8(attribute));
    for (int s : {2, 3, 5, 6})
        EXPECT_EQ(u8(copy->configString[s]), u8(f.store->configString[s])) << "string " << s;
    EXPECT_EQ(copy->unchanged, 0);
    // The functions program is built again from the imported text.
    EXPECT_EQ(copy->compiledProgram[9], nullptr);

    // A second import finds every text equal and changes nothing.
    copy->unchanged = 1;
    ASSERT_EQ(copy->readProgramsFile(StrStoreW(wide(path)), &error), 0);
    EXPECT_EQ(copy->unchanged, 1);
}

TEST(ProgramsExport, ImportWalksTheElementsUntilOneItCannotTake)
{
    struct Case {
        std::string name;
        std::string elements;
        int32_t result;
        std::string tagText;   // open-tag program of "alpha" afterwards
        std::string attText;   // attribute program of "gamma" afterwards
        std::string endString; // configuration string 2 afterwards
        std::string error;
    };
    Fixture f;
    const std::string tag = std::to_string(f.tag);
    const std::string att = std::to_string(f.attribute);
    const std::string beyond = std::to_string(f.store->idMap[CfgStore::kAttributes].count() + 5);
    const std::vector<Case> cases = {
        {"lower-case type", "<program type=\"tagname\" id=\"" + tag + "\">$t=1;</program>", 0, "$t=1;", "", "", ""},
        {"no type stops the walk",
         "<program type=\"ENDVALIDATION\">$e=1;</program><program type=\"TAGATT\" id=\"" + att +
             "\">$a=1;</program><program id=\"" + tag + "\">$t=1;</program><program type=\"TAGNAME\" id=\"" + tag +
             "\">$t=2;</program>",
         0, "", "$a=1;", "$e=1;", ""},
        {"an unknown type stops the walk",
         "<program type=\"OTHER\">x</program><program type=\"ENDVALIDATION\">$e=1;</program>", 0, "", "", "", ""},
        {"an ID that names no item",
         "<program type=\"TAGATT\" id=\"" + std::to_string(f.removed) +
             "\">$a=1;</program><program type=\"ENDVALIDATION\">$e=1;</program>",
         0, "", "", "$e=1;", ""},
        {"no ID stops the walk",
         "<program type=\"TAGATT\">$a=1;</program><program type=\"ENDVALIDATION\">$e=1;</program>", 0, "", "", "", ""},
        {"an element without content is skipped",
         "<program type=\"TAGNAME\" id=\"" + tag + "\"/><program type=\"ENDVALIDATION\">$e=1;</program>", 0, "", "",
         "$e=1;", ""},
        {"an ID beyond the table ends the import with a report",
         "<program type=\"ENDVALIDATION\">$e=1;</program><program type=\"TAGATT\" id=\"" + beyond +
             "\">$a=1;</program><program type=\"LINKCHECK\">$l=1;</program>",
         -4, "", "", "$e=1;",
         "the TAGATT program of item ID " + beyond +
             " names no item: Exception: int &IntStoreW::operator[]: bad index"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture g;
        const std::string path =
            writeFile(g.dir, "in.xml", "<vtlprograms xml:space=\"preserve\">" + c.elements + "</vtlprograms>");
        ErrorStoreW error;
        EXPECT_EQ(g.store->readProgramsFile(StrStoreW(wide(path)), &error), c.result);
        EXPECT_EQ(errorText(error), c.error);
        EXPECT_EQ(u8(g.store->getTagString(CfgStore::kTagNames, CfgStore::kById, g.tag, 1)), c.tagText);
        EXPECT_EQ(u8(g.store->getTagString(CfgStore::kAttributes, CfgStore::kById, g.attribute, 2)), c.attText);
        EXPECT_EQ(u8(g.store->configString[2]), c.endString);
        EXPECT_EQ(u8(g.store->configString[6]), "");
    }
}

TEST(ProgramsExport, AProgramOfLineBreaksOnlyIsSwitchedOff)
{
    Fixture f;
    f.enable(CfgStore::kTagNames, f.tag, 1, 4, u"$x=1;");
    const std::string path = writeFile(f.dir, "in.xml",
                                       "<vtlprograms>\n<program type=\"TAGNAME\" id=\"" + std::to_string(f.tag) +
                                           "\">\n\n</program>\n</vtlprograms>\n");
    ErrorStoreW error;
    ASSERT_EQ(f.store->readProgramsFile(StrStoreW(wide(path)), &error), 0) << errorText(error);
    EXPECT_EQ(u8(f.store->getTagString(CfgStore::kTagNames, CfgStore::kById, f.tag, 1)), "\r\n\r\n");
    EXPECT_EQ(f.store->getTagInt(CfgStore::kTagNames, CfgStore::kById, f.tag, 4), 0);
    // Again: the text is equal, but switching off marks the store changed.
    f.store->unchanged = 1;
    ASSERT_EQ(f.store->readProgramsFile(StrStoreW(wide(path)), &error), 0);
    EXPECT_EQ(f.store->unchanged, 0);
}

TEST(ProgramsExport, FilesThatCannotBeImported)
{
    Fixture f;
    const std::string missing = f.dir.file("missing.xml");
    const std::string broken = writeFile(f.dir, "broken.xml", "<vtlprograms><program type=\"X\">");
    const std::string other = writeFile(f.dir, "other.xml", "<programs></programs>");
    f.store->unchanged = 1;
    ErrorStoreW error;
    error.set(1, u"earlier");
    EXPECT_EQ(f.store->readProgramsFile(StrStoreW(wide(missing)), &error), -3);
    EXPECT_EQ(errorText(error), "2009010100: can't load \"" + missing + "\"");
    EXPECT_EQ(f.store->readProgramsFile(StrStoreW(wide(broken)), &error), -1);
    EXPECT_TRUE(error.hasError());
    EXPECT_EQ(f.store->readProgramsFile(StrStoreW(wide(other)), &error), -2);
    EXPECT_EQ(errorText(error), "2004121400: can't find \"vtlprograms\" tag");
    EXPECT_EQ(f.store->unchanged, 1);
}

TEST(ProgramsExport, AnItemWithoutAValidCategoryIsReportedAndNothingIsWritten)
{
    Fixture f;
    f.enable(CfgStore::kTagNames, f.tag, 1, 4, u"$x=1;");
    f.store->itemAt(CfgStore::kTagNames, CfgStore::kById, f.tag)->category = 5000;
    const std::string path = f.dir.file("out.xml");
    ErrorStoreW error;
    EXPECT_EQ(f.store->writeProgramsFile(StrStoreW(wide(path)), error), -1);
    EXPECT_EQ(errorText(error), "Exception: int &IntStoreW::operator[]: bad index");
    EXPECT_EQ(readFileBytes(path), "");
}

TEST(ProgramsExport, ThePromptsTakeTheRememberedName)
{
    Fixture f;
    const std::string path = f.dir.file("prompted.xml");
    initProgramsExportFileName() = wide(path);
    f.store->setConfigString(2, u"$end = 1;");
    {
        NoticeCapture notices; // headless: the prompt is cancelled
        f.store->exportPrograms(nullptr);
        ASSERT_EQ(notices.notices().size(), 1u);
        EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Specify Filename");
        EXPECT_EQ(notices.notices()[0].type, 0x10021u);
        EXPECT_EQ(readFileBytes(path), "");
        ErrorStoreW error;
        EXPECT_EQ(f.store->importPrograms(&error), 1);
    }
    NoticeCapture notices;
    notices.answerWith(IDOK);
    f.store->exportPrograms(nullptr);
    ASSERT_EQ(notices.notices().size(), 2u);
    EXPECT_EQ(u8(notices.notices()[0].text),
              "Save export to what filename?\n\nPlease enter the filename to save the HTML configuration export to.\n");
    EXPECT_EQ(u8(notices.notices()[1].caption), "Vantrel: Success");
    EXPECT_EQ(u8(notices.notices()[1].text), "Successfully exported to \"" + path + "\".");

    f.store->setConfigString(2, u"");
    ErrorStoreW error;
    EXPECT_EQ(f.store->importPrograms(&error), 0);
    EXPECT_EQ(u8(f.store->configString[2]), "$end = 1;");

    // A file that cannot be written is reported with the file's error.
    initProgramsExportFileName() = wide(f.dir.file("no/such/folder.xml"));
    notices.clear();
    f.store->exportPrograms(nullptr);
    ASSERT_EQ(notices.notices().size(), 2u);
    EXPECT_EQ(u8(notices.notices()[1].caption), "Vantrel: Error");
    EXPECT_NE(u8(notices.notices()[1].text).find("Error exporting to file."), std::string::npos);
}
