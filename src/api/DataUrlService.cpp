// The link checker's data: URL check as the value checks ask for it: on a record of its own,
// never added to the link array.
#include "api/LinkChecking.h"

#include "core/CharClass.h"
#include "engine/values/LinkCheckerServices.h"
#include "linkcheck/LinkClass.h"

namespace vtl {

namespace {

void checkDataUrl(const StrStoreW &url, uint32_t options, bool checkMediaType, DataUrlFindings &out)
{
    // The programs ask about every URL of a page, and nearly none is a data: URL: what the check
    // finds in those is known without making a link record.
    if (!cc::startsWithNoCase(url.view(), u"data:")) {
        out.resultCategory = linkverdict::kBad;
        out.resultText = LinkClass::notDataUriMessage(options);
        out.contentType.clear();
        out.mediaTypeProblem = false;
        out.mediaTypeText.clear();
        return;
    }
    LinkClass link;
    link.SetString_NoCS(url.getString(), LinkClass::kVerbatim);
    link.checkDataUri(url, options);
    out.resultCategory = link.getResultCategory();
    link.getStringLocked(out.resultText, LinkClass::kMessage);
    link.getStringLocked(out.contentType, LinkClass::kMediaType);
    out.mediaTypeProblem = false;
    out.mediaTypeText.clear();
    if (!checkMediaType || out.contentType.isEmpty())
        return;
    LinkClass typed;
    typed.SetString_NoCS(url.getString(), LinkClass::kVerbatim);
    typed.setStringLocked(out.contentType.getString(), LinkClass::kContentType);
    int32_t level = 1;
    StrStoreW status;
    typed.checkExpectedMediaType(level, status);
    if (level == 2) {
        out.mediaTypeProblem = true;
        typed.getStringLocked(out.mediaTypeText, LinkClass::kMessage);
    }
}

} // namespace

void installDataUrlService()
{
    linkCheckerServices().checkDataUrl = &checkDataUrl;
}

} // namespace vtl
