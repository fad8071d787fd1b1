// The link report of "vantrel check --links", run as a program against a server of the test's own
// on 127.0.0.1: links that do not parse, places of the entries of link lists, answers that come
// slowly, tel: links, and the report's cost on a page of many links.
#include "CliOutputUtil.h"

#include <httplib.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vtl::test {
namespace {

// The tests write their input into a temporary directory, run the program with --links as a child
// process, and look for exact report lines, the exit status and the closing count of links. The
// fixture's server answers from a thread of its own with one quick page and one delayed page; a
// path without a handler gets a 404. DrippingServer plays hosts that never finish an answer, and
// childSeconds gives the processor time for the test of many links.
class LinkReportCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        site.Get("/ok.html", [](const httplib::Request &, httplib::Response &response) {
            response.set_content("<p>ok</p>", "text/html");
        });
        site.Get("/slow.html", [](const httplib::Request &, httplib::Response &response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            response.set_content("<p>late</p>", "text/html");
        });
        // Binding comes before the thread starts, so the port is known and base is complete before
        // a test body runs; listen_after_bind blocks until stop(), hence the thread.
        port = site.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { site.listen_after_bind(); });
        base = "http://127.0.0.1:" + std::to_string(port) + "/";
    }
    void TearDown() override
    {
        // stop() makes listen_after_bind return; joining first would wait forever, and destroying
        // the thread unjoined would end the test program.
        site.stop();
        serving.join();
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the program reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // "vantrel check --links" in a home of the test's own, with the other arguments after it.
    CliResult check(const std::vector<std::string> &args)
    {
        std::vector<std::string> all{"check", "--links"};
        all.insert(all.end(), args.begin(), args.end());
        return cliRunVantrel(dir, all);
    }

    static std::string page(const std::string &body)
    {
        return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>t</title></head><body>\n" +
               body + "</body></html>\n";
    }

    TempDir dir;
    httplib::Server site;
    std::thread serving;
    int port = 0;
    std::string base;
};

TEST_F(LinkReportCliTest, AddressesThatDoNotParseAreBrokenLinks)
{
    const struct {
        const char *written, *reported, *reason;
    } cases[] = {
        {"http://[::1/ok", "http://[::1/ok", "host starts with '[' but has missing ']'."},
        {"http://127.0.0.1:abc/", "http://127.0.0.1:abc/", "invalid character in port; fatal error."},
        {"http://", "http://", "host is missing."},
        {"https://", "https://", "host is missing."},
        {"http://user@:80/", "http://user@:80/", "host is missing."},
        // Without its scheme it takes the page's, so that the reason is about its host.
        {" //[::1/x ", "http://[::1/x", "host starts with '[' but has missing ']'."},
    };
    std::string body;
    // One link per line puts case i on line i + 3 of the page, which the place check below relies
    // on.
    for (const auto &c : cases)
        body += std::string("<p><a href=\"") + c.written + "\">a</a></p>\n";
    const std::string file = write("page.html", page(body + "<p><a href=\"ok.html\">ok</a></p>\n"));
    const CliResult run = check({"--base-url", base, file});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each is an error of its line, with the parser's reason.
        const std::string line = std::string(": error: link \"") + cases[i].reported +
                                 "\": Parse Error; Parse error(s): " + cases[i].reason + "\n";
        const size_t at = run.out.find(line);
        ASSERT_NE(at, std::string::npos) << line << run.out;
        // Steps back from the match to the start of its line. With no newline before it, rfind
        // gives npos, and npos + 1 wraps to 0, the start of the output.
        const size_t start = run.out.rfind('\n', at) + 1;
        const std::string place = file + ":" + std::to_string(i + 3) + ":";
        EXPECT_EQ(run.out.substr(start, place.size()), place) << run.out.substr(start, at - start);
    }
    // The six cases and the one good link make seven.
    EXPECT_NE(run.out.find(file + ": 7 links: 1 good, 0 warnings, 6 broken, 0 not checked\n"), std::string::npos)
        << run.out;
}

