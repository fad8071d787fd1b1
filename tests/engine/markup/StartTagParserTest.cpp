// Start tags parsed into their node lists: names, values, quoting and the recovery messages.
#include "engine/EngineTestUtil.h"

#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "support/HeapMeter.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace vtl::test {
namespace {

class StartTagParserTest : public EngineTest {
protected:
    // Tags p, div, br (no end tag), html and body in an always-active category; attributes id,
    // title and alt.
    void SetUp() override
    {
        EngineTest::SetUp();
        category = addAlwaysActiveCategory();
        for (const auto &[name, endKind] : {std::pair{u"p", 1}, {u"div", 0}, {u"br", 2}, {u"html", 1}, {u"body", 1}})
            addItem(CfgStore::kTagNames, name, endKind);
        for (const char16_t *name : {u"id", u"title", u"alt"})
            addItem(CfgStore::kAttributes, name, -1);
    }

    void addItem(int table, const char16_t *name, int32_t endKind)
    {
        NewItemRecord item;
        item.setName(name);
        item.set(category, 0, endKind, -1, -1, -1);
        ASSERT_GE(store().addItem(table, item), 0);
    }

    // An engine whose token is the first markup of the line, as the tokenizer read it.
    ValEngineClass &tokenOf(std::u16string_view line)
    {
        ValEngineClass &engine = prepareHtml({.lines = {line}});
        for (int guard = 0; guard < 100 && engine.nextHtmlToken(); ++guard)
            if (engine.token->kind == HtmlTokenClass::kMarkup)
                return engine;
        ADD_FAILURE() << "no markup in " << u8(line);
        return engine;
    }

    // An engine whose token is the text given, without source locations.
    ValEngineClass &tokenText(std::u16string_view text, uint32_t tokenFlags = 0)
    {
        ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
        engine.token->text = StrStoreEx(StrStoreW(text));
        engine.token->kind = HtmlTokenClass::kMarkup;
        engine.token->flags = tokenFlags;
        return engine;
    }

    static void parse(ValEngineClass &engine, int tagKind = 0, int mode = 1)
    {
        engine.token->resetForTag();
        engine.parseStartTag(tagKind, mode);
    }

    // The node list as "name=value" items joined by "|"; a value written in quotes keeps
    // them as ' or ", an attribute without a value has no "=".
    static std::string nodes(ValEngineClass &engine)
    {
        AttNodeListClass &list = engine.token->attributes;
        std::string out;
        for (uint32_t i = 0; i < list.nodeCount; ++i) {
            AttNodeClass &node = *list.getAt(static_cast<int32_t>(i));
            out += (i ? "|" : "") + u8(node.name);
            if (i == 0 || !node.hasValue)
                continue;
            const std::string quote = node.quoteKind == 2 ? "\"" : node.quoteKind == 1 ? "'" : "";
            out += "=" + quote + u8(node.valueText) + quote;
        }
        return out;
    }

    // The findings as "number@line:column/length" (the message ID when there is no number);
    // onLines leaves out those that stand on no line, such as the summary's.
    static std::string messages(ValEngineClass &engine, bool onLines = false)
    {
        std::string out;
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i) {
            const MsgClass &m = *store.at(i);
            if (onLines && m.location.lineNum < 1)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(m.msgNumber > 0 ? m.msgNumber : m.msgId) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum) + "/" +
                   std::to_string(m.location.charLength);
        }
        return out;
    }

    static std::string textOf(ValEngineClass &engine, int32_t number)
    {
        MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i)
            if (store.at(i)->msgNumber == number || store.at(i)->msgId == number)
                return u8(store.at(i)->text);
        return "none";
    }

    int32_t category = -1;
};

// A document line, its first tag parsed in report mode: the nodes and the findings.
struct ParseCase {
    const char16_t *line;
    std::string nodes;
    std::string messages;
};

