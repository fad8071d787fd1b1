/*
 * Keeps what one checking job produced and hands it out by numeric identifier as flags, counts,
 * strings and single lines. attachEngine comes first, then initialize with kStartJob, which sets
 * up an empty message store and element tree over that engine and drops the forms of the job
 * before. Report, outline, XML and CSV are made when first asked for, so even reading a count can
 * cause the writing. Names of temporary files are kept here too, and their files are deleted at
 * the next job start, on request or at destruction. An identifier a method does not know raises a
 * ValueError, except in getString, which answers null.
 */
#include "messages/ResultClass.h"

#include "core/HandleValueIds.h"
#include "core/LocationText.h"
#include "core/Utf.h"
#include "language/VariableBodies.h"
#include "language/VariableStore.h"
#include "messages/DocumentOrder.h"
#include "messages/MsgRender.h"
#include "messages/Reports.h"
#include "platform/settings/EngineContext.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/url/UrlStoreW.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace vtl {

namespace {

// Indexed by the numeric value of TempFileTag, so the order here must follow that enumeration.
constexpr const char16_t *kTagNames[kTempFileTagCount] = {
    u"jshintmsg", u"jshintmsgerr", u"jslintmsg", u"jslintmsgerr", u"jsmsg",
    u"nsgmlsmsg", u"phpmsg",       u"phperr",    u"tidymsg",
};

constexpr const char16_t *kGenerator = u"Vantrel";
constexpr const char16_t *kGeneratedDatePicture = u"yyyy'-'MM'-'dd";
// Result integer 6025: the widest line the host need expect.
constexpr int32_t kFixedWidth = 150;

// Being noreturn, it can end the default branch of a switch in functions that return a value.
// Callers see code -5.
[[noreturn]] void badValueId()
{
    throw ValueError{-5, kBadValueIdText};
}

// Milliseconds of the steady clock, which does not jump when the system time is changed. Only the
// difference between two readings means anything.
uint64_t tickCount()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A file that is already gone counts as removed. Other failures are tried again, five attempts
// with four pauses of 250 ms, so a file that cannot be deleted holds the caller up for about one
// second before false is returned.
bool removeFile(const StrStoreW &name)
{
    const std::string path = toUtf8(name.view());
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT)
            return true;
        if (attempt < 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

// Creates the file, which must not exist yet; a leftover of this process in the private folder
// is replaced once.
void createExclusive(const StrStoreW &name)
{
    const std::string path = toUtf8(name.view());
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_EXCL makes the call fail if anything already has this name, a symbolic link included,
        // so no existing file is opened or truncated. Mode 0600 keeps the file readable and
        // writable by its owner only.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        // Only a name already taken leads to the second attempt, and only once the old file is
        // unlinked. Any other error ends the function with no file created and no report to the
        // caller.
        if (errno != EEXIST || ::unlink(path.c_str()) != 0)
            return;
    }
}

} // namespace

// The tag must be below kTempFileTagCount, since it is used as an index without a check.
const char16_t *tempFileTagName(TempFileTag tag) noexcept
{
    return kTagNames[static_cast<int>(tag)];
}

// Deletes the named file and frees the name. The slot is empty afterwards even if the file could
// not be deleted, and a slot holding an empty name is freed without touching the disk.
void deleteTempFileString(std::unique_ptr<StrStoreW> &slot)
{
    if (!slot)
        return;
    if (slot->isNotEmpty())
        removeFile(*slot);
    slot.reset();
}

ResultClass::ResultClass() : ValidatorBaseClass(kResult) {}

ResultClass::~ResultClass()
{
    // The store and the tree refer to the engine: they go first. The engine waits for checkers
    // still writing the temporary files before they are deleted.
    messages.reset();
    structure.reset();
    engine.reset();
    deleteTempFiles();
    // Only a folder made by temporaryFolder itself is removed, not one taken from the engine
    // context. This has to follow deleteTempFiles, because remove fails on a folder that still has
    // files in it; the error code overload keeps that failure from throwing out of the destructor.
    if (ownTemporaryFolder_.isNotEmpty()) {
        std::error_code ec;
        std::filesystem::remove(toUtf8(ownTemporaryFolder_.view()), ec);
    }
}

// Takes ownership of the engine and points it back at this result. The message store and tree
// refer to the old engine, so they go before it is replaced; new ones appear only with
// initialize(kStartJob). Passing null just detaches.
void ResultClass::attachEngine(std::unique_ptr<MsgEngineBase> jobEngine)
{
    messages.reset();
    structure.reset();
    engine = std::move(jobEngine);
    if (engine)
        engine->result = this;
}

