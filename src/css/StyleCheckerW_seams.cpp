// The checks of the other CSS families, each behind one entry. Until a family is written its entry
// does nothing, answers no (the recognisers), or accepts (the function checks and var()); the
// family replaces the body.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/StyleObject.h"
#include "engine/ValEngineClass.h"

namespace vtl {

// --- Property names and the contexts with switches of their own

// --- Combined-mask tokens of the media and @supports checks
bool StyleCheckerW::acceptsCombinedMaskToken(StyleObject &, StyleTokenW &token, const char16_t *const *keywords,
                                             uint32_t options, uint32_t combinedMask)
{
    if (!token.isQuoted())
        for (const char16_t *const *k = keywords; k && **k; ++k)
            if (cc::equalsNoCase(token.view(), *k))
                return true;
    if (!(combinedMask & 0x1))
        return false;
    int32_t error = 0;
    uint32_t scan = 0;
    if (isStyleLength(nullptr, token, token.getString(), &error, &scan, 0) && !(scan & scanflag::kMinus))
        return true;
    return (options & 0x2) && isStylePercentage(nullptr, token, &error, &scan, 0) && !(scan & scanflag::kMinus);
}

} // namespace vtl
