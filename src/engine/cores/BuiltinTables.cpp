// The larger content checks of checkTagContents(): a table's children in their order, a
// button's visible text against its aria-label, and the children of a picture (its sources, then
// one img).
#include "engine/cores/BuiltinChecks.h"

#include "core/CharClass.h"
#include "core/StrStoreEx.h"
#include "core/TextSearch.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl {

namespace {

using namespace contentmodel;

// Where the table check stands among the table's children.
enum class TablePosition { Start, AfterCaption, AfterHead, InBody, AfterBodyFoot };

// Checks the children or text of the element just closed and posts a finding for each mismatch.
// The three checks share one return convention: -1 when the element is not one they can judge, 1
// when it passes and 0 when something was found. The table check walks the children once with a
// position that moves forward only, plus counters for the parts that may not repeat or mix. The
// picture check first looks from the end for srcset attributes, then tests the sources and the
// order of the children. The button check compares two texts after collapsing their white space.
std::u16string useNumber(int32_t count)
{
    return u" This is use #" + StrStoreW(count).toU16() + u".";
}

// Script-supporting elements may stand anywhere in a table of an HTML5 document or outside
// standards-compliant mode.
bool scriptSupportingAllowed(CheckView engine)
{
    return isHtml5Family(engine) || !(engine.engineFlags() & CatalogueEngine::kStandardsCompliantCheck);
}

} // namespace

void reportTableChild(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &child, const char16_t *detail, int32_t msgId)
{
    const std::u16string_view name = nameOf(child);
    const bool section =
        cc::equalsNoCase(name, u"thead") || cc::equalsNoCase(name, u"tbody") || cc::equalsNoCase(name, u"tfoot");
    std::u16string text = section ? u"A " + quoted(name) + u" section is not allowed here."
                                  : u"The " + quoted(name) + u" element is not allowed here.";
    // The detail may be null or empty; the sentence then stands without a trailing space.
    if (detail && *detail)
        text += u" " + std::u16string(detail);
    postAt(in, error, child, msgId, findingtype::kError, 0, text);
}

