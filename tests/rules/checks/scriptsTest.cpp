// runProgram 32768 from the end-tag programs of script and style elements: the advice against
// inline scripts, and on comments around their content in XHTML and HTML documents.
#include "builtins/ConfiguredProgramsTestUtil.h"
#include "rules/DocTypeLinesTestUtil.h"

#include "options/OptionFlags.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace vtl::test {
namespace {

using namespace doctypeline;

constexpr int32_t kInlineScriptId = 2011020801;
// The ids that posts() lets through; one left out would go unnoticed by the cases. Their order
// here has no effect, because posts() keeps the order of the findings. The advice on missing
// comments has one id per kind of element: 2002080602 for script, 2002080601 for style and
// 2002080600 for others such as span.
constexpr int32_t kScriptContentIds[] = {kInlineScriptId, 2003021402, 2003021401, 2003021400,
                                         2012070504,      2002080602, 2002080601, 2002080600};

// Puts the check on the end tags of script, style and span, the last standing for any other
// element. page() runs a document and leaves it in result, and posts() boils its findings down to
// a short string.
class ScriptContentTest : public ConfiguredProgramsTest {
protected:
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        // Each item is added before onEndTag and onStartTag refer to it by name.
        for (const char16_t *name : {u"script", u"style", u"span"}) {
            NewItemRecord item;
            item.setName(name);
            // The category is borrowed from the p item, so the base configuration must contain a
            // tag named p.
            item.set(tagItem(u"p")->category, 0, 0, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
            // The check judges the element's content, which has been read in full only when the
            // end tag is reached.
            onEndTag(name, u"runProgram(32768);");
            // The element tree keeps the start tag's attributes for the end tag to read.
            onStartTag(name, u"runProgram(21);");
        }
        // Short texts by default. The last part of HtmlDocuments turns the extended ones on again,
        // and 0 is the return value for success.
        ASSERT_EQ(VTLSetFlag(validator, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, 0), 0);
    }

    void page(std::u16string_view doctype, std::u16string_view head, std::u16string_view body = u"")
    {
        result = run({.lines = {doctype, u"<html><head><title>t</title>", head, u"</head><body><p>", body,
                                u"</p></body></html>"}});
    }

