#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "language/VariableArray.h"
#include "messages/ResultClass.h"
#include "MessagesTestUtil.h"
#include "support/AttachedEngine.h"
#include "vantrel/vtl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vtl::test {
namespace {

using namespace msgtype;

class ResultClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<TreeEngine>();
        engine = owned.get();
        engine->validatorHandle = 0;
        engine->jobStrings[8000] = u"page.html";
        engine->setDocument({u"<p>a & b</p>", u"<p>x</p>"});
        result.attachEngine(std::move(owned));
    }

    void addMessages()
    {
        ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
        MsgClass *e = makeMsg(kError, u"Bad \"value\" <p>.", 1, 4, 2, 2013070200);
        e->setCategory(u"General");
        e->group = msggroup::kCss;
        add(*result.messages, e);
        add(*result.messages, makeMsg(kWarning, u"[12] Check it.", 2, 1, 1));
    }

    ResultClass result;
    TreeEngine *engine = nullptr;
};

TEST_F(ResultClassTest, InitializeMakesTheStoreAndTreeOfAJob)
{
    ResultClass empty;
    EXPECT_EQ(empty.initialize(ResultClass::kStartJob), -2);
    EXPECT_FALSE(empty.messages);

    engine->jobFlags[2002] = 0x80;
    engine->config = {{u"5", std::nullopt, u"true", std::nullopt}};
    ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
    ASSERT_TRUE(result.messages);
    EXPECT_EQ(engine->result, &result);
    EXPECT_EQ(result.messages->engine, engine);
    EXPECT_TRUE(result.messages->storeFlags & MsgStoreW::kMergeRepeats);
    EXPECT_EQ(result.messages->msgIdConfig, &engine->config);
    EXPECT_EQ(result.counters.count(), 17u);
    ASSERT_TRUE(result.structure);

    add(*result.messages, makeMsg(kError, u"e", 1, 1));
    result.counters[3] = 9;
    result.resultFlags = 0x4;
    engine->jobFlags.clear();
    ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
    EXPECT_EQ(result.messages->count(), 0);
    EXPECT_EQ(result.counters[3], 0);
    EXPECT_EQ(result.resultFlags, 0u);
    EXPECT_FALSE(result.messages->storeFlags & MsgStoreW::kMergeRepeats);

    engine->treeResets = false;
    EXPECT_EQ(result.initialize(ResultClass::kStartJob), -3);
}

TEST_F(ResultClassTest, CsvIsMadeOnceOnFirstDemand)
{
    addMessages();
    EXPECT_EQ(u8(result.getCsvLine(0)), "linenum,charnum,charlength,type,group,category,msgid,msgtext");
    EXPECT_EQ(u8(result.getCsvLine(1)), "1,4,2,error,css,\"General\",2013070200,\"Bad \"\"value\"\" <p>.\"");
    add(*result.messages, makeMsg(kError, u"late", 3, 1));
    EXPECT_EQ(u8(result.getCsvLine(2)), "2,1,1,warning,normal,\"\",-1,\"[12] Check it.\"");
    EXPECT_EQ(result.getCsvLine(3), nullptr);
    EXPECT_EQ(result.getCsvLine(-1), nullptr);
}

