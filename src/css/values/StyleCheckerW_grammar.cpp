// Values checked with the property's grammar of today (css/ValueGrammar.h): the validator of the
// properties that have no check of their own, and the gate that keeps the older checks from
// calling a value of today invalid: an error about a value is not given when the property's
// grammar takes the value.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/ValueGrammar.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

// The declaration's property, lower case. A name with a vendor prefix keeps it: such a property
// has its own grammar or none.
std::u16string grammarName(const StyleObject &declaration)
{
    std::u16string name(declaration.nameText());
    for (char16_t &c : name)
        c = cc::asciiLower(c);
    return name;
}

// The findings on a number's sign, zero or fraction: the grammars of mdn-data leave out the
// ranges of many properties (flex-grow, gap, the grid lines), so these stay.
bool isRangeFinding(int32_t number)
{
    return number == 465 || number == 504 || number == 489 || number == 2018091700 || number == 2018091701;
}

// A descriptor of @font-face or of an at-rule of today: it has a grammar of its own and takes no
// CSS-wide keyword.
bool isDescriptor(const StyleObject &declaration)
{
    return stylectx::isDescriptorRuleOfToday(declaration.contextKind) || declaration.contextKind == stylectx::kFontFace;
}

// The grammar of the declaration's property, or of its descriptor; -1 for none. A -webkit- name
// without a grammar of its own (-webkit-transform, -webkit-box-shadow) takes what its standard
// property takes: browsers of today read such names as aliases of it. The other prefixes named
// properties of their own browsers, whose values the older checks know.
int32_t declarationGrammar(const StyleObject &declaration)
{
    if (!isDescriptor(declaration)) {
        const std::u16string name = grammarName(declaration);
        const int32_t own = grammar::propertyGrammar(name);
        std::u16string_view standard;
        if (own >= 0 || splitVendorPrefix(name, &standard) != vendorkind::kWebkit)
            return own;
        return grammar::propertyGrammar(standard);
    }
    StrStoreW rule(u"@");
    StrStoreW name;
    rule << StyleCheckerW::buildAtRuleName(name, 0, declaration.contextKind);
    const grammar::SyntaxEntry *entry = grammar::descriptorGrammar(rule.view(), grammarName(declaration));
    return entry ? int32_t(entry->node) : -1;
}

} // namespace

bool matchDeclarationGrammar(StyleObject &declaration)
{
    const int32_t node = declarationGrammar(declaration);
    if (node < 0)
        return false;
    // A value too large to decide is taken as it is.
    if (grammar::matchValue(node, declaration.valueText(), !isDescriptor(declaration)) == grammar::Verdict::kMismatch)
        return false;
    declaration.flags |= declflag::kValueUnchecked;
    declaration.valueToken().cursor = uint32_t(declaration.valueToken().length());
    return true;
}

void StyleCheckerW::checkMathTypes(StyleObject &declaration)
{
    // A custom property's value is any tokens until it is substituted.
    if ((declaration.options & declopt::kQuiet) || declaration.nameText().starts_with(u"--"))
        return;
    const grammar::MathTypeFault fault =
        grammar::findMathTypeFault(declarationGrammar(declaration), declaration.valueText());
    if (fault.kind == grammar::MathTypeFault::Kind::kNone)
        return;
    StrStoreW text(u"Error found in ");
    text << fault.function << u"() function: ";
    if (fault.kind == grammar::MathTypeFault::Kind::kTerms)
        text << fault.detail << u".";
    else
        text << u"its result is " << (fault.detail.starts_with(u"<a") ? u"an " : u"a ") << fault.detail
             << u", a type the \"" << declaration.nameText() << u"\" "
             << (isDescriptor(declaration) ? u"descriptor" : u"property") << u" does not take here.";
    StyleTokenW &value = declaration.valueToken();
    LocationRecord where = locationOfToken(value);
    if (value.hasLocationData() && fault.offset < size_t(value.length()))
        where = locationAt(value, value.getString() + fault.offset, 0, int32_t(fault.function.size()));
    post(findingtype::kError, msgcat::kBadPropValue, 2026121983, text, where);
}

bool StyleCheckContext::grammarTakesValue(StyleObject &declaration)
{
    if (valueGate_.declaration != &declaration) {
        valueGate_.declaration = &declaration;
        const int32_t node = declarationGrammar(declaration);
        const std::u16string_view value = declaration.valueText();
        // A value with var() is known only when the page is shown: only the findings on the
        // notation itself are given.
        valueGate_.takes =
            node >= 0 && (grammar::usesSubstitution(value) ||
                          grammar::matchValue(node, value, !isDescriptor(declaration)) == grammar::Verdict::kMatch);
    }
    return valueGate_.takes;
}

bool StyleCheckContext::valueErrorVouched(int32_t category, int32_t number)
{
    if (!valueGate_.checking || substitutionNotations_ > 0 || isRangeFinding(number))
        return false;
    // Only the findings about the value's form: not security, AMP, standards-mode or browser
    // findings.
    if (category != -1 && category != msgcat::kGeneral && category != msgcat::kParsing &&
        category != msgcat::kBadPropValue)
        return false;
    return grammarTakesValue(*valueGate_.checking);
}

StyleCheckContext::ValueGateScope::ValueGateScope(StyleCheckContext &checker, StyleObject &declaration)
    : checker_(checker), outer_(checker.valueGate_.checking)
{
    checker_.valueGate_.checking = &declaration;
}

StyleCheckContext::ValueGateScope::~ValueGateScope()
{
    checker_.valueGate_.checking = outer_;
}

} // namespace vtl
