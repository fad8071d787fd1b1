// The getters and setters of handle values by identifier and index, by identifier and text, and
// of variables by handle and element index. The handle's kind answers the identifier; these
// check the arguments and the handle and report what fails.
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "core/Ansi.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "messages/ResultClass.h"
#include "vantrel/vtl.h"

#include <string>

using namespace vtl;

namespace {

ValidatorBaseClass &handleObject(int32_t handle)
{
    ValidatorBaseClass *object = findHandle(handle);
    if (!object)
        throw ValueError{-2, kBadHandleText};
    return *object;
}

// Values of the variables that a validation left in a result's engine.
constexpr int32_t kVariableText = 20000;
constexpr int32_t kVariableHandle = 23000;
constexpr int32_t kVariableInteger = 45000;

constexpr char16_t kNoSymbolValue[] = u"could not get symbol value";

bool isResult(const ValidatorBaseClass &object)
{
    return object.handleType == ValidatorBaseClass::kResult;
}

// The symbol table of the interpreter that ran for a result; null when the result has no engine
// or the engine no interpreter.
SymbolValueStoreW *resultSymbols(ValidatorBaseClass &object)
{
    auto *engine = dynamic_cast<ValEngineClass *>(static_cast<ResultClass &>(object).getEngine());
    return engine && engine->interpreter ? &engine->interpreter->symbols : nullptr;
}

// The text form of a variable or of one of its elements: a negative index the variable itself;
// from 0 the element of an array, or the variable itself at index 0. Null where nothing is
// chosen or the value has no text (neither a string nor a number).
const char16_t *variableText(const SymbolValueStoreW &symbols, int32_t variable, int32_t index)
{
    const SymbolRecord *record = symbols.recordByHandle(variable);
    if (!record)
        return nullptr;
    const VariableStore *value = &record->value;
    if (index >= 0) {
        if (const VariableArray *array = value->array())
            value = array->at(static_cast<uint32_t>(index));
        else if (index != 0)
            value = nullptr;
    }
    if (!value)
        return nullptr;
    switch (value->type()) {
    case VariableStore::kString: {
        const StrStoreW *text = value->stringSlot();
        return engine()->keepWideString(text ? *text : StrStoreW());
    }
    case VariableStore::kInteger:
    case VariableStore::kDouble: {
        VariableStore copy(*value);
        const StrStoreW *text = copy.getNumberText();
        return text ? engine()->keepWideString(*text) : nullptr;
    }
    default: return nullptr;
    }
}

// A null 8-bit text counts as empty.
std::u16string wideOf(const char *text)
{
    return ansiToWide(text ? std::string_view(text) : std::string_view());
}

const char *narrowOf(const char16_t *text, const char16_t *function)
{
    if (!text)
        return nullptr;
    return guardPointerExport<const char>(function, [&] { return engine()->keepNarrowString(text); });
}

} // namespace

VTL_API const char16_t *VTLGetString2W(int32_t handle, int32_t id, int32_t index)
{
    return guardPointerExport<const char16_t>(u"VTLGetString2W",
                                              [&] { return handleObject(handle).getString2(id, index); });
}

VTL_API const char *VTLGetString2(int32_t handle, int32_t id, int32_t index)
{
    return narrowOf(VTLGetString2W(handle, id, index), u"VTLGetString2");
}

VTL_API int32_t VTLSetString2W(int32_t handle, int32_t id, int32_t index, const char16_t *text)
{
    return guardExport(u"VTLSetString2", -1, [&] { return handleObject(handle).setString2(id, index, text); });
}

VTL_API int32_t VTLSetString2(int32_t handle, int32_t id, int32_t index, const char *text)
{
    std::u16string wide;
    const int32_t failed = guardExport(u"VTLSetString2", -1, [&]() -> int32_t {
        wide = wideOf(text);
        return 0;
    });
    return failed < 0 ? failed : VTLSetString2W(handle, id, index, wide.c_str());
}

