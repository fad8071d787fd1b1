// What the browsers of today do with a CSS feature: the current releases of Baseline's core
// browsers, from the generated table (scripts/gen/browserSupport.mjs). Notes and warnings that
// claim a feature is unsupported, experimental or obsolete, or advise a prefix, ask here first.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl::browsers {

// The core browsers, one bit each.
constexpr uint8_t kChrome = 0x1;
constexpr uint8_t kChromeAndroid = 0x2;
constexpr uint8_t kEdge = 0x4;
constexpr uint8_t kFirefox = 0x8;
constexpr uint8_t kFirefoxAndroid = 0x10;
constexpr uint8_t kSafari = 0x20;
constexpr uint8_t kSafariIos = 0x40;
constexpr uint8_t kBlink = kChrome | kChromeAndroid | kEdge;
constexpr uint8_t kGecko = kFirefox | kFirefoxAndroid;
constexpr uint8_t kWebKit = kSafari | kSafariIos;
constexpr uint8_t kAllCore = kBlink | kGecko | kWebKit;

// FeatureSupport::status bits.
constexpr uint8_t kDeprecated = 0x1;
constexpr uint8_t kExperimental = 0x2;
constexpr uint8_t kNonStandard = 0x4;
constexpr uint8_t kBaselineLow = 0x8;
constexpr uint8_t kBaselineHigh = 0x10;

// Prefix bits of prefixesNeeded.
constexpr uint8_t kWebkitPrefix = 0x1;
constexpr uint8_t kMozPrefix = 0x2;
constexpr uint8_t kMsPrefix = 0x4;
constexpr uint8_t kOPrefix = 0x8;

struct FeatureSupport {
    // The key's place in the table's block of keys: an offset, where a pointer would need
    // relocating at every load.
    uint32_t keyAt;
    uint8_t keyLength;
    uint8_t missing;      // core browsers whose current release lacks it unprefixed
    uint8_t prefixedOnly; // of those, the ones that have it with a prefix
    uint8_t status;
};

struct PrefixNeed {
    std::u16string_view key;
    uint8_t prefixes;
};

// A feature by its key in lower case: "properties.appearance", "selectors.dir",
// "at-rules.media.prefers-reduced-motion", "types.color.rgb"; null when the data has none.
const FeatureSupport *findFeature(std::u16string_view key) noexcept;
// The prefixes autoprefixer adds for the current core releases to a property ("user-select") or
// to a value of one ("width:stretch"); 0 for none.
uint8_t prefixesNeeded(std::u16string_view key) noexcept;

// The core browsers outside the prefix's own engines that have this prefixed property today
// ("-webkit-line-clamp": Firefox), by its name in any case; 0 for none. elsewhereBits takes the
// name in lower case.
uint8_t prefixedElsewhere(std::u16string_view name) noexcept;
uint8_t elsewhereBits(std::u16string_view name) noexcept;

// Whether CSS Color 4 deprecates the system colour of this name (lower case): "threedface" is,
// "buttontext" is not.
bool deprecatedSystemColour(std::u16string_view name) noexcept;

// The keys of a property and of a value of one ("properties.order", "properties.display.grid"),
// written into a buffer of the caller's: empty when they do not fit.
std::u16string_view propertyKey(char16_t (&buffer)[128], std::u16string_view property,
                                std::u16string_view value = {}) noexcept;

// Whether a note may say that browsers may not support the feature (or that it is experimental,
// or supported only by some): a core browser lacks it today, or the data does not know it.
bool lackedToday(std::u16string_view key) noexcept;
// Every core browser has it today, unprefixed.
bool supportedEverywhere(std::u16string_view key) noexcept;
// Whether a note may call the feature obsolete or deprecated: the data says so, no core browser
// has it, or the data does not know it.
bool obsoleteToday(std::u16string_view key) noexcept;
// Whether a core browser of today needs the prefix (kWebkitPrefix ...) on the property (lower
// case, without a prefix): autoprefixer adds it, or a core browser has the property, which is not
// deprecated, only with a prefix of its engine.
bool prefixNeeded(std::u16string_view property, uint8_t prefix) noexcept;
// The prefix bit of a vendor prefix ("-webkit-" ...); 0 for another.
uint8_t prefixBit(std::u16string_view prefix) noexcept;

} // namespace vtl::browsers
