// Attributes that matched no active definition: the unknown-attribute message with its advice and
// hook, inactive attributes, prefixed and data- names, the [name] hook, and the configured
// messages of items.
#include "engine/AttributeTestUtil.h"

#include <algorithm>

namespace vtl::test {
namespace {

constexpr int32_t kString = 4;

class UnknownAttributeTest : public AttributeTest {
protected:
    void SetUp() override
    {
        AttributeTest::SetUp();
        VTLSetFlag(validator, 1001, 0x200, 1);
    }

    void pAttributes(std::initializer_list<std::u16string_view> names, int32_t category = -2)
    {
        for (const std::u16string_view name : names)
            allow(attribute(u"p", name, category == -2 ? always : category), u"(string)", kString);
    }

    // The texts of the findings on document lines.
    static std::string allTexts(ValEngineClass &engine)
    {
        std::string out;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            if (const MsgClass &m = *engine.store()->at(i); m.location.lineNum >= 1)
                out += (out.empty() ? "" : " | ") + u8(m.text);
        return out;
    }
};

// Done when 4, and the advice by what the element accepts: classes the name does not belong to
// are summarised, the class it does belong to is listed name by name.
TEST_F(UnknownAttributeTest, AdviceListsValidAttributes)
{
    pAttributes({u"id"});
    ValEngineClass &one = document({u"<p foo=1>x"});
    EXPECT_EQ(messages(one), "-1@1:4/3");
    EXPECT_EQ(textOf(one, -1),
              "The \"foo\" attribute is not valid for the \"p\" element. A valid attribute for this element is id.");

    // Two entries are joined by "and" alone.
    allow(attribute(u"img", u"id", always), u"(string)", kString);
    allow(attribute(u"img", u"onclick", always), u"(string)", kString);
    EXPECT_EQ(allTexts(tagOf(u"<img foo=1>")),
              "The \"foo\" attribute is not valid for the \"img\" element. Some valid attributes for this element "
              "are: id and \"on\" attributes (like event handlers).");

    pAttributes({u"title", u"onclick", u"onkeydown", u"aria-label", u"xmlns", u"data-x"});
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")),
              "The \"foo\" attribute is not valid for the \"p\" element. Some valid attributes for this element are: "
              "id, title, \"aria-*\" attributes, and \"on\" attributes (like event handlers).");
    EXPECT_EQ(allTexts(tagOf(u"<p onclik=1>")),
              "The \"onclik\" attribute is not valid for the \"p\" element. Some valid attributes for this element "
              "are: id, title, onclick, onkeydown, and \"aria-*\" attributes.");
    EXPECT_EQ(allTexts(tagOf(u"<p aria-foo=1>")),
              "The \"aria-foo\" attribute is not valid for the \"p\" element. Some valid attributes for this element "
              "are: id, title, aria-label, and \"on\" attributes (like event handlers).");
    // Without the extended texts a short list stands without its lead-in.
    VTLSetFlag(validator, 1001, 0x200, 0);
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")), "The \"foo\" attribute is not valid for the \"p\" element. id, title, "
                                             "\"aria-*\" attributes, and \"on\" attributes (like event handlers).");
}

