// json_decode() and json_encode(): JSON text to a value and a variable's value to JSON text,
// through the value type's reader and writer.
#include "language/BuiltinArgs.h"
#include "language/LanguageBuiltins.h"

namespace vtl {

namespace {

constexpr int32_t kEncodeReferenceCode = 2014040400;

void process_json_decode(const BuiltinCall &call, VariableStore &out)
{
    guardBuiltin(u"2014040403: ", [&] {
        BuiltinArgs args(call, u" for json_decode()");
        if (args.failed() || !args.open()) {
            out.setUndefined();
            return;
        }
        PooledValue argument(args.in.valuePool);
        argument->setUndefined();
        args.readValue(*argument);
        if (args.failed()) {
            out.setUndefined();
            return;
        }
        // The reader works on a copy: the output value may hold the text being read.
        const StrStoreW text(argument->getText());
        out.setUndefined();
        JsonCursor cursor;
        cursor.cursor = text.getString();
        // Invalid JSON is no error: the value keeps what was read.
        out.fromJSON(cursor, 0);
        if (!args.failed())
            args.close();
    });
}

void process_json_encode(const BuiltinCall &call, VariableStore &out)
{
    guardBuiltin(u"2014040401: ", [&] {
        BuiltinArgs args(call, u" for json_encode()");
        if (args.failed() || !args.open()) {
            out.setUndefined();
            return;
        }
        InterpreterW &in = args.in;
        if (!in.acceptVariableSigil(args.program)) {
            args.program.reportErrorWithSource(*args.program.error, kEncodeReferenceCode,
                                               StrStoreW(u"variable reference required for json_encode()"));
            out.setUndefined();
            return;
        }
        PooledString name(in.stringPool);
        const VariableStore *value = in.resolveVariableReference(*name, args.program, 0);
        if (value) {
            StrStoreW text;
            value->toJSON(text, false);
            out.asString() = std::move(text);
        } else {
            out.setString(u"null");
        }
        if (!args.failed())
            args.close();
    });
}

} // namespace

void installJsonBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_json_decode, &process_json_decode);
    table.add(tk::kw_json_encode, &process_json_encode);
}

} // namespace vtl
