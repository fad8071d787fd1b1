#include "linkcheck/ImageInfoClass.h"

namespace vtl {

void ImageInfoClass::clear() noexcept
{
    sizeText.reset();
    versionText.reset();
    problemText.reset();
    byteSize = 0;
    height = 0;
    width = 0;
}

} // namespace vtl
