// A style sheet, checked as `vantrel check --type css` checks it.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_css)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_CHECK_STYLE_SHEET, u"", false, u"", data, size);
    return 0;
}
