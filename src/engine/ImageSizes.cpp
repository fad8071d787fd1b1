#include "engine/ImageSizes.h"

namespace vtl {

// No link checker keeps records in this system yet, so no image has been measured.
bool imageSizeOf(InterpreterW &, const StrStoreW &, ImageSize &) { return false; }

} // namespace vtl
