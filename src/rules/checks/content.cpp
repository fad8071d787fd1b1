// What elements contain: inline-only and block-only content of the element an end tag closed (29,
// 30), block-level elements anywhere inside inline ones (35), end tags of empty elements (36),
// elements that should hold text but hold none (38) and lists that mix "li" elements with other
// content (81).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/ElementKinds.h"
#include "engine/cores/BuiltinChecks.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/CatalogueEngine.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "rules/RunProgram.h"
#include "validators/ElementNames.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vtl {

namespace {

// A text node without text, or with empty text, counts as blank just like one of white space.
// Nodes of other kinds, elements included, are not blank, so checkMixedList has to classify them.
bool isBlankText(const QzNodeClassW &node)
{
    if (node.kind() == QzNodeClassW::kText) {
        const StrStoreEx *text = node.text();
        return !text || text->isEmpty() || node.isWhitespaceText();
    }
    return node.kind() == QzNodeClassW::kMultiLineText && node.isWhitespaceText();
}

// Names the current tag but points at offender, the first child that breaks the pattern. If the
// tag name cannot be read, nothing is posted. The caller's error pointer, possibly null, goes on
// to addMessage unchanged; the local store serves only the name lookup.
void postMixedListMessage(InterpreterW &in, ErrorStoreW *error, const QzNodeClassW &offender, bool flowFirst)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW &tag = getTagName(in, status);
    if (status.hasError())
        return;
    LocationRecord where;
    offender.getLocation(where);
    StrStoreW text(u"The \"");
    text << tag << u"\" element must contain either 0 or more \"li\" elements OR flow content, not a mix. Because ";
    if (flowFirst)
        text << u"flow content was used first, only more flow content is expected, and not \"li\" elements.";
    else
        text << u"an \"li\" element was used first, only more \"li\" elements are expected .";
    addMessage(in, error, postbits::kCondition, -1, findingtype::kError, 0, text, &where);
}

using contentmodel::nameOf;

using NameList = std::initializer_list<std::u16string_view>;

// The entries of the lists are in lower case, so with ignoreCase false "DIV" does not match "div".
// The checks pass false for XHTML, where case matters.
bool inList(std::u16string_view name, NameList list, bool ignoreCase) noexcept
{
    return std::any_of(list.begin(), list.end(), [&](std::u16string_view entry) {
        return ignoreCase ? cc::equalsNoCase(name, entry) : name == entry;
    });
}

std::u16string quoted(std::u16string_view name)
{
    return u"\"" + std::u16string(name) + u"\"";
}

// A node's location, -1s when it has none.
LocationRecord locationOf(const QzNodeClassW &node)
{
    LocationRecord where;
    node.getLocation(where);
    return where;
}

// Spares the checks the conversion to StrStoreW. The options, ids and types go to addMessage
// untouched, and its answer comes back.
int32_t post(InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t msgId, uint32_t type, int32_t category,
             const std::u16string &text, const LocationRecord *where)
{
    return addMessage(in, error, options, msgId, type, category, StrStoreW(text), where);
}

// --- 29 and 30: the children of the element an end tag closed

constexpr NameList kInlineElements = {
    u"ins",     u"del",    u"a",      u"span",     u"bdo",  u"tt",     u"i",      u"b",        u"big",    u"small",
    u"em",      u"strong", u"dfn",    u"code",     u"q",    u"samp",   u"kbd",    u"var",      u"cite",   u"abbr",
    u"acronym", u"sub",    u"sup",    u"label",    u"map",  u"button", u"select", u"textarea", u"br",     u"img",
    u"input",   u"object", u"script", u"basefont", u"font", u"s",      u"strike", u"u",        u"applet", u"iframe"};

// Narrower than kBlockLevel below, which also holds list items, table parts and HTML5 sections.
// Those may not stand directly in the parents checked here, so the two lists must not be merged.
constexpr NameList kStrictBlockElements = {u"p",   u"dl",     u"div",      u"noscript", u"blockquote", u"form",
                                           u"hr",  u"table",  u"fieldset", u"address",  u"h1",         u"h2",
                                           u"h3",  u"h4",     u"h5",       u"h6",       u"ul",         u"ol",
                                           u"pre", u"center", u"dir",      u"isindex",  u"menu",       u"noframes"};

