// Readable forms of tokenized programs for the language tests.
#pragma once

#include "core/StrStoreEx.h"
#include "language/QzProgramStore.h"
#include "support/TestUtil.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

// One token as text/kind, then in brackets what else it carries: v= value (constants, links,
// unlinked elseif), f= operator flags, call, sub= sub-token, ints= pre-parsed integers joined
// by ":", num= a floating-point value. A quoted literal shows its text in double quotes.
inline std::string dumpToken(const ProgramToken &t)
{
    std::string out = t.isQuoted() ? "\"" + u8(t.text) + "\"" : u8(t.text);
    out += "/" + std::to_string(t.kind);
    std::string extra;
    auto add = [&](const std::string &s) { extra += (extra.empty() ? "" : ",") + s; };
    if (t.constant || t.value != 0)
        add("v=" + std::to_string(t.value));
    if (t.opFlags) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "f=0x%x", t.opFlags);
        add(buf);
    }
    if (t.callMark)
        add("call");
    if (t.subToken)
        add("sub=" + dumpToken(*t.subToken));
    if (t.args && t.args->ints) {
        std::string ints;
        for (uint32_t i = 0; i < t.args->ints->count(); ++i)
            ints += (i ? ":" : "") + std::to_string(t.args->ints->items()[i]);
        add("ints=" + ints);
    }
    if (t.args && t.kind == 24) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, t.args->number);
        add("num=" + std::string(buf, r.ptr));
    }
    if (!extra.empty())
        out += "[" + extra + "]";
    return out;
}

// The whole program, tokens separated by single spaces; an empty slot shows as "<null>".
inline std::string dumpTokens(const QzProgramStore &store)
{
    std::string out;
    for (int32_t i = 0; i < store.count; ++i) {
        const ProgramToken *t = store.tokenAt(i);
        out += (i ? " " : "") + (t ? dumpToken(*t) : std::string("<null>"));
    }
    return out;
}

// Every field a token carries, the links, the operand class and the name's number included.
inline std::string dumpAllFields(const ProgramToken &t)
{
    std::string out = dumpToken(t);
    for (long long n :
         {(long long)t.operand, (long long)t.nextEnds, (long long)t.lexFlags, (long long)t.sourceOffset,
          (long long)t.firstChar, (long long)t.rawFirstChar, (long long)t.nameSlot, (long long)t.constant})
        out += " " + std::to_string(n);
    if (t.subToken)
        out += " {" + dumpAllFields(*t.subToken) + "}";
    return out;
}

inline std::vector<std::string> dumpAllFields(const QzProgramStore &store)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < store.count; ++i)
        out.push_back(store.tokenAt(i) ? dumpAllFields(*store.tokenAt(i)) : "<null>");
    return out;
}

// "name@index>next of the name" for every entry of the function table, or "<none>" without one.
inline std::string dumpFunctions(const QzProgramStore &store)
{
    if (!store.functions)
        return "<none>";
    std::string out;
    for (int32_t i = 0; i < store.functions->inarray; ++i) {
        const ProgramFunctionEntry *e = store.functions->at(static_cast<uint32_t>(i));
        out += (i ? " " : "") + u8(e->name) + "@" + std::to_string(e->index) + ">" + std::to_string(e->nextSameName);
    }
    return out;
}

inline std::string errorText(const QzProgramStore &store)
{
    if (!store.error || !store.error->hasError())
        return "";
    StrStoreW text;
    store.error->getErrorText(text);
    return u8(text);
}

// A store tokenized from a text.
inline std::unique_ptr<QzProgramStore> tokenized(std::u16string_view text, uint32_t flags = 0)
{
    auto store = std::make_unique<QzProgramStore>();
    StrStoreEx source{StrStoreW(text)};
    store->tokenize(source, flags);
    return store;
}

} // namespace vtl::test