TEST_F(ResultClassTest, ResultsXml)
{
    addMessages();
    std::vector<std::string> lines;
    for (int32_t i = 0; const char16_t *line = result.getXmlLine(i); ++i)
        lines.push_back(u8(line));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
    EXPECT_THAT(lines[1], ::testing::MatchesRegex("<documentlist generator=\"Vantrel\" generatorversion=\"" +
                                                  std::string(VANTREL_VERSION) +
                                                  "\" generateddate=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\" "
                                                  "generatedtime=\"[^\"]+\">"));
    EXPECT_EQ(lines[2], " <document location=\"page.html\" lines=\"2\" bytes=\"22\">");
    EXPECT_EQ(lines[3], "  <messagelist errors=\"1\" warnings=\"1\" messages=\"0\" comments=\"0\">");
    EXPECT_EQ(lines[4], "   <message type=\"error\" category=\"General\" group=\"css\" msgid=\"2013070200\" "
                        "linenum=\"1\" charnum=\"4\" charlength=\"2\">Bad \"value\" &lt;p&gt;.</message>");
    EXPECT_EQ(lines[5], "   <message type=\"warning\" category=\"\" group=\"normal\" msgid=\"-1\" linenum=\"2\" "
                        "charnum=\"1\" charlength=\"1\">[12] Check it.</message>");
    EXPECT_EQ(lines[6], "  </messagelist>");
    EXPECT_EQ(lines[7], " </document>");
    EXPECT_EQ(lines[8], "</documentlist>");
    EXPECT_EQ(result.initialize(ResultClass::kMakeXml | ResultClass::kWriteXml), 1);

    // Without a job the document has no attributes; without a store, no children.
    ResultClass bare;
    EXPECT_EQ(bare.initialize(ResultClass::kMakeXml | ResultClass::kWriteXml), 0);
    EXPECT_EQ(u8(bare.getXmlLine(2)), " <document />");
    EXPECT_EQ(u8(bare.getXmlLine(3)), "</documentlist>");
}

// With the editor forms the CSV counts display columns, the XML adds them beside the engine's
// place and gives its time in ISO 8601, and the places of the document answer by line and unit.
TEST_F(ResultClassTest, EditorFormsGiveDisplayColumns)
{
    engine->setDocument({u"\t\u65e5\u672c<b>x</b>", u"<p>x</p>"});
    engine->jobFlags[2003] = VTL_JOB_EDITOR_FORMS;
    ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
    add(*result.messages, makeMsg(kError, u"wide", 1, 4, 3, 7));
    add(*result.messages, makeMsg(kWarning, u"plain", 2, 2, 1));
    add(*result.messages, makeMsg(kComment, u"whole"));
    EXPECT_EQ(u8(result.getCsvLine(1)), "1,13,3,error,normal,\"\",7,\"wide\"");
    EXPECT_EQ(u8(result.getCsvLine(2)), "2,2,1,warning,normal,\"\",-1,\"plain\"");
    EXPECT_EQ(u8(result.getCsvLine(3)), "-1,-1,-1,comment,normal,\"\",-1,\"whole\"");
    std::vector<std::string> xml;
    for (int32_t i = 0; const char16_t *line = result.getXmlLine(i); ++i)
        xml.push_back(u8(line));
    ASSERT_GE(xml.size(), 5u);
    EXPECT_THAT(xml[1], ::testing::MatchesRegex(".* generateddate=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\" "
                                                "generatedtime=\"[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}\">"));
    EXPECT_EQ(xml[4], "   <message type=\"error\" category=\"\" group=\"normal\" msgid=\"7\" linenum=\"1\" "
                      "charnum=\"4\" column=\"13\" charlength=\"3\">wide</message>");
    EXPECT_THAT(xml,
                ::testing::Contains(::testing::HasSubstr("linenum=\"-1\" charnum=\"-1\" charlength=\"-1\">whole")));

    const struct {
        int32_t line, unit, column;
    } places[] = {{1, 1, 1}, {1, 2, 9},  {1, 3, 11}, {1, 4, 13}, {1, 30, 39},
                  {2, 3, 3}, {3, 1, -1}, {0, 1, -1}, {1, 0, -1}};
    for (const auto &p : places) {
        int32_t value = 0;
        EXPECT_EQ(result.getInteger7(VTL_RP_DISPLAY_COLUMN, p.line, p.unit, value), 0);
        EXPECT_EQ(value, p.column) << p.line << ":" << p.unit;
    }
}

