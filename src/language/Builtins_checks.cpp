// The built-ins that hand a text or a list to the engine's numbered checks, check the keys of
// an array against allowed names, and ask for the language version.
#include "core/StringArrayStore.h"
#include "language/BuiltinArgs.h"
#include "language/BuiltinServices.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"

namespace vtl {

namespace {

// The language version this engine implements.
constexpr double kLanguageVersion = 20.0;

// Reads the flags, the check number and the list, in that order. After a failed read the separator
// is not looked for, and the result is 0. The same 0 comes back when no check service is
// installed, so it does not tell these cases apart.
int32_t process_checkArray(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for checkArray()");
    if (args.failed() || !args.open())
        return 0;
    const int32_t flags = args.readInt();
    if (args.failed() || !args.comma())
        return 0;
    const int32_t number = args.readInt();
    if (args.failed() || !args.comma())
        return 0;
    PooledValue list(args.in.valuePool);
    // Starts the pooled value from a known state, so that nothing held before the read can reach
    // the check.
    list->setUndefined();
    args.readValue(*list);
    if (args.failed())
        return 0;
    // The check runs also after a missing ")", with that error already recorded.
    args.close();
    const BuiltinServices &services = builtinServices();
    return services.checkArray ? services.checkArray(args.in, *args.program.error, flags, number, *list) : 0;
}

// Flags of checkArrayKeys(): an error finding lists the keys that are not allowed, a message ID
// follows, an attribute index follows (and the finding is placed at that attribute).
constexpr int32_t kArrayKeysPostError = 0x1;
// With mode 1, flags 0x1 and 0x2 together (3) make the argument order flags, mode, message ID,
// array, names.
constexpr int32_t kArrayKeysMessageId = 0x2;
// With all three bits (7) the attribute index is read after the message ID and before the array.
constexpr int32_t kArrayKeysAttributeIndex = 0x4;

// The keys of the array's elements against the allowed names, ignoring case; with
// kArrayKeysPostError an error finding lists the keys that are not allowed.
int32_t checkArrayAllowedComponents(InterpreterW &in, ErrorStoreW &error, int32_t flags, int32_t mode,
                                    int32_t messageId, int32_t attributeIndex, const VariableStore &value,
                                    const StringArrayStore &allowed)
{
    // Returns 1 when no key was refused and 0 otherwise. A mode other than 1 or a value that is
    // not an array also gives 0, but posts no finding.
    const VariableArray *array = value.array();
    if (mode != 1 || !array)
        return 0;
    // An array without elements passes even when no names are allowed.
    if (array->count() == 0)
        return 1;
    StringArrayStore refused;
    // A position may yield no entry; it is passed over and not counted as refused.
    for (uint32_t i = 0; i < array->keyCount(); ++i) {
        const VariableKeyEntry *entry = array->keyAt(i);
        if (entry && !allowed.contains(entry->key, 0))
            refused.add(entry->key, StringArrayStore::kAppend);
    }
    // From here on the result is 0, whether or not a finding can be posted.
    if (refused.inarray == 0)
        return 1;
    const BuiltinServices &services = builtinServices();
    if ((flags & kArrayKeysPostError) && services.postError) {
        // The two sentences choose singular or plural independently: two refused keys and one
        // allowed name give "components are invalid" followed by "component is allowed".
        StrStoreW text(refused.inarray == 1 ? u"The following component is invalid or not recognized: "
                                            : u"The following components are invalid or not recognized: ");
        // Scratch space for both joins. The refused names are appended to the text before the
        // second join reuses it, so the two joins must not be merged into one expression.
        StrStoreW list;
        text += refused.joinAsList(list, StringArrayStore::kListAnd);
        text += allowed.inarray == 1 ? u". The following component is allowed here: "
                                     : u". The following components are allowed here: ";
        text += allowed.joinAsList(list, StringArrayStore::kListAnd);
        text += u".";
        // An index of -1 stands for no attribute. It is passed whenever the flag is absent.
        services.postError(in, error, messageId, text, (flags & kArrayKeysAttributeIndex) ? attributeIndex : -1);
    }
    return 0;
}

// The argument list depends on what was read before it: the mode decides whether the optional
// numbers and the names are read at all, so flags and mode have to come first. For a mode other
// than 1 only the array follows, and the result is 0.
int32_t process_checkArrayKeys(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for checkArrayKeys()");
    if (args.failed() || !args.open())
        return 0;
    const int32_t flags = args.readInt();
    if (args.failed() || !args.comma())
        return 0;
    const int32_t mode = args.readInt();
    if (args.failed() || !args.comma())
        return 0;
    // Stays -1 unless the flag announces a message ID, and is handed to the finding like that.
    int32_t messageId = -1;
    int32_t attributeIndex = -1;
    if (mode == 1 && (flags & kArrayKeysMessageId)) {
        messageId = args.readInt();
        if (args.failed() || !args.comma())
            return 0;
    }
    if (mode == 1 && (flags & kArrayKeysAttributeIndex)) {
        attributeIndex = args.readInt();
        if (args.failed() || !args.comma())
            return 0;
    }
    PooledValue array(args.in.valuePool);
    array->setUndefined();
    args.readValue(*array);
    if (args.failed())
        return 0;
    StringArrayStore allowed;
    if (mode == 1) {
        // Ends at the first position without a comma. With no names given the list stays empty,
        // and each key of the array is then refused.
        while (args.optionalComma()) {
            PooledString name(args.in.stringPool);
            args.readText(*name);
            if (args.failed())
                return 0;
            allowed.add(*name, StringArrayStore::kAppend);
        }
    }
    // The result is ignored, so the keys are checked even when the closing parenthesis is missing,
    // as in checkArray().
    args.close();
    return checkArrayAllowedComponents(args.in, *args.program.error, flags, mode, messageId, attributeIndex, *array,
                                       allowed);
}

int32_t process_checkString(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041224: ", [&]() -> int32_t {
        BuiltinArgs args(call, u" for checkString()");
        // The first argument is read as a general value and turned into an integer only when the
        // service is called.
        PooledValue word(args.in.valuePool);
        word->setUndefined();
        args.readValue(*word);
        if (args.failed() || !args.comma())
            return 0;
        PooledString text(args.in.stringPool);
        args.readText(*text);
        if (args.failed())
            return 0;
        args.close();
        const BuiltinServices &services = builtinServices();
        return services.checkString ? services.checkString(args.in, nullptr, word->readInt(), *text) : 0;
    });
}

