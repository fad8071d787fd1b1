/*
 * Maps the option identifiers of the public header to the fields that hold their values. Mask
 * identifiers and word identifiers each have a switch that hands out a pointer into the set
 * itself, so a write through the non-const forms changes the option at once. flagValue builds on
 * both switches and turns the word it finds into an answer, while integerValue is a look-up of its
 * own for the numeric options. An identifier that no switch knows ends in null, an error code or
 * false.
 */
#include "options/OptionSet.h"

#include "options/OptionFlags.h"
#include "vantrel/vtl.h"

namespace vtl {

namespace {

// Every engine option question goes through here: kept inline in the value look-up.
[[gnu::always_inline]] inline const uint32_t *findMaskWord(const OptionSet &o, int32_t id, uint32_t mask) noexcept
{
    switch (id) {
    case VTL_VF_VALIDATOR: return &o.validator.validatorFlags;
    case VTL_VF_OUTPUT: return &o.validator.outputFlags;
    case VTL_VF_ENTITY: return &o.validator.entityFlags;
    case VTL_VF_GENERAL: return &o.general.flags;
    case VTL_VF_HTTP:
        // Two bits of this group belong to the link checker.
        if (mask & optflag::kLinkCheckingBitsOfHttp)
            return &o.linkChecking.flags;
        // Reached only when the mask has neither 0x2 nor 0x8000: mask 0x8000 is answered from
        // linkChecking.flags above, mask 0x1 from the HTTP settings.
        return o.httpFlags();
    case VTL_VF_TOOLS: return &o.tools.flags;
    case VTL_VF_LOGGING: return &o.logging.flags;
    case VTL_VF_VALIDATOR2: return &o.validator.validatorFlags2;
    case VTL_VF_STYLE_CHECKER: return &o.validator.styleCheckerFlags;
    case VTL_VF_TIDY: return &o.tidy.flags;
    case VTL_VF_NSGMLS: return &o.nsgmls.flags;
    case VTL_VF_PHP: return &o.php.flags;
    case VTL_VF_JAVASCRIPT_LINT: return &o.javaScriptLint.flags;
    // The same word that the two shared HTTP bits lead to, so 0x8000 asked through either group is
    // one and the same bit.
    case VTL_VF_LINK_CHECKING: return &o.linkChecking.flags;
    case VTL_VF_SEARCH_ENGINE: return &o.searchEngine.flags;
    case VTL_VF_VALIDATOR3: return &o.validator.validatorFlags3;
    case VTL_VF_JSLINT: return &o.jsLint.flags;
    case VTL_VF_USER_FUNCTION_SECURITY: return &o.general.ufSecurityFlags;
    case VTL_VF_MOBILE: return &o.mobile.flags;
    case VTL_VF_LINK_CHECKING2: return &o.linkChecking.flags2;
    case VTL_VF_JSHINT: return &o.jsHint.flags;
    case VTL_VF_JSON_CHECKER: return &o.validator.jsonCheckerFlags;
    case VTL_VF_SECURITY: return &o.security.flags;
    default: return nullptr;
    }
}

} // namespace

const uint32_t *OptionSet::maskWord(int32_t id, uint32_t mask) const noexcept
{
    return findMaskWord(*this, id, mask);
}

uint32_t *OptionSet::maskWord(int32_t id, uint32_t mask) noexcept
{
    // Adding const picks the other overload, without which this would call itself; the outer cast
    // takes off only the const added here.
    return const_cast<uint32_t *>(static_cast<const OptionSet *>(this)->maskWord(id, mask));
}

// Takes no mask, so the HTTP word comes back as stored in the HTTP settings, without the two bits
// that maskWord finds in the link checker's word.
const uint32_t *OptionSet::wholeWord(int32_t id) const noexcept
{
    const ValidatorConfigClass &v = validator;
    switch (id) {
    case VTL_VF_VALIDATOR_WORD: return &v.validatorFlags;
    case VTL_VF_OUTPUT_WORD: return &v.outputFlags;
    case VTL_VF_ENTITY_WORD: return &v.entityFlags;
    case VTL_VF_GENERAL_WORD: return &general.flags;
    case VTL_VF_HTTP_WORD: return httpFlags();
    case VTL_VF_TOOLS_WORD: return &tools.flags;
    case VTL_VF_LOGGING_WORD: return &logging.flags;
    case VTL_VF_PROGRAM_FLAGS_WORD: return &v.programFlags;
    case VTL_VF_PROGRAM_FLAGS2_WORD: return &v.programFlags2;
    case VTL_VF_PROGRAM_FLAGS3_WORD: return &v.programFlags3;
    case VTL_VF_PROGRAM_FLAGS4_WORD: return &v.programFlags4;
    case VTL_VF_PROGRAM_FLAGS5_WORD: return &v.programFlags5;
    case VTL_VF_PROGRAM_FLAGS6_WORD: return &v.programFlags6;
    case VTL_VF_CSS_CHECKER_WORD: return &v.cssCheckerFlags;
    case VTL_VF_CSS_CHECKER2_WORD: return &v.cssCheckerFlags2;
    case VTL_VF_CSS_CHECKER3_WORD: return &v.cssCheckerFlags3;
    case VTL_VF_CSS_CHECKER4_WORD: return &v.cssCheckerFlags4;
    case VTL_VF_CSS_CHECKER5_WORD: return &v.cssCheckerFlags5;
    case VTL_VF_CSS_CHECKER6_WORD: return &v.cssCheckerFlags6;
    case VTL_VF_USER_FUNCTION_SECURITY_WORD: return &general.ufSecurityFlags;
    case VTL_VF_JSON_CHECKER_WORD: return &v.jsonCheckerFlags;
    default: return nullptr;
    }
}

uint32_t *OptionSet::wholeWord(int32_t id) noexcept
{
    return const_cast<uint32_t *>(static_cast<const OptionSet *>(this)->wholeWord(id));
}

int32_t OptionSet::flagValue(int32_t id, uint32_t mask) const noexcept
{
    if (id == VTL_VF_PROGRAM_FLAG) {
        // Zero is refused here, whereas a mask identifier with mask 0 simply answers 0.
        if (mask == 0)
            return kBadProgramFlag;
        return validator.isProgramFlagSet(mask) ? 1 : 0;
    }
    if (id == VTL_VF_RESERVED_1036)
        return -1;
    // The two sets of identifiers are apart; mask identifiers are the ones asked most.
    if (const uint32_t *word = findMaskWord(*this, id, mask))
        return (*word & mask) ? 1 : 0;
    // The mask plays no part here. A word with bit 31 set, such as 0x80000000, comes back
    // negative, so a negative answer alone does not prove a refusal.
    if (const uint32_t *word = wholeWord(id))
        return static_cast<int32_t>(*word);
    return kBadFlagId;
}

// On false, value is left as it was, so a caller can preset a default.
bool OptionSet::integerValue(int32_t id, int32_t &value) const noexcept
{
    switch (id) {
    case VTL_VI_LINE_LENGTH: value = validator.lineLength; return true;
    case VTL_VI_MAXIMUM_ERRORS: value = validator.maximumErrors; return true;
    case VTL_VI_MAXIMUM_WARNINGS: value = validator.maximumWarnings; return true;
    // The same field that httpFlags() exposes as an unsigned word, so flag changes made there show
    // up in this number.
    case VTL_VI_HTTP_FLAGS: value = http.flags; return true;
    case VTL_VI_MAX_MISSPELLED_WORDS: value = validator.maxMisspelledWordsInMessage; return true;
    case VTL_VI_REDIRECTED_LINKS_TYPE: value = linkChecking.redirLinksType; return true;
    case VTL_VI_TIDY_TIMEOUT: value = tidy.timeout; return true;
    case VTL_VI_NSGMLS_TIMEOUT: value = nsgmls.timeout; return true;
    case VTL_VI_PHP_TIMEOUT: value = php.timeout; return true;
    case VTL_VI_JAVASCRIPT_LINT_TIMEOUT: value = javaScriptLint.timeout; return true;
    case VTL_VI_JSLINT_TIMEOUT: value = jsLint.timeout; return true;
    case VTL_VI_RESPONSE_TIME_FAST: value = linkChecking.responseTimeFast; return true;
    case VTL_VI_RESPONSE_TIME_SLOW: value = linkChecking.responseTimeSlow; return true;
    case VTL_VI_JSHINT_TIMEOUT: value = jsHint.timeout; return true;
    default: return false;
    }
}

} // namespace vtl
