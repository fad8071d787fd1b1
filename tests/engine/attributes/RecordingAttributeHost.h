// A host that drives the attribute checks without an engine: it records what they post and the
// link updates they make, and answers the state questions from fields a test sets. No
// interpreter and no element tree: the variables and repeat counters are the host's own.
#pragma once

#include "engine/attributes/AttributeChecker.h"
#include "engine/attributes/AttributeHost.h"
#include "language/VariableStore.h"
#include "platform/url/UrlStoreW.h"

#include "support/TestUtil.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

class RecordingAttributeHost final : public AttributeHost {
public:
    struct Finding {
        int32_t id = -1;
        uint32_t type = 0;
        int32_t category = 0;
        std::string text;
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
    std::vector<OptionFlag> optionsOn;
    std::map<int32_t, std::u16string> jobStrings;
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

    // --- What the checks did
    std::vector<Finding> findings;
    std::vector<LinkUpdate> linkUpdates;
    // The row index was in batch mode while the updates were made.
    bool updatedInBatch = true;

    void setDocumentUrl(const char16_t *url)
    {
        documentUrl = std::make_unique<UrlStoreW>();
        documentUrl->parse(url, nullptr);
    }

    // --- AttributeHost
    int32_t addMessage(uint32_t, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        findings.push_back({msgId, typeBits, category, u8(text), location ? *location : LocationRecord()});
        return 0;
    }
    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *location) override
    {
        return addMessage(options, msgId, typeBits, 0, text, location);
    }
    uint32_t engineWideFlags() const override { return engineWideWord; }
    bool isCheckNumberClear() const override { return checkNumberClear; }
    void appendCheckNumberPrefix(StrStoreW &text) const override { text << u"[check] "; }
    int32_t incrementMsgCount(std::u16string_view name) override { return ++msgCounts[std::u16string(name)]; }
    // Value text 31 names the colour it was asked for.
    void getValueString(StrStoreW &out, int32_t number) override
    {
        out = StrStoreW(u" #");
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
        const auto found = jobStrings.find(id);
        if (found == jobStrings.end())
            return false;
        out = StrStoreW(found->second);
        return true;
    }
    UrlStoreW *jobDocumentUrl() const override { return documentUrl.get(); }
    StructureStoreW *structure() const override { return nullptr; }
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
    const StrStoreW *variableText(std::u16string_view name) override
    {
        VariableStore *variable = findVariable(name);
        return variable && variable->isString() ? variable->stringSlot() : nullptr;
    }
    void setStringVariable(std::u16string_view name, std::u16string_view text) override
    {
        variables[std::u16string(name)].setString(text);
    }
    int addLink(AddLinkArgsClass &args) override
    {
        updatedInBatch = updatedInBatch && rowIndex.batch;
        linkUpdates.push_back({args.link ? u8(*args.link) : std::string(),
                               args.statusText ? u8(std::u16string_view(args.statusText)) : "", args.flags});
        return 0;
    }
    LinksTableClass::RowIndex &linkRowIndex() override { return rowIndex; }
    PointerArrayManagerT<StrStoreEx> &fragmentLinkList() override { return fragmentLinks; }
};

} // namespace vtl::test
