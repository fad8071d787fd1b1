/*
 * Decides how each built-in kind hands back its result and keeps the registered handlers. A
 * registration enters through an add overload, which derives the result convention from the
 * handler's pointer type and passes it to put. There it is compared with the kind's row in a
 * constant signature list, and a mismatch throws before the table changes. An accepted handler is
 * stored in a map together with its mode, and kinds with a direct slot also get a pointer to that
 * map entry, which find later reads without hashing. The standard table is built on first use by
 * running the family installers in sequence, so a later registration for the same kind replaces an
 * earlier one.
 */
#include "language/BuiltinTable.h"
#include "language/BuiltinArgs.h"

#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "language/InterpreterW.h"
#include "language/LanguageBuiltins.h"
#include "language/Vocabulary.h"

#include <string>
#include <type_traits>

namespace vtl {

namespace {

using R = BuiltinResult;

// One kind's contract. A lookup stops at the first row whose kind matches, so a second row for the
// same kind would have no effect; change the existing row instead.
struct SignatureRow {
    int32_t kind;
    // Must agree with the pointer type of the handler registered for this kind. Changing it alone
    // makes the registration throw, so the row and the handler's return type and parameters have
    // to change together.
    BuiltinResult result;
    // Copied into the entry when the handler is registered. For example strcmp, stricmp, strncmp
    // and strnicmp carry 0, 1, 2 and 3, which lets one handler tell them apart. A wrong number
    // here is not detected by put, which compares only the convention.
    int32_t mode;
};

// Every kind that reaches a handler, with the convention of its result and, for handlers that
// serve several kinds, the mode the handler is given. Kinds missing here are answered by the
// evaluator itself or have no operand form at all.
constexpr SignatureRow kSignatures[] = {
    // Statements and general built-ins. if, while, do and for give no value of their own; they
    // pass on the value of a `return` executed inside them.
    {tk::kw_ShellExecute, R::Int, 0},
    {tk::kw_addValue, R::Int, 0},
    {tk::kw_array, R::Value, 0},
    {tk::kw_array_search, R::Value, 0},
    {tk::kw_beginsWithCase, R::Int, 0},
    {tk::kw_beginsWithNoCase, R::Int, 1},
    {tk::kw_checkArray, R::Int, 0},
    {tk::kw_checkArrayKeys, R::Int, 0},
    {tk::kw_checkString, R::Int, 0},
    {tk::kw_checkStringEx, R::Int, 0},
    {tk::kw_checkVersion, R::Truth, 0},
    {tk::kw_clearCookies, R::None, 0},
    {tk::kw_convertString, R::Text, 0},
    {tk::kw_convertStringEx, R::Text, 0},
    {tk::kw_date, R::Value, 0},
    {tk::kw_decodeUrl, R::Text, 0},
    {tk::kw_deleteFile, R::Value, 0},
    {tk::kw_dissect, R::Value, 0},
    {tk::kw_do, R::Value, 0},
    {tk::kw_encodeUrl, R::Text, 0},
    {tk::kw_endsWithCase, R::Int, 0},
    {tk::kw_endsWithNoCase, R::Int, 1},
    {tk::kw_eval, R::Value, 0},
    {tk::kw_existsFile, R::Value, 0},
    {tk::kw_existsFolder, R::Value, 0},
    {tk::kw_for, R::Value, 0},
    {tk::kw_function, R::Value, 0},
    {tk::kw_getAttIndex, R::Int, 0},
    {tk::kw_getFileInfo, R::Value, 0},
    {tk::kw_getHashString, R::Text, 0},
    {tk::kw_getMidString, R::Text, 0},
    {tk::kw_getSourceLine, R::Value, 0},
    {tk::kw_getStringBetween, R::Text, 0},
    {tk::kw_getValueFloat, R::Double, 0},
    {tk::kw_getValueInt, R::Int, 0},
    {tk::kw_getValueString, R::Text, 0},
    {tk::kw_htmlspecialchars, R::Text, 0},
    {tk::kw_if, R::Value, 0},
    {tk::kw_isDefined, R::Truth, 0},
    {tk::kw_isSet, R::Truth, 0},
    {tk::kw_isSetAny, R::Truth, 0},
    {tk::kw_isValueInArray, R::Int, 0},
    {tk::kw_json_decode, R::Value, 0},
    {tk::kw_json_encode, R::Value, 0},
    {tk::kw_ltrim, R::Value, 0},
    {tk::kw_matchCase, R::Int, 0},
    {tk::kw_matchNoCase, R::Int, 0},
    {tk::kw_matchNumber, R::Int, 0},
    {tk::kw_matchRegEx, R::Int, 0},
    {tk::kw_playSound, R::Int, 0},
    {tk::kw_pluralize, R::Text, 0},
    {tk::kw_random, R::Int, 0},
    {tk::kw_readFile, R::Value, 0},
    {tk::kw_replaceRegEx, R::Value, 0},
    {tk::kw_replaceStringCase, R::Text, 1},
    {tk::kw_replaceStringNoCase, R::Text, 0},
    {tk::kw_resetLinkCache, R::Truth, 0},
    {tk::kw_rtrim, R::Value, 0},
    {tk::kw_setFlag, R::Int, 0},
    {tk::kw_setInt, R::Int, 0},
    {tk::kw_setPriority, R::None, 0},
    {tk::kw_sleep, R::None, 0},
    {tk::kw_strcmp, R::Int, 0},
    {tk::kw_stricmp, R::Int, 1},
    {tk::kw_strncmp, R::Int, 2},
    {tk::kw_strnicmp, R::Int, 3},
    {tk::kw_stripos, R::Int, 0},
    {tk::kw_strlen, R::Int, 0},
    {tk::kw_strpos, R::Int, 0},
    {tk::kw_time, R::Value, 0},
    {tk::kw_toFloat, R::Value, 0},
    {tk::kw_toInt, R::Value, 0},
    {tk::kw_toLower, R::Value, 0},
    {tk::kw_toString, R::Value, 0},
    {tk::kw_toStringF, R::Value, 0},
    {tk::kw_toUpper, R::Value, 0},
    {tk::kw_trim, R::Value, 0},
    {tk::kw_unDefine, R::None, 0},
    {tk::kw_unset, R::None, 0},
    {tk::kw_while, R::Value, 0},
    {tk::kw_writeFile, R::Int, 0},
    // The one read-only variable with a handler.
    {tk::kw_CurrentParentTagNameLineEx, R::Value, 0},
    // Validator built-ins.
    {tk::kw_Message, R::Int, 0},
    {tk::kw_MessageEx, R::Int, 0},
    {tk::kw_abortValidation, R::None, 0},
    {tk::kw_activateCategory, R::None, 0},
    {tk::kw_activateCategories, R::None, 0},
    {tk::kw_addLink, R::None, 0},
    {tk::kw_checkAttributes, R::None, 0},
    {tk::kw_checkAttributeValue, R::Truth, 0},
    {tk::kw_checkJSON, R::None, 0},
    {tk::kw_checkRange, R::Int, 0},
    {tk::kw_checkRangeEx, R::Int, 0},
    {tk::kw_checkTagAttributes, R::Int, 0},
    {tk::kw_checkTagLocation, R::Int, 0},
    {tk::kw_checkTagUsed, R::Int, 0},
    {tk::kw_checkStyle, R::None, 0},
    {tk::kw_checkTagContents, R::Int, 0},
    {tk::kw_clearMessages, R::None, 0},
    {tk::kw_endCurrentElement, R::None, 0},
    {tk::kw_getAttIndexForStartTag, R::Int, 0},
    {tk::kw_getAttLocationForStartTag, R::Location, 2},
    {tk::kw_getAttLocation, R::Location, 0},
    {tk::kw_getAttValueLocation, R::Location, 1},
    {tk::kw_getAttValueLocationForStartTag, R::Location, 3},
    {tk::kw_getAttName, R::Text, 0},
    {tk::kw_getAttValue, R::Value, 0},
    {tk::kw_getAttValueEx, R::Text, 0},
    {tk::kw_getAttValueForStartTag, R::Value, 0},
    {tk::kw_getCurrentNodePath, R::Value, 0},
    {tk::kw_getHTTPHeaderValue, R::Value, 0},
    {tk::kw_getLocation, R::Location, 0},
    {tk::kw_getMessageCategory, R::Text, 0},
    {tk::kw_getNumAncestorElements, R::Int, 0},
    {tk::kw_getNumAttributes, R::Int, 0},
    {tk::kw_getNumChildElements, R::Int, 0},
    {tk::kw_getTagName, R::Text, 0},
    {tk::kw_hasAtt, R::Int, 0},
    {tk::kw_hasAttForStartTag, R::Truth, 0},
    {tk::kw_hasAttWithStringValue, R::Truth, 0},
    {tk::kw_hasChildElement, R::Int, 0},
    {tk::kw_hasCSSProperty, R::Truth, 0},
    {tk::kw_hasDescendentElement, R::Truth, 0},
    {tk::kw_hasEqual, R::Truth, 0},
    {tk::kw_hasHTTPHeader, R::Truth, 0},
    {tk::kw_hasNoValue, R::Truth, 0},
    {tk::kw_hasSiblingElement, R::Int, 0},
    {tk::kw_isAttValueEmpty, R::Truth, 0},
    {tk::kw_isCatActive, R::Truth, 0},
    {tk::kw_isChildOf, R::Int, 0},
    {tk::kw_isDescendentOf, R::Int, 0},
    {tk::kw_isFlagSet, R::Truth, 0},
    {tk::kw_isInRangeEx, R::Text, 0},
    {tk::kw_isNChildTag, R::Int, 0},
    {tk::kw_popActiveCategories, R::None, 0},
    {tk::kw_pushActiveCategories, R::None, 0},
    {tk::kw_requireAllAttributes, R::Int, 0},
    {tk::kw_requireMutuallyExclusiveAttributes, R::Int, 0},
    {tk::kw_requireOneAttribute, R::Int, 0},
    {tk::kw_runLinkCheckProgramForTags, R::None, 0},
    {tk::kw_runProgram, R::Int, 0},
    {tk::kw_setClosed, R::None, 0},
    {tk::kw_setFlagEx, R::Int, 0},
    {tk::kw_setTagProperty, R::None, 0},
    {tk::kw_setValidated, R::None, 0},
    {tk::kw_setValueInt, R::Int, 0},
    {tk::kw_setValueString, R::None, 0},
    {tk::kw_setValueStringEx, R::None, 0},
    {tk::kw_spellCheckOp, R::None, 0},
};

// Turns a handler's pointer type into its convention at compile time. The last branch takes
// whatever the others did not match, which today is PlainHandler. A new handler type therefore
// needs its own branch, or it would be classed as giving no value.
template <class Handler>
BuiltinResult conventionOf() noexcept
{
    if constexpr (std::is_same_v<Handler, builtin::IntHandler>)
        return R::Int;
    else if constexpr (std::is_same_v<Handler, builtin::TruthHandler>)
        return R::Truth;
    else if constexpr (std::is_same_v<Handler, builtin::DoubleHandler>)
        return R::Double;
    else if constexpr (std::is_same_v<Handler, builtin::TextHandler>)
        return R::Text;
    else if constexpr (std::is_same_v<Handler, builtin::LocationHandler>)
        return R::Location;
    else if constexpr (std::is_same_v<Handler, builtin::ValueHandler>)
        return R::Value;
    else
        return R::None;
}

// hasNoValue, and hasValue through it: the variable named by the argument has no value. Its one
// string argument may have been taken into the token by tokenize.
bool hasNoValueHandler(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041259: ", [&call] {
        InterpreterW &in = call.interpreter;
        // The argument reader is created even when the name turns out to be folded into the token,
        // so its failure state is checked before either path is taken.
        BuiltinArgs args(call, u" for has[No]Value()");
        if (args.failed())
            return false;
        // Both bits have to be set, hence the comparison with the whole mask: a plain non-zero
        // test would also accept a token with only one of them. The sub-token is tested as well
        // because it is dereferenced next. On this path the name comes from the token and no
        // parentheses are read.
        if ((call.token.opFlags & (opflag::kArgsFolded | opflag::kStringArg)) ==
                (opflag::kArgsFolded | opflag::kStringArg) &&
            call.token.subToken)
            return in.symbols.hasNoValue(*call.token.subToken);
        // Nothing follows the name: no argument list to read.
        if (call.token.lexFlags & lexflag::kLast)
            throw Exception(u"process_hasNoValue(): oops");
        if (!args.open())
            return false;
        // Holds the name while the symbol lookup uses a view of it, so it has to stay in scope
        // until the lookup has returned.
        PooledString name(in.stringPool);
        args.readText(*name);
        // The closing parenthesis is looked for only when the name was read. If it is missing, the
        // answer is false without a lookup, so false does not prove that the variable has a value.
        if (args.failed() || !args.close())
            return false;
        return in.symbols.hasNoValue(name->view());
    });
}

} // namespace

