// The checks of elements, attributes and values of newer HTML versions, run from the programs of a
// small configuration: the version assumed without a DOCTYPE, raised in HTML5-family documents and
// reported once in older declared types, with their texts, ids and limits.
#include "rules/AttributeCheckJobTestUtil.h"
#include "rules/DocTypeLinesTestUtil.h"

#include "engine/ValEngineClass.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vtl::test {
namespace {

using namespace doctypeline;

// The bits of the document-type word that the version rules write.
constexpr uint32_t kVersionWordBits = 0x8940400;

class NewerVersionsTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        // HTML5, 5.1, 5.2 and 5.3 elements.
        tag(u"article", u"runProgram(62);");
        tag(u"section", u"runProgram(62);");
        tag(u"details", u"runProgram(68);");
        tag(u"dialog", u"runProgram(113);");
        tag(u"search", u"runProgram(118);");
        for (const char16_t *name : {u"input", u"meta"}) {
            const int32_t id = tag(name, u"", 2);
            for (const char16_t *attr : {u"placeholder", u"contextmenu", u"charset"})
                attribute(id, attr, u"runProgram(63);");
            attribute(id, u"srcset", u"runProgram(69);");
            attribute(id, u"nonce", u"runProgram(110);");
            for (const char16_t *attr : {u"is", u"popover"})
                attribute(id, attr, u"runProgram(119);");
            attribute(id, u"type",
                      u"$p = $typeprogram; if ($p == 96) { runProgram(96); } elseif ($p == 97) { "
                      u"runProgram(97); } elseif ($p == 112) { runProgram(112); } else { runProgram(65); }");
        }
    }

    // The findings of these checks (and of the strict element check run before the element
    // checks) as "id:t" (t: e, w or m), in store order (by place); the attributes of this
    // configuration take no values, which is reported too and left out here.
    static std::string posts(int32_t result) { return idTypes(result, isOurs); }

    static bool isOurs(const ListedFinding &f)
    {
        return f.type != 3 && f.text.find("attribute for this") == std::string::npos;
    }

    // The findings of these checks; the store sorts those at one place by its own order.
    static std::vector<ListedFinding> ours(int32_t result)
    {
        std::vector<ListedFinding> out;
        for (const ListedFinding &f : findings(result))
            if (f.line >= 1 && isOurs(f))
                out.push_back(f);
        return out;
    }

    // The texts of the findings holding the part, in the order of the ids (then texts).
    static std::string textsWith(int32_t result, const std::string &part)
    {
        std::vector<std::pair<int32_t, std::string>> found;
        for (const ListedFinding &f : ours(result))
            if (f.text.find(part) != std::string::npos)
                found.emplace_back(f.id, f.text);
        std::sort(found.begin(), found.end());
        std::string out;
        for (const auto &[id, text] : found)
            out += (out.empty() ? "" : " | ") + text;
        return out;
    }

    static uint32_t versionBits(int32_t result) { return engineOf(result)->docTypeFlags() & kVersionWordBits; }

    int32_t runTypeProgram(int32_t program, std::u16string_view body, std::u16string_view doctype)
    {
        giveProgram(5, u"$typeprogram = " + std::u16string(u8to16(std::to_string(program))) + u";");
        return runBody(body, doctype);
    }

    static std::u16string u8to16(const std::string &text) { return std::u16string(text.begin(), text.end()); }

    // The text of the first finding with the id; "missing" without one.
    static std::string textOf(int32_t result, int32_t id)
    {
        const MsgClass *m = messageWithId(result, id);
        return m ? u8(m->text) : "missing";
    }
};

