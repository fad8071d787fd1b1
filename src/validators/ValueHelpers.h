// Small helpers that the value checks, the compiled-in checks, the CSS checker and the built-ins
// share: the phrase that names an attribute in messages, short fixed name lists, vendor-prefix
// and image-kind codes, URI schemes and a charset spelling. An absent text is always "no".
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

// Vendor codes of vendor-prefixed names; the per-vendor name lists elsewhere use the same order.
namespace vendor {
constexpr uint8_t kApple = 1;
constexpr uint8_t kEpub = 2;
constexpr uint8_t kKhtml = 3;
constexpr uint8_t kMoz = 4;
constexpr uint8_t kMs = 5;
constexpr uint8_t kO = 6;
constexpr uint8_t kWap = 7;
constexpr uint8_t kWebkit = 8;
constexpr uint8_t kXv = 9;
constexpr uint8_t kNone = 10;
} // namespace vendor

namespace imagekind {
constexpr uint8_t kGif = 1;
constexpr uint8_t kPng = 2;
constexpr uint8_t kBmp = 3;
constexpr uint8_t kJpeg = 4;
constexpr uint8_t kWebp = 5;
constexpr uint8_t kSvg = 6;
constexpr uint8_t kTiff = 7;
constexpr uint8_t kUnknown = 255;
} // namespace imagekind

// `global "id" attribute `, `"href" attribute for "a" `, `for "p" `: what a message calls the
// attribute (the element is left out for a global attribute); empty when neither is given.
StrStoreW describeAttribute(const StrStoreW *attribute, const StrStoreW *element);

// Fixed lists, compared ignoring ASCII case.
bool isBodyOkLinkType(std::u16string_view type) noexcept;       // link types allowed in the body
bool isFocusableElementName(std::u16string_view name) noexcept; // a, area, input, select, ...
bool isMediaElementName(std::u16string_view name) noexcept;     // audio, video
// cache, dir-content-pointer, no-email-collection, or a name that begins with "bot-".
bool isExtraMetaName(std::u16string_view name) noexcept;
// One of the 148 names of the colour parser's table (rebeccapurple among them).
bool isColorTableName(std::u16string_view name) noexcept;
// One of the OpenType feature tags, or cv01 to cv99; case-sensitive, exactly four units.
bool isOpenTypeFeatureTag(const StrStoreW *tag) noexcept;

// The vendor of a name after one optional leading '-' (vendor::kWebkit for "-webkit-box").
uint8_t getVendorPrefixCode(std::u16string_view name) noexcept;
// An ASCII letter, then letters, digits, '+', '-' and '.', then ':'.
bool hasUriSchemePrefix(std::u16string_view text) noexcept;

uint8_t getImageKindFromExtension(const StrStoreW *extension) noexcept;
uint8_t getImageKindFromMediaType(const char16_t *mediaType) noexcept;
// "GIF", "PNG", "BMP", "JPG", "WebP" for kinds 1 to 5; empty for the others.
const char16_t *getImageKindName(uint8_t kind) noexcept;
// "utf-8" for the misspelling "utf8" (any case); null otherwise.
const char16_t *getUtf8CharsetCorrection(const StrStoreW *charset) noexcept;

} // namespace vtl
