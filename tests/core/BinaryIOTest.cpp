/*
 * Exercises the little-endian readers over three kinds of source: bytes in memory, a C stream, and
 * an InputFile read through a buffer of chosen size. One twelve-byte record, kRecord, feeds most
 * of the tests, so the same numbers can be compared across sources. The shared contract is that a
 * short read fails and uses up what was left, while a failed take leaves the bytes in place. The
 * takes work on memory alone and refuse a stream. Tests that need a named file use the fixture,
 * which makes a folder, writes the record there and removes both afterwards.
 */
#include "core/BinaryIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vtl::bin {
namespace {

// Little-endian records: 0x0102 0x8000 as units, then -2 and 0x01020304 as words.
const unsigned char kRecord[] = {0x02, 0x01, 0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};

TEST(BinaryIO, ReaderReadsUnitsAndWordsInFileOrder)
{
    Reader reader(kRecord, sizeof kRecord);
    // remaining() counts bytes, not units: twelve at the start, eight after two 16-bit units, none
    // after two 32-bit words.
    EXPECT_EQ(reader.remaining(), 12);
    char16_t units[2] = {};
    ASSERT_TRUE(reader.readU16s(units, 2));
    EXPECT_EQ(units[0], char16_t(0x0102));
    EXPECT_EQ(units[1], char16_t(0x8000));
    EXPECT_EQ(reader.remaining(), 8);
    int32_t word = 0;
    // peek() copies four raw bytes without moving on, so the words read next start at the same
    // place.
    ASSERT_TRUE(reader.peek(&word, 4));
    EXPECT_EQ(reader.remaining(), 8);
    int32_t words[2] = {};
    ASSERT_TRUE(reader.readI32s(words, 2));
    EXPECT_EQ(words[0], -2);
    EXPECT_EQ(words[1], 0x01020304);
    EXPECT_EQ(reader.remaining(), 0);
    // Nothing is left: a read fails instead of inventing bytes.
    uint32_t more = 0;
    EXPECT_FALSE(reader.readU32(more));
    EXPECT_FALSE(reader.peek(&more, 1));
}

TEST(BinaryIO, AnEmptyRecordIsPassedOverOnlyWhenItIsOneAtHand)
{
    // The trailing 9 in the longer rows is a byte beyond the eight-byte record; it shows that a
    // successful take stops exactly after the record.
    struct Case {
        const char *what;
        std::vector<unsigned char> bytes;
        bool taken;
    };
    // A record is a 32-bit kind followed by a 32-bit count. The row with 1 in its eighth byte has
    // the count 0x01000000, so a check of the count's low byte alone would wrongly take it.
    const Case cases[] = {
        {"kind 1, count 0", {1, 0, 0, 0, 0, 0, 0, 0, 9}, true},
        {"a count", {1, 0, 0, 0, 3, 0, 0, 0, 9}, false},
        {"a count in its last byte", {1, 0, 0, 0, 0, 0, 0, 1, 9}, false},
        {"another kind", {2, 0, 0, 0, 0, 0, 0, 0, 9}, false},
        {"cut short", {1, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case &c : cases) {
        Reader reader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(reader.takeEmptyRecord(1), c.taken) << c.what;
        // A refusal must move nothing, since the caller then reads the same bytes the ordinary
        // way. For nine bytes, one is left after a take and nine after a refusal.
        EXPECT_EQ(reader.remaining(), static_cast<long long>(c.bytes.size()) - (c.taken ? 8 : 0)) << c.what;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    // The remaining seven bytes are zero-initialised, so this is kind 1 with count 0, the very
    // record that memory accepts. The refusal below is therefore due to the source and not to the
    // content.
    const unsigned char empty[8] = {1};
    ASSERT_EQ(std::fwrite(empty, 1, sizeof empty, file.get()), sizeof empty);
    // The write left the position at the end; C also requires a reposition between writing a
    // stream and reading it.
    std::rewind(file.get());
    Reader stream(file.get());
    EXPECT_FALSE(stream.takeEmptyRecord(1));
    EXPECT_EQ(stream.remaining(), 8);
}

TEST(BinaryIO, TwoWordsAreTakenAtOnceOnlyFromBytesAtHand)
{
    Reader reader(kRecord, sizeof kRecord);
    // Starting at offset 2 puts both words off their natural alignment. Bytes 00 80 FE FF give
    // 0xFFFE8000, and FF FF 04 03 give 0x0304FFFF.
    ASSERT_TRUE(reader.skip(2));
    uint32_t first = 0, second = 0;
    ASSERT_TRUE(reader.takeU32Pair(first, second));
    EXPECT_EQ(first, 0xFFFE8000u);
    EXPECT_EQ(second, 0x0304FFFFu);
    // Two bytes left: nothing is taken, and they are still there to read.
    EXPECT_FALSE(reader.takeU32Pair(first, second));
    EXPECT_EQ(reader.remaining(), 2);
    // Unlike a refused take, a skip past the end fails and still uses up the two bytes that were
    // left.
    EXPECT_FALSE(reader.skip(3));
    EXPECT_EQ(reader.remaining(), 0);

    // A stream's words are read one by one.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    ASSERT_EQ(std::fwrite(kRecord, 1, sizeof kRecord, file.get()), sizeof kRecord);
    std::rewind(file.get());
    Reader stream(file.get());
    EXPECT_FALSE(stream.takeU32Pair(first, second));
    EXPECT_EQ(stream.remaining(), 12);
}

TEST(BinaryIO, ShortReadsFailAndConsumeTheRestAsAStreamDoes)
{
    // Six bytes hold one whole word and half of the next. The read fails as a whole, and the
    // reader ends at the end rather than after the first word.
    Reader memory(kRecord, 6);
    int32_t words[2] = {};
    EXPECT_FALSE(memory.readI32s(words, 2));
    EXPECT_EQ(memory.remaining(), 0);

    Reader three(kRecord, 3);
    uint32_t word = 0;
    EXPECT_FALSE(three.readU32(word));
    EXPECT_EQ(three.remaining(), 0);

    // The same from a stream.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(kRecord, 1, 6, file.get()), 6u);
    std::rewind(file.get());
    Reader stream(file.get());
    EXPECT_EQ(stream.remaining(), 6);
    EXPECT_FALSE(stream.readI32s(words, 2));
    EXPECT_EQ(stream.remaining(), 0);
}

TEST(BinaryIO, AStreamReaderStartsWhereTheStreamStandsAndPeeksWithoutMoving)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(kRecord, 1, sizeof kRecord, file.get()), sizeof kRecord);
    // The reader counts from the stream's current position, so of twelve bytes eight remain.
    ASSERT_EQ(std::fseek(file.get(), 4, SEEK_SET), 0);
    Reader reader(file.get());
    EXPECT_EQ(reader.remaining(), 8);
    int32_t word = 0;
    ASSERT_TRUE(reader.peek(&word, 4));
    // The position of the FILE itself is checked, because a stream peek that read without seeking
    // back would leave it at 8.
    EXPECT_EQ(std::ftell(file.get()), 4);
    ASSERT_TRUE(reader.readI32(word));
    EXPECT_EQ(word, -2);
    EXPECT_EQ(std::ftell(file.get()), 8);
    EXPECT_EQ(reader.remaining(), 4);
}

// A private folder with kRecord in "record.bin".
class BinaryIOFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() replaces the X characters in place, so folder must be a writable array and
        // path can be built only after this call.
        ASSERT_NE(::mkdtemp(folder), nullptr);
        path = std::string(folder) + "/record.bin";
        write(kRecord, sizeof kRecord);
    }
    void TearDown() override
    {
        // rmdir() removes only an empty folder, so the file has to go first.
        std::remove(path.c_str());
        ::rmdir(folder);
    }
    // Opening with "wb" cuts an existing file to nothing first, which lets a test call this again
    // to shorten the record. The stream closes on return, so the bytes have reached the file
    // before the test goes on.
    void write(const unsigned char *bytes, size_t count)
    {
        std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes, 1, count, file.get()), count);
    }

    char folder[32] = "/tmp/vtl-binaryio-XXXXXX";
    std::string path;
};

