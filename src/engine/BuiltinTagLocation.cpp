// Where the current tag stands in the element tree, and whether an open section holds the
// elements it must hold.
#include "engine/BuiltinCores.h"

#include "core/StringArrayStore.h"
#include "engine/StructureStoreW.h"
#include "language/InterpreterW.h"

namespace vtl {

// -1 keeps "no answer" apart from 0, which says that the test does not want the tag here.
int32_t checkTagLocation(InterpreterW &in, ErrorStoreW &error, int32_t test, uint32_t flags)
{
    (void)in, (void)error, (void)test, (void)flags;
    return -1;
}

// 0 must not be read as "not found", which is 1; names that are found count from 2 for the second
// name, so callers compare with the exact number.
int32_t checkTagUsed(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t skipCount,
                     const char16_t *const *names, const StringArrayStore *store, const char16_t *singleName)
{
    (void)in, (void)error, (void)flags, (void)skipCount, (void)names, (void)store, (void)singleName;
    return 0;
}

bool hasAriaLabelAncestor(const InterpreterW &in, const QzNodeClassW *node)
{
    (void)in, (void)node;
    return false;
}

// Null ends a caller's loop over the names; the position is left unmoved.
const char16_t *nextListName(ErrorStoreW &error, int32_t &position, const char16_t *const *names,
                             const StringArrayStore *store)
{
    (void)error, (void)position, (void)names, (void)store;
    return nullptr;
}

// Null means that no open element matches, so callers test the result before using it.
QzNodeClassW *findOpenElement(const StructureStoreW &tree, std::u16string_view name, uint32_t flags)
{
    (void)tree, (void)name, (void)flags;
    return nullptr;
}

} // namespace vtl
