// The sizes of images that the link checker measured, for the checks of image size attributes.
#pragma once

#include <cstdint>

namespace vtl {

class InterpreterW;
class StrStoreW;

struct ImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// True with the size in pixels when the link checker's record of that absolute address holds
// the image's size; false without a record or a measured size. Nothing is fetched.
bool imageSizeOf(InterpreterW &in, const StrStoreW &address, ImageSize &out);

} // namespace vtl
