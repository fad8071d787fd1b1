// Checks 29, 30, 35, 36 and 38: what elements contain, run on documents read through the real
// token dispatch, with the findings each run posts.
#include "builtins/ContentCheckTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "rules/NativeChecks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr uint32_t kContentHtml401Transitional = 0x18114;
// The same number is written inside a program text in EndTagsOfEmptyElements, so the two must
// change together.
constexpr uint32_t kContentXhtml10Strict = 0x1A2;
constexpr uint32_t kContentXhtml11 = 0x160;
constexpr uint32_t kHtml5Declared = 0x40100;

using Check = int32_t (*)(CheckView, InterpreterW &, ErrorStoreW *, int32_t);

// One finding as "id type line: text" (type 1 error, 2 warning, 4 message).
using Noted = std::vector<std::string>;

// Offers two ways to run a check. posted() and atEnd() call the check function directly on an
// engine that has read the document up to a chosen point, which leaves its state open to
// inspection. runAs() runs a whole job in which a configured program calls runProgram(), and
// seenWith() then reads the listed findings from the result. The first form gives lines only, the
// second gives columns too.
class NativeContentChecksTest : public ContentCheckTest {
protected:
    void SetUp() override
    {
        ContentCheckTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        // These elements are added to the tag names of the configuration under a category that is
        // always active. Names such as "p" and "div", which the documents also use, are not in
        // this list.
        for (const char16_t *name :
             {u"font", u"address", u"blockquote", u"form",   u"map",      u"area",   u"noscript", u"script",
              u"h1",   u"h2",      u"em",         u"meter",  u"progress", u"output", u"svg",      u"math",
              u"br",   u"img",     u"pre",        u"strong", u"center",   u"ins",    u"blink"}) {
            NewItemRecord item;
            item.setName(name);
            item.set(category, 0, 0, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // What the check posts when run in the engine as it stands.
    Noted posted(ValEngineClass &engine, Check check)
    {
        // Findings from reading the document are dropped first, so the list returned holds only
        // what this one call of the check posts. Clearing also lifts a reached error limit, which
        // the test of flags and limits relies on.
        engine.store()->clear();
        in = engine.interpreter.get();
        // A check returns 0 even when it has findings to post; those go to the engine's store, not
        // into the return value.
        EXPECT_EQ(check(CheckView::of(*in), *in, &error, 0), 0);
        Noted out;
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            out.push_back(std::to_string(m.msgId) + " " + std::to_string(m.type) + " " +
                          std::to_string(m.location.lineNum) + ": " + u8(m.text));
        }
        return out;
    }

    // The findings of the check at the end tag; each trimmed to its first "chars" characters.
    Noted atEnd(std::initializer_list<std::u16string_view> lines, std::u16string_view tag, uint32_t docType,
                Check check, size_t chars = std::string::npos)
    {
        // The cut is made on the finished string, so "chars" counts the id, type and line as well
        // as the message. With the default value the string stays whole.
        Noted out = posted(atEndTag(lines, tag, docType), check);
        for (std::string &s : out)
            s = s.substr(0, chars);
        return out;
    }

    // A whole job of that document type; the result handle.
    int32_t runAs(std::initializer_list<std::u16string_view> lines, uint32_t docType)
    {
        const int32_t job = newJob({.lines = lines});
        // The document type must be set on the job before it is run, since the checks choose their
        // rules and wording by it.
        presetDocType(job, docType);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }

    // The job's findings whose text contains the part, as "id type line:column: text".
    static Noted seenWith(int32_t result, const std::string &part, size_t chars = std::string::npos)
    {
        // Filtering by a piece of the message keeps findings of other checks out of the
        // comparison. The piece has to be wording that the check under test uses and that the
        // other findings of the job lack.
        Noted out;
        for (const ListedFinding &f : findings(result))
            if (f.text.find(part) != std::string::npos)
                out.push_back((std::to_string(f.id) + " " + std::to_string(f.type) + " " + std::to_string(f.line) +
                               ":" + std::to_string(f.column) + ": " + f.text)
                                  .substr(0, chars));
        return out;
    }

    // The value -1000 marks a variable that does not exist, so that a missing counter cannot pass
    // for a counter at 0.
    static int32_t intOf(ValEngineClass &engine, std::u16string_view name)
    {
        VariableStore *v = engine.findVariable(name);
        return v ? v->readInt() : -1000;
    }

    // The flag is set on the validator, not on one job, so it holds for later runs in the same
    // test until it is set back.
    void setFlag(int32_t group, uint32_t mask, bool on) { VTLSetFlag(validator, group, mask, on ? 1 : 0); }
};

// --- 29: inline-only content

TEST_F(NativeContentChecksTest, InlineOnlyContentByDocumentType)
{
    // One row reads "document" up to the end tag named by "endTag" and runs the check there; the
    // list is empty where the content is allowed.
    struct Case {
        std::u16string_view document;
        std::u16string_view endTag;
        uint32_t docType;
        Noted expected;
    };
    // The first two rows hold the same "div" in a heading: an error in strict HTML 4.01, nothing
    // in transitional. The "b" beside it is inline and goes unreported. In HTML5 an "address" may
    // hold a "div" but not an "li", while strict HTML 4.01 refuses the "div" there too, under an
    // id of its own.
    const Case cases[] = {
        // A "p" start tag closes an open "p" element; a heading keeps its children.
        {u"<h1><div>x</div><b>y</b></h1>",
         u"h1",
         kHtml401Strict,
         {"2004070206 1 1: In a strict HTML 4.01 document, the \"div\" element may not be directly contained in a "
          "\"h1\" element."}},
        {u"<h1><div>x</div></h1>", u"h1", kContentHtml401Transitional, {}},
        // XHTML compares names with their case.
        {u"<p><SPAN>x</SPAN><span>y</span></p>",
         u"p",
         kContentXhtml10Strict,
         {"2004070206 1 1: In a strict XHTML 1.0 document, the \"SPAN\" element may not be directly contained in a "
          "\"p\" element."}},
        {u"<address><div>x</div><li>y</li></address>",
         u"address",
         kHtml5Declared,
         {"2004070206 1 1: The \"li\" element may not be contained in an \"address\" element. HTML5 allows flow "
          "content here except for: heading content, sectioning content, and \"header\", \"footer\", or \"address\" "
          "elements."}},
        {u"<h1><ul><li>y</li></ul></h1>",
         u"h1",
         kHtml5Declared,
         {"2004070206 1 1: The \"ul\" element may not be contained in a \"h1\" element. Only phrasing content is "
          "allowed. Phrasing content is the text of the document, as well as elements like \"a\", \"b\", \"em\", "
          "\"img\", \"object\", \"span\", \"strong\", and others."}},
        {u"<caption><table></table></caption>",
         u"caption",
         kContentHtml401Transitional,
         {"2012101900 1 1: In a transitional HTML 4.01 document, the \"table\" element may not be directly contained "
          "in a \"caption\" element. The \"caption\" element may contain only inline elements in this document type. "
          "Note: In HTML5, flow content is allowed in \"caption\"."}},
        {u"<address><div>x</div></address>",
         u"address",
         kHtml401Strict,
         {"2004070200 1 1: In a strict HTML 4.01 document, the \"div\" element may not be directly contained in an "
          "\"address\" element. The \"address\" element may contain only inline elements in this document type."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.document));
        // Whole texts are compared here, so the article before the element name ("a" or "an") and
        // the document type in the sentence are tested as well.
        EXPECT_EQ(atEnd({c.document}, c.endTag, c.docType, &checkInlineOnlyContent), c.expected);
    }
}

TEST_F(NativeContentChecksTest, InlineOnlyContentLocatesTheChildWithoutTheExtendedNote)
{
    ValEngineClass &engine = atEndTag({u"<h1>", u"  <ul><li>y</li></ul></h1>"}, u"h1", kHtml5Declared);
    // The option is changed after the document has been read and before the check runs, so it goes
    // to the engine directly. It takes away the closing sentence that explains phrasing content,
    // which the table above expects in full.
    setEngineOption(engine, 1001, 512, false);
    EXPECT_EQ(posted(engine, &checkInlineOnlyContent),
              Noted{"2004070206 1 2: The \"ul\" element may not be contained in a \"h1\" element. Only phrasing "
                    "content is allowed."});
}

// --- 30: block-only content

TEST_F(NativeContentChecksTest, BlockOnlyContentByParentAndDocumentType)
{
    // As in the test of inline-only content, the check runs at the named end tag; here the
    // container is judged both by what it holds and by what it lacks.
    struct Case {
        std::u16string_view document;
        std::u16string_view endTag;
        uint32_t docType;
        Noted expected;
    };
    // The middle part of the message is the same for the three containers. It starts after the
    // quoted container name and ends with "The ", so a row adds the name and the rest of the last
    // sentence.
    const char *contained = " element. It should be in a container element like \"address\", \"div\", \"p\", \"pre\", "
                            "a heading element, etc. The ";
    // Two findings are possible: a child that is not allowed, and no block-level child. A "span"
    // beside a "p" gives only the first, because the "p" meets the need for a block. A lone "b" in
    // a "map" or "noscript" gives both, as it is not allowed and does not count as a block. A
    // "script" alone is enough for the strict "body".
    const Case cases[] = {
        {u"<blockquote></blockquote>",
         u"blockquote",
         kHtml401Strict,
         {"2004070205 1 1: In a strict HTML 4.01 document, the \"blockquote\" element must directly contain at least "
          "one block-level element (such as \"p\", \"h1\", \"ol\", \"table\")."}},
        {u"<blockquote><span>a</span><p>b</p></blockquote>",
         u"blockquote",
         kHtml401Strict,
         {std::string("2019070901 1 1: In a strict HTML 4.01 document, the \"span\" element may not be directly "
                      "contained in a \"blockquote\"") +
          contained + "\"blockquote\" element may directly contain only block-level elements in this document type."}},
        {u"<body><script></script></body>", u"body", kHtml401Strict, {}},
        {u"<blockquote><span>a</span></blockquote>", u"blockquote", kContentHtml401Transitional, {}},
        {u"<blockquote><span>a</span></blockquote>", u"blockquote", kHtml5Declared, {}},
        {u"<map>\n<b>a</b></map>",
         u"map",
         kHtml401Strict,
         // The store lists by line: the map's own finding first.
         {"2004070204 1 1: In a strict HTML 4.01 document, the \"map\" element must directly contain at least one "
          "block-level element (such as \"p\", \"h1\", \"ol\", \"table\") or one \"area\" element.",
          std::string("2004070203 1 2: In a strict HTML 4.01 document, the \"b\" element may not be directly "
                      "contained in a \"map\"") +
              contained +
              "\"map\" element may directly contain only block-level elements or the \"area\" element in "
              "this document type."}},
        {u"<noscript>\n<b>a</b></noscript>",
         u"noscript",
         kHtml401Strict,
         {"2004070202 1 1: In a strict HTML 4.01 document, the \"noscript\" element must directly contain at least "
          "one block-level element (such as \"p\", \"h1\", \"ol\", \"table\").",
          std::string("2007090402 1 2: In a strict HTML 4.01 document, the \"b\" element may not be directly "
                      "contained in a \"noscript\"") +
              contained +
              "\"noscript\" element may directly contain only block-level elements or the \"del\", "
              "\"ins\", or \"script\" elements in this document type."}},
        // Not an XHTML 1.1 element: neither reported nor counted.
        {u"<blockquote><blink>a</blink></blockquote>",
         u"blockquote",
         kContentXhtml11,
         {"2004070205 1 1: In an XHTML 1.1 document, the \"blockquote\" element must directly contain at least one "
          "block-level element (such as \"p\", \"h1\", \"ol\", \"table\")."}},
    };
    // Each row reads its document into an engine of its own through atEnd(), so the rows do not
    // depend on one another.
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.document));
        EXPECT_EQ(atEnd({c.document}, c.endTag, c.docType, &checkBlockOnlyContent), c.expected);
    }
}