// With the editor forms the report lines come as they are written, after the lines the report
// held already, and read as the whole report does.
TEST_F(ResultClassTest, EditorFormsReadTheReportAsItIsWritten)
{
    engine->jobFlags[2003] = VTL_JOB_EDITOR_FORMS;
    engine->integers[4000] = 80;
    addMessages();
    result.reportLines.addText(u"from the host", 0);
    std::vector<std::string> streamed;
    for (int32_t i = 0; const char16_t *line = result.getString2(VTL_RX_REPORT_LINE, i); ++i)
        streamed.push_back(u8(line));
    int32_t count = 0;
    result.getInteger(VTL_RI_REPORT_LINE_COUNT, count);
    EXPECT_EQ(count, static_cast<int32_t>(streamed.size()));
    ASSERT_GT(streamed.size(), 10u);
    EXPECT_EQ(streamed[0], "from the host");
    EXPECT_EQ(streamed[2], std::string(50, '-'));
    EXPECT_THAT(streamed, ::testing::Contains("Bad \"value\" <p>."));
    // Kept apart from the host's own lines, and not written into them.
    EXPECT_EQ(result.reportLines.getLineCount(), 1);
}

TEST_F(ResultClassTest, TemporaryFilesLiveInAPrivateFolderAndGoWithTheResult)
{
    std::string madeName;
    {
        auto owned = std::make_unique<TreeEngine>();
        ResultClass local;
        local.attachEngine(std::move(owned));
        const StrStoreW &name = local.getTidyOutputFileName(StrStoreW());
        madeName = u8(name);
        const std::filesystem::path path(madeName);
        EXPECT_THAT(path.filename().string(), ::testing::MatchesRegex("~qmx_tidyout[0-9]+[.]tmp"));
        struct stat info {};
        ASSERT_EQ(::stat(madeName.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        struct stat folder {};
        ASSERT_EQ(::stat(path.parent_path().c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0077, 0u) << "the folder is private";
        EXPECT_EQ(u8(local.getTidyOutputFileName(StrStoreW(u"other.tmp"))), madeName);

        const StrStoreW given(fromUtf8(path.parent_path().string() + "/given.out"));
        EXPECT_EQ(local.getNsgmlsOutputFileName(given).view(), given.view());
        std::ofstream(u8(given)) << "x";

        local.tempNameSlot(TempFileTag::PhpMsg) =
            std::make_unique<StrStoreW>(fromUtf8(path.parent_path().string() + "/php.tmp"));
        std::ofstream(u8(*local.tempNameSlot(TempFileTag::PhpMsg))) << "x";
        EXPECT_EQ(std::u16string(tempFileTagName(TempFileTag::PhpMsg)), u"phpmsg");

        // Starting the job again deletes the files of the first run.
        ASSERT_EQ(local.initialize(ResultClass::kStartJob), 0);
        EXPECT_FALSE(std::filesystem::exists(madeName));
        EXPECT_FALSE(std::filesystem::exists(u8(given)));
        EXPECT_FALSE(local.tempNameSlot(TempFileTag::PhpMsg));
        EXPECT_TRUE(local.tidyOutputName.isEmpty());
        madeName = u8(local.getTidyOutputFileName(StrStoreW()));
        EXPECT_TRUE(std::filesystem::exists(madeName));
    }
    EXPECT_FALSE(std::filesystem::exists(madeName)) << "the destructor deletes them";
}

TEST_F(ResultClassTest, UnknownAttributeNamesAreCountedAndKeptOnce)
{
    ResultClass fresh;
    EXPECT_THROW(fresh.recordUnknownAttributeName(StrStoreW(u"x")), Exception);
    ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
    for (const char16_t *name : {u"data-x", u"data-x", u"Data-X"})
        result.recordUnknownAttributeName(StrStoreW(name));
    EXPECT_EQ(result.counters[ResultClass::kUnknownAttributeNames], 3);
    ASSERT_TRUE(result.unknownAttributeNames);
    EXPECT_EQ(result.unknownAttributeNames->stringSet()->size(), 2u);
    int32_t value = -1;
    result.getInteger2(VTL_RX_COUNTER, 8, value);
    EXPECT_EQ(value, 3);
}

TEST_F(ResultClassTest, DocumentUrlGoesThroughTheMapping)
{
    result.setString(VTL_RS_DOCUMENT_URL, u"c:\\site\\page.html");
    EXPECT_EQ(u8(result.getString(VTL_RS_DOCUMENT_URL)), "c:\\site\\page.html");
    EXPECT_EQ(result.urlOptions[0], 102);

    const DocumentUrlServices saved = documentUrlServices;
    documentUrlServices.normalise = [](StrStoreW &url) { url.replaceChar(u'\\', u'/'); };
    documentUrlServices.applyPathMapping = [](const StrStoreW &url, StrStoreW &path, StrStoreW &target,
                                              uint32_t &flags) -> int32_t {
        if (url.view() != u"c:/site/page.html")
            return 0;
        path = u"https://example.org/page.html";
        target = u"https://example.org/";
        flags = 0x3;
        return 1;
    };
    result.setDocumentUrl(u"c:\\site\\page.html");
    EXPECT_EQ(u8(result.documentUrl), "https://example.org/page.html");
    EXPECT_EQ(u8(result.mappedUrl), "https://example.org/");
    EXPECT_EQ(result.urlOptions[0], 102 | 0x8);
    EXPECT_EQ(result.urlOptions[1], 0x8);
    EXPECT_EQ(result.urlOptions[2], 1);
    result.setDocumentUrl(u"d:\\other.html");
    EXPECT_EQ(u8(result.documentUrl), "d:/other.html");
    EXPECT_EQ(result.urlOptions[0], 102);
    EXPECT_EQ(result.urlOptions[2], 0);
    documentUrlServices = saved;
}

TEST_F(ResultClassTest, LinksResolveAgainstTheDocument)
{
    const struct {
        const char16_t *base;
        const char16_t *link;
        const char *out; // empty: not resolved
    } cases[] = {
        // A local document stands at its file address.
        {u"/srv/site/a.html", u"img/x.png", "file:///srv/site/img/x.png"},
        {u"http://h/a/b.html", u"../c.html#f", "http://h/c.html#f"},
        {u"http://h/a/b.html", u"//cdn/x", "http://cdn/x"},
        {u"http://h/a/b.html", u"http://[x", ""},
        {u"http://h/a/b.html", u"mailto:a@b", "mailto:a@b"},
        {u"http://h/a/b.html", u"DATA:,x", "DATA:,x"},
        // Without a base a relative link resolves to the note that there is none.
        {nullptr, u"a.html", "[can't compute; base URL not available]"},
        {nullptr, u"http://h/a/../b", "http://h/b"},
    };
    for (const auto &c : cases) {
        result.setDocumentUrl(c.base);
        StrStoreW out(u"old");
        const int32_t status = result.resolveLink(c.link, out);
        EXPECT_EQ(u8(out), c.out) << u8(c.link);
        EXPECT_EQ(status < 0, *c.out == 0) << u8(c.link);
        if (status != 0) {
            EXPECT_EQ(result.linkStatus, status) << "kept for the host";
        }
    }
    // As the document writes it: references decoded, white space around it dropped.
    result.setDocumentUrl(u"http://h/a/b.html");
    StrStoreW out;
    EXPECT_GE(result.resolveDocumentLink(u" x&amp;y.html\t", out), 0);
    EXPECT_EQ(u8(out), "http://h/a/x&y.html");
}

TEST_F(ResultClassTest, FlagAndIntegerValues)
{
    int32_t value = -1;
    EXPECT_EQ(result.getInteger(VTL_RI_ERROR_COUNT, value), 0);
    EXPECT_EQ(value, 0) << "no store yet";
    EXPECT_EQ(result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 1), 0);
    addMessages();
    MsgClass *tidy = makeMsg(kMessage, u"tidy", 5, 1);
    tidy->group = msggroup::kTidy;
    add(*result.messages, tidy);
    add(*result.messages, makeMsg(kComment, u"c"));
    result.spellWordCounts[0] = 40;
    result.spellWordCounts[1] = 4;
    struct Case {
        int32_t id;
        int32_t expected;
    } cases[] = {
        {VTL_RI_ERROR_COUNT, 1},          {VTL_RI_WARNING_COUNT, 1},
        {VTL_RI_MESSAGE_COUNT, 4},        {VTL_RI_MESSAGE_TYPE_COUNT, 1},
        {VTL_RI_COMMENT_COUNT, 1},        {VTL_RI_TIDY_ERRORS, 0},
        {VTL_RI_TIDY_MESSAGES, 1},        {VTL_RI_TIDY_TOTAL, 1},
        {VTL_RI_SPELL_WORDS_CHECKED, 40}, {VTL_RI_SPELL_WORDS_IN_COMMENTS, 4},
        {VTL_RI_CSS_ERROR_COUNT, 1},      {VTL_RI_FIXED_WIDTH, 150},
        {VTL_RI_TAG_COUNT_ENTRIES, 1},
    };
    for (const Case &c : cases) {
        value = -1;
        EXPECT_EQ(result.getInteger(c.id, value), 0);
        EXPECT_EQ(value, c.expected) << c.id;
    }
    EXPECT_EQ(result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 1), 1);

    EXPECT_EQ(result.setFlag(VTL_RF_FLAGS, 0x5, 1), 0);
    EXPECT_EQ(result.getFlag(VTL_RF_FLAGS, 0x4), 1);
    EXPECT_EQ(result.getFlag(VTL_RF_FLAGS, 0x2), 0);
    EXPECT_EQ(result.getFlag(VTL_RF_FLAGS_WORD, 0), 5);
    struct FlagCase {
        uint32_t word;
        int32_t failed;
    } failed[] = {{4, 1}, {5, 1}, {1, 1}, {0, 0}, {2, 0}};
    for (const FlagCase &f : failed) {
        result.setFlag(VTL_RF_FLAGS_WORD, 0, f.word);
        EXPECT_EQ(result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 2), f.failed) << f.word;
    }
    EXPECT_EQ(result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 3), -7);
    for (int32_t bad : {2999, 3003, 6026, 5000}) {
        try {
            result.getFlag(bad, 1);
            result.getInteger(bad, value);
            ADD_FAILURE() << bad;
        } catch (const ValueError &e) {
            EXPECT_EQ(e.code, -5);
        }
    }
    EXPECT_THROW(result.setInteger(VTL_RI_ERROR_COUNT, 1), ValueError);
    EXPECT_THROW(result.setFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 1, 1), ValueError);
    EXPECT_EQ(result.setInteger(VTL_RI_FIXED_WIDTH, 3), 0);
    EXPECT_EQ(result.setInteger(VTL_RI_COMPACT, 1), 0);
    EXPECT_EQ(result.messages->count(), 4);
}

