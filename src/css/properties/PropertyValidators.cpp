// The value validators with steps of their own for the properties from animation to wrap-margin
// (the single keyword tests are rows of data/css/keyword-validators.txt): the animation, mask and
// scroll lists, the speech values, the vendor branches, the origin grammars, and the validators
// that give advice of their own (overflow-x/-y with -ms-, position, text-overflow, transition).
#include "css/CssCheckFunctions.h"
#include "engine/base/EngineFlags.h"

#include "css/checks/PropertyValidatorPatterns.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/checks/StyleGrammarNode.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

using namespace validatorpattern;
using namespace valuetype;

namespace {

// The tests get a bare pointer with no count, so the last entry closes the table; a new word goes
// in before it.
constexpr const char16_t *kAuto[] = {u"auto", u""};
// Shared by the pause and rest validators. validatePauseBeforeAfter also uses it to decide which
// values get the CSS3 flag, so a word added here is accepted and flagged at once.
constexpr const char16_t *kPauseStrengths[] = {u"none", u"x-weak", u"weak", u"medium", u"strong", u"x-strong", u""};

// A comma list (mode 1) of one or more items of the check registered under that name.
bool commaListOf(StyleObject &declaration, const char16_t *itemName)
{
    // The check is looked up by its name at run time, so a misspelt name is not caught by the
    // compiler.
    return itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(itemName));
}

// The animation longhands: a CSS-wide keyword as the next list token, or a comma list of items.
bool animationList(StyleObject &declaration, const char16_t *itemName)
{
    // The keyword test reads from the token list, so the list has to exist before it runs.
    ensureTokenized(declaration);
    if (isStyleCssWideKeyword(declaration)) {
        // The keyword was taken from the token list; the value cursor has to be brought level with
        // it before success is returned, or the caller would still see the word as unread.
        declaration.alignValueCursor();
        return true;
    }
    return commaListOf(declaration, itemName);
}

} // namespace

// --- Animations and transitions

bool validateAnimation(StyleObject &declaration)
{
    return animationList(declaration, u"matchSingleAnimation");
}

bool validateAnimationDelay(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationDelay");
}

bool validateAnimationDirection(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationDirection");
}

bool validateAnimationDuration(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationDuration");
}

bool validateAnimationFillMode(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationFillMode");
}

bool validateAnimationIterationCount(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationIterationCount");
}

bool validateAnimationName(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationName");
}

bool validateAnimationPlayState(StyleObject &declaration)
{
    return animationList(declaration, u"matchAnimationPlayState");
}

// Its item, the transition list of timing functions, is itself the whole comma list.
bool validateAnimationTimingFunction(StyleObject &declaration)
{
    // animationList cannot be used here, since it ends in commaListOf with an item name, while
    // this property hands the whole value to the transition validator. Its keyword step is
    // therefore repeated.
    ensureTokenized(declaration);
    if (isStyleCssWideKeyword(declaration)) {
        declaration.alignValueCursor();
        return true;
    }
    return validateTransitionTimingFunction(declaration);
}

bool validateTransitionTimingFunction(StyleObject &declaration)
{
    // No CSS-wide keyword is tested here; validateAnimationTimingFunction does that itself before
    // it calls in.
    return commaListOf(declaration, u"matchTimingFunction");
}

bool validateTransition(StyleObject &declaration)
{
    uint32_t count = 0;
    // The bounds 1 and 0 ask for at least one item and set no upper limit. The number of items
    // comes back in count, which the message below needs.
    const bool accepted =
        itemList(declaration, StyleValueListSpec::kCheckCommas, findItemCheck(u"matchSingleTransition"), 1, 0, &count);
    // The test looks at the count and the flag, not at accepted, and the message does not change
    // the result: with two items and the flag set, the error is posted and the list's own verdict
    // is still returned.
    if (count > 1 && (declaration.flags & declflag::kTransitionNoneUsed) && !parts::isQuiet(declaration)) {
        StrStoreW text(u"The value for the \"");
        text << declaration.nameText()
             << u"\" property contains more than one transition and uses \"none\". Using \"none\" for any transition "
                u"when there is more than one transition invalidates the entire declaration.";
        checkerOf(declaration).post(findingtype::kError, msgcat::kBadPropValue, 2014092502, text, atValue(declaration));
    }
    return accepted;
}

