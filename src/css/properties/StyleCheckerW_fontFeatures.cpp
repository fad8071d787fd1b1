// The OpenType feature properties and their advice, thin font weights, the CSS3 font-variant
// value, the @font-face descriptors beyond the keyword ones, and the declarations of
// @font-feature-values and its feature value blocks.
#include "css/CssCheckFunctions.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleFunctionCheck.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

using namespace parts;

using validatorpattern::atNameOrValue;
using validatorpattern::checkerOf;
using validatorpattern::itemList;

// The validator another family registers, by its property; the check of that name when it was
// registered as an item check; else the registry's stand-in.
PropertyValueValidator registeredValidator(std::u16string_view property, std::u16string_view checkName)
{
    if (const PropertyValueValidator validator = findRegisteredValidator(property))
        return validator;
    const StyleItemCheck check = findItemCheck(checkName);
    return check != matchTokensToSeparator ? check : acceptValueUnchecked;
}

// --- font-variant: the groups of its CSS3 value, in the order they are tried

struct VariantGroup {
    const char16_t *const *keywords;
    // A function group: its name.
    const char16_t *function;
};

constexpr const char16_t *kCommonLigatures[] = {u"common-ligatures", u"no-common-ligatures", u""};
constexpr const char16_t *kDiscretionaryLigatures[] = {u"discretionary-ligatures", u"no-discretionary-ligatures", u""};
constexpr const char16_t *kHistoricalLigatures[] = {u"historical-ligatures", u"no-historical-ligatures", u""};
constexpr const char16_t *kContextual[] = {u"contextual", u"no-contextual", u""};
constexpr const char16_t *kHistoricalForms[] = {u"historical-forms", u""};
constexpr const char16_t *kRuby[] = {u"ruby", u""};
constexpr const char16_t *kCaps[] = {
    u"small-caps", u"all-small-caps", u"petite-caps", u"all-petite-caps", u"titling-caps", u"unicase", u""};
constexpr const char16_t *kFigures[] = {u"lining-nums", u"oldstyle-nums", u""};
constexpr const char16_t *kSpacing[] = {u"proportional-nums", u"tabular-nums", u""};
constexpr const char16_t *kFractions[] = {u"diagonal-fractions", u"stacked-fractions", u""};
constexpr const char16_t *kSlashedZero[] = {u"slashed-zero", u""};
constexpr const char16_t *kEastAsian[] = {u"jis78", u"jis83", u"jis90", u"jis04", u"simplified", u"traditional", u""};
constexpr const char16_t *kWidths[] = {u"full-width", u"proportional-width", u""};
constexpr const char16_t *kOrdinal[] = {u"ordinal", u""};
constexpr const char16_t *kPosition[] = {u"sub", u"super", u""};

constexpr VariantGroup kVariantGroups[] = {
    {kCommonLigatures, nullptr},
    {kDiscretionaryLigatures, nullptr},
    {kHistoricalLigatures, nullptr},
    {kContextual, nullptr},
    {nullptr, u"stylistic"},
    {kHistoricalForms, nullptr},
    {nullptr, u"styleset"},
    {nullptr, u"character-variant"},
    {nullptr, u"swash"},
    {nullptr, u"ornaments"},
    {nullptr, u"annotation"},
    {kRuby, nullptr},
    {kCaps, nullptr},
    {kFigures, nullptr},
    {kSpacing, nullptr},
    {kFractions, nullptr},
    {kSlashedZero, nullptr},
    {kEastAsian, nullptr},
    {kWidths, nullptr},
    {kOrdinal, nullptr},
    {kPosition, nullptr},
};
constexpr int kVariantGroupCount = int(std::size(kVariantGroups));
// The caps group, whose plain small-caps is a CSS 2.1 value.
constexpr int kCapsGroup = 12;

bool isFunctionOf(StyleObject &declaration, StyleTokenW &token, const char16_t *name)
{
    const uint32_t cursor = token.cursor;
    StyleFunctionCheck check;
    check.declaration = &declaration;
    check.source = &token;
    check.name = name;
    check.textStart = token.getString();
    check.engine = checkerOf(declaration).host;
    check.flags = isQuiet(declaration) ? fnrequest::kMoveCursor | fnrequest::kSilent : fnrequest::kMoveCursor;
    const bool found = checkStyleFunctionArgs(check);
    token.cursor = cursor;
    return found;
}

