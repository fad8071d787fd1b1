// Accessibility advice on scripts (9), mouse events (10) and style sheets (13), frame titles (11)
// and "javascript:" links (12): documents in, findings and counters out.
#include "rules/AttributeCheckJobTestUtil.h"

#include "api/ConfigClass.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl::test {
namespace {

// The id strings expected from idList run in ascending order, whatever order the ids are passed
// in: {kScriptAdvice, kScriptP1, kScript508} comes back as "2003012403 2003012404 2003012702". An
// id appears once per finding, so repeats in a string are part of what is tested.
constexpr int32_t kScriptAdvice = 2003012702;
constexpr int32_t kScriptP1 = 2003012403;
constexpr int32_t kScript508 = 2003012404;
constexpr int32_t kMouseP2 = 2003012701;
constexpr int32_t kMouseWcag20 = 2012030800;
constexpr int32_t kStyleP1 = 2003012800;
constexpr int32_t kStyle508 = 2003012801;
constexpr int32_t kFrameP1 = 2003012703;
constexpr int32_t kFrame508 = 2003012704;
constexpr int32_t kJavaScriptP1 = 2003012706;
constexpr int32_t kJavaScriptLink = 2003012707;

// Each test sets options first, then hangs a runProgram call on a tag or attribute, and runBody
// last validates a small document and returns the result that idList, withIds and intVariable
// read. Options and programs have to be in place before runBody, since that is when the checks
// run.
class AdvisoryCheckTest : public AttributeCheckJobTest {
protected:
    // Accessibility with WCAG 1.0 priorities 1 and 2 and Section 508.
    void allStandards(bool wcag20 = false)
    {
        accessibility(wcag20);
        wcag10();
        // This flag brings the Section 508 wording by itself: in FrameTitles the "center" case
        // sets it without wcag10() and still gets 2003012704.
        option(1021, 0x400000);
    }
};

TEST_F(AdvisoryCheckTest, ScriptsAndProgrammaticObjects)
{
    // The type is compared without regard to case, and an empty or absent type counts as a script,
    // while JSON data does not. Two scripts raise the counter to 2 yet leave one finding per id,
    // so the counter counts elements and not messages. A counter of -1000 is what is read when the
    // check never counted anything.
    const struct {
        const char16_t *body;
        const char *ids;
        int32_t counter;
    } cases[] = {
        {u"<script type=\"application/ld+json\">{}</script>", "", -1000},
        {u"<script type=\"text/javascript\">x()</script>", "2003012403 2003012404 2003012702", 1},
        {u"<script type=\"TEXT/VBSCRIPT\">x()</script>", "2003012403 2003012404 2003012702", 1},
        {u"<script type=\"\">x()</script>", "2003012403 2003012404 2003012702", 1},
        {u"<script>x()</script><script>y()</script>", "2003012403 2003012404 2003012702", 2},
        {u"<object data=\"a.swf\"></object>", "2003012403 2003012404 2003012702", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.body)));
        allStandards();
        // Both tags run the same check and share one counter, which is why the object case also
        // expects 1 in scriptappletobjectaccessibility_msgcount.
        tag(u"script", u"runProgram(9);", 0);
        tag(u"object", u"runProgram(9);", 0);
        const int32_t result = runBody(c.body);
        EXPECT_EQ(idList(result, {kScriptAdvice, kScriptP1, kScript508}), c.ids);
        EXPECT_EQ(intVariable(result, u"scriptappletobjectaccessibility_msgcount"), c.counter);
        // GoogleTest calls SetUp and TearDown once around the whole test body, so each case resets
        // the fixture by hand. Without this, options and programs from one case would carry over
        // into the next. The last SetUp leaves a live fixture for the framework's own TearDown.
        // The result must be read before this point.
        TearDown();
        SetUp();
    }
}

