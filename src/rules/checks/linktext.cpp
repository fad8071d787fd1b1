// runProgram 4096, from a link's end-tag program: its text for the programs' own rules, skip
// links on mobile devices, texts that say nothing ("click here"), one text used for links to
// different targets, and URLs in the text.
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/OutsideLinks.h"
#include "core/StrStoreW.h"
#include "engine/base/CheckView.h"
#include "language/ArrayTextIndex.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"
#include "platform/text/CharacterReferences.h"
#include "platform/xml/QzNodeClassW.h"
#include "rules/NativeCheckSupport.h"

#include <array>
#include <cmath>
#include <string_view>

namespace vtl {

using cc::equalsNoCase;

namespace {

// One row pairs the key to match with what gets reported. The key is letters only, because the
// text is reduced the same way before the comparison. The phrase is the sample name quoted in the
// message and may differ from the key: "clickinghere" is illustrated with "click here". The two
// ids belong to the two messages reportBadLinkText can post for one match.
struct BadLinkText {
    std::u16string_view letters;
    const char16_t *phrase;
    int32_t accessibilityId;
    int32_t searchEngineId;
};

constexpr int32_t kAccessId = 2003012203;
constexpr int32_t kSearchId = 2015062200;

// Compared with the text's letters ignoring case, in this order.
constexpr BadLinkText kBadLinkTexts[] = {
    {u"clickhere", u"click here", 2018040203, 2018040202},
    {u"pleaseclickhere", u"click here", kAccessId, kSearchId},
    {u"clickinghere", u"click here", kAccessId, kSearchId},
    {u"byclickinghere", u"click here", kAccessId, kSearchId},
    {u"thislink", u"click here", kAccessId, kSearchId},
    {u"findoutwhy", u"find out why", kAccessId, kSearchId},
    {u"findoutmore", u"find out more", kAccessId, kSearchId},
    {u"why", u"why", kAccessId, kSearchId},
    {u"more", u"more", kAccessId, kSearchId},
    {u"readmore", u"read more", kAccessId, kSearchId},
    {u"getithere", u"get it here", kAccessId, kSearchId},
    {u"downloadithere", u"download it here", kAccessId, kSearchId},
    {u"gohere", u"go here", kAccessId, kSearchId},
    {u"here", u"click here", kAccessId, kSearchId},
    {u"link", u"click here", kAccessId, kSearchId},
    {u"moreinfo", u"more info", kAccessId, kSearchId},
    {u"clickthis", u"click here", kAccessId, kSearchId},
    {u"clickthistext", u"click here", kAccessId, kSearchId},
};

// The colon is part of each entry, so the bare word "http" is no match. checkUrlInText relies on
// this: it gives up on a text without a colon before trying the entries. A new entry without a
// colon would be missed there.
constexpr std::u16string_view kUrlSchemes[] = {u"http:", u"https:", u"ftp:", u"news:", u"mailto:", u"nntp:"};

// Decides what survives into the letters form. Digits, punctuation and spaces are dropped, so
// "Click here!" and "click-here" both reduce to the letters of "clickhere".
bool isLinkTextLetter(char16_t c)
{
    // ASCII, nearly every unit of a link text, is answered without the character database.
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return cc::isLetter(c) || (c >= 0xC0 && c <= 0x17F);
}

// Needed because the letters form has lost its spaces; checkLinkWording asks this of the decoded
// text to tell "go here" from "gohere".
bool hasSpace(std::u16string_view text)
{
    for (const char16_t c : text)
        if (cc::isHtmlSpace(c))
            return true;
    return false;
}

// The three forms of the link text: as it stands with its white space collapsed, with its
// character references decoded, and its letters alone. Every link has them: they are the
// interpreter's scratch strings, not strings of their own.
struct LinkText {
    explicit LinkText(StrStorePoolW &pool) : collapsedItem(pool), decodedItem(pool), lettersItem(pool) {}

