/*
 * Checks the exact bytes a FileStoreW writes and what a write or save leaves behind in the store
 * and in the folder. The write tests fill a store, send it through writeToFile or writeFileEx into
 * an unnamed temporary file and compare what is read back. The save tests use real paths with
 * saveFile and saveFileWithRetries, and also look at permissions, links and leftover files.
 * Another group calls the StrStoreW converters directly and pins down their return values, buffer
 * sizes and buffer ownership. The stores are local to each test, so no test relies on lines or
 * settings from another.
 */
#include "platform/files/FileStoreW.h"

#include "FileStoreWTestUtil.h"
#include "core/Memory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace vtl {
namespace {

using test::Bytes;
using test::bytesOf;
using test::fillStore;
using test::linesOf;
using test::statusCode;
using test::statusText;
using test::u8;
using Lines = std::vector<std::string>;

// What writeToFile puts into a file.
Bytes written(FileStoreW &store, const char16_t *lineEnd, uint32_t flags, int *result = nullptr)
{
    std::FILE *file = std::tmpfile();
    // Not an ASSERT: those macros return without a value, which a function returning Bytes can't
    // do.
    EXPECT_NE(file, nullptr);
    const int r = store.writeToFile(file, lineEnd, flags);
    if (result)
        *result = r;
    // The same stream is used for writing and then reading, and C requires a reposition between
    // the two. Without it the loop would also start at the end of the data.
    std::rewind(file);
    Bytes bytes;
    // c is an int so that EOF stays distinct from the byte 0xFF, which starts the UTF-16LE mark.
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes.push_back(uint8_t(c));
    std::fclose(file);
    return bytes;
}

TEST(FileStoreWWrite, ChoosesCodePageAndMark)
{
    // "a" and "b" are ASCII, so 1252 and UTF-8 give the same bytes for them. These four results
    // therefore tell apart only the mark and the width and order of the units; ConvertsTheLines
    // covers the characters themselves.
    const Bytes utf8 = {0x61, 0x0D, 0x0A, 0x62, 0x0D, 0x0A};
    const Bytes utf8Marked = {0xEF, 0xBB, 0xBF, 0x61, 0x0D, 0x0A, 0x62, 0x0D, 0x0A};
    const Bytes utf16le = {0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0x0D, 0, 0x0A, 0};
    const Bytes utf16leMarked = {0xFF, 0xFE, 0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0x0D, 0, 0x0A, 0};
    // The flags decide before the store's own codePage does. The ...ForAnsi flags count only when
    // the store is ANSI: code page 0 with kWriteUtf16ForAnsi would turn into UTF-16LE, while 65001
    // with the same flag stays UTF-8. A mark needs writeBom set and a Unicode form, and both
    // kWriteNoBom and kWriteAppend suppress it, the latter because a mark belongs only at the
    // start of a file.
    struct Case {
        const char *what;
        int32_t codePage;
        uint8_t writeBom;
        uint32_t flags;
        Bytes bytes;
    } cases[] = {
        {"UTF-8 with the mark", 0, 1, FileStoreW::kWriteUtf8, utf8Marked},
        {"UTF-8, no mark by flag", 0, 1, FileStoreW::kWriteUtf8 | FileStoreW::kWriteNoBom, utf8},
        {"UTF-8 appended", 0, 1, FileStoreW::kWriteUtf8 | FileStoreW::kWriteAppend, utf8},
        {"UTF-8 without writeBom", 1252, 0, FileStoreW::kWriteUtf8, utf8},
        {"UTF-16BE",
         0,
         1,
         FileStoreW::kWriteUtf16BE,
         {0xFE, 0xFF, 0, 0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0x0D, 0, 0x0A}},
        {"UTF-16LE without writeBom", 1200, 0, FileStoreW::kWriteUtf16LE, utf16le},
        {"UTF-16LE first of the flags", 0, 1, FileStoreW::kWriteUtf16LE | FileStoreW::kWriteUtf8, utf16leMarked},
        {"ANSI by flag", 65001, 1, FileStoreW::kWriteAnsi, utf8},
        {"ANSI store as UTF-8 without mark", 0, 1, FileStoreW::kWriteUtf8NoBomForAnsi, utf8},
        {"ANSI store as UTF-8", 0, 1, FileStoreW::kWriteUtf8ForAnsi, utf8Marked},
        {"ANSI store as UTF-16LE", 0, 1, FileStoreW::kWriteUtf16ForAnsi, utf16leMarked},
        {"UTF-8 wins over UTF-16 for ANSI", 0, 1, FileStoreW::kWriteUtf8ForAnsi | FileStoreW::kWriteUtf16ForAnsi,
         utf8Marked},
        {"the store's UTF-16LE", 1200, 1, 0, utf16leMarked},
        {"the store's UTF-8 ignores the ANSI flags", 65001, 0, FileStoreW::kWriteUtf16ForAnsi, utf8},
        {"the store's 1252 never has a mark", 1252, 1, 0, utf8},
        {"a negative code page is ANSI", -5, 1, 0, utf8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FileStoreW store;
        fillStore(store, {u"a", u"b"});
        store.codePage = c.codePage;
        store.writeBom = c.writeBom;
        // A value that is neither the success nor the failure result, so the 0 expected below must
        // come from writeToFile.
        int result = -9;
        EXPECT_EQ(written(store, nullptr, c.flags, &result), c.bytes);
        EXPECT_EQ(result, 0);
        // Without kWriteFreeLines a write leaves the lines in the store.
        EXPECT_EQ(store.getLineCount(), 2);
    }
}

TEST(FileStoreWWrite, ConvertsTheLines)
{
    // The single line is e acute, euro sign, right arrow. Code page 0 encodes the euro as 0x80, as
    // 1252 does, 28605 as 0xA4, and 28591 has no euro and gives "?" (0x3F); the arrow exists in
    // none of them. The line end is converted along with the text, so "\n" becomes 00 0A in
    // UTF-16BE. A null line end means CR LF, whereas an empty string means none at all.
    struct Case {
        const char *what;
        int32_t codePage;
        uint32_t flags;
        const char16_t *lineEnd;
        Bytes bytes;
    } cases[] = {
        {"ANSI", 0, 0, nullptr, {0xE9, 0x80, 0x3F, 0x0D, 0x0A}},
        {"UTF-8",
         0,
         FileStoreW::kWriteUtf8 | FileStoreW::kWriteNoBom,
         nullptr,
         {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xE2, 0x86, 0x92, 0x0D, 0x0A}},
        {"UTF-16BE",
         0,
         FileStoreW::kWriteUtf16BE | FileStoreW::kWriteNoBom,
         u"\n",
         {0x00, 0xE9, 0x20, 0xAC, 0x21, 0x92, 0x00, 0x0A}},
        {"ISO-8859-15", 28605, 0, u"\n", {0xE9, 0xA4, 0x3F, 0x0A}},
        {"line end LF",
         0,
         FileStoreW::kWriteUtf8 | FileStoreW::kWriteNoBom,
         u"\n",
         {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xE2, 0x86, 0x92, 0x0A}},
        {"no line end", 28591, 0, u"", {0xE9, 0x3F, 0x3F}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FileStoreW store;
        fillStore(store, {u"\u00e9\u20ac\u2192"});
        store.codePage = c.codePage;
        EXPECT_EQ(written(store, c.lineEnd, c.flags), c.bytes);
    }
}

TEST(FileStoreWWrite, EmptyStoreWritesOnlyTheMark)
{
    // A store that was never filled still gets its mark when a Unicode form is asked for, so such
    // a file is three bytes long, not empty. With flags 0 the fresh store counts as ANSI and
    // nothing is written, which is still a success.
    FileStoreW store;
    int result = -9;
    EXPECT_EQ(written(store, nullptr, FileStoreW::kWriteUtf8, &result), (Bytes{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(written(store, nullptr, 0, &result), Bytes{});
    EXPECT_EQ(result, 0);
}

TEST(FileStoreWWrite, FreesTheLinesWhenAsked)
{
    FileStoreW store;
    fillStore(store, {u"a", u"b"});
    store.codePage = 1252;
    // Freeing happens after the write, so the bytes are complete although the store ends up empty.
    // The code page survives, and the store can be refilled and written in the same form.
    EXPECT_EQ(written(store, u"\n", FileStoreW::kWriteFreeLines), bytesOf("a\nb\n"));
    EXPECT_EQ(store.getLineCount(), 0);
    EXPECT_EQ(store.codePage, 1252);
}

TEST(FileStoreWWrite, FailuresAreReported)
{
    FileStoreW store;
    fillStore(store, {u"a", u"b"});
    // On Linux each write to /dev/full fails with error 28 (ENOSPC). The nine bytes written here
    // would fit into the stdio buffer, so the error shows up only once they are flushed; the test
    // expects writeToFile itself to notice it, not the later fclose.
    std::FILE *full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(store.writeToFile(full, nullptr, FileStoreW::kWriteUtf8 | FileStoreW::kWriteFreeLines), -1);
    std::fclose(full);
    EXPECT_EQ(statusText(store), "writing failed in writeFileEx(); error 28: No space left on device");
    EXPECT_EQ(store.getLineCount(), 2); // not freed after a failed write

    // Starts at the success value, so that the -1 below can't be a leftover.
    int result = 0;
    store.codePage = 12345;
    // The code page is refused before anything reaches the file, not even a line end. The message
    // names writeFileEx because writeToFile hands its work on to it.
    EXPECT_EQ(written(store, nullptr, 0, &result), Bytes{});
    EXPECT_EQ(result, -1);
    EXPECT_EQ(statusText(store), "writeFileEx(): unsupported codepage 12345");

    EXPECT_EQ(store.writeFileEx(nullptr, 65001, 0, nullptr, 0), -1);
}

TEST(FileStoreWWrite, LoadedFilesAreWrittenBackInTheirForm)
{
    // Loading with code page -1 lets loadFile work out the form, and writing with flags 0 then
    // relies on the codePage and mark setting it stored. The samples end in CR LF because a null
    // line end puts CR LF after each line; text ending otherwise would not come back unchanged. In
    // the ANSI sample, 0xE9 followed by CR is not valid UTF-8, which rules that form out.
    struct Case {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"UTF-8 with mark", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9, '\r', '\n', 'b', '\r', '\n'}},
        {"UTF-16LE with mark", {0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0}},
        {"UTF-16LE without mark", {'a', 0, 'b', 0, '\r', 0, '\n', 0}},
        {"UTF-16BE with mark", {0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n'}},
        {"ANSI", {'a', 0xE9, '\r', '\n'}},
    };
    test::TempDir dir;
    const std::string path = dir.file("doc.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(path, c.bytes);
        FileStoreW store;
        ASSERT_EQ(store.loadFile(fromUtf8(path).c_str(), "rb", -1, 0), FileStoreW::kLoaded);
        EXPECT_EQ(written(store, nullptr, 0), c.bytes);
    }
}

TEST(FileStoreWSave, ReplacesTheFileThroughATemporaryFile)
{
    test::TempDir dir;
    const std::string path = dir.file("s\u00e9rie.txt");
    // At 26 bytes this is longer than the 7 bytes saved over it, so any remainder of the old
    // content would show in the comparison.
    test::writeBytes(path, bytesOf("old content that is longer"));
    // An unusual mode, so that a replacement file created with default permissions would be
    // noticed below.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    FileStoreW store;
    fillStore(store, {u"a", u"b"});
    EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(path)), u"\n", FileStoreW::kWriteUtf8 | FileStoreW::kWriteFreeLines),
              0);
    EXPECT_EQ(test::readBytes(path), (Bytes{0xEF, 0xBB, 0xBF, 'a', '\n', 'b', '\n'}));
    EXPECT_EQ(store.getLineCount(), 0);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Counts the entries of the folder; the one expected is the saved file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // no temporary file left

    // The save above freed the lines, so the store needs new ones. Appending then adds "c\n"
    // behind the old seven bytes, without a second mark in the middle of the file.
    fillStore(store, {u"c"});
    EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(path)), u"\n", FileStoreW::kWriteUtf8 | FileStoreW::kWriteAppend), 0);
    EXPECT_EQ(test::readBytes(path), (Bytes{0xEF, 0xBB, 0xBF, 'a', '\n', 'b', '\n', 'c', '\n'}));

