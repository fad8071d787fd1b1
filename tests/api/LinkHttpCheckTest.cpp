// Web links checked against servers on this machine: redirects, method retries, credentials and
// cookies by origin, time-outs, the configuration's hook and HTTPS trust.
#include <httplib.h>

#include "api/ConfigClass.h"
#include "api/LinkCheckTestUtil.h"
#include "config/CfgStore.h"
#include "linkcheck/HttpCurlClient.h"
#include "support/ApiTestUtil.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

namespace vtl::test {
namespace {

struct LoggedRequest {
    std::string method, path, host, authorization, cookie, userAgent;
    bool hasUserAgent = false;
    int remotePort = 0;
};

// A certificate for 127.0.0.1 and localhost that signs itself, written as PEM files.
bool writeTestCertificate(const std::string &certFile, const std::string &keyFile)
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    if (!key || !cert)
        return false;
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600 * 24);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto &[nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    FILE *c = std::fopen(certFile.c_str(), "w");
    FILE *k = std::fopen(keyFile.c_str(), "w");
    const bool ok =
        c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c)
        std::fclose(c);
    if (k)
        std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

class LinkHttpCheckTest : public AttachedEngine {
protected:
    static void SetUpTestSuite()
    {
        server_ = new httplib::Server;
        server_->set_keep_alive_max_count(1000);
        routes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        serverThread_ = new std::thread([] { server_->listen_after_bind(); });
    }

    static void TearDownTestSuite()
    {
        server_->stop();
        serverThread_->join();
        delete serverThread_;
        delete server_;
    }

    void SetUp() override
    {
        AttachedEngine::SetUp();
        state().linkArray.httpLoopbackOnly = true;
        clearLog();
        validator = newLinkValidator(0);
    }

    static void routes(httplib::Server &s)
    {
        s.set_logger([](const httplib::Request &request, const httplib::Response &) {
            std::lock_guard lock(logMutex_);
            log_.push_back({request.method, request.path, request.get_header_value("Host"),
                            request.get_header_value("Authorization"), request.get_header_value("Cookie"),
                            request.get_header_value("User-Agent"), request.has_header("User-Agent"),
                            request.remote_port});
        });
        const auto redirect = [](const char *to, int status) {
            return [to, status](const httplib::Request &, httplib::Response &response) {
                response.status = status;
                response.set_header("Location", to);
            };
        };
        const auto ok = [](const httplib::Request &, httplib::Response &response) {
            response.set_content("<p>ok</p>", "text/html");
        };
        for (const char *path : {"/c", "/ok.html", "/private/x", "/cookie", "/plain"}) {
            s.Get(path, ok);
        }
        s.Get("/a", redirect("/b", 301));
        s.Get("/b", redirect("/c", 302));
        s.Get("/loop", redirect("/loop", 302));
        s.Get("/moved.html", redirect("/ok.html", 301));
        s.Get("/gone", [](const httplib::Request &, httplib::Response &response) { response.status = 410; });
        s.Get("/m405", [](const httplib::Request &request, httplib::Response &response) {
            if (request.method == "HEAD")
                response.status = 405;
            else
                response.set_content("ok", "text/plain");
        });
        s.Get("/auth", [](const httplib::Request &request, httplib::Response &response) {
            if (request.get_header_value("Authorization") == "Basic YW5uOnB3") {
                response.set_content("ok", "text/plain");
                return;
            }
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"test\"");
        });
        s.Get("/away", [](const httplib::Request &, httplib::Response &response) {
            response.status = 302;
            response.set_header("Location", "http://localhost:" + std::to_string(port_) + "/auth");
        });
        s.Get("/slow", [](const httplib::Request &, httplib::Response &response) {
            ++slowRequests_;
            std::this_thread::sleep_for(std::chrono::seconds(5));
            response.set_content("late", "text/plain");
        });
    }

