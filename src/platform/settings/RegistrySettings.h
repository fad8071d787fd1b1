// The settings store that stands for the registry, and the engine's wrapper around it.
//
// Registry: keys (paths such as "Software\Tessoro Labs\Vantrel v4\Options") holding typed
// values (32-bit integers, texts, binary data); key and value names ignore ASCII case. The
// current user's keys live in registry.xml in the settings folder ($VANTREL_HOME, by default
// $XDG_CONFIG_HOME/vantrel, i.e. ~/.config/vantrel); the machine's default profile
// (".DEFAULT" under the users root) is /etc/vantrel/registry.xml, read only. Every change is
// written at once: under a lock on registry.lock (flock), the file is read again, changed,
// written to a temporary file (mode 0600) and renamed over the old one, so concurrent writers
// lose nothing and a crash leaves the old file or the new one.
//
// RegistrySettings: typed reads that never fail (a missing or unreadable value keeps the
// caller's default), optional write-back of defaults, the read fallback to the default
// profile, and scrambled values for credentials.
#pragma once

#include "core/Exception.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class StrStoreW;

enum class RegistryRoot { CurrentUser, Users };
enum class RegistryDataType { Unknown, String, Integer, Binary };

// Access rights of an opened key.
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;
// The rights that make an opened key writable.
constexpr uint32_t KEY_SET_VALUE = 0x2;
constexpr uint32_t KEY_CREATE_SUB_KEY = 0x4;

// Raised by the store for a value of another type, a missing value or a failed write.
class RegistryException : public Exception {
public:
    using Exception::Exception;
    const char16_t *className() const noexcept override { return u"ERegistryException"; }
};

// The registry folder and files. The settings folder is made (mode 0700) on the first write.
std::string registrySettingsFolder();
std::string registryUserFile();
// The default profile's file; hosts and tests may point it elsewhere (empty: the default).
std::string registryDefaultProfileFile();
void setRegistryDefaultProfileFile(const std::string &path);
// The keys of the settings file read last are kept for the registry objects that open it after,
// while the file stays as it was; this lets them go (at detach).
void releaseRegistryReadCache() noexcept;
// True when a settings file's text is in the form its writer makes, which is read without the
// XML tree; any other form is left to the XML reader (tests hold the two readers alike).
bool registryTextInWrittenForm(std::string_view text);

class Registry {
public:
    explicit Registry(RegistryRoot root = RegistryRoot::CurrentUser);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    RegistryRoot rootKey() const noexcept { return root_; }
    void setRootKey(RegistryRoot root);
    void setAccess(uint32_t access) noexcept { access_ = access; }

    // A path beginning with "\" starts at the root; any other path continues the open key.
    // Opening for writing needs KEY_ALL_ACCESS; with canCreate a missing key is made.
    bool openKey(std::u16string_view path, bool canCreate);
    bool openKeyReadOnly(std::u16string_view path);
    void closeKey() noexcept;
    bool hasCurrentKey() const noexcept { return open_; }
    const std::u16string &currentPath() const noexcept { return path_; }
    bool keyExists(std::u16string_view path);
    // True when the root's settings file can be read; a missing file reads as an empty store.
    // A store that can be read but not written (a read-only settings folder) still counts.
    bool storeReadable();

    bool valueExists(std::u16string_view name) const;
    RegistryDataType getDataType(std::u16string_view name) const;
    // These raise RegistryException for a missing value or one of another type.
    int32_t readInteger(std::u16string_view name) const;
    bool readBool(std::u16string_view name) const { return readInteger(name) != 0; }
    std::u16string readString(std::u16string_view name) const;
    std::vector<uint8_t> readBinaryData(std::u16string_view name) const;
    // These raise RegistryException when the key is not open for writing or the file cannot
    // be written.
    void writeInteger(std::u16string_view name, int32_t value);
    void writeBool(std::u16string_view name, bool value) { writeInteger(name, value ? 1 : 0); }
    void writeString(std::u16string_view name, std::u16string_view value);
    void writeBinaryData(std::u16string_view name, const std::vector<uint8_t> &value);

    // Until endBatch, the user's store stays locked and its changes are kept in memory, then
    // written at once: settings written one by one would rewrite the whole file each time.
    // False when no batch could be begun; the writes then go to the file one by one.
    bool beginBatch();
    // Writes what changed; false when it could not be written.
    bool endBatch();

