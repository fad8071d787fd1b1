// What HTML5 made obsolete, and heading levels: runProgram 61 from start-tag programs (attributes
// that HTML5 made obsolete, the attribute names of embed elements, and, with WCAG 2 checks on,
// presentational attributes); runProgram(46) on heading levels and runProgram(60) on elements
// obsolete in HTML5, run from start-tag programs of whole documents (the heading-order message once
// per document, the advice of check 15, and the obsolete-element findings with their wording,
// limits and ids).
#include "builtins/TagProgramJobTestUtil.h"
#include "config/TagStoreW.h"
#include "engine/ValEngineClass.h"
#include "messages/CatalogueEngine.h"
#include "options/OptionFlags.h"
#include "rules/AttributeCheckJobTestUtil.h"
#include "rules/DocTypeLinesTestUtil.h"

#include <string>

namespace vtl::test {

namespace {

using namespace doctypeline;

// Fixture for check 61. SetUp makes the start tags listed there run it, and each test then reduces
// a run to the findings whose text belongs to that check. The html tag is not among them; a test
// that needs it calls startProgram first.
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
        CfgStore &cfg = store();
        // The lookup result is used directly as an index, so the name must already be among the
        // store's tag names.
        TagStoreW *item = cfg.items[CfgStore::kTagNames][cfg.findFirstByName(CfgStore::kTagNames, name)];
        // A string_view need not end in a null character, so the program is put into a u16string
        // before c_str() is taken.
        item->setStringStore(std::u16string(program).c_str(), 1);
        item->setInt(4, 1);
    }

    // The findings of check 61 as "id:t", in store order.
    static std::string posts(int32_t result)
    {
        // Findings are chosen by wording and not by id, because many of them carry the id -1. An
        // empty result therefore means that no finding had one of these three phrases, not that
        // the document had no findings. A new wording in check 61 needs its phrase added here.
        return idTypes(result, [](const ListedFinding &f) {
            return f.text.find("obsolete") != std::string::npos || f.text.find("presentational") != std::string::npos ||
                   f.text.find("following attribute") != std::string::npos;
        });
    }

    // The cell text is repeated once per row and may hold more than one cell: two td elements and
    // 6 rows give 12 cells in the document.
    static std::string table(std::u16string_view cell, int rows)
    {
        std::string out = "<table>";
        for (int i = 0; i < rows; ++i)
            out += "<tr>" + u8(cell) + "</tr>";
        return out + "</table>";
    }
    int32_t runTable(std::u16string_view cell, int rows, std::u16string_view doctype)
    {
        // The text goes through a std::string and is widened again one byte at a time, which gives
        // back the same characters only for ASCII. Cells passed to runTable must keep to that
        // range.
        const std::string body = table(cell, rows);
        return runBody(std::u16string(body.begin(), body.end()), doctype);
    }
};