TEST_F(StartTagParserTest, TagsFromTheDocument)
{
    const ParseCase cases[] = {
        {u"<p>", "p", ""},
        {u"<p title=\"a\" id='b' alt=c>", "p|title=\"a\"|id='b'|alt=c", ""},
        // No space after a quoted value: error 57 at the next name, and both attributes.
        {u"<p title=\"a\"id=\"b\">", "p|title=\"a\"|id=\"b\"", "57@1:13/1"},
        // A name and "=" at the end of the tag.
        {u"<p title=>", "p|title", "60@1:4/5"},
        // A doubled equals sign stops the tag.
        {u"<p id==x>", "p", "77@1:7/1"},
        // An item that begins with "=" where a name should be.
        {u"<p =x>", "p", "2013030601@1:4/1"},
        // Spaces around "=".
        {u"<p title = \"a\">", "p|title=\"a\"", "61@1:10/1"},
        {u"<p title= \"a\">", "p|title=\"a\"", "61@1:9/1"},
        // A known name straight into a quoted string: the equals sign is taken as missing.
        {u"<p title\"a\">", "p|title=\"a\"", "2012020700@1:9/1"},
        // An unknown name with quotes in it: each quote is reported.
        {u"<p foo\"bar\">", "p|foo\"bar\"", "63@1:7/1 63@1:11/1"},
        // Attributes written alone, in the middle and at the end.
        {u"<p hidden title=\"t\" open>", "p|hidden|title=\"t\"|open", ""},
        // The quoted tag name.
        {u"<\"p\">", "p", "55@1:3/1"},
        // A value holding a reference is decoded.
        {u"<p title=\"a&amp;b\">", "p|title=\"a&b\"", ""},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(u8(c.line));
        ValEngineClass &engine = tokenOf(c.line);
        setEngineOption(engine, 1000, 0x2, false);
        parse(engine);
        EXPECT_EQ(nodes(engine), c.nodes);
        EXPECT_EQ(messages(engine), c.messages);
    }

    // A tag name that is only "=": a document writes it as "<=", which is text, but the parser
    // still stops at it.
    ValEngineClass &equals = tokenText(u"= a");
    parse(equals);
    EXPECT_EQ(nodes(equals), "");
    EXPECT_EQ(messages(equals).substr(0, 3), "77@");

    // The option that accepts spaces around "=".
    ValEngineClass &engine = tokenOf(u"<p title = \"a\">");
    setEngineOption(engine, 1000, 0x2, true);
    parse(engine);
    EXPECT_EQ(messages(engine), "");
}

TEST_F(StartTagParserTest, MessageTexts)
{
    ValEngineClass &engine = tokenOf(u"<p title=>");
    parse(engine);
    EXPECT_EQ(textOf(engine, 60), "Cannot get the value for the \"title\" attribute. Is it missing?");
    EXPECT_TRUE(engine.token->attributes.getAt(1)->skipValueCheck);

    ValEngineClass &doubled = tokenOf(u"<p id==x>");
    parse(doubled);
    EXPECT_EQ(textOf(doubled, 77),
              "The \"p\" tag has a misplaced or invalid equals sign ('='). Cannot check the rest of the tag. If the "
              "equals sign is in an attribute value, then make sure the attribute value is quoted.");

    ValEngineClass &missing = tokenOf(u"<p title\"a\">");
    parse(missing);
    EXPECT_EQ(textOf(missing, 2012020700), "Missing equals sign (=) after the \"title\" attribute name.");
}

TEST_F(StartTagParserTest, SilentParseReportsNothing)
{
    for (const char16_t *line : {u"<p title=\"a\"id=\"b\">", u"<p title=>", u"<p foo\"bar\">", u"<\"p\">"}) {
        SCOPED_TRACE(u8(line));
        ValEngineClass &engine = tokenOf(line);
        parse(engine, 0, 2);
        EXPECT_EQ(messages(engine), "");
        EXPECT_GE(engine.token->attributes.nodeCount, 1u);
    }
}

