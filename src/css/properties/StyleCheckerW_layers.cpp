// The larger kinds of the composite-value check: the comma-separated lists of the multiple
// background model with their CSS-level notes, and the border-image and column-rule shorthands,
// read part by part with each part allowed once.
#include "css/StyleCheckerW.h"

#include "css/CssCheckFunctions.h"
#include "css/syntax/StyleObject.h"
#include "css/properties/ShorthandParts.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"

namespace vtl {

namespace {

using namespace parts;

constexpr uint32_t kCurrentTokenTest = matchopt::kTrialMatch | matchopt::kUseScratchToken | matchopt::kBooleanResult;

constexpr const char16_t *kNone[] = {u"none", u""};
constexpr const char16_t *kAttachments[] = {u"scroll", u"fixed", u"local", u""};
constexpr const char16_t *kBoxes[] = {u"border-box", u"padding-box", u"content-box", u""};
constexpr const char16_t *kWidthKeywords[] = {u"thin", u"medium", u"thick", u""};
constexpr const char16_t *kBorderStyles[] = {u"none",   u"hidden", u"dotted", u"dashed", u"solid", u"double",
                                             u"groove", u"ridge",  u"inset",  u"outset", u""};
constexpr const char16_t *kTransparent[] = {u"transparent", u""};

// Tests one list item by property number: 3 an image or none, 4 a repeat style, 5 an attachment,
// 601 a box, 602 a background size. The item's first token must already be in scratchToken. Other
// numbers do not match.
bool matchLayerItem(StyleCheckerW &checker, StyleObject &declaration, int32_t number)
{
    StyleTokenW &token = checker.scratchToken;
    switch (number) {
    case 3: return checker.checkValueToken(declaration, kNone, valuetype::kImage, kCurrentTokenTest) > 0;
    case 4: return matchRepeatStyle(declaration);
    case 5:
        if (!isOneOf(token, kAttachments))
            return false;
        if (isWord(token, u"local")) {
            // The mark is not cleared for later items, so one local is enough: "scroll, local,
            // fixed" still ends with css3Keyword at 1.
            declaration.flags |= declflag::kCss3Value;
            declaration.css3Keyword = 1;
        }
        return true;
    case 601: return isOneOf(token, kBoxes);
    case 602: return matchBackgroundSizeItem(declaration);
    default: return false;
    }
}

// Each text starts with the quote that closes the property name, because the message is put
// together as the opening words, the name and then this text.
struct LayerNote {
    int32_t number;
    const char16_t *counter;
    int32_t msgId;
    const char16_t *text;
};
constexpr LayerNote kMultipleNotes[] = {
    {3, u"css3backgroundimagemultipleimages_msgcount", 2009110201,
     u"\" property specifies more than one image. This is allowed by CSS3 but not by CSS1 and CSS 2.1. Some browsers "
     u"may not support multiple background images. "},
    {4, u"css3backgroundrepeatmultipleimages_msgcount", 2009110300,
     u"\" property specifies how background images are tiled for more than one image. This is allowed by CSS3 but "
     u"not by CSS1 and CSS 2.1. Some browsers may not support multiple background images. "},
    {5, u"css3backgroundattachmentmultipleimages_msgcount", 2009110302,
     u"\" property specifies attachments for more than one image. This is allowed by CSS3 but not by CSS1 and CSS "
     u"2.1. Some browsers may not support multiple background images. "},
};
constexpr LayerNote kKeywordNotes[] = {
    {4, u"css3repeatstylekeyword_msgcount", 2009110301,
     u"\" property contains values such as \"space\" and/or \"round\". This is allowed by CSS3 <repeat-style> but not "
     u"by CSS1 and CSS 2.1. Some browsers may not support these values. "},
    {5, u"css3attachmentkeyword_msgcount", 2009110303,
     u"\" property contains the value \"local\". This is allowed by CSS3 <attachment> but not by CSS1 and CSS 2.1. "
     u"Some browsers may not support this value. "},
};

const LayerNote *noteOf(std::span<const LayerNote> notes, int32_t number)
{
    // A null result is normal: 601 and 602 are in neither table, and 3 is not in the keyword
    // table.
    for (const LayerNote &note : notes)
        if (note.number == number)
            return &note;
    return nullptr;
}

} // namespace

// Checks a whole property value or, with kPartOfShorthand, a list inside a shorthand, whose first
// token the caller has already read into scratchToken. Returns 1 for a match, -2 when an item was
// needed but no token could be read, otherwise 0. 610 and 611 return 0 in every case, as
// checkPartsShorthand does its own reporting, so for them 0 does not mean failure.
int32_t StyleCheckerW::checkLayerValue(StyleObject &declaration, int32_t legacyNumber, uint32_t mode)
{
    if (legacyNumber == 610 || legacyNumber == 611) {
        checkPartsShorthand(declaration, legacyNumber);
        return 0;
    }
    using namespace compositemode;
    const bool part = mode & kPartOfShorthand;
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    // The keyword note further down relies on this mark, so one left from an earlier check has to
    // be cleared first.
    if (legacyNumber == 4 || legacyNumber == 5)
        declaration.css3Keyword = 0;
    int32_t result = 0;
    uint32_t count = 0;
    bool matched = false;
    const uint32_t valueStart = part ? value.cursor : 0;
    uint32_t itemStart = part ? tokenStart(token, value) : 0;
    if (!part) {
        value.cursor = 0;
        // An empty value gets -2, skips the item loop and ends in the invalid-value report.
        if (!nextValueToken(token, value, nullptr, lexmode::kValue))
            result = -2;
        itemStart = tokenStart(token, value);
    }
    if (result == 0) {
        // A CSS-wide keyword can only be a whole value, so inside a shorthand this test is skipped
        // and the word has to pass as an ordinary item.
        if (!part && isCssWideKeyword(token, 0)) {
            matched = true;
        } else {
            uint32_t lastGood = valueStart;
            // Each round takes an item and its comma, or ends.
            for (;;) {
                if (!matchLayerItem(*this, declaration, legacyNumber)) {
                    // The cursor returns to the end of the last good item, before the comma. In
                    // "scroll, bogus" it goes back to 6, the list counts as matched with one item,
                    // and the remainder check below then meets ", bogus" and refuses the value.
                    // When the first item of a shorthand part fails, the cursor is left alone.
                    if (count > 0 || !part)
                        value.cursor = lastGood;
                    break;
                }
                ++count;
                if (mode & kSingleLayer)
                    break;
                lastGood = value.cursor;
                if (!consumeListComma(value))
                    break;
                // After a trailing comma consumeListComma returns true with the cursor at the end,
                // so this read fails. The -2 outweighs the items already counted, and the list is
                // not matched.
                if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
                    result = -2;
                    break;
                }
            }
            matched = count > 0 && result == 0;
        }
    }
    const LocationRecord atValue = locationOfToken(declaration.valueToken());
    const StrStoreW name(declaration.nameText());
    if (!part) {
        // Only a whole value can demand that nothing is left; inside a shorthand the following
        // text may belong to other parts.
        if (matched && checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
            matched = false;
        if (matched) {
            declaration.flags |= declflag::kValueHandled;
            const LayerNote *note = noteOf(kMultipleNotes, legacyNumber);
            // "fixed" counts 1 and stays silent, "fixed, scroll" counts 2 and gets the note.
            // withinLimit is asked last, so a quiet or switched-off note does not reach the
            // counter.
            if (note && count >= 2 && !isQuiet(declaration) && programFlag(606) && withinLimit(note->counter, 1)) {
                StrStoreW text(u"[606] The \"");
                text << name << note->text << phrase::kShownOnlyOnceText;
                post(findingtype::kMessage, msgcat::kCss3PlusValue, note->msgId, text, atValue);
            }
        } else {
            reportInvalidValue(*this, declaration, nullptr, 0);
        }
    }
    // Unlike the note on several images, this one is also given inside a shorthand. It looks at
    // matched after the remainder check, so a refused value gets none.
    const LayerNote *keywordNote = noteOf(kKeywordNotes, legacyNumber);
    if (matched && keywordNote && declaration.css3Keyword && !isQuiet(declaration) && programFlag(610) &&
        withinLimit(keywordNote->counter, 1)) {
        StrStoreW text(u"[610] The \"");
        text << name << keywordNote->text << phrase::kShownOnlyOnceText;
        LocationRecord where = atValue;
        // A single layer is located by its item instead of the whole value: with itemStart 4 and
        // the cursor at 9 the length is 5. Testing end > itemStart keeps the unsigned subtraction
        // from wrapping.
        if (mode & kSingleLayer) {
            const uint32_t end = std::min(value.cursor, uint32_t(value.length()));
            where =
                locationAt(value, value.getString() + itemStart, 0, end > itemStart ? int32_t(end - itemStart) : -1);
        }
        post(findingtype::kMessage, msgcat::kCss3PlusValue, keywordNote->msgId, text, where);
    }
    // This note is about the property, so it does not depend on matched.
    if ((legacyNumber == 601 || legacyNumber == 602) && !part && !(mode & kVendorPrefixedName))
        reportCSS3PropertyNote(declaration, legacyNumber == 601 ? 2009110601 : 2009110900);
    if (matched)
        return 1;
    return result < 0 ? result : 0;
}

// border-image (610) and column-rule (611): parts in any order, each once.
void StyleCheckerW::checkPartsShorthand(StyleObject &declaration, int32_t legacyNumber)
{
    // The indexes passed to setPart follow the order of the name tables below; changing one
    // without the other would put the wrong part name into the messages.
    const bool borderImage = legacyNumber == 610;
    static constexpr const char16_t *kImageParts[] = {u"<border-image-source>", u"<border-image-slice>",
                                                      u"<border-image-width>", u"<border-image-outset>",
                                                      u"<border-image-repeat>"};
    static constexpr const char16_t *kRuleParts[] = {u"<column-rule-width>", u"<column-rule-style>(<border-style>)",
                                                     u"\"<column-rule-color> | transparent\""};
    const char16_t *const *partNames = borderImage ? kImageParts : kRuleParts;
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    const StrStoreW name(declaration.nameText());
    clearPartSlots(*this);
    uint32_t seen = 0;
    bool invalid = false;
    bool first = true;
    // The part at slot index, from start to the cursor: kept, or reported when given before.
    auto setPart = [&](int index, uint32_t start) {
        // In "thin solid thick", thin sets bit 0 and solid bit 1, so seen is 3; thick finds bit 0
        // taken and is reported, while the slot keeps the first text. The part ends at the cursor,
        // so setPart has to run before the next token is read.
        if (seen & (1u << index)) {
            if (!quiet)
                reportValueAlreadySet(declaration, value.getString() + start, scratchTexts[index].getString(),
                                      partNames[index]);
            return;
        }
        seen |= 1u << index;
        scratchTexts[index] = partText(value, start);
    };
    auto missingOutset = [&](const StyleTokenW &slash, int which) {
        if (quiet)
            return;
        // which is 0 when the text ends after the first slash, 1 when it ends after the second,
        // and 2 when something other than an outset follows the second. Texts and ids share this
        // index.
        static constexpr const char16_t *kTexts[] = {
            u"\" property is missing <border-image-width> and/or \"/ <border-image-outset>\". The missing value(s) "
            u"must immediately follow the '/' character or the '/' character must be removed.",
            u"\" property is missing a <border-image-outset> value. A valid <border-image-outset> value must "
            u"immediately follow the '/' character or the '/' character must be removed.",
            u"\" property is missing a <border-image-outset> value. A valid <border-image-outset> value must "
            u"immediately follow the '/' character."};
        static constexpr int32_t kIds[] = {2019070544, 2019070543, 2019070542};
        StrStoreW text(u"The \"");
        text << name << kTexts[which];
        post(findingtype::kError, msgcat::kGeneral, idIfEnabled(kIds[which]), text, locationOfToken(slash));
    };
    auto reportToken = [&] {
        // Reading goes on after a bad token, so one pass can report several.
        invalid = true;
        reportInvalidValue(*this, declaration, &token, 0x1);
    };

    value.cursor = 0;
    // Each round reads at least one token.
    while (nextValueToken(token, value, nullptr, lexmode::kValue)) {
        const uint32_t start = tokenStart(token, value);
        if (isCssWideKeyword(token, 0)) {
            // A leading keyword ends the loop, and the remainder check after it deals with any
            // text that follows.
            if (first)
                break;
            invalid = true;
            reportCssWideNotAlone(*this, declaration, token);
            continue;
        }
        first = false;
        if (!borderImage) {
            if (checkValueTokenTypes(declaration, kWidthKeywords, 0x1001C02) > 0)
                setPart(0, start);
            else if (checkValueTokenTypes(declaration, kBorderStyles, 0x1C00) > 0)
                setPart(1, start);
            else if (checkValueTokenTypes(declaration, kTransparent, 0x1C10) > 0)
                setPart(2, start);
            else
                reportToken();
            continue;
        }
        if (checkValueToken(declaration, kNone, valuetype::kImage, kCurrentTokenTest) > 0) {
            setPart(0, start);
            continue;
        }
        if (matchBorderImageRepeat(declaration)) {
            setPart(4, start);
            continue;
        }
        // A slash is looked for only right after a slice. "30 / 10px / 5px" fills slots 1, 2 and 3
        // from offsets 0, 5 and 12, which sets seen to 14.
        if (!matchBorderImageSlice(declaration)) {
            reportToken();
            continue;
        }
        setPart(1, start);
        if (!nextValueToken(token, value, nullptr, lexmode::kValue))
            break;
        if (!isChar(token, u'/')) {
            // This token may start another part, so it is handed back for the next round.
            putBack(value, token);
            continue;
        }
        // A copy is needed: token refers to scratchToken, which the next read overwrites, and the
        // report has to point at the slash.
        StyleTokenW slash(token);
        if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
            missingOutset(slash, 0);
            break;
        }
        const uint32_t widthStart = tokenStart(token, value);
        // The width can be left out: in "30 / / 5px" the token here is already the second slash,
        // which the test after this block picks up.
        if (matchBorderImageWidth(declaration)) {
            setPart(2, widthStart);
            if (!nextValueToken(token, value, nullptr, lexmode::kValue))
                break;
        }
        if (!isChar(token, u'/')) {
            putBack(value, token);
            continue;
        }
        slash = token;
        if (!nextValueToken(token, value, nullptr, lexmode::kValue)) {
            missingOutset(slash, 1);
            break;
        }
        const uint32_t outsetStart = tokenStart(token, value);
        if (matchBorderImageOutset(declaration)) {
            setPart(3, outsetStart);
        } else {
            // Handing the token back lets the next round read it as a part of its own, such as a
            // repeat keyword, although the outset is reported as missing.
            putBack(value, token);
            missingOutset(slash, 2);
        }
    }
    if (checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
        invalid = true;
    // column-rule closes with a report on the whole value, border-image with its own numbered
    // error that carries the property name.
    if (invalid && !borderImage)
        reportInvalidValue(*this, declaration, nullptr, 0);
    if (invalid && borderImage && !quiet)
        printError(errnum::kValueCss3PropertyInvalidCss3Allows_485, locationOfToken(declaration.valueToken()),
                   name.getString());
    // Only invalid counts here; a repeated part leaves it unset, so such a value is still marked
    // handled.
    if (!invalid)
        declaration.flags |= declflag::kValueHandled;
    reportCSS3PropertyNote(declaration, borderImage ? 2009111206 : 2009112411);
}

} // namespace vtl
