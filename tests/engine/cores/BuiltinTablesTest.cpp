// The table, button and picture checks of checkTagContents() on parsed documents.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/CharClass.h"
#include "engine/cores/BuiltinChecks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Checks the content rules that checkContentModel() applies to a parsed document: kind 10 for
// tables, 11 for buttons and 12 for pictures. The result is 1 when the rule holds, 0 when it is
// broken and -1 when the document has no such element. parsed() opens and feeds the document with
// findings shown, check() makes the call, and posted() lists the findings. Some tests change
// options, engine flags or attributes between parsing and checking, which works because the check
// reads the finished tree.
class TableCheckTest : public HtmlDocumentTest {
protected:
    ValEngineClass &parsed(std::u16string_view document, uint32_t docType = kHtml5Doc)
    {
        ValEngineClass &e = open({document}, docType);
        for (const OptionFlag type : {optflag::kShowWarnings, optflag::kShowErrors, optflag::kShowMessages})
            setEngineOption(e, type.group, type.mask, true);
        // Extended messages add an explaining sentence to some texts. They are off here so the
        // expected texts stay short, and the picture test turns them on where it wants that
        // sentence.
        setEngineOption(e, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, false);
        feed(e);
        return e;
    }

    static int32_t check(ValEngineClass &e, int32_t kind, int32_t flags = 0)
    {
        ErrorStoreW error;
        return checkContentModel(*e.interpreter, error, kind, flags, -1);
    }

    // "id text" of each listed finding, sorted: the store orders by location, and these elements
    // have none.
    static std::vector<std::string> posted(ValEngineClass &e)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < e.store()->count(); ++i)
            out.push_back(std::to_string(e.store()->at(i)->msgId) + " " + u8(e.store()->at(i)->text));
        // A plain string sort. Findings without an id start with "-1", and the minus sign sorts
        // before the digits, so they come first in the expected lists.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Searches depth first in document order, testing a child before its descendants and skipping
    // null children. The start node itself is not tested. It returns null when nothing matches,
    // and callers here use the result unchecked, so the document must contain the element.
    static QzNodeClassW *firstNamed(QzNodeClassW *node, std::u16string_view name)
    {
        for (int32_t i = 0; i < node->childCount(); ++i) {
            QzNodeClassW *child = node->child(i);
            if (child && child->isElement() && cc::equalsNoCase(child->getElementName()->name.view(), name))
                return child;
            if (QzNodeClassW *found = child ? firstNamed(child, name) : nullptr)
                return found;
        }
        return nullptr;
    }
};

