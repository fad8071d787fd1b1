// A cache manifest, checked as `vantrel check --type manifest` checks it.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_manifest)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_CHECK_CACHE_MANIFEST, u"", false, u"", data, size);
    return 0;
}
