// runProgram 102: the role a role attribute gives is one that ARIA in HTML allows on the element,
// judged by the element's name, its type, href, alt and list attributes and its parent; with
// accessibility checks on, a role that only repeats the element's implicit one is pointed out.
#include "rules/NativeChecksII.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/AriaRoles.h"
#include "engine/BuiltinCores.h"
#include "engine/HtmlTokenClass.h"
#include "engine/MsgPost.h"
#include "engine/StructureStoreW.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "platform/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "validators/Vocabularies.h"

#include <algorithm>
#include <vector>

namespace vtl {

namespace {

// Decides whether the role given to the current element is acceptable, using tables of allowed
// roles chosen by element name and, for some elements, by other attributes or the parent.
// process_runProgramAux102 gathers the role, tag and attribute into one RoleCall, which the later
// steps share. An img is judged by its alt text; other elements go through findEntry, and the
// entry found supplies the list that checkAllowedRole compares with. These steps also set the
// suffix and the implied mark that checkImpliedRole reads, so that check has to come last.
constexpr int32_t kNoEntryRolesId = 2019050700;
constexpr int32_t kInvalidRoleId = 2019050701;
constexpr int32_t kEmptyAltRoleId = 2015082700;
constexpr int32_t kNonEmptyAltRoleId = 2019062500;
constexpr int32_t kImpliedRoleId = 2015082600;
// Compared after the counter is raised, so five messages appear. The closing sentence of the
// message states the same number, and the two must change together.
constexpr int32_t kImpliedRoleLimit = 5;

// An element's allowed roles (names separated by spaces, none when empty), the words that say
// which form of the element the entry is about, and the role that the entry marks as the one the
// element has anyway (0 for none).
struct RoleEntry {
    // Starts with a space when not empty, because it is appended directly after the quoted tag or
    // the word "element".
    const char16_t *suffix = u"";
    // An empty list forbids every role. That differs from having no entry, which leaves the role
    // unjudged unless the element is in kNoRoleElements.
    const char16_t *roles = u"";
    int32_t implied = 0;
};

struct NamedEntry {
    const char16_t *element;
    RoleEntry entry;
};

// The elements whose entry depends on nothing but the name.
constexpr NamedEntry kPlainEntries[] = {
    {u"article", {u"", u"article application document feed main none presentation region"}},
    {u"aside", {u"", u"complementary feed none note search presentation region"}},
    {u"audio", {u"", u"application"}},
    {u"body", {u"", u"document application"}},
    {u"datalist", {u"", u"listbox"}},
    {u"details", {u"", u"group"}},
    {u"dialog", {u"", u"dialog alert alertdialog application log marquee status"}},
    {u"dl", {u"", u"group list none presentation"}},
    {u"embed", {u"", u"application document img none presentation"}},
    {u"fieldset", {u"", u"group none presentation"}},
    {u"figcaption", {u"", u"group none presentation"}},
    {u"figure", {u"", u"figure group none presentation"}},
    {u"footer", {u"", u"contentinfo group none presentation"}},
    {u"form", {u"", u"form none presentation search"}},
    {u"h1", {u"", u"heading none presentation tab"}},
    {u"h2", {u"", u"heading none presentation tab"}},
    {u"h3", {u"", u"heading none presentation tab"}},
    {u"h4", {u"", u"heading none presentation tab"}},
    {u"h5", {u"", u"heading none presentation tab"}},
    {u"h6", {u"", u"heading none presentation tab"}},
    {u"header", {u"", u"banner group none presentation"}},
    {u"hr", {u"", u"none presentation separator"}},
    {u"iframe", {u"", u"application document img none presentation"}},
    {u"link", {u"", u"link"}},
    {u"main", {u"", u"main presentation"}},
    {u"math", {u"", u"math", ariarole::kMath}},
    {u"meter", {u"", u"progressbar"}},
    {u"nav", {u"", u"navigation presentation"}},
    {u"object", {u"", u"application document img none presentation"}},
    {u"ol", {u"", u"directory group list listbox menu menubar none presentation radiogroup tablist toolbar tree"}},
    {u"optgroup", {u"", u"group"}},
    {u"option", {u"", u"option menuitem menuitemradio separator"}},
    {u"progress", {u"", u"progressbar"}},
    {u"section",
     {u"", u"alert alertdialog application banner complementary contentinfo dialog document feed log main marquee "
           u"navigation none presentation region search status tabpanel"}},
    {u"select", {u"", u"listbox menu"}},
    {u"summary", {u"", u"button"}},
    {u"svg", {u"", u"application document group img presentation"}},
    {u"textarea", {u"", u"textbox"}},
    {u"ul", {u"", u"directory group list listbox menu menubar none presentation radiogroup tablist toolbar tree"}},
    {u"video", {u"", u"application"}},
};

// Elements that take no role at all; consulted only for elements without an entry.
const char16_t *const kNoRoleElements[] = {u"meta",  u"script",  u"style",    u"source",   u"param",    u"track",
                                           u"label", u"map",     u"col",      u"colgroup", u"head",     u"html",
                                           u"picture", u"title", u"base",     u"keygen",   u"noscript", u"template",
                                           u"caption", u"legend", u"slot",    u""};

// Applies only when href is present; an a element without it has no entry, so its role is not
// compared with any list.
constexpr RoleEntry kLinkWithHref{u" with an \"href\" attribute",
                                  u"button checkbox link menuitem menuitemcheckbox menuitemradio option radio switch tab "
                                  u"treeitem"};
constexpr RoleEntry kAreaWithHref{u" with an \"href\" attribute", u"link"};
constexpr RoleEntry kMenuButton{u" with type=\"menu\"", u"button link menuitem menuitemcheckbox menuitemradio radio"};
constexpr RoleEntry kButton{u"", u"button checkbox link menuitem menuitemcheckbox menuitemradio option radio switch tab"};
constexpr RoleEntry kListItem{u" with a parent of \"ol\" or \"ul\"",
                              u"listitem menuitem menuitemcheckbox menuitemradio none option presentation radio "
                              u"separator tab treeitem"};
constexpr RoleEntry kToolbarMenu{u" with type=\"toolbar\"", u"toolbar", ariarole::kToolbar};
// Covers a menu with no type as well as one with any type other than toolbar.
constexpr RoleEntry kOtherMenu{u" without type=\"toolbar\"", u"menu directory list listbox menubar tablist tabpanel tree"};
constexpr RoleEntry kCommandItem{u" with type=\"command\"", u"menuitem", ariarole::kMenuitem};
constexpr RoleEntry kCheckboxItem{u" with type=\"checkbox\"", u"menuitemcheckbox", ariarole::kMenuitemcheckbox};
constexpr RoleEntry kRadioItem{u" with type=\"radio\"", u"menuitemradio", ariarole::kMenuitemradio};
// Allows the same role as kCommandItem and differs only in its wording. It serves a missing type
// and also any type that is not command, checkbox or radio.
constexpr RoleEntry kDefaultItem{u" with type=\"command\" (the missing value default)", u"menuitem",
                                 ariarole::kMenuitem};

// input by the type code of attribute-value check 27 (1 image ... 24 color); the types that take
// a list have a second entry for an input with a "list" attribute.
struct InputEntry {
    // The numbers have to agree with what inputTypeCodeOrText returns. Codes 3 and 21 have no row,
    // so an input with one of them gets no entry.
    int32_t code;
    RoleEntry entry;
    // Left as {} for types without a separate list form; inputEntry recognises that by the empty
    // suffix.
    RoleEntry withList;
};
// Kept apart from the table only for length; it is the list form of the type="text" row.
constexpr RoleEntry kComboText{u" with type=\"text\" and \"list\" attribute", u"combobox", ariarole::kCombobox};
constexpr InputEntry kInputEntries[] = {
    {1,
     {u" with type=\"image\"", u"button link menuitem menuitemcheckbox menuitemradio radio switch", ariarole::kButton},
     {}},
    {2, {u" with type=\"file\"", u""}, {}},
    {4, {u" with type=\"text\" and no \"list\" attribute", u"textbox", ariarole::kTextbox}, kComboText},
    {5, {u" with type=\"checkbox\"", u"button checkbox menuitemcheckbox option switch", ariarole::kCheckbox}, {}},
    {6, {u" with type=\"radio\"", u"menuitemradio radio", ariarole::kRadio}, {}},
    {7, {u" with type=\"password\"", u"textbox", ariarole::kTextbox}, {}},
    {8, {u" with type=\"hidden\"", u""}, {}},
    {9, {u" with type=\"submit\"", u"button", ariarole::kButton}, {}},
    {10, {u" with type=\"reset\"", u"button", ariarole::kButton}, {}},
    {11,
     {u" with type=\"button\"", u"button link menuitem menuitemcheckbox menuitemradio radio switch", ariarole::kButton},
     {}},
    {12,
     {u" with type=\"search\" and no \"list\" attribute", u"textbox", ariarole::kTextbox},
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
    {22, {u" with type=\"number\"", u"spinbutton", ariarole::kSpinbutton}, {}},
    {23, {u" with type=\"range\"", u"slider", ariarole::kSlider}, {}},
    {24, {u" with type=\"color\"", u""}, {}},
};

// Tests presence only; what the attribute's value says plays no part.
bool hasAttribute(const AttNodeListClass &nodes, std::u16string_view name)
{
    return nodes.findAttByName(name) > 0;
}

// An li counts as a list item when its parent is ol or ul.
bool parentIsList(const InterpreterW &in)
{
    const ValEngineClass *engine = boundEngine(in);
    const StructureStoreW *tree = engine ? engine->structure() : nullptr;
    // Without a structure tree the parent is unknown, so an li gets no entry and its role is not
    // judged.
    if (!tree)
        return false;
    const QzNodeClassW *parent = nullptr;
    // For text, end tags and nested events the tree's current node is taken as the parent.
    // Otherwise the last element is taken as the element being judged, and its parent is used.
    if (in.programType & (progtype::kText | progtype::kEndTag | progtype::kNestedEvent))
        parent = tree->currentNode;
    else if (tree->lastElement)
        parent = tree->lastElement->parent;
    const std::u16string_view name = elementNameOf(parent);
    return cc::equalsNoCase(name, u"ol") || cc::equalsNoCase(name, u"ul");
}

// Finds the row by type code, then picks the form. A search input with a list attribute gets the
// combobox entry, while a checkbox with one keeps its ordinary entry because its second form is
// empty. The pointer leads into a constant table and stays valid.
const RoleEntry *inputEntry(AttNodeListClass &nodes)
{
    const int32_t code = inputTypeCodeOrText(trimmedAttributeValue(nodes, u"type").view());
    for (const InputEntry &input : kInputEntries)
        if (input.code == code)
            return hasAttribute(nodes, u"list") && *input.withList.suffix ? &input.withList : &input.entry;
    return nullptr;
}

// The entry of the current element, or null when the table has none for it.
const RoleEntry *findEntry(const InterpreterW &in, std::u16string_view tag, AttNodeListClass &nodes)
{
    // Setting bit 0x20 lowers an ASCII letter, so "W" is compared as "w" and leaves at once. The
    // last names handled here start with v, as in video; adding an element that starts with w to z
    // means raising this bound.
    if (tag.empty() || !cc::isAsciiLetter(tag[0]) || (tag[0] | 0x20) > u'v')
        return nullptr;
    // None of the names tested further down occurs in this table, so searching it first cannot
    // hide a case that depends on attributes.
    for (const NamedEntry &plain : kPlainEntries)
        if (cc::equalsNoCase(tag, plain.element))
            return &plain.entry;
    if (cc::equalsNoCase(tag, u"a"))
        return hasAttribute(nodes, u"href") ? &kLinkWithHref : nullptr;
    if (cc::equalsNoCase(tag, u"area"))
        return hasAttribute(nodes, u"href") ? &kAreaWithHref : nullptr;
    // Any other type, or none, leads to the general button entry.
    if (cc::equalsNoCase(tag, u"button"))
        return trimmedAttributeValue(nodes, u"type").equalsNoCase(u"menu") ? &kMenuButton : &kButton;
    if (cc::equalsNoCase(tag, u"li"))
        return parentIsList(in) ? &kListItem : nullptr;
    if (cc::equalsNoCase(tag, u"menu"))
        return trimmedAttributeValue(nodes, u"type").equalsNoCase(u"toolbar") ? &kToolbarMenu : &kOtherMenu;
    if (cc::equalsNoCase(tag, u"menuitem")) {
        // Read once and kept, since up to three comparisons need it.
        const StrStoreW type = trimmedAttributeValue(nodes, u"type");
        if (type.equalsNoCase(u"command"))
            return &kCommandItem;
        if (type.equalsNoCase(u"checkbox"))
            return &kCheckboxItem;
        return type.equalsNoCase(u"radio") ? &kRadioItem : &kDefaultItem;
    }
    if (cc::equalsNoCase(tag, u"input"))
        return inputEntry(nodes);
    return nullptr;
}

// One separating space unless either side has one there already.
void appendSentence(StrStoreW &text, std::u16string_view sentence)
{
    // This view is for the tests only. Appending may move the text's storage, so it must not be
    // used after the first append.
    const std::u16string_view own = text.view();
    // "One." and "Two." join as "One. Two."; if the text already ends with a space, no second one
    // is added.
    if (!own.empty() && !sentence.empty() && own.back() != u' ' && sentence.front() != u' ')
        text << u" ";
    text << sentence;
}

// The role number: -1 when the variable is missing.
int32_t roleNumberOf(InterpreterW &in)
{
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"roletype"));
    // -1 fails the test for role >= 0 in checkImpliedRole, so a missing variable cannot match the
    // element's implicit role.
    if (!record)
        return -1;
    const VariableStore &value = record->value;
    if (value.isInt() || value.isString() || value.type() == VariableStore::kDouble)
        return value.readInt();
    // A variable of any other kind counts as 0, which stays distinct from the -1 for no variable.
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
    // Numbers are turned into text as well, so a name that is not a string can still be compared
    // and quoted.
    if (value.isString() && value.stringSlot())
        name = *value.stringSlot();
    else if (value.isInt())
        appendIntegerText(name, value.intValue());
    else if (value.type() == VariableStore::kDouble)
        appendFixedText(name, value.doubleValue(), 2);
    return name;
}

// Everything known about the role under judgement, filled in by process_runProgramAux102. The role
// number drives the decisions on alt text and implicit roles, while the name is what gets compared
// with the allowed lists and quoted in messages.
struct RoleCall {
    int32_t role = -1;
    StrStoreW name;
    StrStoreW tag;
    // Copied from the entry found; stays empty for img and for elements without an entry.
    StrStoreW suffix;
    // Not owned: it points into the current tag's node list. Null means that messages are posted
    // without a location.
    AttNodeClass *attribute = nullptr;
    // Becomes 21 when accessibility checks are on.
    uint32_t options = 5;
    // Set by the entry, by checkImageRole or by checkImpliedRole itself; any one of them is enough
    // for the last message.
    bool implied = false;
};

// The options are a separate parameter because the message on implicit roles passes its own value
// and not the one in call.
void postRoleMessage(InterpreterW &in, ErrorStoreW *error, const RoleCall &call, uint32_t options, int32_t msgId,
                     uint32_t type, const StrStoreW &text)
{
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
    // Without an alt attribute neither rule applies, and the role passes without a message from
    // here.
    if (!alt)
        return;
    const std::u16string_view altText = alt->valueText.view();
    // White space alone counts as empty. all_of is also true for a text of no characters, so
    // alt="" and alt="  " are treated alike.
    const bool emptyAlt = alt->hasValue && std::all_of(altText.begin(), altText.end(), cc::isHtmlSpace);
    const bool extended = in.engine && isExtendedMessagesEnabled(in);
    const bool decorative = call.role == ariarole::kPresentation || call.role == ariarole::kNone;
    StrStoreW text(u"The ");
    appendQuoted(text, call.name.view()) << u" role is not a valid role for this ";
    appendQuoted(text, call.tag.view());
    if (emptyAlt) {
        // With empty alt text these two roles are the only ones accepted; every other role is
        // reported, img included, because this branch comes before the img test below.
        if (decorative)
            return;
        text << u" element with alt=\"\".";
        if (extended) {
            StrStoreW more(u"Only the \"presentation\" or \"none\" role is valid for ");
            appendQuoted(more, call.tag.view()) << u" when alt=\"\" (otherwise any role value is valid).";
            appendSentence(text, more.view());
        }
        postRoleMessage(in, error, call, call.options, kEmptyAltRoleId, native::kError, text);
        return;
    }
    if (call.role == ariarole::kImg) {
        // Not an error: the mark only leads checkImpliedRole to point out that the role is
        // redundant.
        call.implied = true;
        return;
    }
    // With alt text present, any role other than presentation and none is accepted here.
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
    postRoleMessage(in, error, call, call.options, kNonEmptyAltRoleId, native::kError, text);
}

// Step 6: the role is one of the allowed ones.
void checkAllowedRole(InterpreterW &in, ErrorStoreW *error, const RoleCall &call, std::u16string_view roles)
{
    const std::vector<std::u16string_view> allowed = splitAtSpaces(roles);
    // The name is compared as one whole word, ignoring case, and a match ends the check without a
    // message.
    for (const std::u16string_view role : allowed)
        if (cc::equalsNoCase(call.name.view(), role))
            return;
    StrStoreW text(u"The ");
    appendQuoted(text, call.name.view()) << u" role is not a valid role for the ";
    // For a banner role on a link this reads: The "banner" role is not a valid role for the "a"
    // element with an "href" attribute.
    appendQuoted(text, call.tag.view()) << u" element" << call.suffix << u". ";
    int32_t msgId = kInvalidRoleId;
    // Reached for an entry with an empty list, such as an input of type hidden, and for the names
    // in kNoRoleElements. It has its own message number.
    if (allowed.empty()) {
        msgId = kNoEntryRolesId;
        text << u"The ";
        appendQuoted(text, call.tag.view())
            << u" element" << call.suffix << u" does not have any allowed ARIA role attribute values so the ";
        appendQuoted(text, call.attribute ? call.attribute->name.view() : std::u16string_view())
            << u" attribute should be removed.";
    } else if (allowed.size() == 1) {
        // An area with href gives: The only valid role for "area" with an "href" attribute is
        // role="link".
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
    // All three branches end in a full stop without a space, so the joining space has to come from
    // appendSentence.
    appendSentence(text, visit.view());
    postRoleMessage(in, error, call, call.options, msgId, native::kError, text);
}

// Step 7: message C, a role the element has anyway.
void checkImpliedRole(InterpreterW &in, ErrorStoreW *error, RoleCall &call, AttNodeListClass *nodes)
{
    // The node list is asked only when no earlier step has set the mark, and only for a known role
    // number.
    if (!call.implied && nodes && call.role >= 0 && nodes->implicitRole() == call.role)
        call.implied = true;
    // The order of the two tests matters: the counter is raised only for a role that is implied,
    // so other elements do not use up the five messages.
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
    postRoleMessage(in, error, call, 21, kImpliedRoleId, native::kWarning, text);
}

} // namespace

void process_runProgramAux102(InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    RoleCall call;
    call.role = roleNumberOf(in);
    call.name = roleNameOf(in);
    AttNodeListClass *nodes = currentTagNodes(in);
    const ValEngineClass *engine = boundEngine(in);
    // Outside attribute and attribute value events the pointer stays null, and so does the
    // location of any message.
    if (nodes && engine && (in.programType & (progtype::kAttribute | progtype::kAttributeValue)))
        call.attribute = engine->currentAttIndex > 0 && nodes->attribute(engine->currentAttIndex)
                             ? nodes->getAt(engine->currentAttIndex)
                             : nullptr;
    // The variable takes precedence; the attribute's value is used only when the variable gave no
    // name. The role number is left as it was.
    if (call.name.isEmpty() && call.attribute)
        call.name = call.attribute->valueText;
    call.tag = getTagName(in, status);
    const bool accessibility = isAccessibilityOn(in);
    if (accessibility)
        call.options = 21;

    if (nodes && call.tag.isNotEmpty()) {
        const bool image = call.tag.equalsNoCase(u"img");
        const RoleEntry *entry = image ? nullptr : findEntry(in, call.tag.view(), *nodes);
        if (image) {
            checkImageRole(in, error, call, *nodes);
        } else if (entry) {
            // Needed before the checks below, as both put the suffix into their messages.
            call.suffix = entry->suffix;
            // The test for nonzero keeps an entry that marks no role from matching a role number
            // of 0.
            call.implied = entry->implied != 0 && entry->implied == call.role;
        }
        // An img has no entry and is not in the second list, so it takes neither path. Elements
        // found in neither place, such as div, may carry any role.
        if (entry)
            checkAllowedRole(in, error, call, entry->roles);
        else if (call.tag.isOneOfNoCase(kNoRoleElements))
            checkAllowedRole(in, error, call, u"");
    }
    // Comes after the allowed check, so role="checkbox" on a checkbox input first passes as valid
    // and is then pointed out as redundant. With no tag name the node list is withheld and its
    // implicit role is not consulted.
    if (accessibility)
        checkImpliedRole(in, error, call, call.tag.isNotEmpty() ? nodes : nullptr);
}

} // namespace vtl
