// The display value with its notes on ruby, old flexbox syntaxes and CSS2-only values; the
// template strings of the template layout; font feature and variation settings with the known
// OpenType feature tags; unicode ranges.
#include "css/CssCheckFunctions.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/StyleCheckHost.h"
#include "language/SymbolValueStoreW.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "validators/ValueHelpers.h"

#include <string>

namespace vtl {

namespace {

// Membership here only decides that a value is a display keyword, and noteDisplayKeyword picks the
// messages separately. A value must be in this list for its note to be reached, so the ruby and
// old flexbox words below are repeated from it. The empty string ends the list for inList.
constexpr const char16_t *kDisplayKeywords[] = {u"inline",
                                                u"block",
                                                u"inline-block",
                                                u"list-item",
                                                u"run-in",
                                                u"compact",
                                                u"table",
                                                u"inline-table",
                                                u"table-row-group",
                                                u"table-header-group",
                                                u"table-footer-group",
                                                u"table-row",
                                                u"table-column-group",
                                                u"table-column",
                                                u"table-cell",
                                                u"table-caption",
                                                u"ruby",
                                                u"ruby-base",
                                                u"ruby-text",
                                                u"ruby-base-container",
                                                u"ruby-text-container",
                                                u"none",
                                                u"marker",
                                                u"-moz-inline-stack",
                                                u"flex",
                                                u"inline-flex",
                                                u"grid",
                                                u"inline-grid",
                                                u"-webkit-box",
                                                u"-moz-box",
                                                u"-ms-flexbox",
                                                u"-webkit-flex",
                                                u"-ms-grid",
                                                u"-ms-inline-grid",
                                                u"-moz-inline-box",
                                                u"-ms-inline-flexbox",
                                                u"-webkit-inline-box",
                                                u"-webkit-inline-flex",
                                                u"box",
                                                u""};
constexpr const char16_t *kRubyValues[] = {
    u"ruby", u"ruby-base", u"ruby-text", u"ruby-base-container", u"ruby-text-container", u""};
constexpr const char16_t *kOldFlexbox[] = {u"box", u"-webkit-box", u"-moz-box", u""};
// Lengths are not listed because the matcher accepts them through its type mask. These are just
// the words allowed besides them.
constexpr const char16_t *kRowHeightWords[] = {u"auto", u"*", u""};
// Lengths and minmax() come in through the type mask in the same way.
constexpr const char16_t *kColumnWidthWords[] = {u"*", u"max-content", u"min-content", u"fit-content", u""};
// The DOCTYPE bits of the languages with ruby markup.
constexpr uint32_t kRubyMarkupDocTypes = doctype::kHtml5OrNone;
// The engine state bit of the error-promotion mode.
constexpr uint32_t kPromotionMode = enginestate::kVendorPrefixesNotSilent;
// Only matching is asked: the current token, a yes-or-no answer, nothing posted.
constexpr uint32_t kTrialCurrent = matchopt::kUseCurrentToken | matchopt::kBooleanResult | matchopt::kTrialMatch;

// The list must be non-null and end with an empty string. An empty text never matches, because the
// loop stops at that end mark before comparing it.
bool inList(std::u16string_view text, const char16_t *const *list)
{
    for (; **list; ++list)
        if (cc::equalsNoCase(text, *list))
            return true;
    return false;
}

bool isUnquoted(const StyleTokenW *token, const char16_t *text)
{
    // A null token counts as no match, so callers can pass the result of a peek at the end of the
    // list directly.
    return token && !token->isQuoted() && cc::equalsNoCase(token->view(), text);
}

bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// The next token accepted by the matcher with the keywords and type mask; else not taken.
bool takeMatching(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask)
{
    // The trial options keep the matcher from posting anything, so callers that want a message for
    // a refused token post their own.
    return takeStyleValueToken(declaration, keywords, mask, kTrialCurrent);
}

// Posts the notes for a keyword that has already been accepted, so nothing here changes the result
// of the validation. The caller has to rule out quiet mode first, since it is not tested here.
// Keywords with no note of their own fall through to the last branch and return.
void noteDisplayKeyword(StyleCheckerW &checker, StyleObject &declaration, const StyleTokenW &keyword)
{
    StyleCheckHost &engine = *checker.host;
    const std::u16string_view value = keyword.view();
    const StrStoreW property(declaration.nameText());
    const LocationRecord atValue = StyleCheckerW::locationOfToken(declaration.valueToken());
    if (cc::equalsNoCase(value, u"flex") || cc::equalsNoCase(value, u"inline-flex")) {
        checker.reportFlexboxCompat(declaration);
    } else if (inList(value, kRubyValues)) {
        // The message limit is asked last, so the count is left alone when the accessibility
        // option is off or the document type has no ruby markup.
        if (parts::optionOn(engine, optflag::kAccessibility) && (engine.docTypeFlags() & kRubyMarkupDocTypes) &&
            checker.withinLimit(u"cssdisplayrubyvalueaccess_msgcount", 3)) {
            StrStoreW text(u"When using a language like HTML that supports dedicated ruby markup, use that markup "
                           u"instead of styling arbitrary elements with ruby display values. Use correct markup to "
                           u"ensure that screen readers and non-CSS renderers can interpret the ruby structures. ");
            text << messagePhrase(phrase::kShownUpTo3Times);
            checker.postWithFlags(0x11, findingtype::kWarning, msgcat::kGenAccess, 2014091701, text, atValue);
        }
        // Independent of the accessibility note above, so a single ruby value can produce both
        // messages.
        if (checker.programFlag(610) && checker.withinLimit(u"css3displayruby_msgcount", 1)) {
            StrStoreW text(u"[610] The \"ruby\" values for the \"");
            text << property
                 << u"\" property are standard CSS3 (but not CSS1 or CSS 2.1) values. Some browsers may not support "
                    u"this value. Even the newest browsers and user agents may not fully support ruby. "
                 << messagePhrase(phrase::kShownOnlyOnce);
            checker.post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009111705, text, atValue);
        }
    } else if (cc::equalsNoCase(value, u"marker")) {
        if (checker.programFlag(608) && checker.withinLimit(u"css21displaymarker_msgcount", 1)) {
            StrStoreW text(u"[608] The \"marker\" value for the \"");
            text << property
                 << u"\" property is a standard CSS2 (but not CSS 2.1 or CSS3) value. Because this value has been "
                    u"removed in CSS 2.1 due to poor support, we recommend that it not be used. "
                 << messagePhrase(phrase::kShownOnlyOnce);
            checker.post(findingtype::kWarning, msgcat::kCss21Compat, 2009121102, text, atValue);
        }
    } else if (cc::equalsNoCase(value, u"compact")) {
        // No program flag gates this one, unlike "marker", and it is posted as an error rather
        // than a warning.
        if (checker.withinLimit(u"cssdisplaycompact_msgcount", 3)) {
            StrStoreW text(u"The \"compact\" value for the \"");
            text << property
                 << u"\" property is a standard CSS2 (but not CSS 2.1) value. This value was removed from CSS 2.1 "
                    u"due to poor support (and is not back in CSS3). It currently has little or no browser support "
                    u"and should probably not be used. "
                 << messagePhrase(phrase::kShownUpTo3Times);
            checker.post(findingtype::kError, msgcat::kGenCompat, 2014091703, text, atValue);
        }
    } else {
        // What is left is split three ways: the 2009 words, the 2012 "-ms-flexbox", and everything
        // else. Values such as "block", "-webkit-flex" or "-ms-grid" return here without a
        // message.
        const bool old2009 = inList(value, kOldFlexbox);
        if (!old2009 && !cc::equalsNoCase(value, u"-ms-flexbox"))
            return;
        // With errors promoted every use is reported, else the first one only.
        const bool promoted = engine.modeWord() & kPromotionMode;
        // In promotion mode the limit is not consulted at all. Otherwise each syntax has its own
        // key: after "box" is reported, "-webkit-box" stays silent because it shares the key,
        // while "-ms-flexbox" can still be reported once.
        if (!promoted && !checker.withinLimit(old2009 ? u"cssdisplayoldflexboxvalueused_msgcount"
                                                      : u"cssdisplayold_msflexbox_valueused_msgcount",
                                              1))
            return;
        StrStoreW text(u"The \"");
        text << value << u"\" value for the \"" << property;
        if (old2009)
            text << u"\" property is from an old 2009 flexbox syntax. While some browsers may still (somewhat) "
                    u"support the old syntax, any support could be removed in the future. If possible, use (or "
                    u"update to) the new syntax. Visit "
                 << outsidelink::kOldAndNewFlexbox << u" for more information.";
        else
            text << u"\" property is from an obsolete 2012 flexbox syntax supported only by IE10. Note that IE11 "
                    u"supports the new flexbox syntax (although it's buggy) and does not require the -ms- prefix. If "
                    u"possible, use (or update to) the new syntax. Use this old syntax only if IE10 flexbox support "
                    u"is required.";
        // The "only once" remark would be untrue in promotion mode, where each use is reported, so
        // it is added only when the limit applies.
        if (!promoted)
            text << u" " << messagePhrase(phrase::kShownOnlyOnce);
        // The promoted and the limited form carry different message numbers. "box" gives
        // 2016110400 normally and 2016110414 when promoted, and "-ms-flexbox" gives 2017102338 and
        // 2017102337.
        const int32_t id = old2009 ? (promoted ? 2016110414 : 2016110400) : (promoted ? 2017102337 : 2017102338);
        checker.postWithFlags(0x103, findingtype::kWarning, msgcat::kObsolete, id, text, atValue);
    }
}

// Columns of one template string; -1 when it holds a character no template allows.
int templateColumns(std::u16string_view text)
{
    // Blanks are skipped, and each letter, '.' or '@' is one column: "a b." counts 3, while "ab1"
    // returns -1 at the digit. An empty string has 0 columns, which is a valid count.
    int columns = 0;
    for (const char16_t c : text) {
        if (parts::isBlank(c))
            continue;
        if (c == u'.' || c == u'@' || cc::isLetter(c))
            ++columns;
        else
            return -1;
    }
    return columns;
}

} // namespace

