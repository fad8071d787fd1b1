// The job handle: its fields, the temporary input file, the result-file names, the display
// name and the values by identifier.
#include "engine/base/JobClass.h"

#include "config/CfgStore.h"
#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/CodePage.h"
#include "core/Utf.h"
#include "engine/ValEngineClass.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "messages/ResultClass.h"
#include "platform/settings/EngineContext.h"
#include "platform/url/UrlConvert.h"
#include "platform/url/UrlStoreW.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace vtl {

namespace {

// Being noreturn, it lets the switches below end in it without a return value. The methods with an
// int32_t result use it; getString() throws the same text with the value 0.
[[noreturn]] void badValueId()
{
    throw ValueError{-4, kBadValueIdText};
}

constexpr char16_t kCustomFormatVariable[] = u"custommsgformat";
constexpr int kDisplayNameMax = 50;

// The extension of a file name: the text after the last "." of its last path segment.
std::u16string_view extensionOf(std::u16string_view name) noexcept
{
    // The result is a view into name, so name must outlive it. In "/a.b/readme" the last dot (2)
    // comes before the last separator (4) and belongs to the folder, so the extension is empty;
    // "page.tar.gz" gives "gz".
    const size_t dot = name.find_last_of(u'.');
    const size_t separator = name.find_last_of(u"/\\");
    if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && dot < separator))
        return {};
    return name.substr(dot + 1);
}

// Opens a new file for writing; it must not exist yet. A leftover of an earlier job object that
// lived at the same address is replaced once.
std::FILE *createExclusive(const StrStoreW &name)
{
    const std::string path = toUtf8(name.view());
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_EXCL makes the call fail if the name exists, and mode 0600 keeps the document's text
        // readable by its owner alone.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            std::FILE *file = ::fdopen(fd, "wb");
            // After a failed fdopen the descriptor is still ours to close; after a successful one,
            // fclose() on the stream closes it.
            if (!file)
                ::close(fd);
            return file;
        }
        // Just an existing file is worth a second attempt. Another error, such as a missing
        // folder, would come back the same, so it ends the loop at once.
        if (errno != EEXIST || ::unlink(path.c_str()) != 0)
            return nullptr;
    }
    return nullptr;
}

} // namespace

// For these types setResultFileNames() names the document itself as the output file. Types not
// listed, such as 6 to 10, count as checking jobs there.
bool isToolJobType(int32_t jobType) noexcept
{
    switch (jobType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 11:
    case 12:
    case 13:
    case 16: return true;
    default: return false;
    }
}

JobClass::JobClass() : ValidatorBaseClass(kJob) {}

JobClass::~JobClass()
{
    httpHeaders.reset();
    // Results outlive their jobs; their engines must not read a job that is gone.
    for (ValEngineClass *linked : linkedEngines_)
        if (linked->jobArgs.job == this) {
            // Done just for engines that still point at this job; one that has since been given
            // another job keeps it.
            linked->jobArgs.job = nullptr;
            // The tokenizer has to let go of its lines now, while the document member still
            // exists; members are destroyed after this body ends.
            linked->tokenizer.dropLines();
        }
    // The name alone is not enough: the bit says that this job made the file. The document's own
    // file is never removed.
    if ((jobState & kOwnsTempInput) && tempInputFileName.isNotEmpty())
        ::unlink(toUtf8(tempInputFileName.view()).c_str());
}

// engine is the latest engine, linkedEngines_ holds each one still linked, once, for the
// destructor to visit. Null clears engine and adds nothing to the list.
void JobClass::linkEngine(ValEngineClass *jobEngine)
{
    engine = jobEngine;
    if (jobEngine && std::find(linkedEngines_.begin(), linkedEngines_.end(), jobEngine) == linkedEngines_.end())
        linkedEngines_.push_back(jobEngine);
}

