// The number-based value types: lengths, percentages, numbers, flex values and angles, with the
// notes on new and proprietary units and the text of an out-of-range number.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "css/checks/PropertyChecks.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"

#include <cmath>
#include <string>

namespace vtl {

namespace {

using csschar::isSpace;

// Flags the recognisers add to the number scan's.
namespace unitflag {
// The recognisers hand these bits out through their scan argument, and the matcher tests the same
// word under the names of scanflag. A bit must therefore not be changed here alone.
constexpr uint32_t kNoNumber = 0x40;
constexpr uint32_t kZero = 0x800;
constexpr uint32_t kMinus = 0x2;
// The text ended before a unit was found. A zero length or angle is excused from this, while a
// flex value, a time or a frequency is not.
constexpr uint32_t kTextEnds = 0x4;
constexpr uint32_t kTextAfterNumber = 0x80;
// Space between number and unit makes a value wrong, but space after the unit alone does not: "10
// px" fails and "10px " passes.
constexpr uint32_t kSpaceBeforeUnit = 0x20000;
constexpr uint32_t kTextAfterUnit = 0x40000;
constexpr uint32_t kSpaceAfterUnit = 0x80000;
// When there is text after the number, scanUnit sets either this bit or the next one. When the
// text ended first it sets neither.
constexpr uint32_t kKnownUnit = 0x100000;
constexpr uint32_t kUnknownUnit = 0x200000;
// Marks units such as "cm" and "pt", which isStyleLength accepts while still queuing message 129.
// Pixels have a bit of their own below and escape that message.
constexpr uint32_t kAbsolute = 0x400000;
constexpr uint32_t kPixel = 0x800000;
constexpr uint32_t kCss3 = 0x1000000;
constexpr uint32_t kViewport = 0x2000000;
// Of the two level bits, this is the one that makes isStyleLength post its note on new length
// units.
constexpr uint32_t kCss4 = 0x4000000;
} // namespace unitflag

// One row per unit, matched as a prefix of the text after the number. The name must be in lower
// case, because only the text being tested is lowered.
struct LengthUnit {
    const char16_t *name;
    // Must equal the length of the name. It is both the number of characters compared and the
    // distance to the text after the unit, so a smaller value would accept a mere beginning of the
    // unit.
    uint8_t length;
    // These bits are added to the scan flags as they are, so a row decides by them which notes and
    // failures its unit can draw.
    uint32_t classBits;
    // Proprietary or withdrawn: unknown in standards-compliant mode.
    bool proprietary;
};

using namespace unitflag;

// By first letter, in the order they are tested: the viewport units of today (small, large and
// dynamic), the container query units and the root font units too.
constexpr LengthUnit kLengthUnits[] = {
    {u"cm", 2, kAbsolute, false},
    {u"ch", 2, kCss3, false},
    {u"cap", 3, kCss4, false},
    {u"cqmin", 5, kCss4, false},
    {u"cqmax", 5, kCss4, false},
    {u"cqw", 3, kCss4, false},
    {u"cqh", 3, kCss4, false},
    {u"cqi", 3, kCss4, false},
    {u"cqb", 3, kCss4, false},
    {u"dvmin", 5, kCss4 | kViewport, false},
    {u"dvmax", 5, kCss4 | kViewport, false},
    {u"dvw", 3, kCss4 | kViewport, false},
    {u"dvh", 3, kCss4 | kViewport, false},
    {u"dvi", 3, kCss4 | kViewport, false},
    {u"dvb", 3, kCss4 | kViewport, false},
    {u"em", 2, 0, false},
    {u"ex", 2, 0, false},
    {u"gd", 2, 0, true},
    {u"in", 2, kAbsolute, false},
    {u"ic", 2, kCss4, false},
    {u"lh", 2, kCss4, false},
    {u"lvmin", 5, kCss4 | kViewport, false},
    {u"lvmax", 5, kCss4 | kViewport, false},
    {u"lvw", 3, kCss4 | kViewport, false},
    {u"lvh", 3, kCss4 | kViewport, false},
    {u"lvi", 3, kCss4 | kViewport, false},
    {u"lvb", 3, kCss4 | kViewport, false},
    {u"mm", 2, kAbsolute, false},
    {u"mozmm", 5, 0, true},
    {u"px", 2, kPixel, false},
    {u"pt", 2, kAbsolute, false},
    {u"pc", 2, kAbsolute, false},
    {u"q", 1, kCss3, false},
    {u"rem", 3, kCss3, false},
    {u"rlh", 3, kCss4, false},
    {u"rcap", 4, kCss4, false},
    {u"rch", 3, kCss4, false},
    {u"rex", 3, kCss4, false},
    {u"ric", 3, kCss4, false},
    {u"svmin", 5, kCss4 | kViewport, false},
    {u"svmax", 5, kCss4 | kViewport, false},
    {u"svw", 3, kCss4 | kViewport, false},
    {u"svh", 3, kCss4 | kViewport, false},
    {u"svi", 3, kCss4 | kViewport, false},
    {u"svb", 3, kCss4 | kViewport, false},
    {u"vmin", 4, kCss3 | kViewport, false},
    {u"vmax", 4, kCss3 | kViewport, false},
    {u"vw", 2, kCss3 | kViewport, false},
    {u"vh", 2, kCss3 | kViewport, false},
    {u"vi", 2, kCss4 | kViewport, false},
    {u"vb", 2, kCss4 | kViewport, false},
    {u"vm", 2, 0, true},
};

// Serves to recognise a unit that stands as a token of its own after a number, as in "10 px". A
// unit left out here still works when attached to its number.
constexpr const char16_t *kBareUnitNames[] = {u"in", u"cm", u"mm", u"pt", u"pc", u"rem", u"gd",
                                              u"vw", u"vh", u"vm", u"ch", u"em", u"ex",  u"px"};

bool hasPrefixNoCase(const char16_t *text, const char16_t *prefix, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        // The end of the text is tested first, so a short text such as "r" compared with "rem"
        // stops at its terminator and is not read beyond it.
        if (!text[i] || cc::asciiLower(text[i]) != prefix[i])
            return false;
    }
    return true;
}

// The unit at p, chosen by its first letter; null when none fits.
const LengthUnit *findLengthUnit(const char16_t *p, bool standards)
{
    const char16_t first = cc::asciiLower(*p);
    // The first row that fits wins, so a unit that begins another must come after it. If "vm"
    // stood before "vmin", "10vmin" would be read as "vm" followed by the stray text "in".
    for (const LengthUnit &unit : kLengthUnits) {
        // In standards mode the proprietary rows are passed over, so "10vm" ends up with an
        // unknown unit.
        if (unit.name[0] != first || (standards && unit.proprietary))
            continue;
        if (hasPrefixNoCase(p, unit.name, unit.length))
            return &unit;
    }
    return nullptr;
}

bool isBareUnitName(std::u16string_view text)
{
    // The whole token has to be the name, unlike in findLengthUnit: "px" counts and "px5" does
    // not.
    for (const char16_t *name : kBareUnitNames)
        if (cc::equalsNoCase(text, name))
            return true;
    return false;
}

// Past the unit (of unitLength characters, or the letters of an unknown one): the trailing flags.
uint32_t trailingFlags(const char16_t *&p, size_t unitLength, bool known)
{
    // The caller's pointer is moved past the unit. For an unknown unit its letters are skipped, so
    // "10abc" is reported for the unit alone and not for extra text too.
    if (known) {
        p += unitLength;
    } else {
        while (*p && cc::isLetter(*p))
            ++p;
    }
    if (isSpace(*p)) {
        const char16_t *q = p;
        while (isSpace(*q))
            ++q;
        // After "px", the text " " gives the space flag alone, " 5" gives both flags, and "5"
        // directly behind the unit gives the text flag alone.
        return *q ? kSpaceAfterUnit | kTextAfterUnit : kSpaceAfterUnit;
    }
    return *p ? kTextAfterUnit : 0;
}

void markAccepted(StyleObject *declaration, uint32_t options)
{
    // Without a declaration or without the queue option, as in a trial match, acceptance shows
    // only in the recogniser's return value.
    if (declaration && (options & recogopt::kQueueMessage))
        declaration->flags |= declflag::kValueHandled;
}

// The token after this one in the declaration's list is a bare unit: it is consumed. The cursor
// may still be on this token or already past it.
bool nextTokenIsBareUnit(StyleObject *declaration, const StyleTokenW &token)
{
    if (!declaration || !declaration->isTokenized())
        return false;
    uint32_t index = declaration->tokenCursor;
    // The comparison is by address, so it tells whether the cursor is still on this very token and
    // not on another with the same text.
    if (declaration->getValueToken(index) == &token)
        ++index;
    StyleTokenW *next = declaration->getValueToken(index);
    if (!next || !isBareUnitName(next->view()))
        return false;
    // Consuming the unit keeps it from being judged as a separate value. The caller can then
    // report one error, a space before the unit, where it would otherwise say that the unit is
    // missing.
    declaration->skipToken();
    return true;
}

void appendTruncated(StrStoreW &out, double value)
{
    // The fraction is dropped towards zero, so 2.9 becomes 2 and -2.9 becomes -2. The limits are
    // applied before the conversion because converting a double outside the range of int32_t is
    // undefined.
    const double t = std::trunc(value);
    out << int32_t(t > 2147483647.0 ? 2147483647.0 : t < -2147483648.0 ? -2147483648.0 : t);
}

// After the number: white space, then the unit that unitAt recognises (its length, 0 for none).
// The unit's start, or null when the text ended first.
template <class UnitAt>
const char16_t *scanUnit(const char16_t *p, uint32_t &flags, UnitAt unitAt)
{
    if (flags & kTextEnds)
        return nullptr;
    // The space is noted and not refused here, since each recogniser has its own error number for
    // it.
    while (isSpace(*p)) {
        ++p;
        flags |= kSpaceBeforeUnit;
    }
    // A number followed by nothing but space counts as one without a unit: "10 " gets both the
    // space flag and the end flag.
    if (!*p) {
        flags |= kTextEnds;
        return nullptr;
    }
    // trailingFlags moves p, so the start of the unit is kept for the messages that quote it.
    const char16_t *const start = p;
    // The callback reports a match by a length above zero and may add class bits of its own to the
    // flags.
    if (const size_t length = unitAt(p, flags))
        flags |= kKnownUnit | trailingFlags(p, length, true);
    else
        flags |= kUnknownUnit | trailingFlags(p, 0, false);
    return start;
}

// The number scan's quiet option for a declaration that is checked quietly.
uint32_t quietScan(const StyleObject *declaration)
{
    return declaration && (declaration->options & declopt::kQuiet) ? numberopt::kQuiet : 0;
}

// The cursor placed at position and the number read; true when a calc(), var() or env() token
// stands in its place, which is accepted.
bool readNumberAt(StyleCheckerW &checker, StyleObject *declaration, StyleTokenW &token, const char16_t *position,
                  uint32_t &flags, double *value, uint32_t options)
{
    // The position must point into the token's own text or to its end. For any other pointer into
    // a non-empty token the cursor stays where it was.
    const char16_t *const base = token.getString();
    if (token.length() == 0)
        token.cursor = 0;
    else if (position >= base && position <= base + token.length())
        token.cursor = uint32_t(position - base);
    flags = 0;
    checker.scanNumber(nullptr, value, token, &flags, quietScan(declaration));
    // The functions are looked for only when no number was read, so ordinary numbers do not pay
    // for that test.
    if (!(flags & kNoNumber) || !checker.isCalcVarOrEnv(declaration, token))
        return false;
    // With the bit cleared, callers that read the flags see no failure. Nor do they see a unit,
    // because the text of calc(), var() or env() is not scanned for one.
    flags &= ~kNoNumber;
    markAccepted(declaration, options);
    return true;
}

} // namespace

