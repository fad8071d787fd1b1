// The engine's answers to the HTML tokenizer, read through the engine: the messages of the
// scan's findings, references in text, and the reference check's cost on hostile lines.
#include "EngineTestUtil.h"

#include "engine/base/StructureStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/MsgClass.h"

#include <ctime>
#include <string>

namespace vtl::test {
namespace {

// The answers depend on the document type word given to open: the tests expect the "&" of "AT&T"
// to be reported under the first of these words and to pass without a finding under the second.
constexpr uint32_t kHtml401DocType = 0x18112;
constexpr uint32_t kHtml5DocType = 0x400;

// Each test opens a document, sets its options, pulls the tokens and then reads the message store.
// The findings checked here arise while nextHtmlToken runs, so an option set after the reading
// would come too late for them.
class HtmlTokenizerAnswersTest : public EngineTest {
protected:
    ValEngineClass &open(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5DocType)
    {
        return prepareHtml({.lines = lines}, docType);
    }

    // Every token as "kind:text", joined by "|".
    static std::string readAll(ValEngineClass &engine)
    {
        std::string out;
        // The guard stops after 1000 tokens, so a tokenizer that no longer advances makes the
        // comparison fail instead of hanging the run.
        for (int guard = 0; guard < 1000 && engine.nextHtmlToken(); ++guard)
            out += (out.empty() ? "" : "|") + std::to_string(engine.token->kind) + ":" + u8(engine.token->text);
        return out;
    }

    // The findings as "number@line:column" (the message ID when the catalogue number is unset).
    static std::string numbers(ValEngineClass &engine)
    {
        std::string out;
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i) {
            const MsgClass &m = *store.at(i);
            out += (out.empty() ? "" : " ") + std::to_string(m.msgNumber > 0 ? m.msgNumber : m.msgId) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum);
        }
        return out;
    }

    // Callers may pass a catalogue number such as 110 or a message ID such as 2014011400. The
    // first match in store order is returned, and nullptr when there is none.
    static const MsgClass *withId(ValEngineClass &engine, int32_t id)
    {
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i)
            if (store.at(i)->msgId == id || store.at(i)->msgNumber == id)
                return store.at(i);
        return nullptr;
    }

    // Opens the named elements in the element tree, outermost first.
    static void openElements(ValEngineClass &engine, std::initializer_list<std::u16string_view> names)
    {
        // The tree is emptied first, so that elements left from before cannot influence the check;
        // each name is then added after the one that encloses it.
        StructureStoreW &tree = *engine.structure();
        tree.reset();
        for (std::u16string_view name : names) {
            StrStoreEx n{StrStoreW(name)};
            tree.addItem(StructureItem::kStartTag, &n, -1, 0, -1, 0);
        }
    }

    static int countOf(ValEngineClass &engine, int32_t id)
    {
        int n = 0;
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i)
            n += store.at(i)->msgId == id || store.at(i)->msgNumber == id;
        return n;
    }
};

// Every message's text, in store order, run together.
std::string allMessageTexts(ValEngineClass &engine)
{
    std::string texts;
    for (int32_t i = 0; i < engine.store()->count(); ++i)
        texts += u8(engine.store()->at(i)->text);
    return texts;
}

// The line holds six ">" and five messages are expected, yet the variable reaches 6: the limit
// holds back the message, not the count.
TEST_F(HtmlTokenizerAnswersTest, GreaterThanInTextUpToFiveTimes)
{
    ValEngineClass &engine = open({u"> > > > > >"});
    readAll(engine);
    EXPECT_EQ(countOf(engine, 110), 5);
    const std::string text = u8(withId(engine, 110)->text);
    EXPECT_NE(text.find("Found an unescaped '>' character."), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 40), "This message is displayed up to 5 times.");
    EXPECT_EQ(engine.findVariable(u"GREATERBEFORELESS_msgcount")->readInt(), 6);
}

