// The typed getters and setters of handle values by identifier. The handle's own kind answers
// the identifier; these check the arguments and the handle and report what fails.
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "core/Ansi.h"
#include "vantrel/vtl.h"

#include <string>

using namespace vtl;

namespace {

// The object of a handle, or a reported "bad handle" failure.
ValidatorBaseClass &handleObject(int32_t handle)
{
    ValidatorBaseClass *object = findHandle(handle);
    if (!object)
        throw ValueError{-2, kBadHandleText};
    return *object;
}

} // namespace

VTL_API int32_t VTLGetFlag(int32_t handle, int32_t id, uint32_t mask)
{
    return guardExport(u"VTLGetFlag", -1, [&] { return handleObject(handle).getFlag(id, mask); });
}

VTL_API int32_t VTLSetFlag(int32_t handle, int32_t id, uint32_t mask, uint32_t value)
{
    return guardExport(u"VTLSetFlag", -1, [&] { return handleObject(handle).setFlag(id, mask, value); });
}

VTL_API int32_t VTLGetInteger(int32_t handle, int32_t id, int32_t *value)
{
    return guardExport(u"VTLGetInteger", -1, [&]() -> int32_t {
        if (!value)
            throw ValueError{-6, kNullValuePointerText};
        *value = -1;
        return handleObject(handle).getInteger(id, *value);
    });
}

VTL_API int32_t VTLGetIntegerEZ(int32_t handle, int32_t id)
{
    int32_t value = -1;
    const int32_t code = VTLGetInteger(handle, id, &value);
    return code < 0 ? code : value;
}

VTL_API int32_t VTLSetInteger(int32_t handle, int32_t id, int32_t value)
{
    return guardExport(u"VTLSetInteger", -1, [&] { return handleObject(handle).setInteger(id, value); });
}

VTL_API const char16_t *VTLGetStringW(int32_t handle, int32_t id)
{
    return guardPointerExport<const char16_t>(u"VTLGetStringW", [&] { return handleObject(handle).getString(id); });
}

VTL_API int32_t VTLSetStringW(int32_t handle, int32_t id, const char16_t *text)
{
    return guardExport(u"VTLSetString", -1, [&] { return handleObject(handle).setString(id, text); });
}

VTL_API const char *VTLGetString(int32_t handle, int32_t id)
{
    const char16_t *text = VTLGetStringW(handle, id);
    if (!text)
        return nullptr;
    return guardPointerExport<const char>(u"VTLGetString", [&] { return engine()->keepNarrowString(text); });
}

VTL_API int32_t VTLSetString(int32_t handle, int32_t id, const char *text)
{
    std::u16string wide;
    const int32_t failed = guardExport(u"VTLSetString", -1, [&]() -> int32_t {
        wide = ansiToWide(text ? std::string_view(text) : std::string_view());
        return 0;
    });
    return failed < 0 ? failed : VTLSetStringW(handle, id, wide.c_str());
}
