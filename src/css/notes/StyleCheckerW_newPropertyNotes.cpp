// The notes that a property is new in CSS3, relatively new, or already obsolete, with how far
// browsers support it: one note a property or family a job, each with its own counter.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "css/checks/ValueGrammar.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace vtl {

namespace {

// The caller's id.
constexpr int32_t kCaller = 0;

// One row drives the choice of words, the counter, the level and the severity of a note. The
// tables fill it by position, so a new field belongs at the end, or every row has to be changed
// with it.
struct PropertyNoteRow {
    // Whole lower-case names for findRow. In css3PrefixRows the single entry is the beginning of a
    // name instead, and the default rows leave the list empty because they are chosen without a
    // lookup.
    std::initializer_list<std::u16string_view> names;
    // Null: the default counter of the note.
    const char16_t *counter = nullptr;
    // Null: the property name as written.
    const char16_t *subject = nullptr;
    // Chooses between "these properties are" and "this property is" in the built sentences. It has
    // no effect on counting; that depends on the counter alone.
    bool plural = false;
    // With 0 the note does not depend on a program flag. Otherwise that flag must be set, and the
    // number is also shown at the start of the text, as in "[605] ".
    uint32_t levelFlag = 0;
    // An id given here wins over the one passed by the caller, which is used only when this is
    // kCaller.
    int32_t msgId = kCaller;
    // The severity for a property that is not standard; postPropertyNote lowers it to a message
    // for one that is.
    uint32_t type = findingtype::kMessage;
    // More than a label: kObsolete turns "new" into "obsolete" in the CSS3 sentence, and it makes
    // postPropertyNote drop the note for a standard property.
    int32_t category = msgcat::kCss3PlusProperties;
    // Stands directly before the noun, so a word here brings its own trailing space: "speech "
    // gives "speech properties". It is streamed without a null test, hence the empty string as
    // default. Only the CSS3 note reads it.
    const char16_t *qualifier = u"";
    // CSS3 note: the browser-support sentence; new-property note: the standard sentence before
    // the note (else the note alone).
    bool standardSentence = false;
    // Closing text particular to the row. Null adds nothing, except for the marquee row, whose
    // text is put together in reportCSS3PropertyNote.
    const char16_t *note = nullptr;
};

// Shared by the "voice-*", "pause" and "rest" rows.
constexpr const char16_t *kSpeechAbandoned =
    u"At the time of this writing, the CSS3 speech module appears to be abandoned, and no known browsers support it.";
// reportCSS3PropertyNote recognizes the marquee row by comparing this pointer, not the characters.
// The row must therefore use this constant; a literal with the same text need not have the same
// address.
constexpr const char16_t *kMarqueeSubject = u"marquee-*";
// Worded for a single property, so it suits only rows that are not plural; the "mark" family has
// its own plural sentence.
constexpr const char16_t *kDroppedProperty =
    u"This property has been dropped from the specification and is not supported by recent versions of any major "
    u"browser.";
// Both overflow-wrap rows end with this advice; they differ in level, id and severity.
constexpr const char16_t *kOverflowWrapNote =
    u"Note that this property was originally a Microsoft proprietary property (implemented by most browsers) named "
    u"\"word-wrap\", but has been renamed to \"overflow-wrap\". For maximum compatibility (especially with IE and "
    u"Edge) use \"word-wrap\" (which is now considered an alternate name for \"overflow-wrap\") instead of, or in "
    u"addition to, \"overflow-wrap\".";

// Kept apart from css3Rows because reportCSS3PropertyNote puts an extra condition on the host
// before it uses this row. The reference is to a static object, so it can be kept and wrapped as a
// span of one.
const PropertyNoteRow &flexboxRow()
{
    static const PropertyNoteRow row{
        {u"align-content", u"align-items", u"align-self", u"flex", u"flex-basis", u"flex-direction", u"flex-flow",
         u"flex-grow", u"flex-shrink", u"flex-wrap", u"justify-content", u"order"},
        u"css3flexboxprop_msgcount",
        u"flexbox",
        true,
        615,
        2017101805,
        findingtype::kMessage,
        msgcat::kCss3PlusProperties,
        u"",
        true,
        u"For example, the flexbox properties are not supported by IE9 and below, but IE10+ and recent versions of "
        u"all major browsers have partial support or better for flexbox."};
    return row;
}

// The CSS3 rows other than flexbox, overflow-wrap and the @page ones.
std::span<const PropertyNoteRow> css3Rows()
{
    // No name occurs in two rows, so their order is free. A row with several names sets a counter
    // of its own, which makes the whole family share one note; the rows with a null counter have
    // one name each and are counted by that name.
    static const PropertyNoteRow rows[] = {
        {{u"column-count", u"column-fill", u"column-gap", u"column-rule", u"column-rule-color", u"column-rule-style",
          u"column-rule-width", u"columns", u"column-span", u"column-width"},
         u"css3columndashstar_msgcount",
         u"column",
         true,
         605,
         2009112409,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"For example, the column properties are not supported by IE9 and below, but IE10+ and recent versions of "
         u"all major browsers have partial support or better."},
        {{u"voice-balance", u"voice-duration", u"voice-family", u"voice-pitch", u"voice-pitch-range", u"voice-rate",
          u"voice-stress", u"voice-volume"},
         u"css3voicedashstar_msgcount",
         u"voice-*",
         true,
         0,
         2017101800,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"speech ",
         false,
         kSpeechAbandoned},
        // Its note names an outside page: written by reportCSS3PropertyNote.
        {{u"marquee-direction", u"marquee-play-count", u"marquee-speed", u"marquee-style"},
         u"css3marqueedashstar_msgcount",
         kMarqueeSubject,
         true,
         0,
         2017013102,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"",
         false,
         nullptr},
        {{u"nav-down", u"nav-left", u"nav-right", u"nav-up"},
         u"css3navdashdlru_msgcount",
         u"nav-*",
         true,
         0,
         2017101900,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"The \"nav-down\", \"nav-left\", \"nav-right\", and \"nav-up\" properties have little or no support and "
         u"may be dropped from the specification (if they haven't been dropped already)."},
        {{u"text-emphasis", u"text-emphasis-color", u"text-emphasis-position", u"text-emphasis-style"},
         u"css3textemphasisstar_msgcount",
         u"text-emphasis",
         true,
         0,
         2017013103,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"styling ",
         false,
         u"These properties are not supported by IE (including IE11) nor by Edge (including Edge 16) but are, at "
         u"least partially, supported by current versions of all other major browsers."},
        {{u"break-after", u"break-before", u"break-inside"},
         u"css3breakdashstar_msgcount",
         u"break-*",
         true,
         0,
         2017101804,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"Note that the older (and less generic) \"page-break-*\" properties have better browser support."},
        {{u"mark", u"mark-after", u"mark-before"},
         u"css3markspeechprops_msgcount",
         u"mark",
         true,
         0,
         2017101808,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"speech ",
         false,
         u"These properties have been dropped from the specification and are not supported by recent versions of "
         u"any major browser."},
        {{u"pause", u"pause-after", u"pause-before"},
         u"css3speechpauseprops_msgcount",
         u"pause",
         true,
         0,
         2017101906,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"speech ",
         false,
         kSpeechAbandoned},
        {{u"rest", u"rest-after", u"rest-before"},
         u"css3speechrestprops_msgcount",
         u"rest",
         true,
         0,
         2017101905,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"speech ",
         false,
         kSpeechAbandoned},
        {{u"text-decoration-color", u"text-decoration-line", u"text-decoration-style"},
         u"css3textdecorationdashstar_msgcount",
         u"text-decoration-*",
         true,
         0,
         2012021011,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"For example, these properties are not supported by IE (including IE11) and Edge (including Edge 16), but "
         u"are, at least partially, supported by recent versions of all other major browsers."},
        {{u"hanging-punctuation"},
         nullptr,
         nullptr,
         false,
         0,
         2017101806,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This property currently has poor browser support and is at-risk of being dropped from the "
         u"specification."},
        {{u"icon"},
         nullptr,
         nullptr,
         false,
         0,
         2017101807,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"",
         false,
         kDroppedProperty},
        {{u"nav-index"},
         nullptr,
         nullptr,
         false,
         0,
         2017101910,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"",
         false,
         kDroppedProperty},
        {{u"object-fit"},
         nullptr,
         nullptr,
         false,
         0,
         2017013100,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This property is not supported by IE (including IE11) nor Edge (including Edge 15) but is supported by "
         u"current versions of all other major browsers."},
        {{u"outline-offset"},
         nullptr,
         nullptr,
         false,
         615,
         2017101902,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This property is not supported by IE (including IE11) and Edge 14 and below, but is supported by Edge 15+ "
         u"and current versions of all major browsers other than IE."},
        {{u"resize"},
         nullptr,
         nullptr,
         false,
         0,
         2017013101,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This property is not supported by IE (including IE11) or Edge (including Edge 18) but is supported by "
         u"current versions of all other major browsers."},
        {{u"text-align-last"},
         nullptr,
         nullptr,
         false,
         615,
         kCaller,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This property is not supported by Safari (including Safari 11) and has only partial support in IE and "
         u"Edge, but is supported by Chrome, Firefox, and Opera. Note that the new CSS3 values (over the original "
         u"values before the property was standard CSS3) are \"start\" and \"end\", and that these values are not "
         u"supported by IE."},
        {{u"text-justify"},
         nullptr,
         nullptr,
         false,
         0,
         2017101912,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This property is not currently supported by Chrome, Opera, and Safari but is supported by Firefox and "
         u"partially supported by IE8+ and Edge. Note that this property is currently at-risk of being dropped from "
         u"the specification."},
        {{u"text-shadow"},
         nullptr,
         nullptr,
         false,
         605,
         kCaller,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"For example, this property is not supported by IE9- but is supported by IE10+ and by current versions of "
         u"all major browsers."},
    };
    // The span points into the static array, so rows found through it stay valid after the call.
    return rows;
}

// These rows apply only to declarations in an @page context. The same name elsewhere, such as
// "size" in an ordinary rule, gets the default CSS3 row.
std::span<const PropertyNoteRow> pageRows()
{
    static const PropertyNoteRow rows[] = {
        {{u"bleed"},
         nullptr,
         nullptr,
         false,
         0,
         2017101809,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This experimental property currently has little or no support."},
        {{u"marks"},
         nullptr,
         nullptr,
         false,
         0,
         2017101810,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This experimental property was removed from CSS 2.1 due to poor support, and is still not yet widely "
         u"supported."},
        {{u"size"},
         nullptr,
         nullptr,
         false,
         0,
         2017101811,
         findingtype::kWarning,
         msgcat::kCss3PlusProperties,
         u"",
         false,
         u"This experimental property was removed from CSS 2.1 due to poor support, and is still not yet widely "
         u"supported even though it is back in CSS3."},
    };
    return rows;
}

// Properties known by the beginning of their names.
std::span<const PropertyNoteRow> css3PrefixRows()
{
    // No entry is the beginning of another, so at most one row fits a name. "border-image-slice"
    // falls under "border-image", and all names with that beginning share its counter. Adding an
    // overlapping entry would make the order matter, since the caller's loop keeps the last match.
    static const PropertyNoteRow rows[] = {
        {{u"animation"},
         u"css3animationstar_msgcount",
         u"animation",
         true,
         605,
         2013032100,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"Most major browsers (including IE10+ but not including IE9 and below) support some level of animation "
         u"(but not all \"animation\" properties and values may be supported)."},
        {{u"border-image"},
         u"css3borderimage_msgcount",
         u"border-image",
         true,
         605,
         2009111300,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"CSS3 border images are supported by current versions of all major browsers (including IE11 and Edge 12+) "
         u"but not by IE10 and below."},
        {{u"transform"},
         u"css3transformstar_msgcount",
         u"transform",
         true,
         605,
         2012012300,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         nullptr},
        {{u"transition"},
         u"css3transitionstar_msgcount",
         u"transition",
         true,
         605,
         2012012312,
         findingtype::kMessage,
         msgcat::kCss3PlusProperties,
         u"",
         true,
         u"At the time of this writing, most major browsers (including IE10 but not including IE9 and below) support "
         u"some level of transitions (but not all \"transition\" properties and values may be supported)."},
    };
    return rows;
}

// Rows for reportNewPropertyNote. Where standardSentence is false the note is the whole text, so
// it has to name the property itself, and the subject and plural fields are not read for the
// wording.
std::span<const PropertyNoteRow> newRows()
{
    static const PropertyNoteRow rows[] = {
        {{u"scroll-margin", u"scroll-margin-block-end", u"scroll-margin-block-start", u"scroll-margin-bottom",
          u"scroll-margin-inline-end", u"scroll-margin-inline-start", u"scroll-margin-left", u"scroll-margin-right",
          u"scroll-margin-top"},
         u"css_scrollmargindashstar_msgcount",
         nullptr,
         false,
         0,
         2020010700,
         findingtype::kMessage,
         msgcat::kGenCompat,
         u"",
         false,
         u"The \"scroll-margin\" and most \"scroll-margin-*\" properties are supported by current versions of most "
         u"major browsers but not by Edge (including Edge 18) nor by Internet Explorer."},
        {{u"scroll-padding", u"scroll-padding-block-end", u"scroll-padding-block-start", u"scroll-padding-bottom",
          u"scroll-padding-inline-end", u"scroll-padding-inline-start", u"scroll-padding-left", u"scroll-padding-right",
          u"scroll-padding-top"},
         u"css_scrollpaddingdashstar_msgcount",
         nullptr,
         false,
         0,
         kCaller,
         findingtype::kMessage,
         msgcat::kGenCompat,
         u"",
         false,
         u"The \"scroll-padding\" and most \"scroll-padding-*\" properties are supported by current versions of most "
         u"major browsers but not by Edge (including Edge 18) nor by Internet Explorer."},
        {{u"ruby-align", u"ruby-merge", u"ruby-position"},
         u"css3rubydashstar_msgcount",
         u"ruby-*",
         true,
         0,
         2017101907,
         findingtype::kWarning,
         msgcat::kGenCompat,
         u"",
         true,
         u"Even the newest browsers and user agents may not fully support ruby."},
        {{u"place-content"},
         nullptr,
         nullptr,
         false,
         0,
         2019021304,
         findingtype::kWarning,
         msgcat::kGenCompat,
         u"",
         false,
         u"The \"place-content\" property is not supported by IE (including IE11) nor Edge (including Edge 18) but "
         u"is supported by current versions of all other major browsers."},
        {{u"ruby-overhang"},
         nullptr,
         nullptr,
         false,
         0,
         kCaller,
         findingtype::kWarning,
         msgcat::kGenCompat,
         u"",
         false,
         u"The \"ruby-overhang\" property has been removed from the specification (it may return in a future "
         u"revision). Currently, only IE9+ is known to support this property."},
        {{u"ruby-span"},
         nullptr,
         nullptr,
         false,
         0,
         kCaller,
         findingtype::kWarning,
         msgcat::kObsolete,
         u"",
         false,
         u"The \"ruby-span\" property has been removed from the specification. No browser is currently known to "
         u"support this property."},
        {{u"scroll-snap-align"},
         nullptr,
         nullptr,
         false,
         0,
         kCaller,
         findingtype::kMessage,
         msgcat::kGenCompat,
         u"",
         false,
         u"The \"scroll-snap-align\" property is supported by current versions of most major browsers but not by "
         u"Edge (including Edge 18) nor by Internet Explorer."},
        {{u"will-change"},
         nullptr,
         nullptr,
         false,
         0,
         kCaller,
         findingtype::kMessage,
         msgcat::kGenCompat,
         u"",
         true,
         u"For example, this property is not supported by IE (including IE11) nor by Edge (including Edge 16) but is "
         u"supported by current versions of all other major browsers."},
    };
    return rows;
}

// Returns the first row that lists the whole name, or null. The comparison is case-sensitive, so
// the name must be in lower case. The result points into the caller's span and lives as long as
// the table behind it.
const PropertyNoteRow *findRow(std::span<const PropertyNoteRow> rows, std::u16string_view name)
{
    for (const PropertyNoteRow &row : rows)
        for (const std::u16string_view member : row.names)
            if (member == name)
                return &row;
    return nullptr;
}

// What both notes do once the text is built: the counter (with the id), the browser-support
// link, the closing sentence and the post at the name.
void postPropertyNote(StyleCheckContext &checker, StyleObject &declaration, const PropertyNoteRow &row,
                      StrStoreW counter, int32_t callerId, StrStoreW &text)
{
    // The row's id comes first: "resize" is always posted as 2017013101, while "text-shadow", with
    // kCaller, takes the number the caller supplied.
    const int32_t msgId = row.msgId != kCaller ? row.msgId : callerId;
    // A property mdn-data lists as standard is not obsolete, and what old browsers lacked is a
    // message, not a warning.
    const bool standard = grammar::isStandardFeature(declaration.lowerCaseName().view());
    // Leaves before the counter is touched, so a note that is not posted is not counted either.
    if (standard && row.category == msgcat::kObsolete)
        return;
    // The id follows the counter's name, so flexbox counts under
    // "css3flexboxprop_msgcount2017101805". The counter is a copy, and the caller's string is
    // unchanged. An id of 0 or less is left out here and posted as -1 below.
    if (msgId > 0)
        counter << msgId;
    // The count includes this call: the first note of a property or family gets 1 and goes on,
    // later ones stop here.
    if (checker.host->incrementMsgCountStr(counter) > 1)
        return;
    // The caller's text is completed in place, and only once it is certain that the note will be
    // posted.
    declaration.appendBrowserSupportLink(text);
    text.appendWithSpace(messagePhrase(phrase::kShownOnlyOnce));
    // For a standard property the row's severity is overridden, so a row marked as a warning is
    // posted as a message. The category stays that of the row.
    checker.post(standard ? findingtype::kMessage : row.type, row.category, msgId > 0 ? msgId : -1, text,
                 StyleCheckerW::locationOfToken(declaration.nameToken()));
}

// True when the row is tied to a program flag that is not set. Callers ask this before they build
// or count anything, so a note held back by its level does not use up its one showing.
bool skipped(const StyleCheckContext &checker, const PropertyNoteRow &row)
{
    return row.levelFlag && !checker.programFlag(row.levelFlag);
}

// Gives "[615] " for a row with level 615 and an empty store for level 0. The callers append to
// the result, so the level stands in front of the whole text.
StrStoreW levelPrefix(const PropertyNoteRow &row)
{
    StrStoreW text;
    if (row.levelFlag)
        text << u"[" << int(row.levelFlag) << u"] ";
    return text;
}

} // namespace

// Picks one row for the name, builds the sentence from its fields, and leaves counting and posting
// to postPropertyNote. msgId matters only for rows whose id is kCaller. Quiet and vendor-prefixed
// declarations return at once.
void StyleCheckerW::reportCSS3PropertyNote(StyleObject &declaration, int32_t msgId)
{
    if (declaration.vendorPrefixKind != vendorkind::kNone || (declaration.options & declopt::kQuiet))
        return;
    const std::u16string_view name = declaration.lowerCaseName().view();
    // These two names get no CSS3 note at all; without this test they would fall through to the
    // default row.
    if (name == u"word-break" || name == u"word-wrap")
        return;
    // For a property without a row of its own. It depends on level 605 and yields, for example,
    // "[605] The "x" property is a new CSS3 property." followed by the support sentence, under the
    // caller's id.
    static const PropertyNoteRow kDefault{
        {},  nullptr, nullptr, false, 605, kCaller, findingtype::kMessage, msgcat::kCss3PlusProperties,
        u"", true,    nullptr};
    // Used when "word-wrap" accompanies the property, or when that cannot be determined: a
    // message, and only at level 615.
    static const PropertyNoteRow kOverflowWrapBoth{{u"overflow-wrap"},
                                                   nullptr,
                                                   nullptr,
                                                   false,
                                                   615,
                                                   2017013105,
                                                   findingtype::kMessage,
                                                   msgcat::kCss3PlusProperties,
                                                   u"",
                                                   true,
                                                   kOverflowWrapNote};
    // Used when the group has no "word-wrap" beside it: a warning that depends on no level. Its id
    // differs from the other row's, so the two are counted separately even though both use the
    // default counter.
    static const PropertyNoteRow kOverflowWrapAlone{{u"overflow-wrap"},
                                                    nullptr,
                                                    nullptr,
                                                    false,
                                                    0,
                                                    2017013106,
                                                    findingtype::kWarning,
                                                    msgcat::kCss3PlusProperties,
                                                    u"",
                                                    true,
                                                    kOverflowWrapNote};
    // Each branch below sets the row or returns, so it can be dereferenced without a test
    // afterwards. A new branch has to keep to that.
    const PropertyNoteRow *row = nullptr;
    // The one flexbox row is passed as a span of length 1 so that the same lookup serves it.
    if (findRow(std::span(&flexboxRow(), 1), name)) {
        if (!host->isCheckNumberClear())
            return;
        row = &flexboxRow();
    } else if (name == u"overflow-wrap") {
        // findProperty gives a negative number when the property is absent. A declaration without
        // a selector group has nothing to search and counts as having both, which leads to the
        // milder row.
        const bool both = !declaration.selectorGroup || declaration.selectorGroup->findProperty(u"word-wrap") >= 0;
        row = both ? &kOverflowWrapBoth : &kOverflowWrapAlone;
    } else if (const PropertyNoteRow *found = findRow(css3Rows(), name)) {
        row = found;
    } else if (const PropertyNoteRow *page = findRow(pageRows(), name)) {
        // The name alone is not enough here: outside @page the page row is passed over in favour
        // of the default one.
        row = declaration.contextKind == stylectx::kPage ? page : &kDefault;
    } else {
        row = &kDefault;
        // The default row stands unless a prefix fits. "transform-origin" begins with "transform"
        // and so takes that row; the comparison ignores case.
        for (const PropertyNoteRow &prefixed : css3PrefixRows())
            if (cc::startsWithNoCase(name, *prefixed.names.begin()))
                row = &prefixed;
    }
    if (skipped(*this, *row))
        return;

    // Inside @font-face the entries are called descriptors. The noun changes only the wording; the
    // counter does not include it, so a descriptor and a property of the same name share one note.
    const bool descriptor = declaration.contextKind == stylectx::kFontFace;
    const char16_t *noun =
        row->plural ? (descriptor ? u"descriptors" : u"properties") : (descriptor ? u"descriptor" : u"property");
    StrStoreW text = levelPrefix(*row);
    // A family is named by its subject and a single property by its name as written. For
    // "voice-duration" the sentence becomes "The "voice-*" speech properties are obsolete CSS3
    // properties."
    text << u"The \"";
    if (row->subject)
        text << row->subject;
    else
        text << declaration.nameText();
    text << u"\" " << row->qualifier << noun;
    if (row->category == msgcat::kObsolete)
        text << (row->plural ? u" are obsolete CSS3 " : u" is an obsolete CSS3 ");
    else
        text << (row->plural ? u" are new CSS3 " : u" is a new CSS3 ");
    text << noun << u".";
    if (row->standardSentence) {
        // The long support sentence is for extended messages only; otherwise one short sentence
        // takes its place.
        if (extendedMessages()) {
            StrStoreW sentence(u"Some browsers (especially older ones) may not support ");
            sentence << (row->plural ? u"these " : u"this ") << noun
                     << (row->plural ? u", or may have only partial support for them, or may require a vendor prefix "
                                       u"(like -moz- or -webkit-)."
                                     : u", or may have only partial support for it, or may require a vendor prefix "
                                       u"(like -moz- or -webkit-).");
            text.appendStoreWithSpace(sentence);
        } else {
            text.appendWithSpace(u"Browser support may be limited.");
        }
    }
    // The row's note comes after the support sentence, since several notes begin with "For
    // example" and refer back to it.
    if (row->note) {
        text.appendWithSpace(row->note);
    } else if (row->subject == kMarqueeSubject) {
        // Built here because the address comes from a constant that is streamed into the text,
        // which the row's plain literal could not hold.
        StrStoreW note(u"The marquee module has been dropped from the CSS3 specification and support for the marquee "
                       u"CSS properties is very limited or nonexistent. A somewhat similar effect of moving text can "
                       u"be achieved with generic CSS animations. Visit ");
        note << outsidelink::kCssMarquee << u" for more information.";
        text.appendStoreWithSpace(note);
    }
    // A family counter makes its members share one note. Otherwise the name makes the counter:
    // "resize" gives "css3resize_msgcount", to which postPropertyNote adds 2017013101.
    StrStoreW counter;
    if (row->counter)
        counter << row->counter;
    else
        counter << u"css3" << declaration.nameText() << u"_msgcount";
    postPropertyNote(*this, declaration, *row, counter, msgId, text);
}

// The counterpart of reportCSS3PropertyNote for properties described as relatively new. It has one
// table and no prefix rows, so a name that is not listed in full gets the default wording. The
// support sentence here does not depend on extendedMessages.
void StyleCheckerW::reportNewPropertyNote(StyleObject &declaration, int32_t msgId)
{
    if (declaration.vendorPrefixKind != vendorkind::kNone || (declaration.options & declopt::kQuiet))
        return;
    // Without a level and without a note of its own: the standard sentence is the whole text,
    // posted as a general compatibility message under the caller's id.
    static const PropertyNoteRow kDefault{
        {}, nullptr, nullptr, false, 0, kCaller, findingtype::kMessage, msgcat::kGenCompat, u"", true, nullptr};
    const PropertyNoteRow *found = findRow(newRows(), declaration.lowerCaseName().view());
    const PropertyNoteRow &row = found ? *found : kDefault;
    if (skipped(*this, row))
        return;
    const bool descriptor = declaration.contextKind == stylectx::kFontFace;
    const char16_t *noun =
        row.plural ? (descriptor ? u"descriptors" : u"properties") : (descriptor ? u"descriptor" : u"property");
    StrStoreW text = levelPrefix(row);
    // There are two layouts. With the standard sentence the text is built from subject, noun and
    // plural, and the row's note follows it, as for "ruby-*". Without it the note stands alone, as
    // for "place-content".
    if (row.standardSentence) {
        text << u"The \"";
        if (row.subject)
            text << row.subject;
        else
            text << declaration.nameText();
        // The noun is used three times, so the singular and plural pieces around it have to be
        // chosen by the same flag to agree with it.
        text << u"\" " << noun << (row.plural ? u" are relatively new " : u" is a relatively new ") << noun
             << (row.plural ? u". Some browsers (especially older ones) may not support these "
                            : u". Some browsers (especially older ones) may not support this ")
             << noun
             << (row.plural ? u", or may have only partial support for them, or may require a vendor prefix (like "
                              u"-moz- or -webkit-)."
                            : u", or may have only partial support for it, or may require a vendor prefix (like -moz- "
                              u"or -webkit-).");
        if (row.note)
            text.appendWithSpace(row.note);
    } else if (row.note) {
        text << row.note;
    }
    // The "cssnew_" beginning keeps these counts apart from those of the CSS3 notes.
    // "place-content" is counted as "cssnew_place-content_msgcount2019021304", while the
    // scroll-margin names share the counter of their row.
    StrStoreW counter;
    if (row.counter)
        counter << row.counter;
    else
        counter << u"cssnew_" << declaration.nameText() << u"_msgcount";
    postPropertyNote(*this, declaration, row, counter, msgId, text);
}

// Adapts the method to the signature of a property check step. The declaration must not be null,
// and the step's first number is the id that rows with kCaller and the default row fall back on.
void noteCss3Property(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportCSS3PropertyNote(*args.declaration, step.number(0, *args.declaration));
}

// As noteCss3Property, but for the table of relatively new properties; here too the step's number
// gives way to an id set in the row.
void noteNewProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step)
{
    checker.reportNewPropertyNote(*args.declaration, step.number(0, *args.declaration));
}

} // namespace vtl
