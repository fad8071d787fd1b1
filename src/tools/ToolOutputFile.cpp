// Writing a tool's output file. The new text is written to a file of its own beside the output
// file and put in its place by a rename only once it is complete, so a failed write (a full
// disk) leaves the old file, and its backup, as they were. The backup is a second name of the old
// file, so that the file's name always stands for a whole file, the old one or the new.
#include "tools/ToolJobs.h"

#include "config/ConfiguredValidator.h"
#include "core/Utf.h"
#include "engine/base/JobClass.h"
#include "messages/ResultClass.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/OsUtil.h"
#include "platform/files/PendingRemovals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace vtl {

namespace {

// Tools option (flag group 1005): the backup stays after a successful write.
constexpr uint32_t kKeepBackups = 0x1;
constexpr char16_t kCannotContinue[] = u". Vantrel cannot continue with this operation.";

void showOpenFailed(const StrStoreW &name)
{
    StrStoreW text(u"There was an error opening the output file \"");
    text << name << u"\".\n\nVantrel cannot continue with this operation.";
    showMessageDialog(text.view(), u"Vantrel: Error Opening Output File", kErrorStyle, u"Can't open output file.",
                      u"Check the write permissions and that the required folder(s) exist.");
}

void showRenameFailed(const StrStoreW &name)
{
    StrStoreW text(u"There was an error trying to rename the file \"");
    text << name << u"\"" << kCannotContinue;
    showMessageDialog(text.view(), u"Vantrel: Error Renaming File", kErrorStyle, u"Can't rename file.");
}

void showDeleteFailed(const StrStoreW &backup)
{
    StrStoreW text(u"An error occurred while attempting to delete the backup file \"");
    text << backup << u"\"" << kCannotContinue;
    showMessageDialog(text.view(), u"Vantrel: Error Deleting File", kErrorStyle, u"Can't delete file.");
}

bool exists(const std::string &path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The new content of a file, written beside it (never over another file) with the old file's
// permissions.
class ReplacementFile {
public:
    ~ReplacementFile()
    {
        if (file_)
            std::fclose(file_);
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        pendingremoval::forget(pendingSlot_);
    }

    // False when the file cannot be made, or the name stands for something that is no file.
    bool open(const std::string &target)
    {
        struct stat info;
        const bool old = ::stat(target.c_str(), &info) == 0;
        if (old && !S_ISREG(info.st_mode))
            return false;
        const size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        if (base.empty())
            return false;
        thread_local std::mt19937_64 random{std::random_device{}()};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = folder + "." + base + "." + std::to_string(random() % 1000000000u) + ".tmp";
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            temporary_ = name;
            pendingSlot_ = pendingremoval::remember(name, false);
            if (old) {
                // Owner and group as far as this user may give them, then the mode (a change of
                // owner clears the set-id bits).
                if (::fchown(fd, info.st_uid, info.st_gid) != 0)
                    (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
                (void)::fchmod(fd, info.st_mode & 07777);
            }
            file_ = ::fdopen(fd, "wb");
            if (!file_)
                ::close(fd);
            return file_ != nullptr;
        }
        return false;
    }

    std::FILE *file() const noexcept { return file_; }

    // Flushes the text to the disk; false when any of it did not get there.
    bool finish()
    {
        const bool ok = std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok && closed;
    }

    // Puts the file in the target's place.
    bool replace(const std::string &target)
    {
        if (std::rename(temporary_.c_str(), target.c_str()) != 0)
            return false;
        temporary_.clear();
        return true;
    }

private:
    std::FILE *file_ = nullptr;
    std::string temporary_;
    int pendingSlot_ = -1; // the new file, removed if the host is interrupted before the rename
};

// The old file under the backup's name as well. Where the file system has no second names, a copy.
bool keepAsBackup(const std::string &target, const std::string &backup)
{
    if (::link(target.c_str(), backup.c_str()) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    return copyFileWithBackup(fromPathBytes(target).c_str(), fromPathBytes(backup).c_str(), 0) == 0;
}

} // namespace

int32_t writeToolOutput(JobArgsClass *record, int mode)
{
    if (!record)
        return -3;
    if (!record->job)
        return -4;
    if (!record->result)
        return -3;
    const int32_t openFailed = mode == 2 ? -5 : -1;
    const StrStoreW name(record->job->outputFileName);
    // Without a name there is nothing to set aside, and ".bak" alone is no backup of it.
    if (mode != 2 && name.isEmpty()) {
        showRenameFailed(name);
        return -1;
    }
    const std::string target = toPathBytes(name.view());
    ReplacementFile replacement;
    if (name.isEmpty() || !replacement.open(target)) {
        showOpenFailed(name);
        return openFailed;
    }
    const char16_t *lineEnd = record->job->getLineEnd(record->config);
    if (record->result->reportLines.writeToFile(replacement.file(), lineEnd, 0) < 0)
        return -2;
    if (!replacement.finish())
        return -2;

    StrStoreW backupName(name);
    backupName << u".bak";
    const std::string backup = toPathBytes(backupName.view());
    bool setAside = false;
    if (mode != 2) {
        if (exists(backup) && ::unlink(backup.c_str()) != 0) {
            showDeleteFailed(backupName);
            return -1;
        }
        // A file that is not there yet has nothing to keep.
        if (exists(target)) {
            if (!keepAsBackup(target, backup)) {
                showRenameFailed(name);
                return -1;
            }
            setAside = true;
        }
    }
    if (!replacement.replace(target)) {
        if (setAside)
            ::unlink(backup.c_str());
        showOpenFailed(name);
        return openFailed;
    }
    if (setAside && !(record->config && (record->config->tools.flags & kKeepBackups)))
        ::unlink(backup.c_str());
    return 0;
}

} // namespace vtl