// What the two checks say of the closed element: its name, the article for it and the
// document-type name ("a strict HTML 4.01").
struct ClosedElement {
    // Null means that there is no closed element. The other members are then empty, so callers
    // test this first.
    QzNodeClassW *node = nullptr;
    // A view and not a copy: the text that nameOf returned has to outlive this struct.
    std::u16string_view name;
    std::u16string article;
    std::u16string docTypeName;

    // Made to stand around the quoted child name, with containedIn() after it: "In a strict HTML
    // 4.01 document, the "b" element may not be directly contained in a "body" element." The
    // spaces and the comma at the joints belong to these two pieces.
    std::u16string inDocument() const { return u"In " + docTypeName + u" document, the "; }
    std::u16string containedIn() const
    {
        return u" element may not be directly contained in " + article + u" " + quoted(name) + u" element.";
    }
};

// Gathers the wording once per check, so that the loop over the children only joins strings.
// Without a closed element it returns before asking for the article or the document type.
ClosedElement closedElementFacts(InterpreterW &in, ErrorStoreW &error)
{
    ClosedElement closed;
    closed.node = contentmodel::closedElement(in);
    if (!closed.node)
        return closed;
    closed.name = nameOf(*closed.node);
    // The function takes a plain character pointer, and a view need not end in a zero, so the name
    // is copied into a string first.
    closed.article = getIndefiniteArticle(std::u16string(closed.name).c_str());
    StrStoreW docType;
    getValueString(in, error, docType, 15);
    closed.docTypeName = docType.toU16();
    return closed;
}

// The rule set for an element limited to inline content. None ends the check, Html5 uses name
// tests instead of kInlineElements, and the two XHTML modes compare names with exact case.
enum class InlineMode { None, Xhtml11, Html4Strict, Xhtml10Strict, Html5, Html4Other };

// The first match wins, so the order of the tests decides for a document with several flags. The
// parent's name matters only in the last test: "p" in a non-strict HTML 4 document gives None,
// "caption" there gives Html4Other.
InlineMode inlineMode(uint32_t flags, std::u16string_view parent) noexcept
{
    using namespace doctype;
    if (flags & kXhtml11)
        return InlineMode::Xhtml11;
    if ((flags & kHtml40) && (flags & kStrict))
        return InlineMode::Html4Strict;
    if ((flags & kXhtml10) && (flags & kStrict))
        return InlineMode::Xhtml10Strict;
    if (flags & kHtml5OrNone)
        return InlineMode::Html5;
    // Strict HTML 4 documents have returned above, so this is for the looser ones, and for these
    // two elements alone.
    if ((flags & kHtml40) && (cc::equalsNoCase(parent, u"address") || cc::equalsNoCase(parent, u"caption")))
        return InlineMode::Html4Other;
    return InlineMode::None;
}

// The element's child element may stand in it although it is not block-level.
bool isBlockException(std::u16string_view parent, std::u16string_view child, bool ignoreCase) noexcept
{
    // The parent is matched in any case; ignoreCase governs only the child's name.
    if (cc::equalsNoCase(parent, u"map"))
        return inList(child, {u"area"}, ignoreCase);
    if (cc::equalsNoCase(parent, u"body"))
        return inList(child, {u"script", u"ins", u"del"}, ignoreCase);
    if (cc::equalsNoCase(parent, u"form"))
        return inList(child, {u"script"}, ignoreCase);
    if (cc::equalsNoCase(parent, u"noscript"))
        return inList(child, {u"del", u"ins", u"script"}, ignoreCase);
    return false;
}

// --- 35: block-level elements inside inline elements

const char16_t *const kInlineContainers[] = {
    u"b",   u"strong", u"i",      u"span",     u"a",        u"font", u"tt",     u"big",     u"small", u"em",
    u"dfn", u"code",   u"samp",   u"kbd",      u"var",      u"cite", u"abbr",   u"acronym", u"q",     u"sub",
    u"sup", u"bdo",    u"select", u"textarea", u"label",    u"s",    u"strike", u"u",       u"ruby",  u"rt",
    u"rp",  u"mark",   u"meter",  u"output",   u"progress", u"time", u"legend", nullptr};

// ElementNameSet reads this list up to the nullptr, so the terminator must stay last. New names
// must be in lower case, because only the name of the tested node is lowered.
const char16_t *const kBlockLevel[] = {
    u"p",      u"ul",     u"ol",     u"table",    u"address", u"blockquote", u"center", u"dd",       u"dir",
    u"div",    u"dl",     u"dt",     u"fieldset", u"form",    u"frameset",   u"h1",     u"h2",       u"h3",
    u"h4",     u"h5",     u"h6",     u"hr",       u"isindex", u"li",         u"menu",   u"noframes", u"noscript",
    u"pre",    u"tbody",  u"td",     u"tfoot",    u"th",      u"thead",      u"tr",     u"article",  u"aside",
    u"footer", u"header", u"hgroup", u"nav",      u"section", nullptr};

