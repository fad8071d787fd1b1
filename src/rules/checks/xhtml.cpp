// Checks of the current start tag against the document type: HTML 4.01 attributes that XHTML
// removed (25), deprecated attributes of "applet", "img" and "object" (67), elements nested in
// one of their own name (8192), "name" deprecated by XHTML 1.0 (65536), elements directly in
// "body" where strict XHTML wants a container (131072), and Internet Explorer user-interface
// colour names in attribute values (262144).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ColourParse.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckPlace.h"

#include <span>

namespace vtl {

namespace {

constexpr int32_t kCatMsie = 9;
constexpr int32_t kWalkAllNames = 8;
constexpr int32_t kCurrentAttributeValue = 21;
constexpr int32_t kDocTypePhrase = 15;
// Selects a program flag for isProgramFlagSet. It is unrelated to kCatMsie, which is also 9 but is
// passed as a message category, so the two must not be merged.
constexpr int32_t kDeprecationFlag = 9;
constexpr int32_t kCompatibilityFlag = 1;

// Lists end with an empty name, as the cores that take them expect.
constexpr const char16_t *kScriptEventFor[] = {u"event", u"for", u""};
constexpr const char16_t *kTableDataPageSize[] = {u"datapagesize", u""};

// Pairs a tag with its attribute list. Each list needs at least one name before the empty
// terminator, because checkDeprecatedAttributes reads entry 1 to tell a single name from several.
struct DeprecatedRow {
    const char16_t *tag;
    const char16_t *const *attributes;
};
constexpr const char16_t *kAppletDeprecated[] = {u"align", u"hspace", u"vspace", u""};
// Shared by the "img" and "object" rows, so a change here alters both the matching and the message
// text for both tags.
constexpr const char16_t *kImageDeprecated[] = {u"align", u"border", u"hspace", u"vspace", u""};
constexpr DeprecatedRow kDeprecatedRows[] = {
    {u"applet", kAppletDeprecated},
    {u"img", kImageDeprecated},
    {u"object", kImageDeprecated},
};

// The message in checkNameAttribute spells out these same seven elements by hand, so the list and
// that text have to change together.
constexpr const char16_t *kNameDeprecatedElements[] = {u"a",      u"applet", u"form", u"frame",
                                                       u"iframe", u"img",    u"map",  u""};

// Every message of these checks has option flag 1 only.
void postAt(CheckView view, InterpreterW &in, ErrorStoreW &error, int32_t msgId, uint32_t type, int32_t category,
            const StrStoreW &text, const LocationRecord &where)
{
    postNativeAt(view, in, &error, native::kShow, msgId, type, category, text, where);
}

// Attribute index's name (kind 0) or value (kind 1) location.
LocationRecord attributeLocation(InterpreterW &in, ErrorStoreW &error, int32_t index, int kind)
{
    // Callers pass index 0 when the finding concerns the tag as a whole, and an index from 1
    // upwards when it concerns one attribute.
    LocationRecord where;
    getAttLocationByIndex(in, where, error, index, kind, nullptr);
    return where;
}

// The first attribute of the tag (document order) named in the list; 0 for none or a refusal.
int32_t firstListedAttribute(InterpreterW &in, ErrorStoreW &error, const char16_t *const *names)
{
    const int32_t index = requireOneAttribute(in, error, 0, kWalkAllNames, names, nullptr);
    // An error set during the lookup also gives 0, so callers need only test for an index below 1
    // and never post after a failed lookup.
    return error.hasError() || index < 1 ? 0 : index;
}

// 25: one of the listed attributes on the tag named exactly so.
void reportRemovedAttribute(CheckView view, InterpreterW &in, ErrorStoreW &error, const StrStoreW &tagName,
                            const char16_t *tag, const char16_t *const *names, int32_t msgId, const char16_t *text)
{
    // The error test covers a failed tag name lookup in the caller as well as a failure in an
    // earlier call of this function. The comparison is case-sensitive: "SCRIPT" does not match
    // "script" here, unlike in deprecatedRowOf.
    if (error.hasError() || tagName.view() != tag)
        return;
    // Only the first listed attribute is located, so a "script" tag with both "event" and "for"
    // gets one message, placed at whichever comes first.
    const int32_t index = firstListedAttribute(in, error, names);
    if (index > 0)
        postAt(view, in, error, msgId, findingtype::kError, native::kXhtmlCompat, StrStoreW(text),
               attributeLocation(in, error, index, 0));
}

const DeprecatedRow *deprecatedRowOf(const StrStoreW &tagName)
{
    for (const DeprecatedRow &row : kDeprecatedRows)
        if (tagName.equalsNoCase(row.tag))
            return &row;
    return nullptr;
}

bool hasDoctypeBits(uint32_t flags, uint32_t bits) noexcept
{
    // All the requested bits must be present. With bits 6 and flags 2 the mask gives 2, which is
    // not 6, so the result is false; a plain non-zero test would wrongly accept it.
    return (flags & bits) == bits;
}

// The enclosing element of the current tag: the start of ancestor searches, which steps over
// the tag's own node; null without a tree or a tag name (then the error is set).
QzNodeClassW *enclosingElement(InterpreterW &in, ErrorStoreW &error, StrStoreW &tagName)
{
    // The name is stored in the caller's string even though the node is what is returned, since
    // both ancestor checks need it for their message. On an error the null result ends their
    // search before it starts.
    tagName = getTagName(in, error);
    return error.hasError() ? nullptr : ancestorSearchStart(in);
}

} // namespace

int32_t checkRemovedAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError() || !view.isXhtmlDocument())
        return 0;
    const StrStoreW tagName(getTagName(in, *error));
    // Both calls are always made, but a tag name can equal only one of the two names, so at most
    // one message results.
    reportRemovedAttribute(view, in, *error, tagName, u"script", kScriptEventFor, 2003121903,
                           u"The \"event\" and \"for\" attributes for the \"script\" element are valid HTML 4.01 "
                           u"attributes but are not valid in XHTML documents. These attributes have been removed in "
                           u"XHTML.");
    reportRemovedAttribute(view, in, *error, tagName, u"table", kTableDataPageSize, 2003121904,
                           u"The \"datapagesize\" attribute for the \"table\" element is a valid HTML 4.01 attribute "
                           u"but is not valid in XHTML documents. This attribute has been removed in XHTML.");
    return 0;
}

