// The one table of finding types, apart from the record so that light headers can name them.
#pragma once

#include <cstdint>

namespace vtl {

// Type bits of a finding. A stored type is one of warning, error, comment and message (the
// first set in that order decides); the box bits show a message box instead.
namespace findingtype {
constexpr uint32_t kInformationBox = 0x1;
constexpr uint32_t kErrorBox = 0x2;
constexpr uint32_t kWarningBox = 0x4;
constexpr uint32_t kWarning = 0x8;
constexpr uint32_t kError = 0x10;
constexpr uint32_t kComment = 0x20;
constexpr uint32_t kMessage = 0x40;
constexpr uint32_t kQuestionBox = 0x80;
// The post core answers postbits::kIgnoredAnswer and does nothing.
constexpr uint32_t kIgnored = 0x100;
constexpr uint32_t kBoxes = kInformationBox | kErrorBox | kWarningBox | kQuestionBox;
} // namespace findingtype

} // namespace vtl
