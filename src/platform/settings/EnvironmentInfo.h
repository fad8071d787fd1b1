// What the engine knows about the machine, gathered once per load of the library: the program
// folder (the one above the library's lib/, whose share/vantrel/ holds the shipped data), the
// user's data folder, where Node.js, JSHint and JSLint are, the tick count, and the registry
// wrapper through which the engine options are read and written.
#pragma once

#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

class RegistrySettings;

// Milliseconds since the system started.
uint64_t getTickCount64() noexcept;

class EnvironmentInfo {
public:
    // The product's registry key and the value that can switch the data folder off ("none").
    static constexpr const char16_t *kProductKey = u"Software\\Tessoro Labs\\Vantrel v4";
    static constexpr const char16_t *kAppDataFolderValue = u"AppDataFolder";

    EnvironmentInfo();
    ~EnvironmentInfo();
    EnvironmentInfo(const EnvironmentInfo &) = delete;
    EnvironmentInfo &operator=(const EnvironmentInfo &) = delete;

    // Fills the program folder, the data folders and the registry wrapper; once, after construction.
    void initialize();

    // Never Wine here; the probe answers once and keeps its answer.
    bool isWine();
    const SmallStrStoreW &getUIFontName();
    // Puts the UI font name into a form's font name (null: nothing).
    void applyUIFont(StrStoreW *formFontName);

    // Where Node.js is: the program's share/vantrel/node_modules/.bin when it holds it, else the
    // folder on PATH that does, else the program's folder for it. Made on the first call from the
    // program folder as it then is, and kept.
    const StrStoreW &getNodeJsFolder();
    // The folders of the JSHint and JSLint wrappers: the program's share/vantrel/JSHint and
    // share/vantrel/JSLint. Made on the first call, and kept.
    const StrStoreW &getJSHintFolder();
    const StrStoreW &getJSLintFolder();
    // The node program in the Node.js folder ("node", or "nodejs" where only that exists).
    const StrStoreW &getNodeExePath();

    // The flag word of the update check: 2688, or 4196992 under Wine.
    uint32_t getUpdateCheckFlags();

    RegistrySettings *registry() noexcept { return registry_.get(); }

    // Never null: users call it for elapsed times.
    uint64_t (*tickCountFunction)() noexcept = nullptr;
    bool hasDataFolder = false;
    // The user's application-data folder ($VANTREL_HOME, else $XDG_DATA_HOME or
    // ~/.local/share), without a trailing "/".
    StrStoreW appDataFolder;
    // $VANTREL_HOME/data, else $XDG_DATA_HOME/vantrel.
    StrStoreW dataFolder;
    // Without a trailing "/" (empty for the root folder).
    StrStoreW programFolder;
    StrStoreW wineVersion;
    int32_t wineState = -1;

private:
    const StrStoreW &toolFolder(std::unique_ptr<StrStoreW> &slot, const char16_t *const *programs);
    const StrStoreW &shippedFolder(std::unique_ptr<StrStoreW> &slot, std::u16string_view name);

    std::unique_ptr<StrStoreW> nodeJsFolder_;
    std::unique_ptr<StrStoreW> jsHintFolder_;
    std::unique_ptr<StrStoreW> jsLintFolder_;
    std::unique_ptr<StrStoreW> nodeExePath_;
    SmallStrStoreW uiFontName_;
    std::unique_ptr<RegistrySettings> registry_;
};

// The program folder for a module file: its folder, one level up from lib/, lib64/ or bin/
// (two from a multiarch lib/<triplet>/); without a trailing "/".
std::string programFolderFromModulePath(const std::string &modulePath);
// The same for the module (library or program) that holds this code.
std::string programFolderOfModule();
// $HOME, else the user's home in the password database; empty when there is none.
std::string homeFolder();

} // namespace vtl
