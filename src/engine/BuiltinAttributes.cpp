// The cores that read the current tag: its name, its attributes by name or number, their values
// and locations, the start tag an end tag closes, and the current element's path.
#include "engine/BuiltinCores.h"

#include "core/StringArrayStore.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"

namespace vtl {

namespace {

// One constant empty text serves the functions that return a reference. As a local static it is
// made on the first call and lives until the program ends, so the reference never dangles.
const StrStoreW &emptyAnswer()
{
    static const StrStoreW kEmpty;
    return kEmpty;
}

} // namespace

const StrStoreW &getTagName(InterpreterW &in, ErrorStoreW &error)
{
    (void)in, (void)error;
    return emptyAnswer();
}

// 0 can stand for "none" because node 0 is the tag name and attributes start at 1.
int32_t getAttIndex(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    (void)in, (void)error, (void)name;
    return 0;
}

const StrStoreW &getAttName(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    (void)in, (void)error, (void)index;
    return emptyAnswer();
}

// Emptying out keeps a text from an earlier call from passing for this one's answer when the
// caller reuses the object.
void getAttNameCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index)
{
    (void)in, (void)error, (void)index;
    out.clear();
}

const StrStoreW &getAttValue(InterpreterW &in, ErrorStoreW &error, int32_t index)
{
    (void)in, (void)error, (void)index;
    return emptyAnswer();
}

const StrStoreW &getAttValueEx(InterpreterW &in, ErrorStoreW &error, int32_t index, uint32_t flags)
{
    (void)in, (void)error, (void)index, (void)flags;
    return emptyAnswer();
}

void getAttValueCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags)
{
    (void)in, (void)error, (void)index, (void)flags;
    out.clear();
}

void getAttValueArg(InterpreterW &in, StrStoreW &out, const VariableStore &attribute, ErrorStoreW &error,
                    uint32_t flags)
{
    (void)in, (void)attribute, (void)error, (void)flags;
    out.clear();
}

void getAttValueForStartTag(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags)
{
    (void)in, (void)error, (void)index, (void)flags;
    out.clear();
}

// The whole record is replaced, so no field of an earlier location stays behind.
void getAttLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, const VariableStore &attribute,
                    int kind, QzProgramStore *program)
{
    (void)in, (void)error, (void)attribute, (void)kind, (void)program;
    out = LocationRecord();
}

void getAttLocationByIndex(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t index, int kind,
                           QzProgramStore *program)
{
    (void)in, (void)error, (void)index, (void)kind, (void)program;
    out = LocationRecord();
}

// Undefined, unlike an empty text, lets the calling program tell that there is no path.
void getCurrentNodePath(InterpreterW &in, VariableStore &out)
{
    (void)in;
    out.setUndefined();
}

// The result is the list's own entry count, so it says nothing about whether a font had a note; it
// is 0 just when the list is empty.
int32_t getFontNotes(StrStoreW &out, const StringArrayStore &fonts)
{
    out.clear();
    return fonts.inarray;
}

} // namespace vtl
