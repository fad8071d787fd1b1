// The cores of the message built-ins that are no post: locations given as values, the
// categories that programs switch on and off and save on the engine's stack, emptying the
// message store, and stopping the validation.
#include "engine/cores/BuiltinCores.h"

#include "config/CfgStore.h"
#include "core/PointerArrayManagerT.h"
#include "engine/base/CheckView.h"
#include "engine/base/EngineFlags.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/VariableStore.h"
#include "messages/MsgStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <memory>

namespace vtl {

void valueLocation(const VariableStore &value, LocationRecord &out)
{
    if (const LocationRecord *location = value.location())
        out = *location;
    else if (const QzNodeClassW *node = value.node())
        node->getLocation(out);
    else
        out = LocationRecord();
}

CfgStore *categoryStore(const InterpreterW &in) noexcept
{
    return in.engine ? in.engine->configurationStore() : nullptr;
}

void activateCategory(CfgStore &store, int32_t category, int32_t activate)
{
    if (category == -1 && activate == 0)
        store.clearAllFlags();
    else if (activate != 0)
        store.setFlag(category, nullptr);
    else
        store.clearFlag(category, nullptr);
}

bool isCatActive(const InterpreterW &in, int32_t n)
{
    // Numbers outside the flag table are never active; the table is not read for them.
    const CfgStore *store = categoryStore(in);
    return store && store->isFlagSet(n);
}

void pushActiveCategories(InterpreterW &in)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !engine.configurationStore())
        return;
    if (!engine.activeCategoryStack())
        engine.activeCategoryStack() = std::make_unique<PointerArrayManagerT<IntStoreW>>();
    auto saved = std::make_unique<IntStoreW>(engine.configurationStore()->flagNumbers);
    engine.activeCategoryStack()->append(saved.get());
    saved.release();
}

void popActiveCategories(InterpreterW &in)
{
    const CheckView engine = CheckView::of(in);
    PointerArrayManagerT<IntStoreW> *stack = engine ? engine.activeCategoryStack().get() : nullptr;
    if (!stack || stack->inarray <= 0 || !engine.configurationStore())
        return;
    const uint32_t top = static_cast<uint32_t>(stack->inarray - 1);
    if (const IntStoreW *saved = stack->at(top)) {
        engine.configurationStore()->flagNumbers = *saved;
        engine.configurationStore()->rebuildFlagTable();
    }
    stack->removeAt(top);
}

void clearMessages(InterpreterW &in)
{
    if (const CheckView engine = CheckView::of(in))
        if (MsgStoreW *store = engine.store())
            store->clear();
}

void abortValidation(InterpreterW &in)
{
    if (const CheckView engine = CheckView::of(in))
        engine.stateWord() |= enginestate::kStop;
}

} // namespace vtl
