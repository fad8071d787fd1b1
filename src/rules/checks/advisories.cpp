// Accessibility advice given once or a few times a document: scripts and programmatic objects
// (9), mouse event handlers (10), style sheets (13); and two attribute checks: frame titles that
// only name a screen position (11) and "javascript:" links (12).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"

#include <string_view>

namespace vtl {

namespace {

// Gives accessibility advice on the tag or attribute that the running program is at. The checks
// test the options, read attribute values through the language's built-ins, build the message text
// and post it. Advice about scripts, mouse handlers, style sheets and "javascript:" links is
// rationed by named counters that incrementMsgCount raises and that last from call to call; a
// frame title is reported each time it is found. The order of the tests therefore matters:
// whatever returns before a counter is raised does not use it up.
constexpr char16_t kNoscriptHint[] =
    u"(for example, consider using the \"noscript\" element to provide functional HTML/text for \"script\" "
    u"elements)";

bool wcag10Priority(const InterpreterW &in, OptionFlag priority)
{
    return isWcag10On(in) && in.optionFlag(priority);
}

// A message about the whole tag, at its name.
void postAtTagName(InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t id, int32_t category,
                   const StrStoreW &text)
{
    LocationRecord where;
    directMessageLocation(in, where);
    postNative(in, error, options, id, findingtype::kMessage, category, text, &where);
}

// The index counts from 1, as getAttIndex gives it. Without tag nodes the location stays as
// constructed.
LocationRecord attributeValueLocation(InterpreterW &in, int32_t index)
{
    LocationRecord where;
    if (AttNodeListClass *nodes = currentTagNodes(in))
        getAttValueLocation(where, *nodes->getAt(index));
    return where;
}

// The decoded value of the current tag's first attribute of that name, written with a value;
// null when there is none or a read failed.
const StrStoreW *namedAttributeValue(InterpreterW &in, ErrorStoreW &error, std::u16string_view name, int32_t &index)
{
    // The store is tested before and after the reads: an earlier error ends the check, and a
    // failed read must not hand out a value. For an attribute written without a value, index is
    // set although null is returned.
    if (error.hasError())
        return nullptr;
    index = getAttIndex(in, error, name);
    if (index < 1 || !hasEqual(in, error, index))
        return nullptr;
    const StrStoreW &value = getAttValue(in, error, index);
    return error.hasError() ? nullptr : &value;
}

// A script element whose type names no scripting language holds data, not a program.
bool isDataBlock(CheckView view, InterpreterW &in, ErrorStoreW &error)
{
    // False also covers a failed read, so the caller has to test the error store again. A script
    // element with no type, or an empty one, counts as a program and still gets the advice; one
    // whose type is filled in but is no script type does not.
    const StrStoreW &tag = getTagName(in, error);
    if (error.hasError() || !cc::equalsNoCase(tag.view(), u"script"))
        return false;
    const int32_t index = getAttIndex(in, error, u"type");
    if (index < 1)
        return false;
    const StrStoreW &type = getAttValue(in, error, index);
    return !error.hasError() && type.isNotEmpty() && !view.isScriptMediaType(type);
}

// Appends the piece with one space between, unless either side already has one there.
void appendSpaced(StrStoreW &text, std::u16string_view piece)
{
    // Joining "G90, SCR2]." and "Visit" puts one space between them; a piece that already carries
    // a space at the join gets no second one.
    if (text.isNotEmpty() && !piece.empty() && !text.endsWithSpace() && !cc::isSpace(piece.front()))
        text << u" ";
    text << piece;
}

// Compared with the title's letters, ignoring case, so each entry is one word without spaces or
// signs.
const char16_t *const kPositionWords[] = {u"bottom", u"top", u"middle", u"center", u"left", u"right", u""};
constexpr char16_t kJavaScriptScheme[] = u"javascript:";
// Measured after trimming; a longer link is shown in the message as the bare scheme.
constexpr int32_t kLongestShownLink = 39;
constexpr int32_t kJavaScriptLinkLimit = 3;
// There are two counters because the priority 1 message may appear three times and the general one
// once, and neither may use up the other's allowance.
constexpr char16_t kJavaScriptP1Counter[] = u"hrefjavascriptp163accessibility_msgcount";
constexpr char16_t kJavaScriptCounter[] = u"hrefjavascriptaccessibility_msgcount";
// The post result's bit that says the store set the message aside.
constexpr int32_t kPostSetAside = 0x2;

// Undoes one incrementMsgCount, so that a message the store set aside does not use up the
// allowance. Call it at most once for each count raised, or the counter falls behind and the
// message appears too often.
void giveBackCount(InterpreterW &in, std::u16string_view counter)
{
    in.symbols.findOrAddInSlot(counter, ProgramToken::kNoNameSlot)->value.addInt(-1);
}

} // namespace

int32_t checkScriptAdvice(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // The last test catches a read failure inside isDataBlock, which answers false in that case.
    // Data blocks return here, before the counter, so the advice waits for the first script that
    // is a program.
    if (!error || error->hasError() || !isAccessibilityOn(in) || isDataBlock(view, in, *error) || error->hasError())
        return 0;
    // One counter governs all three messages below: they go out together on the first call that
    // gets this far, the last two as their options allow, and not again.
    if (incrementMsgCount(in, u"scriptappletobjectaccessibility_msgcount") != 1)
        return 0;
    StrStoreW text;
    text << u"When designing web pages, consider that scripts and programmatic objects pose potential "
            u"accessibility problems for users: 1) some user agents, like the Lynx text-only browser, do not "
            u"support scripts, 2) scripts can cause problems with screen readers, 3) some users disable scripts "
            u"even though their user agent supports them, and 4) scripts are sometimes disabled in schools, "
            u"libraries, and public access places. "
         << native::kShownOnce;
    postAtTagName(in, error, native::kAccess, 2003012702, msgcat::kAccessTips, text);
    if (wcag10Priority(in, optflag::kWcag10Priority1)) {
        // The same store is reused, so it has to be emptied or the earlier advice would lead the
        // new message.
        text.clear();
        text << u"Ensure that pages are usable when scripts, applets, or other programmatic objects are turned off "
                u"or not supported "
             << kNoscriptHint
             << u". If this is not possible, provide equivalent information on an alternative accessible page [P1, "
                u"6.3]. "
             << native::kShownOnce;
        postAtTagName(in, error, native::kAccessP1, 2003012403, native::kWcag10, text);
    }
    if (isSection508On(in)) {
        text.clear();
        text << u"When pages utilize scripting languages to display content, or to create interface elements, the "
                u"information provided by the script shall be identified with functional text that can be read by "
                u"assistive technology [Section 1194.22 (l)]. Ensure that all the programmatic objects and elements "
                u"on this page conform to this requirement "
             << kNoscriptHint
             << u". This requirement helps ensure that user agents that don't support these objects or that have "
                u"them turned off will still be able to provide the user with usable content. "
             << native::kShownOnce;
        postAtTagName(in, error, native::kAccess, 2003012404, native::kSection508, text);
    }
    return 0;
}

int32_t checkMouseHandlerAdvice(CheckView view, InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || !isAccessibilityOn(in) || error->hasError())
        return 0;
    if (!checkProgramType(in, *error, progtype::kAttribute | progtype::kAttributeValue, u"runProgram(10)"))
        return 0;
    // The counter stands on the left of &&, so it rises at each handler even while WCAG 1.0
    // priority 2 is off, and the message can go out at the first handler alone. The WCAG 2.0
    // message below has a counter of its own.
    if (incrementMsgCount(in, u"onmouseeventsaccessibility_msgcount") == 1 &&
        wcag10Priority(in, optflag::kWcag10Priority2)) {
        StrStoreW text;
        text << u"For scripts, use logical event handlers instead of device-dependent event handlers [P2, 9.3]. Such "
                u"device-dependent event handlers (like the \"onmouse\" handlers) can cause many accessibility "
                u"problems because they require a specific device in order to work. One solution for the "
                u"\"onmouseout\" and \"onmouseover\" handlers may be to duplicate their functionality by also using "
                u"the logical \"onblur\" and \"onfocus\" handlers. Consider other solutions for other "
                u"device-dependent handlers. "
             << native::kShownOnce;
        // The post's own location in an attribute program: the attribute.
        postNative(in, error, native::kAccessP2, 2003012701, findingtype::kMessage, native::kWcag10, text, nullptr);
    }
    if (!isWcag20On(in))
        return 0;
    const AttNodeListClass *nodes = currentTagNodes(in);
    const std::u16string_view name = view ? view.currentAttributeName()->view() : std::u16string_view();
    // A handler with its logical partner on the same tag is passed over before the counter is
    // raised, so it does not use up one of the three messages. An onmouseover with onfocus passes;
    // an onmouseover with just onblur does not, nor does another handler such as onmousedown.
    if (nodes && ((cc::equalsNoCase(name, u"onmouseout") && nodes->findAttByName(u"onblur") > 0) ||
                  (cc::equalsNoCase(name, u"onmouseover") && nodes->findAttByName(u"onfocus") > 0)))
        return 0;
    if (incrementMsgCount(in, u"runprogram10wcag20_msgcount") > 3)
        return 0;
    StrStoreW text;
    text << u"Device-dependent event handlers like \"onmouse\" events should not be the only mechanism available to "
            u"invoke a function or event (what if the user has no mouse?) [A, 2.1.1; F54, G90, SCR2] [AAA, 2.1.3; "
            u"G90, SCR2].";
    if (isExtendedMessagesEnabled(in))
        appendSpaced(text, u"For example, \"onmouseout\" handlers should have an equivalent \"onblur\" handler and "
                           u"\"onmouseover\" handlers should have an equivalent \"onfocus\" handler. Use logical event "
                           u"handlers (which are not device-dependent) whenever possible.");
    StrStoreW visit;
    visit << u"Visit " << native::kWcag20TechniquesUrl << u"F54, " << native::kWcag20TechniquesUrl << u"G90 and "
          << native::kWcag20TechniquesUrl << u"SCR2 for more information.";
    appendSpaced(text, visit.view());
    appendSpaced(text, native::kShownUpTo3);
    postNative(in, error, native::kAccessA, 2012030800, findingtype::kWarning, native::kWcag20OrGenAccess, text,
               nullptr);
    return 0;
}

