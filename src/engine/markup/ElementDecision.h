// What the files of the start-tag element decision share.
#pragma once

#include "core/StrStoreEx.h"

namespace vtl {

class ValEngineClass;

// Where the current tag's name was written, as long as the name.
LocationRecord writtenTagNameLocation(ValEngineClass &engine);

} // namespace vtl
