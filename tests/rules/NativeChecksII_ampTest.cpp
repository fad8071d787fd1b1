// The layout values of AMP components, as the layout attribute's program checks them.
#include "rules/AttributeCheckJobTestUtil.h"

#include <string>

namespace vtl::test {
namespace {

// The attribute's program runs check 122 and copies the variable it leaves behind into $kind, so a
// test can read both the findings and the recognised layout from one run.
class AmpLayoutCheckTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        // The div gets the same program as a counterexample: an element that is no AMP component
        // yields no finding and a kind of 0.
        for (const char16_t *name : {u"amp-img", u"amp-sidebar", u"amp-audio", u"amp-live-list", u"div"})
            attribute(tag(name), u"layout", u"runProgram(122); $kind = $runprogram122layouttype;");
    }

    // Keeps the findings about invalid values and joins them with a bar, so an empty string means
    // that no value was refused.
    static std::string layoutFindings(int32_t result)
    {
        std::string out;
        for (const Finding &f : findings(result))
            if (f.text.find("is invalid.") != std::string::npos)
                out += (out.empty() ? "" : " | ") + f.text;
        return out;
    }
};

TEST_F(AmpLayoutCheckTest, ValuesTheComponentDoesNotAllow)
{
    // The kind tells which keyword was read, not whether it is allowed. The value fixed gives 2
    // for amp-sidebar and amp-live-list although both refuse it, and RESPONSIVE gives 3 just as
    // responsive does. A value that matches no keyword, like one with a leading space, gives 0.
    const struct {
        std::u16string_view body;
        std::string found;
        int32_t kind;
    } cases[] = {
        {u"<amp-img layout=responsive></amp-img>", "", 3},
        {u"<amp-img layout=RESPONSIVE></amp-img>", "", 3},
        {u"<amp-sidebar layout=fixed></amp-sidebar>",
         "The value \"fixed\" is invalid. The allowed value for the \"layout\" attribute for the \"amp-sidebar\" "
         "element is: \"nodisplay\".",
         2},
        {u"<amp-audio layout=fill></amp-audio>",
         "The value \"fill\" is invalid. The allowed values for the \"layout\" attribute for the \"amp-audio\" element "
         "are: \"fixed\", \"fixed-height\", and \"nodisplay\".",
         5},
        {u"<amp-live-list layout=fixed></amp-live-list>",
         "The value \"fixed\" is invalid. The allowed values for the \"layout\" attribute for the \"amp-live-list\" "
         "element are: \"fixed-height\" and \"container\".",
         2},
        // Not trimmed: no keyword.
        {u"<amp-img layout=\" fixed\"></amp-img>",
         "The value \" fixed\" is invalid. The allowed values for the \"layout\" attribute for the \"amp-img\" element "
         "are: \"fixed\", \"fixed-height\", \"responsive\", \"fill\", \"container\", \"nodisplay\", and "
         "\"flex-item\".",
         0},
        {u"<div layout=x></div>", "", 0},
    };
    for (const auto &c : cases) {
        const int32_t result = runBody(c.body);
        EXPECT_EQ(layoutFindings(result), c.found) << u8(c.body);
        EXPECT_EQ(intVariable(result, u"kind"), c.kind) << u8(c.body);
    }
}

} // namespace
} // namespace vtl::test
