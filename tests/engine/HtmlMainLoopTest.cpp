// The HTML main loop and the token dispatch: documents in, messages, counters and variables out.
#include "EngineTestUtil.h"

#include "config/TagStoreW.h"
#include "core/Memory.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "messages/ResultClass.h"

#include <cstdio>
#include <map>
#include <string>

namespace vtl::test {

// The configuration of the loop's and the tags' tests: tags p, div, br (no end tag), html and
// body in an always-active category; attributes id, title and alt; onStartTagFirst and
// onStartTag_p counting in nfirst and np; a div start-tag program calling an undefined function.
class HtmlTagConfigTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CfgStore &cfg = store();
        category = addAlwaysActiveCategory();
        for (const auto &[name, endKind] : {std::pair{u"p", 1}, {u"div", 0}, {u"br", 2}, {u"html", 1}, {u"body", 1}})
            tagIds[name] = addItem(CfgStore::kTagNames, name, endKind, name == std::u16string_view(u"div"));
        for (const char16_t *name : {u"id", u"title", u"alt"})
            attributeIds[name] = addItem(CfgStore::kAttributes, name, -1, false);
        cfg.itemAt(CfgStore::kTagNames, CfgStore::kById, tagIds[u"div"])->setStringStore(u"noSuchFunction();", 1);
        userFunctions(u"function onStartTagFirst() { #nfirst++; }\nfunction onStartTag_p() { #np++; }\n");
    }

    int32_t addItem(int table, std::u16string_view name, int32_t endKind, bool runsProgram)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, 0, endKind, -1, -1, -1);
        record.props[4] = runsProgram ? 1 : -1;
        return store().addItem(table, record);
    }

    void userFunctions(std::u16string_view source)
    {
        store().configString[5] = StrStoreW(source);
        store().discardProgram(9);
    }

    // A variable the run left in its result, read as a host reads it; -1 when it is missing.
    static int32_t resultInteger(int32_t result, const char16_t *name)
    {
        int32_t handle = -1;
        if (VTLGetInteger4W(result, 23000, name, &handle) != 0 || handle < 0)
            return -1;
        int32_t value = -1;
        return VTLGetInteger7(result, 45000, handle, 0, &value) == 0 ? value : -1;
    }

    // The engine's findings in the document as "number@line:column" (the message ID when there is
    // no number); the summary's findings, which stand on no line, are left out.
    static std::string numbers(ValEngineClass &engine)
    {
        std::string out;
        MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if (m.location.lineNum < 1)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(m.msgNumber > 0 ? m.msgNumber : m.msgId) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum);
        }
        return out;
    }

    static const MsgClass *numbered(ValEngineClass &engine, int32_t number)
    {
        MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgNumber == number)
                return messages.at(i);
        return nullptr;
    }

    int32_t category = -1;
    std::map<std::u16string_view, int32_t> tagIds;
    std::map<std::u16string_view, int32_t> attributeIds;
};

namespace {

using HtmlMainLoopTest = HtmlTagConfigTest;

// "<>" and "< >" are empty markup: error 304 and no tag. Blanks after "<" give error 416 that
// marks every blank, and the tag is still processed.
TEST_F(HtmlMainLoopTest, EmptyMarkupAndBlanksAfterTheLessThanSign)
{
    const struct {
        const char16_t *line;
        std::string findings;
        int32_t length416;
        int32_t nfirst;
    } cases[] = {
        {u"<>", "304@1:1", 0, -1},     {u"< >", "304@1:1", 0, -1}, {u"x < p>", "416@1:4", 1, 1},
        {u"<  \tp>", "416@1:2", 3, 1}, {u"<p>", "", 0, 1},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.lines = {c.line}});
        ValEngineClass &engine = *engineOf(result);
        EXPECT_EQ(numbers(engine), c.findings) << u8(c.line);
        if (c.length416 > 0) {
            ASSERT_NE(numbered(engine, 416), nullptr);
            EXPECT_EQ(numbered(engine, 416)->location.charLength, c.length416) << u8(c.line);
        }
        EXPECT_EQ(resultInteger(result, u"nfirst"), c.nfirst) << u8(c.line);
    }
    const int32_t result = run({.lines = {u"<>"}});
    EXPECT_NE(findings(result).at(0).text.find("An empty < > block was found where a tag should probably be."),
              std::string::npos);
}

