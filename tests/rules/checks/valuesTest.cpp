// Checks 39 (ignored CSS properties), 40 (id values) and 44 (tags inside attribute values) run
// from the programs of a small configuration through VTLRunJob, and 39 as the engine runs it
// after a style sheet.
#include "rules/AttributeCheckJobTestUtil.h"

#include "language/VariableArray.h"

#include <string>

namespace vtl::test {
namespace {

// Drives whole validation runs and inspects what they leave behind. Each test first attaches
// programs to slots, tags or attributes of the configuration, then runs a small page or style
// sheet, and the returned result number gives access to the listed findings and to the engine's
// own state, such as its set of used ids. The two derived fixtures stack on this one, so the tags
// added here are in place before they attach their own programs. Programs and flags must be set
// before the run they are meant to affect.
class ValueChecksTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        // These names matter to check 44, which reports a tag in a value only when the
        // configuration knows it. The cases use "zz" as the unknown name, so adding a tag with
        // that name here would change their results.
        for (const char16_t *name : {u"b", u"i", u"em", u"span"})
            tag(name);
    }
};

// --- 39: ignored CSS properties

TEST_F(ValueChecksTest, IgnoredPropertiesAreListedInOneComment)
{
    const struct {
        std::u16string_view program;
        std::string text;
    } cases[] = {
        {u"runProgram(39);", ""},
        {u"setValueString(12, \"zoom\"); runProgram(39);", "The following CSS property was ignored: \"zoom\"."},
        // A name given twice is listed once.
        {u"setValueString(12, \"zoom\"); setValueString(12, \"zoom\"); setValueString(12, \"filter\");"
         u"setValueString(12, \"behavior\"); runProgram(39);",
         "The following CSS properties were ignored: \"zoom\", \"filter\", and \"behavior\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.program));
        giveProgram(5, c.program);
        const int32_t result = runBody(u"<p>x</p>");
        // Filtering by id keeps other findings about the page out of the count.
        const std::vector<ListedFinding> found = withIds(result, {2006053000});
        if (c.text.empty()) {
            // The row without ignored properties has to leave the loop here, because the checks
            // below index the first finding.
            EXPECT_TRUE(found.empty());
            continue;
        }
        // An ASSERT rather than an EXPECT, since found[0] would be read out of bounds if nothing
        // was listed.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].type, msgtype::kComment);
        // The comment concerns the run as a whole and not a place in the page, hence line -1.
        EXPECT_EQ(found[0].line, -1);
        EXPECT_EQ(categoryOf(result, 2006053000), "General");
    }
}

TEST_F(ValueChecksTest, IgnoredPropertiesCommentComesAgainOnEveryRun)
{
    // The check neither empties the list of ignored names nor remembers that it has spoken, so two
    // calls give two identical comments.
    giveProgram(5, u"setValueString(12, \"zoom\"); runProgram(39); runProgram(39);");
    EXPECT_EQ(withIds(runBody(u"<p>x</p>"), {2006053000}).size(), 2u);
}

TEST_F(ValueChecksTest, StyleSheetEndsWithTheIgnoredPropertiesComment)
{
    // The program only records the name and never calls check 39. The single comment found below
    // therefore comes from the engine at the end of the style sheet.
    giveProgram(5, u"setValueString(12, \"zoom\");");
    const int32_t result = run({.mediaType = u"text/css", .lines = {u"p { color: red }"}});
    const std::vector<ListedFinding> found = withIds(result, {2006053000});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "The following CSS property was ignored: \"zoom\".");
    // Nothing ignored: no comment.
    giveProgram(5, u"");
    // With the program emptied, the same style sheet gives no comment, which also shows that
    // "zoom" is not carried over from the run before.
    EXPECT_TRUE(withIds(run({.mediaType = u"text/css", .lines = {u"p { color: red }"}}), {2006053000}).empty());
}

// --- 40: id values

class IdValueTest : public ValueChecksTest {
protected:
    void SetUp() override
    {
        ValueChecksTest::SetUp();
        // Check 40 reads the attributes of the current start tag, so it is attached to a tag and
        // not to an attribute.
        tag(u"div", u"runProgram(40);");
    }

