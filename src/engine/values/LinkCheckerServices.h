// What the value checks ask of the link checker: its check of a "data:" URL. The link checker
// fills the table once, at library attach; while an entry is empty, the check it stands for
// accepts every value.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// What the link checker found in a data: URL.
struct DataUrlFindings {
    // The link's result category: 3 means broken; result text says why.
    int32_t resultCategory = 1;
    StrStoreW resultText;
    // The media type the URL names; empty when it names none.
    StrStoreW contentType;
    // The verdict of the media-type check (when it was asked for): a problem, and its text.
    bool mediaTypeProblem = false;
    StrStoreW mediaTypeText;
};

struct LinkCheckerServices {
    // Options: LinkClass::checkDataUri's (kDataUriBrief, kDataUriCharacters). checkMediaType:
    // judge the media type too, when the URL names one.
    void (*checkDataUrl)(const StrStoreW &url, uint32_t options, bool checkMediaType, DataUrlFindings &out) = nullptr;
};

LinkCheckerServices &linkCheckerServices() noexcept;

} // namespace vtl