TEST_F(NewerVersionsTest, ElementsByDocumentType)
{
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        std::string posts;
        uint32_t bits;
    } cases[] = {
        {"assumed once", kNone, u"<article>a</article><section>b</section>", "2009092400:m", 0x40400},
        {"5.1 after HTML5", kNone, u"<article>a</article><details>d</details>", "2009092400:m 2013052800:m", 0x140400},
        {"5.1 alone implies HTML5", kNone, u"<details>d</details><article>a</article>", "2013052800:m", 0x140400},
        {"5.3 implies all", kNone, u"<search>s</search><dialog>d</dialog><article>a</article>", "2018021907:m",
         0x8940400},
        {"HTML5 DOCTYPE rises silently", kHtml5, u"<dialog>d</dialog>", "", 0x940000},
        {"strict: an error per name", kHtml4Strict, u"<section>a</section><section>b</section><article>c</article>",
         "2014041800:e 2014041800:e", 0},
        {"transitional: a warning", kXhtml10Transitional, u"<section>a</section>", "2009092401:w", 0},
        {"strict 5.2 element", kXhtml10Strict, u"<dialog>a</dialog>", "2019061402:e", 0},
        {"XHTML 1.1: the strict check too", kXhtml11, u"<section>a</section>", "2009092401:w 2002071607:e", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t result = runBody(c.body, c.doctype);
        EXPECT_EQ(posts(result), c.posts);
        EXPECT_EQ(versionBits(result), c.bits);
    }
    const int32_t assumed = runBody(u"<article>a</article>", kNone);
    EXPECT_EQ(textOf(assumed, 2009092400),
              "Assuming this is an HTML5 document because the HTML5 element \"article\" was used.");
    EXPECT_EQ(engineOf(assumed)->docTypeFlags(), 0x40400u);
    EXPECT_EQ(textOf(runBody(u"<section>a</section>", kHtml4Strict), 2014041800),
              "The HTML5 element \"section\" was used but this does not appear to be an HTML5 document. This "
              "message is displayed only once.");
    EXPECT_EQ(textOf(runBody(u"<details>a</details>", kHtml4Transitional), 2013052801),
              "The HTML 5.1 \"details\" element was used but this does not appear to be an HTML 5.1 document. "
              "Perhaps the document type should be changed to HTML5 or higher? This message is displayed only once.");
    EXPECT_EQ(textOf(runBody(u"<search>a</search>", kNone), 2018021907),
              "Assuming this is an HTML 5.3 document because the HTML 5.3 (or expected to be HTML 5.3) \"search\" "
              "element was used.");
}

TEST_F(NewerVersionsTest, CheckNumberAndRefusedTagNames)
{
    // While the engine's check number is not clear, the 5.1 to 5.3 checks assume nothing aloud,
    // the HTML5 check still does; the level rises all the same.
    giveProgram(5, u"setValueInt(7, 12);");
    const int32_t quiet = runBody(u"<details>d</details><article>a</article>", kNone);
    EXPECT_EQ(posts(quiet), "");
    EXPECT_EQ(versionBits(quiet), 0x140400u);
    EXPECT_EQ(posts(runBody(u"<article>a</article>", kNone)), "2009092400:m");

    // From a text program the tag name is refused: nothing is said, the level still rises.
    giveProgram(5, u"");
    giveProgram(7, u"runProgram(62);");
    const int32_t refused = runBody(u"text", kNone);
    EXPECT_EQ(findingsWith(refused, "HTML5"), "");
    EXPECT_EQ(findingsWith(refused, "2013070200"),
              "The text validation tag name program generated an error while executing: 2013070200: cannot do this or "
              "use this function in this program type: getTagName()");
    EXPECT_EQ(versionBits(refused), 0x40400u);
    giveProgram(7, u"");
    EXPECT_EQ(posts(runBody(u"text", kHtml4Strict)), "");
}