TEST_F(TableCheckTest, ChildrenInTheirOrder)
{
    // The tail of the message for a thead in the wrong place, kept apart so the table of cases
    // below stays readable.
    const std::string head = "This element should be used after the table start tag after the optional \"caption\", "
                             "and \"colgroup\" elements.";
    // Each case is a document, the result and the sorted findings. A finding is posted per
    // offending child, so two tr elements after a tbody give the same text twice. With tbody,
    // thead, thead, the first thead is reported for its place and the second for being a repeat.
    // The script in the last case passes and just the div is reported.
    const struct {
        const char16_t *document;
        uint32_t docType;
        int32_t result;
        std::vector<std::string> expected;
    } cases[] = {
        {u"<table><caption></caption><colgroup></colgroup><thead></thead><tbody></tbody><tbody></tbody>"
         u"<tfoot></tfoot></table>",
         kHtml5Doc,
         1,
         {}},
        {u"<table><caption></caption><caption></caption></table>",
         kHtml5Doc,
         0,
         {"1020715019 The \"caption\" element is not allowed here. This element must only be used once per table (or "
          "not at all). This is use #2."}},
        {u"<table><colgroup></colgroup><caption></caption></table>",
         kHtml5Doc,
         0,
         {"2013082101 The \"caption\" element is not allowed here. This element should be used as the first child "
          "element of the table (not counting any script-supporting elements like \"script\")."}},
        {u"<table><thead></thead><tbody></tbody><tfoot></tfoot><tbody></tbody></table>",
         kHtml5Doc,
         0,
         {"2014030400 A \"tbody\" section is not allowed here. No more \"tbody\" sections can be specified at this "
          "point in the table structure. Consider moving the previous \"tfoot\" section down so it is below this "
          "\"tbody\" section or merge this \"tbody\" section with a previous \"tbody\" section."}},
        {u"<table><tr></tr><tbody></tbody></table>",
         kHtml5Doc,
         0,
         {"2013082700 A \"tbody\" section is not allowed here. Because \"tr\" was already used, \"tbody\" must not be "
          "used. However, consider moving all \"tr\" elements into the appropriate \"thead\", \"tbody\", or \"tfoot\" "
          "section."}},
        {u"<table><tbody></tbody><tr></tr><tr></tr></table>",
         kHtml5Doc,
         0,
         {"2013082701 The \"tr\" element is not allowed here. Because \"tbody\" was already used, all \"tr\" elements "
          "must be contained in \"thead\", \"tbody\", or \"tfoot\" sections. Move this element into the appropriate "
          "\"thead\", \"tbody\", or \"tfoot\" section.",
          "2013082701 The \"tr\" element is not allowed here. Because \"tbody\" was already used, all \"tr\" elements "
          "must be contained in \"thead\", \"tbody\", or \"tfoot\" sections. Move this element into the appropriate "
          "\"thead\", \"tbody\", or \"tfoot\" section."}},
        {u"<table><tbody></tbody><thead></thead><thead></thead></table>",
         kHtml5Doc,
         0,
         {"-1 A \"thead\" section is not allowed here. " + head,
          "2013082702 A \"thead\" section is not allowed here. This element must only be used once per table, before "
          "any \"tbody\", \"tfoot\", or \"tr\" elements. This is use #2."}},
        {u"<table><div></div><script></script><tr></tr></table>",
         kHtml5Doc,
         0,
         {"-1 The \"div\" element is not allowed here. This element must not be a child of a table."}},
    };
    for (const auto &c : cases) {
        // The document is opened anew for each case, so the findings compared below belong to that
        // case alone.
        ValEngineClass &e = parsed(c.document, c.docType);
        EXPECT_EQ(check(e, 10), c.result) << u8(c.document);
        EXPECT_EQ(posted(e), c.expected) << u8(c.document);
    }
}

TEST_F(TableCheckTest, StandardsModeOutsideHtml5)
{
    // The same parsed table is checked twice, so the change from 1 to 0 comes from the flag alone.
    // Outside HTML5 the strict check no longer lets a script stand as a child of the table.
    ValEngineClass &e = parsed(u"<table><script></script><tr></tr></table>", kHtml401Strict);
    EXPECT_EQ(check(e, 10), 1);
    e.engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    EXPECT_EQ(check(e, 10), 0);
    EXPECT_EQ(posted(e), std::vector<std::string>{"-1 The \"script\" element is not allowed here. This element must "
                                                  "not be a child of a table."});

    // An empty table breaks the strict rule for the older document type, which asks for a tbody or
    // a tr. The HTML5 document below passes with the same flag set.
    ValEngineClass &empty = parsed(u"<table></table>", kHtml401Strict);
    empty.engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    EXPECT_EQ(check(empty, 10), 0);
    EXPECT_EQ(posted(empty), std::vector<std::string>{
                                 "2013082706 The \"table\" element must contain a \"tbody\" section or one or more "
                                 "\"tr\" elements. Note: HTML5 removes this requirement."});
    ValEngineClass &html5 = parsed(u"<table></table>");
    html5.engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    EXPECT_EQ(check(html5, 10), 1);
    // Without a table the result is -1, which keeps "nothing to check" apart from a failed check.
    EXPECT_EQ(check(parsed(u"<div></div>"), 10), -1);
}