// Matches one or more template strings, each with an optional "/" and row height, followed by
// optional column widths. The value is refused only when there is no checker or the next token is
// not a quoted string, and the cursor has not moved then. Once a first string is found the result
// is true, and problems inside the template are posted as messages instead.
bool matchTemplateValue(StyleObject &declaration, int /*mode*/)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    StyleCheckerW *checker = declaration.checker();
    StyleTokenW *token = declaration.getToken_Next_NoAdvance();
    if (!checker || !token || !token->isQuoted())
        return false;
    const bool quiet = isQuiet(declaration);
    // A reference of -1 means that no valid string has been counted yet, which keeps it apart from
    // a real count of 0.
    int reference = -1, largest = 0;
    bool rowHeightError = false;
    // Kept because the layout note at the end is placed on the first string, long after the loop
    // has moved on.
    const StyleTokenW *firstString = token;
    // Template strings, each with an optional "/" and row height.
    while ((token = declaration.getToken_Next_NoAdvance()) && token->isQuoted()) {
        // The string is consumed before it is examined, so an invalid one is reported and the loop
        // still goes on to the next.
        declaration.skipToken();
        const int columns = templateColumns(token->view());
        if (columns < 0) {
            if (!quiet)
                checker->post(findingtype::kError, msgcat::kGeneral, 2010043003,
                              StrStoreW(u"This template <string> is invalid. Template strings may contain letters "
                                        u"(uppercase or lowercase), spaces, and the '@' or '.' characters. Note: "
                                        u"Template strings are case insensitive."),
                              StyleCheckerW::locationOfToken(*token));
        } else if (reference < 0) {
            // The first valid string sets the column count that later ones are compared with. An
            // invalid string leaves it at -1.
            reference = columns;
        } else if (columns != reference && !quiet) {
            StrStoreW text(u"This template <string> has ");
            text << columns << u" columns but the first template <string> has " << reference
                 << u" columns. If this is wanted, then we recommend padding the missing columns with '.' to avoid "
                    u"this message. Note: Technically this is not an error as rows with fewer columns than other "
                    u"rows are implicitly padded with the '.' character.";
            checker->post(findingtype::kWarning, msgcat::kGeneral, 2010043002, text,
                          StyleCheckerW::locationOfToken(*token));
        }
        // An invalid string gives -1, which cannot lower the maximum because that starts at 0.
        largest = std::max(largest, columns);
        const StyleTokenW *slash = declaration.getToken_Next_NoAdvance();
        // The slash is optional. Any other token stays unread and is then seen either as the next
        // string or as the first column width.
        if (!slash || slash->isQuoted() || slash->view() != u"/")
            continue;
        declaration.skipToken();
        const StyleTokenW *height = declaration.getToken_Next_NoAdvance();
        const char16_t *problem = nullptr;
        int32_t id = 0;
        if (!height) {
            problem = u"Missing <row-height> after the '/' character in template.";
            // A successful match has already taken the height, while a refused one is still
            // unread. It is skipped by hand so that reading resumes after the reported token.
            id = 2010043000;
        } else if (!takeMatching(declaration, kRowHeightWords, valuetype::kLength)) {
            declaration.skipToken();
            problem = u"Invalid <row-height> after the '/' character in template.";
            id = 2010043001;
        }
        if (problem) {
            if (!quiet) {
                StrStoreW text(problem);
                text << u" A <row-height> value can be a <length>, auto, or '*' (without the quotes).";
                // When nothing follows the slash there is no height token to point at, so the
                // message is placed on the slash itself.
                checker->post(findingtype::kError, msgcat::kGeneral, id, text,
                              StyleCheckerW::locationOfToken(height ? *height : *slash));
            }
            // Set in quiet mode too, since it also controls the flow: after a bad row height the
            // remaining tokens are not read as column widths.
            rowHeightError = true;
            break;
        }
    }
    // Column widths.
    int widths = 0;
    const StyleTokenW *firstWidth = nullptr, *firstExtra = nullptr;
    // The token is peeked at before the matcher consumes it, so inside the loop it is the width
    // that was just taken.
    while (!rowHeightError && (token = declaration.getToken_Next_NoAdvance()) &&
           takeMatching(declaration, kColumnWidthWords, valuetype::kLength | valuetype::kMinmax)) {
        ++widths;
        if (!firstWidth)
            firstWidth = token;
        // Remembers the first width beyond the widest string. With 3 columns that is the fourth
        // width.
        if (widths == largest + 1)
            firstExtra = token;
    }
    // Nothing is compared when no width is given or when no string had a column. For a widest
    // string of "abc", 2 widths are reported as too few and 5 as too many.
    if (largest > 0 && widths > 0 && widths != largest && !quiet) {
        StrStoreW text;
        if (widths > largest)
            text << u"This template specifies " << widths << u" column widths but the maximum number of columns is "
                 << largest
                 << u". Note: Technically this is not an error as the extra columns widths should be "
                    u"ignored by browsers.";
        else
            text << u"This template specifies only " << widths
                 << u" column widths but the maximum number of columns is " << largest
                 << u". Note: Technically this is not an error as the missing columns widths will be assumed to be "
                    u"'*'.";
        // Both pointers are set when they are needed: a count above the maximum must have passed
        // maximum plus one, and any count above 0 has set the first width.
        checker->post(findingtype::kWarning, msgcat::kGeneral, widths > largest ? 2010050300 : 2010050307, text,
                      StyleCheckerW::locationOfToken(widths > largest ? *firstExtra : *firstWidth));
    }
    declaration.flags |= declflag::kCss3Value;
    // The host may have no variable store. That counts as the variable not being stored, so the
    // layout note is still given.
    const SymbolValueStoreW *symbols = checker->host->storedVariables();
    int bucket = 0;
    int32_t position = 0;
    if (!quiet && !(symbols && symbols->findIndex(u"css3templatelayoutvalueusedmsg", bucket, position)))
        checker->noteTemplateLayout(*firstString);
    // Tokens that were neither strings nor widths remain after this point, and the frame's
    // leftover check sees them.
    declaration.alignValueCursor();
    return true;
}