// The flags are handled in a fixed order, job start, XML, deletion of temporary files, so one call
// may combine them. Returns 0, or 1 if XML lines or an XML form existed already, -2 for a job
// start without an engine and -3 if the element tree could not be made or reset. The negative
// results return at once and skip the remaining flags.
int ResultClass::initialize(uint32_t flags)
{
    int result = 0;
    if (flags & kStartJob) {
        if (ownsDocumentText)
            documentText.reset();
        ownsDocumentText = false;
        if (!engine)
            return -2;
        messages.reset();
        messages = std::make_unique<MsgStoreW>(engine.get());
        if (engine->hasJob() && engine->jobFlag(VTL_JF_FLAGS2, VTL_JOB_MERGE_REPEATS))
            messages->storeFlags |= MsgStoreW::kMergeRepeats;
        messages->msgIdConfig = engine->msgIdConfig();
        deleteTempFiles();
        counters = IntStoreW(kCounterCount, 0);
        startTick = tickCount();
        resultFlags = 0;
        elapsedSeconds = 0.0f;
        structure.reset();
        structure = engine->makeElementTree();
        if (!structure || !structure->reset())
            return -3;
        // These forms were built from the previous job's results and would go on answering with
        // them. Clearing them also means that kMakeXml in the same call finds nothing and returns
        // 0 rather than 1.
        csvForm.reset();
        xmlForm.reset();
        xmlLines.reset();
        reportForm.reset();
        spellWordCounts[0] = spellWordCounts[1] = spellWordCounts[2] = 0;
    }
    if (flags & kMakeXml) {
        if (xmlLines || xmlForm)
            result = 1;
        // Once xmlLines exists, getXmlLine reads from it alone. Without kWriteXml it therefore
        // stays an empty store until writeResultsXml fills it.
        if (!xmlLines) {
            xmlLines = std::make_unique<FileStoreW>();
            if (flags & kWriteXml)
                writeResultsXml();
        }
    }
    if (flags & kDeleteTempFiles)
        deleteTempFiles();
    return result;
}

// Rewrites the stored XML from the start with a fresh writer, so a second call replaces the lines
// instead of adding to them. Does nothing unless initialize has made xmlLines.
void ResultClass::writeResultsXml()
{
    if (!xmlLines)
        return;
    xmlLines->clear(0);
    FormLines(makeResultsXmlWriter(*this)).writeAll(*xmlLines);
}

const char16_t *ResultClass::lineOf(FileStoreW *lines, int32_t index) const noexcept
{
    return lines ? lines->lineText(index) : nullptr;
}

// Lines stored by initialize take precedence. Otherwise a form is created at the first request and
// kept, so that later requests go on with the same writer.
const char16_t *ResultClass::getXmlLine(int32_t index)
{
    if (xmlLines)
        return lineOf(xmlLines.get(), index);
    if (!xmlForm)
        xmlForm = std::make_unique<FormLines>(makeResultsXmlWriter(*this));
    return xmlForm->line(index);
}

void ResultClass::initialize_CSV()
{
    if (!csvForm)
        csvForm = std::make_unique<FormLines>(makeCsvWriter(*this));
}

const char16_t *ResultClass::getCsvLine(int32_t index)
{
    initialize_CSV();
    return csvForm->line(index);
}

// Returns the report that is written as it is read, or null when the report belongs in
// reportLines. Making the writer marks the job's report as written, so the existing form has to be
// tested first: the kReportWritten check would refuse it on the second call.
FormLines *ResultClass::streamedReport()
{
    if (!reportForm && engine && editorForms() && !(engine->stateWord & MsgEngineBase::kReportWritten)) {
        reportLinesBefore_ = reportLines.getLineCount();
        reportForm = std::make_unique<FormLines>(makeReportWriter(*engine));
    }
    return reportForm.get();
}

// Without a streamed report the whole report is written into reportLines first; writeReport does
// that once per job, so asking line by line does not repeat it.
const char16_t *ResultClass::getReportLine(int32_t index)
{
    FormLines *streamed = streamedReport();
    if (!streamed || index < reportLinesBefore_) {
        if (engine)
            writeReport(*engine);
        return lineOf(&reportLines, index);
    }
    return streamed->line(index - reportLinesBefore_);
}

