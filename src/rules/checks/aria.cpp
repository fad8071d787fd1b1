// aria-* attributes: those an element's role does not support (104 and 105), the WAI-ARIA 1.1 ones
// that WAI-ARIA 1.0 user agents do not know (105), and elements that may have none at all (103).
// 104 also marks the document as one that uses WAI-ARIA.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/markup/AriaRoles.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"
#include "rules/RunProgram.h"
#include "validators/AriaRoleNames.h"
#include "validators/Vocabularies.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// The attributes the role check knows, in the order the supported lists name them.
constexpr std::u16string_view kKnownAttributes[] = {u"aria-activedescendant",
                                                    u"aria-atomic",
                                                    u"aria-autocomplete",
                                                    u"aria-busy",
                                                    u"aria-checked",
                                                    u"aria-colcount",
                                                    u"aria-colindex",
                                                    u"aria-colspan",
                                                    u"aria-controls",
                                                    u"aria-current",
                                                    u"aria-describedat",
                                                    u"aria-describedby",
                                                    u"aria-disabled",
                                                    u"aria-dropeffect",
                                                    u"aria-expanded",
                                                    u"aria-flowto",
                                                    u"aria-grabbed",
                                                    u"aria-haspopup",
                                                    u"aria-hidden",
                                                    u"aria-invalid",
                                                    u"aria-label",
                                                    u"aria-labelledby",
                                                    u"aria-level",
                                                    u"aria-live",
                                                    u"aria-modal",
                                                    u"aria-multiline",
                                                    u"aria-multiselectable",
                                                    u"aria-orientation",
                                                    u"aria-owns",
                                                    u"aria-placeholder",
                                                    u"aria-posinset",
                                                    u"aria-pressed",
                                                    u"aria-readonly",
                                                    u"aria-relevant",
                                                    u"aria-required",
                                                    u"aria-roledescription",
                                                    u"aria-rowcount",
                                                    u"aria-rowindex",
                                                    u"aria-rowspan",
                                                    u"aria-selected",
                                                    u"aria-setsize",
                                                    u"aria-sort",
                                                    u"aria-valuemax",
                                                    u"aria-valuemin",
                                                    u"aria-valuenow",
                                                    u"aria-valuetext",
                                                    u"aria-details",
                                                    u"aria-errormessage",
                                                    u"aria-keyshortcuts"};

// Accepted on every role.
constexpr std::u16string_view kGlobalAttributes[] = {
    u"aria-atomic",      u"aria-busy",       u"aria-controls",        u"aria-current",    u"aria-describedby",
    u"aria-disabled",    u"aria-dropeffect", u"aria-flowto",          u"aria-grabbed",    u"aria-haspopup",
    u"aria-hidden",      u"aria-invalid",    u"aria-label",           u"aria-labelledby", u"aria-live",
    u"aria-owns",        u"aria-relevant",   u"aria-roledescription", u"aria-details",    u"aria-errormessage",
    u"aria-keyshortcuts"};

// What a role supports besides the global attributes (names separated by spaces, in the known
// attributes' order), and the id of its message.
struct RoleSupport {
    // Lower case, and equal to the name ariaRoleName gives for the role, because supportOf
    // compares the two exactly.
    std::u16string_view role;
    // Holds the role's own attributes only. A global attribute need not be repeated, since the
    // check accepts those separately. The extended message prints the names in this order.
    std::u16string_view supported;
    // Each role has its own id, so a message about one role can be told from the same message
    // about another.
    int32_t msgId;
};

// The commonest list, shared by the many roles that add just this attribute. Like the lists below
// it is a plain text that rows refer to, so a change reaches every row that uses it.
constexpr std::u16string_view kExpanded = u"aria-expanded";
// Shared by separator and slider. Progressbar, scrollbar and spinbutton differ in one or more
// names and spell out their own lists.
constexpr std::u16string_view kValueRange =
    u"aria-orientation aria-valuemax aria-valuemin aria-valuenow aria-valuetext";
