// The built-ins that reach outside the document: open a program or file, test, read, write
// and delete files, read a file's time and a line of the job's document, format the date and
// time, play a sound, sleep, draw a random number, set the process priority, and reset the
// engine's link cache and cookies.
//
// Starting programs and changing files act only while the destructive-functions switch is on.
// Programs run through the process runner with an argument vector, never through a shell.
#include "core/DateFormat.h"
#include "core/Utf.h"
#include "language/BuiltinArgs.h"
#include "language/BuiltinServices.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"
#include "platform/files/DocumentOpener.h"
#include "platform/files/FileStoreW.h"
#include "platform/process/ProcessRunner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace vtl {

namespace {

constexpr int32_t kShellReferenceCode = 2012061501;
constexpr int32_t kShellArrayCode = 2012061502;
constexpr int32_t kNegativeRandomCode = 2005081901;
constexpr int32_t kBadPriorityCode = 98122401;
// resetLinkCache(n) tries at most this often, a second apart: a link check told to stop is
// gone long before the last try.
constexpr int32_t kMaxLinkCacheResetTries = 3;

// Results of opening through the shell: above 32 is success; the others are the shell's
// error values.
constexpr int kShellOk = 42;
// The error values all stay at or below 32, because process_ShellExecute takes anything above 32
// as success. A script sees them under the key "returncode".
constexpr int kShellOutOfResources = 0;
constexpr int kShellFileNotFound = 2;
constexpr int kShellPathNotFound = 3;
constexpr int kShellAccessDenied = 5;
constexpr int kShellOutOfMemory = 8;
constexpr int kShellNoAssociation = 31;

// --- Starting programs

bool isDirectory(const std::string &path)
{
    // stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
    // examined gives false.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isExecutableFile(const std::string &path)
{
    // The file type is tested as well as the permission, because folders commonly carry the
    // execute bit too.
    return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

bool isOnPath(const std::string &name)
{
    const char *path = std::getenv("PATH");
    // Without a PATH variable the two usual system folders are searched.
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty entry means the current folder. For "/usr/bin::/opt" and the name "x", the
        // candidates are "/usr/bin/x", "./x" and "/opt/x", in that order.
        std::string candidate(folder.empty() ? std::string_view(".") : folder);
        candidate += '/';
        candidate += name;
        if (isExecutableFile(candidate))
            return true;
        // No further colon, so the entry just tried was the last one.
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

// A URL-like text ("scheme:..."), which only the desktop's opener can open.
bool hasUrlScheme(std::string_view text)
{
    const size_t colon = text.find(':');
    // At least two characters must stand before the colon, so a drive letter as in "C:\dir" is not
    // taken for a scheme, while "mailto:" is.
    if (colon == std::string_view::npos || colon < 2)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        // The first character must be a letter; digits, "+", "-" and "." are allowed only after
        // it.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return false;
    }
    return true;
}

// Splits parameters as a Windows command line is split into arguments: white space separates,
// double quotes group, 2n backslashes before a quote give n backslashes and a quote that
// groups, 2n+1 give n backslashes and a literal quote, other backslashes stand as written, and
// two quotes inside a quoted part give one literal quote.
std::vector<std::u16string> splitWindowsCommandLine(std::u16string_view text)
{
    std::vector<std::u16string> words;
    size_t i = 0;
    const size_t n = text.size();
    while (true) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        // Tested after skipping white space, so blanks at the end of the text do not add an empty
        // argument.
        if (i >= n)
            return words;
        std::u16string word;
        bool quoted = false;
        // White space ends a word only outside quotes. An unclosed quote therefore runs to the end
        // of the text.
        while (i < n && (quoted || (text[i] != u' ' && text[i] != u'\t'))) {
            if (text[i] == u'\\') {
                size_t slashes = 0;
                while (i < n && text[i] == u'\\')
                    ++slashes, ++i;
                if (i < n && text[i] == u'"') {
                    // Three backslashes and a quote give one backslash and a literal quote, which
                    // is consumed here. Two backslashes and a quote give one backslash, and the
                    // quote is left for the next pass to open or close a group.
                    word.append(slashes / 2, u'\\');
                    if (slashes % 2) {
                        word += u'"';
                        ++i;
                    }
                } else {
                    // No quote follows, so the run is copied whole; paths such as C:\dir\file come
                    // through unchanged.
                    word.append(slashes, u'\\');
                }
                continue;
            }
            if (text[i] == u'"') {
                // Two quotes inside a group add one quote and keep the group open: "a""b" becomes
                // the single word a"b.
                if (quoted && i + 1 < n && text[i + 1] == u'"') {
                    word += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            word += text[i++];
        }
        // Added even when empty, so a pair of quotes with nothing between them passes an empty
        // argument.
        words.push_back(std::move(word));
    }
}

// Turns the system's error number for a failed start into one of the shell's values. Errors
// without a counterpart all become kShellOutOfResources.
int shellErrorOf(int error)
{
    switch (error) {
    case ENOENT: return kShellFileNotFound;
    case EACCES:
    case EPERM: return kShellAccessDenied;
    case ENOMEM: return kShellOutOfMemory;
    default: return kShellOutOfResources;
    }
}

// Opens a file with the verb "open" and does not wait: a program is started with the
// parameters; anything else (a document, a folder, a URL) goes to the desktop's opener.
int shellOpen(const StrStoreW &file, const StrStoreW *parameters, const StrStoreW *directory)
{
    const std::string name = toUtf8(file.view());
    const std::string folder = directory ? toUtf8(directory->view()) : std::string();
    if (name.empty())
        return kShellFileNotFound;
    // A given folder must exist whatever is to be opened; this is settled before the name is
    // looked at.
    if (!folder.empty() && !isDirectory(folder))
        return kShellPathNotFound;
    const bool hasSlash = name.find('/') != std::string::npos;
    // A relative name with a slash is taken from the given folder: "bin/tool" with "/opt" is
    // tested as "/opt/bin/tool". Absolute names and names without a slash stay as they are.
    const std::string located = hasSlash && name[0] != '/' && !folder.empty() ? folder + "/" + name : name;
    // A bare name is searched along PATH only. A program that lies in the given folder but not on
    // PATH is therefore not started here and goes on to the desktop's opener.
    if (hasSlash ? isExecutableFile(located) : isOnPath(name)) {
        std::vector<std::string> argv{name};
        if (parameters)
            for (const std::u16string &word : splitWindowsCommandLine(parameters->view()))
                argv.push_back(toUtf8(word));
        ProcessOptions options;
        // Nothing waits for the program, so success below means that it was started, not that it
        // ended well.
        options.wait = false;
        options.workingDirectory = folder;
        const ProcessResult started = runProcess(argv, options);
        return started.started ? kShellOk : shellErrorOf(started.error);
    }
    // A document, a folder or a URL: the desktop's opener, given a path it can find from its
    // own folder.
    const std::string local = name[0] == '/' || folder.empty() ? name : folder + "/" + name;
    struct stat st {};
    const bool exists = ::stat(local.c_str(), &st) == 0;
    // An existing file goes first, even when its name looks like a URL. Only a name that is
    // neither on disk nor shaped like a URL is refused.
    if (!exists && !hasUrlScheme(name))
        return kShellFileNotFound;
    // A file is handed over with its folder joined on, a URL exactly as given.
    const OpenResult opened = openDocument(OpenRequest{fromUtf8(exists ? local : name), std::u16string()});
    if (opened.opened)
        return kShellOk;
    // The opener's exit code 2 is reported as a file not found, any other failure as a missing
    // association.
    return opened.exitCode == 2 ? kShellFileNotFound : kShellNoAssociation;
}

// The text of an array's element under the key, when it is a string or a number.
const StrStoreW *arrayTextByKey(VariableStore &value, const char16_t *key)
{
    // The returned pointer leads into the array's element, so it is good only while the array
    // stays unchanged. A missing key or element gives null.
    VariableArray *array = value.array();
    int32_t index = 0;
    if (!array || !array->findKey(key, 0, index))
        return nullptr;
    VariableStore *element = array->at(static_cast<uint32_t>(index));
    if (!element)
        return nullptr;
    if (element->isString())
        return &element->slot();
    return element->getNumberText();
}

int32_t process_ShellExecute(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for ShellExecute()");
    if (args.failed() || !args.open())
        return -1;
    InterpreterW &in = args.in;
    // The argument must be a reference and not an expression, because a failed open writes its
    // code back into the script's array.
    if (!in.acceptVariableSigil(args.program)) {
        args.program.reportError(kShellReferenceCode,
                                 StrStoreW(u"variable array reference required for ShellExecute()"));
        return -1;
    }
    PooledString name(in.stringPool);
    VariableStore *request = in.resolveVariableReference(*name, args.program, 0);
    if (args.failed())
        return -1;
    if (!request || !request->isArray()) {
        args.program.reportError(kShellArrayCode,
                                 StrStoreW(u"valid variable array reference required for ShellExecute()"));
        return -1;
    }
    // Results: 1 for opened, 0 for a failed open with the code stored in the array, 3 while
    // destructive functions are off, -3 without a "File" entry. Bad calls returned -1 above.
    int32_t result;
    const StrStoreW *file = arrayTextByKey(*request, u"File");
    if (!file) {
        result = -3;
    } else if (!in.isDestructiveFunctionsEnabled()) {
        result = 3;
    } else {
        // The texts are copied out of the script's array before use, so they no longer depend on
        // its elements. The original pointers serve below only to tell a missing entry from an
        // empty one.
        const StrStoreW fileText(*file);
        const StrStoreW *parameters = arrayTextByKey(*request, u"Parameters");
        const StrStoreW parameterText(parameters ? *parameters : StrStoreW());
        const StrStoreW *directory = arrayTextByKey(*request, u"Directory");
        const StrStoreW directoryText(directory ? *directory : StrStoreW());
        const int code =
            shellOpen(fileText, parameters ? &parameterText : nullptr, directory ? &directoryText : nullptr);
        if (code > 32) {
            result = 1;
        } else {
            result = 0;
            // Adds the key, or overwrites its value when the script's array already has one.
            request->getArrayElement(request->array()->findOrAddKey(u"returncode", 0))->setInt(code);
        }
    }
    args.close();
    return result;
}

// --- Files

void readPathArgument(BuiltinArgs &args, StrStoreW &path)
{
    // Does nothing after an earlier failure. It returns no status, so callers must ask
    // args.failed() before they use the path.
    if (!args.failed() && args.open())
        args.readText(path);
}

void process_deleteFile(const BuiltinCall &call, VariableStore &out)
{
    // Set first, so every early return gives 0.
    out.setInt(0);
    BuiltinArgs args(call, u" for deleteFile()");
    PooledString path(args.in.stringPool);
    readPathArgument(args, *path);
    // The whole call is read before anything is deleted, so a call with a syntax error removes no
    // file.
    if (args.failed() || !args.close())
        return;
    // With the switch off the result is 0, the same as for a deletion that failed.
    if (args.in.isDestructiveFunctionsEnabled())
        out.setInt(::unlink(toUtf8(path->view()).c_str()) == 0 ? 1 : 0);
}

void testPath(const BuiltinCall &call, VariableStore &out, bool folder, const char16_t *suffix)
{
    // The result stays undefined for a malformed call, which sets it apart from the 0 for a path
    // that does not exist.
    out.setUndefined();
    BuiltinArgs args(call, suffix);
    PooledString path(args.in.stringPool);
    readPathArgument(args, *path);
    if (args.failed() || !args.close())
        return;
    const std::string name = toUtf8(path->view());
    // For existsFile() anything that exists and is no folder counts, devices and pipes included,
    // so this is wider than isRegularFile. The empty path is ruled out before the file system is
    // asked.
    out.setInt((folder ? isDirectory(name) : (!name.empty() && !isDirectory(name) && ::access(name.c_str(), F_OK) == 0))
                   ? 1
                   : 0);
}

void process_existsFile(const BuiltinCall &call, VariableStore &out)
{
    testPath(call, out, false, u" for existsFile()");
}
void process_existsFolder(const BuiltinCall &call, VariableStore &out)
{
    testPath(call, out, true, u" for existsFolder()");
}

void process_getFileInfo(const BuiltinCall &call, VariableStore &out)
{
    out.setUndefined();
    BuiltinArgs args(call, u" for getFileInfo()");
    PooledString path(args.in.stringPool);
    readPathArgument(args, *path);
    // Without the second argument no bit is set and the result is undefined: the script must ask
    // for the write time explicitly.
    uint32_t flags = 0;
    if (args.optionalComma())
        flags = static_cast<uint32_t>(args.readInt());
    if (args.failed() || !args.close())
        return;
    // The only information there is: the time of the last write.
    constexpr uint32_t kLastWriteTime = 0x1;
    if (!(flags & kLastWriteTime) || path->isEmpty())
        return;
    // The file is opened, so it must be readable by this process, not merely present. The
    // close-on-exec flag keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(toUtf8(path->view()).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    // Success and type are kept in ok, so the descriptor can be closed before any return below. A
    // folder gives no information.
    const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    std::tm utc{};
    const std::time_t written = st.st_mtime;
    // The time is broken down in UTC, unlike date() and time(), which use local time.
    if (!ok || !::gmtime_r(&written, &utc))
        return;
    // The C structure counts years from 1900 and months from 0: a tm_year of 100 and a tm_mon of 2
    // are stored as year 2000 and month 3.
    const std::pair<const char16_t *, int32_t> fields[] = {
        {u"lastwrite_year", utc.tm_year + 1900}, {u"lastwrite_month", utc.tm_mon + 1}, {u"lastwrite_day", utc.tm_mday},
        {u"lastwrite_hour", utc.tm_hour},        {u"lastwrite_min", utc.tm_min},       {u"lastwrite_sec", utc.tm_sec},
    };
    out.setType(VariableStore::kArray);
    for (const auto &[key, number] : fields)
        out.getArrayElement(out.array()->findOrAddKey(key, 0))->setInt(number);
}

void process_readFile(const BuiltinCall &call, VariableStore &out)
{
    out.setUndefined();
    BuiltinArgs args(call, u" for readFile()");
    PooledString path(args.in.stringPool);
    readPathArgument(args, *path);
    // An optional second argument is evaluated and its number dropped.
    if (args.optionalComma())
        args.readInt();
    if (args.failed() || !args.close())
        return;
    // Reading a file needs the destructive-functions switch as well, although it changes nothing.
    // The result is then undefined, as for a file that cannot be loaded.
    if (path->isEmpty() || !args.in.isDestructiveFunctionsEnabled())
        return;
    FileStoreW file;
    // 65001 is the code page number of UTF-8. A negative result means that loading failed.
    if (file.loadFile(path->getString(), "rb", 65001, 0) < 0)
        return;
    StrStoreW text;
    file.getText(text, 0);
    out.setString(text.view());
}

int32_t process_writeFile(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041272: ", [&]() -> int32_t {
        BuiltinArgs args(call, u" for writeFile()");
        InterpreterW &in = args.in;
        PooledString path(in.stringPool);
        readPathArgument(args, *path);
        if (args.failed() || !args.comma())
            return 0;
        // Declared outside the branch below because value may point to it until the file has been
        // written.
        PooledValue scratch(in.valuePool);
        scratch->setUndefined();
        const VariableStore *value = scratch.operator->();
        // A variable is written from its own storage, without an extra copy at this point. Any
        // other argument is an expression and is evaluated into the scratch value.
        if (in.acceptVariableSigil(args.program)) {
            PooledString name(in.stringPool);
            value = in.resolveVariableReference(*name, args.program, 0);
        } else {
            args.readValue(*scratch);
        }
        uint32_t flags = 0;
        if (args.optionalComma())
            flags = static_cast<uint32_t>(args.readInt());
        if (args.failed() || !args.close())
            return 0;
        // Tested here although writeValueToFile tests it too, because the script gets 2 for an
        // undefined value where the function would give -2.
        if (!value || !value->isDefined())
            return 2;
        return writeValueToFile(in, *path, value, flags);
    });
}

void process_getSourceLine(const BuiltinCall &call, VariableStore &out)
{
    out.setUndefined();
    BuiltinArgs args(call, u" for getSourceLine()");
    if (args.failed() || !args.open())
        return;
    const int32_t line = args.readInt();
    if (args.failed())
        return;
    const BuiltinServices &services = builtinServices();
    StrStoreW text;
    // Lines count from 1. The result stays undefined for smaller numbers, when no service supplies
    // lines, and when the service finds no such line.
    if (line >= 1 && services.sourceLine && services.sourceLine(args.in, line, text))
        out.setString(text.view());
    args.close();
}

// --- Date and time

void formatNow(const BuiltinCall &call, VariableStore &out, bool date)
{
    BuiltinArgs args(call, date ? u" for date()" : u" for time()");
    if (args.failed() || !args.open())
        return;
    // The default pictures, used when the parentheses are empty. Parts in single quotes are
    // literal text, so five past two in the afternoon appears in the style of 02:05:00 PM.
    StrStoreW picture(date ? u"ddd',' MMM dd yyyy" : u"hh':'mm':'ss tt");
    // The ")" is consumed by hand here, while the other branch consumes it with close(). Each path
    // must do so exactly once.
    if (args.nextIs(tk::kRightParen)) {
        ++args.program.cursor;
    } else {
        PooledValue format(args.in.valuePool);
        format->setUndefined();
        args.readValue(*format);
        if (args.failed())
            return;
        picture = format->getStringPtr();
        args.close();
    }
    const std::string locale = datefmt::userLocale();
    std::u16string text;
    // The clock is read once and the whole text is formatted from that reading, so its parts
    // belong to the same moment.
    const SystemTime now = localSystemTime();
    const bool ok = date ? datefmt::formatDate(text, picture.getString(), now, locale.c_str())
                         : datefmt::formatTime(text, picture.getString(), now, locale.c_str());
    // A failed format raises no program error: the message itself becomes the value, and the
    // script goes on with it.
    StrStoreW &result = out.asString();
    if (ok)
        result = std::u16string_view(text);
    else
        result = date ? u"error getting date or in date format" : u"error getting time or in time format";
}

void process_date(const BuiltinCall &call, VariableStore &out)
{
    formatNow(call, out, true);
}
void process_time(const BuiltinCall &call, VariableStore &out)
{
    formatNow(call, out, false);
}

// --- Sound, sleep, random numbers, priority

int32_t process_playSound(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for playSound()");
    if (args.failed() || !args.open())
        return 0;
    PooledString file(args.in.stringPool);
    args.readText(*file);
    uint32_t flags = 0;
    if (args.optionalComma())
        flags = static_cast<uint32_t>(args.readInt());
    if (args.failed())
        return 0;
    args.close();
    const BuiltinServices &services = builtinServices();
    // When the job has this flag set the call reports 1 without playing anything, so a script sees
    // it as played.
    if (services.jobFlag && services.jobFlag(args.in, 2000, 0x40000000))
        return 1;
    // The sound plays on while the program goes on (SND_ASYNC); nothing plays.
    constexpr uint32_t kSoundAsync = 0x1;
    constexpr uint32_t kSoundOff = 0x2;
    // kSoundOff or an empty file name plays nothing and gives 0. Otherwise, without kSoundAsync,
    // the last argument asks playSoundFile to wait.
    if ((flags & kSoundOff) || file->isEmpty())
        return 0;
    return playSoundFile(file->view(), !(flags & kSoundAsync)) ? 1 : 0;
}

void process_sleep(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for sleep()");
    if (args.failed() || !args.open())
        return;
    const int32_t milliseconds = args.readInt();
    if (args.failed())
        return;
    // The pause happens before the closing parenthesis is read. When sleepWithinRun answers false
    // the call ends at once and the parenthesis stays unread.
    if (!args.in.sleepWithinRun(args.program, milliseconds))
        return;
    args.close();
}

int32_t process_random(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for random()");
    if (args.failed() || !args.open())
        return 0;
    const int32_t n = args.readInt();
    if (args.failed())
        return 0;
    args.close();
    // A negative limit is an error set on the program; the 0 returned with it is only a filler.
    if (n < 0) {
        args.program.error->set(kNegativeRandomCode, u"argument must be non-negative for random()");
        return 0;
    }
    // Zero is answered directly because the remainder by zero is undefined. Otherwise the result
    // runs from 0 to n - 1: random(6) gives 0 to 5.
    return n == 0 ? 0 : std::rand() % n;
}

void process_setPriority(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for setPriority()");
    if (args.failed() || !args.open())
        return;
    const int32_t priority = args.readInt();
    if (args.failed())
        return;
    // The idle, normal and high priority classes as nice values; a change the process may not
    // make is left undone.
    static constexpr int kNice[] = {19, 0, -10};
    // The range check protects the table access: priorities 1 to 3 become indexes 0 to 2. A higher
    // nice value means a lower priority, so 1 is the idle class.
    if (priority < 1 || priority > 3) {
        args.program.error->set(kBadPriorityCode, u"invalid priority for setPriority()");
        return;
    }
    (void)::setpriority(PRIO_PROCESS, 0, kNice[priority - 1]);
    args.close();
}

// --- Link cache and cookies

bool process_resetLinkCache(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for resetLinkCache()");
    if (args.failed() || !args.open())
        return false;
    const int32_t tries = args.readInt();
    if (args.failed())
        return false;
    args.close();
    // A negative number is refused before the link check is asked to stop, so such a call has no
    // effect.
    if (tries < 0)
        return false;
    // resetLinkCache(10) makes at most 3 tries with 2 pauses between them, so it pauses for about
    // two seconds before it gives up.
    const int32_t bounded = std::min(tries, kMaxLinkCacheResetTries);
    const BuiltinServices &services = builtinServices();
    // The stop is requested once, ahead of the tries; the pauses between them give the link check
    // time to end.
    if (services.requestLinkCheckStop)
        services.requestLinkCheckStop();
    for (int32_t attempt = 1; attempt <= bounded; ++attempt) {
        // Without a reset service there is nothing to reset, and that counts as success. A
        // negative result means the try failed and may be repeated.
        if (!services.resetLinkCache || services.resetLinkCache() >= 0)
            return true;
        // No pause follows the last try, since nothing would come after it.
        if (attempt < bounded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    // With 0 the loop never runs: the call only requests the stop and reports true. In all other
    // cases every try has failed.
    return tries == 0;
}

void process_clearCookies(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for clearCookies()");
    // Both parentheses are read before the cookies are cleared, so a malformed call leaves them
    // alone.
    if (args.failed() || !args.open() || !args.close())
        return;
    if (const auto clear = builtinServices().clearCookies)
        clear();
}

} // namespace

int32_t writeValueToFile(InterpreterW &in, const StrStoreW &path, const VariableStore *value, uint32_t flags)
{
    // Results: 0 for written, -1 for a file error, -2 for no value and 3 while destructive
    // functions are off. The first and last tests come before the file is opened, so a refused
    // call neither creates nor empties it.
    if (!value || !value->isDefined())
        return -2;
    if (!in.isDestructiveFunctionsEnabled())
        return 3;
    const std::string name = toUtf8(path.view());
    const bool append = flags & kWriteAppend;
    // Asked before fopen, which creates a missing file and would make the answer always yes.
    const bool existed = ::access(name.c_str(), F_OK) == 0;
    std::FILE *file = std::fopen(name.c_str(), append ? "ab" : "wb");
    if (!file)
        return -1;
    bool ok = true;
    // The mark belongs only at the start of a file, so it is left out when appending to one that
    // already existed.
    if ((flags & kWriteByteOrderMark) && !(append && existed))
        ok = std::fwrite("\xEF\xBB\xBF", 1, 3, file) == 3;
    // Each item is converted in a copy, because convertToString works in place and the caller's
    // value is const. A missing array element is written as an empty text.
    auto writeItem = [&](const VariableStore *item) {
        VariableStore copy;
        if (item)
            copy = *item;
        std::string bytes = toUtf8(copy.convertToString(0).view());
        if (!(flags & kWriteNoLineFeed))
            bytes += '\n';
        // After the first failed write the rest are skipped, but the loop runs on and the file is
        // still closed below.
        ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    };
    // An array is written element by element, each followed by a line feed unless the flag forbids
    // it; nested values are converted to text like any other.
    if (const VariableArray *array = value->array()) {
        for (uint32_t i = 0; i < array->count(); ++i)
            writeItem(array->at(i));
    } else {
        writeItem(value);
    }
    // fclose stands first so that it runs even after a failed write. Its result counts too, since
    // buffered data may reach the disk only then.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 0 : -1;
}

void installSystemBuiltins(BuiltinTable &table)
{
    // The handlers differ in form: some return an integer or a boolean, some fill an output value,
    // some give nothing. The form registered here decides how a keyword's result is delivered.
    table.add(tk::kw_ShellExecute, &process_ShellExecute);
    table.add(tk::kw_deleteFile, &process_deleteFile);
    table.add(tk::kw_existsFile, &process_existsFile);
    table.add(tk::kw_existsFolder, &process_existsFolder);
    table.add(tk::kw_getFileInfo, &process_getFileInfo);
    table.add(tk::kw_readFile, &process_readFile);
    table.add(tk::kw_writeFile, &process_writeFile);
    table.add(tk::kw_getSourceLine, &process_getSourceLine);
    table.add(tk::kw_date, &process_date);
    table.add(tk::kw_time, &process_time);
    table.add(tk::kw_playSound, &process_playSound);
    table.add(tk::kw_sleep, &process_sleep);
    table.add(tk::kw_random, &process_random);
    table.add(tk::kw_setPriority, &process_setPriority);
    table.add(tk::kw_resetLinkCache, &process_resetLinkCache);
    table.add(tk::kw_clearCookies, &process_clearCookies);
}

} // namespace vtl
