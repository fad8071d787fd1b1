// A declaration whose name is no property where it stands: one error, with a hint at what was
// meant (a misplaced !important, an IE hack, a missing colon, or a spelling suggestion), which the
// configuration's onUnknownCSSPropertyMessage may rewrite or drop.
#include "css/StyleCheckerW.h"

#include "config/CssReferenceTable.h"
#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/HookVariables.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableStore.h"
#include "validators/WordSets.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// Category for the message when the declaration has no name at all; the other two outcomes in
// checkPropertyName use kGeneralCategory.
constexpr int32_t kParsingCategory = 59;
constexpr int32_t kGeneralCategory = 16;
constexpr uint8_t kViewportContext = 42;
// The one context above 1 in which getPropertyNameHint still goes on to look for a spelling
// suggestion.
constexpr uint8_t kMediaContext = 18;
constexpr uint8_t kAnyDescriptor = 2;
constexpr uint8_t kMsVendor = 3;

// The names the spelling score weighs, in this order (a repeated name only repeats a candidate).
constexpr std::u16string_view kKnownNames[] = {
    u"accelerator",
    u"align-content",
    u"align-items",
    u"align-self",
    u"all",
    u"anchor-point",
    u"ascent",
    u"baseline",
    u"bbox",
    u"centerline",
    u"definition-src",
    u"descent",
    u"mathline",
    u"panose-1",
    u"src",
    u"topline",
    u"unicode-range",
    u"size",
    u"animation",
    u"animation-delay",
    u"animation-direction",
    u"animation-duration",
    u"animation-fill-mode",
    u"animation-iteration-count",
    u"animation-name",
    u"animation-play-state",
    u"animation-timing-function",
    u"appearance",
    u"azimuth",
    u"backface-visibility",
    u"background",
    u"background-attachment",
    u"background-blend-mode",
    u"background-clip",
    u"background-color",
    u"background-image",
    u"background-origin",
    u"background-position",
    u"background-position-x",
    u"background-position-y",
    u"background-repeat",
    u"background-size",
    u"behavior",
    u"block-size",
    u"bookmark-level",
    u"bookmark-label",
    u"bookmark-state",
    u"border",
    u"border-block-end",
    u"border-block-end-color",
    u"border-block-end-style",
    u"border-block-end-width",
    u"border-block-start",
    u"border-block-start-color",
    u"border-block-start-style",
    u"border-block-start-width",
    u"border-bottom",
    u"border-bottom-color",
    u"border-bottom-left-radius",
    u"border-bottom-right-radius",
    u"border-bottom-style",
    u"border-bottom-width",
    u"border-collapse",
    u"border-color",
    u"border-image",
    u"border-image-outset",
    u"border-image-repeat",
    u"border-image-slice",
    u"border-image-source",
    u"border-image-width",
    u"border-inline-end",
    u"border-inline-end-color",
    u"border-inline-end-style",
    u"border-inline-end-width",
    u"border-inline-start",
    u"border-inline-start-color",
    u"border-inline-start-style",
    u"border-inline-start-width",
    u"border-left",
    u"border-left-color",
    u"border-left-style",
    u"border-left-width",
    u"border-radius",
    u"border-right",
    u"border-right-color",
    u"border-right-style",
    u"border-right-width",
    u"border-spacing",
    u"border-style",
    u"border-top",
    u"border-top-color",
    u"border-top-left-radius",
    u"border-top-right-radius",
    u"border-top-style",
    u"border-top-width",
    u"border-width",
    u"bottom",
    u"box-decoration-break",
    u"box-ordinal-group",
    u"box-shadow",
    u"box-sizing",
    u"break-after",
    u"break-before",
    u"break-inside",
    u"caption-side",
    u"clear",
    u"clip",
    u"color",
    u"color-adjust",
    u"color-correction",
    u"columns",
    u"column-count",
    u"column-fill",
    u"column-gap",
    u"column-rule",
    u"column-rule-color",
    u"column-rule-style",
    u"column-rule-width",
    u"column-span",
    u"column-width",
    u"content",
    u"content-zoom-chaining",
    u"content-zooming",
    u"content-zoom-limit",
    u"content-zoom-limit-max",
    u"content-zoom-limit-min",
    u"content-zoom-snap",
    u"content-zoom-snap-points",
    u"content-zoom-snap-type",
    u"counter-increment",
    u"counter-reset",
    u"counter-set",
    u"cue",
    u"cue-after",
    u"cue-before",
    u"cursor",
    u"direction",
    u"display",
    u"elevation",
    u"empty-cells",
    u"filter",
    u"flex",
    u"flex-basis",
    u"flex-direction",
    u"flex-flow",
    u"flex-grow",
    u"flex-shrink",
    u"flex-wrap",
    u"float",
    u"font",
    u"font-family",
    u"font-feature-settings",
    u"font-kerning",
    u"font-language-override",
    u"font-size",
    u"font-size-adjust",
    u"font-smooth",
    u"font-smoothing",
    u"font-stretch",
    u"font-style",
    u"font-synthesis",
    u"font-variant",
    u"font-variant-alternates",
    u"font-variant-caps",
    u"font-variant-east-asian",
    u"font-variant-ligatures",
    u"font-variant-numeric",
    u"font-variant-position",
    u"font-weight",
    u"footnote-display",
    u"footnote-policy",
    u"grid-column",
    u"grid-column-align",
    u"grid-columns",
    u"grid-column-span",
    u"grid-row",
    u"grid-row-align",
    u"grid-rows",
    u"grid-row-span",
    u"hanging-punctuation",
    u"height",
    u"high-contrast-adjust",
    u"hyphenate-limit-chars",
    u"hyphenate-limit-lines",
    u"hyphenate-limit-zone",
    u"hyphens",
    u"icon",
    u"image-orientation",
    u"image-rendering",
    u"image-resolution",
    u"ime-mode",
    u"inline-size",
    u"interpolation-mode",
    u"isolation",
    u"justify-content",
    u"layer-background-color",
    u"layer-background-image",
    u"layout-flow",
    u"layout-grid",
    u"layout-grid-char",
    u"layout-grid-char-spacing",
    u"layout-grid-line",
    u"layout-grid-mode",
    u"layout-grid-type",
    u"left",
    u"letter-spacing",
    u"line-break",
    u"line-height",
    u"list-style",
    u"list-style-image",
    u"list-style-position",
    u"list-style-type",
    u"marks",
    u"margin",
    u"margin-block-end",
    u"margin-block-start",
    u"margin-bottom",
    u"margin-inline-end",
    u"margin-inline-start",
    u"margin-left",
    u"margin-right",
    u"margin-top",
    u"mark",
    u"mark-after",
    u"mark-before",
    u"marker-offset",
    u"marks",
    u"marquee-direction",
    u"marquee-play-count",
    u"marquee-speed",
    u"marquee-style",
    u"mask",
    u"max-block-size",
    u"max-height",
    u"max-inline-size",
    u"max-width",
    u"max-zoom",
    u"mix-blend-mode",
    u"min-block-size",
    u"min-height",
    u"min-inline-size",
    u"min-width",
    u"min-zoom",
    u"nav-index",
    u"nav-down",
    u"nav-left",
    u"nav-right",
    u"nav-up",
    u"object-fit",
    u"object-position",
    u"offset-block-end",
    u"offset-block-start",
    u"offset-inline-end",
    u"offset-inline-start",
    u"opacity",
    u"order",
    u"orientation",
    u"orphans",
    u"osx-font-smoothing",
    u"outline",
    u"outline-color",
    u"outline-offset",
    u"outline-style",
    u"outline-width",
    u"overflow",
    u"overflow-anchor",
    u"overflow-style",
    u"overflow-wrap",
    u"overflow-x",
    u"overflow-y",
    u"padding",
    u"padding-block-end",
    u"padding-block-start",
    u"padding-bottom",
    u"padding-end",
    u"padding-inline-end",
    u"padding-inline-start",
    u"padding-left",
    u"padding-right",
    u"padding-start",
    u"padding-top",
    u"page",
    u"page-break-after",
    u"page-break-before",
    u"page-break-inside",
    u"pause",
    u"pause-after",
    u"pause-before",
    u"perspective",
    u"perspective-origin",
    u"phonemes",
    u"pitch",
    u"pitch-range",
    u"play-during",
    u"pointer-events",
    u"position",
    u"progress-appearance",
    u"punctuation-trim",
    u"quotes",
    u"resize",
    u"resolution",
    u"rest",
    u"rest-after",
    u"rest-before",
    u"richness",
    u"right",
    u"rotation",
    u"rotation-point",
    u"ruby-align",
    u"ruby-merge",
    u"ruby-overhang",
    u"ruby-position",
    u"ruby-span",
    u"scrollbar-3dlight-color",
    u"scrollbar-arrow-color",
    u"scrollbar-base-color",
    u"scrollbar-darkshadow-color",
    u"scrollbar-face-color",
    u"scrollbar-highlight-color",
    u"scrollbar-shadow-color",
    u"scrollbar-track-color",
    u"shape-image-threshold",
    u"shape-margin",
    u"shape-outside",
    u"size",
    u"src",
    u"string-set",
    u"tab-size",
    u"tab-stops",
    u"table-layout",
    u"text-align",
    u"text-align-last",
    u"text-autospace",
    u"text-decoration",
    u"text-decoration-color",
    u"text-decoration-line",
    u"text-decoration-skip",
    u"text-decoration-style",
    u"text-emphasis",
    u"text-emphasis-color",
    u"text-emphasis-position",
    u"text-emphasis-style",
    u"text-indent",
    u"text-justify",
    u"text-kashida-space",
    u"text-outline",
    u"text-overflow",
    u"text-rendering",
    u"text-shadow",
    u"text-size-adjust",
    u"text-space-collapse",
    u"text-transform",
    u"text-underline-position",
    u"text-wrap",
    u"top",
    u"touch-action",
    u"touch-select",
    u"transform",
    u"transform-origin",
    u"transform-style",
    u"transition",
    u"transition-delay",
    u"transition-duration",
    u"transition-property",
    u"transition-timing-function",
    u"unicode-bidi",
    u"unicode-range",
    u"user-select",
    u"user-zoom",
    u"vertical-align",
    u"visibility",
    u"voice-balance",
    u"voice-duration",
    u"voice-family",
    u"voice-pitch",
    u"voice-pitch-range",
    u"voice-rate",
    u"voice-stress",
    u"voice-volume",
    u"volume",
    u"white-space",
    u"widows",
    u"width",
    u"will-change",
    u"word-break",
    u"word-spacing",
    u"word-wrap",
    u"wrap-flow",
    u"wrap-through",
    u"writing-mode",
    u"z-index",
    u"zoom",
};

