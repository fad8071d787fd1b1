// The message-ID configuration file of a validator handle.
#include "api/ConfigClass.h"
#include "core/ErrorStoreW.h"
#include "platform/xml/QzNodeClassW.h"
#include "support/PrivateHome.h"

#include <utility>

namespace vtl::test {
namespace {

using Attributes = std::vector<std::pair<const char16_t *, const char16_t *>>;

// Drives the load, save, set and normalize calls of a ConfigClass and checks the node tree they
// leave in memory and the file they leave on disk. SetUp gives the handle a default file name
// inside the test directory, and write and read use that same path, so a test controls what a load
// sees and can inspect what a save produced. The handle keeps two pointers that must agree:
// msgIdCfgTree is the root, and msgIdCfgSet is the set node, which is either the root itself or a
// child of it. Load problems are collected in status, while the return code tells whether a
// configuration exists at all.
class MsgIdConfigTest : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        file = dir.file("msgidcfg.xml");
        config.general.defaultMsgIdConfigurationFileName = fromUtf8(file);
        // The default file, which a failed load would offer, is not there either.
        std::filesystem::remove(dataFolder() + "/msgidcfg.xml");
    }
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next load opens the file.
    void write(const std::string &content) { std::ofstream(file) << content; }
    // A missing file reads as an empty string, so a search in it gives npos and the test fails
    // with a message.
    std::string read() const
    {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string tagOf(const QzNodeClassW *node)
    {
        // Null and non-element nodes give a marker text, so a mismatch shows up as a failed
        // comparison and not as a null access.
        return node && node->isElement() ? u8(node->getElementName()->name) : "(none)";
    }
    static std::string attributeNames(const QzNodeClassW &e)
    {
        std::string out;
        // Counting starts at 1 because record 0 carries the tag name: an entry with id and msgtype
        // gives "id msgtype", without msgidcfg.
        for (int32_t i = 1; i < e.element()->recordCount(); ++i)
            out += (i > 1 ? " " : "") + u8(e.element()->record(i)->name);
        return out;
    }
    static QzNodeClassW *entry(QzNodeClassW &parent, const Attributes &attributes)
    {
        QzNodeClassW *e = parent.addChildElement(u"msgidcfg", 0);
        for (const auto &[name, value] : attributes)
            e->addAttribute(name, value);
        return e;
    }

    std::string file;
    ConfigClass config;
    ErrorStoreW status;
};

TEST_F(MsgIdConfigTest, TheSetIsFoundAtTheTopOrAddedThere)
{
    write("<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"5\" disable=\"true\" /></msgidcfgset>\n");
    ASSERT_EQ(config.loadMsgIdCfg(&status), 0);
    EXPECT_FALSE(status.hasError());
    EXPECT_EQ(tagOf(config.msgIdCfgSet), "msgidcfgset");
    // The set read from a file hangs below the root, unlike the set made when there is no file,
    // which is the root.
    EXPECT_EQ(config.msgIdCfgSet->parent, config.msgIdCfgTree);
    EXPECT_EQ(config.msgIdCfgSet->childCount(), 1);

    // This set sits one level too deep, inside config, so the load does not take it. It still
    // returns 0, leaves a note in status and appends an empty set as the last child of the root.
    write("<config><msgidcfgset /></config>");
    ASSERT_EQ(config.loadMsgIdCfg(&status), 0);
    StrStoreW text;
    EXPECT_EQ(u8(status.getErrorText(text)), "2004120800: can't find \"msgidcfgset\" tag - adding it");
    EXPECT_EQ(config.msgIdCfgSet, config.msgIdCfgTree->getLastChildElement());
    EXPECT_EQ(config.msgIdCfgSet->childCount(), 0);
}

TEST_F(MsgIdConfigTest, NoFileGivesAnEmptySetAndWritesNothing)
{
    ASSERT_EQ(config.loadMsgIdCfg(&status), 0);
    EXPECT_FALSE(status.hasError());
    EXPECT_EQ(config.msgIdCfgSet, config.msgIdCfgTree);
    EXPECT_EQ(tagOf(config.msgIdCfgSet), "msgidcfgset");
    EXPECT_FALSE(std::filesystem::exists(file));

    config.saveMsgIdCfg();
    EXPECT_NE(read().find("<msgidcfgset"), std::string::npos);
    EXPECT_NE(read().find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
}

TEST_F(MsgIdConfigTest, ASaveReplacesALinkInsteadOfWritingThroughIt)
{
    const std::string victim = dir.file("victim.xml");
    const std::string before =
        "<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"5\" disable=\"true\" /></msgidcfgset>\n";
    std::ofstream(victim) << before;
    std::filesystem::create_symlink(victim, file);
    ASSERT_EQ(config.loadMsgIdCfg(&status), 0);
    config.saveMsgIdCfg();
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), before);
    // symlink_status looks at the link itself. Plain status would follow it to the victim and
    // report a regular file even if the link were still there.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_NE(read().find("id=\"5\""), std::string::npos);
}

