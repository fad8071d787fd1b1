#include "messages/FormLines.h"
#include "messages/Reports.h"
#include "messages/ResultClass.h"
#include "MessagesTestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace vtl::test {
namespace {

using namespace msgtype;

const std::string kRule(50, '-');

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<TreeEngine>();
        engine = owned.get();
        engine->validatorHandle = 0;
        engine->treeCounters = {{ResultElementTree::kStartTags, 10}, {ResultElementTree::kEndTags, 10}};
        engine->jobStrings[8000] = u"page.html";
        result.attachEngine(std::move(owned));
        setDocumentLines(20);
        ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
        result.elapsedSeconds = 0.05f;
    }

    void setDocumentLines(int n)
    {
        engine->document.clear();
        for (int i = 1; i <= n; ++i)
            engine->document.push_back(std::make_unique<StrStoreW>(u"line " + StrStoreW(i).toU16()));
        engine->linesChecked = n;
    }

    void addMsg(int32_t type, std::u16string_view text, int32_t line, int32_t column = 1)
    {
        add(*result.messages, makeMsg(type, text, line, column, 1));
    }

    std::vector<std::string> report()
    {
        writeReport(*engine);
        return linesOf(result.reportLines);
    }

    // The lines from the first that equals the given one.
    static std::vector<std::string> from(const std::vector<std::string> &lines, const std::string &first)
    {
        auto it = std::find(lines.begin(), lines.end(), first);
        return std::vector<std::string>(it, lines.end());
    }

    ResultClass result;
    TreeEngine *engine = nullptr;
};

TEST_F(ReportsTest, ClassicReportOfACleanDocument)
{
    TempDir dir;
    const std::string file = dir.file("page.html");
    std::ofstream(file) << "x";
    engine->jobStrings[8000] = fromUtf8(file);
    const auto lines = report();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], kRule);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Checking \"" + file + "\" (151 characters).");
    EXPECT_THAT(lines[4], ::testing::MatchesRegex("File date is .+ at .+[.]"));
    EXPECT_THAT(lines[5], ::testing::MatchesRegex("File checked on .+ at .+[.]"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()),
              (std::vector<std::string>{
                  "",
                  "[VTL] No errors or warnings were detected!",
                  "",
                  "     Number of lines checked: 20 in 0.05 seconds",
                  " Number of lines in document: 20 (100.0% of lines checked)",
                  "     Number of lines ignored: 0",
                  "        Number of start tags: 10",
                  "          Number of end tags: 10 (100.0% of start tags with end tags)",
                  "     Number of HTML comments: 0",
                  "",
                  "Number of validator comments: 0",
                  "          Number of messages: 0",
                  "            Number of errors: 0",
                  "          Number of warnings: 0",
                  "",
                  kRule,
                  "",
                  kRule,
              }));
    // Written once per job.
    writeReport(*engine);
    EXPECT_EQ(linesOf(result.reportLines).size(), lines.size());
}

TEST_F(ReportsTest, ClassicStatisticsWithFindingsAndOptionalCounts)
{
    engine->flags[1002] = 0x2;
    engine->flags[1000] = 0x10;
    engine->treeCounters[ResultElementTree::kSelfClosedTags] = 2;
    engine->treeCounters[ResultElementTree::kCharacterEntities] = 4;
    ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
    result.elapsedSeconds = 0.05f;
    result.counters[ResultClass::kIgnoredLines] = 5;
    result.counters[ResultClass::kServerSections] = 2;
    result.counters[ResultClass::kHtmlComments] = 3;
    result.counters[ResultClass::kStartTagsSetAside] = 4;
    for (int line : {9, 7, 12})
        addMsg(kError, u"e", line);
    addMsg(kMessage, u"m", 2);
    engine->jobFlags[2002] = 0x2; // no message list
    const auto lines = from(report(), "     Number of lines checked: 15 in 0.05 seconds");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "     Number of lines checked: 15 in 0.05 seconds",
                         " Number of lines in document: 20 (75.0% of lines checked)",
                         "     Number of lines ignored: 5",
                         "Number of character entities: 4",
                         "        Number of start tags: 8",
                         "          Number of end tags: 10 (125.0% of start tags with end tags)",
                         "Number of <% ... %> sections: 2",
                         "     Number of HTML comments: 3",
                         "",
                         "Number of validator comments: 0",
                         "          Number of messages: 1",
                         "            Number of errors: 3 (first in line 7)",
                         "          Number of warnings: 0",
                         "",
                         kRule,
                     }));
}

