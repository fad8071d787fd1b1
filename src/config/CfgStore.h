// The loaded configuration of one validator handle: six tables of items (tag names, attributes,
// attribute values, categories, character entities and a sixth table of the same form), each
// kept sorted by name with an ID map, the configuration strings, the active categories, the
// lists that configuration programs fill, and the caches built from all of these.
//
// Items are addressed by table, key mode and key: key mode 0 takes an item ID through the
// table's ID map (an ID at or beyond the map raises "int &IntStoreW::operator[]: bad index"),
// key mode 1 a position. Each accessor answers its own fixed not-found value.
//
// Every change clears the name cache and marks the store changed (`unchanged` 0).
#pragma once

#include "config/CssReferenceTable.h"
#include "config/TagStoreW.h"
#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "language/QzProgramStore.h"
#include "platform/files/FileStoreW.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace bin {
class Reader;
}
namespace prepared {
class Form;
}

class ErrorStoreW;
class InterpreterEngine;
class InterpreterW;

// The description of an item to add.
struct NewItemRecord {
    static constexpr int kMaxName = 81;

    // At most kMaxName units; longer names are cut.
    void setName(std::u16string_view text) noexcept;
    // Requested ID -1 and the given fields; the name and property 4 stay as they are.
    void set(int32_t newCategory, int32_t newType, int32_t p0, int32_t p1, int32_t p2, int32_t p3) noexcept;

    char16_t name[kMaxName + 1] = {};
    // -1: the store chooses the lowest free ID.
    int32_t requestedId = -1;
    int32_t category = -1;
    // A negative value leaves the property unset.
    int32_t props[5] = {-1, -1, -1, -1, -1};
    int32_t type = 0;
};

// What the attribute pass of the engine derives from a TagAttributeSet: one byte per attribute
// definition of the set, the name's key (0-63, the same for names equal ignoring case) and
// kCategoryMayWarn; beside them the definition indexes grouped by key (group 64: those with
// kCategoryMayWarn), each group ascending from groupStart[key]. It holds while the store's
// changeCount stays what it was made at, so documents checked one after another share it.
struct AttributeSetSummary {
    static constexpr uint8_t kCategoryMayWarn = 0x80;
    static constexpr uint32_t kWarnGroup = 64;
    uint64_t madeAt = 0;
    std::vector<uint8_t> definitions;
    // A second key of each definition's name, 0-63, as the engine makes it.
    std::vector<uint8_t> secondKeys;
    std::vector<uint32_t> grouped;
    std::array<uint32_t, kWarnGroup + 2> groupStart{};
};

// The attributes allowed for one tag name, cached per tag ID.
struct TagAttributeSet {
    static constexpr uint8_t kHasIgnoreAll = 1; // an attribute of type 1
    static constexpr uint8_t kHasRequired = 2;  // property 0 is 3 or property 1 is 1

    TagAttributeSet() noexcept { attributes.owns = false; }
    uint32_t count() const noexcept { return static_cast<uint32_t>(attributes.inarray); }

    // Attribute items in the order of the tag's list 3; not owned.
    PointerArrayManagerT<TagStoreW> attributes;
    uint8_t flags = 0;
    uint8_t empty = 1;
    // Made by the engine on first use; goes with the set.
    AttributeSetSummary summary;
};

// What a layer above derives from the store and keeps with it from one job to the next; the
// store only owns it, its maker checks changeCount.
struct CfgDerived {
    virtual ~CfgDerived() = default;
};

// A hook of the tag families: the text is the tag name, attached string 0 the function name.
using TagHookEntry = StrStoreEx;

// A hook of the number families.
struct NumberHookEntry {
    StrStoreW functionName;
    int32_t number = 0;
};

class CfgStore {
public:
    using IdCompare = IntStoreW::Compare;
    // Makes the engine stand-in that the load events of a configuration run with: it names the
    // loading validator handle (an index that names none: no handle), answers its options and
    // offers the validator built-ins. The layer that owns the handles installs it; without one
    // the events run without an engine.
    using LoadEngineMaker = std::unique_ptr<InterpreterEngine> (*)(CfgStore &store, int32_t handleIndex);

