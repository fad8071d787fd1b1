// The built-ins that test attribute values of the current tag by name: checkAttributeValue
// against a list of allowed values, checkAttributes for values with white space around them.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "core/StringArrayStore.h"
#include "engine/cores/BuiltinCores.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// checkAttributes: without it the names are only read.
constexpr uint32_t kCheck = 0x1;

bool attributeValue(BuiltinFrame &f)
{
    const auto flags = static_cast<uint32_t>(f.readInt());
    if (!f.comma())
        return false;
    const int32_t msgId = f.readInt();
    if (!f.comma())
        return false;
    const int32_t category = f.readInt();
    // The attribute's name, then the allowed values; empty texts are left out.
    StringArrayStore list;
    while (f.optionalComma()) {
        StrStoreW text;
        f.readText(text);
        if (f.failed())
            return false;
        list.add(text, StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    }
    if (f.failed() || !f.close())
        return false;
    return checkAttributeValue(f.in, f.error(), flags, msgId, category, list);
}

bool checkAttributeValueBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"process_checkAttributeValue">);
    if (!f.begin(builtincore::kStartTagPrograms))
        return false;
    return guardBuiltin(u"2014123000: ", [&] { return attributeValue(f); });
}

void checkAttributesBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"process_checkAttributes">);
    if (!f.begin(progtype::kStartTag | progtype::kEndTag | progtype::kAttributeValue | progtype::kAttribute))
        return;
    const auto flags = static_cast<uint32_t>(f.readInt());
    // A name given twice counts twice.
    StringArrayStore names;
    while (f.optionalComma()) {
        StrStoreW name;
        f.readText(name);
        if (f.failed())
            return;
        if (flags & kCheck)
            names.add(name, StringArrayStore::kAppend | StringArrayStore::kNoMaximum | StringArrayStore::kAcceptEmpty);
    }
    if (!f.close() || !(flags & kCheck))
        return;
    checkAttributeSpaces(f.in, f.error(), flags, names);
}

} // namespace

void installAttributeValueBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_checkAttributeValue, &checkAttributeValueBuiltin);
    table.add(tk::kw_checkAttributes, &checkAttributesBuiltin);
}

} // namespace vtl
