// Spell-checking of text, comments and values (hunspell en_US), the misspelled-word and
// repeated-word reports, and the job's own dictionary lists.
#include "engine/HtmlDocumentTestUtil.h"

#include "engine/reports/WordReports.h"
#include "platform/spelling/SpellingService.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr int32_t kMisspelt = 2004012800;
constexpr int32_t kRepeated = 2010101800;

class SpellingTest : public HtmlDocumentRunTest {
protected:
    void SetUp() override
    {
        HtmlDocumentRunTest::SetUp();
        // Plain lists by default; cases that want the counts or the count order set them.
        VTLSetFlag(validator, 1000, 0x10000000, 0);
        VTLSetFlag(validator, 1000, 0x20000000, 0);
        VTLSetFlag(validator, 1001, 0x200, 0);
    }

    int32_t spellJob(std::initializer_list<std::u16string_view> lines) { return run({.type = 9, .lines = lines}); }

    static std::string textOf(int32_t result, int32_t id)
    {
        return countWithId(result, id) == 1 ? findingWithId(result, id).text
                                            : "count " + std::to_string(countWithId(result, id));
    }
};

TEST_F(SpellingTest, MisspelledWordsListedOnceWithTotals)
{
    const int32_t plain = spellJob({u"<p>blorf the qwzx blorf</p>"});
    EXPECT_EQ(textOf(plain, kMisspelt), "Possibly misspelled words (3, 2 unique): blorf, qwzx. Complete list. 4 total "
                                        "words checked (0 in comments).");
    EXPECT_EQ(findingWithId(plain, kMisspelt).type, msgtype::kWarning);
    int32_t unique = -1;
    EXPECT_EQ(VTLGetInteger(plain, VTL_RI_MISSPELLED_WORDS, &unique), 0);
    EXPECT_EQ(unique, 2);

    VTLSetFlag(validator, 1000, 0x10000000, 1);
    EXPECT_EQ(textOf(spellJob({u"<p>blorf the qwzx blorf</p>"}), kMisspelt),
              "Possibly misspelled words (3, 2 unique): blorf (2x), qwzx (1x). Complete list. 4 total words checked "
              "(0 in comments).");
    VTLSetFlag(validator, 1000, 0x20000000, 1);
    EXPECT_EQ(textOf(spellJob({u"<p>blorf the qwzx blorf</p>"}), kMisspelt),
              "Possibly misspelled words (3, 2 unique): qwzx (1x), blorf (2x). Complete list. 4 total words checked "
              "(0 in comments).");

    // A limit of one word.
    VTLSetFlag(validator, 1000, 0x10000000, 0);
    VTLSetFlag(validator, 1000, 0x20000000, 0);
    VTLSetInteger(validator, VTL_VI_MAX_MISSPELLED_WORDS, 1);
    EXPECT_EQ(textOf(spellJob({u"<p>blorf the qwzx blorf</p>"}), kMisspelt),
              "Possibly misspelled word (3, 2 unique): blorf. List limited to first word. 4 total words checked (0 in "
              "comments).");
    VTLSetInteger(validator, VTL_VI_MAX_MISSPELLED_WORDS, 0);

    // The first spelling met stands for those that differ from it only in ASCII case.
    VTLSetFlag(validator, 1000, 0x10000000, 1);
    EXPECT_EQ(textOf(spellJob({u"<p>Qwzx blorf qwzx QWZX</p>"}), kMisspelt),
              "Possibly misspelled words (4, 2 unique): blorf (1x), Qwzx (3x). Complete list. 4 total words checked (0 "
              "in comments).");
    VTLSetFlag(validator, 1000, 0x10000000, 0);

    // Correct text: no message.
    EXPECT_EQ(countWithId(spellJob({u"<p>the blue sky</p>"}), kMisspelt), 0);
}

