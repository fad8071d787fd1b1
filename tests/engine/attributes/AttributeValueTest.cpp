// Attributes of start tags against their definitions: matching, missing required attributes,
// the trial of allowed values with the numbers it records, normalisation, quotation characters,
// colour names and the value programs; unit cases on written nodes and documents through the job.
#include "engine/AttributeTestUtil.h"

#include "config/TagStoreW.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/MsgClass.h"
#include "platform/forms/Notifier.h"

#include <string>

namespace vtl::test {
namespace {

// Value types used below.
constexpr int32_t kLiteral = 0;
constexpr int32_t kPosInteger = 1;
constexpr int32_t kSixDigitHex = 5;
constexpr int32_t kPercent = 7;
constexpr int32_t kNoValue = 8;
constexpr int32_t kIgnoreValue = 9;
constexpr int32_t kBasicColours = 12;
constexpr int32_t kColourKeywords = 13;
constexpr int32_t kUrl = 22;
constexpr int32_t kBoolean = 23;
constexpr int32_t kFloatPositive = 25;
constexpr int32_t kNonNegativeInteger = 28;
constexpr int32_t kNotWhitespace = 34;
constexpr int32_t kMathMLLength = 36;
constexpr int32_t kMimeType = 38;
constexpr int32_t kCssLength = 43;
constexpr int32_t kNotNegative = 45;
constexpr int32_t kNumberOptNumber = 51;
constexpr int32_t kCssTransform = 58;

class AttributeValueTest : public AttributeTest {};

// A required attribute left out is reported once, at the tag name, even when a second item of
// the element requires it too; an inactive definition reports nothing.
TEST_F(AttributeValueTest, MissingRequiredAttribute)
{
    allow(attribute(u"img", u"src", always, 3), u"(string)", 4);
    allow(attribute(u"img", u"alt", always), u"(string)", 4);
    attribute(u"p", u"lang", off, 3);
    const int32_t second = item(CfgStore::kTagNames, u"img", always, 0, 2);
    const int32_t src2 = item(CfgStore::kAttributes, u"src", always, 0, 3);
    store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, second, 2, src2, nullptr);

    ValEngineClass &engine = tagOf(u"<img alt=x>");
    EXPECT_EQ(messages(engine), "79@1:2/3");
    EXPECT_EQ(textOf(engine, 79), "The \"img\" tag is missing the required attribute \"src\".");
    const AttNodeListClass &nodes = engine.token->attributes;
    ASSERT_EQ(nodes.nodeCount, 3u);
    EXPECT_EQ(nodes.checkedCount, 2u);
    const AttNodeClass &added = *nodes.attribute(2);
    EXPECT_TRUE(added.added && added.checked && added.skipValueCheck);
    EXPECT_EQ(u8(added.name), "src");

