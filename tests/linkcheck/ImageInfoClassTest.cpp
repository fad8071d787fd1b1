// Image headers: kinds, versions, pixel sizes and stated sizes, read from bytes and from files,
// and the one-line description.
#include "linkcheck/ImageInfoClass.h"
#include "support/TestUtil.h"
#include "validators/ValueHelpers.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace vtl::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low n bytes of v, lowest first: 15054 is 0x3ACE, so four bytes become CE 3A 00 00.
// The buffer must already reach at + n, as nothing here grows it.
void putLe(Bytes &b, size_t at, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// The same with the highest byte first, as PNG stores its numbers: 13 in four bytes becomes 00 00
// 00 0D.
void putBe(Bytes &b, size_t at, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
}

// The 33 bytes are the signature (8), the chunk's length and name (8), its 13 data bytes and a
// checksum (4). The checksum stays zero, so the parser is not expected to verify it. With ihdr
// false only the chunk name is wrong.
Bytes pngHeader(uint32_t w, uint32_t h, bool ihdr = true)
{
    Bytes b(33, 0);
    const uint8_t sig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::copy(std::begin(sig), std::end(sig), b.begin());
    putBe(b, 8, 13, 4);
    std::memcpy(&b[12], ihdr ? "IHDR" : "IDAT", 4);
    putBe(b, 16, w, 4);
    putBe(b, 20, h, 4);
    return b;
}

// The header size at offset 14 decides the layout: 12 means 16-bit width and height at 18 and 20,
// other sizes mean 32-bit fields at 18 and 22. The size argument is only the file size stated in
// the header; the buffer is 54 bytes whatever it says.
Bytes bmpHeader(uint32_t dib, int32_t w, int32_t h, uint32_t size)
{
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    putLe(b, 2, size, 4);
    putLe(b, 14, dib, 4);
    if (dib == 12) {
        putLe(b, 18, static_cast<uint32_t>(w), 2);
        putLe(b, 20, static_cast<uint32_t>(h), 2);
    } else {
        putLe(b, 18, static_cast<uint32_t>(w), 4);
        putLe(b, 22, static_cast<uint32_t>(h), 4);
    }
    return b;
}

// The output starts as "old", so the empty description expected for unknown bytes also proves that
// describe replaces it.
std::string describe(const ImageInfoClass &info)
{
    StrStoreW out(u"old");
    info.describe(out);
    return u8(out);
}

// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// a caller reads it. Binary mode keeps bytes such as 0x0A from being translated on some platforms.
std::string writeFile(const TempDir &dir, const std::string &name, const Bytes &bytes)
{
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(ImageInfoClassTest, HeadersReadFromBytes)
{
    Bytes gif(32, 0);
    std::memcpy(gif.data(), "GIF89a", 6);
    putLe(gif, 6, 16, 2);
    putLe(gif, 8, 16, 2);
    // The stated size is shown in units of 1024 bytes: 15054 / 1024 gives 14.70 KB, and a stated
    // size of 0 is left out. A negative BMP height, which marks rows stored from the top down, is
    // reported as 50. A broken PNG returns false but keeps kind 2, so the description can still
    // name the format.
    const struct {
        Bytes bytes;
        bool result;
        uint8_t kind;
        int32_t width, height;
        std::string description;
    } cases[] = {
        {pngHeader(800, 600), true, 2, 800, 600, "PNG: 800x600 (WxH)."},
        {gif, true, 1, 16, 16, "GIF (GIF89a): 16x16 (WxH)."},
        {bmpHeader(40, 100, 50, 15054), true, 3, 100, 50, "BMP (Windows V3): 100x50 (WxH), 14.70 KB."},
        {bmpHeader(124, 100, -50, 15054), true, 3, 100, 50, "BMP (Windows V5): 100x50 (WxH), 14.70 KB."},
        {bmpHeader(12, 7, 9, 0), true, 3, 7, 9, "BMP (OS/2 V1): 7x9 (WxH)."},
        {bmpHeader(64, 100, 50, 1556), true, 3, 0, 0, "BMP (OS/2 V2): 1.52 KB."},
        {pngHeader(8, 8, false), false, 2, 0, 0,
         "PNG: Corrupted PNG image (IHDR chunk bad)? Check image for corruption.."},
        // Another header size, and the formats that need a file.
        {bmpHeader(52, 1, 1, 1), false, 0, 0, 0, ""},
        {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 0, 0, 0, 0,
               0,   0,   0,   0,   0, 0, 0, 0, 0,   0,   0,   0,   0, 0, 0, 0},
         false, 0, 0, 0, ""},
        {Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 4, 0, 4, 0, 0, 0, 0, 0,
               0,    0,    0,    0,    0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false, 0, 0, 0, ""},
        {Bytes(32, 'x'), false, 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        ImageInfoClass info;
        EXPECT_EQ(info.parseHeader(nullptr, c.bytes.data(), c.bytes.size()), c.result) << c.description;
        EXPECT_EQ(info.kind, c.kind) << c.description;
        EXPECT_EQ(info.width, c.width) << c.description;
        EXPECT_EQ(info.height, c.height) << c.description;
        EXPECT_EQ(describe(info), c.description);
    }
    // Fewer than 32 bytes are never parsed.
    ImageInfoClass info;
    // The header is complete in the buffer and only the length passed is short, so kind 0 shows
    // that not even the signature was looked at.
    const Bytes png = pngHeader(1, 1);
    EXPECT_FALSE(info.parseHeader(nullptr, png.data(), 31));
    EXPECT_EQ(info.kind, 0);
}

TEST(ImageInfoClassTest, ReadsImageFilesAndTheirWalks)
{
    TempDir dir;
    std::unique_ptr<ImageInfoClass> record;
    // A PNG named .gif: the kinds differ, as the local file check reports.
    EXPECT_TRUE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "photo.gif", pngHeader(640, 480)))),
                                              &record));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kindFromExtension, 1);
    EXPECT_EQ(record->kind, 2);
    EXPECT_EQ(describe(*record), "PNG: 640x480 (WxH).");

    // A lossless WebP: a VP8L chunk only, so a size but no dimensions.
    Bytes webp(40, 0);
    std::memcpy(webp.data(), "RIFF", 4);
    // The RIFF size does not count its own 8-byte header, so the file size is 1548 + 8 = 1556
    // bytes, or 1.52 KB; 1548 alone would print as 1.51.
    putLe(webp, 4, 1548, 4);
    std::memcpy(&webp[8], "WEBPVP8L", 8);
    putLe(webp, 16, 20, 4);
    EXPECT_TRUE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "a.webp", webp))), &record));
    EXPECT_EQ(describe(*record), "WebP: 1.52 KB.");
    // A VP8 chunk after an odd-sized one (padded by a byte).
    Bytes lossy(80, 0);
    std::memcpy(lossy.data(), "RIFF", 4);
    putLe(lossy, 4, 72, 4);
    std::memcpy(&lossy[8], "WEBPXXXX", 8);
    // The first chunk's data starts at 20 and ends at 23, and the padding byte moves the next
    // chunk to 24. In a VP8 chunk the width lies 14 bytes from its start: 8 of chunk header, 3 of
    // frame tag and 3 of start code.
    putLe(lossy, 16, 3, 4);
    std::memcpy(&lossy[24], "VP8 ", 4);
    putLe(lossy, 24 + 14, 300, 2);
    putLe(lossy, 24 + 16, 200, 2);
    EXPECT_TRUE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "b.webp", lossy))), &record));
    EXPECT_EQ(record->width, 300);
    EXPECT_EQ(record->height, 200);
    // A chunk size that would bring the walk back to itself ends it.
    putLe(webp, 4, 4294967288u, 4);
    std::memcpy(&webp[12], "ABCD", 4);
    // 4294967288 is 2^32 - 8. From the chunk at 12, adding the 8-byte header and this size in 32
    // bits wraps round to 12 again.
    putLe(webp, 16, 4294967288u, 4);
    EXPECT_TRUE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "c.webp", webp))), &record));
    EXPECT_EQ(record->width, 0);

    // JPEG: an APP0 segment is skipped, then the frame gives the size; a zero width fails.
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 17, 8, 0, 48, 0, 64};
    // The APP0 length of 4 counts its own two bytes, so from the marker at 2 the next one is at 2
    // + 2 + 4 = 8. The frame states height before width, which puts the width in bytes 15 and 16,
    // the two zeroed below. Padding to 40 gets past the 32-byte minimum.
    jpeg.resize(40, 0);
    EXPECT_TRUE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "d.jpg", jpeg))), &record));
    EXPECT_EQ(record->kind, 4);
    EXPECT_EQ(record->width, 64);
    EXPECT_EQ(record->height, 48);
    jpeg[15] = jpeg[16] = 0;
    EXPECT_FALSE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "e.jpg", jpeg))), &record));
    Bytes eoi = {0xFF, 0xD8, 0xFF, 0xD9};
    eoi.resize(40, 0);
    EXPECT_FALSE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "f.jpg", eoi))), &record));
    EXPECT_EQ(describe(*record),
              "JPG: Reached end of image (EOI) before image dimensions were found. Check image for corruption..");
    // A segment length of 0xFFFF... runs off the end: no dimensions, no endless walk.
    Bytes loop = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF};
    // From the marker at 2 the next one would be at 2 + 2 + 65535 = 65539, far beyond the 40 bytes
    // of the file.
    loop.resize(40, 0);
    EXPECT_FALSE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "g.jpg", loop))), &record));

    // Short files, files of no image extension and missing files.
    Bytes shortPng = pngHeader(1, 1);
    // 20 bytes still hold the width but not the height, and the record must not report half a
    // size.
    shortPng.resize(20);
    EXPECT_FALSE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "short.png", shortPng))), &record));
    EXPECT_EQ(record->width, 0);
    // The content is a valid PNG, so it is the name alone that gets this file refused.
    EXPECT_FALSE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(writeFile(dir, "a.txt", pngHeader(1, 1)))), &record));
    EXPECT_FALSE(ImageInfoClass::readImageFile(StrStoreW(fromUtf8(dir.file("none.png"))), &record));
}

TEST(ImageInfoClassTest, KindMismatchIgnoresUnknownKinds)
{
    ImageInfoClass info;
    info.kind = 2;
    info.kindFromMediaType = 1;
    EXPECT_TRUE(info.kindMismatch());
    // 255 stands for a media type that names no known kind, so there is nothing to disagree with.
    info.kindFromMediaType = 255;
    EXPECT_FALSE(info.kindMismatch());
    info.kindFromMediaType = 2;
    EXPECT_FALSE(info.kindMismatch());
    StrStoreW gif(u"image/gif");
    EXPECT_EQ(ImageInfoClass::setExpectedKindFromMediaType(&gif), 1);
    // A missing media type must be treated like an empty one, whatever kind that gives.
    EXPECT_EQ(ImageInfoClass::setExpectedKindFromMediaType(nullptr), getImageKindFromMediaType(u""));
}

} // namespace
} // namespace vtl::test