TEST_F(SpellingTest, ScriptAndStyleContentIsNotChecked)
{
    const struct {
        const char *what;
        std::u16string_view line;
        const char *words;
    } cases[] = {
        {"script content", u"<script>blorf</script><p>qwzx</p>", "qwzx"},
        {"end tag in capitals with a space", u"<script>blorf</SCRIPT ><p>qwzx</p>", "qwzx"},
        {"space after the slash", u"<style>blorf</ style>qwzx", "qwzx"},
        {"an end tag that begins with the name", u"<script>blorf</scripts>qwzx", "qwzx"},
        {"the later start tag wins", u"<script><style>blorf</script>flurb</style>qwzx", "qwzx"},
        {"text after the element", u"<script>x</script>blorf qwzx", "blorf, qwzx"},
    };
    for (const auto &c : cases) {
        const std::string text = textOf(spellJob({c.line}), kMisspelt);
        EXPECT_NE(text.find("unique): " + std::string(c.words) + "."), std::string::npos) << c.what << ": " << text;
    }
}

TEST_F(SpellingTest, RepeatedWords)
{
    VTLSetFlag(validator, 1035, 0x20, 1);
    EXPECT_EQ(textOf(spellJob({u"<p>blue blue sky</p>"}), kRepeated),
              "Possibly repeated word (1): blue. Searching for \"blue blue\" may find it.");
    VTLSetFlag(validator, 1001, 0x200, 1);
    EXPECT_EQ(textOf(spellJob({u"<p>Blue blue sky</p>"}), kRepeated),
              "Possibly repeated word (1): blue. Searching for \"blue blue\" may find it. Tip: Set specific words "
              "allowed to repeat in the Validator Engine Options.");
    VTLSetFlag(validator, 1001, 0x200, 0);

    const struct {
        const char *what;
        std::u16string_view line;
        int count;
    } cases[] = {
        {"punctuation between", u"<p>blue, blue sky</p>", 0},
        {"across a tag", u"<p>blue</p><p>blue sky</p>", 0},
        {"numbers", u"<p>it was 12 12 times</p>", 0},
        {"twice the same pair", u"<p>the the cat and the the dog</p>", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countWithId(spellJob({c.line}), kRepeated), c.count) << c.what;
    EXPECT_EQ(textOf(spellJob({u"<p>a a cat sat sat down</p>"}), kRepeated), "Possibly repeated words (2): a, sat.");

    // Words the options allow to repeat.
    validatorObject(validator)->validator.setRepeatedWordsAllow(u"that,blue");
    EXPECT_EQ(countWithId(spellJob({u"<p>blue blue sky</p>"}), kRepeated), 0);
    validatorObject(validator)->validator.setRepeatedWordsAllow(u"");

    VTLSetFlag(validator, 1035, 0x20, 0);
    EXPECT_EQ(countWithId(spellJob({u"<p>blue blue sky</p>"}), kRepeated), 0);
}

TEST_F(SpellingTest, HooksLeaveWordsOut)
{
    giveProgram(9, u"function onMisspelledWord() { $asked[] = $omw_word; if ($omw_word == \"qwzx\") { $omw_exclude = "
                   u"\"1\"; } }\n"
                   u"function onRepeatedWord() { $orw_exclude = 1.0; }");
    VTLSetFlag(validator, 1035, 0x20, 1);
    const int32_t result = spellJob({u"<p>blorf the qwzx blorf qwzx</p><p>sky sky</p>"});
    EXPECT_EQ(textOf(result, kMisspelt), "Possibly misspelled word (4, 1 unique): blorf. Complete list. 7 total words "
                                         "checked (0 in comments).");
    // An excluded word is asked about again; a kept one is not.
    EXPECT_EQ(strings(*engineOf(result), u"asked"), "blorf,qwzx,qwzx");
    EXPECT_EQ(countWithId(result, kRepeated), 0);

    // Each occurrence of an excluded word reaches the hook again, in document order and as written.
    const int32_t cased = spellJob({u"<p>qwzx Qwzx blorf QWZX qwzx blorf</p>"});
    EXPECT_EQ(strings(*engineOf(cased), u"asked"), "qwzx,Qwzx,blorf,QWZX,qwzx");
    EXPECT_EQ(textOf(cased, kMisspelt), "Possibly misspelled word (6, 1 unique): blorf. Complete list. 6 total words "
                                        "checked (0 in comments).");
}

TEST_F(SpellingTest, DirectivesInComments)
{
    // The words of a vtlignorewords comment are accepted in exact case.
    EXPECT_NE(textOf(run({.lines = {u"<!--vtlignorewords blorf,flurb--><p>blorf Blorf qwzx flurb</p>"}}), kMisspelt)
                  .find("(2, 2 unique): Blorf, qwzx."),
              std::string::npos);

    // Validation job: spelling paused inside vtlignorespelling, also nested.
    VTLSetFlag(validator, 1035, 0x80, 0);
    const int32_t paused = run({.lines = {u"<p>blorf <!--vtlignorespelling--> qwzx <!--vtlignorespelling--> flurb",
                                          u"<!--/vtlignorespelling--> zzyzx <!--/vtlignorespelling--> grumf</p>"}});
    EXPECT_NE(textOf(paused, kMisspelt).find("(2, 2 unique): blorf, grumf."), std::string::npos)
        << textOf(paused, kMisspelt);
}

TEST_F(SpellingTest, ReportsSayWhenTheValidationEndedEarly)
{
    VTLSetFlag(validator, 1035, 0x20, 1);
    VTLSetFlag(validator, 1035, 0x80, 0);
    VTLSetFlag(validator, 1001, 0x200, 1);
    VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 1);
    // The error on line 2 stops the check while "x" still waits for its element's end.
    const int32_t result = run({.lines = {u"<p>blorf blorf</p>", u"<p <b>x</p>", u"<p>qwzx</p>"}});
    EXPECT_EQ(textOf(result, kMisspelt), "Possibly misspelled word (2, 1 unique): blorf. Note: Validation terminated "
                                         "so not all words were checked. 2 total words checked (0 in comments).");
    EXPECT_EQ(textOf(result, kRepeated),
              "Possibly repeated word (1): blorf. Searching for \"blorf blorf\" may find it. "
              "Note: Validation terminated or aborted so not all words were checked.");
}

