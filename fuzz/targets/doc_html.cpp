// An HTML document, checked as `vantrel check --type html` checks standard input: the forced
// type is the media type text/html, whatever the content looks like.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "vantrel/vtl.h"

VANTREL_FUZZ_TARGET(doc_html)
{
    vtl::fuzz::runDocumentJob(VTL_JOB_VALIDATE, u"", false, u"text/html", data, size);
    return 0;
}