TEST_F(ObsoleteAttributesTest, FirstObsoleteAttributeByDocumentType)
{
    // The counts tell how the limit works. Six cells with align and valign give five warnings and
    // not ten, so one attribute per tag is reported and valign gets no count of its own. In the
    // second case ALIGN and align each appear six times and each stop at five, which makes ten.
    // Under the older document type three cells give a single message.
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

    const int32_t html5 = runTable(u"<td align=\"left\" valign=\"top\">x</td>", 1, kHtml5);
    // One row is enough for the wording, since the limits were covered by the table above.
    const std::string td = firstTextWith(html5, "\"td\" tag");
    // The search starts at " More:" so that advice placed in front of it may change without
    // breaking this test.
    EXPECT_NE(
        td.find(" More: This \"td\" tag uses one or more entirely obsolete (in HTML5) attributes which must not "
                "be used in HTML5 documents. The HTML5 obsolete attributes for \"td\" include: \"abbr\", \"align\", "
                "\"axis\", \"background\", \"bgcolor\", \"char\", \"charoff\", \"height\", \"nowrap\", \"scope\", "
                "\"valign\", and \"width\". This message is displayed up to 5 times."),
        std::string::npos)
        << td;
    EXPECT_EQ(categoryOfText(html5, "\"td\" tag"), "Obsolete");
    const std::string older = firstTextWith(runTable(u"<td align=\"left\">x</td>", 1, kHtml4Transitional), "[122]");
    // The number must open the text, ahead of any advice, just as it does for the br tag in the
    // next test.
    EXPECT_EQ(older.substr(0, 6), "[122] ");
    EXPECT_NE(
        older.find(" More: This \"td\" tag uses one or more entirely obsolete (in HTML5) attributes. Consider not "
                   "using obsolete HTML5 attributes for better future compatibility. The HTML5 obsolete attributes "
                   "for \"td\" include: "),
        std::string::npos)
        << older;
    // Only the end of the attribute list is compared here; the whole list was already checked in
    // the HTML5 text.
    EXPECT_NE(older.find("and \"width\". This message is displayed only once."), std::string::npos) << older;

    // With message 122 off nothing is said, but the counter rises.
    programFlag(122, false);
    const int32_t silent = runTable(u"<td align=\"left\">x</td>", 2, kHtml4Transitional);
    EXPECT_EQ(posts(silent), "");
    // The counter's name contains the tag name as written. The document uses td, so the variable
    // with TD is missing, which intVariable reports as -1000, while the one with td has counted
    // both rows.
    EXPECT_EQ(intVariable(silent, u"html5obsoleteattmessageforTDalign_msgcount"), -1000);
    EXPECT_EQ(intVariable(silent, u"html5obsoleteattmessagefortdalign_msgcount"), 2);
}

TEST_F(ObsoleteAttributesTest, AdviceAndWording)
{
    giveProgram(5, u"");
    // The extended flag chooses between two wordings of the same finding, as the first two rows
    // show for one br tag. When there is specific advice, it comes first and the general sentence
    // follows after "More:". The limit sentence ends each text: up to 5 times for HTML5, once for
    // the older type.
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
        // Set on each pass in either direction, because the rows differ and the setting of one row
        // must not reach the next.
        option(1001, 0x200, c.extended);
        const std::string text = firstTextWith(runBody(c.body, c.doctype), "obsolete");
        // The CSS advice of the presentational attributes leads some texts.
        EXPECT_TRUE(text.ends_with(c.text)) << text;
    }
    // Set again so that the check below does not depend on which row happens to stand last in the
    // table.
    option(1001, 0x200, true);
    // The numbered message's number comes first, then the advice.
    EXPECT_TRUE(
        firstTextWith(runBody(u"<br clear=\"all\">", kHtml4Transitional), "obsolete")
            .starts_with("[122] Instead of the \"clear\" attribute, consider using the \"clear\" CSS property"));

    // frameborder="0" only says what CSS does anyway: a message with an id of its own.
    EXPECT_EQ(posts(runBody(u"<iframe src=\"a.html\" frameborder=\"0\"></iframe>", kHtml5)), "2018021301:m");
    // The counterpart to the case above: with the value 1 the same attribute is an ordinary
    // warning without an id, so the value decides and not the name alone.
    EXPECT_EQ(posts(runBody(u"<iframe src=\"a.html\" frameborder=\"1\"></iframe>", kHtml5)), "-1:w");
    // With this bit set, the finding that had -1 just before gets an id, while its type stays a
    // warning. Only this one bit is set and later cleared, so the other engine flags keep their
    // values.
    state().engineFlagWord |= CatalogueEngine::kExtraMessageIds;
    EXPECT_EQ(posts(runBody(u"<iframe src=\"a.html\" frameborder=\"1\"></iframe>", kHtml5)), "2019070905:w");
    state().engineFlagWord &= ~CatalogueEngine::kExtraMessageIds;
}