TEST_F(LinkReportCliTest, EntriesOfLinkListsAreNamedByTheirLine)
{
    const std::string list =
        write("list.txt", "VTLJOBTYPELINKCHECKTEXTLIST\n" + base + "ok.html\n" + base + "missing.html\n");
    const CliResult listed = check({list});
    EXPECT_EQ(listed.status, 1) << listed.out << listed.err;
    EXPECT_NE(listed.out.find(list + ":3:1: error: link \"" + base + "missing.html\": 404 - Not Found\n"),
              std::string::npos)
        << listed.out;
    EXPECT_EQ(listed.out.find(":-1:"), std::string::npos) << listed.out;

    // Links found in plain text are named by their line and column.
    const std::string text =
        write("notes.txt", "VTLJOBTYPELINKCHECKTEXTRANDOM\nfine\nsee " + base + "missing.html here\n");
    const CliResult found = check({text});
    EXPECT_EQ(found.status, 1) << found.out << found.err;
    EXPECT_NE(found.out.find(text + ":3:5: error: link \"" + base + "missing.html\": 404 - Not Found\n"),
              std::string::npos)
        << found.out;
}

TEST_F(LinkReportCliTest, SlowAnswersAreShownAsWarnings)
{
    // The limit of 200 ms lies below the 400 ms that /slow.html sleeps, while /ok.html answers
    // without a delay.
    const std::string options = write("slow.veo", "<vtlvalengineoptionsexport><linkchecking responsetime_slow=\"200\"/>"
                                                  "</vtlvalengineoptionsexport>");
    const std::string file =
        write("page.html", page("<p><a href=\"slow.html\">slow</a> <a href=\"ok.html\">ok</a></p>\n"));
    const CliResult run = check({"--options", options, "--base-url", base, file});
    // A warning alone leaves the exit status at 0; broken links make it 1 in the other tests.
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Column 13 is the first character of the href value: <p><a href=" fills the twelve before it.
    const std::string line =
        file + ":3:13: warning: link \"" + base + "slow.html\": 200 - OK; WARNING: Response time of ";
    const size_t at = run.out.find(line);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms is >=200 ms.\n", at), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(file + ": 2 links: 1 good, 1 warning, 0 broken, 0 not checked\n"), std::string::npos)
        << run.out;
}

