// The CSS advice for presentational attributes and the replacement advice for obsolete
// elements, on tags the test writes.
#include "engine/HtmlDocumentTestUtil.h"

#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"

namespace vtl::test {
namespace {

// Checks the wording of advice for tags whose node list is filled by hand instead of parsed from
// the document text. The fixture opens a document of a chosen type, writes the nodes into the
// token and puts the interpreter into the start tag program, after which the advice functions can
// look attributes up. Single attributes, whole tags and obsolete elements are asked about in turn.
// The document type and the flags decide how firm the wording is and whether some advice appears
// at all.
class ObsoleteAdviceTest : public HtmlDocumentTest {
protected:
    // The first pair is the element itself, with an empty text, so attributes start at index 1.
    // The indexes reported by getCSSAdviceForTagAttributes count the same way.
    ValEngineClass &tag(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> nodes,
                        uint32_t docType = kHtml401Strict)
    {
        ValEngineClass &engine = open({u"x"}, docType);
        AttNodeListClass &list = engine.token->attributes;
        // Setting the count to zero drops whatever the list held. Each round then fills the slot
        // at the current count and raises the count only afterwards, so the count is also the
        // index of the next node.
        list.nodeCount = 0;
        for (const auto &[name, text] : nodes) {
            AttNodeClass &node = *list.getAt(static_cast<int32_t>(list.nodeCount));
            // The reset has to come before the name and text are set, so that nothing left in a
            // reused node mixes with them.
            node.resetForTag();
            node.name = StrStoreEx(StrStoreW(name));
            node.valueText = StrStoreW(text);
            ++list.nodeCount;
        }
        // Attribute lookups are refused in other program types; the last part of the whole-tag
        // test shows the error they give.
        engine.interpreter->programType = progtype::kStartTag;
        return engine;
    }