TEST_F(SpellingTest, CommentsAreCheckedWhenAsked)
{
    VTLSetFlag(validator, 1000, 0x4000000, 1);
    const struct {
        const char *what;
        std::u16string_view line;
        const char *expected;
    } cases[] = {
        {"comment", u"<!-- blorf --><p>qwzx</p>",
         "(2, 2 unique): blorf, qwzx. Complete list. 2 total words checked (1 in comments)."},
        {"server-side include", u"<!--#include blorf --><p>qwzx</p>", "(1, 1 unique): qwzx."},
        {"conditional comment", u"<!--[if blorf]>x<![endif]--><p>qwzx</p>", "(1, 1 unique): qwzx."},
        {"hash comment", u"<!-- #blorf --><p>qwzx</p>", "(1, 1 unique): qwzx."},
    };
    for (const auto &c : cases) {
        const std::string text = textOf(spellJob({c.line}), kMisspelt);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << ": " << text;
    }
    VTLSetFlag(validator, 1021, 0x4, 1);
    EXPECT_NE(textOf(spellJob({u"<!-- #blorf --><p>qwzx</p>"}), kMisspelt).find("(2, 2 unique)"), std::string::npos);

    VTLSetFlag(validator, 1000, 0x4000000, 0);
    EXPECT_NE(textOf(spellJob({u"<!-- blorf --><p>qwzx</p>"}), kMisspelt).find("(1, 1 unique): qwzx."),
              std::string::npos);
}

TEST_F(SpellingTest, LongWordsAndCharacterReferences)
{
    const std::u16string longWord(100, u'q');
    const std::u16string longest(99, u'q');
    EXPECT_EQ(countWithId(spellJob({u"<p>" + longWord + u"</p>"}), kMisspelt), 0);
    EXPECT_EQ(countWithId(spellJob({u"<p>" + longest + u"</p>"}), kMisspelt), 1);
    // "&amp;" is decoded before the words are read.
    EXPECT_EQ(countWithId(spellJob({u"<p>cats &amp; dogs</p>"}), kMisspelt), 0);
}

