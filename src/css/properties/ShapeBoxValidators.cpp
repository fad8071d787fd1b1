// The value validators of boxes, shapes, counters, content items, @font-face sources, box shadows
// and mask layers, and the single-token validators the other value checks build on.
#include "css/checks/StyleValueMatchers.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "css/checks/PropertyValidatorPatterns.h"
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

// The current token, tested plainly; and the same with values below zero refused.
constexpr uint32_t kPlain = 0x3400;
// This is kPlain with one more bit, 0x1000000. It is written out in full, so a change to kPlain
// has to be repeated here.
constexpr uint32_t kPlainNonNegative = 0x1003400;

using validatorpattern::checkerOf;

void buildTokens(StyleObject &declaration)
{
    // Does nothing when the list is already there, so it can be called at any point without
    // disturbing the list or the cursor in it.
    if (!declaration.isTokenized())
        declaration.tokenize();
}

// Validators that need the token list refuse to run without it: a caller broke the order.
void requireTokens(const StyleObject &declaration)
{
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
}

bool isKeywordOf(const StyleTokenW &token, std::initializer_list<std::u16string_view> words)
{
    for (const std::u16string_view word : words)
        if (isWord(token, word))
            return true;
    return false;
}

bool checkList(StyleObject &declaration, int mode, uint32_t min, uint32_t max, StyleItemCheck item)
{
    // Fills the request for the shared list check. A max of 0, as isStyleCounterList passes it,
    // sets no upper limit. The request holds a pointer to the declaration and is needed just for
    // the duration of the call.
    StyleValueListSpec spec;
    spec.decl = &declaration;
    spec.mode = mode;
    spec.min = min;
    spec.max = max;
    spec.itemCheck = item;
    return checkerOf(declaration).checkValueList(spec);
}

// A function token checked by the function checks, whatever they report.
void checkFunction(StyleObject &declaration, StyleTokenW &token)
{
    checkerOf(declaration).checkFunctionToken(declaration, token, nullptr);
}

bool isStyleRepeatKeyword(StyleObject &declaration)
{
    static constexpr const char16_t *kRepeats[] = {u"repeat", u"space", u"round", u"no-repeat", u""};
    return takeStyleValueToken(declaration, kRepeats, 0, kPlain);
}

// The mask layer's position, maybe followed by "/" and a size; the position counts as found
// whether or not the size follows.
bool maskPosition(StyleObject &declaration)
{
    if (!matchStylePositionGrammar(declaration, StyleCheckerW::kFixedPositionGrammar))
        return false;
    // The position stands from here on. If the "/" is missing, or what follows it is not a size,
    // the cursor returns to this point, so a "/" without a size is left unread.
    const uint32_t afterPosition = declaration.tokenCursor;
    const StyleTokenW *slash = declaration.getToken_Next();
    if (!slash || !parts::isChar(*slash, u'/') || !isStyleBackgroundSize(declaration))
        declaration.tokenCursor = afterPosition;
    return true;
}

bool maskClipBox(StyleObject &declaration)
{
    static constexpr const char16_t *kNoClip[] = {u"no-clip", u""};
    // Accepts the same words as isStyleMaskClip but tries the boxes first.
    return isStyleGeometryBox(declaration) || isStyleKeyword(declaration, kNoClip);
}

} // namespace

// The step that most single-token checks below are built on: one token is taken on success, and
// the cursor is where it was on failure. Callers depend on this when they try several checks in a
// row on the same token.
bool takeStyleValueToken(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t options)
{
    // At the end of the list nothing is stepped back, which relies on getToken_Next leaving the
    // cursor alone when it returns null.
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    // Without a checker nothing can be tested, so that counts as a mismatch and the token is given
    // back.
    if (checker && checker->checkValueToken(declaration, keywords, mask, options) != 0)
        return true;
    --declaration.tokenCursor;
    return false;
}

bool matchStylePositionGrammar(StyleObject &declaration, int slot)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker || slot < 0 || slot >= StyleCheckerW::kGrammarSlotCount)
        return false;
    // Has to run before the slot is read, since the slots are filled on demand; a slot that is
    // still empty afterwards is a mismatch.
    checker->buildPositionGrammars();
    const StyleGrammarNode *node = checker->valueGrammars[slot];
    if (!node)
        return false;
    // Matches the node as often as its maximum allows, then compares with its minimum. With 1 for
    // both, one match gives count 1 and is kept; no match gives 0, and the attempt restores the
    // cursor. With a minimum of 0, no match at all is a success that takes nothing.
    ParseAttempt attempt(declaration);
    uint32_t count = 0;
    while (count < node->maxCount && matchStyleGrammarNode(declaration, node))
        ++count;
    if (int64_t(count) >= node->minCount)
        return attempt.keep();
    return false;
}