// Given to each tree walk here as the names to skip. SVG has elements of its own called "a" or
// "font", for instance, and the HTML rules for those names do not apply to them.
const char16_t *const kForeignRoots[] = {u"math", u"svg", nullptr};

std::u16string blockInInlineText(int32_t number, std::u16string_view block, std::u16string_view container,
                                 int32_t containerLine)
{
    const std::u16string b = quoted(block);
    const std::u16string c = quoted(container);
    // std::to_string gives narrow ASCII digits; the iterator pair below widens them one by one.
    std::string line = std::to_string(containerLine);
    return u"[" + std::u16string(number == 30 ? u"30" : u"28") + u"] Found a " + b + u" element contained in a " + c +
           u" element (with " + c + u" start tag in line " + std::u16string(line.begin(), line.end()) +
           u"). Although this may appear to work in some browsers, it is not allowed by current HTML and XHTML "
           u"standards. This may cause problems or unexpected page rendering for more standards compliant browsers. "
           u"Possible solutions: 1. End the " +
           c + u" tag before using the " + b +
           u" tag. Depending on the correct usage of the ended element, you may be able to reopen it after using the " +
           b + u" element; 2. Eliminate the " + b + u" element; or 3. Reorder or swap the " + b + u" and " + c +
           u" tags.";
}

// --- 36: end tags of empty elements

constexpr NameList kEmptyElements = {u"area",    u"base",    u"basefont", u"br",      u"col",   u"embed", u"frame",
                                     u"hr",      u"img",     u"input",    u"isindex", u"link",  u"meta",  u"param",
                                     u"command", u"itemref", u"keygen",   u"source",  u"track", u"wbr"};

// --- 38: elements without text

const char16_t *const kTextElements[] = {
    u"p",      u"span",     u"h1",   u"h2",     u"h3",   u"h4",      u"h5",      u"h6",     u"tt",   u"i",
    u"b",      u"u",        u"s",    u"strike", u"big",  u"small",   u"em",      u"strong", u"dfn",  u"code",
    u"samp",   u"kbd",      u"var",  u"cite",   u"abbr", u"acronym", u"sub",     u"sup",    u"font", u"q",
    u"label",  u"legend",   u"ins",  u"del",    u"pre",  u"ruby",    u"rt",      u"rp",     u"mark", u"meter",
    u"output", u"progress", u"time", u"bdi",    u"bdo",  u"blink",   u"marquee", nullptr};

// Option word of the main messages: show, with bits 0x4 and 0x8 of the post core.
constexpr uint32_t kTextMessageOptions = 13;

// The text of the variable when it exists and is not empty, else the default.
StrStoreW categoryName(CheckView view, std::u16string_view variable, const char16_t *fallback)
{
    const StrStoreW *text = view.variableText(variable);
    return text && text->isNotEmpty() ? StrStoreW(*text) : StrStoreW(fallback);
}

std::u16string techniquePage(std::u16string_view id)
{
    return native::kWcag20TechniquesUrl + std::u16string(id) + u".html";
}

// Any child node counts, whatever its kind. A "p" that holds just an image has no text, yet it is
// not empty in this sense.
bool hasAnyChild(const QzNodeClassW &node)
{
    return node.childCount() > 0;
}

// A fixed list of element names as a set, tested ignoring ASCII case. The walks below test every
// element of a document against such a list, and comparing the name with each entry in turn was
// most of their cost.
class ElementNameSet {
public:
    // Stops at a null pointer or an empty name; a list without either would be read past its end.
    // The set stores views of the names and copies no text, so the list must live as long as the
    // set, as the constant arrays above do.
    explicit ElementNameSet(const char16_t *const *names)
    {
        for (; *names && **names; ++names) {
            const std::u16string_view name(*names);
            // Lets holds() turn down a longer name before lowering or hashing it.
            longest_ = std::max(longest_, name.size());
            names_.emplace(name);
        }
    }

