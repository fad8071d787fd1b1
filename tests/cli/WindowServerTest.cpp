// The host's page server: who it answers (127.0.0.1 only, its token, its own Host and Origin), the
// headers of every answer, how events and the long-polled state pass between HTTP threads and the
// engine's thread, and the options dialog shown through it.
#include "OptionsScript.h"
#include "WebAssets.h"
#include "WindowServer.h"

#include "api/HandleTable.h"
#include "support/PrivateHome.h"
#include "ui/UiServices.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace vtl::test {
namespace {

using nlohmann::json;

struct ServedPage : ::testing::Test {
    void SetUp() override
    {
        server.stateWaitMs = 100;
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
        host = "127.0.0.1:" + std::to_string(server.port());
    }
    httplib::Result send(const std::string &method, const std::string &path, httplib::Headers headers,
                         const std::string &body = "")
    {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(std::chrono::seconds(10));
        if (method == "POST")
            return client.Post(path, headers, body, "application/json");
        return client.Get(path, headers);
    }
    httplib::Headers withToken(httplib::Headers headers = {}) const
    {
        headers.emplace("X-Vantrel-Token", server.token());
        return headers;
    }

    WindowServer server;
    std::string host;
};

TEST_F(ServedPage, AnswersOnlyItsTokenItsHostAndItsOrigin)
{
    const std::string t = "?t=" + server.token();
    const std::string other(64, 'a');
    // The page's own files, named with the token in their path.
    const std::string files = "/" + server.token() + "/";
    struct Case {
        std::string method, path;
        httplib::Headers headers;
        std::string body;
        int status;
    };
    const std::vector<Case> cases = {
        {"GET", "/" + t, {}, "", 200},
        {"GET", "/" + t, {{"Host", "localhost:" + std::to_string(server.port())}}, "", 200},
        {"GET", files + "app.js", {}, "", 200},
        {"GET", files + "app.css", {}, "", 200},
        {"GET", files + "protocol.js", {}, "", 200},
        {"GET", "/" + other + "/app.js", {}, "", 403},
        {"GET", "/" + server.token().substr(1) + "/app.js", {}, "", 403},
        {"GET", "//app.js", {}, "", 403},
        {"GET", "/app.js" + t, {}, "", 404},
        {"GET", files + "index.html", {}, "", 404},
        {"GET", files + "nothing.js", {}, "", 404},
        {"GET", files + "web/app.js", {}, "", 404},
        {"POST", files + "app.js", withToken(), "{}", 404},
        {"GET", "/", {}, "", 403},
        {"GET", "/?t=" + other, {}, "", 403},
        {"GET", "/?t=" + server.token().substr(1), {}, "", 403},
        {"GET", "/" + t, {{"Host", "evil.example:" + std::to_string(server.port())}}, "", 403},
        {"GET", "/" + t, {{"Host", "127.0.0.1"}}, "", 403},
        {"GET", "/state", withToken(), "", 200},
        {"GET", "/state" + t, {}, "", 403},
        {"GET", "/state?since=x", withToken(), "", 400},
        {"GET", "/../etc/passwd", {}, "", 404},
        {"GET", "/../etc/passwd" + t, withToken(), "", 404},
        {"GET", "/index.html" + t, {}, "", 404},
        {"GET", "/event", withToken(), "", 404},
        {"POST", "/", withToken(), "{}", 404},
        {"POST", "/event", {}, "{}", 403},
        {"POST", "/event", withToken({{"Origin", "http://evil.example"}}), "{}", 403},
        {"POST", "/event", withToken({{"Origin", "http://127.0.0.1"}}), "{}", 403},
        {"POST", "/event", withToken(), std::string(1024 * 1024, ' '), 413},
        // No window is open: taken by nobody.
        {"POST", "/event", withToken({{"Origin", "http://" + host}}), "{}", 409},
        // The page's closing word: a beacon with the token in its address, as the page's own files.
        {"POST", "/leave" + t, {{"Origin", "http://" + host}}, "", 204},
        {"POST", "/leave", withToken(), "", 403},
        {"POST", "/leave" + t, {{"Origin", "http://evil.example"}}, "", 403},
        {"GET", "/leave" + t, {}, "", 404},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        const httplib::Result answer = send(c.method, c.path, c.headers, c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        if (c.status == 403 || c.status == 404 || c.status == 413) {
            EXPECT_EQ(answer->body, "");
        }
        EXPECT_EQ(answer->get_header_value("Content-Security-Policy"), "default-src 'self'; frame-ancestors 'none'");
        EXPECT_EQ(answer->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
    }
    // The state and the scripts are sent as they are, whatever the browser accepts: compressing
    // them on the loopback costs more than it saves.
    for (const std::string &path : std::vector<std::string>{"/state", files + "app.js", files + "layout.js"}) {
        const httplib::Result plain = send("GET", path, withToken({{"Accept-Encoding", "gzip, deflate, br"}}));
        ASSERT_TRUE(plain);
        EXPECT_FALSE(plain->has_header("Content-Encoding")) << path;
    }
    // The page names its own files with the token; nothing else of the token's kind is in it.
    const httplib::Result page = send("GET", "/" + t, {});
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<script type=\"module\" src=\"" + files + "main.js\">"), std::string::npos);
    EXPECT_NE(page->body.find("href=\"" + files + "app.css\""), std::string::npos);
    EXPECT_EQ(page->body.find("{{"), std::string::npos);
}

// The page's script is a module that loads the others by relative addresses, and they import each
// other so: each one named is served, whole and as a script (a browser runs a module of no script
// type not at all).
TEST_F(ServedPage, ServesEveryModuleThePageImports)
{
    const std::string files = "/" + server.token() + "/";
    // The modules each file names, in order.
    std::map<std::string, std::vector<std::string>> names;
    std::vector<std::string> wanted{"main.js"};
    const std::regex module(R"('\./([a-z]+\.js)')");
    while (!wanted.empty()) {
        const std::string name = wanted.back();
        wanted.pop_back();
        if (names.contains(name))
            continue;
        SCOPED_TRACE(name);
        const httplib::Result answer = send("GET", files + name, {});
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/javascript; charset=utf-8");
        EXPECT_TRUE(answer->body.ends_with("\n"));
        std::vector<std::string> &named = names[name];
        for (std::sregex_iterator match(answer->body.begin(), answer->body.end(), module), end; match != end; ++match)
            named.push_back((*match)[1]);
        wanted.insert(wanted.end(), named.begin(), named.end());
    }
    // Every module the host holds is one the page loads.
    for (const WebFile &file : kPageFiles) {
        if (file.name.ends_with(".js")) {
            EXPECT_TRUE(names.contains(std::string(file.name))) << file.name;
        }
    }
    // The page's script loads each module after those it imports, so that one is fetched at a time.
    const std::vector<std::string> &order = names["main.js"];
    for (size_t i = 0; i < order.size(); ++i) {
        for (const std::string &imported : names[order[i]]) {
            const auto at = std::find(order.begin(), order.end(), imported);
            EXPECT_LT(at - order.begin(), static_cast<std::ptrdiff_t>(i)) << order[i] << " imports " << imported;
        }
    }
    const httplib::Result sheet = send("GET", files + "app.css", {});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->get_header_value("Content-Type"), "text/css; charset=utf-8");
}