    // The recorded ids, sorted, separated by spaces.
    static std::string usedIds(int32_t result)
    {
        // The set may be absent, and the code below then yields an empty string, the same as for a
        // set without ids.
        const VariableStringSet *ids = engineOf(result)->usedIds.stringSet();
        std::vector<std::string> names;
        // The set is probed with a fixed list of names, and the output follows the order of this
        // list: "a1" comes before "A1". A new case with another id needs its name added here.
        for (const char16_t *name : {u"a1", u"x", u"a&b", u"A1", u"<?=$n?>"})
            if (ids && ids->contains(name))
                names.push_back(u8(std::u16string_view(name)));
        std::string out;
        for (const std::string &name : names)
            out += (out.empty() ? "" : " ") + name;
        // A size that differs from the number of names found means that the set holds an id
        // outside the list. The suffix makes the comparison fail instead of hiding it.
        return ids && ids->size() != names.size() ? out + " (and more)" : out;
    }
};

TEST_F(IdValueTest, IdValuesAreRecorded)
{
    const struct {
        std::u16string_view body;
        std::string ids;
    } cases[] = {
        {u"<div id=a1></div>", "a1"},
        // Kept apart by case, trimmed, decoded.
        {u"<div id=a1></div><div ID=A1></div>", "a1 A1"},
        // An id with white space is invalid in HTML5: reported, not recorded.
        {u"<div id=\"  x \"></div>", ""},
        {u"<div id=\"a&amp;b\"></div>", "a&b"},
        {u"<div id=\"\"></div><div id=\"   \"></div><div id></div>", ""},
        {u"<div class=a1></div>", ""},
    };
    // The engine state is read from each run's own result, so ids recorded for one row don't show
    // up in the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        EXPECT_EQ(usedIds(runBody(c.body)), c.ids);
    }
}

TEST_F(IdValueTest, IdWithAServerSidePlaceholderIsLeftAlone)
{
    // The flag belongs to the validator and outlasts a run, so it is cleared explicitly before the
    // second half. With it set the placeholder is not recorded; with it cleared the same text is
    // recorded literally as an id.
    VTLSetFlag(validator, 1000, 0x4000, 1);
    EXPECT_EQ(usedIds(runBody(u"<div id=\"<?=$n?>\"></div>")), "");
    VTLSetFlag(validator, 1000, 0x4000, 0);
    EXPECT_EQ(usedIds(runBody(u"<div id=\"<?=$n?>\"></div>")), "<?=$n?>");
}

TEST_F(IdValueTest, OutsideTagProgramsTheProgramStops)
{
    // The assignment after the check is a probe: if the refused getAttIndex() ends the program,
    // "after" is never created and the lookup gives null.
    giveProgram(7, u"runProgram(40); $after = 1;");
    const int32_t result = runBody(u"text");
    EXPECT_EQ(engineOf(result)->findVariable(u"after"), nullptr);
    EXPECT_NE(findingsWith(result, "in this program type: getAttIndex()"), "");
}

// --- 44: tags inside attribute values

class TagInValueTest : public ValueChecksTest {
protected:
    void SetUp() override
    {
        ValueChecksTest::SetUp();
        // This gives a position in the tag table, while attribute() takes the item's id, hence the
        // step through items[...]->itemId. "p" is not added by these fixtures, so it must already
        // be in the store once the parent SetUp has run.
        const int32_t p = store().findFirstByName(CfgStore::kTagNames, u"p");
        attribute(store().items[CfgStore::kTagNames][p]->itemId, u"title", u"runProgram(44);");
        attribute(store().items[CfgStore::kTagNames][p]->itemId, u"summary", u"runProgram(44);");
        attribute(store().items[CfgStore::kTagNames][p]->itemId, u"alt", u"runProgram(44);");
    }

    // The findings of check 44 as "id@column naming tag", in store order.
    static std::string posts(int32_t result)
    {
        std::string out;
        for (const ListedFinding &f : withIds(result, {2008121500, 2008121501, 2008121502})) {
            // The searched text is 12 characters long, so the tag name starts at name + 12 and
            // ends before the next quote. For (such as a "b" tag) this cuts out b; a text without
            // that part gives "?".
            const size_t name = f.text.find("(such as a \"");
            const std::string tag =
                name == std::string::npos ? "?" : f.text.substr(name + 12, f.text.find('"', name + 12) - name - 12);
            out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.column) + " " + tag;
        }
        return out;
    }
};