bool StyleCheckerW::isStyleLength(StyleObject *declaration, StyleTokenW &token, const char16_t *position,
                                  int32_t *error, uint32_t *scan, uint32_t options)
{
    // The output is cleared before any return, so a caller that reuses its variable does not read
    // flags from an earlier call.
    if (scan)
        *scan = 0;
    if (!position)
        return false;
    // Set before the number is read, so it stays on the declaration even if the value turns out
    // not to be a length.
    if (declaration)
        declaration->options |= declopt::kLengthExpected;
    uint32_t flags = 0;
    if (readNumberAt(*this, declaration, token, position, flags, nullptr, options)) {
        if (scan)
            *scan = flags;
        return true;
    }

    int32_t failure = 0;
    const char16_t *unitStart = nullptr;
    const char16_t *unitEnd = nullptr;
    if (flags & kNoNumber) {
        failure = 384;
    } else {
        const bool standards = standardsMode();
        unitStart = scanUnit(token.getString() + token.cursor, flags, [&](const char16_t *p, uint32_t &bits) {
            const LengthUnit *unit = findLengthUnit(p, standards);
            if (!unit)
                return size_t(0);
            bits |= unit->classBits;
            // Pixels count as absolute for this flag although they do not lead to message 129.
            if (declaration && (unit->classBits & (kAbsolute | kPixel)))
                declaration->flags |= declflag::kAbsoluteUnitUsed;
            unitEnd = p + unit->length;
            return size_t(unit->length);
        });
        // The first condition that holds names the failure. "0" passes without a unit, "10" gives
        // 330, or 326 when the next token is a bare unit, "10abc" gives 325, "10 px" gives 326,
        // "10px5" gives 328 and "10cm" gives 129.
        if ((flags & kTextEnds) && !(flags & kZero))
            failure = nextTokenIsBareUnit(declaration, token) ? 326 : 330;
        else if (flags & kUnknownUnit)
            failure = 325;
        else if ((flags & kSpaceBeforeUnit) && (flags & kKnownUnit))
            failure = 326;
        else if (flags & kTextAfterUnit)
            failure = 328;
        else if (flags & kAbsolute)
            failure = 129;
    }

    StrStoreW text;
    // The quoted text runs from the given place to the end of the token. For 325 and 129 it starts
    // at the unit, for 328 behind it, so "10px5" quotes "5".
    if (failure == 325 || failure == 129)
        text = std::u16string_view(unitStart);
    else if (failure == 328 && unitEnd)
        text = std::u16string_view(unitEnd);

    // A known unit is enough for these notes. They are posted even if the value then fails, for
    // example because of a space before the unit.
    if (!(flags & kNoNumber) && unitStart && (flags & kKnownUnit)) {
        const std::u16string_view unitText(unitStart);
        const LocationRecord where = locationOfToken(token);
        // The length units of today are standard: what old browsers lacked is a message.
        if (flags & kCss4) {
            // The unit's text is part of the counter's name, so "dvh" and "svw" each have their
            // own three messages.
            StrStoreW counter(u"css4newlengthunit_");
            counter << unitText << u"used_msgcount";
            if (withinLimit(counter.view(), 3))
                post(findingtype::kMessage, msgcat::kCss4PlusValue, 2018092000,
                     StrStoreW(u"A new CSS4 length unit (\"")
                         << unitText
                         << u"\") was used. Some browsers may not support new CSS4 units. This message is displayed "
                            u"up to 3 times.",
                     where);
        }
        // The limit is asked last, after the context is known to be an @page block, so uses of
        // these units elsewhere do not touch this counter.
        if ((flags & kViewport) && declaration && declaration->contextKind == stylectx::kPage &&
            withinLimit(u"css3viewportpercentagein@pageblock_msgcount", 5))
            post(findingtype::kError, 0, 2014092901,
                 StrStoreW(u"A viewport-percentage length unit (\"")
                     << unitText
                     << u"\") was used. Viewport-percentage length units (vh, vw, vmin, vmax) are currently invalid "
                        u"in @page declaration blocks until the W3C decides how to handle them, so do not use them "
                        u"in @page blocks. This message is displayed up to 5 times.",
                 where);
        // The length tells the two units that start with "m" apart: "mm" has 2 characters and
        // "mozmm" has 5.
        if (cc::asciiLower(*unitStart) == u'm' && unitEnd - unitStart == 5 &&
            withinLimit(u"cssmozmmunitused_msgcount", 3))
            post(findingtype::kWarning, msgcat::kMozilla, 2018091300,
                 StrStoreW(u"The \"") << unitText
                                      << u"\" unit is proprietary Mozilla experimental unit. This unit is only "
                                         u"supported by Firefox 4 to 58 (it was removed in Firefox 59). This message "
                                         u"is displayed up to 3 times.",
                 where);
    }

    if (scan)
        *scan = flags;
    if (failure) {
        if (error)
            *error = failure;
        if (declaration && (options & recogopt::kQueueMessage))
            declaration->addDeferredMessage(failure, text.getString(), nullptr,
                                            StyleObject::kKeepAfter333 | StyleObject::kEmptyUnless333);
        // 129 alone is advice and not a refusal: "10cm" queues its message and is still accepted
        // as a length. Each other failure ends here.
        if (failure != 129)
            return false;
    }
    markAccepted(declaration, options);
    return true;
}

