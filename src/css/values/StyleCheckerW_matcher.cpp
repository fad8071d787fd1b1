// The generic value matcher: is one token of a value one of a list of keywords or of the value
// types of a mask? It tries the admitted types in a fixed order through their recognisers, applies
// the sign, zero and range rules that belong to the property, and when nothing matched builds the
// invalid-value error that lists everything that would have been valid.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/EnglishList.h"
#include "core/QuotedExcerpt.h"
#include "core/ValueNumbers.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionFlags.h"

namespace vtl {

namespace {

using namespace valuetype;
using namespace matchopt;

// The empty string at the end closes the list: the arrays are passed on as bare pointers without a
// length, and isOneOf stops at the first empty entry.
constexpr const char16_t *kAbsoluteSizes[] = {u"xx-small", u"x-small", u"small",    u"medium",
                                              u"large",    u"x-large", u"xx-large", u""};
// These words take no part in the matching. They serve the report for "font-style" alone, where a
// weight such as "bold" suggests that "font-weight" was meant.
constexpr const char16_t *kFontWeights[] = {u"normal", u"bold", u"bolder", u"lighter", u"100", u"200", u"300",
                                            u"400",    u"500",  u"600",    u"700",     u"800", u"900", u""};
// The counters of the 0-to-1 note of the properties that have one, with its id.
struct UnitIntervalNote {
    // The name is compared without regard to case, and the row gives both the counter that limits
    // the note and the id it is posted under. A counter per property keeps a page full of bad
    // "opacity" values from using up the notes for "fill-opacity".
    const char16_t *property;
    const char16_t *counter;
    int32_t msgId;
};
constexpr UnitIntervalNote kUnitIntervalNotes[] = {
    {u"opacity", u"cssopacityvaluenot0to1_msgcount", 2014092200},
    {u"shape-image-threshold", u"cssshape-image-thresholdvaluenot0to1_msgcount", 2014092303},
    {u"stroke-opacity", u"cssstroke-opacityvaluenot0to1_msgcount", 2014101400},
    {u"fill-opacity", u"cssfill-opacityvaluenot0to1_msgcount", 2014101401},
    {u"stop-opacity", u"cssstop-opacityvaluenot0to1_msgcount", 2014101402},
    {u"flood-opacity", u"cssflood-opacityvaluenot0to1_msgcount", 2014101403},
};

bool isOneOf(std::u16string_view text, const char16_t *const *list)
{
    // A null list gives false, so callers may pass their keywords untested. An empty text cannot
    // match, because the loop ends at the empty entry before comparing it.
    for (; list && **list; ++list)
        if (cc::equalsNoCase(text, *list))
            return true;
    return false;
}

bool isCssWideText(std::u16string_view text)
{
    // matchToken uses this plain text test to refuse these words or to skip them inside a keyword
    // list. Where they are admitted, the checker's isCssWideKeyword decides instead.
    static constexpr const char16_t *kCssWide[] = {u"inherit", u"initial", u"revert", u"unset", u""};
    return isOneOf(text, kCssWide);
}

// "expression" (any case), white space, then '(': IE's expression().
bool isIeExpression(std::u16string_view text)
{
    if (!cc::startsWithNoCase(text, u"expression"))
        return false;
    // 10 is the length of "expression", so the search for the parenthesis starts right after the
    // word. "expression (x)" passes, while "expressions(x)" stops at the "s" and fails.
    size_t i = 10;
    while (i < text.size() && cc::isHtmlSpace(text[i]))
        ++i;
    return i < text.size() && text[i] == u'(';
}

// The sentence that lists the valid values: the keywords, then a phrase for each type.
int listValidValues(const char16_t *const *keywords, uint32_t mask, uint32_t options, StrStoreW &out)
{
    PointerArrayManagerT<StrStoreW> items;
    addStringsToList(items, keywords, kEnglishQuote);
    // A property that takes no negative values gets its length and percentage phrases worded to
    // say so, which tells the reader why a value such as "-5px" is not among the valid ones.
    const bool nonNegative = options & kNonNegativeOnly;
    const struct {
        uint32_t bit;
        const char16_t *phrase;
    } phrases[] = {
        {kAbsoluteSize, u"a valid absolute size"},
        {kAngle, u"a valid angle"},
        {kColor, u"a valid color"},
        {kFrequency, u"a valid frequency"},
        {kAttr, u"a valid attr() expression"},
        {kUrl, u"a valid url()"},
        {kImage, u"a valid image"},
        {kInteger, u"a valid integer"},
        {kLength, nonNegative ? u"a non-negative length" : u"a valid length"},
        {kNumber, u"a valid number"},
        {kPercentage, nonNegative ? u"a non-negative percentage" : u"a valid percent"},
        {kRelativeSize, u"a valid relative size"},
        {kString, (options & kSingleCharString) ? u"a quoted single-character string" : u"a valid quoted string"},
        {kTime, u"a valid time"},
        {kSignedTime, u"a valid time"},
        {kUrl, u"a valid URI"},
    };
    // The table's order is the order in which the types appear in the sentence, after the
    // keywords. It has no influence on the order in which matchTypes tries them.
    for (const auto &p : phrases)
        if (mask & p.bit)
            addStringToList(items, p.phrase, 0);
    // The count goes back to reportInvalid, which needs it to choose between "the following value"
    // and "one of the following values".
    return joinListAsEnglish(items, out, kEnglishCount);
}

} // namespace

// The matcher's steps; the entry adds its exception prefix once, the token-list step calls this.
class ValueTokenMatch {
public:
    ValueTokenMatch(StyleCheckerW &checker, StyleObject &declaration, const char16_t *const *keywords, uint32_t mask,
                    uint32_t options, StyleNumberRange *range)
        : checker_(checker),
          engine_(*checker.host),
          decl_(declaration),
          keywords_(keywords),
          mask_(mask),
          options_(options),
          range_(range)
    {
    }

