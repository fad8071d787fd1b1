// The value validators of the grid properties: templates with the subgrid note, the grid
// shorthand, the placements with their "Missing a valid ... after '/'" errors, grid-auto-flow and
// the template areas. The grid items themselves (lines, track lists, template rows) belong to the
// grid value family and are reached by name through the check registry.
#include "css/CssCheckFunctions.h"

#include "css/properties/BoxValidatorSteps.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

using namespace boxsteps;

StyleItemCheck gridLine()
{
    return itemOrStandIn(u"matchGridLine", u"isStyleGridLine");
}

// The item run with the declaration quiet, its quiet flag then restored.
bool runQuietly(StyleObject &declaration, StyleItemCheck item)
{
    const uint32_t saved = declaration.options & declopt::kQuiet;
    declaration.options |= declopt::kQuiet;
    bool matched = false;
    try {
        matched = runItem(declaration, item);
    } catch (...) {
        declaration.options = (declaration.options & ~declopt::kQuiet) | saved;
        throw;
    }
    declaration.options = (declaration.options & ~declopt::kQuiet) | saved;
    return matched;
}

// Tried quietly first; when it matched and the declaration was not quiet, matched again so that
// its own messages are posted once.
bool matchQuietThenLoud(StyleObject &declaration, StyleItemCheck item)
{
    const uint32_t start = declaration.tokenCursor;
    if (!runQuietly(declaration, item))
        return false;
    if (!isQuietDecl(declaration)) {
        // Read again from the start, so that the item posts its messages.
        declaration.tokenCursor = start;
        ParseAttempt loud(declaration);
        if (runItem(declaration, item))
            loud.keep();
    }
    return true;
}

// An error of the grid grammar at the token where the missing part was expected (the slash when
// nothing follows it).
void reportMissingAfterSlash(StyleObject &declaration, int32_t msgId, std::u16string_view text)
{
    if (isQuietDecl(declaration))
        return;
    const StyleTokenW *at = declaration.getToken_Next_NoAdvance();
    if (!at && declaration.tokenCursor > 0)
        at = declaration.getValueToken(declaration.tokenCursor - 1);
    checkerOf(declaration)
        .post(findingtype::kError, msgcat::kBadPropValue, msgId, StrStoreW(text),
              StyleCheckerW::locationOfToken(at ? *at : declaration.valueToken()));
}

constexpr std::u16string_view kGridLineGrammar =
    u"Missing a valid <grid-line> value after '/'. <grid-line> = \"auto | <custom-ident> | [ <integer> && "
    u"<custom-ident>? ] | [ span && [ <integer> || <custom-ident> ] ]\"";

// A grid line, then up to most further ones, each after a slash.
bool matchSlashedGridLines(StyleObject &declaration, int most, int32_t msgId, std::u16string_view text)
{
    ensureTokens(declaration);
    ParseAttempt attempt(declaration);
    if (!runItem(declaration, gridLine()))
        return false;
    for (int i = 0; i < most && nextIsSlash(declaration); ++i) {
        if (!runItem(declaration, gridLine())) {
            reportMissingAfterSlash(declaration, msgId, text);
            return false;
        }
    }
    return accept(declaration) && attempt.keep();
}

// auto-flow and dense, each at most once, in either order; tells whether auto-flow was read.
bool readAutoFlowDense(StyleObject &declaration, bool &dense)
{
    bool autoFlow = false;
    dense = false;
    for (int i = 0; i < 2; ++i) {
        if (!autoFlow && nextIsWord(declaration, u"auto-flow"))
            autoFlow = true;
        else if (!dense && nextIsWord(declaration, u"dense"))
            dense = true;
        else
            break;
    }
    return autoFlow;
}

bool matchTrackSizes(StyleObject &declaration)
{
    return itemList(declaration, StyleValueListSpec::kCheckRun, isStyleTrackSize);
}

} // namespace

