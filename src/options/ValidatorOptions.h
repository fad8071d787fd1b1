// A validator handle as the folders below the exports see it: its option groups, where they live
// in the settings store, and its message-ID configuration file. The handle class derives from it
// and adds the configuration store and what only the exports can do.
#pragma once

#include "core/StrStoreW.h"
#include "core/ValidatorBaseClass.h"
#include "options/OptionSet.h"

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class QzNodeClassW;

class ValidatorOptions : public ValidatorBaseClass, public OptionSet {
public:
    // Root key of the settings store that holds the handle's options.
    static constexpr uint32_t kCurrentUserRoot = 0x80000001;
    // handleFlags bit: made with VTLGetNewHandle flag 0x20; never the default validator and
    // never written to the settings store.
    static constexpr uint32_t kNotCurrent = 1;

    // Option files that checkFileWritable knows.
    enum FileKind : int {
        kConfigurationFile = 1,
        kMsgIdConfigurationFile = 2,
        kLogFile = 3,
        kOutputFile = 4,
        kLinkCheckerConfigurationFile = 5,
    };

    ~ValidatorOptions() override;

    // Checks an option file: -1 it exists; -2 (not for kOutputFile) neither it nor the default
    // file exists; else asks whether to switch to the default file: 1 switched, 0 not.
    int checkFileWritable(int kind);

    // The message-ID configuration file (defaultMsgIdConfigurationFileName). loadMsgIdCfg: 0
    // loaded, or empty when there is no file; -1 no memory for the tree; -2 the file exists but
    // cannot be read (no tree then); status (may be null) gets the reader's errors and notes.
    int loadMsgIdCfg(ErrorStoreW *status);
    // Writes the tree unless the handle is not current; failures are silent.
    void saveMsgIdCfg();
    // Takes the tree over (null: none) and writes it as saveMsgIdCfg does; a tree without a
    // msgidcfgset element is dropped.
    void setMsgIdCfg(QzNodeClassW *tree);
    // Removes the attributes of an entry that carry no setting.
    void normalizeMsgIdEntry(QzNodeClassW *entry);
    // The link-checker configuration of the link-checking group, offering the default file.
    int loadLinkCheckerCfg(ErrorStoreW *status);

    uint32_t registryRoot = kCurrentUserRoot;
    StrStoreW registryKeyPath{u"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL"};
    StrStoreW registrySubkey;
    // The msgidcfgset element inside msgIdCfgTree, and the loaded message-ID configuration
    // (owned); null when none is loaded.
    QzNodeClassW *msgIdCfgSet = nullptr;
    QzNodeClassW *msgIdCfgTree = nullptr;
    uint32_t handleFlags = 0;

protected:
    // Only a handle is one.
    ValidatorOptions() : ValidatorBaseClass(kValidator) {}
    void dropMsgIdCfg() noexcept;
};

} // namespace vtl
