// The notes on pseudo-classes and pseudo-elements: which older browsers lack them, which need two
// colons, and the accessibility and mobile advice on :focus and :hover. Each note has its own
// counter, so a document shows it once or up to three times.
#include "css/syntax/PseudoNames.h"
#include "css/StyleCheckerW.h"
#include "css/checks/ValueGrammar.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "css/syntax/StyleTokenW.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr std::u16string_view kOnceTail = u"This message is displayed only once.";
constexpr std::u16string_view kThreeTimesTail = u"This message is displayed up to 3 times.";
// Added only for hosts that ask for extended messages, and only to the generic CSS3 and CSS4
// notes, after the sentence on browser support.
constexpr std::u16string_view kUnrecognisedNote =
    u"Note that using unrecognized or unknown pseudo-classes in only one part of the rule may invalidate the entire "
    u"rule even if there are other selectors that are recognized.";

// The notes on single pseudo-classes, chosen by name (or by the lang and dir marks).
struct NamedNote {
    // Empty in the lang and dir notes, which are chosen by flag. Neither may be handed to
    // nameMatches: an empty name is no usable key.
    std::u16string_view name;
    // Set where the token text carries on after the name with an argument, as in "matches(.a)", so
    // that comparing the whole text would fail.
    bool prefixMatch;
    // A gated note is posted only while the host's check number is clear, and its text then starts
    // with the host's check-number prefix.
    bool gated;
    const char16_t *counter;
    // Either 1 or 3. It also picks the closing sentence in postNamedNote, where every value other
    // than 1 gets the "up to 3 times" wording, so another limit would need a new tail as well.
    int32_t limit;
    const char16_t *text;
    uint32_t type;
    int32_t id;
    int32_t category;
};

constexpr NamedNote kLangNote{
    u"",
    false,
    true,
    u"csslangpseuodo-classused_msgcount",
    1,
    u"The \":lang()\" pseudo-class is a standard CSS 2.1 and CSS3 (but not CSS1) pseudo-class but may not be "
    u"supported in some browsers. Firefox 1.0+, IE8+, and Opera 8.5+ do support \":lang()\" but other browsers like "
    u"IE7- and Safari 2 do not. This pseudo-class is used to write selectors that match an element based on its "
    u"language. ",
    findingtype::kMessage,
    2005101300,
    msgcat::kGenCompat};
constexpr NamedNote kDirNote{
    u"",
    false,
    false,
    u"cssdirpseuodo-classused_msgcount",
    1,
    u"The \":dir()\" pseudo-class is a new CSS4 pseudo-class and may not be supported in some browsers. For example, "
    u"currently only Firefox 17+ supports this pseudo-class with a vendor prefix. ",
    findingtype::kWarning,
    2014102103,
    msgcat::kGenCompat};
constexpr NamedNote kActiveNote{
    u"active",
    false,
    true,
    u"cssactivepseuodo-classused_msgcount",
    1,
    u"The \":active\" pseudo-class is a standard CSS1, CSS 2.1, and CSS3 pseudo-class and is supported by Internet "
    u"Explorer 4.0+, Netscape 6.0+, and Opera 5.0+ but not by Internet Explorer 3.0-, Netscape 4.x-, and Opera 4.x-. "
    u"This pseudo-class refers to any element that is in the process of being activated (clicked). ",
    findingtype::kMessage,
    2002081403,
    msgcat::kGenCompat};