TEST_F(AdvisoryCheckTest, ScriptMessages)
{
    accessibility();
    tag(u"script", u"runProgram(9);", 0);
    int32_t result = runBody(u"<script>x()</script>");
    // All three ids are asked for, so a size of 1 also proves that the two standards' messages
    // stay away when neither standard is switched on.
    std::vector<ListedFinding> found = withIds(result, {kScriptAdvice, kScriptP1, kScript508});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, msgtype::kMessage);
    EXPECT_TRUE(found[0].text.starts_with("When designing web pages, consider that scripts and programmatic objects "
                                          "pose potential accessibility problems for users: 1) some user agents"));
    EXPECT_TRUE(found[0].text.ends_with("libraries, and public access places. This message is displayed only once."));
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].column, 2);

    TearDown();
    SetUp();
    // With the standards on, the same script brings the general advice and one message for each
    // standard, each with its own reference at the end of the advice.
    allStandards();
    tag(u"script", u"runProgram(9);", 0);
    result = runBody(u"<script>x()</script>");
    found = withIds(result, {kScriptP1});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              "Ensure that pages are usable when scripts, applets, or other programmatic objects are turned off or not "
              "supported (for example, consider using the \"noscript\" element to provide functional HTML/text for "
              "\"script\" elements). If this is not possible, provide equivalent information on an alternative "
              "accessible page [P1, 6.3]. This message is displayed only once.");
    EXPECT_NE(withIds(result, {kScript508})[0].text.find("[Section 1194.22 (l)]"), std::string::npos);
}

TEST_F(AdvisoryCheckTest, MouseEventHandlers)
{
    allStandards(true);
    option(1001, 0x200, false);
    tag(u"p", u"", 1);
    const int32_t p = tag(u"div", u"", 0);
    // The check needs to know which handler it is judging, so its program belongs to the
    // attributes and not to the div.
    attribute(p, u"onmouseover", u"runProgram(10);");
    attribute(p, u"onmousedown", u"runProgram(10);");
    const int32_t result = runBody(u"<div onmouseover=\"a()\" onfocus=\"a()\">1</div><div onmousedown=\"a()\">2</div>"
                                   u"<div onmousedown=\"a()\">3</div><div onmousedown=\"a()\">4</div>"
                                   u"<div onmousedown=\"a()\">5</div><div onmouseover=\"a()\">6</div>");
    // The first handler has its logical twin: the WCAG 1.0 advice only.
    EXPECT_EQ(idList(result, {kMouseP2, kMouseWcag20}), "2003012701 2012030800 2012030800 2012030800");
    // Six mouse handlers are counted, though the WCAG 1.0 advice is shown once.
    EXPECT_EQ(intVariable(result, u"onmouseeventsaccessibility_msgcount"), 6);
    // Five of the six lack a twin, the first div being the exception with its onfocus. Three are
    // listed because the message stops after three, while the counter goes on rising.
    EXPECT_EQ(intVariable(result, u"runprogram10wcag20_msgcount"), 5);
    const std::vector<ListedFinding> found = withIds(result, {kMouseWcag20});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].type, msgtype::kWarning);
    // At the second div's handler name.
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].column, 50);
    EXPECT_TRUE(found[0].text.starts_with(
        "Device-dependent event handlers like \"onmouse\" events should not be the only mechanism available to invoke "
        "a function or event (what if the user has no mouse?) [A, 2.1.1; F54, G90, SCR2] [AAA, 2.1.3; G90, SCR2]. "
        "Visit "))
        << found[0].text;
    EXPECT_TRUE(found[0].text.ends_with("SCR2 for more information. This message is displayed up to 3 times."));
    EXPECT_EQ(withIds(result, {kMouseP2})[0].type, msgtype::kMessage);
}

TEST_F(AdvisoryCheckTest, MouseEventHandlerOptions)
{
    // WCAG 1.0 without priority 2: no WCAG 1.0 advice, though the counter rises.
    accessibility(true);
    option(1021, 0x200000);
    option(1021, 0x1000000, false);
    option(1001, 0x200);
    attribute(tag(u"div", u"", 0), u"onmouseout", u"runProgram(10);");
    // The first div has no twin and gets the one WCAG 2 finding. The second is let off by its
    // onblur, although that runs b() and not a(): the twin's presence counts, not its code. Both
    // handlers raise the general counter.
    int32_t result = runBody(u"<div onmouseout=\"a()\">1</div><div onmouseout=\"a()\" onblur=\"b()\">2</div>");
    EXPECT_EQ(idList(result, {kMouseP2, kMouseWcag20}), "2012030800");
    EXPECT_EQ(intVariable(result, u"onmouseeventsaccessibility_msgcount"), 2);
    EXPECT_NE(withIds(result, {kMouseWcag20})[0].text.find(
                  "SCR2]. For example, \"onmouseout\" handlers should have an equivalent \"onblur\" handler and"),
              std::string::npos);

    // From a start-tag program: refused.
    TearDown();
    SetUp();
    accessibility(true);
    // The program now sits on the tag itself, where there is no attribute to judge. The refusal
    // shows up among the findings as an error text.
    tag(u"div", u"runProgram(10);", 0);
    result = runBody(u"<div onmouseout=\"a()\">1</div>");
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: runProgram(10)"), "");
}

