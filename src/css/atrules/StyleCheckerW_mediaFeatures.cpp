// The judgement of one media feature met by the media-query parser: its name (standard,
// proprietary, new, known to be bad or unknown), min-/max- names with the boolean and range forms,
// and its value against the table of features, with the compatibility, deprecation and
// accessibility notes that go with them. Nothing here refuses the syntax.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/atrules/ConditionTokens.h"
#include "css/checks/PropertyChecks.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "options/OptionFlags.h"

#include <array>

namespace vtl {

namespace {

// Bits of the caller's mode.
constexpr uint32_t kBooleanForm = 0x1;
// Switches on the last part of checkName(): a min- or max- name then becomes an error, and the use
// of comparison signs earns a compatibility warning, posted up to three times.
constexpr uint32_t kRangeSyntax = 0x2;
// For a value written ahead of its feature, as in "400px < width". run() then adds
// lexmode::kComparison to the mode with which it reads the value token.
constexpr uint32_t kValueFirst = 0x8;
// Makes run() skip checkName(), so that the second value of a query such as "400px < width <
// 800px" can be judged without repeating the messages about the name.
constexpr uint32_t kSecondValue = 0x10;

// Status bits of a feature's value check.
constexpr uint32_t kDeprecated = 0x1;
// Only adds the words "in Media Queries Level 4" to the deprecation text. postStatusNote() looks
// at it inside its kDeprecated branch, so a row that sets it must set kDeprecated as well.
constexpr uint32_t kDeprecatedInLevel4 = 0x2;
constexpr uint32_t kObsolete = 0x4;
// Last in rank: postStatusNote() tests kDeprecated, then kObsolete, then this bit, and words its
// note after the first one it finds set.
constexpr uint32_t kPoorlySupported = 0x8;

using Names = std::initializer_list<std::u16string_view>;

// Whole names are compared without regard to case, so "WIDTH" matches "width" but "width2" does
// not. An empty list matches nothing.
bool isOneOf(std::u16string_view text, Names names)
{
    for (const std::u16string_view name : names)
        if (cc::equalsNoCase(text, name))
            return true;
    return false;
}

// The hyphen is part of the test, so "min-width" passes and "minimal" does not. Callers pass the
// name without its vendor prefix; otherwise "-webkit-min-device-pixel-ratio" would not be seen as
// a min- name.
bool startsMinOrMax(std::u16string_view name)
{
    return cc::startsWithNoCase(name, u"min-") || cc::startsWithNoCase(name, u"max-");
}

// Returns a narrower view of the same characters, without a copy, so the result lives only as long
// as the text passed in. Text made of spaces alone comes back empty.
std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isHtmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Compared with the name after its vendor prefix is taken off. These lists decide only whether a
// name is known; the value is judged from the rows in findFeatureRow(). A new feature therefore
// needs an entry in both places: with a row alone, its unprefixed name would be reported as
// unknown, and with a list entry alone its value would go unjudged.
constexpr Names kStandardFeatures = {u"aspect-ratio",
                                     u"min-aspect-ratio",
                                     u"max-aspect-ratio",
                                     u"color",
                                     u"min-color",
                                     u"max-color",
                                     u"color-index",
                                     u"min-color-index",
                                     u"max-color-index",
                                     u"device-aspect-ratio",
                                     u"min-device-aspect-ratio",
                                     u"max-device-aspect-ratio",
                                     u"device-height",
                                     u"min-device-height",
                                     u"max-device-height",
                                     u"device-width",
                                     u"min-device-width",
                                     u"max-device-width",
                                     u"grid",
                                     u"height",
                                     u"min-height",
                                     u"max-height",
                                     u"monochrome",
                                     u"min-monochrome",
                                     u"max-monochrome",
                                     u"orientation",
                                     u"resolution",
                                     u"min-resolution",
                                     u"max-resolution",
                                     u"scan",
                                     u"width",
                                     u"min-width",
                                     u"max-width"};

// The other features of Media Queries 5 and the device-posture API, known without a note of their own.
constexpr Names kFeaturesOfToday = {u"device-posture",
                                    u"dynamic-range",
                                    u"environment-blending",
                                    u"forced-colors",
                                    u"horizontal-viewport-segments",
                                    u"nav-controls",
                                    u"prefers-reduced-data",
                                    u"vertical-viewport-segments",
                                    u"video-dynamic-range"};

// Unlike the two lists above, this one is compared with the name as written, prefix included. That
// is why it can hold forms such as "max--moz-device-pixel-ratio", where the vendor part stands in
// the middle.
constexpr Names kProprietaryFeatures = {u"-moz-images-in-menus",
                                        u"-moz-mac-graphite-theme",
                                        u"-moz-maemo-classic",
                                        u"-moz-device-pixel-ratio",
                                        u"-moz-os-version",
                                        u"-moz-scrollbar-end-backward",
                                        u"-moz-scrollbar-end-forward",
                                        u"-moz-scrollbar-start-backward",
                                        u"-moz-scrollbar-start-forward",
                                        u"-moz-scrollbar-thumb-proportional",
                                        u"-moz-touch-enabled",
                                        u"-moz-windows-classic",
                                        u"-moz-windows-compositor",
                                        u"-moz-windows-default-theme",
                                        u"-moz-windows-glass",
                                        u"-moz-windows-theme",
                                        u"-ms-high-contrast",
                                        u"-webkit-transform-2d",
                                        u"-webkit-transform-3d",
                                        u"-webkit-transition",
                                        u"max--moz-device-pixel-ratio",
                                        u"max-device-pixel-ratio",
                                        u"min--moz-device-pixel-ratio",
                                        u"min-device-pixel-ratio"};

// New in Media Queries Level 4, by index (the message id counts from it); empty slots hold no name.
constexpr std::array<std::u16string_view, 11> kLevel4Features = {
    u"hover",       u"",          u"",           u"overflow-block", u"overflow-inline", u"pointer", u"", u"update",
    u"any-pointer", u"any-hover", u"color-gamut"};
// The position of a name is part of its message id, as noteNewLevel() adds the index to a base
// number. Add new names at the end; inserting or sorting would shift the ids of the names that
// follow.
constexpr std::array<std::u16string_view, 7> kLevel5Features = {u"inverted-colors",
                                                                u"light-level",
                                                                u"scripting",
                                                                u"prefers-color-scheme",
                                                                u"prefers-contrast",
                                                                u"prefers-reduced-motion",
                                                                u"prefers-reduced-transparency"};

// How a value is tested; accepts() holds the code for each rule. A new rule needs a case there,
// because a value whose rule has no case is accepted.
enum class ValueRule : uint8_t {
    kOneOf,
    kRatio,
    kNonNegativeInteger,
    kNonNegativeLength,
    // Goes through the number parser and then compares with 0 and 1, whereas kZeroOrOne compares
    // the text itself. "01" can thus never pass kZeroOrOne.
    kGrid,
    // Tests keywords just as kOneOf does, but accepts() also calls noteOrientationLock() for it,
    // which may post an accessibility note.
    kOrientation,
    kResolution,
    kPixelRatio,
    kZeroOrOne,
};

constexpr const char16_t *kLengthExpected = u"The value may be a non-negative length (with a valid length unit).";
constexpr const char16_t *kIntegerExpected = u"The value may be a non-negative integer.";
constexpr const char16_t *kNoMajorBrowser = u"This media feature is currently not supported by any major browser.";
constexpr const char16_t *kZeroOrOneExpected = u"Valid values are 0 or 1.";

// One line of the table of unprefixed features. Fields left out at the end of a row keep their
// defaults, which mean no status note and no message id of its own for a wrong value.
struct FeatureRow {
    // The names that share this row, with the min- and max- forms spelled out where they exist.
    // Nothing derives them from the plain name, so a row that lists only "width" would leave
    // "min-width" without a value check.
    Names names;
    ValueRule rule;
    // Read only by the kOneOf and kOrientation rules; the other rows leave it empty. It may hold
    // more words than the expected text mentions, as the "prefers-contrast" row does.
    Names keywords;
    // Null: the rule gives its own.
    const char16_t *expected;
    // A mix of the status bits above. It describes the feature and not the value, so its note is
    // posted for a valid value as well as for a wrong one.
    uint32_t status = 0;
    // Message id of the status note. It has no effect while status is 0, because postStatusNote()
    // returns before using it.
    int32_t noteId = -1;
    // Added to the status note, after the sentence about the feature's standing. The pixel-ratio
    // row leaves it null because checkValue() builds that text itself, with a link in it.
    const char16_t *advice = nullptr;
    // Message id of the invalid-value error. Of the rows below only "prefers-reduced-motion" sets
    // one; the rest pass -1 on to the post call.
    int32_t valueMsgId = -1;
};

// Expects the name without its vendor prefix and returns null when no row has it, in which case
// the value is not judged. The pointer stays valid after the call, since the table is static.
const FeatureRow *findFeatureRow(std::u16string_view name)
{
    using enum ValueRule;
    // Must stay static: a Names field does not own its strings' array, which lives only as long as
    // the table object it was written in. Initialisers are matched to fields by position, so a new
    // field belongs at the end or every row has to change.
    static const FeatureRow rows[] = {
        {{u"any-hover"}, kOneOf, {u"none", u"hover"}, u"The expected value is \"none\" or \"hover\"."},
        {{u"any-pointer"},
         kOneOf,
         {u"none", u"coarse", u"fine"},
         u"The expected value is \"none\", \"coarse\", or \"fine\"."},
        {{u"aspect-ratio", u"min-aspect-ratio", u"max-aspect-ratio"}, kRatio, {}, nullptr},
        {{u"color", u"min-color", u"max-color"}, kNonNegativeInteger, {}, kIntegerExpected},
        {{u"color-gamut"},
         kOneOf,
         {u"srgb", u"p3", u"rec2020"},
         u"The expected value is \"srgb\", \"p3\", or \"rec2020\"."},
        {{u"color-index", u"min-color-index", u"max-color-index"}, kNonNegativeInteger, {}, kIntegerExpected},
        {{u"device-aspect-ratio", u"min-device-aspect-ratio", u"max-device-aspect-ratio"},
         kRatio,
         {},
         nullptr,
         kDeprecated | kDeprecatedInLevel4,
         2016101000,
         u"Use the \"aspect-ratio\" media feature instead (to query the aspect-ratio of the viewport)."},
        {{u"device-height", u"min-device-height", u"max-device-height"},
         kNonNegativeLength,
         {},
         kLengthExpected,
         kDeprecated | kDeprecatedInLevel4,
         2016101001,
         u"Use the \"height\" media feature instead (to query the height of the viewport)."},
        {{u"device-width", u"min-device-width", u"max-device-width"},
         kNonNegativeLength,
         {},
         kLengthExpected,
         kDeprecated | kDeprecatedInLevel4,
         2016101002,
         u"Use the \"width\" media feature instead (to query the width of the viewport)."},
        {{u"device-posture"},
         kOneOf,
         {u"continuous", u"folded"},
         u"The expected value is \"continuous\" or \"folded\"."},
        {{u"display-mode"},
         kOneOf,
         {u"fullscreen", u"standalone", u"minimal-ui", u"browser", u"picture-in-picture"},
         u"The expected value is \"fullscreen\", \"standalone\", \"minimal-ui\", \"browser\", or "
         u"\"picture-in-picture\"."},
        {{u"dynamic-range", u"video-dynamic-range"},
         kOneOf,
         {u"standard", u"high"},
         u"The expected value is \"standard\" or \"high\"."},
        {{u"environment-blending"},
         kOneOf,
         {u"opaque", u"additive", u"subtractive"},
         u"The expected value is \"opaque\", \"additive\", or \"subtractive\"."},
        {{u"forced-colors"}, kOneOf, {u"none", u"active"}, u"The expected value is \"none\" or \"active\"."},
        {{u"grid"}, kGrid, {}, u"Only integers 0 and 1 are valid values."},
        {{u"height", u"min-height", u"max-height"}, kNonNegativeLength, {}, kLengthExpected},
        {{u"horizontal-viewport-segments", u"vertical-viewport-segments"}, kNonNegativeInteger, {}, kIntegerExpected},
        {{u"hover"}, kOneOf, {u"none", u"hover"}, u"The expected value is \"none\" or \"hover\"."},
        {{u"inverted-colors"},
         kOneOf,
         {u"none", u"inverted"},
         u"The expected value is \"none\" or \"inverted\".",
         kPoorlySupported,
         2019012403,
         u"This media feature is currently only supported by Safari."},
        {{u"light-level"},
         kOneOf,
         {u"dim", u"normal", u"washed"},
         u"The expected value is \"dim\", \"normal\", or \"washed\".",
         kPoorlySupported,
         2019012402,
         kNoMajorBrowser},
        {{u"monochrome", u"min-monochrome", u"max-monochrome"},
         kNonNegativeInteger,
         {},
         u"The value may be a non-negative integer. If the device isn't monochrome then the device's value is 0."},
        {{u"nav-controls"}, kOneOf, {u"none", u"back"}, u"The expected value is \"none\" or \"back\"."},
        {{u"orientation"},
         kOrientation,
         {u"portrait", u"landscape"},
         u"The expected value is \"portrait\" or \"landscape\"."},
        {{u"overflow-block"},
         kOneOf,
         {u"none", u"scroll", u"optional-paged", u"paged"},
         u"The expected value is \"none\", \"scroll\", \"optional-paged\", or \"paged\".",
         kPoorlySupported,
         2019012405,
         kNoMajorBrowser},
        {{u"overflow-inline"},
         kOneOf,
         {u"none", u"scroll"},
         u"The expected value is \"none\" or \"scroll\".",
         kPoorlySupported,
         2019012406,
         kNoMajorBrowser},
        {{u"pointer"},
         kOneOf,
         {u"none", u"coarse", u"fine"},
         u"The expected value is \"none\", \"coarse\", or \"fine\"."},
        {{u"prefers-color-scheme"},
         kOneOf,
         {u"no-preference", u"light", u"dark"},
         u"The expected value is \"no-preference\", \"light\", or \"dark\"."},
        // "more", "less" and "custom" are Media Queries 5's; "high" and "low" an earlier draft's.
        {{u"prefers-contrast"},
         kOneOf,
         {u"no-preference", u"more", u"less", u"custom", u"high", u"low"},
         u"The expected value is \"no-preference\", \"more\", \"less\", or \"custom\"."},
        {{u"prefers-reduced-data"},
         kOneOf,
         {u"no-preference", u"reduce"},
         u"The expected value is \"no-preference\" or \"reduce\"."},
        {{u"prefers-reduced-motion"},
         kOneOf,
         {u"no-preference", u"reduce"},
         u"The expected value (when one is used) is \"no-preference\" or \"reduce\".",
         kPoorlySupported,
         2019012401,
         u"This media feature is currently only supported by Firefox 63+ and Safari 10.1+ (10.3+ for iOS Safari). "
         u"Chrome, Edge, Internet Explorer, and Opera do not support it.",
         2017021000},
        {{u"prefers-reduced-transparency"},
         kOneOf,
         {u"no-preference", u"reduce"},
         u"The expected value is \"no-preference\" or \"reduce\"."},
        {{u"resolution", u"min-resolution", u"max-resolution"}, kResolution, {}, nullptr},
        {{u"scan"},
         kOneOf,
         {u"interlace", u"progressive"},
         u"The expected value is \"interlace\" or \"progressive\".",
         kPoorlySupported,
         2019012407,
         kNoMajorBrowser},
        {{u"scripting"},
         kOneOf,
         {u"none", u"initial-only", u"enabled"},
         u"The expected value is \"none\", \"initial-only\", or \"enabled\".",
         kPoorlySupported,
         2019012400,
         kNoMajorBrowser},
        {{u"update"},
         kOneOf,
         {u"none", u"slow", u"fast"},
         u"The expected value is \"none\", \"slow\", or \"fast\".",
         kPoorlySupported,
         2019012404,
         kNoMajorBrowser},
        {{u"width", u"min-width", u"max-width"}, kNonNegativeLength, {}, kLengthExpected},
        {{u"max-device-pixel-ratio", u"min-device-pixel-ratio", u"max--moz-device-pixel-ratio",
          u"min--moz-device-pixel-ratio"},
         kPixelRatio,
         {},
         u"The value should be a pixel ratio like 0.75, 1, 1.5, 2.0, or 3.0. Higher values indicate higher pixel "
         u"densities.",
         kDeprecated,
         2016101202,
         nullptr},
    };
    // The first row that holds the name wins, so a name should be listed in one row only. With a
    // few dozen short rows a plain search is enough.
    for (const FeatureRow &row : rows)
        if (isOneOf(name, row.names))
            return &row;
    return nullptr;
}

// One line of the table of features that belong to a single vendor. There is no status here; the
// one vendor feature with a status note is dealt with in checkVendorFeature().
struct VendorFeatureRow {
    uint8_t vendor;
    // Full names with their prefix, in contrast to FeatureRow, because checkVendorFeature()
    // searches with the name as written.
    Names names;
    ValueRule rule;
    Names keywords;
    const char16_t *expected;
    int32_t valueMsgId = -1;
};

// Both the vendor and the full name have to match. Null is an ordinary outcome: checkValue() then
// tries the unprefixed name in the general table, which is how "-webkit-min-device-pixel-ratio"
// reaches the row for "min-device-pixel-ratio".
const VendorFeatureRow *findVendorFeatureRow(uint8_t vendor, std::u16string_view name)
{
    using enum ValueRule;
    static const VendorFeatureRow rows[] = {
        {vendorkind::kMoz,
         {u"-moz-images-in-menus", u"-moz-mac-graphite-theme", u"-moz-maemo-classic", u"-moz-scrollbar-end-backward",
          u"-moz-scrollbar-end-forward", u"-moz-scrollbar-start-backward", u"-moz-scrollbar-start-forward",
          u"-moz-scrollbar-thumb-proportional", u"-moz-touch-enabled", u"-moz-windows-classic",
          u"-moz-windows-compositor", u"-moz-windows-default-theme", u"-moz-windows-glass"},
         kZeroOrOne,
         {},
         kZeroOrOneExpected},
        {vendorkind::kMoz,
         {u"-moz-os-version"},
         kOneOf,
         {u"windows-xp", u"windows-vista", u"windows-win7", u"windows-win8", u"windows-win10"},
         u"The expected value is \"windows-xp\", \"windows-vista\", \"windows-win7\", \"windows-win8\", or "
         u"\"windows-win10\".",
         2013121904},
        {vendorkind::kMoz,
         {u"-moz-windows-theme"},
         kOneOf,
         {u"aero", u"luna-blue", u"luna-olive", u"luna-silver", u"royale", u"generic", u"zune"},
         u"The expected value is \"aero\", \"luna-blue\", \"luna-olive\", \"luna-silver\", \"royale\", \"generic\", "
         u"or \"zune\".",
         2013121903},
        {vendorkind::kMs,
         {u"-ms-high-contrast"},
         kOneOf,
         {u"active", u"black-on-white", u"white-on-black", u"none"},
         u"The expected value is \"active\", \"black-on-white\", \"white-on-black\", or \"none\".",
         2013121000},
        {vendorkind::kO, {u"-o-max-device-pixel-ratio", u"-o-min-device-pixel-ratio"}, kRatio, {}, nullptr},
        {vendorkind::kWebkit,
         {u"-webkit-transform-2d", u"-webkit-transform-3d", u"-webkit-transition"},
         kZeroOrOne,
         {},
         kZeroOrOneExpected},
    };
    for (const VendorFeatureRow &row : rows)
        if (row.vendor == vendor && isOneOf(name, row.names))
            return &row;
    return nullptr;
}

// The working record of one feature's value check.
struct MediaFeatureValueCheck {
    uint32_t status = 0;
    bool invalid = false;
    // Set as soon as a vendor row is found, even if the value turns out to be right. It keeps
    // checkValue() from going on to the general table and judging the value a second time.
    bool handled = false;
    int32_t valueMsgId = -1;
    // Goes with the status note, while valueMsgId goes with the invalid-value error; one feature
    // can lead to both messages.
    int32_t noteId = -1;
    // What a right value looks like, added to the error text. It comes from the row, or from the
    // rule itself where the row has null.
    StrStoreW expected;
    StrStoreW advice;
    std::u16string_view unprefixedName;
    StyleTokenW *name = nullptr;
    // Points to a token that is local to run(), so the record must not be kept beyond that call.
    StyleTokenW *value = nullptr;
};

} // namespace

// The steps of one feature, with the working record of the call.
class MediaFeatureCheck {
public:
    // Keeps references only, so the checker, object and name must outlive this object. The
    // checker's host is dereferenced here and therefore must not be null.
    MediaFeatureCheck(StyleCheckerW &checker, StyleObject &object, StyleTokenW &name, uint32_t mode)
        : checker_(checker), engine_(*checker.host), object_(object), name_(name), mode_(mode)
    {
    }