    // Null, a node that is no element and an element without a name record all answer false, so
    // the walks can use this as their test without checks of their own.
    bool holds(const QzNodeClassW *node) const
    {
        const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
        if (!tag)
            return false;
        const std::u16string_view name = tag->name.view();
        // A fixed buffer saves an allocation for each node. Longer names are refused below, so an
        // entry of more than 32 characters could not match. In practice longest_ decides sooner:
        // with kTextElements it is 8, from "progress", and "blockquote" is out by its length.
        std::array<char16_t, 32> lowered;
        if (name.empty() || name.size() > longest_ || name.size() > lowered.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i)
            lowered[i] = cc::asciiLower(name[i]);
        return names_.count(std::u16string_view(lowered.data(), name.size())) != 0;
    }

private:
    std::unordered_set<std::u16string_view> names_;
    size_t longest_ = 0;
};

// The set of a list, made by the first walk that asks: a check that never walks never builds it.
template <const char16_t *const *Names>
const ElementNameSet &nameSet()
{
    // The list is a template argument, so each list gets its own static set. The language builds
    // it once, on the first call, and the returned reference stays valid until the program ends.
    static const ElementNameSet set(Names);
    return set;
}

// The next element below root, in document order, that the set names (see findNextInDocumentOrder).
QzNodeClassW *nextNamedElement(QzNodeClassW *from, QzNodeClassW *root, const ElementNameSet &names,
                               const ElementNameSet &skip, bool testFrom = false)
{
    // The loops pass their last hit back as from, so it must not be tested again or they would not
    // advance. The first call over the tree sets testFrom, since there the start node is itself a
    // candidate.
    return findNextInDocumentOrder(
        from, root, [&](const QzNodeClassW *node) { return names.holds(node); },
        [&](const QzNodeClassW *node) { return skip.holds(node); }, testFrom);
}

} // namespace

// Looks at the direct children only and posts one message for each element that is not allowed;
// text and other nodes are passed over. inlineMode decides whether there is anything to check and
// by which list.
int32_t checkInlineOnlyContent(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view.checksDocument() || !noError(error))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const ClosedElement parent = closedElementFacts(in, status);
    if (!parent.node)
        return 0;
    const InlineMode mode = inlineMode(view.docTypeFlags(), parent.name);
    if (mode == InlineMode::None)
        return 0;
    // XHTML names are case-sensitive, so "B" is not the inline element "b" there, while in HTML it
    // is.
    const bool ignoreCase = mode != InlineMode::Xhtml11 && mode != InlineMode::Xhtml10Strict;
    const bool address = cc::equalsNoCase(parent.name, u"address");
    auto allowed = [&](std::u16string_view name) {
        if (mode != InlineMode::Html5)
            return inList(name, kInlineElements, ignoreCase);
        // In HTML5 "address" takes flow content and the other parents only phrasing content, so a
        // "div" is accepted in the first and reported in the rest.
        return address ? isFlowElementName(name, ignoreCase) : isPhrasingElementName(name, ignoreCase);
    };
    for (int32_t i = 0; i < parent.node->childCount(); ++i) {
        const QzNodeClassW *child = parent.node->child(i);
        if (!child || !child->isElement() || allowed(nameOf(*child)))
            continue;
        const std::u16string name = quoted(nameOf(*child));
        std::u16string text;
        // Stays in force for HTML5 and for the strict types and XHTML 1.1 unless the parent is
        // "address"; the branches below replace it for the other cases.
        int32_t msgId = 2004070206;
        if (mode == InlineMode::Html5) {
            text = u"The " + name + u" element may not be contained in " + parent.article + u" " + quoted(parent.name) +
                   u" element. ";
            if (address) {
                text += u"HTML5 allows flow content here except for: heading content, sectioning content, and "
                        u"\"header\", \"footer\", or \"address\" elements.";
            } else {
                text += u"Only phrasing content is allowed.";
                if (isExtendedMessagesEnabled(in))
                    text += u" Phrasing content is the text of the document, as well as elements like \"a\", \"b\", "
                            u"\"em\", \"img\", \"object\", \"span\", \"strong\", and others.";
            }
        } else {
            text = parent.inDocument() + name + parent.containedIn();
            const std::u16string onlyInline =
                u" The " + quoted(parent.name) + u" element may contain only inline elements in this document type.";
            if (address) {
                text += onlyInline;
                msgId = 2004070200;
            } else if (mode == InlineMode::Html4Other) {
                // inlineMode gives Html4Other for "address" and "caption" alone, and "address" was
                // taken by the branch above, so this note is about "caption".
                text += onlyInline + u" Note: In HTML5, flow content is allowed in " + quoted(parent.name) + u".";
                msgId = 2012101900;
            }
        }
        const LocationRecord where = locationOf(*child);
        post(in, error, 0x1, msgId, findingtype::kError, 0, text, &where);
    }
    return 0;
}

