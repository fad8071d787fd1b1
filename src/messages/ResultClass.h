// The result handle of a job: it owns the engine that produced it, the job's message store,
// the document's element tree, the report, outline, CSV and results-XML lines, a few counters
// and the names of the temporary files that the external checkers used. The host reads it
// through the value getters until it frees the handle.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/HandleValueIds.h"
#include "core/IntStoreW.h"
#include "core/StrStoreW.h"
#include "core/TextColumns.h"
#include "core/ValidatorBaseClass.h"
#include "messages/FormLines.h"
#include "messages/MsgEngine.h"
#include "messages/MsgStoreW.h"
#include "platform/files/FileStoreW.h"
#include "platform/files/PathProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vtl {

class UrlStoreW;
class VariableStore;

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

// What the path processor and the path mapping do to a document URL; tests put their own in.
struct DocumentUrlServices {
    // Normalises a document path or URL text in place.
    void (*normalise)(StrStoreW &url) = nullptr;
    // Maps the URL: returns the mapping's result; on a mapping, the mapped path, the mapping's
    // target and its flag bits (kMapRootLinks, kKeepLinkSlashes).
    int32_t (*applyPathMapping)(const StrStoreW &url, StrStoreW &mappedPath, StrStoreW &target,
                                uint32_t &flags) = nullptr;
    // The mapping's flags: root-relative links resolve against the mapping's target; with
    // kKeepLinkSlashes that does not also turn the links' "/" into "\" (see kRootLinksToMappingTarget).
    static constexpr uint32_t kMapRootLinks = 0x1;
    static constexpr uint32_t kKeepLinkSlashes = 0x2;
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
    static constexpr int kDoctypes = 0;
    static constexpr int kServerSections = 1;
    // Lines not checked, raw-text content among them.
    static constexpr int kIgnoredLines = 2;
    static constexpr int kAspBlocks = 3;
    static constexpr int kHtmlComments = 4;
    static constexpr int kXmlDeclarations = 5;
    static constexpr int kStartTagsSetAside = 6;
    static constexpr int kCData = 7;
    static constexpr int kUnknownAttributeNames = 8;
    static constexpr int kCustomDataAttributes = 9;
    static constexpr int kCDataInMathOrSvg = 11;
    static constexpr int kCDataOutside = 12;
    static constexpr int kProcessingInstructions = 13;
    static constexpr int kCDataAfterScriptComment = 14;
    static constexpr int kCDataAfterStyleComment = 15;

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
    // Report lines (from 0) and their number: with VTL_JOB_EDITOR_FORMS the report is written
    // as it is read, after the lines reportLines held before.
    const char16_t *getReportLine(int32_t index);
    int32_t reportLineCount();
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

    // The base against which the links of the checked document resolve (string 9004): kept
    // parsed, then normalised and mapped through the path maps.
    void setDocumentUrl(const char16_t *text);
    // A link as the document writes it (character references, white space around it) resolved
    // against the base.
    int32_t resolveDocumentLink(std::u16string_view link, StrStoreW &out);
    // A link text resolved against the base. The status, also kept in linkStatus: 0 or more with
    // the address in out; negative with out empty. "data:" and "mailto:" links come back as
    // they are.
    int32_t resolveLink(std::u16string_view link, StrStoreW &out);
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
    // Places of the document (VTL_RP_DISPLAY_COLUMN).
    int32_t getInteger7(int32_t id, int32_t line, int32_t unit, int32_t &value) override;
    // The display column of a place of the document; -1 outside it.
    int32_t displayColumn(int32_t line, int32_t unit);
    // The job asks for the forms of editors and scripts (VTL_JOB_EDITOR_FORMS).
    bool editorForms() const;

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
    // The CSV and the results XML, written as they are read; xmlLines holds the whole XML once a
    // file or the standard output was given it.
    std::unique_ptr<FormLines> csvForm;
    std::unique_ptr<FormLines> xmlForm;
    std::unique_ptr<FileStoreW> xmlLines;
    // The report as it is read, with VTL_JOB_EDITOR_FORMS; it follows the lines reportLines held.
    std::unique_ptr<FormLines> reportForm;
    StrStoreW documentUrl;
    StrStoreW mappedUrl;
    // The resolution flags of resolveRelativeLink, the flags to leave out of them, and what the
    // path mapping gave (above 0: the base was mapped).
    int32_t urlOptions[3] = {kDefaultUrlOptions, 0, 0};
    // "/" separators, the base is a document whose "#x" links stay on it, and bit 0x40, which
    // resolveRelativeLink does not read.
    static constexpr int32_t kDefaultUrlOptions =
        pathopt::kSlash | pathopt::kBaseIsDocument | pathopt::kFragmentOnBase | 0x40;
    // Of urlOptions[0]: root-relative links resolve against the mapping's target. It is the bit of
    // pathopt::kLinkToBackslash, which urlOptions[1] keeps out of the resolution unless the
    // mapping says otherwise.
    static constexpr int32_t kRootLinksToMappingTarget = pathopt::kLinkToBackslash;
    std::unique_ptr<UrlStoreW> parsedUrl;
    std::unique_ptr<UrlStoreW> scratchUrl;
    int32_t linkStatus = 0;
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

    FormLines *streamedReport();

    int32_t reportLinesBefore_ = 0;
    DisplayColumns displayColumns_;
    StrStoreW ownTemporaryFolder_;
    // Kept for the host until the next call that returns a text.
    StrStoreW returned_;
};

// Deletes the file named in the slot (up to 5 attempts 250 ms apart; a file that is not there
// counts as deleted), frees the name and empties the slot.
void deleteTempFileString(std::unique_ptr<StrStoreW> &slot);

} // namespace vtl