// Has to run before a linked engine is destroyed, or the job's destructor would read a dead
// pointer. If it was the latest one, engine becomes null and does not fall back to an earlier one.
void JobClass::unlinkEngine(ValEngineClass *jobEngine) noexcept
{
    std::erase(linkedEngines_, jobEngine);
    if (engine == jobEngine)
        engine = nullptr;
}

// --- The document and what is learnt from it

void JobClass::dropInputCopy()
{
    // The same lock as in getInputFileName(), so the file can't be removed while another thread is
    // writing it.
    std::lock_guard lock(jobMutex);
    if ((jobState & kOwnsTempInput) && tempInputFileName.isNotEmpty())
        ::unlink(toUtf8(tempInputFileName.view()).c_str());
    // An empty name is what makes the next getInputFileName() write a fresh copy, with the text
    // and encoding of that moment.
    tempInputFileName.clear();
    jobState &= static_cast<uint8_t>(~kOwnsTempInput);
}

// Empties the text only; the file name, the address and the document kind stay.
void JobClass::clearDocument()
{
    document.clear(0);
    javaScriptDocument = false;
}

void JobClass::setDocumentFileName(const char16_t *text)
{
    documentFileName = text ? text : u"";
    // The extension and the URL are built from the name on first request and then kept, so both
    // have to go when the name changes. Pointers from getExtension() and getDocumentUrl() end
    // here.
    extension.reset();
    documentUrl.reset();
    // Replaces a kind set earlier, so a host that wants its own VTL_JI_DOCUMENT_KIND has to set it
    // after the file name.
    documentKind = getDocumentKindFromExtension(StrStoreW(extensionOf(documentFileName.view())));
    // Another file is another document.
    javaScriptDocument = false;
}

// Keeps the Unicode bit of jobFlags in step with the code page; assigning codePage directly would
// leave the bit stale.
void JobClass::setCodePage(int32_t value)
{
    codePage = value;
    if (isUnicodeCodePage(value))
        jobFlags |= VTL_JOB_UNICODE_CODE_PAGE;
    else
        jobFlags &= ~VTL_JOB_UNICODE_CODE_PAGE;
}

void JobClass::setJobType(int32_t value)
{
    jobType = value;
    // Job type 5 brings its own line ending. Changing to another type later does not undo this,
    // and a VTL_JI_LINE_ENDING set afterwards overrides it.
    if (value == 5)
        lineEnding = 5;
}

void JobClass::setMediaType(const char16_t *text)
{
    std::u16string_view t = text ? std::u16string_view(text) : std::u16string_view();
    // Parameters are cut off: "text/html; charset=utf-8" is stored as "text/html". Blanks before
    // the semicolon stay, and null stores an empty text.
    if (const size_t semicolon = t.find(u';'); semicolon != std::u16string_view::npos)
        t = t.substr(0, semicolon);
    shortText.setStringAndStringLength(t.data(), static_cast<int>(t.size()));
}

// Null means there is no file name; a name without an extension gives an empty store instead. The
// store belongs to the job.
const StrStoreW *JobClass::getExtension()
{
    if (documentFileName.isEmpty())
        return nullptr;
    if (!extension)
        extension = std::make_unique<StrStoreW>(extensionOf(documentFileName.view()));
    return extension.get();
}

UrlStoreW *JobClass::getDocumentUrl()
{
    if (!documentUrl) {
        documentUrl = std::make_unique<UrlStoreW>();
        // A document named by a local absolute path is at its file URL, so that its relative
        // addresses resolve as a browser opening it would resolve them.
        StrStoreW fileUrl;
        const bool local =
            documentFileName.view().starts_with(u'/') && pathToFileUrl(fileUrl, documentFileName.getString());
        // A relative name, or a path that can't be turned into a file URL, is parsed as it stands.
        // The result is kept until the file name changes.
        documentUrl->parse(local ? fileUrl.getString() : documentFileName.getString(), nullptr);
    }
    return documentUrl.get();
}