// The first group not used yet that takes the token, or -1.
int variantGroupOf(StyleObject &declaration, StyleTokenW &token, uint32_t used)
{
    const bool function = !token.isQuoted() && token.view().find(u'(') != std::u16string_view::npos;
    for (int i = 0; i < kVariantGroupCount; ++i) {
        if (used & (1u << i))
            continue;
        const VariantGroup &group = kVariantGroups[size_t(i)];
        if (group.function ? function && isFunctionOf(declaration, token, group.function)
                           : isOneOf(token, group.keywords))
            return i;
    }
    return -1;
}

// --- @font-face

constexpr const char16_t *kCss2FontFaceDescriptors[] = {
    u"baseline", u"bbox",  u"cap-height",   u"centerline", u"definition-src", u"descent",  u"mathline", u"slope",
    u"stemh",    u"stemv", u"units-per-em", u"topline",    u"widths",         u"x-height", u""};

// A descriptor of @font-face takes no CSS-wide keyword; the property takes them as every property does.
uint32_t cssWideKeywordsRefused(const StyleObject &declaration)
{
    return declaration.contextKind == stylectx::kFontFace ? frameflag::kNoCssWideKeywords : 0;
}

} // namespace

// --- The feature properties and their advice

void StyleCheckerW::checkFontFeatureSettings(DeclCheckArgs &args)
{
    if (!args.declaration)
        return;
    StyleObject &declaration = *args.declaration;
    checkPropertyValue(declaration, registeredValidator(u"font-feature-settings", u"matchFontFeatureTagList"),
                       2011101908, -2011101909, cssWideKeywordsRefused(declaration) | frameflag::kQuotedStringTokens);
    if (declaration.vendorPrefixKind == vendorkind::kMs)
        reportObsoletePrefixedProperty(declaration, 2018090400,
                                       u"This property was never prefixed in any release version of IE or Edge.");
    if (isQuiet(declaration) || !withinLimit(u"numfontfeaturesettingspropused_msgcount", 1))
        return;
    StrStoreW text(u"The \"");
    text << declaration.nameText()
         << u"\" property is a low-level feature that should only be used when there is no other way to use an "
            u"OpenType font feature.";
    if (extendedMessages())
        text << u" If possible, use the \"font-variant\" shorthand property instead, or a longhand property such as "
                u"\"font-variant-ligatures\", \"font-variant-caps\", \"font-variant-east-asian\", "
                u"\"font-variant-alternates\", \"font-variant-numeric\", or \"font-variant-position\". Visit "
             << outsidelink::kFontFeatureSettings << u" for more information.";
    text << u" " << phrase::kShownOnlyOnceText;
    post(findingtype::kMessage, msgcat::kStyle, 2018090401, text, atNameOrValue(declaration));
}

void StyleCheckerW::checkFontVariationSettings(DeclCheckArgs &args)
{
    if (!args.declaration)
        return;
    StyleObject &declaration = *args.declaration;
    checkPropertyValue(declaration, registeredValidator(u"font-variation-settings", u"matchFontVariationSettingsValue"),
                       2018090500, 0,
                       frameflag::kCss4Property | frameflag::kGenericInvalidReport | frameflag::kQuotedStringTokens |
                           cssWideKeywordsRefused(declaration));
    if (isQuiet(declaration))
        return;
    const LocationRecord at = atNameOrValue(declaration);
    // Two independent advices, each once a document.
    if (withinLimit(u"numfontvariationsettingspropused_msgcount", 1)) {
        StrStoreW text(u"The \"");
        text << declaration.nameText()
             << u"\" property is a low-level feature that should only be used when there is no other way to access "
                u"or use the feature(s).";
        if (extendedMessages())
            text << u" If possible, use the basic properties like \"font-weight\" and \"font-style\" instead. Visit "
                 << outsidelink::kFontVariationSettings << u" for more information.";
        text << u" " << phrase::kShownOnlyOnceText;
        post(findingtype::kMessage, msgcat::kStyle, 2018090502, text, at);
    }
    if (withinLimit(u"numfontvariationsettingspropused2_msgcount", 1)) {
        StrStoreW text(u"Font settings made using the \"");
        text << declaration.nameText()
             << u"\" property will always override those set using the corresponding basic font properties (like "
                u"\"font-weight\" and \"font-style\") no matter where they appear in the cascade.";
        if (extendedMessages())
            text << u" Visit " << outsidelink::kFontVariationSettings << u" for more information.";
        text << u" " << phrase::kShownOnlyOnceText;
        post(findingtype::kMessage, msgcat::kGeneral, 2018090503, text, at);
    }
}