// The advice for one element, by the class of the unknown name: every prefix class is
// summarised in its order (color* and font-* named but not counted, ng- counted but never
// named), the name's own class is listed name by name, a name repeated in another case keeps its
// later spelling, and xmlns, xlink: and data- names are never offered.
TEST_F(UnknownAttributeTest, AdviceByNameClass)
{
    pAttributes({u"Title", u"id", u"onclick", u"aria-label", u"color", u"font-size", u"itemprop", u"stroke-width",
                 u"ng-model", u"xmlns", u"xlink:href", u"data-x", u"title", u"onkeydown", u"colorspace"});
    pAttributes({u"lang", u"onload"}, off);
    const std::string lead = "Some valid attributes for this element are: ";
    const std::string classes =
        "\"aria-*\" attributes, \"color*\" attributes, \"font-*\" attributes, \"item*\" attributes, \"on\" attributes "
        "(like event handlers), and \"stroke-*\" attributes.";
    const struct {
        const char16_t *name;
        std::string advice;
    } cases[] = {
        {u"foo", lead + "id, title, " + classes},
        {u"ONFOO", lead + "id, onclick, title, onkeydown, \"aria-*\" attributes, \"color*\" attributes, \"font-*\" "
                          "attributes, \"item*\" attributes, and \"stroke-*\" attributes."},
        {u"aria-x", lead + "id, aria-label, title, \"color*\" attributes, \"font-*\" attributes, \"item*\" "
                           "attributes, \"on\" attributes (like event handlers), and \"stroke-*\" attributes."},
        {u"colour", lead + "id, title, " + classes},
        {u"color-x", lead + "id, color, title, colorspace, \"aria-*\" attributes, \"font-*\" attributes, \"item*\" "
                            "attributes, \"on\" attributes (like event handlers), and \"stroke-*\" attributes."},
        {u"font-x", lead + "id, font-size, title, \"aria-*\" attributes, \"color*\" attributes, \"item*\" "
                           "attributes, \"on\" attributes (like event handlers), and \"stroke-*\" attributes."},
        {u"itemx", lead + "id, itemprop, title, \"aria-*\" attributes, \"color*\" attributes, \"font-*\" "
                          "attributes, \"on\" attributes (like event handlers), and \"stroke-*\" attributes."},
        {u"stroke-x", lead + "id, stroke-width, title, \"aria-*\" attributes, \"color*\" attributes, \"font-*\" "
                             "attributes, \"item*\" attributes, and \"on\" attributes (like event handlers)."},
        {u"ng-x", lead + "id, ng-model, title, " + classes},
        {u"xmlnsx", lead + "id, title, " + classes},
    };
    for (const bool again : {false, true})
        for (const auto &c : cases) {
            const std::u16string line = u"<p " + std::u16string(c.name) + u"=1>";
            EXPECT_EQ(allTexts(tagOf(line)),
                      "The \"" + u8(StrStoreW(c.name)) + "\" attribute is not valid for the \"p\" element. " + c.advice)
                << u8(StrStoreW(c.name)) << (again ? " (again)" : "");
        }
    // Without the extended texts, seven entries are too many to list.
    VTLSetFlag(validator, 1001, 0x200, 0);
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")), "The \"foo\" attribute is not valid for the \"p\" element.");
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1 aria-x=2>")),
              "The \"foo\" attribute is not valid for the \"p\" element. | The \"aria-x\" attribute is not valid for "
              "the \"p\" element.");
}

// What the advice offers follows the state it depends on, whenever that changes: categories
// switched on and off, categories the configuration's programs skip, and the category pairs the
// rule checks exclude.
TEST_F(UnknownAttributeTest, AdviceFollowsCategories)
{
    const int32_t extra = addCategory(u"extra");
    pAttributes({u"id"});
    pAttributes({u"title", u"stroke-width"}, extra);
    const std::string start = "The \"foo\" attribute is not valid for the \"p\" element. ";
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")), start + "A valid attribute for this element is id.");
    ASSERT_TRUE(store().setFlag(extra, nullptr));
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")),
              start + "Some valid attributes for this element are: id, title, and \"stroke-*\" attributes.");
    // A skipped category's names go from the list, yet their class is still summarised.
    store().skippedCategories.add(extra, nullptr);
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")),
              start + "Some valid attributes for this element are: id and \"stroke-*\" attributes.");
    EXPECT_EQ(allTexts(tagOf(u"<p stroke-x=1>")),
              "The \"stroke-x\" attribute is not valid for the \"p\" element. A valid attribute for this element is "
              "id.");
    store().skippedCategories.clear();

    // The rule checks exclude the extra category from elements of the tag's category, but never
    // the tag's own.
    ValEngineClass &ruled = preparedFor(u"<p foo=1>");
    ruled.ruleCategoryIds.add(always, nullptr);
    ruled.ruleItemIds.add(extra, nullptr);
    ruled.ruleItemIds.add(always, nullptr);
    EXPECT_EQ(allTexts(processFirstTag(ruled)), start + "A valid attribute for this element is id.");
    ValEngineClass &otherRule = preparedFor(u"<p foo=1>");
    otherRule.ruleCategoryIds.add(always, nullptr);
    otherRule.ruleItemIds.add(off, nullptr);
    EXPECT_EQ(allTexts(processFirstTag(otherRule)),
              start + "Some valid attributes for this element are: id, title, and \"stroke-*\" attributes.");
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")),
              start + "Some valid attributes for this element are: id, title, and \"stroke-*\" attributes.");

    ASSERT_TRUE(store().clearFlag(extra, nullptr));
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")), start + "A valid attribute for this element is id.");
    // An attribute added later is offered.
    pAttributes({u"dir"});
    EXPECT_EQ(allTexts(tagOf(u"<p foo=1>")), start + "Some valid attributes for this element are: id and dir.");
}