// --- icon, ime-mode, nav-*, positions

bool validateIcon(StyleObject &declaration)
{
    // The value is either the single word "auto" or a comma list of URLs. The first URL is tested
    // as the current token, and commaLoop carries on from there with the same type mask.
    if (currentTokenIs(declaration, u"auto"))
        return true;
    if (!currentTokenTest(declaration, nullptr, kUrl))
        return false;
    return commaLoop(declaration, nullptr, kUrl);
}

bool validateImeMode(StyleObject &declaration)
{
    static constexpr const char16_t *kMsModes[] = {u"auto", u"active", u"inactive", u"disabled", u""};
    static constexpr const char16_t *kModes[] = {u"auto", u"normal", u"active", u"inactive", u"disabled", u""};
    // The two tables differ in one word: "normal" is accepted for the plain name and refused for
    // the -ms- one.
    return isStyleKeyword(declaration, isMsPrefixed(declaration) ? kMsModes : kModes);
}

// Accepts "auto", or a "#" token that may be followed by one more token naming the target frame.
bool validateNavTarget(StyleObject &declaration)
{
    if (currentTokenIs(declaration, u"auto"))
        return true;
    StyleCheckerW &checker = checkerOf(declaration);
    // This is a reference to the checker's scratch token, so its content changes with each
    // nextToken call: first it holds the "#" token, later the word after it.
    StyleTokenW &token = checker.scratchToken;
    if (!token.view().starts_with(u'#'))
        return false;
    // A "#" token with nothing but blanks behind it is a complete value, so no second token is
    // asked for.
    if (declaration.valueToken().restIsBlank())
        return true;
    // The start has to be worked out before nextToken, which overwrites the scratch token that the
    // position is computed from.
    const uint32_t hashStart = parts::tokenStart(token, declaration.valueToken());
    if (!nextToken(declaration))
        return true;
    // A second token is taken as the target unless it begins with "_". For "#menu _top" the code
    // falls through and goes back to the start of "#menu", so that "_top" is left over.
    if (parts::isWord(token, u"current") || parts::isWord(token, u"root") || !token.view().starts_with(u'_'))
        return true;
    // The "_" target stays unread: the frame reports it as leftover text.
    rereadFrom(declaration, hashStart);
    return true;
}

bool validateObjectPosition(StyleObject &declaration)
{
    return matchStylePositionPair(declaration);
}

bool validateRotationPoint(StyleObject &declaration)
{
    return matchStylePositionPair(declaration);
}

// --- Masks

bool validateMask(StyleObject &declaration)
{
    // The mask lists go straight to the comma list, without the CSS-wide keyword step that
    // animationList has.
    return commaListOf(declaration, u"matchMaskLayer");
}

bool validateMaskClip(StyleObject &declaration)
{
    return commaListOf(declaration, u"matchMaskClip");
}

bool validateMaskImage(StyleObject &declaration)
{
    return commaListOf(declaration, u"matchMaskImage");
}

bool validateMaskOrigin(StyleObject &declaration)
{
    return commaListOf(declaration, u"matchMaskOrigin");
}

bool validateMaskRepeat(StyleObject &declaration)
{
    return commaListOf(declaration, u"matchMaskRepeat");
}

bool validateMaskSize(StyleObject &declaration)
{
    return commaListOf(declaration, u"matchMaskSize");
}

bool validateMaskComposite(StyleObject &declaration)
{
    // This check and the one for mask-mode are passed as functions, so no lookup by name takes
    // place.
    return itemList(declaration, StyleValueListSpec::kCheckCommas, isStyleCompositingOperator);
}

