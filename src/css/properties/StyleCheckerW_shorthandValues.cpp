// Value checks that walk several tokens of one value: the outline shorthand with the advice when
// an outline is removed, the background-position list with its <position> items, and the
// repeat-style and background-size items of the background lists.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/OutsideLinks.h"
#include "css/CssCheckFunctions.h"
#include "css/properties/ShorthandParts.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionSet.h"

namespace vtl {

namespace {

using namespace parts;

// Sets two marks with different lives: the flag stays on the declaration and is read after a whole
// value has been walked, while css3Keyword is a per-check mark that checkOutlineShorthand and
// checkBackgroundPositionList reset before they start matching.
void markCss3Keyword(StyleObject &declaration)
{
    declaration.flags |= declflag::kCss3Value;
    declaration.css3Keyword = 1;
}

} // namespace

// Walks the value once and offers each token to the tests in a fixed order, where the first one
// that matches decides the slot. Slots 0, 1 and 2 of scratchTexts go with the bits 0x1, 0x4 and
// 0x8 of partBits, so a set bit means that the slot holds the text of that part. Single tokens are
// reported on the way, and the value as a whole at most once, at the end.
void StyleCheckerW::checkOutlineShorthand(StyleObject &declaration, int32_t mode)
{
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    const StrStoreW name(declaration.nameText());
    clearPartSlots(*this);
    uint32_t partBits = 0;
    // The value is invalid; a CSS-wide keyword came first (and stands alone).
    constexpr uint32_t kInvalidValue = 0x1, kWideKeywordFirst = 0x2;
    uint32_t resultBits = 0;
    value.cursor = 0;
    bool more = nextValueToken(token, value, nullptr, lexmode::kValue);
    // Each round takes the current token; every token is a part, a repeated part or an error.
    for (bool first = true; more; first = false) {
        // Cleared for each token, so that the CSS3 message further down speaks of the part just
        // matched and not of an earlier one.
        declaration.css3Keyword = 0;
        // Taken before the tests run, because they may move the cursor on; the text of the part is
        // later cut from this position.
        const uint32_t start = tokenStart(token, value);
        int slot = -1;
        uint32_t bit = 0;
        if (isCssWideKeyword(token, 0)) {
            if (first) {
                resultBits |= kWideKeywordFirst;
            } else {
                resultBits |= kInvalidValue;
                reportCssWideNotAlone(*this, declaration, token);
            }
        } else if (checkCompositeValue(declaration, 292, compositemode::kQuietPart) > 0) {
            slot = 0;
            bit = 0x1;
        } else if (validateOutlineStyle(declaration)) {
            slot = 1;
            bit = 0x4;
        } else if (checkCompositeValue(declaration, 291, compositemode::kQuietPart) > 0) {
            slot = 2;
            bit = 0x8;
        } else {
            resultBits |= kInvalidValue;
            reportInvalidValue(*this, declaration, &token, 0x3);
        }
        if (slot >= 0) {
            // A repeated part keeps the first text and is reported against it. It does not set
            // kInvalidValue, so a repeat alone does not bring the closing error.
            if (partBits & bit) {
                if (!quiet)
                    reportValueAlreadySet(declaration, value.getString() + start, scratchTexts[slot].getString(),
                                          nullptr);
            } else {
                partBits |= bit;
                scratchTexts[slot] = partText(value, start);
            }
        }
        if (declaration.css3Keyword && !quiet) {
            StrStoreW counter(u"css3");
            // The bits met so far are part of the counter's name, so each combination is counted
            // on its own. When only slot 1 has been filled the number is 4, and when slots 0 and 1
            // are both filled it is 5.
            counter << declaration.lowerCaseName() << StrStoreW(int32_t(partBits)) << u"_msgcount";
            if (host->incrementMsgCountStr(counter) <= 1) {
                const StrStoreW written = partText(value, start);
                StrStoreW text(u"[610] The \"");
                text << name << u"\" property contains the CSS3 value \"" << written
                     << u"\". This value is allowed by CSS3 but not by CSS1 and CSS 2.1. "
                     << u"Some browsers may not support this value.";
                LocationRecord where = locationOfToken(declaration.valueToken());
                // With bit 0x8 of mode the message points at the part alone; otherwise it points
                // at the whole value token. A length of -1 is passed when the part's text is
                // empty.
                if (mode & 0x8)
                    where =
                        locationAt(value, value.getString() + start, 0, written.length() >= 1 ? written.length() : -1);
                post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009111901, text, where);
            }
        }
        // Stops behind the leading keyword without reading on. In "inherit solid" the word "solid"
        // is thus still unread, and the remainder check below finds it and makes the value
        // invalid.
        if (resultBits & kWideKeywordFirst)
            break;
        more = nextValueToken(token, value, nullptr, lexmode::kValue);
    }
    const bool leftoverText = checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0;
    // Comes in addition to the reports on single tokens, and also covers text that the loop did
    // not consume.
    if ((leftoverText || (resultBits & kInvalidValue)) && !quiet)
        printError(errnum::kValueOutlinePropertyInvalidCssAllows, locationOfToken(declaration.valueToken()),
                   StrStoreW(declaration.valueToken().writtenForm().view()).getString());
}

