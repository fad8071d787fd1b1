// A host that drives the attribute checks without an engine: it records what they post and the
// link updates they make, and answers the state questions from fields a test sets. No
// interpreter and no element tree: the variables, repeat counters and hook functions are the
// host's own.
#pragma once

#include "engine/attributes/AttributeChecker.h"
#include "engine/attributes/AttributeHost.h"
#include "language/VariableStore.h"
#include "messages/MsgArgs.h"
#include "platform/url/UrlStoreW.h"

#include "support/TestUtil.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

// Stands in for the engine behind the AttributeHost interface: the fields a test fills supply the
// answers, and the calls that report something append to vectors the test reads afterwards.
// Findings all pass through addMessage, while catalogue errors, warnings and messages pass through
// entry, so each kind keeps its call order. The variable methods share one map, which is how a
// hook stored in userFunctions and the checks can exchange values. Questions that would need a
// real document structure, result object or interpreter get a fixed null or false. Nothing clears
// the records, so several runs against one host accumulate.
class RecordingAttributeHost final : public AttributeHost {
public:
    // The text is held as converted UTF-8 and the location by value, so a finding stays readable
    // after the caller's arguments are gone.
    struct Finding {
        int32_t id = -1;
        uint32_t type = 0;
        int32_t category = 0;
        std::string text;
        LocationRecord at;
    };
    // A catalogue entry: its number, its kind ('E' error, 'W' warning, 'M' message, 'P' program
    // message) and its first two texts.
    struct Entry {
        int32_t number = 0;
        char kind = 0;
        std::string str1;
        std::string str2;
        // Filled only from printErrorSimple; the other kinds leave it at 0 even when their call
        // carried integers.
        int32_t int1 = 0;
        LocationRecord at;
    };
    struct LinkUpdate {
        std::string link;
        std::string status;
        uint32_t flags = 0;
    };

    // --- What a test sets
    uint32_t docTypeWord = 0;
    uint32_t engineWideWord = 0;
    // An option counts as on only if an entry here has the same group and the same mask, so two
    // entries with masks 1 and 2 do not answer a question for mask 3.
    std::vector<OptionFlag> optionsOn;
    std::map<int32_t, std::u16string> jobStrings;
    // Null until setDocumentUrl is called, and jobDocumentUrl then returns null as well.
    std::unique_ptr<UrlStoreW> documentUrl;
    // The rule-language variables, by name.
    std::map<std::u16string, VariableStore, std::less<>> variables;
    LinksTableClass::RowIndex rowIndex;
    PointerArrayManagerT<StrStoreEx> fragmentLinks;
    // Names the configuration would add to the built-in references.
    std::vector<std::u16string> entityNames;
    // An '&' before a space stands for itself, as in an HTML5 document.
    bool literalAmpersands = false;
    bool checkNumberClear = true;
    std::map<std::u16string, int32_t, std::less<>> msgCounts;
    bool xmlSyntax = false;
    std::vector<std::u16string> stylePropertyNames;
    // The configuration's user functions, run by name.
    std::map<std::u16string, std::function<void()>, std::less<>> userFunctions;

    // --- What the checks did
    std::vector<Finding> findings;
    std::vector<Entry> entries;
    std::vector<std::string> vendorPrefixedNames;
    std::map<int32_t, int32_t> resultCounters;
    std::vector<LinkUpdate> linkUpdates;
    // The row index was in batch mode while the updates were made.
    bool updatedInBatch = true;

    void setDocumentUrl(const char16_t *url)
    {
        // A second call replaces the object, so a pointer obtained earlier from jobDocumentUrl
        // must not be kept across it.
        documentUrl = std::make_unique<UrlStoreW>();
        documentUrl->parse(url, nullptr);
    }

