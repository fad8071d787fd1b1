// The link-checking option group: filters, limits and time-outs of the link checker, and the
// loaded file of its path maps.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class ValidatorOptions;
class ErrorStoreW;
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

    // Loads configFileName into configTree: 0 usable (loaded, or made empty when there is no
    // file), -2 the file exists but cannot be read (no tree then). status (may be null) gets the
    // reader's errors and the notes of elements added; config (may be null) is asked to offer
    // the default file when the read fails.
    int LoadLinkCheckerCfg(ErrorStoreW *status, ValidatorOptions *config);
    // Writes configTree to configFileName; a failure (or no tree) is shown.
    void SaveLinkCheckerCfg();
    // Replaces the path-map set with a copy of node (a pathmapcfgset element, or one holding
    // it) and saves: 0 done, -1 node null, -2 nothing loaded, -3 no set in node, -4 no set in the
    // tree to replace.
    int setPathMapSet(const QzNodeClassW *node);
    // The same without saving; a tree without a set gets one: 0 done, -1 node null, -2 nothing
    // loaded, -3 no set in node, -4 no set could be added.
    int setPathMapCfg(const QzNodeClassW *node);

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
    // Bits of flags2.
    static constexpr uint32_t kNoMediaTypeCheck = 0x4; // a good link's media type is not compared
    int32_t httpTimeout = 0;
    int32_t numMaxDnsThreads = 0;
    int32_t numMaxHttpLinkChecks = 0;
    int32_t redirLinksType = 0;
    int32_t responseTimeFast = 0;
    int32_t responseTimeSlow = 0;
};

} // namespace vtl