// --- 29 and 30 through runProgram in end-tag programs

TEST_F(NativeContentChecksTest, ContentChecksRunFromEndTagPrograms)
{
    tagProgram(u"h1", 2, u"runProgram(29);");
    tagProgram(u"blockquote", 2, u"runProgram(30);");
    const int32_t result = runAs({u"<h1><div>x</div></h1>", u"<blockquote><b>y</b></blockquote>"}, kHtml401Strict);
    // The 31 characters cover the id, type and position plus the first words. "2004070206 1 1:6: "
    // is 18 characters long, which leaves 13 for "In a strict H".
    EXPECT_EQ(seenWith(result, "directly contain", 31),
              (Noted{"2004070206 1 1:6: In a strict H", "2004070205 1 2:2: In a strict H",
                     "2019070901 1 2:14: In a strict "}));
}

// --- 35: block-level elements inside inline elements

TEST_F(NativeContentChecksTest, BlocksInsideInlineElementsAcrossTheDocument)
{
    // The check looks at the whole document at once, so one call in program 6 reports blocks on
    // any line. The tests of check 38 use the same program.
    giveProgram(6, u"runProgram(35);");
    struct Case {
        std::initializer_list<std::u16string_view> document;
        uint32_t docType;
        Noted expected;
    };
    // The number in brackets tells the two kinds of container apart: [30] with its own id for
    // "font", [28] with id -1 for "b". In "<font><b><div>" the tags before the "div" take 9
    // characters, so both findings stand at column 11, the "d" of the name.
    const Case cases[] = {
        {{u"<font>", u" <div>x</div></font>"},
         kHtml401Strict,
         {"2003053000 1 2:3: [30] Found a \"div\" element contained in a \"font\" element (with \"font\" start tag in "
          "line 1). Although this may appear to work in some browsers, it is not allowed by current HTML and XHTML "
          "standards. This may cause problems or unexpected page rendering for more standards compliant browsers. "
          "Possible solutions: 1. End the \"font\" tag before using the \"div\" tag. Depending on the correct usage "
          "of the ended element, you may be able to reopen it after using the \"div\" element; 2. Eliminate the "
          "\"div\" element; or 3. Reorder or swap the \"div\" and \"font\" tags."}},
        // Nested blocks are each reported; a warning without a strict DOCTYPE, no id without the global flag.
        {{u"<b><div>x<div>y</div></div></b>"},
         kContentHtml401Transitional,
         {"-1 2 1:5: [28] Found a \"div\" element contained in a \"b\" element (with",
          "-1 2 1:11: [28] Found a \"div\" element contained in a \"b\" element (wit"}},
        // Each inline container reports the block (the store orders the two at one place).
        {{u"<font><b><div>x</div></b></font>"},
         kHtml401Strict,
         {"-1 1 1:11: [28] Found a \"div\" element contained in a \"b\" element (with",
          "2003053000 1 1:11: [30] Found a \"div\" element contained in a \"font\" eleme"}},
        {{u"<a><div>x</div></a>"}, kHtml5Declared, {}},
        {{u"<a><div>x</div></a>"}, kHtml401Strict, {}},
        {{u"<span><svg><div>x</div></svg></span>"}, kHtml401Strict, {}},
        {{u"<math><span><div>x</div></span></math>"}, kHtml401Strict, {}},
        // Names in any case; foreign content passed over, what follows it still seen.
        {{u"<B><svg><div>x</div></svg><DIV>y</DIV></B>"},
         kContentHtml401Transitional,
         {"-1 2 1:28: [28] Found a \"DIV\" element contained in a \"B\" element (with"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(*c.document.begin()));
        // The closing bracket in the search text lets findings with [28] and with [30] through
        // alike.
        Noted found = seenWith(runAs(c.document, c.docType), "] Found a ");
        // Each finding as long as the text it is compared with.
        for (size_t i = 0; i < found.size() && i < c.expected.size(); ++i)
            found[i].resize(std::min(found[i].size(), c.expected[i].size()));
        // Comparing the lists also compares their lengths, so a missing or surplus finding still
        // fails even though the texts are cut. Taking the smaller size keeps a short text from
        // being padded.
        EXPECT_EQ(found, c.expected);
    }
}

// The table above expects nothing for the same anchor in strict HTML 4.01, where no program sets
// value 6. Once program 5 sets it to 1, the "div" in the anchor is reported there. HTML5 allows
// such content in an anchor, so that document stays without a finding.
TEST_F(NativeContentChecksTest, AnchorsContainBlocksOnlyInStandardsMode)
{
    giveProgram(5, u"setValueInt(6, 1);");
    giveProgram(6, u"runProgram(35);");
    // The cut at 50 characters ends just before the name of the container, so this line does not
    // test which container is named.
    EXPECT_EQ(seenWith(runAs({u"<a><div>x</div></a>"}, kHtml401Strict), "] Found a ", 50),
              Noted{"-1 1 1:5: [28] Found a \"div\" element contained in "});
    EXPECT_EQ(seenWith(runAs({u"<a><div>x</div></a>"}, kHtml5Declared), "] Found a "), Noted{});
}

TEST_F(NativeContentChecksTest, BlocksInsideInlineElementsFollowTheirProgramFlagsAndLimits)
{
    giveProgram(6, u"runProgram(35);");
    // The masks match the bracketed numbers of the messages: turning off 30 silences the "font"
    // finding and leaves the one for "b", and turning off 28 silences that one too.
    setFlag(1007, 30, false);
    EXPECT_EQ(seenWith(runAs({u"<font><b><div>x</div></b></font>"}, kHtml401Strict), "] Found a ", 4), Noted{"-1 1"});
    setFlag(1007, 28, false);
    EXPECT_EQ(seenWith(runAs({u"<font><b><div>x</div></b></font>"}, kHtml401Strict), "] Found a "), Noted{});
    // Both flags go back on before the next part; otherwise the empty store there would prove
    // nothing about the error limit.
    setFlag(1007, 30, true);
    setFlag(1007, 28, true);
    // With the error limit reached nothing is posted.
    ValEngineClass &engine = parsed({u"<font><b><div>x</div></b></font>"}, kHtml401Strict);
    engine.store()->clear();
    // The limit is set after the store is cleared, because clearing resets it. The last line of
    // the test shows this: posted() clears the store, and the same engine then gives both
    // findings.
    engine.store()->errorLimitReached = 1;
    checkBlockInInline(CheckView::of(*in), *in, &error, 0);
    EXPECT_EQ(engine.store()->count(), 0);
    EXPECT_EQ(posted(engine, &checkBlockInInline).size(), 2u);
}

// --- 36: end tags of empty elements

TEST_F(NativeContentChecksTest, EndTagsOfEmptyElements)
{
    // The check works on the current end tag, so it is called from the end-tag program of "br" and
    // not from a program for the whole document.
    tagProgram(u"br", 2, u"runProgram(36);");
    struct Case {
        std::u16string_view document;
        uint32_t docType;
        Noted expected;
    };
    // Column 11 is the "b" of "</br>": the text before the end tag takes 8 characters and "</" two
    // more.
    const Case cases[] = {
        {u"<p>a<br></br></p>",
         kHtml401Strict,
         {"2006042500 2 1:11: For better backward compatibility, HTML elements that should be empty (like \"br\") "
          "should not have end tags. Because this is an HTML and not an XHTML document, this end tag should be "
          "removed."}},
        {u"<p>a<BR></BR></p>", kHtml401Strict, {}},
        // A DOCTYPE that names neither HTML nor XHTML.
        {u"<p>a<br></br></p>", 0x2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.document));
        EXPECT_EQ(seenWith(runAs({c.document}, c.docType), "should be empty (like"), c.expected);
    }
    // A job's preset flags do not make XML mode; the start-validation program's do. In XML mode
    // the element must also be empty, and the advice is the minimized form.
    giveProgram(5, u"setValueInt(8, 0x1A2);");
    // One run gives both findings, and each is looked up by its own wording. The "b" between the
    // tags makes the element non-empty, reported at its start tag in column 6, while the end tag
    // is reported at column 12.
    const int32_t xhtml = runAs({u"<p>a<br>b</br></p>"}, kContentXhtml10Strict);
    EXPECT_EQ(seenWith(xhtml, "must be empty"), Noted{"-1 1 1:6: The \"br\" element must be empty but it's not."});
    EXPECT_EQ(seenWith(xhtml, "should be empty (like"),
              Noted{
                  "2005042700 2 1:12: For better backward compatibility, HTML elements that should be empty (like "
                  "\"br\") should not have end tags. For better compatibility and standards compliance, it is "
                  "recommended that this end tag be removed and the minimized tag syntax for empty elements be used "
                  "instead by adding a space and then a forward slash (\"/\") to the end of the start tag (<br />, or, "
                  "if there are attributes, <br ...attributes... />)."});
}