    int32_t run()
    {
        // An earlier check of the same declaration may have settled the value already. The flag on
        // the declaration carries that from one call to the next, so a caller can try several
        // matches in a row and the later ones end here.
        if (accepted())
            return answer(matchresult::kAlreadyAccepted);
        // Lengths take the token-list route first. The inner match is given kUseCurrentToken,
        // which makes this condition false there, so the detour happens once and does not recurse
        // further.
        if ((mask_ & kLength) && !(options_ & kUseCurrentToken))
            return runOnTokenList();
        StyleTokenW *token = chooseToken();
        // With no token there are two outcomes: an empty value is reported as missing, and a
        // cursor that points at no token of a value that has some is a plain failure without a
        // message.
        if (!token)
            return emptyValue_ ? reportInvalid(decl_.valueToken()) : fail();
        return matchToken(*token);
    }

private:
    // This flag is shared with the recognisers, which set it on the declaration when they accept a
    // value in a real match. It is therefore read afresh before each type in matchTypes.
    bool accepted() const { return decl_.flags & declflag::kValueHandled; }
    // A trial match outranks the wish to report: with both options set, reportInvalid stays
    // silent.
    bool reporting() const { return (options_ & kReportInvalid) && !(options_ & kTrialMatch); }
    bool skipSigns() const { return options_ & kSkipSignChecks; }
    int32_t answer(int32_t result) const
    {
        // Callers that want a yes or no get 1 or 0. A server-side placeholder counts as no here
        // although a template placeholder counts as yes, so a caller that must tell a placeholder
        // from a wrong value needs the full result.
        if (!(options_ & kBooleanResult))
            return result;
        return result == matchresult::kNoMatch || result == matchresult::kServerSidePlaceholder ? 0 : 1;
    }
    int32_t fail() { return answer(matchresult::kNoMatch); }
    int32_t matched()
    {
        // A trial may ask whether a value would match, but it must leave the declaration open for
        // the real match that can follow. Setting the flag in a trial would make that later match
        // return at its first test.
        if (!(options_ & kTrialMatch))
            decl_.flags |= declflag::kValueHandled;
        return answer(matchresult::kMatched);
    }

    int32_t runOnTokenList()
    {
        // The inner match reads its token from the list and throws when there is none, so the list
        // has to be made first.
        if (!decl_.isTokenized())
            decl_.tokenize(false);
        // The inner match works on the same declaration and range, so what it accepts comes back
        // through the declaration's flags as well as through its result.
        ValueTokenMatch inner(checker_, decl_, keywords_, mask_, options_ | kUseCurrentToken, range_);
        const int32_t result = inner.run();
        // The cursor moves past the token and the rest of the value is checked only once the value
        // is accepted. After a failure the cursor is not advanced here, and the leftover text
        // draws no further messages on top of the report.
        if (accepted()) {
            decl_.skipToken();
            checker_.checkValueRemainderAtToken(decl_, 0);
        }
        return result;
    }

