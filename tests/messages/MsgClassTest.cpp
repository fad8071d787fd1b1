#include "messages/MessagePhrases.h"
#include "messages/MsgClass.h"
#include "MessagesTestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(MsgClassTest, LanguageBlockSelectsTheEnglishText)
{
    struct Case {
        std::u16string_view given;
        std::u16string_view text;
    } cases[] = {
        {u"{ENGLISH: \"Hello\" FRENCH: \"Bonjour\"}", u"Hello"},
        {u"{FRENCH: \"Bonjour\" english: \"Hello\"}", u"Hello"},
        {u"  {ENGLISH: 'Hi', FRENCH: 'Salut'}", u"Hi"},
        // A comma in key position ends the block before a later ENGLISH entry.
        {u"{FRENCH: \"Bonjour\", ENGLISH: \"Hello\"}", u""},
        {u"{FRENCH: \"Bonjour\"}", u""},
        {u"{}", u""},
        {u"x {ENGLISH: \"Hello\"}", u"x {ENGLISH: \"Hello\"}"},
        {u"Plain text.", u"Plain text."},
        // The first token is no "{": an unknown character stops the lexer at once.
        {u"\x0B{ENGLISH: \"Hi\"}", u"\x0B{ENGLISH: \"Hi\"}"},
        {u"{ENGLISH: \"open", u""},
    };
    for (const Case &c : cases) {
        MsgClass msg;
        msg.setText(c.given);
        EXPECT_EQ(u8(msg.text), u8(c.text)) << u8(c.given);
    }
}

TEST(MsgClassTest, BracketNumbersAreReadFromTheLeadingGroups)
{
    struct Case {
        std::u16string_view text;
        int32_t first;
        int32_t second;
    } cases[] = {
        {u"[5] [12] Text", 5, 12},
        {u"[5]  [12] Text", 5, -1},
        {u"[] Text", 0, -1},
        {u"[7]", 7, -1},
        {u"[7", 7, -1},
        {u"[3]\t[4]x", 3, 4},
        {u"{ENGLISH: \"[8] [9] Hi\"}", 8, 9},
    };
    for (const Case &c : cases) {
        MsgClass msg;
        msg.setText(c.text);
        EXPECT_EQ(msg.bracketNumber1, c.first) << u8(c.text);
        EXPECT_EQ(msg.bracketNumber2, c.second) << u8(c.text);
        EXPECT_EQ(msg.text.view(), c.text.substr(0, 1) == u"{" ? std::u16string_view(u"[8] [9] Hi") : c.text);
    }
}

TEST(MsgClassTest, ABuiltTextIsReadAsTheSameCText)
{
    using namespace std::literals;
    const std::u16string_view cases[] = {
        u"[5] [12] Text",
        u"Plain text.",
        u"  {ENGLISH: 'Hi', FRENCH: 'Salut'}",
        u"{ENGLISH: \"[8] [9] Hi\"}",
        u"   ",
        u"",
        u"[4] Cut\0here"sv,
        u"\0after"sv,
        u"[2] x\0"sv,
        u"A longer text of many units, with a 0 unit late\0 in it."sv,
    };
    for (const std::u16string_view given : cases) {
        for (const size_t room : {size_t(0), size_t(4096)}) {
            MsgClass expected;
            expected.set(nullptr, 1, 2, 3, StrStoreW(given).getString(), 4);
            StrStoreW built{StrStoreW::Capacity{room}};
            built += given;
            MsgClass msg;
            msg.set(nullptr, 1, 2, 3, std::move(built), 4);
            EXPECT_EQ(u8(msg.text), u8(expected.text)) << u8(StrStoreW(given)) << " room " << room;
            EXPECT_EQ(msg.bracketNumber1, expected.bracketNumber1) << u8(StrStoreW(given));
            EXPECT_EQ(msg.bracketNumber2, expected.bracketNumber2) << u8(StrStoreW(given));
            EXPECT_EQ(msg.msgNumber, 2);
            EXPECT_EQ(msg.type, 3);
            EXPECT_EQ(msg.msgId, 4);
        }
    }
    // A plain text keeps the block it was built in.
    StrStoreW built(u"[1] A finding.");
    const char16_t *block = built.getString();
    MsgClass msg;
    msg.set(nullptr, 1, -1, 1, std::move(built), -1);
    EXPECT_EQ(msg.text.getString(), block);
}