TEST_F(ReportsTest, StyleSheetStatisticsLeaveOutTagsButKeyValueKeepsServerSections)
{
    engine->documentKind = MsgEngineBase::kStyleSheet;
    engine->flags[1000] = 0x10;
    engine->flags[1001] |= 0x40; // the outline is never appended to a style sheet's report
    engine->jobFlags[2002] = 0x2;
    const auto classic = from(report(), "     Number of lines checked: 20 in 0.05 seconds");
    EXPECT_EQ(classic, (std::vector<std::string>{
                           "     Number of lines checked: 20 in 0.05 seconds",
                           " Number of lines in document: 20 (100.0% of lines checked)",
                           "     Number of lines ignored: 0",
                           "Number of validator comments: 0",
                           "          Number of messages: 0",
                           "            Number of errors: 0",
                           "          Number of warnings: 0",
                           "",
                           kRule,
                       }));
    EXPECT_EQ(engine->lastTree->prints, 0);

    result.reportLines.clear(0);
    engine->stateWord = 0;
    engine->jobFlags[2000] = 0x1;
    EXPECT_EQ(report(), (std::vector<std::string>{"FILENAME=page.html", "BYTESIZE=151", "CHARSIZE=151",
                                                  "LINESCHECKED=20", "PERCENTLINESCHECKED=100.0", "LINESINFILE=20",
                                                  "LINESIGNORED=0", "SERVERSECTIONS=0", "NUMBEROFVALIDATORCOMMENTS=0",
                                                  "NUMBEROFMESSAGES=0", "NUMBEROFERRORS=0", "NUMBEROFWARNINGS=0",
                                                  "MAXMESSAGECHARS=0", "ENDOFFILE=YES"}));

    // A sheet its checker read counts its lines as checked, which only the HTML loop counts itself.
    result.reportLines.clear(0);
    engine->stateWord = 0;
    engine->linesChecked = 0;
    result.documentChecked = true;
    result.documentKind = VTL_JOB_CHECK_STYLE_SHEET;
    EXPECT_THAT(report(), ::testing::Contains("LINESCHECKED=20"));
    result.reportLines.clear(0);
    engine->stateWord = 0;
    result.documentChecked = false;
    EXPECT_THAT(report(), ::testing::Contains("LINESCHECKED=0"));
}

TEST_F(ReportsTest, KeyValueReportWithEntries)
{
    engine->jobFlags[2000] = 0x1;
    engine->jobFlags[2002] = 0x4;
    engine->jobStrings[8000] = u"a\nb.html";
    add(*result.messages, makeMsg(kWarning, u"Careful.", 3, 2, 4));
    result.messages->at(0)->setCategory(u"General");
    EXPECT_EQ(report(), (std::vector<std::string>{"FILENAME=a b.html",
                                                  "BYTESIZE=151",
                                                  "CHARSIZE=151",
                                                  "LINESCHECKED=20",
                                                  "PERCENTLINESCHECKED=100.0",
                                                  "LINESINFILE=20",
                                                  "LINESIGNORED=0",
                                                  "NUMBEROFTAGNAMES=10",
                                                  "NUMBEROFCLOSINGTAGS=10",
                                                  "PERCENTCLOSED=100.0",
                                                  "NUMBEROFHTMLCOMMENTS=0",
                                                  "NUMBEROFVALIDATORCOMMENTS=0",
                                                  "NUMBEROFMESSAGES=0",
                                                  "NUMBEROFERRORS=0",
                                                  "NUMBEROFWARNINGS=1",
                                                  "MAXMESSAGECHARS=8",
                                                  "MESSAGETYPE=WARNING",
                                                  "MESSAGECATEGORY=General",
                                                  "MESSAGENUMBER=1",
                                                  "MESSAGEFLAGS=0",
                                                  "LINENUMBER=3",
                                                  "CHARLOCATION=2",
                                                  "CHARLOCATIONLENGTH=4",
                                                  "MESSAGE=Careful.",
                                                  "ENDOFFILE=YES"}));
}