    // Null when the match fails at once.
    StyleTokenW *chooseToken()
    {
        // Here the token is taken as it stands, without reading the declaration, so the caller
        // must have filled it beforehand. This option is tested before kUseCurrentToken and wins
        // when both are set.
        if (options_ & kUseScratchToken)
            return &checker_.scratchToken;
        if (options_ & kUseCurrentToken) {
            if (!decl_.isTokenized())
                throw Exception(u"StyleObject::getValueToken(): not tokenized");
            // The token before the cursor (the first at the start), asked for by its index so that
            // the rest of the value is not read for it.
            const uint32_t c = decl_.tokenCursor;
            // A cursor of 3 gives the token at index 2, while cursors 0 and 1 both give index 0.
            // Without the test, 0 - 1 would wrap round to a huge unsigned index.
            if (StyleTokenW *token = decl_.getValueToken(c >= 1 ? c - 1 : 0))
                return token;
            // An empty value is reported as missing; the lexer-less path below does the same.
            emptyValue_ = decl_.getValueToken(0) == nullptr;
            return nullptr;
        }
        StyleTokenW &scratch = checker_.scratchToken;
        // The value token keeps its own read position, which an earlier check may have moved, so
        // reading starts again from the front.
        decl_.valueToken().cursor = 0;
        // When no token can be split off, the value as a whole is what gets matched.
        if (!checker_.nextValueToken(scratch, decl_.valueToken(), nullptr, (mask_ & kString) ? 13 : 5))
            return &decl_.valueToken();
        scratch.cursor = 0;
        if (!(options_ & kTrialMatch)) {
            StrStoreEx rest;
            const char16_t *const base = decl_.valueToken().getString();
            const uint32_t length = uint32_t(decl_.valueToken().length());
            // The end pointer names the last character and not the place after it, so a value of
            // length 10 with its cursor at 4 passes on positions 4 and 9. The test also keeps an
            // empty value from forming a pointer before its start.
            if (decl_.valueToken().cursor < length)
                decl_.valueToken().getStringWithLoc(rest, base + decl_.valueToken().cursor, base + length - 1, 0);
            // What follows the first token is checked now, before that token itself is matched, so
            // messages about the remainder come ahead of those about the token. A trial skips this
            // step.
            if (rest.isNotEmpty())
                checker_.checkValueRemainder(&decl_, rest, nullptr, nullptr,
                                             leftover::kFromSourceCursor | leftover::kPointAtStop |
                                                 leftover::kSkipLeadingSpace);
        }
        return &scratch;
    }

    int32_t matchToken(StyleTokenW &token)
    {
        // Placeholders are looked for before quotes, keywords and types, since text that a
        // template or a server will replace says nothing yet about the final value.
        if ((engine_.modeWord() & enginestate::kIntegrationMode) && hasTemplatePlaceholder(token.view()))
            return answer(matchresult::kTemplatePlaceholder);
        if (anyPlaceholderKindEnabled() && engine_.hasServerSidePlaceholder(&token, 2))
            return answer(matchresult::kServerSidePlaceholder);
        // The token as written, for the messages and the keyword tests below, which the checks may
        // change. A long one is kept as the excerpt messages quote (no keyword is that long): a
        // whole copy at each level of a nested value doubled its memory again and again.
        StrStoreW text;
        if (size_t(token.length()) <= kQuotedWhole)
            text = token.view();
        else
            appendExcerpt(text, token.view());

        if (token.isQuoted()) {
            // A quoted string is never a keyword or another type.
            if (!(mask_ & kString))
                return reportInvalid(token);
            // The kind of value is recorded for later checks. A string of the wrong length still
            // counts as matched after its error is posted, which keeps reportInvalid from adding a
            // second error for the same token.
            decl_.flags |= declflag::kQuotedString;
            if ((options_ & kSingleCharString) && token.decodedLength() != 1)
                post(findingtype::kError, 0, checker_.idIfEnabled(2019070552),
                     StrStoreW(u"This string value must be one and only one character."), token);
            return answer(matchresult::kMatched);
        }

        // The error does not end the match: the word goes on through the keyword list and the
        // types like other text.
        if ((mask_ & kRejectCssWide) && isCssWideText(text.view()))
            printError(errnum::kValueInheritNotValidValueShould, token, nullptr, nullptr);
        // The browser note belongs to a real report, so a caller that did not ask for invalid
        // values to be reported gets the plain answer without it.
        if ((mask_ & kCssWide) &&
            checker_.isCssWideKeyword(token, (options_ & kReportInvalid) ? 0 : csswide::kNoBrowserNote))
            return matched();
        // A null list is allowed. With kListSkipsCssWide, words such as "inherit" are passed over
        // even when the list holds them, so that the same list can serve callers that do not admit
        // them.
        for (const char16_t *const *k = keywords_; k && **k; ++k) {
            if ((mask_ & kListSkipsCssWide) && isCssWideText(*k))
                continue;
            if (cc::equalsNoCase(text.view(), *k))
                return matched();
        }
        if (const int32_t typed = matchTypes(token, text); typed != 0)
            return typed;
        return reportInvalid(token);
    }