// Clients that send their request head slowly, or never whole, hold few of the server's threads
// and none for long: past the bound on waiting heads they are closed at once, the page is
// answered at once while the others wait, and those are closed at the deadline for the head.
TEST(ServedPageHeads, SlowClientsAreClosedAndThePageIsAnsweredMeanwhile)
{
    WindowServer server;
    server.headDeadlineMs = 2000;
    server.endLingerMs = 0;
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    const std::string head = "GET /state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    // More than the server has threads (8).
    std::vector<int> slow;
    for (int i = 0; i < 12; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
        slow.push_back(fd);
    }
    // One of them goes on with a header line now and then, as a slow client would.
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        while (trickling) {
            ::send(slow[0], "X-A: b\r\n", 8, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Whether the server closed the connection, waiting at most so long for it.
    const auto closedWithin = [](int fd, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        char buffer[256];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) != 1)
                return false;
            if (::recv(fd, buffer, sizeof buffer, 0) <= 0)
                return true;
        }
    };
    std::vector<int> open;
    for (const int fd : slow)
        if (!closedWithin(fd, open.empty() ? 700 : 50))
            open.push_back(fd);
    EXPECT_EQ(open.size(), 4u) << "connections left waiting for their heads";

    const auto start = std::chrono::steady_clock::now();
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(std::chrono::seconds(10));
    const httplib::Result page = client.Get("/?t=" + server.token());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    for (const int fd : open)
        EXPECT_TRUE(closedWithin(fd, 2000 + 1000));
    trickling = false;
    trickle.join();
    for (const int fd : slow)
        ::close(fd);
}