int32_t checkTableStructure(InterpreterW &in, ErrorStoreW &error)
{
    QzNodeClassW *table = closedElement(in);
    // This test also has to turn down a null element, since table is dereferenced below without
    // another check.
    if (!isNamed(table, u"table"))
        return -1;
    const CheckView engine = CheckView::of(in);
    const bool scripts = scriptSupportingAllowed(engine);
    TablePosition position = TablePosition::Start;
    int32_t captions = 0;
    int32_t heads = 0;
    int32_t foots = 0;
    // These two counters keep direct rows and "tbody" sections apart. A row is counted only while
    // no body was, and a body only while no row was, so at most one of them is above zero. For
    // "tr", "tbody", "tr" the body is reported, and rowsSinceBody ends at 2.
    int32_t bodiesSinceRow = 0;
    int32_t rowsSinceBody = 0;
    int32_t result = 1;
    // A finding sets the result to 0 but does not end the loop, so one call reports each misplaced
    // child.
    auto report = [&](QzNodeClassW &child, const std::u16string &detail, int32_t msgId) {
        reportTableChild(in, error, child, detail.c_str(), msgId);
        result = 0;
    };
    for (int32_t i = 0; i < table->childCount(); ++i) {
        QzNodeClassW *child = table->child(i);
        if (!child || !child->isElement())
            continue;
        // Skipped children change neither position nor counters. Where they are not allowed, they
        // run on to the last branch and are reported as foreign children.
        if (scripts && (isNamed(child, u"script") || isNamed(child, u"template")))
            continue;
        if (isNamed(child, u"caption")) {
            // The count is tested before the position, so a second caption gets the "use #2"
            // finding alone and not one about its place as well.
            if (++captions > 1)
                report(*child, u"This element must only be used once per table (or not at all)." + useNumber(captions),
                       1020715019);
            else if (position == TablePosition::Start)
                position = TablePosition::AfterCaption;
            else
                report(*child,
                       std::u16string(u"This element should be used as the first child element of the table") +
                           (scripts ? u" (not counting any script-supporting elements like \"script\")" : u"") + u".",
                       scripts ? 2013082101 : 1020715020);
        } else if (isNamed(child, u"colgroup")) {
            // A "colgroup" moves the position to AfterCaption even when there was no caption.
            // Further "colgroup" elements still pass, but a first caption after one is reported as
            // not being the first child.
            if (position == TablePosition::Start || position == TablePosition::AfterCaption)
                position = TablePosition::AfterCaption;
            else
                report(*child,
                       u"This element should be used after the table start tag after the optional \"caption\" "
                       u"element.",
                       -1);
        } else if (isNamed(child, u"thead")) {
            // The comparison with AfterHead relies on the order of the TablePosition values: a
            // first "thead" is accepted at Start or AfterCaption, and reported once a foot, body
            // or row has moved the position to InBody or beyond.
            if (++heads > 1)
                report(*child,
                       u"This element must only be used once per table, before any \"tbody\", \"tfoot\", or \"tr\" "
                       u"elements." +
                           useNumber(heads),
                       2013082702);
            else if (position < TablePosition::AfterHead)
                position = TablePosition::AfterHead;
            else
                report(*child,
                       u"This element should be used after the table start tag after the optional \"caption\", and "
                       u"\"colgroup\" elements.",
                       -1);
        } else if (isNamed(child, u"tfoot")) {
            // A foot before the body only moves the position to InBody, so bodies may still
            // follow: "thead", "tfoot", "tbody" passes. A foot after a body or row moves it to
            // AfterBodyFoot, which ends the bodies: in "tbody", "tfoot", "tbody" the last child is
            // reported.
            if (++foots > 1)
                report(*child,
                       u"This element must only be used once per table, either before or after the table body rows." +
                           useNumber(foots),
                       2013082703);
            else if (position < TablePosition::InBody)
                position = TablePosition::InBody;
            else if (position == TablePosition::InBody)
                position = TablePosition::AfterBodyFoot;
        } else if (isNamed(child, u"tbody")) {
            // Tested before the rows, so in "tr", "tfoot", "tbody" the body gets the finding about
            // the foot and not the one about mixing with "tr".
            if (position == TablePosition::AfterBodyFoot) {
                report(*child,
                       u"No more \"tbody\" sections can be specified at this point in the table structure. Consider "
                       u"moving the previous \"tfoot\" section down so it is below this \"tbody\" section or merge "
                       u"this \"tbody\" section with a previous \"tbody\" section.",
                       2014030400);
            } else if (rowsSinceBody > 0) {
                report(*child,
                       u"Because \"tr\" was already used, \"tbody\" must not be used. However, consider moving all "
                       u"\"tr\" elements into the appropriate \"thead\", \"tbody\", or \"tfoot\" section.",
                       2013082700);
            } else {
                ++bodiesSinceRow;
                rowsSinceBody = 0;
                position = TablePosition::InBody;
            }
        } else if (isNamed(child, u"tr")) {
            if (bodiesSinceRow > 0) {
                report(*child,
                       u"Because \"tbody\" was already used, all \"tr\" elements must be contained in \"thead\", "
                       u"\"tbody\", or \"tfoot\" sections. Move this element into the appropriate \"thead\", "
                       u"\"tbody\", or \"tfoot\" section.",
                       2013082701);
            } else {
                ++rowsSinceBody;
                bodiesSinceRow = 0;
                // A direct row may follow the closing foot, but must not move the position back to
                // InBody, or a later "tbody" would no longer be held against that foot.
                if (position != TablePosition::AfterBodyFoot)
                    position = TablePosition::InBody;
            }
        } else {
            report(*child, u"This element must not be a child of a table.", -1);
        }
    }
    const bool strict = engine.engineFlags() & CatalogueEngine::kStandardsCompliantCheck;
    // Both counters are zero only when the table has no "tbody" and no direct "tr", for example
    // when it holds just a "thead". Documents of the HTML5 family are exempt, as the message says.
    if (strict && !isHtml5Family(engine) && bodiesSinceRow == 0 && rowsSinceBody == 0) {
        postAt(in, error, *table, 2013082706, findingtype::kError, 0,
               u"The " + quoted(nameOf(*table)) +
                   u" element must contain a \"tbody\" section or one or more \"tr\" elements. Note: HTML5 removes "
                   u"this requirement.");
        return 0;
    }
    return result;
}

int32_t checkButtonAccessibleName(InterpreterW &in, ErrorStoreW &error)
{
    const CheckView engine = CheckView::of(in);
    // All four options must be on. With one of them off the check counts as passed, before the
    // closed element is even looked at.
    if (!engine || !engine.option(optflag::kAccessibility) || !engine.option(optflag::kWcag21) ||
        !engine.option(optflag::kWcag20) || !engine.option(optflag::kWcag20LevelA))
        return 1;
    QzNodeClassW *button = closedElement(in);
    if (!button)
        return -1;
    // Another element, or a button without an "aria-label", has nothing to compare and passes with
    // 1; only a missing element gives -1.
    NameValueRecordW *label = isNamed(button, u"button") ? button->findAttributeNoCase(u"aria-label", 0, 1) : nullptr;
    if (!label)
        return 1;
    // Both texts are copied, so the attribute keeps its value while white space is collapsed and
    // the text shortened. An attribute without a value is compared as empty text.
    StrStoreW a(label->value() ? *label->value() : StrStoreW());
    a.stripAndCollapseHtmlWhitespace();
    StrStoreEx content;
    button->getTextContent(&content, 1);
    StrStoreW b(content.view());
    b.stripAndCollapseHtmlWhitespace();
    // The visible text must equal the label or occur in it, ignoring case. Button text "Save" with
    // label "Save draft" passes, while "Save draft" with label "Save" is a mismatch, because the
    // longer text cannot occur in the shorter one.
    if (a.equalsNoCase(b) || (b.length() <= a.length() && a.find(b.getString(), textsearch::kIgnoreCase) >= 0))
        return 1;
    // Shortened only for the message, after the comparison, which needs the full texts.
    b.truncateWithEllipsis(100);
    a.truncateWithEllipsis(100);
    LocationRecord where = label->location();
    // The finding points at the attribute's value where character locations were kept, and
    // otherwise at the attribute.
    if (label->rawValue && label->rawValue->charLocations)
        label->rawValue->getLocation(where, 0, 0);
    const std::u16string text =
        u"Mismatch of visible button text and accessible name supplied via \"aria-label\" [A, 2.5.3]. Ensure that the "
        u"button text (\"" +
        b.toU16() +
        u"\") sufficiently matches the accessible name supplied via \"aria-label\" "
        u"(\"" +
        a.toU16() + u"\"). Visit https://www.w3.org/WAI/WCAG21/Techniques/failures/F96 for more information.";
    addMessage(in, &error, postbits::kLevelAPost, 2019050104, findingtype::kError, msgcat::kWcag20, StrStoreW(text),
               &where);
    return 0;
}

