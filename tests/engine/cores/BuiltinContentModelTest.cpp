// checkTagContents() cores on parsed documents: the element closed last is the last child of the
// element tree's current node. Attributes the tests need are put on the parsed elements.
#include "engine/HtmlDocumentTestUtil.h"

#include "engine/cores/BuiltinChecks.h"
#include "core/CharClass.h"
#include "messages/MsgStoreW.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Parses small documents, runs one content rule on the element closed last, and compares the
// integer answer with the findings left in the message store. The kind argument selects the rule
// and the flags vary it, so the same bit can mean different things for different kinds. A test
// calls parsed(), then adjusts attributes or options, then calls check() and reads posted().
// Findings pile up in the engine's store, so a second check on the same engine needs a clear()
// first if its findings are to be seen alone.
class ContentModelTest : public HtmlDocumentTest {
protected:
    // The message types are switched on because some rules stop at a finding only when it is
    // shown, so these options affect results as well as listings. Extended messages are off to
    // keep the expected texts short.
    ValEngineClass &parsed(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml5Doc)
    {
        ValEngineClass &e = open(lines, docType);
        for (const OptionFlag type : {optflag::kShowWarnings, optflag::kShowErrors, optflag::kShowMessages})
            setEngineOption(e, type.group, type.mask, true);
        setEngineOption(e, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, false);
        feed(e);
        return e;
    }

    // The extra argument ends up as the message id, which is why most expected findings carry -1,
    // its default. The error object is local, so a test sees only the result and the store.
    static int32_t check(ValEngineClass &e, int32_t kind, int32_t flags, int32_t extra = -1)
    {
        ErrorStoreW error;
        return checkContentModel(*e.interpreter, error, kind, flags, extra);
    }

    // The nth element of that name in document order.
    static QzNodeClassW *element(ValEngineClass &e, std::u16string_view name, int nth = 0)
    {
        // nth counts from 0, and the result is null when there are too few matches.
        std::vector<QzNodeClassW *> found;
        collect(e.structure(), name, found);
        return nth < static_cast<int>(found.size()) ? found[nth] : nullptr;
    }

    static void collect(QzNodeClassW *node, std::u16string_view name, std::vector<QzNodeClassW *> &found)
    {
        // A match is added before its own subtree is searched, which gives document order. The
        // search goes on below matches and non-elements too, so nested elements of the same name
        // are found; the starting node itself is not tested.
        for (int32_t i = 0; i < node->childCount(); ++i) {
            QzNodeClassW *child = node->child(i);
            if (child && child->isElement() && cc::equalsNoCase(child->getElementName()->name.view(), name))
                found.push_back(child);
            if (child)
                collect(child, name, found);
        }
    }

