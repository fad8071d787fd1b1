// runProgram 4096 from the end-tag program of links: texts that say nothing, one text for links to
// different targets, skip links, URLs in the text, and the texts kept for the programs.
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "language/VariableArray.h"
#include "options/OptionFlags.h"

#include <string>

namespace vtl::test {
namespace {

constexpr char16_t kPage[] = u"http://example.com/site/page.html";

class LinkTextTest : public ConfiguredProgramsTest {
protected:
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        NewItemRecord item;
        item.setName(u"a");
        // The new "a" borrows its category from the record of "p", which therefore has to be in
        // the store already; the base SetUp sees to that.
        item.set(tagItem(u"p")->category, 0, 0, -1, -1, -1);
        store().addItem(CfgStore::kTagNames, item);
        // The element tree keeps the link's attributes once check 21 copied them.
        onStartTag(u"a", u"runProgram(21);");
        // The check hangs on the end tag because the text of the link is complete only there. It
        // also needs the attributes that the start-tag program above has kept.
        onEndTag(u"a", u"runProgram(4096);");
        // All options that the tests use start off, so each test turns on just what it names and
        // the defaults play no part.
        for (const OptionFlag flag : {optflag::kSearchEngineAdvice, optflag::kAccessibility, optflag::kWcag20,
                                      optflag::kWcag10, optflag::kClf20, optflag::kMobileAdvice})
            option(flag, false);
    }

    void option(OptionFlag flag, bool on = true)
    {
        // A refused flag is reported here, but the assertion leaves only this helper; the calling
        // test goes on.
        ASSERT_EQ(VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0), 0);
    }

    void links(std::u16string_view body)
    {
        result = run({.fileName = kPage,
                      .lines = {u"<!DOCTYPE html><html><head><title>t</title></head><body>", body, u"</body></html>"}});
    }

    size_t countOf(int32_t id) const { return allWithId(id).size(); }

    std::string arrayText(std::u16string_view name) const
    {
        const VariableStore *array = variable(name);
        std::string out;
        // Items are joined with "|", and one that is not a string shows as "?". A missing array
        // gives "" just like an empty one, so a test that needs to know that no array was made
        // asks variable() instead.
        for (uint32_t i = 0; array && array->isArray() && i < array->array()->count(); ++i) {
            const VariableStore *item = array->getArrayItem(static_cast<int32_t>(i));
            out += (out.empty() ? "" : "|") + (item && item->isString() ? u8(*item->stringSlot()) : "?");
        }
        return out;
    }
};

TEST_F(LinkTextTest, TextsThatSayNothing)
{
    option(optflag::kAccessibility);
    option(optflag::kSearchEngineAdvice);
    // The same words come in two spellings: "Click here!" three times and "click  HERE" once. All
    // four are posted because each spelling has its own limit of three; one common limit would
    // have given 3.
    links(u"<a href=a.html>Click here!</a><a href=a.html>click  HERE</a><a href=a.html>Click here!</a>"
          u"<a href=a.html>Click here!</a>");
    // Counted by the letters as written: "clickHERE" has its own three.
    EXPECT_EQ(countOf(2018040203), 4u);
    EXPECT_EQ(countOf(2018040202), 4u);
    const PostedMessage access = withId(2018040203);
    EXPECT_EQ(
        access.text,
        "Link text should be more descriptive than simply \"Click here!\". Using \"Click here!\" for the link text "
        "may cause accessibility problems. For example, visually impaired users often view a list of links "
        "contained on a page, and links named \"click here\" are not useful (imagine viewing a list of links "
        "contained on a page, and there are 10 different links named \"click here\", with no other descriptive "
        "information). Furthermore, poor link text is bad for SEO and may be considered bad style. This message "
        "for \"Click here!\" is displayed up to 3 times.");
    EXPECT_EQ(access.category, "General Accessibility");
    EXPECT_EQ(access.line, 2);
    // The start tag takes 15 characters, so the text begins in column 16.
    EXPECT_EQ(access.column, 16) << "at the link text";
    const PostedMessage search = withId(2018040202);
    EXPECT_EQ(search.text, "Link text is important for SEO and should probably be more descriptive than simply \"Click "
                           "here!\". Furthermore, poor link text may also cause accessibility issues. This message for "
                           "\"Click here!\" is displayed up to 3 times.");
    EXPECT_EQ(search.category, "Search Engine");

    // Case and closing punctuation do not matter, and a soft hyphen inside a word is ignored. The
    // space does count here: "Gohere" is not "go here". The whole text has to match, so "Read more
    // about links" passes. The message may name another phrase than the one written, as "this
    // link" is reported as "click here".
    const struct {
        std::u16string_view body;
        const char *phrase; // null: nothing
    } cases[] = {
        {u"<a href=a.html>Go here</a>", "\"go here\""},        {u"<a href=a.html>Gohere</a>", nullptr},
        {u"<a href=a.html>Read more...</a>", "\"read more\""}, {u"<a href=a.html>this link</a>", "\"click here\""},
        {u"<a href=a.html>Mo&shy;re</a>", "\"more\""},         {u"<a href=a.html>Read more about links</a>", nullptr},
    };
    // With search engine advice off, the finding to look for is 2003012203 and no longer the two
    // ids above.
    option(optflag::kSearchEngineAdvice, false);
    for (const auto &c : cases) {
        links(c.body);
        SCOPED_TRACE(u8(c.body));
        EXPECT_EQ(countOf(2003012203), c.phrase ? 1u : 0u);
        if (c.phrase) {
            EXPECT_NE(withId(2003012203).text.find(std::string("links named ") + c.phrase), std::string::npos);
        }
    }
}

