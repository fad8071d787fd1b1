// The engine's small numbers that checks outside the engine object share: the document kinds,
// the bits of the engine state word, and the type and option bits of a post.
#pragma once

#include "messages/FindingType.h"

#include <cstdint>

namespace vtl {

// Document kinds: the job-type numbers of the checks.
namespace dockind {
constexpr int32_t kHtml = 6;
constexpr int32_t kExtractLinks = 8;
constexpr int32_t kSpellCheck = 9;
constexpr int32_t kStyleSheet = 10;
constexpr int32_t kJavaScript = 14;
constexpr int32_t kLinkList = 15;
constexpr int32_t kRandomTextLinks = 17;
constexpr int32_t kCacheManifest = 18;
constexpr int32_t kJson = 19;
constexpr int32_t kRobotsTxt = 20;
} // namespace dockind

// Bits of the engine state word.
namespace enginestate {
constexpr uint32_t kVendorPrefixesNotSilent = 0x1;
// The same bit as programs set it (setValueInt 6): standards-compliant mode.
constexpr uint32_t kStandardsCompliantMode = kVendorPrefixesNotSilent;
constexpr uint32_t kHtmlEndTagSeen = 0x2;
constexpr uint32_t kStructureWritten = 0x4;
constexpr uint32_t kReportWritten = 0x8;
constexpr uint32_t kTidyRequested = 0x10;
constexpr uint32_t kNotOwnChecks = 0x20;
constexpr uint32_t kNsgmlsRequested = 0x40;
constexpr uint32_t kIntegrationMode = 0x100;
constexpr uint32_t kPhpRequested = 0x200;
constexpr uint32_t kPhpSeen = 0x400;
constexpr uint32_t kJavaScriptCheckerRequested = 0x800;
constexpr uint32_t kJavaScriptRequest2 = 0x8000;
constexpr uint32_t kJavaScriptRequest3 = 0x100000;
constexpr uint32_t kJavaScriptRequest1 = 0x1000;
constexpr uint32_t kNsgmlsOnly = 0x2000;
constexpr uint32_t kStop = 0x10000;
constexpr uint32_t kCopyAttributesToRoot = 0x20000;
constexpr uint32_t kSpellIgnoreListActive = 0x40000;
constexpr uint32_t kNoJavaScriptEntry = 0x80000;
constexpr uint32_t kLintWholeDocument = 0x200000;
constexpr uint32_t kSummaryWritten = 0x800000;
constexpr uint32_t kPhpStarted = 0x1000000;
constexpr uint32_t kTidyStarted = 0x2000000;
constexpr uint32_t kJsHintStarted = 0x4000000;
constexpr uint32_t kJsLintStarted = 0x8000000;
constexpr uint32_t kCheckersJoined = 0x10000000;
} // namespace enginestate

// Post options: the condition bit and "forced".
namespace postoption {
constexpr uint32_t kPost = 0x1;
constexpr uint32_t kForced = 0x400;
} // namespace postoption

} // namespace vtl
