// The engine's entries into the outside checking programs (nsgmls, the PHP syntax check, the
// JavaScript linters, HTML Tidy): each runs through the table the external layer fills; an empty
// entry starts nothing, so there is nothing to import. At the end of a document they start in the
// order of the engine's table.
#include "engine/ValEngineClass.h"

namespace vtl {

namespace {

// The engine as the checkers see it, made for one call into the table.
class EngineExternalCheckHost final : public ExternalCheckHost {
public:
    explicit EngineExternalCheckHost(ValEngineClass &engine) : engine(engine) {}

    int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                               const LocationRecord *location) override
    {
        return engine.addMessageNamedCat(options, msgId, typeBits, text, location);
    }
    int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        return engine.addMessage(postOptions, msgId, typeBits, category, text, location);
    }
    int32_t msgIdIfEnabled(int32_t msgId) const override { return engine.msgIdIfEnabled(msgId); }
    bool option(OptionFlag flag) const override { return engine.option(flag); }
    OptionSet *options() const override { return engine.options; }
    MsgStoreW *store() const override { return engine.store(); }
    JobClass *job() const override { return engine.jobArgs.job; }
    ResultClass *result() const override { return engine.jobArgs.result; }
    FileStoreW *jobDocument() const override { return engine.jobDocument(); }
    uint32_t stateWord() const override { return engine.stateWord; }
    void setStateBits(uint32_t bits) override { engine.stateWord |= bits; }
    int32_t docKind() const override { return engine.docKind; }
    int32_t serverSidePlaceholderCount() const override { return engine.serverSidePlaceholderCount; }
    bool hasHttpHeaderLines() const override { return engine.hasHttpHeaderLines; }
    LocationRecord &messageLocation() override { return engine.messageLocation; }
    StrStoreW &errorTextBuffer() override { return engine.errorTextBuffer; }
    void setJavaScriptLintRead() override { engine.javaScriptLintRead = true; }
    std::unique_ptr<PhpCheckRecord> &phpRecord() override { return engine.phpCheck; }
    std::unique_ptr<CheckerRunRecord> &tidyRecord() override { return engine.tidyCheck; }
    std::unique_ptr<CheckerRunRecord> &linterRecord(Linter linter) override
    {
        return linter == Linter::JSHint ? engine.jsHintCheck : engine.jsLintCheck;
    }

private:
    ValEngineClass &engine;
};

// Calls the table's entry, when the external layer filled it, with the engine as its host.
void callChecker(void (*entry)(ExternalCheckHost &), ValEngineClass &engine)
{
    if (entry) {
        EngineExternalCheckHost host(engine);
        entry(host);
    }
}

} // namespace

ExternalCheckerServices &externalCheckerServices() noexcept
{
    static constinit ExternalCheckerServices services;
    return services;
}

void ValEngineClass::runNsgmlsCheck()
{
    callChecker(externalCheckerServices().runNsgmlsCheck, *this);
}

void ValEngineClass::startPhpSyntaxCheck()
{
    callChecker(externalCheckerServices().startPhpSyntaxCheck, *this);
}

void ValEngineClass::importPhpSyntaxMessages()
{
    callChecker(externalCheckerServices().importPhpSyntaxMessages, *this);
}

void ValEngineClass::startJavaScriptLinters()
{
    callChecker(externalCheckerServices().startJavaScriptLinters, *this);
}

void ValEngineClass::importJSHintMessages()
{
    callChecker(externalCheckerServices().importJSHintMessages, *this);
}

void ValEngineClass::importJSLintMessages()
{
    callChecker(externalCheckerServices().importJSLintMessages, *this);
}

void ValEngineClass::startHtmlTidyCheck()
{
    callChecker(externalCheckerServices().startHtmlTidyCheck, *this);
}

void ValEngineClass::importHtmlTidyMessages()
{
    callChecker(externalCheckerServices().importHtmlTidyMessages, *this);
}

// Each start decides from the options and its once-only guard whether its checker runs; a limit
// reached by the findings of one checker keeps the later ones from starting.
void ValEngineClass::startEndOfDocumentCheckers()
{
    const MsgStoreW *messages = store();
    auto warningLimit = [&] { return messages && messages->warningLimitReached; };
    auto errorLimitOrStop = [&] {
        return (messages && messages->errorLimitReached) || (stateWord & enginestate::kStop);
    };
    const auto &[php, tidy, nsgmls, javaScript] = endOfDocumentStarts;
    php(*this);
    if (warningLimit())
        return;
    if (!errorLimitOrStop())
        tidy(*this);
    if (warningLimit())
        return;
    if (!errorLimitOrStop())
        nsgmls(*this);
    if (warningLimit())
        return;
    if (!errorLimitOrStop())
        javaScript(*this);
}

} // namespace vtl