TEST(MsgClassTest, TextWithoutBracketKeepsEarlierNumbersAndEmptyTextClearsThem)
{
    MsgClass msg;
    msg.setText(u"[5] [12] First");
    msg.setText(u"No brackets");
    EXPECT_EQ(msg.bracketNumber1, 5);
    EXPECT_EQ(msg.bracketNumber2, 12);
    msg.setText(u"");
    EXPECT_EQ(msg.bracketNumber1, -1);
    EXPECT_EQ(msg.bracketNumber2, -1);
    msg.setText(u"Still none");
    EXPECT_EQ(msg.bracketNumber1, -1);
}

TEST(MsgClassTest, SetCopiesFieldsAndReplacesOrDeletesTheCategory)
{
    MsgClass msg;
    const LocationRecord where(3, 14, 2);
    const StrStoreW text(u"[4] Bad value.");
    const StrStoreW category(u"General");
    msg.set(&where, 9, 120, msgtype::kWarning, &text, &category, 2013070200);
    EXPECT_EQ(msg.location, where);
    EXPECT_EQ(msg.sequence, 9);
    EXPECT_EQ(msg.msgNumber, 120);
    EXPECT_EQ(msg.type, msgtype::kWarning);
    EXPECT_EQ(msg.msgId, 2013070200);
    EXPECT_EQ(msg.bracketNumber1, 4);
    EXPECT_EQ(msg.categoryText(), u"General");

    msg.set(nullptr, 1, 2, msgtype::kError, nullptr, nullptr, 5);
    EXPECT_EQ(msg.location, where) << "an absent location leaves it";
    EXPECT_FALSE(msg.category);
    EXPECT_TRUE(msg.text.isEmpty());

    msg.set(nullptr, 1, 2, msgtype::kError, u"wide text", 6);
    EXPECT_EQ(msg.text.view(), u"wide text");
    msg.setCategory(u"");
    EXPECT_FALSE(msg.category);
}

TEST(MsgClassTest, DisplayTextDropsOnlyLeadingBracketNumbers)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view display;
    } cases[] = {
        {u"[12] [3] Missing alt.", u"Missing alt."},
        {u"[12]Missing alt.", u"Missing alt."},
        {u"[12] Missing alt.", u"Missing alt."},
        {u"[12 Missing alt.", u"[12 Missing alt."},
        {u"[AA, 1.4.3; G18] Low contrast.", u"[AA, 1.4.3; G18] Low contrast."},
        {u"No group [1].", u"No group [1]."},
        {u"[1] [2", u"[2"},
        {u"[] Empty.", u"[] Empty."},
        // A bracketed source is part of the text.
        {u"[JSHint] Warning: Missing semicolon.", u"[JSHint] Warning: Missing semicolon."},
        {u"[nsgmls] prolog can't be omitted", u"[nsgmls] prolog can't be omitted"},
        {u"[12] [nsgmls] prolog", u"[nsgmls] prolog"},
    };
    for (const Case &c : cases) {
        MsgClass msg;
        msg.text = c.text;
        StrStoreW out;
        EXPECT_EQ(u8(msg.getDisplayText(out)), u8(c.display)) << u8(c.text);
    }
}

TEST(MsgClassTest, WcagReferencesAreParsedOneAtATime)
{
    struct Case {
        std::u16string_view text;
        int cursorIn;
        std::u16string_view level, criterion, technique;
        int cursorOut;
    } cases[] = {
        {u"[AAA, 2.4.9; H30]", 0, u"AAA", u"2.4.9", u"H30", 16},
        {u"x [AA,,  1.4.3;; G18] y", 0, u"AA", u"1.4.3", u"G18", 20},
        {u"[A, 1.1.1; H37] and [AA, 1.4.3; G18]", 14, u"AA", u"1.4.3", u"G18", 35},
        {u"[A; H37]", 0, u"A", u"", u"", 0},
        {u"[AA, 1.4.3; ]", 0, u"AA", u"1.4.3", u"", 0},
        {u"[AA, 1.4.3; G18", 0, u"AA", u"1.4.3", u"G18", 15},
        {u"no reference", 0, u"", u"", u"", 0},
    };
    for (const Case &c : cases) {
        StrStoreW level(u"old"), criterion(u"old"), technique(u"old");
        int cursor = c.cursorIn;
        MsgClass::parseWcagReference(c.text, cursor, level, criterion, technique);
        EXPECT_EQ(level.view(), c.level) << u8(c.text);
        EXPECT_EQ(criterion.view(), c.criterion) << u8(c.text);
        EXPECT_EQ(technique.view(), c.technique) << u8(c.text);
        EXPECT_EQ(cursor, c.cursorOut) << u8(c.text);
    }
}

