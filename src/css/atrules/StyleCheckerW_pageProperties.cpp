// The properties that make sense in a context: those of @page, of its margin boxes and @footnote
// (with the same value checks as the per-property switch), and those browsers apply under
// ::first-letter, ::first-line, :visited and ::selection.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/CssCheckFunctions.h"
#include "css/CssCheckRegistry.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

#include <string>
#include <vector>

namespace vtl {

namespace {

// Property names accepted under ::first-letter. The empty string at the end stops isListed, so new
// names go before it. There is no prefix or shorthand matching: "border-top" doesn't cover
// "border-top-color", so each longhand needs an entry of its own. A name left out here makes
// checkPseudoSelectorProperty warn with message 2014100602. Entries are lower case and carry no
// vendor prefix, the form tableName produces.
constexpr const char16_t *kFirstLetterAllowed[] = {u"background",
                                                   u"background-attachment",
                                                   u"background-blend-mode",
                                                   u"background-clip",
                                                   u"background-color",
                                                   u"background-image",
                                                   u"background-origin",
                                                   u"background-position",
                                                   u"background-repeat",
                                                   u"background-size",
                                                   u"border",
                                                   u"border-bottom",
                                                   u"border-bottom-color",
                                                   u"border-bottom-left-radius",
                                                   u"border-bottom-right-radius",
                                                   u"border-bottom-style",
                                                   u"border-bottom-width",
                                                   u"border-color",
                                                   u"border-image",
                                                   u"border-image-outset",
                                                   u"border-image-repeat",
                                                   u"border-image-slice",
                                                   u"border-image-source",
                                                   u"border-image-width",
                                                   u"border-left",
                                                   u"border-left-color",
                                                   u"border-left-style",
                                                   u"border-left-width",
                                                   u"border-radius",
                                                   u"border-right",
                                                   u"border-right-color",
                                                   u"border-right-style",
                                                   u"border-right-width",
                                                   u"border-style",
                                                   u"border-top",
                                                   u"border-top-color",
                                                   u"border-top-left-radius",
                                                   u"border-top-right-radius",
                                                   u"border-top-style",
                                                   u"border-top-width",
                                                   u"border-width",
                                                   u"box-shadow",
                                                   u"color",
                                                   u"float",
                                                   u"font",
                                                   u"font-family",
                                                   u"font-feature-settings",
                                                   u"font-kerning",
                                                   u"font-language-override",
                                                   u"font-size",
                                                   u"font-size-adjust",
                                                   u"font-stretch",
                                                   u"font-style",
                                                   u"font-synthesis",
                                                   u"font-variant",
                                                   u"font-variant-alternates",
                                                   u"font-variant-caps",
                                                   u"font-variant-east-asian",
                                                   u"font-variant-ligatures",
                                                   u"font-variant-numeric",
                                                   u"font-variant-position",
                                                   u"font-weight",
                                                   u"letter-spacing",
                                                   u"line-height",
                                                   u"line-height-step",
                                                   u"margin",
                                                   u"margin-bottom",
                                                   u"margin-left",
                                                   u"margin-right",
                                                   u"margin-top",
                                                   u"padding",
                                                   u"padding-bottom",
                                                   u"padding-left",
                                                   u"padding-right",
                                                   u"padding-top",
                                                   u"text-decoration",
                                                   u"text-decoration-color",
                                                   u"text-decoration-line",
                                                   u"text-decoration-style",
                                                   u"text-shadow",
                                                   u"text-transform",
                                                   u"vertical-align",
                                                   u"word-spacing",
                                                   u""};
// Names accepted under ::first-line, with the same closing empty string. This set is narrower than
// the ::first-letter one: it has no border, margin, padding, float or box-shadow names, so
// "margin" passes under ::first-letter but draws message 2014100601 here.
constexpr const char16_t *kFirstLineAllowed[] = {u"background-attachment",
                                                 u"background-blend-mode",
                                                 u"background-clip",
                                                 u"background-color",
                                                 u"background-image",
                                                 u"background-origin",
                                                 u"background-position",
                                                 u"background-repeat",
                                                 u"background-size",
                                                 u"color",
                                                 u"font",
                                                 u"font-family",
                                                 u"font-feature-settings",
                                                 u"font-kerning",
                                                 u"font-language-override",
                                                 u"font-size",
                                                 u"font-size-adjust",
                                                 u"font-stretch",
                                                 u"font-style",
                                                 u"font-synthesis",
                                                 u"font-variant",
                                                 u"font-variant-alternates",
                                                 u"font-variant-caps",
                                                 u"font-variant-east-asian",
                                                 u"font-variant-ligatures",
                                                 u"font-variant-numeric",
                                                 u"font-variant-position",
                                                 u"font-weight",
                                                 u"letter-spacing",
                                                 u"line-height",
                                                 u"line-height-step",
                                                 u"text-decoration",
                                                 u"text-decoration-color",
                                                 u"text-decoration-line",
                                                 u"text-decoration-style",
                                                 u"text-shadow",
                                                 u"text-transform",
                                                 u"vertical-align",
                                                 u"word-spacing",
                                                 u""};
// Names accepted under :visited, nearly all of them colors. Because the lookup uses the name
// without its vendor prefix, a prefixed spelling of "column-rule-color" is matched by the plain
// entry and needs no line of its own.
constexpr const char16_t *kVisitedAllowed[] = {u"background",
                                               u"background-color",
                                               u"border-bottom-color",
                                               u"border-color",
                                               u"border-left-color",
                                               u"border-right-color",
                                               u"border-top-color",
                                               u"color",
                                               u"column-rule-color",
                                               u"fill",
                                               u"outline-color",
                                               u"stroke",
                                               u""};
// The ::selection message in checkPseudoSelectorProperty spells out these same four names in its
// text, so a change to this list has to be repeated there.
constexpr const char16_t *kSelectionAllowed[] = {u"background", u"background-color", u"color", u"text-shadow", u""};

// Linear search, ignoring case, through a list that must end with an empty string; without that
// end mark the loop would run past the array. An empty name is not found in any list, because the
// end mark is tested before the comparison. checkPageProperty relies on this for properties it
// doesn't know.
bool isListed(std::u16string_view name, const char16_t *const *list)
{
    // The double dereference reads the first character of the current entry, which is zero only
    // for the empty string that ends the list.
    for (; **list; ++list)
        if (cc::equalsNoCase(name, *list))
            return true;
    return false;
}

// The name as the tables give it: lower case, without a vendor prefix.
std::u16string tableName(const StyleObject &declaration)
{
    // A private copy is needed because the letters are changed in place while the declaration
    // keeps its spelling for messages. When there is no unprefixed form, the name as written is
    // used. Only A to Z are lowered, so "Margin-Top" becomes "margin-top". checkPageProperty
    // compares with ==, so skipping this step would make a capitalized property look unknown
    // there.
    std::u16string name(declaration.unprefixedName().value_or(declaration.nameText()));
    for (char16_t &c : name)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return name;
}

using validatorpattern::atNameOrValue;

// How a property of the @page family is checked.
enum class PageCheck { kBackground, kComposite, kValidator, kAux, kTokenTypes, kToken };
// Where it is accepted.
enum class PageWhere { kBoth, kPageOnly, kMarginOnly };
// What follows the check.
enum class PageAfter { kNothing, kImageAdvice, kDisplayAdvice, kAbsoluteUnit };

// Keyword lists for the rows checked as kToken. Each ends with an empty string, as the property
// lists above do.
constexpr const char16_t *kDirectionWords[] = {u"ltr", u"rtl", u""};
constexpr const char16_t *kAutoWord[] = {u"auto", u""};
constexpr const char16_t *kNoneWord[] = {u"none", u""};
// Means that no keyword is accepted. Such rows use this list and not nullptr, because
// checkPageProperty reads the first character of the first word before deciding what to hand on.
constexpr const char16_t *kNoWords[] = {u""};
constexpr const char16_t *kVerticalAlignWords[] = {u"baseline", u"sub",    u"super",       u"top", u"text-top",
                                                   u"middle",   u"bottom", u"text-bottom", u""};
constexpr const char16_t *kVisibilityWords[] = {u"visible", u"hidden", u"collapse", u""};

// One row describes how a single property is checked in @page or a margin box. The check member
// decides how number, second and flags are read, so the same column has different meanings in
// different rows. The "margin-top" row, with kToken, 0x1003, 1 and kAutoWord, ends up as
// checkValueToken(declaration, kAutoWord, 0x1003, 1). Members that a check doesn't use are left at
// 0 or nullptr.
struct PageProperty {
    // Must be lower case and unprefixed, since the row is found by exact comparison with the
    // result of tableName. For rows without a validator it is also the key given to
    // findPropertyValidator.
    const char16_t *name;
    // Compared with the marginBox argument of checkPageProperty. A property in the wrong place is
    // treated exactly like one that has no row.
    PageWhere where;
    PageCheck check;
    // The composite or shorthand number, the validator's message id, or the token mask.
    int32_t number;
    // The composite mode, the validator's error choice, the shorthand's second argument, or the
    // token options.
    int32_t second;
    // The validator's frame flags.
    uint32_t flags;
    // Read only for kToken, where it must not be null; use kNoWords when there are no keywords.
    // Other checks leave it nullptr.
    const char16_t *const *keywords;
    // Runs after the value check whatever that check found, since checkPageProperty looks at no
    // result from it.
    PageAfter after;
    // A validator other than the property's own.
    PropertyValueValidator validator;
};

using W = PageWhere;
using C = PageCheck;
using A = PageAfter;

// clang-format off
const PageProperty kPageProperties[] = {
    {u"background", W::kBoth, C::kBackground, 0, 0, 0, nullptr, A::kImageAdvice, nullptr},
    {u"background-attachment", W::kBoth, C::kComposite, 5, 0, 0, nullptr, A::kNothing, nullptr},
    {u"background-color", W::kBoth, C::kComposite, 2, 0, 0, nullptr, A::kNothing, nullptr},
    {u"background-position", W::kBoth, C::kComposite, 6, 0, 0, nullptr, A::kNothing, nullptr},
    {u"background-repeat", W::kBoth, C::kComposite, 4, 0, 0, nullptr, A::kNothing, nullptr},
    {u"background-image", W::kBoth, C::kComposite, 3, 0, 0, nullptr, A::kImageAdvice, nullptr},
    {u"bleed", W::kPageOnly, C::kValidator, 2017101812, 0, 0x80, nullptr, A::kNothing, isStyleLengthOrAuto},
    {u"border", W::kBoth, C::kAux, 20, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-bottom", W::kBoth, C::kAux, 21, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-left", W::kBoth, C::kAux, 24, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-right", W::kBoth, C::kAux, 26, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-top", W::kBoth, C::kAux, 29, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-bottom-color", W::kBoth, C::kTokenTypes, 0x800011, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-left-color", W::kBoth, C::kTokenTypes, 0x800011, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-right-color", W::kBoth, C::kTokenTypes, 0x800011, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-top-color", W::kBoth, C::kTokenTypes, 0x800011, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-bottom-style", W::kBoth, C::kComposite, 221, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-left-style", W::kBoth, C::kComposite, 222, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-right-style", W::kBoth, C::kComposite, 223, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-top-style", W::kBoth, C::kComposite, 224, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-bottom-width", W::kBoth, C::kComposite, 22, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-left-width", W::kBoth, C::kComposite, 25, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-right-width", W::kBoth, C::kComposite, 27, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-top-width", W::kBoth, C::kComposite, 30, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-color", W::kBoth, C::kComposite, 23, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-style", W::kBoth, C::kComposite, 28, 0, 0, nullptr, A::kNothing, nullptr},
    {u"border-width", W::kBoth, C::kComposite, 31, 0, 0, nullptr, A::kNothing, nullptr},
    {u"color", W::kBoth, C::kComposite, 35, 0, 0, nullptr, A::kNothing, nullptr},
    {u"content", W::kMarginOnly, C::kValidator, 2014040700, 0, 0x180, nullptr, A::kNothing, nullptr},
    {u"counter-increment", W::kBoth, C::kValidator, 2013111400, 0, 0x180, nullptr, A::kNothing, nullptr},
    {u"counter-reset", W::kBoth, C::kValidator, 2013111401, 0, 0x180, nullptr, A::kNothing, nullptr},
    {u"direction", W::kBoth, C::kToken, 0x1000, 1, 0, kDirectionWords, A::kNothing, nullptr},
    {u"display", W::kBoth, C::kValidator, 2010050305, -2010050306, 0x60, nullptr, A::kDisplayAdvice, nullptr},
    {u"font", W::kBoth, C::kComposite, 45, 0, 0, nullptr, A::kNothing, nullptr},
    {u"font-family", W::kBoth, C::kComposite, 44, 0, 0, nullptr, A::kNothing, nullptr},
    {u"font-size", W::kBoth, C::kComposite, 43, 0, 0, nullptr, A::kNothing, nullptr},
    {u"font-style", W::kBoth, C::kComposite, 40, 0, 0, nullptr, A::kNothing, nullptr},
    {u"font-weight", W::kBoth, C::kComposite, 42, 0, 0, nullptr, A::kNothing, nullptr},
    {u"font-variant", W::kBoth, C::kValidator, 2011101906, -2011101907, 0x20, nullptr, A::kNothing, nullptr},
    {u"height", W::kBoth, C::kValidator, 2014092607, 0, 0x180, nullptr, A::kAbsoluteUnit, nullptr},
    {u"width", W::kBoth, C::kValidator, 2014010100, 0, 0x180, nullptr, A::kAbsoluteUnit, nullptr},
    {u"letter-spacing", W::kBoth, C::kValidator, 2009120400, 522, 0x20, nullptr, A::kNothing, nullptr},
    {u"line-height", W::kBoth, C::kComposite, 64, 0, 0, nullptr, A::kNothing, nullptr},
    {u"margin", W::kBoth, C::kComposite, 70, 0, 0, nullptr, A::kNothing, nullptr},
    {u"margin-bottom", W::kBoth, C::kToken, 0x1003, 1, 0, kAutoWord, A::kNothing, nullptr},
    {u"margin-left", W::kBoth, C::kToken, 0x1003, 1, 0, kAutoWord, A::kNothing, nullptr},
    {u"margin-right", W::kBoth, C::kToken, 0x1003, 1, 0, kAutoWord, A::kNothing, nullptr},
    {u"margin-top", W::kBoth, C::kToken, 0x1003, 1, 0, kAutoWord, A::kNothing, nullptr},
    {u"marks", W::kPageOnly, C::kValidator, 2014100100, 0, 0x80, nullptr, A::kNothing, isStylePageMarks},
    {u"max-height", W::kBoth, C::kToken, 0x1003, 0x20001, 0, kNoneWord, A::kNothing, nullptr},
    {u"max-width", W::kBoth, C::kToken, 0x1003, 0x20001, 0, kNoneWord, A::kNothing, nullptr},
    {u"min-height", W::kBoth, C::kToken, 0x1003, 0x20001, 0, kNoWords, A::kNothing, nullptr},
    {u"min-width", W::kBoth, C::kToken, 0x1003, 0x20001, 0, kNoWords, A::kNothing, nullptr},
    {u"orphans", W::kPageOnly, C::kToken, 0x1004, 1, 0, kNoWords, A::kNothing, nullptr},
    {u"widows", W::kPageOnly, C::kToken, 0x1004, 1, 0, kNoWords, A::kNothing, nullptr},
    {u"outline", W::kBoth, C::kAux, 293, 8, 0, nullptr, A::kNothing, nullptr},
    {u"outline-color", W::kBoth, C::kComposite, 292, 0, 0, nullptr, A::kNothing, nullptr},
    {u"outline-width", W::kBoth, C::kComposite, 291, 0, 0, nullptr, A::kNothing, nullptr},
    {u"outline-style", W::kBoth, C::kValidator, 2009111900, 500, 0x20, nullptr, A::kNothing, nullptr},
    {u"overflow", W::kMarginOnly, C::kValidator, 2009121110, -2009121111, 0x20, nullptr, A::kNothing, nullptr},
    {u"padding", W::kBoth, C::kComposite, 100, 0, 0, nullptr, A::kNothing, nullptr},
    {u"padding-bottom", W::kBoth, C::kToken, 0x1003, 0x1000001, 0, kNoWords, A::kNothing, nullptr},
    {u"padding-left", W::kBoth, C::kToken, 0x1003, 0x1000001, 0, kNoWords, A::kNothing, nullptr},
    {u"padding-right", W::kBoth, C::kToken, 0x1003, 0x1000001, 0, kNoWords, A::kNothing, nullptr},
    {u"padding-top", W::kBoth, C::kToken, 0x1003, 0x1000001, 0, kNoWords, A::kNothing, nullptr},
    {u"quotes", W::kBoth, C::kValidator, 2014092300, 0, 0x180, nullptr, A::kNothing, nullptr},
    {u"size", W::kBoth, C::kValidator, 2016100501, 0, 0x80, nullptr, A::kNothing, nullptr},
    {u"text-align", W::kBoth, C::kValidator, 2012021305, 0, 0xa0, nullptr, A::kNothing, nullptr},
    {u"text-decoration", W::kBoth, C::kValidator, 2012021303, 0, 0xa0, nullptr, A::kNothing, nullptr},
    {u"text-transform", W::kBoth, C::kValidator, 2012021301, 0, 0xa0, nullptr, A::kNothing, nullptr},
    {u"text-indent", W::kBoth, C::kValidator, 2009120405, -2009120703, 0x20, nullptr, A::kNothing, nullptr},
    {u"unicode-bidi", W::kMarginOnly, C::kValidator, 2014092503, -2014092504, 0x20, nullptr, A::kNothing, nullptr},
    {u"vertical-align", W::kMarginOnly, C::kToken, 0x1003, 1, 0, kVerticalAlignWords, A::kNothing, nullptr},
    {u"visibility", W::kBoth, C::kToken, 0x1000, 1, 0, kVisibilityWords, A::kNothing, nullptr},
    {u"white-space", W::kBoth, C::kValidator, 2012020202, 0, 0x180, nullptr, A::kNothing, nullptr},
    {u"word-spacing", W::kBoth, C::kValidator, 2009120311, 0, 0xa0, nullptr, A::kNothing, nullptr},
    {u"z-index", W::kMarginOnly, C::kToken, 0x1004, 1, 0, kAutoWord, A::kNothing, nullptr},
};
// clang-format on

constexpr const char16_t *kCss21PageProperties[] = {
    u"margin", u"margin-bottom", u"margin-left", u"margin-right", u"margin-top", u"marks", u"bleed", u"size", u""};

} // namespace

// Lists the properties for which checkPageProperty will ask findPropertyValidator by name, which
// lets a caller compare the table with the registered validators. The condition mirrors the choice
// made there: a row that brings its own validator, as "bleed" and "marks" do, needs no lookup and
// is left out. The names come in table order.
std::vector<std::u16string_view> pagePropertyValidatorNames()
{
    // The views point at the string literals of the static table, so they stay valid after the
    // function returns.
    std::vector<std::u16string_view> names;
    for (const PageProperty &p : kPageProperties)
        if (p.check == PageCheck::kValidator && !p.validator)
            names.emplace_back(p.name);
    return names;
}

// Warns when a declaration uses a property outside the allowed subset for a pseudo-element or
// pseudo-class in its ruleset's selectors. The four limits are tested independently, so a group
// that uses both ::first-letter and :visited can yield two warnings for one declaration. Each
// limit has its own counter and stops after ten messages.
void StyleCheckerW::checkPseudoSelectorProperty(StyleObject &declaration)
{
    // The flags that tell which pseudo selectors occur belong to the group, so a declaration
    // without one has nothing to be tested against.
    const StyleSelectorGroup *group = declaration.selectorGroup;
    if (!group)
        return;
    // The spelling from the source, vendor prefix included, is what the message shows. The lookup
    // below uses tableName instead.
    const std::u16string_view name = declaration.nameText();
    // An id of 0 marks a property the checker doesn't know. Such a property is refused by each
    // limit that applies, without a look at the lists.
    const bool known = declaration.propertyId != 0;
    // Ties together the selector flag, the allowed list, the message counter and the message id.
    // The id also selects the wording in the switch below, so a new row needs a case there;
    // without one it would get the ::selection text from the default branch.
    const struct {
        uint8_t bit;
        const char16_t *const *allowed;
        const char16_t *counter;
        int32_t msgId;
    } limits[] = {
        {StyleSelectorGroup::kUsesFirstLetter, kFirstLetterAllowed,
         u"css::first-letterpseudo-elementbadpropused_msgcount", 2014100602},
        {StyleSelectorGroup::kUsesFirstLine, kFirstLineAllowed, u"css::first-linepseudo-elementbadpropused_msgcount",
         2014100601},
        {StyleSelectorGroup::kUsesVisited, kVisitedAllowed, u"css:visitedpseudo-classbadpropused_msgcount", 2014101306},
        {StyleSelectorGroup::kUsesSelection, kSelectionAllowed, u"css::selectionpseudo-elementbadpropused_msgcount",
         2014101408},
    };
    // Each test skips to the next limit instead of returning, because one group can carry several
    // of the flags.
    for (const auto &limit : limits) {
        if (!(group->flags & limit.bit))
            continue;
        // For "padding" in a group with both ::first-letter and ::first-line, the first limit
        // finds the name and moves on, while the second doesn't and goes on to the warning.
        if (known && isListed(tableName(declaration), limit.allowed))
            continue;
        // Asked last, so that properties already accepted above don't reach the message counter.
        if (!withinLimit(limit.counter, 10))
            continue;
        // This shared opening ends inside an open quotation mark. Each case below must therefore
        // begin with the selector name and its closing quote, as in ::first-letter\"
        // pseudo-element.
        StrStoreW text(u"The \"");
        text << name
             << u"\" property was used inside a declaration block of a CSS ruleset that contains a selector "
                u"using the \"";
        // Every branch stops right after its link with no full stop, because the common ending
        // after the switch continues the sentence.
        switch (limit.msgId) {
        case 2014100602:
            text << u"::first-letter\" pseudo-element. It is recommended that only the allowed subset of CSS "
                    u"properties be used here, and this subset does not include \""
                 << name
                 << u"\". Some of the allowed properties include font, background, margin, padding, and border "
                    u"properties, as well as \"color\" and some text-* properties. Visit "
                 << outsidelink::kFirstLetterProperties;
            break;
        case 2014100601:
            text << u"::first-line\" pseudo-element. It is recommended that only the allowed subset of CSS properties "
                    u"be used here, and this subset does not include \""
                 << name
                 << u"\". Some of the allowed properties include font properties, \"color\", background properties, "
                    u"and some text-* properties. Visit "
                 << outsidelink::kFirstLineProperties;
            break;
        case 2014101306:
            text << u":visited\" pseudo-class. For privacy reasons, browsers limit the properties that can be used on "
                    u"elements selected by \":visited\". ";
            // Only the example and the list of allowed properties depend on the extended messages
            // option. The privacy reason before it and the link after it are written either way.
            if (host->option(optflag::kExtendedMessages))
                text << u"For example, the \"" << name
                     << u"\" property may have no effect. Some of the allowed properties include \"background-color\", "
                        u"\"color\", the border color properties, and some other color properties. ";
            text << u"Visit " << outsidelink::kVisitedPrivacy;
            break;
        // Serves 2014101408, the one id of the table without a case of its own.
        default:
            text << u"::selection\" pseudo-element. Browsers limit the properties that can be used on elements "
                    u"selected by \"::selection\". For example, the \""
                 << name
                 << u"\" property may have no effect. Some of the allowed properties include \"background\", "
                    u"\"background-color\", \"color\", and \"text-shadow\". Visit "
                 << outsidelink::kSelectionProperties;
            break;
        }
        // The phrase tells the user that the message is shown up to ten times, so it has to agree
        // with the 10 passed to withinLimit above.
        text << u" for more information. " << phrase::kShownUpTo10TimesText;
        post(findingtype::kWarning, msgcat::kGeneral, limit.msgId, text, atNameOrValue(declaration));
    }
}

// Checks one declaration inside @page (marginBox zero) or inside one of its boxes (marginBox
// nonzero). An optional compatibility note comes first, then the table lookup, then the value
// check and its follow-up from the row that was found. The outcome for the caller is
// args.propertyKnown, which is set to 0 when the property doesn't belong here and is otherwise
// left as it came in.
void StyleCheckerW::checkPageProperty(DeclCheckArgs &args, int marginBox)
{
    StyleObject &declaration = *args.declaration;
    // An unknown property gets an empty name on purpose: isListed refuses it and no row has an
    // empty name, so it falls through to the propertyKnown = 0 branch even if its spelling
    // resembles a table entry.
    const std::u16string name = declaration.propertyId != 0 ? tableName(declaration) : std::u16string();
    // Applies to @page itself and not to its boxes. "marks", "bleed" and "size" are exempt along
    // with the margin properties, so "size" stays silent while "color" gets the note. The list is
    // consulted before the counter, so exempt properties don't touch the limit of three.
    if (!marginBox && !isListed(name, kCss21PageProperties) &&
        withinLimit(u"csspageatrulepropertynotcss21_msgcount", 3)) {
        StrStoreW text(u"In @page at-rules, only the CSS 2.1 margin properties are valid in CSS 2.1 (\"margin-top\", "
                       u"\"margin-right\", \"margin-bottom\", \"margin-left\", and \"margin\"). Other properties, like "
                       u"\"");
        text << declaration.nameText()
             << u"\" and those added in CSS3, may not be as widely supported or supported at all. "
             << phrase::kShownUpTo3TimesText;
        // Informational only: there is no return here, and the value of the property is still
        // checked below.
        post(findingtype::kMessage, msgcat::kCss3PlusProperties, 2014100200, text, atNameOrValue(declaration));
    }

    // Stays null when no row matches, which the test after the loop depends on.
    const PageProperty *row = nullptr;
    for (const PageProperty &p : kPageProperties)
        if (name == p.name) {
            row = &p;
            break;
        }
    // The null test must come first, since the other two read the row. "orphans" is refused in a
    // margin box and "z-index" directly in @page, while rows marked kBoth pass in either place.
    if (!row || (row->where == PageWhere::kPageOnly && marginBox) ||
        (row->where == PageWhere::kMarginOnly && !marginBox)) {
        // Leaves without checking the value, because a value check means little for a property
        // that doesn't apply here. The caller learns of the refusal through this member alone.
        args.propertyKnown = 0;
        return;
    }

    // Every PageCheck value has a case and there is no default, so a new kind of check has to be
    // added here as well as to the enum.
    switch (row->check) {
    case PageCheck::kBackground: checkValueCSS3_background(declaration); break;
    // The mode is 0 in all the current kComposite rows; the cast only adapts the signed column to
    // the unsigned parameter.
    case PageCheck::kComposite: checkCompositeValue(declaration, row->number, uint32_t(row->second)); break;
    case PageCheck::kValidator:
        // A validator in the row takes precedence over the one registered for the property, so
        // "bleed" is tested with isStyleLengthOrAuto while "quotes" uses the validator found by
        // its name. The second number is passed with its sign, and several rows, such as
        // "display", hold a negative one.
        checkPropertyValue(declaration, row->validator ? row->validator : findPropertyValidator(row->name), row->number,
                           row->second, row->flags);
        break;
    // Used by the border shorthands and "outline". Of these only "outline" gives a second argument
    // other than 0: it calls with 293 and 8.
    case PageCheck::kAux: checkStyleObjectAux(declaration, row->number, row->second); break;
    // Reached by the four border side colors, which share one token mask and pass no keyword list.
    case PageCheck::kTokenTypes: checkValueTokenTypes(declaration, nullptr, uint32_t(row->number)); break;
    case PageCheck::kToken:
        // Turns an empty word list into a null pointer. For "orphans" the first character of
        // kNoWords is zero, so nullptr is passed; for "z-index" it is the "a" of "auto", so the
        // list itself is passed.
        checkValueToken(declaration, **row->keywords ? row->keywords : nullptr, uint32_t(row->number),
                        uint32_t(row->second));
        break;
    }
    // Has to stay after the value check, since a follow-up may depend on what that check left in
    // the declaration.
    switch (row->after) {
    case PageAfter::kNothing: break;
    // Shared by "background" and "background-image", the two rows through which an image can be
    // given.
    case PageAfter::kImageAdvice: checkBackgroundImageAdvice(declaration); break;
    case PageAfter::kDisplayAdvice: checkDisplayAdvice(declaration); break;
    case PageAfter::kAbsoluteUnit:
        // Used for "height" and "width". The flag is read only now, so one raised while the value
        // was being checked is seen.
        if (declaration.flags & declflag::kAbsoluteUnitUsed)
            reportAbsoluteUnitSize(declaration);
        break;
    }
}

} // namespace vtl
