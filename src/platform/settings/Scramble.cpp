#include "platform/settings/Scramble.h"

#include "core/CodePage.h"
#include "core/Hash.h"
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "platform/text/Base64.h"

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// The fixed values of the token format. A value written with one set can only be read back
// with the same set, so these never change once values have been stored.
namespace token {
constexpr std::u16string_view kPrefix = u"{s:";
constexpr char16_t kClosing = u'}';
constexpr uint32_t kHashSeed = 0x5A17C3E9;
constexpr uint8_t kWhitening = 0xA7;  // k
constexpr uint8_t kRotation = 5;      // r, 3 bits
constexpr uint8_t kFirstChain = 0x3C; // c0
constexpr uint32_t kFillerEvery1 = 3; // q1
constexpr uint32_t kFillerEvery2 = 5; // q2
} // namespace token

static_assert(token::kRotation < 8);

constexpr uint8_t rotateLeft(uint8_t v, unsigned n) noexcept
{
    n &= 7;
    return n ? static_cast<uint8_t>((v << n) | (v >> (8 - n))) : v;
}

constexpr uint8_t rotateRight(uint8_t v, unsigned n) noexcept
{
    n &= 7;
    return n ? static_cast<uint8_t>((v >> n) | (v << (8 - n))) : v;
}

constexpr unsigned rotationFor(uint8_t prev) noexcept
{
    return (prev & 7u) ^ token::kRotation;
}

constexpr bool fillerFollows(uint32_t index) noexcept
{
    return index % token::kFillerEvery1 == 0 || index % token::kFillerEvery2 == 0;
}

struct Release {
    void operator()(void *block) const noexcept { mem::release(block); }
};

uint32_t readLe32(const uint8_t *p) noexcept
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

StrStoreW &scrambleRegistryText(const StrStoreW &text, StrStoreW &out)
{
    const std::u16string_view units = text.view();
    const size_t n = 2 * units.size() + 8;
    std::vector<uint8_t> record(n, 0);
    for (size_t i = 0; i < units.size(); ++i) {
        record[2 + 2 * i] = static_cast<uint8_t>(units[i]);
        record[3 + 2 * i] = static_cast<uint8_t>(units[i] >> 8);
    }
    // Filler bytes carry no meaning; they only make every token of a text differ.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> byte(0, 255);
    record[0] = static_cast<uint8_t>(byte(random));
    record[1] = static_cast<uint8_t>(byte(random));
    record[n - 1] = static_cast<uint8_t>(byte(random));
    record[n - 2] = static_cast<uint8_t>(byte(random));
    const uint32_t hash = hashlittle(record.data(), static_cast<uint32_t>(n - 6), token::kHashSeed);
    for (int k = 0; k < 4; ++k)
        record[n - 6 + k] = static_cast<uint8_t>(hash >> (8 * k));

    std::vector<uint8_t> stream;
    stream.reserve(n + n / 2 + 1);
    uint8_t prev = token::kFirstChain;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t s = rotateLeft(record[i], rotationFor(prev)) ^ token::kWhitening;
        stream.push_back(s);
        prev = s;
        if (fillerFollows(static_cast<uint32_t>(i))) {
            const uint8_t filler = static_cast<uint8_t>(byte(random));
            stream.push_back(filler);
            prev = filler;
        }
    }

    uint32_t length = 0;
    std::unique_ptr<char, Release> body(base64Encode(stream.data(), static_cast<uint32_t>(stream.size()), &length));
    if (!body)
        throw EOutOfMemoryError(u"scrambleRegistryText()");
    out = token::kPrefix;
    out.setStringFromCodePage(body.get(), length, CP_UTF8, 1);
    out.appendChar(token::kClosing);
    return out;
}

StrStoreW &unscrambleRegistryText(const StrStoreW &stored, StrStoreW &out, uint32_t *status)
{
    if (status)
        *status = 0;
    const std::u16string_view t = stored.view();
    std::vector<uint8_t> record;
    bool valid = false;
    if (t.size() > token::kPrefix.size() && t.starts_with(token::kPrefix) && t.back() == token::kClosing) {
        const std::string body = toUtf8(t.substr(token::kPrefix.size(), t.size() - token::kPrefix.size() - 1));
        uint32_t count = 0;
        std::unique_ptr<uint8_t, Release> stream(base64Decode(body.data(), static_cast<uint32_t>(body.size()), &count));
        if (stream) {
            const uint8_t *s = stream.get();
            record.reserve(count);
            uint8_t prev = token::kFirstChain;
            for (uint32_t at = 0, i = 0; at < count; ++i) {
                record.push_back(rotateRight(s[at] ^ token::kWhitening, rotationFor(prev)));
                prev = s[at++];
                if (fillerFollows(i) && at < count)
                    prev = s[at++];
            }
        }
        const size_t n = record.size();
        valid = n > 7 &&
                readLe32(&record[n - 6]) == hashlittle(record.data(), static_cast<uint32_t>(n - 6), token::kHashSeed);
    }
    if (!valid) {
        if (&out != &stored)
            out = stored;
        if (status)
            *status |= 1;
        return out;
    }
    const size_t n = record.size();
    std::u16string text;
    bool holdsZero = n % 2 != 0;
    for (size_t at = 2; !holdsZero && at < n - 6; at += 2) {
        const char16_t unit = static_cast<char16_t>(record[at] | record[at + 1] << 8);
        holdsZero = unit == 0;
        text.push_back(unit);
    }
    if (holdsZero)
        out.clear();
    else
        out = text;
    return out;
}

} // namespace vtl
