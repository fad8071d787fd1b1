// The lookup of a property's id by its name. The ids and names are data: the rows of
// data/css/property-ids.txt, which scripts/gen/cssPropertyIds.mjs writes into generated/.
#include "css/syntax/StyleObject.h"

#include "core/CharClass.h"
#include "css/syntax/generated/PropertyIds.h"

#include <algorithm>
#include <array>

namespace vtl {

namespace {

// A row points into the shared character pool kPropertyNames by offset and length instead of
// holding a pointer. Both are 16 bits wide, so a name must begin at offset 65535 or lower.
struct PropertyId {
    uint16_t nameAt; // in kPropertyNames
    uint16_t nameLength;
    int32_t id;
};

// Sorted by name (lower case) for the binary search.
#include "css/syntax/generated/PropertyIdTable.inc"

constexpr std::u16string_view nameOf(const PropertyId &row) noexcept
{
    return {kPropertyNames + row.nameAt, row.nameLength};
}

using propertyid::kBackgroundOriginPrefixed;
using propertyid::kLongestName;
using propertyid::kMsoFamily;
using propertyid::kVarFamily;

// The comparison is strict, so two equal neighbouring names fail as well as two in the wrong
// order. The search below would otherwise miss rows or depend on which duplicate it met.
constexpr bool sortedByName()
{
    for (size_t i = 1; i < std::size(kPropertyIds); ++i)
        if (!(nameOf(kPropertyIds[i - 1]) < nameOf(kPropertyIds[i])))
            return false;
    return true;
}
static_assert(sortedByName(), "the property ids must stay sorted by name");

int32_t findListed(std::u16string_view lowered)
{
    const auto *end = std::end(kPropertyIds);
    const auto *at = std::lower_bound(std::begin(kPropertyIds), end, lowered,
                                      [](const PropertyId &p, std::u16string_view n) { return nameOf(p) < n; });
    // lower_bound gives the first row not below the name, which may be the end or merely the next
    // greater name, so equality is tested before the id is used. 0 stands for no such property.
    return at != end && nameOf(*at) == lowered ? at->id : 0;
}

} // namespace

// The id goes out both through the reference and as the return value, 0 for an unknown name. The
// name must come without its vendor prefix: a leading "-" fails the letter test.
int32_t StyleObject::lookupPropertyId(int32_t &id, std::u16string_view name, uint8_t vendorKind) noexcept
{
    id = 0;
    if (name.empty() || !cc::isAsciiLetter(name[0]))
        return id;
    // This test also keeps the copy inside the fixed buffer. A longer name skips the table but can
    // still match a family by its beginning below.
    if (name.size() <= kLongestName) {
        std::array<char16_t, kLongestName> buffer{};
        for (size_t i = 0; i < name.size(); ++i)
            buffer[i] = cc::asciiLower(name[i]);
        const std::u16string_view lowered(buffer.data(), name.size());
        // The corner names of the old Mozilla border-radius count only with its prefix.
        struct Corner {
            std::u16string_view name;
            int32_t id;
        };
        static constexpr Corner kMozCorners[] = {{u"border-radius-bottomleft", 67},
                                                 {u"border-radius-bottomright", 68},
                                                 {u"border-radius-topleft", 111},
                                                 {u"border-radius-topright", 112}};
        // A corner name returns at once, so without the Mozilla prefix it gives 0.
        for (const Corner &corner : kMozCorners)
            if (lowered == corner.name)
                return id = vendorKind == vendorkind::kMoz ? corner.id : 0;
        id = findListed(lowered);
        if (id == 30 && (vendorKind == vendorkind::kMoz || vendorKind == vendorkind::kWebkit))
            id = kBackgroundOriginPrefixed;
    }
    if (id == 0 && cc::startsWithNoCase(name, u"mso-"))
        id = kMsoFamily;
    else if (id == 0 && cc::startsWithNoCase(name, u"var-"))
        id = kVarFamily;
    return id;
}

bool StyleObject::isPropertyName(std::u16string_view name, uint32_t options)
{
    if (name.empty())
        return false;
    if (options & 0x1)
        splitVendorPrefix(name, &name);
    int32_t id = 0;
    // "fill" has an id too but is refused here; isFillProperty is the counterpart that takes it
    // alone.
    return lookupPropertyId(id, name, vendorkind::kNone) != 0 && !cc::equalsNoCase(name, u"fill");
}

bool StyleObject::isFillProperty(std::u16string_view name, uint32_t options)
{
    if (name.empty())
        return false;
    if (options & 0x1)
        splitVendorPrefix(name, &name);
    int32_t id = 0;
    return lookupPropertyId(id, name, vendorkind::kNone) != 0 && cc::equalsNoCase(name, u"fill");
}

} // namespace vtl