// Tested after the first-line and focus notes, in this order.
constexpr NamedNote kLaterNotes[] = {
    {u"fullscreen", false, false, u"cssfullscreenpseuodo-classused_msgcount", 1,
     u"The \":fullscreen\" pseudo-class is experimental technology. Also, it may require vendor prefixes like "
     u":-ms-fullscreen (IE 11 only), :-webkit-full-screen, and :-moz-full-screen to be effective. Note that the "
     u"proposal is :fullscreen with no dash character, but the vendor prefixed versions may require the dash between "
     u"\"full\" and \"screen\". ",
     findingtype::kWarning, 2014010305, msgcat::kGenCompat},
    {u"matches(", true, false, u"css_matches_pseuodo-classused_msgcount", 3,
     u"The \":matches()\" pseudo-class is experimental technology that was once CSS4. All versions of Internet "
     u"Explorer do not support \":matches()\" (but current versions of all other major browsers do). Note: "
     u":matches() has been renamed to :is() in CSS4. ",
     findingtype::kWarning, 2019022104, msgcat::kGenCompat},
    {u"target", false, false, u"csstargetpseuodo-classused_msgcount", 1,
     u"The \":target\" pseudo-class is a standard CSS3 (but not CSS1 or CSS 2.1) pseudo-class and is supported by "
     u"current versions of all major browsers. However, Internet Explorer 8 (and below) does not support \":target\". "
     u"This pseudo-class is used when an internal link (anchor or fragment identifier) is followed and the anchor "
     u"(following a '#') is in the URI. ",
     findingtype::kMessage, 2009060200, msgcat::kCss3Plus},
    {u"visited", false, true, u"cssvisitedpseuodo-classused_msgcount", 1,
     u"The \":visited\" pseudo-class is a standard CSS1+ pseudo-class and is supported by Internet Explorer 4.0+, "
     u"Netscape 4.x+, and Opera 3.5+ but not by Internet Explorer 3.0-, Netscape 3.x-, and Opera 3.0-. Note that "
     u"Netscape 4.x's support is buggy (a:link and a:visited psuedo-classes do not override 'a' selectors when they "
     u"should). This pseudo-class refers to links that have already been visited by the user. ",
     findingtype::kMessage, 2002081404, msgcat::kGenCompat},
};

// Case is ignored both ways. "matches(" with prefixMatch accepts "Matches(.a, .b)", while "target"
// without it accepts "TARGET" but not "target-within", which is left for the flag tests in
// notePseudoClass.
bool nameMatches(const NamedNote &note, std::u16string_view text)
{
    return note.prefixMatch ? cc::startsWithNoCase(text, note.name) : cc::equalsNoCase(text, note.name);
}

// The CSS3 pseudo-class notes, the first row that matches deciding.
struct Css3Row {
    // Unused places are null and rowMatches skips them. Names in one row share its counter, so two
    // uses of ":enabled" and one of ":disabled" together use up the three messages.
    const char16_t *names[4];
    bool prefix;
    bool gated;
    const char16_t *counter;
    // Goes into the closing "This message for ... is displayed up to three times", so it has to
    // name everything that shares the counter, not just the pseudo-class at hand.
    const char16_t *subject;
    // May be null, in which case the message goes without a sentence on particular browsers.
    const char16_t *detail;
    // Besides being the message id, it marks two rows for special treatment in
    // noteNewCss3PseudoClass: 2014100902 (the range pair) and 2010011805 (nth-*). Changing either
    // id here means changing the comparison there.
    int32_t id;
};

