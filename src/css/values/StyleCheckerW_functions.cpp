// The functional-notation dispatcher: a function token of a value is recognised by name and its
// arguments go to the check that belongs to the function (a validator of its arguments, the
// colour functions, the gradients and images, calc(), url()). Also the checks it runs: the
// arguments against a validator with the function's syntax on failure, the empty argument list,
// the image functions with the experimental note, and url() with its link.
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"

#include "config/CssReferenceTable.h"
#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/ValueGrammar.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"

#include <algorithm>

namespace vtl {

namespace {

// Every function level keeps a copy of the text it encloses: the nested levels may hold this many
// times the outermost function's text (at least the floor) in all.
constexpr uint64_t kFunctionTextCopies = 2;
// Keeps short functions from being cut off early. An outermost function of 100 characters gets a
// budget of 65536 and not 200, while one of 50000 gets 100000.
constexpr uint64_t kFunctionTextFloor = 65536;

// Selects the branch of dispatchStyleFunction that handles a table row.
enum class FunctionPath : uint8_t { kArguments, kEnv, kVar, kCalc, kColour, kImage, kLinearGradient, kUrl };

// One row ties a function name to its handling. A name may have several rows when contextName
// differs, as minmax and repeat do; the row whose context equals the caller's is then used.
struct FunctionRow {
    const char16_t *name;
    FunctionPath path;
    PropertyValueValidator validator = nullptr;
    // Message numbers, with -1 for none. An emptyId of -1 means that an empty argument list gets
    // no message of its own and goes to the validator like other arguments. The calc and linear
    // gradient paths don't read these two fields: their functions hold the numbers themselves, so
    // a change must be made in both places.
    int32_t invalidId = -1;
    int32_t emptyId = -1;
    // The grid context the function needs, or null; the image kind bits.
    const char16_t *contextName = nullptr;
    // Read on the kImage path alone, where it decides whether the experimental note is considered
    // and whether the outer declaration is flagged as holding a gradient.
    uint32_t imageKind = 0;
};

using P = FunctionPath;
constexpr uint32_t kNewGradient = imagefn::kGradient | imagefn::kExperimental | imagefn::kLimitedSupport;
constexpr uint32_t kNewImage = imagefn::kExperimental | imagefn::kLimitedSupport;

// By first letter, in the order names are tried: "rotate" never takes a rotate3d token, since
// "(" must follow the name.
constexpr FunctionRow kFunctions[] = {
    {u"attr", P::kArguments, isStyleAttrArgs, 2014120900},
    {u"blur", P::kArguments, isStyleBlurArgs, 2014112605},
    {u"brightness", P::kArguments, isStyleFilterAmountArgs, 2014112606},
    {u"calc", P::kCalc, nullptr, 2014121100, 2014121101},
    {u"circle", P::kArguments, isStyleCircleArgs, 2014112500},
    {u"contrast", P::kArguments, isStyleFilterAmountArgs, 2014112607},
    {u"counter", P::kArguments, isStyleCounterArgs, 2016100304, 2016100305},
    {u"counters", P::kArguments, isStyleCountersArgs, 2016100306, 2016100307},
    {u"cubic-bezier", P::kArguments, isStyleCubicBezierArgs, 2014120500},
    {u"conic-gradient", P::kImage, isStyleConicGradientArgs, 2018041803, -1, nullptr, kNewGradient},
    {u"device-cmyk", P::kColour},
    {u"drop-shadow", P::kArguments, isStyleDropShadowArgs, 2014112613},
    {u"ellipse", P::kArguments, isStyleEllipseArgs, 2014112502},
    {u"element", P::kImage, isStyleImageArgs, 2018112102, -1, nullptr, kNewImage},
    {u"env", P::kEnv, isStyleEnvArgs, 2019052200, 2019052201},
    {u"fit-content", P::kArguments, isStyleFitContentArgs, 2018091301},
    {u"format", P::kArguments, isStyleFormatArgs, 2019031200, 2019031201},
    {u"grayscale", P::kArguments, isStyleFilterAmountArgs, 2014112607},
    {u"hsl", P::kColour},
    {u"hsla", P::kColour},
    {u"hue-rotate", P::kArguments, isStyleAngleArgs, 2014112612},
    {u"inset", P::kArguments, isStyleInsetArgs, 2014112400},
    {u"invert", P::kArguments, isStyleFilterAmountArgs, 2014112608},
    {u"image", P::kImage, isStyleImageArgs, 2018112100, -1, nullptr, kNewImage},
    {u"leader", P::kArguments, isStyleLeaderArgs, 2016100300, 2016100301},
    {u"linear-gradient", P::kLinearGradient, nullptr, 2014120100},
    {u"matrix", P::kArguments, isStyleMatrixArgs, 2014112517},
    {u"matrix3d", P::kArguments, isStyleMatrix3dArgs, 2014112518},
    {u"minmax", P::kArguments, isStyleMinmaxTrackArgs, 2018091302, -1, u"grid-track-size"},
    {u"minmax", P::kArguments, isStyleMinmaxFixedArgs, 2018091303, -1, u"grid-fixed-size"},
    {u"opacity", P::kArguments, isStyleFilterAmountArgs, 2014112609},
    {u"perspective", P::kArguments, isStylePerspectiveArgs, 2014112600},
    {u"polygon", P::kArguments, isStylePolygonArgs, 2019092005},
    {u"repeating-linear-gradient", P::kLinearGradient, nullptr, 2014120201},
    {u"rect", P::kArguments, isStyleRectArgs, 2014112604},
    {u"rgb", P::kColour},
    {u"rgba", P::kColour},
    {u"rotate", P::kArguments, isStyleAngleArgs, 2014112514},
    {u"rotate3d", P::kArguments, isStyleRotate3dArgs, 2014112603},
    {u"rotateX", P::kArguments, isStyleAngleArgs, 2014112503},
    {u"rotateY", P::kArguments, isStyleAngleArgs, 2014112504},
    {u"rotateZ", P::kArguments, isStyleAngleArgs, 2014112505},
    {u"radial-gradient", P::kImage, isStyleRadialGradientArgs, 2014120203, -1, nullptr, imagefn::kGradient},
    {u"repeating-radial-gradient", P::kImage, isStyleRadialGradientArgs, 2014120204, -1, nullptr, imagefn::kGradient},
    {u"repeating-conic-gradient", P::kImage, isStyleConicGradientArgs, 2018041804, -1, nullptr, kNewGradient},
    {u"repeat", P::kArguments, isStyleFixedRepeatArgs, 2018091304, -1, u"grid-fixed-repeat"},
    {u"repeat", P::kArguments, isStyleAutoRepeatArgs, 2018091305, -1, u"grid-auto-repeat"},
    {u"repeat", P::kArguments, isStyleSubgridRepeatArgs, 2019061101, -1, u"grid-subgrid-repeat"},
    {u"repeat", P::kArguments, isStyleTrackRepeatArgs, 2018091702, -1, u"grid-track-repeat"},
    {u"saturate", P::kArguments, isStyleFilterAmountArgs, 2014112610},
    {u"scale", P::kArguments, isStyleScaleArgs, 2014112601},
    {u"scale3d", P::kArguments, isStyleScale3dArgs, 2014112519},
    {u"scaleX", P::kArguments, isStyleScaleFactorArgs, 2014112506},
    {u"scaleY", P::kArguments, isStyleScaleFactorArgs, 2014112507},
    {u"scaleZ", P::kArguments, isStyleScaleFactorArgs, 2014112508},
    {u"sepia", P::kArguments, isStyleFilterAmountArgs, 2014112611},
    {u"skew", P::kArguments, isStyleSkewArgs, 2014112602},
    {u"skewX", P::kArguments, isStyleAngleArgs, 2014112509},
    {u"skewY", P::kArguments, isStyleAngleArgs, 2014112510},
    {u"steps", P::kArguments, isStyleStepsArgs, 2014120503},
    {u"translate", P::kArguments, isStyleTranslateArgs, 2014112515},
    {u"translate3d", P::kArguments, isStyleTranslate3dArgs, 2014112516},
    {u"translateX", P::kArguments, isStyleLengthPercentageArgs, 2014112511},
    {u"translateY", P::kArguments, isStyleLengthPercentageArgs, 2014112512},
    {u"translateZ", P::kArguments, isStyleLengthArgs, 2014112513},
    {u"url", P::kUrl},
    {u"var", P::kVar, isStyleVarArgs, 2014112513, 2016052301},
};

// The legacy syntax of the vendors' linear gradients, after the prefix and name.
constexpr const char16_t *kLegacyGradientSyntax =
    u"( [ <angle> | <side-or-corner> ,]? <color-stop-list> ), where <color-stop-list> is <color-stop>{2,} and "
    u"<color-stop> is \"<color> [ <percentage> | <length> ]?\". Note that there is no \"to\" keyword before "
    u"<side-or-corner> in this non-standard syntax.";

// The vendors whose prefixed linear gradients are checked against the older syntax. The answer
// picks both the check of the direction part and the text and number of the error, so the two stay
// in step.
bool isLegacyGradientVendor(uint8_t vendor)
{
    return vendor == vendorkind::kMoz || vendor == vendorkind::kMs || vendor == vendorkind::kO ||
           vendor == vendorkind::kWebkit;
}

// The outer declaration marked for one function check: the first function of a value reports,
// later ones are checked silently.
class OuterMark {
public:
    // There are three cases. If a function was already seen, the declaration is made quiet until
    // restore(). If none was seen and the declaration isn't quiet, this function is noted as the
    // first. If the declaration is quiet and none was seen, nothing changes, so a silent check
    // doesn't use up the place of the first reporting function.
    explicit OuterMark(StyleObject &outer) : outer_(outer), saved_(outer.options & declopt::kQuiet)
    {
        if (outer.options & declopt::kFunctionSeen) {
            outer.options |= declopt::kQuiet;
            active_ = true;
        } else if (!(outer.options & declopt::kQuiet)) {
            outer.options |= declopt::kFunctionSeen;
        }
    }
    // Undoes the mark on early returns and exceptions as well; after an explicit restore() it does
    // nothing.
    ~OuterMark() { restore(); }
    // Whether this function is checked silently, a later one of its value.
    bool silenced() const noexcept { return active_; }
    // A copy would put the quiet bit back a second time, perhaps after someone else had changed
    // it.
    OuterMark(const OuterMark &) = delete;
    OuterMark &operator=(const OuterMark &) = delete;
    // Puts back the quiet bit as it was before the mark. kFunctionSeen is left set on purpose of
    // the scheme: it is what makes the later functions of the value silent. Clearing active_ makes
    // a second call harmless, but silenced() must be read first.
    void restore()
    {
        if (active_)
            outer_.options = (outer_.options & ~declopt::kQuiet) | saved_;
        active_ = false;
    }

private:
    StyleObject &outer_;
    uint32_t saved_;
    bool active_ = false;
};

// The location of a function token: its text as written, from its first character.
LocationRecord atToken(const StyleTokenW &token)
{
    return StyleCheckerW::locationOfToken(token);
}

} // namespace

// --- Entries

void StyleCheckerW::checkFunctionToken(StyleObject &declaration, StyleTokenW &token, const char16_t *contextName)
{
    // The result is dropped here; callers that need to know whether the function was accepted go
    // through runFunctionToken.
    runFunctionToken(declaration, token, contextName);
}

// Sets up the context for one function token, runs the dispatcher and returns the context's
// accepted flag. It is re-entered for nested functions through checkNestedStyleFunction, which is
// why the depth and the held text are members of the checker.
bool StyleCheckerW::runFunctionToken(StyleObject &declaration, StyleTokenW &token, const char16_t *contextName)
{
    // Nesting on input is bounded: a deeper function is left alone, as an unknown one is. So is
    // one whose copy would make the levels' copies more than a few times the outermost function:
    // a declaration's working memory stays within a few times its size.
    if (functionDepth_ >= kMaxFunctionDepth)
        return false;
    // The outermost call sets a new budget, and its own text counts towards the held total. With
    // 50000 characters the budget is 100000, so the levels below it can hold another 50000 between
    // them.
    const uint64_t length = token.length();
    if (functionDepth_ == 0)
        functionTextBudget_ = std::max(kFunctionTextFloor, kFunctionTextCopies * length);
    else if (functionTextHeld_ + length > functionTextBudget_)
        return false;
    // Scope guard for the two counters. They go down again on exceptions too; otherwise one failed
    // check would leave the checker believing it is still inside a function. The length is stored,
    // so the amount given back equals the amount added.
    struct Depth {
        int32_t &depth;
        uint64_t &held;
        const uint64_t length;
        Depth(int32_t &d, uint64_t &h, uint64_t n) : depth(d), held(h), length(n)
        {
            ++depth;
            held += length;
        }
        ~Depth()
        {
            --depth;
            held -= length;
        }
    } depth(functionDepth_, functionTextHeld_, length);
    StyleFunctionContext context(host);
    context.outer = &declaration;
    context.functionToken = &token;
    std::u16string_view name;
    context.vendorCode = splitVendorPrefix(token.view(), &name);
    // An unknown prefix counts as part of the name. The name then starts with a hyphen, which no
    // table row does, so the dispatcher leaves the token alone.
    if (context.vendorCode == vendorkind::kUnknown) {
        context.vendorCode = vendorkind::kNone;
        name = token.view();
    }
    // A view of the token's own text: zero-terminated, as the token is.
    context.functionName = name.data();
    context.contextName = contextName;
    dispatchStyleFunction(context);
    return context.accepted;
}

// Checks a function inside another value silently and reports acceptance through the result. The
// quiet bit also keeps OuterMark from noting the nested function as the first of the value, so a
// later function at the outer level can still report.
bool checkNestedStyleFunction(StyleObject &declaration, StyleTokenW &token, const char16_t *contextName)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker)
        return false;
    const uint32_t saved = declaration.options & declopt::kQuiet;
    declaration.options |= declopt::kQuiet;
    bool accepted = false;
    try {
        accepted = checker->runFunctionToken(declaration, token, contextName);
    } catch (...) {
        // Only the quiet bit is put back. Other bits that the check set on the declaration stay.
        declaration.options = (declaration.options & ~declopt::kQuiet) | saved;
        throw;
    }
    declaration.options = (declaration.options & ~declopt::kQuiet) | saved;
    // An accepted function moves the declaration's cursor back by one token; a cursor already at 0
    // isn't moved below it.
    if (accepted && declaration.tokenCursor > 0)
        --declaration.tokenCursor;
    return accepted;
}