TEST_F(StartTagParserTest, AttributeWithoutValueCarriesTheNamesLocation)
{
    ValEngineClass &engine = tokenOf(u"<p  disabled>");
    parse(engine);
    ASSERT_EQ(engine.token->attributes.nodeCount, 2u);
    AttNodeClass &node = *engine.token->attributes.getAt(1);
    EXPECT_FALSE(node.hasValue);
    EXPECT_TRUE(node.valueAsWritten.isEmpty());
    EXPECT_TRUE(node.valueText.isEmpty());
    LocationRecord at;
    node.valueAsWritten.getStartLocation(at);
    EXPECT_EQ(at.lineNum, 1);
    EXPECT_EQ(at.charNum, 5);
}

TEST_F(StartTagParserTest, LangAttributesMarkTheToken)
{
    const struct {
        const char16_t *line;
        bool marked;
    } cases[] = {
        {u"<p LANG=\"en\">", true},      {u"<p xml:lang=\"en\">", true}, {u"<p XML:LANG=\"en\">", false},
        {u"<p language=\"en\">", false}, {u"<p title=\"lang\">", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.line));
        ValEngineClass &engine = tokenOf(c.line);
        parse(engine);
        EXPECT_EQ((engine.token->flags & HtmlTokenClass::kHasLang) != 0, c.marked);
    }
}

// Tokens whose flags the tokenizer sets for quoting trouble, given directly.
TEST_F(StartTagParserTest, QuotingRecovery)
{
    const struct {
        const char16_t *text;
        uint32_t flags;
        std::string nodes;
        std::string numbers;
    } cases[] = {
        // A quote never closed: error 56, the rest read as unquoted items.
        {u"p title=\"a b", 0, "p|title=a|b", "56"},
        // With the quoting-trouble flag the value ends before what looks like the next attribute.
        {u"p title=\"a b id=\"c\"", HtmlTokenClass::kQuotingTrouble, "p|title=\"a b\"|id=\"c\"", ""},
        {u"p title=\"a b", HtmlTokenClass::kQuotingTrouble, "p|title=\"a b\"", ""},
        {u"p foo\"bar", HtmlTokenClass::kQuotingTrouble, "p|foo\"bar", ""},
        // Stray quotes after a value are skipped.
        {u"p title=\"a\"\" id=\"b\"", HtmlTokenClass::kStrayQuotes, "p|title=\"a\"|id=\"b\"", ""},
        // Further copies of the closing quote before the end are stepped over without a word.
        {u"p title=\"a\"\"", 0, "p|title=\"a\"", ""},
        {u"p title=\"a\"\"x", 0, "p|title=\"a\"|x", "57"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.text));
        ValEngineClass &engine = tokenText(c.text, c.flags);
        parse(engine);
        EXPECT_EQ(nodes(engine), c.nodes);
        std::string numbers;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            numbers += (numbers.empty() ? "" : " ") + std::to_string(engine.store()->at(i)->msgNumber);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(StartTagParserTest, PlaceholderMayFollowAQuotedValue)
{
    ValEngineClass &engine = tokenText(u"p title=\"a\"!SSI! id=\"b\"!x");
    engine.serverSidePlaceholderCount = 1;
    parse(engine);
    EXPECT_EQ(nodes(engine), "p|title=\"a\"|!SSI!|id=\"b\"|!x");
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->at(0)->msgNumber, 57);
}

// Documents shaped to make a scanner walk the same text again and again.
TEST_F(StartTagParserTest, LongTagsAreReadInOnePass)
{
    std::u16string blanks = u"p title=\"a" + std::u16string(100000, u' ') + u"b";
    std::u16string quotes = u"p title" + std::u16string(100000, u'"');
    const struct {
        std::u16string text;
        uint32_t flags;
    } cases[] = {{blanks, HtmlTokenClass::kQuotingTrouble}, {quotes, 0}, {quotes + u" y", 0}};
    for (const auto &c : cases) {
        ValEngineClass &engine = tokenText(c.text, c.flags);
        const std::clock_t start = std::clock();
        parse(engine, 0, 2);
        const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        EXPECT_EQ(engine.token->attributes.nodeCount, c.text.ends_with(u" y") ? 3u : 2u);
        EXPECT_LT(ms, kShapedRunMs);
    }
}