// A socket connected to the server from one address of 127.0.0.0/8 that has sent the start of a
// request head and no more; -1 when it could not be made.
int slowHeadFrom(int port, uint8_t lastByte, const std::string &head)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F000000u | (10u << 8) | lastByte);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0 ||
        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size())) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// A local process may connect from any address of 127.0.0.0/8: slow heads from many of them hold
// no more of the server's threads than those of one, and the page's polls are answered in time all
// the while, so the engine never takes the page for gone.
// A server whose engine shows a form and that a page has polled once.
struct SlowClients : ::testing::Test {
    void SetUp() override
    {
        server.headDeadlineMs = 2000;
        server.stateWaitMs = 100;
        server.endLingerMs = 0;
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
        service = server.service();
        service.serving(service.context, 1);
        service.publish(service.context, R"({"version":1,"windows":[{"kind":"form"}]})");
        httplib::Client page("127.0.0.1", server.port());
        ASSERT_EQ(page.Get("/state?since=1", token)->status, 200);
    }
    void TearDown() override { service.serving(service.context, 2); }
    // Waits for the engine's next event as its modal loop does, for so long.
    const char *nextEventWithin(std::chrono::milliseconds wait)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        const char *event = nullptr;
        while (!event && std::chrono::steady_clock::now() < until)
            event = service.nextEvent(service.context, 50);
        return event;
    }

    WindowServer server;
    VTLWindowService service{};
    const httplib::Headers token{{"X-Vantrel-Token", server.token()}};
};

