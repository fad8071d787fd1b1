// The checks of one rule as a whole, once all declarations of the sheet are checked: the contrast
// of its foreground and background colours, colour pairing, shorthands beside their longhands,
// the font shorthand's order, the border note, properties defined twice and the descriptors an
// @font-face rule needs.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/Colour.h"
#include "core/OutsideLinks.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace vtl {

namespace {

// These lists end with an empty string, which stops the loops over them. The order of the names is
// the order in which the warnings for one rule come out.
constexpr const char16_t *kBorderRadiusLonghands[] = {u"border-top-left-radius", u"border-top-right-radius",
                                                      u"border-bottom-right-radius", u"border-bottom-left-radius", u""};
constexpr const char16_t *kBackgroundLonghands[] = {
    u"background-color",    u"background-image", u"background-repeat", u"background-attachment",
    u"background-position", u"background-size",  u"background-origin", u""};
constexpr const char16_t *kBorderLonghands[] = {u"border-width", u"border-style", u"border-color", u""};
constexpr const char16_t *kBorderBottomLonghands[] = {u"border-bottom-width", u"border-bottom-style",
                                                      u"border-bottom-color", u""};
constexpr const char16_t *kBorderLeftLonghands[] = {u"border-left-width", u"border-left-style", u"border-left-color",
                                                    u""};
constexpr const char16_t *kBorderRightLonghands[] = {u"border-right-width", u"border-right-style",
                                                     u"border-right-color", u""};
constexpr const char16_t *kBorderTopLonghands[] = {u"border-top-width", u"border-top-style", u"border-top-color", u""};
constexpr const char16_t *kTransitionLonghands[] = {u"transition-delay", u"transition-duration", u"transition-property",
                                                    u"transition-timing-function", u""};
// The shorthand first.
constexpr const char16_t *kFontNames[] = {
    u"font",       u"font-family",  u"font-size",   u"font-size-adjust", u"font-stretch",
    u"font-style", u"font-variant", u"font-weight", u"line-height",      u""};
// Names that draw no warning when they follow the font shorthand; before it they are warned about
// like the others.
constexpr const char16_t *kFontNotAfter[] = {u"font-size-adjust", u"font-stretch", u""};
constexpr const char16_t *kListStyleLonghands[] = {u"list-style-image", u"list-style-position", u"list-style-type",
                                                   u""};
constexpr const char16_t *kMarginLonghands[] = {u"margin-bottom", u"margin-left", u"margin-right", u"margin-top", u""};
constexpr const char16_t *kPaddingLonghands[] = {u"padding-bottom", u"padding-left", u"padding-right", u"padding-top",
                                                 u""};
// A repeated background with one of these is a fallback, not a mistake.
constexpr const char16_t *kBackgroundFallbackFunctions[] = {u"element",
                                                            u"linear-gradient",
                                                            u"radial-gradient",
                                                            u"repeating-linear-gradient",
                                                            u"repeating-radial-gradient",
                                                            u"conic-gradient",
                                                            u"repeating-conic-gradient",
                                                            u""};

// Compared with the group's contextKind; it selects the @font-face rules for the descriptor checks
// at the end of checkRuleDeclarations.
constexpr int32_t kFontFaceContext = 15;

// Turns the result of a property search into the declaration. The searches answer with a negative
// index for a property that is not there, which gives null here, so callers can test the pointer
// alone.
StyleObject *declarationAt(StyleSelectorGroup &group, int32_t index)
{
    return index >= 0 && index < group.declarations.inarray ? group.declarations.items[index] : nullptr;
}

bool inList(std::u16string_view name, const char16_t *const *list)
{
    for (; *list && **list; ++list)
        if (cc::equalsNoCase(name, *list))
            return true;
    return false;
}

} // namespace

// "%.2f", then a trailing "0", another "0" and a "." dropped, each only when last.
std::u16string StyleCheckerW::formatContrastRatio(float ratio)
{
    char buffer[48];
    // With two decimals the largest float has 39 digits before the point, so the buffer holds any
    // finite ratio. Should the conversion still fail, the text stays empty.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, ratio, std::chars_format::fixed, 2);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // One pass over three characters: "4.50" loses one zero and ends as "4.5", "21.00" loses both
    // zeros and the point and ends as "21". As the point is taken last, a zero before it survives,
    // and "10.00" becomes "10".
    for (char c : {'0', '0', '.'})
        if (!text.empty() && text.back() == c)
            text.pop_back();
    return std::u16string(text.begin(), text.end());
}

