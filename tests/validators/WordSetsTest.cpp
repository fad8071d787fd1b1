#include "core/Exception.h"
#include "validators/ValueHelpers.h"
#include "validators/WordSets.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(WordSetsTest, TopLevelDomainsAfterBuildOnly)
{
    releaseWordSets();
    EXPECT_FALSE(isKnownTopLevelDomain(u"com"));
    buildWordSets();
    for (const char16_t *known : {u"com", u"COM", u"Org", u"zw", u"aaa", u"zuerich", u"xn--p1ai", u"museum"})
        EXPECT_TRUE(isKnownTopLevelDomain(known));
    for (const char16_t *unknown : {u"", u"html", u"zz", u"co m", u"comx", u".com"})
        EXPECT_FALSE(isKnownTopLevelDomain(unknown));
    // Filled once: a second build is refused until the sets are released.
    EXPECT_THROW(buildWordSets(), Exception);
    releaseWordSets();
    EXPECT_FALSE(isKnownTopLevelDomain(u"com"));
    EXPECT_NO_THROW(buildWordSets());
    releaseWordSets();
}

TEST(ValueHelpersTest, TemplatePlaceholders)
{
    const struct {
        std::u16string_view text;
        bool expected;
    } cases[] = {
        {u"{name}", true},
        {u"a{#name_2}b", true},
        {u"{}", true},
        {u"{#}", true},
        {u"\u00ABname\u00BB", true},
        {u"{name\u00BB", false},
        {u"{a b}{c}", false},
        {u"{ImageRoot}", false},
        {u"{ImageRoot}/{#name}", true},
        {u"{imageroot}x{y}", true},
        {u"no marks", false},
        {u"{unclosed", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hasTemplatePlaceholder(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

} // namespace
} // namespace vtl::test
