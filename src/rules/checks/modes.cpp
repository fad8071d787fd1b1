// Option flags that programs switch by a small flag-set number (setFlag), the validation mode a
// host gives a job (runProgram 128) and the sound that ends a validation (runProgram 64).
#include "rules/NativeChecks.h"

#include "core/Utf.h"
#include "engine/base/CheckView.h"
#include "engine/base/JobClass.h"
#include "engine/base/EngineFlags.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"
#include "engine/values/ValueStrings.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "messages/MessageCategories.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "options/ValidatorOptions.h"
#include "rules/NativeCheckSupport.h"
#include "vantrel/vtl.h"

#include <span>

namespace vtl {

namespace {

constexpr int32_t kWrongProgramTypeCode = 2013070201;
constexpr int32_t kBadFlagSetCode = 99090901;
constexpr int32_t kBadFlagCode = 99090902;
constexpr int32_t kSetFlagFailedCode = 99090903;
// What the flag getter answers for a handle that is not there.
constexpr int32_t kBadHandle = -1;

// The option group a flag set addresses; passesAny: every state goes to the setter, not only 0
// and 1. -1 for a flag set without one.
int32_t optionGroupOf(uint32_t flagSet, bool &passesAny) noexcept
{
    passesAny = false;
    if (flagSet >= 1 && flagSet <= 8)
        return static_cast<int32_t>(VTL_VF_VALIDATOR + flagSet - 1);
    switch (flagSet) {
    case 9: return VTL_VF_VALIDATOR2;
    case 10: return VTL_VF_TIDY;
    case 11: return VTL_VF_NSGMLS;
    case 12: return VTL_VF_PHP;
    case 13: return VTL_VF_JAVASCRIPT_LINT;
    case 14: return VTL_VF_SEARCH_ENGINE;
    case 15: return VTL_VF_VALIDATOR3;
    case 16: return VTL_VF_JSLINT;
    case 17: return VTL_VF_JSHINT;
    case 200: return VTL_RF_FLAGS;
    default: break;
    }
    passesAny = true;
    if (flagSet >= 50 && flagSet <= 56)
        return static_cast<int32_t>(VTL_VF_VALIDATOR_WORD + flagSet - 50);
    if (flagSet >= 60 && flagSet <= 65)
        return static_cast<int32_t>(VTL_VF_PROGRAM_FLAGS_WORD + flagSet - 60);
    if (flagSet >= 70 && flagSet <= 75)
        return static_cast<int32_t>(VTL_VF_CSS_CHECKER_WORD + flagSet - 70);
    return -1;
}

// The object behind the handle that flag set addresses: the job's working options, or the job's
// result for flag set 200; null when the interpreter has neither.
ValidatorBaseClass *flagSetTarget(CheckView view, uint32_t flagSet)
{
    if (!view)
        return nullptr;
    if (flagSet == 200)
        return view.jobArgs().result;
    // The engine's options are always the working copy it made as a validator handle.
    return view.options() ? static_cast<ValidatorOptions *>(view.options()) : nullptr;
}

// A value access as its export makes it: false, with the export's failure code as the answer,
// when the handle refuses it. A word's value may be negative without being a failure.
template <class Access>
bool accessAsExport(Access access, int32_t &answer)
{
    try {
        answer = access();
        return true;
    } catch (const ValueError &refused) {
        answer = refused.code;
        return false;
    }
}

// --- Validation modes

struct ModeRow {
    int32_t mode;
    const char16_t *name;
    int32_t msgId;
    // After the name and " mode enabled."; for modes 3 to 6 only with extended messages.
    const char16_t *sentence;
    // The program flag that turns the mode off when the host set it from a flag; 0 for none.
    int32_t offFlag;
};

constexpr ModeRow kModes[] = {
    {1, u"Errors only", 2002071602, u" Showing only error messages (with some exceptions).", 58},
    {2, u"Errors and warnings only", 2002071603, u" Showing only error and warning messages (with some exceptions).",
     59},
    {3, u"Accessibility messages only", 2002082800,
     u" Only messages in accessibility related categories will be displayed (if any).", 0},
    {4, u"Deprecation messages only", 2002091800, u" Only messages about deprecated syntax will be displayed (if any).",
     0},
    {5, u"Search engine messages only", 2002091801,
     u" Only messages that may be relevent to this document's search engine listing and ranking will be displayed "
     u"(if any).",
     0},
    {6, u"Standards-compliant check", 2002072900,
     u" Many non-standard features like proprietary elements and attributes have been deactivated. Note that this "
     u"mode does not guarantee 100% standards compliance.",
     0},
    {7, u"HTML Tidy messages only", 2005051901, nullptr, 112},
    {8, u"Nsgmls messages only", 2006070500, nullptr, 0},
    {9, u"PHP syntax messages only", 2011100502, nullptr, 0},
    {10, u"JavaScript Lint messages only", 2011100501, nullptr, 0},
    {11, u"JSLint messages only", 2011100500, nullptr, 0},
    {12, u"JSHint messages only", 2015091500, nullptr, 0},
};

constexpr char16_t kMenuNote[] =
    u"Note: The validation mode can be selected from the 'Validate' menu, and the default validation mode can be "
    u"changed from the 'Options->Validator Engine Options->Default Validation Mode' menu.";

// Flag sets of the groups the modes switch.
constexpr int32_t kValidatorSet = 1;
constexpr int32_t kOutputSet = 2;
constexpr int32_t kTidySet = 10;
constexpr int32_t kNsgmlsSet = 11;
constexpr int32_t kPhpSet = 12;
constexpr int32_t kJavaScriptLintSet = 13;
constexpr int32_t kSearchEngineSet = 14;
constexpr int32_t kJSLintSet = 16;
constexpr int32_t kJSHintSet = 17;
constexpr int32_t kEngineSet = 300;
// Flag 1 of flag set 300: the engine leaves the document to the outside checkers.
constexpr int32_t kNotOwnChecksFlag = 1;

// The mode's variable as an integer; -1 when there is none.
int32_t jobSubtypeSetByFlag(InterpreterW &in)
{
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"jobsubtypesetbyflag"));
    return record ? record->value.readInt() : -1;
}

