#include "WindowServer.h"

#include "WebAssets.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <queue>
#include <mutex>
#include <stdexcept>
#include <string_view>

using nlohmann::json;

// Connections taken from the listening socket and not yet given a thread: the page's poll may be
// among them, so while any waits the page is not taken for gone.
class ThreadWaits {
public:
    void queued()
    {
        std::lock_guard lock(mutex_);
        ++waiting_;
    }
    void started()
    {
        std::lock_guard lock(mutex_);
        --waiting_;
        lastStart_ = std::chrono::steady_clock::now();
    }
    // Whether a connection waits now, or got its thread since `since`.
    bool waitedSince(std::chrono::steady_clock::time_point since)
    {
        std::lock_guard lock(mutex_);
        return waiting_ > 0 || (lastStart_ && *lastStart_ > since);
    }

private:
    std::mutex mutex_;
    size_t waiting_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastStart_;
};

namespace {

constexpr size_t kMaxEventBytes = 64 * 1024;
constexpr size_t kServerThreads = 8;

// Named with a charset, so that the HTTP library does not compress them: on the loopback that only
// costs time (each state of the options dialog took a quarter of a second to compress). The
// library compresses every text/ type, text/javascript too; application/javascript is as much a
// script type to a browser, modules included.
constexpr char kJsonType[] = "application/json; charset=utf-8";
constexpr char kScriptType[] = "application/javascript; charset=utf-8";

std::string randomToken()
{
    unsigned char bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error("no random bytes for the token");
        got += static_cast<size_t>(n);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes)
        token += hex[byte >> 4], token += hex[byte & 15];
    return token;
}

// Constant time in the text compared, so the answer's timing tells nothing of the token.
bool sameToken(const std::string &given, const std::string &token)
{
    if (given.size() != token.size())
        return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < token.size(); ++i)
        differ |= static_cast<unsigned char>(given[i] ^ token[i]);
    return differ == 0;
}

// The names and kinds in the chooser's folder, so the page can offer them; never what a file holds.
// A long folder shows its first names in sorted order and the current file, and says how many it
// leaves out; past kMaxChooserScan names it stops reading.
constexpr size_t kMaxChooserEntries = 1000;
constexpr size_t kMaxChooserScan = 1000000;

void listFolder(json &chooser, const std::string &folder, const std::string &current)
{
    using Entry = std::pair<std::string, bool>;
    // The smallest names so far, the largest of them on top.
    std::priority_queue<Entry> kept;
    std::optional<Entry> currentEntry;
    size_t total = 0;
    bool scanCut = false;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (total == kMaxChooserScan) {
            scanCut = true;
            break;
        }
        ++total;
        std::error_code kindError;
        Entry entry(it->path().filename().string(), it->is_directory(kindError));
        if (entry.first == current)
            currentEntry = entry;
        if (kept.size() < kMaxChooserEntries) {
            kept.push(std::move(entry));
        } else if (entry < kept.top()) {
            kept.pop();
            kept.push(std::move(entry));
        }
    }
    std::vector<Entry> shown;
    for (; !kept.empty(); kept.pop())
        shown.push_back(kept.top());
    if (currentEntry && std::find(shown.begin(), shown.end(), *currentEntry) == shown.end())
        shown.push_back(*currentEntry);
    std::sort(shown.begin(), shown.end());
    json entries = json::array();
    for (const auto &[name, isFolder] : shown)
        entries.push_back(json{{"name", name}, {"kind", isFolder ? "folder" : "file"}});
    chooser["entries"] = std::move(entries);
    if (total > shown.size() || scanCut)
        chooser["more"] = json{{"count", total - shown.size()}, {"atLeast", scanCut}};
}

// The page's own files are named "/TOKEN/NAME": its script is a module whose imports name the
// other modules by addresses relative to its own, so those carry the token too. The file that
// path names, with the token it gives; null when it names none.
const WebFile *pageFileAt(const std::string &path, std::string &token)
{
    const size_t slash = path.find('/', 1);
    if (!path.starts_with('/') || slash == std::string::npos)
        return nullptr;
    const std::string_view name = std::string_view(path).substr(slash + 1);
    for (const WebFile &file : kPageFiles) {
        if (file.name == name) {
            token = path.substr(1, slash - 1);
            return &file;
        }
    }
    return nullptr;
}

void refuse(httplib::Response &response, int status)
{
    response.status = status;
    response.body.clear();
}

// When the connection that this thread serves was taken: a head is measured from then.
thread_local std::chrono::steady_clock::time_point g_takenAt;

