#include "config/TagStoreW.h"
#include "config/ConfigTestUtil.h"
#include "platform/forms/Notifier.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace vtl;
using namespace vtl::test;

namespace {

// Reads one record from the bytes; `left` gets the bytes the read did not consume.
bool loadRecord(TagStoreW &item, const std::string &bytes, long *left = nullptr)
{
    std::FILE *file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    const bool ok = item.load(file);
    if (left) {
        const long here = std::ftell(file);
        *left = static_cast<long>(bytes.size()) - here;
    }
    std::fclose(file);
    return ok;
}

std::string saveRecord(const TagStoreW &item, bool force, bool *ok)
{
    std::FILE *file = std::tmpfile();
    *ok = item.save(file, force);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    if (!bytes.empty()) {
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    std::fclose(file);
    return bytes;
}

} // namespace

TEST(TagStoreW, PropertiesReadUnsetAndLengthenTheListToTheIndexAsked)
{
    TagStoreW item;
    EXPECT_EQ(item.getInt(0), -1);
    EXPECT_EQ(item.getInt(7), -1);
    EXPECT_EQ(values(item.props), std::vector<int32_t>(8, -1));
    EXPECT_EQ(item.getInt(50), -1);
    EXPECT_EQ(item.getInt(-1), -1);
    EXPECT_EQ(item.props.count(), 8u);

    EXPECT_TRUE(item.setInt(10, 3));
    EXPECT_EQ(item.props.count(), 11u);
    EXPECT_EQ(item.getInt(10), 3);
    EXPECT_TRUE(item.setInt(2, 0));
    EXPECT_EQ(item.getInt(2), 0);
}

TEST(TagStoreW, SetIntRefusesNumbersAbove49AndNegativeValues)
{
    struct Case {
        int number;
        int32_t value;
    } cases[] = {{50, 1}, {-1, 1}, {3, -1}, {3, -2}};
    for (const Case &c : cases) {
        TagStoreW item;
        EXPECT_FALSE(item.setInt(c.number, c.value)) << c.number << " " << c.value;
        EXPECT_EQ(item.props.count(), 0u);
    }
}

TEST(TagStoreW, SetListTakesOverTheGivenListAndIgnoresNumbersAbove4)
{
    TagStoreW item;
    item.intList[2] = intList({9});
    IntStoreW given = intList({1, 2, 3});
    item.setList(2, given);
    EXPECT_EQ(values(item.intList[2]), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(given.count(), 0u);
    IntStoreW other = intList({4});
    item.setList(5, other);
    EXPECT_EQ(values(other), std::vector<int32_t>{4});
}

TEST(TagStoreW, ProgramsAreCompiledOnceAndDroppedWhenTheirTextChanges)
{
    TagStoreW item;
    ASSERT_TRUE(item.setStringStore(u"a b", 1));
    QzProgramStore *first = item.getProgram(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count, 2);
    EXPECT_EQ(item.getProgram(1), first);

    EXPECT_TRUE(item.setStringStore(u"a b", 1));
    EXPECT_EQ(item.program[1].get(), first);

    EXPECT_TRUE(item.setStringStore(u"c", 1));
    EXPECT_EQ(item.program[1], nullptr);
    EXPECT_EQ(item.getProgram(1)->count, 1);

    EXPECT_TRUE(item.setStringStore(nullptr, 1));
    EXPECT_EQ(u8(item.programText[1]), "");
    EXPECT_EQ(item.program[1], nullptr);
}

TEST(TagStoreW, SlotsAbove3Raise)
{
    TagStoreW item;
    EXPECT_EQ(messageOf([&] { item.getProgram(4); }), "TagStoreW::getProgram(): index too big");
    EXPECT_EQ(messageOf([&] { item.setStringStore(u"x", 4); }), "TagStoreW::setStringStore(): index too big");
}

TEST(TagStoreW, AFaultyProgramIsReportedOnceAndKept)
{
    NoticeCapture capture;
    TagStoreW item;
    item.setStringStore(u"(", 0);
    QzProgramStore *program = item.getProgram(0);
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->hasError());
    EXPECT_EQ(item.getProgram(0), program);
    ASSERT_EQ(capture.notices().size(), 1u);
    EXPECT_EQ(u8(capture.notices()[0].caption), "Error Tokenizing a Tag Name Program");
}

TEST(TagStoreW, EnsureProgramTextsGivesEverySlotABlock)
{
    TagStoreW item;
    // A new item holds no blocks for texts it does not have.
    for (const StrStoreW &text : item.programText)
        EXPECT_EQ(text.capacity(), 0u);
    item.setStringStore(u"kept", 2);
    item.ensureProgramTexts();
    for (int s = 0; s < TagStoreW::kTextSlots; ++s) {
        EXPECT_NE(item.programText[s].data(), nullptr) << s;
        if (s != 2) {
            EXPECT_GE(item.programText[s].capacity(), 32u) << s;
        }
    }
    EXPECT_EQ(u8(item.programText[2]), "kept");
    EXPECT_EQ(u8(item.programText[0]), "");
}

TEST(TagStoreW, RecordsOfVersions2To4ReadTheSameLayout)
{
    for (int32_t version : {2, 3, 4}) {
        ItemRecord record;
        record.version = version;
        record.id = 7;
        record.type = 100;
        record.category = 3;
        record.name = u"href";
        record.lists = {{1}, {}, {2, 3}, {}, {4}};
        record.props = {4, -1, 0};
        record.texts = {u"t0", u"", u"t2"};
        TagStoreW item;
        long left = -1;
        ASSERT_TRUE(loadRecord(item, record.bytes().data, &left)) << version;
        EXPECT_EQ(left, 0);
        EXPECT_EQ(item.recordVersion, version);
        EXPECT_EQ(item.itemId, 7);
        EXPECT_EQ(item.itemType, 100);
        EXPECT_EQ(item.category, 3);
        EXPECT_EQ(u8(item.name.view()), "href");
        EXPECT_EQ(values(item.intList[2]), (std::vector<int32_t>{2, 3}));
        EXPECT_EQ(values(item.intList[4]), std::vector<int32_t>{4});
        EXPECT_EQ(values(item.props), (std::vector<int32_t>{4, -1, 0}));
        EXPECT_EQ(u8(item.programText[0]), "t0");
        EXPECT_EQ(u8(item.programText[2]), "t2");
        EXPECT_EQ(u8(item.programText[3]), "");
    }
}

TEST(TagStoreW, AVersion1RecordCarriesItsPropertiesInTheHead)
{
    TagStoreW item;
    long left = -1;
    ASSERT_TRUE(loadRecord(item, itemVersion1(5, 0, 2, {3, -1, 6, 0, 9}, u"td").data, &left));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(item.recordVersion, 1);
    EXPECT_EQ(item.itemId, 5);
    EXPECT_EQ(item.category, 2);
    EXPECT_EQ(u8(item.name.view()), "td");
    EXPECT_EQ(values(item.props), (std::vector<int32_t>{3, -1, 6, 0, 9}));
    for (const StrStoreW &text : item.programText)
        EXPECT_EQ(u8(text), "");
}

TEST(TagStoreW, ATextCountAbove4ReadsFourTexts)
{
    ItemRecord record;
    record.name = u"p";
    record.texts = {u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
    Bytes bytes = record.bytes();
    TagStoreW item;
    long left = -1;
    ASSERT_TRUE(loadRecord(item, bytes.data, &left));
    EXPECT_EQ(u8(item.programText[3]), "d");
    // The three texts beyond the fourth are left for the next record: 3 x 10 bytes.
    EXPECT_EQ(left, 30);
}

TEST(TagStoreW, DamagedRecordsFailAndUncheckedFieldsStayEmpty)
{
    ItemRecord good;
    good.name = u"p";
    const std::string bytes = good.bytes().data;

    TagStoreW v5;
    std::string version5 = bytes;
    version5[0] = 5;
    EXPECT_FALSE(loadRecord(v5, version5));
    TagStoreW v0;
    std::string version0 = bytes;
    version0[0] = 0;
    EXPECT_FALSE(loadRecord(v0, version0));

    // Cut before the property list: every list must load.
    TagStoreW shortItem;
    EXPECT_FALSE(loadRecord(shortItem, bytes.substr(0, bytes.size() - 44)));

    // A text of kind 3 is skipped over as far as its record went, and the item still loads.
    ItemRecord odd;
    odd.name = u"q";
    odd.texts = {};
    Bytes b = odd.bytes();
    b.data.resize(b.data.size() - 4);
    b.i32(1).i32(3).i32(0);
    TagStoreW item;
    EXPECT_TRUE(loadRecord(item, b.data));
    EXPECT_EQ(u8(item.programText[0]), "");
}

TEST(TagStoreW, SaveWritesVersion4AndRefusesOlderRecordsUnlessForced)
{
    TagStoreW item;
    item.itemId = 3;
    item.itemType = 1;
    item.category = 0;
    item.name.setString(u"br");
    item.intList[1] = intList({8});
    item.setInt(1, 5);
    item.setStringStore(u"x", 3);
    item.recordVersion = 2;

    bool ok = true;
    EXPECT_EQ(saveRecord(item, false, &ok), "");
    EXPECT_FALSE(ok);

    ItemRecord expected;
    expected.id = 3;
    expected.type = 1;
    expected.category = 0;
    expected.name = u"br";
    expected.lists = {{}, {8}, {}, {}, {}};
    expected.props = {-1, 5};
    expected.texts = {u"", u"", u"", u"x"};
    EXPECT_EQ(saveRecord(item, true, &ok), expected.bytes().data);
    EXPECT_TRUE(ok);
    item.recordVersion = 4;
    EXPECT_EQ(saveRecord(item, false, &ok), expected.bytes().data);
    EXPECT_TRUE(ok);
}
