// Images: alt text made of white space or left empty (3), alt text that repeats the title (66),
// the src of an image or input in the links table with a comment on its alt text and size (76),
// image-map area coordinates (17), "width" above 100 percent on tables and images (524288), notes
// on the GIF, BMP and PNG images a "src" names (1048576), and the advice on percent widths and
// heights (16384, numbered message 5).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/LinkRecords.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/CheckStringEx.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckPlace.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NestingAdvice.h"
#include "validators/Vocabularies.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// Category number for the GIF advice near the end of checkImageFormat; the other findings in this
// file take their category from the native constants.
constexpr int32_t kCatTips = 30;
// Number given to getValueInt in checkBlankAlt; the integer it returns is used there as a
// one-based index into the current tag's attribute list, so a result below 1 means there is no
// attribute to check.
constexpr int32_t kCurrentAttributeValue = 21;
// Program flag that gates the width check and the BMP and PNG notes. checkPercentSize tests the
// same flag with a literal 5, so a change here has to be made there too.
constexpr int32_t kImageFlag = 5;
constexpr char16_t kPngColourMatching[] = u"https://hsivonen.fi/png-gamma/";

// Builds the address by plain joining, so id "F30" becomes the base address followed by
// "F30.html". The base constant must therefore already end where the file name begins, and id must
// carry no extension.
void appendTechnique(StrStoreW &text, std::u16string_view id)
{
    text << native::kWcag20TechniquesUrl << id << u".html";
}

// Names the no-break space (0x00A0) explicitly, so alt text made only of such characters counts as
// blank. hasNonSpace, used for the title, does not make this addition.
bool isAltSpace(char16_t c) noexcept
{
    return cc::isSpace(c) || c == 0x00A0;
}

// Stops at the first character that is not white space. Empty text has no such character and gives
// false, so callers treat an empty value and a blank one alike.
bool hasNonSpace(const StrStoreW &text)
{
    for (char16_t c : text.view())
        if (!cc::isSpace(c))
            return true;
    return false;
}

// The message number, the category and the bracketed guideline reference all depend on wcag20 and
// must change together. The name is quoted as passed in, so the suggested markup repeats the
// attribute as the document spells it.
void postWhitespaceAlt(CheckView view, InterpreterW &in, ErrorStoreW &error, bool wcag20, AttNodeClass &alt,
                       const StrStoreW &name)
{
    StrStoreW text(u"Although technically valid, it is not recommended that alt text contain only whitespace");
    text << (wcag20 ? u" [A, 1.1.1]. " : u". ") << u"Consider setting the alt text to null (" << name
         << u"=\"\") so that screen readers and other assistive technology will be sure to ignore this element.";
    LocationRecord where;
    getAttValueLocation(where, alt);
    postNativeAt(view, in, &error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2010040601 : 2003012200,
                 findingtype::kWarning, native::kWcag20OrGenAccess, text, where);
}

// The empty (or white-space) alt text next to the tag's title, or without one.
void checkEmptyAltTitle(CheckView view, InterpreterW &in, ErrorStoreW &error, bool wcag20, AttNodeListClass &nodes,
                        int32_t altIndex)
{
    const int32_t titleIndex = getAttIndex(in, error, u"title");
    if (error.hasError())
        return;
    // Having a title attribute decides which message is possible. A title that is present but
    // blank ends the check silently, because the later message speaks of images with no title
    // attribute at all.
    if (titleIndex > 0) {
        AttNodeClass &title = *nodes.getAt(titleIndex);
        if (!hasNonSpace(title.valueText))
            return;
        // Works on a copy, since title refers to the node in the tag's own list and the shortening
        // below is only for display. White space is collapsed before the length test, so line
        // breaks and indentation do not use up the 30 characters.
        StrStoreW shown(title.valueText);
        shown.collapseWhitespace(0);
        shown.trim();
        if (shown.length() > 30)
            shown.truncateWithEllipsis(30);
        StrStoreW text(u"The alt text is empty but the title text (\"");
        text << shown << u"\") is not. This is unusual and may not be appropriate. ";
        if (wcag20)
            text << u"[A, 1.1.1; H67]. ";
        text << u"Consider setting the title text to null or removing the \"" << title.name << u"\" attribute. ";
        appendVisitTechnique(text, u"H67");
        LocationRecord where;
        getAttValueLocation(where, title);
        postNativeAt(view, in, &error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2010040600 : 2010040209,
                     findingtype::kWarning, native::kWcag20OrGenAccess, text, where);
        return;
    }
    // The order matters: the message counter is consulted only when WCAG 2.0 checking is on, so
    // images seen without it do not touch the counter. The limit of 3 has to agree with the "up to
    // 3 times" at the end of the text.
    if (!wcag20 || !takeMsgCount(in, u"numemptyaltnotitleh67_msgcount", 3))
        return;
    StrStoreW text(u"Ensure that images with empty or null alt text and no title attribute are decorative or should "
                   u"otherwise be ignored by assistive technology [A, 1.1.1; F30, H67] [A, 1.2.1; F30]. Visit ");
    appendTechnique(text, u"F30");
    text << u" and ";
    appendTechnique(text, u"H67");
    text << u" for more information. This message is displayed up to 3 times.";
    LocationRecord where;
    // Points at the start of the attribute's name, unlike the other alt and title messages here,
    // which point at the value.
    nodes.getAt(altIndex)->name.getStartLocation(where);
    postNativeAt(view, in, &error, native::kAccessA, 2012030704, findingtype::kMessage, native::kWcag20OrGenAccess,
                 text, where);
}