bool StyleCheckerW::isStylePercentage(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t *scan,
                                      uint32_t options)
{
    if (scan)
        *scan = 0;
    // A percentage is read from the front of the token, wherever an earlier recogniser left the
    // cursor.
    token.cursor = 0;
    uint32_t flags = 0;
    scanNumber(nullptr, nullptr, token, &flags, quietScan(declaration));
    int32_t failure = 0;
    if (flags & kNoNumber) {
        failure = 384;
    } else {
        const char16_t *p = token.getString() + token.cursor;
        if (!*p) {
            flags |= kTextEnds;
        } else {
            while (isSpace(*p)) {
                ++p;
                flags |= kSpaceBeforeUnit;
            }
            if (!*p)
                flags |= kTextEnds;
            else if (*p == u'%')
                flags |= kKnownUnit | trailingFlags(p, 1, true);
            else
                flags |= kTextEnds | kTextAfterUnit;
        }
        // The end flag also stands for a missing percent sign, so "50" and "50px" both give 332.
        // "50 %" gives 333, "50%x" gives 335, and "50% " passes, because trailing space sets no
        // flag that is tested here.
        if (flags & kTextEnds)
            failure = 332;
        else if (flags & kSpaceBeforeUnit)
            failure = 333;
        else if (flags & kTextAfterUnit)
            failure = 335;
    }
    if (scan)
        *scan = flags;
    if (failure) {
        if (error)
            *error = failure;
        // The message is queued and not posted, because the matcher may still accept the token as
        // another type.
        if (declaration && (options & recogopt::kQueueMessage))
            declaration->addDeferredMessage(failure, u"", nullptr, StyleObject::kEmptyQueueFirst);
        return false;
    }
    markAccepted(declaration, options);
    return true;
}