// Warns at each of the listed longhands that the rule has. The caller must have found the
// shorthand first: this method does not look for it, and the order of the two plays no part.
void StyleCheckerW::checkShorthandWithLonghands(StyleSelectorGroup &group, int32_t messageNumber,
                                                const char16_t *const *longhands, const char16_t *sideText,
                                                bool onlySingleValues)
{
    for (; *longhands && **longhands; ++longhands) {
        StyleObject *longhand = declarationAt(group, group.findPropertyIgnoringHacks(*longhands));
        if (!longhand)
            continue;
        // A longhand with several values can set the sides apart, which the shorthand cannot, so
        // it is let through: "border-width: 1px 2px" is skipped, "border-width: 1px" is warned
        // about.
        if (onlySingleValues && longhand->checkedTokenCount() >= 2)
            continue;
        printWarning(messageNumber, locationOfToken(longhand->nameToken()), *longhands, sideText);
    }
}

// names[0] is the shorthand and the rest are longhands, compared by their index in the rule. With
// font at 2, a font-size at 0 gets beforeNumber and a line-height at 5 gets afterNumber, while a
// font-stretch at 5 is in notAfter and gets nothing. A rule without the shorthand is left at once,
// so callers need not test for it.
void StyleCheckerW::checkFontShorthandOrder(StyleSelectorGroup &group, int32_t beforeNumber, int32_t afterNumber,
                                            const char16_t *const *names, const char16_t *const *notAfter,
                                            const char16_t *text2)
{
    const int32_t shorthand = group.findPropertyIgnoringHacks(names[0]);
    if (shorthand < 0)
        return;
    for (const char16_t *const *name = names + 1; **name; ++name) {
        const int32_t at = group.findProperty(*name);
        StyleObject *longhand = declarationAt(group, at);
        if (!longhand)
            continue;
        const LocationRecord where = locationOfToken(longhand->nameToken());
        if (at < shorthand) {
            printWarning(beforeNumber, where, *name, text2);
        } else if (!inList(*name, notAfter) && !limitReached()) {
            // This branch goes straight to the host, so the message limit is asked in the
            // condition above, and the host's own location record must be filled before its
            // address is passed.
            host->messageLocationRecord() = where;
            host->printWarning(0, afterNumber, &host->messageLocationRecord(), *name, text2, 0, 0);
        }
    }
}