    static constexpr int kTables = 6;
    enum Table : int {
        kTagNames = 0,
        kAttributes = 1,
        kAttributeValues = 2,
        kCategories = 3,
        kEntities = 4,
        kSixthTable = 5,
    };
    static constexpr int kById = 0;
    static constexpr int kByPosition = 1;

    static constexpr int kConfigStrings = 10;
    static constexpr int kProgramKinds = 10;
    static constexpr int kDefaultPrograms = 5;
    static constexpr int kFlagTableSize = 9999;
    static constexpr int kNumberedTextSlots = 240;
    static constexpr int kTagHookFamilies = 4;
    static constexpr int kNumberHookFamilies = 3;
    static constexpr int32_t kFileVersion = 10;
    static constexpr int32_t kGroupType = 100;
    static constexpr int32_t kAlwaysActiveCategoryType = 1;
    static constexpr int32_t kUndefinedCategoryType = 2;
    static constexpr const char16_t *kNoFileName = u"(no configuration file loaded)";

    // Results of loadFile.
    static constexpr int32_t kLoadCannotOpen = -1;
    static constexpr int32_t kLoadBadFile = -2;

    // idCompare orders attribute IDs for the tag names' list 3; the context belongs to the owner.
    CfgStore(IdCompare idCompare, void *context);
    ~CfgStore();
    CfgStore(const CfgStore &) = delete;
    CfgStore &operator=(const CfgStore &) = delete;

    // ---- The store (CfgStore.cpp)
    // Empties the store; without deleteItems the items themselves are left alone (those read
    // from a file live until the store goes). Returns result.
    int32_t clear(int32_t result, bool deleteItems);
    void resetProgramLists();
    void clearAllFlags();
    void rebuildFlagTable() noexcept;
    // Indexes 0-9; a null text empties the string.
    bool setConfigString(int index, const char16_t *text);
    // Adds to a program-filled list or sets a default program text; always 0.
    int32_t setListValue(int list, const char16_t *text);
    bool buildAllTagAttributeLists(bool force);
    void clearTagAttributeSets();
    // Empties the name caches and marks the store changed.
    void markChanged() noexcept;
    void forgetNames() noexcept;
    void *context() const noexcept { return context_; }
    IdCompare idCompare() const noexcept { return idCompare_; }
    // The store whose lists are being ordered on this thread, or null. The ID comparison reads
    // that store's attribute map, so each store orders by its own IDs.
    static const CfgStore *orderingStore() noexcept;

    // ---- The binary file (CfgStore_file.cpp)
    // Writes the store to an open binary stream; on success the store counts as saved to path.
    bool save(std::FILE *file, std::u16string_view path);
    // Writes to a new file beside path and renames it over path, so a failed save leaves the
    // old file as it was; false on any failure. A symbolic link keeps pointing at the file it
    // names, which is the one replaced; a path that is not a regular file is refused.
    bool saveFile(std::u16string_view path);
    // Empties the store and reads the file into it, upgrading older versions. `output` bit 0
    // reports a user-functions file that failed. False leaves the store empty.
    bool load(bin::Reader &reader, std::u16string_view path, const StrStoreW &userFunctions1,
              const StrStoreW &userFunctions2, int32_t handleIndex, int32_t &output);
    bool load(std::FILE *file, std::u16string_view path, const StrStoreW &userFunctions1,
              const StrStoreW &userFunctions2, int32_t handleIndex, int32_t &output);
    // 0 loaded; kLoadCannotOpen for a missing path or a file that cannot be opened (the store
    // is left as it was); kLoadBadFile for a file that is no configuration.
    int32_t loadFile(std::u16string_view path, const StrStoreW &userFunctions1, const StrStoreW &userFunctions2,
                     int32_t handleIndex, int32_t &output);

