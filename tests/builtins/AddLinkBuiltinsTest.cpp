// addLink in tag and attribute programs of a job: the rows it adds to the links table, their
// kind bits and descriptions, its syntax errors, and the insecure-content warning [126] on pages
// requested over HTTPS. Also the shipped link-check program in Extract Links and Spell Check jobs.
#include "TagProgramJobTestUtil.h"

#include "api/ConfigClass.h"
#include "TestPaths.h"

#include <fstream>
#include <sstream>

namespace vtl::test {
namespace {

// Each test gives addLink programs to tags, runs a small document as a job and reads the outcome
// back through links(), findings and variables of the result. The order matters: programs are
// registered before the run, and the result handle is what the later queries take. The
// table-driven cases compare whole rows, while the fixture tests cover syntax errors, locations,
// the secure-page warning and the link-check program read from the source tree. A fixture keeps
// its registered programs, so loops that need a new set of them call TearDown and SetUp by hand.
struct AddLinkCase {
    const char16_t *tag;
    // 0 for elements the cases write with an end tag, 2 for those without one, such as img, link,
    // meta and embed.
    int32_t endKind;
    // Empty: the statement runs in the tag's start-tag program, else in this attribute's program.
    const char16_t *attribute;
    // Written without its semicolon, which the test appends.
    const char16_t *statement;
    const char16_t *element;
    // Rows as links() prints them: address, kind bits, description and type text, each divided by
    // a bar, with " ; " between rows. "m.js|0|script src|module" has a type text, while
    // "a.png|0|img src|" ends in an empty one. An empty string means that no row may be added.
    const char *rows;
};

// The low bits of the first argument choose where the link comes from: 1 takes an attribute by
// name, 8 by number, 16 a value or array given in the call, and 2 puts a description before the
// attribute name. Higher bits can pass into the row: 0x10081 yields kind 65664, which is 0x10080,
// but 0x10080 alone names no source and adds nothing in a start-tag program. The kind also depends
// on the element and its other attributes: a script is 64 without a type and 0 with type=module.
// An absent attribute, or number 9 of two, adds no row and raises no error.
const AddLinkCase kAddLinkCases[] = {
    {u"img", 2, u"src", u"addLink(0)", u"<img src=a.png>", "a.png|0|img src|"},
    {u"link", 2, u"href", u"addLink(0)", u"<link rel=stylesheet href=s.css>", "s.css|128|link href|"},
    {u"img", 2, u"", u"addLink(0)", u"<img src=a.png>", ""},
    {u"a", 0, u"", u"addLink(1, \"HREF\")", u"<a href=x.html>x</a>", "x.html|0|a HREF|"},
    {u"a", 0, u"", u"addLink(1, \"href\")", u"<a name=x>x</a>", ""},
    {u"link", 2, u"", u"addLink(0x41, \"href\")", u"<link type=\"text/css; charset=utf-8\" href=s.css>",
     "s.css|128|link href|"},
    {u"a", 0, u"href", u"addLink(16, array(\"a.html\", \"b.html\"))", u"<a href=z.html>x</a>",
     "a.html|0|a href| ; b.html|0|a href|"},
    {u"a", 0, u"href", u"addLink(12, 1)", u"<a id=q href=h.html>x</a>", "h.html|0|a href|"},
    {u"a", 0, u"", u"addLink(8, 2)", u"<a id=q href=h.html>x</a>", "h.html|0|a href|"},
    {u"a", 0, u"", u"addLink(8, 9)", u"<a id=q href=h.html>x</a>", ""},
    {u"a", 0, u"", u"addLink(3, \"mine\", \"href\")", u"<a href=h.html>x</a>", "h.html|0|mine|"},
    {u"a", 0, u"", u"addLink(0x10080)", u"<a href=h.html>x</a>", ""},
    {u"a", 0, u"", u"addLink(0x10081, \"href\")", u"<a href=h.html>x</a>", "h.html|65664|a href|"},
    {u"meta", 2, u"", u"addLink(0x41, \"content\")", u"<meta property=og:image:secure_url content=i.png>",
     "i.png|512|meta content|"},
    {u"meta", 2, u"", u"addLink(0x41, \"content\")", u"<meta name=citation_pdf_url content=d.pdf>",
     "d.pdf|32768|meta content|"},
    {u"meta", 2, u"", u"addLink(0x41, \"content\")", u"<meta name=twitter:player content=p.html>",
     "p.html|0|meta content|"},
    {u"meta", 2, u"", u"addLink(0x41, \"content\")", u"<meta property=og:title name=thumbnail content=t.png>",
     "t.png|512|meta content|"},
    {u"meta", 2, u"", u"addLink(0x41, \"content\")", u"<meta name=msapplication-config content=b.xml>",
     "b.xml|8192|meta content|"},
    {u"script", 0, u"", u"addLink(0x41, \"src\")", u"<script type=module src=m.js></script>",
     "m.js|0|script src|module"},
    {u"script", 0, u"", u"addLink(0x41, \"src\")", u"<script src=j.js></script>", "j.js|64|script src|"},
    {u"link", 2, u"", u"addLink(0x41, \"href\")", u"<link rel=icon type=image/png href=i.png>",
     "i.png|16384|link href|"},
    {u"link", 2, u"", u"addLink(0x41, \"href\")", u"<link type=image/svg+xml href=i.svg>", "i.svg|8192|link href|"},
    {u"link", 2, u"", u"addLink(0x41, \"href\")", u"<link type=image/webp href=i.webp>",
     "i.webp|512|link href|image/webp"},
    {u"link", 2, u"", u"addLink(0x41, \"href\")", u"<link type=font/woff2 href=f.woff2>",
     "f.woff2|0|link href|font/woff2"},
    {u"link", 2, u"", u"addLink(0x41, \"href\")", u"<link rel=apple-touch-icon href=t.png>", "t.png|512|link href|"},
    {u"video", 0, u"src", u"addLink(0)", u"<video src=v.mp4></video>", "v.mp4|4096|video src|"},
    {u"video", 0, u"poster", u"addLink(0)", u"<video poster=p.png></video>", "p.png|0|video poster|"},
    {u"amp-audio", 0, u"src", u"addLink(0)", u"<amp-audio src=a.mp3></amp-audio>", "a.mp3|2048|amp-audio src|"},
    {u"amp-list", 0, u"src", u"addLink(0)", u"<amp-list src=l.json></amp-list>", "l.json|65536|amp-list src|"},
    {u"td", 0, u"background", u"addLink(0)", u"<td background=b.png></td>", "b.png|512|td background|"},
    {u"embed", 2, u"src", u"addLink(0)", u"<embed type=application/x-shockwave-flash src=f.swf>",
     "f.swf|0|embed src|application/x-shockwave-flash"},
};

class AddLinkCasesTest : public TagProgramJobTest, public ::testing::WithParamInterface<AddLinkCase> {};

// Runs one table row as a job of its own. The rows are compared as one exact string, so an extra,
// missing or reordered row fails.
TEST_P(AddLinkCasesTest, RowsOfTheLinksTable)
{
    const AddLinkCase &c = GetParam();
    SCOPED_TRACE(u8(std::u16string(c.statement)) + " on " + u8(std::u16string(c.element)));
    const std::u16string statement = std::u16string(c.statement) + u";";
    // An empty literal still has its terminating zero, so testing the first character tells the
    // two kinds of case apart.
    const bool inAttribute = *c.attribute != 0;
    // The tag is registered even for an attribute case, with an empty start-tag program, because
    // the attribute's program is attached to the id returned here.
    const int32_t id = tag(c.tag, inAttribute ? u"" : statement, c.endKind);
    if (inAttribute)
        attribute(id, c.attribute, statement);
    const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>", c.element, u"</p></body></html>"}});
    EXPECT_EQ(links(result), c.rows);
    // Needed for the cases that expect no rows: without it, a program that stopped with an addLink
    // error would pass as one that rightly added nothing.
    EXPECT_EQ(findingsWith(result, "addLink"), "");
}

INSTANTIATE_TEST_SUITE_P(Table, AddLinkCasesTest, ::testing::ValuesIn(kAddLinkCases));

class AddLinkBuiltinTest : public TagProgramJobTest {
protected:
    // The [126] warnings of a document of img tags, each with the src given, on a page at that address.
    int32_t imagesOn(const char16_t *address, std::initializer_list<std::u16string_view> lines)
    {
        // 0x401 contains bit 1, so the link is read from the attribute named in the call, here
        // src. The program has to be in place before the job runs.
        tag(u"img", u"addLink(0x401, \"src\");", 2);
        // The address is passed as the file name, and its scheme decides whether the page counts
        // as secure. The caller gets the job's result and looks up the findings itself.
        return run({.fileName = address, .lines = lines});
    }
};

TEST_F(AddLinkBuiltinTest, SyntaxAndProgramTypes)
{
    // A case fills either the start-tag program or the href program. Flags 3 and 0x11 each need
    // one more argument than the call gives, so the parser meets ')' where it wants a comma. Flag
    // 4 is refused in a start-tag program, yet 20, which is 16 plus 4, works in an attribute
    // program.
    const struct {
        const char16_t *start;
        const char16_t *attribute;
        // Empty for the one call that must succeed, which is then judged by its row.
        const char *error;
    } cases[] = {
        {u"addLink(3, \"d\");", u"", "misplaced or missing comma where token ')' found for addLink() with flag 1"},
        {u"addLink(0x11, \"d\");", u"", "misplaced or missing comma where token ')' found for addLink() with flag 16"},
        {u"addLink(0 \"d\");", u"", "misplaced or missing right parenthesis where token 'd' found for addLink()"},
        {u"addLink(4);", u"", "cannot do this or use this function in this program type: addLink()"},
        {u"", u"addLink(20, \"a.html\");", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.start)) + u8(std::u16string(c.attribute)));
        const int32_t id = tag(u"a", c.start);
        if (*c.attribute)
            attribute(id, u"href", c.attribute);
        const int32_t result = run({.lines = {u"<p><a href=h.html>x</a></p>"}});
        // An empty search text matches every finding, so a failure prints all that the job
        // reported.
        if (*c.error)
            EXPECT_NE(findingsWith(result, c.error), "") << findingsWith(result, "");
        else
            EXPECT_EQ(links(result), "a.html|0|a href|");
        // Rebuilds the fixture within the loop, since the next case registers the same tag again
        // and must not meet this case's programs.
        TearDown();
        SetUp();
    }
    // This program is given by its type number and belongs to no tag. addLink(0) is accepted in an
    // attribute program but must be refused here.
    giveProgram(5, u"addLink(0);");
    EXPECT_NE(findingsWith(run({.lines = {u"<p>x</p>"}}), "this program type: addLink()"), "");
}

