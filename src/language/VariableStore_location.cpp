// The location body of location values.
#include "core/StrStoreEx.h"
#include "language/VariableBodies.h"

namespace vtl {

LocationRecord *newLocationBody()
{
    return new LocationRecord();
}

void freeLocationBody(LocationRecord *location) noexcept
{
    delete location;
}

void copyLocation(LocationRecord &target, const LocationRecord &source) noexcept
{
    if (&target == &source)
        return;
    target.charLength = source.charLength;
    target.lineNum = source.lineNum;
    target.charNum = source.charNum;
}

bool equalLocations(const LocationRecord &a, const LocationRecord &b) noexcept
{
    return a.charLength == b.charLength && a.lineNum == b.lineNum && a.charNum == b.charNum;
}

} // namespace vtl
