/*
 * Checks how a configuration store starts out, how its setters record changes, and what its two
 * ways of being emptied leave behind. Most cases plant a marker first, such as an empty compiled
 * program or a cached name, then call a setter and look whether the marker survived. That shows
 * which derived data a change must invalidate and which it must leave alone. The field unchanged
 * runs through several cases: it is 1 while nothing was edited and drops to 0 on a real change.
 */
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// A null list gives an empty vector, just like a list without entries. Where the difference
// matters, as with javaScriptTypeList, the pointer has to be checked on its own.
std::vector<std::string> entries(const StringArrayStore *list)
{
    std::vector<std::string> out;
    if (!list)
        return out;
    for (int32_t i = 0; i < list->inarray; ++i)
        out.push_back(u8(list->at(static_cast<uint32_t>(i))->text));
    return out;
}

} // namespace

TEST(CfgStore, ANewStoreIsEmptyWithItsDefaultLists)
{
    int context = 0;
    CfgStore store(&compareAttributeIds, &context);
    EXPECT_EQ(store.context(), &context);
    for (int t = 0; t < CfgStore::kTables; ++t) {
        EXPECT_EQ(store.itemCount[t], 0);
        EXPECT_EQ(store.items[t], nullptr);
    }
    EXPECT_EQ(u8(store.fileName), "(no configuration file loaded)");
    EXPECT_EQ(store.fileVersion, 10);
    EXPECT_EQ(store.unchanged, 1);
    EXPECT_EQ(store.fileLoaded, 0);
    EXPECT_EQ(entries(&store.programList1), std::vector<std::string>{"Full"});
    const std::vector<std::string> fonts = entries(&store.webSafeFontNames);
    // Stops the case on a wrong size, because the accesses to front, index 1 and back need those
    // elements.
    ASSERT_EQ(fonts.size(), 24u);
    EXPECT_EQ(fonts.front(), "verdana");
    EXPECT_EQ(fonts[1], "trebuchet ms");
    EXPECT_EQ(fonts.back(), "arial");
    EXPECT_EQ(store.nameCaches[CfgStore::kTagNames].max_load_factor(), 0.7f);
}

TEST(CfgStore, CssDelimiterTables)
{
    CfgStore store(nullptr, nullptr);
    // The hyphen and underscore are not in this set, so a name such as max-height contains no
    // delimiter.
    const std::u16string delimiters = u"\"#$'()*+,./:;<=>[\\]^{|}~";
    for (int c = 0; c < 256; ++c) {
        // Zero is tested apart because the string built from the literal does not contain its
        // terminator. Codes 128 to 255 are expected to be ordinary characters.
        const bool delimiter = c == 0 || (c < 128 && delimiters.find(char16_t(c)) != std::u16string::npos);
        // Tab, line feed, form feed, carriage return and space count; the vertical tab, 11, does
        // not.
        const bool space = c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
        EXPECT_EQ(store.cssDelimiters[c], delimiter ? 1 : 0) << c;
        EXPECT_EQ(store.cssDelimitersWithSpace[c], delimiter || space ? 1 : 0) << c;
    }
}

TEST(CfgStore, SetConfigStringMarksChangesAndDropsTheProgramOfItsKind)
{
    CfgStore store(nullptr, nullptr);
    EXPECT_FALSE(store.setConfigString(10, u"x"));
    EXPECT_FALSE(store.setConfigString(-1, u"x"));
    // Storing an empty text over an empty one is accepted but is no change, so unchanged stays 1.
    EXPECT_TRUE(store.setConfigString(0, u""));
    EXPECT_EQ(store.unchanged, 1);

    // Strings 2-6 are the sources of program kinds 6, 5, 7, 9 and 8; the others compile to nothing.
    const int kindOf[] = {-1, -1, 6, 5, 7, 9, 8, -1, -1, -1};
    for (int index = 0; index < CfgStore::kConfigStrings; ++index) {
        // Refilled in each round, since the previous index may have dropped one of the programs.
        for (auto &program : store.compiledProgram)
            program = std::make_unique<QzProgramStore>();
        store.unchanged = 1;
        store.nameCaches[CfgStore::kTagNames][u"p"] = 0;
        EXPECT_TRUE(store.setConfigString(index, u"text"));
        EXPECT_EQ(u8(store.configString[index]), "text");
        EXPECT_EQ(store.unchanged, 0);
        EXPECT_TRUE(store.nameCaches[CfgStore::kTagNames].empty());
        // For index 2 only program 6 may be gone. For index 0 the expected kind is -1, which no
        // loop value equals, so every program must survive.
        for (int kind = 0; kind < CfgStore::kProgramKinds; ++kind)
            EXPECT_EQ(store.compiledProgram[kind] == nullptr, kind == kindOf[index]) << index << " " << kind;

        // The same text again still returns true: the result tells whether the index is valid, not
        // whether anything changed.
        store.unchanged = 1;
        EXPECT_TRUE(store.setConfigString(index, u"text"));
        EXPECT_EQ(store.unchanged, 1);
    }
    // Null acts as an empty text; string 3 still held "text" from the loop.
    EXPECT_TRUE(store.setConfigString(3, nullptr));
    EXPECT_EQ(u8(store.configString[3]), "");
}

