#include "platform/forms/OsUtil.h"

#include "platform/files/DocumentOpener.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "platform/net/CurlLibrary.h"
#include "platform/forms/Notifier.h"
#include "platform/process/ProcessRunner.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vtl {

namespace {

bool pathExists(const std::string &path) noexcept
{
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string &path) noexcept
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAll(int fd, const char *data, size_t count) noexcept
{
    while (count > 0) {
        const ssize_t n = write(fd, data, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// Copies a regular file over another through a temporary file in the target's folder, so that
// the target is either the old file or the whole new one.
bool copyReplacing(const std::string &from, const std::string &to)
{
    if (from.empty() || to.empty())
        return false;
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    std::string temp = to + ".XXXXXX";
    const int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(out, buffer, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    close(in);
    ok = ok && fchmod(out, st.st_mode & 07777) == 0 && fsync(out) == 0;
    ok = close(out) == 0 && ok;
    ok = ok && rename(temp.c_str(), to.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

std::string joinPath(const StrStoreW &folder, const char16_t *name)
{
    std::string path = toUtf8(folder.view());
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + toUtf8(name ? std::u16string_view(name) : std::u16string_view());
}

} // namespace

bool openDocument(void *, const char16_t *path, uint32_t options)
{
    if (!path || !*path)
        return false;
    StrStoreW text(path);
    text.trimWhitespace(0);
    if ((options & openopt::kFileUrl) && !cc::startsWithNoCase(text.view(), u"file://"))
        text.prepend(u"file://");
    std::u16string target(text.view());
    // A name that begins with "-" would be read as an option of the opener.
    if (!target.empty() && target[0] == u'-')
        target.insert(0, u"./");
    if (openDocument(OpenRequest{target, {}}).opened)
        return true;
    std::u16string message = u"The operating system was unable to open the document \"";
    message += path;
    message += u"\". If this document is a URL or HTML document, then you may need an installed web browser "
               u"and/or an active Internet connection to view it. Otherwise, you may need to tell Windows to "
               u"associate a program with the file extension of the document.";
    notify(message, u"Error: Could Not Open Document", MB_ICONERROR | kSetForeground);
    return false;
}

std::vector<std::u16string> programArguments(const StrStoreW &arguments, const StrStoreW &program, uint32_t options)
{
    std::vector<std::u16string> argv;
    const std::u16string_view p = program.view();
    if (options & startopt::kApplicationName) {
        argv.emplace_back(p);
        if (arguments.isNotEmpty())
            argv.emplace_back(arguments.view());
        return argv;
    }
    size_t first = 0;
    while (first < p.size() && cc::isSpace(p[first]))
        ++first;
    const bool quoted = first < p.size() && (p[first] == u'"' || p[first] == u'\'');
    if (quoted || ((options & startopt::kProgramAsIs) && !isRegularFile(toUtf8(p))))
        argv = splitCommandWords(p);
    else
        argv.emplace_back(p);
    if (options & startopt::kArgumentList) {
        for (std::u16string &word : splitCommandWords(arguments.view()))
            argv.push_back(std::move(word));
    } else {
        argv.emplace_back(arguments.view());
    }
    return argv;
}

int startProgram(void *, int, const StrStoreW &arguments, const StrStoreW &program, uint32_t options)
{
    const std::vector<std::u16string> words = programArguments(arguments, program, options);
    std::vector<std::string> argv;
    argv.reserve(words.size());
    for (const std::u16string &word : words)
        argv.push_back(toUtf8(word));
    ProcessOptions run;
    run.wait = (options & startopt::kWait) != 0;
    if (!argv.empty() && runProcess(argv, run).started)
        return 1;
    std::u16string message = u"There was an error starting the application \"";
    message += program.view();
    message += u"\".";
    notify(message, u"Error Starting Application", MB_ICONERROR | kSetForeground);
    return -1;
}

int startApplication(void *parentWindow, int showBase, const StrStoreW &file, const StrStoreW &program, uint32_t)
{
    StrStoreW argument(file);
    // A name that begins with "-" would be read as an option of the program.
    if (argument.view().substr(0, 1) == u"-")
        argument.prepend(u"./");
    return startProgram(parentWindow, showBase, argument, program, 0);
}

int copyFileWithBackup(const char16_t *source, const char16_t *target, uint32_t options)
{
    const std::string from = toPathBytes(source ? std::u16string_view(source) : std::u16string_view());
    const std::string to = toPathBytes(target ? std::u16string_view(target) : std::u16string_view());
    if ((options & copyopt::kKeepTarget) && pathExists(to))
        return 2;
    bool backupFailed = false;
    // Without a target there is nothing to back up.
    if ((options & copyopt::kBackup) && pathExists(to)) {
        const std::string backup = to + ".bak";
        if ((options & copyopt::kKeepBackup) && pathExists(backup))
            return 1;
        backupFailed = !copyReplacing(to, backup);
    }
    if (!copyReplacing(from, to))
        return -1;
    return backupFailed ? -2 : 0;
}

void copyFileFromFolders(const char16_t *name, const char16_t *destination, const StrStoreW &first,
                         const StrStoreW &second, uint32_t options)
{
    const std::u16string target = fromUtf8(joinPath(StrStoreW(destination ? destination : u""), name));
    if (first.isNotEmpty()) {
        const int r = copyFileWithBackup(fromUtf8(joinPath(first, name)).c_str(), target.c_str(), options);
        if (r == 1 || r == 2)
            return;
    }
    if (second.isNotEmpty())
        copyFileWithBackup(fromUtf8(joinPath(second, name)).c_str(), target.c_str(), options);
}

void deleteFileWithRetries(const char16_t *path)
{
    if (!path || !*path)
        return;
    const std::string file = toUtf8(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (unlink(file.c_str()) == 0 || errno == ENOENT)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

bool closeFileReportingError(void *, std::FILE *file)
{
    if (!file)
        return true;
    if (std::fclose(file) == 0)
        return true;
    notify(u"There was an error closing the file.", u"Error", MB_ICONERROR);
    return false;
}

bool copyTextLimited(char16_t *destination, const char16_t *source, size_t size) noexcept
{
    if (size == 0 || !destination)
        return false;
    const size_t length = wideLength(source);
    if (length < size) {
        if (length)
            std::memcpy(destination, source, length * sizeof(char16_t));
        destination[length] = 0;
        return true;
    }
    std::memcpy(destination, source, (size - 1) * sizeof(char16_t));
    destination[size - 1] = 0;
    return false;
}

const char16_t *yesNoText(bool value) noexcept
{
    return value ? u"YES" : u"NO";
}

const char16_t *getOptionsMenuCaption(int kind) noexcept
{
    // Current desktops draw the drop-down mark.
    return kind == 1 ? u"Options \u2BC6" : nullptr;
}

bool isOpenSslAvailable() noexcept
{
    const CurlLibrary *curl = curlLibrary();
    const curl_version_info_data *info = curl ? curl->version_info(CURLVERSION_NOW) : nullptr;
    return info && (info->features & CURL_VERSION_SSL);
}

int containsNulByte(const void *bytes, size_t count) noexcept
{
    return bytes && count && std::memchr(bytes, 0, count) ? 1 : 0;
}

bool wasCalledBefore() noexcept
{
    static std::atomic<bool> called{false};
    return called.exchange(true);
}

} // namespace vtl
