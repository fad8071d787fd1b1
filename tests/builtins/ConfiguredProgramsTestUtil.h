// Documents checked through VTLRunJob with a small configuration whose tags carry start-tag and
// end-tag programs and whose text program the test gives; the findings and the programs'
// variables read back after the run.
#pragma once

#include "engine/EngineTestUtil.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/Utf.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"

#include <string>
#include <vector>

namespace vtl::test {

inline std::u16string number(int32_t value)
{
    return fromUtf8(std::to_string(value));
}

struct PostedMessage {
    int32_t type = 0;
    int32_t id = -1;
    std::string text;
    std::string category;
    int32_t line = -1;
    int32_t column = -1;
    int32_t length = -1;
};

class ConfiguredProgramsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        // End kinds: 0 the end tag is required, 1 optional, 2 none.
        static constexpr struct {
            const char16_t *name;
            int32_t endKind;
        } kTags[] = {{u"html", 1}, {u"head", 1}, {u"title", 0}, {u"body", 1}, {u"p", 1},
                     {u"div", 0},  {u"ul", 0},   {u"li", 1},    {u"img", 2},  {u"table", 0}};
        for (const auto &tag : kTags) {
            if (tagItem(tag.name))
                continue;
            NewItemRecord item;
            item.setName(tag.name);
            item.set(category, 0, tag.endKind, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    TagStoreW *tagItem(std::u16string_view name)
    {
        CfgStore &cfg = store();
        for (int32_t p = 0; p < cfg.itemCount[CfgStore::kTagNames]; ++p)
            if (TagStoreW *item = cfg.items[CfgStore::kTagNames][p]; item && item->name.view() == name)
                return item;
        return nullptr;
    }

    // The program run for every start tag of that name.
    void onStartTag(std::u16string_view name, std::u16string_view program)
    {
        TagStoreW *item = tagItem(name);
        ASSERT_NE(item, nullptr);
        item->setStringStore(std::u16string(program).c_str(), 1);
        item->setInt(4, 1);
    }

    // The program run when an element of that name ends. The item becomes the element's
    // recorded definition, through which the engine finds the program at the end tag.
    void onEndTag(std::u16string_view name, std::u16string_view program)
    {
        TagStoreW *item = tagItem(name);
        ASSERT_NE(item, nullptr);
        item->setStringStore(std::u16string(program).c_str(), 2);
        item->setInt(6, 1);
    }

    void onText(std::u16string_view program) { giveProgram(7, program); }

    // An attribute of the tag whose program runs for every such attribute written on it.
    void onAttribute(std::u16string_view tag, std::u16string_view name, std::u16string_view program)
    {
        TagStoreW *tagDefinition = tagItem(tag);
        ASSERT_NE(tagDefinition, nullptr);
        NewItemRecord record;
        record.setName(name);
        record.set(tagDefinition->category, 0, -1, -1, -1, -1);
        const int32_t id = store().addItem(CfgStore::kAttributes, record);
        ASSERT_GE(id, 0);
        store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, tagDefinition->itemId, 2, id, nullptr);
        TagStoreW *attribute = store().itemAt(CfgStore::kAttributes, CfgStore::kById, id);
        attribute->setStringStore(std::u16string(program).c_str(), 2);
        attribute->setInt(4, 1);
    }

    // A category that programs may switch on and off; its ID.
    int32_t addSwitchableCategory(const char16_t *name)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(0, 0, -1, -1, -1, -1);
        return store().addItem(CfgStore::kCategories, record);
    }

    int32_t check(std::initializer_list<std::u16string_view> lines)
    {
        result = run({.lines = lines});
        return result;
    }

    std::vector<PostedMessage> posted() const
    {
        std::vector<PostedMessage> out;
        const ResultClass *object = resultObject(result);
        for (int32_t i = 0; object && object->messages && i < object->messages->count(); ++i) {
            const MsgClass *m = object->messages->at(i);
            out.push_back({m->type, m->msgId, u8(m->text), u8(m->categoryText()), m->location.lineNum,
                           m->location.charNum, m->location.charLength});
        }
        return out;
    }

    std::vector<PostedMessage> allWithId(int32_t id) const
    {
        std::vector<PostedMessage> out;
        for (const PostedMessage &m : posted())
            if (m.id == id)
                out.push_back(m);
        return out;
    }

    // The first finding of that id; fails the test when there is none.
    PostedMessage withId(int32_t id) const
    {
        const std::vector<PostedMessage> all = allWithId(id);
        EXPECT_FALSE(all.empty()) << id << "\n" << allTexts();
        return all.empty() ? PostedMessage{} : all[0];
    }

    // The one finding whose text contains the words; fails the test unless there is one.
    PostedMessage postedWith(const std::string &words) const
    {
        std::vector<PostedMessage> found;
        for (const PostedMessage &m : posted())
            if (m.text.find(words) != std::string::npos)
                found.push_back(m);
        EXPECT_EQ(found.size(), 1u) << words << "\n" << allTexts();
        return found.empty() ? PostedMessage{} : found[0];
    }

    bool anyPostedWith(const std::string &words) const
    {
        for (const PostedMessage &m : posted())
            if (m.text.find(words) != std::string::npos)
                return true;
        return false;
    }

    std::string allTexts() const
    {
        std::string out;
        for (const PostedMessage &m : posted())
            out += m.text + "\n";
        return out;
    }

    VariableStore *variable(std::u16string_view name) const
    {
        ValEngineClass *engine = engineOf(result);
        return engine ? engine->findVariable(name) : nullptr;
    }

    // The variable's integer reading; -999 when the program never set it.
    int32_t intVariable(std::u16string_view name) const
    {
        const VariableStore *v = variable(name);
        return v && v->isDefined() ? v->readInt() : -999;
    }

    std::string textVariable(std::u16string_view name) const
    {
        const VariableStore *v = variable(name);
        return v && v->isString() && v->stringSlot() ? u8(*v->stringSlot()) : "(not a text)";
    }

    int32_t result = -1;
};

} // namespace vtl::test
