#include "platform/net/HttpClientSettings.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/StringArrayStore.h"
#include "core/TextSearch.h"
#include "core/Utf.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vtl {

HttpClientSettings::HttpClientSettings()
{
    setDefaults();
}

HttpClientSettings::HttpClientSettings(const HttpClientSettings &other)
{
    *this = other;
}

HttpClientSettings &HttpClientSettings::operator=(const HttpClientSettings &other)
{
    if (this == &other)
        return *this;
    userAgent = other.userAgent;
    proxyHost = other.proxyHost;
    proxyPassword = other.proxyPassword;
    proxyPort = other.proxyPort;
    proxyUsername = other.proxyUsername;
    flags = other.flags;
    return *this;
}

void HttpClientSettings::setDefaults()
{
    proxyPort = u"80";
    flags = kDefaultFlags;
    userAgent.clear();
    userAgent = kDefaultUserAgent;
}

namespace {

std::atomic<const ProxyOptionsSource *> optionsSource{nullptr};

std::u16string decimal(int32_t value)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

const char *environmentValue(const char *lower, const char *upper)
{
    const char *value = std::getenv(lower);
    if ((!value || !*value) && upper)
        value = std::getenv(upper);
    return value && *value ? value : nullptr;
}

// "scheme://user:password@host:port/path" as "host:port" (the credentials are dropped here:
// this path never hands them on). A missing port takes the one libcurl would use. IPv6
// literals cannot be written in the list form and are left out.
std::u16string proxyEntryFromUrl(std::string_view value)
{
    std::u16string_view scheme;
    std::u16string text = fromUtf8(value);
    std::u16string_view t = text;
    while (!t.empty() && cc::isSpace(t.front()))
        t.remove_prefix(1);
    const size_t schemeEnd = t.find(u"://");
    if (schemeEnd != std::u16string_view::npos) {
        scheme = t.substr(0, schemeEnd);
        t.remove_prefix(schemeEnd + 3);
    }
    t = t.substr(0, t.find_first_of(u"/?#"));
    const size_t at = t.rfind(u'@');
    if (at != std::u16string_view::npos)
        t.remove_prefix(at + 1);
    while (!t.empty() && cc::isSpace(t.back()))
        t.remove_suffix(1);
    if (t.empty() || t.front() == u'[' || t.find_first_of(u";=") != std::u16string_view::npos)
        return {};
    const size_t colon = t.find(u':');
    if (colon != std::u16string_view::npos)
        return std::u16string(t);
    std::u16string entry(t);
    entry += cc::startsWithNoCase(scheme, u"https") && scheme.size() == 5 ? u":443" : u":1080";
    return entry;
}

// The host of a URL, without user information, port or brackets.
std::u16string_view urlHost(std::u16string_view url) noexcept
{
    const size_t schemeEnd = url.find(u"://");
    if (schemeEnd != std::u16string_view::npos)
        url.remove_prefix(schemeEnd + 3);
    url = url.substr(0, url.find_first_of(u"/?#"));
    const size_t at = url.rfind(u'@');
    if (at != std::u16string_view::npos)
        url.remove_prefix(at + 1);
    if (!url.empty() && url.front() == u'[') {
        const size_t close = url.find(u']');
        return url.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
    }
    return url.substr(0, url.find(u':'));
}

} // namespace

void setProxyOptionsSource(const ProxyOptionsSource *source) noexcept
{
    optionsSource.store(source);
}

int parseProxyHostPort(ProxyEntry &entry, const char16_t *text)
{
    if (!text)
        return 0;
    const std::u16string_view t(text);
    const size_t stop = t.find_first_of(u":;");
    const std::u16string_view host = t.substr(0, stop);
    if (host.find(u'=') != std::u16string_view::npos || host.empty())
        return 0;
    entry.host = host;
    entry.port = -1;
    if (stop != std::u16string_view::npos && t[stop] == u':')
        entry.port = wideToLong(text + stop + 1, nullptr);
    return 1;
}

int findProxyForScheme(ProxyEntry &entry, const StrStoreW &list, const char16_t *scheme)
{
    if (scheme && *scheme) {
        StrStoreW key(scheme);
        key.appendChar(u'=');
        const int at = findStoreInTextNoCase(list.getString(), key, 0);
        if (at < 0)
            return 0;
        return parseProxyHostPort(entry, list.getString() + at + key.length());
    }
    StringArrayStore pieces;
    pieces.split(list.getString(), u';',
                 StringArrayStore::kSplitSkipEmpty | StringArrayStore::kSplitCollapse | StringArrayStore::kSplitTrim);
    for (uint32_t i = 0; i < pieces.walkLength(); ++i) {
        const StringArrayItem *piece = pieces.at(i);
        if (piece && !piece->text.containsChar(u'='))
            return parseProxyHostPort(entry, piece->text.getString());
    }
    return 0;
}

