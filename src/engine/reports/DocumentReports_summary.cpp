// The closing findings of a validation, added once: the external checkers' findings, notes about
// options that changed the checking, the document-end notes, the limits that stopped it,
// references without a target, the configuration's end-of-validation program and the
// congratulation.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/Exception.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/CatalogueEngine.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "vantrel/vtl.h"

namespace vtl {

namespace {

// Writes the closing findings of a validation in a fixed order and at most once per engine state.
// It joins the external checkers first, then adds notes, checks references and runs the end
// program, and only then reads the error and warning counts that decide the congratulation. Most
// steps post through the host, while the message store is read for counts and limit flags. The
// caller's flag bits switch the end program, the congratulation and the last compiled check.
constexpr uint32_t kRunEndProgram = 0x2;
constexpr uint32_t kNoCongratulation = 0x4;
constexpr uint32_t kRunCheck64 = 0x8;

constexpr uint32_t kResultTerminated = 0x8;
constexpr int32_t kIgnoredColonAttributes = 8;
constexpr int kEndOfValidationProgram = 6;

} // namespace

void DocumentReports::printValidationSummary(uint32_t summaryFlags)
{
    if (host.engineState() & enginestate::kSummaryWritten)
        return;
    // Set before the work starts, so a second call returns at once even when the first one threw
    // or found no message store.
    host.setEngineStateBits(enginestate::kSummaryWritten);
    try {
        // Must stay ahead of every read of the store's counts and limit flags, so that whatever
        // joining adds is already in them.
        host.joinExternalCheckers();
        MsgStoreW *messages = host.store();
        if (!messages)
            return;

        if (host.engineState() & enginestate::kIntegrationMode)
            printProgramMessage(226,
                                u"The integration with the site tool is enabled, so the site tool's variables are "
                                u"ignored.",
                                2006120800);

        if (host.resultObject() && host.resultObject()->counters[kIgnoredColonAttributes] > 0) {
            const int32_t ignored = host.resultObject()->counters[kIgnoredColonAttributes];
            StrStoreW text(u"Attribute names with colons: ");
            if (ignored == 1)
                text << u"1 attribute was";
            else
                text << ignored << u" attributes were";
            text << u" ignored because of a colon in the name and because the Validator Engine Option to ignore "
                    u"attributes with colons was enabled.";
            // The names are optional detail: with no store of names, or an empty list, the
            // sentence with the count stands alone.
            if (const VariableStore *names = host.resultObject()->unknownAttributeNames.get()) {
                StrStoreW list;
                names->getListText(list, 0);
                if (list.isNotEmpty())
                    text << u" Ignored attribute(s): " << list << u".";
            }
            printProgramMessage(226, text.getString(), 2007100100);
        }

        postDocumentEndNotes();

        if (host.jobFlag(VTL_JF_FLAGS, VTL_JOB_REPORT_FOR_PROGRAMS)) {
            // The message gets its own number only when the engine-wide flag for extra ids is set;
            // otherwise it goes out with -1.
            const int32_t id = (host.engineWideFlags() & CatalogueEngine::kExtraMessageIds) ? 2019070532 : -1;
            host.addMessageNamedCat(postbits::kCondition | postbits::kForced, id, findingtype::kComment, StrStoreW());
        }

        // Taken once for both checks: a limit reached during the id check does not keep the map
        // check below from running.
        const bool checkReferences = !messages->errorLimitReached && !messages->warningLimitReached &&
                                     !(host.engineState() & enginestate::kStop);
        if (checkReferences && (host.hasIdReferences() || host.fragmentLinkList().inarray > 0))
            host.checkIdReferences();
        if (checkReferences && host.hasMapReferences())
            host.checkMapReferences();

        if (summaryFlags & kRunEndProgram) {
            if (const QzProgramStore *program = host.buildProgram(kEndOfValidationProgram)) {
                // A tag program's error must not be reported again as this program's.
                ErrorStoreW &programError = host.programErrorStore();
                // The store is the host's own and shared with other programs, so it is emptied
                // here and hasError() below speaks for this program alone.
                programError.set(0, u"");
                host.interpreterObject()->executeProgram(program, programError, progtype::kEndOfValidation);
                if (programError.hasError()) {
                    StrStoreW errorText;
                    programError.getErrorText(errorText);
                    host.printErrorSimple(errnum::kEndValidationTagNameProgramGenerated, nullptr, errorText.getString(),
                                          u"", 0, 0, u"");
                }
            }
        }

        // A job that gives the document a name of its own gets no congratulation, whatever the
        // counts are.
        const bool alternativeName = host.jobObject() && host.jobObject()->documentName.isNotEmpty();
        if (!(summaryFlags & kNoCongratulation) && !alternativeName && !host.noCheckerHasRead() &&
            messages->errorCount == 0) {
            // Errors added by the reference checks or the end program withhold the congratulation,
            // because the count is read after them. With 0 errors and 3 warnings the text speaks
            // of errors only; with 0 and 0 it names both.
            const uint32_t options = postbits::kCondition | postbits::kSortFirst;
            if (messages->warningCount > 0)
                vtl::addMessageNamedCatText(*host.interpreterObject(), &host.programErrorStore(), options, 2017111800,
                                            findingtype::kComment, nullptr, u"Congratulations! No errors were found.",
                                            nullptr);
            else
                vtl::addMessageNamedCat(*host.interpreterObject(), &host.programErrorStore(), options, 2007111220,
                                        findingtype::kComment, nullptr,
                                        StrStoreW(u"Congratulations! No errors or warnings were found."), nullptr);
        }

        // Runs after the congratulation is decided, so its outcome has no bearing on it.
        if (summaryFlags & kRunCheck64)
            host.runCompiledCheck(64);

        // The stop at a limit: a line of the whole document, the last one.
        for (const int32_t number : {50, 90}) {
            // Both limits can have been reached; the error line (50) then comes before the warning
            // line (90).
            const bool reached = number == 50 ? messages->errorLimitReached : messages->warningLimitReached;
            if (!reached)
                continue;
            LocationRecord where;
            host.addStructurePrintFlags(ResultElementTree::kPartialNote);
            host.printErrorSimple(number, &where, u"", u"", 0, 0, u"");
            if (host.resultObject())
                host.resultObject()->resultFlags |= kResultTerminated;
        }
    } catch (const Exception &e) {
        // The caller gets an Exception whose text has this prefix before the original one. Other
        // exception types pass through unchanged.
        StrStoreW text(u"2011041120: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

} // namespace vtl
