// addLink: a tag or attribute program records a link of the document (an attribute's value, or
// texts of its own) in the links table, optionally classified by the kind of resource.
#include "builtins/BuiltinFrame.h"
#include "builtins/ValidatorBuiltins.h"

#include "engine/base/CheckView.h"
#include "engine/cores/BuiltinCores.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// Start tag, attribute value, link check, attribute.
constexpr int32_t kAddLinkPrograms = 0x521;
// Start tag, attribute value, attribute: the attribute can be found by name before classifying.
constexpr int32_t kStartTagPrograms = 0x421;

// The "," before an optional argument, reported with the flag that asked for it.
bool flagComma(BuiltinFrame &f, const char16_t *suffix)
{
    return !f.failed() && f.program.expectComma(suffix);
}

void addLinkBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"addLink">);
    if (!f.begin(kAddLinkPrograms))
        return;
    uint32_t flags = static_cast<uint32_t>(f.readInt());
    if (f.failed())
        return;
    AddLinkArgsClass record;
    StrStoreW attributeName;
    if (flags == 0 || flags == addlink::kNamed) {
        if (flags == addlink::kNamed) {
            if (!f.comma())
                return;
            f.readText(attributeName);
            record.attributeName = &attributeName;
        }
        if (f.close())
            addLink(f.in, f.error(), record, flags);
        return;
    }

    StrStoreW description;
    int32_t number = 0;
    VariableStore value;
    if ((flags & addlink::kDescribed) && flagComma(f, u" for addLink() with flag 2"))
        f.readText(description);
    if ((flags & addlink::kNamed) && flagComma(f, u" for addLink() with flag 1"))
        f.readText(attributeName);
    if ((flags & addlink::kNumbered) && flagComma(f, u" for addLink() with flag 8"))
        number = f.readInt();
    if ((flags & addlink::kValue) && flagComma(f, u" for addLink() with flag 16"))
        f.readValue(value);
    if (!f.close())
        return;

    if (flags & addlink::kDescribed)
        record.linkType = description;
    if (flags & addlink::kValue)
        record.value = &value;
    if (flags & addlink::kClassify) {
        int32_t at = number;
        if ((flags & addlink::kNamed) && (f.in.programType & kStartTagPrograms) && at == 0)
            at = getAttIndex(f.in, f.error(), attributeName.view());
        record.attributeIndex = at;
        flags = (flags & ~addlink::kClassify) | classifyLinkKind(f.in, record);
    }
    if (flags & addlink::kNamed) {
        addLinkWithText(f.in, f.error(), flags, (flags & addlink::kDescribed) ? &description : nullptr, attributeName,
                        record.value, record.expectedMediaType.get());
        return;
    }
    if (flags & addlink::kCurrent) {
        record.attributeIndex = 0;
    } else if (flags & addlink::kNumbered) {
        record.attributeIndex = number;
    } else if (flags & addlink::kValue) {
        record.attributeIndex = 0;
    } else {
        return;
    }
    addLink(f.in, f.error(), record, flags);
}

} // namespace

void installAddLinkBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_addLink, &addLinkBuiltin);
}

} // namespace vtl
