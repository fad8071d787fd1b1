// runProgram(46) on heading levels and runProgram(60) on elements obsolete in HTML5, run from
// start-tag programs of whole documents: the heading-order message once per document, the advice
// of check 15, and the obsolete-element findings with their wording, limits and ids.
#include "builtins/TagProgramJobTestUtil.h"

#include "messages/CatalogueEngine.h"
#include "options/OptionFlags.h"

#include <string>

namespace vtl::test {
namespace {

constexpr std::u16string_view kHtml5Start = u"<!DOCTYPE html><html><body>";
constexpr std::u16string_view kHtml4Start = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                            u"\"http://www.w3.org/TR/html4/loose.dtd\"><html><body>";

// Both checks read the tag they run for, so the helpers hang programs on tag names, run a small
// document and turn its stored messages into text that a case table can compare.
class ObsoleteChecksTest : public TagProgramJobTest {
protected:
    // The flag's number itself goes in as the second argument under group 1007; it is not turned
    // into a bit mask first, as the options below are.
    void programFlag(int32_t n, bool on) { VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0); }
    void option(OptionFlag flag, bool on) { VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0); }

    // The findings on the document's lines as "id:type@line:column" (id -1 when none; type e, w,
    // c or m), in store order.
    static std::string posts(int32_t result)
    {
        std::string out;
        // Findings without a line are left out, so messages about the document as a whole don't
        // disturb the expected strings. The low three bits of the type pick the letter: 1 gives e,
        // 2 w, 3 c, 4 m, and 0 gives a question mark.
        for (const Finding &f : findings(result))
            if (f.line >= 1)
                out += (out.empty() ? "" : " ") + std::to_string(f.id) + ":" + "?ewcm"[f.type & 7] + "@" +
                       std::to_string(f.line) + ":" + std::to_string(f.column);
        return out;
    }

    // The first stored record whose text holds the part, or null.
    static const MsgClass *messageWith(int32_t result, const std::string &part)
    {
        // Searching by text serves the findings that carry no id of their own, which an id lookup
        // could not tell apart.
        const MsgStoreW &messages = *engineOf(result)->store();
        for (int32_t i = 0; i < messages.count(); ++i)
            if (u8(messages.at(i)->text).find(part) != std::string::npos)
                return messages.at(i);
        return nullptr;
    }

    // A missing record and a record without a category both read "(none)", so a failed lookup
    // shows up as a plain text difference instead of a null access.
    static std::string categoryOf(const MsgClass *record)
    {
        return record && record->category ? u8(*record->category) : "(none)";
    }

    // Tags h1-h6 (and the names that are no heading levels) run check 46.
    void headingTags(std::u16string_view h1Program = u"runProgram(46);")
    {
        // The program of h1 can be replaced because one test has to run a statement of its own
        // before the check, at each h1.
        tag(u"h1", h1Program);
        // The names h7, hx and hgroup get the check too. Were they left without a program, the
        // cases that expect nothing from them would pass without testing anything.
        for (const char16_t *name : {u"h2", u"h3", u"h4", u"h5", u"h6", u"h7", u"hx", u"hgroup"})
            tag(name, u"runProgram(46);");
    }

    // The body is a line of its own, so columns count from its first character. In
    // "<h1>a</h1><h3>b</h3>" the first element takes 10 characters, the second "<" is column 11
    // and the name h3 starts at 12, hence 2:12.
    int32_t runBody(std::u16string_view body)
    {
        return run({.lines = {u"<!DOCTYPE html><html><body>", body, u"</body></html>"}});
    }
};

// One document and what it should post. An empty posts string means no finding on a line, and it
// also skips the look at the stored record.
struct HeadingCase {
    const char *name;
    const char16_t *message; // null: headingordermessage stays missing
    std::u16string_view body;
    std::string posts;
};