bool StyleCheckerW::isStyleNumber(StyleObject *declaration, StyleTokenW &token, double *value, int32_t *error,
                                  uint32_t *scan, uint32_t options)
{
    if (scan)
        *scan = 0;
    token.cursor = 0;
    uint32_t flags = 0;
    // This option asks the scan to flag text after the number, on which failure 338 below depends.
    // The recognisers with units leave it out, as text after the number is what they expect.
    scanNumber(nullptr, value, token, &flags, numberopt::kTextAfter | quietScan(declaration));
    // This repeats the steps of readNumberAt, which has no way to pass the extra scan option.
    if ((flags & kNoNumber) && isCalcVarOrEnv(declaration, token)) {
        if (scan)
            *scan = flags & ~kNoNumber;
        markAccepted(declaration, options);
        return true;
    }
    int32_t failure = 0;
    StrStoreW text;
    if (flags & kNoNumber) {
        failure = 384;
    } else if (flags & kTextAfterNumber) {
        failure = 338;
        // The scan leaves the cursor behind the number, so "10px" fails with 338 and quotes "px".
        text = std::u16string_view(token.getString() + token.cursor);
    }
    if (scan)
        *scan = flags;
    if (failure) {
        if (error)
            *error = failure;
        if (declaration && (options & recogopt::kQueueMessage))
            declaration->addDeferredMessage(failure, text.getString(), nullptr, StyleObject::kEmptyQueueFirst);
        return false;
    }
    markAccepted(declaration, options);
    return true;
}