    EXPECT_EQ(messages(document({u"<p>x</p><img src=a alt=x>"})), "");
    EXPECT_EQ(messages(document({u"<p>x</p><img alt=x>"})), "79@1:10/3");
}

// The documents checked one after another share what the attribute pass derived from a set,
// but a change of the configuration in between is seen by the next document.
TEST_F(AttributeValueTest, NextDocumentSeesChangedRequirement)
{
    allow(attribute(u"img", u"src", always, 3), u"(string)", 4);
    const int32_t alt = attribute(u"img", u"alt", always);
    allow(alt, u"(string)", 4);
    for (const auto &[requirement, expected] : {std::pair{-1, ""}, std::pair{3, "79@1:2/3"}, std::pair{0, ""}}) {
        SCOPED_TRACE(requirement);
        if (requirement >= 0)
            store().setTagInt(CfgStore::kAttributes, CfgStore::kById, alt, 0, requirement);
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(messages(document({u"<img src=a>"})), expected);
    }
}

// A recommended attribute is asked for only with the missing-attribute warnings on.
TEST_F(AttributeValueTest, MissingRecommendedAttribute)
{
    attribute(u"img", u"alt", always, -1, 1);
    VTLSetFlag(validator, 1001, 0x20, 0);
    EXPECT_EQ(messages(document({u"<img>"})), "");
    VTLSetFlag(validator, 1001, 0x20, 1);
    ValEngineClass &engine = document({u"<img>"});
    EXPECT_EQ(messages(engine), "107@1:2/3");
    EXPECT_EQ(textOf(engine, 107),
              "The \"img\" tag is missing the \"alt\" attribute. This attribute should probably be included.");
}

// Among many definitions, those that may be missing are each asked about, before and after ones
// an attribute matched, and the undefined category still warns; the same in a set too big for
// the quick candidate list. The added nodes follow the element's order.
TEST_F(AttributeValueTest, MissingAttributesAmongManyDefinitions)
{
    NewItemRecord record;
    record.setName(u"undefined");
    record.set(0, CfgStore::kUndefinedCategoryType, -1, -1, -1, -1);
    const int32_t undefined = store().addItem(CfgStore::kCategories, record);
    VTLSetFlag(validator, 1001, 0x20, 1);
    for (const auto &[tag, fillers] : {std::pair{std::u16string(u"q"), 60}, std::pair{std::u16string(u"s"), 1100}}) {
        SCOPED_TRACE(fillers);
        tags[tag] = item(CfgStore::kTagNames, tag, always, 0, 1);
        int n = 0;
        auto fill = [&](int count) {
            for (int i = 0; i < count; ++i, ++n) {
                const std::string name = "f" + std::to_string(n);
                attribute(tag, std::u16string(name.begin(), name.end()), always);
            }
        };
        fill(fillers / 3);
        attribute(tag, u"alt", always, -1, 1);
        fill(fillers / 3);
        allow(attribute(tag, u"title", always), u"(string)", 4);
        attribute(tag, u"frameborderx", undefined);
        fill(fillers / 3);
        attribute(tag, u"src", always, 3);
        allow(attribute(tag, u"width", always, 3), u"(string)", 4);
        ValEngineClass &engine = document({u"<" + tag + u" title=a width=1>"});
        EXPECT_EQ(messages(engine), "79@1:2/1 107@1:2/1");
        EXPECT_NE(textOf(engine, 79).find("\"src\""), std::string::npos);
        EXPECT_NE(textOf(engine, 107).find("\"alt\""), std::string::npos);
        EXPECT_NE(textOf(engine, 101).find("frameborderx"), std::string::npos);
        const AttNodeListClass &nodes = engine.token->attributes;
        ASSERT_EQ(nodes.nodeCount, 5u);
        EXPECT_TRUE(nodes.attribute(1)->nodeFlags & AttNodeClass::kMatchedActive);
        EXPECT_EQ(u8(nodes.attribute(3)->name), "alt");
        EXPECT_EQ(u8(nodes.attribute(4)->name), "src");
    }
}

// Every node of a matching name is matched: the definition is listed once per node for the
// tag, once for the engine; exact case is marked; switched-off definitions make the attribute
// inactive unless their category is disabled by default.
TEST_F(AttributeValueTest, MatchingMarksTheNodes)
{
    const int32_t id = attribute(u"p", u"id", always);
    allow(id, u"(string)", 4);
    attribute(u"p", u"align", off);
    attribute(u"p", u"nowrap", disabled);
    ValEngineClass &engine = tagOf(u"<p id=a ID=b align=left nowrap>x");
    const AttNodeListClass &nodes = engine.token->attributes;
    EXPECT_EQ(numbers(engine.token->attrIndexListA), std::to_string(id) + " " + std::to_string(id));
    EXPECT_EQ(numbers(engine.attributeWorkIds), std::to_string(id));
    EXPECT_EQ(engine.token->attrIndexListD.count(), 0u);
    const AttNodeClass &first = *nodes.attribute(1);
    const AttNodeClass &second = *nodes.attribute(2);
    EXPECT_TRUE(first.checked && first.skipValueCheck && second.checked && second.skipValueCheck);
    EXPECT_TRUE(first.nodeFlags & AttNodeClass::kExactCaseName);
    EXPECT_FALSE(second.nodeFlags & AttNodeClass::kExactCaseName);
    EXPECT_TRUE(second.nodeFlags & AttNodeClass::kMatchedActive);
    EXPECT_EQ(numbers(second.definitionIds), std::to_string(id));
    EXPECT_EQ(nodes.attribute(3)->status, 81);
    EXPECT_FALSE(nodes.attribute(3)->checked);
    EXPECT_EQ(nodes.attribute(4)->status, 85);
}

// Each attribute finds its definitions among many of every length, whatever its case; the lists
// follow the order of the element's definitions, not of the attributes.
TEST_F(AttributeValueTest, MatchingAmongManyDefinitions)
{
    const int32_t title = attribute(u"p", u"title", always);
    attribute(u"p", u"align", off);
    attribute(u"p", u"id", always);
    // 66 letters: its length matches "id" modulo 64.
    attribute(u"p", std::u16string(66, u'x'), always);
    const int32_t lang = attribute(u"p", u"lang", always);
    const int32_t dir = attribute(u"p", u"dir", always);
    for (const int32_t id : {title, lang, dir})
        allow(id, u"(string)", 4);
    ValEngineClass &engine = tagOf(u"<p tItLe=x xy=1 LANG=en DIR=ltr>");
    const AttNodeListClass &nodes = engine.token->attributes;
    std::string order;
    const TagAttributeSet &set = *store().getTagAttributeSet(tags.at(u"p"));
    for (uint32_t d = 0; d < set.count(); ++d)
        if (const int32_t id = set.attributes.at(d)->itemId; id == title || id == lang || id == dir)
            order += (order.empty() ? "" : " ") + std::to_string(id);
    ASSERT_NE(order, std::to_string(title) + " " + std::to_string(lang) + " " + std::to_string(dir));
    EXPECT_EQ(numbers(engine.attributeWorkIds), order);
    EXPECT_EQ(numbers(engine.token->attrIndexListA), order);
    for (const int32_t n : {1, 3, 4})
        EXPECT_TRUE(nodes.attribute(n)->nodeFlags & AttNodeClass::kMatchedActive) << n;
    EXPECT_FALSE(nodes.attribute(2)->checked);
    EXPECT_EQ(nodes.attribute(2)->status, 85);
}

// Working out whether a definition is active warns of an undefined category (once a document),
// so every definition of the element is looked at, also one that no attribute could match; a
// switched-off category says nothing.
TEST_F(AttributeValueTest, UndefinedCategoryWarnsAlsoForADefinitionNothingMatches)
{
    NewItemRecord record;
    record.setName(u"undefined");
    record.set(0, CfgStore::kUndefinedCategoryType, -1, -1, -1, -1);
    const int32_t undefined = store().addItem(CfgStore::kCategories, record);
    allow(attribute(u"p", u"title", always), u"(string)", 4);
    attribute(u"p", u"frameborderx", undefined);
    attribute(u"p", u"align", off);
    for (const auto &[lines, warnings] : {std::pair{std::u16string_view(u"<p title=x>"), 1},
                                          std::pair{std::u16string_view(u"<p>y<p title=x><p title=z>"), 1},
                                          std::pair{std::u16string_view(u"<p>y</p>"), 0}}) {
        ValEngineClass &engine = document({lines});
        int count = 0;
        const MsgStoreW &found = *engine.store();
        for (int32_t i = 0; i < found.count(); ++i)
            if (found.at(i)->msgNumber == 101) {
                ++count;
                EXPECT_NE(u8(found.at(i)->text).find("frameborderx"), std::string::npos) << u8(found.at(i)->text);
            }
        EXPECT_EQ(count, warnings) << u8(StrStoreW(lines));
    }
}

// A value that no allowed value takes lists the definition as invalid, and a second item of
// the element gets its own try.
TEST_F(AttributeValueTest, RejectedValueAndSecondDefinition)
{
    const int32_t width = attribute(u"p", u"width", always);
    allow(width, u"(pos integer)", kPosInteger);
    ValEngineClass &engine = tagOf(u"<p width=\"x\">");
    EXPECT_EQ(numbers(engine.token->attrIndexListD), std::to_string(width));
    EXPECT_FALSE(engine.token->attributes.attribute(1)->skipValueCheck);

    const int32_t second = item(CfgStore::kTagNames, u"p", always, 0, 1);
    const int32_t width2 = item(CfgStore::kAttributes, u"width", always, 0);
    store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, second, 2, width2, nullptr);
    allow(width2, u"(ignore value)", kIgnoreValue);
    ValEngineClass &again = tagOf(u"<p width=\"x\">");
    EXPECT_EQ(numbers(again.token->attrIndexListD), std::to_string(width));
    EXPECT_TRUE(again.token->attributes.attribute(1)->skipValueCheck);
}

