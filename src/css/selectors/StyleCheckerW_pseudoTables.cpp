// What a pseudo-class or pseudo-element name is: which CSS level, which vendor's extension, or
// nothing known. Vendor names are recorded for the end-of-document lists; the pseudo-elements (and
// :visited) that the declaration checks care about are marked on the rule's group.
#include "css/syntax/PseudoNames.h"
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "core/StringArrayStore.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "css/syntax/StyleTokenW.h"
#include "engine/base/StyleCheckHost.h"

namespace vtl {

// This table and the next serve two purposes: classifyPseudoName looks names up in them, and
// reportUnknownPseudoName prints them in its message in the order given here. They stand outside
// the unnamed namespace because that second use is in another source file. The empty string at the
// end is what stops both loops, so it has to stay last.
const char16_t *const kMsPseudoClassNames[] = {u"-ms-fullscreen", u"-ms-input-placeholder", u"-ms-keyboard-active",
                                               u""};
const char16_t *const kMsPseudoElementNames[] = {u"-ms-backdrop",
                                                 u"-ms-browse",
                                                 u"-ms-check",
                                                 u"-ms-clear",
                                                 u"-ms-expand",
                                                 u"-ms-fill",
                                                 u"-ms-fill-lower",
                                                 u"-ms-fill-upper",
                                                 u"-ms-input-placeholder",
                                                 u"-ms-reveal",
                                                 u"-ms-thumb",
                                                 u"-ms-ticks-after",
                                                 u"-ms-ticks-before",
                                                 u"-ms-tooltip",
                                                 u"-ms-track",
                                                 u"-ms-value",
                                                 u""};

namespace {

// The tables from here on hold bare names without colons, in the spelling to compare with; case
// doesn't matter, as inNameTable ignores it. Each one ends with an empty string.
// classifyPseudoName tries them in a fixed order and takes the first that has the name, so a name
// put in two of them counts for the earlier one.
constexpr const char16_t *kCss2Classes[] = {u"active", u"first-child", u"focus",   u"hover",
                                            u"lang",   u"link",        u"visited", u""};
constexpr const char16_t *kCss3Classes[] = {u"default",       u"valid",
                                            u"invalid",       u"in-range",
                                            u"out-of-range",  u"required",
                                            u"optional",      u"read-only",
                                            u"read-write",    u"checked",
                                            u"indeterminate", u"empty",
                                            u"enabled",       u"disabled",
                                            u"first-of-type", u"last-child",
                                            u"last-of-type",  u"only-child",
                                            u"only-of-type",  u"root",
                                            u"target",        u""};
// A name that also has a form with an argument appears here for its bare form: ":host" is found in
// this table, while ":host(.a)" is settled through kFunctionalPseudos before the name is
// classified.
constexpr const char16_t *kCss4Classes[] = {
    u"any-link", u"blank", u"current", u"drop", u"focus-within", u"focus-visible", u"future", u"is()", u"past",
    u"placeholder-shown", u"scope", u"user-invalid",
    // Those of today that mdn-data lists as standard.
    u"active-view-transition", u"autofill", u"buffering", u"defined", u"has-slotted", u"host", u"modal", u"muted",
    u"open", u"paused", u"picture-in-picture", u"playing", u"popover-open", u"seeking", u"stalled", u"user-valid",
    u"volume-locked", u""};
// These are accepted as plain pseudo-classes with or without a scrollbar pseudo-element beside
// them. The remaining names of kScrollbarStateNames, such as "horizontal" and "start", are not
// listed here, so they count as unknown and reportUnknownPseudoName decides whether that gives an
// error.
constexpr const char16_t *kScrollbarStates[] = {
    u"corner-present", u"decrement", u"double-button", u"increment", u"single-button", u"window-inactive", u""};
// The pseudo-elements that may be written with one colon as well as two. Those in the later
// element tables get PN_NEEDS_TWO_COLONS when written with one.
constexpr const char16_t *kCss21Elements[] = {u"after", u"before", u"first-letter", u"first-line", u""};
constexpr const char16_t *kCss3Elements[] = {u"footnote-call", u"footnote-marker", u"slot", u""};
// "cue" stands here for its bare form; with a '(' it goes through kFunctionalPseudos and has its
// argument checked as a selector list.
constexpr const char16_t *kCss4Elements[] = {u"grammar-error", u"marker", u"placeholder", u"selection",
                                             u"spelling-error",
                                             // Those of today that mdn-data lists as standard.
                                             u"checkmark", u"cue", u"details-content", u"file-selector-button",
                                             u"picker-icon", u"target-text", u"view-transition", u""};

// One functional name without its '('. element tells whether it is written as a pseudo-element or
// a pseudo-class, and a lookup has to match this too; argument chooses the check that the callers
// run on what stands in the brackets.
struct FunctionalPseudo {
    std::u16string_view name;
    bool element;
    PseudoArgument argument;
};
using enum PseudoArgument;
// A name listed here and written with a '(' goes to an argument check and is not looked up in the
// name tables. So a new entry brings the check of its argument with it, but its bare form is known
// only if it is also added to one of the tables above.
constexpr FunctionalPseudo kFunctionalPseudos[] = {
    {u"is", false, kSelectorList},
    {u"matches", false, kSelectorList},
    {u"where", false, kSelectorList},
    {u"has", false, kRelativeSelectorList},
    {u"host", false, kSelectorList},
    {u"host-context", false, kSelectorList},
    {u"state", false, kIdentifiers},
    {u"active-view-transition-type", false, kIdentifiers},
    {u"slotted", true, kSelectorList},
    {u"cue", true, kSelectorList},
    {u"part", true, kIdentifiers},
    {u"highlight", true, kIdentifiers},
    {u"picker", true, kIdentifiers},
    {u"view-transition-group", true, kIdentifiers},
    {u"view-transition-image-pair", true, kIdentifiers},
    {u"view-transition-new", true, kIdentifiers},
    {u"view-transition-old", true, kIdentifiers},
};
constexpr const char16_t *kExperimentalClasses[] = {u"fullscreen", u""};
constexpr const char16_t *kExperimentalElements[] = {u"backdrop", u""};
// These names get PN_TEMPLATE_LAYOUT on top of the CSS3 flags, which is what leads to the at-risk
// warning in notePseudoElement.
constexpr const char16_t *kTemplateLayoutElements[] = {u"value", u"choices", u"repeat-item", u"repeat-index", u""};

// Entries with brackets are compared as a whole, argument included: "-moz-locale-dir(ltr)" is
// known, but the same name with another argument, or with a space inside the brackets, is not.
// "-moz-any()" is the exception, since classifyPseudoName empties the brackets before the lookup.
constexpr const char16_t *kMozClasses[] = {u"-moz-any()",
                                           u"-moz-any-link",
                                           u"-moz-bound-element",
                                           u"-moz-broken",
                                           u"-moz-drag-over",
                                           u"-moz-first-node",
                                           u"-moz-focusring",
                                           u"-moz-full-screen",
                                           u"-moz-full-screen-ancestor",
                                           u"-moz-handler-blocked",
                                           u"-moz-handler-crashed",
                                           u"-moz-handler-disabled",
                                           u"-moz-last-node",
                                           u"-moz-list-bullet",
                                           u"-moz-list-number",
                                           u"-moz-loading",
                                           u"-moz-locale-dir(ltr)",
                                           u"-moz-locale-dir(rtl)",
                                           u"-moz-lwtheme",
                                           u"-moz-lwtheme-brighttext",
                                           u"-moz-lwtheme-darktext",
                                           u"-moz-math-anonymous",
                                           u"-moz-math-stretchy",
                                           u"-moz-meter-optimum",
                                           u"-moz-meter-sub-optimum",
                                           u"-moz-meter-sub-sub-optimum",
                                           u"-moz-native-anonymous",
                                           u"-moz-only-whitespace",
                                           u"-moz-placeholder",
                                           u"-moz-placeholder-shown",
                                           u"-moz-read-only",
                                           u"-moz-read-write",
                                           u"-moz-submit-invalid",
                                           u"-moz-suppressed",
                                           u"-moz-system-metric(images-in-menus)",
                                           u"-moz-system-metric(mac-graphite-theme)",
                                           u"-moz-system-metric(scrollbar-end-backward)",
                                           u"-moz-system-metric(scrollbar-end-forward)",
                                           u"-moz-system-metric(scrollbar-start-backward)",
                                           u"-moz-system-metric(scrollbar-start-forward)",
                                           u"-moz-system-metric(scrollbar-thumb-proportional)",
                                           u"-moz-system-metric(touch-enabled)",
                                           u"-moz-system-metric(windows-default-theme)",
                                           u"-moz-tree-cell",
                                           u"-moz-tree-cell-text",
                                           u"-moz-tree-cell-text(hover)",
                                           u"-moz-tree-checkbox",
                                           u"-moz-tree-column",
                                           u"-moz-tree-drop-feedback",
                                           u"-moz-tree-image",
                                           u"-moz-tree-indentation",
                                           u"-moz-tree-line",
                                           u"-moz-tree-progressmeter",
                                           u"-moz-tree-row",
                                           u"-moz-tree-row(hover)",
                                           u"-moz-tree-separator",
                                           u"-moz-tree-twisty",
                                           u"-moz-ui-invalid",
                                           u"-moz-ui-valid",
                                           u"-moz-user-disabled",
                                           u"-moz-window-inactive",
                                           u""};
// Looked up for both ways of writing. A name from this table is accepted with one colon too,
// without being told to use two, so names such as "-moz-placeholder" that are in both Mozilla
// tables are known either way.
constexpr const char16_t *kMozElements[] = {u"-moz-anonymous-block",
                                            u"-moz-anonymous-positioned-block",
                                            u"-moz-canvas",
                                            u"-moz-cell-content",
                                            u"-moz-color-swatch",
                                            u"-moz-focus-inner",
                                            u"-moz-focus-outer",
                                            u"-moz-inline-table",
                                            u"-moz-list-bullet",
                                            u"-moz-list-number",
                                            u"-moz-meter-bar",
                                            u"-moz-page",
                                            u"-moz-page-sequence",
                                            u"-moz-pagebreak",
                                            u"-moz-pagecontent",
                                            u"-moz-placeholder",
                                            u"-moz-progress-bar",
                                            u"-moz-range-progress",
                                            u"-moz-range-thumb",
                                            u"-moz-range-track",
                                            u"-moz-scrolled-canvas",
                                            u"-moz-scrolled-content",
                                            u"-moz-scrolled-page-sequence",
                                            u"-moz-selection",
                                            u"-moz-svg-foreign-content",
                                            u"-moz-table",
                                            u"-moz-table-cell",
                                            u"-moz-table-column",
                                            u"-moz-table-column-group",
                                            u"-moz-table-outer",
                                            u"-moz-table-row",
                                            u"-moz-table-row-group",
                                            u"-moz-viewport",
                                            u"-moz-viewport-scroll",
                                            u"-moz-xul-anonymous-block",
                                            u""};

} // namespace

// Not a full list of WebKit names: classifyPseudoName uses it to tell which ones need two colons,
// and lets other WebKit names pass without a lookup. hasWebkitScrollbarElement uses it to decide
// whether scrollbar states make sense in a selector.
const char16_t *const kWebkitScrollbarElements[] = {u"-webkit-scrollbar",       u"-webkit-scrollbar-button",
                                                    u"-webkit-scrollbar-track", u"-webkit-scrollbar-track-piece",
                                                    u"-webkit-scrollbar-thumb", u"-webkit-scrollbar-corner",
                                                    u"-webkit-resizer",         u""};

// The way of writing counts as much as the name: "part" with element true gives kIdentifiers, but
// with false, as for ":part(x)", it gives kNone. The caller then classifies the item as a plain
// name, and as no table holds "part(x)" it ends up unknown.
PseudoArgument functionalPseudoArgument(std::u16string_view name, bool element) noexcept
{
    for (const FunctionalPseudo &f : kFunctionalPseudos)
        if (f.element == element && cc::equalsNoCase(f.name, name))
            return f.argument;
    return kNone;
}

std::u16string_view functionName(std::u16string_view text) noexcept
{
    // For "slotted(span)" this gives "slotted". Without a '(' the full text comes back, so a
    // caller can tell the two cases apart by comparing lengths. The result is a view into the text
    // passed in and lives no longer than that text.
    const size_t open = text.find(u'(');
    return open == std::u16string_view::npos ? text : text.substr(0, open);
}

bool inNameTable(const char16_t *const *table, std::u16string_view name)
{
    // The loop ends at the entry whose first character is zero, so a table without the closing
    // empty string would be read past its end. That entry is not compared itself, so an empty name
    // isn't found in any table.
    for (const char16_t *const *entry = table; **entry; ++entry)
        if (cc::equalsNoCase(name, *entry))
            return true;
    return false;
}

StrStoreW &joinNameTable(StrStoreW &out, const char16_t *const *table, uint32_t joinFlags)
{
    StringArrayStore names;
    for (const char16_t *const *entry = table; **entry; ++entry)
        names.add(StrStoreW(*entry), StringArrayStore::kAppend);
    // Of joinFlags only the bit with value 4 is looked at: set, it gives an "and" list, otherwise
    // an "or" list. The names keep the order of the table.
    return names.joinAsList(out, (joinFlags & 4) ? StringArrayStore::kListAnd : StringArrayStore::kListOr);
}

// Adds to flags and clears nothing, so the caller has to start with the flags it wants kept.
// Vendor names are dealt with first and return early; the rest go down a chain of tables from the
// oldest CSS level to the experimental names. No message for an unknown name is given here:
// PN_UNRECOGNISED leaves that to the caller, which knows whether the item was already reported.
void StyleCheckerW::classifyPseudoName(StyleTokenW &token, const StrStoreW &name, uint32_t &flags, bool oneColon)
{
    // Marks of the group in hand: the pseudo-elements (and :visited) its selectors use.
    auto markUses = [this](uint8_t StyleSelectorGroup::*marks, uint8_t bit) {
        // With no group in hand the marks are simply dropped. Passing a pointer to the member lets
        // one helper serve both flags and flags2.
        if (groupInHand)
            groupInHand->*marks |= bit;
    };
    // The selector-list forms are looked up by their bare name: -moz-any(a, b) as -moz-any().
    std::u16string work(name.view());
    // Works on a copy, so the caller's name keeps its argument for the messages. For "-moz-any(a,
    // b)" the '(' is at index 8: the copy is cut to "-moz-any" and becomes "-moz-any()", the
    // spelling in kMozClasses. Names outside these three forms keep their argument, because
    // entries such as "-moz-tree-row(hover)" are compared with it.
    if (const size_t open = work.find(u'('); open != std::u16string::npos)
        for (const std::u16string_view listForm : {u"matches(", u"-webkit-any(", u"-moz-any("})
            if (cc::startsWithNoCase(work, listForm)) {
                work.resize(open);
                work += u"()";
                break;
            }

    if (!work.empty() && work[0] == u'-') {
        // Recorded also when refused: the end-of-document list names every vendor name met.
        const uint8_t vendor = splitVendorPrefix(work);
        // Depends on the order of the vendorkind values: the known vendors lie between kNone and
        // kUnknown, so a new vendor has to be put below kUnknown.
        const bool known = vendor != vendorkind::kNone && vendor < vendorkind::kUnknown;
        // The order of the three tests matters. An unknown prefix stops before anything is
        // recorded, and standardsMode() comes last so that a name refused for that reason has
        // already been recorded. The 4 and the 2 tell the host whether the name was written with
        // one colon or two.
        if (!known || !host->addVendorPrefixedName(StrStoreW(work), oneColon ? 4 : 2) || standardsMode()) {
            flags |= PN_UNRECOGNISED;
            return;
        }
        // Set only for names that got past the test above. reportUnknownPseudoName chooses the
        // Mozilla and Microsoft messages by this flag, so setting it earlier would give refused
        // names a vendor's message.
        flags |= PN_VENDOR;
        auto acceptIf = [&](bool known) {
            if (!known)
                flags |= PN_UNRECOGNISED;
        };
        if (vendor == vendorkind::kMoz) {
            // With one colon both tables are allowed, with two only the elements:
            // ":-moz-focusring" is known, "::-moz-focusring" is not. The Microsoft branch below
            // follows the same rule with its own tables.
            acceptIf(inNameTable(kMozElements, work) || (oneColon && inNameTable(kMozClasses, work)));
            if (!oneColon && cc::equalsNoCase(work, u"-moz-selection"))
                markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesSelection);
        } else if (vendor == vendorkind::kMs) {
            acceptIf(inNameTable(kMsPseudoElementNames, work) || (oneColon && inNameTable(kMsPseudoClassNames, work)));
        } else if (vendor == vendorkind::kWebkit && oneColon && inNameTable(kWebkitScrollbarElements, work)) {
            // PN_ELEMENT makes checkPseudoClasses count the item as a pseudo-element and refuse it
            // inside :not(), although it was written with one colon. WebKit names outside the
            // table, and names of other known vendors, leave with PN_VENDOR alone and so are
            // accepted.
            flags |= PN_ELEMENT | PN_NEEDS_TWO_COLONS;
        }
        return;
    }

