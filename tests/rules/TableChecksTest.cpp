// runProgram(17) on image-map areas, runProgram(18) on table cells and runProgram(19) on
// accesskey values, run from start-tag programs of whole documents.
#include "builtins/TagProgramJobTestUtil.h"

#include "options/OptionFlags.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace vtl::test {
namespace {

class TableChecksTest : public TagProgramJobTest {
protected:
    // The findings of these checks as "id@column" ("w" after a warning, "m" after a message, "c"
    // after a comment), by place, then id.
    static std::string posts(int32_t result)
    {
        static constexpr int32_t kIds[] = {2003013000, 2003013001, 2003013002, 2003013004, 2013072503,
                                           2013072504, 2013072505, 2008060900, 2008060901, 2012012500,
                                           2012012501, 2011091600, 2011091601, 2011091602};
        std::vector<ListedFinding> listed = findings(result);
        std::stable_sort(listed.begin(), listed.end(), [](const ListedFinding &a, const ListedFinding &b) {
            return std::tie(a.line, a.column, a.id) < std::tie(b.line, b.column, b.id);
        });
        std::string out;
        for (const ListedFinding &f : listed) {
            if (std::find(std::begin(kIds), std::end(kIds), f.id) == std::end(kIds))
                continue;
            const char *type = f.type == msgtype::kWarning   ? "w"
                               : f.type == msgtype::kMessage ? "m"
                               : f.type == msgtype::kComment ? "c"
                                                             : "";
            out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.column) + type;
        }
        return out;
    }

    static std::string textOf(int32_t result, int32_t id)
    {
        const MsgClass *m = messageWithId(result, id);
        return m ? u8(m->text) : "(none)";
    }
};

struct AreaCase {
    const char16_t *area;
    std::string posts;
};

TEST_F(TableChecksTest, Check17Coordinates)
{
    // Columns: the area starts at 1, so the attribute name of <area coords=...> is at 7 and its
    // unquoted value at 14; <area shape=... coords=...> is listed with its own columns.
    const AreaCase cases[] = {
        {u"<area coords=0,0,10,10>", ""},
        {u"<area coords=\"0, 0, 10, 10\">", "2003013000@7"},
        {u"<area coords=10,0,5,20>", "2013072504@14"},
        {u"<area coords=0,30,10,20>", "2013072505@14"},
        {u"<area coords=5,5,5,6>", "2013072504@14"},
        {u"<area shape=circle coords=5,5,-3>", "2013072503@27"},
        {u"<area shape=CIRCLE coords=5,5,-3>", "2013072503@27"},
        // The empty piece reads as 0 for the order test too.
        {u"<area coords=1,2,3,>", "2003013001@14 2013072505@14"},
        {u"<area shape=poly coords=1,2,3,4,5>", "2003013002@25"},
        {u"<area shape=poly coords=1,2,3,4>", "2003013002@25"},
        {u"<area shape=poly coords=1,2,3,4,5,6>", ""},
        {u"<area shape=default coords=a>", "2003013001@28"},
        {u"<area shape=oval coords=a>", "2003013001@25"},
        {u"<area coords=\"\">", "2003013002@14"},
        {u"<area coords=1,x,3,4>", "2003013001@14"},
        {u"<area shape=circle coords=1,2>", "2003013002@27"},
        {u"<area shape=rect coords=1,2,3,4,5>", "2003013002@25"},
        {u"<area href=a>", ""},
    };
    tag(u"area", u"runProgram(17);", 2);
    for (const AreaCase &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.area)));
        const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>", c.area, u"</p></body></html>"}});
        EXPECT_EQ(posts(result), c.posts);
    }
}

TEST_F(TableChecksTest, Check17LeavesServerSidePlaceholdersAlone)
{
    tag(u"area", u"runProgram(17);", 2);
    VTLSetFlag(validator, 1000, 0x4000, 1);
    int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>", u"<area coords=\"<?php echo 1 ?>\">",
                                    u"</p></body></html>"}});
    EXPECT_EQ(posts(result), "");
    // The same text written out is checked.
    result = run({.lines = {u"<!DOCTYPE html><html><body><p>", u"<area coords=\"!PHP!\">", u"</p></body></html>"}});
    EXPECT_EQ(posts(result), "2003013001@15 2003013002@15");
}