TEST_F(ObsoleteAttributesTest, HtmlVersionAndMissingDoctype)
{
    // The html entry exists already, so its program is changed in place instead of being added
    // with tag().
    startProgram(u"html", u"runProgram(61);");
    // The tag also carries lang, which is not obsolete. That is why the text below speaks of one
    // attribute and names just "version".
    const int32_t declared =
        run({.lines = {u"<!DOCTYPE html><html version=\"x\" lang=\"en\"><body>", u"</body></html>"}});
    EXPECT_EQ(posts(declared), "2018022010:w");
    EXPECT_EQ(
        firstTextWith(declared, "Omit"),
        "Omit the \"version\" attribute (it is obsolete and unnecessary). More: This \"html\" tag uses the entirely "
        "obsolete (in HTML5) attribute \"version\", which must not be used in HTML5 documents. This message is "
        "displayed up to 5 times.");
    EXPECT_EQ(categoryOf(declared, 2018022010), "Obsolete");

    // Without a DOCTYPE, in a document read as HTML that starts with its html element: a warning that
    // asks for one. A document not read as HTML gets nothing.
    EXPECT_EQ(posts(run({.lines = {u"<html version=\"x\"><body><br clear=\"all\">", u"</body></html>"}})), "");
    // This sets the flags that the run above lacked; 0x500 is 1280, the value Check60Texts uses
    // for a document without a DOCTYPE whose html start tag was met. The same two lines of input
    // now give two findings, one for html with its own id and one for br with -1.
    giveProgram(5, u"setValueInt(8, 0x500);");
    const int32_t undeclared = run({.lines = {u"<html version=\"x\"><body><br clear=\"all\">", u"</body></html>"}});
    EXPECT_EQ(posts(undeclared), "2018022010:w -1:w");
    // The request for a DOCTYPE stands between the usual sentence and the limit, so comparing the
    // end of the text covers all three parts in order.
    EXPECT_TRUE(
        firstTextWith(undeclared, "\"br\" tag")
            .ends_with(
                "must not be used in HTML5 documents. If this document is not an HTML5 document then add a proper DOCTYPE "
                "(like one for HTML 4.01) at the beginning of this document. This message is displayed up to 5 times."));
}

TEST_F(ObsoleteAttributesTest, EmbedAttributeNames)
{
    // Each kind of problem gives one finding per tag, however many attributes have it: Width and
    // HEIGHT together give one. In the third row X:Y counts for both capitals and namespace, and
    // ALIGN for both capitals and obsolete, so two attributes lead to three findings. The expected
    // string also fixes their order in the store.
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
    const int32_t result = runBody(u"<embed src=\"a.swf\" Width=\"2\" HEIGHT=\"3\">", kHtml4Transitional);
    // Both names are listed in the order and spelling of the source.
    EXPECT_EQ(firstTextWith(result, "uppercase"),
              "The following attributes contain uppercase characters: \"Width\" and \"HEIGHT\". HTML5 does not allow "
              "uppercase characters in attribute names for the \"embed\" element.");
    EXPECT_EQ(categoryOf(result, 2011090701), "Not HTML5 Compatible");
    // The category text can be replaced from the language: a value given to this variable takes
    // the place of "Not HTML5 Compatible".
    giveProgram(5, u"$NOTHTML5COMPAT = 'Later';");
    EXPECT_EQ(categoryOf(runBody(u"<embed src=\"a.swf\" Width=\"2\">", kHtml4Transitional), 2011090701), "Later");
}