// Shared by listbox and tree; the latter also answers for treeitem when the extended message looks
// for a related role.
constexpr std::u16string_view kSelectable = u"aria-activedescendant aria-expanded aria-multiselectable "
                                            u"aria-orientation aria-required";
// Shared by menu, menubar and toolbar.
constexpr std::u16string_view kMenus = u"aria-activedescendant aria-expanded aria-orientation";
// Shared by menuitemradio, option and radio.
constexpr std::u16string_view kChoices = u"aria-checked aria-posinset aria-selected aria-setsize";
// Shared by textbox and searchbox.
constexpr std::u16string_view kTextInput = u"aria-activedescendant aria-autocomplete aria-multiline "
                                           u"aria-placeholder aria-readonly aria-required";

// Searched by role name, so the order of the rows is free. An empty list, as for "menuitem" or
// "term", means that just the global attributes are accepted. A role with no row at all is
// different: nothing is reported for it.
constexpr RoleSupport kRoleSupport[] = {
    {u"alert", kExpanded, 2015100100},
    {u"alertdialog", u"aria-expanded aria-modal", 2015100101},
    {u"application", u"aria-activedescendant", 2015100102},
    {u"article", kExpanded, 2015100103},
    {u"banner", kExpanded, 2015100104},
    {u"button", u"aria-expanded aria-pressed", 2015100126},
    {u"checkbox", u"aria-checked", 2015100127},
    {u"columnheader",
     u"aria-colindex aria-colspan aria-expanded aria-readonly aria-required aria-rowindex aria-rowspan aria-selected "
     u"aria-sort",
     2015100128},
    {u"combobox", u"aria-activedescendant aria-autocomplete aria-controls aria-expanded aria-orientation aria-required",
     2015100129},
    {u"complementary", kExpanded, 2015100105},
    {u"contentinfo", kExpanded, 2015100106},
    {u"definition", kExpanded, 2015100107},
    {u"dialog", u"aria-expanded aria-modal", 2015100108},
    {u"directory", kExpanded, 2015100109},
    {u"document", kExpanded, 2015100110},
    {u"form", kExpanded, 2015100111},
    {u"grid",
     u"aria-activedescendant aria-colcount aria-expanded aria-level aria-multiselectable aria-readonly aria-rowcount",
     2015100130},
    {u"gridcell",
     u"aria-colindex aria-colspan aria-expanded aria-readonly aria-required aria-rowindex aria-rowspan aria-selected",
     2015100131},
    {u"group", u"aria-activedescendant aria-expanded", 2015100132},
    {u"heading", u"aria-expanded aria-level", 2015100133},
    {u"img", kExpanded, 2015100112},
    {u"link", kExpanded, 2015100113},
    {u"list", kExpanded, 2015100114},
    {u"listbox", kSelectable, 2015100134},
    {u"listitem", u"aria-expanded aria-level aria-posinset aria-setsize", 2015100135},
    {u"log", kExpanded, 2015100115},
    {u"main", kExpanded, 2015100116},
    {u"marquee", kExpanded, 2015100117},
    {u"math", kExpanded, 2015100118},
    {u"menu", kMenus, 2015100136},
    {u"menubar", kMenus, 2015100137},
    {u"menuitem", u"", 2015100138},
    {u"menuitemcheckbox", u"aria-checked", 2015100139},
    {u"menuitemradio", kChoices, 2015100140},
    {u"navigation", kExpanded, 2015100119},
    {u"note", kExpanded, 2015100120},
    {u"option", kChoices, 2015100141},
    {u"presentation", u"", 2015100142},
    {u"progressbar", u"aria-valuemax aria-valuemin aria-valuenow aria-valuetext", 2015100143},
    {u"radio", kChoices, 2015100144},
    {u"radiogroup", u"aria-activedescendant aria-expanded aria-orientation aria-required", 2015100145},
    {u"region", kExpanded, 2015100121},
    {u"row", u"aria-activedescendant aria-colindex aria-expanded aria-level aria-rowindex aria-selected", 2015100146},
    {u"rowgroup", u"aria-activedescendant aria-expanded", 2015100147},
    {u"rowheader",
     u"aria-colspan aria-expanded aria-readonly aria-required aria-rowindex aria-rowspan aria-selected aria-sort",
     2015100148},
    {u"scrollbar", u"aria-controls aria-expanded aria-orientation aria-valuemax aria-valuemin aria-valuenow",
     2015100151},
    {u"search", u"aria-expanded aria-orientation", 2015100149},
    {u"separator", kValueRange, 2015100150},
    {u"slider", kValueRange, 2015100152},
    {u"spinbutton", u"aria-required aria-valuemax aria-valuemin aria-valuenow aria-valuetext", 2015100153},
    {u"status", kExpanded, 2015100122},
    {u"tab", u"aria-expanded aria-selected", 2015100154},
    {u"tablist", u"aria-activedescendant aria-expanded aria-level aria-multiselectable aria-orientation", 2015100155},
    {u"tabpanel", kExpanded, 2015100123},
    {u"textbox", kTextInput, 2015100156},
    {u"timer", kExpanded, 2015100124},
    {u"toolbar", kMenus, 2015100157},
    {u"tooltip", kExpanded, 2015100125},
    {u"tree", kSelectable, 2015100158},
    {u"treegrid",
     u"aria-activedescendant aria-colcount aria-expanded aria-level aria-multiselectable aria-orientation "
     u"aria-readonly aria-required aria-rowcount",
     2015100159},
    {u"treeitem", u"aria-checked aria-expanded aria-level aria-posinset aria-selected aria-setsize", 2015100160},
    {u"switch", u"aria-checked", 2015100161},
    {u"cell", u"aria-colspan aria-rowindex aria-rowspan", 2017031000},
    {u"feed", kExpanded, 2017031001},
    {u"figure", kExpanded, 2017031002},
    {u"none", u"", 2017031003},
    {u"searchbox", kTextInput, 2017031004},
    {u"table", u"aria-colcount aria-rowcount", 2017031005},
    {u"term", u"", 2017031006},
};