// A long value read through the job costs its length, on one line and over many lines (each line
// asks whether the quoted-over-lines message is still due; it is given ten times). What the
// value costs is counted in heap blocks and bytes, which a loaded machine does not change: in a
// fragmented heap a block that grows is moved, so the bytes taken are the copying done too. A
// text grown by a fixed step past 200,000 units took the square of its length; a copy or a scan
// per line shows as blocks or bytes that outgrow the value.
TEST_F(StartTagParserTest, LongValuesCostTheirLength)
{
    constexpr int kUnits = 240000;
    const struct {
        const char *shape;
        std::u16string_view piece; // repeated to make the value
        int quotedOverLines;
    } shapes[] = {
        {"one line", u"abc", 0},
        {"a line per three units", u"ab\n", 10},
        {"a line per sixty units", u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefg\n", 10},
    };
    struct Cost {
        size_t blocks, bytes, peak;
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.shape);
        auto costOf = [&](int units) {
            std::u16string text = u"<p class=\"";
            for (int i = 0; i < units / int(shape.piece.size()); ++i)
                text += shape.piece;
            text += u"\">x";
            const int32_t job = newJob({.lines = {text}});
            Cost cost{};
            int32_t result = -1;
            {
                HeapMeter meter;
                result = VTLRunJob(nullptr, validator, job, 0);
                cost = {meter.blocks(), meter.taken(), meter.peak()};
            }
            int quotedOverLines = 0;
            if (ValEngineClass *engine = result >= 0 ? engineOf(result) : nullptr)
                for (int32_t i = 0; i < engine->store()->count(); ++i)
                    quotedOverLines += engine->store()->at(i)->msgNumber == 2011061600;
            EXPECT_EQ(quotedOverLines, shape.quotedOverLines);
            return cost;
        };
        costOf(kUnits / 8); // the first run of a validator loads what every run shares
        const Cost small = costOf(kUnits);
        const Cost large = costOf(4 * kUnits);
        // Blocks go with the lines; bytes may also go with where a block that grows by half its
        // size stands in its growth, up to half as much again.
        EXPECT_LE(double(large.blocks), 4.4 * double(small.blocks))
            << small.blocks << " blocks against " << large.blocks;
        EXPECT_LE(double(large.bytes), 6.5 * double(small.bytes)) << small.bytes << " bytes against " << large.bytes;
        EXPECT_LE(double(large.peak), 6.5 * double(small.peak)) << small.peak << " bytes held against " << large.peak;
        // A few copies of the value's two bytes a unit, and a small record a line.
        EXPECT_LE(large.bytes, size_t(4 * kUnits) * 100);
        EXPECT_LE(large.peak, size_t(4 * kUnits) * 32);
    }
}

TEST_F(StartTagParserTest, QuestionMarkEndsAQuotedValueOnlyInAProcessingInstruction)
{
    ValEngineClass &pi = tokenText(u"xml version=\"1.0\"?");
    parse(pi, 2);
    EXPECT_EQ(nodes(pi), "xml|version=\"1.0\"|?");
    EXPECT_EQ(messages(pi), "");

    ValEngineClass &tag = tokenText(u"xml version=\"1.0\"?");
    parse(tag, 0);
    EXPECT_NE(messages(tag).find("57@"), std::string::npos);
}