bool StyleCheckerW::isStyleFlex(StyleObject *declaration, StyleTokenW &token, const char16_t *position, int32_t *error,
                                uint32_t *scan, uint32_t options)
{
    if (scan)
        *scan = 0;
    if (!position)
        return false;
    if (declaration)
        declaration->options |= declopt::kLengthExpected;
    uint32_t flags = 0;
    if (readNumberAt(*this, declaration, token, position, flags, nullptr, options)) {
        if (scan)
            *scan = flags;
        return true;
    }
    int32_t failure = 0;
    if (flags & kNoNumber) {
        failure = 384;
    } else {
        // The flex unit has no class bits to add, so the callback leaves the flags alone and
        // merely measures "fr".
        scanUnit(token.getString() + token.cursor, flags,
                 [](const char16_t *p, uint32_t &) { return hasPrefixNoCase(p, u"fr", 2) ? size_t(2) : size_t(0); });
        // A zero is not excused here as it is for lengths: a bare "0" gives 330. Where the
        // property also takes lengths, the matcher has accepted it as one before it comes to this
        // method.
        if (flags & kTextEnds)
            failure = nextTokenIsBareUnit(declaration, token) ? 326 : 330;
        else if (flags & kUnknownUnit)
            failure = 325;
        else if ((flags & kSpaceBeforeUnit) && (flags & kKnownUnit))
            failure = 326;
        else if (flags & kTextAfterUnit)
            failure = 328;
    }
    if (scan)
        *scan = flags;
    // Nothing is queued for a failed flex value. The caller learns of it from the result and, if
    // it passed a pointer, from the error number.
    if (failure) {
        if (error)
            *error = failure;
        return false;
    }
    markAccepted(declaration, options);
    return true;
}

