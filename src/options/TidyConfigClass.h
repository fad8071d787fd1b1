// The HTML Tidy option group: the program, its profiles and the settings of the tool window.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class TidyConfigClass {
public:
    TidyConfigClass() { reset(2); }
    TidyConfigClass(const TidyConfigClass &) = delete;
    TidyConfigClass &operator=(const TidyConfigClass &other);

    // Bit 2: the construction defaults, the window position and an empty profile list;
    // bit 4: the same but for the window position and the profiles.
    void reset(uint32_t flags);

    StrStoreW tidyPath;
    StrStoreW profilesPath;
    StrStoreW toolActiveProfile;
    StrStoreW activeProfile;
    uint32_t flags = 0;
    int32_t timeout = 0;
    int32_t formTop = 0;
    int32_t formLeft = 0;
    int32_t formWidth = 0;
    int32_t formHeight = 0;
    int32_t toolIndent = 0;
    int32_t toolWrap = 0;
    StrStoreW toolForceOutput;
    StrStoreW toolDoctype;
    StrStoreW toolLastSaveAsDir;
    bool profilesLoaded = false;
};

} // namespace vtl
