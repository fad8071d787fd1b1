#include "platform/spelling/SpellingService.h"

#include "core/CharClass.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <unicode/ubrk.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vtl {
namespace {

using test::u8;
using test::writeFile;

TEST(SpellingNames, MainDictionariesMapToHunspellThroughOneTable)
{
    EXPECT_STREQ(hunspellDictionaryFor(u"american.adm"), "en_US");
    EXPECT_STREQ(hunspellDictionaryFor(u"British.ADM"), "en_GB");
    EXPECT_STREQ(hunspellDictionaryFor(u"australian.adm"), "en_AU");
    EXPECT_EQ(hunspellDictionaryFor(u"TSORAdd.adm"), nullptr);
    EXPECT_EQ(hunspellDictionaryFor(u"american"), nullptr);
}

TEST(SpellingService, EnglishDictionariesJudgeWords)
{
    struct Case {
        const char16_t *dictionary;
        const char16_t *word;
        bool acceptable;
    } cases[] = {
        {u"american.adm", u"receive", true},
        {u"american.adm", u"recieve", false},
        {u"american.adm", u"Validation", true},
        {u"american.adm", u"documnet", false},
        {u"american.adm", u"color", true},
        {u"british.adm", u"colour", true},
        {u"british.adm", u"hte", false},
        {u"australian.adm", u"organise", true},
        {u"american.adm", u"don't", true},
        {u"american.adm", u"", true},
        // Beyond ASCII the word must reach hunspell as UTF-8, not cut to bytes.
        {u"american.adm", u"don\u2019t", true},
        {u"british.adm", u"abb\u00E9", true},
        {u"british.adm", u"abb\u00E8", false},
        {u"british.adm", u"abb\u0169", false},
    };
    // One service for each dictionary: loading one takes a while.
    std::map<std::u16string, std::unique_ptr<SpellingService>> services;
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.dictionary) + " " + u8(c.word));
        std::unique_ptr<SpellingService> &spell = services[c.dictionary];
        if (!spell) {
            spell = std::make_unique<SpellingService>();
            spell->addMainDictionary(c.dictionary);
        }
        EXPECT_EQ(spell->wordAcceptable(c.word), c.acceptable);
    }
}

TEST(SpellingService, RepeatedWordsKeepTheirOwnAnswerInEveryCase)
{
    // Answers are remembered per word as written: a proper noun known only capitalised must not
    // lend its answer to the lower-case form, asked before or after it.
    SpellingService spell;
    spell.addMainDictionary(u"american.adm");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(spell.wordAcceptable(u"Paris"));
        EXPECT_FALSE(spell.wordAcceptable(u"paris"));
        EXPECT_TRUE(spell.wordAcceptable(u"PARIS"));
        EXPECT_FALSE(spell.wordAcceptable(u"recieve"));
        EXPECT_TRUE(spell.wordAcceptableWith({u"american.adm"}, u"receive"));
        EXPECT_FALSE(spell.wordAcceptableWith({u"vantrel-none.adm"}, u"receive"));
    }
}

TEST(SpellingService, SharedNameListsAreKnownByTheirContents)
{
    // A shared list asked again is not compared name by name; any other list, shared or not,
    // must still take its place.
    using Names = std::vector<std::u16string>;
    const SpellDictionaryNames american = std::make_shared<const Names>(Names{u"american.adm"});
    const SpellDictionaryNames americanToo = std::make_shared<const Names>(Names{u"american.adm"});
    const SpellDictionaryNames none = std::make_shared<const Names>(Names{u"vantrel-none.adm"});
    SpellingService spell;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(spell.wordAcceptableWith(american, u"receive"));
        EXPECT_FALSE(spell.wordAcceptableWith(none, u"receive"));
        EXPECT_TRUE(spell.wordAcceptableWith(americanToo, u"receive"));
        EXPECT_FALSE(spell.wordAcceptableWith(Names{u"vantrel-none.adm"}, u"receive"));
        EXPECT_TRUE(spell.wordAcceptableWith(americanToo, u"receive"));
        EXPECT_FALSE(spell.wordAcceptableWith(americanToo, u"recieve"));
    }
}

