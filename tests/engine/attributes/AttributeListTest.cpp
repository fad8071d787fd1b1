// The pass over a start tag's attribute list (outcomes per attribute, references in values, '<'
// in XHTML values, attributes without a value, repeated attributes) and the invalid-value
// message with its advice and hook.
#include "engine/AttributeTestUtil.h"

#include "engine/base/MsgPost.h"

#include <set>

namespace vtl::test {
namespace {

constexpr int32_t kStringType = 4;
constexpr int32_t kSixDigitHexType = 5;
constexpr int32_t kPosIntegerType = 1;
constexpr int32_t kNoValueType = 8;
constexpr int32_t kUrlType = 22;
constexpr int32_t kBooleanType = 23;
constexpr int32_t kNotNegativeType = 45;
constexpr uint32_t kXhtmlDocBit = 0x20;

class AttributeListTest : public AttributeTest {
protected:
    // The attribute of p with the allowed values of those types.
    int32_t pAttribute(std::u16string_view name, std::initializer_list<int32_t> types)
    {
        const int32_t id = attribute(u"p", name, always);
        for (const int32_t type : types)
            allow(id, type == kNoValueType ? u"(no value)" : u"(value)", type);
        return id;
    }

    static std::string lastText(ValEngineClass &engine)
    {
        const MsgStoreW &store = *engine.store();
        return store.count() > 0 ? u8(store.at(store.count() - 1)->text) : "none";
    }
};

// One error for an attribute written three times, at the first; the later ones keep their names
// and are marked so that they are counted once.
TEST_F(AttributeListTest, RepeatedAttribute)
{
    pAttribute(u"id", {kStringType});
    ValEngineClass &engine = document({u"<p id=\"a\" ID=\"b\" id=\"c\">x"});
    EXPECT_EQ(messages(engine), "103@1:4/2");
    EXPECT_EQ(textOf(engine, 103), "The \"id\" attribute appears 3 times in this \"p\" tag.");

    ValEngineClass &tag = tagOf(u"<p id=a title=t ID=b id=c title=u>");
    // title, unknown to p, is reported at both places, and counted twice.
    EXPECT_EQ(messages(tag), "103@1:4/2 103@1:9/5 -1@1:9/5 -1@1:27/5");
    EXPECT_EQ(textOf(tag, 103), "The \"id\" attribute appears 3 times in this \"p\" tag.");
    const AttNodeListClass &nodes = tag.token->attributes;
    for (const int32_t n : {3, 4, 5}) {
        EXPECT_TRUE(nodes.attribute(n)->nodeFlags & AttNodeClass::kDuplicateName) << n;
        EXPECT_FALSE(nodes.attribute(n)->name.isEmpty()) << n;
    }
    EXPECT_FALSE(nodes.attribute(1)->nodeFlags & AttNodeClass::kDuplicateName);

    // Two PHP blocks that became the same placeholder are no repeated attribute.
    VTLSetFlag(validator, 1000, 0x4000, 1);
    const std::string php = messages(document({u"<p <?php echo 1 ?> <?php echo 2 ?>>x"}));
    EXPECT_EQ(php.find("103@"), std::string::npos) << php;
    EXPECT_NE(messages(document({u"<p id=1 <?php echo 1 ?> ID=2>x"})).find("103@1:4/2"), std::string::npos);
}

// '<' in a value of an XHTML document: once per attribute at the first, a warning unless the
// document is checked in standards-compliant mode.
TEST_F(AttributeListTest, LessThanInXhtmlValues)
{
    pAttribute(u"title", {kStringType});
    EXPECT_EQ(messages(tagOf(u"<p title=\"a<b<c\">")), "");
    ValEngineClass &engine = tagOf(u"<p title=\"a<b<c\">", kXhtmlDocBit);
    EXPECT_EQ(messages(engine), "2010021000@1:12/1");
    EXPECT_EQ(engine.store()->at(0)->type, msgtype::kWarning);
    EXPECT_TRUE(lastText(engine).starts_with("Found at least one unescaped less-than character ('<') in an attribute "
                                             "value in an XHTML type document."));

    ValEngineClass &strict = preparedFor(u"<p title=\"a<b\">", kXhtmlDocBit);
    strict.engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
    processFirstTag(strict);
    ASSERT_EQ(strict.store()->count(), 1);
    EXPECT_EQ(strict.store()->at(0)->type, msgtype::kError);
}

// With the option that requires values, an attribute written without one is error 318.
TEST_F(AttributeListTest, AttributeWithoutValue)
{
    const int32_t hidden = attribute(u"p", u"hidden", always);
    allow(hidden, u"(boolean)", kBooleanType);
    EXPECT_EQ(messages(tagOf(u"<p hidden>")), "");
    VTLSetFlag(validator, 1000, 0x400000, 1);
    ValEngineClass &engine = tagOf(u"<p hidden>");
    EXPECT_EQ(messages(engine), "318@1:4/6");
    EXPECT_TRUE(textOf(engine, 318).starts_with("The attribute \"hidden\" does not have a value. "))
        << textOf(engine, 318);
}

// Recorded numbers are reported once each; 84 goes when the value was accepted after all; 89
// waits for the ignored flag.
TEST_F(AttributeListTest, RecordedErrors)
{
    const struct {
        std::initializer_list<int32_t> recorded;
        bool accepted;
        uint32_t flags;
        const char *reported;
    } cases[] = {
        {{84, 89, 84}, true, 0, "89"},
        {{84, 89, 84}, false, 0, "84 89"},
        {{89}, false, AttNodeClass::kIgnored, ""},
        // 133 (leading zeros, trouble only in old browsers) is recorded but not listed.
        {{133, 2011082901, 133}, false, 0, "2011082901"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = preparedFor(u"x");
        AttNodeClass &node = writeNode(engine, u"width", u"007");
        for (const int32_t number : c.recorded)
            node.errorList.add(number, nullptr);
        node.skipValueCheck = c.accepted;
        node.nodeFlags = c.flags;
        engine.attributeChecks.reportRecordedAttributeErrors(node);
        std::set<int32_t> numbers;
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            numbers.insert(engine.store()->at(i)->msgNumber);
        std::string reported;
        for (const int32_t number : numbers)
            reported += (reported.empty() ? "" : " ") + std::to_string(number);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(static_cast<size_t>(engine.store()->count()), numbers.size());
        EXPECT_EQ(node.errorList.count(), 0u);
    }
}

// References in a value that could not be decoded: one warning per listed reference, or one at
// the value's start without a list; only with the option that checks values.
TEST_F(AttributeListTest, UndecodedReferences)
{
    ValEngineClass &engine = preparedFor(u"x");
    AttNodeClass &node = writeNode(engine, u"title", u"a&bogus;");
    node.checked = node.skipValueCheck = true;
    node.badReferenceCount = 2;
    setEngineOption(engine, 1002, 0x20000, false);
    engine.attributeChecks.checkAttributeList();
    EXPECT_EQ(engine.store()->count(), 0);
    setEngineOption(engine, 1002, 0x20000, true);
    engine.attributeChecks.checkAttributeList();
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(engine.store()->at(0)->msgNumber, 112);
}

// Done when 3: a colour written #RGB where #RRGGBB is asked for gets the long form, in the case
// it was written in.
TEST_F(AttributeListTest, ShortHexColourAdvice)
{
    const int32_t body = tags.at(u"body");
    const int32_t bgcolor = item(CfgStore::kAttributes, u"bgcolor", always, 0);
    store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, body, 2, bgcolor, nullptr);
    allow(bgcolor, u"(six digit HEX)", kSixDigitHexType);
    ValEngineClass &engine = document({u"<body bgcolor=\"#f00\">"});
    EXPECT_EQ(messages(engine), "-1@1:16/4");
    EXPECT_EQ(lastText(engine), "The \"bgcolor\" attribute for this \"body\" element has an invalid value \"#f00\". "
                                "The form #RGB is valid in CSS but is not valid here. Use \"#ff0000\" (#RRGGBB) "
                                "instead.");
    EXPECT_TRUE(lastText(document({u"<body bgcolor=\"#F00\">"})).ends_with("Use \"#FF0000\" (#RRGGBB) instead."));
    EXPECT_EQ(lastText(document({u"<body bgcolor=\"red\">"})),
              "The \"bgcolor\" attribute for this \"body\" element has an invalid value \"red\". The expected value "
              "is a color in the form #RRGGBB.");
}

// The wording of the message by what is wrong with the value and what the definition allows.
TEST_F(AttributeListTest, InvalidValueTexts)
{
    pAttribute(u"title", {kStringType});
    pAttribute(u"width", {kPosIntegerType, kNotNegativeType});
    pAttribute(u"checked", {kBooleanType});
    pAttribute(u"nowrap", {kNoValueType});
    pAttribute(u"href", {kUrlType});
    VTLSetFlag(validator, 1001, 0x200, 1);
    const struct {
        const char16_t *line;
        const char *starts;
        const char *ends;
        uint32_t type;
    } cases[] = {
        {u"<p title=\"\">", "The \"title\" attribute for this \"p\" element has an empty or missing value.", "",
         msgtype::kError},
        {u"<p title>", "The \"title\" attribute for this \"p\" element has a missing value.", "", msgtype::kError},
        {u"<p width=\"-5\">", "The \"width\" attribute for the \"p\" element cannot have a negative value like \"-5\".",
         "", msgtype::kError},
        {u"<p checked=true>",
         "The \"checked\" attribute for this \"p\" element has an invalid value \"true\". This is a "
         "boolean (true or false) attribute. The presence of a boolean attribute represents true",
         "Note: Never use the values \"true\", \"false\", \"1\", or \"0\" for boolean attributes. The expected "
         "value is a boolean.",
         msgtype::kError},
        {u"<p checked=\" checked \">", "",
         "Note: The value may not have leading or trailing whitespace. The expected "
         "value is a boolean.",
         msgtype::kError},
        {u"<p nowrap=nowrap>",
         "The \"nowrap\" attribute for this \"p\" element should not have a value. The attribute "
         "name should be used by itself; with no '=' and no value assigned (even an empty "
         "string). For example, use only \"nowrap\".",
         "", msgtype::kError},
        {u"<p href=\" \">",
         "The \"href\" attribute for this \"p\" element has an invalid value \" \". Note: The empty "
         "string is considered to be a valid URL, but this may not be what is intended.",
         "", msgtype::kWarning},
        {u"<p title=\"x\" width=4/>", "",
         "If so then add the missing space character or add quotes around the "
         "attribute value.",
         msgtype::kError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.line));
        ValEngineClass &engine = tagOf(c.line);
        const std::string text = lastText(engine);
        EXPECT_TRUE(text.starts_with(c.starts)) << text;
        EXPECT_TRUE(text.ends_with(c.ends)) << text;
        ASSERT_GT(engine.store()->count(), 0);
        EXPECT_EQ(engine.store()->at(engine.store()->count() - 1)->type, c.type);
        for (int32_t i = 0; i < engine.store()->count(); ++i)
            EXPECT_NE(engine.store()->at(i)->msgNumber, 89) << "the message replaces error 89";
    }
    // The element is described by its class and id where it has them.
    pAttribute(u"id", {kStringType});
    const std::string described = lastText(tagOf(u"<p id=\"x\" title=\"\">"));
    EXPECT_TRUE(described.starts_with("The \"title\" attribute for this \"p\" element (with id=\"x\") has an empty"))
        << described;
    // In XHTML the no-value type is not offered and the plain message stays.
    EXPECT_TRUE(lastText(tagOf(u"<p nowrap=\"nowrap\">", kXhtmlDocBit))
                    .starts_with("The \"nowrap\" attribute for this "
                                 "\"p\" element has an invalid value"));
}

// ARIA attributes get their own ids and the WAI-ARIA category.
TEST_F(AttributeListTest, AriaIds)
{
    pAttribute(u"aria-modal", {kBooleanType});
    ValEngineClass &invalid = tagOf(u"<p aria-modal=yes>");
    ASSERT_EQ(invalid.store()->count(), 1);
    EXPECT_EQ(invalid.store()->at(0)->msgId, 2019053101);
    EXPECT_NE(u8(invalid.store()->at(0)->categoryText()), "");
    EXPECT_EQ(tagOf(u"<p aria-modal>").store()->count(), 0);
}

// The hook may cancel the message, change its flags or rewrite it.
TEST_F(AttributeListTest, InvalidValueHook)
{
    pAttribute(u"title", {kStringType});
    const struct {
        const char16_t *body;
        const char *messages;
        const char *text;
    } cases[] = {
        {u"$oiavm_msgflags = 0;", "", ""},
        {u"$oiavm_msgflags = \"\";", "", ""},
        {u"$oiavm_msgflags = \"3\"; $oiavm_msgtext = \"Bad.\"; $oiavm_msgtextprepend = 7;", "-1@1:10/2",
         "7Bad. The expected value is a string."},
        {u"$oiavm_msgid = 42; $oiavm_msgtextappend = \"More.\";", "42@1:10/2",
         "The \"title\" attribute for this \"p\" element has an empty or missing value. More."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        giveProgram(9, u"function onInvalidAttValueMessage() { " + std::u16string(c.body) + u" }");
        ValEngineClass &engine = tagOf(u"<p title=\"\">");
        EXPECT_EQ(messages(engine), c.messages);
        if (*c.text) {
            EXPECT_EQ(lastText(engine), c.text);
        }
        if (std::string(c.messages) == "-1@1:10/2") {
            EXPECT_EQ(engine.store()->at(0)->postFlags & 0x3, 0x3u);
        }
    }
}

// Pruning: each ID once, the types without a description gone, string types gone beside a URL.
TEST_F(AttributeListTest, PruneAllowedValues)
{
    const int32_t s = allow(pAttribute(u"a", {}), u"(string)", kStringType);
    const int32_t url = allow(pAttribute(u"b", {}), u"(URI)", kUrlType);
    const int32_t none = allow(pAttribute(u"c", {}), u"(no value)", kNoValueType);
    const int32_t ignore = allow(pAttribute(u"d", {}), u"(ignore)", 9);
    ValEngineClass &html = preparedFor(u"x");
    IntStoreW list;
    for (const int32_t id : {s, none, ignore, url, none})
        list.add(id, nullptr);
    html.attributeChecks.pruneAllowedValues(list);
    EXPECT_EQ(numbers(list), std::to_string(url) + " " + std::to_string(none));
    ValEngineClass &xhtml = preparedFor(u"x", kXhtmlDocBit);
    IntStoreW second;
    for (const int32_t id : {s, none})
        second.add(id, nullptr);
    xhtml.attributeChecks.pruneAllowedValues(second);
    EXPECT_EQ(numbers(second), std::to_string(s));
}

} // namespace
} // namespace vtl::test
