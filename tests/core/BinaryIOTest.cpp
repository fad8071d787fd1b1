#include "core/BinaryIO.h"

#include <gtest/gtest.h>

#include <memory>

namespace vtl::bin {
namespace {

// Little-endian records: 0x0102 0x8000 as units, then -2 and 0x01020304 as words.
const unsigned char kRecord[] = {0x02, 0x01, 0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};

TEST(BinaryIO, MemoryStreamReadsUnitsAndWordsInFileOrder)
{
    MemoryStream memory(kRecord, sizeof kRecord);
    ASSERT_NE(memory.file(), nullptr);
    EXPECT_EQ(remainingBytes(memory.file()), 12);
    char16_t units[2] = {};
    ASSERT_TRUE(readU16s(memory.file(), units, 2));
    EXPECT_EQ(units[0], char16_t(0x0102));
    EXPECT_EQ(units[1], char16_t(0x8000));
    EXPECT_EQ(remainingBytes(memory.file()), 8);
    int32_t words[2] = {};
    ASSERT_TRUE(readI32s(memory.file(), words, 2));
    EXPECT_EQ(words[0], -2);
    EXPECT_EQ(words[1], 0x01020304);
    EXPECT_EQ(remainingBytes(memory.file()), 0);
    // Nothing is left: a read fails instead of inventing bytes.
    uint8_t byte = 0;
    EXPECT_FALSE(readU8(memory.file(), byte));
}

TEST(BinaryIO, ShortReadsFail)
{
    MemoryStream memory(kRecord, 6);
    ASSERT_NE(memory.file(), nullptr);
    int32_t words[2] = {};
    EXPECT_FALSE(readI32s(memory.file(), words, 2));

    MemoryStream three(kRecord, 3);
    ASSERT_NE(three.file(), nullptr);
    uint32_t word = 0;
    EXPECT_FALSE(readU32(three.file(), word));
}

TEST(BinaryIO, RemainingBytesAfterSeeksAndOfASecondStream)
{
    MemoryStream memory(kRecord, sizeof kRecord);
    ASSERT_NE(memory.file(), nullptr);
    uint32_t word = 0;
    ASSERT_TRUE(readU32(memory.file(), word));
    EXPECT_EQ(word, 0x80000102u);
    ASSERT_EQ(std::fseek(memory.file(), 2, SEEK_SET), 0);
    EXPECT_EQ(remainingBytes(memory.file()), 10);
    // A second stream at once is measured by seeking, and gives the same answers.
    MemoryStream inner(kRecord, 5);
    ASSERT_NE(inner.file(), nullptr);
    EXPECT_EQ(remainingBytes(inner.file()), 5);
    uint16_t unit = 0;
    ASSERT_TRUE(readU16(inner.file(), unit));
    EXPECT_EQ(remainingBytes(inner.file()), 3);
    EXPECT_EQ(remainingBytes(memory.file()), 10);
}

TEST(BinaryIO, RemainingBytesOfAFile)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(kRecord, 1, sizeof kRecord, file.get()), sizeof kRecord);
    std::rewind(file.get());
    uint16_t unit = 0;
    ASSERT_TRUE(readU16(file.get(), unit));
    EXPECT_EQ(unit, 0x0102);
    EXPECT_EQ(remainingBytes(file.get()), 10);
}

} // namespace
} // namespace vtl::bin
