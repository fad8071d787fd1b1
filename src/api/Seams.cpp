// Until the subsystems behind them exist, these do what a fresh installation without those
// subsystems would: nothing to read, nothing to build, nothing running.
#include "api/Seams.h"

#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "api/JobClass.h"
#include "messages/ResultClass.h"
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
    return new JobClass;
}

ValidatorBaseClass *newResultHandle()
{
    return new ResultClass;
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

int32_t startLinkCheckJob(ConfigClass &, int32_t jobHandle, uint32_t)
{
    // No link checker to take the job over: the job goes as a refused one would.
    if (HandleTable *table = handleTable())
        table->release(jobHandle);
    return VTLReportDllError(-1, u"VTLRunJob", u"link checking is not available");
}

int32_t runToolJob(JobArgsClass &)
{
    return VTLReportDllError(-1, u"VTLRunJob", u"this tool is not available");
}

void announceValidationResult(JobArgsClass &)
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
