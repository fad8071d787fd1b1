#include "core/StrStoreW.h"
#include "support/TestUtil.h"
#include "validators/FontNames.h"
#include "validators/FontNames_lists.h"
#include "validators/WordSets.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {
namespace {

// The sets are built anew for each test.
class FontNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        releaseWordSets();
        buildWordSets();
    }
    void TearDown() override { releaseWordSets(); }
};

TEST_F(FontNamesTest, ListsHoldTheirNamesOnce)
{
    const struct {
        const WordTable *names;
        size_t expected;
        bool (*test)(std::u16string_view);
    } lists[] = {
        {&wordlists::kCursiveFontNames, 469, &isCursiveFontName},
        {&wordlists::kOtherKnownFontNames, 2001, &isOtherKnownFontName},
        {&wordlists::kSerifFontNames, 256, &isSerifFontName},
        {&wordlists::kSansSerifFontNames, 360, &isSansSerifFontName},
    };
    for (const auto &list : lists) {
        EXPECT_EQ(list.names->size(), list.expected);
        for (size_t i = 0; i < list.names->size(); ++i) {
            const std::u16string_view name = (*list.names)[i];
            EXPECT_FALSE(name.empty());
            std::u16string upper(name);
            for (char16_t &c : upper)
                c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
            EXPECT_TRUE(list.test(name)) << u8(name);
            EXPECT_TRUE(list.test(upper)) << u8(upper);
        }
    }
}

TEST_F(FontNamesTest, EachSetAnswersForItsOwnFamilies)
{
    const struct {
        const char16_t *name;
        bool cursive, other, serif, sans;
    } cases[] = {
        {u"cursive", true, false, false, false},
        {u"Brush Script MT", true, false, false, false},
        // Some families are in two lists.
        {u"Comic Sans MS", true, true, false, false},
        {u"century", false, true, true, false},
        {u"zilla slab highlight", true, false, false, false},
        {u"serif", false, false, true, false},
        {u"Georgia", false, false, true, false},
        {u"itc lubalin graph w01", false, false, true, false},
        {u"sans-serif", false, false, false, true},
        {u"Helvetica", false, false, false, true},
        {u"Arial Black", false, true, false, true},
        {u"yantramanav", false, false, false, true},
        {u"lucida", false, true, false, false},
        {u"Modern No. 20", false, true, false, false},
        {u"aharoni bold", false, true, false, false},
        {u"", false, false, false, false},
        {u"arial ", false, false, false, false},
        {u"monospace", false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.name)));
        EXPECT_EQ(isCursiveFontName(c.name), c.cursive);
        EXPECT_EQ(isOtherKnownFontName(c.name), c.other);
        EXPECT_EQ(isSerifFontName(c.name), c.serif);
        EXPECT_EQ(isSansSerifFontName(c.name), c.sans);
    }
    // The second form takes the caller's lower-casing as it is.
    EXPECT_TRUE(isSerifFontNameLower(u"georgia"));
    EXPECT_FALSE(isSerifFontNameLower(u"Georgia"));
}

TEST_F(FontNamesTest, SetsAreFilledByTheFirstTest)
{
    releaseWordSets();
    EXPECT_TRUE(isSerifFontName(u"georgia"));
    EXPECT_TRUE(isKnownFontFamilyName(u"Georgia", 0));
    EXPECT_TRUE(isKnownFontFamilyName(u"Courier New", 0));
    // A generic family always maps to some face, so it is never an unknown typeface.
    EXPECT_TRUE(isKnownFontFamilyName(u"ui-monospace", 0));
    EXPECT_TRUE(isKnownFontFamilyName(u"Fangsong", 0));
    EXPECT_FALSE(isKnownFontFamilyName(u"Georgette", 0));
}

TEST_F(FontNamesTest, KnownFontFamilyNames)
{
    const struct {
        const char16_t *name;
        uint32_t flags;
        bool known;
    } cases[] = {
        {u"Arial", 0, true},
        {u"Georgia Light Italic", 0, true},
        {u"Tahoma Thin", 0, true},
        {u"Arial Black Italic", 0, true},
        {u"blinkmacsystemfont", 0, true},
        {u"BlinkMacSystemFont", 1, true},
        {u"-apple-system", 0, true},
        {u"-Apple-System-Body", 0, true},
        {u"Courier New", 0, true},
        {u"COURIER NEW", 1, true},
        {u"Wingdings", 0, true},
        {u"Comic Sans MS", 0, true},
        {u"Arial Narrow Condensed", 0, true},
        {u"Open Sans Extra Condensed Bold", 0, true},
        {u"Verdana Semibold Condensed", 0, false},
        {u"Tahoma Thin", 1, false},
        {u"Georgia Light", 1, false},
        {u"", 0, false},
        {u"No Such Family", 0, false},
        // Only one word of each kind comes off.
        {u"Georgia Bold Bold", 0, false},
        {u"Georgia Italic Regular", 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isKnownFontFamilyName(c.name, c.flags), c.known) << u8(std::u16string_view(c.name)) << " " << c.flags;
}

TEST(FontStyleSuffixesTest, OneWordOfEachKindComesOff)
{
    const struct {
        const char16_t *name;
        const char *expected;
    } cases[] = {
        {u"Roboto Thin Italic", "Roboto"},
        {u"Open Sans Extra Condensed Bold", "Open Sans"},
        {u"Semibold", "Semibold"},
        {u"Lato REGULAR", "Lato"},
        {u"Lato Black Condensed", "Lato Black"},
        {u"Lato Condensed Black", "Lato"},
        {u"Lato Bold Italic Regular", "Lato Bold Italic"},
        {u"", ""},
    };
    for (const auto &c : cases) {
        StrStoreW name(c.name);
        stripFontStyleSuffixes(&name);
        EXPECT_EQ(u8(name), c.expected) << u8(std::u16string_view(c.name));
    }
    stripFontStyleSuffixes(nullptr);
}

} // namespace
} // namespace vtl::test
