// runProgram 61 from start-tag programs: attributes that HTML5 made obsolete, the attribute names
// of embed elements, and, with WCAG 2 checks on, presentational attributes.
#include "rules/AttributeCheckJobTestUtil.h"
#include "rules/DocTypeLinesTestUtil.h"

#include "config/TagStoreW.h"
#include "engine/ValEngineClass.h"
#include "messages/CatalogueEngine.h"

#include <string>

namespace vtl::test {
namespace {

using namespace doctypeline;

// Gives a set of tags the start-tag program runProgram(61), so running a body is enough to trigger
// the check. Tests then vary the body, the DOCTYPE, the options and the variables that programs
// preset.
class ObsoleteAttributesTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        for (const char16_t *name : {u"br", u"img", u"iframe", u"embed", u"hr"})
            tag(name, u"runProgram(61);", 2);
        for (const char16_t *name : {u"table", u"tr", u"td", u"center", u"a"})
            tag(name, u"runProgram(61);");
    }

    // The known tag (html, head, body or p) gets the start-tag program.
    void startProgram(std::u16string_view name, std::u16string_view program)
    {
        // The item is changed in place instead of being added, so the name must already be in the
        // store: the index found is used directly.
        CfgStore &cfg = store();
        TagStoreW *item = cfg.items[CfgStore::kTagNames][cfg.findFirstByName(CfgStore::kTagNames, name)];
        item->setStringStore(std::u16string(program).c_str(), 1);
        item->setInt(4, 1);
    }

    // The findings of check 61 as "id:t", in store order.
    static std::string posts(int32_t result)
    {
        // Findings are picked by wording, because many of them carry the id -1 and could not be
        // told apart from others by id.
        return idTypes(result, [](const Finding &f) {
            return f.text.find("obsolete") != std::string::npos || f.text.find("presentational") != std::string::npos ||
                   f.text.find("following attribute") != std::string::npos;
        });
    }

    // The cell text is repeated once per row and may hold several td elements, so two cells and 6
    // rows make 12 tags.
    static std::string table(std::u16string_view cell, int rows)
    {
        std::string out = "<table>";
        for (int i = 0; i < rows; ++i)
            out += "<tr>" + u8(cell) + "</tr>";
        return out + "</table>";
    }
    int32_t runTable(std::u16string_view cell, int rows, std::u16string_view doctype)
    {
        const std::string body = table(cell, rows);
        // The body is widened one byte at a time, which is correct only for ASCII. Cells passed to
        // runTable must therefore hold no other characters.
        return runBody(std::u16string(body.begin(), body.end()), doctype);
    }
};

