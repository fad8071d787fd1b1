// The validators of boxes, shapes, counters, content items, font sources, box shadows and mask
// layers: what each takes, where it leaves the token cursor, and the notes two of them give.
#include "css/CssTestUtil.h"

#include "css/CssCheckRegistry.h"
#include "css/checks/PropertyChecks.h"
#include "css/checks/StyleValueMatchers.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class ShapesBoxesTest : public CssTest {
protected:
    // The validator run once on the declaration "name: value": its answer and the token cursor.
    std::string take(std::u16string_view text, StyleItemCheck check)
    {
        StyleObject &d = readDeclaration(text);
        const bool ok = check(d);
        return (ok ? "yes " : "no ") + std::to_string(d.tokenCursor);
    }
    // The ids posted so far, in store order.
    std::string ids() const
    {
        std::string out;
        for (int32_t i = 0; i < engine->store()->count(); ++i) {
            const MsgClass &m = *engine->store()->at(i);
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber);
        }
        return out;
    }
    // The value text from the value cursor on, without the blanks before it.
    static std::string rest(const StyleObject &d)
    {
        std::u16string_view text = d.valueToken().view().substr(d.valueToken().cursor);
        while (!text.empty() && text.front() == u' ')
            text.remove_prefix(1);
        return u8(StrStoreW(text));
    }
    // A comma list (at least one item) of the item over the whole value.
    std::string commaList(std::u16string_view text, StyleItemCheck item)
    {
        StyleObject &d = readDeclaration(text);
        StyleValueListSpec spec;
        spec.decl = &d;
        spec.mode = StyleValueListSpec::kCheckCommas;
        spec.min = 1;
        spec.itemCheck = item;
        const bool ok = checker->checkValueList(spec);
        return (ok ? "yes " : "no ") + std::to_string(d.tokenCursor) + "/" + std::to_string(d.tokenCount());
    }
};

struct TakeCase {
    const char16_t *text;
    StyleItemCheck check;
    const char *result;
};

TEST_F(ShapesBoxesTest, KeywordsBoxesAndSizes)
{
    const TakeCase cases[] = {
        {u"accelerator: TRUE", isStyleBoolean, "yes 1"},
        {u"accelerator: 'true'", isStyleBoolean, "no 0"},
        {u"accelerator: yes", isStyleBoolean, "no 0"},
        {u"align-self: last baseline", isStyleBaselinePosition, "yes 2"},
        {u"align-self: BASELINE", isStyleBaselinePosition, "yes 1"},
        {u"align-self: first baseline", isStyleBaselinePosition, "yes 2"},
        {u"align-self: first", isStyleBaselinePosition, "no 0"},
        {u"align-self: first center", isStyleBaselinePosition, "no 0"},
        {u"align-self: 'baseline'", isStyleBaselinePosition, "no 0"},
        {u"mask-size: 50% auto", isStyleBackgroundSize, "yes 2"},
        {u"mask-size: cover", isStyleBackgroundSize, "yes 1"},
        // Negative: taken with the matcher's error (below).
        {u"mask-size: -10px", isStyleBackgroundSize, "yes 1"},
        {u"mask-size: auto auto auto", isStyleBackgroundSize, "yes 2"},
        {u"clip-path: view-box", isStyleGeometryBox, "yes 1"},
        {u"clip-path: margin-box", isStyleGeometryBox, "yes 1"},
        {u"clip-path: no-clip", isStyleGeometryBox, "no 0"},
        {u"shape-outside: margin-box", isStyleShapeBox, "yes 1"},
        {u"shape-outside: Content-Box", isStyleShapeBox, "yes 1"},
        {u"shape-outside: 'border-box'", isStyleShapeBox, "no 0"},
        {u"shape-outside: border", isStyleShapeBox, "no 0"},
        {u"-webkit-mask-clip: text", isStyleShapeBox, "yes 1"},
        {u"mask-clip: text", isStyleShapeBox, "no 0"},
        {u"-webkit-mask-origin: border", isStyleShapeBox, "yes 1"},
        {u"-webkit-mask-origin: text", isStyleShapeBox, "no 0"},
        {u"mask-clip: no-clip", isStyleMaskClip, "yes 1"},
        {u"mask-clip: fill-box", isStyleMaskClip, "yes 1"},
        {u"mask-repeat: repeat-x", isStyleRepeatStyle, "yes 1"},
        {u"mask-repeat: repeat space", isStyleRepeatStyle, "yes 2"},
        {u"mask-repeat: ROUND", isStyleRepeatStyle, "yes 1"},
        {u"mask-repeat: repeat-x repeat-y", isStyleRepeatStyle, "yes 1"},
        {u"mask-repeat: repeat space round", isStyleRepeatStyle, "yes 2"},
        {u"mask-image: none", isStyleMaskReference, "yes 1"},
        {u"mask-image: url(m.svg)", isStyleMaskReference, "yes 1"},
        {u"mask-image: linear-gradient(red, blue)", isStyleMaskReference, "yes 1"},
        {u"mask-image: red", isStyleMaskReference, "no 0"},
        {u"scroll-margin: 2px", isStyleSingleLength, "yes 1"},
        {u"scroll-margin: 2%", isStyleSingleLength, "no 0"},
        {u"color: red", isStyleColor, "yes 1"},
        {u"color: 2px", isStyleColor, "no 0"},
        {u"x: 45deg", isStyleAngle, "yes 1"},
        {u"x: 45%", isStyleAngle, "no 0"},
        {u"x: 45%", isStyleAnglePercentage, "yes 1"},
        {u"x: auto", isStyleAutoOrLengthPercentage, "yes 1"},
        {u"x: 'auto'", isStyleAutoOrLengthPercentage, "no 0"},
        {u"clip-path: url(#c)", isStyleUrl, "yes 1"},
        {u"clip-path: inset(1px)", isStyleUrl, "no 0"},
    };
    for (const TakeCase &c : cases)
        EXPECT_EQ(take(c.text, c.check), c.result) << u8(StrStoreW(c.text));
    // Values below zero get the matcher's error; the plain single tokens take them silently.
    take(u"mask-size: -10px", isStyleBackgroundSize);
    EXPECT_EQ(ids(), "465");
    take(u"x: -1px", isStyleAutoOrLengthPercentage);
    EXPECT_EQ(ids(), "465");
    take(u"x: -1px", isStyleSingleLength);
    EXPECT_EQ(ids(), "");
}