TEST(SpellingService, WordListsAddWordsAndFollowCase)
{
    test::TempDir user, shipped;
    writeFile(user.file("TSORAdd.adm"), "\xEF\xBB\xBFVantrel\n  href \r\n\ncolspan\n");
    writeFile(shipped.file("TSORAdd.adm"), "shadowed\n");
    writeFile(shipped.file("vantrelhtml.adm"), "tbody\n");
    SpellingService spell;
    spell.setDictionaryFolders({user.path().string(), shipped.path().string()});
    spell.addMainDictionary(u"TSORAdd.adm");
    spell.addMainDictionary(u"vantrelhtml.adm");
    spell.addMainDictionary(u"missing.adu");

    struct Case {
        const char16_t *word;
        bool acceptable;
    } cases[] = {
        {u"Vantrel", true}, {u"VANTREL", true},   {u"vantrel", false}, {u"href", true},
        {u"Href", true},    {u"HREF", true},      {u"hRef", false},    {u"colspan", true},
        {u"tbody", true},   {u"shadowed", false}, {u"receive", false}, // no hunspell dictionary in the list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.word));
        EXPECT_EQ(spell.wordAcceptable(c.word), c.acceptable);
    }

    // The list is read again after the list changes.
    spell.removeMainDictionary(u"tsoradd.ADM");
    EXPECT_FALSE(spell.wordAcceptable(u"Vantrel"));
    EXPECT_TRUE(spell.wordAcceptable(u"tbody"));
}

TEST(SpellingService, ListsAreReadOnTheirOwnFirstUse)
{
    // Asking with another list does not read the main list; a change of the folders or of the
    // main list makes both be read again.
    using Names = std::vector<std::u16string>;
    test::TempDir first, second;
    writeFile(first.file("main.adm"), "alpha\n");
    writeFile(first.file("other.adm"), "beta\n");
    writeFile(second.file("other.adm"), "delta\n");
    const SpellDictionaryNames other = std::make_shared<const Names>(Names{u"other.adm"});
    SpellingService spell;
    spell.setDictionaryFolders({first.path().string()});
    spell.addMainDictionary(u"main.adm");

    EXPECT_TRUE(spell.wordAcceptableWith(other, u"beta"));
    writeFile(first.file("main.adm"), "gamma\n");
    EXPECT_TRUE(spell.wordAcceptable(u"gamma"));
    EXPECT_FALSE(spell.wordAcceptable(u"alpha"));

    spell.setDictionaryFolders({second.path().string(), first.path().string()});
    EXPECT_TRUE(spell.wordAcceptableWith(other, u"delta"));
    EXPECT_FALSE(spell.wordAcceptableWith(other, u"beta"));

    writeFile(second.file("other.adm"), "epsilon\n");
    spell.addMainDictionary(u"more.adm");
    EXPECT_TRUE(spell.wordAcceptableWith(other, u"epsilon"));
    EXPECT_TRUE(spell.wordAcceptable(u"gamma"));
}

TEST(SpellingService, DictionaryNamesAreNeverPaths)
{
    test::TempDir root;
    std::filesystem::create_directory(root.path() / "dicts");
    writeFile(root.file("secret.adm"), "secretword\n");
    SpellingService spell;
    spell.setDictionaryFolders({(root.path() / "dicts").string()});
    spell.addMainDictionary(u"../secret.adm");
    spell.addMainDictionary(u"..\\secret.adm");
    EXPECT_FALSE(spell.wordAcceptable(u"secretword"));
}