// The limit of three is not in the table; noteNewCss3PseudoClass applies it to every row. A new
// prefix row should stand after any exact name that begins with the same letters, or it would take
// that name's place.
constexpr Css3Row kCss3Rows[] = {
    {{u"disabled", u"enabled"},
     false,
     true,
     u"css3newdisabledenabledpseuodo-classused_msgcount",
     u"the \":enabled\" and \":disabled\" pseudo-classes",
     u"For example, Internet Explorer 8 and below do not support \":enabled\" and \":disabled\" (but IE9+ and current "
     u"versions of all major browsers do).",
     2014100301},
    {{u"empty"},
     false,
     true,
     u"css3newemptypseuodo-classused_msgcount",
     u"the \":empty\" pseudo-class",
     u"For example, Internet Explorer 8 and below do not support \":empty\" (but IE9+ and current versions of all "
     u"major browsers do).",
     2014100300},
    {{u"default"},
     false,
     false,
     u"css3newdefaultpseuodo-classused_msgcount",
     u"the \":default\" pseudo-class",
     u"For example, Internet Explorer (including IE11) does not support \":default\" (but current versions of all "
     u"other major browsers do).",
     2014102100},
    {{u"first-of-type", u"last-of-type", u"only-of-type"},
     false,
     true,
     u"css3newfirstandlastandonly-of-typepseuodoclassused_msgcount",
     u"the \":first-of-type\", \":last-of-type\", and \":only-of-type\" pseudo-classes",
     u"For example, Internet Explorer 8 and below do not support \":first-of-type\", \":last-of-type\", and "
     u"\":only-of-type\" (but IE9+ and current versions of all major browsers do).",
     2014100302},
    {{u"only-child"},
     false,
     true,
     u"css3newonly-childpseuodoclassused_msgcount",
     u"the \":only-child\" pseudo-class",
     u"For example, Internet Explorer 8 and below do not support \":only-child\" (but IE9+ and current versions of "
     u"all major browsers do).",
     2014100901},
    {{u"optional", u"required"},
     false,
     true,
     u"css3newoptionalrequiredpseuodoclassused_msgcount",
     u"the \":optional\" and \":required\" pseudo-classes",
     u"For example, Internet Explorer 9 and below do not support \":optional\" and \":required\" (but IE10+ and "
     u"current versions of all major browsers do).",
     2014100303},
    {{u"in-range", u"out-of-range"},
     false,
     false,
     u"css3newoutin-of-rangepseuodoclassused_msgcount",
     u"the \":in-range\" and \":out-of-range\" pseudo-classes",
     u"For example, \":in-range\" and \":out-of-range\" are supported by Chrome 10+, Firefox 28+, Opera 11+, and "
     u"Safari 5.2+ but not by Internet Explorer (including IE11 and below).",
     2014100902},
    {{u"invalid", u"valid"},
     false,
     true,
     u"css3newinvalidvalidpseuodoclassused_msgcount",
     u"the \":invalid\" and \":valid\" pseudo-classes",
     u"For example, Internet Explorer 9 and below do not support \":invalid\" and \":valid\" (but IE10+ and current "
     u"versions of all major browsers have at least basic support).",
     2014100304},
    {{u"last-child"},
     false,
     true,
     u"css3newlastchildpseuodoclassused_msgcount",
     u"the \":last-child\" pseudo-class",
     u"For example, Internet Explorer 8 and below do not support \":last-child\" (but IE9+ and current versions of "
     u"all major browsers do).",
     2014101300},
    {{u"root"},
     false,
     true,
     u"css3newrootpseuodoclassused_msgcount",
     u"the \":root\" pseudo-class",
     u"For example, Internet Explorer 8 and below do not support \":root\" (but IE9+ and current versions of all "
     u"major browsers do).",
     2014101406},
    {{u"nth-"},
     true,
     true,
     u"css3newnthpseuodo-classused_msgcount",
     u"nth-* CSS3 pseudo-classes",
     u"For example, Internet Explorer 8 and below do not support \":nth-*\" pseudo-classes (but IE9+ and current "
     u"versions of all major browsers do).",
     2010011805},
    {{u"not"},
     true,
     true,
     u"css3newnotpseuodo-classused_msgcount",
     u"the \":not()\" pseudo-class",
     u"For example, Internet Explorer 8 and below do not support \":not()\" (but IE9+ and current versions of all "
     u"major browsers do).",
     2014102104},
};
// Used when no row in kCss3Rows matches. All such pseudo-classes draw on this one counter, so
// three different ones use it up and a fourth gets no note.
constexpr Css3Row kCss3OtherRow{{},      false,     false, u"css3newpseuodoclassused_msgcount", u"CSS3 pseudo-classes",
                                nullptr, 2009112001};

// The null test must come before the comparison, since most rows fill only one or two of the four
// places and a null pointer can't be turned into a string view.
bool rowMatches(const Css3Row &row, std::u16string_view text)
{
    for (const char16_t *name : row.names)
        if (name && (row.prefix ? cc::startsWithNoCase(text, name) : cc::equalsNoCase(text, name)))
            return true;
    return false;
}

// Returns true only when the note was posted. False means that either the gate or the counter held
// it back.
bool postNamedNote(StyleCheckContext &checker, const NamedNote &note, const StyleTokenW &token)
{
    // The gate is tested before the counter, so a note that can't be shown doesn't ask for one of
    // its limited showings.
    if (note.gated && !checker.host->isCheckNumberClear())
        return false;
    if (!checker.withinLimit(note.counter, note.limit))
        return false;
    StrStoreW text;
    // The prefix has to be written before the note's own text, because the store is only ever
    // appended to.
    if (note.gated)
        checker.host->appendCheckNumberPrefix(text);
    text << note.text << (note.limit == 1 ? kOnceTail : kThreeTimesTail);
    checker.post(note.type, note.category, note.id, text, StyleCheckerW::locationOfToken(token));
    return true;
}

} // namespace