    // Through a link, the file linked to is replaced and the link stays.
    const std::string link = dir.file("link.txt");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(link)), u"\n", FileStoreW::kWriteAnsi), 0);
    EXPECT_EQ(test::readBytes(path), bytesOf("c\n"));
    // is_symlink looks at the link itself and doesn't follow it, so it would be false if the save
    // had put a regular file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    // A new file in the current folder, named without a folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory belongs to the whole process. The check between here and the restore
    // is an EXPECT, because a failed ASSERT would leave the test early and keep later tests in a
    // folder about to be removed.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(store.saveFile(StrStoreW(u"plain.txt"), nullptr, FileStoreW::kWriteAnsi), 0);
    std::filesystem::current_path(previous);
    EXPECT_EQ(test::readBytes(dir.file("plain.txt")), bytesOf("c\r\n"));
}

TEST(FileStoreWSave, FailuresLeaveFileAndLines)
{
    test::TempDir dir;
    FileStoreW store;
    fillStore(store, {u"a"});
    const std::string missing = dir.file("no/such/folder/x.txt");
    // kWriteFreeLines is passed on purpose: the line count below shows that a failed save ignores
    // it, so the text can still be saved elsewhere.
    EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(missing)), nullptr, FileStoreW::kWriteFreeLines), -1);
    EXPECT_EQ(statusCode(store), 2016062100);
    EXPECT_EQ(statusText(store), "can't open \"" + missing + "\" for writing; error 2: No such file or directory");
    EXPECT_EQ(store.getLineCount(), 1);

    EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(dir.path().string())), nullptr, 0), -1);
    EXPECT_EQ(statusText(store), "can't open \"" + dir.path().string() + "\" for writing; error 21: Is a directory");

    // A device is written in place; a full one fails the save.
    EXPECT_EQ(store.saveFile(StrStoreW(u"/dev/full"), nullptr, FileStoreW::kWriteFreeLines), -1);
    EXPECT_EQ(statusText(store), "writing failed in writeFileEx(); error 28: No space left on device");
    EXPECT_EQ(store.getLineCount(), 1);

    // An unsupported code page writes nothing and keeps the old file.
    const std::string path = dir.file("kept.txt");
    test::writeBytes(path, bytesOf("kept"));
    store.codePage = 12345;
    EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(path)), nullptr, 0), -1);
    EXPECT_EQ(test::readBytes(path), bytesOf("kept"));
    // Only kept.txt is there: neither this save nor the failed ones before it left a temporary
    // file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    if (::geteuid() != 0) { // the super-user may write anywhere
        // The folder stays writable, so swapping in a new file would be possible. The save must
        // respect the read-only mode of the file itself.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        // Back to a supported code page, otherwise the save would fail for the previous reason and
        // prove nothing about permissions.
        store.codePage = 0;
        EXPECT_EQ(store.saveFile(StrStoreW(fromUtf8(path)), nullptr, 0), -1);
        EXPECT_EQ(test::readBytes(path), bytesOf("kept"));
    }
}