    // ---- Programs and the load events (CfgPrograms.cpp, CfgPrograms_load.cpp)
    // The compiled program of a kind 0-9: the cached one, else one built now and cached (also
    // when its source failed to tokenize; that error is shown once, when it is built). Building
    // kind 9 indexes the hook functions anew. Another kind raises.
    QzProgramStore *buildProgram(int kind);
    // The source text that buildProgram compiles for a kind 0-9.
    void getProgramSource(int kind, StrStoreW &out) const;
    // Drops a compiled program; the load interpreter lets go of a functions program that goes.
    void discardProgram(int kind) noexcept;
    // An item's program in a slot 0-3, as TagStoreW::getProgram gives it; taken from the
    // prepared form, when it holds the slot's text, instead of tokenized (and then kept for it).
    QzProgramStore *itemProgram(TagStoreW &item, int slot);
    // Writes the item programs tokenized since the load into the prepared form, for the next
    // process; the store does so when it goes or loads again. False when nothing was written.
    bool writePreparedItems() noexcept;
    // After a job: writes them the first time there are some.
    void writePreparedItemsAfterJob() noexcept;
    static void setLoadEngineMaker(LoadEngineMaker maker) noexcept;

    // ---- Built-in default programs, DOCTYPE lists and flag descriptions (CfgPrograms_defaults.cpp)
    // Attribute values 42, 44, 128, 127 and 40 (by ID, in this order) get the standard value
    // program and property 2 = 1. An ID beyond the value table's ID map raises.
    void installValuePrograms();
    // The DOCTYPE, XML-declaration and nested-element programs, and with withComments the
    // comment program; each is replaced only when its text differs.
    void installDefaultPrograms(bool withComments);
    // Appends the recognised DOCTYPE declarations to lists 2 and 20. groupWanted is asked with
    // the program flags 78, 100 and 120 of the three optional groups.
    void appendDoctypeLists(bool (*groupWanted)(int32_t flag, const void *context), const void *context);
    // The descriptions of the numbered program flags.
    void installFlagDescriptions();

    // ---- Programs export and import (ProgramsExport.cpp)
    // Asks for the file name and writes the programs file; reports the outcome itself.
    void exportPrograms(void *parentWindow);
    // Asks for the file name and reads the programs file: 0 imported, 1 cancelled, -1 not
    // well-formed XML, -2 no vtlprograms element, -3 unreadable, -4 an item ID beyond its
    // table (the elements before it are imported). The error status is emptied first.
    int32_t importPrograms(ErrorStoreW *error);
    // The same without prompt and dialogs. writeProgramsFile: 0, or -1 with the reason in error
    // (a category ID that names no category, or a file that cannot be written).
    int32_t writeProgramsFile(const StrStoreW &path, ErrorStoreW &error);
    int32_t readProgramsFile(const StrStoreW &path, ErrorStoreW *error);

    // ---- Accessors, lookups, flags and numbered texts (CfgStore_items.cpp)
    int32_t getTagInt(int table, int keyMode, int32_t key, int property);
    int32_t setTagInt(int table, int keyMode, int32_t key, int property, int32_t value);
    const char16_t *getTagString(int table, int keyMode, int32_t key, int slot) const;
    int32_t SetTagStringStore(int table, int keyMode, int32_t key, int slot, const char16_t *text);
    int32_t getItemId(int table, int keyMode, int32_t key) const;
    int32_t getItemType(int table, int keyMode, int32_t key) const;
    const SmallStrStoreW &name(int table, int keyMode, int32_t key) const;
    int32_t getItemListCount(int table, int keyMode, int32_t key, int list);
    int32_t getItemListValue(int table, int keyMode, int32_t key, int list, int32_t index);

    int32_t findTagIndex(std::u16string_view tagName);
    bool tagCategoryContains(const StrStoreW &tagName, std::u16string_view text, int32_t position);
    bool isKnownAttributeName(const StrStoreW &attributeName) const;
    bool listContainsName(int table, const IntStoreW &ids, const char16_t *text, int length) const;
    bool hasUserTagNames() const noexcept;
    TagAttributeSet *getTagAttributeSet(int32_t tagId);

    bool setFlag(int32_t categoryId, IdCompare compare);
    bool clearFlag(int32_t categoryId, IdCompare compare);
    bool isFlagSet(int32_t number) const noexcept
    {
        return number >= 0 && number < kFlagTableSize && flagTable[number] != 0;
    }