TEST_F(HtmlTokenizerAnswersTest, CharacterReferencesInText)
{
    ValEngineClass &html4 = open({u"AT&T rocks"}, kHtml401DocType);
    setEngineOption(html4, 1001, 0x200, false);
    setEngineOption(html4, 1002, 0x2, true);
    readAll(html4);
    const MsgClass *invalid = withId(html4, 2014011400);
    ASSERT_NE(invalid, nullptr) << numbers(html4);
    EXPECT_EQ(u8(invalid->text), "\"&T\" is an invalid character reference.");
    EXPECT_EQ(invalid->location.charNum, 3);
    EXPECT_EQ(html4.store()->count(), 2) << numbers(html4);

    ValEngineClass &html5 = open({u"AT&T rocks"});
    setEngineOption(html5, 1002, 0x2, true);
    readAll(html5);
    EXPECT_EQ(numbers(html5), "");

    // The second number is 2^32 + 65, which would turn into a plain "A" (65) if it wrapped round
    // in 32 bits; it has to be refused, here with a message whose ID is -1. The first line lacks
    // its ";", 150 lies among the control codes 128 to 159, and 13 is a carriage return.
    const struct {
        const char16_t *line;
        int32_t id;
    } invalidCases[] = {
        {u"&#65 x", 2007120701},
        {u"&#4294967361;", -1},
        {u"&#150;", 2002102500},
        {u"&#13;", 2013083001},
    };
    for (const auto &c : invalidCases) {
        ValEngineClass &engine = open({c.line}, kHtml401DocType);
        setEngineOption(engine, 1002, 0x2 | 0x4, true);
        readAll(engine);
        ASSERT_GE(engine.store()->count(), 1) << u8(c.line);
        EXPECT_EQ(engine.store()->at(0)->msgId, c.id) << u8(c.line) << " " << u8(engine.store()->at(0)->text);
    }
}

// The limit of three holds across lines: two references on each of two lines make four, and one
// goes unnoted.
TEST_F(HtmlTokenizerAnswersTest, NewHtml5ReferencesNotedThreeTimes)
{
    ValEngineClass &engine = open({u"&Abreve; &Abreve;", u"&Abreve; &Abreve;"});
    setEngineOption(engine, 1002, 0x2, true);
    EXPECT_EQ(readAll(engine), "1:&Abreve; &Abreve; &Abreve; &Abreve;");
    EXPECT_EQ(countOf(engine, 2018102503), 3);
    const MsgClass *note = withId(engine, 2018102503);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->type, msgtype::kWarning);
    EXPECT_EQ(note->location.charNum, 1);
    EXPECT_EQ(note->location.charLength, 8);
}

// A bad reference's message shows at most 19 units of its name; a short name whole, a valid one
// nothing.
TEST_F(HtmlTokenizerAnswersTest, BadReferenceNameShownShortened)
{
    // The first name has 23 letters and is cut to its first 19, "a" to "s", with the ";" set after
    // them. The second has 20 and still appears whole, so a name is not cut as soon as it passes
    // 19.
    const struct {
        const char16_t *line;
        const char *shown;
    } cases[] = {
        {u"a &abcdefghijklmnopqrstuvw; b", "\"&abcdefghijklmnopqrs;\" is an invalid character reference."},
        {u"a &abcdefghijklmnopqrst; b", "\"&abcdefghijklmnopqrst;\" is an invalid character reference."},
        {u"a &nosuch; b", "\"&nosuch;\" is an invalid character reference."},
        {u"a &eacute; b", ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line}, kHtml401DocType);
        setEngineOption(engine, 1001, 0x200, false);
        setEngineOption(engine, 1002, 0x2, true);
        readAll(engine);
        const std::string texts = allMessageTexts(engine);
        // Searching backwards from position 0 can match at the very start alone, so this tests a
        // prefix: other messages may follow the expected one. An empty expectation passes here
        // whatever the texts are, hence the stricter check below.
        EXPECT_EQ(texts.rfind(c.shown, 0), 0u) << u8(c.line) << ": " << texts;
        if (!*c.shown) {
            EXPECT_EQ(texts, "") << u8(c.line);
        }
    }
}

// Inside cfoutput "##" stands for one "#" of the output, so "&##65;" is "&#65;".
TEST_F(HtmlTokenizerAnswersTest, ColdFusionDoubledNumberSigns)
{
    // Without digits after the doubled sign the reference stays bad even inside cfoutput, and its
    // message shows both signs as written. A single "#" is accepted there as well.
    const struct {
        const char16_t *line;
        bool inCfoutput;
        const char *invalid;
    } cases[] = {
        {u"a &##65; b", true, ""},
        {u"a &##65; b", false, "\"&##65;\" is an invalid character reference."},
        {u"a &##zz; b", true, "\"&##zz;\" is an invalid character reference."},
        {u"a &#65; b", true, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line}, kHtml401DocType);
        if (c.inCfoutput)
            openElements(engine, {u"cfoutput", u"p"});
        setEngineOption(engine, 1001, 0x200, false);
        setEngineOption(engine, 1002, 0x2, true);
        readAll(engine);
        const std::string texts = allMessageTexts(engine);
        EXPECT_EQ(texts.rfind(c.invalid, 0), 0u) << u8(c.line) << ": " << texts;
        if (!*c.invalid) {
            EXPECT_EQ(texts, "") << u8(c.line);
        }
    }
}

// The reference check looks ahead from each "&" no further than a name reaches: the hostile "&"
// lines of the tokenizer benchmark, smaller, are read in one pass. The sanitized build pays so
// much for each message that a quarter of the size already tells a pass from a walk per "&".
TEST_F(HtmlTokenizerAnswersTest, HostileReferenceLinesAreReadInOnePass)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kPart = 4;
#else
    constexpr int kPart = 1;
