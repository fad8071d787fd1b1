/*
 * Gives the catalogues their default answers from the engine's variables, validator flags, context
 * and result, with 0, null or a local count where one of these is absent.
 */
#include "messages/CatalogueEngine.h"

#include "core/NumberSyntax.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "platform/settings/EngineContext.h"

namespace vtl {

void CatalogueEngine::getCategoryName(StrStoreW &out, int32_t category)
{
    CategoryNameContext context;
    context.findVariable = [this](std::u16string_view name) { return findVariable(name); };
    context.wcag20 = validatorFlag(optflag::kWcag20);
    context.wcag21 = validatorFlag(optflag::kWcag21);
    getCategoryDisplayName(out, category, context);
}

uint32_t CatalogueEngine::engineWideFlags() const
{
    const EngineContext *globals = engineContext();
    return globals ? globals->engineFlagWord.load() : 0;
}

MsgStoreW *CatalogueEngine::messageStore() const noexcept
{
    return result ? result->messages.get() : nullptr;
}

int32_t CatalogueEngine::incrementMsgCount(std::u16string_view name)
{
    VariableStore *v = findOrAddVariable(name);
    // With no variable to be had, the count lives in ownCounts_: a name's first call gives 1 and
    // its second 2, and the key string is built only for a new name.
    if (!v) {
        auto it = ownCounts_.find(name);
        if (it == ownCounts_.end())
            it = ownCounts_.emplace(std::u16string(name), 0).first;
        return ++it->second;
    }
    return v->addInt(1);
}

} // namespace vtl