// One allowed value of each type against written values: taken or not, with the numbers it
// records on the node.
TEST_F(AttributeValueTest, ValueTypes)
{
    struct Case {
        int32_t type;
        const char16_t *value; // null: no value
        bool accepted;
        std::string recorded;
    };
    const Case cases[] = {
        {kPosInteger, u"5", true, ""},
        {kPosInteger, u"05", false, "133"},
        {kPosInteger, u"5px", false, "459"},
        {kSixDigitHex, u"#ff0000", true, ""},
        {kSixDigitHex, u"ff0000", false, "319"},
        {kSixDigitHex, u"#ffOO00", false, "320"},
        {kSixDigitHex, u"#f00", false, ""},
        {kPercent, u"50%", true, ""},
        {kPercent, u"5.5%", true, "132"},
        {kNoValue, nullptr, true, ""},
        {kNoValue, u"x", false, ""},
        {kBoolean, nullptr, true, ""},
        {kBoolean, u"CHECKED", true, ""},
        {kBoolean, u"yes", false, ""},
        {kBasicColours, u"Red", true, ""},
        {kBasicColours, u"orange", false, ""},
        {kColourKeywords, u"orange", true, ""},
        {kUrl, u" ", false, ""},
        {kUrl, u"a", true, ""},
        {kUrl, nullptr, false, "89"},
        {kFloatPositive, u"1.5e2", true, ""},
        {kFloatPositive, u"0", false, ""},
        {kNonNegativeInteger, u"+5", true, "2011082900"},
        {kNonNegativeInteger, u"5px", false, "2011082901"},
        {kNumberOptNumber, u"1 2", true, ""},
        {kNumberOptNumber, u"1 2 3", false, ""},
        {kMathMLLength, u" 3em ", true, ""},
        {kMathMLLength, u"2h", false, ""},
        {kMimeType, u"text/html", true, ""},
        {kMimeType, u" text/html ", true, "2013071501"},
        {kMimeType, u"image/jpg", true, "2018020612"},
        {kMimeType, u"text/javascript", true, ""},
        {kMimeType, u"nonsense", false, ""},
        // CSS-typed values are taken until the style-sheet checker judges them.
        {kCssLength, u"10px", true, ""},
        {kCssTransform, u"rotate(45deg)", true, ""},
        {kCssTransform, nullptr, false, "89"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + (c.value ? u8(c.value) : "(none)"));
        const int32_t definition = item(CfgStore::kAttributes, u"checked", always, 0);
        allow(definition, u"(built in)", c.type);
        ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
        AttNodeClass &node = writeNode(engine, u"checked", c.value);
        engine.attributeChecks.validateAttributeValue(node, 1, definition);
        EXPECT_EQ(node.skipValueCheck, c.accepted);
        EXPECT_EQ(numbers(node.errorList), c.recorded);
    }
}

