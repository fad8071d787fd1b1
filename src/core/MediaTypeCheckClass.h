// Media (MIME) types as documents and servers write them: the syntax of type, subtype and
// parameters; the classification of obsolete, deprecated, unofficial, incorrect and example
// types with the type to use instead; and whether a file extension suits a media type.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// A plain record the caller sets up before each use.
class MediaTypeCheckClass {
public:
    // Options.
    static constexpr uint32_t kNoParameters = 0x1;
    static constexpr uint32_t kJavaScriptAccepted = 0x2;
    // Classification bits.
    static constexpr uint32_t kObsolete = 0x1;
    static constexpr uint32_t kDeprecated = 0x2;
    static constexpr uint32_t kUnofficial = 0x4;
    static constexpr uint32_t kIncorrect = 0x8;
    static constexpr uint32_t kUnknownTopLevel = 0x10;
    static constexpr uint32_t kExample = 0x20;
    // A classification that draws a finding about a known type.
    static constexpr uint32_t kProblems = kObsolete | kDeprecated | kUnofficial | kIncorrect | kExample;
    // Output bit of checkExtension: the expected text lists alternatives, each quoted.
    static constexpr uint32_t kAlternatives = 0x1;

    // Classifies the part before the first ';'; fills replacement, classification and id.
    void check(const StrStoreW &type);
    // The finding about the type as the caller wrote it; empty when there is nothing to say.
    void getMessageText(StrStoreW &out, const StrStoreW &written) const;
    // Strict: obsolete, deprecated and unofficial types are errors, with their own ids.
    int32_t getMessageId(bool strict) const;
    uint32_t getMessageType(bool strict) const;
    // True when the type suits the extension or the extension is not known; otherwise the
    // expected type (or quoted alternatives, with kAlternatives in flags).
    static bool checkExtension(const StrStoreW &extension, const StrStoreW &mediaType, StrStoreW &expected,
                               uint32_t &flags);

    const char16_t *replacement = nullptr;
    bool syntaxValid = false;
    uint32_t options = 0;
    uint32_t classification = 0;
    int32_t messageId = -1;
};

// Type "/" subtype, then ";" parameters unless the record's kNoParameters is set; the record's
// syntaxValid gets the answer. A null or empty text is invalid.
bool isMediaTypeSyntaxValid(const char16_t *text, MediaTypeCheckClass &record);
bool isMediaTypeTextSyntaxValid(const char16_t *text);

} // namespace vtl
