// The body of a box shadow, text shadow layers, the @page size value, the parts of text-indent,
// the text-overflow item, and the two accessibility notes of text-align and the underline.
#include "css/CssCheckFunctions.h"
#include "css/checks/StyleValueMatchers.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

using namespace valuetype;
using parts::isWord;

constexpr uint32_t kPlain = 0x3400;
// Positive lengths only: no negative number, nothing below zero, no zero.
constexpr uint32_t kPositiveLength = 0x9003404;

// Tokenizes on first use, so a declaration that already has its tokens keeps them.
void buildTokens(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
}

// Shortens the checker call for this file: min and max bound the number of tokens of the kinds in
// mask, and a caller that names no options gets kPlain.
bool run(StyleCheckerW &checker, StyleObject &declaration, uint32_t mask, uint32_t min, uint32_t max,
         uint32_t options = kPlain)
{
    return checker.checkValueTokenRun(declaration, nullptr, mask, min, max, options);
}

// Takes two or three lengths, the two offsets and an optional blur radius. A text shadow has no
// spread here, unlike shadowBodyLengths, which accepts a fourth length. Without a checker the
// result is false.
bool shadowLengths(StyleObject &declaration)
{
    StyleValueListSpec spec;
    spec.decl = &declaration;
    spec.mode = StyleValueListSpec::kCheckRun;
    spec.min = 2;
    spec.max = 3;
    spec.itemCheck = isStyleSingleLength;
    StyleCheckerW *checker = declaration.checker();
    return checker && checker->checkValueList(spec);
}

// A keyword of text-indent: the CSS3 mark set and the value cursor moved on when it is there.
bool textIndentKeyword(StyleObject &declaration, std::u16string_view word)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // Another word is given back, so the caller can try it as a different part of text-indent.
    if (!isWord(*token, word)) {
        --declaration.tokenCursor;
        return false;
    }
    declaration.flags |= declflag::kCss3Value;
    declaration.alignValueCursor();
    return true;
}

} // namespace

// The offsets, then the blur radius, which is never negative (CSS Backgrounds 3), and the spread;
// the last length stays current.
bool shadowBodyLengths(StyleCheckerW &checker, StyleObject &declaration)
{
    // The first length must already be the current token on entry. Both offsets are required, so
    // one alone fails.
    if (!run(checker, declaration, kLength, 2, 2))
        return false;
    // The first pass is the blur radius and refuses negatives, the second is the spread and allows
    // them. "2px 2px 4px -1px" is taken whole. In "2px 2px -1px" the third length fails as a blur,
    // is given back and ends the loop, so it is not retried as a spread, and the function still
    // returns true.
    for (const uint32_t options : {kPlain | matchopt::kNonNegativeOnly, kPlain}) {
        if (!declaration.getToken_Next())
            break;
        if (!run(checker, declaration, kLength, 1, 1, options)) {
            --declaration.tokenCursor;
            break;
        }
    }
    return true;
}

// Expects the first token of the shadow to be current already. The colour may stand before or
// after the lengths but not in both places: after a leading colour the function returns without
// looking for a second, so in "red 1px 1px blue" the last word is left to the caller. Only the
// successful paths call attempt.keep().
bool matchStyleShadowBody(StyleCheckerW &checker, StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    if (run(checker, declaration, kColor, 1, 1)) {
        // A colour by itself is no shadow, because the offsets must follow.
        if (!declaration.getToken_Next())
            return false;
        if (shadowBodyLengths(checker, declaration))
            return attempt.keep();
        return false;
    }
    if (!shadowBodyLengths(checker, declaration))
        return false;
    // A colour after the lengths is optional: without one the last length stays current.
    if (declaration.getToken_Next() && !run(checker, declaration, kColor, 1, 1))
        --declaration.tokenCursor;
    return attempt.keep();
}