TEST_F(AdvisoryCheckTest, StyleSheets)
{
    allStandards();
    tag(u"style", u"runProgram(13);", 0);
    // Two style elements, but each message is listed once for the document.
    const int32_t result = runBody(u"<style>p{}</style><style>b{}</style>");
    EXPECT_EQ(idList(result, {kStyleP1, kStyle508}), "2003012800 2003012801");
    EXPECT_EQ(withIds(result, {kStyleP1})[0].text,
              "Documents should be organized so they can be read without style sheets [P1, 6.1]. This means that when "
              "a document is rendered without its associated style sheet(s) that it is still possible to read it. This "
              "message is displayed only once.");
    EXPECT_EQ(withIds(result, {kStyle508})[0].type, msgtype::kMessage);
}

TEST_F(AdvisoryCheckTest, FrameTitles)
{
    // Titles are compared whole, without regard to case, outer spaces or punctuation: " LEFT! " is
    // judged as "left", but "Top frame" passes because "top" is just a part of it. The last case
    // leaves WCAG 1.0 off and keeps the Section 508 message alone.
    const struct {
        const char16_t *title;
        bool wcag10;
        const char *ids;
    } cases[] = {
        {u"Top", true, "2003012703 2003012704"},
        {u" LEFT! ", true, "2003012703 2003012704"},
        {u"Top frame", true, ""},
        {u"center", false, "2003012704"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.title)));
        accessibility();
        // The options are set one by one here, as allStandards() would switch WCAG 1.0 on for
        // every case.
        option(1021, 0x400000);
        if (c.wcag10)
            wcag10();
        tag(u"iframe", u"runProgram(11);", 0);
        const int32_t result = runBody(u"<iframe src=\"f.html\" title=\"" + std::u16string(c.title) + u"\"></iframe>");
        EXPECT_EQ(idList(result, {kFrameP1, kFrame508}), c.ids);
        TearDown();
        SetUp();
    }
    // The loop ended with a SetUp, so this part starts from a fresh fixture.
    accessibility();
    wcag10();
    tag(u"iframe", u"runProgram(11);", 0);
    const std::vector<ListedFinding> found =
        withIds(runBody(u"<iframe src=\"f.html\" title=\"Top\"></iframe>"), {kFrameP1});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              "Frame titles should be useful and meaningful to faciliate frame identification and navigation [P1, "
              "12.1]. \"Top\" is probably not a useful and meaningful frame title. Examples of good frame titles: "
              "\"Table of Contents\", \"Where the content is displayed\", and \"Sitewide navigation bar\" (or simply "
              "\"Navigation\").");
    // At the title's value.
    EXPECT_EQ(found[0].line, 3);
    // In <iframe src="f.html" title="Top"> the opening quote is in column 28 and the "T" in column
    // 29; either is accepted.
    EXPECT_GE(found[0].column, 28);
    EXPECT_LE(found[0].column, 29);
}

