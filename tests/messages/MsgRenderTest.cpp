#include "messages/MsgRender.h"
#include "platform/xml/QzNodeClassW.h"
#include "MessagesTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vtl::test {
namespace {

using namespace msgtype;

class MsgRenderTest : public ::testing::Test {
protected:
    FakeEngine engine;
    MsgStoreW store{&engine};

    // A record owned by the store but not listed in it.
    MsgClass &record(int32_t type, std::u16string_view text, int32_t line = -1, int32_t column = -1,
                     int32_t length = -1)
    {
        records.emplace_back(makeMsg(type, text, line, column, length));
        records.back()->owner = &store;
        return *records.back();
    }

    std::string render(const MsgClass &msg, const char16_t *templ, uint32_t mode = 0)
    {
        StrStoreW out(u"stale");
        msg.renderTemplate(out, templ, mode);
        return u8(out);
    }

    std::vector<std::unique_ptr<MsgClass>> records;
};

TEST_F(MsgRenderTest, TemplateKeys)
{
    engine.jobStrings[8010] = u"page<1>.html";
    MsgClass &msg = record(kError, u"Bad \"x\" & <y>", 12, 5, 3);
    msg.setCategory(u"General");
    msg.msgId = 2013070200;
    msg.repeatCount = 2;
    msg.group = msggroup::kTidy;
    struct Case {
        const char16_t *templ;
        uint32_t mode;
        const char *expected;
    } cases[] = {
        {u"%file%(%linenum%): %category2%%msgtext%", 0, "page<1>.html(12): (Grouped->General) Bad \"x\" & <y>"},
        {u"%file%|%category%|%msgtext%", MsgClass::kMarkupMode,
         "page&lt;1&gt;.html|General|Bad &quot;x&quot; &amp; &lt;y&gt;"},
        {u"100%% done", 0, "100% done"},
        {u"at %linenum", 0, "at linenum"},
        {u"end%", 0, "end"},
        {u"[%nosuchkey%][%var|x%]", 0, "[][]"},
        {u"%Type% %type% %charnum% %charlength% %msgid% %linenum2% %repeatcount%", 0,
         "Error error 5 3 2013070200 12 2"},
        {u"%subtype%%sp%%where%", 0, "HTML Tidy  in line 12 at character 5"},
        {u"%docsource%", 0, ""},
        {u"%wcag2conflevel1%", 0, ""},
        {nullptr, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(render(msg, c.templ, c.mode), c.expected) << (c.templ ? u8(c.templ) : "null");
}

TEST_F(MsgRenderTest, CategoryWhereAndInvalidCharacters)
{
    struct Case {
        uint32_t group;
        const char16_t *category;
        int32_t line, column;
        uint32_t postFlags;
        const char *category2;
        const char *where;
    } cases[] = {
        {0x2, nullptr, 0, 0, 0, "(Accessibility) ", ""},
        {0x1, u"Fonts", 7, 0, 0, "(Styles->Fonts) ", " in line 7"},
        {0x3, u"Color", 7, 2, msgpost::kWcagAA, "(Accessibility->Color) ", ""},
        {0x0, nullptr, -1, 4, 0, "", ""},
    };
    for (const Case &c : cases) {
        MsgClass &msg = record(kWarning, u"t", c.line, c.column);
        msg.group = c.group;
        msg.postFlags = c.postFlags;
        if (c.category)
            msg.setCategory(c.category);
        EXPECT_EQ(render(msg, u"%category2%"), c.category2);
        EXPECT_EQ(render(msg, u"%where%"), c.where);
    }
    // Unpaired surrogates and noncharacters become "?" in the message text.
    MsgClass &bad = record(kError, std::u16string_view(u"a\xD800z\xFFFF", 4));
    EXPECT_EQ(render(bad, u"%msgtext%"), "a?z?");
}

TEST_F(MsgRenderTest, WcagKeysNeedALevelAndAreEscapedInMarkup)
{
    MsgClass &msg = record(kWarning, u"Low contrast. [AA, 1.4.3; G18] [A, 1.1.1; H<37>] [AAA, 2.4.9; H30] [A, 9; X]");
    const char16_t *templ = u"%wcag2conflevel1%/%wcag2criterion1%/%wcag2technique1% "
                            u"%wcag2conflevel2%/%wcag2technique2% %wcag2technique3% %wcag2technique4%";
    EXPECT_EQ(render(msg, templ), "// /  ");
    msg.postFlags = msgpost::kWcagAAA;
    EXPECT_EQ(render(msg, templ), "AA/1.4.3/G18 A/H<37> H30 ");
    EXPECT_EQ(render(msg, templ, MsgClass::kMarkupMode), "AA/1.4.3/G18 A/H&lt;37&gt; H30 ");
    // A reference without technique ends the parse.
    MsgClass &cut = record(kWarning, u"[AA, 1.4.3] [A, 1.1.1; H37]");
    cut.postFlags = msgpost::kWcagA;
    EXPECT_EQ(render(cut, u"%wcag2conflevel1%|%wcag2criterion1%|%wcag2conflevel2%"), "AA|1.4.3|");
}

TEST_F(MsgRenderTest, DocumentSourceMarksTheFinding)
{
    const std::u16string longBefore = std::u16string(160, u'b');
    const std::u16string longAfter = std::u16string(160, u'a');
    const std::u16string longLine = u"  " + longBefore + u"X" + longAfter;
    engine.document.clear();
    for (std::u16string_view l :
         {std::u16string_view(u"ab<cd>ef"), std::u16string_view(u"  x\"y  z  "), std::u16string_view(longLine)})
        engine.document.push_back(std::make_unique<StrStoreW>(l));
    struct Case {
        int32_t line, column, length;
        std::string expected;
    } cases[] = {
        {1, 3, 2, "ab<highlight>&lt;c</highlight>d&gt;ef"},
        {1, 7, 9, "ab&lt;cd&gt;<highlight>ef</highlight>"},
        {1, 1, -1, "<highlight>a</highlight>b&lt;cd&gt;ef"},
        {1, 0, 2, "ab&lt;cd&gt;ef"},
        {1, 9, 1, "ab&lt;cd&gt;ef"},
        {2, 4, 1, "x<highlight>&quot;</highlight>y  z"},
        {3, 163, 1, "..." + std::string(150, 'b') + "<highlight>X</highlight>" + std::string(150, 'a') + "..."},
        {3, 0, 1, "..." + std::string(150, 'a')},
        {4, 1, 1, ""},
        {0, 1, 1, ""},
    };
    for (const Case &c : cases) {
        MsgClass &msg = record(kError, u"t", c.line, c.column, c.length);
        EXPECT_EQ(render(msg, u"%docsource%", MsgClass::kMarkupMode), c.expected) << c.line << ":" << c.column;
    }
    engine.job = false;
    EXPECT_EQ(render(record(kError, u"t", 1, 3, 2), u"%docsource%", MsgClass::kMarkupMode), "");
}

TEST_F(MsgRenderTest, CsvExport)
{
    MsgClass *a = makeMsg(kError, u"Say \"hi\"", 3, 4, 5, 2013070200);
    a->setCategory(u"Gen\"eral");
    a->group = msggroup::kCss;
    add(store, a);
    MsgClass *b = makeMsg(kComment, u"two\nlines");
    b->group = msggroup::kAccessibility;
    add(store, b);
    FileStoreW csv;
    addClosed(csv, u"old content");
    store.writeCsv(csv);
    EXPECT_EQ(linesOf(csv), (std::vector<std::string>{
                                "linenum,charnum,charlength,type,group,category,msgid,msgtext",
                                "3,4,5,error,css,\"Gen\"\"eral\",2013070200,\"Say \"\"hi\"\"\"",
                                "-1,-1,-1,comment,accessibility,\"\",-1,\"two",
                                "lines\"",
                            }));
}

// A text field that a spreadsheet would take for a formula begins with a quote; negative
// numbers stay numbers.
TEST_F(MsgRenderTest, CsvTextFieldsAreNoFormulas)
{
    const char16_t *texts[] = {u"=HYPERLINK(\"http://x.invalid\")", u"+1+2", u"-2+3", u"@SUM(A1)", u"a=b"};
    int32_t line = 0;
    for (const char16_t *text : texts) {
        MsgClass *msg = makeMsg(kError, text, ++line, 1, 1, -1);
        msg->setCategory(text);
        add(store, msg);
    }
    FileStoreW csv;
    store.writeCsv(csv);
    EXPECT_EQ(linesOf(csv), (std::vector<std::string>{
                                "linenum,charnum,charlength,type,group,category,msgid,msgtext",
                                "1,1,1,error,normal,\"'=HYPERLINK(\"\"http://x.invalid\"\")\",-1,"
                                "\"'=HYPERLINK(\"\"http://x.invalid\"\")\"",
                                "2,1,1,error,normal,\"'+1+2\",-1,\"'+1+2\"",
                                "3,1,1,error,normal,\"'-2+3\",-1,\"'-2+3\"",
                                "4,1,1,error,normal,\"'@SUM(A1)\",-1,\"'@SUM(A1)\"",
                                "5,1,1,error,normal,\"a=b\",-1,\"a=b\"",
                            }));
}

TEST_F(MsgRenderTest, WrapTextIntoLines)
{
    struct Case {
        std::u16string_view text;
        int width;
        int result;
        std::vector<std::string> lines;
    } cases[] = {
        {u"abcdefghijklmn", 10, 1, {"abcdefghij", "klmn"}},
        {u"abcdefghij ", 10, 1, {"abcdefghij"}},
        {u"one two three four", 10, 1, {"one two", "three four"}},
        {u"one\ttwo three", 5, 1, {"one", "two", "three"}},
        {u" abcdefghijkl", 10, 1, {"", "abcdefghij", "kl"}},
        {u"", 10, 1, {}},
        {u"short", 0, 0, {}},
    };
    for (const Case &c : cases) {
        FileStoreW lines;
        EXPECT_EQ(wrapTextIntoLines(lines, c.text, c.width), c.result) << u8(c.text);
        EXPECT_EQ(linesOf(lines), c.lines) << u8(c.text);
    }
}

TEST_F(MsgRenderTest, ClassicEntries)
{
    struct Case {
        int32_t type;
        int32_t line, column, length;
        bool marker;
        std::vector<std::string> lines;
    } cases[] = {
        {kError, 12, 3, 4, true, {"--------||||", "", "[QMX] Error number 1 in line 12:3:", "Bad value."}},
        {kError, 12, 0, 4, true, {"", "[QMX] Error number 2 in line 12:", "Bad value."}},
        {kWarning, 0, 3, 1, false, {"", "[QMX] Warning number 1:", "Bad value."}},
        {kMessage, 4, 1, 1, true, {"------|", "", "[QMX] Message number 1 in line 4:1:", "Bad value."}},
        {kComment, 9, 2, 1, false, {"", "[QMX] Comment number 1:", "Bad value."}},
        {7, 9, 2, 1, false, {"", "INTERNAL PROGRAM ERROR-- contact support@vantrel.org.", "Bad value."}},
    };
    for (const Case &c : cases) {
        MsgClass &msg = record(c.type, u"Bad value.", c.line, c.column, c.length);
        FileStoreW lines;
        EXPECT_EQ(msg.writeReportEntry(&lines, MsgClass::kClassicEntry, 80, c.marker, 0), 1);
        EXPECT_EQ(linesOf(lines), c.lines) << c.type;
    }
    MsgClass &msg = record(kError, u"abcdefghijklmn", 2, 1, 1);
    FileStoreW narrow;
    msg.writeReportEntry(&narrow, MsgClass::kClassicEntry, 10, false, 0);
    EXPECT_EQ(linesOf(narrow),
              (std::vector<std::string>{"", "[QMX]", "Error", "number 3", "in line", "2:1:", "abcdefghij", "klmn"}));
    EXPECT_EQ(msg.writeReportEntry(&narrow, MsgClass::kClassicEntry, 0, false, 0), 0);

    // Mode 3 restarts the numbers; other modes, no lines or no owner fail.
    EXPECT_EQ(msg.writeReportEntry(nullptr, MsgClass::kResetReportNumbers, 0, false, 0), 1);
    EXPECT_EQ(store.reportErrorNumber + store.reportWarningNumber + store.reportMessageNumber, 0);
    EXPECT_EQ(msg.writeReportEntry(nullptr, MsgClass::kClassicEntry, 80, false, 0), 0);
    EXPECT_EQ(msg.writeReportEntry(&narrow, 4, 80, false, 0), 0);
    MsgClass orphan;
    EXPECT_EQ(orphan.writeReportEntry(&narrow, MsgClass::kResetReportNumbers, 80, false, 0), 0);
}

TEST_F(MsgRenderTest, KeyValueEntries)
{
    MsgClass &error = record(kError, u"Bad value.", 12, 3, 4);
    error.sequence = 5;
    error.setCategory(u"General");
    error.group = 0x201;
    FileStoreW lines;
    EXPECT_EQ(error.writeReportEntry(&lines, MsgClass::kKeyValueEntry, -1, false, MsgClass::kEntryWithCategory), 1);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{
                                  "MESSAGETYPE=ERROR", "MESSAGECATEGORY=General", "MESSAGENUMBER=5", "MESSAGEFLAGS=513",
                                  "LINENUMBER=12", "CHARLOCATION=3", "CHARLOCATIONLENGTH=4", "MESSAGE=Bad value."}));

    MsgClass &comment = record(kComment, u"Note.", 12, 3, 4);
    comment.sequence = 2;
    FileStoreW commentLines;
    comment.writeReportEntry(&commentLines, MsgClass::kKeyValueEntry, -1, false, 0);
    EXPECT_EQ(linesOf(commentLines),
              (std::vector<std::string>{"MESSAGETYPE=COMMENT", "MESSAGENUMBER=2", "MESSAGE=Note."}));

    MsgClass &partial = record(kWarning, u"W.", 8, -1, 2);
    FileStoreW partialLines;
    partial.writeReportEntry(&partialLines, MsgClass::kKeyValueEntry, -1, false, 0);
    EXPECT_EQ(linesOf(partialLines), (std::vector<std::string>{"MESSAGETYPE=WARNING", "MESSAGENUMBER=1", "LINENUMBER=8",
                                                               "CHARLOCATIONLENGTH=2", "MESSAGE=W."}));

    // A document's text cannot start a key line of its own.
    MsgClass &forged = record(kError, u"x\r\nENDOFFILE=YES\nMESSAGETYPE=COMMENT", 1, 1, 1);
    forged.setCategory(u"a\rb");
    FileStoreW forgedLines;
    forged.writeReportEntry(&forgedLines, MsgClass::kKeyValueEntry, -1, false, MsgClass::kEntryWithCategory);
    const auto out = linesOf(forgedLines);
    EXPECT_EQ(out.back(), "MESSAGE=x ENDOFFILE=YES MESSAGETYPE=COMMENT");
    EXPECT_EQ(out[1], "MESSAGECATEGORY=a b");
    EXPECT_EQ(std::count(out.begin(), out.end(), "ENDOFFILE=YES"), 0);
}

TEST_F(MsgRenderTest, XmlMessageList)
{
    MsgClass *a = makeMsg(kError, u"a < b & \"c\"", 3, 4, 5, 77);
    a->setCategory(u"x\"<&>");
    add(store, a);
    add(store, makeMsg(kMessage, u"", 9, 1, 1));
    QzNodeClassW root;
    store.writeXml(*root.addChildElement(u"document", 0));
    FileStoreW lines;
    root.child(0)->writeToFileStore(&lines, 0, 0);
    EXPECT_EQ(linesOf(lines),
              (std::vector<std::string>{
                  "<document>",
                  " <messagelist errors=\"1\" warnings=\"0\" messages=\"1\" comments=\"0\">",
                  "  <message type=\"error\" category=\"x&quot;&lt;&amp;>\" group=\"normal\" msgid=\"77\" "
                  "linenum=\"3\" charnum=\"4\" charlength=\"5\">a &lt; b &amp; \"c\"</message>",
                  "  <message type=\"message\" category=\"\" group=\"normal\" msgid=\"-1\" linenum=\"9\" "
                  "charnum=\"1\" charlength=\"1\"></message>",
                  " </messagelist>",
                  "</document>",
              }));
    MsgStoreW empty(&engine);
    QzNodeClassW emptyRoot;
    empty.writeXml(emptyRoot);
    FileStoreW emptyLines;
    emptyRoot.child(0)->writeToFileStore(&emptyLines, 0, 0);
    EXPECT_EQ(linesOf(emptyLines),
              std::vector<std::string>{"<messagelist errors=\"0\" warnings=\"0\" messages=\"0\" comments=\"0\" />"});
}

} // namespace
} // namespace vtl::test