TEST_F(TableChecksTest, Check17Texts)
{
    tag(u"area", u"runProgram(17);", 2);
    struct TextCase {
        const char16_t *area;
        int32_t id;
        std::string text;
    };
    const std::string rectangle = " For rectangles (a rectangle is the default when the \"shape\" attribute is "
                                  "omitted), the value for the \"coords\" attribute should be in the following "
                                  "format: \"left-x,top-y,right-x,bottom-y\".";
    const std::string circle = " For circles, the value for the \"coords\" attribute should be in the following "
                               "format: \"center-x,center-y,radius\". The radius value must be non-negative.";
    const std::string polygon =
        " For polygons, the value for the \"coords\" attribute should be in the following format: "
        "\"x1,y1,x2,y2,x3,y3,...,xN,yN\". The coordinates represent the points of the polygon, and must be given in "
        "order. At least six integers (for three coordinates) must be provided. Note that the first x,y coordinate "
        "should be the same as the last. When they're not the same, the user agent should infer an additional "
        "coordinate pair to close the polygon.";
    const TextCase cases[] = {
        {u"<area coords=10,0,5,20>", 2013072504,
         "For rectangles, the first value must be less than the third, but it's not." + rectangle},
        {u"<area COORDS=\"0 ,0,10,10\">", 2003013000,
         "The value for the \"COORDS\" attribute contains space characters when it should not. The value should be "
         "a comma separated list of valid integers with no other characters (e.g. no space characters). For "
         "rectangles (a rectangle is the default when the \"shape\" attribute is omitted), the value for the "
         "\"COORDS\" attribute should be in the following format: \"left-x,top-y,right-x,bottom-y\"."},
        {u"<area shape=circle coords=5,5,-3>", 2013072503,
         "The radius value for the circle must be non-negative (\"-3\" is negative)." + circle},
        {u"<area coords=1,2,3,>", 2003013001,
         "The value for the \"coords\" attribute contains an invalid integer \"\"." + rectangle},
        {u"<area coords=\"\">", 2003013002,
         "For rectangles, the value for the \"coords\" attribute must contain exactly four values (it only has 0)." +
             rectangle},
        {u"<area coords=1,2,3,4,5>", 2003013002,
         "For rectangles, the value for the \"coords\" attribute must contain exactly four values (it has 5)." +
             rectangle},
        {u"<area shape=circle coords=1,2,3,4>", 2003013002,
         "For circles, the value for the \"coords\" attribute must contain exactly three values (it has 4)." + circle},
        {u"<area shape=poly coords=1,2,3,4,5>", 2003013002,
         "For polygons, the value for the \"coords\" attribute must contain an even number of values (it has 5)." +
             polygon},
        {u"<area shape=poly coords=1,2,3,4>", 2003013002,
         "For polygons, the value for the \"coords\" attribute must contain at least six integers (it only has 4)." +
             polygon},
        // No advice for the default and unknown shapes.
        {u"<area shape=oval coords=a>", 2003013001,
         "The value for the \"coords\" attribute contains an invalid integer \"a\"."},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.area)));
        const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>", c.area, u"</p></body></html>"}});
        EXPECT_EQ(textOf(result, c.id), c.text);
        const MsgClass *m = messageWithId(result, c.id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->type, msgtype::kError);
        EXPECT_EQ(m->category, nullptr);
    }
}