    // The types in their order; 0 when none matched (the match goes on to the report).
    int32_t matchTypes(StyleTokenW &token, const StrStoreW &text)
    {
        // This bit does two jobs in the number recognisers: on success it lets them mark the
        // declaration as handled, and on failure it lets them queue a deferred message. Leaving it
        // out is what keeps a trial free of both.
        uint32_t base = (options_ & kTrialMatch) ? 0 : recogopt::kQueueMessage;
        uint32_t scan = 0;
        const bool quiet = decl_.options & declopt::kQuiet;
        const char16_t *name = nameText_.getString();

        // Sign and zero rules post an error but leave the value matched: it is a percentage,
        // though one the property refuses. Answering "no match" would bring the general
        // invalid-value error as well.
        if ((mask_ & kPercentage) && !accepted() && checker_.isStylePercentage(&decl_, token, nullptr, &scan, base)) {
            if ((options_ & kNoZero) && !skipSigns() && (scan & scanflag::kZero))
                printError(errnum::kPropertyCannotHaveZeroValue, token, name, text.getString());
            if (scan & scanflag::kMinus) {
                decl_.flags |= declflag::kNegativeValue;
                if (((options_ & kNoNegative) && (options_ & kReportInvalid)) || (options_ & kNonNegativeOnly))
                    printErrorFor(errnum::kPropertyCannotHaveNegativeValueLike, token, name, text.getString());
            }
            if (!(scan & scanflag::kTextAfterUnit))
                return answer(matchresult::kMatched);
            if (options_ & kReportInvalid) {
                printError(errnum::kPropertyValueContainsExtraTextAfter, token, name, text.getString());
                return answer(matchresult::kMatched);
            }
        }
        scan = 0;
        if ((mask_ & kLength) && !accepted() &&
            checker_.isStyleLength(&decl_, token, token.getString(), nullptr, &scan, base)) {
            // The range doubles as an output: a caller that passes one learns from kZeroLength
            // that the length was zero. Its low and high bounds are not applied to lengths, only
            // to plain numbers in checkNumber.
            if (scan & scanflag::kZero) {
                if (range_)
                    range_->flags |= StyleNumberRange::kZeroLength;
                if ((options_ & kNoZero) && !skipSigns())
                    printErrorFor(errnum::kPropertyCannotHaveZeroValue, token, name, text.getString());
            }
            // The negative sign is recorded even when the sign checks are skipped, so a caller
            // that switches them off can still apply its own rule afterwards.
            if (scan & scanflag::kMinus) {
                decl_.flags |= declflag::kNegativeValue;
                if (!skipSigns() && negativeIsError())
                    printErrorFor(errnum::kPropertyCannotHaveNegativeValueLike, token, name, text.getString());
            }
            // Both scan flags are needed, since a number above 760 matters here only when it
            // counts pixels.
            if ((scan & scanflag::kAbove760) && (options_ & kClfWidthNote) && engine_.option(optflag::kClf20) &&
                (scan & scanflag::kPixels))
                post(findingtype::kWarning, msgcat::kClf20, 2009081007,
                     StrStoreW(u"The width value is more than 760px. This is more than any width mentioned in the CLF "
                               u"standards. Make sure that the required width is not exceeded. In Part 3, see R1.2.3, "
                               u"R2.1, R2.2, R2.3, R4.2.2.2, R5.4.1, and R13.1."),
                     token);
            return answer(matchresult::kMatched);
        }
        scan = 0;
        // "2fr" reaches this point because "fr" is not among the length units, so isStyleLength
        // has turned it down.
        if ((mask_ & kFlex) && !accepted() &&
            checker_.isStyleFlex(&decl_, token, token.getString(), nullptr, &scan, base)) {
            if (scan & scanflag::kMinus) {
                decl_.flags |= declflag::kNegativeValue;
                if (!skipSigns() && negativeIsError())
                    printErrorFor(errnum::kPropertyCannotHaveNegativeValueLike, token, name, text.getString());
            }
            return answer(matchresult::kMatched);
        }
        if ((mask_ & kAngle) && !accepted() && checker_.isStyleAngle(&decl_, token, token.getString(), nullptr, base))
            return answer(matchresult::kMatched);
        scan = 0;
        double value = 0;
        // Numbers come after lengths, which matters for "0": when the mask admits lengths it is
        // taken as one above, and neither the range nor the integer rule of checkNumber sees it.
        // "1.5" has no unit, fails as a length and is tested here.
        if ((mask_ & (kNumber | kInteger)) && !accepted() &&
            checker_.isStyleNumber(&decl_, token, &value, nullptr, &scan, base | 0x400)) {
            checkNumber(token, text, name, value, scan);
            return answer(matchresult::kMatched);
        }
        if ((mask_ & kColor) && !accepted()) {
            if (options_ & kColorTransparentNote)
                base |= recogopt::kNoteTransparent;
            uint32_t colourOptions = recogopt::kNoteCurrentColor | recogopt::kNoteNewSyntax | base | 0x400;
            // The colour is recorded for one role at most, and the foreground wins when both
            // options are set.
            if (options_ & kColorForeground)
                colourOptions |= recogopt::kRecordForeground;
            else if (options_ & kColorBackground)
                colourOptions |= recogopt::kRecordBackground;
            // The result is a set of bits, so the found bit has to be picked out: other bits alone
            // do not mean a match.
            if (checker_.isStyleColor(&decl_, token, nullptr, colourOptions) & StyleCheckerW::kColourFound)
                return answer(matchresult::kMatched);
        }
        // An image may be given as url() too, so either type admits the function. matchImage then
        // needs to deal only with the other image functions.
        if ((mask_ & (kUrl | kImage)) && !accepted() &&
            functionMatches(token, u"url", token.view(),
                            (quiet ? 0x1c0c : 0x140c) | ((mask_ & kImage) ? 0x4000 : 0) | base))
            return answer(matchresult::kMatched);
        if ((mask_ & kImage) && !accepted()) {
            if (const int32_t image = matchImage(token, base); image != 0)
                return image;
        }
        if ((mask_ & kMinmax) && !accepted() &&
            functionMatches(token, u"minmax", token.view(), (quiet ? 0xc00 : 0x400) | base))
            return answer(matchresult::kMatched);
        if ((mask_ & kAttr) && !accepted() &&
            functionMatches(token, u"attr", token.view(), (quiet ? 0xc00 : 0x400) | base))
            return answer(matchresult::kMatched);
        // With either bit a time is accepted, but a negative one passes only when kSignedTime is
        // in the mask, even if kTime is there as well.
        if ((mask_ & (kTime | kSignedTime)) && !accepted() &&
            checker_.isStyleTime(&decl_, token, nullptr, base | 0x400, mask_ & kSignedTime))
            return answer(matchresult::kMatched);
        if ((mask_ & kFrequency) && !accepted() && checker_.isStyleFrequency(&decl_, token, nullptr, base | 0x400))
            return answer(matchresult::kMatched);
        // A plain comparison sets no flag on the declaration, so this ends in matched(), which
        // does. The types above return through answer() because their recognisers were given the
        // option to mark the value.
        if ((mask_ & kAbsoluteSize) && !accepted() && isOneOf(text.view(), kAbsoluteSizes))
            return matched();
        if ((mask_ & kRelativeSize) && !accepted()) {
            if (cc::equalsNoCase(text.view(), u"larger") || cc::equalsNoCase(text.view(), u"smaller"))
                return matched();
            // A trial stops before the font check below. In a real match that check runs for its
            // own effects, its result is not used, and the value goes on to be reported.
            if (options_ & kTrialMatch)
                return fail();
            checker_.checkFontFamilyToken(decl_, token, 2, 0);
        }
        return 0;
    }

