/*
 * Checks vtl::sha256 against known digests. A helper turns the raw digest bytes into lowercase
 * hex, so a table of inputs, from empty to a million characters, can be compared as text and a
 * mismatch shows both digests.
 */
#include "core/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string sha256Hex(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The high nibble goes first, as the digests are written: the byte 0xe3 gives 'e', then '3'.
    for (const uint8_t b : vtl::sha256(bytes)) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

// The published test vectors, and lengths around the padding boundaries (55, 56, 63, 64 bytes),
// where a tail that needs a second padding block is the classic mistake.
TEST(Sha256, GivesThePublishedDigests)
{
    // A message is followed by one marker byte and an eight-byte length: 55 + 1 + 8 fills one
    // 64-byte block, while 56 already spills into a second.
    const struct {
        std::string input;
        const char *digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sha256Hex(c.input), c.digest) << "length " << c.input.size();
}

} // namespace
