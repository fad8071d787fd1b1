// The value validators of the text, list, text-decoration, text-emphasis, transform, transition,
// mask-border and size-limit properties and of a few others, with the advice some of them give:
// the unitless line-height tip, letter-spacing accessibility, deprecated values (blink,
// break-word), CSS2-only and string list markers and browser support. They read the declaration's
// token list; on acceptance the value cursor goes to the first token not taken, so that the frame's
// leftover check reports the rest, and on rejection the token cursor goes back to where it was.
// The items and notes they share with other families are reached through the check registry.
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "options/OptionSet.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace vtl {

namespace {

using namespace valuetype;

using validatorpattern::checkerOf;
using validatorpattern::ensureTokenized;
using validatorpattern::itemList;
using validatorpattern::kCurrentTokenTest;
using validatorpattern::kListTokenTest;
using validatorpattern::tokenList;

// The options of the mask-border number lists.
constexpr uint32_t kBorderNumberOptions =
    matchopt::kReportInvalid | matchopt::kNoNegativeNumber | matchopt::kNonNegativeOnly;

// The helpers that post advice ask this first, because a quiet declaration is still matched in
// full but must leave no message behind.
bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// An engine without a validator object counts as having the option off, so callers need no null
// test of their own.
bool optionOn(const StyleCheckHost &engine, int32_t group, uint32_t mask)
{
    return engine.validatorObject() && engine.validatorObject()->flagValue(group, mask) > 0;
}

bool optionOn(const StyleCheckHost &engine, OptionFlag flag)
{
    return optionOn(engine, flag.group, flag.mask);
}

bool accessibilityOn(StyleObject &declaration)
{
    return optionOn(*checkerOf(declaration).host, optflag::kAccessibility);
}

// Undoes exactly one getToken_Next. The cursor is unsigned, so the test for 0 keeps it from
// wrapping round to a huge index. Whoever has taken more than one token needs a ParseAttempt or a
// saved cursor instead.
void stepBack(StyleObject &declaration)
{
    if (declaration.tokenCursor > 0)
        --declaration.tokenCursor;
}

// Brings the value cursor into line with the token cursor, which is how the frame learns what was
// taken. It returns true without condition so that validators can end in "matched &&
// accept(declaration)"; a rejected value then never moves the value cursor.
bool accept(StyleObject &declaration)
{
    declaration.alignValueCursor();
    return true;
}

// Keyword lists have no length: an empty string ends them, and one without it would be read past
// its end. A null list is allowed here and holds nothing.
bool inList(std::u16string_view text, const char16_t *const *list)
{
    for (; list && **list; ++list)
        if (cc::equalsNoCase(text, *list))
            return true;
    return false;
}

// The index of the unquoted token's keyword in the list, -1 for none.
int keywordIndex(const StyleTokenW &token, const char16_t *const *list)
{
    // A quoted token never counts as a keyword, so the string "none" is not the value none.
    // Callers rely on this to let strings fall through to their own branch.
    if (token.isQuoted())
        return -1;
    for (int i = 0; list[i] && *list[i]; ++i)
        if (cc::equalsNoCase(token.view(), list[i]))
            return i;
    return -1;
}

// The next list token when it is one of the keywords (taken); otherwise nothing is taken.
StyleTokenW *nextKeyword(StyleObject &declaration, const char16_t *const *keywords)
{
    // Each helper makes sure of the token list before it reads from it, so a validator may start
    // with whichever helper it likes. Repeated calls are expected.
    ensureTokenized(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return nullptr;
    // On success the cursor stays behind the keyword, and the caller still has to call accept().
    // On failure the single token is given back, so several nextKeyword calls can be tried in a
    // row on the same token.
    if (keywordIndex(*token, keywords) >= 0)
        return token;
    stepBack(declaration);
    return nullptr;
}

// The next list token through the value matcher with the list-token test.
bool nextMatches(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t options = 0,
                 StyleNumberRange *range = nullptr)
{
    ensureTokenized(declaration);
    if (!declaration.getToken_Next())
        return false;
    // getToken_Next has made the token the current one, and checkValueToken tests that one. Only a
    // result above 0 is a match; anything else gives the token back so that the next alternative
    // starts from the same place.
    if (checkerOf(declaration).checkValueToken(declaration, keywords, mask, options | kListTokenTest, range) > 0)
        return true;
    stepBack(declaration);
    return false;
}

// From min to max tokens of the mask, starting with the next list token.
bool nextRun(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t min, uint32_t max,
             uint32_t options = 0)
{
    ensureTokenized(declaration);
    // A run may take several tokens before it fails, so one stepBack would not be enough. The
    // attempt covers the whole run, and only keep() makes the new cursor position stand.
    ParseAttempt attempt(declaration);
    if (!declaration.getToken_Next())
        return false;
    if (checkerOf(declaration).checkValueTokenRun(declaration, keywords, mask, min, max, options | kListTokenTest))
        return attempt.keep();
    return false;
}

// A blank-separated list of tokens tested by keywords and mask.
bool typeList(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t min, uint32_t max,
              uint32_t options)
{
    // The order of the numbers changes here: this helper takes min, max and options, while
    // tokenList takes options, min and max. They are all plain integers, so a mix-up would compile
    // without complaint.
    return tokenList(declaration, StyleValueListSpec::kTypeRun, keywords, mask, options, min, max);
}

// Looks the check up by name and calls it at once, so the name must be one that the registry
// holds. It is a string, and a misspelling shows up only when the program runs.
bool item(StyleObject &declaration, std::u16string_view name)
{
    ensureTokenized(declaration);
    return findItemCheck(name)(declaration);
}

// Up to max tokens, each a keyword of a group not used yet; the first that fits no unused group is
// left. The bits of the groups used.
uint32_t keywordsInAnyOrder(StyleObject &declaration, std::initializer_list<const char16_t *const *> groups, size_t max)
{
    // With the groups over/under and right/left, "right over" sets bit 1 and then bit 0 and gives
    // 3. For "over under" the second token belongs to a group already used, so it is given back
    // and the result is 1.
    ensureTokenized(declaration);
    uint32_t used = 0;
    for (size_t n = 0; n < max; ++n) {
        StyleTokenW *token = declaration.getToken_Next();
        if (!token)
            break;
        // The bit moves along with the group, so the order of the groups in the call decides what
        // the caller's masks mean. Reordering the list means changing those masks too.
        uint32_t bit = 1;
        bool found = false;
        for (const char16_t *const *group : groups) {
            if (!(used & bit) && keywordIndex(*token, group) >= 0) {
                found = true;
                break;
            }
            bit <<= 1;
        }
        // The token that fits nowhere goes back to the list, where the caller or the leftover
        // check will find it. What was matched before it stays matched.
        if (!found) {
            stepBack(declaration);
            break;
        }
        used |= bit;
    }
    return used;
}

// The first position tries the parts in order, each later one the parts not matched yet; a
// position where none matches ends the loop. The bits of the parts matched.
uint32_t matchParts(StyleObject &declaration, std::initializer_list<PropertyValueValidator> parts, size_t positions)
{
    // For list-style "none none" the type takes the first word. At the second position the type is
    // used up, the position refuses and the image takes it, so the result is 0x5. The third
    // position finds nothing and ends the loop.
    ensureTokenized(declaration);
    uint32_t matched = 0;
    for (size_t n = 0; n < positions; ++n) {
        uint32_t bit = 1;
        bool found = false;
        for (const PropertyValueValidator part : parts) {
            // A part that refuses must leave the token cursor where it found it, because the next
            // part is tried from the same place. A part already matched is not called again, so
            // its notes are not posted twice by this loop.
            if (!(matched & bit) && part(declaration)) {
                found = true;
                break;
            }
            bit <<= 1;
        }
        if (!found)
            break;
        matched |= bit;
    }
    return matched;
}

// A vendor-prefixed property that exists only with -ms-: any other form is taken unchecked.
bool msPrefixed(StyleObject &declaration)
{
    // False does not mean a rejected value: callers answer it by returning true, so that the
    // declaration passes with its value marked as unchecked.
    if (declaration.vendorPrefixKind == vendorkind::kMs)
        return true;
    declaration.flags |= declflag::kValueUnchecked;
    return false;
}

// --- Notes

LocationRecord atToken(const StyleTokenW &token)
{
    return StyleCheckerW::locationOfToken(token);
}

// Prefers the property name as the place to report. When its written form carries no location, the
// value token is used instead.
LocationRecord atName(const StyleObject &declaration)
{
    return declaration.nameToken().writtenForm().hasLocationData()
               ? StyleCheckerW::locationOfToken(declaration.nameToken())
               : StyleCheckerW::locationOfToken(declaration.valueToken());
}

// The defaults make a compatibility warning, so many notes give just the counter, the limit and
// the message id. The fields are filled by position, and their order must not change without the
// callers.
struct Note {
    const char16_t *counter;
    int32_t limit;
    int32_t msgId;
    uint32_t type = findingtype::kWarning;
    int32_t category = msgcat::kGenCompat;
};

// The counted note with its closing sentence; nothing while the declaration is quiet.
void postNote(StyleObject &declaration, const Note &note, StrStoreW &text, const LocationRecord &where)
{
    StyleCheckerW &checker = checkerOf(declaration);
    // The quiet test stands first, so withinLimit is not even asked for a quiet declaration and a
    // trial match has no effect on the counted messages.
    if (isQuiet(declaration) || !checker.withinLimit(note.counter, note.limit))
        return;
    // The closing sentence knows two cases: a limit of 1 says the message is shown once, any other
    // says up to three times. A note should therefore use 1 or 3, or the text would not fit the
    // limit.
    text.appendWithSpace(messagePhrase(note.limit == 1 ? phrase::kShownOnlyOnce : phrase::kShownUpTo3Times));
    checker.post(note.type, note.category, note.msgId, text, where);
}

// The advice another family gives about a token, found by its name (or its other name).
void runTokenNote(StyleObject &declaration, StyleTokenW &token, std::initializer_list<const char16_t *> names)
{
    if (isQuiet(declaration))
        return;
    // The names are alternatives for one note, tried in order. The first that the registry knows
    // is run and ends the search, so the token gets a single piece of advice. If none is known,
    // nothing is reported.
    for (const char16_t *name : names) {
        if (const PropertyNote note = findPropertyNote(name)) {
            DeclCheckArgs args;
            args.valueToken = &token;
            args.declaration = &declaration;
            // The step carries the name under which the note was found, not the first name asked
            // for.
            PropertyCheckStep step;
            step.name = name;
            note(checkerOf(declaration), args, step);
            return;
        }
    }
}

void reportLinkUnderlineRemoval(StyleObject &declaration, StyleTokenW &token)
{
    runTokenNote(declaration, token, {u"reportLinkUnderlineRemoval", u"noteLinkUnderlineRemoved"});
}

// These one-word lists end in an empty string like the longer ones, because keywordIndex finds the
// end of a list by it.
constexpr const char16_t *kNone[] = {u"none", u""};
constexpr const char16_t *kNormal[] = {u"normal", u""};
constexpr const char16_t *kAuto[] = {u"auto", u""};
constexpr const char16_t *kFlip[] = {u"flip", u""};
constexpr const char16_t *kFill[] = {u"fill", u""};
constexpr const char16_t *kSlash[] = {u"/", u""};

} // namespace

// --- line-height, letter-spacing, word-spacing

namespace {

// Such a value is computed elsewhere, so the line-height tip has nothing to say about its unit.
// Either a mark on the token or the function's name is enough.
bool usesCalcVarOrEnv(const StyleTokenW &token)
{
    static constexpr const char16_t *kFunctions[] = {u"calc", u"var", u"env", u""};
    return (token.functionMarks & (StyleTokenW::kCalcMark | StyleTokenW::kVarMark | StyleTokenW::kEnvMark)) ||
           token.isAnyFunction(kFunctions);
}

// The rule the AMP runtime's own style element made.
bool inMarkedRule(const StyleObject &declaration)
{
    // A declaration without a selector group simply counts as not marked.
    return declaration.selectorGroup && (declaration.selectorGroup->ampRuntime & StyleSelectorGroup::kAmpRuntime);
}

// The number that begins the text; 0 when none does.
double leadingNumber(std::u16string_view text)
{
    // Collects the leading signs, points and digits and lets strtod read them: "1.2em" gives 1.2
    // and "+.5" gives 0.5. An exponent is cut off, so "1e3" gives 1. The kept characters are all
    // ASCII, which makes the narrowing to char exact.
    std::string digits;
    for (const char16_t c : text) {
        if (!(c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9')))
            break;
        digits += char(c);
    }
    return digits.empty() ? 0 : std::strtod(digits.c_str(), nullptr);
}

} // namespace

bool validateLineHeight(StyleObject &declaration)
{
    ensureTokenized(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    StyleCheckerW &checker = checkerOf(declaration);
    StyleNumberRange range;
    // Length and percentage are tried before the number because they alone earn the tip. Negative
    // values are refused in both tests.
    if (checker.checkValueToken(declaration, nullptr, kLength | kPercentage,
                                kListTokenTest | matchopt::kNonNegativeOnly, &range) > 0) {
        // A zero length, a value with calc, var or env, and a rule marked as the AMP runtime's own
        // are accepted like the rest but get no tip.
        if (!(range.flags & StyleNumberRange::kZeroLength) && !usesCalcVarOrEnv(*token) && !inMarkedRule(declaration)) {
            StrStoreW text(u"Consider using a unitless <number> value instead of a length or percentage. ");
            text << (checker.extendedMessages()
                         ? u"The used value is the unitless number multiplied by the element's font size. In most "
                           u"cases using a <number> value is the preferred way to set line-height because length "
                           u"and percentage line-heights have poor inheritance behavior."
                         : u"In most cases this is preferred.");
            postNote(declaration,
                     {u"lineheightCSSpropusenumbervalue_msgcount", 1, 2016100302, findingtype::kWarning,
                      msgcat::kStyle},
                     text, atToken(*token));
        }
        return accept(declaration);
    }
    // The token taken above is still the current one, so it is tested a second time without
    // another getToken_Next. The single stepBack at the end therefore undoes everything.
    if (checker.checkValueToken(declaration, kNormal, kNumber, kListTokenTest | matchopt::kNonNegativeOnly) > 0) {
        // Only a number below 1.5 leads to the advice: 1.4 does, 1.5 does not. The value is
        // accepted either way.
        if (leadingNumber(token->view()) < 1.5)
            runTokenNote(declaration, *token, {u"reportLineHeightTooSmall", u"noteLineHeightTooSmall"});
        return accept(declaration);
    }
    stepBack(declaration);
    return false;
}

bool validateLetterSpacing(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNormal))
        return accept(declaration);
    // Exactly one length is taken. More tokens after it are not refused here; they stay in the
    // list for the leftover check.
    if (!nextRun(declaration, nullptr, kLength, 1, 1))
        return false;
    if (accessibilityOn(declaration)) {
        // The WCAG 2.0 option does not decide whether the advice is given, only its form: the
        // criterion is added to the text, and the flags and message id change with it.
        const bool wcag = optionOn(*checkerOf(declaration).host, optflag::kWcag20);
        StrStoreW text(u"When specifying letter-spacing values, be sure to avoid large positive or large negative "
                       u"values that make the text too difficult to read (because there is too much or too little "
                       u"space between letters).");
        if (wcag)
            text.appendWithSpace(u"[AAA, 1.4.8].");
        StyleCheckerW &checker = checkerOf(declaration);
        if (!isQuiet(declaration) && checker.withinLimit(u"cssletterspacingacc148_msgcount", 1)) {
            text.appendWithSpace(messagePhrase(phrase::kShownOnlyOnce));
            // The cursor already stands behind the length, so the token just taken is at the
            // cursor minus 1. The value token serves as the place if that index gives nothing.
            const StyleTokenW *length = declaration.getValueToken(declaration.tokenCursor - 1);
            checker.postWithFlags(wcag ? 0x20011 : 0x11, findingtype::kMessage, msgcat::kWcag20OrGenAccess,
                                  wcag ? 2018061303 : 2018061304, text,
                                  length ? atToken(*length) : atToken(declaration.valueToken()));
        }
    }
    return accept(declaration);
}

bool validateWordSpacing(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNormal) || nextRun(declaration, nullptr, kLength, 1, 1))
        return accept(declaration);
    // The percentage comes last because it alone is marked as CSS3 and gets a support note.
    // "normal" and a length are plain values and have returned by then.
    if (!nextRun(declaration, nullptr, kPercentage, 1, 1))
        return false;
    declaration.flags |= declflag::kCss3Value;
    StrStoreW text(u"The percentage value for the \"");
    text << declaration.nameText() << u"\" property is a valid CSS3 value but is not currently widely supported.";
    // The percentage was the single token taken, so the index before the cursor is valid and
    // points at it.
    postNote(declaration, {u"csswordspacingpercantagevalue_msgcount", 1, 2014092608}, text,
             atToken(*declaration.getValueToken(declaration.tokenCursor - 1)));
    return accept(declaration);
}

