// The main of every test program. Each run gets a settings folder of its own, so that no test
// reads or writes the user's real settings, even when the program is started by hand; the
// language and time zone the expected texts are written for; and a resolver that asks no DNS
// server, so that no test depends on the network (a test installs its own fake to resolve).
#include "platform/net/DnsResolver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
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
    // A death test's child is this program run again, and it ends without returning here: it
    // keeps its parent's home, which the parent removes, instead of leaving one of its own.
    const bool deathTestChild = std::any_of(argv, argv + argc, [](const char *arg) {
        return std::string_view(arg).starts_with("--gtest_internal_run_death_test");
    });
    const char *inherited = std::getenv("VANTREL_HOME");
    std::string home;
    if (!deathTestChild || !inherited || !*inherited) {
        home = (std::filesystem::temp_directory_path() / "vtlhome-XXXXXX").string();
        if (!mkdtemp(home.data())) {
            std::perror("test main: cannot make a temporary home");
            return 2;
        }
        setenv("VANTREL_HOME", home.c_str(), 1);
    }
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    tzset();

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ec;
    if (!home.empty())
        std::filesystem::remove_all(home, ec);
    return result;
}