TEST_F(ObsoleteAttributesTest, PresentationalAttributesWithWcag2)
{
    // Four images are one more than the limit of three, so the same text shows both that the check
    // speaks and that it stops.
    const std::u16string images = u"<img src=\"a.png\" alt=\"\" border=\"0\"><img src=\"a.png\" alt=\"\" border=\"0\">"
                                  u"<img src=\"a.png\" alt=\"\" border=\"0\"><img src=\"a.png\" alt=\"\" border=\"0\">";
    // Two silent states come before the speaking one: the fixture's starting options, and
    // accessibility(false). Only accessibility(true) makes the same images produce findings.
    EXPECT_EQ(idList(runBody(images), {2012031601}), "");
    accessibility(false);
    EXPECT_EQ(idList(runBody(images), {2012031601}), "");
    accessibility(true);
    const int32_t result = runBody(images);
    EXPECT_EQ(idList(result, {2012031601}), "2012031601 2012031601 2012031601");
    EXPECT_TRUE(categoryOf(result, 2012031601).starts_with("WCAG 2.")) << categoryOf(result, 2012031601);
    const std::string text = firstTextWith(result, "presentational");
    EXPECT_TRUE(
        text.starts_with("This \"img\" tag uses one or more presentational attributes. Use CSS to separate "
                         "structure from presentation [A, 1.3.1; G140]. Visit "
                         "https://www.w3.org/TR/WCAG20-TECHS/G140.html for more information. The presentational "
                         "attributes for \"img\" include: \"align\", \"border\", \"hspace\", and \"vspace\". "
                         "Recommendation: "))
        << text;
    // What follows "Recommendation: " is left open; the two comparisons fix the beginning and the
    // end of the text.
    EXPECT_TRUE(text.ends_with("  This message is displayed up to 3 times.")) << text;

    // The first listed attribute of the tag is the one reported; a tag outside the table is not.
    const int32_t hr = runBody(u"<hr size=\"2\" align=\"left\"><center>c</center>");
    EXPECT_EQ(withIds(hr, {2012031601}).size(), 1u);
    // Column 5 is the s of size in the hr tag. The align attribute would be at column 14, so the
    // position shows which of the two was reported, and that the order in the tag decides.
    EXPECT_EQ(withIds(hr, {2012031601})[0].column, 5);
    // The counter is a variable of the language: a text of 3 or more stops the message.
    giveProgram(5, u"$wcag20presentationalattused_msgcount = '5';");
    EXPECT_EQ(idList(runBody(images), {2012031601}), "");
    // Starting at 2 leaves room for one message: the first image brings the counter to 3 and the
    // other three images stay silent.
    giveProgram(5, u"$wcag20presentationalattused_msgcount = 2;");
    EXPECT_EQ(idList(runBody(images), {2012031601}), "2012031601");
}

} // namespace

namespace {

constexpr std::u16string_view kHtml5Start = u"<!DOCTYPE html><html><body>";
constexpr std::u16string_view kHtml4Start = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                            u"\"http://www.w3.org/TR/html4/loose.dtd\"><html><body>";

// Fixture for checks 46 and 60. It registers no tags by itself: each test decides which names run
// which check, since the counters and variables depend on that. Unlike the fixture above, it
// compares positions too, because they show which of several equal tags was reported.
class ObsoleteChecksTest : public TagProgramJobTest {
protected:
    // The number is passed where option() passes a mask, so flag 121 is addressed as 121 and not
    // as a bit position.
    void programFlag(int32_t n, bool on) { VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0); }
    void option(OptionFlag flag, bool on) { VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0); }

    // The findings on the document's lines as "id:type@line:column" (id -1 when none; type e, w,
    // c or m), in store order.
    static std::string posts(int32_t result)
    {
        std::string out;
        // Findings without a line are left out, so remarks about the job as a whole cannot disturb
        // a comparison. The type picks its letter by position in the string: 1 is e, 2 is w, 3 is
        // c and 4 is m.
        for (const ListedFinding &f : findings(result))
            if (f.line >= 1)
                out += (out.empty() ? "" : " ") + std::to_string(f.id) + ":" + "?ewcm"[f.type & 7] + "@" +
                       std::to_string(f.line) + ":" + std::to_string(f.column);
        return out;
    }

    // The first stored record whose text holds the part, or null.
    static const MsgClass *messageWith(int32_t result, const std::string &part)
    {
        // This searches the store itself and so also sees records without a line, which posts()
        // drops. The result points to the store's own record and not to a copy.
        const MsgStoreW &messages = *engineOf(result)->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (u8(messages.at(i)->text).find(part) != std::string::npos)
                return messages.at(i);
        return nullptr;
    }

    static std::string categoryOf(const MsgClass *record)
    {
        // A null record and a record without a category both give "(none)". A test that expects
        // "(none)" must first make sure that the record exists.
        return record && record->category ? u8(*record->category) : "(none)";
    }

    // Tags h1-h6 (and the names that are no heading levels) run check 46.
    void headingTags(std::u16string_view h1Program = u"runProgram(46);")
    {
        // The program of h1 can be replaced so that a test may act at each h1 before the check
        // runs; the other names always get the plain check. The names h7, hx and hgroup are there
        // to show that the check itself ignores them.
        tag(u"h1", h1Program);
        for (const char16_t *name : {u"h2", u"h3", u"h4", u"h5", u"h6", u"h7", u"hx", u"hgroup"})
            tag(name, u"runProgram(46);");
    }

    int32_t runBody(std::u16string_view body, std::u16string_view doctype = u"<!DOCTYPE html>")
    {
        return run({.lines = {std::u16string(doctype) + u"<html><body>", body, u"</body></html>"}});
    }
};