    // A null tagName or value reaches the function as a null pointer, which is distinct from an
    // empty text. The result starts as "old", so an expected empty string also shows that the
    // output was cleared.
    static std::string advice(ValEngineClass &engine, std::u16string_view name, const char16_t *tagName,
                              const char16_t *value, uint32_t flags = 0)
    {
        ErrorStoreW error;
        StrStoreW out(u"old");
        // These are named locals because the call takes their addresses. The empty fallback only
        // avoids building a string from a null pointer; it is not passed on.
        const StrStoreW tagText(tagName ? tagName : u""), valueText(value ? value : u"");
        getCSSAdviceForAttribute(*engine.interpreter, error, out, name, tagName ? &tagText : nullptr,
                                 value ? &valueText : nullptr, flags);
        return u8(out);
    }
};

TEST_F(ObsoleteAdviceTest, AttributeAdvice)
{
    struct Case {
        std::u16string_view name;
        const char16_t *tag;
        const char16_t *value;
        uint32_t docType;
        const char *text;
    };
    // The value shapes the example: " 40 " is trimmed and becomes "40px", "50%" stays as it is,
    // and "auto" gives advice without an example. Names match in any case but are quoted as
    // passed, as in "BottomMargin". For "type" the tag decides: "OL" gets advice, "input" none.
    const Case cases[] = {
        {u"width", nullptr, u" 40 ", kHtml401Strict,
         "Instead of the \"width\" attribute, consider using the \"width\" CSS property, like style=\"width: 40px\"."},
        {u"width", nullptr, u" 40 ", 0x40000,
         "Instead of the \"width\" attribute, use the \"width\" CSS property, like style=\"width: 40px\"."},
        {u"width", nullptr, u"50%", kHtml401Strict,
         "Instead of the \"width\" attribute, consider using the \"width\" CSS property, like style=\"width: 50%\"."},
        {u"width", nullptr, u"auto", kHtml401Strict,
         "Instead of the \"width\" attribute, consider using the \"width\" CSS property."},
        {u"valign", nullptr, u"TOP", kHtml401Strict,
         "Instead of valign=\"top\", consider using CSS like style=\"vertical-align: top\"."},
        {u"valign", nullptr, u"bottom", 0x40000,
         "Instead of the \"valign\" attribute, use the \"vertical-align\" CSS property."},
        {u"clear", nullptr, u"all", kHtml401Strict,
         "Instead of the \"clear\" attribute, consider using the \"clear\" CSS property, like style=\"clear: both\"."},
        {u"clear", nullptr, u"LEFT", kHtml401Strict,
         "Instead of the \"clear\" attribute, consider using the \"clear\" CSS property, like style=\"clear: left\"."},
        {u"clear", nullptr, u"both", kHtml401Strict,
         "Instead of the \"clear\" attribute, consider using the \"clear\" CSS property."},
        {u"nowrap", nullptr, nullptr, 0x40000,
         "Instead of the \"nowrap\" attribute, use CSS like style=\"white-space: "
         "nowrap\"."},
        {u"leftmargin", nullptr, nullptr, kHtml401Strict,
         "Use the \"margin-left\" CSS property instead of the obsolete proprietary \"leftmargin\" attribute."},
        {u"BottomMargin", nullptr, nullptr, kHtml401Strict,
         "Use the \"margin-bottom\" CSS property instead of the obsolete proprietary IE \"BottomMargin\" attribute."},
        {u"marginwidth", nullptr, nullptr, kHtml401Strict,
         "Instead of the \"marginwidth\" attribute, consider using the \"margin\" CSS properties."},
        {u"type", u"OL", nullptr, kHtml401Strict,
         "Instead of the \"type\" attribute, consider using the \"list-style-type\" CSS property."},
        {u"type", u"input", nullptr, kHtml401Strict, ""},
        {u"align", u"img", u"Middle", kHtml401Strict,
         "Consider using the \"vertical-align\" CSS property with the value \"central\" or \"middle\" instead."},
        {u"align", u"img", u"left", 0x40000, "Use the CSS \"float: left\" instead."},
        {u"bgcolor", nullptr, nullptr, 0x40000,
         " Instead of the \"bgcolor\" attribute, use the CSS property \"background-color\". Example: "
         "\"background-color: red\"."},
        {u"nosuch", nullptr, nullptr, kHtml401Strict, ""},
    };
    for (const Case &c : cases) {
        // The bgcolor row passes no value, so the "red" in its expected text can only come from
        // this node. The width, valign and clear rows take theirs from the argument.
        ValEngineClass &engine = tag({{u"td", u""}, {u"bgcolor", u"red"}}, c.docType);
        EXPECT_EQ(advice(engine, c.name, c.tag, c.value), c.text) << u8(c.name) << " " << std::hex << c.docType;
    }
    // Flag 1 keeps the wording of older documents.
    ValEngineClass &html5 = tag({{u"td", u""}}, 0x40000);
    // Without the flag this document type gets the firmer "use", as the width row for 0x40000
    // shows.
    EXPECT_EQ(advice(html5, u"height", nullptr, nullptr, 1),
              "Instead of the \"height\" attribute, consider using the \"height\" CSS property.");
}

TEST_F(ObsoleteAdviceTest, NameAttributeAndId)
{
    ValEngineClass &withId = tag({{u"a", u""}, {u"name", u"n"}, {u"id", u"i"}});
    // With an id already beside the name there is nothing left to suggest under this document
    // type.
    EXPECT_EQ(advice(withId, u"name", nullptr, nullptr), "");
    ValEngineClass &withoutId = tag({{u"a", u""}, {u"name", u"n"}});
    EXPECT_EQ(advice(withoutId, u"name", nullptr, nullptr),
              "Consider using the \"id\" attribute instead of (or in addition to) the \"name\" attribute.");
    ValEngineClass &html5 = tag({{u"a", u""}, {u"name", u"n"}, {u"id", u"i"}}, 0x40000);
    // Here the name attribute is to be replaced, not accompanied, so an existing id does not
    // silence the advice.
    EXPECT_EQ(advice(html5, u"name", nullptr, nullptr), "Instead of the \"name\" attribute, use the \"id\" attribute.");
}

TEST_F(ObsoleteAdviceTest, AdviceForAllPresentationalAttributesOfATag)
{
    ValEngineClass &engine = tag({{u"body", u""}, {u"text", u"black"}, {u"bgcolor", u"white"}});
    ErrorStoreW error;
    StrStoreW out;
    int32_t first = -1;
    // The advice does not follow the order of the tag: bgcolor, at index 2, is reported before
    // text, at index 1.
    getCSSAdviceForTagAttributes(*engine.interpreter, error, out, nullptr, &first);
    EXPECT_EQ(u8(out),
              " Instead of the \"bgcolor\" attribute, consider using the CSS property \"background-color\". "
              "Example: \"background-color: white\". Instead of the \"text\" attribute, consider using the CSS "
              "property \"color\". Example: style=\"color: black\".");
    // This is the index of the attribute whose advice comes first in the output, not the lowest
    // index with advice, which would be 1.
    EXPECT_EQ(first, 2);

    // The empty string ends the list. "TEXT" matches the attribute "text", and bgcolor is left out
    // because it is not listed.
    static const char16_t *const kOnlyText[] = {u"TEXT", u""};
    first = -1;
    getCSSAdviceForTagAttributes(*engine.interpreter, error, out, kOnlyText, &first);
    EXPECT_EQ(u8(out), " Instead of the \"text\" attribute, consider using the CSS property \"color\". Example: "
                       "style=\"color: black\".");
    EXPECT_EQ(first, 1);

    // Outside a tag program: the error, and no advice.
    engine.interpreter->programType = progtype::kText;
    // The output still holds the advice of the previous call, so the empty text expected below
    // shows that it is cleared even on failure. The index must keep its -1.
    first = -1;
    getCSSAdviceForTagAttributes(*engine.interpreter, error, out, nullptr, &first);
    EXPECT_EQ(u8(out), "");
    EXPECT_EQ(first, -1);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getAttIndex()");
}

TEST_F(ObsoleteAdviceTest, ObsoleteElements)
{
    ValEngineClass &engine = open({u"x"});
    InterpreterW &in = *engine.interpreter;
    // The output is seeded with "old" here too, so elements without advice must clear it.
    auto elementAdvice = [&](std::u16string_view name, int32_t *msgId, uint32_t flags) {
        StrStoreW out(u"old");
        getObsoleteElementAdvice(in, out, name, msgId, flags);
        return u8(out);
    };
    // Bit 0x200 of option 1001 controls the longer explanation: off, "center" gets one short
    // sentence; on, the margin and text-align hints follow it.
    setEngineOption(engine, 1001, 0x200, false);
    int32_t id = -1;
    EXPECT_EQ(elementAdvice(u"center", &id, 1), "Use CSS instead.");
    EXPECT_EQ(id, 2018102500);
    setEngineOption(engine, 1001, 0x200, true);
    // A null message id pointer is accepted, and the upper-case name finds the same advice.
    EXPECT_EQ(
        elementAdvice(u"CENTER", nullptr, 1),
        "Use CSS instead. To center blocks, use \"margin-left: auto; margin-right: auto\" (a width may need to be "
        "assigned); to center text in blocks, use \"text-align: center\".");

    id = -1;
    // The advice for "keygen" depends on flag 1. Without it the text is empty and the id stays -1;
    // with it both are set.
    EXPECT_EQ(elementAdvice(u"keygen", &id, 0), "");
    EXPECT_EQ(id, -1);
    EXPECT_EQ(elementAdvice(u"keygen", &id, 1),
              "This element was removed in HTML 5.2 and may have poor browser support.");
    EXPECT_EQ(id, 2019061403);
    // "menuitem" has advice but no message id of its own, so the 77 must survive the call.
    id = 77;
    EXPECT_FALSE(elementAdvice(u"menuitem", &id, 1).empty());
    EXPECT_EQ(id, 77);

    // The note repeats the name as the caller wrote it, capital included. It also appears without
    // flag 1, unlike the advice for "keygen".
    EXPECT_EQ(elementAdvice(u"Acronym", nullptr, 0),
              "Use \"abbr\" instead. Note: XHTML 2.0 drafts also propose removing the \"Acronym\" element.");
    EXPECT_EQ(elementAdvice(u"rtc", nullptr, 0),
              "Provide the ruby base directly inside the \"ruby\" element or use nested \"ruby\" elements.");
    // Only the start and the end of this text are compared, so the address in between is not
    // pinned down.
    EXPECT_TRUE(elementAdvice(u"blink", nullptr, 0).starts_with("Use CSS animations instead (visit https://"));
    EXPECT_TRUE(elementAdvice(u"blink", nullptr, 0).ends_with(" for more)."));
    EXPECT_EQ(elementAdvice(u"div", nullptr, 1), "");
}

} // namespace
} // namespace vtl::test
