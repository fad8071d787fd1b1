// The shorthands whose parts come in any order, each at most once: border and its sides, azimuth,
// outline, and the layered background; and the advice on background images.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/ValueNumbers.h"
#include "css/CssCheckFunctions.h"
#include "css/properties/ShorthandParts.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionSet.h"

#include <charconv>
#include <string>

namespace vtl {

namespace {

using namespace parts;

// The leading number of a width's text, read in the "C" locale; 0 when it has none.
double leadingNumber(std::u16string_view text)
{
    // std::from_chars reads plain char, so the text is narrowed first; the copy ends at the first
    // character outside ASCII.
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F)
            break;
        ascii += char(c);
    }
    // std::from_chars skips neither blanks nor a plus sign, so both are stepped over by hand. For
    // "+2px" the reading starts at index 1 and gives 2.
    size_t at = 0;
    while (at < ascii.size() && isBlank(char16_t(ascii[at])))
        ++at;
    if (at < ascii.size() && ascii[at] == '+')
        ++at;
    double number = 0;
    const auto [end, error] = std::from_chars(ascii.data() + at, ascii.data() + ascii.size(), number);
    // A failed or out-of-range conversion also gives 0, so a caller cannot tell it from a written
    // zero.
    return error == std::errc() && end != ascii.data() + at ? number : 0;
}

// The last blank-separated word of the text from start to the cursor.
LocationRecord lastWordOf(StrStoreEx &value, uint32_t start)
{
    const char16_t *const base = value.getString();
    // The cursor may be beyond the text, so it is held to the length before base is indexed.
    uint32_t end = std::min(value.cursor, uint32_t(value.length()));
    while (end > start && isBlank(base[end - 1]))
        --end;
    // With the text "left 10px" followed by two blanks, start 0 and the cursor at 11, end has come
    // back to 9 and first stops at 5, which locates the four characters of "10px".
    uint32_t first = end;
    while (first > start && !isBlank(base[first - 1]))
        --first;
    // Nothing but blanks lies between start and the cursor, so the location of the whole text is
    // used.
    if (first >= end)
        return StyleCheckerW::locationOfText(value);
    return StyleCheckerW::locationAt(value, base + first, 0, int32_t(end - first));
}

} // namespace

