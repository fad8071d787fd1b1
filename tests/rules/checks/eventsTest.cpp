// runProgram 88 and 2048 from attribute programs (redundant event handlers; attributes strict and
// XHTML 1.1 document types do not allow) and the reuse of accesskey values through check 19.
#include "rules/AttributeCheckJobTestUtil.h"
#include "rules/DocTypeLinesTestUtil.h"

#include "support/TestUtil.h"

#include <map>
#include <string>

namespace vtl::test {
namespace {

using namespace doctypeline;

// The tests below filter findings by this id, so other messages raised by the same markup do not
// change the counts.
constexpr int32_t kRedundantId = 2012060604;

// Runs checks 88 and 2048 from attribute programs. SetUp configures a small set of tags and hangs
// one of the two checks on each attribute of interest; a test then hands markup to runBody and
// reads the findings back through the result it returns.
class EventHandlerChecksTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        option(1001, 0x200, false);
        tag(u"title");
        // The ids that tag returns are kept, because attribute programs are attached by tag id
        // further down.
        for (const char16_t *name : {u"p", u"td", u"th", u"tr", u"table", u"a", u"b"})
            tags[name] = tag(name);
        tags[u"input"] = tag(u"input", u"", 2);
        // With eight tags in the map, this makes 24 attributes that run check 88 and 24 that run
        // check 2048. onmouseover and onmouseout get no program here, so in the tests they act
        // only as the partners that check 88 looks for on the same tag.
        for (const auto &[name, id] : tags) {
            for (const char16_t *handler : {u"onblur", u"onfocus", u"onclick"})
                attribute(id, handler, u"runProgram(88);");
            for (const char16_t *strict : {u"onmouseenter", u"onmouseleave", u"accesskey"})
                attribute(id, strict, u"runProgram(2048);");
        }
    }

    // Filled once in SetUp. A tag that a test adds later, such as span, is not in here and so has
    // none of the handler programs.
    std::map<std::u16string, int32_t> tags;
};

TEST_F(EventHandlerChecksTest, RedundantHandlerAdvice)
{
    accessibility(true);
    // A partner silences the advice only if it is the right one: onblur needs onmouseout and
    // onfocus needs onmouseover, in either order and any letter case. onclick has no partner named
    // in the message, yet gets the advice too. In the last case four handlers share one limit, so
    // onblur, onblur and onfocus use up the three and the fourth posts nothing.
    const struct {
        const char *name;
        std::u16string_view body;
        size_t posts;
    } cases[] = {
        {"onblur alone", u"<input onblur=\"f()\">", 1},
        {"onblur with onmouseout", u"<input onblur=\"f()\" onmouseout=\"g()\">", 0},
        {"onfocus with onmouseover", u"<input ONMOUSEOVER=\"g()\" onfocus=\"f()\">", 0},
        {"onblur with onmouseover", u"<input onblur=\"f()\" onmouseover=\"g()\">", 1},
        {"any other handler", u"<p onclick=\"f()\">x</p>", 1},
        {"three a document",
         u"<input onblur=\"f()\"><input onblur=\"f()\"><input onfocus=\"f()\"><input onblur=\"f()\">", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withIds(runBody(c.body), {kRedundantId}).size(), c.posts);
    }

    // The last case above used up its three messages, so a finding here also shows that the limit
    // starts afresh with each document.
    const int32_t result = runBody(u"<input onblur=\"f()\">");
    const std::vector<ListedFinding> found = withIds(result, {kRedundantId});
    // Fatal on purpose: the lines below index found[0].
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Consider using redundant mouse and event handlers [A, 2.1.1; SCR2] [AAA, 2.1.3; SCR2]. "
                             "For example, \"onblur\" could have a redundant \"onmouseout\" handler and \"onfocus\" "
                             "could have a redundant \"onmouseover\" handler. Visit "
                             "https://www.w3.org/TR/WCAG20-TECHS/SCR2.html for more information. This message is "
                             "displayed up to 3 times.");
    EXPECT_EQ(found[0].type, 2);
    EXPECT_EQ(found[0].line, 3);
    // The seven characters of "<input " come first, which puts the handler's name at column 8.
    EXPECT_EQ(found[0].column, 8) << "at the attribute's name";
    EXPECT_EQ(categoryOf(result, kRedundantId), "WCAG 2.1 (Level A)");

    // Without WCAG 2 checks, or without accessibility checks: nothing.
    option(1035, 0x1, false);
    EXPECT_EQ(withIds(runBody(u"<input onblur=\"f()\">"), {kRedundantId}).size(), 0u);
    // Switched back on so that the next run is silent because of the accessibility option alone.
    option(1035, 0x1, true);
    option(1021, 0x100000, false);
    EXPECT_EQ(withIds(runBody(u"<input onblur=\"f()\">"), {kRedundantId}).size(), 0u);
}

