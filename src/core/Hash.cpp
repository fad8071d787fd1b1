#include "core/Hash.h"

#include <bit>
#include <cstring>

namespace vtl {

namespace {

constexpr uint32_t rot(uint32_t x, int k) noexcept
{
    return (x << k) | (x >> (32 - k));
}

inline void mix(uint32_t &a, uint32_t &b, uint32_t &c) noexcept
{
    a -= c;
    a ^= rot(c, 4);
    c += b;
    b -= a;
    b ^= rot(a, 6);
    a += c;
    c -= b;
    c ^= rot(b, 8);
    b += a;
    a -= c;
    a ^= rot(c, 16);
    c += b;
    b -= a;
    b ^= rot(a, 19);
    a += c;
    c -= b;
    c ^= rot(b, 4);
    b += a;
}

inline void finalMix(uint32_t &a, uint32_t &b, uint32_t &c) noexcept
{
    c ^= b;
    c -= rot(b, 14);
    a ^= c;
    a -= rot(c, 11);
    b ^= a;
    b -= rot(a, 25);
    c ^= b;
    c -= rot(b, 16);
    a ^= c;
    a -= rot(c, 4);
    b ^= a;
    b -= rot(a, 14);
    c ^= b;
    c -= rot(b, 24);
}

// Up to four bytes as a little-endian word; missing bytes count as 0.
inline uint32_t word(const uint8_t *k, uint32_t n) noexcept
{
    uint32_t w = 0;
    for (uint32_t i = 0; i < n && i < 4; ++i)
        w |= uint32_t(k[i]) << (8 * i);
    return w;
}

// Four bytes as a little-endian word: one load where the host is little-endian. Hashing names
// and whole files at every start made the byte-by-byte assembly a measurable cost.
inline uint32_t fullWord(const uint8_t *k) noexcept
{
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t w;
        std::memcpy(&w, k, 4);
        return w;
    } else {
        return word(k, 4);
    }
}

} // namespace

// One path: it gives the same results as the published aligned reads, on any alignment and
// without reading past the key.
uint32_t hashlittle(const void *key, uint32_t length, uint32_t initval) noexcept
{
    uint32_t a, b, c;
    a = b = c = 0xdeadbeefu + length + initval;
    const uint8_t *k = static_cast<const uint8_t *>(key);

    while (length > 12) {
        a += fullWord(k);
        b += fullWord(k + 4);
        c += fullWord(k + 8);
        mix(a, b, c);
        length -= 12;
        k += 12;
    }
    if (length == 0)
        return c;
    a += word(k, length);
    if (length > 4)
        b += word(k + 4, length - 4);
    if (length > 8)
        c += word(k + 8, length - 8);
    finalMix(a, b, c);
    return c;
}

// The two lanes interleaved: each word is loaded once, and the two chains of mixing, each of
// which waits on its own previous step, run side by side (twice the speed of two calls).
void hashlittlePair(const void *key, uint32_t length, uint32_t &first, uint32_t &second) noexcept
{
    uint32_t a1, b1, c1, a2, b2, c2;
    a1 = b1 = c1 = 0xdeadbeefu + length + first;
    a2 = b2 = c2 = 0xdeadbeefu + length + second;
    const uint8_t *k = static_cast<const uint8_t *>(key);

    while (length > 12) {
        const uint32_t w0 = fullWord(k), w1 = fullWord(k + 4), w2 = fullWord(k + 8);
        a1 += w0;
        b1 += w1;
        c1 += w2;
        a2 += w0;
        b2 += w1;
        c2 += w2;
        mix(a1, b1, c1);
        mix(a2, b2, c2);
        length -= 12;
        k += 12;
    }
    if (length != 0) {
        const uint32_t w0 = word(k, length);
        const uint32_t w1 = length > 4 ? word(k + 4, length - 4) : 0;
        const uint32_t w2 = length > 8 ? word(k + 8, length - 8) : 0;
        a1 += w0;
        b1 += w1;
        c1 += w2;
        a2 += w0;
        b2 += w1;
        c2 += w2;
        finalMix(a1, b1, c1);
        finalMix(a2, b2, c2);
    }
    first = c1;
    second = c2;
}

} // namespace vtl