// Posts at most one message per tag, at the first deprecated attribute found, and the text then
// lists all the deprecated attributes for that tag. The cheap flag and document type tests come
// before any lookup in the tag.
int32_t checkDeprecatedAttributes(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError() || !isProgramFlagSet(in, kDeprecationFlag))
        return 0;
    const uint32_t flags = view.docTypeFlags();
    // The no-DOCTYPE mark is tested as well, as configurations expect.
    if (!hasDoctypeBits(flags, doctype::kHtmlNotXhtml | doctype::kHtml40 | doctype::kTransitional) &&
        !(flags & doctype::kNoDoctype))
        return 0;
    const StrStoreW tagName(getTagName(in, *error));
    const DeprecatedRow *row = error->hasError() ? nullptr : deprecatedRowOf(tagName);
    if (!row)
        return 0;
    const int32_t index = firstListedAttribute(in, *error, row->attributes);
    if (index < 1)
        return 0;
    const StrStoreW attName(getAttName(in, *error, index));
    if (error->hasError())
        return 0;
    // The counter name is built from tag and attribute, so each pair has its own limit: "img" with
    // "border" gives "html4deprecationattmessageforimgborder_msgcount". It is taken only once a
    // finding is certain, so that other tags do not use it up.
    StrStoreW counter(u"html4deprecationattmessagefor");
    counter << tagName << attName << u"_msgcount";
    if (!takeMsgCount(in, counter.view(), 3))
        return 0;
    StrStoreW text(u"[9] The \"");
    text << tagName << u"\"";
    // An empty second entry means the list holds one name, which can be named directly. With more
    // names, as for "applet" with "align", "hspace" and "vspace", the text gives the joined list
    // instead.
    if (!*row->attributes[1]) {
        text << u" element contains the deprecated attribute \"" << row->attributes[0] << u"\".";
    } else {
        StringArrayStore names;
        names.addList(row->attributes);
        StrStoreW list;
        names.joinAsList(list, StringArrayStore::kListAnd);
        text << u" element contains one or more deprecated attributes. The HTML 4.01 deprecated attributes for \""
             << tagName << u"\" include: " << list << u".";
    }
    text << u" Consider not using deprecated HTML 4.01 attributes for better future compatibility.";
    StrStoreW advice;
    getCSSAdviceForTagAttributes(in, *error, advice, row->attributes, nullptr);
    // Advice may be absent. The separating space is added only when there is some, so the text
    // gets no stray space before the closing note.
    if (advice.isNotEmpty()) {
        if (!text.endsWithSpace())
            text << u" ";
        text << advice;
    }
    // The number must stay equal to the limit given to takeMsgCount above, or the message would
    // state a wrong limit.
    appendShownUpTo(text, 3);
    postAt(view, in, *error, -1, findingtype::kMessage, native::kDeprecated, text,
           attributeLocation(in, *error, index, 0));
    return 0;
}

// Any ancestor of the same name counts, not just the parent: for an "a" inside a "b" inside an
// "a", the walk passes "b" and stops at the outer "a". The function does not decide which elements
// may nest, so it should run only for tags that must not.
int32_t checkSelfNesting(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError())
        return 0;
    StrStoreW tagName;
    QzNodeClassW *node = enclosingElement(in, *error, tagName);
    // isElement is tested first so that a name is read only from element nodes. The loop ends with
    // the matching ancestor, or with null once the root is passed.
    while (node && !(node->isElement() && cc::equalsNoCase(elementNameOf(node), tagName.view())))
        node = node->parent;
    if (!node)
        return 0;
    StrStoreW text(u"The \"");
    text << tagName << u"\" tag is nested in another \"" << tagName
         << u"\" tag and cannot be nested. Does the previous \"" << tagName << u"\" start tag have an end tag?";
    postAt(view, in, *error, -1, findingtype::kError, 0, text, attributeLocation(in, *error, 0, 0));
    return 0;
}

