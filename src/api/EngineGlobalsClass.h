// The one engine-wide state object: folders, counters and locks shared between handles and
// threads, the engine-wide flag words, the rings that keep returned strings alive, and the default
// validators. It exists from library attach to detach; exports reach it through engine(), the
// folders below through the context it installs.
#pragma once

#include "core/StrStoreW.h"
#include "linkcheck/LinkCheckHost.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "platform/settings/EngineContext.h"
#include "platform/spelling/SpellingService.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/types.h>

namespace vtl {

class ConfigClass;
class QzNodeClassW;
class SyntaxSchemeList;

class EngineGlobalsClass : public EngineContext, public LinkCheckHost {
public:
    EngineGlobalsClass();
    ~EngineGlobalsClass() override;

    QzNodeClassW *getLinkCheckPathMaps() const noexcept override;
    int32_t reloadConfigurationAfterImport(ValidatorBaseClass &validator) override;
    SpellingService *spellChecker() noexcept override;
    int32_t initSpellChecker(uint32_t flags) override;
    int32_t checkSpelling(std::u16string_view word, const SpellDictionaryNames &dictionaries) override;
    std::vector<std::u16string> mainDictionaryNames() override;
    int32_t startSpellingText(std::u16string_view text, uint32_t flags) override;
    const char16_t *nextSpellingWord() override;
    int32_t spellingWordCount(bool hyphens) override;
    bool isValidatorHandle(int32_t handle, const ValidatorBaseClass *validator) const noexcept override;

    // What the link checker asks of the handles and of the current configuration.
    void lockHandle(int32_t handle) noexcept override;
    void unlockHandle(int32_t handle) noexcept override;
    void freeHandle(int32_t handle) noexcept override;
    bool jobLine(int32_t jobHandle, int32_t line, StrStoreW &out) override;
    uint32_t jobFlags(int32_t jobHandle) override;
    bool redirectVerdictOptions(bool &temporaryIsGood, int32_t &redirectType) noexcept override;
    std::u16string cookiesForUrl(std::u16string_view url) override;

    // The editor syntax schemes, made and read from the settings store on first use.
    SyntaxSchemeList &getSyntaxSchemes();

    // True when the calling thread is the process's main thread.
    bool isMainThread() const noexcept;

    std::atomic<int32_t> runningLinkChecks{0};
    // Every link the host handed over, and the running check; lower folders reach it through
    // linkArray().
    LinksArrayControlClass linkArray{runningLinkChecks};
    std::timed_mutex linkStartLock;
    std::mutex addLinksLock;
    std::mutex handleTableLock;
    std::mutex jobLock;

    void *configEditorWindow = nullptr;
    void *optionsOwnerWindow = nullptr;
    void *hostDictionaryCallback = nullptr;

    StrStoreW hostVersion;
    StrStoreW hostVersionDetail;

    ConfigClass *linkCheckConfig = nullptr;
    pid_t mainThreadId = 0;
    void *hostAppWindow = nullptr;
    std::atomic<int32_t> firstConfigIndex{-1};
    std::unique_ptr<SyntaxSchemeList> syntaxSchemes;

private:
    void chooseTemporaryFolder();
};

// The engine state between attach and detach; null outside. Setting it installs it as the
// engine context too.
EngineGlobalsClass *engine() noexcept;
void setEngine(EngineGlobalsClass *state) noexcept;
// The engine state for an export; raises ValueError -1 outside attach and detach.
EngineGlobalsClass &loadedEngine();

// The validator whose options the running code reads, and its configuration store. Set only
// by SetCurrentConfig; cleared when that validator is destroyed.
extern ConfigClass *currentConfig;
extern class CfgStore *currentCfgStore;

} // namespace vtl