    static void clearLog()
    {
        std::lock_guard lock(logMutex_);
        log_.clear();
    }
    static std::vector<LoggedRequest> requestsFor(const std::string &path)
    {
        std::lock_guard lock(logMutex_);
        std::vector<LoggedRequest> out;
        for (const LoggedRequest &r : log_)
            if (r.path == path)
                out.push_back(r);
        return out;
    }

    static std::string url(const std::string &path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    ConfigClass &options()
    {
        return *static_cast<ConfigClass *>(findHandle(validator, ValidatorBaseClass::kValidator));
    }

    // Adds the links and runs one check of them to its end.
    void check(const std::vector<std::string> &paths)
    {
        for (const std::string &path : paths)
            ASSERT_GE(VTLSetString3W(VTL_LINK_ADD, fromUtf8(url(path)).c_str()), 0) << path;
        ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    }

    int32_t code(const std::string &path) { return VTLGetInteger5EZW(VTL_LINK_CODE_OF, fromUtf8(url(path)).c_str()); }
    std::string text(int32_t id, const std::string &path)
    {
        const char16_t *t = VTLGetString5W(id, fromUtf8(url(path)).c_str());
        return t ? u8(t) : std::string("(null)");
    }

    int32_t validator = -1;
    static inline httplib::Server *server_ = nullptr;
    static inline std::thread *serverThread_ = nullptr;
    static inline int port_ = 0;
    // Requests that reached /slow; its log entry comes only when it answers.
    static inline std::atomic<int> slowRequests_{0};
    static inline std::mutex logMutex_;
    static inline std::vector<LoggedRequest> log_;
};

TEST_F(LinkHttpCheckTest, RedirectsAreFollowedHopByHopAndDescribed)
{
    check({"/a", "/loop"});
    EXPECT_EQ(code("/a"), 4);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/a"), "200 - OK [redirected]");
    EXPECT_EQ(text(VTL_LINK_MESSAGE, "/a"), "2 redirections to: \"" + url("/b") +
                                                "\" (301 - 'Moved Permanently' redirect), \"" + url("/c") +
                                                "\" (302 - 'Found' temporary redirect).");
    // A permanent redirect on the way is good, or a warning where the host shows warnings.
    SetCurrentConfig(options());
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, fromUtf8(url("/a")).c_str()), 2);
    EXPECT_EQ(VTLSetFlag2(VTL_EF_ENGINE, 0x8, 1), 0);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, fromUtf8(url("/a")).c_str()), 4) << "a warning when shown";
    VTLSetFlag2(VTL_EF_ENGINE, 0x8, 0);

    EXPECT_EQ(code("/loop"), 5);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/loop"), "[too many redirects]");
    EXPECT_TRUE(text(VTL_LINK_MESSAGE, "/loop").starts_with("20 redirections (too many) to: "))
        << text(VTL_LINK_MESSAGE, "/loop");
    // HEAD first, then the one GET retry: 21 requests each.
    const auto loop = requestsFor("/loop");
    ASSERT_EQ(loop.size(), 42u);
    EXPECT_EQ(loop.front().method, "HEAD");
    EXPECT_EQ(loop.back().method, "GET");
    EXPECT_EQ(loop.front().userAgent, "Vantrel v4 Engine 2025 (https://www.tessorolabs.example/)");
    // Hops to one server go over kept-alive connections, not one connection per request.
    std::set<int> connections;
    for (const LoggedRequest &r : loop)
        connections.insert(r.remotePort);
    EXPECT_LE(connections.size(), 3u);
}