VTL_API int32_t VTLGetInteger2(int32_t handle, int32_t id, int32_t index, int32_t *value)
{
    return guardExport(u"VTLGetInteger2", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-8, kNullValuePointerText};
        *value = -1;
        ValidatorBaseClass &object = handleObject(handle);
        if (isResult(object) && id == VTL_RX_ARRAY_LENGTH) {
            const SymbolValueStoreW *symbols = resultSymbols(object);
            if (!symbols)
                throw ValueError{-7, u"could not get value count"};
            *value = symbols->getArrayLengthByHandle(index);
            return 0;
        }
        return object.getInteger2(id, index, *value);
    });
}

VTL_API int32_t VTLGetInteger2EZ(int32_t handle, int32_t id, int32_t index)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger2(handle, id, index, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLSetInteger2(int32_t handle, int32_t id, int32_t index, int32_t value)
{
    return guardExport(u"VTLSetInteger2", -1, [&] { return handleObject(handle).setInteger2(id, index, value); });
}

VTL_API int32_t VTLGetInteger4W(int32_t handle, int32_t id, const char16_t *text, int32_t *value)
{
    return guardExport(u"VTLGetInteger4W", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-7, kNullValuePointerText};
        *value = -1;
        ValidatorBaseClass &object = handleObject(handle);
        if (isResult(object) && id == kVariableHandle) {
            const SymbolValueStoreW *symbols = resultSymbols(object);
            if (!symbols)
                throw ValueError{-6, u"could not get symbol index"};
            *value = text ? symbols->getHandle(text) : -1;
            return 0;
        }
        return object.getInteger4(id, text, *value);
    });
}

VTL_API int32_t VTLGetInteger4(int32_t handle, int32_t id, const char *text, int32_t *value)
{
    std::u16string wide;
    const int32_t failed = guardExport(u"VTLGetInteger4W", -1, [&]() -> int32_t {
        wide = wideOf(text);
        return 0;
    });
    return failed < 0 ? failed : VTLGetInteger4W(handle, id, wide.c_str(), value);
}

VTL_API int32_t VTLGetInteger4EZW(int32_t handle, int32_t id, const char16_t *text)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger4W(handle, id, text, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLGetInteger4EZ(int32_t handle, int32_t id, const char *text)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger4(handle, id, text, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLSetInteger4W(int32_t handle, int32_t id, const char16_t *text, int32_t flag)
{
    return guardExport(u"VTLSetInteger4", -1, [&] { return handleObject(handle).setInteger4(id, text, flag); });
}

VTL_API const char16_t *VTLGetString4W(int32_t handle, int32_t id, int32_t variable, int32_t index)
{
    return guardPointerExport<const char16_t>(u"VTLGetString4W", [&]() -> const char16_t * {
        ValidatorBaseClass &object = handleObject(handle);
        if (!isResult(object) || id != kVariableText)
            return object.getString4(id, variable, index);
        const SymbolValueStoreW *symbols = resultSymbols(object);
        if (!symbols)
            throw ValueError{0, kNoSymbolValue};
        return variableText(*symbols, variable, index);
    });
}

VTL_API const char *VTLGetString4(int32_t handle, int32_t id, int32_t variable, int32_t index)
{
    return narrowOf(VTLGetString4W(handle, id, variable, index), u"VTLGetString4");
}

VTL_API int32_t VTLGetInteger7(int32_t handle, int32_t id, int32_t variable, int32_t index, int32_t *value)
{
    return guardExport(u"VTLGetInteger7", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-8, kNullValuePointerText};
        *value = -1;
        ValidatorBaseClass &object = handleObject(handle);
        if (!isResult(object) || id != kVariableInteger)
            return object.getInteger7(id, variable, index, *value);
        const SymbolValueStoreW *symbols = resultSymbols(object);
        if (!symbols)
            return reportDllError(0, u"VTLGetInteger7", kNoSymbolValue);
        symbols->getArrayIntByHandle(*value, variable, index);
        return 0;
    });
}

VTL_API int32_t VTLGetInteger7EZ(int32_t handle, int32_t id, int32_t variable, int32_t index)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger7(handle, id, variable, index, &value);
    return code < 0 ? code : value;
}
