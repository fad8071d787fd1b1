// The outside checking programs as the engine reaches them. The layer that runs them fills the
// table once, at library attach; an empty entry does what the engine does without that layer:
// nothing is run, so there is nothing to import. The checkers reach the engine only through
// ExternalCheckHost.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "options/OptionFlags.h"
#include "platform/files/FileStoreW.h"

#include <cstdint>
#include <memory>
#include <thread>

namespace vtl {

class JobClass;
class MsgStoreW;
class OptionSet;
class ResultClass;
struct CheckerRunRecord;
struct LocationRecord;
struct PhpCheckRecord;

// What the outside checkers read of, and post to, the engine whose document they check.
class ExternalCheckHost {
public:
    // The linters that keep their run in a record of the validation.
    enum class Linter { JSHint, JSLint };

    // A finding through the post core, in the named or the numbered category; the core's answer.
    virtual int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                                       const LocationRecord *location = nullptr) = 0;
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location) = 0;
    // The id when extra message ids are on, else -1.
    virtual int32_t msgIdIfEnabled(int32_t msgId) const = 0;
    // A flag of the working options, and those options (null without any).
    virtual bool option(OptionFlag flag) const = 0;
    virtual OptionSet *options() const = 0;
    // The job's message store, job, result and document lines; null where there is none.
    virtual MsgStoreW *store() const = 0;
    virtual JobClass *job() const = 0;
    virtual ResultClass *result() const = 0;
    virtual FileStoreW *jobDocument() const = 0;
    // The engine's state word (enginestate::); a checker marks itself started in it.
    virtual uint32_t stateWord() const = 0;
    virtual void setStateBits(uint32_t bits) = 0;
    // What the engine found of the document: its kind (dockind::), its server-side
    // placeholders, whether it came with HTTP header lines.
    virtual int32_t docKind() const = 0;
    virtual int32_t serverSidePlaceholderCount() const = 0;
    virtual bool hasHttpHeaderLines() const = 0;
    // The engine's own location record for the posts, and its buffer for error texts.
    virtual LocationRecord &messageLocation() = 0;
    virtual StrStoreW &errorTextBuffer() = 0;
    // JavaScript Lint ran and its report was read.
    virtual void setJavaScriptLintRead() = 0;
    // The run records of the validation, which the engine keeps until its next one.
    virtual std::unique_ptr<PhpCheckRecord> &phpRecord() = 0;
    virtual std::unique_ptr<CheckerRunRecord> &tidyRecord() = 0;
    virtual std::unique_ptr<CheckerRunRecord> &linterRecord(Linter linter) = 0;

protected:
    ~ExternalCheckHost() = default;
};

struct ExternalCheckerServices {
    // nsgmls over the document, on the engine's thread; blocks until it has ended.
    void (*runNsgmlsCheck)(ExternalCheckHost &host) = nullptr;
    // Decides once per validation whether PHP checks the document and starts its worker.
    void (*startPhpSyntaxCheck)(ExternalCheckHost &host) = nullptr;
    // Posts what the joined PHP worker found.
    void (*importPhpSyntaxMessages)(ExternalCheckHost &host) = nullptr;
    // Decides which JavaScript checkers read the document and starts them: JSHint and JSLint on
    // workers of their own, JavaScript Lint on the engine's thread.
    void (*startJavaScriptLinters)(ExternalCheckHost &host) = nullptr;
    // Decides once per validation whether HTML Tidy checks the document and starts its worker.
    void (*startHtmlTidyCheck)(ExternalCheckHost &host) = nullptr;
    // Posts what the joined HTML Tidy worker found.
    void (*importHtmlTidyMessages)(ExternalCheckHost &host) = nullptr;
    // Post what the joined JSHint and JSLint workers found.
    void (*importJSHintMessages)(ExternalCheckHost &host) = nullptr;
    void (*importJSLintMessages)(ExternalCheckHost &host) = nullptr;
};

ExternalCheckerServices &externalCheckerServices() noexcept;

// The PHP syntax check of one validation. The worker writes only this record until it is joined;
// the record joins a worker still running when it goes.
struct PhpCheckRecord {
    // importStatus values.
    static constexpr int32_t kNoProgramPath = 4;
    static constexpr int32_t kNoInputFile = -3;
    static constexpr int32_t kRunFailed = -1;
    static constexpr int32_t kOutputMissing = 5;

    PhpCheckRecord() = default;
    PhpCheckRecord(const PhpCheckRecord &) = delete;
    PhpCheckRecord &operator=(const PhpCheckRecord &) = delete;
    ~PhpCheckRecord()
    {
        if (worker.joinable())
            worker.join();
    }

    // PHP's standard output followed by its standard error.
    FileStoreW report;
    ErrorStoreW runErrors;
    StrStoreW programPath;
    // Taken on the engine's thread at the start, so the worker reads no options.
    StrStoreW arguments;
    int32_t timeoutSeconds = 0;
    std::thread worker;
    int32_t importStatus = 0;
    // What the runner returned; 0 until the worker has run.
    int32_t runResult = 0;
};

// The run of one linter of a validation on its worker thread. The worker writes only this record
// until it is joined; the record joins a worker still running when it goes.
struct CheckerRunRecord {
    // importStatus values.
    static constexpr int32_t kRunFailed = -1;
    static constexpr int32_t kReportUnreadable = -3;

    CheckerRunRecord() = default;
    CheckerRunRecord(const CheckerRunRecord &) = delete;
    CheckerRunRecord &operator=(const CheckerRunRecord &) = delete;
    ~CheckerRunRecord()
    {
        if (worker.joinable())
            worker.join();
    }

    // The linter's standard output.
    FileStoreW report;
    ErrorStoreW runErrors;
    // The arguments as the command line shows them after the program.
    StrStoreW arguments{StrStoreW::Capacity{512}};
    // A text given at the start for the worker (HTML Tidy keeps its program path here); the
    // linters leave it empty.
    StrStoreW optionText;
    std::thread worker;
    int32_t importStatus = 0;
    // What the runner returned; 0 until the worker has run.
    int32_t runResult = 0;
    // Taken on the engine's thread at the start, so the worker reads no options.
    StrStoreW programPath;
    StrStoreW workingFolder;
    StrStoreW userOptions;
    int32_t timeoutSeconds = -1;
};

} // namespace vtl