TEST_F(TagInValueTest, TagsKnownToTheConfigurationAreReported)
{
    // The value begins at column 11 in <p title="...">.
    const struct {
        // The column is where the value starts, not where the tag does: in title="a <b>" the tag
        // is at 13 but 11 is expected. The id depends on the attribute: alt ends in 00, title in
        // 01 and summary in 02. White space and a slash before the name are skipped, so "< /em y"
        // names em, while in "<b<i>" the b is passed over because another "<" follows it directly.
        std::u16string_view p;
        std::string posts;
    } cases[] = {
        {u"<p title=\"a <b>b</b>\">", "2008121501@11 b"},
        // One message for the first known tag only.
        {u"<p title=\"a <i>b</i> <em>c</em>\">", "2008121501@11 i"},
        {u"<p summary=\"x <EM>y\">", "2008121502@13 EM"},
        {u"<p alt=\"<span class=x>\">", "2008121500@9 span"},
        {u"<p title=\"x < /em y\">", "2008121501@11 em"},
        {u"<p title='<zz><b>'>", "2008121501@11 b"},
        {u"<p title=\"<b<i>\">", "2008121501@11 i"},
        {u"<p title=\"&lt;p&gt;\">", ""},
        {u"<p title=\"1 < 2\">", ""},
        {u"<p title=\"a <zz> b\">", ""},
        {u"<p title=\"a <b\">", ""},
        // A name that runs to the end of the value is no tag.
        {u"<p title=\"<zz <b\">", ""},
        {u"<p title=\"a\">", ""},
        {u"<p title>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.p));
        EXPECT_EQ(posts(runBody(c.p)), c.posts);
    }
}

TEST_F(TagInValueTest, MessageText)
{
    const int32_t result = runBody(u"<p title=\"a <b>b</b>\">x</p>");
    const std::vector<ListedFinding> found = withIds(result, {2008121501});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              "The value for the \"title\" attribute appears to contain one or more tags (such as a \"b\" "
              "tag). Using tags here may cause problems and may not produce the desired effect.");
    EXPECT_EQ(found[0].type, msgtype::kWarning);
    // runBody places the body on the third line of the page.
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(categoryOf(result, 2008121501), "none");
}

TEST_F(TagInValueTest, StartTagProgramIsRefused)
{
    // Here the check runs for the start tag, where there is no current attribute value.
    // getValueInt(21) is refused, the program stops before setting "after", and no tag is reported
    // although the title holds a known one.
    tag(u"div", u"runProgram(44); $after = 1;");
    const int32_t result = runBody(u"<div title=\"<b>\"></div>");
    EXPECT_EQ(engineOf(result)->findVariable(u"after"), nullptr);
    EXPECT_NE(findingsWith(result, "in this program type: getValueInt(21)"), "");
    EXPECT_EQ(posts(result), "");
}

TEST_F(TagInValueTest, LongValuesTakeLinearTime)
{
    // Each "<" searched to the end of its name would take billions of steps.
    const std::u16string opens(200000, u'<');
    std::u16string names;
    // This makes 160000 characters of unknown names, each cut off by another "<". The "<b>"
    // appended below is thus found only after all of them have been passed.
    for (int i = 0; i < 40000; ++i)
        names += u"<zz<";
    double ms = 0;
    for (const std::u16string &value : {opens + u">", names + u"<b>", opens}) {
        const int32_t result = timedRun({.lines = {u"<!DOCTYPE html>", u"<html><head><title>t</title></head><body>",
                                                   u"<p title=\"" + value + u"\">x</p>", u"</body></html>"}},
                                        ms);
        EXPECT_LT(ms, 20 * kShapedRunMs);
        // Only the second value ends in a known, complete tag. The time limit alone would not
        // notice a scan that gave up early, so the result is compared too.
        EXPECT_EQ(posts(result), value.ends_with(u"<b>") ? "2008121501@11 b" : "");
    }
}

} // namespace
} // namespace vtl::test
