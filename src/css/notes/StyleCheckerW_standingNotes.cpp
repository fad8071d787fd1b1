// Notes on properties whose standing is doubtful: deprecated and non-standard properties, those
// of the old 2009 flexbox syntax, the vendor variants of one property of which a rule declares
// only some, properties AMP documents must not use, background-repeat-x/-y and font smoothing.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "core/StringArrayStore.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

#include <string_view>

namespace vtl {

namespace {

constexpr uint32_t kAmpDocument = 0x1000000;

// The methods below that count messages test this before they touch their counter, so a quiet
// declaration does not use up the allowance of a later one that may report.
bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// Both halves are needed: a prefixed name is passed over only when the row sets kSkipPrefixed, and
// an unprefixed name is never passed over here.
bool skipsPrefixed(const StyleObject &declaration, uint32_t flags)
{
    return (flags & propnote::kSkipPrefixed) && declaration.vendorPrefixKind != vendorkind::kNone;
}

using validatorpattern::atNameOrValue;

// Puts the property id in the middle of the key, so each property has a count of its own: id 42
// with the deprecated stem gives "cssdeprecatedpropid42_msgcount".
StrStoreW counterName(const char16_t *stem, int32_t number, const char16_t *end)
{
    StrStoreW counter(stem);
    counter << number << end;
    return counter;
}

} // namespace

// Posts one message for a property id. In standards mode a positive standardsId raises the finding
// to a warning and takes the place of msgId; zero or a negative value keeps the plain message in
// both modes.
void StyleCheckerW::reportDeprecatedProperty(StyleObject &declaration, int32_t msgId, int32_t standardsId,
                                             const char16_t *extra, uint32_t flags)
{
    if (skipsPrefixed(declaration, flags) || isQuiet(declaration))
        return;
    // The count comes back already raised, so the first declaration gets 1 and goes on, the second
    // gets 2 and leaves. The key holds no message id: rows with different messages for the same
    // property share this one allowance.
    if (host->incrementMsgCountStr(counterName(u"cssdeprecatedpropid", declaration.propertyId, u"_msgcount")) != 1)
        return;
    uint32_t type = findingtype::kMessage;
    if (standardsId > 0 && standardsMode()) {
        type = findingtype::kWarning;
        msgId = standardsId;
    }
    StrStoreW text(u"The \"");
    text << declaration.nameText() << u"\" property is deprecated.";
    if (extra)
        text.appendWithSpace(extra);
    text.appendWithSpace(u"Some browsers may not support this property or may have only partial support for it.");
    text.appendWithSpace(messagePhrase(phrase::kShownOnlyOnce));
    post(type, msgcat::kDeprecated, msgId, text, atNameOrValue(declaration));
}

// Works like reportDeprecatedProperty but one level more severe, and with a limit that depends on
// the mode.
void StyleCheckerW::reportNonStandardProperty(StyleObject &declaration, int32_t msgId, int32_t standardsId,
                                              const char16_t *extra, uint32_t flags)
{
    if (skipsPrefixed(declaration, flags) || isQuiet(declaration))
        return;
    const bool standards = standardsMode();
    // The limit looks at the mode alone, the severity below also at standardsId. A row with
    // standardsId 0 in standards mode therefore gives up to five warnings under msgId, not errors.
    const int32_t limit = standards ? 5 : 1;
    if (host->incrementMsgCountStr(counterName(u"css_nonstandard_propid", declaration.propertyId, u"_msgcount")) >
        limit)
        return;
    uint32_t type = findingtype::kWarning;
    if (standardsId > 0 && standards) {
        type = findingtype::kError;
        msgId = standardsId;
    }
    StrStoreW text(u"The \"");
    text << declaration.nameText() << u"\" property is non-standard";
    // The full stop follows separately, so the sentence ends properly with or without this clause.
    if (flags & propnote::kProductionSitesClause)
        text << u" and should not be used on production sites";
    text << u".";
    if (extra)
        text.appendWithSpace(extra);
    text.appendWithSpace(
        u"Some browsers may not support this property or may have only partial and inconsistent support for it.");
    // Has to agree with the two values limit can take above, or the text would promise a different
    // number of messages than is posted.
    text.appendWithSpace(messagePhrase(limit == 5 ? phrase::kShownUpTo5Times : phrase::kShownOnlyOnce));
    post(type, msgcat::kNotStandardsCompliant, msgId, text, atNameOrValue(declaration));
}

// For rows that bring their own text. A negative category asks for the default one, a null text
// counts as empty, and kUpToThreeTimes raises the limit from one to three.
void StyleCheckerW::reportPropertyWarning(StyleObject &declaration, int32_t msgId, int32_t standardsId,
                                          int32_t category, const char16_t *text, uint32_t flags)
{
    if (isQuiet(declaration))
        return;
    StrStoreW counter(u"cssgenwarningpropid");
    // Both ids are in the key, so two different warnings about one property are counted apart. It
    // is built before standardsId can replace msgId, which keeps the key the same in both modes.
    counter << declaration.propertyId << msgId << u"_msgcount";
    if (host->incrementMsgCountStr(counter) > ((flags & propnote::kUpToThreeTimes) ? 3 : 1))
        return;
    uint32_t type = findingtype::kWarning;
    // Remembers that the standards form was chosen, because the default category below depends on
    // it. A category given by the row is kept in either case.
    bool standardsBranch = false;
    if (standardsId > 0 && standardsMode()) {
        type = findingtype::kError;
        msgId = standardsId;
        standardsBranch = true;
    }
    if (category < 0)
        category = standardsBranch ? msgcat::kNotStandardsCompliant : msgcat::kGeneral;
    StrStoreW message(text ? text : u"");
    message << u" "
            << messagePhrase((flags & propnote::kUpToThreeTimes) ? phrase::kShownUpTo3Times : phrase::kShownOnlyOnce);
    post(type, category, msgId, message, atNameOrValue(declaration));
}

// Finds which of the listed names the rule does not declare and reports them together. An absent
// list, or one whose first string is empty, ends the check. The search covers the whole rule, so
// the order of the variants in it does not matter.
void StyleCheckerW::checkVendorCompanions(StyleObject &declaration, const char16_t *const *names, int32_t msgId,
                                          const char16_t *extra, uint32_t flags)
{
    if ((declaration.flags & declflag::kCompanionsChecked) || isQuiet(declaration) || !names || !**names)
        return;
    const int count = countStrings(names);
    // One bit for each listed name: with three names of which the first and third are declared,
    // present is 5 and the second is missing. The 64 bits are why both loops stop at 64; later
    // names would be neither looked for nor reported.
    uint64_t present = 0;
    auto take = [&](StyleObject &d) {
        for (int i = 0; i < count && i < 64; ++i)
            if (cc::equalsNoCase(d.nameText(), names[i])) {
                present |= uint64_t(1) << i;
                // Marks the listed variants found in the rule, not just the current one. When
                // their own turn comes they return at the top, so one rule does not give the same
                // report again for each variant.
                d.flags |= declflag::kCompanionsChecked;
            }
    };
    if (StyleSelectorGroup *group = declaration.selectorGroup) {
        for (int32_t i = 0; i < group->declarations.inarray; ++i)
            if (StyleObject *d = group->declarations.items[i])
                take(*d);
    } else {
        // Without a group there are no neighbours to search, so every listed name other than this
        // declaration's own counts as missing.
        take(declaration);
    }
    StringArrayStore missing;
    for (int i = 0; i < count && i < 64; ++i)
        if (!(present & (uint64_t(1) << i)))
            missing.add(names[i], StringArrayStore::kAppend);
    // The marks are already set at this point, so a rule left alone here is not searched again for
    // its other listed variants.
    if (missing.inarray == 0 || ((flags & propnote::kAlsoSvg) && declaration.ruleSubjectsAreSvg()))
        return;
    std::u16string_view unprefixed;
    splitVendorPrefix(declaration.nameText(), &unprefixed);
    // Keyed by the name without its prefix, so "-webkit-transform" and "-moz-transform" draw on
    // the same three reports. A negative msgId counts as 0: with -1 the key is
    // "vendoridtransform0_msgcount".
    StrStoreW counter(u"vendorid");
    counter << unprefixed << (msgId < 0 ? 0 : msgId) << u"_msgcount";
    if (host->incrementMsgCountStr(counter) <= 3)
        reportMissingCompanions(declaration, msgId, extra, missing, flags);
}

// Applies to AMP documents and has no counter: each declaration that passes the tests is posted as
// an error.
void StyleCheckerW::reportAmpBannedProperty(StyleObject &declaration, int32_t msgId)
{
    if (!(host->docTypeFlags() & kAmpDocument) || isQuiet(declaration))
        return;
    std::u16string_view name;
    // Lower case and no prefix, so that the comparisons below need one spelling each:
    // "-moz-binding" is compared as "binding", and a prefixed filter is let through like the plain
    // one.
    splitVendorPrefix(declaration.lowerCaseName().view(), &name);
    if (name == u"filter")
        return;
    StrStoreW text(u"The \"");
    text << declaration.nameText()
         << ((name == u"behavior" || name == u"binding")
                 ? u"\" CSS property is permanently banned in AMP documents. Do not use this property in AMP "
                   u"documents."
                 : u"\" CSS property should not be used in AMP documents.");
    post(findingtype::kError, msgcat::kAmpHtml, msgId, text, atNameOrValue(declaration));
}

void StyleCheckerW::checkBackgroundRepeatXY(DeclCheckArgs &args)
{
    static constexpr const char16_t *kKeywords[] = {u"repeat", u"no-repeat", u""};
    StyleObject &declaration = *args.declaration;
    // Done before the quiet test and the limit, so the value is still checked after the note below
    // has been shown three times.
    checkValueToken(declaration, kKeywords, 0x1000, 1);
    // Both properties share this counter, so three notes is the total for the two together. The
    // quiet test stands first because withinLimit counts the call.
    if (isQuiet(declaration) || !withinLimit(u"numcssbackgroundrepeatx_or_y_msgcount", 3))
        return;
    StrStoreW text(u"The \"background-repeat-x\" and \"background-repeat-y\" properties are non-standard and not "
                   u"widely supported. For example, these properties are currently only known to be supported by "
                   u"Chrome. Use the standard \"background-repeat\" property instead. ");
    text << messagePhrase(phrase::kShownUpTo3Times);
    postWithFlags(0x4000103, findingtype::kWarning, msgcat::kGenCompat, 2018111205, text, atNameOrValue(declaration));
}

void StyleCheckerW::reportFontSmoothing(StyleObject &declaration)
{
    // One counter serves the whole family, which is why the text lists several names instead of
    // the one declared.
    if (isQuiet(declaration) || !withinLimit(u"FontSmoothingCSScompat_msgcount", 1))
        return;
    StrStoreW text(u"The font-smoothing properties (like font-smooth, -webkit-font-smoothing, and "
                   u"-moz-osx-font-smoothing) are non-standard and should not be used on production sites. These "
                   u"properties may not work for some users, and there could be significant incompatibilities among "
                   u"implementations. These properties can also be misused. Visit ");
    text << outsidelink::kFontSmoothing << u" for more information. " << messagePhrase(phrase::kShownOnlyOnce);
    post(findingtype::kWarning, msgcat::kGenCompat, 2016020302, text, atNameOrValue(declaration));
}

// --- The switch's rows

void noteDeprecated(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    // Slot order of this row: message id, standards id, extra text, flags. noteNonStandard reads
    // the same order, so a row can change between the two without moving its values.
    const StyleObject &d = *args.declaration;
    checker.reportDeprecatedProperty(*args.declaration, step.number(0, d), step.number(1, d), step.text(2),
                                     uint32_t(step.number(3, d)));
}

void noteNonStandard(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    const StyleObject &d = *args.declaration;
    checker.reportNonStandardProperty(*args.declaration, step.number(0, d), step.number(1, d), step.text(2),
                                      uint32_t(step.number(3, d)));
}

void notePropertyWarning(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    // The category sits in slot 2 here, which moves the text to slot 3 and the flags to slot 4,
    // unlike the two rows above.
    const StyleObject &d = *args.declaration;
    checker.reportPropertyWarning(*args.declaration, step.number(0, d), step.number(1, d), step.number(2, d),
                                  step.text(3), uint32_t(step.number(4, d)));
}

void noteCompanions(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    // Slot 0 holds the list of names, so the message id, extra text and flags follow in slots 1 to
    // 3; there is no standards id.
    const StyleObject &d = *args.declaration;
    checker.checkVendorCompanions(*args.declaration, step.words(0), step.number(1, d), step.text(2),
                                  uint32_t(step.number(3, d)));
}

void noteAmpBanned(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportAmpBannedProperty(*args.declaration, step.number(0, *args.declaration));
}

void noteBackgroundRepeatXY(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.checkBackgroundRepeatXY(args);
}

void noteFontSmoothing(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportFontSmoothing(*args.declaration);
}

} // namespace vtl