int32_t checkNameAttribute(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError() || !(view.docTypeFlags() & doctype::kXhtml10) ||
        !isProgramFlagSet(in, kDeprecationFlag))
        return 0;
    const int32_t nameIndex = getAttIndex(in, *error, u"name");
    // A tag that already has an "id" is left alone. The error is tested a second time because the
    // "id" lookup can itself fail, and its result would then mean nothing.
    if (error->hasError() || nameIndex < 1 || getAttIndex(in, *error, u"id") > 0 || error->hasError())
        return 0;
    if (!getTagName(in, *error).isOneOfNoCase(kNameDeprecatedElements) || error->hasError())
        return 0;
    // Stays last before posting, since a limit of 1 would otherwise be spent on a tag that has
    // nothing to report.
    if (!takeMsgCount(in, u"xhtml10namedeprecated_msgcount", 1))
        return 0;
    postAt(view, in, *error, 2002080801, findingtype::kMessage, native::kDeprecated,
           StrStoreW(u"[9] The \"name\" attribute for the \"a\", \"applet\", \"form\", \"frame\", \"iframe\", \"img\", "
                     u"and \"map\" elements is deprecated in XHTML 1.0 and has been removed in XHTML 1.1. Consider "
                     u"using the \"id\" attribute instead (although you may want to continue to use the \"name\" "
                     u"attribute for backward compatibility)."),
           attributeLocation(in, *error, nameIndex, 0));
    return 0;
}

// Reports whatever tag it runs for when the nearest enclosing element is "body", even a "div", so
// it must be run only for tags not allowed there. A "span" within a "p" is passed over, because
// its nearest element is the "p".
int32_t checkBodyChildren(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError())
        return 0;
    const uint32_t flags = view.docTypeFlags();
    // XHTML 1.1 and Basic qualify by themselves, while XHTML 1.0 qualifies only together with the
    // strict bit.
    if (!(flags & (doctype::kXhtml11 | doctype::kXhtmlBasic)) &&
        !hasDoctypeBits(flags, doctype::kXhtml10 | doctype::kStrict))
        return 0;
    StrStoreW tagName;
    QzNodeClassW *node = enclosingElement(in, *error, tagName);
    // Only non-element nodes are stepped over; going past an element would report deeper
    // descendants of "body" too.
    while (node && !node->isElement())
        node = node->parent;
    if (!node || !node->isElementNamedExactly(u"body"))
        return 0;
    StrStoreW phrase;
    // The phrase lands between "In" and "document", so it has to bring its own article.
    appendDocTypeName(in, phrase, kDocTypePhrase);
    StrStoreW text(u"The \"");
    text << tagName << u"\" element is not allowed here. In " << phrase << u" document, the \"" << tagName
         << u"\" element must be contained in an appropriate container, like a block or inline element. Examples "
            u"of block elements are \"p\", \"h1\", \"h2\", \"div\", \"ol\", \"ul\", and \"table\". Examples of "
            u"inline elements are \"a\", \"b\", \"i\", \"strong\", \"em\", and \"span\".";
    postAt(view, in, *error, -1, findingtype::kError, 0, text, attributeLocation(in, *error, 0, 0));
    return 0;
}

int32_t checkUiColorNames(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError())
        return 0;
    // The check works on one attribute at a time; an index below 1 means there is none to look at.
    const int32_t index = getValueInt(in, *error, kCurrentAttributeValue);
    if (error->hasError() || !isProgramFlagSet(in, kCompatibilityFlag) || index < 1)
        return 0;
    // An attribute written without an equals sign has no value to compare with the colour names.
    const bool written = hasEqual(in, *error, index);
    if (error->hasError() || !written)
        return 0;
    AttNodeClass &attribute = *currentTagNodes(in)->getAt(index);
    const StrStoreW value(attribute.valueText);
    const bool uiColour = findSystemColourName(attribute.valueText.view()) != nullptr;
    // The order matters: the counter is touched only after a colour name has matched, so ordinary
    // values do not use up the single message.
    if (!uiColour || !takeMsgCount(in, u"ieuicolorused_msgcount", 1))
        return 0;
    StrStoreW text(u"[1] The \"");
    text << value
         << u"\" color name and the other system/user interface (UI) color names are not standard HTML/XHTML color "
            u"names and are only supported by Internet Explorer 4.0+ when used with certain attributes such as the \""
         << attribute.name
         << u"\" attribute. Other browsers such as Firefox and Opera do not support these color names with this "
            u"attribute. However, these colors may be supported in CSS property values like the \"color\" CSS "
            u"property. This is the case with Firefox, Internet Explorer 4.0+, Netscape 6.0+, and Opera 6.0+. Note: "
            u"CSS2 system colors are deprecated in CSS3.";
    // Kind 1 places the finding on the value, where the colour name stands, rather than on the
    // attribute name as in the other attribute checks.
    postAt(view, in, *error, 2009102800, findingtype::kWarning, kCatMsie, text,
           attributeLocation(in, *error, index, 1));
    return 0;
}

} // namespace vtl
