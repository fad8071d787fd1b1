#include "options/ValidatorConfigClass.h"
#include "support/TestUtil.h"

namespace vtl::test {
namespace {

TEST(ValidatorConfigClassTest, ProgramFlagsAfterConstruction)
{
    const ValidatorConfigClass v;
    for (uint32_t n = 1; n <= 30; ++n)
        EXPECT_TRUE(v.isProgramFlagSet(n)) << n;
    const struct {
        uint32_t number;
        bool set;
    } cases[] = {
        {0, false},    {600, true},          {602, true},  {605, false}, {606, false}, {610, false},
        {623, true},   {624, false},         {629, false}, {630, true},  {181, true},  {530, true},
        {32767, true}, {uint32_t(-3), true}, {780, true},  {499, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(v.isProgramFlagSet(c.number), c.set) << int32_t(c.number);
}

TEST(ValidatorConfigClassTest, EachRangeReadsItsOwnWord)
{
    ValidatorConfigClass v;
    v.programFlags2 = 0;
    for (uint32_t n = 31; n <= 60; ++n)
        EXPECT_FALSE(v.isProgramFlagSet(n)) << n;
    EXPECT_TRUE(v.isProgramFlagSet(30));
    EXPECT_TRUE(v.isProgramFlagSet(61));
    v.programFlags |= 0x80000000u;
    EXPECT_TRUE(v.isProgramFlagSet(0));

    const struct {
        uint32_t first;
        uint32_t ValidatorConfigClass::*word;
    } ranges[] = {
        {1, &ValidatorConfigClass::programFlags},       {61, &ValidatorConfigClass::programFlags3},
        {91, &ValidatorConfigClass::programFlags4},     {121, &ValidatorConfigClass::programFlags5},
        {151, &ValidatorConfigClass::programFlags6},    {500, &ValidatorConfigClass::programFlags500},
        {630, &ValidatorConfigClass::cssCheckerFlags2}, {660, &ValidatorConfigClass::cssCheckerFlags3},
        {690, &ValidatorConfigClass::cssCheckerFlags4}, {720, &ValidatorConfigClass::cssCheckerFlags5},
        {750, &ValidatorConfigClass::cssCheckerFlags6},
    };
    for (const auto &r : ranges) {
        ValidatorConfigClass w;
        w.*r.word = 1u << 7;
        EXPECT_TRUE(w.isProgramFlagSet(r.first + 7)) << r.first;
        EXPECT_FALSE(w.isProgramFlagSet(r.first + 6)) << r.first;
        EXPECT_FALSE(w.isProgramFlagSet(r.first + 29)) << r.first;
    }
}

TEST(ValidatorConfigClassTest, RepeatedWordsAllowedIgnoringCase)
{
    ValidatorConfigClass v;
    EXPECT_FALSE(v.isRepeatedWordAllowed(StrStoreW(u"the")));
    v.setRepeatedWordsAllow(u" The , ,that,, ");
    for (const char16_t *word : {u"the", u"THE", u"that"})
        EXPECT_TRUE(v.isRepeatedWordAllowed(StrStoreW(word))) << u8(word);
    for (const char16_t *word : {u"th", u""})
        EXPECT_FALSE(v.isRepeatedWordAllowed(StrStoreW(word))) << u8(word);
    EXPECT_EQ(v.repeatedWordsAllowList.inarray, 2);

    v.setRepeatedWordsAllow(u"very");
    EXPECT_FALSE(v.isRepeatedWordAllowed(StrStoreW(u"the")));
    EXPECT_TRUE(v.isRepeatedWordAllowed(StrStoreW(u"Very")));
}

TEST(ValidatorConfigClassTest, ResetRestoresAllButTheSounds)
{
    ValidatorConfigClass v;
    v.errorsOrWarningsSound.setString(u"bad.wav");
    v.noErrorsOrWarningsSound.setString(u"good.wav");
    v.lineLength = 1;
    v.cssCheckerFlags6 = 0;
    v.setRepeatedWordsAllow(u"a");
    v.isRepeatedWordAllowed(StrStoreW(u"a"));
    v.reset(8);
    EXPECT_EQ(v.lineLength, 1);
    for (uint32_t bits : {1u, 2u, 4u}) {
        v.lineLength = 1;
        v.reset(bits);
        EXPECT_EQ(v.lineLength, 60) << bits;
    }
    EXPECT_EQ(v.cssCheckerFlags6, 0x7FFFFFFFu);
    EXPECT_EQ(v.repeatedWordsAllow.length(), 0);
    EXPECT_EQ(v.repeatedWordsAllowList.inarray, 0);
    EXPECT_EQ(u8(v.errorsOrWarningsSound), "bad.wav");
    EXPECT_EQ(u8(v.noErrorsOrWarningsSound), "good.wav");
}

TEST(ValidatorConfigClassTest, CopyTakesEveryFieldAndTheWordList)
{
    ValidatorConfigClass source;
    source.setRepeatedWordsAllow(u"one,two");
    EXPECT_TRUE(source.isRepeatedWordAllowed(StrStoreW(u"two")));
    source.maximumWarnings = 3;
    source.doctypeHtml5 = 2;
    source.noErrorsOrWarningsSound.setString(u"s.wav");
    ValidatorConfigClass target;
    target = source;
    EXPECT_EQ(target.repeatedWordsAllowList.inarray, 2);
    EXPECT_EQ(target.maximumWarnings, 3);
    EXPECT_EQ(target.doctypeHtml5, 2u);
    EXPECT_EQ(u8(target.noErrorsOrWarningsSound), "s.wav");
    const ValidatorConfigClass copied(source);
    EXPECT_EQ(u8(copied.repeatedWordsAllow), "one,two");
}

} // namespace
} // namespace vtl::test