constexpr std::u16string_view kHtml401 =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";

struct HeadingCase {
    const char *name;
    // Three states are told apart: null leaves the variable unset, an empty text sets it to
    // nothing, and any other text is what gets posted. The first two both keep check 46 silent.
    const char16_t *message; // null: headingordermessage stays missing
    std::u16string_view body;
    std::string posts;
};

// Before HTML5 the order of headings is advice of good style, given once.
TEST_F(ObsoleteChecksTest, Check46PostsTheHeadingOrderMessageOncePerDocument)
{
    // A level counts as skipped when the level above the heading is not open. In "a new h1 closes
    // h2" the second h1 ends the h2, so the h3 after it is a skip; three headings of 10 characters
    // stand before it, which gives column 32. With a first h4 the levels above are taken as open,
    // so only the h6, which lacks an h5, is reported.
    const HeadingCase cases[] = {
        {"h1 then h3", u"Skip.", u"<h1>a</h1><h3>b</h3>", "2003013000:m@2:12"},
        {"no message text", nullptr, u"<h1>a</h1><h3>b</h3>", ""},
        {"empty message text", u"", u"<h1>a</h1><h3>b</h3>", ""},
        {"first heading h2", u"Skip.", u"<h2>a</h2><h3>b</h3>", ""},
        {"first heading h4, then h6 skips", u"Skip.", u"<h4>a</h4><h6>b</h6>", "2003013000:m@2:12"},
        {"in order", u"Skip.", u"<h1>a</h1><h2>b</h2><h3>c</h3><h2>d</h2><h3>e</h3>", ""},
        {"a later skip posts nothing more", u"Skip.", u"<h1>a</h1><h3>b</h3><h1>c</h1><h4>d</h4>", "2003013000:m@2:12"},
        {"a new h1 closes h2", u"Skip.", u"<h1>a</h1><h2>b</h2><h1>c</h1><h3>d</h3>", "2003013000:m@2:32"},
        {"an h2 closes h3", u"Skip.", u"<h1>a</h1><h2>b</h2><h3>c</h3><h2>d</h2><h4>e</h4>", "2003013000:m@2:42"},
        {"the digit is what counts", u"Skip.", u"<H1>a</H1><H3>b</H3>", "2003013000:m@2:12"},
        {"no heading levels", u"Skip.", u"<h1>a</h1><h7>b</h7><hx>c</hx><hgroup>d</hgroup>", ""},
    };
    headingTags();
    for (const HeadingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A program is given in either case, so the message set for one row is replaced before the
        // next row runs.
        if (c.message)
            giveProgram(5, u"$headingordermessage = \"" + std::u16string(c.message) + u"\";");
        else
            giveProgram(5, u"");
        const int32_t result = runBody(c.body, kHtml401);
        EXPECT_EQ(posts(result), c.posts);
        if (!c.posts.empty()) {
            const MsgClass *record = messageWithId(result, 2003013000);
            // The record is dereferenced next, so the test must end here if it is null; EXPECT_NE
            // would go on.
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(u8(record->text), "Skip.");
            EXPECT_EQ(categoryOf(record), "Good Style");
        }
    }
}