// Accepts lengths with an optional colour on either side. "1px 1px red" matches at the first try.
// For "red 1px 1px" the first try fails, the colour is taken and the lengths are tried again. This
// relies on a failed shadowLengths leaving the token cursor where it was.
bool isStyleTextShadowLayer(StyleObject &declaration)
{
    buildTokens(declaration);
    ParseAttempt attempt(declaration);
    bool matched = shadowLengths(declaration);
    const bool colour = isStyleColor(declaration);
    // Skipped when lengths were already found, so a second group after the colour is not
    // swallowed.
    if (!matched && colour)
        matched = shadowLengths(declaration);
    if (!matched)
        return false;
    declaration.alignValueCursor();
    return attempt.keep();
}

// Accepts "auto", one or two positive lengths, or a named page size and an orientation in either
// order, each of these two being optional as long as one is there.
bool isStylePageSize(StyleObject &declaration)
{
    static constexpr const char16_t *kPageSizes[] = {u"A5",     u"A4",     u"A3",    u"B5",     u"B4", u"JIS-B5",
                                                     u"JIS-B4", u"letter", u"legal", u"ledger", u""};
    static constexpr const char16_t *kOrientations[] = {u"portrait", u"landscape", u""};
    buildTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (isWord(*token, u"auto")) {
        declaration.alignValueCursor();
        return true;
    }
    // The token was fetched just to test for "auto"; the lengths and keywords below must start
    // from it again.
    --declaration.tokenCursor;
    StyleCheckerW *checker = declaration.checker();
    if (checker && run(*checker, declaration, kLength, 1, 2, kPositiveLength)) {
        // The token after the lengths is stepped over; the value cursor on it shows it as leftover.
        if (const StyleTokenW *next = declaration.getToken_Next_NoAdvance()) {
            // The sign is tested before the cast to unsigned, since a negative index would turn
            // into a huge one. An index outside the value leaves the value cursor as it is.
            if (next->rewindIndex >= 0 && uint32_t(next->rewindIndex) <= uint32_t(declaration.valueToken().length()))
                declaration.valueToken().cursor = uint32_t(next->rewindIndex);
            ++declaration.tokenCursor;
        } else {
            // With no token left the value cursor goes to the end of the text, so nothing appears
            // as leftover.
            declaration.valueToken().cursor =
                declaration.tokenCursor == 0 ? 0 : uint32_t(declaration.valueToken().length());
        }
        return true;
    }
    ParseAttempt attempt(declaration);
    bool size = isStyleKeyword(declaration, kPageSizes);
    const bool orientation = isStyleKeyword(declaration, kOrientations);
    // Covers the reversed order: for "landscape A4" the first size test fails, the orientation
    // matches, and the size is found here.
    if (orientation && !size)
        size = isStyleKeyword(declaration, kPageSizes);
    if (!size && !orientation)
        return false;
    // A named size earns the CSS3 mark, while an orientation alone, such as "landscape", does not.
    if (size)
        declaration.flags |= declflag::kCss3Value;
    declaration.alignValueCursor();
    return attempt.keep();
}