TEST_F(EventHandlerChecksTest, RedundantHandlerOnlyInAttributePrograms)
{
    accessibility(true);
    // Here the program belongs to the tag itself rather than to an attribute. That is the wrong
    // program type for check 88, so the call is answered with a message instead of advice.
    tag(u"span", u"runProgram(88);");
    const int32_t result = runBody(u"<span>x</span>");
    EXPECT_TRUE(firstTextWith(result, "runProgram(88)")
                    .ends_with("2013070200: cannot do this or use this function in this program type: runProgram(88)"));
}

TEST_F(EventHandlerChecksTest, AttributesStrictTypesDoNotAllow)
{
    // Each expected string lists the findings as id and type letter, in order, separated by
    // spaces. Two forbidden attributes on one p give two entries, while accesskey on both td and
    // th gives one, since that note appears once a document. A strict DOCTYPE that is not marked
    // as such counts as not strict.
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        std::string posts;
    } cases[] = {
        {"strict HTML 4", kHtml4Strict, u"<p onmouseenter=\"f()\" onmouseleave=\"f()\">x</p>",
         "2002071611:e 2002071611:e"},
        {"XHTML 1.1, the accesskey note once", kXhtml11,
         u"<table><tr><td accesskey=\"x\">a</td><th accesskey=\"y\">b</th></tr></table>", "2003012400:e"},
        {"strict XHTML 1.0", kXhtml10Strict, u"<p onmouseleave=\"f()\">x</p>", "2002071611:e"},
        {"transitional", kHtml4Transitional, u"<p onmouseenter=\"f()\">x</p>", ""},
        {"strict without the word", kHtml4StrictUnmarked, u"<p onmouseenter=\"f()\">x</p>", ""},
        {"HTML5", kHtml5, u"<p onmouseenter=\"f()\" accesskey=\"a\">x</p>", ""},
        {"no DOCTYPE", kNone, u"<p onmouseenter=\"f()\">x</p>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The filter also lets 2015111903 through, the HTML 4.0 form of the message, so an empty
        // string means that none of the three was posted.
        EXPECT_EQ(idTypes(runBody(c.body, c.doctype),
                          [](const ListedFinding &f) {
                              return f.id == 2002071611 || f.id == 2003012400 || f.id == 2015111903;
                          }),
                  c.posts);
    }

    const int32_t strict = runBody(u"<p onmouseenter=\"f()\" onmouseleave=\"f()\">x</p>", kHtml4Strict);
    EXPECT_EQ(findingsWith(strict, "attribute may not be used"),
              "[81] The \"onmouseenter\" attribute may not be used in a strict HTML 4.0/4.01 document. Consider using "
              "\"onmouseover\" instead. | [81] The \"onmouseleave\" attribute may not be used in a strict HTML "
              "4.0/4.01 document. Consider using \"onmouseout\" instead.");
    EXPECT_EQ(categoryOf(strict, 2002071611), "HTML 4.0 Compatibility");
    // The two findings come back in document order; "<p " takes three columns, so the first
    // attribute's name is at column 4.
    const std::vector<ListedFinding> at = withIds(strict, {2002071611});
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].column, 4);

    const int32_t xhtml11 = runBody(u"<table><tr><td accesskey=\"x\">a</td></tr></table>", kXhtml11);
    EXPECT_EQ(firstTextWith(xhtml11, "[80]"),
              "[80] The \"accesskey\" attribute may not be used with the \"td\" element in an XHTML 1.1 document. Even "
              "though \"accesskey\" is not a standard HTML or XHTML attribute for the \"td\" element, consider still "
              "using it for accessibility reasons. You may want to disable this specific message by choosing \"Options "
              "for this Message->Disable Message\" in the context menu for this message in the integrated editor. This "
              "message is displayed only once.");
    // onclick is allowed in strict XHTML, so the numbered message must name the second attribute.
    EXPECT_EQ(firstTextWith(runBody(u"<p onclick=\"f()\" onmouseleave=\"f()\">x</p>", kXhtml10Strict), "[82]"),
              "[82] The \"onmouseleave\" attribute may not be used in a strict XHTML 1.0 document. Consider using "
              "\"onmouseout\" instead.");

    // A disabled number says nothing.
    programFlag(81, false);
    EXPECT_EQ(withIds(runBody(u"<p onmouseenter=\"f()\">x</p>", kHtml4Strict), {2002071611}).size(), 0u);

    // HTML 4.0 documents while the programs ask for it: no number, an id of its own.
    tag(u"body", u"setValueInt(6, 1);");
    const int32_t html4 = runBody(u"<p onmouseenter=\"f()\">x</p>", kHtml4Transitional);
    EXPECT_EQ(firstTextWith(html4, "onmouseenter"),
              "The \"onmouseenter\" attribute may not be used in an HTML 4.0 document. Consider using \"onmouseover\" "
              "instead.");
    EXPECT_EQ(withIds(html4, {2015111903}).size(), 1u);
}