TEST_F(ShapesBoxesTest, BasicShapesAreTakenWhateverTheirArgumentsReport)
{
    EXPECT_EQ(take(u"clip-path: circle(50% at center)", isStyleBasicShapeFunction), "yes 1");
    EXPECT_EQ(ids(), "");
    // The circle() check reports the arguments; the shape is taken anyway.
    EXPECT_EQ(take(u"clip-path: circle(foo)", isStyleBasicShapeFunction), "yes 1");
    EXPECT_NE(ids(), "");
    EXPECT_EQ(take(u"clip-path: CIRCLE(50%)", isStyleBasicShapeFunction), "no 0");
    EXPECT_EQ(take(u"clip-path: margin-box", isStyleBasicShapeFunction), "no 0");
    // Fewer than three vertices: the polygon warning, and the shape is valid.
    EXPECT_EQ(take(u"shape-outside: polygon(0 0, 10px 0)", isStyleBasicShapeFunction), "yes 1");
    EXPECT_EQ(ids(), "2019092005");
    EXPECT_EQ(textOf(2019092005),
              "This polygon specifies less than 3 vertices. At least 3 vertices are required to define a polygon "
              "with an area. Ensure that this is what is intended.");
}

TEST_F(ShapesBoxesTest, ContentItemsAndCounters)
{
    const TakeCase cases[] = {
        {u"content: 'a' 'b'", isStyleContentItem, "yes 1"},
        {u"content: counter(x)", isStyleContentItem, "yes 1"},
        {u"content: attr(title)", isStyleContentItem, "yes 1"},
        {u"content: url(i.png)", isStyleContentItem, "yes 1"},
        {u"content: open-quote", isStyleContentItem, "yes 1"},
        {u"content: NO-CLOSE-QUOTE", isStyleContentItem, "yes 1"},
        {u"content: target-text(#a)", isStyleContentItem, "yes 1"},
        {u"content: none", isStyleContentItem, "no 0"},
        {u"counter-reset: chapter 2 section", isStyleCounterList, "yes 3"},
        {u"counter-reset: chapter -2", isStyleCounterList, "yes 2"},
        {u"counter-reset: chapter +2", isStyleCounterList, "yes 1"},
        {u"counter-reset: chapter 2px", isStyleCounterList, "yes 1"},
        {u"counter-reset: chapter '2'", isStyleCounterList, "yes 1"},
        {u"counter-reset: none", isStyleCounterList, "yes 1"},
        {u"counter-increment: x none", isStyleCounterList, "yes 1"},
        {u"counter-set: 2 x", isStyleCounterList, "no 0"},
    };
    for (const TakeCase &c : cases)
        EXPECT_EQ(take(c.text, c.check), c.result) << u8(StrStoreW(c.text));
    // target-text() has no argument check of its own.
    take(u"content: target-text(#a, foo, bar)", isStyleContentItem);
    EXPECT_EQ(ids(), "");
    // The value cursor is put on what the list left.
    StyleObject &d = readDeclaration(u"counter-reset: chapter 2px");
    ASSERT_TRUE(isStyleCounterList(d));
    EXPECT_EQ(rest(d), "2px");
}

