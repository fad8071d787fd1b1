/*
 * Appends a name only when its lowered key is new to the set, so list and set stay in step.
 */
#include "core/NoCaseNameList.h"

#include "core/CharClass.h"

namespace vtl {

bool NoCaseNameList::add(std::u16string_view name)
{
    if (name.empty() || !keys_.insert(cc::asciiLowered(name)).second)
        return false;
    names_.add(StrStoreW(name), StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    return true;
}

void NoCaseNameList::clear()
{
    names_.clear();
    keys_.clear();
}

} // namespace vtl