// --- Lists

bool validateListStyleType(StyleObject &declaration)
{
    static constexpr const char16_t *kCss21[] = {u"disc",
                                                 u"circle",
                                                 u"square",
                                                 u"decimal",
                                                 u"decimal-leading-zero",
                                                 u"lower-roman",
                                                 u"upper-roman",
                                                 u"lower-greek",
                                                 u"lower-latin",
                                                 u"upper-latin",
                                                 u"armenian",
                                                 u"georgian",
                                                 u"lower-alpha",
                                                 u"upper-alpha",
                                                 u"none",
                                                 u""};
    static constexpr const char16_t *kCss2Only[] = {u"hebrew",         u"cjk-ideographic", u"hiragana", u"katakana",
                                                    u"hiragana-iroha", u"katakana-iroha",  u""};
    static constexpr const char16_t *kMozilla[] = {u"-moz-arabic-indic",
                                                   u"-moz-bengali",
                                                   u"-moz-cjk-earthly-branch",
                                                   u"-moz-cjk-heavenly-stem",
                                                   u"-moz-devanagari",
                                                   u"-moz-ethiopic-halehame",
                                                   u"-moz-ethiopic-halehame-am",
                                                   u"-moz-ethiopic-halehame-ti-er",
                                                   u"-moz-ethiopic-halehame-ti-et",
                                                   u"-moz-ethiopic-numeric",
                                                   u"-moz-gujarati",
                                                   u"-moz-gurmukhi",
                                                   u"-moz-hangul",
                                                   u"-moz-hangul-consonant",
                                                   u"-moz-japanese-formal",
                                                   u"-moz-japanese-informal",
                                                   u"-moz-kannada",
                                                   u"-moz-khmer",
                                                   u"-moz-lao",
                                                   u"-moz-malayalam",
                                                   u"-moz-myanmar",
                                                   u"-moz-oriya",
                                                   u"-moz-persian",
                                                   u"-moz-simp-chinese-formal",
                                                   u"-moz-simp-chinese-informal",
                                                   u"-moz-tamil",
                                                   u"-moz-telugu",
                                                   u"-moz-thai",
                                                   u"-moz-trad-chinese-formal",
                                                   u"-moz-trad-chinese-informal",
                                                   u"-moz-urdu",
                                                   u""};
    ensureTokenized(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // The lists are tried from the plain values to the special ones. A quoted "disc" is not found
    // here, since keywordIndex skips strings, and goes to the string branch below.
    if (keywordIndex(*token, kCss21) >= 0)
        return accept(declaration);
    StyleCheckerW &checker = checkerOf(declaration);
    if (token->isQuoted()) {
        declaration.flags |= declflag::kCss3Value;
        StrStoreW text(u"String values are allowed by CSS3 but are currently not widely supported. For example, only "
                       u"Firefox 39+ currently supports string values as list item markers. String values are not "
                       u"supported by Chrome, Edge, IE, and Safari.");
        postNote(declaration, {u"cssliststyletypestringvalueused_msgcount", 3, 2014091900}, text, atToken(*token));
        return accept(declaration);
    }
    if (keywordIndex(*token, kCss2Only) >= 0) {
        // The program flag governs only the message. The CSS2 values are accepted whether it is on
        // or off.
        if (checker.programFlag(608)) {
            StrStoreW text(
                u"[608] The \"hebrew\", \"cjk-ideographic\", \"hiragana\", \"katakana\", \"hiragana-iroha\", "
                u"and \"katakana-iroha\" values for the \"");
            text << declaration.nameText()
                 << u"\" property are standard CSS2 (but not CSS 2.1) values. Because these values have been removed "
                    u"from CSS 2.1 due to poor support, consider carefully whether to use them.";
            postNote(declaration,
                     {u"css21liststyletypecjkstuff_msgcount", 1, 2007100801, findingtype::kMessage,
                      msgcat::kCss21Compat},
                     text, atToken(*token));
        }
        return accept(declaration);
    }
    // The token's vendor prefix is worked out on demand, so it must be computed before it is
    // compared; otherwise a token not looked at yet would fail the Mozilla test.
    if (token->vendorPrefixKind == vendorkind::kNotComputed)
        token->computeVendorPrefix();
    if (token->vendorPrefixKind == vendorkind::kMoz && keywordIndex(*token, kMozilla) >= 0)
        return accept(declaration);
    stepBack(declaration);
    return false;
}

bool validateListStylePosition(StyleObject &declaration)
{
    static constexpr const char16_t *kPositions[] = {u"inside", u"outside", u""};
    return nextKeyword(declaration, kPositions) && accept(declaration);
}

bool validateListStyleImage(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    if (!item(declaration, u"matchImageToken"))
        return false;
    // The gradient flag is looked at only after the image check has accepted the token, and turns
    // the declaration into one with a CSS3 value.
    if (declaration.flags & declflag::kGradient)
        declaration.flags |= declflag::kCss3Value;
    return accept(declaration);
}

bool validateListStyle(StyleObject &declaration)
{
    // The type comes before the image, so a single "none" counts as the type. The three parts may
    // stand in any order, each at most once, and one is enough.
    return matchParts(declaration, {validateListStyleType, validateListStylePosition, validateListStyleImage}, 3) &&
           accept(declaration);
}

bool validateQuotes(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    // The strings count in pairs, an opening and a closing mark, so the list's item is a pair and
    // not a single string.
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchQuotePair);
}

