// What the files of the start-tag element decision share.
#pragma once

#include "core/StrStoreEx.h"

namespace vtl {

class MarkupChecker;

// Where the current tag's name was written, as long as the name.
LocationRecord writtenTagNameLocation(MarkupChecker &engine);

} // namespace vtl