TEST_F(TableChecksTest, Check18HeaderCellReferences)
{
    struct HeadersCase {
        const char16_t *cell;
        std::string posts;
        std::string pieces; // the cell names reported, in order
    };
    const HeadersCase cases[] = {
        {u"<td headers=\"h1 h2\">", "2003013004@14", "h2"},
        {u"<td headers=\"h1  h2\">", "2003013004@14", "h2"},
        {u"<td headers=\"h1&#32;h2\">", "2003013004@14", "h2"},
        {u"<td headers=\"h1&#9;h2\">", "2003013004@14", "h1\th2"},
        {u"<td headers=\"H1\">", "2003013004@14", "H1"},
        {u"<td headers=\"h3 h3\">", "2003013004@14 2003013004@14", "h3,h3"},
        {u"<td HEADERS=\"h1\">", "", ""},
        {u"<td headers=\"\">", "", ""},
        {u"<td headers=\"   \">", "", ""},
        {u"<td>", "", ""},
    };
    tag(u"th", u"$tablecellidusedarray[] = getAttValue(\"id\");");
    tag(u"td", u"runProgram(18);");
    for (const HeadersCase &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.cell)));
        const int32_t result = run({.lines = {u"<table><tr><th id=h1>a</th>", c.cell, u"b</td></tr></table>"}});
        EXPECT_EQ(posts(result), c.posts);
        std::string pieces;
        for (const ListedFinding &f : findings(result))
            if (f.id == 2003013004) {
                const size_t start = f.text.find('"') + 1;
                pieces += (pieces.empty() ? "" : ",") + f.text.substr(start, f.text.find('"', start) - start);
            }
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST_F(TableChecksTest, Check18TextAndAMissingIdList)
{
    tag(u"td", u"runProgram(18);");
    const int32_t result = run({.lines = {u"<table><tr><td HEADERS=\"h1 h2\">b</td></tr></table>"}});
    EXPECT_EQ(posts(result), "2003013004@25 2003013004@25");
    EXPECT_EQ(findingsWith(result, "\"h2\""),
              "The table header cell name \"h2\" referenced by the \"HEADERS\" attribute has not been assigned to a "
              "header cell. Is the cell name misspelled (note that it is case-sensitive)? Is the cell name assigned "
              "to a table header cell using id=\"h2\"? The \"HEADERS\" attribute helps non-visual user agents render "
              "tables, often by speaking header information before cell data.");
}

struct AccessKeyCase {
    const char *name;
    const char16_t *doctype;
    std::initializer_list<std::u16string_view> body;
    std::string posts;
};

TEST_F(TableChecksTest, Check19AccessKeys)
{
    constexpr const char16_t *kHtml4 = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";
    constexpr const char16_t *kHtml5 = u"<!DOCTYPE html>";
    // The note is the first finding of every document that uses the check.
    const AccessKeyCase cases[] = {
        {"three keys, HTML 4.01", kHtml4, {u"<a accesskey=\"a b c\">x</a>"}, "2008060900@-1c 2011091601@15w"},
        {"one long token", kHtml4, {u"<a accesskey=ab>x</a>"}, "2008060900@-1c 2012012500@14"},
        {"leading space", kHtml4, {u"<a accesskey=\" a\">x</a>"}, "2008060900@-1c 2011091602@15"},
        {"spaces only", kHtml4, {u"<a accesskey=\"  \">x</a>"}, "2008060900@-1c 2012012501@15"},
        {"trailing spaces", kHtml4, {u"<a accesskey=\"a  \">x</a>"}, "2008060900@-1c"},
        {"empty value", kHtml4, {u"<a accesskey=\"\">x</a>"}, "2008060900@-1c"},
        {"no accesskey", kHtml4, {u"<a href=a>x</a><a href=b>y</a>"}, "2008060900@-1c"},
        {"a key outside the BMP", kHtml4, {u"<a accesskey=\"&#x1D49C;\">x</a>"}, "2008060900@-1c"},
        {"a pair and a key", kHtml4, {u"<a accesskey=\"&#x1D49C; b\">x</a>"}, "2008060900@-1c 2011091601@15w"},
        {"HTML5, once", kHtml5, {u"<a accesskey=\"a b\">x</a>", u"<a accesskey=\"c d\">y</a>"}, "2008060900@-1c"},
        {"long tokens in order",
         kHtml4,
         {u"<a accesskey=\"ab c de\">x</a>"},
         "2008060900@-1c 2012012500@15 2012012500@15"},
    };
    tag(u"a", u"runProgram(19);");
    for (const AccessKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t result = run({.lines = {c.doctype, u"<html><body><p>", *c.body.begin(),
                                              c.body.size() > 1 ? *(c.body.begin() + 1) : u"", u"</p></body></html>"}});
        EXPECT_EQ(posts(result), c.posts);
    }
}