TEST_F(BinaryIOFile, AnInputFileTellsMissingFilesFromFoldersAndReadsInFullBlocks)
{
    EXPECT_EQ(InputFile((path + ".missing").c_str()).state(), FileReadResult::kCannotOpen);
    // A folder gets its own state, apart from a path that cannot be opened, and reading from it
    // yields zero bytes.
    InputFile inFolder(folder);
    EXPECT_EQ(inFolder.state(), FileReadResult::kNotAFile);
    unsigned char byte = 0;
    EXPECT_EQ(inFolder.read(&byte, 1), 0u);

    InputFile blocks(path.c_str());
    ASSERT_EQ(blocks.state(), FileReadResult::kRead);
    EXPECT_EQ(blocks.size(), sizeof kRecord);
    unsigned char block[5];
    // Twelve bytes in blocks of five come as 5, 5, 2 and then 0. A count below the one asked for
    // marks the end, and the second block starts at kRecord[5].
    EXPECT_EQ(blocks.read(block, 5), 5u);
    EXPECT_EQ(blocks.read(block, 5), 5u);
    EXPECT_EQ(block[0], kRecord[5]);
    EXPECT_EQ(blocks.read(block, 5), 2u);
    EXPECT_EQ(blocks.read(block, 5), 0u);
}