bool matchQuotePair(StyleObject &declaration)
{
    ensureTokenized(declaration);
    // If the second token is missing or not a string, the first must go back as well. The attempt
    // sees to that, because keep() is reached only with both strings read.
    ParseAttempt attempt(declaration);
    for (int i = 0; i < 2; ++i) {
        const StyleTokenW *token = declaration.getToken_Next();
        if (!token || !token->isQuoted())
            return false;
    }
    // The value cursor is aligned for each pair, since this check is run as an item of a list and
    // not just at the end of a value.
    declaration.alignValueCursor();
    return attempt.keep();
}

// --- Text

bool validateTextAlign(StyleObject &declaration)
{
    static constexpr const char16_t *kJustified[] = {u"justify", u"justify-all", u""};
    static constexpr const char16_t *kCss21[] = {u"left", u"right", u"center", u"justify", u""};
    static constexpr const char16_t *kCss3[] = {u"start", u"end", u"justify-all", u"match-parent", u""};
    ensureTokenized(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // The advice on justified text is separate from acceptance: "justify" goes on to match the CSS
    // 2.1 list and "justify-all" the CSS3 one. A new justified value has to be added in both
    // places.
    if (accessibilityOn(declaration) && keywordIndex(*token, kJustified) >= 0)
        runTokenNote(declaration, *token, {u"reportJustifiedText", u"noteJustifiedText"});
    if (keywordIndex(*token, kCss21) >= 0)
        return accept(declaration);
    if (keywordIndex(*token, kCss3) >= 0) {
        declaration.flags |= declflag::kCss3Value;
        return accept(declaration);
    }
    // "centre" remains an invalid value. The suggestion is additional help, and the token is given
    // back and refused all the same.
    if (!isQuiet(declaration))
        declaration.reportSpellingSuggestion(u"centre", u"center", 2012111400);
    stepBack(declaration);
    return false;
}

bool validateTextDecorationLine(StyleObject &declaration)
{
    static constexpr const char16_t *kUnderline[] = {u"underline", u""};
    static constexpr const char16_t *kOverline[] = {u"overline", u""};
    static constexpr const char16_t *kLineThrough[] = {u"line-through", u""};
    static constexpr const char16_t *kBlink[] = {u"blink", u""};
    ensureTokenized(declaration);
    // The keywords are matched by a helper that returns only bits, so the start is remembered to
    // find the tokens again for the notes.
    const uint32_t start = declaration.tokenCursor;
    if (StyleTokenW *none = nextKeyword(declaration, kNone)) {
        reportLinkUnderlineRemoval(declaration, *none);
        return accept(declaration);
    }
    // Bit n: the nth keyword list was used.
    constexpr uint32_t kUnderlineUsed = 1u << 0, kBlinkUsed = 1u << 3;
    // "underline overline" gives 0x3. A repeated keyword finds its list already used and is left
    // over, as is anything after it.
    const uint32_t used = keywordsInAnyOrder(declaration, {kUnderline, kOverline, kLineThrough, kBlink}, 4);
    if (!used)
        return false;
    StyleTokenW &first = *declaration.getValueToken(start);
    if (used & kBlinkUsed) {
        StyleTokenW *blink = &first;
        // The bits tell that "blink" occurred but not where. The tokens from the start to the
        // cursor are exactly those taken, so the search stays inside them and moves the note from
        // the first keyword to the right one.
        for (uint32_t i = start; i < declaration.tokenCursor; ++i)
            if (keywordIndex(*declaration.getValueToken(i), kBlink) >= 0)
                blink = declaration.getValueToken(i);
        StrStoreW text(u"The \"blink\" value is deprecated in favor of CSS animations. Furthermore, no current major "
                       u"browser supports the \"blink\" value. Visit ");
        text << outsidelink::kBlinkAlternatives << u" for alternatives.";
        postNote(declaration,
                 {u"csstextdecorlineblinkdep_msgcount", 1, 2013121305, findingtype::kWarning, msgcat::kDeprecated},
                 text, atToken(*blink));
    }
    // A value such as "overline" also takes the underline off a link, just as "none" does, so it
    // gets the same advice, placed at the first keyword. "overline underline" sets bit 0 and gets
    // none.
    if (!(used & kUnderlineUsed))
        reportLinkUnderlineRemoval(declaration, first);
    return accept(declaration);
}

bool validateTextDecorationStyle(StyleObject &declaration)
{
    static constexpr const char16_t *kStyles[] = {u"solid", u"double", u"dotted", u"dashed", u"wavy", u""};
    return nextKeyword(declaration, kStyles) && accept(declaration);
}

bool validateTextDecorationColor(StyleObject &declaration)
{
    return nextRun(declaration, nullptr, kColor, 1, 1) && accept(declaration);
}

bool validateTextEmphasisColor(StyleObject &declaration)
{
    return validateTextDecorationColor(declaration);
}

bool validateTextDecoration(StyleObject &declaration)
{
    const uint32_t matched =
        matchParts(declaration, {validateTextDecorationLine, validateTextDecorationStyle, validateTextDecorationColor},
                   3);
    if (!matched)
        return false;
    // Bit n: the nth part matched; the style and the colour are CSS3.
    constexpr uint32_t kStyleOrColour = (1u << 1) | (1u << 2);
    // For "underline red" the line matches as bit 0 and the colour as bit 2, giving 0x5. Masked
    // with 0x6 this leaves 0x4, so the value is marked as CSS3; "underline" alone leaves 0.
    if (matched & kStyleOrColour)
        declaration.flags |= declflag::kCss3Value;
    return accept(declaration);
}

bool validateTextDecorationSkip(StyleObject &declaration)
{
    static constexpr const char16_t *kObjects[] = {u"objects", u""};
    static constexpr const char16_t *kSpaces[] = {u"spaces", u""};
    static constexpr const char16_t *kInk[] = {u"ink", u""};
    static constexpr const char16_t *kEdges[] = {u"edges", u""};
    static constexpr const char16_t *kBoxDecoration[] = {u"box-decoration", u""};
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    // "none" stands alone and was handled above. The five words here may come in any order, each
    // once, and at least one is needed.
    return keywordsInAnyOrder(declaration, {kObjects, kSpaces, kInk, kEdges, kBoxDecoration}, 5) && accept(declaration);
}

bool validateTextEmphasisStyle(StyleObject &declaration)
{
    static constexpr const char16_t *kFills[] = {u"filled", u"open", u""};
    static constexpr const char16_t *kShapes[] = {u"dot", u"circle", u"double-circle", u"triangle", u"sesame", u""};
    ensureTokenized(declaration);
    ParseAttempt attempt(declaration);
    if (const StyleTokenW *token = declaration.getToken_Next(); token && token->isQuoted()) {
        // The token was read only to see whether it is a string. nextRun takes the next token
        // itself, so the attempt has to go back to the start first.
        attempt.restart();
        if (nextRun(declaration, nullptr, kString, 1, 1))
            return accept(declaration) && attempt.keep();
    }
    // The look ahead has moved the cursor even when the token was no string, so the keywords too
    // must begin from the start again.
    attempt.restart();
    if (nextKeyword(declaration, kNone))
        return accept(declaration) && attempt.keep();
    // A fill, a shape or both are accepted, in either order: "filled dot", "dot filled" and "dot"
    // all match, while "dot circle" leaves "circle" over.
    return keywordsInAnyOrder(declaration, {kFills, kShapes}, 2) && accept(declaration) && attempt.keep();
}

bool validateTextEmphasis(StyleObject &declaration)
{
    if (validateTextEmphasisStyle(declaration)) {
        // The second half is optional, so its result is ignored on purpose. If it refuses, the
        // cursor stays behind the first half and that alone is accepted.
        validateTextEmphasisColor(declaration);
        return accept(declaration);
    }
    if (validateTextEmphasisColor(declaration)) {
        validateTextEmphasisStyle(declaration);
        return accept(declaration);
    }
    return false;
}

bool validateTextEmphasisPosition(StyleObject &declaration)
{
    static constexpr const char16_t *kOverUnder[] = {u"over", u"under", u""};
    static constexpr const char16_t *kRightLeft[] = {u"right", u"left", u""};
    ensureTokenized(declaration);
    ParseAttempt attempt(declaration);
    // Both groups are required, unlike in the other uses of this helper. "over" alone gives 0x1
    // and is refused, and the attempt then gives the keyword back.
    if (keywordsInAnyOrder(declaration, {kOverUnder, kRightLeft}, 2) == 0x3)
        return accept(declaration) && attempt.keep();
    return false;
}

bool validateTextTransform(StyleObject &declaration)
{
    static constexpr const char16_t *kCases[] = {u"capitalize", u"uppercase", u"lowercase", u"none", u""};
    static constexpr const char16_t *kFullWidth[] = {u"full-width", u""};
    if (nextKeyword(declaration, kCases))
        return accept(declaration);
    // "full-width" has a list of its own because it alone gets the support note; the older case
    // keywords are accepted above without a word.
    StyleTokenW *token = nextKeyword(declaration, kFullWidth);
    if (!token)
        return false;
    StrStoreW text(u"The \"");
    text << token->writtenForm().view() << u"\" value for the \"" << declaration.nameText()
         << u"\" property is a CSS3 value but is not widely supported. Only Firefox 19+ currently supports this "
            u"value. Chrome, Internet Explorer, Opera, and Safari do not support this value.";
    postNote(declaration, {u"csstexttransformfull-widthvalue_msgcount", 1, 2014092500}, text, atToken(*token));
    return accept(declaration);
}

bool validateTextIndent(StyleObject &declaration)
{
    static constexpr const char16_t *kParts[] = {u"matchTextIndentLength", u"matchHangingKeyword",
                                                 u"matchEachLineKeyword"};
    ensureTokenized(declaration);
    uint32_t matched = 0;
    for (int position = 0; position < 3; ++position) {
        bool found = false;
        // The same scheme as matchParts, written out because these checks are found by name in the
        // registry. When "hanging" follows a length, part 0 gives bit 0, part 1 gives bit 1, and
        // matched is 0x3.
        for (uint32_t part = 0; part < 3 && !found; ++part)
            if (!(matched & (1u << part)) && item(declaration, kParts[part])) {
                matched |= 1u << part;
                found = true;
            }
        if (!found)
            break;
    }
    if (!matched)
        return false;
    // These are bits 1 and 2, from the places in kParts, so reordering that array means changing
    // this mask. A length alone is 0x1 and posts no note.
    constexpr uint32_t kHangingOrEachLine = (1u << 1) | (1u << 2); // of kParts
    if (matched & kHangingOrEachLine) {
        StrStoreW text(u"The value for the \"");
        text << declaration.nameText()
             << u"\" property contains \"hanging\" and/or \"each-line\". These are valid CSS3 values but are not "
                u"currently supported by any major browser and using them may invalidate the entire declaration.";
        postNote(declaration, {u"csstextindenthangingoreach-line_msgcount", 1, 2014092407}, text,
                 atToken(declaration.valueToken()));
    }
    return accept(declaration);
}

bool validateTextCombineUpright(StyleObject &declaration)
{
    static constexpr const char16_t *kNoneAll[] = {u"none", u"all", u""};
    static constexpr const char16_t *kDigits[] = {u"digits", u""};
    ensureTokenized(declaration);
    ParseAttempt attempt(declaration);
    if (nextKeyword(declaration, kNoneAll))
        return accept(declaration) && attempt.keep();
    if (!nextKeyword(declaration, kDigits))
        return false;
    // The number after "digits" is optional. Without it the value is complete.
    const StyleTokenW *count = declaration.getToken_Next();
    if (!count)
        return accept(declaration) && attempt.keep();
    const std::u16string_view text = count->view();
    // The test is on the written text, not on the numeric value: "+2" and "2.0" are not plain
    // digits and are treated as tokens that do not belong to the value.
    const bool unsignedInteger =
        !count->isQuoted() && !text.empty() && text.find_first_not_of(u"0123456789") == std::u16string_view::npos;
    if (!unsignedInteger) {
        // Something other than a digit count does not spoil "digits" itself. It is given back and
        // left for the leftover check.
        stepBack(declaration);
        return accept(declaration) && attempt.keep();
    }
    // "digits 3" is accepted. "digits 5" is refused as a whole, and so is "digits 02", because the
    // text is compared and not the number. The attempt then gives back both tokens.
    if (text == u"2" || text == u"3" || text == u"4")
        return accept(declaration) && attempt.keep();
    return false;
}

bool validateTextStroke(StyleObject &declaration)
{
    static constexpr const char16_t *kWidths[] = {u"thin", u"medium", u"thick", u""};
    if (nextMatches(declaration, kWidths, kLength)) {
        // Width and colour may come in either order and the second is optional, so its result is
        // ignored. Each branch asks for the other kind, which keeps two widths or two colours from
        // both being taken.
        nextMatches(declaration, nullptr, kColor);
        return accept(declaration);
    }
    if (nextMatches(declaration, nullptr, kColor)) {
        nextMatches(declaration, kWidths, kLength);
        return accept(declaration);
    }
    return false;
}

bool validateTextUnderlinePosition(StyleObject &declaration)
{
    static constexpr const char16_t *kMsPositions[] = {u"above", u"below", u"auto", u"auto-pos", u""};
    static constexpr const char16_t *kUnder[] = {u"under", u""};
    static constexpr const char16_t *kSides[] = {u"left", u"right", u""};
    // The -ms- form has a keyword set of its own and returns here in any case, so "under" and the
    // sides are not accepted with that prefix.
    if (declaration.vendorPrefixKind == vendorkind::kMs)
        return nextKeyword(declaration, kMsPositions) && accept(declaration);
    if (nextKeyword(declaration, kAuto))
        return accept(declaration);
    return keywordsInAnyOrder(declaration, {kUnder, kSides}, 2) && accept(declaration);
}

bool validateTextShadow(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    // The commas and the repetition are the list helper's work; the registered check deals with a
    // single shadow. "none" is tried first and cannot be one item among others.
    return itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(u"matchTextShadowItem"));
}

