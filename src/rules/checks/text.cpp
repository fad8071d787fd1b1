// Checks of what an element's attributes and text say about its rendering: image size
// attributes and spacer images (41) and white space at the start or end of element text (42).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ColourParse.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/ImageSizes.h"
#include "engine/base/JobClass.h"
#include "engine/base/StructureStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "platform/files/PathProcessor.h"
#include "platform/text/CharacterReferences.h"
#include "platform/url/UrlStoreW.h"
#include "rules/NativeCheckPlace.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vtl {

namespace {

// Messages whose option word adds the bits 0x4 and 0x8 to the show bit.
constexpr uint32_t kShowNoted = 13;
// Bit sums: 13 is 0x1 + 0x4 + 0x8, while 9 is 0x1 + 0x8, so the white space messages go out
// without 0x4.
constexpr uint32_t kShowWhitespace = 9;

// The first attribute of that name and its decoded value (empty when absent).
struct NamedAttribute {
    // Real attributes are numbered from 1. The callers test for `index < 1` or `index > 0`, so the
    // 0 set here already reads as absent.
    int32_t index = 0;
    StrStoreW value;
};

// The value is fetched only after a lookup that succeeded. After a failure it stays empty and the
// reason is in error, so callers must look at error before they take an index below 1 to mean that
// the attribute is missing.
NamedAttribute findAttribute(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    NamedAttribute found;
    found.index = getAttIndex(in, error, name);
    if (!error.hasError() && found.index > 0)
        found.value = getAttValue(in, error, found.index);
    return found;
}

LocationRecord attributeValueAt(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    LocationRecord where;
    getAttLocationByIndex(in, where, error, index, 1, nullptr);
    return where;
}

// --- Check 41

// A plain decimal number (white space around it allowed); -1 otherwise.
int32_t plainNumberOf(const NamedAttribute &attribute)
{
    // The index is tested first, so an absent attribute never reaches the syntax test. Since -1
    // stands for "no usable number", callers compare with >= 0 before they trust the result; 0
    // itself is a valid number.
    if (attribute.index < 1 || !checkNumberSyntax(attribute.value.getString(), 3, nullptr))
        return -1;
    return wideToLong(attribute.value.getString(), nullptr);
}

// Exactly one of width and height a percentage is unusual.
void checkPercentMix(CheckView view, InterpreterW &in, ErrorStoreW &error, const NamedAttribute &width,
                     const NamedAttribute &height)
{
    // A mix needs two values, so an element with only one of the attributes is passed over.
    if (width.index < 1 || height.index < 1)
        return;
    const bool widthPercent = isPercentageText(width.value.getString(), nullptr, 1);
    // Equal answers mean both or neither are percentages. With width="50%" and height="40" the
    // answers are true and false and the check goes on; with "50%" and "40%" it stops here.
    if (widthPercent == isPercentageText(height.value.getString(), nullptr, 1))
        return;
    // From here on the code no longer cares which attribute is which: the message names the
    // percentage first and is placed at that attribute.
    const NamedAttribute &percent = widthPercent ? width : height;
    const NamedAttribute &other = widthPercent ? height : width;
    const StrStoreW percentName = getAttName(in, error, percent.index);
    const StrStoreW otherName = getAttName(in, error, other.index);
    if (error.hasError())
        return;
    StrStoreW text(u"The \"");
    text << percentName << u"\" attribute is a percent, but the \"" << otherName
         << u"\" attribute is not. This is uncommon and may not be wanted.";
    postNativeAt(view, in, &error, kShowNoted, 2008121800, findingtype::kWarning, native::kNoCategory, text,
                 attributeValueAt(in, error, percent.index));
}

// The src value resolved against the document's address, without query and fragment; false
// when the document's address or the value does not parse.
bool resolveImageAddress(CheckView view, const StrStoreW &src, StrStoreW &out)
{
    // The view is tested before its job arguments are read, and the job before its address. A
    // missing link anywhere in this chain gives null and ends in false.
    UrlStoreW *document = view && view.jobArgs().job ? view.jobArgs().job->getDocumentUrl() : nullptr;
    if (!document || (document->flags & UrlStoreW::kParseFailed))
        return false;
    UrlStoreW url;
    // The value is tried as written first. The second try differs only in its spaces, so a value
    // without a space would fail in the same way again and is given up at once.
    if (!url.parse(src.getString(), document)) {
        if (src.view().find(u' ') == std::u16string_view::npos)
            return false;
        // The escaping is done on a copy because src is also used for the messages. For example
        // "my pic.gif" is retried as "my%20pic.gif"; other white space is left as it is.
        StrStoreW escaped(src);
        escaped.replaceAll(u" ", u"%20");
        if (!url.parse(escaped.getString(), document))
            return false;
    }
    // Leaving out query and fragment makes "a.gif?v=2#top" and "a.gif" the same address for the
    // size lookup that follows.
    url.serialize(out, UrlStoreW::kNoFragment | UrlStoreW::kNoQuery, nullptr);
    return true;
}

// The [117] advice on an image whose real size is known.
void checkMeasuredSize(CheckView view, InterpreterW &in, ErrorStoreW &error, const ImageSize &size,
                       const NamedAttribute &width, const NamedAttribute &height, int32_t srcIndex)
{
    StrStoreW text;
    if (!startNumberedText(in, text, 117))
        return;
    // The numbered beginning is kept because text grows with each message; the height message and
    // the final advice start again from this copy.
    const StrStoreW prefix(text);
    const int32_t widthValue = plainNumberOf(width);
    // A missing or non-numeric width is -1 here and is not compared. For an image 120 wide,
    // width="100" is reported and width="120" is not.
    if (widthValue >= 0 && widthValue != size.width) {
        text << u"The value for the \"width\" attribute is \"" << width.value << u"\" but the actual image width is \""
             << size.width
             << u"\". The user agent/browser may resize the image but this may not be wanted. Usually "
                u"the actual image width is used.";
        postNativeAt(view, in, &error, kShowNoted, 2007092600, findingtype::kWarning, native::kNoCategory, text,
                     attributeValueAt(in, error, width.index));
    }
    const int32_t heightValue = plainNumberOf(height);
    if (heightValue >= 0 && heightValue != size.height) {
        // Drops whatever the width message may have added, leaving only the common beginning.
        text = prefix;
        text << u"The value for the \"height\" attribute is \"" << height.value
             << u"\" but the actual image height is \"" << size.height
             << u"\". The user agent/browser may resize the image but this may not be wanted. Usually the actual "
                u"image height is used.";
        postNativeAt(view, in, &error, kShowNoted, 2007092601, findingtype::kWarning, native::kNoCategory, text,
                     attributeValueAt(in, error, height.index));
    }
    // With both attributes present there is nothing to recommend, even when their values were
    // reported above.
    if (width.index > 0 && height.index > 0)
        return;
    const StrStoreW tag = getTagName(in, error);
    // The class attribute matters only when neither size is given, as the sizes may then come from
    // a style sheet. The result picks both the extra sentence and the message id.
    const bool classNote = width.index < 1 && height.index < 1 && getAttIndex(in, error, u"class") > 0;
    if (error.hasError())
        return;
    text = prefix;
    text << u"Both \"height\" and \"width\" attributes should be used with the \"" << tag
         << u"\" element. Recommend height=\"" << size.height << u"\" and width=\"" << size.width
         << u"\" for this image. Using these attributes generally result in faster and smoother (less jumpy) "
            u"rendering. Using them is also considered to be good style.";
    if (classNote)
        text << u" Please note that this tag has a \"class\" attribute and that style definitions are not checked for "
                u"\"height\" and \"width\" values.";
    // The message is placed at src because at least one of the size attributes is missing. The
    // caller has made sure that srcIndex is at least 1.
    postNativeAt(view, in, &error, kShowNoted, classNote ? 2009091400 : 2007082400, findingtype::kMessage,
                 native::kNoCategory, text, attributeValueAt(in, error, srcIndex));
}

// Looks only at the beginning of the file name, and the dot is part of the match: "img/1.gif" and
// "1x1.png" count as spacers, while "11.gif" and "1x10.gif" do not.
bool isSpacerFileName(const StrStoreW &src)
{
    StrStoreW name;
    extractFileName(name, src.getString(), 1);
    return name.view().starts_with(u"1.") || name.view().starts_with(u"1x1.");
}

// The accessibility and mobile messages are independent, so with both options on the same image
// gets both. They share the opening sentence and the location, which are therefore built once.
void postSpacerMessages(CheckView view, InterpreterW &in, ErrorStoreW &error, const StrStoreW &src, int32_t srcIndex)
{
    // Only the copy for display is changed. Shortening comes last so that runs of white space do
    // not use up the room left for the address.
    StrStoreW shown(src);
    shown.collapseWhitespace(0);
    shown.trim();
    shown.truncateWithEllipsis(-40);
    const LocationRecord where = attributeValueAt(in, error, srcIndex);
    StrStoreW start(u"This image appears to be a spacer image (\"");
    start << shown << u"\"). ";
    if (isAccessibilityOn(in)) {
        // Both the WCAG 2.0 option and its level A flag are needed. The result then selects the
        // reference in the text, the option word, the message id and the category, which have to
        // stay in step.
        const bool wcag20 = isWcag20On(in) && in.optionFlag(optflag::kWcag20LevelA);
        StrStoreW text(start);
        text << u"Avoid using spacer images. Instead, use CSS margin, padding, and positioning properties. If this is "
                u"not a spacer image, then please ignore this message.";
        text << (wcag20 ? u" [A, 1.1.1; C18]. " : u" ");
        appendVisitTechnique(text, u"C18");
        postNativeAt(view, in, &error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2010042801 : 2010042802,
                     findingtype::kWarning, wcag20 ? msgcat::kWcag20 : msgcat::kGenAccess, text, where);
    }
    if (isMobileOn(in)) {
        StrStoreW text(start);
        text << u"Using spacer images for positioning does not work well on a variety of screens. Instead, use CSS "
                u"margin, padding, and positioning properties. If this is not a spacer image, then please ignore this "
                u"message.";
        postNativeAt(view, in, &error, native::kShow, 2013090607, findingtype::kWarning, msgcat::kMobile, text, where);
    }
}

// --- Check 42

constexpr const char16_t *kBlockInLink[] = {u"div",  u"h1", u"h2", u"h3",      u"h4",    u"h5", u"h6",
                                            u"menu", u"ol", u"p",  u"section", u"table", u"ul", nullptr};
// Both lists are passed without a length, so the closing null must stay last when names are added.
constexpr const char16_t *kForeignContent[] = {u"math", u"svg", nullptr};

// The link just closed holds block-level content: its white space is layout, not link text.
bool linkHoldsBlock(InterpreterW &in)
{
    // The link is found as the last child element of the current node, so this only works right
    // after the link was closed and before another element follows. Without a tree or a link the
    // answer is false and the white space check goes on.
    const StructureStoreW *tree = elementTree(in);
    QzNodeClassW *link = tree && tree->currentNode ? tree->currentNode->getLastChildElement() : nullptr;
    return link && link->findNextElement(link, kBlockInLink, kForeignContent, 1);
}

// Going down through first (or last) children while they are elements, one of them is an "img".
// White space around the image is passed over: the tree keeps the line break between "<a>" and
// an "<img>" on the next line as a text node of its own.
bool edgeChainHasImage(const QzNodeClassW *node, bool first)
{
    // Each round goes down one level. For a link holding a line break, then a "b" with an "img"
    // inside, the break is skipped, "b" becomes the node, and the next round finds the image. A
    // null node gives false.
    while (node) {
        const int32_t count = node->childCount();
        const QzNodeClassW *edge = nullptr;
        // Counts from the chosen side and stops at the first child that is not just white space.
        for (int32_t k = 0; k < count && !edge; ++k) {
            const QzNodeClassW *child = node->child(first ? k : count - 1 - k);
            if (child && !child->isWhitespaceText())
                edge = child;
        }
        // Real text at the edge, or no child left, means that the white space belongs to text and
        // not to an image.
        if (!edge || !edge->isElement())
            return false;
        if (cc::equalsNoCase(elementNameOf(edge), u"img"))
            return true;
        node = edge;
    }
    return false;
}

} // namespace

