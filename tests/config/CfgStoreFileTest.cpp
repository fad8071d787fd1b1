/*
 * Checks the configuration file format in both directions, and what a store and a folder look like
 * after a load or save that fails. FileImage, ItemRecord and Bytes put files together by hand, so
 * that a save can be compared byte by byte and a load can be given old or damaged input. The order
 * in a file is version, two state words, six counts, ten strings (fewer in old versions), flags,
 * six ID maps and the item records. The remaining tests save to real paths to check replacement,
 * links, permissions and cleaning up.
 */
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vtl;
using namespace vtl::test;

namespace {

// One empty string for each string slot that the file version stores.
std::vector<std::u16string> emptyStrings(int n)
{
    return std::vector<std::u16string>(static_cast<size_t>(n));
}

// Saves to a temporary file that vanishes when closed, and returns its bytes. The path given is
// only a name for the store to remember.
std::string saveToString(CfgStore &store, bool *ok = nullptr)
{
    std::FILE *file = std::tmpfile();
    const bool saved = store.save(file, u"/mem/cfg");
    if (ok)
        *ok = saved;
    // The save leaves the file position at the end of what it wrote, which gives the size. It must
    // be read before the rewind.
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    if (!bytes.empty()) {
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    std::fclose(file);
    return bytes;
}

// A store with something in every part the file holds.
std::unique_ptr<CfgStore> filledStore()
{
    auto store = builtInStore();
    const int32_t cat = addNamed(*store, CfgStore::kCategories, u"HTML 4", 0);
    const int32_t href = addNamed(*store, CfgStore::kAttributes, u"href", cat);
    const int32_t alt = addNamed(*store, CfgStore::kAttributes, u"alt", cat);
    const int32_t group = addNamed(*store, CfgStore::kAttributes, u"core", cat, CfgStore::kGroupType);
    const int32_t value = addNamed(*store, CfgStore::kAttributeValues, u"auto", cat);
    const int32_t a = addNamed(*store, CfgStore::kTagNames, u"a", cat);
    // Differs from the tag before it in case only, and the round trip must keep both.
    addNamed(*store, CfgStore::kTagNames, u"A", cat);
    addNamed(*store, CfgStore::kEntities, u"nbsp", cat);
    addNamed(*store, CfgStore::kSixthTable, u"sixth", cat);
    // List 0 of a group holds attribute IDs, while list 0 of a plain attribute, as in the next
    // line, holds value IDs.
    store->addItemListValue(CfgStore::kAttributes, CfgStore::kById, group, 0, alt, nullptr);
    store->addItemListValue(CfgStore::kAttributes, CfgStore::kById, href, 0, value, nullptr);
    store->addItemListValue(CfgStore::kTagNames, CfgStore::kById, a, 2, href, nullptr);
    store->addItemListValue(CfgStore::kTagNames, CfgStore::kById, a, 2, group, nullptr);
    store->SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, a, 1, u"$x=1;");
    // The two characters outside ASCII show whether texts keep their 16-bit units.
    store->SetTagStringStore(CfgStore::kAttributes, CfgStore::kById, href, 0, u"Uses \u00e9\u4e2d");
    store->setTagInt(CfgStore::kTagNames, CfgStore::kById, a, 4, 1);
    // Property 30 lies far beyond those set elsewhere, so the record has to carry a longer
    // property array.
    store->setTagInt(CfgStore::kTagNames, CfgStore::kById, a, 30, 7);
    for (int i = 0; i < CfgStore::kConfigStrings; ++i)
        store->setConfigString(i, (u"string " + std::u16string(1, char16_t(u'0' + i))).c_str());
    store->setFlag(cat, &compareCategoryIds);
    store->setFlag(0, &compareCategoryIds);
    return store;
}

} // namespace

TEST(CfgStoreFile, AnEmptyStoreSavesAs172Bytes)
{
    auto store = newStore();
    FileImage image;
    // The header stores the two state words as they were before the save: not loaded from a file,
    // and unchanged.
    image.headerA = 0;
    image.headerB = 1;
    image.strings = emptyStrings(10);
    const std::string expected = image.bytes().data;
    // Nine numbers of 4 bytes make 36. Ten empty strings of 8 bytes (kind and length) add 80, and
    // the flag list and six maps, also 8 bytes each when empty, add 56: 172 in all.
    ASSERT_EQ(expected.size(), 172u);

    bool ok = false;
    EXPECT_EQ(saveToString(*store, &ok), expected);
    EXPECT_TRUE(ok);
    // The state changes only after the bytes are written, so the file still says 0 where the store
    // now says 1.
    EXPECT_EQ(store->fileLoaded, 1);
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(u8(store->fileName), "/mem/cfg");

    TempDir dir;
    auto other = newStore();
    const std::string path = dir.file("qorvelV200.cfg");
    ASSERT_TRUE(other->saveFile(wide(path)));
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_EQ(u8(other->fileName), path);
}

