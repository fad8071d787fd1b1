// Every option group of a validator in one aggregate, and its flag words and integer options by
// the identifiers of the public header. The validator handle keeps one; the engine, the message
// store and the interpreter read their options through it.
#pragma once

#include "core/StrStoreEx.h"
#include "options/AdviceOptions.h"
#include "options/CheckerOptions.h"
#include "options/GeneralOptions.h"
#include "options/LinkCheckingConfigClass.h"
#include "options/OptionFlags.h"
#include "options/TidyConfigClass.h"
#include "options/ValidatorConfigClass.h"
#include "platform/net/HttpClientSettings.h"

#include <cstdint>

namespace vtl {

class OptionSet {
public:
    // What the flag getter answers for a bad identifier and for program flag 0; callers that
    // test for "not zero" read these as set.
    static constexpr int32_t kBadFlagId = -3;
    static constexpr int32_t kBadProgramFlag = -8;

    // The word a mask identifier addresses (two bits of the HTTP group belong to the link
    // checker); null for another identifier.
    const uint32_t *maskWord(int32_t id, uint32_t mask) const noexcept;
    uint32_t *maskWord(int32_t id, uint32_t mask) noexcept;
    // The word a word identifier addresses; null for another identifier.
    const uint32_t *wholeWord(int32_t id) const noexcept;
    uint32_t *wholeWord(int32_t id) noexcept;
    // As the flag getter answers: 1 or 0 for a mask identifier, the word for a word identifier,
    // -1 for the reserved group; kBadProgramFlag or kBadFlagId for what it refuses.
    int32_t flagValue(int32_t id, uint32_t mask) const noexcept;
    bool isSet(OptionFlag flag) const noexcept { return flagValue(flag.group, flag.mask) != 0; }
    // The integer options kept in the groups; false for another identifier (those of the
    // configuration store and the message-ID configuration belong to the handle).
    bool integerValue(int32_t id, int32_t &value) const noexcept;

    // The HTTP settings' flags as the word that the flag identifiers address.
    uint32_t *httpFlags() noexcept { return reinterpret_cast<uint32_t *>(&http.flags); }
    const uint32_t *httpFlags() const noexcept { return reinterpret_cast<const uint32_t *>(&http.flags); }

    ValidatorConfigClass validator;
    ToolsConfigClass tools;
    GeneralConfigClass general;
    HttpClientSettings http;
    uint32_t tipFlags = 0x3FFFFFFF;
    StrStoreEx optionsFormPosition;
    LoggingConfigClass logging;
    CheckerConfigClass jsHint{kJSHintChecker};
    CheckerConfigClass jsLint{kJSLintChecker};
    CheckerConfigClass javaScriptLint{kJavaScriptLintChecker};
    LinkCheckingConfigClass linkChecking;
    CheckerConfigClass nsgmls{kNsgmlsChecker};
    CheckerConfigClass php{kPhpChecker};
    MobileConfigClass mobile;
    SecurityConfigClass security;
    SearchEngineConfigClass searchEngine;
    TidyConfigClass tidy;
};

} // namespace vtl