TEST_F(TableCheckTest, ButtonTextAgainstItsLabel)
{
    // Parses the document, turns on the accessibility options the comparison needs and, unless
    // label is null, adds it as aria-label to the parsed button. The attribute goes on the node,
    // not into the document text.
    auto button = [&](std::u16string_view document, const char16_t *label) -> ValEngineClass & {
        ValEngineClass &e = parsed(document);
        for (const OptionFlag on :
             {optflag::kAccessibility, optflag::kWcag21, optflag::kWcag20, optflag::kWcag20LevelA})
            setEngineOption(e, on.group, on.mask, true);
        if (label)
            firstNamed(e.structure(), u"button")->addAttribute(u"aria-label", label);
        return e;
    };
    // The visible text "Send" is part of the label, which is enough even though the label says
    // more. A button without the label has nothing to compare and passes as well.
    EXPECT_EQ(check(button(u"<button>Send</button>", u"Send  message"), 11), 1);
    EXPECT_EQ(check(button(u"<button>x</button>", nullptr), 11), 1);
    // "X" does not occur in "Close", so the check fails. The message quotes the text without the
    // blanks that surround it in the document.
    ValEngineClass &e = button(u"<button> X </button>", u"Close");
    EXPECT_EQ(check(e, 11), 0);
    ASSERT_EQ(e.store()->count(), 1);
    const MsgClass &m = *e.store()->at(0);
    EXPECT_EQ(m.msgId, 2019050104);
    EXPECT_EQ(u8(m.text), "Mismatch of visible button text and accessible name supplied via \"aria-label\" [A, 2.5.3]. "
                          "Ensure that the button text (\"X\") sufficiently matches the accessible name supplied via "
                          "\"aria-label\" (\"Close\"). Visit https://www.w3.org/WAI/WCAG21/Techniques/failures/F96 for "
                          "more information.");
    // Without the WCAG 2.1 options nothing is compared.
    ValEngineClass &off = parsed(u"<button>X</button>");
    // The same mismatch as above passes here, so the result depends on the options and not on the
    // texts.
    firstNamed(off.structure(), u"button")->addAttribute(u"aria-label", u"Close");
    EXPECT_EQ(check(off, 11), 1);
}

TEST_F(TableCheckTest, PictureSources)
{
    const std::string failure = "2019052900 This \"source\" element must have at least one of the following: 1) a "
                                "non-empty \"media\" attribute that is not \"all\", 2) a \"type\" attribute.";
    // The last field serves twice: as the result and, when it is 0, as the sign that the failure
    // text must be posted. "ALL" shows that the comparison with "all" ignores case, and a blank
    // media value counts as empty. The attribute pair is null in the first case, where the source
    // gets neither.
    const struct {
        const char16_t *name;
        const char16_t *value;
        int32_t expected;
    } cases[] = {
        {nullptr, nullptr, 0}, {u"type", u"image/webp", 1}, {u"media", u"(min-width: 600px)", 1},
        {u"media", u"ALL", 0}, {u"media", u" ", 0},
    };
    for (const auto &c : cases) {
        ValEngineClass &e = parsed(u"<picture><source></source><img></img></picture>");
        QzNodeClassW *source = firstNamed(e.structure(), u"source");
        source->addAttribute(u"srcset", u"a.webp");
        // The srcset on the img is what makes the rule apply: a later candidate exists, so the
        // source before it must say when it is to be chosen.
        firstNamed(e.structure(), u"img")->addAttribute(u"srcset", u"a.png 2x");
        if (c.name)
            source->addAttribute(c.name, c.value);
        // The run without bit 0 comes first because it must leave the store empty. The second run
        // returns the same result and also posts the finding.
        EXPECT_EQ(check(e, 12, 0), c.expected);
        EXPECT_TRUE(posted(e).empty());
        EXPECT_EQ(check(e, 12, 1), c.expected);
        EXPECT_EQ(posted(e), c.expected ? std::vector<std::string>{} : std::vector<std::string>{failure});
    }
    ValEngineClass &extended = parsed(u"<picture><source></source><img></img></picture>");
    setEngineOption(extended, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, true);
    // The source has no srcset of its own here, yet the requirement stands, because it depends on
    // the elements that follow.
    firstNamed(extended.structure(), u"img")->addAttribute(u"srcset", u"a.png 2x");
    EXPECT_EQ(check(extended, 12, 1), 0);
    EXPECT_EQ(posted(extended), std::vector<std::string>{failure + " This is required because this \"source\" element "
                                                                   "has a following sibling \"source\" or \"img\" "
                                                                   "element with a \"srcset\" attribute."});
    // Without a later candidate with srcset nothing is required.
    ValEngineClass &e = parsed(u"<picture><source></source><img></img></picture>");
    EXPECT_EQ(check(e, 12, 1), 1);
    EXPECT_EQ(check(parsed(u"<div></div>"), 12, 1), -1);
}

} // namespace
} // namespace vtl::test