    // Works in a fixed order: split the prefix, judge the name, then read and judge the value.
    // valueAt is an offset into the object's value token. It is not used in the boolean form,
    // where the method returns before any value is read.
    void run(uint32_t valueAt)
    {
        // The prefix is recorded even while quiet: the document's prefix list needs it.
        std::u16string_view rest;
        vendor_ = splitVendorPrefix(name_.view(), &rest);
        // Only vendors within this range count as prefixed. For any other result the vendor is
        // reset to none and the whole name is kept, so the later tests see one consistent state.
        const bool prefixed = vendor_ >= vendorkind::kApple && vendor_ <= vendorkind::kXv;
        if (!prefixed)
            vendor_ = vendorkind::kNone;
        // A view into text owned elsewhere, not a copy; the name token must not be changed while
        // the check runs.
        unprefixed_ = prefixed ? rest : name_.view();
        if (prefixed)
            engine_.addVendorPrefixedName(StrStoreW(name_.view()), 3);
        // Everything after this point exists to post messages, so a quiet object can leave here,
        // once its prefix has been recorded.
        if (object_.options & declopt::kQuiet)
            return;
        // Has to come before the test of known_ further down, because checkName() is what clears
        // it.
        if (!(mode_ & kSecondValue))
            checkName();
        // "(min-width)" on its own asks nothing, as a minimum needs something to compare with,
        // whereas "(width)" is fine. The prefix is already gone here, so
        // "-webkit-min-device-pixel-ratio" without a value is caught too.
        if ((mode_ & kBooleanForm) && startsMinOrMax(unprefixed_))
            post(findingtype::kError, msgcat::kGeneral, 2010020303,
                 StrStoreW(u"Media features that are prefixed with min/max must have a value or the media query is "
                           u"considered malformed."),
                 name_);
        // The limit is asked last, so that a name that is unknown or a document that gets no such
        // note never reaches the counter. The counter is shared by all features, which gives one
        // note and not one for each name.
        if (known_ && engine_.isCheckNumberClear() && !(engine_.docTypeFlags() & doctype::kAmp) &&
            checker_.withinLimit(u"css3mediaqueryused_msgcount", 1)) {
            StrStoreW note;
            engine_.getValueString(note, 27);
            note << u"A CSS3 media query was used. Some browsers may not support media queries and, if not "
                    u"supported, may cause at-rules or the \"attached\" CSS to be completely ignored. For example, "
                    u"Internet Explorer 8 and below do not support media queries, but IE9+ and current versions of "
                    u"all major browsers do. This message is displayed only once.";
            // Media queries are standard: the note on the browsers that lack them is a message.
            post(findingtype::kMessage, msgcat::kCss3Plus, 2010020205, note, name_);
        }
        if (mode_ & kBooleanForm)
            return;
        // A math function's value is worked out where the query is evaluated.
        std::u16string_view written = object_.valueToken().view();
        // remove_prefix() is undefined beyond the end of a view, hence the smaller of the two
        // numbers. An offset past the end leaves an empty text.
        written.remove_prefix(std::min<size_t>(valueAt, written.size()));
        while (!written.empty() && cc::isHtmlSpace(written.front()))
            written.remove_prefix(1);
        // Returning here also leaves out the status note, since that is posted from checkValue():
        // "(device-width: calc(1px + 2px))" gets no deprecation message from this class.
        if (condition::startsMathFunction(written))
            return;
        // The reader works from the cursor of the object's own value token. It is moved to the
        // value for one read and put back straight after, before any return, so the caller's
        // parsing goes on from where it stood.
        const uint32_t savedCursor = object_.valueToken().cursor;
        object_.valueToken().cursor = std::min(valueAt, uint32_t(object_.valueToken().length()));
        StyleTokenW value;
        const uint32_t lexMode =
            (mode_ & kValueFirst) ? lexmode::kMediaFeature | lexmode::kComparison : lexmode::kMediaFeature;
        const bool read = checker_.nextValueToken(value, object_.valueToken(), nullptr, lexMode);
        object_.valueToken().cursor = savedCursor;
        // No token means there is nothing to judge here. No message is posted for a missing value
        // at this point.
        if (!read || value.isEmpty())
            return;
        MediaFeatureValueCheck check;
        check.unprefixedName = unprefixed_;
        check.name = &name_;
        check.value = &value;
        checkValue(check);
    }

private:
    // The last argument decides where the message points: the name for notes about the feature,
    // the value for a wrong value.
    void post(uint32_t type, int32_t category, int32_t msgId, const StrStoreW &text, const StyleTokenW &at)
    {
        checker_.post(type, category, msgId, text, StyleCheckerW::locationOfToken(at));
    }

