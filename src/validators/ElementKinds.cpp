#include "validators/ElementKinds.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "core/TextSearch.h"
#include "platform/QzNodeClassW.h"

#include <string>

namespace vtl {

namespace {

using Names = std::initializer_list<std::u16string_view>;

constexpr Names kInteractive = {u"a",      u"audio", u"button", u"details", u"embed",  u"iframe",   u"img",
                                u"input",  u"keygen", u"label", u"object",  u"select", u"textarea", u"video"};
constexpr Names kLabelable = {u"button", u"input", u"keygen", u"meter", u"output", u"progress", u"select", u"textarea"};
constexpr Names kObsoletePhrasing = {u"acronym", u"big", u"command", u"font", u"keygen", u"tt"};
constexpr Names kFlow = {
    u"a",      u"abbr",    u"address", u"area",   u"article",  u"aside",    u"audio",  u"b",        u"bdi",
    u"bdo",    u"blockquote", u"br",   u"button", u"canvas",   u"cite",     u"code",   u"command",  u"datalist",
    u"del",    u"details", u"dfn",     u"dialog", u"div",      u"dl",       u"em",     u"embed",    u"fieldset",
    u"figure", u"footer",  u"form",    u"h1",     u"h2",       u"h3",       u"h4",     u"h5",       u"h6",
    u"header", u"hgroup",  u"hr",      u"i",      u"iframe",   u"img",      u"input",  u"ins",      u"kbd",
    u"keygen", u"label",   u"map",     u"mark",   u"math",     u"menu",     u"meter",  u"nav",      u"noscript",
    u"object", u"ol",      u"output",  u"p",      u"picture",  u"pre",      u"progress", u"q",      u"ruby",
    u"s",      u"samp",    u"script",  u"section", u"select",  u"small",    u"span",   u"strong",   u"style",
    u"sub",    u"sup",     u"svg",     u"table",  u"textarea", u"time",     u"u",      u"ul",       u"var",
    u"video",  u"wbr"};
constexpr Names kPhrasing = {
    u"a",      u"abbr",   u"area",   u"audio",   u"b",       u"bdi",      u"bdo",    u"br",     u"button",
    u"canvas", u"cite",   u"code",   u"data",    u"datalist", u"del",     u"dfn",    u"em",     u"embed",
    u"i",      u"iframe", u"img",    u"input",   u"ins",     u"kbd",      u"label",  u"link",   u"map",
    u"mark",   u"math",   u"meta",   u"meter",   u"noscript", u"object",  u"output", u"picture", u"progress",
    u"q",      u"ruby",   u"s",      u"samp",    u"script",  u"select",   u"slot",   u"small",  u"span",
    u"strong", u"sub",    u"sup",    u"svg",     u"template", u"textarea", u"time",  u"u",      u"var",
    u"video",  u"wbr"};
constexpr Names kReservedCustomNames = {u"annotation-xml", u"color-profile", u"font-face", u"font-face-src",
                                        u"font-face-uri",  u"font-face-format", u"font-face-name", u"missing-glyph"};

std::u16string_view tagName(const QzNodeClassW &node)
{
    const NameValueRecordW *name = node.isElement() ? node.getElementName() : nullptr;
    return name ? name->name.view() : std::u16string_view();
}

bool inList(std::u16string_view name, Names list)
{
    for (std::u16string_view member : list)
        if (cc::equalsNoCase(name, member))
            return true;
    return false;
}

bool hasAttribute(const QzNodeClassW &node, const char16_t *name)
{
    return node.findAttributeNoCase(name, 0, 1) != nullptr;
}

// The decoded value of the attribute; null when the element does not carry it.
const StrStoreW *attributeValue(const QzNodeClassW &node, const char16_t *name)
{
    NameValueRecordW *record = node.findAttributeNoCase(name, 0, 1);
    return record ? record->value() : nullptr;
}

bool valueContainsNoCase(const StrStoreW *value, const char16_t *word)
{
    return value && value->find(word, textsearch::kIgnoreCase) >= 0;
}

bool isTextNode(const QzNodeClassW &node)
{
    return node.kind() == QzNodeClassW::kText || node.kind() == QzNodeClassW::kMultiLineText;
}

bool isCustomNameCharacter(char16_t c)
{
    return cc::isAsciiDigit(c) || (c >= u'a' && c <= u'z') || c == u'.' || c == u'_' || c == 0xB7 ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || c == 0x203F || c == 0x2040 ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

bool refuseName(ErrorStoreW *status, std::u16string_view reason)
{
    if (status)
        status->addError(ErrorStoreW::kTextOnlyCode, std::u16string(reason).c_str());
    return false;
}

} // namespace

bool validateCustomElementName(std::u16string_view name, ErrorStoreW *status)
{
    if (name.empty())
        return refuseName(status, u"custom element name is empty or missing");
    if (!(name[0] >= u'a' && name[0] <= u'z'))
        return refuseName(status, u"custom element names must start with an ASCII lower alpha character (a-z)");
    bool hyphen = false;
    for (const char16_t c : name.substr(1)) {
        if (c == u'-')
            hyphen = true;
        else if (c >= u'A' && c <= u'Z')
            return refuseName(status, u"custom element names must not contain ASCII uppercase characters (A-Z)");
        else if (!isCustomNameCharacter(c))
            return refuseName(status, u"invalid character used in custom element name");
    }
    if (!hyphen)
        return refuseName(status, u"custom element names must contain at least one hyphen character");
    for (std::u16string_view reserved : kReservedCustomNames)
        if (name == reserved)
            return refuseName(status, u"custom elements may not be named \"" + std::u16string(name) +
                                          u"\" (to avoid potential conflicts)");
    return true;
}

bool isFlowContent(const QzNodeClassW &node)
{
    if (isTextNode(node))
        return node.hasNonWhitespaceText(1);
    const std::u16string_view name = tagName(node);
    if (!node.isElement() || !inList(name, kFlow))
        return false;
    if (cc::equalsNoCase(name, u"area"))
        return node.hasAncestorElement(u"map");
    if (cc::equalsNoCase(name, u"style"))
        return hasAttribute(node, u"scoped");
    return true;
}

bool isPhrasingContent(const QzNodeClassW &node, CustomElementNames custom)
{
    if (isTextNode(node))
        return true;
    if (!node.isElement())
        return false;
    const std::u16string_view name = tagName(node);
    if (inList(name, kPhrasing)) {
        if (cc::equalsNoCase(name, u"area"))
            return node.hasAncestorElement(u"map");
        if (cc::equalsNoCase(name, u"meta") || cc::equalsNoCase(name, u"link"))
            return hasAttribute(node, u"itemprop");
        return true;
    }
    if (custom == CustomElementNames::Accepted && validateCustomElementName(name, nullptr))
        return true;
    if (custom == CustomElementNames::NoDocument && cc::startsWithNoCase(name, u"amp-"))
        return true;
    return inList(name, kObsoletePhrasing);
}

bool isInteractiveContent(const QzNodeClassW &node, uint8_t *outFlags, StrStoreW *attribute)
{
    if (attribute)
        attribute->clear();
    const std::u16string_view name = tagName(node);
    auto madeBy = [&](const char16_t *attributeName) {
        if (!hasAttribute(node, attributeName))
            return false;
        if (attribute)
            *attribute = attributeName;
        return true;
    };
    if (!node.isElement() || !inList(name, kInteractive)) {
        if (!node.isElement() || !madeBy(u"tabindex"))
            return false;
        if (outFlags)
            *outFlags |= kInteractiveByTabindex;
        return true;
    }
    if (cc::equalsNoCase(name, u"audio") || cc::equalsNoCase(name, u"video"))
        return madeBy(u"controls");
    if (cc::equalsNoCase(name, u"img") || cc::equalsNoCase(name, u"object"))
        return madeBy(u"usemap");
    if (cc::equalsNoCase(name, u"input"))
        return !valueContainsNoCase(attributeValue(node, u"type"), u"hidden");
    return true;
}

bool isToleratedInteractiveContent(const QzNodeClassW &node)
{
    const std::u16string_view name = tagName(node);
    if (node.isElement()) {
        if (cc::equalsNoCase(name, u"a") || cc::equalsNoCase(name, u"button") || cc::equalsNoCase(name, u"th"))
            return true;
        if (cc::equalsNoCase(name, u"input")) {
            const StrStoreW *type = attributeValue(node, u"type");
            for (const char16_t *kind : {u"radio", u"checkbox", u"submit", u"image", u"reset", u"button"})
                if (valueContainsNoCase(type, kind))
                    return true;
            return false;
        }
        if (cc::equalsNoCase(name, u"select")) {
            if (hasAttribute(node, u"multiple"))
                return true;
            const StrStoreW *size = attributeValue(node, u"size");
            int32_t value = 0;
            for (const char16_t c : size ? size->view() : std::u16string_view()) {
                if (!cc::isAsciiDigit(c) || value > 100000)
                    break;
                value = value * 10 + (c - u'0');
            }
            return value > 1;
        }
    }
    uint8_t flags = 0;
    return isInteractiveContent(node, &flags, nullptr) && (flags & kInteractiveByTabindex);
}

bool isLabelableElement(const QzNodeClassW &node, uint32_t option)
{
    if (!(option & 1) && (!node.isElement() || !inList(tagName(node), kLabelable)))
        return false;
    return !(cc::equalsNoCase(tagName(node), u"input") && valueContainsNoCase(attributeValue(node, u"type"), u"hidden"));
}

} // namespace vtl