TEST(CfgStore, SetListValueFollowsEachListsRule)
{
    CfgStore store(nullptr, nullptr);
    // List 1 appends behind its default entry and ignores an empty value.
    store.setListValue(1, u"Strict");
    store.setListValue(1, u"");
    EXPECT_EQ(entries(&store.programList1), (std::vector<std::string>{"Full", "Strict"}));

    store.setListValue(2, u"a");
    store.setListValue(2, u"b");
    store.setListValue(20, u"!DOCTYPE html");
    EXPECT_EQ(entries(&store.doctypeList), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(entries(&store.doctypeListAnyCase), std::vector<std::string>{"!DOCTYPE html"});

    // These four lists put a new value in front, so "one" then "two" reads back as two, one. Empty
    // and null values are ignored.
    for (int list : {11, 13, 14, 15}) {
        StringArrayStore &target = list == 11   ? store.recognizedFontNames
                                   : list == 13 ? store.sgmlDoctypeList
                                   : list == 14 ? store.xmlDoctypeKeepList
                                                : store.xmlLineKeepList;
        store.setListValue(list, u"one");
        store.setListValue(list, u"two");
        store.setListValue(list, u"");
        store.setListValue(list, nullptr);
        EXPECT_EQ(entries(&target), (std::vector<std::string>{"two", "one"})) << list;
    }

    // The list object does not exist until its first value arrives. Duplicates are compared
    // without case and the first spelling is kept.
    EXPECT_EQ(store.javaScriptTypeList, nullptr);
    store.setListValue(17, u"text/x-js");
    store.setListValue(17, u"TEXT/X-JS");
    store.setListValue(17, u"text/other");
    EXPECT_EQ(entries(store.javaScriptTypeList.get()), (std::vector<std::string>{"text/other", "text/x-js"}));
    store.setListValue(18, u"text/x-css");
    EXPECT_EQ(entries(store.cssTypeList.get()), std::vector<std::string>{"text/x-css"});

    store.setListValue(10, u"papyrus");
    EXPECT_EQ(entries(&store.webSafeFontNames).front(), "papyrus");
    // For list 10 an empty value is a command: it clears the list, defaults included, where the
    // lists above ignore it.
    store.setListValue(10, u"");
    EXPECT_TRUE(entries(&store.webSafeFontNames).empty());

    EXPECT_EQ(store.setListValue(99, u"x"), 0);
}

TEST(CfgStore, DefaultProgramTextsDropTheirCompiledProgramOnlyWhenChanged)
{
    CfgStore store(nullptr, nullptr);
    for (int list = 3; list <= 7; ++list) {
        // Lists 3 to 7 map to program kinds 0 to 4, so list 5 sets the text of kind 2.
        const int kind = list - 3;
        store.compiledProgram[kind] = std::make_unique<QzProgramStore>();
        store.setListValue(list, u"");
        EXPECT_NE(store.compiledProgram[kind], nullptr) << list;
        store.setListValue(list, u"$a=1;");
        EXPECT_EQ(store.compiledProgram[kind], nullptr) << list;
        EXPECT_EQ(u8(store.defaultProgramText[kind]), "$a=1;");
        // A fresh program is planted so that setting the identical text can be seen to leave it in
        // place.
        store.compiledProgram[kind] = std::make_unique<QzProgramStore>();
        store.setListValue(list, u"$a=1;");
        EXPECT_NE(store.compiledProgram[kind], nullptr) << list;
    }
    // List 19 appends to the text of kind 0 instead of replacing it; "$a=1;" is left from the
    // round for list 3.
    store.setListValue(19, u"$b=2;");
    EXPECT_EQ(u8(store.defaultProgramText[0]), "$a=1;$b=2;");
    EXPECT_EQ(store.compiledProgram[0], nullptr);
    store.compiledProgram[0] = std::make_unique<QzProgramStore>();
    store.setListValue(19, u"");
    EXPECT_NE(store.compiledProgram[0], nullptr);
}

TEST(CfgStore, ResetProgramListsKeepsOnlyTheSgmlAndXmlLists)
{
    CfgStore store(nullptr, nullptr);
    store.setListValue(1, u"x");
    store.setListValue(2, u"x");
    store.setListValue(20, u"x");
    // Empties the default fonts, so finding 24 of them after the reset means they were filled in
    // again.
    store.setListValue(10, u"");
    store.setListValue(11, u"x");
    store.setListValue(13, u"sgml");
    store.setListValue(14, u"keep");
    store.setListValue(15, u"line");
    store.setListValue(17, u"x");
    store.setListValue(18, u"x");
    store.skippedCategories.add(4, nullptr);
    store.setNumberedText(3, u"three");
    store.nameCaches[CfgStore::kTagNames][u"p"] = 1;

    store.resetProgramLists();
    EXPECT_EQ(entries(&store.programList1), std::vector<std::string>{"Full"});
    EXPECT_TRUE(entries(&store.doctypeList).empty());
    EXPECT_TRUE(entries(&store.doctypeListAnyCase).empty());
    EXPECT_EQ(entries(&store.webSafeFontNames).size(), 24u);
    EXPECT_TRUE(entries(&store.recognizedFontNames).empty());
    // Both type lists return to null, their state before the first value, not to an empty list.
    EXPECT_EQ(store.javaScriptTypeList, nullptr);
    EXPECT_EQ(store.cssTypeList, nullptr);
    EXPECT_EQ(store.skippedCategories.count(), 0u);
    EXPECT_EQ(store.getNumberedText(3), nullptr);
    EXPECT_TRUE(store.nameCaches[CfgStore::kTagNames].empty());
    EXPECT_EQ(entries(&store.sgmlDoctypeList), std::vector<std::string>{"sgml"});
    EXPECT_EQ(entries(&store.xmlDoctypeKeepList), std::vector<std::string>{"keep"});
    EXPECT_EQ(entries(&store.xmlLineKeepList), std::vector<std::string>{"line"});
}

TEST(CfgStore, ClearEmptiesTheStoreAndReportsDroppedFlagsAsAChange)
{
    for (bool withFlags : {false, true}) {
        // Built anew in each round. This also makes it the ordering store, whose category map
        // compareCategoryIds reads when setFlag is called below.
        auto store = builtInStore();
        store->setConfigString(5, u"function f() {}");
        store->userFunctionsFile[0] = u"/u.txt";
        store->compiledProgram[9] = std::make_unique<QzProgramStore>();
        store->tagHooks[0] = std::make_unique<PointerArrayManagerT<TagHookEntry>>();
        store->getTagAttributeSet(0);
        store->optionWord = 8;
        store->engineListText = u"words";
        store->fileVersion = 3;
        store->fileLoaded = 1;
        if (withFlags) {
            ASSERT_TRUE(store->setFlag(1, &compareCategoryIds));
        }

        // The first argument comes back as the result.
        EXPECT_EQ(store->clear(77, true), 77);
        // The string set above is an edit too, but without flags the store counts as unchanged
        // after clearing. Only dropped flags leave the marker at 0.
        EXPECT_EQ(store->unchanged, withFlags ? 0 : 1);
        for (int t = 0; t < CfgStore::kTables; ++t) {
            EXPECT_EQ(store->itemCount[t], 0);
            EXPECT_EQ(store->items[t], nullptr);
            EXPECT_EQ(store->idMap[t].count(), 0u);
        }
        EXPECT_EQ(u8(store->configString[5]), "");
        EXPECT_EQ(u8(store->userFunctionsFile[0]), "");
        EXPECT_EQ(store->compiledProgram[9], nullptr);
        EXPECT_EQ(store->tagHooks[0], nullptr);
        EXPECT_EQ(store->tagAttributeSets.at(0), nullptr);
        EXPECT_EQ(store->flagNumbers.count(), 0u);
        EXPECT_FALSE(store->isFlagSet(1));
        EXPECT_EQ(u8(store->fileName), "(no configuration file loaded)");
        EXPECT_EQ(store->fileLoaded, 0);
        EXPECT_EQ(store->fileVersion, 10);
        // Neither the option word nor the engine list belongs to the file.
        EXPECT_EQ(store->optionWord, 8u);
        EXPECT_EQ(u8(store->engineListText), "words");
    }
}

TEST(CfgStore, FlagTableFollowsTheFlagNumbersUpTo9998)
{
    CfgStore store(nullptr, nullptr);
    // Mixes numbers at both ends of the valid range with ones above and below it; the latter must
    // be skipped, not written outside the table.
    store.flagNumbers = intList({0, 12, 9998, 9999, 20000, -3});
    // The numbers were assigned directly to the list, so the lookup table knows nothing of them
    // until it is rebuilt.
    store.rebuildFlagTable();
    for (int32_t n = 0; n < CfgStore::kFlagTableSize; ++n)
        EXPECT_EQ(store.isFlagSet(n), n == 0 || n == 12 || n == 9998) << n;
    EXPECT_FALSE(store.isFlagSet(9999));
    EXPECT_FALSE(store.isFlagSet(-3));
}