// An element defined twice offers the attributes of both definitions, each name once.
TEST_F(UnknownAttributeTest, AdviceOfEveryDefinition)
{
    pAttributes({u"id", u"title"});
    const int32_t second = item(CfgStore::kTagNames, u"p", always, 0, 1);
    for (const char16_t *name : {u"TITLE", u"align"}) {
        const int32_t id = item(CfgStore::kAttributes, name, always, 0);
        store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, second, 2, id, nullptr);
        allow(id, u"(string)", kString);
    }
    const int32_t shared = tags.at(u"p");
    store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, second, 2,
                             store().getItemListValue(CfgStore::kTagNames, CfgStore::kById, shared, 2, 0), nullptr);
    ValEngineClass &engine = tagOf(u"<p foo=1>");
    const IntStoreW &found = engine.token->tagIds;
    ASSERT_TRUE(std::count(found.items(), found.items() + found.count(), shared) == 1 &&
                std::count(found.items(), found.items() + found.count(), second) == 1);
    EXPECT_EQ(allTexts(engine), "The \"foo\" attribute is not valid for the \"p\" element. Some valid attributes for "
                                "this element are: id, TITLE, and align.");
}

TEST_F(UnknownAttributeTest, ElementWithoutAttributesAndDataNames)
{
    attribute(u"img", u"src", off);
    EXPECT_EQ(allTexts(tagOf(u"<img foo=1>")),
              "The \"foo\" attribute is not valid for the \"img\" element. This element "
              "cannot have any attributes.");
    pAttributes({u"id"});
    EXPECT_EQ(allTexts(tagOf(u"<p data-Foo=1>")),
              "The \"data-Foo\" attribute is not valid for the \"p\" element. If this is an HTML5 custom data "
              "attribute, then its name should start with \"data-\", have at least one character after the hyphen, "
              "be XML compatible, and contain no colon (:) and no uppercase ASCII letters (A-Z). This attribute name "
              "contains uppercase ASCII letters; use lowercase instead.");
    // A well-formed data- name is counted, not reported.
    ValEngineClass &data = tagOf(u"<p data-foo=1>");
    EXPECT_EQ(allTexts(data), "");
    EXPECT_EQ(data.jobArgs.result->counters[9], 1);
}

// Only a definition of the same name, in any case, takes an attribute: names of the same length
// and the same first and last letters as a definition's ("ant" beside "alt") stay unknown.
TEST_F(UnknownAttributeTest, NamesLikeADefinitionsAreNotTakenForIt)
{
    pAttributes({u"alt", u"title", u"tilde"});
    EXPECT_EQ(messages(tagOf(u"<p ant=1 aLt=2 TITLE=3 tilte=4 TiLdE=5 a=6>")), "-1@1:4/3 -1@1:24/5 -1@1:40/1");
    EXPECT_EQ(messages(tagOf(u"<p alt=1 title=2 tilde=3>")), "");
}