TEST_F(NewerVersionsTest, Attributes)
{
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        std::string posts;
        uint32_t bits;
    } cases[] = {
        {"assumed, then the note once", kNone, u"<input placeholder=\"x\"><meta placeholder=\"y\">", "2009092500:m",
         0x40400},
        {"older type: mismatch and note", kHtml4Transitional, u"<input placeholder=\"x\"><input placeholder=\"y\">",
         "2009092501:w", 0},
        {"no note for these", kHtml5, u"<input contextmenu=\"m\"><meta charset=\"utf-8\">", "", 0x40000},
        {"5.1 raises", kHtml5, u"<input srcset=\"a.png\">", "", 0x140000},
        {"5.2 in an older type", kXhtml10Strict, u"<input nonce=\"n\">", "2016062803:w", 0},
        {"5.3 is", kNone, u"<input is=\"x-y\">", "2018021900:m", 0x8940400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t result = runBody(c.body, c.doctype);
        EXPECT_EQ(posts(result), c.posts);
        EXPECT_EQ(versionBits(result), c.bits);
    }

    // The notes that an HTML5 attribute was used are of a category every HTML5 page has: not listed by
    // default.
    const int32_t assumed = runBody(u"<input placeholder=\"x\">", kNone);
    EXPECT_EQ(textsWith(assumed, "placeholder"),
              "Assuming this is an HTML5 document because the HTML5 \"placeholder\" attribute for \"input\" was used.");
    EXPECT_EQ(categoryOfText(assumed, "[123]"), "missing");
    const int32_t older = runBody(u"<input placeholder=\"x\">", kHtml4Transitional);
    EXPECT_EQ(textOf(older, 2009092501),
              "[129] The HTML5 \"placeholder\" attribute for \"input\" was used but this does not appear to be an "
              "HTML5 document. Perhaps the document type should be changed to HTML5? This message is displayed only "
              "once.");
    EXPECT_EQ(categoryOf(older, 2009092501), "Document Type Mismatch");
    EXPECT_EQ(textsWith(runBody(u"<input is=\"x-y\" popover>", kNone), "HTML 5.3"),
              "Assuming this is an HTML 5.3 document because the HTML 5.3 \"is\" attribute for \"input\" was used.");

    // Bit 1 of the engine's state word makes the mismatch an error; message 129 off leaves it out.
    giveProgram(5, u"setValueInt(6, 1);");
    EXPECT_EQ(posts(runBody(u"<input placeholder=\"x\">", kHtml4Transitional)), "2013021900:e");
    giveProgram(5, u"");
    programFlag(129, false);
    programFlag(123, false);
    EXPECT_EQ(posts(runBody(u"<input placeholder=\"x\">", kHtml4Transitional)), "");
}

TEST_F(NewerVersionsTest, Values)
{
    const int32_t assumed = runTypeProgram(65, u"<input type=\"range\">", kNone);
    EXPECT_EQ(posts(assumed), "2009100802:m");
    EXPECT_EQ(textOf(assumed, 2009100802), "Assuming this is an HTML5 document because the \"type\" attribute for "
                                           "\"input\" is set to the HTML5 value \"range\".");
    EXPECT_EQ(versionBits(assumed), 0x40400u);
    const MsgClass *atValue = messageWithId(assumed, 2009100802);
    ASSERT_NE(atValue, nullptr);
    // At the value, after <input type=".
    EXPECT_EQ(atValue->location.charNum, 14);

    const int32_t older = runTypeProgram(65, u"<input type=\"range\"><input type=\"range\">", kHtml4Transitional);
    EXPECT_EQ(posts(older), "2009100803:w");
    EXPECT_EQ(textOf(older, 2009100803), "The HTML5 value \"range\" for the \"type\" attribute for \"input\" was "
                                         "used but this does not appear to be an HTML5 document. This message is "
                                         "displayed only once.");

    // Argument 0 (96): a warning even in a strict document, and no note; 97 adds the note, once
    // per name and value.
    EXPECT_EQ(posts(runTypeProgram(96, u"<input type=\"week\">", kXhtml10Strict)), "2013082904:w");
    const int32_t noted = runTypeProgram(97,
                                         u"<input type=\"week\"><input type=\"week\"><input type=\"month\">"
                                         u"<meta type=\"x\">",
                                         kHtml5);
    // Its notes are of the HTML 5.1 compatibility category: not listed by default.
    EXPECT_EQ(posts(noted), "");
    EXPECT_EQ(textsWith(noted, "[131]"), "");

    // Without a value: neither assumed nor reported, but the note counts the empty value.
    const int32_t bare = runTypeProgram(112, u"<input type><input type>", kNone);
    EXPECT_EQ(posts(bare), "");
    EXPECT_EQ(versionBits(bare), 0x940400u);
}

} // namespace
} // namespace vtl::test
