// Media types as the value checks and the exported getters classify them: the JavaScript types,
// types the media-type classifier knows, and the image, audio and video types of source elements.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

// The identifiers of the media-type questions that value checks and hosts ask by number.
namespace mediatypeid {
constexpr int32_t kJavaScript = 25009;
constexpr int32_t kImage = 25014;
constexpr int32_t kAudio = 25015;
constexpr int32_t kVideo = 25016;
} // namespace mediatypeid

// One of the 16 JavaScript media types, ignoring ASCII case.
bool isJavaScriptMediaType(std::u16string_view type) noexcept;
// Valid syntax (parameters allowed), neither incorrect nor of an unknown top-level type; false
// for an empty text.
bool isKnownMediaType(std::u16string_view type);
// 1 when the type answers the question of the identifier (kJavaScript, kImage, kAudio,
// kVideo), 0 when not; -1 for any other identifier.
int32_t answerMediaTypeQuestion(int32_t identifier, std::u16string_view type);

} // namespace vtl
