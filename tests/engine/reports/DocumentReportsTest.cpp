// The word reports and the validation summary driven through a recording host, without an
// engine: what they post, in which order the hooks meet the words, and which engine steps the
// summary takes.
#include "engine/reports/RecordingReportHost.h"

#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "messages/MsgClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// These tests fill the word collections and options of a recording host, run one report or the
// validation summary, then check what the host recorded: posts, hook runs, engine steps, state
// bits and stored messages. The fixture's helpers stand in for the spell checker, so a test calls
// one of them, or fills the collection itself, before the report that reads it. Hooks are lambdas
// on the host that read and change script variables while a report runs. Options, state and posts
// live in the host and carry over between runs within one test.
constexpr uint32_t kExtraMessageIds = 0x2000;

class DocumentReportsTest : public ::testing::Test {
protected:
    // Must stay above reports, which is built on a reference to it: members are constructed in
    // declaration order and destroyed in reverse.
    RecordingReportHost host;
    DocumentReports reports{host};

    // Counts the words for keyword density, as spellCheckText does, and the total of words read.
    void countKeywords(const std::vector<std::u16string_view> &words)
    {
        // Starts the count before the first word is added, so even an empty list leaves a begun
        // count behind.
        reports.words.startKeywordCount();
        for (const std::u16string_view word : words)
            reports.words.countKeyword(word);
        // This total is what the shares are taken from: 3 of 10 words give 30.0%. Excluded words
        // stay in it, so exclusions never raise the share of the others.
        host.result.spellWordCounts[2] = static_cast<int32_t>(words.size());
    }
    void logMisspelled(const std::vector<std::u16string_view> &words)
    {
        // A new log at each call, so words logged before do not add to the next report.
        reports.words.misspelledWords = std::make_unique<MisspelledWordLog>();
        for (const std::u16string_view word : words)
            reports.words.misspelledWords->add(word);
    }
    const RecordingReportHost::Post &onlyPost()
    {
        // A failed EXPECT does not end the test, so the empty post below keeps the caller's field
        // checks from calling back() on an empty vector.
        EXPECT_EQ(host.posts.size(), 1u);
        static const RecordingReportHost::Post none{};
        return host.posts.empty() ? none : host.posts.back();
    }
};

// Ignoring case this is the 4x, Apple 3x, pear 2x and fig 1x. Reports show the spelling met first,
// hence "Apple" and not "APPLE".
const std::vector<std::u16string_view> kTenWords = {u"Apple", u"the",   u"pear", u"apple", u"the",
                                                    u"fig",   u"APPLE", u"the",  u"pear",  u"the"};

TEST_F(DocumentReportsTest, KeywordDensityListsTheMostFrequentWordsWithTheirShare)
{
    countKeywords(kTenWords);
    // Takes out all four occurrences, which is why the text says 4 words excluded and not 1. Of
    // the three words left, the limit of 2 then drops fig.
    reports.words.keywordExcludeList = u"the";
    host.options.searchEngine.keywordMaxWords = 2;
    reports.reportKeywordDensity();
    const auto &post = onlyPost();
    EXPECT_EQ(post.text, "Keyword density: Apple (3x - 30.0%), pear (2x - 20.0%). List limited to first 2 unique "
                         "words. 4 words excluded.");
    // Without kExtraMessageIds in the host's wide flags the report has no ID of its own; the next
    // test sets the bit and gets one.
    EXPECT_EQ(post.msgId, -1);
    EXPECT_EQ(post.type, findingtype::kComment);
    EXPECT_EQ(post.category, 21);
}

TEST_F(DocumentReportsTest, KeywordDensityTakesItsIdAndAdviceFromTheEngineAndOptions)
{
    countKeywords({u"fig"});
    // Each of these three settings changes another part of the post: the wide flag gives the ID,
    // the extended messages add the advice, and the reached limit puts the note where "Complete
    // list." would stand.
    host.wideFlags = kExtraMessageIds;
    host.on.push_back(optflag::kExtendedMessages);
    host.limitReached = true;
    reports.reportKeywordDensity();
    const auto &post = onlyPost();
    EXPECT_EQ(post.msgId, 2019070502);
    EXPECT_EQ(post.text, "Keyword density: fig (1x - 100.0%). Remember: Don't write SEO optimized content. Write for "
                         "people, which is what search engines want. Note: Validation terminated so not all words "
                         "were checked. 0 words excluded.");
}

