// One finding as a producer posts it, before any filter has seen it, and the interface that
// takes it. The engine's post core is one sink; a test may record instead.
#pragma once

#include "core/StrStoreEx.h"
#include "messages/FindingType.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vtl {

class ErrorStoreW;

struct Finding {
    int32_t id = -1;
    // findingtype bits.
    uint32_t type = 0;
    // The category's display name; empty for none.
    std::u16string_view category;
    // Line, column and length; none: where the running program is.
    std::optional<LocationRecord> place;
    std::u16string_view text;
    // The post option word (postbits).
    uint32_t options = 0;
    // Takes the error of a finding whose type is none of the known ones; may be null.
    ErrorStoreW *status = nullptr;

    bool operator==(const Finding &) const = default;
};

class FindingSink {
public:
    // The sink's answer: for the post core kIgnoredAnswer for an ignored type, 1 for a question
    // answered Yes, the store's answer for a stored record, 0 otherwise.
    virtual int32_t post(const Finding &finding) = 0;

protected:
    ~FindingSink() = default;
};

} // namespace vtl