// The current tag, when it is one of the two names (ignoring case), and its first attribute of
// that name: the attribute's number, 0 when the check does not apply. A refusal of getTagName
// stays on the error object.
int32_t namedAttributeOf(InterpreterW &in, ErrorStoreW &error, const char16_t *tag1, const char16_t *tag2,
                         std::u16string_view attribute, StrStoreW &tagName)
{
    tagName = getTagName(in, error);
    if (error.hasError() || !(tagName.equalsNoCase(tag1) || tagName.equalsNoCase(tag2)))
        return 0;
    return getAttIndex(in, error, attribute);
}

} // namespace

// Works on the attribute the interpreter is currently at and does not look up or verify the name
// "alt", so it relies on being run for that attribute. The result is 0 on every path; findings go
// out only as posted messages.
int32_t checkBlankAlt(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!isAccessibilityOn(in) || !error || error->hasError())
        return 0;
    const int32_t index = getValueInt(in, *error, kCurrentAttributeValue);
    if (error->hasError() || index < 1)
        return 0;
    // An attribute written without an equals sign has no value to judge, so a bare alt stops here,
    // while alt="" goes on.
    const bool written = hasEqual(in, *error, index);
    if (error->hasError() || !written)
        return 0;
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes)
        return 0;
    AttNodeClass &alt = *nodes->getAt(index);
    const bool wcag20 = isWcag20On(in);
    const std::u16string_view value = alt.valueText.view();
    // Skips leading blanks; if the scan ends before the end of the value, there is real text and
    // nothing to report. An empty value ends at once with i equal to the size 0 and so counts as
    // blank.
    size_t i = 0;
    while (i < value.size() && isAltSpace(value[i]))
        ++i;
    if (i < value.size())
        return 0;
    // A value of blanks gets the white-space message and then still goes through the title check,
    // so one attribute can yield two messages. A truly empty value goes straight to the title
    // check.
    if (!value.empty())
        postWhitespaceAlt(view, in, *error, wcag20, alt, alt.name);
    checkEmptyAltTitle(view, in, *error, wcag20, *nodes, index);
    return 0;
}

