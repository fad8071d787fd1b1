// Small checks of tag names and the element tree: namespace prefixes, the start tag's attributes
// copied onto its element-tree node, the accessibility note on parsing problems, literal
// white-space characters in the attribute values of polyglot documents, the letter case of end
// tags, and, at the end of the document, the elements whose end tags never came.
#include "engine/markup/MarkupChecker.h"

#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "messages/CatalogueText.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/xml/QzNodeClassW.h"

#include <string_view>

namespace vtl {

namespace {

// Element-node flag: the start tag's attributes have been copied onto it.
constexpr uint32_t kAttributesCopied = 0x8;
// Element-node flag read by the end-tag case check.
constexpr uint32_t kEndTagCaseExempt = 0x2;
// Second flag word of an element: not a valid element; written with "/>".
constexpr uint32_t kNotValidElement = 0x10;
constexpr uint32_t kWrittenWithSlash = 0x40;
// Token flag bit and tag-name node flags that end the end-tag case check of an HTML document.
constexpr uint32_t kEndTagCaseTokenFlag = 0x1;
// Two bits, 0x100 and 0x4, tested together with &, so either one is enough to end the check.
constexpr uint32_t kEndTagCaseNodeFlags = 0x104;

constexpr int32_t kMissingPrefixId = 2013091901;
constexpr int32_t kReservedPrefixId = 2013091902;
constexpr int32_t kUndeclaredAttributePrefixId = 2013091801;
constexpr int32_t kUndeclaredTagPrefixId = 2013091802;
constexpr int32_t kParsingProblemId = 2011020902;
constexpr uint32_t kParsingProblemPost = postbits::kLevelAPost;
constexpr int32_t kWcag20Category = 23;
constexpr int32_t kPolyglotWhitespaceId = 2012070505;

// The location of a node's name as the document wrote it.
LocationRecord nameLocationOf(AttNodeClass &node)
{
    // A rewritten name no longer matches the source text, so the written form supplies the
    // position and the length whenever it was kept.
    StrStoreEx &name =
        (node.nodeFlags & AttNodeClass::kNameRewritten) && node.nameAsWritten ? *node.nameAsWritten : node.name;
    LocationRecord at;
    name.getLocation(at, 0, 0);
    at.charLength = name.isEmpty() ? -1 : name.length();
    return at;
}

} // namespace

// --- Namespace prefixes

void MarkupChecker::checkNamespacePrefix(AttNodeClass &node, bool attribute)
{
    const std::u16string_view name = node.name.view();
    // The first colon divides the name: "a:b:c" has the prefix "a". A name without a colon needs
    // no declaration and ends the check.
    const size_t colon = name.find(u':');
    if (colon == std::u16string_view::npos)
        return;
    const std::u16string_view prefix = name.substr(0, colon);
    // The prefix "xml" is bound by the XML namespace rules themselves and needs no declaration.
    // Any letter case of it passes here.
    if (cc::equalsNoCase(prefix, u"xml"))
        return;
    // This must come before the look-up below. A prefix may be declared on the very tag that uses
    // it, as in <x:a xmlns:x="...">, and the look-up finds that declaration only once the
    // attributes are on the node.
    copyAttributesToTagNode();

    StrStoreW text;
    int32_t msgId = -1;
    if (attribute && prefix == u"xmlns") {
        // What follows the colon is the prefix being declared: "xmlns:" is reported as missing
        // one, "xmlns:xmlfoo" as reserved, and "xmlns:x" passes without a message.
        const std::u16string_view declared = name.substr(colon + 1);
        if (declared.empty()) {
            text << u"The \"" << name << u"\" attribute is missing a prefix after the colon character.";
            msgId = kMissingPrefixId;
        } else if (cc::startsWithNoCase(declared, u"xml")) {
            text << u"The \"" << name << u"\" attribute declares an invalid prefix \"" << declared
                 << u"\". Prefixes must not begin with the letters \"xml\", in any combination of upper or lowercase.";
            msgId = kReservedPrefixId;
        } else {
            return;
        }
    } else {
        // The look-up starts at the latest element of the tree. Without a tree or an element
        // nothing can declare the prefix, and it is reported as undeclared.
        const StructureStoreW *tree = structure();
        const QzNodeClassW *latest = tree ? tree->lastElement : nullptr;
        if (latest && latest->isNamespacePrefixDeclared(StrStoreW(prefix)))
            return;
        // The exception is for tags only and compares exactly, so "ASP:Button" and an attribute
        // "asp:x" are still reported.
        if (!attribute && option(optflag::kIgnoreTagsInAsp) && (prefix == u"asp" || prefix == u"telerik"))
            return;
        text << u"The \"" << name << (attribute ? u"\" attribute" : u"\" tag")
             << u" specifies an undeclared namespace prefix \"" << prefix << u"\".";
        if (option(optflag::kExtendedMessages))
            text << u" Expected an \"xmlns:" << prefix
                 << u"\" attribute set to a valid namespace name in this element or in an ancestor element (but such "
                    u"attributes are technically allowed only in XML/XHTML documents and not in HTML documents).";
        msgId = attribute ? kUndeclaredAttributePrefixId : kUndeclaredTagPrefixId;
    }
    const LocationRecord at = nameLocationOf(node);
    addMessageNamedCat(postoption::kPost, msgId, findingtype::kError, text, &at);
}

void MarkupChecker::copyAttributesToTagNode()
{
    // Copies the current token's attributes onto the latest element. checkNamespacePrefix may ask
    // for this for several names of one tag; the node flag makes every call after the first do
    // nothing, so no attribute is added twice.
    StructureStoreW *tree = structure();
    QzNodeClassW *node = tree ? tree->lastElement : nullptr;
    if (!node || (node->flags & kAttributesCopied))
        return;
    node->flags |= kAttributesCopied;
    AttNodeListClass &nodes = currentToken()->attributes;
    // Entry 0 is the tag name, so the attributes start at 1.
    for (uint32_t n = 1; n < nodes.nodeCount; ++n) {
        AttNodeClass &attribute = *nodes.getAt(static_cast<int32_t>(n));
        // An attribute written without a value is added as a bare name, which keeps it apart from
        // one with an empty value.
        if (attribute.hasValue)
            node->addAttributeEx(attribute.name, attribute.valueAsWritten);
        else
            node->addBareName(attribute.name);
    }
}

// The engine runs compiled-in checks through the rule language's dispatcher, as programs do.
void MarkupChecker::runCompiledCheck(int32_t number)
{
    // The vtl:: qualifier is needed: inside the class the plain name would find this method
    // instead of the free function. Without an interpreter no check runs.
    if (interpreterObject())
        vtl::runCompiledCheck(*interpreterObject(), &programErrorStore(), number, 0);
}

// --- Notes and small checks

void MarkupChecker::addParsingProblemNote(const StrStoreW &text, const LocationRecord *location)
{
    // Both options must be on; either one alone gives no note.
    if (!option(optflag::kAccessibility) || !option(optflag::kWcag20))
        return;
    StrStoreW note(u"A parsing problem was found that may cause inconsistent presentations or interpretations of the "
                   u"page [A, 4.1.1; F70, G134, H74]. Visit ");
    note << kWcagTechniquesAddress << u"F70, " << kWcagTechniquesAddress << u"G134, and " << kWcagTechniquesAddress
         << u"H74 for more information.";
    if (text.isNotEmpty())
        note << u" Details: " << text;
    addMessage(kParsingProblemPost, kParsingProblemId, findingtype::kError, kWcag20Category, note, location);
}

void MarkupChecker::checkPolyglotAttributeWhitespace(AttNodeClass &node)
{
    // One such character anywhere is enough, and a value with several still gets a single message.
    // Plain spaces do not count.
    if (!node.hasValue || node.valueAsWritten.view().find_first_of(u"\t\n\r") == std::u16string_view::npos)
        return;
    const StrStoreW text(u"This attribute value contains at least one actual tab, line feed, and/or carriage return "
                         u"character. Polyglot documents require a character reference instead. For example, use "
                         u"\"&#x9;\" instead of a literal tab character. This is because of attribute-value "
                         u"normalization in XML.");
    LocationRecord at;
    // The mark covers the whole value and not the single character found.
    node.valueAsWritten.getLocation(at, 0, 0);
    at.charLength = node.valueAsWritten.length();
    addMessageNamedCat(postoption::kPost, kPolyglotWhitespaceId, findingtype::kError, text, &at);
}

// --- End tags

void MarkupChecker::checkEndTagNameCase()
{
    // There are two separate tests. In HTML syntax the end tag's name is only searched for
    // uppercase letters, and only on request; in XML syntax, and for "jsp:" names that closed an
    // element, it must equal the start tag's name letter for letter.
    HtmlTokenClass &tag = *currentToken();
    AttNodeClass &nameNode = *tag.attributes.getAt(0);
    const std::u16string_view name = nameNode.name.view();
    QzNodeClassW *closed = tag.closedElement;

    const bool jsp = cc::startsWithNoCase(name, u"jsp:") && closed;
    if (!jsp) {
        // ColdFusion end tags are left alone in both syntaxes, since this comes before the syntax
        // is asked for.
        if (option(optflag::kColdFusion) && cc::startsWithNoCase(tag.text.view(), u"/cf"))
            return;
        if (!inXmlSyntax()) {
            if (tag.flags & kEndTagCaseTokenFlag)
                return;
            // The exemption flag of the current node counts only when that node has the same name,
            // ignoring case, as this end tag.
            const QzNodeClassW *current = getCurrentStructureNode();
            if (current && current->isElement() && (current->flags & kEndTagCaseExempt) &&
                cc::equalsNoCase(elementNameOf(current), name))
                return;
            if (!option(optflag::kRequireLowercase) || (nameNode.nodeFlags & kEndTagCaseNodeFlags) ||
                !nameNode.name.containsUppercaseAscii())
                return;
            messageLocation = endTagLocation();
            // Copied: posting a message may run hooks that rewrite the token.
            const StrStoreW written(name);
            printErrorSimple(errnum::kContainsUppercaseCharactersAllHtmlStart, &messageLocation, written.getString(),
                             nullptr, 0, 0, nullptr);
            return;
        }
    }
    // An end tag that closed nothing has no start tag to compare with. A "</Div>" that closed
    // "div" gets past this line and is reported with both names.
    if (!closed || (closed->isElement() && elementNameOf(closed) == name))
        return;
    const StrStoreW startName(elementNameOf(closed));
    const StrStoreW written(name);
    messageLocation = endTagLocation();
    printErrorSimple(errnum::kEndTagDoesNotMatchCase, &messageLocation, written.getString(),
                     closed->isElement() ? startName.getString() : nullptr, 0, 0, nullptr);
}

// --- The end of the document

void MarkupChecker::checkMissingEndTags()
{
    // applyEndTagRequirement set inRawText along with the name and the line used here. If it is
    // still set at the end, the end tag that stops the ignoring never came.
    if (inRawText) {
        printErrorSimple(errnum::kReachedEndDocumentBeforeFindingEnd, nullptr, rawTextEndName.getString(), nullptr,
                         rawTextStartLine, 0, nullptr);
    }
    StructureStoreW *tree = structure();
    if (!tree)
        return;
    const bool emptyElementSyntax = option(optflag::kRequireEmptyElementSyntax);
    const bool coldFusion = option(optflag::kColdFusion);
    for (QzNodeClassW *node = tree->findNextElement(tree, nullptr, nullptr, 0); node;
         node = node->findNextElement(tree, nullptr, nullptr, 0)) {
        // Skips the implied elements, the invalid ones and those that an end tag did close; what
        // remains was left open by the document.
        if ((node->flags & QzNodeClassW::kImplied) || (node->extraFlags() & kNotValidElement) ||
            (node->flags & QzNodeClassW::kClosedByEndTag))
            continue;
        // A node without options reads -1, which is treated below like an end tag that is not
        // required.
        const int32_t requirement = node->int16Options() ? node->int16Options()[0] : -1;
        int32_t number = errnum::kElementMustHaveEndTagBut;
        // Without a required end tag, an element is reported only when the empty-element syntax is
        // demanded and it was written without a slash. ColdFusion "cf" names are let off when that
        // option is on. An unclosed "<br>" of the empty kind then gets 311, and other kinds,
        // including -1, get 312.
        if (requirement != StructureStoreW::kEndTagRequired) {
            if ((node->extraFlags() & kWrittenWithSlash) || !emptyElementSyntax ||
                (coldFusion && cc::startsWithNoCase(elementNameOf(node), u"cf")))
                continue;
            number = requirement == StructureStoreW::kEmptyElement ? 311 : 312;
        }
        const StrStoreW name(elementNameOf(node));
        LocationRecord start;
        node->getLocation(start);
        StrStoreW note;
        // For the other numbers the note stays empty.
        if (number == 69)
            noteEndTagInAttributeValue(note, 69, node);
        // The node and its location are set before the message is posted, so that code run by the
        // posting sees the element the message is about.
        walkNode = node;
        messageLocation = start;
        // An unknown line is negative and is passed on as 0.
        printErrorSimple(number, &messageLocation, name.getString(), note.getString(),
                         start.lineNum < 0 ? 0 : start.lineNum, 0, nullptr);
    }
    // The walk is over, and walkNode must not go on naming the last element reported.
    walkNode = nullptr;
}

} // namespace vtl
