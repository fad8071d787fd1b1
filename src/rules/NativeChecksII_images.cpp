// Images: alt text that repeats the title (runProgram 66), the src of an image or input recorded
// in the links table with a comment on its alt text and size (runProgram 76), and the advice on
// percent widths and heights (runProgram 16384, numbered message 5).
#include "rules/NativeChecksII.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/CheckStringEx.h"
#include "engine/HtmlTokenClass.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "rules/NativeCheckSupport.h"
#include "validators/Vocabularies.h"

#include <algorithm>

namespace vtl {

namespace {

// Runs three separate checks on the attributes of the current tag, each finding them by index,
// where zero or less means absent. The first compares two texts after evening out their spacing;
// the second adds a link record and then writes a comment into the row that was just added; the
// third tests the two size attributes for percent values. The first and third keep named counters
// through incrementMsgCount and fall silent once their limit is passed. In the second, the link
// has to be added before the comment is written, since the comment goes to the last row of the
// table.
constexpr int kQuotedAltLength = 40;
// Compared after the counter has been raised, so the tenth message is still posted and the
// eleventh is not.
constexpr int32_t kAltSameAsTitleLimit = 10;
constexpr int32_t kPercentSizeLimit = 5;
constexpr uint32_t kImageSourceLinkFlags = 544;
constexpr uint32_t kPercentCheck = 9;

LocationRecord valueLocation(InterpreterW &in, ErrorStoreW &status, int32_t index)
{
    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, 1, nullptr);
    return where;
}

// The value trimmed with every inner run of white space one space; empty after an error.
StrStoreW collapsedValue(InterpreterW &in, ErrorStoreW &status, int32_t index)
{
    // With the ends trimmed and inner runs reduced, "  Red   car " becomes "Red car", so two texts
    // that differ only in spacing compare equal.
    StrStoreW value(getAttValue(in, status, index));
    value.trim();
    value.collapseWhitespace(0);
    return value;
}

// "alt text is "..."" or "missing alt attribute", then what is said of height and width, as a
// sentence.
StrStoreW imageComment(InterpreterW &in, ErrorStoreW &status)
{
    AttNodeListClass *nodes = currentTagNodes(in);
    const int32_t alt = getAttIndex(in, status, u"alt");
    StrStoreW comment;
    // An alt attribute written without a value is described as missing.
    if (alt > 0 && nodes && nodes->getAt(alt)->hasValue)
        appendQuoted(comment << u"alt text is ", getAttValue(in, status, alt).view());
    else
        comment << u"missing alt attribute";
    // A size counts when given by an attribute or by a CSS property; the property is looked up
    // only if the attribute is absent. An image with just a width and no alt yields "Missing alt
    // attribute, missing height."
    const bool height = getAttIndex(in, status, u"height") > 0 || hasCssProperty(in, status, u"height");
    const bool width = getAttIndex(in, status, u"width") > 0 || hasCssProperty(in, status, u"width");
    if (height && width)
        comment << u", height and width present";
    else if (width)
        comment << u", missing height";
    else if (height)
        comment << u", missing width";
    else
        comment << u", missing height and width";
    comment.capitalize(0);
    if (!comment.view().ends_with(u'.'))
        comment << u".";
    return comment;
}

bool isImageInput(InterpreterW &in, ErrorStoreW &status)
{
    const int32_t type = getAttIndex(in, status, u"type");
    AttNodeListClass *nodes = currentTagNodes(in);
    // An input without a type, or with a type that has no value, is not an image input.
    if (type <= 0 || !nodes || !nodes->getAt(type)->hasValue)
        return false;
    return inputTypeCode(getAttValue(in, status, type).view()) == inputtype::kImage;
}

} // namespace

