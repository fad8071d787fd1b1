// The checks that the registry (CssCheckRegistry.cpp) finds by name, by family.
#pragma once

#include "css/CssCheckRegistry.h"

#include <string_view>
#include <vector>

namespace vtl {

// --- Notes written for single rows of the per-property switch (SwitchNotes.cpp)
void noteCaptionSideValue(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteMsoProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteTabStops(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteVarPrefix(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
// An experimental property, or one of a family of them: once each.
void noteExperimentalProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);

// --- Property notes of the switch's rows (StyleCheckerW_propertyNotes.cpp,
// StyleCheckerW_newPropertyNotes.cpp, StyleCheckerW_standingNotes.cpp)
void noteNoEffect(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteVariants(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteObsoletePrefix(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteSupport(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteFlexbox(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteAllProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteSeizure(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteShapes(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteHiddenContent(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteCss4Property(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void notePointerEvents(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteMaxWidth(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteAbsoluteUnit(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteCss3Property(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteNewProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteDeprecated(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteNonStandard(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void notePropertyWarning(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteCompanions(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteAmpBanned(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteBackgroundRepeatXY(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteFontSmoothing(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
// The validator that accepts no value: only the CSS-wide keywords, which the frame settles first.
bool matchStyleNothing(StyleObject &declaration);

// --- Validators of values that are checked only in part (StyleCheckerW_varenv.cpp)
// A custom property's value: its brackets balanced, no '!' or ';'.
bool customPropertyValueCheck(StyleObject &declaration);
bool validateTouchAction(StyleObject &declaration);

// --- Items of several tokens at the checker's current token (StyleCheckerW_shorthandValues.cpp)
bool matchRepeatStyle(StyleObject &declaration);
bool matchBackgroundSizeItem(StyleObject &declaration);
// One <position>, through the position grammars.
bool matchStylePositionPair(StyleObject &declaration);

// --- Validators with steps of their own (StyleCheckerW_otherValidators.cpp); the border-image
// parts also serve the border-image shorthand.
bool matchBorderImageOutset(StyleObject &declaration);
bool matchBorderImageRepeat(StyleObject &declaration);
bool matchBorderImageSlice(StyleObject &declaration);
bool matchBorderImageWidth(StyleObject &declaration);
bool validateOutlineStyle(StyleObject &declaration);
bool matchBackgroundClipItem(StyleObject &declaration);
bool validateBackgroundClip(StyleObject &declaration);
bool validateBackgroundBlendMode(StyleObject &declaration);
bool validateColumns(StyleObject &declaration);
bool validateContentZoomSnap(StyleObject &declaration);
bool validateContentZoomSnapPoints(StyleObject &declaration);
bool validateCue(StyleObject &declaration);
bool validateCueBeforeAfter(StyleObject &declaration);
bool validateFilter(StyleObject &declaration);
// The next list token is none or an identifier.
bool matchRegionName(StyleObject &declaration);
bool validateFlowFrom(StyleObject &declaration);
bool validateFlowInto(StyleObject &declaration);
bool validateFontLanguageOverride(StyleObject &declaration);
bool validateFontSynthesis(StyleObject &declaration);
bool validateFontVariantAlternates(StyleObject &declaration);
bool validateFontVariantEastAsian(StyleObject &declaration);
bool validateFontVariantLigatures(StyleObject &declaration);
bool validateFontVariantNumeric(StyleObject &declaration);
bool validateHangingPunctuation(StyleObject &declaration);
// grid-auto-columns and grid-auto-rows.
bool validateGridAutoTracks(StyleObject &declaration);
bool validateGridColumns(StyleObject &declaration);
// -ms-grid-column-span and -ms-grid-row-span.
bool validateGridSpan(StyleObject &declaration);

// --- Box alignment, overflow, writing-mode (AlignmentValidators.cpp), the grid properties
// (GridPropertyValidators.cpp), flex, content, radii, shadows and clipping
// (BoxPropertyValidators.cpp)
bool validateAlignContent(StyleObject &declaration);
bool validateAlignItems(StyleObject &declaration);
bool validateAlignSelf(StyleObject &declaration);
bool validateJustifyContent(StyleObject &declaration);
bool validateJustifyItems(StyleObject &declaration);
bool validateJustifySelf(StyleObject &declaration);
bool validatePlaceContent(StyleObject &declaration);
bool validatePlaceItems(StyleObject &declaration);
bool validateOverflow(StyleObject &declaration);
bool validateWritingMode(StyleObject &declaration);
// grid-template-columns and grid-template-rows.
bool validateGridTemplateColumns(StyleObject &declaration);
bool validateGridTemplate(StyleObject &declaration);
bool validateGrid(StyleObject &declaration);
bool validateGridArea(StyleObject &declaration);
// grid-column and grid-row.
bool validateGridColumn(StyleObject &declaration);
// grid-column-start, -end, grid-row-start, -end: one grid line.
bool validateGridLinePlacement(StyleObject &declaration);
bool validateGridAutoFlow(StyleObject &declaration);
bool validateGridTemplateAreas(StyleObject &declaration);
bool validateFlex(StyleObject &declaration);
bool validateFlexBasis(StyleObject &declaration);
bool validateFlexFlow(StyleObject &declaration);
// order, flex-order and box-ordinal-group.
bool validateOrder(StyleObject &declaration);
bool validateBookmarkLevel(StyleObject &declaration);
bool validateGap(StyleObject &declaration);
bool validateContent(StyleObject &declaration);
// counter-increment, counter-reset and counter-set.
bool validateCounterList(StyleObject &declaration);
bool validateBorderCornerRadius(StyleObject &declaration);
bool validateBorderRadius(StyleObject &declaration);
bool validateBoxShadow(StyleObject &declaration);
bool validateBoxReflect(StyleObject &declaration);
bool validateClip(StyleObject &declaration);
bool validateClipPath(StyleObject &declaration);
bool validateContain(StyleObject &declaration);
bool validateContentZoomLimit(StyleObject &declaration);

// --- Notes of the switch's rows that run the shorthand and advice checks (StyleCheckerW_shorthands.cpp)
void noteBackgroundShorthand(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteBackgroundAdvice(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteFloat(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteDisplayAdvice(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);

// --- The @viewport descriptors (StyleCheckerW_viewport.cpp): one viewport length; one or two (a
// single one in @-ms-viewport); auto, a number or a percentage; the orientation and user-zoom
// keywords.
bool matchViewportLength(StyleObject &declaration);
bool matchViewportLengthPair(StyleObject &declaration);
bool matchViewportSingleLength(StyleObject &declaration);
bool matchViewportZoom(StyleObject &declaration);
bool matchViewportOrientation(StyleObject &declaration);
bool matchViewportUserZoom(StyleObject &declaration);
// The properties whose registered validator the @page checks run (StyleCheckerW_pageProperties.cpp).
std::vector<std::u16string_view> pagePropertyValidatorNames();
// --- Accessibility notes of text values (StyleCheckerW_textShadows.cpp). The justified-text note
// takes the keyword found as args.valueToken (the value when null).
void reportJustifiedText(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void reportLinkUnderlineRemoval(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
// --- Validators of the text, list, text-decoration, text-emphasis, transform, transition,
// mask-border and size-limit properties (TextValidators.cpp)
bool validateLineHeight(StyleObject &declaration);
bool validateLetterSpacing(StyleObject &declaration);
bool validateWordSpacing(StyleObject &declaration);
bool validateListStyleType(StyleObject &declaration);
bool validateListStylePosition(StyleObject &declaration);
bool validateListStyleImage(StyleObject &declaration);
bool validateListStyle(StyleObject &declaration);
bool validateQuotes(StyleObject &declaration);
// Two quoted strings one after the other.
bool matchQuotePair(StyleObject &declaration);
bool validateTextAlign(StyleObject &declaration);
bool validateTextDecorationLine(StyleObject &declaration);
bool validateTextDecorationStyle(StyleObject &declaration);
bool validateTextDecorationColor(StyleObject &declaration);
bool validateTextDecoration(StyleObject &declaration);
bool validateTextDecorationSkip(StyleObject &declaration);
bool validateTextEmphasisColor(StyleObject &declaration);
bool validateTextEmphasisStyle(StyleObject &declaration);
bool validateTextEmphasis(StyleObject &declaration);
bool validateTextEmphasisPosition(StyleObject &declaration);
bool validateTextTransform(StyleObject &declaration);
bool validateTextIndent(StyleObject &declaration);
bool validateTextCombineUpright(StyleObject &declaration);
bool validateTextStroke(StyleObject &declaration);
bool validateTextUnderlinePosition(StyleObject &declaration);
bool validateTextShadow(StyleObject &declaration);
bool validateWordBreak(StyleObject &declaration);
bool validatePaintOrder(StyleObject &declaration);
bool validateWillChange(StyleObject &declaration);
// max- and min- sizes: what each accepts depends on the property's name.
bool validateMaxBlockSize(StyleObject &declaration);
bool validateTransform(StyleObject &declaration);
bool validateTransitionDelay(StyleObject &declaration);
bool validateTransitionDuration(StyleObject &declaration);
bool validateTransitionProperty(StyleObject &declaration);
bool validateMaskBorderSource(StyleObject &declaration);
bool validateMaskBorderMode(StyleObject &declaration);
bool validateMaskBorderSlice(StyleObject &declaration);
bool validateMaskBorder(StyleObject &declaration);
bool validateAccelerator(StyleObject &declaration);
bool validateAnchorPoint(StyleObject &declaration);
bool validateHyphenateLimitChars(StyleObject &declaration);
bool validateHyphenateLimitLines(StyleObject &declaration);
bool validateHyphenateLimitZone(StyleObject &declaration);
bool validateImageOrientation(StyleObject &declaration);
bool validateMarginCollapse(StyleObject &declaration);
bool validateMark(StyleObject &declaration);
// mark-before and mark-after.
bool validateMarkBefore(StyleObject &declaration);
bool validateObjectFit(StyleObject &declaration);
bool validateScrollSnapType(StyleObject &declaration);
bool validateShapeOutside(StyleObject &declaration);
// --- Validators with steps of their own, animation to wrap-margin, and the scroll items
// (PropertyValidators.cpp)
bool validateAnimation(StyleObject &declaration);
bool validateAnimationDelay(StyleObject &declaration);
bool validateAnimationDirection(StyleObject &declaration);
bool validateAnimationDuration(StyleObject &declaration);
bool validateAnimationFillMode(StyleObject &declaration);
bool validateAnimationIterationCount(StyleObject &declaration);
bool validateAnimationName(StyleObject &declaration);
bool validateAnimationPlayState(StyleObject &declaration);
bool validateAnimationTimingFunction(StyleObject &declaration);
bool validateTransitionTimingFunction(StyleObject &declaration);
// Error 2014092502 when several transitions are given and one of them is none.
bool validateTransition(StyleObject &declaration);
bool validateIcon(StyleObject &declaration);
bool validateImeMode(StyleObject &declaration);
// nav-up, nav-down, nav-left, nav-right.
bool validateNavTarget(StyleObject &declaration);
bool validateObjectPosition(StyleObject &declaration);
bool validateRotationPoint(StyleObject &declaration);
bool validateMask(StyleObject &declaration);
bool validateMaskClip(StyleObject &declaration);
bool validateMaskImage(StyleObject &declaration);
bool validateMaskOrigin(StyleObject &declaration);
bool validateMaskRepeat(StyleObject &declaration);
bool validateMaskSize(StyleObject &declaration);
bool validateMaskComposite(StyleObject &declaration);
bool validateMaskMode(StyleObject &declaration);
bool validateMaskPositionX(StyleObject &declaration);
bool validateMaskPositionY(StyleObject &declaration);
bool validateMaskBorderOutset(StyleObject &declaration);
bool validateMaskBorderRepeat(StyleObject &declaration);
bool validateMaskBorderWidth(StyleObject &declaration);
bool validateOverflowStyle(StyleObject &declaration);
// overflow-x and overflow-y; with -ms- the IE8 synonym warning.
bool validateOverflowXY(StyleObject &declaration);
bool validatePauseBeforeAfter(StyleObject &declaration);
bool validatePause(StyleObject &declaration);
bool validateRest(StyleObject &declaration);
bool validateSpeak(StyleObject &declaration);
bool validateVoiceBalance(StyleObject &declaration);
bool validateVoiceVolume(StyleObject &declaration);
bool validatePerspectiveOrigin(StyleObject &declaration);
bool validateTransformOrigin(StyleObject &declaration);
// With the sticky note and the reading-order advice.
bool validatePosition(StyleObject &declaration);
bool validatePunctuationTrim(StyleObject &declaration);
bool matchScrollMarginLength(StyleObject &declaration);
bool matchScrollPaddingValue(StyleObject &declaration);
bool matchScrollbarColor(StyleObject &declaration);
bool matchScrollSnapAlignKeyword(StyleObject &declaration);
bool validateScrollMargin(StyleObject &declaration);
// scroll-margin-block and scroll-margin-inline.
bool validateScrollMarginPair(StyleObject &declaration);
bool validateScrollPadding(StyleObject &declaration);
bool validateScrollPaddingPair(StyleObject &declaration);
bool validateScrollSnapAlign(StyleObject &declaration);
bool validateScrollbarColor(StyleObject &declaration);
bool validateTextAlignLast(StyleObject &declaration);
bool validateTextJustify(StyleObject &declaration);
// With the two-value warning.
bool validateTextOverflow(StyleObject &declaration);
bool validateUnicodeBidi(StyleObject &declaration);
bool validateWrapMargin(StyleObject &declaration);
// --- Font features and the @font-face descriptors (StyleCheckerW_fontFeatures.cpp)
void noteFontFeatureSettings(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteFontVariationSettings(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteThinFontWeight(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
// normal, none, or the CSS3 sub-values in any order, each group once.
bool matchFontVariantValue(StyleObject &declaration);
// Exactly ten integers.
bool matchPanose1Value(StyleObject &declaration);
// Comma-separated src items, and unicode ranges, through their registered item checks.
bool matchFontFaceSrcValue(StyleObject &declaration);
bool matchUnicodeRangeValue(StyleObject &declaration);
// A blank-separated run of numbers: a feature value.
bool matchFeatureValueList(StyleObject &declaration);
// Clears propertyKnown unless the name is an old CSS2 @font-face descriptor.
void isCss2FontFaceDescriptor(DeclCheckArgs &args);
// --- Animation, transition, transform and will-change values (StyleCheckerW_animations.cpp),
// display, template and font-feature values (DisplayValidators.cpp), grid lines and
// track lists (GridValues.cpp), sizing values (StyleCheckerW_sizing.cpp)
bool matchSingleAnimation(StyleObject &declaration);
bool matchAnimationPlayState(StyleObject &declaration);
bool matchAnimationFillMode(StyleObject &declaration);
bool matchAnimationDirection(StyleObject &declaration);
// A time; the duration not negative, the delay signed. calc(), var() and env() pass.
bool matchAnimationDuration(StyleObject &declaration);
bool matchAnimationDelay(StyleObject &declaration);
bool matchAnimationIterationCount(StyleObject &declaration);
bool matchAnimationName(StyleObject &declaration);
// An easing keyword, cubic-bezier() or steps().
bool matchTimingFunction(StyleObject &declaration);
// One transition layer; "none" sets declflag::kTransitionNoneUsed.
bool matchSingleTransition(StyleObject &declaration);
bool matchNoneKeyword(StyleObject &declaration);
bool matchTransitionProperty(StyleObject &declaration);
bool matchTransitionPropertyName(StyleObject &declaration);
// The next token when it is the function of that name, checked by the dispatcher.
bool matchNamedFunction(StyleObject &declaration, const char16_t *name);
bool matchTransformFunction(StyleObject &declaration);
bool matchWillChangeItem(StyleObject &declaration);
// The property names that can be animated (any case).
bool isAnimatableCssProperty(std::u16string_view name);

bool validateDisplay(StyleObject &declaration);
// Template strings with row heights and column widths; the mode only tells the callers apart.
bool matchTemplateValue(StyleObject &declaration, int mode);
bool matchFontFeatureTagList(StyleObject &declaration);
bool matchFontFeatureTag(StyleObject &declaration);
bool matchFontVariationSettingsValue(StyleObject &declaration);
bool matchFontVariationAxis(StyleObject &declaration);
bool matchUnicodeRangeItem(StyleObject &declaration);

bool matchGridLine(StyleObject &declaration);
bool matchGridTrackList(StyleObject &declaration);
bool matchGridExplicitTrackList(StyleObject &declaration);
bool matchGridAutoTrackList(StyleObject &declaration);
bool matchGridFixedTrackListItem(StyleObject &declaration);
bool matchGridAutoRepeat(StyleObject &declaration);
bool matchGridFixedRepeat(StyleObject &declaration);
bool matchGridLineNameList(StyleObject &declaration);
bool matchGridTemplateRow(StyleObject &declaration);
bool matchGridAreaString(StyleObject &declaration);
bool matchGridInflexibleBreadth(StyleObject &declaration);

// width, height, block-size, inline-size and the logical sizes; flex-basis besides "content".
bool validateWidth(StyleObject &declaration);
// The line-height note at the declaration's current value token (the caller has found the
// unitless value below 1.5).
void noteLineHeightTooSmall(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);

} // namespace vtl