// The descriptions run from "amp-audio src" (13 characters) to "a href" (6) and "mine" (4) and
// back again, so text left over from an earlier, longer one would show in a later row.
TEST_F(AddLinkBuiltinTest, EachLinkGetsItsOwnTypeInADocumentOfSeveral)
{
    // Types made from the tag's names, longer and shorter, around one given by the program.
    tag(u"a", u"addLink(1, \"href\"); addLink(3, \"mine\", \"href\"); addLink(1, \"href\");");
    attribute(tag(u"amp-audio", u""), u"src", u"addLink(0);");
    const int32_t result = run({.lines = {u"<p><amp-audio src=a.mp3></amp-audio>", u"<a href=h.html>x</a>",
                                          u"<amp-audio src=b.mp3></amp-audio></p>"}});
    // Rows follow the document, and within one tag the order of the calls: the single a element
    // adds three rows between those of the two amp-audio elements.
    EXPECT_EQ(links(result), "a.mp3|2048|amp-audio src| ; h.html|0|a href| ; h.html|0|mine| ; "
                             "h.html|0|a href| ; b.mp3|2048|amp-audio src|");
    EXPECT_EQ(findingsWith(result, "addLink"), "");
}

TEST_F(AddLinkBuiltinTest, LocationOnlyWhenTheJobAsksForIt)
{
    tag(u"img", u"addLink(1, \"src\");", 2);
    // Gives "line:char" for the first link, read from the arrays links_line and links_char. A
    // missing variable, a variable that is no array, and an item that is no integer all become
    // "none", so the helper can be used when no location was stored.
    auto lineAndChar = [](int32_t result) {
        ValEngineClass &engine = *engineOf(result);
        const VariableStore *lines = engine.findVariable(u"links_line");
        const VariableStore *chars = engine.findVariable(u"links_char");
        const VariableStore *line = lines && lines->isArray() ? lines->getArrayItem(0) : nullptr;
        const VariableStore *column = chars && chars->isArray() ? chars->getArrayItem(0) : nullptr;
        return (line && line->isInt() ? std::to_string(line->intValue()) : "none") + ":" +
               (column && column->isInt() ? std::to_string(column->intValue()) : "none");
    };
    EXPECT_EQ(lineAndChar(run({.lines = {u"<p>", u"  <img src=a.png></p>"}})), "none:none");
    // Flag 0x40 turns locations on. In the second line two spaces and "<img src=" take 11
    // characters, so the value starts at 12, counted from 1.
    EXPECT_EQ(lineAndChar(run({.jobFlags2 = 0x40, .lines = {u"<p>", u"  <img src=a.png></p>"}})), "2:12");
    // With an empty src there is no location, even though the flag is set.
    EXPECT_EQ(lineAndChar(run({.jobFlags2 = 0x40, .lines = {u"<p>", u"  <img src=\"\"></p>"}})), "none:none");
}

