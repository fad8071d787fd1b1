// runProgram 102: the role a role attribute gives is one that ARIA in HTML allows on the element,
// judged by the element's name, its attributes (type, href, alt, list, multiple, size, for) and
// where it stands (a list, a table, a "details" or a "dl" around it); with accessibility checks on,
// a role that only repeats the element's implicit one is pointed out.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/markup/AriaRoles.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "validators/Vocabularies.h"

#include <algorithm>
#include <vector>

namespace vtl {

namespace {

// checkAllowedRole uses this number when the entry allows no role at all, and kInvalidRoleId when
// there is a list the role is not in.
constexpr int32_t kNoEntryRolesId = 2019050700;
constexpr int32_t kInvalidRoleId = 2019050701;
constexpr int32_t kEmptyAltRoleId = 2015082700;
constexpr int32_t kNonEmptyAltRoleId = 2019062500;
constexpr int32_t kImpliedRoleId = 2015082600;
// Goes with the text native::kShownUpTo5 that checkImpliedRole appends, so the two have to change
// together.
constexpr int32_t kImpliedRoleLimit = 5;

// An element's allowed roles (names separated by spaces, none when empty), the words that say
// which form of the element the entry is about, and the role that the entry marks as the one the
// element has anyway (0 for none).
struct RoleEntry {
    // Follows the word "element" or the quoted tag name directly in the messages, so text here
    // starts with its own space. In an InputEntry's withList an empty suffix also means that there
    // is no such entry.
    const char16_t *suffix = u"";
    const char16_t *roles = u"";
    // Only a shortcut: checkImpliedRole also compares the role with the element's implicitRole(),
    // so an entry left at 0 can still lead to the advice about implied roles.
    int32_t implied = 0;
};

// findEntry looks through these rows before its own branches and takes the first match. A name
// that gets a row here therefore never reaches a branch that looks at attributes or place: a row
// for "li" would switch off listItemEntry.
struct NamedEntry {
    const char16_t *element;
    RoleEntry entry;
};

// ARIA in HTML (W3C Recommendation, 2025), the roles each element allows: each list holds the element's implicit
// role too, which is allowed but not recommended. An element that is in no table here takes any
// role; the entries below the table are the elements whose list depends on their attributes or
// their place.
constexpr NamedEntry kPlainEntries[] = {
    {u"article", {u"", u"application article document feed main none presentation region"}},
    {u"aside",
     {u"", u"complementary feed none note presentation region search doc-dedication doc-example doc-footnote "
           u"doc-glossary doc-pullquote doc-tip"}},
    {u"audio", {u"", u"application"}},
    {u"base", {}},
    {u"body", {u"", u"generic"}},
    {u"br", {u"", u"none presentation"}},
    {u"button",
     {u"", u"button checkbox combobox gridcell link menuitem menuitemcheckbox menuitemradio option radio separator "
           u"slider switch tab treeitem"}},
    {u"caption", {u"", u"caption"}},
    {u"col", {}},
    {u"colgroup", {}},
    {u"datalist", {u"", u"listbox"}},
    {u"dd", {}},
    {u"details", {u"", u"group"}},
    {u"dialog", {u"", u"alertdialog dialog"}},
    {u"dl", {u"", u"group list none presentation"}},
    {u"dt", {u"", u"listitem"}},
    {u"embed", {u"", u"application document img none presentation"}},
    {u"fieldset", {u"", u"group none presentation radiogroup"}},
    {u"figcaption", {u"", u"group none presentation"}},
    {u"form", {u"", u"form none presentation search"}},
    {u"h1", {u"", u"heading none presentation tab doc-subtitle"}},
    {u"h2", {u"", u"heading none presentation tab doc-subtitle"}},
    {u"h3", {u"", u"heading none presentation tab doc-subtitle"}},
    {u"h4", {u"", u"heading none presentation tab doc-subtitle"}},
    {u"h5", {u"", u"heading none presentation tab doc-subtitle"}},
    {u"h6", {u"", u"heading none presentation tab doc-subtitle"}},
    {u"head", {}},
    {u"hr", {u"", u"none presentation separator doc-pagebreak"}},
    {u"html", {u"", u"document"}},
    {u"iframe", {u"", u"application document img none presentation"}},
    {u"legend", {}},
    {u"link", {}},
    {u"main", {u"", u"main"}},
    {u"map", {}},
    {u"math", {u"", u"math", ariarole::kMath}},
    {u"menu", {u"", u"directory group list listbox menu menubar none presentation radiogroup tablist toolbar tree"}},
    {u"meta", {}},
    {u"meter", {u"", u"meter"}},
    {u"nav",
     {u"", u"menu menubar navigation none presentation tablist doc-index doc-pagelist doc-toc", ariarole::kNavigation}},
    {u"noscript", {}},
    {u"object", {u"", u"application document img"}},
    {u"ol", {u"", u"directory group list listbox menu menubar none presentation radiogroup tablist toolbar tree"}},
    {u"optgroup", {u"", u"group"}},
    {u"option", {u"", u"option"}},
    {u"param", {}},
    {u"picture", {}},
    {u"progress", {u"", u"progressbar"}},
    {u"script", {}},
    {u"search", {u"", u"form group none presentation region search"}},
    {u"section",
     {u"", u"alert alertdialog application banner complementary contentinfo dialog document feed group log main "
           u"marquee navigation none note presentation region search status tabpanel doc-abstract "
           u"doc-acknowledgments doc-afterword doc-appendix doc-bibliography doc-chapter doc-colophon doc-conclusion "
           u"doc-credit doc-credits doc-dedication doc-endnotes doc-epigraph doc-epilogue doc-errata doc-example "
           u"doc-foreword doc-glossary doc-index doc-introduction doc-notice doc-pagelist doc-part doc-preface "
           u"doc-prologue doc-pullquote doc-qna doc-toc"}},
    {u"slot", {}},
    {u"source", {}},
    {u"style", {}},
    {u"template", {}},
    {u"textarea", {u"", u"textbox"}},
    {u"title", {}},
    {u"track", {}},
    {u"ul", {u"", u"directory group list listbox menu menubar none presentation radiogroup tablist toolbar tree"}},
    {u"video", {u"", u"application"}},
    {u"wbr", {u"", u"none presentation"}},
};

constexpr RoleEntry kLinkWithHref{
    u" with an \"href\" attribute",
    u"button checkbox link menuitem menuitemcheckbox menuitemradio option radio switch tab "
    u"treeitem doc-backlink doc-biblioref doc-glossref doc-noteref"};
// With a single name in the list, checkAllowedRole words its message as "The only valid role for".
constexpr RoleEntry kAreaWithHref{u" with an \"href\" attribute", u"link"};
constexpr RoleEntry kAreaWithoutHref{u" without an \"href\" attribute", u"button generic link"};
constexpr RoleEntry kDefinitionListChild{u" that is a child of a \"dl\" element", u"none presentation"};
// The footer and header pairs are told apart by implicitRole() in findEntry. Only the page form
// has a landmark role to mark as implied; the section form leaves the field at 0.
constexpr RoleEntry kPageFooter{u" outside sectioning content", u"contentinfo group none presentation doc-footnote",
                                ariarole::kContentinfo};
constexpr RoleEntry kSectionFooter{u" inside sectioning content", u"generic group none presentation doc-footnote"};
constexpr RoleEntry kPageHeader{u" outside sectioning content", u"banner group none presentation", ariarole::kBanner};
constexpr RoleEntry kSectionHeader{u" inside sectioning content", u"generic group none presentation"};
constexpr RoleEntry kListItem{u" in a list with the \"list\" role", u"listitem"};
constexpr RoleEntry kSingleSelect{u" without \"multiple\" and with no \"size\" above 1", u"combobox menu",
                                  ariarole::kCombobox};
constexpr RoleEntry kMultipleSelect{u" with \"multiple\" or a \"size\" above 1", u"listbox", ariarole::kListbox};
// An empty role list is not the same as having no entry: here every role is reported, while a null
// entry lets every role pass.
constexpr RoleEntry kDetailsSummary{u" that summarizes its \"details\" element", u""};
constexpr RoleEntry kSelectedContent{u" inside the button of a \"select\" element", u""};
// The list leaves out "none" and "presentation", because imageEntry returns no entry for those two
// role numbers and checkImageRole reports them when there is alt text.
constexpr RoleEntry kNamedImage{u" with an accessible name",
                                u"button checkbox img link math menuitem menuitemcheckbox menuitemradio meter option "
                                u"progressbar radio scrollbar separator slider switch tab treeitem doc-cover",
                                ariarole::kImg};
// imageEntry returns before it gets here when the role number is that of "none" or "presentation".
// The two names stay in the list so that the message about another role names them as valid.
constexpr RoleEntry kUnnamedImage{u" without alt text or an accessible name", u"img none presentation", ariarole::kImg};
constexpr RoleEntry kLabelForControl{u" that labels a control through \"for\"", u""};
// One entry serves both kinds of table, since a row has the same role in each; cells and headers
// need an entry for each kind.
constexpr RoleEntry kTableRow{u" in a table with the \"table\", \"grid\" or \"treegrid\" role", u"row"};
constexpr RoleEntry kTableCell{u" in a table with the \"table\" role", u"cell", ariarole::kCell};
constexpr RoleEntry kGridCell{u" in a table with the \"grid\" or \"treegrid\" role", u"gridcell"};
constexpr RoleEntry kTableHeader{u" in a table with the \"table\" role", u"cell columnheader rowheader"};
constexpr RoleEntry kGridHeader{u" in a table with the \"grid\" or \"treegrid\" role",
                                u"columnheader gridcell rowheader"};

// input by the type code of attribute-value check 27 (1 image ... 24 color); the types that take
// a list have a second entry for an input with a "list" attribute.
struct InputEntry {
    // Must agree with what inputTypeCodeOrText returns. A code without a row, such as 3, gives no
    // entry, and the role is then not checked against a list.
    int32_t code;
    RoleEntry entry;
    // Left as {} for a type whose roles do not change with a "list" attribute; inputEntry then
    // stays with the plain entry.
    RoleEntry withList;
};
constexpr const char16_t *kButtonInputRoles = u"button checkbox combobox gridcell link menuitem menuitemcheckbox "
                                              u"menuitemradio option radio separator slider switch tab treeitem";
constexpr RoleEntry kComboText{u" with type=\"text\" and \"list\" attribute", u"combobox", ariarole::kCombobox};
constexpr InputEntry kInputEntries[] = {
    {1,
     {u" with type=\"image\"",
      u"button checkbox gridcell link menuitem menuitemcheckbox menuitemradio option radio separator slider switch "
      u"tab treeitem",
      ariarole::kButton},
     {}},
    {2, {u" with type=\"file\"", u""}, {}},
    {4,
     {u" with type=\"text\" and no \"list\" attribute", u"combobox searchbox spinbutton textbox", ariarole::kTextbox},
     kComboText},
    {5, {u" with type=\"checkbox\"", u"button checkbox menuitemcheckbox option switch", ariarole::kCheckbox}, {}},
    {6, {u" with type=\"radio\"", u"menuitemradio radio", ariarole::kRadio}, {}},
    {7, {u" with type=\"password\"", u""}, {}},
    {8, {u" with type=\"hidden\"", u""}, {}},
    {9, {u" with type=\"submit\"", kButtonInputRoles, ariarole::kButton}, {}},
    {10, {u" with type=\"reset\"", kButtonInputRoles, ariarole::kButton}, {}},
    {11, {u" with type=\"button\"", kButtonInputRoles, ariarole::kButton}, {}},
    {12,
     {u" with type=\"search\" and no \"list\" attribute", u"searchbox", ariarole::kSearchbox},
     {u" with type=\"search\" and \"list\" attribute", u"combobox", ariarole::kCombobox}},
    {13,
     {u" with type=\"tel\" and no \"list\" attribute", u"textbox", ariarole::kTextbox},
     {u" with type=\"tel\" and \"list\" attribute", u"combobox", ariarole::kCombobox}},
    {14,
     {u" with type=\"url\" and no \"list\" attribute", u"textbox", ariarole::kTextbox},
     {u" with type=\"url\" and \"list\" attribute", u"combobox", ariarole::kCombobox}},
    {15,
     {u" with type=\"email\" and no \"list\" attribute", u"textbox", ariarole::kTextbox},
     {u" with type=\"email\" and \"list\" attribute", u"combobox", ariarole::kCombobox}},
    {16, {u" with type=\"datetime\"", u""}, {}},
    {17, {u" with type=\"date\"", u""}, {}},
    {18, {u" with type=\"month\"", u""}, {}},
    {19, {u" with type=\"week\"", u""}, {}},
    {20, {u" with type=\"time\"", u""}, {}},
    {21, {u" with type=\"datetime-local\"", u""}, {}},
    {22, {u" with type=\"number\"", u"spinbutton", ariarole::kSpinbutton}, {}},
    {23, {u" with type=\"range\"", u"slider", ariarole::kSlider}, {}},
    {24, {u" with type=\"color\"", u""}, {}},
};

bool hasAttribute(const AttNodeListClass &nodes, std::u16string_view name)
{
    // Attribute positions count from 1, so 0 or less means not found. Only presence counts:
    // href="" is enough to make a link.
    return nodes.findAttByName(name) > 0;
}

// The element that holds the current one in the element tree.
const QzNodeClassW *parentElement(CheckView view, const InterpreterW &in)
{
    const StructureStoreW *tree = view ? view.structure() : nullptr;
    // Without a tree no parent is known, and the entries that depend on the parent's name are not
    // applied.
    if (!tree)
        return nullptr;
    // In these programs the current node is itself the element around the text or event, so it is
    // returned as it stands.
    if (in.programType & (progtype::kText | progtype::kEndTag | progtype::kNestedEvent))
        return tree->currentNode;
    // Here lastElement is taken as the current element, so the answer is one step up. Returning
    // lastElement itself would make a div look for the "dl" in its own name.
    return tree->lastElement ? tree->lastElement->parent : nullptr;
}

bool isNamed(const QzNodeClassW *node, std::u16string_view name)
{
    // Callers hand over the result of parentElement untested, so a null node gets as far as
    // elementNameOf. listItemEntry relies on a match here before it dereferences the node.
    return cc::equalsNoCase(elementNameOf(node), name);
}

// The first word of an element's role attribute; empty when it has none.
std::u16string_view explicitRole(const QzNodeClassW &node)
{
    // The words are views into the attribute's own text, not into the vector, so the returned word
    // outlives the vector but not the node's value. role="grid table" gives "grid".
    const StrStoreW *value = node.getAttributeValueNoCase(u"role", -1);
    const std::vector<std::u16string_view> words =
        value ? splitAtSpaces(value->view()) : std::vector<std::u16string_view>();
    return words.empty() ? std::u16string_view() : words.front();
}

// An li keeps to the listitem role while its list is exposed as a list.
const RoleEntry *listItemEntry(CheckView view, const InterpreterW &in)
{
    const QzNodeClassW *list = parentElement(view, in);
    // An li outside these three parents takes any role.
    if (!isNamed(list, u"ol") && !isNamed(list, u"ul") && !isNamed(list, u"menu"))
        return nullptr;
    const std::u16string_view role = explicitRole(*list);
    // With <ul role="tablist"> the result is null and an li may be a tab; with a plain <ul> the
    // same role="tab" is reported, because kListItem allows only "listitem".
    return role.empty() || cc::equalsNoCase(role, u"list") ? &kListItem : nullptr;
}

// The rows and cells of a table keep to their roles while the table is exposed as a table, a grid
// or a treegrid: without a role attribute it is a table.
enum class TableKind { Other, Table, Grid };
// Climbs from the parent to the nearest table, so a cell of a nested table is judged by the inner
// one. Other stands both for no table around the element and for a table with some other role,
// such as "presentation"; in either case the callers drop the restriction.
TableKind tableKind(CheckView view, const InterpreterW &in)
{
    const QzNodeClassW *node = parentElement(view, in);
    while (node && !isNamed(node, u"table"))
        node = node->parent;
    if (!node)
        return TableKind::Other;
    const std::u16string_view role = explicitRole(*node);
    if (role.empty() || cc::equalsNoCase(role, u"table"))
        return TableKind::Table;
    // Only the first word of the role was kept, so the words after it have no influence on the
    // kind.
    return cc::equalsNoCase(role, u"grid") || cc::equalsNoCase(role, u"treegrid") ? TableKind::Grid : TableKind::Other;
}

// The flag is true for th and false for td. A header cell may also be a plain cell, or a gridcell
// in a grid, which is why its lists are the longer ones.
const RoleEntry *cellEntry(CheckView view, const InterpreterW &in, bool header)
{
    switch (tableKind(view, in)) {
    case TableKind::Table: return header ? &kTableHeader : &kTableCell;
    case TableKind::Grid: return header ? &kGridHeader : &kGridCell;
    default: return nullptr;
    }
}

const RoleEntry *inputEntry(AttNodeListClass &nodes)
{
    // The type is trimmed before it is looked up, so spaces around the value do not change the
    // code.
    const int32_t code = inputTypeCodeOrText(trimmedAttributeValue(nodes, u"type").view());
    // The second entry is used only when the "list" attribute is present and the type has such an
    // entry. type="email" with a list allows just "combobox"; type="range" with a list has an
    // empty withList and keeps "slider".
    for (const InputEntry &input : kInputEntries)
        if (input.code == code)
            return hasAttribute(nodes, u"list") && *input.withList.suffix ? &input.withList : &input.entry;
    return nullptr;
}

// An img with an empty alt text is decorative, which checkImageRole judges; otherwise its list
// depends on whether it has a name.
const RoleEntry *imageEntry(AttNodeListClass &nodes, int32_t role)
{
    // These two roles are judged by checkImageRole alone. An img with no alt attribute passes
    // there as well, so role="none" on it is accepted without a message.
    if (role == ariarole::kNone || role == ariarole::kPresentation)
        return nullptr;
    const AttNodeClass *alt = nodes.attribute(nodes.findAttByName(u"alt"));
    const bool altText = alt && !trimmedAttributeValue(nodes, u"alt").isEmpty();
    // A second look at the list would report the same role twice, since checkImageRole has already
    // reported any role but "none" and "presentation" for alt="".
    if (alt && !altText)
        return nullptr;
    // A blank aria-label gives no name, but aria-labelledby counts by its presence, without
    // following its references. An img with only aria-label=" " is unnamed, so role="button" on it
    // is an error.
    const bool named =
        altText || !trimmedAttributeValue(nodes, u"aria-label").isEmpty() || hasAttribute(nodes, u"aria-labelledby");
    return named ? &kNamedImage : &kUnnamedImage;
}

// The entry of the current element, or null when it takes any role.
const RoleEntry *findEntry(CheckView view, const InterpreterW &in, std::u16string_view tag, AttNodeListClass &nodes)
{
    // Quick way out for names that no row or branch below can match: setting bit 0x20 makes an
    // ASCII letter lower case, so "X" becomes "x", which is above "w". A new element starting with
    // x, y or z needs this bound raised first.
    if (tag.empty() || !cc::isAsciiLetter(tag[0]) || (tag[0] | 0x20) > u'w')
        return nullptr;
    for (const NamedEntry &plain : kPlainEntries)
        if (cc::equalsNoCase(tag, plain.element))
            return &plain.entry;
    // An a without href is not a link and takes any role, whereas an area without href still has a
    // list of its own.
    if (cc::equalsNoCase(tag, u"a"))
        return hasAttribute(nodes, u"href") ? &kLinkWithHref : nullptr;
    if (cc::equalsNoCase(tag, u"area"))
        return hasAttribute(nodes, u"href") ? &kAreaWithHref : &kAreaWithoutHref;
    // Only the direct parent counts: a div one level deeper, inside another div of the "dl", takes
    // any role.
    if (cc::equalsNoCase(tag, u"div"))
        return isNamed(parentElement(view, in), u"dl") ? &kDefinitionListChild : nullptr;
    // Whether the footer stands in sectioning content is not worked out here; the implicit role
    // already carries the answer, as it does for header below.
    if (cc::equalsNoCase(tag, u"footer"))
        return nodes.implicitRole() == ariarole::kContentinfo ? &kPageFooter : &kSectionFooter;
    if (cc::equalsNoCase(tag, u"header"))
        return nodes.implicitRole() == ariarole::kBanner ? &kPageHeader : &kSectionHeader;
    if (cc::equalsNoCase(tag, u"label"))
        return hasAttribute(nodes, u"for") ? &kLabelForControl : nullptr;
    if (cc::equalsNoCase(tag, u"li"))
        return listItemEntry(view, in);
    if (cc::equalsNoCase(tag, u"select"))
        return showsListBox(nodes) ? &kMultipleSelect : &kSingleSelect;
    // A summary whose parent is not a "details" has no entry and so takes any role.
    if (cc::equalsNoCase(tag, u"summary"))
        return isNamed(parentElement(view, in), u"details") ? &kDetailsSummary : nullptr;
    if (cc::equalsNoCase(tag, u"selectedcontent"))
        return isNamed(parentElement(view, in), u"button") ? &kSelectedContent : nullptr;
    if (cc::equalsNoCase(tag, u"td"))
        return cellEntry(view, in, false);
    if (cc::equalsNoCase(tag, u"th"))
        return cellEntry(view, in, true);
    // A row needs only to know that its table is exposed as some kind of table, so the table and
    // grid cases share one entry.
    if (cc::equalsNoCase(tag, u"tr"))
        return tableKind(view, in) == TableKind::Other ? nullptr : &kTableRow;
    if (cc::equalsNoCase(tag, u"input"))
        return inputEntry(nodes);
    // Elements named nowhere above, such as span or a custom element, come out here and take any
    // role.
    return nullptr;
}

// One separating space unless either side has one there already.
void appendSentence(StrStoreW &text, std::u16string_view sentence)
{
    // This view looks into the text that is about to grow, so it is read before the append and not
    // used after it.
    const std::u16string_view own = text.view();
    if (!own.empty() && !sentence.empty() && own.back() != u' ' && sentence.front() != u' ')
        text << u" ";
    text << sentence;
}

// The role number: -1 when the variable is missing.
int32_t roleNumberOf(InterpreterW &in)
{
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"roletype"));
    if (!record)
        return -1;
    const VariableStore &value = record->value;
    // A value of any other type gives 0 rather than -1. The test of entry->implied against 0 in
    // checkRole keeps such a role from matching entries that mark no implied role.
    if (value.isInt() || value.isString() || value.type() == VariableStore::kDouble)
        return value.readInt();
    return 0;
}