void StyleCheckerW::checkThinFontWeight(StyleObject &declaration)
{
    if (isQuiet(declaration) || !optionOn(*host, optflag::kAccessibility))
        return;
    const std::u16string_view value = declaration.valueText();
    if (value != u"100" && value != u"200")
        return;
    if (!withinLimit(u"numcssfontweighttoothinacc_msgcount", 3))
        return;
    StrStoreW text(u"Some people may have difficulty reading text with a font-weight of 100 (thin/hairline) or 200 "
                   u"(extra light/ultra light), especially if the font has a low contrast color ratio.");
    uint32_t postFlags = 0x11;
    int32_t msgId = 2019031600;
    if (optionOn(*host, optflag::kWcag20)) {
        // Under WCAG 2 this is advice of level AAA only.
        if (!optionOn(*host, optflag::kWcag20LevelAAA))
            return;
        text << u" [AAA, 1.4.8].";
        postFlags = 0x20011;
        msgId = 2019031601;
    }
    text << u" " << phrase::kShownUpTo3TimesText;
    postWithFlags(postFlags, findingtype::kWarning, msgcat::kWcag20OrGenAccess, msgId, text,
                  locationOfToken(declaration.valueToken()));
}

// The properties' whole value checks: under the gate as the value checks of the table are.
void noteFontFeatureSettings(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    if (!args.declaration)
        return;
    const StyleCheckerW::ValueGateScope gate(checker, *args.declaration);
    checker.checkFontFeatureSettings(args);
}

void noteFontVariationSettings(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    if (!args.declaration)
        return;
    const StyleCheckerW::ValueGateScope gate(checker, *args.declaration);
    checker.checkFontVariationSettings(args);
}

void noteThinFontWeight(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    if (args.declaration)
        checker.checkThinFontWeight(*args.declaration);
}

// --- font-variant

bool matchFontVariantValue(StyleObject &declaration)
{
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken();
    if (isWord(token, u"normal"))
        return true;
    if (isWord(token, u"none")) {
        declaration.flags |= declflag::kCss3Value;
        return true;
    }
    uint32_t used = 0;
    bool css3 = false;
    int taken = 0;
    // Each round takes one token into a group not used yet; a token that fits none is put back.
    for (int group = variantGroupOf(declaration, token, used); group >= 0;) {
        used |= 1u << group;
        if (group != kCapsGroup || !isWord(token, u"small-caps"))
            css3 = true;
        if (++taken == kVariantGroupCount)
            break;
        const uint32_t before = value.cursor;
        if (!checker.nextValueToken(token, value, nullptr, lexmode::kValue))
            break;
        group = variantGroupOf(declaration, token, used);
        if (group < 0)
            value.cursor = before;
    }
    if (used == 0)
        return false;
    if (css3)
        declaration.flags |= declflag::kCss3Value;
    return true;
}

// --- The @font-face descriptor validators

bool matchPanose1Value(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize(false);
    return checkerOf(declaration).checkIntegers(declaration, 10, 10);
}

bool matchFontFaceSrcValue(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(u"matchFontFaceSrcItem"));
}

bool matchUnicodeRangeValue(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(u"matchUnicodeRangeItem"));
}

void isCss2FontFaceDescriptor(DeclCheckArgs &args)
{
    bool known = false;
    if (args.declaration)
        for (const char16_t *const *name = kCss2FontFaceDescriptors; **name; ++name)
            if (cc::equalsNoCase(args.declaration->nameText(), *name)) {
                known = true;
                break;
            }
    if (!known)
        args.propertyKnown = 0;
}

// --- @font-feature-values

bool matchFeatureValueList(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckRun, isStyleSingleNumber);
}

void StyleCheckerW::checkFontFeatureValuesDeclaration(DeclCheckArgs &args)
{
    if (!args.declaration)
        return;
    StyleObject &declaration = *args.declaration;
    const uint8_t kind = declaration.contextKind;
    if (kind == stylectx::kFontFeatureValues) {
        post(findingtype::kError, msgcat::kParsing, 2014100700,
             StrStoreW(u"Only feature value blocks like @annotation, @character-variant, @ornaments, @styleset, "
                       u"@stylistic, and @swash are allowed in @font-feature-values rule blocks."),
             atNameOrValue(declaration));
        return;
    }
    if (kind < stylectx::kAnnotation || kind > stylectx::kSwash)
        return;
    if (!StyleTokenW::isIdentifier(declaration.nameText()) && !isQuiet(declaration)) {
        StrStoreW text(u"The feature value name \"");
        text << declaration.nameText() << u"\" does not appear to be a valid CSS identifier.";
        post(findingtype::kError, msgcat::kGeneral, 2014100802, text, atNameOrValue(declaration));
    }
    checkPropertyValue(declaration, matchFeatureValueList, 2014100800, 0,
                       frameflag::kNoPropertyNote | frameflag::kGenericInvalidReport);
}

} // namespace vtl
