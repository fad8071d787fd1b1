#include "platform/settings/EnvironmentInfo.h"

#include "core/Utf.h"
#include "platform/settings/RegistrySettings.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vtl {

namespace {

std::string parentOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string lastComponent(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

bool isExecutableFile(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The user's application-data folder and the engine's data folder in it; false when the
// user has no home to put them in.
bool userDataFolders(std::string &appData, std::string &data)
{
    const char *vantrelHome = std::getenv("VANTREL_HOME");
    if (vantrelHome && *vantrelHome) {
        appData = withoutTrailingSlashes(vantrelHome);
        data = appData + "/data";
        return true;
    }
    // Relative XDG folders are invalid and ignored.
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        appData = withoutTrailingSlashes(xdg);
    } else {
        const std::string home = homeFolder();
        if (home.empty())
            return false;
        appData = withoutTrailingSlashes(home) + "/.local/share";
    }
    data = appData + "/vantrel";
    return true;
}

constexpr const char16_t *kNodePrograms[] = {u"node", u"nodejs", nullptr};

} // namespace

uint64_t getTickCount64() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
}

std::string programFolderFromModulePath(const std::string &modulePath)
{
    std::string folder = parentOf(modulePath);
    const std::string name = lastComponent(folder);
    if (name == "lib" || name == "lib64" || name == "bin")
        folder = parentOf(folder);
    else if (name.find('-') != std::string::npos && lastComponent(parentOf(folder)) == "lib")
        folder = parentOf(parentOf(folder));
    return withoutTrailingSlashes(folder);
}

namespace {

std::string findProgramFolderOfModule()
{
    std::string module;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&findProgramFolderOfModule), &info) && info.dli_fname && *info.dli_fname) {
        char resolved[PATH_MAX];
        if (realpath(info.dli_fname, resolved))
            module = resolved;
    }
    if (module.empty()) {
        char exe[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0)
            module.assign(exe, static_cast<size_t>(n));
    }
    return programFolderFromModulePath(module);
}

} // namespace

std::string programFolderOfModule()
{
    // The module's file does not move while it is loaded; resolving its path walks every folder.
    static const std::string folder = findProgramFolderOfModule();
    return folder;
}

EnvironmentInfo::EnvironmentInfo()
    : tickCountFunction(&getTickCount64),
      appDataFolder(StrStoreW::Capacity{32}),
      dataFolder(StrStoreW::Capacity{128}),
      programFolder(StrStoreW::Capacity{64})
{
}

EnvironmentInfo::~EnvironmentInfo() = default;

void EnvironmentInfo::initialize()
{
    programFolder = std::u16string_view(fromUtf8(programFolderOfModule()));

    bool wanted = true;
    {
        RegistrySettings settings(false);
        StrStoreW value;
        settings.openKey(kProductKey, true);
        settings.readString(kAppDataFolderValue, value, 0);
        wanted = !value.equalsNoCase(u"none");
    }
    std::string appData, data;
    if (wanted && userDataFolders(appData, data)) {
        hasDataFolder = true;
        appDataFolder = std::u16string_view(fromUtf8(appData));
        dataFolder = std::u16string_view(fromUtf8(data));
    }
    registry_ = std::make_unique<RegistrySettings>(true);
}

bool EnvironmentInfo::isWine()
{
    if (wineState < 0)
        wineState = 0;
    return wineState == 1;
}

const SmallStrStoreW &EnvironmentInfo::getUIFontName()
{
    if (uiFontName_.isEmpty()) {
        isWine();
        uiFontName_.setString(u"Segoe UI");
    }
    return uiFontName_;
}

void EnvironmentInfo::applyUIFont(StrStoreW *formFontName)
{
    if (formFontName)
        *formFontName = getUIFontName().view();
}

const StrStoreW &EnvironmentInfo::toolFolder(std::unique_ptr<StrStoreW> &slot, const char16_t *const *programs)
{
    if (slot)
        return *slot;
    const std::string own = toUtf8(programFolder.view()) + "/share/vantrel/node_modules/.bin";
    std::vector<std::string> folders{own};
    if (const char *path = std::getenv("PATH")) {
        std::string list = path;
        size_t start = 0;
        while (start <= list.size()) {
            const size_t colon = list.find(':', start);
            const std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!dir.empty() && dir[0] == '/')
                folders.push_back(withoutTrailingSlashes(dir));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    std::string found = own;
    for (const std::string &folder : folders) {
        bool hit = false;
        for (const char16_t *const *p = programs; *p && !hit; ++p)
            hit = isExecutableFile(folder + "/" + toUtf8(*p));
        if (hit) {
            found = folder;
            break;
        }
    }
    slot = std::make_unique<StrStoreW>(std::u16string_view(fromUtf8(found)));
    return *slot;
}

const StrStoreW &EnvironmentInfo::getNodeJsFolder()
{
    return toolFolder(nodeJsFolder_, kNodePrograms);
}

const StrStoreW &EnvironmentInfo::shippedFolder(std::unique_ptr<StrStoreW> &slot, std::u16string_view name)
{
    if (!slot) {
        slot = std::make_unique<StrStoreW>(programFolder);
        *slot << u"/share/vantrel/" << name;
    }
    return *slot;
}

const StrStoreW &EnvironmentInfo::getJSHintFolder()
{
    return shippedFolder(jsHintFolder_, u"JSHint");
}

const StrStoreW &EnvironmentInfo::getJSLintFolder()
{
    return shippedFolder(jsLintFolder_, u"JSLint");
}

const StrStoreW &EnvironmentInfo::getNodeExePath()
{
    if (nodeExePath_)
        return *nodeExePath_;
    const std::string folder = toUtf8(getNodeJsFolder().view());
    const char *name =
        !isExecutableFile(folder + "/node") && isExecutableFile(folder + "/nodejs") ? "/nodejs" : "/node";
    nodeExePath_ = std::make_unique<StrStoreW>(std::u16string_view(fromUtf8(folder + name)));
    return *nodeExePath_;
}

uint32_t EnvironmentInfo::getUpdateCheckFlags()
{
    return isWine() ? 4196992u : 2688u;
}

std::string homeFolder()
{
    const char *home = std::getenv("HOME");
    if (home && *home)
        return home;
    struct passwd entry;
    struct passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

} // namespace vtl
