/*
 * Builds the table of validator built-ins and publishes it, with two functions, in the language's
 * service record. Publishing asks for the table, and the first such request fills it through the
 * families' install functions; later requests get the same object.
 */
#include "builtins/ValidatorBuiltins.h"

#include "language/BuiltinServices.h"
#include "language/BuiltinTable.h"
#include "rules/NativeChecks.h"
#include "rules/RunProgram.h"

namespace vtl {

const BuiltinTable &validatorBuiltinTable()
{
    // Initialised once, even when threads race for the first call. Being static, it keeps its
    // address, so the service record can hold a plain pointer.
    static const BuiltinTable table = [] {
        BuiltinTable t;
        installValidatorBuiltins(t);
        return t;
    }();
    return table;
}

void installValidatorBuiltinServices()
{
    builtinServices().validatorBuiltins = &validatorBuiltinTable();
    builtinServices().runProgram = &runProgram;
    builtinServices().setFlag = &setFlag;
}

void installValidatorBuiltins(BuiltinTable &table)
{
    installRunProgram(table);
    installMessageBuiltins(table);
    installValidationBuiltins(table);
    installStyleLocationBuiltins(table);
    installAttributeBuiltins(table);
    installTreeBuiltins(table);
    installMarkBuiltins(table);
    installSetValueBuiltins(table);
    installQueryBuiltins(table);
    installContentBuiltins(table);
    installAttributeValueBuiltins(table);
    installRequiredAttributeBuiltins(table);
    installAddLinkBuiltins(table);
    installSpellCheckBuiltins(table);
    installLinkCheckBuiltins(table);
}

} // namespace vtl
