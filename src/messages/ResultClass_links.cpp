// The result's base for the links of the checked document, and the resolution of those links
// against it: by the URL parser while the base is an address of its own, by the path processor
// once the path maps have put the document on a web site or into another folder.
#include "messages/ResultClass.h"

#include "core/CharClass.h"
#include "options/PathMapping.h"
#include "platform/text/CharacterReferences.h"
#include "platform/files/PathProcessor.h"
#include "platform/url/UrlConvert.h"
#include "platform/url/UrlStoreW.h"

namespace vtl {

namespace {

void trimDocumentUrl(StrStoreW &url)
{
    url.trimWhitespace(0);
}

int32_t mapDocumentUrl(const StrStoreW &url, StrStoreW &mappedPath, StrStoreW &target, uint32_t &flags)
{
    return ApplyPathMapping(mappedPath, url.getString(), target, &flags, 0) ? 1 : 0;
}

constexpr int32_t kParsedLink = 2014072500;
constexpr int32_t kUnparsedLink = -2014072501;
constexpr char16_t kNoBase[] = u"[can't compute; base URL not available]";

} // namespace

constinit DocumentUrlServices documentUrlServices{&trimDocumentUrl, &mapDocumentUrl};

void ResultClass::setDocumentUrl(const char16_t *text)
{
    urlOptions[0] = kDefaultUrlOptions;
    urlOptions[1] = 0;
    urlOptions[2] = 0;
    if (!parsedUrl)
        parsedUrl = std::make_unique<UrlStoreW>();
    // A local path stands at its file address.
    StrStoreW fileUrl;
    const bool local = text && (text[0] == u'/' || isLocalFilePath(text)) && pathToFileUrl(fileUrl, text);
    parsedUrl->parse(local ? fileUrl.getString() : text, nullptr);
    documentUrl = text ? text : u"";
    mappedUrl.clear();
    if (documentUrl.isNotEmpty() && documentUrlServices.normalise)
        documentUrlServices.normalise(documentUrl);
    if (!documentUrlServices.applyPathMapping)
        return;
    StrStoreW mappedPath, target;
    uint32_t mappingFlags = 0;
    urlOptions[2] = documentUrlServices.applyPathMapping(documentUrl, mappedPath, target, mappingFlags);
    if (urlOptions[2] > 0) {
        documentUrl = std::move(mappedPath);
        mappedUrl = std::move(target);
        if (mappingFlags & DocumentUrlServices::kMapRootLinks)
            urlOptions[0] |= kRootLinksToMappingTarget;
        if (mappingFlags & DocumentUrlServices::kKeepLinkSlashes)
            urlOptions[1] |= kRootLinksToMappingTarget;
    }
}

int32_t ResultClass::resolveDocumentLink(std::u16string_view link, StrStoreW &out)
{
    StrStoreW text(link);
    decodeCharacterReferences(text, 0);
    text.trimWhitespace(0);
    return resolveLink(text.view(), out);
}

int32_t ResultClass::resolveLink(std::u16string_view link, StrStoreW &out)
{
    out.clear();
    if (cc::startsWithNoCase(link, u"data:") || cc::startsWithNoCase(link, u"mailto:")) {
        out = link;
        return 0;
    }
    const StrStoreW text(link);
    const bool mapped = urlOptions[2] > 0;
    // A parse error is a parse that fails; the parser's complaints about a URL it could read
    // do not stop the resolution.
    const bool parsedBase = parsedUrl && !(parsedUrl->flags & UrlStoreW::kParseFailed);
    if (!scratchUrl)
        scratchUrl = std::make_unique<UrlStoreW>();
    if (parsedBase && !mapped) {
        if (!scratchUrl->parse(text.getString(), parsedUrl.get()))
            return linkStatus = kUnparsedLink;
        scratchUrl->serialize(out, 0, nullptr);
        return linkStatus = out.isEmpty() ? kUnparsedLink : kParsedLink;
    }
    scratchUrl->clear();
    const uint32_t flags = static_cast<uint32_t>(urlOptions[0]) & ~static_cast<uint32_t>(urlOptions[1]);
    if (documentUrl.isNotEmpty()) {
        const bool rootRelative = link.size() >= 1 && link[0] == u'/' && !(link.size() >= 2 && link[1] == u'/');
        if (mapped && (urlOptions[0] & kRootLinksToMappingTarget) && rootRelative) {
            StrStoreW fromRoot(u".");
            fromRoot << link;
            linkStatus = resolveRelativeLink(out, mappedUrl.getString(), fromRoot.getString(), flags);
        } else {
            linkStatus = resolveRelativeLink(out, documentUrl.getString(), text.getString(), flags);
        }
    } else {
        linkStatus = resolveRelativeLink(out, kNoBase, text.getString(), flags | pathopt::kKeepUnresolved);
    }
    if (linkStatus < 0)
        out.clear();
    return linkStatus;
}

} // namespace vtl