// One row of the fixed corrections. The rows are tried before the spelling score, so they can
// answer with a name that shares few letters with what was typed, as "pointer" gives "cursor".
struct FixedCorrection {
    // Must be lower case and free of hyphens, because suggestPropertyName compares it exactly with
    // the output of lowerWithoutHyphens. A row written as "font-color" would never match.
    std::u16string_view typed;
    // Normally a bare name, which getPropertyNameHint puts in quotes. Text that begins with a
    // quote, as in the "align" row, is taken as already quoted and inserted as it stands.
    std::u16string_view suggestion;
};

// Keyed by the name without hyphens, in lower case.
constexpr FixedCorrection kFixedCorrections[] = {
    {u"align", u"\"float\" or \"text-align\""},
    {u"backgroundpositionx", u"background-position-x"},
    {u"backgroundpositiony", u"background-position-y"},
    {u"backgroundrepeatx", u"background-repeat"},
    {u"backgroundrepeaty", u"background-repeat"},
    {u"bordersize", u"border-width"},
    {u"boxbreak", u"box-decoration-break"},
    {u"cellpadding", u"padding"},
    {u"cellspacing", u"border-spacing"},
    {u"fontcolor", u"color"},
    {u"fontdecoration", u"text-decoration"},
    {u"fontface", u"font-family"},
    {u"pointer", u"cursor"},
    {u"textcolor", u"color"},
    {u"textsize", u"font-size"},
    {u"textweight", u"font-weight"},
    {u"textkashida", u"text-kashida-space"},
};

