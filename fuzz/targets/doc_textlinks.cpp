// Text with links in it, checked as `vantrel check` checks standard input; the marker line
// makes it text with links whatever follows.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_textlinks)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_VALIDATE, u"VTLJOBTYPELINKCHECKTEXTRANDOM\n", true, u"", data, size);
    return 0;
}
