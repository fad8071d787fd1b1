// What the readers of documents that are not HTML (robots.txt files, cache manifests, JSON, text
// lists of links) and the HTTP header checker reach of the engine of their job. The engine
// implements it; the readers see nothing else of the engine, so a reader can be driven with a
// host of its own.
//
// The members keep the engine's names and signatures.
#pragma once

#include "core/StrStoreW.h"
#include "engine/base/LinkRecords.h"
#include "messages/Finding.h"
#include "options/OptionFlags.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class FileStoreW;
class InterpreterW;
class MsgStoreW;
class VariableStore;

class DocumentHost {
public:
    // The engine's own findings: through the post core; one without a status reports into the
    // running program's.
    virtual FindingSink &findings() = 0;
    // A finding in a numbered category (0 none), reporting into the running program's status,
    // and one under a category named by its text, reporting into the given status; the post
    // core's result.
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location) = 0;
    virtual int32_t postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                                std::u16string_view category, const StrStoreW &text,
                                const LocationRecord *location) = 0;
    // A program message (a comment about the checker itself), and the summary of a validation.
    virtual void printProgramMessage(int32_t number, const char16_t *text, int32_t msgId) = 0;
    virtual void printValidationSummary(uint32_t summaryFlags) = 0;
    // A compiled-in check by number.
    virtual void runCompiledCheck(int32_t number) = 0;
    // A flag of the working options.
    virtual bool option(OptionFlag flag) const = 0;
    // The document was requested over HTTPS (worked out at the first question).
    virtual bool isHttpsDocument() = 0;
    // The job's message store, or null.
    virtual MsgStoreW *store() const noexcept = 0;
    // The job's document lines and a text of the job by VTL_JS_ number; null without them.
    virtual FileStoreW *jobDocument() const = 0;
    virtual const char16_t *jobString(int32_t id) const = 0;
    // A row of the links table; 0 when the link was added.
    virtual int addLink(AddLinkArgsClass &args) = 0;

    // The job's interpreter (null before it has one) and its rule-language variables; the text
    // of one, null when it does not exist.
    virtual InterpreterW *interpreterObject() const = 0;
    virtual VariableStore *findVariable(std::u16string_view name) = 0;
    virtual VariableStore *findOrAddVariable(std::u16string_view name) = 0;
    virtual const StrStoreW *variableText(std::u16string_view name) = 0;

protected:
    ~DocumentHost() = default;
};

// Flags of postLineFinding: a warning or a comment (else an error); the line with its leading
// blanks.
namespace linefinding {
constexpr uint32_t kWarning = 0x1;
constexpr uint32_t kWhole = 0x2;
constexpr uint32_t kComment = 0x4;
} // namespace linefinding

// A finding on one line of a document, marking the line from its first character that is no
// space or tab (kWhole: from its start) to its end; a line the document does not have is none.
void postLineFinding(FindingSink &findings, const FileStoreW *lines, int32_t lineIndex, int32_t msgId,
                     const StrStoreW &text, uint32_t flags);

// The readers: each takes the document's lines, posts its findings to the sink and adds the
// links it finds through the host.
void readRobotsTxt(const FileStoreW &lines, FindingSink &findings, DocumentHost &host);
// fileName: the manifest's own address or path (its base for the entries); null or empty for none.
void readCacheManifest(const FileStoreW &lines, const char16_t *fileName, FindingSink &findings, DocumentHost &host);

// The engine's entries for these documents: the detection note, the reader, the summary.
void checkRobotsTxt(DocumentHost &host);
void checkCacheManifest(DocumentHost &host);
// A text list of links (one a line) and a text whose links are picked out of it: each link to
// the links table, then a note of how many were found and the links' compiled-in check.
void checkLinkList(DocumentHost &host);
void checkTextForLinks(DocumentHost &host);

} // namespace vtl