// Values that point to font-weight whatever the property was called. The whole value has to equal
// one of them, ignoring case, so "bold" counts and "bold italic" does not.
constexpr std::u16string_view kWeightValues[] = {u"bold", u"bolder", u"lighter", u"100", u"200", u"300",
                                                 u"400",  u"500",    u"600",     u"700", u"800", u"900"};
// Vendor words without their dashes, tried in this order. The spelling here is the one that
// appears in the suggestion, whatever case was typed.
constexpr std::u16string_view kVendorWords[] = {u"khtml", u"moz", u"ms", u"o", u"webkit"};

// Shown when the name itself contains "!important", which happens when the text before the colon
// has swallowed it.
constexpr char16_t kImportantHint[] =
    u"Is \"!important\" misplaced or is there a misplaced semicolon before \"!important\"? The \"!important\" "
    u"declaration must be placed at the end of the property value, immediately before the semicolon, or it will "
    u"have no effect (although space characters before the semicolon are allowed).";
constexpr char16_t kIeHackHint[] =
    u"Is this an IE hack? Some IE hacks prepend '_', '*', or '#' characters to property names resulting in invalid "
    u"CSS. Such hacks should be avoided whenever possible and should never be used in documents that must be fully "
    u"standards-compliant.";

// One candidate: the whole name, then its parts split at '-'.
// A known name as the score reads it, made once: its units counted, and the parts that can count
// as found in the typed name (the name itself and each part between hyphens, of 3 units or more).
struct Candidate {
    // A view into a literal of kKnownNames, as are firstPart and longParts, so copying or moving a
    // Candidate leaves all of them valid.
    std::u16string_view name;
    // The text before the first hyphen, or the whole name if there is none. Its first letter
    // decides the one-point bonus or penalty in the score.
    std::u16string_view firstPart;
    // Total of the counts in unitCounts, hyphens included: "z-index" has 7. It must agree with
    // those counts, since the score subtracts it.
    int32_t units = 0;
    // Pairs of a character and how often it occurs. Characters that the candidate lacks can't add
    // to the shared count, so scoring walks this short list and not all 256 slots.
    std::vector<std::pair<char16_t, int32_t>> unitCounts;
    std::vector<std::u16string_view> longParts;
};

