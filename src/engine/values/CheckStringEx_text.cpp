// The checks of a text's form: white space, commas, quotes, words, comment hyphens, numbers,
// lengths and colours.
#include "engine/values/CheckStringEx.h"

#include "core/CharClass.h"
#include "core/ColourParse.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/ValueNumbers.h"
#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "validators/TextForms.h"

#include <algorithm>

namespace vtl::checkstringex {

namespace {

int32_t yes(bool condition) noexcept
{
    return condition ? 1 : 0;
}

// Check 5 found hyphens: the engine's message location goes to them when the text is the
// current token's comment, so that a program posting next points at them.
void locateCommentHyphens(InterpreterW &in, std::u16string_view comment)
{
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    // Cleared before the comparison, so that a comment which is not the current token leaves no
    // location from an earlier check behind.
    engine.valueCheckLocation() = LocationRecord();
    const std::u16string_view token = engine.markupText();
    size_t start = 0;
    size_t length = 0;
    // The comparison ignores letter case, so a comment whose case was changed still matches. The
    // run is then searched in the token itself, because the offsets must fit the token's text,
    // from which the location is taken.
    if (token.size() != comment.size() || !cc::equalsNoCase(token, comment) ||
        !findCommentHyphenRun(token, start, length))
        return;
    StrStoreEx &text = engine.token()->text;
    const char16_t *first = token.data() + start;
    StrStoreEx hyphens;
    // The second pointer is the last hyphen, not one past it: a run at 10 with length 3 covers
    // units 10 to 12.
    text.getStringWithLoc(hyphens, first, first + length - 1, 0);
    LocationRecord where;
    hyphens.getStartLocation(where);
    // An unknown location gets no length, but it is still stored below.
    if (where.isKnown())
        where.charLength = static_cast<int32_t>(length);
    engine.valueCheckLocation() = where;
}

int32_t checkListRepeats(InterpreterW &in, std::u16string_view text)
{
    ListRepeats repeats;
    // The verdict is the number of repeats and not just 0 or 1. A list with empty entries only
    // answers 0 and shows them in numemptywords, which is set on both paths; repeatedlist is
    // written only when something repeats.
    if (!findListRepeats(text, repeats)) {
        setIntValue(in, u"numemptywords", 0);
        return 0;
    }
    if (repeats.repeated > 0)
        setStringValue(in, u"repeatedlist", &repeats.text);
    setIntValue(in, u"numemptywords", repeats.empty);
    return repeats.repeated;
}

// 1 with the part found left in the variable, else 0.
int32_t leaveFound(InterpreterW &in, std::u16string_view variable, bool found, std::u16string_view part)
{
    // When nothing is found the variable keeps its former value, so a program must look at the
    // verdict before reading it.
    if (!found)
        return 0;
    const StrStoreW text(part);
    setStringValue(in, variable, &text);
    return 1;
}

// Check 69: the hexadecimal and named forms here; the CSS forms need the engine's CSS checker.
int32_t checkColourForms(const CheckCall &call)
{
    if (!call.text)
        return 0;
    // The engine is asked only after the plain forms fail, and only for the CSS forms that the
    // flags request. Without an engine neither those nor the placeholder leniency can help, hence
    // the 0 below.
    if (isColourInForms(call.text->getString(), call.flags))
        return 1;
    const CheckView engine = CheckView::of(call.in);
    if (!engine)
        return 0;
    if ((call.flags & colourform::kRgbFunction) && engine.styleColourTest(*call.text, colourform::kRgbFunction))
        return 1;
    if ((call.flags & colourform::kCssColour) && engine.styleColourTest(*call.text, colourform::kCssColour))
        return 1;
    return passPlaceholder(call, 0);
}

} // namespace

std::optional<int32_t> checkTextForm(const CheckCall &call, uint32_t number)
{
    const StrStoreW *text = call.text;
    // A call with only a list arrives here with a null text, which becomes an empty view while
    // chars stays null. Number 33 thus answers 1 for it, and tests that must tell null from empty
    // look at text or chars.
    const std::u16string_view view = text ? text->view() : std::u16string_view();
    const char16_t *chars = text ? text->getString() : nullptr;
    switch (number) {
    // White space and simple shape.
    case 2: return yes(endsWithComma(view));
    case 11: return yes(isOnlyWhiteSpace(view));
    case 33: return yes(view.empty() || isOnlyWhiteSpace(view));
    case 42: return yes(isBlankWithNoBreakSpaces(view));
    case 30: return yes(hasLineBreak(view));
    case 31: return yes(hasTwoOrMoreWords(view));
    case 35: return yes(isSingleHtmlWord(view));
    case 36: return yes(isLetterWord(view));
    case 90: return yes(isAtHandle(view));
    case 91: return yes(isAsciiDigits(view));
    // Counts.
    case 7: return countWords(chars ? chars : u"");
    // Answers the number itself: "a,b,c" gives 2.
    case 18: return static_cast<int32_t>(std::count(view.begin(), view.end(), u','));
    // Comments.
    case 5:
        if (!commentHasInnerHyphens(view))
            return 0;
        locateCommentHyphens(call.in, view);
        return 1;
    case 6: return yes(commentEndsWithHyphensAndSpace(view));
    // Lists and quotes.
    case 8: return checkListRepeats(call.in, view);
    // With the flag, a text of exactly 100 units is still checked and one of 101 answers 0.
    case 15: return yes(!((call.flags & kSkipLongText) && view.size() > 100) && hasUnterminatedQuote(view));
    case 38: return yes(callsDocumentWrite(view));
    case 41: {
        std::u16string_view name;
        // The search must finish in a statement of its own. name is passed by value next, and
        // within a single call it could be copied before the search had filled it, as arguments
        // have no fixed order of evaluation. Number 14 does the same.
        const bool found = findLeadingCall(view, name);
        return leaveFound(call.in, u"checkstringex41", found, name);
    }
    case 43: return yes(isHtmlContentTypeWithCharset(view));
    case 22: return yes(call.in.optionFlag(optflag::kTemplateIntegration) && hasTemplatePlaceholder(view));
    // Numbers and lengths.
    case 9: return yes(isWholePercentage(view));
    // Only the low 16 bits of the flags reach the syntax test as its options.
    case 10: return checkNumberSyntax(chars ? chars : u"", static_cast<uint16_t>(call.flags), nullptr);
    case 14: {
        std::u16string_view unit;
        const bool found = findCssLengthUnit(view, unit);
        return leaveFound(call.in, u"checkstringex14unit", found, unit);
    }
    case 40: return yes(text && isMultiLengthList(view));
    case 60: return isDecimalNumber(chars) ? 1 : passPlaceholder(call, 0);
    case 102: return countNumberList(chars);
    // Colours.
    case 26: return parseColorToRGB(chars);
    // The colour form is fixed here, so the flags matter only for the placeholder leniency. Number
    // 69 reads its colour forms from those same flags.
    case 61: return isColourInForms(chars, colourform::kSixDigits) ? 1 : passPlaceholder(call, 0);
    case 69: return checkColourForms(call);
    default: return std::nullopt;
    }
}

} // namespace vtl::checkstringex