// The role number that the support check leaves out: checkAriaRoleAttributes treats it as a role
// without a row and so reports nothing. The number has to stay in step with the numbering behind
// elementRole.
constexpr int32_t kTextRole = 67;

// Turns the role number into its name and looks for that, so the table does not depend on how
// roles are numbered. The pointer refers to a constant row and stays valid.
const RoleSupport *supportOf(int32_t role)
{
    const std::u16string_view name = ariaRoleName(role);
    for (const RoleSupport &entry : kRoleSupport)
        if (entry.role == name)
            return &entry;
    // No row means the role's attributes are not known here; callers have to take null as "do not
    // judge".
    return nullptr;
}

// Whether the space-separated list holds the (lower-case) attribute name.
bool listHolds(std::u16string_view list, std::u16string_view name)
{
    // Split into whole names because a search in the text would find "aria-label" inside
    // "aria-labelledby".
    const std::vector<std::u16string_view> items = splitAtSpaces(list);
    // An exact comparison, so the caller must lower the name first. An empty list holds nothing.
    return std::find(items.begin(), items.end(), name) != items.end();
}

// The attribute whose program runs, with its index; null outside attribute programs.
AttNodeClass *currentAttribute(CheckView view, InterpreterW &in, int32_t &index)
{
    // Besides the attribute this hands back its index, which callers need later to locate the
    // message.
    AttNodeListClass *nodes = currentTagNodes(in);
    // Written on every path: without a view it becomes -1, even though the result is then null.
    index = view ? view.currentAttIndex() : -1;
    // Position 0 does not count as an attribute, so the first valid index is 1. The list is also
    // asked whether it has an attribute there before getAt is used.
    if (!nodes || index <= 0 || !nodes->attribute(index))
        return nullptr;
    return nodes->getAt(index);
}

// The two values differ by 16, which is added when accessibility checking is on: 5 + 16 = 21. The
// lower bits are the same in both cases.
uint32_t ariaPostingFlags(const InterpreterW &in)
{
    return isAccessibilityOn(in) ? 21 : 5;
}

