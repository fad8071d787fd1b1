// The cores through which a tag or attribute program marks things for the engine's own checks
// that follow it: attributes already validated, an element that must stay empty, flag bits of
// an attribute node or of an attribute-value item of the configuration.
#include "engine/cores/BuiltinCores.h"

#include "config/CfgStore.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

// Property 2 of an attribute-value item: the flag setFlagEx type 1 reads and sets.
constexpr int kAttributeValueFlagProperty = 2;

} // namespace

void setTagProperty(InterpreterW &in, uint32_t bits)
{
    StructureStoreW *tree = elementTree(in);
    if ((bits & 1) && tree && tree->lastElement)
        tree->lastElement->flags |= StructureStoreW::kMustBeEmpty;
}

bool isValidatableAttribute(const InterpreterW &in, int32_t index) noexcept
{
    const AttNodeListClass *nodes = currentTagNodes(in);
    return nodes && (index == -1 || (index > 0 && static_cast<uint32_t>(index) < nodes->nodeCount));
}

void setValidated(InterpreterW &in, int32_t index, uint32_t flags)
{
    if (!isValidatableAttribute(in, index))
        return;
    AttNodeListClass &nodes = *currentTagNodes(in);
    const int32_t first = index == -1 ? 1 : index;
    const int32_t last = index == -1 ? static_cast<int32_t>(nodes.nodeCount) - 1 : index;
    for (int32_t n = first; n <= last; ++n)
        nodes.getAt(n)->setNodeMarks(flags & AttNodeClass::kAllMarks);
}

int32_t setFlagEx(InterpreterW &in, int32_t type, int32_t kind, int32_t index, int32_t flag)
{
    if (type == 2) {
        AttNodeListClass *nodes = currentTagNodes(in);
        const uint32_t bit = kind == 1 ? AttNodeClass::kValueAsWritten : kind == 2 ? 0x4 : 0;
        if (!nodes || !bit || index < 0 || static_cast<uint32_t>(index) >= nodes->nodeCount)
            return -1;
        AttNodeClass &node = *nodes->getAt(index);
        const int32_t was = (node.nodeFlags & bit) ? 1 : 0;
        node.setNodeFlags(bit, flag != 0);
        return was;
    }
    if (type == 1 && kind == 1) {
        // A configuration-load program works on the configuration being loaded.
        CfgStore *cfg = (in.programType & progtype::kConfigurationLoad) ? in.configStore
                        : in.engine                                     ? in.engine->configurationStore()
                                                                        : nullptr;
        // An ID beyond the store's map names no item (the map itself would raise).
        if (!cfg || index < 0 || static_cast<uint32_t>(index) >= cfg->idMap[CfgStore::kAttributeValues].count() ||
            !cfg->itemAt(CfgStore::kAttributeValues, CfgStore::kById, index))
            return -1;
        const int32_t was =
            cfg->getTagInt(CfgStore::kAttributeValues, CfgStore::kById, index, kAttributeValueFlagProperty);
        cfg->setTagInt(CfgStore::kAttributeValues, CfgStore::kById, index, kAttributeValueFlagProperty, flag ? 1 : 0);
        return was;
    }
    return -1;
}

} // namespace vtl
