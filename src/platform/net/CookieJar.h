// The engine-wide HTTP cookie store: cookies that the host hands over, sent back by the link
// checker with its requests. The rules are those of RFC 6265 (domain and host-only matching,
// path matching, expiry, the secure attribute); a domain attribute without an inner dot is
// refused unless it names the request host itself, as there is no public-suffix list here.
//
// Every public operation holds the jar's own lock for its whole run, so the host's thread and
// the link-check thread may use one jar.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

// The parts of a URL that cookies care about: scheme (lower case), host (ASCII lower case,
// without brackets, port or user info) and path (from the first "/" up to "?" or "#").
struct CookieUrl {
    std::u16string scheme;
    std::u16string host;
    std::u16string path;
};

// Splits an http: or https: URL; false for any other scheme or an empty host.
bool splitCookieUrl(std::u16string_view url, CookieUrl &out);

// A cookie-date of RFC 6265 as seconds since 1970; false when the text is not one.
bool parseCookieDate(std::u16string_view text, int64_t &seconds);

class CookieJar {
public:
    static constexpr int64_t kSessionExpiry = INT64_MAX;
    // Bounds of the store: a cookie larger than kMaxCookieBytes (name and value, UTF-16 units)
    // is refused; beyond the per-domain or total counts the least recently used go first.
    static constexpr size_t kMaxCookieBytes = 4096;
    static constexpr size_t kMaxCookiesPerDomain = 50;
    static constexpr size_t kMaxCookies = 3000;

    struct Cookie {
        std::u16string name;
        std::u16string value;
        std::u16string domain; // the request host itself for a host-only cookie
        std::u16string path;
        int64_t expiry = kSessionExpiry; // seconds since 1970
        int64_t creation = 0;
        int64_t lastAccess = 0;
        uint64_t sequence = 0; // orders cookies created in the same second
        bool hostOnly = true;
        bool secure = false;
        bool httpOnly = false;
        bool persistent = false;
    };

    // Takes a Set-Cookie header value as received from url. False when the cookie was refused
    // (no name-value pair, a bad URL, a domain that does not cover the host); a cookie that
    // has already expired is accepted and only removes its stored namesake.
    bool setCookie(std::u16string_view header, std::u16string_view url);
    bool setCookie(std::u16string_view header, std::u16string_view url, int64_t now);

    // The value of the Cookie request header for url ("a=1; b=2"), empty when none applies.
    std::u16string getCookies(std::u16string_view url);
    std::u16string getCookies(std::u16string_view url, int64_t now);

    void clearAllCookies();
    // The cookies held, expired ones included until the next use drops them.
    std::vector<Cookie> cookies() const;

private:
    void dropExpired(int64_t now);
    void enforceLimits(const std::u16string &domain);

    mutable std::mutex lock_;
    std::vector<Cookie> cookies_;
    uint64_t nextSequence_ = 0;
};

} // namespace vtl
