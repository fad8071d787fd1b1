/*
 * Runs the external nsgmls program on the engine's text of a document and posts what it reports as
 * messages. runNsgmlsCheck drives it: it picks a catalogue and arguments, puts the text through
 * checkNsgmlsDocument, starts the program on a copy, then passes the message file line by line to
 * parseNsgmlsLine. A refusal, a failed copy or a failed run posts its own message and returns
 * before any output is read. The copy's code page and the encoding name in the program's
 * environment must come from the same spEncodingFor call, or nsgmls would misread the copy. The
 * only state kept between runs here is the atomic flag that turns the document check off.
 */
#include "external/NsgmlsCheck.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "core/Utf.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/ExternalProgram.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/OsUtil.h"

#include <atomic>

namespace vtl {

namespace {

constexpr char16_t kRunFailed[] = u"An error occurred trying to run nsgmls.";

// Atomic because a run on one thread may read it while another sets it. It starts false, so
// documents are checked unless skipNsgmlsGateForTesting says otherwise.
constinit std::atomic<bool> g_gateSkipped{false};

// OpenSP's letters of errors: E, and Q (a quantity limit passed) and X (a bad ID reference).
bool isErrorLetter(char16_t c)
{
    return c == u'E' || c == u'Q' || c == u'X';
}

// The walk over one line: program name, file, line and column, type letter and text, each after a
// colon. True when the text was found (appended to out.text).
bool walkLine(std::u16string_view line, const char16_t *chars, NsgmlsMessage &out)
{
    // Reading past the end gives NUL, which matches none of the characters tested below, so the
    // looks ahead at pos + 1 need no bounds checks of their own.
    const auto at = [&](size_t i) -> char16_t { return i < line.size() ? line[i] : u'\0'; };
    const auto takeText = [&](size_t blank) {
        // blank is the index of the space before the text. It lies inside the line, so blank + 1
        // is at most its length and a text of no characters is appended as empty. This appends, so
        // the caller must clear out.text first.
        out.text += line.substr(blank + 1);
        return true;
    };
    size_t pos = 0;
    for (;;) {
        const size_t colon = line.find(u':', pos);
        if (colon == std::u16string_view::npos)
            return false;
        pos = colon + 1;
        const char16_t c = at(pos);
        if (cc::isDigit(c)) {
            const char16_t *end = nullptr;
            // chars is a NUL-terminated copy of line, so a distance from its start is also an
            // index into line.
            const int32_t lineNumber = parseIntegerSkipSpace(chars + pos, &end);
            pos = static_cast<size_t>(end - chars);
            if (lineNumber > 0)
                out.location.lineNum = lineNumber;
            // A number that no colon follows was not a full location. The search goes on behind
            // it, and a later number may overwrite the line set here.
            if (at(pos) != u':')
                continue;
            const int32_t column = parseIntegerSkipSpace(chars + pos + 1, &end);
            pos = static_cast<size_t>(end - chars);
            // The column is stored one higher than nsgmls gives it, so column 0 is valid and
            // becomes 1.
            if (column >= 0)
                out.location.charNum = column + 1;
            if (at(pos) != u':')
                continue;
            // The type letter counts only with a colon behind it. pos then stands on that colon,
            // so the test for the space before the text is the same with and without a letter.
            if (isErrorLetter(at(pos + 1))) {
                out.type = findingtype::kError;
                pos += 2;
                if (at(pos) != u':')
                    continue;
            }
            if (at(pos + 1) == u'W') {
                out.type = findingtype::kWarning;
                pos += 2;
                if (at(pos) != u':')
                    continue;
            }
            // Without a type letter, as in "12:5: text", the type stays what the caller set
            // beforehand.
            if (at(pos + 1) == u' ')
                return takeText(pos + 1);
            continue;
        }
        // Takes a type letter that directly follows a colon, whether or not a line and column came
        // before it.
        if ((c == u'W' || c == u'I' || isErrorLetter(c)) && at(pos + 1) == u':') {
            out.type = c == u'W' ? findingtype::kWarning : c == u'I' ? findingtype::kMessage : findingtype::kError;
            ++pos;
            if (at(pos + 1) == u' ')
                return takeText(pos + 1);
            continue;
        }
        // An empty field, as in "nsgmls:: text", also leads to the text.
        if (c == u':' && at(pos + 1) == u' ')
            return takeText(pos + 1);
    }
}

// For what is reported as a failed run: an identifier on the network, a copy that could not be
// made, or a program that could not be run. It posts an error, where postNotRun posts a warning.
void postRunFailure(ExternalCheckHost &host, const StrStoreW &text)
{
    host.addMessageNamedCat(postbits::kCondition | postbits::kForced, host.msgIdIfEnabled(2019070525),
                            findingtype::kError, text);
}

// An identifier nsgmls would fetch over the network.
bool isWebAddress(std::u16string_view identifier)
{
    while (!identifier.empty() && cc::isSpace(identifier.front()))
        identifier.remove_prefix(1);
    // An identifier shorter than the scheme gives a shorter substr, which simply does not match.
    for (const std::u16string_view scheme : {u"http:", u"https:", u"ftp:"})
        if (cc::equalsNoCase(identifier.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

// Why the document was not given to nsgmls, as a warning.
void postNotRun(ExternalCheckHost &host, const NsgmlsDocumentCheck &check)
{
    // What detail holds depends on the refusal: an identifier, a character's code such as U+00E9,
    // an entity's name or a piece of the markup. The reader has already cut it to 60 characters
    // and "...".
    const std::u16string_view detail = check.detail;
    StrStoreW text(u"nsgmls was not run on this document: ");
    switch (check.refusal) {
    case NsgmlsRefusal::SgmlDeclaration:
        text << u"it holds an SGML declaration (\"" << detail << u"\"), which could change how nsgmls reads the rest.";
        break;
    case NsgmlsRefusal::OutsideIdentifier:
        text << u"its document type declaration names \"" << detail
             << u"\", which is not in the SGML catalogues that come with Vantrel; nsgmls reads no other file.";
        break;
    case NsgmlsRefusal::PublicIdentifierCharacter:
        text << u"the public identifier of its document type declaration holds the character " << detail
             << u", which a public identifier may not hold (only letters, digits, spaces and '()+,-./:=?), and "
                u"which nsgmls reads otherwise than the SGML catalogues' entries.";
        break;
    case NsgmlsRefusal::ExternalEntity:
        text << u"its internal subset declares the external entity \"" << detail
             << u"\"; nsgmls reads no file but the document and the SGML catalogues that come with Vantrel.";
        break;
    case NsgmlsRefusal::ReferenceInLiteral:
        text << u"its document type declaration holds a reference (\"&\" or \"%\") in the text of \"" << detail
             << u"\", through which nsgmls could read files or build a text without bound.";
        break;
    case NsgmlsRefusal::ParameterEntityReference:
        text << u"its internal subset refers to a parameter entity (\"" << detail
             << u"\"), which could declare what Vantrel has not looked at.";
        break;
    case NsgmlsRefusal::UnreadMarkup:
    // The caller tests for None first, so this case only completes the switch.
    case NsgmlsRefusal::None:
        text << u"its document type declaration holds markup that Vantrel does not read (\"" << detail
             << u"\"), which nsgmls could take for more declarations.";
        break;
    }
    host.addMessageNamedCat(postbits::kCondition | postbits::kForced, -1, findingtype::kWarning, text);
}

} // namespace

// Returns the encoding name for nsgmls and sets fileCodePage to the code page the copy must be
// written in. A code page not listed, such as 1252, becomes 65001 with "utf-8", so the text is
// converted rather than refused. byteOrderMark is false on every path.
const char16_t *spEncodingFor(int32_t jobCodePage, int32_t &fileCodePage, bool &byteOrderMark)
{
    static const char16_t *const kIsoNames[] = {u"iso-8859-1", u"iso-8859-2", u"iso-8859-3",
                                                u"iso-8859-4", u"iso-8859-5", u"iso-8859-6",
                                                u"iso-8859-7", u"iso-8859-8", u"iso-8859-9"};
    byteOrderMark = false;
    fileCodePage = jobCodePage;
    switch (jobCodePage) {
    case 932: return u"shift_jis";
    case 950: return u"big5";
    case 20936: return u"gb2312";
    case 51932: return u"euc-jp";
    case 51949: return u"euc-kr";
    default: break;
    }
    // The range keeps the index within the nine names: 28592 gives index 1, "iso-8859-2".
    if (jobCodePage >= 28591 && jobCodePage <= 28599)
        return kIsoNames[jobCodePage - 28591];
    // OpenSP reads "unicode" as UTF-16, its catalogues too, so UTF-16 documents go as UTF-8.
    fileCodePage = 65001;
    return u"utf-8";
}

// Sets every field of out afresh, so one message can serve for a whole file of lines. A line that
// walkLine cannot read is kept whole behind a prefix, not dropped.
void parseNsgmlsLine(std::u16string_view line, bool improve, NsgmlsMessage &out)
{
    out.text.clear();
    out.type = findingtype::kMessage;
    out.msgId = -1;
    out.location = LocationRecord();
    // A view need not end in NUL, and the number parser gets only a pointer, so it needs a
    // terminated copy.
    const std::u16string chars(line);
    if (!walkLine(line, chars.c_str(), out)) {
        out.text = u"(nsgmls message parse error) ";
        out.text += line;
        // walkLine may have set a line, column or type before it gave up, so both are reset.
        out.location = LocationRecord();
        out.type = findingtype::kMessage;
    }
    if (!improve)
        return;
    // This view points into out.text, so it must not be read after out.text is changed.
    const std::u16string_view text = out.text.view();
    if (cc::containsNoCase(text,
                           u"characters in the document character set with numbers exceeding 65535 not supported")) {
        out.msgId = 2006072800;
        out.type = findingtype::kMessage;
        // About the XML declaration's character set, not a place in the document.
        if (line.find(u"/xml.dcl:") != std::u16string_view::npos)
            out.location = LocationRecord();
    } else if (cc::containsNoCase(text, u"no document type declaration; will parse without validation")) {
        out.msgId = 2006072500;
        out.type = findingtype::kMessage;
    } else if (cc::containsNoCase(text, u" omitted, but OMITTAG NO was specified")) {
        // The phrase searched for begins with a space and the one replaced does not, so the space
        // before it stays: "end tag omitted, but ..." becomes "end tag not found, but ...".
        out.text.replace(u"omitted, but OMITTAG NO was specified", u"not found, but must have an end tag", false, 0);
    }
}

void runNsgmlsCheck(ExternalCheckHost &host)
{
    try {
        JobClass *job = host.job();
        ResultClass *result = host.result();
        FileStoreW *document = host.jobDocument();
        if (!(host.stateWord() & enginestate::kNsgmlsRequested) || !job || !result || !host.options() || !document)
            return;
        const CheckerConfigClass &settings = host.options()->nsgmls;
        const StrStoreW program(settings.programPath);

        int32_t fileCodePage = 65001;
        bool byteOrderMark = false;
        const char16_t *spEncoding = spEncodingFor(job->codePage, fileCodePage, byteOrderMark);

        const StrStoreW extraArguments(settings.commandArgs);
        StrStoreW catalogue;
        // The catalogue may stay empty, for instance without a DOCTYPE or XML declaration. The run
        // then goes on without a -c argument.
        chooseNsgmlsCatalogue(host, catalogue);
        ProgramArguments arguments;
        StrStoreW cataloguePath;
        if (catalogue.isNotEmpty()) {
            // The catalogue's path is one word whatever it holds.
            cataloguePath << settings.pubtextFolder << u"/" << catalogue;
            StrStoreW word(u"-c");
            word << cataloguePath;
            StrStoreW shown(u"\"");
            shown << word << u"\"";
            arguments.addWord(word.view(), shown.view());
        }
        arguments.addText(u" -s");
        // The message file is read below as code page 65001, which -butf-8 matches. A "-b"
        // anywhere in the user's arguments suppresses this default.
        if (extraArguments.find(u"-b", 0) < 0)
            arguments.addText(u" -butf-8");
        if (extraArguments.isNotEmpty())
            arguments.addText(u" ").addText(extraArguments.view());

        // The check gets the catalogue's bare name, not its path, as nsgmlsCatalogueFiles compares
        // names. A name it does not know gives 0, and then every system identifier in a DOCTYPE is
        // refused.
        StrStoreW text;
        document->getText(text, 0);
        // nsgmls reads the document and the shipped catalogues' files, nothing else, whoever
        // turned it on (the user, an options file or a configuration's rules).
        const NsgmlsDocumentCheck check =
            g_gateSkipped ? NsgmlsDocumentCheck{} : checkNsgmlsDocument(text.view(), nsgmlsCatalogueFiles(catalogue));
        // Must come before the general refusal below, which would post this case as a warning
        // instead of a failed run.
        if (check.refusal == NsgmlsRefusal::OutsideIdentifier && isWebAddress(check.detail)) {
            StrStoreW message(kRunFailed);
            message << u" The document type declaration refers to \"" << std::u16string_view(check.detail)
                    << u"\", which is not in the SGML catalogues that come with Vantrel; DTDs are never "
                       u"fetched from the network.";
            postRunFailure(host, message);
            return;
        }
        if (check.refusal != NsgmlsRefusal::None) {
            postNotRun(host, check);
            return;
        }

        ErrorStoreW status;
        // nsgmls reads the engine's own text of the document, never the file it came from.
        FileDescriptor copy(openTextCopy(*document, fileCodePage, byteOrderMark, status));
        if (copy.get() < 0) {
            StrStoreW message(kRunFailed);
            message << u" Error: " << status.getErrorText(host.errorTextBuffer());
            postRunFailure(host, message);
            return;
        }
        ExternalRun run;
        // The run only borrows the descriptor. copy owns it and must live until runExternalProgram
        // returns.
        run.inputDescriptor = copy.get();
        run.outputFile = result->getNsgmlsOutputFileName(StrStoreW()).getString();
        run.messageFile = makeTempFileName(*result, TempFileTag::NsgmlsMsg);
        run.timeoutSeconds = settings.timeout;
        run.flags = runflag::kHidden | runflag::kWait;
        // Only the program's own environment: the host's is shared by every thread. No catalogue
        // or search path of the user's or the system's: only the one given.
        run.environment = {"SP_CHARSET_FIXED=1", "SP_ENCODING=" + toUtf8(spEncoding),
                           "SGML_CATALOG_FILES=", "SGML_SEARCH_PATH="};
        // Off the network always where the system allows; a document with an internal subset
        // only so.
        run.noNetwork = true;
        run.noNetworkRequired = check.internalSubset;
        // It reads its catalogues and the DTDs they name, and nothing of the user's.
        run.sandboxed = checkerSandboxAvailable();
        if (run.sandboxed) {
            // An empty or relative catalogue path adds no folders in the loop below, which leaves
            // only this one.
            run.readable.push_back(toUtf8(settings.pubtextFolder.view()));
            for (std::string &folder : nsgmlsCatalogueFolders(toUtf8(cataloguePath.view())))
                run.readable.push_back(std::move(folder));
        } else {
            warnNotSandboxed(host, u"nsgmls");
        }
        const int32_t outcome = runExternalProgram(status, arguments, program, run);
        // Tested ahead of the general failure, so that this outcome gets its own warning and not
        // the run error.
        if (outcome == runresult::kNotIsolated) {
            host.addMessageNamedCat(postbits::kCondition | postbits::kForced, -1, findingtype::kWarning,
                                    StrStoreW(u"nsgmls was not run on this document: it has an internal "
                                              u"subset, and this system allows no way to keep nsgmls off the "
                                              u"network."));
            return;
        }
        // Only a negative outcome counts as a failure; any other goes on to the messages.
        if (outcome < 0) {
            StrStoreW text(kRunFailed);
            if (status.hasError()) {
                text << u" Error: ";
                text << status.getErrorText(host.errorTextBuffer());
            }
            postRunFailure(host, text);
            return;
        }
        StrStoreW comment(u"[nsgmls] Arguments used for nsgmls: ");
        comment << arguments.shownText();
        host.addMessageNamedCat(postbits::kCondition, 2006102500, findingtype::kComment, comment);

        FileStoreW lines;
        lines.loadFile(run.messageFile, "rb", 65001, FileStoreW::kLoadRetryOpen);
        // The messages are in memory by now, so the file can go before they are parsed.
        deleteTempFileString(result->tempNameSlot(TempFileTag::NsgmlsMsg));
        if (result->nsgmlsOutputName.isNotEmpty()) {
            deleteFileWithRetries(result->nsgmlsOutputName.getString());
            result->nsgmlsOutputName.clear();
        }

        const bool improve = host.option(optflag::kImproveNsgmlsMessages);
        NsgmlsMessage message;
        // Reading stops at the first empty line; whatever follows it is not posted.
        for (int i = 0; i < lines.getLineCount(); ++i) {
            const std::u16string_view line = lines.getLineView(i);
            if (line.empty())
                break;
            parseNsgmlsLine(line, improve, message);
            // The location is kept in the host and passed by pointer, so the last message's
            // location remains there after the loop.
            host.messageLocation() = message.location;
            StrStoreW text(u"[nsgmls] ");
            text << message.text;
            host.addMessageNamedCat(postbits::kCondition | postbits::kNsgmls, message.msgId, message.type, text,
                                    &host.messageLocation());
        }
    } catch (...) {
        rethrowGuarded(u"2011041114");
    }
}

// Holds for every later run in the process until it is called again with false.
void skipNsgmlsGateForTesting(bool skipped) noexcept
{
    g_gateSkipped = skipped;
}

} // namespace vtl