// Walks the table until a row takes the token. "continue" means that the row doesn't fit and the
// next is tried; a return means that the function was dealt with, valid or not. A token that fits
// no row leaves without a message.
void StyleCheckerW::dispatchStyleFunction(StyleFunctionContext &context)
{
    StyleObject &outer = *context.outer;
    StyleTokenW &token = *context.functionToken;
    if (context.vendorCode != vendorkind::kNone)
        outer.options |= declopt::kVendorFunction;
    const char16_t *const name = context.functionName;
    if (!name || !*name)
        return;
    const char16_t letter = cc::asciiLower(name[0]);
    // The name points into the token's own text, so the difference is the length of the vendor
    // prefix: 8 for "-webkit-", 0 without one.
    const int32_t prefixLength = int32_t(name - token.getString());
    for (const FunctionRow &row : kFunctions) {
        if (row.name[0] != letter)
            continue;
        if (token.isQuoted() || !std::u16string_view(name).starts_with(row.name))
            continue;
        const int32_t length = int32_t(std::char_traits<char16_t>::length(row.name));
        // The index is within the text: the name was just matched, so the position after it holds
        // at worst the terminating zero. The closing parenthesis must be the token's last
        // character.
        if (name[length] != u'(' || token.view().back() != u')')
            continue;
        // Rows that need a grid context are skipped when the caller gave none or another.
        // "repeat(" with "grid-auto-repeat" passes over the fixed row and stops at
        // isStyleAutoRepeatArgs.
        if (row.contextName && (!context.contextName || std::u16string_view(row.contextName) != context.contextName))
            continue;
        switch (row.path) {
        case P::kArguments:
        case P::kEnv:
        case P::kVar: {
            OuterMark mark(outer);
            // The findings on the var() and env() notations themselves stand whatever the value is.
            const SubstitutionNotationScope notation(*this, row.path != P::kArguments);
            // The offset is that of the first character after the parenthesis. For
            // "-webkit-blur(5px)" it is 8 + 4 + 1 = 13, the place of the 5.
            checkFunctionWithValidator(context, prefixLength + length + 1, row.validator, row.invalidId, row.emptyId);
            // Read before restore(), which clears the flag. The restore must come before the
            // second check, because that check copies the quiet bit from the outer declaration.
            const bool silenced = mark.silenced();
            mark.restore();
            // A later function of the value is checked silently; one that is invalid is a fault
            // all the same ("translate(1px) rotate(1)"), and is checked again to say so.
            if (silenced && row.path == P::kArguments && !context.accepted && !(outer.options & declopt::kQuiet) &&
                !(token.tokenFlags & StyleTokenW::kArgumentsReported)) {
                // A new context is used because the first one already has its tokens, a moved
                // cursor and the quiet bit. The first context keeps accepted as false, so the
                // caller still learns of the failure.
                StyleFunctionContext again(host);
                again.outer = &outer;
                again.functionToken = &token;
                again.vendorCode = context.vendorCode;
                again.functionName = context.functionName;
                again.contextName = context.contextName;
                checkFunctionWithValidator(again, prefixLength + length + 1, row.validator, row.invalidId, row.emptyId);
            }
            if (row.path == P::kEnv)
                reportEnvFunction(outer, token);
            else if (row.path == P::kVar)
                reportVarFunction(outer, token);
            return;
        }
        case P::kCalc: dispatchCalc(context); return;
        case P::kColour:
            // If the token isn't taken as this colour function, the search goes on with the
            // remaining rows.
            if (checkStyleColorFunctionToken(context, row.name, length))
                return;
            continue;
        case P::kImage:
            if (checkStyleImageFunction(context, row.name, length, row.validator, row.invalidId, row.emptyId,
                                        row.imageKind))
                return;
            continue;
        // Two rows use this path, and the first letter tells them apart: r for
        // repeating-linear-gradient, l for linear-gradient.
        case P::kLinearGradient: dispatchLinearGradient(context, row.name[0] == u'r'); return;
        case P::kUrl: checkStyleUrlFunction(context); return;
        }
    }
}

