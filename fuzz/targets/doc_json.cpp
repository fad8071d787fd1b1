// A JSON document, checked as `vantrel check --type json` checks it.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_json)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_CHECK_JSON, u"", false, u"", data, size);
    return 0;
}