TEST_F(ObsoleteAttributesTest, FirstObsoleteAttributeByDocumentType)
{
    // The row counts are chosen to pass the limits. Six cells with align and valign give 5
    // warnings, as one attribute is reported per tag and the sixth cell is over the limit. ALIGN
    // and align have a counter each, so 12 cells give 10 warnings. Under the older document type
    // the limit is 1, so three cells give one message.
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view cell;
        int rows;
        std::string posts;
    } cases[] = {
        {"HTML5: warnings up to 5 per name", kHtml5, u"<td align=\"left\" valign=\"top\">x</td>", 6,
         "-1:w -1:w -1:w -1:w -1:w"},
        {"names as written count apart", kHtml5, u"<td ALIGN=\"left\">x</td><td align=\"left\">y</td>", 6,
         "-1:w -1:w -1:w -1:w -1:w -1:w -1:w -1:w -1:w -1:w"},
        {"older type: message 122 once", kHtml4Transitional, u"<td align=\"left\">x</td>", 3, "-1:m"},
        {"not obsolete", kHtml5, u"<td colspan=\"2\">x</td>", 2, ""},
        {"tag name in capitals", kHtml5, u"<TD Align=\"left\">x</TD><tD height=\"1\">y</tD>", 1, "-1:w -1:w"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posts(runTable(c.cell, c.rows, c.doctype)), c.posts);
    }

    // The cell uses two obsolete attributes, yet the text goes on to list those known for td, so a
    // single cell is enough to check the whole list.
    const int32_t html5 = runTable(u"<td align=\"left\" valign=\"top\">x</td>", 1, kHtml5);
    const std::string td = firstTextWith(html5, "\"td\" tag");
    EXPECT_NE(td.find(" More: This \"td\" tag uses one or more entirely obsolete (in HTML5) attributes which must not "
                      "be used in HTML5 documents. The HTML5 obsolete attributes for \"td\" include: \"abbr\", \"align\", "
                      "\"axis\", \"background\", \"bgcolor\", \"char\", \"charoff\", \"height\", \"nowrap\", \"scope\", "
                      "\"valign\", and \"width\". This message is displayed up to 5 times."),
              std::string::npos)
        << td;
    // The category is looked up by text, as the finding has no id of its own.
    EXPECT_EQ(categoryOfText(html5, "\"td\" tag"), "Obsolete");
    // The bracketed number at the start is what tells this message from the HTML5 warning, and it
    // is also the number of the flag that switches it off.
    const std::string older = firstTextWith(runTable(u"<td align=\"left\">x</td>", 1, kHtml4Transitional), "[122]");
    EXPECT_EQ(older.substr(0, 6), "[122] ");
    EXPECT_NE(older.find(" More: This \"td\" tag uses one or more entirely obsolete (in HTML5) attributes. Consider not "
                         "using obsolete HTML5 attributes for better future compatibility. The HTML5 obsolete attributes "
                         "for \"td\" include: "),
              std::string::npos)
        << older;
    // The closing sentence follows the limit: once for the older type, up to 5 times for HTML5.
    EXPECT_NE(older.find("and \"width\". This message is displayed only once."), std::string::npos) << older;

    // With message 122 off nothing is said, but the counter rises.
    programFlag(122, false);
    const int32_t silent = runTable(u"<td align=\"left\">x</td>", 2, kHtml4Transitional);
    EXPECT_EQ(posts(silent), "");
    // The cells are written in lower case, so the count is kept under the name with td, and the
    // name with TD has none.
    EXPECT_EQ(intVariable(silent, u"html5obsoleteattmessageforTDalign_msgcount"), -1000);
    // Two cells give 2, although the message is off and its limit is 1. A check that skipped the
    // counter while silent would break programs that read it.
    EXPECT_EQ(intVariable(silent, u"html5obsoleteattmessagefortdalign_msgcount"), 2);
}

TEST_F(ObsoleteAttributesTest, AdviceAndWording)
{
    giveProgram(5, u"");
    // The extended field sets option 1001/0x200, which chooses between the long and the short
    // wording when a tag has one obsolete attribute. Where there is advice for the attribute, the
    // advice comes first and a general sentence follows after "More:".
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        bool extended;
        std::string text;
    } cases[] = {
        {"one attribute, extended", kHtml5, u"<br clear=\"all\">", true,
         "This \"br\" tag uses the entirely obsolete (in HTML5) attribute \"clear\", which must not be used in HTML5 "
         "documents. This message is displayed up to 5 times."},
        {"one attribute, short", kHtml5, u"<br clear=\"all\">", false,
         "The \"clear\" attribute for the \"br\" element is obsolete in HTML5. This message is displayed up to 5 "
         "times."},
        {"pair advice", kHtml5, u"<img src=\"a.png\" alt=\"\" lowsrc=\"b.png\">", false,
         "Use the \"src\" attribute to specify a progressive JPEG image instead of using two different images. More: "
         "This \"img\" tag uses attributes that are obsolete in HTML5. This message is displayed up to 5 times."},
        {"advice by name", kHtml5, u"<a href=\"#\" urn=\"x\">a</a>", false,
         "Specify the preferred persistent identifier using the \"href\" attribute instead. More: This \"a\" tag uses "
         "attributes that are obsolete in HTML5. This message is displayed up to 5 times."},
        {"table summary", kHtml5, u"<table summary=\"s\"><tr><td>x</td></tr></table>", false,
         "Use another technique for describing the table. Visit "
         "https://html.spec.whatwg.org/multipage/tables.html#table-descriptions-techniques for more information. More: "
         "This \"table\" tag uses attributes that are obsolete in HTML5. This message is displayed up to 5 times."},
        {"older type, one attribute", kHtml4Transitional, u"<br clear=\"all\">", true,
         "More: This \"br\" tag uses the entirely obsolete (in HTML5) attribute \"clear\". Consider not using obsolete "
         "HTML5 attributes for better future compatibility. This message is displayed only once."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, on or off, so that no row depends on the one before it.
        option(1001, 0x200, c.extended);
        const std::string text = firstTextWith(runBody(c.body, c.doctype), "obsolete");
        // The CSS advice of the presentational attributes leads some texts.
        EXPECT_TRUE(text.ends_with(c.text)) << text;
    }
    // Set again so that the checks below do not depend on which row happens to come last in the
    // table.
    option(1001, 0x200, true);
    // The numbered message's number comes first, then the advice.
    EXPECT_TRUE(firstTextWith(runBody(u"<br clear=\"all\">", kHtml4Transitional), "obsolete")
                    .starts_with("[122] Instead of the \"clear\" attribute, consider using the \"clear\" CSS property"));

    // frameborder="0" only says what CSS does anyway: a message with an id of its own.
    EXPECT_EQ(posts(runBody(u"<iframe src=\"a.html\" frameborder=\"0\"></iframe>", kHtml5)), "2018021301:m");
    // Another value of the same attribute is an ordinary warning with the id -1.
    EXPECT_EQ(posts(runBody(u"<iframe src=\"a.html\" frameborder=\"1\"></iframe>", kHtml5)), "-1:w");
    // With this bit set the same warning carries an id of its own in place of -1, while its type
    // stays the same.
    state().engineFlagWord |= CatalogueEngine::kExtraMessageIds;
    EXPECT_EQ(posts(runBody(u"<iframe src=\"a.html\" frameborder=\"1\"></iframe>", kHtml5)), "2019070905:w");
    // Cleared again so that the extra ids do not stay switched on in state().
    state().engineFlagWord &= ~CatalogueEngine::kExtraMessageIds;
}