// The role as written; empty when the variable gives none.
StrStoreW roleNameOf(InterpreterW &in)
{
    StrStoreW name;
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"rolename"));
    if (!record)
        return name;
    const VariableStore &value = record->value;
    // A string variable without a slot leaves the name empty, and checkRole then falls back on the
    // attribute's own text.
    if (value.isString() && value.stringSlot())
        name = *value.stringSlot();
    else if (value.isInt())
        appendIntegerText(name, value.intValue());
    else if (value.type() == VariableStore::kDouble)
        appendFixedText(name, value.doubleValue(), 2);
    return name;
}

// What the steps of checkRole share. The checks run in a fixed order on one object: checkImageRole
// and the entry may set implied, the entry sets suffix, and checkImpliedRole reads both at the
// end.
struct RoleCall {
    // Stays below 0 when the number is unknown, which keeps checkImpliedRole from comparing it
    // with the implicit role.
    int32_t role = -1;
    StrStoreW name;
    StrStoreW tag;
    StrStoreW suffix;
    // Null outside attribute programs; the messages are then posted without a location.
    AttNodeClass *attribute = nullptr;
    // checkRole raises this to 21, which is 5 with the bit 16 added, when accessibility checks are
    // on.
    uint32_t options = 5;
    bool implied = false;
};

