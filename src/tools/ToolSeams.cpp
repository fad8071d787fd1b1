/*
 * Refuses every HTML Tidy job with kToolNotAvailable, leaving the reason in the error status when
 * there is a job.
 */
#include "tools/ToolSeams.h"

#include "engine/JobClass.h"

namespace vtl {

namespace {

int32_t refuse(JobArgsClass &args, const char16_t *text)
{
    if (args.job)
        args.job->errorStatus.addError(ErrorStoreW::kTextOnlyCode, text);
    return kToolNotAvailable;
}

} // namespace

int32_t runTidyToolJob(JobArgsClass &args)
{
    return refuse(args, u"the HTML Tidy tool is not available");
}

} // namespace vtl
