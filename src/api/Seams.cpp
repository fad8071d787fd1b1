// Until the subsystems behind them exist, these do what a fresh installation without those
// subsystems would: nothing to read, nothing to build, nothing running.
#include "api/Seams.h"

#include "api/EngineServices.h"
#include "platform/Notifier.h"
#include "platform/UrlConvert.h"

#include <string>

namespace vtl {

void attachReadProgramSettings()
{
}

void attachBuildWordSets()
{
}

void detachReleaseUnitGlobals() noexcept
{
    releaseEngineServices();
    try {
        releaseUrlUnitStringList();
    } catch (...) {
        // A pool that cannot be locked at unload is left to the process's end.
    }
}

void requestLinkCheckStop() noexcept
{
}

ValidatorBaseClass *newJobHandle()
{
    return nullptr;
}

ValidatorBaseClass *newResultHandle()
{
    return nullptr;
}

int32_t readValidatorOptions(ConfigClass &)
{
    // Nothing stored yet: the handle keeps its defaults.
    return 0;
}

int32_t loadValidatorConfiguration(int32_t)
{
    // No configuration can be loaded yet.
    return -1;
}

int32_t importOptionsFile(ConfigClass &, const char16_t *, uint32_t)
{
    return -1;
}

void rebuildLinkCheckArgs(ConfigClass &)
{
}

void dropLinkCheckArgsOf(ConfigClass &) noexcept
{
}

int showMessageDialog(std::u16string_view text, std::u16string_view caption, unsigned style,
                      std::u16string_view heading, std::u16string_view footer)
{
    // A notice has one text: heading, body and footer as paragraphs.
    std::u16string all(heading.empty() ? caption : heading);
    if (!text.empty())
        all.append(u"\n\n").append(text);
    if (!footer.empty())
        all.append(u"\n\n").append(footer);
    return notify(all, caption, style);
}

} // namespace vtl