// Gathers what the messages of these checks have in common: they point at the attribute's name,
// found by its index in the current tag.
void postAtAttributeName(InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t msgId, uint32_t type,
                         int32_t category, const StrStoreW &text, int32_t index)
{
    // A separate store, so that a failed search for the location does not become an error of the
    // caller's.
    ErrorStoreW own;
    LocationRecord where;
    getAttLocationByIndex(in, where, own, index, 0, nullptr);
    // When the location could not be found the message is posted without one and not dropped.
    postNative(in, error, options, msgId, type, category, text, own.hasError() ? nullptr : &where);
}

} // namespace

// Shared by the role check and the WAI-ARIA 1.1 check. The result is 1 when a message was posted
// and 0 otherwise, so 0 covers a supported attribute as well as one that could not be judged. It
// does not look at the program type; its callers in runProgram do that before.
int32_t checkAriaRoleAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes)
        return 0;
    // Zero or less means there is no role to measure the attribute against.
    const int32_t role = nodes->elementRole();
    if (role <= 0)
        return 0;
    int32_t index = 0;
    AttNodeClass *attribute = currentAttribute(view, in, index);
    if (!attribute)
        return 0;
    // The lowered copy is for the comparisons and has to outlive the view taken from it. The
    // message below uses the attribute's own spelling.
    const std::u16string lowered = cc::asciiLowered(attribute->name.view());
    const std::u16string_view name = lowered;
    // An attribute outside the known list is no matter of role support and is left without a
    // message here. A new attribute must therefore be added to that list before any role can be
    // reported for it.
    if (std::find(std::begin(kKnownAttributes), std::end(kKnownAttributes), name) == std::end(kKnownAttributes))
        return 0;
    // The exempted role gets a null pointer like a role without a row, and both leave at the next
    // test.
    const RoleSupport *support = role == kTextRole ? nullptr : supportOf(role);
    // Accepts the attribute when the role lists it or when it is global. On a button,
    // "aria-pressed" passes by the role's list and "aria-label" as a global one, while
    // "aria-checked" is in neither and is reported with 2015100126. The null test must come first,
    // as the list is read through the same pointer.
    if (!support || listHolds(support->supported, name) ||
        std::find(std::begin(kGlobalAttributes), std::end(kGlobalAttributes), name) != std::end(kGlobalAttributes))
        return 0;

    // The engine is tested before the option is queried. The flag adds explanations to the text;
    // it does not change whether a message is posted.
    const bool extended = in.engine && isExtendedMessagesEnabled(in);
    StrStoreW text(u"The ");
    appendQuoted(text, attribute->name.view()) << u" attribute is not supported by this element's ";
    appendQuoted(text, support->role) << u" WAI-ARIA role.";
    if (extended) {
        // A related role on which the attribute may have been meant to stand; it stays null for
        // roles without such a partner.
        const RoleSupport *container = nullptr;
        // Both group and radio are compared with radiogroup. "aria-required" on a radio, for
        // example, is not in the radio's list but is in the radiogroup's, so the text points
        // there.
        if (role == ariarole::kGroup || role == ariarole::kRadio)
            container = supportOf(findAriaRole(u"radiogroup"));
        else if (role == findAriaRole(u"treeitem"))
            container = supportOf(findAriaRole(u"tree"));
        // The hint is given only when the related role really lists the attribute. For
        // "aria-multiselectable" on a treeitem the tree's list has it; for "aria-pressed" it does
        // not, and the hint is left out.
        if (container && listHolds(container->supported, name)) {
            text << u" The ";
            appendQuoted(text, attribute->name.view()) << u" attribute is supported by the ";
            appendQuoted(text, container->role) << u" role but not by the ";
            appendQuoted(text, support->role) << u" role.";
        }
        // Names the alternatives the author of the page has. An empty list gets its own sentence,
        // since a list of nothing would leave the sentence unfinished.
        if (!support->supported.empty()) {
            text << u" In addition to any supported global \"aria-*\" attributes, the ";
            appendQuoted(text, support->role) << u" role also supports the following attribute(s): ";
            appendEnglishList(text, splitAtSpaces(support->supported));
            text << u".";
        } else {
            text << u" The ";
            appendQuoted(text, support->role)
                << u" role does not support any \"aria-*\" attributes (except for any global attributes that may "
                   u"apply).";
        }
        text << u" Visit " << outsidelink::kAriaInHtmlAllowed << u" for more information.";
    }
    // The id comes from the role's row and the location from the index that currentAttribute
    // filled in.
    postAtAttributeName(in, error, ariaPostingFlags(in), support->msgId, findingtype::kError, msgcat::kWaiAria, text,
                        index);
    return 1;
}