// Creates the store on first use. getString() looks at customFormat directly instead, so that
// reading creates nothing.
SymbolValueStoreW &JobClass::getCustomFormat()
{
    if (!customFormat)
        customFormat = std::make_unique<SymbolValueStoreW>();
    return *customFormat;
}

// --- Temporary input file and result files

const StrStoreW &JobClass::getInputFileName(bool writingAllowed, uint32_t flags)
{
    // The lock covers the making of the file, so callers on several threads share one copy. The
    // reference returned is to the job's own member, which dropInputCopy() clears.
    std::lock_guard lock(jobMutex);
    return inputFileNameLocked(writingAllowed, flags);
}

const StrStoreW &JobClass::getInputFileName(bool writingAllowed, uint32_t flags, int32_t codePage, bool byteOrderMark)
{
    std::lock_guard lock(jobMutex);
    // Set under the same lock that writes the file, so no other caller can change the encoding in
    // between. It has no effect if the copy already exists.
    tempCodePage = codePage;
    tempByteOrderMark = byteOrderMark;
    return inputFileNameLocked(writingAllowed, flags);
}

// Call it before the input file is first asked for; a copy already written keeps its encoding
// until dropInputCopy() removes it.
void JobClass::setInputFileEncoding(int32_t codePage, bool byteOrderMark)
{
    std::lock_guard lock(jobMutex);
    tempCodePage = codePage;
    tempByteOrderMark = byteOrderMark;
}

const StrStoreW &JobClass::inputFileNameLocked(bool writingAllowed, uint32_t flags)
{
    // The copy is written once. Later calls get the same name whatever flags they pass, so a
    // request for an output name counts only on the call that makes the file.
    if (tempInputFileName.isNotEmpty())
        return tempInputFileName;
    // An outside program reads the text the engine read, never the file it came from (another
    // encoding, or a file changed since); without writing, a file names itself to the reader.
    if (!writingAllowed)
        return sourceKind == 1 ? documentFileName : tempInputFileName;
    if (flags & kWithOutputName)
        tempOutputFileName.clear();
    const EngineContext *state = engineContext();
    // With no temporary folder nothing is written and the name comes back empty, so callers have
    // to test for that.
    if (!state || state->temporaryFolder().isEmpty())
        return tempInputFileName;
    // kHtmlExtension wins even over the document's own extension. "js" and "tmp" are fallbacks:
    // with kJavaScriptExtension, "app.mjs" still gives "mjs", and a name without an extension
    // gives "js".
    std::u16string_view ext = (flags & kHtmlExtension) ? u"html" : (flags & kJavaScriptExtension) ? u"js" : u"tmp";
    // External checkers decide by the extension, so the document's own one is kept.
    if (!(flags & kHtmlExtension))
        if (std::u16string_view own = extensionOf(documentFileName.view()); !own.empty())
            ext = own;
    // The files always go to the engine's private folder, never beside the document.
    const std::u16string number = fromUtf8(std::to_string(reinterpret_cast<uintptr_t>(this)));
    // The number is this object's address, so jobs alive at the same time in one process get
    // different names. Addresses are reused later, which is why createExclusive() may meet a
    // leftover.
    StrStoreW name(state->temporaryFolder());
    name << u"/~qmx_jobin" << std::u16string_view(number) << u"." << ext;
    if (std::FILE *file = createExclusive(name)) {
        const int32_t cp = tempCodePage;
        // A code page of -1 means none was chosen, and the byte order mark is then passed as -1
        // too, whatever tempByteOrderMark says. Otherwise it is 1 for with and 0 for without.
        const int bom = tempCodePage == -1 ? -1 : (tempByteOrderMark ? 1 : 0);
        document.writeFileEx(file, cp, bom, nullptr, 0);
        std::fclose(file);
    } else {
        StrStoreW text(u"can't create the temporary input file \"");
        text << name << u"\"";
        document.status().set(ErrorStoreW::kTextOnlyCode, text);
    }
    // The name is taken over even if the file could not be created; the failure shows in
    // document.status(), not in the result.
    tempInputFileName = std::move(name);
    // Only forms the name, with the same number and extension as the input; the file itself is not
    // created here.
    if (flags & kWithOutputName) {
        tempOutputFileName = state->temporaryFolder();
        tempOutputFileName << u"/~qmx_jobout" << std::u16string_view(number) << u"." << ext;
    }
    jobState |= kOwnsTempInput;
    return tempInputFileName;
}