    // Builds one counter per feature, such as "cssMQ4_hover_media_featureused_msgcount". The
    // prefix is left out of it, so "hover" and a prefixed form of it share a single message. The
    // text in "what" follows the word "is" and has to end with its own full stop.
    void noteNewFeature(std::u16string_view counterPrefix, int32_t msgId, const char16_t *what)
    {
        StrStoreW counter(counterPrefix);
        counter << unprefixed_ << u"_media_featureused_msgcount";
        if (!checker_.withinLimit(counter.view(), 1))
            return;
        StrStoreW text(u"The \"");
        text << unprefixed_ << u"\" media feature is " << what << u" Some browsers may not support this media feature.";
        if (checker_.extendedMessages())
            text << u" Note: Browsers should ignore media queries that contain one or more unknown media features.";
        text << u" This message is displayed only once.";
        post(findingtype::kMessage, msgcat::kCssGenCompat, msgId, text, name_);
    }

    // Sorts the name into one of four groups: known to be bad, recognised, new, or unknown. The
    // first match decides, and the range-syntax checks then follow whatever the group was.
    void checkName()
    {
        const std::u16string_view name = name_.view();
        const bool badMax = cc::equalsNoCase(name, u"-moz-max-device-pixel-ratio");
        // Tested before the lists because nothing later would report these two names: they carry a
        // vendor prefix, and unknown names with a prefix pass without a message.
        if (badMax || cc::equalsNoCase(name, u"-moz-min-device-pixel-ratio")) {
            // Holds back only the general CSS3 note. run() still goes on to the value, which is
            // judged by the row for the unprefixed name.
            known_ = false;
            // Used twice in the advice: for "-moz-min-device-pixel-ratio" it yields
            // "min--moz-device-pixel-ratio" and "min-resolution".
            const char16_t *word = badMax ? u"max" : u"min";
            StrStoreW text(u"The \"");
            text << name
                 << u"\" media feature is known to be bad. Do not use this media feature. This should "
                    u"probably be \""
                 << word
                 << u"--moz-device-pixel-ratio\". Strange but true. Also, consider replacing this with or "
                    u"also using (if not already) \""
                 << word << u"-resolution\" with a unit of dppx. This is the newer, standard way.";
            post(findingtype::kError, msgcat::kGeneral, badMax ? 2013121901 : 2013121902, text, name_);
        } else if (isOneOf(unprefixed_, kStandardFeatures) || isOneOf(unprefixed_, kFeaturesOfToday) ||
                   isOneOf(name, kProprietaryFeatures)) {
            // Recognised.
        } else if (!noteNewLevel()) {
            // Only names without a vendor prefix are called unknown. A prefixed name that is in
            // none of the lists gets no message and stays known.
            if (vendor_ == vendorkind::kNone) {
                known_ = false;
                // An empty name still counts as not known, but an error quoting nothing would be
                // of no use.
                if (!name.empty())
                    post(findingtype::kError, msgcat::kGeneral, 2010020202,
                         StrStoreW(u"Bad or unknown media feature \"")
                             << name
                             << u"\". Browsers should ignore media queries that contain one or more unknown media "
                                u"features.",
                         name_);
            }
        }
        // This stands outside the chain above on purpose of order: a name just reported as unknown
        // still gets the messages on range syntax.
        if (!(mode_ & kRangeSyntax))
            return;
        // The comparison sign already says what min- or max- would, so "(min-width >= 400px)" is
        // an error where "(width >= 400px)" is not.
        if (startsMinOrMax(unprefixed_))
            post(findingtype::kError, msgcat::kGeneral, 2019022700,
                 StrStoreW(u"Don't use \"min-\" and \"max-\" media features when using the new CSS4 \"range\" syntax "
                           u"('>', '<', '=', '>=', '<='). For example, use \"width\" instead of \"min-width\"."),
                 name_);
        // Counts across all features: the fourth use of range syntax stays silent even if it is
        // the first for its feature.
        if (checker_.withinLimit(u"css4mediaqueryrangesyntaxused_msgcount", 3))
            post(findingtype::kWarning, msgcat::kGenCompat, 2019022603,
                 StrStoreW(u"The new CSS4 \"range\" syntax was used for this \"")
                     << name
                     << u"\" media feature ('>', '<', '=', '>=', '<='). Some browsers may not support this new syntax "
                        u"which may cause at-rules or the \"attached\" CSS to be completely ignored. This message is "
                        u"displayed up to 3 times.",
                 name_);
    }