// The library's thread pool, which counts the connections that wait for a thread and tells each
// job when its connection was taken.
class CountingPool final : public httplib::TaskQueue {
public:
    CountingPool(size_t threads, ThreadWaits &waits) : pool_(threads), waits_(waits) {}
    void enqueue(std::function<void()> job) override
    {
        waits_.queued();
        pool_.enqueue([this, job = std::move(job), taken = std::chrono::steady_clock::now()] {
            waits_.started();
            g_takenAt = taken;
            job();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    ThreadWaits &waits_;
};

// The HTTP library's server, which first waits for each connection's request head itself: with a
// deadline, and for a few connections at a time whatever their peers. The library alone would give
// a client that sends a header line now and then a thread for as long as it likes, and eight such
// clients would hold every thread before any token is looked at; a bound per peer would not do,
// since a local process may connect from any address of 127.0.0.0/8.
class HeadGuardServer final : public httplib::Server {
public:
    HeadGuardServer(std::chrono::milliseconds deadline, size_t maxWaiting)
        : deadline_(deadline), maxWaiting_(maxWaiting)
    {
    }

private:
    // One request a connection, as the library serves it with a keep-alive count of 1, once the
    // head has come whole.
    bool process_and_close_socket(socket_t sock) override
    {
        // A connection over the bound still has a moment from when it was taken: a client sends its
        // head right after it connects, but the connection may be taken before that arrives. One
        // that waited for a thread longer than that has had its moment.
        const bool slot = takeWaitingSlot();
        const auto wait =
            slot ? deadline_
                 : std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                              g_takenAt + kMoment - std::chrono::steady_clock::now()));
        const bool whole = waitForHead(sock, wait);
        if (slot)
            releaseWaitingSlot();
        bool served = false;
        if (whole)
            served =
                httplib::detail::process_client_socket(sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_,
                                                       write_timeout_usec_, [this](httplib::Stream &stream) {
                                                           bool closed = false;
                                                           return process_request(stream, true, closed, nullptr);
                                                       });
        ::shutdown(sock, SHUT_RDWR);
        httplib::detail::close_socket(sock);
        return served;
    }

    bool waitForHead(socket_t sock, std::chrono::milliseconds wait) const
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (headIsWhole(sock))
                return true;
            if (!is_running() || std::chrono::steady_clock::now() >= deadline || peerClosed(sock))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The head has come whole (or is longer than a head may be, which the library refuses).
    static bool headIsWhole(socket_t sock)
    {
        char buffer[16384];
        const ssize_t n = ::recv(sock, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
        if (n <= 0)
            return false;
        const std::string_view seen(buffer, static_cast<size_t>(n));
        return seen.find("\r\n\r\n") != std::string_view::npos || seen.find("\n\n") != std::string_view::npos ||
               seen.size() == sizeof buffer;
    }

    static bool peerClosed(socket_t sock)
    {
        char byte;
        const ssize_t n = ::recv(sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }

    bool takeWaitingSlot()
    {
        std::lock_guard lock(mutex_);
        if (waiting_ >= maxWaiting_)
            return false;
        ++waiting_;
        return true;
    }

    void releaseWaitingSlot()
    {
        std::lock_guard lock(mutex_);
        --waiting_;
    }

    static constexpr std::chrono::milliseconds kMoment{50};
    const std::chrono::milliseconds deadline_;
    const size_t maxWaiting_;
    std::mutex mutex_;
    size_t waiting_ = 0;
};

} // namespace

WindowServer::WindowServer()
    : threadWaits_(std::make_unique<ThreadWaits>()),
      token_(randomToken()),
      state_(json{{"version", 0}, {"windows", json::array()}})
{
}

WindowServer::~WindowServer()
{
    stop();
}

std::string WindowServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/?t=" + token_;
}

bool WindowServer::start(std::string &error)
{
    http_ = std::make_unique<HeadGuardServer>(std::chrono::milliseconds(headDeadlineMs), maxWaitingHeads);
    httplib::Server &http = *http_;
    // As many threads on every machine: one page needs few, and the bound on waiting heads is
    // reckoned against them.
    http.new_task_queue = [this] { return new CountingPool(kServerThreads, *threadWaits_); };
    http.set_default_headers({{"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
                              {"X-Content-Type-Options", "nosniff"},
                              {"Cache-Control", "no-store"}});
    http.set_payload_max_length(kMaxEventBytes);
    // One request a connection: the library's stop() waits out an idle kept-alive connection, which
    // held the program's end up by the keep-alive time after every window closed.
    http.set_keep_alive_max_count(1);
    http.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        return admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
    });
    const std::string page(kIndexHtml);
    http.Get("/", [this, page](const httplib::Request &, httplib::Response &response) {
        std::string text = page;
        for (size_t at; (at = text.find("{{token}}")) != std::string::npos;)
            text.replace(at, 9, token_);
        response.set_content(text, "text/html; charset=utf-8");
    });
    http.Get("/[^/]+/[^/]+", [](const httplib::Request &request, httplib::Response &response) {
        std::string token;
        const WebFile *file = pageFileAt(request.path, token);
        if (!file) {
            refuse(response, 404);
            return;
        }
        response.set_content(std::string(file->bytes),
                             file->name.ends_with(".css") ? "text/css; charset=utf-8" : kScriptType);
    });
    http.Get("/state",
             [this](const httplib::Request &request, httplib::Response &response) { getState(request, response); });
    http.Post("/event",
              [this](const httplib::Request &request, httplib::Response &response) { postEvent(request, response); });
    http.Post("/leave", [this](const httplib::Request &, httplib::Response &response) {
        leave();
        response.status = 204;
    });
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1";
        return false;
    }
    thread_ = std::thread([&http] { http.listen_after_bind(); });
    // A stop before the accept loop runs would be missed, and the loop would never end.
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool WindowServer::admit(const httplib::Request &request, httplib::Response &response) const
{
    // A page of another site that a name server points at 127.0.0.1 names its own host.
    const std::string host = request.get_header_value("Host");
    const std::string port = ":" + std::to_string(port_);
    if (host != "127.0.0.1" + port && host != "localhost" + port) {
        refuse(response, 403);
        return false;
    }
    const bool page = request.path == "/";
    std::string fileToken;
    const bool file = pageFileAt(request.path, fileToken) != nullptr;
    const bool get = request.method == "GET" || request.method == "HEAD";
    const bool post = request.method == "POST";
    // The page's closing word comes as a beacon, which cannot carry the token as a header.
    const bool leaving = post && request.path == "/leave";
    if (!((get && (page || file || request.path == "/state")) || (post && request.path == "/event") || leaving)) {
        refuse(response, 404);
        return false;
    }
    std::string given = fileToken;
    if (!file)
        given = page || leaving ? request.get_param_value("t") : request.get_header_value("X-Vantrel-Token");
    if (!sameToken(given, token_)) {
        refuse(response, 403);
        return false;
    }
    if (request.method == "POST" && request.has_header("Origin") &&
        request.get_header_value("Origin") != "http://" + host) {
        refuse(response, 403);
        return false;
    }
    return true;
}

