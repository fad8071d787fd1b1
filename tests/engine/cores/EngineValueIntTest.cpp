// The numbered integers of getValueInt: without an engine, in an engine prepared with a
// document read into its tree, and the program-type refusals.
#include "engine/HtmlDocumentTestUtil.h"

#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"

#include <ctime>
#include <string>

namespace vtl::test {
namespace {

constexpr int32_t kWrongProgramType = 2013070200;

std::string errorText(const ErrorStoreW &error)
{
    return error.hasError() && error.text() ? u8(*error.text()) : "";
}

class EngineValueIntTest : public HtmlDocumentTest {
protected:
    // The document read into the tree; the token is the end tag of the named element, and an
    // end-tag program runs.
    ValEngineClass &closed(std::u16string_view line, std::u16string_view name)
    {
        ValEngineClass &engine = open({line});
        feed(engine);
        StrStoreEx tagName{StrStoreW(name)};
        tagName.startLocation =
            LocationRecord(static_cast<int32_t>(name.size()), 1, static_cast<int32_t>(line.rfind(u"</")) + 3);
        tagName.flags |= StrStoreEx::kStartLocationValid;
        engine.token->attributes.nodeCount = 1;
        engine.token->attributes.getAt(0)->name = tagName;
        engine.interpreter->programType = progtype::kEndTag;
        return engine;
    }

