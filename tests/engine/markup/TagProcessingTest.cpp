// Start tags after their parse: the per-node pass, the start-tag programs and hooks and the
// attribute programs, run on tags whose nodes the test writes itself.
#include "engine/EngineTestUtil.h"

#include "config/TagStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MsgClass.h"
#include "messages/ResultClass.h"

#include <map>
#include <string>

namespace vtl::test {
namespace {

class TagProcessingTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        category = addAlwaysActiveCategory();
    }

    int32_t addItem(int table, std::u16string_view name, bool runsProgram, int32_t recorded = -1)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, 0, 1, 0, -1, -1);
        record.props[4] = runsProgram ? 1 : -1;
        const int32_t id = store().addItem(table, record);
        if (recorded >= 0)
            store().setTagInt(table, CfgStore::kById, id, 6, recorded);
        return id;
    }

    void program(int table, int32_t id, int slot, std::u16string_view source)
    {
        store().itemAt(table, CfgStore::kById, id)->setStringStore(std::u16string(source).c_str(), slot);
    }

    void userFunctions(std::u16string_view source)
    {
        store().configString[5] = StrStoreW(source);
        store().discardProgram(9);
    }

    // The engine's token as a parsed tag of these names; values as written.
    static void writeTag(ValEngineClass &engine,
                         std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> nodes)
    {
        AttNodeListClass &list = engine.token->attributes;
        list.nodeCount = 0;
        for (const auto &[name, value] : nodes) {
            AttNodeClass &node = *list.getAt(static_cast<int32_t>(list.nodeCount));
            node.resetForTag();
            node.name = StrStoreEx(StrStoreW(name));
            node.valueText = StrStoreW(value);
            ++list.nodeCount;
        }
    }

    static std::string text(ValEngineClass &engine, std::u16string_view name)
    {
        const StrStoreW *value = engine.variableText(name);
        return value ? u8(*value) : "missing";
    }

    static int32_t integer(ValEngineClass &engine, std::u16string_view name)
    {
        VariableStore *value = engine.findVariable(name);
        return value ? value->readInt() : -1;
    }

    int32_t category = -1;
};

// The per-node pass: names with a colon under the colon rule, data- names under the data rule,
// nameless attributes.
TEST_F(TagProcessingTest, PerNodePassMarksAttributes)
{
    constexpr uint32_t kColonRule = 0x4, kDataRule = 0x8;
    const struct {
        std::u16string_view name;
        uint32_t bits;
        uint32_t flags;
        int32_t status;
    } cases[] = {
        {u"x:y", kColonRule, 0x8, 85},
        {u":x", kColonRule, 0, 85},
        {u"x:", kColonRule, 0, 85},
        {u"xmlns:", kColonRule, 0x8, 85},
        {u"data-a:b", kColonRule, 0, 85},
        {u"x:y", 0, 0, 85},
        {u"data-a", kDataRule, 0x10, 85},
        {u"data-A", kDataRule, 0, 85},
        {u"data-", kDataRule, 0, 85},
        {u"data-a:b", kDataRule, 0, 85},
        {u"data-a", 0, 0, 85},
        {u"", kDataRule | kColonRule, 0x20, 2013031800},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
        writeTag(engine, {{u"div", u""}, {c.name, u"1"}});
        uint32_t bits = c.bits;
        engine.checkTagNode(0, bits);
        engine.checkTagNode(1, bits);
        const AttNodeClass &node = *engine.token->attributes.getAt(1);
        EXPECT_EQ(node.nodeFlags, c.flags) << u8(c.name) << " bits " << c.bits;
        EXPECT_EQ(node.status, c.status) << u8(c.name);
    }
}

// onAttributeIgnore_Colon sees the attribute it is about.
TEST_F(TagProcessingTest, IgnoredColonAttributeFiresItsEvent)
{
    userFunctions(u"function onAttributeIgnore_Colon() { $ignored = \"seen\"; }\n");
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    writeTag(engine, {{u"div", u""}, {u"id", u"a"}, {u"x:y", u"1"}});
    uint32_t bits = 0x4;
    for (int32_t n = 0; n < 3; ++n)
        engine.checkTagNode(n, bits);
    EXPECT_EQ(text(engine, u"ignored"), "seen");
    EXPECT_EQ(engine.currentAttIndex, 2);
    EXPECT_EQ(u8(engine.currentAttName), "x:y");
}

// jsp: tags count as server-side tags; asp: tags give their CssClass class names.
TEST_F(TagProcessingTest, ServerSideTagNames)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    writeTag(engine, {{u"jsp:include", u""}});
    uint32_t bits = 0;
    engine.checkTagNode(0, bits);
    EXPECT_EQ(engine.jobArgs.result->counters[6], 1);

    writeTag(engine, {{u"asp:Label", u""}, {u"cssclass", u"x"}, {u"CssClass", u" a  b "}, {u"CssClass", u"c"}});
    engine.checkTagNode(0, bits);
    ASSERT_TRUE(engine.usedClassNames.isStringSet());
    EXPECT_TRUE(engine.usedClassNames.setContains(u"a"));
    EXPECT_TRUE(engine.usedClassNames.setContains(u"b"));
    EXPECT_FALSE(engine.usedClassNames.setContains(u"x"));
    EXPECT_FALSE(engine.usedClassNames.setContains(u"c"));
}