TEST_F(ResultClassTest, MessageFieldsByNumber)
{
    addMessages();
    MsgClass *forced = makeMsg(kWarning, u"forced", 9, 1);
    forced->flags |= msgflag::kForced;
    forced->msgId = 3;
    add(*result.messages, forced);
    result.messages->storeFlags |= MsgStoreW::kMergeRepeats;
    add(*result.messages, makeMsg(kWarning, u"forced", 12, 2, 1, 3));
    result.finishMessages();
    struct Case {
        int32_t id;
        int32_t number;
        int32_t expected;
    } cases[] = {
        {VTL_RX_MESSAGE_TYPE, 1, kError},   {VTL_RX_MESSAGE_TYPE, 9, -1},
        {VTL_RX_MESSAGE_LINE, 1, 1},        {VTL_RX_MESSAGE_CHAR, 1, 4},
        {VTL_RX_MESSAGE_LENGTH, 1, 2},      {VTL_RX_MESSAGE_SEQUENCE, 2, 1},
        {VTL_RX_MESSAGE_BRACKET1, 2, 12},   {VTL_RX_MESSAGE_BRACKET2, 2, -1},
        {VTL_RX_MESSAGE_GROUP, 1, 1},       {VTL_RX_MESSAGE_ID, 1, 2013070200},
        {VTL_RX_MESSAGE_NOT_FORCED, 1, 1},  {VTL_RX_MESSAGE_NOT_FORCED, 3, 0},
        {VTL_RX_MESSAGE_NOT_FORCED, 99, 1}, {VTL_RX_MESSAGE_REPEAT_COUNT, 3, 1},
        {VTL_RX_MESSAGE_LINE, 99, -1},      {VTL_RX_COUNTER, 0, 0},
        {VTL_RX_COUNTER, 17, -1},           {VTL_RX_ALWAYS_MINUS_ONE, 0, -1},
        {VTL_RX_TAG_COUNT_OPEN, 0, 11},     {VTL_RX_TAG_COUNT_CLOSE, 0, 12},
        {VTL_RX_TAG_COUNT_FLAG, 0, 10},
    };
    for (const Case &c : cases) {
        int32_t value = -1;
        EXPECT_EQ(result.getInteger2(c.id, c.number, value), 0);
        EXPECT_EQ(value, c.expected) << c.id << " #" << c.number;
    }
    int32_t value = -1;
    try {
        result.getInteger2(VTL_RX_TAG_COUNT_OPEN, 1, value);
        ADD_FAILURE();
    } catch (const ValueError &e) {
        EXPECT_EQ(e.code, -6);
    }

    EXPECT_EQ(u8(result.getString2(VTL_RX_MESSAGE_TEXT, 2)), "[12] Check it.");
    EXPECT_EQ(u8(result.getString2(VTL_RX_MESSAGE_CATEGORY, 1)), "General");
    EXPECT_EQ(u8(result.getString2(VTL_RX_MESSAGE_CATEGORY, 2)), "");
    EXPECT_EQ(result.getString2(VTL_RX_MESSAGE_CATEGORY, 9), nullptr);
    EXPECT_EQ(result.getString2(VTL_RX_MESSAGE_OVERRIDE_ORIGINAL, 1), nullptr);
    EXPECT_EQ(u8(result.getString2(VTL_RX_MESSAGE_REPEAT_BASE, 3)), "forced");
    EXPECT_EQ(u8(result.getString2(VTL_RX_MESSAGE_TEXT, 3)), "forced Message repeated 1 time for (line:char): 12:2.");
    EXPECT_EQ(u8(result.getString2(VTL_RX_MESSAGE_REPEAT_BASE, 1)), u8(result.getString2(VTL_RX_MESSAGE_TEXT, 1)));
    EXPECT_EQ(u8(result.getString2(VTL_RX_TAG_COUNT_NAME, 0)), "p");
    EXPECT_THROW(result.getString2(VTL_RX_TAG_COUNT_NAME, 1), ValueError);

    EXPECT_EQ(result.setInteger2(VTL_RX_MESSAGE_LINE, 2, 30), 0);
    result.getInteger2(VTL_RX_MESSAGE_LINE, 2, value);
    EXPECT_EQ(value, 30);
    EXPECT_THROW(result.setInteger2(VTL_RX_MESSAGE_LINE, 40, 1), Exception);
    EXPECT_THROW(result.setInteger2(VTL_RX_MESSAGE_CHAR, 1, 1), ValueError);
}