TEST_F(LinkHttpCheckTest, AFailedHeadIsAskedAgainWithGetUnlessTheResourceIsGone)
{
    check({"/m405", "/gone", "/missing"});
    EXPECT_EQ(code("/m405"), 4);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/m405"), "200 - OK");
    const auto m405 = requestsFor("/m405");
    ASSERT_EQ(m405.size(), 2u);
    EXPECT_EQ(m405[0].method, "HEAD");
    EXPECT_EQ(m405[1].method, "GET");

    EXPECT_EQ(code("/gone"), 5);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/gone"), "410 - Gone");
    EXPECT_EQ(text(VTL_LINK_MESSAGE, "/gone"),
              "Resource has been permanently removed. There is no forwarding address.");
    EXPECT_EQ(requestsFor("/gone").size(), 1u);

    EXPECT_EQ(code("/missing"), 5);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/missing"), "404 - Not Found");
    EXPECT_EQ(requestsFor("/missing").size(), 2u);
}

TEST_F(LinkHttpCheckTest, CredentialsAndCookiesGoOnlyToTheirOrigin)
{
    for (const char *path : {"/auth", "/away"}) {
        const int32_t index = VTLSetString3W(VTL_LINK_ADD, fromUtf8(url(path)).c_str());
        ASSERT_GE(index, 0);
        ASSERT_EQ(VTLSetString7W(VTL_LINK_USER_NAME, static_cast<uint32_t>(index), u"ann"), 0);
        ASSERT_EQ(VTLSetString7W(VTL_LINK_PASSWORD, static_cast<uint32_t>(index), u"pw"), 0);
        VTLSetFlag6(VTL_LINK_FLAGS, index, VTL_LINK_HAS_CREDENTIALS, 1);
    }
    VTLSetCookie(u"s=1; Path=/", fromUtf8(url("/")).c_str());
    check({"/cookie"});

    EXPECT_EQ(code("/auth"), 4);
    bool sentBasic = false;
    for (const LoggedRequest &r : requestsFor("/auth"))
        sentBasic |= r.authorization == "Basic YW5uOnB3" && r.cookie == "s=1";
    EXPECT_TRUE(sentBasic);

    EXPECT_EQ(code("/away"), 5);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/away"), "401 - Unauthorized [redirected]");
    EXPECT_EQ(text(VTL_LINK_MESSAGE, "/away"),
              "1 redirection to: \"http://localhost:" + std::to_string(port_) +
                  "/auth\" (302 - 'Found' temporary redirect). The server may require valid authorization (via a "
                  "username and password) to access this document.");
    // The hops to the other origin (localhost), HEAD and GET, carried neither the password nor the cookie.
    size_t otherOrigin = 0;
    for (const LoggedRequest &r : requestsFor("/auth")) {
        if (r.host.starts_with("localhost")) {
            ++otherOrigin;
            EXPECT_TRUE(r.authorization.empty());
            EXPECT_TRUE(r.cookie.empty());
        }
    }
    EXPECT_EQ(otherOrigin, 2u);
    const auto cookie = requestsFor("/cookie");
    ASSERT_EQ(cookie.size(), 1u);
    EXPECT_EQ(cookie[0].cookie, "s=1");
}

TEST(PublicAddresses, OnlyThePublicInternetIsPublic)
{
    for (const char *address : {"8.8.8.8", "93.184.216.34", "100.63.255.255", "100.128.0.1", "172.32.0.1",
                                "2606:4700::1111", "::ffff:8.8.8.8", "64:ff9b::808:808", "2002:808:808::1"})
        EXPECT_TRUE(isPublicAddress(address)) << address;
    for (const char *address : {"127.0.0.1",
                                "127.255.0.9",
                                "10.1.2.3",
                                "172.16.0.1",
                                "172.31.255.255",
                                "192.168.0.1",
                                "169.254.169.254",
                                "100.64.0.1",
                                "0.0.0.0",
                                "224.0.0.1",
                                "255.255.255.255",
                                "198.18.0.1",
                                "192.0.2.1",
                                "::",
                                "::1",
                                "::ffff:127.0.0.1",
                                "::ffff:10.0.0.1",
                                "::127.0.0.1",
                                "64:ff9b::7f00:1",
                                "2002:7f00:1::1",
                                "fe80::1",
                                "fc00::1",
                                "fd12:3456::1",
                                "fec0::1",
                                "ff02::1",
                                "2001:db8::1",
                                "",
                                "localhost"})
        EXPECT_FALSE(isPublicAddress(address)) << address;
}

