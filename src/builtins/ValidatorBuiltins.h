// The validator built-ins: the functions through which configuration programs query the
// document and the engine. Engines reach the table through the language's service table, which
// the library fills at attach; a configuration load hands it to its interpreter directly.
#pragma once

namespace vtl {

class BuiltinTable;

const BuiltinTable &validatorBuiltinTable();

// Makes the table the one that document engines give their interpreters.
void installValidatorBuiltinServices();

// The one place where the families of validator built-ins join the table; each family registers
// its wrappers through its own install function.
void installValidatorBuiltins(BuiltinTable &table);

// Message, MessageEx, clearMessages, getMessageCategory, isCatActive, push/popActiveCategories.
void installMessageBuiltins(BuiltinTable &table);
// abortValidation, activateCategory, activateCategories, getTagName, getLocation, checkJSON.
void installValidationBuiltins(BuiltinTable &table);
// checkStyle, checkTagLocation.
void installStyleLocationBuiltins(BuiltinTable &table);
// The attribute queries of the current tag and of the start tag an end tag closes.
void installAttributeBuiltins(BuiltinTable &table);
// The element-tree queries.
void installTreeBuiltins(BuiltinTable &table);
// setClosed, setFlagEx, setTagProperty, setValidated.
void installMarkBuiltins(BuiltinTable &table);
// setValueInt, setValueString, setValueStringEx.
void installSetValueBuiltins(BuiltinTable &table);
// getHTTPHeaderValue, hasHTTPHeader, hasCSSProperty, hasNoValue, isFlagSet.
void installQueryBuiltins(BuiltinTable &table);
// checkTagContents, checkTagUsed, checkTagAttributes, checkRange, checkRangeEx.
void installContentBuiltins(BuiltinTable &table);
// checkAttributeValue, checkAttributes.
void installAttributeValueBuiltins(BuiltinTable &table);
// requireAllAttributes, requireMutuallyExclusiveAttributes, requireOneAttribute.
void installRequiredAttributeBuiltins(BuiltinTable &table);
// addLink.
void installAddLinkBuiltins(BuiltinTable &table);
// spellCheckOp.
void installSpellCheckBuiltins(BuiltinTable &table);
// runLinkCheckProgramForTags.
void installLinkCheckBuiltins(BuiltinTable &table);

} // namespace vtl
