#include "language/BuiltinServices.h"

namespace vtl {

BuiltinServices &builtinServices() noexcept
{
    static BuiltinServices services;
    return services;
}

} // namespace vtl