TEST(CfgStoreFile, Version10IsWrittenFieldByField)
{
    auto store = newStore();
    // The category gets ID 0, which the tag and the entity below name as their category.
    addNamed(*store, CfgStore::kCategories, u"(all)", -1, 1, 0);
    const int32_t tag = addNamed(*store, CfgStore::kTagNames, u"p", 0);
    addNamed(*store, CfgStore::kEntities, u"amp", 0, 2);
    store->setTagInt(CfgStore::kEntities, CfgStore::kById, 0, 1, 6);
    store->SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, tag, 2, u"end");
    store->setConfigString(3, u"start");
    ASSERT_TRUE(store->setFlag(0, &compareCategoryIds));

    FileImage image;
    image.headerA = 0; // fileLoaded and unchanged as they stood
    image.headerB = 0;
    // Counts and maps are indexed by table: 0 tag names, 3 categories, 4 entities.
    image.counts[0] = image.counts[3] = image.counts[4] = 1;
    image.strings = emptyStrings(10);
    image.strings[3] = u"start";
    image.flags = {0};
    // In each used table, ID 0 is at position 0.
    image.maps = {{0}, {}, {}, {0}, {0}, {}};
    ItemRecord p;
    p.name = u"p";
    p.category = 0;
    p.props = {-1, -1, -1, -1, -1, 1}; // the save rebuilds list 3 and marks it built
    p.texts = {u"", u"", u"end", u""};
    ItemRecord all;
    all.name = u"(all)";
    all.type = 1;
    all.category = -1;
    ItemRecord amp;
    amp.name = u"amp";
    amp.type = 2;
    amp.category = 0;
    // Setting property 1 also stores property 0 before it, as the unset value -1.
    amp.props = {-1, 6};
    // Records follow in table order, not in the order in which the items were added.
    image.records.append(p.bytes()).append(all.bytes()).append(amp.bytes());

    EXPECT_EQ(saveToString(*store), image.bytes().data);
    EXPECT_EQ(store->fileVersion, 10);
}