// Takes at most one branch for each item. Special names come first, then the PN_ flags sort the
// rest, so ":active" or ":target" gets its own note and not the generic one for its CSS level. A
// note held back by its gate or counter still ends the chain, except for first-line and
// first-letter. The item's token must not be null, nor its simple selector when the CSS3 class
// branch is taken.
void StyleCheckerW::notePseudoClass(PseudoCheckItem &item)
{
    StyleTokenW &token = *item.token;
    const std::u16string_view text = token.view();
    const uint32_t flags = item.flags;
    // These two go by flag because their notes have no name to compare. They are tested first, so
    // no later name test sees such a token.
    if (flags & PN_LANG) {
        postNamedNote(*this, kLangNote, token);
    } else if (flags & PN_DIR) {
        postNamedNote(*this, kDirNote, token);
    } else if (nameMatches(kActiveNote, text)) {
        postNamedNote(*this, kActiveNote, token);
    } else if (noteFirstLineFirstLetter(token)) {
    } else if (cc::equalsNoCase(text, u"focus") || cc::equalsNoCase(text, u"focus-visible")) {
        // Both names are compared whole, so ":focus-within" passes by here and can reach its own
        // row in noteNewCss4PseudoClass when its flags lead there.
        noteFocusAccessibility(token);
    } else if (const auto *note = std::find_if(std::begin(kLaterNotes), std::end(kLaterNotes),
                                               [&](const NamedNote &n) { return nameMatches(n, text); });
               note != std::end(kLaterNotes)) {
        postNamedNote(*this, *note, token);
    } else if ((flags & PN_CSS3) && (flags & PN_CLASS)) {
        // CSS3 is tested before CSS4 and classes before elements, so a name carrying several of
        // these flags is treated as the earliest that fits.
        noteNewCss3PseudoClass(*item.simple, token);
    } else if ((flags & PN_CSS4) && (flags & PN_CLASS)) {
        noteNewCss4PseudoClass(token);
    } else if ((flags & PN_CSS3) && (flags & PN_ELEMENT)) {
        // Neither this branch nor the next looks at how many colons were written. Both reports
        // state that one colon was used, so the caller must pass pseudo-elements here only when
        // that is so.
        reportCss3PseudoElementOneColon(token);
    } else if ((flags & PN_CSS4) && (flags & PN_ELEMENT)) {
        reportNewerPseudoElementOneColon(token);
    }
}

// Returns true only if it posted the note. With the gate closed, the name different or the counter
// used up it returns false, and notePseudoClass goes on to its later tests with the same token.
bool StyleCheckerW::noteFirstLineFirstLetter(const StyleTokenW &token)
{
    const std::u16string_view text = token.view();
    // The order matters: the counter is asked last, once the gate and the name have passed. Asked
    // earlier, it would be called for every other pseudo-class that gets this far, and the single
    // showing could go to one of them.
    if (!host->isCheckNumberClear() ||
        !(cc::equalsNoCase(text, u"first-line") || cc::equalsNoCase(text, u"first-letter")) ||
        !withinLimit(u"cssfirstlinefirstletterpseuodo-classused_msgcount", 1))
        return false;
    StrStoreW message;
    host->appendCheckNumberPrefix(message);
    message << u"The \":first-line\" and \":first-letter\" pseudo-elements are valid CSS1+ pseudo-elements and are "
               u"both supported by Firefox 1+, Internet Explorer 5.5+, Netscape 6.0+, and Opera 3.5+ but not by "
               u"Internet Explorer 5.0-, Netscape 4.x-, and Opera 3.0-. Note: IE7 and IE6 may have improper "
               u"implementation. "
            << kOnceTail;
    post(findingtype::kMessage, msgcat::kGenCompat, 2002081405, message, locationOfToken(token));
    return true;
}