int32_t ResultClass::reportLineCount()
{
    if (FormLines *streamed = streamedReport())
        return reportLinesBefore_ + streamed->count();
    if (engine)
        writeReport(*engine);
    return reportLines.getLineCount();
}

bool ResultClass::editorForms() const
{
    return engine && engine->hasJob() && engine->jobFlag(VTL_JF_FLAGS3, VTL_JOB_EDITOR_FORMS);
}

// Both line and unit count from 1, while the engine's documentLine counts from 0. Without an
// engine, or for a position outside the document's lines, the answer is -1.
int32_t ResultClass::displayColumn(int32_t line, int32_t unit)
{
    if (!engine || line < 1 || unit < 1 || line > engine->documentLineCount())
        return -1;
    const auto text = engine->documentLine(line - 1);
    if (!text)
        return -1;
    return displayColumns_.columnOf(line, *text, unit);
}

// Returns 0 even when no column could be found; the caller tells that from a value of -1.
int32_t ResultClass::getInteger7(int32_t id, int32_t line, int32_t unit, int32_t &value)
{
    if (id != VTL_RP_DISPLAY_COLUMN)
        badValueId();
    value = displayColumn(line, unit);
    return 0;
}

void ResultClass::finishMessages()
{
    // Sorting comes before buildRepeatTexts, so the repeat texts are built over the messages in
    // their final order.
    if (messages && editorForms())
        putInDocumentOrder(*messages);
    if (messages)
        messages->buildRepeatTexts();
}

// A folder set in the engine context wins. Otherwise a private one is made under the system's
// temporary directory at the first call and reused. If it cannot be made the result is an empty
// string, and the next call tries again.
const StrStoreW &ResultClass::temporaryFolder()
{
    if (EngineContext *state = engineContext(); state && state->temporaryFolder().isNotEmpty())
        return state->temporaryFolder();
    if (ownTemporaryFolder_.isEmpty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards pattern holds the real folder name.
        if (::mkdtemp(pattern.data()))
            ownTemporaryFolder_ = fromUtf8(pattern);
    }
    return ownTemporaryFolder_;
}

// Settles the name once: a filled slot is returned as it is and a later name is ignored. A name
// given by the caller is adopted without creating a file, yet deleteTempFiles will delete the file
// of that name too. With no folder to use, the slot stays empty and so does the result.
const StrStoreW &ResultClass::outputFileName(StrStoreW &slot, const StrStoreW &name, const char16_t *stem)
{
    if (slot.isNotEmpty())
        return slot;
    if (name.isNotEmpty()) {
        slot = name;
        return slot;
    }
    const StrStoreW &folder = temporaryFolder();
    if (folder.isEmpty())
        return slot;
    StrStoreW made(folder);
    made += u"/~qmx_";
    made += stem;
    // The object's address keeps two results alive in the same process from sharing a file. For
    // stem tidyout and address 4096 the name ends in ~qmx_tidyout4096.tmp.
    made += StrStoreW(std::u16string_view(fromUtf8(std::to_string(reinterpret_cast<uintptr_t>(this)))));
    made += u".tmp";
    createExclusive(made);
    slot = std::move(made);
    return slot;
}

const StrStoreW &ResultClass::getNsgmlsOutputFileName(const StrStoreW &name)
{
    return outputFileName(nsgmlsOutputName, name, u"nsgmlsout");
}

const StrStoreW &ResultClass::getTidyOutputFileName(const StrStoreW &name)
{
    return outputFileName(tidyOutputName, name, u"tidyout");
}

void ResultClass::deleteTempFiles()
{
    for (std::unique_ptr<StrStoreW> &slot : tempNames)
        deleteTempFileString(slot);
    for (StrStoreW *name : {&nsgmlsOutputName, &tidyOutputName}) {
        if (name->isNotEmpty())
            removeFile(*name);
        // The name is forgotten even if the file could not be removed, so the next request settles
        // a new one.
        name->clear();
    }
}

// The counter rises with each call, repeated names included, while the name itself goes into a
// set. The set is created at the first name, and its type is chosen before anything is added.
void ResultClass::recordUnknownAttributeName(const StrStoreW &name)
{
    counters[kUnknownAttributeNames] += 1;
    if (!unknownAttributeNames) {
        unknownAttributeNames = std::make_unique<VariableStore>();
        unknownAttributeNames->setType(VariableStore::kSetCase);
    }
    unknownAttributeNames->addStringToSet(name.view());
}

