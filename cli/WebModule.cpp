// The entry of the module that serves the engine's windows on the local page.
#include "WebModule.h"

#include "OptionsScript.h"
#include "WindowServer.h"

#include <cstdio>
#include <thread>

namespace vtl::host {
namespace {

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
        player = std::thread([&] { script->run(server.port(), server.token()); });
    } else {
        std::printf("%s\n", server.address().c_str());
        std::fflush(stdout);
    }
    VTLWindowService service = server.service();
    VTLSetPointer(VTL_PTR_WINDOW_SERVICE, &service);
    const std::string closing = call();
    VTLSetPointer(VTL_PTR_WINDOW_SERVICE, nullptr);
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

extern "C" __attribute__((visibility("default"))) const vtl::host::WebModuleCalls *vantrelWebModuleCalls()
{
    return &vtl::host::kCalls;
}