// Posts one or two notes for a focus pseudo-class. The first needs the accessibility, WCAG 2.0 and
// level AA options together; the second, on contrast, needs WCAG 2.1 on top of these.
void StyleCheckerW::noteFocusAccessibility(const StyleTokenW &token)
{
    constexpr uint32_t kWcagLevelAA = 0x10011;
    const bool wcag20 = host->option(optflag::kWcag20);
    // One counter covers both notes, so with WCAG 2.1 on, three uses of ":focus" give up to six
    // messages, three of each kind. The options are tested first, leaving the counter alone when
    // the advice is off.
    if (!host->option(optflag::kAccessibility) || !wcag20 || !host->option(optflag::kWcag20LevelAA) ||
        !withinLimit(u"csspseudoclass_focus_or_focusvisible_acc_msgcount", 3))
        return;
    const bool extended = extendedMessages();
    StrStoreW text(u"Ensure that the focus indicator is visible and can be visually identified by the user by relying "
                   u"on user agent support [AA, 2.4.7; G149].");
    if (extended)
        text << u" Visit " << outsidelink::kWcag20Techniques << u"G149.html for more information.";
    text << u" " << kThreeTimesTail;
    postWithFlags(kWcagLevelAA, findingtype::kMessage, msgcat::kWcag20, 2012030703, text, locationOfToken(token));
    if (!host->option(optflag::kWcag21))
        return;
    // The store is replaced, not appended to; otherwise the second note would repeat the whole of
    // the first.
    text = StrStoreW(u"Ensure that the visual focus indicator contrast is at least 3 to 1 against adjacent colors [AA, "
                     u"1.4.11].");
    if (extended)
        text << u" This will also benefit people using screens in brightly lit areas (like outside in the sun). Visit "
             << outsidelink::kFocusIndicatorContrast << u" for more information.";
    text << u" " << kThreeTimesTail;
    postWithFlags(kWcagLevelAA, findingtype::kMessage, msgcat::kWcag20, 2019122704, text, locationOfToken(token));
}

// A single ":hover" can give two warnings with the same text, one as mobile advice and one as
// accessibility advice. Each has its own option and its own counter.
void StyleCheckerW::noteHoverOnTouch(const StyleTokenW &token)
{
    StrStoreW text(u"Many mobile devices use touch screens making \":hover\" problematic, cumbersome, or impossible to "
                   u"use. ");
    if (extendedMessages())
        text << u"Depending on the browser, \":hover\" might never match, or it might match for brief moments, or "
                u"until the user touches another element. Ensure that content is never only accessible or only "
                u"visible by hovering. ";
    // The "only once" wording holds for each category separately, as the two counters below are
    // independent and both have a limit of 1.
    text << kOnceTail;
    if (host->option(optflag::kMobileAdvice) && withinLimit(u"hoverpseudo-classmobile_msgcount", 1))
        post(findingtype::kWarning, msgcat::kMobile, 2014101307, text, locationOfToken(token));
    if (host->option(optflag::kAccessibility) && withinLimit(u"hoverpseudo-classaccessibility_msgcount", 1))
        postWithFlags(0x11, findingtype::kWarning, msgcat::kGenAccess, 2014101308, text, locationOfToken(token));
}