// HTML5 makes the order a requirement: every heading more than one level deeper than the one
// before it is an error; going back up any number of levels is not.
TEST_F(ObsoleteChecksTest, Check46InHtml5ReportsEveryHeadingThatGoesTooDeep)
{
    // The fourth row shows the comparison with the heading just before. From h1 to h3 is two
    // levels and is reported at 12; the second h3 and the h4 go at most one level deeper and are
    // not. After the return to h1, the h4 is three levels deeper and is reported at 50 + 2 = 52.
    const HeadingCase cases[] = {
        {"h1 then h3", u"Skip.", u"<h1>a</h1><h3>b</h3>", "2003013000:e@2:12"},
        {"no message text", nullptr, u"<h1>a</h1><h3>b</h3>", ""},
        {"a first heading at any level", u"Skip.", u"<h4>a</h4><h5>b</h5>", ""},
        {"each skip, judged by the heading before it", u"Skip.",
         u"<h1>a</h1><h3>b</h3><h3>c</h3><h4>d</h4><h1>e</h1><h4>f</h4>", "2003013000:e@2:12 2003013000:e@2:52"},
        {"back up by several levels", u"Skip.", u"<h1>a</h1><h2>b</h2><h3>c</h3><h4>d</h4><h1>e</h1><h2>f</h2>", ""},
    };
    headingTags();
    for (const HeadingCase &c : cases) {
        SCOPED_TRACE(c.name);
        giveProgram(5, c.message ? u"$headingordermessage = \"" + std::u16string(c.message) + u"\";" : u"");
        const int32_t result = runBody(c.body);
        EXPECT_EQ(posts(result), c.posts);
        if (!c.posts.empty()) {
            const MsgClass *record = messageWithId(result, 2003013000);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(u8(record->text), "Skip.");
            // The HTML5 error has no category, unlike the "Good Style" message for older
            // documents. The check for null above keeps this from passing on a missing record.
            EXPECT_EQ(categoryOf(record), "(none)");
        }
    }
}

TEST_F(ObsoleteChecksTest, Check46KeepsTheOpenLevelsInVariables)
{
    struct VariableCase {
        const char *name;
        std::u16string_view body;
        // An initializer_list does not own its elements. They stay alive here because the rows are
        // written directly in the initializer of the array.
        std::initializer_list<std::pair<std::u16string_view, int32_t>> values; // -1000: missing
    };
    // The used variables hold open levels and the count variables hold real tags. After a first h3
    // the levels h1 and h2 are open with value 1, but their counts are missing because no such tag
    // occurred. A heading removes the used variables of deeper levels, so they read -1000 and not
    // 0, while h1tagcount keeps growing. In the row with h1 and h6 hxstylemessage is 1 although no
    // message text was set: the skip is recorded all the same.
    const VariableCase cases[] = {
        {"h1 h2 h3",
         u"<h1>a</h1><h2>b</h2><h3>c</h3>",
         {{u"numheadingused", 3},
          {u"h1tagused", 1},
          {u"h2tagused", 1},
          {u"h3tagused", 1},
          {u"h4tagused", -1000},
          {u"h1tagcount", 1},
          {u"h2tagcount", 1},
          {u"hxstylemessage", -1000}}},
        {"a first h3 opens the levels above it",
         u"<h3>a</h3><h3>b</h3>",
         {{u"numheadingused", 2},
          {u"h1tagused", 1},
          {u"h2tagused", 1},
          {u"h3tagused", 2},
          {u"h1tagcount", -1000},
          {u"h2tagcount", -1000}}},
        {"h1 closes every deeper level",
         u"<h1>a</h1><h2>b</h2><h3>c</h3><h1>d</h1>",
         {{u"h1tagused", 2}, {u"h1tagcount", 2}, {u"h2tagused", -1000}, {u"h3tagused", -1000}}},
        {"h6 stays open", u"<h1>a</h1><h6>b</h6>", {{u"h6tagused", 1}, {u"hxstylemessage", 1}}},
        {"h4 closes h5 and h6",
         u"<h1>a</h1><h2>b</h2><h3>c</h3><h4>d</h4><h5>e</h5><h6>f</h6><h4>g</h4>",
         {{u"h4tagused", 2}, {u"h5tagused", -1000}, {u"h6tagused", -1000}, {u"numheadingused", 7}}},
        {"names that are no levels change nothing",
         u"<h7>a</h7><hx>b</hx><hgroup>c</hgroup>",
         {{u"numheadingused", -1000}, {u"h1tagused", -1000}}},
    };
    headingTags();
    for (const VariableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t result = runBody(c.body);
        for (const auto &[name, value] : c.values)
            EXPECT_EQ(intVariable(result, name), value) << u8(name);
    }
}