// --- The two paths the dispatcher runs itself

void StyleCheckerW::dispatchCalc(StyleFunctionContext &context)
{
    StyleObject &outer = *context.outer;
    StyleTokenW &token = *context.functionToken;
    // 5 is the length of "calc(", so the arguments start right after the parenthesis.
    context.splitNameValueToken(token, context.functionName + 5);
    context.options |= outer.options & declopt::kQuiet;
    // The result tells whether tokens were left out. It is needed below, since a search through
    // the remaining tokens alone could miss a substitution.
    const bool cut = tokenizeCalcArguments(context);
    if (!checkStyleFunctionHasArguments(context, token, 2014121101))
        return;
    // Valid means that the expression is accepted and nothing follows it.
    // checkValueRemainderAtToken returns true when something is left over.
    if (checkStyleCalcFunction(context) && !checkValueRemainderAtToken(context, 0))
        return;
    // The tokens left out may hold a var() or env().
    const std::u16string_view arguments = context.valueText();
    // Arguments with var() or env() can't be judged before substitution, so they aren't reported
    // as invalid. For a cut list the raw text is searched as well.
    if (checkVarAndEnv(context) || (context.options & declopt::kQuiet) ||
        (cut && (cc::containsNoCase(arguments, u"var(") || cc::containsNoCase(arguments, u"env("))))
        return;
    StrStoreW text;
    if (CssReferenceTable *table = context.referenceTable())
        table->getFunctionSyntaxText(text, context, 0);
    post(findingtype::kError, msgcat::kGeneral, 2014121100, text, atToken(token));
}

