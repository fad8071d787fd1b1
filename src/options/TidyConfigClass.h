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

    // Bits of loadProfiles.
    static constexpr uint32_t kLoadOnce = 0x1;
    static constexpr uint32_t kNoDefaultOffer = 0x2;
    // Kinds of getProfileString.
    static constexpr int kProfileName = 1;
    static constexpr int kProfileArgs = 2;
    static constexpr int kProfileHintText = 3;

    // Reads the profiles from profilesPath: 2 nothing done (kLoadOnce and already loaded), 1 no
    // path, 0 loaded, -2 the file was unusable (shown; without kNoDefaultOffer the default path
    // is offered when it differs).
    int loadProfiles(uint32_t flags);
    // The number of the first profile of exactly that name, or -1; loads once first.
    int32_t findProfile(const char16_t *name);
    // Name (an empty text when none), arguments or hint of a profile; null for a number or kind
    // out of range. Loads once first; valid until the next load.
    const char16_t *getProfileString(int32_t number, int kind);
    // The data folder's tidyprofiles.xml when the user has a data folder, else the shipped one.
    static void defaultProfilesPath(StrStoreW &out);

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
