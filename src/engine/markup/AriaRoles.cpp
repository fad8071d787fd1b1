// The WAI-ARIA role of the element whose start tag is being checked: the role its role
// attribute names, else the one HTML gives the element implicitly.
#include "engine/markup/AriaRoles.h"

#include "core/CharClass.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "validators/AriaRoleNames.h"
#include "validators/Vocabularies.h"

namespace vtl {

namespace {

namespace role = ariarole;

// Elements whose role depends on nothing but their name (ARIA in HTML, 2025); the implicit roles
// that have no number here (generic, meter, ...) count as none.
struct FixedRole {
    // Compared with the tag name regardless of case.
    const char16_t *element;
    int32_t role;
};
// implicitRole searches this table before its own tests and takes the first match. An element
// whose role depends on attributes or ancestors must therefore stay out of it, or those tests are
// never reached.
constexpr FixedRole kFixedRoles[] = {
    {u"article", role::kArticle},
    {u"aside", role::kComplementary},
    {u"button", role::kButton},
    {u"datalist", role::kListbox},
    {u"details", role::kGroup},
    {u"dialog", role::kDialog},
    {u"dl", role::kList},
    {u"fieldset", role::kGroup},
    {u"figure", role::kFigure},
    {u"form", role::kForm},
    {u"h1", role::kHeading},
    {u"h2", role::kHeading},
    {u"h3", role::kHeading},
    {u"h4", role::kHeading},
    {u"h5", role::kHeading},
    {u"h6", role::kHeading},
    {u"hr", role::kSeparator},
    {u"html", role::kDocument},
    {u"main", role::kMain},
    {u"math", role::kMath},
    {u"menu", role::kList},
    {u"nav", role::kNavigation},
    {u"ol", role::kList},
    {u"optgroup", role::kGroup},
    {u"option", role::kOption},
    {u"output", role::kStatus},
    {u"progress", role::kProgressbar},
    {u"search", role::kSearch},
    {u"table", role::kTable},
    {u"tbody", role::kRowgroup},
    {u"thead", role::kRowgroup},
    {u"tfoot", role::kRowgroup},
    {u"td", role::kCell},
    {u"textarea", role::kTextbox},
    {u"ul", role::kList},
};

bool isNamed(const StrStoreW &name, const char16_t *wanted)
{
    return name.equalsNoCase(wanted);
}

bool hasAttribute(const AttNodeListClass &list, std::u16string_view attribute)
{
    // Position 0 of the list is the tag itself, so a real attribute has an index above 0.
    return list.findAttByName(attribute) > 0;
}

// Gives the role of an input from its type. A list attribute turns the text-like types into a
// combobox: email with list is a combobox, without it a textbox, while number stays a spinbutton
// either way. Types not named here yield -1.
int32_t inputRole(const AttNodeListClass &list)
{
    const int32_t type = inputTypeCodeOrText(trimmedAttributeValue(list, u"type").view());
    const bool listed = hasAttribute(list, u"list");
    switch (type) {
    case inputtype::kButton:
    case inputtype::kImage:
    case inputtype::kReset:
    case inputtype::kSubmit: return role::kButton;
    case inputtype::kCheckbox: return role::kCheckbox;
    case inputtype::kRadio: return role::kRadio;
    case inputtype::kText:
    case inputtype::kEmail:
    case inputtype::kTel:
    case inputtype::kUrl: return listed ? role::kCombobox : role::kTextbox;
    case inputtype::kSearch: return listed ? role::kCombobox : role::kSearchbox;
    case inputtype::kNumber: return role::kSpinbutton;
    case inputtype::kRange: return role::kSlider;
    default: return -1;
    }
}

// header and footer belong to the page unless they stand inside sectioning content.
bool outsideSectioning(const AttNodeListClass &list)
{
    // The empty string ends the array, so new names go before it.
    static const char16_t *const kSectioning[] = {u"article", u"aside", u"main", u"nav", u"section", u""};
    const StructureStoreW *tree = list.host ? list.host->elementTree() : nullptr;
    QzNodeClassW *current = tree ? tree->currentNode : nullptr;
    // Without a current node the position is unknown; the answer is then false, and the element
    // gets no role.
    return current && !current->findAncestorInList(kSectioning, 0);
}

bool inList(const AttNodeListClass &list)
{
    static const char16_t *const kLists[] = {u"ol", u"ul", u""};
    const StructureStoreW *tree = list.host ? list.host->elementTree() : nullptr;
    const QzNodeClassW *current = tree ? tree->currentNode : nullptr;
    // Only the direct parent counts: an li in a div inside a ul is not in a list by this test. A
    // missing tree, node or parent also gives false.
    const QzNodeClassW *parent = current ? current->parent : nullptr;
    const NameValueRecordW *tag = parent ? parent->getElementName() : nullptr;
    return tag && tag->name.isOneOfNoCase(kLists);
}

// An img whose alt text is empty or only white space is decorative and has no role.
bool hasImageRole(const AttNodeListClass &list)
{
    const AttNodeClass *alt = list.attribute(list.findAttByName(u"alt"));
    if (!alt || !alt->hasValue)
        return true;
    // One unit that is not white space is enough to make the image meaningful.
    for (const char16_t c : alt->valueText.view())
        if (!cc::isHtmlSpace(c))
            return true;
    return false;
}

// A section is a region once it is named.
bool hasAccessibleName(const AttNodeListClass &list)
{
    // Presence alone decides; the values are not read.
    return hasAttribute(list, u"aria-label") || hasAttribute(list, u"aria-labelledby") || hasAttribute(list, u"title");
}

} // namespace

// Tells whether a select appears as a list box, which is so with multiple or with a size above 1;
// otherwise implicitRole makes it a combobox.
bool showsListBox(const AttNodeListClass &list)
{
    if (hasAttribute(list, u"multiple"))
        return true;
    const StrStoreW text = trimmedAttributeValue(list, u"size");
    int32_t size = 0;
    for (const char16_t c : text.view()) {
        // Any unit that is not a digit voids the whole size, so "4x" counts as no list box.
        if (c < u'0' || c > u'9')
            return false;
        // Stops growing once the value exceeds 1, since only that matters, so a long row of digits
        // can't overflow. "007" goes 0, 0, 7 and "12" goes 0, 1, 12, while "1" stays at 1.
        size = size > 1 ? size : size * 10 + (c - u'0');
    }
    return size > 1;
}

// Returns a trimmed copy and leaves the attribute unchanged. A missing attribute and an empty one
// both give an empty string, so a caller that must tell them apart has to look the name up itself.
StrStoreW trimmedAttributeValue(const AttNodeListClass &list, std::u16string_view attribute)
{
    StrStoreW value;
    const int32_t index = list.findAttByName(attribute);
    if (const AttNodeClass *node = index > 0 ? list.attribute(index) : nullptr) {
        value = node->valueText;
        value.trimHtmlWhitespace(0);
    }
    return value;
}

// Works the role out at the first call and keeps it. A negative roleCache means "not asked yet"
// and 0 means "no role", so a fruitless search is remembered too. Attributes added after the first
// call no longer change the answer unless roleCache is made negative again.
int32_t AttNodeListClass::elementRole()
{
    if (roleCache >= 0)
        return roleCache;
    if (findAttByName(u"role") > 0) {
        const int32_t named = findAriaRole(trimmedAttributeValue(*this, u"role").view());
        // A role value that findAriaRole doesn't know is passed over, and the element keeps its
        // implicit role.
        if (named > 0)
            return roleCache = named;
    }
    const int32_t implicit = implicitRole();
    // Turns the -1 of implicitRole into 0, since a stored -1 would start the search again at every
    // call.
    return roleCache = implicit < 0 ? 0 : implicit;
}

// Returns the role that follows from the element, its attributes and its place in the tree, or -1
// if there is none. It ignores the role attribute, which elementRole has looked at before.
int32_t AttNodeListClass::implicitRole() const
{
    // The first node carries the element name; the attributes come after it.
    const AttNodeClass *tag = nodes.at(0);
    if (!tag)
        return -1;
    const StrStoreW &name = tag->name;
    for (const FixedRole &fixed : kFixedRoles)
        if (isNamed(name, fixed.element))
            return fixed.role;
    // These are links only when they have a target; without href they have no role.
    if (isNamed(name, u"a") || isNamed(name, u"area") || isNamed(name, u"link"))
        return hasAttribute(*this, u"href") ? role::kLink : -1;
    if (isNamed(name, u"footer"))
        return outsideSectioning(*this) ? role::kContentinfo : -1;
    if (isNamed(name, u"header"))
        return outsideSectioning(*this) ? role::kBanner : -1;
    if (isNamed(name, u"img"))
        return hasImageRole(*this) ? role::kImg : -1;
    if (isNamed(name, u"input"))
        return inputRole(*this);
    if (isNamed(name, u"li"))
        return inList(*this) ? role::kListitem : -1;
    if (isNamed(name, u"section"))
        return hasAccessibleName(*this) ? role::kRegion : -1;
    if (isNamed(name, u"select"))
        return showsListBox(*this) ? role::kListbox : role::kCombobox;
    if (isNamed(name, u"menuitem")) {
        const StrStoreW type = trimmedAttributeValue(*this, u"type");
        if (type.equalsNoCase(u"checkbox"))
            return role::kMenuitemcheckbox;
        // A type that is missing or not recognized gives the plain menuitem role.
        return type.equalsNoCase(u"radio") ? role::kMenuitemradio : role::kMenuitem;
    }
    return -1;
}

} // namespace vtl