// Picks a row by name, then may post two things: a warning that a range pseudo-class sits on an
// unlikely element, and the note on browser support. The two have separate counters.
void StyleCheckerW::noteNewCss3PseudoClass(const StyleSelectorSimple &simple, const StyleTokenW &token)
{
    const std::u16string_view text = token.view();
    const auto *found = std::find_if(std::begin(kCss3Rows), std::end(kCss3Rows),
                                     [&](const Css3Row &row) { return rowMatches(row, text); });
    // The fallback row keeps the code below free of a "not found" case; its null detail is the one
    // difference to allow for.
    const Css3Row &row = found != std::end(kCss3Rows) ? *found : kCss3OtherRow;
    // Leaves before either counter is asked, so a gated row uses up nothing while the check number
    // is not clear.
    if (row.gated && !host->isCheckNumberClear())
        return;
    // This is the row for ":in-range" and ":out-of-range". The test stands before the support
    // note's limit, so the warning can still appear when that note has been shown three times.
    if (row.id == 2014100902) {
        const std::u16string_view type = simple.typeSelector().view();
        // ":in-range", "*:in-range" and "INPUT:in-range" pass without a warning, as each may
        // select an input element. "div:in-range" is warned about, and so is a quoted type
        // selector, whatever its text.
        const bool rangeElement = (simple.flags & StyleSelectorSimple::kNoTypeSelector) ||
                                  (!simple.typeIsQuoted() && (cc::equalsNoCase(type, u"input") || type == u"*"));
        if (!rangeElement && withinLimit(u"cssoutin-of-rangeappliestowarning_msgcount", 3))
            post(findingtype::kWarning, msgcat::kGeneral, 2014100903,
                 StrStoreW(u"The \":in-range\" and \":out-of-range\" pseudo-classes typically apply only to elements "
                           u"like \"input\" that may have range limitations. Elements that do not have range "
                           u"limitations can neither be 'in' nor 'out' of range. Ensure this pseudo-class applies to "
                           u"the correct element(s). ")
                     << kThreeTimesTail,
                 locationOfToken(token));
    }
    if (!withinLimit(row.counter, 3))
        return;
    StrStoreW message;
    if (row.gated)
        host->appendCheckNumberPrefix(message);
    // Text starting with "not" is shown as "not()", which keeps the argument, possibly a long
    // selector, out of the message. Other names appear as the author wrote them, and only the
    // nth-* row gets the words in brackets.
    message << u"The \":" << (cc::startsWithNoCase(text, u"not") ? std::u16string_view(u"not()") : text)
            << u"\" pseudo-class " << (row.id == 2010011805 ? u"(and other nth-* pseudo-classes) " : u"")
            << u"is a new CSS3 pseudo-class. Some browsers may not support this pseudo-class.";
    if (row.detail)
        message << u" " << row.detail;
    if (extendedMessages())
        message << u" " << kUnrecognisedNote;
    message << u" This message for " << row.subject << u" is displayed up to three times.";
    post(findingtype::kMessage, msgcat::kCss3Plus, row.id, message, locationOfToken(token));
}

// Works like the CSS3 note but without a gate, and its severity can vary: a warning for a feature
// still held to be experimental, a plain message otherwise.
void StyleCheckerW::noteNewCss4PseudoClass(const StyleTokenW &token)
{
    const std::u16string_view text = token.view();
    const bool extended = extendedMessages();
    struct Row {
        const char16_t *counter;
        const char16_t *subject;
        const char16_t *detail;
        // Only a first opinion: the lookup in the list of standard features can overrule a true
        // value but never a false one.
        bool experimental;
        int32_t id;
    };
    // The bracket is part of the test, so "is(" matches with any argument after it, while a longer
    // name that merely starts with "is" does not.
    const bool isForm = cc::startsWithNoCase(text, u"is(");
    // The last row is shared by all other CSS4 pseudo-classes and so by one counter. The reminder
    // of the old name ":matches()" is settled here, since it belongs only in extended messages.
    const Row row =
        cc::equalsNoCase(text, u"focus-within") ? Row{u"css4newfocuswithinpseuodo-classused_msgcount",
                                                      u"the \":focus-within\" pseudo-class", nullptr, false, 2019061000}
        : isForm ? Row{u"css4new_is_pseuodo-classused_msgcount", u"the \":is()\" pseudo-class",
                       extended ? u"Note that this pseudo-class was previously named \":matches()\"." : nullptr, true,
                       2019022103}
        : cc::equalsNoCase(text, u"scope")
            ? Row{u"css4newscopepseuodo-classused_msgcount", u"the \":scope\" pseudo-class", nullptr, true, 2014101405}
            : Row{u"css4newpseuodoclassused_msgcount", u"CSS4 pseudo-classes", nullptr, false, 2014101404};
    // What mdn-data lists as standard (":is()", ":scope") is not experimental.
    StrStoreW feature(u":");
    // The lookup needs the bare form: ":is(h1, h2)" is looked up as ":is()", because the argument
    // would keep it from matching. ":scope" goes in as written.
    feature << (isForm ? std::u16string_view(u"is()") : text);
    // The list is consulted only for rows marked experimental. If it has the feature, the word
    // "experimental" is dropped and the finding becomes a message instead of a warning.
    const bool experimental = row.experimental && !grammar::isStandardFeature(feature.view());
    if (!withinLimit(row.counter, 3))
        return;
    StrStoreW message(u"The ");
    if (experimental)
        message << u"experimental ";
    message << u"\":" << (isForm ? std::u16string_view(u"is()") : text)
            << u"\" pseudo-class is a new CSS4 pseudo-class. Some browsers may not support this pseudo-class.";
    if (row.detail)
        message << u" " << row.detail;
    if (extended)
        message << u" " << kUnrecognisedNote;
    message << u" This message for " << row.subject << u" is displayed up to three times.";
    post(experimental ? findingtype::kWarning : findingtype::kMessage, msgcat::kCss4Plus, row.id, message,
         locationOfToken(token));
}

