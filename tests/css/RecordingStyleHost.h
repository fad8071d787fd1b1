// A host that drives the CSS checker without an engine: it records what the checker posts and
// the links it adds, counts the repeat counters, and answers the state questions from fields a
// test sets, and keeps the variables the checker makes. No configuration, interpreter, options or
// element tree: those answers are null.
#pragma once

#include "core/ErrorStoreW.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StyleCheckHost.h"

#include "support/TestUtil.h"

#include <map>
#include <string>
#include <vector>

namespace vtl::test {

// Stands in for the engine behind a checker it owns: the checker calls back through the
// StyleCheckHost interface while a test drives it through the checker member. The posting calls
// end in record(), which appends to findings, and located() turns that list into one string for
// comparison. Questions about state are answered from the public fields at the moment of the call,
// so a test sets them before it starts reading. What the checker reads collects in the host's own
// declarations and groups, which makes one fresh host per text the simplest way to keep results
// apart.
class RecordingStyleHost final : public StyleCheckHost {
public:
    struct Finding {
        // The message ID, or the catalogue number of an error or warning entry.
        int32_t id = -1;
        // Kept as posted and compared whole by located(), so a value with further bits beside the
        // warning one would print without the "w".
        uint32_t type = 0;
        std::string text;
        LocationRecord at;
    };

    RecordingStyleHost()
    {
        // The declarations and groups the element tree would keep.
        checker.stylesarray = &declarations;
        // Both pointers are addresses of this host's members, so they hold only as long as the
        // host stays where it is.
        checker.ssgarray = &groups;
    }
    ~RecordingStyleHost()
    {
        // The body runs before members are destroyed, so the lists are emptied while the checker
        // pointing at them still exists.
        groups.clear();
        declarations.clear();
    }

    // The findings in order: "id@line:column+length", "w" after a warning, "m" after a message.
    std::string located() const
    {
        std::string out;
        // A finding posted without a place is listed too, and an id of -1 is printed as it is: a
        // warning at column 12 of length 1 gives "-1@1:12+1w".
        for (const Finding &f : findings)
            out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.at.lineNum) + ":" +
                   std::to_string(f.at.charNum) + "+" + std::to_string(f.at.charLength) +
                   (f.type == findingtype::kWarning   ? "w"
                    : f.type == findingtype::kMessage ? "m"
                                                      : "");
        return out;
    }

    // --- What a test sets
    int32_t https = -1;
    // Independent of https: this one answers isHttpsDocument(), the other httpsFlag(), and setting
    // one leaves the other alone.
    bool httpsDocument = false;
    // Only reported through messageLimitReached(). record() does not look at it, so a finding
    // posted in spite of the limit still shows up in the list.
    bool limitReached = false;
    // Engine-wide flag word 26000 bit 0x2000: the findings that otherwise have none get their ids.
    bool extraIds = false;
    uint32_t docTypeWord = 0;
    uint32_t engineFlagWord = 0;
    std::vector<Finding> findings;
    // One entry for each addLink() call, in call order; a call without a link leaves an empty
    // string, so the size still counts the calls.
    std::vector<std::string> links;
    // The transparent comparison lets a test look a counter up by a string view without building a
    // key.
    std::map<std::u16string, int32_t, std::less<>> counts;
    // The interpreter's variables the checker keeps its working sets in.
    std::map<std::u16string, VariableStore, std::less<>> variables;

