// The value validators of grid track sizes: breadths, minmax(), fit-content() and repeat()
// tokens (whose arguments the function dispatcher checks in their grid context), and bracketed
// line names.
#include "css/checks/StyleValueMatchers.h"

#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"

#include <initializer_list>

namespace vtl {

namespace {

using namespace valuetype;

constexpr const char16_t *kBreadthKeywords[] = {u"min-content", u"max-content", u"auto", u""};

// The next token when it is one of the functions: taken, and checked in the grid context.
bool gridFunction(StyleObject &declaration, std::initializer_list<const char16_t *> names, const char16_t *context)
{
    StyleTokenW *token = declaration.getToken_Next_NoAdvance();
    if (!token)
        return false;
    for (const char16_t *name : names) {
        if (!token->isFunction(name))
            continue;
        declaration.skipToken();
        if (StyleCheckerW *checker = declaration.checker())
            checker->checkFunctionToken(declaration, *token, context);
        return true;
    }
    return false;
}

bool isSingle(const StyleTokenW *token, char16_t c)
{
    return token && !token->isQuoted() && token->length() == 1 && (*token)[0] == c;
}

// Optional line names, then the size; on failure the cursor goes back to the start.
bool withNames(StyleObject &declaration, PropertyValueValidator size)
{
    ParseAttempt attempt(declaration);
    isStyleLineNames(declaration);
    if (size(declaration))
        return attempt.keep();
    return false;
}

} // namespace

bool isStyleTrackBreadth(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, kBreadthKeywords, kLength | kPercentage | kFlex, 0x1003400);
}

bool isStyleFixedBreadth(StyleObject &declaration)
{
    const uint32_t nested = (declaration.options & declopt::kQuiet) ? matchopt::kSkipSignChecks : 0;
    return takeStyleValueToken(declaration, nullptr, kLength | kPercentage, 0x1003400 | nested);
}

bool isStyleTrackSize(StyleObject &declaration)
{
    return gridFunction(declaration, {u"minmax", u"fit-content"}, u"grid-track-size") ||
           isStyleTrackBreadth(declaration);
}

bool isStyleFixedSize(StyleObject &declaration)
{
    return gridFunction(declaration, {u"minmax"}, u"grid-fixed-size") || isStyleFixedBreadth(declaration);
}

bool isStyleTrackRepeat(StyleObject &declaration)
{
    return gridFunction(declaration, {u"repeat"}, u"grid-track-repeat");
}

bool isStyleLineNames(StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    if (!isSingle(declaration.getToken_Next(), u'['))
        return false;
    if (StyleCheckerW *checker = declaration.checker()) {
        StyleValueListSpec names;
        names.decl = &declaration;
        names.mode = StyleValueListSpec::kCheckRun;
        names.itemCheck = isStyleCustomIdent;
        // No names at all is allowed: the list then leaves the cursor where it was.
        checker->checkValueList(names);
    }
    if (!isSingle(declaration.getToken_Next(), u']'))
        return false;
    declaration.alignValueCursor();
    return attempt.keep();
}

bool isStyleTrackSizeWithNames(StyleObject &declaration)
{
    return withNames(declaration, isStyleTrackSize);
}

bool isStyleFixedSizeWithNames(StyleObject &declaration)
{
    return withNames(declaration, isStyleFixedSize);
}

bool isStyleTrackListItem(StyleObject &declaration)
{
    return withNames(declaration, [](StyleObject &d) { return isStyleTrackSize(d) || isStyleTrackRepeat(d); });
}

} // namespace vtl
