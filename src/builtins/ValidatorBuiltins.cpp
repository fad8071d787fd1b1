#include "builtins/ValidatorBuiltins.h"

#include "language/BuiltinTable.h"
#include "rules/RunProgram.h"

namespace vtl {

const BuiltinTable &validatorBuiltinTable()
{
    static const BuiltinTable table = [] {
        BuiltinTable t;
        installValidatorBuiltins(t);
        return t;
    }();
    return table;
}

void installValidatorBuiltins(BuiltinTable &table)
{
    installRunProgram(table);
    installLinkCheckBuiltins(table);
}

} // namespace vtl
