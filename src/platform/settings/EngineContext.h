// The engine-wide state as the folders below the exports see it: the folders, the settings-store
// wrapper, the engine-wide flag words, the rings that keep returned strings alive, and the few
// services only the exports' side can give. The exports' engine state is one of these and installs
// itself for its lifetime (library attach to detach), so lower code never reaches up for it.
#pragma once

#include "core/StrStoreW.h"
#include "platform/settings/EnvironmentInfo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class SpellingService;

// The version the engine reports to hosts.
inline constexpr char16_t kEngineVersion[] = u"20.0000";

class QzNodeClassW;
class ValidatorBaseClass;

class EngineContext {
public:
    static constexpr int kRingSize = 1024;

    // Bits of engineFlagWord that the engine itself defines.
    static constexpr uint32_t kStopLinkCheck = 0x1;
    // The host shows the warning verdict of links; without it warnings count as good.
    static constexpr uint32_t kLinkWarningsAccepted = 0x8;
    static constexpr uint32_t kNoLinkCheckWaitAtDetach = 0x40;
    static constexpr uint32_t kNoDialogs = 0x80;
    static constexpr uint32_t kLinkCacheWasReset = 0x200;

    EngineContext() = default;
    virtual ~EngineContext();
    EngineContext(const EngineContext &) = delete;
    EngineContext &operator=(const EngineContext &) = delete;

    // Copies kept for the host until kRingSize further strings went through the same ring.
    // Null gives null; an empty text gives a shared empty string that is never freed.
    const char *keepNarrowString(const char16_t *text);
    const char16_t *keepWideString(const char16_t *text);
    const char16_t *keepWideString(const StrStoreW &text);

    // The path-map set of the link-check validator; null when none is recorded.
    virtual QzNodeClassW *getLinkCheckPathMaps() const noexcept = 0;
    // After an options import that changed a configuration or user-functions file name: loads the
    // configuration again; negative on failure.
    virtual int32_t reloadConfigurationAfterImport(ValidatorBaseClass &validator) = 0;
    // The engine's spell checker, null until made; initSpellChecker makes it (see the spelling
    // exports for its flags and results).
    virtual SpellingService *spellChecker() noexcept = 0;
    virtual int32_t initSpellChecker(uint32_t flags) = 0;
    // Spelling for a job, done as the spelling exports do it (the host's callbacks when set).
    // A word's verdict: not 0 when acceptable, negative without a checker; dictionaries, when
    // given, are asked in place of the main list.
    virtual int32_t checkSpelling(std::u16string_view word,
                                  const std::shared_ptr<const std::vector<std::u16string>> &dictionaries);
    // Starts reading a text word by word; flag 0x2 keeps the counts of each word. 1, or -1.
    virtual int32_t startSpellingText(std::u16string_view text, uint32_t flags);
    // The next word, empty at the end; null when nothing is being read.
    virtual const char16_t *nextSpellingWord();
    // Of the word just read: the characters neither letters nor white space met on the way to
    // it, or (hyphens) the "-" and "_" counted before it.
    virtual int32_t spellingWordCount(bool hyphens);
    // The main dictionaries a job starts from, as the spelling exports list them (their count,
    // then each name by index; the host's callbacks when set).
    virtual std::vector<std::u16string> mainDictionaryNames();
    // True while handle is a live validator handle of that validator (one may be freed meanwhile).
    virtual bool isValidatorHandle(int32_t handle, const ValidatorBaseClass *validator) const noexcept = 0;

    // A private folder for the temporary files of jobs, made (mkdtemp) when first asked for, for
    // most checks write none; when it cannot be made, the folder it was to be made in.
    const StrStoreW &temporaryFolder() const;
    // Where that folder is made; with makePrivate false, the folder itself is used. Before the
    // first temporaryFolder().
    void setTemporaryFolderBase(std::u16string_view base, bool makePrivate);
    // Whether the private folder was made and is still there to be removed.
    bool ownsTemporaryFolder() const noexcept { return ownsTemporaryFolder_.load(); }
    // Removes the private folder, if made, with what it holds.
    void removeTemporaryFolder() noexcept;
    StrStoreW documentationFolder;

    std::atomic<uint32_t> engineFlagWord{0};
    std::atomic<uint32_t> hostFlagWord{0};
    std::mutex returnedStringsLock;

    void *hostSpellCallbackAnsi = nullptr;
    void *hostSpellCallbackWide = nullptr;

    // The program folder, the user's data folder and the settings-store wrapper.
    EnvironmentInfo environment;
    // The user's data folder (the environment's: $VANTREL_HOME/data, else
    // $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel); the shipped data folder when the user
    // has none. Not created here.
    StrStoreW dataFolder;
    StrStoreW pathMapText;

private:
    mutable std::once_flag temporaryFolderMade_;
    mutable StrStoreW temporaryFolder_;
    mutable std::atomic<bool> ownsTemporaryFolder_{false};
    mutable int pendingSlot_ = -1; // the folder, removed if the host is interrupted
    bool makePrivateFolder_ = false;

    char *narrowRing_[kRingSize] = {};
    int32_t narrowNext_ = 0;
    char16_t *wideRing_[kRingSize] = {};
    int32_t wideNext_ = 0;
};

// The installed engine state; null outside attach and detach.
EngineContext *engineContext() noexcept;
void setEngineContext(EngineContext *context) noexcept;

// Sets out to the data folder joined with a file name ("/" between).
StrStoreW &dataFolderFile(StrStoreW &out, std::u16string_view fileName);

} // namespace vtl