// Compares the two colours collected for the rule, first by the WCAG 1.0 brightness and colour
// differences, then by the WCAG 2.0 contrast ratio. The two halves have separate options, and the
// early return between them sits after the older tests so that it cannot cut them off.
void StyleCheckerW::checkRuleContrast(StyleSelectorGroup &group)
{
    // A negative value means that there is no such colour to compare. The test must come before
    // the casts, which would turn -1 into a huge colour number.
    if (group.foregroundColour < 0 || group.backgroundColour < 0)
        return;
    const uint32_t fore = uint32_t(group.foregroundColour), back = uint32_t(group.backgroundColour);
    const bool accessibility = host->option(optflag::kAccessibility);
    StrStoreW foreText, backText;
    setColorHexText(foreText, fore);
    setColorHexText(backText, back);
    const LocationRecord where = group.colourLocation;

    // The WCAG 1.0 messages need all three options; the CLF ones need just their own and do not
    // depend on the accessibility option. With both on and both limits missed, one rule gets four
    // messages.
    const bool wcag10 = accessibility && host->option(optflag::kWcag10) && host->option(optflag::kWcag10Priority3);
    const bool clf = host->option(optflag::kClf20);
    if (wcag10 || clf) {
        // The absolute value makes the result the same whichever colour is the lighter. The limits
        // themselves pass: 124 is reported and 125 is not, and likewise 499 and 500 for the colour
        // difference.
        const int32_t brightness = std::abs(int32_t(colorBrightness(fore) - colorBrightness(back)));
        const int32_t difference = colorDifference(fore, back);
        // Builds a new text on each call, since each message adds an ending of its own to the same
        // opening.
        auto opening = [&](const char16_t *kind, const char16_t *what, int32_t value) {
            StrStoreW text(kind);
            text << u": The " << what << u" difference between the background color (" << backText.view()
                 << u") and the foreground color (" << foreText.view() << u") is " << value;
            return text;
        };
        static constexpr char16_t kPriorityNote[] =
            u" [P3, 2.2]. Note: Sufficient contrast for images is Priority 2 (AA) while sufficient contrast for text "
            u"is Priority 3 (AAA); assuming these colors are for text.";
        const uint32_t wcagFlags = postbits::kCondition | postbits::kAccessibility | postbits::kPriority3;
        if (brightness < 125) {
            if (wcag10) {
                StrStoreW text = opening(u"Low brightness contrast", u"brightness", brightness);
                text << u". This is below the recommended value of 125" << kPriorityNote;
                postWithFlags(wcagFlags, findingtype::kWarning, msgcat::kWcag10, 2009081200, text, where);
            }
            if (clf) {
                StrStoreW text = opening(u"Low brightness contrast", u"brightness", brightness);
                text << u". This is below the WCAG 1.0 recommended value of 125 and may not provide sufficient "
                        u"brightness contrast for CLF requirements. [Part 2, R5]";
                post(findingtype::kWarning, msgcat::kClf20, 2009081100, text, where);
            }
        }
        if (difference < 500) {
            if (wcag10) {
                StrStoreW text = opening(u"Low color contrast", u"color", difference);
                text << u". This is below the recommended value of 500" << kPriorityNote;
                postWithFlags(wcagFlags, findingtype::kWarning, msgcat::kWcag10, 2009081201, text, where);
            }
            if (clf) {
                StrStoreW text = opening(u"Low color contrast", u"color", difference);
                text << u". This is below the WCAG 1.0 recommended value of 500 and may not provide sufficient color "
                        u"contrast for CLF requirements. [Part 2, R5]";
                post(findingtype::kWarning, msgcat::kClf20, 2009081101, text, where);
            }
        }
    }

    const bool levelAA = host->option(optflag::kWcag20LevelAA), levelAAA = host->option(optflag::kWcag20LevelAAA);
    if (!accessibility || !host->option(optflag::kWcag20) || !(levelAA || levelAAA))
        return;
    // The comparisons below use the exact ratio, the text a rounded one. A ratio of 4.496 is thus
    // reported as too low although the message shows it as 4.5.
    const float ratio = colorContrastRatio(fore, back);
    const std::u16string ratioText = formatContrastRatio(ratio);
    auto opening = [&]() {
        StrStoreW text(u"Low contrast: The contrast ratio between the foreground color (");
        text << foreText.view() << u") and the background color (" << backText.view() << u") is " << ratioText
             << u":1. ";
        return text;
    };
    // The tests for the two levels are independent. With both on, a ratio of 4 gets both messages,
    // the first saying that large text is fine and the second that it is not; a ratio of 5 gets
    // just the second.
    if (ratio < 4.5f && levelAA) {
        StrStoreW text = opening();
        text << u"This is below the recommended minimum of 4.5:1 to conform with level AA [AA, 1.4.3; G145]. "
             << (ratio < 3.0f ? u"It's also below the minimum 3:1 for large-scale text. "
                              : u"This contrast ratio is OK for large-scale text (at least 3:1). ")
             << u"Exceptions: 1) Large Text (18pt+ or bold 14pt+): Large-scale text and images of large-scale text "
                u"have a contrast ratio of at least 3:1, 2) Incidental, 3) Logotypes (see 1.4.3 for more info). Visit "
             << outsidelink::kWcag20TechniqueG145 << u" and " << outsidelink::kContrastChecker
             << u" for more information.";
        // The level AA message has another number when level AAA is on as well.
        postWithFlags(postbits::kCondition | postbits::kAccessibility | postbits::kLevelAA, findingtype::kWarning,
                      msgcat::kWcag20, levelAAA ? 2009082700 : 2009082609, text, where);
    }
    if (ratio < 7.0f && levelAAA) {
        StrStoreW text = opening();
        text << u"This is below the recommended minimum of 7:1 to conform with level AAA [AAA, 1.4.6]. "
             << (ratio < 4.5f ? u"It's also below the minimum 4.5:1 for large-scale text. "
                              : u"Contrast ratio is OK for large-scale text (at least 4.5:1). ")
             << u"Exceptions: 1) Large Text (18pt+ or bold 14pt+): Large-scale text and images of large-scale text "
                u"have a contrast ratio of at least 4.5:1, 2) Incidental, 3) Logotypes (see 1.4.6 for more info). "
                u"Visit "
             << outsidelink::kContrastChecker << u" for more information.";
        postWithFlags(postbits::kCondition | postbits::kAccessibility | postbits::kLevelAAA, findingtype::kWarning,
                      msgcat::kWcag20, 2009082610, text, where);
    }
}