// Goes from the most specific case to the general one: a rule with a :focus selector first, then
// rules that target "a" elements. The first message that is given ends the method, so one
// declaration gets at most one of them.
void StyleCheckerW::checkOutlineRemoval(StyleObject &declaration, const StyleTokenW &token)
{
    if (isQuiet(declaration))
        return;
    // A false result from reportFocusOutlineRemoval does not end the method; the declaration then
    // still goes through the test for "a" below.
    if (declaration.selectorGroup && declaration.selectorGroup->findSelectorUsingPseudoClass(u"focus") >= 0 &&
        reportFocusOutlineRemoval(token))
        return;
    if (!declaration.ruleTargetsElement(StrStoreW(u"a")))
        return;
    StrStoreW text(u"Removing the outline (which is often used as a visual focus indicator) from elements like \"a\" "
                   u"is harmful for accessibility. If the outline must be removed, then be sure to provide alternative "
                   u"styling (like a background color, a custom outline, etc) to restore the loss of accessibility.");
    const LocationRecord where = locationOfToken(token);
    // The two settings of the accessibility option use separate counters and limits: one plain
    // message without it, up to five warnings with it.
    if (!optionOn(*host, optflag::kAccessibility)) {
        if (!withinLimit(u"aoutlinenonenoaccesschecking_msgcount", 1))
            return;
        text << u" " << phrase::kShownOnlyOnceText;
        post(findingtype::kMessage, msgcat::kStyle, 2014022000, text, where);
        return;
    }
    if (!withinLimit(u"aoutlinenonewithaccesschecking_msgcount", 5))
        return;
    const bool wcag = optionOn(*host, optflag::kWcag20);
    if (wcag)
        text << u" [AA, 2.4.7]" << u".";
    text.appendWithSpace(phrase::kShownUpTo5TimesText);
    // The flags, the category and the message number change together with the WCAG option; keep
    // the three choices in step.
    postWithFlags(wcag ? 0x10011 : 0x11, findingtype::kWarning, wcag ? msgcat::kWcag20 : msgcat::kGenAccess,
                  wcag ? 2014022001 : 2014022002, text, where);
}

