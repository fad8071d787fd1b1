// Posting a check's message at a place of the current tag (an attribute's name or value) that
// also becomes the engine's current location, as later posts for the same token expect.
#pragma once

#include "engine/base/CheckView.h"
#include "rules/NativeCheckSupport.h"

namespace vtl {

inline int32_t postNativeAt(CheckView view, InterpreterW &in, ErrorStoreW *error, uint32_t options, int32_t msgId,
                            uint32_t type, int32_t category, const StrStoreW &text, const LocationRecord &where)
{
    if (view)
        view.tokenLocation() = where;
    return postNative(in, error, options, msgId, type, category, text, &where);
}

} // namespace vtl