int32_t checkWidthOver100(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError())
        return 0;
    const StrStoreW &tagName = getTagName(in, *error);
    if (error->hasError() || !isProgramFlagSet(in, kImageFlag))
        return 0;
    // This one flag later selects the counter, the message number and the noun in the text, so
    // images and tables are each limited to their own single message.
    const bool image = tagName.equalsNoCase(u"img");
    if (!image && !tagName.equalsNoCase(u"table"))
        return 0;
    const int32_t index = getAttIndex(in, *error, u"width");
    if (error->hasError() || index < 1)
        return 0;
    using namespace numsyntax;
    AttNodeClass &width = *currentTagNodes(in)->getAt(index);
    // The flags ask for a number that carries a percent sign and exceeds 100, with spaces allowed
    // around it and a decimal point allowed in it. The answer is a code rather than a yes or no,
    // which is why it is compared with 1 exactly.
    const int above = checkNumberSyntax(width.valueText.getString(),
                                        kSkipLeadingSpace | kSkipTrailingSpace | kPointAllowed | kPercentRequired |
                                            kResultCode | kPercentAbove100,
                                        nullptr);
    if (above != 1)
        return 0;
    // Reached only after the value has proved too large, so acceptable widths never use up the
    // single message.
    if (!takeMsgCount(in, image ? u"imgwidthattvalgt100percent_msgcount" : u"tablewidthattvalgt100percent_msgcount", 1))
        return 0;
    StrStoreW text(u"[5] Using a percent value greater than 100% with the \"");
    text << tagName
         << u"\" element may result in inconsistent rendering. Browsers such as Internet Explorer and Opera appear to "
            u"work with these values but Netscape and Mozilla do not (Netscape and Mozilla appear to treat the value "
            u"as 100%). Internet Explorer and Opera may make the "
         << (image ? u"image" : u"table")
         << u" width greater than the width of the client area, causing horizontal scroll bars to appear. Consider "
            u"using a width no greater than 100% because of compatibility issues and because it is generally best "
            u"to avoid horizontal scroll bars.";
    LocationRecord where;
    getAttValueLocation(where, width);
    // Posts through the interpreter and error store that belong to the view, not through the in
    // and error parameters used for the lookups above.
    postNativeAt(view, *&view.interpreter(), &view.programError(), native::kShow, image ? 2002092001 : 2002092000,
                 findingtype::kMessage, native::kGenCompat, text, where);
    return 0;
}

// Recognises formats from the text of the src value alone; the image is never opened. Up to three
// independent notes can follow: GIF accessibility, BMP or PNG compatibility, and the GIF tip. Each
// is limited to one by its own counter.
int32_t checkImageFormat(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!view || !error || error->hasError())
        return 0;
    StrStoreW tagName;
    const int32_t index = namedAttributeOf(in, *error, u"input", u"img", u"src", tagName);
    if (error->hasError() || index < 1)
        return 0;
    AttNodeClass &src = *currentTagNodes(in)->getAt(index);
    const std::u16string_view value = src.valueText.view();
    LocationRecord where;
    getAttValueLocation(where, src);
    // The compatibility notes and the GIF tip are posted through these two, while the GIF
    // accessibility note uses in and error. Keep the pairs apart when moving a post.
    InterpreterW &engineIn = *&view.interpreter();
    ErrorStoreW *engineError = &view.programError();
    // A substring test that ignores case, so "Photo.GIF?v=2" matches as well as "photo.gif". The
    // result is kept because both the accessibility note and the tip at the end depend on it.
    const bool gif = cc::containsNoCase(value, u".gif");
    if (gif && isAccessibilityOn(in) && takeMsgCount(in, u"gifimageaccessibility_msgcount", 1)) {
        const bool wcag20 = isWcag20On(in);
        StrStoreW text(u"If using an animated GIF (or other animated or updating content), then be sure that it is "
                       u"accessible. For example, make sure that content that blinks for more than five seconds has "
                       u"a mechanism to pause. Also, set animated gif images to stop blinking within 5 seconds. ");
        if (wcag20)
            text << u"[A, 2.2.2; F7, G152]. ";
        text << u"Visit for ";
        appendTechnique(text, u"F7");
        text << u" and ";
        appendTechnique(text, u"G152");
        text << u" more information. This message is displayed only once.";
        postNativeAt(view, in, error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2011032800 : 2011032801,
                     findingtype::kMessage, native::kWcag20OrGenAccess, text, where);
        // A failure while posting the accessibility note ends the check, so no further notes are
        // tried on a failed error store.
        if (error->hasError())
            return 0;
    }
    if (isProgramFlagSet(in, kImageFlag)) {
        // BMP is tested first, and the PNG test is its else branch. A value containing ".bmp"
        // therefore never gets the PNG note, even when the BMP message has already been used up.
        if (cc::containsNoCase(value, u".bmp")) {
            if (takeMsgCount(in, u"bmpimagecompat_msgcount", 1))
                postNativeAt(
                    view, engineIn, engineError, native::kShow, 2002092400, findingtype::kWarning, native::kGenCompat,
                    StrStoreW(u"[5] BMP is a bitmap Microsoft Windows format. BMP images may not display on other "
                              u"platforms. Furthermore, they may not even display on the Windows platform with "
                              u"some browsers, such as older versions of Netscape. We recommend that all images "
                              u"be in GIF, JPG, or PNG format for maximum compatibility and efficiency (BMP "
                              u"images are usually large and inefficient compared to GIF, JPG, and PNG images). "
                              u"This message is displayed only once. There may be other BMP images specified in "
                              u"this document."),
                    where);
        } else if (isCheckNumberClear(in) && cc::containsNoCase(value, u".png") &&
                   takeMsgCount(in, u"pngimagecompat_msgcount", 1)) {
            postNativeAt(
                view, engineIn, engineError, native::kShow, 2006041401, findingtype::kMessage, native::kGenCompat,
                StrStoreW(u"[5] PNG images are generally well supported in today's browsers EXCEPT for Microsoft "
                          u"Internet Explorer 6.0 and below. IE 6.0 will not render PNG images correctly in "
                          u"certain cases. Fortunately PNG support has been improved in IE 7.0 and above. This "
                          u"message is displayed only once. There may be other PNG images specified in this "
                          u"document."),
                where);
        }
    }
    // Outside the program flag test above, so the tip does not depend on that flag, nor on
    // accessibility checking.
    if (gif && takeMsgCount(in, u"gifimagetip_msgcount", 1)) {
        StrStoreW text(u"GIF images are well supported in today's browsers but so are PNG images, which are, in many "
                       u"cases, superior to GIF because PNG images can support more colors, better transparency, and "
                       u"better compression (smaller file sizes). However, PNG does not support animation and may "
                       u"suffer from CSS color matching issues (visit ");
        text << kPngColourMatching
             << u"). Consider using PNG images instead of GIF images if animation is not required. JPG is usually "
                u"best for photographs. This message is displayed only once. There may be other GIF images "
                u"specified in this document.";
        postNativeAt(view, engineIn, engineError, native::kShow, 2010111502, findingtype::kMessage, kCatTips, text,
                     where);
    }
    return 0;
}

