// The check of the schemes that later work fills in. Until then it leaves the link as the
// dispatch handed it over: not checked, with its status text.
#include "linkcheck/LinkClass.h"

namespace vtl {

void LinkClass::checkLinkHTTP(LinkCheckArgsClass &, int)
{
}

} // namespace vtl
