// A robots.txt file, checked as `vantrel check --type robots` checks it.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_robots)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_CHECK_ROBOTS_TXT, u"", false, u"", data, size);
    return 0;
}