#endif
    // Everything after the tag is one text, which makes 2 tokens, while references inside the
    // title value belong to the tag's own token, which makes 1. At full size the first line has
    // 40000 * 3 = 120000 characters after its tag.
    const struct {
        const char *what;
        std::u16string line;
        int tokens;
    } cases[] = {
        {"a&b", repeatedLine(u"<p>", u"a&b", 40000 / kPart, u""), 2},
        {"&amp x", repeatedLine(u"<p>", u"&amp x", 15000 / kPart, u""), 2},
        {"&zz x in a value", repeatedLine(u"<p title=\"", u"&zz x", 20000 / kPart, u"\">"), 1},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({c.line});
        setEngineOption(engine, 1002, 0x2, true);
        const std::clock_t start = std::clock();
        int tokens = 0;
        while (engine.nextHtmlToken())
            ++tokens;
        const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        // A scan that gave up early would keep within the time limit too; the token count rules
        // that out.
        EXPECT_EQ(tokens, c.tokens) << c.what;
        EXPECT_LT(ms, kShapedRunMs) << c.what;
    }
}

// The scan's findings become messages of their kind; PHP code starts the checkers that read it.
TEST_F(HtmlTokenizerAnswersTest, ScanFindingsAsMessages)
{
    // The PHP block is left open, yet this is a plain message and errorCount stays 0. The open
    // quotation mark in the next document counts as an error.
    ValEngineClass &php = open({u"<?php echo 1;"});
    readAll(php);
    EXPECT_TRUE(php.modeWord() & enginestate::kPhpSeen);
    EXPECT_EQ(countOf(php, 2012011300), 1) << numbers(php);
    EXPECT_EQ(php.store()->at(0)->type, msgtype::kMessage);
    EXPECT_EQ(php.store()->errorCount, 0);

    ValEngineClass &quote = open({u"x<a href=\"x"});
    EXPECT_EQ(readAll(quote), "1:x");
    EXPECT_EQ(countOf(quote, 92), 1) << numbers(quote);
    EXPECT_EQ(quote.store()->errorCount, 1) << numbers(quote);

    ValEngineClass &miva = open({u"<a title=&[x", u"y]>"}, kHtml401DocType);
    // The mode handed out here is the one the scan uses, so the macros can be switched on after
    // opening, provided it happens before the first token is read.
    miva.tokenizer.scanMode().mivaMacros = true;
    readAll(miva);
    const MsgClass *error = withId(miva, 441);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->location.lineNum, 1);
    EXPECT_NE(u8(error->text).find("Reached the end of the line before the end of a Miva macro."), std::string::npos)
        << u8(error->text);
}

// The engine keeps where the last markup opened and how many lines the scan reached.
TEST_F(HtmlTokenizerAnswersTest, PositionsTakenFromTheToken)
{
    ValEngineClass &engine = open({u"<p>", u"text", u"<b", u"c>"});
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(engine.tokenLocation.lineNum, 1);
    EXPECT_EQ(engine.tokenLocation.charNum, 1);
    EXPECT_EQ(engine.linesChecked, 1);
    engine.tokenLocation = LocationRecord{1, 9, 9};
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(engine.token->kind, HtmlTokenClass::kText);
    EXPECT_EQ(engine.tokenLocation, (LocationRecord{1, 9, 9})) << "text opens no markup";
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(engine.tokenLocation.lineNum, 3);
    EXPECT_EQ(engine.linesChecked, 4);
    EXPECT_EQ(engine.tokenizer.line().lineNum, 4);
}

// The scan mode follows the engine where a token changes it: an XML declaration, a DOCTYPE.
// (Raw-text elements: ElementCheckTest and TextContentTest.)
TEST_F(HtmlTokenizerAnswersTest, ScanModeFollowsTheEngine)
{
    ValEngineClass &engine = open({u"<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                   u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><p>"});
    const HtmlScanMode &mode = engine.tokenizer.scanMode();
    std::string seen;
    bool stop = false;
    while (engine.nextHtmlToken()) {
        seen += (seen.empty() ? "" : "|") + u8(engine.token->text).substr(0, 4);
        ASSERT_TRUE(engine.dispatchToken(stop));
        seen += std::string(mode.xmlDeclared ? " decl" : "") + (mode.xmlMode ? " xml" : "");
        EXPECT_EQ(mode.docTypeFlags, engine.docTypeFlagsWord);
    }
    // The XML declaration sets xmlDeclared alone. xmlMode follows with the XHTML DOCTYPE, and both
    // still hold at the p tag.
    EXPECT_EQ(seen, "?xml decl|!DOC decl xml|p decl xml");
}

} // namespace
} // namespace vtl::test
