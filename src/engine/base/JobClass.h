// The job handle: what to do (the job type), on which document (a file, or text handed over
// line by line), how to read and write it, where the results go, and what went wrong. The host
// fills it through the value setters and runs it with VTLRunJob; JobArgsClass carries one run
// through the engine.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "core/ValidatorBaseClass.h"
#include "platform/files/FileStoreW.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vtl {

class ConfiguredValidator;
class EngineContext;
class ResultClass;
class SymbolValueStoreW;
class UrlStoreW;
class ValEngineClass;

// The job types that are tool jobs.
bool isToolJobType(int32_t jobType) noexcept;

class JobClass : public ValidatorBaseClass {
public:
    // getInputFileName flags.
    static constexpr uint32_t kHtmlExtension = 0x1;
    static constexpr uint32_t kWithOutputName = 0x2;
    static constexpr uint32_t kJavaScriptExtension = 0x4;
    // setResultFileNames flags.
    static constexpr uint32_t kSetOutputFile = 0x1;
    static constexpr uint32_t kOnlyWhenEmpty = 0x2;
    static constexpr uint32_t kXmlFileName = 0x4;
    // jobState bit: the temporary input file is this job's and goes with it.
    static constexpr uint8_t kOwnsTempInput = 0x1;

    JobClass();
    ~JobClass() override;

    // The file through which external programs read the document. With writing allowed and no
    // name made yet, the document's text is written to a new file of the engine's private
    // temporary folder, named "~qmx_jobin", this job's number, "." and the extension, whether or
    // not the document came from a file. Without writing, a job whose document is its own file
    // gives that file's name, and no copy is made.
    const StrStoreW &getInputFileName(bool writingAllowed, uint32_t flags);
    // The same, the input file's encoding (a code page, with or without a byte-order mark) set
    // first under the same lock, so that a file written now has it; one already written keeps its
    // own.
    const StrStoreW &getInputFileName(bool writingAllowed, uint32_t flags, int32_t codePage, bool byteOrderMark);
    // The encoding of an input file written from now on, set under the same lock.
    void setInputFileEncoding(int32_t codePage, bool byteOrderMark);
    // The document was loaded again: its old copy goes.
    void dropInputCopy();
    // Nothing without a validator.
    void setResultFileNames(const ConfiguredValidator *validator, uint32_t flags);
    // Both false without a validator.
    bool wantsXmlResults(const ConfiguredValidator *validator) const;
    bool wantsValFile(const ConfiguredValidator *validator) const;
    // The line end of written output; `document` supplies its own for line ending 5.
    const char16_t *getLineEndingText(const FileStoreW *document) const;
    // The line end of a written output file: 1 CR LF, 2 LF, 3 CR; for line ending 5 the
    // validator's conversion choice (LF without a validator); when none was chosen, the
    // document's own (LF for a document without line ends).
    const char16_t *getLineEnd(const ConfiguredValidator *validator) const;
    StrStoreW &getDisplayName(StrStoreW &out) const;
    // String 8010: the file name, else the document name, else empty.
    const StrStoreW &getDocumentName() const;
    // Null without a file name.
    const StrStoreW *getExtension();
    UrlStoreW *getDocumentUrl();
    SymbolValueStoreW &getCustomFormat();
    bool hasHttpHeader(std::u16string_view name) const;
    void compact();
    // Clears the document and everything learnt from it.
    void clearDocument();

    // Engines keep a pointer to the job they ran; a job that goes clears it in each of them.
    // linkEngine also makes the engine the job's last one.
    void linkEngine(ValEngineClass *jobEngine);
    void unlinkEngine(ValEngineClass *jobEngine) noexcept;

    void setDocumentFileName(const char16_t *text);
    void setCodePage(int32_t value);
    void setJobType(int32_t value);

    int32_t getFlag(int32_t id, uint32_t mask) override;
    int32_t setFlag(int32_t id, uint32_t mask, uint32_t value) override;
    int32_t getInteger(int32_t id, int32_t &value) override;
    int32_t setInteger(int32_t id, int32_t value) override;
    const char16_t *getString(int32_t id) override;
    int32_t setString(int32_t id, const char16_t *text) override;
    // Lines of the document by number from 0: 10000 reads one (null where there is none),
    // 10001 replaces one (-1 where there is none).
    const char16_t *getString2(int32_t id, int32_t index) override;
    int32_t setString2(int32_t id, int32_t index, const char16_t *text) override;

    FileStoreW document;
    std::unique_ptr<FileStoreW> httpHeaders;
    // The engine of the last checking job; owned by its result handle.
    ValEngineClass *engine = nullptr;
    int32_t jobType = -1;
    int32_t hostInteger = 0;
    int32_t lineEnding = 4;
    uint32_t jobFlags = 0x60000;
    uint32_t jobFlags2 = 0;
    int32_t presetDocTypeFlags = 0x400;
    int32_t sourceKind = 2;
    StrStoreW outputFileName;
    StrStoreW documentName;
    std::unique_ptr<SymbolValueStoreW> customFormat;
    int32_t codePage = -1;
    uint32_t jobFlags3 = 0;
    int32_t tempCodePage = -1;
    bool tempByteOrderMark = true;
    SmallStrStoreW shortText;
    int32_t documentKind = 0;
    int32_t configIndex = -1;
    StrStoreW tempOutputFileName;
    StrStoreW tempInputFileName;
    StrStoreW optionsFileName;
    StrStoreW xmlResultFileName;
    ErrorStoreW errorStatus;
    std::mutex jobMutex;
    std::unique_ptr<StrStoreW> extension;
    std::unique_ptr<UrlStoreW> documentUrl;
    StrStoreW documentFileName;
    uint8_t jobState = 0;
    // The document was taken for JavaScript by the last run; the next run starts from it. It
    // belongs to the document and is cleared whenever the document changes.
    bool javaScriptDocument = false;

private:
    const StrStoreW &inputFileNameLocked(bool writingAllowed, uint32_t flags);
    void setMediaType(const char16_t *text);
    std::vector<ValEngineClass *> linkedEngines_;
    // Kept for the host until the next call that returns a computed text.
    const char16_t *keep(const StrStoreW &text);
};

// The record that carries one job through the engine. Each pointer is set only for a valid
// handle of its kind.
struct JobArgsClass {
    EngineContext *globals = nullptr;
    ConfiguredValidator *config = nullptr;
    JobClass *job = nullptr;
    ResultClass *result = nullptr;
    void *hostWindow = nullptr;
    int32_t configHandle = -1;
    int32_t jobHandle = -1;
    int32_t resultHandle = -1;
};

} // namespace vtl