bool validateWordBreak(StyleObject &declaration)
{
    static constexpr const char16_t *kBreakWord[] = {u"break-word", u""};
    static constexpr const char16_t *kBreaks[] = {u"normal", u"keep-all", u"break-all", u""};
    StyleCheckerW &checker = checkerOf(declaration);
    if (checker.standardsMode()) {
        // Deprecated, and still a value of the grammar: refused as the mode's own finding.
        if (StyleTokenW *token = nextKeyword(declaration, kBreakWord)) {
            if (!(declaration.options & declopt::kQuiet))
                checker.post(findingtype::kError, msgcat::kNotStandardsCompliant, -1,
                             StrStoreW(u"The \"break-word\" value is deprecated and therefore is not "
                                       u"standards-compliant (standards-compliant mode is on)."),
                             atToken(*token));
            return false;
        }
    } else {
        if (StyleTokenW *token = nextKeyword(declaration, kBreakWord)) {
            StrStoreW text(u"The \"break-word\" value for the \"");
            text << declaration.nameText()
                 << u"\" property is deprecated and should not be used but will probably still work.";
            // Extended messages only add the explanation. The deprecation note itself and the
            // acceptance do not depend on them.
            if (checker.extendedMessages())
                text.appendWithSpace(u"This value has the same effect as \"word-break: normal\" and \"overflow-wrap: "
                                     u"anywhere\" (regardless of the actual value of the \"overflow-wrap\" "
                                     u"property).");
            postNote(declaration,
                     {u"csswordbreakbreakwordvalue_msgcount", 1, 2019122700, findingtype::kWarning,
                      msgcat::kDeprecated},
                     text, atToken(*token));
            return accept(declaration);
        }
    }
    // The remaining keywords are tested on the current token by checkValueTokenTypes and not
    // through nextKeyword. This path therefore returns the checker's answer without calling
    // accept().
    return checker.checkValueTokenTypes(declaration, kBreaks, kCurrentTokenTest) > 0;
}

