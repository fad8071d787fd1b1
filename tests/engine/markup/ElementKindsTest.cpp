/*
 * Checks five predicates that sort markup elements into content kinds: flow, phrasing,
 * interactive, tolerated interactive and labelable. A table of elements with attributes and an
 * optional parent drives the main test, which builds a small tree for a row and compares the
 * answers with that row's flags. The later tests cover what a table of booleans cannot show: the
 * outputs of the interactive check, text and null nodes, the option bit of the labelable check and
 * the settings for custom element names. The nodes are built by hand, without running the engine
 * on a document.
 */
#include "engine/EngineTestUtil.h"

#include "engine/ValEngineClass.h"
#include "platform/xml/QzNodeClassW.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vtl::test {
namespace {

using KindAttributes = std::vector<std::pair<const char16_t *, const char16_t *>>;

// An element under a fresh root, inside a parent element when one is named.
struct Element {
    Element(const char16_t *name, KindAttributes attributes = {}, const char16_t *parent = nullptr)
    {
        // The parent is created first and the element then goes under it, which lets a row ask for
        // area inside map, where it is flow and phrasing content.
        QzNodeClassW *holder = parent ? root.addChildElement(parent, 0) : &root;
        node = holder->addChildElement(name, 0);
        for (const auto &[n, v] : attributes)
            node->addAttribute(n, v);
    }
    QzNodeClassW root;
    QzNodeClassW *node = nullptr;
};

struct ElementKindCase {
    const char16_t *name;
    KindAttributes attributes;
    const char16_t *parent;
    bool flow, phrasing, interactive, tolerated, labelable;
};

// Many rows contrast with a neighbour to pin one rule. For example, tabindex makes a div
// interactive but not an img, and link with itemprop is phrasing without being flow. The type
// values show that HIDDEN matches despite its case and that nothidden gets the same answers.
const ElementKindCase kKindCases[] = {
    // name, attributes, parent: flow, phrasing, interactive, tolerated, labelable
    {u"div", {}, nullptr, true, false, false, false, false},
    {u"DIV", {}, nullptr, true, false, false, false, false},
    {u"style", {{u"scoped", u""}}, nullptr, true, false, false, false, false},
    {u"style", {}, nullptr, false, false, false, false, false},
    {u"area", {}, nullptr, false, false, false, false, false},
    {u"area", {}, u"map", true, true, false, false, false},
    {u"link", {{u"itemprop", u"x"}}, nullptr, false, true, false, false, false},
    {u"link", {}, nullptr, false, false, false, false, false},
    {u"meta", {}, nullptr, false, false, false, false, false},
    {u"div", {{u"tabindex", u"0"}}, nullptr, true, false, true, true, false},
    {u"img", {{u"tabindex", u"0"}}, nullptr, true, true, false, false, false},
    {u"img", {{u"usemap", u"#m"}}, nullptr, true, true, true, false, false},
    {u"video", {{u"controls", u""}}, nullptr, true, true, true, false, false},
    {u"audio", {}, nullptr, true, true, false, false, false},
    {u"input", {{u"type", u"HIDDEN"}}, nullptr, true, true, false, false, false},
    {u"input", {{u"type", u"nothidden"}}, nullptr, true, true, false, false, false},
    {u"input", {}, nullptr, true, true, true, false, true},
    {u"input", {{u"type", u"Checkbox"}}, nullptr, true, true, true, true, true},
    {u"input", {{u"type", u"text"}}, nullptr, true, true, true, false, true},
    {u"select", {{u"size", u"1"}}, nullptr, true, true, true, false, true},
    {u"select", {{u"size", u"4"}}, nullptr, true, true, true, true, true},
    {u"select", {{u"multiple", u""}}, nullptr, true, true, true, true, true},
    {u"a", {}, nullptr, true, true, true, true, false},
    {u"th", {}, nullptr, false, false, false, true, false},
    {u"meter", {}, nullptr, true, true, false, false, true},
    {u"font", {}, nullptr, false, true, false, false, false},
    {u"amp-img", {}, nullptr, false, true, false, false, false},
    {u"my-widget", {}, nullptr, false, false, false, false, false},
};

TEST(ElementKinds, EachElementAnswersEveryPredicate)
{
    for (const ElementKindCase &c : kKindCases) {
        Element e(c.name, c.attributes, c.parent);
        // The label holds the name of the first attribute but not its value, so the four input
        // rows with a type all print as "input type".
        const std::string what = u8(c.name) + (c.attributes.empty() ? "" : " " + u8(c.attributes[0].first));
        uint32_t flags = 0;
        StrStoreW attribute;
        EXPECT_EQ(isFlowContent(e.node), c.flow) << what;
        EXPECT_EQ(isPhrasingContent(e.node, CustomElementNames::kAmp), c.phrasing) << what;
        EXPECT_EQ(isInteractiveContent(e.node, flags, attribute), c.interactive) << what;
        EXPECT_EQ(isToleratedInteractiveContent(e.node), c.tolerated) << what;
        EXPECT_EQ(isLabelableElement(e.node, 0), c.labelable) << what;
    }
}

TEST(ElementKinds, InteractiveContentSaysWhichAttributeDecided)
{
    Element div(u"div", {{u"tabindex", u"0"}});
    uint32_t flags = 0;
    StrStoreW attribute;
    EXPECT_TRUE(isInteractiveContent(div.node, flags, attribute));
    EXPECT_EQ(flags, 1u);
    EXPECT_EQ(u8(attribute), "tabindex");

    Element img(u"img", {{u"usemap", u"#m"}});
    // Both outputs are reset, since a leftover 1 or "tabindex" from the div would blur what the
    // second call reports.
    flags = 0;
    attribute.clear();
    EXPECT_TRUE(isInteractiveContent(img.node, flags, attribute));
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(u8(attribute), "usemap");
}

TEST(ElementKinds, TextIsPhrasingAndFlowOnlyWithContent)
{
    QzNodeClassW blank, words;
    StrStoreEx space{StrStoreW(u" \n ")}, text{StrStoreW(u" x ")};
    blank.setText(&space, 0);
    words.setText(&text, 0);
    // Whitespace alone still counts as phrasing content but not as flow content; a null node is
    // neither.
    EXPECT_TRUE(isPhrasingContent(&blank, CustomElementNames::kAmp));
    EXPECT_FALSE(isFlowContent(&blank));
    EXPECT_TRUE(isFlowContent(&words));
    EXPECT_FALSE(isFlowContent(nullptr));
    EXPECT_FALSE(isPhrasingContent(nullptr, CustomElementNames::kAmp));
}

TEST(ElementKinds, LabelableOptionTrustsTheCallerAboutTheName)
{
    Element span(u"span");
    EXPECT_FALSE(isLabelableElement(span.node, 0));
    // With bit 0x1 even a span passes, so the name is not checked, yet a hidden input is still
    // refused because of its type.
    EXPECT_TRUE(isLabelableElement(span.node, 0x1));
    Element hidden(u"input", {{u"type", u"hidden"}});
    EXPECT_FALSE(isLabelableElement(hidden.node, 0x1));
}

TEST(ElementKinds, CustomElementsArePhrasingAsTheEngineOptionSays)
{
    Element widget(u"my-widget"), amp(u"amp-img"), upper(u"My-Widget");
    // The upper column stays false even under kValid, because capital letters rule a name out,
    // while amp-img passes under both kValid and kAmp.
    const struct {
        CustomElementNames names;
        bool widget, amp, upper;
    } cases[] = {
        {CustomElementNames::kNone, false, false, false},
        {CustomElementNames::kValid, true, true, false},
        {CustomElementNames::kAmp, false, true, false},
    };
    for (const auto &c : cases) {
        const int which = static_cast<int>(c.names);
        EXPECT_EQ(isPhrasingContent(widget.node, c.names), c.widget) << which;
        EXPECT_EQ(isPhrasingContent(amp.node, c.names), c.amp) << which;
        EXPECT_EQ(isPhrasingContent(upper.node, c.names), c.upper) << which;
    }
}

} // namespace
} // namespace vtl::test
