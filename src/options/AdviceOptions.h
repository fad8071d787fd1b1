// The option groups of the mobile, security and search-engine advice.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

class MobileConfigClass {
public:
    MobileConfigClass() { reset(2); }
    void reset(uint32_t flags);
    // The "mobile" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    uint32_t flags = 0;
};

class SecurityConfigClass {
public:
    SecurityConfigClass() { reset(2); }
    void reset(uint32_t flags);
    // The "security" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    uint32_t flags = 0;
};

class SearchEngineConfigClass {
public:
    // The words that keyword density leaves out, comma-separated.
    static const char16_t kDefaultKeywordExcludeList[];

    SearchEngineConfigClass() { reset(2); }
    void reset(uint32_t flags);
    // The "searchengine" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

    StrStoreW keywordExcludeList;
    uint32_t flags = 0;
    int32_t keywordMaxWords = 0;
};

} // namespace vtl