// Splits each known name into the pieces the score needs, so that a lookup does no splitting or
// counting of its own. The entries keep the order of kKnownNames, which settles ties in
// histogramSuggestion.
const std::vector<Candidate> &candidateTable()
{
    // Built once for the process and never changed.
    static const std::vector<Candidate> table = [] {
        std::vector<Candidate> built;
        built.reserve(std::size(kKnownNames));
        for (const std::u16string_view name : kKnownNames) {
            Candidate entry{name, {}, 0, {}, {}};
            // The full name goes in ahead of its parts. A name without hyphens is therefore listed
            // twice, once here and once as its only part, so finding "color" in the typed name
            // counts as two parts, while "font-size" yields "font-size", "font" and "size".
            if (name.size() >= 3)
                entry.longParts.push_back(name);
            size_t start = 0;
            for (;;) {
                // Without a further hyphen the length passed to substr is npos, which takes the
                // rest of the name as the last part.
                const size_t dash = name.find(u'-', start);
                const std::u16string_view part =
                    name.substr(start, dash == std::u16string_view::npos ? dash : dash - start);
                // start is 0 on the first pass only, since later passes begin at least one past a
                // hyphen.
                if (start == 0)
                    entry.firstPart = part;
                // Shorter parts would turn up by chance in many typed names, so "z-index"
                // contributes "z-index" and "index" but not "z".
                if (part.size() >= 3)
                    entry.longParts.push_back(part);
                if (dash == std::u16string_view::npos)
                    break;
                start = dash + 1;
            }
            for (const char16_t c : name) {
                // The same limit as in histogramOf. It keeps every stored character a valid index
                // into the 256 slots of the typed name's histogram.
                if (c >= 256)
                    continue;
                ++entry.units;
                auto counted = std::find_if(entry.unitCounts.begin(), entry.unitCounts.end(),
                                            [c](const auto &unit) { return unit.first == c; });
                if (counted == entry.unitCounts.end())
                    entry.unitCounts.emplace_back(c, 1);
                else
                    ++counted->second;
            }
            built.push_back(std::move(entry));
        }
        return built;
    }();
    return table;
}

