// The kind of the document: what the Content-Type header said, the decision between the kinds,
// the start-validation event, the later check of the Content-Type and charset headers, the abort
// for HTML served as another type, messages located on one document line, and the classes of
// media types (read by the validator, JavaScript, CSS).
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/files/FileStoreW.h"
#include "validators/MediaTypes.h"

namespace vtl {

namespace {

// The colon belongs to the constant, so cutting off its length leaves just the header's value.
constexpr std::u16string_view kContentType = u"Content-Type:";

} // namespace

const StrStoreW *ValEngineClass::variableText(std::u16string_view name)
{
    VariableStore *value = findVariable(name);
    if (!value)
        return nullptr;
    // The pointer leads to text held by the variable, or to its number as text. Callers that post
    // messages must copy it first, as checkContentTypeHeader does.
    if (value->isString())
        return value->stringSlot();
    return value->getNumberText();
}

void ValEngineClass::setStringVariable(std::u16string_view name, std::u16string_view text)
{
    // Without an interpreter there is nowhere to store the value, and the call does nothing.
    if (VariableStore *value = findOrAddVariable(name))
        value->setString(text);
}

void ValEngineClass::readContentTypeHeaders()
{
    JobClass *job = jobArgs.job;
    if (!job || !job->httpHeaders)
        return;
    try {
        const FileStoreW &headers = *job->httpHeaders;
        // The loop does not stop at the first match: with two Content-Type headers the variables
        // end up with the second, while the job's media type keeps the first.
        for (int i = 0; i < headers.getLineCount(); ++i) {
            std::u16string_view line = headers.getLineStore(i)->view();
            while (!line.empty() && cc::isHtmlSpace(line.front()))
                line.remove_prefix(1);
            if (!cc::startsWithNoCase(line, kContentType))
                continue;
            // The whole line is stored, header name included, because checkContentTypeHeader
            // quotes it in its message.
            setStringVariable(u"httpheadercontenttype", line);
            const std::u16string_view value = line.substr(kContentType.size());
            // For "Content-Type: text/html; charset=utf-8" this gives "text/html". Without a
            // semicolon find returns npos and the whole value is taken.
            const std::u16string_view mediaType = cc::trimmed(value.substr(0, value.find(u';')));
            setStringVariable(u"httpheadermimetype", mediaType);
            // The host's media type, or the first header's, stays.
            if (job->shortText.isEmpty())
                job->shortText.setStringAndStringLength(mediaType.data(), static_cast<int>(mediaType.size()));
            StrStoreW charset;
            charset.setCharsetFromContentType(StrStoreW(value).getString());
            // The variable is set even if the header names no charset; checkContentTypeHeader
            // treats an empty value like a missing one.
            setStringVariable(u"httpheadercharset", charset.view());
        }
    } catch (const Exception &e) {
        // The text is wrapped with a number for this place and thrown on, so the caller still sees
        // a failure.
        StrStoreW text(u"2011041155: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

// The decision runs in stages: style, script and JSON hints are gathered, a first kind is chosen
// from the job type, and an unsettled kind may change through link list detection or the style
// hint. The result is stored before the start event fires.
void ValEngineClass::detectDocumentKind(const StrStoreW &extension)
{
    JobClass *job = jobArgs.job;
    if (!job)
        return;
    const FileStoreW &document = job->document;
    // A copy, so the media type tested and quoted after the start event is still the one the
    // decision was based on.
    const StrStoreW mediaType(job->shortText.view());
    const std::u16string_view ext = extension.view();
    // The host may already have marked the document as script; that hint stays even if none of the
    // tests below finds one.
    bool script = job->javaScriptDocument;
    bool style = false;
    bool json = false;

    // Style or script from the media type or the extension; the content only when asked.
    bool examineContent = false;
    // A media type outranks the extension: "a.css" served as "text/html" is not taken as a style
    // sheet here, and its extension is not consulted.
    if (mediaType.isNotEmpty()) {
        if (mediaTypeClass(21002, mediaType))
            style = true;
        else if (mediaTypeClass(21001, mediaType))
            script = true;
        else
            examineContent = true;
    } else if (cc::equalsNoCase(ext, u"css")) {
        style = true;
    } else if (cc::equalsNoCase(ext, u"js")) {
        script = true;
    } else {
        examineContent = true;
    }
    if (examineContent && ((job->jobFlags & VTL_JOB_EXAMINE_CONTENT) || (job->jobFlags2 & VTL_JOB_PARTIAL_DOCUMENT))) {
        // The script test comes first and, when it succeeds, saves the sniffing. Of the sniffed
        // results, style sheet is tested before JSON, so at most one hint is set here.
        if (document.looksLikeJavaScript()) {
            script = true;
        } else {
            DocumentSniffState sniff;
            sniff.store = &job->document;
            FileStoreW::sniffContent(sniff);
            if (sniff.result & DocumentSniffState::kStyleSheet)
                style = true;
            else
                json = sniff.result & DocumentSniffState::kJson;
        }
    }

    // A first kind; an unsettled one may still become a link list or a style sheet.
    int32_t kind = job->jobType;
    // True means the kind is final. The link list tests and the change to a style sheet below
    // apply only while it is false.
    bool settled = true;
    bool robotsTest = false;
    if (job->jobType == dockind::kHtml) {
        const std::u16string_view media = mediaType.view();
        // A media type other than those listed leaves the kind open. "text/css" is such a case:
        // style is set above, settled becomes false, and the style step below makes the document a
        // style sheet.
        if (!media.empty()) {
            if (cc::equalsNoCase(media, u"text/cache-manifest"))
                kind = dockind::kCacheManifest;
            else if (cc::equalsNoCase(media, u"application/json") || cc::equalsNoCase(media, u"text/json"))
                kind = dockind::kJson;
            else if (cc::equalsNoCase(media, u"text/plain"))
                robotsTest = true;
            else
                settled = false;
        } else if (style) {
            // Without a media type the hints come before the remaining extensions, so a ".txt"
            // document sniffed as CSS becomes a style sheet and its name is not tested for
            // robots.txt.
            kind = dockind::kStyleSheet;
        } else if (json) {
            kind = dockind::kJson;
        } else if (script) {
            kind = dockind::kJavaScript;
        } else if (cc::equalsNoCase(ext, u"appcache")) {
            kind = dockind::kCacheManifest;
        } else if (cc::equalsNoCase(ext, u"json")) {
            kind = dockind::kJson;
        } else if (cc::equalsNoCase(ext, u"txt")) {
            robotsTest = true;
        } else {
            settled = false;
        }
        if (robotsTest) {
            // Plain text is a robots file only by the end of its name. Other plain text goes on as
            // HTML but unsettled, so it can still turn out to be a link list.
            if (textEndsWithNoCase(job->getDocumentName().getString(), u"robots.txt")) {
                kind = dockind::kRobotsTxt;
            } else {
                kind = dockind::kHtml;
                settled = false;
            }
        }
    } else if (job->jobType == dockind::kExtractLinks) {
        // A link extraction job stays open so that the steps below can still find a link list or a
        // style sheet. Other non-HTML job types keep the kind they asked for.
        settled = false;
    }

    if (!settled && option(optflag::kDetectLinkLists)) {
        // The stricter answer is asked for first; a document that passes both tests is a link
        // list, not random text links.
        if (document.isLinkTextList(nullptr)) {
            kind = dockind::kLinkList;
            settled = true;
        } else if (document.isRandomTextLinks(nullptr)) {
            kind = dockind::kRandomTextLinks;
            settled = true;
        }
    }

    // Spell checking keeps its kind although the document is a style sheet; the message further
    // down tells the user instead.
    if (style && kind != dockind::kSpellCheck && kind != dockind::kStyleSheet) {
        // Links of a style sheet are extracted without its findings.
        if (kind == dockind::kExtractLinks)
            for (const OptionFlag listed :
                 {optflag::kShowComments, optflag::kShowWarnings, optflag::kShowMessages, optflag::kShowErrors})
                setOption(listed, false);
        // A kind settled above, such as a JSON media type, wins over the style hint.
        if (!settled)
            kind = dockind::kStyleSheet;
    }

    // The script mark and both kind fields are set before the event, so the start programs see the
    // final decision. fireStartValidation itself reads docKind.
    job->javaScriptDocument = script;
    docKind = documentKind = kind;
    fireStartValidation();
    if (kind == dockind::kSpellCheck) {
        // The two tests are independent: a job marked as script by the host but served as CSS gets
        // both messages.
        if (script)
            printProgramMessage(226,
                                u"JavaScript document detected; spell checking is currently not supported for "
                                u"JavaScript documents.",
                                2008060500);
        if (style)
            printProgramMessage(226,
                                u"CSS document detected; spell checking is currently not supported for CSS documents.",
                                2004072600);
    } else if (kind == dockind::kHtml && mediaType.isNotEmpty() && document.getLineCount() > 0 &&
               document.getLineView(0).starts_with(u"CACHE MANIFEST")) {
        // Getting here means the media type was something other than "text/cache-manifest", which
        // would have set its own kind above. The document is still checked as HTML; this message
        // is a hint.
        StrStoreW text(u"Is this a cache manifest file? If so, it was served as \"");
        text << mediaType << u"\" when it should have been served as \"text/cache-manifest\".";
        // The finding is placed at line index 0, the line that was just compared.
        postLineFinding(findings(), jobDocument(), 0, 2014071107, text, 0);
    }
}

void ValEngineClass::fireStartValidation()
{
    // Other kinds, such as JSON, robots or link lists, get no start event.
    if (docKind != dockind::kHtml && docKind != dockind::kStyleSheet && docKind != dockind::kJavaScript)
        return;
    // The configuration's program runs before the onStartValidation function, so the function sees
    // what the program has changed.
    interpreter->executeProgram(buildProgram(5), programError, progtype::kStartOfValidation);
    // This must be reported before the call below, because runUserFunction resets programError
    // when it gets no error store of its own.
    if (programError.hasError()) {
        programError.getErrorText(errorTextBuffer);
        printErrorSimple(errnum::kStartValidationTagNameProgramGenerated, nullptr, errorTextBuffer.getString(), nullptr,
                         0, 0, nullptr);
    }
    runUserFunction(nullptr, StrStoreW(u"onStartValidation"), -1, kHookQuiet | kHookTypeFromContext);
}

void ValEngineClass::checkContentTypeHeader()
{
    const StrStoreW *charset = variableText(u"httpheadercharset");
    // No variable and an empty one mean the same here: the headers gave no charset.
    if (!charset || charset->isEmpty()) {
        const bool extended = extendedMessages();
        StrStoreW text(u"A document charset (encoding) was not provided in the HTTP headers for this document. ");
        if (extended)
            text << u"It is recommended that a charset be specified in the HTTP headers. ";
        // The header is quoted only if there was one, so a document without headers does not get a
        // sentence with empty quotes.
        if (const StrStoreW *header = variableText(u"httpheadercontenttype"); header && header->isNotEmpty())
            text << u"The \"Content-Type\" HTTP header that was given was \"" << *header << u"\" with no charset. ";
        if (extended)
            text << u"Note: This typically requires a web server configuration change or, if a script, a function "
                    u"to output the desired HTTP header (like header() in PHP). ";
        StrStoreW help;
        getValueString(help, 43);
        text << help;
        // Style sheets post this comment under an ID of their own.
        addMessageNamedCat(postoption::kPost, docKind == dockind::kStyleSheet ? 2011021702 : 2011021400,
                           findingtype::kComment, text);
    }
    // Copies: a hook run by a post may change the variables.
    const StrStoreW *headerText = variableText(u"httpheadercontenttype");
    const StrStoreW *mediaText = variableText(u"httpheadermimetype");
    // Noted before the copy is made, because an empty copy can no longer tell a missing variable
    // from an empty one.
    const bool hasMedia = mediaText != nullptr;
    const StrStoreW header(headerText);
    const StrStoreW mediaType(mediaText);
    if (header.isEmpty() || mediaType.isEmpty()) {
        addMessageNamedCat(
            postoption::kPost, 2011021700, findingtype::kWarning,
            StrStoreW(u"It appears that no \"Content-Type\" HTTP header was provided (or it was empty) when retrieving "
                      u"this document from the server. Unless the document type is unknown, web servers should "
                      u"provide this important HTTP header because user agents depend on it when trying to "
                      u"determine the type of document being provided. Note: This typically requires a web server "
                      u"configuration change or, if a script, a function to output the desired HTTP header (like "
                      u"header() in PHP)."));
        // No media type variable means no Content-Type header was read, so the checks of its value
        // have nothing to work on.
        if (!hasMedia)
            return;
    }
    // A bare "Content-Type:" line ends here: the variable exists but holds no type, and the
    // warning above has covered it.
    if (mediaType.isEmpty())
        return;
    if (mediaType.equalsNoCase(u"text/javascript")) {
        StrStoreW text(u"This document was served with an obsolete Internet media type (MIME type) of \"");
        text << mediaType
             << u"\". The media type \"application/javascript\" is recommended instead, even though both media "
                u"types are usually recognized as JavaScript media types.";
        // The obsolete type is a warning, while the experimental one below is just a comment. Both
        // let validation go on.
        addMessageNamedCat(postoption::kPost, 2012090700, findingtype::kWarning, text);
    } else if (mediaType.equalsNoCase(u"application/x-javascript")) {
        StrStoreW text(u"This document was served with an \"experimental\" Internet media type (MIME type) of \"");
        text << mediaType
             << u"\". The media type \"application/javascript\" is recommended instead, even though both media "
                u"types are usually recognized as JavaScript media types.";
        addMessageNamedCat(postoption::kPost, 2012090701, findingtype::kComment, text);
    } else if (!mediaType.equalsNoCase(u"text/html") && !mediaType.equalsNoCase(u"application/xhtml+xml")) {
        // Types such as "text/css" or "image/png" come here. They are accepted unless the document
        // itself begins with an HTML5 doctype.
        abortIfHtmlServedAsOtherType(mediaType);
    }
}

bool ValEngineClass::abortIfHtmlServedAsOtherType(const StrStoreW &mediaType)
{
    const FileStoreW *document = jobDocument();
    // Only that doctype at the start counts as proof of HTML; a document without it is left to be
    // checked as the kind it was served as.
    if (!document || !document->startsWithHtml5Doctype())
        return false;
    StrStoreW text(u"Aborting validation because this document looks like HTML but was served with the non-HTML "
                   u"Internet media type (MIME type) \"");
    text << mediaType
         << u"\". HTML documents should be delivered with \"text/html\" (and XHTML with \"application/xhtml+xml\").";
    // The message is posted before the stop bit is set and before the summary is written, so the
    // reason for the abort comes ahead of both.
    addMessageNamedCat(postoption::kPost | postoption::kForced, 2016040100, findingtype::kError, text);
    // The bit stays set after the return, so loops such as the one in validateHtml read no further
    // token.
    stateWord |= enginestate::kStop;
    printValidationSummary(13);
    return true;
}

int32_t ValEngineClass::mediaTypeClass(int32_t id, const StrStoreW &mediaType) const
{
    const std::u16string_view type = mediaType.view();
    // The configuration attached to the job comes first; the engine's own is used only when the
    // job has none. Without either, just the built-in types count.
    const CfgStore *store = jobArgs.config ? jobArgs.config->cfgStore : cfg;
    // The configuration's own lists add types, compared ignoring case.
    const StringArrayStore *javaScriptTypes = store ? store->javaScriptTypeList.get() : nullptr;
    const StringArrayStore *cssTypes = store ? store->cssTypeList.get() : nullptr;
    auto isJavaScript = [&] {
        return isJavaScriptMediaType(type) || (javaScriptTypes && javaScriptTypes->contains(mediaType, 0));
    };
    switch (id) {
    // The answers are 1 and 0 rather than a bool; unknown class numbers also get 0.
    case 21001: return isJavaScript() ? 1 : 0;
    case 21002: return cc::equalsNoCase(type, u"text/css") || (cssTypes && cssTypes->contains(mediaType, 0)) ? 1 : 0;
    case 21000: {
        static constexpr std::u16string_view kNotReadable[] = {u"application/", u"audio/",        u"image/",
                                                               u"multipart/",   u"text/vbscript", u"video/"};
        // This class starts from yes for a non-empty type and takes it back for the prefixes
        // listed, so "text/plain" is readable without being named.
        bool readable = !type.empty();
        for (const std::u16string_view prefix : kNotReadable)
            if (cc::startsWithNoCase(type, prefix))
                readable = false;
        // Some types lost to a prefix are brought back. "application/xhtml+xml" fails on
        // "application/" and returns through "+xml", as does "image/svg+xml"; "image/png" matches
        // none of these tests and stays 0.
        if (!type.empty() && !readable)
            readable = isJavaScript() || cc::containsNoCase(type, u"+xml") || cc::equalsNoCase(type, u"text/xml") ||
                       cc::equalsNoCase(type, u"application/xml") || cc::equalsNoCase(type, u"application/json");
        return readable || isJavaScript() || cc::containsNoCase(type, u"+xml") ? 1 : 0;
    }
    default: return 0;
    }
}

} // namespace vtl