// A CSS unit is named in the detail text; a leading zero matches the value without taking it.
TEST_F(AttributeValueTest, RecordedDetails)
{
    const int32_t width = item(CfgStore::kAttributes, u"width", always, 0);
    const int32_t value = allow(width, u"(pos integer)", kPosInteger);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass &node = writeNode(engine, u"width", u"5px");
    engine.attributeChecks.validateAttributeValue(node, 1, width);
    EXPECT_EQ(u8(node.detailText), "px");
    EXPECT_FALSE(node.nodeFlags & AttNodeClass::kValueErrorRecorded);
    EXPECT_EQ(numbers(node.triedValues), std::to_string(value));

    AttNodeClass &zero = writeNode(engine, u"width", u"07");
    engine.attributeChecks.validateAttributeValue(zero, 1, width);
    EXPECT_TRUE(zero.nodeFlags & AttNodeClass::kValueErrorRecorded);
}

// Literals: any case in HTML; the XHTML case option records 444 with the configured text; a
// case-sensitive literal records 84; the quoting rules of non-HTML5 documents.
TEST_F(AttributeValueTest, Literals)
{
    const int32_t align = item(CfgStore::kAttributes, u"align", always, 0);
    allow(align, u"left", kLiteral);
    const int32_t strict = item(CfgStore::kAttributes, u"dir", always, 0);
    allow(strict, u"ltr", kLiteral, -1, 5);
    const int32_t quoted = item(CfgStore::kAttributes, u"type", always, 0);
    allow(quoted, u"text", kLiteral, 0);

    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass &left = writeNode(engine, u"align", u"Left");
    engine.attributeChecks.validateAttributeValue(left, 1, align);
    EXPECT_TRUE(left.skipValueCheck);
    EXPECT_EQ(numbers(left.errorList), "");

    AttNodeClass &ltr = writeNode(engine, u"dir", u"LTR");
    engine.attributeChecks.validateAttributeValue(ltr, 1, strict);
    EXPECT_FALSE(ltr.skipValueCheck);
    EXPECT_EQ(numbers(ltr.errorList), "84");

    setEngineOption(engine, 1021, 0x2, true);
    ASSERT_TRUE(engine.option(optflag::kXhtmlValueCase));
    AttNodeClass &xhtml = writeNode(engine, u"align", u"Left");
    engine.attributeChecks.validateAttributeValue(xhtml, 1, align);
    EXPECT_FALSE(xhtml.skipValueCheck);
    EXPECT_EQ(numbers(xhtml.errorList), "444");
    EXPECT_EQ(u8(xhtml.detailText), "left");

    // Rule 0 of an HTML 4.01 document: double quotation marks only.
    ValEngineClass &html4 = prepareHtml({.lines = {u"x"}}, 0x18112);
    html4.setDocTypeFlags(0x18112, false);
    for (const uint32_t mask : {0x200u, 0x400u, 0x20000u})
        setEngineOption(html4, 1000, mask, false);
    AttNodeClass &single = writeNode(html4, u"type", u"text", 1);
    html4.attributeChecks.validateAttributeValue(single, 1, quoted);
    EXPECT_FALSE(single.skipValueCheck);
    EXPECT_EQ(numbers(single.errorList), "82");
    EXPECT_TRUE(single.nodeFlags & AttNodeClass::kQuotingErrorOnMatch);
    AttNodeClass &good = writeNode(html4, u"type", u"text", 2);
    html4.attributeChecks.validateAttributeValue(good, 1, quoted);
    EXPECT_TRUE(good.skipValueCheck);
}

