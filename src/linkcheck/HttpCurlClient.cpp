/*
 * Requests links over HTTP with libcurl, one transfer per redirect hop, all on one multi handle.
 * send() stores the request and startHop() sets up the easy handle and adds it to the multi
 * handle. wait() drives the transfers and gathers the ended ones in finished_; dispatchOne() hands
 * them one at a time to finishTransfer(), which starts the next hop or ends in complete(). An
 * abort reaches complete() through done_ instead. After a direct first hop to a public address,
 * openSocket() gives later hops no socket to an address that is not public, except
 * addressTakenAsPublic.
 */
#include "linkcheck/HttpCurlClient.h"

#include "core/Exception.h"
#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vtl {

namespace {

// Throws instead of returning null, so the transport's curl_ reference is bound to a loaded
// library before its constructor body runs.
const CurlLibrary &loadedCurl()
{
    const CurlLibrary *curl = curlLibrary();
    if (!curl)
        throw Exception(u"The HTTP library (libcurl) could not be loaded.");
    return *curl;
}

// curl takes a return value other than the byte count as an error, so a 0 from takeHeader() stops
// the transfer.
size_t onHeader(char *data, size_t size, size_t count, void *client)
{
    return static_cast<HttpCurlClient *>(client)->takeHeader(data, size * count);
}

size_t onBody(char *, size_t size, size_t count, void *client)
{
    return static_cast<HttpCurlClient *>(client)->takeBody(size * count);
}

bool isLoopback(const curl_sockaddr &address)
{
    if (address.family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&address.addr);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (address.family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&address.addr);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
    return false;
}

// curl calls this before it connects, with the address already resolved, so the checks see where a
// hop really leads and not just its host name.
curl_socket_t openHopSocket(void *client, curlsocktype, curl_sockaddr *address)
{
    if (!client || !address)
        return CURL_SOCKET_BAD;
    return static_cast<HttpCurlClient *>(client)->openSocket(address->family, address->socktype, address->protocol,
                                                             address);
}

bool isPublicIpv4(uint32_t a) noexcept
{
    const auto in = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return !(in(0x00000000, 8) || in(0x0A000000, 8) || in(0x64400000, 10) || in(0x7F000000, 8) || in(0xA9FE0000, 16) ||
             in(0xAC100000, 12) || in(0xC0000000, 24) || in(0xC0000200, 24) || in(0xC0A80000, 16) ||
             in(0xC6120000, 15) || in(0xC6336400, 24) || in(0xCB007100, 24) || in(0xE0000000, 4) || in(0xF0000000, 4));
}

bool isPublicIpv6(const in6_addr &address) noexcept
{
    const uint8_t *b = address.s6_addr;
    const auto ipv4At = [b](int at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    };
    const auto zeros = [b](int from, int to) {
        return std::all_of(b + from, b + to, [](uint8_t x) { return x == 0; });
    };
    if (zeros(0, 10) && b[10] == 0xFF && b[11] == 0xFF)
        return isPublicIpv4(ipv4At(12)); // IPv4-mapped
    if (zeros(0, 12))
        return isPublicIpv4(ipv4At(12)); // IPv4-compatible, :: and ::1 among them
    if (b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B && zeros(4, 12))
        return isPublicIpv4(ipv4At(12)); // NAT64
    if (b[0] == 0x20 && b[1] == 0x02)
        return isPublicIpv4(ipv4At(2)); // 6to4
    if ((b[0] & 0xFE) == 0xFC || b[0] == 0xFF)
        return false; // unique local, multicast
    if (b[0] == 0xFE && (b[1] & 0xC0) != 0)
        return false; // link-local, site-local
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8)
        return false; // documentation
    if (b[0] == 0x01 && zeros(1, 8))
        return false; // discard
    return true;
}

// Gives an empty text for a family other than IPv4 and IPv6, which isPublicAddress() then turns
// down.
std::string numericText(const curl_sockaddr &address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(&address.addr)->sin_addr, text, sizeof text);
    else if (address.family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(&address.addr)->sin6_addr, text, sizeof text);
    return text;
}

std::string lowerAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