TEST(FileStoreWSave, WithRetries)
{
    test::TempDir dir;
    FileStoreW store;
    fillStore(store, {u"\u00e9"});
    store.codePage = 1252;
    const std::string path = dir.file("r.xml");
    // The code page and mark arguments override the store for this call: 65001 writes C3 A9
    // although the store says 1252.
    EXPECT_EQ(store.saveFileWithRetries(fromUtf8(path).c_str(), 65001, 0, u"\n", 0), 0);
    EXPECT_EQ(test::readBytes(path), (Bytes{0xC3, 0xA9, '\n'}));
    // With -1 for both, the store's own settings apply, so 1252 adds a single E9. The file then
    // holds two encodings, which makes visible which setting each call used.
    EXPECT_EQ(store.saveFileWithRetries(fromUtf8(path).c_str(), -1, -1, u"\n", FileStoreW::kWriteAppend), 0);
    EXPECT_EQ(test::readBytes(path), (Bytes{0xC3, 0xA9, '\n', 0xE9, '\n'}));

    const std::string missing = dir.file("none/r.xml");
    // The append flag shows up as mode "ab" in the message. This method also reports its own
    // status code, different from the one saveFile sets for a missing folder.
    EXPECT_EQ(store.saveFileWithRetries(fromUtf8(missing).c_str(), 65001, 1, nullptr, FileStoreW::kWriteAppend), -1);
    EXPECT_EQ(statusCode(store), 2011072604);
    EXPECT_EQ(statusText(store),
              "cannot open \"" + missing + "\" for writing with mode \"ab\"; is there a write permission problem?");
}

