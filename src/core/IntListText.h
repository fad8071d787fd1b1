// The text form of an integer list, for places that hold only text (such as a saved window
// placement): "1,<count>,<value>,<value>,...," with a comma after every value.
#pragma once

namespace vtl {

class IntStoreW;
class StrStoreW;

// Fills dest with the values of the text form; the count, or -1 when the text is not one.
// Values read before a failure stay in dest.
int parseIntListText(const StrStoreW &text, IntStoreW &dest);

} // namespace vtl
