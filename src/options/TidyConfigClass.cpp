#include "options/TidyConfigClass.h"

namespace vtl {

TidyConfigClass &TidyConfigClass::operator=(const TidyConfigClass &other)
{
    if (this == &other)
        return *this;
    tidyPath = other.tidyPath;
    profilesPath = other.profilesPath;
    toolActiveProfile = other.toolActiveProfile;
    activeProfile = other.activeProfile;
    flags = other.flags;
    timeout = other.timeout;
    formTop = other.formTop;
    formLeft = other.formLeft;
    formWidth = other.formWidth;
    formHeight = other.formHeight;
    toolIndent = other.toolIndent;
    toolWrap = other.toolWrap;
    toolForceOutput = other.toolForceOutput;
    toolDoctype = other.toolDoctype;
    toolLastSaveAsDir = other.toolLastSaveAsDir;
    profilesLoaded = other.profilesLoaded;
    return *this;
}

void TidyConfigClass::reset(uint32_t flags)
{
    const bool construct = flags & 2;
    if (!construct && !(flags & 4))
        return;
    if (construct) {
        profilesLoaded = false;
        formTop = 10;
        formLeft = 10;
        formWidth = 700;
        formHeight = 500;
    }
    this->flags = 0x0FFF0000;
    activeProfile.setString(u"Default");
    toolActiveProfile = activeProfile;
    timeout = 20;
    toolIndent = 2;
    toolWrap = 128;
    toolForceOutput.setString(u"-");
    toolDoctype.setString(u"auto");
}

} // namespace vtl