TEST_F(BinaryIOFile, AReaderOverAFileRefillsItsBufferAcrossRecords)
{
    // Buffers smaller than, equal to and larger than the records, and larger than the file.
    for (size_t bufferSize : {3u, 4u, 5u, 8u, 64u}) {
        // The file is opened anew for each size, since the previous reader has already read it to
        // its end.
        InputFile file(path.c_str());
        Reader reader(file, bufferSize);
        EXPECT_EQ(reader.remaining(), 12) << bufferSize;
        char16_t units[2] = {};
        // With a three-byte buffer these four bytes cannot come from one filling, so the read has
        // to join two.
        ASSERT_TRUE(reader.readU16s(units, 2)) << bufferSize;
        EXPECT_EQ(units[0], char16_t(0x0102));
        EXPECT_EQ(units[1], char16_t(0x8000));
        // A look ahead is limited to what the buffer holds.
        uint32_t ahead = 0;
        // A five-byte buffer filled once would have a single byte left after the units, yet the
        // four-byte look ahead must succeed. Unread bytes therefore have to be kept while more are
        // brought in behind them. The three-byte buffer can never hold four, so there the peek
        // fails.
        ASSERT_EQ(reader.peek(&ahead, 4), bufferSize >= 4) << bufferSize;
        if (bufferSize >= 4) {
            EXPECT_EQ(ahead, 0xFFFFFFFEu);
        }
        // The count covers the rest of the file, not just the buffered part, and neither a
        // successful nor a failed peek changes it.
        EXPECT_EQ(reader.remaining(), 8) << bufferSize;
        int32_t words[2] = {};
        ASSERT_TRUE(reader.readI32s(words, 2)) << bufferSize;
        EXPECT_EQ(words[0], -2);
        EXPECT_EQ(words[1], 0x01020304);
        EXPECT_EQ(reader.remaining(), 0);
        uint32_t more = 0;
        EXPECT_FALSE(reader.readU32(more));
    }
}

TEST_F(BinaryIOFile, AReaderOverAFileFailsAShortReadAndTakesTheRest)
{
    for (size_t bufferSize : {3u, 16u}) {
        InputFile file(path.c_str());
        Reader reader(file, bufferSize);
        uint32_t word = 0;
        ASSERT_TRUE(reader.readU32(word));
        int32_t words[3] = {};
        // Twelve bytes are asked for and eight are left, with a buffer smaller than the file in
        // one round and larger in the other.
        EXPECT_FALSE(reader.readI32s(words, 3)) << bufferSize;
        EXPECT_EQ(reader.remaining(), 0) << bufferSize;
        EXPECT_FALSE(reader.peek(&word, 1)) << bufferSize;
    }
    // A file that became shorter after it was opened fails when the reads reach its new end.
    InputFile file(path.c_str());
    Reader reader(file, 4);
    // The file shrinks from twelve bytes to six while the reader is open, so the size seen at
    // opening no longer holds. The read must stop at the real end and leave remaining() at 0.
    write(kRecord, 6);
    int32_t words[3] = {};
    EXPECT_FALSE(reader.readI32s(words, 3));
    EXPECT_EQ(reader.remaining(), 0);
}

TEST(BinaryIO, RemainingBytesOfAFile)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(kRecord, 1, sizeof kRecord, file.get()), sizeof kRecord);
    std::rewind(file.get());
    uint16_t unit = 0;
    // The free functions work on the FILE directly, with no Reader: two bytes read from twelve
    // leave ten.
    ASSERT_TRUE(readU16(file.get(), unit));
    EXPECT_EQ(unit, 0x0102);
    EXPECT_EQ(remainingBytes(file.get()), 10);
}

} // namespace
} // namespace vtl::bin
