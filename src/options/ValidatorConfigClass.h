// The validator option group: the flag words of the HTML, CSS and JSON checks, the numbered
// program flags, the limits of a validation, the words allowed to repeat and the two sounds.
#pragma once

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

class ValidatorConfigClass {
public:
    // Reset bits shared by all option groups.
    static constexpr uint32_t kResetConstruct = 1;
    static constexpr uint32_t kResetDefaults = 2;
    static constexpr uint32_t kResetDialog = 4;

    ValidatorConfigClass();
    ValidatorConfigClass(const ValidatorConfigClass &other);
    ValidatorConfigClass &operator=(const ValidatorConfigClass &other);

    // Any of bits 1, 2 and 4: every field to its default, except the two sound files.
    void reset(uint32_t flags);
    // Flag numbers 1-180, 500-529 and 600-779 name one bit each; 0 names kProgramFlagZero of
    // programFlags; any other number counts as set.
    bool isProgramFlagSet(uint32_t number) const noexcept;
    // Whether repeatedWordsAllow lists the word, ignoring case.
    bool isRepeatedWordAllowed(const StrStoreW &word);
    // Replaces the allowed-repeated-words text; the split list is rebuilt on the next lookup.
    void setRepeatedWordsAllow(const char16_t *text);

    // The "validator" element of an options file; what the export writes comes back.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    uint32_t entityFlags = 0;
    uint32_t outputFlags = 0;
    int32_t lineLength = 0;
    int32_t maximumErrors = 0;
    int32_t maximumWarnings = 0;
    uint32_t validatorFlags = 0;
    uint32_t validatorFlags2 = 0;
    uint32_t validatorFlags3 = 0;
    uint32_t styleCheckerFlags = 0;
    int32_t maxMisspelledWordsInMessage = 0;
    StrStoreW repeatedWordsAllow;
    // repeatedWordsAllow split at commas; filled on the first lookup.
    StringArrayStore repeatedWordsAllowList;
    uint32_t programFlags500 = 0;
    uint32_t programFlags = 0;
    static constexpr uint32_t kProgramFlagZero = 0x80000000u; // the bit of program flag number 0
    uint32_t programFlags2 = 0;
    uint32_t programFlags3 = 0;
    uint32_t programFlags4 = 0;
    uint32_t programFlags5 = 0;
    uint32_t programFlags6 = 0;
    uint32_t cssCheckerFlags = 0;
    uint32_t cssCheckerFlags2 = 0;
    uint32_t cssCheckerFlags3 = 0;
    uint32_t cssCheckerFlags4 = 0;
    uint32_t cssCheckerFlags5 = 0;
    uint32_t cssCheckerFlags6 = 0;
    uint32_t jsonCheckerFlags = 0;
    uint32_t doctypeHtml5 = 0;
    StrStoreW errorsOrWarningsSound;
    StrStoreW noErrorsOrWarningsSound;

    // The word and bit of a program flag number; null when the number names none.
    uint32_t *programFlagWord(uint32_t number, int &bit) noexcept;
};

} // namespace vtl