// Chooses the check by legacyNumber: 293 goes to the outline method, while 20, the four side
// numbers and 200 share the loop below. Returns 3 when the value holds a template placeholder in
// integration mode, and 0 in the other cases, even after errors were reported. The outcome of the
// check shows in the posted messages and in kValueHandled.
int32_t StyleCheckerW::checkStyleObjectAux(StyleObject &declaration, int32_t legacyNumber, int32_t extra)
{
    try {
        if ((host->modeWord() & enginestate::kIntegrationMode) && hasTemplatePlaceholder(declaration.valueText()))
            return 3;
        // The layered background has its own method, so a call with this number is treated as a
        // programming error.
        if (legacyNumber == 1)
            throw Exception(u"StyleCheckerW::checkStyleObjectAux(): use checkValueCSS3_background()");
        if (legacyNumber == 293) {
            // Here extra is the outline check's mode, whose bit 0x8 narrows the location of the
            // CSS3 message.
            checkOutlineShorthand(declaration, extra);
            return 0;
        }
        const bool border = legacyNumber == 20;
        const bool side = legacyNumber == 21 || legacyNumber == 24 || legacyNumber == 26 || legacyNumber == 29;
        const bool azimuth = legacyNumber == 200;
        if (!border && !side && !azimuth)
            return 0;

        const bool quiet = isQuiet(declaration);
        StrStoreEx &value = declaration.valueToken();
        StyleTokenW &token = scratchToken;
        // The slots belong to the checker and are shared with the other shorthand checks, so texts
        // from an earlier declaration must go first.
        for (StrStoreW &slot : scratchTexts)
            slot.clear();
        // The parts met: the width (or azimuth), the style, the colour.
        constexpr uint32_t kWidthPart = 0x1, kStylePart = 0x4, kColourPart = 0x8;
        uint32_t partBits = 0;
        bool error = false;
        // The first text of a part wins. A second one is reported against it but does not set
        // error, so a repeat alone does not make the value invalid.
        auto setPart = [&](uint32_t bit, int slot, uint32_t start, const StrStoreW &text) {
            if (partBits & bit) {
                if (!quiet)
                    reportValueAlreadySet(declaration, value.getString() + start, scratchTexts[slot].getString(),
                                          nullptr);
                return;
            }
            partBits |= bit;
            scratchTexts[slot] = text;
        };
        auto post388 = [&] {
            error = true;
            reportCssWideNotAlone(*this, declaration, token);
        };
        auto invalidToken = [&] {
            error = true;
            reportInvalidValue(*this, declaration, &token, 0x1);
        };

        value.cursor = 0;
        int reads = 0;
        bool wideFirst = false;
        // Each round reads a token; a side reads at most three.
        while ((!side || reads < 3) && nextValueToken(token, value, nullptr, lexmode::kValue)) {
            const bool first = reads++ == 0;
            const uint32_t start = tokenStart(token, value);
            if (isCssWideKeyword(token, 0)) {
                if (first) {
                    // Remembered because a border that is just a CSS-wide keyword has no style
                    // part either, and must not get the message on the omitted style.
                    wideFirst = true;
                    break;
                }
                post388();
                // Border and azimuth go straight to the next token, while a side passes the same
                // token on to the part checks below.
                if (!side)
                    continue;
            }
            // Both azimuth checks fill the same bit and slot, so a second match of either kind
            // counts as a repeat. The second check takes its text from matchedPartText and not
            // from the span of the value.
            if (azimuth) {
                if (checkCompositeValue(declaration, 201, compositemode::kQuietPart) > 0)
                    setPart(kWidthPart, 0, start, partText(value, start));
                else if (checkCompositeValue(declaration, 202, compositemode::kQuietPart) > 0)
                    setPart(kWidthPart, 0, start, StrStoreW(matchedPartText.view()));
                else
                    invalidToken();
                continue;
            }
            // The sides find their width check one above their own number, as 21 leads to 22;
            // border uses 31. Width, style and colour are tried in this order, and the first match
            // takes the token.
            if (checkCompositeValue(declaration, border ? 31 : legacyNumber + 1,
                                    border ? compositemode::kQuietBoxPart : compositemode::kQuietPart) > 0)
                setPart(kWidthPart, 0, start, partText(value, start));
            else if (checkCompositeValue(declaration, 28, compositemode::kQuietBoxPart) > 0)
                setPart(kStylePart, 1, start, partText(value, start));
            else if (border ? checkValueTokenTypes(declaration, nullptr, 0x1C10) > 0
                            : checkValueToken(declaration, nullptr, valuetype::kColor, 0x1C00) > 0)
                setPart(kColourPart, 2, start, partText(value, start));
            else
                invalidToken();
        }

        const bool leftoverText =
            checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags | (side ? 0x40 : 0)) != 0;
        const LocationRecord atValue = locationOfToken(declaration.valueToken());
        // Gives one message for the whole value besides those on single tokens, and returns before
        // kValueHandled is set.
        if (leftoverText || error) {
            if (!azimuth)
                reportInvalidValue(*this, declaration, nullptr, 0);
            else if (!quiet)
                printError(errnum::kValueAzimuthPropertyInvalidCssAllows, atValue,
                           StrStoreW(declaration.valueText()).getString());
            return 0;
        }
        declaration.flags |= declflag::kValueHandled;
        // Only a border that would otherwise be drawn gets the message. "2px red" has no style and
        // a width of 2, so it is posted; "red" has no width part and is treated alike; "0 red" has
        // a leading number of 0 and stays silent.
        if (border && !wideFirst && !(partBits & kStylePart) &&
            (!(partBits & kWidthPart) || leadingNumber(scratchTexts[0].view()) != 0) && !quiet)
            post(findingtype::kMessage, msgcat::kGeneral, 1020715164,
                 StrStoreW(u"The <border-style> value for the \"border\" property was omitted. This will result in no "
                           u"border being applied because the default of <border-style> is \"none\"."),
                 atValue);
        return 0;
    } catch (const std::exception &) {
        // No return statement follows, so this call has to leave by throwing.
        rethrowGuarded(u"2011041191");
    }
}