// Unquoted values of HTML5 documents must be valid unquoted values; an attribute without a
// value that nothing takes records 89.
TEST_F(AttributeValueTest, UnquotedAndMissingValues)
{
    const int32_t title = item(CfgStore::kAttributes, u"title", always, 0);
    allow(title, u"(pos integer)", kPosInteger);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass &tick = writeNode(engine, u"title", u"a`b", 0);
    engine.attributeChecks.validateAttributeValue(tick, 1, title);
    EXPECT_EQ(numbers(tick.errorList), "302");
    EXPECT_TRUE(tick.nodeFlags & AttNodeClass::kValueErrorRecorded);
    AttNodeClass &plain = writeNode(engine, u"title", u"ab", 0);
    engine.attributeChecks.validateAttributeValue(plain, 1, title);
    EXPECT_EQ(numbers(plain.errorList), "");
    AttNodeClass &bare = writeNode(engine, u"title", nullptr);
    engine.attributeChecks.validateAttributeValue(bare, 1, title);
    EXPECT_EQ(numbers(bare.errorList), "89");
}

// The modifiers stop the trial: a white-space value or a negative one is not tried against the
// other allowed values.
TEST_F(AttributeValueTest, Modifiers)
{
    const int32_t alt = item(CfgStore::kAttributes, u"alt", always, 0);
    allow(alt, u"(NOT whitespace)", kNotWhitespace);
    allow(alt, u"(ignore value)", kIgnoreValue);
    const int32_t size = item(CfgStore::kAttributes, u"size", always, 0);
    allow(size, u"(NOT negative)", kNotNegative);
    allow(size, u"(ignore value)", kIgnoreValue);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass &blank = writeNode(engine, u"alt", u"  ");
    engine.attributeChecks.validateAttributeValue(blank, 1, alt);
    EXPECT_FALSE(blank.skipValueCheck);
    EXPECT_TRUE(blank.nodeFlags & AttNodeClass::kWhitespaceOnlyValue);
    AttNodeClass &negative = writeNode(engine, u"size", u" -5");
    engine.attributeChecks.validateAttributeValue(negative, 1, size);
    EXPECT_FALSE(negative.skipValueCheck);
    EXPECT_TRUE(negative.nodeFlags & AttNodeClass::kNegativeValue);
    AttNodeClass &fine = writeNode(engine, u"size", u"5");
    engine.attributeChecks.validateAttributeValue(fine, 1, size);
    EXPECT_TRUE(fine.skipValueCheck);
}

