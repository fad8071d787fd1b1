// The built-ins that make, test, search and remove variables and arrays, read the engine's
// numbered values, set engine flags and hash texts; and the read-only variable that gives the
// line of the current parent element.
#include "core/Sha256.h"
#include "core/Utf.h"
#include "language/BuiltinArgs.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterEngine.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"

#include <chrono>

namespace vtl {

namespace {

// These handlers carry out a script's calls on variables, arrays, engine values, flags and hashes,
// and installVariableBuiltins ties each one to its keyword token. A handler typically wraps its
// work in guardBuiltin, reads arguments in source order through BuiltinArgs, and gives up with a
// neutral result such as -1, 0 or false once a read has failed. Variables are reached in two ways:
// by a reference written in the program, which resolveExisting follows, or by a name passed as
// text and looked up in the interpreter's symbol table. Whatever needs the engine goes through
// builtinServices(), whose entries may be absent, so each is tested before it is called.
constexpr int32_t kBadKeyTypeCode = 2013011001;
constexpr int32_t kNegativeKeyCode = 2013011003;
constexpr int32_t kArraySearchReferenceCode = 2013013101;
constexpr int32_t kReferenceRequiredCode = 2012053002;
constexpr int32_t kIsSetAnyReferenceCode = 2016090906;
constexpr int32_t kWrongProgramTypeCode = 2013070201;
constexpr int32_t kBadFlagSetCode = 99090901;

// The value a reference names, resolved without creating anything; null when it names none.
VariableStore *resolveExisting(InterpreterW &in, QzProgramStore &program)
{
    // The caller must already have accepted the variable sigil. Null may mean either an absent
    // variable or a reference that could not be read, so callers also check args.failed()
    // afterwards.
    PooledString name(in.stringPool);
    return in.resolveVariableReference(*name, program, 0);
}

// --- array()

void process_array(const BuiltinCall &call, VariableStore &out)
{
    guardBuiltin(u"2013011000: ", [&] {
        // The result becomes an array before any argument is read. Empty parentheses therefore
        // give an empty array, and an error part way through leaves the elements stored so far.
        out.setUndefined();
        out.setType(VariableStore::kArray);
        BuiltinArgs args(call, u" for array()");
        if (args.failed() || !args.open())
            return;
        // This is tested once, before the loop, so a value is expected after every comma.
        if (args.nextIs(tk::kRightParen)) {
            ++args.program.cursor;
            return;
        }
        InterpreterW &in = args.in;
        for (;;) {
            // Whether this first value is a key or a plain element is unknown until the next token
            // is seen: an arrow makes it a key, anything else makes it the element itself.
            PooledValue item(in.valuePool);
            item->setUndefined();
            args.readValue(*item);
            if (args.failed())
                return;
            if (args.nextIs(tk::kArrow)) {
                ++args.program.cursor;
                VariableStore *element = nullptr;
                if (item->isString()) {
                    // The element is obtained before its value is read, because item holds the key
                    // now and is reused for the value below.
                    element = out.getElementByKey(*item, 1);
                } else if (item->isInt()) {
                    const int32_t position = item->intValue();
                    const int64_t count = out.array()->count();
                    // This stops one large index from making a huge array. With 3 elements, index
                    // 3 + kMaxIndexGap is still accepted and the next one up is refused. The sum
                    // is done in 64 bits so it cannot overflow. A negative index skips this test
                    // and goes on to getArrayElement, where a null result is reported.
                    if (position >= 0 && int64_t(position) > count + InterpreterW::kMaxIndexGap) {
                        StrStoreW text(u"bad array index ");
                        text << position << u"; more than " << static_cast<int>(InterpreterW::kMaxIndexGap)
                             << u" positions beyond the end of the array";
                        args.program.reportError(InterpreterW::kIndexTooFarCode, text);
                        return;
                    }
                    element = out.getArrayElement(position);
                    if (!element) {
                        StrStoreW text(u"could not create variable at index ");
                        appendVariableStore(text, *item);
                        args.program.reportError(kNegativeKeyCode, text);
                        return;
                    }
                } else {
                    args.program.reportError(kBadKeyTypeCode, StrStoreW(u"bad index; must be an integer or string"));
                    return;
                }
                // The key has done its work, so the same pooled value now takes the element's
                // value, which is then moved into place rather than copied.
                item->setUndefined();
                args.readValue(*item);
                if (args.failed())
                    return;
                element->move(*item);
                if (!args.optionalComma())
                    break;
                continue;
            }
            // A plain value goes after the highest element in use.
            out.getArrayElement(static_cast<int32_t>(out.array()->count()))->move(*item);
            if (!args.optionalComma())
                break;
        }
        args.close();
    });
}

// --- Searching arrays

void process_array_search(const BuiltinCall &call, VariableStore &out)
{
    guardBuiltin(u"2013013100: ", [&] {
        // With -1 stored first, every early return below, and an array that does not exist, gives
        // "not found".
        out.setInt(-1);
        BuiltinArgs args(call, u" for array_search()");
        if (args.failed() || !args.open())
            return;
        InterpreterW &in = args.in;
        // The array must be written as a variable reference; an expression that yields an array is
        // refused here.
        if (!in.acceptVariableSigil(args.program)) {
            args.program.reportErrorWithSource(*args.program.error, kArraySearchReferenceCode,
                                               StrStoreW(u"variable array reference required for array_search()"));
            return;
        }
        const VariableStore *array = resolveExisting(in, args.program);
        if (args.failed() || !args.comma())
            return;
        PooledString needle(in.stringPool);
        args.readText(*needle);
        int32_t caseFlag = 0;
        // Only the lowest bit of the flag counts, so 3 acts as 1 and 2 acts as 0. Without the
        // argument the flag stays 0.
        if (args.optionalComma())
            caseFlag = args.readInt() & 1;
        if (args.failed())
            return;
        // An unresolved variable is not an error: the remaining arguments have still been read,
        // and the result stays -1.
        if (array)
            out.setInt(array->findArrayValue(needle->view(), 0, caseFlag));
        args.close();
    });
}

// Does the same search as array_search(), but the array is named by text and looked up in the
// symbol table. An unknown name and a failed read both give -1. The lookup waits until all
// arguments are read, so the record pointer is not held while they are evaluated.
int32_t isValueInArrayRP(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041250: ", [&]() -> int32_t {
        BuiltinArgs args(call, u" for isValueInArrayRP()");
        if (args.failed() || !args.open())
            return -1;
        InterpreterW &in = args.in;
        PooledString name(in.stringPool);
        args.readText(*name);
        if (args.failed() || !args.comma())
            return -1;
        PooledString needle(in.stringPool);
        args.readText(*needle);
        int32_t caseFlag = 0;
        if (args.optionalComma())
            caseFlag = args.readInt() & 1;
        if (args.failed())
            return -1;
        const SymbolRecord *record = in.symbols.find(name->view());
        const int32_t result = record ? record->value.findArrayValue(needle->view(), 0, caseFlag) : -1;
        args.close();
        return result;
    });
}