void ResultClass::compact()
{
    reportLines.shrinkToFit();
    structureLines.shrinkToFit();
    if (documentText)
        documentText->shrinkToFit();
    counters.shrinkToFit();
    if (messages)
        messages->shrink();
    if (structure)
        structure->shrink();
    if (xmlLines)
        xmlLines->shrinkToFit();
    documentUrl.shrinkToFit();
    mappedUrl.shrinkToFit();
    if (parsedUrl)
        parsedUrl->shrinkToFit();
    for (std::unique_ptr<StrStoreW> &name : tempNames)
        if (name)
            name->shrinkToFit();
    nsgmlsOutputName.shrinkToFit();
    tidyOutputName.shrinkToFit();
}

// --- Values by identifier

int32_t ResultClass::getFlag(int32_t id, uint32_t mask)
{
    switch (id) {
    case VTL_RF_FLAGS: return (resultFlags & mask) ? 1 : 0;
    case VTL_RF_FLAGS_WORD: return static_cast<int32_t>(resultFlags);
    case VTL_RF_HAS_ERRORS_OR_WARNINGS:
        // Here the mask picks the question instead of selecting bits: 1 asks about errors or
        // warnings among the messages, 2 whether the job failed or its output was not written.
        // Other masks give -7.
        if (mask == 1)
            return messages && messages->hasErrorsOrWarnings() ? 1 : 0;
        if (mask == 2)
            return (resultFlags & (VTL_RESULT_FAILED | VTL_RESULT_OUTPUT_NOT_WRITTEN)) ? 1 : 0;
        return -7;
    default: badValueId();
    }
}

// VTL_RF_FLAGS changes only the bits in mask, and value just says set or clear: flags 6 with mask
// 3 and value 0 become 4. VTL_RF_FLAGS_WORD ignores the mask and replaces the whole word.
int32_t ResultClass::setFlag(int32_t id, uint32_t mask, uint32_t value)
{
    switch (id) {
    case VTL_RF_FLAGS:
        if (value)
            resultFlags |= mask;
        else
            resultFlags &= ~mask;
        return 0;
    case VTL_RF_FLAGS_WORD: resultFlags = value; return 0;
    default: badValueId();
    }
}

int32_t ResultClass::getInteger(int32_t id, int32_t &value)
{
    const MsgStoreW *store = messages.get();
    // Reads one counter of the message store through a member pointer and gives 0 while there is
    // no store.
    auto count = [&](int32_t MsgStoreW::*field) { value = store ? store->*field : 0; };
    switch (id) {
    case VTL_RI_ERROR_COUNT: count(&MsgStoreW::errorCount); break;
    case VTL_RI_WARNING_COUNT: count(&MsgStoreW::warningCount); break;
    case VTL_RI_REPORT_LINE_COUNT: value = reportLineCount(); break;
    case VTL_RI_MESSAGE_COUNT: value = store ? store->count() : 0; break;
    case VTL_RI_OUTLINE_LINE_COUNT:
        // The outline is written first, so that the count includes it even if no outline line has
        // been read yet.
        if (engine)
            printStructureOnce(*engine);
        value = structureLines.getLineCount();
        break;
    case VTL_RI_TAG_COUNT_ENTRIES: value = structure ? structure->tagCountEntries() : 0; break;
    case VTL_RI_MESSAGE_TYPE_COUNT: count(&MsgStoreW::messageCount); break;
    case VTL_RI_COMMENT_COUNT: count(&MsgStoreW::commentCount); break;
    case VTL_RI_MISSPELLED_WORDS:
        // Without an engine the caller's value is left as it was, and the call still returns 0.
        // The repeated word count behaves the same way.
        if (engine)
            value = engine->misspelledWordCount();
        break;
    case VTL_RI_TIDY_ERRORS: count(&MsgStoreW::tidyErrorCount); break;
    case VTL_RI_TIDY_WARNINGS: count(&MsgStoreW::tidyWarningCount); break;
    case VTL_RI_TIDY_MESSAGES: count(&MsgStoreW::tidyMessageCount); break;
    case VTL_RI_TIDY_COMMENTS: count(&MsgStoreW::tidyCommentCount); break;
    case VTL_RI_TIDY_TOTAL:
        value =
            store ? store->tidyErrorCount + store->tidyWarningCount + store->tidyMessageCount + store->tidyCommentCount
                  : 0;
        break;
    case VTL_RI_SPELL_WORDS_CHECKED: value = spellWordCounts[0]; break;
    case VTL_RI_SPELL_WORDS_IN_COMMENTS: value = spellWordCounts[1]; break;
    case VTL_RI_REPEATED_WORDS:
        if (engine)
            value = engine->repeatedWordCount();
        break;
    case VTL_RI_CSS_ERROR_COUNT: count(&MsgStoreW::cssErrorCount); break;
    case VTL_RI_REPORT_CODE_PAGE:
    case VTL_RI_REPORT_BOM:
        // Both values are read from the report's line store after the report has been written, so
        // they show what writing it may have set.
        if (engine)
            writeReport(*engine);
        value = id == VTL_RI_REPORT_CODE_PAGE ? reportLines.codePage : reportLines.writeBom;
        break;
    case VTL_RI_FIXED_WIDTH: value = kFixedWidth; break;
    case VTL_RI_DOCUMENT_CHECKED: value = documentChecked ? 1 : 0; break;
    case VTL_RI_DOCUMENT_KIND: value = documentKind; break;
    default: badValueId();
    }
    return 0;
}

