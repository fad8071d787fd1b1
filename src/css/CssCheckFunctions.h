// The checks that the registry (CssCheckRegistry.cpp) finds by name, by family.
#pragma once

#include "css/CssCheckRegistry.h"

namespace vtl {

// --- Notes written for single rows of the per-property switch (StyleCheckerW_switchNotes.cpp)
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

// --- Notes of the switch's rows that run the shorthand and advice checks (StyleCheckerW_shorthands.cpp)
void noteBackgroundShorthand(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteBackgroundAdvice(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteFloat(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteDisplayAdvice(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);

// --- Animation, transition, transform and will-change values (StyleCheckerW_animations.cpp),
// display, template and font-feature values (StyleCheckerW_displayValues.cpp), grid lines and
// track lists (StyleCheckerW_gridValues.cpp), sizing values (StyleCheckerW_sizing.cpp)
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

// The next token when the value-token matcher accepts it (keywords, type mask, options); else
// not taken.
bool matchNextToken(StyleObject &declaration, const char16_t *const *keywords, uint32_t mask, uint32_t options);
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