TEST(SpellingService, NoDictionaryFoundAcceptsNoWord)
{
    test::TempDir empty;
    SpellingService spell;
    spell.setHunspellFolders({empty.path().string()});
    spell.addMainDictionary(u"american.adm");
    EXPECT_FALSE(spell.wordAcceptable(u"receive"));
    spell.setHunspellFolders({empty.path().string(), "/usr/share/hunspell"});
    EXPECT_TRUE(spell.wordAcceptable(u"receive"));
}

TEST(SpellingService, KeepsAListOfMainDictionaries)
{
    SpellingService spell;
    for (const char16_t *const *name = kDefaultMainDictionaries; **name; ++name)
        spell.addMainDictionary(*name);
    EXPECT_EQ(spell.mainDictionaryCount(), 5);
    spell.addMainDictionary(u"AMERICAN.adm"); // already there
    EXPECT_EQ(spell.mainDictionaryCount(), 5);
    EXPECT_TRUE(spell.hasMainDictionary(u"tsorenglish.adm"));
    EXPECT_FALSE(spell.hasMainDictionary(u"british.adm"));

    EXPECT_EQ(spell.removeMainDictionary(u"TSORAdd.adm"), 2);
    EXPECT_EQ(spell.removeMainDictionary(u"TSORAdd.adm"), -1);
    EXPECT_EQ(spell.mainDictionaryCount(), 4);
    std::u16string name = u"unchanged";
    EXPECT_TRUE(spell.mainDictionaryAt(2, name));
    EXPECT_EQ(u8(name), "TSOREnglish.adm");
    name = u"unchanged";
    EXPECT_FALSE(spell.mainDictionaryAt(4, name));
    EXPECT_FALSE(spell.mainDictionaryAt(-1, name));
    EXPECT_EQ(u8(name), "unchanged");

    spell.clearMainDictionaries();
    EXPECT_EQ(spell.mainDictionaryCount(), 0);
}

TEST(SpellingService, PostCheckIgnoreRules)
{
    struct Case {
        uint32_t options;
        const char16_t *word;
        bool ignored;
    } cases[] = {
        {SpellingService::kDefaultIgnore, u"abc123", true},
        {SpellingService::kDefaultIgnore, u"abc", false},
        {SpellingService::kDefaultIgnore, u"HTML", false}, // upper case is checked by default
        {SpellingService::kIgnoreUpcase, u"HTML", true},
        {SpellingService::kIgnoreUpcase, u"Html", false},
        {SpellingService::kIgnoreUpcase, u"123", false},
        {SpellingService::kDefaultIgnore, u"www.example.com", true},
        {SpellingService::kDefaultIgnore, u"https://example.com/x", true},
        {SpellingService::kDefaultIgnore, u"someone@example.com", true},
        {SpellingService::kDefaultIgnore, u"@home", false},
        {SpellingService::kDefaultIgnore, u"&eacute;", true},
        {SpellingService::kDefaultIgnore, u"<br>", true},
        {SpellingService::kDefaultIgnore, u"&", false},
        {0, u"abc123", false},
        {0, u"www.example.com", false},
    };
    SpellingService spell;
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.word));
        spell.setIgnoreOptions(c.options);
        EXPECT_EQ(spell.runPostCheckIgnore(c.word), c.ignored);
    }
}

// One word as the reader gives it, with the counts asked right after it.
struct ReadStep {
    std::u16string word;
    int nonLetters;
    int hyphens;
    bool operator==(const ReadStep &) const = default;
};

std::vector<ReadStep> readSteps(SpellWordReader &reader, std::u16string_view text)
{
    std::vector<ReadStep> steps;
    if (!reader.start(text, true))
        return steps;
    for (;;) {
        const char16_t *word = reader.nextWord();
        steps.push_back({word, reader.nonLetterCount(), reader.hyphenCount()});
        if (!*word)
            return steps;
    }
}