// How the shape of a word decides what is checked, what is reported and what counts as repeated.
TEST_F(SpellingTest, WordShapesDecideWhatIsCheckedAndReported)
{
    VTLSetFlag(validator, 1035, 0x20, 1);
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        const char *misspelt; // the list and the count of words checked, or "" for no message
        const char *repeated; // the message, or ""
    } cases[] = {
        {"apostrophes",
         {u"<p>don't qwzx's blorf\u2019s</p>"},
         "(2, 2 unique): blorf\u2019s, qwzx's. Complete list. 3 total",
         ""},
        {"hyphens", {u"<p>well-qwzx blorf-known</p>"}, "(2, 2 unique): blorf, qwzx. Complete list. 4 total", ""},
        {"numbers", {u"<p>qwzx2 42 3.5 blorf</p>"}, "(1, 1 unique): blorf. Complete list. 1 total", ""},
        {"code shapes",
         {u"<p>getQwzx snake_blorf obj.qwzx blorf</p>"},
         "(1, 1 unique): blorf. Complete list. 1 total",
         ""},
        // Upper case after lower is code (camelCase), whatever the first letter.
        {"mixed case", {u"<p>QwZx qwzx McBlorf iQwzx</p>"}, "(1, 1 unique): qwzx. Complete list. 1 total", ""},
        {"line ends",
         {u"<p>the blorf", u"qwzx the", u"the sky</p>"},
         "(2, 2 unique): blorf, qwzx. Complete list. 6 total",
         "Possibly repeated word (1): the. Searching for \"the the\" may find it."},
        {"a word ending the text", {u"<p>sky blorf</p>"}, "(1, 1 unique): blorf. Complete list. 2 total", ""},
        {"character references",
         {u"<p>bl&ouml;rf caf&eacute;</p>"},
         "(2, 2 unique): bl\u00F6rf, caf\u00E9. Complete list. 2 total",
         ""},
        {"repeated across a line end",
         {u"<p>blue", u"blue sky</p>"},
         "",
         "Possibly repeated word (1): blue. Searching for \"blue blue\" may find it."},
        {"repeated in another case",
         {u"<p>Sky sky. Qwzx QWZX</p>"},
         "(2, 1 unique): Qwzx. Complete list. 4 total",
         "Possibly repeated words (2): sky, QWZX."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t result = spellJob(c.lines);
        const std::string text = countWithId(result, kMisspelt) == 1 ? findingWithId(result, kMisspelt).text : "";
        if (*c.misspelt)
            EXPECT_NE(text.find(c.misspelt), std::string::npos) << text;
        else
            EXPECT_EQ(text, "");
        EXPECT_EQ(countWithId(result, kRepeated) == 1 ? findingWithId(result, kRepeated).text : "", c.repeated);
    }
}

// Lists of dictionary names that configuration programs set for an element are the job's own.
TEST_F(SpellingTest, JobDictionaryListsLeaveTheEngineWideListAlone)
{
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    auto names = [] {
        std::string out;
        const intptr_t count = VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT);
        for (int32_t i = 0; i < count; ++i)
            out += u8(std::u16string_view(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, i))) + ",";
        return out;
    };
    const std::string before = names();

    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    engine.setOption(optflag::kSpellingMessage, true);
    engine.prepareSpelling();
    ASSERT_TRUE(engine.spellingOn);

    // An emptied list suspends spelling until a name is added; text written meanwhile is dropped.
    engine.reports.clearSpellIgnoreWords();
    EXPECT_TRUE(engine.stateWord & enginestate::kSpellIgnoreListActive);
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"blorf"), 0), 0);
    engine.reports.words.pendingSpellText = u"qwzx";
    engine.reports.addSpellIgnoreWord(u"nosuch.adm");
    EXPECT_FALSE(engine.stateWord & enginestate::kSpellIgnoreListActive);
    EXPECT_TRUE(engine.reports.words.pendingSpellText.isEmpty());
    // A dictionary that leads nowhere knows no word; the list takes effect with a text that has
    // a letter.
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"12 34"), 0), 0);
    ASSERT_NE(engine.reports.words.ignoredWords, nullptr);
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"the sky"), 0), 2);
    EXPECT_EQ(engine.reports.words.ignoredWords, nullptr);
    engine.reports.addSpellIgnoreWord(u"american.adm");
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"the sky"), 0), 0);
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"the blorf"), 0), 1);

    // A list saved for an element comes back when the element ends; the pending text is checked
    // first, with the list in force.
    engine.spellIgnoreLists = std::make_unique<PointerArrayManagerT<StringArrayStore>>();
    auto saved = std::make_unique<StringArrayStore>();
    saved->add(u"nosuch.adm", StringArrayStore::kAppend);
    engine.spellIgnoreLists->append(saved.release());
    engine.reports.words.pendingSpellText = u"sky";
    const int32_t misspelledBefore = engine.reports.words.misspelledWords->occurrences();
    engine.restoreSpellIgnoreWords(0);
    EXPECT_EQ(engine.reports.words.misspelledWords->occurrences(), misspelledBefore);
    EXPECT_EQ(engine.spellIgnoreLists->at(0), nullptr);
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"sky"), 0), 1);
    engine.restoreSpellIgnoreWords(0);
    engine.restoreSpellIgnoreWords(5);

    EXPECT_EQ(names(), before);
    // The spell checker itself still knows English.
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_CHECK_WORD, u"sky", 0), 1);
}

