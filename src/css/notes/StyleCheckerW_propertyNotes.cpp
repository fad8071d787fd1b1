// The notes that go with a property rather than with its value: the vendor variants a rule should
// also declare, prefixed or old forms that are obsolete or have no effect, browser support, and
// the accessibility, mobile and search-engine advice. None of them changes whether a value is
// valid; each is limited by its rule-language counter.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "core/StringArrayStore.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "options/OptionSet.h"
#include "validators/BrowserSupport.h"

#include <string_view>

namespace vtl {

namespace {

// Compared with host->docTypeFlags() in reportObsoletePrefixedProperty, where it exempts the -moz-
// and -ms- animation properties from the obsolete-prefix warning.
constexpr uint32_t kAmpDocument = 0x1000000;
// The constants from here to kTextDecorationSkipInk are compared with StyleObject::propertyId, so
// each must equal the number the property table gives that property. A value that drifts from the
// table raises no error: the special case simply stops applying, or applies to a different
// property.
constexpr int32_t kTextSizeAdjust = 607;
constexpr int32_t kPrintColorAdjust = 468;
constexpr int32_t kFlexBasis = 192, kFlexGrow = 195, kFlexShrink = 203;
constexpr int32_t kMaskSourceType = 369, kMotion = 387, kMotionOffset = 388, kMotionPath = 389, kMotionRotation = 390,
                  kGlyphOrientationVertical = 240, kImeMode = 278;
constexpr int32_t kFontVariationSettings = 233, kTextDecorationSkip = 589, kTextDecorationSkipInk = 590;

// The forms a vendor mask lists, in the order the messages name them.
constexpr struct {
    // A row pairs a mask bit with the text put before the bare property name. The empty prefix in
    // the first row yields the name itself. A bit set in a caller's mask but absent from this
    // table adds no name to a message, so a new vendor form needs a row here as well as its bit.
    uint32_t bit;
    const char16_t *prefix;
} kListedForms[] = {{vendorform::kUnprefixed, u""}, {vendorform::kKhtml, u"-khtml-"},
                    {vendorform::kMoz, u"-moz-"},   {vendorform::kMs, u"-ms-"},
                    {vendorform::kO, u"-o-"},       {vendorform::kWebkit, u"-webkit-"}};

// Gate for the notes on a declaration. The methods that also check the value, such as
// checkAllProperty, do that first and test this afterwards, so a quiet declaration still goes
// through checkPropertyValue.
bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// Hands back a view rather than a copy, so callers append it to a StrStoreW of their own at once.
// It splits nameText(), whereas the browser-support lookups in this document split
// lowerCaseName().
std::u16string_view unprefixedName(const StyleObject &declaration)
{
    std::u16string_view rest;
    splitVendorPrefix(declaration.nameText(), &rest);
    return rest;
}

LocationRecord atName(const StyleObject &declaration)
{
    return StyleCheckerW::locationOfToken(declaration.nameToken());
}

LocationRecord atValue(const StyleObject &declaration)
{
    return StyleCheckerW::locationOfToken(declaration.valueToken());
}

// Falls back to the value's position when the name token carries no location data, so that the
// note still points into the declaration.
LocationRecord atNameOrValue(const StyleObject &declaration)
{
    return declaration.nameToken().writtenForm().hasLocationData() ? atName(declaration) : atValue(declaration);
}

// Keeps a negative message id out of a counter name. An id of -1 becomes 0, so declarations
// passing different negative ids share one counter for the same property.
int32_t nonNegative(int32_t id)
{
    return id < 0 ? 0 : id;
}

// Without a validator object the answer is false, so option-dependent advice stays silent.
// StyleCheckContext::programFlag takes the opposite default.
bool optionOn(const StyleCheckHost &engine, int32_t group, uint32_t mask)
{
    return engine.validatorObject() && engine.validatorObject()->flagValue(group, mask) > 0;
}

bool optionOn(const StyleCheckHost &engine, OptionFlag flag)
{
    return optionOn(engine, flag.group, flag.mask);
}

// A WCAG 2.0 technique's page.
StrStoreW &appendTechnique(StrStoreW &text, const char16_t *id)
{
    // Returns the same store it was given, so the caller can go on appending to the sentence, as
    // reportPositionReadingOrder and reportAbsoluteUnitSize do.
    return text << outsidelink::kWcag20Techniques << id << u".html";
}

// The companions a browser of today needs: the standard name itself, a prefixed form of the same
// property that a core browser still needs, and an older syntax's name (-webkit-box-flex for
// flex) only while some core browser lacks the standard property.
StringArrayStore companionsNeededToday(StyleObject &declaration, const StringArrayStore &listed)
{
    // Only the name after any prefix matters here: -webkit-transform and transform both give
    // "transform", so both forms of a property get the same companions from the same list.
    std::u16string_view declared;
    splitVendorPrefix(declaration.lowerCaseName().view(), &declared);
    char16_t key[128];
    // Worked out once for the declared property, not for each companion, because it decides only
    // whether names with a different base are still worth suggesting.
    const bool everywhere = browsers::supportedEverywhere(browsers::propertyKey(key, declared));
    StringArrayStore needed;
    for (int32_t i = 0; i < listed.inarray; ++i) {
        const StringArrayItem *item = listed.at(static_cast<uint32_t>(i));
        if (!item)
            continue;
        std::u16string_view base;
        const char16_t *prefix = vendorPrefixText(splitVendorPrefix(item->text.view(), &base));
        // A companion without a prefix is kept outright. A prefixed one must pass two tests: its
        // base is the declared name, or the declared property is not yet supported everywhere; and
        // its own prefix is still needed for its own base. With "transform" declared and supported
        // everywhere, -webkit-transform depends only on prefixNeeded, while a prefixed name with
        // another base is dropped whatever prefixNeeded says.
        const bool keep =
            !prefix || ((base == declared || !everywhere) && browsers::prefixNeeded(base, browsers::prefixBit(prefix)));
        if (keep)
            needed.add(item->text.getString(), StringArrayStore::kAppend);
    }
    return needed;
}

} // namespace

// True when there is no validator object, so a check guarded by a program flag runs by default.
// The optionOn helpers answer false in that situation.
bool StyleCheckContext::programFlag(uint32_t number) const
{
    return !host->validatorObject() || host->validatorObject()->validator.isProgramFlagSet(number);
}

// --- Vendor variants

void StyleCheckerW::checkVendorVariants(StyleObject &declaration, uint32_t expectedMask, int32_t msgId,
                                        const char16_t *extra, uint32_t options)
{
    // Works on the whole rule at once: it gathers the vendor forms present, subtracts them from
    // expectedMask and reports the rest through reportMissingCompanions. The flag makes the first
    // declaration of a property speak for its siblings. Without it, a rule holding three prefixed
    // forms of one property would give the same advice up to three times.
    if ((declaration.flags & declflag::kVariantsChecked) || isQuiet(declaration))
        return;
    // Inside an at-rule with a vendor prefix, a declaration with the same prefix is already aimed
    // at that one vendor, so the other forms are not asked for. The return comes before anything
    // is marked, so sibling declarations are still checked in their own right.
    if (declaration.vendorPrefixKind != vendorkind::kNone &&
        declaration.vendorPrefixKind == declaration.atRuleVendorKind)
        return;
    uint32_t present = 0;
    // Records the form and marks the declaration in one step, so whatever counts as present is
    // also excluded from a later check.
    auto take = [&](StyleObject &d) {
        present |= getVendorPrefixBit(d.vendorPrefixKind);
        d.flags |= declflag::kVariantsChecked;
    };
    // Siblings match by propertyId, and vendorPrefixKind tells the forms apart. Null slots in the
    // array are skipped.
    if (StyleSelectorGroup *group = declaration.selectorGroup) {
        for (int32_t i = 0; i < group->declarations.inarray; ++i)
            if (StyleObject *d = group->declarations.items[i]; d && d->propertyId == declaration.propertyId)
                take(*d);
    }
    // Needed when the declaration has no selector group. When it was already taken in the loop,
    // repeating it changes nothing, since both updates only set bits.
    take(declaration);
    // If the mask asks for kMoz, kMs and kWebkit and the rule has the -moz- and -webkit- forms,
    // only kMs remains, and the list built below holds the single name with "-ms-" in front. Forms
    // present but not asked for have no influence.
    const uint32_t missing = expectedMask & ~present;
    if (!missing || ((options & propnote::kAlsoSvg) && declaration.ruleSubjectsAreSvg()))
        return;
    // The counter belongs to the unprefixed name and the message id, so all vendor forms of a
    // property draw on one allowance. For "transition" with a negative id the name is
    // "vendoridtransition0_msgcount".
    StrStoreW counter(u"vendorid");
    counter << unprefixedName(declaration) << nonNegative(msgId) << u"_msgcount";
    // The count includes the present call, so calls one to three go on and the fourth stops. This
    // has to agree with the "up to 3 times" phrase added in reportMissingCompanions.
    if (host->incrementMsgCountStr(counter) > 3)
        return;
    StringArrayStore names;
    // Walking the table rather than the mask fixes the order of names in the message, whatever
    // order the rule declares them in.
    for (const auto &form : kListedForms)
        if (missing & form.bit) {
            StrStoreW name(form.prefix);
            name << unprefixedName(declaration);
            names.add(name.getString(), StringArrayStore::kAppend);
        }
    reportMissingCompanions(declaration, msgId, extra, names, options);
}

void StyleCheckerW::reportMissingCompanions(StyleObject &declaration, int32_t msgId, const char16_t *extra,
                                            const StringArrayStore &listed, uint32_t options)
{
    // The caller's list says which forms are absent from the rule; this keeps those that still
    // matter to browsers. When none do, nothing is posted.
    const StringArrayStore missing = companionsNeededToday(declaration, listed);
    if (missing.inarray == 0)
        return;
    int32_t category = msgcat::kGenCompat;
    // With mobile advice on, the text-size-adjust case goes out under the mobile category with an
    // id of its own. The id is replaced only here, after checkVendorVariants has built its counter
    // name from the original one.
    if (declaration.propertyId == kTextSizeAdjust && optionOn(*host, optflag::kMobileAdvice)) {
        category = msgcat::kMobile;
        msgId = 2013091202;
    }
    StrStoreW list;
    missing.joinAsList(list, StringArrayStore::kListAnd);
    // Takes the stem "propert" and the number of names, so the noun in the sentence agrees with
    // the list that follows.
    const StrStoreW plural = pluralizeY(u"propert", missing.inarray);
    StrStoreW text;
    text.reserve(512);
    // Goes with the SVG test in checkVendorVariants. Rules whose subjects are known to be SVG have
    // been dropped there, so here the subjects may be HTML or SVG, and the advice is worded as a
    // condition.
    if (options & propnote::kAlsoSvg)
        text << u"If the \"" << declaration.nameText()
             << u"\" property applies to any HTML elements (as opposed to SVG elements) then";
    else
        text << u"Because the \"" << declaration.nameText() << u"\" property was used,";
    if (options & propnote::kSofterWording)
        text << u" consider adding the following missing " << plural
             << u" (typically with the same value) for improved compatibility with older browsers";
    else
        text << u" it is recommended that the following missing " << plural
             << u" be added (typically with the same value) for improved compatibility";
    text << u": " << list << u".";
    // extra is optional; a null pointer means the caller has no further sentence to add.
    if (extra)
        text.appendWithSpace(extra);
    text.appendWithSpace(messagePhrase(phrase::kShownUpTo3Times));
    post((options & propnote::kAsMessage) ? findingtype::kMessage : findingtype::kWarning, category, msgId, text,
         atName(declaration));
}

// --- Obsolete, useless and dropped forms

void StyleCheckerW::reportObsoletePrefixedProperty(StyleObject &declaration, int32_t msgId, const char16_t *extra)
{
    // Warns about a prefixed property unless the declaration is quiet, the document type exempts
    // it, or a current browser still needs the prefix. These tests run before the counter is
    // raised, so exempt declarations do not use up the three messages.
    if (isQuiet(declaration))
        return;
    const std::u16string_view name = declaration.nameText();
    if ((host->docTypeFlags() & kAmpDocument) && (name == u"-moz-animation" || name == u"-ms-animation"))
        return;
    // A prefix that a browser of today still needs is neither obsolete nor useless.
    std::u16string_view unprefixed;
    const uint8_t kind = splitVendorPrefix(declaration.lowerCaseName().view(), &unprefixed);
    // vendorPrefixText gives null when there is no prefix to look up, and the test on prefix keeps
    // that null away from prefixBit.
    if (const char16_t *prefix = vendorPrefixText(kind);
        prefix && browsers::prefixNeeded(unprefixed, browsers::prefixBit(prefix)))
        return;
    StrStoreW counter(u"v");
    // The prefix kind is part of the name, so the -moz- and -ms- forms of one property are limited
    // separately. The letters between the numbers keep them apart: kind 1 with property 23 gives
    // "v1p23", which cannot be confused with kind 12 and property 3.
    counter << int(declaration.vendorPrefixKind) << u"p" << declaration.propertyId << nonNegative(msgId)
            << u"dontuse_msgcount";
    if (host->incrementMsgCountStr(counter) > 3)
        return;
    StrStoreW text;
    text.reserve(256);
    text << u"The \"" << name << u"\" vendor prefixed property is now considered obsolete and/or useless.";
    if (extra)
        text.appendWithSpace(extra);
    if (extendedMessages())
        text.appendWithSpace(u"It is recommended that this property be removed.");
    text.appendWithSpace(messagePhrase(phrase::kShownUpTo3Times));
    post(findingtype::kWarning, msgcat::kPossiblyUseless, msgId, text, atName(declaration));
}

// effectiveMask names the forms that do work. A declaration already in one of them returns at
// once; for the others the message suggests the working forms, preferring those the rule does not
// yet contain. A mask of 0 means that no form works, and the message then makes no suggestion
// unless the property is kPrintColorAdjust.
void StyleCheckerW::reportNoEffectProperty(StyleObject &declaration, uint32_t effectiveMask, int32_t msgId)
{
    if (isQuiet(declaration) || (getVendorPrefixBit(declaration.vendorPrefixKind) & effectiveMask))
        return;
    const std::u16string_view name = declaration.nameText();
    // Two lists are kept because they answer different questions: effective holds all working
    // forms, absent those missing from this rule. A form already declared alongside is no use as a
    // replacement, so the "instead" question draws on absent only.
    StringArrayStore effective;
    StringArrayStore absent;
    auto candidate = [&](const StrStoreW &form) {
        effective.add(form.getString(), StringArrayStore::kAppend);
        // Without a selector group there are no siblings to search, so the form counts as absent.
        if (!declaration.selectorGroup || declaration.selectorGroup->findProperty(form.view()) < 0)
            absent.add(form.getString(), StringArrayStore::kAppend);
    };
    for (const auto &form : kListedForms)
        if (effectiveMask & form.bit) {
            StrStoreW text(form.prefix);
            text << unprefixedName(declaration);
            candidate(text);
        }
    // This name is not a prefix plus the property's own name, so the table cannot produce it and
    // it is added by hand, whatever the mask says.
    if (declaration.propertyId == kPrintColorAdjust)
        candidate(StrStoreW(u"color-adjust"));

    StrStoreW counter(u"CSSpropnoeffect_");
    counter << name << u"_" << nonNegative(msgId) << u"_msgcount";
    // Only the warning is limited by this counter. The standards error further down lies outside
    // the block and is still considered once the five warnings are spent.
    if (host->incrementMsgCountStr(counter) <= 5) {
        StrStoreW text;
        text.reserve(512);
        // Suppose the mask has kMoz and kWebkit and the rule already holds the -moz- form. Then
        // absent has one name, and the text asks whether the property should be the -webkit- form.
        // If the rule holds both, absent is empty, no question opens the text, and the closing
        // sentence lists the two working properties.
        if (absent.inarray == 1) {
            text << u"Should this \"" << name << u"\" property be " << absent.itemOrEmpty(0) << u" instead?";
        } else if (absent.inarray > 1) {
            StrStoreW list;
            text << u"Should this \"" << name << u"\" property be one of the following instead: "
                 << absent.joinAsList(list, StringArrayStore::kListOr) << u"?";
        }
        // The separating space is added only if a question was written, so the text never begins
        // with a blank.
        if (text.isNotEmpty())
            text << u' ';
        text << u"The \"" << name << u"\" property is not known to have any effect in any browser.";
        // Reached with something to say only when the rule already has the working forms. When
        // absent had entries, they were named at the start and are not repeated here.
        if (absent.inarray == 0) {
            if (effective.inarray == 1) {
                text << u" Should this property be \"" << effective.itemOrEmpty(0) << u"\"?";
            } else if (effective.inarray > 1) {
                StrStoreW list;
                text << u" Properties that are known to have an effect: "
                     << effective.joinAsList(list, StringArrayStore::kListOr) << u".";
            }
        }
        text << u" This message is displayed up to " << u"5" << u" times.";
        // The Internet Explorer category is used only when -ms- is the sole working form. Once the
        // mask has a further bit, the note counts as general compatibility.
        post(findingtype::kWarning, effectiveMask == vendorform::kMs ? msgcat::kMsie : msgcat::kGenCompat, msgId, text,
             atName(declaration));
    }
    // Applies to a property written without a prefix although the mask has no unprefixed form.
    // Prefixed declarations have had the warning above and do not get this error.
    if (!(effectiveMask & vendorform::kUnprefixed) && standardsMode() &&
        declaration.vendorPrefixKind == vendorkind::kNone) {
        StrStoreW text(u"The \"");
        text << name << u"\" property is not standards-compliant.";
        post(findingtype::kError, msgcat::kNotStandardsCompliant, idIfEnabled(2019070541), text, atName(declaration));
    }
}

// Reports a property as obsolete or, with kDropped, as removed from the standards. In standards
// mode a positive standardsId takes the place of msgId and raises the warning to an error.
// kSkipPrefixed silences prefixed declarations outside standards mode only.
void StyleCheckerW::reportPropertySupport(StyleObject &declaration, int32_t msgId, int32_t standardsId,
                                          uint32_t options)
{
    const bool standards = standardsMode();
    if (isQuiet(declaration) ||
        ((options & propnote::kSkipPrefixed) && declaration.vendorPrefixKind != vendorkind::kNone && !standards))
        return;
    uint32_t type = findingtype::kWarning;
    if (standardsId > 0 && standards) {
        msgId = standardsId;
        type = findingtype::kError;
    }
    const char16_t *extra = nullptr;
    // Decides whether the paragraph on browser support is added. The renamed properties leave it
    // false, because naming the successor is the whole advice; the default case and those that set
    // it true get the paragraph, provided extended messages are on.
    bool general = false;
    // Declared outside the switch on purpose: for kGlyphOrientationVertical, extra points into
    // this store's buffer and is read only when the message is put together. A store local to the
    // case would be destroyed by then and leave extra dangling.
    StrStoreW glyphText;
    switch (declaration.propertyId) {
    case kMaskSourceType: extra = u"The \"mask-source-type\" property has been renamed to \"mask-type\"."; break;
    case kMotion: extra = u"The \"motion\" property has been renamed to \"offset\"."; break;
    case kMotionOffset: extra = u"The \"motion-offset\" property has been renamed to \"offset-distance\"."; break;
    case kMotionPath: extra = u"The \"motion-path\" property has been renamed to \"offset-path\"."; break;
    case kMotionRotation: extra = u"The \"motion-rotation\" property has been renamed to \"offset-rotate\"."; break;
    case kGlyphOrientationVertical:
        glyphText << u"Use the \"text-orientation\" property instead. Visit " << outsidelink::kGlyphOrientationVertical
                  << u" for more information.";
        extra = glyphText.getString();
        general = true;
        break;
    case kImeMode:
        extra = u"This property is supported, at least in part, by IE5+, Edge, and Firefox 3+ but not by other "
                u"browsers. Note that in general, it's not appropriate for a public website to change the IME mode.";
        general = true;
        break;
    default: general = true; break;
    }
    // Built after the standards id may have replaced msgId, so the two kinds of message are
    // counted apart. Property 278 with id 12 gives "cssobsoletepropid278_msgcount12"; with an id
    // of zero or below, the name ends at "_msgcount".
    StrStoreW counter(u"cssobsoletepropid");
    counter << declaration.propertyId << u"_msgcount";
    if (msgId > 0)
        counter << msgId;
    if (host->incrementMsgCountStr(counter) > 1)
        return;
    StrStoreW text;
    text.reserve(512);
    text << u"The \"" << declaration.nameText()
         << ((options & propnote::kDropped) ? u"\" property has been dropped (removed) from the web standards. "
                                            : u"\" property is obsolete. ");
    if (general && extendedMessages())
        text << ((options & propnote::kNoKnownBrowser)
                     ? u"No known browser that is still in current use supports this property."
                     : u"Some browsers may not support this property or may have only partial support "
                       u"for it. Browsers that have at least partial support may support this property "
                       u"in inconsistent (differing) ways.");
    if (extra)
        text.appendWithSpace(extra);
    text.appendWithSpace(messagePhrase(phrase::kShownOnlyOnce));
    post(type, msgcat::kObsolete, msgId, text, atName(declaration));
}

// --- Browser support

void StyleCheckerW::reportFlexboxCompat(StyleObject &declaration)
{
    if (isQuiet(declaration))
        return;
    // For display it is the value that brings in flexbox, so the note points there. The other
    // properties are flexbox properties by name, and the name is the better place.
    const bool display = declaration.lowerCaseName().view() == u"display";
    const LocationRecord where = display ? atValue(declaration) : atNameOrValue(declaration);
    // The check number is tested first, so that the single allowed message is not used up while
    // the host would not have it shown.
    if (host->isCheckNumberClear() && withinLimit(u"FlexboxCSScompat_msgcount", 1)) {
        StrStoreW text;
        text.reserve(1024);
        host->appendCheckNumberPrefix(text);
        text << u"The flexible box layout (flexbox) properties and property values may not be fully supported by "
                u"some browsers that are still in widespread use. For example, IE10 requires -ms- prefixes (but not "
                u"IE11) and only partially supports the obsolete 2012 syntax, and IE9 and below do not support "
                u"flexbox at all. IE11 supports the newer syntax without using -ms- but flexbox support is buggy. "
                u"Safari 6 has partial support of the old flexbox syntax while 6.1 and later have improved and "
                u"updated support (Safari 9+ does not require the -webkit- prefix but previous versions do). "
                u"Finally, some older browsers may only support old flexbox syntax. Visit "
             << outsidelink::kFlexboxSupport << u" and " << outsidelink::kFlexboxGuide << u" for more information. "
             << messagePhrase(phrase::kShownOnlyOnce);
        post(findingtype::kMessage, msgcat::kGenCompat, 2014091212, text, where);
    }
    // Independent of the general note above: a flex-grow declaration can receive both, each under
    // its own counter.
    const int32_t id = declaration.propertyId;
    if ((id == kFlexBasis || id == kFlexGrow || id == kFlexShrink) &&
        withinLimit(u"FlexboxCSSgrowshrinkuseflex_msgcount", 3)) {
        StrStoreW text(u"Consider using the \"flex\" shorthand property instead of the individual \"flex-basis\", "
                       u"\"flex-grow\" and \"flex-shrink\" properties. The \"flex\" shorthand property correctly "
                       u"resets any unspecified components to accommodate common uses. ");
        text << messagePhrase(phrase::kShownUpTo3Times);
        post(findingtype::kMessage, msgcat::kStyle, 2015070600, text, atNameOrValue(declaration));
    }
}

void StyleCheckerW::checkAllProperty(StyleObject &declaration)
{
    // matchStyleNothing rejects whatever it is given, so any value that passes is one
    // checkPropertyValue accepts by itself. The call stands before the quiet test and the limit,
    // which govern only the support note.
    checkPropertyValue(declaration, matchStyleNothing, 2014091602, 0, 0x180);
    if (isQuiet(declaration) || !withinLimit(u"numcssallpropused_msgcount", 1))
        return;
    StrStoreW text(u"The \"");
    text << declaration.nameText()
         << u"\" property is a CSS3 property but is not supported by some major browsers. For example, IE (including "
            u"IE11) and Edge (including Edge 16) do not support this property. However, it is supported by Chrome "
            u"37+, Firefox 27+, Opera 24+, and Safari 9.1+. "
         << messagePhrase(phrase::kShownOnlyOnce);
    post(findingtype::kWarning, msgcat::kGenCompat, 2014091603, text, atNameOrValue(declaration));
}

void StyleCheckerW::reportSeizureRisk(StyleObject &declaration)
{
    // withinLimit is last in the chain because asking it counts as a use. Placed earlier, it would
    // spend the one message on declarations for which the accessibility options are off.
    if (isQuiet(declaration) || !optionOn(*host, optflag::kAccessibility) || !optionOn(*host, optflag::kWcag20) ||
        !withinLimit(u"numseizureWCAG23_msgcount", 1))
        return;
    StrStoreW text(u"Ensure that the animation or transition does not cause dynamically changing content that can "
                   u"lead to seizures in some users. [A, 2.3]. Visit ");
    text << outsidelink::kWcag20Seizure << u" for more information. " << messagePhrase(phrase::kShownOnlyOnce);
    postWithFlags(0x8011, findingtype::kMessage, msgcat::kWcag20, 2013032200, text, atNameOrValue(declaration));
}

void StyleCheckerW::reportMaxWidthTip(StyleObject &declaration)
{
    {
        // The tip checks the value itself, under the gate as the table's value checks are.
        const ValueGateScope gate(*this, declaration);
        // The enclosing braces end the gate's scope right after this call, so the tip below is
        // posted outside it.
        checkPropertyValue(declaration, findPropertyValidator(u"max-width"), 2015070605, -2015070606, 0x20);
    }
    // The tip is meant for scaled images, so it needs the exact value text "100%" and a rule that
    // targets img. A value of "50%" gets no tip.
    if (isQuiet(declaration) || declaration.valueText() != u"100%" ||
        !declaration.ruleTargetsElement(StrStoreW(u"img")))
        return;
    // Any height in the same rule silences the tip, not just "auto". findProperty gives a negative
    // result when the property is missing, so index 0 counts as found.
    if (declaration.selectorGroup && declaration.selectorGroup->findProperty(u"height") >= 0)
        return;
    if (!withinLimit(u"numcssmaxwidth100pnoheighttip_msgcount", 1))
        return;
    StrStoreW text(u"Use \"height: auto\" to maintain the aspect ratio of scaled images when using \"max-width: "
                   u"100%\". ");
    text << messagePhrase(phrase::kShownOnlyOnce);
    post(findingtype::kMessage, msgcat::kTips, 2018041100, text, atValue(declaration));
}

void StyleCheckerW::reportPointerEventsSupport(StyleObject &declaration)
{
    // Runs for every declaration that gets here, quiet or not; the note after it appears once at
    // most.
    checkPropertyValue(declaration, findPropertyValidator(u"pointer-events"), 2017010601, 0, 0x180);
    if (isQuiet(declaration) || !withinLimit(u"numcsspointereventspropused_msgcount", 1))
        return;
    StrStoreW text(u"The \"");
    text << declaration.nameText()
         << u"\" property is supported by current versions of all major browsers, including IE11. However, IE10 and "
            u"Opera Mini do not support this property. "
         << messagePhrase(phrase::kShownOnlyOnce);
    post(findingtype::kMessage, msgcat::kGenCompat, 2017010600, text, atNameOrValue(declaration));
}

void StyleCheckerW::reportShapesSupport(StyleObject &declaration)
{
    // One counter serves whichever shape property comes first, as the text speaks of the group and
    // not of the declared name.
    if (isQuiet(declaration) || !withinLimit(u"shapesmoduleCSScompat_msgcount", 1))
        return;
    StrStoreW text(u"The shape-* properties (like shape-outside, shape-margin, and shape-image-threshold) are not yet "
                   u"supported by all major browsers. For example, 'shape-outside' is supported by Chrome 37+, "
                   u"Firefox 62+, Opera 24+, and Safari 8+ (with the -webkit prefix unless 10.3+) but not by any "
                   u"version of Edge or Internet Explorer. ");
    text << messagePhrase(phrase::kShownOnlyOnce);
    post(findingtype::kMessage, msgcat::kGenCompat, 2017013107, text, atNameOrValue(declaration));
}

void StyleCheckerW::reportCSS4PropertyNote(StyleObject &declaration, int32_t msgId)
{
    // Prefixed forms are left out, and the note also depends on program flag 613, the number its
    // text begins with. With no validator object the flag reads as set, so the note is then
    // allowed.
    if (declaration.vendorPrefixKind != vendorkind::kNone || isQuiet(declaration) || !programFlag(613))
        return;
    StrStoreW counter(u"css4");
    counter << declaration.nameText() << u"_msgcount";
    const char16_t *extra = nullptr;
    uint32_t type = findingtype::kMessage;
    // The properties listed here override the caller's msgId and bring their own support details;
    // text-decoration-skip is also raised to a warning, since its text recommends another
    // property. Other properties keep the id passed in, which is -1 when the table row gives none.
    switch (declaration.propertyId) {
    case kFontVariationSettings:
        extra = u"For example, this property is supported by Chrome 62+, Edge 17+, Firefox 62+, Opera 49+, and "
                u"Safari 11+ (on macOS 10.13+) but not by any version of Internet Explorer.";
        msgId = 2018090501;
        break;
    case kTextDecorationSkip:
        extra = u"For example, this property is currently only supported by Safari 12.1+ (and Safari 8-12 with "
                u"-webkit-). Consider using the simpler and more widely supported \"text-decoration-skip-ink\" "
                u"property instead.";
        msgId = 2019122702;
        type = findingtype::kWarning;
        break;
    case kTextDecorationSkipInk:
        extra = u"For example, this property is supported by Chrome 64+, Firefox 70+, and Opera 50+ but not by Edge "
                u"(including Edge 18), Internet Explorer, or Safari.";
        msgId = 2019122701;
        break;
    default: break;
    }
    if (host->incrementMsgCountStr(counter) > 1)
        return;
    // Inside @font-face the same name is a descriptor, not a property. The word is chosen once and
    // used in each sentence that needs it.
    const char16_t *kind = declaration.contextKind == stylectx::kFontFace ? u"descriptor" : u"property";
    StrStoreW text(u"[613] The \"");
    text << declaration.nameText() << u"\" " << kind << u" is a new CSS4 " << kind << u".";
    if (extendedMessages()) {
        StrStoreW sentence(u"Some browsers may not support this ");
        sentence << kind << u" or may have only partial support for it.";
        text.appendStoreWithSpace(sentence);
    } else {
        text.appendWithSpace(u"Browser support may be limited.");
    }
    if (extra)
        text.appendWithSpace(extra);
    declaration.appendBrowserSupportLink(text);
    text.appendWithSpace(messagePhrase(phrase::kShownOnlyOnce));
    post(type, msgcat::kCss4Properties, msgId, text, atName(declaration));
}

// --- Advice

void StyleCheckerW::reportHiddenContent(StyleObject &declaration)
{
    // Gives up to two independent notes on one declaration, one for mobile and one for search
    // engines. Each has its own option and counter, so showing one does not use up the other.
    if (isQuiet(declaration))
        return;
    const std::u16string_view name = declaration.lowerCaseName().view();
    const std::u16string_view value = declaration.valueText();
    // The name comes lowercased and is compared exactly, while the value is compared without
    // regard to case, so "DISPLAY: None" matches too. Crossed pairs such as "visibility: none" do
    // not.
    if (!(name == u"display" && cc::equalsNoCase(value, u"none")) &&
        !(name == u"visibility" && cc::equalsNoCase(value, u"hidden")))
        return;
    if (optionOn(*host, optflag::kMobileAdvice) && withinLimit(u"displaynonevisibilityhiddenmobile_msgcount", 1)) {
        StrStoreW text(u"Using \"display: none\" or \"visibility: hidden\" to hide content still causes the "
                       u"downloading of any resources in that content (like images) even though the resources may "
                       u"never be used or displayed (unless it is in an inactive media query). Keep this in mind, "
                       u"and, if possible, use alternate methods (like media queries) that are more efficient and "
                       u"that won't download resources that will not be used or displayed.");
        text << u" " << messagePhrase(phrase::kShownOnlyOnce);
        post(findingtype::kMessage, msgcat::kMobile, 2013090414, text, atValue(declaration));
    }
    if (optionOn(*host, optflag::kSearchEngineAdvice) && withinLimit(u"displaynonevisibilityhiddenseo_msgcount", 1)) {
        StrStoreW text(u"Using \"display: none\" or \"visibility: hidden\" to hide text may be considered spamming "
                       u"and \"black hat SEO\". Be sure not to purposely use this technique to hide text and content "
                       u"for search engine purposes.");
        text << u" " << messagePhrase(phrase::kShownOnlyOnce);
        post(findingtype::kMessage, msgcat::kSearchEngine, 2010052500, text, atValue(declaration));
    }
}

void StyleCheckerW::reportPositionReadingOrder(StyleObject &declaration, const StyleTokenW &keyword)
{
    // The keyword comes from the caller and is compared without regard to case. With WCAG 2.0 on,
    // "absolute" can bring both notes below; "fixed" can bring only the second, as the
    // reading-order note is about absolute positioning alone.
    if (!optionOn(*host, optflag::kAccessibility))
        return;
    const bool absolute = cc::equalsNoCase(keyword.view(), u"absolute");
    const bool wcag = optionOn(*host, optflag::kWcag20);
    if (wcag && absolute && withinLimit(u"numcsspositionabsoluteusedacc_msgcount", 3)) {
        StrStoreW text(u"Ensure that the absolute positioning of elements does not cause the page's visual "
                       u"presentation order to differ from its source code order [A, 1.3.2; C27] [A, 2.4.3; C27]. "
                       u"The visual order should match the source order. Visit ");
        appendTechnique(text, u"C27") << u" for more information. " << messagePhrase(phrase::kShownUpTo3Times);
        postWithFlags(0x8011, findingtype::kMessage, msgcat::kWcag20, 2012030702, text, atValue(declaration));
    }
    if ((absolute || cc::equalsNoCase(keyword.view(), u"fixed")) &&
        withinLimit(u"numcsspositionabsorfixedusedacc_msgcount", 3)) {
        StrStoreW text(u"Ensure that elements positioned with \"absolute\" or \"fixed\" do not obsure other content "
                       u"when the page is zoomed to increase text size.");
        // Flags, message id and the reference in the text all hang on this one value and must
        // change together. The AAA option alone is not enough: WCAG 2.0 checking has to be on as
        // well.
        const bool aaa = wcag && optionOn(*host, optflag::kWcag20LevelAAA);
        if (aaa)
            text.appendWithSpace(u"[AAA, 1.4.8].");
        text.appendWithSpace(messagePhrase(phrase::kShownUpTo3Times));
        postWithFlags(aaa ? 0x20011 : 0x11, findingtype::kMessage, msgcat::kWcag20OrGenAccess,
                      aaa ? 2018042501 : 2018042500, text, atValue(declaration));
    }
}

bool StyleCheckerW::reportEnvFunction(StyleObject &declaration, const StyleTokenW &function)
{
    // Returns true on every path, whether or not a note was posted, so the result tells the caller
    // nothing about the message.
    if (!function.writtenForm().hasLocationData() || isQuiet(declaration) ||
        (declaration.flags & declflag::kEnvNoteGiven))
        return true;
    // Set before the limit is asked, so a value with several env() calls takes one of the three
    // uses, not one for each call. The note points at the first call that has location data.
    declaration.flags |= declflag::kEnvNoteGiven;
    if (!withinLimit(u"css_env_funcused_msgcount", 3))
        return true;
    StrStoreW text(u"Found an env() CSS function. The experimental env() CSS function is supported by Chrome 69+, "
                   u"Firefox 65+, Opera 56+, and Safari 11.3+, but is not supported by Edge 18- and Internet "
                   u"Explorer. Also, note that validation is limited when using env() due to technical constraints.");
    if (extendedMessages())
        text << u" Be sure to support appropriate fallback CSS if more browser compatibility is required.";
    text << u" " << messagePhrase(phrase::kShownUpTo3Times);
    post(findingtype::kWarning, msgcat::kGenCompat, 2019052202, text, locationOfToken(function));
    return true;
}

void StyleCheckerW::reportVarFunction(StyleObject &declaration, const StyleTokenW &function)
{
    // Follows the same order as reportEnvFunction, with a flag and a counter of its own, so a
    // declaration using both functions can receive both notes.
    if (!function.writtenForm().hasLocationData() || isQuiet(declaration) ||
        (declaration.flags & declflag::kVarNoteGiven))
        return;
    declaration.flags |= declflag::kVarNoteGiven;
    if (!withinLimit(u"css_var_funcused_msgcount", 3))
        return;
    StrStoreW text(u"Found a CSS var() function. CSS custom properties (variables) and the var() function are "
                   u"supported in recent versions of Chrome, Edge 15+ (but with buggy support in Edge 15), Firefox, "
                   u"Opera, and Safari, but not in Internet Explorer (including IE11) and many older browsers. Also, "
                   u"note that validation is limited when using CSS variables due to technical constraints.");
    text << u" " << messagePhrase(phrase::kShownUpTo3Times);
    post(findingtype::kMessage, msgcat::kGenCompat, 2017053100, text, locationOfToken(function));
}

void StyleCheckerW::reportAbsoluteUnitSize(StyleObject &declaration)
{
    // The empty string closes the list for ruleSubjectsAreOneOf, which is given no length. Image
    // rules are left out because the advice concerns containers of text.
    static constexpr const char16_t *kImg[] = {u"img", u""};
    if (isQuiet(declaration) || !optionOn(*host, optflag::kAccessibility) || !optionOn(*host, optflag::kWcag20) ||
        !optionOn(*host, optflag::kWcag20LevelAA) || declaration.ruleSubjectsAreOneOf(kImg) ||
        !withinLimit(u"numcssabsunitsforblock_msgcount", 3))
        return;
    // The text ends in "Visit " because the two technique links are appended straight after it,
    // joined by "and".
    StrStoreW text(u"Ensure that the use of absolute units with elements containing text does not cause information "
                   u"to be hidden when the page or font is resized. Use \"em\" units to specify the width and/or "
                   u"height of containers that contain text or that accept text input. [AA, 1.4.4; C28, G146] [AAA, "
                   u"1.4.8; G146]. Visit ");
    appendTechnique(text, u"C28") << u" and ";
    appendTechnique(text, u"G146") << u" for more information. " << messagePhrase(phrase::kShownUpTo3Times);
    postWithFlags(0x10011, findingtype::kMessage, msgcat::kWcag20, 2012031600, text, atValue(declaration));
}

bool StyleCheckerW::reportFocusOutlineRemoval(const StyleTokenW &token)
{
    // The result says whether accessibility checking took up the case, not whether a message
    // appeared: false only when the option is off, and still true after the five messages are
    // spent.
    if (!optionOn(*host, optflag::kAccessibility))
        return false;
    if (!withinLimit(u"focusoutlinenonewithaccesschecking_msgcount", 5))
        return true;
    const bool wcag = optionOn(*host, optflag::kWcag20);
    StrStoreW text(u"Removing the outline here (where :focus is used) may remove and make invisible the default "
                   u"focus indicator thus reducing accessibility. Ensure that the focus indicator is sufficiently "
                   u"visible. Visit ");
    text << outsidelink::kWcag20FailureF78 << u" for more information.";
    // Collected apart so that the closing full stop is added only when there is a reference. With
    // WCAG 2.0 and 2.1 both on, the text gains " [AA, 2.4.7] [AA, 1.4.11]."; with 2.0 off it gains
    // nothing, even if 2.1 is on.
    StrStoreW references;
    if (wcag)
        references << u" [AA, 2.4.7]";
    if (wcag && optionOn(*host, optflag::kWcag21))
        references << u" [AA, 1.4.11]";
    if (references.isNotEmpty())
        text << references << u".";
    text.appendWithSpace(messagePhrase(phrase::kShownUpTo5Times));
    postWithFlags(wcag ? 0x10011 : 0x11, findingtype::kWarning, msgcat::kWcag20OrGenAccess,
                  wcag ? 2019043001 : 2019043002, text, locationOfToken(token));
    return true;
}

// --- The switch's rows

bool matchStyleNothing(StyleObject &)
{
    // A matcher for properties that have no values of their own, used by checkAllProperty. It
    // never looks at the declaration.
    return false;
}

// Like the other functions down to the end, it adapts a table row to a checker method: it reads
// the row's arguments by position and passes them on. Here argument 0 is the mask of working forms
// and argument 1 the message id. Swapping them in a row would still compile, since both are plain
// numbers.
void noteNoEffect(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportNoEffectProperty(*args.declaration, uint32_t(step.number(0, *args.declaration)),
                                   step.number(1, *args.declaration));
}

// Row order: expected mask, message id, extra sentence, options. The third is read as text, the
// others as numbers.
void noteVariants(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.checkVendorVariants(*args.declaration, uint32_t(step.number(0, *args.declaration)),
                                step.number(1, *args.declaration), step.text(2),
                                uint32_t(step.number(3, *args.declaration)));
}

// Row order: message id, then the extra sentence.
void noteObsoletePrefix(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportObsoletePrefixedProperty(*args.declaration, step.number(0, *args.declaration), step.text(1));
}

// Row order: ordinary message id, standards-mode id, options. A second argument of zero or below
// leaves standards mode with the ordinary id and a warning.
void noteSupport(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportPropertySupport(*args.declaration, step.number(0, *args.declaration),
                                  step.number(1, *args.declaration), uint32_t(step.number(2, *args.declaration)));
}

// The row argument is unnamed because this note takes no parameters; it stays in the signature so
// that all the adapters have the same form.
void noteFlexbox(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportFlexboxCompat(*args.declaration);
}

void noteAllProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.checkAllProperty(*args.declaration);
}

void noteSeizure(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportSeizureRisk(*args.declaration);
}

void noteShapes(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportShapesSupport(*args.declaration);
}

void noteHiddenContent(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportHiddenContent(*args.declaration);
}

// The message id is optional in the row. argCount is tested first so that argument 0 is read only
// when there is one.
void noteCss4Property(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportCSS4PropertyNote(*args.declaration, step.argCount ? step.number(0, *args.declaration) : -1);
}

void notePointerEvents(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportPointerEventsSupport(*args.declaration);
}

// Besides giving the tip, this is where the max-width value gets checked, because
// reportMaxWidthTip calls checkPropertyValue itself.
void noteMaxWidth(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportMaxWidthTip(*args.declaration);
}

void noteAbsoluteUnit(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportAbsoluteUnitSize(*args.declaration);
}

} // namespace vtl
