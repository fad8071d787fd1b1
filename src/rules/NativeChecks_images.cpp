// Image checks: alt text made of white space or left empty (3), "width" above 100 percent on
// tables and images (524288), and notes on the GIF, BMP and PNG images a "src" names (1048576).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/HtmlTokenClass.h"
#include "engine/MsgPost.h"
#include "language/InterpreterW.h"
#include "rules/NativeCheckPlace.h"

namespace vtl {

namespace {

constexpr int32_t kCatTips = 30;
// Value code handed to getValueInt. Check 3 uses the answer as the attribute's index in the
// current tag, and takes anything below 1 to mean that there is nothing to look at.
constexpr int32_t kCurrentAttributeValue = 21;
// Program flag that gates the width check and the BMP and PNG notes. The two GIF notes do not
// depend on it.
constexpr int32_t kImageFlag = 5;
constexpr char16_t kPngColourMatching[] = u"https://hsivonen.fi/png-gamma/";

// The id goes between the base address and ".html" unchanged, so it must be the bare technique
// code: "F30" ends the address with "F30.html".
void appendTechnique(StrStoreW &text, std::u16string_view id)
{
    text << native::kWcag20TechniquesUrl << id << u".html";
}

// U+00A0 is tested by hand, so an alt value made of no-break spaces counts as blank whatever
// cc::isSpace says of that character. Titles go through hasNonSpace, which asks cc::isSpace alone.
bool isAltSpace(char16_t c) noexcept
{
    return cc::isSpace(c) || c == 0x00A0;
}

// Empty text gives false because the loop body does not run, so the caller treats an empty title
// and a blank one alike.
bool hasNonSpace(const StrStoreW &text)
{
    for (char16_t c : text.view())
        if (!cc::isSpace(c))
            return true;
    return false;
}

// The caller must have found the value to be non-empty and all white space; nothing is tested
// again here. The wcag20 switch picks the criterion mark in the text, the category and the message
// id, and these three have to stay in step.
void postWhitespaceAlt(InterpreterW &in, ErrorStoreW &error, bool wcag20, AttNodeClass &alt, const StrStoreW &name)
{
    StrStoreW text(u"Although technically valid, it is not recommended that alt text contain only whitespace");
    text << (wcag20 ? u" [A, 1.1.1]. " : u". ") << u"Consider setting the alt text to null (" << name
         << u"=\"\") so that screen readers and other assistive technology will be sure to ignore this element.";
    LocationRecord where;
    getAttValueLocation(where, alt);
    postNativeAt(in, &error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2010040601 : 2003012200,
           native::kWarning, native::kWcag20OrGenAccess, text, where);
}

// The empty (or white-space) alt text next to the tag's title, or without one.
void checkEmptyAltTitle(InterpreterW &in, ErrorStoreW &error, bool wcag20, AttNodeListClass &nodes, int32_t altIndex)
{
    // An index of 0 or less means that the tag has no title, which leads to the second message
    // below. A failed lookup must return first, or it could be taken for a missing title.
    const int32_t titleIndex = getAttIndex(in, error, u"title");
    if (error.hasError())
        return;
    // A title that is present settles the matter within this block: a blank one returns silently,
    // one with text is reported. The advice for images without a title is therefore not reached
    // for either.
    if (titleIndex > 0) {
        AttNodeClass &title = *nodes.getAt(titleIndex);
        if (!hasNonSpace(title.valueText))
            return;
        StrStoreW shown(title.valueText);
        // White space is squeezed and trimmed before the length is measured, so padding does not
        // use up the 30 characters: a title of 28 letters and 5 trailing spaces is shown whole.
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
        postNativeAt(in, &error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2010040600 : 2010040209,
               native::kWarning, native::kWcag20OrGenAccess, text, where);
        return;
    }
    // The WCAG 2.0 test stands first so that the counter is left untouched when that mode is off.
    // The limit of 3 must agree with the "up to 3 times" at the end of the text.
    if (!wcag20 || !takeMsgCount(in, u"numemptyaltnotitleh67_msgcount", 3))
        return;
    StrStoreW text(u"Ensure that images with empty or null alt text and no title attribute are decorative or should "
                   u"otherwise be ignored by assistive technology [A, 1.1.1; F30, H67] [A, 1.2.1; F30]. Visit ");
    appendTechnique(text, u"F30");
    text << u" and ";
    appendTechnique(text, u"H67");
    text << u" for more information. This message is displayed up to 3 times.";
    LocationRecord where;
    // The place is the start of the alt attribute's name, not of its value. altIndex is used
    // unchecked, so it must be a valid index into nodes; check 3 has already turned away anything
    // below 1.
    nodes.getAt(altIndex)->name.getStartLocation(where);
    postNativeAt(in, &error, native::kAccessA, 2012030704, native::kMessage, native::kWcag20OrGenAccess, text, where);
}

// The current tag, when it is one of the two names (ignoring case), and its first attribute of
// that name: the attribute's number, 0 when the check does not apply. A refusal of getTagName
// stays on the error object.
int32_t namedAttributeOf(InterpreterW &in, ErrorStoreW &error, const char16_t *tag1, const char16_t *tag2,
                         std::u16string_view attribute, StrStoreW &tagName)
{
    // The tag name is stored before any test, so the caller's tagName is overwritten even when the
    // result is 0. A result of 0 also covers a refused name, which is why the caller looks at the
    // error as well as at the index.
    tagName = getTagName(in, error);
    if (error.hasError() || !(tagName.equalsNoCase(tag1) || tagName.equalsNoCase(tag2)))
        return 0;
    return getAttIndex(in, error, attribute);
}

} // namespace

// Works on the attribute whose value is current, and goes on only if that value is blank. A value
// of spaces can draw two messages, the white-space one and then one about the title, while an
// empty value goes straight to the title. The result is 0 on every path; findings leave through
// the posts.
int32_t process_runProgramAux3(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!isAccessibilityOn(in) || !error || error->hasError())
        return 0;
    const int32_t index = getValueInt(in, *error, kCurrentAttributeValue);
    if (error->hasError() || index < 1)
        return 0;
    // An attribute written without an equals sign is left alone, so a bare alt is not judged as if
    // it were alt="".
    const bool written = hasEqual(in, *error, index);
    if (error->hasError() || !written)
        return 0;
    AttNodeListClass *nodes = currentTagNodes(in);
    if (!nodes)
        return 0;
    AttNodeClass &alt = *nodes->getAt(index);
    const bool wcag20 = isWcag20On(in);
    const std::u16string_view value = alt.valueText.view();
    // i reaches the end only if every character is blank, which holds at once for an empty value.
    // The first other character stops the scan, and the check returns without a message.
    size_t i = 0;
    while (i < value.size() && isAltSpace(value[i]))
        ++i;
    if (i < value.size())
        return 0;
    if (!value.empty())
        postWhitespaceAlt(in, *error, wcag20, alt, alt.name);
    checkEmptyAltTitle(in, *error, wcag20, *nodes, index);
    return 0;
}