TEST(ConvertUnicodeToUtf8, EncodesWithTerminator)
{
    // The returned count includes the terminating zero: the euro sign and the emoji give 3 + 4 + 1
    // = 8. A surrogate without its partner becomes EF BF BD, the replacement character.
    struct Case {
        std::u16string_view text;
        Bytes bytes;
    } cases[] = {
        {u"", {0}},
        {u"a\u00e9", {'a', 0xC3, 0xA9, 0}},
        {u"\u20ac\U0001F600", {0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0}},
        {u"\xdc00x\xd800", {0xEF, 0xBF, 0xBD, 'x', 0xEF, 0xBF, 0xBD, 0}},
    };
    for (const Case &c : cases) {
        // A string_view promises no terminator, but length -1 makes the converter read up to one,
        // so the text is copied into a string first.
        const std::u16string text(c.text);
        char *buffer = nullptr;
        int capacity = -1;
        const int n = StrStoreW::convertUnicodeToUtf8(text.c_str(), buffer, &capacity, -1, 0);
        ASSERT_EQ(n, int(c.bytes.size()));
        EXPECT_EQ(Bytes(buffer, buffer + n), c.bytes) << u8(c.text);
        // Room is reserved from the number of UTF-16 units, not from the result: four bytes for
        // each, one for the terminator and 1024 spare. Two units give 2 * 4 + 1025 = 1033.
        EXPECT_EQ(capacity, int(text.size()) * 4 + 1025);
        mem::release(buffer);
    }
    char *buffer = nullptr;
    EXPECT_EQ(StrStoreW::convertUnicodeToUtf8(nullptr, buffer, nullptr, -1, 0), -1);
    EXPECT_EQ(buffer, nullptr);
}