void WindowServer::getState(const httplib::Request &request, httplib::Response &response)
{
    uint64_t since = 0;
    if (request.has_param("since")) {
        const std::string text = request.get_param_value("since");
        const char *end = text.data() + text.size();
        if (text.empty() || std::from_chars(text.data(), end, since).ptr != end) {
            response.status = 400;
            return;
        }
    }
    std::unique_lock lock(mutex_);
    ++polling_;
    pageSeen_ = true;
    leaving_.reset();
    changed_.wait_for(lock, std::chrono::milliseconds(stateWaitMs),
                      [&] { return ended_ || (!busy_ && state_.value("version", uint64_t{0}) > since); });
    --polling_;
    lastPoll_ = std::chrono::steady_clock::now();
    json state = state_;
    state["ended"] = ended_;
    state["busy"] = busy_ && !ended_;
    if (ended_ && !closing_.empty())
        state["closing"] = closing_;
    if (ended_) {
        endSeen_ = true;
        changed_.notify_all();
    }
    lock.unlock();
    response.set_content(state.dump(), kJsonType);
}

void WindowServer::leave()
{
    std::lock_guard lock(mutex_);
    leaving_ = std::chrono::steady_clock::now();
    changed_.notify_all();
}

bool WindowServer::pageGone(std::chrono::steady_clock::time_point now) const
{
    if (leaving_ && now - *leaving_ >= std::chrono::milliseconds(leaveGraceMs))
        return true;
    if (!pageSeen_ || polling_ != 0)
        return false;
    const auto quietSince = now - std::chrono::milliseconds(pageGoneMs);
    // A poll that waits for a thread, or got one only lately, is the page still there.
    return lastPoll_ <= quietSince && !threadWaits_->waitedSince(quietSince);
}

bool WindowServer::pageLeft()
{
    std::lock_guard lock(mutex_);
    return left_;
}

std::optional<uint32_t> WindowServer::idleEndedAfterMs()
{
    std::lock_guard lock(mutex_);
    return idleEndedAfter_;
}

void WindowServer::postEvent(const httplib::Request &request, httplib::Response &response)
{
    auto pending = std::make_shared<Pending>();
    pending->body = request.body;
    std::unique_lock lock(mutex_);
    if (!serving_ || ended_) {
        answer(*pending, 409, "no window is open");
    } else {
        queue_.push_back(pending);
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::milliseconds(eventWaitMs), [&] { return pending->answered; })) {
            std::erase(queue_, pending);
            answer(*pending, 503, "the windows did not take the event");
        }
    }
    response.status = pending->status;
    response.set_content(json{{"status", pending->status}, {"reason", pending->reason}}.dump(), kJsonType);
}

