/*
 * Checks hashlittle, the byte-wise hash of Bob Jenkins' lookup3, against known values and against
 * itself. The first test compares fixed results, the second makes sure that neither the alignment
 * of the key nor the bytes around it matter, and the third compares hashlittlePair with two
 * separate calls.
 */
#include "core/Hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vtl::hashlittle;

namespace {

// Little-endian bytes of 32-bit words: the hash of such a key equals lookup3's word hash,
// which has published values of its own.
std::string wordKey(std::initializer_list<uint32_t> words)
{
    std::string bytes;
    // The bytes are built by shifting, so the key is the same on any host: the word 1 gives 01 00
    // 00 00.
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes += char((w >> (8 * i)) & 0xff);
    return bytes;
}

} // namespace

TEST(Hash, PublishedValues)
{
    const std::string fourScore = "Four score and seven years ago";
    const std::string helloWorld("hello world", 12); // the terminator is part of the key
    struct Case {
        std::string key;
        uint32_t initval, expected;
    };
    // An empty key returns 0xdeadbeef plus the initial value, modulo 2^32: 0xdeadbeef added to
    // itself gives 0xbd5b7dde, and adding it once more gives 0x9c093ccd.
    const Case cases[] = {
        {"", 0, 0xdeadbeef},
        {"", 0xdeadbeef, 0xbd5b7dde},
        {"", 0xbd5b7dde, 0x9c093ccd},
        {"jenkins", 0, 0x0c0e7df9},
        {helloWorld, 0, 0x14973b58},
        {helloWorld, 1, 0x4746e99f},
        {fourScore, 0, 0x17770551},
        {fourScore, 1, 0xcd628161},
        {wordKey({1}), 0, 0x72a82a9b},
        {wordKey({1, 2}), 1, 0x73989811},
        {wordKey({1, 2, 3}), 0, 0xa46158f5},
        {wordKey({1, 2, 3, 4}), 1, 0x044ec9ea},
        {wordKey({1, 2, 3, 4, 5}), 2, 0x39a100d5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hashlittle(c.key.data(), uint32_t(c.key.size()), c.initval), c.expected)
            << "key of " << c.key.size() << " bytes, initval " << c.initval;
}

TEST(Hash, AlignmentDoesNotChangeTheResult)
{
    std::string key = "The quick brown fox jumps";
    ASSERT_EQ(key.size(), 25u);
    std::vector<uint32_t> seen;
    // lookup3 works in blocks of 12 bytes, so lengths up to 25 cover every possible tail and keys
    // of up to three blocks.
    for (uint32_t length = 0; length <= 25; ++length) {
        alignas(8) unsigned char buffer[40];
        std::memcpy(buffer, key.data(), length);
        uint32_t aligned = hashlittle(buffer, length, 7);
        for (int offset = 1; offset < 4; ++offset) {
            std::memset(buffer, 0xAA, sizeof buffer); // bytes beyond the key must not matter
            std::memcpy(buffer + offset, key.data(), length);
            EXPECT_EQ(hashlittle(buffer + offset, length, 7), aligned) << "length " << length << ", offset " << offset;
        }
        // All keys are prefixes of one text, and none may share its hash with a shorter one.
        for (uint32_t earlier : seen)
            EXPECT_NE(aligned, earlier) << "length " << length;
        seen.push_back(aligned);
    }
}

TEST(Hash, APairGivesTheTwoHashesOfItsInitialValues)
{
    std::string bytes(100000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 17) & 0xff);
    for (uint32_t length : {0u, 1u, 4u, 11u, 12u, 13u, 24u, 25u, 65536u, 100000u}) {
        for (uint32_t offset : {0u, 1u, 3u}) {
            // The key starts later by the offset, so it is shortened to stay inside the buffer;
            // lengths below the offset become 0.
            const uint32_t size = length > offset ? length - offset : 0;
            // Both variables carry the initial values in and the hashes out, so they are set anew
            // for each key.
            uint32_t first = 0x5EED0001u, second = 0x5EED0002u;
            vtl::hashlittlePair(bytes.data() + offset, size, first, second);
            EXPECT_EQ(first, hashlittle(bytes.data() + offset, size, 0x5EED0001u)) << length << "/" << offset;
            EXPECT_EQ(second, hashlittle(bytes.data() + offset, size, 0x5EED0002u)) << length << "/" << offset;
        }
    }
}
