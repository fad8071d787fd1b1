// Small services of the operating system: opening documents, starting programs, copying
// settings files with backups, deleting temporary files, and a few text utilities.
// Programs always run from an argument vector (ProcessRunner), never through a shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vtl {

class StrStoreW;

// Options of openDocument.
namespace openopt {
constexpr uint32_t kFileUrl = 0x1; // "file://" goes in front unless the text has it
} // namespace openopt

// Opens a file or web address with the desktop's program for it (xdg-open), with openopt options. False, after a notice, when it could not be
// opened; false without any action for a null or empty path.
bool openDocument(void *ownerWindow, const char16_t *path, uint32_t options);

// Options of startProgram.
namespace startopt {
constexpr uint32_t kShowState = 0x1;        // windows are not ours: kept for callers, no effect
constexpr uint32_t kArgumentList = 0x2;     // the arguments are several words
constexpr uint32_t kWait = 0x8;             // wait until the program has ended
constexpr uint32_t kPauseAfter = 0x10;      // not available: there is no console window to keep open
constexpr uint32_t kProgramAsIs = 0x20;     // the program text may carry words of its own
constexpr uint32_t kApplicationName = 0x40; // the program is one path, the arguments one word
} // namespace startopt

// The argument vector startProgram runs: the program (a single word, or under kProgramAsIs or
// when it starts with a quote, the words of its text unless it names an existing file), then
// the arguments: their words under kArgumentList, otherwise one word, which under
// kApplicationName is left out when empty.
std::vector<std::u16string> programArguments(const StrStoreW &arguments, const StrStoreW &program, uint32_t options);

// 1 when the program was started (and, under kWait, has ended); -1 after a notice otherwise.
// The show command has no meaning without windows.
int startProgram(void *ownerWindow, int show, const StrStoreW &arguments, const StrStoreW &program, uint32_t options);

// Opens the file with the program (startProgram with the file as its one argument), without
// waiting; a window state (flag 0x1, maximised) has no meaning here. 1 started; -1 after the
// notice of startProgram.
int startApplication(void *parentWindow, int showBase, const StrStoreW &file, const StrStoreW &program, uint32_t flags);

// Copies source over target (through a temporary file that is renamed; the source's mode is
// kept), with copyopt options. 0 copied, 1 skipped for
// the backup, 2 refused for the target, -1 failed, -2 copied but the backup failed.
namespace copyopt {
constexpr uint32_t kBackup = 0x1;     // first copy the target to target + ".bak"
constexpr uint32_t kKeepBackup = 0x2; // with kBackup: copy nothing when that backup exists
constexpr uint32_t kKeepTarget = 0x4; // copy nothing when the target exists
} // namespace copyopt
int copyFileWithBackup(const char16_t *source, const char16_t *target, uint32_t options);
// Copies destination/name from first/name, then from second/name, as described above; an
// empty source folder is passed over, and a result of 1 or 2 ends the copying.
void copyFileFromFolders(const char16_t *name, const char16_t *destination, const StrStoreW &first,
                         const StrStoreW &second, uint32_t options);

// Deletes the file, trying up to five times 250 ms apart; a missing file is already deleted.
void deleteFileWithRetries(const char16_t *path);

// Closes the stream; on failure shows "There was an error closing the file." and returns false.
bool closeFileReportingError(void *ownerWindow, std::FILE *file);

// Copies the text (null: empty) into a buffer of size units, cut to size - 1 units and always
// terminated; false when size is 0 (nothing written) or the text was cut.
bool copyTextLimited(char16_t *destination, const char16_t *source, size_t size) noexcept;

const char16_t *yesNoText(bool value) noexcept;

// Kind 1: the caption of the options button with its drop-down mark; null for other kinds.
const char16_t *getOptionsMenuCaption(int kind) noexcept;

// True when the HTTP library can make TLS connections (decided once).
bool isOpenSslAvailable() noexcept;

// 1 when one of the count bytes is 0, else 0 (0 for null).
int containsNulByte(const void *bytes, size_t count) noexcept;

// False on the first call in the process, true afterwards.
bool wasCalledBefore() noexcept;

} // namespace vtl