bool validateGridTemplateColumns(StyleObject &declaration)
{
    ensureTokens(declaration);
    ParseAttempt attempt(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration) && attempt.keep();
    if (const StyleTokenW *token = declaration.getToken_Next_NoAdvance(); tokenIsWord(token, u"subgrid")) {
        declaration.skipToken();
        itemList(declaration, StyleValueListSpec::kCheckRun,
                 itemOrStandIn(u"matchGridLineNameList", u"isStyleLineNameListItem"));
        StyleCheckerW &checker = checkerOf(declaration);
        if (!isQuietDecl(declaration) && checker.withinLimit(u"cssgrid_subgrid_used_msgcount", 3)) {
            StrStoreW text(u"The \"subgrid\" value for the \"");
            text << declaration.nameText()
                 << u"\" property is not currently widely supported. Only Firefox 69+ currently supports this value. "
                 << phrase::kShownUpTo3TimesText;
            checker.post(findingtype::kWarning, msgcat::kGenCompat, 2019061100, text,
                         StyleCheckerW::locationOfToken(*token));
        }
        return accept(declaration) && attempt.keep();
    }
    // The auto track list first: a track list would take its repeat(auto-fill, ...) as a track
    // repeat and report it.
    if (matchQuietThenLoud(declaration, itemOrStandIn(u"matchGridAutoTrackList", u"isStyleAutoTrackList")) ||
        matchQuietThenLoud(declaration, itemOrStandIn(u"matchGridTrackList", u"isStyleTrackList")))
        return accept(declaration) && attempt.keep();
    return false;
}

bool validateGridTemplate(StyleObject &declaration)
{
    ensureTokens(declaration);
    ParseAttempt attempt(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration) && attempt.keep();
    if (validateGridTemplateColumns(declaration) && nextIsSlash(declaration)) {
        if (validateGridTemplateColumns(declaration))
            return attempt.keep();
        reportMissingAfterSlash(declaration, 2018091402,
                                u"Missing a valid <'grid-template-columns'> value after '/'. <'grid-template-columns'> "
                                u"= \"none | <track-list> | <auto-track-list>\".");
    }
    attempt.restart();
    if (!itemList(declaration, StyleValueListSpec::kCheckRun,
                  itemOrStandIn(u"matchGridTemplateRow", u"isStyleTemplateAreaRow")))
        return false;
    if (!nextIsSlash(declaration))
        return accept(declaration) && attempt.keep();
    if (runItem(declaration, itemOrStandIn(u"matchGridExplicitTrackList", u"isStyleExplicitTrackList")))
        return accept(declaration) && attempt.keep();
    reportMissingAfterSlash(declaration, 2018091401, u"Missing a valid <explicit-track-list> value after '/'.");
    return false;
}

bool validateGrid(StyleObject &declaration)
{
    ensureTokens(declaration);
    ParseAttempt attempt(declaration);
    bool dense = false;
    if (readAutoFlowDense(declaration, dense)) {
        matchTrackSizes(declaration);
        if (nextIsSlash(declaration) && validateGridTemplateColumns(declaration))
            return attempt.keep();
    }
    attempt.restart();
    if (validateGridTemplateColumns(declaration) && nextIsSlash(declaration) && readAutoFlowDense(declaration, dense)) {
        matchTrackSizes(declaration);
        return accept(declaration) && attempt.keep();
    }
    attempt.restart();
    return validateGridTemplate(declaration) && attempt.keep();
}

bool validateGridArea(StyleObject &declaration)
{
    return matchSlashedGridLines(declaration, 3, 2018091709, kGridLineGrammar);
}

bool validateGridColumn(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (declaration.vendorPrefixKind == vendorkind::kMs)
        return nextTokenRun(declaration, valuetype::kInteger, 1, 1,
                            matchopt::kNoNegativeNumber | matchopt::kNonNegativeOnly | matchopt::kNoZero) &&
               accept(declaration);
    return matchSlashedGridLines(declaration, 1, 2018091711, std::u16string(kGridLineGrammar) + u".");
}

bool validateGridLinePlacement(StyleObject &declaration)
{
    ensureTokens(declaration);
    return runItem(declaration, gridLine()) && accept(declaration);
}

bool validateGridAutoFlow(StyleObject &declaration)
{
    static constexpr const char16_t *kDirections[] = {u"row", u"column", u""};
    ensureTokens(declaration);
    bool direction = false;
    bool dense = false;
    for (int i = 0; i < 2; ++i) {
        if (!direction && isStyleKeyword(declaration, kDirections))
            direction = true;
        else if (!dense && nextIsWord(declaration, u"dense"))
            dense = true;
        else
            break;
    }
    return (direction || dense) && accept(declaration);
}

bool validateGridTemplateAreas(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration);
    return itemList(declaration, StyleValueListSpec::kCheckRun,
                    itemOrStandIn(u"matchGridAreaString", u"isStyleQuotedString"));
}

} // namespace vtl