bool validatePaintOrder(StyleObject &declaration)
{
    static constexpr const char16_t *kFillPart[] = {u"fill", u""};
    static constexpr const char16_t *kStroke[] = {u"stroke", u""};
    static constexpr const char16_t *kMarkers[] = {u"markers", u""};
    StrStoreW text(u"The \"");
    text << declaration.nameText()
         << u"\" property is an SVG 2 property that is supported by current versions of Chrome, Firefox, Opera, and "
            u"Safari but is not currently supported by Internet Explorer and Edge.";
    // The note is about the property and not its value, so it is posted before the value is read,
    // even if the value is then refused, and placed at the name.
    postNote(declaration, {u"svgpaintorderused_msgcount", 1, 2016051209}, text, atName(declaration));
    if (nextKeyword(declaration, kNormal))
        return accept(declaration);
    return keywordsInAnyOrder(declaration, {kFillPart, kStroke, kMarkers}, 3) && accept(declaration);
}

bool validateWillChange(StyleObject &declaration)
{
    StrStoreW text(u"The \"will-change\" property is intended to be used as a last resort to try to improve "
                   u"performance. It is recommended that it not be used unless necessary. When used it should be used "
                   u"sparingly. Visit ");
    text << outsidelink::kCssWillChange << u" for more information.";
    // As with paint-order, the tip concerns the use of the property at all, so it comes before the
    // value is tested and does not depend on the result.
    postNote(declaration, {u"csspropwillchangetip_msgcount", 1, 2017101914, findingtype::kMessage, msgcat::kTips}, text,
             atName(declaration));
    if (nextKeyword(declaration, kAuto))
        return accept(declaration);
    return itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(u"matchWillChangeItem"));
}