// Warning 76 stands at the last blank before ">" of start and end tags alike; a vertical tab is
// no blank, and option 1000 mask 0x800 turns the warning off.
TEST_F(HtmlMainLoopTest, BlanksBeforeTheGreaterThanSign)
{
    const struct {
        std::u16string_view line;
        bool optionOn;
        std::string findings;
    } cases[] = {
        {u"<p >", false, "76@1:3"},
        {u"<p  >", false, "76@1:4"},
        {u"<p></p >", false, "76@1:7"},
        // The vertical tab belongs to the name: an unknown element.
        {u"<p\v>", false, "-1@1:2"},
        {u"<p >", true, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = prepareHtml({.lines = {c.line}});
        setEngineOption(engine, 1000, 0x800, c.optionOn);
        EXPECT_EQ(engine.validateHtml(), 0);
        EXPECT_EQ(numbers(engine), c.findings) << u8(c.line);
    }
}

// "</html>" marks the html end tag (any case, nothing after the name); with option 1021 mask
// 0x8 nothing after it is read.
TEST_F(HtmlMainLoopTest, HtmlEndTagStopsReadingWhenAsked)
{
    const struct {
        std::u16string_view tag;
        bool stopOption;
        bool endSeen;
        bool restRead;
    } cases[] = {
        {u"</html>", false, true, true},  {u"</HTML>", false, true, true}, {u"</html>", true, true, false},
        {u"</html >", true, false, true}, {u"</p>", true, false, true},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = prepareHtml({.lines = {c.tag, u"<>"}});
        setEngineOption(engine, 1021, 0x8, c.stopOption);
        EXPECT_EQ(engine.validateHtml(), 0);
        EXPECT_EQ((engine.stateWord & enginestate::kHtmlEndTagSeen) != 0, c.endSeen) << u8(c.tag);
        EXPECT_EQ(numbered(engine, 304) != nullptr, c.restRead) << u8(c.tag);
    }
}

// An error posted without a place stands on the line being read: here the reference whose name
// is known only in another letter case. The report counts the lines read, up to where reading
// stopped.
TEST_F(HtmlMainLoopTest, LinesReadPlaceErrorsAndAreCounted)
{
    constexpr uint32_t kHtml401 = 0x18112;
    addItem(CfgStore::kEntities, u"AElig", -1, false);
    ValEngineClass &engine = prepareHtml({.lines = {u"<p>a", u"x &AELIG; y", u"</p>"}}, kHtml401);
    EXPECT_EQ(engine.validateHtml(), 0);
    const MsgClass *mismatch = numbered(engine, 303);
    ASSERT_NE(mismatch, nullptr);
    EXPECT_EQ(mismatch->location.lineNum, 2);
    EXPECT_EQ(engine.linesChecked, 3);

    ValEngineClass &stopped = prepareHtml({.lines = {u"<p>a</p>", u"</html>", u"<p>b</p>", u"<p>c</p>"}});
    setEngineOption(stopped, 1021, 0x8, true);
    EXPECT_EQ(stopped.validateHtml(), 0);
    EXPECT_EQ(stopped.linesChecked, 2);
}

// Server-side blocks go to the element tree as text, not to the tag handler; "<%" only when
// option 1000 mask 0x10 says so, and it then counts as a server section.
TEST_F(HtmlMainLoopTest, ServerSideBlocksAndPhp)
{
    const struct {
        std::u16string_view line;
        bool aspOption;
        bool tagHandled;
        int32_t serverSections;
        bool phpSeen;
    } cases[] = {
        {u"<## x ##>", false, false, 0, false},       {u"<#x>", false, true, 0, false},
        {u"<?php echo 1; ?>", false, false, 0, true}, {u"<? echo 1; ?>", false, false, 0, true},
        {u"<?= $x ?>", false, false, 0, false},       {u"<?xml-stylesheet href=\"a\"?>", false, false, 0, false},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = prepareHtml({.lines = {c.line}});
        setEngineOption(engine, 1000, 0x10, c.aspOption);
        EXPECT_EQ(engine.validateHtml(), 0);
        EXPECT_EQ(engine.findVariable(u"nfirst") != nullptr, c.tagHandled) << u8(c.line);
        EXPECT_EQ(engine.jobArgs.result->counters[1], c.serverSections) << u8(c.line);
        EXPECT_EQ((engine.stateWord & enginestate::kPhpSeen) != 0, c.phpSeen) << u8(c.line);
    }
}

// The "<?" and "<?=" forms are PHP blocks: a server-side text item in the element tree.
TEST_F(HtmlMainLoopTest, PhpBlocksEnterTheTreeAsText)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"<?php echo 1; ?><?= $x ?>"}});
    EXPECT_EQ(engine.validateHtml(), 0);
    EXPECT_EQ(engine.structure()->typeCounters[StructureItem::kText], 2);
}