void switchFlag(CheckView view, InterpreterW &in, ErrorStoreW &error, int32_t flagSet, uint32_t mask, bool on)
{
    setFlag(view, in, error, flagSet, static_cast<int32_t>(mask), on ? 1 : 0);
}

// The engine flag word's bits that no flag set reaches.
void setEngineBit(CheckView view, uint32_t bit)
{
    if (view)
        view.stateWord() |= bit;
}

// What modes 3 to 5 promise to show: the job's store lists only accessibility findings (and, as
// the store rescues them, ARIA ones), only findings of the deprecation categories, or only the
// search-engine ones. The store is the job's own, so the filter ends with the job.
void filterMessagesForMode(CheckView view, InterpreterW &in, int32_t mode)
{
    MsgStoreW *store = view ? view.store() : nullptr;
    if (!store)
        return;
    if (mode == 3) {
        view.accessibilityMessagesOnly() = true;
        store->groupMasks.add(static_cast<int32_t>(msggroup::kAccessibility), nullptr);
        return;
    }
    static constexpr int32_t kDeprecation[] = {msgcat::kDeprecated, msgcat::kCss3Deprecated, msgcat::kObsolete,
                                               msgcat::kWaiAriaDeprecated};
    static constexpr int32_t kSearchEngine[] = {msgcat::kSearchEngine};
    const std::span<const int32_t> categories = mode == 4 ? std::span<const int32_t>(kDeprecation) : kSearchEngine;
    // By the names the categories show in this job, which a configuration may have changed.
    for (const int32_t category : categories) {
        StrStoreW name;
        getCategoryName(in, name, category);
        if (name.isNotEmpty())
            store->categoryNames.add(name.getString(), StringArrayStore::kAppend | StringArrayStore::kUnique);
    }
}

} // namespace