TEST_F(LinkTextTest, OneTextForDifferentTargets)
{
    option(optflag::kAccessibility);
    option(optflag::kWcag20);
    // The spaces inside the second link are there to be trimmed; both texts have to arrive as
    // "Home" to be compared as equal.
    links(u"<a href=a.html>Home</a> <a href=\"b.html\"> Home </a>");
    EXPECT_EQ(withId(2012031402).text,
              "The link text \"Home\" has already been used to link to a different resource "
              "(http://example.com/site/a.html). If more than one link on a page shares the same link text, then those "
              "links should point to the same resource to avoid user confusion. If two or more links refer to "
              "different resources but share the same link text, then specify unique values for the \"title\" "
              "attributes of each \"a\" element to distinguish the links. Visit "
              "https://www.w3.org/TR/WCAG20-TECHS/H30.html for more information. [A, 1.1.1; H30] [A, 2.4.4; H30] "
              "[AAA, 2.4.9; H30].");
    EXPECT_EQ(withId(2012031402).type, 1) << "an error";
    EXPECT_EQ(arrayText(u"wcag13p1linktext"), "Home|Home");
    EXPECT_EQ(arrayText(u"wcag13p1hrefvalue"), "http://example.com/site/a.html|http://example.com/site/b.html");
    EXPECT_EQ(intVariable(u"wcag13p1num"), 2);

    // Titles excuse a shared text only when both links have one and they differ by more than case.
    // Targets are compared without case, and links with no href or an empty one do not take part.
    // In the last body the links to c.html and d.html are each reported once, which makes 2;
    // "News" shares a target but not a text.
    const struct {
        std::u16string_view body;
        size_t posts;
    } cases[] = {
        {u"<a href=a.html title=One>Home</a><a href=b.html title=Two>home</a>", 0},
        {u"<a href=a.html title=One>Home</a><a href=b.html title=one>home</a>", 1},
        {u"<a href=a.html title=One>Home</a><a href=b.html>HOME</a>", 1},
        {u"<a href=a.html>Home</a><a href=A.HTML>Home</a>", 0},
        {u"<a href=a.html>Home</a><a>Home</a><a href=\"\">Home</a>", 0},
        {u"<a href=a.html>Home</a><a href=a.html>News</a><a href=c.html>Home</a><a href=d.html>Home</a>", 2},
    };
    for (const auto &c : cases) {
        links(c.body);
        EXPECT_EQ(countOf(2012031402), c.posts) << u8(c.body);
    }

    // A text of 80 characters or more is left out of the message.
    const std::u16string longText(80, u'x');
    links(u"<a href=a.html>" + longText + u"</a><a href=b.html>" + longText + u"</a>");
    EXPECT_TRUE(
        withId(2012031402)
            .text.starts_with(
                "The link text has already been used to link to a different resource (http://example.com/site/a.html)."));

    // WCAG 1.0 speaks beside WCAG 2; without either, the general form.
    option(optflag::kWcag10);
    // WCAG 2 is still on from the start of the test, so both forms are expected together and the
    // general one has to be silent.
    links(u"<a href=a.html>Home</a><a href=b.html>Home</a>");
    EXPECT_EQ(countOf(2012031402), 1u);
    EXPECT_TRUE(withId(2003121801).text.ends_with("for more information. [P2, 13.1]."));
    EXPECT_EQ(countOf(2003121800), 0u);
    option(optflag::kWcag10, false);
    option(optflag::kWcag20, false);
    links(u"<a href=a.html>Home</a><a href=b.html>Home</a>");
    EXPECT_TRUE(withId(2003121800).text.ends_with("H30.html for more information."));
    // The same fault is an error under WCAG 2 but only a warning in the general form.
    EXPECT_EQ(withId(2003121800).type, 2) << "a warning";
}