// Two checks in one: first the advice about compatibility, which is limited in number, then the
// role check, which is not. It does not verify that the attribute is a 1.1 one; the program that
// runs it has to choose the attributes.
int32_t checkAria11Attribute(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    if (!noError(error))
        return 0;
    // There is no current attribute in other program types. The caller is told through the error
    // store, if it gave one, and nothing is marked or counted.
    if (!(in.programType & progtype::kAttribute)) {
        if (error)
            error->setf(builtincore::kWrongProgramTypeCode,
                        u"cannot do this or use this function in this program type: %s", u"runProgram(105)");
        return 0;
    }
    // Done before the message is limited or the attribute examined, so the document is marked as
    // using both WAI-ARIA and its 1.1 attributes in each case. Without a view there is no flags
    // word to change.
    if (view)
        view.docTypeFlagsWord() |= doctype::kAria | doctype::kAria11;
    int32_t index = 0;
    const AttNodeClass *attribute = currentAttribute(view, in, index);
    // Falls back to an empty name without an attribute, so the comparisons below can run and
    // simply do not match.
    const std::u16string_view name = attribute ? attribute->name.view() : std::u16string_view();
    // The three row attributes are treated as one family, and the three column attributes below as
    // another. They tend to appear together, and one shared message covers them.
    const bool rows = cc::equalsNoCase(name, u"aria-rowcount") || cc::equalsNoCase(name, u"aria-rowindex") ||
                      cc::equalsNoCase(name, u"aria-rowspan");
    const bool columns = cc::equalsNoCase(name, u"aria-colcount") || cc::equalsNoCase(name, u"aria-colindex") ||
                         cc::equalsNoCase(name, u"aria-colspan");
    // The ending chooses who shares a count. "aria-rowspan" and "aria-rowcount" both use
    // "waiariaatt11compatmsgcount_3rowatts", whereas "aria-modal" has a counter that ends in its
    // own name.
    StrStoreW counter(u"waiariaatt11compatmsgcount_");
    counter << (rows ? u"3rowatts" : columns ? u"3colatts" : name);
    // The limit holds for each counter: after three messages for the row family, a column
    // attribute still gets its own. The counter goes up on every call, also when nothing more is
    // shown.
    if (incrementVariable(in, counter.view()) <= 3) {
        StrStoreW text(u"The ");
        int32_t msgId = 2017031600;
        // The family text names all three attributes and has its own id, whichever of the three
        // was met; other attributes are named singly under the default id.
        if (rows || columns) {
            appendEnglishList(text, splitAtSpaces(rows ? u"aria-rowcount aria-rowindex aria-rowspan"
                                                       : u"aria-colcount aria-colindex aria-colspan"));
            text << u" attributes are WAI-ARIA 1.1 attributes and are not WAI-ARIA 1.0 compatible.";
            msgId = rows ? 2017031601 : 2017031602;
        } else {
            appendQuoted(text, name) << u" attribute is a WAI-ARIA 1.1 attribute and is not WAI-ARIA 1.0 compatible.";
        }
        // The note in the text has to agree with the limit of 3 tested above.
        text << u" " << native::kShownUpTo3;
        postAtAttributeName(in, error, 17, msgId, findingtype::kMessage, msgcat::kWaiAriaGenCompat, text, index);
    }
    // Runs even when the compatibility message has reached its limit. The result is that of the
    // role check, so a posted compatibility message alone gives 0.
    return checkAriaRoleAttributes(view, in, error);
}