TEST(CfgStoreFile, AStoreSavedAndLoadedAgainIsEqualItemForItem)
{
    TempDir dir;
    auto store = filledStore();
    const std::string path = dir.file("round.cfg");
    ASSERT_TRUE(store->saveFile(wide(path)));

    auto loaded = newStore();
    EXPECT_EQ(loadPath(*loaded, path), 0);
    // This comparison also asks for the program texts, which a loaded store reads only on demand.
    expectSameStores(*store, *loaded);
    EXPECT_EQ(loaded->fileVersion, 10);
    EXPECT_EQ(loaded->fileLoaded, 1);
    EXPECT_EQ(loaded->unchanged, 1);
    EXPECT_EQ(u8(loaded->fileName), path);
    for (int32_t n = 0; n < 5; ++n)
        EXPECT_EQ(loaded->isFlagSet(n), store->isFlagSet(n)) << n;
    // Saving what was loaded gives the same bytes, but for the header's two state words (the
    // first save wrote a store that had never been saved and had changes).
    const std::string again = dir.file("again.cfg");
    ASSERT_TRUE(loaded->saveFile(wide(again)));
    const std::string first = readFileBytes(path), second = readFileBytes(again);
    // Bytes 4 to 11 are the two state words. They go from 0, 0 to 1, 1 because the loaded store
    // counts as loaded and unchanged; everything from byte 12 on must be the same.
    EXPECT_EQ(first.substr(4, 8), std::string("\0\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(second.substr(4, 8), std::string("\1\0\0\0\1\0\0\0", 8));
    EXPECT_TRUE(first.substr(12) == second.substr(12));
    EXPECT_EQ(first.size(), second.size());
}

TEST(CfgStoreFile, UnknownVersionsFailAndLeaveAnEmptyStore)
{
    TempDir dir;
    // 9 is refused although 8 and 10 are accepted, so the check is no simple range.
    for (int32_t version : {0, 9, 11, -1, 0x7fffffff}) {
        FileImage image;
        image.version = version;
        image.strings = emptyStrings(10);
        const std::string path = writeFile(dir, "v.cfg", image.bytes().data);
        auto store = builtInStore();
        // Together with the built-in items this gives the store contents whose removal can be
        // seen.
        store->setConfigString(0, u"before");
        EXPECT_EQ(loadPath(*store, path), CfgStore::kLoadBadFile) << version;
        EXPECT_EQ(store->itemCount[CfgStore::kAttributeValues], 0);
        EXPECT_EQ(u8(store->configString[0]), "");
        EXPECT_EQ(u8(store->fileName), "(no configuration file loaded)");
        // The refused version number is not kept; the store is back at its starting value.
        EXPECT_EQ(store->fileVersion, 10);
        EXPECT_EQ(store->fileLoaded, 0);
    }
}

TEST(CfgStoreFile, AFileThatCannotBeOpenedLeavesTheStoreAsItWas)
{
    TempDir dir;
    // An empty path, a file that does not exist, and a folder.
    const std::string cases[] = {"", dir.file("missing.cfg"), dir.path().string()};
    for (const std::string &path : cases) {
        auto store = builtInStore();
        EXPECT_EQ(loadPath(*store, path), CfgStore::kLoadCannotOpen) << path;
        // The store is emptied only after the file has been opened, unlike in the case of a file
        // that opens but is refused.
        EXPECT_EQ(store->itemCount[CfgStore::kAttributeValues], 41);
    }
}

TEST(CfgStoreFile, OlderVersionsAreReadAndUpgraded)
{
    // For each file version: the version of its item records, how many strings it holds, which
    // upgrade steps run, and how many built-in attribute values the load adds.
    struct Case {
        int32_t version;
        int32_t record;
        int strings;
        const char *steps; // which of the upgrade steps A-D run
        int addedValues;
    } cases[] = {
        {1, 1, 0, "ABCD", 40}, {2, 2, 5, "BCD", 40}, {3, 3, 5, "CD", 40}, {4, 4, 5, "D", 40}, {5, 4, 10, "D", 40},
        {6, 4, 10, "", 0},     {7, 4, 10, "", 40},   {8, 4, 10, "", 39},  {10, 4, 10, "", 0},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const std::string steps(c.steps);
        // Tells whether a step belongs to this row, so that one set of checks can serve all
        // versions.
        auto ran = [&](char step) { return steps.find(step) != std::string::npos; };

        FileImage image;
        image.version = c.version;
        image.headerA = 0;
        image.headerB = 0;
        // One item in each of the tag name, attribute, value and category tables; the last two
        // tables stay empty.
        for (int t : {0, 1, 2, 3})
            image.counts[t] = 1;
        for (int i = 0; i < c.strings; ++i)
            image.strings.push_back(u"s" + std::u16string(1, char16_t(u'0' + i)));
        image.maps = {{0}, {0}, {0}, {0}, {}, {}};
        const char16_t *names[] = {u"p", u"href", u"auto"};
        for (int t = 0; t < 3; ++t) {
            if (c.record == 1) {
                // A version 1 record has five numbers and a name but no texts, so the checks below
                // expect empty texts for it.
                image.records.append(itemVersion1(0, 0, 0, {1, 1, 1, 1, 1}, names[t]));
                continue;
            }
            ItemRecord item;
            item.version = c.record;
            item.name = names[t];
            item.category = 0;
            // Every property starts at 1, so that a reset to 0 by an upgrade step can be seen.
            item.props = {1, 1, 1, 1, 1, 1, 1};
            item.texts = {u"m0", u"m1", u"m2", u"m3"};
            image.records.append(item.bytes());
        }
        ItemRecord all;
        // Even in a version 1 file, the category record has record version 2.
        all.version = c.record == 1 ? 2 : c.record;
        all.name = u"(all)";
        all.type = 1;
        all.category = -1;
        image.records.append(all.bytes());

        auto store = newStore();
        ASSERT_EQ(loadPath(*store, writeFile(dir, "old.cfg", image.bytes().data)), 0);
        EXPECT_EQ(store->fileVersion, c.version);
        EXPECT_EQ(store->fileLoaded, 1);
        EXPECT_EQ(store->unchanged, 1);

        const std::string s0 = c.strings ? "s0" : "", s1 = c.strings ? "s1" : "";
        // Step A writes a note into string 0 and step B sets string 1 to "1"; without the step the
        // file's own string stays, or an empty one where the file had none.
        EXPECT_EQ(u8(store->configString[0]), ran('A') ? "Originally a version 1 configuration" : s0);
        EXPECT_EQ(u8(store->configString[1]), ran('B') ? "1" : s1);
        if (c.strings == 10) {
            EXPECT_EQ(u8(store->configString[9]), "s9");
        }

        TagStoreW &tag = *store->items[CfgStore::kTagNames][0];
        const int32_t kept = c.record == 1 ? -1 : 1; // a version-1 record has no properties past 4
        // Each of the first three steps resets one tag property and one text: A property 2 and
        // text 0, B property 4 and text 1, C property 6 and text 2. No step touches text 3.
        EXPECT_EQ(tag.getInt(2), ran('A') ? 0 : 1);
        EXPECT_EQ(tag.getInt(4), ran('B') ? 0 : 1);
        EXPECT_EQ(tag.getInt(6), ran('C') ? 0 : kept);
        const std::string text = c.record == 1 ? "" : "m";
        EXPECT_EQ(u8(tag.programText[0]), ran('A') ? "" : text + "0");
        EXPECT_EQ(u8(tag.programText[1]), ran('B') ? "" : text + "1");
        EXPECT_EQ(u8(tag.programText[2]), ran('C') ? "" : text + "2");
        EXPECT_EQ(u8(tag.programText[3]), text.empty() ? "" : "m3");

        TagStoreW &attribute = *store->items[CfgStore::kAttributes][0];
        EXPECT_EQ(attribute.getInt(1), ran('A') ? 0 : 1);
        EXPECT_EQ(attribute.getInt(4), ran('C') ? 0 : 1);
        EXPECT_EQ(u8(attribute.programText[1]), ran('A') ? "" : text + "1");
        EXPECT_EQ(u8(attribute.programText[2]), ran('C') ? "" : text + "2");

        // Searched by name, as the load may have added values to this table.
        const int32_t autoPosition = store->findFirstByName(CfgStore::kAttributeValues, u"auto");
        ASSERT_GE(autoPosition, 0);
        TagStoreW &value = *store->items[CfgStore::kAttributeValues][autoPosition];
        // Step D works on attribute values and resets property 2 and text 0.
        EXPECT_EQ(value.getInt(2), ran('D') ? 0 : 1);
        EXPECT_EQ(u8(value.programText[0]), ran('D') ? "" : text + "0");

        EXPECT_EQ(store->itemCount[CfgStore::kAttributeValues], 1 + c.addedValues);
        const int32_t uri = store->findFirstByName(CfgStore::kAttributeValues, u"(URI/URL)");
        // The value is added only where all 40 are; version 8 adds one fewer, without this one.
        EXPECT_EQ(uri >= 0, c.addedValues == 40);
        if (uri >= 0) {
            // The file's own value has ID 0, so the first added one gets ID 1.
            EXPECT_EQ(store->getItemId(CfgStore::kAttributeValues, CfgStore::kByPosition, uri), 1);
            EXPECT_EQ(store->getItemType(CfgStore::kAttributeValues, CfgStore::kByPosition, uri), 22);
            EXPECT_EQ(store->getTagInt(CfgStore::kAttributeValues, CfgStore::kByPosition, uri, 0), 9);
        }
        if (c.addedValues) {
            // Added in table order: the content security policy comes last.
            const int32_t csp = store->findFirstByName(CfgStore::kAttributeValues, u"(content security policy)");
            ASSERT_GE(csp, 0);
            // With ID 0 taken, n added values get the IDs 1 to n, so the last one has the number
            // of added values as its ID: 40 or 39.
            EXPECT_EQ(store->getItemId(CfgStore::kAttributeValues, CfgStore::kByPosition, csp), c.addedValues);
            EXPECT_EQ(store->getItemType(CfgStore::kAttributeValues, CfgStore::kByPosition, csp), 61);
            const int32_t boolean = store->findFirstByName(CfgStore::kAttributeValues, u"(boolean-html5)");
            EXPECT_EQ(store->getTagInt(CfgStore::kAttributeValues, CfgStore::kByPosition, boolean, 1), 5);
            EXPECT_EQ(store->getTagInt(CfgStore::kAttributeValues, CfgStore::kByPosition, boolean, 4), 0);
            // Property 2 was not set for this value, so it reads as -1, unlike property 4, which
            // was set to 0.
            EXPECT_EQ(store->getTagInt(CfgStore::kAttributeValues, CfgStore::kByPosition, boolean, 2), -1);
        }
    }
}

TEST(CfgStoreFile, AVersion1FileSavesAsVersion10AndReadsBackTheSame)
{
    TempDir dir;
    FileImage image;
    image.version = 1;
    image.counts[0] = 1;
    image.maps = {{0}, {}, {}, {}, {}, {}};
    image.flags = {};
    image.records = itemVersion1(0, 0, 0, {4, -1, 2, 3, 1}, u"table");
    auto store = newStore();
    ASSERT_EQ(loadPath(*store, writeFile(dir, "v1.cfg", image.bytes().data)), 0);
    const std::string path = dir.file("v10.cfg");
    ASSERT_TRUE(store->saveFile(wide(path)));
    // The version is stored lowest byte first, so 10 is the byte 0a followed by three zeros.
    EXPECT_EQ(readFileBytes(path).substr(0, 4), std::string("\x0a\0\0\0", 4));

    auto loaded = newStore();
    ASSERT_EQ(loadPath(*loaded, path), 0);
    EXPECT_EQ(loaded->fileVersion, 10);
    // The item came from a version 1 record but is written in the current record layout, version
    // 4.
    EXPECT_EQ(loaded->items[CfgStore::kTagNames][0]->recordVersion, 4);
    // The upgrade done in memory is saved in full: reading version 10 runs no upgrade step that
    // could hide a difference.
    expectSameStores(*store, *loaded);
}

TEST(CfgStoreFile, StringRecordsThatFailStayEmptyAndTheLoadGoesOn)
{
    TempDir dir;
    struct Case {
        const char *what;
        Bytes last; // the record of string 9, directly before the flag list
        std::string expected;
    } cases[] = {
        {"kind 3", Bytes().i32(3), ""},
        {"too long", Bytes().i32(2).i32(500001), ""},
        {"8-bit text", Bytes().ansiText("caf\xe9"), "caf\xc3\xa9"},
    };
    for (const Case &c : cases) {
        Bytes file;
        // Version 5 is used, which already has ten strings; after it come the two state words and
        // six counts of 0.
        file.i32(5).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
        for (int i = 0; i < 9; ++i)
            file.text(u"ok");
        // No text follows the refused length, so the loader must go on directly with the flag
        // list. Skipping the claimed length would run past the end of the file.
        file.append(c.last).ints({}).emptyLists(6);
        auto store = newStore();
        ASSERT_EQ(loadPath(*store, writeFile(dir, "s.cfg", file.data)), 0) << c.what;
        EXPECT_EQ(u8(store->configString[8]), "ok");
        EXPECT_EQ(u8(store->configString[9]), c.expected) << c.what;
    }
}

TEST(CfgStoreFile, CountsAndRecordsThatLieFailTheLoad)
{
    TempDir dir;
    ItemRecord item;
    item.name = u"p";
    const std::string record = item.bytes().data;
    item.texts[3] = u"abc";
    // Two bytes are one 16-bit character: the text still claims three characters, but only two are
    // there. Records come last in the file, so nothing follows to fill the gap.
    const std::string cutText = item.bytes().data.substr(0, item.bytes().data.size() - 2);
    struct Case {
        const char *what;
        int32_t count0;
        std::string records;
        std::vector<int32_t> map0;
        int32_t result;
    } cases[] = {
        {"more records than bytes", 1000000, record, {0}, CfgStore::kLoadBadFile},
        {"a record cut short", 2, record + record.substr(0, 30), {0, 1}, CfgStore::kLoadBadFile},
        {"a record of version 5", 1, std::string("\x05\0\0\0", 4) + record.substr(4), {0}, CfgStore::kLoadBadFile},
        {"a last text that claims more than is left", 1, cutText, {0}, CfgStore::kLoadBadFile},
        {"a negative count", -5, "", {0}, 0},
    };
    for (const Case &c : cases) {
        FileImage image;
        image.strings = emptyStrings(10);
        image.counts[0] = c.count0;
        image.maps[0] = c.map0;
        image.records.data = c.records;
        // Starts from a filled store, so that an empty one afterwards is the work of the load.
        auto store = builtInStore();
        EXPECT_EQ(loadPath(*store, writeFile(dir, "lie.cfg", image.bytes().data)), c.result) << c.what;
        EXPECT_EQ(store->itemCount[CfgStore::kTagNames], 0) << c.what;
        // The ID map given in the file must not leave an item behind either.
        EXPECT_EQ(store->getItemId(CfgStore::kTagNames, CfgStore::kByPosition, 0), -1) << c.what;
    }

    // An integer array that claims more values than the file holds.
    Bytes lying;
    lying.i32(10).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    for (int i = 0; i < 10; ++i)
        lying.text(u"");
    // The count claims 268435456 values and the file ends right after it, so the size has to be
    // checked against what is left.
    lying.i32(1).i32(0x10000000);
    auto store = newStore();
    EXPECT_EQ(loadPath(*store, writeFile(dir, "flags.cfg", lying.data)), CfgStore::kLoadBadFile);

    // A configuration string that claims more text than the file holds.
    Bytes longString;
    longString.i32(10).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    for (int i = 0; i < 9; ++i)
        longString.text(u"");
    // Unlike the 500001 of the test above, this length is accepted as such, so the text that is
    // not there fails the load instead of leaving the string empty.
    longString.i32(2).i32(400000).ints({}).emptyLists(6);
    EXPECT_EQ(loadPath(*store, writeFile(dir, "string.cfg", longString.data)), CfgStore::kLoadBadFile);
}

TEST(CfgStoreFile, LoadingTheSameFileTwiceGivesTheSameStore)
{
    TempDir dir;
    auto source = filledStore();
    const std::string path = dir.file("twice.cfg");
    ASSERT_TRUE(source->saveFile(wide(path)));
    auto store = newStore();
    ASSERT_EQ(loadPath(*store, path), 0);
    // If the second load did not empty the store first, items and flags would pile up on those of
    // the first.
    ASSERT_EQ(loadPath(*store, path), 0);
    expectSameStores(*source, *store);
}

TEST(CfgStoreFile, ProgramTextsAreThoseOfTheFileAsItWasLoaded)
{
    // The texts are read from the loaded bytes when first asked for, never from the file again.
    TempDir dir;
    auto source = filledStore();
    const std::string path = dir.file("texts.cfg");
    ASSERT_TRUE(source->saveFile(wide(path)));
    // Kept for the second half of the test, since the file itself is overwritten and removed.
    const std::string saved = readFileBytes(path);
    auto store = newStore();
    ASSERT_EQ(loadPath(*store, path), 0);
    auto other = filledStore();
    // The file now holds another text in the same place, so a late read from disk would show up as
    // $y=2;.
    other->SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, 0, 1, u"$y=2;");
    ASSERT_TRUE(other->saveFile(wide(path)));
    std::filesystem::remove(path);
    // The file is gone by now, and this is the first time the texts of the loaded store are asked
    // for.
    expectSameStores(*source, *store);
    // A text set before its slot was read replaces the loaded one.
    auto edited = newStore();
    ASSERT_EQ(loadPath(*edited, writeFile(dir, "again.cfg", saved)), 0);
    const int32_t a = edited->findFirstByName(CfgStore::kTagNames, u"a");
    edited->SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, a, 1, u"$z=3;");
    EXPECT_EQ(std::u16string(edited->getTagString(CfgStore::kTagNames, CfgStore::kByPosition, a, 1)), u"$z=3;");
    // Setting slot 1 does not disturb slot 0, which still comes from the loaded bytes, where it
    // was empty.
    EXPECT_EQ(std::u16string(edited->getTagString(CfgStore::kTagNames, CfgStore::kByPosition, a, 0)), u"");
}

