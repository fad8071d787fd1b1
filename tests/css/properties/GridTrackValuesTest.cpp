// The value validators of grid track sizes: breadths, the grid functions and line names.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "css/checks/StyleValueMatchers.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Feeds single declarations to the grid track validators and compares both the answer and the
// cursor, so a refusal must also leave the cursor at the start. A last case sends a function token
// through the checker and expects no message.
class TracksTest : public CssTest {
protected:
    StyleObject &read(std::u16string_view text) { return readDeclaration(text); }
};

TEST_F(TracksTest, SizesBreadthsAndLineNames)
{
    // Brackets and names are tokens of their own, so [a b] 10px makes 5, while a function with its
    // arguments counts as 1. An unclosed bracket is refused. The name span is refused under
    // grid-row-start but taken under grid-template-columns, so the property matters too.
    const struct {
        const char16_t *text;
        PropertyValueValidator validator;
        bool answer;
        uint32_t tokens;
    } cases[] = {
        {u"grid-template-columns: [a b] 10px", isStyleTrackSizeWithNames, true, 5},
        {u"grid-template-columns: [] auto", isStyleTrackListItem, true, 3},
        {u"grid-template-columns: 1fr", isStyleTrackSize, true, 1},
        {u"grid-template-columns: 1deg", isStyleTrackSize, false, 0},
        {u"grid-template-columns: min-content", isStyleTrackBreadth, true, 1},
        {u"grid-template-columns: 1fr", isStyleFixedBreadth, false, 0},
        {u"grid-template-columns: minmax(1px, 1fr)", isStyleTrackSize, true, 1},
        {u"grid-template-columns: fit-content(1px)", isStyleFixedSize, false, 0},
        {u"grid-template-columns: repeat(2, 1px)", isStyleTrackListItem, true, 1},
        {u"grid-template-columns: [a 10px", isStyleTrackSizeWithNames, false, 0},
        {u"grid-row-start: [span] 10px", isStyleTrackSizeWithNames, false, 0},
        {u"grid-template-columns: [span] 10px", isStyleTrackSizeWithNames, true, 4},
    };
    for (const auto &c : cases) {
        StyleObject &d = read(c.text);
        EXPECT_EQ(c.validator(d), c.answer) << u8(StrStoreW(c.text));
        // Read after the validator has run, since that call moves the cursor.
        EXPECT_EQ(d.tokenCursor, c.tokens) << u8(StrStoreW(c.text));
    }
    // The grid functions are taken whatever their arguments; outside a grid context minmax() is
    // left alone.
    StyleObject &d = read(u"x: minmax(1px)");
    // The property x gives no grid context, so even minmax() with a single argument must stay
    // unreported.
    checker->checkFunctionToken(d, *d.getValueToken(0), nullptr);
    EXPECT_EQ(located(), "");
}

} // namespace
} // namespace vtl::test
