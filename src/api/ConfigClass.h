// The validator handle: its options (one OptionSet), where they live in the settings store, the
// configuration loaded for it and its message-ID configuration (see ConfiguredValidator), with
// its values by identifier and the editor positions.
#pragma once

#include "config/ConfiguredValidator.h"

#include <atomic>
#include <cstdint>

namespace vtl {

class OptionsDialog;
class QzNodeClassW;

class ConfigClass : public ConfiguredValidator {
public:
    ConfigClass();
    ~ConfigClass() override;

    void resetEditorPositions() noexcept;
    // Makes the configuration store when there is none.
    void ensureCfgStore();
    // Copies the options of another validator (not the tools and link-checking groups, the
    // settings-store location, the editor positions or the handle flags).
    void copyOptionsFrom(const OptionSet &source);
    // A job's working copy that went back unchanged in everything but its options (no dialog, no
    // lock, nothing lent), which a later job may take again instead of a new handle.
    bool reusableAsWorkingCopy() const noexcept;
    // Back to what a new handle holds in all that copyOptionsFrom leaves alone, from a handle
    // that never left its defaults; the engine forgets it as it would a freed handle.
    void resetAsWorkingCopy(const ConfigClass &fresh);

    int32_t getFlag(int32_t id, uint32_t mask) override;
    int32_t setFlag(int32_t id, uint32_t mask, uint32_t value) override;
    int32_t getInteger(int32_t id, int32_t &value) override;
    int32_t setInteger(int32_t id, int32_t value) override;
    const char16_t *getString(int32_t id) override;
    int32_t setString(int32_t id, const char16_t *text) override;
    // Indexed values: the configuration's list, the message-ID entries by message ID, the HTML
    // Tidy profiles and the program flag descriptions. By text: name questions about the
    // configuration and the engine's word lists, and message-ID entries by message text.
    const char16_t *getString2(int32_t id, int32_t index) override;
    int32_t setString2(int32_t id, int32_t index, const char16_t *text) override;
    int32_t getInteger2(int32_t id, int32_t index, int32_t &value) override;
    int32_t setInteger2(int32_t id, int32_t index, int32_t value) override;
    int32_t getInteger4(int32_t id, const char16_t *text, int32_t &value) override;
    int32_t setInteger4(int32_t id, const char16_t *text, int32_t flag) override;

    // The configuration editor's selections, kept while the handle lives so that the editor
    // reopens on them; resetEditorPositions sets them back (a load does). IDs and positions are
    // those of the store's tables; -1 is none.
    int32_t editorPositions[9] = {};
    int32_t &editorTagId() noexcept { return editorPositions[0]; }
    int32_t &editorGroupId() noexcept { return editorPositions[1]; }
    int32_t &editorAttributeId() noexcept { return editorPositions[2]; }
    int32_t &editorValueId() noexcept { return editorPositions[3]; }
    int32_t &editorAttributeIndex() noexcept { return editorPositions[4]; }
    int32_t &editorTagIndex() noexcept { return editorPositions[5]; }
    // The Programs page's program type, 0-7.
    int32_t &editorProgramType() noexcept { return editorPositions[6]; }
    // The Tag Names page's range list: 1 the valid range, 0 the invalid one.
    int32_t &editorRangeView() noexcept { return editorPositions[7]; }
    int32_t &editorGroupComboIndex() noexcept { return editorPositions[8]; }
    // The tab the editor showed last, so that it reopens on the user's tab; reset with the rest.
    int32_t editorTab = 0;
    // The options dialog open for this handle (owned by VTLOpenValidatorOptions), or null.
    OptionsDialog *openOptionsDialog = nullptr;
    // Set while the configuration editor is open on this handle: the editor changes the live
    // store without a lock, so no job may run with it meanwhile.
    std::atomic<bool> configEditorOpen{false};
    // Handed to the configuration store as its context value when the store is made.
    StrStoreW *lentString = nullptr;

    // Made as a job's working copy of another validator's options.
    bool workingCopy = false;

private:
    // What the engine's state holds of this handle, cleared as the handle goes.
    void forgetInEngine() noexcept;
    // Frees the configuration store; the engine's current store is cleared when it was this one.
    void dropCfgStore() noexcept;
    // Values of the configuration store: integers 4005 and 4006 (false without a store), the
    // setter of 4006, and configuration string 1.
    bool cfgStoreInteger(int32_t id, int32_t &value);
    void addCfgStoreFlags(int32_t value);
    const char16_t *cfgStoreString1();

    // The first entry of the message-ID configuration whose attribute equals the value exactly.
    QzNodeClassW *findMsgIdEntry(const char16_t *attribute, const StrStoreW &value) const;
    // Sets an attribute of the entry found by key (added when missing), then tidies the entry,
    // drops it when only the key is left and writes the file.
    void editMsgIdEntry(const char16_t *key, const StrStoreW &keyValue, const char16_t *attribute,
                        const char16_t *value, int32_t messageId);
};

// Orders two attribute IDs by their positions in the attribute map of the store being ordered
// (else the current store); raises "int &IntStoreW::operator[]: bad index" for an unknown ID.
int compareAttributeIds(int32_t a, int32_t b);
// Sets the entry's examplemsg (when it has none) to the text of the first stored message of a
// result handle that has the message ID; nothing when there is none.
void AddExampleMessageToMsgIdCfg(QzNodeClassW *entry, uint32_t messageId);
// Makes a validator the one whose options the running code reads.
void SetCurrentConfig(ConfigClass &config);

} // namespace vtl