TEST_F(ReportsTest, JsonReport)
{
    engine->jobFlags[2000] = 0x1;
    engine->jobFlags[2002] = 0x8;
    MsgClass *full = makeMsg(kError, u"[3] [4] Say \"hi\"\n\x01/done", 5, 6, 7, 2013070200);
    full->setCategory(u"General");
    full->group = 0x201;
    add(*result.messages, full);
    add(*result.messages, makeMsg(kComment, u"Bare."));
    const auto lines = report();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "{");
    EXPECT_EQ(lines[1], "\"filename\":\"page.html\",");
    EXPECT_EQ(from(lines, "\"maxmessagechars\":23,"), (std::vector<std::string>{
                                                          "\"maxmessagechars\":23,",
                                                          "\"messages\":[",
                                                          "{",
                                                          "\"messagetype\":\"ERROR\",",
                                                          "\"messagecategory\":\"General\",",
                                                          "\"messagenumber\":1,",
                                                          "\"messageflag\":3,",
                                                          "\"messageflag2\":4,",
                                                          "\"messageflags\":513,",
                                                          "\"messageid\":2013070200,",
                                                          "\"linenumber\":5,",
                                                          "\"charlocation\":6,",
                                                          "\"charlocationlength\":7,",
                                                          "\"message\":\"Say \\\"hi\\\"\\n\\u0001\\/done\"",
                                                          "}",
                                                          ",{",
                                                          "\"messagetype\":\"COMMENT\",",
                                                          "\"messagenumber\":1,",
                                                          "\"messageflags\":0,",
                                                          "\"message\":\"Bare.\"",
                                                          "}",
                                                          "]",
                                                          "}",
                                                      }));

    // Without a message list the statistics end the object.
    result.reportLines.clear(0);
    engine->stateWord = 0;
    engine->jobFlags[2002] = 0x8 | 0x2;
    const auto statsOnly = report();
    ASSERT_GE(statsOnly.size(), 2u);
    EXPECT_EQ(statsOnly[statsOnly.size() - 2], "\"maxmessagechars\":23");
    EXPECT_EQ(statsOnly.back(), "}");
    EXPECT_NE(std::find(statsOnly.begin(), statsOnly.end(), "\"lineschecked\":20,"), statsOnly.end());
}

TEST_F(ReportsTest, InterleavedSourceListing)
{
    engine->flags[1001] |= 0x1;
    engine->integers[4000] = 80;
    setDocumentLines(10);
    addMsg(kError, u"first", 3, 2);
    addMsg(kError, u"second", 7, 1);
    add(*result.messages, makeMsg(kComment, u"note"));
    const auto lines = from(report(), "   1: line 1");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "   1: line 1",
                         "   2: line 2",
                         "",
                         "   3: line 3",
                         "-------|",
                         "",
                         "[QMX] Error number 1 in line 3:2:",
                         "first",
                         "",
                         "   4: line 4",
                         "   5: line 5",
                         "   6: line 6",
                         "",
                         "   7: line 7",
                         "------|",
                         "",
                         "[QMX] Error number 2 in line 7:1:",
                         "second",
                         "",
                         "   8: line 8",
                         "   9: line 9",
                         "  10: line 10",
                         "",
                         "[QMX] Comment number 1:",
                         "note",
                         "",
                         kRule,
                     }));
}

TEST_F(ReportsTest, WholeListingComesBeforeTheMessages)
{
    engine->flags[1001] |= 0x1 | 0x4;
    engine->integers[4000] = 80;
    setDocumentLines(2);
    addMsg(kWarning, u"w", 2, 1);
    const auto lines = from(report(), "   1: line 1");
    EXPECT_EQ(lines, (std::vector<std::string>{"   1: line 1", "   2: line 2", "", kRule, "",
                                               "[QMX] Warning number 1 in line 2:1:", "w", "", kRule}));
}

