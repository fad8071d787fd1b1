// Checks 1 (where text may stand) and 2 (block-level elements inside an element), run by
// runProgram from the text and end-tag programs of a small configuration; and the shared texts.
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "core/StrStoreW.h"
#include "rules/NestingAdvice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vtl::test {
namespace {

// Each placement test registers a small program with onText or onEndTag, feeds check() a document
// as separate lines, and then searches the posted findings for wording, id, type or place.
// Programs and flags have to be set before the check() call they are meant to affect, and a
// registered program stays in force for later documents of the same test. The fixture adds the tag
// names and wraps the text check in one helper, and the block tests reuse that fixture through a
// subclass. The last test needs no document and calls the advice function directly.
constexpr std::u16string_view kStrict =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr std::u16string_view kTransitional =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr std::u16string_view kHtml5Line = u"<!DOCTYPE html>";

// Starts with the quote that closes the element name, so an expected text is built as prefix,
// article, opening quote and name, then this tail.
constexpr const char *kListWarningTail =
    "\" element. Text in this element should be contained in an \"li\" element even though some browsers may render "
    "this text without an \"li\" element. Some browsers may not even render this text at all.";
// Only the opening words of the strict error. They serve to find it and also to prove that it is
// absent.
constexpr const char *kStrictStart = "HTML 4 Strict, XHTML 1.0 Strict, XHTML 1.1, and XHTML Basic require that text";

class PlacementChecksTest : public ConfiguredProgramsTest {
protected:
    // The base SetUp has to run first, because the category and the items below go into the store
    // it prepares.
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        for (const char16_t *name : {u"ol", u"dir", u"menu", u"a", u"span", u"do", u"dl", u"dt", u"ruby"}) {
            NewItemRecord item;
            item.setName(name);
            item.set(category, 0, 0, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // A failed ASSERT_EQ leaves only this helper. The calling test goes on, with the flag possibly
    // unchanged.
    void setProgramFlag(int32_t n, bool on)
    {
        ASSERT_EQ(VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0), 0);
    }

    // The findings of check 1 for the document (doctype line, then the body line).
    std::string textFindings(std::u16string_view doctype, std::u16string_view body, std::u16string_view before = u"")
    {
        // The extra code runs in the same text program just ahead of the check, so a variable it
        // assigns is already set when the check reads it.
        onText(std::u16string(before) + u"runProgram(1);");
        if (doctype.empty())
            check({u"<html><head><title>t</title></head>", body, u"</html>"});
        else
            check({doctype, u"<html><head><title>t</title></head>", body, u"</html>"});
        return allTexts();
    }
};

TEST_F(PlacementChecksTest, TextInListsAndBodies)
{
    const std::string noPrefix = std::string("Text was found in ");
    // The dir and menu rows come in pairs that differ only in doctype: under the HTML5 line the
    // menu warning disappears while the dir warning stays.
    const struct {
        std::u16string_view doctype;
        std::u16string_view body;
        std::string expected; // "" for no finding of check 1
    } cases[] = {
        {kTransitional, u"<body><ol>loose<li>x</li></ol></body>", noPrefix + "an \"ol" + kListWarningTail},
        {kTransitional, u"<body><ul>loose<li>x</li></ul></body>", noPrefix + "an \"ul" + kListWarningTail},
        {kTransitional, u"<body><ul><li>in item</li></ul></body>", ""},
        // An inner list inside an open item of an outer one: its own item is not open.
        {kTransitional, u"<body><ul><li><ul>inner</ul></li></ul></body>", noPrefix + "an \"ul" + kListWarningTail},
        {kTransitional, u"<body><dir>loose</dir></body>", "[42] " + noPrefix + "a \"dir" + kListWarningTail},
        {kHtml5Line, u"<body><dir>loose</dir></body>", "[42] " + noPrefix + "a \"dir" + kListWarningTail},
        {kTransitional, u"<body><menu>loose</menu></body>", "[42] " + noPrefix + "a \"menu" + kListWarningTail},
        {kHtml5Line, u"<body><menu>loose</menu></body>", ""},
        {kTransitional, u"<body>loose</body>", ""},
        {kStrict, u"<body><p>in a paragraph</p></body>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body) + " after " + u8(c.doctype));
        textFindings(c.doctype, c.body);
        if (c.expected.empty()) {
            // Absence is tested for both the list warning and the strict error, since either one
            // would be a finding of check 1.
            EXPECT_FALSE(anyPostedWith("Text was found in")) << allTexts();
            EXPECT_FALSE(anyPostedWith(kStrictStart)) << allTexts();
        } else {
            const PostedMessage m = postedWith(c.expected);
            // The search only picks a candidate. Full equality also rejects a stray "[42] " in
            // front of the ol and ul warnings, or its loss on dir and menu.
            EXPECT_EQ(m.text, c.expected);
            EXPECT_EQ(m.type, msgtype::kWarning);
            // The list warnings carry no id of their own, so they can be told apart only by text,
            // unlike the strict error with its fixed id.
            EXPECT_EQ(m.id, -1);
        }
    }
}

TEST_F(PlacementChecksTest, ListWarningStandsAtTheTrimmedText)
{
    onText(u"runProgram(1);");
    check({u"<html><body><ol>", u"  loose words  ", u"<li>x</li></ol></body></html>"});
    const PostedMessage m = postedWith("Text was found in an \"ol\"");
    // The two leading blanks put the first letter in column 3, counted from 1. The length 11 is
    // "loose" (5), one blank and "words" (5); the trailing blanks are not counted.
    EXPECT_EQ(m.line, 2);
    EXPECT_EQ(m.column, 3);
    EXPECT_EQ(m.length, 11);
}

TEST_F(PlacementChecksTest, MenuAndDirWarningsFollowProgramFlag42)
{
    setProgramFlag(42, false);
    // One body holds all three lists, so a single run shows the numbered warnings gone and the
    // plain one still there.
    textFindings(kTransitional, u"<body><dir>loose</dir><menu>loose</menu><ul>loose</ul></body>");
    EXPECT_FALSE(anyPostedWith("[42]")) << allTexts();
    // The plain list warning carries no number and does not depend on the flag.
    EXPECT_TRUE(anyPostedWith("Text was found in an \"ul\"")) << allTexts();
}

TEST_F(PlacementChecksTest, StrictDocumentsWantAContainer)
{
    textFindings(kStrict, u"<body>loose</body>");
    const PostedMessage m = postedWith(kStrictStart);
    EXPECT_EQ(m.id, 2002072201);
    EXPECT_EQ(m.type, msgtype::kError);
    // The whole text is compared here because the sentence naming "body" is the part that varies
    // with the place of the text.
    EXPECT_EQ(
        m.text,
        std::string(kStrictStart) +
            " and inline elements be contained in an appropriate container element such as one of the following: "
            "\"p\", a heading (\"h1\", \"h2\", etc.), a list item (\"li\"), a table (\"caption\", \"td\", \"th\"), "
            "etc. Text cannot be directly contained in \"body\". Consider using HTML5, HTML 4 Transitional, or "
            "XHTML 1.0 Transitional if you do not want to adhere to this strict requirement.");
}

TEST_F(PlacementChecksTest, StrictTextOutsideEveryElementNamesNoContainer)
{
    onText(u"runProgram(1);");
    // No element is open around this text, so there is no name to put into the container sentence.
    check({kStrict, u"loose"});
    const PostedMessage m = postedWith(kStrictStart);
    EXPECT_EQ(m.text.find("Text cannot be directly contained"), std::string::npos) << m.text;
    // The "etc." that ends the list of containers is followed directly by "Consider", which shows
    // that the sentence between them is dropped without leaving a gap.
    EXPECT_NE(m.text.find("etc. Consider using HTML5"), std::string::npos) << m.text;
}

TEST_F(PlacementChecksTest, RubyRulesSkipPlainHtml5Documents)
{
    const char *rubyError = "Text is not allowed here. Because the text is contained in a \"ruby\" element";
    // The text lies in a ul within a ruby, so both rules could apply, and which message appears
    // tells which rule was reached first.
    textFindings(kHtml5Line, u"<body><ruby><ul>loose</ul></ruby></body>");
    EXPECT_FALSE(anyPostedWith(rubyError)) << allTexts();
    EXPECT_TRUE(anyPostedWith("Text was found in an \"ul\"")) << allTexts();

    // HTML 5.1 keeps the ruby rules; the ruby error ends the check before the lists.
    onStartTag(u"body", u"setValueInt(3, 1048576);");
    // Same document as above with the opposite outcome. The body start-tag program is the only
    // difference, and it runs before the text is reached.
    textFindings(kHtml5Line, u"<body><ruby><ul>loose</ul></ruby></body>");
    EXPECT_TRUE(anyPostedWith(rubyError)) << allTexts();
    EXPECT_FALSE(anyPostedWith("Text was found in an \"ul\"")) << allTexts();
}

TEST_F(PlacementChecksTest, DocumentTypeVariableChoosesTheRules)
{
    // The table below keeps c_str() pointers into these two strings, so they must be declared
    // before it and stay unchanged while it is used.
    const std::string section = "Text was found in a \"do\" section. There cannot be text here.";
    const std::string inserter = "Cannot have any text outside of any tag in a text inserter configuration file.";
    // "3" and 3.9 both act as 3, so text is converted and a fraction is cut off. "abc" gives the
    // same result as 4, the strict HTML rule, while 2, 6 and -1 give nothing from check 1.
    const struct {
        std::u16string_view set;
        const char *expected; // null: nothing from check 1
    } cases[] = {
        {u"$documenttype = \"3\";", section.c_str()},
        {u"$documenttype = 3.9;", section.c_str()},
        {u"$documenttype = \"abc\";", kStrictStart},
        {u"$documenttype = 4;", kStrictStart},
        {u"$documenttype = 5;", inserter.c_str()},
        {u"$documenttype = 2;", nullptr},
        {u"$documenttype = 6;", nullptr},
        {u"$documenttype = -1;", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.set));
        // The doctype is strict in every row, so the strict error appears whenever the variable
        // leaves the HTML rules in force.
        textFindings(kStrict, u"<body><do>loose</do></body>", c.set);
        if (!c.expected) {
            // Without its first letter the fragment fits both "Text was found in" and a lower-case
            // form in mid-sentence.
            EXPECT_FALSE(anyPostedWith("ext was found in")) << allTexts();
            EXPECT_FALSE(anyPostedWith(kStrictStart)) << allTexts();
            EXPECT_FALSE(anyPostedWith(inserter)) << allTexts();
        } else {
            EXPECT_TRUE(anyPostedWith(c.expected)) << allTexts();
        }
    }
}

// Adds nothing to the fixture. It gives the tests of check 2 a suite name of their own while
// keeping the tag names and helpers.
class BlockInsideChecksTest : public PlacementChecksTest {};

TEST_F(BlockInsideChecksTest, OneWarningPerBlockNameInListOrder)
{
    // The check runs at the end tag, when everything inside the link has been read.
    onEndTag(u"a", u"runProgram(2);");
    // The link holds p, div, p. Two warnings are expected, div before p, so the order is not that
    // of the document and the second p adds none.
    check({u"<html><body><a href=\"x\"><p>1</p><div>2</div><p>3</p></a></body></html>"});
    // In the order posted: the store sorts findings of one location newest first.
    std::vector<const MsgClass *> nested;
    const ResultClass *object = resultObject(result);
    // A missing result or message list ends the loop at once and leaves the vector empty, so the
    // size assertion reports it instead of a null access.
    for (int32_t i = 0; object && object->messages && i < object->messages->count(); ++i)
        if (const MsgClass *m = object->messages->at(i); u8(m->text).rfind("[56] ", 0) == 0)
            nested.push_back(m);
    std::sort(nested.begin(), nested.end(),
              [](const MsgClass *x, const MsgClass *y) { return x->sequence < y->sequence; });
    // This must be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(nested.size(), 2u) << allTexts();
    EXPECT_EQ(u8(nested[0]->text),
              "[56] The \"div\" element is contained in a \"a\" element (with \"a\" start tag in line 1). "
              "This is against the HTML specification and may cause problems with some browsers.");
    EXPECT_EQ(nested[0]->msgId, 2002071612);
    EXPECT_EQ(nested[0]->type, msgtype::kWarning);
    EXPECT_EQ(nested[0]->location.lineNum, 1);
    EXPECT_EQ(u8(nested[1]->text).rfind("[56] The \"p\" element is contained in a \"a\" element (", 0), 0u);
    // The variables keep the values of the last warning posted, hence "p" and not "div".
    EXPECT_EQ(textVariable(u"checktagusedtagname"), "p");
    EXPECT_EQ(intVariable(u"checktagusedopenlinenum"), 1);
}

TEST_F(BlockInsideChecksTest, NestedDeepCountsAndNoBlockLeavesTheVariables)
{
    onEndTag(u"span", u"runProgram(2);");
    check({u"<html><body><div>", u"<span><span><div>x</div></span></span></div></body></html>"});
    // Both spans hold the div; each reports it once, naming its own start tag.
    size_t reports = 0;
    for (const PostedMessage &m : posted())
        if (m.text.rfind(
                "[56] The \"div\" element is contained in a \"span\" element (with \"span\" start tag in line 2)", 0) ==
            0)
            ++reports;
    EXPECT_EQ(reports, 2u) << allTexts();

    check({u"<html><body><p><span>plain <a>text</a></span></p></body></html>"});
    EXPECT_FALSE(anyPostedWith("[56]")) << allTexts();
    // The first document did produce warnings, so a value carried over from it would show here in
    // place of -999.
    EXPECT_EQ(intVariable(u"checktagusedtagname"), -999);

    // The next document does have a div in a span, so the silence comes from the flag, which also
    // keeps the variables unset.
    setProgramFlag(56, false);
    check({u"<html><body><div><span><div>x</div></span></div></body></html>"});
    EXPECT_FALSE(anyPostedWith("[56]")) << allTexts();
    EXPECT_EQ(intVariable(u"checktagusedopenlinenum"), -999);
}

TEST(NestingAdviceTest, AreaCoordinatesAdviceByShape)
{
    // The old content makes it visible that the function replaces the string and does not append
    // to it.
    StrStoreW value(u"old");
    getAreaCoordsAdvice(value, 2, u"coords");
    EXPECT_EQ(u8(value), " For circles, the value for the \"coords\" attribute should be in the following format: "
                         "\"center-x,center-y,radius\". The radius value must be non-negative.");
    getAreaCoordsAdvice(value, 1, u"coords");
    // The literal is exactly 90 characters long and stops inside "value". A change to it needs the
    // same change to the count.
    EXPECT_EQ(u8(value).substr(0, 90),
              " For rectangles (a rectangle is the default when the \"shape\" attribute is omitted), the va");
    EXPECT_NE(
        u8(value).find("\"coords\" attribute should be in the following format: \"left-x,top-y,right-x,bottom-y\"."),
        std::string::npos);
    // The attribute name is quoted in the case the caller passed.
    getAreaCoordsAdvice(value, 3, u"COORDS");
    EXPECT_NE(u8(value).find("For polygons, the value for the \"COORDS\" attribute"), std::string::npos);
    // The string still holds the polygon advice, so being empty afterwards proves that a shape
    // without advice clears it.
    getAreaCoordsAdvice(value, 4, u"coords");
    EXPECT_TRUE(value.isEmpty());
}

} // namespace
} // namespace vtl::test
