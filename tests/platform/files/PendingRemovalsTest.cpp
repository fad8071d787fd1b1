#include "platform/files/PendingRemovals.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// What is still remembered goes, folders with what they hold; what was forgotten stays.
TEST(PendingRemovals, RemovesWhatIsStillRemembered)
{
    TempDir dir;
    const fs::path run = dir.path() / "run";
    fs::create_directories(run / "checker");
    std::ofstream(run / "checker" / "document.html") << "x";
    const fs::path partial = dir.path() / ".out.html.1.tmp";
    const fs::path finished = dir.path() / ".done.html.2.tmp";
    std::ofstream(partial) << "half";
    std::ofstream(finished) << "renamed";

    const int folder = pendingremoval::remember(run.string(), true);
    const int file = pendingremoval::remember(partial.string(), false);
    const int done = pendingremoval::remember(finished.string(), false);
    ASSERT_GE(folder, 0);
    ASSERT_GE(file, 0);
    ASSERT_GE(done, 0);
    pendingremoval::forget(done);
    // Nothing to remember: no slot.
    EXPECT_EQ(pendingremoval::remember("", false), -1);
    EXPECT_EQ(pendingremoval::remember(std::string(5000, 'a'), false), -1);

    pendingremoval::removeAll();
    EXPECT_FALSE(fs::exists(run));
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(fs::exists(finished));
    // Removed once: a later call finds nothing more to do.
    std::ofstream(partial) << "again";
    pendingremoval::removeAll();
    EXPECT_TRUE(fs::exists(partial));
}

} // namespace
} // namespace vtl::test