// What the modifiers of a definition are is kept for the document, but a change of the
// configuration while it is checked is seen by the next attribute.
TEST_F(AttributeValueTest, ModifierAddedDuringTheDocumentApplies)
{
    const int32_t size = item(CfgStore::kAttributes, u"size", always, 0);
    allow(size, u"(ignore value)", kIgnoreValue);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass &before = writeNode(engine, u"size", u"-5");
    engine.attributeChecks.validateAttributeValue(before, 1, size);
    EXPECT_TRUE(before.skipValueCheck);
    EXPECT_FALSE(before.nodeFlags & AttNodeClass::kNegativeValue);
    allow(size, u"(NOT negative)", kNotNegative);
    AttNodeClass &after = writeNode(engine, u"size", u"-5");
    engine.attributeChecks.validateAttributeValue(after, 1, size);
    EXPECT_FALSE(after.skipValueCheck);
    EXPECT_TRUE(after.nodeFlags & AttNodeClass::kNegativeValue);
}

// Last resorts: ColdFusion variables and template placeholders are taken when nothing else is.
TEST_F(AttributeValueTest, ColdFusionAndTemplatePlaceholders)
{
    const int32_t width = item(CfgStore::kAttributes, u"width", always, 0);
    allow(width, u"(pos integer)", kPosInteger);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    AttNodeClass &variable = writeNode(engine, u"width", u"#myvar#");
    engine.attributeChecks.validateAttributeValue(variable, 1, width);
    EXPECT_FALSE(variable.skipValueCheck);
    setEngineOption(engine, 1000, 0x200000, true);
    engine.attributeChecks.validateAttributeValue(writeNode(engine, u"width", u"#myvar#"), 1, width);
    EXPECT_TRUE(engine.token->attributes.attribute(1)->skipValueCheck);

    AttNodeClass &placeholder = writeNode(engine, u"width", u"{size}");
    engine.attributeChecks.validateAttributeValue(placeholder, 1, width);
    EXPECT_FALSE(placeholder.skipValueCheck);
    setEngineOption(engine, 1021, 0x10, true);
    engine.attributeChecks.validateAttributeValue(writeNode(engine, u"width", u"{size}"), 1, width);
    EXPECT_TRUE(engine.token->attributes.attribute(1)->skipValueCheck);
}

// A value type of a newer configuration is passed over; the notice comes once per process.
TEST_F(AttributeValueTest, NewerValueTypeNoticedOnce)
{
    const int32_t title = item(CfgStore::kAttributes, u"title", always, 0);
    allow(title, u"(future)", 99);
    NoticeCapture notices;
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    for (int i = 0; i < 2; ++i) {
        AttNodeClass &node = writeNode(engine, u"title", u"x");
        engine.attributeChecks.validateAttributeValue(node, 1, title);
        EXPECT_FALSE(node.skipValueCheck);
    }
    // Another test of the process may have seen it first.
    ASSERT_LE(notices.notices().size(), 1u);
    if (!notices.notices().empty()) {
        EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Need To Update Executable");
        EXPECT_NE(u8(notices.notices()[0].text).find("newer version of Vantrel"), std::string::npos);
    }
}

// Values outside Normalization Form C: a warning at the value, with the id of the attribute.
TEST_F(AttributeValueTest, NormalizationFormC)
{
    const int32_t title = attribute(u"p", u"title", always);
    allow(title, u"(string)", 4);
    const int32_t id = attribute(u"p", u"id", always);
    allow(id, u"(string)", 4);
    EXPECT_EQ(messages(document({u"<p title=\"e\u0301\">"})), "");
    VTLSetFlag(validator, 1021, 0x80, 1);
    VTLSetFlag(validator, 1001, 0x200, 0);
    ValEngineClass &engine = document({u"<p title=\"e\u0301\" id=\"\u00e9\">"});
    EXPECT_EQ(messages(engine), "2017010301@1:11/2");
    EXPECT_EQ(textOf(engine, 2017010301),
              "This attribute value is not in Unicode Normalization Form C (NFC) as recommended by the W3C.");
    EXPECT_EQ(messages(document({u"<p id=\"e\u0301\">"})), "2017010302@1:8/2");
}

