/*
 * Tests link texts for questionable forms by searching their characters, and for validity by
 * parsing them as URLs. The text tests keep no state and do not depend on each other; they share
 * small search helpers in which "not found" is npos, the largest size_t. checkUrlDemands is the
 * one test that parses: it looks at the parser's complaints first, then at the demands in a fixed
 * order, and stops at the first failure.
 */
#include "validators/LinkValues.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "platform/url/UrlStoreW.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl {

namespace {

constexpr size_t npos = std::u16string_view::npos;

// Tried in this order: "index.htm" goes before "index.html", which it is no suffix of.
constexpr std::u16string_view kDefaultDocuments[] = {u"index.htm", u"index.html", u"index.asp",  u"index.php",
                                                     u"index.jsp", u"index.wml",  u"default.htm"};

bool isJavaScriptLink(std::u16string_view link) noexcept
{
    return cc::startsWithNoCase(link, u"javascript:");
}

// npos is greater than any position, so callers can write a < b to mean "a exists and comes before
// b" once b has been found.
size_t findFrom(std::u16string_view text, std::u16string_view part, size_t from) noexcept
{
    return from > text.size() ? npos : text.find(part, from);
}

size_t findFirstOf(std::u16string_view text, std::u16string_view chars, size_t from) noexcept
{
    return from > text.size() ? npos : text.find_first_of(chars, from);
}

bool endsWithNoCase(std::u16string_view text, std::u16string_view suffix) noexcept
{
    // The size test must come first: for a shorter text the subtraction would wrap round and
    // substr would throw out of a noexcept function.
    return text.size() >= suffix.size() && cc::equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool isEmptyOrAbsent(const StrStoreW *part) noexcept
{
    return !part || part->isEmpty();
}

} // namespace

bool isFragmentOnlyLink(std::u16string_view link) noexcept
{
    size_t i = 0;
    while (i < link.size() && cc::isHtmlSpace(link[i]))
        ++i;
    return i < link.size() && link[i] == u'#';
}

bool findDefaultDocumentName(std::u16string_view link, StrStoreW &name, StrStoreW &recommended)
{
    for (const std::u16string_view document : kDefaultDocuments) {
        if (!endsWithNoCase(link, document))
            continue;
        const std::u16string_view rest = link.substr(0, link.size() - document.size());
        // The name must be a whole path segment: "a/index.html" leaves "a/", which is recommended,
        // while "myindex.html" leaves "my" and is no match.
        if (!rest.empty() && rest.back() != u'/')
            return false;
        name = document;
        recommended = rest.empty() ? std::u16string_view(u"./") : rest;
        return true;
    }
    return false;
}

bool hasSemicolonSeparatedAddresses(std::u16string_view link) noexcept
{
    if (link.find(u';') == npos || (!link.empty() && link[0] == u'?'))
        return false;
    const size_t query = link.find(u'?');
    size_t at = link.find(u'@');
    while (at != npos) {
        const size_t next = findFrom(link, u"@", at + 1);
        if (next == npos)
            return false;
        const size_t semicolon = findFrom(link, u";", at + 1);
        const size_t dot = findFrom(link, u".", at + 1);
        const size_t comma = findFrom(link, u",", at + 1);
        if (semicolon < next && dot < next && (comma == npos || comma > next) && (query == npos || next < query))
            return true;
        if (query != npos && next >= query)
            return false;
        at = next;
    }
    return false;
}

bool hasBackslashInLink(std::u16string_view link) noexcept
{
    if (isJavaScriptLink(link) || link.find(u'\\') == npos)
        return false;
    const bool drivePath = link.size() >= 3 && cc::isAsciiLetter(link[0]) && link[1] == u':' && link[2] == u'\\';
    return !drivePath;
}

bool hasDoubledSlashInPath(std::u16string_view link) noexcept
{
    if (isJavaScriptLink(link))
        return false;
    // Starting at 1 passes over the leading "//" of a link that names a host without a scheme.
    size_t start = 1;
    if (cc::startsWithNoCase(link, u"file:")) {
        start = link.find_first_not_of(u'/', 5);
        if (start == npos)
            return false;
    } else {
        const size_t scheme = cc::findNoCase(link, u"://");
        if (scheme != npos && scheme <= 20)
            start = scheme + 2;
    }
    size_t slashes = findFrom(link, u"//", start);
    while (slashes != npos) {
        const size_t queryOrFragment = findFirstOf(link, u"?#", start);
        if (queryOrFragment <= slashes)
            return false;
        // A "//" that belongs to "://" has its colon one position earlier; such a pair is stepped
        // over and the search goes on behind it.
        const size_t inner = findFrom(link, u"://", start);
        if (inner == npos || inner + 1 != slashes)
            return true;
        start = inner + 2;
        slashes = findFrom(link, u"//", start);
    }
    return false;
}

namespace {

// The parser repeats a complaint for every character it finds wrong; the reader needs it once.
void keepFirstOfEachComplaint(StrStoreW &complaints)
{
    constexpr std::u16string_view kSeparator = u"; ";
    // The copy must outlive the loop, since the entries of kept are views into it. "a; b; a"
    // becomes "a; b", in the order of first appearance.
    const std::u16string all(complaints.view());
    std::vector<std::u16string_view> kept;
    std::u16string joined;
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(kSeparator, start);
        if (end == std::u16string::npos)
            end = all.size();
        const std::u16string_view one(all.data() + start, end - start);
        if (std::find(kept.begin(), kept.end(), one) == kept.end()) {
            if (!kept.empty())
                joined += kSeparator;
            joined += one;
            kept.push_back(one);
        }
        start = end + kSeparator.size();
    }
    complaints = std::u16string_view(joined);
}

} // namespace

bool checkUrlDemands(std::u16string_view link, uint32_t demands, StrStoreW &details, const UrlStoreW *base)
{
    StrStoreW text(link);
    if ((demands & urldemand::kTrim) && !link.empty() &&
        (cc::isHtmlSpace(link.front()) || cc::isHtmlSpace(link.back())))
        text.trimHtmlWhitespace(0);
    UrlStoreW url;
    const bool parsed = url.parse(text.getString(), base);
    // Parsing may succeed and still leave errors in url.status; both cases fail. Without a status,
    // details stays empty.
    if (!parsed || (url.status && url.status->hasError())) {
        details.clear();
        if (url.status)
            keepFirstOfEachComplaint(url.status->getErrorText(details));
        return false;
    }
    // The URL Standard has no valid URL with a user name or password in it: an "@" in the authority
    // is an error even where every character of the user info is a URL code point.
    if (url.flags & UrlStoreW::kSeenAt) {
        details = u"it includes credentials (a user name or password)";
        return false;
    }
    if ((demands & urldemand::kHttpOrHttps) && !url.schemeIs(u"http") && !url.schemeIs(u"https")) {
        details = u"not http or https";
        return false;
    }
    if ((demands & urldemand::kNoQuery) && !isEmptyOrAbsent(url.query)) {
        details = u"contains a query string";
        return false;
    }
    if ((demands & urldemand::kNoFragment) && !isEmptyOrAbsent(url.fragment)) {
        details = u"contains a fragment identifier";
        return false;
    }
    if ((demands & urldemand::kHttps) && !url.schemeIs(u"https")) {
        details = u"not https";
        return false;
    }
    return true;
}

} // namespace vtl