bool validateMaskMode(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckCommas, isStyleMaskingMode);
}

bool validateMaskPositionX(StyleObject &declaration)
{
    static constexpr const char16_t *kSides[] = {u"left", u"center", u"right", u""};
    // tokenList judges each item by a keyword table and a type mask instead of an item check. Here
    // an item is one side word, a length or a percentage, and items are separated by commas.
    return tokenList(declaration, StyleValueListSpec::kTypeCommas, kSides, kLength | kPercentage,
                     matchopt::kReportInvalid);
}

bool validateMaskPositionY(StyleObject &declaration)
{
    static constexpr const char16_t *kSides[] = {u"top", u"center", u"bottom", u""};
    return tokenList(declaration, StyleValueListSpec::kTypeCommas, kSides, kLength | kPercentage,
                     matchopt::kReportInvalid);
}

namespace {

// Shared by the outset and width validators so that both treat values below zero the same way. The
// repeat validator takes words alone and has no use for the sign options.
constexpr uint32_t kMaskBorderNumberOptions =
    matchopt::kReportInvalid | matchopt::kNoNegativeNumber | matchopt::kNonNegativeOnly;

} // namespace

bool validateMaskBorderOutset(StyleObject &declaration)
{
    // One to four values separated by blanks. There is no keyword table, and percentages are left
    // out of the mask, unlike in the width validator.
    return tokenList(declaration, StyleValueListSpec::kTypeRun, nullptr, kLength | kNumber, kMaskBorderNumberOptions, 1,
                     4);
}

bool validateMaskBorderRepeat(StyleObject &declaration)
{
    static constexpr const char16_t *kRepeats[] = {u"stretch", u"repeat", u"round", u"space", u""};
    // The type mask is 0, so nothing but the four words can match; the bounds allow one word or
    // two.
    return tokenList(declaration, StyleValueListSpec::kTypeRun, kRepeats, 0, matchopt::kReportInvalid, 1, 2);
}

bool validateMaskBorderWidth(StyleObject &declaration)
{
    // The same one to four values as the outset, with "auto" and percentages accepted as well.
    return tokenList(declaration, StyleValueListSpec::kTypeRun, kAuto, kLength | kPercentage | kNumber,
                     kMaskBorderNumberOptions, 1, 4);
}

// --- Overflow

bool validateOverflowStyle(StyleObject &declaration)
{
    static constexpr const char16_t *kMsStyles[] = {u"auto", u"none", u"scrollbar", u"-ms-autohiding-scrollbar", u""};
    static constexpr const char16_t *kStyles[] = {u"scrollbar",    u"panner",        u"move",
                                                  u"marquee-line", u"marquee-block", u""};
    // The -ms- name takes a single word from its own table and has no comma list.
    if (isMsPrefixed(declaration))
        return currentTokenTest(declaration, kMsStyles);
    // "auto" is kept out of kStyles because it has to stand alone: after it the function returns
    // without looking for a comma, and as a later item, as in "move, auto", it is not in the table
    // that commaLoop gets.
    if (currentTokenIs(declaration, u"auto"))
        return true;
    if (!currentTokenTest(declaration, kStyles))
        return false;
    return commaLoop(declaration, kStyles);
}

