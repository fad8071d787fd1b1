/*
 * Moves values between C++ and the rule-language variables a hook function works on. The setters
 * that take a name find or make the variable through the host, then pass it to the pointer
 * overloads, which skip null. The readers never change the variable's type; they convert by its
 * current one and fall back to a fixed result.
 */
#include "engine/base/HookVariables.h"

#include "core/NumberSyntax.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableStore.h"

#include <cmath>
#include <limits>

namespace vtl::hookvar {

void setText(StyleCheckHost &engine, std::u16string_view name, std::u16string_view text)
{
    setText(engine.findOrAddVariable(name), text);
}

void setInt(StyleCheckHost &engine, std::u16string_view name, int32_t value)
{
    setInt(engine.findOrAddVariable(name), value);
}

void setText(VariableStore *variable, std::u16string_view text)
{
    if (variable)
        variable->setString(text);
}

void setInt(VariableStore *variable, int32_t value)
{
    if (variable)
        variable->setInt(value);
}

int32_t readInt(const VariableStore *value)
{
    if (!value)
        return -1;
    switch (value->type()) {
    case VariableStore::kInteger: return value->intValue();
    case VariableStore::kDouble: {
        const double d = std::trunc(value->doubleValue());
        // NaN must go first: it fails both range comparisons below and would reach the cast, which
        // is undefined for it. After that, 3e9 gives 2147483647 and -2.7 gives -2.
        if (std::isnan(d))
            return 0;
        if (d >= static_cast<double>(std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::max();
        if (d <= static_cast<double>(std::numeric_limits<int32_t>::min()))
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(d);
    }
    case VariableStore::kString: {
        const StrStoreW *text = value->stringSlot();
        return text && text->getString() ? wideToLong(text->getString(), nullptr) : 0;
    }
    default: return 0;
    }
}

void readText(const VariableStore *value, StrStoreW &out)
{
    // Clearing comes before the copy, so out must not be the variable's own string.
    out.clear();
    if (value && value->isString() && value->stringSlot())
        out = *value->stringSlot();
}

void readTextOrNumber(VariableStore *value, StrStoreW &out)
{
    out.clear();
    if (!value)
        return;
    if (value->isString()) {
        if (value->stringSlot())
            out = *value->stringSlot();
    } else if (value->type() == VariableStore::kInteger || value->type() == VariableStore::kDouble) {
        if (const StrStoreW *number = value->getNumberText())
            out = *number;
    }
}

// Accepts the same types readTextOrNumber converts, so a caller can tell an empty string from an
// unsupported type.
bool isTextOrNumber(const VariableStore *value)
{
    return value &&
           (value->isString() || value->type() == VariableStore::kInteger || value->type() == VariableStore::kDouble);
}

} // namespace vtl::hookvar