int32_t checkStyleSheetAdvice(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError() || !isAccessibilityOn(in))
        return 0;
    // Both messages share the counter, and the first call uses it up whichever of the two options
    // is on.
    if (incrementMsgCount(in, u"stylesheetworkwithoutaccessibility_msgcount") != 1)
        return 0;
    // Ends in a space because the closing sentence is put straight after it.
    constexpr char16_t kReadable[] = u"This means that when a document is rendered without its associated style "
                                     u"sheet(s) that it is still possible to read it. ";
    if (wcag10Priority(in, optflag::kWcag10Priority1)) {
        StrStoreW text;
        text << u"Documents should be organized so they can be read without style sheets [P1, 6.1]. " << kReadable
             << native::kShownOnce;
        postAtTagName(in, error, native::kAccessP1, 2003012800, native::kWcag10, text);
    }
    if (isSection508On(in)) {
        StrStoreW text;
        text << u"Documents must be organized so they are readable without requiring an associated style sheet "
                u"[Section 1194.22 (d)]. "
             << kReadable << native::kShownOnce;
        postAtTagName(in, error, native::kAccess, 2003012801, native::kSection508, text);
    }
    return 0;
}

int32_t checkFrameTitlePosition(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || !isAccessibilityOn(in))
        return 0;
    int32_t index = 0;
    const StrStoreW *value = namedAttributeValue(in, *error, u"title", index);
    if (!value)
        return 0;
    StrStoreW letters(value->view());
    // Works on a copy, since the message quotes the title as it stands. "Left 2" becomes "Left"
    // and is reported; "Left menu" becomes "Leftmenu" and is not.
    letters.keepLetters();
    if (!letters.isOneOfNoCase(kPositionWords))
        return 0;
    // Shared by both messages, so it starts with the space that separates it from their first
    // sentence.
    StrStoreW tail;
    tail << u" \"" << *value
         << u"\" is probably not a useful and meaningful frame title. Examples of good frame titles: \"Table of "
            u"Contents\", \"Where the content is displayed\", and \"Sitewide navigation bar\" (or simply "
            u"\"Navigation\").";
    const LocationRecord where = attributeValueLocation(in, index);
    if (wcag10Priority(in, optflag::kWcag10Priority1)) {
        StrStoreW text;
        text << u"Frame titles should be useful and meaningful to faciliate frame identification and navigation [P1, "
                u"12.1]."
             << tail;
        postNative(in, error, native::kAccessP1, 2003012703, findingtype::kWarning, native::kWcag10, text, &where);
    }
    if (isSection508On(in)) {
        StrStoreW text;
        text << u"Frames must be titled with text that faciliates frame identification and navigation [Section "
                u"1194.22 (i)]."
             << tail;
        postNative(in, error, native::kAccess, 2003012704, findingtype::kWarning, native::kSection508, text, &where);
    }
    return 0;
}