TEST_F(NativeContentChecksTest, EndTagOfAnEmptyElementOutsideATagProgramIsRefused)
{
    // Reading stops at a text, so there is no current tag for the check to ask about.
    ValEngineClass &engine = atText({u"<p>a<br></br>text</p>"}, u"text", kHtml401Strict);
    engine.store()->clear();
    // The error is reset first, so that the code read afterwards can only come from this call.
    error.set(0, u"");
    checkEmptyElementEndTag(CheckView::of(*in), *in, &error, 0);
    EXPECT_EQ(error.code(), 2013070200);
    StrStoreW text;
    error.getErrorText(text);
    // The error text has to name the function that failed, so that whoever wrote the program can
    // see which call was out of place.
    EXPECT_NE(u8(text).find("getTagName()"), std::string::npos) << u8(text);
    // A refused check posts nothing: the mistake is in the program, not in the document, so it
    // goes to the error object alone.
    EXPECT_EQ(engine.store()->count(), 0);
}

// --- 38: elements without text

TEST_F(NativeContentChecksTest, ElementsWithoutTextByKind)
{
    giveProgram(6, u"runProgram(38);");
    struct Case {
        std::initializer_list<std::u16string_view> document;
        Noted expected;
    };
    // The kinds differ in what counts as empty. A "p" is noted only with nothing at all inside: a
    // line break, a comment or an image is enough to keep it quiet. A heading or a "b" needs text,
    // so an image alone does not help. In the last row the outer "SPAN" has a class and is passed
    // over, while the "B" inside it is noted at column 36.
    const Case cases[] = {
        {{u"<p></p>"},
         {"2006050401 4 1:2: This \"p\" element is empty. Consider removing this element if it's not needed. To add "
          "margin space, use the \"margin\" CSS properties. This message is displayed up to 10 times."}},
        {{u"<p>", u"</p>"}, {}},
        {{u"<p><!-- c --></p>"}, {}},
        {{u"<p><img src=\"a.png\"></p>"}, {}},
        {{u"<h2><img src=\"a.png\"></h2>"},
         {"2006050402 2 1:2: This \"h2\" heading element contains no detectable text."}},
        {{u"<b><img src=\"a.png\"></b>"},
         {"2006050400 4 1:2: This \"b\" element contains no text and may be useless if it's not used with CSS or "
          "JavaScript. This element normally contains text. This message is displayed up to 5 times for this "
          "element."}},
        // The notes on meter and progress are of the HTML5 compatibility category: not listed by default.
        {{u"<meter></meter><meter></meter>"}, {}},
        {{u"<progress></progress>"}, {}},
        {{u"<output></output>"}, {}},
        {{u"<svg><b></b></svg>"}, {}},
        // Names in any case, nested ones too, in document order; foreign content passed over.
        {{u"<SPAN class=\"c\"><svg><b></b></svg><B><img src=\"a.png\"></B></SPAN>"},
         {"2006050400 4 1:36: This \"B\" element contains no text and may be useless if it's not used with CSS or "
          "JavaScript. This element normally contains text. This message is displayed up to 5 times for this "
          "element."}},
    };
    // This is the option that drops the explaining sentence from the inline-only findings; the
    // texts in the table are those given with it off.
    setFlag(1001, 512, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(*c.document.begin()));
        EXPECT_EQ(seenWith(runAs(c.document, kHtml5Declared), "This \""), c.expected);
    }
}