TEST_F(ObsoleteChecksTest, Check46RunsCheck15AtTheFirstSkipOnly)
{
    // Check 15 is an accessibility check, so the test sets these options explicitly before it
    // expects 2009101401.
    for (const OptionFlag flag : {optflag::kAccessibility, optflag::kWcag20, optflag::kWcag20LevelA})
        option(flag, true);
    option(optflag::kWcag20ByLevel, false);
    // Resetting check 15's own counter shows whether 46 runs it again.
    headingTags(u"$headingorderaccessibility_msgcount = 0; runProgram(46);");
    giveProgram(5, u"$headingordermessage = \"Skip.\";");

    // The second h1 sets the counter of check 15 back to 0, so a second call could post again.
    // Only 2003013000 appears at column 32, which shows that check 46 did not make that call,
    // rather than that check 15 had reached its limit. At the first skip the advice of check 15 is
    // stored before the message of check 46.
    EXPECT_EQ(posts(runBody(u"<h1>a</h1><h3>b</h3><h1>c</h1><h3>d</h3>")),
              "2009101401:w@2:12 2003013000:e@2:12 2003013000:e@2:32");
    EXPECT_EQ(posts(runBody(u"<h2>a</h2><h3>b</h3>")), "");

    // With program flag 7 clear the message is left out; check 15 still runs and the skip is kept.
    programFlag(7, false);
    const int32_t result = runBody(u"<h1>a</h1><h3>b</h3>");
    EXPECT_EQ(posts(result), "2009101401:w@2:12");
    EXPECT_EQ(intVariable(result, u"hxstylemessage"), 1);
}

struct ObsoleteCase {
    const char *name;
    std::u16string_view doctype;
    std::u16string_view body;
    std::string posts;
};

TEST_F(ObsoleteChecksTest, Check60LimitsAndIds)
{
    // An empty dir element takes 11 characters, so the names stand at 2, 13, 24, 35, 46 and 57. In
    // the first row the one at 57 is missing, as the sixth. In the second row a DIR stands there
    // and is posted, since its spelling has a counter of its own. In HTML 4.01 the second dir at
    // 13 is silent, but center at 24 still gets its one message.
    const ObsoleteCase cases[] = {
        {"five dir in HTML5, the sixth posts nothing", kHtml5Start,
         u"<dir></dir><dir></dir><dir></dir><dir></dir><dir></dir><dir></dir>",
         "-1:e@2:2 -1:e@2:13 -1:e@2:24 -1:e@2:35 -1:e@2:46"},
        {"DIR and dir count apart", kHtml5Start,
         u"<dir></dir><dir></dir><dir></dir><dir></dir><dir></dir><DIR></DIR><DIR></DIR>",
         "-1:e@2:2 -1:e@2:13 -1:e@2:24 -1:e@2:35 -1:e@2:46 -1:e@2:57 -1:e@2:68"},
        {"center has its own id", kHtml5Start, u"<center></center><center></center>",
         "2018102500:e@2:2 2018102500:e@2:19"},
        {"once in HTML 4.01", kHtml4Start, u"<dir></dir><dir></dir><center></center>", "-1:m@2:2 2018102500:m@2:24"},
    };
    for (const char16_t *name : {u"dir", u"center"})
        tag(name, u"runProgram(60);");
    for (const ObsoleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posts(run({.lines = {c.doctype, c.body, u"</body></html>"}})), c.posts);
    }

    // The extra ids of the engine give the others an id of their own; center keeps its own.
    state().engineFlagWord |= CatalogueEngine::kExtraMessageIds;
    EXPECT_EQ(posts(run({.lines = {kHtml5Start, u"<dir></dir><center></center>", u"</body></html>"}})),
              "2019070904:e@2:2 2018102500:e@2:13");
    state().engineFlagWord &= ~CatalogueEngine::kExtraMessageIds;
}