int32_t setFlag(CheckView view, InterpreterW &in, ErrorStoreW &error, int32_t flagSetNumber, int32_t flagNumber,
                int32_t state)
{
    if (error.hasError())
        return -1;
    if (in.programType & progtype::kConfigurationLoad) {
        error.setf(kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
                   u"setFlag()");
        return -1;
    }
    const auto flagSet = static_cast<uint32_t>(flagSetNumber);
    const auto flag = static_cast<uint32_t>(flagNumber);
    if (flagSet == kEngineSet) {
        static constexpr uint32_t kEngineBits[] = {0x20, 0x80, 0x400, 0x1000, 0x40, 0x20000, 0x400000};
        if (flag < 1 || flag > 7 || !view)
            return -1;
        const uint32_t bit = kEngineBits[flag - 1];
        const bool wasSet = (view.stateWord() & bit) != 0;
        if (state > 0)
            view.stateWord() |= bit;
        else if (state == 0)
            view.stateWord() &= ~bit;
        return wasSet ? 1 : 0;
    }
    bool passesAny = false;
    const int32_t group = optionGroupOf(flagSet, passesAny);
    if (group < 0) {
        error.set(kBadFlagSetCode, u"bad flagset for setFlag()");
        return -1;
    }
    ValidatorBaseClass *target = flagSetTarget(view, flagSet);
    int32_t before = kBadHandle;
    if (!target || !accessAsExport([&] { return target->getFlag(group, flag); }, before)) {
        error.set(kBadFlagCode, u"bad flag for flagset for setFlag()");
        return before;
    }
    if (passesAny || state == 0 || state == 1) {
        const auto value = static_cast<uint32_t>(state);
        int32_t answer = 0;
        if (!accessAsExport([&] { return target->setFlag(group, flag, value); }, answer))
            error.set(kSetFlagFailedCode, u"error setting/clearing flag for setFlag()");
    }
    return before;
}

int32_t setFlag(InterpreterW &in, ErrorStoreW &error, int32_t flagSet, int32_t flag, int32_t state)
{
    return setFlag(CheckView::of(in), in, error, flagSet, flag, state);
}

void clearValidationModeFlags(CheckView view, InterpreterW &in, ErrorStoreW &error)
{
    switchFlag(view, in, error, kTidySet, 0x1, false);
    switchFlag(view, in, error, kNsgmlsSet, 0x1, false);
    switchFlag(view, in, error, kPhpSet, 0x1, false);
    switchFlag(view, in, error, kJavaScriptLintSet, 0x10000, false);
    switchFlag(view, in, error, kJSLintSet, 0x1, false);
    switchFlag(view, in, error, kJSHintSet, 0x1, false);
    switchFlag(view, in, error, kValidatorSet, 0x2000000, false);
    switchFlag(view, in, error, kSearchEngineSet, 0x10000, false);
    switchFlag(view, in, error, kEngineSet, kNotOwnChecksFlag, true);
}