    // Numbers 1-180 and 600-659; null for others and for slots never set.
    const StrStoreW *getNumberedText(int32_t number) const noexcept;
    void setNumberedText(int32_t number, const char16_t *text);

    IntStoreW &collectTagsWithAttribute(int32_t attributeId, IntStoreW &list) const;
    IntStoreW &collectGroupsWithAttribute(int32_t attributeId, IntStoreW &list) const;
    IntStoreW &collectItemsWithUndefinedCategory(IntStoreW &list, int table) const;
    IntStoreW collectItemsWithEmptyList(int table, int list);

    // "name (0007)", or "name (0012) GROUP" for an attribute group.
    StrStoreW &getItemLabel(StrStoreW &text, int table, int keyMode, int32_t key) const;
    // Flag 1: ", " between labels, else a single space.
    StrStoreW &formatItemNameList(StrStoreW &text, int table, const IntStoreW &ids, uint32_t flags) const;
    // Flag 1: the file name part only; flag 2 then gives "no filename" for a store without file.
    StrStoreW &getFileNameText(StrStoreW &text, uint32_t flags) const;

    // Family 1 onStartTag_, 2 onEndTag_, 3 onStartTagPre_, 4 onEndTagPre_: the function name.
    const StrStoreW *findTagHookFunction(int family, const StrStoreW &tagName) const;
    // Family 1 onMessageID_, 2 onAttributeValueID_, 3 onAttributeID_.
    const NumberHookEntry *findIdHookFunction(int family, int32_t number) const;

    // ---- Adding items and the built-in entries (CfgStore_builtins.cpp)
    // The new item's ID, or -1 when the table cannot grow.
    int32_t addItem(int table, const NewItemRecord &record);
    int32_t resetToBuiltIns();

    // ---- Item lookups, labels and program access (CfgStore_items.cpp)
    int32_t findFirstByName(int table, std::u16string_view itemName) const;
    void collectActiveTagIds(int32_t &position, IntStoreW &ids, IntStoreW *exactIds, const StrStoreW &tagName,
                             bool clearFirst);
    // The label of formatItemLabel's format, cut to fit `capacity` units with its terminator.
    char16_t *formatItemLabel(char16_t *buffer, size_t capacity, int table, int keyMode, int32_t key) const;
    // The number after the last "(" (not at the very start) of an item label, or -1.
    static int32_t parseItemLabelId(std::u16string_view label) noexcept;
    QzProgramStore *getTagProgram(int table, int keyMode, int32_t key, int slot);
    StrStoreW *getTagStringStore(int table, int keyMode, int32_t key, int slot);
    void addConfigFlags(int mode, uint32_t bits) noexcept;
    const char16_t *getListEntryText(int32_t index) const noexcept;
    // Shows the store's error box; returns result.
    int32_t reportError(int32_t result, std::u16string_view function, std::u16string_view message) const;

    // ---- Item lists, category checks and value descriptions (CfgStore_lists.cpp)
    void checkUndefinedCategories(StrStoreW &text, int table) const;
    void showUndefinedCategoryItems(void *window, int table, std::u16string_view caption,
                                    std::u16string_view nothingFound) const;
    void showItemsWithEmptyList(void *window, int table, int list, std::u16string_view caption,
                                std::u16string_view nothingFound);
    // Mode 0 the quoted item names; modes 1 and 2 the wording of attribute-value IDs.
    void collectValueDescriptions(int table, const IntStoreW &ids, StringArrayStore &texts, int mode,
                                  uint32_t *flags) const;
    void describeValueType(int table, const IntStoreW &ids, StrStoreW &text, int mode, bool useAnd,
                           uint32_t *flags) const;
    StrStoreW &describeValue(StrStoreW &text, int32_t valueId, uint32_t *flags) const;
    bool itemListContains(int table, int keyMode, int32_t key, int list, int32_t value) const;
    bool addItemListValue(int table, int keyMode, int32_t key, int list, int32_t value, IdCompare compare);
    bool removeItemListValue(int table, int keyMode, int32_t key, int list, int32_t value, IdCompare compare);
    // Raises "2017072000" for a key that names no item.
    IntStoreW &getItemList(int table, int keyMode, int32_t key, int list);
    bool buildTagAttributeList(int32_t position, bool force);
    bool expandAttributeGroup(IntStoreW &result, IntStoreW &expanded, int32_t groupId);
    void setItemCategory(int table, int keyMode, int32_t key, int32_t categoryId);