// Looks for three one-sided settings: background-color without color, background-image without
// background-color, and color without background-color or background. The first excludes the other
// two, since they need background-color to be absent. The last two can meet: "color: red;
// background-image: url(a.png)" gets both messages.
void StyleCheckerW::checkColourPairing(StyleSelectorGroup &group)
{
    const bool accessibility = host->option(optflag::kAccessibility);
    const bool wcag20 = host->option(optflag::kWcag20);
    const bool explain = host->option(optflag::kExtendedMessages);
    const uint32_t accessFlags = postbits::kCondition | postbits::kAccessibility | (wcag20 ? postbits::kLevelAA : 0);
    static constexpr char16_t kUserSheets[] =
        u"This helps to avoid conflict with user-defined style sheets and to improve accessibility. ";
    auto f24Reference = [](StrStoreW &text) {
        text << u"[AA, 1.4.3; F24]. Visit " << outsidelink::kWcag20FailureF24 << u" for more information.";
    };

    // These two searches are kept as indexes because the tests below need to know both whether the
    // property is there and which declaration to point at; below zero means absent.
    const int32_t backgroundColor = group.findProperty(u"background-color");
    const int32_t color = group.findProperty(u"color");
    // The counter comes last in the condition, here and in the two tests below, so that rules with
    // nothing to report do not reach it. With accessibility on, the finding is a warning;
    // otherwise it is a milder message.
    if (StyleObject *d = declarationAt(group, backgroundColor);
        d && color < 0 && withinLimit(u"stylebackgroundcolornocolor_msgcount", 5)) {
        const LocationRecord where = locationOfToken(d->nameToken());
        if (accessibility) {
            StrStoreW text(u"When a background color is defined, a foreground color should also be defined (by using "
                           u"the \"color\" property). This helps avoid possible contrast problems and conflicts with "
                           u"default user color settings. Note: Colors set by inheritance are not considered in this "
                           u"test.");
            if (wcag20) {
                StrStoreW reference;
                f24Reference(reference);
                text.appendStoreWithSpace(reference);
            }
            text.appendWithSpace(phrase::kShownUpTo5TimesText);
            postWithFlags(accessFlags, findingtype::kWarning, msgcat::kWcag20OrGenAccess,
                          wcag20 ? 2011032206 : 2011032207, text, where);
        } else {
            StrStoreW text(u"When a background color is defined, consider also defining a foreground color (by using "
                           u"the \"color\" property). ");
            if (explain)
                text << kUserSheets;
            text << phrase::kShownUpTo5TimesText;
            post(findingtype::kMessage, msgcat::kStyle, 1020715166, text, where);
        }
    }

    if (StyleObject *d = declarationAt(group, group.findProperty(u"background-image"));
        d && backgroundColor < 0 && withinLimit(u"stylebackgroundimagenobackgroundcolor_msgcount", 3)) {
        StrStoreW text(u"When a background image is defined, consider also defining a background color (by using the "
                       u"\"background-color\" property). The color should preserve contrast with the text when the "
                       u"background image is not available. ");
        text << phrase::kShownUpTo3TimesText;
        post(findingtype::kMessage, msgcat::kStyle, 2009110202, text, locationOfToken(d->nameToken()));
    }

    // The background shorthand counts as a background here whatever it sets, so "color: red;
    // background: none" gets no message.
    if (StyleObject *d = declarationAt(group, color); d && backgroundColor < 0 &&
                                                      group.findProperty(u"background") < 0 &&
                                                      withinLimit(u"stylecolornobackgroundcolor_msgcount", 5)) {
        const LocationRecord where = locationOfToken(d->nameToken());
        if (accessibility) {
            StrStoreW text(u"When a foreground color is defined, a background color should also be defined (by using "
                           u"the \"background\" or \"background-color\" property). This helps avoid possible contrast "
                           u"problems and conflicts with default user color settings. Note: Colors set by "
                           u"inheritance are not considered in this test. ");
            text << phrase::kShownUpTo5TimesText;
            if (wcag20) {
                text << u" ";
                f24Reference(text);
            }
            postWithFlags(accessFlags, findingtype::kWarning, msgcat::kWcag20OrGenAccess,
                          wcag20 ? 2011032204 : 2011032205, text, where);
        } else {
            StrStoreW text(u"When a foreground color is defined, consider also defining a background color (by using "
                           u"the \"background\" or \"background-color\" property). ");
            if (explain)
                text << kUserSheets;
            text << phrase::kShownUpTo5TimesText;
            post(findingtype::kMessage, msgcat::kStyle, 1020715167, text, where);
        }
    }
}