// Consumes one length or percentage. On failure, or without a checker, the token is given back so
// another part of text-indent can be tried on it.
bool isStyleTextIndentLength(StyleObject &declaration)
{
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    if (checker && (run(*checker, declaration, kLength, 1, 1) || run(*checker, declaration, kPercentage, 1, 1)))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool isStyleHangingKeyword(StyleObject &declaration)
{
    return textIndentKeyword(declaration, u"hanging");
}

bool isStyleEachLineKeyword(StyleObject &declaration)
{
    return textIndentKeyword(declaration, u"each-line");
}

// Consumes one item: "clip", "ellipsis" or a quoted string. A string is accepted whether or not
// its note is posted.
bool isStyleTextOverflowItem(StyleObject &declaration)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (isWord(*token, u"clip") || isWord(*token, u"ellipsis"))
        return true;
    if (!token->isQuoted()) {
        --declaration.tokenCursor;
        return false;
    }
    StyleCheckerW *checker = declaration.checker();
    // The quiet test comes before withinLimit, so a quiet declaration does not touch the counter
    // and cannot use up the single note.
    if (checker && !parts::isQuiet(declaration) && checker->withinLimit(u"csstextoverflowstringvalue_msgcount", 1)) {
        StrStoreW text(u"The string value for the \"");
        text << declaration.nameText()
             << u"\" property is a CSS3 value but is not widely supported. Only Firefox 9+ currently support "
                u"string values. Chrome, Internet Explorer, Opera, and Safari do not support string values. "
             << phrase::kShownOnlyOnceText;
        checker->post(findingtype::kWarning, msgcat::kGenCompat, 2014092409, text,
                      StyleCheckerW::locationOfToken(*token));
    }
    return true;
}

void StyleCheckerW::noteJustifiedText(const StyleTokenW &token)
{
    if (!withinLimit(u"numcsstextjustifiedacc_msgcount", 3))
        return;
    StrStoreW text(u"Avoid fully justified text. It can be more difficult to read due to uneven white spaces and "
                   u"aligned margins.");
    uint32_t postFlags = 0x11;
    int32_t msgId = 2018042502;
    // With WCAG 2.0 on, the note is posted at level AAA alone, carrying its criterion, flags and
    // id. With it off, the general wording and id 2018042502 stand.
    if (parts::optionOn(*host, optflag::kWcag20)) {
        if (!parts::optionOn(*host, optflag::kWcag20LevelAAA))
            return;
        text.appendWithSpace(u"[AAA, 1.4.8; G169].");
        postFlags = 0x20011;
        msgId = 2018042503;
    }
    StrStoreW visit(u"Visit ");
    visit << outsidelink::kWcag20Techniques << u"G169.html for more information.";
    text.appendWithSpace(visit.getString());
    text.appendWithSpace(phrase::kShownUpTo3TimesText);
    postWithFlags(postFlags, findingtype::kWarning, msgcat::kWcag20OrGenAccess, msgId, text, locationOfToken(token));
}

// Needs both the accessibility and the WCAG 2.0 option and a rule that targets the "a" element.
// The cited criterion is level A, so no AAA test is made as in noteJustifiedText.
void StyleCheckerW::noteLinkUnderlineRemoved(StyleObject &declaration)
{
    if (!parts::optionOn(*host, optflag::kAccessibility) || !parts::optionOn(*host, optflag::kWcag20) ||
        !declaration.ruleTargetsElement(StrStoreW(u"a")))
        return;
    // Asked after the conditions above, so underlines removed from other elements do not count
    // towards the three.
    if (!withinLimit(u"numcsstldnounderlinefora", 3))
        return;
    StrStoreW text(u"Removing the underline from link text may make it more difficult for some users to see the "
                   u"links, such as color-blind users [A, 1.4.1; F73]. Ensure that link text is evident based on "
                   u"non-color attributes. Visit ");
    text << outsidelink::kWcag20Techniques << u"F73.html for more information. " << phrase::kShownUpTo3TimesText;
    postWithFlags(0x8011, findingtype::kWarning, msgcat::kWcag20, 2012030804, text,
                  locationOfToken(declaration.valueToken()));
}

// --- As the registry's notes

void reportJustifiedText(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    // The token handed over by the registry gives the closest location; the declaration's whole
    // value is the fallback. With neither, nothing is reported.
    if (args.valueToken)
        checker.noteJustifiedText(*args.valueToken);
    else if (args.declaration)
        checker.noteJustifiedText(args.declaration->valueToken());
}

void reportLinkUnderlineRemoval(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    // The declaration is indispensable here, because the rule's target element is read from it.
    if (args.declaration)
        checker.noteLinkUnderlineRemoved(*args.declaration);
}

} // namespace vtl
