/*
 * Decides whether a message about browser support is still true of current browsers.
 * claimHoldsToday finds the message's row by its id; the row tells what sort of claim the text
 * makes and which feature it is about. claimKey completes the feature's key with the subject
 * quoted in the text where the row leaves a slot, and the support lookups answer for that key. A
 * message without a row, or whose key cannot be built, is kept. missingClaimKeys checks the table
 * itself against the support data.
 */
#include "validators/BrowserClaims.h"

#include "validators/BrowserSupport.h"

#include <algorithm>
#include <iterator>

namespace vtl::browsers {

namespace {

// Selects the question that claimHoldsToday asks about the row's key. Rows of kRetired are decided
// without one and leave the key empty; the other kinds need it.
enum class Claim : uint8_t {
    kRetired,          // its only subjects are retired browsers or old releases: never made
    kLacked,           // some browsers may not support it, or only some do
    kObsolete,         // it is obsolete or deprecated
    kNoEffect,         // no browser is known to give it an effect
    kDeprecatedColour, // the system colour the text quotes first is deprecated
};

// The keys are views of string literals, so they stay valid for the whole run and claimKey can
// return one without a copy.
struct ClaimRow {
    int32_t msgId;
    Claim claim;
    std::u16string_view key; // "{}" stands for the subject the text quotes first, "{2}" for the second
};

using enum Claim;

// Sorted by id.
constexpr ClaimRow kClaims[] = {
    {132, kRetired, {}},        // decimal percentages: every browser of today reads them
    {133, kRetired, {}},        // leading zeros: every browser of today reads them
    {1020715169, kRetired, {}}, // background-position-x/-y, IE 4
    {1020715170, kRetired, {}}, // behavior, IE 5
    {1020715173, kRetired, {}}, // layout-grid, IE 5
    {1020715174, kLacked, u"properties.line-break"},
    {1020715175, kLacked, u"properties.overflow-x"},
    {1020715176, kRetired, {}}, // scrollbar colours, IE 5.5
    {1020715178, kRetired, {}}, // text-autospace "only IE": now standard
    {1020715179, kRetired, {}}, // text-kashida-space, IE 5.5
    {2002072400, kLacked, u"properties.border-top"},
    {2002072401, kLacked, u"properties.border-top-style"},
    {2002072402, kLacked, u"properties.border-top-color"},
    {2002072405, kLacked, u"properties.cursor.url"},
    {2002080400, kRetired, {}}, // X11 colour names in IE 3, Netscape 4
    {2002081400, kLacked, u"properties.border-top-width"},
    {2002081401, kLacked, u"properties.height"},
    {2002081402, kLacked, u"at-rules.import"},
    {2002081403, kLacked, u"selectors.active"},
    {2002081404, kLacked, u"selectors.visited"},
    {2002081405, kLacked, u"selectors.first-line"},
    {2002081406, kRetired, {}}, // !important in IE 3, Netscape 4
    {2002081407, kLacked, u"properties.font-variant"},
    {2002081408, kLacked, u"properties.vertical-align"},
    {2002081409, kLacked, u"properties.background-attachment"},
    {2002081410, kLacked, u"properties.word-spacing"},
    {2002081411, kLacked, u"properties.letter-spacing"},
    {2002081412, kLacked, u"properties.list-style-image"},
    {2002081500, kLacked, u"properties.outline"},
    {2002081501, kLacked, u"properties.top"},
    {2002081502, kLacked, u"properties.right"},
    {2002081503, kLacked, u"properties.bottom"},
    {2002081504, kLacked, u"properties.left"},
    {2002081505, kLacked, u"properties.overflow"},
    {2002081506, kLacked, u"properties.min-width"},
    {2002081510, kLacked, u"properties.border-collapse"},
    {2002081511, kLacked, u"properties.border-spacing"},
    {2002081512, kLacked, u"properties.caption-side"},
    {2002081513, kLacked, u"properties.empty-cells"},
    {2002081514, kLacked, u"properties.table-layout"},
    {2002081517, kLacked, u"properties.visibility"},
    {2002081518, kLacked, u"properties.position"},
    {2002081519, kLacked, u"properties.cursor"},
    {2002081520, kLacked, u"properties.content"},
    {2002081521, kLacked, u"properties.counter-increment"},
    {2002081522, kLacked, u"properties.quotes"},
    {2002081523, kLacked, u"properties.page-break-after"},
    {2002081524, kLacked, u"properties.page-break-inside"},
    {2003031000, kRetired, {}}, // hexadecimal references, Netscape 4.6
    {2005101300, kLacked, u"selectors.lang"},
    {2006041401, kRetired, {}}, // PNG images, IE 6
    {2006102400, kRetired, {}}, // layer-background-*, Netscape 4
    {2007092700, kRetired, {}}, // underscores in names, Navigator 4
    {2007100900, kLacked, u"at-rules.font-face"},
    {2007103000, kLacked, u"selectors.attribute"},
    {2009032500, kLacked, u"properties.opacity"},
    {2009060200, kLacked, u"selectors.target"},
    {2009110201, kLacked, u"properties.background-image"},
    {2009110300, kLacked, u"properties.background-repeat"},
    {2009110301, kLacked, u"properties.background-image"},
    {2009110302, kLacked, u"properties.background-image"},
    {2009110303, kLacked, u"properties.background-attachment.local"},
    {2009110304, kLacked, u"properties.background-image"},
    {2009110305, kLacked, u"properties.background-position.side-relative_values"},
    {2009110901, kLacked, u"properties.background"},
    {2009110902, kLacked, u"properties.background"},
    {2009111300, kLacked, u"properties.animation"},
    {2009111705, kLacked, u"properties.display.ruby"},
    {2009111806, kLacked, u"properties.font"},
    {2009111901, kLacked, u"properties.outline-style.auto"},
    {2009111903, kLacked, u"properties.cursor.{2}"},
    {2009112001, kLacked, u"selectors.checked"},
    {2009112409, kLacked, u"properties.column-count"},
    {2009112500, kRetired, {}}, // one-colon pseudo-elements for IE 8
    {2009122806, kLacked, u"properties.min-height"},
    {2010011100, kLacked, u"at-rules.namespace"},
    {2010011805, kLacked, u"selectors.{}"},
    {2010012002, kLacked, u"selectors.subsequent-sibling"},
    {2010020205, kLacked, u"at-rules.media"},
    {2010020302, kRetired, {}}, // "only" hides sheets from old browsers
    {2012012300, kLacked, u"properties.transform"},
    {2012012306, kLacked, u"selectors.{}"},
    {2012020203, kLacked, u"selectors.{}"},
    {2012021011, kLacked, u"properties.text-decoration-color"},
    {2013090412, kLacked, u"at-rules.font-face"},
    {2013091203, kLacked, u"properties.text-size-adjust"},
    {2013112500, kLacked, u"properties.image-rendering"},
    {2013112609, kRetired, {}}, // layout-flow, IE
    {2013121901, kLacked, u"at-rules.media.{}"},
    {2013122601, kObsolete, u"properties.{}"},
    {2014010101, kLacked, u"properties.width.fit-content"},
    {2014010305, kLacked, u"selectors.fullscreen"},
    {2014091212, kLacked, u"properties.flex"},
    {2014091600, kLacked, u"types.global_keywords.initial"},
    {2014091601, kLacked, u"types.global_keywords.unset"},
    {2014091603, kLacked, u"properties.all"},
    {2014091802, kLacked, u"properties.font-synthesis"},
    {2014091900, kLacked, u"properties.list-style-type.string"},
    {2014092202, kLacked, u"properties.print-color-adjust"},
    {2014092206, kLacked, u"properties.position.sticky"},
    {2014092409, kLacked, u"properties.text-overflow.string"},
    {2014092410, kLacked, u"properties.text-overflow.two_value_syntax"},
    {2014092604, kLacked, u"properties.width.fit-content"},
    {2014092609, kLacked, u"types.angle.turn"},
    {2014100300, kLacked, u"selectors.empty"},
    {2014100301, kLacked, u"selectors.disabled"},
    {2014100302, kLacked, u"selectors.first-of-type"},
    {2014100303, kLacked, u"selectors.optional"},
    {2014100304, kLacked, u"selectors.valid"},
    {2014100901, kLacked, u"selectors.only-child"},
    {2014100902, kLacked, u"selectors.in-range"},
    {2014101300, kLacked, u"selectors.last-child"},
    {2014101404, kLacked, u"selectors.{}"},
    {2014101405, kLacked, u"selectors.scope"},
    {2014101406, kLacked, u"selectors.root"},
    {2014101603, kDeprecatedColour, u"{}"},
    {2014101604, kLacked, u"at-rules.document"},
    {2014102100, kLacked, u"selectors.default"},
    {2014102103, kLacked, u"selectors.dir"},
    {2014102104, kLacked, u"selectors.not"},
    {2014102200, kLacked, u"at-rules.supports"},
    {2014102803, kLacked, u"at-rules.media.{}"},
    {2014102808, kLacked, u"at-rules.media.{}"},
    {2014102813, kLacked, u"at-rules.media.{}"},
    {2016050500, kNoEffect, u"properties.{}"},
    {2016050600, kNoEffect, u"properties.{}"},
    {2016050916, kNoEffect, u"properties.{}"},
    {2016051009, kNoEffect, u"properties.{}"},
    {2016052003, kLacked, u"properties.custom-property"},
    {2016052004, kLacked, u"types.var"},
    {2016060100, kLacked, u"types.color.rgb_hexadecimal_notation.alpha_hexadecimal_notation"},
    {2016100601, kLacked, u"properties.orphans"},
    {2016101801, kLacked, u"properties.touch-action"},
    {2016101802, kLacked, u"properties.touch-action"},
    {2016101803, kRetired, {}}, // -ms-touch-action in IE 11
    {2016101807, kLacked, u"types.global_keywords.revert"},
    {2017010600, kLacked, u"properties.pointer-events"},
    {2017013100, kLacked, u"properties.object-fit"},
    {2017013101, kRetired, {}}, // resize, IE and Edge 18
    {2017013105, kLacked, u"properties.overflow-wrap"},
    {2017013106, kLacked, u"properties.overflow-wrap"},
    {2017020103, kLacked, u"properties.caret-color"},
    {2017020104, kLacked, u"properties.backdrop-filter"},
    {2017050301, kLacked, u"properties.cursor.url"},
    {2017053100, kLacked, u"types.var"},
    {2017072701, kRetired, {}}, // X-XSS-Protection: no browser of today filters
    {2017101804, kLacked, u"properties.break-inside"},
    {2017101805, kLacked, u"properties.flex"},
    {2017101811, kLacked, u"at-rules.page.size"},
    {2017101902, kLacked, u"properties.outline-offset"},
    {2018060704, kLacked, u"at-rules.media.{}"},
    {2018060705, kLacked, u"at-rules.media.{}"},
    {2018060706, kLacked, u"at-rules.media.{}"},
    {2018090501, kLacked, u"properties.font-variation-settings"},
    {2018092000, kLacked, u"types.length.viewport_percentage_units_dynamic"},
    {2018092102, kLacked, u"selectors.attribute.case_insensitive_modifier"},
    {2018101102, kLacked, u"properties.background-clip.text"},
    {2018110500, kLacked, u"properties.scrollbar-width"},
    {2018110501, kLacked, u"properties.scrollbar-color"},
    {2018122100, kLacked, u"properties.justify-content.space-evenly"},
    {2018122101, kLacked, u"properties.justify-content.stretch"},
    {2018122103, kLacked, u"properties.justify-content.start"},
    {2018122104, kLacked, u"properties.justify-content.left"},
    {2019012401, kLacked, u"at-rules.media.prefers-reduced-motion"},
    {2019021304, kLacked, u"properties.place-content"},
    {2019021400, kLacked, u"properties.align-content.space-evenly"},
    {2019021403, kLacked, u"properties.align-content.start"},
    {2019021406, kLacked, u"properties.align-content.baseline"},
    {2019021410, kLacked, u"properties.place-items"},
    {2019021500, kLacked, u"properties.align-items.last_baseline"},
    {2019021501, kLacked, u"properties.align-items.start"},
    {2019022002, kLacked, u"at-rules.supports.selector"},
    {2019022103, kLacked, u"selectors.is"},
    {2019022200, kRetired, {}}, // @supports not, IE 11 and Safari 8
    {2019022603, kLacked, u"at-rules.media.range_syntax"},
    {2019052202, kLacked, u"types.env"},
    {2019052207, kLacked, u"types.env"},
    {2019061000, kLacked, u"properties.grid-template-rows.subgrid"},
    {2019061100, kLacked, u"properties.grid-template-columns.subgrid"},
    {2019090900, kLacked, u"types.color.rgb.alpha_parameter"},
    {2019091009, kLacked, u"types.color.rgb.alpha_parameter"},
    {2019091012, kLacked, u"types.color.rgb.float_values"},
    {2019091201, kLacked, u"types.color.rgb.space_separated_parameters"},
    {2019091601, kLacked, u"types.color.hsl.space_separated_parameters"},
    {2019122701, kLacked, u"properties.text-decoration-skip-ink"},
    {2019122702, kLacked, u"properties.text-decoration-skip"},
    {2020010401, kLacked, u"properties.scroll-padding"},
    {2020010501, kLacked, u"properties.scroll-snap-align"},
    {2020010700, kLacked, u"properties.scroll-margin"},
};

// Compares each row with the one before it. The test is strict, so two rows with the same id fail
// as well as two in the wrong order.
constexpr bool sortedById()
{
    for (size_t i = 1; i < std::size(kClaims); ++i)
        if (kClaims[i - 1].msgId >= kClaims[i].msgId)
            return false;
    return true;
}
// The binary search in claimHoldsToday relies on this order. Without the check, a row added in the
// wrong place would go unfound and its message would be kept without a word.
static_assert(sortedById(), "the claims table is sorted by id, one row an id");

// The subject a text quotes first (or second), as a key part: ":nth-of-type(odd)" -> "nth-of-type".
std::u16string_view quotedSubject(std::u16string_view text, int which) noexcept
{
    // Counts pairs of quotes, from 1. For the text "a" needs "b", with both quoted, which = 2
    // makes a second round and yields b. The result is a view into text, so it lives no longer
    // than text does.
    size_t open = std::u16string_view::npos, close = 0;
    for (int n = 0; n < which; ++n) {
        // The second round starts after the previous closing quote; otherwise that quote would be
        // taken for an opening one, and the words between the two subjects would be returned.
        open = text.find(u'"', n ? close + 1 : 0);
        if (open == std::u16string_view::npos)
            return {};
        close = text.find(u'"', open + 1);
        // A quote that is not closed gives no subject, the same as a text with too few quotes.
        if (close == std::u16string_view::npos)
            return {};
    }
    std::u16string_view subject = text.substr(open + 1, close - open - 1);
    // Strips all leading marks and not just one, so "::before" and ":before" lead to the same key,
    // and "@media" becomes "media".
    while (!subject.empty() && (subject.front() == u':' || subject.front() == u'@'))
        subject.remove_prefix(1);
    // Arguments are cut off because the key names the feature and not one use of it.
    if (const size_t paren = subject.find(u'('); paren != std::u16string_view::npos)
        subject = subject.substr(0, paren);
    // Can be empty, for a quoted text that is blank or holds only marks. claimKey takes that as no
    // subject.
    return subject;
}

} // namespace

// Returns either the pattern itself or a view into the caller's buffer, so the result must not
// outlive that buffer. An empty result means that the key could not be built.
std::u16string_view claimKey(char16_t (&buffer)[128], std::u16string_view pattern, std::u16string_view text) noexcept
{
    // One slot is filled in a pattern: "{}" if there is one, otherwise "{2}". The width is the
    // length of the placeholder that the subject replaces.
    size_t slot = pattern.find(u"{}"), width = 2;
    int which = 1;
    if (slot == std::u16string_view::npos) {
        slot = pattern.find(u"{2}");
        width = 3;
        which = 2;
    }
    // A pattern without a slot is already the whole key, and the message's text is not looked at.
    if (slot == std::u16string_view::npos)
        return pattern;
    const std::u16string_view subject = quotedSubject(text, which);
    // The size test counts the finished key: "selectors.{}" with "nth-of-type" is 12 - 2 + 11 = 21
    // characters. A key of exactly 128 fits, as the view carries its length and no terminator is
    // written. One that is too long is given up, since a shortened key would name another feature.
    if (subject.empty() || pattern.size() - width + subject.size() > std::size(buffer))
        return {};
    size_t at = 0;
    for (const char16_t c : pattern.substr(0, slot))
        buffer[at++] = c;
    // A message may quote the subject as the user typed it, while the keys of the table are in
    // lower case. Only A to Z are changed: "Grab" becomes "grab".
    for (const char16_t c : subject)
        buffer[at++] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    // In the rows above the slot comes last, so nothing is left to copy for them; this serves a
    // pattern that goes on after its slot.
    for (const char16_t c : pattern.substr(slot + width))
        buffer[at++] = c;
    return {buffer, at};
}

// Returns true when the message should still be given. The text is needed just for rows whose key
// has a slot.
bool claimHoldsToday(int32_t msgId, std::u16string_view text) noexcept
{
    // Finds the first row whose id is not below msgId, which need not be the row of that id.
    const ClaimRow *row = std::lower_bound(std::begin(kClaims), std::end(kClaims), msgId,
                                           [](const ClaimRow &r, int32_t id) { return r.msgId < id; });
    // Both tests are needed: an id above the last row gives the end, and any other unlisted id
    // gives its next larger neighbour. 134, for example, lands on 1020715169. A message without a
    // row is kept.
    if (row == std::end(kClaims) || row->msgId != msgId)
        return true;
    // Has to come before the key is built. These rows have an empty key, and the test for that
    // below would keep their messages.
    if (row->claim == kRetired)
        return false;
    char16_t buffer[128];
    // The key may point into the buffer, so both stay within this call.
    const std::u16string_view key = claimKey(buffer, row->key, text);
    // When the text does not yield its subject there is nothing to look up, and the message is
    // kept rather than dropped on a guess.
    if (key.empty())
        return true;
    // For 2009111903 with "grab" as the second quoted subject, the key is properties.cursor.grab,
    // and the claim holds if lackedToday says so for that key.
    switch (row->claim) {
    case kLacked: return lackedToday(key);
    case kObsolete: return obsoleteToday(key);
    case kDeprecatedColour: return deprecatedSystemColour(key);
    case kNoEffect: {
        const FeatureSupport *f = findFeature(key);
        // The claim holds for a feature that the data does not know, or that is missing from all
        // the core browsers. One core browser that has it is enough to withdraw the message. The
        // null test must come first.
        return !f || f->missing == kAllCore;
    }
    // kRetired has already returned above, so this just gives the function a result for any other
    // value.
    default: return true;
    }
}

// Returns how many rows have a fixed key that the support data does not know. The callback may be
// null if the count is enough. It must not throw, because an exception that leaves a noexcept
// function ends the program.
int missingClaimKeys(void (*report)(int32_t msgId, std::u16string_view key)) noexcept
{
    int missing = 0;
    // Skips the retired rows, which have no key, and patterns with a slot, whose key is known only
    // with a message's text. Rows are counted, not distinct keys: properties.background-image
    // stands in four rows and would be reported four times.
    for (const ClaimRow &row : kClaims)
        if (!row.key.empty() && row.key.find(u'{') == std::u16string_view::npos && !findFeature(row.key)) {
            ++missing;
            if (report)
                report(row.msgId, row.key);
        }
    return missing;
}

} // namespace vtl::browsers