TEST(CfgStoreFile, AFileManyTimesTheReadBufferLoadsTheSame)
{
    // Records that straddle the reads of the file, and a text larger than one read.
    TempDir dir;
    auto source = filledStore();
    // Enough items that they are made in one block, which items deleted later stay in.
    for (int i = 0; i < 4000; ++i)
        addNamed(*source, CfgStore::kAttributeValues, u"value" + std::u16string(1, char16_t(u'a' + i % 26)), 1);
    // 100000 characters take 200000 bytes, more than three times 64 KB.
    const std::u16string longText(100000, u'x');
    const int32_t tag = source->findFirstByName(CfgStore::kTagNames, u"a");
    source->SetTagStringStore(CfgStore::kTagNames, CfgStore::kByPosition, tag, 2, longText.c_str());
    const std::string path = dir.file("large.cfg");
    ASSERT_TRUE(source->saveFile(wide(path)));
    // Makes sure that the file is larger than 262144 bytes, or the test would not cover repeated
    // reads.
    ASSERT_GT(readFileBytes(path).size(), 4u * 64 * 1024);
    auto store = newStore();
    ASSERT_EQ(loadPath(*store, path), 0);
    expectSameStores(*source, *store);
    EXPECT_EQ(store->getTagString(CfgStore::kTagNames, CfgStore::kByPosition, tag, 2), longText);
    const int32_t values = store->itemCount[CfgStore::kAttributeValues];
    // Position 7 lies inside the block made by the load, so the item leaves the table while its
    // memory stays with the block.
    ASSERT_TRUE(store->deleteTag(CfgStore::kAttributeValues, CfgStore::kByPosition, 7));
    EXPECT_EQ(store->itemCount[CfgStore::kAttributeValues], values - 1);
    NewItemRecord record;
    record.setName(u"added");
    // The new item is made apart from the block, so the table now mixes both kinds, and the load
    // below has to replace them together.
    ASSERT_GE(store->addItem(CfgStore::kAttributeValues, record), 0);
    EXPECT_EQ(store->itemCount[CfgStore::kAttributeValues], values);
    // Loading again replaces the items of the block and those added after it.
    ASSERT_EQ(loadPath(*store, path), 0);
    expectSameStores(*source, *store);

    // Cut inside the long text: the file is damaged.
    const std::string bytes = readFileBytes(path);
    // The first run of x characters is the start of the long text. Cutting 1000 bytes later leaves
    // 500 of its 100000 characters.
    const size_t cut = bytes.find(std::string("x\0x\0x\0", 6)) + 1000;
    auto damaged = newStore();
    EXPECT_EQ(loadPath(*damaged, writeFile(dir, "cut.cfg", bytes.substr(0, cut))), CfgStore::kLoadBadFile);
}

