#include "engine/values/ImageSizes.h"

#include "linkcheck/LinkClass.h"
#include "linkcheck/LinksArrayControlClass.h"

#include <shared_mutex>

namespace vtl {

// The link checker's record of the address, when a check measured its image.
bool imageSizeOf(InterpreterW &, const StrStoreW &address, ImageSize &out)
{
    LinksArrayControlClass *array = linkArray();
    if (!array || address.isEmpty())
        return false;
    std::shared_lock lock(array->arrayLock);
    const LinkClass *link = array->findLink(address.getString());
    if (!link || link->hasImageDimensionsLocked() != 1)
        return false;
    out.width = link->getImageWidthLocked();
    out.height = link->getImageHeightLocked();
    return out.width > 0 && out.height > 0;
}

} // namespace vtl