TEST_F(AdvisoryCheckTest, JavaScriptLinks)
{
    allStandards();
    tag(u"a", u"runProgram(12);", 0);
    // Links 1 to 4 are script links; leading spaces and capitals do not hide the scheme. The
    // ordinary "/x" and the href without a value are not counted.
    const int32_t result = runBody(
        u"<a href=\"  JavaScript:void(0)\">1</a><a href=\"javascript:window.open('a-rather-long-page.html')\">2</a>"
        u"<a href=\"javascript:a()\">3</a><a href=\"javascript:b()\">4</a><a href=\"/x\">5</a><a href>6</a>");
    const std::vector<ListedFinding> p1 = withIds(result, {kJavaScriptP1});
    // Four links are counted, but the priority 1 message stops after three. The third, for a(),
    // says that it is the last, and b() gets none.
    ASSERT_EQ(p1.size(), 3u);
    EXPECT_EQ(idList(result, {kJavaScriptLink}), "2003012707");
    EXPECT_EQ(intVariable(result, u"hrefjavascriptp163accessibility_msgcount"), 4);
    EXPECT_EQ(intVariable(result, u"hrefjavascriptaccessibility_msgcount"), 4);
    // The texts are joined so that the searches below do not depend on the order of the findings.
    // The newline after each one lets a search pin the end of a message, as the first does.
    std::string texts;
    for (const ListedFinding &f : p1)
        texts += f.text + "\n";
    EXPECT_NE(texts.find("Pages should be usable when programmatic objects are turned off or not supported. For "
                         "example, do not use \"JavaScript:void(0)\" links unless the page is still usable when "
                         "scripting is turned off or not available. [P1, 6.3]\n"),
              std::string::npos)
        << texts;
    // Shown as the scheme alone when long.
    EXPECT_NE(texts.find("do not use \"javascript:\" links"), std::string::npos) << texts;
    EXPECT_NE(texts.find("do not use \"javascript:a()\" links unless the page is still usable when scripting is turned "
                         "off or not available. This is the last time that this message will be generated. There may "
                         "be other \"href\" attributes with \"javascript:\" links. [P1, 6.3]"),
              std::string::npos)
        << texts;
    // The message quotes the first link with its outer spaces removed and its capitals kept.
    EXPECT_EQ(withIds(result, {kJavaScriptLink})[0].text,
              "Using \"javascript:\" links may cause accessibility problems when scripting is not supported or is "
              "turned off. If \"JavaScript:void(0)\" links are used, then make sure that the page is usable when "
              "scripting is not available. This message is displayed only once.");
}

TEST_F(AdvisoryCheckTest, AMessageTheStoreSetsAsideIsTriedAgainAtTheNextLink)
{
    // A message-ID entry that disables the general message for the first link by its text.
    ConfigClass &config = *validatorObject(validator);
    auto *tree = new QzNodeClassW();
    QzNodeClassW *set = tree->addChildElement(u"msgidcfgset", 0);
    QzNodeClassW *entry = set->addChildElement(u"msgidcfg", 0);
    // The entry holds the whole message as it reads for javascript:a(), so the same message
    // quoting b() or c() does not match it.
    entry->addAttribute(u"textmatch",
                        u"Using \"javascript:\" links may cause accessibility problems when scripting is "
                        u"not supported or is turned off. If \"javascript:a()\" links are used, then make "
                        u"sure that the page is usable when scripting is not available. This message is "
                        u"displayed only once.");
    entry->addAttribute(u"disable", u"true");
    // The configuration's old tree is freed before its pointer is replaced, and the new tree
    // passes to the configuration: the test does not delete it. The set pointer changes along with
    // the tree so that both refer to the new nodes.
    delete config.msgIdCfgTree;
    config.msgIdCfgTree = tree;
    config.msgIdCfgSet = set;
    option(1001, 0x400000);
    accessibility();
    tag(u"a", u"runProgram(12);", 0);
    const int32_t result = runBody(u"<a href=\"javascript:a()\">1</a><a href=\"javascript:b()\">2</a>"
                                   u"<a href=\"javascript:c()\">3</a>");
    const std::vector<ListedFinding> found = withIds(result, {kJavaScriptLink});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].text.find("If \"javascript:b()\" links are used"), std::string::npos) << found[0].text;
    // The disabled message for a() is not counted. The one for b() is shown and makes the counter
    // 1; c() raises it to 2 but is not shown, because the message has already appeared once.
    // Counting a() would have used up the single showing on a message nobody sees.
    EXPECT_EQ(intVariable(result, u"hrefjavascriptaccessibility_msgcount"), 2);
}

TEST_F(AdvisoryCheckTest, NothingWithoutAccessibility)
{
    // Both standards are switched on, yet accessibility() is not called: the standards alone must
    // not start these checks.
    option(1021, 0x400000);
    wcag10();
    tag(u"a", u"runProgram(12);", 0);
    tag(u"style", u"runProgram(13);", 0);
    attribute(tag(u"div", u"", 0), u"onmousedown", u"runProgram(10);");
    const int32_t result =
        runBody(u"<style>p{}</style><a href=\"javascript:a()\">1</a><div onmousedown=\"a()\">2</div>");
    EXPECT_EQ(idList(result, {kJavaScriptP1, kJavaScriptLink, kStyleP1, kStyle508, kMouseP2, kMouseWcag20}), "");
    // The counter is still unset, so the check gives up before counting and not just before
    // reporting.
    EXPECT_EQ(intVariable(result, u"stylesheetworkwithoutaccessibility_msgcount"), -1000);
}

} // namespace
} // namespace vtl::test