    // ---- Cleaning (CfgStore_clean.cpp)
    bool cleanConfiguration(void *window);
    int32_t deleteUndefinedCats(int table);
    IntStoreW &findUnassignedAttributes(IntStoreW &list);
    IntStoreW &findUnassignedAttributeValues(IntStoreW &list);
    bool deleteTag(int table, int keyMode, int32_t key);

    // The position a key names, or -1. Key mode 0 raises for an ID at or beyond the map.
    int32_t positionOf(int table, int keyMode, int32_t key) const;
    // The item a key names, or null.
    TagStoreW *itemAt(int table, int keyMode, int32_t key) const;
    // The item at a position that is known to be valid.
    TagStoreW *itemAtPosition(int table, int32_t position) const noexcept { return items[table][position]; }

    // ---- Members
    int32_t fileLoaded = 0;
    int32_t unchanged = 1;
    // Counts every change (markChanged, clear): what was derived from the store at one count
    // holds as long as the count stays.
    uint64_t changeCount = 1;
    // The count at which buildAllTagAttributeLists last built every tag's list; 0 never.
    uint64_t allTagListsBuiltAt = 0;
    int32_t itemCount[kTables] = {};
    // Exactly itemCount slots each; null when the table is empty.
    TagStoreW **items[kTables] = {};
    // Item ID -> position; -1 for an ID no item has.
    IntStoreW idMap[kTables];
    StrStoreW fileName;
    StrStoreW configString[kConfigStrings];
    SmallStrStoreW emptyName;
    int32_t fileVersion = kFileVersion;

    // Lists that configuration programs fill, by the numbers of setListValue.
    StringArrayStore programList1;
    uint32_t optionWord = 0;
    StringArrayStore doctypeList;         // 2
    StringArrayStore doctypeListAnyCase;  // 20
    StringArrayStore webSafeFontNames;    // 10
    StringArrayStore recognizedFontNames; // 11
    IntStoreW skippedCategories;
    StringArrayStore sgmlDoctypeList;                     // 13
    StringArrayStore xmlDoctypeKeepList;                  // 14
    StringArrayStore xmlLineKeepList;                     // 15
    std::unique_ptr<StringArrayStore> javaScriptTypeList; // 17
    std::unique_ptr<StringArrayStore> cssTypeList;        // 18
    // Numbers 1-180 in slots 0-179, 600-659 in slots 180-239.
    PointerArrayManagerT<StrStoreW> numberedTexts;
    // The CSS properties, descriptors and functions the checks know, with their help texts. Built
    // at first use: a store that checks no style sheet (a configuration being loaded or edited)
    // never pays for it.
    CssReferenceTable &cssReference();

    // Compiled programs by kind: 0-4 the default programs, 5-9 configuration strings 3, 2, 4,
    // 6 and 5. Built on demand by the program step; dropped whenever their text changes.
    std::unique_ptr<QzProgramStore> compiledProgram[kProgramKinds];
    StrStoreW defaultProgramText[kDefaultPrograms];