    // --- AttributeHost
    int32_t addMessage(uint32_t, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        // A null location is stored as a default LocationRecord, so a test cannot tell the two
        // apart.
        findings.push_back({msgId, typeBits, category, u8(text), location ? *location : LocationRecord()});
        return 0;
    }
    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *location) override
    {
        // The category name is dropped and 0 recorded in its place, so such a finding looks the
        // same as one posted with the number 0.
        return addMessage(options, msgId, typeBits, 0, text, location);
    }
    int32_t postMessage(ErrorStoreW *, uint32_t options, int32_t msgId, uint32_t typeBits, std::u16string_view,
                        const StrStoreW &text, const LocationRecord *location) override
    {
        return addMessage(options, msgId, typeBits, 0, text, location);
    }
    void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                          int32_t int1, int32_t, const char16_t *) override
    {
        entry(number, 'E', str1, str2, location, int1);
    }
    void printWarning(uint8_t, int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                      int32_t, int32_t) override
    {
        entry(number, 'W', str1, str2, location);
    }
    void printMessage(MsgArgs &args) override { entry(args.number, 'M', args.str1, args.str2, args.location); }
    void printProgramMessage(int32_t number, const char16_t *text, int32_t) override
    {
        entry(number, 'P', text, nullptr, nullptr);
    }
    void getCategoryName(StrStoreW &out, int32_t category) override
    {
        out = StrStoreW(u"category ");
        out << category;
    }
    uint32_t engineWideFlags() const override { return engineWideWord; }
    bool isCheckNumberClear() const override { return checkNumberClear; }
    void appendCheckNumberPrefix(StrStoreW &text) const override { text << u"[check] "; }
    // The name is added with a count of 0 on first use and the new count is returned, so the first
    // call gives 1 and the second 2.
    int32_t incrementMsgCount(std::u16string_view name) override { return ++msgCounts[std::u16string(name)]; }
    // Value text 31 names the colour it was asked for.
    void getValueString(StrStoreW &out, int32_t number) override
    {
        out = StrStoreW(u" #");
        // With number 31 and the variable set to "red" the result is " #31:red". The variable must
        // already hold a string, because the returned pointer is dereferenced directly.
        out << number << u":" << *variableText(u"getvaluestring31colorname");
    }
    bool option(OptionFlag flag) const override
    {
        for (const OptionFlag &on : optionsOn)
            if (on.group == flag.group && on.mask == flag.mask)
                return true;
        return false;
    }
    uint32_t docTypeFlags() const override { return docTypeWord; }
    bool jobString(int32_t id, StrStoreW &out) const override
    {
        // On an unknown id the output text is left as the caller passed it; only a true result
        // means it was written.
        const auto found = jobStrings.find(id);
        if (found == jobStrings.end())
            return false;
        out = StrStoreW(found->second);
        return true;
    }
    UrlStoreW *jobDocumentUrl() const override { return documentUrl.get(); }
    StructureStoreW *structure() const override { return nullptr; }
    bool jobFlag(int32_t, uint32_t) const override { return false; }
    ResultClass *resultObject() const override { return nullptr; }
    // Asking for a counter creates it at 0, so an entry in the map shows that it was requested,
    // not that it was raised. The reference stays valid while other counters are added, since map
    // elements do not move.
    int32_t &resultCounter(int32_t index) override { return resultCounters[index]; }
    bool isCategoryAlwaysOn(int32_t, const char16_t *, int) override { return false; }
    bool inXmlSyntax() const override { return xmlSyntax; }
    bool isInsideMathOrSvg() override { return false; }
    bool hasServerSidePlaceholder(const StrStoreW *, int) const override { return false; }
    void tagNameLocation(LocationRecord &out) override { out = LocationRecord(); }
    void checkNamespacePrefix(AttNodeClass &, bool) override {}
    bool isStylePropertyName(std::u16string_view name) const override
    {
        for (const std::u16string &known : stylePropertyNames)
            if (known == name)
                return true;
        return false;
    }
    bool addVendorPrefixedName(const StrStoreW &name, int) override
    {
        // Repeated names are kept, in call order.
        vendorPrefixedNames.push_back(u8(name));
        return true;
    }
    bool styleCheckerAcceptsAttributeValue(AttNodeClass &, int32_t, std::u16string_view) override { return false; }
    bool checkEmbeddedJSON(StrStoreEx &) override { return false; }
    bool isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const override
    {
        if (!literalAmpersands || ampersand[1] != u' ')
            return false;
        *end = ampersand;
        return true;
    }
    bool isKnownEntityName(std::u16string_view name) override
    {
        for (const std::u16string &known : entityNames)
            if (known == name)
                return true;
        return false;
    }
    InterpreterW *interpreterObject() const override { return nullptr; }
    VariableStore *findVariable(std::u16string_view name) override
    {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : &found->second;
    }
    // Unlike findVariable, this inserts a default variable for a missing name, so a later
    // findVariable no longer returns null.
    VariableStore *findOrAddVariable(std::u16string_view name) override { return &variables[std::u16string(name)]; }
    int32_t findUserFunction(std::u16string_view name) const override
    {
        const auto found = userFunctions.find(name);
        // The index is the position in name order, so it can shift when functions are added: with
        // "a" and "c" present "c" is 1, and after adding "b" it is 2.
        return found == userFunctions.end() ? -1 : static_cast<int32_t>(std::distance(userFunctions.begin(), found));
    }
    void runUserFunction(ErrorStoreW *, const StrStoreW &name, int32_t, int) override
    {
        // Lookup is by name alone, so the index from findUserFunction plays no part; an unknown
        // name does nothing.
        const auto found = userFunctions.find(name.view());
        if (found != userFunctions.end())
            found->second();
    }
    void runCompiledCheck(int32_t) override {}
    const StrStoreW *variableText(std::u16string_view name) override
    {
        VariableStore *variable = findVariable(name);
        // Null covers both a missing variable and one that holds something other than a string.
        return variable && variable->isString() ? variable->stringSlot() : nullptr;
    }
    void setStringVariable(std::u16string_view name, std::u16string_view text) override
    {
        variables[std::u16string(name)].setString(text);
    }
    int addLink(AddLinkArgsClass &args) override
    {
        // Once false, this stays false: batch states true, false, true end as false. It starts
        // true, so a test should also check that linkUpdates is not empty.
        updatedInBatch = updatedInBatch && rowIndex.batch;
        linkUpdates.push_back({args.link ? u8(*args.link) : std::string(),
                               args.statusText ? u8(std::u16string_view(args.statusText)) : "", args.flags});
        return 0;
    }
    // Returned by reference so that a change the checks make to the batch state is seen by the
    // next addLink.
    LinksTableClass::RowIndex &linkRowIndex() override { return rowIndex; }
    PointerArrayManagerT<StrStoreEx> &fragmentLinkList() override { return fragmentLinks; }

private:
    void entry(int32_t number, char kind, const char16_t *str1, const char16_t *str2, const LocationRecord *location,
               int32_t int1 = 0)
    {
        // The null tests come first because a string view cannot be built from a null pointer; a
        // missing text is therefore recorded as an empty one.
        entries.push_back({number, kind, str1 ? u8(std::u16string_view(str1)) : "",
                           str2 ? u8(std::u16string_view(str2)) : "", int1, location ? *location : LocationRecord()});
    }
};

} // namespace vtl::test