bool JobClass::wantsXmlResults(const ConfiguredValidator *validator) const
{
    if (!validator)
        return false;
    // The choice bit says that the job has decided, and then its own bit counts even when clear.
    // Without it the validator's setting applies. With no validator the answer is false, whatever
    // the job chose.
    if (jobFlags & VTL_JOB_XML_RESULTS_CHOICE)
        return jobFlags & VTL_JOB_XML_RESULTS;
    return validator->general.flags & 128;
}

// Decides as wantsXmlResults() does, with the job's own pair of bits and another bit of the
// validator's flags.
bool JobClass::wantsValFile(const ConfiguredValidator *validator) const
{
    if (!validator)
        return false;
    if (jobFlags & VTL_JOB_VAL_FILE_CHOICE)
        return jobFlags & VTL_JOB_VAL_FILE;
    return validator->general.flags & 1;
}

void JobClass::setResultFileNames(const ConfiguredValidator *validator, uint32_t flags)
{
    if (!validator)
        return;
    // A call with kXmlFileName sets the XML name and nothing else; the other flags are not looked
    // at. "page.html" becomes "page.html.val.xml", and without a file name the former XML name
    // stays.
    if (flags & kXmlFileName) {
        if (documentFileName.isNotEmpty()) {
            xmlResultFileName = documentFileName;
            xmlResultFileName << u".val.xml";
        }
        return;
    }
    StrStoreW name;
    // A tool job names the document itself, so its output goes back to the same file. Otherwise it
    // is the document's name with ".val", or the validator's output file when no such file is
    // wanted.
    if (isToolJobType(jobType)) {
        name = documentFileName;
    } else if (wantsValFile(validator)) {
        name = documentFileName;
        name << u".val";
    } else {
        name = validator->general.outputFile;
    }
    if (!(flags & kSetOutputFile))
        return;
    // With kOnlyWhenEmpty a name the host has already set is kept.
    if (!(flags & kOnlyWhenEmpty) || outputFileName.isEmpty())
        outputFileName = std::move(name);
}

// Here line ending 5 follows the source: its kind 1 gives CR, kind 2 LF, and a null source or
// another kind CR LF. getLineEnd() reads 5 differently, so the two are not interchangeable.
const char16_t *JobClass::getLineEndingText(const FileStoreW *source) const
{
    switch (lineEnding) {
    case 2: return u"\n";
    case 3: return u"\r";
    case 5:
        if (source)
            switch (source->lineBreakKind) {
            case 1: return u"\r";
            case 2: return u"\n";
            default: break;
            }
        return u"\r\n";
    default: return u"\r\n";
    }
}

// Line ending 5 takes the line break of the validator's tools, or LF without a validator. With
// nothing chosen the document's own kind decides, and an unknown kind falls back to LF, not to CR
// LF as in getLineEndingText().
const char16_t *JobClass::getLineEnd(const ConfiguredValidator *validator) const
{
    switch (lineEnding) {
    case 1: return u"\r\n";
    case 2: return u"\n";
    case 3: return u"\r";
    case 5: return validator ? validator->tools.lineBreak() : u"\n";
    default:
        // Not chosen: a document written back keeps its own line ends.
        switch (document.lineBreakKind) {
        case 1: return u"\r";
        case 3: return u"\r\n";
        default: return u"\n";
        }
    }
}

