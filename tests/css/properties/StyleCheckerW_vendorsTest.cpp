// Vendor-prefixed property names: obsolete prefixes and proprietary properties.
#include "css/CssTestUtil.h"

#include "messages/CatalogueEngine.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Checks whole sheets with prefixed or experimental property names and looks at which message each
// name brings, where it stands and how often it is repeated. check() prepares a sheet, optionally
// turns on standards-compliant mode and runs the check. That mode has to be set between the two
// steps, because it changes the id or the severity of the findings.
class StyleCheckerWVendorsTest : public CssTest {
protected:
    void check(std::u16string_view sheet, bool standards = false)
    {
        prepareSheet({sheet});
        if (standards)
            engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
        checker->checkStyleSheet();
    }
};

TEST_F(StyleCheckerWVendorsTest, KnownProprietaryPropertyOncePerJob)
{
    check(u"p{-moz-box-sizing:border-box} q{-moz-column-count:2}");
    EXPECT_EQ(count(2009111101), 1);
    // The second Mozilla property adds no message, so the one that is left names the first.
    const std::string text = textOf(2009111101);
    EXPECT_TRUE(text.starts_with("[611] Found the proprietary Mozilla/Firefox property \"-moz-box-sizing\".")) << text;
    EXPECT_TRUE(text.ends_with("This message is displayed only once.")) << text;

    // In standards-compliant mode the finding moves to another id, and its text no longer starts
    // with [611].
    check(u"p{-moz-box-sizing:border-box}", true);
    EXPECT_EQ(count(2009111101), 0);
    EXPECT_TRUE(textOf(2013020501).starts_with("Found the proprietary")) << allTexts();
}

TEST_F(StyleCheckerWVendorsTest, ObsoleteApplePrefixUpToThreeTimes)
{
    // Four uses, one above the limit.
    check(u"p{-apple-foo:1} q{-apple-foo:1} r{-apple-foo:1} s{-apple-foo:1}");
    EXPECT_EQ(count(2017102203), 3);
    EXPECT_TRUE(textOf(2017102203).starts_with("Found an Apple proprietary property \"-apple-foo\".")) << allTexts();
    check(u"p{-apple-foo:1}", true);
    EXPECT_EQ(count(2017102202), 1);
}

TEST_F(StyleCheckerWVendorsTest, UnknownProprietaryPropertiesPerVendor)
{
    // Three messages for four reported names: -moz-bar shares its prefix with -moz-foo, which has
    // already been reported. The -epub- name must not appear in any message.
    check(u"p{-moz-foo:1} q{-webkit-foo:1} r{-foo-bar:1} s{-moz-bar:1} t{-epub-foo:1}");
    EXPECT_EQ(count(2009111100), 1);
    EXPECT_EQ(count(2009111105), 1);
    EXPECT_EQ(count(2002080401), 1);
    EXPECT_TRUE(textOf(2002080401).starts_with("[611] Found the unknown proprietary property \"-foo-bar\"."))
        << allTexts();
    EXPECT_EQ(allTexts().find("-epub-foo"), std::string::npos) << allTexts();
}

TEST_F(StyleCheckerWVendorsTest, ExperimentalFamilyNotedOnce)
{
    check(u"p{offset-block-start:1px} q{offset-inline-end:2px}");
    EXPECT_EQ(count(2016050306), 1);
    // Column 3 is the start of the property name, and 18 is the length of offset-block-start; the
    // value plays no part in the position.
    EXPECT_NE(located().find("2016050306@1:3+18m"), std::string::npos) << located();
    EXPECT_TRUE(textOf(2016050306)
                    .starts_with("The \"offset-block-*\" and \"offset-inline-*\" properties are "
                                 "considered experimental properties."))
        << allTexts();
    // The entry may be the last one listed, so a space is appended to the text before searching
    // for "+18 ".
    check(u"p{offset-block-start:1px}", true);
    // An error in standards-compliant mode: no "m" after the id.
    EXPECT_NE((located() + " ").find("2016050306@1:3+18 "), std::string::npos) << located();
    // What mdn-data lists as standard is no experimental property: the logical properties, grid,
    // clip-path, mask, contain, user-select.
    check(u"p{padding-block-start:1px;grid-area:a;clip-path:none;mask-image:none;contain:none;user-select:none}", true);
    for (const int32_t id : {2016050305, 2016101900, 2016051912, 2018111300, 2016050602})
        EXPECT_EQ(count(id), 0) << id << " " << allTexts();
}

} // namespace
} // namespace vtl::test