TEST_F(ReportsTest, SourceLinesOutsideTheDocumentWriteNothing)
{
    FileStoreW lines;
    struct Case {
        int32_t first, last;
        bool written;
    } cases[] = {{0, 3, false}, {1, 21, false}, {5, 4, false}, {21, 21, false}, {-1, 2, false}, {20, 20, true}};
    for (const Case &c : cases) {
        lines.clear(0);
        EXPECT_EQ(writeSourceLines(*engine, lines, c.first, c.last), c.written) << c.first << "-" << c.last;
        EXPECT_EQ(lines.getLineCount(), c.written ? 2 : 0);
    }
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"", "  20: line 20"}));
}

TEST_F(ReportsTest, OneLinePerMessage)
{
    engine->jobFlags[2002] = 0x100;
    engine->jobStrings[8010] = u"page.html";
    addMsg(kError, u"Bad.", 4);
    result.messages->at(0)->setCategory(u"General");
    addMsg(kWarning, u"Hmm.", 9);
    EXPECT_EQ(report(), (std::vector<std::string>{"page.html(4): (Grouped->General) Bad.", "page.html(9): Hmm."}));

    result.reportLines.clear(0);
    engine->stateWord = 0;
    engine->jobStrings[8012] = u"%Type%:%linenum%\n%msgtext%";
    EXPECT_EQ(report(), (std::vector<std::string>{"Error:4", "Bad.", "Warning:9", "Hmm."}));
}

TEST_F(ReportsTest, StructureOutlineIsWrittenOnceAndOnlyWhenAsked)
{
    int32_t value = -1;
    result.getInteger(VTL_RI_OUTLINE_LINE_COUNT, value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(engine->lastTree->prints, 0);

    engine->stateWord = 0;
    engine->jobFlags[2000] = 0x8000;
    engine->structurePrintFlags = 0x20;
    result.getInteger(VTL_RI_OUTLINE_LINE_COUNT, value);
    result.getInteger(VTL_RI_OUTLINE_LINE_COUNT, value);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(engine->lastTree->prints, 1);
    EXPECT_EQ(engine->lastTree->lastFlags, 0x20u | ResultElementTree::kNoLeadingEmptyLine);
    EXPECT_EQ(u8(result.getString2(VTL_RX_OUTLINE_LINE, 1)), " <body>");

    // The classic report can end with the outline, appended.
    engine->flags[1001] |= 0x40;
    const auto lines = report();
    EXPECT_EQ(engine->lastTree->lastFlags, 0x20u | ResultElementTree::kAppend);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"<html>", " <body>"}));
}

// A source line longer than 240 characters shows the 160 around its finding, and the pointer
// line points into them; a line listed without a finding shows its first 160.
TEST_F(ReportsTest, LongSourceLinesAreCutAroundTheFinding)
{
    engine->flags[1001] |= 0x1;
    engine->integers[4000] = 80;
    std::u16string longLine;
    for (int i = 0; i < 100; ++i)
        longLine += u"0123456789";
    engine->setDocument({longLine, longLine, u"short"});
    addMsg(kError, u"far", 1, 601);
    result.messages->at(0)->location.charLength = 3;
    addMsg(kError, u"near", 1, 11);
    addMsg(kError, u"short", 3, 2);
    const auto lines = from(report(), "");
    const std::string shownFar = "   1: ..." + u8(longLine.substr(520, 160)) + "...";
    const std::string shownNear = "   1: " + u8(longLine.substr(0, 160)) + "...";
    auto at = std::find(lines.begin(), lines.end(), shownNear);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), std::string(16, '-') + "|");
    at = std::find(lines.begin(), lines.end(), shownFar);
    ASSERT_NE(at, lines.end());
    // "   1: ..." and the 80 characters before the finding.
    EXPECT_EQ(*(at + 1), std::string(5 + 3 + 80 + 1, '-') + "|||");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   2: " + u8(longLine.substr(0, 160)) + "..."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   3: short"), lines.end());
    for (const std::string &line : lines)
        EXPECT_LE(line.size(), 200u) << line.substr(0, 40);
}