    // Zero for items already written with two colons, so the branches below can add it without
    // asking which way the name was written.
    const uint32_t twoColonsNeeded = oneColon ? PN_NEEDS_TWO_COLONS : 0;
    if (inNameTable(kCss2Classes, work)) {
        // PN_CLASS is set for two-colon items as well; that is how checkPseudoElements sees that
        // "::hover" is a pseudo-class and asks for one colon.
        flags |= PN_CLASS;
        if (cc::equalsNoCase(work, u"hover"))
            noteHoverOnTouch(token);
        else if (cc::equalsNoCase(work, u"visited"))
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesVisited);
    } else if (inNameTable(kCss3Classes, work)) {
        flags |= PN_CSS3 | PN_CLASS;
    } else if (inNameTable(kCss4Classes, work)) {
        flags |= PN_CSS4 | PN_CLASS;
    } else if (inNameTable(kScrollbarStates, work)) {
        flags |= PN_CLASS;
    } else if (inNameTable(kCss21Elements, work)) {
        // twoColonsNeeded is left out on purpose, as ":before" is valid with one colon.
        // PN_CSS21_ELEMENT is what notePseudoElement goes by when it recommends that form for
        // older browsers.
        flags |= PN_CSS21_ELEMENT | PN_ELEMENT;
        // The last branch takes whatever is left, which is "first-line" as long as the table holds
        // just these four names. A name added to kCss21Elements needs a branch of its own, or it
        // would be marked as first-line.
        if (cc::equalsNoCase(work, u"after"))
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesAfter);
        else if (cc::equalsNoCase(work, u"before"))
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesBefore);
        else if (cc::equalsNoCase(work, u"first-letter"))
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesFirstLetter);
        else
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesFirstLine);
    } else if (inNameTable(kCss3Elements, work)) {
        // The two footnote names are marked in different members of the group, flags and flags2,
        // so a check that reads them has to look at both. "slot" is known but leaves no mark.
        flags |= PN_CSS3 | PN_ELEMENT | twoColonsNeeded;
        if (cc::equalsNoCase(work, u"footnote-call"))
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesFootnoteCall);
        else if (cc::equalsNoCase(work, u"footnote-marker"))
            markUses(&StyleSelectorGroup::flags2, StyleSelectorGroup::kUsesFootnoteMarker);
    } else if (inNameTable(kCss4Elements, work)) {
        flags |= PN_CSS4 | PN_ELEMENT | twoColonsNeeded;
        // Sets the same mark as "::-moz-selection" in the vendor branch, so a check on the group
        // sees one bit for either spelling.
        if (cc::equalsNoCase(work, u"selection"))
            markUses(&StyleSelectorGroup::flags, StyleSelectorGroup::kUsesSelection);
    } else if (inNameTable(kExperimentalClasses, work)) {
        flags |= PN_EXPERIMENTAL_CLASS | PN_CLASS;
    } else if (inNameTable(kExperimentalElements, work)) {
        flags |= PN_EXPERIMENTAL_ELEMENT | PN_ELEMENT | twoColonsNeeded;
    } else if (inNameTable(kTemplateLayoutElements, work)) {
        // PN_CSS3 goes with PN_TEMPLATE_LAYOUT so that these names are treated as CSS3
        // pseudo-elements everywhere else; without it they would lose the CSS3 note.
        flags |= PN_TEMPLATE_LAYOUT | PN_CSS3 | PN_ELEMENT | twoColonsNeeded;
    } else {
        flags |= PN_UNRECOGNISED;
    }
}

} // namespace vtl