using Histogram = std::array<int32_t, 256>;

// Counts each character below 256 and ignores the rest, so the counts may add up to less than the
// length of the text. Callers that need the total have to sum the slots.
Histogram histogramOf(std::u16string_view text)
{
    Histogram counts{};
    for (const char16_t c : text)
        if (c < 256)
            ++counts[c];
    return counts;
}

// Changes A to Z only, by adding 32 ('A' is 65, 'a' is 97). Other characters, accented letters
// included, pass through, so the result doesn't depend on a locale.
char16_t lowerAscii(char16_t c) noexcept
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Builds the key for the fixed corrections: "Font-Color" and "fontcolor" both become "fontcolor".
// A name made up of hyphens alone gives an empty string, which histogramSuggestion has to allow
// for.
std::u16string lowerWithoutHyphens(std::u16string_view text)
{
    std::u16string out;
    for (const char16_t c : text)
        if (c != u'-')
            out.push_back(lowerAscii(c));
    return out;
}

// Edits the text in place, matching without regard to case and inserting the replacement exactly
// as given.
void replaceAllNoCase(std::u16string &text, std::u16string_view from, std::u16string_view to)
{
    size_t at = 0;
    for (;;) {
        const size_t found = cc::findNoCase(std::u16string_view(text).substr(at), from);
        if (found == std::u16string_view::npos)
            return;
        text.replace(at + found, from.size(), to);
        // Resumes after the inserted text, so a replacement that contained the searched word would
        // not be matched again and the loop still ends.
        at += found + to.size();
    }
}

// Returns the known name that shares the most characters with the typed one, or an empty string if
// none is close enough. Letter order plays no part in the score, so swapped letters cost nothing:
// "widht" and "width" share all 5 characters and score 15 - 10 + 1 = 6.
std::u16string histogramSuggestion(std::u16string_view name, std::u16string_view hyphenFree)
{
    // The score of two histograms, the sum over every unit of min(t, o) - |t - o|, is
    // 3 * (the units they share) - (units of each). A candidate is taken when it scores above the
    // best so far and names at least as many of the typed name's parts; as neither test changes
    // what the other sees, the cheap one goes first, and a candidate whose length alone keeps it
    // under the best is passed over.
    const Histogram typed = histogramOf(name);
    int32_t typedUnits = 0;
    for (const int32_t count : typed)
        typedUnits += count;
    // The score to beat grows with the length of the name: a 10-character name needs more than 5,
    // and very short names still need more than 1. This keeps unrelated names from being
    // suggested.
    int32_t bestScore = std::max<int32_t>(int32_t(name.size() / 2), 1);
    int32_t bestParts = 0;
    std::u16string_view suggestion;
    for (const Candidate &entry : candidateTable()) {
        // The 1 added here is the largest first-letter bonus, so the bound below can't fall under
        // the real score. For "colr" against "background-color" it is 12 - 4 - 16 + 1 = -7, under
        // the starting score of 2, and the candidate is skipped without counting.
        const int32_t rest = -typedUnits - entry.units + 1;
        if (3 * std::min(typedUnits, entry.units) + rest <= bestScore)
            continue;
        int32_t shared = 0;
        for (const auto &[unit, count] : entry.unitCounts)
            shared += std::min(typed[unit], count);
        // For "colr" against "color", 4 characters are shared, giving 12 - 4 - 5 = 3. The matching
        // first letter raises it to 4, which beats the starting score of 2.
        int32_t score = 3 * shared - typedUnits - entry.units;
        // Uses the hyphen-free, lower-case form, so a leading dash or a capital doesn't lose the
        // bonus. The empty checks guard the indexing, as a name of hyphens alone leaves nothing to
        // compare.
        score += (!entry.firstPart.empty() && !hyphenFree.empty() && entry.firstPart[0] == hyphenFree[0]) ? 1 : -1;
        // An equal score is not enough, so of two candidates that tie, the earlier in the table
        // stays.
        if (score <= bestScore)
            continue;
        // Counts the candidate's longer pieces found whole in the typed name. For "border-colr"
        // against "border-color" only "border" is found, so parts is 1, and later candidates must
        // then match at least one part as well as score higher.
        int32_t parts = 0;
        for (const std::u16string_view part : entry.longParts)
            if (cc::findNoCase(name, part) != std::u16string_view::npos)
                ++parts;
        if (parts < bestParts)
            continue;
        // Score and part count move together, so both thresholds describe the candidate currently
        // held in suggestion.
        bestScore = score;
        bestParts = parts;
        suggestion = entry.name;
    }
    return std::u16string(suggestion);
}

