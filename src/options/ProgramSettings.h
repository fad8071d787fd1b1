// The program-wide settings read once at attach: the install and data folders, the help file,
// the engine's own entries in the product key, the first-run seeding of the user's data folder
// and the refresh of shipped data files whenever the shipped files change. Also the defaults that depend on where
// the program is: the paths of the external checkers and of the sound files.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

// The compiled help file (the documentation folder's "vtlvalidator.chm" unless the settings
// store names another); empty until attach. Made on first use: the shared library attaches from
// its load constructor, which may run before this file's static objects are constructed.
StrStoreW &helpFilePath();

// Runs at attach, right after the engine-wide state was made. Failures are shown and ignored.
void ReadMainProgramConfigFromRegistry();

// Makes the data folder and fills it: the user files of the newest earlier version found, then
// the shipped files that are still missing. False when the data folder could not be made.
bool importPreviousVersionData();

// Groups of copyUserDataFiles.
constexpr uint32_t kInserterFiles = 0x1;
constexpr uint32_t kNotUserInserter = 0x2; // with kInserterFiles: not "userinsertercfg.txt"
constexpr uint32_t kReportAndConfiguration = 0x4;
constexpr uint32_t kLinkCheckerFile = 0x8;
// The names of the files of the groups.
std::vector<const char16_t *> userDataFileNames(uint32_t groups);
// Copies the files of the groups from source to target with copyFileWithBackup's options.
void copyUserDataFiles(const StrStoreW &source, const StrStoreW &target, uint32_t groups, uint32_t copyOptions);
// A digest of the contents of the group's files in the folder (16 hexadecimal digits): it
// changes when one of them changes, appears or goes.
StrStoreW userDataFilesDigest(const StrStoreW &folder, uint32_t groups);
// The device, inode, mode, size and times of the group's files in the folder as text, which
// changes whenever one of them is written, replaced, appears or goes; empty while a file was
// written less than two seconds before `nowNanoseconds` (since the epoch), which the file
// system's clock may not yet tell from a later write.
StrStoreW userDataFilesStamp(const StrStoreW &folder, uint32_t groups, int64_t nowNanoseconds);

// The install folder (the program folder, without a trailing "/"); empty before attach.
const StrStoreW &installFolder() noexcept;
// The shipped data: the install folder's share/vantrel.
StrStoreW shippedDataFolder(const StrStoreW &install);

// The external programs whose default path depends on the install.
enum class ExternalProgram { JavaScriptLint, Nsgmls, Tidy };
constexpr ExternalProgram kJavaScriptLintProgram = ExternalProgram::JavaScriptLint;
constexpr ExternalProgram kNsgmlsProgram = ExternalProgram::Nsgmls;
constexpr ExternalProgram kTidyProgram = ExternalProgram::Tidy;
// The program in the install's bin/, else the first folder of PATH that holds it, else where
// the install would hold it.
void defaultProgramPath(StrStoreW &out, ExternalProgram program);
// The SGML catalogue folder of the shipped data.
void defaultPubtextFolder(StrStoreW &out);

enum SoundKind { kErrorsSound, kNoErrorsSound };
// The first of the system's sounds for the kind that exists; empty when there is none.
void defaultSoundFile(StrStoreW &out, SoundKind kind);

} // namespace vtl