TEST_F(AddLinkBuiltinTest, InsecureContentOnHttpsPages)
{
    // The address has two leading spaces, an upper-case scheme and a single slash, and must still
    // be recognised as insecure.
    const int32_t result = imagesOn(u"https://example.com/", {u"<p><img src=\"  HTTP:/x.png\"></p>"});
    const MsgClass *m = messageWithId(result, 2014090801);
    // Stops the test here if the message is absent, because the lines below read through the
    // pointer.
    ASSERT_NE(m, nullptr) << findingsWith(result, "");
    EXPECT_EQ(m->type, msgtype::kWarning);
    // The message quotes the link without its leading spaces, unlike the row checked at the end,
    // which keeps them.
    const std::string text = u8(m->text);
    EXPECT_TRUE(text.starts_with("[126] The content link \"HTTP:/x.png\" for the \"src\" attribute of this \"img\" "
                                 "element is not secure"))
        << text;
    EXPECT_TRUE(text.ends_with("Consider delivering this content using HTTPS. This message is displayed up to 10 "
                               "times."))
        << text;
    EXPECT_EQ(m->location.lineNum, 1);
    // Column 14 is the first character inside the quotes, which is a leading space: <p><img src="
    // fills the 13 columns before it.
    EXPECT_EQ(m->location.charNum, 14);
    EXPECT_EQ(intVariable(result, u"insecurecontentonsecurepage_msgcount"), 1);
    // The row is added all the same.
    EXPECT_EQ(links(result), "  HTTP:/x.png|0|img src|");
}

