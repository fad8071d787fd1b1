// What the header of a linked image tells: its kind, version, pixel size and the size it states,
// or why it gave no size. The record hangs on a link; the image reader fills it.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vtl {

class ImageInfoClass {
public:
    ImageInfoClass() = default;
    ImageInfoClass(const ImageInfoClass &) = delete;
    ImageInfoClass &operator=(const ImageInfoClass &) = delete;

    // Frees the three texts and zeroes the sizes; the three kinds stay.
    void clear() noexcept;

    // Reads the first count bytes of an image (file: the open image, or null for bytes alone).
    // True when it recognised a format and read what the format promises; fewer than 32 bytes
    // are never parsed. WebP and JPEG are recognised only in a file.
    bool parseHeader(std::FILE *file, const uint8_t *bytes, size_t count);
    bool parseWebP(std::FILE *file, const uint8_t *bytes, size_t count);
    bool parseJpeg(std::FILE *file, const uint8_t *bytes, size_t count);
    // Reads the header of a local image whose extension names an image kind; *record is made
    // when it holds none (and cleared when it does). True when the file's format was recognised.
    static bool readImageFile(const StrStoreW &path, std::unique_ptr<ImageInfoClass> *record);
    // The kind a media type names (null: none).
    static uint8_t setExpectedKindFromMediaType(const StrStoreW *mediaType) noexcept;
    // The detected kind and the media type's are both known and differ.
    bool kindMismatch() const noexcept;
    // "PNG: 800x600 (WxH).", "GIF (GIF89a): 16x16 (WxH)."; empty when no format was recognised.
    void describe(StrStoreW &out) const;

    // byteSize as a size text ("512 B", "1.50 KB").
    std::unique_ptr<StrStoreW> sizeText;
    // The format's version ("Windows V3", "GIF89a").
    std::unique_ptr<StrStoreW> versionText;
    // Why the header gave no dimensions.
    std::unique_ptr<StrStoreW> problemText;
    // The size the header states; 0 when it states none.
    uint32_t byteSize = 0;
    // Pixels; 0 when the header gave none.
    int32_t height = 0;
    int32_t width = 0;
    // Image kinds (1 GIF, 2 PNG, 3 BMP, 4 JPEG, 5 WebP, 6 SVG, 7 TIFF; 0 none, 255 no image kind)
    // named by the file extension, detected in the header, and named by the declared media type.
    uint8_t kindFromExtension = 0;
    uint8_t kind = 0;
    uint8_t kindFromMediaType = 0;
};

} // namespace vtl