// Returns a view into the caller's text with white space cut from both ends. Text of white space
// alone gives an empty view.
std::u16string_view trimCssWhite(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isHtmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The name with a vendor's dashes restored ("mozbox-sizing" as "-moz-box-sizing").
bool suggestPrefixedPropertyName(std::u16string_view vendor, std::u16string &suggestion, std::u16string_view name)
{
    // Compares without a leading dash, so this deals with names whose first dash was left out. The
    // output is written only after every check has passed, so a refusal leaves suggestion as it
    // was for the next vendor.
    if (!cc::startsWithNoCase(name, vendor))
        return false;
    std::u16string_view rest = name.substr(vendor.size());
    // The dash after the vendor is optional: "moz-box-sizing" and "mozbox-sizing" both leave
    // "box-sizing".
    if (rest.starts_with(u'-'))
        rest.remove_prefix(1);
    // The remainder must be a property in its own right. Without this, ordinary names that happen
    // to begin with "o" or "ms" would be given a vendor prefix.
    if (rest.empty() || !isCssPropertyName(rest))
        return false;
    suggestion.assign(u"-");
    suggestion.append(vendor).append(u"-").append(rest);
    return true;
}

} // namespace

// Tries the surest evidence first and stops at the first hit: fixed corrections, then the value,
// then a vendor prefix, and last the spelling score. It rewrites name along the way, so callers
// pass a copy. An empty suggestion means that nothing fitted.
void StyleCheckerW::suggestPropertyName(std::u16string &suggestion, std::u16string &name, StyleObject &declaration)
{
    suggestion.clear();
    replaceAllNoCase(name, u"radious", u"radius");
    // Has to run before the "bgcolor" replacement: "bgcolour" becomes "bgcolor" here and
    // "background-color" on the next line. The fixed corrections profit too, as "text-colour" is
    // reduced to the key "textcolor" and answered with "color".
    replaceAllNoCase(name, u"colour", u"color");
    replaceAllNoCase(name, u"bgcolor", u"background-color");

    const std::u16string hyphenFree = lowerWithoutHyphens(name);
    for (const FixedCorrection &row : kFixedCorrections)
        if (hyphenFree == row.typed) {
            suggestion.assign(row.suggestion);
            return;
        }

    // A weight as the value outranks any similarity of the name, so "colr: bold" is answered with
    // "font-weight" and not "color".
    const std::u16string_view value = declaration.valueText();
    for (const std::u16string_view weight : kWeightValues)
        if (cc::equalsNoCase(value, weight)) {
            suggestion.assign(u"font-weight");
            return;
        }

    for (const std::u16string_view vendor : kVendorWords)
        if (suggestPrefixedPropertyName(vendor, suggestion, name))
            return;

    suggestion = histogramSuggestion(name, hyphenFree);
}