// Some identifiers are accepted without effect, so a host may set them without an error; the fixed
// width stays 150. Squeezing and decoding act only on a value of 1 and only on lines held in
// reportLines, not on a streamed report. Squeezing returns the result of collapseBlankLines, the
// others 0.
int32_t ResultClass::setInteger(int32_t id, int32_t value)
{
    switch (id) {
    case VTL_RI_ACCEPTED_6005:
    case VTL_RI_FIXED_WIDTH: return 0;
    case VTL_RI_SQUEEZE_REPORT: return value == 1 ? reportLines.collapseBlankLines() : 0;
    case VTL_RI_DECODE_REPORT:
        if (value == 1) {
            reportLines.decodeCharacterReferences();
        }
        return 0;
    case VTL_RI_COMPACT:
        if (value != 0)
            compact();
        return 0;
    default: badValueId();
    }
}

const char16_t *ResultClass::getString(int32_t id)
{
    switch (id) {
    case VTL_RS_DOCUMENT_URL: return documentUrl.isNotEmpty() ? documentUrl.getString() : nullptr;
    case VTL_RS_KEYWORD_DENSITY: return keywordDensityText ? keywordDensityText->getString() : u"";
    case VTL_RS_ERROR_STATUS:
        if (!errorStatus || !errorStatus->hasError())
            return nullptr;
        // The text is put into a member so that the returned pointer outlives the call. The next
        // request for the error status overwrites it.
        errorStatus->getErrorText(returned_);
        return returned_.getString();
    default: return nullptr;
    }
}

int32_t ResultClass::setString(int32_t id, const char16_t *text)
{
    // Null appends as empty text, while the document URL case below passes the original pointer
    // on.
    const std::u16string_view t = text ? std::u16string_view(text) : std::u16string_view();
    switch (id) {
    case VTL_RS_REPORT_APPEND: reportLines.addText(t, 0); return 0;
    case VTL_RS_REPORT_APPEND_OPEN: reportLines.addText(t, FileStoreW::kOpenEnd); return 0;
    case VTL_RS_OUTLINE_APPEND: structureLines.addText(t, 0); return 0;
    case VTL_RS_OUTLINE_APPEND_OPEN: structureLines.addText(t, FileStoreW::kOpenEnd); return 0;
    case VTL_RS_DOCUMENT_URL: setDocumentUrl(text); return 0;
    default: badValueId();
    }
}