// Works in two ways. For a whole value it rewinds, reads the first token itself, and reports or
// marks the declaration. With kPartOfShorthand it starts at the token the caller has already read
// and leaves the verdict on the value to the caller. On return, result is 0 normally, 2 for a lone
// CSS-wide keyword and -2 when an item was needed but no token came; kMatched in flags tells
// whether the list matched.
void StyleCheckerW::checkBackgroundPositionList(int32_t &result, uint32_t &flags, StyleObject &declaration,
                                                uint32_t mode)
{
    using namespace compositemode;
    const bool part = mode & kPartOfShorthand;
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    // Must be cleared before the items are matched, because the CSS3 message at the end depends on
    // what is set during this call.
    declaration.css3Keyword = 0;
    result = 0;
    flags = 0;
    uint32_t start = value.cursor;
    if (!part) {
        value.cursor = 0;
        start = 0;
        if (!nextValueToken(token, value, nullptr, lexmode::kValue))
            result = -2;
    }
    // Used only to locate the message when a single layer is checked.
    const uint32_t itemStart = tokenStart(token, value);
    uint32_t count = 0;
    if (result >= 0) {
        if (!part && isCssWideKeyword(token, 0)) {
            result = 2;
            flags |= listflag::kMatched;
        } else {
            if (matchStylePositionPair(declaration)) {
                count = 1;
                // Each round takes a comma and an item, or ends.
                while (!(mode & kSingleLayer)) {
                    // Remembered so that a comma without a matching item behind it can be given
                    // back. For "left, foo" the cursor returns to before the comma, count stays 1,
                    // and the remainder check then withdraws the match.
                    const uint32_t beforeComma = value.cursor;
                    if (!consumeListComma(value))
                        break;
                    if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                        // A comma with nothing after it spoils the whole list: the negative result
                        // keeps kMatched from being set, although count is already at least 1.
                        result = -2;
                        break;
                    }
                    if (!matchStylePositionPair(declaration)) {
                        value.cursor = beforeComma;
                        break;
                    }
                    ++count;
                }
            } else if (!part) {
                value.cursor = start;
            }
            if (count > 0 && result >= 0)
                flags |= listflag::kMatched;
        }
    }
    const bool quiet = isQuiet(declaration);
    const StrStoreW name(declaration.nameText());
    const LocationRecord atValue = locationOfToken(declaration.valueToken());
    if (!part) {
        // Matching a beginning is not enough for a whole value; text left behind the last item
        // takes the match back.
        if ((flags & listflag::kMatched) &&
            checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
            flags &= ~listflag::kMatched;
        if (!(flags & listflag::kMatched)) {
            reportInvalidValue(*this, declaration, nullptr, 0);
        } else {
            declaration.flags |= declflag::kValueHandled;
            // The limit is asked last, so it is consulted only when the message is otherwise due.
            // "left top, right top" gives a count of 2 and qualifies.
            if (count >= 2 && !quiet && programFlag(606) &&
                withinLimit(u"css3backgroundpositionmultipleimages_msgcount", 1)) {
                StrStoreW text(u"[606] The \"");
                text << name
                     << u"\" property specifies positions for more than one image. This is allowed by CSS3 but not "
                        u"by CSS1 and CSS 2.1. Some browsers may not support multiple background images. "
                     << phrase::kShownOnlyOnceText;
                post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009110304, text, atValue);
            }
        }
    }
    // Runs for a part of a shorthand too, unlike the block above.
    if ((flags & listflag::kMatched) && declaration.css3Keyword && !quiet && programFlag(610)) {
        StrStoreW counter(u"css3");
        counter << declaration.lowerCaseName() << u"bgpositionkeyword_msgcount";
        if (host->incrementMsgCountStr(counter) <= 3) {
            StrStoreW text(u"[610] The \"");
            text << name << u"\" property contains a valid CSS3 <position> value that is not valid for CSS 2.1. "
                 << u"Some browsers may not support this value." << u" " << phrase::kShownUpTo3TimesText;
            LocationRecord where = atValue;
            if (mode & kSingleLayer) {
                // The cursor is held to the length of the text before the item is measured. An
                // item from 4 to a cursor at 12 gives a length of 8; an empty span gives -1.
                const uint32_t end = std::min(value.cursor, uint32_t(value.length()));
                where = locationAt(value, value.getString() + itemStart, 0,
                                   end > itemStart ? int32_t(end - itemStart) : -1);
            }
            post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009110305, text, where);
        }
    }
}

// --- Items of the background lists, at the checker's current token

bool matchRepeatStyle(StyleObject &declaration)
{
    // These words are a complete item by themselves, so no second word is looked for after them.
    static constexpr const char16_t *kAlone[] = {u"repeat-x", u"repeat-y", u""};
    static constexpr const char16_t *kStyles[] = {u"repeat", u"space", u"round", u"no-repeat", u""};
    StyleCheckerW &checker = *declaration.checker();
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken();
    if (isOneOf(token, kAlone))
        return true;
    // Tests the current token without moving the cursor; it serves both the first and the optional
    // second word, so that either one can mark the declaration as CSS3.
    auto take = [&] {
        if (!isOneOf(token, kStyles))
            return false;
        if (isWord(token, u"space") || isWord(token, u"round"))
            markCss3Keyword(declaration);
        return true;
    };
    if (!take())
        return false;
    // The second word is optional. In "repeat space" both are taken; in "repeat scroll" the cursor
    // goes back to just after "repeat" and the item still matches. Only the cursor is restored:
    // the shared token keeps the word that failed, so a caller has to read again before using it.
    const uint32_t remembered = value.cursor;
    if (checker.nextValueToken(token, value, nullptr, lexmode::kValue) && !take())
        value.cursor = remembered;
    return true;
}

// Expects the first word to be in the checker's token already. On success the cursor stands behind
// the last word that belongs to the item. Unlike matchRepeatStyle it sets no CSS3 mark itself.
bool matchBackgroundSizeItem(StyleObject &declaration)
{
    static constexpr const char16_t *kAuto[] = {u"auto", u""};
    constexpr uint32_t kSize = 0x1001C06;
    StyleCheckerW &checker = *declaration.checker();
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken();
    // Either word is the whole item and takes no second value.
    if (isWord(token, u"cover") || isWord(token, u"contain"))
        return true;
    if (checker.checkValueTokenTypes(declaration, kAuto, kSize) <= 0)
        return false;
    // Same look-ahead as for the repeat style: "auto auto" is taken whole, while a second token of
    // another kind is given back by resetting the cursor and does not make the item fail.
    const uint32_t remembered = value.cursor;
    if (checker.nextValueToken(token, value, nullptr, lexmode::kValue) &&
        checker.checkValueTokenTypes(declaration, kAuto, kSize) <= 0)
        value.cursor = remembered;
    return true;
}

} // namespace vtl