// Results follow checkString(): 0 for a failed read or for an absent service. This service is also
// given the program's error store.
int32_t process_checkStringEx(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for checkStringEx()");
    InterpreterW &in = args.in;
    // The flags and the number are nearly always literals, read from their tokens.
    const int32_t flags = args.readInt();
    if (args.failed() || !args.comma())
        return 0;
    const int32_t number = args.readInt();
    if (args.failed() || !args.comma())
        return 0;
    PooledString text(in.stringPool);
    args.readText(*text);
    if (args.failed())
        return 0;
    args.close();
    const BuiltinServices &services = builtinServices();
    // The cast wraps a negative number: -1 reaches the service as 4294967295.
    return services.checkStringEx
               ? services.checkStringEx(in, *args.program.error, flags, static_cast<uint32_t>(number), &*text, nullptr)
               : 0;
}

// True when the version asked for is not above the language version: 20 gives true, while 21 and
// 20.5 give false.
bool process_checkVersion(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for checkVersion()");
    if (args.failed() || !args.open())
        return false;
    PooledValue version(args.in.valuePool);
    version->setUndefined();
    args.readValue(*version);
    if (args.failed())
        return false;
    args.close();
    if (version->isInt())
        return version->intValue() <= kLanguageVersion;
    // Other types are not converted, so a version written as a string gives false.
    return version->type() == VariableStore::kDouble && version->doubleValue() <= kLanguageVersion;
}

} // namespace

// The return types choose the add overloads. They must match the signature rows, here Truth for
// checkVersion and Int for the others; otherwise installation throws.
void installCheckBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_checkArray, &process_checkArray);
    table.add(tk::kw_checkArrayKeys, &process_checkArrayKeys);
    table.add(tk::kw_checkString, &process_checkString);
    table.add(tk::kw_checkStringEx, &process_checkStringEx);
    table.add(tk::kw_checkVersion, &process_checkVersion);
}

} // namespace vtl
