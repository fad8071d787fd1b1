// The HTTP options of the validator (flags, the options' own proxy, User-Agent) and the proxy
// set-up of one request: either the system's proxy for the request's scheme, or the proxy
// given in the options.
//
// The system proxy is the environment's http_proxy, https_proxy, ftp_proxy and all_proxy (the
// upper-case names too, HTTP_PROXY excepted), turned into a proxy list of the form
// "http=host:port;https=host:port;host:port"; hosts matched by no_proxy go direct.
//
// Proxy user names and passwords are secrets: nothing here logs or prints them.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class HttpClientSettings {
public:
    // Flag bits read here; the others are kept and handed out with the flags word.
    static constexpr int32_t kUseOptionsProxy = 0x1;
    static constexpr int32_t kUseSystemProxy = 0x4;
    static constexpr int32_t kDefaultFlags = 0x7FFE;
    // The identification sent as User-Agent.
    static constexpr const char16_t *kDefaultUserAgent = u"Vantrel v4 Engine 2025 (https://www.tessorolabs.example/)";

    HttpClientSettings();
    HttpClientSettings(const HttpClientSettings &other);
    HttpClientSettings &operator=(const HttpClientSettings &other);

    // Port "80", the default flags and User-Agent; host, user name and password stay.
    void setDefaults();

    int32_t flags = kDefaultFlags;
    StrStoreW proxyHost;
    StrStoreW proxyPort;
    StrStoreW proxyUsername;
    StrStoreW proxyPassword;
    StrStoreW userAgent;
};

// The proxy properties of one request's HTTP client. The caller sets url before the set-up and
// reads the four proxy texts after it.
struct HttpClientProxy {
    StrStoreW url;
    StrStoreW proxy;
    StrStoreW proxyPort;
    StrStoreW proxyUsername;
    StrStoreW proxyPassword;
};

// An entry found in a proxy list: no host and port -1 at first.
struct ProxyEntry {
    StrStoreW host;
    int32_t port = -1;
};

// Where the set-up finds the HTTP settings of a validator options handle. The exports install
// theirs when the library loads; null: no handle has settings.
class ProxyOptionsSource {
public:
    virtual ~ProxyOptionsSource() = default;
    // Copies the HTTP settings of the validator with that handle into out; false when the
    // handle is no validator's.
    virtual bool httpSettings(int32_t handle, HttpClientSettings &out) const = 0;
};
void setProxyOptionsSource(const ProxyOptionsSource *source) noexcept;

// Sets the client's proxy for its url from the options of the handle; a handle without
// settings leaves it without a proxy. A null client does nothing.
void applySystemProxySettings(HttpClientProxy *client, int32_t handle);

// 1 when the list has an entry for the URL's scheme (http, https, ftp; an empty URL counts as
// http) or an entry without a scheme; a list of one "host:port" serves every URL.
int chooseProxyForUrl(ProxyEntry &entry, const StrStoreW &list, const StrStoreW &url);
// 1 when "<scheme>=" names an entry (ignoring case), or for the empty scheme when a piece
// without "=" exists.
int findProxyForScheme(ProxyEntry &entry, const StrStoreW &list, const char16_t *scheme);
// Reads "host[:port]" up to ":", ";" or the end; 0 for an empty host or one with "=".
int parseProxyHostPort(ProxyEntry &entry, const char16_t *text);

// The system's proxy settings: enabled when a proxy is set, the list as above and the no_proxy
// text.
struct SystemProxySettings {
    bool enabled = false;
    StrStoreW server;
    StrStoreW bypass;
};
void readSystemProxySettings(SystemProxySettings &settings);
// True when the URL's host is covered by a no_proxy text ("*", or comma-separated host names
// and domain suffixes, ports ignored).
bool isProxyBypassed(const StrStoreW &bypass, const StrStoreW &url);

} // namespace vtl