TEST_F(LinkReportCliTest, TelLinksWithoutDigitsAreBroken)
{
    const std::string file =
        write("page.html", page("<p><a href=\"tel:abc\">a</a> <a href=\"tel:+1-201-555-0123\">b</a></p>\n"));
    const CliResult run = check({file});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    // The validator finds it, and so does the link check.
    EXPECT_NE(run.out.find("missing required digit(s)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[2018012507]"), std::string::npos) << run.out;
    // The link check words its error in its own way, so this line cannot be matched by the
    // validator's finding.
    EXPECT_NE(run.out.find(": error: link \"tel:abc\": Parse Error; missing required digit(s)\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(file + ": 2 links: 1 good, 0 warnings, 1 broken, 0 not checked\n"), std::string::npos)
        << run.out;
}

// A server on 127.0.0.1 that answers every request with a status line, then one header line a
// second: each request stays within a client's time-out between bytes.
class DrippingServer {
public:
    // If listening fails, no thread is started; the destructor therefore asks joinable() before it
    // joins, and the test checks the port first.
    DrippingServer()
    {
        listener_ = listenOnLoopback(port_, 64);
        if (listener_ < 0)
            return;
        accepting_ = std::thread([this] {
            for (;;) {
                const int peer = ::accept(listener_, nullptr, nullptr);
                // accept() also returns once the destructor shuts the listener down; the flag
                // covers a connection that arrives just then.
                if (peer < 0 || stopping_)
                    break;
                // Each connection gets its own thread, so that slow answers run side by side. Only
                // the accepting thread adds to peers_.
                peers_.emplace_back([this, peer] {
                    char request[4096];
                    (void)::recv(peer, request, sizeof request, 0);
                    const char status[] = "HTTP/1.1 200 OK\r\n";
                    (void)::send(peer, status, sizeof status - 1, MSG_NOSIGNAL);
                    // The blank line that would end the headers is not sent, so the client never
                    // has a whole answer. The flag is read once a second, which keeps the
                    // destructor's wait short.
                    for (int line = 0; line < 120 && !stopping_; ++line) {
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                        const char header[] = "X-Slow: yes\r\n";
                        // When the client has gone, MSG_NOSIGNAL turns the failed write into an
                        // error that ends the loop, where SIGPIPE would kill the test program.
                        if (::send(peer, header, sizeof header - 1, MSG_NOSIGNAL) < 0)
                            break;
                    }
                    ::close(peer);
                });
            }
        });
    }
    ~DrippingServer()
    {
        // The order matters: the flag first, so the threads see it when they wake, then the
        // listener, to release accept(). accepting_ is joined before peers_ is walked, since until
        // then it may still add to the vector.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (accepting_.joinable())
            accepting_.join();
        for (std::thread &peer : peers_)
            peer.join();
    }
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the accepting and peer threads read it.
    std::atomic<bool> stopping_{false};
    std::thread accepting_;
    std::vector<std::thread> peers_;
};

TEST_F(LinkReportCliTest, TheWholeCheckEndsAtItsTimeLimit)
{
    DrippingServer drip;
    ASSERT_GT(drip.port(), 0);
    const std::string slow = "http://127.0.0.1:" + std::to_string(drip.port()) + "/";
    std::string body = "<p><a href=\"ok.html\">ok</a>\n";
    for (int i = 0; i < 12; ++i)
        body += "<a href=\"" + slow + std::to_string(i) + "\">slow</a>\n";
    const std::string file = write("page.html", page(body + "</p>\n"));
    const auto started = std::chrono::steady_clock::now();
    const CliResult run = check({"--link-time", "2", "--base-url", base, file});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Each request alone would take the client's time-out of 30 s.
    EXPECT_LT(seconds, 15) << run.out << run.err;
    // Links left unchecked are neither broken nor a failure of the run, so the status stays 0.
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(run.out.find("warning: link \"" + slow + std::to_string(i) +
                               "\": not checked: the link check reached its time limit\n"),
                  std::string::npos)
            << run.out;
    EXPECT_NE(run.out.find(file + ": 13 links: 1 good, 0 warnings, 0 broken, 12 not checked\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("the link check was stopped after 2 seconds"), std::string::npos) << run.err;

    // A limit of 0 is refused as a wrong argument, with status 2, and does not mean "no limit".
    const CliResult refused = check({"--link-time", "0", file});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--link-time needs a number of seconds"), std::string::npos) << refused.err;
}

// Processor seconds of the children waited for since the last call.
double childSeconds()
{
    // getrusage gives a total for all children waited for so far, so the last total is kept and
    // the difference returned. The first call returns everything since the test program began.
    static double before = 0;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double now = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double spent = now - before;
    before = now;
    return spent;
}

TEST_F(LinkReportCliTest, ManyLinksCostTheirNumber)
{
    // Distinct tel: links need no network; the report once looked each one up among those
    // before it, so that 40,000 took many times eight times 5,000.
    auto timed = [&](int n) {
        std::string body = "<p>\n";
        for (int i = 0; i < n; ++i) {
            // Adding 100000 and dropping the first digit pads to five digits: 42 becomes 100042,
            // then "00042". This keeps the numbers distinct and equally long for n up to 100,000.
            const std::string digits = std::to_string(100000 + i).substr(1);
            body += "<a href=\"tel:+1-201-55" + digits + "\">x</a>\n";
        }
        const std::string file = write("many.html", page(body + "</p>\n"));
        // Called for its side effect: it moves the starting point, so that children of earlier
        // tests are not counted in this run.
        childSeconds();
        const CliResult run = check({file});
        const double spent = childSeconds();
        EXPECT_NE(run.out.find(file + ": " + std::to_string(n) + " links: " + std::to_string(n) + " good, "),
                  std::string::npos)
            << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
        return spent;
    };
    const double small = timed(5000);
    const double large = timed(40000);
    // Eight times the links may cost up to twelve times the time, plus half a second for noise. If
    // 5,000 take 1 s, linear cost gives about 8 s and passes the limit of 12.5 s, while quadratic
    // cost would give about 64 s.
    EXPECT_LT(large, 12 * small + 0.5) << small << " s for 5,000 links, " << large << " s for 40,000";
}

} // namespace
} // namespace vtl::test
