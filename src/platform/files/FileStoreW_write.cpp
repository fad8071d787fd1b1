// Writing text files: the choice of code page and byte-order mark, the line writer, the opening
// of files (a file that is replaced is written aside and renamed over the old one, so that a
// failed write never leaves it half written), and the two conversions the writer uses.
#include "platform/files/FileStoreW.h"

#include "core/CodePage.h"
#include "core/Memory.h"
#include "core/Utf.h"
#include "platform/files/PendingRemovals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace vtl {

namespace {

struct Release {
    void operator()(void *block) const noexcept { mem::release(block); }
};

// A caller-owned block (mem heap) of at least `need` bytes; the old one goes when its capacity
// was known.
void ensureBlock(char *&buffer, int *capacity, uint64_t need, uint32_t flags, const char16_t *failText)
{
    // A null or negative capacity means the size of the old block is unknown. Such a block is
    // neither reused nor released here, so a caller that starts with a null buffer passes -1.
    const bool known = capacity && *capacity >= 0;
    if (buffer && known && uint64_t(*capacity) >= need)
        return;
    // Without flag 1 there are 1024 spare bytes, so a loop over lines seldom allocates. A first
    // UTF-8 line of 10 units needs 41 bytes and gets 1065, which then holds lines of up to 266
    // units.
    const uint64_t size = (flags & 1) ? need : need + 1024;
    // The size must fit the int that reports the capacity; a larger one is refused like a failed
    // allocation. The old block is still untouched when the exception leaves, so the caller keeps
    // ownership of it.
    char *block = size <= uint64_t(INT_MAX) ? static_cast<char *>(mem::allocate(size_t(size))) : nullptr;
    if (!block)
        throw Exception(failText);
    // The old contents are not carried over; the converters fill the block from its start.
    if (known)
        mem::release(buffer);
    buffer = block;
    if (capacity)
        *capacity = int(size);
}

// Collects the first failure of a run of writes.
struct ByteSink {
    std::FILE *file;
    // Holds the first error number. Once it is set, put and flush do nothing, so a later failure
    // can't hide the cause.
    int error = 0;

    bool failed() const noexcept { return error != 0; }
    void put(const void *bytes, size_t count) noexcept
    {
        if (error || count == 0)
            return;
        // 0 stands for success here, so a short write that leaves errno at 0 is reported as EIO.
        if (std::fwrite(bytes, 1, count, file) != count)
            error = errno ? errno : EIO;
    }
    void putText(const char *text) noexcept { put(text, std::strlen(text)); }
    void flush() noexcept
    {
        // fwrite may only have filled the stream's buffer, so a full disk can first show up here.
        if (!error && std::fflush(file) != 0)
            error = errno ? errno : EIO;
    }
};

// Up to the first 0 unit, in the given byte order.
void putUtf16(ByteSink &sink, std::string &work, const char16_t *text, bool bigEndian)
{
    // The work string belongs to the caller and keeps its memory from line to line. Each line then
    // goes out in a single put.
    work.clear();
    for (const char16_t *p = text; *p; ++p) {
        // The unit 0x0041 has low byte 41 and high byte 00: little-endian output is 41 00,
        // big-endian output 00 41.
        const char low = char(*p & 0xFF), high = char(*p >> 8);
        work += bigEndian ? high : low;
        work += bigEndian ? low : high;
    }
    sink.put(work.data(), work.size());
}

// Builds a text such as: can't write "a.txt"; error 28: and the system's wording. With an empty
// path the quoted part is left out, as writeFileEx knows just the stream and no name.
StrStoreW systemErrorText(const char16_t *what, std::u16string_view path, int error)
{
    StrStoreW text(what);
    if (!path.empty())
        text << u" \"" << path << u"\"";
    text << u"; error " << error << u": " << std::u16string_view(detail::runtimeErrorText(error));
    return text;
}

// A file being written: either the file itself (appending, or a file that is no regular file)
// or a temporary file beside it that replaces it once everything is written.
struct OutputFile {
    // Null until open succeeds and again after finish; the destructor goes by it. A failed open
    // leaves it null and temporary empty, so open may be called again on the same object.
    std::FILE *file = nullptr;
    // The path that finish renames onto. After open it may differ from the path given, because a
    // link is resolved first.
    std::string target;
    std::string temporary; // empty when writing in place
    int pendingSlot = -1;  // the temporary file, removed if the host is interrupted

