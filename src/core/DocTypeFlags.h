// The bits of the document-type flags word, by what the DOCTYPE declaration says. The engine sets
// them; the rule language's document tests read them, so they live below both.
#pragma once

#include <cstdint>

namespace vtl::doctype {
constexpr uint32_t kEmpty = 0x1;
constexpr uint32_t kStrict = 0x2;
constexpr uint32_t kTransitional = 0x4;
constexpr uint32_t kFrameset = 0x8;
constexpr uint32_t kHtml40 = 0x10; // HTML 4.0 or 4.01
constexpr uint32_t kXhtml = 0x20;
constexpr uint32_t kXhtml11 = 0x40;
constexpr uint32_t kXhtml10 = 0x80;
constexpr uint32_t kHtml = 0x100;
constexpr uint32_t kXhtmlBasic = 0x200;
constexpr uint32_t kNoDoctype = 0x400;
constexpr uint32_t kHtml32 = 0x800;
constexpr uint32_t kHtml30 = 0x1000;
constexpr uint32_t kHtml20 = 0x2000;
constexpr uint32_t kHtml40Exactly = 0x4000;
constexpr uint32_t kHtml401 = 0x8000;
constexpr uint32_t kHtmlNotXhtml = 0x10000;
constexpr uint32_t kMobile = 0x20000;
constexpr uint32_t kHtml5 = 0x40000;
constexpr uint32_t kLegacyCompat = 0x80000;
constexpr uint32_t kHtml51 = 0x100000;
constexpr uint32_t kXhtmlBasic10 = 0x200000;
constexpr uint32_t kXhtmlBasic11 = 0x400000;
constexpr uint32_t kHtml52 = 0x800000;
constexpr uint32_t kAmp = 0x1000000;
constexpr uint32_t kAria = 0x2000000;
constexpr uint32_t kAria11 = 0x4000000;
constexpr uint32_t kHtml53 = 0x8000000;
// An HTML5 DOCTYPE in any of its modes; with kNoDoctype, the HTML5 family.
constexpr uint32_t kAnyHtml5 = 0x940000;
constexpr uint32_t kHtml5OrNone = 0x940400;
static_assert(kAnyHtml5 == (kHtml5 | kHtml51 | kHtml52) && kHtml5OrNone == (kAnyHtml5 | kNoDoctype));
// HTML 5.1 or 5.2.
constexpr uint32_t kHtml51Or52 = kHtml51 | kHtml52;
} // namespace vtl::doctype