bool validateOverflowXY(StyleObject &declaration)
{
    static constexpr const char16_t *kMsValues[] = {u"visible", u"hidden", u"scroll", u"auto", u""};
    static constexpr const char16_t *kValues[] = {u"visible",    u"hidden",     u"scroll", u"auto",
                                                  u"no-display", u"no-content", u""};
    StyleCheckerW &checker = checkerOf(declaration);
    if (isMsPrefixed(declaration)) {
        // The quiet test comes first, so a quiet check does not reach withinLimit and cannot use
        // up one of the three showings. The advice is about the property name, which is why it is
        // posted before the value is tested and whatever the outcome.
        if (!parts::isQuiet(declaration) && checker.withinLimit(u"cssmsoverflowxyused_msgcount", 3)) {
            StrStoreW text(u"IE8 introduced the \"-ms-overflow-x\" and \"-ms-overflow-y\" properties as synonyms for "
                           u"\"overflow-x\" and \"overflow-y\". It is recommended that the \"-ms-\" prefixed synonyms "
                           u"not be used. ");
            text << phrase::kShownUpTo3TimesText;
            checker.post(findingtype::kWarning, msgcat::kMsie, 2017101904, text, atNameOrValue(declaration));
        }
        return currentTokenTest(declaration, kMsValues);
    }
    if (!currentTokenTest(declaration, kValues))
        return false;
    // currentTokenTest works on the scratch token, so after it succeeds the accepted word can be
    // read from there.
    const StyleTokenW &token = checker.scratchToken;
    // These two words are in the plain table but not in the -ms- one, and they mark the
    // declaration as using a CSS3 value.
    if (parts::isWord(token, u"no-display") || parts::isWord(token, u"no-content"))
        declaration.flags |= declflag::kCss3Value;
    // For AMP documents the two scrolling values are just noted in the declaration's options.
    // Nothing is reported here, and the value stays accepted.
    if (checker.host->docTypeFlags() & doctype::kAmp) {
        if (parts::isWord(token, u"auto"))
            declaration.options |= declopt::kOverflowAuto;
        else if (parts::isWord(token, u"scroll"))
            declaration.options |= declopt::kOverflowScroll;
    }
    return true;
}

// --- Speech

bool validatePauseBeforeAfter(StyleObject &declaration)
{
    // Tests the current token and records which CSS level it belongs to. "x-weak" gets the CSS3
    // flag, "20%" gets the CSS 2.1 flag, and a time such as "200ms" gets neither.
    if (!currentTokenTest(declaration, kPauseStrengths, kTime | kPercentage))
        return false;
    const StyleTokenW &token = checkerOf(declaration).scratchToken;
    if (parts::isOneOf(token, kPauseStrengths))
        declaration.flags |= declflag::kCss3Value;
    else if (!token.isQuoted() && token.view().ends_with(u'%'))
        declaration.flags |= declflag::kCss21OnlyValue;
    return true;
}

bool validatePause(StyleObject &declaration)
{
    // The first value is required and the second is optional. Both go through
    // validatePauseBeforeAfter, so each can add its own level flag to the declaration.
    if (!validatePauseBeforeAfter(declaration))
        return false;
    // Remembered before the second token is read, as the place to return to if that token is not a
    // pause value.
    const uint32_t afterFirst = declaration.valueToken().cursor;
    if (!nextToken(declaration) || validatePauseBeforeAfter(declaration))
        return true;
    // The second token did not fit, so the cursor goes back to just after the first value. The
    // value is still accepted, and the token stays unread as leftover text.
    declaration.valueToken().cursor = afterFirst;
    return true;
}

bool validateRest(StyleObject &declaration)
{
    // Works like validatePause but tests the tokens directly, because validatePauseBeforeAfter
    // would also let percentages through and set level flags.
    if (!currentTokenTest(declaration, kPauseStrengths, kTime))
        return false;
    const uint32_t afterFirst = declaration.valueToken().cursor;
    if (!nextToken(declaration) || currentTokenTest(declaration, kPauseStrengths, kTime))
        return true;
    // As in validatePause, a second token that does not fit is given back and does not spoil the
    // first.
    declaration.valueToken().cursor = afterFirst;
    return true;
}