// --- Size limits

bool validateMaxBlockSize(StyleObject &declaration)
{
    // The function serves a family of minimum and maximum sizes and tells them apart by the
    // declaration's name. Lengths and percentages, the size keywords and, by name, "none" or
    // "auto" are the possible values.
    static constexpr const char16_t *kSizing[] = {u"fill", u"max-content", u"min-content", u"fit-content", u""};
    static constexpr const char16_t *kLogicalLimits[] = {u"max-block-size", u"max-inline-size", u"min-block-size",
                                                         u"min-inline-size", u""};
    static constexpr const char16_t *kAutoMinimums[] = {u"min-height", u"min-logical-height", u"min-logical-width",
                                                        u"min-width", u""};
    // The minimum and maximum sizes are never negative.
    if (nextMatches(declaration, nullptr, kLength | kPercentage, matchopt::kNonNegativeOnly))
        return accept(declaration);
    std::u16string_view name;
    // The comparisons below need the bare name, so that a prefixed max-width is still seen as
    // beginning with "max-". Whether there was a prefix is kept apart, because it decides about
    // the CSS3 mark.
    splitVendorPrefix(declaration.nameText(), &name);
    const bool prefixed = declaration.vendorPrefixKind != vendorkind::kNone;
    // The name is tested before the keyword, so the token is not taken for a property that has no
    // such value: "max-width: none" is accepted, "min-width: none" is not.
    if (cc::startsWithNoCase(name, u"max-") && nextKeyword(declaration, kNone))
        return accept(declaration);
    if (nextKeyword(declaration, kSizing)) {
        // The CSS3 mark singles out newer values on older properties. The four logical sizes are
        // not marked for these keywords, and neither is a property with a vendor prefix.
        if (!inList(name, kLogicalLimits) && !prefixed)
            declaration.flags |= declflag::kCss3Value;
        return accept(declaration);
    }
    // "auto" is the counterpart of "none" for the minimum sizes, but only for the names listed:
    // "min-width: auto" is accepted and marked, "max-width: auto" is refused.
    if (inList(name, kAutoMinimums) && nextKeyword(declaration, kAuto)) {
        if (!prefixed)
            declaration.flags |= declflag::kCss3Value;
        return accept(declaration);
    }
    return false;
}

