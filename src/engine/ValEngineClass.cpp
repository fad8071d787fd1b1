// The engine object and its life cycle: construction, the per-job reset, the run wrapper, the
// after-run restore of the configuration and the destruction.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "config/ConfiguredValidator.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "language/RegExCache.h"
#include "messages/ResultClass.h"
#include "platform/files/FileStoreW.h"

#include <algorithm>
#include <chrono>

namespace vtl {

// The rule language reads the implied-tag bit of the current token's flags by its own name.
static_assert(InterpreterEngine::kImpliedStartTag == HtmlTokenClass::kImpliedStartTag);

namespace {

uint64_t tickCount()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The job's working options are a handle of their own, which only the exports can make and free.
void releaseWorkingOptions(int32_t handle) noexcept
{
    if (ValidatorHandleService *service = validatorHandleService())
        service->releaseHandle(handle);
}

} // namespace

ValEngineClass::ValEngineClass() : MarkupChecker(this, stateWord), interpreter(std::make_unique<InterpreterW>())
{
    styleCheckerObject = styleSheetService().makeChecker(*this);
    documentKind = -1;
    vendorPrefixes.engine = this;
    attributeChecks.bind({.token = &token,
                          .cfg = &cfg,
                          .document = this,
                          .docTypeFlags = &docTypeFlagsWord,
                          .engineFlags = &engineFlags,
                          .currentAttValue = &currentAttValue,
                          .attributeWorkIds = &attributeWorkIds,
                          .ruleCategoryIds = &ruleCategoryIds,
                          .ruleItemIds = &ruleItemIds,
                          .programError = &programError,
                          .errorTextBuffer = &errorTextBuffer});
    setDocTypeFlags(0x400, false);
}

ValEngineClass::~ValEngineClass()
{
    // A check that ended before its finish step may still have checkers running: their threads
    // are waited for before anything they may touch goes.
    tidyCheck.reset();
    jsHintCheck.reset();
    jsLintCheck.reset();
    phpCheck.reset();
    if (optionsHandle >= 0) {
        releaseWorkingOptions(optionsHandle);
        optionsHandle = -1;
        options = nullptr;
    }
    msgIdConfigSet = nullptr;
    interpreter.reset();
    if (jobArgs.job)
        jobArgs.job->unlinkEngine(this);
}

// --- Life cycle

int ValEngineClass::Initialize(int flags)
{
    int code = 0;
    try {
        if (flags & kPerJobReset) {
            ConfiguredValidator *const config = jobArgs.config;
            if (config) {
                msgIdConfigSet = config->msgIdCfgSet;
                msgIdEntries = msgIdConfigSet ? msgIdConfigFromTree(*msgIdConfigSet) : MsgIdConfig();
            }
            if (jobArgs.result) {
                result = jobArgs.result;
                // The result starts its job with the engine it owns.
                if (jobArgs.result->getEngine() != this || jobArgs.result->initialize(ResultClass::kStartJob) < 0)
                    code = -1;
            } else {
                code = -2;
            }
            if (!config)
                return -2;
            if (!jobArgs.job)
                return -6;
            if (code >= 0) {
                reports.words.reset();
                vendorPrefixes.clear();
                cfg = config->cfgStore;
                if (cfg)
                    cfg->buildAllTagAttributeLists(false);

                options = nullptr;
                tokenizer.scanMode().options = nullptr;
                MsgEngineBase::validatorOptions = nullptr;
                if (optionsHandle >= 0)
                    releaseWorkingOptions(optionsHandle);
                // The working copy is private: it never becomes the default validator. It is a
                // handle because rule programs address it by number.
                ConfiguredValidator *workingCopy = nullptr;
                ValidatorHandleService *handles = validatorHandleService();
                optionsHandle = handles ? handles->makeWorkingOptions(*config, workingCopy) : -1;
                MsgEngineBase::validatorHandle = optionsHandle;
                if (optionsHandle < 0)
                    return -5;
                options = workingCopy;
                MsgEngineBase::validatorOptions = workingCopy;
                mivaMacros = option(optflag::kMivaMacros);
                token->resetForJob(this);

                // Before the preset flags, which switch XML mode on for a preset XHTML type.
                static_cast<ValEngineDocumentState &>(*this) = ValEngineDocumentState{};
                attributeChecks.resetDocument();
                programError.set(0, u"");
                internalError.set(0, u"");
                setDocTypeFlags(static_cast<uint32_t>(jobArgs.job->presetDocTypeFlags), false);
                hasHttpHeaderLines = jobArgs.job->httpHeaders && jobArgs.job->httpHeaders->getLineCount() > 0;
                HtmlScanMode mode;
                mode.rawText = inRawText;
                mode.rawTextEndName = rawTextEndName;
                mode.xmlMode = xmlMode;
                mode.xmlDeclared = jobArgs.result->counters[ResultClass::kXmlDeclarations] >= 1;
                mode.mivaMacros = mivaMacros;
                mode.httpHeaderLines = hasHttpHeaderLines;
                mode.docTypeFlags = docTypeFlagsWord;
                mode.options = options;
                tokenizer.reset(jobDocument(), mode);
                stateWord = 0;
                textProgram = buildProgram(7);
                currentLocation = LocationRecord();

                interpreter->bindEngine(this);
                // Patterns compiled for one document serve the next ones of the same validator.
                if (!config->regexCache)
                    config->regexCache = std::make_shared<RegExCache>();
                interpreter->regexCache = config->regexCache;
                interpreter->loadUserFunctionSecurity(optionsHandle);

                if (cfg) {
                    savedConfigModified = cfg->unchanged == 0;
                    savedConfigFlags = cfg->flagNumbers;
                    configFlagsSaved = true;
                }
                documentKind = -1;
                startTime = tickCount();
                // A preset type leaves the family alone; only the document's DOCTYPE changes it.
                html5Family = true;
                fragmentLinks.clear();
            }
        }
        if (flags & kKeywordLists) {
            reports.words.startKeywordCount();
            reports.words.keywordExcludeList.clear();
            if (jobArgs.config) {
                reports.words.keywordExcludeList = jobArgs.config->searchEngine.keywordExcludeList;
                // The words the configuration's programs add to the options' own.
                if (const CfgStore *store = jobArgs.config->cfgStore; store && store->engineListText.isNotEmpty()) {
                    if (reports.words.keywordExcludeList.isNotEmpty())
                        reports.words.keywordExcludeList << u",";
                    reports.words.keywordExcludeList << store->engineListText;
                }
            }
            reports.words.keywordExcludedTotal = 0;
        }
    } catch (const std::exception &e) {
        StrStoreW text(u"2011041107: ");
        text.appendException(e);
        throw Exception(text.view());
    }
    return code;
}

int ValEngineClass::run()
{
    const int outcome = validate();
    if (spellIgnoreLists && spellIgnoreLists->inarray > 0)
        if (const StringArrayStore *first = spellIgnoreLists->at(0))
            reports.syncSpellIgnoreWords(*first);
    return outcome;
}

void ValEngineClass::afterRun()
{
    if (!configFlagsSaved)
        return;
    if (cfg) {
        // Most documents switch no category: the table then still matches the numbers.
        const IntStoreW &now = cfg->flagNumbers;
        if (now.count() != savedConfigFlags.count() ||
            !std::equal(now.items(), now.items() + now.count(), savedConfigFlags.items())) {
            cfg->flagNumbers = savedConfigFlags;
            cfg->rebuildFlagTable();
        }
        // The tag positions found stay as they are for the next document: every change of the
        // tag table empties the name cache itself.
        cfg->unchanged = savedConfigModified ? 0 : 1;
    }
    configFlagsSaved = false;
}

// --- Option helpers

bool ValEngineClass::option(int32_t group, uint32_t mask) const
{
    return options && options->flagValue(group, mask) != 0;
}

bool ValEngineClass::option(OptionFlag flag) const
{
    return option(flag.group, flag.mask);
}

void ValEngineClass::setOption(OptionFlag flag, bool on)
{
    if (uint32_t *word = options ? options->maskWord(flag.group, flag.mask) : nullptr) {
        if (on)
            *word |= flag.mask;
        else
            *word &= ~flag.mask;
    }
}

} // namespace vtl
