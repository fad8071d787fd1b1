// requireAllAttributes, requireMutuallyExclusiveAttributes and requireOneAttribute in the
// start-tag program of a job's element: their results and the errors they post.
#include "TagProgramJobTestUtil.h"

#include "engine/BuiltinCoreTestUtil.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/base/DocTypeFlags.h"

namespace vtl::test {
namespace {

// Runs one statement for one "img" tag inside a complete small document, so that the result and
// the finding come from a real job and not from a direct call of the builtin.
class RequiredAttributeBuiltinsTest : public TagProgramJobTest {
protected:
    // The number the builtin returned, and the text of the findings that contain "requires"; the
    // text is empty when there is no such finding.
    struct Outcome {
        int32_t result;
        std::string message;
    };

    // The statement's result in the start-tag program of the element, and the findings that say
    // "requires".
    Outcome check(std::u16string_view statement, std::u16string_view element)
    {
        // The statement is wrapped in an assignment because its return value can only be read back
        // through a variable once the job is over. The filter on "requires" keeps findings of
        // other checks, such as those on made-up attributes, out of the comparison.
        tag(u"img", u"$r = " + std::u16string(statement) + u";", 2);
        const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>", element, u"</p></body></html>"}});
        return {intVariable(result, u"r"), findingsWith(result, "requires")};
    }
};

// One row: the statement, the tag it runs for, the expected value of $r and the exact finding. For
// requireAllAttributes() the result is the position of the first missing name, or 0 if all are
// there: with "a", "b", "c" on <img b> it is 1, not the number of missing names, 2.
struct RequireCase {
    const char16_t *statement;
    const char16_t *element;
    int32_t result;
    const char *message;
};

// The first argument is a set of bits. Bit 1 posts the finding; without it only the result is
// given. For requireAllAttributes(), bit 2 takes a text to put in front and bit 4 the name of the
// attribute that causes the requirement. These extra texts are not counted as names: in the row
// with 5 and "type", the missing "b" is number 2. For requireOneAttribute(), bit 2 changes "one or
// more of" to "one of".
const RequireCase kRequireCases[] = {
    {u"requireAllAttributes(1, \"src\", \"alt\")", u"<img src=a>", 2,
     "The \"img\" element requires all of the following attributes: \"src\" and \"alt\"."},
    {u"requireAllAttributes(1, \"alt\")", u"<img>", 1, "The \"img\" element requires the \"alt\" attribute."},
    {u"requireAllAttributes(1, \"alt\")", u"<img ALT=x>", 0, ""},
    {u"requireAllAttributes(0, \"a\", \"b\", \"c\")", u"<img b>", 1, ""},
    {u"requireAllAttributes(3, \"Note: \", \"a\", \"b\", \"c\")", u"<img b>", 1,
     "Note: The \"img\" element requires all of the following attributes: \"a\", \"b\", and \"c\"."},
    {u"requireAllAttributes(5, \"type\", \"a\", \"b\")", u"<img a>", 2,
     "Because of the value of the \"type\" attribute, this \"img\" tag requires all of the following "
     "attributes: \"a\" and \"b\"."},
    {u"requireAllAttributes(1, \"alt\")", u"<img id=i1 class=c>", 1,
     "The \"img\" element (with class=\"c\", id=\"i1\") requires the \"alt\" attribute."},
    // Without a bound form outside AMP documents.
    {u"requireAllAttributes(0, \"src\")", u"<img [src]=a>", 1, ""},

    {u"requireMutuallyExclusiveAttributes(1, 0, \"href\", \"name\")", u"<img name=n href=h>", -1,
     "The \"img\" tag requires that the following attributes be mutually exclusive: \"href\", \"name\". No more "
     "than one of these attributes may be used simultaneously."},
    {u"requireMutuallyExclusiveAttributes(1, 0, \"href\", \"name\")", u"<img>", -2, ""},
    {u"requireMutuallyExclusiveAttributes(0, 1, \"a\", \"b\", \"c\")", u"<img x c>", 3, ""},
    {u"requireMutuallyExclusiveAttributes(0, 0, \"a\", \"b\", \"c\")", u"<img x c>", 2, ""},
    // Two present: the rest of the list is not evaluated.
    {u"requireMutuallyExclusiveAttributes(0, 0, \"a\", \"b\", noSuchFunction())", u"<img a b>", -1, ""},

    {u"requireOneAttribute(3, 0, \"alt\", \"title\")", u"<img>", -1,
     "The \"img\" tag requires one of the following attributes: \"alt\", \"title\"."},
    {u"requireOneAttribute(1, 0, \"alt\", \"title\")", u"<img>", -1,
     "The \"img\" tag requires one or more of the following attributes: \"alt\", \"title\"."},
    {u"requireOneAttribute(1, 0, \"alt\", \"title\")", u"<img x title=t>", 2, ""},
    {u"requireOneAttribute(0, 8, \"b\", \"a\")", u"<img a b>", 1, ""},
    {u"requireOneAttribute(0, 1, \"x\", \"y\", \"z\")", u"<img y>", 2, ""},
    {u"requireOneAttribute(0, 1, \"y\", noSuchFunction())", u"<img y>", 1, ""},
};

// Each row of the table becomes a test of its own, so a failing row does not hide the others.
class RequiredAttributeCasesTest : public RequiredAttributeBuiltinsTest,
                                   public ::testing::WithParamInterface<RequireCase> {};

TEST_P(RequiredAttributeCasesTest, ResultAndMessage)
{
    const RequireCase &c = GetParam();
    // The generated test name holds only the row's index, so the trace says which statement and
    // tag failed.
    SCOPED_TRACE(u8(std::u16string(c.statement)) + " on " + u8(std::u16string(c.element)));
    const Outcome o = check(c.statement, c.element);
    // For the other two builtins, mode 1 gives the position in the list and mode 0 the attribute's
    // number in the tag: for <img x c> and the list "a", "b", "c" these are 3 and 2. The result is
    // -1 when the rule is broken; requireMutuallyExclusiveAttributes() gives -2 when none of the
    // names is present.
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Table, RequiredAttributeCasesTest, ::testing::ValuesIn(kRequireCases));

TEST_F(RequiredAttributeBuiltinsTest, MessageIdCategoryAndPlace)
{
    // 0x19 is 16 + 8 + 1: bit 16 takes a message number, here 77, and bit 8 a category, here
    // "Mine", before the attribute names. 0x11 lacks bit 8, so 44 is followed directly by the
    // mode.
    tag(u"img",
        u"$r = requireAllAttributes(0x19, 77, \"Mine\", \"alt\");"
        u"$m = requireMutuallyExclusiveAttributes(0x11, 44, 0, \"src\", \"title\");",
        2);
    const int32_t result =
        run({.lines = {u"<!DOCTYPE html><html><body><p>", u"  <img src=a title=t>", u"</p></body></html>"}});
    EXPECT_EQ(intVariable(result, u"r"), 1);
    const MsgClass *all = messageWithId(result, 77);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->type, msgtype::kError);
    ASSERT_NE(all->category, nullptr);
    EXPECT_EQ(u8(*all->category), "Mine");
    // At the tag name.
    EXPECT_EQ(all->location.lineNum, 2);
    // Two blanks and the "<" come before the name, so "img" starts at column 4.
    EXPECT_EQ(all->location.charNum, 4);