bool isPublicAddress(const std::string &numeric) noexcept
{
    in_addr v4{};
    in6_addr v6{};
    if (::inet_pton(AF_INET, numeric.c_str(), &v4) == 1)
        return isPublicIpv4(ntohl(v4.s_addr));
    if (::inet_pton(AF_INET6, numeric.c_str(), &v6) == 1)
        return isPublicIpv6(v6);
    // Text that is no numeric address, a host name or an empty text included, does not count as
    // public.
    return false;
}

std::string httpOriginOf(const std::string &url)
{
    const std::string lower = lowerAscii(url.substr(0, std::min<size_t>(url.size(), 8)));
    const size_t schemeEnd = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
    if (!schemeEnd)
        return {};
    size_t end = url.find_first_of("/?#", schemeEnd);
    if (end == std::string::npos)
        end = url.size();
    std::string authority = url.substr(schemeEnd, end - schemeEnd);
    // User information ends at the last @ and is no part of the origin.
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    authority = lowerAscii(authority);
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // Colons inside the brackets of an IPv6 address are no port separator: in "[::1]" the last
    // colon is at 3, before the bracket at 4, so the default port is added; in "[::1]:8080" it is
    // at 5.
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    if (!hasPort)
        authority += schemeEnd == 7 ? ":80" : ":443";
    return lower.substr(0, schemeEnd) + authority;
}

// --- The transport

HttpCurlTransport::HttpCurlTransport() : curl_(loadedCurl())
{
    multi_ = curl_.multi_init();
    if (!multi_)
        throw Exception(u"The HTTP library could not start a transfer set.");
}

HttpCurlTransport::~HttpCurlTransport()
{
    // Clients outlive no transport: each holds it alive while it has a request.
    curl_.multi_cleanup(multi_);
}

void HttpCurlTransport::wait(uint32_t ms)
{
    // Events already waiting must not be held up by the poll.
    if (!done_.empty() || !finished_.empty())
        return;
    int running = 0;
    // Moves newly added transfers on before polling; if one ends right here, it can be dispatched
    // without waiting.
    curl_.multi_perform(multi_, &running);
    collectFinished();
    if (!finished_.empty())
        return;
    curl_.multi_poll(multi_, nullptr, 0, static_cast<int>(ms), nullptr);
    curl_.multi_perform(multi_, &running);
    collectFinished();
}

// Ends a poll under way in wait(); curl allows this call from another thread.
void HttpCurlTransport::wake() noexcept
{
    curl_.multi_wakeup(multi_);
}

void HttpCurlTransport::collectFinished()
{
    int left = 0;
    // The message belongs to curl and does not outlast the removal of its handle, so the client
    // and the result are copied out.
    while (CURLMsg *message = curl_.multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        HttpCurlClient *client = nullptr;
        curl_.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char **>(&client));
        if (client)
            finished_.push_back({client, static_cast<int>(message->data.result)});
    }
}

// Handles at most one event per call and returns whether there was one. Aborted clients in done_
// come before ended transfers.
bool HttpCurlTransport::dispatchOne()
{
    if (!done_.empty()) {
        HttpCurlClient *client = done_.front();
        // Taken out before complete(), since its handler may destroy the client and the queue must
        // not keep a pointer to it.
        done_.pop_front();
        client->complete();
        return true;
    }
    if (finished_.empty()) {
        int running = 0;
        curl_.multi_perform(multi_, &running);
        collectFinished();
    }
    if (finished_.empty())
        return false;
    const Finished next = finished_.front();
    finished_.pop_front();
    next.client->finishTransfer(next.result);
    return true;
}

void HttpCurlTransport::start(HttpCurlClient &client)
{
    if (curl_.multi_add_handle(multi_, client.easy_) != CURLM_OK)
        throw Exception(u"The HTTP request could not be started.");
    // Set only after curl accepted the handle, so remove() does not take out one that was not
    // added.
    client.inMulti_ = true;
}

void HttpCurlTransport::remove(HttpCurlClient &client) noexcept
{
    if (client.inMulti_) {
        curl_.multi_remove_handle(multi_, client.easy_);
        client.inMulti_ = false;
    }
    // A result gathered but not yet looked at has to go too, or dispatchOne() would hand it to a
    // client that was aborted or destroyed.
    std::erase_if(finished_, [&client](const Finished &f) { return f.client == &client; });
}