// With a maximum of one error the loop stops at the second error: the token after it is not
// read. Without the limit it is.
TEST_F(HtmlMainLoopTest, MaximumErrorsStopsTheLoop)
{
    for (const int32_t limit : {1, 100}) {
        VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, limit);
        const int32_t result = run({.lines = {u"<>", u"<>", u"<p>"}});
        EXPECT_EQ(resultInteger(result, u"nfirst"), limit == 1 ? -1 : 1) << limit;
    }
}

// A document handed to nsgmls is not tokenized; its summary is still written.
TEST_F(HtmlMainLoopTest, DocumentHandedToNsgmlsIsNotRead)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"<>"}});
    engine.stateWord |= enginestate::kNotOwnChecks;
    EXPECT_EQ(engine.validateHtml(), 0);
    EXPECT_EQ(numbered(engine, 304), nullptr);
    EXPECT_NE(engine.stateWord & enginestate::kSummaryWritten, 0u);
}

// A result that carries an error status ends the loop with -2 at the next token.
TEST_F(HtmlMainLoopTest, ResultErrorStatusEndsTheDocument)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"<>"}});
    failResult(engine, 7, u"broken");
    EXPECT_EQ(engine.validateHtml(), -2);
    EXPECT_EQ(engine.internalError.code(), 7);
    EXPECT_EQ(numbered(engine, 304), nullptr);
}

// An allocation failure while a token is handled gives exactly one message beginning
// "2019070501: ", sets the stop bit and reads no further token; the document still ends.
TEST_F(HtmlMainLoopTest, InternalFailureBecomesOneMessage)
{
    bool hit = false;
    // The failure is moved one allocation at a time until it lands in the second token.
    for (int skip = 0; skip < 4000 && !hit; ++skip) {
        ValEngineClass &engine = prepareHtml({.lines = {u"<>", u"<p >", u"<>", u"<>"}});
        setEngineOption(engine, 1000, 0x800, false);
        int32_t loop = 0;
        try {
            mem::FailureScope failure(1, skip);
            loop = engine.validateHtml();
        } catch (const std::exception &) {
            continue; // it landed in the end of the document
        }
        int failures = 0;
        std::string text;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            if (u8(engine.store()->at(i)->text).starts_with("2019070501: ")) {
                ++failures;
                text = u8(engine.store()->at(i)->text);
            }
        if (failures == 0 || numbered(engine, 304) == nullptr || engine.findVariable(u"nfirst"))
            continue;
        hit = true;
        EXPECT_EQ(loop, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_NE(engine.stateWord & enginestate::kStop, 0u);
        EXPECT_NE(text.find("if you believe that you've found a bug or need assistance."), std::string::npos);
        int count304 = 0;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            count304 += engine.store()->at(i)->msgNumber == 304;
        EXPECT_EQ(count304, 1) << "no token after the failure is read";
        EXPECT_EQ(engine.stateWord & (enginestate::kPhpStarted | enginestate::kTidyStarted), 0u);
    }
    EXPECT_TRUE(hit);
}

// The tokenizer's own findings reach the result when the loop reads the document.
TEST_F(HtmlMainLoopTest, TokenizerFindingsThroughTheLoop)
{
    VTLSetFlag(validator, 1002, 0x1, 0);
    const struct {
        std::u16string_view line;
        int32_t number;
        int count;
    } cases[] = {
        {u"a \"b\" c", 94, 1}, {u"> > > > > >", 110, 5}, {u"<a <b>", 52, 1}, {u"x<a href=\"x", 92, 1}, {u"<p", 53, 1},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = *engineOf(run({.lines = {c.line}}));
        int count = 0;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            count += engine.store()->at(i)->msgNumber == c.number;
        EXPECT_EQ(count, c.count) << u8(c.line) << ": " << numbers(engine);
    }
}

using HtmlStartTagDocumentTest = HtmlTagConfigTest;

// Start tags of whole documents: their parse with its messages, the programs and hooks they run.
TEST_F(HtmlStartTagDocumentTest, FindingsOfStartTags)
{
    const struct {
        std::u16string_view line;
        std::string expected;
    } cases[] = {
        {u"<p title=>", "Cannot get the value for the \"title\" attribute. Is it missing?"},
        {u"<p id==x>",
         "The \"p\" tag has a misplaced or invalid equals sign ('='). Cannot check the rest of the tag. If "
         "the equals sign is in an attribute value, then make sure the attribute value is quoted."},
        {u"<html><body><div/>", "Instead, use a separate \"</div>\" end tag."},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.lines = {c.line}});
        bool found = false;
        for (const ListedFinding &f : findings(result))
            found = found || f.text.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << u8(c.line);
    }
    // Without the note on foreign elements (option 1001 mask 0x200) the text ends with the advice.
    VTLSetFlag(validator, 1001, 0x200, 0);
    const int32_t selfClosing = run({.lines = {u"<html><body><div/>"}});
    EXPECT_EQ(findingWithId(selfClosing, 2012021400).type, msgtype::kError);
    EXPECT_TRUE(findingWithId(selfClosing, 2012021400).text.ends_with("Instead, use a separate \"</div>\" end tag."));
    EXPECT_EQ(countWithId(run({.lines = {u"<html><body><br/>"}}), 2012021400), 0);
}

