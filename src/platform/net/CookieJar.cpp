#include "platform/net/CookieJar.h"

#include "core/CharClass.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace vtl {

namespace {

constexpr char16_t kMonths[12][4] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                     u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};

int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Blanks and tabs, the white space of the header grammar.
std::u16string_view trimWsp(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

bool hasControl(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return (c < 0x20 && c != u'\t') || c == 0x7F; });
}

bool isIpAddress(std::u16string_view host)
{
    if (host.find(u':') != std::u16string_view::npos)
        return true; // IPv6
    int parts = 0;
    size_t digits = 0;
    for (char16_t c : host) {
        if (cc::isAsciiDigit(c)) {
            ++digits;
        } else if (c == u'.' && digits) {
            ++parts;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits && parts == 3;
}

bool domainMatches(std::u16string_view host, std::u16string_view domain)
{
    if (host == domain)
        return true;
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == u'.' &&
           !isIpAddress(host);
}

bool pathMatches(std::u16string_view requestPath, std::u16string_view cookiePath)
{
    if (requestPath == cookiePath)
        return true;
    if (!requestPath.starts_with(cookiePath))
        return false;
    return cookiePath.ends_with(u'/') || requestPath[cookiePath.size()] == u'/';
}

std::u16string defaultPath(std::u16string_view uriPath)
{
    if (uriPath.empty() || uriPath.front() != u'/')
        return u"/";
    size_t last = uriPath.rfind(u'/');
    if (last == 0)
        return u"/";
    return std::u16string(uriPath.substr(0, last));
}

bool isDelimiter(char16_t c)
{
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// Leading digits of a token (at most maxDigits, at least minDigits) followed by nothing or a
// non-digit; their value in out.
bool leadingNumber(std::u16string_view token, size_t minDigits, size_t maxDigits, int &out, size_t *used = nullptr)
{
    size_t n = 0;
    int value = 0;
    while (n < token.size() && cc::isAsciiDigit(token[n])) {
        if (++n > maxDigits)
            return false;
        value = value * 10 + (token[n - 1] - u'0');
    }
    if (n < minDigits)
        return false;
    out = value;
    if (used)
        *used = n;
    return true;
}

bool parseTime(std::u16string_view token, int &h, int &m, int &s)
{
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        size_t used = 0;
        if (!leadingNumber(token, 1, 2, parts[i], &used))
            return false;
        token.remove_prefix(used);
        if (i < 2) {
            if (token.empty() || token.front() != u':')
                return false;
            token.remove_prefix(1);
        }
    }
    h = parts[0];
    m = parts[1];
    s = parts[2];
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

struct Attributes {
    bool hasExpires = false;
    int64_t expires = 0;
    bool hasMaxAge = false;
    int64_t maxAge = 0;
    bool hasDomain = false;
    std::u16string domain;
    bool hasPath = false;
    std::u16string path;
    bool secure = false;
    bool httpOnly = false;
};

bool parseMaxAge(std::u16string_view value, int64_t &out)
{
    if (value.empty())
        return false;
    bool negative = value.front() == u'-';
    if (negative)
        value.remove_prefix(1);
    if (value.empty())
        return false;
    int64_t n = 0;
    for (char16_t c : value) {
        if (!cc::isAsciiDigit(c))
            return false;
        n = n > (INT64_MAX - 9) / 10 ? INT64_MAX : n * 10 + (c - u'0');
    }
    out = negative ? -n : n;
    return true;
}

void parseAttribute(std::u16string_view av, Attributes &attrs)
{
    std::u16string_view name = av, value;
    size_t eq = av.find(u'=');
    if (eq != std::u16string_view::npos) {
        name = av.substr(0, eq);
        value = av.substr(eq + 1);
    }
    name = trimWsp(name);
    value = trimWsp(value);
    if (cc::equalsNoCase(name, u"expires")) {
        int64_t t;
        if (parseCookieDate(value, t)) {
            attrs.hasExpires = true;
            attrs.expires = t;
        }
    } else if (cc::equalsNoCase(name, u"max-age")) {
        int64_t n;
        if (parseMaxAge(value, n)) {
            attrs.hasMaxAge = true;
            attrs.maxAge = n;
        }
    } else if (cc::equalsNoCase(name, u"domain")) {
        if (value.empty())
            return;
        if (value.front() == u'.')
            value.remove_prefix(1);
        attrs.hasDomain = true;
        attrs.domain = cc::asciiLowered(value);
    } else if (cc::equalsNoCase(name, u"path")) {
        attrs.hasPath = !value.empty() && value.front() == u'/';
        attrs.path = attrs.hasPath ? std::u16string(value) : std::u16string();
    } else if (cc::equalsNoCase(name, u"secure")) {
        attrs.secure = true;
    } else if (cc::equalsNoCase(name, u"httponly")) {
        attrs.httpOnly = true;
    }
}

} // namespace

bool splitCookieUrl(std::u16string_view url, CookieUrl &out)
{
    out = CookieUrl{};
    url = trimWsp(url);
    size_t colon = url.find(u"://");
    if (colon == std::u16string_view::npos)
        return false;
    std::u16string scheme = cc::asciiLowered(url.substr(0, colon));
    if (scheme != u"http" && scheme != u"https")
        return false;
    std::u16string_view rest = url.substr(colon + 3);
    size_t authorityEnd = rest.find_first_of(u"/?#");
    std::u16string_view authority = rest.substr(0, authorityEnd);
    std::u16string_view tail =
        authorityEnd == std::u16string_view::npos ? std::u16string_view() : rest.substr(authorityEnd);
    size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos)
        authority.remove_prefix(at + 1);
    std::u16string_view host;
    if (!authority.empty() && authority.front() == u'[') {
        size_t close = authority.find(u']');
        if (close == std::u16string_view::npos)
            return false;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(u':'));
    }
    if (host.ends_with(u'.'))
        host.remove_suffix(1);
    if (host.empty())
        return false;
    std::u16string_view path = tail.substr(0, tail.find_first_of(u"?#"));
    out.scheme = std::move(scheme);
    out.host = cc::asciiLowered(host);
    out.path = path.empty() ? std::u16string(u"/") : std::u16string(path);
    return true;
}

