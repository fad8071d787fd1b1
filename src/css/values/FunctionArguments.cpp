// The argument validators of the transform functions and rect(), the first items and colour stops
// of the linear gradients, and two descriptor values (a length or auto; the page marks).
#include "css/checks/StyleValueMatchers.h"

#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"

namespace vtl {

namespace {

using namespace valuetype;

constexpr uint32_t kItemOptions = 0x3400;
constexpr const char16_t *kAuto[] = {u"auto", u""};

bool isWord(const StyleTokenW *token, std::u16string_view word)
{
    return token && !token->isQuoted() && cc::equalsNoCase(token->view(), word);
}

bool isComma(const StyleTokenW *token)
{
    return token && !token->isQuoted() && token->length() == 1 && (*token)[0] == u',';
}

// One token of the types (or keywords); given back when refused.
bool oneToken(StyleObject &declaration, uint32_t mask, const char16_t *const *keywords = nullptr)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    return takeStyleValueToken(declaration, keywords, mask, kItemOptions);
}

bool argNumber(StyleObject &d)
{
    return oneToken(d, kNumber);
}
// CSS Transforms 2: a scale factor is a number or a percentage ("scale(50%)").
bool scaleFactor(StyleObject &d)
{
    return oneToken(d, kNumber | kPercentage);
}
bool lengthOrAuto(StyleObject &d)
{
    return oneToken(d, kLength, kAuto);
}
bool angle(StyleObject &d)
{
    return oneToken(d, kAngle);
}
bool argLengthPercentage(StyleObject &d)
{
    return oneToken(d, kLength | kPercentage);
}

// A comma list of min to max items.
bool commaList(StyleObject &declaration, StyleItemCheck item, uint32_t min, uint32_t max)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    return matchStyleItemList(declaration, StyleValueListSpec::kCheckCommas, item, min, max);
}

// The next token when it is one of the words; given back otherwise.
bool takeOneOf(StyleObject &declaration, std::initializer_list<std::u16string_view> words)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    for (const std::u16string_view w : words)
        if (isWord(token, w))
            return true;
    --declaration.tokenCursor;
    return false;
}

// The first item of a linear gradient, then its comma; the cursor back at the start otherwise.
bool gradientLine(StyleObject &declaration, bool withTo)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    ParseAttempt attempt(declaration);
    const StyleTokenW *first = declaration.getToken_Next_NoAdvance();
    if (!first)
        return true;
    bool item = false;
    if (withTo) {
        if (isWord(first, u"to")) {
            declaration.skipToken();
            item = commaList(declaration, isStyleSideOrCorner, 1, 1);
        } else {
            item = angle(declaration);
        }
    } else {
        item = angle(declaration) || isStyleSideOrCorner(declaration);
    }
    if (item && isComma(declaration.getToken_Next()))
        attempt.keep();
    return true;
}

} // namespace

bool isStyleMatrixArgs(StyleObject &context)
{
    return commaList(context, argNumber, 6, 6);
}
bool isStyleMatrix3dArgs(StyleObject &context)
{
    return commaList(context, argNumber, 16, 16);
}
bool isStyleRectArgs(StyleObject &context)
{
    return commaList(context, lengthOrAuto, 4, 4);
}
bool isStyleScaleArgs(StyleObject &context)
{
    return commaList(context, scaleFactor, 1, 2);
}
bool isStyleScale3dArgs(StyleObject &context)
{
    return commaList(context, scaleFactor, 3, 3);
}
bool isStyleScaleFactorArgs(StyleObject &context)
{
    return commaList(context, scaleFactor, 1, 1);
}
bool isStyleSkewArgs(StyleObject &context)
{
    return commaList(context, angle, 1, 2);
}
bool isStyleTranslateArgs(StyleObject &context)
{
    return commaList(context, argLengthPercentage, 1, 2);
}

bool isStyleLengthOrAuto(StyleObject &declaration)
{
    return lengthOrAuto(declaration);
}

bool isStylePageMarks(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    const StyleTokenW *first = declaration.getToken_Next();
    if (!first)
        return false;
    if (isWord(first, u"crop"))
        takeOneOf(declaration, {u"cross"});
    else if (isWord(first, u"cross"))
        takeOneOf(declaration, {u"crop"});
    else if (!isWord(first, u"none")) {
        --declaration.tokenCursor;
        return false;
    }
    declaration.alignValueCursor();
    return true;
}

bool isStyleSideOrCorner(StyleObject &declaration)
{
    if (takeOneOf(declaration, {u"left", u"right"}))
        takeOneOf(declaration, {u"top", u"bottom"});
    else if (takeOneOf(declaration, {u"top", u"bottom"}))
        takeOneOf(declaration, {u"left", u"right"});
    else
        return false;
    declaration.alignValueCursor();
    return true;
}

bool isStyleGradientLine(StyleObject &declaration)
{
    return gradientLine(declaration, true);
}

bool isStyleLegacyGradientLine(StyleObject &declaration)
{
    return gradientLine(declaration, false);
}

bool isStyleColorStop(StyleObject &declaration)
{
    if (!oneToken(declaration, kColor))
        return false;
    argLengthPercentage(declaration);
    return true;
}

} // namespace vtl
