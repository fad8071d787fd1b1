// The link checker's configuration file with its path maps.
#include "api/ConfigClass.h"
#include "core/ErrorStoreW.h"
#include "support/PrivateHome.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl::test {
namespace {

// Every test gets its own group, status and file path, but SetUp creates no configuration file. A
// test that neither calls write nor makes a link therefore starts with a missing file. Status is
// passed to successive loads, so tests also see whether a load leaves old errors behind.
class LinkCheckerConfigTest : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        file = dir.file("linkcheckercfg.xml");
        group.configFileName = fromUtf8(file);
    }
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the test calls a load.
    void write(const std::string &content) { std::ofstream(file) << content; }
    std::string read() const
    {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A null pointer or a node that is no element gives "(none)", so a wrong tree fails the
    // comparison instead of crashing the test.
    static std::string tagOf(const QzNodeClassW *node)
    {
        return node && node->isElement() ? u8(node->getElementName()->name) : "(none)";
    }

    std::string file;
    LinkCheckingConfigClass group;
    ErrorStoreW status;
};

TEST_F(LinkCheckerConfigTest, NoFileGivesAnEmptySetThatTheNextSaveWrites)
{
    // A missing file counts as success: the load returns 0, reports no error and builds an empty
    // set under its root element, ready for the save below.
    EXPECT_EQ(group.LoadLinkCheckerCfg(&status, nullptr), 0);
    EXPECT_FALSE(status.hasError());
    ASSERT_TRUE(group.pathMapSet);
    EXPECT_EQ(tagOf(group.pathMapSet), "pathmapcfgset");
    EXPECT_EQ(tagOf(group.pathMapSet->parent), "linkcheckercfg");
    group.SaveLinkCheckerCfg();
    const std::string saved = read();
    EXPECT_NE(saved.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
    EXPECT_NE(saved.find("<linkcheckercfg>"), std::string::npos);
    EXPECT_NE(saved.find("<pathmapcfgset"), std::string::npos);
    EXPECT_TRUE(notices.notices().empty());

    // What was saved loads again, into the same tree object.
    QzNodeClassW *tree = group.configTree;
    EXPECT_EQ(group.LoadLinkCheckerCfg(&status, nullptr), 0);
    EXPECT_EQ(group.configTree, tree);
    EXPECT_FALSE(status.hasError());
    // One child after the second load means that the root element read from the file replaced the
    // first one instead of joining it.
    EXPECT_EQ(tree->childCount(), 1);
}

TEST_F(LinkCheckerConfigTest, ASaveReplacesALinkInsteadOfWritingThroughIt)
{
    const std::string victim = dir.file("victim.xml");
    const std::string before = "<?xml version=\"1.0\"?>\n<linkcheckercfg><pathmapcfgset /></linkcheckercfg>\n";
    std::ofstream(victim) << before;
    // The configuration path is now a link to the victim file. The load may read through it, but
    // the save has to leave the victim's bytes alone and put a regular file in the link's place.
    std::filesystem::create_symlink(victim, file);
    EXPECT_EQ(group.LoadLinkCheckerCfg(&status, nullptr), 0);
    group.SaveLinkCheckerCfg();
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), before);
    // symlink_status looks at the path itself. A plain status call would follow a link that was
    // still there and report its target as a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_NE(read().find("<pathmapcfgset"), std::string::npos);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(LinkCheckerConfigTest, MissingElementsAreAddedWithANote)
{
    const struct {
        const char *content;
        const char *notes;
        // Number of elements side by side at the top. For "<config />" the missing root is added
        // next to the existing one, giving 2. A missing pathmapcfgset goes inside the root, so the
        // count stays 1. The "Linkcheckercfg" row shows that names are matched with their case.
        int topLevel;
    } cases[] = {
        {"<config />",
         "2007111400: 2007120300: can't find \"linkcheckercfg\" element - adding it; can't find "
         "\"pathmapcfgset\" element - adding it",
         2},
        {"<Linkcheckercfg><pathmapcfgset /></Linkcheckercfg>",
         "2007111400: 2007120300: can't find \"linkcheckercfg\" element - adding it; can't find \"pathmapcfgset\" "
         "element - adding it",
         2},
        {"<linkcheckercfg><other /></linkcheckercfg>", "2007111400: can't find \"pathmapcfgset\" element - adding it",
         1},
        {"<linkcheckercfg><pathmapcfgset><pathmapcfg basebeginswith=\"c:\\\" mapto=\"http://a/\" /></pathmapcfgset>"
         "</linkcheckercfg>",
         "", 1},
    };
    for (const auto &c : cases) {
        write(c.content);
        // All rows share one group and one status. The last row expects an empty text after three
        // rows with notes, so each load has to drop the notes of the load before.
        ASSERT_EQ(group.LoadLinkCheckerCfg(&status, nullptr), 0) << c.content;
        StrStoreW notes;
        EXPECT_EQ(u8(status.getErrorText(notes)), c.notes) << c.content;
        int elements = 0;
        for (int32_t i = 0; i < group.configTree->childCount(); ++i)
            elements += group.configTree->child(i)->isElement();
        EXPECT_EQ(elements, c.topLevel) << c.content;
        ASSERT_TRUE(group.pathMapSet);
        EXPECT_EQ(tagOf(group.pathMapSet->parent), "linkcheckercfg");
    }
    EXPECT_EQ(group.pathMapSet->childCount(), 1);
}