void applyValidationMode(CheckView view, InterpreterW &in, ErrorStoreW *errorObject)
{
    ErrorStoreW own;
    ErrorStoreW &error = errorObject ? *errorObject : own;
    const int32_t mode = view.checksDocument() ? view.jobInteger(VTL_JI_CONFIG_INDEX) : -1;
    const ModeRow *row = nullptr;
    for (const ModeRow &candidate : kModes)
        if (candidate.mode == mode)
            row = &candidate;
    if (!row)
        return;
    const int32_t setByFlag = jobSubtypeSetByFlag(in);

    // Comments must be shown for the announcement of a mode that hides them.
    if (mode == 1 || mode == 2)
        switchFlag(view, in, error, kOutputSet, 0x2, true);
    StrStoreW text(StrStoreW::Capacity{512});
    if (setByFlag != 0 && row->offFlag)
        text << u"[" << row->offFlag << u"] ";
    text << u"\"" << row->name << u"\" mode enabled.";
    if (mode == 1 || mode == 2) {
        text << row->sentence;
        if (view.jobFlag(VTL_JF_FLAGS2, 0x20))
            text << u" " << kMenuNote;
    } else if (row->sentence && optionOn(in, optflag::kExtendedMessages)) {
        text << row->sentence;
    }
    if (setByFlag != 0 && row->offFlag)
        text << u" Check (enable) flag " << row->offFlag << u" to disable this mode.";
    postNative(in, &error, native::kShow, row->msgId, findingtype::kComment, native::kNoCategory, text);

    switch (mode) {
    case 1:
        switchFlag(view, in, error, kOutputSet, 0x2, false);
        switchFlag(view, in, error, kOutputSet, 0x8, false);
        switchFlag(view, in, error, kOutputSet, 0x400, false);
        switchFlag(view, in, error, kValidatorSet, 0x2, true);
        switchFlag(view, in, error, kValidatorSet, 0x400, true);
        switchFlag(view, in, error, kValidatorSet, 0x400000, false);
        break;
    case 2:
        switchFlag(view, in, error, kOutputSet, 0x2, false);
        switchFlag(view, in, error, kOutputSet, 0x8, true);
        switchFlag(view, in, error, kOutputSet, 0x400, false);
        switchFlag(view, in, error, kValidatorSet, 0x2, true);
        break;
    case 3:
    case 4:
    case 5:
        clearValidationModeFlags(view, in, error);
        switchFlag(view, in, error, kEngineSet, kNotOwnChecksFlag, false);
        if (mode == 3)
            setEngineBit(view, enginestate::kNoJavaScriptEntry);
        if (mode == 5)
            switchFlag(view, in, error, kSearchEngineSet, 0x10000, true);
        filterMessagesForMode(view, in, mode);
        break;
    case 6: break;
    case 7:
        clearValidationModeFlags(view, in, error);
        switchFlag(view, in, error, kTidySet, 0x1, true);
        break;
    case 8:
        clearValidationModeFlags(view, in, error);
        switchFlag(view, in, error, kNsgmlsSet, 0x1, true);
        break;
    case 9:
        clearValidationModeFlags(view, in, error);
        switchFlag(view, in, error, kPhpSet, 0x1, true);
        break;
    default:
        clearValidationModeFlags(view, in, error);
        switchFlag(view, in, error,
                   mode == 10   ? kJavaScriptLintSet
                   : mode == 11 ? kJSLintSet
                                : kJSHintSet,
                   mode == 10 ? 0x10000 : 0x1, true);
        // The linters read the whole document.
        setEngineBit(view, enginestate::kLintWholeDocument);
        break;
    }
}

void playEndSound(CheckView view, InterpreterW &in, ErrorStoreW *errorObject)
{
    if (!view.checksDocument() || !optionOn(in, optflag::kSounds))
        return;
    if (view.jobFlag(VTL_JF_FLAGS, 0x4) || view.jobFlag(VTL_JF_FLAGS, 0x10000))
        return;
    const MsgStoreW *messages = view.store();
    const int32_t errors = messages ? messages->errorCount : 0;
    const int32_t warnings = messages ? messages->warningCount : 0;
    const bool problems = errors > 0 || (warnings > 0 && !optionOn(in, optflag::kSoundsIgnoreWarnings));
    ErrorStoreW own;
    StrStoreW file;
    getValueString(in, errorObject ? *errorObject : own, file, problems ? 9 : 10);
    if (file.isEmpty() || view.jobFlag(VTL_JF_FLAGS, 0x40000000) || view.jobFlag(VTL_JF_FLAGS, 0x2))
        return;
    // The validation does not wait for the sound.
    playSoundFile(file.view(), false);
}

} // namespace vtl
