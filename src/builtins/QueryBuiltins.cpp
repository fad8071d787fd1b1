// The built-ins that answer from state outside the markup token: the job's HTTP header lines,
// the current tag's style declarations and the validator's program flags. hasNoValue (and
// hasValue through it) is the language's own, since it needs no engine.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "core/IntStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// The one argument of any type between the parentheses; false after a failure.
bool readOneValue(BuiltinFrame &f, VariableStore &argument)
{
    if (!f.begin())
        return false;
    f.readValue(argument);
    return !f.failed() && f.close();
}

void getHTTPHeaderValue(const BuiltinCall &call, VariableStore &out)
{
    out.setUndefined();
    BuiltinFrame f(call, frameName<u"getHTTPHeaderValue">);
    VariableStore name;
    if (readOneValue(f, name) && name.isString() && name.stringSlot())
        getHttpHeaderValues(f.in, name.stringSlot()->view(), out);
}

bool hasHTTPHeader(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"hasHTTPHeader">);
    VariableStore name;
    return readOneValue(f, name) && name.isString() && name.stringSlot() &&
           hasHttpHeader(f.in, name.stringSlot()->view());
}

bool hasCSSProperty(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"hasCSSProperty">);
    VariableStore name;
    if (!readOneValue(f, name) || !name.isString())
        return false;
    return hasCssProperty(f.in, f.error(), name.stringSlot() ? name.stringSlot()->view() : std::u16string_view());
}

bool isFlagSetBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"isFlagSet">);
    if (f.failed())
        return false;
    // A constant flag number was taken into the token by tokenize.
    const IntStoreW *folded = call.token.args ? call.token.args->ints.get() : nullptr;
    if ((call.token.opFlags & opflag::kArgsFolded) && folded && folded->count() == 1)
        return isFlagSet(f.in, folded->items()[0]);
    if (!f.begin())
        return false;
    const int32_t number = f.readInt();
    return !f.failed() && f.close() && isFlagSet(f.in, number);
}

} // namespace

void installQueryBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_getHTTPHeaderValue, &getHTTPHeaderValue);
    table.add(tk::kw_hasHTTPHeader, &hasHTTPHeader);
    table.add(tk::kw_hasCSSProperty, &hasCSSProperty);
    table.add(tk::kw_isFlagSet, &isFlagSetBuiltin);
}

} // namespace vtl
