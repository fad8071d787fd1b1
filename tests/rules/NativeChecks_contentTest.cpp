// Checks 29, 30, 35, 36 and 38: what elements contain, run on documents read through the real
// token dispatch, with the findings each run posts.
#include "builtins/ContentCheckTestUtil.h"

#include "core/ErrorStoreW.h"
#include "rules/NativeChecks.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr uint32_t kHtml401Transitional = 0x18114;
constexpr uint32_t kXhtml10Strict = 0x1A2;
constexpr uint32_t kXhtml11 = 0x160;
// These are the bits 0x40000 and 0x100, the same pair that the support test lists as HTML5.
constexpr uint32_t kHtml5Declared = 0x40100;

using Check = int32_t (*)(InterpreterW &, ErrorStoreW *, int32_t);

// One finding as "id type line: text" (type 1 error, 2 warning, 4 message).
using Seen = std::vector<std::string>;

// Runs a check function directly on an engine that has been stopped at an end tag, instead of
// calling it from a program, and compares the complete list of findings.
class NativeContentChecksTest : public ContentCheckTest {
protected:
    void SetUp() override
    {
        ContentCheckTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        // The names are registered so that documents can use them as known tags. That includes
        // blink, which lets a case show that a known tag need not be an element of the document
        // type.
        for (const char16_t *name : {u"font", u"address", u"blockquote", u"form", u"map", u"area", u"noscript",
                                     u"script", u"h1", u"h2", u"em", u"meter", u"progress", u"output", u"svg",
                                     u"math", u"br", u"img", u"pre", u"strong", u"center", u"ins", u"blink"}) {
            NewItemRecord item;
            item.setName(name);
            item.set(category, 0, 0, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // What the check posts when run in the engine as it stands.
    Seen posted(ValEngineClass &engine, Check check)
    {
        // Reading the document up to the end tag may already have posted findings. Clearing the
        // store first leaves those of the check alone.
        engine.store()->clear();
        in = engine.interpreter.get();
        // The check has to run in the interpreter of this very engine, so in is pointed at it just
        // before. A result of 0 is expected in each case, with or without findings.
        EXPECT_EQ(check(*in, &error, 0), 0);
        Seen out;
        const MsgStoreW &messages = *engine.store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            out.push_back(std::to_string(m.msgId) + " " + std::to_string(m.type) + " " +
                          std::to_string(m.location.lineNum) + ": " + u8(m.text));
        }
        return out;
    }

    // The findings of the check at the end tag; each trimmed to its first "chars" characters.
    Seen atEnd(std::initializer_list<std::u16string_view> lines, std::u16string_view tag, uint32_t docType, Check check,
               size_t chars = std::string::npos)
    {
        // At the end tag the content of the element has been read, which is what these checks
        // judge. The default for chars leaves each text whole.
        Seen out = posted(atEndTag(lines, tag, docType), check);
        for (std::string &s : out)
            s = s.substr(0, chars);
        return out;
    }
};

// --- 29: inline-only content

TEST_F(NativeContentChecksTest, InlineOnlyContentByDocumentType)
{
    // The same content is judged differently by document type: a div in h1 is refused by strict
    // HTML 4.01 and accepted by the transitional type. Direct children are what counts, so ul in
    // h1 is reported while the li inside it is not. In XHTML the name SPAN does not match span, so
    // it is refused where span passes. The id depends on the parent and the type, as for address,
    // which has one id in strict HTML 4.01 and another in HTML5.
    struct Case {
        std::u16string_view document;
        std::u16string_view endTag;
        uint32_t docType;
        Seen expected;
    };
    const Case cases[] = {
        // A "p" start tag closes an open "p" element; a heading keeps its children.
        {u"<h1><div>x</div><b>y</b></h1>", u"h1", kHtml401Strict,
         {"2004070206 1 1: In a strict HTML 4.01 document, the \"div\" element may not be directly contained in a "
          "\"h1\" element."}},
        {u"<h1><div>x</div></h1>", u"h1", kHtml401Transitional, {}},
        // XHTML compares names with their case.
        {u"<p><SPAN>x</SPAN><span>y</span></p>", u"p", kXhtml10Strict,
         {"2004070206 1 1: In a strict XHTML 1.0 document, the \"SPAN\" element may not be directly contained in a "
          "\"p\" element."}},
        {u"<address><div>x</div><li>y</li></address>", u"address", kHtml5Declared,
         {"2004070206 1 1: The \"li\" element may not be contained in an \"address\" element. HTML5 allows flow "
          "content here except for: heading content, sectioning content, and \"header\", \"footer\", or \"address\" "
          "elements."}},
        {u"<h1><ul><li>y</li></ul></h1>", u"h1", kHtml5Declared,
         {"2004070206 1 1: The \"ul\" element may not be contained in a \"h1\" element. Only phrasing content is "
          "allowed. Phrasing content is the text of the document, as well as elements like \"a\", \"b\", \"em\", "
          "\"img\", \"object\", \"span\", \"strong\", and others."}},
        {u"<caption><table></table></caption>", u"caption", kHtml401Transitional,
         {"2012101900 1 1: In a transitional HTML 4.01 document, the \"table\" element may not be directly contained "
          "in a \"caption\" element. The \"caption\" element may contain only inline elements in this document type. "
          "Note: In HTML5, flow content is allowed in \"caption\"."}},
        {u"<address><div>x</div></address>", u"address", kHtml401Strict,
         {"2004070200 1 1: In a strict HTML 4.01 document, the \"div\" element may not be directly contained in an "
          "\"address\" element. The \"address\" element may contain only inline elements in this document type."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.document));
        EXPECT_EQ(atEnd({c.document}, c.endTag, c.docType, &process_runProgramAux29), c.expected);
    }
}

TEST_F(NativeContentChecksTest, InlineOnlyContentLocatesTheChildWithoutTheExtendedNote)
{
    ValEngineClass &engine = atEndTag({u"<h1>", u"  <ul><li>y</li></ul></h1>"}, u"h1", kHtml5Declared);
    // The option is switched off after the document was read and still takes effect, since the
    // wording is built when the check runs. Without it the sentence that explains phrasing content
    // is missing.
    setEngineOption(engine, 1001, 512, false);
    EXPECT_EQ(posted(engine, &process_runProgramAux29),
              Seen{"2004070206 1 2: The \"ul\" element may not be contained in a \"h1\" element. Only phrasing "
                   "content is allowed."});
}

// --- 30: block-only content

TEST_F(NativeContentChecksTest, BlockOnlyContentByParentAndDocumentType)
{
    // Two rules are tested. A child that is not block-level is reported itself, and a parent
    // without a suitable child is reported as a whole. An empty blockquote breaks the second rule
    // only, and one with a span and a p breaks the first only.
    struct Case {
        std::u16string_view document;
        std::u16string_view endTag;
        uint32_t docType;
        Seen expected;
    };
    // The part of the wording that the findings about a child share. The text before it is made a
    // std::string in each row, because two plain character pointers cannot be joined with a plus
    // sign.
    const char *contained = " element. It should be in a container element like \"address\", \"div\", \"p\", \"pre\", "
                            "a heading element, etc. The ";
    const Case cases[] = {
        {u"<blockquote></blockquote>", u"blockquote", kHtml401Strict,
         {"2004070205 1 1: In a strict HTML 4.01 document, the \"blockquote\" element must directly contain at least "
          "one block-level element (such as \"p\", \"h1\", \"ol\", \"table\")."}},
        {u"<blockquote><span>a</span><p>b</p></blockquote>", u"blockquote", kHtml401Strict,
         {std::string("2019070901 1 1: In a strict HTML 4.01 document, the \"span\" element may not be directly "
                      "contained in a \"blockquote\"") +
          contained + "\"blockquote\" element may directly contain only block-level elements in this document type."}},
        {u"<body><script></script></body>", u"body", kHtml401Strict, {}},
        {u"<blockquote><span>a</span></blockquote>", u"blockquote", kHtml401Transitional, {}},
        {u"<blockquote><span>a</span></blockquote>", u"blockquote", kHtml5Declared, {}},
        {u"<map>\n<b>a</b></map>", u"map", kHtml401Strict,
         // The store lists by line: the map's own finding first.
         {"2004070204 1 1: In a strict HTML 4.01 document, the \"map\" element must directly contain at least one "
          "block-level element (such as \"p\", \"h1\", \"ol\", \"table\") or one \"area\" element.",
          std::string("2004070203 1 2: In a strict HTML 4.01 document, the \"b\" element may not be directly "
                      "contained in a \"map\"") +
              contained + "\"map\" element may directly contain only block-level elements or the \"area\" element in "
                          "this document type."}},
        {u"<noscript>\n<b>a</b></noscript>", u"noscript", kHtml401Strict,
         {"2004070202 1 1: In a strict HTML 4.01 document, the \"noscript\" element must directly contain at least "
          "one block-level element (such as \"p\", \"h1\", \"ol\", \"table\").",
          std::string("2007090402 1 2: In a strict HTML 4.01 document, the \"b\" element may not be directly "
                      "contained in a \"noscript\"") +
              contained + "\"noscript\" element may directly contain only block-level elements or the \"del\", "
                          "\"ins\", or \"script\" elements in this document type."}},
        // Not an XHTML 1.1 element: neither reported nor counted.
        {u"<blockquote><blink>a</blink></blockquote>", u"blockquote", kXhtml11,
         {"2004070205 1 1: In an XHTML 1.1 document, the \"blockquote\" element must directly contain at least one "
          "block-level element (such as \"p\", \"h1\", \"ol\", \"table\")."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.document));
        // The findings are compared as one list, so an extra finding, a missing one or a changed
        // order fails the case.
        EXPECT_EQ(atEnd({c.document}, c.endTag, c.docType, &process_runProgramAux30), c.expected);
    }
}

} // namespace
} // namespace vtl::test