TEST_F(MsgIdConfigTest, AFileThatCannotBeReadLeavesNoConfiguration)
{
    // The text breaks off inside a tag, so parsing fails. Unlike a missing file, which gives an
    // empty set and 0, this gives -2 and leaves both pointers null.
    write("<msgidcfgset><msgidcfg id=\"5\"");
    EXPECT_EQ(config.loadMsgIdCfg(&status), -2);
    EXPECT_TRUE(status.hasError());
    EXPECT_EQ(config.msgIdCfgTree, nullptr);
    EXPECT_EQ(config.msgIdCfgSet, nullptr);
}

TEST_F(MsgIdConfigTest, AHandleThatIsNotCurrentNeverWritesTheFile)
{
    config.handleFlags |= ConfigClass::kNotCurrent;
    auto *tree = new QzNodeClassW();
    // The first attribute added to a bare node, with a null value, becomes its tag name, which
    // makes this root the set itself.
    tree->addAttribute(u"msgidcfgset", nullptr);
    entry(*tree, {{u"id", u"7"}, {u"msgtype", u"error"}});
    config.setMsgIdCfg(tree);
    EXPECT_EQ(config.msgIdCfgTree, tree);
    EXPECT_EQ(config.msgIdCfgSet, tree);
    config.saveMsgIdCfg();
    EXPECT_FALSE(std::filesystem::exists(file));

    // With the flag gone, setMsgIdCfg writes the file on its own; no save call comes before the
    // read below.
    config.handleFlags = 0;
    auto *wrapped = new QzNodeClassW();
    QzNodeClassW *set = wrapped->addChildElement(u"msgidcfgset", 0);
    entry(*set, {{u"id", u"8"}, {u"disable", u"true"}});
    config.setMsgIdCfg(wrapped);
    EXPECT_EQ(config.msgIdCfgSet, set);
    EXPECT_NE(read().find("id=\"8\""), std::string::npos);

    // A tree without a set is dropped, and so is the handle's own.
    auto *other = new QzNodeClassW();
    other->addAttribute(u"other", nullptr);
    config.setMsgIdCfg(other);
    EXPECT_EQ(config.msgIdCfgTree, nullptr);
    EXPECT_EQ(config.msgIdCfgSet, nullptr);
}

TEST_F(MsgIdConfigTest, EntriesKeepOnlyAttributesThatCarryASetting)
{
    // Type "Default" and a disable value other than true count as no setting, and case does not
    // matter for "TRUE". An example message stays only beside a msgtype or textmatch that is kept.
    // In the last case disable "no" is dropped, and examplemsg goes with it, leaving "id".
    const struct {
        Attributes attributes;
        const char *kept;
    } cases[] = {
        {{{u"id", u"1"}, {u"msgtype", u"Default"}}, "id"},
        {{{u"id", u"1"}, {u"msgtype", u"warning"}}, "id msgtype"},
        {{{u"id", u"1"}, {u"disable", u"TRUE"}}, "id disable"},
        {{{u"id", u"1"}, {u"disable", u"yes"}}, "id"},
        {{{u"id", u"1"}, {u"disable", nullptr}}, "id"},
        {{{u"id", u"1"}, {u"examplemsg", u"Some text."}}, "id"},
        {{{u"id", u"1"}, {u"msgtype", u"error"}, {u"examplemsg", u"Some text."}}, "id msgtype examplemsg"},
        {{{u"textmatch", u"Some text."}, {u"examplemsg", u"Some text."}}, "textmatch examplemsg"},
        {{{u"id", u"1"}, {u"disable", u"no"}, {u"examplemsg", u"x"}}, "id"},
    };
    QzNodeClassW set;
    set.addAttribute(u"msgidcfgset", nullptr);
    for (const auto &c : cases) {
        QzNodeClassW *e = entry(set, c.attributes);
        config.normalizeMsgIdEntry(e);
        EXPECT_EQ(attributeNames(*e), c.kept);
    }
    config.normalizeMsgIdEntry(nullptr);
}

TEST_F(MsgIdConfigTest, AnExampleIsAddedOnlyWhereThereIsNone)
{
    QzNodeClassW set;
    set.addAttribute(u"msgidcfgset", nullptr);
    QzNodeClassW *withExample = entry(set, {{u"id", u"3"}, {u"examplemsg", u"kept"}});
    QzNodeClassW *without = entry(set, {{u"id", u"3"}});
    AddExampleMessageToMsgIdCfg(withExample, 3);
    AddExampleMessageToMsgIdCfg(without, 3);
    AddExampleMessageToMsgIdCfg(nullptr, 3);
    EXPECT_EQ(u8(withExample->getAttributeText(u"examplemsg", 1)), "kept");
    // No result handle holds a message of that ID.
    EXPECT_EQ(attributeNames(*without), "id");
}

} // namespace
} // namespace vtl::test