    // --- Posting
    int32_t addMessage(uint32_t, int32_t msgId, uint32_t typeBits, int32_t, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        return record(msgId, typeBits, text, location);
    }
    int32_t postMessage(ErrorStoreW *, uint32_t, int32_t msgId, uint32_t typeBits, std::u16string_view,
                        const StrStoreW &text, const LocationRecord *location) override
    {
        return record(msgId, typeBits, text, location);
    }
    // The catalogue number takes the place of the id, and str1 alone is kept as the text. No
    // message is composed, so a test on the text sees the bare argument, or an empty string when
    // it is null.
    void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *, int32_t,
                          int32_t, const char16_t *) override
    {
        record(number, findingtype::kError, StrStoreW(str1 ? str1 : u""), location);
    }
    void printErrorWithDeclaration(int32_t number, StyleObject *, LocationRecord *location, const char16_t *str1,
                                   const char16_t *, int32_t, int32_t, const char16_t *) override
    {
        record(number, findingtype::kError, StrStoreW(str1 ? str1 : u""), location);
    }
    void printWarning(uint8_t, int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *,
                      int32_t, int32_t) override
    {
        record(number, findingtype::kWarning, StrStoreW(str1 ? str1 : u""), location);
    }
    void printCSSInvalidValueMessage(const LocationRecord *location, StyleObject *, int32_t msgId, const char16_t *text,
                                     const StyleTokenW *, uint32_t) override
    {
        record(msgId, findingtype::kError, StrStoreW(text ? text : u""), location);
    }
    void addInternalErrorMessage(int32_t msgId, const StrStoreW &text) override
    {
        // There is no place to pass on, so record() stores a default location.
        record(msgId, findingtype::kError, text, nullptr);
    }
    // One record shared by all callers, so each use overwrites the last; findings keep their own
    // copy and do not change with it.
    LocationRecord &messageLocationRecord() override { return messageLocation; }
    // With extraIds off an id such as 2019070609 becomes -1, which is why the same finding can
    // appear in located() as "-1@...".
    int32_t msgIdIfEnabled(int32_t msgId) const override { return extraIds ? msgId : -1; }
    bool messageLimitReached() const override { return limitReached; }
    bool extendedMessages() const override { return false; }
    void getCategoryName(StrStoreW &out, int32_t) override { out.clear(); }
    // The explicit view selects the other overload; passing the pointer on would call this method
    // again without end. The name must be non-null and zero-terminated, as its length is measured
    // here.
    int32_t incrementMsgCount(const char16_t *name) override { return incrementMsgCount(std::u16string_view(name)); }
    // A name not seen before starts at 0, so its first call returns 1.
    int32_t incrementMsgCount(std::u16string_view name) override { return ++counts[std::u16string(name)]; }
    int32_t incrementMsgCountStr(const StrStoreW &name) override { return incrementMsgCount(name.view()); }
    bool isCheckNumberClear() const override { return true; }
    void appendCheckNumberPrefix(StrStoreW &) const override {}
    MsgStoreW *store() const noexcept override { return nullptr; }
    void getValueString(StrStoreW &out, int32_t) override { out.clear(); }
    void getValueHelpText(StrStoreW &out, const StyleObject &, int) override { out.clear(); }
    bool addMissingSemicolonHint(StrStoreW &, const char16_t *) override { return false; }

    // --- Options and the state of the check
    bool option(int32_t, uint32_t) const override { return false; }
    bool option(OptionFlag) const override { return false; }
    OptionSet *validatorObject() const override { return nullptr; }
    CfgStore *configurationStore() const override { return nullptr; }
    uint32_t docTypeFlags() const override { return docTypeWord; }
    uint32_t modeWord() const override { return 0; }
    uint32_t engineFlagsWord() const override { return engineFlagWord; }
    int32_t httpsFlag() const override { return https; }
    bool isHttpsDocument() override { return httpsDocument; }
    bool jobFlag(int32_t, uint32_t) const override { return false; }
    FileStoreW *jobDocument() const override { return nullptr; }
    int32_t engineValue(int32_t) override { return 0; }
    // An index not used before gets a counter of 0. Map entries do not move when others are added,
    // so the reference stays good for the life of the host.
    int32_t &resultCounter(int32_t index) override { return resultCounters[index]; }
    PlaceholderSet enabledPlaceholders() const override { return {}; }
    bool hasServerSidePlaceholder(const StrStoreW *, int) const override { return false; }

    // --- The interpreter
    InterpreterW *interpreterObject() const override { return nullptr; }
    ErrorStoreW &programErrorStore() override { return programError; }
    VariableStore *findVariable(std::u16string_view name) override
    {
        // Looks without adding: a name is null here until findOrAddVariable() has made it.
        const auto at = variables.find(name);
        return at == variables.end() ? nullptr : &at->second;
    }
    // Returns the existing variable or a new default one. The pointer stays valid while further
    // names are added, because map entries keep their address.
    VariableStore *findOrAddVariable(std::u16string_view name) override { return &variables[std::u16string(name)]; }
    const StrStoreW *variableText(std::u16string_view) override { return nullptr; }
    const SymbolValueStoreW *storedVariables() const override { return nullptr; }
    void runUserFunction(ErrorStoreW *, const StrStoreW &, int32_t, int) override {}

    // --- The document
    StructureStoreW *structure() const override { return nullptr; }
    StyleSheetChecker &styleChecker() noexcept override { return checker; }
    int addLink(AddLinkArgsClass &args) override
    {
        links.push_back(args.link ? u8(*args.link) : "");
        return 0;
    }
    void checkColorName(const StrStoreW &, StrStoreEx *, const char16_t *, uint32_t *result, uint32_t) override
    {
        // Written even though no color is checked, so a caller that passed a result reads a
        // defined 0.
        if (result)
            *result = 0;
    }
    int32_t spellCheckText(const StrStoreW &, uint32_t) override { return 0; }
    void checkParsedStyles() override {}
    bool addVendorPrefixedName(const StrStoreW &, int) override { return false; }

    PointerArrayManagerT<StyleObject> declarations;
    PointerArrayManagerT<StyleSelectorGroup> groups;
    // Declared after the two lists, so it is built after them and destroyed before them. It gets
    // the host while members below are not yet constructed, so its constructor may keep the
    // reference but must not use those.
    StyleCheckerW checker{*this};

private:
    // Copies the text and the place, so the caller may reuse both at once. A null location becomes
    // a default record, and the answer is 1 for every finding.
    int32_t record(int32_t id, uint32_t type, const StrStoreW &text, const LocationRecord *location)
    {
        findings.push_back({id, type, u8(text), location ? *location : LocationRecord()});
        return 1;
    }

    LocationRecord messageLocation;
    ErrorStoreW programError;
    std::map<int32_t, int32_t> resultCounters;
};

} // namespace vtl::test