bool parseCookieDate(std::u16string_view text, int64_t &seconds)
{
    bool foundTime = false, foundDay = false, foundMonth = false, foundYear = false;
    int hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelimiter(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !isDelimiter(text[i]))
            ++i;
        std::u16string_view token = text.substr(start, i - start);
        if (token.empty())
            continue;
        int h, m, s, n;
        if (!foundTime && parseTime(token, h, m, s)) {
            foundTime = true;
            hour = h;
            minute = m;
            second = s;
        } else if (!foundDay && leadingNumber(token, 1, 2, n)) {
            foundDay = true;
            day = n;
        } else if (!foundMonth && token.size() >= 3 && [&] {
                       for (int k = 0; k < 12; ++k)
                           if (cc::equalIgnoreCaseN(token.data(), kMonths[k], 3)) {
                               month = k + 1;
                               return true;
                           }
                       return false;
                   }()) {
            foundMonth = true;
        } else if (!foundYear && leadingNumber(token, 2, 4, n)) {
            foundYear = true;
            year = n;
        }
    }
    if (foundYear && year >= 70 && year <= 99)
        year += 1900;
    if (foundYear && year >= 0 && year <= 69)
        year += 2000;
    if (!foundTime || !foundDay || !foundMonth || !foundYear)
        return false;
    if (day < 1 || day > daysInMonth(year, month) || year < 1601 || hour > 23 || minute > 59 || second > 59)
        return false;
    seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

bool CookieJar::setCookie(std::u16string_view header, std::u16string_view url)
{
    return setCookie(header, url, nowSeconds());
}

