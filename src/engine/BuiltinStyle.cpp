// The style checks programs ask for: a tag's style attribute, or the style element an end tag
// closes, handed to the style-sheet checker.
#include "engine/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/HtmlTokenClass.h"
#include "engine/StructureStoreW.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

constexpr uint32_t kStyleAttribute = 0x1;
constexpr uint32_t kStyleElement = 0x2;
constexpr uint32_t kStyleAttributePassed = 0x4;
constexpr uint32_t kAmpDocument = 0x1000000;
// getNodeTextContent: the texts, comments left out.
constexpr uint32_t kElementText = 0x3;

} // namespace

// The attribute flags are tested first and end the call: flags 3, for example, check the attribute
// and never reach the element.
void checkStyle(InterpreterW &in, ErrorStoreW &error, uint32_t flags)
{
    ValEngineClass *engine = boundEngine(in);
    if (!engine || !engine->option(optflag::kCssInHtml))
        return;
    if (flags & (kStyleAttribute | kStyleAttributePassed)) {
        engine->checkInlineStyleAttribute(flags & kStyleAttributePassed);
        return;
    }
    StructureStoreW *tree = engine->structure();
    // These silent exits come before checkProgramType because that one sets an error in a wrong
    // program type, which a call without the element flag must not cause.
    if (!(flags & kStyleElement) || !tree || error.hasError())
        return;
    if (!checkProgramType(in, error, progtype::kEndTag, u"checkStyle()"))
        return;
    // Node 0 holds the end tag's name; the search for the element it closes goes by that name,
    // starting at the tree's last element.
    const StrStoreW &tag = engine->token->attributes.getAt(0)->name;
    QzNodeClassW *style = tree->lastElement ? tree->lastElement->findPrecedingElement(tag, 0) : nullptr;
    if (!style)
        return;
    StrStoreEx text;
    tree->getNodeTextContent(text, style, kElementText);
    const NameValueRecordW *tagRecord = style->getElementName();
    // All three must hold: the document type bit, an element named "style" in either case, and the
    // amp-runtime attribute on it.
    const bool ampRuntime = (engine->docTypeFlagsWord & kAmpDocument) && tagRecord &&
                            cc::equalsNoCase(tagRecord->name.view(), u"style") &&
                            style->findAttributeByTextNoCase(u"amp-runtime", 1);
    engine->parseStyleElement(text, ampRuntime);
}

} // namespace vtl
