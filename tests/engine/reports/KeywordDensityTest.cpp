// The keyword-density report at the end of an HTML document, its exclusions, hooks and cloud.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/Utf.h"
#include "engine/reports/WordReports.h"
#include "options/OptionSet.h"

#include <memory>
#include <string>
#include <deque>
#include <vector>

namespace vtl::test {
namespace {

TEST(FoldedRecordIndexTest, FindsEveryWordIgnoringAsciiCaseAsItGrows)
{
    FoldedRecordIndex index;
    std::vector<std::unique_ptr<WordRecord>> records;
    // The texts the records view.
    std::deque<std::u16string> texts;
    auto word = [](const char16_t *stem, int i) { return stem + fromUtf8(std::to_string(i)); };
    constexpr int kWords = 5000;
    for (int i = 0; i < kWords; ++i) {
        const std::u16string text = word(u"Word", i);
        WordRecord *&slot = index.slotFor(text);
        ASSERT_EQ(slot, nullptr) << i;
        records.push_back(std::make_unique<WordRecord>(WordRecord{texts.emplace_back(text), 1}));
        index.fill(slot, records.back().get());
    }
    for (int i = 0; i < kWords; ++i)
        for (const char16_t *stem : {u"Word", u"word", u"WORD", u"wOrD"})
            ASSERT_EQ(index.slotFor(word(stem, i)), records[size_t(i)].get()) << u8(word(stem, i));
    for (const char16_t *absent : {u"Word", u"Wor", u"Words", u"Word-1", u""})
        EXPECT_EQ(index.slotFor(absent), nullptr) << u8(absent);
    EXPECT_EQ(index.slotFor(word(u"word", kWords)), nullptr);

    // Only ASCII letters fold.
    const std::u16string accented = u"caf\u00C9";
    WordRecord *&slot = index.slotFor(accented);
    records.push_back(std::make_unique<WordRecord>(WordRecord{texts.emplace_back(accented), 1}));
    index.fill(slot, records.back().get());
    EXPECT_EQ(index.slotFor(u"CAF\u00C9"), records.back().get());
    EXPECT_EQ(index.slotFor(u"caf\u00E9"), nullptr);

    index.clear();
    EXPECT_EQ(index.slotFor(u"word1"), nullptr);
}

constexpr int32_t kCloudFlag = 0x10000;

class KeywordDensityTest : public HtmlDocumentRunTest {
protected:
    void SetUp() override
    {
        HtmlDocumentRunTest::SetUp();
        VTLSetFlag(validator, 1001, 0x200, 0);
        searchEngine().keywordExcludeList = u"";
    }

    SearchEngineConfigClass &searchEngine() { return validatorObject(validator)->searchEngine; }

    // The report's text; "none" without one.
    static std::string density(int32_t result)
    {
        for (const ListedFinding &f : findings(result))
            if (f.text.starts_with("Keyword density: "))
                return f.text;
        return "none";
    }