    bool anyPlaceholderKindEnabled() const
    {
        // Without an enabled kind the search for placeholders in the token is not made at all.
        for (const auto &kind : engine_.enabledPlaceholders())
            if (kind.enabled)
                return true;
        return false;
    }

    bool negativeIsError() const
    {
        // kNoNegative makes a minus sign an error only while invalid values are reported.
        // kNonNegativeOnly does so in any case and also changes the wording in listValidValues.
        return ((options_ & kNoNegative) && (options_ & kReportInvalid)) || (options_ & kNonNegativeOnly);
    }

    void checkNumber(StyleTokenW &token, const StrStoreW &text, const char16_t *name, double value, uint32_t scan)
    {
        // Each rule here posts its own message and none ends the method, so one number can draw
        // several. The caller answers "matched" whatever is found.
        if ((scan & scanflag::kZero) && (options_ & kNoZero) && !skipSigns())
            printErrorFor(errnum::kPropertyCannotHaveZeroValue, token, name, text.getString());
        // The rule holds when the mask admits integers but not numbers. The scan's flag decides,
        // not the value.
        if ((mask_ & kInteger) && !(mask_ & kNumber) && (scan & scanflag::kDecimalPoint))
            printErrorFor(errnum::kPropertyCannotHaveFloatingPointValue, token, name, text.getString());
        if (scan & scanflag::kMinus) {
            decl_.flags |= declflag::kNegativeValue;
            if (!skipSigns() && ((options_ & kNoNegativeNumber) || negativeIsError()))
                printErrorFor(errnum::kPropertyCannotHaveNegativeValueLike, token, name, text.getString());
        }
        if ((options_ & kUnitIntervalNote) && (options_ & kReportInvalid) && (scan & scanflag::kOutsideUnitInterval))
            noteOutsideUnitInterval(token, text);
        // Both bounds belong to the range, and each counts only when its flag is set. With low 1
        // and high 1000, the values 1 and 1000 pass, while 0 and 1001 draw the message.
        if (range_ && (((range_->flags & StyleNumberRange::kHasLow) && value < range_->low) ||
                       ((range_->flags & StyleNumberRange::kHasHigh) && value > range_->high))) {
            StrStoreW message;
            checker_.formatNumberRangeMessage(*range_, message, token);
            if (message.isNotEmpty())
                post(findingtype::kError, msgcat::kGeneral, range_->msgId, message, token);
        }
    }

