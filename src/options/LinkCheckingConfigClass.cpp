/*
 * Manages the link checker's options and the lifetime of its loaded path-map tree. The constructor
 * runs reset with bits 2 and 4, and the destructor runs reset(8) to free the tree. importXml and
 * exportXml exchange the options with an options-file element but do not touch the tree, which
 * LoadLinkCheckerCfg fills separately from configFileName.
 */
#include "options/LinkCheckingConfigClass.h"

#include "options/OptionXml.h"
#include "platform/settings/EngineContext.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

LinkCheckingConfigClass &LinkCheckingConfigClass::operator=(const LinkCheckingConfigClass &other)
{
    if (this == &other)
        return *this;
    excludeFilter = other.excludeFilter;
    alwaysBadFilter = other.alwaysBadFilter;
    alwaysGoodFilter = other.alwaysGoodFilter;
    // Only the pointer is copied. The set still belongs to the source's tree, so it may be used
    // here only until the source clears, reloads or frees that tree.
    pathMapSet = other.pathMapSet;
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
    // The bits work independently: 6 restores options and file name, while 8 frees the tree and
    // leaves every option as it is.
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
    if (flags & 8) {
        // Deleting a null tree is harmless, so this can run repeatedly. pathMapSet is set to null
        // as well because it may point into the deleted tree.
        delete configTree;
        configTree = nullptr;
        pathMapSet = nullptr;
    }
}

void LinkCheckingConfigClass::defaultConfigFileName(StrStoreW &out)
{
    dataFolderFile(out, u"linkcheckercfg.xml");
}

void LinkCheckingConfigClass::importXml(const QzNodeClassW &element)
{
    using namespace optionxml;
    // Resets before reading, so values in the element override the defaults. reset(2) leaves
    // configFileName alone, so the name survives unless the element supplies one.
    if (has(element, u"resettodefault"))
        reset(2);
    readText(element, u"linkcheckexcludefilter", excludeFilter);
    readText(element, u"linkcheckalwaysbadfilter", alwaysBadFilter);
    readText(element, u"linkcheckalwaysgoodfilter", alwaysGoodFilter);
    // Changes the name only. configTree keeps its earlier content until LoadLinkCheckerCfg runs
    // again, and a save before that would write this content to the new file.
    readText(element, u"defaultlinkcheckerconfigurationfilename", configFileName);
    readInt(element, u"linkcheckwaittime", linkCheckWaitTime);
    readFlags(element, u"flags", flags);
    readInt(element, u"httptimeout", httpTimeout);
    readInt(element, u"nummaxdnsthreads", numMaxDnsThreads);
    readInt(element, u"nummaxhttplinkchecks", numMaxHttpLinkChecks);
    readInt(element, u"redirlinkstype", redirLinksType);
    readInt(element, u"responsetime_fast", responseTimeFast);
    readInt(element, u"responsetime_slow", responseTimeSlow);
}

void LinkCheckingConfigClass::exportXml(QzNodeClassW &element) const
{
    using namespace optionxml;
    // The configuration file name and flags2 are not written, so an exported element does not
    // carry them to another object.
    writeUnsigned(element, u"flags", flags);
    writeText(element, u"linkcheckexcludefilter", excludeFilter);
    writeText(element, u"linkcheckalwaysbadfilter", alwaysBadFilter);
    writeText(element, u"linkcheckalwaysgoodfilter", alwaysGoodFilter);
    writeUnsigned(element, u"linkcheckwaittime", static_cast<uint32_t>(linkCheckWaitTime));
    writeSigned(element, u"httptimeout", httpTimeout);
    writeSigned(element, u"nummaxdnsthreads", numMaxDnsThreads);
    writeSigned(element, u"nummaxhttplinkchecks", numMaxHttpLinkChecks);
    writeSigned(element, u"redirlinkstype", redirLinksType);
    writeSigned(element, u"responsetime_fast", responseTimeFast);
    writeSigned(element, u"responsetime_slow", responseTimeSlow);
}

} // namespace vtl