TEST_F(LinkCheckerConfigTest, AFileThatCannotBeReadLeavesNoTree)
{
    write("<linkcheckercfg><pathmapcfgset>");
    ASSERT_EQ(group.LoadLinkCheckerCfg(&status, nullptr), 0 - 2);
    EXPECT_TRUE(status.hasError());
    EXPECT_EQ(group.configTree, nullptr);
    EXPECT_EQ(group.pathMapSet, nullptr);

    QzNodeClassW set;
    // The name added without a value becomes the element name of the node, which makes this a
    // valid set. The -2 that follows is therefore about the absent tree, while a null set gives
    // -1.
    set.addAttribute(u"pathmapcfgset", nullptr);
    EXPECT_EQ(group.setPathMapSet(&set), -2);
    EXPECT_EQ(group.setPathMapSet(nullptr), -1);
    group.SaveLinkCheckerCfg();
    // Exactly one notice shows that the save reported the absent tree and that the two refused
    // calls before it raised none.
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Save Error");
    EXPECT_EQ(u8(notices.notices()[0].text), "Error saving the link checker configuration to \"" + file + "\".");
}

TEST_F(LinkCheckerConfigTest, ASetReplacesTheTreesSetAndIsSaved)
{
    ASSERT_EQ(group.LoadLinkCheckerCfg(&status, nullptr), 0);
    QzNodeClassW outer;
    outer.addAttribute(u"linkcheckercfg", nullptr);
    QzNodeClassW *inner = outer.addChildElement(u"pathmapcfgset", 0);
    QzNodeClassW *entry = inner->addChildElement(u"pathmapcfg", 0);
    entry->addAttribute(u"basebeginswith", u"c:\\site");
    entry->addAttribute(u"mapto", u"https://example.org/");
    // The set may be wrapped: outer is a linkcheckercfg element and the call finds the
    // pathmapcfgset inside it. It also saves at once, which is why read finds the new address
    // without a separate save.
    ASSERT_EQ(group.setPathMapSet(&outer), 0);
    ASSERT_TRUE(group.pathMapSet);
    EXPECT_EQ(tagOf(group.pathMapSet->parent), "linkcheckercfg");
    ASSERT_EQ(group.pathMapSet->childCount(), 1);
    EXPECT_EQ(u8(group.pathMapSet->child(0)->getAttributeText(u"mapto", 1)), "https://example.org/");
    EXPECT_NE(read().find("https://example.org/"), std::string::npos);

    QzNodeClassW none;
    none.addAttribute(u"other", nullptr);
    EXPECT_EQ(group.setPathMapSet(&none), -3);
}

TEST_F(LinkCheckerConfigTest, ASetWithoutSavingIsAddedToATreeThatLostItsOwn)
{
    write("<linkcheckercfg><other/></linkcheckercfg>");
    ASSERT_EQ(group.LoadLinkCheckerCfg(nullptr, nullptr), 0);
    QzNodeClassW *root = group.configTree->findChildElement(u"linkcheckercfg", 1);
    ASSERT_TRUE(root);
    root->removeChild(group.pathMapSet);
    // The member pointed into the tree, so it has to be cleared with the removal. The call below
    // then finds no set and must hang a new one under the root.
    group.pathMapSet = nullptr;
    QzNodeClassW set;
    set.addAttribute(u"pathmapcfgset", nullptr);
    set.addChildElement(u"pathmapcfg", 0)->addAttribute(u"mapto", u"https://example.org/");
    ASSERT_EQ(group.setPathMapCfg(&set), 0);
    ASSERT_TRUE(group.pathMapSet);
    EXPECT_EQ(group.pathMapSet->parent, root);
    EXPECT_EQ(group.pathMapSet->childCount(), 1);
    EXPECT_EQ(read(), "<linkcheckercfg><other/></linkcheckercfg>");
}

TEST_F(LinkCheckerConfigTest, TheHandleOffersTheDefaultFileWhenItsOwnCannotBeRead)
{
    ConfigClass config;
    std::filesystem::create_directories(dataFolder());
    std::ofstream(dataFolder() + "/linkcheckercfg.xml")
        << "<linkcheckercfg><pathmapcfgset><pathmapcfg basebeginswith=\"d\" /></pathmapcfgset></linkcheckercfg>";
    config.linkChecking.configFileName = fromUtf8(dir.file("gone.xml"));
    // The answer has to be in place before the load, because the question comes up while the load
    // runs. On yes the handle takes over the default file name, and the one child proves that the
    // file's set was read.
    notices.answerWith(IDYES);
    EXPECT_EQ(config.loadLinkCheckerCfg(&status), 0);
    EXPECT_EQ(u8(config.linkChecking.configFileName), dataFolder() + "/linkcheckercfg.xml");
    ASSERT_TRUE(config.linkChecking.pathMapSet);
    EXPECT_EQ(config.linkChecking.pathMapSet->childCount(), 1);
}

} // namespace
} // namespace vtl::test
