// Helpers of the configuration source tests: small sources in memory, built into a store, and
// the store's items read back by name.
#pragma once

#include "ConfigSource.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vtl::mkconfig::test {

using vtl::test::u8;

// The files every test source has; tests add or replace files.
inline std::map<std::string, std::string> baseTexts()
{
    return {
        {"configuration.txt", "notes \"test notes\"\nversion \"7\"\nfunctions f.zava\n"},
        {"f.zava", "function onConfigLoad() {\n}\n"},
        {"categories.txt", "2 html \"HTML5\" family=html globals=\"(G)\" obsolete=old\n"
                           "3 old \"HTML old\" family=html globals=\"(G)\"\n"
                           "4 svg \"SVG\" family=svg\n"
                           "5 off \"Switched off\" inactive\n"},
        {"generated/x-attributes.txt", "[group \"(G)\" category=html family=html]\nid\n"},
    };
}

struct Built {
    std::unique_ptr<CfgStore> store = std::make_unique<CfgStore>(&compareAttributeIds, nullptr);
    Errors errors;
    bool ok = false;

    // "file:line: message" of every error, one per line.
    std::string errorText() const
    {
        std::string text;
        for (const SourceError &error : errors)
            text += error.text() + "\n";
        return text;
    }
};

inline Built build(const std::map<std::string, std::string> &texts)
{
    Built built;
    ConfigSource source;
    built.ok =
        readConfigSourceTexts(texts, source, built.errors) && buildConfigStore(source, *built.store, built.errors);
    return built;
}

// The base files with the given ones added (or replaced).
inline Built buildWith(const std::map<std::string, std::string> &files)
{
    auto texts = baseTexts();
    for (const auto &[name, text] : files)
        texts[name] = text;
    return build(texts);
}

inline std::string categoryName(const CfgStore &store, int32_t id)
{
    return u8(store.name(CfgStore::kCategories, CfgStore::kById, id).view());
}

// The items of a table with exactly this name.
inline std::vector<TagStoreW *> itemsNamed(const CfgStore &store, int table, const std::string &name)
{
    std::vector<TagStoreW *> found;
    for (int32_t p = 0; p < store.itemCount[table]; ++p) {
        if (u8(store.items[table][p]->name.view()) == name)
            found.push_back(store.items[table][p]);
    }
    return found;
}

// The one item of that name in that category; fails the test when there is not exactly one.
inline TagStoreW *itemIn(const CfgStore &store, int table, const std::string &name, const std::string &category)
{
    TagStoreW *result = nullptr;
    int count = 0;
    for (TagStoreW *item : itemsNamed(store, table, name)) {
        if (categoryName(store, item->category) == category) {
            result = item;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << name << " in " << category;
    return result;
}

inline std::vector<std::string> names(const CfgStore &store, int table, const IntStoreW &ids)
{
    std::vector<std::string> result;
    for (uint32_t i = 0; i < ids.count(); ++i)
        result.push_back(u8(store.name(table, CfgStore::kById, ids.items()[i]).view()));
    return result;
}

// "name (category)" of every attribute a tag has, groups expanded, in the tag's order.
inline std::vector<std::string> attributesOf(const CfgStore &store, const TagStoreW &tag)
{
    std::vector<std::string> result;
    const IntStoreW &list = tag.intList[3];
    for (uint32_t i = 0; i < list.count(); ++i) {
        const TagStoreW *attribute = store.itemAt(CfgStore::kAttributes, CfgStore::kById, list.items()[i]);
        result.push_back(u8(attribute->name.view()) + " (" + categoryName(store, attribute->category) + ")");
    }
    return result;
}

// The attribute item of that name among a tag's attributes.
inline TagStoreW *attributeOf(const CfgStore &store, const TagStoreW &tag, const std::string &name)
{
    const IntStoreW &list = tag.intList[3];
    for (uint32_t i = 0; i < list.count(); ++i) {
        TagStoreW *attribute = store.itemAt(CfgStore::kAttributes, CfgStore::kById, list.items()[i]);
        if (u8(attribute->name.view()) == name)
            return attribute;
    }
    ADD_FAILURE() << "no attribute " << name << " on " << u8(tag.name.view());
    return nullptr;
}

inline std::vector<std::string> valuesOf(const CfgStore &store, const TagStoreW *attribute)
{
    return attribute ? names(store, CfgStore::kAttributeValues, attribute->intList[0]) : std::vector<std::string>{};
}

} // namespace vtl::mkconfig::test