bool validateDisplay(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    // In a page context the keywords are never considered and only a template is accepted.
    if (declaration.contextKind == stylectx::kPage)
        return matchTemplateValue(declaration, 4);
    StyleTokenW *keyword = declaration.getToken_Next_NoAdvance();
    // An unknown word also goes to the template matcher, which refuses it because it is not
    // quoted. A quoted string is tried as a template without a keyword before it.
    if (!keyword || keyword->isQuoted() || !inList(keyword->view(), kDisplayKeywords))
        return matchTemplateValue(declaration, 2);
    // The keyword is accepted before any note is considered, so a missing checker or quiet mode
    // drops only the messages.
    declaration.skipToken();
    declaration.alignValueCursor();
    if (cc::equalsNoCase(keyword->view(), u"inline")) {
        // inline may be followed by a template.
        if (declaration.getToken_Next_NoAdvance())
            matchTemplateValue(declaration, 1);
        return true;
    }
    StyleCheckerW *checker = declaration.checker();
    if (checker && !isQuiet(declaration))
        noteDisplayKeyword(*checker, declaration, *keyword);
    return true;
}

// --- Font feature and variation settings

namespace {

bool isTagToken(const StyleTokenW *token)
{
    // A tag is a quoted string of exactly four printable ASCII characters, spaces included. "liga"
    // passes and "lig" does not.
    if (!token || !token->isQuoted() || token->length() != 4)
        return false;
    for (const char16_t c : token->view())
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// "normal" or a comma list of items; a comma not followed by an item is left for the leftover check.
bool settingsList(StyleObject &declaration, PropertyValueValidator item)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    // An empty list yields null here, which is not "normal", and both item matchers refuse a null
    // token, so the value fails without a separate test.
    const StyleTokenW *first = declaration.getToken_Next_NoAdvance();
    if (isUnquoted(first, u"normal")) {
        declaration.skipToken();
        declaration.alignValueCursor();
        return true;
    }
    // Nothing is restored here on failure, so an item matcher must leave the cursor where it was
    // when it refuses. Both matchers passed in do that.
    if (!item(declaration))
        return false;
    for (;;) {
        // Reading the comma moves the cursor, so this position is needed in two cases: the token
        // is not a comma, or no item follows it. For "liga" followed by a lone comma, the list
        // ends with the comma unread.
        const uint32_t beforeComma = declaration.tokenCursor;
        const StyleTokenW *comma = declaration.getToken_Next();
        if (!comma || comma->isQuoted() || comma->view() != u",") {
            declaration.tokenCursor = beforeComma;
            break;
        }
        if (!item(declaration)) {
            declaration.tokenCursor = beforeComma;
            break;
        }
    }
    declaration.alignValueCursor();
    return true;
}

} // namespace