// --- Making and removing variables

int32_t process_addValue(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041221: ", [&]() -> int32_t {
        BuiltinArgs args(call, u" for addValue()");
        if (args.failed() || !args.open())
            return -1;
        InterpreterW &in = args.in;
        PooledString name(in.stringPool);
        args.readText(*name);
        if (args.failed() || !args.comma())
            return -1;
        PooledString text(in.stringPool);
        args.readText(*text);
        if (args.failed())
            return -1;
        // Without a third argument no filter bit is set, and appendToArrayVariable then adds the
        // text whatever it holds.
        uint32_t flags = 0;
        if (args.nextIs(tk::kComma)) {
            ++args.program.cursor;
            flags = static_cast<uint32_t>(args.readInt());
        }
        args.close();
        return appendToArrayVariable(in, *name, *text, flags);
    });
}

// Asks only whether the symbol table holds the name, not whether its value is defined, which is
// what isSet() tests. The bucket and position that findIndex fills in are not used.
bool process_isDefined(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041261: ", [&] {
        BuiltinArgs args(call, u" for isDefined()");
        if (args.failed() || !args.open())
            return false;
        PooledString name(args.in.stringPool);
        args.readText(*name);
        if (args.failed() || !args.close())
            return false;
        int bucket = 0;
        int32_t position = 0;
        return args.in.symbols.findIndex(name->view(), bucket, position);
    });
}

