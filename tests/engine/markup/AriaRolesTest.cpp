// The WAI-ARIA role of the current element: named by its role attribute or implied by HTML.
#include "engine/EngineTestUtil.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"

#include <vector>

namespace vtl::test {
namespace {

// Builds an element by hand and compares the role number the engine gives it, with 0 where it
// gives none. A case lists the open elements, the current tag and its attributes; roleOf writes
// these into the engine's tree and token without parsing markup, then asks the attribute list for
// the role. Tree and token are emptied before they are filled, because one engine serves all the
// cases of a test and the list keeps a role it has worked out until the next tag reset.
struct Attribute {
    std::u16string_view name;
    std::u16string_view value;
    bool hasValue = true;
};

class RoleTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine = &prepare(newTextJob(6, {u"x"}));
    }

    // The elements open in the tree, outermost first, and the current tag with its attributes.
    int32_t roleOf(std::vector<std::u16string_view> open, std::u16string_view tag, std::vector<Attribute> attributes)
    {
        StructureStoreW &tree = *engine->structure();
        // Elements opened for an earlier case would otherwise still count as ancestors, and an
        // article left open would take the role from a later footer.
        tree.reset();
        for (std::u16string_view name : open) {
            StrStoreEx n{StrStoreW(name)};
            tree.addItem(StructureItem::kStartTag, &n, -1, 0, -1, 0);
        }
        HtmlTokenClass &token = *engine->token;
        token.resetForTag();
        // Node 0 holds the tag name and the attributes follow from node 1, so a tag with two
        // attributes ends with a nodeCount of 3.
        token.attributes.getAt(0)->name = StrStoreEx(StrStoreW(tag));
        uint32_t n = 1;
        for (const Attribute &a : attributes) {
            AttNodeClass *node = token.attributes.getAt(static_cast<int32_t>(n++));
            node->resetForTag();
            node->name = StrStoreEx(StrStoreW(a.name));
            node->valueText = StrStoreW(a.value);
            // Tells a bare attribute from an empty value: alt="" takes the role from an img (0),
            // while alt without a value leaves it at 21.
            node->hasValue = a.hasValue;
        }
        token.attributes.nodeCount = n;
        return token.attributes.elementRole();
    }

    ValEngineClass *engine = nullptr;
};