// Expects the declaration to be tokenized already, which settingsList sees to. An unrecognized tag
// only earns a warning and still matches, so the feature list never decides whether a value is
// valid.
bool matchFontFeatureTag(StyleObject &declaration)
{
    StyleTokenW *tag = declaration.getToken_Next_NoAdvance();
    if (!isTagToken(tag))
        return false;
    StyleCheckerW *checker = declaration.checker();
    const StrStoreW text(tag->view());
    if (checker && !isQuiet(declaration) && !isOpenTypeFeatureTag(&text)) {
        StrStoreW message(u"The OpenType feature tag \"");
        message << text << u"\" is not a recognized feature tag. Ensure that this feature tag is correct. Visit "
                << outsidelink::kOpenTypeFeatures << u" for a list of features.";
        checker->post(findingtype::kWarning, msgcat::kGeneral, 2018090402, message,
                      StyleCheckerW::locationOfToken(*tag));
    }
    declaration.skipToken();
    static constexpr const char16_t *kOnOff[] = {u"on", u"off", u""};
    // The value after the tag is optional. A comma or any other token that does not match stays
    // for settingsList, and the tag alone is enough.
    if (declaration.getToken_Next_NoAdvance())
        takeMatching(declaration, kOnOff, valuetype::kInteger);
    return true;
}