TEST_F(ShapesBoxesTest, FontSourcesGiveTheLicensingNoteOnce)
{
    const std::u16string_view src = u"src: url(a.woff2) format(\"woff2\"), local(Arial)";
    StyleObject &d = readDeclaration(src);
    d.contextKind = stylectx::kFontFace;
    ASSERT_TRUE(isStyleFontFaceSource(d));
    EXPECT_EQ(d.tokenCursor, 2u);
    EXPECT_EQ(count(2009120300), 1);
    EXPECT_EQ(textOf(2009120300),
              "When using downloadable fonts, be sure that font usage complies with the font's licensing terms. "
              "Many commercial fonts do not allow web downloading. This message is displayed only once.");
    EXPECT_NE(located().find("2009120300@1:6+12m"), std::string::npos) << located();
    // The same engine: no second note.
    d.tokenCursor = 0;
    ASSERT_TRUE(isStyleFontFaceSource(d));
    EXPECT_EQ(count(2009120300), 1);

    EXPECT_EQ(commaList(src, isStyleFontFaceSource), "yes 4/4");
    // After local() a format() is left for the remainder check.
    EXPECT_EQ(take(u"src: local(Arial) format('woff')", isStyleFontFaceSource), "yes 1");
    EXPECT_EQ(take(u"src: 'a.woff'", isStyleFontFaceSource), "no 0");

    // An SVG font: one warning from the url() check.
    StyleObject &svg = readDeclaration(u"src: url(f.svg#i) format(\"svg\")");
    svg.contextKind = stylectx::kFontFace;
    ASSERT_TRUE(isStyleFontFaceSource(svg));
    EXPECT_EQ(svg.tokenCursor, 2u);
    EXPECT_EQ(count(2019031400), 1) << allTexts();
    // Inside a nested function no note.
    StyleObject &quiet = readDeclaration(u"src: url(a.woff)");
    quiet.options |= declopt::kQuiet;
    ASSERT_TRUE(isStyleFontFaceSource(quiet));
    EXPECT_EQ(count(2009120300), 0);
}

TEST_F(ShapesBoxesTest, BoxShadowLayers)
{
    const TakeCase cases[] = {
        {u"box-shadow: inset 2px 2px red", matchBoxShadowLayer, "yes 4"},
        {u"box-shadow: 2px 2px 4px red inset", matchBoxShadowLayer, "yes 5"},
        {u"box-shadow: INSET 2px 2px", matchBoxShadowLayer, "yes 3"},
        {u"box-shadow: inset", matchBoxShadowLayer, "no 0"},
        {u"box-shadow: inset red", matchBoxShadowLayer, "no 0"},
        {u"box-shadow: red 1px 2px", matchBoxShadowLayer, "yes 3"},
        {u"box-shadow: 1px 2px red", matchBoxShadowLayer, "yes 3"},
        {u"box-shadow: 1px 2px 3px 4px", matchBoxShadowLayer, "yes 4"},
        {u"box-shadow: 1px", matchBoxShadowLayer, "no 0"},
        {u"box-shadow: red", matchBoxShadowLayer, "no 0"},
        {u"box-shadow: red 1px", matchBoxShadowLayer, "no 0"},
        {u"box-shadow: 1px 2px 3px 4px 5px", matchBoxShadowLayer, "yes 4"},
        {u"box-shadow: 1px 2px foo", matchBoxShadowLayer, "yes 2"},
        {u"box-shadow: 1px 2px red blue", matchBoxShadowLayer, "yes 3"},
    };
    for (const TakeCase &c : cases)
        EXPECT_EQ(take(c.text, c.check), c.result) << u8(StrStoreW(c.text));
    EXPECT_EQ(commaList(u"box-shadow: inset 2px 2px red, 2px 2px 4px red inset", matchBoxShadowLayer), "yes 10/10");

    // Of the lengths, only the blur radius (the third) may not be negative.
    const struct {
        const char16_t *text;
        const char *result;
        int negative;
    } signs[] = {
        {u"box-shadow: -1px -2px 3px -4px red", "yes 5", 0},
        {u"box-shadow: 1px 2px -3px red", "yes 4", 1},
        {u"box-shadow: red 0 3px -6px -3px inset", "yes 6", 1},
    };
    for (const auto &c : signs) {
        EXPECT_EQ(take(c.text, matchBoxShadowLayer), c.result) << u8(StrStoreW(c.text));
        EXPECT_EQ(count(465), c.negative) << u8(StrStoreW(c.text)) << allTexts();
    }

    // The inset test looks at the current token, quoted or not, and needs the token list.
    StyleObject &d = readDeclaration(u"box-shadow: 'inset' 1px", false);
    EXPECT_THROW(isStyleCurrentTokenInset(*checker, d), Exception);
    d.tokenize();
    EXPECT_FALSE(isStyleCurrentTokenInset(*checker, d));
    d.tokenCursor = 1;
    EXPECT_TRUE(isStyleCurrentTokenInset(*checker, d));
}