// A quoted value run into the next name gives error 57 at that name and keeps both attributes.
TEST_F(HtmlStartTagDocumentTest, MissingSpaceKeepsBothAttributes)
{
    userFunctions(u"function onStartTag_p() { #np++; }\n");
    const int32_t result = run({.lines = {u"<p title=\"a\"id=\"b\">"}});
    ValEngineClass &engine = *engineOf(result);
    ASSERT_NE(numbered(engine, 57), nullptr);
    EXPECT_EQ(numbered(engine, 57)->location.charNum, 13);
    EXPECT_EQ(engine.token->attributes.nodeCount, 3u);
    EXPECT_EQ(u8(engine.token->attributes.getAt(2)->name), "id");
}

// "<p><p><div>": onStartTagFirst once, onStartTag_p per p; the div's program fails with error
// 305, which names the div's item. A blank after "<" still lets the tag run.
TEST_F(HtmlStartTagDocumentTest, ProgramsAndHooksOfStartTags)
{
    const int32_t result = run({.lines = {u"<p><p><div>"}});
    EXPECT_EQ(resultInteger(result, u"nfirst"), 1);
    EXPECT_EQ(resultInteger(result, u"np"), 2);
    EXPECT_EQ(resultInteger(run({.lines = {u"< p>"}}), u"np"), 1);
    char label[16];
    std::snprintf(label, sizeof label, "div (%04d)", tagIds[u"div"]);
    int errors305 = 0;
    for (int32_t i = 0; i < engineOf(result)->store()->count(); ++i)
        if (const MsgClass &m = *engineOf(result)->store()->at(i); m.msgNumber == 305) {
            ++errors305;
            EXPECT_NE(u8(m.text).find(std::string("\"") + label + "\" generated an error while executing: "),
                      std::string::npos)
                << u8(m.text);
        }
    EXPECT_EQ(errors305, 1);
}

// A tag with more than 1000 attributes ends the check with one error: nothing after it is read
// and nothing congratulates.
TEST_F(HtmlStartTagDocumentTest, TooManyAttributesEndTheCheck)
{
    std::u16string tag = u"<p";
    for (int i = 0; i < 1001; ++i)
        tag += u" a" + std::u16string(1, u'0' + i % 10);
    tag += u">";
    const int32_t result = run({.lines = {tag, u"<>", u"<div>"}});
    int tooMany = 0;
    for (const ListedFinding &f : findings(result))
        tooMany += f.text == "This tag has more than 1000 attributes. The rest of the document was not checked.";
    EXPECT_EQ(tooMany, 1);
    EXPECT_EQ(numbered(*engineOf(result), 304), nullptr) << "no later token is read";
    EXPECT_EQ(countWithId(result, 2007111220) + countWithId(result, 2017111800), 0);
}

} // namespace
} // namespace vtl::test
