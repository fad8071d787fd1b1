// Whole documents run through VTLRunJob with a small configuration whose tags carry start-tag
// and end-tag programs; the programs' variables and findings are read back from the result.
#pragma once

#include "engine/HtmlDocumentTestUtil.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"

#include <map>
#include <string>

namespace vtl::test {

class TagProgramTest : public HtmlDocumentTest {
protected:
    // Item properties and program slots of a tag item.
    static constexpr int kRunStartProgram = 4;
    static constexpr int kRecordedDefinition = 6;
    static constexpr int kStartProgramSlot = 1;
    static constexpr int kEndProgramSlot = 2;
    // The findings of a failed start-tag and end-tag program.
    static constexpr int32_t kStartProgramFailed = 305;
    static constexpr int32_t kEndProgramFailed = 309;
    static constexpr int32_t kTextProgramFailed = 307;

    void SetUp() override
    {
        HtmlDocumentTest::SetUp();
        category_ = addAlwaysActiveCategory();
    }

    // A tag item; end kind 0 needs an end tag, 1 may leave it out, 2 has none. A second call
    // for the name gives the same item its new programs (an empty one: none).
    int32_t tag(std::u16string_view name, int32_t endKind, std::u16string_view startProgram = u"",
                std::u16string_view endProgram = u"")
    {
        auto known = tags_.find(std::u16string(name));
        int32_t id = known == tags_.end() ? -1 : known->second;
        if (id < 0) {
            NewItemRecord record;
            record.setName(name);
            record.set(category_, 0, endKind, -1, -1, -1);
            id = store().addItem(CfgStore::kTagNames, record);
            EXPECT_GE(id, 0);
            tags_[std::u16string(name)] = id;
            // The element's recorded definition: its end tag finds the end-tag program through it.
            store().setTagInt(CfgStore::kTagNames, CfgStore::kById, id, kRecordedDefinition, 1);
        }
        store().setTagInt(CfgStore::kTagNames, CfgStore::kById, id, kRunStartProgram, startProgram.empty() ? 0 : 1);
        store().SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, id, kStartProgramSlot,
                                  std::u16string(startProgram).c_str());
        store().SetTagStringStore(CfgStore::kTagNames, CfgStore::kById, id, kEndProgramSlot,
                                  std::u16string(endProgram).c_str());
        return id;
    }

    // The configuration's user functions.
    void functions(std::u16string_view source)
    {
        store().configString[5] = StrStoreW(source);
        store().compiledProgram[9].reset();
        ASSERT_FALSE(store().buildProgram(9)->hasError());
    }

    ValEngineClass &runDocument(std::initializer_list<std::u16string_view> lines)
    {
        const int32_t result = run({.lines = lines});
        ValEngineClass *engine = engineOf(result);
        EXPECT_NE(engine, nullptr);
        return *engine;
    }

    // A variable as text: an integer in decimal, a string as it is, an array's elements so
    // separated by ","; "missing" when undefined.
    static std::string variable(ValEngineClass &engine, std::u16string_view name)
    {
        return valueText(engine.findVariable(name));
    }

    static std::string valueText(const VariableStore *value)
    {
        if (!value || !value->isDefined())
            return "missing";
        if (value->isInt())
            return std::to_string(value->intValue());
        if (value->isArray()) {
            std::string out;
            for (uint32_t i = 0; i < value->array()->count(); ++i)
                out += (i ? "," : "") + valueText(value->getArrayItem(static_cast<int32_t>(i)));
            return out;
        }
        return value->stringSlot() ? u8(*value->stringSlot()) : "";
    }

    // The text of the first finding with that catalogue number or id; "" when there is none.
    static std::string findingText(ValEngineClass &engine, int32_t number)
    {
        const MsgClass *found = withId(engine, number);
        return found ? u8(found->text) : "";
    }

    // The texts of the findings that contain the part.
    static int countFindings(ValEngineClass &engine, std::string_view part)
    {
        int count = 0;
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (u8(messages.at(i)->text).find(part) != std::string::npos)
                ++count;
        return count;
    }

    int32_t category_ = -1;
    std::map<std::u16string, int32_t> tags_;
};

} // namespace vtl::test
