// Attributes that matched no active definition of their element: inactive ones, names with a
// namespace prefix, custom data- attributes, errors the parser set, and the unknown-attribute
// message with its advice and the onUnknownAttributeMessage hook.
#include "engine/attributes/AttributeChecker.h"

#include "core/CharClass.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/CatalogueEngine.h"
#include "messages/ResultClass.h"

#include <algorithm>

namespace vtl {

namespace {

// Document-type flags of the HTML families, and the value of a pre-HTML5 HTML document type.
constexpr uint32_t kHtmlFamilies = 0x940500;
constexpr uint32_t kOlderHtml = 0x100;

// HTML lets "embed" carry any attribute without a namespace whose name is XML-compatible: the
// plugin reads them.
bool isEmbedPluginAttributeName(std::u16string_view name) noexcept
{
    if (name.empty() ||
        !(cc::isAsciiLetter(name.front()) || name.front() == u'_' || isXmlNameStartCharNonAscii(name.front())))
        return false;
    return std::all_of(name.begin(), name.end(), [](char16_t c) { return c != u':' && isXmlNameChar(c); });
}

} // namespace

void AttributeChecker::reportUnmatchedAttribute(AttNodeClass &node, int32_t index)
{
    if (node.status == AttNodeClass::kInactive) {
        checkInactiveAttribute(node, index);
        return;
    }
    if (node.status == AttNodeClass::kUnchecked) {
        if (node.nodeFlags & AttNodeClass::kPrefixedName) {
            if (host_.resultObject())
                host_.resultObject()->recordUnknownAttributeName(StrStoreW(node.name.view()));
            host_.checkNamespacePrefix(node, true);
        } else if (node.nodeFlags & AttNodeClass::kCustomData) {
            host_.resultCounter(ResultClass::kCustomDataAttributes) += 1;
        } else {
            checkUnknownAttribute(node, index);
        }
        return;
    }
    LocationRecord where;
    attributeNameLocation(node, where);
    host_.printErrorSimple(node.status, &where, node.name.getString(), token()->attributes.getAt(0)->name.getString(),
                           0, 0, u"");
}

void AttributeChecker::checkUnknownAttribute(AttNodeClass &node, int32_t index)
{
    HtmlTokenClass &tok = *token();
    const StrStoreW name(node.name.view());
    if (name.isEmpty() || (doc().serverSidePlaceholderCount != 0 && host_.hasServerSidePlaceholder(&name, 1)))
        return;
    // An "x-" name is recorded among the vendor-prefixed names, and reported like every other
    // attribute that no standard defines: documents must not use a vendor's extensions.
    host_.addVendorPrefixedName(name, 0);
    if (runUnknownAttributeSBHook(node, index))
        return;
    const bool last = static_cast<uint32_t>(index) + 1 == tok.attributes.nodeCount;
    const bool slash = name.view() == u"/";
    if (!slash && (docTypeFlagsWord() & kHtml5FamilyFlags) && !host_.isInsideMathOrSvg() &&
        cc::equalsNoCase(tok.attributes.getAt(0)->name.view(), u"embed") && isEmbedPluginAttributeName(name.view()))
        return;
    if (last && slash && !host_.jobFlag(VTL_JF_FLAGS2, VTL_JOB_SKIP_DOCTYPE_SUPPORT_TEST))
        host_.printProgramMessage(227, nullptr, -1);

    const std::u16string_view tag = tok.attributes.getAt(0)->name.view();
    HookedMessage message;
    StrStoreW &text = message.text;
    StrStoreW &advice = message.append;
    if (slash) {
        text << u"The \"/\" character is not valid here in the \"" << tag << u"\" element.";
        const bool olderHtml = (engineFlags() & CatalogueEngine::kStandardsCompliantCheck) &&
                               (docTypeFlagsWord() & kHtmlFamilies) == kOlderHtml && !doc().xmlMode;
        if (last && olderHtml)
            text << u" Note: Empty element shorthand cannot be used in this document type (but HTML5 allows empty "
                    u"element shorthand).";
        else if (last)
            text << u" If using empty-element tags (ending with \"/>\" as in <img src=\"picture.gif\" />), then enable "
                    u"the option to allow empty-element tags. This option is in the 'Validator Engine->Tag Options' "
                    u"page of Vantrel's Validator Engine Options.";
    } else {
        text << u"The \"" << name.view() << u"\" attribute is not valid for the \"" << tag << u"\" element.";
        if (host_.isStylePropertyName(name.view())) {
            advice = u" Is this a CSS property being incorrectly used as a tag attribute?";
        } else if (cfg()) {
            checkAttributeName(*cfg(), node, advice);
        }
    }

    postAttributeNameMessage(node, index, u"ouam_", u"onUnknownAttributeMessage", message,
                             kHookCategoryNumber | kHookSpaceNeedsText);
}

} // namespace vtl