void postRoleMessage(InterpreterW &in, ErrorStoreW *error, const RoleCall &call, uint32_t options, int32_t msgId,
                     uint32_t type, const StrStoreW &text)
{
    // Filled only when there is an attribute; without one, postNative gets a null location instead
    // of this empty record.
    LocationRecord where;
    if (call.attribute)
        getAttValueLocation(where, *call.attribute);
    postNative(in, error, options, msgId, type, msgcat::kWaiAria, text, call.attribute ? &where : nullptr);
}

// Messages A and B: a role that an img's alt text rules out.
void checkImageRole(InterpreterW &in, ErrorStoreW *error, RoleCall &call, AttNodeListClass &nodes)
{
    const int32_t altIndex = nodes.findAttByName(u"alt");
    const AttNodeClass *alt = altIndex > 0 ? nodes.attribute(altIndex) : nullptr;
    // Without an alt attribute nothing here applies, and imageEntry chooses the list by the other
    // naming attributes.
    if (!alt)
        return;
    const std::u16string_view altText = alt->valueText.view();
    // all_of is true for an empty range, so alt="" and alt="  " both count as empty. An alt
    // written without any value does not, because hasValue is required.
    const bool emptyAlt = alt->hasValue && std::all_of(altText.begin(), altText.end(), cc::isHtmlSpace);
    const bool extended = in.engine && isExtendedMessagesEnabled(in);
    const bool decorative = call.role == ariarole::kPresentation || call.role == ariarole::kNone;
    // The opening words are the same for both messages, so they are built before it is known
    // whether one is needed; the early returns below simply drop them.
    StrStoreW text(u"The ");
    appendQuoted(text, call.name.view()) << u" role is not a valid role for this ";
    appendQuoted(text, call.tag.view());
    // With alt="" only the decorative roles pass: role="none" ends here in silence, role="button"
    // is reported.
    if (emptyAlt) {
        if (decorative)
            return;
        text << u" element with alt=\"\".";
        if (extended) {
            StrStoreW more(u"Only the \"presentation\" or \"none\" role is valid for ");
            appendQuoted(more, call.tag.view()) << u" when alt=\"\" (otherwise any role value is valid).";
            appendSentence(text, more.view());
        }
        postRoleMessage(in, error, call, call.options, kEmptyAltRoleId, findingtype::kError, text);
        return;
    }
    // Not an error, just redundant. The flag leaves the message to checkImpliedRole, which runs
    // only with accessibility checks on.
    if (call.role == ariarole::kImg) {
        call.implied = true;
        return;
    }
    // Other roles are left to the list of kNamedImage: role="button" with alt="Save" passes both
    // steps, while role="table" passes here and is reported by checkAllowedRole.
    if (!decorative)
        return;
    text << u" element with non-empty alt text.";
    if (extended) {
        StrStoreW more(u"The \"presentation\" and \"none\" roles are not valid for ");
        appendQuoted(more, call.tag.view())
            << u" when the \"alt\" attribute specifies non-empty alt text. Use any role except these or set the alt "
               u"text to be empty (alt=\"\").";
        appendSentence(text, more.view());
    }
    postRoleMessage(in, error, call, call.options, kNonEmptyAltRoleId, findingtype::kError, text);
}