    // The listed findings as "e|w id text" ("e" error, "w" warning), sorted: the store orders by
    // location, and these elements have none.
    static std::vector<std::string> posted(ValEngineClass &e)
    {
        std::vector<std::string> out;
        const MsgStoreW &messages = *e.store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            out.push_back(std::string(m.type == msgtype::kWarning ? "w " : "e ") + std::to_string(m.msgId) + " " +
                          u8(m.text));
        }
        // Sorting puts errors before warnings and compares ids as text, so -1 comes before
        // 2013100200. Expected lists must follow this order, not document order.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ContentModelTest, PhrasingContentStopsAtTheFirstShownFinding)
{
    const std::string div = "e -1 The \"div\" element cannot be used here (in \"b\") because only phrasing content is "
                            "allowed here.";
    ValEngineClass &e = parsed({u"<b>one<div>x</div><p>y</p></b>"});
    // Without 0x1 the answer is still 0, but nothing is posted.
    EXPECT_EQ(check(e, 3, 0), 0);
    EXPECT_TRUE(posted(e).empty());
    EXPECT_EQ(check(e, 3, 1), 0);
    EXPECT_EQ(posted(e), std::vector<std::string>{div});

    // A store that suppresses the findings lets the check go on to the end.
    e.store()->clear();
    e.store()->storeFlags |= MsgStoreW::kForcedOnly;
    // Now neither finding is shown, so the check passes both the div and the p, counts two
    // suppressed findings and answers 1.
    EXPECT_EQ(check(e, 3, 1), 1);
    EXPECT_EQ(e.store()->suppressedCount(), 2);
}

TEST_F(ContentModelTest, PhrasingContentRemarksOnHtml5)
{
    const struct {
        uint32_t docType;
        const char16_t *document;
        std::string expected;
    } cases[] = {
        {kHtml401Strict, u"<b>one<div>x</div></b>",
         "e -1 The \"div\" element cannot be used here (in \"b\") because only phrasing content is allowed here (in "
         "HTML5+, flow content is also allowed here but this is not an HTML5+ document)."},
        {kHtml5Doc, u"<b>one<div>x</div></b>",
         "e -1 The \"div\" element cannot be used here (in \"b\") because only phrasing content is allowed here (in "
         "HTML5+, flow content is also allowed here)."},
        {kHtml5Doc, u"<font><p>x</p></font>",
         "e 2013100200 The \"p\" element cannot be used here (in \"font\") because only phrasing content is allowed "
         "here (in HTML5+, flow content is also allowed here)."},
    };
    // Flags 3 add 0x2 to the posting bit, which appends the remark on HTML5. Its wording depends
    // on the document type, and a font parent replaces the default id -1 with 2013100200.
    for (const auto &c : cases) {
        ValEngineClass &e = parsed({c.document}, c.docType);
        EXPECT_EQ(check(e, 3, 3), 0);
        EXPECT_EQ(posted(e), std::vector<std::string>{c.expected});
    }
    ValEngineClass &extended = parsed({u"<b><div>x</div></b>"});
    setEngineOption(extended, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, true);
    EXPECT_EQ(check(extended, 3, 1), 0);
    EXPECT_EQ(posted(extended),
              std::vector<std::string>{"e -1 The \"div\" element cannot be used here (in \"b\") because only phrasing "
                                       "content is allowed here. Phrasing content is the text of the document, as well "
                                       "as elements like \"a\", \"b\", \"em\", \"img\", \"object\", \"span\", "
                                       "\"strong\", and others."});
    // Phrasing content, custom elements (with their option) and ignored regions pass.
    ValEngineClass &e = parsed({u"<span>a<em>b</em><vtlignore><p>x</p></vtlignore><my-widget></my-widget></span>"});
    // The p inside vtlignore is skipped in both runs. Only my-widget depends on this option, so it
    // alone turns the answer from 0 to 1.
    setEngineOption(e, optflag::kCustomElements.group, optflag::kCustomElements.mask, false);
    EXPECT_EQ(check(e, 3, 1), 0);
    setEngineOption(e, optflag::kCustomElements.group, optflag::kCustomElements.mask, true);
    e.store()->clear();
    EXPECT_EQ(check(e, 3, 1), 1);
    EXPECT_TRUE(posted(e).empty());
}

// "summary" and "legend" hold phrasing content and headings (flag 0x10).
TEST_F(ContentModelTest, PhrasingContentWithHeadings)
{
    const struct {
        const char16_t *document;
        int32_t flags;
        int32_t result;
        std::vector<std::string> expected;
    } cases[] = {
        {u"<summary>More <h2>Details</h2><hgroup><h3>A</h3></hgroup></summary>", 0x11, 1, {}},
        {u"<summary><H4>Details</H4></summary>", 0x11, 1, {}},
        {u"<summary><h2>Details</h2></summary>",
         0x1,
         0,
         {"e -1 The \"h2\" element cannot be used here (in \"summary\") because only phrasing content is allowed "
          "here."}},
        {u"<summary><section><h2>More</h2></section></summary>",
         0x11,
         0,
         {"e -1 The \"section\" element cannot be used here (in \"summary\") because only phrasing content and "
          "headings are allowed here."}},
        {u"<legend><h7>x</h7><div>Name</div></legend>",
         0x11,
         0,
         {"e -1 The \"h7\" element cannot be used here (in \"legend\") because only phrasing content and headings "
          "are allowed here."}},
    };
    // Flags 0x11 combine posting (0x1) with permission for headings (0x10). That permission covers
    // hgroup and H4 in upper case but not h7, and does not extend to a section that holds a
    // heading. In the last case h7 and div are both wrong, but the check stops at h7.
    for (const auto &c : cases) {
        ValEngineClass &e = parsed({c.document});
        setEngineOption(e, optflag::kCustomElements.group, optflag::kCustomElements.mask, false);
        EXPECT_EQ(check(e, 3, c.flags), c.result) << u8(c.document);
        EXPECT_EQ(posted(e), c.expected) << u8(c.document);
    }
}

TEST_F(ContentModelTest, EmptyElements)
{
    ValEngineClass &e = parsed({u"<i> </i>"});
    // The element holds a single space. That counts as content unless 0x2 is given, so flags 0 and
    // 1 fail and 3 passes; only the run with 1 posts a finding.
    EXPECT_EQ(check(e, 4, 0), 0);
    EXPECT_EQ(check(e, 4, 3), 1);
    EXPECT_EQ(check(e, 4, 1), 0);
    EXPECT_EQ(posted(e), std::vector<std::string>{"e -1 The \"i\" element must be empty but it's not."});
    ValEngineClass &ignored = parsed({u"<i><vtlignore>x</vtlignore></i>"});
    EXPECT_EQ(check(ignored, 4, 1), 1);
}

TEST_F(ContentModelTest, HeaderAndFooterContent)
{
    ValEngineClass &e = parsed({u"<header><div><footer><h1>t</h1></footer><address>a</address></div></header>"});
    EXPECT_EQ(check(e, 5, 0), 0);
    EXPECT_TRUE(posted(e).empty());
    // Unlike the phrasing rule, this one goes on after a shown finding and descends into the
    // rejected footer, so the h1 is reported too. The parent named in each message is the direct
    // one, not the header being checked.
    EXPECT_EQ(check(e, 5, 1), 0);
    const std::string tail = " because \"footer\", \"header\", sectioning content, and heading content is not allowed "
                             "here (but other flow content is).";
    EXPECT_EQ(posted(e),
              (std::vector<std::string>{"e -1 The \"footer\" element cannot be used here (in \"div\")" + tail,
                                        "e -1 The \"h1\" element cannot be used here (in \"footer\")" + tail}));
    e.store()->clear();
    // Here 0x2 adds address to the forbidden elements, which makes three findings; address sorts
    // first.
    EXPECT_EQ(check(e, 5, 3), 0);
    EXPECT_EQ(posted(e).size(), 3u);
    EXPECT_EQ(posted(e)[0], "e -1 The \"address\" element cannot be used here (in \"div\") because \"address\", "
                            "\"footer\", \"header\", sectioning content, and heading content is not allowed here (but "
                            "other flow content is).");
    // Content inside svg is not examined, so its footer passes.
    ValEngineClass &svg = parsed({u"<header><svg><footer></footer></svg></header>"});
    EXPECT_EQ(check(svg, 5, 1), 1);
}

TEST_F(ContentModelTest, LabelContent)
{
    const std::string notControl = "e -1 The \"input\" element is in a \"label\" element, but it's not allowed here "
                                   "because it's not the label's labeled control. A label may not contain any "
                                   "labelable elements except for the label's labeled control. ";
    {
        ValEngineClass &e = parsed({u"<label><input></input><input></input></label>"});
        // The spaces around b are deliberate: the id has none, and one finding is expected for the
        // two inputs. This rule posts even with flags 0.
        element(e, u"label")->addAttribute(u"for", u" b ");
        element(e, u"input", 0)->addAttribute(u"id", u"b");
        EXPECT_EQ(check(e, 6, 0), 0);
        EXPECT_EQ(posted(e),
                  std::vector<std::string>{
                      notControl +
                      "Because the \"label\" element has a \"for\" attribute, the label can only contain one labelable "
                      "element whose ID value matches the value of the label's \"for\" attribute. Other labelable "
                      "elements, like this \"input\" element, are not allowed here."});
    }
    {
        ValEngineClass &e = parsed({u"<label><input></input><select></select><input></input></label>"});
        // Hidden inputs are not labelable in HTML, whatever the letter case of the type. The first
        // input is the labeled control, which leaves select as the surplus one.
        element(e, u"input", 1)->addAttribute(u"type", u"HIDDEN");
        EXPECT_EQ(check(e, 6, 0), 0);
        ASSERT_EQ(posted(e).size(), 1u);
        EXPECT_EQ(posted(e)[0].substr(0, 30), "e -1 The \"select\" element is i");
        EXPECT_NE(posted(e)[0].find("does not have a \"for\" attribute, the label can only contain one labelable "
                                    "element that will be its labeled control."),
                  std::string::npos);
    }
    {
        ValEngineClass &e = parsed({u"<label>Name</label>"});
        // A label without any control gives only a warning and still answers 1. Once it has a for
        // attribute, even the warning goes away.
        EXPECT_EQ(check(e, 6, 0), 1);
        EXPECT_EQ(posted(e),
                  std::vector<std::string>{
                      "w 2013080103 No labelable element was found in this \"label\" element. If a \"label\" element "
                      "does not have a \"for\" attribute (this element does not), then it typically contains a "
                      "labelable element (like \"button\", \"input\", \"textarea\", etc.), but no such element was "
                      "found."});
        e.store()->clear();
        element(e, u"label")->addAttribute(u"for", u"x");
        EXPECT_EQ(check(e, 6, 0), 1);
        EXPECT_TRUE(posted(e).empty());
    }
}

TEST_F(ContentModelTest, InteractiveContent)
{
    ValEngineClass &e = parsed({u"<a>", u"<img></img><img></img><button>b</button><svg><a></a></svg></a>"});
    element(e, u"img", 1)->addAttribute(u"usemap", u"#m");
    // Parsed elements have no location here, so the line named in the message has to be set by
    // hand.
    element(e, u"a")->getElementName()->setLocation(LocationRecord(1, 1, 2));
    EXPECT_EQ(check(e, 7, 0), 1);
    EXPECT_TRUE(posted(e).empty());
    // This rule answers 1 even when it posts errors, so the result alone does not reveal them. The
    // plain img and the link inside svg pass; the button and the img with usemap do not.
    EXPECT_EQ(check(e, 7, 1), 1);
    EXPECT_EQ(posted(e), (std::vector<std::string>{
                             "e -1 The \"button\" element cannot be used here because interactive content is not "
                             "allowed in \"a\" elements (\"a\" was started in line 1).",
                             "e -1 The \"img\" element (with the \"usemap\" attribute) cannot be used here because "
                             "interactive content is not allowed in \"a\" elements (\"a\" was started in line 1)."}));
    e.store()->clear();
    // With 0x2 the button becomes one of the exceptions, leaving only the img with usemap.
    EXPECT_EQ(check(e, 7, 3), 1);
    EXPECT_EQ(posted(e).size(), 1u);
    EXPECT_NE(posted(e)[0].find("\"a\" elements (with some exceptions like \"a\", \"button\", etc.) (\"a\" was"),
              std::string::npos);
}

TEST_F(ContentModelTest, RubyParentheses)
{
    const struct {
        const char16_t *document;
        int32_t expected;
    } cases[] = {
        {u"<ruby>a<rp>(</rp><rt>x</rt></ruby>", 1},
        {u"<ruby>a<rt>x</rt> <rp>(</rp></ruby>", 0},
        {u"<ruby><rp>(</rp></ruby>", 0},
        {u"<ruby></ruby>", 1},
    };
    // An rp followed by an rt passes; one that comes after the rt, or has none, fails. A ruby
    // element with neither passes.
    for (const auto &c : cases) {
        ValEngineClass &e = parsed({c.document});
        EXPECT_EQ(check(e, 8, 0), c.expected) << u8(c.document);
        EXPECT_EQ(check(e, 8, 1), c.expected) << u8(c.document);
        // Both runs share one store, so a single finding shows that the run with flags 0 posted
        // nothing.
        EXPECT_EQ(posted(e).size(), c.expected ? 0u : 1u) << u8(c.document);
    }
}

TEST_F(ContentModelTest, FigureWithOnlyATable)
{
    ValEngineClass &e = parsed({u"<figure> <table><caption>c</caption></table> <figcaption>f</figcaption></figure>"});
    // White space around the table does not count as content. The answer is 0 although the finding
    // is only a warning; the added p below makes the rule inapplicable.
    EXPECT_EQ(check(e, 9, 1), 0);
    EXPECT_EQ(posted(e), std::vector<std::string>{
                             "w 2013082600 The \"caption\" element should be omitted because the table is the only "
                             "content in the figure element other than the figcaption. In this case, the table caption "
                             "should be omitted in favor of the figcaption."});
    ValEngineClass &more =
        parsed({u"<figure><table><caption>c</caption></table><figcaption>f</figcaption><p>x</p></figure>"});
    EXPECT_EQ(check(more, 9, 1), 1);
    EXPECT_TRUE(posted(more).empty());
}

TEST_F(ContentModelTest, TextOnlyAndEmptiness)
{
    ValEngineClass &e = parsed({u"<title> </title>"});
    // Flags 6 are 0x2 and 0x4: 0x2 reports an element holding only white space, and 0x4 raises
    // that from a warning to an error. The answer is 1 either way, while 0x8 reports through the
    // result -2 instead of a message.
    EXPECT_EQ(check(e, 100, 6, 777), 1);
    EXPECT_EQ(posted(e), std::vector<std::string>{
                             "e 777 The \"title\" element is empty but it must contain non-whitespace text."});
    e.store()->clear();
    EXPECT_EQ(check(e, 100, 2, 777), 1);
    EXPECT_EQ(posted(e), std::vector<std::string>{"w 777 The \"title\" element is empty. While this is valid, it may "
                                                  "not be what is intended."});
    e.store()->clear();
    EXPECT_EQ(check(e, 100, 8, 777), -2);
    EXPECT_TRUE(posted(e).empty());

    ValEngineClass &child = parsed({u"<title>a<b>x</b></title>"});
    EXPECT_EQ(check(child, 100, 0), 0);
    EXPECT_TRUE(posted(child).empty());
    EXPECT_EQ(check(child, 100, 1), 0);
    EXPECT_EQ(posted(child),
              std::vector<std::string>{
                  "e -1 The \"b\" element cannot be used here (in \"title\") because only text content is "
                  "allowed here. Remove the element or escape the '<' character with '&lt;' so that it's "
                  "treated as text instead of an element."});
}

TEST_F(ContentModelTest, QuestionsWithoutMessagesAndUnknownKinds)
{
    ValEngineClass &e = parsed({u"<table><tr><td><b><th>x</th></b></td></tr><tr><th>h</th></tr></table>"});
    // A th inside a td does not count. The first table also has one directly in its second row and
    // answers 1; the next has only the nested one and answers 0.
    EXPECT_EQ(check(e, 2, 0), 1);
    ValEngineClass &inCell = parsed({u"<table><tr><td><th>x</th></td></tr></table>"});
    EXPECT_EQ(check(inCell, 2, 0), 0);
    ValEngineClass &text = parsed({u"<div> <span>x</span></div>"});
    // Text counts at any depth, so the x in the span is enough, while white space alone is not.
    EXPECT_EQ(check(text, 101, 0), 1);
    ValEngineClass &blank = parsed({u"<div> <span> </span></div>"});
    EXPECT_EQ(check(blank, 101, 0), 0);
    // Unknown kinds answer -1, which keeps them apart from a failed check's 0. A known kind gives
    // the same -1 when the document has no element to check.
    for (const int32_t kind : {0, 1, 13, 99, 102})
        EXPECT_EQ(check(blank, kind, 1), -1) << kind;
    ValEngineClass &none = parsed({u""});
    EXPECT_EQ(check(none, 3, 1), -1);
}

} // namespace
} // namespace vtl::test