TEST_F(ObsoleteChecksTest, Check60Texts)
{
    struct TextCase {
        const char *name;
        std::u16string_view doctype;
        // The flags a document without a DOCTYPE has once its html start tag was met, or not.
        std::u16string_view startProgram;
        bool extended;
        std::string text; // empty: nothing posted
        std::string category;
    };
    // The expected texts are built from parts in the order the check uses: number, statement,
    // advice, limit. The advice to use "ul" appears just with extended messages, and the number
    // just for the older document type.
    const std::string obsolete = "The \"dir\" element is entirely obsolete in HTML5.";
    const std::string html5 = obsolete + " It must not be used in HTML5 documents.";
    const std::string older = "[121] " + obsolete + " Consider not using this element for better future compatibility.";
    const std::string upTo5 = " This message is displayed up to 5 times.";
    const std::string once = " This message is displayed only once.";
    const std::string advice = " Use \"ul\" instead.";
    // The last two rows differ in the flags as well as in the first line: 1280 is 1024 + 256. With
    // 1280 the wording is milder than for declared HTML5 but has the same limit and category; with
    // 1024 alone nothing is posted.
    const TextCase cases[] = {
        {"HTML5", kHtml5Start, u"", false, html5 + upTo5, "Obsolete"},
        {"HTML5 with extended messages", kHtml5Start, u"", true, html5 + advice + upTo5, "Obsolete"},
        {"HTML 4.01", kHtml4Start, u"", false, older + once, "Not HTML5 Compatible"},
        {"HTML 4.01 with extended messages", kHtml4Start, u"", true, older + advice + once, "Not HTML5 Compatible"},
        {"no DOCTYPE, html tag", u"<html><body>", u"setValueInt(8, 1280);", false,
         obsolete + " It should not be used anymore." + upTo5, "Obsolete"},
        {"no DOCTYPE and no html tag", u"<p>", u"setValueInt(8, 1024);", false, "", ""},
    };
    tag(u"dir", u"runProgram(60);");
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        option(optflag::kExtendedMessages, c.extended);
        giveProgram(5, c.startProgram);
        // The closing p belongs to the last row, whose first line opens one. What the other rows
        // report about it does not matter, because the record is looked up by its text.
        const int32_t result = run({.lines = {c.doctype, u"<dir></dir>", u"</p>"}});
        const MsgClass *record = messageWith(result, "entirely obsolete");
        if (c.text.empty()) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(u8(record->text), c.text);
        EXPECT_EQ(categoryOf(record), c.category);
    }
}

TEST_F(ObsoleteChecksTest, Check60InOlderDocumentsNeedsFlag121ButAlwaysCounts)
{
    // The counter is copied after the check has run for each dir, so count holds the value after
    // the latest one. Two silent elements must leave 2: the flag suppresses the message and not
    // the counting.
    tag(u"dir", u"runProgram(60); $count = $html5obsoletemessagefordirtag_msgcount;");
    programFlag(121, false);
    const int32_t result = run({.lines = {kHtml4Start, u"<dir></dir><dir></dir></body></html>"}});
    EXPECT_EQ(posts(result), "");
    EXPECT_EQ(intVariable(result, u"count"), 2);
}

TEST_F(ObsoleteChecksTest, OutsideATagProgramTheTagNameIsRefused)
{
    for (const char16_t *program : {u"runProgram(46);", u"runProgram(60);"}) {
        SCOPED_TRACE(u8(std::u16string_view(program)));
        // Program 6 is not a tag program, so there is no current tag, and both checks begin by
        // needing its name.
        giveProgram(6, program);
        const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>x</p></body></html>"}});
        EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: getTagName()"), "");
        // Beyond the refusal, nothing may be left behind. The missing obsolete finding speaks for
        // check 60 and the missing variable for check 46; both are tested in either pass to keep
        // the loop uniform.
        EXPECT_EQ(findingsWith(result, "obsolete"), "");
        EXPECT_EQ(intVariable(result, u"numheadingused"), -1000);
    }
}

} // namespace

} // namespace vtl::test