// Shared by the two reports below, which supply the reason, id and category. No counter is
// involved, so each call posts an error, unlike the notes above with their limits. The reason is
// used only in extended messages.
void StyleCheckerW::reportPseudoElementOneColon(const StyleTokenW &token, std::u16string_view why, int32_t msgId,
                                                int32_t category)
{
    StrStoreW message;
    message << u"The \":" << token.view() << u"\" pseudo-element must use the two colon syntax \"::" << token.view()
            << u"\".";
    if (extendedMessages())
        message << u" " << why
                << u" New CSS3 (and above) pseudo-elements must use the two colon syntax to differentiate them from "
                   u"pseudo-classes.";
    // The id passes through idIfEnabled first, which the notes above do not do with theirs.
    post(findingtype::kError, category, idIfEnabled(msgId), message, locationOfToken(token));
}

void StyleCheckerW::reportCss3PseudoElementOneColon(const StyleTokenW &token)
{
    reportPseudoElementOneColon(token, u"This is a CSS3 pseudo-element but not a CSS1 or CSS 2.1 pseudo-element.",
                                2019070549, msgcat::kCss3Plus);
}

void StyleCheckerW::reportNewerPseudoElementOneColon(const StyleTokenW &token)
{
    reportPseudoElementOneColon(token, u"This is a new pseudo-element that is newer than CSS3.", 2019070550,
                                msgcat::kCss3Beyond);
}

// Meant to be called for each index in turn, since a call looks only at the item at that index and
// those before it. The selector must have a pseudo-class list and the index must lie within it.
void StyleCheckerW::checkExclusivePseudoClasses(const StyleSelectorSimple &simple, int32_t index)
{
    // :link and :visited never match together; reported where the pair is first complete.
    const auto &items = *simple.pseudoClasses();
    // Gives 1 for link, 2 for visited and 0 for anything else. Null and quoted entries count as 0,
    // so they neither start a report nor stop a scan.
    auto kindOf = [&](int32_t i) {
        const StyleTokenW *t = items.items[i];
        if (!t || t->isQuoted())
            return 0;
        return cc::equalsNoCase(t->view(), u"link") ? 1 : cc::equalsNoCase(t->view(), u"visited") ? 2 : 0;
    };
    const int current = kindOf(index);
    if (current == 0)
        return;
    // Backwards, so that each item's scan stops at the one of its kind before it: linear in all.
    bool other = false;
    // In ":link:visited:link", index 1 finds link before it and reports. Index 2 passes visited,
    // then meets the first link, its own kind, and returns. So the pair is reported once per
    // simple selector, however often the two are repeated.
    for (int32_t i = index - 1; i >= 0; --i) {
        const int kind = kindOf(i);
        if (kind == current)
            return;
        // Only remembered, not reported at once: an item of the current kind further back would
        // mean that the pair was already complete earlier.
        other = other || kind != 0;
    }
    // The names are given in a fixed order, so ":visited:link" and ":link:visited" produce the
    // same text. The location is that of the later item, which completed the pair.
    if (other)
        reportExclusivePseudoClasses(*items.items[index], u"link", u"visited", 2014101305);
}

// The names come without colons, which are added here. The wording depends on nothing but the
// arguments, so another exclusive pair could use it with its own id.
void StyleCheckerW::reportExclusivePseudoClasses(const StyleTokenW &token, std::u16string_view first,
                                                 std::u16string_view second, int32_t msgId)
{
    StrStoreW message;
    message << u"The \":" << first << u"\" and \":" << second
            << u"\" pseudo-classes are mutually exclusive. When used together these pseudo-classes should never "
               u"match any element.";
    post(findingtype::kError, msgcat::kGeneral, msgId, message, locationOfToken(token));
}

} // namespace vtl