// The same read by ICU's word iterator alone over the whole text: every segment with a word
// status is a word, and every character on the way to it is counted as the reader counts.
std::vector<ReadStep> readStepsByIcu(std::u16string_view text)
{
    std::vector<ReadStep> steps;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator *it = ubrk_open(UBRK_WORD, "en_US", text.data(), static_cast<int32_t>(text.size()), &status);
    EXPECT_FALSE(U_FAILURE(status));
    int nonLetters = 0, running = 0, previousRun = 0;
    int32_t start = ubrk_first(it);
    for (int32_t end = ubrk_next(it); end != UBRK_DONE; start = end, end = ubrk_next(it)) {
        for (int32_t i = start; i < end; ++i) {
            const char16_t c = text[static_cast<size_t>(i)];
            if (cc::isHtmlSpace(c)) {
                running = 0;
            } else if (c < 0x80 ? !cc::isAsciiLetter(c) : !cc::isLetter(c)) {
                ++nonLetters;
                running += c == u'-' || c == u'_';
            }
        }
        if (ubrk_getRuleStatus(it) >= UBRK_WORD_NONE_LIMIT) {
            steps.push_back({std::u16string(text.substr(start, end - start)), nonLetters, previousRun});
            nonLetters = 0;
            previousRun = running;
            running = 0;
        }
    }
    ubrk_close(it);
    steps.push_back({u"", nonLetters, previousRun});
    return steps;
}

std::vector<std::string> wordsOf(const std::vector<ReadStep> &steps)
{
    std::vector<std::string> words;
    for (const ReadStep &s : steps)
        if (!s.word.empty())
            words.push_back(u8(s.word));
    return words;
}

// Each text's words, which are those of ICU's word iterator over the whole text, with the same
// counts on the way.
TEST(SpellWordReader, ReadsWordsInOrder)
{
    struct Case {
        const char16_t *text;
        std::vector<std::string> words;
    } cases[] = {
        {u"The quick brown fox.", {"The", "quick", "brown", "fox"}},
        {u"  don't\tstop\r\nnow ", {"don't", "stop", "now"}},
        {u"AT&T and R&D", {"AT", "T", "and", "R", "D"}},
        {u"well-known", {"well", "known"}},
        {u"caf\u00E9 \u00FCber 42 x2", {"caf\u00E9", "\u00FCber", "42", "x2"}},
        {u"... !!! ---", {}},
        {u"", {}},
        {u"e-mail user@example.com now", {"e", "mail", "user@example.com", "now"}},
        {u"@ a@ @1", {"@", "a@", "@1"}},
        {u"x:y 12:30 a::b", {"x", "y", "12", "30", "a", "b"}},
        {u"3.14 1,000;5 1'2 a,b a;b", {"3.14", "1,000;5", "1'2", "a", "b", "a", "b"}},
        {u"a.b.c a..b a. .a 'a' a'", {"a.b.c", "a", "b", "a", "a", "a", "a"}},
        {u"a.1 1.a a1.2 1a.b v2.0.1", {"a", "1", "1", "a", "a1.2", "1a.b", "v2.0.1"}},
        {u"_ __ _a a_ 1_ _1 x_.y a_b", {"__", "_a", "a_", "1_", "_1", "x_", "y", "a_b"}},
        {u"tab\there\r\nand\fso\von\x01x", {"tab", "here", "and", "so", "on", "x"}},
        {u"\"quoted\" (paren) [br] {cu} <lt> a&amp;b #1 $2 %3",
         {"quoted", "paren", "br", "cu", "lt", "a", "amp", "b", "1", "2", "3"}},
        {u"a'.b 1.,2 1,,2 9.", {"a", "b", "1", "2", "1", "2", "9"}},
        {u"na\u00EFve caf\u00E9\u2019s 1\u2019000 2\u00D73 a\u00B7b 1\u00B72 \u00AAb \u00B5s",
         {"na\u00EFve", "caf\u00E9\u2019s", "1\u2019000", "2", "3", "a\u00B7b", "1", "2", "\u00AAb", "\u00B5s"}},
        {u"\u201Cquoted\u201D \u2014 dash\u2013es\u2026 \u00A0nbsp\u00A9 \u2022x",
         {"quoted", "dash", "es", "nbsp", "x"}},
    };
    SpellWordReader reader;
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        const std::vector<ReadStep> steps = readSteps(reader, c.text);
        EXPECT_EQ(wordsOf(steps), c.words);
        EXPECT_EQ(steps, readStepsByIcu(c.text));
        // Past the end the reader keeps giving the empty word.
        const char16_t *after = reader.nextWord();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(*after, u'\0');
    }
}