bool CookieJar::setCookie(std::u16string_view header, std::u16string_view url, int64_t now)
{
    CookieUrl request;
    if (!splitCookieUrl(url, request))
        return false;

    size_t semicolon = header.find(u';');
    std::u16string_view pair = header.substr(0, semicolon);
    size_t eq = pair.find(u'=');
    if (eq == std::u16string_view::npos)
        return false;
    std::u16string_view name = trimWsp(pair.substr(0, eq));
    std::u16string_view value = trimWsp(pair.substr(eq + 1));
    if (name.empty() || hasControl(name) || hasControl(value) || name.size() + value.size() > kMaxCookieBytes)
        return false;

    Attributes attrs;
    while (semicolon != std::u16string_view::npos) {
        size_t next = header.find(u';', semicolon + 1);
        parseAttribute(header.substr(semicolon + 1, next == std::u16string_view::npos ? next : next - semicolon - 1),
                       attrs);
        semicolon = next;
    }

    Cookie cookie;
    cookie.name = name;
    cookie.value = value;
    if (attrs.hasMaxAge) {
        cookie.persistent = true;
        cookie.expiry = attrs.maxAge <= 0                ? INT64_MIN
                        : attrs.maxAge > INT64_MAX - now ? kSessionExpiry - 1
                                                         : now + attrs.maxAge;
    } else if (attrs.hasExpires) {
        cookie.persistent = true;
        cookie.expiry = attrs.expires;
    }

    if (attrs.hasDomain && attrs.domain != request.host) {
        // Without a public-suffix list, a single label (such as "com") is taken for one.
        if (attrs.domain.find(u'.') == std::u16string::npos || !domainMatches(request.host, attrs.domain))
            return false;
        cookie.hostOnly = false;
        cookie.domain = attrs.domain;
    } else {
        cookie.hostOnly = true;
        cookie.domain = request.host;
    }
    cookie.path = attrs.hasPath ? attrs.path : defaultPath(request.path);
    cookie.secure = attrs.secure;
    cookie.httpOnly = attrs.httpOnly;
    cookie.creation = cookie.lastAccess = now;

    std::lock_guard guard(lock_);
    cookie.sequence = nextSequence_++;
    auto old = std::find_if(cookies_.begin(), cookies_.end(), [&](const Cookie &c) {
        return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
    });
    if (old != cookies_.end()) {
        cookie.creation = old->creation;
        cookie.sequence = old->sequence;
        cookies_.erase(old);
    }
    dropExpired(now);
    if (cookie.expiry <= now)
        return true; // a past expiry only removes
    std::u16string domain = cookie.domain;
    cookies_.push_back(std::move(cookie));
    enforceLimits(domain);
    return true;
}

std::u16string CookieJar::getCookies(std::u16string_view url)
{
    return getCookies(url, nowSeconds());
}

std::u16string CookieJar::getCookies(std::u16string_view url, int64_t now)
{
    CookieUrl request;
    if (!splitCookieUrl(url, request))
        return {};
    const bool secureRequest = request.scheme == u"https";

    std::lock_guard guard(lock_);
    dropExpired(now);
    std::vector<Cookie *> matches;
    for (Cookie &c : cookies_) {
        if (c.hostOnly ? request.host != c.domain : !domainMatches(request.host, c.domain))
            continue;
        if (!pathMatches(request.path, c.path) || (c.secure && !secureRequest))
            continue;
        matches.push_back(&c);
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Cookie *a, const Cookie *b) {
        if (a->path.size() != b->path.size())
            return a->path.size() > b->path.size();
        if (a->creation != b->creation)
            return a->creation < b->creation;
        return a->sequence < b->sequence;
    });
    std::u16string out;
    for (Cookie *c : matches) {
        c->lastAccess = now;
        if (!out.empty())
            out += u"; ";
        out += c->name;
        out += u'=';
        out += c->value;
    }
    return out;
}

void CookieJar::clearAllCookies()
{
    std::lock_guard guard(lock_);
    cookies_.clear();
}

std::vector<CookieJar::Cookie> CookieJar::cookies() const
{
    std::lock_guard guard(lock_);
    return cookies_;
}

void CookieJar::dropExpired(int64_t now)
{
    std::erase_if(cookies_, [now](const Cookie &c) { return c.expiry <= now; });
}

void CookieJar::enforceLimits(const std::u16string &domain)
{
    auto leastRecent = [this](auto keep) {
        auto victim = cookies_.end();
        for (auto it = cookies_.begin(); it != cookies_.end(); ++it)
            if (keep(*it) && (victim == cookies_.end() || it->lastAccess < victim->lastAccess ||
                              (it->lastAccess == victim->lastAccess && it->sequence < victim->sequence)))
                victim = it;
        return victim;
    };
    auto inDomain = [&domain](const Cookie &c) { return c.domain == domain; };
    while (std::count_if(cookies_.begin(), cookies_.end(), inDomain) > static_cast<ptrdiff_t>(kMaxCookiesPerDomain))
        cookies_.erase(leastRecent(inDomain));
    while (cookies_.size() > kMaxCookies)
        cookies_.erase(leastRecent([](const Cookie &) { return true; }));
}

} // namespace vtl