    // A feature new in Level 4 or 5, or relatively new: true when it is one.
    bool noteNewLevel()
    {
        // Empty slots have to be skipped, or an empty name would match one of them and be
        // announced as a new feature.
        for (size_t i = 0; i < kLevel4Features.size(); ++i)
            if (!kLevel4Features[i].empty() && cc::equalsNoCase(unprefixed_, kLevel4Features[i])) {
                // The id is the base plus the slot number: "update" is in slot 7, which gives
                // 2014102810, and "color-gamut" in slot 10 gives 2014102813.
                noteNewFeature(u"cssMQ4_", 2014102803 + int32_t(i), u"a new Media Queries Level 4 media feature.");
                // True means the name is known, not that a message was posted; noteNewFeature()
                // may have stayed silent because of its limit. Returning false there would make
                // the second "hover" of a document an unknown feature.
                return true;
            }
        for (size_t i = 0; i < kLevel5Features.size(); ++i)
            if (cc::equalsNoCase(unprefixed_, kLevel5Features[i])) {
                // Counted from its own base: "prefers-color-scheme" is at index 3 and so gets
                // 2018060704.
                noteNewFeature(u"cssMQ5_", 2018060701 + int32_t(i), u"a new Media Queries Level 5 media feature.");
                return true;
            }
        if (cc::equalsNoCase(unprefixed_, u"display-mode")) {
            noteNewFeature(u"cssnew_", 2017021050, u"a relatively new media feature.");
            return true;
        }
        return false;
    }