// Checks the arguments in two passes over the same tokens: first the direction part, then the
// colour stops from wherever the first pass ended.
void StyleCheckerW::dispatchLinearGradient(StyleFunctionContext &context, bool repeating)
{
    StyleObject &outer = *context.outer;
    StyleTokenW &token = *context.functionToken;
    const std::u16string_view name = repeating ? u"repeating-linear-gradient" : u"linear-gradient";
    // Skips the name and its parenthesis: 15 + 1 = 16 characters for linear-gradient, 26 for the
    // repeating form.
    context.splitNameValueToken(token, context.functionName + name.size() + 1);
    context.options |= outer.options & declopt::kQuiet;
    outer.options |= declopt::kLinearGradient;
    context.tokenize();

    const bool legacy = isLegacyGradientVendor(context.vendorCode);
    StyleValueListSpec line;
    line.decl = &context;
    line.mode = StyleValueListSpec::kCheckRun;
    line.min = 1;
    line.max = 1;
    line.itemCheck = legacy ? isStyleLegacyGradientLine : isStyleGradientLine;
    // The result is ignored because the direction is optional: "linear-gradient(red, blue)" goes
    // straight on to the stops.
    checkValueList(line);

    StyleValueListSpec stops;
    stops.decl = &context;
    stops.mode = StyleValueListSpec::kCheckCommas;
    // A gradient needs at least two stops, so "linear-gradient(red)" fails here. No upper limit is
    // set.
    stops.min = 2;
    stops.itemCheck = isStyleColorStop;
    if (checkValueList(stops) && !checkValueRemainderAtToken(context, 0))
        return;
    if (checkVarAndEnv(context) || (context.options & declopt::kQuiet))
        return;

    StrStoreW text;
    int32_t msgId = 0;
    // The message for the legacy form is put together here, with the prefix repeated in the
    // syntax; the standard form takes its text from the reference table.
    if (legacy) {
        const std::u16string_view prefix = vendorPrefixText(context.vendorCode);
        text << u"The " << prefix << name << u"() function is invalid. The expected syntax for " << prefix << name
             << u"() is " << prefix << name << kLegacyGradientSyntax;
        msgId = repeating ? 2014120202 : 2014120200;
    } else {
        if (CssReferenceTable *table = context.referenceTable())
            table->getFunctionSyntaxText(text, context, 0);
        msgId = repeating ? 2014120201 : 2014120100;
    }
    post(findingtype::kError, msgcat::kGeneral, msgId, text, atToken(token));
}