TEST_F(DocumentReportsTest, KeywordHooksChangeTheExclusionsAndMeetTheWordsLastToFirst)
{
    countKeywords(kTenWords);
    reports.words.keywordExcludeList = u"the";
    std::string startSaw;
    // The hook sees the configured list and replaces it before any word is judged, so "the" is
    // counted again and fig goes out instead.
    host.hooks[u"onKeywordDensityStart"] = [&](RecordingReportHost &h) {
        startSaw = h.text(u"okds_excludewords");
        h.setStringVariable(u"okds_excludewords", u"fig");
    };
    std::vector<std::string> met;
    host.hooks[u"onKeywordDensityWord"] = [&](RecordingReportHost &h) {
        const std::string word = h.text(u"okdw_word");
        // Read before the hook changes it, so what is recorded is the exclusion list's own
        // verdict: set for fig, not yet for pear.
        met.push_back(word + (h.findVariable(u"okdw_exclude")->intValue() ? " excluded" : ""));
        if (word == "pear")
            h.findVariable(u"okdw_exclude")->setInt(1);
    };
    reports.reportKeywordDensity();
    EXPECT_EQ(startSaw, "the");
    // The records stand in word order ignoring case, Apple, fig, pear, the, and are walked
    // backwards. Fig (1x) by the list and pear (2x) by the hook make the 3 excluded words.
    EXPECT_EQ(met, (std::vector<std::string>{"the", "pear", "fig excluded", "Apple"}));
    EXPECT_EQ(onlyPost().text,
              "Keyword density: the (4x - 40.0%), Apple (3x - 30.0%). Complete list. 3 words excluded.");
}

TEST_F(DocumentReportsTest, KeywordDensityPostsNothingWithoutWords)
{
    countKeywords({});
    reports.reportKeywordDensity();
    EXPECT_TRUE(host.posts.empty());
}

TEST_F(DocumentReportsTest, MisspelledWordsAreListedOnceIgnoringCase)
{
    // Four occurrences but two unique words: teh three times, "Teh" included, and wrold once.
    logMisspelled({u"teh", u"wrold", u"Teh", u"teh"});
    host.result.spellWordCounts[0] = 40;
    host.result.spellWordCounts[1] = 2;
    struct Case {
        const char *name;
        std::vector<OptionFlag> on;
        // 0 lists all words.
        int32_t limit;
        const char *text;
        uint32_t type;
    };
    // Sorting by count puts the rarest word first. The limit shortens only the list: the heading
    // still gives all occurrences and unique words, though "word" turns singular with the one word
    // listed.
    const Case cases[] = {
        {"plain",
         {},
         0,
         "Possibly misspelled words (4, 2 unique): teh, wrold. Complete list. 40 total words checked (2 in comments).",
         findingtype::kComment},
        {"counts by count",
         {optflag::kSpellingShowCounts, optflag::kSpellingSortByCount},
         0,
         "Possibly misspelled words (4, 2 unique): wrold (1x), teh (3x). Complete list. 40 total words checked (2 "
         "in comments).",
         findingtype::kComment},
        {"limited, as warning",
         {optflag::kSpellingAsWarning},
         1,
         "Possibly misspelled word (4, 2 unique): teh. List limited to first word. 40 total words checked (2 in "
         "comments).",
         findingtype::kWarning},
    };
    for (const Case &c : cases) {
        // onlyPost() expects a single post, so the previous case's must go. The log is not
        // refilled: a report leaves it as it was.
        host.posts.clear();
        host.on = c.on;
        host.options.validator.maxMisspelledWordsInMessage = c.limit;
        reports.reportMisspelledWords();
        const auto &post = onlyPost();
        EXPECT_EQ(post.text, c.text) << c.name;
        EXPECT_EQ(post.type, c.type) << c.name;
        EXPECT_EQ(post.msgId, 2004012800) << c.name;
        EXPECT_EQ(post.category, -1) << c.name;
        // Counts unique words before the limit, so it is 2 even when one word is listed.
        EXPECT_EQ(reports.words.misspelledCount, 2) << c.name;
    }
}

TEST_F(DocumentReportsTest, MisspelledWordHookLeavesWordsOut)
{
    logMisspelled({u"teh", u"wrold", u"Teh", u"wrold"});
    std::vector<std::string> asked;
    host.hooks[u"onMisspelledWord"] = [&](RecordingReportHost &h) {
        asked.push_back(h.text(u"omw_word"));
        if (asked.back() == "wrold")
            h.findVariable(u"omw_exclude")->setInt(1);
    };
    reports.reportMisspelledWords();
    // A word left out is asked about at each occurrence; a kept one only at its first.
    EXPECT_EQ(asked, (std::vector<std::string>{"teh", "wrold", "wrold"}));
    // Leaving out wrold lowers the unique count to 1, while the 4 still covers every logged
    // occurrence.
    EXPECT_EQ(onlyPost().text,
              "Possibly misspelled word (4, 1 unique): teh. Complete list. 0 total words checked (0 in comments).");
    EXPECT_EQ(reports.words.misspelledCount, 1);
}

