// The option bits of the style checker's functions that take a flag word (declared in
// StyleCheckerW.h), one namespace a family, and the bits of the vendor forms a property note
// expects.
#pragma once

#include <cstdint>

namespace vtl {

// skipAtRule.
namespace skipat {
constexpr uint32_t kCountBraces = 0x1;      // counts braces and stops at ';' outside them
constexpr uint32_t kReportMissingEnd = 0x2; // an at-rule that runs to the end is an error
} // namespace skipat

// isCssWideKeyword.
namespace csswide {
constexpr uint32_t kQuotedMayCount = 0x1;
constexpr uint32_t kNoBrowserNote = 0x2;
} // namespace csswide

// checkFontFamilyToken.
namespace fontname {
constexpr uint32_t kArielCheck = 0x1; // "Ariel" draws the misspelling warning
} // namespace fontname

// checkStyleImageFunction's kind.
namespace imagefn {
constexpr uint32_t kGradient = 0x1;       // the declaration is marked as holding a gradient
constexpr uint32_t kExperimental = 0x2;   // the experimental-function note
constexpr uint32_t kLimitedSupport = 0x4; // the note says support is limited
} // namespace imagefn

// The flags of the list checks that answer as the composite checks do (checkBackgroundPositionList,
// checkFontFamilyList, the cursor list).
namespace listflag {
constexpr uint32_t kMatched = 0x1;
constexpr uint32_t kHotspotError = 0x2; // the cursor list only
constexpr uint32_t kError = 0x4;
} // namespace listflag

// The property notes: the variant checks (checkVendorVariants, reportMissingCompanions),
// reportPropertySupport and the standing notes (StyleCheckerW_standingNotes.cpp).
namespace propnote {
constexpr uint32_t kAlsoSvg = 0x1;               // variants: the property exists for SVG too
constexpr uint32_t kSofterWording = 0x2;         // variants
constexpr uint32_t kAsMessage = 0x4;             // variants: a message, not a warning
constexpr uint32_t kSkipPrefixed = 0x1;          // prefixed names are skipped (support: outside standards mode)
constexpr uint32_t kNoKnownBrowser = 0x2;        // support: no browser in current use supports it
constexpr uint32_t kDropped = 0x4;               // support: dropped (removed) from the standards
constexpr uint32_t kProductionSitesClause = 0x2; // non-standard: "should not be used on production sites"
constexpr uint32_t kUpToThreeTimes = 0x1;        // warning: shown up to three times, not once
} // namespace propnote

// The vendor forms of a property, as the variant notes expect and find them.
namespace vendorform {
constexpr uint32_t kUnprefixed = 0x1;
constexpr uint32_t kKhtml = 0x4;
constexpr uint32_t kMoz = 0x8;
constexpr uint32_t kMs = 0x10;
constexpr uint32_t kO = 0x20;
constexpr uint32_t kWebkit = 0x40;
} // namespace vendorform

} // namespace vtl
