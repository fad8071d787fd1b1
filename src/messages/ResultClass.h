// The result handle of a job: it owns the engine that produced it, the job's message store,
// the document's element tree, the report, outline, CSV and results-XML lines, a few counters
// and the names of the temporary files that the external checkers used. The host reads it
// through the value getters until it frees the handle.
#pragma once

#include "api/ValidatorBaseClass.h"
#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "core/IntStoreW.h"
#include "core/StrStoreW.h"
#include "messages/MsgEngine.h"
#include "messages/MsgStoreW.h"
#include "platform/FileStoreW.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vtl {

class VariableStore;

// Identifiers of the values a result handle answers.
namespace resultvalue {
constexpr int32_t kFlags = 3000;
constexpr int32_t kHasErrorsOrWarnings = 3001;
constexpr int32_t kFlagsWord = 3002;

constexpr int32_t kErrorCount = 6000;
constexpr int32_t kWarningCount = 6001;
constexpr int32_t kReportLineCount = 6002;
constexpr int32_t kMessageCount = 6003;
constexpr int32_t kOutlineLineCount = 6004;
constexpr int32_t kAccepted6005 = 6005;
constexpr int32_t kTagCountEntries = 6006;
constexpr int32_t kTypeMessageCount = 6007;
constexpr int32_t kCommentCount = 6008;
constexpr int32_t kMisspelledWords = 6009;
constexpr int32_t kTidyErrors = 6010;
constexpr int32_t kTidyWarnings = 6011;
constexpr int32_t kTidyMessages = 6012;
constexpr int32_t kTidyComments = 6013;
constexpr int32_t kTidyTotal = 6014;
constexpr int32_t kSqueezeReport = 6015;
constexpr int32_t kDecodeReport = 6017;
constexpr int32_t kSpellWordsChecked = 6018;
constexpr int32_t kSpellWordsInComments = 6019;
constexpr int32_t kRepeatedWords = 6020;
constexpr int32_t kCompact = 6021;
constexpr int32_t kCssErrorCount = 6022;
constexpr int32_t kReportCodePage = 6023;
constexpr int32_t kReportBom = 6024;
constexpr int32_t kFixed150 = 6025;
constexpr int32_t kDocumentChecked = 6026;
constexpr int32_t kDocumentKind = 6027;

constexpr int32_t kReportAppend = 9000;
constexpr int32_t kReportAppendOpen = 9001;
constexpr int32_t kOutlineAppend = 9002;
constexpr int32_t kOutlineAppendOpen = 9003;
constexpr int32_t kDocumentUrl = 9004;
constexpr int32_t kKeywordDensity = 9005;
constexpr int32_t kErrorStatus = 9006;

constexpr int32_t kReportLine = 12000;
constexpr int32_t kMsgText = 12001;
constexpr int32_t kOutlineLine = 12002;
constexpr int32_t kTagCountName = 12003;
constexpr int32_t kMsgCategory = 12004;
constexpr int32_t kXmlLine = 12005;
constexpr int32_t kMsgOverrideOriginal = 12006;
constexpr int32_t kCsvLine = 12007;
constexpr int32_t kMsgRepeatBase = 12008;

constexpr int32_t kMsgType = 15000;
constexpr int32_t kMsgLine = 15001;
constexpr int32_t kMsgChar = 15002;
constexpr int32_t kMsgLength = 15003;
constexpr int32_t kMsgSequence = 15004;
constexpr int32_t kMsgBracket1 = 15005;
constexpr int32_t kTagCountFlag = 15006;
constexpr int32_t kTagCountOpen = 15007;
constexpr int32_t kArrayLength = 15008;
constexpr int32_t kTagCountClose = 15009;
constexpr int32_t kStatisticsCount1 = 15010;
constexpr int32_t kStatisticsCount2 = 15011;
constexpr int32_t kAlwaysMinusOne = 15012;
constexpr int32_t kMsgGroup = 15013;
constexpr int32_t kMsgBracket2 = 15014;
constexpr int32_t kMsgId = 15015;
constexpr int32_t kCounter = 15016;
constexpr int32_t kMsgNotForced = 15017;
constexpr int32_t kMsgRepeatCount = 15018;
} // namespace resultvalue

// Slots of the external checkers' temporary file names, one per tag.
enum class TempFileTag {
    JsHintMsg,
    JsHintMsgErr,
    JsLintMsg,
    JsLintMsgErr,
    JsMsg,
    NsgmlsMsg,
    PhpMsg,
    PhpErr,
    TidyMsg,
};
constexpr int kTempFileTagCount = 9;
// "jshintmsg", "jshintmsgerr", ... "tidymsg".
const char16_t *tempFileTagName(TempFileTag tag) noexcept;

// What the URL parser, the path processor and the path mapping do to a document URL; the
// subsystems that own them install it.
struct DocumentUrlServices {
    // Normalises a document path or URL text in place.
    void (*normalise)(StrStoreW &url) = nullptr;
    // Maps the URL: returns the mapping's result; on a mapping, the mapped path, the mapping's
    // target and its flag bits.
    int32_t (*applyPathMapping)(const StrStoreW &url, StrStoreW &mappedPath, StrStoreW &target,
                                uint32_t &flags) = nullptr;
};
extern DocumentUrlServices documentUrlServices;