TEST_F(ObsoleteChecksTest, Check46PostsTheHeadingOrderMessageOncePerDocument)
{
    // A skip is judged against the levels still open, not against the highest level seen. In "a
    // new h1 closes h2" the second h1 drops h2, so the h3 at column 32 skips a level although an
    // h2 came earlier. The first heading may have any level: h4 posts nothing by itself, and the
    // h6 after it does.
    const HeadingCase cases[] = {
        {"h1 then h3", u"Skip.", u"<h1>a</h1><h3>b</h3>", "2003013000:m@2:12"},
        {"no message text", nullptr, u"<h1>a</h1><h3>b</h3>", ""},
        {"empty message text", u"", u"<h1>a</h1><h3>b</h3>", ""},
        {"first heading h2", u"Skip.", u"<h2>a</h2><h3>b</h3>", ""},
        {"first heading h4, then h6 skips", u"Skip.", u"<h4>a</h4><h6>b</h6>", "2003013000:m@2:12"},
        {"in order", u"Skip.", u"<h1>a</h1><h2>b</h2><h3>c</h3><h2>d</h2><h3>e</h3>", ""},
        {"a later skip posts nothing more", u"Skip.", u"<h1>a</h1><h3>b</h3><h1>c</h1><h4>d</h4>",
         "2003013000:m@2:12"},
        {"a new h1 closes h2", u"Skip.", u"<h1>a</h1><h2>b</h2><h1>c</h1><h3>d</h3>", "2003013000:m@2:32"},
        {"an h2 closes h3", u"Skip.", u"<h1>a</h1><h2>b</h2><h3>c</h3><h2>d</h2><h4>e</h4>", "2003013000:m@2:42"},
        {"the digit is what counts", u"Skip.", u"<H1>a</H1><H3>b</H3>", "2003013000:m@2:12"},
        {"no heading levels", u"Skip.", u"<h1>a</h1><h7>b</h7><hx>c</hx><hgroup>d</hgroup>", ""},
    };
    // The tag programs are set once and stay for all the cases; what changes between the runs is
    // the program that sets the message.
    headingTags();
    for (const HeadingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The case without a message still gives an empty program 5, or the text set by the case
        // before it would carry over.
        if (c.message)
            giveProgram(5, u"$headingordermessage = \"" + std::u16string(c.message) + u"\";");
        else
            giveProgram(5, u"");
        const int32_t result = runBody(c.body);
        EXPECT_EQ(posts(result), c.posts);
        // The id alone would not show where the wording comes from: the text must be exactly what
        // $headingordermessage held, filed under "Good Style".
        if (!c.posts.empty()) {
            const MsgClass *record = messageWithId(result, 2003013000);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(u8(record->text), "Skip.");
            EXPECT_EQ(categoryOf(record), "Good Style");
        }
    }
}