TEST_F(NativeContentChecksTest, ElementsWithoutTextCountPerKindAndName)
{
    giveProgram(6, u"runProgram(38);");
    // Each group goes one past its limit: eleven "p" elements against 10 findings, and six each of
    // "em" and "EM" against 5. That both spellings reach 5 shows that the count is kept by the
    // name as written.
    const int32_t result = runAs({u"<p></p><p></p><p></p><p></p><p></p><p></p><p></p><p></p><p></p><p></p><p></p>",
                                  u"<em></em><em></em><em></em><em></em><em></em><em></em>",
                                  u"<EM></EM><EM></EM><EM></EM><EM></EM><EM></EM><EM></EM>"},
                                 kHtml5Declared);
    EXPECT_EQ(countWithId(result, 2006050401), 10);
    EXPECT_EQ(seenWith(result, "This \"em\" element").size(), 5u);
    EXPECT_EQ(seenWith(result, "This \"EM\" element").size(), 5u);
    // The category is stored beside the message, not in its text, so it has to be read from the
    // stored finding itself.
    EXPECT_EQ(findingWithId(result, 2006050401).text.find("Useless"), std::string::npos);
    const MsgClass *first = resultObject(result)->messages->findByMsgId(2006050401);
    // The pointer is used on the next line, so the test must stop here if the finding is absent.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(u8(first->categoryText()), "Useless or Possibly Useless");
}