// A repeated word finds its keyword record through the misspelled-word log. The log outlives a
// keyword count: a new count starts every word afresh.
TEST_F(SpellingTest, KeywordCountsStartAfreshWhileTheLogIsKept)
{
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    engine.setOption(optflag::kSpellingMessage, true);
    engine.prepareSpelling();
    ASSERT_TRUE(engine.spellingOn);
    DocumentWordsStore &words = engine.reports.words;
    auto counted = [&words] {
        std::string out;
        const WordRecordList *list = words.sortedKeywordWords();
        for (int32_t i = 0; list && i < list->inarray; ++i)
            out += u8(list->items[i]->word) + "=" + std::to_string(list->items[i]->count) + " ";
        return out;
    };
    words.startKeywordCount();
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"Sky blorf sky SKY blorf"), 0), 2);
    EXPECT_EQ(counted(), "blorf=2 Sky=3 ");
    MisspelledWordLog *log = words.misspelledWords.get();
    words.startKeywordCount();
    EXPECT_EQ(engine.spellCheckText(StrStoreW(u"sky blorf SKY"), 0), 1);
    ASSERT_EQ(words.misspelledWords.get(), log);
    EXPECT_EQ(counted(), "blorf=1 sky=2 ");
}

// Many words met in an order far from the sorted one, each again in capitals: the report lists
// the first spelling of each, in the order of the words ignoring case.
TEST_F(SpellingTest, ManyMisspelledWordsReportedInOrder)
{
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    engine.reports.words.misspelledWords = std::make_unique<MisspelledWordLog>();
    std::vector<std::u16string> words;
    for (int i = 0; i < 3000; ++i) {
        std::u16string word = u"q";
        for (int n = (i * 7919) % 3000; n > 0; n /= 26)
            word += char16_t(u'a' + n % 26);
        words.push_back(word);
    }
    for (const bool upper : {false, true})
        for (std::u16string word : words) {
            if (upper)
                for (char16_t &c : word)
                    c = cc::toUpper(c);
            engine.reports.words.misspelledWords->add(word);
        }
    engine.reportMisspelledWords();
    const MsgClass *report = withId(engine, kMisspelt);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(u8(report->text).rfind("Possibly misspelled words (6000, 3000 unique): q, qaab, qaac, qaad, ", 0), 0u)
        << u8(report->text).substr(0, 100);
    EXPECT_EQ(engine.reports.words.misspelledCount, 3000);
}

// The log keeps the checker's verdict on each word for the list of dictionaries it was given.
TEST(MisspelledWordLogTest, VerdictsHoldForOneDictionaryList)
{
    MisspelledWordLog log;
    const auto list = std::make_shared<const std::vector<std::u16string>>(std::vector<std::u16string>{u"american.adm"});
    const auto sameNames = std::make_shared<const std::vector<std::u16string>>(*list);
    log.useDictionaries(list);
    MisspelledWordLog::Entry *blorf = log.entry(u"blorf");
    ASSERT_NE(blorf, nullptr);
    EXPECT_FALSE(log.hasVerdict(*blorf));
    log.setVerdict(*blorf, 0);
    EXPECT_EQ(log.entry(u"blorf"), blorf);
    EXPECT_TRUE(log.hasVerdict(*blorf));
    EXPECT_EQ(blorf->second.verdict, 0);
    EXPECT_FALSE(log.hasVerdict(*log.entry(u"Blorf")));
    log.useDictionaries(list);
    EXPECT_TRUE(log.hasVerdict(*blorf));

    // Another list, even one with the same names, or none, forgets the verdicts.
    for (const SpellDictionaryNames &names : {sameNames, SpellDictionaryNames(), list}) {
        log.useDictionaries(names);
        EXPECT_FALSE(log.hasVerdict(*blorf));
        log.setVerdict(*blorf, 1);
        EXPECT_TRUE(log.hasVerdict(*blorf));
    }

    // Occurrences added by entry and by text are one spelling.
    log.add(*blorf);
    log.add(u"qwzx");
    log.add(u"blorf");
    log.add(*log.entry(u"qwzx"));
    ASSERT_EQ(log.occurrences(), 4);
    EXPECT_EQ(log.at(0).data(), log.at(2).data());
    EXPECT_EQ(log.at(1).data(), log.at(3).data());
    EXPECT_EQ(log.at(1), u"qwzx");
}

