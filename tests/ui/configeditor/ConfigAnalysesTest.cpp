/*
 * Checks the reports that the analyses of a configuration store show in dialogs: entries with an
 * undefined category, entries that nothing refers to, and where one attribute is used. The fixture
 * empties the store of a new validator and fills it with a few tag names, attributes and values
 * whose gaps are known. A test runs an analysis under a scripted back end, which answers the
 * dialogs and keeps their text, and compares that text whole. It then adds the missing links and
 * runs the analysis again to get the good results. The table limit check is tested on plain
 * counts, without the store.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/PrivateHome.h"
#include "ui/configeditor/ConfigAnalyses.h"
#include "vantrel/vtl.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Ids follow the order in which entries are added to each table, starting at 0. The list calls,
// the tests and the expected texts all use these numbers, so a new entry belongs at the end of its
// table.
class ConfigAnalyses : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(h, 0);
        auto &config = *static_cast<ConfigClass *>(findHandle(h));
        // The store has to exist before its pointer is taken. The fixture keeps that pointer
        // without owning the store.
        config.ensureCfgStore();
        store = config.cfgStore;
        // The tables must be empty here, or the first entries added would not get id 0.
        store->clear(0, true);
        // Category 1 is undefined.
        add(CfgStore::kCategories, u"ordinary", 0, 0);
        add(CfgStore::kCategories, u"undefined", 0, CfgStore::kUndefinedCategoryType);
        add(CfgStore::kTagNames, u"p", 0);                         // 0
        add(CfgStore::kTagNames, u"q", 1);                         // 1: valid inside p, no attributes
        add(CfgStore::kAttributes, u"a", 0);                       // 0: only in group g
        add(CfgStore::kAttributes, u"b", 1);                       // 1: only in group h, undefined
        add(CfgStore::kAttributes, u"g", 0, CfgStore::kGroupType); // 2: listed by p
        add(CfgStore::kAttributes, u"h", 0, CfgStore::kGroupType); // 3: listed by nothing
        add(CfgStore::kAttributes, u"c", 0);                       // 4: nowhere
        add(CfgStore::kAttributeValues, u"v", 0);                  // 0: a value of a
        add(CfgStore::kAttributeValues, u"w", 1);                  // 1: nowhere, undefined
        // What a list holds depends on its owner. List 0 of a tag name holds the tags it is valid
        // in, list 0 of a group its member attributes, and list 0 of an ordinary attribute its
        // values; list 2 of a tag name holds its attributes. So q is valid in p, and p lists the
        // group g.
        list(CfgStore::kTagNames, 1, 0, 0);
        list(CfgStore::kTagNames, 0, 2, 2);
        list(CfgStore::kAttributes, 2, 0, 0);
        list(CfgStore::kAttributes, 3, 0, 1);
        list(CfgStore::kAttributes, 0, 0, 0);
    }
    // The fatal ASSERT macros work only in functions that return void, so the new id is not handed
    // back and callers count it themselves.
    void add(int table, const char16_t *name, int32_t category, int32_t type = 0)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, type, -1, -1, -1, -1);
        ASSERT_GE(store->addItem(table, record), 0);
    }
    void list(int table, int32_t id, int list, int32_t value)
    {
        ASSERT_TRUE(store->addItemListValue(table, CfgStore::kById, id, list, value, nullptr));
    }
    // The text of the one report the call shows under that caption.
    template <class Call>
    std::string report(const char16_t *caption, Call call)
    {
        ScriptedBackEnd script;
        script.answer(caption, IDOK);
        // The scripted back end is in place until the helper returns, so the call has to show its
        // dialog within that time.
        FormsBackEndScope scope(script);
        call();
        EXPECT_EQ(script.problems(), "");
        // Without a dialog the text is empty, so the caller's comparison fails instead of the
        // index running past the end.
        return script.dialogs().empty() ? "" : u8(script.dialogs()[0].request.text);
    }
    // The texts of the three reports of the Tag Names page.
    std::vector<std::string> tagNameReports()
    {
        // The texts come back in the order in which the dialogs were shown, so the expected lists
        // also fix the order of the three reports.
        ScriptedBackEnd script;
        script.answer(u"Tag Names With Undefined Categories", IDOK)
            .answer(u"Tag Names With No Specified Valid Range", IDOK)
            .answer(u"Tag Names With No Attributes", IDOK);
        FormsBackEndScope scope(script);
        analyzeTagNames(nullptr, *store);
        EXPECT_EQ(script.problems(), "");
        std::vector<std::string> texts;
        for (const auto &d : script.dialogs()) {
            EXPECT_EQ(u8(d.request.heading), "");
            texts.push_back(u8(d.request.text));
        }
        return texts;
    }
    // An id of -1 gives the general checks alone; the id of an attribute adds the lines about that
    // attribute.
    std::string attributes(int32_t id)
    {
        return report(u"Attribute Analysis Results", [&] { analyzeAttributes(nullptr, *store, id); });
    }

    CfgStore *store = nullptr;
};

TEST_F(ConfigAnalyses, AttributesReachedOnlyThroughAnUnlistedGroupAreUnassigned)
{
    // Only b has category 1, and this check does not depend on the id asked for, so the same
    // ending closes the first three reports.
    const std::string tail = "CHECK: Attributes with undefined categories: b (0001)";
    // The tag p lists g and g holds a, so both count as assigned. The group h holds b, but no tag
    // leads to h, so both are reported along with c.
    EXPECT_EQ(attributes(-1),
              "CHECK: Attributes not assigned to any element: b (0001), h (0003) GROUP, c (0004)\n\n" + tail);
    // The attribute a is missing from the CHECK line because p reaches it through g, yet it is
    // still described as not directly assigned, since no tag lists it by itself.
    EXPECT_EQ(attributes(0), "CHECK: Attributes not assigned to any element: b (0001), h (0003) GROUP, c (0004)\n\n"
                             "INFO: a (0000) is not directly assigned to any elements.\n\n"
                             "INFO: a (0000) is assigned to attribute groups: g (0002) GROUP\n\n" +
                                 tail);
    // Neither a tag nor a group holds c, which brings the additional CHECK line that a did not
    // get.
    EXPECT_EQ(attributes(4), "CHECK: Attributes not assigned to any element: b (0001), h (0003) GROUP, c (0004)\n\n"
                             "INFO: c (0004) is not directly assigned to any elements.\n\n"
                             "INFO: c (0004) is not assigned to any attribute groups.\n\n"
                             "CHECK: c (0004) is not assigned to any element or group.\n\n" +
                                 tail);

    // A group inside a listed group counts; every attribute then is assigned.
    list(CfgStore::kAttributes, 2, 0, 3);
    // With h now inside g, the path p, g, h, b covers the two that were out of reach. Listing c
    // under q covers the last one.
    list(CfgStore::kTagNames, 1, 2, 4);
    store->setItemCategory(CfgStore::kAttributes, CfgStore::kById, 1, 0);
    EXPECT_EQ(attributes(4), "GOOD: All attributes have been assigned to at least one element.\n\n"
                             "INFO: c (0004) is assigned to elements: q (0001)\n\n"
                             "INFO: c (0004) is not assigned to any attribute groups.\n\n"
                             "GOOD: There are no attributes with undefined categories.");
}

TEST_F(ConfigAnalyses, AttributeValuesAndTagNames)
{
    // The value v passes because a lists it. The value w is in no list and has category 1, so both
    // checks name it.
    EXPECT_EQ(report(u"Attribute Value Analysis Results", [&] { analyzeAttributeValues(nullptr, *store); }),
              "CHECK: Attribute values not assigned to any attribute: w (0001)\n\n"
              "CHECK: Attribute values with undefined categories: w (0001)");

    // In the order of the dialogs: q has the undefined category, p has an empty list of valid
    // places, and q lists no attributes.
    EXPECT_EQ(tagNameReports(), (std::vector<std::string>{"q (0001)", "p (0000)", "q (0001)"}));

    // All good.
    store->setItemCategory(CfgStore::kTagNames, CfgStore::kById, 1, 0);
    // Each gap is closed by one entry: p becomes valid in q, q gets the attribute a, and c gets
    // the value w. That p and q now contain each other does not matter to these reports.
    list(CfgStore::kTagNames, 0, 0, 1);
    list(CfgStore::kTagNames, 1, 2, 0);
    list(CfgStore::kAttributes, 4, 0, 1);
    store->setItemCategory(CfgStore::kAttributeValues, CfgStore::kById, 1, 0);
    EXPECT_EQ(report(u"Attribute Value Analysis Results", [&] { analyzeAttributeValues(nullptr, *store); }),
              "GOOD: All attribute values have been assigned to at least one attribute.\n\n"
              "GOOD: There are no attribute values with undefined categories.");
    EXPECT_EQ(tagNameReports(), (std::vector<std::string>{"GOOD: All tag names have been assigned to a category.",
                                                          "GOOD: All tag names have a specified valid range.",
                                                          "GOOD: All tag names have at least one attribute."}));
}

TEST_F(ConfigAnalyses, TheTableLimit)
{
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Limit Reached", IDOK);
    FormsBackEndScope scope(script);
    // The limit counts as reached at the limit itself: 9998 passes, while 9999 is refused with the
    // notice.
    EXPECT_TRUE(checkTableLimit(nullptr, 9998, kTableEntryLimit));
    EXPECT_FALSE(checkTableLimit(nullptr, 9999, kTableEntryLimit));
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(u8(script.dialogs()[0].request.text), "There is a limit of 9999 entries.");
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Limit reached.");
}

} // namespace
} // namespace vtl::test