TEST_F(NativeContentChecksTest, ElementsWithoutTextTakeCategoryNamesFromVariables)
{
    // The variables are set ahead of runProgram(38) in the same program, because the check reads
    // them while it runs.
    giveProgram(6, u"$PUSELESSCAT = \"Unused\"; $GENCOMPATHTML5 = \"\"; runProgram(38);");
    const int32_t result = runAs({u"<p></p><meter></meter>"}, kHtml5Declared);
    const MsgStoreW &messages = *resultObject(result)->messages;
    ASSERT_NE(messages.findByMsgId(2006050401), nullptr);
    EXPECT_EQ(u8(messages.findByMsgId(2006050401)->categoryText()), "Unused");
    // An empty variable leaves the default, whose notes (the HTML5 compatibility category) are not
    // listed by default.
    EXPECT_EQ(messages.findByMsgId(2011090502), nullptr);
}

TEST_F(NativeContentChecksTest, SetAsideFindingsDoNotCountAgainstTheLimit)
{
    // Six "em" elements are one more than the limit of 5 for a name, so a count left over from the
    // first run would show up as fewer findings in the second.
    ValEngineClass &engine = parsed({u"<em></em><em></em><em></em><em></em><em></em><em></em>"}, kHtml5Declared);
    engine.store()->clear();
    // With this flag on, the findings of the check are set aside and the store stays empty.
    engine.store()->storeFlags |= MsgStoreW::kForcedOnly;
    checkElementsWithoutText(CheckView::of(*in), *in, &error, 0);
    EXPECT_EQ(engine.store()->count(), 0);
    // Zero means that the counter exists and was not moved; a missing variable would read as
    // -1000.
    EXPECT_EQ(intOf(engine, u"emcontainsnotext_msgcount"), 0);
    engine.store()->storeFlags &= ~MsgStoreW::kForcedOnly;
    EXPECT_EQ(posted(engine, &checkElementsWithoutText).size(), 5u);
    // The counter reaches 6 with only 5 findings posted: the sixth "em" is still counted when its
    // finding is held back.
    EXPECT_EQ(intOf(engine, u"emcontainsnotext_msgcount"), 6);
}