// isSet and isSetAny: their "(" went at tokenize.
bool testReferences(const BuiltinCall &call, bool any)
{
    BuiltinArgs args(call, any ? u" for isSetAny()" : u" for isSet()");
    if (args.failed())
        return false;
    InterpreterW &in = args.in;
    // The two start values are the neutral ones for "and" and "or". For one set and one unset
    // reference, all goes true, false and some stays true, so isSet() gives false and isSetAny()
    // gives true.
    bool all = true;
    bool some = false;
    for (;;) {
        if (!in.acceptVariableSigil(args.program)) {
            if (any)
                args.program.reportError(kIsSetAnyReferenceCode,
                                         StrStoreW(u"variable reference required for isSetAny()"));
            else
                args.program.reportError(kReferenceRequiredCode, StrStoreW(u"variable reference required for isSet()"));
            return false;
        }
        // The loop does not stop once the answer is known, because the cursor has to get past
        // every reference to the closing parenthesis.
        const VariableStore *value = resolveExisting(in, args.program);
        if (args.failed())
            return false;
        // A reference that names nothing counts as not set and raises no error by itself.
        const bool set = value && value->isDefined();
        all = all && set;
        some = some || set;
        if (args.optionalComma())
            continue;
        if (!args.close())
            return false;
        return any ? some : all;
    }
}

// True only when every reference names an existing, defined value; an error while reading gives
// false.
bool process_isSet(const BuiltinCall &call)
{
    return guardBuiltin(u"2012053001: ", [&] { return testReferences(call, false); });
}

// True when at least one reference names a defined value, though an error later in the list still
// gives false.
bool process_isSetAny(const BuiltinCall &call)
{
    return guardBuiltin(u"2016090905: ", [&] { return testReferences(call, true); });
}

// Clears each value where it stands and leaves its symbol record in the table, unlike unDefine().
// References are handled as they are read, so an error at the third one leaves the first two
// already cleared.
void process_unset(const BuiltinCall &call)
{
    guardBuiltin(u"2012053003: ", [&] {
        BuiltinArgs args(call, u" for unset()");
        if (args.failed() || !args.open())
            return;
        InterpreterW &in = args.in;
        for (;;) {
            if (!in.acceptVariableSigil(args.program)) {
                args.program.reportError(kReferenceRequiredCode, StrStoreW(u"variable reference required for unset()"));
                return;
            }
            // A variable that does not exist is passed over and is not created.
            if (VariableStore *value = resolveExisting(in, args.program))
                value->clear();
            if (args.failed())
                return;
            if (!args.optionalComma()) {
                args.close();
                return;
            }
        }
    });
}

// Takes names as text and removes their whole records from the symbol table. At least one name is
// required, and each is removed before the next is read, so an error further on does not bring
// earlier ones back.
void process_unDefine(const BuiltinCall &call)
{
    guardBuiltin(u"2011041270: ", [&] {
        BuiltinArgs args(call, u" for unDefine()");
        if (args.failed() || !args.open())
            return;
        do {
            PooledString name(args.in.stringPool);
            args.readText(*name);
            if (args.failed())
                return;
            args.in.symbols.removeValue(name->view());
        } while (args.optionalComma());
        args.close();
    });
}

// Stores an integer under a name given as text and returns it. A failed read returns 0, which
// looks the same as having stored 0.
int32_t process_setInt(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041290: ", [&]() -> int32_t {
        BuiltinArgs args(call, u" for setInt()");
        if (args.failed() || !args.open())
            return 0;
        PooledString name(args.in.stringPool);
        args.readText(*name);
        if (args.failed() || !args.comma())
            return 0;
        const int32_t value = args.readInt();
        if (args.failed())
            return 0;
        // This comes after the value has been read without error, because findOrAddByText creates
        // a missing variable: a failed read must not leave a new one behind.
        args.in.symbols.findOrAddByText(*name)->value.setInt(value);
        args.close();
        return value;
    });
}

// --- Engine values and flags

double process_getValueFloat(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041245: ", [&]() -> double {
        BuiltinArgs args(call, u" for getValueFloat()");
        if (args.failed() || !args.open())
            return -1.0;
        const int32_t number = args.readInt();
        if (args.failed())
            return -1.0;
        double result = -1.0;
        uint64_t elapsed = 0;
        const BuiltinServices &services = builtinServices();
        // Number 1 is the only one answered here: the job's elapsed time in seconds, so 1500
        // milliseconds gives 1.5. Any other number, no engine, no service or a service that
        // returns false leaves -1.0.
        if (number == 1 && args.in.engine && services.jobElapsedMilliseconds &&
            services.jobElapsedMilliseconds(args.in, elapsed))
            result = static_cast<double>(elapsed) / 1000.0;
        args.close();
        return result;
    });
}