// Two rules in one pass: each child element must be block-level or an exception for its parent,
// and at least one such child must exist. It applies to XHTML 1.1 and to strict HTML 4 and XHTML
// 1.0; other documents leave early.
int32_t checkBlockOnlyContent(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view.checksDocument() || !noError(error))
        return 0;
    using namespace doctype;
    const uint32_t flags = view.docTypeFlags();
    const bool xhtml11 = flags & kXhtml11;
    const bool html4Strict = (flags & kHtml40) && (flags & kStrict);
    const bool xhtml10Strict = (flags & kXhtml10) && (flags & kStrict);
    if (!xhtml11 && !html4Strict && !xhtml10Strict)
        return 0;
    // Only strict HTML 4 ignores case. If the XHTML 1.1 flag is set as well, exact case wins.
    const bool ignoreCase = !xhtml11 && html4Strict;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const ClosedElement parent = closedElementFacts(in, status);
    if (!parent.node)
        return 0;
    const bool isMap = cc::equalsNoCase(parent.name, u"map");
    const bool isNoscript = cc::equalsNoCase(parent.name, u"noscript");
    // Counts the children that meet the rule, exceptions included; the test after the loop needs
    // it.
    int32_t allowed = 0;
    for (int32_t i = 0; i < parent.node->childCount(); ++i) {
        const QzNodeClassW *child = parent.node->child(i);
        if (!child || !child->isElement())
            continue;
        const std::u16string_view name = nameOf(*child);
        if (inList(name, kStrictBlockElements, ignoreCase) || isBlockException(parent.name, name, ignoreCase)) {
            ++allowed;
            continue;
        }
        // A name that XHTML 1.1 does not know gets no message about its place here. It is not
        // counted as allowed either, so a parent holding nothing else is still reported below.
        if (xhtml11 && !isXhtml11ElementName(name))
            continue;
        const std::u16string suffix = isMap        ? u" or the \"area\" element"
                                      : isNoscript ? u" or the \"del\", \"ins\", or \"script\" elements"
                                                   : u"";
        const int32_t msgId = isMap ? 2004070203 : isNoscript ? 2007090402 : 2019070901;
        const std::u16string text = parent.inDocument() + quoted(name) + parent.containedIn() +
                                    u" It should be in a container element like \"address\", \"div\", \"p\", \"pre\", "
                                    u"a heading element, etc. The " +
                                    quoted(parent.name) + u" element may directly contain only block-level elements" +
                                    suffix + u" in this document type.";
        const LocationRecord where = locationOf(*child);
        post(in, error, 0x1, msgId, findingtype::kError, 0, text, &where);
    }
    // Reported at the parent, since no child can be blamed. This covers an empty parent and one
    // with only text. A "body" holding just a "b" gets two messages, one for the "b" and one for
    // the missing block.
    if (allowed == 0) {
        const std::u16string suffix = isMap ? u" or one \"area\" element" : u"";
        const int32_t msgId = isMap ? 2004070204 : isNoscript ? 2004070202 : 2004070205;
        const std::u16string text = parent.inDocument() + quoted(parent.name) +
                                    u" element must directly contain at least one block-level element (such as "
                                    u"\"p\", \"h1\", \"ol\", \"table\")" +
                                    suffix + u".";
        const LocationRecord where = locationOf(*parent.node);
        post(in, error, 0x1, msgId, findingtype::kError, 0, text, &where);
    }
    return 0;
}