bool validateSpeak(StyleObject &declaration)
{
    static constexpr const char16_t *kValues[] = {u"auto", u"none", u"normal", u""};
    static constexpr const char16_t *kCss21Values[] = {u"normal", u"none", u"spell-out", u""};
    if (!currentTokenTest(declaration, kValues))
        return false;
    // Of the accepted words, "auto" is the one missing from the CSS 2.1 table, so it alone gets
    // the CSS3 flag.
    if (!parts::isOneOf(checkerOf(declaration).scratchToken, kCss21Values))
        declaration.flags |= declflag::kCss3Value;
    return true;
}

bool validateVoiceBalance(StyleObject &declaration)
{
    static constexpr const char16_t *kSides[] = {u"left", u"center", u"right", u"leftwards", u"rightwards", u""};
    // The flags say which bounds are filled in. A balance runs from -100 to 100, so negative
    // numbers are wanted here, and no option that refuses them is passed.
    StyleNumberRange range;
    range.flags = StyleNumberRange::kHasLow | StyleNumberRange::kHasHigh;
    range.low = -100;
    range.high = 100;
    return currentTokenTest(declaration, kSides, kNumber, 0, &range);
}

bool validateVoiceVolume(StyleObject &declaration)
{
    static constexpr const char16_t *kVolumes[] = {u"silent", u"x-soft", u"soft", u"medium", u"loud", u"x-loud", u""};
    // One range from 0 to 100 is passed for numbers and percentages alike.
    StyleNumberRange range;
    range.flags = StyleNumberRange::kHasLow | StyleNumberRange::kHasHigh;
    range.low = 0;
    range.high = 100;
    return currentTokenTest(declaration, kVolumes, kNumber | kPercentage, 0, &range);
}

// --- Origins: the two cached grammars

namespace {

using Node = StyleGrammarNode;
using NodePtr = std::unique_ptr<Node>;

// Makes a node of the given kind and leaves its other fields at their defaults;
// transformOriginGrammar changes minCount afterwards.
NodePtr grammarLeaf(uint32_t kind)
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
}

NodePtr grammarKeyword(const char16_t *word)
{
    auto node = std::make_unique<Node>();
    node->setKeyword(word);
    return node;
}

// Takes over both children, so the pointers passed in are empty afterwards and the finished tree
// is owned through its root.
NodePtr grammarPair(NodePtr a, NodePtr b, uint32_t kind)
{
    return std::make_unique<Node>(std::move(a), std::move(b), kind);
}

// A percentage, a length or one of the keywords.
NodePtr originComponent(std::initializer_list<const char16_t *> words)
{
    // Builds the chain from the last word backwards. For left, center, right the loop gives left |
    // (center | right), and the two lines after it put the length and then the percentage in
    // front. The word list must not be empty, or a null child would be handed to grammarPair.
    NodePtr out;
    for (auto w = std::rbegin(words); w != std::rend(words); ++w)
        out = out ? grammarPair(grammarKeyword(*w), std::move(out), Node::kAlternative) : grammarKeyword(*w);
    out = grammarPair(grammarLeaf(Node::kLengthLeaf), std::move(out), Node::kAlternative);
    return grammarPair(grammarLeaf(Node::kPercentageLeaf), std::move(out), Node::kAlternative);
}

// One component, or a horizontal and a vertical one in either order.
NodePtr originPair()
{
    // The two axes have separate word lists, so "left top" can match but "left right" cannot,
    // since neither component could take the second word.
    return grammarPair(originComponent({u"left", u"center", u"right"}), originComponent({u"top", u"center", u"bottom"}),
                       Node::kBoth);
}

NodePtr singleOrigin()
{
    // With a single value the axis does not matter, so the words of both axes share one component.
    return originComponent({u"left", u"center", u"right", u"top", u"bottom"});
}

NodePtr perspectiveOriginGrammar()
{
    return grammarPair(singleOrigin(), originPair(), Node::kAlternative);
}

