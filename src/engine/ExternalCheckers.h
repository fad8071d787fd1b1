// The outside checking programs as the engine reaches them. The layer that runs them fills the
// table once, at library attach; an empty entry does what the engine does without that layer:
// nothing is run, so there is nothing to import.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/FileStoreW.h"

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

} // namespace vtl
