// checkArrayKeys() in a start-tag program: the refused keys posted at the attribute of the index.
#include "TagProgramJobTestUtil.h"

namespace vtl::test {

namespace {

class CheckArrayKeysTest : public TagProgramJobTest {};

TEST_F(CheckArrayKeysTest, TheFindingStandsAtTheValueOfTheAttribute)
{
    tag(u"p", u"$ok = checkArrayKeys(7, 1, 42, 2, dissect(4, 'width=1, depth=2'), 'width', 'height');"
              u" $bare = checkArrayKeys(7, 1, 43, 1, dissect(4, 'depth'), 'width');");
    const int32_t result = run({.lines = {u"<p hidden title=\"width=1, depth=2\">x</p>"}});
    EXPECT_EQ(intVariable(result, u"ok"), 0);
    const MsgClass *m = messageWithId(result, 42);
    ASSERT_NE(m, nullptr) << findingsWith(result, "");
    EXPECT_EQ(u8(m->text), "The following component is invalid or not recognized: \"depth\". The following "
                           "components are allowed here: \"width\" and \"height\".");
    EXPECT_EQ(m->location.lineNum, 1);
    EXPECT_EQ(m->location.charNum, 18);
    // An attribute without a value: its name.
    const MsgClass *bare = messageWithId(result, 43);
    ASSERT_NE(bare, nullptr) << findingsWith(result, "");
    EXPECT_EQ(bare->location.charNum, 4);
}

} // namespace

} // namespace vtl::test