    // Wraps part of a value in a token of its own, as the checker's number test takes tokens and
    // not views. The flags in scan tell the callers about a sign, a decimal point or zero; the
    // error code is dropped, since each rule words its own message.
    bool isNumber(std::u16string_view text, uint32_t &scan, double *number = nullptr)
    {
        StyleTokenW token(text);
        int32_t error = 0;
        return checker_.isStyleNumber(nullptr, token, number, &error, &scan, 0);
    }

    bool acceptsRatio(std::u16string_view text)
    {
        // Exactly one slash is required, so "16/9" goes on to the loop while "16/9/2" is refused
        // here.
        const size_t slash = text.find(u'/');
        if (slash == std::u16string_view::npos || text.find(u'/', slash + 1) != std::u16string_view::npos)
            return false;
        // Each side is trimmed first, so "16 / 9" passes. A negative number, a decimal point or a
        // zero on either side fails: "1.5/1" and "16/0" are both refused.
        for (const std::u16string_view part : {text.substr(0, slash), text.substr(slash + 1)}) {
            uint32_t scan = 0;
            if (!isNumber(trimmed(part), scan) ||
                (scan & (scanflag::kMinus | scanflag::kDecimalPoint | scanflag::kZero)))
                return false;
        }
        return true;
    }

    // Sets the expected text when the value is wrong.
    bool acceptsResolution(std::u16string_view text, StrStoreW &expected)
    {
        text = trimmed(text);
        bool unit = false;
        // None of the three units is the ending of another, so their order does not matter. For
        // "96dpi" the unit is cut off and "96" is left to be tested as a number.
        for (const std::u16string_view name : {u"dpi", u"dppx", u"dpcm"})
            if (text.size() >= name.size() && cc::equalsNoCase(text.substr(text.size() - name.size()), name)) {
                text.remove_suffix(name.size());
                unit = true;
                break;
            }
        if (!unit) {
            expected = u"The value is missing a valid unit identifier ('dpi', 'dpcm', 'dppx'). The <resolution> value "
                       u"must be a positive <number> immediately followed by a unit identifier ('dpi', 'dpcm', "
                       u"'dppx').";
            return false;
        }
        uint32_t scan = 0;
        // The test for empty text must come first, as back() may not be called on an empty view; a
        // bare "dpi" ends there. A space left at the end means the unit was not attached to the
        // number, so "2 dppx" fails while "2dppx" passes.
        if (text.empty() || cc::isHtmlSpace(text.back()) || !isNumber(text, scan) ||
            (scan & (scanflag::kMinus | scanflag::kZero))) {
            expected = u"The <resolution> value must be a positive <number> immediately followed by a unit identifier "
                       u"('dpi', 'dpcm', 'dppx').";
            return false;
        }
        return true;
    }