TEST_F(ObsoleteAttributesTest, HtmlVersionAndMissingDoctype)
{
    // The html tag is already in the store, so its program is replaced here and not registered in
    // SetUp.
    startProgram(u"html", u"runProgram(61);");
    const int32_t declared = run({.lines = {u"<!DOCTYPE html><html version=\"x\" lang=\"en\"><body>", u"</body></html>"}});
    // The version attribute has a fixed id, unlike the -1 of the other obsolete attributes, and
    // this holds without the extra ids. The lang attribute next to it is not reported.
    EXPECT_EQ(posts(declared), "2018022010:w");
    EXPECT_EQ(firstTextWith(declared, "Omit"),
              "Omit the \"version\" attribute (it is obsolete and unnecessary). More: This \"html\" tag uses the entirely "
              "obsolete (in HTML5) attribute \"version\", which must not be used in HTML5 documents. This message is "
              "displayed up to 5 times.");
    EXPECT_EQ(categoryOf(declared, 2018022010), "Obsolete");

    // Without a DOCTYPE, in a document read as HTML that starts with its html element: a warning that
    // asks for one. A document not read as HTML gets nothing.
    EXPECT_EQ(posts(run({.lines = {u"<html version=\"x\"><body><br clear=\"all\">", u"</body></html>"}})), "");
    // This program is the only difference from the run before: the same lines now give two
    // findings, one for the html tag and one for br.
    giveProgram(5, u"setValueInt(8, 0x500);");
    const int32_t undeclared = run({.lines = {u"<html version=\"x\"><body><br clear=\"all\">", u"</body></html>"}});
    EXPECT_EQ(posts(undeclared), "2018022010:w -1:w");
    // The hint about a DOCTYPE stands between the rule and the repeat note, so the ending is
    // compared as a whole.
    EXPECT_TRUE(firstTextWith(undeclared, "\"br\" tag").ends_with(
        "must not be used in HTML5 documents. If this document is not an HTML5 document then add a proper DOCTYPE "
        "(like one for HTML 4.01) at the beginning of this document. This message is displayed up to 5 times."));
}

