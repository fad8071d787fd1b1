#include "messages/CatalogueEngine.h"

#include "core/NumberSyntax.h"
#include "language/VariableStore.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "platform/EngineContext.h"

namespace vtl {

namespace {

struct CategoryDefault {
    int32_t number;
    const char16_t *key;
    const char16_t *name;
};

// The categories the catalogues name; a configuration renames one through the variable of its key.
constexpr CategoryDefault kCategories[] = {
    {2, u"WCAG10", u"WCAG 1.0"},
    {4, u"GENACCESS", u"General Accessibility"},
    {11, u"STYLE", u"Good Style"},
    {16, u"GENERAL", u"General"},
    {23, u"WCAG20", u"WCAG 2.0"},
    {45, u"MISSINGATTSCAT", u"Possibly Missing Attributes"},
    {50, u"NOTSTANDARDSCOMPLIANTCAT", u"Not Standards-compliant"},
    {59, u"PARSINGCAT", u"Parsing"},
    {61, u"PROGRAMTIPSCAT", u"Program Tips"},
    {64, u"BADPROPVALUECAT", u"Bad Property Value"},
};

} // namespace

void CatalogueEngine::getCategoryName(StrStoreW &out, int32_t category)
{
    out.clear();
    for (const CategoryDefault &c : kCategories) {
        if (c.number != category)
            continue;
        if (VariableStore *v = findVariable(c.key); v && v->isString() && v->stringSlot() &&
                                                    v->stringSlot()->isNotEmpty()) {
            out = *v->stringSlot();
            return;
        }
        if (category == 23 && validatorFlag(optflag::kWcag21) && validatorFlag(optflag::kWcag20))
            out = u"WCAG 2.1";
        else
            out = c.name;
        return;
    }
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
    if (!v) {
        auto it = ownCounts_.find(name);
        if (it == ownCounts_.end())
            it = ownCounts_.emplace(std::u16string(name), 0).first;
        return ++it->second;
    }
    int32_t old = 0;
    switch (v->type()) {
    case VariableStore::kUndefined:
    case VariableStore::kArray:
        break;
    case VariableStore::kString:
        if (v->stringSlot() && v->stringSlot()->data())
            old = wideToLong(v->stringSlot()->getString(), nullptr);
        break;
    case VariableStore::kInteger:
        old = v->intValue();
        break;
    default:
        // A count variable that a program made something else cannot be counted on.
        throw Exception(u"2012051701");
    }
    const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(old) + 1u);
    v->setInt(now);
    return now;
}

} // namespace vtl