// --- Transforms and transitions

bool validateTransform(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    const StyleItemCheck function = findItemCheck(u"matchTransformFunction");
    ensureTokenized(declaration);
    int count = 0;
    // Each function must move the token cursor. Without that test a check that accepted without
    // taking a token would keep the loop running for ever. The functions follow one another
    // without commas.
    for (uint32_t before = declaration.tokenCursor; function(declaration) && declaration.tokenCursor > before;
         before = declaration.tokenCursor)
        ++count;
    // The first token that is no transform function ends the loop and is left over; with no
    // function at all the value is refused.
    return count > 0 && accept(declaration);
}

namespace {

// Times separated by one-character commas; a comma without a time after it is left over.
bool timeList(StyleObject &declaration, uint32_t timeType)
{
    // The first time is required. From then on the function can only succeed, and the question is
    // merely how much of the list it takes.
    if (!nextRun(declaration, nullptr, timeType, 1, 1))
        return false;
    for (;;) {
        // The position is saved before the comma, because the comma and the time after it are
        // taken together or not at all. For "1s, 2s," the cursor goes back to the last comma,
        // which is then reported as left over.
        const uint32_t before = declaration.tokenCursor;
        const StyleTokenW *comma = declaration.getToken_Next();
        if (!comma || comma->isQuoted() || comma->view() != u"," || !nextRun(declaration, nullptr, timeType, 1, 1)) {
            declaration.tokenCursor = before;
            return accept(declaration);
        }
    }
}

} // namespace

bool validateTransitionDelay(StyleObject &declaration)
{
    // The delay differs from the duration only in the type of time it passes, the signed one; the
    // list itself is the same.
    return timeList(declaration, kSignedTime);
}

bool validateTransitionDuration(StyleObject &declaration)
{
    return timeList(declaration, kTime);
}

bool validateTransitionProperty(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    return itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(u"matchTransitionProperty"));
}

// --- mask-border

bool validateMaskBorderSource(StyleObject &declaration)
{
    return nextMatches(declaration, kNone, kImage) && accept(declaration);
}

bool validateMaskBorderMode(StyleObject &declaration)
{
    static constexpr const char16_t *kModes[] = {u"luminance", u"alpha", u""};
    // With the mask 0 no value type is admitted, so the keywords alone decide.
    return nextMatches(declaration, kModes, 0) && accept(declaration);
}

bool validateMaskBorderSlice(StyleObject &declaration)
{
    if (!typeList(declaration, nullptr, kNumber | kPercentage, 1, 4, kBorderNumberOptions))
        return false;
    // "fill" is read only after the one to four numbers, and its absence is no failure. As the
    // first word it is not accepted, since the list must match first.
    nextKeyword(declaration, kFill);
    return accept(declaration);
}