void HttpCurlTransport::queueCompletion(HttpCurlClient &client)
{
    done_.push_back(&client);
}

// Unlike remove(), this also drops a queued completion; afterwards neither queue points to the
// client.
void HttpCurlTransport::forget(HttpCurlClient &client) noexcept
{
    remove(client);
    std::erase(done_, &client);
}

// --- The client

HttpCurlClient::~HttpCurlClient()
{
    release();
}

// The easy handle leaves the multi handle before it is cleaned up, and the header list is freed
// after the handle that refers to it. A request still under way ends without an onRequestDone().
void HttpCurlClient::release() noexcept
{
    if (transport_) {
        transport_->forget(*this);
        if (easy_)
            transport_->curl_.easy_cleanup(easy_);
        if (headers_)
            transport_->curl_.slist_free_all(headers_);
    }
    easy_ = nullptr;
    headers_ = nullptr;
    busy_ = false;
}

// keepAlive has to own the same transport as the first argument, since the later steps go through
// transport_. The handler is kept as a pointer and has to live until the request is done or the
// client is released.
void HttpCurlClient::send(HttpCurlTransport &transport, const LinkHttpRequest &request, LinkHttpEvents &events,
                          std::shared_ptr<HttpCurlTransport> keepAlive)
{
    if (busy_)
        throw Exception(u"HttpCurlClient::send(): a request is under way");
    // The old easy handle belongs to the other transport's multi handle, so it is given up while
    // transport_ still points there.
    if (transport_ && transport_.get() != &transport)
        release();
    transport_ = std::move(keepAlive);
    if (!easy_)
        easy_ = transport.curl_.easy_init();
    if (!easy_)
        throw Exception(u"The HTTP library could not make a request.");
    events_ = &events;
    request_ = request;
    currentUrl_ = request.url;
    originOfLink_ = httpOriginOf(request.url);
    hops_ = 0;
    firstHopPublic_ = false;
    answer_ = LinkHttpAnswer();
    // If this throws, busy_ is still unset: the client stays idle and the caller gets the
    // exception instead of a completion event.
    startHop();
    busy_ = true;
}

void HttpCurlClient::startHop()
{
    const CurlLibrary &curl = transport_->curl_;
    const HttpCurlTransport &t = *transport_;
    // Resetting first drops the handle's pointer to the header list before that list is freed. It
    // also keeps options of the hop before, such as credentials or a cookie, from carrying over.
    curl.easy_reset(easy_);
    if (headers_) {
        curl.slist_free_all(headers_);
        headers_ = nullptr;
    }
    answer_ = LinkHttpAnswer();
    headerBytes_ = 0;
    bodyTaken_ = false;
    headersTooLong_ = false;
    headersEnded_ = false;
    errorText_[0] = 0;

    curl.easy_setopt(easy_, CURLOPT_URL, currentUrl_.c_str());
    curl.easy_setopt(easy_, CURLOPT_PRIVATE, static_cast<void *>(this));
    curl.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // curl needs CURL_ERROR_SIZE (256) bytes here, and the buffer has to last as long as the
    // handle uses it, hence a field.
    curl.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // With following off, curl reports the target through CURLINFO_REDIRECT_URL, from which
    // finishTransfer() starts the next hop.
    curl.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    if (request_.get)
        curl.easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    else
        curl.easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    curl.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name the host; the option above requires a trusted chain.
    curl.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!t.trustedCaFile.empty())
        curl.easy_setopt(easy_, CURLOPT_CAINFO, t.trustedCaFile.c_str());
    curl.easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &openHopSocket);
    curl.easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, static_cast<void *>(this));
    refusedAddress_.clear();
    // A hop after a public first one is looked at as it connects, so it takes no connection made
    // before without that look.
    if (hops_ > 0 && firstHopPublic_ && request_.proxy.empty())
        curl.easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    // Always set: an empty text keeps curl from taking a proxy of its own from the environment.
    curl.easy_setopt(easy_, CURLOPT_PROXY, request_.proxy.c_str());
    if (!request_.proxy.empty() && !request_.proxyUserName.empty()) {
        curl.easy_setopt(easy_, CURLOPT_PROXYUSERNAME, request_.proxyUserName.c_str());
        curl.easy_setopt(easy_, CURLOPT_PROXYPASSWORD, request_.proxyPassword.c_str());
    }
    if (request_.sendUserAgent)
        curl.easy_setopt(easy_, CURLOPT_USERAGENT, request_.userAgent.c_str());
    userNameSent_.clear();
    if (request_.sendCredentials && httpOriginOf(currentUrl_) == originOfLink_) {
        curl.easy_setopt(easy_, CURLOPT_USERNAME, request_.userName.c_str());
        curl.easy_setopt(easy_, CURLOPT_PASSWORD, request_.password.c_str());
        curl.easy_setopt(easy_, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
        userNameSent_ = request_.userName;
    }
    // curl uses the list without copying it, so it stays in headers_ until the next hop or
    // release().
    if (!request_.acceptLanguage.empty())
        headers_ = curl.slist_append(headers_, ("Accept-Language: " + request_.acceptLanguage).c_str());
    if (headers_)
        curl.easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    // Asked anew with the URL of this hop, so cookies chosen for the link's host are not simply
    // repeated to a redirect's host.
    const std::string cookie = events_->cookiesFor(currentUrl_);
    if (!cookie.empty())
        curl.easy_setopt(easy_, CURLOPT_COOKIE, cookie.c_str());
    curl.easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &onHeader);
    curl.easy_setopt(easy_, CURLOPT_HEADERDATA, static_cast<void *>(this));
    curl.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &onBody);
    curl.easy_setopt(easy_, CURLOPT_WRITEDATA, static_cast<void *>(this));
    curl.easy_setopt(easy_, CURLOPT_BUFFERSIZE, HttpCurlTransport::kBodyBufferBytes);
    // curl reads 0 as no limit, so a value below 1 becomes 1 second.
    curl.easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(std::max(request_.timeoutSeconds, 1)));
    transport_->start(*this);
}

