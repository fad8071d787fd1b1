#include "api/WindowServiceHook.h"

#include <atomic>

namespace vtl {

namespace {
std::atomic<WindowServiceHandler> g_handler{nullptr};
} // namespace

void setWindowServiceHandler(WindowServiceHandler handler) noexcept
{
    g_handler.store(handler);
}

bool applyWindowService(const VTLWindowService *service)
{
    WindowServiceHandler handler = g_handler.load();
    if (!handler)
        return false;
    handler(service);
    return true;
}

} // namespace vtl