// Supplies the part of the sentence that says where the attributes are out of place. It returns
// constant text that the caller need not release, and never null, so the caller can append it
// directly.
const char16_t *ariaPlacePhrase(InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    AttNodeListClass *nodes = currentTagNodes(in);
    // Without a tag name or its attributes the wording falls back to the neutral "here"; the
    // message itself is not held back.
    if (status.hasError() || !nodes)
        return u"here";
    // An img gets the special wording only for an empty alternative text; otherwise it ends at the
    // common "here".
    if (tag.equalsNoCase(u"img")) {
        const int32_t altIndex = nodes->findAttByName(u"alt");
        // An index of 0 or less means there is no alt attribute, and the list is then not asked
        // for one.
        const AttNodeClass *alt = altIndex > 0 ? nodes->attribute(altIndex) : nullptr;
        // The value must be present and consist of nothing but HTML spaces. That holds for alt=""
        // too, because all_of is true for an empty range, and for alt="  ". An alt attribute
        // without a value does not qualify.
        if (alt && alt->hasValue &&
            std::all_of(alt->valueText.view().begin(), alt->valueText.view().end(), cc::isHtmlSpace))
            return u"with \"img\" elements with alt=\"\"";
    } else if (tag.equalsNoCase(u"input") &&
               inputTypeCodeOrText(trimmedAttributeValue(*nodes, u"type").view()) == inputtype::kHidden) {
        // The type was trimmed and turned into its code before the comparison, so spaces around
        // "hidden" do not matter.
        return u"with \"input\" elements with type=\"hidden\"";
    }
    return u"here";
}

// For elements that may have no such attributes at all, so neither the role nor the list of known
// attributes is consulted. It posts at most one message for a tag, however many of the attributes
// the tag has.
void checkAriaPlacement(InterpreterW &in, ErrorStoreW *error)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    // The count includes position 0, which is no attribute; a count of 1 therefore means a tag
    // without attributes.
    if (!nodes || nodes->nodeCount <= 1)
        return;
    int32_t found = 0;
    // Stops at the first match, so the message points at the first of the attributes in the tag.
    // Zero serves as "not found", which works because attributes start at 1.
    for (int32_t i = 1; i < static_cast<int32_t>(nodes->nodeCount) && !found; ++i) {
        const AttNodeClass *attribute = nodes->attribute(i);
        // Four characters are compared, without the hyphen, so a name like "arialabel" matches as
        // well. That is why the text speaks of "aria*" attributes. The length is checked before
        // the prefix is taken.
        if (attribute && attribute->name.view().size() >= 4 &&
            cc::equalsNoCase(attribute->name.view().substr(0, 4), u"aria"))
            found = i;
    }
    if (!found)
        return;
    // The text asks for all of them to be removed, which makes up for pointing at just one.
    StrStoreW text(u"\"aria*\" attributes must not be used ");
    text << ariaPlacePhrase(in, error) << u". All \"aria*\" attributes should be removed.";
    postAtAttributeName(in, error, ariaPostingFlags(in), -1, findingtype::kError, msgcat::kWaiAria, text, found);
}

// The entry for runProgram 104. Its result tells whether the role check posted a message.
int32_t checkAriaRoleSupport(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Comes before everything else: with accessibility checking off the document is not marked as
    // using WAI-ARIA either. The check for 1.1 attributes has no such condition, so role messages
    // can still arise through it.
    if (!isAccessibilityOn(in) || !noError(error))
        return 0;
    // Reports the misuse through the error store when there is one. The document is not marked in
    // that case, because the mark is set further down.
    if (!(in.programType & progtype::kAttribute)) {
        if (error)
            error->setf(builtincore::kWrongProgramTypeCode,
                        u"cannot do this or use this function in this program type: %s", u"runProgram(104)");
        return 0;
    }
    // The document uses WAI-ARIA: label checks then also accept an "aria-label" on an ancestor.
    if (view)
        view.docTypeFlagsWord() |= native::kAriaDocument;
    // Reached after the document has been marked, so the mark does not depend on the attribute
    // being supported, known or even found.
    return checkAriaRoleAttributes(view, in, error);
}

} // namespace vtl
