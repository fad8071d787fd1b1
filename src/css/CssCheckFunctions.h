// The checks that the registry (CssCheckRegistry.cpp) finds by name, by family.
#pragma once

#include "css/CssCheckRegistry.h"

namespace vtl {

// --- Notes written for single rows of the per-property switch (StyleCheckerW_switchNotes.cpp)
void noteCaptionSideValue(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteMsoProperty(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteTabStops(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);
void noteVarPrefix(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);

} // namespace vtl