int32_t ResultClass::getInteger2(int32_t id, int32_t index, int32_t &value)
{
    const MsgClass *msg = nullptr;
    // The lookup relies on the message identifiers forming one unbroken range. For identifiers
    // outside it the index means something else, such as a counter or a tag count row.
    if (id >= VTL_RX_MESSAGE_TYPE && id <= VTL_RX_MESSAGE_REPEAT_COUNT)
        msg = messageAt(index);
    // With no such message the caller's value stays unchanged and the call still returns 0.
    auto field = [&](int32_t v) {
        if (msg)
            value = v;
    };
    auto tagCount = [&](int which) {
        int32_t v = 0;
        if (!structure || !structure->tagCountField(index, which, v))
            throw ValueError{-6, u"bad index for VTLRESULTTAGCOUNTOPEN or VTLRESULTTAGCOUNTCLOSE"};
        value = v;
    };
    switch (id) {
    case VTL_RX_MESSAGE_TYPE: value = messages ? messages->getMessageType(index) : -1; break;
    // The null test is needed here as well as inside field, because the argument is evaluated
    // before field runs.
    case VTL_RX_MESSAGE_LINE: field(msg ? msg->location.lineNum : 0); break;
    case VTL_RX_MESSAGE_CHAR: field(msg ? msg->location.charNum : 0); break;
    case VTL_RX_MESSAGE_LENGTH: field(msg ? msg->location.charLength : 0); break;
    case VTL_RX_MESSAGE_SEQUENCE: field(msg ? msg->sequence : 0); break;
    case VTL_RX_MESSAGE_BRACKET1: field(msg ? msg->bracketNumber1 : 0); break;
    case VTL_RX_MESSAGE_GROUP: field(msg ? static_cast<int32_t>(msg->group) : 0); break;
    case VTL_RX_MESSAGE_BRACKET2: field(msg ? msg->bracketNumber2 : 0); break;
    case VTL_RX_MESSAGE_ID: field(msg ? msg->msgId : 0); break;
    // A missing message also gives 1, the same as one that is not forced.
    case VTL_RX_MESSAGE_NOT_FORCED: value = msg && msg->hasFlag(msgflag::kForced) ? 0 : 1; break;
    case VTL_RX_MESSAGE_REPEAT_COUNT: field(msg ? msg->repeatCount : 0); break;
    case VTL_RX_COUNTER:
        value = index >= 0 && index < static_cast<int32_t>(counters.count()) ? counters[index] : -1;
        break;
    case VTL_RX_TAG_COUNT_FLAG: tagCount(0); break;
    case VTL_RX_TAG_COUNT_OPEN: tagCount(1); break;
    case VTL_RX_TAG_COUNT_CLOSE: tagCount(2); break;
    case VTL_RX_STATISTICS_COUNT1:
    case VTL_RX_STATISTICS_COUNT2: {
        int32_t v = -1;
        if (structure && structure->statisticsCount(index, id == VTL_RX_STATISTICS_COUNT1 ? 0 : 1, v))
            value = v;
        else
            value = -1;
        break;
    }
    case VTL_RX_ARRAY_LENGTH: throw ValueError{-7, u"could not get value count"};
    case VTL_RX_ALWAYS_MINUS_ONE: value = -1; break;
    default: badValueId();
    }
    return 0;
}

// What index counts depends on the identifier: messages, report, outline, XML or CSV lines, or tag
// count rows. msg matters only to the message cases, which give null when there is no such
// message.
const char16_t *ResultClass::getString2(int32_t id, int32_t index)
{
    const MsgClass *msg = messageAt(index);
    switch (id) {
    case VTL_RX_REPORT_LINE: return getReportLine(index);
    case VTL_RX_MESSAGE_TEXT: return msg ? msg->text.getString() : nullptr;
    case VTL_RX_OUTLINE_LINE:
        if (engine)
            printStructureOnce(*engine);
        return lineOf(&structureLines, index);
    case VTL_RX_TAG_COUNT_NAME: {
        const StrStoreW *name = structure ? structure->tagCountName(index) : nullptr;
        if (!name)
            throw ValueError{0, u"bad index for VTLRESULTTAGCOUNTTAGNAME"};
        return name->getString();
    }
    // An empty string means the message has no category, null that there is no message.
    case VTL_RX_MESSAGE_CATEGORY: return msg ? (msg->category ? msg->category->getString() : u"") : nullptr;
    case VTL_RX_XML_LINE: return getXmlLine(index);
    case VTL_RX_MESSAGE_OVERRIDE_ORIGINAL:
        return msg && msg->overrideOriginalText ? msg->overrideOriginalText->getString() : nullptr;
    case VTL_RX_CSV_LINE: return getCsvLine(index);
    case VTL_RX_MESSAGE_REPEAT_BASE:
        if (!msg)
            return nullptr;
        // A message without a separate base text answers with its own text.
        return msg->repeatBaseText ? msg->repeatBaseText->getString() : msg->text.getString();
    default: badValueId();
    }
}

// The line number is the only message field that can be changed this way. Without a message store
// the call throws an Exception, not the ValueError used for a wrong identifier.
int32_t ResultClass::setInteger2(int32_t id, int32_t index, int32_t value)
{
    if (id != VTL_RX_MESSAGE_LINE)
        badValueId();
    if (!messages)
        throw Exception(u"MsgStoreW::setMessageLine(): msgptr is nullptr");
    messages->setMessageLine(index, value);
    return 0;
}

} // namespace vtl