// The one constant of a call whose parentheses tokenize removed, or false.
bool foldedNumber(const ProgramToken &token, int32_t &number)
{
    // The flag alone is not enough: the token must also carry exactly one integer. On false,
    // number is left untouched and the caller reads the argument from the program instead.
    if (!(token.opFlags & opflag::kArgsFolded) || !token.args || !token.args->ints || token.args->ints->count() != 1)
        return false;
    number = token.args->ints->items()[0];
    return true;
}

// Gives -1 when no service is installed, the same value the caller returns for unreadable
// arguments.
int32_t valueIntCore(InterpreterW &in, ErrorStoreW &error, int32_t number)
{
    const BuiltinServices &services = builtinServices();
    return services.getValueInt ? services.getValueInt(in, error, number) : -1;
}

// Without a service out is left as it was, so the caller has to clear it first.
void valueStringCore(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number)
{
    const BuiltinServices &services = builtinServices();
    if (services.getValueString)
        services.getValueString(in, error, out, number);
}

int32_t process_getValueInt(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041246: ", [&]() -> int32_t {
        QzProgramStore &program = call.program;
        int32_t number = 0;
        // The usual call, getValueInt(22) in a program with its own error object, needs no scratch one.
        if (program.error && foldedNumber(call.token, number))
            return valueIntCore(call.interpreter, *program.error, number);
        // The service needs an error object to write to. When the program has none this one stands
        // in, and whatever is written to it is lost on return.
        ErrorStoreW scratch;
        ErrorStoreW &error = program.error ? *program.error : scratch;
        // A folded call gets here only when the program has no error object, since the test above
        // has dealt with the others.
        if (foldedNumber(call.token, number))
            return valueIntCore(call.interpreter, error, number);
        // Folded calls must have returned by now: their parentheses are no longer in the program,
        // so open() would have nothing to match.
        BuiltinArgs args(call, u" for getValueInt()");
        if (args.failed() || !args.open())
            return -1;
        number = args.readInt();
        if (args.failed())
            return -1;
        args.close();
        return valueIntCore(call.interpreter, error, number);
    });
}

void process_getValueString(const BuiltinCall &call, StrStoreW &out)
{
    guardBuiltin(u"2011041247: ", [&] {
        QzProgramStore &program = call.program;
        int32_t number = 0;
        ErrorStoreW scratch;
        ErrorStoreW &error = program.error ? *program.error : scratch;
        // Clearing before the first return means a failed call gives an empty text, not what the
        // caller's buffer held before.
        out.clear();
        if (foldedNumber(call.token, number)) {
            valueStringCore(call.interpreter, error, out, number);
            return;
        }
        BuiltinArgs args(call, u" for getValueString()");
        if (args.failed() || !args.open())
            return;
        number = args.readInt();
        if (args.failed())
            return;
        args.close();
        valueStringCore(call.interpreter, error, out, number);
    });
}

// Needs three integers, which may come from constants stored on the token, from the program text,
// or from both. It passes them to the engine's setFlag service and returns that service's result;
// every failure here gives -1.
int32_t process_setFlag(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041278: ", [&]() -> int32_t {
        QzProgramStore &program = call.program;
        if (program.hasError())
            return -1;
        // Flags cannot be set while a configuration is being loaded.
        if (call.interpreter.programType & progtype::kConfigurationLoad) {
            program.error->setf(kWrongProgramTypeCode, u"cannot do this or use this function in this program type: %s",
                                u"setFlag()");
            return -1;
        }
        int32_t values[3] = {0, 0, 0};
        int taken = 0;
        // Constants on the token fill the values from the front, and taken records how many there
        // were; any beyond the third are ignored.
        if (call.token.args && call.token.args->ints)
            for (uint32_t i = 0; i < call.token.args->ints->count() && taken < 3; ++i)
                values[taken++] = call.token.args->ints->items()[i];
        if (!(call.token.opFlags & opflag::kArgsFolded)) {
            BuiltinArgs args(call, u" for setFlag()");
            if (!args.open())
                return -1;
            // Reading resumes after the stored constants, and a comma is expected only between
            // values read here. With two constants stored, the loop runs once for i = 2 and reads
            // the third value with no comma before it. With none stored, commas are expected
            // before the second and third.
            for (int i = taken; i < 3; ++i) {
                if (i > taken && !args.comma())
                    return -1;
                values[i] = args.readInt();
                if (args.failed())
                    return -1;
            }
            if (!args.close())
                return -1;
        } else if (taken < 3) {
            // The arguments were folded away, so there is no text left from which to read the
            // missing values.
            program.reportSyntaxError(98081402, u" for setFlag()", u"comma", 1);
            return -1;
        }
        const BuiltinServices &services = builtinServices();
        if (services.setFlag)
            return services.setFlag(call.interpreter, *program.error, values[0], values[1], values[2]);
        program.error->set(kBadFlagSetCode, u"bad flagset for setFlag()");
        return -1;
    });
}