    // Whether the value passes the rule; the expected text may be set by the rule itself.
    bool accepts(ValueRule rule, Names keywords, MediaFeatureValueCheck &check)
    {
        const std::u16string_view value = check.value->view();
        uint32_t scan = 0;
        double number = 0;
        switch (rule) {
        // The accessibility note is about using the feature at all, so it is asked for before the
        // keyword is compared and does not depend on the result.
        case ValueRule::kOrientation: noteOrientationLock(); return isOneOf(value, keywords);
        case ValueRule::kOneOf: return isOneOf(value, keywords);
        case ValueRule::kZeroOrOne: return value == u"0" || value == u"1";
        case ValueRule::kNonNegativeInteger:
            return isNumber(value, scan) && !(scan & (scanflag::kMinus | scanflag::kDecimalPoint));
        case ValueRule::kNonNegativeLength: {
            int32_t error = 0;
            // A length with a minus sign parses correctly, so "-1px" has to be refused by its
            // flag.
            return checker_.isStyleLength(nullptr, *check.value, check.value->getString(), &error, &scan, 0) &&
                   !(scan & scanflag::kMinus);
        }
        case ValueRule::kGrid:
            // The decimal point is tested as well as the number, so "1.0" is refused although it
            // equals 1.
            return isNumber(value, scan, &number) && !(scan & scanflag::kDecimalPoint) && (number == 0 || number == 1);
        case ValueRule::kPixelRatio: return isNumber(value, scan) && !(scan & scanflag::kMinus);
        case ValueRule::kRatio:
            if (acceptsRatio(value))
                return true;
            // The ratio rows have null as their expected text, so applyRule() leaves the wording
            // chosen here in place.
            check.expected = checker_.extendedMessages()
                                 ? u"The value should be a <ratio>, which is a positive (not zero or negative) "
                                   u"<integer> followed by optional whitespace, followed by a solidus ('/'), followed "
                                   u"by optional whitespace, followed by a positive <integer>."
                                 : u"The value should be a valid <ratio>.";
            return false;
        case ValueRule::kResolution: return acceptsResolution(value, check.expected);
        }
        return true;
    }