TEST_F(DocumentReportsTest, RepeatedWordsSayWhetherTheCheckWasWhole)
{
    struct Case {
        const char *name;
        uint32_t state;
        std::vector<OptionFlag> on;
        const char *tail;
        uint32_t type;
    };
    // The tip belongs to a completed check: the stopped case has extended messages on too, but
    // gets the note in its place.
    const Case cases[] = {
        {"whole", 0, {}, "", findingtype::kComment},
        {"whole, extended",
         0,
         {optflag::kExtendedMessages, optflag::kRepeatedWordsAsWarning},
         " Tip: Set specific words allowed to repeat in the Validator Engine Options.",
         findingtype::kWarning},
        {"stopped",
         enginestate::kStop,
         {optflag::kExtendedMessages},
         " Note: Validation terminated or aborted so not all words were checked.",
         findingtype::kComment},
    };
    for (const Case &c : cases) {
        host.posts.clear();
        host.state = c.state;
        host.on = c.on;
        reports.words.repeatedWords = std::make_unique<StringArrayStore>();
        reports.words.repeatedWords->add(StrStoreW(u"the"), StringArrayStore::kAppend);
        reports.reportRepeatedWords();
        const auto &post = onlyPost();
        EXPECT_EQ(post.text,
                  std::string("Possibly repeated word (1): the. Searching for \"the the\" may find it.") + c.tail)
            << c.name;
        EXPECT_EQ(post.type, c.type) << c.name;
        EXPECT_EQ(post.msgId, 2010101800) << c.name;
    }
}

TEST_F(DocumentReportsTest, RepeatedWordsLeftOutByTheHookPostNothing)
{
    reports.words.repeatedWords = std::make_unique<StringArrayStore>();
    for (const char16_t *word : {u"the", u"a"})
        reports.words.repeatedWords->add(StrStoreW(word), StringArrayStore::kAppend);
    host.hooks[u"onRepeatedWord"] = [](RecordingReportHost &h) { h.findVariable(u"orw_exclude")->setInt(1); };
    reports.reportRepeatedWords();
    // Both words reach the hook; excluding the first does not end the walk.
    EXPECT_EQ(host.hookRuns.size(), 2u);
    EXPECT_TRUE(host.posts.empty());
    // With every word left out the count reads -1, not 0.
    EXPECT_EQ(reports.words.repeatedCount, -1);
}

constexpr uint32_t kNoCongratulation = 0x4;
constexpr uint32_t kRunCheck64 = 0x8;

TEST_F(DocumentReportsTest, SummaryJoinsTheCheckersAndChecksReferencesOnce)
{
    host.idReferences = true;
    reports.printValidationSummary(kNoCongratulation);
    reports.printValidationSummary(kNoCongratulation);
    // The second call adds no step; kSummaryWritten in the host's state records that the summary
    // was done.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"join", "ids"}));
    EXPECT_TRUE(host.state & enginestate::kSummaryWritten);
    EXPECT_TRUE(host.catalogueErrors.empty());
    EXPECT_EQ(host.result.resultFlags, 0u);
}

TEST_F(DocumentReportsTest, SummaryAtAMessageLimitSkipsReferencesAndMarksThePartialResult)
{
    host.idReferences = true;
    // A reached limit still joins the checkers and runs the requested check 64, but the ID
    // references are skipped although the host has some. Error 50 and the two flags below mark the
    // result as partial.
    host.messages.errorLimitReached = 1;
    reports.printValidationSummary(kNoCongratulation | kRunCheck64);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"join", "check 64"}));
    EXPECT_EQ(host.catalogueErrors, std::vector<int32_t>{50});
    EXPECT_TRUE(host.structureFlags & ResultElementTree::kPartialNote);
    EXPECT_TRUE(host.result.resultFlags & 0x8);
    // The end notes are posted only for a document checked to its end.
    EXPECT_TRUE(host.posts.empty());
}

TEST_F(DocumentReportsTest, SummaryNotesTheIntegrationModeInTheStore)
{
    host.state = enginestate::kIntegrationMode;
    reports.printValidationSummary(kNoCongratulation);
    // The store keeps it aside when its engine shows no comments; either way it holds one record.
    ASSERT_EQ(host.messages.count() + host.messages.suppressedCount(), 1);
    // The assertion above makes sure that one of the two lists has a first record to bind to.
    const MsgClass &note = host.messages.count() ? *host.messages.at(0) : *host.messages.suppressedAt(0);
    EXPECT_EQ(note.msgId, 2006120800);
    EXPECT_EQ(u8(note.text.view()),
              "The integration with the site tool is enabled, so the site tool's variables are ignored.");
}

} // namespace
} // namespace vtl::test
