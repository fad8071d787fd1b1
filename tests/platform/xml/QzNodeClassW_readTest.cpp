#include "platform/xml/QzNodeClassW.h"

#include "NodeTreeTestUtil.h"
#include "core/ErrorStoreW.h"
#include "platform/files/FileStoreW.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl {
namespace {

using test::shape;
using test::u8;
using test::writeFile;

struct ReadResult {
    int result;
    std::string tree;
    int32_t code;
    std::string message;
};

ReadResult read(const char16_t *text, uint32_t flags)
{
    FileStoreW store;
    store.addText(std::u16string_view(text), 0);
    QzNodeClassW node;
    const int result = node.loadNodeTree(store, flags);
    const ErrorStoreW *status = node.status();
    return {result, shape(node), status ? status->code() : 0,
            status && status->text() ? u8(*status->text()) : std::string()};
}

struct Case {
    const char16_t *input;
    uint32_t flags;
    int result;
    const char *tree;
    int32_t code;
    const char *message;
};

void check(const Case &c)
{
    const ReadResult r = read(c.input, c.flags);
    SCOPED_TRACE(u8(c.input) + " flags " + std::to_string(c.flags));
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.tree, c.tree);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.message, c.message);
}

constexpr uint32_t kFirst = QzNodeClassW::kReadFirst;
constexpr uint32_t kChildren = QzNodeClassW::kReadChildren;
constexpr uint32_t kSkipText = QzNodeClassW::kReadSkipText;

