/*
 * Exercises small lookup and classification helpers for attribute values: names, font families,
 * font feature tags, vendor prefixes, image kinds and the spelling of a charset. Helpers with the
 * same signature share one table through function pointers, and the others have tables or direct
 * assertions of their own. Near misses stand beside the accepted values, so a match that became
 * too loose or too strict would show up. Where a helper takes a pointer, null is tried as well.
 */
#include "support/TestUtil.h"
#include "validators/FontNames.h"
#include "validators/ValueHelpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace vtl::test {
namespace {

TEST(ValueHelpersTest, DescribeAttribute)
{
    // For "id" and "CLASS" the element is left out even when it is given, as these attributes are
    // global. Each non-empty result ends with a space so that a message can continue directly
    // after it.
    const struct {
        const char16_t *attribute;
        const char16_t *element;
        const char16_t *expected;
    } cases[] = {
        {u"id", u"div", u"global \"id\" attribute "},
        {u"CLASS", nullptr, u"global \"CLASS\" attribute "},
        {u"href", u"a", u"\"href\" attribute for \"a\" "},
        {nullptr, u"p", u"for \"p\" "},
        {nullptr, nullptr, u""},
    };
    for (const auto &c : cases) {
        // The helper distinguishes a null pointer from a string, so a null in the row must stay
        // null. The optional stays empty in that case and otherwise owns the string while its
        // address is passed on.
        std::optional<StrStoreW> attribute, element;
        if (c.attribute)
            attribute.emplace(c.attribute);
        if (c.element)
            element.emplace(c.element);
        EXPECT_EQ(u8(describeAttribute(attribute ? &*attribute : nullptr, element ? &*element : nullptr)),
                  u8(c.expected));
    }
}

TEST(ValueHelpersTest, NameTests)
{
    const struct {
        // Since C++17 noexcept is part of the function type, so a function can be listed here only
        // if it is declared noexcept too.
        bool (*test)(std::u16string_view) noexcept;
        const char16_t *text;
        bool expected;
    } cases[] = {
        {&isBodyOkLinkType, u"StyleSheet", true},
        {&isBodyOkLinkType, u"icon", false},
        {&isFocusableElementName, u"IFRAME", true},
        {&isFocusableElementName, u"div", false},
        {&isMediaElementName, u"Video", true},
        {&isMediaElementName, u"img", false},
        {&isExtraMetaName, u"no-email-collection", true},
        {&isExtraMetaName, u"BOT-anything", true},
        {&isExtraMetaName, u"bot", false},
        {&isColorTableName, u"RebeccaPurple", true},
        {&isColorTableName, u"grey", true},
        {&isColorTableName, u"reddish", false},
        {&isGenericFontFamily, u"System-UI", true},
        {&isGenericFontFamily, u"ui-Monospace", true},
        {&isGenericFontFamily, u"ui-mono", false},
        {&isGenericFontFamily, u"arial", false},
        {&isSystemFontName, u"-APPLE-SYSTEM-body", true},
        {&isSystemFontName, u"blinkmacsystemfont", true},
        {&isSystemFontName, u"apple-system", false},
        {&hasUriSchemePrefix, u"a+b-c.d:x", true},
        {&hasUriSchemePrefix, u"1a:", false},
        {&hasUriSchemePrefix, u"http", false},
        {&hasUriSchemePrefix, u"ht tp:", false},
        {&hasUriSchemePrefix, u"", false},
    };
    // Several names match by prefix, and the prefix includes its hyphen: "BOT-anything" is
    // accepted but "bot" is not. A URI scheme must start with a letter and reach its colon without
    // a space, so "1a:", "ht tp:" and "http" all fail.
    for (const auto &c : cases)
        EXPECT_EQ(c.test(c.text), c.expected) << u8(c.text);

    // The pointer version answers true only for the generic family here; an empty string, an
    // ordinary font name and null are all refused.
    const StrStoreW serif(u"Serif"), empty, named(u"Arial");
    EXPECT_TRUE(isGenericOrSystemFontValue(&serif));
    EXPECT_FALSE(isGenericOrSystemFontValue(&empty));
    EXPECT_FALSE(isGenericOrSystemFontValue(&named));
    EXPECT_FALSE(isGenericOrSystemFontValue(nullptr));
}

TEST(ValueHelpersTest, OpenTypeFeatureTags)
{
    // Numbered tags have limits: "cv01" and "cv99" are the ends of one range and "ss20" is the
    // last of its kind, which is why "cv00" and "ss21" appear in the refused list.
    for (const char16_t *tag : {u"liga", u"c2sc", u"zero", u"ss20", u"cv01", u"cv99"}) {
        const StrStoreW text(tag);
        EXPECT_TRUE(isOpenTypeFeatureTag(&text)) << u8(tag);
    }
    // Tags are case-sensitive and exactly four characters long, so "LIGA", "cv1" and "ligas" fail
    // although they resemble valid ones.
    for (const char16_t *tag : {u"cv00", u"cv1", u"LIGA", u"ss21", u"cvx1", u"ligas", u""}) {
        const StrStoreW text(tag);
        EXPECT_FALSE(isOpenTypeFeatureTag(&text)) << u8(tag);
    }
    EXPECT_FALSE(isOpenTypeFeatureTag(nullptr));
}

TEST(ValueHelpersTest, VendorPrefixCodes)
{
    // One leading hyphen is optional, two are not accepted, and the prefix must be closed by a
    // hyphen of its own. Hence "order" is not taken for the "o" prefix, and "-ms" has no prefix
    // because nothing closes it.
    const struct {
        const char16_t *name;
        uint8_t code;
    } cases[] = {
        {u"-webkit-box", vendor::kWebkit},
        {u"webkit-box", vendor::kWebkit},
        {u"-MOZ-x", vendor::kMoz},
        {u"-o-x", vendor::kO},
        {u"-wap-x", vendor::kWap},
        {u"--webkit-x", vendor::kNone},
        {u"order", vendor::kNone},
        {u"-ms", vendor::kNone},
        {u"", vendor::kNone},
    };
    for (const auto &c : cases)
        EXPECT_EQ(getVendorPrefixCode(c.name), c.code) << u8(c.name);
}

TEST(ValueHelpersTest, ImageKindsAndCharsetSpelling)
{
    const StrStoreW jfif(u"JFIF"), webp(u"webp"), svg(u"svg");
    // Extensions and media types are separate lookups with different coverage: "svg" is unknown as
    // an extension, while "image/svg+xml" is recognized as a media type.
    EXPECT_EQ(getImageKindFromExtension(&jfif), imagekind::kJpeg);
    EXPECT_EQ(getImageKindFromExtension(&webp), imagekind::kWebp);
    EXPECT_EQ(getImageKindFromExtension(&svg), imagekind::kUnknown);
    EXPECT_EQ(getImageKindFromExtension(nullptr), imagekind::kUnknown);
    EXPECT_EQ(getImageKindFromMediaType(u"IMAGE/SVG+XML"), imagekind::kSvg);
    EXPECT_EQ(getImageKindFromMediaType(u"image/tiff-fx"), imagekind::kTiff);
    EXPECT_EQ(getImageKindFromMediaType(u"image/jpg"), imagekind::kUnknown);
    EXPECT_EQ(getImageKindFromMediaType(nullptr), imagekind::kUnknown);
    EXPECT_EQ(u8(getImageKindName(imagekind::kJpeg)), "JPG");
    EXPECT_EQ(u8(getImageKindName(imagekind::kWebp)), "WebP");
    // A kind may be recognized and still have no display name, so callers must be ready for an
    // empty result.
    EXPECT_EQ(u8(getImageKindName(imagekind::kSvg)), "");

    const StrStoreW utf8(u"UTF8"), utf8dash(u"utf-8");
    // Returns the right spelling only when a correction is needed. Null means there is nothing to
    // correct, either because the text is already "utf-8" or because none was given.
    EXPECT_EQ(u8(getUtf8CharsetCorrection(&utf8)), "utf-8");
    EXPECT_EQ(getUtf8CharsetCorrection(&utf8dash), nullptr);
    EXPECT_EQ(getUtf8CharsetCorrection(nullptr), nullptr);
}

} // namespace
} // namespace vtl::test