// A linear scan, which put runs once per registration. find does not come through here, because
// the mode it needs was already copied into the entry.
BuiltinSignature builtinSignature(int32_t kind) noexcept
{
    for (const SignatureRow &row : kSignatures)
        if (row.kind == kind)
            return {row.result, row.mode};
    // The defaults of BuiltinSignature are Unregistrable and mode 0, so put refuses a kind that
    // has no row.
    return {};
}

// All checks come before the first write, so a refused registration leaves the table as it was.
// For example a bool handler offered for kw_strcmp arrives as Truth, the row says Int, and the
// call throws.
void BuiltinTable::put(int32_t kind, BuiltinHandler handler, BuiltinResult convention)
{
    const BuiltinSignature signature = builtinSignature(kind);
    if (signature.result == R::Unregistrable || signature.result != convention) {
        std::u16string text(u"BuiltinTable::add(): no handler of this kind of result for token kind ");
        // The decimal digits and a possible minus sign are ASCII, so widening them one by one
        // gives correct UTF-16.
        for (char c : std::to_string(kind))
            text += char16_t(c);
        throw Exception(text);
    }
    // Creates the entry or finds the existing one. A replacement overwrites the same map node, so
    // pointers handed out earlier stay valid and show the new handler.
    BuiltinEntry &entry = entries_[kind];
    entry = BuiltinEntry{handler, signature.mode};
    // Needed for direct kinds, because find does not fall back to the map for them: without this
    // pointer a registered statement would be reported as absent.
    if (const int32_t slot = directSlotOf(kind); slot >= 0)
        directSlots_[size_t(slot)] = &entry;
}