TEST(QzNodeClassWRead, DocumentsAndDeclarations)
{
    const Case cases[] = {
        {u"", kFirst | kChildren, 2, "[]", 0, ""},
        {u"  \n\t\n  ", kFirst | kChildren, 2, "[]", 0, ""},
        {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", kFirst | kChildren, 2, "[]", 0, ""},
        {u"  <?xml version=\"1.0\"?>\n<a/>\n", kFirst | kChildren, 2, "[a]", 0, ""},
        {u"<?xml version=\"1.0\"?>  <a/><b/>", kFirst | kChildren, 2, "[a,b]", 0, ""},
        {u"<?xml version=\"1.0\"\n?><a/>", kFirst | kChildren, -4, "[]", 2004120702,
         "loadNodeTreeAsChildren(): error loading child"},
        {u"<?xml version=\"1.0\"\n?><a/>", kFirst, -4, "[]", 0, ""},
        // A line end between two tags is text like any other.
        {u"<a/>\n</b>", kFirst | kChildren, 1, "[a,<>]", 2004120702, "loadNodeTreeAsChildren(): error loading child"},
        {u"<a/>\n</b>", kFirst | kChildren | kSkipText, 1, "[a]", 2004120702,
         "loadNodeTreeAsChildren(): error loading child"},
        {u"<a/> tail <b/>\n", kFirst | kChildren, 2, "[a,' tail ',b]", 0, ""},
        {u"<a/> tail <b/>\n", kFirst | kChildren | kSkipText, 2, "[a,b]", 0, ""},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(QzNodeClassWRead, TagsAndAttributes)
{
    const Case cases[] = {
        {u"<a b='1' c='x y'/>", kFirst, 0, "a(b=1,c=x y)", 0, ""},
        {u"<a b = \"1\"\n  c='x y' / >", kFirst, 0, "a(b=1,c=x y)", 0, ""},
        {u"<a b='x\ny'/>", kFirst, 0, "a(b=x y)", 0, ""},
        {u"<a v=\"x&amp;y&#65;\" w=bare-word/>", kFirst, 0, "a(v=x&yA,w=bare-word)", 0, ""},
        {u"<xml:a ns:b='1'></xml:a>", kFirst, 0, "xml:a(ns:b=1)", 0, ""},
        {u"<a/x>", kFirst, 0, "a", 2004120703, "QzNodeClassW::loadNodeTree(): missing '>' after '/' near/on line 1"},
        {u"<a b>", kFirst, -7, "a", 2004120705,
         "QzNodeClassW::loadNodeTree(): missing '=' for attribute \"b\" for tag \"a\" near/on line 1"},
        {u"<a\n\n b\n c='1'>", kFirst, -7, "a", 2004120705,
         "QzNodeClassW::loadNodeTree(): missing '=' for attribute \"b\" for tag \"a\" near/on line 4"},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(QzNodeClassWRead, ChildrenAndEndTags)
{
    const Case cases[] = {
        {u"<a> x <b/> </a>", kFirst, 0, "a[' x ',b,' ']", 0, ""},
        {u"<a> x <b/> </a>", kFirst | kSkipText, 0, "a[b]", 0, ""},
        {u"<a>\n <b>t</b>\n</a>", kFirst, 0, "a[</ >,b['t'],<>]", 0, ""},
        {u"<a>\n <b>t</b>\n</a>", kFirst | kSkipText, 0, "a[b]", 0, ""},
        {u"<a>1 &lt; 2</a>", kFirst, 0, "a['1 < 2']", 0, ""},
        {u"<a>1 &lt;\n2 &amp; 3\n</a>", kFirst, 0, "a[<1 </2 & 3>]", 0, ""},
        {u"<a><b></a>", kFirst, -2, "a", 2002071604,
         "2002071602: QzNodeClassW::loadNodeTree(): found misplaced end tag for \"a\" near/on line 1 - end tag "
         "for \"b\" should come first; QzNodeClassW::loadNodeTree(): failed for a child node"},
        {u"<a></A>", kFirst, -3, "a", 2002071602,
         "QzNodeClassW::loadNodeTree(): found misplaced end tag for \"A\" near/on line 1 - end tag for \"a\" "
         "should come first"},
        {u"<a>x</a", kFirst, -3, "a['x']", 2002071603,
         "QzNodeClassW::loadNodeTree(): '>' for end tag not found where expected"},
        {u"<a>\n<b>", kFirst | kSkipText, -2, "a", 2002071604,
         "2004120704: QzNodeClassW::loadNodeTree(): ran into end of file before end tag for \"b\".; "
         "QzNodeClassW::loadNodeTree(): failed for a child node"},
        {u"<a>", kFirst, -6, "a", 2004120704,
         "QzNodeClassW::loadNodeTree(): ran into end of file before end tag for \"a\"."},
        // A failing child with children stays, so the tree shows how far reading got.
        {u"<a><b><c/><d></b></a>", kFirst, -2, "a[b[c]]", 2002071604,
         "2002071604: 2002071602: QzNodeClassW::loadNodeTree(): found misplaced end tag for \"b\" near/on line 1 - "
         "end tag for \"d\" should come first; QzNodeClassW::loadNodeTree(): failed for a child node; "
         "QzNodeClassW::loadNodeTree(): failed for a child node"},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(QzNodeClassWRead, CommentsAndCData)
{
    const Case cases[] = {
        {u"<a><!-- c <b> --></a>", kFirst, 0, "a[' c <b> ']", 0, ""},
        {u"<a><!--x\n y &amp;\nz--></a>", kFirst, 0, "a[<x/ y &amp;/z>]", 0, ""},
        {u"<a><![CDATA[<b>&amp;]]></a>", kFirst | kSkipText, 0, "a['<b>&amp;']", 0, ""},
        {u"<![CDATA[x\n]]>", kFirst, 0, "<x>", 0, ""},
        {u"<!--x\ny", kFirst, -8, "<x/y>", 2004120900, "QzNodeClassW::loadNodeTree(): missing '-->' after '<!--'"},
        {u"<![CDATA[x", kFirst, -9, "<x>", 2004120901, "QzNodeClassW::loadNodeTree(): missing ']]>' after '<![CDATA['"},
        {u"<!--x\ny", kFirst | kChildren, -8, "[]", 2004120702,
         "2004120900: QzNodeClassW::loadNodeTree(): missing '-->' after '<!--'; loadNodeTreeAsChildren(): error "
         "loading child"},
    };
    for (const Case &c : cases)
        check(c);

    FileStoreW store;
    store.addText(std::u16string_view(u"<a><!--one--><![CDATA[two]]><!--\nthree\n--></a>"), 0);
    QzNodeClassW node;
    ASSERT_EQ(node.loadNodeTree(store, kFirst), 0);
    ASSERT_EQ(node.childCount(), 3);
    EXPECT_EQ(node.child(0)->flags, QzNodeClassW::kComment);
    EXPECT_EQ(node.child(1)->flags, QzNodeClassW::kCData);
    EXPECT_EQ(node.child(2)->flags, QzNodeClassW::kComment);
    EXPECT_EQ(shape(*node.child(2)), "</three>");
    EXPECT_FALSE(node.child(0)->text()->hasLocationData());
}

TEST(QzNodeClassWRead, NestingIsBounded)
{
    auto nested = [](int depth) {
        std::u16string text;
        for (int i = 0; i < depth; ++i)
            text += u"<e>";
        for (int i = 0; i < depth; ++i)
            text += u"</e>";
        return text;
    };
    const std::u16string fits = nested(QzNodeClassW::kMaxReadDepth);
    EXPECT_EQ(read(fits.c_str(), kFirst).result, 0);

    const std::u16string deep = nested(QzNodeClassW::kMaxReadDepth + 1);
    const ReadResult r = read(deep.c_str(), kFirst);
    EXPECT_EQ(r.result, -2);
    EXPECT_EQ(r.code, 2002071604);
    EXPECT_NE(r.message.find("2024110100: QzNodeClassW::loadNodeTree(): elements nested more than 256 deep, at tag "
                             "\"e\" near/on line 1; QzNodeClassW::loadNodeTree(): failed for a child node"),
              std::string::npos);
}

TEST(QzNodeClassWRead, RefillingANodeDropsItsStatus)
{
    FileStoreW store;
    store.addText(std::u16string_view(u"<a b>\n"), 0);
    QzNodeClassW node;
    ASSERT_EQ(node.loadNodeTree(store, kFirst), -7);
    ASSERT_NE(node.status(), nullptr);
    FileStoreW good;
    good.addText(std::u16string_view(u"text"), 0);
    EXPECT_EQ(node.loadNodeTree(good, kFirst), 0);
    EXPECT_EQ(node.status(), nullptr);
    EXPECT_EQ(shape(node), "<text>"); // text up to the end of the input, not to a "<" on its line
}

TEST(QzNodeClassWRead, FilesRoundTripThroughTheWriter)
{
    test::TempDir dir;
    const std::string path = dir.file("doc.xml");
    writeFile(path, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<options version=\"4\">\r\n <item name=\"K\xC3\xBC\" value=\"a&amp;b &lt;c&gt;\"/>\r\n"
                    " <!-- note -->\r\n</options>\r\n");
    QzNodeClassW root;
    ASSERT_EQ(root.loadNodeTreeFromFile(fromUtf8(path).c_str(), kChildren | kSkipText), 2);
    EXPECT_EQ(shape(root), "[options(version=4)[item(name=K\xC3\xBC,value=a&b <c>),' note ']]");

    const std::string copy = dir.file("copy.xml");
    ASSERT_EQ(root.child(0)->saveNodeTree(StrStoreW(fromUtf8(copy)), 65001, 0, 0, 1), 0);
    QzNodeClassW again;
    ASSERT_EQ(again.loadNodeTreeFromFile(fromUtf8(copy).c_str(), kChildren | kSkipText), 2);
    EXPECT_EQ(shape(again), shape(root));

    QzNodeClassW missing;
    EXPECT_EQ(missing.loadNodeTreeFromFile(fromUtf8(dir.file("none.xml")).c_str(), kChildren), -100);
}

TEST(QzNodeClassWRead, BlankLinesBeforeTheEndMarkersSurviveEveryReadAndWrite)
{
    test::TempDir dir;
    std::string path = dir.file("0.xml");
    writeFile(path, "<options>\n <!-- note\n\n -->\n <v><![CDATA[x\n\n]]></v>\n <w><!--y\n--></w>\n</options>\n");
    std::vector<std::string> shapes;
    for (int cycle = 1; cycle <= 3; ++cycle) {
        QzNodeClassW root;
        ASSERT_EQ(root.loadNodeTreeFromFile(fromUtf8(path).c_str(), kChildren | kSkipText), 2) << cycle;
        shapes.push_back(shape(root));
        path = dir.file(std::to_string(cycle) + ".xml");
        ASSERT_EQ(root.child(0)->saveNodeTree(StrStoreW(fromUtf8(path)), 65001, 0, 0, 1), 0);
    }
    EXPECT_EQ(shapes[0], "[options[< note// >,v[<x/>],w[<y>]]]");
    EXPECT_EQ(shapes[1], shapes[0]);
    EXPECT_EQ(shapes[2], shapes[0]);
}

} // namespace
} // namespace vtl
