#include "options/LinkCheckingConfigClass.h"

#include "api/EngineGlobalsClass.h"

namespace vtl {

LinkCheckingConfigClass &LinkCheckingConfigClass::operator=(const LinkCheckingConfigClass &other)
{
    if (this == &other)
        return *this;
    excludeFilter = other.excludeFilter;
    alwaysBadFilter = other.alwaysBadFilter;
    alwaysGoodFilter = other.alwaysGoodFilter;
    linkCheckWaitTime = other.linkCheckWaitTime;
    flags = other.flags;
    flags2 = other.flags2;
    httpTimeout = other.httpTimeout;
    numMaxDnsThreads = other.numMaxDnsThreads;
    numMaxHttpLinkChecks = other.numMaxHttpLinkChecks;
    redirLinksType = other.redirLinksType;
    responseTimeFast = other.responseTimeFast;
    responseTimeSlow = other.responseTimeSlow;
    return *this;
}

void LinkCheckingConfigClass::reset(uint32_t flags)
{
    if (flags & 2) {
        this->flags = 0x7FFF;
        httpTimeout = 30;
        numMaxDnsThreads = 15;
        numMaxHttpLinkChecks = 15;
        linkCheckWaitTime = 0;
        redirLinksType = 2;
        flags2 = 0;
        responseTimeFast = 1000;
        responseTimeSlow = 3000;
        excludeFilter.clear();
        alwaysBadFilter.clear();
    }
    if (flags & 4)
        defaultConfigFileName(configFileName);
}

void LinkCheckingConfigClass::defaultConfigFileName(StrStoreW &out)
{
    dataFolderFile(out, u"linkcheckercfg.xml");
}

} // namespace vtl
