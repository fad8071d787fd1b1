// The notes that only the whole document can give, posted once by the validation summary: skip
// links, unknown custom elements, CSS "IE hacks", IE conditional comments and inline CSS that
// nothing uses. None is posted once a message limit stopped the document or it was terminated.
#include "engine/reports/DocumentReports.h"
#include "engine/reports/ReportHost.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StructureStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"

#include <vector>

namespace vtl {

namespace {

// Builds the closing notes of a document from counts and names gathered while it was read, and
// posts them through the ReportHost. postDocumentEndNotes is the entry: it checks that the job was
// not cut short, posts the skip-link note, its own notes on custom elements, Section 508, CSS
// hacks and conditional comments, and then calls the two CSS reports. The three report methods do
// not repeat that check, so a direct call bypasses it. Counts come from the result's counters,
// from engine values read through the interpreter, or from a rule-language variable, which is why
// these must be final before the entry runs.
constexpr int32_t kPropertyNameHacksCounter = 10;
constexpr int32_t kPropertyValueHacksCounter = 16;
constexpr uint32_t kAmpDocument = 0x1000000;
// Post, the accessibility group, WCAG level A.
constexpr uint32_t kSkipLinkOptions = postbits::kCondition | postbits::kAccessibility | postbits::kLevelA;
constexpr uint32_t kCssNoteOptions = postbits::kCondition | postbits::kCssFinding;
constexpr int kBrowserSupportNote = 55;
// The engine value that is 1 when accessibility and WCAG 2.0 at levels A and AA are all checked.
constexpr int32_t kWcag20AAOnValue = 62;

constexpr char16_t kSkipLinksTechnique[] = u"https://www.w3.org/TR/WCAG20-TECHS/G1.html";
constexpr char16_t kConditionalComments[] = u"https://en.wikipedia.org/wiki/Conditional_comment";

// A child element of the node named so, ignoring case.
const QzNodeClassW *childElementNamed(const QzNodeClassW *node, std::u16string_view name)
{
    // Looks at direct children only. The node is tested in the loop condition, so a null parent
    // gives null and calls can be nested, as the search for the head inside html does.
    for (int32_t i = 0; node && i < node->childCount(); ++i)
        if (const QzNodeClassW *child = node->child(i); child && child->isElement() && child->getElementName() &&
                                                        cc::equalsNoCase(child->getElementName()->name.view(), name))
            return child;
    return nullptr;
}

// Whether an element of the tree has exactly that tag name, depth first.
bool treeHasElementNamed(const QzNodeClassW &root, std::u16string_view name)
{
    // An explicit stack replaces recursion, so a deeply nested document cannot exhaust the call
    // stack. The root itself is not compared, and the name must match in case, unlike in
    // childElementNamed.
    std::vector<const QzNodeClassW *> pending{&root};
    while (!pending.empty()) {
        const QzNodeClassW *node = pending.back();
        pending.pop_back();
        if (node != &root && node->isElement() && node->getElementName() && node->getElementName()->name.view() == name)
            return true;
        // Children are pushed last to first, so the first child is popped next and the walk
        // follows document order.
        for (int32_t i = node->childCount(); i-- > 0;)
            if (const QzNodeClassW *child = node->child(i))
                pending.push_back(child);
    }
    return false;
}

} // namespace

void DocumentReports::postDocumentEndNotes()
{
    // Counts from a document that was read in part would mislead: a class could look unused
    // because the reading stopped before its use. Without a message store there is nowhere to post
    // either.
    const MsgStoreW *messages = host.store();
    if (!messages || messages->errorLimitReached || messages->warningLimitReached ||
        (host.engineState() & enginestate::kStop))
        return;
    const bool extended = host.option(optflag::kExtendedMessages);

    reportSkipLinks();

    const StructureStoreW *tree = host.structure();
    // Null without a tree, so the test below also guards the later use of tree.
    const auto *customNames = tree ? tree->customElementNames.get() : nullptr;
    if (host.option(optflag::kCustomElements) && customNames && customNames->inarray > 0) {
        // This is the number of distinct entries, not of occurrences, which each entry counts
        // itself. Two entries seen 3 times and once read "2 unknown custom elements", followed by
        // x-a (3x), x-b (1x).
        const int32_t n = customNames->inarray;
        StrStoreW text(u"Found a total of ");
        text << n << u" unknown custom " << (n == 1 ? u"element" : u"elements") << u" in this document: ";
        for (int32_t i = 0; i < n; ++i)
            if (const CustomElementName *entry = customNames->at(static_cast<uint32_t>(i)))
                text << (i ? u", " : u"") << entry->name << u" (" << entry->count << u"x)";
        text << u".";
        if (extended) {
            StrStoreW note;
            host.getValueString(note, kBrowserSupportNote);
            text << note;
        }
        // One location stands for the whole list, so the names share a single message.
        const LocationRecord where = tree->customElementLocation;
        host.addMessage(postbits::kCondition, 2018050800, findingtype::kWarning, msgcat::kGenCompat, text, &where);
    }

    // readEngineValue also gives 0 without an interpreter, so the note is posted then as well when
    // Section 508 checking is on.
    if (host.option(optflag::kSection508) && readEngineValue(host.interpreterObject(), kWcag20AAOnValue) == 0)
        host.addMessage(
            postbits::kCondition | postbits::kAccessibility, 2017121800, findingtype::kWarning,
            msgcat::kSection508Of2017,
            StrStoreW(u"Section 508 checking is on but WCAG 2.0 AA checking is off. Section 508 compliant "
                      u"sites should also be WCAG 2.0 AA compliant (per the 2017 update). WCAG 2.0 checking "
                      u"can be enabled in the Validator Engine Options."),
            nullptr);

    // The opening of a note on CSS "IE hacks": what they were found in, singular and plural.
    auto hacksNote = [&](int32_t count, const char16_t *opening, const char16_t *one, const char16_t *many,
                         const char16_t *body, int32_t msgId) {
        // A counter of 0 posts nothing. A count of 1 joins the opening, "1 CSS property name. "
        // and the body; a count of 3 takes "3 CSS property names. " instead, so the opening has to
        // end with a space and both nouns with a full stop and a space.
        if (count <= 0)
            return;
        StrStoreW text(opening);
        if (count == 1)
            text << u"1 " << one;
        else
            text << count << u" " << many;
        text << body
             << u" Newer versions of IE and other browsers like Chrome, Firefox, and Safari will fail on these \"IE "
                u"hacks\" causing the properties to be ignored. Please note that these types of hacks use invalid "
                u"CSS and should be avoided whenever possible. Do a 'standards-compliant check' to detect these "
                u"hacks as errors.";
        host.addMessage(kCssNoteOptions, msgId, findingtype::kWarning, msgcat::kMsie, text, nullptr);
    };
    hacksNote(host.resultCounter(kPropertyNameHacksCounter),
              u"\"IE hacks\" for CSS property names (like names beginning with '_', '*', or '#') detected in ",
              u"CSS property name. ", u"CSS property names. ",
              u"Due to unusual and/or incorrect parsing methods, IE6 and below don't fail on property names beginning "
              u"with '_', while IE7 and below don't fail on property names beginning with '*' or '#'.",
              2010060800);
    hacksNote(host.resultCounter(kPropertyValueHacksCounter),
              u"\"IE hacks\" for CSS property values (like values ending with \"\\9\", \"\\0\", or "
              u"\"!important!\") detected in ",
              u"CSS property value. ", u"CSS property values. ",
              u"Due to unusual and/or incorrect parsing methods, older versions of IE (like IE9 and below) don't fail "
              u"on property values containing certain invalid values.",
              2014011501);

    if (const int32_t conditionalCommentCount = host.conditionalComments(); conditionalCommentCount > 0) {
        StrStoreW text;
        if (conditionalCommentCount == 1)
            text << u"1 IE conditional comment was detected. ";
        else
            text << conditionalCommentCount << u" IE conditional comments were detected. ";
        // The document type decides between two messages, and only one is posted: an error in AMP
        // documents, where these comments are forbidden, or a warning elsewhere.
        if (host.docTypeFlags() & kAmpDocument) {
            text << u"Conditional comments are not allowed in AMP documents. An example of an IE conditional "
                    u"comment is <!--[if IE 9]> ... <![endif]-->. Visit "
                 << kConditionalComments << u" for more information.";
            host.addMessage(postbits::kCondition, 2016072811, findingtype::kError, msgcat::kAmpHtml, text, nullptr);
        } else {
            text << u"The use of IE conditional comments is discouraged.";
            if (extended)
                text << u" IE conditional comments work in IE5 to IE9 but support for them has been removed in IE "
                        u"10 for standards and quirks mode (but not removed for compatibility view). An example of "
                        u"an IE conditional comment is <!--[if IE 9]> ... <![endif]-->.";
            text << u" Visit " << kConditionalComments << u" for more information.";
            host.addMessage(postbits::kCondition, 2015082400, findingtype::kWarning, msgcat::kMsie, text, nullptr);
        }
    }
    // Independent of the note above, so a document can get both. The pointer is tested because the
    // text and the message location are both taken from the first conditional comment.
    if (host.unendedConditionalComments() > 0 && host.firstConditionalComment()) {
        const LocationRecord where = *host.firstConditionalComment();
        StrStoreW text(u"There appears to be an unended IE conditional comment. Make sure that the IE conditional "
                       u"comment started on line ");
        text << where.lineNum << u" is properly ended (like with <![endif]--> or <!--<![endif]-->).";
        host.addMessage(postbits::kCondition, 2014013103, findingtype::kError, msgcat::kMsie, text, &where);
    }

    reportVendorSpecificCss();
    reportUnusedInlineCss();
}

int32_t readEngineValue(InterpreterW *interpreter, int32_t number)
{
    // Without an interpreter the value reads as 0, which callers take as "off" or "none found".
    if (!interpreter)
        return 0;
    // Errors of the lookup go into this local store and are dropped with it, so the caller sees
    // just the number.
    ErrorStoreW scratch;
    return getValueInt(*interpreter, scratch, number);
}

void DocumentReports::reportVendorSpecificCss()
{
    struct VendorNote {
        int32_t number;
        const char16_t *one;
        const char16_t *many;
        const char16_t *closing;
        int32_t msgId;
    };
    // Each number is used twice: readEngineValue gives the count for it, and getValueString the
    // list of names. A new row therefore needs a number that answers both, and a free message ID
    // directly after its own.
    static constexpr VendorNote kNotes[] = {
        {123, u"The following vendor specific CSS pseudo-class was used: ",
         u"The following vendor specific CSS pseudo-classes were used: ",
         u" Proprietary CSS pseudo-classes are typically ignored unless doing a 'standards-compliant check'.",
         2013120903},
        {121, u"The following vendor specific CSS pseudo-element was used: ",
         u"The following vendor specific CSS pseudo-elements were used: ",
         u" Proprietary CSS pseudo-elements are typically ignored unless doing a 'standards-compliant check'.",
         2012020204},
        {122, u"The following vendor specific CSS media feature was used: ",
         u"The following vendor specific CSS media features were used: ",
         u" Proprietary CSS media features are typically ignored unless doing a 'standards-compliant check'.",
         2012021503},
    };
    // A standards-compliant check turns the notes into errors with the next ID: 2013120903 is
    // posted as 2013120904. An ID must therefore not be changed without its neighbour.
    const bool strict = host.engineFlagsWord() & CatalogueEngine::kStandardsCompliantCheck;
    for (const VendorNote &note : kNotes) {
        const int32_t count = readEngineValue(host.interpreterObject(), note.number);
        if (count == 0)
            continue;
        StrStoreW list;
        host.getValueString(list, note.number);
        StrStoreW text(count == 1 ? note.one : note.many);
        text << list << u"." << note.closing;
        host.addMessage(kCssNoteOptions, strict ? note.msgId + 1 : note.msgId,
                        strict ? findingtype::kError : findingtype::kMessage, msgcat::kGenCompat, text, nullptr);
    }
}

void DocumentReports::reportSkipLinks()
{
    // Both options are required, since the message is a WCAG level A finding within the
    // accessibility group.
    if (!host.option(optflag::kAccessibility) || !host.option(optflag::kWcag20LevelA))
        return;
    const bool extended = host.option(optflag::kExtendedMessages);
    const VariableStore *count = host.findVariable(u"accwcag20_241_skiptolink_count");
    StrStoreW text;
    // A variable that is missing or undefined means no skip link was counted, which is what leads
    // to the warning. A partial document is left out, as its links may be in the part that was not
    // given.
    if (!count || !count->isDefined()) {
        if (host.jobFlag(VTL_JF_FLAGS2, VTL_JOB_PARTIAL_DOCUMENT))
            return;
        // Only a whole page, with its head, is expected to have them.
        if (!childElementNamed(childElementNamed(host.structure(), u"html"), u"head"))
            return;
        text << u"No \"skip to\" links were detected in this document.";
        if (extended)
            text << u" Consider adding skip links (like <a href=\"#maincontent\">Skip to main content</a>) if it "
                    u"would improve accessibility. These links help some users navigate the site and/or quickly "
                    u"skip to the main content.";
        text << u" [A, 2.4.1]. Visit " << kSkipLinksTechnique << u" for more information.";
        host.addMessage(kSkipLinkOptions, 2018083101, findingtype::kWarning, msgcat::kWcag20, text, nullptr);
        return;
    }
    // Other types, such as an array, hold no single count and end the report without a message.
    if (!count->isInt() && !count->isString() && count->type() != VariableStore::kDouble)
        return;
    const int32_t links = count->readInt();
    // A count that is defined but below 1 posts neither message; the warning above belongs to the
    // undefined case.
    if (links < 1)
        return;
    text << u"Detected " << links << u" \"skip to\" " << (links == 1 ? u"link" : u"links") << u".";
    if (extended)
        text << u" These links should help some users navigate the site and/or quickly skip to the main content.";
    text << u" [A, 2.4.1]. Visit " << kSkipLinksTechnique << u" for more information.";
    host.addMessage(kSkipLinkOptions, 2018083103, findingtype::kMessage, msgcat::kWcag20, text, nullptr);
}

void DocumentReports::reportUnusedInlineCss()
{
    struct UnusedNote {
        const char16_t *opening;
        const char16_t *advice;
        int32_t msgId;
    };
    // Indexed by kind: 0 type selectors, 1 classes, 2 IDs. The host's calls for declared names and
    // their locations take the same number, so the order of the rows must not change.
    static constexpr UnusedNote kNotes[] = {
        {u"The following inline CSS type selectors were declared but were not detected as being used: ",
         u"Check the spelling and usage of these type selectors. Consider removing them from the inline CSS if they "
         u"are never (and will never) be used. Note that type selectors are considered case-sensitive for this test.",
         2017121900},
        {u"The following inline CSS classes were declared but were not detected as being used in any \"class\" "
         u"attribute: ",
         u"Check the spelling and usage of these classes. Consider removing them from the inline CSS if they are "
         u"never (and will never) be used. Note that class names are considered case-sensitive for this test.",
         2017120500},
        {u"The following inline CSS IDs were declared but were not detected as being used in any \"id\" attribute: ",
         u"Check the spelling and usage of these IDs. Consider removing them from the inline CSS if they are never "
         u"(and will never) be used. Note that IDs are considered case-sensitive for this test.",
         2017120501},
    };
    const bool extended = host.option(optflag::kExtendedMessages);
    for (int kind = 0; kind < 3; ++kind) {
        const VariableStringSet *declared = host.declaredInlineCssNames(kind);
        if (!declared || declared->size() == 0)
            continue;
        // Type selectors have no set of used names. For kind 0 this reference is bound to the ID
        // set but is not consulted, and the type change below skips it.
        VariableStore &used = kind == 1 ? host.usedClassNameSet() : host.usedIdSet();
        // setContains is asked of a set, so a variable that is not one yet is made a
        // case-sensitive set first. That matches the advice texts, which call the test
        // case-sensitive.
        if (kind != 0 && !used.isStringSet())
            used.setType(VariableStore::kSetCase);
        StringArrayStore unused;
        LocationRecord where;
        for (const StrStoreW &name : *declared) {
            // Type selectors are looked up in the element tree, with one walk for each declared
            // name. Without a tree every selector counts as unused. Classes and IDs are looked up
            // in the sets.
            const bool isUsed = kind == 0 ? host.structure() && treeHasElementNamed(*host.structure(), name.view())
                                          : used.setContains(name.view());
            if (isUsed)
                continue;
            // Must come before the add, while the list is still empty: the message then points to
            // the first unused name, and later names do not move it.
            if (unused.inarray == 0)
                host.declaredInlineCssLocation(kind, name.view(), where);
            unused.add(name.getString(), StringArrayStore::kAppend);
        }
        // Declared names that are all used need no message, and where has not been filled in that
        // case.
        if (unused.inarray == 0)
            continue;
        const UnusedNote &note = kNotes[kind];
        StrStoreW text(note.opening);
        StrStoreW list;
        unused.joinAsList(list, StringArrayStore::kListAnd | StringArrayStore::kListAppend);
        text << list << u".";
        if (extended)
            text << u" " << note.advice;
        // One message per kind, so a document can get up to three, each listing all the unused
        // names of its kind.
        host.addMessage(kCssNoteOptions, note.msgId, findingtype::kWarning, msgcat::kPossiblyUseless, text, &where);
    }
}

} // namespace vtl
