// The one place where the property checks find, by name, the value validators, the notes and
// checks of the per-property switch's rows, and the item checks of value lists. A name that is not
// registered (a test keeps every name the rows and the checks ask for registered) finds a
// stand-in: a validator that accepts the value unchecked, an item that takes the tokens up to the
// next comma or slash, no note at all.
//
// A new check is written in its family's file, declared in css/CssCheckFunctions.h and given one
// line in the tables of CssCheckRegistry.cpp; the switch's rows name it in
// data/css/property-checks.txt.
#pragma once

#include "css/checks/PropertyChecks.h"

#include <string_view>

namespace vtl {

// A note or check of a switch row; its arguments are the step's.
using PropertyNote = void (*)(StyleCheckerW &checker, DeclCheckArgs &args, const PropertyCheckStep &step);

// The validator of the property of that name (lower case); the accepting stand-in when none is
// registered.
PropertyValueValidator findPropertyValidator(std::u16string_view propertyName);
// The registered validator, or null.
PropertyValueValidator findRegisteredValidator(std::u16string_view propertyName);
// The note or check of that name, or null.
PropertyNote findPropertyNote(std::u16string_view name);
// The item check of that name; the stand-in that takes tokens up to a separator when none is
// registered.
StyleItemCheck findItemCheck(std::u16string_view name);

// The stand-ins.
bool acceptValueUnchecked(StyleObject &declaration);
bool matchTokensToSeparator(StyleObject &declaration);

} // namespace vtl
