// The attribute queries of the current tag, and of the start tag that an end tag closes.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "builtins/NameListArgs.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

using builtincore::kStartTagPrograms;
using builtincore::kTagPrograms;

int32_t getAttIndexForStartTagBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041241: ", [&]() -> int32_t {
        BuiltinFrame f(call, frameName<u"getAttIndexForStartTag">);
        if (!checkProgramType(f.in, f.error(), kTagPrograms, u"getAttIndex(ForStartTag)") || !f.begin())
            return 0;
        PooledString name(f.in.stringPool);
        f.readText(*name);
        if (f.failed() || !f.close())
            return 0;
        return getAttIndexForStartTag(f.in, f.error(), name->view());
    });
}

void getAttNameBuiltin(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinFrame f(call, frameName<u"getAttName">);
    if (f.failed())
        return;
    if (!f.begin(kTagPrograms)) {
        out.clear();
        return;
    }
    const int32_t index = f.readInt();
    if (f.failed() || !f.close()) {
        out.clear();
        return;
    }
    out = getAttName(f.in, f.error(), index);
}

// getAttValue passes flags 1; getAttValueEx reads its own after a ",".
void readAttValue(const BuiltinCall &call, FrameName name, bool withFlags, StrStoreW &out)
{
    BuiltinFrame f(call, name);
    if (!f.begin())
        return;
    PooledValue attribute(f.in.valuePool);
    attribute->setUndefined();
    f.readValue(*attribute);
    uint32_t flags = 1;
    if (withFlags) {
        if (f.failed() || !f.comma())
            return;
        flags = static_cast<uint32_t>(f.readInt());
    }
    if (f.failed() || !f.close())
        return;
    getAttValueArg(f.in, out, *attribute, f.error(), flags);
}

void getAttValueBuiltin(const BuiltinCall &call, VariableStore &out)
{
    if (call.program.hasError())
        return;
    PooledString value(call.interpreter.stringPool);
    value->clear();
    readAttValue(call, frameName<u"getAttValue">, false, *value);
    out.setString(value->view());
}

void getAttValueExBuiltin(const BuiltinCall &call, StrStoreW &out)
{
    readAttValue(call, frameName<u"getAttValueEx">, true, out);
}

void getAttValueForStartTagBuiltin(const BuiltinCall &call, VariableStore &out)
{
    BuiltinFrame f(call, frameName<u"getAttValueForStartTag">);
    if (!f.begin())
        return;
    VariableStore attribute;
    f.readValue(attribute);
    int32_t flags = 0;
    if (f.optionalComma())
        flags = f.readInt();
    if (f.failed() || !f.close())
        return;
    const int32_t index = attribute.isInt() ? attribute.intValue()
                                            : getAttIndexForStartTag(f.in, f.error(), attribute.getStringPtr().view());
    StrStoreW value;
    getAttValueForStartTag(f.in, value, f.error(), index, static_cast<uint32_t>(flags));
    if (!f.failed())
        out.setString(value.view());
}

// The mode of the kind: 0 the name, 1 the value, 2 and 3 the same of the closed start tag. The
// four share one wrapper and one syntax suffix; the core's errors name each.
void getAttLocationBuiltin(const BuiltinCall &call, LocationRecord &out)
{
    const int mode = call.mode >= 0 && call.mode <= 3 ? call.mode : 0;
    BuiltinFrame f(call, frameName<u"getAtt[Value]Location[ForStartTag]">);
    out = LocationRecord();
    if (!f.begin())
        return;
    VariableStore attribute;
    f.readValue(attribute);
    if (f.failed() || !f.close())
        return;
    getAttLocation(f.in, out, f.error(), attribute, mode, &f.program);
}

int32_t getNumAttributesBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"getNumAttributes">);
    if (!f.allowedIn(kTagPrograms))
        return 0;
    // The count is given even after a parenthesis error.
    if (f.open())
        f.close();
    return getNumAttributes(f.in);
}

int32_t hasAttBuiltin(const BuiltinCall &call)
{
    return guardBuiltin(u"2011041256: ", [&]() -> int32_t {
        BuiltinFrame f(call, frameName<u"hasAtt">);
        if (!f.begin(kStartTagPrograms))
            return 0;
        const AttNodeListClass *nodes = currentTagNodes(f.in);
        return firstNameHit(f, [&](std::u16string_view name) { return nodes ? nodes->findAttByName(name) : 0; });
    });
}

bool hasAttForStartTagBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"hasAttForStartTag">);
    if (!f.begin())
        return false;
    const QzNodeClassW *element = findStartTagElement(f.in, f.error());
    if (f.failed())
        return false;
    if (!element) {
        skipToClosingParenthesis(f.program);
        return false;
    }
    return firstNameHit(f, [&](std::u16string_view name) { return elementAttributeIndex(element, name) > 0 ? 1 : 0; });
}

bool hasAttWithStringValueBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"hasAttWithStringValue">);
    if (!f.begin())
        return false;
    PooledString name(f.in.stringPool);
    PooledString text(f.in.stringPool);
    f.readText(*name);
    if (f.failed() || !f.comma())
        return false;
    f.readText(*text);
    int32_t flags = 0;
    if (f.optionalComma())
        flags = f.readInt();
    if (f.failed() || !f.close())
        return false;
    return hasAttWithStringValue(f.in, f.error(), name->view(), text->view(), static_cast<uint32_t>(flags));
}

bool hasEqualBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"hasEqual">);
    if (!f.begin(kTagPrograms))
        return false;
    VariableStore number;
    f.readValue(number);
    if (f.failed() || !f.close())
        return false;
    return hasEqual(f.in, f.error(), number.readInt());
}

bool isAttValueEmptyBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"isAttValueEmpty">);
    if (!f.begin(kTagPrograms))
        return false;
    const int32_t index = f.readInt();
    if (f.failed() || !f.close())
        return false;
    return isAttValueEmpty(f.in, f.error(), index);
}

} // namespace

void installAttributeBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_getAttIndexForStartTag, &getAttIndexForStartTagBuiltin);
    table.add(tk::kw_getAttName, &getAttNameBuiltin);
    table.add(tk::kw_getAttValue, &getAttValueBuiltin);
    table.add(tk::kw_getAttValueEx, &getAttValueExBuiltin);
    table.add(tk::kw_getAttValueForStartTag, &getAttValueForStartTagBuiltin);
    for (const int32_t kind : {tk::kw_getAttLocation, tk::kw_getAttValueLocation, tk::kw_getAttLocationForStartTag,
                               tk::kw_getAttValueLocationForStartTag})
        table.add(kind, &getAttLocationBuiltin);
    table.add(tk::kw_getNumAttributes, &getNumAttributesBuiltin);
    table.add(tk::kw_hasAtt, &hasAttBuiltin);
    table.add(tk::kw_hasAttForStartTag, &hasAttForStartTagBuiltin);
    table.add(tk::kw_hasAttWithStringValue, &hasAttWithStringValueBuiltin);
    table.add(tk::kw_hasEqual, &hasEqualBuiltin);
    table.add(tk::kw_isAttValueEmpty, &isAttValueEmptyBuiltin);
}

} // namespace vtl