int32_t checkPictureSources(InterpreterW &in, ErrorStoreW &error, int32_t flags)
{
    QzNodeClassW *picture = closedElement(in);
    if (!isNamed(picture, u"picture"))
        return -1;
    int32_t result = 1;
    // Whether a later "source" or "img" child has a srcset, worked out from the end so that the
    // check stays linear in the number of children.
    std::vector<bool> laterSrcset(static_cast<size_t>(std::max(picture->childCount(), 0)) + 1, false);
    // Entry i covers child i and the children after it, so the loop below reads entry i + 1 to
    // leave out the source itself. The extra last entry stays false and serves the last child.
    // With two plain sources and an "img" with a srcset, entries 0 to 2 are true and entry 3 is
    // false.
    for (int32_t i = picture->childCount() - 1; i >= 0; --i) {
        QzNodeClassW *child = picture->child(i);
        laterSrcset[static_cast<size_t>(i)] =
            laterSrcset[static_cast<size_t>(i) + 1] ||
            ((isNamed(child, u"source") || isNamed(child, u"img")) && child->findAttributeNoCase(u"srcset", 0, 1));
    }
    for (int32_t i = 0; i < picture->childCount(); ++i) {
        QzNodeClassW *source = picture->child(i);
        // The presence of a "type" attribute is enough; its value is not looked at.
        if (!isNamed(source, u"source") || source->findAttributeNoCase(u"type", 0, 1))
            continue;
        if (source->findAttributeNoCase(u"media", 0, 1)) {
            const std::u16string media = trimmedAttribute(*source, u"media");
            // An empty "media" or the value "all" counts as no condition, so such a source is
            // still tested.
            if (!media.empty() && !cc::equalsNoCase(media, u"all"))
                continue;
        }
        if (!laterSrcset[static_cast<size_t>(i) + 1])
            continue;
        // The result is set before the flag is tested, so a caller that leaves out kPostFindings
        // learns the outcome without posting anything.
        result = 0;
        if (!(flags & kPostFindings))
            continue;
        const std::u16string name = quoted(nameOf(*source));
        std::u16string text = u"This " + name +
                              u" element must have at least one of the following: 1) a non-empty \"media\" attribute "
                              u"that is not \"all\", 2) a \"type\" attribute.";
        if (isExtendedMessagesEnabled(in))
            text += u" This is required because this " + name +
                    u" element has a following sibling \"source\" or \"img\" element with a \"srcset\" attribute.";
        postAt(in, error, *source, 2019052900, findingtype::kError, 0, text);
    }
    // The content model: the "source" elements, then one "img"; script-supporting elements may
    // stand between them.
    const QzNodeClassW *image = nullptr;
    for (int32_t i = 0; i < picture->childCount(); ++i) {
        QzNodeClassW *child = picture->child(i);
        const bool isImage = isNamed(child, u"img");
        // Children up to and including the first "img" pass this loop unreported. After it, each
        // further "img" and each "source" is a finding, while children of other names are ignored.
        // For "source", "img", "source", "img" the last two are reported.
        if (!image) {
            image = isImage ? child : nullptr;
            continue;
        }
        if (!isImage && !isNamed(child, u"source"))
            continue;
        result = 0;
        if (flags & kPostFindings)
            postAt(in, error, *child, isImage ? 2026121976 : 2026121977, findingtype::kError, 0,
                   isImage ? u"The \"picture\" element must contain only one \"img\" element."
                           : u"This \"source\" element comes after the \"img\" element of its \"picture\": the "
                             u"\"source\" elements must come before the \"img\".");
    }
    if (!image) {
        result = 0;
        if (flags & kPostFindings)
            postAt(in, error, *picture, 2026121975, findingtype::kError, 0,
                   u"The \"picture\" element must contain one \"img\" element, after its \"source\" elements.");
    }
    return result;
}

} // namespace vtl