    // A text from the row replaces one set by the rule. Rows whose rule writes its own text must
    // therefore pass null, or the more exact wording would be lost.
    void applyRule(ValueRule rule, Names keywords, const char16_t *expected, MediaFeatureValueCheck &check)
    {
        if (accepts(rule, keywords, check))
            return;
        check.invalid = true;
        if (expected)
            check.expected = expected;
    }

    void checkVendorFeature(MediaFeatureValueCheck &check)
    {
        const VendorFeatureRow *row = findVendorFeatureRow(vendor_, name_.view());
        if (!row)
            return;
        // Set before the value is tested, since finding the row is what settles which table
        // applies.
        check.handled = true;
        // The only vendor feature that gets a status note, so it is set by hand here and not in a
        // column of the table.
        if (cc::equalsNoCase(name_.view(), u"-moz-images-in-menus")) {
            check.status |= kObsolete;
            check.noteId = 2016101201;
        }
        check.valueMsgId = row->valueMsgId;
        applyRule(row->rule, row->keywords, row->expected, check);
    }

    // Looks in the vendor's table first and then, if that had no row, in the general one by
    // unprefixed name. A name in neither table leaves the record as it was, and then neither
    // message below is posted.
    void checkValue(MediaFeatureValueCheck &check)
    {
        if (vendor_ != vendorkind::kNone)
            checkVendorFeature(check);
        if (!check.handled) {
            if (const FeatureRow *row = findFeatureRow(check.unprefixedName)) {
                check.status = row->status;
                check.noteId = row->noteId;
                check.valueMsgId = row->valueMsgId;
                // This one advice text contains a link from the shared list of outside links, so
                // it is put together here and not stored in the row.
                if (row->rule == ValueRule::kPixelRatio)
                    check.advice << u"Use the \"resolution\" media feature with the \"dppx\" unit instead. Visit "
                                 << outsidelink::kCssDevicePixelRatio << u" for more information.";
                else if (row->advice)
                    check.advice = row->advice;
                applyRule(row->rule, row->keywords, row->expected, check);
            }
        }
        if (check.invalid) {
            StrStoreW text(u"The \"");
            text << name_.view() << u"\" media feature has an invalid value \"" << check.value->view() << u"\".";
            if (check.expected.isNotEmpty())
                text << u' ' << check.expected;
            if (checker_.extendedMessages())
                text << u" Note: Browsers should ignore media queries that contain one or more unknown media feature "
                        u"values.";
            // Points to the value, unlike the status note, which points to the name.
            post(findingtype::kError, msgcat::kGeneral, check.valueMsgId, text, *check.value);
        }
        // Called whether or not the value was right: "(device-width: red)" gets both the error and
        // the deprecation warning.
        postStatusNote(check);
    }

