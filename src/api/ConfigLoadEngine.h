// The engine stand-in of a configuration load: the interpreter that runs the load events works
// for the loading validator handle, reads that handle's options and reaches the validator
// built-ins, with no document to check.
#pragma once

#include "language/InterpreterEngine.h"

#include <cstdint>
#include <memory>

namespace vtl {

class CfgStore;
class ConfigClass;

class ConfigLoadEngine : public InterpreterEngine {
public:
    ConfigLoadEngine(int32_t handleIndex, ConfigClass *validator) noexcept
        : handleIndex_(handleIndex), validator_(validator)
    {
    }

    int32_t validatorHandle() const override { return handleIndex_; }
    OptionSet *validatorObject() const override;
    const BuiltinTable *validatorBuiltins() const override;
    int32_t optionFlag(int32_t handle, int32_t group, uint32_t mask) const override;
    bool checksDocument() const override { return false; }

private:
    int32_t handleIndex_;
    ConfigClass *validator_;
};

// The maker that configuration stores use for their loads: the validator of the handle table
// entry at the index, when there is one.
std::unique_ptr<InterpreterEngine> makeConfigLoadEngine(CfgStore &store, int32_t handleIndex);

} // namespace vtl