TEST(MsgClassTest, RepeatSummaryListsRepeatsWithALine)
{
    MsgClass msg;
    msg.text = u"Bad value.";
    for (auto [line, column] : {std::pair{14, 3}, {0, 5}, {20, 7}}) {
        MsgClass repeat;
        repeat.location = LocationRecord(1, line, column);
        msg.addRepeat(repeat);
    }
    msg.buildRepeatText();
    EXPECT_EQ(u8(msg.text), "Bad value. Message repeated 2 times for (line:char): 14:3, 20:7.");
    EXPECT_EQ(msg.repeatCount, 2);
    ASSERT_TRUE(msg.repeatBaseText);
    EXPECT_EQ(msg.repeatBaseText->view(), u"Bad value.");

    MsgClass single;
    single.text = u"Once.";
    for (int line : {0, 14}) {
        MsgClass repeat;
        repeat.location = LocationRecord(-1, line, -1);
        single.addRepeat(repeat);
    }
    single.buildRepeatText();
    EXPECT_EQ(u8(single.text), "Once. Message repeated 1 time for (line:char): 14:-1.");

    MsgClass none;
    none.text = u"Alone.";
    none.buildRepeatText();
    EXPECT_EQ(none.text.view(), u"Alone.");
    EXPECT_FALSE(none.repeatBaseText);
}

TEST(MsgClassTest, NamesOfTypesGroupsAndSources)
{
    EXPECT_EQ(std::u16string(msgTypeName(1, TypeNameCase::Capitalised)), u"Error");
    EXPECT_EQ(std::u16string(msgTypeName(3, TypeNameCase::Lower)), u"comment");
    EXPECT_EQ(std::u16string(msgTypeName(4, TypeNameCase::Upper)), u"MESSAGE");
    EXPECT_EQ(std::u16string(msgTypeName(0, TypeNameCase::Upper)), u"UNKNOWN");
    EXPECT_EQ(std::u16string(msgTypeName(5, TypeNameCase::Lower)), u"unknown");

    struct Case {
        uint32_t group;
        std::u16string_view source, groupName;
    } cases[] = {
        {0x0, u"", u"normal"},
        {0x1 | 0x2, u"CSS", u"accessibility"},
        {0x2, u"Accessibility", u"accessibility"},
        {0x20 | 0x8, u"JavaScript Lint", u"normal"},
        {0x8 | 0x4, u"HTML Tidy", u"normal"},
        {0x4 | 0x10, u"PHP", u"normal"},
        {0x10 | 0x100, u"Nsgmls", u"normal"},
        {0x100 | 0x80, u"JSLint", u"normal"},
        {0x80 | 0x400, u"XML", u"normal"},
        {0x400 | 0x200, u"JSHint", u"normal"},
        {0x200 | 0x1, u"CSS", u"css"},
    };
    for (const Case &c : cases) {
        MsgClass msg;
        msg.group = c.group;
        EXPECT_EQ(std::u16string(MsgClass::getSourceName(c.group)), c.source) << c.group;
        EXPECT_EQ(std::u16string(msg.getGroupName()), c.groupName) << c.group;
    }
    MsgClass msg;
    for (int32_t type : {0, 5, -1}) {
        msg.type = type;
        EXPECT_EQ(msg.getType(), -1);
    }
    msg.type = 4;
    EXPECT_EQ(msg.getType(), 4);
}

TEST(MessagePhrasesTest, TableHoldsTheSharedTexts)
{
    EXPECT_EQ(messagePhrase(0), nullptr);
    EXPECT_EQ(messagePhrase(27), nullptr);
    EXPECT_EQ(messagePhrase(-1), nullptr);
    const char16_t *lowerNames[] = {u"error", u"warning", u"comment", u"message"};
    for (int type = 1; type <= 4; ++type) {
        EXPECT_EQ(std::u16string(messagePhrase(type)), lowerNames[type - 1]);
        EXPECT_EQ(std::u16string(messagePhrase(type)), msgTypeName(type, TypeNameCase::Lower));
    }
    EXPECT_EQ(std::u16string(messagePhrase(phrase::kShownUpTo5Times)), u"This message is displayed up to 5 times.");
    EXPECT_EQ(std::u16string(messagePhrase(phrase::kLastTimeShown)),
              u"This is the last time this message will be displayed.");
    EXPECT_EQ(std::u16string(messagePhrase(26)),
              u"NOTE: A syntactically invalid or misplaced @namespace at-rule is ignored and invalidates the style "
              u"sheet.");
    for (int n = 1; n < phrase::kCount; ++n)
        EXPECT_NE(std::u16string_view(messagePhrase(n)), u"") << n;
}

} // namespace
} // namespace vtl::test