// A tag name in server-side code marks every node of the tag as reported and counts once.
TEST_F(TagProcessingTest, PlaceholderTagNameMarksEveryNode)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    engine.serverSidePlaceholderCount = 1;
    writeTag(engine, {{u"!PHP!", u""}, {u"id", u"a"}, {u"data-x", u"1"}});
    uint32_t bits = 0x8;
    for (int32_t n = 0; n < 3; ++n)
        engine.checkTagNode(n, bits);
    EXPECT_EQ(engine.jobArgs.result->counters[6], 1);
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_TRUE(engine.token->attributes.getAt(n)->reported) << n;
        EXPECT_TRUE(engine.token->attributes.getAt(n)->skipValueCheck) << n;
    }
    EXPECT_EQ(engine.token->attributes.getAt(2)->nodeFlags & 0x10, 0u);
}

// onStartTagFirst fires once; the start-tag programs of the items with property 4 run in tagIds
// order; a failing one gives error 305 and the next still runs; the onStartTag_ hook follows; the
// first recorded definition goes to the element's node.
TEST_F(TagProcessingTest, StartTagPrograms)
{
    const int32_t first = addItem(CfgStore::kTagNames, u"p", true);
    const int32_t failing = addItem(CfgStore::kTagNames, u"p", true, 1);
    const int32_t quiet = addItem(CfgStore::kTagNames, u"p", false, 1);
    program(CfgStore::kTagNames, first, 1, u"$order = $order + \"a\";");
    program(CfgStore::kTagNames, failing, 1, u"noSuchFunction();");
    program(CfgStore::kTagNames, quiet, 1, u"$order = $order + \"q\";");
    userFunctions(u"function onStartTagFirst() { #nfirst++; }\nfunction onStartTag_P() { $order = $order + \"h\"; }\n");
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    engine.setStringVariable(u"order", u"");
    StrStoreEx name{StrStoreW(u"p")};
    engine.structure()->addItem(StructureItem::kStartTag, &name, -1, 0, -1, 0);
    for (int round = 0; round < 2; ++round) {
        writeTag(engine, {{u"p", u""}});
        engine.token->tagIds = IntStoreW();
        for (const int32_t id : {first, failing, quiet})
            engine.token->tagIds.add(id, nullptr);
        engine.token->elementNode = engine.getCurrentStructureNode();
        engine.runStartTagPrograms();
    }
    EXPECT_EQ(integer(engine, u"nfirst"), 1);
    EXPECT_EQ(text(engine, u"order"), "ahah");
    int errors305 = 0;
    for (int32_t i = 0; i < engine.store()->count(); ++i)
        if (engine.store()->at(i)->msgNumber == 305) {
            ++errors305;
            EXPECT_NE(u8(engine.store()->at(i)->text).find("\"p ("), std::string::npos);
        }
    EXPECT_EQ(errors305, 2);
    ASSERT_NE(engine.getCurrentStructureNode()->int16Options(), nullptr);
    EXPECT_EQ(engine.getCurrentStructureNode()->int16Options()[1], failing);
}

// Attribute programs and onAttributeID_ hooks run per ID of the attribute pass, lang and
// xml:lang first when the tag has one; the current attribute is the node of the item's name.
TEST_F(TagProcessingTest, AttributeProgramsRunLangFirst)
{
    const int32_t title = addItem(CfgStore::kAttributes, u"title", true);
    const int32_t lang = addItem(CfgStore::kAttributes, u"LANG", true);
    const int32_t id = addItem(CfgStore::kAttributes, u"id", false);
    const int32_t broken = addItem(CfgStore::kAttributes, u"alt", true);
    program(CfgStore::kAttributes, title, 2, u"$order = $order + \"t\";");
    program(CfgStore::kAttributes, lang, 2, u"$order = $order + \"l\";");
    program(CfgStore::kAttributes, broken, 2, u"noSuchFunction();");
    const std::string number = std::to_string(id);
    userFunctions(u"function onAttributeID_" + std::u16string(number.begin(), number.end()) +
                  u"() { $order = $order + \"i\"; }\n");
    for (const bool hasLang : {false, true}) {
        ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
        writeTag(engine, {{u"p", u""}, {u"id", u"a"}, {u"title", u"b"}});
        engine.token->flags = hasLang ? HtmlTokenClass::kHasLang : 0;
        for (const int32_t item : {id, broken, lang, title})
            engine.attributeWorkIds.add(item, nullptr);
        engine.setStringVariable(u"order", u"");
        engine.eventContext = 7;
        engine.runAttributePrograms();
        EXPECT_EQ(text(engine, u"order"), hasLang ? "lit" : "ilt");
        EXPECT_EQ(engine.currentAttIndex, 2) << "the title node";
        EXPECT_EQ(engine.eventContext, 7);
        int errors310 = 0;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            errors310 += engine.store()->at(i)->msgNumber == 310;
        EXPECT_EQ(errors310, 1);
    }
}

// The attribute pass of an unknown element leaves none of the IDs of the tag before it: their
// programs would run again, reading attributes this tag does not have.
TEST_F(TagProcessingTest, UnknownElementRunsNoAttributeProgramOfTheTagBefore)
{
    const int32_t href = addItem(CfgStore::kAttributes, u"href", true);
    program(CfgStore::kAttributes, href, 2, u"#hrefruns++;");
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    writeTag(engine, {{u"my-el", u""}});
    engine.attributeWorkIds.add(href, nullptr);
    engine.token->attrIndexListA.add(href, nullptr);
    engine.token->unknownElement = true;
    engine.attributeChecks.matchAttributeDefinitions();
    engine.runAttributePrograms();
    EXPECT_EQ(engine.attributeWorkIds.count(), 0u);
    EXPECT_EQ(engine.token->attrIndexListA.count(), 0u);
    EXPECT_EQ(integer(engine, u"hrefruns"), -1);
}

} // namespace
} // namespace vtl::test
