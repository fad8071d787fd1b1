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

// --- Validators of values that are checked only in part (StyleCheckerW_varenv.cpp)
// A custom property's value: its brackets balanced, no '!' or ';'.
bool customPropertyValueCheck(StyleObject &declaration);
bool validateTouchAction(StyleObject &declaration);

} // namespace vtl