bool StyleCheckerW::isStyleAngle(StyleObject *declaration, StyleTokenW &token, const char16_t *position, int32_t *error,
                                 uint32_t options)
{
    static constexpr struct {
        // No name in this list is the beginning of another, so the rows may stand in any order.
        const char16_t *name;
        uint8_t length;
    } kAngleUnits[] = {{u"deg", 3}, {u"rad", 3}, {u"grad", 4}, {u"turn", 4}};
    if (!position)
        return false;
    uint32_t flags = 0;
    double number = 0;
    if (readNumberAt(*this, declaration, token, position, flags, &number, options))
        return true;
    int32_t failure = 0;
    const char16_t *unitStart = nullptr;
    const char16_t *afterUnit = nullptr;
    bool turn = false;
    if (flags & kNoNumber) {
        failure = 384;
    } else {
        unitStart = scanUnit(token.getString() + token.cursor, flags, [&](const char16_t *p, uint32_t &bits) {
            for (const auto &unit : kAngleUnits)
                if (hasPrefixNoCase(p, unit.name, unit.length)) {
                    // The first letter is enough to single out "turn" in this list. A new unit
                    // starting with "t" would need a fuller test.
                    turn = unit.name[0] == u't';
                    bits |= turn ? kCss3 : 0;
                    afterUnit = p + unit.length;
                    return size_t(unit.length);
                }
            return size_t(0);
        });
        // "0" passes without a unit. "90" gives 365, "90abc" gives 361, "90 deg" gives 362 and
        // "90deg5" gives 364.
        if ((flags & kTextEnds) && !(flags & kZero))
            failure = 365;
        else if (flags & kUnknownUnit)
            failure = 361;
        else if ((flags & kSpaceBeforeUnit) && (flags & kKnownUnit))
            failure = 362;
        else if (flags & kTextAfterUnit)
            failure = 364;
    }
    StrStoreW text;
    if (failure == 361)
        text = std::u16string_view(unitStart);
    else if (failure == 364 && afterUnit)
        text = std::u16string_view(afterUnit);

    if (turn) {
        const std::u16string_view unitText(unitStart);
        // The note points at the whole value. Without a declaration there is no place to name, and
        // an empty record is used.
        const LocationRecord where = declaration ? locationOfToken(declaration->valueToken()) : LocationRecord();
        // unitText reaches to the end of the token, so a length of 4 means that nothing follows
        // "turn". Then the note can quote the unit and offer converted values; with text behind it
        // the shorter warning is posted.
        if (unitText.size() == 4) {
            if (host->isCheckNumberClear() && withinLimit(u"css3newangleturnunitused_msgcount", 3)) {
                StrStoreW note;
                host->getValueString(note, 27);
                note << u"The CSS3 \"" << unitText << u"\" angle unit was used. Some browsers may not support \""
                     << unitText
                     << u"\" units. For example, Internet Explorer 8- does not support \"turn\" units. However, this "
                        u"unit is supported by current versions of Chrome, Firefox 13+, IE9+, Opera, and Safari. "
                        u"Consider using the more widely supported \"deg\", \"rad\", or \"grad\" unit instead. For "
                        u"example, use ";
                // A turn is 360 degrees or 400 gradians, so "0.25turn" suggests 90deg and 100grad.
                // Fractions are dropped: "0.003turn" gives 1.08 and 1.2, and both are shown as 1.
                appendTruncated(note, number * 360);
                note << u"deg or ";
                appendTruncated(note, number * 400);
                note << u"grad instead. This message is displayed up to 3 times.";
                post(findingtype::kMessage, msgcat::kCss3PlusValue, 2014092609, note, where);
            }
        } else if (withinLimit(u"css3newangleunitused_msgcount", 3)) {
            post(findingtype::kWarning, msgcat::kCss3PlusValue, 2010050402,
                 StrStoreW(u"A new CSS3 angle unit (\"")
                     << unitText
                     << u"\") was used. Some browsers may not support new CSS3 angle units. Consider using the more "
                        u"widely supported \"deg\", \"rad\", or \"grad\" unit instead. This message is displayed up "
                        u"to 3 times.",
                 where);
        }
    }

    if (failure) {
        if (error)
            *error = failure;
        if (declaration && (options & recogopt::kQueueMessage))
            declaration->addDeferredMessage(failure, text.getString(), nullptr,
                                            StyleObject::kKeepAfter333 | StyleObject::kEmptyUnless333);
        return false;
    }
    markAccepted(declaration, options);
    return true;
}