// --- getHashString()

void process_getHashString(const BuiltinCall &call, StrStoreW &out)
{
    guardBuiltin(u"2018032700: ", [&] {
        BuiltinArgs args(call, u" for getHashString()");
        if (args.failed())
            return;
        PooledString text(args.in.stringPool);
        args.readText(*text);
        if (args.failed())
            return;
        args.close();
        // The hash is taken over the UTF-8 bytes, not the 16-bit units held in memory. Changing
        // the encoding would change the result for every text that isn't empty.
        const std::string bytes = toUtf8(text->view());
        static constexpr char16_t kHex[] = u"0123456789abcdef";
        out.clear();
        // Each byte gives two lowercase digits, high half first, so 0xA7 becomes "a7" and the
        // 32-byte digest becomes 64 characters.
        for (const uint8_t b : sha256(bytes))
            out << kHex[b >> 4] << kHex[b & 0xF];
    });
}

// --- CurrentParentTagNameLineEx

void getCurrentParentTagNameLineEx(const BuiltinCall &call, VariableStore &out)
{
    InterpreterW &in = call.interpreter;
    const EngineElementFacts parent =
        in.engine ? in.engine->parentElement(in.programType & progtype::kParentIsCurrentNode) : EngineElementFacts{};
    // With no parent the result is the integer 0, the same as for a parent whose line is unknown.
    if (!parent.exists) {
        out.setInt(0);
        return;
    }
    const int32_t line = parent.isElement && parent.nameLine > 0 ? parent.nameLine : 0;
    if (!parent.implied) {
        out.setInt(line);
        return;
    }
    StrStoreW &text = out.resetToString();
    text << line << u" [an implied tag]";
}

} // namespace

// Appends text to the array variable called name, creating the variable if needed, and returns
// what appendArrayString reports. Bit 1 of flags refuses empty text and bit 2 refuses text with a
// server-side placeholder; 3 asks for both. A refusal returns -1 before the symbol table is
// touched, so it never creates the variable. Without the placeholder service, bit 2 has no effect.
int32_t appendToArrayVariable(InterpreterW &in, const StrStoreW &name, const StrStoreW &text, uint32_t flags)
{
    if ((flags & 1) && text.isEmpty())
        return -1;
    if (flags & 2) {
        const BuiltinServices &services = builtinServices();
        if (services.hasServerSidePlaceholder && services.hasServerSidePlaceholder(in, text))
            return -1;
    }
    return in.symbols.findOrAddByText(name)->value.appendArrayString(text);
}

// Registers the handlers by keyword token. Their signatures differ: some return a number or a
// bool, others fill a VariableStore or a StrStoreW, so a new handler must have a form that
// BuiltinTable::add accepts.
void installVariableBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_array, &process_array);
    table.add(tk::kw_array_search, &process_array_search);
    table.add(tk::kw_isValueInArray, &isValueInArrayRP);
    table.add(tk::kw_addValue, &process_addValue);
    table.add(tk::kw_isDefined, &process_isDefined);
    table.add(tk::kw_isSet, &process_isSet);
    table.add(tk::kw_isSetAny, &process_isSetAny);
    table.add(tk::kw_unset, &process_unset);
    table.add(tk::kw_unDefine, &process_unDefine);
    table.add(tk::kw_setInt, &process_setInt);
    table.add(tk::kw_getValueFloat, &process_getValueFloat);
    table.add(tk::kw_getValueInt, &process_getValueInt);
    table.add(tk::kw_getValueString, &process_getValueString);
    table.add(tk::kw_setFlag, &process_setFlag);
    table.add(tk::kw_getHashString, &process_getHashString);
    table.add(tk::kw_CurrentParentTagNameLineEx, &getCurrentParentTagNameLineEx);
}

} // namespace vtl
