// What the HTML tokenizer hands out a call: the token's text with the location of every unit,
// its kind, the scan's flags, and where its markup opened. It knows nothing of its reader.
#pragma once

#include "core/StrStoreEx.h"

#include <cstdint>

namespace vtl {

struct HtmlScanToken {
    // Token kinds.
    static constexpr int32_t kMarkup = 0;
    static constexpr int32_t kText = 1;
    static constexpr int32_t kCData = 2;
    // Bits of flags that the scan sets.
    static constexpr uint32_t kQuotingTrouble = 0x1;
    static constexpr uint32_t kStrayQuotes = 0x2;

    StrStoreEx text;
    int32_t kind = kMarkup;
    uint32_t flags = 0;
    // Where the last markup of the call opened, when one did (also a call that ends the
    // document inside markup).
    LocationRecord markupLocation;
    bool markupOpened = false;
};

} // namespace vtl
