/*
 * Tests the fixed vocabularies: language codes, encoding and metadata names, input types, ARIA
 * roles, link types and icon sizes. Simple lookups are checked by direct calls, while the checks
 * that also write advice or a problem text compare that text in full. Several lookups return
 * numbers, and the tests pin some of those numbers, so reordering the underlying lists would make
 * them fail.
 */
#include "support/TestUtil.h"
#include "validators/AriaRoleNames.h"
#include "validators/LanguageCodes.h"
#include "validators/LinkTypes.h"
#include "validators/Vocabularies.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(VocabulariesTest, LanguageCodes)
{
    // Case does not matter, but a subtag must follow each hyphen: "EN-us" passes, "en-" and "x-"
    // do not. Having the right length is not enough either, as "zzj" is accepted and "zzz" is not.
    const struct {
        const char16_t *text;
        bool valid;
    } cases[] = {
        {u"en", true},     {u"EN-us", true}, {u"en-", false}, {u"x-klingon", true}, {u"i-navajo", true},
        {u"x-", false},    {u"sh", true},    {u"iw", false},  {u"haw", true},       {u"yue-HK", true},
        {u"zzj", true},    {u"aaa", true},   {u"zzz", false}, {u"eng", true},       {u"english", false},
        {u"en US", false}, {u"e", false},    {u"", false},    {u"ger", false},      {u"de-DE-1996", true},
    };
    // Null is passed because only the verdict matters here; the advice is tested separately below.
    for (const auto &c : cases)
        EXPECT_EQ(isLanguageCodeAcceptable(c.text, nullptr), c.valid) << u8(c.text);
    EXPECT_TRUE(isTwoLetterLanguageCode(u"Zu"));
    // These two helpers match the whole text, so a hyphen after two good letters is refused; the
    // one below also refuses a letter outside ASCII.
    EXPECT_FALSE(isTwoLetterLanguageCode(u"zu-"));
    EXPECT_FALSE(isThreeLetterLanguageCode(u"h\u00e4w"));
}

TEST(VocabulariesTest, LanguageCodeAdvice)
{
    // The advice looks at the leading code, ignoring case, even when more text follows: "IW-il"
    // gets the Hebrew note. "sh" on its own is accepted by the test above, so the row uses "sh-",
    // which is refused for its hyphen and then draws the note on Serbo-Croatian.
    const struct {
        const char16_t *text;
        const char *advice;
    } cases[] = {
        {u"IW-il", "Note: The language code \"iw\" for Hebrew was deprecated in 1989; use \"he\" instead."},
        {u"sh-", "Note: The language code \"sh\" for Serbo-Croatian is deprecated; use \"sr\" for Serbian, \"hr\" for "
                 "Croatian, or \"bs\" for Bosnian instead."},
        {u"mo", "Note: The language code \"mo\" for Moldovan is deprecated; use \"ro\" for Romanian instead."},
        {u"jp", "Perhaps this should be \"ja\" for Japanese."},
        // "iwx" is no Hebrew code written wrongly: it gets the general advice.
        {u"iwxq", "Note that whitespace is not allowed in the language code. Examples of valid language codes: "
                  "\"en\" (English), \"en-US\" (U.S. version of English), \"fr\" (French), \"i-navajo\", and "
                  "\"x-klingon\"."},
    };
    for (const auto &c : cases) {
        StrStoreW advice;
        EXPECT_FALSE(isLanguageCodeAcceptable(c.text, &advice)) << u8(c.text);
        EXPECT_EQ(u8(advice), c.advice) << u8(c.text);
    }
}

TEST(VocabulariesTest, NameLists)
{
    EXPECT_TRUE(isCharacterEncodingName(u"utf-8"));
    EXPECT_FALSE(isCharacterEncodingName(u"utf8"));
    EXPECT_TRUE(isCharacterEncodingName(u"WINDOWS-1258"));
    EXPECT_TRUE(isHttpEquivName(u"content-security-policy"));
    EXPECT_FALSE(isHttpEquivName(u"expires"));
    EXPECT_TRUE(isUrlContentMetaName(u"twitter:app:url:iphone"));
    EXPECT_FALSE(isUrlContentMetaName(u"twitter:app:url"));
    EXPECT_TRUE(isTextContentMetaName(u"Description"));
    EXPECT_TRUE(isXUaCompatibleValue(u"ie=edge"));
    EXPECT_FALSE(isXUaCompatibleValue(u"IE=edge,chrome=1"));
    // The input is matched in any case and the listed mixed-case spelling comes back. An empty
    // result, as for "description", means there is no such spelling to offer.
    EXPECT_EQ(u8(exactCaseMetaName(u"msapplication-tilecolor")), "msapplication-TileColor");
    EXPECT_TRUE(exactCaseMetaName(u"description").empty());
    EXPECT_TRUE(isCrawlerName(u"Googlebot-News", true));
    // The flag changes the answer: "slurp" is known only when it is false, while "Googlebot-News"
    // is known when it is true.
    EXPECT_FALSE(isCrawlerName(u"slurp", true));
    EXPECT_TRUE(isCrawlerName(u"slurp", false));
    EXPECT_FALSE(isCrawlerName(u"googlebots", false));
    EXPECT_TRUE(isFurtherMetaName(u"SAILTHRU.TITLE"));
    EXPECT_TRUE(isFormControlName(u"keygen"));
}