// Consumes the value token by token in one loop. A comma closes a layer and clears partBits; other
// tokens are offered to the part checks in a fixed order, and the first match takes them. Only the
// local error flag and leftover text make the value invalid at the end. Messages sent through
// postError and reports of repeated parts leave that flag alone, so such a value is still marked
// as handled.
void StyleCheckerW::checkValueCSS3_background(StyleObject &declaration)
{
    if ((host->modeWord() & enginestate::kIntegrationMode) && hasTemplatePlaceholder(declaration.valueText()))
        return;
    static constexpr const char16_t *kBoxes[] = {u"border-box", u"padding-box", u"content-box", u""};
    const bool quiet = isQuiet(declaration);
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    const StrStoreW name(declaration.nameText());
    clearPartSlots(*this);
    // The parts met in the current layer; the first box is taken without a slot.
    constexpr uint32_t kColourPart = 0x1, kImagePart = 0x4, kRepeatPart = 0x10, kAttachmentPart = 0x40,
                       kPositionPart = 0x100, kFirstBox = 0x200, kSizePart = 0x400, kSecondBoxPart = 0x800;
    // Describes the current layer only. The slot texts are not cleared at a comma, so apart from
    // the colour's slot a text may be read only while its bit is set.
    uint32_t partBits = 0;
    uint32_t layers = 1;
    // Kept across commas, unlike partBits, because a colour is allowed only in the last layer.
    bool colourSeen = false;
    bool error = false;
    // The part of the slot: kept, or reported against its earlier text.
    auto setPart = [&](uint32_t bit, int slot, uint32_t start, const char16_t *partName) {
        if (partBits & bit) {
            if (!quiet)
                reportValueAlreadySet(declaration, value.getString() + start, scratchTexts[slot].getString(), partName);
            return false;
        }
        partBits |= bit;
        scratchTexts[slot] = partText(value, start);
        return true;
    };
    auto postError = [&](int32_t msgId, const StrStoreW &text, const LocationRecord &where) {
        if (!quiet)
            post(findingtype::kError, msgcat::kGeneral, idIfEnabled(msgId), text, where);
    };
    // Taken once for the whole walk: the locations below are computed from this pointer, so the
    // text of the value must not be changed inside the loop.
    const char16_t *const base = value.getString();
    const uint32_t length = uint32_t(value.length());
    auto toEnd = [&](uint32_t from) { return locationAt(value, base + from, 0, int32_t(length - from)); };

    value.cursor = 0;
    bool more = nextValueToken(token, value, nullptr, lexmode::kValue);
    // Each round consumes the current token and reads the next.
    for (bool first = true; more; first = false) {
        const uint32_t start = tokenStart(token, value);
        if (isCssWideKeyword(token, 0)) {
            // Only a keyword at the very start ends the loop; text behind it is then found by the
            // remainder check.
            if (first)
                break;
            error = true;
            reportCssWideNotAlone(*this, declaration, token);
        } else if (isChar(token, u',')) {
            // The fault is noticed at the comma and not at the colour, since only the comma shows
            // that another layer follows. "red, blue" is therefore reported from the comma to the
            // end of the value.
            if (colourSeen) {
                StrStoreW text(u"The \"");
                text << name
                     << u"\" property may not define more layers after a layer that contains a <background-color> "
                        u"value.";
                if (scratchTexts[0].isNotEmpty())
                    text << u" The <background-color> has been defined as \"" << scratchTexts[0] << u"\".";
                postError(2019070601, text, toEnd(start));
            }
            // Blanks are passed first so that a comma at the end of the value can be recognised by
            // the cursor reaching the length.
            while (value.cursor < length && isBlank(base[value.cursor]) && base[value.cursor] != u'\f')
                ++value.cursor;
            // A comma is superfluous when no part was recorded before it or nothing comes after
            // it. In "red, , blue" the second comma meets partBits 0.
            if ((partBits == 0 || value.cursor >= length) && !quiet)
                reportExtraComma(token, 2014021901);
            // Counts commas, superfluous ones included, so the number is always one more than the
            // commas met.
            ++layers;
            partBits = 0;
        } else if (checkCompositeValue(declaration, 2, compositemode::kQuietLayerPart) > 0) {
            colourSeen = true;
            setPart(kColourPart, 0, start, u"<background-color>");
        } else if (checkCompositeValue(declaration, 3, compositemode::kQuietLayerPart) > 0) {
            setPart(kImagePart, 1, start, u"<bg-image>");
        } else if (checkCompositeValue(declaration, 4, compositemode::kQuietLayerPart) > 0) {
            setPart(kRepeatPart, 2, start, u"<repeat-style>");
        } else if (checkCompositeValue(declaration, 5, compositemode::kQuietLayerPart) > 0) {
            setPart(kAttachmentPart, 3, start, u"<attachment>");
        } else if (isOneOf(token, kBoxes)) {
            // A layer may hold two boxes. The first only sets its bit, the second fills slot 5,
            // and a third is reported as a repeat of the second.
            if (!(partBits & kFirstBox)) {
                partBits |= kFirstBox;
                declaration.flags |= declflag::kCss3Value;
            } else {
                setPart(kSecondBoxPart, 5, start, u"<box>");
            }
        } else if (checkCompositeValue(declaration, 6, compositemode::kQuietLayerPart) > 0) {
            // Must be computed before the '/' is passed, while the cursor still stands at the end
            // of the position.
            const LocationRecord lastOfPosition = lastWordOf(value, start);
            // A size is looked for only after a position that is new in this layer. After a
            // repeated position the '/' is left unread, and the next round treats it as misplaced.
            if (setPart(kPositionPart, 4, start, u"<bg-position>") && value.nextNonSpaceIs(u'/')) {
                // Past the '/'.
                value.skipSpacesToChar(u'/');
                const bool sized = nextValueToken(token, value, nullptr, lexmode::kValue) &&
                                   checkCompositeValue(declaration, 602, compositemode::kQuietLayerPart) > 0;
                if (sized)
                    declaration.flags |= declflag::kCss3Value;
                if (sized && !(partBits & kSizePart)) {
                    partBits |= kSizePart;
                    scratchTexts[6] = partText(value, tokenStart(token, value));
                } else {
                    if (sized && !quiet)
                        reportValueAlreadySet(declaration, nullptr, scratchTexts[6].getString(), u"<bg-size>");
                    StrStoreW text(u"The \"");
                    text << name
                         << u"\" property appears to try to specify a <bg-size>. The proper format is \"/ "
                            u"<bg-size>\", and it may only be specified immediately after <bg-position> and only once "
                            u"per <bg-layer> or <final-bg-layer>. Note: <bg-size> is allowed by CSS3 but not by CSS1 "
                            u"and CSS 2.1.";
                    postError(2019070602, text, lastOfPosition);
                }
            }
        } else if (isChar(token, u'/')) {
            // A copy is needed because the next read overwrites the shared token.
            const StyleTokenW slash(token);
            const uint32_t slashAt = start;
            LocationRecord where = locationOfToken(slash);
            if (nextValueToken(token, value, nullptr, lexmode::kValue)) {
                // A size that matches is consumed along with its slash, and the location covers
                // both: a slash at 4 and a cursor at 11 give a length of 7.
                if (checkCompositeValue(declaration, 602, compositemode::kQuietLayerPart) > 0)
                    where = locationAt(value, base + slashAt, 0, int32_t(value.cursor - slashAt));
                else
                    putBack(value, token);
            }
            StrStoreW text(u"The \"");
            text << name
                 << u"\" property appears to specify <bg-size> in the wrong place; it should only come after "
                    u"<bg-position>. Note: <bg-size> is allowed by CSS3 but not by CSS1 and CSS 2.1.";
            postError(2019070603, text, where);
        } else {
            error = true;
            reportInvalidValue(*this, declaration, &token, 0x3);
        }
        more = nextValueToken(token, value, nullptr, lexmode::kValue);
    }

    const LocationRecord atValue = locationOfToken(declaration.valueToken());
    // The remainder check stands first in the condition, so it runs even when an error is already
    // known.
    if (checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0 || error) {
        reportInvalidValue(*this, declaration, nullptr, 0);
        return;
    }
    declaration.flags |= declflag::kValueHandled;
    // The handled mark above is set for quiet declarations too; only the advice below is withheld.
    if (quiet)
        return;
    if (layers >= 2 && programFlag(606) && withinLimit(u"css3backgroundmultiplelayers_msgcount", 1)) {
        StrStoreW text(u"[606] The \"");
        text << name
             << u"\" property specifies multiple layers. This is allowed by CSS3 but not by CSS1 and CSS 2.1. Some "
                u"browsers may not support multiple background layers. "
             << phrase::kShownOnlyOnceText;
        post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009110902, text, atValue);
    }
    // The flag gathers what the walk met in all layers: a box, a size after its position, or a
    // repeat style marked by markCss3Keyword. One message covers them all.
    if (programFlag(610) && (declaration.flags & declflag::kCss3Value) && withinLimit(u"css3background_msgcount", 3)) {
        StrStoreW text(u"[610] The \"");
        text << name << u"\" property has a CSS3 value that is not valid for CSS 2.1. "
             << u"Some browsers may not support this value." << u" This message is displayed up to three times.";
        post(findingtype::kMessage, msgcat::kCss3PlusValue, 2009110901, text, atValue);
    }
}

