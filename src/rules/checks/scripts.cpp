// runProgram 32768, from the end-tag program of a script or style element: advice against inline
// scripts, and on the comment around the content, which XHTML forbids and which HTML keeps for
// browsers older than HTML 3.2.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/StructureStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <string_view>

namespace vtl {

using cc::equalsNoCase;

namespace {

// Matched against the whole type value without regard to case, so a value with parameters after it
// is not exempt. The exemption covers only the inline-script advice; the checks on comments still
// apply to these types.
constexpr std::u16string_view kDataScriptTypes[] = {u"application/ld+json", u"application/json"};

// Starts with a space because both comment messages append it straight after a full stop.
constexpr char16_t kExternalScript[] =
    u" For maximum compatibility, it is recommended that scripts (especially longer scripts) be placed in an external "
    u"script file and that the \"src\" attribute be used to specify the location of the external script.";

// The content of the element being closed and the place of its first character that is not
// white space (none: the content is blank).
struct Content {
    // firstNonBlank indexes into this text, and readContent uses the two together to find the
    // location for the messages.
    StrStoreEx text;
    int firstNonBlank = -1;
    bool startsWithComment = false;
    LocationRecord where;
};

// Returns false for blank content, in which case the fields after firstNonBlank are left at their
// defaults and the caller stops.
bool readContent(StructureStoreW &tree, QzNodeClassW &element, Content &out)
{
    tree.getNodeTextContent(out.text, &element, 1);
    const std::u16string_view text = out.text.view();
    for (size_t i = 0; i < text.size(); ++i)
        if (!cc::isSpace(text[i])) {
            out.firstNonBlank = static_cast<int>(i);
            break;
        }
    if (out.firstNonBlank < 0)
        return false;
    // A second pass over the element that collects no text: it only asks whether the content opens
    // with a comment, which the plain text cannot tell.
    out.startsWithComment =
        element.getTextContent(nullptr, QzNodeClassW::kTextTake | QzNodeClassW::kTextProbeComment) == 1;
    // Points the messages at the first visible character rather than at the tag: for a line break,
    // two spaces and "var" that is index 3. Without location data the record keeps its initial
    // state and is passed on as it is.
    if (out.text.hasLocationData())
        out.text.getLocation(out.where, out.firstNonBlank, 3);
    return true;
}

bool isDataScript(InterpreterW &in, ErrorStoreW &status)
{
    const int32_t type = getAttIndexForStartTag(in, status, u"type");
    // Positions start at 1. A script without a type is ordinary script and gets the advice.
    if (type < 1)
        return false;
    StrStoreW value;
    getAttValueForStartTag(in, value, status, type, 0);
    for (const std::u16string_view exempt : kDataScriptTypes)
        if (equalsNoCase(value.view(), exempt))
            return true;
    return false;
}

void adviseAgainstInlineScript(InterpreterW &in, ErrorStoreW &status, const Content &content)
{
    // The type is tested first, so a JSON block does not use up the counter: with JSON first and a
    // plain script second, the second one still gets the message. Any count above 1 is silent.
    if (isDataScript(in, status) || incrementMsgCount(in, u"avoidscriptsourceindoc_msgcount") > 1)
        return;
    StrStoreW text;
    text << u"If possible, avoid inline scripts and use the \"src\" attribute to keep script content in separate "
            u"files. ";
    if (isExtendedMessagesEnabled(in))
        text << u"Using external script documents (instead of embedding script content directly into pages) is "
                u"better design and has other benefits (like allowing for script caching). ";
    text << sharedNoteText(10);
    postNative(in, &status, native::kShow, 2011020801, findingtype::kMessage, msgcat::kStyle, text, &content.where);
}

// The caller has already required view.xmlMode(). The flag passed here says whether the doctype
// flags include kHtml5OrNone, and it decides between an error and a warning.
void reportCommentInXhtml(InterpreterW &in, ErrorStoreW &status, std::u16string_view tag, bool xmlMode,
                          const Content &content)
{
    const bool script = equalsNoCase(tag, u"script");
    const bool style = equalsNoCase(tag, u"style");
    StrStoreW text;
    text.reserve(768);
    text << u"In XHTML documents (that are correctly treated as XHTML), style and script content must NOT be in a "
            u"comment because it technically means that the browser will see it as a comment and not as actual "
            u"style or script content (though browsers may be forgiving about this).";
    // An element that is neither script nor style gets the general text alone, without advice on
    // what to do instead.
    if (script)
        text << kExternalScript
             << u" The next best option for XHTML documents would be to NOT put the script content "
                u"in a comment.";
    else if (style)
        text << u" For maximum compatibility, the style information should be in an external style sheet. The next "
                u"best option for XHTML documents is to NOT put the style information in a comment (because using "
                u"comments will not work when an XHTML document is correctly treated as XHTML).";
    // The error has one number for all elements; the warning has a number each for script, style
    // and anything else.
    if (xmlMode)
        postNative(in, &status, native::kShow, 2012070504, findingtype::kError, native::kNoCategory, text,
                   &content.where);
    else
        postNative(in, &status, native::kShow,
                   script  ? 2003021402
                   : style ? 2003021401
                           : 2003021400,
                   findingtype::kWarning, native::kNoCategory, text, &content.where);
}

void adviseCommentInHtml(InterpreterW &in, ErrorStoreW &status, std::u16string_view tag, const Content &content)
{
    const bool script = equalsNoCase(tag, u"script");
    StrStoreW text;
    text.reserve(768);
    getValueString(in, status, text, 27);
    // The tag goes into the sentence and the sample markup as getTagName gave it, so the example
    // matches the element being closed.
    text << u"It is recommended (and common practice for HTML (not XHTML) documents) that text contained in a \"" << tag
         << u"\" element be enclosed in a comment (<!-- ... -->) for better backward compatibility with older (and not "
            u"often used anymore) pre HTML 3.2 browsers that do not support the \""
         << tag
         << u"\" element. This prevents them from actually displaying the element's content. For example, use "
            u"something like <"
         << tag << u"><!-- ... --></" << tag << u">.";
    if (script)
        text << kExternalScript
             << u" However, this is not as important for HTML documents as it is for XHTML "
                u"documents.";
    // As in the XHTML warning, the last number is for a tag that is neither script nor style.
    postNative(in, &status, native::kShow,
               script                        ? 2002080602
               : equalsNoCase(tag, u"style") ? 2002080601
                                             : 2002080600,
               findingtype::kWarning, native::kNoCategory, text, &content.where);
}

} // namespace

void checkScriptContent(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    // Does nothing when the caller's store already holds an error, so that this check adds nothing
    // to a failed run.
    if (!noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    // The element is found by searching back from the last one in the tree, which fits only the
    // moment its end tag is handled.
    if (!checkProgramType(in, status, progtype::kEndTag, u"runProgram(32768)"))
        return;
    StructureStoreW *tree = view ? view.structure() : nullptr;
    const StrStoreW tag = getTagName(in, status);
    // The last element of that name in document order, searched back from the last element
    // (which is the closed element itself, or one inside it).
    QzNodeClassW *element = tree && tree->lastElement ? tree->lastElement->findPrecedingElement(tag, 0) : nullptr;
    // Also stops when reading the tag name failed, since the search would then have used an
    // unreliable name.
    if (!element || status.hasError())
        return;
    Content content;
    // Blank content ends the check, so an empty script with a src attribute gets neither the
    // inline advice nor the one on comments.
    if (!readContent(*tree, *element, content))
        return;
    if (equalsNoCase(tag.view(), u"script"))
        adviseAgainstInlineScript(in, status, content);
    // The two modes want opposite things: XML mode reports content that starts with a comment,
    // HTML mode content that does not. The return keeps XHTML content without a comment from being
    // told to add one.
    if (view.xmlMode()) {
        if (content.startsWithComment)
            reportCommentInXhtml(in, status, tag.view(), (docTypeFlags(in) & doctype::kHtml5OrNone) != 0, content);
        return;
    }
    if (isCheckNumberClear(in) && !content.startsWithComment)
        adviseCommentInHtml(in, status, tag.view(), content);
}

} // namespace vtl