TEST_F(AddLinkBuiltinTest, InsecureContentShownTenTimes)
{
    std::u16string images;
    // Twelve links, a.png to l.png, two more than the message's limit of ten.
    for (int i = 0; i < 12; ++i)
        images += u"<img src=http://e.com/" + std::u16string(1, char16_t(u'a' + i)) + u".png>";
    const int32_t result = imagesOn(u"https://example.com/", {u"<p>", images, u"</p>"});
    std::vector<std::string> texts;
    for (const ListedFinding &f : findings(result))
        if (f.id == 2014090801)
            texts.push_back(f.text);
    // A fatal check, since texts[8] and texts[9] are read next.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_TRUE(texts[8].ends_with("This message is displayed up to 10 times."));
    // The tenth message has a different ending, which announces that it is the last. It belongs to
    // j.png, the tenth letter.
    EXPECT_TRUE(texts[9].ends_with("This is the last time this message will be displayed."));
    EXPECT_NE(texts[9].find("http://e.com/j.png"), std::string::npos);
    // The counter runs on after the messages stop: 12 links counted, 10 shown.
    EXPECT_EQ(intVariable(result, u"insecurecontentonsecurepage_msgcount"), 12);
}

TEST_F(AddLinkBuiltinTest, InsecureContentOnlyForPlainLinksOfSecurePages)
{
    // Only a link that itself begins with an insecure scheme counts, so scheme-relative and
    // relative links do not. The scheme is compared without regard to case, as FTP shows. A
    // vertical tab is not skipped the way leading spaces are, so the text after it is not taken
    // for a scheme.
    const struct {
        const char *what;
        const char16_t *address;
        const char16_t *src;
        int count;
    } cases[] = {
        {"plain http page", u"http://example.com/", u"http://e.com/a.png", 0},
        {"https link", u"https://example.com/", u"https://e.com/a.png", 0},
        {"scheme-relative", u"https://example.com/", u"//e.com/a.png", 0},
        {"relative", u"https://example.com/", u"a.png", 0},
        {"ftp", u"https://example.com/", u"FTP://e.com/a.png", 1},
        {"vertical tab first", u"https://example.com/", u"\vhttp://e.com/a.png", 0},
    };
    // imagesOn registers the img program on each pass, so the fixture is rebuilt after every case.
    for (const auto &c : cases) {
        const int32_t result = imagesOn(c.address, {u"<p><img src=\"" + std::u16string(c.src) + u"\"></p>"});
        EXPECT_EQ(countWithId(result, 2014090801), c.count) << c.what;
        TearDown();
        SetUp();
    }
    // The job flag of a securely requested page; the host's default-UTF-8 bit is not it.
    tag(u"img", u"addLink(0x401, \"src\");", 2);
    // This job has no address, so the page can count as secure only through a flag set on the job.
    const int32_t job = newJob({.lines = {u"<p><img src=http://e.com/a.png></p>"}});
    VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_DEFAULT_UTF8, 1);
    EXPECT_EQ(countWithId(VTLRunJob(nullptr, validator, job, 0), 2014090801), 0);
    // The same job is run a second time with this flag added. The default-UTF-8 flag stays on, so
    // the change from 0 to 1 finding comes from this flag alone.
    VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_HTTPS_REQUESTED, 1);
    EXPECT_EQ(countWithId(VTLRunJob(nullptr, validator, job, 0), 2014090801), 1);
}