// An outer walk finds the inline elements of the whole tree, and an inner walk finds the
// block-level elements below each. Nesting multiplies the messages: a "div" in an "i" in a "b" is
// reported once for the "b" and once for the "i".
int32_t checkBlockInInline(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view.checksDocument() || messageLimitReached(in) || !noError(error))
        return 0;
    // With both programs off no container could be reported, so the tree is not walked at all.
    if (!isProgramFlagSet(in, 28) && !isProgramFlagSet(in, 30))
        return 0;
    StructureStoreW *tree = elementTree(in);
    if (!tree)
        return 0;
    const uint32_t flags = view.docTypeFlags();
    // HTML5 lets "a" surround block-level content, so links count as containers only outside it,
    // and then only when the engine flag for standards compliance is set.
    const bool anchorsContain =
        !(flags & doctype::kHtml5OrNone) && (view.engineFlags() & CatalogueEngine::kStandardsCompliantCheck);
    const uint32_t type = (flags & doctype::kStrict) ? findingtype::kError : findingtype::kWarning;
    // Starts at the root with testFrom set; later rounds continue from the last container. A
    // container that is skipped in the body is still walked into, so those nested in it are found.
    for (QzNodeClassW *container =
             nextNamedElement(tree, tree, nameSet<kInlineContainers>(), nameSet<kForeignRoots>(), true);
         container;
         container = nextNamedElement(container, tree, nameSet<kInlineContainers>(), nameSet<kForeignRoots>())) {
        const std::u16string_view containerName = nameOf(*container);
        if (!anchorsContain && cc::equalsNoCase(containerName, u"a"))
            continue;
        const bool font = cc::equalsNoCase(containerName, u"font");
        // Picks the program flag that must be on and the number printed in the message: 30 for
        // "font", 28 for the other containers.
        const int32_t number = font ? 30 : 28;
        const int32_t msgId = font ? 2003053000 : extraMessageId(in, 2019070902);
        // Asked for each container, because the test before the walk only showed that one of the
        // two programs is on.
        if (!isProgramFlagSet(in, number))
            continue;
        const int32_t containerLine = locationOf(*container).lineNum;
        // The container is both start and root, so the walk stays below it and does not test the
        // container itself.
        for (QzNodeClassW *block =
                 nextNamedElement(container, container, nameSet<kBlockLevel>(), nameSet<kForeignRoots>());
             block; block = nextNamedElement(block, container, nameSet<kBlockLevel>(), nameSet<kForeignRoots>())) {
            // Also moves the location shared through the view, which keeps the last block's place
            // after the check; the message gets a copy.
            view.currentLocation() = locationOf(*block);
            const LocationRecord where = view.currentLocation();
            post(in, error, 0x10D, msgId, type, 0,
                 blockInInlineText(number, nameOf(*block), containerName, containerLine), &where);
        }
    }
    return 0;
}

// Two jobs: in XML mode it runs the content model check, and in either mode it warns about an end
// tag such as "</br>". The warning needs one of the three document-type flags tested below.
int32_t checkEmptyElementEndTag(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view.checksDocument() || !noError(error))
        return 0;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    // Must stay before the tests of document type and tag name, as it is meant for any end tag in
    // XML mode and not just for those of empty elements.
    if (view.xmlMode())
        checkContentModel(in, status, 4, 1, -1);
    if (!(view.docTypeFlags() & (doctype::kXhtml | doctype::kHtml | doctype::kNoDoctype)))
        return 0;
    const StrStoreW &tagName = getTagName(in, status);
    // Compared with exact case, so the tag name has to arrive in lower case to match.
    if (status.hasError() || !inList(tagName.view(), kEmptyElements, false))
        return 0;
    const std::u16string name(tagName.view());
    std::u16string text = u"For better backward compatibility, HTML elements that should be empty (like " +
                          quoted(name) + u") should not have end tags. ";
    // The id for HTML; XML mode replaces it below together with the advice, which there suggests
    // the form "<br />" instead of simply removing the end tag.
    int32_t msgId = 2006042500;
    if (view.xmlMode()) {
        text += u"For better compatibility and standards compliance, it is recommended that this end tag be removed "
                u"and the minimized tag syntax for empty elements be used instead by adding a space and then a forward "
                u"slash (\"/\") to the end of the start tag (<" +
                name + u" />, or, if there are attributes, <" + name + u" ...attributes... />).";
        msgId = 2005042700;
    } else {
        text += u"Because this is an HTML and not an XHTML document, this end tag should be removed.";
    }
    addMessageNamedCat(in, error, 0x1, msgId, findingtype::kWarning, nullptr, StrStoreW(text), nullptr);
    return 0;
}