TEST(ConvertUnicodeToUtf8, GrowsTheCallersBuffer)
{
    char *buffer = nullptr;
    int capacity = -1;
    // The limit of 2 counts input units, and the last argument 1 asks for no spare room.
    EXPECT_EQ(StrStoreW::convertUnicodeToUtf8(u"abc", buffer, &capacity, 2, 1), 3);
    EXPECT_EQ(capacity, 9); // exact: 2 * 4 + 1
    EXPECT_STREQ(buffer, "ab");
    char *first = buffer;
    // One unit needs 1 * 4 + 1 = 5 bytes, which fits the 9 at hand. The ten units of the next call
    // need 41, so that one replaces the block.
    EXPECT_EQ(StrStoreW::convertUnicodeToUtf8(u"x", buffer, &capacity, -1, 1), 2);
    EXPECT_EQ(buffer, first); // big enough: kept
    EXPECT_EQ(StrStoreW::convertUnicodeToUtf8(u"abcdefghij", buffer, &capacity, -1, 0), 11);
    EXPECT_EQ(capacity, 10 * 4 + 1025);
    EXPECT_STREQ(buffer, "abcdefghij");
    mem::release(buffer);

    // Without a known capacity a new block is made every time and the old one is the caller's.
    char own[4] = "old";
    // This buffer lies on the stack, so the converter must not release it. A null capacity pointer
    // is what tells it to leave the old block alone.
    buffer = own;
    EXPECT_EQ(convertStrStoreToUtf8(StrStoreW(u"hi"), buffer, nullptr, 1), 3);
    EXPECT_NE(buffer, own);
    EXPECT_STREQ(buffer, "hi");
    EXPECT_STREQ(own, "old");
    mem::release(buffer);

    buffer = nullptr;
    capacity = -1;
    {
        // Makes allocation fail until the end of the block. The checks after it show that buffer
        // and capacity are unchanged by the exception, so the caller is not left with a dangling
        // pointer or a wrong size.
        mem::FailureScope failing(1);
        try {
            StrStoreW::convertUnicodeToUtf8(u"abc", buffer, &capacity, -1, 0);
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(u8(e.message()), "StrStoreW::convertUnicodeToUtf8(): new char[] failed");
        }
    }
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(capacity, -1);
}