TEST_F(TableChecksTest, Check19SeveralKeysInStandardsCompliantModeAreAnError)
{
    tag(u"a", u"setValueInt(6, 1); runProgram(19);");
    const int32_t result = run({.lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
                                          u"<html><body><p><a accesskey=\"a b\">x</a></p></body></html>"}});
    EXPECT_EQ(posts(result), "2008060900@-1c 2011091600@30");
    EXPECT_EQ(textOf(result, 2011091600),
              "The value for the \"accesskey\" attribute contains more than one accesskey. This is allowed by HTML5 "
              "but not HTML 4.01. Some browsers may not support specifying multiple accesskeys.");
}

TEST_F(TableChecksTest, Check19Texts)
{
    tag(u"a", u"runProgram(19);");
    const int32_t result =
        run({.lines = {u"<!DOCTYPE html><html><body><p>", u"<a ACCESSKEY=ab>x</a>", u"</p></body></html>"}});
    EXPECT_EQ(textOf(result, 2012012500),
              "The token \"ab\" in the value for the \"ACCESSKEY\" attribute is more than one Unicode codepoint in "
              "length and thus should be ignored by user agents. HTML5 says that the value for the \"ACCESSKEY\" "
              "attribute must be an ordered set of unique space-separated tokens that are case-sensitive, with each "
              "token being exactly one Unicode code point in length.");
    EXPECT_EQ(textOf(result, 2008060900).substr(0, 35), "This document uses accesskeys. It i");

    const int32_t spaces =
        run({.lines = {u"<!DOCTYPE html><html><body><p>", u"<a accesskey=\"  \">x</a>", u"</p></body></html>"}});
    EXPECT_EQ(textOf(spaces, 2012012501),
              "The value for the \"accesskey\" attribute begins with one or more space characters. The space "
              "characters should be removed. The value also contains no valid accesskeys.");

    // Several keys in an HTML5 document: a note of the HTML5 compatibility category, not listed by default.
    const int32_t several =
        run({.lines = {u"<!DOCTYPE html><html><body><p>", u"<a accesskey=\"a b\">x</a>", u"</p></body></html>"}});
    EXPECT_EQ(textOf(several, 2011091600), "(none)");
}

TEST_F(TableChecksTest, Check19NoteFormsFlagAndOncePerElement)
{
    // Accessibility on: the note's other id and its category.
    tag(u"a", u"runProgram(19); runProgram(19);");
    VTLSetFlag(validator, optflag::kAccessibility.group, optflag::kAccessibility.mask, 1);
    int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p><a accesskey=\"a b\">x</a></p></body></html>"}});
    // Run twice for the element, checked once.
    EXPECT_EQ(posts(result), "2008060901@-1c");
    const MsgClass *note = messageWithId(result, 2008060901);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->category ? u8(*note->category) : "", "General Accessibility");
    EXPECT_EQ(intVariable(result, u"accesskeyused_msgcount"), 2);

    // Program flag 123 off: no several-keys message in an HTML5 document.
    VTLSetFlag(validator, 1007, 123, 0);
    result = run({.lines = {u"<!DOCTYPE html><html><body><p><a accesskey=\"a b\">x</a></p></body></html>"}});
    EXPECT_EQ(posts(result), "2008060901@-1c");
}

TEST_F(TableChecksTest, RefusedOutsideATagProgram)
{
    giveProgram(5, u"runProgram(18); $after = 1;");
    int32_t result = run({.lines = {u"<p>x</p>"}});
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: getAttIndex()"), "");
    EXPECT_EQ(intVariable(result, u"after"), -1000);

    // Check 19 posts its note before it is refused.
    giveProgram(5, u"runProgram(19);");
    result = run({.lines = {u"<p>x</p>"}});
    EXPECT_NE(findingsWith(result, "getAttIndex()"), "");
    EXPECT_NE(messageWithId(result, 2008060900), nullptr);

    giveProgram(5, u"runProgram(17);");
    result = run({.lines = {u"<p>x</p>"}});
    EXPECT_NE(findingsWith(result, "getAttIndex()"), "");
}

} // namespace
} // namespace vtl::test
