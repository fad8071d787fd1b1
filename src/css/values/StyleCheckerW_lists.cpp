// Between the property checks and the value-token matcher: lists of value items with their
// separators, runs of tokens of one kind, and what is left of a value after its recognised part.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/WordSets.h"

namespace vtl {

namespace {

bool isBlank(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// The end is the last character itself, not one past it. If everything is blank the result is end
// + 1, so callers must compare with end before they read the character.
const char16_t *skipBlanks(const char16_t *p, const char16_t *end)
{
    while (p <= end && isBlank(*p))
        ++p;
    return p;
}

// A quoted string that holds just a comma is a value, not a separator.
bool isCommaToken(const StyleTokenW &token)
{
    return !token.isQuoted() && token.length() == 1 && token[0] == u',';
}

} // namespace

// Reads items until the limit, the end of the tokens or the first thing that does not fit. What
// stopped the list is left untaken, so success means only that enough items came first; the caller
// still has to check the remainder.
bool StyleCheckerW::checkValueList(StyleValueListSpec &spec)
{
    StyleObject &declaration = *spec.decl;
    if (!declaration.isTokenized())
        declaration.tokenize(false);
    // The range test relies on kCheckCommas being the lowest mode and kTypeRun the highest. A mode
    // added outside them is refused here, and one added between them also needs a case in
    // matchListItem.
    if (spec.mode < StyleValueListSpec::kCheckCommas || spec.mode > StyleValueListSpec::kTypeRun)
        throw Exception(u"2016051203: bad mode");
    const bool commas = spec.mode == StyleValueListSpec::kCheckCommas || spec.mode == StyleValueListSpec::kTypeCommas;
    ParseAttempt attempt(declaration);
    uint32_t n = 0;
    if (matchListItem(spec)) {
        n = 1;
        // Each round takes at least one token or stops, so the list ends with the tokens.
        for (;;) {
            // A max of 0 means no limit. The test comes before the separator is read, so a comma
            // after the last permitted item is left over.
            if (spec.max != 0 && n == spec.max)
                break;
            const uint32_t p = declaration.tokenCursor;
            if (!commas) {
                if (p >= declaration.tokenCount())
                    break;
                // An item check may succeed without taking a token. Counting that as an item would
                // repeat the same round forever, so it ends the list like a mismatch.
                if (!matchListItem(spec) || declaration.tokenCursor == p) {
                    declaration.tokenCursor = p;
                    break;
                }
                ++n;
                continue;
            }
            const StyleTokenW *separator = declaration.getToken_Next();
            if (!separator)
                break;
            if (!isCommaToken(*separator) || separator->isEmpty()) {
                declaration.tokenCursor = p;
                const StyleTokenW *next = declaration.getToken_Next_NoAdvance();
                // The token in the comma's place is tried as an item only to learn whether a comma
                // was forgotten. In a, b c the list has 2 items when it meets c; c matches,
                // kMissingComma is set, and the cursor returns to before c, so the count stays 2.
                if (next && !separator->isEmpty() && matchListItem(spec))
                    declaration.options |= declopt::kMissingComma;
                declaration.tokenCursor = p;
                break;
            }
            if (!matchListItem(spec)) {
                // The separator goes only with the item after it: a trailing comma is left over.
                declaration.tokenCursor = p;
                break;
            }
            ++n;
        }
    }
    // Too few items is a failure even if some matched. With a min of 2 and one item found, the
    // count is given as 1 under kKeepPartial, which also keeps the position reached, and as 0
    // otherwise.
    if (n == 0 || n < spec.min) {
        if (spec.failFlags & StyleValueListSpec::kKeepPartial) {
            attempt.keep();
            if (spec.count)
                *spec.count = n;
        } else if (spec.count) {
            *spec.count = 0;
        }
        return false;
    }
    declaration.alignValueCursor();
    if (spec.count)
        *spec.count = n;
    return attempt.keep();
}

// An item is either whatever the callback accepts, which may span several tokens, or a single
// token tested against the keywords and the type mask. The cursor is not always put back on
// failure, so checkValueList resets it itself.
bool StyleCheckerW::matchListItem(StyleValueListSpec &spec)
{
    StyleObject &declaration = *spec.decl;
    switch (spec.mode) {
    case StyleValueListSpec::kCheckCommas:
    case StyleValueListSpec::kCheckRun: return spec.itemCheck && spec.itemCheck(declaration);
    case StyleValueListSpec::kTypeCommas:
    case StyleValueListSpec::kTypeRun: {
        const StyleTokenW *token = declaration.getToken_Next();
        if (!token || token->isEmpty())
            return false;
        StyleCheckerW *checker = declaration.checker();
        // The token was taken just above, hence kUseCurrentToken. kBooleanResult makes the plain
        // comparison with 0 valid; without it other result codes would have to be told apart.
        if (checker && checker->checkValueToken(declaration, spec.keywords, spec.mask,
                                                spec.options | matchopt::kUseCurrentToken | matchopt::kBooleanResult |
                                                    matchopt::kTrialMatch) != 0)
            return true;
        if (declaration.tokenCursor > 0)
            --declaration.tokenCursor;
        return false;
    }
    default: throw Exception(u"2016051205");
    }
}

// The run starts at the current token, so callers take one first; a cursor still at 0 is moved to
// the first token. Unlike in checkValueList, a max of 0 does not mean unlimited: the loop is never
// entered and one token is matched at most.
bool StyleCheckerW::checkValueTokenRun(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask,
                                       uint32_t min, uint32_t max, uint32_t options, StyleNumberRange *range)
{
    ParseAttempt attempt(declaration);
    if (attempt.start() == 0) {
        if (!declaration.isTokenized())
            throw Exception(u"StyleObject::getToken_Next(): not tokenized");
        if (declaration.tokenCount() > 0)
            declaration.tokenCursor = 1;
    }
    // Results 1, 3 and 4 (with kBooleanResult: 1) are matches.
    auto matches = [&] {
        const int32_t result = checkValueToken(declaration, keywords, mask, options, range);
        return (options & matchopt::kBooleanResult)
                   ? result != 0
                   : result == matchresult::kMatched || result == matchresult::kAlreadyAccepted ||
                         result == matchresult::kTemplatePlaceholder;
    };
    if (!matches())
        return false;
    uint32_t matched = 1;
    if (min <= 1 && max == 1)
        return attempt.keep();
    while (matched < max) {
        const StyleTokenW *token = declaration.getToken_Next();
        if (!token || token->isEmpty())
            break;
        // The token just taken is now the current one, which is what the matcher tests. For 1 2 x
        // with integers and a max of 3, the x is taken, fails and is given back, leaving 2
        // matched.
        if (!matches()) {
            if (declaration.tokenCursor > 0)
                --declaration.tokenCursor;
            break;
        }
        ++matched;
    }
    if (matched >= min)
        return attempt.keep();
    return false;
}

// Answers whether real text remains between start and end, both inclusive, and may report it. With
// kBoolResult only kFound becomes 1; no text, an empty range, nothing but blanks and a following
// var() all become 0.
int32_t StyleCheckerW::checkValueRemainder(StyleObject *declaration, StrStoreEx &source, const char16_t *start,
                                           const char16_t *end, uint32_t flags)
{
    auto answer = [flags](int32_t result) {
        if (!(flags & leftover::kBoolResult))
            return result;
        return result == leftover::kFound ? 1 : 0;
    };
    const char16_t *const base = source.getString();
    const uint32_t length = uint32_t(source.length());
    // This flag overrides the start passed in. The cursor is capped at the length, so one beyond
    // the text yields an empty range instead of a pointer outside it.
    if (flags & leftover::kFromSourceCursor)
        start = base ? base + std::min(source.cursor, length) : nullptr;
    if (!start)
        return answer(leftover::kNoText);
    if (!end)
        end = base + length - 1;
    if (end < start)
        return answer(leftover::kEmptyRange);

    // White space, comments and ignore regions are no leftover text.
    const uint32_t entryCursor = source.cursor;
    const char16_t *p = skipBlanks(start, end);
    // skipComment works from the source's cursor, so the cursor is moved along with p and put back
    // once no comment follows. The loop stops before the last character because a comment cannot
    // open with one character.
    while (p < end) {
        source.cursor = uint32_t(p - base);
        if (!skipComment(nullptr, source, nullptr, 0)) {
            source.cursor = entryCursor;
            break;
        }
        const char16_t *q = skipBlanks(base + source.cursor, end);
        p = q;
        if (q > end)
            break;
        start = q;
        source.cursor = uint32_t(q - base);
    }
    if (p > end || isBlank(*p))
        return answer(leftover::kNothingLeft);
    start = p;

    // Text that starts with var( is not called left over, as its value is not known yet. This
    // comes before the quiet test, so it holds for quiet declarations too.
    if (declaration && !(flags & leftover::kNoVarCheck) && checkVarAndEnv(*declaration) &&
        std::u16string_view(start, size_t(end - start + 1)).starts_with(u"var("))
        return answer(leftover::kVarFollows);
    // A quiet declaration still learns that text is left, but returns before the message is built.
    if (declaration && (declaration->options & declopt::kQuiet))
        return answer(leftover::kFound);
    if (flags & leftover::kSkipLeadingSpace)
        start = skipBlanks(start, end);

    // Only a check that started from the source's cursor reports. A caller that passes its own
    // start gets the answer without a message.
    if ((flags & leftover::kFromSourceCursor) && !(flags & leftover::kNoReport) && start <= end) {
        const char16_t *first = skipBlanks(start, end);
        const char16_t *last = end;
        while (last >= first && isBlank(*last))
            --last;
        StrStoreEx text;
        if (first <= last)
            copyRange(source, text, first, last);
        if (text.isNotEmpty()) {
            const LocationRecord where = locationOfText(text);
            // kPartInvalid is tested first because checkValueRemainderAtToken adds kPointAtStop to
            // every call; a caller that passes kPartInvalid there still gets its own message.
            const int32_t number = (flags & leftover::kPartInvalid)   ? errnum::kError_2018041903
                                   : (flags & leftover::kPointAtStop) ? errnum::kPartInvalid
                                                                      : errnum::kFoundTextTokenWhereShouldNot;
            const StrStoreW copy(text.view());
            if (declaration)
                printErrorFor(number, *declaration, where, copy.getString());
            else
                printError(number, where, copy.getString());
        }
    }
    return answer(leftover::kFound);
}

// True means that something is left over, so callers treat it as the failing case. The text cursor
// is aligned first because the check starts from it and not from the token cursor.
bool StyleCheckerW::checkValueRemainderAtToken(StyleObject &declaration, uint32_t flags)
{
    declaration.alignValueCursor();
    return checkValueRemainder(&declaration, declaration.valueToken(), nullptr, nullptr,
                               flags | leftover::kFromSourceCursor | leftover::kBoolResult | leftover::kPointAtStop |
                                   leftover::kSkipLeadingSpace) != 0;
}

bool StyleCheckerW::addMissingSemicolonHint(StrStoreW &message, const char16_t *text)
{
    return host->addMissingSemicolonHint(message, text);
}

bool StyleCheckerW::tokenUsesVarOrEnv(const StyleTokenW &token)
{
    // checkVarAndEnv works on a declaration, so the token is wrapped in a temporary one, and the
    // flag set below stays off the declaration the token came from.
    StyleObject temporary(host);
    temporary.setValueFromToken(token);
    temporary.flags |= declflag::kSplitFromToken;
    return checkVarAndEnv(temporary);
}

// Lets the free validators use checkValueList. Only the item callback is filled in, so the mode
// should be kCheckCommas or kCheckRun; the type modes do not look at the callback. Without a
// checker the answer is false and no token is taken.
bool matchStyleItemList(StyleObject &declaration, int mode, StyleItemCheck item, uint32_t min, uint32_t max)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker)
        return false;
    StyleValueListSpec spec;
    spec.decl = &declaration;
    spec.mode = mode;
    spec.min = min;
    spec.max = max;
    spec.itemCheck = item;
    return checker->checkValueList(spec);
}

} // namespace vtl