// The accesskey check (19) records every single-character key.
class AccessKeyReuseTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        tag(u"p");
        tag(u"a", u"runProgram(19);");
    }

    // Reduces a run to its reuse findings. The same fault has two ids, 2003020301 normally and
    // 2003020300 with accessibility checks on, so keeping both shows which form was posted.
    static std::string reuses(int32_t result)
    {
        return idTypes(result, [](const ListedFinding &f) { return f.id == 2003020301 || f.id == 2003020300; });
    }
};

TEST_F(AccessKeyReuseTest, ReportsTheSecondUseOfAKeyIgnoringCase)
{
    // Matching ignores case beyond ASCII and works on whole characters. U+10428 and U+10429 are
    // D801 DC28 and D801 DC29 in UTF-16: they share their first unit, so comparing unit by unit
    // would wrongly report the last pair. A value may hold several keys separated by spaces, and
    // each is recorded.
    const struct {
        const char *name;
        std::u16string_view body;
        std::string posts;
    } cases[] = {
        {"three times", u"<a accesskey=s>1</a><a accesskey=s>2</a><a accesskey=s>3</a>", "2003020301:w"},
        {"other case", u"<a accesskey=s>1</a><a accesskey=S>2</a>", "2003020301:w"},
        {"several keys in one value", u"<a accesskey=\"a b\">1</a><a accesskey=\"c b\">2</a>", "2003020301:w"},
        {"different keys", u"<a accesskey=s>1</a><a accesskey=t>2</a>", ""},
        {"Latin-1 letter", u"<a accesskey=\"&#xE9;\">1</a><a accesskey=\"&#xC9;\">2</a>", "2003020301:w"},
        {"beyond Latin-1", u"<a accesskey=\"&#x436;\">1</a><a accesskey=\"&#x416;\">2</a>", "2003020301:w"},
        {"supplementary", u"<a accesskey=\"&#x10428;\">1</a><a accesskey=\"&#x10400;\">2</a>", "2003020301:w"},
        {"supplementary, other keys", u"<a accesskey=\"&#x10428;\">1</a><a accesskey=\"&#x10429;\">2</a>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reuses(runBody(c.body)), c.posts);
    }

    const int32_t result = runBody(u"<a accesskey=s>1</a><a accesskey=S>2</a><a accesskey=S>3</a>");
    const std::vector<ListedFinding> found = withIds(result, {2003020301});
    ASSERT_EQ(found.size(), 1u) << "once for each key as typed";
    EXPECT_EQ(found[0].text,
              "The accesskey \"S\" has already been used. Various problems may occur with usability "
              "and/or some user agents if the same accesskey is used more than once. To prevent these "
              "possible issues, accesskeys should be used only once. Note that Vantrel treats accesskeys "
              "as if they are not case-sensitive (like Firefox and Opera) but some user agents treat "
              "them as case-sensitive (like IE).");
    // The first link fills columns 1 to 20 and "<a accesskey=" the next 13, so the second link's
    // value starts at column 34.
    EXPECT_EQ(found[0].column, 34) << "at the value";
    EXPECT_EQ(categoryOf(result, 2003020301), "none");

    // With accessibility checks on, the other id replaces the first one and the finding gains a
    // category.
    accessibility();
    const int32_t access = runBody(u"<a accesskey=s>1</a><a accesskey=s>2</a>");
    EXPECT_EQ(reuses(access), "2003020300:w");
    EXPECT_EQ(categoryOf(access, 2003020300), "General Accessibility");
}

TEST_F(AccessKeyReuseTest, KeysBeyondLatin1AreKeptWhereProgramsSeeThem)
{
    // Only a b element runs this, so the next document, which has none, keeps its list intact for
    // inspection.
    tag(u"b", u"$accesskeyusedarray = '';");
    const int32_t result = runBody(u"<a accesskey=\"&#x436;\">1</a><a accesskey=\"&#x10428;\">2</a>");
    VariableStore *used = engineOf(result)->findVariable(u"accesskeyusedarray");
    ASSERT_TRUE(used && used->isArray());
    // Two entries for two links: the supplementary character is stored as one key, not as two
    // surrogates.
    ASSERT_EQ(used->array()->count(), 2u);
    EXPECT_EQ(u8(*used->getArrayItem(0)->stringSlot()), "\u0416") << "upper-cased";
    EXPECT_EQ(u8(*used->getArrayItem(1)->stringSlot()), "\U00010400");

    // A program that empties the list makes the keys new again.
    EXPECT_EQ(reuses(runBody(u"<a accesskey=\"&#x436;\">1</a><b>x</b><a accesskey=\"&#x436;\">2</a>")), "");
    // The same two links without the b between them, to show that emptying the list is what
    // silenced the run above.
    EXPECT_EQ(reuses(runBody(u"<a accesskey=\"&#x436;\">1</a><a accesskey=\"&#x436;\">2</a>")), "2003020301:w");
}

} // namespace
} // namespace vtl::test