// The result is 0 on every path; findings leave as messages and failures through the error store.
// Without a store from the caller a local one is used, so the steps can still see each other's
// failures.
int32_t checkImageSize(CheckView view, InterpreterW &in, ErrorStoreW *given, int32_t)
{
    ErrorStoreW own;
    ErrorStoreW &error = given ? *given : own;
    if (error.hasError())
        return 0;
    const NamedAttribute width = findAttribute(in, error, u"width");
    const NamedAttribute height = findAttribute(in, error, u"height");
    if (error.hasError())
        return 0;
    // Runs before the tag and option tests below, so it depends neither on message 117 nor on the
    // accessibility and mobile options.
    checkPercentMix(view, in, error, width, height);

    const bool accessibility = isAccessibilityOn(in);
    const bool mobile = isMobileOn(in);
    if (error.hasError() || !(isProgramFlagSet(in, 117) || accessibility || mobile))
        return 0;
    const StrStoreW &tag = getTagName(in, error);
    if (error.hasError() || !(tag.equalsNoCase(u"img") || tag.equalsNoCase(u"input")))
        return 0;
    const NamedAttribute src = findAttribute(in, error, u"src");
    if (error.hasError() || src.index < 1 || src.value.isEmpty())
        return 0;
    // The signs of a spacer are gathered step by step: the word in src, a real size of 1 by 1, the
    // file name, and last the alt text. Later signs are looked at only while none was found.
    bool spacer = cc::containsNoCase(src.value.view(), u"spacer");
    const int32_t widthValue = plainNumberOf(width);
    const int32_t heightValue = plainNumberOf(height);

    StrStoreW address;
    // An address that cannot be resolved ends the whole check, including the spacer messages.
    if (!resolveImageAddress(view, src.value, address))
        return 0;
    ImageSize size;
    // An unknown size only skips the size advice; the other spacer signs are still tried.
    if (imageSizeOf(in, address, size)) {
        spacer = spacer || (size.width == 1 && size.height == 1);
        checkMeasuredSize(view, in, error, size, width, height, src.index);
    }

    // Spacers written at their own size of 1 by 1 are taken as meant.
    if ((widthValue == 1 && heightValue == 1) || !(accessibility || mobile) || error.hasError())
        return 0;
    if (!spacer)
        spacer = isSpacerFileName(src.value);
    if (!spacer) {
        static constexpr const char16_t *kSpacerAlts[] = {u"spacer", u"spacer image", u"space", nullptr};
        const NamedAttribute alt = findAttribute(in, error, u"alt");
        spacer = alt.index > 0 && alt.value.isOneOfNoCase(kSpacerAlts);
    }
    if (spacer)
        postSpacerMessages(view, in, error, src.value, src.index);
    return 0;
}

