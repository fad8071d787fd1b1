// Helpers of the configuration tests: stores whose ID orders follow the store under test,
// items made in a few words, the binary layouts of every file version written out by hand, and
// a field-by-field comparison of two stores.
#pragma once

#include "config/CfgStore.h"
#include "core/Exception.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

// Short names of the store's tables and lookup kinds, for the tables of cases.
inline constexpr int T0 = CfgStore::kTagNames, T1 = CfgStore::kAttributes, T2 = CfgStore::kAttributeValues,
                     T3 = CfgStore::kCategories, T4 = CfgStore::kEntities;
inline constexpr int ById = CfgStore::kById, ByPos = CfgStore::kByPosition;

// The store whose ID maps order attribute and category IDs, as the current configuration does.
inline CfgStore *&orderingStore()
{
    static CfgStore *store = nullptr;
    return store;
}

inline int compareAttributeIds(int32_t a, int32_t b)
{
    const IntStoreW &map = orderingStore()->idMap[CfgStore::kAttributes];
    return map[a] - map[b];
}

inline int compareCategoryIds(int32_t a, int32_t b)
{
    const IntStoreW &map = orderingStore()->idMap[CfgStore::kCategories];
    return map[a] - map[b];
}

// A store that orders its own attribute IDs.
inline std::unique_ptr<CfgStore> newStore()
{
    auto store = std::make_unique<CfgStore>(&compareAttributeIds, nullptr);
    orderingStore() = store.get();
    return store;
}

inline std::unique_ptr<CfgStore> builtInStore()
{
    auto store = newStore();
    store->resetToBuiltIns();
    return store;
}

// Adds a user-made item (type 0 unless given) and returns its ID.
inline int32_t addNamed(CfgStore &store, int table, std::u16string_view name, int32_t category = 1, int32_t type = 0,
                        int32_t id = -1)
{
    NewItemRecord record;
    record.setName(name);
    record.set(category, type, -1, -1, -1, -1);
    record.requestedId = id;
    return store.addItem(table, record);
}

inline std::vector<int32_t> values(const IntStoreW &list)
{
    return std::vector<int32_t>(list.items(), list.items() + list.count());
}

inline IntStoreW intList(std::initializer_list<int32_t> items)
{
    IntStoreW list;
    for (int32_t v : items)
        list.add(v, nullptr);
    return list;
}

// Item names of a table in position order.
inline std::vector<std::string> namesOf(const CfgStore &store, int table)
{
    std::vector<std::string> names;
    for (int32_t p = 0; p < store.itemCount[table]; ++p)
        names.push_back(u8(store.items[table][p]->name.view()));
    return names;
}

inline std::string messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return u8(e.message());
    }
    return "no exception";
}

// Little-endian bytes of the file layout.
struct Bytes {
    std::string data;

    Bytes &i32(int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            data.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Bytes &text(std::u16string_view s)
    {
        i32(2).i32(static_cast<int32_t>(s.size()));
        for (char16_t c : s) {
            data.push_back(static_cast<char>(c & 0xFF));
            data.push_back(static_cast<char>(c >> 8));
        }
        return *this;
    }
    Bytes &ansiText(std::string_view s)
    {
        i32(1).i32(static_cast<int32_t>(s.size()));
        data.append(s);
        return *this;
    }
    Bytes &ints(std::initializer_list<int32_t> v) { return ints(std::vector<int32_t>(v)); }
    Bytes &ints(const std::vector<int32_t> &v)
    {
        i32(1).i32(static_cast<int32_t>(v.size()));
        for (int32_t x : v)
            i32(x);
        return *this;
    }
    Bytes &emptyLists(int n)
    {
        for (int i = 0; i < n; ++i)
            ints({});
        return *this;
    }
    Bytes &append(const Bytes &other)
    {
        data += other.data;
        return *this;
    }
};

// An item record of version 2, 3 or 4.
struct ItemRecord {
    int32_t version = 4;
    int32_t id = 0;
    int32_t type = 0;
    int32_t category = 1;
    std::u16string name;
    std::vector<std::vector<int32_t>> lists = {{}, {}, {}, {}, {}};
    std::vector<int32_t> props;
    std::vector<std::u16string> texts = {u"", u"", u"", u""};

