// The main of every test program. Each run gets a settings folder of its own, so that no test
// reads or writes the user's real settings, even when the program is started by hand; the
// language and time zone the expected texts are written for; and a resolver that asks no DNS
// server, so that no test depends on the network (a test installs its own fake to resolve).
#include "platform/net/DnsResolver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class NoNetworkResolver final : public vtl::DnsResolver {
public:
    int32_t lookUp(std::u16string_view, vtl::DnsRecordKind) override { return vtl::dnsstatus::kNameError; }
};

} // namespace

int main(int argc, char **argv)
{
    static NoNetworkResolver noNetwork;
    vtl::setDnsResolver(&noNetwork);
    std::string home = (std::filesystem::temp_directory_path() / "vtlhome-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        std::perror("test main: cannot make a temporary home");
        return 2;
    }
    setenv("VANTREL_HOME", home.c_str(), 1);
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    tzset();

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
