// The checks of the other CSS families, each behind one entry. Until a family is written its entry
// does nothing, answers no (the recognisers), or accepts (the function checks and var()); the
// family replaces the body.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/StyleObject.h"
#include "engine/ValEngineClass.h"

namespace vtl {

// --- Property names and the contexts with switches of their own
void StyleCheckerW::checkPseudoSelectorProperty(StyleObject &) {}
void StyleCheckerW::checkPageProperty(DeclCheckArgs &, int) {}
void StyleCheckerW::checkFontFaceDescriptor(DeclCheckArgs &) {}
void StyleCheckerW::checkFontFeatureValuesDeclaration(DeclCheckArgs &) {}
void StyleCheckerW::checkViewportDescriptor(DeclCheckArgs &) {}

// --- Composite, shorthand and combined-mask values: taken unchecked until written, so that a
// presentation attribute of such a property is not refused.
namespace {
void takeUnchecked(StyleObject &declaration)
{
    declaration.flags |= declflag::kValueUnchecked | declflag::kValueHandled;
}
} // namespace
void StyleCheckerW::checkCompositeValue(DeclCheckArgs &args, int32_t, uint32_t) { takeUnchecked(*args.declaration); }
void StyleCheckerW::checkStyleObjectAux(DeclCheckArgs &args, int32_t, int32_t) { takeUnchecked(*args.declaration); }
void StyleCheckerW::checkValueTokenTypes(StyleObject &declaration, const char16_t *const *, uint32_t)
{
    takeUnchecked(declaration);
}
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

// --- Rules and the sheet as a whole; selector checks
void StyleCheckerW::checkRuleDeclarations(StyleSelectorGroup &) {}
void StyleCheckerW::addSheetLevelNotes() {}
void StyleCheckerW::checkStyleSelector(StyleSelector &) {}
void StyleCheckerW::checkFontFaceWithoutAt(StyleSelector &) {}

// --- var() and env(), font tokens
void StyleCheckerW::checkFontFamilyToken(StyleObject &, StyleTokenW &, int, uint32_t) {}

} // namespace vtl
