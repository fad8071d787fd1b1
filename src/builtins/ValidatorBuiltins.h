// The validator built-ins: the functions through which configuration programs query the
// document and the engine. Engines, and the stand-in of a configuration load, hand this table to
// their interpreters.
#pragma once

namespace vtl {

class BuiltinTable;

const BuiltinTable &validatorBuiltinTable();

// The one place where the families of validator built-ins join the table.
void installValidatorBuiltins(BuiltinTable &table);

// runLinkCheckProgramForTags.
void installLinkCheckBuiltins(BuiltinTable &table);

} // namespace vtl
