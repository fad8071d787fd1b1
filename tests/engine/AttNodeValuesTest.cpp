// Attribute values decoded as plain and as located text, the node marks and Angular-style names.
#include "EngineTestUtil.h"

#include "engine/html/HtmlTokenClass.h"

namespace vtl::test {
namespace {

// Gives one attribute node a value at a time and checks what decoding makes of it: the plain text,
// a copy whose characters still know their place in the source, the references left undecoded and
// the mark for a value that needed none. The fixture ties the node to a prepared engine, and
// give() writes a value and has the node decode it. The name test goes round give() and sets the
// name and flags itself.
class AttNodeValuesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine = &prepareHtml({.lines = {u"x"}});
        node = std::make_unique<AttNodeClass>(engine, 1);
    }

    // A value written at line 3 from column 10.
    void give(const char16_t *written)
    {
        // Only index 0 gets a location record; the places of later characters are counted on from
        // column 10.
        node->valueAsWritten = StrStoreEx(StrStoreW(written));
        node->valueAsWritten.setLocationAt(new LocationRecord(-1, 3, 10), 0);
        node->hasValue = true;
        // Cleared by hand, so a mark seen afterwards comes from this value and not from the one
        // before.
        node->nodeFlags = 0;
        node->setValueText();
    }

    ValEngineClass *engine = nullptr;
    std::unique_ptr<AttNodeClass> node;
};

TEST_F(AttNodeValuesTest, DecodedAmpersandKeepsItsLocation)
{
    give(u"a&amp;b");
    EXPECT_EQ(u8(node->valueText), "a&b");
    EXPECT_EQ(node->badReferenceCount, 0);
    const StrStoreEx &decoded = node->getDecodedValue();
    EXPECT_EQ(u8(decoded), "a&b");
    LocationRecord at;
    const_cast<StrStoreEx &>(decoded).getLocation(at, 1, 0);
    EXPECT_EQ(at.lineNum, 3);
    EXPECT_EQ(at.charNum, 11);
    // The single decoded `&` covers the five source characters of `&amp;`, which is why `b` after
    // it is at column 11 + 5 = 16.
    EXPECT_EQ(at.charLength, 5);
    const_cast<StrStoreEx &>(decoded).getLocation(at, 2, 0);
    EXPECT_EQ(at.charNum, 16);
}

TEST_F(AttNodeValuesTest, UnknownReferenceIsListed)
{
    give(u"x&nosuch;y");
    EXPECT_EQ(u8(node->valueText), "x&nosuch;y");
    EXPECT_EQ(node->badReferenceCount, 1);
    ASSERT_TRUE(node->undecodedReferences);
    ASSERT_EQ(node->undecodedReferences->inarray, 1);
    const UndecodedReference &ref = *node->undecodedReferences->items[0];
    EXPECT_EQ(u8(ref.text), "&nosuch;");
    EXPECT_EQ(ref.location.lineNum, 3);
    EXPECT_EQ(ref.location.charNum, 11);
}

TEST_F(AttNodeValuesTest, NothingToDecodeMarksTheNode)
{
    // With this option off the bare `&` in `A&B` starts no reference, so the text equals the
    // written value and the mark is set.
    setEngineOption(*engine, 1002, 0x40, false);
    give(u"A&B");
    EXPECT_EQ(u8(node->valueText), "A&B");
    EXPECT_TRUE(node->nodeFlags & AttNodeClass::kValueAsWritten);
}