// The file name comes first; documentName, which the host sets as VTL_JS_DOCUMENT_ADDRESS, serves
// documents without one.
const StrStoreW &JobClass::getDocumentName() const
{
    if (documentFileName.isNotEmpty())
        return documentFileName;
    return documentName;
}

StrStoreW &JobClass::getDisplayName(StrStoreW &out) const
{
    const std::u16string_view name = getDocumentName().view();
    // Keeps the end, where the file name stands. A name of 60 characters becomes "..." and its
    // last 50, 53 in all; one of exactly 50 is left whole.
    if (name.size() > static_cast<size_t>(kDisplayNameMax)) {
        out = u"...";
        out << name.substr(name.size() - kDisplayNameMax);
    } else {
        out = name;
    }
    return out;
}

bool JobClass::hasHttpHeader(std::u16string_view name) const
{
    if (!httpHeaders || name.empty())
        return false;
    for (int i = 0; i < httpHeaders->getLineCount(); ++i) {
        const std::u16string_view line = httpHeaders->getLineStore(i)->view();
        // The colon must follow the name directly, so "Content-Type" finds "content-type:
        // text/html" but not "Content-Type-Options: x". The size test comes before the index,
        // since a line may consist of the name alone.
        if (cc::startsWithNoCase(line, name) && line.size() > name.size() && line[name.size()] == u':')
            return true;
    }
    return false;
}

// Gives back spare memory only; the texts and values stay as they are.
void JobClass::compact()
{
    document.shrinkToFit();
    if (httpHeaders)
        httpHeaders->shrinkToFit();
    for (StrStoreW *text : {&documentFileName, &outputFileName, &documentName, &tempInputFileName, &tempOutputFileName,
                            &xmlResultFileName, &optionsFileName})
        text->shrinkToFit();
    shortText.shrinkToFit();
    if (customFormat)
        customFormat->compact();
}

// --- Values by identifier

const char16_t *JobClass::keep(const StrStoreW &text)
{
    // Texts built in a local store would die with the call that returns them. The engine context
    // keeps them instead, and without a context the result is null.
    EngineContext *state = engineContext();
    return state ? state->keepWideString(text) : nullptr;
}

// A mask of several bits asks whether at least one is set: with a word of 4 and a mask of 6 the
// answer is 1.
int32_t JobClass::getFlag(int32_t id, uint32_t mask)
{
    switch (id) {
    case VTL_JF_FLAGS: return (jobFlags & mask) ? 1 : 0;
    case VTL_JF_FLAGS2: return (jobFlags2 & mask) ? 1 : 0;
    case VTL_JF_FLAGS3: return (jobFlags3 & mask) ? 1 : 0;
    case VTL_JF_IS_TOOL_JOB:
        // This flag is computed from the job type and has a single bit. Another mask gives -6, so
        // a caller must not take every nonzero result as true.
        if (mask != 1)
            return -6;
        return isToolJobType(jobType) ? 1 : 0;
    default: badValueId();
    }
}

// Sets or clears all bits of the mask together: a word of 5 with mask 3 becomes 7 or 4.
// VTL_JF_IS_TOOL_JOB can be read but not set, so it ends in the exception.
int32_t JobClass::setFlag(int32_t id, uint32_t mask, uint32_t value)
{
    uint32_t *word = nullptr;
    switch (id) {
    case VTL_JF_FLAGS: word = &jobFlags; break;
    case VTL_JF_FLAGS2: word = &jobFlags2; break;
    case VTL_JF_FLAGS3: word = &jobFlags3; break;
    default: badValueId();
    }
    if (value)
        *word |= mask;
    else
        *word &= ~mask;
    return 0;
}

