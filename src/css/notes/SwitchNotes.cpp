// Notes written for single rows of the per-property switch: values and names that only one
// property (or one family of names) has.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

#include <string>

namespace vtl {

namespace {

LocationRecord atName(const DeclCheckArgs &args)
{
    return StyleCheckerW::locationOfToken(args.declaration->nameToken());
}

} // namespace

// The value is not examined here: the text speaks of "left" and "right", so the step must be
// reached for those values alone. Up to three notes are given.
void noteCaptionSideValue(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    if (!checker.withinLimit(u"csscaptionsideleftrightnonstandard_msgcount", 3))
        return;
    StrStoreW text(u"The \"left\" and \"right\" values for the \"");
    text << args.declaration->nameText()
         << u"\" property are non-standard (they were removed from the final CSS 2.1 specification). Support for "
            u"these values may be limited or non-existent. "
         << messagePhrase(phrase::kShownUpTo3Times);
    checker.postWithFlags(0x103, findingtype::kWarning, msgcat::kNotStandardsCompliant, 2018042100, text, atName(args));
}

namespace {

// A message about the name, once a document: before + name + after + "displayed only once".
void noteNameOnce(StyleCheckContext &checker, const DeclCheckArgs &args, const char16_t *counter, int32_t msgId,
                  const char16_t *before, const char16_t *after)
{
    // Comes before the text is built, so later calls with the same counter cost no more than this
    // test.
    if (!checker.withinLimit(counter, 1))
        return;
    StrStoreW text(before);
    // The callers' before ends with an opening quotation mark; their after starts with the closing
    // one and ends with a space, so the pieces join without further punctuation.
    text << args.declaration->nameText() << after << messagePhrase(phrase::kShownOnlyOnce);
    checker.post(findingtype::kMessage, msgcat::kGeneral, msgId, text, atName(args));
}

} // namespace

// All names that reach this note share one counter, so the message names the first one met and
// mentions that there may be others.
void noteMsoProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    noteNameOnce(checker, args, u"msofficemsoproprietary_msgcount", 2003070700,
                 u"Found the Microsoft Office property \"",
                 u"\". Vantrel ignores these proprietary properties that begin with \"mso-\". There may be other "
                 u"proprietary properties. ");
}

// Has a counter and id apart from noteMsoProperty, so an earlier "mso-" note does not suppress
// this one.
void noteTabStops(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    noteNameOnce(checker, args, u"msofficetabstopsproprietary_msgcount", 2003070701, u"Found the property \"",
                 u"\". This is likely a Microsoft proprietary CSS property. Vantrel ignores this property. There may "
                 u"be other \"tab-stops\" proprietary properties. ");
}

// A vendor-prefixed name gets a limited warning; otherwise an error, limited outside
// standards-compliant mode.
void noteVarPrefix(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    const StyleObject &declaration = *args.declaration;
    // Three outcomes: a prefixed name gives warning 2016052401, limited; an unprefixed one in
    // standards mode gives error 2016052402, without limit; any other keeps these starting values,
    // a limited error.
    int32_t msgId = 2016052400;
    uint32_t type = findingtype::kError;
    bool limited = true;
    // Tested before the mode, so a prefixed name stays a limited warning in standards mode too.
    if (declaration.vendorPrefixKind != vendorkind::kNone) {
        msgId = 2016052401;
        type = findingtype::kWarning;
    } else if (checker.standardsMode()) {
        msgId = 2016052402;
        limited = false;
    }
    if (limited) {
        // The id is part of the key, as in "msgid2016052401_msgcount", so the warning and the
        // limited error each have three messages of their own. The digits are appended one by one
        // because to_string gives narrow characters.
        const std::string digits = std::to_string(msgId);
        StrStoreW counter(u"msgid");
        for (const char c : digits)
            counter << char16_t(c);
        counter << u"_msgcount";
        // Counts 1, 2 and 3 go on and the fourth leaves, in step with the "up to 3 times" phrase
        // below.
        if (checker.host->incrementMsgCountStr(counter) >= 4)
            return;
    }
    StrStoreW text(u"The \"");
    text << declaration.nameText()
         << u"\" property is not a recognized style property. Is this a custom property or variable name? If so "
            u"then use the prefix \"--\" instead of the obsolete prefix \"var-\".";
    // The unlimited error must not carry the phrase, as it can appear more often than three times.
    if (limited)
        text.appendWithSpace(messagePhrase(phrase::kShownUpTo3Times));
    checker.post(type, msgcat::kGeneral, msgId, text, atName(args));
}

} // namespace vtl
