// The base URL of the document's relative URL values, for the URL check of attribute values.
#include "engine/ValEngineClass.h"

namespace vtl {

namespace {

// Where a document has no address (a text given without a file name or an address), its
// relative URLs are still read as a web page's would be.
constexpr const char16_t *kStandInAddress = u"http://localhost/";

// What the parser finds in a relative URL depends on its base's scheme and host alone; the path,
// which every relative URL would copy, is let go.
void keepSchemeAndHost(UrlStoreW &url)
{
    url.setPath(nullptr);
    url.setQuery(nullptr);
    delete url.fragment;
    url.fragment = nullptr;
}

} // namespace

const UrlStoreW *ValEngineClass::valueUrlBase()
{
    if (baseElementUrl && !(baseElementUrl->flags & UrlStoreW::kParseFailed))
        return baseElementUrl.get();
    return documentAddressBase();
}

const UrlStoreW *ValEngineClass::documentAddressBase()
{
    if (documentAddress)
        return documentAddress;
    documentAddressUrl = std::make_unique<UrlStoreW>();
    // The address the host gave comes first (its job variable "documentaddress", else job string
    // 8004); then the file's own URL; then the stand-in.
    StrStoreW given;
    if (const StrStoreW *variable = variableText(u"documentaddress"))
        given = *variable;
    if (given.isEmpty())
        jobString(8004, given);
    UrlStoreW *file = jobArgs.job ? jobArgs.job->getDocumentUrl() : nullptr;
    if (!(given.isNotEmpty() && documentAddressUrl->parse(given.getString(), nullptr) &&
          documentAddressUrl->hasRelativeScheme())) {
        if (file && !(file->flags & UrlStoreW::kParseFailed) && file->hasRelativeScheme())
            documentAddressUrl->parse(file->serialize(given, UrlStoreW::kNoFragment, nullptr).getString(), nullptr);
        else
            documentAddressUrl->parse(kStandInAddress, nullptr);
    }
    keepSchemeAndHost(*documentAddressUrl);
    documentAddress = documentAddressUrl.get();
    return documentAddress;
}

void ValEngineClass::takeBaseElementHref(std::u16string_view href)
{
    if (baseElementSeen)
        return;
    const UrlStoreW *address = documentAddressBase();
    baseElementSeen = true;
    StrStoreW text(href);
    text.trimHtmlWhitespace(0);
    baseElementUrl = std::make_unique<UrlStoreW>();
    if (baseElementUrl->parse(text.getString(), address))
        keepSchemeAndHost(*baseElementUrl);
}

} // namespace vtl
