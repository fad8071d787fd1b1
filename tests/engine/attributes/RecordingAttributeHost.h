// A host that drives the attribute checks without an engine: it records what they post and the
// link updates they make, and answers the state questions from fields a test sets. No
// interpreter: the variables are the host's own.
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