TEST_F(StartTagParserTest, EmptyElementSlash)
{
    const struct {
        const char16_t *line;
        uint32_t group1000;
        bool slash;
        std::string nodes;
        std::string messages;
    } cases[] = {
        {u"<br />", 0x10000, true, "br", ""},
        {u"<br/>", 0x10000, true, "br", ""},
        {u"<br/>", 0x10000 | 0x100000, true, "br", "109@1:3/1"},
        {u"<br / >", 0x10000, true, "br", "2013050900@1:5/1"},
        {u"<p title=\"x\"/>", 0x10000, true, "p|title=\"x\"", ""},
        // An unquoted value ending in "/" keeps it, with or without blanks after its "=".
        {u"<p title=a/>", 0x10000, false, "p|title=a/", ""},
        {u"<p title= a/>", 0x10000, false, "p|title=a/", "61@1:9/1"},
        {u"<p x a/>", 0x10000, true, "p|x|a", ""},
        // Not recognised without the option: "br/" is an unknown element.
        {u"<br/>", 0, false, "br/", "-1@1:2/3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.line));
        ValEngineClass &engine = tokenOf(c.line);
        setEngineOption(engine, 1000, 0x10000 | 0x100000 | 0x2, false);
        setEngineOption(engine, 1000, c.group1000, true);
        parse(engine);
        EXPECT_EQ((engine.token->attributes.tagFlags & AttNodeListClass::kEmptyElementSlash) != 0, c.slash);
        EXPECT_EQ(nodes(engine), c.nodes);
        EXPECT_EQ(messages(engine), c.messages);
        // The token keeps the tag as written, its "/" included.
        const std::u16string_view line(c.line);
        EXPECT_EQ(u8(engine.token->text), u8(line.substr(1, line.size() - 2)));
    }

    ValEngineClass &bare = tokenText(u" /");
    setEngineOption(bare, 1000, 0x10000, true);
    parse(bare);
    EXPECT_EQ(textOf(bare, 88), "Missing end tag.");
}

// The "/>" rule alone: the tag's element stands open inside the elements given.
TEST_F(StartTagParserTest, SelfClosingStartTagOfANonVoidElement)
{
    const std::string advice = "Self-closing start tags ending in \"/>\" are allowed only for void elements that "
                               "can't contain anything, like \"br\", \"hr\", \"img\", \"input\", \"link\", "
                               "\"meta\", etc. ";
    const std::string note =
        "Note: Self-closing start tags are also allowed for foreign elements (such as SVG and MathML elements).";
    const struct {
        std::initializer_list<std::u16string_view> open;
        uint32_t docType;
        bool xml;
        bool noteOption;
        int32_t id;
        std::string text;
    } cases[] = {
        {{u"html", u"body", u"div"},
         0x400,
         false,
         false,
         2012021400,
         advice + "Instead, use a separate \"</div>\" end tag."},
        {{u"html", u"body", u"div"},
         0x40000,
         false,
         false,
         2012021401,
         advice + "Instead, use a separate \"</div>\" end tag."},
        {{u"html", u"body", u"div"},
         0x40000 | 0x100000,
         true,
         false,
         2012021500,
         advice + "Instead, use a separate \"</div>\" end tag."},
        {{u"html", u"body", u"div"},
         0x40000,
         true,
         true,
         2012021501,
         advice + "Instead, use a separate \"</div>\" end tag. " + note},
        // A name the configuration does not know gets no end-tag advice.
        {{u"html", u"body", u"spot"}, 0x400, false, true, 2012021400, advice + note},
        {{u"html", u"body", u"br"}, 0x400, false, false, 0, ""},
        {{u"body", u"div"}, 0x400, false, false, 0, ""},
        {{u"html", u"svg", u"div"}, 0x400, false, false, 0, ""},
        {{u"html", u"math"}, 0x400, false, false, 0, ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = tokenOf(u"<x>");
        StructureStoreW &tree = *engine.structure();
        tree.reset();
        for (std::u16string_view name : c.open) {
            StrStoreEx n{StrStoreW(name)};
            tree.addItem(StructureItem::kStartTag, &n, -1, 0, -1, 0);
        }
        engine.token->attributes.tagNameNode->name = StrStoreEx(StrStoreW(*(c.open.end() - 1)));
        engine.docTypeFlagsWord = c.docType;
        engine.xmlMode = c.xml;
        setEngineOption(engine, 1001, 0x200, c.noteOption);
        SCOPED_TRACE(u8(engine.token->attributes.tagNameNode->name) + " " + std::to_string(c.docType));
        engine.checkSelfClosingStartTag();
        if (c.id == 0) {
            EXPECT_EQ(engine.store()->count(), 0);
            continue;
        }
        ASSERT_EQ(engine.store()->count(), 1);
        EXPECT_EQ(engine.store()->at(0)->msgId, c.id);
        EXPECT_EQ(engine.store()->at(0)->type, msgtype::kError);
        EXPECT_EQ(u8(engine.store()->at(0)->text), c.text);
    }
}

TEST_F(StartTagParserTest, QuotedAttributeName)
{
    ValEngineClass &engine = tokenOf(u"<p \"title\"=\"a\">");
    parse(engine);
    EXPECT_EQ(nodes(engine), "p|title=\"a\"");
    ASSERT_EQ(engine.store()->count(), 1);
    const MsgClass &m = *engine.store()->at(0);
    EXPECT_EQ(u8(m.text), "The expected attribute \"title\" is in quotation marks. Attribute names cannot be enclosed "
                          "in quotation marks. Could this be a misplaced attribute value?");
    EXPECT_EQ(m.msgId, -1);
    EXPECT_EQ(m.location.charNum, 5);
    EXPECT_EQ(m.location.charLength, 1);
}

TEST_F(StartTagParserTest, QuotedAttributeNameHookRewritesOrCancels)
{
    giveProgram(9, u"function onAttributeQuotedMessage() {"
                   u"  $seen = $oaqm_attname;"
                   u"  if ($oaqm_attname == 'id') { $oaqm_msgflags = 0; }"
                   u"  $oaqm_msgid = '123'; $oaqm_msgtext = 'quoted ' + $oaqm_attname;"
                   u"}");
    ValEngineClass &engine = tokenOf(u"<p \"title\"=\"a\">");
    parse(engine);
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(u8(engine.store()->at(0)->text), "quoted title");
    EXPECT_EQ(engine.store()->at(0)->msgId, 123);
    EXPECT_EQ(u8(*engine.variableText(u"seen")), "title");
    EXPECT_EQ(engine.currentAttIndex, 1);

    ValEngineClass &cancelled = tokenOf(u"<p \"id\"=\"a\">");
    parse(cancelled);
    EXPECT_EQ(messages(cancelled), "");
}

TEST_F(StartTagParserTest, AtMostAThousandAttributes)
{
    auto tagWith = [](int attributes) {
        std::u16string text = u"p";
        for (int i = 0; i < attributes; ++i)
            text += u" a" + std::u16string(1, u'a' + i % 26) + std::u16string(1, u'a' + i / 26 % 26) +
                    std::u16string(1, u'a' + i / 676);
        return text;
    };
    ValEngineClass &full = tokenText(tagWith(1000));
    parse(full);
    EXPECT_EQ(full.token->attributes.nodeCount, 1001u);
    EXPECT_FALSE(full.stateWord & enginestate::kStop);
    EXPECT_EQ(messages(full), "");

    ValEngineClass &over = tokenText(tagWith(1001));
    parse(over);
    EXPECT_EQ(over.token->attributes.nodeCount, 1001u);
    EXPECT_TRUE(over.stateWord & enginestate::kStop);
    ASSERT_EQ(over.store()->count(), 1);
    EXPECT_EQ(u8(over.store()->at(0)->text),
              "This tag has more than 1000 attributes. The rest of the document was not checked.");
    EXPECT_EQ(over.store()->at(0)->msgId, -1);
    // Read again for its links: the check has already ended and says so only once.
    parse(over, 0, 2);
    EXPECT_EQ(over.store()->count(), 1);

    // A tag read only for its links says why the check ends too.
    ValEngineClass &silent = tokenText(tagWith(1001));
    parse(silent, 0, 2);
    EXPECT_TRUE(silent.stateWord & enginestate::kStop);
    EXPECT_EQ(silent.store()->count(), 1);
}

// Whole documents through the job: the findings on the document's lines.
TEST_F(StartTagParserTest, DocumentsThroughTheJob)
{
    const std::string instead = "Instead, use a separate \"</div>\" end tag.";
    const struct {
        const char16_t *line;
        std::string messages;
        int32_t number;
        std::string text;
    } cases[] = {
        {u"<p title=\"a\"id=\"b\">x", "-1@1:4/5 -1@1:13/2 57@1:13/1", 57, ""},
        {u"<p title=>x", "-1@1:4/5 60@1:4/5", 60, "Cannot get the value for the \"title\" attribute. Is it missing?"},
        {u"<p id==x>x", "77@1:7/1", 77,
         "The \"p\" tag has a misplaced or invalid equals sign ('='). Cannot check the rest of the tag. If the "
         "equals sign is in an attribute value, then make sure the attribute value is quoted."},
        {u"<html><body><div/>", "2012021400@1:14/3 314@1:14/3", 2012021400, ""},
        {u"<html><body><br/>", "", 0, ""},
    };
    VTLSetFlag(validator, 1000, 0x10000, 1);
    // The attributes belong to no tag here: each also gets the unknown-attribute message (-1).
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.line));
        ValEngineClass &engine = *engineOf(run({.lines = {c.line}}));
        EXPECT_EQ(messages(engine, true), c.messages);
        if (!c.text.empty()) {
            EXPECT_EQ(textOf(engine, c.number), c.text);
        }
    }
    // A tag over two lines: the findings stand where their characters are.
    EXPECT_EQ(messages(*engineOf(run({.lines = {u"<p", u"  title=\"a\"id=\"b\" alt=>x"}})), true),
              "-1@2:3/5 -1@2:12/2 57@2:12/1 -1@2:19/3 60@2:19/3");

    // Without the extended texts the advice ends the message.
    VTLSetFlag(validator, 1001, 0x200, 0);
    ValEngineClass &engine = *engineOf(run({.lines = {u"<html><body><div/>"}}));
    EXPECT_TRUE(textOf(engine, 2012021400).ends_with(instead)) << textOf(engine, 2012021400);
}

