/*
 * Checks whose names decide how attribute ids are sorted. Both tests build two stores that share
 * the same ids but give them swapped names, then point the global currentCfgStore at one store
 * while asking for an order. The first test sorts a list held by the other store, and the second
 * calls compareAttributeIds directly. The global outlives a test, so each test saves it first and
 * puts it back last.
 */
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

using test::addNamed;
using test::values;

// Two attributes whose name order is the reverse of their ID order in one store and the same in
// the other.
struct Stores {
    Stores() : own(&compareAttributeIds, nullptr), other(&compareAttributeIds, nullptr)
    {
        own.resetToBuiltIns();
        other.resetToBuiltIns();
        first = addNamed(own, CfgStore::kAttributes, u"zeta");
        second = addNamed(own, CfgStore::kAttributes, u"alpha");
        // Passing an id as the last argument makes both stores use the same number, so only the
        // names differ.
        EXPECT_EQ(addNamed(other, CfgStore::kAttributes, u"alpha", 1, 0, first), first);
        EXPECT_EQ(addNamed(other, CfgStore::kAttributes, u"zeta", 1, 0, second), second);
        tag = addNamed(own, CfgStore::kTagNames, u"t");
        for (int32_t id : {first, second})
            own.addItemListValue(CfgStore::kTagNames, CfgStore::kById, tag, 2, id, nullptr);
    }
    CfgStore own, other;
    int32_t first = 0, second = 0, tag = 0;
};

TEST(ConfigStoreOrder, AStoreOrdersItsListsByItsOwnIdsWhenAnotherIsCurrent)
{
    Stores s;
    CfgStore *saved = currentCfgStore;
    currentCfgStore = &s.other;
    // Sorted by the current store's names, the list would come out as first, second.
    ASSERT_TRUE(s.own.buildTagAttributeList(s.own.findTagIndex(u"t"), true));
    currentCfgStore = saved;
    // "alpha" before "zeta" in the store that holds the list.
    EXPECT_EQ(values(s.own.getItemList(CfgStore::kTagNames, CfgStore::kById, s.tag, 3)),
              (std::vector<int32_t>{s.second, s.first}));
}

TEST(ConfigStoreOrder, OutsideAStoreTheCurrentStoreOrdersAndUnknownIdsRaise)
{
    Stores s;
    CfgStore *saved = currentCfgStore;
    currentCfgStore = &s.other;
    EXPECT_LT(compareAttributeIds(s.first, s.second), 0);
    EXPECT_THROW(compareAttributeIds(s.first, 999999), Exception);
    currentCfgStore = nullptr;
    EXPECT_THROW(compareAttributeIds(s.first, s.second), Exception);
    currentCfgStore = saved;
}

} // namespace
} // namespace vtl