int32_t checkTextWhitespace(CheckView view, InterpreterW &in, ErrorStoreW *given, int32_t)
{
    ErrorStoreW own;
    ErrorStoreW &error = given ? *given : own;
    if (error.hasError() || !isProgramFlagSet(in, 118))
        return 0;
    PooledString text(in.stringPool);
    // A scratch string holds what its last user left, and a text that cannot be found leaves it.
    text->clear();
    getValueString(in, error, *text, 32);
    if (error.hasError())
        return 0;
    const QzNodeClassW *element = in.valueNode;
    // Only the ends matter. A reference that decodes runs from "&" to ";", and the units
    // around it are kept: decoding can change an end only where the text begins with "&" or
    // ends with ";".
    const std::u16string_view raw = text->view();
    if (!raw.empty() && (raw.front() == u'&' || raw.back() == u';'))
        decodeCharacterReferences(*text, 0);
    // A new view is needed because decoding may have rewritten the string, which would leave raw
    // out of date. With "&#32;Home" raw begins with "&", but the decoded text begins with a space.
    const std::u16string_view decoded = text->view();
    bool begins = !decoded.empty() && cc::isSpace(decoded.front());
    bool ends = !decoded.empty() && cc::isSpace(decoded.back());
    if (!begins && !ends)
        return 0;
    // Nothing but white space is the source's indentation around an icon or image, not text.
    if (std::all_of(decoded.begin(), decoded.end(), [](char16_t c) { return cc::isSpace(c); }))
        return 0;
    const StrStoreW &tag = getTagName(in, error);
    if (error.hasError())
        return 0;
    const bool link = tag.equalsNoCase(u"a");
    if (link && linkHoldsBlock(in))
        return 0;

    int32_t id = 0;
    // The same limit is used for counting and for the closing note of the message, so the note
    // states the number that is really applied.
    const int32_t limit = link ? 10 : 5;
    const bool title = tag.equalsNoCase(u"title");
    PooledString counter(in.stringPool);
    if (begins) {
        // An image at the start of a link ends the check, while an image only at its end just
        // removes the "and ends" part, since the white space at the start is still worth
        // reporting.
        if (link && edgeChainHasImage(element, true))
            return 0;
        if (link && ends && edgeChainHasImage(element, false))
            ends = false;
        // White space at the start decides the id even when the end has some too. A link that
        // begins with it gets 2007111201; a title that only ends with it gets 2007111212.
        id = link ? 2007111201 : title ? 2007111202 : 2007111200;
    } else {
        if (link && edgeChainHasImage(element, false))
            return 0;
        id = link ? 2007111211 : title ? 2007111212 : 2007111210;
    }
    // The name keeps a separate count for each tag, id and both-ends case. A link with white space
    // at both ends counts under "beginswithwhitespacea2007111201_msgcount_andends".
    counter->clear();
    *counter << (begins ? u"beginswithwhitespace" : u"endswithwhitespace") << tag << id << u"_msgcount";
    if (begins && ends)
        *counter << u"_andends";
    // Taken after every silent way out above, so that text which is not reported does not use up
    // the limit.
    if (!takeMsgCount(in, counter->view(), limit))
        return 0;

    StrStoreW message(u"[118] The ");
    message << (link ? u"link text" : u"text content") << u" of the \"" << tag << u"\" element ";
    if (begins) {
        message << u"begins " << (ends ? u"and ends " : u"") << u"with whitespace. ";
        if (isExtendedMessagesEnabled(in))
            message << u"While technically allowable, this whitespace may not be wanted. Note: Newlines (line breaks) "
                       u"are considered whitespace.";
        else
            message << u"This may not be wanted.";
    } else {
        message << u"ends with whitespace. While technically allowable, this whitespace may not be wanted. Note: "
                   u"Newlines (line breaks) are considered whitespace.";
    }
    appendShownUpTo(message, limit);
    postNativeAt(view, in, &error, kShowWhitespace, id, findingtype::kMessage, msgcat::kExtraWhitespace, message,
                 in.valueLocation);
    return 0;
}

} // namespace vtl