TEST_F(AddLinkBuiltinTest, InsecureContentLongLinksAndProgramFlag)
{
    // 19 characters, 80 times x and 4 more make an address of 103 characters.
    const std::u16string longLink = u"http://example.com/" + std::u16string(80, u'x') + u".png";
    const int32_t result = imagesOn(u"https://example.com/", {u"<p><img src=\"" + longLink + u"\"></p>"});
    const std::string text = findingWithId(result, 2014090801).text;
    // The link is the first quoted text in the message, so it is cut out between the first two
    // quotation marks.
    const size_t open = text.find('"') + 1;
    const std::string shown = text.substr(open, text.find('"', open) - open);
    // The limit of 60 includes the three dots, which leaves 57 characters of the address.
    EXPECT_EQ(shown.size(), 60u) << shown;
    EXPECT_TRUE(shown.ends_with("...")) << shown;

    // With program flag 126 off nothing is reported or counted.
    setProgramFlag(*validatorObject(validator), 126, false);
    // The img program registered by imagesOn is still in place, so only the program flag differs
    // from a run that would warn.
    const int32_t off = run({.fileName = u"https://example.com/", .lines = {u"<p><img src=http://e.com/a.png></p>"}});
    EXPECT_EQ(countWithId(off, 2014090801), 0);
    EXPECT_EQ(intVariable(off, u"insecurecontentonsecurepage_msgcount"), -1000);
}

// The shipped link-check program records the links of Extract Links and Spell Check jobs.
class ShippedLinkCheckProgramTest : public TagProgramJobTest {
protected:
    // The base set-up comes first, because giveProgram works on the fixture it prepares. The
    // program is read from the source tree, so the test follows the shipped file.
    void SetUp() override
    {
        TagProgramJobTest::SetUp();
        std::ifstream file(VANTREL_SOURCE_DIR "/data/config/programs/linkcheck.zava");
        std::stringstream text;
        text << file.rdbuf();
        // A file that cannot be opened also leaves the text empty. Failing here keeps the test
        // body from running without the program.
        ASSERT_FALSE(text.str().empty());
        const std::string utf8 = text.str();
        // Each byte becomes one char16_t, which gives the right text as long as the program file
        // is plain ASCII.
        giveProgram(8, std::u16string(utf8.begin(), utf8.end()));
    }
};

TEST_F(ShippedLinkCheckProgramTest, RecordsLinksWithoutErrors)
{
    // One element for each source of links expected below: a, img, link, form and script.
    const std::u16string_view document =
        u"<a href=\"a.html\">blorf</a><img src=\"b.png\"><link rel=stylesheet href=\"s.css\"><form action=\"f.php\">"
        u"<script src=\"j.js\"></script>";
    // Both job types must give the same five rows from the same program.
    for (const int32_t type : {8, 9}) {
        SCOPED_TRACE(type);
        const int32_t result = run({.type = type, .lines = {document}});
        EXPECT_EQ(findingsWith(result, "The link check program generated an error"), "");
        // The stylesheet and the script get kinds 128 and 64, as in the table of cases above, and
        // the other three get 0.
        EXPECT_EQ(links(result), "a.html|0|a href| ; b.png|0|img src| ; s.css|128|link href| ; f.php|0|form action| ; "
                                 "j.js|64|script src|");
    }
}

} // namespace
} // namespace vtl::test
