// The descriptors of @viewport, and the two that @-ms-viewport knows (a single width or height).
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/CssCheckFunctions.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"

#include <iterator>

namespace vtl {

namespace {

// Checks one viewport descriptor: its name picks a row from one of two tables, and that row's
// validator and message id go to the shared property value check. A validator reads the
// declaration's tokens through the list matcher, the value-token matcher or a keyword test and
// answers only yes or no. A name without a row is handed back to the caller as unknown. The word
// lists end with an empty text, which is how their length is known.
constexpr const char16_t *kViewportZoomWords[] = {u"auto", u""};
constexpr const char16_t *kOrientationWords[] = {u"auto", u"portrait", u"landscape", u""};
constexpr const char16_t *kUserZoomWords[] = {u"zoom", u"fixed", u""};

struct ViewportDescriptor {
    const char16_t *name;
    PropertyValueValidator validator;
    int32_t msgId;
};

void requireTokens(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
}

// Takes one to max lengths standing one after another without commas; with max 2, both "320px" and
// "320px 640px" fit. The token list must exist before the list matcher walks it.
bool viewportLengthList(StyleObject &declaration, uint32_t max)
{
    requireTokens(declaration);
    return matchStyleItemList(declaration, StyleValueListSpec::kCheckRun, matchViewportLength, 1, max);
}

} // namespace

bool matchViewportLength(StyleObject &declaration)
{
    return isStyleViewportLength(declaration);
}

bool matchViewportLengthPair(StyleObject &declaration)
{
    return viewportLengthList(declaration, 2);
}

bool matchViewportSingleLength(StyleObject &declaration)
{
    return viewportLengthList(declaration, 1);
}

bool matchViewportZoom(StyleObject &declaration)
{
    requireTokens(declaration);
    if (!declaration.getToken_Next())
        return false;
    // A declaration without a checker can't be matched, so it takes the same failing path as a
    // wrong value.
    StyleCheckerW *checker = declaration.checker();
    // Negative and zero values are reported by the matcher and still count as matched.
    if (checker && checker->checkValueTokenRun(declaration, kViewportZoomWords,
                                               valuetype::kNumber | valuetype::kPercentage, 1, 1, 0x9003404))
        return true;
    // Undoes the step made by getToken_Next, so a failed match leaves the token cursor where it
    // was.
    --declaration.tokenCursor;
    return false;
}

bool matchViewportOrientation(StyleObject &declaration)
{
    return isStyleKeyword(declaration, kOrientationWords);
}

bool matchViewportUserZoom(StyleObject &declaration)
{
    return isStyleKeyword(declaration, kUserZoomWords);
}

void StyleCheckerW::checkViewportDescriptor(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    const std::u16string_view name = declaration.nameText();
    static const ViewportDescriptor kMsDescriptors[] = {{u"height", matchViewportSingleLength, 2013052904},
                                                        {u"width", matchViewportSingleLength, 2013052905}};
    static const ViewportDescriptor kDescriptors[] = {
        {u"height", matchViewportLengthPair, 2013052301}, {u"width", matchViewportLengthPair, 2013052300},
        {u"min-height", matchViewportLength, 2013052400}, {u"max-height", matchViewportLength, 2013052401},
        {u"min-width", matchViewportLength, 2013052106},  {u"max-width", matchViewportLength, 2013052105},
        {u"zoom", matchViewportZoom, 2013052402},         {u"min-zoom", matchViewportZoom, 2013052102},
        {u"max-zoom", matchViewportZoom, 2013052101},     {u"orientation", matchViewportOrientation, 2013052104},
        {u"user-zoom", matchViewportUserZoom, 2013052103}};
    // Only the -ms- form uses the short table; other vendor kinds get the full one.
    const bool ms = declaration.atRuleVendorKind == vendorkind::kMs;
    const auto *begin = ms ? std::begin(kMsDescriptors) : std::begin(kDescriptors);
    const auto *end = ms ? std::end(kMsDescriptors) : std::end(kDescriptors);
    for (const auto *d = begin; d != end; ++d)
        if (cc::equalsNoCase(name, d->name)) {
            // The first row with the name settles the matter, and returning here keeps
            // propertyKnown set even if the value is rejected.
            checkPropertyValue(declaration, d->validator, d->msgId, 0,
                               frameflag::kNoPropertyNote | frameflag::kGenericInvalidReport |
                                   frameflag::kNoCssWideKeywords);
            return;
        }
    // Reached only when no row matched, for example "zoom" inside @-ms-viewport.
    args.propertyKnown = 0;
}

} // namespace vtl