TEST_F(LinkTextTest, SkipLinksUrlsAndTheTextsKept)
{
    option(optflag::kAccessibility);
    option(optflag::kMobileAdvice);
    // "Skipping" begins with the same letters but is no skip link, so the count is 2. The message
    // still comes only once.
    links(u"<a href=#m>Skip to content</a><a href=#n>skip TO menu</a><a href=#o>Skipping</a>");
    EXPECT_EQ(intVariable(u"accwcag20_241_skiptolink_count"), 2);
    EXPECT_EQ(countOf(2018083100), 1u);
    EXPECT_EQ(withId(2018083100).text,
              "If this is a skip link for accessibility purposes then ensure that it works on mobile devices. Visit "
              "https://webaim.org/techniques/skipnav/ for more information and possible solutions. This message is "
              "displayed only once.");
    // The kept texts lose their spaces but not their case.
    EXPECT_EQ(arrayText(u"compressedlinktextarray"), "Skiptocontent|skipTOmenu|Skipping");

    // Six links show the limit of five. The scheme is in capitals to show that it is found in any
    // case.
    std::u16string urls;
    for (int i = 0; i < 6; ++i)
        urls += u"<a href=x" + number(i) + u".html>See HTTPS://example.com/" + number(i) + u"</a>";
    links(urls + u"<a href=y.html>mailto without a colon</a>");
    EXPECT_EQ(countOf(2003041000), 5u);
    EXPECT_TRUE(withId(2003041000).text.ends_with("nntp:, and mailto:. This message is displayed up to 5 times."));

    // Common Look and Feel alone: the texts are kept and compared, the others stay silent.
    option(optflag::kAccessibility, false);
    option(optflag::kClf20);
    links(u"<a href=a.html>Click here</a><a href=b.html>Click here</a><a href=#s>Skip to content</a>");
    EXPECT_EQ(arrayText(u"compressedlinktextarray"), "Clickhere|Clickhere|Skiptocontent");
    EXPECT_EQ(countOf(2003121800), 1u);
    EXPECT_EQ(countOf(2018040203), 0u);
    // The one skip link is not counted without the accessibility option: -999 is read back where
    // the count would have been 1.
    EXPECT_EQ(intVariable(u"accwcag20_241_skiptolink_count"), -999);

    // With none of the three options the check does nothing.
    option(optflag::kClf20, false);
    links(u"<a href=a.html>Click here</a>");
    // Not even an empty array is made, so programs cannot count on the variable being there.
    EXPECT_EQ(variable(u"compressedlinktextarray"), nullptr);

    // Letters beyond ASCII are kept (and the Latin-1 signs among them); a text of more letters
    // than are gathered at a time is kept whole.
    option(optflag::kClf20);
    links(u"<a href=#p>P\u00e1gina 2: \u03a9mega &amp; \u00d7!</a><a href=#q>" + std::u16string(130, u'a') +
          u" b9</a>");
    // Spaces, digits and ASCII punctuation are dropped: "2:", "&" and "!" go, while the
    // multiplication sign stays. The second text keeps its 130 letters and the "b", and loses only
    // the space and the 9.
    EXPECT_EQ(arrayText(u"compressedlinktextarray"), "P\u00e1gina\u03a9mega\u00d7|" + std::string(130, 'a') + "b");
}

} // namespace
} // namespace vtl::test
