// The base URL of the document's relative URL values, for the URL check of attribute values.
#include "engine/attributes/AttributeChecker.h"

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

const UrlStoreW *AttributeChecker::valueUrlBase()
{
    if (state_.baseElementUrl && !(state_.baseElementUrl->flags & UrlStoreW::kParseFailed))
        return state_.baseElementUrl.get();
    return documentAddressBase();
}

const UrlStoreW *AttributeChecker::documentAddressBase()
{
    if (state_.documentAddress)
        return state_.documentAddress;
    state_.documentAddressUrl = std::make_unique<UrlStoreW>();
    // The address the host gave comes first (its job variable "documentaddress", else job string
    // 8004); then the file's own URL; then the stand-in.
    StrStoreW given;
    if (const StrStoreW *variable = host_.variableText(u"documentaddress"))
        given = *variable;
    if (given.isEmpty())
        host_.jobString(8004, given);
    UrlStoreW *file = host_.jobDocumentUrl();
    if (!(given.isNotEmpty() && state_.documentAddressUrl->parse(given.getString(), nullptr) &&
          state_.documentAddressUrl->hasRelativeScheme())) {
        if (file && !(file->flags & UrlStoreW::kParseFailed) && file->hasRelativeScheme())
            state_.documentAddressUrl->parse(file->serialize(given, UrlStoreW::kNoFragment, nullptr).getString(),
                                             nullptr);
        else
            state_.documentAddressUrl->parse(kStandInAddress, nullptr);
    }
    keepSchemeAndHost(*state_.documentAddressUrl);
    state_.documentAddress = state_.documentAddressUrl.get();
    return state_.documentAddress;
}

void AttributeChecker::takeBaseElementHref(std::u16string_view href)
{
    if (state_.baseElementSeen)
        return;
    const UrlStoreW *address = documentAddressBase();
    state_.baseElementSeen = true;
    StrStoreW text(href);
    text.trimHtmlWhitespace(0);
    state_.baseElementUrl = std::make_unique<UrlStoreW>();
    if (state_.baseElementUrl->parse(text.getString(), address))
        keepSchemeAndHost(*state_.baseElementUrl);
}

} // namespace vtl
