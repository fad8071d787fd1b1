// The entry of the module that serves the engine's windows on the local page.
#include "WebModule.h"

#include "OptionsScript.h"
#include "WindowServer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <thread>

namespace vtl::host {
namespace {

// "10 minutes", "1 minute", "30 seconds".
std::string idleLimitText(uint32_t ms)
{
    const bool minutes = ms >= 60000 && ms % 60000 == 0;
    // Only whole minutes are told as minutes: 90000 ms gives "90 seconds", and 30500 ms is rounded
    // up to "31 seconds".
    const uint32_t n = minutes ? ms / 60000 : (ms + 999) / 1000;
    return std::to_string(n) + (minutes ? " minute" : " second") + (n == 1 ? "" : "s");
}

OptionsScript *makeScript(const std::string &text, std::FILE *out)
{
    return new OptionsScript(text, out);
}

bool serveWindows(OptionsScript *script, const std::function<std::string()> &call, bool *pageLeft)
{
    WindowServer server;
    std::string why;
    if (!server.start(why)) {
        std::fprintf(stderr, "vantrel: %s\n", why.c_str());
        return false;
    }
    std::thread player;
    if (script) {
        // call() holds this thread until the windows end, so the script plays on one of its own.
        player = std::thread([&] { script->run(server.port(), server.token()); });
    } else {
        std::printf("%s\n", server.address().c_str());
        std::fflush(stdout);
    }
    VTLWindowService service = server.service();
    VTLSetPointer(VTL_PTR_WINDOW_SERVICE, &service);
    std::string closing = call();
    // The engine must let go of the service before this function returns, since the service lives
    // on its stack.
    VTLSetPointer(VTL_PTR_WINDOW_SERVICE, nullptr);
    if (const std::optional<uint32_t> idle = server.idleEndedAfterMs()) {
        const std::string limit = idleLimitText(*idle);
        std::fprintf(stderr, "vantrel: no user action came within %s: the windows ended as Cancel\n", limit.c_str());
        closing = "No user action came within " + limit + ". " + closing;
    }
    // This has to come before the join: the player goes on until the page server says that the
    // windows ended, so joining earlier would wait for an answer not yet given.
    server.finish(closing);
    if (pageLeft)
        *pageLeft = server.pageLeft();
    if (player.joinable())
        player.join();
    server.stop();
    return true;
}

constexpr WebModuleCalls kCalls{&makeScript, &serveWindows};

} // namespace
} // namespace vtl::host

// C linkage keeps the symbol's name as kWebModuleEntry spells it.
extern "C" __attribute__((visibility("default"))) const vtl::host::WebModuleCalls *vantrelWebModuleCalls()
{
    return &vtl::host::kCalls;
}