    static int32_t value(ValEngineClass &engine, int32_t number)
    {
        ErrorStoreW error;
        const int32_t v = getValueInt(*engine.interpreter, error, number);
        EXPECT_FALSE(error.hasError()) << number << ": " << errorText(error);
        return v;
    }
};

// An interpreter of a configuration load has no document engine: the numbers that read one
// give fixed neutral values, the others answer as ever.
TEST_F(EngineValueIntTest, WithoutAnEngine)
{
    struct Case {
        int32_t number;
        int32_t programType;
        int32_t expected;
    };
    const Case cases[] = {
        {5, progtype::kConfigurationLoad, 1},
        {1, progtype::kConfigurationLoad, -1},
        {9, progtype::kConfigurationLoad, -1},
        {20, progtype::kConfigurationLoad, -1},
        {22, progtype::kConfigurationLoad, 0},
        {26, progtype::kConfigurationLoad, 0},
        {38, progtype::kConfigurationLoad, 1},
        {45, progtype::kConfigurationLoad, 0},
        {85, progtype::kConfigurationLoad, 0},
        {48, progtype::kConfigurationLoad, -1},
        {0, progtype::kConfigurationLoad, -1},
        {124, progtype::kConfigurationLoad, -1},
        {13, progtype::kConfigurationLoad, 0},
        {21, progtype::kAttribute, -1},
        {23, progtype::kEndTag, -1},
        {41, progtype::kEndTag, -1},
        {44, progtype::kEndTag, 1},
        {25, progtype::kStartTag, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        InterpreterW in;
        in.programType = c.programType;
        ErrorStoreW error;
        EXPECT_EQ(getValueInt(in, error, c.number), c.expected);
        EXPECT_FALSE(error.hasError()) << errorText(error);
    }
}

TEST_F(EngineValueIntTest, TheClockIsLocalTime)
{
    InterpreterW in;
    ErrorStoreW error;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int32_t year = getValueInt(in, error, 100);
    // A call at the turn of the year may read the next one.
    EXPECT_TRUE(year == local.tm_year + 1900 || year == local.tm_year + 1901) << year;
    const int32_t month = getValueInt(in, error, 101);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_GE(getValueInt(in, error, 106), 0);
    EXPECT_LT(getValueInt(in, error, 106), 1000);
    const int32_t weekday = getValueInt(in, error, 107);
    EXPECT_GE(weekday, 0);
    EXPECT_LE(weekday, 6);
}

TEST_F(EngineValueIntTest, ProgramTypeRefusals)
{
    struct Case {
        int32_t number;
        int32_t programType;
        int32_t expected;
        const char *name;
    };
    const Case cases[] = {
        {21, progtype::kStartTag, -1, "getValueInt(21)"},    {25, progtype::kText, 0, "getValueInt(25)"},
        {25, progtype::kEndTag, 0, "getValueInt(25)"},       {44, progtype::kStartTag, 1, "getValueInt(44)"},
        {23, progtype::kStartTag, -1, "getValueInt(23/41)"}, {41, progtype::kText, -1, "getValueInt(23/41)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        ValEngineClass &engine = open({u"x"});
        // The tree's current node is the root, which has no text: -1 only when none is found.
        engine.interpreter->programType = c.programType;
        ErrorStoreW error;
        const int32_t v = getValueInt(*engine.interpreter, error, c.number);
        if (c.number != 23 && c.number != 41) {
            EXPECT_EQ(v, c.expected);
        }
        EXPECT_EQ(error.code(), kWrongProgramType);
        EXPECT_EQ(errorText(error), std::string("cannot do this or use this function in this program type: ") + c.name);
    }
}

// An error the program already holds: the refusing numbers give their failure value and keep it.
TEST_F(EngineValueIntTest, AnErrorAlreadyHeld)
{
    ValEngineClass &engine = open({u"x"});
    engine.interpreter->programType = progtype::kAttribute;
    engine.currentAttIndex = 2;
    ErrorStoreW error;
    error.set(42, u"earlier");
    EXPECT_EQ(getValueInt(*engine.interpreter, error, 21), -1);
    EXPECT_EQ(getValueInt(*engine.interpreter, error, 44), 1);
    EXPECT_EQ(getValueInt(*engine.interpreter, error, 25), 0);
    EXPECT_EQ(error.code(), 42);

    ErrorStoreW clean;
    EXPECT_EQ(getValueInt(*engine.interpreter, clean, 21), 2);
}

TEST_F(EngineValueIntTest, TextOfTheClosedElement)
{
    ValEngineClass &engine = closed(u"<p> Caf&eacute; </p>", u"p");
    InterpreterW &in = *engine.interpreter;
    EXPECT_EQ(value(engine, 23), 4);
    EXPECT_EQ(textVariable(engine, u"getvalueint23content"), "Caf\xC3\xA9");
    // The first character of the text, the blank before "Caf".
    EXPECT_EQ(in.valueLocation.lineNum, 1);
    EXPECT_EQ(in.valueLocation.charNum, 4);

    // An empty element stands at its end tag's name.
    ValEngineClass &empty = closed(u"<p></p>", u"p");
    EXPECT_EQ(value(empty, 23), 0);
    EXPECT_EQ(textVariable(empty, u"getvalueint23content"), "");
    EXPECT_EQ(empty.interpreter->valueLocation.charNum, 6);

    // No element of the end tag's name: nothing is set.
    ValEngineClass &other = closed(u"<p>x</p>", u"div");
    EXPECT_EQ(value(other, 23), -1);
    EXPECT_EQ(textVariable(other, u"getvalueint23content"), "missing");
}

TEST_F(EngineValueIntTest, ContentOfTheClosedElement)
{
    struct Case {
        const char16_t *line;
        int32_t expected;
    };
    const Case cases[] = {
        {u"<a><img src=x></a>", 1},    {u"<a> </a>", 0},        {u"<a><span><IMG></span></a>", 1},
        {u"<a><span> </span></a>", 0}, {u"<a><b>x</b></a>", 1}, {u"<a><object></object></a>", 1},
        {u"<a><!-- note --></a>", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.line)));
        EXPECT_EQ(value(closed(c.line, u"a"), 44), c.expected);
    }
    // No element of that name to look at.
    EXPECT_EQ(value(closed(u"<b></b>", u"a"), 44), 1);
}

// The last child of the tree's current element: an element one of whose children starts with a
// line break.
TEST_F(EngineValueIntTest, LastChildStartsWithALineBreak)
{
    ValEngineClass &broken = open({u"<p>", u"x</p>"});
    feed(broken);
    EXPECT_EQ(value(broken, 82), 1);
    ValEngineClass &joined = open({u"<p>x", u"y</p>"});
    feed(joined);
    EXPECT_EQ(value(joined, 82), 0);
    ValEngineClass &empty = open({u"x"});
    EXPECT_EQ(value(empty, 82), 0);
}

TEST_F(EngineValueIntTest, TreeCounters)
{
    ValEngineClass &engine = open({u"x"});
    StructureStoreW &tree = *engine.structure();
    // The tree counts from the start: no tags yet.
    EXPECT_EQ(value(engine, 9), 0);
    EXPECT_EQ(value(engine, 86), 0);
    StrStoreEx p{StrStoreW(u"p")};
    tree.addItem(StructureItem::kStartTag, &p, -1, 0, -1, 0);
    StructureItem implied;
    StrStoreEx body{StrStoreW(u"body")};
    implied.type = StructureItem::kImpliedStartTag;
    implied.name = &body;
    implied.itemFlags = StructureItem::kImplied;
    tree.addToken(implied);
    tree.addItem(StructureItem::kEndTag, &p, -1, 0, -1, 0);
    EXPECT_EQ(value(engine, 9), 2);
    EXPECT_EQ(value(engine, 86), 1);
    EXPECT_EQ(value(engine, 87), 1);
    EXPECT_EQ(value(engine, 10), 1);
}

TEST_F(EngineValueIntTest, ByteOffsetOfTheCurrentPosition)
{
    // The tokenizer stops before each "<": a text token ends there.
    ValEngineClass &engine = open({u"abcdefghij<p>klmnop", u"\u00e9t\u00e9<b> x"});
    ASSERT_TRUE(engine.nextHtmlToken());
    EXPECT_EQ(value(engine, 85), 10);
    const int32_t lineBreak = FileStoreW::getLineBreakLength(engine.jobDocument()->lineBreakKind);
    ASSERT_TRUE(engine.nextHtmlToken());
    ASSERT_TRUE(engine.nextHtmlToken());
    // Two-byte letters before the position count twice.
    EXPECT_EQ(value(engine, 85), 19 + lineBreak + 5);

    // Past 1024 bytes of whole lines the sum stops at the first line that crosses it.
    const std::u16string longLine(1000, u'a');
    ValEngineClass &big = open({longLine, longLine, longLine, u"<x>"});
    ASSERT_TRUE(big.nextHtmlToken());
    const int32_t offset = value(big, 85);
    EXPECT_GT(offset, 1024);
    EXPECT_EQ(offset, 2 * (1000 + lineBreak));
}

TEST_F(EngineValueIntTest, EngineWordsAndOptions)
{
    ValEngineClass &engine = open({u"x"}, 0x18112);
    EXPECT_EQ(value(engine, 22), 0x18112);
    EXPECT_EQ(value(engine, 24), 0);
    engine.stateWord |= enginestate::kPhpSeen;
    EXPECT_EQ(value(engine, 45), 1);
    EXPECT_EQ(value(engine, 50) & 0x400, 0x400);
    setEngineOption(engine, VTL_VF_VALIDATOR2, 0x100000 | 0x400000, true);
    EXPECT_EQ(value(engine, 26), 1);
    EXPECT_EQ(value(engine, 28), 1);
    EXPECT_EQ(value(engine, 30), 1);
    setEngineOption(engine, VTL_VF_VALIDATOR2, 0x100000, false);
    EXPECT_EQ(value(engine, 30), 0);
    EXPECT_EQ(value(engine, 8), 1);
    engine.styleChecker().programStrings.add(StrStoreW(u"zoom"), StringArrayStore::kAppend);
    EXPECT_EQ(value(engine, 37), 1);
    // A start tag written with "/" before its ">".
    engine.interpreter->programType = progtype::kStartTag;
    engine.token->attributes.tagFlags |= AttNodeListClass::kEmptyElementSlash;
    EXPECT_EQ(value(engine, 25), 1);
    engine.token->attributes.tagFlags &= ~AttNodeListClass::kEmptyElementSlash;
    EXPECT_EQ(value(engine, 25), 0);
    // One character; a document without a known line end counts 1.5 units a line.
    const int32_t lineBreak = FileStoreW::getLineBreakLength(engine.jobDocument()->lineBreakKind);
    EXPECT_EQ(value(engine, 17), 1 + (lineBreak ? lineBreak : 1));
}

} // namespace
} // namespace vtl::test
