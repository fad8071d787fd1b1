/*
 * Sets up, empties and tears down the configuration store, and takes in the texts and lists that
 * configuration programs supply. The constructor and clear both go through resetProgramLists, so a
 * new store and an emptied one start from the same lists. Staleness is tracked in two ways:
 * changeCount rises in markChanged and clear, which outdates what was derived at an older count,
 * and a compiled program is dropped when its source text changes. Attribute sets point at items,
 * and the load interpreter at an engine, without owning them, so clear drops the sets before the
 * items and the destructor the interpreter before the engine.
 */
#include "config/CfgStore.h"
#include "config/CfgPreparedProgram.h"

#include "core/Memory.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"

#include <cstring>

namespace vtl {

namespace {

// Added one by one at the front, so the list runs from the last to the first.
constexpr const char16_t *kDefaultFontFamilies[] = {
    u"arial",     u"arial black", u"arial narrow", u"comic sans ms",   u"courier",      u"courier new",
    u"cursive",   u"emoji",       u"fangsong",     u"fantasy",         u"georgia",      u"helvetica",
    u"impact",    u"math",        u"monospace",    u"sans-serif",      u"serif",        u"symbol",
    u"system-ui", u"tahoma",      u"times",        u"times new roman", u"trebuchet ms", u"verdana",
};

// Each character is used as an index into the 256-byte delimiter tables, so none may be 256 or
// above.
constexpr char16_t kCssDelimiterChars[] = u"\"#$'()*+,./:;<=>[\\]^{|}~";

// Compiled program kind of configuration strings 2-6.
constexpr int kProgramKindOfString[] = {-1, -1, 6, 5, 7, 9, 8, -1, -1, -1};

} // namespace

int showConfigDialog(void *window, std::u16string_view text, std::u16string_view caption, unsigned style,
                     std::u16string_view heading)
{
    // An empty heading stays empty: these dialogs never repeat their caption as heading.
    MessageDialogOptions options;
    if (window)
        options.setOwnerWindow(window);
    // A view need not end in a zero, and the dialog takes plain pointers, so the texts are copied
    // into strings that last until it returns.
    const std::u16string body(text), title(caption), head(heading);
    return ShowMessageDialog(nullptr, body.c_str(), title.c_str(), style, head.c_str(), &options);
}

CfgStore::CfgStore(IdCompare idCompare, void *context) : idCompare_(idCompare), context_(context)
{
    fileName = kNoFileName;
    for (const char16_t *c = kCssDelimiterChars; *c; ++c)
        cssDelimiters[*c] = 1;
    // The loop above stops at the terminator without marking it; with this entry a scan also stops
    // at the end of a text.
    cssDelimiters[0] = 1;
    // Copied only after the first table is complete, so the second holds the same delimiters plus
    // the five white-space characters.
    std::memcpy(cssDelimitersWithSpace, cssDelimiters, sizeof cssDelimiters);
    for (char16_t c : {u'\t', u'\n', u'\f', u'\r', u' '})
        cssDelimitersWithSpace[c] = 1;
    // Below the default of 1.0, this trades more buckets for shorter chains in the look-ups.
    for (NameCache &cache : nameCaches)
        cache.max_load_factor(0.7f);
    resetProgramLists();
}

CssReferenceTable &CfgStore::cssReference()
{
    // Threads that ask at the same time wait for the one build; if it throws, the next call builds
    // again.
    std::call_once(cssReferenceBuilt_, [this] { cssReference_.build(); });
    return cssReference_;
}

CfgStore::~CfgStore()
{
    // Has to come first, while the items and their programs still exist.
    writePreparedItems();
    // The interpreter's view of the functions program goes before the program.
    configInterpreter.reset();
    loadEngine.reset();
    freeItems(true);
}

void CfgStore::freeItems(bool deleteItems) noexcept
{
    for (int t = 0; t < kTables; ++t) {
        if (deleteItems && items[t]) {
            for (int32_t p = 0; p < itemCount[t]; ++p)
                destroyItem(items[t][p]);
        }
        // The pointer array goes in either case; deleteItems decides only about the items it
        // points to.
        mem::release(items[t]);
        items[t] = nullptr;
        itemCount[t] = 0;
    }
    // The block may go only after the loop has destroyed the items lying in it.
    if (deleteItems)
        releaseItemBlock();
}

void CfgStore::forgetNames() noexcept
{
    for (NameCache &cache : nameCaches)
        cache.clear();
}

void CfgStore::markChanged() noexcept
{
    forgetNames();
    unchanged = 0;
    ++changeCount;
}

void CfgStore::clearTagAttributeSets()
{
    tagAttributeSets.clear();
}

int32_t CfgStore::clear(int32_t result, bool deleteItems)
{
    for (int kind = 0; kind < kProgramKinds; ++kind)
        discardProgram(kind);
    // The sets hold plain pointers to items, so they go before freeItems.
    clearTagAttributeSets();
    for (auto &index : tagHooks)
        index.reset();
    for (auto &index : numberHooks)
        index.reset();
    userFunctionsFile[0].clear();
    userFunctionsFile[1].clear();
    userFunctions.clear(0);
    freeItems(deleteItems);
    unchanged = 1;
    ++changeCount;
    for (IntStoreW &map : idMap)
        map = IntStoreW();
    for (StrStoreW &text : configString)
        text.clear();
    clearAllFlags();
    fileName = kNoFileName;
    resetProgramLists();
    fileLoaded = 0;
    fileVersion = kFileVersion;
    return result;
}

void CfgStore::resetProgramLists()
{
    forgetNames();
    javaScriptTypeList.reset();
    cssTypeList.reset();
    skippedCategories = IntStoreW();

    programList1.clear();
    programList1.shrinkArrayLength();
    numberedTexts.clear();
    programList1.add(u"Full", StringArrayStore::kAppend);

    webSafeFontNames.clear();
    for (const char16_t *family : kDefaultFontFamilies)
        webSafeFontNames.add(family, 0);

    recognizedFontNames.clear();
    doctypeList.clear();
    doctypeList.shrinkArrayLength();
    doctypeListAnyCase.clear();
    doctypeListAnyCase.shrinkArrayLength();
}

void CfgStore::clearAllFlags()
{
    if (flagNumbers.count() != 0) {
        flagNumbers = IntStoreW();
        unchanged = 0;
    }
    rebuildFlagTable();
}

void CfgStore::rebuildFlagTable() noexcept
{
    std::memset(flagTable, 0, sizeof flagTable);
    // The cast turns a negative number into a huge one, so one comparison drops both ends: -1
    // becomes 4294967295 and is left out, as is 9999.
    for (uint32_t i = 0; i < flagNumbers.count(); ++i) {
        const uint32_t n = static_cast<uint32_t>(flagNumbers.items()[i]);
        if (n < kFlagTableSize)
            flagTable[n] = 1;
    }
}

bool CfgStore::setConfigString(int index, const char16_t *text)
{
    if (static_cast<unsigned>(index) >= kConfigStrings)
        return false;
    StrStoreW &current = configString[index];
    // An equal text leaves the compiled program and the caches in place. A null text skips this
    // test, so it counts as a change even when the string is already empty.
    if (text && current == text)
        return true;
    if (text)
        current.setString(text);
    else
        current.clear();
    markChanged();
    // For example, a new string 5 drops program 9, the functions program, while strings 0, 1 and 7
    // to 9 have no program to drop.
    if (kProgramKindOfString[index] >= 0)
        discardProgram(kProgramKindOfString[index]);
    return true;
}

int32_t CfgStore::setListValue(int list, const char16_t *text)
{
    const char16_t *value = text ? text : u"";
    switch (list) {
    case 1: programList1.add(value, StringArrayStore::kAppend); break;
    case 2: doctypeList.add(value, StringArrayStore::kAppend); break;
    case 20: doctypeListAnyCase.add(value, StringArrayStore::kAppend); break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: {
        // Lists 3 to 7 set default programs 0 to 4; setting the same text again keeps the compiled
        // program.
        const int kind = list - 3;
        if (!(defaultProgramText[kind] == value)) {
            defaultProgramText[kind].setString(value);
            compiledProgram[kind].reset();
        }
        break;
    }
    case 10:
        if (*value)
            webSafeFontNames.add(value, 0);
        else
            webSafeFontNames.clear();
        break;
    case 11: recognizedFontNames.add(value, 0); break;
    case 13: sgmlDoctypeList.add(value, 0); break;
    case 14: xmlDoctypeKeepList.add(value, 0); break;
    case 15: xmlLineKeepList.add(value, 0); break;
    case 17:
    case 18: {
        std::unique_ptr<StringArrayStore> &slot = list == 17 ? javaScriptTypeList : cssTypeList;
        // Made at the first value, so a null pointer tells that no value was given since the last
        // reset.
        if (!slot)
            slot = std::make_unique<StringArrayStore>();
        slot->add(value, StringArrayStore::kUnique);
        break;
    }
    case 19:
        if (*value) {
            defaultProgramText[0].appendText(value);
            compiledProgram[0].reset();
        }
        break;
    default: break;
    }
    return 0;
}

bool CfgStore::buildAllTagAttributeLists(bool force)
{
    // Every job asks. A list goes out of date only through a change of the store, and every
    // change counts, so while the count is what it was when all were built, all still are.
    if (!force && allTagListsBuiltAt == changeCount)
        return true;
    for (int32_t p = 0; p < itemCount[kTagNames]; ++p) {
        // Every job asks, and a list is built once: a built one (property 5 set) is passed over
        // without a call per tag.
        if (const TagStoreW *tag = items[kTagNames][p];
            !force && tag && tag->props.count() > 5 && tag->props.items()[5] != 0)
            continue;
        if (!buildTagAttributeList(p, force))
            return false;
    }
    // Reached only when no tag failed. After a failure the old count stays, so the next call goes
    // through the tags again.
    allTagListsBuiltAt = changeCount;
    return true;
}

} // namespace vtl
