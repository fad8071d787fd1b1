// File names that are not UTF-8: checked by their bytes, and shown without a byte that a terminal
// could take for a control.
#include "CliOutputUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vtl::test {
namespace {

TEST(FileNameBytesCli, AFileWhoseNameIsNoUtf8IsCheckedByItsBytes)
{
    TempDir dir;
    // 0x9B is CSI to a terminal that reads 8-bit controls; 0xE9 is Latin-1's "é".
    const std::string name = "caf\xE9\x9B"
                             "2J.html";
    std::ofstream(dir.file(name), std::ios::binary)
        << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>A page</title></head>\n"
           "<body><p><img src=\"a.png\"></p></body></html>\n";
    const CliResult run = cliRunVantrel(dir, {"check", name});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("caf\\xe9\\x9b2J.html:3:"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find('\x9B'), std::string::npos);
    EXPECT_EQ(run.err.find('\x9B'), std::string::npos);

    // The tool writes beside it by the same bytes.
    const std::string written = "out\xE9.html";
    const CliResult tool = cliRunVantrel(dir, {"tool", "uppercase", "--output", written, name});
    EXPECT_EQ(tool.status, 0) << tool.out << tool.err;
    std::ifstream output(dir.file(written), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<IMG SRC"), std::string::npos) << text;
}

} // namespace
} // namespace vtl::test