    uint8_t flagTable[kFlagTableSize] = {};
    // The set flag numbers (category IDs), the persistent form of flagTable.
    IntStoreW flagNumbers;
    StrStoreW userFunctionsFile[2];
    // The lines of the user-functions files of the last load, the second's after the first's.
    FileStoreW userFunctions;
    // Hook indexes, filled when the functions program is built.
    std::unique_ptr<PointerArrayManagerT<TagHookEntry>> tagHooks[kTagHookFamilies];
    std::unique_ptr<PointerArrayManagerT<NumberHookEntry>> numberHooks[kNumberHookFamilies];
    StrStoreW engineListText;
    uint8_t cssDelimiters[256] = {};
    uint8_t cssDelimitersWithSpace[256] = {};
    // Per tag ID; a sparse table.
    PointerArrayManagerT<TagAttributeSet> tagAttributeSets;
    // Hashes a name without making a string of it, so a look-up by view allocates nothing; tag
    // names are short, and a unit at a time beats hashing their bytes.
    struct NameCacheHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const noexcept
        {
            uint64_t h = 14695981039346656037ull;
            for (char16_t c : name)
                h = (h ^ c) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    using NameCache = std::unordered_map<std::u16string, int32_t, NameCacheHash, std::equal_to<>>;
    // Name as written -> position of the first item of that name, or -1: the search compares
    // through the collator, and the same names are asked for at every tag, attribute, character
    // reference and type selector. One cache a table, all emptied whenever the tables change.
    mutable NameCache nameCaches[kTables];
    // Runs the load events; made by the first load and kept, with its variables, until the
    // store goes. Its user functions are a view of compiledProgram[9].
    std::unique_ptr<InterpreterEngine> loadEngine;
    std::unique_ptr<InterpreterW> configInterpreter;
    // The engine's lists of what the unknown-attribute advice offers, by tag.
    std::unique_ptr<CfgDerived> attributeAdvice;

private:
    CssReferenceTable cssReference_;
    // The prepared form the function program was taken from or written to, kept for the item
    // programs; null without one.
    std::unique_ptr<prepared::Form> preparedForm_;
    bool preparedItemsWritten_ = false;
    std::once_flag cssReferenceBuilt_;

    // The steps of a load after the file was read: the user-functions files, the interpreter
    // and the load events.
    void loadUserFunctions(const StrStoreW &userFunctions1, const StrStoreW &userFunctions2, int32_t &output);
    void runLoadEvents(int32_t handleIndex);
    void indexHookFunctions(const QzProgramStore &program);

    // Reads the file's fields into the emptied store (no upgrade); false on any failure.
    bool readFile(bin::Reader &reader);
    bool allocateItemArrays(bin::Reader &reader);
    // Brings the contents of an older file to the current form.
    void upgradeFrom(int32_t version);
    // Writes the fields; save and saveFile mark the store saved only after everything went well.
    bool writeTo(std::FILE *file);
    void markSaved(std::u16string_view path);
    // Binary search by name; the index of an equal item or -1.
    int32_t findEqualName(int table, std::u16string_view itemName) const;
    // The first of the run of equally named items that holds the item found at `found`.
    int32_t firstOfRun(int table, int32_t found) const;
    void dropTagAttributeSet(int32_t tagId);
    // Marks the store changed and keeps the caches that depend on the changed list.
    void listChanged(int table, TagStoreW &item, int list);
    void removeReferences(int table, int32_t id);
    // The category exists and has type 2.
    bool isUndefinedCategory(int32_t categoryId) const;
    void freeItems(bool deleteItems) noexcept;
    // The items of a large file are made in one block of memory (see CfgStore_itemblock.cpp):
    // an item there is destroyed in place, any other is deleted.
    TagStoreW *newLoadedItem(size_t index);
    void reserveItemBlock(size_t count);
    void destroyItem(TagStoreW *item) noexcept;
    void releaseItemBlock() noexcept;

    IdCompare idCompare_;
    void *context_;
    // While loadFile reads a file it holds whole: the bytes the items' texts stay in.
    const std::shared_ptr<const unsigned char[]> *loadingImage_ = nullptr;
    unsigned char *itemBlock_ = nullptr;
    size_t itemBlockItems_ = 0;
    // The mapping that holds the block.
    void *itemMapping_ = nullptr;
    size_t itemMappingBytes_ = 0;
    // The lists of the items in the block, freed with it.
    IntListPool itemLists_;
};

// The store's dialogs: the heading leads the text as its first paragraph.
int showConfigDialog(void *window, std::u16string_view text, std::u16string_view caption, unsigned style,
                     std::u16string_view heading);

// Makes programsExportFileName, the name of the programs file that the export and import prompts
// offer, on its first use (from the settings store, ConfigProgramExportFileNameV200) and returns it.
StrStoreW &initProgramsExportFileName();

} // namespace vtl