namespace {

// The property names of a rule met so far, ignoring ASCII case: a few searched in a list, more
// hashed, since a rule or a style attribute may hold thousands of custom properties.
class RulePropertyNames {
public:
    // Whether the name was met before; it is met from now on.
    bool metBefore(std::u16string_view name)
    {
        // An empty set means that the names are still few. The seventeenth different name makes
        // the list longer than kFew and copies all 17 into the set; from then on the set is not
        // empty and the list is no longer read or added to.
        if (hashed_.empty()) {
            for (std::u16string_view earlier : few_)
                if (cc::equalsNoCase(earlier, name))
                    return true;
            few_.push_back(name);
            if (few_.size() > kFew)
                hashed_.insert(few_.begin(), few_.end());
            return false;
        }
        // insert answers true for a name that is new, hence the negation.
        return !hashed_.insert(name).second;
    }

private:
    static constexpr size_t kFew = 16;
    // Views, not copies: the property names must stay where they are for as long as this object is
    // used. checkRepeatedProperties keeps it for one pass over the declarations.
    std::vector<std::u16string_view> few_;
    // The hash and the equality both ignore case. They have to agree, or "Color" and "color" could
    // land in different buckets and not be found equal.
    std::unordered_set<std::u16string_view, cc::NoCaseTextHash, cc::NoCaseTextEqual> hashed_;
};

} // namespace

// Reports a property from its second appearance on. The order of the tests matters: a declaration
// skipped before metBefore is not remembered, while one skipped after it, such as a name hack,
// still makes a later one a repeat.
void StyleCheckerW::checkRepeatedProperties(StyleSelectorGroup &group)
{
    RulePropertyNames seen;
    for (int32_t i = 0; i < group.declarations.inarray; ++i) {
        StyleObject *d = group.declarations.items[i];
        // A declaration with this flag is passed over before its name is remembered, so a plain
        // declaration after it counts as the first and is not reported.
        if (!d || (d->flags & declflag::kVendorPrefixedValue))
            continue;
        const std::u16string_view name = d->nameText();
        if (!seen.metBefore(name))
            continue;
        if (d->flags & declflag::kNameHack)
            continue;
        const bool background = cc::equalsNoCase(name, u"background");
        // Just the repeated declaration is looked at: a gradient after a plain colour is let
        // through, but a plain colour after a gradient is reported.
        if (background && d->hasAnyFunction(kBackgroundFallbackFunctions))
            continue;
        // The counter's name contains the property's name, so the limit of three messages holds
        // for each property: "duppropdefforcolor_msgcount" stops a fourth message about color and
        // leaves margin its own three.
        StrStoreW counter(u"duppropdeffor");
        counter << name << u"_msgcount";
        if (host->incrementMsgCountStr(counter) > 3)
            continue;
        StrStoreW text(u"[612] The \"");
        text << name << u"\" property has already been defined in this style rule. ";
        if (host->option(optflag::kExtendedMessages))
            text << u"A property should only be defined once per rule (unless defining properties multiple times in "
                    u"order to support backward compatibility or cascading). ";
        text << phrase::kShownUpTo3TimesText;
        // The method ends here instead of going on with the next declaration, because the limit
        // would hold for that one too.
        if (limitReached())
            return;
        host->messageLocationRecord() = locationOfToken(d->nameToken());
        host->postMessage(&host->programErrorStore(), postbits::kCondition | postbits::kCssFinding,
                          background ? 2011122803 : 1020715168, findingtype::kMessage,
                          u"Duplicate Property Definitions", text, &host->messageLocationRecord());
    }
}

