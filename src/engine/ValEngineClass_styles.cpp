// The engine's side of the style-sheet checker: style-sheet documents, style elements and style
// attributes handed to it, what the catalogues ask about its declarations, the url() links of
// style attributes, the colour tests of attribute values and the inline CSS's declared names.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "engine/documents/StyleSheetChecker.h"
#include "engine/html/HtmlTokenClass.h"
#include "options/OptionFlags.h"
#include "validators/TextForms.h"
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

bool isNameChar(char16_t c) noexcept
{
    return cc::isAsciiLetter(c) || cc::isAsciiDigit(c) || c == u'-' || c == u'_' || c >= 0x80;
}

bool isDigitAt(std::u16string_view text, size_t i) noexcept
{
    return i < text.size() && cc::isAsciiDigit(text[i]);
}

// Where the number that starts at i ends, or i when none starts there.
size_t numberEnd(std::u16string_view text, size_t i) noexcept
{
    size_t j = i;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
        ++j;
    const size_t digits = j;
    while (isDigitAt(text, j))
        ++j;
    if (j < text.size() && text[j] == u'.' && isDigitAt(text, j + 1)) {
        ++j;
        while (isDigitAt(text, j))
            ++j;
    }
    if (j == digits)
        return i;
    if (j < text.size() && (text[j] == u'e' || text[j] == u'E')) {
        size_t k = j + 1;
        if (k < text.size() && (text[k] == u'+' || text[k] == u'-'))
            ++k;
        if (isDigitAt(text, k)) {
            while (isDigitAt(text, k))
                ++k;
            j = k;
        }
    }
    return j;
}

} // namespace

std::u16string svgLengthsInCssUnits(std::u16string_view value)
{
    std::u16string out;
    bool changed = false;
    size_t i = 0;
    while (i < value.size()) {
        const char16_t c = value[i];
        // Strings, url() and hash tokens are copied whole: their digits are no numbers.
        if (c == u'"' || c == u'\'') {
            const size_t close = value.find(c, i + 1);
            const size_t end = close == std::u16string_view::npos ? value.size() : close + 1;
            out.append(value.substr(i, end - i));
            i = end;
            continue;
        }
        if ((c == u'u' || c == u'U') && cc::startsWithNoCase(value.substr(i), u"url(") &&
            (i == 0 || !isNameChar(value[i - 1]))) {
            const size_t close = value.find(u')', i);
            const size_t end = close == std::u16string_view::npos ? value.size() : close + 1;
            out.append(value.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == u'#' || isNameChar(c)) {
            const size_t start = i;
            const bool number = c != u'#' && numberEnd(value, i) != i && (i == 0 || !isNameChar(value[i - 1]));
            if (!number) {
                ++i;
                while (i < value.size() && isNameChar(value[i]))
                    ++i;
                out.append(value.substr(start, i - start));
                continue;
            }
        }
        const size_t end = (i == 0 || !isNameChar(value[i - 1])) ? numberEnd(value, i) : i;
        if (end == i) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.append(value.substr(i, end - i));
        // A unit or a percent sign after the number: it is no user-unit number.
        if (end < value.size() && (value[end] == u'%' || isNameChar(value[end]))) {
            i = end;
            continue;
        }
        out.append(u"px");
        changed = true;
        i = end;
    }
    if (!changed)
        out.clear();
    return out;
}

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
    const StrStoreEx &value = node.getDecodedValue();
    if (styleChecker().acceptsPropertyValue(property, value))
        return true;
    // A presentation attribute takes a number without a unit as a length in user units, where a
    // declaration needs one: the value is checked again with the numbers as pixels.
    const std::u16string lengths = svgLengthsInCssUnits(value.view());
    return !lengths.empty() && styleChecker().acceptsPropertyValue(property, StrStoreEx(StrStoreW(lengths)));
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

// The style-sheet checker collects the url() links of style attributes.
void ValEngineClass::collectUrlLinks(const StrStoreEx &styleValue)
{
    styleChecker().collectUrlLinks(styleValue);
}

// An rgb() value is checked as the style-sheet checker checks that function's arguments; any CSS
// colour value is its colour type.
bool ValEngineClass::styleColourTest(const StrStoreW &text, int32_t form)
{
    if (text.isEmpty())
        return false;
    if (form == colourform::kRgbFunction)
        return styleChecker().checkFunctionText(u"rgb", StrStoreEx(text), 0xA20);
    if (form != colourform::kCssColour)
        return false;
    return styleChecker().acceptsValueOfType(48, StrStoreEx(text));
}

// The inline CSS's declared type selectors, classes and ids, and the rule that declares one,
// come from the style-sheet checker.
const VariableStringSet *ValEngineClass::declaredInlineCssNames(int kind) const
{
    return styleChecker().declaredSelectorNames(kind);
}
bool ValEngineClass::declaredInlineCssLocation(int kind, std::u16string_view name, LocationRecord &out) const
{
    return styleChecker().declaredSelectorLocation(kind, name, out);
}

} // namespace vtl
