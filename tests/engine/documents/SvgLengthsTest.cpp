// The numbers without a unit of an SVG presentation attribute, written as the CSS lengths a
// declaration needs before the property's checks judge the value.
#include "engine/documents/StyleSheetChecker.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(SvgLengthsTest, NumbersWithoutAUnitBecomePixels)
{
    struct Case {
        std::u16string_view value;
        std::u16string_view css; // empty: nothing to change
    } const cases[] = {
        {u"18", u"18px"},
        {u"12.5", u"12.5px"},
        {u"-5", u"-5px"},
        {u"+.5", u"+.5px"},
        {u"1e1", u"1e1px"},
        {u"14.00", u"14.00px"},
        {u"rect(10,10,10,10)", u"rect(10px,10px,10px,10px)"},
        {u"rect(0 200 100 0)", u"rect(0px 200px 100px 0px)"},
        {u"drop-shadow(2 2 3 black)", u"drop-shadow(2px 2px 3px black)"},
        // Numbers with units or percent signs, and digits of names, colours, strings and URLs stay.
        {u"12pt", u""},
        {u"10em 50%", u""},
        {u"h1", u""},
        {u"#a0b0c0", u""},
        {u"'Font 2', serif", u""},
        {u"url(#clip2)", u""},
        {u"larger", u""},
        {u"", u""},
        {u"10px 5", u"10px 5px"},
        {u"url(a1.svg) 4 5", u"url(a1.svg) 4px 5px"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(u8(svgLengthsInCssUnits(c.value)), u8(c.css)) << u8(c.value);
}

} // namespace
} // namespace vtl::test
