// The HTML Tidy option group: the program, its profiles and the settings of the tool window.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

class TidyConfigClass {
public:
    // Attached strings of a profile record, whose text is the profile's name.
    static constexpr uint32_t kProfileArguments = 0;
    static constexpr uint32_t kProfileHint = 1;

    TidyConfigClass() { reset(2); }
    TidyConfigClass(const TidyConfigClass &) = delete;
    // Copies every field; the profiles record by record.
    TidyConfigClass &operator=(const TidyConfigClass &other);

    // Bit 2: the construction defaults, the window position and an empty profile list;
    // bit 4: the same but for the window position and the profiles.
    void reset(uint32_t flags);

    // The "tidy" element of an options file.
    void importXml(const QzNodeClassW &element);
    void exportXml(QzNodeClassW &element) const;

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
    // In file order; owned.
    PointerArrayManagerT<StrStoreEx> profiles;

private:
    // The construction defaults; window fields and profiles only with `all`.
    void setDefaults(bool all);
};

} // namespace vtl
