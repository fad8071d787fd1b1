/*
 * Answers lookups from a hash map that find() first brings up to date with the array. A hit is
 * then compared with the live element, because programs can change the array without the map being
 * told.
 */
#include "language/ArrayTextIndex.h"

#include "core/CharClass.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

namespace vtl {

std::u16string ArrayTextIndex::key(std::u16string_view text) const
{
    return foldCase_ ? cc::asciiLowered(text) : std::u16string(text);
}

void ArrayTextIndex::mirror(const VariableArray &body, uint32_t from)
{
    for (uint32_t i = from; i < body.count(); ++i) {
        const VariableStore *element = body.at(i);
        // An existing entry is left as it is, and indices are visited in ascending order, so the
        // first one wins: for "b", "a", "b" the text "b" keeps index 0.
        if (element && element->isString() && element->stringSlot())
            first_.try_emplace(key(element->stringSlot()->view()), static_cast<int32_t>(i));
    }
    mirrored_ = body.count();
}

void ArrayTextIndex::rebuild(const VariableArray *body)
{
    first_.clear();
    mirrored_ = 0;
    body_ = body;
    if (body)
        mirror(*body, 0);
}

bool ArrayTextIndex::holds(const VariableArray &body, int32_t index, std::u16string_view text) const
{
    const VariableStore *element = body.at(static_cast<uint32_t>(index));
    if (!element || !element->isString() || !element->stringSlot())
        return false;
    const std::u16string_view held = element->stringSlot()->view();
    return foldCase_ ? cc::equalsNoCase(held, text) : held == text;
}

int32_t ArrayTextIndex::find(const VariableStore *array, std::u16string_view text)
{
    const VariableArray *body = array ? array->array() : nullptr;
    if (!body) {
        rebuild(nullptr);
        return -1;
    }
    // Another body, or one that a program shortened: mirror it afresh.
    if (body != body_ || body->count() < mirrored_)
        rebuild(body);
    else if (body->count() > mirrored_)
        mirror(*body, mirrored_);
    auto found = first_.find(key(text));
    if (found != first_.end() && holds(*body, found->second, text))
        return found->second;
    // An element changed in place since it was mirrored: the mirror no longer agrees.
    if (found != first_.end()) {
        // The stale hit may hide a later element with the same text, so everything is read again.
        // The second hit needs no comparison, as the map was made from the array just now.
        rebuild(body);
        found = first_.find(key(text));
        if (found != first_.end())
            return found->second;
    }
    return -1;
}

} // namespace vtl