// --- The checks

void StyleCheckerW::checkFunctionWithValidator(StyleFunctionContext &context, int32_t argumentOffset,
                                               PropertyValueValidator validator, int32_t invalidId, int32_t emptyId)
{
    // Shared by the plain argument functions, var(), env() and the image functions. The validator
    // judges the arguments, then leftovers and substitutions are weighed, and an error is posted
    // at most once for the token.
    StyleObject &outer = *context.outer;
    StyleTokenW &token = *context.functionToken;
    context.splitNameValueToken(token, token.getString() + argumentOffset);
    context.options |= outer.options & declopt::kQuiet;
    // Runs before the validator so that an empty list gets its own message in place of the syntax
    // error. It may already have split the arguments into tokens, hence the test that follows.
    if (emptyId != -1 && !checkStyleFunctionHasArguments(context, token, emptyId))
        return;
    if (!context.isTokenized())
        context.tokenize();
    // A row without a validator counts as invalid.
    const bool valid = validator && validator(context);
    // Set before the search for var() and env(), so that arguments holding a substitution count as
    // accepted even though the validator refused them.
    context.accepted = true;
    context.options &= ~declopt::kTextLeftOver;
    if (valid) {
        if (!checkValueRemainderAtToken(context, 0))
            return;
        // The arguments were valid but text follows them. This is reported below, yet accepted
        // stays true, since it is withdrawn only when the validator itself failed.
        context.options |= declopt::kTextLeftOver;
    }
    if (checkVarAndEnv(outer) || checkVarAndEnv(context))
        return;
    if (!valid)
        context.accepted = false;
    if (!(context.options & declopt::kQuiet) && !(token.tokenFlags & StyleTokenW::kArgumentsReported)) {
        StrStoreW text;
        if (CssReferenceTable *table = context.referenceTable())
            table->getFunctionSyntaxText(text, context, 0);
        post(findingtype::kError, msgcat::kGeneral, invalidId, text, atToken(token));
        // Marks the token itself, not the context, so a second check of the same token with a new
        // context doesn't repeat the error.
        token.tokenFlags |= StyleTokenW::kArgumentsReported;
    }
    // With the cursor past 0 part of the arguments was accepted before the failure, so the rest
    // can be pointed out. At 0 nothing was accepted, and there is no such place to show.
    if (!valid && context.tokenCursor != 0)
        checkValueRemainderAtToken(context, leftover::kPartInvalid | leftover::kSkipLeadingSpace);
}