// Gives two independent tips, each with its own option and counter, so one declaration can get
// both.
void StyleCheckerW::checkBackgroundImageAdvice(StyleObject &declaration)
{
    if (isQuiet(declaration))
        return;
    // The property name is the preferred place; the value serves when the name token carries no
    // location data.
    const LocationRecord where = declaration.nameToken().writtenForm().hasLocationData()
                                     ? locationOfToken(declaration.nameToken())
                                     : locationOfToken(declaration.valueToken());
    // The counter's existence is tested before the value is searched for a url function, so the
    // search is spared once the tip has been counted.
    if (optionOn(*host, optflag::kMobileAdvice) && !host->findVariable(u"cssbackgroundimagemobile_msgcount") &&
        declaration.hasFunction(u"url") && withinLimit(u"cssbackgroundimagemobile_msgcount", 1)) {
        StrStoreW text(u"Tip: Keep any downloaded background images to a minimum because they decrease performance and "
                       u"increase data transfer. ");
        if (optionOn(*host, optflag::kExtendedMessages))
            text << u"In many cases, CSS3 gradients, shadows, and rounded corners can be used instead of background "
                    u"images. When using them, ensure that the content will remain readable on mobile devices, when "
                    u"the background image is displayed or when it's not, as well as in harsh viewing conditions "
                    u"where mobile devices are frequently used. ";
        text.appendWithSpace(phrase::kShownOnlyOnceText);
        post(findingtype::kMessage, msgcat::kMobile, 2013090609, text, where);
    }
    if (optionOn(*host, optflag::kAccessibility) && withinLimit(u"cssbackgroundimage_accessibility_msgcount", 3)) {
        const bool wcag = optionOn(*host, optflag::kWcag20);
        StrStoreW text(u"Assistive technology cannot parse background images. If a background image contains "
                       u"information that is critical to understanding the page's overall purpose then it is better "
                       u"to provide the information semantically in the document");
        // The text built above has no full stop, so both choices here have to end the sentence.
        text << (wcag ? u" [A, 1.1.1]." : u".") << u" " << phrase::kShownUpTo3TimesText;
        // The category is the same either way; only the flags and the message number depend on the
        // WCAG option.
        postWithFlags(wcag ? 0x8011 : 0x11, findingtype::kMessage, msgcat::kWcag20OrGenAccess,
                      wcag ? 2018112104 : 2018112105, text, where);
    }
}

// --- The switch's rows

void noteBackgroundShorthand(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    // The shorthand's whole value check: under the gate as the value checks of the table are.
    const StyleCheckerW::ValueGateScope gate(checker, *args.declaration);
    // The gate is a named local, so it lasts until this call has returned; an unnamed temporary
    // would be gone before the check began.
    checker.checkValueCSS3_background(*args.declaration);
}

// Opens no value gate, unlike the row above. The step is left unnamed because the rows share one
// signature and this one does not need it.
void noteBackgroundAdvice(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.checkBackgroundImageAdvice(*args.declaration);
}

// Hands the declaration to the checker's float method; whether and what to report is decided
// there.
void noteFloat(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.reportFloatOrder(*args.declaration);
}

// Has the same form as the float row: no gate is opened and the step is not used.
void noteDisplayAdvice(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &)
{
    checker.checkDisplayAdvice(*args.declaration);
}

} // namespace vtl
