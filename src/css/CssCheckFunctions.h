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

} // namespace vtl
