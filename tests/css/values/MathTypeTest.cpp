// The type algebra of math expressions: percent hints when types are added, powers when they are
// multiplied, and the types a place takes.
#include "css/values/MathType.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using grammar::BaseType;
using grammar::MathType;

// Checks the arithmetic on math types: addTypes has to bring both operands to one type,
// multiplyTypes sums the powers of their bases, invertType turns a factor into a divisor, and
// typeMatches decides whether a result may stand in a place. The constants are the usual operands,
// and some results, such as a percentage plus a length, are fed back in as operands. Types are
// compared whole, by their flags or as the text that typeText prints. The last test stands apart
// and covers the lookup from unit names to base types.
const MathType kNumber = MathType::number();
const MathType kLength = MathType::of(BaseType::kLength);
const MathType kAngle = MathType::of(BaseType::kAngle);
const MathType kPercent = MathType::of(BaseType::kPercent);

TEST(MathTypeTest, AddingNeedsOneTypeOnceThePercentageResolves)
{
    EXPECT_EQ(grammar::addTypes(kLength, kLength), kLength);
    EXPECT_EQ(grammar::addTypes(kNumber, kNumber), kNumber);
    EXPECT_TRUE(grammar::addTypes(kLength, kNumber).failed);
    EXPECT_TRUE(grammar::addTypes(kLength, kAngle).failed);
    // A percentage and a number never resolve against each other.
    EXPECT_TRUE(grammar::addTypes(kPercent, kNumber).failed);
    // A percentage added to a length stands for a length.
    const MathType mixed = grammar::addTypes(kPercent, kLength);
    EXPECT_FALSE(mixed.failed);
    // The hint records which base the percentage resolves to. It is kept as a small integer, hence
    // the cast from the enum.
    EXPECT_EQ(mixed.hint, int8_t(BaseType::kLength));
    EXPECT_EQ(toUtf8(grammar::typeText(mixed)), "<length-percentage>");
    EXPECT_EQ(grammar::addTypes(mixed, kPercent), mixed);
    EXPECT_TRUE(grammar::addTypes(mixed, kAngle).failed);
    // Both operands contain a percentage, but one has resolved to a length and the other to an
    // angle, so no common type is left.
    EXPECT_TRUE(grammar::addTypes(mixed, grammar::addTypes(kPercent, kAngle)).failed);
    // What is not known stays so; a failure stays one.
    EXPECT_TRUE(grammar::addTypes(MathType::unknownType(), kNumber).unknown);
    // Failure outranks unknown, whereas unknown outranks a known type in the line above.
    EXPECT_TRUE(grammar::addTypes(MathType::failure(), MathType::unknownType()).failed);
}

TEST(MathTypeTest, MultiplyingAddsPowers)
{
    EXPECT_EQ(grammar::multiplyTypes(kLength, kNumber), kLength);
    const MathType area = grammar::multiplyTypes(kLength, kLength);
    EXPECT_EQ(toUtf8(grammar::typeText(area)), "<length>\u00b2");
    // The powers are 2 for the area and -1 for the inverted length, so 2 - 1 = 1 gives a plain
    // length again.
    EXPECT_EQ(grammar::multiplyTypes(area, grammar::invertType(kLength)), kLength);
    // 1 - 1 = 0: once every power is zero the type counts as a number.
    EXPECT_TRUE(grammar::multiplyTypes(kLength, grammar::invertType(kLength)).isNumber());
    EXPECT_EQ(
        toUtf8(grammar::typeText(grammar::multiplyTypes(kLength, grammar::invertType(MathType::of(BaseType::kTime))))),
        "<length>/<time>");
    EXPECT_EQ(toUtf8(grammar::typeText(grammar::invertType(kAngle))), "1/<angle>");
    // A percentage times a length is no length-percentage.
    const MathType product = grammar::multiplyTypes(kPercent, kLength);
    // Percentages are allowed in this call, so the refusal comes from the product itself.
    EXPECT_FALSE(grammar::typeMatches(product, BaseType::kLength, true));
}

TEST(MathTypeTest, APlaceTakesItsTypeAndPercentagesOnlyWhereTheyMayStand)
{
    const MathType mixed = grammar::addTypes(kPercent, kLength);
    // A mixed type needs both its hinted base and the permission for percentages. An unknown type
    // fits, as nothing rules it out, while a failed one does not.
    const struct {
        MathType type;
        BaseType base;
        bool withPercentage;
        bool matches;
    } cases[] = {
        {kLength, BaseType::kLength, false, true},
        {kLength, BaseType::kLength, true, true},
        {kPercent, BaseType::kLength, true, true},
        {kPercent, BaseType::kLength, false, false},
        {mixed, BaseType::kLength, true, true},
        {mixed, BaseType::kLength, false, false},
        {mixed, BaseType::kAngle, true, false},
        {kPercent, BaseType::kPercent, false, true},
        {mixed, BaseType::kPercent, false, false},
        {kNumber, BaseType::kLength, true, false},
        {kAngle, BaseType::kAngle, false, true},
        {MathType::unknownType(), BaseType::kTime, false, true},
        {MathType::failure(), BaseType::kTime, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(grammar::typeMatches(cases[i].type, cases[i].base, cases[i].withPercentage), cases[i].matches)
            << "case " << i;
}

TEST(MathTypeTest, UnitsHaveTheirBaseTypes)
{
    const struct {
        const char16_t *unit;
        bool known;
        BaseType base;
    } cases[] = {
        {u"px", true, BaseType::kLength},     {u"CQI", true, BaseType::kLength},
        {u"turn", true, BaseType::kAngle},    {u"ms", true, BaseType::kTime},
        {u"kHz", true, BaseType::kFrequency}, {u"dppx", true, BaseType::kResolution},
        {u"x", true, BaseType::kResolution},  {u"fr", true, BaseType::kFlex},
        {u"pz", false, BaseType::kLength},
    };
    for (const auto &c : cases) {
        // No row expects kPercent, so a known unit whose base was never written would fail the
        // comparison below.
        BaseType base = BaseType::kPercent;
        EXPECT_EQ(grammar::baseTypeOfUnit(c.unit, base), c.known) << toUtf8(c.unit);
        if (c.known) {
            EXPECT_EQ(base, c.base) << toUtf8(c.unit);
        }
    }
}

} // namespace
} // namespace vtl::test