// Looks at the width of img and table elements only. The error object passed in serves the
// lookups, while the finding is posted through the engine's own interpreter and programError.
int32_t process_runProgramAux524288(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    ValEngineClass *engine = boundEngine(in);
    if (!engine || !error || error->hasError())
        return 0;
    const StrStoreW &tagName = getTagName(in, *error);
    if (error->hasError() || !isProgramFlagSet(in, kImageFlag))
        return 0;
    // Settled once, then used to choose the counter, the message id and the noun in the text, so
    // img and table each have their own allowance of one message.
    const bool image = tagName.equalsNoCase(u"img");
    if (!image && !tagName.equalsNoCase(u"table"))
        return 0;
    const int32_t index = getAttIndex(in, *error, u"width");
    if (error->hasError() || index < 1)
        return 0;
    using namespace numsyntax;
    AttNodeClass &width = *currentTagNodes(in)->getAt(index);
    // The flags allow spaces around the number and a decimal point, require a percent sign and ask
    // for a result code. Only the code 1 leads to the message; any other answer, a syntax failure
    // included, ends the check quietly.
    const int above = checkNumberSyntax(width.valueText.getString(),
                                        kSkipLeadingSpace | kSkipTrailingSpace | kPointAllowed | kPercentRequired |
                                            kResultCode | kPercentAbove100,
                                        nullptr);
    if (above != 1)
        return 0;
    // The counter is asked after all other conditions, because taking a count uses up the single
    // message. Asked earlier, a table with an acceptable width could silence the message for a
    // later one.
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
    postNativeAt(*engine->interpreter, &engine->programError, native::kShow, image ? 2002092001 : 2002092000,
           native::kMessage, native::kGenCompat, text, where);
    return 0;
}

