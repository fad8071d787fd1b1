// The classic CSS properties by their legacy number: one place for each grammar, used both for a
// whole declaration value (lexed here, CSS-wide keywords accepted, leftover text and the invalid
// value reported) and by the shorthands for one part at the checker's current token (quiet). The
// background lists, border-image and column-rule are in StyleCheckerW_layers.cpp.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/ValueNumbers.h"
#include "css/properties/ShorthandParts.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionSet.h"

namespace vtl {

// Without a validator object an option counts as off, and so does a flag value of zero or less.
bool parts::optionOn(const StyleCheckHost &engine, int32_t group, uint32_t mask)
{
    return engine.validatorObject() && engine.validatorObject()->flagValue(group, mask) > 0;
}

void parts::reportCssWideNotAlone(StyleCheckContext &checker, const StyleObject &declaration, const StyleTokenW &token)
{
    if (isQuiet(declaration) || checker.limitReached() || checker.valueErrorVouched(-1, 388))
        return;
    // The location is written to the host's shared record and passed on by address, so it holds
    // until the next message overwrites it.
    checker.host->messageLocationRecord() = StyleCheckerW::locationOfToken(token);
    checker.host->printErrorSimple(errnum::kValueInheritNotValidValueShould, &checker.host->messageLocationRecord(),
                                   u"", u"", 0, 0, nullptr);
}

void parts::reportInvalidValue(StyleCheckContext &checker, StyleObject &declaration, const StyleTokenW *token,
                               uint32_t flags)
{
    if (isQuiet(declaration) || checker.limitReached() || checker.valueErrorVouched(-1, 0))
        return;
    // Without a token the message points at the declaration's value, and the flags are dropped, as
    // they apply to a token.
    checker.host->messageLocationRecord() = StyleCheckerW::locationOfToken(token ? *token : declaration.valueToken());
    checker.host->printCSSInvalidValueMessage(&checker.host->messageLocationRecord(), &declaration, -1, nullptr, token,
                                              token ? flags : 0);
}

void parts::clearPartSlots(StyleCheckerW &checker)
{
    for (StrStoreW &slot : checker.scratchTexts)
        slot.clear();
}

namespace {

using namespace valuetype;
using namespace parts;

// The keyword tables end with an empty string, which isOneOf stops at; keep it last when adding a
// word.
constexpr const char16_t *kWidthKeywords[] = {u"thin", u"medium", u"thick", u""};
constexpr const char16_t *kBorderStyles[] = {u"none",   u"hidden", u"dotted", u"dashed", u"solid", u"double",
                                             u"groove", u"ridge",  u"inset",  u"outset", u""};
constexpr const char16_t *kFontStyles[] = {u"normal", u"italic", u"oblique", u""};
constexpr const char16_t *kFontVariants[] = {u"normal", u"small-caps", u""};
constexpr const char16_t *kFontWeights[] = {u"normal", u"bold", u"bolder", u"lighter", u"100", u"200", u"300",
                                            u"400",    u"500",  u"600",    u"700",     u"800", u"900", u""};
constexpr const char16_t *kNormal[] = {u"normal", u""};
constexpr const char16_t *kAzimuthTurns[] = {u"leftwards", u"rightwards", u""};
constexpr const char16_t *kAuto[] = {u"auto", u""};
constexpr const char16_t *kNone[] = {u"none", u""};
constexpr const char16_t *kNoneAuto[] = {u"none", u"auto", u""};
constexpr const char16_t *kInvert[] = {u"invert", u""};
constexpr const char16_t *kFontStretches[] = {
    u"normal",        u"ultra-condensed", u"extra-condensed", u"condensed",      u"semi-condensed",
    u"semi-expanded", u"expanded",        u"extra-expanded",  u"ultra-expanded", u""};
constexpr const char16_t *kPageBreaks[] = {u"auto", u"always", u"avoid", u"left", u"right", u"inherit", u""};
constexpr const char16_t *kGridModes[] = {u"both", u"none", u"line", u"char", u""};
constexpr const char16_t *kGridTypes[] = {u"loose", u"strict", u"fixed", u""};
constexpr const char16_t *kDecorations[] = {u"underline", u"overline", u"line-through", u"blink", u""};
constexpr const char16_t *kAzimuthDirections[] = {u"left-side",    u"far-left", u"left",      u"center-left", u"center",
                                                  u"center-right", u"right",    u"far-right", u"right-side",  u""};

// The kinds matched as one token by the value matcher.
struct SingleKind {
    // The legacy property number that singleKind searches for.
    int32_t number;
    // Null for kinds that accept no keywords of their own.
    const char16_t *const *keywords;
    // The value types accepted besides the keywords; 0 for kinds made of keywords alone.
    // checkCompositeValue adds the bits for CSS-wide keywords according to its mode.
    uint32_t mask;
    // Base options for the matcher. checkCompositeValue works on a copy and adds or removes some
    // for a shorthand part.
    uint32_t options;
};
constexpr SingleKind kSingleKinds[] = {
    {2, nullptr, kColor, matchopt::kColorBackground},
    {22, kWidthKeywords, kLength, matchopt::kNoNegative},
    {25, kWidthKeywords, kLength, matchopt::kNoNegative},
    {27, kWidthKeywords, kLength, matchopt::kNoNegative},
    {30, kWidthKeywords, kLength, matchopt::kNoNegative},
    {35, nullptr, kColor, matchopt::kColorForeground | matchopt::kColorTransparentNote},
    {40, kFontStyles, 0, 0},
    {41, kFontVariants, 0, 0},
    {42, kFontWeights, 0, 0},
    {43, nullptr, kLength | kPercentage | kAbsoluteSize | kRelativeSize, matchopt::kNoNegative},
    {64, kNormal, kLength | kPercentage | kNumber, matchopt::kNoNegative | matchopt::kNoNegativeNumber},
    {201, kAzimuthTurns, kAngle, 0},
    {221, kBorderStyles, 0, 0},
    {222, kBorderStyles, 0, 0},
    {223, kBorderStyles, 0, 0},
    {224, kBorderStyles, 0, 0},
    {230, kAuto, kLength | kPercentage, 0},
    {250, kNone, kNumber, 0},
    {251, kFontStretches, 0, 0},
    {270, kAuto, kLength | kPercentage, 0},
    {291, kWidthKeywords, kLength, matchopt::kNoNegative},
    {292, kInvert, kColor, 0},
    {300, kPageBreaks, 0, 0},
    {301, kPageBreaks, 0, 0},
    {320, kAuto, kLength | kPercentage, 0},
    {350, kAuto, kLength | kPercentage, 0},
    {471, kNoneAuto, kLength | kPercentage, 0},
    {472, kAuto, kLength | kPercentage, 0},
    {473, kNoneAuto, kLength | kPercentage, 0},
    {474, kGridModes, 0, 0},
    {475, kGridTypes, 0, 0},
};

// A null answer sends checkCompositeValue on to its switch, so a number listed in this table does
// not reach the cases there.
const SingleKind *singleKind(int32_t number)
{
    for (const SingleKind &kind : kSingleKinds)
        if (kind.number == number)
            return &kind;
    return nullptr;
}

// The kinds of one to four values (one or two for border-spacing, any number for
// text-decoration): keywords, the type index of the repeated values, the combined mask of the
// first value, the most values.
struct BoxKind {
    // The legacy property number that boxKind searches for.
    int32_t number;
    const char16_t *const *keywords;
    // Index into kMasks of matchRepeatedValues, from 1 to 8. The mask found there must allow the
    // same types as firstMask, or later values would follow other rules than the first: index 3
    // gives 0x1C10, the first mask of number 23.
    int32_t typeIndex;
    // A combined mask as checkValueTokenTypes reads it: 0x2 is a length, 0x4 a percentage, 0x10 a
    // colour. Bits without a type, such as 0x1C00, go on to the matcher as options.
    uint32_t firstMask;
    // Counts the first value too; -1 means no limit, since matchRepeatedValues stops only at a
    // positive maximum.
    int32_t maximum;
};
// Not a type bit, so checkValueTokenTypes passes it through as an option. matchRepeatedValues sets
// it again for the later values when its mode asks for it.
constexpr uint32_t kNegativeReported = 0x1000000;
constexpr BoxKind kBoxKinds[] = {
    {23, nullptr, 3, 0x1C10, 4},
    {28, kBorderStyles, 2, 0x1C00, 4},
    {31, kWidthKeywords, 1, 0x1C02 | kNegativeReported, 4},
    {70, kAuto, 4, 0x1C06, 4},
    {100, nullptr, 4, 0x1C06 | kNegativeReported, 4},
    {140, kDecorations, 5, 0x1C00, -1},
    {220, nullptr, 1, 0x1C02, 2},
};

const BoxKind *boxKind(int32_t number)
{
    for (const BoxKind &kind : kBoxKinds)
        if (kind.number == number)
            return &kind;
    return nullptr;
}

// Declared ahead because checkBoxValues calls it.
void reportBoxValue(StyleCheckerW &checker, StyleObject &declaration, int32_t legacyNumber);

// Checks a property made of repeated values. For a whole declaration it reads the first token
// itself, reports failures and returns 1, -1, or -2 for a value without tokens. For a shorthand
// part the caller must already have read the first token into scratchToken; the answer is then 1
// or -1 with no invalid-value report here, and the accepted text goes to matchedPartText.
int32_t checkBoxValues(StyleCheckerW &checker, StyleObject &declaration, const BoxKind &kind, uint32_t mode)
{
    using namespace compositemode;
    const bool part = mode & kPartOfShorthand;
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = checker.scratchToken;
    if (!part) {
        value.cursor = 0;
        if (!checker.nextValueToken(token, value, nullptr, lexmode::kValue)) {
            reportBoxValue(checker, declaration, kind.number);
            return -2;
        }
    }
    const uint32_t start = tokenStart(token, value);
    // The end after one token, which is right for the branches that take a single word; the
    // branches that read more values move it on.
    uint32_t end = value.cursor;
    bool matched = false;
    bool error = false;
    const uint32_t negatives = kind.firstMask & kNegativeReported;
    // A CSS-wide keyword counts for a whole declaration but not for a part. Text after it is left
    // to the remainder check.
    if (!part && checker.isCssWideKeyword(token, 0)) {
        matched = true;
    } else if (kind.number == 140 && !token.isQuoted() && token.length() == 4 &&
               cc::equalsNoCase(token.view(), u"none")) {
        matched = true;
    } else if (kind.number == 140) {
        int32_t count = 0;
        // The first token has been read in both modes, so the part flag is passed here even for a
        // whole declaration; without it the first decoration would be skipped.
        error = checker.matchRepeatedValues(declaration, kind.keywords, end, count, kind.maximum, kind.typeIndex,
                                            compositemode::kPartOfShorthand) == 1;
        matched = count > 0;
    } else if (checker.checkValueTokenTypes(declaration, kind.keywords, kind.firstMask) > 0) {
        matched = true;
        end = value.cursor;
        // With kSingleBoxValue the kinds 28 and 31 stop after one value, so a following token
        // stays for the shorthand.
        if (!((mode & kSingleBoxValue) && (kind.number == 28 || kind.number == 31))) {
            // The value just matched is counted in advance. With a maximum of 4, "1px 2px 3px 4px
            // 5px" stops after three more values, and 5px is left over.
            int32_t count = 1;
            error = checker.matchRepeatedValues(declaration, kind.keywords, end, count, kind.maximum, kind.typeIndex,
                                                negatives ? 0x2 : 0) == 1;
        }
    }
    // An error means a CSS-wide keyword followed other values, which spoils the values matched
    // before it.
    if (error)
        matched = false;

    if (part) {
        if (matched) {
            const char16_t *const base = value.getString();
            // The range is given by its first and last character, hence the -1: "1px" at index 0
            // ends at 3 and is copied from 0 to 2. The max keeps the last character from falling
            // before the first.
            StyleCheckerW::copyRange(value, checker.matchedPartText, base + start, base + std::max(end, start + 1) - 1);
        }
        return matched ? 1 : -1;
    }
    if (matched && !error) {
        // The remainder check must begin right after the last accepted value, wherever the attempt
        // to read another one left the cursor.
        value.cursor = end;
        if (checker.checkValueRemainder(&declaration, value, nullptr, nullptr, kRemainderFlags) != 0)
            matched = false;
    }
    if (matched) {
        declaration.flags |= declflag::kValueHandled;
        return 1;
    }
    reportBoxValue(checker, declaration, kind.number);
    return -1;
}

// Picks the message for a failed box value: 140 and 220 have their own, which quote the value, and
// the others use the general invalid-value message.
void reportBoxValue(StyleCheckerW &checker, StyleObject &declaration, int32_t legacyNumber)
{
    if (isQuiet(declaration) || checker.limitReached())
        return;
    const LocationRecord atValue = StyleCheckerW::locationOfToken(declaration.valueToken());
    if (legacyNumber == 140 || legacyNumber == 220) {
        checker.printError(legacyNumber == 140 ? errnum::kValueTextDecorationPropertyInvalidCss
                                               : errnum::kValueBorderSpacingPropertyInvalidCss,
                           atValue, StrStoreW(declaration.valueText()).getString());
    } else if (legacyNumber == 70 || legacyNumber == 100) {
        // The value token is passed explicitly because reportInvalidValue drops its flags when
        // given none. The location is the same either way.
        reportInvalidValue(checker, declaration, &declaration.valueToken(), 0x1);
    } else {
        reportInvalidValue(checker, declaration, nullptr, 0);
    }
}

} // namespace

// Finds the grammar for a number: the single-token table first, then the cases of the switch, then
// the layer numbers and the box table. With kPartOfShorthand the caller must have the part's first
// token in scratchToken. Positive means matched, negative means failed, 0 means no verdict or an
// unknown number, and 3 means the text holds a template placeholder and was not checked.
int32_t StyleCheckerW::checkCompositeValue(StyleObject &declaration, int32_t legacyNumber, uint32_t mode)
{
    using namespace compositemode;
    // Numbers no caller passes: the bare codes.
    if (legacyNumber == 351)
        throw Exception(u"2018091901");
    if (legacyNumber == 600)
        throw Exception(u"2018101101");
    // The two throws above stand outside this block, so their codes reach the caller without
    // passing through rethrowGuarded.
    try {
        if (declaration.vendorPrefixKind != vendorkind::kNone)
            mode |= kVendorPrefixedName;
        const bool part = mode & kPartOfShorthand;
        // A placeholder hides the real value, so no grammar is applied. A part looks at its
        // current token alone, a declaration at the whole value.
        if ((host->modeWord() & enginestate::kIntegrationMode) &&
            hasTemplatePlaceholder(part ? scratchToken.view() : declaration.valueText()))
            return 3;

        if (const SingleKind *kind = singleKind(legacyNumber)) {
            uint32_t mask = kind->mask;
            uint32_t options = kind->options;
            // The ban on CSS-wide keywords is tested first and so applies to parts and whole
            // declarations alike. A part without that ban gets neither bit.
            if (mode & kNoCssWideKeywords)
                mask |= kListSkipsCssWide;
            else if (!part)
                mask |= kCssWide;
            if (part) {
                options |= matchopt::kTrialMatch | matchopt::kUseScratchToken;
                // A colour inside a shorthand is not the rule's colour for the contrast checks.
                options &= ~(matchopt::kColorForeground | matchopt::kColorBackground);
                // Without a report the matcher gives the negative error only so.
                if (options & matchopt::kNoNegative)
                    options |= matchopt::kNonNegativeOnly;
            } else if (!(mode & kNoFailureReport)) {
                // Failures are reported by the matcher for whole declarations, unless the caller
                // asked for none; a part stays a silent trial.
                options |= matchopt::kReportInvalid;
            }
            StyleNumberRange range;
            const int32_t answer = checkValueToken(declaration, kind->keywords, mask, options, &range);
            // For number 291 a zero length is a valid width that removes the outline, so it gets
            // an extra check after matching. kNoMatch is excluded by name, as the sign of the
            // answer alone does not rule it out.
            if (legacyNumber == 291 && answer > 0 && answer != matchresult::kNoMatch &&
                (range.flags & StyleNumberRange::kZeroLength)) {
                const StyleTokenW *width = &scratchToken;
                // A tokenized whole declaration supplies its own first token for the location;
                // otherwise the matcher's scratch token is used.
                if (!part && declaration.isTokenized() && declaration.tokenCount() > 0)
                    width = declaration.getValueToken(0);
                checkOutlineRemoval(declaration, *width);
            }
            return answer == matchresult::kNoMatch ? -1 : answer > 0 ? 1 : 0;
        }

        // The list checks below give their outcome through these two variables, which are combined
        // after the switch.
        int32_t result = 0;
        uint32_t flags = 0;
        switch (legacyNumber) {
        case 6:
            // With var() or env() the final value is unknown here, so no verdict is given.
            if (declaration.usesVarOrEnv())
                return 0;
            checkBackgroundPositionList(result, flags, declaration, mode);
            break;
        case 44:
        case 79: checkFontFamilyList(result, flags, declaration, legacyNumber, mode); break;
        case 45: checkFontShorthand(result, flags, declaration, 0, mode); break;
        case 243: {
            int32_t answer = 0;
            checkCursorValue(result, answer, 0, flags, declaration, mode);
            break;
        }
        // Takes one direction word and the word behind, in either order and each at most once,
        // starting from the token already in scratchToken. In "left behind left" the third word is
        // refused and put back, and the part text is "left behind".
        case 202: {
            StrStoreEx &value = declaration.valueToken();
            StyleTokenW &token = scratchToken;
            const uint32_t start = tokenStart(token, value);
            // If the first token is refused, the cursor goes back here, just after it: the token
            // was read by the caller and stays current. A later refused token was read by this
            // loop and is put back instead.
            const uint32_t afterFirst = value.cursor;
            bool direction = false;
            bool behind = false;
            bool taken = false;
            // Each round takes the token or ends.
            for (;;) {
                if (!direction && isOneOf(token, kAzimuthDirections))
                    direction = true;
                else if (!behind && isWord(token, u"behind"))
                    behind = true;
                else {
                    if (taken)
                        putBack(value, token);
                    else
                        value.cursor = afterFirst;
                    break;
                }
                taken = true;
                if (!nextValueToken(token, value, nullptr, lexmode::kValue))
                    break;
            }
            if (!taken)
                return 0;
            const char16_t *const base = value.getString();
            const StrStoreW text = partText(value, start);
            // At least one word was taken, so the text is not empty and its last character lies at
            // or after start. Using the trimmed length keeps blanks before the next token out of
            // the copy.
            copyRange(value, matchedPartText, base + start, base + start + text.length() - 1);
            return 1;
        }
        default:
            // These numbers have their own checker, which receives the mode unchanged.
            if (legacyNumber == 3 || legacyNumber == 4 || legacyNumber == 5 || legacyNumber == 601 ||
                legacyNumber == 602 || legacyNumber == 610 || legacyNumber == 611)
                return checkLayerValue(declaration, legacyNumber, mode);
            if (const BoxKind *kind = boxKind(legacyNumber))
                return checkBoxValues(*this, declaration, *kind, mode);
            return 0;
        }
        // An error outweighs a match recorded in the same flags. With neither, a negative result
        // is passed on and a positive one becomes 0.
        if (flags & (listflag::kHotspotError | listflag::kError))
            return -1;
        if (flags & listflag::kMatched)
            return 1;
        return result < 0 ? result : 0;
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041192");
    }
}

// Reads values until one does not fit, the text ends or the maximum is reached. The caller sets
// count to the values it has already matched; it is increased here, and lastEnd moves to the end
// of what was taken. Returns 1 when a CSS-wide keyword follows another value, otherwise 0, so the
// caller has to look at count to learn whether something matched.
int32_t StyleCheckerW::matchRepeatedValues(StyleObject &declaration, const char16_t *const *keywords, uint32_t &lastEnd,
                                           int32_t &count, int32_t maximum, int32_t typeIndex, uint32_t mode)
{
    // Indexed by typeIndex; entry 0 is a filler, as the index starts at 1.
    static constexpr uint32_t kMasks[] = {0, 0x1C02, 0x1C00, 0x1C10, 0x1C06, 0x1C00, 0x1C00, 0x1C02, 0x1C02};
    if (typeIndex < 1 || typeIndex > 8)
        return 0;
    uint32_t mask = kMasks[typeIndex];
    if (mode & compositemode::kNoFailureReport)
        mask |= kNegativeReported;
    StrStoreEx &value = declaration.valueToken();
    StyleTokenW &token = scratchToken;
    int32_t answer = 0;
    bool first = true;
    // Each pass reads a token or stops.
    for (;; first = false) {
        const uint32_t passStart = value.cursor;
        // With the part flag the first pass uses the token already in scratchToken; later passes
        // read their own.
        if (!(first && (mode & compositemode::kPartOfShorthand)) &&
            !nextValueToken(token, value, nullptr, lexmode::kValue))
            break;
        if (isCssWideKeyword(token, csswide::kNoBrowserNote)) {
            lastEnd = value.cursor;
            // As the first value a CSS-wide keyword is taken and ends the list, since nothing may
            // be combined with it. After other values it is reported, and the loop reads on with
            // the answer left at 1.
            if (count == 0) {
                ++count;
                break;
            }
            reportCssWideNotAlone(*this, declaration, token);
            answer = 1;
        } else if (checkValueTokenTypes(declaration, keywords, mask) > 0) {
            lastEnd = value.cursor;
            ++count;
        } else {
            // A token read here and refused is given back to the next reader. In the first pass
            // with the part flag the token came from the caller, so the cursor stays after it.
            if (!(first && (mode & compositemode::kPartOfShorthand)))
                value.cursor = passStart;
            break;
        }
        // Tested before the next read, so a token beyond the maximum is not touched.
        if (maximum > 0 && count >= maximum)
            break;
    }
    return answer;
}

// Splits a combined mask into the value types and the options checkValueToken expects. For
// 0x1001C02 the bit 0x2 becomes kLength and the remaining 0x1001C00 goes on as options. The
// matcher's answer is returned unchanged, and the callers here take a positive one as a match.
int32_t StyleCheckerW::checkValueTokenTypes(StyleObject &declaration, const char16_t *const *keywords,
                                            uint32_t combinedMask)
{
    // The combined mask's number bit; with kIntegerBit the number must be an integer.
    constexpr uint32_t kNumberBit = 0x8;
    // Taken out of the options at the start, because it is handled after the table and must not
    // reach the matcher as an option.
    constexpr uint32_t kIntegerBit = 0x2000000;
    static constexpr struct {
        // The bit in the combined mask, and below it the value type it stands for.
        uint32_t from;
        uint32_t to;
    } kTypeBits[] = {{0x2, kLength},
                     {0x4, kPercentage},
                     {kNumberBit, kNumber},
                     {0x10, kColor},
                     {0x20, kUrl},
                     {0x40, kAngle},
                     {0x80, kTime},
                     {0x100, kFrequency},
                     {0x200, kListSkipsCssWide},
                     {0x4000, kString},
                     {0x8000, kAbsoluteSize},
                     {0x10000, kRelativeSize},
                     {0x800000, kCssWide},
                     {0x4000000, kAttr},
                     {0x2000, kRejectCssWide}};
    uint32_t types = 0;
    uint32_t options = combinedMask & ~kIntegerBit;
    for (const auto &bit : kTypeBits) {
        if (combinedMask & bit.from)
            types |= bit.to;
        // A bit from the table is cleared whether or not it was set; what remains afterwards has
        // no type meaning.
        options &= ~bit.from;
    }
    // The integer bit narrows a number, so without the number bit it has no effect.
    if ((combinedMask & kIntegerBit) && (combinedMask & kNumberBit))
        types |= kInteger;
    return checkValueToken(declaration, keywords, types, options);
}

} // namespace vtl