class ResultClass : public ValidatorBaseClass {
public:
    // initialize flags.
    static constexpr uint32_t kStartJob = 0x1;
    static constexpr uint32_t kMakeXml = 0x2;
    static constexpr uint32_t kWriteXml = 0x4;
    static constexpr uint32_t kDeleteTempFiles = 0x8;
    static constexpr int32_t kCounterCount = 17;
    // Counter numbers the engine keeps.
    static constexpr int kServerSections = 1;
    static constexpr int kIgnoredLines = 2;
    static constexpr int kHtmlComments = 4;
    static constexpr int kStartTagsSetAside = 6;
    static constexpr int kUnknownAttributeNames = 8;

    ResultClass();
    ~ResultClass() override;

    // Attaches the engine of a job (the result owns it from then on) and points it at this result.
    void attachEngine(std::unique_ptr<MsgEngineBase> jobEngine);
    MsgEngineBase *getEngine() const noexcept { return engine.get(); }

    // 0, 1 (results XML already made), -2 (no engine), -3 (element tree failed to reset).
    int initialize(uint32_t flags);
    void writeResultsXml();
    // Line (from 0) of the results XML or the CSV, made on first demand; null outside them.
    const char16_t *getXmlLine(int32_t index);
    void initialize_CSV();
    const char16_t *getCsvLine(int32_t index);
    void finishMessages();

    // The output file names of nsgmls and HTML Tidy: a given name the first time, else one made
    // (and created) in the temporary folder; once set, unchanged.
    const StrStoreW &getNsgmlsOutputFileName(const StrStoreW &name);
    const StrStoreW &getTidyOutputFileName(const StrStoreW &name);
    // The slot of a tag; the external checkers fill it.
    std::unique_ptr<StrStoreW> &tempNameSlot(TempFileTag tag) noexcept { return tempNames[static_cast<int>(tag)]; }
    // The folder of this result's temporary files: the engine's private temporary folder, or a
    // private folder of the result's own.
    const StrStoreW &temporaryFolder();
    void deleteTempFiles();

    void setDocumentUrl(const char16_t *text);
    void recordUnknownAttributeName(const StrStoreW &name);
    void compact();

    // --- Values by identifier
    int32_t getFlag(int32_t id, uint32_t mask) override;
    int32_t setFlag(int32_t id, uint32_t mask, uint32_t value) override;
    int32_t getInteger(int32_t id, int32_t &value) override;
    int32_t setInteger(int32_t id, int32_t value) override;
    const char16_t *getString(int32_t id) override;
    int32_t setString(int32_t id, const char16_t *text) override;
    // Indexed values: message numbers from 1, line and entry numbers from 0.
    int32_t getInteger2(int32_t id, int32_t index, int32_t &value);
    const char16_t *getString2(int32_t id, int32_t index);
    int32_t setInteger2(int32_t id, int32_t index, int32_t value);

    FileStoreW reportLines;
    FileStoreW structureLines;
    IntStoreW counters;
    std::unique_ptr<StrStoreW> documentText;
    bool ownsDocumentText = false;
    uint32_t resultFlags = 0;
    std::unique_ptr<ResultElementTree> structure;
    std::unique_ptr<MsgStoreW> messages;
    uint64_t startTick = 0;
    std::unique_ptr<MsgEngineBase> engine;
    std::unique_ptr<FileStoreW> csvLines;
    std::unique_ptr<FileStoreW> xmlLines;
    StrStoreW documentUrl;
    StrStoreW mappedUrl;
    int32_t urlOptions[3] = {102, 0, 0};
    std::unique_ptr<StrStoreW> tempNames[kTempFileTagCount];
    StrStoreW nsgmlsOutputName;
    StrStoreW tidyOutputName;
    int32_t spellWordCounts[3] = {0, 0, 0};
    std::unique_ptr<VariableStore> unknownAttributeNames;
    // Set by the engine when the validation ends.
    float elapsedSeconds = 0.0f;
    // Whether a checker read the document, and the kind the engine decided for it (a job type
    // number; 0 before the kind is known). A host must not call an unread document clean.
    bool documentChecked = false;
    int32_t documentKind = 0;
    std::unique_ptr<StrStoreW> keywordDensityText;
    std::unique_ptr<ErrorStoreW> errorStatus;

private:
    const StrStoreW &outputFileName(StrStoreW &slot, const StrStoreW &name, const char16_t *stem);
    const char16_t *lineOf(FileStoreW *lines, int32_t index) const noexcept;
    MsgClass *messageAt(int32_t number) const noexcept { return messages ? messages->getMessage(number) : nullptr; }

    StrStoreW ownTemporaryFolder_;
    // Kept for the host until the next call that returns a text.
    StrStoreW returned_;
};

// Deletes the file named in the slot (up to 5 attempts 250 ms apart; a file that is not there
// counts as deleted), frees the name and empties the slot.
void deleteTempFileString(std::unique_ptr<StrStoreW> &slot);

} // namespace vtl
