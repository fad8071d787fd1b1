// The options of a validator handle in the settings store: one key per option group below the
// handle's registryKeyPath, read into a handle and written from it.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vtl {

class ValidatorOptions;
class RegistrySettings;

// The engine-wide settings-store wrapper; null while the engine is not attached.
RegistrySettings *engineRegistry() noexcept;

// Fills the handle's options from the settings store; missing values are written back with the
// value in use, or kept out of the store (most paths). 0, or -1 when the product key could not
// be written and the store cannot even be read. Raises "ReadFromRegistry(): registry is nullptr" without an attached engine.
int32_t ReadFromRegistry(ValidatorOptions &config);

// Stores the handle's options: 0 done, -1 a write failed (the other values are still written),
// 1 nothing written because the handle is null or is not to be written (made not current).
int32_t WriteToRegistry(ValidatorOptions *config);

// Bits of WriteToRegistry2.
constexpr uint32_t kWriteFileNames = 0x1;
constexpr uint32_t kOpenGeneralKey = 0x2;
// Writes the configuration and user-functions file names of the General section: with bit 1
// only; with bit 2 the call opens (and closes) the key itself, else it writes into the key the
// caller has open. Raises "WriteToRegistry2(): registry is nullptr" without a wrapper.
void WriteToRegistry2(ValidatorOptions &config, uint32_t flags);

// One value of a handle's options as the settings store keeps it.
struct StoredOption {
    enum class Kind : uint8_t { Integer, Flags, Text, Scrambled };
    std::u16string key; // the section's path
    std::u16string name;
    Kind kind = Kind::Integer;
    int32_t number = 0;
    std::u16string text;
    bool sameValue(const StoredOption &other) const noexcept
    {
        return kind == Kind::Text || kind == Kind::Scrambled ? text == other.text : number == other.number;
    }
};
using OptionsSnapshot = std::vector<StoredOption>;
// What the settings store holds now of the values WriteToRegistry would store for the handle.
OptionsSnapshot storedOptions(ValidatorOptions &config);
// Asked once with the values that another writer stored since the snapshot and that the handle
// changed too (each "section > name"): true keeps the handle's.
using KeepMineQuestion = std::function<bool(const std::vector<std::u16string> &values)>;
// Stores only the handle's values that differ from base (what the store held when it was taken),
// each over what the store holds now: of a flag word only the bits that differ, any other value
// whole unless another writer stored a third value since base and the question answers false (or
// there is none). Then base holds the handle's values, so that a later call stores only what
// changes after this one. Results as WriteToRegistry's.
int32_t WriteChangedToRegistry(ValidatorOptions &config, OptionsSnapshot &base, const KeepMineQuestion &keepMine);

// A path that begins with exactly one backslash names a file of the data folder.
void resolveDataFolderPath(StrStoreW &path);

// The last file of the programs export (kept by the programs export); written with the options
// when not empty.
StrStoreW &programsExportFileName();

} // namespace vtl