// --- Single tokens

bool isStyleAngle(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, nullptr, kAngle, kPlain);
}

bool isStyleAnglePercentage(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, nullptr, kAngle | kPercentage, kPlain);
}

bool isStyleColor(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, nullptr, kColor, kPlain);
}

bool isStyleAutoOrLengthPercentage(StyleObject &declaration)
{
    static constexpr const char16_t *kAuto[] = {u"auto", u""};
    // Negative values are refused here, which is what isStyleBackgroundSize relies on for both of
    // its values.
    return takeStyleValueToken(declaration, kAuto, kLength | kPercentage, kPlainNonNegative);
}

bool isStyleUrl(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, nullptr, kUrl, kPlain);
}

bool isStyleImage(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, nullptr, kImage, kPlain);
}

bool isStyleSingleLength(StyleObject &declaration)
{
    // Uses the plain options, so a length below zero passes, unlike in
    // isStyleAutoOrLengthPercentage.
    return takeStyleValueToken(declaration, nullptr, kLength, kPlain);
}

// --- Keywords and boxes

bool isStyleBoolean(StyleObject &declaration)
{
    // Builds the list itself, so it can be the first check run on a declaration, unlike the checks
    // that call requireTokens.
    buildTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (isKeywordOf(*token, {u"true", u"false"})) {
        // Aligns the value cursor as well, which the checks made of a bare takeStyleValueToken
        // leave to their callers.
        declaration.alignValueCursor();
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

bool isStyleBaselinePosition(StyleObject &declaration)
{
    buildTokens(declaration);
    // Up to two tokens may be read, so an attempt is used instead of a single step back: in "first
    // top" both words are given back.
    ParseAttempt attempt(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    bool accepted = isWord(*token, u"baseline");
    // "first" and "last" are not values on their own; "baseline" has to follow directly, as in
    // "last baseline".
    if (!accepted && isKeywordOf(*token, {u"first", u"last"})) {
        const StyleTokenW *next = declaration.getToken_Next();
        accepted = next && isWord(*next, u"baseline");
    }
    if (!accepted)
        return false;
    declaration.alignValueCursor();
    return attempt.keep();
}

bool isStyleBackgroundSize(StyleObject &declaration)
{
    buildTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // These two words stand alone. Other values go to the run of one or two sizes, where "auto
    // 50%" is two items.
    if (isKeywordOf(*token, {u"cover", u"contain"}))
        return true;
    --declaration.tokenCursor;
    return checkList(declaration, StyleValueListSpec::kCheckRun, 1, 2, isStyleAutoOrLengthPercentage);
}

bool isStyleGeometryBox(StyleObject &declaration)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // Adds the three SVG boxes to what isStyleShapeBox accepts. The token is given back first,
    // since that check reads it again, and it throws if the list has not been built.
    if (isKeywordOf(*token, {u"fill-box", u"stroke-box", u"view-box"}))
        return true;
    --declaration.tokenCursor;
    return isStyleShapeBox(declaration);
}

bool isStyleShapeBox(StyleObject &declaration)
{
    static constexpr const char16_t *kBoxes[] = {u"border-box", u"padding-box", u"content-box", u""};
    static constexpr const char16_t *kOriginWords[] = {u"border", u"padding", u"content", u""};
    static constexpr const char16_t *kClipWords[] = {u"border", u"padding", u"content", u"text", u""};
    requireTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // "margin-box" is tested here by itself, because it is not among the words of kBoxes.
    if (isWord(*token, u"margin-box"))
        return true;
    --declaration.tokenCursor;
    if (isStyleKeyword(declaration, kBoxes))
        return true;
    // The legacy box words of the -webkit- mask properties.
    if (declaration.vendorPrefixKind != vendorkind::kWebkit)
        return false;
    // The short words depend on the property: both mask properties take "border", "padding" and
    // "content", while "text" is accepted for the clip alone. For other -webkit- names they are
    // refused.
    const std::u16string_view name = declaration.nameText();
    if (cc::equalsNoCase(name, u"-webkit-mask-origin"))
        return isStyleKeyword(declaration, kOriginWords);
    if (cc::equalsNoCase(name, u"-webkit-mask-clip"))
        return isStyleKeyword(declaration, kClipWords);
    return false;
}

bool isStyleBasicShapeFunction(StyleObject &declaration)
{
    static constexpr const char16_t *kShapes[] = {u"inset", u"circle", u"ellipse", u"polygon", u""};
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // The function's name decides whether the token is accepted. The arguments are checked as
    // well, but their result does not turn the match into a mismatch.
    if (token->isAnyFunction(kShapes)) {
        checkFunction(declaration, *token);
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

// --- Content, counters and font sources

bool isStyleContentItem(StyleObject &declaration)
{
    static constexpr const char16_t *kFunctions[] = {u"attr",   u"counter",        u"counters",        u"leader",
                                                     u"string", u"target-counter", u"target-counters", u"target-text",
                                                     u""};
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // A quoted string is accepted whatever it contains, so it has to be recognised before the word
    // and function tests.
    if (token->isQuoted() || isKeywordOf(*token, {u"open-quote", u"close-quote", u"no-open-quote", u"no-close-quote"}))
        return true;
    if (token->isAnyFunction(kFunctions)) {
        checkFunction(declaration, *token);
        return true;
    }
    // URLs have a check of their own and are missing from the function table, so they are tried
    // last, before the token is given back.
    if (declaration.checkUrlToken(*token))
        return true;
    --declaration.tokenCursor;
    return false;
}

// One item is a counter name with an optional integer after it.
bool isStyleCounterItem(StyleObject &declaration)
{
    if (!isStyleCustomIdent(declaration))
        return false;
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return true;
    // An integer as the HTML rules read it, with neither a '+' nor anything after the digits.
    uint32_t status = 0;
    const StrStoreW text(token->view());
    // A token that is not a clean integer is given back and the name alone counts. "chapter 2" is
    // one item of two tokens; in "chapter +2" the item ends after the name, and the next item
    // starts at "+2".
    if (token->isQuoted() || !parseHtmlInteger(nullptr, text.getString(), &status) ||
        (status & (intstatus::kPlusSign | intstatus::kTextAfterDigits)))
        --declaration.tokenCursor;
    return true;
}

bool isStyleCounterList(StyleObject &declaration)
{
    buildTokens(declaration);
    ParseAttempt attempt(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // "none" replaces the whole list and cannot be one of several items; any other first token is
    // given back so that the list check sees it.
    if (!isWord(*token, u"none")) {
        --declaration.tokenCursor;
        if (!checkList(declaration, StyleValueListSpec::kCheckRun, 1, 0, isStyleCounterItem))
            return false;
    }
    declaration.alignValueCursor();
    return attempt.keep();
}

bool isStyleFontFaceSource(StyleObject &declaration)
{
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // local() is accepted by its name, without the argument check that url() gets and without
    // looking for a format.
    if (token->isFunction(u"local"))
        return true;
    if (!token->isFunction(u"url")) {
        --declaration.tokenCursor;
        return false;
    }
    StyleCheckerW &checker = checkerOf(declaration);
    checker.checkFunctionToken(declaration, *token, nullptr);
    // The licensing note is tied to the url() token and shown once; a quiet check does not use up
    // that showing.
    if (!parts::isQuiet(declaration) && checker.withinLimit(u"atfontfacesrcurlused_msgcount", 1)) {
        StrStoreW text(u"When using downloadable fonts, be sure that font usage complies with the font's licensing "
                       u"terms. Many commercial fonts do not allow web downloading. ");
        text << phrase::kShownOnlyOnceText;
        checker.post(findingtype::kMessage, msgcat::kGeneral, 2009120300, text, StyleCheckerW::locationOfToken(*token));
    }
    // format() is optional and belongs to the url() before it. Another token is given back, for
    // the caller to deal with.
    if (StyleTokenW *format = declaration.getToken_Next()) {
        if (format->isFunction(u"format"))
            checker.checkFunctionToken(declaration, *format, nullptr);
        else
            --declaration.tokenCursor;
    }
    return true;
}

// --- Box shadows

bool isStyleCurrentTokenInset(StyleCheckerW &, StyleObject &declaration)
{
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getValueToken(): not tokenized");
    // The test looks at the token before the cursor, that is, the one taken last. With the cursor
    // at 0 no token has been taken yet.
    if (declaration.tokenCursor == 0)
        return false;
    const StyleTokenW *token = declaration.getValueToken(declaration.tokenCursor - 1);
    return token && token->length() == 5 && cc::equalsNoCase(token->view(), u"inset");
}

// Expects that the first token of the shadow has already been taken, as matchBoxShadowLayer does.
// "inset" may stand at either end but is read once: "inset 0 0 5px" goes through the first branch,
// "0 0 5px inset" through the second.
bool matchStyleShadow(StyleCheckerW &checker, StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    if (isStyleCurrentTokenInset(checker, declaration)) {
        // After a leading "inset" the body needs its own first token as the current one, so one
        // more is taken; "inset" alone fails here.
        if (declaration.getToken_Next() && matchStyleShadowBody(checker, declaration))
            return attempt.keep();
        return false;
    }
    if (!matchStyleShadowBody(checker, declaration))
        return false;
    // A token other than "inset" after the body belongs to what follows, such as the next layer's
    // comma, and is given back.
    if (const StyleTokenW *next = declaration.getToken_Next())
        if (!(next->length() == 5 && cc::equalsNoCase(next->view(), u"inset")))
            --declaration.tokenCursor;
    return attempt.keep();
}

bool matchBoxShadowLayer(StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    // Takes the first token, because matchStyleShadow starts from the current one. This outer
    // attempt gives that token back if the shadow does not match.
    if (!declaration.getToken_Next())
        return false;
    if (matchStyleShadow(checkerOf(declaration), declaration))
        return attempt.keep();
    return false;
}

// --- Mask layers

bool isStyleMaskReference(StyleObject &declaration)
{
    requireTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (isWord(*token, u"none"))
        return true;
    --declaration.tokenCursor;
    // Both checks leave the cursor in place when they fail, so the image test sees the same token
    // as the URL test.
    return isStyleUrl(declaration) || isStyleImage(declaration);
}

bool isStyleRepeatStyle(StyleObject &declaration)
{
    buildTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // These two words already cover both axes and stand alone; the four other words may be given
    // once or twice, as in "repeat space".
    if (isKeywordOf(*token, {u"repeat-x", u"repeat-y"}))
        return true;
    --declaration.tokenCursor;
    return checkList(declaration, StyleValueListSpec::kCheckRun, 1, 2, isStyleRepeatKeyword);
}

bool isStyleMaskClip(StyleObject &declaration)
{
    requireTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (isWord(*token, u"no-clip"))
        return true;
    --declaration.tokenCursor;
    // The token is given back first, since the box check reads it again.
    return isStyleGeometryBox(declaration);
}

bool isStyleMaskLayer(StyleObject &declaration)
{
    // In the order they are tried: the first box of a layer is its origin, the second its clip.
    static constexpr StyleItemCheck kComponents[] = {
        isStyleMaskReference,       isStyleRepeatStyle, isStyleGeometryBox, maskClipBox,
        isStyleCompositingOperator, isStyleMaskingMode, maskPosition};
    constexpr size_t kCount = std::size(kComponents);
    // The position component needs the grammars, so they are built before the components are
    // tried.
    checkerOf(declaration).buildPositionGrammars();
    ParseAttempt attempt(declaration);
    // One mark for each component, so that none is matched twice in a layer. In "url(#m)
    // border-box no-clip" the reference, the origin box and the clip are marked in three passes.
    bool found[kCount] = {};
    bool any = false;
    for (size_t pass = 0; pass < kCount; ++pass) {
        if (pass > 0) {
            // Looks ahead without taking the token: the layer ends at the end of the list or at a
            // comma, which is left for the comma list. The first pass skips this, as an empty
            // layer fails below anyway.
            const StyleTokenW *next = declaration.getToken_Next_NoAdvance();
            if (!next || parts::isChar(*next, u','))
                break;
        }
        bool matched = false;
        // Each pass tries the components still open from the start of the table and stops at the
        // first match. A second box therefore skips the origin, already marked, and reaches the
        // clip.
        for (size_t i = 0; i < kCount && !matched; ++i) {
            if (found[i] || !kComponents[i](declaration))
                continue;
            found[i] = matched = any = true;
        }
        // With nothing matched so far the layer is refused. After at least one match it simply
        // ends here, and the token that did not fit stays unread.
        if (!matched) {
            if (!any)
                return false;
            break;
        }
    }
    declaration.alignValueCursor();
    return attempt.keep();
}

} // namespace vtl
