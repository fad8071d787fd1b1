// Checks 20, 22, 23, 26, 27, 94 and 95 run as a user meets them: documents through VTLRunJob with
// a small configuration whose programs call runProgram, the findings and variables read back.
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "messages/MsgClass.h"
#include "options/OptionFlags.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The strict HTML 4.01 type stands for the older documents in which check 26 asks for a default
// scripting language.
constexpr char16_t kHtml401[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr char16_t kXhtml10[] = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";

// Extends the base configuration with the tags that the form and link checks need, and gives the
// tests ways to switch options and to pick out findings. A typical test attaches a program that
// calls runProgram, runs a document with check, then reads findings and script variables from that
// run.
class FormChecksTest : public ConfiguredProgramsTest {
protected:
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        // The new tags borrow the category of p, which the base configuration already holds.
        const int32_t category = tagItem(u"p")->category;
        // End kinds: 0 the end tag is required, 2 none.
        static constexpr struct {
            const char16_t *name;
            int32_t endKind;
        } kTags[] = {{u"a", 0},    {u"form", 0}, {u"input", 2}, {u"select", 0}, {u"textarea", 0}, {u"label", 0},
                     {u"span", 0}, {u"svg", 0},  {u"math", 0},  {u"object", 0}, {u"button", 0}};
        // input is the one entry with end kind 2. With 0 it would be expected to have an end tag,
        // and the markup in the tests never writes one.
        for (const auto &tag : kTags) {
            NewItemRecord item;
            item.setName(tag.name);
            item.set(category, 0, tag.endKind, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
        // Extended messages have longer wording. The full texts compared below are the short ones;
        // tests that want the long form switch this on themselves.
        option(optflag::kExtendedMessages, false);
    }

    // VTLSetFlag returns 0 on success. The assertion ends only this helper when it fails; the
    // calling test goes on, with the failure recorded.
    void option(OptionFlag flag, bool on = true)
    {
        ASSERT_EQ(VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0), 0);
    }

    // The element tree keeps a start tag's attributes once check 21 copied them.
    void copyAttributesOf(std::initializer_list<std::u16string_view> tags)
    {
        for (std::u16string_view tag : tags)
            onStartTag(tag, u"runProgram(21);");
    }

    // The ids of these checks' findings, in ascending order (the store orders a location's
    // findings by type).
    std::vector<int32_t> ids() const
    {
        static constexpr int32_t kCheckIds[] = {2003050701, 2003050702, 2003050800, 2003050801, 2003050802,
                                                2003050803, 2009082600, 2009082601, 2010040208, 2010040908,
                                                2012021703, 2003111300, 2003111301, 2017102700, 2012031500,
                                                2016062200, 2012030805, 2012070306, 2004011606};
        std::vector<int32_t> out;
        for (const PostedMessage &m : posted())
            if (std::find(std::begin(kCheckIds), std::end(kCheckIds), m.id) != std::end(kCheckIds))
                out.push_back(m.id);
        // Sorted so that expected lists can be written in ascending order whatever the order of
        // posting.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Counts over all findings of the last run, whatever their type or place.
    size_t countOf(int32_t id) const
    {
        size_t n = 0;
        for (const PostedMessage &m : posted())
            n += m.id == id;
        return n;
    }

    // The first finding of the id is of that type, at that place, with that text.
    void expectFirst(int32_t id, int32_t type, int32_t line, int32_t column, const std::string &text) const
    {
        const PostedMessage m = withId(id);
        EXPECT_EQ(m.text, text) << id;
        EXPECT_EQ(m.type, type) << id;
        EXPECT_EQ(m.line, line) << id;
        EXPECT_EQ(m.column, column) << id;
    }
};

// --- 22, 94, 95: robots directives

TEST_F(FormChecksTest, RobotsDirectiveListsLeaveTheirFindingsInTheResultVariable)
{
    // A repeated directive is reported once, quoting the second use as typed: "noindex, NOINDEX,
    // noindex" names "NOINDEX". Empty content is fine, but the comma in "noindex," leaves an empty
    // directive behind it, which is unknown. Check 94 applies googlebot's narrower list, so it
    // rejects index where 22 accepts it. Check 95 reads the header form with a crawler's name in
    // front, judges "googlebot: index" as 94 would and ignores names such as otherbot.
    const struct {
        int32_t number;
        std::u16string_view content;
        std::string result;
    } cases[] = {
        {22, u"noindex, nofollow", ""},
        {22, u"", ""},
        {22, u"NoIndex,noindex", "\"noindex\" directive specified more than once"},
        {22, u"noindex, NOINDEX, noindex", "\"NOINDEX\" directive specified more than once"},
        {94, u"index", "\"index\" is not a recognized directive for googlebot"},
        {22, u"noindex,", "\"\" is not a recognized directive"},
        {22, u"all, noindex", "\"all\" was used but it cannot be combined with any other directive"},
        {22, u"all, foo",
         "\"foo\" is not a recognized directive, \"all\" was used but it cannot be combined with any other directive"},
        {22, u"none, follow", "\"none\" was used but it cannot be combined with any other directive"},
        {22, u"unavailable_after: 25 Jun 2010, unavailable_after: 1 Jul 2010",
         "\"unavailable_after:[date]\" directive specified more than once"},
        {22, u"follow, nofollow, index, noindex, archive, noarchive, noserve",
         "\"follow\" and \"nofollow\" were both specified (these are conflicting directives), \"index\" and "
         "\"noindex\" were both specified (these are conflicting directives), \"archive\" and \"noarchive\" were both "
         "specified (these are conflicting directives), use \"noarchive\" instead of \"noserve\" (\"noserve\" is a "
         "synonym for \"noarchive\")"},
        {94, u"noydir", "\"noydir\" is not a recognized directive for googlebot"},
        {95, u"googlebot: index", "\"index\" is not a recognized directive for googlebot"},
        {95, u"Googlebot-News: noindex", ""},
        {95, u"otherbot: index", ""},
        // Directives with a value, as Google documents them; in a header the name before the colon
        // is the directive's, not a crawler's.
        {22, u"max-image-preview:large, max-snippet:-1, max-video-preview:30, indexifembedded, nocache", ""},
        {94, u"max-snippet: 0, max-image-preview:NONE, noindex", ""},
        {22, u"max-image-preview:huge, max-snippet:-2, max-video-preview",
         "\"max-image-preview:huge\" has an invalid "
         "value, \"max-snippet:-2\" has an invalid value, \"max-video-preview\" is not a recognized directive"},
        {22, u"max-snippet:10, max-snippet:20", "\"max-snippet:[number]\" directive specified more than once"},
        {22, u"noindex:1", "\"noindex:1\" is not a recognized directive"},
        {94, u"noarchive, nocache",
         "\"noarchive\" is not a recognized directive for googlebot, \"nocache\" is not a "
         "recognized directive for googlebot"},
        {95, u"unavailable_after: 25 Jun 2010", ""},
        {95, u"max-snippet:50, noarchive", ""},
        {95, u"googlebot: max-video-preview:-1", ""},
        {95, u"my bot: noindex", "\"my bot: noindex\" is not a recognized directive"},
        {95, u":noindex", "\":noindex\" is not a recognized directive"},
    };
    for (const auto &c : cases) {
        const std::u16string n = number(c.number);
        // The checks take their input from $contentvalue and leave their answer in a variable
        // named after their number, such as runprogram22result.
        giveProgram(6, u"$contentvalue = \"" + std::u16string(c.content) + u"\"; runProgram(" + n + u");");
        check({u"<p>x</p>"});
        EXPECT_EQ(textVariable(u"runprogram" + n + u"result"), c.result) << c.number << " " << u8(c.content);
        // The faults are left for the calling program to report, so the check itself must post
        // nothing about directives.
        EXPECT_TRUE(posted().empty() || !anyPostedWith("directive")) << allTexts();
    }
}

TEST_F(FormChecksTest, RobotsResultReplacesTheOldValueAndAMissingContentCountsAsEmpty)
{
    // The variable starts as the number 7 and $contentvalue is never set. Reading back an empty
    // text shows that the check overwrites the variable even when it has nothing to report.
    giveProgram(6, u"$runprogram94result = 7; runProgram(94);");
    check({u"<p>x</p>"});
    EXPECT_EQ(textVariable(u"runprogram94result"), "");
}

TEST_F(FormChecksTest, LongRobotsDirectiveListIsCheckedInOnePass)
{
    // Distinct directives, each unknown: a list of the seen ones searched from the start each
    // time would take billions of steps.
    std::u16string list = u"noindex";
    for (int i = 0; i < 100000; ++i)
        list += u",d" + number(i);
    // Repeats the last of the 100000 names in another case, so it is the only duplicate, and
    // finding it depends on remembering the whole list without regard to case.
    list += u",D99999";
    giveProgram(6, u"$contentvalue = \"" + list + u"\"; runProgram(22);");
    double ms = 0;
    // The run is timed here instead of going through check, so result has to be assigned by hand
    // for textVariable to read this run.
    result = timedRun({.lines = {u"<p>x</p>"}}, ms);
    const std::string found = textVariable(u"runprogram22result");
    // rfind with position 0 can match only at the start, which makes this a test for the beginning
    // of the text; the same idiom is used further down.
    EXPECT_EQ(found.rfind("\"d0\" is not a recognized directive, \"d1\" is", 0), 0u);
    const std::string last =
        ", \"D99999\" is not a recognized directive, \"D99999\" directive specified more than once";
    // Must hold before the subtraction below: the sizes are unsigned, and a shorter text would
    // wrap round to a huge offset.
    ASSERT_GT(found.size(), last.size());
    EXPECT_EQ(found.substr(found.size() - last.size()), last);
    // Reading the long program takes most of the run.
    EXPECT_LT(ms, 50 * kShapedRunMs);
}

// --- 23: empty elements and links without text

class EmptyElementTest : public FormChecksTest {
protected:
    void SetUp() override
    {
        FormChecksTest::SetUp();
        // By the time the end tag's program runs, the start tags are past. Without these copies
        // the check could not see href, alt, role or the aria attributes that decide whether a
        // link has text.
        copyAttributesOf({u"a", u"img", u"svg"});
        onEndTag(u"p", u"runProgram(23);");
        onEndTag(u"a", u"runProgram(23);");
    }
};

TEST_F(EmptyElementTest, ElementWithOnlyWhiteSpaceIsReportedAtItsEndTag)
{
    // Three paragraphs: one holds a space, one holds white space across a line break, one holds
    // text. The first two are reported, so a line break counts as white space too.
    check({u"<div><p> </p><p>", u"  </p><p>text</p></div>"});
    ASSERT_EQ(countOf(2003111300), 2u) << allTexts();
    const PostedMessage m = withId(2003111300);
    EXPECT_EQ(m.text, "The \"p\" tag should probably contain text even though it may not be technically required.");
    EXPECT_EQ(m.type, msgtype::kWarning);
    EXPECT_EQ(m.line, 1);
}

TEST_F(EmptyElementTest, LinksWithoutTextByTheirContent)
{
    // All three options are needed for the WCAG finding 2012031500 to appear beside the general
    // 2003111301.
    option(optflag::kAccessibility);
    option(optflag::kWcag20);
    option(optflag::kWcag20LevelA);
    const std::string general = "Although link text is not technically required, it is unusual not to have any. "
                                "This message is displayed up to 5 times.";
    // An empty text means that only the ids are compared. An a without href is not a link and
    // needs no text. An image lacking usable alt text gets its own id, and a blank alt or
    // aria-label counts as missing. An img inside svg does not lend its alt to the link, and a
    // label on an aria-hidden icon is ignored. An object is accepted as content.
    const struct {
        std::u16string_view link;
        std::vector<int32_t> ids;
        std::string text;
    } cases[] = {
        {u"<a>  </a>", {}, ""},
        {u"<a href=x><img src=i.png></a>",
         {2017102700},
         "The \"a\" element contains an image but the image has no alt text to use as anchor (link) text. " + general},
        {u"<a href=x><img src=i.png alt=\" \"></a>", {2017102700}, ""},
        {u"<a href=x><img src=i.png alt=\"Home\"></a>", {}, ""},
        {u"<a href=x><object></object></a>", {}, ""},
        {u"<a href=x class=nav id=top><svg><img alt=\"Home\"></svg></a>",
         {2003111301, 2012031500},
         "The \"a\" element (with class=\"nav\", id=\"top\") contains no link text. " + general},
        {u"<a href=x>Home</a>", {}, ""},
        // A name from aria-label or aria-labelledby, on the link or on the icon it holds, is link text.
        {u"<a href=x aria-label=\"Home\"><svg></svg></a>", {}, ""},
        {u"<a href=x aria-labelledby=\"t\"><svg></svg></a>", {}, ""},
        {u"<a href=x><svg role=img aria-label=\"Home\"></svg></a>", {}, ""},
        {u"<a href=x aria-label=\" \"><svg></svg></a>", {2003111301, 2012031500}, ""},
        {u"<a href=x><svg aria-hidden=true aria-label=\"Home\"></svg></a>", {2003111301, 2012031500}, ""},
        // A link that is not shown needs no text.
        {u"<a href=x hidden></a>", {}, ""},
    };
    for (const auto &c : cases) {
        check({u"<div>", c.link, u"</div>"});
        EXPECT_EQ(ids(), c.ids) << u8(c.link) << "\n" << allTexts();
        if (!c.text.empty() && !c.ids.empty()) {
            // ids are in ascending order, so where a link has two findings this picks the general
            // message, not the WCAG one.
            const PostedMessage m = withId(c.ids[0]);
            EXPECT_EQ(m.text, c.text);
            EXPECT_EQ(m.line, 2);
            EXPECT_EQ(m.column, 2) << "at the link's tag name";
        }
    }
    check({u"<div>", u"<a href=x></a>", u"</div>"});
    const PostedMessage wcag = withId(2012031500);
    EXPECT_EQ(wcag.type, msgtype::kError);
    EXPECT_EQ(wcag.text.rfind("No link text was found for this link. Describe the purpose of a link by providing "
                              "descriptive link text as the content of the \"a\" element. Visit ",
                              0),
              0u);
    EXPECT_NE(wcag.text.find(" for more information. [A, 1.1.1; H30] [A, 2.4.4; H30] [AAA, 2.4.9; H30]."),
              std::string::npos);
}

TEST_F(EmptyElementTest, GeneralLinkMessageFiveTimesTheWcagOneEveryTime)
{
    option(optflag::kAccessibility);
    option(optflag::kWcag20);
    option(optflag::kWcag20LevelA);
    option(optflag::kExtendedMessages);
    // Six links are written a and one is written A. The limit of five is kept for each spelling of
    // the tag name, so 5 + 1 = 6 general messages appear, while the WCAG finding has no limit and
    // comes seven times.
    check({u"<div>", u"<a href=1></a><a href=2></a><a href=3></a><a href=4></a><a href=5></a><a href=6></a>",
           u"<A href=7></A>", u"</div>"});
    EXPECT_EQ(countOf(2003111301), 6u) << "five for a, one for A, counted apart";
    EXPECT_EQ(countOf(2012031500), 7u);
    // The counter counts links rather than messages: it reaches 6 although only five were posted.
    // The tag's spelling is part of the variable's name, which is why A has its own.
    EXPECT_EQ(intVariable(u"a2003111301elementnolinktext_msgcount"), 6);
    EXPECT_EQ(intVariable(u"A2003111301elementnolinktext_msgcount"), 1);
    EXPECT_NE(withId(2003111301)
                  .text.find("any. Should this element contain link text or another element like "
                             "\"img\" with alt text? This message"),
              std::string::npos);

    // Without WCAG 2 only the counted message.
    option(optflag::kWcag20, false);
    check({u"<div><a href=1></a></div>"});
    EXPECT_EQ(ids(), std::vector<int32_t>{2003111301});
}

TEST_F(EmptyElementTest, OutsideEndTagProgramsTheCheckIsRefused)
{
    // The assignment after the call shows whether the program went on. A refused call ends it, so
    // $after is never set and intVariable gives -999.
    onStartTag(u"div", u"runProgram(23); $after = 1;");
    check({u"<div><p>x</p></div>"});
    EXPECT_TRUE(anyPostedWith("2013070200: cannot do this or use this function in this program type: runProgram(23)"))
        << allTexts();
    EXPECT_EQ(intVariable(u"after"), -999);
}

// --- 26: event-handler attributes

class EventAttributeTest : public FormChecksTest {
protected:
    void SetUp() override
    {
        FormChecksTest::SetUp();
        onAttribute(u"p", u"onclick", u"runProgram(26);");
        onAttribute(u"p", u"onkeyup", u"runProgram(26);");
        onAttribute(u"p", u"on", u"runProgram(26);");
    }

    // Sets the configuration flag without which the check does not post the default scripting
    // language message. The flag table is built from the list of numbers, so it has to be rebuilt
    // after the list changes.
    void setConfigurationFlag17()
    {
        store().flagNumbers.add(17, nullptr);
        store().rebuildFlagTable();
    }
};

TEST_F(EventAttributeTest, JavascriptPrefixIsReportedThreeTimesAtTheValue)
{
    // Four of the five values carry the prefix. Leading spaces and letter case do not hide it, and
    // the last value, plain go(), must not be counted.
    check({u"<p onclick=\"  javascript:go()\">a</p><p onclick=\"JavaScript:go()\">b</p>",
           u"<p onclick=\"javascript:go()\">c</p><p onclick=\"javascript:go()\">d</p><p onclick=\"go()\">e</p>"});
    ASSERT_EQ(countOf(2016062200), 3u) << allTexts();
    // At the value's first character.
    expectFirst(2016062200, msgtype::kWarning, 1, 13,
                "It is recommended that the unnecessary pseudo-protocol \"javascript:\" be removed. An exception "
                "would be if this is actually a real JavaScript label statement and it is used as such (this is "
                "rare). This message is displayed up to 3 times.");
    // Counts each prefixed value, including the fourth one, which posted nothing.
    EXPECT_EQ(intVariable(u"scriptattstartswithjavascript_msgcount"), 4);
}

TEST_F(EventAttributeTest, DefaultScriptingLanguageIsAskedForOnceInOlderDocuments)
{
    // The message needs three things together: flag 17, an older document type and a $headtagcount
    // above zero. The test after this one removes them one at a time.
    setConfigurationFlag17();
    giveProgram(5, u"$headtagcount = 1;");
    check({kHtml401, u"<html><head><title>t</title></head><body>",
           u"<p onclick=\"go()\">a</p><p onkeyup=\"go()\">b</p></body></html>"});
    // Two handlers, one message: the first handler met, onclick, is the one it names.
    ASSERT_EQ(countOf(2012030805), 1u) << allTexts();
    const PostedMessage m = withId(2012030805);
    EXPECT_EQ(m.type, msgtype::kMessage);
    EXPECT_EQ(m.line, 3);
    EXPECT_EQ(m.text.rfind("The \"onclick\" scripting attribute was used but a default scripting language has not been "
                           "defined",
                           0),
              0u);
    EXPECT_NE(m.text.find("<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\">. Because this issue"),
              std::string::npos)
        << m.text;
    // The closing sentence is exactly 36 characters long, so this compares the end of the text.
    EXPECT_EQ(m.text.substr(m.text.size() - 36), "This message is displayed only once.");
    // The check leaves this mark once it has made the test, and it is what keeps the later
    // handlers from repeating it.
    EXPECT_EQ(textVariable(u"runprogram26dslm"), "checked!");
}

TEST_F(EventAttributeTest, DefaultScriptingLanguageTestIsMadeOnceWhetherOrNotItPosts)
{
    // An HTML5 document is left before the test, so the mark is missing. In the other three the
    // test is made and marked, but it posts nothing for want of flag 17, of a head or of a count
    // above zero.
    const struct {
        const char16_t *doctype;
        bool flag17;
        const char16_t *head;
        const char16_t *startProgram;
        bool tested;
    } cases[] = {
        {u"<!DOCTYPE html>", true, u"<head><title>t</title></head>", u"$headtagcount = 1;", false},
        {kHtml401, false, u"<head><title>t</title></head>", u"$headtagcount = 1;", true},
        {kHtml401, true, u"", u"", true},
        {kHtml401, true, u"", u"$headtagcount = 0;", true},
    };
    for (const auto &c : cases) {
        // The configuration outlives each case, so the flag has to be cleared as well as set.
        // Without the else branch the second case would still have flag 17 from the first.
        if (c.flag17)
            setConfigurationFlag17();
        else
            store().flagNumbers = IntStoreW(), store().rebuildFlagTable();
        // Given even when empty, so that the count set by an earlier case does not carry over into
        // the third one.
        giveProgram(5, c.startProgram);
        check({c.doctype, u"<html>", c.head, u"<body><p onclick=\"go()\">a</p></body></html>"});
        EXPECT_EQ(countOf(2012030805), 0u) << u8(c.doctype) << "\n" << allTexts();
        EXPECT_EQ(textVariable(u"runprogram26dslm"), c.tested ? "checked!" : "(not a text)") << u8(c.doctype);
    }
}

TEST_F(EventAttributeTest, DeclaredScriptTypeSilencesTheDefaultLanguageMessage)
{
    setConfigurationFlag17();
    giveProgram(5, u"$headtagcount = 1;");
    // As the engine leaves it for a meta element declaring the default scripting language.
    const int32_t job = newJob({.lines = {kHtml401, u"<html><head><title>t</title></head>",
                                          u"<body><p onclick=\"go()\">a</p></body></html>"}});
    // The entry has to be in place before the run, so the job is built and started by hand instead
    // of through check. The name alone is enough: its value is 0 and the message still stays away.
    jobObject(job)->customFormat = std::make_unique<SymbolValueStoreW>();
    jobObject(job)->customFormat->findOrAdd(u"metahttpequivcontent-script-typeused")->value.setInt(0);
    // Stored in result so that the helpers read this run's findings and variables.
    result = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GE(result, 0);
    EXPECT_EQ(countOf(2012030805), 0u) << allTexts();
    EXPECT_EQ(textVariable(u"runprogram26dslm"), "checked!");
}

TEST_F(EventAttributeTest, EditorNoteAndXhtmlSlashJoinTheMessage)
{
    setConfigurationFlag17();
    // The variable's text is inserted right after the sample meta tag. In an XHTML document that
    // sample ends in " />" instead of ">".
    giveProgram(5, u"$headtagcount = 1; $usinginteditoraddtagmsg = \" [editor]\";");
    check({kXhtml10, u"<html><head><title>t</title></head><body><p onclick=\"go()\">a</p></body></html>"});
    const PostedMessage m = withId(2012030805);
    EXPECT_NE(m.text.find("content=\"text/javascript\" />. [editor] Because"), std::string::npos) << m.text;
}

TEST_F(EventAttributeTest, DocumentWriteIsAnErrorInXhtmlOnly)
{
    // The second handler also uses document, but only sets its title, so one finding is expected:
    // the check looks for the write calls, not for the object.
    check({kXhtml10, u"<html><head><title>t</title></head><body>",
           u"<p onclick=\"document.write('x')\">a</p><p onkeyup=\"document.title='x'\">b</p></body></html>"});
    ASSERT_EQ(countOf(2012070306), 1u) << allTexts();
    const PostedMessage m = withId(2012070306);
    EXPECT_EQ(m.type, msgtype::kError);
    EXPECT_EQ(m.text.rfind("Because of the way XML is defined and parsed, XHTML documents should not use "
                           "document.write() or document.writeln(), but it appears that this was used here.",
                           0),
              0u);
    EXPECT_EQ(m.line, 3);
    EXPECT_EQ(m.column, 13);

    // The same handler in an HTML5 document, where document.write is permitted.
    check({u"<!DOCTYPE html>", u"<p onclick=\"document.write('x')\">a</p>"});
    EXPECT_EQ(countOf(2012070306), 0u);
}

TEST_F(EventAttributeTest, ScriptSyntaxOfTheValueIsChecked)
{
    // The first value opens two parentheses and closes one; the second is balanced and must add
    // nothing.
    check({u"<p onclick=\"go((1)\">a</p><p onkeyup=\"go(1)\">b</p>"});
    EXPECT_EQ(postedWith("left parenthesis was found without").category, "Script Syntax");
    EXPECT_FALSE(anyPostedWith("mismatched")) << allTexts();
}

TEST_F(EventAttributeTest, AmpDocumentsProhibitEventAttributes)
{
    // Program 5 runs before the body is read, so the document already counts as AMP when the
    // attributes arrive.
    giveProgram(5, u"setValueInt(3, 16777216);");
    // The attribute named just "on" runs the check as well and passes. onkeyup has no value and is
    // still prohibited, so the AMP rule applies before the check asks for a value.
    check({u"<p on=\"x\" onclick=\"go()\">a</p><p onkeyup>b</p>"});
    EXPECT_EQ(postedWith("\"onclick\" attribute and all").text,
              "The \"onclick\" attribute and all attributes starting with \"on\" are prohibited in AMP HTML "
              "documents. Note: The attribute with the literal name \"on\" (no suffix) is allowed.");
    EXPECT_EQ(postedWith("\"onkeyup\" attribute and all").type, msgtype::kError);
}

TEST_F(EventAttributeTest, AttributeWithoutValueGetsNothingElse)
{
    setConfigurationFlag17();
    giveProgram(5, u"$headtagcount = 1;");
    check({kHtml401, u"<html><head><title>t</title></head><body><p onclick>a</p></body></html>"});
    // Even the mark is missing, so the check stops at an absent value before it comes to the
    // language test.
    EXPECT_EQ(textVariable(u"runprogram26dslm"), "(not a text)");
    EXPECT_EQ(countOf(2012030805), 0u);
}

TEST_F(EventAttributeTest, OutsideAttributeProgramsTheCheckIsRefused)
{
    onStartTag(u"div", u"runProgram(26); $after = 1;");
    check({u"<div onclick=\"javascript:x()\">a</div>"});
    // The refusal names getValueInt(21), not the check: it comes when the check asks for the
    // attribute's value, which a start tag program does not have.
    EXPECT_TRUE(anyPostedWith("2013070200: cannot do this or use this function in this program type: "
                              "getValueInt(21)"))
        << allTexts();
    EXPECT_EQ(intVariable(u"after"), -999);
}

// --- 27: form names that hide form object properties

TEST_F(FormChecksTest, NamesOfFormObjectPropertiesInsideAForm)
{
    // Both tags run the check, because a nested form can carry a conflicting name just as a
    // control can.
    onStartTag(u"input", u"runProgram(27);");
    onStartTag(u"form", u"runProgram(27);");
    // A name matters only inside a form, and a form's own name does not count against itself.
    // Names are compared without regard to case and after character references are resolved:
    // "&#108;ength" is "length", so the last case warns for it and for acceptcharset, but not for
    // email.
    const struct {
        std::u16string_view document;
        size_t warnings;
    } cases[] = {
        {u"<form action=x><p><input name=\"Submit\"></p></form>", 1},
        {u"<p><input name=\"Submit\"></p>", 0},
        {u"<form name=\"submit\"><p>x</p></form>", 0},
        {u"<form><form name=\"submit\"></form></form>", 1},
        {u"<form><p><input NAME=\"acceptcharset\"><input name=\"email\"><input name=\"&#108;ength\"></p></form>", 2},
    };
    for (const auto &c : cases) {
        check({c.document});
        EXPECT_EQ(countOf(2004011606), c.warnings) << u8(c.document) << "\n" << allTexts();
    }
    check({u"<form action=x>", u"<p><input name=\"Submit\"></p></form>"});
    // On the second line, <p><input name=" takes 16 columns, so the value begins at column 17.
    expectFirst(2004011606, msgtype::kWarning, 2, 17,
                "The value of the \"name\" attribute (\"Submit\") may conflict with properties of the JavaScript "
                "Form object when using JavaScript. It is recommended that the value be changed to avoid potential "
                "conflict.");

    option(optflag::kExtendedMessages);
    check({u"<form><p><input name=\"reset\"></p></form>"});
    EXPECT_NE(withId(2004011606)
                  .text.find("JavaScript. It is recommended that the value of the \"name\" attribute be "
                             "changed to avoid potential conflict when accessing"),
              std::string::npos);
}

// --- 20: form control labels

class FormLabelTest : public FormChecksTest {
protected:
    void SetUp() override
    {
        FormChecksTest::SetUp();
        // div and span are included because a label may come from an ancestor's aria-label, not
        // only from the control.
        copyAttributesOf({u"input", u"select", u"textarea", u"div", u"span"});
        option(optflag::kAccessibility);
        guidelines(false, false, false);
    }

    // The argument is program text put in front of the call, so it must end with a semicolon.
    // Tests use it to fill $labelforarray, the list of for values against which the check compares
    // each control's id.
    void endProgram(std::u16string_view labelled = u"")
    {
        giveProgram(6, std::u16string(labelled) + u"runProgram(20);");
    }

    // Sets every flag both on and off, so nothing is left over from the previous case. WCAG 1.0
    // and 2.0 are switched together with the level these findings belong to. Level AAA is not
    // touched here.
    void guidelines(bool wcag10, bool wcag20, bool section508)
    {
        option(optflag::kWcag10, wcag10);
        option(optflag::kWcag10Priority2, wcag10);
        option(optflag::kWcag20, wcag20);
        option(optflag::kWcag20LevelA, wcag20);
        option(optflag::kSection508, section508);
    }
};

TEST_F(FormLabelTest, ControlsWithoutLabelsByTheGuidelinesThatAreOn)
{
    endProgram(u"$labelforarray[] = \"known\";");
    // With no guideline on, a control gets one general finding: 2003050702 without an id,
    // 2003050801 with an id that no label names. Each guideline that is on brings its own id
    // instead. "KNOWN" does not match "known", since ids are case-sensitive, and an id without a
    // value is let pass. Buttons, hidden fields and controls inside svg or math need no label.
    const struct {
        bool wcag10, wcag20, section508;
        std::u16string_view control;
        std::vector<int32_t> ids;
    } cases[] = {
        {false, false, false, u"<input>", {2003050702}},
        {false, false, false, u"<input type=SUBMIT><input type=\"hidden\"><input type=image><button>b</button>", {}},
        {false, false, false, u"<input id=\"other\">", {2003050801}},
        {false, false, false, u"<input id=\"KNOWN\">", {2003050801}},
        {false, false, false, u"<input id=\"known\"><input id>", {}},
        {true, true, false, u"<select id=\"other\"></select>", {2003050800, 2009082601}},
        {true, true, true, u"<textarea></textarea>", {2003050701, 2003050802, 2009082600}},
        {false, false, true, u"<input id=\"x\">", {2003050803}},
        {false, false, false, u"<svg><input></svg><math><select></select></math>", {}},
    };
    for (const auto &c : cases) {
        guidelines(c.wcag10, c.wcag20, c.section508);
        check({u"<form><div>", c.control, u"</div></form>"});
        EXPECT_EQ(ids(), c.ids) << u8(c.control) << "\n" << allTexts();
    }
}

TEST_F(FormLabelTest, GeneralMessagesWordedInFull)
{
    // No label values are given, so the id "mail" below counts as unlabelled.
    endProgram();
    // One control to a line, so that the line number tells the two findings apart.
    check({u"<form><div>", u"<input>", u"<input id=\"mail\">", u"</div></form>"});
    // At the tag name.
    expectFirst(2003050702, msgtype::kWarning, 2, 2,
                "The \"input\" tag does not have an \"id\" attribute which should be used to explicitly associate "
                "this control with a \"label\" element. A WAI-ARIA label is also acceptable. Visit "
                "https://www.w3.org/TR/WCAG20-TECHS/F68.html and https://www.w3.org/TR/WCAG20-TECHS/H44.html for more "
                "information. Note: Use the \"title\" attribute when labels cannot be used.");
    expectFirst(2003050801, msgtype::kWarning, 3, 2,
                "The \"input\" tag has an \"id\" attribute but it should be used to explicitly associate this "
                "control with a \"label\" element using the \"label\" element's \"for\" attribute (for=\"mail\"). "
                "Information attached to controls via the \"label\" element can be very useful to users of talking "
                "browsers. Note that \"id\" and \"for\" values are case-sensitive. Visit "
                "https://www.w3.org/TR/WCAG10-HTML-TECHS/#forms-labels for more information. Note: Use the \"title\" "
                "attribute when labels cannot be used.");
}

TEST_F(FormLabelTest, GuidelineFormsCarryTheirOwnSentences)
{
    guidelines(true, true, true);
    option(optflag::kExtendedMessages);
    endProgram();
    check({u"<form><div>", u"<input>", u"<input id=\"mail\">", u"</div></form>"});
    // Only excerpts are compared: the point where the guideline's own sentence joins the shared
    // text, and a later piece of it. The first three ids belong to the input without an id, the
    // last three to the one with id "mail".
    const struct {
        int32_t id;
        int32_t type;
        std::string opening;
        std::string ending;
    } cases[] = {
        {2003050701, msgtype::kWarning, "with a \"label\" element. Labels should be explicitly associated",
         "A WAI-ARIA label is also acceptable. Information attached"},
        {2009082600, msgtype::kWarning, "with a \"label\" element. Make sure that all non-text content",
         "symbols, or simpler language and can be very useful to users of talking browsers. Note that \"id\" and "
         "\"for\" values are case-sensitive. Visit https://www.w3.org/TR/WCAG20-TECHS/F68.html"},
        {2003050802, msgtype::kError, "which must be used", "acceptable. When electronic forms are designed"},
        {2003050800, msgtype::kWarning, "(for=\"mail\"). Labels should be explicitly associated",
         "[P2, 12.4]. Information attached"},
        {2009082601, msgtype::kError, "(for=\"mail\"). Make sure that all non-text content",
         "for more information. Note: Use the \"title\" attribute when labels cannot be used [A, 1.1.1; H65] [A, "
         "1.3.1; H65] [A, 3.3.2; H65] [A, 4.1.2; H65]."},
        {2003050803, msgtype::kError, "but it must be used",
         "(for=\"mail\"). When electronic forms are designed to be completed online"},
    };
    for (const auto &c : cases) {
        const PostedMessage m = withId(c.id);
        EXPECT_EQ(m.type, c.type) << c.id;
        EXPECT_NE(m.text.find(c.opening), std::string::npos) << c.id << "\n" << m.text;
        EXPECT_NE(m.text.find(c.ending), std::string::npos) << c.id << "\n" << m.text;
    }
    // Two controls times three guidelines make six.
    EXPECT_EQ(ids().size(), 6u) << "no general message beside the guidelines";
}

TEST_F(FormLabelTest, TitleAttributeReplacesTheLabelChecksWithOneNote)
{
    endProgram();
    // Neither control has an id or a label, yet no label finding appears: a title is enough, in
    // any letter case. Two titles still give a single note.
    check({u"<form><div><input title=\"a\"><select TITLE=\"b\"></select></div></form>"});
    EXPECT_EQ(ids(), std::vector<int32_t>{2010040208}) << allTexts();
    const PostedMessage m = withId(2010040208);
    EXPECT_EQ(m.type, msgtype::kMessage);
    // <form><div> takes 11 columns and "<input " seven more, so title starts at column 19.
    EXPECT_EQ(m.column, 19) << "at the title attribute";
    EXPECT_EQ(m.text.rfind("Note: Use the \"title\" attribute to label form controls only when a label cannot be "
                           "accommodated, like when there is no room for a label or it might be confusing. Visit for "
                           "https://www.w3.org/TR/WCAG20-TECHS/H65.html more information.",
                           0),
              0u)
        << m.text;

    // With WCAG 2 on, the note has another id and cites the success criteria it rests on.
    guidelines(false, true, false);
    check({u"<form><div><input title=\"a\"></div></form>"});
    EXPECT_EQ(ids(), std::vector<int32_t>{2012021703});
    EXPECT_NE(withId(2012021703).text.find("[A, 4.1.2; H65]. Visit for"), std::string::npos);
}

TEST_F(FormLabelTest, LabelledControlsGetTheContextHelpNoteUpToFiveTimes)
{
    guidelines(false, true, false);
    // The note belongs to a level AAA criterion, which guidelines does not switch on.
    option(optflag::kWcag20LevelAAA);
    endProgram(u"$labelforarray[] = \"a\";");
    // Six controls qualify, including the one whose id has no value, and the limit lets five
    // through.
    check({u"<form><div>", u"<input id=\"a\"><input id=a><input id><input id=a><input id=a><input id=a>",
           u"</div></form>"});
    EXPECT_EQ(countOf(2010040908), 5u) << allTexts();
    const PostedMessage m = withId(2010040908);
    EXPECT_EQ(m.type, msgtype::kWarning);
    EXPECT_EQ(m.text, "No \"title\" attribute was used. Because this element has an explicitly associated label (a "
                      "\"label\" element with for=\"a\"), use the \"title\" attribute to provide context-sensitive "
                      "help [AAA, 3.3.5; H89]. Visit for https://www.w3.org/TR/WCAG20-TECHS/H89.html more "
                      "information. This messages is displayed up to 5 times.");
    // Index 2 is the third input, the one with the bare id.
    EXPECT_EQ(allWithId(2010040908)[2].text.find(" (a \"label\""), std::string::npos)
        << "an id without a value names no label";
}

TEST_F(FormLabelTest, AriaLabelOnAnAncestorCountsOnlyInWaiAriaDocuments)
{
    endProgram();
    // The label sits on the grandparent, with a span between, so finding it takes a walk up the
    // tree and not just a look at the parent.
    check({u"<form><div aria-label=\"Search\"><span><input></span></div></form>"});
    EXPECT_EQ(ids(), std::vector<int32_t>{2003050702});

    // The start program marks the document as WAI-ARIA. The markup is the same as before, so this
    // alone makes the ancestor's label count.
    giveProgram(5, u"setValueInt(3, 33554432);");
    check({u"<form><div aria-label=\"Search\"><span><input></span></div></form>"});
    EXPECT_EQ(ids(), std::vector<int32_t>{});
}

TEST_F(FormLabelTest, NothingWithoutAccessibilityChecks)
{
    endProgram();
    option(optflag::kAccessibility, false);
    check({u"<form><div><input><input title=t></div></form>"});
    EXPECT_EQ(ids(), std::vector<int32_t>{});
    // The counter of the title note was never created, so the check left before it looked at the
    // second control's title.
    EXPECT_EQ(intVariable(u"titlesubforlabelaccessibility_msgcount"), -999);
}

} // namespace
} // namespace vtl::test
