// Elements and text that must stand inside a container of the open element they are in, and
// text in sections that may hold none.
#include "engine/BuiltinCores.h"

#include "language/InterpreterW.h"

namespace vtl {

int32_t checkRange(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const char16_t *const *names)
{
    (void)in, (void)error, (void)flags, (void)names;
    return 0;
}

int32_t checkTextInSection(InterpreterW &in, uint32_t flags, const char16_t *const *names)
{
    (void)in, (void)flags, (void)names;
    return 0;
}

const StrStoreW *getCurrentTagName(InterpreterW &in, ErrorStoreW &error)
{
    (void)in, (void)error;
    return nullptr;
}

} // namespace vtl
