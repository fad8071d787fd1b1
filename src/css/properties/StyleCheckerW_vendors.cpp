// Property names with a vendor prefix: obsolete prefixes (-apple-, -o-, -wap-, -xv-), and the
// proprietary properties of the browsers, known or not, each reported a limited number of times.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"
#include "validators/BrowserSupport.h"

#include <string_view>

namespace vtl {

namespace {

constexpr uint32_t kAmpDocument = 0x1000000;
constexpr uint32_t kRetryFlags = 0x103;
// These numbers are compared with the declaration's vendorPrefixKind, so they must stay equal to
// the values stored there.
constexpr uint8_t kVendorApple = 1, kVendorKhtml = 3, kVendorMoz = 4, kVendorMs = 5, kVendorO = 6, kVendorWap = 7,
                  kVendorWebkit = 8, kVendorXv = 9, kVendorOther = 10;

// One row for each obsolete prefix. The message is put together as before, property name, after,
// explanation if extended messages are on, and closing, so the quotes around the name are split
// between before and after.
struct ObsoletePrefix {
    uint8_t kind;
    // Set where the explanation says that values are not syntax checked. The -o- row leaves it
    // false, and its text makes no such statement.
    bool valueUnchecked;
    // Also the name of the host variable that is lowered again when a message is refused.
    const char16_t *counter;
    const char16_t *before;
    const char16_t *after;
    const char16_t *explanation;
    const char16_t *closing;
    int32_t msgId;
    // Used in place of msgId in standards-compliant mode. The category stays the same in both
    // modes.
    int32_t standardsId;
    int32_t category;
};

constexpr ObsoletePrefix kObsoletePrefixes[] = {
    {kVendorApple, true, u"cssdash_apple_proprietary_msgcount", u"Found an Apple proprietary property \"", u"\". ",
     u"Do not use obsolete -apple- prefixed properties (or, instead of -apple-, use the prefix -webkit- if "
     u"appropriate). These obsolete proprietary properties should not be used and are not syntax checked. ",
     u"There may be other -apple- properties. ", 2017102203, 2017102202, msgcat::kNotStandardsCompliant},
    {kVendorO, false, u"cssdash_o_proprietary_msgcount", u"The \"",
     u"\" vendor prefixed property is now considered "
     u"obsolete and/or useless. ",
     u"These obsolete proprietary properties are for the old Opera Presto engine (pre-WebKit) and should not "
     u"typically be used. ",
     u"There may be other -o- properties. ", 2017102225, 2017102224, msgcat::kPossiblyUseless},
    {kVendorWap, true, u"cssdash_wap_proprietary_msgcount",
     u"Found an obsolete Wireless CSS (also WCSS or WAP CSS) proprietary property \"", u"\". ",
     u"These obsolete proprietary properties should not be used and are not syntax checked. ",
     u"There may be other WCSS properties. ", 2017102201, 2017102200, msgcat::kNotStandardsCompliant},
    {kVendorXv, true, u"cssdash_xv_proprietary_msgcount", u"Found an obsolete proprietary property \"", u"\". ",
     u"These obsolete proprietary properties are for the old Opera Presto engine (pre-WebKit), should not be used, "
     u"and are not syntax checked. ",
     u"There may be other -xv- properties. ", 2017102223, 2017102222, msgcat::kNotStandardsCompliant},
};

// Shared by the tables of known and unknown properties. Here standardsId comes before msgId, the
// reverse of ObsoletePrefix; both are int32_t, so a swapped pair would compile without complaint
// and post the wrong id.
struct ProprietaryReport {
    uint8_t kind;
    const char16_t *counter;
    const char16_t *lead;
    const char16_t *explanation;
    const char16_t *closing;
    int32_t standardsId;
    int32_t msgId;
};

// These explanations start without a space because reportKnownProprietaryProperty passes an empty
// sentence to go before them.
constexpr ProprietaryReport kKnownProprietary[] = {
    {kVendorKhtml, u"cssknowndashkhtmlproprietary_msgcount", u"Found the proprietary Konqueror browser property \"",
     u"Proprietary Konqueror browser properties may only work in Konqueror browsers (depending on the version) and "
     u"will probably not work in other browsers like Chrome, Internet Explorer, Opera, and Safari. ",
     u"There may be other proprietary Konqueror browser properties. ", 2013020500, 2010021803},
    {kVendorMoz, u"cssknowndashmozproprietary_msgcount", u"Found the proprietary Mozilla/Firefox property \"",
     u"Proprietary Mozilla/Firefox properties may only work in Mozilla/Firefox based browsers (depending on the "
     u"version) and will probably not work in other browsers like Chrome, Internet Explorer, Opera, and Safari. ",
     u"There may be other proprietary Mozilla/Firefox properties. ", 2013020501, 2009111101},
    {kVendorMs, u"cssknowndashmsproprietary_msgcount", u"Found the proprietary Microsoft property \"",
     u"Proprietary Microsoft properties may only work in Microsoft based browsers (depending on the version) and "
     u"will probably not work in other browsers like Chrome, Firefox, Opera, and Safari. ",
     u"There may be other proprietary Microsoft properties. ", 2013020504, 2012012306},
    {kVendorWebkit, u"cssknowndashwebkitproprietary_msgcount",
     u"Found the proprietary Chrome/Safari/WebKit property \"",
     u"Proprietary WebKit properties may only work in Chrome, Safari and other WebKit-based browsers (depending on "
     u"the version) and will probably not work in other browsers like Firefox, Internet Explorer, and Opera. ",
     u"There may be other proprietary WebKit properties. ", 2013020503, 2009111104},
};

// The explanations begin with a space because they follow the sentence about ignored properties,
// which ends in a full stop without one. The counters differ from those of the known table, so a
// known and an unknown property of the same vendor can each be reported once.
constexpr ProprietaryReport kUnknownProprietary[] = {
    {kVendorKhtml, u"cssunknowndashkhtmlproprietary_msgcount",
     u"Found the unknown proprietary Konqueror browser property \"",
     u" Proprietary Konqueror browser properties may only work in Konqueror browsers (depending on the version) and "
     u"will probably not work in other browsers like Chrome, Internet Explorer, Opera, and Safari. ",
     u"There may be other proprietary Konqueror browser properties. ", 2013020505, 2010021802},
    {kVendorMoz, u"cssunknowndashmozproprietary_msgcount", u"Found the unknown proprietary Mozilla/Firefox property \"",
     u" Proprietary Mozilla/Firefox properties may only work in Mozilla/Firefox based browsers (depending on the "
     u"version) and will probably not work in other browsers like Chrome, Internet Explorer, Opera, and Safari. ",
     u"There may be other proprietary Mozilla/Firefox properties. ", 2013020506, 2009111100},
    {kVendorMs, u"cssunknowndashmsproprietary_msgcount", u"Found the unknown proprietary Microsoft property \"",
     u" Proprietary Microsoft properties may only work in Microsoft based browsers (depending on the version) and "
     u"will probably not work in other browsers like Chrome, Firefox, Opera, and Safari. ",
     u"There may be other proprietary Microsoft properties. ", 2013020509, 2012012305},
    {kVendorWebkit, u"cssunknowndashwebkitproprietary_msgcount", u"Found the unknown proprietary WebKit property \"",
     u" Proprietary WebKit properties may only work in Chrome, Opera, Safari and other WebKit-based browsers "
     u"(depending on the version) and will probably not work in other browsers like Firefox, Internet Explorer, and "
     u"Opera. ",
     u"There may be other proprietary WebKit properties. ", 2013020508, 2009111105},
    {kVendorOther, u"cssunknowndashproprietary_msgcount", u"Found the unknown proprietary property \"",
     u" Note: \"-ms-\" properties are for Internet Explorer, \"-moz-\" properties are for Mozilla/Firefox, \"-o-\" "
     u"properties are for Opera, \"-webkit-\" properties are for Safari & Chrome, and \"-khtml-\" properties are "
     u"for the Konqueror browser. ",
     u"There may be other proprietary properties. ", 2013020510, 2002080401},
};

// Works for either row type, since it needs nothing but a kind member. It returns the first match,
// or null when the table has no row for the kind, which callers take as nothing to report:
// kVendorMoz, for instance, has no row among the obsolete prefixes.
template <class Row>
const Row *rowOfKind(const Row *begin, const Row *end, uint8_t kind)
{
    for (const Row *row = begin; row != end; ++row)
        if (row->kind == kind)
            return row;
    return nullptr;
}

} // namespace

// Reports an obsolete prefix up to three times per prefix and marks the declaration where its
// value goes unchecked. args.declaration must not be null, as it is dereferenced at once.
void StyleCheckerW::checkObsoleteVendorPrefix(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    const ObsoletePrefix *row =
        rowOfKind(std::begin(kObsoletePrefixes), std::end(kObsoletePrefixes), declaration.vendorPrefixKind);
    if (!row)
        return;
    // Done before the limit is tested: a fourth -wap- property gets no message but must still
    // carry the mark.
    if (row->valueUnchecked)
        declaration.flags |= declflag::kValueUnchecked;
    // Counts first and compares afterwards, so the results 1, 2 and 3 go on to post.
    if (host->incrementMsgCount(std::u16string_view(row->counter)) > 3)
        return;
    StrStoreW text;
    text.clearAndReserve(512);
    text << row->before << declaration.nameText() << row->after;
    if (extendedMessages())
        text << row->explanation;
    text << row->closing << u"This message is displayed up to 3 times.";
    // Bit 1 of the result tells that the message was refused. If that happens on the third
    // attempt, the counter goes from 3 back to 2, and the next property with this prefix can still
    // be reported.
    const int32_t posted =
        postWithFlags(kRetryFlags, findingtype::kWarning, row->category,
                      standardsMode() ? row->standardsId : row->msgId, text, locationOfToken(declaration.nameToken()));
    // A refused message does not use up one of the three.
    if (posted & 1)
        if (VariableStore *counter = host->findOrAddVariable(row->counter))
            counter->addInt(-1);
}

namespace {

// Whether the proprietary-property reports are on: numbered check 611, or standards-compliant mode.
bool proprietaryReportsOn(const StyleCheckHost &engine, bool standards)
{
    // Without a configuration object the reports count as on. In standards-compliant mode the flag
    // for check 611 makes no difference.
    const OptionSet *config = engine.validatorObject();
    return standards || !config || config->validator.isProgramFlagSet(611);
}

// One report of the row's kind a job: an error in standards-compliant mode, else a "[611]" message.
void reportProprietary(StyleCheckContext &checker, const StyleObject &declaration, const ProprietaryReport &row,
                       const char16_t *unknownSentence)
{
    // The counter belongs to the row, so the single report is per vendor and per table. After
    // "-moz-a" has been reported as unknown, "-moz-b" is passed over, while an unknown -webkit-
    // property still gets its own report.
    if (checker.host->incrementMsgCount(std::u16string_view(row.counter)) > 1)
        return;
    const bool standards = checker.standardsMode();
    StrStoreW text;
    text.clearAndReserve(512);
    // The check number is left out in standards-compliant mode, where the report does not depend
    // on check 611.
    if (!standards)
        text << u"[611] ";
    // The lead ends with the opening quote and this adds the closing one, so every lead in the two
    // tables has to end that way.
    text << row.lead << declaration.nameText() << u"\". ";
    // That the property works only in its vendor's browsers is said only where no browser of
    // another engine has it today.
    if (checker.extendedMessages())
        text << unknownSentence << (browsers::prefixedElsewhere(declaration.nameText()) ? u"" : row.explanation);
    text << row.closing << u"This message is displayed only once.";
    // Severity and id change together. A known -moz- property is an error with id 2013020501 in
    // standards-compliant mode and otherwise a message with id 2009111101.
    checker.post(standards ? findingtype::kError : findingtype::kMessage, msgcat::kNotStandardsCompliant,
                 standards ? row.standardsId : row.msgId, text,
                 StyleCheckerW::locationOfToken(declaration.nameToken()));
}

} // namespace

// Reports a property that is recognised but belongs to one vendor. Kinds without a row in the
// known table, among them the obsolete prefixes and kVendorOther, end here silently.
void StyleCheckerW::reportKnownProprietaryProperty(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    if (!proprietaryReportsOn(*host, standardsMode()))
        return;
    const ProprietaryReport *row =
        rowOfKind(std::begin(kKnownProprietary), std::end(kKnownProprietary), declaration.vendorPrefixKind);
    if (!row)
        return;
    const std::u16string_view name = declaration.nameText();
    // In an AMP document these three names are exempt. The test stands before reportProprietary
    // raises the counter, so an exempt property does not use up the vendor's one report. The
    // comparison is exact, including case.
    if ((host->docTypeFlags() & kAmpDocument) &&
        (name == u"-moz-animation" || name == u"-ms-animation" || name == u"-webkit-animation"))
        return;
    reportProprietary(*this, declaration, *row, u"");
}

// Handles a prefixed name that was not recognised. Unlike the known table, the one used here has a
// row for kVendorOther, so a dash prefix of no listed vendor can be reported too.
void StyleCheckerW::reportUnknownProprietaryProperty(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    // A name with two leading dashes is a custom property and not a vendor's. It is passed on
    // before the test of check 611, so custom properties are checked even when the proprietary
    // reports are off.
    if (declaration.nameText().starts_with(u"--")) {
        checkCustomProperty(args);
        return;
    }
    if (!proprietaryReportsOn(*host, standardsMode()))
        return;
    // The obsolete kinds for -apple-, -o-, -wap- and -xv- have no row here, so they give no report
    // of an unknown property; checkObsoleteVendorPrefix has the rows for them.
    if (const ProprietaryReport *row =
            rowOfKind(std::begin(kUnknownProprietary), std::end(kUnknownProprietary), declaration.vendorPrefixKind))
        reportProprietary(*this, declaration, *row,
                          u"Unknown proprietary properties that begin with a dash are ignored and their values are not "
                          u"checked.");
}

} // namespace vtl