// An unknown identifier throws, and value then keeps what the caller had in it.
int32_t JobClass::getInteger(int32_t id, int32_t &value)
{
    switch (id) {
    case VTL_JI_SOURCE_KIND: value = sourceKind; break;
    case VTL_JI_JOB_TYPE: value = jobType; break;
    case VTL_JI_CONFIG_INDEX: value = configIndex; break;
    case VTL_JI_FLAGS_WORD: value = static_cast<int32_t>(jobFlags); break;
    case VTL_JI_LINE_COUNT: value = document.getLineCount(); break;
    case VTL_JI_DOCTYPE_FLAGS: value = presetDocTypeFlags; break;
    case VTL_JI_CODE_PAGE: value = codePage; break;
    case VTL_JI_DOCUMENT_KIND: value = documentKind; break;
    case VTL_JI_LINE_BREAK_KIND: value = document.lineBreakKind; break;
    case VTL_JI_FLAGS3_WORD: value = static_cast<int32_t>(jobFlags3); break;
    case VTL_JI_5014: value = hostInteger; break;
    default: badValueId();
    }
    return 0;
}

// The job type and the code page go through their setters, which also update the line ending and
// the Unicode bit. The identifiers differ from getInteger()'s: the line count can only be read,
// while the clear, compact, line-ending and byte-order-mark requests can only be set.
int32_t JobClass::setInteger(int32_t id, int32_t value)
{
    switch (id) {
    case VTL_JI_SOURCE_KIND: sourceKind = value; break;
    case VTL_JI_JOB_TYPE: setJobType(value); break;
    case VTL_JI_LINE_ENDING: lineEnding = value; break;
    case VTL_JI_CLEAR_DOCUMENT:
        // Zero is what triggers the clearing; another value is accepted and does nothing.
        if (value == 0)
            clearDocument();
        break;
    case VTL_JI_CONFIG_INDEX: configIndex = value; break;
    // Replaces the whole word, including the Unicode bit that setCodePage() maintains, so set the
    // code page after the flags.
    case VTL_JI_FLAGS_WORD: jobFlags = static_cast<uint32_t>(value); break;
    case VTL_JI_DOCTYPE_FLAGS: presetDocTypeFlags = value; break;
    case VTL_JI_CODE_PAGE: setCodePage(value); break;
    case VTL_JI_COMPACT:
        if (value != 0)
            compact();
        break;
    case VTL_JI_DOCUMENT_KIND: documentKind = value; break;
    case VTL_JI_LINE_BREAK_KIND: document.lineBreakKind = value; break;
    case VTL_JI_FLAGS3_WORD: jobFlags3 = static_cast<uint32_t>(value); break;
    case VTL_JI_BYTE_ORDER_MARK:
        // The former choice is dropped first, since |= alone would leave two bits standing. A
        // value of 6 then leaves only bit 2 of these three, and 0 leaves none.
        jobFlags3 &= ~0x7u;
        // The first of the bits 1, 2, 4 and 8 that is set decides.
        for (const uint32_t bit : {1u, 2u, 4u, 8u})
            if (static_cast<uint32_t>(value) & bit) {
                jobFlags3 |= bit;
                break;
            }
        break;
    case VTL_JI_5014: hostInteger = value; break;
    default: badValueId();
    }
    return 0;
}

