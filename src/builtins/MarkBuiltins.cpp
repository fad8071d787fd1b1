// setClosed, setFlagEx, setTagProperty and setValidated: marks that tag and attribute programs
// leave for the engine's checks that follow them.
#include "builtins/ValidatorBuiltins.h"

#include "builtins/BuiltinFrame.h"
#include "engine/cores/BuiltinCores.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

constexpr int32_t kAttributeNumberOutOfRange = 98081703;
// Start tag, text, end tag, attribute value, attribute, DOCTYPE.
constexpr int32_t kSetClosedPrograms = 0xC35;
// Bits 0x1 and 0x10 of the wider setClosed mask: start tag and end tag programs.
constexpr int32_t kSetTagPropertyPrograms = 0x11;
// 0x400 + 0x20 + 0x10 + 0x1: attribute, attribute value, end tag and start tag programs.
constexpr int32_t kSetValidatedPrograms = 0x431;

// The argument is read and has no effect.
void setClosedBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setClosed">);
    if (!f.begin(kSetClosedPrograms))
        return;
    f.readInt();
    if (!f.failed())
        f.close();
}

// Returns what the core setFlagEx returns, or -1 when reading the call fails. The core runs only
// after the ")" has been read, so a syntax error in the list changes no flag.
int32_t setFlagExBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setFlagEx">);
    if (!f.begin())
        return -1;
    int32_t args[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !f.comma())
            return -1;
        args[i] = f.readInt();
        if (f.failed())
            return -1;
    }
    if (!f.close())
        return -1;
    return setFlagEx(f.in, args[0], args[1], args[2], args[3]);
}

void setTagPropertyBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setTagProperty">);
    if (!f.begin(kSetTagPropertyPrograms))
        return;
    const int32_t bits = f.readInt();
    if (f.failed())
        return;
    // Stored before the ")" is read: an error found there does not undo the bits.
    setTagProperty(f.in, static_cast<uint32_t>(bits));
    f.close();
}

void setValidatedBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setValidated">);
    if (!f.begin(kSetValidatedPrograms))
        return;
    const int32_t index = f.readInt();
    if (f.failed())
        return;
    // The number is checked before the second argument is read, so an out-of-range one sets the
    // error and leaves the flags expression unevaluated.
    if (!isValidatableAttribute(f.in, index)) {
        f.error().set(kAttributeNumberOutOfRange, u"attribute value number out of range for setValidated()");
        return;
    }
    if (!f.comma())
        return;
    const int32_t flags = f.readInt();
    if (f.failed())
        return;
    setValidated(f.in, index, static_cast<uint32_t>(flags));
    f.close();
}

} // namespace

void installMarkBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_setClosed, &setClosedBuiltin);
    // The only one of the four whose handler gives the program a result.
    table.add(tk::kw_setFlagEx, &setFlagExBuiltin);
    table.add(tk::kw_setTagProperty, &setTagPropertyBuiltin);
    table.add(tk::kw_setValidated, &setValidatedBuiltin);
}

} // namespace vtl
