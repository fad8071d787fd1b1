// The record through which a check hands a numbered finding and its arguments to the error and
// message catalogues. Callers fill one on their own stack for one call.
#pragma once

#include <cstdint>

namespace vtl {

struct LocationRecord;
class StyleObject;
class MsgClass;
class AttNodeClass;

struct MsgArgs {
    // The catalogue number: 50 to 525, or a date-coded number.
    int32_t number = 0;
    // A line, a count, a configuration item identifier or a message ID, as the entry says.
    int32_t int1 = 0;
    // A column.
    int32_t int2 = 0;
    // Where the finding lies; null means the engine's current location. A few entries write to it.
    LocationRecord *location = nullptr;
    // Text arguments; null counts as empty.
    const char16_t *str1 = nullptr;
    const char16_t *str2 = nullptr;
    const char16_t *str3 = nullptr;
    // The CSS declaration a finding is about.
    StyleObject *declaration = nullptr;
    // The record being filled. The store takes it from here and sets this to null; a record still
    // here after the call is the caller's to delete.
    MsgClass *message = nullptr;
    // The attribute node a finding is about (read by the message catalogue).
    AttNodeClass *attribute = nullptr;
};

} // namespace vtl
