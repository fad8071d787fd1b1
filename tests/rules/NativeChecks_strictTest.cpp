// Elements (8) and attributes (16) that a strict DOCTYPE forbids: results and messages of
// documents whose DOCTYPE varies.
#include "AttributeCheckJobTestUtil.h"

namespace vtl::test {
namespace {

// The ids by which these tests pick out the findings of check 8, for elements, and check 16, for
// attributes. Other messages of the same document are ignored that way.
constexpr int32_t kElement = 2002071600;
constexpr int32_t kAttribute = 2002071601;
constexpr char16_t kStrict401[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr char16_t kTransitional401[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr char16_t kStrictXhtml[] = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
// A strict DOCTYPE that gets a result of its own: check 8 gives 1 for it and posts nothing, where
// the strict HTML 4.01 and XHTML 1.0 ones give 2 and a message.
constexpr char16_t kStrictHtml2[] = u"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML Strict//EN\">";
// Both messages end with this advice. It is shared so that a change of wording is made in one
// place, and so that the extended sentence can be looked for directly behind it.
constexpr char kDoctypeTail[] = "For example, you may want to use the HTML 4.01 transitional DOCTYPE: <!DOCTYPE HTML "
                                "PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                "\"http://www.w3.org/TR/html4/loose.dtd\">.";

// Runs documents whose body stays the same while the DOCTYPE varies, with extended messages off
// unless a test turns them on.
class StrictDoctypeCheckTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        // Extended messages append a further sentence, which would break the comparisons with
        // complete texts below.
        option(1001, 0x200, false);
    }

    // $r of the center element's start-tag program.
    int32_t runCenter(std::u16string_view doctype)
    {
        // The result is kept in $r because a test can read script variables after the run, but not
        // what a built-in gave back.
        tag(u"center", u"$r = runProgram(8);", 0);
        return runBody(u"<center>c</center>", doctype);
    }
};

TEST_F(StrictDoctypeCheckTest, ElementResultsByDoctype)
{
    // The result and the finding are checked together, since 0 and 1 both come without a message
    // and the ids alone could not tell them apart.
    const struct {
        const char16_t *doctype;
        int32_t result;
        const char *ids;
    } cases[] = {
        {kStrict401, 2, "2002071600"},
        {kStrictXhtml, 2, "2002071600"},
        {kTransitional401, 0, ""},
        {u"<!DOCTYPE html>", 0, ""},
        {kStrictHtml2, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.doctype)));
        const int32_t result = runCenter(c.doctype);
        EXPECT_EQ(intVariable(result, u"r"), c.result);
        EXPECT_EQ(idList(result, {kElement}), c.ids);
        // A fresh fixture for each DOCTYPE, so no finding or variable of the case before is left.
        // The pair also stays balanced: the framework's own TearDown at the end matches the last
        // SetUp here.
        TearDown();
        SetUp();
    }
}

TEST_F(StrictDoctypeCheckTest, ElementMessage)
{
    const int32_t result = runCenter(kStrict401);
    const std::vector<Finding> found = withIds(result, {kElement});
    // Must hold before found[0] is read, and it shows that one element gives one message.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, msgtype::kWarning);
    EXPECT_EQ(found[0].text,
              std::string("[77] You've used the \"center\" element. This element cannot be used because this document "
                          "uses a strict DOCTYPE that doesn't allow this element. Consider eliminating this element "
                          "and using CSS instead (if appropriate) or using a different DOCTYPE declaration that allows "
                          "this element, such as a transitional instead of a strict DOCTYPE. ") +
                  kDoctypeTail);
    // At the tag's name.
    EXPECT_EQ(found[0].line, 3);
    // Column 1 is the "<", so the name center starts at 2.
    EXPECT_EQ(found[0].column, 2);
    EXPECT_EQ(categoryOf(result, kElement), "none");
}

TEST_F(StrictDoctypeCheckTest, ExtendedMessagesAddTheEditorSentence)
{
    // Overrides what SetUp has just switched off.
    option(1001, 0x200, true);
    const std::vector<Finding> found = withIds(runCenter(kStrict401), {kElement});
    ASSERT_EQ(found.size(), 1u);
    // Searching for the tail and the new sentence as one string proves that the sentence comes
    // directly after the usual text. The rest of it is left open.
    EXPECT_NE(found[0].text.find(std::string(kDoctypeTail) + " If you're using Vantrel's integrated editor"),
              std::string::npos)
        << found[0].text;
}

TEST_F(StrictDoctypeCheckTest, ProgramFlagsSwitchThemOff)
{
    // 77 is the number in brackets at the start of the element message. With that flag clear the
    // check gives 0 even under a strict DOCTYPE, so a 0 doesn't prove that the element is allowed.
    programFlag(77, false);
    const int32_t result = runCenter(kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), 0);
    EXPECT_EQ(idList(result, {kElement}), "");
}

TEST_F(StrictDoctypeCheckTest, AttributeInStrictDocument)
{
    // The program belongs to align on p and not to p itself, because check 16 needs an attribute
    // program.
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(16);");
    const int32_t result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), 2);
    const std::vector<Finding> found = withIds(result, {kAttribute});
    ASSERT_EQ(found.size(), 1u);
    // The wording names both the attribute and its element, so this comparison also shows that
    // check 16 finds the element the attribute stands on.
    EXPECT_EQ(found[0].text,
              std::string("[84] You've used the \"align\" attribute. This attribute cannot be used with the \"p\" "
                          "element because this document uses a strict DOCTYPE that doesn't allow this attribute. "
                          "Consider eliminating this element and using CSS instead (if appropriate) or using a "
                          "different DOCTYPE declaration that allows this attribute, such as a transitional instead "
                          "of a strict DOCTYPE. ") +
                  kDoctypeTail);
    // At the attribute's name.
    EXPECT_EQ(found[0].line, 3);
    // In "<p align" the "<", the p and the space take columns 1 to 3, so the attribute's name
    // starts at 4.
    EXPECT_EQ(found[0].column, 4);
}

TEST_F(StrictDoctypeCheckTest, AttributeResultsAndRefusals)
{
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(16);");
    int32_t result = runBody(u"<p align=\"center\">x</p>", kTransitional401);
    EXPECT_EQ(intVariable(result, u"r"), 0);
    TearDown();
    SetUp();
    // Cleared after the new SetUp, on the validator that the next run uses. Had it been cleared
    // before, the change would have gone with the old fixture.
    programFlag(84, false);
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(16);");
    result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), 0);
    EXPECT_EQ(idList(result, {kAttribute}), "");

    // From a start-tag program: refused with -1, and the program stops there.
    TearDown();
    SetUp();
    // If the program went on after the refusal, $r would end as 5. The -1 read below therefore
    // shows both the result of the refused call and the stop.
    tag(u"p", u"$r = runProgram(16); $r = 5;", 1);
    result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), -1);
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: runProgram(16)"), "");
    TearDown();
    SetUp();
    // The reverse mistake: the element check called from an attribute program is refused too, and
    // posts no finding about the element.
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(8);");
    result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: runProgram(8)"), "");
    EXPECT_EQ(idList(result, {kElement}), "");
}

} // namespace
} // namespace vtl::test