bool matchFontVariationAxis(StyleObject &declaration)
{
    // Unlike a feature tag, an axis needs its number. With the tag alone the attempt is not kept,
    // so the skip over the tag is undone and the item counts as unread.
    ParseAttempt attempt(declaration);
    if (!isTagToken(declaration.getToken_Next_NoAdvance()))
        return false;
    declaration.skipToken();
    if (takeMatching(declaration, nullptr, valuetype::kNumber))
        return attempt.keep();
    return false;
}

bool matchFontFeatureTagList(StyleObject &declaration)
{
    // Both settings properties share one list walk and differ only in the item matcher, so a
    // change to the comma or "normal" handling reaches both.
    return settingsList(declaration, matchFontFeatureTag);
}

bool matchFontVariationSettingsValue(StyleObject &declaration)
{
    return settingsList(declaration, matchFontVariationAxis);
}

// --- Unicode ranges

namespace {

uint32_t hexNumber(std::u16string_view digits)
{
    // Each digit shifts the sum by four bits: "1F" gives 1, then 1 * 16 + 15 = 31. Characters are
    // not checked here, so the text must have passed isRangeHex before.
    uint32_t value = 0;
    for (const char16_t c : digits)
        value = value * 16 + uint32_t(cc::isAsciiDigit(c) ? c - u'0' : cc::asciiLower(c) - u'a' + 10);
    return value;
}

bool isRangeHex(std::u16string_view text, uint32_t flags)
{
    // The empty test refuses a range with a missing end, such as "u+25-", where the part after the
    // dash is empty.
    return !text.empty() && StrStoreW(text).isUnicodeRangeHex(flags);
}

} // namespace

