#pragma once
// Distinct values for the option fields of a round trip, and their text for comparing.
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "support/TestUtil.h"

#include <cstdint>
#include <string>

namespace vtl::test {

inline void fillOne(int32_t &field, int n)
{
    field = 1000 + n;
}
// Flag words with bit 31 set, which a signed reading would lose.
inline void fillOne(uint32_t &field, int n)
{
    field = 0x80000000u + uint32_t(n);
}
inline void fillOne(StrStoreW &field, int n)
{
    field = fromUtf8("value " + std::to_string(n));
}
inline std::string textOf(int32_t v)
{
    return std::to_string(v);
}
inline std::string textOf(uint32_t v)
{
    return std::to_string(v);
}
inline std::string textOf(const StrStoreW &v)
{
    return u8(v);
}

} // namespace vtl::test
