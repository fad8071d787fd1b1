// The value validators with steps of their own for the properties from backface-visibility to
// hanging-punctuation (the single keyword tests are rows of data/css/keyword-validators.txt), the
// outline-style validator, and the float check and the display/clear questions that give advice
// beside the value check.
#include "css/CssCheckFunctions.h"

#include "core/OutsideLinks.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "options/OptionSet.h"

namespace vtl {

namespace {

using namespace parts;
using namespace valuetype;

using validatorpattern::atNameOrValue;
using validatorpattern::checkerOf;
using validatorpattern::currentTokenTest;
using validatorpattern::itemList;
using validatorpattern::msOnlyValueTested;
using validatorpattern::nextToken;
using validatorpattern::rereadFrom;
using validatorpattern::tokenIsWord;

// --- Parts in any order, each once

struct PartGroup {
    // The list ends with an empty string, not with a null pointer; without that last entry it
    // would be read past its end. It stays null for a function group, which is settled before the
    // keywords are looked at.
    const char16_t *const *keywords = nullptr;
    // Compared directly: length and text.
    bool direct = false;
    // A function group: its name.
    const char16_t *function = nullptr;
};

// What one property accepts: either a lone word, which is the whole match, or words and functions
// from the groups, at most one from each. The initializer_list does not own its elements, so a
// member is good for the call it is built in and must not be copied and kept.
struct AnyOrderMember {
    const char16_t *const *lone;
    std::initializer_list<PartGroup> groups;
    // Direct keywords may be quoted.
    bool quotedDirect;
};

bool groupMatches(StyleObject &declaration, const PartGroup &group, bool quotedDirect)
{
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    if (group.function) {
        // The argument check gets the scratch token itself as its source, so the cursor is saved
        // and put back whether the function is found or not. The next group is then tried from the
        // same place.
        const uint32_t cursor = token.cursor;
        StyleFunctionCheck check;
        check.declaration = &declaration;
        check.source = &token;
        check.name = group.function;
        check.textStart = token.getString();
        check.engine = checker.host;
        check.flags = isQuiet(declaration) ? 0x840 : 0x40;
        const bool found = checkStyleFunctionArgs(check);
        token.cursor = cursor;
        return found;
    }
    if (!group.direct)
        return currentTokenTest(declaration, group.keywords);
    // With quotedDirect off, "ordinal" in quotes is refused for font-variant-numeric; with it on,
    // "first" in quotes passes for hanging-punctuation, because the quotes are taken off before
    // the comparison.
    if (token.isQuoted() && !quotedDirect)
        return false;
    const std::u16string_view text = quotedDirect ? withoutQuotes(token) : token.view();
    for (const char16_t *const *k = group.keywords; k && **k; ++k)
        if (cc::equalsNoCase(text, *k))
            return true;
    return false;
}

// Takes one part per round, trying the unused groups in their order. For "lining-nums ordinal" in
// font-variant-numeric, round one marks group 0 and round two group 4, so used is 0x11; then
// nextToken finds nothing and the answer is true. True means that a valid beginning was found:
// words that fit no free group, or that follow a lone word, stay in the value for the caller.
bool matchAnyOrder(StyleObject &declaration, const AnyOrderMember &member)
{
    StyleCheckerW &checker = checkerOf(declaration);
    for (const char16_t *const *k = member.lone; k && **k; ++k)
        if (tokenIsWord(checker.scratchToken, *k))
            return true;
    const size_t maximum = member.groups.size();
    // One bit per group, which limits a member to 32 groups, since a shift by 32 or more is
    // undefined for this type; the longest list here has seven.
    uint32_t used = 0;
    size_t matched = 0;
    int64_t remembered = -1;
    // Each round marks a group used or ends.
    for (;;) {
        size_t index = 0;
        bool found = false;
        for (const PartGroup &group : member.groups) {
            if (!(used & (1u << index)) && groupMatches(declaration, group, member.quotedDirect)) {
                found = true;
                break;
            }
            ++index;
        }
        if (!found) {
            // The cursor goes back to the end of the last part that matched, so the refused token
            // can be read again. In "ruby ruby" the second word finds its group's bit set, the
            // cursor returns to just after the first, and the answer is still true. If the very
            // first token fails, remembered is still -1, the cursor is left alone and the answer
            // is false.
            if (remembered >= 0)
                declaration.valueToken().cursor = uint32_t(remembered);
            return matched > 0;
        }
        used |= 1u << index;
        if (++matched >= maximum)
            return true;
        remembered = declaration.valueToken().cursor;
        if (!nextToken(declaration))
            return true;
    }
}

constexpr const char16_t *kNormal[] = {u"normal", u""};
constexpr const char16_t *kNoneWord[] = {u"none", u""};
constexpr const char16_t *kNormalNone[] = {u"normal", u"none", u""};

} // namespace

// --- The border-image parts, also the longhands' validators

namespace {

// One to four tokens of the mask from the current token; the slice also takes a "fill" after them.
bool matchBorderImageNumbers(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, bool slice)
{
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    if (checker.checkValueTokenTypes(declaration, keywords, mask) <= 0)
        return false;
    for (int count = 1;; ++count) {
        // count is the number of tokens taken so far. Outset and width stop at four without
        // reading on, while the slice reads a fifth token because it may be "fill": "10 20 30 40
        // fill" is taken whole, and a fifth number would be put back.
        if (count == 4 && !slice)
            return true;
        if (!nextToken(declaration))
            return true;
        if (count < 4 && checker.checkValueTokenTypes(declaration, keywords, mask) > 0)
            continue;
        if (slice && token.view() == u"fill")
            return true;
        putBack(declaration.valueToken(), token);
        return true;
    }
}

} // namespace

bool matchBorderImageOutset(StyleObject &declaration)
{
    return matchBorderImageNumbers(declaration, nullptr, 0x1001C0A, false);
}

bool matchBorderImageWidth(StyleObject &declaration)
{
    static constexpr const char16_t *kAuto[] = {u"auto", u""};
    return matchBorderImageNumbers(declaration, kAuto, 0x1001C0E, false);
}

bool matchBorderImageSlice(StyleObject &declaration)
{
    return matchBorderImageNumbers(declaration, nullptr, 0x1001C0C, true);
}

bool matchBorderImageRepeat(StyleObject &declaration)
{
    static constexpr const char16_t *kRepeats[] = {u"stretch", u"repeat", u"round", u"space", u""};
    if (!currentTokenTest(declaration, kRepeats))
        return false;
    // The second keyword is optional. "round space" takes both words, while in "round 10px" the
    // second token is put back and the answer is still true.
    if (nextToken(declaration) && !currentTokenTest(declaration, kRepeats))
        putBack(declaration.valueToken(), checkerOf(declaration).scratchToken);
    return true;
}

// --- Validators

bool validateOutlineStyle(StyleObject &declaration)
{
    static constexpr const char16_t *kStyles[] = {u"none",   u"hidden", u"dotted", u"dashed", u"solid", u"double",
                                                  u"groove", u"ridge",  u"inset",  u"outset", u""};
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    // This must stand before the table test, because kStyles lists "hidden" too and would accept
    // it.
    if (isWord(token, u"hidden"))
        return false;
    if (isWord(token, u"auto")) {
        declaration.flags |= declflag::kCss3Value;
        declaration.css3Keyword = 1;
        return true;
    }
    if (isWord(token, u"none"))
        checker.checkOutlineRemoval(declaration, token);
    return currentTokenTest(declaration, kStyles);
}

// Item test for itemList, working on the token list: a match leaves tokenCursor after the token, a
// mismatch steps it back so that the token is not lost. When there is no token, nothing is stepped
// back.
bool matchBackgroundClipItem(StyleObject &declaration)
{
    static constexpr const char16_t *kBoxes[] = {u"border-box", u"padding-box", u"content-box", u""};
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (isOneOf(*token, kBoxes))
        return true;
    if (tokenIsWord(*token, u"text")) {
        StyleCheckerW &checker = checkerOf(declaration);
        // isQuiet comes first so that a quiet check does not reach the message counter. The value
        // is accepted whether or not the message goes out.
        if (!isQuiet(declaration) && checker.withinLimit(u"css4backgroundclipboxvalue_msgcount", 1)) {
            StrStoreW text(
                u"The \"text\" value is an experimental CSS4 value. It is currently supported by most "
                u"browsers (except Internet Explorer) with the unofficial -webkit-background-clip property. ");
            text << phrase::kShownOnlyOnceText;
            checker.post(findingtype::kWarning, msgcat::kGenCompat, 2018101102, text,
                         StyleCheckerW::locationOfToken(*token));
        }
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

bool validateBackgroundClip(StyleObject &declaration)
{
    static constexpr const char16_t *kWebkit[] = {u"border",     u"content",     u"padding",     u"text",
                                                  u"border-box", u"padding-box", u"content-box", u""};
    static constexpr const char16_t *kMoz[] = {u"border", u"padding", u""};
    // The prefixed forms are tested against keyword lists of their own, so "border" passes with
    // -moz- and -webkit- but not without a prefix. The unprefixed form is a comma list:
    // "border-box, text" passes item by item.
    if (declaration.vendorPrefixKind == vendorkind::kWebkit)
        return isStyleKeyword(declaration, kWebkit);
    if (declaration.vendorPrefixKind == vendorkind::kMoz)
        return isStyleKeyword(declaration, kMoz);
    return itemList(declaration, StyleValueListSpec::kCheckCommas, matchBackgroundClipItem);
}

bool validateBackgroundBlendMode(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckCommas, isStyleBlendMode);
}

// Takes a width and a count in either order, each of which may be "auto". For "10em 3", isWidth
// accepts 10em in the loop's first round, then isCount accepts 3. A second token that does not fit
// is handed back, and the value still passes on its first.
bool validateColumns(StyleObject &declaration)
{
    static constexpr const char16_t *kAuto[] = {u"auto", u""};
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken();
    auto isWidth = [&] { return currentTokenTest(declaration, kAuto, kLength, 0x9000000); };
    auto isCount = [&] { return currentTokenTest(declaration, kAuto, kInteger, 0x9000004); };
    uint32_t start = tokenStart(token, value);
    bool leadingAuto = false;
    if (tokenIsWord(token, u"auto")) {
        if (value.restIsBlank())
            return true;
        // A leading "auto" could be either part, so the next token may be a width or a count:
        // "auto 3" and "auto 10em" both pass.
        leadingAuto = true;
        if (!nextToken(declaration))
            return true;
    }
    for (const bool widthFirst : {true, false}) {
        if (!(widthFirst ? isWidth() : isCount()))
            continue;
        if (leadingAuto || value.restIsBlank())
            return true;
        const uint32_t first = tokenStart(token, value);
        if (nextToken(declaration) && (widthFirst ? isCount() : isWidth()))
            return true;
        rereadFrom(declaration, first);
        return true;
    }
    // Neither test fitted. Without a leading "auto" the value is refused; with one, as in "auto
    // foo", the answer is true and the reading goes back to "auto", so that "foo" does not count
    // as taken.
    rereadFrom(declaration, start);
    return leadingAuto;
}

// Accepts a call of snapInterval or snapList by the function's name; the arguments are not looked
// at here. When msOnlyValueTested answers false, the value passes unread.
bool validateContentZoomSnapPoints(StyleObject &declaration)
{
    if (!msOnlyValueTested(declaration))
        return true;
    if (!declaration.isTokenized())
        declaration.tokenize(false);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (token->isFunction(u"snapInterval") || token->isFunction(u"snapList")) {
        // The token list and the value text have cursors of their own. After a token is taken from
        // the list, the text cursor must be brought level with it, or a reader of the text would
        // meet the function again.
        declaration.alignValueCursor();
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

// Either part may come first, and the second is optional: its result is ignored. "mandatory
// snapList(...)" goes through the first branch, "snapList(...) mandatory" through the second. With
// "mandatory foo" the answer is true, and the points test steps back over "foo".
bool validateContentZoomSnap(StyleObject &declaration)
{
    static constexpr const char16_t *kTypes[] = {u"none", u"proximity", u"mandatory", u""};
    if (!msOnlyValueTested(declaration))
        return true;
    if (!declaration.isTokenized())
        declaration.tokenize(false);
    if (isStyleKeyword(declaration, kTypes)) {
        validateContentZoomSnapPoints(declaration);
        return true;
    }
    if (validateContentZoomSnapPoints(declaration)) {
        isStyleKeyword(declaration, kTypes);
        return true;
    }
    return false;
}

// Takes "none", or a url with an optional volume after it. validateCue calls this for each half of
// its value, so the text cursor must end just after what was taken.
bool validateCueBeforeAfter(StyleObject &declaration)
{
    static constexpr const char16_t *kVolumes[] = {u"silent", u"x-soft", u"soft", u"medium", u"loud", u"x-loud", u""};
    StyleCheckerW &checker = checkerOf(declaration);
    if (tokenIsWord(checker.scratchToken, u"none"))
        return true;
    if (!currentTokenTest(declaration, nullptr, kUrl))
        return false;
    const uint32_t remembered = declaration.valueToken().cursor;
    if (!nextToken(declaration))
        return true;
    StyleNumberRange range;
    range.flags = 0x7;
    range.low = 0;
    range.high = 100;
    if (currentTokenTest(declaration, kVolumes, kPercentage | kNumber, 0, &range)) {
        declaration.flags |= declflag::kCss3Value;
        return true;
    }
    // A token that is no volume may be the second half of a cue, so it is given back. For
    // "url(a.wav) url(b.wav)" the first call tries url(b.wav) as a volume, returns to the end of
    // url(a.wav), and validateCue reads url(b.wav) again for its second call.
    declaration.valueToken().cursor = remembered;
    return true;
}

bool validateCue(StyleObject &declaration)
{
    if (!validateCueBeforeAfter(declaration))
        return false;
    const uint32_t remembered = declaration.valueToken().cursor;
    if (!nextToken(declaration) || validateCueBeforeAfter(declaration))
        return true;
    declaration.valueToken().cursor = remembered;
    return true;
}

// Tries three forms in turn: "none", a run of CSS filter functions, and the old Internet Explorer
// syntax, which is looked for only when the value does not start with a filter function. An -ms-
// property passes at once with kValueUnchecked set.
bool validateFilter(StyleObject &declaration)
{
    static constexpr std::u16string_view kFunctions[] = {u"url",         u"blur",      u"brightness", u"contrast",
                                                         u"drop-shadow", u"grayscale", u"hue-rotate", u"invert",
                                                         u"opacity",     u"saturate",  u"sepia"};
    if (declaration.vendorPrefixKind == vendorkind::kMs) {
        declaration.flags |= declflag::kValueUnchecked;
        return true;
    }
    StyleCheckerW &checker = checkerOf(declaration);
    if (!declaration.isTokenized())
        declaration.tokenize(false);
    declaration.tokenCursor = 0;
    StyleTokenW *first = declaration.getToken_Next_NoAdvance();
    if (!first)
        return false;
    if (tokenIsWord(*first, u"none")) {
        declaration.skipToken();
        declaration.alignValueCursor();
        return true;
    }
    auto isFilterFunction = [](const StyleTokenW &token) {
        const std::u16string_view text = token.view();
        if (token.isQuoted() || !text.ends_with(u')'))
            return false;
        // The character after the name must be the bracket: "blur(2px)" passes, "blurred(2px)"
        // does not. Comparing the sizes first keeps the index inside the text.
        for (const std::u16string_view name : kFunctions)
            if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == u'(')
                return true;
        return false;
    };
    int count = 0;
    // Each round takes a token or ends.
    while (StyleTokenW *token = declaration.getToken_Next_NoAdvance()) {
        if (!isFilterFunction(*token))
            break;
        declaration.skipToken();
        // The result of the argument check is not used here. One function is enough for the value
        // to pass, and the first other token ends the loop untaken, as "foo" does in "blur(2px)
        // foo".
        checker.checkFunctionToken(declaration, *token, nullptr);
        ++count;
    }
    declaration.alignValueCursor();
    if (count > 0) {
        checker.checkVendorVariants(declaration, vendorform::kUnprefixed | vendorform::kWebkit, 2018061102, nullptr,
                                    propnote::kSofterWording | propnote::kAsMessage);
        return true;
    }
    // Works on a copy, so collapsing the blanks leaves the declaration's text as it was.
    // "alpha(opacity=50)" counts as the old syntax, while "alpha(50)" has neither of the two
    // settings and is refused.
    StrStoreW compact(declaration.valueText());
    compact.collapseWhitespace(2);
    auto has = [&](const char16_t *text) { return compact.find(text, 4) >= 0; };
    if (!has(u"progid:") && !has(u"Microsoft") && !(has(u"alpha(") && (has(u"opacity=") || has(u"enabled="))) &&
        !has(u"gray()"))
        return false;
    declaration.flags |= declflag::kValueUnchecked;
    if (!isQuiet(declaration) && checker.withinLimit(u"cssfilterforIEused_msgcount", 3)) {
        StrStoreW text(
            u"This \"filter\" CSS property looks like it uses the obsolete Internet Explorer syntax that is "
            u"only supported by Internet Explorer 5.5 through IE9 (it was removed in IE10). This obsolete IE "
            u"syntax should no longer be used (if it must be used, then consider using -ms-filter instead, "
            u"but note that the syntax is slightly different). Note: Most major browsers now support the "
            u"experimental CSS3 \"filter\" syntax which is different than the obsolete IE syntax. ");
        text << phrase::kShownUpTo3TimesText;
        checker.postWithFlags(0x103, findingtype::kWarning, msgcat::kMsie, 2014070801, text,
                              StyleCheckerW::locationOfToken(declaration.valueToken()));
    }
    return true;
}

// Item test for both flow properties: the token is taken on success and handed back on failure.
// "none" may stand for an item of the list, not just for the whole value.
bool matchRegionName(StyleObject &declaration)
{
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (tokenIsWord(*token, u"none") || StyleTokenW::isIdentifier(token->view()))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool validateFlowFrom(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckCommas, matchRegionName);
}

bool validateFlowInto(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckCommas, matchRegionName);
}

bool validateFontLanguageOverride(StyleObject &declaration)
{
    const StyleTokenW &token = checkerOf(declaration).scratchToken;
    // The quotes decide the branch: a quoted token is judged by its length alone, so "normal" in
    // quotes is refused while the bare word passes.
    if (token.isQuoted())
        return token.length() == 3;
    return tokenIsWord(token, u"normal");
}

bool validateFontVariantEastAsian(StyleObject &declaration)
{
    static constexpr const char16_t *kForms[] = {u"jis78",      u"jis83",       u"jis90", u"jis04",
                                                 u"simplified", u"traditional", u""};
    static constexpr const char16_t *kWidths[] = {u"full-width", u"proportional-width", u""};
    static constexpr const char16_t *kRuby[] = {u"ruby", u""};
    return matchAnyOrder(declaration, {kNormal, {{kForms}, {kWidths}, {kRuby, true}}, false});
}

bool validateFontVariantLigatures(StyleObject &declaration)
{
    static constexpr const char16_t *kCommon[] = {u"common-ligatures", u"no-common-ligatures", u""};
    static constexpr const char16_t *kDiscretionary[] = {u"discretionary-ligatures", u"no-discretionary-ligatures",
                                                         u""};
    static constexpr const char16_t *kHistorical[] = {u"historical-ligatures", u"no-historical-ligatures", u""};
    static constexpr const char16_t *kContextual[] = {u"contextual", u"no-contextual", u""};
    // A feature and its "no-" form share a group, so they exclude each other. Both "normal" and
    // "none" are lone words here, unlike in the other font-variant validators.
    return matchAnyOrder(declaration,
                         {kNormalNone, {{kCommon}, {kDiscretionary}, {kHistorical}, {kContextual}}, false});
}

bool validateFontVariantNumeric(StyleObject &declaration)
{
    static constexpr const char16_t *kFigures[] = {u"lining-nums", u"oldstyle-nums", u""};
    static constexpr const char16_t *kSpacing[] = {u"proportional-nums", u"tabular-nums", u""};
    static constexpr const char16_t *kFractions[] = {u"diagonal-fractions", u"stacked-fractions", u""};
    static constexpr const char16_t *kSlashedZero[] = {u"slashed-zero", u""};
    static constexpr const char16_t *kOrdinal[] = {u"ordinal", u""};
    return matchAnyOrder(
        declaration, {kNormal, {{kFigures}, {kSpacing}, {kFractions}, {kSlashedZero, true}, {kOrdinal, true}}, false});
}

bool validateFontVariantAlternates(StyleObject &declaration)
{
    static constexpr const char16_t *kHistorical[] = {u"historical-forms", u""};
    // Six of the seven groups are functions and leave their keywords null, so groupMatches has to
    // look at the function name before it uses the keywords.
    return matchAnyOrder(declaration, {kNormal,
                                       {{nullptr, false, u"stylistic"},
                                        {kHistorical, true},
                                        {nullptr, false, u"styleset"},
                                        {nullptr, false, u"character-variant"},
                                        {nullptr, false, u"swash"},
                                        {nullptr, false, u"ornaments"},
                                        {nullptr, false, u"annotation"}},
                                       false});
}

bool validateHangingPunctuation(StyleObject &declaration)
{
    static constexpr const char16_t *kFirst[] = {u"first", u""};
    static constexpr const char16_t *kEnd[] = {u"force-end", u"allow-end", u""};
    static constexpr const char16_t *kLast[] = {u"last", u""};
    return matchAnyOrder(declaration, {kNoneWord, {{kFirst, true}, {kEnd, true}, {kLast, true}}, true});
}

bool validateFontSynthesis(StyleObject &declaration)
{
    static constexpr const char16_t *kWeight[] = {u"weight", u""};
    static constexpr const char16_t *kStyle[] = {u"style", u""};
    StyleCheckerW &checker = checkerOf(declaration);
    // The note concerns the use of the property, so it comes before the value is judged and also
    // goes out for a value that then fails.
    if (!isQuiet(declaration) && checker.withinLimit(u"cssfontsynthesisused_msgcount", 1)) {
        StrStoreW text(u"The \"");
        text << declaration.nameText()
             << u"\" property is a standard CSS3 property but is not widely supported. For example, no major "
                u"browsers are currently known to support this property. "
             << phrase::kShownOnlyOnceText;
        checker.post(findingtype::kWarning, msgcat::kGenCompat, 2014091802, text, atNameOrValue(declaration));
    }
    return matchAnyOrder(declaration, {kNoneWord, {{kWeight, true}, {kStyle, true}}, true});
}

bool validateGridAutoTracks(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckRun, isStyleTrackSize);
}

// This validator does not refuse any value. "none" with the -ms- prefix is recognised and returns
// without the mark; everything else passes with kValueUnchecked set.
bool validateGridColumns(StyleObject &declaration)
{
    if (declaration.vendorPrefixKind == vendorkind::kMs) {
        if (!declaration.isTokenized())
            declaration.tokenize(false);
        if (isStyleKeyword(declaration, kNoneWord))
            return true;
    }
    declaration.flags |= declflag::kValueUnchecked;
    return true;
}

bool validateGridSpan(StyleObject &declaration)
{
    if (!msOnlyValueTested(declaration))
        return true;
    if (!declaration.isTokenized())
        declaration.tokenize(false);
    return checkerOf(declaration).checkIntegers(declaration, 1, 1);
}

// --- Advice beside the value check

void StyleCheckerW::reportFloatOrder(StyleObject &declaration)
{
    {
        // The value check of this note runs under the gate as a row's own checks do: the grammar of
        // today takes inline-start and inline-end.
        const ValueGateScope gate(*this, declaration);
        checkPropertyValue(declaration, isStyleFloatKeyword, 2009121104, -2009121105, frameflag::kValueLevelNotes);
    }
    // The counter is asked last, so it is reached only when the note would otherwise go out: not
    // quiet, and both the accessibility and the WCAG 2.0 option on.
    if (isQuiet(declaration) || !optionOn(*host, optflag::kAccessibility) || !optionOn(*host, optflag::kWcag20) ||
        !withinLimit(u"numcssfloatpropused", 3))
        return;
    StrStoreW text(u"Ensure that floating elements do not cause the page's visual presentation order to differ from "
                   u"its source code order [A, 1.3.2; C27] [A, 2.4.3; C27]. The visual order should match the source "
                   u"order. Visit ");
    text << outsidelink::kWcag20Techniques << u"C27.html" << u" for more information. " << phrase::kShownUpTo3TimesText;
    postWithFlags(0x8011, findingtype::kMessage, msgcat::kWcag20, 2012030701, text, atNameOrValue(declaration));
}

// A question needs both the property number and the whole value, compared ignoring case; otherwise
// the pointer stays null and nothing is posted. The two cases exclude each other, so one
// declaration gets at most one question.
void StyleCheckerW::checkDisplayAdvice(StyleObject &declaration)
{
    if (isQuiet(declaration))
        return;
    const std::u16string_view value = declaration.valueText();
    const char16_t *question = nullptr;
    int32_t msgId = 0;
    if (declaration.propertyId == 180 && cc::equalsNoCase(value, u"hidden")) {
        question = u"Should this be \"display: none\" or \"visibility: hidden\"?";
        msgId = 2010052000;
    } else if (declaration.propertyId == 135 && cc::equalsNoCase(value, u"all")) {
        question = u"Should this be \"clear: both\"?";
        msgId = 1020715163;
    }
    if (question)
        post(findingtype::kError, msgcat::kGeneral, msgId, StrStoreW(question),
             locationOfToken(declaration.valueToken()));
}

} // namespace vtl