// One node takes value after value, as the parser reuses it: each is decoded on its own, a value
// without references is marked as written, and a decoded value shorter or longer than the one
// before leaves nothing of it behind.
TEST_F(AttNodeValuesTest, ReusedNodeDecodesEachValueAfresh)
{
    struct Case {
        const char16_t *written;
        const char *text;
        bool asWritten;
        int badReferences;
    };
    // The mark means that no reference was met, not that the text came out unchanged: `only
    // &nosuch; here` is the same before and after, yet it is not marked. The bad reference count
    // has to fall back to 0 for the last value.
    const Case cases[] = {
        {u"first &amp; second &lt; third &#233;t&eacute;", "first & second < third \u00e9t\u00e9", false, 0},
        {u"plain", "plain", true, 0},
        {u"&gt;", ">", false, 0},
        {u"", "", true, 0},
        {u"x&nosuch;&amp;", "x&nosuch;&", false, 1},
        {u"only &nosuch; here", "only &nosuch; here", false, 1},
        {u"a longer value without any reference", "a longer value without any reference", true, 0},
    };
    for (const Case &c : cases) {
        give(c.written);
        EXPECT_EQ(u8(node->valueText), c.text) << u8(StrStoreW(c.written));
        EXPECT_EQ(bool(node->nodeFlags & AttNodeClass::kValueAsWritten), c.asWritten) << u8(StrStoreW(c.written));
        EXPECT_EQ(node->badReferenceCount, c.badReferences) << u8(StrStoreW(c.written));
    }
    StrStoreW inPlace(u"1 &lt; 2");
    // The result is 0 where the string was changed and 1 where it held nothing to decode.
    EXPECT_EQ(engine->decodeCharRefsInPlace(inPlace, 0), 0);
    EXPECT_EQ(u8(inPlace), "1 < 2");
    StrStoreW untouched(u"1 < 2");
    EXPECT_EQ(engine->decodeCharRefsInPlace(untouched, 0), 1);
    EXPECT_EQ(u8(untouched), "1 < 2");
}

TEST_F(AttNodeValuesTest, StaleLocatedCopyIsRebuilt)
{
    give(u"a&lt;b");
    EXPECT_EQ(u8(node->getDecodedValue()), "a<b");
    // The text is changed behind the node's back. The located value must come from the written
    // value again, so it reads `a<b` and not `changed`.
    node->valueText.setString(u"changed");
    EXPECT_EQ(u8(node->getDecodedValue()), "a<b");
    // Setting this flag does more than flip a bit: valueText turns to the written form, and
    // clearing the flag decodes it again.
    node->setNodeFlags(AttNodeClass::kValueAsWritten, true);
    EXPECT_EQ(u8(node->valueText), "a&lt;b");
    node->setNodeFlags(AttNodeClass::kValueAsWritten, false);
    EXPECT_EQ(u8(node->valueText), "a<b");
}

TEST_F(AttNodeValuesTest, AngularNames)
{
    // The `data-` and `x-` prefixes go whatever their case, and the rest keeps its own case. The
    // colon form is rewritten in lower case only, so `NG:bind` stays.
    const struct {
        const char16_t *name;
        bool option;
        const char *result;
    } cases[] = {
        {u"data-ng-click", true, "ng-click"}, {u"X-NG-MODEL", true, "NG-MODEL"},          {u"ng:bind", true, "ng-bind"},
        {u"NG:bind", true, "NG:bind"},        {u"data-ng-click", false, "data-ng-click"}, {u"title", true, "title"},
    };
    for (const auto &c : cases) {
        setEngineOption(*engine, 1035, 0x100, c.option);
        node->name = StrStoreEx(StrStoreW(c.name));
        node->name.setLocationAt(new LocationRecord(-1, 1, 4), 0);
        node->nodeFlags = 0;
        node->normalizeAngularName();
        EXPECT_EQ(u8(node->name), c.result) << u8(c.name);
        const bool rewritten = std::string(c.result) != u8(StrStoreW(c.name));
        EXPECT_EQ((node->nodeFlags & AttNodeClass::kNameRewritten) != 0, rewritten) << u8(c.name);
        // The written name is read only after a rewrite; for an unchanged name nothing here says
        // that the pointer is set.
        if (rewritten) {
            EXPECT_EQ(u8(*node->nameAsWritten), u8(StrStoreW(c.name)));
        }
    }
}

} // namespace
} // namespace vtl::test