int HttpCurlClient::openSocket(int family, int type, int protocol, const void *address)
{
    const auto &where = *static_cast<const curl_sockaddr *>(address);
    // Through a proxy the proxy connects; the link's own hops are looked at only when direct.
    if (hops_ > 0 && firstHopPublic_ && request_.proxy.empty()) {
        const std::string numeric = numericText(where);
        if (!isPublicAddress(numeric) && numeric != transport_->addressTakenAsPublic) {
            // curl sees only a socket that could not be opened; finishTransfer() uses this text to
            // give the real reason.
            refusedAddress_ = numeric;
            return CURL_SOCKET_BAD;
        }
    }
    if (transport_->loopbackOnly && !isLoopback(where))
        return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the socket from being inherited by programs the process starts.
    return ::socket(family, type | SOCK_CLOEXEC, protocol);
}

size_t HttpCurlClient::takeHeader(const char *data, size_t size)
{
    // Counted over all the answers of one hop: 65536 bytes in total still pass, one more ends the
    // transfer.
    headerBytes_ += size;
    if (headerBytes_ > HttpCurlTransport::kMaxHeaderBytes) {
        headersTooLong_ = true;
        return 0;
    }
    std::string_view line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // Each answer of a transfer (an authentication round included) starts with its status line
    // and ends its headers with a blank line.
    if (line.empty()) {
        headersEnded_ = true;
    } else if (line.starts_with("HTTP/")) {
        headersEnded_ = false;
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, and the phrase is the text from
        // 13 on. A status line without a second space gives an empty phrase.
        const size_t code = line.find(' ');
        const size_t phrase = code == std::string_view::npos ? code : line.find(' ', code + 1);
        answer_.reasonPhrase = phrase == std::string_view::npos ? std::string() : std::string(line.substr(phrase + 1));
    }
    return size;
}

size_t HttpCurlClient::takeBody(size_t)
{
    // One buffer tells that the body comes; the rest is not wanted.
    bodyTaken_ = true;
    // This makes curl end the transfer with CURLE_WRITE_ERROR, which finishTransfer() does not
    // count as a failure when bodyTaken_ is set.
    return 0;
}