// A redirect from a public address into loopback, private or link-local addresses, in whatever
// form the address is written, is a broken link with the reason, and what listens there
// receives nothing. Links written with such addresses, and redirects among them, are checked
// as ever (every other test here).
TEST_F(LinkHttpCheckTest, ARedirectFromAPublicAddressNeverReachesThisMachine)
{
    // What listens on 127.0.0.1 and must hear nothing.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    // The "public" server: 127.0.0.2, which this test takes for a public address.
    const std::vector<std::string> targets = {
        "http://127.0.0.1:" + port + "/",  "http://2130706433:" + port + "/", "http://0x7f.1:" + port + "/",
        "http://0177.0.0.1:" + port + "/", "http://localhost:" + port + "/",  "http://[::ffff:127.0.0.1]:" + port + "/",
        "http://[::1]:" + port + "/",
    };
    httplib::Server outside;
    for (size_t i = 0; i < targets.size(); ++i)
        outside.Get("/to" + std::to_string(i), [&, i](const httplib::Request &, httplib::Response &response) {
            response.status = 302;
            response.set_header("Location", targets[i]);
        });
    outside.Get("/hop", [](const httplib::Request &, httplib::Response &response) {
        response.status = 301;
        response.set_header("Location", "/here");
    });
    outside.Get("/here", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("ok", "text/plain");
    });
    const int outsidePort = outside.bind_to_any_port("127.0.0.2");
    ASSERT_GT(outsidePort, 0);
    std::thread serving([&] { outside.listen_after_bind(); });
    state().linkArray.httpAddressTakenAsPublic = "127.0.0.2";

    const auto outsideUrl = [&](const std::string &path) {
        return fromUtf8("http://127.0.0.2:" + std::to_string(outsidePort) + path);
    };
    for (size_t i = 0; i < targets.size(); ++i)
        ASSERT_GE(VTLSetString3W(VTL_LINK_ADD, outsideUrl("/to" + std::to_string(i)).c_str()), 0);
    ASSERT_GE(VTLSetString3W(VTL_LINK_ADD, outsideUrl("/hop").c_str()), 0);
    ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    outside.stop();
    serving.join();
    state().linkArray.httpAddressTakenAsPublic.clear();

    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i]);
        const std::u16string link = outsideUrl("/to" + std::to_string(i));
        EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, link.c_str()), 5);
        const char16_t *status = VTLGetString5W(VTL_LINK_STATUS, link.c_str());
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(u8(status).starts_with("Redirected from a public address to ")) << u8(status);
        EXPECT_NE(u8(status).find(", a loopback, private or link-local address, which is not checked."),
                  std::string::npos)
            << u8(status);
    }
    // A redirect within the public address is followed.
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, outsideUrl("/hop").c_str()), 4);

    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "a connection reached the listener";
    ::close(listener);
}