    void noteOutsideUnitInterval(StyleTokenW &token, const StrStoreW &text)
    {
        if (quiet())
            return;
        const std::u16string_view name = decl_.nameText();
        const LocationRecord atValue = StyleCheckerW::locationOfToken(decl_.valueToken());
        for (const UnitIntervalNote &note : kUnitIntervalNotes) {
            if (!cc::equalsNoCase(name, note.property))
                continue;
            // Reaching the limit leaves the method and does not merely end the loop. Otherwise the
            // fourth value of such a property would fall through to the error below, although it
            // is valid and merely clamped.
            if (!checker_.withinLimit(note.counter, 3))
                return;
            StrStoreW message(u"The \"");
            message << name
                    << u"\" property has a value outside the range of 0.0 to 1.0. While this is technically "
                       u"valid, the number will be clamped to the range of 0.0 to 1.0. "
                    << messagePhrase(phrase::kShownUpTo3Times);
            checker_.post(findingtype::kWarning, 0, note.msgId, message, atValue);
            return;
        }
        // A declaration split from a token stands for a function's argument, so the message speaks
        // of a function value, leaves out the property name and points at the token.
        if (decl_.flags & declflag::kSplitFromToken) {
            StrStoreW message(u"This function value must be between 0 and 1 (inclusive) but \"");
            message << text << u"\" is not within this range.";
            post(findingtype::kError, msgcat::kGeneral, checker_.idIfEnabled(2019070600), message, token);
            return;
        }
        StrStoreW message(u"The \"");
        message << name << u"\" property has a value that should be between 0 and 1 (inclusive). \"" << text
                << u"\" is not within this range.";
        checker_.post(findingtype::kError, msgcat::kGeneral, checker_.idIfEnabled(2019070600), message, atValue);
    }

    // text is the token's text or its end after a vendor prefix: the token itself is read, so
    // that the findings keep their places; its cursor stays.
    bool functionMatches(StyleTokenW &token, std::u16string_view function, std::u16string_view text, uint32_t flags)
    {
        // The check reads through the token itself. Putting the cursor back lets matchTypes and
        // matchImage try one function after another on the same token.
        const uint32_t cursor = token.cursor;
        StyleFunctionCheck check;
        check.declaration = &decl_;
        check.source = &token;
        check.name = function;
        check.textStart = text.data();
        check.engine = &engine_;
        check.flags = flags;
        const bool found = checkStyleFunctionArgs(check);
        token.cursor = cursor;
        return found;
    }