    // 0, or the error number. With replaceName whatever has the name is replaced by a file.
    int open(const std::string &path, uint32_t flags, int fileMode = -1)
    {
        target = path;
        // Must be tested before plain appending, which would follow a link at that name.
        if ((flags & FileStoreW::kWriteAppend) && (flags & FileStoreW::kWriteReplaceName))
            return openAppendingNoLink();
        // Appending has to keep the old contents, so it works on the file itself and has no
        // temporary file to fall back on. The e in the mode keeps the descriptor from being
        // inherited by programs that are started.
        if (flags & FileStoreW::kWriteAppend)
            return openInPlace("abe");
        struct stat info;
        bool exists = false;
        if (flags & FileStoreW::kWriteReplaceName) {
            // lstat looks at the name itself. A link is not a regular file, so exists stays false,
            // the new file gets default permissions, and the rename replaces the link while the
            // file it points at is left alone.
            if (::lstat(target.c_str(), &info) == 0) {
                if (S_ISDIR(info.st_mode))
                    return EISDIR;
                exists = S_ISREG(info.st_mode);
            }
        } else {
            if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
                // Through a link the file it points at is replaced, not the link.
                if (char *real = ::realpath(target.c_str(), nullptr)) {
                    target = real;
                    std::free(real);
                }
            }
            // This stat refills info for the file behind any link. The fchmod further down takes
            // the permissions from it, so nothing in between may overwrite info.
            if (::stat(target.c_str(), &info) == 0) {
                if (S_ISDIR(info.st_mode))
                    return EISDIR;
                // Renaming a temporary file over a device or pipe would put an ordinary file in
                // its place.
                if (!S_ISREG(info.st_mode))
                    return openInPlace("wbe"); // devices and pipes are written as they are
                // A rename needs write permission for the folder, not for the file it replaces.
                // Without this check a write-protected file would be replaced all the same.
                if (::access(target.c_str(), W_OK) != 0)
                    return errno; // a read-only file stays read-only
                exists = true;
            }
        }
        // The temporary file lies in the target's own folder because rename can't cross file
        // systems. For "/d/x.txt" the name is like "/d/.x.txt.123.tmp", for a bare "x.txt" it is
        // like "./.x.txt.123.tmp".
        const size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        // A path that ends in "/" names a folder and leaves no file name.
        if (base.empty())
            return EISDIR;
        // One generator per thread, so that concurrent saves need no lock.
        thread_local std::mt19937_64 random{std::random_device{}()};
        int fd = -1;
        // O_EXCL makes creation fail when the name is already taken, by a file or by a link. That
        // case alone is tried again with another number; other errors, such as a missing folder,
        // end the loop at once.
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = folder + (slash == std::string::npos ? "/." : ".") + base + "." +
                        std::to_string(random() % 1000000000u) + ".tmp";
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                const int error = errno;
                temporary.clear();
                return error;
            }
        }
        if (fd < 0) {
            temporary.clear();
            return EEXIST;
        }
        // Registered before the first byte is written, so that an interruption during the write is
        // covered too.
        pendingSlot = pendingremoval::remember(temporary, false);
        // A given fileMode wins over the permissions of the replaced file; with neither, the new
        // file keeps 0666 less the umask. It takes a separate call because the umask also cuts the
        // mode passed to open. A failure here does not stop the save.
        if (fileMode >= 0 || exists)
            (void)::fchmod(fd, fileMode >= 0 ? static_cast<mode_t>(fileMode) & 07777 : info.st_mode & 07777);
        // From here on the stream owns the descriptor and fclose closes it. If fdopen fails, both
        // the descriptor and the temporary file have to be cleaned up by hand.
        file = ::fdopen(fd, "wb");
        if (!file) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            pendingremoval::forget(pendingSlot);
            temporary.clear();
            return error;
        }
        return 0;
    }

    // Closes the file; with ok, a temporary file replaces the target. 0 or the error number.
    int finish(bool ok)
    {
        // The order matters: flush the stream, sync the data to disk, close, then rename. A rename
        // before the sync could leave the name on a file whose contents are lost in a crash. The
        // first error is the one returned, and with ok false the result is 0, so the caller must
        // remember its own failure.
        int error = 0;
        if (ok && std::fflush(file) != 0)
            error = errno ? errno : EIO;
        if (ok && !error && !temporary.empty() && ::fsync(fileno(file)) != 0)
            error = errno ? errno : EIO;
        // The stream is closed in every case, but a failure to close counts only if all went well
        // before.
        if (std::fclose(file) != 0 && ok && !error)
            error = errno ? errno : EIO;
        file = nullptr;
        // A file written in place has nothing to rename or remove; what has reached it stays, even
        // after a failure.
        if (temporary.empty())
            return error;
        if (ok && !error && std::rename(temporary.c_str(), target.c_str()) != 0)
            error = errno ? errno : EIO;
        // Up to a successful rename the target still has its old contents, so dropping the
        // temporary file undoes the whole save.
        if (!ok || error)
            ::unlink(temporary.c_str());
        // Given up only after the rename or removal, so the registration lasts as long as the
        // temporary name does.
        pendingremoval::forget(pendingSlot);
        pendingSlot = -1;
        return error;
    }

    // Reached with an open file when an exception, such as a failed allocation in a converter,
    // skips finish. The temporary file is then discarded and the target stays as it was.
    ~OutputFile()
    {
        if (file)
            finish(false);
    }

