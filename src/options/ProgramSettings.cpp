#include "options/ProgramSettings.h"

#include "core/BinaryIO.h"
#include "core/Hash.h"
#include "core/Utf.h"
#include "options/OptionsRegistry.h"
#include "platform/settings/EngineContext.h"
#include "platform/settings/EnvironmentInfo.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/OsUtil.h"
#include "platform/settings/RegistrySettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace vtl {

StrStoreW &helpFilePath()
{
    static StrStoreW path;
    return path;
}

namespace {

constexpr int32_t kUpdateFilesVersion = 200000;
// The shipped files an update refreshes, and the value that holds their digest as last copied.
constexpr uint32_t kRefreshedFiles = kInserterFiles | kNotUserInserter | kReportAndConfiguration;
constexpr char16_t kRefreshedFilesDigestValue[] = u"LastUpdateFilesDigest";
// The sizes, places and times of those files when their digest was stored; while they stay the
// same the files were not written since, and the stored digest stands for them.
constexpr char16_t kRefreshedFilesStampValue[] = u"LastUpdateFilesStamp";
// A file's time counts once it is this much in the past: a write within the file system's
// time granularity of the stamp's own moment could otherwise leave the times as they were.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;
constexpr size_t kDigestBlock = 65536;

// The part of the data folder that names this version, and that of each earlier version with
// the value that holds its install folder, newest first.
constexpr char16_t kVersionFolder[] = u"Tessoro Labs/Vantrel/20";
constexpr struct {
    const char16_t *value;
    const char16_t *folder;
} kPreviousVersions[] = {
    {u"InstallDirV190", u"Tessoro Labs/Vantrel/19.0"}, {u"InstallDirV180", u"Tessoro Labs/Vantrel/18.0"},
    {u"InstallDirV170", u"Tessoro Labs/Vantrel/17.0"}, {u"InstallDirV160", u"Tessoro Labs/Vantrel/16.0"},
    {u"InstallDirV150", u"Tessoro Labs/Vantrel/15.0"}, {u"InstallDirV140", u"Tessoro Labs/Vantrel/14.0"},
    {u"InstallDirV120", u"Tessoro Labs/Vantrel/12.0"}, {u"InstallDirV110", u"Tessoro Labs/Vantrel/11.0"},
};

const StrStoreW &emptyText()
{
    static const StrStoreW empty;
    return empty;
}

std::string pathOf(const StrStoreW &path)
{
    return toUtf8(path.view());
}

int64_t nowNanoseconds()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

StrStoreW joined(const StrStoreW &folder, std::u16string_view name)
{
    StrStoreW out(folder);
    out << u"/" << name;
    return out;
}

bool isFolder(const std::string &path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isExecutable(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Makes the folder with its missing parents; the user's files are private to the user.
bool makeFolders(const StrStoreW &folder)
{
    const std::string path = pathOf(folder);
    if (path.empty())
        return false;
    if (isFolder(path))
        return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(StrStoreW(fromUtf8(path.substr(0, slash)))))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isFolder(path));
}

void removeTrailingSeparator(StrStoreW &folder)
{
    if (folder.length() > 1 && !folder.removeTrailingChar(u'/'))
        folder.removeTrailingChar(u'\\');
}

void showFolderError(const StrStoreW &folder, const char16_t *consequence)
{
    StrStoreW text(u"A serious error has occurred trying to create the directory \"");
    text << folder << u"\"" << consequence;
    showMessageDialog(text.view(), u"Vantrel: Program Error", kErrorStyle, u"Error!");
}

// Makes sure that a value exists: a missing one is written with the text given.
void ensureText(RegistrySettings &reg, const char16_t *name, const StrStoreW &text)
{
    StrStoreW scratch(text);
    reg.readString(name, scratch, RegistrySettings::kWriteBack);
}

void copyPreviousVersionFiles(const StrStoreW &dataFolder, StrStoreW previousData, StrStoreW previousInstall,
                              bool separate)
{
    removeTrailingSeparator(previousInstall);
    removeTrailingSeparator(previousData);
    // Into a folder of its own nothing is overwritten; into the install folder the user's copy is
    // kept as a backup first.
    const uint32_t mode = separate ? 7 : 3;
    for (const char16_t *name : {u"linkcheckercfg.xml", u"msgidcfg.xml", u"scratchpad1.txt", u"scratchpad2.txt",
                                 u"tidyprofiles.xml", u"log.txt", u"userinsertercfg.txt"})
        copyFileFromFolders(name, dataFolder.getString(), previousData, previousInstall, mode);
    if (previousData.isEmpty())
        return;
    const std::filesystem::path dictionaries(pathOf(joined(previousData, u"Dictionary")));
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dictionaries, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path &file = it->path();
        if (file.extension() != ".adu" || !it->is_regular_file(ec))
            continue;
        const StrStoreW target = joined(joined(dataFolder, u"Dictionary"), fromUtf8(file.filename().string()));
        copyFileWithBackup(fromUtf8(file.string()).c_str(), target.getString(), mode);
    }
}

} // namespace

