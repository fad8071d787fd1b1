/*
 * Answers the engine's style-sheet questions by passing them on to the CSS classes.
 * installCssService registers one object of a class without data members, and calls through the
 * StyleSheetService interface reach the declaration, selector group, token or reference table they
 * are given. The exception is makeChecker, which builds a new checker for the engine passed in and
 * hands its ownership to the caller.
 */
#include "css/CssService.h"

#include "config/CssReferenceTable.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/documents/StyleSheetChecker.h"

namespace vtl {

namespace {

class CssService final : public StyleSheetService {
public:
    std::unique_ptr<StyleSheetChecker> makeChecker(StyleCheckHost &engine) const override
    {
        return std::make_unique<StyleCheckerW>(engine);
    }
    bool isPropertyName(std::u16string_view name, uint32_t options) const override
    {
        return StyleObject::isPropertyName(name, options);
    }
    int32_t findProperty(const StyleSelectorGroup &group, std::u16string_view name) const override
    {
        return group.findProperty(name);
    }
    uint32_t declarationFlags(const StyleObject &declaration) const override { return declaration.flags; }
    uint32_t declarationOptions(const StyleObject &declaration) const override { return declaration.options; }
    int32_t declarationPropertyId(const StyleObject &declaration) const override { return declaration.propertyId; }
    std::u16string_view declarationName(const StyleObject &declaration) const override
    {
        return declaration.nameText();
    }
    std::u16string_view declarationValue(const StyleObject &declaration) const override
    {
        return declaration.valueText();
    }
    std::u16string_view tokenText(const StyleTokenW &token) const override { return token.view(); }
    uint32_t formatInvalidValueMessage(StyleObject &declaration, StrStoreW &out, const StyleTokenW &valueToken,
                                       uint32_t flags) const override
    {
        bool advice = false;
        // Of the caller's flags only kOrMisplaced gets through; other bits are masked off here.
        // The advice result comes back as bit 0x1 of the return value.
        declaration.formatInvalidValueMessage(out, declaration.referenceTable(), &valueToken,
                                              flags & StyleObject::kOrMisplaced, &advice);
        return advice ? 0x1 : 0;
    }
    void valueHelpText(StrStoreW &out, StyleObject &declaration, CssReferenceTable *table,
                       uint32_t options) const override
    {
        // Without a table the text is cleared, so a caller that reuses its store does not see the
        // previous help text.
        if (table)
            table->getValueHelpText(out, declaration, options);
        else
            out.clear();
    }
};

} // namespace

void installCssService() noexcept
{
    // Static because setStyleSheetService is given its address: the object has to outlive this
    // call. A second call passes the same address again.
    static const CssService service;
    setStyleSheetService(&service);
}

} // namespace vtl
