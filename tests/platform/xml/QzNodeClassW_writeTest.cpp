#include "platform/xml/QzNodeClassW.h"

#include "NodeTreeTestUtil.h"
#include "platform/files/FileStoreW.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace vtl {
namespace {

using test::addElement;
using test::addLines;
using test::addText;
using test::u8;

using Lines = std::vector<std::string>;

Lines xmlLinesOf(const FileStoreW &store)
{
    Lines out;
    for (int i = 0; i < store.getLineCount(); ++i)
        out.push_back(u8(*store.getLineStore(i)));
    return out;
}

Lines emitted(QzNodeClassW &node, int32_t depth, uint32_t writeFlags)
{
    FileStoreW store;
    node.writeToFileStore(&store, depth, writeFlags);
    return xmlLinesOf(store);
}

QzNodeClassW *locatedElement(QzNodeClassW &parent, const char16_t *name, int32_t line)
{
    StrStoreEx n{StrStoreW(name)};
    n.startLocation = LocationRecord(-1, line, 1);
    n.flags |= StrStoreEx::kStartLocationValid;
    return parent.addChildElementAt(n);
}

TEST(QzNodeClassWWrite, IndentsOneSpacePerLevelAndKeepsTextOnItsLine)
{
    QzNodeClassW config;
    config.addAttribute(u"config", nullptr);
    config.addAttribute(u"a", u"x&y");
    addElement(config, u"item");
    addText(config, u"t");
    EXPECT_EQ(emitted(config, 0, 0), (Lines{"<config a=\"x&amp;y\">", " <item />t", "</config>"}));

    QzNodeClassW root;
    QzNodeClassW *a = addElement(root, u"a");
    QzNodeClassW *b = addElement(*a, u"b");
    addText(*addElement(*b, u"c"), u"only text");
    addElement(*b, u"d");
    addElement(root, u"e");
    EXPECT_EQ(emitted(root, 0, 0), (Lines{"<a>", " <b>", "  <c>only text</c>", "  <d />", " </b>", "</a>", "<e />"}));
    EXPECT_EQ(emitted(root, -1, 0), (Lines{"<a><b><c>only text</c><d /></b></a><e />"}));
    EXPECT_EQ(emitted(*b, 2, 0), (Lines{"<b>", "   <c>only text</c>", "   <d />", "  </b>"}));
}

TEST(QzNodeClassWWrite, EmptyElementsAndClosingFlags)
{
    struct Case {
        uint32_t flags;
        const char *line;
    };
    const Case cases[] = {
        {0, "<name />"},
        {QzNodeClassW::kClosedWithoutEndTag, "<name></name>"},
        {QzNodeClassW::kClosedByEndTag, "<name></name>"},
    };
    for (const Case &c : cases) {
        QzNodeClassW node;
        node.addAttribute(u"name", nullptr);
        node.flags = c.flags;
        EXPECT_EQ(emitted(node, 0, 0), Lines{c.line});
    }
}

TEST(QzNodeClassWWrite, EscapesValuesAndTexts)
{
    QzNodeClassW root;
    QzNodeClassW *e = addElement(root, u"e", {{u"v", u"&quot;&lt;&amp;>'"}});
    auto *bare = new NameValueRecordW();
    bare->name = u"checked";
    bare->recordFlags = NameValueRecordW::kBareName;
    e->addNameValue(bare);
    e->addAttribute(u"empty", nullptr);
    addText(*e, u"<a> & \"b\"");
    EXPECT_EQ(emitted(root, 0, 0), (Lines{"<e v=\"&quot;&lt;&amp;>'\" checked empty=\"\">&lt;a&gt; &amp; \"b\"</e>"}));
}

TEST(QzNodeClassWWrite, CommentsCDataAndMultiLineTexts)
{
    QzNodeClassW root;
    QzNodeClassW *e = addElement(root, u"e");
    addText(*e, u"c<", 1);
    addText(*e, u"!--whole--", 1 | 2);
    addText(*e, u"d<", 8);
    addText(*e, u"![CDATA[x]]", 8 | 0x10);
    EXPECT_EQ(emitted(root, 0, 0), (Lines{"<e><!--c<--><!--whole--><![CDATA[d<]]><![CDATA[x]]></e>"}));

    QzNodeClassW lines;
    QzNodeClassW *f = addElement(lines, u"f");
    addText(*f, u"a");
    addLines(*f, u"one\n<two>");
    addLines(*f, u"x\ny\n", QzNodeClassW::kComment);
    addLines(*f, u"p\nq", QzNodeClassW::kCData);
    EXPECT_EQ(emitted(lines, 0, 0), (Lines{"<f>aone", "&lt;two&gt;<!--x", "y", "--><![CDATA[p", "q]]>", "</f>"}));
}

TEST(QzNodeClassWWrite, KeepLayoutWritesChildrenAsTheyAre)
{
    QzNodeClassW root;
    QzNodeClassW *pre = addElement(root, u"pre");
    pre->flags |= QzNodeClassW::kKeepLayout;
    addElement(*pre, u"b");
    addText(*pre, u" x ");
    QzNodeClassW *div = addElement(root, u"div");
    addElement(*div, u"i");
    EXPECT_EQ(emitted(root, 0, 0), (Lines{"<pre><b /> x </pre>", "<div>", " <i />", "</div>"}));
}

TEST(QzNodeClassWWrite, DeclarationIsWrittenOnce)
{
    QzNodeClassW a;
    a.addAttribute(u"a", nullptr);
    FileStoreW store;
    XmlWriteContext context;
    context.target = &store;
    context.writeFlags = QzNodeClassW::kWriteUtf8Declaration;
    a.writeNode(context);
    a.writeNode(context);
    EXPECT_EQ(xmlLinesOf(store), (Lines{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<a />", "<a />"}));
    EXPECT_EQ(context.writeFlags, 0u);

    FileStoreW other;
    XmlWriteContext own;
    own.target = &other;
    own.depth = -1;
    own.writeFlags = QzNodeClassW::kWriteDeclaration;
    a.writeNode(own); // no declaration text: nothing to write, the flag stays
    EXPECT_EQ(own.writeFlags, QzNodeClassW::kWriteDeclaration);
    own.declaration = new StrStoreW(QzNodeClassW::getXmlDeclaration(1));
    a.writeNode(own);
    EXPECT_EQ(xmlLinesOf(other), (Lines{"<a />", "<?xml version=\"1.0\"?>", "<a />"}));

    XmlWriteContext nowhere;
    nowhere.writeFlags = QzNodeClassW::kWriteUtf8Declaration;
    a.writeNode(nowhere);
    EXPECT_EQ(nowhere.writeFlags, QzNodeClassW::kWriteUtf8Declaration);
    EXPECT_EQ(QzNodeClassW::getXmlDeclaration(3), nullptr);
}

TEST(QzNodeClassWWrite, OutlineWithLineNumbersAndImpliedMarks)
{
    QzNodeClassW root;
    QzNodeClassW *html = locatedElement(root, u"html", 1);
    html->addAttribute(u"lang", u"en");
    QzNodeClassW *head = addElement(*html, u"head");
    head->flags |= QzNodeClassW::kImplied;
    QzNodeClassW *body = locatedElement(*html, u"body", 3);
    QzNodeClassW *p = locatedElement(*body, u"p", 4);
    addText(*p, u"text");
    const LocationRecord endTag1(4, 5, 2);
    p->closeElement(StrStoreEx{StrStoreW(u"p")}, &endTag1, 2);
    body->closeElement(StrStoreEx{StrStoreW(u"body")}, nullptr, 1);

    const uint32_t outline = QzNodeClassW::kWriteOutline;
    EXPECT_EQ(emitted(root, 0, outline),
              (Lines{"<html>", "| <head />", "| <body>", "| | <p> </p>", "| </body>", "</html>"}));
    EXPECT_EQ(emitted(root, 0, outline | 8 | 0x20), (Lines{"<html> (1)", "| <head /> (i)", "| <body> (3)",
                                                           "| | <p> (4) </p> (5)", "| </body> (i)", "</html> (i)"}));
    EXPECT_EQ(emitted(root, -1, outline), (Lines{"<html> <head /> <body> <p> </p> </body> </html>"}));

    FileStoreW store;
    PointerArrayManagerT<LocationRecord> table;
    XmlWriteContext context;
    context.target = &store;
    context.writeFlags = outline;
    context.lineLocations = &table;
    root.writeNode(context);
    ASSERT_EQ(store.getLineCount(), 6);
    EXPECT_EQ(*table.at(0), LocationRecord(4, 1, 1));
    EXPECT_EQ(table.at(1), nullptr);
    EXPECT_EQ(*table.at(2), LocationRecord(4, 3, 1));
    EXPECT_EQ(*table.at(3), LocationRecord(1, 4, 1)); // the start tag's entry stays
    EXPECT_EQ(table.at(4), nullptr);
    EXPECT_EQ(table.at(5), nullptr);
}

TEST(QzNodeClassWWrite, EndTagOnTheSameLine)
{
    QzNodeClassW root;
    QzNodeClassW *ul = addElement(root, u"ul");
    addElement(*ul, u"li");
    EXPECT_EQ(emitted(root, 0, 0x10), (Lines{"<ul>", " <li /> </ul>"}));
    EXPECT_EQ(emitted(root, 0, 4 | 0x10), (Lines{"<ul>", "| <li /> </ul>"}));
}

TEST(QzNodeClassWWrite, NameValueTexts)
{
    QzNodeClassW e;
    e.addAttribute(u"e", nullptr);
    e.addAttributeRaw(StrStoreW(u"v"), StrStoreW(u"a&amp;b\"<>"));
    e.addAttribute(u"none", nullptr);
    StrStoreW out(u"old");
    struct Case {
        int part, index;
        uint32_t flags;
        int result;
        const char *text;
    };
    const Case cases[] = {
        {1, 0, 0, 0, "e"},
        {1, 9, 1, 0, "\"e\""},
        {2, 1, 0, 0, "v"},
        {3, 1, 0, 0, "a&amp;b&quot;&lt;>"},
        {3, 1, 1, 0, "\"a&amp;b&quot;&lt;>\""},
        {3, 2, 1, 0, "\"\""},
        {2, 3, 0, -2, "old"},
        {3, -1, 0, -2, "old"},
        {3, 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        out = u"old";
        EXPECT_EQ(e.getNameValueText(out, c.part, c.index, c.flags), c.result);
        EXPECT_EQ(u8(out), c.text) << "part " << c.part << " index " << c.index;
    }
}

std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(QzNodeClassWWrite, SaveReplacesTheFileWhole)
{
    test::TempDir dir;
    const std::string path = dir.file("out.xml");
    QzNodeClassW root;
    QzNodeClassW *settings = addElement(root, u"settings", {{u"name", u"Ü"}});
    addElement(*settings, u"k");

    ASSERT_EQ(root.saveNodeTree(StrStoreW(fromUtf8(path)), 65001, 0, 0, 1), 0);
    EXPECT_EQ(fileBytes(path), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               "<settings name=\"\xC3\x9C\">\r\n <k />\r\n</settings>\r\n");

    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(root.saveNodeTree(StrStoreW(fromUtf8(path)), 1252, 0, 0, 2), 0);
    EXPECT_EQ(fileBytes(path), "<?xml version=\"1.0\"?>\r\n<settings name=\"\xDC\">\r\n <k />\r\n</settings>\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const std::string secret = dir.file("secret.xml");
    ASSERT_EQ(root.saveNodeTree(StrStoreW(fromUtf8(secret)), 65001, 0, 0, 1, 0600), 0);
    ASSERT_EQ(::stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    EXPECT_EQ(root.saveNodeTree(StrStoreW(fromUtf8(dir.file("missing/out.xml"))), 65001, 0, 0, 1), -100);
    // Nothing but the two files is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2);
}

} // namespace
} // namespace vtl