TEST(CfgStoreFile, LoadNamesTheUserFunctionsFilesAndReportsNoFailure)
{
    TempDir dir;
    auto source = newStore();
    const std::string path = dir.file("uf.cfg");
    ASSERT_TRUE(source->saveFile(wide(path)));
    auto store = newStore();
    int32_t output = -1;
    const std::string functions = writeFile(dir, "uf2.txt", "function f() { $x = 1; }\n");
    StrStoreW first, second(wide(functions));
    EXPECT_EQ(store->loadFile(wide(path), first, second, 0, output), 0);
    EXPECT_EQ(output, 0);
    // Each path keeps its own slot: the unused first one stays empty and the second does not move
    // up.
    EXPECT_EQ(u8(store->userFunctionsFile[0]), "");
    EXPECT_EQ(u8(store->userFunctionsFile[1]), functions);
}

TEST(CfgStoreFile, AFailedSaveLeavesTheOldFileAsItWas)
{
    TempDir dir;
    const std::string path = dir.file("keep.cfg");
    auto small = newStore();
    ASSERT_TRUE(small->saveFile(wide(path)));
    // Sets permissions that can be recognised again after the file has been replaced.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string before = readFileBytes(path);

    // A file-size limit below the new file's size makes the writes fail part way.
    auto big = filledStore();
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limit = old;
    limit.rlim_cur = 1024;
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write reports an error, which is what the save has to handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and judged only after the limit and the signal are restored, as the limit
    // holds for the whole process.
    const bool saved = big->saveFile(wide(path));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(path), before);
    // A failed save must not mark the store as saved or give it the new name, or its changes would
    // seem to be on disk.
    EXPECT_EQ(big->unchanged, 0);
    EXPECT_EQ(big->fileLoaded, 0);
    EXPECT_EQ(u8(big->fileName), "(no configuration file loaded)");
    size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    // Only the old file is there, so whatever the save had written in this folder was removed.
    EXPECT_EQ(files, 1u);

    // Saved in full, the new file replaces the old one and keeps its permissions.
    ASSERT_TRUE(big->saveFile(wide(path)));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_GT(readFileBytes(path).size(), 1024u);

    // A target that cannot be replaced (a folder) fails without leaving a temporary file.
    const std::string folder = dir.file("folder.cfg");
    std::filesystem::create_directory(folder);
    // The content makes sure that the folder cannot be replaced and shows afterwards that it was
    // not touched.
    std::filesystem::create_directory(folder + "/inside");
    EXPECT_FALSE(big->saveFile(wide(folder)));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    // The saved file and the folder.
    EXPECT_EQ(files, 2u);
}