TEST_F(ShapesBoxesTest, MaskLayers)
{
    const TakeCase cases[] = {
        // Image, position with its size, repeat, origin and mode; the comma ends the layer.
        {u"mask: url(m.svg) center / contain no-repeat border-box luminance, none", isStyleMaskLayer, "yes 7"},
        // Two boxes are the origin and the clip; a third is left over.
        {u"mask: border-box content-box padding-box", isStyleMaskLayer, "yes 2"},
        {u"mask: no-clip", isStyleMaskLayer, "yes 1"},
        {u"mask: border-box no-clip", isStyleMaskLayer, "yes 2"},
        {u"mask: no-clip no-clip", isStyleMaskLayer, "yes 1"},
        {u"mask: foo url(m.svg)", isStyleMaskLayer, "no 0"},
        // A "/" without a size: the position stays, the "/" is left.
        {u"mask: center / foo", isStyleMaskLayer, "yes 1"},
        {u"mask: left top / 10px 20px add alpha", isStyleMaskLayer, "yes 7"},
        {u"mask: add subtract", isStyleMaskLayer, "yes 1"},
        {u"mask: repeat-x none", isStyleMaskLayer, "yes 2"},
    };
    for (const TakeCase &c : cases)
        EXPECT_EQ(take(c.text, c.check), c.result) << u8(StrStoreW(c.text));
    EXPECT_EQ(commaList(u"mask: url(m.svg) center / contain no-repeat border-box luminance, none", isStyleMaskLayer),
              "yes 9/9");
    StyleObject &d = readDeclaration(u"mask: center / foo");
    ASSERT_TRUE(isStyleMaskLayer(d));
    EXPECT_EQ(rest(d), "/ foo");

    // The validators that need the token list refuse to run without it.
    EXPECT_THROW(isStyleShapeBox(readDeclaration(u"shape-outside: margin-box", false)), Exception);
    EXPECT_THROW(isStyleMaskClip(readDeclaration(u"mask-clip: no-clip", false)), Exception);
    EXPECT_THROW(isStyleImage(readDeclaration(u"mask-image: none", false)), Exception);
}

TEST_F(ShapesBoxesTest, RegisteredUnderTheirItemNames)
{
    prepareSheet({u""});
    for (const char16_t *name :
         {u"checkCounterList",      u"matchBaselinePosition",   u"matchBasicShape",      u"matchBoxShadowItem",
          u"matchContentItem",      u"matchEachLineKeyword",    u"matchFontFaceSrcItem", u"matchHangingKeyword",
          u"matchImageToken",       u"matchMaskClip",           u"matchMaskComposite",   u"matchMaskImage",
          u"matchMaskLayer",        u"matchMaskMode",           u"matchMaskOrigin",      u"matchMaskRepeat",
          u"matchMaskSize",         u"matchScrollMarginLength", u"matchScrollbarColor",  u"matchShapeBox",
          u"matchTextIndentLength", u"matchTextOverflowSide",   u"matchTextShadowItem",  u"matchTrueFalse",
          u"matchUrlToken"})
        EXPECT_NE(findItemCheck(name), matchTokensToSeparator) << u8(StrStoreW(name));
    EXPECT_EQ(findRegisteredValidator(u"size"), isStylePageSize);
    EXPECT_NE(findPropertyNote(u"reportJustifiedText"), nullptr);
    EXPECT_NE(findPropertyNote(u"reportLinkUnderlineRemoval"), nullptr);
    // The stand-in takes the whole value; the registered item only a shadow.
    EXPECT_EQ(take(u"box-shadow: 1px 2px foo bar", findItemCheck(u"matchBoxShadowItem")), "yes 2");
}

} // namespace
} // namespace vtl::test
