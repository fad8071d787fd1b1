// Content-Security-Policy and Feature-Policy texts, set by a meta element, an iframe's "allow"
// attribute or an HTTP header. The validators collect their findings as one text with a message
// type; the caller turns them into whatever its messages need.
#pragma once

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"

#include <cstdint>
#include <string_view>

namespace vtl {

struct PolicyFindings {
    // A policy may be long: the first findings are named, the rest only counted.
    static constexpr int32_t kNamed = 20;
    // The findings joined with ", ", and how many more there were.
    StrStoreW text;
    int32_t errors = 0;
    int32_t warnings = 0;
    // Content-Security-Policy: the directive names met, each once, in the spelling met.
    StringArrayStore directives;

    bool any() const noexcept { return text.isNotEmpty(); }
    // 16 (error) when any finding is an error, else 8 (warning).
    int32_t messageType() const noexcept { return errors > 0 ? 16 : 8; }
};

namespace cspmode {
constexpr int kMeta = 1;
constexpr int kHeader = 2;
} // namespace cspmode

// True when the policy draws no finding; the findings are reset first.
bool checkContentSecurityPolicy(std::u16string_view policy, int mode, PolicyFindings &findings);
// Header mode: a comma-separated list of policies; otherwise the text is one policy.
bool checkFeaturePolicy(std::u16string_view policy, bool headerMode, PolicyFindings &findings);

// The Referrer-Policy tokens in table order, the empty token first; ended by a null pointer.
const char16_t *const *referrerPolicyTokens() noexcept;
// One of the tokens, ignoring ASCII case.
bool isReferrerPolicyToken(std::u16string_view text) noexcept;

} // namespace vtl
