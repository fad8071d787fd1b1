// Texts that several compiled-in checks share: the report of a block-level element nested in an
// element that may not hold it, and the format advice for an image-map area's coordinates.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;

// Warning [56] (id 2002071612) built from "checktagusedtagname", "checktagusedopenlinenum"
// (-1 when missing) and the current tag's name. Outside the tag programs getTagName's error is
// set on the status, the name is left out and the warning is still posted.
void reportElementInsideElement(InterpreterW &in, ErrorStoreW *status);

// The sentence on the format of the coordinates attribute for shape 1 (rectangle), 2 (circle) or
// 3 (polygon); any other shape leaves the value empty.
void getAreaCoordsAdvice(StrStoreW &value, int32_t shape, std::u16string_view attributeName);

} // namespace vtl
