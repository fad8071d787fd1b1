// The URL parser. An input of two lines is a base and a URL read against it; one line is a URL
// on its own. What was parsed is written out again.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/StrStoreW.h"
#include "platform/url/UrlStoreW.h"

VANTREL_FUZZ_TARGET(url)
{
    const std::u16string text = vtl::fuzz::textOf(data, size);
    const size_t split = text.find(u'\n');
    vtl::UrlStoreW base;
    const bool hasBase = split != std::u16string::npos && base.parse(text.substr(0, split).c_str(), nullptr);
    const std::u16string address = split == std::u16string::npos ? text : text.substr(split + 1);
    vtl::UrlStoreW url;
    url.parse(address.c_str(), hasBase ? &base : nullptr);
    vtl::StrStoreW out;
    uint32_t flags = 0;
    url.serialize(out, 0, &flags);
    url.serialize(out, vtl::UrlStoreW::kNoFragment | vtl::UrlStoreW::kHostAsStored, &flags);
    return 0;
}
