// The first-match built-ins, which test one value against a list of candidates and give the
// position of the first that matches (by prefix, suffix, equal text, equal number or regular
// expression), and the regular-expression replacement replaceRegEx().
//
// Candidates after the first match are passed over without being evaluated.
#include "core/CharClass.h"
#include "core/RegEx.h"
#include "core/TextSearch.h"
#include "language/BuiltinArgs.h"
#include "language/LanguageBuiltins.h"
#include "language/RegExCache.h"

#include <memory>

#include <string>

namespace vtl {

namespace {

// Script errors carry these numbers: one for a pattern that does not compile, the other for a
// replacement text the expression rejects. Both are raised by replaceRegEx() alone.
constexpr int32_t kBadPatternCode = 2026121401;
constexpr int32_t kBadReplacementCode = 2026121402;

enum class Test { BeginsCase, BeginsNoCase, EndsCase, EndsNoCase, MatchCase, MatchNoCase };

// Has no side effects, so firstTextMatch can call it on pooled strings and on token texts alike.
// An empty candidate is a prefix of every text: BeginsCase compares zero units and answers true.
bool testText(Test test, const StrStoreW &text, const StrStoreW &candidate) noexcept
{
    switch (test) {
    case Test::BeginsCase: return startsWithText(text, candidate);
    case Test::BeginsNoCase:
        // The length test must come first, because the comparison reads candidate.length() units
        // from both texts. With text "ab" and candidate "abc", 3 <= 2 fails and the third unit of
        // "ab" is never touched.
        return candidate.length() <= text.length() &&
               cc::equalIgnoreCaseN(text.getString(), candidate.getString(), size_t(candidate.length()));
    case Test::EndsCase: return endsWithCase(text, candidate);
    case Test::EndsNoCase: return endsWithNoCase(text, candidate);
    case Test::MatchCase: return text.view() == candidate.view();
    case Test::MatchNoCase: return text.equalsNoCase(candidate);
    }
    return false;
}

// After a match: the rest of the list up to and including the call's ")".
int32_t matched(BuiltinArgs &args, int32_t position)
{
    // This takes the place of args.close(): the ")" is consumed here, so a caller that returns
    // through matched() must not close the call again.
    skipToClosingParenthesis(args.program);
    return position;
}

// The text families: a lone string literal is a candidate as it stands.
int32_t firstTextMatch(const BuiltinCall &call, Test test, const char16_t *suffix, bool readsParen)
{
    BuiltinArgs args(call, suffix);
    // Only matchCase passes readsParen as true. The other callers go straight to the first
    // argument.
    if (readsParen && (args.failed() || !args.open()))
        return 0;
    InterpreterW &in = args.in;
    PooledString subject(in.stringPool);
    // The equality tests read a full value and take its string, while the prefix and suffix tests
    // read text directly. Candidates below follow the same split, so both sides of a comparison
    // are obtained in the same way.
    if (test == Test::MatchCase || test == Test::MatchNoCase) {
        PooledValue value(in.valuePool);
        value->setUndefined();
        args.readValue(*value);
        *subject = value->getStringPtr();
    } else {
        args.readText(*subject);
    }
    // A failed call gives 0, the same number as no match. The error state of the call is what
    // tells the two apart.
    if (args.failed())
        return 0;
    PooledString candidate(in.stringPool);
    // Positions count from 1, which leaves 0 free for no match. beginsWithCase("banana", "x",
    // "ban", "b") fails at 1, matches at 2 and returns 2; "b" is skipped unevaluated.
    for (int32_t position = 1; args.optionalComma(); ++position) {
        // A literal is compared straight from its token, without a copy into the pooled string.
        // Nothing is evaluated, so no error check is needed before going on.
        if (const ProgramToken *literal = args.program.acceptTokenWithFlags(opflag::kWholeArgument)) {
            if (testText(test, *subject, literal->text))
                return matched(args, position);
            continue;
        }
        if (test == Test::MatchCase || test == Test::MatchNoCase) {
            PooledValue value(in.valuePool);
            value->setUndefined();
            args.readValue(*value);
            *candidate = value->getStringPtr();
        } else {
            args.readText(*candidate);
        }
        if (args.failed())
            return 0;
        if (testText(test, *subject, *candidate))
            return matched(args, position);
    }
    // The list ended without a match, so unlike after matched() the closing parenthesis is still
    // to be read.
    args.close();
    return 0;
}

int32_t process_beginsWith(const BuiltinCall &call)
{
    // One handler serves both spellings of the keyword; a nonzero call.mode selects the one that
    // ignores case.
    return firstTextMatch(call, call.mode ? Test::BeginsNoCase : Test::BeginsCase, u" for beginsWith()", false);
}

int32_t process_endsWith(const BuiltinCall &call)
{
    return firstTextMatch(call, call.mode ? Test::EndsNoCase : Test::EndsCase, u" for endsWith()", false);
}

int32_t process_matchCase(const BuiltinCall &call)
{
    return firstTextMatch(call, Test::MatchCase, u" for matchCase()", true);
}

int32_t process_matchNoCase(const BuiltinCall &call)
{
    return firstTextMatch(call, Test::MatchNoCase, u" for matchNoCase()", false);
}

int32_t process_matchNumber(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for matchNumber()");
    // The subject and the candidates all pass through readInt, so they are compared as 32-bit
    // integers and not as text.
    const int32_t number = args.readInt();
    if (args.failed())
        return 0;
    for (int32_t position = 1; args.optionalComma(); ++position) {
        const int32_t candidate = args.readInt();
        if (args.failed())
            return 0;
        if (candidate == number)
            return matched(args, position);
    }
    args.close();
    return 0;
}

int32_t process_matchRegEx(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for matchRegEx()");
    if (args.failed() || !args.open())
        return 0;
    InterpreterW &in = args.in;
    // A literal pattern, the usual case, is read from its token as it stands.
    PooledString pattern(in.stringPool);
    // A view into either the token's text or the pooled string. It is used again for each
    // candidate, so neither source may change or go away while the loop runs.
    std::u16string_view patternText;
    if (const ProgramToken *literal = args.program.acceptTokenWithFlags(opflag::kWholeArgument)) {
        patternText = literal->text.view();
    } else {
        args.readText(*pattern);
        patternText = pattern->view();
    }
    if (args.failed() || !args.comma())
        return 0;
    // Bits outside kProgramOptions are dropped, so a script's number cannot switch on other
    // options of the engine.
    const uint32_t options = static_cast<uint32_t>(args.readInt()) & RegEx::kProgramOptions;
    if (args.failed())
        return 0;
    // A pattern that does not compile matches nothing.
    PooledString candidate(in.stringPool);
    for (int32_t position = 1; args.optionalComma(); ++position) {
        args.readText(*candidate);
        if (args.failed())
            return 0;
        // Looked up for each candidate: reading one may run a matchRegEx() that empties the cache.
        if (!in.regexCache)
            in.regexCache = std::make_shared<RegExCache>();
        // A cached pattern runs for every tag of every document: worth machine code.
        if (in.regexCache->compiled(patternText, options | RegEx::kManySearches)->search(candidate->view()))
            return matched(args, position);
    }
    args.close();
    return 0;
}

// --- replaceRegEx()

void process_replaceRegEx(const BuiltinCall &call, VariableStore &out)
{
    BuiltinArgs args(call, u" for replaceRegEx()");
    if (args.failed() || !args.open())
        return;
    InterpreterW &in = args.in;
    // The subject is evaluated into the output value itself, so a call that stops early leaves
    // there what was read so far, not an empty result.
    args.readValue(out);
    if (args.failed())
        return;
    // A reference into out, which stays usable because the later arguments are read into pooled
    // values of their own.
    StrStoreW &text = out.convertToString(0);
    if (!args.comma())
        return;
    PooledValue pattern(in.valuePool);
    PooledValue replacement(in.valuePool);
    pattern->setUndefined();
    replacement->setUndefined();
    args.readValue(*pattern);
    if (args.failed() || !args.comma())
        return;
    args.readValue(*replacement);
    uint32_t options = 0;
    if (args.optionalComma())
        options = static_cast<uint32_t>(args.readInt()) & RegEx::kProgramOptions;
    // One check for two reads: it covers an error in the replacement as well as one in the
    // options.
    if (args.failed())
        return;
    RegEx expression;
    // Compiled for this call alone, without the interpreter's cache that matchRegEx() uses. On
    // failure out keeps the subject unreplaced.
    if (!expression.compile(pattern->getStringPtr().view(), options)) {
        StrStoreW message(u"invalid regular expression for replaceRegEx() at offset ");
        message << static_cast<int>(expression.errorOffset()) << u": " << std::u16string_view(expression.errorText());
        args.program.reportError(kBadPatternCode, message);
        return;
    }
    // Built apart from the subject, which replaceAll is still reading through a view. The subject
    // is overwritten only after the whole replacement has succeeded.
    std::u16string result;
    if (!expression.replaceAll(text.view(), replacement->getStringPtr().view(), result,
                               size_t(InterpreterW::kMaxValueUnits))) {
        // replaceAll fails for two reasons, and the length limit is told apart first. The smallest
        // length over the cap goes to the shared cap check; its answer is not needed, since the
        // call ends either way.
        if (expression.resultTooLong()) {
            in.fitsValueCap(args.program, InterpreterW::kMaxValueUnits + 1);
            return;
        }
        StrStoreW message(u"invalid replacement text for replaceRegEx(): ");
        message << std::u16string_view(expression.errorText());
        args.program.reportError(kBadReplacementCode, message);
        return;
    }
    text = std::u16string_view(result);
    args.close();
}

} // namespace

// substr shortens the count to what the text has, so a longer prefix is no special case: "ab"
// against "abc" compares "ab" with "abc" and gives false.
bool startsWithText(const StrStoreW &text, const StrStoreW &prefix) noexcept
{
    return text.view().substr(0, size_t(prefix.length())) == prefix.view();
}

bool endsWithCase(const StrStoreW &text, const StrStoreW &suffix) noexcept
{
    return textsearch::endsWith(text.view(), suffix.view(), false);
}

bool endsWithNoCase(const StrStoreW &text, const StrStoreW &suffix) noexcept
{
    return textsearch::endsWith(text.view(), suffix.view(), true);
}

void installMatchingBuiltins(BuiltinTable &table)
{
    // Two keywords share each of the prefix and suffix handlers. The handler relies on call.mode
    // to know which was written; registering sets no mode here.
    table.add(tk::kw_beginsWithCase, &process_beginsWith);
    table.add(tk::kw_beginsWithNoCase, &process_beginsWith);
    table.add(tk::kw_endsWithCase, &process_endsWith);
    table.add(tk::kw_endsWithNoCase, &process_endsWith);
    table.add(tk::kw_matchCase, &process_matchCase);
    table.add(tk::kw_matchNoCase, &process_matchNoCase);
    table.add(tk::kw_matchNumber, &process_matchNumber);
    table.add(tk::kw_matchRegEx, &process_matchRegEx);
    table.add(tk::kw_replaceRegEx, &process_replaceRegEx);
}

} // namespace vtl
