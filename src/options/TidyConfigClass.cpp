/*
 * Supplies the defaults, the copying and the XML transfer of the Tidy options. reset picks the
 * extent of setDefaults from its bits, and importXml uses the same defaults as a base before it
 * reads single values over them. The two active profile names are read by importXml but not
 * written by exportXml.
 */
#include "options/TidyConfigClass.h"

#include "options/CheckerOptions.h"
#include "options/OptionXml.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

TidyConfigClass &TidyConfigClass::operator=(const TidyConfigClass &other)
{
    // Without this test a self-assignment would clear the profiles before copying them.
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
    profiles.clear();
    for (int32_t i = 0; i < other.profiles.inarray; ++i) {
        const StrStoreEx *profile = other.profiles.items[i];
        // Each list owns its records, so they are duplicated; a null entry is kept as null so that
        // profile numbers stay the same in the copy.
        profiles.append(profile ? new StrStoreEx(*profile) : nullptr);
    }
    return *this;
}

// Bit 2 wins when both are given, so 6 acts like 2; with neither bit nothing changes. The
// parameter hides the member of the same name, which setDefaults sets.
void TidyConfigClass::reset(uint32_t flags)
{
    if (flags & 2)
        setDefaults(true);
    else if (flags & 4)
        setDefaults(false);
}

// tidyPath, profilesPath and toolLastSaveAsDir are left alone in both cases.
void TidyConfigClass::setDefaults(bool all)
{
    if (all) {
        profiles.clear();
        profilesLoaded = false;
        formTop = 10;
        formLeft = 10;
        formWidth = 700;
        formHeight = 500;
    }
    flags = 0x0FFF0000;
    activeProfile.setString(u"Default");
    toolActiveProfile = activeProfile;
    timeout = 20;
    toolIndent = 2;
    toolWrap = 128;
    toolForceOutput.setString(u"-");
    toolDoctype.setString(u"auto");
}

void TidyConfigClass::importXml(const QzNodeClassW &element)
{
    using namespace optionxml;
    if (has(element, u"resettodefault")) {
        // The loaded profiles stay.
        setDefaults(false);
        formTop = 10;
        formLeft = 10;
        formWidth = 700;
        formHeight = 500;
    }
    readText(element, u"toolactiveprofile", toolActiveProfile);
    readText(element, u"activeprofile", activeProfile);
    readFlags(element, u"tidyflags", flags);
    // Only a value taken from the element is clamped; otherwise the current timeout stays as it
    // is.
    if (readInt(element, u"timeout", timeout))
        timeout = clampTimeoutSeconds(timeout);
    readInt(element, u"toolindent", toolIndent);
    readInt(element, u"toolwrap", toolWrap);
    readText(element, u"toolforceoutput", toolForceOutput);
    readText(element, u"tooldoctype", toolDoctype);
}

void TidyConfigClass::exportXml(QzNodeClassW &element) const
{
    using namespace optionxml;
    writeUnsigned(element, u"tidyflags", flags);
    writeSigned(element, u"timeout", timeout);
    writeText(element, u"tooldoctype", toolDoctype);
    writeText(element, u"toolforceoutput", toolForceOutput);
    writeSigned(element, u"toolindent", toolIndent);
    writeSigned(element, u"toolwrap", toolWrap);
}

} // namespace vtl