// Picks a single hint, from the most specific cause to the most general, and returns at the first
// that applies. An empty name leaves the hint empty; any other name gets some text, at worst "Is
// it misspelled?".
void StyleCheckerW::getPropertyNameHint(StrStoreW &hint, DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    const std::u16string_view name = declaration.nameText();
    hint.clear();
    if (name.empty())
        return;

    // Comes before the white space test because a name such as "color !important" would pass that
    // one too and be reported as a missing colon.
    if (const size_t bang = name.find(u'!');
        bang != std::u16string_view::npos && cc::findNoCase(name, u"!important") != std::u16string_view::npos) {
        hint = kImportantHint;
        return;
    }

    // The length test protects the look at name[1]. A letter must follow the symbol, so "*width"
    // qualifies and "**width" doesn't. Outside standards mode such names carry on to the later
    // tests.
    if (standardsMode() && name.size() >= 2 && (name[0] == u'_' || name[0] == u'*' || name[0] == u'#') &&
        cc::isAsciiLetter(name[1])) {
        hint = kIeHackHint;
        return;
    }

    // White space inside a name suggests that the value ran into it. For "color red" the word
    // before the space is "color", and if that is a property the hint asks about a colon after it.
    if (std::find_if(name.begin(), name.end(), cc::isHtmlSpace) != name.end()) {
        const std::u16string_view word = trimCssWhite(name.substr(0, name.find(u' ')));
        // The word is empty when the name begins with a space, and there is then nothing to put in
        // the hint.
        if (!word.empty() && StyleObject::isPropertyName(word, 1)) {
            hint = u"Is there a missing colon after \"";
            hint << word << u"\"?";
            return;
        }
    }

    const uint8_t context = declaration.contextKind;
    // The spelling suggestions are offered for contexts 0 and 1 and for the media context. In
    // other at-rules they could propose a property that doesn't belong there, so the hint stays
    // general.
    if (context > 1 && context != kMediaContext) {
        hint = u"Is it misspelled?";
        return;
    }
    // A copy, because suggestPropertyName replaces parts of it. The comparisons with "after" and
    // "before" further down still see the name as written.
    std::u16string working(name);
    std::u16string suggestion;
    suggestPropertyName(suggestion, working, declaration);
    // A suggestion that brings its own quotes is inserted unchanged, giving: Should this property
    // be "float" or "text-align"? Adding quotes here would double them.
    if (suggestion.starts_with(u'"'))
        hint << u"Should this property be " << std::u16string_view(suggestion) << u"?";
    else if (!suggestion.empty())
        hint << u"Should this property be \"" << std::u16string_view(suggestion) << u"\"?";
    else if (cc::equalsNoCase(name, u"after"))
        hint = u"Should the ::after pseudo-element be used instead?";
    else if (cc::equalsNoCase(name, u"before"))
        hint = u"Should the ::before pseudo-element be used instead?";
    else
        hint = u"Is it misspelled?";
}

