// What the condition parsers (media queries, source sizes, @supports) share: token tests by text
// and quotation, the cursor steps, and the bound on nested parentheses.
#pragma once

#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

#include <string_view>

namespace vtl::condition {

// A keyword of the grammar: unquoted, the same text ignoring case.
inline bool isWord(const StyleTokenW *token, std::u16string_view word)
{
    return token && !token->isQuoted() && token->view().size() == word.size() && cc::equalsNoCase(token->view(), word);
}

// The same keyword as another token: an operator repeated.
inline bool isSameWord(const StyleTokenW *token, const StyleTokenW &word)
{
    return isWord(token, word.view());
}

inline bool isChar(const StyleTokenW *token, char16_t c)
{
    return token && !token->isQuoted() && token->length() == 1 && (*token)[0] == c;
}

// An identifier other than "and", "not", "only" and "or".
inline bool isPlainIdentifier(const StyleTokenW *token)
{
    return token && !token->isQuoted() && StyleTokenW::isIdentifierNotKeyword(token->view(), 1);
}

inline void putBack(StyleObject &object) noexcept
{
    if (object.tokenCursor > 0)
        --object.tokenCursor;
}

inline bool isQuiet(const StyleObject &object) noexcept
{
    return object.options & declopt::kQuiet;
}

// Whether the text begins with a math function's name and '(' ("calc(", "min("): the function
// stands for a number or dimension.
inline bool startsMathFunction(std::u16string_view text)
{
    static constexpr std::u16string_view kMathFunctions[] = {
        u"calc", u"-webkit-calc", u"-moz-calc", u"min", u"max",  u"clamp", u"round", u"mod",
        u"rem",  u"sin",          u"cos",       u"tan", u"asin", u"acos",  u"atan",  u"atan2",
        u"pow",  u"sqrt",         u"hypot",     u"log", u"exp",  u"abs",   u"sign"};
    const size_t open = text.find(u'(');
    if (open == std::u16string_view::npos || open == 0)
        return false;
    const std::u16string_view name = text.substr(0, open);
    for (const std::u16string_view math : kMathFunctions)
        if (cc::equalsNoCase(name, math))
            return true;
    return false;
}

} // namespace vtl::condition

namespace vtl {

// One level of nested parentheses while it is open. Too deep: the production fails, and the
// first time in a text the error is posted at the parenthesis.
class ConditionDepthGuard {
public:
    ConditionDepthGuard(StyleCheckerW &checker, StyleObject &object, const StyleTokenW &open) : checker_(checker)
    {
        if (checker_.conditionDepth_ >= StyleCheckerW::kMaxConditionDepth) {
            if (!checker_.conditionDepthReported_ && !condition::isQuiet(object)) {
                checker_.conditionDepthReported_ = true;
                checker_.post(findingtype::kError, msgcat::kParsing, -1,
                              StrStoreW(u"This condition is nested more than 256 levels deep. It was not checked "
                                        u"further."),
                              StyleCheckerW::locationOfToken(open));
            }
            return;
        }
        entered_ = true;
        ++checker_.conditionDepth_;
    }
    ~ConditionDepthGuard()
    {
        if (entered_)
            --checker_.conditionDepth_;
    }
    ConditionDepthGuard(const ConditionDepthGuard &) = delete;
    ConditionDepthGuard &operator=(const ConditionDepthGuard &) = delete;
    bool entered() const noexcept { return entered_; }

private:
    StyleCheckerW &checker_;
    bool entered_ = false;
};

} // namespace vtl
