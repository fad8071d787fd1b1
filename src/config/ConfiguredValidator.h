// A validator handle as the engine sees it: its options with the configuration store loaded for
// them. The handle class derives from it. What only the exports can do with validator handles
// (make one, free one) comes through a service they install when the library loads.
#pragma once

#include "options/ValidatorOptions.h"

#include <cstdint>
#include <memory>

namespace vtl {

class CfgStore;
class RegExCache;

class ConfiguredValidator : public ValidatorOptions {
public:
    // Owned by the handle; null until the configuration is loaded.
    CfgStore *cfgStore = nullptr;
    // The compiled patterns of the rule programs, kept for all the jobs run with this validator;
    // null until its first job.
    std::shared_ptr<RegExCache> regexCache;

protected:
    ConfiguredValidator() = default;
};

class ValidatorHandleService {
public:
    virtual ~ValidatorHandleService() = default;
    // A private copy of a validator's options for one job: a new validator handle that never
    // becomes the default validator, holding the source's options. The handle and its object,
    // or a reported failure code (the object then null). A failed copy is reported; the handle
    // stays.
    virtual int32_t makeWorkingOptions(const ConfiguredValidator &source, ConfiguredValidator *&copy) noexcept = 0;
    // Frees a handle as the exported free does.
    virtual void releaseHandle(int32_t handle) noexcept = 0;
};

// The installed service; null before the exports install theirs (nothing can be made then).
ValidatorHandleService *validatorHandleService() noexcept;
void setValidatorHandleService(ValidatorHandleService *service) noexcept;

} // namespace vtl
