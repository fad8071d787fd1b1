// The checks of the schemes that later work fills in. Until then each leaves the link as the
// dispatch handed it over: not checked, with its status text.
#include "linkcheck/LinkClass.h"

namespace vtl {

void LinkClass::checkHost(LinkCheckArgsClass &, const StrStoreW &, int32_t)
{
}

// Without DNS threads the addresses are checked at once, as the offline and DNS-less cases are.
void LinkClass::checkLinkMailto(LinkCheckArgsClass &args)
{
    checkEmailAddresses(args);
}

void LinkClass::checkEmailAddresses(LinkCheckArgsClass &)
{
}

void LinkClass::createNewDNSThread(LinkCheckArgsClass &)
{
}

} // namespace vtl