private:
    int openInPlace(const char *mode)
    {
        file = std::fopen(target.c_str(), mode);
        return file ? 0 : (errno ? errno : EIO);
    }

    // Appends to the file of the name itself: a link there is refused (ELOOP), not followed.
    int openAppendingNoLink()
    {
        // O_NOFOLLOW covers the last part of the path; links among its folders are still followed.
        // O_NOCTTY keeps a terminal opened by name from becoming the controlling terminal of the
        // process.
        const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno ? errno : EIO;
        file = ::fdopen(fd, "ab");
        if (!file) {
            const int error = errno ? errno : EIO;
            ::close(fd);
            return error;
        }
        return 0;
    }
};

} // namespace

// --- Conversions

int StrStoreW::convertUnicodeToUtf8(const char16_t *text, char *&buffer, int *capacity, int count, uint32_t flags)
{
    // Returns the number of bytes including the closing 0, or -1 for a null text. An empty text
    // therefore gives 1.
    if (!text)
        return -1;
    if (count < 0)
        count = int(wideLength(text));
    // Four bytes per unit is a safe upper bound: a single unit takes at most three, and a
    // surrogate pair takes four for two units. The product is computed in 64 bits so that a long
    // text can't overflow it.
    ensureBlock(buffer, capacity, uint64_t(count) * 4 + 1, flags,
                u"StrStoreW::convertUnicodeToUtf8(): new char[] failed");
    unsigned char *out = reinterpret_cast<unsigned char *>(buffer);
    for (int i = 0; i < count; ++i) {
        uint32_t c = text[i];
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98
        // 80. The test of i + 1 against count keeps a high surrogate at the end from reading past
        // the text.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form and becomes the replacement
            // character.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    *out++ = 0;
    return int(out - reinterpret_cast<unsigned char *>(buffer));
}

int StrStoreW::convertWideCharToMultiByte(const char16_t *text, char *&buffer, int codePage, int *capacity, int count,
                                          uint32_t flags)
{
    // Unlike the UTF-8 conversion, the result counts no closing 0, and this method adds none.
    // Callers must go by the returned length; -4 is a negative code page, -1 a null text.
    if (codePage < 0)
        return -4;
    if (!text)
        return -1;
    if (count < 0)
        count = int(wideLength(text));
    // The first call measures and the second one fills the block. An empty text skips both calls
    // but still gets a block.
    const int n = count > 0 ? wideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr) : 0;
    ensureBlock(buffer, capacity, uint64_t(n) + 2, flags,
                u"StrStoreW::convertWideCharToMultiByte(): new char[] failed");
    if (n > 0)
        wideCharToMultiByte(codePage, 0, text, count, buffer, n, nullptr, nullptr);
    return n;
}