    // The image functions; 0 when none matched.
    int32_t matchImage(StyleTokenW &token, uint32_t base)
    {
        std::u16string_view rest;
        // "-webkit-linear-gradient(" is split into its prefix and "linear-gradient(", which lets
        // one list of names serve both spellings. The comparison relies on the known prefixes
        // lying between kApple and kXv in their numbering.
        const uint8_t prefix = splitVendorPrefix(token.view(), &rest);
        if (prefix >= vendorkind::kApple && prefix <= vendorkind::kXv)
            decl_.flags |= declflag::kVendorPrefixedValue;
        else
            rest = token.view();
        const uint32_t flags = ((decl_.options & declopt::kQuiet) ? 0x1c00 : 0x1400) | base;
        static constexpr const char16_t *kGradients[] = {
            u"linear-gradient",           u"radial-gradient", u"repeating-linear-gradient",
            u"repeating-radial-gradient", u"conic-gradient",  u"repeating-conic-gradient"};
        bool found = false;
        for (const char16_t *gradient : kGradients)
            if (functionMatches(token, gradient, rest, flags)) {
                decl_.flags |= declflag::kGradient;
                found = true;
                break;
            }
        if (!found)
            found = functionMatches(token, u"element", rest, flags) || functionMatches(token, u"image", rest, flags);
        if (found) {
            checker_.checkFunctionToken(decl_, token, nullptr);
            return answer(matchresult::kMatched);
        }
        // The bare name "gradient" is a function only behind the -webkit- prefix, so it is kept
        // out of the list above. It is tried last and does not get the kGradient flag or the
        // further function check.
        if (prefix == vendorkind::kWebkit && functionMatches(token, u"gradient", rest, flags))
            return answer(matchresult::kMatched);
        return 0;
    }

    int32_t reportInvalid(StyleTokenW &token)
    {
        if (!reporting())
            return fail();
        // 384 is what the number recognisers queue when they find no number. For a value such as
        // "blue" that would say less than the list of valid values printed below.
        decl_.removeDeferredMessage(384);
        // The message quotes the whole value even if only one token of it failed, unless the
        // caller supplied the token itself.
        const StyleTokenW &v = (options_ & kUseScratchToken) ? checker_.scratchToken : decl_.valueToken();
        const std::u16string_view vText = v.view();
        // An empty token has no place of its own, so a missing value is reported at the property
        // name.
        const LocationRecord where =
            token.isNotEmpty() ? StyleCheckerW::locationOfToken(v) : StyleCheckerW::locationOfToken(decl_.nameToken());
        // For expression() this note stands in for the general error. Once the limit is reached
        // such a value fails without any message.
        if (isIeExpression(vText)) {
            if (checker_.withinLimit(u"cssiejavascriptexpressionvalue_msgcount", 3)) {
                StrStoreW text(u"The CSS expression() value is Internet Explorer 5+ specific and is not a standard CSS "
                               u"entity/value. Because it is IE specific and creates other problems (such as frequent "
                               u"evaluation of the expression in IE), it is highly recommended that expression() be "
                               u"avoided.");
                text.appendWithSpace(messagePhrase(phrase::kShownUpTo3Times));
                checker_.postWithFlags(0x103, findingtype::kMessage, msgcat::kMsie, 2008021100, text, where);
            }
            return fail();
        }
        // A value that depends on var() or env() cannot be judged from its text, so it fails here
        // without the invalid-value error.
        if (checker_.checkVarAndEnv(decl_) || (decl_.options & declopt::kQuiet))
            return fail();

        const char16_t *noun = (options_ & kDescriptorValue) ? u"descriptor" : u"property";
        StrStoreW hint;
        bool suggested = false;
        StrStoreW suggestion;
        // A spelling hint is given only if the property really takes the corrected word: "centre"
        // leads to "center" when the keyword list holds it. The special cases come first, and the
        // general suggestion is asked for only when none of them applies.
        if (keywords_ && cc::containsNoCase(vText, u"centre") && isOneOf(u"center", keywords_)) {
            hint = u"Should this be \"center\" instead of \"centre\"?";
        } else if (keywords_ && cc::containsNoCase(vText, u"italics") && isOneOf(u"italic", keywords_)) {
            hint = u"Should this be \"italic\" instead of \"italics\"?";
        } else if (cc::equalsNoCase(decl_.nameText(), u"font-style") && isOneOf(vText, kFontWeights)) {
            hint << u"Should this " << noun << u" be \"font-weight\" instead of \"font-style\"?";
        } else if (checker_.suggestValueKeyword(decl_, suggestion)) {
            hint << u"Should this be \"" << suggestion << u"\" instead of \"" << decl_.valueText() << u"\"?";
            suggested = true;
        }

        StrStoreW items;
        const int count = listValidValues(keywords_, mask_, options_, items);
        // The first character is looked at as well because the value as a whole may begin with a
        // quote even when neither token is marked as quoted.
        const bool quoted =
            v.isQuoted() || token.isQuoted() || (!vText.empty() && (vText.front() == u'"' || vText.front() == u'\''));
        StrStoreW text;
        if (hint.isNotEmpty())
            text << hint << u" ";
        // An empty quoted string has no text but is still a value, so it is called invalid and not
        // missing.
        if (!vText.empty() || quoted)
            text << u"The \"" << decl_.nameText() << u"\" " << noun << u" has an invalid value \"" << vText << u"\". ";
        else
            text << u"The \"" << decl_.nameText() << u"\" " << noun << u" is missing a value. ";
        if (quoted)
            text << u"This value is quoted, but should it be? ";
        text << u"This " << noun
             << (count < 2 ? u" must have the following value: " : u" must have one of the following values: ") << items
             << u".";
        if (engine_.extendedMessages()) {
            StrStoreW help;
            // The option differs when a keyword was suggested from the general list; the fixed
            // hints for "center", "italic" and "font-weight" leave it at the plain one.
            engine_.getValueHelpText(help, decl_, suggested ? 0x184 : 0x104);
            text.appendStoreWithSpace(help);
        }
        checker_.printError(errnum::kError_323, where, text.getString());
        return fail();
    }

