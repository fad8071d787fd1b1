// A host that drives a document reader without an engine: it keeps the findings the reader posts
// and the links it adds, and answers the rest from fields a test sets. No interpreter, store or
// options: those answers are null or false.
#pragma once

#include "engine/base/MsgPost.h"
#include "engine/documents/DocumentHost.h"
#include "platform/files/FileStoreW.h"
#include "support/TestUtil.h"

#include <optional>
#include <string>
#include <vector>

namespace vtl::test {

// The host is its own finding sink: findings() returns this object, and addMessage(),
// postMessage() and post() all end in the posted list. The order there is thus the order in which
// the reader reported, whichever way it took.
class RecordingDocumentHost final : public DocumentHost, public FindingSink {
public:
    struct Posted {
        int32_t id = -1;
        uint32_t type = 0;
        std::string text;
        // Unset: posted without a place.
        std::optional<LocationRecord> at;
        // Tells only whether a status object came with the finding; the pointer itself is not
        // kept.
        bool withStatus = false;
    };
    struct Link {
        std::string link;
        std::string type;
        uint32_t flags = 0;
        // A default record when the reader gave no location. Unlike Posted::at, this does not tell
        // a missing place from a default one.
        LocationRecord at;
    };

    // The document's lines, one a string.
    explicit RecordingDocumentHost(std::initializer_list<std::u16string_view> text = {})
    {
        for (const std::u16string_view line : text)
            document.pushLine(new StrStoreW(line));
    }

    int32_t post(const vtl::Finding &finding) override
    {
        posted.push_back({finding.id, finding.type, u8(finding.text), finding.place, finding.status != nullptr});
        return 0;
    }

    FindingSink &findings() override { return *this; }
    // Passes a null status on, which sets these findings apart from those of postMessage(). The
    // unnamed number is not recorded, so a test cannot check it here.
    int32_t addMessage(uint32_t options, int32_t msgId, uint32_t typeBits, int32_t, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        return post(makeFinding(nullptr, options, msgId, typeBits, {}, text.view(), location));
    }
    // The unnamed string is dropped and an empty one passed on in its stead; only the text
    // argument reaches the record.
    int32_t postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits, std::u16string_view,
                        const StrStoreW &text, const LocationRecord *location) override
    {
        return post(makeFinding(status, options, msgId, typeBits, {}, text.view(), location));
    }
    void printProgramMessage(int32_t, const char16_t *text, int32_t msgId) override
    {
        // A null text counts as empty, but the space after the id remains: id 5 without text is
        // kept as "5 ".
        programMessages.push_back(std::to_string(msgId) + " " + u8(std::u16string_view(text ? text : u"")));
    }
    void printValidationSummary(uint32_t flags) override { summaries.push_back(flags); }
    void runCompiledCheck(int32_t number) override { compiledChecks.push_back(number); }
    bool option(OptionFlag) const override { return false; }
    bool isHttpsDocument() override { return false; }
    MsgStoreW *store() const noexcept override { return nullptr; }
    FileStoreW *jobDocument() const override { return &document; }
    // Gives the file name whatever number is asked for. The pointer refers to fileName itself, so
    // it holds only until a test changes that field.
    const char16_t *jobString(int32_t) const override { return fileName.c_str(); }
    // Stores copies of the strings and the location, so the record outlasts the arguments. A null
    // link becomes an empty string, and the result is 0 in each case.
    int addLink(AddLinkArgsClass &args) override
    {
        links.push_back({args.link ? u8(*args.link) : std::string(), u8(args.linkType), args.flags,
                         args.location ? *args.location : LocationRecord()});
        return 0;
    }
    InterpreterW *interpreterObject() const override { return nullptr; }
    VariableStore *findVariable(std::u16string_view) override { return nullptr; }
    VariableStore *findOrAddVariable(std::u16string_view) override { return nullptr; }
    const StrStoreW *variableText(std::u16string_view) override { return nullptr; }

    // "id@line:column+length" of each finding in order ("id" alone without a place), a warning
    // marked "w", a comment "c".
    std::string summary() const
    {
        std::string out;
        for (const Posted &p : posted) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(p.id);
            if (p.at)
                out += '@' + std::to_string(p.at->lineNum) + ':' + std::to_string(p.at->charNum) + '+' +
                       std::to_string(p.at->charLength);
            if (p.type == findingtype::kWarning)
                out += 'w';
            else if (p.type == findingtype::kComment)
                out += 'c';
        }
        return out;
    }

    // Mutable because jobDocument() is const and yet hands out a pointer through which the reader
    // may change the document.
    mutable FileStoreW document;
    std::u16string fileName;
    std::vector<Posted> posted;
    std::vector<Link> links;
    std::vector<std::string> programMessages;
    // The flags of each summary call in order, so the size tells how often a summary was asked
    // for.
    std::vector<uint32_t> summaries;
    std::vector<int32_t> compiledChecks;
};

} // namespace vtl::test