TEST_F(ObsoleteAttributesTest, EmbedAttributeNames)
{
    // A colon in a name and a capital letter in a name are separate findings, so X:Y alone gives
    // both, and ALIGN adds the obsolete warning. Two names with capitals still make one finding
    // per tag. Under the older type the capitals become a message with another id instead of an
    // error.
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        std::string posts;
    } cases[] = {
        {"namespace", kHtml5, u"<embed src=\"a.swf\" xlink:href=\"b\">", "2013072302:e"},
        {"capitals", kHtml5, u"<embed src=\"a.swf\" Width=\"2\" HEIGHT=\"3\">", "2011090700:e"},
        {"both, and the obsolete one", kHtml5, u"<embed src=\"a.swf\" X:Y=\"1\" ALIGN=\"left\">",
         "2011090700:e 2013072302:e -1:w"},
        {"older type", kHtml4Transitional, u"<embed src=\"a.swf\" Width=\"2\">", "2011090701:m"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posts(runBody(c.body, c.doctype)), c.posts);
    }
    // Both names appear in one text, spelled and ordered as in the tag, and src is left out
    // because it has no capitals.
    const int32_t result = runBody(u"<embed src=\"a.swf\" Width=\"2\" HEIGHT=\"3\">", kHtml4Transitional);
    EXPECT_EQ(firstTextWith(result, "uppercase"),
              "The following attributes contain uppercase characters: \"Width\" and \"HEIGHT\". HTML5 does not allow "
              "uppercase characters in attribute names for the \"embed\" element.");
    EXPECT_EQ(categoryOf(result, 2011090701), "Not HTML5 Compatible");
    // The category name can be replaced by a program variable. The program has to run before the
    // check does, since the name is wanted when the finding is posted.
    giveProgram(5, u"$NOTHTML5COMPAT = 'Later';");
    EXPECT_EQ(categoryOf(runBody(u"<embed src=\"a.swf\" Width=\"2\">", kHtml4Transitional), 2011090701), "Later");
}

TEST_F(ObsoleteAttributesTest, PresentationalAttributesWithWcag2)
{
    // Four images against a limit of 3, so the last one shows that the message stops.
    const std::u16string images = u"<img src=\"a.png\" alt=\"\" border=\"0\"><img src=\"a.png\" alt=\"\" border=\"0\">"
                                  u"<img src=\"a.png\" alt=\"\" border=\"0\"><img src=\"a.png\" alt=\"\" border=\"0\">";
    // Checked before accessibility is touched and again after it is switched off, so the findings
    // further down can come only from switching it on.
    EXPECT_EQ(idList(runBody(images), {2012031601}), "");
    accessibility(false);
    EXPECT_EQ(idList(runBody(images), {2012031601}), "");
    accessibility(true);
    const int32_t result = runBody(images);
    EXPECT_EQ(idList(result, {2012031601}), "2012031601 2012031601 2012031601");
    EXPECT_TRUE(categoryOf(result, 2012031601).starts_with("WCAG 2.")) << categoryOf(result, 2012031601);
    const std::string text = firstTextWith(result, "presentational");
    EXPECT_TRUE(text.starts_with("This \"img\" tag uses one or more presentational attributes. Use CSS to separate "
                                 "structure from presentation [A, 1.3.1; G140]. Visit "
                                 "https://www.w3.org/TR/WCAG20-TECHS/G140.html for more information. The presentational "
                                 "attributes for \"img\" include: \"align\", \"border\", \"hspace\", and \"vspace\". "
                                 "Recommendation: "))
        << text;
    EXPECT_TRUE(text.ends_with("  This message is displayed up to 3 times.")) << text;

    // The first listed attribute of the tag is the one reported; a tag outside the table is not.
    const int32_t hr = runBody(u"<hr size=\"2\" align=\"left\"><center>c</center>");
    // Both tags run the check, but center adds nothing, which leaves the single finding of hr.
    EXPECT_EQ(withIds(hr, {2012031601}).size(), 1u);
    // Column 5 is where size begins in the tag; align would be at column 14. The order in the tag
    // decides, not the order of the names in the list.
    EXPECT_EQ(withIds(hr, {2012031601})[0].column, 5);
    // The counter is a variable of the language: a text of 3 or more stops the message.
    giveProgram(5, u"$wcag20presentationalattused_msgcount = '5';");
    EXPECT_EQ(idList(runBody(images), {2012031601}), "");
    // From 2 the first image raises the counter to 3, still within the limit, and the other three
    // images are over it.
    giveProgram(5, u"$wcag20presentationalattused_msgcount = 2;");
    EXPECT_EQ(idList(runBody(images), {2012031601}), "2012031601");
}

} // namespace
} // namespace vtl::test
