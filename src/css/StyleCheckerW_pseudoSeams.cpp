// The pseudo-class and pseudo-element checks, until they are written: they find nothing and
// count no pseudo-element.
#include "css/StyleCheckerW.h"

namespace vtl {

void StyleCheckerW::checkPseudoClasses(PseudoCheckItem &) {}
void StyleCheckerW::checkPseudoElements(StyleSelectorSimple &) {}

} // namespace vtl
