// The rule-language variables through which a configuration's hook function sees a message
// before it is posted and may rewrite it: set before the hook runs, read back after it.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class StyleCheckHost;
class VariableStore;

namespace hookvar {

// Made when missing and given that type and value.
void setText(StyleCheckHost &engine, std::u16string_view name, std::u16string_view text);
void setInt(StyleCheckHost &engine, std::u16string_view name, int32_t value);
// The same on a variable already found or made (null: nothing), and through any other host that
// finds or makes a variable by name (the markup checks' host).
void setText(VariableStore *variable, std::u16string_view text);
void setInt(VariableStore *variable, int32_t value);
template <class Host>
void setText(Host &host, std::u16string_view name, std::u16string_view text)
{
    setText(host.findOrAddVariable(name), text);
}
template <class Host>
void setInt(Host &host, std::u16string_view name, int32_t value)
{
    setInt(host.findOrAddVariable(name), value);
}

// An integer as it is, a double truncated, a string read as a decimal number (no text: 0), each
// saturated at 32 bits; a missing variable -1, any other type 0.
int32_t readInt(const VariableStore *value);
// A string's text; any other type, or a missing variable, empties the text.
void readText(const VariableStore *value, StrStoreW &out);
// A string's text or a number's decimal text; empty otherwise.
void readTextOrNumber(VariableStore *value, StrStoreW &out);
// Whether the value is a string, an integer or a double.
bool isTextOrNumber(const VariableStore *value);

} // namespace hookvar

} // namespace vtl