// Step 6: the role is one of the allowed ones.
void checkAllowedRole(InterpreterW &in, ErrorStoreW *error, const RoleCall &call, std::u16string_view roles)
{
    const std::vector<std::u16string_view> allowed = splitAtSpaces(roles);
    // The name is compared as a whole and without regard to case, so "Button" matches "button".
    // With an empty list the loop finds nothing and every role goes on to the error.
    for (const std::u16string_view role : allowed)
        if (cc::equalsNoCase(call.name.view(), role))
            return;
    StrStoreW text(u"The ");
    appendQuoted(text, call.name.view()) << u" role is not a valid role for the ";
    appendQuoted(text, call.tag.view()) << u" element" << call.suffix << u". ";
    int32_t msgId = kInvalidRoleId;
    // The wording follows the length of the list: none as for legend, one as for main, several as
    // for button. Only the first case changes the message number.
    if (allowed.empty()) {
        msgId = kNoEntryRolesId;
        text << u"The ";
        appendQuoted(text, call.tag.view())
            << u" element" << call.suffix << u" does not have any allowed ARIA role attribute values so the ";
        appendQuoted(text, call.attribute ? call.attribute->name.view() : std::u16string_view())
            << u" attribute should be removed.";
    } else if (allowed.size() == 1) {
        text << u"The only valid role for ";
        appendQuoted(text, call.tag.view()) << call.suffix << u" is role=";
        appendQuoted(text, allowed[0]) << u".";
    } else {
        text << u"The valid roles for ";
        appendQuoted(text, call.tag.view()) << call.suffix << u" are: ";
        appendEnglishList(text, allowed);
        text << u".";
    }
    StrStoreW visit(u"Visit ");
    visit << outsidelink::kAriaInHtml << u" for more information.";
    // The sentences for one or several roles end in a full stop without a space; appendSentence
    // adds the missing one.
    appendSentence(text, visit.view());
    postRoleMessage(in, error, call, call.options, msgId, findingtype::kError, text);
}