TEST(ConvertWideCharToMultiByte, ConvertsWithoutTerminator)
{
    char *buffer = nullptr;
    int capacity = -1;
    // Without a terminator the count is just the encoded bytes, hence the comparison by length.
    // The capacity is that count plus 2, and another 1024 when the last argument is 0: 3 + 2 = 5
    // here, 5 + 1026 = 1031 for the next call.
    EXPECT_EQ(StrStoreW::convertWideCharToMultiByte(u"\u00e9\u20acz", buffer, 1252, &capacity, -1, 1), 3);
    EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{0xE9, 0x80, 'z'}));
    EXPECT_EQ(capacity, 5);
    EXPECT_EQ(StrStoreW::convertWideCharToMultiByte(u"\u00e9\u20acz", buffer, 65001, &capacity, 2, 0), 5);
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    EXPECT_EQ(capacity, 5 + 1026);
    EXPECT_EQ(StrStoreW::convertWideCharToMultiByte(u"", buffer, 1252, &capacity, -1, 0), 0);
    // A negative code page is an error here, while writeToFile takes one in a store for ANSI.
    // After both error returns the buffer still belongs to the caller, who releases it once.
    EXPECT_EQ(StrStoreW::convertWideCharToMultiByte(u"a", buffer, -1, &capacity, -1, 0), -4);
    EXPECT_EQ(StrStoreW::convertWideCharToMultiByte(nullptr, buffer, 1252, &capacity, -1, 0), -1);
    mem::release(buffer);
}

// What writeFileEx puts into a file.
Bytes writtenEx(FileStoreW &store, int32_t codePage)
{
    // Each call has its own file, so calls from several threads share nothing but the store.
    std::FILE *file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(store.writeFileEx(file, codePage, 1, nullptr, 0), 0);
    std::rewind(file);
    Bytes bytes;
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes.push_back(uint8_t(c));
    std::fclose(file);
    return bytes;
}

// The outside checkers' workers write copies of the document while the engine reads it: writing a
// loaded text must leave it as it lies, and give what its lines as strings give.
TEST(FileStoreWWrite, ALoadedTextIsWrittenWithoutBeingUnpacked)
{
    test::TempDir dir;
    const std::string path = dir.file("doc.txt");
    test::writeBytes(path, bytesOf("caf\xC3\xA9\r\n<p>b</p>\n\nlast"));
    FileStoreW store;
    ASSERT_EQ(store.loadFile(fromUtf8(path).c_str(), "rb", 65001, 0), FileStoreW::kLoaded);
    // An ASSERT, since the rest proves nothing if the loaded text was already unpacked.
    ASSERT_EQ(store.lines.inarray, 0u) << "a loaded text is expected to lie packed";
    FileStoreW twin;
    fillStore(twin, {u"caf\u00E9", u"<p>b</p>", u"", u"last"});

    for (const int32_t codePage : {0, 1200, 1201, 65001, 1252})
        EXPECT_EQ(writtenEx(store, codePage), writtenEx(twin, codePage)) << "code page " << codePage;
    EXPECT_EQ(store.lines.inarray, 0u);

    // Computed before the threads start, so that twin is not used while they run.
    const Bytes expected = writtenEx(twin, 65001);
    // Sized in advance: the threads hold references to the elements, and a growing vector would
    // move them. Each thread writes its own element, so no lock is needed.
    std::vector<Bytes> copies(4);
    std::vector<std::thread> writers;
    for (Bytes &copy : copies)
        writers.emplace_back([&store, &copy] {
            for (int round = 0; round < 50; ++round)
                copy = writtenEx(store, 65001);
        });
    size_t read = 0;
    for (int round = 0; round < 2000; ++round)
        read += store.getLineView(round % 4).size();
    // The copies may be looked at only after joining. Destroying a thread that is still joinable
    // would also end the program.
    for (std::thread &writer : writers)
        writer.join();
    EXPECT_GT(read, 0u);
    for (const Bytes &copy : copies)
        EXPECT_EQ(copy, expected);
    EXPECT_EQ(linesOf(store), (Lines{"caf\xC3\xA9", "<p>b</p>", "", "last"}));
}

} // namespace
} // namespace vtl