int32_t checkJavaScriptLink(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || !isAccessibilityOn(in))
        return 0;
    int32_t index = 0;
    const StrStoreW *value = namedAttributeValue(in, *error, u"href", index);
    if (!value)
        return 0;
    StrStoreW link(value->view());
    // Space before the scheme must not hide the link, and space around it must not count towards
    // the length.
    link.trimWhitespace(0);
    if (!cc::startsWithNoCase(link.view(), kJavaScriptScheme))
        return 0;
    // A link of 39 characters is quoted whole; one of 40 is replaced by "javascript:", and isLong
    // keeps that fact for the counters below.
    const bool isLong = link.length() > kLongestShownLink;
    if (isLong)
        link = kJavaScriptScheme;
    const LocationRecord where = attributeValueLocation(in, index);
    if (wcag10Priority(in, optflag::kWcag10Priority1)) {
        // Raised for every such link while the priority 1 option is on, also past the limit;
        // counts 1 to 3 give a message, and 3 adds the notice that it is the last.
        const int32_t count = incrementMsgCount(in, kJavaScriptP1Counter);
        if (count <= kJavaScriptLinkLimit) {
            StrStoreW text;
            text << u"Pages should be usable when programmatic objects are turned off or not supported. For example, "
                    u"do not use \""
                 << link << u"\" links unless the page is still usable when scripting is turned off or not available.";
            if (count == kJavaScriptLinkLimit)
                text << u" This is the last time that this message will be generated. There may be other \"href\" "
                        u"attributes with \"javascript:\" links.";
            text << u" [P1, 6.3]";
            const int32_t posted = postNative(in, error, native::kAccessP1, 2003012706, findingtype::kWarning,
                                              native::kWcag10, text, &where);
            // If the second message is set aside, the counter drops from 2 to 1 and the next link
            // is numbered 2 again. A link too long to be quoted keeps its count.
            if ((posted & kPostSetAside) && !isLong)
                giveBackCount(in, kJavaScriptP1Counter);
        }
    }
    // Independent of the priority 1 block, so one link can give both messages.
    if (incrementMsgCount(in, kJavaScriptCounter) == 1) {
        StrStoreW text;
        text << u"Using \"javascript:\" links may cause accessibility problems when scripting is not supported or is "
                u"turned off. If \""
             << link << u"\" links are used, then make sure that the page is usable when scripting is not available. "
             << native::kShownOnce;
        const int32_t posted =
            postNative(in, error, native::kAccess, 2003012707, findingtype::kWarning, native::kGenAccess, text, &where);
        // Taken back from 1 to 0, the count lets a later link give this message.
        if ((posted & kPostSetAside) && !isLong)
            giveBackCount(in, kJavaScriptCounter);
    }
    return 0;
}

} // namespace vtl