// Step 7: message C, a role the element has anyway.
void checkImpliedRole(InterpreterW &in, ErrorStoreW *error, RoleCall &call, AttNodeListClass *nodes)
{
    // Catches the elements whose entry marks no implied role, or that have no entry. The caller
    // passes null nodes when the tag name is unknown, and a role of -1 is never compared.
    if (!call.implied && nodes && call.role >= 0 && nodes->implicitRole() == call.role)
        call.implied = true;
    // The flag is tested first so that only redundant roles move the counter. Values up to 5 let
    // the message through; from 6 on it is held back while the counter still rises.
    if (!call.implied || incrementVariable(in, u"arianotneedmsgdisplaycount") > kImpliedRoleLimit)
        return;
    StrStoreW text(u"In most cases setting the default implicit ARIA role for an element, like role=");
    appendQuoted(text, call.name.view()) << u" for ";
    appendQuoted(text, call.tag.view()) << u" elements" << call.suffix;
    if (in.engine && isExtendedMessagesEnabled(in)) {
        text << u", is unnecessary and not recommended because these properties are already set by the browser. "
                u"Consider removing (not setting) the default implicit ARIA role ";
        appendQuoted(text, call.name.view()) << u".";
    } else {
        text << u", is not recommended.";
    }
    appendSentence(text, native::kShownUpTo5);
    // The options are fixed at 21 because this step runs only with accessibility on, when
    // call.options holds the same value.
    postRoleMessage(in, error, call, 21, kImpliedRoleId, findingtype::kWarning, text);
}

} // namespace