namespace {

constexpr int kQuotedAltLength = 40;
// The message is posted while the running count is at most this number, so the tenth repeat is
// still reported and the eleventh is not.
constexpr int32_t kAltSameAsTitleLimit = 10;
constexpr int32_t kPercentSizeLimit = 5;
// Handed unchanged to addLink for each image source; nothing else in this file reads it.
constexpr uint32_t kImageSourceLinkFlags = 544;
constexpr uint32_t kPercentCheck = 9;

// Gives the place of the attribute's value. The fifth argument selects the part: checkAreaCoords
// passes 0 to the same function for the name and 1 for the value.
LocationRecord valueLocation(InterpreterW &in, ErrorStoreW &status, int32_t index)
{
    LocationRecord where;
    getAttLocationByIndex(in, where, status, index, 1, nullptr);
    return where;
}

// The value trimmed with every inner run of white space one space; empty after an error.
StrStoreW collapsedValue(InterpreterW &in, ErrorStoreW &status, int32_t index)
{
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
    // An alt without a value is described as missing, the same as no alt at all, whereas alt=""
    // has a value and is quoted as empty text.
    if (alt > 0 && nodes && nodes->getAt(alt)->hasValue)
        appendQuoted(comment << u"alt text is ", getAttValue(in, status, alt).view());
    else
        comment << u"missing alt attribute";
    // A size set through CSS counts as present just like the attribute. For example, alt="Logo"
    // with a width attribute and no height in either form gives: Alt text is "Logo", missing
    // height.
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

// An input with no type, or with a type that has no value, is not an image input. The node's
// hasValue is tested before the value is read and classified.
bool isImageInput(InterpreterW &in, ErrorStoreW &status)
{
    const int32_t type = getAttIndex(in, status, u"type");
    AttNodeListClass *nodes = currentTagNodes(in);
    if (type <= 0 || !nodes || !nodes->getAt(type)->hasValue)
        return false;
    return inputTypeCode(getAttValue(in, status, type).view()) == inputtype::kImage;
}

} // namespace

// Compares both texts after trimming and collapsing white space and ignoring case, so alt="My
// Dog" matches title="my dog". If either is empty nothing is reported, because two blank texts are
// not a repeated title.
void checkAltRepeatsTitle(InterpreterW &in, ErrorStoreW *error)
{
    if (!noError(error))
        return;
    // Stands in when the caller passes no error object, so the helpers below can always be given a
    // reference. Errors recorded in it are gone when the function returns.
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
    if (altText.isEmpty() || titleText.isEmpty() || altText.length() != titleText.length() ||
        !cc::equalsNoCase(altText.view(), titleText.view()))
        return;
    // Counted only once a match is certain, so the limit applies to real repeats and not to images
    // examined.
    if (incrementMsgCount(in, u"altsameastitle_msgcount") > kAltSameAsTitleLimit)
        return;
    // Shortened only after the comparison. Doing it earlier would make two long texts of different
    // endings look equal, or equal ones differ.
    altText.truncateWithEllipsis(kQuotedAltLength);
    StrStoreW text(u"The alt text is the same as the title text (");
    appendQuoted(text, altText.view())
        << u"). The alt text and title text serve different functions and should not be the same. ";
    if (isExtendedMessagesEnabled(in))
        text << u"The alt text serves as alternative content when the image cannot be displayed. The title text is "
                u"used to provide additional information and is often displayed as a tool-tip. ";
    text << sharedNoteText(8);
    const LocationRecord where = valueLocation(in, status, alt);
    // The wording is the same either way; only the message number and the categories depend on
    // whether accessibility checking is on.
    if (isAccessibilityOn(in))
        postNative(in, &status, native::kAccess, 2010051700, findingtype::kWarning, native::kGenAccess, text, &where);
    else
        postNative(in, &status, native::kShow, 2010051701, findingtype::kWarning, native::kNoCategory, text, &where);
}

// Adds the src to the links table first and then writes a comment into the row just added. An
// input that is not an image input still gets its link and its insecure-content check, but no
// comment.
void checkImageLink(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    const StrStoreW tag(getTagName(in, status));
    const bool img = cc::equalsNoCase(tag.view(), u"img");
    if ((!img && !cc::equalsNoCase(tag.view(), u"input")) || status.hasError())
        return;
    const int32_t src = getAttIndex(in, status, u"src");
    if (src <= 0 || !view || status.hasError())
        return;
    // A copy that must live until addLink returns, because the record holds only a pointer to it.
    const StrStoreW value(getAttValue(in, status, src));
    checkInsecureContentURL(in, status, value, src);

    AddLinkArgsClass record;
    record.link = &value;
    record.attributeIndex = src;
    record.flags = kImageSourceLinkFlags;
    // The tag is lower-cased so that the link type reads "img src" or "input src" however the
    // document spells the tag.
    for (const char16_t c : tag.view())
        record.linkType << cc::toLower(c);
    record.linkType << u" src";
    // The location is worked out only when the job asks for link locations; otherwise the record's
    // location is left unset.
    if (view.jobFlag(VTL_JF_FLAGS2, VTL_JOB_LINK_LOCATIONS))
        record.location = std::make_unique<LocationRecord>(valueLocation(in, status, src));
    // Any result other than 0 ends the function here, since the code below takes the table's last
    // row to be this link.
    if (view.addLink(record) != 0)
        return;
    if (!img && !isImageInput(in, status))
        return;
    LinksTableClass *table = view.linksColumns();
    if (!table)
        return;
    // The last row of the links column, as rows are numbered from 0: with 12 links the comment
    // goes to row 11. Nothing may add another link between addLink and this line.
    const int32_t row = static_cast<int32_t>(table->columns[LinksTableClass::kLinks]->array()->count()) - 1;
    const StrStoreW comment = imageComment(in, status);
    table->columns[LinksTableClass::kComments]->getArrayElement(row)->setString(comment.view());
}

// Does not test which tag is current, only quotes its name, so the choice of tags rests with the
// caller. One percent value among width and height is enough, and a tag with both still gives one
// message.
void checkPercentSize(InterpreterW &in, ErrorStoreW *error)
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
    // The index tests come first so that isPercent is never asked to read an attribute that is
    // absent.
    if (!(width > 0 && isPercent(width)) && !(height > 0 && isPercent(height)))
        return;
    // With both attributes present, the lower index is the one written first in the tag. With only
    // one, the other index is not positive, so the larger is the real one: width 3 and height 0
    // give 3.
    const int32_t at = width > 0 && height > 0 ? std::min(width, height) : std::max(width, height);
    const int32_t count = incrementMsgCount(in, u"imgheightorwidthpercentused_msgcount");
    if (count > kPercentSizeLimit)
        return;
    StrStoreW text(u"[5] Using a percent value for the \"height\" or \"width\" attribute with the ");
    appendQuoted(text, getTagName(in, status).view())
        << u" element may result in inconsistent rendering, especially when the images are in table cells. Note, "
           u"however, that a percent value for these attributes is valid in HTML 4/XHTML.";
    // The fifth message announces that it is the last, and the sixth and later are dropped above.
    // Both tests use the same constant, so changing the limit keeps the announcement on the final
    // message.
    if (count == kPercentSizeLimit)
        text << u" This is the last time that this message will be generated. There may be more places where a "
                u"percent value was used for these attributes.";
    const LocationRecord where = valueLocation(in, status, at);
    postNative(in, &status, native::kShow, 2002080300, findingtype::kMessage, native::kGenCompat, text, &where);
}