const StrStoreW &installFolder() noexcept
{
    EngineContext *state = engineContext();
    return state ? state->environment.programFolder : emptyText();
}

StrStoreW shippedDataFolder(const StrStoreW &install)
{
    return joined(install, u"share/vantrel");
}

std::vector<const char16_t *> userDataFileNames(uint32_t groups)
{
    std::vector<const char16_t *> names;
    if (groups & kInserterFiles) {
        names.insert(names.end(), {u"cssinsertercfg.txt", u"javascriptinsertercfg.txt", u"phpinsertercfg.txt",
                                   u"taginsertercfg.txt"});
        if (!(groups & kNotUserInserter))
            names.push_back(u"userinsertercfg.txt");
    }
    if (groups & kReportAndConfiguration)
        names.insert(names.end(), {u"batchreporttemplate.css", u"qorvelV200.cfg"});
    if (groups & kLinkCheckerFile)
        names.push_back(u"linkcheckercfg.xml");
    return names;
}

void copyUserDataFiles(const StrStoreW &source, const StrStoreW &target, uint32_t groups, uint32_t copyOptions)
{
    for (const char16_t *name : userDataFileNames(groups))
        copyFileWithBackup(joined(source, name).getString(), joined(target, name).getString(), copyOptions);
}

StrStoreW userDataFilesDigest(const StrStoreW &folder, uint32_t groups)
{
    // Two lookup3 hashes with different seeds make a 64-bit value; a file that is missing counts
    // apart from an empty one.
    uint32_t first = 0x5EED0001u, second = 0x5EED0002u;
    auto add = [&](const void *bytes, size_t count) {
        hashlittlePair(bytes, static_cast<uint32_t>(count), first, second);
    };
    const std::unique_ptr<unsigned char[]> block(new unsigned char[kDigestBlock]);
    for (const char16_t *name : userDataFileNames(groups)) {
        add(name, std::char_traits<char16_t>::length(name) * sizeof(char16_t));
        bin::InputFile file(pathOf(joined(folder, name)).c_str());
        const char presence = file.state() == bin::FileReadResult::kCannotOpen ? 0 : 1;
        add(&presence, 1);
        // Hashed in blocks of 64 KB, as the digests stored by earlier versions were.
        for (size_t got; (got = file.read(block.get(), kDigestBlock)) != 0;)
            add(block.get(), got);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", first, second);
    return StrStoreW(fromUtf8(text));
}

StrStoreW userDataFilesStamp(const StrStoreW &folder, uint32_t groups, int64_t nowNanoseconds)
{
    std::string text;
    // The folder is converted once; each name is added to it.
    const std::string base = pathOf(folder) + '/';
    for (const char16_t *name : userDataFileNames(groups)) {
        struct stat info {};
        const std::string file = toUtf8(name);
        text += file;
        if (::stat((base + file).c_str(), &info) != 0) {
            text += ":-;";
            continue;
        }
        const int64_t modified = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        const int64_t changed = int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
        if (std::max(modified, changed) > nowNanoseconds - kSettledNanoseconds)
            return StrStoreW();
        text += ":" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
                std::to_string(info.st_mode) + ":" + std::to_string(info.st_size) + ":" + std::to_string(modified) +
                ":" + std::to_string(changed) + ";";
    }
    return StrStoreW(fromUtf8(text));
}

bool importPreviousVersionData()
{
    EngineContext *state = engineContext();
    RegistrySettings *reg = engineRegistry();
    if (!state || !reg)
        return false;
    const StrStoreW dataFolder(state->dataFolder);
    const bool separate = state->environment.hasDataFolder;
    if (!makeFolders(dataFolder)) {
        showFolderError(dataFolder, u". Files cannot be copied.");
        return false;
    }
    if (separate && !makeFolders(joined(dataFolder, u"Dictionary")))
        showFolderError(dataFolder, u". Dictionary files cannot be copied.");

    StrStoreW previousInstall;
    StrStoreW previousData;
    reg->closeKeys();
    reg->registry().setRootKey(RegistryRoot::CurrentUser);
    reg->openKey(EnvironmentInfo::kProductKey, true);
    for (const auto &version : kPreviousVersions) {
        reg->readString(version.value, previousInstall, 0);
        if (previousInstall.isEmpty())
            continue;
        if (separate) {
            StrStoreW candidate(dataFolder);
            // A data folder without the version in its name has no earlier one beside it.
            if (candidate.replace(kVersionFolder, version.folder, false, 0) > 0 && isFolder(pathOf(candidate)))
                previousData = candidate;
        }
        break;
    }
    if (previousInstall.isNotEmpty())
        copyPreviousVersionFiles(dataFolder, previousData, previousInstall, separate);

    if (separate) {
        const StrStoreW shipped = shippedDataFolder(installFolder());
        copyUserDataFiles(shipped, dataFolder, kInserterFiles | kReportAndConfiguration | kLinkCheckerFile, 4);
        copyFileWithBackup(joined(shipped, u"log.txt").getString(), joined(dataFolder, u"log.txt").getString(), 4);
        for (const char16_t *name :
             {u"linkcheckercfg.xml", u"msgidcfg.xml", u"scratchpad1.txt", u"scratchpad2.txt", u"tidyprofiles.xml"})
            copyFileFromFolders(name, dataFolder.getString(), shipped, StrStoreW(), 4);
    }
    return true;
}

void ReadMainProgramConfigFromRegistry()
{
    EngineContext *state = engineContext();
    RegistrySettings *reg = engineRegistry();
    if (!state || !reg)
        return;
    EnvironmentInfo &env = state->environment;
    reg->reset(true);
    reg->registry().setRootKey(RegistryRoot::CurrentUser);
    const RegistryBatch batch(reg->registry());
    reg->openKey(EnvironmentInfo::kProductKey, true);

    // The program's own folder is always known here and wins over a stored one, which may name
    // another build or an old place of this one; the stored values only stand in when it is not.
    StrStoreW stored(env.programFolder);
    reg->readString(u"InstallDirV200", stored, RegistrySettings::kWriteBack | RegistrySettings::kNoEmptyWriteBack);
    reg->readString(u"InstallDirV200-x64", stored, 0);
    if (stored.isEmpty())
        reg->readString(u"InstallDir", stored, RegistrySettings::kWriteBack | RegistrySettings::kNoEmptyWriteBack);
    if (env.programFolder.isEmpty())
        env.programFolder = stored;
    removeTrailingSeparator(env.programFolder);
    const StrStoreW &install = env.programFolder;

    if (!env.hasDataFolder) {
        env.dataFolder = shippedDataFolder(install);
        state->dataFolder = env.dataFolder;
    }

    if (install.isEmpty()) {
        notify(u"An important registry entry cannot be found. Vantrel may not run properly. Please reinstall Vantrel "
               u"to try to correct the problem.",
               u"Vantrel: Registry Error", kErrorStyle);
    } else {
        // The refresh follows the shipped files themselves: a build that ships other files
        // replaces the user's copies (kept as ".bak") at its first attach.
        const StrStoreW shipped = shippedDataFolder(install);
        const StrStoreW stamp = userDataFilesStamp(shipped, kRefreshedFiles, nowNanoseconds());
        StrStoreW storedStamp;
        reg->readString(kRefreshedFilesStampValue, storedStamp, 0);
        auto storeDigest = [&](const StrStoreW &digest) {
            reg->writeString(kRefreshedFilesDigestValue, digest, 0);
            if (!(storedStamp == stamp))
                reg->writeString(kRefreshedFilesStampValue, stamp, 0);
        };
        bool firstTime = true;
        reg->readBool(u"FirstTimeAfterInstallDLLV200", &firstTime);
        if (firstTime) {
            if (importPreviousVersionData()) {
                reg->writeInt(u"FirstTimeAfterInstallDLLV200", 0);
                reg->writeInt(u"LastUpdateFilesVersion_ovkV200", kUpdateFilesVersion);
                storeDigest(userDataFilesDigest(shipped, kRefreshedFiles));
            } else if (env.hasDataFolder) {
                // No data folder of the user's own can be made (a read-only home): the shipped
                // files serve as they do without one.
                env.hasDataFolder = false;
                env.dataFolder = shipped;
                state->dataFolder = shipped;
            }
        } else {
            int32_t lastUpdate = 0;
            reg->readInt(u"LastUpdateFilesVersion_ovkV200", &lastUpdate, RegistrySettings::kWriteBack);
            StrStoreW lastDigest;
            reg->readString(kRefreshedFilesDigestValue, lastDigest, 0);
            if (env.hasDataFolder) {
                // Hashing the shipped files reads all of them: only a stamp that changed asks for it.
                const bool unchanged = stamp.isNotEmpty() && stamp == storedStamp && lastDigest.isNotEmpty();
                const StrStoreW digest = unchanged ? lastDigest : userDataFilesDigest(shipped, kRefreshedFiles);
                if (lastUpdate < kUpdateFilesVersion || !(lastDigest == digest)) {
                    copyUserDataFiles(shipped, state->dataFolder, kRefreshedFiles, 1);
                    reg->writeInt(u"LastUpdateFilesVersion_ovkV200", kUpdateFilesVersion);
                    storeDigest(digest);
                    state->hostFlagWord |= 1u;
                } else if (!(storedStamp == stamp)) {
                    reg->writeString(kRefreshedFilesStampValue, stamp, 0);
                }
            }
        }
    }

    state->documentationFolder = joined(install, u"Documentation");
    helpFilePath() = joined(state->documentationFolder, u"vtlvalidator.chm");
    reg->readString(u"HTMLHelpFileV200", helpFilePath(), RegistrySettings::kWriteBack);

    if (install.isNotEmpty()) {
        const StrStoreW library = joined(install, u"vtlvalidatorV200.dll");
        const StrStoreW editor = joined(install, u"vtl200.exe");
        ensureText(*reg, u"ValidatorEngineDLLFullPath", library);
        ensureText(*reg, u"ValidatorEngineDLLFullPathV200", library);
        ensureText(*reg, u"EditorEXEFullPath", editor);
        ensureText(*reg, u"EditorEXEFullPathV200", editor);
    }
    ensureText(*reg, u"ValidatorEngineDLL", StrStoreW(u"vtlvalidatorV200.dll"));
    ensureText(*reg, u"ValidatorEngineDLLV200", StrStoreW(u"vtlvalidatorV200.dll"));
    ensureText(*reg, u"EditorEXE", StrStoreW(u"vtl200.exe"));
    ensureText(*reg, u"EditorEXEV200", StrStoreW(u"vtl200.exe"));
    ensureText(*reg, u"ValidatorEXE", StrStoreW(u"zudadodururareri.vir"));
    reg->closeKey();
}

void defaultProgramPath(StrStoreW &out, ExternalProgram program)
{
    const char *name = "tidy";
    const char16_t *inInstall = u"bin/tidy";
    switch (program) {
    case ExternalProgram::JavaScriptLint:
        name = "jsl";
        inInstall = u"jsl/jsl";
        break;
    case ExternalProgram::Nsgmls:
        name = "onsgmls";
        inInstall = u"SP/bin/onsgmls";
        break;
    case ExternalProgram::Tidy: break;
    }
    const std::string install = pathOf(installFolder());
    std::string found;
    if (!install.empty() && isExecutable(install + "/bin/" + name))
        found = install + "/bin/" + name;
    const char *path = found.empty() ? std::getenv("PATH") : nullptr;
    for (std::string list = path ? path : ""; !list.empty();) {
        const size_t colon = list.find(':');
        const std::string folder = list.substr(0, colon);
        list = colon == std::string::npos ? std::string() : list.substr(colon + 1);
        if (!folder.empty() && folder[0] == '/' && isExecutable(folder + "/" + name)) {
            found = folder + "/" + name;
            break;
        }
    }
    if (!found.empty())
        out = fromUtf8(found);
    else
        out = joined(installFolder(), inInstall);
}

void defaultPubtextFolder(StrStoreW &out)
{
    out = joined(shippedDataFolder(installFolder()), u"SP/pubtext");
}

void defaultSoundFile(StrStoreW &out, SoundKind kind)
{
    // The desktop's sound theme stands for the system's sounds.
    static constexpr const char *sounds[2][2] = {
        {"/usr/share/sounds/freedesktop/stereo/dialog-error.oga",
         "/usr/share/sounds/freedesktop/stereo/dialog-warning.oga"},
        {"/usr/share/sounds/freedesktop/stereo/complete.oga", "/usr/share/sounds/freedesktop/stereo/bell.oga"},
    };
    out.clear();
    for (const char *file : sounds[kind == kErrorsSound ? 0 : 1]) {
        struct stat st;
        if (::stat(file, &st) == 0 && S_ISREG(st.st_mode)) {
            out = fromUtf8(file);
            return;
        }
    }
}

} // namespace vtl