// More than 1000 attributes: one error, no further token, and no congratulation.
TEST_F(StartTagParserTest, TooManyAttributesEndTheCheck)
{
    std::u16string tag = u"<p";
    for (int i = 0; i < 1001; ++i)
        tag += u" a" + std::u16string(1, u'a' + i % 26) + std::u16string(1, u'a' + i / 26 % 26) +
               std::u16string(1, u'a' + i / 676);
    tag += u">";
    ValEngineClass &engine = *engineOf(run({.lines = {tag, u"<p title=>"}}));
    int errors = 0;
    MsgStoreW &store = *engine.store();
    for (int32_t i = 0; i < store.count(); ++i) {
        const MsgClass &m = *store.at(i);
        EXPECT_FALSE(u8(m.text).starts_with("Congratulations")) << u8(m.text);
        EXPECT_NE(m.msgNumber, 60) << "the line after the tag was read";
        if (u8(m.text) == "This tag has more than 1000 attributes. The rest of the document was not checked.") {
            ++errors;
            EXPECT_EQ(m.type, msgtype::kError);
            EXPECT_EQ(m.msgId, -1);
            // At the name of the attribute that is one too many.
            EXPECT_EQ(m.location.lineNum, 1);
            EXPECT_EQ(m.location.charNum, 4 + 5 * 1000);
            EXPECT_EQ(m.location.charLength, 4);
        }
    }
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace vtl::test