void process_runProgramAux66(InterpreterW &in, ErrorStoreW *error)
{
    if (!noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t title = getAttIndex(in, status, u"title");
    if (title <= 0)
        return;
    const int32_t alt = getAttIndex(in, status, u"alt");
    if (alt <= 0 || status.hasError())
        return;
    StrStoreW altText = collapsedValue(in, status, alt);
    const StrStoreW titleText = collapsedValue(in, status, title);
    // Two empty texts are not treated as a repetition. The cheap length test comes before the
    // comparison that ignores case.
    if (altText.isEmpty() || titleText.isEmpty() || altText.length() != titleText.length() ||
        !cc::equalsNoCase(altText.view(), titleText.view()))
        return;
    // The counter is raised only once a repetition is found, so it counts matches and not tags
    // examined.
    if (incrementMsgCount(in, u"altsameastitle_msgcount") > kAltSameAsTitleLimit)
        return;
    // Shortening has to wait until after the comparison, which needs the full text; only the
    // quotation in the message is cut.
    altText.truncateWithEllipsis(kQuotedAltLength);
    StrStoreW text(u"The alt text is the same as the title text (");
    appendQuoted(text, altText.view())
        << u"). The alt text and title text serve different functions and should not be the same. ";
    if (isExtendedMessagesEnabled(in))
        text << u"The alt text serves as alternative content when the image cannot be displayed. The title text is "
                u"used to provide additional information and is often displayed as a tool-tip. ";
    text << sharedNoteText(8);
    const LocationRecord where = valueLocation(in, status, alt);
    // The same text goes out either way; the accessibility setting picks the options, message
    // number and category.
    if (isAccessibilityOn(in))
        postNative(in, &status, native::kAccess, 2010051700, native::kWarning, native::kGenAccess, text, &where);
    else
        postNative(in, &status, native::kShow, 2010051701, native::kWarning, native::kNoCategory, text, &where);
}

void process_runProgramAux76(InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tag(getTagName(in, status));
    const bool img = cc::equalsNoCase(tag.view(), u"img");
    if ((!img && !cc::equalsNoCase(tag.view(), u"input")) || status.hasError())
        return;
    const int32_t src = getAttIndex(in, status, u"src");
    ValEngineClass *engine = boundEngine(in);
    if (src <= 0 || !engine || status.hasError())
        return;
    const StrStoreW value(getAttValue(in, status, src));
    // Done before the link is recorded, so it takes place even when addLink refuses the record.
    checkInsecureContentURL(in, status, value, src);

    AddLinkArgsClass record;
    // The record only points at value, which therefore has to stay alive until addLink has
    // returned.
    record.link = &value;
    record.attributeIndex = src;
    record.flags = kImageSourceLinkFlags;
    // The tag is lowered so that "IMG" and "img" both give the link type "img src".
    for (const char16_t c : tag.view())
        record.linkType << cc::toLower(c);
    record.linkType << u" src";
    if (engine->jobFlag(2002, 0x40))
        record.location = std::make_unique<LocationRecord>(valueLocation(in, status, src));
    // A nonzero result ends the work here: without a new row, the comment below would land on the
    // row of some other link.
    if (engine->addLink(record) != 0)
        return;
    // Other inputs keep their link row but get no comment.
    if (!img && !isImageInput(in, status))
        return;
    LinksTableClass *table = engine->linksColumns();
    if (!table)
        return;
    // Rows count from zero, so with 12 links the one just added is row 11. Nothing may add another
    // link between addLink and this line.
    const int32_t row = static_cast<int32_t>(table->columns[LinksTableClass::kLinks]->array()->count()) - 1;
    const StrStoreW comment = imageComment(in, status);
    table->columns[LinksTableClass::kComments]->getArrayElement(row)->setString(comment.view());
}

void process_runProgramAux16384(InterpreterW &in, ErrorStoreW *error)
{
    if (!isProgramFlagSet(in, 5) || !noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const int32_t width = getAttIndex(in, status, u"width");
    const int32_t height = getAttIndex(in, status, u"height");
    if ((width <= 0 && height <= 0) || status.hasError())
        return;
    auto isPercent = [&](int32_t index) {
        const StrStoreW value(getAttValue(in, status, index));
        return checkStringExRP(in, status, 0, kPercentCheck, &value, nullptr) != 0;
    };
    // The index tests keep isPercent from being called for an absent attribute. Height is examined
    // only if width is not a percent value.
    if (!(width > 0 && isPercent(width)) && !(height > 0 && isPercent(height)))
        return;
    // With both present the message points at the one written first: indexes 3 and 5 give 3. With
    // one absent, the larger index is the one that exists.
    const int32_t at = width > 0 && height > 0 ? std::min(width, height) : std::max(width, height);
    const int32_t count = incrementMsgCount(in, u"imgheightorwidthpercentused_msgcount");
    if (count > kPercentSizeLimit)
        return;
    StrStoreW text(u"[5] Using a percent value for the \"height\" or \"width\" attribute with the ");
    appendQuoted(text, getTagName(in, status).view())
        << u" element may result in inconsistent rendering, especially when the images are in table cells. Note, "
           u"however, that a percent value for these attributes is valid in HTML 4/XHTML.";
    // The fifth message announces that it is the last; from the sixth on, the return above
    // applies.
    if (count == kPercentSizeLimit)
        text << u" This is the last time that this message will be generated. There may be more places where a "
                u"percent value was used for these attributes.";
    const LocationRecord where = valueLocation(in, status, at);
    postNative(in, &status, native::kShow, 2002080300, native::kMessage, native::kGenCompat, text, &where);
}

} // namespace vtl
