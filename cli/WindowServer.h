// The local web server that shows the engine's windows in a browser: the host's window service.
// It listens on 127.0.0.1 only, on a port the system picks, and answers only requests that carry
// its random token and name it by its own address. HTTP threads only queue events and read the
// published state; the engine's thread takes the events through the service.
#pragma once

#include <vantrel/vtl.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

class ThreadWaits;

class WindowServer {
public:
    WindowServer();
    ~WindowServer();
    WindowServer(const WindowServer &) = delete;
    WindowServer &operator=(const WindowServer &) = delete;

    // Binds and starts listening; false (with the reason) when it could not.
    bool start(std::string &error);
    int port() const noexcept { return port_; }
    const std::string &token() const noexcept { return token_; }
    // "http://127.0.0.1:PORT/?t=TOKEN", the page's address.
    std::string address() const;
    // The service the engine shows its windows through; idleLimitMs 0 keeps the engine's limit.
    VTLWindowService service(uint32_t idleLimitMs = 0);
    // The engine is done: waiting requests are answered, with the closing text for the page to
    // show, and no event is taken any more.
    void finish(const std::string &closing = {});
    void stop();
    // The page was closed (or stopped polling): the engine was told to end its windows as Cancel.
    bool pageLeft();
    // The engine ended its windows as Cancel because no user action came within this limit.
    std::optional<uint32_t> idleEndedAfterMs();

    // Longest a GET /state waits for a settled change, and longest a POST /event waits for its
    // outcome.
    uint32_t stateWaitMs = 25000;
    uint32_t eventWaitMs = 60000;
    // A page that polled once and then has not polled for this long is gone (a connection that
    // waits for one of the server's threads counts as a poll); one that said it was leaving (its
    // tab closed) is gone unless it polls again within leaveGraceMs (a reload).
    uint32_t pageGoneMs = 30000;
    uint32_t leaveGraceMs = 5000;
    // How long stop() waits for the page to read that the windows ended.
    uint32_t endLingerMs = 2000;
    // A connection whose request head has not come whole this long after it was taken is closed;
    // at most this many connections wait for theirs, whatever addresses they come from, and one
    // more that has not sent its head whole within a moment of being taken is closed. So slow
    // clients hold no more than a few of the server's threads, and the page is always answered.
    uint32_t headDeadlineMs = 2000;
    size_t maxWaitingHeads = 4;

private:
    struct Pending {
        std::string body;
        int status = 0;
        std::string reason;
        bool answered = false;
    };

    static void servingThunk(void *context, int32_t event);
    static void publishThunk(void *context, const char *state);
    static const char *nextEventThunk(void *context, uint32_t milliseconds);
    static void eventDoneThunk(void *context, int32_t status, const char *reason);

    // 403/404 before any route runs; true when the request may go on.
    bool admit(const httplib::Request &request, httplib::Response &response) const;
    void getState(const httplib::Request &request, httplib::Response &response);
    void leave();
    // Under the lock: whether the page is gone now.
    bool pageGone(std::chrono::steady_clock::time_point now) const;
    void postEvent(const httplib::Request &request, httplib::Response &response);
    void answer(Pending &pending, int status, const std::string &reason);

    // Declared before the server, whose threads count in it until they are joined.
    std::unique_ptr<ThreadWaits> threadWaits_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::string token_;

    std::mutex mutex_;
    std::condition_variable changed_;
    nlohmann::json state_;
    bool serving_ = false;
    // The engine took an event and has not asked for the next one: the state may be passing.
    bool busy_ = false;
    bool ended_ = false;
    // Events the engine has not taken yet, and those it took and has not finished (nested: a
    // click that opened a dialog is finished after the dialog's answer).
    std::deque<std::shared_ptr<Pending>> queue_;
    std::vector<std::shared_ptr<Pending>> inFlight_;
    std::string current_;
    std::string closing_;
    // The polls of the page: how many wait now, when the last one ended, and whether any came.
    int polling_ = 0;
    std::chrono::steady_clock::time_point lastPoll_;
    bool pageSeen_ = false;
    // When the page said it was leaving; cleared by a poll that starts after it.
    std::optional<std::chrono::steady_clock::time_point> leaving_;
    bool left_ = false;
    // A poll read the ended state.
    bool endSeen_ = false;
    std::optional<uint32_t> idleEndedAfter_;
};