TEST(VocabulariesTest, InputTypesAndRoles)
{
    EXPECT_EQ(inputTypeCode(u"DATE"), inputtype::kDate);
    EXPECT_EQ(inputTypeCode(u"image"), 1);
    EXPECT_EQ(inputTypeCode(u"color"), 24);
    // Zero stands for an unknown type, so it can't be confused with "image", which has code 1. The
    // variant below falls back to the text type instead.
    EXPECT_EQ(inputTypeCode(u"foo"), 0);
    EXPECT_EQ(inputTypeCodeOrText(u""), inputtype::kText);
    EXPECT_EQ(inputTypeGroup(inputtype::kSearch), 'A');
    EXPECT_EQ(inputTypeGroup(inputtype::kColor), 'A');
    EXPECT_EQ(inputTypeGroup(inputtype::kWeek), 'B');
    EXPECT_EQ(inputTypeGroup(inputtype::kDate), 'A');
    // Types outside both groups yield the number 0, not the character '0'.
    EXPECT_EQ(inputTypeGroup(inputtype::kButton), 0);

    EXPECT_EQ(findAriaRole(u"Search"), 46);
    EXPECT_EQ(findAriaRole(u"scrollbar"), 48);
    EXPECT_EQ(findAriaRole(u"switch"), 65);
    // An unknown role gives the role count and not 0, because 0 is a real position, that of
    // "widget". Callers must compare with the count before using the result.
    EXPECT_EQ(findAriaRole(u"term"), kAriaRoleCount);
    EXPECT_EQ(findAriaRole(u"widget"), 0);
    EXPECT_EQ(u8(ariaRoleName(62)), "cell");
    EXPECT_TRUE(ariaRoleName(71).empty());
}

TEST(VocabulariesTest, LinkTypeLists)
{
    // The first call accepts its list, so the same record can go straight into the failing call
    // without affecting the counts expected there.
    LinkTypeFindings findings;
    EXPECT_TRUE(checkLinkTypeList(u" Stylesheet\tICON ", findings));
    EXPECT_FALSE(checkLinkTypeList(u"stylesheet ikon foo", findings));
    EXPECT_EQ(u8(findings.badList), "\"ikon\" and \"foo\"");
    EXPECT_EQ(findings.badCount, 2);
    EXPECT_EQ(u8(findings.hints), " Perhaps \"ikon\" should be \"icon\"?");

    LinkTypeFindings three;
    // Bad entries are listed as often as they occur: the repeated "a" counts twice, giving 3. The
    // joining words depend on the number: one stands alone, two take "and", three take commas as
    // well.
    EXPECT_FALSE(checkLinkTypeList(u"a IKON a", three));
    EXPECT_EQ(u8(three.badList), "\"a\", \"IKON\", and \"a\"");
    EXPECT_EQ(three.badCount, 3);
    // Hints quote the word as it was typed and begin with a space, so they can follow another
    // sentence directly.
    EXPECT_EQ(u8(three.hints), " Perhaps \"IKON\" should be \"icon\"?");

    LinkTypeFindings one;
    EXPECT_FALSE(checkLinkTypeList(u"Ikon", one));
    EXPECT_EQ(u8(one.badList), "\"Ikon\"");
    EXPECT_EQ(u8(one.hints), " Perhaps \"Ikon\" should be \"icon\"?");

    StrStoreW hint;
    // The hint is for that one misspelling as a whole word; neither a longer word nor the correct
    // one may add any text.
    appendIconSpellingHint(hint, u"ikons");
    appendIconSpellingHint(hint, u"icon");
    EXPECT_TRUE(hint.isEmpty());
}

TEST(VocabulariesTest, IconSizes)
{
    for (const char16_t *good : {u"16x16", u"1X1", u"192x192"}) {
        const StrStoreW token(good);
        EXPECT_TRUE(isIconSizeToken(&token)) << u8(good);
    }
    // Leading zeros are refused on either side, both numbers are required, and nothing may
    // surround or follow them.
    for (const char16_t *bad : {u"016x16", u"16x016", u"16x", u"x16", u"16 x 16", u"16x16px", u"16*16", u""}) {
        const StrStoreW token(bad);
        EXPECT_FALSE(isIconSizeToken(&token)) << u8(bad);
    }
    EXPECT_FALSE(isIconSizeToken(nullptr));

    // Duplicates are the occurrences beyond the first of each size, ignoring case. In "16x16 16X16
    // 16x16 8x8 8x8" that is 2 + 1 = 3. "any" is valid only by itself; next to a size it is the
    // token quoted as the problem.
    const struct {
        const char16_t *value;
        bool valid;
        const char *problem;
    } cases[] = {
        {u"", true, ""},
        {u" ANY ", true, ""},
        {u"16x16 32X32", true, ""},
        {u"16x16 32x32 16x16", false, "1 duplicate size; each size should be unique"},
        {u"16x16 16X16 16x16 8x8 8x8", false, "3 duplicate sizes; each size should be unique"},
        {u"016x16", false, "\"016x16\""},
        {u"any 16x16", false, "\"any\""},
    };
    for (const auto &c : cases) {
        StrStoreW problem;
        EXPECT_EQ(checkIconSizes(c.value, problem), c.valid) << u8(c.value);
        EXPECT_EQ(u8(problem), c.problem) << u8(c.value);
    }
}

} // namespace
} // namespace vtl::test