// Builds the text and category for one of three cases (no name, a known property in the wrong
// place, an unknown name), hands them to the user function through variables, then posts whatever
// those variables hold afterwards.
void StyleCheckerW::checkPropertyName(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    const std::u16string_view name = declaration.nameText();
    StrStoreW hint;
    // Worked out for every declaration but added to the message only when the property is unknown.
    getPropertyNameHint(hint, args);

    StrStoreW text;
    StrStoreW category;
    if (name.empty()) {
        host->getCategoryName(category, kParsingCategory);
        text = u"Expected a style property here. Check syntax.";
    } else if (declaration.propertyId != 0) {
        host->getCategoryName(category, kGeneralCategory);
        text << u"The \"" << name << u"\" property is not valid here.";
        if (cc::equalsNoCase(name, u"src")) {
            text << u" This property should only be used in an @font-face rule.";
        } else if (CssReferenceTable *table = declaration.referenceTable()) {
            // Looks for an at-rule in which the name would be a descriptor. If there is no table
            // or no entry, the message ends after "is not valid here."
            if (const CssReferenceEntry *entry = table->find(name, kAnyDescriptor, 0)) {
                StrStoreW atRule;
                buildAtRuleName(atRule, 0, entry->kind);
                text << u" Should this property be in an @" << atRule.view() << u" rule?";
            }
        }
    } else {
        host->getCategoryName(category, kGeneralCategory);
        // With "colr" in an ordinary rule the result reads: The "colr" property is not a
        // recognized style property. Should this property be "color"? In a context above 1 the
        // at-rule is named before the full stop.
        text << u"The \"" << name << u"\" property is not a recognized style property";
        if (declaration.contextKind > 1) {
            StrStoreW atRule;
            buildAtRuleName(atRule, declaration.atRuleVendorKind, declaration.contextKind);
            text << u" for @" << atRule.view() << u" rules";
        }
        text << u".";
        text.appendStoreWithSpace(hint);
    }

    // Added after any of the three cases above. The vendor kind selects the note, and kinds other
    // than these two add none.
    if (declaration.contextKind == kViewportContext) {
        if (declaration.atRuleVendorKind == kMsVendor) {
            StrStoreW visit(u"Visit ");
            visit << outsidelink::kCssMsViewportRule << u" for more information about the @-ms-viewport rule.";
            text.appendStoreWithSpace(visit);
        } else if (declaration.atRuleVendorKind == 0) {
            text.appendWithSpace(u"Note: In @viewport rules, properties using the \"inherit\" keyword and properties "
                                 u"that are not allowed will be dropped.");
        }
    }

    // The configuration may rewrite or drop the message.
    StyleCheckHost &eng = *host;
    // All the variables must be set before the call, since they are how the function receives the
    // message. The property name is input only and is not read back.
    hookvar::setText(eng, u"oucpm_property", name);
    hookvar::setText(eng, u"oucpm_msgtext", text.view());
    hookvar::setText(eng, u"oucpm_msgcat", category.view());
    hookvar::setInt(eng, u"oucpm_msgflags", 3);
    hookvar::setInt(eng, u"oucpm_msgid", -1);
    hookvar::setInt(eng, u"oucpm_msgtype", 16);
    eng.runUserFunction(nullptr, StrStoreW(u"onUnknownCSSPropertyMessage"), -1, StyleCheckHost::kHookQuiet);

    // Falls back to the value set before the call if the variable can't be found, so the defaults
    // given below have to match the numbers set above.
    const auto readNumber = [&eng](std::u16string_view variable, int32_t missing) {
        const VariableStore *value = eng.findVariable(variable);
        return value ? hookvar::readInt(value) : missing;
    };
    const int32_t postFlags = readNumber(u"oucpm_msgflags", 3);
    const int32_t msgId = readNumber(u"oucpm_msgid", -1);
    const int32_t msgType = readNumber(u"oucpm_msgtype", 16);
    hookvar::readText(eng.findVariable(u"oucpm_msgtext"), text);
    hookvar::readText(eng.findVariable(u"oucpm_msgcat"), category);
    // Flags of 0 are how the user function drops the message. The limit is tested after the call,
    // so the function runs even when nothing more will be posted.
    if (postFlags == 0 || limitReached())
        return;
    // The location must be filled in before posting, because postMessage is given the address of
    // this same record. It points at the name's token, so the error is placed on the name and not
    // on the value.
    eng.messageLocationRecord() = locationOfToken(declaration.nameToken());
    eng.postMessage(&eng.programErrorStore(), static_cast<uint32_t>(postFlags), msgId, static_cast<uint32_t>(msgType),
                    category.view(), text, &eng.messageLocationRecord());
}

} // namespace vtl