// Attributes that no standard defines are reported whatever their form: the names a framework
// writes into its pages, with or without its option, and a vendor's "x-" name, which is also
// recorded. Only [name] bindings are left alone where the document type (or the hook) takes them.
TEST_F(UnknownAttributeTest, NamesLeftAlone)
{
    pAttributes({u"id"});
    VTLSetFlag(validator, 1035, 0x100, 0);
    EXPECT_EQ(messages(tagOf(u"<p ng-reflect-model=1 _ngcontent-c1 ng-click=2>")), "-1@1:4/16 -1@1:23/13 -1@1:37/8");
    VTLSetFlag(validator, 1035, 0x100, 1);
    EXPECT_EQ(messages(tagOf(u"<p ng-reflect-model=1 _ngcontent-c1 ng-click=2>")), "-1@1:4/16 -1@1:23/13 -1@1:37/8");
    EXPECT_EQ(messages(tagOf(u"<p hx-get=/a v-if=b>")), "-1@1:4/6 -1@1:14/4");

    ValEngineClass &vendor = tagOf(u"<p x-moz-foo=1>");
    EXPECT_EQ(messages(vendor), "-1@1:4/9");
    EXPECT_EQ(vendor.vendorPrefixes.countNames(0), 1);

    EXPECT_EQ(messages(tagOf(u"<p [value]=x>")), "-1@1:4/7");
    EXPECT_EQ(messages(tagOf(u"<p [value]=x>", 0x400 | 0x1000000)), "");
    giveProgram(9, u"function onUnknownAttribute_SB() { $seen = $ouasb_attname2; $ouasb_handled = 1; }");
    ValEngineClass &hooked = tagOf(u"<p [value]=x>");
    EXPECT_EQ(messages(hooked), "");
    ASSERT_NE(hooked.variableText(u"seen"), nullptr);
    EXPECT_EQ(u8(*hooked.variableText(u"seen")), "value");
}

// A lone "/" at the end of a tag: the program tip, then the message with the empty-element
// advice; never a list of valid attributes.
TEST_F(UnknownAttributeTest, SlashAsAttribute)
{
    pAttributes({u"id"});
    ValEngineClass &engine = preparedFor(u"x");
    AttNodeClass &node = writeNode(engine, u"/", nullptr);
    engine.attributeChecks.checkUnknownAttribute(node, 1);
    ASSERT_EQ(engine.store()->count(), 2);
    EXPECT_EQ(textOf(engine, 227).substr(0, 25), "If using empty-element ta");
    EXPECT_EQ(textOf(engine, -1),
              "The \"/\" character is not valid here in the \"p\" element. If using empty-element tags (ending with "
              "\"/>\" as in <img src=\"picture.gif\" />), then enable the option to allow empty-element tags. This "
              "option is in the 'Validator Engine->Tag Options' page of Vantrel's Validator Engine Options.");
}

// The hook of the unknown-attribute message: a category by number or by name, or no message.
TEST_F(UnknownAttributeTest, UnknownAttributeHook)
{
    pAttributes({u"id"});
    giveProgram(9, u"function onUnknownAttributeMessage() { $ouam_msgcat = \"ABC\"; $ouam_msgtextappend = \"\"; "
                   u"$name = $ouam_attname; }");
    ValEngineClass &named = tagOf(u"<p foo=1>");
    ASSERT_EQ(named.store()->count(), 1);
    EXPECT_EQ(u8(named.store()->at(0)->categoryText()), "ABC");
    EXPECT_EQ(allTexts(named), "The \"foo\" attribute is not valid for the \"p\" element.");
    ASSERT_NE(named.variableText(u"name"), nullptr);
    EXPECT_EQ(u8(*named.variableText(u"name")), "foo");

    giveProgram(9, u"function onUnknownAttributeMessage() { $ouam_msgcat = 31; }");
    ValEngineClass &numbered = tagOf(u"<p foo=1>");
    ASSERT_EQ(numbered.store()->count(), 1);
    StrStoreW category;
    numbered.getCategoryName(category, 31);
    EXPECT_EQ(u8(numbered.store()->at(0)->categoryText()), u8(category));

    giveProgram(9, u"function onUnknownAttributeMessage() { $ouam_msgflags = 0; }");
    EXPECT_EQ(tagOf(u"<p foo=1>").store()->count(), 0);
}

