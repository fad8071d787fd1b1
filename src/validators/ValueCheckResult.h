// The check of a "tel:" link: the telephone subscriber (a global number after "+" or a local
// number with its phone context), the ";ext=" and ";isub=" parameters and other parameters.
// Its findings are sorted into errors, warnings and notes; every error and warning has a
// date-coded message id, and the record keeps the id of the last one.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class ValueCheckResult {
public:
    // Bits of `flags`.
    static constexpr uint8_t kExtensionSeen = 0x1;
    static constexpr uint8_t kSubaddressSeen = 0x2;
    static constexpr uint8_t kPhoneContextSeen = 0x4;
    static constexpr uint8_t kGlobalNumber = 0x8;
    // A local number without a decimal digit: hex letters, "*", "#" and separators alone dial
    // nothing.
    static constexpr uint8_t kNoLocalDigit = 0x10;

    ValueCheckResult() = default;
    ValueCheckResult(const ValueCheckResult &) = delete;
    ValueCheckResult &operator=(const ValueCheckResult &) = delete;

    // Empties the record, takes the URI with white space removed at both ends and checks it; the
    // link checker and the attribute-value checks both start here.
    void checkTelUri(const StrStoreW &uri);
    // Checks `text` as it stands; the record must be empty.
    void check();

    ErrorStoreW notes;
    ErrorStoreW errors;
    ErrorStoreW warnings;
    char16_t firstDigit = 0;
    uint32_t partDigits = 0;
    uint32_t totalDigits = 0;
    uint32_t hexDigits = 0;
    uint32_t separators = 0;
    uint32_t subaddressChars = 0;
    uint32_t openingParens = 0;
    uint32_t closingParens = 0;
    size_t cursor = 0;
    StrStoreW text;
    bool trailingText = true;
    int32_t lastMessageId = -1;
    uint8_t flags = 0;

private:
    void addError(int32_t id, const StrStoreW &message);
    void addWarning(int32_t id, const StrStoreW &message);
    char16_t peek(size_t ahead = 0) const noexcept;
    bool atEnd() const noexcept { return cursor >= text.view().size(); }
    bool atPhoneContext() const noexcept;
    void readSubscriber();
    void readGlobalDigits();
    void readLocalDigits();
    // Counts "-" and "." as separators and the parentheses; false for any other character.
    bool takeVisualSeparator(char16_t c) noexcept;
    // Reads parameters while the next one begins with ";"; the local number's run stops at its
    // ";phone-context=", which the phone-context rule reads.
    void readParameters(bool stopAtPhoneContext);
    void readParameter();
    void readPhoneContext();
};

// The syntax check of the record's text, adding its findings to the record.
void checkTelUriSyntax(ValueCheckResult &result);

} // namespace vtl