TEST(SpellWordReader, NothingToReadBeforeStart)
{
    SpellWordReader reader;
    EXPECT_EQ(reader.nextWord(), nullptr);
    ASSERT_TRUE(reader.start(u"one", false));
    EXPECT_EQ(u8(reader.nextWord()), "one");
    reader.clear();
    EXPECT_EQ(reader.nextWord(), nullptr);
}

TEST(SpellWordReader, CountsNonLettersAndHyphensWhileCounting)
{
    // Each step: the word read, then the non-letter and hyphen counts right after.
    struct Step {
        const char *word;
        int nonLetters;
        int hyphens;
    };
    SpellWordReader reader;
    ASSERT_TRUE(reader.start(u"pre--fix_ed x2 a-b c", true));
    const Step steps[] = {
        {"pre", 0, 0}, {"fix_ed", 3, 0}, // "--" and "_" examined on the way
        {"x2", 1, 3},                    // the digit; the hyphens counted before this word
        {"a", 0, 0},                     // white space before "x2" ended the run
        {"b", 1, 0},   {"c", 0, 1},      {"", 0, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.word);
        EXPECT_EQ(u8(reader.nextWord()), s.word);
        EXPECT_EQ(reader.nonLetterCount(), s.nonLetters);
        EXPECT_EQ(reader.hyphenCount(), s.hyphens);
    }

    // Without counting the counts stay 0; a new start resets the hyphen counts only.
    ASSERT_TRUE(reader.start(u"a-b", false));
    reader.nextWord();
    reader.nextWord();
    EXPECT_EQ(reader.nonLetterCount(), 0);
    EXPECT_EQ(reader.hyphenCount(), 0);
}

TEST(SpellWordReader, CountsDoNotDependOnWhenTheyAreAsked)
{
    // Counts asked after some words only are those asked after every word; a new text keeps the
    // non-letter count of the last word of the text before, and nothing of its hyphens.
    const std::u16string_view text = u"a-b c_d--e 1.5 f\u00B7g x--\u0410y -- z";
    SpellWordReader every;
    const std::vector<ReadStep> steps = readSteps(every, text);
    for (size_t skip = 1; skip <= 3; ++skip) {
        SCOPED_TRACE(skip);
        SpellWordReader some;
        ASSERT_TRUE(some.start(text, true));
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(std::u16string_view(some.nextWord()), steps[i].word);
            if (i % skip == 0) {
                EXPECT_EQ(some.nonLetterCount(), steps[i].nonLetters) << i;
                EXPECT_EQ(some.hyphenCount(), steps[i].hyphens) << i;
            }
        }
    }

    SpellWordReader reader;
    ASSERT_TRUE(reader.start(u"x--y", true));
    EXPECT_EQ(u8(reader.nextWord()), "x");
    EXPECT_EQ(u8(reader.nextWord()), "y");
    ASSERT_TRUE(reader.start(u"plain", true));
    EXPECT_EQ(reader.nonLetterCount(), 2);
    EXPECT_EQ(reader.hyphenCount(), 0);
    EXPECT_EQ(u8(reader.nextWord()), "plain");
    EXPECT_EQ(reader.nonLetterCount(), 0);
    EXPECT_EQ(reader.hyphenCount(), 0);
}

