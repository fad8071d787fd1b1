// Quoting attribute values: which values get which quotes, what is passed over, the count of
// changed values and the configuration's event.
#include "ToolTestUtil.h"

namespace vtl::test {
namespace {

using QuoteAttributeValuesToolTest = ToolJobFixture;
using Lines = std::vector<std::string>;

// The value starts at -1, which no test expects, so a call that writes nothing cannot pass for a
// count of 0.
int32_t changedCount(int32_t result)
{
    int32_t value = -1;
    VTLGetInteger2(result, VTL_RX_COUNTER, 0, &value);
    return value;
}

TEST_F(QuoteAttributeValuesToolTest, QuotesEveryValueOfEveryTag)
{
    // Double quotes come first; a value holding one gets single quotes, even if it holds both
    // kinds, so x'y"z becomes 'x'y"z'. A slash right before > stays outside the quotes, while a/b/
    // before a space keeps its last slash inside.
    const struct {
        std::initializer_list<std::u16string_view> in;
        Lines out;
        int32_t count;
    } cases[] = {
        {{u"<td width=50 title=a\"b>"}, {"<td width=\"50\" title='a\"b'>"}, 2},
        {{u"<a t=x'y u=x'y\"z>"}, {"<a t=\"x'y\" u='x'y\"z'>"}, 2},
        {{u"<br clear=all/>"}, {"<br clear=\"all\"/>"}, 1},
        {{u"<br x=/>"}, {"<br x=\"\"/>"}, 1},
        {{u"<a href=a/b/ c=d>"}, {"<a href=\"a/b/\" c=\"d\">"}, 2},
        {{u"<p class= >"}, {"<p class=\"\">"}, 1},
        // Space after "=" goes, space before it stays; that alone changes nothing.
        {{u"<a href = 'x' b= \"y\">"}, {"<a href ='x' b=\"y\">"}, 0},
        {{u"<a", u"href=x>"}, {"<a", "href=\"x\">"}, 1},
        {{u"<p title=é€中>"}, {"<p title=\"é€中\">"}, 1},
        // A value directly after "=" that starts a server block is a value like any other.
        {{u"<a b=<?x y?>>"}, {"<a b=\"<?x\" y?>>"}, 1},
    };
    // The unchanged flag follows the count, not the text: the row that only loses its spaces after
    // = must still report itself unchanged.
    for (const auto &c : cases) {
        const int32_t result = run(11, c.in);
        ASSERT_GE(result, 0);
        EXPECT_EQ(output(result), c.out);
        EXPECT_EQ(changedCount(result), c.count);
        EXPECT_EQ(unchanged(result), c.count == 0);
    }
}

TEST_F(QuoteAttributeValuesToolTest, PassesOverWhatIsNoTag)
{
    // Raw text ends at its end tag whatever the case or spacing, as </ Style > shows. In the last
    // line scriptx opens no raw text, and a=b is plain text between tags.
    for (const std::u16string_view line :
         {u"a = b", u"<!DOCTYPE html x=y>", u"<!-- a=b -- >", u"<? $a=1; ?>", u"<p <% a=b %>>",
          u"<script>x = a<b;</script>", u"<STYLE x>a=b</ Style >", u"<scriptx>a=b</script>"}) {
        const int32_t result = run(11, {line});
        ASSERT_GE(result, 0);
        EXPECT_EQ(output(result), Lines{u8(line)});
        EXPECT_EQ(changedCount(result), 0) << u8(line);
        EXPECT_TRUE(unchanged(result));
    }
    // After the end of raw text, tags count again.
    EXPECT_EQ(output(run(11, {u"<script>a=b</script><p x=1>"})), Lines{"<script>a=b</script><p x=\"1\">"});
}

TEST_F(QuoteAttributeValuesToolTest, UnclosedValueLeavesTheRestAsItIs)
{
    // The quote opened at title never closes, so the second line is left alone too; a=1 was quoted
    // before that point and still counts.
    const int32_t result = run(11, {u"<p a=1 title=\"x>", u"<b c=d>"});
    ASSERT_GE(result, 0);
    EXPECT_EQ(output(result), (Lines{"<p a=\"1\" title=\"x>", "<b c=d>"}));
    EXPECT_EQ(changedCount(result), 1);
}

TEST_F(QuoteAttributeValuesToolTest, TheEventMayChangeValueAndQuote)
{
    options().ensureCfgStore();
    CfgStore &store = *options().cfgStore;
    // An empty $quotechar strips the quotes of d and leaves b as it was, hence a count of 1. $n
    // keeps its value from one attribute to the next, giving 1 and 2. Without the event's function
    // the default quoting applies.
    const struct {
        const char16_t *functions;
        Lines out;
        int32_t count;
    } cases[] = {
        {u"function onTool_QuoteAttVal_Value() { $quotechar = \"\"; }", {"<a b=c d=e>"}, 1},
        {u"function onTool_QuoteAttVal_Value() { $quotechar = \"**\"; }", {"<a b=**c** d=**e**>"}, 2},
        {u"function onTool_QuoteAttVal_Value() { $n++; $attvalue = $n; }", {"<a b=\"1\" d='2'>"}, 2},
        {u"function other() { $quotechar = \"\"; }", {"<a b=\"c\" d='e'>"}, 1},
    };
    for (const auto &c : cases) {
        // The rows share one store, so the functions are replaced and the kept program discarded
        // before the run.
        store.setConfigString(5, c.functions);
        store.discardProgram(9);
        const int32_t result = run(11, {u"<a b=c d='e'>"});
        ASSERT_GE(result, 0);
        EXPECT_EQ(output(result), c.out) << u8(c.functions);
        EXPECT_EQ(changedCount(result), c.count) << u8(c.functions);
    }
}

} // namespace
} // namespace vtl::test
