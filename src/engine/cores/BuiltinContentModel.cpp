// checkTagContents(): what the element closed last contains, by content-model kind. The element
// is the last child of the element tree's current node; in an end-tag program, the element whose
// end tag is handled.
#include "engine/cores/BuiltinChecks.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/CheckView.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/ElementKinds.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/MsgStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <string>
#include <utility>
#include <vector>

namespace vtl {

namespace contentmodel {

// The element closed last; null when there is none.
QzNodeClassW *closedElement(InterpreterW &in)
{
    const CheckView engine = CheckView::of(in);
    QzNodeClassW *node = engine ? engine.getStructureNode(CheckView::kLastChild) : nullptr;
    return node && node->isElement() ? node : nullptr;
}

std::u16string_view nameOf(const QzNodeClassW &node)
{
    // The view returned borrows the text of the node's name record, so it must not be kept beyond
    // the node. Nodes that are no elements give an empty name.
    const NameValueRecordW *name = node.isElement() ? node.getElementName() : nullptr;
    return name ? name->name.view() : std::u16string_view();
}

bool isNamed(const QzNodeClassW *node, std::u16string_view name)
{
    return node && node->isElement() && cc::equalsNoCase(nameOf(*node), name);
}

bool isHtml5Family(CheckView engine)
{
    return engine && (engine.docTypeFlags() & doctype::kHtml5OrNone);
}

// One post at the node's location; the post core's answer.
int32_t postAt(InterpreterW &in, ErrorStoreW &error, const QzNodeClassW &node, int32_t msgId, uint32_t type,
               int32_t category, const std::u16string &text, uint32_t options)
{
    LocationRecord where;
    node.getLocation(where);
    return addMessage(in, &error, options, msgId, type, category, StrStoreW(text), &where);
}

std::u16string quoted(std::u16string_view name)
{
    return u"\"" + std::u16string(name) + u"\"";
}

// The decoded value of an attribute with white space trimmed; empty when absent.
std::u16string trimmedAttribute(const QzNodeClassW &node, const char16_t *name)
{
    // An attribute that is absent, has no value or holds only white space gives the same empty
    // text; callers cannot tell these cases apart.
    NameValueRecordW *record = node.findAttributeNoCase(name, 0, 1);
    const StrStoreW *value = record ? record->value() : nullptr;
    if (!value)
        return {};
    // Trimming is done on a copy, so the value stored in the tree keeps its white space.
    StrStoreW copy(*value);
    copy.trim();
    return copy.toU16();
}

} // namespace contentmodel

namespace {

using namespace contentmodel;

// isIgnoreRegion compares this name exactly, unlike isNamed, which ignores case.
constexpr std::u16string_view kIgnoreElement = u"vtlignore";
constexpr int32_t kNoElement = -1;

namespace flag {
constexpr int32_t kPost = kPostFindings;
// The effect depends on the kind. Kind 3 only adds a remark to the message, kind 4 tolerates white
// space, kind 5 becomes stricter and also forbids "address", kind 7 lets some interactive elements
// through, and kind 100 warns about an empty element.
constexpr int32_t kLenient = 0x2;
// Shares its value 0x4 with kMediaChildren. The kind decides which is meant, so the flags of one
// kind must not be passed on to another.
constexpr int32_t kEmptyIsError = 0x4;
constexpr int32_t kEmptyResult = 0x8;
// Kind 3: the element is "audio" or "video", whose "source" and "track" children come before
// its transparent content.
constexpr int32_t kMediaChildren = 0x4;
// Kind 3: headings and "hgroup" may stand beside the phrasing content ("summary", "legend").
constexpr int32_t kHeadingsToo = 0x10;
} // namespace flag

// The name must be exactly two characters with a digit from 1 to 6, which keeps out "hr" and "h7".
// A null node or one that is no element has an empty name and gives false.
bool isHeadingContent(const QzNodeClassW *node)
{
    const std::u16string_view name = node && node->isElement() ? nameOf(*node) : std::u16string_view();
    if (name.size() == 2 && (name[0] == u'h' || name[0] == u'H') && name[1] >= u'1' && name[1] <= u'6')
        return true;
    return cc::equalsNoCase(name, u"hgroup");
}

bool isIgnoreRegion(const QzNodeClassW &node)
{
    return node.isElement() && nameOf(node) == kIgnoreElement;
}

bool isForeignRoot(const QzNodeClassW &node)
{
    return isNamed(&node, u"math") || isNamed(&node, u"svg");
}

// The element descendants of root in document order, "math" and "svg" subtrees neither visited
// nor entered.
template <typename Visit>
void forEachDescendant(QzNodeClassW &root, Visit visit)
{
    // Both callbacks are needed: the first keeps the visitor from seeing the "math" or "svg"
    // element itself, the second keeps the walk from entering its subtree.
    forEachDescendantElement(
        root,
        [&](QzNodeClassW &node) {
            if (!isForeignRoot(node))
                visit(node);
        },
        [](const QzNodeClassW &node) { return !isForeignRoot(node); });
}

// Without an engine "amp-" names are phrasing content; with one, its option decides.
CustomElementNames customElementNames(const CheckView &engine)
{
    if (!engine)
        return CustomElementNames::kAmp;
    return engine.option(optflag::kCustomElements) ? CustomElementNames::kValid : CustomElementNames::kNone;
}

// Looks at the direct children only, in order, and answers 0 at the first one that is refused,
// unless its message was suppressed.
int32_t phrasingOnly(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags)
{
    const CheckView engine = CheckView::of(in);
    for (int32_t i = 0; i < element.childCount(); ++i) {
        QzNodeClassW *child = element.child(i);
        if (!child || isPhrasingContent(child, customElementNames(engine)) || isIgnoreRegion(*child))
            continue;
        // Accepted at any position; the place of these elements among the other children is not
        // tested here.
        if ((flags & flag::kMediaChildren) && (isNamed(child, u"source") || isNamed(child, u"track")))
            continue;
        const bool headings = flags & flag::kHeadingsToo;
        if (headings && isHeadingContent(child))
            continue;
        // A refused child that is no element has no name to put in a message, so it ends the check
        // with 0 and no post, even when posting is asked for.
        if (!(flags & flag::kPost) || !child->isElement())
            return 0;
        std::u16string text = u"The " + quoted(nameOf(*child)) + u" element cannot be used here (in " +
                              quoted(nameOf(element)) + u") because only phrasing content" +
                              (headings ? u" and headings are" : u" is") + u" allowed here";
        // The flag changes only the wording. The finding is still posted as an error and still
        // gives 0.
        if (flags & flag::kLenient)
            text += isHtml5Family(engine)
                        ? u" (in HTML5+, flow content is also allowed here)"
                        : u" (in HTML5+, flow content is also allowed here but this is not an HTML5+ document)";
        text += u".";
        if (isExtendedMessagesEnabled(in))
            text += u" Phrasing content is the text of the document, as well as elements like \"a\", \"b\", \"em\", "
                    u"\"img\", \"object\", \"span\", \"strong\", and others.";
        const int32_t msgId = isNamed(&element, u"font") ? 2013100200 : engine.msgIdIfEnabled(2019062501);
        // A finding the store shows ends the check; a suppressed one lets it go on.
        if (!(postAt(in, error, *child, msgId, findingtype::kError, 0, text) & MsgStoreW::kRejected))
            return 0;
    }
    // Also reached when findings were made but the message store rejected each of them, so 1 does
    // not prove that only phrasing content is present.
    return 1;
}

// The first child that counts as content decides, so at most one message is posted, and it is
// placed at the element itself rather than at the child. White space is content too unless
// kLenient is set.
int32_t mustBeEmpty(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags)
{
    for (int32_t i = 0; i < element.childCount(); ++i) {
        QzNodeClassW *child = element.child(i);
        if (!child || ((flags & flag::kLenient) && child->isWhitespaceText()) || isIgnoreRegion(*child))
            continue;
        if (flags & flag::kPost)
            postAt(in, error, element, -1, findingtype::kError, 0,
                   u"The " + quoted(nameOf(element)) + u" element must be empty but it's not.");
        return 0;
    }
    return 1;
}

int32_t noSectioningInside(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags)
{
    static constexpr std::u16string_view kForbidden[] = {u"header",  u"footer", u"article", u"aside", u"nav",
                                                         u"section", u"h1",     u"h2",      u"h3",    u"h4",
                                                         u"h5",      u"h6",     u"hgroup"};
    // With posting on, the walk covers the whole subtree and reports each forbidden element, and
    // the result stays 0 from the first one on.
    int32_t result = 1;
    bool stop = false;
    forEachDescendant(element, [&](QzNodeClassW &node) {
        // The visitor has no return value with which to end the walk, so after the first finding
        // without posting the remaining nodes are still visited but passed over here.
        if (stop)
            return;
        bool fails = (flags & flag::kLenient) && isNamed(&node, u"address");
        for (std::u16string_view name : kForbidden)
            fails = fails || isNamed(&node, name);
        if (!fails)
            return;
        result = 0;
        if (!(flags & flag::kPost)) {
            stop = true;
            return;
        }
        // The message names the direct parent, which need not be the element being checked: for an
        // "h1" in a "div" in a "header" it says "div".
        const std::u16string parent = node.parent ? std::u16string(nameOf(*node.parent)) : std::u16string();
        postAt(in, error, node, -1, findingtype::kError, 0,
               u"The " + quoted(nameOf(node)) + u" element cannot be used here (in " + quoted(parent) + u") because " +
                   ((flags & flag::kLenient) ? u"\"address\", " : u"") +
                   u"\"footer\", \"header\", sectioning content, and heading content is not allowed here (but other "
                   u"flow content is).");
    });
    return result;
}

// Takes no flags, so its findings are posted even when the caller did not set kPost.
int32_t labelContent(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element)
{
    const std::u16string forValue = trimmedAttribute(element, u"for");
    // The value is trimmed, so a "for" attribute that is empty or only white space is treated as
    // if it were absent.
    const bool hasFor = !forValue.empty();
    const std::u16string label = quoted(nameOf(element));
    int32_t controls = 0;
    int32_t result = 1;
    forEachDescendant(element, [&](QzNodeClassW &node) {
        if (!isLabelableElement(&node, 0))
            return;
        // With "for", elements whose ID equals it exactly are accepted. Without it, the first
        // labelable element in document order is taken as the control: in a label with an "input"
        // and then a "select", the "input" is counted and the "select" reported.
        if (hasFor ? trimmedAttribute(node, u"id") == forValue : controls == 0) {
            ++controls;
            return;
        }
        const std::u16string name = quoted(nameOf(node));
        postAt(in, error, node, -1, findingtype::kError, 0,
               u"The " + name + u" element is in a " + label +
                   u" element, but it's not allowed here because it's not the label's labeled control. A label may "
                   u"not contain any labelable elements except for the label's labeled control. " +
                   (hasFor ? u"Because the " + label +
                                 u" element has a \"for\" attribute, the label can only contain one labelable element "
                                 u"whose ID value matches the value of the label's \"for\" attribute. "
                           : u"Because the " + label +
                                 u" element does not have a \"for\" attribute, the label can only contain one "
                                 u"labelable element that will be its labeled control. ") +
                   u"Other labelable elements, like this " + name + u" element, are not allowed here.");
        result = 0;
    });
    // This warning leaves the result at 1. It is limited to labels without "for", since with that
    // attribute the control may stand elsewhere in the document.
    if (controls == 0 && !hasFor)
        postAt(in, error, element, 2013080103, findingtype::kWarning, 0,
               u"No labelable element was found in this " + label + u" element. If a " + label +
                   u" element does not have a \"for\" attribute (this element does not), then it typically contains a "
                   u"labelable element (like \"button\", \"input\", \"textarea\", etc.), but no such element was "
                   u"found.");
    return result;
}

int32_t noInteractiveInside(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags)
{
    // The findings of this check show only as posts and the answer is 1 in any case, so without
    // posting the walk would have no effect.
    if (!(flags & flag::kPost))
        return 1;
    const NameValueRecordW *elementName = element.getElementName();
    // With no name record the line is -1, and the message then leaves out where the element was
    // started.
    const int32_t startLine = elementName ? elementName->location().lineNum : -1;
    forEachDescendant(element, [&](QzNodeClassW &node) {
        StrStoreW attribute;
        uint32_t interactiveFlags = 0;
        if (!isInteractiveContent(&node, interactiveFlags, attribute))
            return;
        if ((flags & flag::kLenient) && isToleratedInteractiveContent(&node))
            return;
        std::u16string text = u"The " + quoted(nameOf(node)) + u" element ";
        // The attribute is named only if isInteractiveContent filled it in; otherwise the element
        // name stands alone.
        if (attribute.isNotEmpty())
            text += u"(with the " + quoted(attribute.view()) + u" attribute) ";
        text += u"cannot be used here because interactive content is not allowed in " + quoted(nameOf(element)) +
                u" elements";
        if (flags & flag::kLenient)
            text += u" (with some exceptions like \"a\", \"button\", etc.)";
        if (startLine > 0)
            text += u" (" + quoted(nameOf(element)) + u" was started in line " + StrStoreW(startLine).toU16() + u")";
        text += u".";
        postAt(in, error, node, -1, findingtype::kError, 0, text);
    });
    return 1;
}

int32_t rubyParentheses(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags)
{
    int32_t result = 1;
    for (int32_t i = 0; i < element.childCount(); ++i) {
        QzNodeClassW *child = element.child(i);
        if (!isNamed(child, u"rp"))
            continue;
        // Neighbours are taken by child index, so any node between the two, text included,
        // separates an "rp" from its "rt". At either end of the list a null neighbour simply does
        // not match. In the sequence "rp", "rt", "rp" both parentheses pass through the same "rt".
        if (isNamed(element.child(i - 1), u"rt") || isNamed(element.child(i + 1), u"rt"))
            continue;
        // Without posting the first misplaced "rp" settles the answer; with posting the loop goes
        // on, so each one is reported.
        if (!(flags & flag::kPost))
            return 0;
        postAt(in, error, *child, -1, findingtype::kError, 0,
               u"The " + quoted(nameOf(*child)) +
                   u" element is not allowed here. It must be used immediately before or immediately after an \"rt\" "
                   u"element, and must be a child of a \"ruby\" element.");
        result = 0;
    }
    return result;
}

// Here 1 means that there is nothing to object to. The answer is 0 only for one "table" that has a
// caption, one "figcaption", and nothing else but white space; the order of the two does not
// matter.
int32_t figureTableCaption(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags)
{
    int32_t tables = 0;
    int32_t figcaptions = 0;
    QzNodeClassW *caption = nullptr;
    for (int32_t i = 0; i < element.childCount(); ++i) {
        QzNodeClassW *child = element.child(i);
        if (!child)
            continue;
        if (isNamed(child, u"table")) {
            if (++tables > 1)
                return 1;
            caption = child->findChildElement(u"caption", 0);
        } else if (isNamed(child, u"figcaption")) {
            if (++figcaptions > 1)
                return 1;
        } else if (child->isElement() || !child->isWhitespaceText()) {
            // Other content in the figure means that the caption is not redundant, so the check
            // ends without a finding.
            return 1;
        }
    }
    // The loop stops early on a second table or figcaption but not on a missing one, so the counts
    // are tested again here.
    if (tables != 1 || figcaptions != 1 || !caption)
        return 1;
    if (flags & flag::kPost)
        postAt(in, error, *caption, 2013082600, findingtype::kWarning, 0,
               u"The " + quoted(nameOf(*caption)) +
                   u" element should be omitted because the table is the only content in the figure element other "
                   u"than the figcaption. In this case, the table caption should be omitted in favor of the "
                   u"figcaption.");
    // Returned with or without the post, so a caller can ask for the answer alone.
    return 0;
}

int32_t textOnly(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &element, int32_t flags, int32_t msgId)
{
    // Without one of these flags the text is not inspected, and an element whose children are all
    // text, or that has none, passes with 1.
    const bool examine = flags & (flag::kLenient | flag::kEmptyIsError | flag::kEmptyResult);
    bool hasText = false;
    for (int32_t i = 0; i < element.childCount(); ++i) {
        QzNodeClassW *child = element.child(i);
        if (!child)
            continue;
        // A child of any other kind gives 0, but only an element gets a message, and only when
        // kPost is set.
        if (child->kind() != QzNodeClassW::kText && child->kind() != QzNodeClassW::kMultiLineText) {
            if ((flags & flag::kPost) && child->isElement())
                postAt(in, error, *child, -1, findingtype::kError, 0,
                       u"The " + quoted(nameOf(*child)) + u" element cannot be used here (in " +
                           quoted(nameOf(element)) +
                           u") because only text content is allowed here. Remove the element or escape the '<' "
                           u"character with '&lt;' so that it's treated as text instead of an element.");
            return 0;
        }
        // Once one child has shown text that is not white space, the later ones are checked only
        // for their kind.
        if (examine && !hasText)
            hasText = child->hasNonWhitespaceText(0);
    }
    if (!examine)
        return 1;
    // If both flags are set the error wins and the warning is not posted. Neither message depends
    // on kPost, and msgId is used for these two only.
    if (!hasText && (flags & flag::kEmptyIsError))
        postAt(in, error, element, msgId, findingtype::kError, 0,
               u"The " + quoted(nameOf(element)) + u" element is empty but it must contain non-whitespace text.");
    else if (!hasText && (flags & flag::kLenient))
        postAt(in, error, element, msgId, findingtype::kWarning, 0,
               u"The " + quoted(nameOf(element)) +
                   u" element is empty. While this is valid, it may not be what is intended.");
    // The posts above do not change the answer: an empty element still gives 1 unless kEmptyResult
    // is set. The value -2 keeps this case apart from 0, content that is not allowed, and from -1,
    // no element.
    return !hasText && (flags & flag::kEmptyResult) ? -2 : 1;
}

} // namespace

// The meaning of the answer and of the flag bits depends on the kind. Kinds 2 and 101 only answer
// and take no flags, and extra is used by kind 100 alone, as the message number for an empty
// element.
int32_t checkContentModel(InterpreterW &in, ErrorStoreW &error, int32_t kind, int32_t flags, int32_t extra)
{
    // Looked up before the kind is examined, so without a closed element the answer is -1 for each
    // kind, including 10 to 12, which are not handed the element.
    QzNodeClassW *element = closedElement(in);
    if (!element)
        return kNoElement;
    // All kinds run inside this one block, so an exception from any of them reaches rethrowGuarded
    // with the same number.
    try {
        switch (kind) {
        case 2: return element->hasHeaderCellDescendant(1) ? 1 : 0;
        case 3: return phrasingOnly(in, error, *element, flags);
        case 4: return mustBeEmpty(in, error, *element, flags);
        case 5: return noSectioningInside(in, error, *element, flags);
        case 6: return labelContent(in, error, *element);
        case 7: return noInteractiveInside(in, error, *element, flags);
        case 8: return rubyParentheses(in, error, *element, flags);
        case 9: return figureTableCaption(in, error, *element, flags);
        case 10: return checkTableStructure(in, error);
        case 11: return checkButtonAccessibleName(in, error);
        case 12: return checkPictureSources(in, error, flags);
        case 100: return textOnly(in, error, *element, flags, extra);
        case 101: return element->hasNonWhitespaceText(1) ? 1 : 0;
        // An unknown kind gives the same -1 as a missing element, so a caller cannot tell the two
        // apart.
        default: return kNoElement;
        }
    } catch (...) {
        rethrowGuarded(u"2013071801");
    }
}

} // namespace vtl
