/*
 * Starts opener programs with a time limit and checks the result's opened flag, exit code and
 * system error number. The first two tests run real child processes; the last puts a lambda in the
 * opener's place, so the request can be examined.
 */
#include "platform/files/DocumentOpener.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vtl {
namespace {

using namespace std::chrono_literals;

TEST(DocumentOpener, SpawnReportsHowTheOpenerEnded)
{
    OpenResult ok = spawnOpener({"true"}, 5s);
    EXPECT_TRUE(ok.opened);
    EXPECT_EQ(ok.error, 0);

    OpenResult failed = spawnOpener({"sh", "-c", "exit 4"}, 5s);
    EXPECT_FALSE(failed.opened);
    EXPECT_EQ(failed.exitCode, 4);

    OpenResult missing = spawnOpener({"/nonexistent/opener", "x"}, 5s);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.error, ENOENT);

    EXPECT_EQ(spawnOpener({}, 5s).error, EINVAL);
}

TEST(DocumentOpener, AnOpenerStillRunningAtTheDeadlineCountsAsOpened)
{
    const auto start = std::chrono::steady_clock::now();
    // The child runs for 1 s and the wait for 50 ms, so finishing under 900 ms shows the call did
    // not wait for its exit.
    OpenResult r = spawnOpener({"sleep", "1"}, 50ms);
    EXPECT_TRUE(r.opened);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

TEST(DocumentOpener, AnOpenerPutInPlaceGetsTheRequest)
{
    std::vector<OpenRequest> seen;
    DocumentOpener previous = setDocumentOpener([&](const OpenRequest &r) {
        seen.push_back(r);
        return OpenResult{false, 3, 0};
    });
    OpenResult r = openDocument({u"/tmp/page.html", u"firefox"});
    // The lambda refers to the local vector, so it is taken out before that vector goes away.
    setDocumentOpener(std::move(previous));
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.exitCode, 3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(test::u8(seen[0].target), "/tmp/page.html");
    EXPECT_EQ(test::u8(seen[0].program), "firefox");
}

} // namespace
} // namespace vtl
