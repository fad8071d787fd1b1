/*
 * Checks Base64 encoding and decoding, and the in-place swap of 16-bit units, against known bytes.
 * Two helpers turn the pointer-and-length calls into strings, with "<null>" for a null return, so
 * that the tests compare plain values. The decode table outlives a call, so one test releases it
 * between two decodes.
 */
#include "platform/text/Base64.h"

#include "core/Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vtl {
namespace {

// The returned blocks are released with std::free, so unique_ptr must not use its default delete.
struct Free {
    void operator()(void *block) const noexcept { std::free(block); }
};

std::string encode(const std::string &bytes)
{
    // 99 makes an unset length visible: for empty input a start value of 0 would pass unnoticed.
    uint32_t length = 99;
    std::unique_ptr<char, Free> out(base64Encode(bytes.data(), static_cast<uint32_t>(bytes.size()), &length));
    if (!out)
        return "<null>";
    return std::string(out.get(), length);
}

std::string decode(const std::string &chars)
{
    uint32_t length = 99;
    std::unique_ptr<uint8_t, Free> out(base64Decode(chars.data(), static_cast<uint32_t>(chars.size()), &length));
    if (!out)
        return "<null>";
    return std::string(reinterpret_cast<const char *>(out.get()), length);
}

TEST(Base64, AgreesWithTheStandardVectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto &[bytes, chars] : vectors) {
        EXPECT_EQ(encode(bytes), chars);
        EXPECT_EQ(decode(chars), bytes);
    }

    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    // Lengths 254, 255 and 256 leave remainders 2, 0 and 1 modulo 3, so each form of padding is
    // tried.
    for (size_t n = all.size() - 2; n <= all.size(); ++n)
        EXPECT_EQ(decode(encode(all.substr(0, n))), all.substr(0, n));
}

TEST(Base64, DecoderRefusesWhatIsNoBase64)
{
    for (const char *bad : {"Zm9vY", "Zg=", "Z===", "Zg=a", "=Zm9", "Zg==Zg==", "Zm9v!A==", "Zm 9"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(decode(bad), "<null>");
    }
}

TEST(Base64, TableComesBackAfterRelease)
{
    EXPECT_EQ(decode("Zm9v"), "foo");
    freeBase64DecodeTable();
    // The second release finds the table already gone and must do no harm.
    freeBase64DecodeTable();
    EXPECT_EQ(decode("Zm9v"), "foo");
}

TEST(Base64, NullWhenTheBufferCannotBeMade)
{
    {
        // This scope ends before the next one starts, so encoder and decoder each meet their own
        // failure.
        mem::FailureScope failing(1);
        EXPECT_EQ(encode("foo"), "<null>");
    }
    mem::FailureScope failing(1);
    EXPECT_EQ(decode("Zm9v"), "<null>");
}

TEST(ByteOrder, SwapsUnitsInPlace)
{
    // The count is in 16-bit units: 2 covers four bytes, and the odd fifth, 0x9A, must stay as it
    // is.
    std::vector<uint8_t> buffer = {0x12, 0x34, 0x56, 0x78, 0x9A};
    EXPECT_EQ(swapByteOrder16(buffer.data(), 2), 0);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56, 0x9A}));
    swapByteOrder16(buffer.data(), 2);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78, 0x9A}));
    swapByteOrder16(nullptr, 0);
}

} // namespace
} // namespace vtl