namespace {

// --- 17

enum class AreaShape { kRectangle = 1, kCircle, kPolygon, kDefault, kOther };

// A missing or empty shape means a rectangle, as in HTML. Only the four exact keywords are known,
// compared without regard to case; any other word, such as "circ", becomes kOther, which gets no
// check of order or number of values.
AreaShape areaShape(InterpreterW &in, ErrorStoreW &error)
{
    const int32_t index = getAttIndex(in, error, u"shape");
    if (index <= 0)
        return AreaShape::kRectangle;
    const std::u16string_view shape = getAttValue(in, error, index).view();
    if (shape.empty() || cc::equalsNoCase(shape, u"rect"))
        return AreaShape::kRectangle;
    if (cc::equalsNoCase(shape, u"circle"))
        return AreaShape::kCircle;
    if (cc::equalsNoCase(shape, u"poly"))
        return AreaShape::kPolygon;
    if (cc::equalsNoCase(shape, u"default"))
        return AreaShape::kDefault;
    return AreaShape::kOther;
}

// Returns a view into the same characters without copying, so the result lasts only as long as the
// text behind it. Text of nothing but white space becomes empty.
std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && cc::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One or more decimal digits with an optional leading minus sign and nothing else.
bool isPlainInteger(std::u16string_view piece)
{
    if (!piece.empty() && piece.front() == u'-')
        piece.remove_prefix(1);
    if (piece.empty())
        return false;
    for (char16_t c : piece)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The leading base-10 number of the piece, 0 when it starts with none, saturated at 32 bits.
int32_t leadingInteger(std::u16string_view piece)
{
    size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+'))
        negative = piece[i++] == u'-';
    int64_t value = 0;
    for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i)
        if (value <= std::numeric_limits<int32_t>::max())
            value = value * 10 + (piece[i] - u'0');
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// An empty value has no pieces at all.
std::vector<std::u16string_view> commaPieces(std::u16string_view value)
{
    std::vector<std::u16string_view> pieces;
    while (!value.empty()) {
        const size_t comma = value.find(u',');
        pieces.push_back(trimmed(value.substr(0, comma)));
        if (comma == std::u16string_view::npos)
            return pieces;
        value.remove_prefix(comma + 1);
        // A comma at the very end leaves one more, empty piece: "1,2," gives "1", "2" and "".
        // Without this the loop would stop and the missing value would go unnoticed in the count
        // and the integer test.
        if (value.empty())
            pieces.push_back(value);
    }
    return pieces;
}

// Every area finding is an error that ends with the shape's format advice.
struct AreaReport {
    InterpreterW &in;
    ErrorStoreW *error;
    StrStoreW advice;

    void post(int32_t msgId, StrStoreW text, const LocationRecord &where) const
    {
        text << advice;
        postNative(in, error, native::kShow, msgId, findingtype::kError, native::kNoCategory, text, &where);
    }
};

} // namespace

// One value can produce several findings: white space once, then order, radius and integer
// problems piece by piece, and last the number of values. Reporting one does not stop the others.
int32_t checkAreaCoords(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError())
        return 0;
    const int32_t index = getAttIndex(in, *error, u"coords");
    if (error->hasError() || index <= 0)
        return 0;
    AttNodeListClass *nodes = currentTagNodes(in);
    // A placeholder value is not judged, since its text is not the real coordinate list.
    if (!nodes || nodes->getAt(index)->isPlaceholderValue())
        return 0;
    const AreaShape shape = areaShape(in, *error);
    const StrStoreW &name = getAttName(in, *error, index);
    const StrStoreW &value = getAttValue(in, *error, index);
    LocationRecord nameAt;
    LocationRecord valueAt;
    getAttLocationByIndex(in, nameAt, *error, index, 0, nullptr);
    getAttLocationByIndex(in, valueAt, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;
    AreaReport report{in, error, {}};
    getAreaCoordsAdvice(report.advice, static_cast<int32_t>(shape), name.view());

    for (char16_t c : value.view()) {
        if (!cc::isSpace(c))
            continue;
        StrStoreW text(u"The value for the \"");
        text << name
             << u"\" attribute contains space characters when it should not. The value should be a comma separated "
                u"list of valid integers with no other characters (e.g. no space characters).";
        report.post(2003013000, std::move(text), nameAt);
        // One message covers all the white space in the value. Pieces are trimmed later, so "10,
        // 20" is not reported again as a bad integer, but "1 2" is, because its space lies inside
        // the piece.
        break;
    }

    // The pieces are views into value, which must stay unchanged until the last report has been
    // made.
    const std::vector<std::u16string_view> pieces = commaPieces(value.view());
    int32_t corners[4] = {0, 0, 0, 0};
    // Only the first four numbers matter for rectangle order. They are read leniently, so "10px"
    // takes part as 10 here and is reported as an invalid integer in the loop below.
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        corners[i] = leadingInteger(pieces[i]);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::u16string_view piece = pieces[i];
        // Testing at the third piece ensures that both numbers were really given and are not the
        // zeros the array starts with. Equal values are reported as well: "50,10,50,40" fails
        // because 50 is not less than 50.
        if (shape == AreaShape::kRectangle && i == 2 && corners[0] >= corners[2])
            report.post(2013072504,
                        StrStoreW(u"For rectangles, the first value must be less than the third, but it's not."),
                        valueAt);
        if (shape == AreaShape::kRectangle && i == 3 && corners[1] >= corners[3])
            report.post(2013072505,
                        StrStoreW(u"For rectangles, the second value must be less than the fourth, but it's not."),
                        valueAt);
        // The radius is the third value. "10,10,-5" gets this message only, because a leading
        // minus is still a plain integer to the test that follows.
        if (shape == AreaShape::kCircle && i == 2 && leadingInteger(piece) < 0) {
            StrStoreW text(u"The radius value for the circle must be non-negative (\"");
            text << piece << u"\" is negative).";
            report.post(2013072503, std::move(text), valueAt);
        }
        if (!isPlainInteger(piece)) {
            StrStoreW text(u"The value for the \"");
            text << name << u"\" attribute contains an invalid integer \"" << piece << u"\".";
            report.post(2003013001, std::move(text), valueAt);
        }
    }

    const int count = static_cast<int>(pieces.size());
    StrStoreW text;
    // At most one count message results. An empty value has 0 pieces and so fails for rectangles,
    // circles and polygons, while the default shape and unknown shapes leave the text empty and
    // post nothing.
    if (shape == AreaShape::kRectangle && count != 4) {
        text << u"For rectangles, the value for the \"" << name << u"\" attribute must contain exactly four values (it"
             << (count <= 3 ? u" only" : u"") << u" has " << count << u").";
    } else if (shape == AreaShape::kCircle && count != 3) {
        text << u"For circles, the value for the \"" << name << u"\" attribute must contain exactly three values (it"
             << (count <= 2 ? u" only" : u"") << u" has " << count << u").";
    } else if (shape == AreaShape::kPolygon && count % 2 != 0) {
        text << u"For polygons, the value for the \"" << name
             << u"\" attribute must contain an even number of values (it has " << count << u").";
    } else if (shape == AreaShape::kPolygon && count <= 5) {
        text << u"For polygons, the value for the \"" << name
             << u"\" attribute must contain at least six integers (it only has " << count << u").";
    }
    if (text.isNotEmpty())
        report.post(2003013002, std::move(text), valueAt);
    return 0;
}

} // namespace vtl