// The list operations behind the advice: repeated names keep their last entry; excluded
// categories go.
TEST_F(UnknownAttributeTest, AttributeIdLists)
{
    const int32_t lower = item(CfgStore::kAttributes, u"id", always, 0);
    const int32_t upper = item(CfgStore::kAttributes, u"ID", always, 0);
    const int32_t title = item(CfgStore::kAttributes, u"title", off, 0);
    const int32_t click = item(CfgStore::kAttributes, u"onclick", always, 0);
    IntStoreW list;
    for (const int32_t id : {lower, title, upper, click})
        list.add(id, nullptr);
    filterAttributeIdList(store(), CfgStore::kAttributes, -1, list, 0);
    EXPECT_EQ(numbers(list), std::to_string(title) + " " + std::to_string(upper) + " " + std::to_string(click));
    store().skippedCategories.add(off, nullptr);
    filterAttributeIdList(store(), CfgStore::kAttributes, -1, list, 1);
    EXPECT_EQ(numbers(list), std::to_string(upper) + " " + std::to_string(click));
}

// An attribute of a switched-off category: "not valid here", with the reason in the extended
// texts; the hook may rewrite it.
TEST_F(UnknownAttributeTest, InactiveAttribute)
{
    pAttributes({u"id"});
    pAttributes({u"lang"}, off);
    ValEngineClass &engine = tagOf(u"<p lang=en>");
    EXPECT_EQ(messages(engine), "-1@1:4/4");
    EXPECT_EQ(allTexts(engine), "The \"lang\" attribute is not valid here. This could be because \"lang\" is a "
                                "proprietary (non-HTML5) attribute.");
    EXPECT_EQ(allTexts(tagOf(u"<p lang=en>", 0x18112)), "The \"lang\" attribute is not valid here. This could be "
                                                        "because \"lang\" is not valid for this document type.");
    giveProgram(9, u"function onInactiveAttributeMessage() { $oiam_msgtextprepend = 1; $oiam_msgtextappend = \"\"; }");
    EXPECT_EQ(allTexts(tagOf(u"<p lang=en>")), "1The \"lang\" attribute is not valid here.");
}

// An error the parser set for an attribute is posted with the attribute's and the tag's names.
TEST_F(UnknownAttributeTest, ParserStatus)
{
    ValEngineClass &engine = preparedFor(u"x");
    AttNodeClass &node = writeNode(engine, u"", u"x");
    node.status = 2013031800;
    engine.attributeChecks.reportUnmatchedAttribute(node, 1);
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->at(0)->msgNumber, 2013031800);
}

// The message texts the configuration attaches to attributes: "MSG_ERROR:" makes an error, and
// the names are put in.
TEST_F(UnknownAttributeTest, ConfiguredItemMessages)
{
    const int32_t title = item(CfgStore::kAttributes, u"title", always, 0, -1, -1, 1);
    store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, tags.at(u"p"), 2, title, nullptr);
    allow(title, u"(string)", kString);
    store()
        .itemAt(CfgStore::kAttributes, CfgStore::kById, title)
        ->setStringStore(u"MSG_ERROR:Do not use %AttName% on %TagName%.", 0);
    ValEngineClass &engine = tagOf(u"<p TITLE=\"x\">");
    EXPECT_EQ(messages(engine), "-1@1:11/1");
    EXPECT_EQ(allTexts(engine), "Do not use TITLE on p.");
    EXPECT_EQ(engine.store()->at(0)->type, msgtype::kError);
    EXPECT_TRUE(engine.token->attributes.attribute(1)->nodeFlags & AttNodeClass::kQuotingErrorOnMatch);

    store().itemAt(CfgStore::kAttributes, CfgStore::kById, title)->setStringStore(u"Note %AttName%.", 0);
    ValEngineClass &note = tagOf(u"<p title=\"x\">");
    ASSERT_EQ(note.store()->count(), 1);
    EXPECT_EQ(note.store()->at(0)->type, msgtype::kMessage);
}

} // namespace
} // namespace vtl::test