TEST_F(RoleTest, ExplicitAndImplicitRoles)
{
    // A role value is matched ignoring case and outer blanks, so "Button " gives 6, but two names
    // in one value give 0. An unknown or empty role falls back to what the tag implies, so nav
    // stays 35. A footer has 11 under body and loses it inside an article.
    const struct {
        std::vector<std::u16string_view> open;
        std::u16string_view tag;
        std::vector<Attribute> attributes;
        int32_t role;
    } cases[] = {
        {{u"body"}, u"div", {{u"ROLE", u"Button "}}, 6},
        {{u"body"}, u"div", {{u"role", u"button link"}}, 0},
        {{u"body"}, u"nav", {{u"role", u"nonsense"}}, 35},
        {{u"body"}, u"nav", {{u"role", u""}}, 35},
        {{u"body"}, u"span", {{u"role", u"term"}}, 70},
        {{u"body", u"article"}, u"footer", {}, 0},
        {{u"body", u"section", u"div"}, u"HEADER", {}, 0},
        {{u"body"}, u"footer", {}, 11},
        {{u"body"}, u"header", {}, 5},
        {{}, u"footer", {}, 11},
        {{u"body"}, u"img", {{u"alt", u"  "}}, 0},
        {{u"body"}, u"img", {{u"alt", u""}}, 0},
        {{u"body"}, u"img", {{u"alt", u"", false}}, 21},
        {{u"body"}, u"img", {{u"alt", u" x "}}, 21},
        {{u"body"}, u"img", {}, 21},
        {{u"body"}, u"a", {}, 0},
        {{u"body"}, u"a", {{u"HREF", u"/"}}, 22},
        {{u"body"}, u"link", {{u"href", u"a.css"}}, 22},
        {{u"body"}, u"h4", {}, 20},
        {{u"body"}, u"ul", {}, 23},
        {{u"body", u"ul", u"li"}, u"span", {}, 0},
        {{u"body", u"menu"}, u"menu", {{u"type", u" Toolbar"}}, 23},
        {{u"body"}, u"menu", {}, 23},
        {{u"html"}, u"body", {}, 0},
        {{u"body"}, u"meter", {}, 0},
        {{u"body", u"details"}, u"summary", {}, 0},
        {{u"body"}, u"search", {}, 46},
        {{u"body"}, u"section", {}, 0},
        {{u"body"}, u"section", {{u"aria-label", u"News"}}, 42},
        {{u"body"}, u"section", {{u"title", u"News"}}, 42},
        {{u"body"}, u"select", {}, 9},
        {{u"body"}, u"select", {{u"size", u" 1 "}}, 9},
        {{u"body"}, u"select", {{u"size", u"10"}}, 24},
        {{u"body"}, u"select", {{u"multiple", u"", false}}, 24},
        {{u"body"}, u"menuitem", {{u"type", u"checkbox"}}, 33},
        {{u"body"}, u"menuitem", {{u"type", u"radio"}}, 34},
        {{u"body"}, u"menuitem", {{u"type", u"command"}}, 32},
        {{u"body"}, u"p", {}, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(roleOf(c.open, c.tag, c.attributes), c.role)
            << u8(c.tag) << (c.attributes.empty() ? "" : " " + u8(c.attributes[0].value));
    }
}

TEST_F(RoleTest, ListItemRoleNeedsAListParent)
{
    // The li itself is the current element when its role is asked for.
    EXPECT_EQ(roleOf({u"body", u"ul", u"li"}, u"li", {}), 25);
    // The parent's name is compared ignoring case.
    EXPECT_EQ(roleOf({u"body", u"OL", u"li"}, u"li", {}), 25);
    EXPECT_EQ(roleOf({u"body", u"div", u"li"}, u"li", {}), 0);
}

TEST_F(RoleTest, InputRolesFollowTheType)
{
    // An unknown type counts as text, so a list attribute turns it into 9 just as it does with no
    // type at all.
    const struct {
        std::vector<Attribute> attributes;
        int32_t role;
    } cases[] = {
        {{}, 55},
        {{{u"list", u"l"}}, 9},
        {{{u"type", u" TEXT "}}, 55},
        {{{u"type", u"unknown"}, {u"list", u"l"}}, 9},
        {{{u"type", u"email"}}, 55},
        {{{u"type", u"search"}}, 64},
        {{{u"type", u"search"}, {u"list", u"l"}}, 9},
        {{{u"type", u"image"}}, 6},
        {{{u"type", u"reset"}}, 6},
        {{{u"type", u"checkbox"}}, 7},
        {{{u"type", u"radio"}}, 40},
        {{{u"type", u"number"}}, 50},
        {{{u"type", u"range"}}, 49},
        {{{u"type", u"hidden"}}, 0},
        {{{u"type", u"datetime-local"}}, 0},
        {{{u"type", u"color"}}, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(roleOf({u"body"}, u"input", c.attributes), c.role)
            << (c.attributes.empty() ? "no type" : u8(c.attributes[0].value));
    }
}

TEST_F(RoleTest, RoleIsWorkedOutOncePerTag)
{
    EXPECT_EQ(roleOf({u"body"}, u"button", {}), 6);
    AttNodeListClass &list = engine->token->attributes;
    EXPECT_EQ(list.roleCache, 6);
    // Renaming the tag without a reset shows where the answer comes from: elementRole still gives
    // the kept 6, while implicitRole works from the new name and gives 66.
    list.getAt(0)->name = StrStoreEx(StrStoreW(u"table"));
    EXPECT_EQ(list.elementRole(), 6) << "kept for the rest of the tag";
    EXPECT_EQ(list.implicitRole(), 66);
    engine->token->resetForTag();
    EXPECT_EQ(list.roleCache, -1);
}

} // namespace
} // namespace vtl::test
