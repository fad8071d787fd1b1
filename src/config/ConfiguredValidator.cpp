/*
 * Keeps the installed service pointer in one atomic, so one thread can install it while others
 * read it.
 */
#include "config/ConfiguredValidator.h"

#include <atomic>

namespace vtl {

namespace {

std::atomic<ValidatorHandleService *> installedService{nullptr};

} // namespace

ValidatorHandleService *validatorHandleService() noexcept
{
    return installedService.load();
}

void setValidatorHandleService(ValidatorHandleService *service) noexcept
{
    installedService.store(service);
}

} // namespace vtl