TEST_F(ResultClassTest, ReportAndOutlineTextsFromTheHost)
{
    EXPECT_EQ(result.setString(VTL_RS_REPORT_APPEND_OPEN, u"ab"), 0);
    EXPECT_EQ(result.setString(VTL_RS_REPORT_APPEND, u"cd\nef"), 0);
    EXPECT_EQ(result.setString(VTL_RS_OUTLINE_APPEND, u"<html>"), 0);
    EXPECT_EQ(linesOf(result.reportLines), (std::vector<std::string>{"abcd", "ef"}));
    result.setString(VTL_RS_REPORT_APPEND, u"a &amp; &lt;b&gt;");
    result.setInteger(VTL_RI_DECODE_REPORT, 1);
    EXPECT_EQ(u8(*result.reportLines.getLineStore(2)), "a & <b>");
    for (const char16_t *blank : {u"", u"  ", u"", u"x", u"", u""})
        result.setString(VTL_RS_REPORT_APPEND, blank);
    EXPECT_EQ(result.setInteger(VTL_RI_SQUEEZE_REPORT, 2), 0);
    EXPECT_EQ(result.reportLines.getLineCount(), 9);
    EXPECT_EQ(result.setInteger(VTL_RI_SQUEEZE_REPORT, 1), 4);
    EXPECT_EQ(linesOf(result.reportLines), (std::vector<std::string>{"abcd", "ef", "a & <b>", "", "x"}));
    int32_t value = -1;
    result.getInteger(VTL_RI_REPORT_BOM, value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(result.getString(VTL_RS_KEYWORD_DENSITY), std::u16string_view(u""));
    EXPECT_EQ(result.getString(VTL_RS_ERROR_STATUS), nullptr);
    result.errorStatus = std::make_unique<ErrorStoreW>();
    result.errorStatus->set(2012010100, u"bad");
    EXPECT_EQ(u8(result.getString(VTL_RS_ERROR_STATUS)), "2012010100: bad");
    EXPECT_EQ(result.getString(VTL_RS_REPORT_APPEND), nullptr);
    EXPECT_THROW(result.setString(VTL_RS_KEYWORD_DENSITY, u"x"), ValueError);
}

// The result handle through the exports, as a host sees it.
using ResultHandleTest = AttachedEngine;

TEST_F(ResultHandleTest, HostReadsAResultHandle)
{
    const int32_t handle = VTLGetNewHandle(VTL_NEW_RESULT);
    ASSERT_GE(handle, 0);
    auto *result = static_cast<ResultClass *>(findHandle(handle, ValidatorBaseClass::kResult));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(VTLGetIntegerEZ(handle, 6025), 150);
    EXPECT_EQ(VTLGetIntegerEZ(handle, 6003), 0);
    EXPECT_EQ(VTLGetFlag(handle, 3001, 3), -7);
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(VTLGetIntegerEZ(handle, 6999), -5);
    EXPECT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(VTLSetStringW(handle, 9001, u"ab"), 0);
    EXPECT_EQ(VTLSetStringW(handle, 9000, u"cd"), 0);
    EXPECT_EQ(VTLGetIntegerEZ(handle, 6002), 1);
    EXPECT_EQ(u8(*result->reportLines.getLineStore(0)), "abcd");
    // Names of temporary files go into the engine's private folder.
    const StrStoreW &name = result->getNsgmlsOutputFileName(StrStoreW());
    EXPECT_EQ(name.view().substr(0, state().temporaryFolder().length()), state().temporaryFolder().view());
    const std::string path = u8(name);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(VTLFreeHandle(handle, 0), handle);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ResultHandleTest, StoreReadsTheOptionsOfTheValidatorHandle)
{
    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ASSERT_GE(validator, 0);
    MsgEngineBase engine;
    engine.validatorHandle = validator;
    engine.validatorOptions = static_cast<ConfigClass *>(findHandle(validator, ValidatorBaseClass::kValidator));
    ASSERT_EQ(VTLSetInteger(validator, 4001, 2), 0);
    ASSERT_EQ(VTLSetFlag(validator, 1001, 0x8, 0), 0);
    MsgStoreW store(&engine);
    for (int line = 1; line <= 3; ++line)
        add(store, makeMsg(kError, u"e", line, 1));
    EXPECT_EQ(add(store, makeMsg(kWarning, u"w", 1, 1)), MsgStoreW::kRejected);
    EXPECT_EQ(store.errorCount, 2);
    EXPECT_EQ(store.errorLimitReached, 1);
    EXPECT_EQ(store.warningLimitReached, 0);
    EXPECT_TRUE(notices.notices().empty());

    MsgEngineBase noValidator;
    EXPECT_FALSE(noValidator.validatorFlag(optflag::kShowWarnings));
    EXPECT_EQ(noValidator.validatorInteger(4001), 0);
    EXPECT_TRUE(notices.notices().empty()) << "no handle is asked without one";
}

} // namespace
} // namespace vtl::test