// Runs the checks of one rule one after the other. checkShorthandWithLonghands relies on the
// search for the shorthand in front of each call, while checkFontShorthandOrder does its own
// search and is called without one.
void StyleCheckerW::checkRuleDeclarations(StyleSelectorGroup &group)
{
    checkRuleContrast(group);
    if (group.findPropertyIgnoringHacks(u"border-radius") >= 0)
        checkShorthandWithLonghands(group, msgnum::kBorderRadiusShorthandPropertyPropertyHave, kBorderRadiusLonghands,
                                    nullptr, false);
    if (group.findPropertyIgnoringHacks(u"background") >= 0)
        checkShorthandWithLonghands(group, msgnum::kBackgroundShorthandPropertyPropertyHaveBoth, kBackgroundLonghands,
                                    nullptr, false);
    checkColourPairing(group);

    // Given for a border shorthand whatever else the rule contains, until the counter, whose limit
    // is 1, is used up.
    if (StyleObject *border = declarationAt(group, group.findProperty(u"border"));
        border && withinLimit(u"borderresetborderimage_msgcount", 1)) {
        StrStoreW text(u"Note that the \"");
        text << border->nameText()
             << u"\" shorthand property resets all border properties, including \"border-image\", to its initial "
                u"value. Therefore, use the \"border\" shorthand, rather than other shorthands or the individual "
                u"properties, to override any border settings earlier in the cascade. This will ensure that "
                u"\"border-image\" has also been reset to allow the new styles to take effect. "
             << phrase::kShownOnlyOnceText;
        post(findingtype::kMessage, msgcat::kGeneral, 2009111106, text, locationOfToken(border->nameToken()));
    }
    if (programFlag(604)) {
        // The last argument is true here because border-width, border-style and border-color can
        // hold a value for each side. The longhands of a single side, checked below, take one
        // value, so false loses nothing there.
        if (group.findProperty(u"border") >= 0)
            checkShorthandWithLonghands(group, msgnum::kBorderShorthandPropertyPropertyOnlyOne, kBorderLonghands,
                                        nullptr, true);
        const struct {
            const char16_t *shorthand;
            const char16_t *side;
            const char16_t *const *longhands;
        } sides[] = {{u"border-bottom", u"bottom", kBorderBottomLonghands},
                     {u"border-left", u"left", kBorderLeftLonghands},
                     {u"border-right", u"right", kBorderRightLonghands},
                     {u"border-top", u"top", kBorderTopLonghands}};
        for (const auto &side : sides)
            if (group.findPropertyIgnoringHacks(side.shorthand) >= 0)
                checkShorthandWithLonghands(group, msgnum::kBorderShorthandPropertyPropertyHaveBoth, side.longhands,
                                            side.side, false);
    }
    checkFontShorthandOrder(group, 520, 122, kFontNames, kFontNotAfter, nullptr);
    // This walk and the margin and padding one below search with findProperty, while
    // checkShorthandWithLonghands ignores hacks. Replacing them with that method would change
    // which declarations are found.
    if (group.findProperty(u"list-style") >= 0)
        for (const char16_t *const *name = kListStyleLonghands; **name; ++name)
            if (StyleObject *d = declarationAt(group, group.findProperty(*name)))
                printWarning(msgnum::kListStyleShorthandPropertyPropertyHave, locationOfToken(d->nameToken()), *name);
    for (const auto &[shorthand, longhands] :
         {std::pair{u"margin", kMarginLonghands}, std::pair{u"padding", kPaddingLonghands}}) {
        if (!programFlag(607) || group.findProperty(shorthand) < 0)
            continue;
        for (const char16_t *const *name = longhands; **name; ++name)
            if (StyleObject *d = declarationAt(group, group.findProperty(*name)))
                printWarning(msgnum::kShorthandPropertyPropertyHaveBothUsed, locationOfToken(d->nameToken()), *name,
                             shorthand);
    }
    if (group.findPropertyIgnoringHacks(u"transition") >= 0)
        checkShorthandWithLonghands(group, msgnum::kTransitionShorthandPropertyPropertyHaveBoth, kTransitionLonghands,
                                    nullptr, false);
    if (programFlag(612) && group.declarations.inarray > 0)
        checkRepeatedProperties(group);

    // The two descriptors are tested separately, so an @font-face rule with neither gets both
    // errors. There is no declaration to point at, so the errors are placed at the rule's own
    // text.
    if (group.contextKind == kFontFaceContext) {
        const LocationRecord where = locationOfText(group.text);
        if (group.findProperty(u"font-family") < 0)
            post(findingtype::kError, msgcat::kGeneral, 2009120200,
                 StrStoreW(u"The \"@font-face\" rule is missing the required \"font-family\" descriptor."), where);
        if (group.findProperty(u"src") < 0)
            post(findingtype::kError, msgcat::kGeneral, 2009120201,
                 StrStoreW(u"The \"@font-face\" rule is missing the required \"src\" descriptor. The \"src\" "
                           u"descriptor is required whether the font is downloadable or locally installed."),
                 where);
    }
}

} // namespace vtl