namespace {

// Collects bare names, links included, so that a leftover file of whatever name shows up in a
// comparison.
std::set<std::string> namesIn(const TempDir &dir)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// Counts the process's open descriptors through Linux's /proc. The one used for the listing is
// counted too, so only a comparison of two calls means something.
size_t openFileCount()
{
    size_t n = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

} // namespace

TEST(CfgStoreFile, ASaveWritesThroughLinksAndRefusesWhatIsNoFile)
{
    TempDir dir;
    const std::string real = dir.file("real.cfg");
    auto small = newStore();
    ASSERT_TRUE(small->saveFile(wide(real)));
    std::filesystem::create_directory(dir.file("sub"));
    // A relative link target is resolved from the folder of the link, not from the working
    // directory; the next link uses a full path, so both forms are covered.
    std::filesystem::create_symlink("real.cfg", dir.file("link.cfg"));
    std::filesystem::create_symlink(dir.file("link.cfg"), dir.file("chain.cfg"));
    std::filesystem::create_symlink("sub/made.cfg", dir.file("dangling.cfg"));
    std::filesystem::create_symlink("loop.cfg", dir.file("loop.cfg"));
    // Opening a pipe for writing normally waits for a reader, so a save that did not refuse it
    // could hang.
    ASSERT_EQ(::mkfifo(dir.file("pipe.cfg").c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe.cfg", dir.file("topipe.cfg"));

    // Saved twice, as the header records whether the store was saved before.
    auto big = filledStore();
    ASSERT_TRUE(big->saveFile(wide(dir.file("plain.cfg"))));
    ASSERT_TRUE(big->saveFile(wide(dir.file("plain.cfg"))));
    const std::string bytes = readFileBytes(dir.file("plain.cfg"));
    // Through a link, or a chain of them, the file named is replaced and the links stay.
    for (const char *name : {"link.cfg", "chain.cfg"}) {
        // Puts the small file back each time; otherwise the second name would pass on what the
        // first one wrote.
        ASSERT_TRUE(small->saveFile(wide(real)));
        ASSERT_TRUE(big->saveFile(wide(dir.file(name)))) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(name))) << name;
        EXPECT_TRUE(readFileBytes(real) == bytes) << name;
    }
    // The link still has its relative text, so it was not made anew with a resolved path.
    EXPECT_EQ(std::filesystem::read_symlink(dir.file("link.cfg")), "real.cfg");
    // A link to a file not made yet makes that file.
    ASSERT_TRUE(big->saveFile(wide(dir.file("dangling.cfg"))));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dangling.cfg")));
    EXPECT_TRUE(readFileBytes(dir.file("sub/made.cfg")) == bytes);

    // A pipe, a link to one and a link to itself are refused and left as they are.
    for (const char *name : {"pipe.cfg", "topipe.cfg", "loop.cfg"})
        EXPECT_FALSE(big->saveFile(wide(dir.file(name)))) << name;
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.cfg")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("topipe.cfg")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("loop.cfg")));
    // The full list shows that neither the successful saves nor the refused ones left another file
    // in this folder.
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"plain.cfg", "real.cfg", "sub", "link.cfg", "chain.cfg",
                                                   "dangling.cfg", "loop.cfg", "pipe.cfg", "topipe.cfg"}));
}

TEST(CfgStoreFile, ASaveStoppedByAnExceptionFailsAndLeavesNothingBehind)
{
    TempDir dir;
    const std::string path = dir.file("keep.cfg");
    auto store = filledStore();
    ASSERT_TRUE(store->saveFile(wide(path)));
    // Taken before the store is spoiled, as the content that must survive.
    const std::string before = readFileBytes(path);
    // An attribute ID beyond the attribute map, as a damaged file can give: ordering it raises.
    for (int32_t p = 0; p < store->itemCount[CfgStore::kTagNames]; ++p)
        store->itemAtPosition(CfgStore::kTagNames, p)->intList[2].add(99999, nullptr);
    // Set by hand so that a failed save that wrongly marks the store as saved can be seen in the
    // last check.
    store->unchanged = 0;
    const size_t files = openFileCount();
    // Repeated so that a descriptor or file left behind by one attempt is still there when the
    // counts are compared.
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool saved = true;
        // saved starts as true, so the check below fails unless the call really returned false.
        // The exception must be caught inside saveFile.
        EXPECT_NO_THROW(saved = store->saveFile(wide(path)));
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(openFileCount(), files);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"keep.cfg"});
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(store->unchanged, 0);
}
