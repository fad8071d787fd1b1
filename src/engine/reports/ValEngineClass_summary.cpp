// The closing findings of a validation, added once: the external checkers' findings, notes about
// options that changed the checking, the document-end notes, the limits that stopped it,
// references without a target, the configuration's end-of-validation program and the
// congratulation.
#include "engine/ValEngineClass.h"

#include "core/Exception.h"
#include "engine/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "vantrel/vtl.h"

namespace vtl {

namespace {

// Bits of the summaryFlags argument: each switches one optional step of printValidationSummary,
// and kNoCongratulation is the one that takes a step away.
constexpr uint32_t kRunEndProgram = 0x2;
constexpr uint32_t kNoCongratulation = 0x4;
constexpr uint32_t kRunCheck64 = 0x8;

constexpr uint32_t kResultTerminated = 0x8;
// An index into the result's counters, not a bit like the constant above it.
constexpr int32_t kIgnoredColonAttributes = 8;
constexpr int kEndOfValidationProgram = 6;

} // namespace

// Writes the closing messages in a fixed order: the checkers are joined first so that their
// findings are in the store before the counts are read, and the limit notes come last. The steps
// in between post into the same store, so moving one across the congratulation changes what that
// message takes into account.
void ValEngineClass::printValidationSummary(uint32_t summaryFlags)
{
    if (stateWord & enginestate::kSummaryWritten)
        return;
    // Set before any work, so a second call adds nothing, even when the first one ended early or
    // threw.
    stateWord |= enginestate::kSummaryWritten;
    try {
        joinExternalCheckers();
        // The external checkers are joined even when there is no store; only the messages are
        // skipped then.
        MsgStoreW *messages = store();
        if (!messages)
            return;

        if (stateWord & enginestate::kIntegrationMode)
            printProgramMessage(226,
                                u"The integration with the site tool is enabled, so the site tool's variables are "
                                u"ignored.",
                                2006120800);

        // With a counter of 1 the text reads "1 attribute was", with 3 it reads "3 attributes
        // were". The names follow only when the result kept a list of them and that list is not
        // empty.
        if (jobArgs.result && jobArgs.result->counters[kIgnoredColonAttributes] > 0) {
            const int32_t ignored = jobArgs.result->counters[kIgnoredColonAttributes];
            StrStoreW text(u"Attribute names with colons: ");
            if (ignored == 1)
                text << u"1 attribute was";
            else
                text << ignored << u" attributes were";
            text << u" ignored because of a colon in the name and because the Validator Engine Option to ignore "
                    u"attributes with colons was enabled.";
            if (const VariableStore *names = jobArgs.result->unknownAttributeNames.get()) {
                StrStoreW list;
                names->getListText(list, 0);
                if (list.isNotEmpty())
                    text << u" Ignored attribute(s): " << list << u".";
            }
            printProgramMessage(226, text.getString(), 2007100100);
        }

        postDocumentEndNotes();

        if (jobFlag(VTL_JF_FLAGS, VTL_JOB_REPORT_FOR_PROGRAMS)) {
            const int32_t id = (engineWideFlags() & kExtraMessageIds) ? 2019070532 : -1;
            addMessageNamedCat(postbits::kCondition | postbits::kForced, id, postbits::MSG_COMMENT, StrStoreW());
        }

        // Ids and maps are compared only after a validation that ran through: one that stopped
        // early may not have reached the target, so a missing one would prove nothing. The
        // condition is taken once, before both checks.
        const bool checkReferences =
            !messages->errorLimitReached && !messages->warningLimitReached && !(stateWord & enginestate::kStop);
        if (checkReferences && (attributeChecks.hasIdReferences() || fragmentLinks.inarray > 0))
            checkIdReferences();
        if (checkReferences && !attributeChecks.mapReferences().empty())
            checkMapReferences();

        if (summaryFlags & kRunEndProgram) {
            if (const QzProgramStore *program = buildProgram(kEndOfValidationProgram)) {
                // A tag program's error must not be reported again as this program's.
                programError.set(0, u"");
                interpreter->executeProgram(program, programError, progtype::kEndOfValidation);
                // An error in the configured program becomes a message of its own, carrying the
                // error's text, and the summary goes on.
                if (programError.hasError()) {
                    StrStoreW errorText;
                    programError.getErrorText(errorText);
                    printErrorSimple(errnum::kEndValidationTagNameProgramGenerated, nullptr, errorText.getString(), u"",
                                     0, 0, u"");
                }
            }
        }

        // The counts are read here, after the reference checks and the end program, so an error
        // from either prevents the congratulation. No errors and 3 warnings give the "No errors"
        // text; zero of both gives the "No errors or warnings" text. A job with a document name of
        // its own gets neither.
        const bool alternativeName = jobArgs.job && jobArgs.job->documentName.isNotEmpty();
        if (!(summaryFlags & kNoCongratulation) && !alternativeName && !noCheckerReadDocument &&
            messages->errorCount == 0) {
            const uint32_t options = postbits::kCondition | postbits::kSortFirst;
            if (messages->warningCount > 0)
                vtl::addMessageNamedCatText(*interpreter, &programError, options, 2017111800, postbits::MSG_COMMENT,
                                            nullptr, u"Congratulations! No errors were found.", nullptr);
            else
                vtl::addMessageNamedCat(*interpreter, &programError, options, 2007111220, postbits::MSG_COMMENT,
                                        nullptr, StrStoreW(u"Congratulations! No errors or warnings were found."),
                                        nullptr);
        }

        if (summaryFlags & kRunCheck64)
            runCompiledCheck(64);

        // The stop at a limit: a line of the whole document, the last one.
        for (const int32_t number : {50, 90}) {
            // Number 50 stands for the error limit and 90 for the warning limit. They are tested
            // separately, so a run that reached both gets both lines, errors first.
            const bool reached = number == 50 ? messages->errorLimitReached : messages->warningLimitReached;
            if (!reached)
                continue;
            LocationRecord where;
            structurePrintFlags |= ResultElementTree::kPartialNote;
            printErrorSimple(number, &where, u"", u"", 0, 0, u"");
            if (jobArgs.result)
                jobArgs.result->resultFlags |= kResultTerminated;
        }
    } catch (const Exception &e) {
        // The number put before the text marks this method as the place the exception passed
        // through.
        StrStoreW text(u"2011041120: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

} // namespace vtl
