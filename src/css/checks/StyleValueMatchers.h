// The small value validators that the property checks combine: keyword lists, the CSS-wide
// keywords, single numbers and custom identifiers; the matchers of the value grammars
// (StyleGrammarNode); the grid track validators; the argument validators of the transform and
// rect() functions and the first items of the linear gradients.
//
// Every validator keeps the contract of PropertyValueValidator: true when it recognised a part
// of the value, the token cursor then after what it took; false with the cursor where it was.
// Keyword lists end with an empty text; keywords compare ignoring case and a quoted token is
// never one.
#pragma once

#include "css/checks/PropertyChecks.h"

#include <cstdint>

namespace vtl {

struct StyleGrammarNode;

// --- Keyword lists and small validators (StyleCheckerW_keywords.cpp)
// One token of the list; the token list is built first when missing.
bool isStyleKeyword(StyleObject &declaration, const char16_t *const *keywords);
// inherit, initial, unset, revert, with their notes; the value cursor is not moved.
bool isStyleCssWideKeyword(StyleObject &declaration);
bool isStyleBlendMode(StyleObject &declaration);
// left, right, none, or else footnote.
bool isStyleFloatKeyword(StyleObject &declaration);
bool isStyleCompositingOperator(StyleObject &declaration);
bool isStyleMaskingMode(StyleObject &declaration);
bool isStyleSingleNumber(StyleObject &declaration);
// auto, device-width, device-height, or a non-negative, non-zero length or percentage.
bool isStyleViewportLength(StyleObject &declaration);
// An identifier other than "default" and the CSS-wide keywords, less the words the property
// reserves (span for the grid placements, none for animation-name and the counters ...).
bool isStyleCustomIdent(StyleObject &declaration);

// --- Value lists (StyleCheckerW_lists.cpp)
// A list of the item check (StyleValueListSpec::kCheckCommas or kCheckRun), min to max items (max 0:
// no limit); false when the declaration has no checker. The token list is made by the list check.
bool matchStyleItemList(StyleObject &declaration, int mode, StyleItemCheck item, uint32_t min = 1, uint32_t max = 0);

// --- Value grammars (StyleGrammarNode_match.cpp)
// One occurrence of the node over the declaration's token list.
bool matchStyleGrammarNode(StyleObject &declaration, const StyleGrammarNode *node);
// The keyword leaf's step: the token at the cursor equals the keyword ignoring case (quoted or not).
bool matchStyleGrammarKeyword(StyleObject &declaration, const char16_t *keyword);
// The node between its least and most repetitions over the value text, read through the checker's
// scratch token, which holds the next token (the caller lexes the first one).
bool matchStyleGrammarText(StyleObject &declaration, const StyleGrammarNode *node);
bool matchStyleGrammarTextNode(StyleObject &declaration, const StyleGrammarNode *node);

// --- Grid track sizes (GridTrackValues.cpp). minmax(), fit-content() and repeat() tokens are
// taken whatever their argument check reports.
bool isStyleTrackBreadth(StyleObject &declaration);
bool isStyleFixedBreadth(StyleObject &declaration);
bool isStyleTrackSize(StyleObject &declaration);
bool isStyleFixedSize(StyleObject &declaration);
bool isStyleTrackRepeat(StyleObject &declaration);
// "[" custom identifiers "]".
bool isStyleLineNames(StyleObject &declaration);
bool isStyleTrackSizeWithNames(StyleObject &declaration);
bool isStyleFixedSizeWithNames(StyleObject &declaration);
bool isStyleTrackListItem(StyleObject &declaration);

// --- Function arguments (FunctionArguments.cpp)
// Comma lists of numbers, lengths, angles: matrix() 6 numbers, matrix3d() 16, rect() 4 lengths or
// auto, scale() 1-2 numbers, scale3d() 3, skew() 1-2 angles, translate() 1-2 lengths or percentages.
bool isStyleMatrixArgs(StyleObject &context);
bool isStyleMatrix3dArgs(StyleObject &context);
bool isStyleRectArgs(StyleObject &context);
bool isStyleScaleArgs(StyleObject &context);
bool isStyleScale3dArgs(StyleObject &context);
// scaleX(), scaleY(), scaleZ(): one number or percentage.
bool isStyleScaleFactorArgs(StyleObject &context);
bool isStyleSkewArgs(StyleObject &context);
bool isStyleTranslateArgs(StyleObject &context);
bool isStyleLengthOrAuto(StyleObject &declaration);
// none, or crop and/or cross.
bool isStylePageMarks(StyleObject &declaration);
// left or right, then maybe top or bottom; or the other way round.
bool isStyleSideOrCorner(StyleObject &declaration);
// The optional first item of linear-gradient(): "to" <side-or-corner> or an angle, then ",";
// always true, the cursor back where it was when the item is not there.
bool isStyleGradientLine(StyleObject &declaration);
// The same without "to", for the vendors' own gradients.
bool isStyleLegacyGradientLine(StyleObject &declaration);
// A colour, then maybe a percentage or length.
bool isStyleColorStop(StyleObject &declaration);

// --- Argument grammars of the other functions (ArgumentGrammars.cpp)
bool isStyleBlurArgs(StyleObject &context);
// brightness(), contrast(), grayscale(), invert(), opacity(), saturate(), sepia().
bool isStyleFilterAmountArgs(StyleObject &context);
bool isStyleFitContentArgs(StyleObject &context);
// hue-rotate(), the rotations and skewX()/skewY().
bool isStyleAngleArgs(StyleObject &context);
bool isStylePerspectiveArgs(StyleObject &context);
bool isStyleNumberArgs(StyleObject &context);
bool isStyleLengthPercentageArgs(StyleObject &context);
bool isStyleLengthArgs(StyleObject &context);
bool isStyleLeaderArgs(StyleObject &context);
bool isStyleRotate3dArgs(StyleObject &context);
bool isStyleTranslate3dArgs(StyleObject &context);
bool isStyleCubicBezierArgs(StyleObject &context);
bool isStyleStepsArgs(StyleObject &context);
bool isStyleDropShadowArgs(StyleObject &context);
// Always true: what does not belong is left for the remainder check.
bool isStyleInsetArgs(StyleObject &context);
// circle() and ellipse(): always true, as inset().
bool isStyleCircleArgs(StyleObject &context);
bool isStyleEllipseArgs(StyleObject &context);
// minmax() and repeat() in their grid contexts.
bool isStyleMinmaxTrackArgs(StyleObject &context);
bool isStyleMinmaxFixedArgs(StyleObject &context);
bool isStyleFixedRepeatArgs(StyleObject &context);
bool isStyleAutoRepeatArgs(StyleObject &context);
bool isStyleSubgridRepeatArgs(StyleObject &context);
bool isStyleTrackRepeatArgs(StyleObject &context);
// Fewer than 3 vertices are valid, with a warning.
bool isStylePolygonArgs(StyleObject &context);
// image() and element(): any non-empty argument list.
bool isStyleImageArgs(StyleObject &context);
bool isStyleFormatArgs(StyleObject &context);
bool isStyleCounterArgs(StyleObject &context);
bool isStyleCountersArgs(StyleObject &context);
bool isStyleEnvArgs(StyleObject &context);
bool isStyleVarArgs(StyleObject &context);
// Radial gradients in the standard or the -moz-/-webkit- form (by the name); conic gradients with
// their angular colour stops.
bool isStyleRadialGradientArgs(StyleObject &context);
// attr(): a name (warned when not a known attribute), maybe a type or unit, maybe a fallback.
bool isStyleAttrArgs(StyleObject &context);
bool isStyleConicGradientArgs(StyleObject &context);

// --- Boxes, shapes, counters, content, font sources, shadows and mask layers
// (ShapeBoxValidators.cpp). The shadow and inset matchers start at the current token.
// The next token, kept when the value matcher takes it; the token list must exist.
bool takeStyleValueToken(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t options);
// A <position> by a cached grammar of the checker (StyleCheckerW::GrammarSlot).
bool matchStylePositionGrammar(StyleObject &declaration, int slot);
bool isStyleAngle(StyleObject &declaration);
bool isStyleAnglePercentage(StyleObject &declaration);
bool isStyleColor(StyleObject &declaration);
// auto, or a non-negative length or percentage.
bool isStyleAutoOrLengthPercentage(StyleObject &declaration);
bool isStyleUrl(StyleObject &declaration);
bool isStyleImage(StyleObject &declaration);
bool isStyleSingleLength(StyleObject &declaration);
bool isStyleBoolean(StyleObject &declaration);
bool isStyleBaselinePosition(StyleObject &declaration);
// cover, contain, or one or two of auto / a non-negative length or percentage.
bool isStyleBackgroundSize(StyleObject &declaration);
bool isStyleGeometryBox(StyleObject &declaration);
bool isStyleShapeBox(StyleObject &declaration);
// inset(), circle(), ellipse() or polygon(), taken whatever their argument check reports.
bool isStyleBasicShapeFunction(StyleObject &declaration);
bool isStyleContentItem(StyleObject &declaration);
bool isStyleCounterItem(StyleObject &declaration);
bool isStyleCounterList(StyleObject &declaration);
// One item of the @font-face src list, with the licensing note at the first url().
bool isStyleFontFaceSource(StyleObject &declaration);
bool isStyleCurrentTokenInset(StyleCheckerW &checker, StyleObject &declaration);
bool matchStyleShadow(StyleCheckerW &checker, StyleObject &declaration);
// One box-shadow layer from the next token (the item of the layer list).
bool matchBoxShadowLayer(StyleObject &declaration);
bool isStyleMaskReference(StyleObject &declaration);
bool isStyleRepeatStyle(StyleObject &declaration);
bool isStyleMaskClip(StyleObject &declaration);
bool isStyleMaskLayer(StyleObject &declaration);

// --- Text and shadow values and the @page size (StyleCheckerW_textShadows.cpp)
// A colour and two to four lengths, or the lengths and maybe a colour, from the current token.
bool matchStyleShadowBody(StyleCheckerW &checker, StyleObject &declaration);
bool isStyleTextShadowLayer(StyleObject &declaration);
bool isStylePageSize(StyleObject &declaration);
bool isStyleTextIndentLength(StyleObject &declaration);
bool isStyleHangingKeyword(StyleObject &declaration);
bool isStyleEachLineKeyword(StyleObject &declaration);
// clip, ellipsis, or a string (with its support warning, once).
bool isStyleTextOverflowItem(StyleObject &declaration);

// --- The function dispatcher (StyleCheckerW_functions.cpp)
// The function token checked with the declaration's nested-function mark set; true, with the
// declaration's token cursor stepped back by one, when its arguments were taken.
bool checkNestedStyleFunction(StyleObject &declaration, StyleTokenW &token, const char16_t *contextName);

} // namespace vtl