// The pair may be followed by the z offset, a length.
NodePtr transformOriginGrammar()
{
    NodePtr z = grammarLeaf(Node::kLengthLeaf);
    // A minimum count of 0 makes the z offset optional: "left top" is complete without it, and
    // "left top 5px" uses it. It belongs to the pair's branch, so a single value cannot be
    // followed by it.
    z->minCount = 0;
    return grammarPair(singleOrigin(), grammarPair(originPair(), std::move(z), Node::kSequence), Node::kAlternative);
}

bool matchOriginGrammar(StyleObject &declaration, StyleCheckerW::GrammarSlot slot, const StyleGrammarNode *tree)
{
    StyleCheckerW &checker = checkerOf(declaration);
    // This is a reference to the slot itself, so the assignment below stores the tree in the
    // checker. The first call fills the slot, and later calls with the same checker reuse what is
    // there. The slot does not own the tree.
    const StyleGrammarNode *&grammar = checker.valueGrammars[slot];
    if (!grammar)
        grammar = tree;
    ensureTokenized(declaration);
    bool matched = false;
    {
        // The inner block ends the attempt before the value cursor is aligned. An attempt that was
        // not kept goes back to its starting point when the block closes, so after a failed match
        // the cursor is aligned to that point and not to where the matching gave up.
        ParseAttempt attempt(declaration);
        // keep is reached on a match alone, because of the short-circuit; it makes the new
        // position final.
        matched = matchStyleGrammarNode(declaration, grammar) && attempt.keep();
    }
    declaration.alignValueCursor();
    return matched;
}

} // namespace

bool validatePerspectiveOrigin(StyleObject &declaration)
{
    // Kept to the process's end: the checkers of every job read it.
    static const StyleGrammarNode *const tree = perspectiveOriginGrammar().release();
    return matchOriginGrammar(declaration, StyleCheckerW::kGrammarSlot4, tree);
}

bool validateTransformOrigin(StyleObject &declaration)
{
    // The tree is built once, by the first caller, and the language makes other threads wait for a
    // local static to be ready. Ownership is given up with release, and the pointer is to const
    // because the tree is shared between checkers.
    static const StyleGrammarNode *const tree = transformOriginGrammar().release();
    return matchOriginGrammar(declaration, StyleCheckerW::kGrammarSlot5, tree);
}

// --- position, punctuation-trim

bool validatePosition(StyleObject &declaration)
{
    static constexpr const char16_t *kPositions[] = {u"static", u"relative",         u"absolute",       u"sticky",
                                                     u"fixed",  u"-ms-device-fixed", u"-webkit-sticky", u""};
    static constexpr const char16_t *kNewValues[] = {u"sticky", u"center", u"page", u""};
    // The CSS-wide keywords are accepted through the type mask, so they need no entry in the
    // table.
    if (!currentTokenTest(declaration, kPositions, kCssWide))
        return false;
    StyleCheckerW &checker = checkerOf(declaration);
    const StyleTokenW &token = checker.scratchToken;
    // "-webkit-sticky" is accepted above but is not in this list, so it gets neither the flag nor
    // the advice.
    if (parts::isOneOf(token, kNewValues)) {
        declaration.flags |= declflag::kCss3Value;
        // The flag is set for each use, while the advice appears once; a quiet check stops before
        // it could use up that one showing.
        if (!parts::isQuiet(declaration) && checker.withinLimit(u"csspositionstickyvalue_msgcount", 1)) {
            StrStoreW text(u"The \"");
            text << token.writtenForm().view() << u"\" value for the \"" << declaration.nameText()
                 << u"\" property is a new CSS3 value that is supported by Chrome 56+, Edge 16+, Firefox 32+, Opera "
                    u"43+, and Safari 6.1+ (with the -webkit- prefix) but not by IE11. Note that while most browsers "
                    u"support this value now, many still do not support table elements as sticky positioning "
                    u"containers. "
                 << phrase::kShownOnlyOnceText;
            checker.post(findingtype::kWarning, msgcat::kGenCompat, 2014092206, text, atValue(declaration));
        }
    }
    // Called for every accepted value, not just the new ones. It is given the scratch token, so no
    // other token may be read between the test above and this call.
    checker.reportPositionReadingOrder(declaration, token);
    return true;
}

