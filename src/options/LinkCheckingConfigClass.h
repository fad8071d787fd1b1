// The link-checking option group: filters, limits and time-outs of the link checker, and the
// file of its path maps.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class LinkCheckingConfigClass {
public:
    LinkCheckingConfigClass() { reset(2 | 4); }
    LinkCheckingConfigClass(const LinkCheckingConfigClass &) = delete;
    // Copies the options but not the file name.
    LinkCheckingConfigClass &operator=(const LinkCheckingConfigClass &other);

    // Bit 2: the options to their defaults (the always-good filter keeps its text); bit 4: the
    // file name to its default.
    void reset(uint32_t flags);

    static void defaultConfigFileName(StrStoreW &out);

    StrStoreW excludeFilter;
    StrStoreW alwaysBadFilter;
    StrStoreW alwaysGoodFilter;
    StrStoreW configFileName;
    int32_t linkCheckWaitTime = 0;
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    int32_t httpTimeout = 0;
    int32_t numMaxDnsThreads = 0;
    int32_t numMaxHttpLinkChecks = 0;
    int32_t redirLinksType = 0;
    int32_t responseTimeFast = 0;
    int32_t responseTimeSlow = 0;
};

} // namespace vtl