TEST_F(LinkHttpCheckTest, ASlowAnswerTimesOutAtTheSetLimit)
{
    options().linkChecking.httpTimeout = 1;
    slowRequests_ = 0;
    const auto start = std::chrono::steady_clock::now();
    check({"/slow"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code("/slow"), 5);
    EXPECT_TRUE(text(VTL_LINK_STATUS, "/slow").starts_with("timed out in ")) << text(VTL_LINK_STATUS, "/slow");
    EXPECT_LT(took, std::chrono::seconds(6));
    // A HEAD that timed out is not asked again with GET, which would wait as long again.
    EXPECT_EQ(slowRequests_.load(), 1);
}

// A server that gives every connection the same bytes, whatever it asks, and closes it.
class RawAnswerServer {
public:
    explicit RawAnswerServer(std::string answer) : answer_(std::move(answer))
    {
        listener_ = listenOnLoopback(port_, 8);
        if (listener_ < 0)
            return;
        thread_ = std::thread([this] {
            for (;;) {
                const int connection = ::accept(listener_, nullptr, nullptr);
                if (connection < 0)
                    return;
                std::string request;
                char buffer[4096];
                while (request.find("\r\n\r\n") == std::string::npos) {
                    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                    if (n <= 0)
                        break;
                    request.append(buffer, static_cast<size_t>(n));
                }
                ::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
                ::close(connection);
            }
        });
    }
    ~RawAnswerServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

private:
    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(LinkHttpCheckTest, AnAnswerCutOffInItsHeadersIsBroken)
{
    const struct {
        const char *answer;
        int32_t code;
        const char *status;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Le", 5, "The connection closed before the end of the answer's headers."},
        {"HTTP/1.1 200 OK\r\n", 5, "The connection closed before the end of the answer's headers."},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n", 5,
         "The connection closed before the end of the answer's headers."},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n", 5,
         "The connection closed before the end of the answer's headers."},
        // The blank line ends the headers: a body cut short is not looked at.
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 0\r\n\r\n", 4, "200 - OK"},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n", 4, "200 - OK"},
    };
    for (const auto &c : cases) {
        RawAnswerServer server(c.answer);
        const std::u16string link = fromUtf8(server.url());
        VTLSetString3W(VTL_LINK_ADD, link.c_str());
        ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
        EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, link.c_str()), c.code) << c.answer;
        const char16_t *status = VTLGetString5W(VTL_LINK_STATUS, link.c_str());
        EXPECT_EQ(status ? u8(status) : "(null)", c.status) << c.answer;
    }
}

TEST_F(LinkHttpCheckTest, TheHookMayRewriteTheResult)
{
    options().ensureCfgStore();
    options().cfgStore->setConfigString(
        5, u"function onLinkChecked_HTTP() { if (strpos($olc_lasturl, \"/private\") >= 0) { $olc_statusint = 5; "
           u"$olc_statusstring = \"Blocked by policy\"; } }");
    check({"/private/x", "/plain"});
    EXPECT_EQ(code("/private/x"), 5);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/private/x"), "Blocked by policy");
    EXPECT_EQ(code("/plain"), 4);
    EXPECT_EQ(text(VTL_LINK_STATUS, "/plain"), "200 - OK");
}

TEST_F(LinkHttpCheckTest, HttpsTrustsOnlyWhatItIsTold)
{
    TempDir dir;
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    ASSERT_TRUE(writeTestCertificate(cert, key));
    httplib::SSLServer secure(cert.c_str(), key.c_str());
    secure.Get("/s",
               [](const httplib::Request &, httplib::Response &response) { response.set_content("ok", "text/plain"); });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&secure] { secure.listen_after_bind(); });
    VTLSetFlag(validator, VTL_VF_LINK_CHECKING, 0x8, 1);
    const std::string link = "https://127.0.0.1:" + std::to_string(port) + "/s";

    VTLSetString3W(VTL_LINK_ADD, fromUtf8(link).c_str());
    ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, fromUtf8(link).c_str()), 5) << "not trusted by the system";

    state().linkArray.httpTrustedCaFile = cert;
    const std::string trusted = "https://localhost:" + std::to_string(port) + "/s";
    VTLSetString3W(VTL_LINK_ADD, fromUtf8(trusted).c_str());
    ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    EXPECT_EQ(VTLGetInteger5EZW(VTL_LINK_CODE_OF, fromUtf8(trusted).c_str()), 4);
    EXPECT_EQ(u8(VTLGetString5W(VTL_LINK_STATUS, fromUtf8(trusted).c_str())), "200 - OK");
    state().linkArray.httpTrustedCaFile.clear();
    secure.stop();
    serving.join();
}

} // namespace
} // namespace vtl::test
