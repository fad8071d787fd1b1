/*
 * Finds out the kind, pixel size and version of an image file from its content. readImageFile()
 * goes by the extension to decide whether to open the file, reads its first 32 bytes and passes
 * them to parseHeader(), which picks the format by signature. BMP, GIF and PNG are settled from
 * those bytes, while parseWebP() and parseJpeg() walk through the open file. The findings stay in
 * the record, from which describe() makes a text and kindMismatch() compares the kind found with
 * that of the media type.
 */
#include "linkcheck/ImageInfoClass.h"

#include "core/Exception.h"
#include "core/Utf.h"
#include "platform/files/PathProcessor.h"
#include "validators/ValueHelpers.h"

#include <cstring>

namespace vtl {

namespace {

// Covers the fixed header fields read below, the furthest being the BMP height in bytes 22 to 25.
// A buffer given to readAt() has to be this long.
constexpr size_t kHeaderBytes = 32;
// Bounds of the walks, so that a crafted file cannot keep them going.
constexpr int kMaxRiffChunks = 1000;
constexpr int kMaxJpegSegments = 10000;

// Lowest byte first: 0x40 0x01 gives 0x0140 = 320.
uint16_t le16(const uint8_t *p) noexcept
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t le32(const uint8_t *p) noexcept
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
// Highest byte first: 0x01 0x40 gives 320.
uint16_t be16(const uint8_t *p) noexcept
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
uint32_t be32(const uint8_t *p) noexcept
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}
// A pixel count as stored; a negative BMP height (a top-down image) counts by its size.
int32_t pixels(int32_t value) noexcept
{
    // INT32_MIN has no positive counterpart, so it becomes INT32_MAX instead of overflowing.
    return value < 0 ? (value == INT32_MIN ? INT32_MAX : -value) : value;
}

// Up to 32 bytes at a file offset; the number read, 0 when the seek fails.
size_t readAt(std::FILE *file, uint64_t offset, uint8_t *buffer)
{
    // Offsets are summed from sizes in the file, so one above INT64_MAX is turned away before the
    // signed cast. Seeking past the end succeeds, and the read then returns 0.
    if (offset > static_cast<uint64_t>(INT64_MAX) || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(buffer, 1, kHeaderBytes, file);
}

uint64_t fileSize(std::FILE *file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(file);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

void setText(std::unique_ptr<StrStoreW> &slot, const char16_t *text)
{
    slot = std::make_unique<StrStoreW>(text);
}

bool knownKind(uint8_t kind) noexcept
{
    return kind != 0 && kind != 255;
}

constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

} // namespace

// kindFromMediaType is not touched, so an expectation set before survives a new reading of the
// file.
void ImageInfoClass::clear() noexcept
{
    sizeText.reset();
    versionText.reset();
    problemText.reset();
    byteSize = 0;
    height = 0;
    width = 0;
}

bool ImageInfoClass::parseHeader(std::FILE *file, const uint8_t *bytes, size_t count)
{
    // A file shorter than 32 bytes is not recognised; in return the fixed offsets below need no
    // checks of their own.
    if (!bytes || count < kHeaderBytes)
        return false;
    if (bytes[0] == 'B' && bytes[1] == 'M') {
        const uint32_t dibSize = le32(bytes + 14);
        const char16_t *version = nullptr;
        // The size of the header after the 14-byte file header tells the version. An unlisted size
        // returns before kind is set, so "BM" alone does not make a BMP.
        switch (dibSize) {
        case 12: version = u"OS/2 V1"; break;
        case 40: version = u"Windows V3"; break;
        case 64: version = u"OS/2 V2"; break;
        case 108: version = u"Windows V4"; break;
        case 124: version = u"Windows V5"; break;
        default: return false;
        }
        kind = 3;
        setText(versionText, version);
        byteSize = le32(bytes + 2);
        sizeText = std::make_unique<StrStoreW>();
        sizeText->setByteSizeText(byteSize);
        // The 12-byte header stores 16-bit dimensions at 18 and 20; the Windows ones store signed
        // 32-bit dimensions at 18 and 22.
        if (dibSize == 12) {
            width = le16(bytes + 18);
            height = le16(bytes + 20);
        } else if (dibSize != 64) {
            width = pixels(static_cast<int32_t>(le32(bytes + 18)));
            height = pixels(static_cast<int32_t>(le32(bytes + 22)));
        }
        return true;
    }
    if (bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') {
        kind = 1;
        StrStoreW version;
        // The whole signature, such as "GIF89a", serves as the version, cut at a zero byte if
        // there is one.
        version.setStringAndStringLength(reinterpret_cast<const char *>(bytes), 6);
        version.truncateAtChar(u'\0');
        if (version.isNotEmpty())
            versionText = std::make_unique<StrStoreW>(version);
        else
            versionText.reset();
        width = le16(bytes + 6);
        height = le16(bytes + 8);
        return true;
    }
    if (std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) {
        // Set before the IHDR check, so describe() can name the kind along with the problem.
        kind = 2;
        if (std::memcmp(bytes + 12, "IHDR", 4) != 0) {
            setText(problemText, u"Corrupted PNG image (IHDR chunk bad)? Check image for corruption.");
            return false;
        }
        // The IHDR data starts at 16, after the 8-byte signature, 4 bytes of chunk length and 4 of
        // chunk type.
        width = static_cast<int32_t>(be32(bytes + 16));
        height = static_cast<int32_t>(be32(bytes + 20));
        return true;
    }
    // One byte only picks the parser; the parser checks the rest of the signature itself.
    if (bytes[0] == 'R')
        return parseWebP(file, bytes, count);
    if (bytes[0] == 0xFF)
        return parseJpeg(file, bytes, count);
    return false;
}

bool ImageInfoClass::parseWebP(std::FILE *file, const uint8_t *bytes, size_t count)
{
    if (!file || !bytes || count < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WEBP", 4) != 0)
        return false;
    kind = 5;
    // The RIFF size leaves out its own 8 bytes of tag and size: 1000 stored stands for 1008 in
    // all.
    byteSize = le32(bytes + 4) + 8;
    sizeText = std::make_unique<StrStoreW>();
    sizeText->setByteSizeText(byteSize);
    const uint64_t end = fileSize(file);
    uint64_t offset = 12;
    uint8_t chunk[kHeaderBytes];
    for (int n = 0; n < kMaxRiffChunks && offset < end; ++n) {
        const size_t got = readAt(file, offset, chunk);
        if (got < 5)
            break;
        // The space belongs to the tag, so VP8L and VP8X chunks do not match and are stepped over.
        if (std::memcmp(chunk, "VP8 ", 4) == 0) {
            if (got >= 18) {
                // The 8-byte chunk header, a 3-byte frame tag and a 3-byte start code come first,
                // which puts the width at 14.
                width = le16(chunk + 14);
                height = le16(chunk + 16);
            }
            break;
        }
        if (got < 8)
            break;
        // Chunks are padded to an even length: a size of 5 moves the offset by 8 + 5 + 1 = 14.
        const uint32_t size = le32(chunk + 4);
        // The step is at least 8, so the walk always moves on; one past the end stops it.
        offset += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    // The signature was enough to recognise the file; the dimensions stay as they were if no VP8
    // chunk gave them.
    return true;
}

bool ImageInfoClass::parseJpeg(std::FILE *file, const uint8_t *bytes, size_t count)
{
    if (!file || !bytes || count < 2 || bytes[1] != 0xD8)
        return false;
    kind = 4;
    // The first segment follows the two-byte start marker FF D8.
    uint64_t offset = 2;
    uint8_t segment[kHeaderBytes];
    for (int n = 0; n < kMaxJpegSegments; ++n) {
        const size_t got = readAt(file, offset, segment);
        if (got < 4)
            return false;
        if (segment[0] != 0xFF) {
            setText(problemText, u"Possible file corruption - can't get image dimensions. Check image for corruption.");
            return false;
        }
        const uint8_t marker = segment[1];
        switch (marker) {
        // Frame headers, the segments that carry the dimensions. C4, C8 and CC lie in the same
        // range but are none.
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC3:
        case 0xC5:
        case 0xC6:
        case 0xC7:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCD:
        case 0xCE:
        case 0xCF:
            if (got < 9)
                return false;
            // Marker, length and one byte of precision take 5 bytes; the height then comes before
            // the width.
            height = be16(segment + 5);
            width = be16(segment + 7);
            return height != 0 && width != 0;
        case 0xD9:
            setText(problemText,
                    u"Reached end of image (EOI) before image dimensions were found. Check image for corruption.");
            return false;
        case 0xC4:
        case 0xDA:
        case 0xDB:
        case 0xDD:
        case 0xFE: break;
        default:
            if (marker < 0xE0 || marker > 0xEF) {
                setText(problemText,
                        u"Unrecognized or bad chunk - can't get image dimensions. Check image for corruption.");
                return false;
            }
        }
        // The length counts its own two bytes but not the marker: 16 at offset 2 leads to 2 + 2 +
        // 16 = 20. Even a length of 0 moves the walk on by 2.
        offset += 2 + static_cast<uint64_t>(be16(segment + 2));
    }
    return false;
}

bool ImageInfoClass::readImageFile(const StrStoreW &path, std::unique_ptr<ImageInfoClass> *record)
{
    try {
        if (record && *record)
            (*record)->clear();
        StrStoreW extension;
        setFileExtensionOf(extension, path, 2);
        // An extension of no known kind, or a null record, ends the call before the file is
        // opened.
        const uint8_t expected = getImageKindFromExtension(&extension);
        if (!knownKind(expected) || !record)
            return false;
        std::FILE *file = std::fopen(toUtf8(path.view()).c_str(), "rb");
        if (!file)
            return false;
        uint8_t header[kHeaderBytes];
        const size_t got = std::fread(header, 1, sizeof header, file);
        bool recognised = false;
        // The record is made even if the header is then not recognised, so the caller can find a
        // problem text in it beside the false result.
        if (got >= 2) {
            if (!*record)
                *record = std::make_unique<ImageInfoClass>();
            (*record)->kindFromExtension = expected;
            recognised = (*record)->parseHeader(file, header, got);
        }
        std::fclose(file);
        return recognised;
    } catch (const std::exception &) {
        rethrowGuarded(u"2012120707");
    }
}

// Returns the kind and stores nothing itself; null is looked up like an empty text.
uint8_t ImageInfoClass::setExpectedKindFromMediaType(const StrStoreW *mediaType) noexcept
{
    return getImageKindFromMediaType(mediaType ? mediaType->getString() : u"");
}

// An unknown kind on either side is no mismatch, so only two known, different kinds are reported.
bool ImageInfoClass::kindMismatch() const noexcept
{
    return knownKind(kind) && knownKind(kindFromMediaType) && kind != kindFromMediaType;
}

// Gives, for example, the kind's name followed by " (GIF89a): 320x200 (WxH)."; a problem text
// comes before the dimensions. An unknown kind leaves the text empty.
void ImageInfoClass::describe(StrStoreW &out) const
{
    out.clear();
    if (!knownKind(kind))
        return;
    out << getImageKindName(kind);
    if (versionText)
        out << u" (" << *versionText << u")";
    StrStoreW details;
    if (problemText)
        details << *problemText;
    if (width != 0 && height != 0) {
        if (details.isNotEmpty())
            details << u"; ";
        // Shown unsigned, since a PNG width above INT32_MAX is stored as a negative number: -1
        // appears as 4294967295.
        details += std::to_string(static_cast<uint32_t>(width)).c_str();
        details << u"x";
        details += std::to_string(static_cast<uint32_t>(height)).c_str();
        details << u" (WxH)";
        if (byteSize != 0 && sizeText)
            details << u", " << *sizeText;
    } else if (byteSize != 0 && sizeText) {
        if (details.isNotEmpty())
            details << u"; ";
        details << *sizeText;
    }
    if (details.isNotEmpty())
        out << u": " << details;
    out << u".";
}

} // namespace vtl
