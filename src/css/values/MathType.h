// The types of math expressions (CSS Values 4, "Type Checking"): the power of each base type a
// value carries, with the percent hint that says what a percentage stands for once it has been
// added to another type ("100% - 2em" is a length whose percentage resolves against a length).
// calc(), min() and the other math functions combine their terms' types with these operations;
// the result must then be a type the place takes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtl::grammar {

enum class BaseType : uint8_t { kLength, kAngle, kTime, kFrequency, kResolution, kFlex, kPercent };
constexpr size_t kBaseTypeCount = 7;

struct MathType {
    // The power of each base type; all zero for a <number>.
    std::array<int8_t, kBaseTypeCount> powers{};
    // The base type percentages resolve against, once known (-1: none).
    int8_t hint = -1;
    // Not known here: var(), a function that is no math function, an unknown word or unit.
    bool unknown = false;
    // The terms could not be combined.
    bool failed = false;

    static MathType number() { return {}; }
    static MathType of(BaseType base)
    {
        MathType t;
        t.powers[size_t(base)] = 1;
        return t;
    }
    static MathType unknownType()
    {
        MathType t;
        t.unknown = true;
        return t;
    }
    static MathType failure()
    {
        MathType t;
        t.failed = true;
        return t;
    }

    bool isNumber() const noexcept;
    bool operator==(const MathType &) const noexcept = default;
};

// The base type of a dimension's unit ("px", "deg", "dppx", ...), or false for a unit it does not know.
bool baseTypeOfUnit(std::u16string_view unit, BaseType &base) noexcept;

// Adding or subtracting (and comparing, as min() and clamp() do): the two types must be one,
// once the percent hint is applied.
MathType addTypes(const MathType &a, const MathType &b);
// Multiplying: the powers add up.
MathType multiplyTypes(const MathType &a, const MathType &b);
// Dividing by the type: its inverse.
MathType invertType(const MathType &a);

// Whether the type is that of base alone ("<length>"), where percentages may resolve against
// base when withPercentage ("<length-percentage>"), or a <percentage> alone when base is
// kPercent.
bool typeMatches(const MathType &type, BaseType base, bool withPercentage) noexcept;

// The type as a reader knows it: "<number>", "<length>", "<length-percentage>", "<length>²",
// "<length>/<time>".
std::u16string typeText(const MathType &type);

} // namespace vtl::grammar
