// The link-checking option group: filters, limits and time-outs of the link checker, and the
// loaded file of its path maps.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

class LinkCheckingConfigClass {
public:
    LinkCheckingConfigClass() { reset(2 | 4); }
    ~LinkCheckingConfigClass() { reset(8); }
    LinkCheckingConfigClass(const LinkCheckingConfigClass &) = delete;
    // Copies the options and shares the source's path-map set, which the copy never frees;
    // not the file name or the tree.
    LinkCheckingConfigClass &operator=(const LinkCheckingConfigClass &other);

    // Bit 2: the options to their defaults (the always-good filter keeps its text); bit 4: the
    // file name to its default; bit 8: frees the loaded tree.
    void reset(uint32_t flags);

    static void defaultConfigFileName(StrStoreW &out);

    // The "linkchecking" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW excludeFilter;
    StrStoreW alwaysBadFilter;
    StrStoreW alwaysGoodFilter;
    StrStoreW configFileName;
    // The loaded link-checker configuration (owned) and its path-map set inside it.
    QzNodeClassW *configTree = nullptr;
    QzNodeClassW *pathMapSet = nullptr;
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
