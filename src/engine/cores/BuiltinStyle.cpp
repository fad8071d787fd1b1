// The style checks programs ask for: a tag's style attribute, or the style element an end tag
// closes, handed to the style-sheet checker.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

namespace {

constexpr uint32_t kStyleAttribute = 0x1;
constexpr uint32_t kStyleElement = 0x2;
constexpr uint32_t kStyleAttributePassed = 0x4;
constexpr uint32_t kAmpDocument = 0x1000000;
// getNodeTextContent: the texts, comments left out.
constexpr uint32_t kElementText = 0x3;

// In SVG a CDATA section only delimits text: its markers are blanked where they stand, so that
// the style sheet keeps its locations.
void blankCdataMarkers(StrStoreEx &text)
{
    static constexpr std::u16string_view kOpen = u"<![CDATA[";
    static constexpr std::u16string_view kClose = u"]]>";
    std::vector<std::pair<size_t, size_t>> markers;
    const std::u16string_view view = text.view();
    for (size_t at = view.find(kOpen); at != std::u16string_view::npos; at = view.find(kOpen, at)) {
        markers.emplace_back(at, kOpen.size());
        const size_t close = view.find(kClose, at + kOpen.size());
        if (close == std::u16string_view::npos)
            break;
        markers.emplace_back(close, kClose.size());
        at = close + kClose.size();
    }
    if (markers.empty())
        return;
    char16_t *units = text.data();
    for (const auto &[start, count] : markers)
        std::fill(units + start, units + start + count, u' ');
}

// An SVG style element holds CSS unless its type names another language.
bool holdsCss(const QzNodeClassW &style)
{
    const StrStoreW *type = style.getAttributeValueNoCase(u"type", -1);
    if (!type)
        return true;
    std::u16string_view value = type->view();
    while (!value.empty() && cc::isHtmlSpace(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && cc::isHtmlSpace(value.back()))
        value.remove_suffix(1);
    return value.empty() || cc::equalsNoCase(value, u"text/css");
}

} // namespace

void checkStyle(InterpreterW &in, ErrorStoreW &error, uint32_t flags)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !engine.option(optflag::kCssInHtml))
        return;
    if (flags & (kStyleAttribute | kStyleAttributePassed)) {
        engine.checkInlineStyleAttribute(flags & kStyleAttributePassed);
        return;
    }
    StructureStoreW *tree = engine.structure();
    if (!(flags & kStyleElement) || !tree || error.hasError())
        return;
    if (!checkProgramType(in, error, progtype::kEndTag, u"checkStyle()"))
        return;
    const StrStoreW &tag = engine.token()->attributes.getAt(0)->name;
    QzNodeClassW *style = tree->lastElement ? tree->lastElement->findPrecedingElement(tag, 0) : nullptr;
    if (!style)
        return;
    const bool svg = tree->isForeignElement(style);
    if (svg && !holdsCss(*style))
        return;
    StrStoreEx text;
    tree->getNodeTextContent(text, style, kElementText);
    if (svg)
        blankCdataMarkers(text);
    const NameValueRecordW *tagRecord = style->getElementName();
    const bool ampRuntime = (engine.docTypeFlagsWord() & kAmpDocument) && tagRecord &&
                            cc::equalsNoCase(tagRecord->name.view(), u"style") &&
                            style->findAttributeByTextNoCase(u"amp-runtime", 1);
    engine.parseStyleElement(text, ampRuntime);
}

} // namespace vtl
