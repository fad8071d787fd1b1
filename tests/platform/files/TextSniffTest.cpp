/*
 * Feeds nonTextKind a table of short byte strings and compares the description it returns. The
 * first rows carry the opening bytes of a binary format, or zero bytes that nothing accounts for,
 * and expect a fixed phrase. The later rows are text and expect null, among them UTF-16 whose zero
 * bytes are explained by a byte order mark or by an encoding named in the markup.
 */
#include "platform/files/TextSniff.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {
namespace {

// Widens each ASCII character to two bytes: 'a' becomes 61 00 when little is set and 00 61
// otherwise. No byte order mark is written, so a row that wants one puts it in front itself.
std::string utf16(std::string_view ascii, bool little)
{
    std::string out;
    for (const char c : ascii) {
        out += little ? c : '\0';
        out += little ? '\0' : c;
    }
    return out;
}

TEST(TextSniffTest, BytesThatAreNoText)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero byte, which a plain C string would end at. It lands at offset 3
    // + 9000 = 9003, beyond the stretch that is searched for NUL bytes.
    const std::string mostlyText = "<p>" + std::string(9000, 'a') + "\0"s;
    const struct {
        const char *what;
        std::string bytes;
        const char *kind; // null: text
    } cases[] = {
        {"ELF",
         "\x7f"
         "ELF\x02\x01\x01"s,
         "an ELF program"},
        {"deb", "!<arch>\ndebian-binary   1342943816  0     0     100644  4         `\n2.0\n"s,
         "an ar archive such as a .deb package"},
        {"PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "a PNG image"},
        {"JPEG", "\xff\xd8\xff\xe0"s, "a JPEG image"},
        {"gzip", "\x1f\x8b\x08\x08"s, "a gzip file"},
        {"bzip2", "BZh91AY&SY\x12"s, "a bzip2 file"},
        {"WebP", "RIFF\x10\x20\x30\x40WEBPVP8 "s, "a WebP image"},
        {"MP4",
         "\x20\x20\x20\x20"
         "ftypisom"s,
         "an MP4, AVIF or HEIF file"},
        {"PDF", "%PDF-1.7\n"s, "a PDF document"},
        {"zip", "PK\x03\x04\x14"s, "a ZIP archive"},
        {"NUL among the first kilobytes", "<!DOCTYPE html>\n<p>a\0b</p>"s, "NUL bytes among its first kilobytes"},
        {"UTF-16 without a mark or a declaration", utf16("<html><p>x</p></html>", true),
         "NUL bytes among its first kilobytes"},
        // Text, or text whose zero bytes something explains.
        {"plain text", "<!DOCTYPE html>\n<p>BZh9 is no bzip2 without its block</p>"s, nullptr},
        {"UTF-8", "<p>\xc3\xa9\xe6\x97\xa5</p>"s, nullptr},
        {"empty", ""s, nullptr},
        {"UTF-16LE with its mark", "\xff\xfe"s + utf16("<p>x</p>", true), nullptr},
        {"UTF-16BE with its mark", "\xfe\xff"s + utf16("<p>x</p>", false), nullptr},
        {"UTF-16LE declared", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", true), nullptr},
        {"UTF-16BE charset", utf16("<html><head><meta charset=\"utf-16\">", false), nullptr},
        {"a NUL past the first kilobytes", mostlyText, nullptr},
    };
    for (const auto &c : cases) {
        const char *kind = nonTextKind(reinterpret_cast<const uint8_t *>(c.bytes.data()), c.bytes.size());
        if (c.kind)
            EXPECT_STREQ(kind, c.kind) << c.what;
        else
            EXPECT_EQ(kind, nullptr) << c.what << ": " << kind;
    }
}

} // namespace
} // namespace vtl::test
