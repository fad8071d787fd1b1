#include "options/OptionSet.h"

#include "vantrel/vtl.h"

namespace vtl {

const uint32_t *OptionSet::maskWord(int32_t id, uint32_t mask) const noexcept
{
    switch (id) {
    case VTL_VF_VALIDATOR: return &validator.validatorFlags;
    case VTL_VF_OUTPUT: return &validator.outputFlags;
    case VTL_VF_ENTITY: return &validator.entityFlags;
    case VTL_VF_GENERAL: return &general.flags;
    case VTL_VF_HTTP:
        // Two bits of this group belong to the link checker.
        if (mask & (0x2 | 0x8000))
            return &linkChecking.flags;
        return httpFlags();
    case VTL_VF_TOOLS: return &tools.flags;
    case VTL_VF_LOGGING: return &logging.flags;
    case VTL_VF_VALIDATOR2: return &validator.validatorFlags2;
    case VTL_VF_STYLE_CHECKER: return &validator.styleCheckerFlags;
    case VTL_VF_TIDY: return &tidy.flags;
    case VTL_VF_NSGMLS: return &nsgmls.flags;
    case VTL_VF_PHP: return &php.flags;
    case VTL_VF_JAVASCRIPT_LINT: return &javaScriptLint.flags;
    case VTL_VF_LINK_CHECKING: return &linkChecking.flags;
    case VTL_VF_SEARCH_ENGINE: return &searchEngine.flags;
    case VTL_VF_VALIDATOR3: return &validator.validatorFlags3;
    case VTL_VF_JSLINT: return &jsLint.flags;
    case VTL_VF_USER_FUNCTION_SECURITY: return &general.ufSecurityFlags;
    case VTL_VF_MOBILE: return &mobile.flags;
    case VTL_VF_LINK_CHECKING2: return &linkChecking.flags2;
    case VTL_VF_JSHINT: return &jsHint.flags;
    case VTL_VF_JSON_CHECKER: return &validator.jsonCheckerFlags;
    case VTL_VF_SECURITY: return &security.flags;
    default: return nullptr;
    }
}

uint32_t *OptionSet::maskWord(int32_t id, uint32_t mask) noexcept
{
    return const_cast<uint32_t *>(static_cast<const OptionSet *>(this)->maskWord(id, mask));
}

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
        if (mask == 0)
            return kBadProgramFlag;
        return validator.isProgramFlagSet(mask) ? 1 : 0;
    }
    if (id == VTL_VF_RESERVED_1036)
        return -1;
    // The two sets of identifiers are apart; mask identifiers are the ones asked most.
    if (const uint32_t *word = maskWord(id, mask))
        return (*word & mask) ? 1 : 0;
    if (const uint32_t *word = wholeWord(id))
        return static_cast<int32_t>(*word);
    return kBadFlagId;
}

bool OptionSet::integerValue(int32_t id, int32_t &value) const noexcept
{
    switch (id) {
    case VTL_VI_LINE_LENGTH: value = validator.lineLength; return true;
    case VTL_VI_MAXIMUM_ERRORS: value = validator.maximumErrors; return true;
    case VTL_VI_MAXIMUM_WARNINGS: value = validator.maximumWarnings; return true;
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