    // Posts at most one note, chosen by the strongest status bit, and returns without posting when
    // no bit is set. The opening of the text is shared, so each branch has to continue straight
    // after the name and close its quotation mark.
    void postStatusNote(const MediaFeatureValueCheck &check)
    {
        const bool extended = checker_.extendedMessages();
        StrStoreW text(u"The \"");
        text << name_.view();
        const char16_t *suffix = nullptr;
        uint32_t type = findingtype::kWarning;
        int32_t category = 0;
        if (check.status & kDeprecated) {
            suffix = u"_deprecated_msgcount";
            category = msgcat::kDeprecated;
            text << u"\" media feature is deprecated ";
            if (check.status & kDeprecatedInLevel4)
                text << u"in Media Queries Level 4 ";
            text << u"and should not be used if possible. ";
            if (extended)
                text << u"Any current support for this deprecated media feature could be removed in the future. ";
        } else if (check.status & kObsolete) {
            suffix = u"_obsolete_msgcount";
            category = msgcat::kObsolete;
            text << u"\" media feature is obsolete and should not be used. ";
            if (extended)
                text << u"If there is any current support for this obsolete media feature then it is likely to be "
                        u"removed in the future. ";
        } else if (check.status & kPoorlySupported) {
            suffix = u"_poorsupport_msgcount";
            category = msgcat::kGenCompat;
            text << u"\" media feature is poorly supported. ";
        } else {
            return;
        }
        if (check.advice.isNotEmpty())
            text << check.advice << u' ';
        text << u"This message is displayed only once.";
        // The counter takes the full name and the kind of status, for example
        // "cssmediafeature_device-width_deprecated_msgcount". "device-width" and
        // "min-device-width" are thus counted apart, and each can give its own note once.
        StrStoreW counter(u"cssmediafeature_");
        counter << name_.view() << suffix;
        if (checker_.withinLimit(counter.view(), 1))
            post(type, category, check.noteId, text, name_);
    }

    void noteOrientationLock()
    {
        // All four options must be on. The limit is last in the chain, so it is not consulted
        // while any of them is off.
        if (!engine_.option(optflag::kAccessibility) || !engine_.option(optflag::kWcag21) ||
            !engine_.option(optflag::kWcag20) || !engine_.option(optflag::kWcag20LevelAA) ||
            !checker_.withinLimit(u"numcssorientationlockacc_msgcount", 1))
            return;
        StrStoreW text(u"The \"orientation\" media feature is sometimes used to lock the display orientation. Avoid "
                       u"locking the display orientation and ensure that content is operable in either orientation. "
                       u"[AA, 1.3.4]. Visit ");
        text << outsidelink::kWcag21Orientation << u" for more information. This message is displayed only once.";
        checker_.postWithFlags(0x10011, findingtype::kWarning, msgcat::kWcag20, 2019042500, text,
                               StyleCheckerW::locationOfToken(name_));
    }

    StyleCheckerW &checker_;
    StyleCheckHost &engine_;
    StyleObject &object_;
    StyleTokenW &name_;
    uint32_t mode_;
    uint8_t vendor_ = vendorkind::kNone;
    // The whole name when there is no recognised vendor prefix, so the tests can use it in either
    // case.
    std::u16string_view unprefixed_;
    // Starts as true and is cleared only by checkName(). It therefore stays true when kSecondValue
    // skips that step.
    bool known_ = true;
};

// The object that does the work lives for this one call, so no state passes from one feature to
// the next except the message counters and the prefix list held elsewhere.
void StyleCheckerW::checkMediaFeature(StyleObject &object, uint32_t valueAt, StyleTokenW &name, uint32_t mode)
{
    MediaFeatureCheck(*this, object, name, mode).run(valueAt);
}

} // namespace vtl
