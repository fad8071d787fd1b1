// The one engine-wide state object: folders, counters and locks shared between handles and
// threads, the engine-wide flag words, the rings that keep returned strings alive, and the
// default validators. It exists from library attach to detach; exports reach it through engine().
#pragma once

#include "core/StrStoreW.h"
#include "platform/EnvironmentInfo.h"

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

class EngineGlobalsClass {
public:
    static constexpr int kRingSize = 1024;

    // Bits of engineFlagWord that the engine itself defines.
    static constexpr uint32_t kStopLinkCheck = 0x1;
    static constexpr uint32_t kNoLinkCheckWaitAtDetach = 0x40;
    static constexpr uint32_t kNoDialogs = 0x80;
    static constexpr uint32_t kLinkCacheWasReset = 0x200;

    EngineGlobalsClass();
    ~EngineGlobalsClass();
    EngineGlobalsClass(const EngineGlobalsClass &) = delete;
    EngineGlobalsClass &operator=(const EngineGlobalsClass &) = delete;

    // Copies kept for the host until kRingSize further strings went through the same ring.
    // Null gives null; an empty text gives a shared empty string that is never freed.
    const char *keepNarrowString(const char16_t *text);
    const char16_t *keepWideString(const char16_t *text);
    const char16_t *keepWideString(const StrStoreW &text);

    // The path-map set of the link-check validator; null when none is recorded.
    QzNodeClassW *getLinkCheckPathMaps() const noexcept;

    // The editor syntax schemes, made and read from the settings store on first use.
    SyntaxSchemeList &getSyntaxSchemes();

    // True when the calling thread is the process's main thread.
    bool isMainThread() const noexcept;

    // A private folder (made with mkdtemp) for the temporary files of jobs; when it cannot be
    // made, the folder it was to be made in.
    StrStoreW temporaryFolder;
    StrStoreW documentationFolder;

    std::atomic<int32_t> runningLinkChecks{0};
    std::atomic<uint32_t> linkCheckPending{0};
    std::timed_mutex linkStartLock;
    std::mutex addLinksLock;
    std::atomic<uint32_t> engineFlagWord{0};
    std::atomic<uint32_t> hostFlagWord{0};
    std::mutex handleTableLock;
    std::mutex jobLock;
    std::mutex returnedStringsLock;

    void *configEditorWindow = nullptr;
    void *optionsOwnerWindow = nullptr;
    void *hostSpellCallbackAnsi = nullptr;
    void *hostSpellCallbackWide = nullptr;
    void *hostDictionaryCallback = nullptr;

    StrStoreW hostVersion;
    StrStoreW hostVersionDetail;

    // The program folder, the user's data folder and the settings-store wrapper.
    EnvironmentInfo environment;
    // The user's data folder (the environment's: $VANTREL_HOME/data, else
    // $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel); the shipped data folder when the user
    // has none. Not created here.
    StrStoreW dataFolder;

    ConfigClass *linkCheckConfig = nullptr;
    StrStoreW pathMapText;
    pid_t mainThreadId = 0;
    void *hostAppWindow = nullptr;
    std::atomic<int32_t> firstConfigIndex{-1};
    std::unique_ptr<SyntaxSchemeList> syntaxSchemes;

private:
    void makeTemporaryFolder();

    char *narrowRing_[kRingSize] = {};
    int32_t narrowNext_ = 0;
    char16_t *wideRing_[kRingSize] = {};
    int32_t wideNext_ = 0;
    bool ownsTemporaryFolder_ = false;
};

// The engine state between attach and detach; null outside.
EngineGlobalsClass *engine() noexcept;
void setEngine(EngineGlobalsClass *state) noexcept;

// The validator whose options the running code reads, and its configuration store. Set only
// by SetCurrentConfig; cleared when that validator is destroyed.
extern ConfigClass *currentConfig;
extern class CfgStore *currentCfgStore;

// Sets out to the data folder joined with a file name ("/" between).
StrStoreW &dataFolderFile(StrStoreW &out, std::u16string_view fileName);

} // namespace vtl
