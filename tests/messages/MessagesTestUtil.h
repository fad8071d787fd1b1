// An engine whose options, job values, variables and hooks a test sets directly.
#pragma once

#include "language/VariableStore.h"
#include "messages/MsgClass.h"
#include "messages/MsgEngine.h"
#include "messages/MsgRender.h"
#include "messages/MsgStoreW.h"
#include "support/TestUtil.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

class FakeEngine : public MsgEngineBase {
public:
    FakeEngine()
    {
        // Every type listed, generous limits: a test switches off what it looks at.
        flags[1001] = 0x1000000 | 0x8 | 0x2 | 0x400;
        integers[4001] = 1000;
        integers[4002] = 1000;
    }

    bool validatorFlag(int32_t group, uint32_t mask) const override
    {
        auto it = flags.find(group);
        const uint32_t word = it == flags.end() ? 0 : it->second;
        return mask == 0 ? word != 0 : (word & mask) != 0;
    }
    int32_t validatorInteger(int32_t id) const override
    {
        auto it = integers.find(id);
        return it == integers.end() ? 0 : it->second;
    }
    bool hasJob() const override { return job; }
    int32_t jobHandle() const override { return job ? 7 : -1; }
    bool jobFlag(int32_t word, uint32_t mask) const override
    {
        auto it = jobFlags.find(word);
        return it != jobFlags.end() && (it->second & mask) != 0;
    }
    const char16_t *jobString(int32_t id) const override
    {
        auto it = jobStrings.find(id);
        return it == jobStrings.end() ? nullptr : it->second.c_str();
    }
    int32_t documentLineCount() const override { return static_cast<int32_t>(document.size()); }
    std::optional<std::u16string_view> documentLine(int32_t index) const override
    {
        if (index < 0 || index >= documentLineCount())
            return std::nullopt;
        return document[static_cast<size_t>(index)]->view();
    }
    int64_t documentTextLength() const override
    {
        int64_t n = 0;
        for (const auto &line : document)
            n += line->length() + 1;
        return n;
    }
    void setDocument(std::initializer_list<std::u16string_view> lines)
    {
        document.clear();
        for (auto l : lines)
            document.push_back(std::make_unique<StrStoreW>(l));
    }

    void noteCssError(const MsgClass &) override { ++cssErrorsNoted; }
    bool hasMessageIdHooks() const override { return !idHooks.empty(); }
    bool hasMessageIdHook(int32_t id) const override { return idHooks.count(id) != 0; }
    void runMessageIdHook(int32_t id, HookErrorSlot &) override
    {
        hookRuns.push_back(u"onMessageID_" + StrStoreW(id).toU16());
        idHooks.at(id)(*this);
    }
    int32_t findUserFunction(std::u16string_view name) const override
    {
        return name == u"onMessageAdding" && onMessageAdding ? 3 : -1;
    }
    void runUserFunction(std::u16string_view name, int32_t, int mode, HookErrorSlot &) override
    {
        hookRuns.push_back(std::u16string(name));
        lastRunMode = mode;
        onMessageAdding(*this);
    }
    VariableStore *findOrAddVariable(std::u16string_view name) override
    {
        auto &slot = variables[std::u16string(name)];
        if (!slot)
            slot = std::make_unique<VariableStore>();
        return slot.get();
    }
    VariableStore *findVariable(std::u16string_view name) override
    {
        auto it = variables.find(std::u16string(name));
        return it == variables.end() ? nullptr : it->second.get();
    }
    bool hasMessageAddedHook() const override { return static_cast<bool>(addedHook); }
    void onMessageAdded(MsgClass &record) override { addedHook(record); }

    std::map<int32_t, uint32_t> flags;
    std::map<int32_t, int32_t> integers;
    bool job = true;
    std::map<int32_t, uint32_t> jobFlags;
    std::map<int32_t, std::u16string> jobStrings;
    std::vector<std::unique_ptr<StrStoreW>> document;
    int cssErrorsNoted = 0;
    std::map<int32_t, std::function<void(FakeEngine &)>> idHooks;
    std::function<void(FakeEngine &)> onMessageAdding;
    std::function<void(MsgClass &)> addedHook;
    std::vector<std::u16string> hookRuns;
    int lastRunMode = -1;
    std::map<std::u16string, std::unique_ptr<VariableStore>> variables;
};

// An element tree with fixed counters that writes a two-line outline.
class FakeTree : public ResultElementTree {
public:
    bool reset() override { return resetResult; }
    int32_t counter(int kind) const override
    {
        auto it = counters.find(kind);
        return it == counters.end() ? 0 : it->second;
    }
    void printStructure(FileStoreW &lines, uint32_t flags) override
    {
        ++prints;
        lastFlags = flags;
        if (!(flags & kAppend))
            lines.clear(0);
        lines.addText(u"<html>\n <body>", 0);
    }
    int32_t tagCountEntries() const override { return 1; }
    const StrStoreW *tagCountName(int32_t index) const override { return index == 0 ? &name : nullptr; }
    bool tagCountField(int32_t index, int field, int32_t &value) const override
    {
        if (index != 0)
            return false;
        value = 10 + field;
        return true;
    }

    bool resetResult = true;
    std::map<int, int32_t> counters;
    int prints = 0;
    uint32_t lastFlags = 0;
    StrStoreW name{u"p"};
};

class TreeEngine : public FakeEngine {
public:
    std::unique_ptr<ResultElementTree> makeElementTree() override
    {
        auto tree = std::make_unique<FakeTree>();
        tree->resetResult = treeResets;
        tree->counters = treeCounters;
        lastTree = tree.get();
        return tree;
    }
    const MsgIdConfig *msgIdConfig() const override { return config.empty() ? nullptr : &config; }

    bool treeResets = true;
    std::map<int, int32_t> treeCounters;
    FakeTree *lastTree = nullptr;
    MsgIdConfig config;
};

// A record as the catalogues make them.
inline MsgClass *makeMsg(int32_t type, std::u16string_view text, int32_t line = -1, int32_t column = -1,
                         int32_t length = -1, int32_t id = -1)
{
    auto *msg = new MsgClass;
    const LocationRecord where(length, line, column);
    const StrStoreW message(text);
    msg->set(&where, 1, 1, type, &message, nullptr, id);
    return msg;
}

// Adds and returns the result of add_TakesMessage.
inline int add(MsgStoreW &store, MsgClass *msg)
{
    return store.add_TakesMessage(msg);
}

inline std::vector<std::string> linesOf(const FileStoreW &lines)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < lines.getLineCount(); ++i)
        out.push_back(u8(*lines.getLineStore(i)));
    return out;
}

// Texts of the listed records, in store order.
inline std::vector<std::string> textsOf(const MsgStoreW &store)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < store.count(); ++i)
        out.push_back(u8(store.at(i)->text));
    return out;
}

} // namespace vtl::test