    // A quiet check posts nothing.
    bool quiet() const { return decl_.options & declopt::kQuiet; }
    void post(uint32_t type, int32_t category, int32_t msgId, const StrStoreW &text, const StyleTokenW &token)
    {
        if (!quiet())
            checker_.post(type, category, msgId, text, StyleCheckerW::locationOfToken(token));
    }
    void printError(int32_t number, const StyleTokenW &token, const char16_t *str1, const char16_t *str2)
    {
        // An error can be held back in three ways: by a quiet check, by a message limit, or
        // because the checker vouches for the value under this error number.
        if (quiet() || checker_.limitReached() || checker_.valueErrorVouched(-1, number))
            return;
        // The engine keeps one shared location record, and its address is handed to the print
        // call, so it must be filled immediately before.
        engine_.messageLocationRecord() = StyleCheckerW::locationOfToken(token);
        engine_.printErrorSimple(number, &engine_.messageLocationRecord(), str1, str2, 0, 0, nullptr);
    }
    void printErrorFor(int32_t number, const StyleTokenW &token, const char16_t *str1, const char16_t *str2)
    {
        if (!quiet())
            checker_.printErrorFor(number, decl_, StyleCheckerW::locationOfToken(token), str1, str2);
    }

    StyleCheckerW &checker_;
    StyleCheckHost &engine_;
    StyleObject &decl_;
    const char16_t *const *keywords_;
    uint32_t mask_;
    uint32_t options_;
    // May be null. When given, it brings the bounds in and carries the zero-length flag out.
    StyleNumberRange *range_;
    // The printing calls want a terminated string, so the name is copied once and kept for the
    // whole match. It is initialised from decl_ and must therefore stay declared after it.
    const StrStoreW nameText_{decl_.nameText()};
    bool emptyValue_ = false;

    friend class StyleCheckerW;
};

int32_t StyleCheckerW::checkValueToken(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask,
                                       uint32_t options, StyleNumberRange *range)
{
    try {
        // A fresh object serves each call, so nothing but the declaration, the range and the
        // checker carries state from one match to the next.
        return ValueTokenMatch(*this, declaration, keywords, mask, options, range).run();
    } catch (const std::exception &) {
        // This call has to leave by an exception, since the method has no value to return after
        // it.
        rethrowGuarded(u"20110411101");
    }
}

} // namespace vtl