// Some results point into the job's own stores and last until that field changes; texts made for
// the call go through keep(). Null means there is no such value, and an unknown identifier throws.
const char16_t *JobClass::getString(int32_t id)
{
    switch (id) {
    case VTL_JS_FILE_NAME: return documentFileName.getString();
    case VTL_JS_OUTPUT_FILE: return outputFileName.getString();
    case VTL_JS_EXTENSION: {
        const StrStoreW *ext = getExtension();
        return ext ? keep(*ext) : nullptr;
    }
    case VTL_JS_DOCUMENT_ADDRESS: return documentName.getString();
    case VTL_JS_OPTIONS_FILE: return optionsFileName.getString();
    case VTL_JS_ERROR_TEXT: {
        StrStoreW text;
        return keep(errorStatus.getErrorText(text));
    }
    case VTL_JS_MEDIA_TYPE: return shortText.getString();
    case VTL_JS_DOCUMENT_NAME: return getDocumentName().getString();
    case VTL_JS_CONFIG_NAME: {
        // Index -1 stands for the default configuration and needs no engine. Other indexes are
        // looked up in the program list of the engine's last validator.
        if (configIndex == -1)
            return u"(default)";
        if (configIndex < 0 || !engine)
            return nullptr;
        // The validator of the last run may have been freed since.
        const ConfiguredValidator *validator = engine->jobArgs.config;
        const EngineContext *context = engineContext();
        // The order counts: the handle is tested before validator->cfgStore is read, because the
        // pointer may no longer lead to a live validator.
        if (!validator || !context || !context->isValidatorHandle(engine->jobArgs.configHandle, validator) ||
            !validator->cfgStore)
            return nullptr;
        const StringArrayStore &list = validator->cfgStore->programList1;
        const StringArrayItem *item =
            configIndex < list.inarray ? list.at(static_cast<uint32_t>(configIndex)) : nullptr;
        return item ? keep(item->text) : nullptr;
    }
    case VTL_JS_CUSTOM_FORMAT: {
        if (!customFormat)
            return nullptr;
        SymbolRecord *record = customFormat->find(kCustomFormatVariable);
        if (!record)
            return nullptr;
        VariableStore &v = record->value;
        // A string value without a store is an empty string, not a missing one, so it gives "" and
        // not null.
        if (v.isString())
            return v.stringSlot() ? v.stringSlot()->getString() : u"";
        if (v.type() == VariableStore::kInteger || v.type() == VariableStore::kDouble) {
            const StrStoreW *number = v.getNumberText();
            return number ? keep(*number) : nullptr;
        }
        return nullptr;
    }
    default: throw ValueError{0, kBadValueIdText};
    }
}

// Null empties the name fields. The result is 0 except for VTL_JS_CHARSET, where 1 says that the
// charset was recognised.
int32_t JobClass::setString(int32_t id, const char16_t *text)
{
    switch (id) {
    case VTL_JS_FILE_NAME: setDocumentFileName(text); return 0;
    case VTL_JS_OUTPUT_FILE: outputFileName = text ? text : u""; return 0;
    case VTL_JS_APPEND_TEXT:
        // Adds to the text already there, so a host can pass the document in pieces;
        // VTL_JI_CLEAR_DOCUMENT with 0 starts afresh.
        document.addText(text ? std::u16string_view(text) : std::u16string_view(), 0);
        javaScriptDocument = false;
        return 0;
    case VTL_JS_DOCUMENT_ADDRESS: documentName = text ? text : u""; return 0;
    case VTL_JS_OPTIONS_FILE: optionsFileName = text ? text : u""; return 0;
    case VTL_JS_CHARSET: {
        const int cp = text ? getCodePageFromCharsetName(text) : -1;
        // An unknown charset name leaves the code page as it was, and the 0 tells the host so.
        if (cp < 0)
            return 0;
        setCodePage(cp);
        return 1;
    }
    case VTL_JS_MEDIA_TYPE: setMediaType(text); return 0;
    case VTL_JS_HTTP_HEADERS:
        if (!httpHeaders)
            httpHeaders = std::make_unique<FileStoreW>();
        // A host may hand the headers over in pieces: a last line without its line end goes on
        // with the next piece.
        httpHeaders->addText(text ? std::u16string_view(text) : std::u16string_view(), FileStoreW::kOpenEndFromText);
        return 0;
    case VTL_JS_CUSTOM_FORMAT:
        // The store is created even for null, but null leaves a format set earlier in place.
        getCustomFormat();
        if (text) {
            SymbolRecord *record = customFormat->findOrAdd(kCustomFormatVariable);
            record->value.setString(std::u16string_view(text));
        }
        return 0;
    default: badValueId();
    }
}

} // namespace vtl