    struct Value;
    struct Store;

private:
    // Its typed reads take a value with one look-up.
    friend class RegistrySettings;

    // The full key path for a path given to an opening.
    std::u16string resolve(std::u16string_view path) const;
    // The file behind a key path of this root, and the key's path inside that file.
    bool locate(const std::u16string &path, std::string &file, std::u16string &inner) const;
    // Reads the file again when it changed; false when it exists but cannot be read.
    bool refresh(const std::string &file);
    // Changes the file under its lock; false when it cannot be written.
    template <class Change>
    bool change(const std::string &file, Change &&apply);
    // Writes the store's keys to its file.
    bool store(const std::string &file);
    bool flushBatch();
    const Value *find(std::u16string_view name) const;
    void write(std::u16string_view name, Value &&value);

    RegistryRoot root_;
    uint32_t access_ = KEY_ALL_ACCESS;
    bool open_ = false;
    bool writable_ = false;
    std::u16string path_;
    std::string file_;
    std::u16string inner_;
    std::unique_ptr<Store> store_;
    // The open key's values as find last found them, for the store's keys of that generation: a
    // start-up reads hundreds of values of one key, and its path is long to compare.
    mutable const void *keyValues_ = nullptr;
    mutable uint64_t keyValuesOf_ = 0;
    int batchLock_ = -1;
    bool batchPending_ = false;
    std::string batchFile_;
};

// A batch of the registry's writes for a scope.
class RegistryBatch {
public:
    explicit RegistryBatch(Registry &registry) : registry_(registry) { registry_.beginBatch(); }
    ~RegistryBatch() { registry_.endBatch(); }
    RegistryBatch(const RegistryBatch &) = delete;
    RegistryBatch &operator=(const RegistryBatch &) = delete;

private:
    Registry &registry_;
};

class RegistrySettings {
public:
    // Flags.
    static constexpr uint8_t kFallbackEnabled = 0x1;
    static constexpr uint8_t kFallbackActive = 0x2;
    // Options of the typed reads and writes.
    static constexpr uint32_t kWriteBack = 0x1;
    static constexpr uint32_t kNoEmptyWriteBack = 0x2;
    static constexpr uint32_t kScrambled = 0x8;

    explicit RegistrySettings(bool fallbackWanted);
    ~RegistrySettings();
    RegistrySettings(const RegistrySettings &) = delete;
    RegistrySettings &operator=(const RegistrySettings &) = delete;

    void setFallbackEnabled(bool enable);
    // Closes the keys of the chain, then sets the fallback (on for reading, off for writing).
    void reset(bool enableFallback);
    bool closeKey();
    void closeKeys();

    // Opens the user's key for reading and writing (made when missing with create) and, with
    // the fallback enabled, the same key of the default profile for reading.
    bool openKey(const char16_t *path, bool create);
    // True when the user's key or the default profile's key could be opened.
    bool openKeyReadOnly(const char16_t *path);

    // The variables hold their defaults on entry and keep them unless a value is read. The
    // reads return true (readString: false when a write-back failed).
    bool readBool(const char16_t *name, bool *value);
    bool readInt(const char16_t *name, int32_t *value, uint32_t options);
    bool readIntRef(const char16_t *name, int32_t &value, uint32_t options);
    bool readString(const char16_t *name, StrStoreW &output, uint32_t options);
    // False when the value could not be written.
    bool writeInt(const char16_t *name, int32_t value);
    bool writeString(const char16_t *name, const StrStoreW &text, uint32_t options);
    bool writeText(const char16_t *name, const char16_t *text, uint32_t options);

    uint8_t flags() const noexcept { return flags_; }
    Registry &registry() noexcept { return *registry_; }
    RegistrySettings *fallback() noexcept { return fallback_.get(); }

private:
    RegistrySettings(bool fallbackWanted, RegistryRoot root);
    // The default profile's value when the fallback is active and holds it, else null.
    const Registry::Value *fallbackValue(std::u16string_view name) const;

    std::unique_ptr<Registry> registry_;
    std::unique_ptr<RegistrySettings> fallback_;
    uint8_t flags_ = 0;
};

} // namespace vtl
