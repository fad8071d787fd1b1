// A report host without an engine: it records what the reports post and the engine steps they
// take, and answers from fields a test sets. No interpreter: hooks are answered by a callback.
#pragma once

#include "core/Utf.h"
#include "engine/base/LinkRecords.h"
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"
#include "language/VariableStore.h"
#include "messages/MsgEngine.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vtl::test {

// Answers the calls that reports make on their host, mostly from public fields: a test fills the
// fields, runs a report, then reads what the calls left behind. Posted messages, catalogue errors,
// hook runs and engine steps each collect in a vector in call order. Queries with no field behind
// them give a fixed neutral answer such as null, zero or false. Hooks and variables live in maps
// keyed by name, and a hook receives the host itself, so it can set variables that the report
// reads afterwards. Nothing is reset between calls, so records add up over the life of one host.
class RecordingReportHost : public ReportHost {
public:
    // A finding as posted; category -1 for one posted in the category its ID names.
    struct Post {
        int32_t msgId;
        uint32_t type;
        int32_t category;
        std::string text;
        uint32_t options;
    };

    // The result's counters, as the engine's result starts with them.
    RecordingReportHost() { result.counters = IntStoreW(ResultClass::kCounterCount, 0); }

    // Records the post even while limitReached is set and returns 0 either way; the location is
    // dropped.
    int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *) override
    {
        // The braces follow the field order of Post, so the options, first in the call, go last
        // here.
        posts.push_back({msgId, typeBits, category, u8(text.view()), postOptions});
        return 0;
    }
    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *) override
    {
        posts.push_back({msgId, typeBits, -1, u8(text.view()), options});
        return 0;
    }
    // Only the number is kept, so a test can check which error was printed but not its location or
    // texts.
    void printErrorSimple(int32_t number, LocationRecord *, const char16_t *, const char16_t *, int32_t, int32_t,
                          const char16_t *) override
    {
        catalogueErrors.push_back(number);
    }
    // A name not met before starts at 0 in the map, so its first call returns 1 and its second 2.
    int32_t incrementMsgCount(std::u16string_view name) override { return ++msgCounts[std::u16string(name)]; }
    void getCategoryName(StrStoreW &out, int32_t category) override
    {
        out = StrStoreW(u"category ");
        out << category;
    }
    void getValueString(StrStoreW &out, int32_t) override { out.clear(); }
    MsgStoreW *store() const noexcept override { return &messages; }
    bool messageLimitReached() const override { return limitReached; }
    uint32_t engineWideFlags() const override { return wideFlags; }
    MsgEngineBase &messageEngine() override { return messageBase; }
    void addStructurePrintFlags(uint32_t flags) override { structureFlags |= flags; }

    // One shared bit is enough: with an entry of mask 0x6 for a group, asking for 0x2 or 0x3 gives
    // true and 0x1 gives false. A mask of 0 is never on.
    bool option(int32_t group, uint32_t mask) const override
    {
        // Several entries may name the same group; the search goes on past one whose bits don't
        // match.
        for (const OptionFlag &flag : on)
            if (flag.group == group && (flag.mask & mask))
                return true;
        return false;
    }
    bool option(OptionFlag flag) const override { return option(flag.group, flag.mask); }
    OptionSet *validatorObject() const override { return &options; }
    ConfiguredValidator *configuredValidator() const override { return nullptr; }
    bool jobFlag(int32_t, uint32_t) const override { return false; }
    const char16_t *jobString(int32_t) const override { return nullptr; }
    int32_t jobInteger(int32_t) const override { return 0; }
    int32_t validatorInteger(int32_t) const override { return 0; }
    const JobClass *jobObject() const override { return nullptr; }
    ResultClass *resultObject() const override { return &result; }
    EngineContext *jobContext() const override { return nullptr; }

    uint32_t engineState() const override { return state; }
    void setEngineStateBits(uint32_t bits) override { state |= bits; }
    // Clears just the given bits: a state of 0x5 with 0x1 cleared leaves 0x4.
    void clearEngineStateBits(uint32_t bits) override { state &= ~bits; }
    uint32_t engineFlagsWord() const override { return 0; }
    uint32_t docTypeFlags() const override { return 0; }
    int32_t ignoredSpellingSections() const override { return 0; }
    int32_t placeholdersFound() const override { return 0; }
    bool hasServerSidePlaceholder(const StrStoreW *, int) const override { return false; }
    AttNodeClass *tokenAttribute(int32_t) const override { return nullptr; }
    bool noCheckerHasRead() const override { return false; }
    int32_t conditionalComments() const override { return 0; }
    int32_t unendedConditionalComments() const override { return 0; }
    const LocationRecord *firstConditionalComment() const override { return nullptr; }
    StructureStoreW *structure() const override { return nullptr; }
    QzNodeClassW *lastAddedElementNode() const override { return nullptr; }
    const VariableStringSet *declaredInlineCssNames(int) const override { return nullptr; }
    bool declaredInlineCssLocation(int, std::u16string_view, LocationRecord &) const override { return false; }
    VariableStore &usedClassNameSet() override { return usedClasses; }
    VariableStore &usedIdSet() override { return usedIds; }
    // The index must be 0 to 31, as the array access does not check it. These counters are
    // separate from the ones inside result.
    int32_t &resultCounter(int32_t index) override { return counters[static_cast<size_t>(index)]; }
    const StringArrayStore *spellIgnoreWordList() const override { return nullptr; }
    // Hands out the owning pointer itself, null at first, so the caller can create or replace the
    // list through the reference.
    std::unique_ptr<PointerArrayManagerT<StringArrayStore>> &spellIgnoreListStack() override { return ignoreLists; }
    LinksTableClass &linksTableState() override { return linksTable; }
    PointerArrayManagerT<StrStoreEx> &fragmentLinkList() override { return fragmentLinks; }
    bool hasIdReferences() const override { return idReferences; }
    bool hasMapReferences() const override { return false; }

    InterpreterW *interpreterObject() const override { return nullptr; }
    ErrorStoreW &programErrorStore() override { return programError; }
    // A hook is defined when the test gave it an answer.
    int32_t findUserFunction(std::u16string_view name) const override
    {
        // Every defined hook gets the same number 1, so the number can't tell hooks apart;
        // runUserFunction goes by name instead.
        return hooks.contains(std::u16string(name)) ? 1 : -1;
    }
    void runUserFunction(ErrorStoreW *, const StrStoreW &name, int32_t, int) override
    {
        // Noted before the call, so the run is on record even if the callback throws, and nested
        // runs appear after the outer one.
        hookRuns.push_back(u8(name.view()));
        // Throws std::out_of_range for a name without a hook, so callers must ask findUserFunction
        // first.
        hooks.at(std::u16string(name.view()))(*this);
    }
    VariableStore *findVariable(std::u16string_view name) override
    {
        auto at = variables.find(std::u16string(name));
        // Null means the variable was never set; unlike findOrAddVariable, looking does not create
        // it. Map entries keep their address while others are added, so a returned pointer stays
        // usable.
        return at == variables.end() ? nullptr : &at->second;
    }
    VariableStore *findOrAddVariable(std::u16string_view name) override { return &variables[std::u16string(name)]; }
    void setStringVariable(std::u16string_view name, std::u16string_view text) override
    {
        variables[std::u16string(name)].setString(text);
    }
    // The text of a string variable; empty for another.
    std::string text(std::u16string_view name)
    {
        const VariableStore *value = findVariable(name);
        return value && value->isString() && value->stringSlot() ? u8(value->stringSlot()->view()) : std::string();
    }
    const QzProgramStore *buildProgram(int) override { return nullptr; }

    void joinExternalCheckers() override { steps.push_back("join"); }
    void checkIdReferences() override { steps.push_back("ids"); }
    void checkMapReferences() override { steps.push_back("maps"); }
    // Shares one vector with the other steps, so a test can check their relative order; number 12
    // is recorded as "check 12".
    void runCompiledCheck(int32_t number) override { steps.push_back("check " + std::to_string(number)); }

    std::vector<Post> posts;
    std::vector<int32_t> catalogueErrors;
    std::vector<std::string> steps;
    std::vector<std::string> hookRuns;
    // Options that count as on; it is independent of the options object below, so changing one
    // does not affect the other.
    std::vector<OptionFlag> on;
    std::map<std::u16string, std::function<void(RecordingReportHost &)>> hooks;
    std::map<std::u16string, VariableStore> variables;
    std::map<std::u16string, int32_t> msgCounts;
    bool limitReached = false;
    bool idReferences = false;
    uint32_t wideFlags = 0;
    uint32_t state = 0;
    uint32_t structureFlags = 0;
    // Mutable because const accessors hand out non-const pointers to it, as with result and
    // messages.
    mutable OptionSet options;
    mutable ResultClass result;
    // Must stay declared before messages, which is given its address on construction; members are
    // built in this order and destroyed in reverse.
    MsgEngineBase messageBase;
    mutable MsgStoreW messages{&messageBase};
    std::array<int32_t, 32> counters{};
    VariableStore usedClasses;
    VariableStore usedIds;
    std::unique_ptr<PointerArrayManagerT<StringArrayStore>> ignoreLists;
    LinksTableClass linksTable;
    PointerArrayManagerT<StrStoreEx> fragmentLinks;
    ErrorStoreW programError;
};

} // namespace vtl::test
