#include "core/StrStoreW.h"
#include "platform/text/CharTables.h"
#include "support/TestUtil.h"
#include "validators/EmailAddress.h"
#include "validators/WordSets.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {
namespace {

class EmailAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initCharacterTables();
        buildWordSets();
    }
    void TearDown() override { releaseWordSets(); }

    static int32_t code(std::u16string_view text, uint32_t options = 0)
    {
        const StrStoreW s(text);
        return validateEmailAddress(&s, options);
    }
};

struct Case {
    std::u16string_view text;
    uint32_t options;
    int32_t expected;
};

TEST_F(EmailAddressTest, ResultCodes)
{
    const std::u16string longLocal64(64, u'a');
    const std::u16string label63(63, u'b');
    const Case cases[] = {
        {u"user@example.com", 0, 0},
        {u"mailto:user@example.com", emailopt::kStripMailto, 0},
        {u"MAILTO:user@example.com", emailopt::kStripMailto, 0},
        {u"mailto:user@example.com", 0, -17},
        {u"user@example.com?subject=Hi", emailopt::kCutQuery, 0},
        {u"user@example.com?subject=Hi", 0, -6},
        {u"#email#", 0, 0},
        {u"#", 0, 0},
        {u"#email#", emailopt::kNoHashPlaceholder, -4},
        {u"a@b", 0, 0},
        {u"a@b.", 0, -19},
        {u"a@b.c", 0, -11},
        {u"a@b.COM", 0, 0},
        {u"o'brien+x@example.org", 0, 3},
        {u"a+b'c@example.org", 0, 1},
        {u"a@[1.2.3.4]", 0, 4},
        {u"a@[256.1.1.1]", 0, -23},
        {u"a@[1.2.3]", 0, -23},
        {u"a@[1.2.3.4]x", 0, -23},
        {u" a@example.com", 0, -14},
        {u"@example.com", 0, -3},
        {u"example.com", 0, -4},
        {u"", 0, -4},
        {u"a@", 0, -10},
        {u"a@b@c.com", 0, -13},
        {u"a@b_c.com", 0, -7},
        {u"a@-b.com", 0, -22},
        {u"a@b-.com", 0, -22},
        {u"a@b.com-", 0, -22},
        {u"a@b..com", 0, -19},
        {u"a@.b.com", 0, -19},
        {u"a@b'c.com", 0, -12},
        {u"a@b!c.com", 0, -6},
        {u".a@example.com", 0, -16},
        {u"a.@example.com", 0, -16},
        {u"a..b@example.com", 0, -18},
        {u"a b@example.com", 0, -17},
        {u"j\u00F6rg@example.com", 0, 0},
        {u"\U0001F600@example.com", 0, 0},
        {u"a\uFFFF@example.com", 0, -17},
        {u"{user}@example.com", emailopt::kTemplatePlaceholders, 2},
        {u"{user}@example.com", 0, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(code(c.text, c.options), c.expected) << u8(c.text) << " options " << c.options;
    EXPECT_EQ(validateEmailAddress(nullptr, 0), -1);
}

TEST_F(EmailAddressTest, LengthLimits)
{
    const std::u16string domain = u"@example.com";
    EXPECT_EQ(code(std::u16string(64, u'a') + domain), 0);
    EXPECT_EQ(code(std::u16string(65, u'a') + domain), -15);
    EXPECT_EQ(code(u"a@" + std::u16string(63, u'b') + u".com"), 0);
    EXPECT_EQ(code(u"a@" + std::u16string(64, u'b') + u".com"), -20);
    std::u16string longDomain = u"a@";
    for (int i = 0; i < 5; ++i)
        longDomain += std::u16string(60, u'c') + u".";
    EXPECT_EQ(code(longDomain + u"com"), -21);
}

TEST_F(EmailAddressTest, DomainCopiedOnlyWhenAskedAndValid)
{
    StrStoreW domain;
    const StrStoreW address(u"mailto:x@Example.org?subject=1");
    EXPECT_EQ(validateEmailAddress(&address, emailopt::kStripMailto | emailopt::kCutQuery), 0);
    EXPECT_EQ(validateEmailAddress(&address, emailopt::kStripMailto | emailopt::kCutQuery, &domain), 0);
    EXPECT_TRUE(domain.isEmpty());
    EXPECT_EQ(validateEmailAddress(&address, emailopt::kStripMailto | emailopt::kCutQuery | emailopt::kCopyDomain,
                                   &domain),
              0);
    EXPECT_EQ(u8(domain), "Example.org");
}

TEST_F(EmailAddressTest, ProblemTextsJoinAndTellErrorsFromWarnings)
{
    StrStoreW details;
    bool error = false;
    describeEmailAddressResult(details, StrStoreW(u"ok@example.com"), 0, &error);
    EXPECT_TRUE(details.isEmpty());
    EXPECT_TRUE(error);
    describeEmailAddressResult(details, StrStoreW(u"a@b.zz"), -11, &error);
    EXPECT_FALSE(error);
    describeEmailAddressResult(details, StrStoreW(u"x"), -4, &error);
    EXPECT_TRUE(error);
    describeEmailAddressResult(details, StrStoreW(u"y"), -99, &error);
    EXPECT_TRUE(error);
    EXPECT_EQ(u8(details), "\"a@b.zz\" has an unrecognized top-level domain, \"x\" has a missing '@' (an '@' "
                           "character must separate the local and domain parts), \"y\" contains bad syntax");
    const StrStoreW warned(u" a@example.com");
    EXPECT_FALSE(isEmailAddressAcceptable(&warned));
    const StrStoreW special(u"a+b@example.com");
    EXPECT_TRUE(isEmailAddressAcceptable(&special));
}

} // namespace
} // namespace vtl::test
