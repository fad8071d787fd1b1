// Whole documents run as jobs whose configuration gives chosen tags a start-tag program and
// chosen attributes an attribute program, so that built-ins are seen as a user sees them: the
// findings, the rule-language variables and the links table afterwards.
#pragma once

#include "engine/HtmlDocumentTestUtil.h"

#include "core/StringArrayStore.h"
#include "engine/ValEngineClass.h"
#include "language/VariableArray.h"
#include "messages/MsgClass.h"

#include <memory>
#include <string>

namespace vtl::test {

// Runs the statements in the engine's interpreter as the program type; the error code afterwards.
inline int32_t executeIn(ValEngineClass &engine, std::u16string_view source, int32_t type)
{
    auto program = std::make_unique<QzProgramStore>();
    StrStoreEx text{StrStoreW(source)};
    program->tokenize(text, 0);
    EXPECT_FALSE(program->hasError()) << u8(source);
    ErrorStoreW error;
    engine.interpreter->executeProgram(program.get(), error, type);
    return error.code();
}

class TagProgramJobTest : public HtmlDocumentRunTest {
protected:
    void SetUp() override
    {
        HtmlDocumentRunTest::SetUp();
        category = addAlwaysActiveCategory();
    }

    // A tag item (end kind 0 needs an end tag, 2 an empty element) with a start-tag program when
    // one is given; its id.
    int32_t tag(std::u16string_view name, std::u16string_view startProgram = u"", int32_t endKind = 0)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, 0, endKind, 0, -1, -1);
        record.props[4] = startProgram.empty() ? -1 : 1;
        const int32_t id = store().addItem(CfgStore::kTagNames, record);
        if (!startProgram.empty())
            store()
                .itemAt(CfgStore::kTagNames, CfgStore::kById, id)
                ->setStringStore(std::u16string(startProgram).c_str(), 1);
        return id;
    }

    // An attribute of the tag whose program is given.
    void attribute(int32_t tagId, std::u16string_view name, std::u16string_view program)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, 0, -1, -1, -1, -1);
        record.props[4] = 1;
        const int32_t id = store().addItem(CfgStore::kAttributes, record);
        store().itemAt(CfgStore::kAttributes, CfgStore::kById, id)->setStringStore(std::u16string(program).c_str(), 2);
        store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, tagId, 2, id, nullptr);
    }

    static int32_t intVariable(int32_t result, std::u16string_view name)
    {
        VariableStore *value = engineOf(result)->findVariable(name);
        return value && value->isInt() ? value->intValue() : -1000;
    }

    // The rows of the links table as "link|flags|type|expected media type", separated by " ; ".
    static std::string links(int32_t result)
    {
        ValEngineClass &engine = *engineOf(result);
        auto column = [&engine](std::u16string_view name, uint32_t row) -> const VariableStore * {
            VariableStore *array = engine.findVariable(name);
            return array && array->isArray() ? array->getArrayItem(static_cast<int32_t>(row)) : nullptr;
        };
        auto text = [](const VariableStore *v) {
            return v && v->isString() && v->stringSlot() ? u8(*v->stringSlot()) : "";
        };
        VariableStore *rows = engine.findVariable(u"links");
        std::string out;
        for (uint32_t i = 0; rows && rows->isArray() && i < rows->array()->count(); ++i) {
            const VariableStore *flags = column(u"links_flags", i);
            out += (out.empty() ? "" : " ; ") + text(column(u"links", i)) + "|" +
                   std::to_string(flags ? flags->readInt() : -1) + "|" + text(column(u"linkstypes", i)) + "|" +
                   text(column(u"links_expmediatype", i));
        }
        return out;
    }

    // The texts of the findings that hold the part, joined by " | ".
    static std::string findingsWith(int32_t result, const std::string &part)
    {
        std::string out;
        for (const ListedFinding &f : findings(result))
            if (f.text.find(part) != std::string::npos)
                out += (out.empty() ? "" : " | ") + f.text;
        return out;
    }

    // The store's record with that message id, or null.
    static const MsgClass *messageWithId(int32_t result, int32_t id)
    {
        const MsgStoreW &messages = *engineOf(result)->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id)
                return messages.at(i);
        return nullptr;
    }

    int32_t category = -1;
};

} // namespace vtl::test