// Random texts, the same on every run: of the characters the reader splits itself (weighted to
// those the rules treat apart), and of those mixed with characters of every other class of the
// rules at several densities, so that reading goes over to the iterator and back.
TEST(SpellWordReader, ReadsRandomTextsAsTheWordIteratorDoes)
{
    static constexpr std::u16string_view kTricky =
        u"aZq09_.':,;@- \t\r\n\"!&#/\u00E9\u00B7\u00A0\u2018\u2019\u2013\u2014\u201C\u201D\u2022\u2026";
    static constexpr std::u16string_view kOthers[] = {
        u"\u00AD", u"\u0301", u"\u200D", u"\u2010",       u"\u2024",     u"\u2032", u"\u0085", u"\u2028",
        u"\u05D0", u"\u30A2", u"\u4E00", u"\u0E01\u0E32", u"\uFF10",     u"\u0660", u"\uFF0E", u"\uFE55",
        u"\uFF1A", u"\u037E", u"\u3000", u"\U0001F600",   u"\U0001F1E6", u"\xD800", u"\u200B", u"\u2060",
        u"\uFEFF", u"\u02C8", u"\u0970", u"\u05F3",       u" \u0308",    u"\u0100", u"\u0410", u"\u2019\u0301",
    };
    std::mt19937 random(71);
    auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
    SpellWordReader reader;
    for (int round = 0; round < 6000; ++round) {
        const bool mixed = round % 2 == 1;
        const size_t perMille[] = {20, 100, 400};
        const size_t density = perMille[below(3)];
        const size_t length = below(mixed ? 140 : 60);
        std::u16string text;
        while (text.size() < length) {
            if (mixed && below(1000) < density)
                text += kOthers[below(std::size(kOthers))];
            else if (below(10) < 7)
                text += kTricky[below(kTricky.size())];
            else
                text += static_cast<char16_t>(below(0x100));
        }
        SCOPED_TRACE(u8(text));
        ASSERT_EQ(readSteps(reader, text), readStepsByIcu(text));
    }
}

TEST(SpellWordReader, ANewTextDropsWhereTheLastOneWas)
{
    // The first text leaves the reader inside a run read by the iterator.
    SpellWordReader reader;
    ASSERT_TRUE(reader.start(u"na\u00EFve caf\u00E9 word", false));
    EXPECT_EQ(u8(reader.nextWord()), "na\u00EFve");
    EXPECT_EQ(readSteps(reader, u"plain ascii, then more"), readStepsByIcu(u"plain ascii, then more"));
    EXPECT_EQ(wordsOf(readSteps(reader, u"x \u00E9t\u00E9 y")), (std::vector<std::string>{"x", "\u00E9t\u00E9", "y"}));
}

} // namespace
} // namespace vtl

namespace vtl::test {
namespace {

// The answers a dictionary keeps: each word's own, found again as the table grows, and none after
// a clear.
TEST(SpellAnswersTest, EachWordKeepsItsAnswerAsTheTableGrows)
{
    SpellAnswers answers;
    EXPECT_EQ(answers.find(u"word"), nullptr);
    constexpr int kWords = 3000;
    auto word = [](int i) { return u"w" + fromUtf8(std::to_string(i)); };
    for (int i = 0; i < kWords; ++i)
        answers.add(word(i), i % 3 == 0);
    answers.add(u"", true);
    answers.add(word(7), true);
    EXPECT_EQ(answers.size(), size_t(kWords) + 1);
    for (int i = 0; i < kWords; ++i) {
        const bool *known = answers.find(word(i));
        ASSERT_NE(known, nullptr) << i;
        EXPECT_EQ(*known, i % 3 == 0 || i == 7) << i;
    }
    ASSERT_NE(answers.find(u""), nullptr);
    EXPECT_EQ(answers.find(u"W1"), nullptr);
    EXPECT_EQ(answers.find(word(kWords)), nullptr);
    answers.clear();
    EXPECT_EQ(answers.size(), 0u);
    EXPECT_EQ(answers.find(word(1)), nullptr);
    answers.add(word(1), true);
    ASSERT_NE(answers.find(word(1)), nullptr);
}

} // namespace
} // namespace vtl::test