bool StyleCheckerW::checkStyleFunctionHasArguments(StyleFunctionContext &context, StyleTokenW &token, int32_t msgId)
{
    if (!context.isTokenized())
        context.tokenize();
    if (context.tokenCount() == 0)
        context.tokenize();
    if (context.tokenCount() > 0)
        return true;
    // The sentence naming the function is written here, so the syntax is requested with
    // kNoFunctionLead and appended to it.
    StrStoreW text(u"The ");
    text << context.nameText() << u"() function has no arguments.";
    if (CssReferenceTable *table = context.referenceTable()) {
        StrStoreW syntax;
        table->getFunctionSyntaxText(syntax, context, CssReferenceTable::kNoFunctionLead);
        text.appendStoreWithSpace(syntax);
    }
    post(findingtype::kError, msgcat::kGeneral, msgId, text, atToken(token));
    return false;
}

// Returns false only if the token isn't the named function, so the dispatcher can try further
// rows. True means that it was checked, whatever the outcome; validity is in context.accepted.
bool StyleCheckerW::checkStyleImageFunction(StyleFunctionContext &context, const char16_t *name, int32_t nameLength,
                                            PropertyValueValidator validator, int32_t invalidId, int32_t emptyId,
                                            uint32_t kind)
{
    StyleTokenW &token = *context.functionToken;
    StyleFunctionMatch match;
    match.options = StyleFunctionMatch::kStripPrefix;
    if (!token.isFunction(name, nameLength, &match))
        return false;
    StyleObject &outer = *context.outer;
    OuterMark mark(outer);
    const int32_t offset = int32_t(context.functionName - token.getString()) + nameLength + 1;
    // The context is split early because the note reads its name and quiet bit.
    // checkFunctionWithValidator splits it again for the arguments.
    if (kind & imagefn::kExperimental) {
        context.splitNameValueToken(token, token.getString() + offset);
        context.options |= outer.options & declopt::kQuiet;
        const std::u16string_view function(name, size_t(nameLength));
        // The four table rows with the experimental bit each have a number here. A new row with
        // that bit needs one too, or its note would be posted under -1.
        const int32_t msgId = function == u"conic-gradient"             ? 2018041901
                              : function == u"repeating-conic-gradient" ? 2018041902
                              : function == u"image"                    ? 2018112101
                              : function == u"element"                  ? 2018112103
                                                                        : -1;
        noteExperimentalStyleFunction(context, token, msgId, kind & imagefn::kLimitedSupport);
    }
    if (kind & imagefn::kGradient)
        outer.flags |= declflag::kGradient;
    checkFunctionWithValidator(context, offset, validator, invalidId, emptyId);
    return true;
}

