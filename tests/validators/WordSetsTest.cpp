#include "core/Exception.h"
#include "support/TestUtil.h"
#include "validators/WordSets.h"
#include "validators/WordSets_lists.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(WordSetsTest, TopLevelDomainsFromTheFirstTestOn)
{
    // The first test fills the sets: nothing has to build them before.
    releaseWordSets();
    for (const char16_t *known : {u"com", u"COM", u"Org", u"zw", u"aaa", u"zuerich", u"xn--p1ai", u"museum"})
        EXPECT_TRUE(isKnownTopLevelDomain(known));
    for (const char16_t *unknown : {u"", u"html", u"zz", u"co m", u"comx", u".com"})
        EXPECT_FALSE(isKnownTopLevelDomain(unknown));
    // Filled once: a second build is refused until the sets are released.
    EXPECT_THROW(buildWordSets(), Exception);
    releaseWordSets();
    EXPECT_NO_THROW(buildWordSets());
    EXPECT_TRUE(isKnownTopLevelDomain(u"com"));
    releaseWordSets();
}

// Each list fills its set with exactly its names; the probe is lower-cased except for DOM names.
TEST(WordSetsTest, ListsFillTheirSets)
{
    releaseWordSets();
    buildWordSets();
    const struct {
        const WordTable *names;
        size_t expected;
        bool (*test)(std::u16string_view);
    } lists[] = {
        {&wordlists::kCssPropertyNames, 388, &isCssPropertyName},
        {&wordlists::kMetaNames, 384, &isKnownMetaName},
        {&wordlists::kDomNames, 291, &isDomPropertyName},
    };
    for (const auto &list : lists) {
        EXPECT_EQ(list.names->size(), list.expected);
        for (size_t i = 0; i < list.names->size(); ++i)
            EXPECT_TRUE(list.test((*list.names)[i])) << i;
        EXPECT_FALSE(list.test(u""));
    }
    const struct {
        bool (*test)(std::u16string_view);
        const char16_t *text;
        bool known;
    } cases[] = {
        {&isCssPropertyName, u"COLOR", true},
        {&isCssPropertyName, u"Z-Index", true},
        {&isCssPropertyName, u"colour", false},
        {&isCssPropertyName, u"color ", false},
        {&isKnownMetaName, u"Generator", true},
        {&isKnownMetaName, u"twitter:SITE", true},
        {&isKnownMetaName, u"dcterms.accessrights", true},
        {&isKnownMetaName, u"generators", false},
        {&isDomPropertyName, u"textContent", true},
        {&isDomPropertyName, u"textcontent", false},
        {&isDomPropertyName, u"ELEMENT_NODE", true},
        {&isDomPropertyName, u"element_node", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.test(c.text), c.known) << u8(c.text);
    // Released sets are filled again by the next test.
    releaseWordSets();
    EXPECT_TRUE(isCssPropertyName(u"color"));
    EXPECT_TRUE(isDomPropertyName(u"textContent"));
    releaseWordSets();
}

} // namespace
} // namespace vtl::test