// The handler's type selects the overload, and decltype(h) is exactly the alias tested in
// conventionOf. The conversion to the variant keeps that type as the active alternative.
void BuiltinTable::add(int32_t kind, builtin::IntHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}
void BuiltinTable::add(int32_t kind, builtin::TruthHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}
void BuiltinTable::add(int32_t kind, builtin::DoubleHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}
void BuiltinTable::add(int32_t kind, builtin::TextHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}
void BuiltinTable::add(int32_t kind, builtin::LocationHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}
void BuiltinTable::add(int32_t kind, builtin::ValueHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}
// The convention None comes from the final branch of conventionOf, not from a test for this type.
void BuiltinTable::add(int32_t kind, builtin::PlainHandler h)
{
    put(kind, h, conventionOf<decltype(h)>());
}

// Gives null when nothing is registered for the kind. The pointer refers to the table's own entry,
// so it must not outlive the table.
const BuiltinEntry *BuiltinTable::find(int32_t kind) const noexcept
{
    // The third kind after kFirstStatementKind has slot 3. The read-only and validator range
    // continues directly after the last statement slot. An empty slot is already null, so it needs
    // no test.
    if (const int32_t slot = directSlotOf(kind); slot >= 0)
        return directSlots_[size_t(slot)];
    auto it = entries_.find(kind);
    return it == entries_.end() ? nullptr : &it->second;
}

// The local static is initialized once, even when several threads call at the same time. If an
// installer throws, the table stays uninitialized and the next call tries again. The result is
// const, so handlers cannot be added through it.
const BuiltinTable &BuiltinTable::standard()
{
    static const BuiltinTable table = [] {
        BuiltinTable t;
        installLanguageBuiltins(t);
        // Returned by move or built in place, as copying is deleted. Moving the map keeps its
        // nodes where they are, so the slot pointers set during installation remain correct.
        return t;
    }();
    return table;
}

// A registration that does not fit its signature row throws out of here, and the installers after
// it do not run.
void installLanguageBuiltins(BuiltinTable &table)
{
    // Needs nothing of an engine, so it works before one is bound; an engine may replace it.
    table.add(tk::kw_hasNoValue, &hasNoValueHandler);
    // The statements and general built-ins register here, one install call per family.
    installStatementBuiltins(table);
    installVariableBuiltins(table);
    installJsonBuiltins(table);
    installStringBuiltins(table);
    installMatchingBuiltins(table);
    installCheckBuiltins(table);
    installSystemBuiltins(table);
    installConvertBuiltins(table);
    installValueMethods(table);
}

} // namespace vtl
