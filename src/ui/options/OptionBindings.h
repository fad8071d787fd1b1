// The controls of the option pages bound to the working copy, as data: each row names its control,
// the sheet it lives on, the option it reads and writes and how the text converts.
#pragma once

#include "options/OptionSet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vtl {

// A number edit: loaded with "%i" ("%u" when unsignedText), applied through the 32-bit integer
// conversion and then clamped; text that is not an integer keeps the value (clampKept: the clamp
// still runs on it).
struct NumberEditBinding {
    const char16_t *control;
    const char16_t *sheet;
    int32_t &(*option)(OptionSet &options);
    int32_t minimum;
    int32_t maximum;
    bool clampKept;
    bool linkChecking; // neither loaded nor applied while a link check runs
    bool unsignedText;
};

std::span<const NumberEditBinding> numberEditBindings() noexcept;

// A text edit (the text copied both ways unchanged) or, with commaLines, a memo whose lines are
// joined by commas on apply, blank lines leaving no empty entry.
struct TextBinding {
    const char16_t *control;
    const char16_t *sheet;
    StrStoreW &(*option)(OptionSet &options);
    bool commaLines;
};

std::span<const TextBinding> textBindings() noexcept;

// The memo's text with each line break (LF or CR LF) made "," and then every ",," made "," until none is left.
std::u16string joinLinesWithCommas(std::u16string_view text);

// The whole text as a decimal 32-bit integer (an optional sign); none otherwise.
std::optional<int32_t> parseInteger32(std::u16string_view text) noexcept;

} // namespace vtl