    // The findings of the check as "id:t", t the type letter, in store order (errors, warnings,
    // comments, messages).
    std::string posts() const
    {
        std::string out;
        // The low three bits of the type pick the letter: 1 gives e, 2 gives w, 3 gives c and 4
        // gives m. A warning is thus written as "2002080602:w".
        for (const PostedMessage &m : posted())
            if (std::find(std::begin(kScriptContentIds), std::end(kScriptContentIds), m.id) !=
                std::end(kScriptContentIds))
                out += (out.empty() ? "" : " ") + std::to_string(m.id) + ":" + "?ewcm"[m.type & 7];
        return out;
    }
};

TEST_F(ScriptContentTest, HtmlDocuments)
{
    // Uncommented content draws a warning for each element, the inline advice a single message per
    // document. JSON data is spared the advice when the type matches in any letter case, but a
    // parameter such as charset ends that exemption. Content of white space alone counts as empty.
    const struct {
        const char *name;
        std::u16string_view head;
        // The whole expected output of posts(). Warnings stand before messages, so the advice
        // comes last even when the first script caused it.
        std::string posts;
    } cases[] = {
        {"inline script", u"<script type=\"text/javascript\">var a = 1;</script>", "2002080602:w 2011020801:m"},
        {"two scripts, one advice", u"<script>a();</script><script>b();</script>",
         "2002080602:w 2002080602:w 2011020801:m"},
        {"in a comment", u"<script>  <!-- a(); --></script>", "2011020801:m"},
        {"JSON data", u"<script type=\"APPLICATION/LD+JSON\">{}</script>", "2002080602:w"},
        {"JSON with a parameter", u"<script type=\"application/json; charset=utf-8\">{}</script>",
         "2002080602:w 2011020801:m"},
        {"empty", u"<script src=\"a.js\"></script><script> \t </script>", ""},
        {"style", u"<style>p { color: red }</style>", "2002080601:w"},
        {"style in a comment", u"<style><!-- p { color: red } --></style>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(kHtml4Transitional, c.head);
        EXPECT_EQ(posts(), c.posts);
    }

    page(kHtml4Transitional, u"<script>\n  var a = 1;</script><script>b();</script>");
    // Both scripts are counted although the advice is posted for the first one only.
    EXPECT_EQ(intVariable(u"avoidscriptsourceindoc_msgcount"), 2);
    // The underscore at the end is needed because inline is a C++ keyword.
    const PostedMessage inline_ = withId(kInlineScriptId);
    EXPECT_EQ(inline_.text, "If possible, avoid inline scripts and use the \"src\" attribute to keep script content in "
                            "separate files. This message is displayed only once.");
    EXPECT_EQ(inline_.category, "Good Style");
    EXPECT_EQ(inline_.line, 4);
    EXPECT_EQ(inline_.column, 3) << "at the first character that is not white space";
    // The closing sentences about external script files belong to script alone; the SPAN text
    // below ends before them.
    EXPECT_EQ(withId(2002080602).text,
              "It is recommended (and common practice for HTML (not XHTML) documents) that text contained in a "
              "\"script\" element be enclosed in a comment (<!-- ... -->) for better backward compatibility with older "
              "(and not often used anymore) pre HTML 3.2 browsers that do not support the \"script\" element. This "
              "prevents them from actually displaying the element's content. For example, use something like "
              "<script><!-- ... --></script>. For maximum compatibility, it is recommended that scripts (especially "
              "longer scripts) be placed in an external script file and that the \"src\" attribute be used to specify "
              "the location of the external script. However, this is not as important for HTML documents as it is for "
              "XHTML documents.");

    // Any other element: the tag name as written, no script sentences.
    page(kHtml4Transitional, u"", u"<SPAN>text</SPAN>");
    // The configured item is named span, so "SPAN" in the text shows that the name is taken from
    // the document.
    EXPECT_TRUE(
        withId(2002080600)
            .text.starts_with(
                "It is recommended (and common practice for HTML (not XHTML) documents) that text contained in a \"SPAN\" "
                "element be enclosed in a comment (<!-- ... -->)"));
    // Checking the end of the text proves that no sentence about external files follows.
    EXPECT_TRUE(withId(2002080600).text.ends_with("use something like <SPAN><!-- ... --></SPAN>."));

    // A check number whose numbered message is on holds the comment advice back; one whose message
    // is off leads its text.
    giveProgram(5, u"setValueInt(7, 12);");
    // With 12 as the check number and its message still on, 2002080602 is missing, while the
    // inline advice comes through as before.
    page(kHtml4Transitional, u"<script>a();</script>");
    EXPECT_EQ(posts(), "2011020801:m");
    // Switches message 12 off, so the next run posts the comment advice again.
    ASSERT_EQ(VTLSetFlag(validator, 1007, 12, 0), 0);
    page(kHtml4Transitional, u"<script>a();</script>");
    // "[12] " takes 5 characters and "It is recommended" 17, which makes the 22 compared.
    EXPECT_EQ(withId(2002080602).text.substr(0, 22), "[12] It is recommended");
    // Takes the check number away again, or the run below would still carry it.
    giveProgram(5, u"");

    // The extended note of the inline advice.
    ASSERT_EQ(VTLSetFlag(validator, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, 1), 0);
    page(kHtml4Transitional, u"<script>a();</script>");
    // The fragment reaches from the end of one short sentence to the start of the next, which
    // shows that the note is inserted between them and not added at the end.
    EXPECT_NE(withId(kInlineScriptId)
                  .text.find("files. Using external script documents (instead of embedding script content "
                             "directly into pages) is better design and has other benefits (like allowing "
                             "for script caching). This message"),
              std::string::npos);
}

TEST_F(ScriptContentTest, XhtmlDocuments)
{
    // The reverse of HTML: here a comment around the content is what draws the warning, and plain
    // content passes. The inline advice for scripts is the same in both.
    const struct {
        const char *name;
        std::u16string_view head;
        std::string posts;
    } cases[] = {
        {"plain script", u"<script type=\"text/javascript\">var a = 1;</script>", "2011020801:m"},
        {"script in a comment", u"<script type=\"text/javascript\"><!-- var a = 1; --></script>",
         "2003021402:w 2011020801:m"},
        {"style in a comment", u"<style type=\"text/css\"><!-- p { color: red } --></style>", "2003021401:w"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(kXhtml10Strict, c.head);
        EXPECT_EQ(posts(), c.posts);
    }
    // An HTML5 document served as XML: an error for any element.
    result = run({.lines = {u"<!DOCTYPE html><html><head><title>t</title><script><!-- a(); --></script></head>",
                            u"<body><p>x</p></body></html>"},
                  .headers = {u"Content-Type: application/xhtml+xml"}});
    // The Content-Type header makes this document XML. The finding is then an error with id
    // 2012070504, in place of the warning 2003021402 that the XHTML 1.0 page gets for a commented
    // script.
    EXPECT_EQ(posts(), "2012070504:e 2011020801:m");

    // Runs the style case once more to compare its text, which speaks of style information and an
    // external style sheet.
    page(kXhtml10Strict, u"<style type=\"text/css\"><!-- p { color: red } --></style>");
    EXPECT_EQ(withId(2003021401).text,
              "In XHTML documents (that are correctly treated as XHTML), style and script content must NOT be in a "
              "comment because it technically means that the browser will see it as a comment and not as actual style "
              "or script content (though browsers may be forgiving about this). For maximum compatibility, the style "
              "information should be in an external style sheet. The next best option for XHTML documents is to NOT "
              "put the style information in a comment (because using comments will not work when an XHTML document is "
              "correctly treated as XHTML).");
}

TEST_F(ScriptContentTest, OnlyInEndTagPrograms)
{
    // Replaces the programs SetUp gave span: the check moves to the start tag, and the end tag
    // must no longer call it, or its findings would blur the result.
    onStartTag(u"span", u"runProgram(32768);");
    onEndTag(u"span", u"$ended = 1;");
    page(kHtml4Transitional, u"", u"<span>x</span>");
    EXPECT_TRUE(anyPostedWith("cannot do this or use this function in this program type: runProgram(32768)"))
        << allTexts();
    // The refused call posts none of the check's own findings.
    EXPECT_EQ(posts(), "");
}

} // namespace
} // namespace vtl::test
