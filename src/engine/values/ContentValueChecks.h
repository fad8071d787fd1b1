// The checks of structured attribute contents: viewport and format-detection properties, refresh
// times, integrity hash lists and the syntax of "pattern" expressions. Each judges its text alone
// and gathers its findings as texts joined by "; "; checkStringEx() turns them into the
// "checkstringexN..." variables of the calling program.
#pragma once

#include "core/ErrorStoreW.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vtl {

class RegEx;

namespace contentcheck {

// A viewport's properties ("width=device-width, initial-scale=1").
struct ViewportVerdict {
    ErrorStoreW findings;
    // A finding that is an error, not a warning.
    bool errorClass = false;
    // "width=device-width" and a scale property of exactly "1": what AMP asks for.
    bool deviceWidth = false;
    bool scaleOne = false;
};
void checkViewportContent(std::u16string_view text, ViewportVerdict &verdict);

// Hashes separated by spaces, each "sha256-", "sha384-" or "sha512-" and its base64 digest of the
// algorithm's length, with options after "?".
void checkIntegrityHashes(std::u16string_view text, ErrorStoreW &findings);

// "telephone=yes" or "telephone=no".
void checkFormatDetectionContent(std::u16string_view text, ErrorStoreW &findings);

// Whole seconds, then nothing or ";", white space, "URL=" and an unquoted address. `seconds`
// gets the interval (saturated) once its digits are read.
bool checkRefreshContent(std::u16string_view text, ErrorStoreW &findings, std::optional<int32_t> &seconds);

// The text compiles as a pattern and keeps to the subset most engines share. `metaPattern` is the
// caller's slot for the compiled subset test, made on first use and kept. On failure `details`
// holds the compiler's complaint, or nothing when only the subset test failed (a limit hit
// counts as a failed test).
bool checkRegExSyntax(std::u16string_view text, RegEx *&metaPattern, std::u16string &details);

} // namespace contentcheck

} // namespace vtl