// Accepts "none" alone, or one to three different words of the table in any order.
bool validatePunctuationTrim(StyleObject &declaration)
{
    static constexpr const char16_t *kTrims[] = {u"start", u"end", u"adjacent", u""};
    if (currentTokenIs(declaration, u"none"))
        return true;
    StyleCheckerW &checker = checkerOf(declaration);
    StyleTokenW &token = checker.scratchToken;
    auto trimIndex = [&]() -> int {
        // The loop covers the three words and leaves out the closing entry. The index it returns
        // is also the word's bit number in seen.
        for (int i = 0; i < 3; ++i)
            if (!token.isQuoted() && cc::equalsNoCase(token.view(), kTrims[i]))
                return i;
        return -1;
    };
    int index = trimIndex();
    if (index < 0)
        return false;
    // One bit for each word already used: start is 1, end is 2, adjacent is 4. After "start end"
    // the mask is 3, so either word is recognised when it comes again.
    uint32_t seen = 1u << index;
    // Two more rounds are enough, since three words exist and none may be repeated.
    for (int more = 0; more < 2; ++more) {
        if (!nextToken(declaration))
            return true;
        index = trimIndex();
        // An unknown word or a repeated one ends the value without refusing it. In "start start"
        // the second word finds bit 1 set, is put back and stays unread.
        if (index < 0 || (seen & (1u << index))) {
            parts::putBack(declaration.valueToken(), token);
            return true;
        }
        seen |= 1u << index;
    }
    return true;
}

// --- Scroll margins, paddings, snapping, scrollbar colours

bool matchScrollMarginLength(StyleObject &declaration)
{
    // No sign option is passed, so a scroll margin may be negative, unlike a scroll padding.
    return listTokenTest(declaration, nullptr, kLength);
}

bool matchScrollPaddingValue(StyleObject &declaration)
{
    // A presentation attribute's value is checked without the zero and sign checks.
    const bool attributeValue = parts::isQuiet(declaration) && (declaration.flags & declflag::kValueFromToken);
    // Besides "auto" and lengths this takes percentages. The attribute case adds an option to the
    // sign rule and does not replace it.
    return listTokenTest(declaration, kAuto, kLength | kPercentage,
                         matchopt::kNonNegativeOnly | (attributeValue ? matchopt::kSkipSignChecks : 0));
}

bool matchScrollbarColor(StyleObject &declaration)
{
    return listTokenTest(declaration, nullptr, kColor);
}

bool matchScrollSnapAlignKeyword(StyleObject &declaration)
{
    static constexpr const char16_t *kAlignments[] = {u"none", u"start", u"end", u"center", u""};
    return isStyleKeyword(declaration, kAlignments);
}

bool validateScrollMargin(StyleObject &declaration)
{
    // One to four lengths for the sides; the pair validator below uses the same item check with a
    // limit of two.
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchScrollMarginLength, 1, 4);
}

bool validateScrollMarginPair(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchScrollMarginLength, 1, 2);
}

bool validateScrollPadding(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchScrollPaddingValue, 1, 4);
}

bool validateScrollPaddingPair(StyleObject &declaration)
{
    // The item check is shared with the four-value form, so a change to what a padding may be
    // applies to both.
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchScrollPaddingValue, 1, 2);
}

bool validateScrollSnapAlign(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchScrollSnapAlignKeyword, 1, 2);
}

bool validateScrollbarColor(StyleObject &declaration)
{
    static constexpr const char16_t *kSchemes[] = {u"auto", u"dark", u"light", u""};
    // The single words are tried first. If none fits, the value has to be colours.
    if (isStyleKeyword(declaration, kSchemes))
        return true;
    // Minimum and maximum are both 2, so one colour on its own is refused.
    return itemList(declaration, StyleValueListSpec::kCheckRun, matchScrollbarColor, 2, 2);
}