// The report written as it is read is the report written at once, a batch of lines apart.
TEST_F(ReportsTest, AReportReadAsItIsWrittenIsTheWholeReport)
{
    const auto timeless = [](std::vector<std::string> lines) {
        for (std::string &line : lines)
            if (line.rfind("File checked on ", 0) == 0)
                line = "File checked on";
        return lines;
    };
    setDocumentLines(3000);
    for (int line = 1; line <= 3000; line += 7)
        addMsg(line % 2 ? kError : kWarning, u"finding", line, 1 + line % 5);
    add(*result.messages, makeMsg(kComment, u"on the whole document"));
    for (const auto &[word, mask] : {std::pair{1001, 0x1u}, {1001, 0x5u}, {2000, 0x1u}}) {
        engine->flags[1001] = FakeEngine().flags[1001];
        engine->jobFlags.clear();
        (word == 1001 ? engine->flags[1001] : engine->jobFlags[2000]) |= mask;
        engine->jobFlags[2002] = word == 2000 ? 0x8 : 0;
        result.reportLines.clear(0);
        engine->stateWord = 0;
        const auto whole = report();
        engine->stateWord = 0;
        FormLines form(makeReportWriter(*engine));
        std::vector<std::string> streamed;
        for (int32_t i = 0; const char16_t *line = form.line(i); ++i)
            streamed.push_back(u8(line));
        EXPECT_GT(streamed.size(), size_t(FormLines::kBatchLines) * 2);
        EXPECT_EQ(timeless(streamed), timeless(whole)) << word << " " << mask;
        // The streamed form counts as the job's report: it is not written a second time.
        const int before = result.reportLines.getLineCount();
        writeReport(*engine);
        EXPECT_EQ(result.reportLines.getLineCount(), before);
    }
}

// With the editor forms, JSON gives the column beside the engine's place and the classic report
// its times in ISO 8601.
TEST_F(ReportsTest, EditorFormsAddColumnsAndIsoTimes)
{
    engine->jobFlags[2003] = VTL_JOB_EDITOR_FORMS;
    engine->setDocument({u"\t\u65e5<b>"});
    addMsg(kError, u"placed", 1, 3);
    TempDir dir;
    const std::string file = dir.file("page.html");
    std::ofstream(file) << "x";
    engine->jobStrings[8000] = fromUtf8(file);
    const auto classic = report();
    EXPECT_THAT(classic,
                ::testing::Contains(::testing::MatchesRegex(
                    "File date is [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}[.]")));
    EXPECT_THAT(classic, ::testing::Contains(::testing::MatchesRegex(
                             "File checked on [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}[+-][0-9]{2}:[0-9]{2}[.]")));

    result.reportLines.clear(0);
    engine->stateWord = 0;
    engine->jobFlags[2000] = 0x1;
    engine->jobFlags[2002] = 0x8;
    const auto json = from(report(), "\"linenumber\":1,");
    ASSERT_GE(json.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(json.begin(), json.begin() + 4),
              (std::vector<std::string>{"\"linenumber\":1,", "\"charlocation\":3,", "\"column\":11,",
                                        "\"charlocationlength\":1,"}));
}

TEST_F(ReportsTest, NothingIsWrittenWithoutJobOrValidator)
{
    for (int variant = 0; variant < 2; ++variant) {
        engine->stateWord = 0;
        engine->job = variant != 0;
        engine->validatorHandle = variant == 0 ? 0 : -1;
        writeReport(*engine);
        writeReportValue(*engine, u"KEY", u"value", false, false);
        EXPECT_EQ(result.reportLines.getLineCount(), 0);
    }
    // Through the getter the report is written on first demand.
    engine->job = true;
    engine->validatorHandle = 0;
    engine->stateWord = 0;
    int32_t count = -1;
    result.getInteger(VTL_RI_REPORT_LINE_COUNT, count);
    EXPECT_GT(count, 10);
    EXPECT_EQ(u8(result.getString2(VTL_RX_REPORT_LINE, 1)), kRule);
}

} // namespace
} // namespace vtl::test