TEST_F(ObsoleteChecksTest, Check46KeepsTheOpenLevelsInVariables)
{
    // The script variables to read after a run and their expected values; a list may also name
    // variables that must not exist.
    struct VariableCase {
        const char *name;
        std::u16string_view body;
        std::initializer_list<std::pair<std::u16string_view, int32_t>> values; // -1000: missing
    };
    // The tagused variables describe open levels and the tagcount variables count real tags. After
    // "<h3>a</h3><h3>b</h3>" h1tagused and h2tagused are 1 although no such tag occurred,
    // h3tagused is 2, and h1tagcount and h2tagcount are missing. A heading removes the variables
    // of the deeper levels, so after the second h4 those of h5 and h6 are gone while
    // numheadingused still counts all 7.
    const VariableCase cases[] = {
        {"h1 h2 h3",
         u"<h1>a</h1><h2>b</h2><h3>c</h3>",
         {{u"numheadingused", 3}, {u"h1tagused", 1}, {u"h2tagused", 1}, {u"h3tagused", 1}, {u"h4tagused", -1000},
          {u"h1tagcount", 1}, {u"h2tagcount", 1}, {u"hxstylemessage", -1000}}},
        {"a first h3 opens the levels above it",
         u"<h3>a</h3><h3>b</h3>",
         {{u"numheadingused", 2}, {u"h1tagused", 1}, {u"h2tagused", 1}, {u"h3tagused", 2}, {u"h1tagcount", -1000},
          {u"h2tagcount", -1000}}},
        {"h1 closes every deeper level",
         u"<h1>a</h1><h2>b</h2><h3>c</h3><h1>d</h1>",
         {{u"h1tagused", 2}, {u"h1tagcount", 2}, {u"h2tagused", -1000}, {u"h3tagused", -1000}}},
        {"h6 stays open", u"<h1>a</h1><h6>b</h6>", {{u"h6tagused", 1}, {u"hxstylemessage", 1}}},
        {"h4 closes h5 and h6",
         u"<h1>a</h1><h2>b</h2><h3>c</h3><h4>d</h4><h5>e</h5><h6>f</h6><h4>g</h4>",
         {{u"h4tagused", 2}, {u"h5tagused", -1000}, {u"h6tagused", -1000}, {u"numheadingused", 7}}},
        {"names that are no levels change nothing", u"<h7>a</h7><hx>b</hx><hgroup>c</hgroup>",
         {{u"numheadingused", -1000}, {u"h1tagused", -1000}}},
    };
    // No message text is given in this test. That hxstylemessage still becomes 1 for h1 followed
    // by h6 shows that the skip is remembered without anything being posted.
    headingTags();
    for (const VariableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t result = runBody(c.body);
        // The name goes into the failure text because one case compares several variables.
        for (const auto &[name, value] : c.values)
            EXPECT_EQ(intVariable(result, name), value) << u8(name);
    }
}

TEST_F(ObsoleteChecksTest, Check46RunsCheck15AtTheFirstSkipOnly)
{
    // The options under which this test expects the advice of check 15, id 2009101401. They are
    // set before the first run and hold for all three runs.
    for (const OptionFlag flag : {optflag::kAccessibility, optflag::kWcag20, optflag::kWcag20LevelA})
        option(flag, true);
    option(optflag::kWcag20ByLevel, false);
    // Resetting check 15's own counter shows whether 46 runs it again.
    headingTags(u"$headingorderaccessibility_msgcount = 0; runProgram(46);");
    giveProgram(5, u"$headingordermessage = \"Skip.\";");

    // Both h3 tags skip a level, at columns 12 and 32. The second h1 has just reset the counter of
    // check 15, so a second call from 46 would post the advice again at 2:32. Its absence proves
    // that 46 made no such call.
    EXPECT_EQ(posts(runBody(u"<h1>a</h1><h3>b</h3><h1>c</h1><h3>d</h3>")),
              "2009101401:w@2:12 2003013000:m@2:12");
    // An h3 after a first h2 is no skip, so neither the message nor the advice appears.
    EXPECT_EQ(posts(runBody(u"<h2>a</h2><h3>b</h3>")), "");

    // With program flag 7 clear the message is left out; check 15 still runs and the skip is kept.
    programFlag(7, false);
    // The advice and hxstylemessage must both survive the cleared flag, which shows that the flag
    // guards the posting alone and not the detection of the skip.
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
    // "<dir></dir>" takes 11 characters, so the names start at columns 2, 13, 24, 35, 46 and 57,
    // and the one at 57 is past the limit of five. Limits are kept by the name as written: DIR at
    // 57 and 68 still posts after five dir. In HTML 4.01 the type changes from e to m and the
    // limit is one for each name, so center at column 24 posts although dir has used up its own.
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
    // Programs are set under the lower-case names; the upper-case DIR tags of the second case
    // reach the same program.
    for (const char16_t *name : {u"dir", u"center"})
        tag(name, u"runProgram(60);");
    for (const ObsoleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posts(run({.lines = {c.doctype, c.body, u"</body></html>"}})), c.posts);
    }

    // The extra ids of the engine give the others an id of their own; center keeps its own.
    state().engineFlagWord |= CatalogueEngine::kExtraMessageIds;
    // The same two elements as above, now under the flag: dir changes from -1 to 2019070904 and
    // center stays at 2018102500.
    EXPECT_EQ(posts(run({.lines = {kHtml5Start, u"<dir></dir><center></center>", u"</body></html>"}})),
              "2019070904:e@2:2 2018102500:e@2:13");
    // The bit is taken back, so it holds for this one run.
    state().engineFlagWord &= ~CatalogueEngine::kExtraMessageIds;
}

