// The outside checking programs as the engine reaches them. The layer that runs them fills the
// table once, at library attach; an empty entry does what the engine does without that layer:
// nothing is run, so there is nothing to import.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/files/FileStoreW.h"

#include <cstdint>
#include <thread>

namespace vtl {

class ValEngineClass;

struct ExternalCheckerServices {
    // nsgmls over the document, on the engine's thread; blocks until it has ended.
    void (*runNsgmlsCheck)(ValEngineClass &engine) = nullptr;
    // Decides once per validation whether PHP checks the document and starts its worker.
    void (*startPhpSyntaxCheck)(ValEngineClass &engine) = nullptr;
    // Posts what the joined PHP worker found.
    void (*importPhpSyntaxMessages)(ValEngineClass &engine) = nullptr;
    // Decides which JavaScript checkers read the document and starts them: JSHint and JSLint on
    // workers of their own, JavaScript Lint on the engine's thread.
    void (*startJavaScriptLinters)(ValEngineClass &engine) = nullptr;
    // Decides once per validation whether HTML Tidy checks the document and starts its worker.
    void (*startHtmlTidyCheck)(ValEngineClass &engine) = nullptr;
    // Posts what the joined HTML Tidy worker found.
    void (*importHtmlTidyMessages)(ValEngineClass &engine) = nullptr;
    // Post what the joined JSHint and JSLint workers found.
    void (*importJSHintMessages)(ValEngineClass &engine) = nullptr;
    void (*importJSLintMessages)(ValEngineClass &engine) = nullptr;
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