    Bytes bytes() const
    {
        Bytes b;
        b.i32(version).i32(id).i32(type).i32(category).text(name);
        for (const auto &list : lists)
            b.ints(list);
        b.ints(props).i32(static_cast<int32_t>(texts.size()));
        for (const auto &t : texts)
            b.text(t);
        return b;
    }
};

// An item record of version 1: properties 0-4 in the head, no texts.
inline Bytes itemVersion1(int32_t id, int32_t type, int32_t category, std::initializer_list<int32_t> props,
                          std::u16string_view name)
{
    Bytes b;
    b.i32(1).i32(id).i32(type).i32(category);
    for (int32_t p : props)
        b.i32(p);
    return b.text(name).emptyLists(5);
}

// The whole file: version, header, strings, flags, ID maps, then the records as given.
struct FileImage {
    int32_t version = 10;
    int32_t headerA = 1;
    int32_t headerB = 1;
    int32_t counts[6] = {};
    std::vector<std::u16string> strings;
    std::vector<int32_t> flags;
    std::vector<std::vector<int32_t>> maps = {{}, {}, {}, {}, {}, {}};
    Bytes records;

    Bytes bytes() const
    {
        Bytes b;
        b.i32(version).i32(headerA).i32(headerB);
        for (int32_t c : counts)
            b.i32(c);
        for (const auto &s : strings)
            b.text(s);
        b.ints(flags);
        for (const auto &m : maps)
            b.ints(m);
        return b.append(records);
    }
};

inline std::string writeFile(const TempDir &dir, const std::string &name, const std::string &data)
{
    const std::string path = dir.file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return path;
}

inline std::string readFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::u16string wide(const std::string &path)
{
    return fromUtf8(path);
}

// Loads a file the way the handle does, without user functions.
inline int32_t loadPath(CfgStore &store, const std::string &path)
{
    int32_t output = -1;
    StrStoreW none;
    return store.loadFile(wide(path), none, none, 0, output);
}

// Every persistent field of two stores, item for item.
inline void expectSameStores(const CfgStore &a, const CfgStore &b)
{
    for (int i = 0; i < CfgStore::kConfigStrings; ++i)
        EXPECT_EQ(u8(a.configString[i]), u8(b.configString[i])) << "string " << i;
    EXPECT_EQ(values(a.flagNumbers), values(b.flagNumbers));
    for (int t = 0; t < CfgStore::kTables; ++t) {
        SCOPED_TRACE("table " + std::to_string(t));
        EXPECT_EQ(values(a.idMap[t]), values(b.idMap[t]));
        ASSERT_EQ(a.itemCount[t], b.itemCount[t]);
        for (int32_t p = 0; p < a.itemCount[t]; ++p) {
            const TagStoreW &x = *a.items[t][p], &y = *b.items[t][p];
            SCOPED_TRACE(u8(x.name.view()));
            EXPECT_EQ(u8(x.name.view()), u8(y.name.view()));
            EXPECT_EQ(x.itemId, y.itemId);
            EXPECT_EQ(x.itemType, y.itemType);
            EXPECT_EQ(x.category, y.category);
            EXPECT_EQ(values(x.props), values(y.props));
            for (int l = 0; l < TagStoreW::kLists; ++l)
                EXPECT_EQ(values(x.intList[l]), values(y.intList[l])) << "list " << l;
            for (int s = 0; s < TagStoreW::kTextSlots; ++s)
                EXPECT_EQ(u8(x.programText[s]), u8(y.programText[s])) << "slot " << s;
        }
    }
}

} // namespace vtl::test