// Passes the stored length, so the text need not be scanned for its end.
int convertStrStoreToUtf8(const StrStoreW &line, char *&buffer, int *capacity, uint32_t flags)
{
    return StrStoreW::convertUnicodeToUtf8(line.getString(), buffer, capacity, line.length(), flags);
}

// --- Writing

namespace {

// The code page and mark that the write flags select for a store.
void chooseEncoding(const FileStoreW &store, uint32_t flags, int32_t &codePage, bool &mark)
{
    // The four explicit encodings win in the order tested, and the store's own code page counts
    // only without them. The ForAnsi flags apply only if that code page is 0 or negative. A store
    // with code page -1 and kWriteUtf8NoBomForAnsi gives UTF-8 without a mark.
    mark = store.writeBom != 0;
    if (flags & FileStoreW::kWriteUtf16LE) {
        codePage = 1200;
    } else if (flags & FileStoreW::kWriteAnsi) {
        codePage = 0;
    } else if (flags & FileStoreW::kWriteUtf8) {
        codePage = CP_UTF8;
    } else if (flags & FileStoreW::kWriteUtf16BE) {
        codePage = 1201;
    } else {
        codePage = store.codePage < 0 ? 0 : store.codePage;
        if (codePage == 0) {
            if (flags & (FileStoreW::kWriteUtf8ForAnsi | FileStoreW::kWriteUtf8NoBomForAnsi)) {
                codePage = CP_UTF8;
                if (flags & FileStoreW::kWriteUtf8NoBomForAnsi)
                    mark = false;
            } else if (flags & FileStoreW::kWriteUtf16ForAnsi) {
                codePage = 1200;
            }
        }
    }
    // Comes last so that it overrides the store's setting whichever encoding was chosen.
    if (flags & FileStoreW::kWriteNoBom)
        mark = false;
}

} // namespace