namespace {

// The failures of a time or frequency value, and its units: the longer one first.
struct DurationKind {
    const char16_t *longUnit;
    const char16_t *shortUnit;
    // The tables below fill these by position, so their order here must not change without the
    // tables.
    int32_t noUnit, unknownUnit, negative, spaceBeforeUnit, textAfterUnit;
};

// Times and frequencies follow the same rules and differ in their units and message numbers, so
// one routine serves both with a table for each.
constexpr DurationKind kTimeKind{u"ms", u"s", 370, 366, 371, 367, 369};
constexpr DurationKind kFrequencyKind{u"khz", u"hz", 376, 372, 377, 373, 375};

bool isDurationLike(StyleCheckerW &checker, StyleObject *declaration, StyleTokenW &token, int32_t *error,
                    uint32_t options, bool allowNegative, const DurationKind &kind)
{
    uint32_t flags = 0;
    if (readNumberAt(checker, declaration, token, token.getString(), flags, nullptr, options))
        return true;
    int32_t failure = 0;
    StrStoreW text;
    if (flags & kNoNumber) {
        failure = 384;
    } else {
        const char16_t *unitEnd = nullptr;
        const char16_t *unitStart =
            scanUnit(token.getString() + token.cursor, flags, [&](const char16_t *p, uint32_t &) {
                // The names are compared as prefixes, so anything behind a known unit is left to
                // the trailing flags: "5s2" has the known unit "s" and fails for the "2".
                for (const char16_t *unit : {kind.longUnit, kind.shortUnit}) {
                    const size_t n = std::char_traits<char16_t>::length(unit);
                    if (hasPrefixNoCase(p, unit, n)) {
                        unitEnd = p + n;
                        return n;
                    }
                }
                return size_t(0);
            });
        // Only a length may leave out the unit of a zero: "0" is no time and no frequency.
        if (flags & kTextEnds) {
            // This covers a plain "5" as well as "0", and also a number followed only by space.
            failure = kind.noUnit;
        } else if (flags & kUnknownUnit) {
            failure = kind.unknownUnit;
            text = std::u16string_view(unitStart);
        } else if ((flags & kMinus) && (flags & kKnownUnit) && !allowNegative) {
            // The sign is judged only after the unit is known and ahead of the space: "-1x" is an
            // unknown unit, while "-1 s" is reported as negative unless negative times are
            // allowed.
            failure = kind.negative;
        } else if ((flags & kSpaceBeforeUnit) && (flags & kKnownUnit)) {
            failure = kind.spaceBeforeUnit;
        } else if (flags & kTextAfterUnit) {
            failure = kind.textAfterUnit;
            text = std::u16string_view(unitEnd ? unitEnd : u"");
        }
    }
    if (failure) {
        if (error)
            *error = failure;
        if (declaration && (options & recogopt::kQueueMessage)) {
            // The kind is recognised by its address, so the table itself has to be passed. A copy
            // of kTimeKind would be treated as a frequency.
            const uint32_t queueOptions = &kind == &kTimeKind
                                              ? StyleObject::kKeepAfter333 | StyleObject::kEmptyUnless333
                                              : StyleObject::kEmptyQueueFirst;
            declaration->addDeferredMessage(failure, text.getString(), nullptr, queueOptions);
        }
        return false;
    }
    markAccepted(declaration, options);
    return true;
}

} // namespace