// Typographic quotation marks around a value that the tokenizer read as unquoted.
TEST_F(AttributeValueTest, InvalidQuotationCharacters)
{
    const int32_t title = attribute(u"p", u"title", always);
    allow(title, u"(string)", 4);
    // The tokenizer's own warning on typographic quotes (134) comes first.
    ValEngineClass &engine = document({u"<p title=\u201CHi\u201D>"});
    EXPECT_EQ(messages(engine), "134@1:10/1 2015090400@1:10/1");
    EXPECT_EQ(textOf(engine, 2015090400),
              "The value for the \"title\" attribute appears to use one or more invalid quotation characters. To "
              "quote attribute values, use only the U+0022 quotation mark (\") or U+0027 apostrophe (') characters. "
              "Do not use accents or left or right quotation mark characters like U+2018 (\u2018), U+2019 "
              "(\u2019), U+201C (\u201C), or U+201D (\u201D).");
    EXPECT_EQ(messages(document({u"<p title=\"\u201CHi\u201D\">"})), "134@1:11/1");
    EXPECT_EQ(messages(document({u"<p title=Hi\u2019>"})), "134@1:12/1 2015090400@1:12/1");
}

// Unknown elements of XML documents: attributes need a value, and it must be quoted.
TEST_F(AttributeValueTest, UnknownElementAttributes)
{
    constexpr uint32_t kXhtmlDoc = 0x20;
    // Only the unknown element itself (no id) is reported in HTML.
    EXPECT_EQ(messages(tagOf(u"<foo bar baz=1>")), "-1@1:2/3");
    ValEngineClass &engine = tagOf(u"<foo bar baz=1 ok=\"2\">", kXhtmlDoc);
    EXPECT_TRUE(engine.token->unknownElement);
    EXPECT_EQ(messages(engine), "-1@1:2/3 318@1:6/3 302@1:14/1");
    EXPECT_TRUE(textOf(engine, 302)
                    .starts_with("The attribute value \"1\" for the \"baz\" attribute is not in "
                                 "single or double quotation marks when it must be."))
        << textOf(engine, 302);
}

// The MathML note on a number without a unit comes at most three times.
TEST_F(AttributeValueTest, MathMLLengthNote)
{
    const int32_t width = attribute(u"math", u"width", always);
    allow(width, u"(MathML-length)", kMathMLLength);
    ValEngineClass &engine = document({u"<math width=3><math width=4><math width=3em><math width=5><math width=6>"});
    EXPECT_EQ(messages(engine), "2012090600@1:13/1 2012090600@1:27/1 2012090600@1:57/1");
}

// Colour names: lightgray once, X11 names up to three times (the third says so), CSS4 names in
// CSS, and nothing posted when only classifying.
TEST_F(AttributeValueTest, ColourNames)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"lightgray orange rebeccapurple"}});
    StrStoreEx source{StrStoreW(u"lightgray orange rebeccapurple")};
    source.startLocation = LocationRecord(30, 1, 1);
    source.flags |= StrStoreEx::kStartLocationValid;
    const char16_t *text = source.getString();
    uint32_t result = 99;
    engine.checkColorName(StrStoreW(u"orange"), &source, text + 10, &result, 0);
    EXPECT_EQ(result, 2u);
    EXPECT_EQ(engine.store()->count(), 0);

    // lightgray is also an X11 name.
    for (int i = 0; i < 2; ++i)
        engine.checkColorName(StrStoreW(u"LightGray"), &source, text, &result, 1);
    EXPECT_EQ(result, 2u);
    for (int i = 0; i < 4; ++i)
        engine.checkColorName(StrStoreW(u"orange"), &source, text + 10, &result, 1);
    engine.checkColorName(StrStoreW(u"rebeccapurple"), &source, text + 17, &result, 2);
    EXPECT_EQ(result, 8u);
    engine.checkColorName(StrStoreW(u"red"), &source, text, &result, 1);
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(messages(engine), "2008021501@1:1/9 2008021502@1:1/9 2008021502@1:1/9 2008021502@1:11/6 "
                                "2018061302@1:18/13");
    EXPECT_NE(textOf(engine, 2008021501).find("Consider using \"#d3d3d3\""), std::string::npos);
    const MsgStoreW &store = *engine.store();
    EXPECT_TRUE(u8(store.at(3)->text).ends_with("More X11 color names may have been used."));
    EXPECT_FALSE(u8(store.at(2)->text).ends_with("More X11 color names may have been used."));
}