TEST_F(NativeContentChecksTest, EmptyElementsWithAClassOrIdAreNotNoted)
{
    // These four elements also get a program of their own, which runs check 21 beside the check 38
    // of the whole document, so the list below shows what the two give together.
    for (const char16_t *tag : {u"span", u"i", u"a", u"h2"})
        tagProgram(tag, 1, u"runProgram(21);");
    giveProgram(6, u"runProgram(38);");
    // A class or id is a hook of style sheets, scripts or links: the heading anchors of the
    // documentation tools, icons, anchors. A heading still needs its text.
    const int32_t result =
        runAs({u"<span class=\"x\"></span><span id=\"intro\"></span><span></span><span></span>",
               u"<span></span><span></span>", u"<a href=\"#t\"><i class=\"fa fa-bars\"></i></a><a id=\"t\"></a>",
               u"<h2 id=\"h\"></h2>"},
              kHtml5Declared);
    EXPECT_EQ(seenWith(result, "This \"", 80),
              (Noted{"2016042900 4 1:49: This \"span\" element is empty and may be useless if it's not u",
                     "2016042900 4 1:62: This \"span\" element is empty and may be useless if it's not u",
                     "2016042900 4 2:2: This \"span\" element is empty and may be useless if it's not us",
                     "2006050402 2 4:2: This \"h2\" heading element (with id=\"h\") contains no detectable"}));
}