int chooseProxyForUrl(ProxyEntry &entry, const StrStoreW &list, const StrStoreW &url)
{
    if (!list.containsChar(u';') && !list.containsChar(u'='))
        return parseProxyHostPort(entry, list.getString());
    const std::u16string_view u = url.view();
    const char16_t *scheme;
    if (u.empty() || cc::startsWithNoCase(u, u"http:"))
        scheme = u"http";
    else if (cc::startsWithNoCase(u, u"https:"))
        scheme = u"https";
    else if (cc::startsWithNoCase(u, u"ftp:"))
        scheme = u"ftp";
    else
        return 0;
    if (findProxyForScheme(entry, list, scheme))
        return 1;
    return findProxyForScheme(entry, list, u"");
}

void readSystemProxySettings(SystemProxySettings &settings)
{
    struct Source {
        const char *lower;
        const char *upper; // HTTP_PROXY is not read: CGI hosts set it from a request header.
        const char16_t *key;
    };
    static constexpr Source kSources[] = {
        {"http_proxy", nullptr, u"http="},
        {"https_proxy", "HTTPS_PROXY", u"https="},
        {"ftp_proxy", "FTP_PROXY", u"ftp="},
        {"all_proxy", "ALL_PROXY", u""},
    };
    std::u16string list;
    for (const Source &source : kSources) {
        const char *value = environmentValue(source.lower, source.upper);
        if (!value)
            continue;
        const std::u16string entry = proxyEntryFromUrl(value);
        if (entry.empty())
            continue;
        if (!list.empty())
            list += u';';
        list += source.key;
        list += entry;
    }
    settings.server = std::u16string_view(list);
    settings.enabled = !list.empty();
    const char *bypass = environmentValue("no_proxy", "NO_PROXY");
    settings.bypass = std::u16string_view(bypass ? fromUtf8(bypass) : std::u16string());
}

bool isProxyBypassed(const StrStoreW &bypass, const StrStoreW &url)
{
    const std::u16string_view host = urlHost(url.view());
    std::u16string_view rest = bypass.view();
    while (!rest.empty()) {
        const size_t comma = rest.find(u',');
        std::u16string_view item = rest.substr(0, comma);
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
        while (!item.empty() && cc::isSpace(item.front()))
            item.remove_prefix(1);
        while (!item.empty() && cc::isSpace(item.back()))
            item.remove_suffix(1);
        if (item == u"*")
            return true;
        if (!item.empty() && item.front() == u'[') {
            const size_t close = item.find(u']');
            item = item.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
        } else if (std::count(item.begin(), item.end(), u':') == 1) {
            item = item.substr(0, item.find(u':'));
        }
        while (!item.empty() && item.front() == u'.')
            item.remove_prefix(1);
        if (item.empty() || host.size() < item.size())
            continue;
        if (cc::equalsNoCase(host, item))
            return true;
        // A domain covers its sub-domains.
        if (host.size() > item.size()) {
            const size_t dot = host.size() - item.size() - 1;
            if (host[dot] == u'.' && cc::equalsNoCase(host.substr(dot + 1), item))
                return true;
        }
    }
    return false;
}

void applySystemProxySettings(HttpClientProxy *client, int32_t handle)
{
    if (!client)
        return;
    client->proxy.clear();
    client->proxyPort.clear();
    client->proxyUsername.clear();
    client->proxyPassword.clear();
    const ProxyOptionsSource *source = optionsSource.load();
    HttpClientSettings settings;
    if (handle < 0 || !source || !source->httpSettings(handle, settings))
        return;
    const int32_t flags = settings.flags;
    if (flags & HttpClientSettings::kUseSystemProxy) {
        SystemProxySettings system;
        readSystemProxySettings(system);
        if (!system.enabled || system.server.isEmpty() || isProxyBypassed(system.bypass, client->url))
            return;
        ProxyEntry entry;
        if (chooseProxyForUrl(entry, system.server, client->url) && entry.host.isNotEmpty() && entry.port >= 0) {
            client->proxy = entry.host;
            client->proxyPort = std::u16string_view(decimal(entry.port));
        }
        return;
    }
    if (flags & HttpClientSettings::kUseOptionsProxy) {
        client->proxy = settings.proxyHost;
        client->proxyPort = settings.proxyPort;
        client->proxyUsername = settings.proxyUsername;
        client->proxyPassword = settings.proxyPassword;
    }
}

} // namespace vtl
