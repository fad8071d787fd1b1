/*
 * Turns bytes into Base64 text and back, and swaps the bytes of 16-bit units in place. Encoding
 * reads the alphabet directly, while decoding uses a reverse table of 256 entries that is built on
 * first use and shared by all threads through an atomic pointer. The table must not be released
 * while a decode is running, since the decoder keeps a plain pointer to it.
 */
#include "platform/text/Base64.h"

#include "core/Memory.h"

#include <atomic>
#include <cstring>

namespace vtl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotInAlphabet = 0xFF;

// Built on first use and released at unload. Threads that race to build it each make one and
// only one is kept, so no lock is needed.
std::atomic<const uint8_t *> g_decodeTable{nullptr};

const uint8_t *decodeTable()
{
    if (const uint8_t *table = g_decodeTable.load(std::memory_order_acquire))
        return table;
    auto *made = new uint8_t[256];
    std::memset(made, kNotInAlphabet, 256);
    for (uint8_t i = 0; i < 64; ++i)
        made[static_cast<uint8_t>(kAlphabet[i])] = i;
    // The loser of the race finds the winner's table in expected, so it frees its own and returns
    // that one.
    const uint8_t *expected = nullptr;
    if (g_decodeTable.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return made;
    delete[] made;
    return expected;
}

} // namespace

char *base64Encode(const void *bytes, uint32_t count, uint32_t *outLength)
{
    // Worked out in 64 bits because both the + 2 and the * 4 could wrap in 32. The limit below
    // also keeps i + 3 in the loop from wrapping.
    const uint64_t length = (uint64_t(count) + 2) / 3 * 4;
    if (length > UINT32_MAX)
        return nullptr;
    char *out = static_cast<char *>(mem::allocate(static_cast<size_t>(length)));
    if (!out)
        return nullptr;
    const uint8_t *in = static_cast<const uint8_t *>(bytes);
    char *o = out;
    uint32_t i = 0;
    for (; i + 3 <= count; i += 3) {
        const uint8_t b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *o++ = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        *o++ = kAlphabet[b2 & 63];
    }
    // One byte left gives 8 bits for two characters, the last 4 bits being zero: 0xFF becomes
    // "/w==".
    if (count - i == 1) {
        const uint8_t b0 = in[i];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[(b0 & 3) << 4];
        *o++ = '=';
        *o++ = '=';
    } else if (count - i == 2) {
        const uint8_t b0 = in[i], b1 = in[i + 1];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *o++ = kAlphabet[(b1 & 15) << 2];
        *o++ = '=';
    }
    if (outLength)
        *outLength = static_cast<uint32_t>(length);
    return out;
}

uint8_t *base64Decode(const char *chars, uint32_t count, uint32_t *outLength)
{
    if (count % 4 != 0 || (count && !chars))
        return nullptr;
    const uint8_t *table = decodeTable();
    uint32_t length = count / 4 * 3;
    uint32_t fill = 0;
    if (count) {
        // "=" may only close the last group: "x=" or "==" at its end.
        if (chars[count - 1] == '=')
            fill = chars[count - 2] == '=' ? 2 : 1;
        // Only the closing fill is left out here, so an "=" anywhere else fails as a character
        // outside the alphabet, as in "ab=c".
        for (uint32_t i = 0; i < count - fill; ++i)
            if (table[static_cast<uint8_t>(chars[i])] == kNotInAlphabet)
                return nullptr;
        length -= fill;
    }
    uint8_t *out = static_cast<uint8_t *>(mem::allocate(length));
    if (!out)
        return nullptr;
    uint32_t o = 0;
    for (uint32_t i = 0; i < count; i += 4) {
        uint32_t bits = 0;
        for (uint32_t k = 0; k < 4; ++k) {
            const char c = chars[i + k];
            bits = (bits << 6) | (c == '=' ? 0 : table[static_cast<uint8_t>(c)]);
        }
        // Fill adds zero bits, and the test on length keeps them out of the result: "/w==" gives
        // bits 0xFF0000 and length 1, so only 0xFF is written.
        for (int shift = 16; shift >= 0 && o < length; shift -= 8)
            out[o++] = static_cast<uint8_t>(bits >> shift);
    }
    if (outLength)
        *outLength = length;
    return out;
}

void freeBase64DecodeTable() noexcept
{
    delete[] g_decodeTable.exchange(nullptr, std::memory_order_acq_rel);
}

// Works byte by byte, so the buffer needs no 16-bit alignment; a second call restores the original
// order.
int swapByteOrder16(void *buffer, uint32_t units) noexcept
{
    uint8_t *b = static_cast<uint8_t *>(buffer);
    for (uint32_t i = 0; i < units; ++i) {
        const uint8_t first = b[2 * i];
        b[2 * i] = b[2 * i + 1];
        b[2 * i + 1] = first;
    }
    return 0;
}

} // namespace vtl
