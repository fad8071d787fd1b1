// A check with the default configuration answers the same whether its function program was
// tokenized, taken from the form the run before kept, or tokenized with nowhere to keep it.
#include "CliOutputUtil.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace vtl::test;

namespace {

constexpr char kPage[] = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>t</title></head>\n<body>\n"
                         "<p align=\"middle\">Some <b><i>crossed</b></i> text with a wrd misspelt.\n"
                         "<img src=\"a.png\">\n<a href=\"#nowhere\">x</a>\n</body>\n</html>\n";

// The prepared forms the runs in the folder kept, and the inode of the first.
std::pair<size_t, ino_t> formsIn(const TempDir &dir)
{
    std::pair<size_t, ino_t> out{0, 0};
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(dir.file("home/programs"), ec)) {
        struct stat info {};
        if (entry.path().extension() == ".programs" && ::stat(entry.path().c_str(), &info) == 0) {
            out.second = out.first++ ? out.second : info.st_ino;
        }
    }
    return out;
}

} // namespace

TEST(PreparedProgramCli, ACheckAnswersTheSameThroughTheFormAndWithoutIt)
{
    TempDir dir;
    std::ofstream(dir.file("page.html")) << kPage;
    const CliResult tokenized = cliRunVantrel(dir, {"check", "page.html"});
    const auto [kept, inode] = formsIn(dir);
    ASSERT_EQ(kept, 1u);
    const CliResult prepared = cliRunVantrel(dir, {"check", "page.html"});
    EXPECT_EQ(formsIn(dir), std::make_pair(size_t(1), inode));
    EXPECT_EQ(prepared.status, tokenized.status);
    EXPECT_EQ(prepared.out, tokenized.out);
    EXPECT_EQ(prepared.err, tokenized.err);
    EXPECT_NE(tokenized.out.find("error:"), std::string::npos) << tokenized.out;

    // No settings folder can be made where a file stands.
    TempDir blocked;
    std::ofstream(blocked.file("page.html")) << kPage;
    std::ofstream(blocked.file("home")) << "a file";
    const CliResult homeless = cliRunVantrel(blocked, {"check", "page.html"});
    EXPECT_EQ(homeless.status, tokenized.status);
    EXPECT_EQ(homeless.out, tokenized.out);
}
