// The engine's side of the style-sheet checker: style-sheet documents, style elements and style
// attributes handed to it, and what the catalogues ask about its declarations.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "engine/HtmlTokenClass.h"
#include "options/OptionFlags.h"
#include "validators/WordSets.h"

namespace vtl {

namespace {

// checkInlineStyleAttribute's option 4: asked for by a program, which an option of its own must
// allow too.
constexpr uint32_t kStyleAttributePassed = 0x4;
// isPropertyName: a vendor prefix may come first.
constexpr uint32_t kVendorPrefixAllowed = 0x1;

// The value type of a media attribute.
constexpr int32_t kMediaQueryListValue = 27;

} // namespace

void ValEngineClass::attachStyleLists()
{
    styleChecker().attachStyleLists();
}

void ValEngineClass::checkStyleSheet()
{
    if (!styleChecker().checkStyleSheet())
        noCheckerRead();
}

void ValEngineClass::parseStyleElement(StrStoreEx &styles, bool ampRuntime)
{
    styleChecker().parseStyleElement(styles, ampRuntime);
}

void ValEngineClass::checkInlineStyleAttribute(uint32_t flags)
{
    if (!option(optflag::kCssInHtml) || ((flags & kStyleAttributePassed) && !option(optflag::kCssInStyleAttributes)))
        return;
    AttNodeListClass &nodes = token->attributes;
    // Once a tag, however many programs ask.
    if (nodes.tagFlags & AttNodeListClass::kStyleChecked)
        return;
    nodes.tagFlags |= AttNodeListClass::kStyleChecked;
    const int32_t index = nodes.findAttByName(u"style");
    if (index <= 0)
        return;
    StrStoreEx value(nodes.getAt(index)->getDecodedValue());
    nodes.inlineStyleGroup =
        styleChecker().parseStyleAttribute(value, nodes.getAt(0)->name, flags & kStyleAttributePassed);
}

bool ValEngineClass::inlineStyleDeclares(std::u16string_view property)
{
    checkInlineStyleAttribute(0);
    // The style attribute's declarations stay with the tag's token.
    const StyleSelectorGroup *group = token->attributes.inlineStyleGroup;
    return group && styleSheetService().findProperty(*group, property) >= 0;
}

bool ValEngineClass::isStylePropertyName(std::u16string_view name) const
{
    return styleSheetService().isPropertyName(name, kVendorPrefixAllowed);
}

uint32_t ValEngineClass::declarationContextFlags(const StyleObject &declaration)
{
    return styleSheetService().declarationFlags(declaration);
}

uint32_t ValEngineClass::declarationFlags2(const StyleObject &declaration)
{
    return styleSheetService().declarationOptions(declaration);
}

int32_t ValEngineClass::declarationPropertyId(const StyleObject &declaration)
{
    return styleSheetService().declarationPropertyId(declaration);
}

void ValEngineClass::checkParsedStyles()
{
    styleChecker().checkParsedStyles();
}

// The presentation attributes whose value is a property's value go through the property's
// checks; a media attribute's value is a media query list; the other CSS value types go through
// the checker's recognisers.
bool ValEngineClass::styleCheckerAcceptsAttributeValue(AttNodeClass &node, int32_t valueType,
                                                       std::u16string_view property)
{
    if (property.empty() && valueType == kMediaQueryListValue)
        return styleChecker().checkMediaQueryList(node.getDecodedValue(), 0);
    // rgb() and url() values are read as the CSS functions, from the decoded value.
    if (property.empty() && (valueType == 41 || valueType == 49))
        return styleChecker().checkFunctionText(valueType == 41 ? u"rgb" : u"url", node.getDecodedValue(),
                                                valueType == 41 ? 0x8220 : 0x2C);
    if (property.empty())
        return styleChecker().acceptsValueOfType(valueType, node.valueAsWritten);
    return styleChecker().acceptsPropertyValue(property, node.getDecodedValue());
}

bool ValEngineClass::addMissingSemicolonHint(StrStoreW &text, const char16_t *value)
{
    std::u16string_view name(value ? value : u"");
    name = name.substr(0, name.find(u':'));
    while (!name.empty() && cc::isHtmlSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && cc::isHtmlSpace(name.back()))
        name.remove_suffix(1);
    if (!isCssPropertyName(name))
        return false;
    text << u" This appears to be a CSS property or declaration. Is the previous declaration missing the ending "
            u"semicolon?";
    return true;
}

} // namespace vtl