TEST_F(SlowClients, SlowHeadsFromManyAddressesDoNotHoldThePageUp)
{
    server.pageGoneMs = 1500;

    // 16 addresses with 4 heads each, every one going on with a header line now and then.
    const std::string head = "GET /state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    std::vector<int> slow;
    for (uint8_t address = 2; address < 18; ++address)
        for (int i = 0; i < 4; ++i) {
            const int fd = slowHeadFrom(server.port(), address, head);
            ASSERT_GE(fd, 0) << "127.0.10." << int(address);
            slow.push_back(fd);
        }
    std::atomic<bool> attacking{true};
    std::thread trickle([&] {
        while (attacking) {
            for (const int fd : slow)
                ::send(fd, "X-A: b\r\n", 8, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    // The page polls on; the engine waits for its events meanwhile, longer than a page may be quiet.
    std::atomic<bool> paging{true};
    std::atomic<int64_t> slowestMs{0};
    std::atomic<int> polls{0};
    std::thread pageThread([&] {
        httplib::Client page("127.0.0.1", server.port());
        page.set_read_timeout(std::chrono::seconds(30));
        while (paging) {
            const auto start = std::chrono::steady_clock::now();
            const httplib::Result answer = page.Get("/state?since=1", token);
            const int64_t took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            slowestMs = std::max<int64_t>(slowestMs, took);
            if (answer && answer->status == 200)
                ++polls;
        }
    });
    const char *event = nextEventWithin(std::chrono::milliseconds(server.pageGoneMs + 1500));
    paging = false;
    pageThread.join();
    attacking = false;
    trickle.join();
    for (const int fd : slow)
        ::close(fd);

    EXPECT_EQ(event, nullptr) << "the engine took the page for gone";
    EXPECT_FALSE(server.pageLeft());
    EXPECT_GE(polls.load(), 5);
    EXPECT_LT(slowestMs.load(), 1000) << "the slowest poll, in ms";
}

// Every thread of the server busy (events the engine took and has not finished, slow heads): a
// poll that waits for a thread meanwhile is the page still there, and is answered once one is free.
TEST_F(SlowClients, APollThatWaitsForAThreadIsNoPageGone)
{
    server.pageGoneMs = 500;

    // Four events, each holding its thread until the engine finishes it.
    std::vector<std::future<int>> events;
    for (int i = 0; i < 4; ++i)
        events.push_back(std::async(std::launch::async, [&] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_read_timeout(std::chrono::seconds(30));
            const httplib::Result answer = client.Post("/event", token, R"({"action":"click"})", "application/json");
            return answer ? answer->status : 0;
        }));
    int taken = 0;
    for (const auto start = std::chrono::steady_clock::now();
         taken < 4 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5);)
        taken += service.nextEvent(service.context, 50) != nullptr;
    ASSERT_EQ(taken, 4);
    // Slow heads on the other four threads, then the page's poll, which waits for one of them.
    const std::string head = "GET /state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    std::vector<int> slow;
    for (uint8_t address = 2; address < 6; ++address)
        slow.push_back(slowHeadFrom(server.port(), address, head));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto poll = std::async(std::launch::async, [&] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(std::chrono::seconds(30));
        const httplib::Result answer = client.Get("/state?since=1", token);
        return answer ? answer->status : 0;
    });

    EXPECT_EQ(nextEventWithin(std::chrono::milliseconds(1500)), nullptr) << "the engine took the page for gone";
    EXPECT_EQ(poll.get(), 200);
    for (int i = 0; i < 4; ++i)
        service.eventDone(service.context, 200, "");
    for (auto &answer : events)
        EXPECT_EQ(answer.get(), 200);
    for (const int fd : slow)
        ::close(fd);
}

TEST_F(ServedPage, ListensOn127001Only)
{
    EXPECT_TRUE(std::regex_match(server.address(), std::regex(R"(^http://127\.0\.0\.1:[0-9]+/\?t=[0-9a-f]{64}$)")));
    httplib::Client other("127.0.0.2", server.port());
    other.set_connection_timeout(std::chrono::seconds(2));
    EXPECT_FALSE(other.Get("/?t=" + server.token()));
    WindowServer second;
    EXPECT_NE(second.token(), server.token());
}

// The engine's side played by hand: an event taken and finished, one that opened another window
// (its sender learns of it at once), and the long poll that waits until the engine waits again.
TEST_F(ServedPage, EventsReachTheEngineAndTheStateWaitsUntilItSettles)
{
    server.stateWaitMs = 5000;
    VTLWindowService service = server.service();
    service.serving(service.context, 1);
    service.publish(service.context, R"({"version":1,"windows":[{"kind":"form"}]})");

    auto post = [&](const std::string &body) {
        return std::async(std::launch::async, [this, body] {
            const httplib::Result answer = send("POST", "/event", withToken(), body);
            return answer ? std::make_pair(answer->status, json::parse(answer->body)) : std::make_pair(0, json());
        });
    };
    auto click = post(R"({"action":"click"})");
    const char *taken = service.nextEvent(service.context, 5000);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken, R"({"action":"click"})");
    // The click opens a dialog: its sender is answered 202 though the click is not finished.
    service.publish(service.context, R"({"version":2,"windows":[{"kind":"form"},{"kind":"dialog"}]})");
    EXPECT_EQ(click.get().first, 202);

    // The state is read only once the engine waits for the dialog's answer.
    auto state = std::async(std::launch::async, [this] { return send("GET", "/state?since=1", withToken()); });
    EXPECT_EQ(state.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(service.nextEvent(service.context, 50), nullptr);
    const httplib::Result settled = state.get();
    ASSERT_TRUE(settled);
    const json read = json::parse(settled->body);
    EXPECT_EQ(read["version"], 2);
    EXPECT_EQ(read["windows"].size(), 2u);
    EXPECT_EQ(read["busy"], false);
    EXPECT_EQ(read["ended"], false);

    auto answerEvent = post(R"({"action":"answer","button":7})");
    ASSERT_NE(service.nextEvent(service.context, 5000), nullptr);
    // Finished innermost first: the answer's outcome goes to the answer's sender.
    service.eventDone(service.context, 404, "no such control");
    const auto [status, outcome] = answerEvent.get();
    EXPECT_EQ(status, 404);
    EXPECT_EQ(outcome["reason"], "no such control");
    service.eventDone(service.context, 200, "");

    service.publish(service.context, R"({"version":3,"windows":[]})");
    service.serving(service.context, 2);
    server.finish();
    const httplib::Result last = send("GET", "/state?since=3", withToken());
    ASSERT_TRUE(last);
    EXPECT_EQ(json::parse(last->body)["ended"], true);
    EXPECT_EQ(send("POST", "/event", withToken(), "{}")->status, 409);
}

// A page that said it leaves and did not come back within the grace, or that stopped polling, is
// gone: the engine's next wait for an event gets "leave" (in flight like any event); a reload that
// polls again stays. No page at all is not a page gone: the idle limit is for that.
TEST_F(ServedPage, AClosedPageBecomesALeaveEventAndAReloadStays)
{
    server.stateWaitMs = 50;
    server.leaveGraceMs = 200;
    server.pageGoneMs = 400;
    VTLWindowService service = server.service();
    service.serving(service.context, 1);
    service.publish(service.context, R"({"version":1,"windows":[{"kind":"form"}]})");
    EXPECT_EQ(service.nextEvent(service.context, 500), nullptr) << "no page has polled yet";

    const std::string beacon = "/leave?t=" + server.token();
    ASSERT_EQ(send("GET", "/state?since=1", withToken())->status, 200);
    ASSERT_EQ(send("POST", beacon, {})->status, 204);
    // Reloaded: the new page polls within the grace.
    ASSERT_EQ(send("GET", "/state?since=1", withToken())->status, 200);
    EXPECT_EQ(service.nextEvent(service.context, 250), nullptr);
    EXPECT_FALSE(server.pageLeft());

    ASSERT_EQ(send("GET", "/state?since=1", withToken())->status, 200);
    ASSERT_EQ(send("POST", beacon, {})->status, 204);
    const auto start = std::chrono::steady_clock::now();
    const char *event = nullptr;
    while (!event && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        event = service.nextEvent(service.context, 50);
    ASSERT_NE(event, nullptr);
    EXPECT_STREQ(event, R"({"action":"leave"})");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(server.pageGoneMs));
    service.eventDone(service.context, 200, "");
    EXPECT_TRUE(server.pageLeft());
    service.serving(service.context, 2);
    server.finish("The dialog closed with Cancel.");
    const httplib::Result last = send("GET", "/state?since=1", withToken());
    ASSERT_TRUE(last);
    EXPECT_EQ(json::parse(last->body)["closing"], "The dialog closed with Cancel.");
}

TEST_F(ServedPage, APageThatStopsPollingIsGone)
{
    server.stateWaitMs = 50;
    server.pageGoneMs = 300;
    VTLWindowService service = server.service();
    service.serving(service.context, 1);
    service.publish(service.context, R"({"version":1,"windows":[{"kind":"form"}]})");
    ASSERT_EQ(send("GET", "/state?since=1", withToken())->status, 200);
    const auto start = std::chrono::steady_clock::now();
    const char *event = nullptr;
    while (!event && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        event = service.nextEvent(service.context, 50);
    ASSERT_NE(event, nullptr);
    EXPECT_STREQ(event, R"({"action":"leave"})");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    service.eventDone(service.context, 200, "");
    service.serving(service.context, 2);
}

// A chooser's state names what is in its folder, with kinds, and nothing of what the files hold.
TEST_F(ServedPage, AChooserListsTheNamesOfItsFolder)
{
    TempDir folder;
    std::ofstream(folder.file("tidy"), std::ios::binary) << "secret bytes";
    std::filesystem::create_directory(folder.file("bin"));
    VTLWindowService service = server.service();
    service.serving(service.context, 1);
    const json published{
        {"version", 1}, {"windows", {{{"kind", "chooser"}, {"initialDir", folder.path().string()}, {"fileName", ""}}}}};
    service.publish(service.context, published.dump().c_str());
    const httplib::Result answer = send("GET", "/state", withToken());
    ASSERT_TRUE(answer);
    const json chooser = json::parse(answer->body)["windows"][0];
    EXPECT_EQ(chooser["entries"], json::parse(R"([{"kind":"folder","name":"bin"},{"kind":"file","name":"tidy"}])"));
    EXPECT_EQ(answer->body.find("secret bytes"), std::string::npos);
}

// A folder of more names than a chooser shows: the first ones in sorted order, the current file
// among them wherever it sorts, and how many are left out.
TEST_F(ServedPage, ALongFolderShowsItsFirstNamesTheCurrentFileAndHowManyMore)
{
    TempDir folder;
    for (int i = 1200; i-- > 0;)
        std::ofstream(folder.file("n" + std::to_string(10000 + i))) << "";
    std::ofstream(folder.file("tidy")) << "";
    VTLWindowService service = server.service();
    service.serving(service.context, 1);
    const json published{{"version", 1},
                         {"windows", {{{"kind", "chooser"}, {"initialDir", ""}, {"fileName", folder.file("tidy")}}}}};
    service.publish(service.context, published.dump().c_str());
    const httplib::Result answer = send("GET", "/state", withToken());
    ASSERT_TRUE(answer);
    const json chooser = json::parse(answer->body)["windows"][0];
    ASSERT_EQ(chooser["entries"].size(), 1001u);
    EXPECT_EQ(chooser["entries"][0]["name"], "n10000");
    EXPECT_EQ(chooser["entries"][999]["name"], "n10999");
    EXPECT_EQ(chooser["entries"][1000]["name"], "tidy");
    EXPECT_EQ(chooser["more"]["count"], 200);
    EXPECT_EQ(chooser["more"]["atLeast"], false);
}

// The options dialog of the library shown through the server and played by a script over HTTP.
class OptionsOverHttp : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }
    void TearDown() override
    {
        VTLSetPointer(VTL_PTR_WINDOW_SERVICE, nullptr);
        server.stop();
        VTLFreeHandle(handle, 0);
        PrivateHome::TearDown();
    }
    // Opens the dialog with the script playing it; every state the server gave out is kept (also
    // without a script, when asked to watch).
    int32_t open(const std::string &steps, uint32_t idleLimitMs = 0, bool watch = false)
    {
        std::thread watcher;
        if (!steps.empty() || watch)
            watcher = std::thread([this] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_read_timeout(std::chrono::seconds(60));
                for (uint64_t since = 0;;) {
                    const httplib::Result answer =
                        client.Get("/state?since=" + std::to_string(since), {{"X-Vantrel-Token", server.token()}});
                    if (!answer)
                        return;
                    states += answer->body + "\n";
                    const json state = json::parse(answer->body);
                    if (state["ended"] == true)
                        return;
                    since = state["version"];
                }
            });
        OptionsScript script(steps, stdout);
        std::thread player;
        if (!steps.empty())
            player = std::thread([&] { script.run(server.port(), server.token()); });
        VTLWindowService service = server.service(idleLimitMs);
        VTLSetPointer(VTL_PTR_WINDOW_SERVICE, &service);
        const int32_t result = VTLOpenValidatorOptions(nullptr, handle, 0x1);
        VTLSetPointer(VTL_PTR_WINDOW_SERVICE, nullptr);
        server.finish();
        if (player.joinable())
            player.join();
        if (watcher.joinable())
            watcher.join();
        scriptFailed = script.failed();
        return result;
    }

    int32_t handle = -1;
    WindowServer server;
    std::string states;
    bool scriptFailed = false;
};