void HttpCurlClient::finishTransfer(int result)
{
    const CurlLibrary &curl = transport_->curl_;
    // The handle has to leave the multi handle before startHop() can reset it and add it again.
    transport_->remove(*this);
    long status = 0;
    curl.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    answer_.statusCode = static_cast<int32_t>(status);
    curl_off_t length = -1;
    curl.easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    answer_.contentLength = length;
    // The texts curl returns belong to the easy handle and do not outlast its reuse, so they are
    // copied into the answer.
    const char *type = nullptr;
    curl.easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &type);
    answer_.contentType = type ? type : "";
    const char *target = nullptr;
    curl.easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target);
    answer_.location = target ? target : "";

    // Judged once, by the address the first hop connected to; the later hops are held to that
    // result.
    if (hops_ == 0) {
        const char *ip = nullptr;
        curl.easy_getinfo(easy_, CURLINFO_PRIMARY_IP, &ip);
        const std::string numeric = ip ? ip : "";
        firstHopPublic_ = isPublicAddress(numeric) || (!numeric.empty() && numeric == transport_->addressTakenAsPublic);
    }

    const bool stoppedOnPurpose = result == CURLE_WRITE_ERROR && bodyTaken_;
    // The specific causes come before the general failure branch: curl reports a refused socket as
    // a failed connection and overlong headers as a write error, neither of which tells what
    // happened.
    if (!refusedAddress_.empty() && result != CURLE_OK) {
        answer_.errorCode = CURLE_COULDNT_CONNECT;
        answer_.reasonPhrase = "Redirected from a public address to " + refusedAddress_ +
                               ", a loopback, private or link-local address, which is not checked.";
    } else if (headersTooLong_) {
        answer_.errorCode = CURLE_WRITE_ERROR;
        answer_.reasonPhrase = "The answer's headers are longer than 64 KiB.";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        answer_.errorCode = result;
        answer_.reasonPhrase = HttpCurlTransport::kTimedOutPhrase;
    } else if (result != CURLE_OK && !stoppedOnPurpose) {
        answer_.errorCode = result;
        answer_.reasonPhrase = errorText_[0] ? errorText_ : curl.easy_strerror(static_cast<CURLcode>(result));
    } else if (!headersEnded_) {
        // curl takes a connection closed inside the headers for a complete answer.
        answer_.errorCode = CURLE_PARTIAL_FILE;
        answer_.reasonPhrase = HttpCurlTransport::kHeadersCutPhrase;
    } else if (status >= 300 && status <= 399 && status != 304 && !answer_.location.empty()) {
        // hops_ is 0 for the link itself, so up to 20 redirects are requested. A further one, met
        // with hops_ at 20, is reported and ends the request with that redirect as its answer.
        if (hops_ >= HttpCurlTransport::kMaxHops) {
            events_->onLocationChangeExceeded(*this);
            complete();
            return;
        }
        // Called before hops_, currentUrl_ and answer_ change, so the handler still sees the
        // redirecting hop and its target.
        events_->onLocationChange(*this);
        ++hops_;
        currentUrl_ = answer_.location;
        try {
            startHop();
        } catch (const std::exception &e) {
            // startHop() cleared the answer before it threw, so the failure is written afterwards.
            // No transfer is running that could report it later, so the request ends here.
            answer_.errorCode = CURLE_FAILED_INIT;
            answer_.reasonPhrase = e.what();
            complete();
        }
        return;
    }
    complete();
}

// Only queues the completion: the handler hears of it from a later dispatchOne(), and the client
// stays busy until then. An idle client is left alone.
void HttpCurlClient::abort()
{
    if (!busy_ || !transport_)
        return;
    // A client in done_ was aborted before; a second entry would complete the request twice.
    const bool queued = std::find(transport_->done_.begin(), transport_->done_.end(), this) != transport_->done_.end();
    if (queued)
        return;
    transport_->remove(*this);
    answer_.errorCode = CURLE_ABORTED_BY_CALLBACK;
    if (answer_.reasonPhrase.empty())
        answer_.reasonPhrase = "Request aborted";
    transport_->queueCompletion(*this);
}

void HttpCurlClient::complete()
{
    // Cleared before the event, so the handler finds the client idle and can send its next
    // request.
    busy_ = false;
    // The handler may hand this client's slot out again, which can destroy this client: nothing
    // of it is touched once the handler runs.
    events_->onRequestDone(*this, request_.get, answer_.errorCode);
}

} // namespace vtl
