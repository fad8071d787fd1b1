// Presentational elements (14): accessibility advice, once per document.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"

#include <array>
#include <string_view>

namespace vtl {

namespace {

// The element's own advice when HTML5 gives it a meaning.
struct MeaningfulElement {
    std::u16string_view name;
    // Handed to incrementMsgCount. As each of these elements has a counter of its own, advice
    // about "i" does not use up the one about "b".
    const char16_t *counter;
    // Replaces the general id 2003012802 when the advice is posted.
    int32_t msgId;
    // Pieces between the element's quoted name, which stands where a piece ends.
    std::array<const char16_t *, 4> pieces;
};

// The first piece continues a sentence that already ends in the quoted name. For "i" the text
// runs: If "i", piece 0, "i", piece 1. Unused places must be nullptr and stand at the end, because
// the loop stops at the first one.
const MeaningfulElement kMeaningful[] = {
    {u"small",
     u"smallelementpresentationalaccessibility_msgcount",
     2011082000,
     {u" is being used just for smaller text then CSS should be used instead. If using ",
      u" for semantic reasons, like for disclaimers, caveats, legal restrictions, attribution, or copyrights, then "
      u"it should be acceptable. Use HTML elements only for content and structure and not for layout and "
      u"presentation. ",
      nullptr, nullptr}},
    {u"i",
     u"ielementpresentationalaccessibility_msgcount",
     2011091306,
     {u" is being used just for italic text then CSS should be used instead. If using ",
      u" for semantic reasons, like for representing text in an alternate voice or mood, or otherwise offset from "
      u"the normal prose in a manner indicating a different quality of text, then it should be acceptable. Use HTML "
      u"elements only for content and structure and not for layout and presentation. ",
      nullptr, nullptr}},
    {u"b",
     u"belementpresentationalaccessibility_msgcount",
     2011091307,
     {u" is being used just for bold text then CSS should be used instead. If using ",
      u" for semantic reasons, like for representing text to which attention is being drawn for utilitarian "
      u"purposes (without conveying any extra importance and with no implication of an alternate voice or mood), "
      u"then it should be acceptable. Note: Use ",
      u" as a last resort when no other element is appropriate. Use HTML elements only for content and structure "
      u"and not for layout and presentation. ",
      nullptr}},
    {u"u",
     u"uelementpresentationalaccessibility_msgcount",
     2011091400,
     {u" is being used just for underlined text then CSS should be used instead (text-decoration: underline). If "
      u"using ",
      u" for semantic reasons, like for representing text with an unarticulated, though explicitly rendered, "
      u"non-textual annotation, such as labeling the text as being misspelt, then it should be acceptable. Note: "
      u"The ",
      u" element is often rendered with an underline. Therefore, it is recommended that ",
      u" be avoided where it could be confused for a hyperlink. Use HTML elements only for content and structure "
      u"and not for layout and presentation. "}},
};

// Decides only whether the general advice adds "and is obsolete in HTML5"; an element that is not
// listed is still reported. The four elements of kMeaningful never get as far as this list.
constexpr const char16_t *kObsoleteInHtml5[] = {
    u"acronym",  u"applet",   u"basefont", u"bgsound",  u"big",     u"blink",    u"center",    u"command",
    u"dir",      u"font",     u"frame",    u"frameset", u"isindex", u"keygen",   u"listing",   u"marquee",
    u"menuitem", u"multicol", u"nextid",   u"nobr",     u"noembed", u"noframes", u"plaintext", u"rb",
    u"rtc",      u"spacer",   u"strike",   u"tt",       u"xmp",
};

bool isObsoleteInHtml5(std::u16string_view name)
{
    for (const char16_t *obsolete : kObsoleteInHtml5)
        if (cc::equalsNoCase(name, obsolete))
            return true;
    return false;
}

} // namespace

int32_t checkPresentationalElement(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // Unlike the placement checks, a null error pointer ends this one, since the store is
    // dereferenced right below.
    if (!error || error->hasError() || !isAccessibilityOn(in))
        return 0;
    const StrStoreW &tagName = getTagName(in, *error);
    // Leaving before the counter is raised keeps a failed name lookup from using up the one report
    // per document.
    if (error->hasError())
        return 0;
    const std::u16string_view name = tagName.view();
    const MeaningfulElement *own = nullptr;
    for (const MeaningfulElement &element : kMeaningful)
        if (cc::equalsNoCase(name, element.name))
            own = &element;
    // All elements without an entry share one counter: after advice about "font", a later "center"
    // in the same document stays silent.
    const char16_t *counter = own ? own->counter : u"cssinsteadofpresentationalelementsaccessibility_msgcount";
    // The count goes up on each call, and only the call that brings it to 1 goes on. A second
    // "font" gets 2 and returns before any text is built.
    if (incrementMsgCount(in, counter) != 1)
        return 0;

    // Both conditions must hold. The result then steers three things together: the "[P2, 3.3]"
    // mark in the text, the posting bits and the category.
    const bool wcag10 = isWcag10On(in) && in.optionFlag(optflag::kWcag10Priority2);
    StrStoreW text(u"Style sheets should be used to control layout and presentation");
    text << (wcag10 ? u" [P2, 3.3]. " : u". ");
    text << u"The \"" << tagName << u"\" element is a presentational element";
    if (own) {
        // Ends in the quoted name without a space, because piece 0 brings its own.
        text << u" in HTML 4 but not in HTML5. If \"" << tagName << u"\"";
        for (size_t i = 0; i < own->pieces.size() && own->pieces[i]; ++i) {
            text << own->pieces[i];
            // The name goes in only between two pieces, so none trails the last one. The size test
            // matters for "u", which fills all four places: at i = 3 it stops the look ahead from
            // reading pieces[4].
            if (i + 1 < own->pieces.size() && own->pieces[i + 1])
                text << u"\"" << tagName << u"\"";
        }
    } else {
        // Stands before the full stop that the next statement adds, so the clause joins the
        // opening sentence.
        if (isObsoleteInHtml5(name))
            text << u" and is obsolete in HTML5";
        text << u". Elements that are often used for presentation include \"font\", \"b\", \"i\", \"big\", \"u\", "
                u"and others. For presentation, consider using style sheets (CSS) instead. Use HTML elements only "
                u"for content and structure and not for layout and presentation. Use the \"em\" and \"strong\" "
                u"elements for structural emphasis. ";
    }
    text << native::kShownOnce;

    LocationRecord where;
    getAttLocationByIndex(in, where, *error, 0, 0, nullptr);
    // An element with its own advice is posted as a message, since it may be used properly; the
    // others are posted as warnings.
    postNative(in, error, wcag10 ? native::kAccessP2 : native::kAccess, own ? own->msgId : 2003012802,
               own ? findingtype::kMessage : findingtype::kWarning, wcag10 ? native::kWcag10 : native::kGenAccess, text,
               &where);
    return 0;
}

} // namespace vtl