void WindowServer::answer(Pending &pending, int status, const std::string &reason)
{
    if (pending.answered)
        return;
    pending.status = status;
    pending.reason = reason;
    pending.answered = true;
    changed_.notify_all();
}

VTLWindowService WindowServer::service(uint32_t idleLimitMs)
{
    VTLWindowService service{};
    service.context = this;
    service.serving = &servingThunk;
    service.publish = &publishThunk;
    service.nextEvent = &nextEventThunk;
    service.eventDone = &eventDoneThunk;
    service.idleLimitMs = idleLimitMs;
    return service;
}

void WindowServer::servingThunk(void *context, int32_t event)
{
    auto &self = *static_cast<WindowServer *>(context);
    std::lock_guard lock(self.mutex_);
    self.serving_ = event == 1;
    if (!self.serving_) {
        self.busy_ = false;
        self.changed_.notify_all();
        for (const auto &pending : self.queue_)
            self.answer(*pending, 409, "the windows closed");
        self.queue_.clear();
    }
}

void WindowServer::publishThunk(void *context, const char *state)
{
    auto &self = *static_cast<WindowServer *>(context);
    json parsed = json::parse(state, nullptr, false);
    if (!parsed.is_object() || !parsed["windows"].is_array())
        return;
    // A chooser under a question (whether to replace a file) looks as it did before.
    for (json &chooser : parsed["windows"]) {
        if (!chooser.is_object() || chooser.value("kind", "") != "chooser")
            continue;
        std::string folder = chooser.value("initialDir", "");
        const std::string name = chooser.value("fileName", "");
        if (folder.empty() && name.starts_with('/'))
            folder = name.substr(0, name.rfind('/') + 1);
        if (!folder.empty()) {
            chooser["folder"] = folder;
            listFolder(chooser, folder, name.substr(name.rfind('/') + 1));
        }
    }
    std::lock_guard lock(self.mutex_);
    if (const json idle = parsed.value("idle", json()); idle.is_object() && idle.value("ended", false))
        self.idleEndedAfter_ = idle.value("limitMs", uint32_t{0});
    self.state_ = std::move(parsed);
    // An event that opened another window goes on until that window ends; its sender learns now
    // that it was taken, and reads the new window from the state.
    for (const auto &pending : self.inFlight_)
        self.answer(*pending, 202, "a window opened");
    self.changed_.notify_all();
}

const char *WindowServer::nextEventThunk(void *context, uint32_t milliseconds)
{
    auto &self = *static_cast<WindowServer *>(context);
    std::unique_lock lock(self.mutex_);
    if (self.busy_) {
        self.busy_ = false;
        self.changed_.notify_all();
    }
    const auto gone = [&] { return self.left_ || self.pageGone(std::chrono::steady_clock::now()); };
    if (!gone())
        self.changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                               [&] { return self.ended_ || !self.queue_.empty(); });
    // Nobody is there to answer: the engine ends its windows as Cancel. The event is in flight as
    // any other, so that its outcome finds it.
    if (!self.ended_ && gone()) {
        self.left_ = true;
        self.inFlight_.push_back(std::make_shared<Pending>());
        self.current_ = R"({"action":"leave"})";
        self.busy_ = true;
        return self.current_.c_str();
    }
    if (self.queue_.empty())
        return nullptr;
    self.inFlight_.push_back(self.queue_.front());
    self.queue_.pop_front();
    self.current_ = self.inFlight_.back()->body;
    self.busy_ = true;
    return self.current_.c_str();
}

void WindowServer::eventDoneThunk(void *context, int32_t status, const char *reason)
{
    auto &self = *static_cast<WindowServer *>(context);
    std::lock_guard lock(self.mutex_);
    if (self.inFlight_.empty())
        return;
    self.answer(*self.inFlight_.back(), status, reason ? reason : "");
    self.inFlight_.pop_back();
}

void WindowServer::finish(const std::string &closing)
{
    std::lock_guard lock(mutex_);
    if (!closing.empty())
        closing_ = closing;
    ended_ = true;
    for (const auto &pending : queue_)
        answer(*pending, 409, "the windows closed");
    for (const auto &pending : inFlight_)
        answer(*pending, 409, "the windows closed");
    queue_.clear();
    inFlight_.clear();
    changed_.notify_all();
}

void WindowServer::stop()
{
    finish();
    {
        // A page still there learns how the windows ended before the server goes: its poll is
        // answered, or the next one comes within a moment.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(endLingerMs),
                          [&] { return endSeen_ || !pageSeen_ || left_ || leaving_.has_value(); });
    }
    if (thread_.joinable()) {
        http_->stop();
        thread_.join();
    }
}