TEST_F(OptionsOverHttp, APasswordNeverLeavesAndWhatTheUserTypedIsStored)
{
    ASSERT_GE(VTLSetString(handle, VTL_VS_PROXY_PASSWORD, "s3cret"), 0);
    // The proxy is on, so its fields take input.
    ASSERT_GE(VTLSetFlag(handle, VTL_VF_HTTP, 0x5, 0), 0);
    ASSERT_GE(VTLSetFlag(handle, VTL_VF_HTTP, 0x1, 1), 0);
    EXPECT_EQ(open("page HTTP Proxy\nexpect ProxyPasswordEdit empty off\nset ProxyPasswordEdit n3w\nclick OKBtn\n"), 0);
    EXPECT_FALSE(scriptFailed);
    EXPECT_NE(states.find("ProxyPasswordEdit"), std::string::npos);
    EXPECT_EQ(states.find("s3cret"), std::string::npos);
    EXPECT_EQ(states.find("n3w"), std::string::npos);

    const int32_t stored = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS);
    ASSERT_GE(stored, 0);
    EXPECT_STREQ(VTLGetString(stored, VTL_VS_PROXY_PASSWORD), "n3w");
    VTLFreeHandle(stored, 0);
}

// The page polls once and its tab closes: the dialog ends as Cancel at once, without the idle limit.
TEST_F(OptionsOverHttp, AClosedPageEndsTheDialogAsCancel)
{
    server.leaveGraceMs = 100;
    std::thread page([this] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(std::chrono::seconds(60));
        client.Get("/state?since=0", {{"X-Vantrel-Token", server.token()}});
        client.Post("/leave?t=" + server.token(), "", "text/plain");
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(open(""), 2);
    page.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(server.pageLeft());
}

// The page is warned before the limit, and the host learns which limit ended the dialog.
TEST_F(OptionsOverHttp, NoRequestWithinTheIdleLimitClosesAsCancel)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(open("", 2000, true), 2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_NE(states.find(R"("idle":{"leftMs":1000,"limitMs":2000,"warning":true})"), std::string::npos) << states;
    EXPECT_NE(states.find(R"("idle":{"ended":true,"limitMs":2000})"), std::string::npos);
    EXPECT_EQ(server.idleEndedAfterMs(), 2000u);
}

} // namespace
} // namespace vtl::test