// A system colour found by the CSS checker: its first use is advised once.
TEST_F(AttributeValueTest, SystemColourUsed)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"Menu"}});
    StrStoreEx source{StrStoreW(u"Menu")};
    source.startLocation = LocationRecord(4, 1, 1);
    source.flags |= StrStoreEx::kStartLocationValid;
    for (int i = 0; i < 2; ++i)
        engine.checkColorName(StrStoreW(u"Menu"), &source, source.getString(), nullptr, 2 | 4);
    EXPECT_EQ(messages(engine), "2002082101@1:1/4");
    EXPECT_TRUE(textOf(engine, 2002082101)
                    .starts_with("The color name \"Menu\" is a system color (user interface color) and is a CSS 2.1 "
                                 "(but not CSS1) color name."));
    EXPECT_TRUE(textOf(engine, 2002082101).ends_with("Note: CSS2 system colors are deprecated in CSS3."));
}

// Deprecated system colours: the advice on the mixed-case spelling when written otherwise. CSS
// Color 4 keeps ButtonFace: no warning on it.
TEST_F(AttributeValueTest, DeprecatedSystemColour)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"threedface"}});
    StrStoreEx source{StrStoreW(u"threedface")};
    source.startLocation = LocationRecord(10, 1, 1);
    source.flags |= StrStoreEx::kStartLocationValid;
    engine.checkColorName(StrStoreW(u"buttonface"), &source, source.getString(), nullptr, 2 | 8);
    engine.checkColorName(StrStoreW(u"threedface"), &source, source.getString(), nullptr, 2 | 8);
    engine.checkColorName(StrStoreW(u"ThreeDFace"), &source, source.getString(), nullptr, 2 | 8);
    const MsgStoreW &store = *engine.store();
    ASSERT_EQ(store.count(), 2);
    int advised = 0;
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(store.at(i)->msgId, 2014101603);
        advised += u8(store.at(i)->text).find("the mixed case \"ThreeDFace\"") != std::string::npos;
    }
    EXPECT_EQ(advised, 1);
}

// The configured messages of items: only those whose property is 1 and whose text is not
// empty are listed, and each once per document when a once-only list is given.
TEST_F(AttributeValueTest, ItemMessagesOncePerDocument)
{
    const int32_t shown = item(CfgStore::kTagNames, u"blink", always, 0, 1, -1, 1);
    const int32_t silent = item(CfgStore::kTagNames, u"marquee", always, 0, 1, -1, 0);
    const int32_t empty = item(CfgStore::kTagNames, u"center", always, 0, 1, -1, 1);
    store().itemAt(CfgStore::kTagNames, CfgStore::kById, shown)->setStringStore(u"Avoid blink.", 0);
    store().itemAt(CfgStore::kTagNames, CfgStore::kById, silent)->setStringStore(u"Avoid marquee.", 0);
    ValEngineClass &engine = prepareHtml({.lines = {u"x"}});
    IntStoreW ids;
    for (const int32_t id : {shown, silent, empty})
        ids.add(id, nullptr);
    IntStoreW once;
    engine.attributeChecks.runItemMessagePrograms(CfgStore::kTagNames, 2, 0, ids, &once);
    EXPECT_EQ(numbers(once), std::to_string(shown));
    engine.attributeChecks.runItemMessagePrograms(CfgStore::kTagNames, 2, 0, ids, &once);
    EXPECT_EQ(numbers(once), std::to_string(shown));
}

// The value's program runs when its property asks for it; a failing one is error 430.
TEST_F(AttributeValueTest, ValuePrograms)
{
    const int32_t title = attribute(u"p", u"title", always);
    const int32_t value = item(CfgStore::kAttributeValues, u"(string)", always, 4, -1, -1, 1);
    store().addItemListValue(CfgStore::kAttributes, CfgStore::kById, title, 0, value, nullptr);
    store().itemAt(CfgStore::kAttributeValues, CfgStore::kById, value)->setStringStore(u"x = 1 / 0;", 0);
    ValEngineClass &engine = document({u"<p title=\"a\">"});
    EXPECT_EQ(messages(engine), "430@1:2/-1");
}

} // namespace
} // namespace vtl::test
