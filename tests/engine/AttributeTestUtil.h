// Start tags against small configurations of tags, attributes and allowed values: items made
// by table, tags processed as the job would, documents through the job, findings read back as
// "number@line:column/length".
#pragma once

#include "EngineTestUtil.h"

#include "config/TagStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/MsgClass.h"

#include <map>
#include <string>

namespace vtl::test {

class AttributeTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        always = addAlwaysActiveCategory();
        off = addCategory(u"switched off");
        disabled = addCategory(u"HTML5 disabled by default");
        for (const char16_t *name : {u"html", u"head", u"body", u"p", u"img", u"math"})
            tags[name] = item(CfgStore::kTagNames, name, always, 0, 1);
    }

    int32_t addCategory(std::u16string_view name)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(0, 0, -1, -1, -1, -1);
        return store().addItem(CfgStore::kCategories, record);
    }

    int32_t item(int table, std::u16string_view name, int32_t category, int32_t type, int32_t p0 = -1, int32_t p1 = -1,
                 int32_t p2 = -1)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, type, p0, p1, p2, -1);
        const int32_t id = store().addItem(table, record);
        EXPECT_GE(id, 0);
        return id;
    }

    // An attribute of the tag; props 0 (3 required) and 1 (1 recommended).
    int32_t attribute(std::u16string_view tag, std::u16string_view name, int32_t category, int32_t p0 = -1,
                      int32_t p1 = -1)
    {
        const int32_t id = item(CfgStore::kAttributes, name, category, 0, p0, p1);
        store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, tags.at(std::u16string(tag)), 2, id, nullptr);
        return id;
    }

    // An allowed value of the attribute, in list order.
    int32_t allow(int32_t attributeId, std::u16string_view name, int32_t type, int32_t quoting = -1,
                  int32_t caseRule = -1)
    {
        const int32_t id = item(CfgStore::kAttributeValues, name, always, type, quoting, caseRule);
        store().addItemListValue(CfgStore::kAttributes, CfgStore::kById, attributeId, 0, id, nullptr);
        return id;
    }

    // An attribute node 1 on the engine's token; a null value is an attribute without one.
    static AttNodeClass &writeNode(ValEngineClass &engine, std::u16string_view name, const char16_t *value,
                                   int32_t quoteKind = 2)
    {
        AttNodeListClass &list = engine.token->attributes;
        list.getAt(0)->resetForTag();
        list.getAt(0)->name = StrStoreEx(StrStoreW(u"p"));
        AttNodeClass &node = *list.getAt(1);
        node.resetForTag();
        node.name = StrStoreEx(StrStoreW(name));
        node.hasValue = value != nullptr;
        node.quoteKind = value ? quoteKind : 0;
        node.valueAsWritten = StrStoreEx(StrStoreW(value ? value : u""));
        node.valueText = StrStoreW(value ? value : u"");
        list.nodeCount = list.checkedCount = 2;
        return node;
    }

    static std::string numbers(const IntStoreW &list)
    {
        std::string out;
        for (uint32_t i = 0; i < list.count(); ++i)
            out += (i ? " " : "") + std::to_string(list.items()[i]);
        return out;
    }

    // The findings on document lines as "number@line:column/length" (the id where there is one).
    static std::string messages(ValEngineClass &engine)
    {
        std::string out;
        const MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i) {
            const MsgClass &m = *store.at(i);
            if (m.location.lineNum < 1)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum) + "/" +
                   std::to_string(m.location.charLength);
        }
        return out;
    }

    static std::string textOf(ValEngineClass &engine, int32_t number)
    {
        const MsgStoreW &store = *engine.store();
        for (int32_t i = 0; i < store.count(); ++i)
            if (store.at(i)->msgNumber == number || store.at(i)->msgId == number)
                return u8(store.at(i)->text);
        return "none";
    }

    ValEngineClass &document(std::initializer_list<std::u16string_view> lines)
    {
        return *engineOf(run({.lines = lines}));
    }

    // An engine that has processed the line's first tag as the job would; its token holds it.
    ValEngineClass &tagOf(std::u16string_view line, uint32_t docType = 0x400)
    {
        return processFirstTag(preparedFor(line, docType));
    }

    // Ready for the line's tokens, nothing read yet.
    ValEngineClass &preparedFor(std::u16string_view line, uint32_t docType = 0x400)
    {
        ValEngineClass &engine = prepareHtml({.lines = {line}}, docType);
        engine.setDocTypeFlags(docType, false);
        return engine;
    }

    static ValEngineClass &processFirstTag(ValEngineClass &engine)
    {
        for (int guard = 0; guard < 100 && engine.nextHtmlToken(); ++guard) {
            if (engine.token->kind != HtmlTokenClass::kMarkup)
                continue;
            engine.token->markupCursor = engine.token->text.getString();
            bool stop = false;
            engine.processTag(stop);
            return engine;
        }
        ADD_FAILURE() << "no tag";
        return engine;
    }

    int32_t always = -1;
    int32_t off = -1;
    int32_t disabled = -1;
    std::map<std::u16string, int32_t> tags;
};

} // namespace vtl::test