// Goes through up to three notes in a fixed order: GIF accessibility, then BMP or PNG, then the
// GIF tip. Each has its own counter, so showing one does not hold back another. The formats are
// found by searching the whole src value ignoring case, so "photo.GIF?size=2" counts as a GIF.
int32_t process_runProgramAux1048576(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    ValEngineClass *engine = boundEngine(in);
    if (!engine || !error || error->hasError())
        return 0;
    StrStoreW tagName;
    const int32_t index = namedAttributeOf(in, *error, u"input", u"img", u"src", tagName);
    if (error->hasError() || index < 1)
        return 0;
    AttNodeClass &src = *currentTagNodes(in)->getAt(index);
    const std::u16string_view value = src.valueText.view();
    LocationRecord where;
    getAttValueLocation(where, src);
    // The accessibility note goes to the interpreter and error object passed in; the BMP, PNG and
    // GIF tip posts use this pair from the engine.
    InterpreterW &engineIn = *engine->interpreter;
    ErrorStoreW *engineError = &engine->programError;
    const bool gif = cc::containsNoCase(value, u".gif");
    // The order of the tests matters: the counter is taken only for a GIF seen while accessibility
    // checking is on, so GIFs met with it off do not spend the single message.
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
        postNativeAt(in, error, wcag20 ? native::kAccessA : native::kAccess, wcag20 ? 2011032800 : 2011032801,
               native::kMessage, native::kWcag20OrGenAccess, text, where);
        // An error left by the post above ends the check, and the format notes below are not
        // tried.
        if (error->hasError())
            return 0;
    }
    if (isProgramFlagSet(in, kImageFlag)) {
        // The BMP counter is asked inside this branch, not in its condition. A value with ".bmp"
        // therefore does not fall through to the PNG test once the BMP note has been shown.
        if (cc::containsNoCase(value, u".bmp")) {
            if (takeMsgCount(in, u"bmpimagecompat_msgcount", 1))
                postNativeAt(engineIn, engineError, native::kShow, 2002092400, native::kWarning, native::kGenCompat,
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
            postNativeAt(engineIn, engineError, native::kShow, 2006041401, native::kMessage, native::kGenCompat,
                   StrStoreW(u"[5] PNG images are generally well supported in today's browsers EXCEPT for Microsoft "
                             u"Internet Explorer 6.0 and below. IE 6.0 will not render PNG images correctly in "
                             u"certain cases. Fortunately PNG support has been improved in IE 7.0 and above. This "
                             u"message is displayed only once. There may be other PNG images specified in this "
                             u"document."),
                   where);
        }
    }
    // Stands outside the flag block and has a separate counter, so a single GIF can draw both the
    // accessibility note and this tip.
    if (gif && takeMsgCount(in, u"gifimagetip_msgcount", 1)) {
        StrStoreW text(u"GIF images are well supported in today's browsers but so are PNG images, which are, in many "
                       u"cases, superior to GIF because PNG images can support more colors, better transparency, and "
                       u"better compression (smaller file sizes). However, PNG does not support animation and may "
                       u"suffer from CSS color matching issues (visit ");
        text << kPngColourMatching
             << u"). Consider using PNG images instead of GIF images if animation is not required. JPG is usually "
                u"best for photographs. This message is displayed only once. There may be other GIF images "
                u"specified in this document.";
        postNativeAt(engineIn, engineError, native::kShow, 2010111502, native::kMessage, kCatTips, text, where);
    }
    return 0;
}

} // namespace vtl