bool matchUnicodeRangeItem(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    const StyleTokenW *token = declaration.getToken_Next();
    // At the end of the list no token was consumed, so this path returns without the step back
    // used for a refused token.
    if (!token)
        return false;
    const std::u16string_view text = token->view();
    // The length test comes before the prefix comparison and refuses a bare "u+" that has nothing
    // after it.
    if (!token->isQuoted() && text.size() > 2 && cc::equalsNoCase(text.substr(0, 2), u"u+")) {
        const std::u16string_view rest = text.substr(2);
        const size_t dash = rest.find(u'-');
        if (dash == std::u16string_view::npos) {
            // A single value is checked with flag 1, while the two ends of a range below are
            // checked with 0. Keep the two calls distinct.
            if (isRangeHex(rest, 1))
                return true;
        } else {
            const std::u16string_view from = rest.substr(0, dash), to = rest.substr(dash + 1);
            // The order of the tests matters, as hexNumber relies on both ends having been
            // checked. "u+25-FF" compares 255 with 37 and passes, "u+FF-25" is refused, and equal
            // ends are allowed.
            if (isRangeHex(from, 0) && isRangeHex(to, 0) && hexNumber(to) >= hexNumber(from))
                return true;
        }
    }
    // Puts back the one token consumed above, so the caller finds the cursor unmoved after a
    // refusal.
    --declaration.tokenCursor;
    return false;
}

} // namespace vtl
