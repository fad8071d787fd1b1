// The whole check of one document: the set-up that may refuse it, the HTTP stage, the DOCTYPE
// support test, the spelling preparation, the branch on the document kind (JavaScript and CSS
// documents here too) and the finish step.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/CheckHttpHeadersClass.h"
#include "engine/documents/JsonCheckState.h"
#include "language/InterpreterW.h"
#include "messages/Reports.h"
#include "messages/ResultClass.h"
#include "platform/settings/EngineContext.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"
#include "platform/process/ProcessRunner.h"

#include <chrono>

namespace vtl {

namespace {

// Takes one document through a fixed order of steps that share stateWord, docKind and
// jobArgs.result. Set-up settles docKind, on which the later steps branch. The HTTP stage turns
// options and job flags into request bits, and the DOCTYPE test may add kNotOwnChecks, which the
// spelling and keyword steps read. The check for the document kind then runs, and the finish step
// joins the external checkers before messages are finished and the report is written. A refusal in
// set-up or a negative result of validateHtml returns without the finish step.
constexpr std::u16string_view kMessageExportStart = u"Validator message export for \"";

// Milliseconds of a steady clock, so a change of the system time can't distort a difference. The
// number means nothing alone: startTick, which finishValidation subtracts, has to come from the
// same clock.
uint64_t tickCount()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The first entry of the list found, ignoring case, inside the text.
bool containsAnyEntry(const StringArrayStore &list, const StrStoreW &text)
{
    // An empty list or an empty text is no match, so an unset configuration list never decides
    // anything.
    return list.inarray > 0 && text.isNotEmpty() && list.contains(text, StringArrayStore::kContainsSubstring) != 0;
}

} // namespace

// Answers 1 for a document refused in set-up, 2 when the HTTP stage asked for a stop, a negative
// number from validateHtml, and otherwise the result of the link or spelling run, or 0 for the
// other kinds.
int ValEngineClass::validate()
{
    if (const int refused = setUpValidation())
        return refused;
    runHttpStage();
    // A stop, unlike a refusal, still goes through finishValidation, so the end hook and the
    // report step run for it.
    if (stateWord & enginestate::kStop) {
        printValidationSummary(13);
        finishValidation();
        return 2;
    }
    JobClass *job = jobArgs.job;
    bool handOverRefused = false;
    // Runs after runHttpStage because kNsgmlsRequested, read inside, is settled there. The
    // document is searched for its DOCTYPE only when neither flag has already decided the matter.
    if (!(stateWord & enginestate::kNotOwnChecks) && !(job->jobFlags2 & VTL_JOB_SKIP_DOCTYPE_SUPPORT_TEST) &&
        !isDocTypeSupported()) {
        // Unasked, nsgmls reads a document only where the kernel keeps it to its own files.
        if (landlockAbi() >= 1 || (stateWord & enginestate::kNsgmlsRequested)) {
            stateWord |= enginestate::kNotOwnChecks | enginestate::kNsgmlsRequested | enginestate::kNsgmlsOnly;
            printProgramMessage(226,
                                u"This document type is not supported by Vantrel's own validation engine so nsgmls is "
                                u"being used for validation (if a DTD is available) or for parsing (if no DTD).",
                                2006072400);
        } else {
            // The engine's own checks are switched off here too, but kNsgmlsRequested is not
            // added: it was found unset just above.
            stateWord |= enginestate::kNotOwnChecks | enginestate::kNsgmlsOnly;
            // Only remembered here: calling noCheckerRead at once would be undone by
            // documentChecked being set to true further down.
            handOverRefused = true;
            addMessageNamedCat(postbits::kCondition | postbits::kForced, -1, findingtype::kWarning,
                               StrStoreW(u"This document type is not supported by Vantrel's own validation engine, and "
                                         u"nsgmls is not run on it: this system's kernel offers no file-system sandbox "
                                         u"(Landlock) to keep nsgmls to its own files. Turn on nsgmls in the options "
                                         u"to run it all the same."));
        }
    }
    reportMalformedBytes();
    prepareSpelling();
    // Only an HTML document counts as handed over. A style sheet with kNotOwnChecks set still gets
    // its keyword lists.
    const bool handedToNsgmls = docKind == dockind::kHtml && (stateWord & enginestate::kNotOwnChecks);
    if (option(optflag::kKeywordDensity) && !handedToNsgmls)
        Initialize(kKeywordLists);

    // A document no checker reads takes this back (noCheckerRead).
    if (jobArgs.result)
        jobArgs.result->documentChecked = true;
    if (handOverRefused)
        noCheckerRead();
    int outcome = 0;
    switch (docKind) {
    case dockind::kExtractLinks:
    case dockind::kSpellCheck: outcome = go_LinkOrSpellCheckHTMLAux(docKind == dockind::kExtractLinks ? 1 : 3); break;
    case dockind::kJavaScript:
        if (!(stateWord & enginestate::kNoJavaScriptEntry))
            checkJavaScriptDocument();
        else
            noCheckerRead();
        break;
    case dockind::kLinkList: vtl::checkLinkList(*this); break;
    case dockind::kRandomTextLinks: vtl::checkTextForLinks(*this); break;
    case dockind::kCacheManifest: vtl::checkCacheManifest(*this); break;
    case dockind::kJson:
        printProgramMessage(226, u"JSON detected.", 2014071800);
        vtl::checkJsonDocument(*this);
        printValidationSummary(9);
        break;
    case dockind::kRobotsTxt: vtl::checkRobotsTxt(*this); break;
    // Takes style sheets, HTML and any kind without a case of its own. The style lists are
    // attached before the two part ways, as both paths come after this call.
    default:
        attachStyleLists();
        if (docKind == dockind::kStyleSheet) {
            checkCssDocument();
            break;
        }
        reserveTokenLocations();
        // A negative result goes straight to the caller, past the print flags and
        // finishValidation.
        if (const int32_t loop = validateHtml(); loop < 0)
            return loop;
        // This and the next two options only add bits, so a print flag set earlier stays even when
        // its option is off.
        if (option(optflag::kCompactForm))
            structurePrintFlags |= StructureStoreW::kEndTagSameLine;
        if (option(optflag::kLineNumbers))
            structurePrintFlags |= StructureStoreW::kLineNumbers;
        if (option(optflag::kMarkImplied))
            structurePrintFlags |= StructureStoreW::kMarkImplied;
        break;
    }
    finishValidation();
    return outcome;
}

// Gives one error per recorded sequence, at its line and column, then one closing message for
// those counted but not recorded. With 12 counted and 10 recorded, it says that 2 more were read.
void ValEngineClass::reportMalformedBytes()
{
    const FileStoreW &document = jobArgs.job->document;
    for (const FileStoreW::MalformedBytes &found : document.malformedBytes) {
        StrStoreW text(u"Malformed byte sequence:");
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        // Each byte becomes two hex digits, high half first: 0xE2 gives index 14, "E", then index
        // 2, "2".
        for (uint8_t k = 0; k < found.count; ++k)
            text << u" 0x" << kHex[found.bytes[k] >> 4] << kHex[found.bytes[k] & 0xF];
        text << u". The document is read as UTF-8, and this is no UTF-8 character: a browser shows \"\uFFFD\" in "
                u"its place. Save the document as UTF-8, or declare the encoding it is written in.";
        const LocationRecord where(1, found.line, found.column);
        addMessageNamedCat(postoption::kPost, 2026123001, findingtype::kError, text, &where);
    }
    // Compared before subtracting, so the difference is at least 1 and can't wrap around.
    if (document.malformedCount > document.malformedBytes.size()) {
        StrStoreW text;
        text << static_cast<int32_t>(document.malformedCount - document.malformedBytes.size())
             << u" more malformed byte sequences were read as \"\uFFFD\" and are not listed.";
        addMessageNamedCat(postoption::kPost, 2026123002, findingtype::kError, text);
    }
}

// Answers 0 to go on and 1 to refuse. The order of the tests decides which reason is given:
// message export first, then empty document, then media type, and the file extension last.
int ValEngineClass::setUpValidation()
{
    JobClass *job = jobArgs.job;
    eventContext = 1;
    // The configuration may have changed since the last document.
    attributeChecks.forgetAttributeSetSummaries();
    // Looked up before anything below can post a message, refusals included.
    hookMessageAdded = findUserFunction(u"onMessageAdded");
    if (hasHttpHeaderLines)
        readContentTypeHeaders();
    // A job without an extension is treated as having an empty one, which matches none of the
    // names tested below.
    const StrStoreW *own = job->getExtension();
    const StrStoreW extension(own ? own->view() : std::u16string_view());
    const FileStoreW &document = job->document;

    // Posts the reason, prints the summary and gives the 1 that the caller returns, so each
    // refusal is a single return statement.
    auto refuse = [&](int32_t msgId, uint32_t type, const StrStoreW &text) {
        addMessageNamedCat(postoption::kPost | postoption::kForced, msgId, type, text);
        printValidationSummary(5);
        return 1;
    };

    // Only the first non-empty line is looked at. The text export is known by its start, since a
    // name follows the quotation mark, while the CSV header has to match in full.
    if (const std::u16string_view line = document.findFirstNonEmptyLine(); !line.empty()) {
        if (line.starts_with(kMessageExportStart) || line == kCsvHeader)
            return refuse(2016020200, findingtype::kMessage,
                          StrStoreW(u"Source document is a validator message export and cannot be validated."));
    }
    // Cleared for each document, so that a ColdFusion document doesn't leave the option on for the
    // next. "page.cfm" without header lines turns it on; with header lines it stays off.
    setOption(optflag::kColdFusion, false);
    if ((cc::equalsNoCase(extension.view(), u"cfm") || cc::equalsNoCase(extension.view(), u"cfml")) &&
        !hasHttpHeaderLines)
        setOption(optflag::kColdFusion, true);
    if (option(optflag::kTemplateIntegration))
        stateWord |= enginestate::kIntegrationMode;
    detectDocumentKind(extension);
    // Stored before the refusals that follow, so the result names the kind even of an empty
    // document. A message export is refused earlier and doesn't get this far.
    if (jobArgs.result)
        jobArgs.result->documentKind = docKind;
    if (document.getLineCount() == 0)
        return refuse(2008071000, findingtype::kWarning, StrStoreW(u"Source document is empty."));
    // A job that states a media type is judged by it alone: an accepted type returns 0 before the
    // extension test, so even a "vbs" file passes then.
    if (!job->shortText.isEmpty()) {
        const StrStoreW mediaType(job->shortText.view());
        if (mediaTypeClass(21000, mediaType))
            return 0;
        // True refuses the document without the message and summary that refuse would give.
        if (abortIfHtmlServedAsOtherType(mediaType))
            return 1;
        StrStoreW text(u"Cannot check documents of type \"");
        text << mediaType << u"\".";
        // The variable may be missing or empty; the sentence about the header is then left off.
        if (const StrStoreW *header = variableText(u"httpheadercontenttype"); header && header->isNotEmpty())
            text << u" The \"Content-Type\" HTTP header that was given was \"" << *header << u"\".";
        return refuse(2008061800, findingtype::kComment, text);
    }
    if (cc::equalsNoCase(extension.view(), u"vbs")) {
        StrStoreW text(u"Cannot check VBScript documents (\"");
        text << extension << u"\" file extension).";
        return refuse(2011030802, findingtype::kComment, text);
    }
    return 0;
}

// Each checker's request bit is first set from its option and then cleared by its job flag, so the
// job flag wins. With kTidyMessages on and VTL_JOB_NO_TIDY set, kTidyRequested ends up off. A stop
// from the Content-Type check returns before any of these bits is settled.
void ValEngineClass::runHttpStage()
{
    if (hasHttpHeaderLines) {
        checkContentTypeHeader();
        if (stateWord & enginestate::kStop)
            return;
        // The Content-Type checks have run and no stop was asked for.
        CheckHttpHeadersClass(*this).checkHeaders(jobArgs.job ? jobArgs.job->httpHeaders.get() : nullptr);
    }
    const uint32_t jobFlags = jobArgs.job ? jobArgs.job->jobFlags : 0;
    if (option(optflag::kJavaScriptLint))
        stateWord |= enginestate::kJavaScriptCheckerRequested;
    // One job flag withdraws all three JavaScript requests, including those set before this stage.
    if (jobFlags & VTL_JOB_NO_JAVASCRIPT_CHECKERS)
        stateWord &= ~(enginestate::kJavaScriptCheckerRequested | enginestate::kJavaScriptRequest2 |
                       enginestate::kJavaScriptRequest3);
    if (option(optflag::kNsgmlsMessages))
        stateWord |= enginestate::kNsgmlsRequested;
    if (jobFlags & VTL_JOB_NO_NSGMLS)
        stateWord &= ~enginestate::kNsgmlsRequested;
    if (option(optflag::kPhpMessages))
        stateWord |= enginestate::kPhpRequested;
    if (jobFlags & VTL_JOB_NO_PHP)
        stateWord &= ~enginestate::kPhpRequested;
    if (option(optflag::kTidyMessages))
        stateWord |= enginestate::kTidyRequested;
    if (jobFlags & VTL_JOB_NO_TIDY)
        stateWord &= ~enginestate::kTidyRequested;
    // Comes last because kPhpRequested has to be settled first. joinExternalCheckers later waits
    // for the worker and imports its messages.
    if (hasHttpHeaderLines)
        startPhpSyntaxCheck();
}

// The order matters: importing the checkers' results can add messages, so the join comes before
// the hooks, before finishMessages and before the report.
void ValEngineClass::finishValidation()
{
    joinExternalCheckers();
    if (findUserFunction(u"onEndedValidation") >= 0)
        callEvent(u"onEndedValidation");
    // After a stop this hook is skipped, although onEndedValidation has still run.
    if (docKind == dockind::kStyleSheet && !(stateWord & enginestate::kStop) &&
        findUserFunction(u"onCSSEndedValidation") >= 0)
        callEvent(u"onCSSEndedValidation");
    if (jobArgs.result)
        jobArgs.result->finishMessages();
    if (jobArgs.job && (jobArgs.job->jobFlags & (VTL_JOB_WRITE_OUTPUT | VTL_JOB_FILE_JOB)))
        writeReport(*this);
    reports.appendLogEntry();
    // Measured last, so the time includes joining the checkers and writing the report. A
    // difference of 2500 ticks gives 2.5 seconds.
    if (jobArgs.result)
        jobArgs.result->elapsedSeconds = static_cast<float>(tickCount() - jobArgs.result->startTick) / 1000.0f;
}

// A DOCTYPE on the unsupported list always answers false. Otherwise a document without an XML
// declaration is supported, and one with a declaration needs an entry of the two keep lists to
// speak for it.
bool ValEngineClass::isDocTypeSupported()
{
    FileStoreW &document = jobArgs.job->document;
    StrStoreEx docType;
    // Without a DOCTYPE the text stays empty, and containsAnyEntry then answers false for both
    // lists tried against it.
    if (document.findLine(u"<!DOCTYPE", 2) >= 0)
        document.readToDelimiter(docType, u">", 1 | 2 | 4);
    // Stands in for all three lists when there is no configuration. A document with an XML
    // declaration is then unsupported and one without it is supported.
    static const StringArrayStore kNoList;
    const StringArrayStore &unsupported = cfg ? cfg->sgmlDoctypeList : kNoList;
    const StringArrayStore &xmlDocTypes = cfg ? cfg->xmlDoctypeKeepList : kNoList;
    const StringArrayStore &xmlLineStarts = cfg ? cfg->xmlLineKeepList : kNoList;
    if (containsAnyEntry(unsupported, docType))
        return false;
    StrStoreEx declaration;
    const int xmlLine = document.findLine(u"<?xml", 2);
    if (xmlLine >= 0)
        document.readToDelimiter(declaration, u"?>", 1 | 2 | 4);
    if (declaration.isEmpty())
        return true;
    if (xmlDocTypes.inarray == 0 && xmlLineStarts.inarray == 0)
        return false;
    const int styleSheetLine = document.findLine(u"<xsl:stylesheet", 0);
    if (styleSheetLine >= 0 && styleSheetLine == xmlLine + 1)
        return false;
    if (containsAnyEntry(xmlDocTypes, docType))
        return true;
    // One entry found in the document is enough. Empty entries are passed over.
    for (int32_t i = 0; i < xmlLineStarts.inarray; ++i)
        if (const StringArrayItem *entry = xmlLineStarts.at(static_cast<uint32_t>(i));
            entry && entry->text.isNotEmpty() && document.findLine(entry->text.getString(), 0) >= 0)
            return true;
    return false;
}

// Settles spellingOn and gets the word lists in reports.words ready. The options give a first
// answer, the spell-check kind overrides it, and the lack of any spelling service turns it off
// again.
void ValEngineClass::prepareSpelling()
{
    bool on =
        option(optflag::kSpellingMessage) && !(docKind == dockind::kHtml && (stateWord & enginestate::kNotOwnChecks));
    // Misspellings shown as warnings are pointless to collect when warnings are hidden, so
    // kShowWarnings decides.
    if (on && option(optflag::kSpellingAsWarning))
        on = option(optflag::kShowWarnings);
    // A spell-check run turns the options on itself, whatever the tests above answered.
    if (docKind == dockind::kSpellCheck) {
        setOption(optflag::kSpellingMessage, true);
        setOption(optflag::kSpellingAsWarning, true);
        setOption(optflag::kRepeatedWordsAsWarning, true);
        on = true;
    }
    if (on) {
        EngineContext *context = engineContext();
        if (context)
            context->initSpellChecker(1);
        const EngineContext *state = jobArgs.globals;
        const bool hostChecks = state && (state->hostSpellCallbackAnsi || state->hostSpellCallbackWide);
        // A callback of the host is enough; without one, initSpellChecker must have left a spell
        // checker in the context.
        on = hostChecks || (context && context->spellChecker() != nullptr);
    }
    spellingOn = on;
    DocumentWordsStore &words = reports.words;
    // Dropping both lists keeps words of an earlier document from lingering while spelling is off.
    if (!on) {
        words.spellTextPerElement = false;
        words.misspelledWords.reset();
        words.repeatedWords.reset();
        return;
    }
    words.spellTextPerElement = option(optflag::kSpellingIgnoresInlineTags);
    if (!words.misspelledWords) {
        words.misspelledWords = std::make_unique<MisspelledWordLog>();
        words.misspelledCount = 0;
    }
    // A list left from before is emptied and reused, and its count starts again at 0.
    if (option(optflag::kRepeatedWordsMessage)) {
        if (words.repeatedWords)
            words.repeatedWords->clear();
        else
            words.repeatedWords = std::make_unique<StringArrayStore>();
        words.repeatedCount = 0;
    } else {
        words.repeatedWords.reset();
    }
}

// Waits for each external checker that is running and only then imports its messages, so the
// results are read when the worker has ended.
void ValEngineClass::joinExternalCheckers()
{
    if (stateWord & enginestate::kCheckersJoined)
        return;
    // Set before the joins, so a second call returns at once even if an import threw.
    stateWord |= enginestate::kCheckersJoined;
    try {
        // A worker never started or already joined is not joinable; both the wait and the import
        // are skipped for it.
        if (jsHintCheck && jsHintCheck->worker.joinable()) {
            jsHintCheck->worker.join();
            importJSHintMessages();
        }
        if (jsLintCheck && jsLintCheck->worker.joinable()) {
            jsLintCheck->worker.join();
            importJSLintMessages();
        }
        if (phpCheck && phpCheck->worker.joinable()) {
            phpCheck->worker.join();
            importPhpSyntaxMessages();
        }
        if (tidyCheck && tidyCheck->worker.joinable()) {
            tidyCheck->worker.join();
            importHtmlTidyMessages();
        }
    } catch (const std::exception &e) {
        // A standard exception is passed on as the engine's own Exception, with this number in
        // front of its text.
        StrStoreW text(u"2017100600: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

// --- JavaScript and CSS documents

void ValEngineClass::checkJavaScriptDocument()
{
    printProgramMessage(226, u"JavaScript document detected.", 2007080901);
    // Has to be set before the linters are started on the next line.
    stateWord |= enginestate::kLintWholeDocument;
    startJavaScriptLinters();
    // The JavaScript checkers: without one that started or read it, nothing read the script.
    if (!(stateWord & (enginestate::kJsHintStarted | enginestate::kJsLintStarted)) && !javaScriptLintRead)
        noCheckerRead();
    printValidationSummary(9);
}

void ValEngineClass::checkCssDocument()
{
    if (jobFlag(VTL_JF_FLAGS2, VTL_JOB_PARTIAL_DOCUMENT))
        printProgramMessage(226, u"[PARTIAL] CSS document detected.", 2018083102);
    else
        printProgramMessage(226, u"CSS document detected.", 2002072600);
    checkStyleSheet();
    runCompiledCheck(39);
    if (option(optflag::kSpellingInCssComments)) {
        reportMisspelledWords();
        reportRepeatedWords();
    }
    // Runs ahead of the summary; onCSSEndedValidation follows later, in finishValidation.
    callEvent(u"onCSSEndingValidation");
    printValidationSummary(9);
}

// A document no checker of the engine reads (a JavaScript document the configuration gives no
// entry): the job goes on to its finish, and the result says that no checker read it.
void ValEngineClass::noCheckerRead()
{
    // Kept in the engine as well, since a job may have no result to carry the answer.
    noCheckerReadDocument = true;
    if (jobArgs.result)
        jobArgs.result->documentChecked = false;
}

} // namespace vtl