TEST(MisspelledWordLogTest, KeepsVerdictsOfBoundedlyManyWords)
{
    MisspelledWordLog log;
    log.add(u"misspelled");
    for (size_t i = 0; i < MisspelledWordLog::kMaxKeptWords; ++i) {
        const std::string number = std::to_string(i);
        ASSERT_NE(log.entry(u"w" + std::u16string(number.begin(), number.end())), nullptr);
    }
    EXPECT_EQ(log.entry(u"onemore"), nullptr);
    // Words met before are still found, and misspelled words are still logged.
    EXPECT_NE(log.entry(u"w17"), nullptr);
    EXPECT_NE(log.entry(u"misspelled"), nullptr);
    log.add(u"onemore");
    EXPECT_EQ(log.occurrences(), 2);
    EXPECT_EQ(log.at(1), u"onemore");
}

// The log copies each word: the texts stay intact however many words of whatever length follow,
// a word longer than a block of texts included.
TEST(MisspelledWordLogTest, KeepsTheTextOfEveryWord)
{
    MisspelledWordLog log;
    std::vector<std::u16string> words;
    for (int i = 0; i < 3000; ++i) {
        std::u16string word(static_cast<size_t>(1 + (i * 37) % 90), char16_t(u'a' + i % 26));
        word += char16_t(u'A' + (i / 26) % 26);
        word += char16_t(u'0' + i / 676);
        if (i == 1500)
            word.append(5000, u'z');
        words.push_back(word);
    }
    for (const std::u16string &word : words) {
        std::u16string scratch = word;
        if (&word - words.data() < 1000)
            log.add(scratch);
        else
            log.add(*log.entry(scratch));
        scratch.assign(scratch.size(), u'#');
    }
    log.add(words[7]);
    ASSERT_EQ(log.occurrences(), 3001);
    for (int32_t i = 0; i < 3000; ++i)
        ASSERT_EQ(log.at(i), words[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(log.at(3000).data(), log.at(7).data());
}

// Occurrences keep their words while the log's spellings outgrow one and then two bytes an
// index: early spellings met again after each widening, and new ones in between.
TEST(MisspelledWordLogTest, OccurrencesKeepTheirWordsAsSpellingsGrow)
{
    MisspelledWordLog log;
    std::vector<std::u16string> expected;
    auto add = [&](const std::u16string &word) {
        log.add(word);
        expected.push_back(word);
    };
    for (int i = 0; i < 70000; ++i) {
        const std::string number = std::to_string(i);
        add(u"w" + std::u16string(number.begin(), number.end()));
        if (i == 255 || i == 256 || i == 65535 || i == 65536 || i % 9973 == 0)
            add(u"w0");
        if (i == 65536)
            add(u"w255");
    }
    ASSERT_EQ(log.occurrences(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(log.at(static_cast<int32_t>(i)), expected[i]) << i;
    // The same spelling has one text however wide its index was when it was met.
    const auto lastW0 = std::find(expected.rbegin(), expected.rend(), u"w0");
    EXPECT_EQ(log.at(0).data(), log.at(static_cast<int32_t>(expected.rend() - lastW0 - 1)).data());
}

// Keyword counts ignore ASCII case, over more distinct words than the index starts with room for.
TEST(DocumentWordsStoreTest, CountsKeywordsIgnoringCase)
{
    DocumentWordsStore words;
    EXPECT_EQ(words.countKeyword(u"early"), nullptr);
    words.startKeywordCount();
    std::vector<std::u16string> distinct;
    for (int i = 0; i < 2000; ++i) {
        std::u16string word = u"w";
        for (int n = i; n > 0; n /= 26)
            word += char16_t(u'a' + n % 26);
        distinct.push_back(word);
    }
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < distinct.size(); ++i) {
            std::u16string word = distinct[i];
            if (round == 1 && i % 2 == 0)
                for (char16_t &c : word)
                    c = cc::toUpper(c);
            if (i % 3 != 0 || round == 0) {
                const WordRecord *record = words.countKeyword(word);
                ASSERT_NE(record, nullptr);
                word.assign(word.size(), u'#');
            }
        }
    const WordRecordList *list = words.sortedKeywordWords();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->inarray, 2000);
    for (int32_t i = 0; i < list->inarray; ++i) {
        const WordRecord &record = *list->items[i];
        const auto at = std::find(distinct.begin(), distinct.end(), std::u16string(record.word));
        ASSERT_NE(at, distinct.end()) << u8(record.word);
        EXPECT_EQ(record.count, (at - distinct.begin()) % 3 == 0 ? 1u : 3u) << u8(record.word);
    }
}

// A host that checks spelling itself: every occurrence is put to it, so answers that change as it
// learns words count.
struct LearningHost {
    std::vector<std::u16string> words;
    size_t next = 0;
    int asked = 0;
} g_learningHost;

intptr_t learningHost(const char16_t *text, int32_t command)
{
    LearningHost &host = g_learningHost;
    switch (command) {
    case VTL_SPELL_CMD_READ_TEXT:
    case VTL_SPELL_CMD_READ_TEXT_COUNTING: {
        host.words.clear();
        host.next = 0;
        std::u16string word;
        for (const char16_t *p = text; p && *p; ++p) {
            if (cc::isLetter(*p)) {
                word += *p;
            } else if (!word.empty()) {
                host.words.push_back(word);
                word.clear();
            }
        }
        if (!word.empty())
            host.words.push_back(word);
        host.words.emplace_back();
        return 1;
    }
    case VTL_SPELL_CMD_NEXT_WORD:
        return reinterpret_cast<intptr_t>(host.next < host.words.size() ? host.words[host.next++].c_str() : u"");
    case VTL_SPELL_CMD_CHECK_WORD:
        // Unknown the first time (asked twice: as written, then decoded), known from then on.
        return ++host.asked > 2 ? 1 : 0;
    default: return 0;
    }
}

// Code, keys and program output are not prose; an inline element joins its text to the text
// beside it, but two inline elements side by side hold two words. Both passes: the validation
// with its element tree and the spell-check job without one.
TEST_F(SpellingTest, CodeIsNotSpelledAndAdjacentElementsHoldWordsOfTheirOwn)
{
    const struct {
        const char *what;
        std::u16string_view line;
        const char *words;
    } cases[] = {
        {"code, kbd, samp, var", u"<p>blorf <code>qwzx</code> <kbd>zzyx</kbd> <samp>grumf</samp> <var>flurb</var></p>",
         "blorf"},
        {"pre and what it holds", u"<pre>plork <b>snarf</b></pre><p>blorf</p>", "blorf"},
        {"capital letters", u"<P>blorf <CODE>qwzx</CODE></P>", "blorf"},
        {"text after the code element", u"<p><code>x</code> qwzx <span>blorf</span></p>", "blorf, qwzx"},
        {"two spans side by side", u"<p><span>Keys</span><span>Action</span> blorf</p>", "blorf"},
        {"emphasis beside a span", u"<p><em>Keys</em><span>Action</span> blorf</p>", "blorf"},
        {"a bold first letter", u"<p><b>W</b>ord blorf</p>", "blorf"},
        {"a bold rest of the word", u"<p>W<b>ord</b> blorf</p>", "blorf"},
        {"a word made by joining", u"<p><b>Bl</b>orf qwzx</p>", "Blorf, qwzx"},
        // Names with digits, addresses and dotted names are not prose.
        {"names that are not prose",
         u"<p>Q4 v2 float64 40L kit.svelte.dev me@example.org Node.js java.lang.Object blorf qwzx.</p>", "blorf, qwzx"},
    };
    for (const int32_t type : {6, 9})
        for (const auto &c : cases) {
            const std::string text = textOf(run({.type = type, .lines = {c.line}}), kMisspelt);
            EXPECT_NE(text.find("unique): " + std::string(c.words) + "."), std::string::npos)
                << "job " << type << ", " << c.what << ": " << text;
        }
}

TEST(CodeTextNames, TheSixCodeNamesInAnyLetterCaseAndNoOthers)
{
    struct Case {
        const char16_t *name;
        bool code;
    } cases[] = {
        {u"code", true}, {u"CODE", true},  {u"kbd", true},   {u"samp", true}, {u"var", true},
        {u"Pre", true},  {u"TT", true},    {u"", false},     {u"c", false},   {u"codes", false},
        {u"t", false},   {u"span", false}, {u"pres", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        EXPECT_EQ(isCodeTextName(c.name), c.code);
    }
}

TEST(InlineSpellingNames, TheNineInlineNamesInAnyLetterCaseAndNoOthers)
{
    struct Case {
        const char16_t *name;
        bool inlineName;
    } cases[] = {
        {u"b", true},        {u"B", true},       {u"i", true},       {u"u", true},     {u"em", true},
        {u"EM", true},       {u"big", true},     {u"font", true},    {u"Span", true},  {u"small", true},
        {u"STRONG", true},   {u"", false},       {u"a", false},      {u"p", false},    {u"br", false},
        {u"div", false},     {u"bog", false},    {u"form", false},   {u"spam", false}, {u"smalls", false},
        {u"strongs", false}, {u"\u0130", false}, {u"strike", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        EXPECT_EQ(isInlineSpellingName(c.name), c.inlineName);
    }
}

TEST_F(SpellingTest, AHostIsAskedAboutEveryOccurrence)
{
    g_learningHost = LearningHost{};
    ASSERT_EQ(VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, reinterpret_cast<void *>(&learningHost)), 0);
    const int32_t result = spellJob({u"<p>blorf blorf blorf</p>"});
    VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, nullptr);
    EXPECT_EQ(g_learningHost.asked, 4);
    EXPECT_EQ(textOf(result, kMisspelt), "Possibly misspelled word (1, 1 unique): blorf. Complete list. 3 total words "
                                         "checked (0 in comments).");
}

TEST(CodeMarkup, ClassesOfGeneratorsAndSignatureIds)
{
    const struct {
        std::u16string_view classes;
        bool code;
    } classes[] = {
        {u"pre", true},
        {u"docutils literal notranslate", true},
        {u"sig-name descname", true},
        {u"language-rust hljs", true},
        {u"hljs-keyword", true},
        {u"highlight-python notranslate", true},
        {u"  token keyword ", true},
        {u"note warning", false},
        {u"prelude", false},
        {u"", false},
    };
    for (const auto &c : classes)
        EXPECT_EQ(isCodeClassList(c.classes), c.code) << u8(StrStoreW(c.classes));
    EXPECT_TRUE(isSignatureId(u"django.db.models.Field"));
    EXPECT_TRUE(isSignatureId(u"std::vec"));
    EXPECT_FALSE(isSignatureId(u"section-1.2"));
    EXPECT_FALSE(isSignatureId(u"intro"));
    EXPECT_FALSE(isSignatureId(u".hidden"));
}

TEST(CodeShapes, IdentifiersAreMaskedAndProseIsLeft)
{
    const struct {
        std::u16string_view text;
        std::u16string_view masked; // empty: nothing masked
    } cases[] = {
        {u"call getElementById now", u"call ************** now"},
        {u"read snake_case here", u"read ********** here"},
        {u"use obj.attr, then", u"use ********* then"},
        {u"see std::vec and f()", u"see ******** and ***"},
        {u"printf(x) prints", u"********* prints"},
        {u"Plain prose, with commas. And (brackets).", u""},
        {u"A sentence. Next one", u""},
        {u"a_ b", u""},
        // Upper case after lower, in any place but the first.
        {u"an iPhone, McDonald and URL", u"an ******* ******** and URL"},
        {u"Word. Mr.Smith", u"Word. ********"},
    };
    for (const auto &c : cases) {
        std::u16string out;
        const bool masked = maskCodeShapedWords(c.text, out);
        EXPECT_EQ(masked, !c.masked.empty()) << u8(StrStoreW(c.text));
        if (masked) {
            EXPECT_EQ(out, c.masked) << u8(StrStoreW(c.text));
        }
    }
}

} // namespace
} // namespace vtl::test
