// Building and showing rule-language values in tests.
#pragma once

#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "support/TestUtil.h"

#include <charconv>
#include <initializer_list>
#include <memory>
#include <string>

namespace vtl::test {

inline VariableStore str(std::u16string_view text)
{
    VariableStore v;
    v.setString(text);
    return v;
}

inline VariableStore integer(int32_t n)
{
    VariableStore v;
    v.setInt(n);
    return v;
}

inline VariableStore dbl(double d)
{
    VariableStore v;
    v.setDouble(d);
    return v;
}

inline VariableStore undefinedValue()
{
    return VariableStore();
}

// An array of the given elements at indexes 0, 1, ...
inline VariableStore arrayOf(std::initializer_list<VariableStore> elements)
{
    // The type has to be set first so that there is an array to fill. getArrayElement() returns a
    // pointer to the slot at that index, making the slot if needed, and the element is then copied
    // into it.
    VariableStore v;
    v.setType(VariableStore::kArray);
    int32_t i = 0;
    for (const VariableStore &e : elements)
        *v.getArrayElement(i++) = e;
    return v;
}

// Makes v a set of the kind with the members.
inline void fillSet(VariableStore &v, uint8_t code, std::initializer_list<std::u16string_view> members)
{
    v.setType(code);
    for (auto m : members)
        v.addStringToSet(m);
}

// A compact, independent picture of a value: "undef", "\"text\"", "7", "2.5d", "node",
// "[a,_,b]" (an empty slot as _), keyed elements as key=value, "case{..}"/"nocase{..}",
// "loc(length,line,char)", "program".
inline std::string render(const VariableStore &v)
{
    switch (v.type()) {
    case VariableStore::kUndefined: return "undef";
    case VariableStore::kString: return "\"" + (v.stringSlot() ? u8(*v.stringSlot()) : std::string()) + "\"";
    case VariableStore::kInteger: return std::to_string(v.intValue());
    case VariableStore::kDouble: {
        // to_chars writes the shortest text that reads back as the same number, so 2.0 gives "2".
        // The "d" added below keeps it apart from the integer 2.
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v.doubleValue());
        return std::string(buf, r.ptr) + "d";
    }
    case VariableStore::kNode: return "node";
    case VariableStore::kArray: {
        const VariableArray &a = *v.array();
        std::string out = "[";
        for (uint32_t i = 0; i < a.count(); ++i) {
            // The comma depends on the index and not on what was printed, so an empty slot keeps
            // its place: a value at 0 and one at 2 show as [a,_,b].
            if (i)
                out += ",";
            // Keys are stored apart from the elements and point to an index, so each index is
            // looked up to see whether it has one.
            if (const VariableKeyEntry *k = a.findKeyByIndex(static_cast<int32_t>(i)))
                out += u8(k->key) + "=";
            out += a.at(i) ? render(*a.at(i)) : "_";
        }
        return out + "]";
    }
    case VariableStore::kSetCase:
    case VariableStore::kSetNoCase: {
        std::string out = v.type() == VariableStore::kSetCase ? "case{" : "nocase{";
        bool first = true;
        // Members come in the order the set keeps them, not the order they were added: a set
        // filled with b and then a shows as {a,b}.
        for (const StrStoreW &m : *v.stringSet()) {
            out += (first ? "" : ",") + u8(m);
            first = false;
        }
        return out + "}";
    }
    case VariableStore::kLocation: {
        const LocationRecord &l = *v.location();
        return "loc(" + std::to_string(l.charLength) + "," + std::to_string(l.lineNum) + "," +
               std::to_string(l.charNum) + ")";
    }
    case VariableStore::kProgram: return "program";
    default: return "code" + std::to_string(v.type());
    }
}

} // namespace vtl::test