// Walks the whole tree and sorts each element without text by its name: "p", headings, "span",
// "meter" and "progress", "output", then the rest. Apart from headings and the accessibility error
// for "label", each kind of message has a counter that limits how often it is shown.
int32_t checkElementsWithoutText(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view.checksDocument() || messageLimitReached(in) || !noError(error))
        return 0;
    StructureStoreW *tree = elementTree(in);
    if (!tree)
        return 0;
    // The category and the option for longer texts are read once, before the walk, since they
    // serve every element in it.
    const StrStoreW uselessCategory = categoryName(view, u"PUSELESSCAT", u"Useless or Possibly Useless");
    const bool extended = isExtendedMessagesEnabled(in);
    for (QzNodeClassW *element = nextNamedElement(tree, tree, nameSet<kTextElements>(), nameSet<kForeignRoots>(), true);
         element; element = nextNamedElement(element, tree, nameSet<kTextElements>(), nameSet<kForeignRoots>())) {
        // Everything below may rely on the element having no detectable text; it may still have
        // children.
        if (element->hasNonWhitespaceText(1))
            continue;
        const std::u16string name(nameOf(*element));
        const std::u16string q = quoted(name);
        // Passes on what addMessageNamedCat answers; the last branch needs it to correct its
        // counter.
        auto postMain = [&](int32_t msgId, uint32_t type, const StrStoreW &category, const std::u16string &text) {
            view.currentLocation() = locationOf(*element);
            const LocationRecord where = view.currentLocation();
            return addMessageNamedCat(in, error, kTextMessageOptions, msgId, type, &category, StrStoreW(text), &where);
        };
        // An empty result is read as "has neither class nor id" by the branches for "span" and the
        // remaining elements. The heading message joins the text directly to "contains", so a
        // non-empty one has to bring its own trailing space.
        auto classAndId = [&] {
            StrStoreW cid;
            view.getClassIdText(cid, element, 4);
            return cid.toU16();
        };
        if (cc::equalsNoCase(name, u"p")) {
            // The counter comes last in the test, so a paragraph that has children does not use up
            // one of the ten messages. Keep the 10 in step with kShownUpTo10 in the text.
            if (hasAnyChild(*element) || !takeMsgCount(in, u"emptypelementremove_msgcount", 10))
                continue;
            std::u16string text =
                u"This " + q + u" element is empty. Consider removing this element if it's not needed. ";
            text += extended
                        ? u"If you are wanting to add additional margin space between elements, consider using the "
                          u"\"margin\" CSS properties like \"margin\", \"margin-top\", and \"margin-bottom\" "
                          u"instead. Paragraph elements should be used to denote paragraphs and not for "
                          u"presentational formatting. "
                        : u"To add margin space, use the \"margin\" CSS properties. ";
            text += native::kShownUpTo10;
            postMain(2006050401, findingtype::kMessage, uselessCategory, text);
        } else if (name.size() == 2 && cc::toLower(name[0]) == u'h' && name[1] >= u'1' && name[1] <= u'6') {
            // Reached by "h1" to "h6" in either case; "hr" fails because its second character is
            // no digit from 1 to 6. There is no counter, so each empty heading is reported.
            std::u16string text = u"This " + q + u" heading element " + classAndId() + u"contains no detectable text.";
            if (extended)
                text += u" Heading elements are important and should contain appropriate heading text.";
            // Comes in addition to the general warning below, so with WCAG 2.0 level A on an empty
            // heading gives two findings.
            if (isAccessibilityOn(in) && isWcag20On(in) && optionOn(in, optflag::kWcag20LevelA)) {
                view.currentLocation() = locationOf(*element);
                const LocationRecord where = view.currentLocation();
                post(in, error, 0x8011, 2011020901, findingtype::kError, 23,
                     u"This " + q +
                         u" heading element contains no detectable text. Headings are important and should contain "
                         u"appropriate heading text [A, 1.3.1].",
                     &where);
            }
            postMain(2006050402, findingtype::kWarning, uselessCategory, text);
        } else if (cc::equalsNoCase(name, u"span")) {
            // A class or id is the very use the note asks about: a hook for style sheets and
            // scripts, or the target of a link (every heading anchor of the documentation tools).
            if (hasAnyChild(*element) || !classAndId().empty() ||
                !takeMsgCount(in, u"possuselessspanelement__msgcount", 3))
                continue;
            postMain(2016042900, findingtype::kMessage, uselessCategory,
                     u"This " + q + u" element is empty and may be useless if it's not used with CSS or JavaScript. " +
                         native::kShownUpTo3);
        } else if (cc::equalsNoCase(name, u"meter") || cc::equalsNoCase(name, u"progress")) {
            const bool meter = cc::equalsNoCase(name, u"meter");
            // The two elements have separate counters, so a page with several of both shows one
            // message for "meter" and one for "progress".
            if (!takeMsgCount(in, meter ? u"meterencouragelegacy_msgcount" : u"progressencouragelegacy_msgcount", 1))
                continue;
            const StrStoreW html5Category = categoryName(view, u"GENCOMPATHTML5", u"General Compatibility (HTML5)");
            std::u16string text = u"This " + q + u" element contains no text. The HTML5 specification encourages ";
            if (meter)
                text += u"a textual representation of the meter/gauge's state be contained in the " + q +
                        u" element for user agents that do not support this element. For example, something like "
                        u"\"<meter>6 used of 8 total</meter>\". ";
            else
                text += u"the current progress value and maximum value be contained in the " + q +
                        u" element in order to make the progress available to users of legacy browsers. For example, "
                        u"something like \"<progress><span>0</span>%</progress>\" and update the text content of the "
                        u"\"span\" element. ";
            text += native::kShownOnce;
            postMain(meter ? 2011090502 : 2011090501, findingtype::kMessage, html5Category, text);
        } else if (cc::equalsNoCase(name, u"output")) {
            // A script usually fills an "output" while the page is in use, so an empty one is
            // normal. Without this branch the general case below would report it.
            continue;
        } else {
            // This error stands before the class test and the counter, so it is posted for every
            // "label" without text. The general message can follow for the same element.
            if (cc::equalsNoCase(name, u"label") && isAccessibilityOn(in)) {
                const bool wcag2 = isWcag20On(in);
                std::u16string text = u"This " + q +
                                      u" element contains no text. It should contain an appropriate text "
                                      u"label.";
                if (wcag2)
                    text += u" [A, 4.1.2; F68, H44]. Visit " + techniquePage(u"F68") + u" and " +
                            techniquePage(u"H44") + u" for more information.";
                view.currentLocation() = locationOf(*element);
                const LocationRecord where = view.currentLocation();
                post(in, error, wcag2 ? 0x8011 : 0x11, wcag2 ? 2011031702 : 2011031703, findingtype::kError, 29, text,
                     &where);
            }
            // As for "span": an element with a class or id is used by a style sheet, a script or a
            // link (an icon, an anchor).
            const std::u16string counter = name + u"containsnotext_msgcount";
            // The variable name is built from the element name, so "b" and "i" may each show five
            // messages. An element with a class or id leaves before a count is taken.
            if (!classAndId().empty() || !takeMsgCount(in, counter, 5))
                continue;
            // The count has to be taken before posting, but only the answer tells whether the
            // finding was set aside; in that case the -1 below gives the count back. Otherwise
            // five suppressed findings would silence the later ones.
            const int32_t answer = postMain(
                2006050400, findingtype::kMessage, uselessCategory,
                u"This " + q +
                    u" element contains no text and may be useless if it's not used with CSS or JavaScript. This "
                    u"element normally contains text. This message is displayed up to 5 times for this "
                    u"element.");
            // Only findings that reach the list count against the limit.
            if (answer & native::kPostSetAside)
                in.symbols.findOrAddInSlot(counter, ProgramToken::kNoNameSlot)->value.addInt(-1);
        }
    }
    return 0;
}

