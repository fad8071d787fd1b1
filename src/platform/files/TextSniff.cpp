#include "platform/files/TextSniff.h"

#include <cstring>
#include <string_view>

namespace vtl {

namespace {

struct Signature {
    std::string_view bytes;
    size_t offset;
    const char *kind;
};

using namespace std::string_view_literals;

// Formats whose first bytes say what they are; none of them begins a text.
constexpr Signature kSignatures[] = {
    {"\x7f"
     "ELF"sv,
     0, "an ELF program"},
    {"!<arch>\n"sv, 0, "an ar archive such as a .deb package"},
    {"\x89PNG\r\n\x1a\n"sv, 0, "a PNG image"},
    {"GIF87a"sv, 0, "a GIF image"},
    {"GIF89a"sv, 0, "a GIF image"},
    {"\xff\xd8\xff"sv, 0, "a JPEG image"},
    {"WEBP"sv, 8, "a WebP image"},
    {"WAVE"sv, 8, "a WAVE sound"},
    {"AVI "sv, 8, "an AVI film"},
    {"ftyp"sv, 4, "an MP4, AVIF or HEIF file"},
    {"\x00\x00\x01\x00"sv, 0, "an icon"},
    {"wOFF"sv, 0, "a WOFF font"},
    {"wOF2"sv, 0, "a WOFF2 font"},
    {"%PDF-"sv, 0, "a PDF document"},
    {"PK\x03\x04"sv, 0, "a ZIP archive"},
    {"PK\x05\x06"sv, 0, "a ZIP archive"},
    {"\x1f\x8b"sv, 0, "a gzip file"},
    {"1AY&SY"sv, 4, "a bzip2 file"}, // after "BZh" and the block size, the magic of its first block
    {"\xfd"
     "7zXZ\x00"sv,
     0, "an xz file"},
    {"\x28\xb5\x2f\xfd"sv, 0, "a Zstandard file"},
    {"7z\xbc\xaf\x27\x1c"sv, 0, "a 7-Zip archive"},
    {"Rar!\x1a\x07"sv, 0, "a RAR archive"},
    {"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"sv, 0, "an old Office document"},
    {"SQLite format 3\x00"sv, 0, "an SQLite database"},
    {"\x00"
     "asm"sv,
     0, "a WebAssembly module"},
    {"\xca\xfe\xba\xbe"sv, 0, "a Java class file or Mach-O program"},
    {"\xcf\xfa\xed\xfe"sv, 0, "a Mach-O program"},
    {"\xce\xfa\xed\xfe"sv, 0, "a Mach-O program"},
};

bool hasAt(const uint8_t *bytes, size_t count, std::string_view part, size_t offset) noexcept
{
    return count >= offset + part.size() && std::memcmp(bytes + offset, part.data(), part.size()) == 0;
}

// The first units of a text in UTF-16 without its mark, each a zero-extended ASCII character,
// lowered; a unit that is not one ends it.
size_t asciiOfUtf16(const uint8_t *bytes, size_t count, bool little, char *out, size_t room) noexcept
{
    size_t n = 0;
    for (size_t i = 0; i + 1 < count && n < room; i += 2) {
        const uint8_t high = little ? bytes[i + 1] : bytes[i];
        const uint8_t low = little ? bytes[i] : bytes[i + 1];
        if (high != 0 || low == 0 || low >= 0x80)
            break;
        out[n++] = static_cast<char>(low >= 'A' && low <= 'Z' ? low + 32 : low);
    }
    return n;
}

// An XML declaration or a meta charset near the start names UTF-16, written in UTF-16.
bool declaresUtf16(const uint8_t *bytes, size_t count) noexcept
{
    char text[1024];
    for (const bool little : {true, false}) {
        const std::string_view head(text, asciiOfUtf16(bytes, count, little, text, sizeof text));
        for (const std::string_view key : {"encoding"sv, "charset"sv}) {
            for (size_t at = head.find(key); at != std::string_view::npos; at = head.find(key, at + 1)) {
                size_t i = at + key.size();
                while (i < head.size() && (head[i] == ' ' || head[i] == '=' || head[i] == '"' || head[i] == '\''))
                    ++i;
                if (head.substr(i).starts_with("utf-16"))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

const char *nonTextKind(const uint8_t *bytes, size_t count) noexcept
{
    if (!bytes)
        return nullptr;
    for (const Signature &s : kSignatures) {
        // The signatures past the start belong to a frame that begins the file.
        const bool framed = s.offset == 0 || (s.offset == 8 && hasAt(bytes, count, "RIFF", 0)) ||
                            (s.offset == 4 && s.bytes == "ftyp") || (s.offset == 4 && hasAt(bytes, count, "BZh", 0));
        if (framed && hasAt(bytes, count, s.bytes, s.offset))
            return s.kind;
    }
    // A byte-order mark of UTF-16 says what the zero bytes are.
    if (count >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return nullptr;
    const size_t head = count < kTextSniffBytes ? count : kTextSniffBytes;
    if (!std::memchr(bytes, 0, head) || declaresUtf16(bytes, head))
        return nullptr;
    return "NUL bytes among its first kilobytes";
}

} // namespace vtl