TEST_F(NativeContentChecksTest, AccessibilityFormsOfHeadingsAndLabels)
{
    giveProgram(6, u"runProgram(38);");
    // The three flags turn on the accessibility forms, which come on top of the ordinary findings:
    // the heading and the label are each listed twice, once as an error and once in the usual
    // milder form.
    setFlag(1021, 0x100000, true);
    setFlag(1035, 0x1, true);
    setFlag(1035, 0x2, true);
    const int32_t result = runAs({u"<h1></h1>", u"<label></label>"}, kHtml5Declared);
    EXPECT_EQ(seenWith(result, "contains no ", 40),
              // The WCAG 2 error is posted first; the store lists the warning first at one place.
              (Noted{"2006050402 2 1:2: This \"h1\" heading elem", "2011020901 1 1:2: This \"h1\" heading elem",
                     "2011031702 1 2:2: This \"label\" element c", "2006050400 4 2:2: This \"label\" element c"}));
    EXPECT_NE(findingWithId(result, 2011031702)
                  .text.find(
                      "It should contain an appropriate text label. [A, 4.1.2; F68, H44]. Visit "
                      "https://www.w3.org/TR/WCAG20-TECHS/F68.html and https://www.w3.org/TR/WCAG20-TECHS/H44.html for "
                      "more information."),
              std::string::npos);
    // Without this flag the label is still an error, but under another id and with a text that
    // ends before the success criterion and the links. The second job is needed because the flag
    // acts on new runs, not on a result already made.
    setFlag(1035, 0x1, false);
    const int32_t older = runAs({u"<label></label>"}, kHtml5Declared);
    EXPECT_EQ(findingWithId(older, 2011031703).text,
              "This \"label\" element contains no text. It should contain an appropriate text label.");
}

} // namespace
} // namespace vtl::test