void StyleCheckerW::noteExperimentalStyleFunction(StyleFunctionContext &context, StyleTokenW &token, int32_t msgId,
                                                  bool limited)
{
    (void)limited;
    // A prefixed function gets no note, nor does one that is checked silently.
    if (context.vendorCode != vendorkind::kNone || (context.options & declopt::kQuiet))
        return;
    const std::u16string_view name = context.nameText();
    // What mdn-data lists as standard (conic-gradient(), image()) is no experimental function.
    StrStoreW feature(name);
    feature << u"()";
    if (grammar::isStandardFeature(feature.view()))
        return;
    StrStoreW counter(u"cssexperimentalfunction");
    counter << name << u"_msgcount";
    // Counted by function name, so element() and image() each have their own single note. The
    // count goes up last, after the cases that post nothing have returned.
    if (host->incrementMsgCountStr(counter) > 1)
        return;
    StrStoreW text(u"The ");
    text << name << u"() function is considered an experimental function.";
    text.appendWithSpace(u"Support for this function may be very limited.");
    text.appendWithSpace(u"This message is displayed only once.");
    post(findingtype::kWarning, msgcat::kGenCompat, msgId, text, atToken(token));
}

// Cuts the address out of the parentheses, removes quotes and escapes, gives the advice that
// applies, and registers the link. The link is registered for a quiet declaration too; quiet holds
// back the advice.
void StyleCheckerW::checkStyleUrlFunction(StyleFunctionContext &context)
{
    StyleObject &outer = *context.outer;
    StyleTokenW &token = *context.functionToken;
    const char16_t *const base = token.getString();
    const int32_t length = int32_t(token.length());
    const char16_t *first = context.functionName + 4;
    // The last character before the closing parenthesis. In "url( a.png )", of length 12, first
    // moves from 4 to 5 and last from 10 to 9, leaving "a.png". For "url()" first is 4 and last 3,
    // so url stays empty.
    const char16_t *last = base + length - 2;
    while (first <= last && cc::isHtmlSpace(*first))
        ++first;
    while (last >= first && cc::isHtmlSpace(*last))
        --last;
    StyleTokenW url;
    if (first <= last)
        copyRange(token, url, first, last);
    const std::u16string_view text = url.view();
    // At least two characters are required, so a lone quotation mark isn't taken as both the
    // opening and the closing one.
    const bool quoted =
        text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
    if (quoted) {
        StyleTokenW inner;
        // A pair of quotes with nothing between them leaves inner empty. copyRange includes its
        // last character, hence size - 2 for the one before the closing quote.
        if (text.size() > 2)
            copyRange(url, inner, url.getString() + 1, url.getString() + text.size() - 2);
        url = inner;
    }
    const bool quiet = outer.options & declopt::kQuiet;
    // This advice sees the text before escapes are resolved; the advice on quoting and the test
    // for data: come after, so an escaped "data:" is recognised too.
    if (!quoted && !quiet)
        adviseLegacyUrlSyntax(url, token, 3);
    url.resolveEscapes();
    if (!quiet) {
        if (!quoted)
            adviseQuotedUrl(url, 3);
        if (cc::startsWithNoCase(url.view(), u"data:"))
            checkDataUriFormat(url, 3);
    }

    AddLinkArgsClass link;
    // The link points at the local token, so url must stay alive and unchanged until addLink has
    // run.
    link.link = &url;
    const bool fontFace = outer.contextKind == stylectx::kFontFace;
    const bool fontSource = fontFace && cc::equalsNoCase(outer.nameText(), u"src");
    if (fontFace)
        link.linkType << u"@font-face ";
    link.linkType << outer.nameText() << ((outer.flags & declflag::kSplitFromToken) ? u"(url())" : u" url()");
    if (fontSource)
        link.flags = 0x8000;
    if (url.view().starts_with(u'#')) {
        link.fragmentFlags = AddLinkArgsClass::kKeepFragment;
        link.location = std::make_unique<LocationRecord>();
        // The place is taken from the written form, 4 characters in, behind "url(". The length
        // test keeps that offset inside the text.
        const StyleTokenW &written = token.writtenForm();
        if (written.hasLocationData() && written.length() > 4)
            const_cast<StyleTokenW &>(written).getLocation(*link.location, 4, 0);
        // The token's length less "url(" and ")": "url(#a)" has 7 characters, which gives 2 for
        // "#a". Quotes and inner white space are counted if written.
        link.location->charLength = length - 5 > 0 ? length - 5 : -1;
    }
    if (fontSource && cc::containsNoCase(url.view(), u".svg"))
        noteSvgFontFace(outer, token);
    host->addLink(link);
    checkInsecureContentUrl(host->programErrorStore(), url, token);
}

void StyleCheckerW::noteSvgFontFace(StyleObject &declaration, StyleTokenW &token)
{
    // Tested before the limit, so a silent check or a token without a known place doesn't use up
    // the single display.
    if ((declaration.options & declopt::kQuiet) || !token.writtenForm().hasLocationData())
        return;
    if (!withinLimit(u"cssfontfaceformatsvgcompat_msgcount", 1))
        return;
    const StrStoreW text(u"SVG fonts are deprecated and have poor browser support. Do not use them except to provide "
                         u"support for legacy iOS browsers. This message is displayed only once.");
    post(findingtype::kWarning, msgcat::kGenCompat, 2019031400, text, atToken(token));
}

} // namespace vtl
