#include "api/OptionsDialogService.h"

#include <atomic>

namespace vtl {

namespace {
constinit std::atomic<OptionsDialogService *> g_optionsDialogService{nullptr};
}

OptionsDialogService *optionsDialogService() noexcept
{
    return g_optionsDialogService.load();
}

void setOptionsDialogService(OptionsDialogService *service) noexcept
{
    g_optionsDialogService.store(service);
}

} // namespace vtl
