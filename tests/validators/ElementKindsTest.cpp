#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/QzNodeClassW.h"
#include "support/TestUtil.h"
#include "validators/ElementKinds.h"

#include <gtest/gtest.h>

#include <memory>

namespace vtl::test {
namespace {

TEST(ElementKindsTest, CustomElementNames)
{
    const struct {
        std::u16string_view name;
        const char *reason;
    } cases[] = {
        {u"my-element", nullptr},
        {u"x-\u00E9", nullptr},
        {u"", "custom element name is empty or missing"},
        {u"myelement", "custom element names must contain at least one hyphen character"},
        {u"My-element", "custom element names must start with an ASCII lower alpha character (a-z)"},
        {u"-x", "custom element names must start with an ASCII lower alpha character (a-z)"},
        {u"my-Element", "custom element names must not contain ASCII uppercase characters (A-Z)"},
        {u"my element", "invalid character used in custom element name"},
        {u"my-elem@nt", "invalid character used in custom element name"},
        {u"font-face", "custom elements may not be named \"font-face\" (to avoid potential conflicts)"},
    };
    for (const auto &c : cases) {
        ErrorStoreW status;
        EXPECT_EQ(validateCustomElementName(c.name, &status), c.reason == nullptr) << u8(c.name);
        if (c.reason) {
            ASSERT_TRUE(status.hasError());
            EXPECT_EQ(status.code(), ErrorStoreW::kTextOnlyCode);
            EXPECT_EQ(u8(*status.text()), c.reason);
        }
    }
}

class ElementKindsNodeTest : public ::testing::Test {
protected:
    QzNodeClassW *add(QzNodeClassW &parent, const char16_t *name,
                      std::initializer_list<std::pair<const char16_t *, const char16_t *>> attributes = {})
    {
        QzNodeClassW *node = parent.addChildElement(name, 0);
        for (const auto &[attribute, value] : attributes)
            node->addAttribute(attribute, value);
        return node;
    }

    QzNodeClassW root;
};

TEST_F(ElementKindsNodeTest, FlowAndPhrasing)
{
    QzNodeClassW *map = add(root, u"map");
    QzNodeClassW *areaInMap = add(*map, u"area");
    QzNodeClassW *area = add(root, u"area");
    QzNodeClassW *scoped = add(root, u"style", {{u"scoped", u""}});
    QzNodeClassW *style = add(root, u"style");
    QzNodeClassW *link = add(root, u"link", {{u"itemprop", u"url"}});
    QzNodeClassW *plainLink = add(root, u"LINK");
    QzNodeClassW *amp = add(root, u"amp-img");
    QzNodeClassW *custom = add(root, u"my-widget");
    QzNodeClassW *font = add(root, u"font");

    EXPECT_TRUE(isFlowContent(*areaInMap));
    EXPECT_FALSE(isFlowContent(*area));
    EXPECT_TRUE(isFlowContent(*scoped));
    EXPECT_FALSE(isFlowContent(*style));
    EXPECT_TRUE(isPhrasingContent(*areaInMap, CustomElementNames::NoDocument));
    EXPECT_FALSE(isPhrasingContent(*area, CustomElementNames::NoDocument));
    EXPECT_TRUE(isPhrasingContent(*link, CustomElementNames::NoDocument));
    EXPECT_FALSE(isPhrasingContent(*plainLink, CustomElementNames::NoDocument));
    EXPECT_TRUE(isPhrasingContent(*amp, CustomElementNames::NoDocument));
    EXPECT_FALSE(isPhrasingContent(*amp, CustomElementNames::NotAccepted));
    EXPECT_TRUE(isPhrasingContent(*custom, CustomElementNames::Accepted));
    EXPECT_FALSE(isPhrasingContent(*custom, CustomElementNames::NotAccepted));
    EXPECT_TRUE(isPhrasingContent(*font, CustomElementNames::NotAccepted));
    EXPECT_FALSE(isPhrasingContent(*map->parent, CustomElementNames::Accepted));
}

TEST_F(ElementKindsNodeTest, InteractiveAndLabelable)
{
    QzNodeClassW *div = add(root, u"div", {{u"tabindex", u"0"}});
    QzNodeClassW *img = add(root, u"img", {{u"tabindex", u"0"}});
    QzNodeClassW *mapped = add(root, u"IMG", {{u"usemap", u"#m"}});
    QzNodeClassW *hidden = add(root, u"input", {{u"type", u"HIDDEN"}});
    QzNodeClassW *hiddenish = add(root, u"input", {{u"type", u"nothidden"}});
    QzNodeClassW *input = add(root, u"input");
    QzNodeClassW *check = add(root, u"input", {{u"type", u"checkbox"}});
    QzNodeClassW *select1 = add(root, u"select", {{u"size", u"1"}});
    QzNodeClassW *select4 = add(root, u"select", {{u"size", u"4"}});
    QzNodeClassW *multiple = add(root, u"select", {{u"multiple", u""}});
    QzNodeClassW *video = add(root, u"video");

    StrStoreW attribute;
    uint8_t flags = 0;
    EXPECT_TRUE(isInteractiveContent(*div, &flags, &attribute));
    EXPECT_EQ(u8(attribute), "tabindex");
    EXPECT_EQ(flags, kInteractiveByTabindex);
    EXPECT_FALSE(isInteractiveContent(*img, nullptr, nullptr));
    EXPECT_TRUE(isInteractiveContent(*mapped, nullptr, &attribute));
    EXPECT_EQ(u8(attribute), "usemap");
    EXPECT_FALSE(isInteractiveContent(*video, nullptr, nullptr));
    for (QzNodeClassW *node : {hidden, hiddenish}) {
        EXPECT_FALSE(isInteractiveContent(*node, nullptr, nullptr));
        EXPECT_FALSE(isLabelableElement(*node, 0));
    }
    EXPECT_TRUE(isInteractiveContent(*input, nullptr, nullptr));
    EXPECT_TRUE(isLabelableElement(*input, 0));
    EXPECT_FALSE(isLabelableElement(*div, 0));
    EXPECT_TRUE(isLabelableElement(*div, 1));

    EXPECT_TRUE(isToleratedInteractiveContent(*check));
    EXPECT_FALSE(isToleratedInteractiveContent(*input));
    EXPECT_FALSE(isToleratedInteractiveContent(*select1));
    EXPECT_TRUE(isToleratedInteractiveContent(*select4));
    EXPECT_TRUE(isToleratedInteractiveContent(*multiple));
    EXPECT_TRUE(isToleratedInteractiveContent(*div));
}

} // namespace
} // namespace vtl::test
