// A text list of links, checked as `vantrel check` checks standard input; the marker line
// makes it a link list whatever follows.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_linklist)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_VALIDATE, u"VTLJOBTYPELINKCHECKTEXTLIST\n", true, u"", data, size);
    return 0;
}
