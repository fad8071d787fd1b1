// Tests of link values (href, src and the URL contents of meta elements): fragment-only links,
// links to a folder's default document, addresses joined by semicolons, backslashes, doubled
// slashes in the path, and URLs that must parse and meet demands on scheme, query and fragment.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

// After leading HTML white space, "#".
bool isFragmentOnlyLink(std::u16string_view link) noexcept;

// A link that ends with a default document name ("index.html" and the like) right after a "/" or
// as the whole link. name gets the name as the list spells it, recommended the link without it
// ("./" when nothing is left).
bool findDefaultDocumentName(std::u16string_view link, StrStoreW &name, StrStoreW &recommended);

// Two "@" with a ";" and a "." between them and no ",", before any "?": e-mail addresses
// separated by semicolons, where a mailto: link wants commas.
bool hasSemicolonSeparatedAddresses(std::u16string_view link) noexcept;

// A backslash, unless the link is a drive path (C:\...) or a javascript: link.
bool hasBackslashInLink(std::u16string_view link) noexcept;
// A "//" in the path: not the one after the scheme, not one in the query or fragment, not the
// "://" of a URL inside the link.
bool hasDoubledSlashInPath(std::u16string_view link) noexcept;

// What a URL must be besides parsing.
namespace urldemand {
constexpr uint32_t kTrim = 0x1; // HTML white space at both ends is removed first
constexpr uint32_t kHttpOrHttps = 0x2;
constexpr uint32_t kNoQuery = 0x4;
constexpr uint32_t kNoFragment = 0x8;
constexpr uint32_t kHttps = 0x10;
constexpr uint32_t kResolve = 0x20;     // a relative URL resolves against the document's base
constexpr uint32_t kBaseElement = 0x40; // the URL is a "base" element's href
} // namespace urldemand
class UrlStoreW;
// The URL parses without complaint against the base (may be null) and meets the demands;
// otherwise details gets the parser's complaints or what it fails.
bool checkUrlDemands(std::u16string_view link, uint32_t demands, StrStoreW &details, const UrlStoreW *base = nullptr);

} // namespace vtl