// Posts at most one message, at the first child that does not fit the kind seen before it. For
// "li", "li", "p" the "p" is reported as following "li"; for text and then "li" the "li" is
// reported as following flow content.
int32_t checkMixedList(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (error && error->hasError())
        return 0;
    // The list is taken as the last child of the tree's current node, so this must run while that
    // node is still the list's parent and nothing has been added after the list.
    const StructureStoreW *tree = elementTree(in);
    const QzNodeClassW *list = tree ? getLastChild(tree->currentNode) : nullptr;
    if (!list || list->childCount() == 0)
        return 0;
    // At most one of the two counters is above zero at any time, because the first child of the
    // other kind ends the check.
    int32_t items = 0;
    int32_t flow = 0;
    for (int32_t i = 0; i < list->childCount(); ++i) {
        const QzNodeClassW *child = list->child(i);
        // The line breaks and indentation between items are text nodes too; if they counted as
        // flow content, an ordinarily laid out list would be reported.
        if (!child || isBlankText(*child))
            continue;
        if (child->isElement() && cc::equalsNoCase(elementNameOf(child), u"li")) {
            if (flow > 0) {
                postMixedListMessage(in, error, *child, true);
                return 0;
            }
            ++items;
            flow = 0;
        } else {
            if (items > 0) {
                postMixedListMessage(in, error, *child, false);
                return 0;
            }
            ++flow;
            items = 0;
        }
    }
    return 0;
}

} // namespace vtl
