#include "validators/ElementNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vtl {
namespace {

TEST(ElementNames, Xhtml11NamesAreExactAndCaseSensitive)
{
    for (std::u16string_view name : {u"span", u"a", u"rp", u"rbc", u"optgroup", u"noscript", u"tt", u"h6"})
        EXPECT_TRUE(isXhtml11ElementName(name));
    // Not XHTML 1.1 elements, another case, a part or more of a name.
    for (std::u16string_view name :
         {u"", u"font", u"center", u"iframe", u"u", u"s", u"SPAN", u"Div", u"spa", u"spans", u"h7", u"section"})
        EXPECT_FALSE(isXhtml11ElementName(name));
}

} // namespace
} // namespace vtl
