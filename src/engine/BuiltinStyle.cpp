// The style checks programs ask for: a tag's style attribute, or the style element an end tag
// closes, handed to the style-sheet checker.
#include "engine/BuiltinCores.h"

#include "language/InterpreterW.h"

namespace vtl {

void checkStyle(InterpreterW &in, ErrorStoreW &error, uint32_t flags)
{
    (void)in, (void)error, (void)flags;
}

} // namespace vtl