void checkRole(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    // Stands in for a missing store so that getTagName has somewhere to put its status. The
    // messages are posted with the caller's pointer, which may be null.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    RoleCall call;
    call.role = roleNumberOf(in);
    call.name = roleNameOf(in);
    AttNodeListClass *nodes = currentTagNodes(in);
    // The current index points at the role attribute only while an attribute or its value is being
    // handled. Both the index and the node are tested before the attribute is taken.
    if (nodes && view && (in.programType & (progtype::kAttribute | progtype::kAttributeValue)))
        call.attribute = view.currentAttIndex() > 0 && nodes->attribute(view.currentAttIndex())
                             ? nodes->getAt(view.currentAttIndex())
                             : nullptr;
    // The variable has precedence; the attribute's text fills in only when the variable is missing
    // or empty.
    if (call.name.isEmpty() && call.attribute)
        call.name = call.attribute->valueText;
    call.tag = getTagName(in, status);
    const bool accessibility = isAccessibilityOn(in);
    if (accessibility)
        call.options = 21;

    // Without attributes or a tag name there is no entry to choose, and none of the role lists is
    // applied.
    if (nodes && call.tag.isNotEmpty()) {
        const bool image = call.tag.equalsNoCase(u"img");
        // Has to come before the entry is chosen, because imageEntry keeps quiet about the cases
        // reported here.
        if (image)
            checkImageRole(in, error, call, *nodes);
        const RoleEntry *entry = image ? imageEntry(*nodes, call.role) : findEntry(view, in, call.tag.view(), *nodes);
        if (entry) {
            call.suffix = entry->suffix;
            // An earlier true from checkImageRole is kept. The test against 0 is needed because 0
            // means no marked role and could otherwise equal a role number of 0.
            call.implied = call.implied || (entry->implied != 0 && entry->implied == call.role);
        }
        if (entry)
            checkAllowedRole(in, error, call, entry->roles);
    }
    // Runs last, when suffix and implied are settled. Errors about roles that are not allowed do
    // not depend on this setting; only the advice does.
    if (accessibility)
        checkImpliedRole(in, error, call, call.tag.isNotEmpty() ? nodes : nullptr);
}

} // namespace vtl
