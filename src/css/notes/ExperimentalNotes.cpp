// The note on an experimental property: once a property, and once a family for the properties
// that form one.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/ValueGrammar.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"

#include <initializer_list>
#include <string_view>

namespace vtl {

namespace {

// The id is named because the family table and the severity test in noteExperimentalProperty must
// agree on it: the family that carries it is posted as a warning in both modes.
constexpr int32_t kGridFamily = 2016101900;

// One row covers properties that share a single note. The lists own nothing: their arrays live as
// long as the table itself, so hand out pointers to rows rather than copies that could outlive
// them.
struct ExperimentalFamily {
    std::initializer_list<std::u16string_view> names;
    // Takes the place of the step's own number and also goes into the family counter, so it has to
    // differ from row to row.
    int32_t msgId;
    // The finished phrase, quotation marks included, that is set between "The " and " properties
    // are considered".
    const char16_t *subject;
};

// Names are in lower case and each stands in one row only, so the order of the rows does not
// matter. A property that is missing here still gets a note, worded for that property alone.
const ExperimentalFamily kFamilies[] = {
    {{u"block-size", u"inline-size"}, 2016050310, u"\"block-size\" and \"inline-size\""},
    {{u"border-block-end", u"border-block-end-color", u"border-block-end-style", u"border-block-end-width",
      u"border-block-start", u"border-block-start-color", u"border-block-start-style", u"border-block-start-width",
      u"border-inline-end", u"border-inline-end-color", u"border-inline-end-style", u"border-inline-end-width",
      u"border-inline-start", u"border-inline-start-color", u"border-inline-start-style", u"border-inline-start-width"},
     2016050307,
     u"\"border-block-*\" and \"border-inline-*\""},
    {{u"clip-path", u"clip-rule", u"mask", u"mask-border", u"mask-border-mode", u"mask-border-outset",
      u"mask-border-repeat", u"mask-border-slice", u"mask-border-source", u"mask-border-width", u"mask-clip",
      u"mask-composite", u"mask-image", u"mask-mode", u"mask-origin", u"mask-position", u"mask-repeat", u"mask-size",
      u"mask-type"},
     2016051912,
     u"\"clip-path\", \"clip-rule\", \"mask\", and other \"mask-*\""},
    {{u"grid", u"grid-area", u"grid-auto-columns", u"grid-auto-flow", u"grid-auto-rows", u"grid-column",
      u"grid-column-end", u"grid-column-start", u"grid-row", u"grid-row-end", u"grid-row-start", u"grid-template",
      u"grid-template-areas", u"grid-template-columns", u"grid-template-rows"},
     kGridFamily,
     u"\"grid\", \"grid-area\", \"grid-template\", and other \"grid-*\""},
    {{u"margin-block-end", u"margin-block-start", u"margin-inline-end", u"margin-inline-start"},
     2016050308,
     u"\"margin-block-*\" and \"margin-inline-*\""},
    {{u"max-block-size", u"max-inline-size", u"min-block-size", u"min-inline-size"},
     2016050309,
     u"\"max-block-size\", \"max-inline-size\", \"min-block-size\", and \"min-inline-size\""},
    {{u"offset", u"offset-distance", u"offset-path", u"offset-rotate"},
     2018111306,
     u"\"offset\", \"offset-distance\", \"offset-path\", and \"offset-rotate\""},
    {{u"offset-block-end", u"offset-block-start", u"offset-inline-end", u"offset-inline-start"},
     2016050306,
     u"\"offset-block-*\" and \"offset-inline-*\""},
    {{u"padding-block-end", u"padding-block-start", u"padding-inline-end", u"padding-inline-start"},
     2016050305,
     u"\"padding-block-*\" and \"padding-inline-*\""},
};

// Compares whole names, case included, so the caller passes the lower-case form. Null means that
// the property belongs to no family.
const ExperimentalFamily *familyOf(std::u16string_view name)
{
    for (const ExperimentalFamily &family : kFamilies)
        for (const std::u16string_view member : family.names)
            if (member == name)
                return &family;
    return nullptr;
}

} // namespace

// Filters first, then counts, then words the note. A declaration that is quiet, vendor-prefixed or
// standard must return before the counters, or it would use up the one note meant for a later
// declaration.
void noteExperimentalProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    StyleObject &declaration = *args.declaration;
    if (declaration.vendorPrefixKind != 0 || (declaration.options & declopt::kQuiet))
        return;
    // What mdn-data lists as standard is no experimental property (grid, clip-path, the logical
    // properties, ...).
    if (grammar::isStandardFeature(declaration.lowerCaseName().view()))
        return;
    StyleCheckHost &engine = *checker.host;
    // The first counter is per property: id 57 gives "cssexperimentalpropid57_msgcount". The count
    // includes the present call, so 1 passes and 2 or more returns.
    StrStoreW counter(u"cssexperimentalpropid");
    counter << int(declaration.propertyId) << u"_msgcount";
    if (engine.incrementMsgCountStr(counter) > 1)
        return;
    const bool standards = checker.standardsMode();
    uint32_t type = standards ? findingtype::kError : findingtype::kMessage;
    // Only a starting value: a family or the mobile advice below may replace it.
    int32_t msgId = step.number(0, declaration);
    int32_t category = msgcat::kGenCompat;
    StrStoreW text;
    if (const ExperimentalFamily *family = familyOf(declaration.lowerCaseName().view())) {
        msgId = family->msgId;
        if (msgId == kGridFamily)
            type = findingtype::kWarning;
        // The second counter is per family. The first "offset" raises
        // "cssexperimentalmsgid2018111306_msgcount" to 1 and is posted; a later "offset-path"
        // passes its own property counter but finds 2 here and stops.
        counter = u"cssexperimentalmsgid";
        counter << int(msgId) << u"_msgcount";
        if (engine.incrementMsgCountStr(counter) > 1)
            return;
        text << u"The " << family->subject
             << u" properties are considered experimental properties. Some browsers may not support these properties "
                u"or may have only partial support for them. Browsers that have at least partial support may support "
                u"these properties in inconsistent ways which may further change in the future.";
    } else {
        // This property is softened from error to warning in standards mode. The mobile option
        // changes only the id and category, and the wording below stays the same.
        if (declaration.lowerCaseName().view() == u"text-size-adjust") {
            if (standards)
                type = findingtype::kWarning;
            if (engine.option(optflag::kMobileAdvice)) {
                msgId = 2013091203;
                category = msgcat::kMobile;
            }
        }
        // The text shows the name as the author of the style sheet wrote it, while the lookups
        // above use the lower-case form.
        text << u"The \"" << declaration.nameText()
             << u"\" property is considered an experimental property. Some browsers may not support this property or "
                u"may have only partial support for it. Browsers that have at least partial support may support this "
                u"property in inconsistent ways which may further change in the future.";
    }
    declaration.appendBrowserSupportLink(text);
    text.appendWithSpace(u"This message is displayed only once.");
    checker.post(type, category, msgId, text, StyleCheckerW::locationOfToken(declaration.nameToken()));
}

} // namespace vtl
