// Form controls without an explicit label (20), elements and links left empty (23), event-handler
// attribute values (26), and form names that hide properties of the script form object (27).
#include "rules/NativeChecks.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/base/LinkRecords.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"
#include "validators/RobotsScriptTests.h"

#include <string_view>

namespace vtl {

namespace {

using namespace native;

// These name lists are handed over without a length, so the closing nullptr marks the end and has
// to stay last when a name is added.
constexpr const char16_t *kControlNames[] = {u"input", u"select", u"textarea", nullptr};
// Elements that can stand in for link text. checkLinkText accepts an object as it is, but an img
// needs an "alt" that is not blank.
constexpr const char16_t *kLinkStandIns[] = {u"img", u"object", nullptr};
// Neither visited nor entered: their contents are not HTML form controls or link content.
constexpr const char16_t *kForeignContent[] = {u"math", u"svg", nullptr};
// Input types that need no label.
constexpr const char16_t *kUnlabelledInputTypes[] = {u"hidden", u"submit", u"reset", u"image", u"button", nullptr};
// checkFormName compares these without regard to case, so name="Submit" matches as well as
// name="submit".
constexpr const char16_t *kFormObjectProperties[] = {u"action",   u"elements",      u"encoding", u"length", u"method",
                                                     u"name",     u"target",        u"reset",    u"submit", u"onreset",
                                                     u"onsubmit", u"acceptCharset", u"enctype",  nullptr};

constexpr char16_t kWcag10FormLabels[] = u"https://www.w3.org/TR/WCAG10-HTML-TECHS/#forms-labels";
constexpr char16_t kDefaultScriptLanguage[] = u"https://www.w3.org/TR/html401/interact/scripts.html#h-18.2.2.1";

// The engine passes its own error object; a caller without one still gets the checks.
class ErrorOf {
    // Takes the errors when the caller passed no object, and is destroyed with them when the check
    // returns.
    ErrorStoreW local;

public:
    // The reference is bound once, either to the caller's object or to this object's own member. A
    // copy would go on referring to the first object's member, so each check builds its own
    // ErrorOf as a local variable and passes on the reference.
    explicit ErrorOf(ErrorStoreW *given) : error(given ? *given : local) {}
    ErrorStoreW &error;
};

// --- Check 20: form control labels

constexpr char16_t kWcag10Tail[] =
    u" Information attached to controls via the \"label\" element can be very useful to users of talking browsers. "
    u"Note that \"id\" and \"for\" values are case-sensitive. Visit ";
// Appended only when extended messages are on; the WCAG 1.0 tail is appended regardless of that
// setting.
constexpr char16_t kWcag20Tail[] =
    u" Information attached to controls via the \"label\" element may be used to provide large print, braille, "
    u"speech, symbols, or simpler language and can be very useful to users of talking browsers. Note that \"id\" and "
    u"\"for\" values are case-sensitive.";
// The short note goes with the WCAG 1.0, Section 508 and general messages. The WCAG 2.0 messages
// take the longer one, which carries the technique references.
constexpr char16_t kShortTitleNote[] = u" Note: Use the \"title\" attribute when labels cannot be used.";
constexpr char16_t kReferencedTitleNote[] =
    u" Note: Use the \"title\" attribute when labels cannot be used [A, 1.1.1; H65] [A, 1.3.1; H65] [A, 3.3.2; H65] "
    u"[A, 4.1.2; H65].";
constexpr char16_t kSection508Sentence[] =
    u" When electronic forms are designed to be completed online, the form shall allow people using assistive "
    u"technology to access the information, field elements, and functionality required for completion and "
    u"submission of the form, including all directions and cues [Section 1194.22 (n)].";
// Unlike the sentences around it, this one has no leading space, because its callers put the space
// in themselves.
constexpr char16_t kTextAlternative[] =
    u"Make sure that all non-text content that is presented to the user has a text alternative that serves the "
    u"equivalent purpose [A, 1.1.1; H44] [A, 1.3.1; F68, H44] [A, 3.3.2; H44] [A, 4.1.2; F68, H44].";
constexpr char16_t kAriaLabelAccepted[] = u" A WAI-ARIA label is also acceptable.";

// The page of a WCAG 2 technique or failure.
StrStoreW &appendTechniqueUrl(StrStoreW &text, std::u16string_view id)
{
    // Returns the same text, so a caller can go on appending. With id "H44" the part added after
    // the base address is "H44.html".
    return text << kWcag20TechniquesUrl << id << u".html";
}

// General is the fallback when none of the three named guidelines is switched on.
enum class Guideline { Wcag10, Wcag20, Section508, General };

// The settings that shape the label messages, read once per run so that every control in the
// document is judged alike. The three guideline flags are independent, and one control can draw a
// message for each that is on.
struct LabelOptions {
    bool wcag10 = false;
    bool wcag20 = false;
    bool section508 = false;
    bool extended = false;
};

// The Section 508 messages end with this tail too, so a change of wording here shows in both.
void appendWcag10Tail(StrStoreW &text)
{
    text << kWcag10Tail << kWcag10FormLabels << u" for more information.";
}

// The titleNote is added directly after a full stop and must therefore begin with a space, as both
// notes above do.
void appendWcag20Endings(StrStoreW &text, bool extended, const char16_t *titleNote)
{
    if (extended)
        text << kWcag20Tail;
    appendTechniqueUrl(text << u" Visit ", u"F68") << u" and ";
    appendTechniqueUrl(text, u"H44") << u" for more information." << titleNote;
}

// Turns the guideline and the presence of an "id" into the message number, severity, category and
// options. For example, Wcag20 gives error 2009082601 with an "id" but warning 2009082600 without
// one, while Section508 is an error either way and Wcag10 and General stay warnings.
void postLabelMessage(InterpreterW &in, ErrorStoreW &error, const StrStoreW &text, Guideline guideline,
                      const LocationRecord &at, bool withId)
{
    // These starting values are the ones General uses, so its case below sets nothing but the
    // message number.
    uint32_t options = kAccess;
    uint32_t type = findingtype::kWarning;
    int32_t id = 0;
    int32_t category = kGenAccess;
    switch (guideline) {
    case Guideline::Wcag10:
        options = kAccessP2;
        id = withId ? 2003050800 : 2003050701;
        category = kWcag10;
        break;
    case Guideline::Wcag20:
        options = kAccessA;
        type = withId ? findingtype::kError : findingtype::kWarning;
        id = withId ? 2009082601 : 2009082600;
        category = kWcag20;
        break;
    case Guideline::Section508:
        type = findingtype::kError;
        id = withId ? 2003050803 : 2003050802;
        category = kSection508;
        break;
    case Guideline::General: id = withId ? 2003050801 : 2003050702; break;
    }
    postNative(in, &error, options, id, type, category, text, &at);
}

// A control without an "id" attribute.
void reportMissingId(InterpreterW &in, ErrorStoreW &error, const LabelOptions &on, std::u16string_view tag,
                     const LocationRecord &at)
{
    // The shared first sentence. The verb is "must" for Section 508, which states a requirement,
    // and "should" in the other messages.
    auto opening = [tag](StrStoreW &text, const char16_t *verb) {
        text << u"The \"" << tag << u"\" tag does not have an \"id\" attribute which " << verb
             << u" be used to explicitly associate this control with a \"label\" element.";
    };
    if (on.wcag10) {
        StrStoreW text;
        opening(text, u"should");
        text << u" Labels should be explicitly associated with their controls [P2, 12.4]." << kAriaLabelAccepted;
        appendWcag10Tail(text);
        text << kShortTitleNote;
        postLabelMessage(in, error, text, Guideline::Wcag10, at, false);
    }
    if (on.wcag20) {
        StrStoreW text;
        opening(text, u"should");
        text << u" " << kTextAlternative << kAriaLabelAccepted;
        appendWcag20Endings(text, on.extended, kReferencedTitleNote);
        postLabelMessage(in, error, text, Guideline::Wcag20, at, false);
    }
    if (on.section508) {
        StrStoreW text;
        opening(text, u"must");
        text << kAriaLabelAccepted << kSection508Sentence;
        appendWcag10Tail(text);
        text << kShortTitleNote;
        postLabelMessage(in, error, text, Guideline::Section508, at, false);
    }
    // The general message goes out only when no guideline message did, so a control without an
    // "id" gets at least one message and at most three.
    if (!on.wcag10 && !on.section508 && !on.wcag20) {
        StrStoreW text;
        opening(text, u"should");
        text << kAriaLabelAccepted;
        appendWcag20Endings(text, on.extended, kShortTitleNote);
        postLabelMessage(in, error, text, Guideline::General, at, false);
    }
}

// A control whose "id" no label's "for" names.
void reportUnlabelledId(InterpreterW &in, ErrorStoreW &error, const LabelOptions &on, std::u16string_view tag,
                        const StrStoreW &id, const LocationRecord &at)
{
    // The sentence stops right after the id value, with the quote and the bracket still open. Each
    // caller has to close them first, with "\")." or a variant of it.
    auto opening = [tag, &id](StrStoreW &text, const char16_t *verb) {
        text << u"The \"" << tag << u"\" tag has an \"id\" attribute but it " << verb
             << u" be used to explicitly associate this control with a \"label\" element using the \"label\" "
                u"element's \"for\" attribute (for=\""
             << id;
    };
    // The general message shares the WCAG 1.0 branch, differing in the message number and the
    // missing [P2, 12.4] sentence. With only Section 508 on, anyGuideline is true and wcag10
    // false, so the branch is skipped and no general message is added.
    const bool anyGuideline = on.wcag10 || on.wcag20 || on.section508;
    if (on.wcag10 || !anyGuideline) {
        StrStoreW text;
        opening(text, u"should");
        text << u"\").";
        if (on.wcag10)
            text << u" Labels should be explicitly associated with their controls [P2, 12.4].";
        appendWcag10Tail(text);
        text << kShortTitleNote;
        // The guideline is chosen again here because both ways into this branch end in the same
        // call.
        postLabelMessage(in, error, text, on.wcag10 ? Guideline::Wcag10 : Guideline::General, at, true);
    }
    if (on.wcag20) {
        StrStoreW text;
        opening(text, u"should");
        text << u"\"). " << kTextAlternative;
        appendWcag20Endings(text, on.extended, kReferencedTitleNote);
        postLabelMessage(in, error, text, Guideline::Wcag20, at, true);
    }
    if (on.section508) {
        StrStoreW text;
        opening(text, u"must");
        text << u"\")." << kSection508Sentence;
        appendWcag10Tail(text);
        text << kShortTitleNote;
        postLabelMessage(in, error, text, Guideline::Section508, at, true);
    }
}

// The note on "title" used as a label, once a document.
void noteTitleAsLabel(InterpreterW &in, ErrorStoreW &error, NameValueRecordW &title)
{
    // The counter goes up on every call, but only the call that brings it to 1 goes on to post.
    if (incrementMsgCount(in, u"titlesubforlabelaccessibility_msgcount") != 1)
        return;
    const bool wcag20 = isWcag20On(in);
    const StrStoreW &name = title.name;
    StrStoreW text;
    text << u"Note: Use the \"" << name
         << u"\" attribute to label form controls only when a label cannot be accommodated, like when there is no "
            u"room for a label or it might be confusing";
    // The sentence before has no full stop yet. The next piece starts with ". Visit for ", so the
    // optional references fall inside the sentence they support; the second half of the note is
    // built the same way.
    if (wcag20)
        text << u" [A, 1.1.1; H65] [A, 1.3.1; H65] [A, 3.3.2; H65] [A, 4.1.2; H65]";
    appendTechniqueUrl(text << u". Visit for ", u"H65")
        << u" more information. If a label can be accomodated, then use the \"" << name
        << u"\" attribute to provide context-sensitive help";
    if (wcag20)
        text << u" [AAA, 3.3.5; H89]";
    appendTechniqueUrl(text << u". Visit for ", u"H89") << u" more information. " << kShownOnce;
    LocationRecord at;
    // The note points at the "title" attribute itself, while the label messages point at the
    // control.
    title.getLocation(at);
    // WCAG 2.0 changes both the options and the message number, so the two forms of the note are
    // separate messages: 2012021703 with it and 2010040208 without it.
    postNative(in, &error, wcag20 ? kAccessA : kAccess, wcag20 ? 2012021703 : 2010040208, findingtype::kMessage,
               kWcag20OrGenAccess, text, &at);
}

// A labelled control may still use "title" for context-sensitive help; up to 5 notes.
void noteContextHelp(InterpreterW &in, ErrorStoreW &error, const StrStoreW *id, bool extended, const LocationRecord &at)
{
    // The count is taken before any text is built, so once the limit is used up the remaining
    // controls cost no more than this call.
    if (!takeMsgCount(in, u"titleattforcshelpaccessibility_msgcount", 5))
        return;
    StrStoreW text(u"No \"title\" attribute was used. Because this element has an explicitly associated label");
    // The id is null when the control has an "id" attribute without a value; the bracket quoting
    // for="..." is then left out.
    if (id)
        text << u" (a \"label\" element with for=\"" << *id << u"\")";
    text << u", use the \"title\" attribute to provide context-sensitive help [AAA, 3.3.5; H89]. ";
    if (extended)
        text << u"For example, for an address field: title=\"Example: 101 Validation St, Dallas, TX\", or for an "
                u"account number field: title=\"The account number can be found in the upper left corner of your "
                u"statement.\" ";
    // The text's own wording, "messages" included.
    appendTechniqueUrl(text << u"Visit for ", u"H89")
        << u" more information. This messages is displayed up to 5 times.";
    postNative(in, &error, kAccessAAA | postbits::kSortBySequence, 2010040908, findingtype::kWarning, kWcag20, text,
               &at);
}

// The tests form a chain in which the first that applies ends the check: a "title", an input type
// that needs no label, a missing "id", an "id" no label refers to. Only a control that passes them
// all can get the note on context-sensitive help, so moving a test changes which message wins.
void checkControlLabel(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &control, const LabelOptions &on)
{
    // A control with a "title" stops here, so the messages about ids and labels are for controls
    // without one.
    if (NameValueRecordW *title = control.findAttributeByTextNoCase(u"title", 1)) {
        noteTitleAsLabel(in, error, *title);
        return;
    }
    const NameValueRecordW *tagRecord = control.getElementName();
    // The view points into the name held by the control's record and is valid while that record is
    // unchanged. Without a record the tag is empty and the input test below fails.
    const std::u16string_view tag = tagRecord ? tagRecord->name.view() : std::u16string_view();
    // Only an input has types that are exempt. An input without a "type" attribute goes on to the
    // label tests, as a select or textarea does.
    if (cc::equalsNoCase(tag, u"input")) {
        const StrStoreW *type = control.getAttributeValueNoCase(u"type", 4);
        if (type && type->isOneOfNoCase(kUnlabelledInputTypes))
            return;
    }
    LocationRecord at;
    control.getLocation(at);
    NameValueRecordW *id = control.findAttributeByTextNoCase(u"id", 1);
    if (!id) {
        // The question is put to the control's parent, and a yes leaves the control unreported. It
        // is asked only when the "id" is missing; a control with an "id" is judged by the label
        // array alone.
        if (!hasAriaLabelAncestor(in, control.parent))
            reportMissingId(in, error, on, tag, at);
        return;
    }
    const StrStoreW *value = id->value();
    // A negative index means no entry was found. The array must already hold the "for" values of
    // the whole document when this runs, or a label that comes after its control would be missed.
    // An "id" without a value is not looked up and falls through to the help note.
    if (value && in.symbols.findInArrayVariable(u"labelforarray", value, 1) < 0) {
        reportUnlabelledId(in, error, on, tag, *value, at);
        return;
    }
    // Context-sensitive help is a level AAA matter, so the note needs that level switched on as
    // well as WCAG 2.0.
    if (on.wcag20 && in.optionFlag(optflag::kWcag20LevelAAA))
        noteContextHelp(in, error, value, on.extended, at);
}

// --- Check 23: empty elements and links without text

constexpr int32_t kEmptyLinkWithImage = 2017102700;
// Besides being message numbers, this and the one above become part of the counter names in
// reportEmptyLink.
constexpr int32_t kEmptyLink = 2003111301;

// Can post two messages for one link: a general warning limited to 5, and a WCAG 2.0 error that
// has no limit here and is left out when the link holds an image.
void reportEmptyLink(CheckView view, InterpreterW &in, ErrorStoreW &error, const StrStoreW &tag, QzNodeClassW &link,
                     bool image)
{
    LocationRecord at;
    link.getLocation(at);
    const int32_t id = image ? kEmptyLinkWithImage : kEmptyLink;
    StrStoreW counter(tag);
    // The counter name joins the tag and the message number, for example
    // "a2003111301elementnolinktext_msgcount". Links with an image and links without one therefore
    // each have their own limit of 5.
    counter << id << u"elementnolinktext_msgcount";
    if (takeMsgCount(in, counter.view(), 5)) {
        StrStoreW classAndId;
        // This text is placed directly before "contains", with no space added in between, so it
        // has to end with its own space when it is not empty.
        view.getClassIdText(classAndId, &link, 4);
        StrStoreW text;
        text << u"The \"" << tag << u"\" element " << classAndId
             << (image ? u"contains an image but the image has no alt text to use as anchor (link) text."
                       : u"contains no link text.")
             << u" Although link text is not technically required, it is unusual not to have any. ";
        if (isExtendedMessagesEnabled(in))
            text << (image ? u"Should this element contain link text or should the contained \"img\" element have alt "
                             u"text? "
                           : u"Should this element contain link text or another element like \"img\" with alt text? ");
        text << kShownUpTo5;
        postNative(in, &error, kShow, id, findingtype::kWarning, 0, text, &at);
    }
    // This return also applies after the warning above was suppressed by its limit, and the error
    // below does not depend on that count.
    if (image || !isAccessibilityOn(in) || !isWcag20On(in))
        return;
    StrStoreW text;
    text << u"No link text was found for this link. Describe the purpose of a link by providing descriptive link "
            u"text as the content of the \""
         << tag << u"\" element. ";
    appendVisitTechnique(text, u"H30") << u" [A, 1.1.1; H30] [A, 2.4.4; H30] [AAA, 2.4.9; H30].";
    postNative(in, &error, kAccessA, 2012031500, findingtype::kError, kWcag20, text, &at);
}

// An accessible name given by "aria-label" or "aria-labelledby": on the link itself or on what it
// holds (an icon drawn as SVG with role="img"), unless that is hidden from assistive technology.
// A link that is not shown at all needs none.
bool hasAriaName(QzNodeClassW &node)
{
    // One of the two attributes is enough. An attribute whose value is blank does not count, and
    // the search moves on to the other name.
    for (const char16_t *name : {u"aria-label", u"aria-labelledby"})
        if (NameValueRecordW *record = node.findAttributeByTextNoCase(name, 1); record && record->hasNonBlankValue())
            return true;
    return false;
}

// Only the value "true", in any mix of case, hides the node. With the attribute missing, or with
// "false", it counts as visible.
bool isAriaHidden(QzNodeClassW &node)
{
    const StrStoreW *hidden = node.getAttributeValueNoCase(u"aria-hidden", 11);
    return hidden && cc::equalsNoCase(hidden->view(), u"true");
}

bool linkHasAriaName(QzNodeClassW &link)
{
    // A hidden link is not shown, so it needs no text either.
    if (hasAriaName(link) || isAriaHidden(link) || link.findAttributeByTextNoCase(u"hidden", 1))
        return true;
    // The walk starts at the link and is bounded by it. Unlike the walk in checkLinkText it names
    // no elements to find or to pass over, because the accessible name may sit on an svg.
    for (QzNodeClassW *n = link.findNextElement(&link, nullptr, nullptr, 1); n;
         n = n->findNextElement(&link, nullptr, nullptr, 1))
        if (hasAriaName(*n) && !isAriaHidden(*n))
            return true;
    return false;
}

// Runs for a link already known to hold no text of its own, and decides whether something inside
// makes up for that. For example, a link with only an img whose "alt" is empty gives message
// 2017102700, the same link with alt="Home" gives none, and a link with nothing in it gives
// 2003111301.
void checkLinkText(CheckView view, InterpreterW &in, ErrorStoreW &error, const StrStoreW &tag)
{
    // An "a" element without "href" is not a hyperlink, so it needs no link text.
    QzNodeClassW *link = closedElementNode(in);
    if (!link || !link->findAttributeByTextNoCase(u"href", 1) || linkHasAriaName(*link))
        return;
    bool report = true;
    bool image = false;
    for (QzNodeClassW *n = link->findNextElement(link, kLinkStandIns, kForeignContent, 1); n;
         n = n->findNextElement(link, kLinkStandIns, kForeignContent, 1)) {
        const NameValueRecordW *name = n->getElementName();
        if (name && cc::equalsNoCase(name->name.view(), u"object")) {
            report = false;
            continue;
        }
        // The walk yields nothing but the names in kLinkStandIns, so what is not an object is an
        // img here.
        image = true;
        // One image with a usable "alt" is enough for the link; further images without one do not
        // bring the report back.
        if (NameValueRecordW *alt = n->findAttributeByTextNoCase(u"alt", 1); alt && alt->hasNonBlankValue())
            report = false;
    }
    if (report)
        reportEmptyLink(view, in, error, tag, *link, image);
}

// An empty text gives false, so an element with no content and one holding only white space are
// treated alike.
bool hasNonWhitespace(std::u16string_view text) noexcept
{
    for (char16_t c : text)
        if (!cc::isSpace(c))
            return true;
    return false;
}

// --- Check 26: event-handler attributes

void postAmpEventAttribute(InterpreterW &in, ErrorStoreW &error, const StrStoreW &name)
{
    StrStoreW text;
    text << u"The \"" << name
         << u"\" attribute and all attributes starting with \"on\" are prohibited in AMP HTML documents. Note: The "
            u"attribute with the literal name \"on\" (no suffix) is allowed.";
    postNative(in, &error, kShow, -1, findingtype::kError, msgcat::kAmpHtml, text, nullptr);
}

// Once a document of an older type: its default scripting language should be declared.
void checkDefaultScriptLanguage(CheckView view, InterpreterW &in, ErrorStoreW &error, const StrStoreW &name,
                                const LocationRecord &at)
{
    // The variable serves as a once-only marker: its presence is what counts, not its value.
    if (isHtml5Document(in) || in.symbols.find(u"runprogram26dslm"))
        return;
    // The marker is set before the remaining conditions are tested, so the first event attribute
    // that gets here settles the matter for the whole document. Later attributes return above even
    // if nothing was posted.
    in.symbols.findOrAdd(u"runprogram26dslm")->value.setString(u"checked!");
    const CfgStore *cfg = view.configurationStore();
    // Posting needs a counted head tag, a configuration with flag 17 set, and no
    // Content-Script-Type declaration recorded so far.
    if (in.symbols.hasNoValue(u"headtagcount") || !cfg || !cfg->isFlagSet(17) ||
        in.symbols.find(u"metahttpequivcontent-script-typeused"))
        return;
    StrStoreW slash;
    // Value string 11 goes between the last attribute and the closing ">" of the sample tag, so
    // the sample can follow the syntax of the document.
    getValueString(in, error, slash, 11);
    StrStoreW text;
    text << u"The \"" << name
         << u"\" scripting attribute was used but a default scripting language has not been defined (note that "
            u"Vantrel would not see this declaration if it is sent as an HTTP header by a web server). HTML 4.01 and "
            u"XHTML (but not HTML5) require this. However, for all practical purposes, leaving it out is unlikely to "
            u"cause problems unless the default \"text/javascript\" is incorrect. If you still want to define a "
            u"default scripting language, then include this in the \"head\" section of the document to specify "
            u"\"text/javascript\" as the default scripting language: <meta http-equiv=\"Content-Script-Type\" "
            u"content=\"text/javascript\""
         << slash << u">.";
    // The editor note is optional; without the variable the pointer is null and the message goes
    // on without it.
    if (const StrStoreW *editorNote = valuestrings::variableText(in, u"usinginteditoraddtagmsg"))
        text << *editorNote;
    text << u" Because this issue is unlikely to cause problems, consider ignoring or disabling this message. Visit "
         << kDefaultScriptLanguage << u" for more information. " << kShownOnce;
    postNative(in, &error, kShow, 2012030805, findingtype::kMessage, 0, text, &at);
}

} // namespace

// Walks the finished element tree for the whole document in one run and hands each control to
// checkControlLabel. Findings go out as messages, and the return value is 0 on every path, as in
// the other three checks below.
int32_t checkFormLabels(InterpreterW &in, ErrorStoreW *given, int32_t)
{
    StructureStoreW *tree = elementTree(in);
    if (!tree || !isAccessibilityOn(in))
        return 0;
    ErrorOf e(given);
    LabelOptions on;
    on.wcag10 = isWcag10On(in);
    on.wcag20 = isWcag20On(in);
    on.section508 = isSection508On(in);
    on.extended = isExtendedMessagesEnabled(in);
    // The tree itself is passed as the bound of the walk, so every control in it is reached,
    // whether or not it stands in a form.
    for (QzNodeClassW *n = tree->findNextElement(tree, kControlNames, kForeignContent, 1); n;
         n = n->findNextElement(tree, kControlNames, kForeignContent, 1))
        checkControlLabel(in, e.error, *n, on);
    return 0;
}

int32_t checkEmptyElements(CheckView view, InterpreterW &in, ErrorStoreW *given, int32_t)
{
    ErrorOf e(given);
    ErrorStoreW &error = e.error;
    // An error already present stops the check before it can be replaced by a new one.
    if (error.hasError())
        return 0;
    // The program type is a set of bits, and the end-tag bit is needed because the content is
    // complete only there. In another program the check sets an error instead of judging half-read
    // content.
    if (!(in.programType & progtype::kEndTag)) {
        error.setf(builtincore::kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
                   u"runProgram(23)");
        return 0;
    }
    PooledString content(in.stringPool);
    // A pooled string may still hold text from an earlier use, so it is emptied before the content
    // is fetched.
    content->clear();
    getValueString(in, error, *content, 33);
    // Any character other than white space counts as content and ends the check here.
    if (error.hasError() || hasNonWhitespace(content->view()))
        return 0;
    const StrStoreW &tag = getTagName(in, error);
    if (error.hasError())
        return 0;
    // An "a" element leaves here whether or not anything was reported, so it never gets the
    // general message below as well.
    if (cc::equalsNoCase(tag.view(), u"a")) {
        checkLinkText(view, in, error, tag);
        return 0;
    }
    StrStoreW text;
    text << u"The \"" << tag << u"\" tag should probably contain text even though it may not be technically required.";
    postNative(in, &error, kShow, 2003111300, findingtype::kWarning, 0, text, nullptr);
    return 0;
}

// Checks one attribute of the current tag in stages: the AMP ban needs only the name, while
// everything after it needs a written value. The stages after that are independent, so one
// attribute can draw several messages.
int32_t checkEventHandlerValue(CheckView view, InterpreterW &in, ErrorStoreW *given, int32_t)
{
    ErrorOf e(given);
    ErrorStoreW &error = e.error;
    // The view is tested first because the configuration and the script syntax check are both
    // reached through it.
    if (!view || error.hasError())
        return 0;
    // Attribute positions start at 1, so a smaller number means there is no attribute to check.
    const int32_t index = getValueInt(in, error, 21);
    if (error.hasError() || index < 1)
        return 0;
    if (isAmpDocument(in)) {
        const StrStoreW &name = getAttName(in, error, index);
        if (error.hasError())
            return 0;
        // The length test lets the plain "on" attribute through, which AMP allows, while "onclick"
        // is reported.
        if (name.length() > 2 && cc::startsWithNoCase(name.view(), u"on"))
            postAmpEventAttribute(in, error, name);
    }
    // Posting the AMP message may itself have set an error, so it is tested again before the tag
    // is asked anything more.
    if (error.hasError())
        return 0;
    // An attribute written without "=", as in a bare onclick, has no script to examine.
    const bool written = hasEqual(in, error, index);
    if (error.hasError() || !written)
        return 0;
    AttNodeClass &node = *currentTagNodes(in)->getAt(index);
    const StrStoreW &name = getAttName(in, error, index);
    if (error.hasError())
        return 0;
    LocationRecord valueAt;
    getAttValueLocation(valueAt, node);
    // Only the view is shortened; node.valueText keeps its leading spaces, and the syntax and
    // document.write tests below work on the full value.
    std::u16string_view value = node.valueText.view();
    while (!value.empty() && cc::isHtmlSpace(value.front()))
        value.remove_prefix(1);
    // The prefix is tested first so that other values do not use up the limit of 3. Because of the
    // trimming above, " JavaScript:go()" matches too.
    if (cc::startsWithNoCase(value, u"javascript:") && takeMsgCount(in, u"scriptattstartswithjavascript_msgcount", 3)) {
        StrStoreW text(u"It is recommended that the unnecessary pseudo-protocol \"javascript:\" be removed. An "
                       u"exception would be if this is actually a real JavaScript label statement and it is used as "
                       u"such (this is rare). ");
        // Appending kShownUpTo3 inside the argument list changes the text before the call and
        // passes that same text on.
        postNative(in, &error, kShow, 2016062200, findingtype::kWarning, msgcat::kPossiblyUseless, text << kShownUpTo3,
                   &valueAt);
    }
    checkDefaultScriptLanguage(view, in, error, name, valueAt);
    view.checkScriptSyntax(node);
    // In a document parsed as XML, document.write does not work, which is why this is an error for
    // XHTML only. The wording comes from value string 48.
    if (isXhtmlDocument(in) && hasDocumentWrite(node.valueText.view())) {
        StrStoreW text;
        getValueString(in, error, text, 48);
        postNative(in, &error, kShow, 2012070306, findingtype::kError, 0, text, &valueAt);
    }
    return 0;
}

int32_t checkFormName(InterpreterW &in, ErrorStoreW *given, int32_t)
{
    ErrorOf e(given);
    ErrorStoreW &error = e.error;
    // A control inside a form can be reached as a property of the form object under its name: with
    // name="submit", form.submit gives the control and no longer the method. Outside a form there
    // is nothing to hide.
    if (!findEnclosingElement(in, u"form") || error.hasError())
        return 0;
    const int32_t index = getAttIndex(in, error, u"name");
    if (error.hasError() || index < 1)
        return 0;
    const StrStoreW &name = getAttName(in, error, index);
    const StrStoreW &value = getAttValue(in, error, index);
    if (error.hasError() || !value.isOneOfNoCase(kFormObjectProperties))
        return 0;
    StrStoreW text;
    text << u"The value of the \"" << name << u"\" attribute (\"" << value
         << u"\") may conflict with properties of the JavaScript Form object when using JavaScript.";
    // The values listed in this text are typed out separately from kFormObjectProperties, so a
    // change to one has to be made in the other by hand.
    if (isExtendedMessagesEnabled(in))
        text << u" It is recommended that the value of the \"" << name
             << u"\" attribute be changed to avoid potential conflict when accessing the form object's properties, "
                u"methods, and event handlers. Values that should not be used include \"action\", \"elements\", "
                u"\"encoding\", \"length\", \"method\", \"name\", \"target\", \"reset\", \"submit\", and some others.";
    else
        text << u" It is recommended that the value be changed to avoid potential conflict.";
    LocationRecord at;
    // The message points at the attribute's value, the part that would have to change.
    getAttValueLocation(at, *currentTagNodes(in)->getAt(index));
    postNative(in, &error, kShow, 2004011606, findingtype::kWarning, msgcat::kAvoidConflict, text, &at);
    return 0;
}

} // namespace vtl