// Writes the lines, each followed by lineEnd, to a stream the caller owns and closes. A negative
// cp takes the store's code page and a bom of -1 its writeBom setting; a null lineEnd means CR LF.
// Returns 0, or -1 with the reason in status().
int FileStoreW::writeFileEx(std::FILE *file, int32_t cp, int bom, const char16_t *lineEnd, uint32_t flags)
{
    // A packed text is written where it lies, without unpacking it: the outside checkers' workers
    // write copies of the document while the engine's thread reads it.
    if (flags & kWriteFreeLines)
        unpack();
    StrStoreW scratch;
    // For a packed text the reference points at scratch, so it is valid only until the next call.
    // The loops finish with one line before they ask for the next.
    auto lineAt = [&](int i) -> const StrStoreW & {
        if (!packed_)
            return *lines.items[i];
        scratch = getLineView(i);
        return scratch;
    };
    if (!file) {
        status().set(ErrorStoreW::kTextOnlyCode, u"writeFileEx() passed a nullptr FILE *");
        return -1;
    }
    if (cp < 0 && codePage >= 0)
        cp = codePage;
    bool mark = bom == -1 ? writeBom != 0 : bom != 0;
    // A mark belongs at the start of a file; when appending it would land in the middle of the
    // text.
    if (flags & kWriteAppend)
        mark = false;
    if (!lineEnd)
        lineEnd = u"\r\n";
    // Both values mean the system's ANSI code page and skip the validity check. No mark is written
    // for them.
    const bool ansi = cp == 0 || cp == -1;
    if (!ansi && !isValidCodePage(cp)) {
        // Every line would come out empty: refuse rather than write a file of line ends.
        StrStoreW text(u"writeFileEx(): unsupported codepage ");
        text << int(cp);
        status().set(ErrorStoreW::kTextOnlyCode, text);
        return -1;
    }

    ByteSink sink{file};
    const int count = getLineCount();
    if (ansi) {
        char *endCache = nullptr, *cache = nullptr;
        // Holds references to the pointers, not copies, because getStringA is handed the pointers
        // themselves. The destructor thus frees whatever they hold at the end, also when an
        // exception is thrown.
        struct Caches {
            char *&a, *&b;
            ~Caches()
            {
                mem::release(a);
                mem::release(b);
            }
        } caches{endCache, cache};
        const char *end = StrStoreW(lineEnd).getStringA(endCache, CP_ACP);
        const std::string ending(end);
        for (int i = 0; i < count && !sink.failed(); ++i) {
            sink.putText(lineAt(i).getStringA(cache, CP_ACP));
            sink.put(ending.data(), ending.size());
        }
    } else if (cp == 1200 || cp == 1201) {
        const bool bigEndian = cp == 1201;
        std::string work, ending;
        if (mark)
            sink.put(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
        // The line end is encoded once, ahead of the loop, in the same byte order as the text.
        for (const char16_t *p = lineEnd; *p; ++p) {
            ending += bigEndian ? char(*p >> 8) : char(*p & 0xFF);
            ending += bigEndian ? char(*p & 0xFF) : char(*p >> 8);
        }
        for (int i = 0; i < count && !sink.failed(); ++i) {
            putUtf16(sink, work, lineAt(i).getString(), bigEndian);
            sink.put(ending.data(), ending.size());
        }
    } else if (cp == CP_UTF8) {
        char *end = nullptr, *buffer = nullptr;
        struct Blocks {
            char *&a, *&b;
            ~Blocks()
            {
                mem::release(a);
                mem::release(b);
            }
        } blocks{end, buffer};
        // -1 tells ensureBlock that there is no block yet. After the first line it holds the real
        // size, and the block is reused or replaced as needed.
        int endCapacity = -1, capacity = -1;
        // Flag 1 asks for the exact size, as the line end is converted just once. The lines pass 0
        // and get the spare bytes.
        StrStoreW::convertUnicodeToUtf8(lineEnd, end, &endCapacity, -1, 1);
        if (mark)
            sink.put("\xEF\xBB\xBF", 3);
        for (int i = 0; i < count && !sink.failed(); ++i) {
            convertStrStoreToUtf8(lineAt(i), buffer, &capacity, 0);
            sink.putText(buffer);
            sink.putText(end);
        }
    } else {
        char *end = nullptr, *buffer = nullptr;
        struct Blocks {
            char *&a, *&b;
            ~Blocks()
            {
                mem::release(a);
                mem::release(b);
            }
        } blocks{end, buffer};
        int endCapacity = -1, capacity = -1;
        const int endBytes = StrStoreW::convertWideCharToMultiByte(lineEnd, end, cp, &endCapacity, -1, 1);
        for (int i = 0; i < count && !sink.failed(); ++i) {
            const StrStoreW &line = lineAt(i);
            const int bytes =
                StrStoreW::convertWideCharToMultiByte(line.getString(), buffer, cp, &capacity, line.length(), 0);
            // The buffer has no closing 0 here, so the byte count decides how much is written. An
            // empty line or a failed conversion adds nothing but the line end.
            if (bytes > 0)
                sink.put(buffer, size_t(bytes));
            if (endBytes > 0)
                sink.put(end, size_t(endBytes));
        }
    }
    // Flushed before the result is judged, as errors of buffered writes may appear only now.
    sink.flush();
    if (sink.failed()) {
        status().set(ErrorStoreW::kTextOnlyCode, systemErrorText(u"writing failed in writeFileEx()", u"", sink.error));
        return -1;
    }
    if (flags & kWriteFreeLines) {
        lines.clear();
        lastLineText = nullptr;
    }
    return 0;
}

int FileStoreW::writeToFile(std::FILE *file, const char16_t *lineEnd, uint32_t flags)
{
    int32_t cp = 0;
    bool mark = false;
    chooseEncoding(*this, flags, cp, mark);
    // Passes 1 or 0, not -1, so that writeFileEx does not fall back to writeBom and undo a mark
    // that the flags switched off.
    return writeFileEx(file, cp, mark ? 1 : 0, lineEnd, flags);
}

// Chooses the encoding from the flags, writes through OutputFile and reports each failure in
// status(). Returns 0 or -1.
int FileStoreW::saveFile(const StrStoreW &path, const char16_t *lineEnd, uint32_t flags)
{
    OutputFile output;
    if (const int error = output.open(toPathBytes(path.view()), flags)) {
        StrStoreW text(u"can't open \"");
        text << path << u"\" for writing; error " << error << u": "
             << std::u16string_view(detail::runtimeErrorText(error));
        status().set(2016062100, text);
        return -1;
    }
    int32_t cp = 0;
    bool mark = false;
    chooseEncoding(*this, flags, cp, mark);
    // The lines go only once the file is safely in place.
    const bool written = writeFileEx(output.file, cp, mark ? 1 : 0, lineEnd, flags & ~kWriteFreeLines) == 0;
    // Called after a failed write too, to close the stream and drop the temporary file. It then
    // returns 0, so the status set by writeFileEx is kept and the test below returns -1.
    if (const int error = output.finish(written)) {
        status().set(ErrorStoreW::kTextOnlyCode, systemErrorText(u"can't write", path.view(), error));
        return -1;
    }
    if (!written)
        return -1;
    if (flags & kWriteFreeLines) {
        lines.clear();
        lastLineText = nullptr;
    }
    return 0;
}

// Differs from saveFile in that the caller gives the code page, the mark and, if wanted, the
// permissions of the new file. fileMode has no effect on a file that is written in place.
int FileStoreW::saveFileWithRetries(const char16_t *path, int32_t cp, int bom, const char16_t *lineEnd, uint32_t flags,
                                    int fileMode)
{
    // Used for the error text alone; OutputFile picks the real mode itself.
    const char16_t *mode = (flags & kWriteAppend) ? u"ab" : u"wb";
    const std::u16string_view name(path ? path : u"");
    OutputFile output;
    int error = -1;
    // Up to five attempts with 200 ms between them, so a lasting failure blocks the calling thread
    // for about 0.8 seconds. Only the opening is repeated; a failed write is not.
    for (int tried = 0; tried < 5 && error != 0; ++tried) {
        if (tried > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        error = path ? output.open(toPathBytes(name), flags, fileMode) : ENOENT;
    }
    if (error) {
        StrStoreW text(u"cannot open \"");
        text << name << u"\" for writing with mode \"" << mode << u"\"; is there a write permission problem?";
        status().set(2011072604, text);
        return -1;
    }
    const bool written = writeFileEx(output.file, cp, bom, lineEnd, flags & ~kWriteFreeLines) == 0;
    if (const int failed = output.finish(written)) {
        status().set(ErrorStoreW::kTextOnlyCode, systemErrorText(u"can't write", name, failed));
        return -1;
    }
    if (!written)
        return -1;
    if (flags & kWriteFreeLines) {
        lines.clear();
        lastLineText = nullptr;
    }
    return 0;
}

} // namespace vtl