    static std::string cloud(int32_t result)
    {
        const char16_t *text = VTLGetStringW(result, VTL_RS_KEYWORD_DENSITY);
        return text ? u8(std::u16string_view(text)) : "null";
    }
};

TEST_F(KeywordDensityTest, SharesOfTheCountedWords)
{
    const int32_t result = run({.lines = {u"<p>alpha beta</p><div>alpha</div><div>alpha</div>"}});
    EXPECT_EQ(density(result),
              "Keyword density: alpha (3x - 75.0%), beta (1x - 25.0%). Complete list. 0 words excluded.");
    EXPECT_EQ(cloud(result), "");

    const int32_t withCloud =
        run({.jobFlags = kCloudFlag, .lines = {u"<p>alpha beta</p><div>alpha</div><div>alpha</div>"}});
    EXPECT_EQ(cloud(withCloud),
              "<p class=\"cloud\"><span class=\"cloudword\" style=\"font-size: 300%\">alpha,</span>&#8202;"
              "<span class=\"cloudword\" style=\"font-size: 100%\">beta</span></p>");
    // Also the option must be on.
    VTLSetFlag(validator, 1034, 0x40000, 0);
    EXPECT_EQ(cloud(run({.jobFlags = kCloudFlag, .lines = {u"<p>alpha beta</p>"}})), "");

    VTLSetFlag(validator, 1001, 0x200, 1);
    EXPECT_EQ(
        density(run({.lines = {u"<p>sky</p>"}})),
        "Keyword density: sky (1x - 100.0%). Remember: Don't write SEO optimized content. Write for people, which "
        "is what search engines want. Complete list. 0 words excluded.");

    // A message ID of its own when the host asks for the extra IDs.
    VTLSetFlag2(26000, 0x2000, 1);
    const int32_t withId = run({.lines = {u"<p>sky</p>"}});
    VTLSetFlag2(26000, 0x2000, 0);
    EXPECT_EQ(findingWithId(withId, 2019070502).text.substr(0, 17), "Keyword density: ");

    VTLSetFlag(validator, 1034, 0x10000, 0);
    EXPECT_EQ(density(run({.lines = {u"<p>sky</p>"}})), "none");
}

TEST_F(KeywordDensityTest, WordsDifferingOnlyInCaseCountAsOne)
{
    // Upper-case letters sort before lower-case ones unless folded: each spelling must find the
    // one record, wherever it stands in the list.
    const int32_t result =
        run({.lines = {u"<p>Zulu apple ZULU mango Apple zulu APPLE Mango zulu</p><div>Kilo kilo</div>"}});
    EXPECT_EQ(density(result), "Keyword density: Zulu (4x - 36.4%), apple (3x - 27.3%), Kilo (2x - 18.2%), "
                               "mango (2x - 18.2%). Complete list. 0 words excluded.");
}

TEST_F(KeywordDensityTest, OrderLimitAndCloudSizes)
{
    // Equal counts in word order, ignoring case.
    EXPECT_EQ(density(run({.lines = {u"<p>Pear apple pear Apple zebra</p>"}})),
              "Keyword density: apple (2x - 40.0%), Pear (2x - 40.0%), zebra (1x - 20.0%). Complete list. 0 words "
              "excluded.");
    // Only ASCII letters fold: the two e-acute forms stay two words.
    EXPECT_EQ(density(run({.lines = {u"<p>\u00e9clair \u00c9clair \u00e9clair</p>"}})),
              "Keyword density: \u00e9clair (2x - 66.7%), \u00c9clair (1x - 33.3%). Complete list. 0 words excluded.");

    searchEngine().keywordMaxWords = 1;
    EXPECT_EQ(density(run({.lines = {u"<p>sky sky sea</p>"}})),
              "Keyword density: sky (2x - 66.7%). List limited to first word. 0 words excluded.");
    searchEngine().keywordMaxWords = 2;
    EXPECT_EQ(density(run({.lines = {u"<p>sky sky sea sun</p>"}})),
              "Keyword density: sky (2x - 50.0%), sea (1x - 25.0%). List limited to first 2 unique words. 0 words "
              "excluded.");
    searchEngine().keywordMaxWords = 0;

    // A tenth and a fifth of the top count both get the least size.
    const std::u16string ten = u"<p>top top top top top top top top top top two two one</p>";
    const std::string sizes = cloud(run({.jobFlags = kCloudFlag, .lines = {ten}}));
    EXPECT_NE(sizes.find("font-size: 300%\">top,"), std::string::npos) << sizes;
    EXPECT_NE(sizes.find("font-size: 90%\">two,"), std::string::npos) << sizes;
    EXPECT_NE(sizes.find("font-size: 90%\">one</span></p>"), std::string::npos) << sizes;

    // The cloud holds the first 15 words; the text lists them all.
    std::u16string many = u"<p>";
    for (const char16_t *w : {u"ant", u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hen", u"ibis", u"jay", u"kite",
                              u"lark", u"mole", u"newt", u"owl", u"pig", u"rat"})
        many += std::u16string(w) + u" ";
    many += u"</p>";
    const int32_t result = run({.jobFlags = kCloudFlag, .lines = {many}});
    const std::string words = cloud(result);
    EXPECT_NE(words.find(">owl</span></p>"), std::string::npos) << words;
    EXPECT_EQ(words.find("pig"), std::string::npos);
    EXPECT_NE(density(result).find("rat (1x - 5.9%)."), std::string::npos);
}

TEST_F(KeywordDensityTest, Exclusions)
{
    searchEngine().keywordExcludeList = u" Alpha , ,beta,,GAMMA ";
    EXPECT_EQ(density(run({.lines = {u"<p>alpha beta gamma delta alphas</p>"}})),
              "Keyword density: alphas (1x - 20.0%), delta (1x - 20.0%). Complete list. 3 words excluded.");
    EXPECT_EQ(density(run({.lines = {u"<p>alpha alpha</p>"}})),
              "Keyword density: (no words). Complete list. 2 words excluded.");
    // A changed list takes effect with the next document; the list before it is not kept.
    searchEngine().keywordExcludeList = u"delta";
    EXPECT_EQ(density(run({.lines = {u"<p>alpha delta</p>"}})),
              "Keyword density: alpha (1x - 50.0%). Complete list. 1 word excluded.");
    // Excluded words leave the list before the limit counts; equal counts stay in word order.
    searchEngine().keywordExcludeList = u"the,AND";
    searchEngine().keywordMaxWords = 3;
    EXPECT_EQ(density(run({.lines = {u"<p>the fig and kiwi The date Fig cherry AND kiwi apple</p>"}})),
              "Keyword density: fig (2x - 18.2%), kiwi (2x - 18.2%), apple (1x - 9.1%). List limited to first 3 unique "
              "words. 4 words excluded.");
    searchEngine().keywordMaxWords = 0;
    // Only ASCII letters fold: an excluded "\u00c9clair" leaves "\u00e9clair" in, and a word of the
    // list's length that differs in one unit stays too.
    searchEngine().keywordExcludeList = u"\u00c9clair,BETA,betas";
    EXPECT_EQ(density(run({.lines = {u"<p>\u00e9clair \u00c9CLAIR Beta beta betb Betas</p>"}})),
              "Keyword density: betb (1x - 16.7%), \u00e9clair (1x - 16.7%). Complete list. 4 words excluded.");
    searchEngine().keywordExcludeList = u" Alpha , ,beta,,GAMMA ";

    // The start hook may change the exclusion text; an empty text turns exclusions off.
    giveProgram(9, u"function onKeywordDensityStart() { $okds_excludewords = \"\"; }");
    EXPECT_EQ(density(run({.lines = {u"<p>alpha delta</p>"}})),
              "Keyword density: alpha (1x - 50.0%), delta (1x - 50.0%). Complete list. 0 words excluded.");

    // The word hook decides: a number, a text read as a number, or a missing variable (-1).
    giveProgram(9, u"function onKeywordDensityWord() { $seen[] = $okdw_word + \"=\" + $okdw_exclude;\n"
                   u"  if ($okdw_word == \"delta\") { $okdw_exclude = \"1\"; }\n"
                   u"  if ($okdw_word == \"alpha\") { $okdw_exclude = 0; } }");
    const int32_t hooked = run({.lines = {u"<p>alpha delta zeta</p>"}});
    EXPECT_EQ(density(hooked),
              "Keyword density: alpha (1x - 33.3%), zeta (1x - 33.3%). Complete list. 1 word excluded.");
    // Walked from the last record to the first, with the exclusion list's verdict.
    EXPECT_EQ(strings(*engineOf(hooked), u"seen"), "zeta=0,delta=0,alpha=1");
}

} // namespace
} // namespace vtl::test