// --- Text

bool validateTextAlignLast(StyleObject &declaration)
{
    static constexpr const char16_t *kMsValues[] = {u"auto", u"center", u"justify", u"left", u"right", u""};
    static constexpr const char16_t *kValues[] = {u"auto",  u"start",  u"end",     u"left",
                                                  u"right", u"center", u"justify", u""};
    // The -ms- table lacks "start" and "end"; the other words are the same in both.
    return isStyleKeyword(declaration, isMsPrefixed(declaration) ? kMsValues : kValues);
}

bool validateTextJustify(StyleObject &declaration)
{
    static constexpr const char16_t *kMsValues[] = {u"auto",
                                                    u"distribute",
                                                    u"distribute-all-lines",
                                                    u"distribute-center-last",
                                                    u"inter-cluster",
                                                    u"inter-ideograph",
                                                    u"inter-word",
                                                    u"kashida",
                                                    u"newspaper",
                                                    u""};
    static constexpr const char16_t *kValues[] = {u"auto", u"none", u"inter-word", u"distribute", u"inter-character",
                                                  u""};
    // The tables overlap only in "auto", "inter-word" and "distribute". In particular, "none" and
    // "inter-character" are refused for the -ms- name.
    return isStyleKeyword(declaration, isMsPrefixed(declaration) ? kMsValues : kValues);
}

bool validateTextOverflow(StyleObject &declaration)
{
    // The token count below needs the token list, so it is built before the advice is considered.
    ensureTokenized(declaration);
    StyleCheckerW &checker = checkerOf(declaration);
    // The advice depends on the number of tokens alone and comes before the value is checked, so
    // it can also appear for a value that is then refused.
    if (declaration.tokenCount() > 1 && !parts::isQuiet(declaration) &&
        checker.withinLimit(u"csstextoverflow2values_msgcount", 1)) {
        StrStoreW text(u"The two-value syntax for the \"");
        text << declaration.nameText()
             << u"\" property is valid CSS3 but is not widely supported. Only Firefox 9+ currently support the "
                u"two-value syntax. Chrome, Internet Explorer, Opera, and Safari do not support the two-value "
                u"syntax. "
             << phrase::kShownOnlyOnceText;
        checker.post(findingtype::kWarning, msgcat::kGenCompat, 2014092410, text, atValue(declaration));
    }
    // Each side is judged by the registered item check; one value or two are allowed.
    return itemList(declaration, StyleValueListSpec::kCheckRun, findItemCheck(u"matchTextOverflowSide"), 1, 2);
}

bool validateUnicodeBidi(StyleObject &declaration)
{
    static constexpr const char16_t *kValues[] = {
        u"normal", u"embed", u"bidi-override", u"isolate", u"isolate-override", u"plaintext", u""};
    static constexpr const char16_t *kCss3Values[] = {u"isolate", u"isolate-override", u"plaintext", u""};
    if (!isStyleKeyword(declaration, kValues))
        return false;
    // The accepted keyword has already been taken from the list, so it sits one place before the
    // cursor. The index cannot go below zero, because a keyword was just read.
    if (parts::isOneOf(*declaration.getValueToken(declaration.tokenCursor - 1), kCss3Values))
        declaration.flags |= declflag::kCss3Value;
    return true;
}

// --- Microsoft only

bool validateWrapMargin(StyleObject &declaration)
{
    // When this test says no, the value is accepted without being looked at, so true here does not
    // mean that a length was found.
    if (!msOnlyValueTested(declaration))
        return true;
    ensureTokenized(declaration);
    // Exactly one length, read from the token list; the value cursor then has to be aligned, since
    // the run moves the list position.
    if (!checkerOf(declaration).checkValueTokenRun(declaration, nullptr, kLength, 1, 1, kListTokenTest))
        return false;
    declaration.alignValueCursor();
    return true;
}

} // namespace vtl