bool StyleCheckerW::isStyleTime(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options,
                                bool negativeAllowed)
{
    return isDurationLike(*this, declaration, token, error, options, negativeAllowed, kTimeKind);
}

bool StyleCheckerW::isStyleFrequency(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options)
{
    // A negative frequency is refused whatever the caller wants, so there is no argument for it.
    return isDurationLike(*this, declaration, token, error, options, false, kFrequencyKind);
}

bool StyleCheckerW::acceptsValueOfType(int32_t valueType, const StrStoreEx &value)
{
    StrStoreEx trimmed;
    // Text that has locations is trimmed by the method that carries them along, so that messages
    // about the value keep pointing at the right characters.
    if (value.hasLocationData()) {
        const_cast<StrStoreEx &>(value).getStringWithLoc(
            trimmed, nullptr, nullptr, StrStoreEx::kTrimStart | StrStoreEx::kTrimEnd | StrStoreEx::kHtmlSpace);
    } else {
        // A value made by a program has no locations to keep.
        std::u16string_view text = value.view();
        while (!text.empty() && cc::isHtmlSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && cc::isHtmlSpace(text.back()))
            text.remove_suffix(1);
        trimmed = StrStoreEx(StrStoreW(text));
    }
    // An empty value is accepted for each type, including the numeric ones, so a caller that
    // requires a value must test for that itself.
    if (trimmed.length() == 0)
        return true;
    StyleTokenW token(trimmed);
    // Without a declaration and without the queue option, the number recognisers mark nothing as
    // handled and queue no failure. They can still post notes, for example on a new length unit.
    switch (valueType) {
    case 43: return isStyleLength(nullptr, token, token.getString(), nullptr, nullptr, 0);
    case 44: return isStylePercentage(nullptr, token, nullptr, nullptr, 0);
    case 46: return isStyleAngle(nullptr, token, token.getString(), nullptr, 0);
    // The colour functions may be checked without a declaration here.
    case 48: return isStyleColor(nullptr, token, nullptr, 0x20) & kColourFound;
    // A type that is not handled above is accepted, so true means "not known to be wrong" and a
    // new type needs its own case to be checked.
    default: return true;
    }
}

void StyleCheckerW::formatNumberRangeMessage(const StyleNumberRange &range, StrStoreW &out, const StyleTokenW &token)
{
    out.clear();
    const char16_t *noun =
        (range.flags & StyleNumberRange::kIntegerOrFloat) ? u"an integer or floating point number" : u"a number";
    out << u"The value \"" << token.view() << u"\" is invalid.";
    const bool low = range.flags & StyleNumberRange::kHasLow;
    const bool high = range.flags & StyleNumberRange::kHasHigh;
    // Without bounds there is nothing to explain, and the message ends after its first sentence.
    if (!low && !high)
        return;
    out << u" This value should be " << noun;
    if (low && high) {
        out << u" between ";
        // Bounds are written as whole numbers: low 1 and high 1000 give "between 1 and 1000". A
        // range with one bound gets the wording for that side alone.
        appendTruncated(out, range.low);
        out << u" and ";
        appendTruncated(out, range.high);
    } else if (low) {
        out << u" greater or equal to ";
        appendTruncated(out, range.low);
    } else {
        out << u" less than or equal to ";
        appendTruncated(out, range.high);
    }
    out << u".";
}

} // namespace vtl