namespace {

// The slice, then maybe "/" and the widths, then maybe "/" and the outsets; a list that fails
// leaves its "/" unread.
bool matchMaskBorderSlicePart(StyleObject &declaration)
{
    static constexpr const char16_t *kWidthKeywords[] = {u"auto", u""};
    if (!validateMaskBorderSlice(declaration))
        return false;
    // Saved before the "/" is taken. If the widths do not match, the slice still stands by itself
    // and the cursor returns here, so that the "/" is reported as left over.
    const uint32_t beforeWidths = declaration.tokenCursor;
    if (!nextKeyword(declaration, kSlash))
        return accept(declaration);
    if (!typeList(declaration, kWidthKeywords, kLength | kPercentage | kNumber, 1, 4, kBorderNumberOptions)) {
        declaration.tokenCursor = beforeWidths;
        return accept(declaration);
    }
    const uint32_t beforeOutsets = declaration.tokenCursor;
    // In "30 / 10px / 5px" this is the second "/". When there is none, nextKeyword has already
    // given the token back and no reset is needed. The outsets are reached only through the
    // widths, so they cannot be given alone.
    if (nextKeyword(declaration, kSlash) &&
        !typeList(declaration, nullptr, kLength | kNumber, 1, 4, kBorderNumberOptions))
        declaration.tokenCursor = beforeOutsets;
    return accept(declaration);
}

bool matchMaskBorderRepeatPart(StyleObject &declaration)
{
    static constexpr const char16_t *kRepeats[] = {u"stretch", u"repeat", u"round", u"space", u""};
    // One or two keywords and, with the mask 0, nothing else.
    return typeList(declaration, kRepeats, 0, 1, 2, matchopt::kReportInvalid);
}

} // namespace

bool validateMaskBorder(StyleObject &declaration)
{
    // The slice with its widths and outsets counts as one part, because the slashes bind them
    // together. The four parts may come in any order, each once, so "none" or a mode alone is
    // enough.
    return matchParts(declaration,
                      {validateMaskBorderSource, matchMaskBorderSlicePart, matchMaskBorderRepeatPart,
                       validateMaskBorderMode},
                      4) &&
           accept(declaration);
}

// --- The others

bool validateAccelerator(StyleObject &declaration)
{
    return item(declaration, u"matchTrueFalse") && accept(declaration);
}

bool validateAnchorPoint(StyleObject &declaration)
{
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    // The position grammar reads from the frame's current token, the value's first.
    return matchStylePositionPair(declaration);
}

bool validateHyphenateLimitChars(StyleObject &declaration)
{
    // Returning true lets the unprefixed or otherwise prefixed property pass, with msPrefixed
    // having marked its value as unchecked. The two validators below follow the same rule.
    if (!msPrefixed(declaration))
        return true;
    if (nextKeyword(declaration, kAuto))
        return accept(declaration);
    return checkerOf(declaration).checkIntegers(declaration, 1, 3);
}

bool validateHyphenateLimitLines(StyleObject &declaration)
{
    static constexpr const char16_t *kNoLimit[] = {u"no-limit", u""};
    if (!msPrefixed(declaration))
        return true;
    // nextKeyword gives the token back when it is not "no-limit", so the integer is tried on the
    // same token.
    return (nextKeyword(declaration, kNoLimit) || nextRun(declaration, nullptr, kInteger, 1, 1)) && accept(declaration);
}

bool validateHyphenateLimitZone(StyleObject &declaration)
{
    if (!msPrefixed(declaration))
        return true;
    return (nextRun(declaration, nullptr, kPercentage, 1, 1) ||
            nextRun(declaration, nullptr, kLength, 1, 1, matchopt::kNonNegativeOnly)) &&
           accept(declaration);
}

bool validateImageOrientation(StyleObject &declaration)
{
    static constexpr const char16_t *kKeywords[] = {u"flip", u"from-image", u""};
    if (nextKeyword(declaration, kKeywords)) {
        // "flip" and "from-image" standing alone are marked as CSS4 values, whereas an angle
        // alone, tested below, is not.
        declaration.flags |= declflag::kCss4Value;
        return accept(declaration);
    }
    if (!nextRun(declaration, nullptr, kAngle, 1, 1))
        return false;
    // After an angle only "flip" may follow, and it brings the CSS4 mark: "90deg" stays unmarked
    // and "90deg flip" is marked. Any other word is left over.
    if (nextKeyword(declaration, kFlip))
        declaration.flags |= declflag::kCss4Value;
    return accept(declaration);
}

bool validateMarginCollapse(StyleObject &declaration)
{
    static constexpr const char16_t *kKeywords[] = {u"collapse", u"discard", u"separate", u""};
    // One or two of the keywords, and they may be equal, because a run does not keep track of what
    // was used.
    return nextRun(declaration, kKeywords, 0, 1, 2) && accept(declaration);
}

bool validateMarkBefore(StyleObject &declaration)
{
    return nextMatches(declaration, kAuto, kString | kAttr) && accept(declaration);
}

bool validateMark(StyleObject &declaration)
{
    if (!validateMarkBefore(declaration))
        return false;
    // The first mark is required and the second optional. If the second does not match, nothing is
    // taken and the value with one mark is accepted.
    validateMarkBefore(declaration);
    return accept(declaration);
}

bool validateObjectFit(StyleObject &declaration)
{
    static constexpr const char16_t *kFits[] = {u"fill", u"contain", u"cover", u"none", u"scale-down", u""};
    return nextKeyword(declaration, kFits) && accept(declaration);
}

bool validateScrollSnapType(StyleObject &declaration)
{
    static constexpr const char16_t *kStrictness[] = {u"mandatory", u"proximity", u""};
    static constexpr const char16_t *kPrefixedTypes[] = {u"none", u"proximity", u"mandatory", u""};
    static constexpr const char16_t *kAxes[] = {u"x", u"y", u"block", u"inline", u"both", u""};
    const uint8_t vendor = declaration.vendorPrefixKind;
    // A strictness without an axis is accepted only with -webkit- or -ms-. If the prefixed form
    // does not match, the general grammar below is still tried.
    if ((vendor == vendorkind::kWebkit || vendor == vendorkind::kMs) && nextKeyword(declaration, kPrefixedTypes))
        return accept(declaration);
    if (nextKeyword(declaration, kNone))
        return accept(declaration);
    if (!nextKeyword(declaration, kAxes))
        return false;
    // The strictness may follow the axis but is not needed: "y" and "y mandatory" are both
    // accepted, while "mandatory" alone is refused without one of those prefixes.
    nextKeyword(declaration, kStrictness);
    return accept(declaration);
}

bool validateShapeOutside(StyleObject &declaration)
{
    // "none" and an image are complete values, so they are tried before the shapes and nothing is
    // read after them.
    if (nextKeyword(declaration, kNone) || item(declaration, u"matchImageToken"))
        return accept(declaration);
    if (item(declaration, u"matchBasicShape")) {
        // A basic shape and a shape box may stand in either order or alone. Each branch tries only
        // the other kind as its second item and ignores a failure, so two boxes are never taken
        // together.
        item(declaration, u"matchShapeBox");
        return accept(declaration);
    }
    if (item(declaration, u"matchShapeBox")) {
        item(declaration, u"matchBasicShape");
        return accept(declaration);
    }
    return false;
}

} // namespace vtl
