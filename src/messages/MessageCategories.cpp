/*
 * Maps category numbers to a rule-language variable and a default name through one table, in which
 * the position is the number. The lookups go through row(), which does the range check and turns a
 * number into its entry. getCategoryDisplayName first settles the category that stands for one of
 * two others, then prefers the variable's text and falls back to the table. The table is constant
 * and the variables come in with the context, so nothing here keeps state between calls.
 */
#include "messages/MessageCategories.h"

#include "core/StrStoreW.h"
#include "language/VariableStore.h"

namespace vtl {

namespace {

// Both pointers are null in row 29, the category without a name of its own, so code that reads a
// row directly must allow for that.
struct CategoryRow {
    const char16_t *identifier;
    const char16_t *name;
};

// Row n - 1 is category n.
constexpr CategoryRow kCategories[msgcat::kCount] = {
    {u"SECTION508", u"Section 508 Accessibility Standards"},
    {u"WCAG10", u"WCAG 1.0"},
    {u"ACCESSTIPS", u"Accessibility Tips"},
    {u"GENACCESS", u"General Accessibility"},
    {u"GENCOMPAT", u"General Compatibility"},
    {u"XHTMLCOMPAT", u"XHTML Compatibility"},
    {u"XHTMLBASICCOMPAT", u"XHTML Basic Compatibility"},
    {u"XHTML11COMPAT", u"XHTML 1.1 Compatibility"},
    {u"MSIE", u"Microsoft Internet Explorer"},
    {u"NETSCAPE", u"Netscape"},
    {u"STYLE", u"Good Style"},
    {u"CSSCOMPAT", u"CSS1/CSS2 Compatibility"},
    {u"HTML40COMPAT", u"HTML 4.0 Compatibility"},
    {u"XHTML10COMPAT", u"XHTML 1.0 Compatibility"},
    {u"DEPRECATED", u"Deprecated"},
    {u"GENERAL", u"General"},
    {u"CSS21COMPAT", u"CSS 2.1 Compatibility"},
    {u"CSSGENCOMPAT", u"CSS General Compatibility"},
    {u"CSS30COMPAT", u"CSS3 Compatibility"},
    {u"CSS3DEPRECATED", u"CSS3 Deprecated"},
    {u"SEARCHENGINE", u"Search Engine"},
    {u"CLF20MSGCAT", u"Common Look and Feel 2.0 (Canada)"},
    {u"WCAG20", u"WCAG 2.0"},
    {u"NOTHTML5COMPAT", u"Not HTML5 Compatible"},
    {u"GENCOMPATHTML5", u"General Compatibility (HTML5)"},
    {u"CSS3PLUSVALUECAT", u"CSS3 Values"},
    {u"CSS3PLUSPROPERTIESCAT", u"CSS3 Properties"},
    {u"CSS3PLUSCAT", u"CSS3"},
    {nullptr, nullptr},
    {u"TIPS", u"Tips"},
    {u"WAIARIA", u"WAI-ARIA"},
    {u"NOATTRIBUTESCAT", u"No Attributes"},
    {u"ASSUMEDDEFAULTSCAT", u"Assumed Defaults"},
    {u"EXTRAWHITESPACECAT", u"Extra Whitespace"},
    {u"PUSELESSCAT", u"Useless or Possibly Useless"},
    {u"CSS3BEYONDCAT", u"Beyond CSS3"},
    {u"CSSMULTIPLEDEFS", u"Multiple Definitions"},
    {u"MATHMLCAT", u"MathML"},
    {u"DOCTYPEMISMATCH", u"Document Type Mismatch"},
    {u"AVOIDCONFLICT", u"Avoid Potential Conflict"},
    {u"GENCOMPATHTML51", u"General Compatibility (HTML 5.1)"},
    {u"LEGACYCAT", u"Legacy"},
    {u"MOBILECAT", u"Mobile"},
    {u"SECURITYCAT", u"Security"},
    {u"MISSINGATTSCAT", u"Possibly Missing Attributes"},
    {u"MAYNOTBEINTENDEDCAT", u"May Not Be Intended"},
    {u"XHTMLFEATUREINHTMLCAT", u"XHTML Feature in HTML"},
    {u"CSS4PROPERTIESCAT", u"CSS4 Properties"},
    {u"MOZILLACAT", u"Mozilla (Firefox)"},
    {u"NOTSTANDARDSCOMPLIANTCAT", u"Not Standards-compliant"},
    {u"CSS4PLUSVALUECAT", u"CSS4 Values"},
    {u"OBSOLETECAT", u"Obsolete"},
    {u"CSS4PLUSCAT", u"CSS4"},
    {u"GENCOMPATHTML52CAT", u"General Compatibility (HTML 5.2)"},
    {u"AMPHTMLCAT", u"AMP HTML"},
    {u"TWITTERCAT", u"Twitter"},
    {u"OPENGRAPHCAT", u"Open Graph"},
    {u"FACEBOOKCAT", u"Facebook"},
    {u"PARSINGCAT", u"Parsing"},
    {u"HTTPHEADERSCAT", u"HTTP Headers"},
    {u"PROGRAMTIPSCAT", u"Program Tips"},
    {u"WAIARIAGENCOMPATCAT", u"WAI-ARIA (General Compatibility)"},
    {u"WAIARIADEPRECATEDCAT", u"WAI-ARIA (Deprecated)"},
    {u"BADPROPVALUECAT", u"Bad Property Value"},
    {u"FBOGCAT", u"Facebook / Open Graph"},
    {u"HTMLMICRODATACAT", u"HTML Microdata"},
    {u"SECTION508_2017CAT", u"Section 508 Accessibility Standards (2017)"},
    {u"GENCOMPATHTML53CAT", u"General Compatibility (HTML 5.3)"},
    {u"SVGACCESSCAT", u"SVG Accessibility"},
    {u"SVGCAT", u"SVG"},
};

// Category 25 reads kCategories[24]. Zero, negative numbers and anything above kCount give null
// instead of an index outside the table.
const CategoryRow *row(int32_t category) noexcept
{
    return category >= 1 && category <= msgcat::kCount ? &kCategories[category - 1] : nullptr;
}

// The variable's text when it is a non-empty string or a number.
bool variableName(StrStoreW &out, const CategoryNameContext &context, const char16_t *identifier)
{
    // The identifier must not be null, because it is turned into a string view for the lookup. The
    // context may lack a lookup function, which counts as the variable not being found.
    VariableStore *v = context.findVariable ? context.findVariable(identifier) : nullptr;
    if (!v)
        return false;
    const StrStoreW *text = v->isString() ? v->stringSlot() : v->getNumberText();
    // An empty variable does not blank the category's name; the caller falls back to the default.
    // In that case out is left untouched.
    if (!text || text->isEmpty())
        return false;
    out = *text;
    return true;
}

} // namespace

const char16_t *categoryIdentifier(int32_t category) noexcept
{
    const CategoryRow *r = row(category);
    return r ? r->identifier : nullptr;
}

const char16_t *categoryDefaultName(int32_t category) noexcept
{
    const CategoryRow *r = row(category);
    return r ? r->name : nullptr;
}

void getCategoryDisplayName(StrStoreW &out, int32_t category, const CategoryNameContext &context)
{
    out.clear();
    // Has to come before the row is fetched: row 29 holds null pointers, which would otherwise
    // reach the variable lookup and the assignment to out. With wcag20 set, 29 becomes 23,
    // otherwise 4, and from here on it behaves just like that category, variable included.
    if (category == msgcat::kWcag20OrGenAccess)
        category = context.wcag20 ? msgcat::kWcag20 : msgcat::kGenAccess;
    const CategoryRow *r = row(category);
    // Two different exits: without a row, out stays empty from the clear above; with a usable
    // variable, variableName has already filled it.
    if (!r || variableName(out, context, r->identifier))
        return;
    // The 2.1 name needs both flags. Category 23 with only wcag21 set still shows "WCAG 2.0", and
    // a variable's text, tested earlier, wins over either name.
    out = (category == msgcat::kWcag20 && context.wcag20 && context.wcag21) ? u"WCAG 2.1" : r->name;
}

// Works on the name, not the number, and compares it exactly, case included, with the default
// names of the four categories. A name that comes from a variable therefore matches only if it
// equals one of those defaults.
bool isHiddenByDefault(std::u16string_view categoryName) noexcept
{
    for (const int32_t category :
         {msgcat::kGenCompatHtml5, msgcat::kGenCompatHtml51, msgcat::kGenCompatHtml52, msgcat::kGenCompatHtml53})
        if (const CategoryRow *r = row(category); r && categoryName == r->name)
            return true;
    return false;
}

} // namespace vtl
