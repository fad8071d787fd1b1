// What kind of content an element of the element tree is, in the sense of the HTML content
// models: flow, phrasing, interactive, tolerated inside interactive content, labelable.
#include "engine/base/ElementKinds.h"

#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "core/CustomElementName.h"
#include "core/NumberSyntax.h"
#include "platform/xml/QzNodeClassW.h"

#include <string_view>

namespace vtl {

namespace {

// A hit anywhere in the text counts, not just a match of the whole value.
bool contains(std::u16string_view text, std::u16string_view word) noexcept
{
    return textsearch::findIn(text, word, 0, true) >= 0;
}

// An empty string ends each of these tables, and the lookups stop there, so a new name must go
// before it. Being listed here does not settle the matter for audio, video, img, object and input,
// whose attributes isInteractiveContent still examines.
constexpr const char16_t *kInteractive[] = {u"a",      u"audio",  u"button",   u"details", u"embed",
                                            u"iframe", u"img",    u"input",    u"keygen",  u"label",
                                            u"object", u"select", u"textarea", u"video",   u""};
constexpr const char16_t *kLabelable[] = {u"button",   u"input",  u"keygen",   u"meter", u"output",
                                          u"progress", u"select", u"textarea", u""};
// Consulted for element nodes only: isPhrasingContent accepts a font element, while
// isPhrasingElementName says no to the name "font".
constexpr const char16_t *kObsoletePhrasing[] = {u"acronym", u"big", u"command", u"font", u"keygen", u"tt", u""};
constexpr const char16_t *kFlow[] = {
    u"a",      u"abbr",       u"address", u"area",    u"article",  u"aside", u"audio",    u"b",       u"bdi",
    u"bdo",    u"blockquote", u"br",      u"button",  u"canvas",   u"cite",  u"code",     u"command", u"datalist",
    u"del",    u"details",    u"dfn",     u"dialog",  u"div",      u"dl",    u"em",       u"embed",   u"fieldset",
    u"figure", u"footer",     u"form",    u"h1",      u"h2",       u"h3",    u"h4",       u"h5",      u"h6",
    u"header", u"hgroup",     u"hr",      u"i",       u"iframe",   u"img",   u"input",    u"ins",     u"kbd",
    u"keygen", u"label",      u"map",     u"mark",    u"math",     u"menu",  u"meter",    u"nav",     u"noscript",
    u"object", u"ol",         u"output",  u"p",       u"picture",  u"pre",   u"progress", u"q",       u"ruby",
    u"s",      u"samp",       u"script",  u"section", u"select",   u"small", u"span",     u"strong",  u"style",
    u"sub",    u"sup",        u"svg",     u"table",   u"textarea", u"time",  u"u",        u"ul",      u"var",
    u"video",  u"wbr",        u""};
constexpr const char16_t *kPhrasing[] = {
    u"a",        u"abbr",     u"area",   u"audio",    u"b",       u"bdi",      u"bdo", u"br",    u"button", u"canvas",
    u"cite",     u"code",     u"data",   u"datalist", u"del",     u"dfn",      u"em",  u"embed", u"i",      u"iframe",
    u"img",      u"input",    u"ins",    u"kbd",      u"label",   u"link",     u"map", u"mark",  u"math",   u"meta",
    u"meter",    u"noscript", u"object", u"output",   u"picture", u"progress", u"q",   u"ruby",  u"s",      u"samp",
    u"script",   u"select",   u"slot",   u"small",    u"span",    u"strong",   u"sub", u"sup",   u"svg",    u"template",
    u"textarea", u"time",     u"u",      u"var",      u"video",   u"wbr",      u""};

// Bit of isInteractiveContent's flags: only a tabindex attribute made the node interactive.
constexpr uint32_t kInteractiveByTabindex = 0x1;

bool isTextNode(const QzNodeClassW &node) noexcept
{
    return node.kind() == QzNodeClassW::kText || node.kind() == QzNodeClassW::kMultiLineText;
}

bool is(std::u16string_view name, const char16_t *expected) noexcept
{
    return cc::equalsNoCase(name, expected);
}

// The tables hold lower-case names and the comparison ignores case, so "DIV" is found. With the
// cut at the 0 unit, a name of "div", a 0 unit and "x" is looked up as "div".
bool inList(std::u16string_view name, const char16_t *const *list)
{
    // The name counts up to an embedded 0 unit, as a terminated text would.
    name = name.substr(0, name.find(u'\0'));
    if (name.empty())
        return false;
    for (; *list && **list; ++list)
        if (cc::equalsNoCase(name, *list))
            return true;
    return false;
}

NameValueRecordW *attribute(const QzNodeClassW &node, const char16_t *name)
{
    return node.findAttributeByTextNoCase(name, 1);
}

// The attribute's value with its references resolved; empty when it has none.
std::u16string_view valueOf(NameValueRecordW *record)
{
    // A missing attribute and one without a value both end as an empty view. Otherwise the view
    // borrows the record's text and must not outlive it.
    const StrStoreW *value = record ? record->value() : nullptr;
    return value ? value->view() : std::u16string_view();
}

bool isHiddenInput(const QzNodeClassW &node)
{
    return contains(valueOf(attribute(node, u"type")), u"hidden");
}

// Presence alone decides, so controls="false" counts as controls. attributeOut is written only on
// success and otherwise keeps what the caller had in it.
bool decidedBy(const QzNodeClassW &node, const char16_t *name, StrStoreW &attributeOut)
{
    if (!attribute(node, name))
        return false;
    attributeOut = name;
    return true;
}

} // namespace

bool isFlowContent(QzNodeClassW *element)
{
    if (!element)
        return false;
    QzNodeClassW &node = *element;
    // White space between tags is no flow content, unlike in isPhrasingContent, which accepts
    // every text node.
    if (isTextNode(node))
        return node.hasNonWhitespaceText(1);
    const std::u16string_view name = elementNameOf(&node);
    if (!inList(name, kFlow))
        return false;
    // Two listed names depend on more than the name: an area needs a map somewhere above it, and a
    // style element needs the scoped attribute.
    if (is(name, u"area"))
        return node.hasAncestorElement(u"map");
    if (is(name, u"style"))
        return attribute(node, u"scoped") != nullptr;
    return true;
}

namespace {

bool inListWithCase(std::u16string_view name, const char16_t *const *list, bool ignoreCase)
{
    if (ignoreCase)
        return inList(name, list);
    // The exact comparison takes the whole name, without the cut at a 0 unit that inList makes. As
    // the tables are in lower case, "Div" fails here.
    for (; **list; ++list)
        if (name == *list)
            return true;
    return false;
}

} // namespace

// Judges the bare name, so "area" and "style" pass without the map and scoped conditions that
// isFlowContent adds for a node.
bool isFlowElementName(std::u16string_view name, bool ignoreCase)
{
    return inListWithCase(name, kFlow, ignoreCase);
}

bool isPhrasingElementName(std::u16string_view name, bool ignoreCase)
{
    return inListWithCase(name, kPhrasing, ignoreCase);
}

// The name is tried against the standard list first, then as a custom element name, and last
// against the obsolete names, which are accepted whatever customNames says.
bool isPhrasingContent(QzNodeClassW *element, CustomElementNames customNames)
{
    if (!element)
        return false;
    QzNodeClassW &node = *element;
    if (isTextNode(node))
        return true;
    const std::u16string_view name = elementNameOf(&node);
    if (name.empty())
        return false;
    if (inList(name, kPhrasing)) {
        if (is(name, u"area"))
            return node.hasAncestorElement(u"map");
        // Without itemprop the answer is a final no; the later custom and obsolete name tests are
        // not reached.
        if (is(name, u"meta") || is(name, u"link"))
            return attribute(node, u"itemprop") != nullptr;
        return true;
    }
    // Under kAmp the prefix is enough and no other custom name passes: "amp-img" is accepted,
    // "my-card" is not. Under kValid the name must pass validation. Any other setting accepts no
    // custom name.
    if (customNames != CustomElementNames::kAmp) {
        if (customNames == CustomElementNames::kValid && validateCustomElementName(name))
            return true;
    } else if (cc::startsWithNoCase(name, u"amp-")) {
        return true;
    }
    return inList(name, kObsoletePhrasing);
}

// flags is only added to, never cleared, so a caller that tests it afterwards must pass it in as
// 0. attributeOut names the attribute that decided; it stays unchanged when the name alone did, as
// for a button.
bool isInteractiveContent(QzNodeClassW *element, uint32_t &flags, StrStoreW &attributeOut)
{
    if (!element)
        return false;
    QzNodeClassW &node = *element;
    const std::u16string_view name = elementNameOf(&node);
    // tabindex is asked for only when the name is not listed. A div with tabindex is interactive
    // through it, while a listed img is judged by usemap alone.
    if (!inList(name, kInteractive)) {
        if (!decidedBy(node, u"tabindex", attributeOut))
            return false;
        flags |= kInteractiveByTabindex;
        return true;
    }
    if (is(name, u"audio") || is(name, u"video"))
        return decidedBy(node, u"controls", attributeOut);
    if (is(name, u"img") || is(name, u"object"))
        return decidedBy(node, u"usemap", attributeOut);
    if (is(name, u"input"))
        return !isHiddenInput(node);
    return true;
}

// Narrower than isInteractiveContent for names such as iframe or label, but wider for th, which is
// accepted here by name alone.
bool isToleratedInteractiveContent(QzNodeClassW *element)
{
    if (!element)
        return false;
    QzNodeClassW &node = *element;
    const std::u16string_view name = elementNameOf(&node);
    if (is(name, u"a") || is(name, u"button") || is(name, u"th"))
        return true;
    if (is(name, u"input")) {
        const std::u16string_view type = valueOf(attribute(node, u"type"));
        // The type must contain one of these words; an input with no type, or with type="text", is
        // refused.
        for (const char16_t *word : {u"radio", u"checkbox", u"submit", u"image", u"reset", u"button"})
            if (contains(type, word))
                return true;
        return false;
    }
    // The list box forms are tolerated: multiple suffices whatever its value, else the size
    // decides. size="4" gives 4 > 1 and passes, size="1" does not.
    if (is(name, u"select")) {
        if (attribute(node, u"multiple"))
            return true;
        // The conversion takes a bare pointer, and a view need not end in a 0 unit, so the value
        // is copied into a string first.
        const StrStoreW size(valueOf(attribute(node, u"size")));
        return wideToLong(size.getString(), nullptr) > 1;
    }
    uint32_t how = 0;
    StrStoreW deciding;
    // Being interactive is not enough: the bit must show that tabindex was the reason. A span with
    // tabindex passes, but a video with controls leaves the bit clear and is refused.
    return isInteractiveContent(element, how, deciding) && (how & kInteractiveByTabindex);
}

bool isLabelableElement(QzNodeClassW *element, uint32_t option)
{
    if (!element)
        return false;
    QzNodeClassW &node = *element;
    const std::u16string_view name = elementNameOf(&node);
    // With kKnownLabelable the caller vouches for the name and the table is skipped; the hidden
    // input test below still applies.
    if (!(option & kKnownLabelable) && !inList(name, kLabelable))
        return false;
    return !(is(name, u"input") && isHiddenInput(node));
}

} // namespace vtl