    PooledString collapsedItem;
    PooledString decodedItem;
    PooledString lettersItem;
    // These references must stay declared after the pooled items: members are initialised in
    // declaration order, and each reference binds to the string its item holds.
    StrStoreW &collapsed = *collapsedItem;
    StrStoreW &decoded = *decodedItem;
    StrStoreW &letters = *lettersItem;
};

// Fills the three forms in sequence, each from the one before. "Read  &amp; more" becomes "Read
// &amp; more" collapsed, "Read & more" decoded and "Readmore" as letters.
void readLinkText(InterpreterW &in, ErrorStoreW &status, LinkText &text)
{
    // Emptying all three first means that the error return below leaves no text in any form. The
    // checks then find nothing: empty letters match no phrase, and an empty decoded text has
    // neither a target to record nor a colon.
    text.collapsed.clear();
    text.decoded.clear();
    text.letters.clear();
    getValueString(in, status, text.collapsed, 13);
    if (status.hasError()) {
        text.collapsed.clear();
        return;
    }
    // Collapsing comes before decoding, so a space written as a character reference is not
    // collapsed with its neighbours.
    text.collapsed.stripAndCollapseHtmlWhitespace();
    text.decoded = text.collapsed;
    decodeCharacterReferences(text.decoded, 0);
    // The letters are gathered in runs and appended a run at a time.
    std::array<char16_t, 128> run;
    size_t length = 0;
    for (const char16_t c : text.decoded.view()) {
        if (!isLinkTextLetter(c))
            continue;
        // The buffer cannot overflow, since it is flushed as soon as it is full. For 300 letters
        // the loop appends 128 twice, and the 44 left over are appended after it.
        run[length++] = c;
        if (length == run.size()) {
            text.letters << std::u16string_view(run.data(), length);
            length = 0;
        }
    }
    if (length > 0)
        text.letters << std::u16string_view(run.data(), length);
}

// Adds the variable when it is missing, so callers always get a value to work on; even a mere read
// through here can create the name.
VariableStore &variable(InterpreterW &in, const char16_t *name)
{
    return in.symbols.findOrAdd(name)->value;
}

// "wcag13p1num": a text read in base 10, a double rounded, nothing else counts; never below 0
// nor beyond the texts recorded, so that a program's value cannot make the arrays huge.
int32_t recordedLinkCount(InterpreterW &in)
{
    const VariableStore &count = variable(in, u"wcag13p1num");
    // Stays 0 for other types and for a double that is infinite or not a number. A finite double
    // is clamped before rounding, because llround has no defined result for values outside its
    // return type.
    int64_t n = 0;
    if (count.isString() || count.isInt())
        n = count.readInt();
    else if (count.type() == VariableStore::kDouble && std::isfinite(count.doubleValue()))
        n = std::llround(std::fmax(-1.0, std::fmin(count.doubleValue(), 2147483647.0)));
    // The texts array sets the upper limit, and without an array the limit is 0. With 3 texts
    // recorded, a count of 500 gives 3 and a count of -2 gives 0.
    const VariableArray *texts = variable(in, u"wcag13p1linktext").array();
    const int64_t limit = texts ? texts->count() : 0;
    return static_cast<int32_t>(n < 0 ? 0 : (n > limit ? limit : n));
}

// Gives null both for a missing element and for one that is not a string, so callers need a single
// test. The pointer is no copy: use it before writing to the arrays.
const StrStoreW *textAt(InterpreterW &in, const char16_t *array, int32_t index)
{
    const VariableStore *element = variable(in, array).getArrayItem(index);
    return element && element->isString() ? element->stringSlot() : nullptr;
}

void storeAt(InterpreterW &in, const char16_t *array, int32_t index, const StrStoreW &text)
{
    if (VariableStore *element = variable(in, array).getArrayElement(index))
        element->setString(&text);
}

void reportSkipLink(InterpreterW &in, ErrorStoreW &status, const LocationRecord &where)
{
    StrStoreW text;
    text << u"If this is a skip link for accessibility purposes then ensure that it works on mobile devices. Visit "
         << outsidelink::kSkipLinksArticle << u" for more information and possible solutions. " << sharedNoteText(10);
    postNative(in, &status, native::kAccess, 2018083100, findingtype::kWarning, msgcat::kMobile, text, &where);
}

// One match can post two separate messages, one for each kind of advice that is on. Both quote the
// text as the page has it, while the table's phrase serves only as the sample name in the
// accessibility message. The limit of 3 that the wording promises is kept by the caller.
void reportBadLinkText(InterpreterW &in, ErrorStoreW &status, const LinkText &link, const BadLinkText &bad,
                       bool accessibility, bool searchEngine, const LocationRecord &where)
{
    if (accessibility) {
        StrStoreW text;
        text.reserve(768);
        text << u"Link text should be more descriptive than simply \"" << link.decoded << u"\". Using \""
             << link.decoded
             << u"\" for the link text may cause accessibility problems. For example, visually impaired users often "
                u"view a list of links contained on a page, and links named \""
             << bad.phrase
             << u"\" are not useful (imagine viewing a list of links contained on a page, and there are 10 different "
                u"links named \""
             << bad.phrase
             << u"\", with no other descriptive information). Furthermore, poor link text is bad for SEO and may be "
                u"considered bad style. This message for \""
             << link.decoded << u"\" is displayed up to 3 times.";
        postNative(in, &status, native::kAccess, bad.accessibilityId, findingtype::kWarning, native::kGenAccess, text,
                   &where);
    }
    if (searchEngine) {
        StrStoreW text;
        text << u"Link text is important for SEO and should probably be more descriptive than simply \"" << link.decoded
             << u"\". Furthermore, poor link text may also cause accessibility issues. This message for \""
             << link.decoded << u"\" is displayed up to 3 times.";
        postNative(in, &status, native::kShow, bad.searchEngineId, findingtype::kWarning, msgcat::kSearchEngine, text,
                   &where);
    }
}

// Titles that tell two links apart: both given and different.
bool titlesDiffer(const StrStoreW *recorded, const StrStoreW &title)
{
    // A missing or empty title on either side returns false, so the links count as not told apart
    // and the finding stands. "Docs" against "docs" also returns false, as case is ignored.
    return recorded && recorded->isNotEmpty() && title.isNotEmpty() && !equalsNoCase(recorded->view(), title.view());
}

// Compares this link with an earlier one of the same text, then records it. The target, title and
// text arrays run in parallel: one index describes one link in all three.
void checkSameTextOtherTarget(CheckView view, InterpreterW &in, ErrorStoreW &status, const LinkText &link,
                              const LocationRecord &where)
{
    // Read before anything is written, because this count is also the index at which this link is
    // stored.
    const int32_t n = recordedLinkCount(in);
    const QzNodeClassW *element = closedElementNode(in);
    const StrStoreW *href = element ? element->getAttributeValueNoCase(u"href", 4) : nullptr;
    // Leaving here records nothing, so links without a target or a text never take part in later
    // comparisons.
    if (!href || href->isEmpty() || link.decoded.isEmpty())
        return;
    const StrStoreW *titleValue = element->getAttributeValueNoCase(u"title", 5);
    PooledString titleItem(in.stringPool);
    StrStoreW &title = *titleItem;
    if (titleValue)
        title = *titleValue;
    else
        title.clear();
    PooledString targetItem(in.stringPool);
    StrStoreW &target = *targetItem;
    target.clear();
    convertString(in, target, 7, *href, 1);

    // Without a view there is no index to search; -1 then skips the comparison, but the link is
    // still recorded below.
    const int32_t i =
        view ? view.linkTextsRecorded().find(&variable(in, u"wcag13p1linktext"), link.decoded.view()) : -1;
    const StrStoreW *recordedTarget = i >= 0 ? textAt(in, u"wcag13p1hrefvalue", i) : nullptr;
    const std::u16string_view recorded = recordedTarget ? recordedTarget->view() : std::u16string_view();
    // With "Docs" recorded for a.html, a second "Docs" to b.html is reported, unless both links
    // have titles and these differ. Targets that differ only in case count as the same.
    if (i >= 0 && !equalsNoCase(recorded, target.view()) &&
        !titlesDiffer(textAt(in, u"wcag13p1titlevalue", i), title)) {
        StrStoreW text;
        text.reserve(768);
        text << u"The link text ";
        // A text of 80 or more units is left out of the message, which then reads on without the
        // quotation.
        if (link.decoded.length() < 80)
            text << u"\"" << link.decoded << u"\" ";
        text << u"has already been used to link to a different resource (" << recorded
             << u"). If more than one link on a page shares the same link text, then those links should point to the "
                u"same resource to avoid user confusion. If two or more links refer to different resources but share "
                u"the same link text, then specify unique values for the \"title\" attributes of each \"a\" element "
                u"to distinguish the links. ";
        appendVisitTechnique(text, u"H30");
        // The WCAG 1.0 message is built on a copy, so its suffix does not end up in the WCAG 2.0
        // one. Both can be posted for one link; the general message is posted only when neither
        // standard is on.
        const bool wcag10 = isWcag10On(in);
        if (wcag10) {
            StrStoreW p2(text);
            p2 << u" [P2, 13.1].";
            postNative(in, &status, native::kAccessP2, 2003121801, findingtype::kWarning, native::kWcag10, p2, &where);
        }
        if (isWcag20On(in)) {
            text << u" [A, 1.1.1; H30] [A, 2.4.4; H30] [AAA, 2.4.9; H30].";
            postNative(in, &status, native::kAccessA, 2012031402, findingtype::kError, native::kWcag20, text, &where);
        } else if (!wcag10) {
            postNative(in, &status, native::kAccess, 2003121800, findingtype::kWarning, native::kGenAccess, text,
                       &where);
        }
    }
    // These four writes belong together. With n = 2 the link goes to index 2 and the count becomes
    // 3. A link that was just reported is recorded as well.
    setIntValue(in, u"wcag13p1num", n + 1);
    storeAt(in, u"wcag13p1hrefvalue", n, target);
    storeAt(in, u"wcag13p1titlevalue", n, title);
    storeAt(in, u"wcag13p1linktext", n, link.decoded);
}

void checkUrlInText(InterpreterW &in, ErrorStoreW &status, const LinkText &link, const LocationRecord &where)
{
    const std::u16string_view text = link.decoded.view();
    if (text.find(u':') == std::u16string_view::npos)
        return;
    bool found = false;
    for (const std::u16string_view scheme : kUrlSchemes)
        found = found || cc::containsNoCase(text, scheme);
    // The counter is touched only after a scheme was found, so links without a URL do not use it
    // up. "Note: prices" has a colon but no scheme and stops here.
    if (!found || !takeMsgCount(in, u"urlsinlinkdescaccess_msgcount", 5))
        return;
    StrStoreW message;
    message << u"Be considerate of screen reader users when using URLs (especially longer ones) in link descriptions "
               u"because screen readers may attempt to pronounce them (usually not successfully). This includes "
               u"descriptions containing http:, https:, ftp:, news:, nntp:, and mailto:. "
            << sharedNoteText(7);
    postNative(in, &status, native::kAccess, 2003041000, findingtype::kWarning, native::kGenAccess, message, &where);
}

} // namespace

// Reads the text once and hands it to each check. Search-engine advice alone runs only the phrase
// table; the target and URL checks need accessibility or the CLF option.
void checkLinkWording(CheckView view, InterpreterW &in, ErrorStoreW *error)
{
    const bool accessibility = isAccessibilityOn(in);
    const bool clf = in.optionFlag(optflag::kClf20);
    const bool searchEngine = in.optionFlag(optflag::kSearchEngineAdvice);
    if (!accessibility && !clf && !searchEngine)
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    LinkText link(in.stringPool);
    readLinkText(in, status, link);
    // Where the text stands, as reading it left it.
    const LocationRecord where = in.valueLocation;
    if (accessibility || clf)
        variable(in, u"compressedlinktextarray").appendArrayString(link.letters);

    // The space at the end matters: "Skip to content" matches, but a text of just "Skip to" does
    // not, since its trailing white space was stripped.
    if (accessibility && cc::startsWithNoCase(link.collapsed.view(), u"skip to ")) {
        incrementMsgCount(in, u"accwcag20_241_skiptolink_count");
        // The mobile counter is raised only while mobile checking is on, so skip links met with it
        // off do not use up the message.
        if (isMobileOn(in) && incrementMsgCount(in, u"mobileskiptolinktextacc_msgcount") < 2)
            reportSkipLink(in, status, where);
    }

    if (accessibility || searchEngine) {
        // The whole text must equal a key: "Read more..." matches "readmore", but "Read more about
        // cats" does not. The first match ends the search.
        for (const BadLinkText &bad : kBadLinkTexts) {
            if (!equalsNoCase(link.letters.view(), bad.letters))
                continue;
            // "Go here" goes on to be reported, while "GoHere" written as one word is left alone.
            if (bad.letters == u"gohere" && !hasSpace(link.decoded.view()))
                break;
            // The counter's name contains the text's letters, so "here" and "more" are limited
            // separately. One count covers both messages of a match.
            StrStoreW counter(u"badlinktextmsgcountfor");
            counter << link.letters << u"_msgcount";
            if (incrementMsgCount(in, counter.view()) <= 3)
                reportBadLinkText(in, status, link, bad, accessibility, searchEngine, where);
            break;
        }
    }

    if (!accessibility && !clf)
        return;
    checkSameTextOtherTarget(view, in, status, link, where);
    checkUrlInText(in, status, link, where);
}

} // namespace vtl