    EXPECT_EQ(intVariable(result, u"m"), -1);
    std::string exclusive;
    // The finding is picked out by its text. "title" is the second of the two attributes in the
    // tag: "src=a" fills columns 8 to 12, a blank follows, and "title" starts at 14.
    for (int32_t i = 0; i < engineOf(result)->store()->count(); ++i)
        if (const MsgClass *m = engineOf(result)->store()->at(i); u8(m->text).find("mutually") != std::string::npos) {
            // At the second attribute found, with the security category's display name.
            EXPECT_EQ(m->location.charNum, 14);
            exclusive = m->category ? u8(*m->category) : "none";
        }
    // Empty means that no such finding was posted, and "none" that it was posted without a
    // category.
    EXPECT_FALSE(exclusive.empty());
    EXPECT_NE(exclusive, "none");
}

TEST_F(RequiredAttributeBuiltinsTest, RefusalsAndSyntax)
{
    // This program belongs to the start of validation and not to a tag, so the builtin has no
    // attributes to look at and is refused.
    giveProgram(5, u"$r = requireOneAttribute(1, 0, \"a\");");
    const int32_t refused = run({.lines = {u"<p>x</p>"}});
    EXPECT_NE(findingsWith(refused, "cannot do this or use this function in this program type: requireOneAttribute()"),
              "");

    tag(u"img", u"$r = requireAllAttributes(1 \"alt\");", 2);
    const int32_t syntax = run({.lines = {u"<p><img></p>"}});
    EXPECT_NE(findingsWith(syntax,
                           "misplaced or missing right parenthesis where token 'alt' found for requireAllAttributes()"),
              "")
        << findingsWith(syntax, "");
    // The syntax error ends the call before the missing "alt" can be reported.
    EXPECT_EQ(findingsWith(syntax, "requires"), "");
}

// An AMP document may carry an attribute in its bound form.
class RequiredAttributeAmpTest : public BuiltinCoreTest {};

TEST_F(RequiredAttributeAmpTest, BoundFormCounts)
{
    for (const uint32_t docType : {kHtml5Doc, kHtml5Doc | doctype::kAmp}) {
        ValEngineClass &e = atStartTag({u"<p><b [src]=a>x</b></p>"}, u"b", progtype::kStartTag, docType);
        EXPECT_EQ(executeIn(e, u"$r = requireAllAttributes(0, \"src\");", progtype::kStartTag), 0);
        // The expected result depends on the AMP bit alone: with it [src] stands for src and
        // nothing is missing, without it src is the first missing name.
        EXPECT_EQ(intVariable(e, u"r"), docType & doctype::kAmp ? 0 : 1) << docType;
    }
}

// The core that compiled-in checks call: a fixed list, no closing full stop, no category.
class RequireOneAttributeCoreTest : public BuiltinCoreTest {};

TEST_F(RequireOneAttributeCoreTest, ListsAndModes)
{
    // The names come either as an array that ends with a null pointer or as a StringArrayStore;
    // the calls below pass null for the one not used.
    static const char16_t *const kNames[] = {u"alt", u"title", u"aria-label", nullptr};
    ValEngineClass &e = atStartTag({u"<p><b title=t alt=a>x</b></p>"}, u"b");
    ErrorStoreW error;
    // In the tag title is attribute 1 and alt attribute 2. Mode 8 looks at all names and gives the
    // lowest number, 1 for title, although alt comes first in the list. Mode 1 below also gives 1,
    // but as the position of alt in the list.
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 8, kNames, nullptr), 1);
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 1, kNames, nullptr), 1);
    StringArrayStore names;
    names.add(u"x", StringArrayStore::kAppend);
    names.add(u"TITLE", StringArrayStore::kAppend);
    // Case does not count: "TITLE" is found as the second name of the list, and in mode 0 as
    // attribute 1 of the tag.
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 1, nullptr, &names), 2);
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 0, nullptr, &names), 1);
    // Walking all names finds the lowest attribute number, whatever the list's order or case.
    StringArrayStore later;
    later.add(u"x", StringArrayStore::kAppend);
    later.add(u"ALT", StringArrayStore::kAppend);
    // Only ALT matches at first, giving its attribute number 2. Once "Title" is added behind it,
    // the lower number 1 wins.
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 8, nullptr, &later), 2);
    later.add(u"Title", StringArrayStore::kAppend);
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 8, nullptr, &later), 1);
    // An empty text ends the list just as the null pointer does, so title is not reached and the
    // result is -1.
    static const char16_t *const kStopsAtEmpty[] = {u"x", u"", u"title", nullptr};
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 8, kStopsAtEmpty, nullptr), -1);

    static const char16_t *const kAbsent[] = {u"x", u"y", nullptr};
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 1, 8, kAbsent, nullptr), -1);
    // The test configuration's "b" takes no attributes: the attribute checks add their own findings.
    const std::string posted = texts(e);
    // The line break directly after "y" shows that no full stop closes the text. The second search
    // starts behind the first match, so a repeated posting would be found.
    const std::string wanted = "The \"b\" tag requires one or more of the following attributes: \"x\", \"y\"\n";
    EXPECT_NE(posted.find(wanted), std::string::npos) << posted;
    EXPECT_EQ(posted.find("requires", posted.find(wanted) + wanted.size()), std::string::npos) << posted;
    EXPECT_FALSE(error.hasError());

    // A missing attribute is a result and leaves the error object empty, but a call without a list
    // of either kind is an error, with -1 as its result too.
    EXPECT_EQ(requireOneAttribute(*e.interpreter, error, 0, 8, nullptr, nullptr), -1);
    EXPECT_EQ(error.code(), 100122601);

    // A new error object is needed because the first one still holds the code from the call
    // without a list. The program type is changed last, since it stays changed on this
    // interpreter.
    ErrorStoreW refused;
    e.interpreter->programType = progtype::kText;
    EXPECT_EQ(requireOneAttribute(*e.interpreter, refused, 0, 8, kNames, nullptr), -1);
    EXPECT_EQ(refused.code(), 2013070200);
}

} // namespace
} // namespace vtl::test
