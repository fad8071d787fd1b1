// Building located strings for the tests of StrStoreEx.
#pragma once

#include "core/StrStoreEx.h"
#include "support/TestUtil.h"

#include <ostream>
#include <string_view>
#include <vector>

namespace vtl {

inline void PrintTo(const LocationRecord &r, std::ostream *os)
{
    *os << "{len " << r.charLength << ", line " << r.lineNum << ", col " << r.charNum << "}";
}

namespace test {

struct LocEntry {
    uint32_t index;
    LocationRecord loc;
};

// Line and column with the length not set.
inline LocationRecord at(int32_t line, int32_t column, int32_t length = -1)
{
    return LocationRecord(length, line, column);
}

// A located string whose entries are stored as given (index 0: the start location).
inline StrStoreEx located(std::u16string_view text, const std::vector<LocEntry> &entries)
{
    StrStoreEx s;
    s.setString(std::u16string(text).c_str());
    for (const LocEntry &e : entries)
        s.setLocationAt(new LocationRecord(e.loc), e.index);
    return s;
}

inline void attach(StrStoreEx &s, uint32_t index, const char16_t *text)
{
    const StrStoreW copy(text);
    s.setAttachedString(index, &copy);
}

inline LocationRecord lookup(StrStoreEx &s, int index, int mode)
{
    LocationRecord r;
    s.getLocation(r, index, mode);
    return r;
}

// The message of the engine exception that f raises; fails the test when none is raised.
template <class F>
std::string messageOf(F &&f)
{
    try {
        f();
    } catch (const Exception &e) {
        return u8(e.message());
    }
    ADD_FAILURE() << "no exception";
    return {};
}

} // namespace test
} // namespace vtl