TEST_F(ObsoleteChecksTest, Check60Texts)
{
    // One document start and the complete message it should give. The start program stands in for
    // what a DOCTYPE or an html tag would have set.
    struct TextCase {
        const char *name;
        std::u16string_view doctype;
        // The flags a document without a DOCTYPE has once its html start tag was met, or not.
        std::u16string_view startProgram;
        bool extended;
        std::string text; // empty: nothing posted
        std::string category;
    };
    // The message is put together from these parts in a fixed order: the statement, its
    // consequence for the kind of document, the advice when extended messages are on, and last the
    // display limit. The texts for older documents also begin with the number of the program flag
    // that governs them.
    const std::string obsolete = "The \"dir\" element is entirely obsolete in HTML5.";
    const std::string html5 = obsolete + " It must not be used in HTML5 documents.";
    const std::string older = "[121] " + obsolete + " Consider not using this element for better future compatibility.";
    const std::string upTo5 = " This message is displayed up to 5 times.";
    const std::string once = " This message is displayed only once.";
    const std::string advice = " Use \"ul\" instead.";
    // The last two rows have no DOCTYPE. Their start programs differ by 256 (1280 is 1024 + 256),
    // and without that bit nothing is posted at all.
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
        // Set for each case, on or off, because the validator is shared by all of them. The start
        // program below is replaced each time for the same reason.
        option(optflag::kExtendedMessages, c.extended);
        giveProgram(5, c.startProgram);
        // The closing p tag belongs to the last case, whose first line opens a paragraph.
        const int32_t result = run({.lines = {c.doctype, u"<dir></dir>", u"</p>"}});
        // Looked up by wording, since the finding for dir has id -1 here.
        const MsgClass *record = messageWith(result, "entirely obsolete");
        if (c.text.empty()) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        // Ends the whole test when the record is missing, as the lines below read through the
        // pointer.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(u8(record->text), c.text);
        EXPECT_EQ(categoryOf(record), c.category);
    }
}

TEST_F(ObsoleteChecksTest, Check60InOlderDocumentsNeedsFlag121ButAlwaysCounts)
{
    // The counter is copied right after the check, within the same tag program, so $count ends
    // with its value after the last dir.
    tag(u"dir", u"runProgram(60); $count = $html5obsoletemessagefordirtag_msgcount;");
    programFlag(121, false);
    const int32_t result = run({.lines = {kHtml4Start, u"<dir></dir><dir></dir></body></html>"}});
    // With the flag off nothing is posted, yet the counter has reached 2. It is raised before the
    // flag is looked at, or independently of it.
    EXPECT_EQ(posts(result), "");
    EXPECT_EQ(intVariable(result, u"count"), 2);
}

TEST_F(ObsoleteChecksTest, OutsideATagProgramTheTagNameIsRefused)
{
    // Program 6 is not tied to a tag, so there is no tag name for the checks to read.
    for (const char16_t *program : {u"runProgram(46);", u"runProgram(60);"}) {
        SCOPED_TRACE(u8(std::u16string_view(program)));
        giveProgram(6, program);
        const int32_t result = run({.lines = {u"<!DOCTYPE html><html><body><p>x</p></body></html>"}});
        // The refusal names getTagName() and not runProgram: the number itself is accepted, and
        // the check stops when it asks for the tag.
        EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: getTagName()"), "");
        EXPECT_EQ(findingsWith(result, "obsolete"), "");
        // Check 46 must stop before it counts. For 60 the variable is missing in any case.
        EXPECT_EQ(intVariable(result, u"numheadingused"), -1000);
    }
}

} // namespace
} // namespace vtl::test
