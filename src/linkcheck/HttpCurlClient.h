// The HTTP transport of a link-check run over libcurl: one multi handle on the run's thread, whose
// poll is the run's wait and whose finished transfers are the run's events, and one client per
// pool slot. curl follows no redirect itself: each hop is recorded and requested anew, so that
// credentials and cookies go only where they belong.
#pragma once

#include "linkcheck/LinksArrayControlClass.h"
#include "linkcheck/TVTLLinkCheckThread.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace vtl {

class HttpCurlClient;
struct CurlLibrary;

// What one request asks for; texts in UTF-8.
struct LinkHttpRequest {
    std::string url;
    bool get = false;
    // Unset: no User-Agent header.
    bool sendUserAgent = true;
    std::string userAgent;
    bool sendCredentials = false;
    std::string userName;
    std::string password;
    std::string acceptLanguage;
    // "host:port", or empty for a direct connection.
    std::string proxy;
    std::string proxyUserName;
    std::string proxyPassword;
    // The whole transfer, redirects included, is given up after this.
    int32_t timeoutSeconds = 65;
};

// What the server answered to the last hop.
struct LinkHttpAnswer {
    int32_t statusCode = 0;
    std::string reasonPhrase;
    int64_t contentLength = -1;
    std::string contentType;
    std::string location;
    // 0, or the failure of the transfer (the reason phrase then says what it was).
    int32_t errorCode = 0;
};

// What the link record does with a client's events.
class LinkHttpEvents {
public:
    virtual ~LinkHttpEvents() = default;
    virtual void onLocationChange(HttpCurlClient &client) = 0;
    virtual void onLocationChangeExceeded(HttpCurlClient &client) = 0;
    virtual void onRequestDone(HttpCurlClient &client, bool get, int32_t errorCode) = 0;
    // The Cookie header for a hop's URL; empty for none.
    virtual std::string cookiesFor(const std::string &url) = 0;
};

class HttpCurlTransport : public LinkEventSource {
public:
    static constexpr int kMaxHops = 20;
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr long kBodyBufferBytes = 16 * 1024;
    // The reason phrase of a transfer curl gave up for time.
    static constexpr char kTimedOutPhrase[] = "Connection timed out (Error #10060)";
    // The reason phrase of an answer whose headers were cut off.
    static constexpr char kHeadersCutPhrase[] = "The connection closed before the end of the answer's headers.";

    // Raises when libcurl or its multi handle is not there.
    HttpCurlTransport();
    ~HttpCurlTransport() override;
    HttpCurlTransport(const HttpCurlTransport &) = delete;
    HttpCurlTransport &operator=(const HttpCurlTransport &) = delete;

    void wait(uint32_t ms) override;
    void wake() noexcept override;
    bool dispatchOne() override;

    // A CA file trusted instead of the system's, connections only to loopback addresses, and an
    // address taken for a public one: for tests that run their own servers.
    std::string trustedCaFile;
    bool loopbackOnly = false;
    std::string addressTakenAsPublic;

private:
    friend class HttpCurlClient;
    void start(HttpCurlClient &client);
    void remove(HttpCurlClient &client) noexcept;
    void queueCompletion(HttpCurlClient &client);
    void forget(HttpCurlClient &client) noexcept;
    // Moves the transfers curl reports finished to finished_.
    void collectFinished();

    struct Finished {
        HttpCurlClient *client;
        int result;
    };

    const CurlLibrary &curl_;
    CURLM *multi_ = nullptr;
    // Clients whose completion waits to be handed to their link.
    std::deque<HttpCurlClient *> done_;
    // Transfers that ended and wait to be looked at.
    std::deque<Finished> finished_;
};

class HttpCurlClient : public LinkHttpClient {
public:
    HttpCurlClient() = default;
    ~HttpCurlClient() override;

    bool isIdle() const override { return !busy_; }
    // The completion reports the abort, with the error code of an aborted transfer.
    void abort() override;

    // Sends the request through the transport; the events go to the handler. Raises when the
    // request cannot be started.
    void send(HttpCurlTransport &transport, const LinkHttpRequest &request, LinkHttpEvents &events,
              std::shared_ptr<HttpCurlTransport> keepAlive);

    const LinkHttpRequest &request() const noexcept { return request_; }
    const LinkHttpAnswer &answer() const noexcept { return answer_; }
    // The URL of the hop now under way.
    const std::string &currentUrl() const noexcept { return currentUrl_; }
    // The user name sent with the last hop; empty when none was.
    const std::string &userNameSent() const noexcept { return userNameSent_; }

    // The transfer's callbacks.
    size_t takeHeader(const char *data, size_t size);
    size_t takeBody(size_t size);
    // The socket of a connection the hop may make; CURL_SOCKET_BAD for one it may not.
    int openSocket(int family, int type, int protocol, const void *address);

private:
    friend class HttpCurlTransport;
    void startHop();
    void finishTransfer(int result);
    void complete();
    void release() noexcept;

    std::shared_ptr<HttpCurlTransport> transport_;
    LinkHttpEvents *events_ = nullptr;
    CURL *easy_ = nullptr;
    curl_slist *headers_ = nullptr;
    LinkHttpRequest request_;
    LinkHttpAnswer answer_;
    std::string currentUrl_;
    std::string originOfLink_;
    std::string userNameSent_;
    char errorText_[256] = {};
    size_t headerBytes_ = 0;
    int hops_ = 0;
    // The link's first hop reached a public address: later hops may reach no other kind.
    bool firstHopPublic_ = false;
    // The address a hop was refused, as text; empty when none was.
    std::string refusedAddress_;
    bool busy_ = false;
    bool inMulti_ = false;
    bool bodyTaken_ = false;
    bool headersTooLong_ = false;
    // The blank line that ends the last answer's headers came.
    bool headersEnded_ = false;
};

// The scheme, host and port of an absolute http(s) URL in lower case ("http://a.org:80"); empty
// for anything else. Credentials go only to hops of the same origin as the link.
std::string httpOriginOf(const std::string &url);

// Whether an address (numeric text, IPv4 or IPv6) is one of the public internet: not loopback,
// private, link-local, shared (carrier-grade NAT), unspecified, documentation, benchmark,
// multicast or reserved; an IPv4 address inside an IPv6 one (mapped, compatible, NAT64, 6to4)
// counts as itself. A redirect from a public address may lead to public addresses only, so that
// a page cannot make the check reach into the user's own network.
bool isPublicAddress(const std::string &numeric) noexcept;

} // namespace vtl
