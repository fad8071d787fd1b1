// The index of a dictionary's forms answers "known" and "unknown" only where hunspell gives the
// same answer, and its file is made once, made again when stale and never trusted unchecked.
#include "platform/spelling/HunspellWordIndex.h"
#include "platform/spelling/HunspellWordForms.h"
#include "support/TestUtil.h"

#include <hunspell/hunspell.hxx>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

using Answer = HunspellWordIndex::Answer;

std::u16string wide(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::string upperOf(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string lowerOf(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string capitalised(std::string s)
{
    s = lowerOf(std::move(s));
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = char(s[0] - 'a' + 'A');
    return s;
}

// The words of a form's neighbourhood: its cases and near misses, where a wrong answer of the
// index would lie: another affix, a letter more, less or changed.
std::vector<std::string> neighboursOf(const std::string &form)
{
    std::vector<std::string> out{form,         lowerOf(form), capitalised(form), upperOf(form), form + "s", form + "ed",
                                 form + "ing", "un" + form,   "re" + form,       form + "'s",   form + "ly"};
    if (form.size() > 1) {
        out.push_back(form.substr(0, form.size() - 1));
        out.push_back(form.substr(1));
        std::string swapped = form;
        std::swap(swapped[0], swapped[1]);
        out.push_back(swapped);
        std::string changed = form;
        changed[form.size() / 2] = changed[form.size() / 2] == 'e' ? 'a' : 'e';
        out.push_back(changed);
    }
    return out;
}

// The forms the table holds, as texts.
std::vector<std::string> formsOf(const WordFormTable &table)
{
    std::vector<std::string> out;
    for (uint64_t slot : table.slots())
        if (slot != 0)
            out.emplace_back(table.text(), WordFormTable::offsetOf(slot), WordFormTable::lengthOf(slot));
    return out;
}

struct Tally {
    size_t asked = 0, answered = 0, deferred = 0;
};

// Every word the index answers gets hunspell's answer.
void expectHunspellsAnswers(const HunspellWordIndex &index, Hunspell &hunspell, const std::vector<std::string> &words,
                            const std::string &name, Tally &tally)
{
    for (const std::string &word : words) {
        ++tally.asked;
        const Answer answer = index.lookUp(wide(word));
        if (answer == Answer::kAsk) {
            ++tally.deferred;
            continue;
        }
        ++tally.answered;
        EXPECT_EQ(answer == Answer::kKnown, hunspell.spell(word)) << name << ": " << word;
    }
}

// On the system's English dictionaries: a spread of the forms and of the entries as written, and
// of the forms in their other cases and near misses; the index answers nearly all of the words
// as written itself. (Every form would take hunspell half a minute under the sanitizers.)
TEST(HunspellWordIndexTest, SystemDictionariesAnswerAsHunspell)
{
    for (const char *name : {"en_US", "en_GB", "en_AU"}) {
        const std::string aff = std::string("/usr/share/hunspell/") + name + ".aff";
        const std::string dic = std::string("/usr/share/hunspell/") + name + ".dic";
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, "")) << name;
        ASSERT_TRUE(index.decides()) << name;
        HunspellWordForms forms;
        ASSERT_TRUE(makeHunspellWordForms(readFile(aff), readFile(dic), forms)) << forms.refusal;
        Hunspell hunspell(aff.c_str(), dic.c_str());
        const std::vector<std::string> all = formsOf(forms.forms);
        std::vector<std::string> written, near;
        for (size_t i = 0; i < all.size(); i += 11)
            written.push_back(all[i]);
        for (size_t i = 3; i < all.size(); i += 151)
            for (std::string &w : neighboursOf(all[i]))
                near.push_back(std::move(w));
        std::ifstream in(dic);
        std::string line;
        std::getline(in, line);
        // Words of letters and apostrophes alone: a page's words reach the index split at hyphens,
        // and words beyond ASCII are hunspell's.
        for (size_t i = 0; std::getline(in, line); ++i) {
            const std::string word = line.substr(0, line.find_first_of("/\t "));
            if (i % 5 == 0 && std::all_of(word.begin(), word.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'';
                }))
                written.push_back(word);
        }
        Tally tally;
        expectHunspellsAnswers(index, hunspell, written, name, tally);
        EXPECT_LT(tally.deferred * 100, tally.asked) << name << ": " << tally.deferred << " of " << tally.asked;
        EXPECT_GT(tally.asked, all.size() / 11);
        Tally nearTally;
        expectHunspellsAnswers(index, hunspell, near, name, nearTally);
        EXPECT_GT(nearTally.answered, nearTally.asked * 9 / 10) << name;
    }
}

// Small dictionaries of the rules the forms follow: every word gets hunspell's answer, and the
// index gives it itself unless the word's case sends it to hunspell.
TEST(HunspellWordIndexTest, AffixRulesAndCasesAsHunspellAppliesThem)
{
    const struct {
        const char *affix;
        const char *dictionary;
        std::vector<const char *> words;
        std::vector<const char *> deferred; // words the index leaves to hunspell
    } cases[] = {
        // Prefixes and suffixes with strips and conditions; the cross product only where both
        // allow it; capitalised and upper-case words of entries in lower case.
        {"SET UTF-8\nPFX A Y 1\nPFX A 0 re .\nPFX B N 1\nPFX B 0 un .\nSFX S Y 2\nSFX S y ies [^aeiou]y\n"
         "SFX S 0 s [aeiou]y\nSFX D N 1\nSFX D 0 ed [^y]\nSFX N Y 1\nSFX N e ion e\n",
         "5\ntry/ADS\nplay/AS\nwalk/BD\nOhio/S\ncreate/N\n",
         {"try",    "tries",    "trys",  "retry",    "retries",   "replays",  "replay",  "plaies", "walk",     "walked",
          "unwalk", "unwalked", "Try",   "Tries",    "TRIES",     "Retries",  "RETRIES", "tRy",    "retrying", "Ohio",
          "ohio",   "OHIO",     "Ohios", "creation", "createion", "Creation", "e",       "tri",    "ies"},
         {}},
        // Entries in upper and mixed case, and their capitalised twins; an entry only for
        // compounds, whose compounds hold digits.
        {"SET UTF-8\nONLYINCOMPOUND c\nCOMPOUNDMIN 1\nCOMPOUNDRULE 1\nCOMPOUNDRULE n*t\nSFX M Y 1\nSFX M 0 's .\n",
         "7\nNASA/M\niPhone/M\nGitHub\n1/n\n1th/tc\npart/c\nParis\n",
         {"NASA",   "NASA's", "Nasa",   "Nasa's", "nasa",   "iPhone",  "iPhone's", "IPHONE",
          "Iphone", "iphone", "GitHub", "GITHUB", "Github", "github",  "part",     "Part",
          "Paris",  "paris",  "PARIS",  "Pariss", "NASA'S", "IPHONE'S"},
         {"NASA'S", "IPHONE'S"}},
        // A twin of the same text as an entry, before it or after it, is not kept; of twins of
        // one text only the first is. Underscores have no case, as apostrophes.
        {"SET UTF-8\nSFX S Y 1\nSFX S 0 s .\nSFX X Y 1\nSFX X 0 x .\n",
         "6\nAbc/S\nABC/X\nDEF/X\nDef/S\nGHI/S\nGhI/X\npg_dump/S\n",
         {"Abc",     "Abcs",     "ABCS",    "Abcx",     "ABCX",    "abcx",    "ABC",  "Def",
          "Defs",    "DEFX",     "Defx",    "Ghi",      "Ghis",    "GHIS",    "Ghix", "GHIX",
          "pg_dump", "pg_dumps", "PG_DUMP", "PG_DUMPS", "Pg_dump", "pg_Dump", "_",    "x_y"},
         {}},
        // Input conversion of the typographic apostrophe; FULLSTRIP lets a suffix take the whole root.
        {"SET UTF-8\nICONV 1\nICONV \xE2\x80\x99 '\nFULLSTRIP\nSFX Z Y 1\nSFX Z abc xyz abc\n",
         "3\ndon't\nabc/Z\nit's\n",
         {"don't", "don\xE2\x80\x99t", "Don\xE2\x80\x99t", "it\xE2\x80\x99s", "dont", "xyz", "abc", "Xyz"},
         {}},
        // A dictionary in ISO8859-1, entries beyond ASCII that an affix makes ASCII of.
        {"SET ISO8859-1\nSFX E Y 1\nSFX E \xE9 e \xE9\n",
         "2\ncaf\xE9/E\nna\xEFve\n",
         {"cafe", "Cafe", "caf", "naive"},
         {}},
    };
    for (const auto &c : cases) {
        TempDir dir;
        const std::string aff = dir.file("t.aff"), dic = dir.file("t.dic");
        writeFile(aff, c.affix);
        writeFile(dic, c.dictionary);
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, "")) << c.affix;
        ASSERT_TRUE(index.decides()) << c.affix;
        Hunspell hunspell(aff.c_str(), dic.c_str());
        for (const char *word : c.words) {
            const Answer answer = index.lookUp(fromUtf8(word));
            const bool deferred = std::find_if(c.deferred.begin(), c.deferred.end(), [&](const char *d) {
                                      return std::string(d) == word;
                                  }) != c.deferred.end();
            EXPECT_EQ(answer == Answer::kAsk, deferred) << c.dictionary << word;
            if (answer != Answer::kAsk) {
                EXPECT_EQ(answer == Answer::kKnown, hunspell.spell(std::string(word))) << c.dictionary << word;
            }
        }
    }
}

// A word with a letter beyond ASCII that no entry, affix or break pattern holds, in any case, is
// one hunspell cannot accept: the index says so itself. A letter whose other case is ASCII
// (Kelvin sign, dotless i, long s), one the dictionary holds, and a mark or a character of
// another plane stay hunspell's; so do they in a dictionary that is not in UTF-8.
TEST(HunspellWordIndexTest, WordsOfLettersTheDictionaryLacksAreUnknown)
{
    const struct {
        const char *affix; // a file of the system's dictionaries when dictionary is null
        const char *dictionary;
        std::vector<const char *> unknown;
        std::vector<const char *> deferred;
    } cases[] = {
        {"en_US",
         nullptr,
         {"\u00e9", "caf\u00e9", "Caf\u00e9", "CAF\u00c9", "na\u00efve", "Z\u00fcrich", "stra\u00dfe",
          "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1", "\u65e5\u672c", "don\u2019t\u00e9"},
         {"\u212aey", "\u212a", "\u0131t", "\u0130t", "\u017fo", "e\u0301", "x\u00b2", "\U0001d400", "caf\u00e9-bar"}},
        {"en_GB", nullptr, {"\u65e5\u672c", "\u0436\u0443\u043a"}, {"caf\u00e9", "Caf\u00e9", "\u0394\u03b5"}},
        // Letters of the entries, of what affixes strip and append and of break patterns, and
        // their other cases, are the dictionary's.
        {"SET UTF-8\nBREAK 1\nBREAK \u0140\nSFX S Y 1\nSFX S 0 \u00f1 .\nSFX T Y 1\nSFX T \u00f8 o .\n",
         "4\ncaf\u00e9/S\na\nb\ngo/T\n",
         {"na\u00efve", "caf\u00eb", "\u00e5"},
         {"caf\u00e9", "Caf\u00e9", "CAF\u00c9", "caf\u00e9\u00f1", "CAF\u00c9\u00d1", "a\u0140b", "g\u00f8",
          "G\u00d8"}},
        {"SET ISO8859-1\n", "1\nna\u00efve\n", {}, {"\u00fcber", "\u00e9"}},
    };
    for (const auto &c : cases) {
        TempDir dir;
        std::string aff = dir.file("t.aff"), dic = dir.file("t.dic");
        if (c.dictionary) {
            const bool latin1 = std::string(c.affix).starts_with("SET ISO8859-1");
            // The files of a dictionary in ISO8859-1 hold its bytes, not UTF-8.
            auto bytesOf = [latin1](const std::string &text) {
                if (!latin1)
                    return text;
                std::string out;
                for (char16_t u : fromUtf8(text))
                    out += char(u);
                return out;
            };
            writeFile(aff, bytesOf(c.affix));
            writeFile(dic, bytesOf(c.dictionary));
        } else {
            aff = std::string("/usr/share/hunspell/") + c.affix + ".aff";
            dic = std::string("/usr/share/hunspell/") + c.affix + ".dic";
        }
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, "")) << c.affix;
        ASSERT_TRUE(index.decides()) << c.affix;
        Hunspell hunspell(aff.c_str(), dic.c_str());
        for (const auto &[words, expected] :
             {std::pair(&c.unknown, Answer::kUnknown), std::pair(&c.deferred, Answer::kAsk)})
            for (const char *word : *words) {
                EXPECT_EQ(index.lookUp(fromUtf8(word)), expected) << c.affix << ": " << word;
                if (expected == Answer::kUnknown) {
                    EXPECT_FALSE(hunspell.spell(std::string(word))) << c.affix << ": " << word;
                }
            }
    }
    // The words that stay hunspell's because a case of a letter is ASCII, as hunspell sees them.
    Hunspell english("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    EXPECT_TRUE(english.spell(std::string("\u212a") + "ey")) << "the Kelvin sign is the lower-case k's capital";
}

// Rules the forms do not follow leave every word to hunspell.
TEST(HunspellWordIndexTest, RulesTheFormsDoNotFollowLeaveEveryWordToHunspell)
{
    const struct {
        const char *affix;
        const char *dictionary;
    } cases[] = {
        {"FLAG long\n", "1\nhello\n"},
        {"AF 1\nAF AB\n", "1\nhello\n"},
        {"IGNORE h\n", "1\nhello\n"},
        {"KEEPCASE k\n", "1\nhello\n"},
        {"FORBIDDENWORD !\n", "1\nhello\n"},
        {"NEEDAFFIX n\n", "1\nhello\n"},
        {"COMPOUNDFLAG x\n", "1\nhello\n"},
        {"CHECKSHARPS\n", "1\nhello\n"},
        {"LANG tr_TR\n", "1\nhello\n"},
        {"SET KOI8-R\n", "1\nhello\n"},
        {"ICONV 1\nICONV e a\n", "1\nhello\n"},
        {"BREAK 1\nBREAK ll\n", "1\nhello\n"},
        {"SFX A Y 1\nSFX A 0 s/B .\n", "1\nhello/A\n"},
        {"SFX A Y 2\nSFX A 0 s .\n", "1\nhello/A\n"},
        {"COMPOUNDRULE 1\nCOMPOUNDRULE ab\n", "1\nhello/a\n"},
        {"ONLYINCOMPOUND c\nPFX P Y 1\nPFX P 0 re .\n", "1\nhello/cP\n"},
        {"SET UTF-8\n", "hello\n"},
        {"SET UTF-8\n", "1\nh\xFFllo\n"},
    };
    for (const auto &c : cases) {
        TempDir dir;
        writeFile(dir.file("t.aff"), c.affix);
        writeFile(dir.file("t.dic"), c.dictionary);
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(dir.file("t.aff"), dir.file("t.dic"), "")) << c.affix;
        EXPECT_FALSE(index.decides()) << c.affix;
        for (const char16_t *word : {u"hello", u"hellos", u"other"})
            EXPECT_EQ(index.lookUp(word), Answer::kAsk) << c.affix;
    }
    HunspellWordIndex missing;
    TempDir dir;
    EXPECT_FALSE(missing.open(dir.file("none.aff"), dir.file("none.dic"), dir.file("index")));
    EXPECT_EQ(missing.lookUp(u"hello"), Answer::kAsk);
}

// The index is written once and read in later, made again when the dictionary changes, and a
// file cut short, with sizes beyond itself, or not a file at all is never read as one.
TEST(HunspellWordIndexTest, TheFileIsMadeOnceAndNeverTrustedUnchecked)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string aff = dir.file("t.aff"), dic = dir.file("t.dic"), folder = dir.file("settings/spelling");
    writeFile(aff, "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
    writeFile(dic, "2\nword/S\nother\n");
    const std::string file = HunspellWordIndex::fileFor(folder, aff, dic);
    auto expectAnswers = [&](const HunspellWordIndex &index, bool changed) {
        EXPECT_EQ(index.lookUp(u"words"), Answer::kKnown);
        EXPECT_EQ(index.lookUp(u"others"), changed ? Answer::kKnown : Answer::kUnknown);
        EXPECT_EQ(index.lookUp(u"nothing"), Answer::kUnknown);
    };
    {
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, folder));
        EXPECT_TRUE(index.made());
        expectAnswers(index, false);
    }
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
    const std::string good = readFile(file);
    {
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, folder));
        EXPECT_FALSE(index.made());
        expectAnswers(index, false);
    }
    // A changed dictionary makes a new index.
    writeFile(dic, "2\nword/S\nother/S\n");
    {
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, folder));
        EXPECT_TRUE(index.made());
        expectAnswers(index, true);
    }
    const std::string current = readFile(file);
    // Cut short, with a part beyond the file's end, with slots that are never empty and point
    // anywhere: each is made again, or read without harm.
    std::string longSlots = current;
    std::string noEmptySlot = current;
    {
        uint64_t slotsOffset = 0, slotCount = 0;
        std::memcpy(&slotsOffset, current.data() + 8 * 12, 8);
        std::memcpy(&slotCount, current.data() + 8 * 13, 8);
        ASSERT_GT(slotCount, 0u);
        const uint64_t huge = uint64_t(1) << 27;
        std::memcpy(longSlots.data() + 8 * 13, &huge, 8);
        for (uint64_t i = 0; i < slotCount; ++i) {
            const uint64_t junk = 0xFFFFFFFFFFFFFFFFull - i;
            std::memcpy(noEmptySlot.data() + slotsOffset + 8 * i, &junk, 8);
        }
    }
    for (const std::string &bytes : {current.substr(0, current.size() / 2), longSlots, std::string("VTLFORMS")}) {
        writeFile(file, bytes);
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, folder));
        EXPECT_TRUE(index.made());
        expectAnswers(index, true);
    }
    writeFile(file, noEmptySlot);
    {
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, folder));
        EXPECT_FALSE(index.made());
        for (const char16_t *word : {u"words", u"nothing", u"Others", u"OTHERS"})
            (void)index.lookUp(word);
    }
    // A link or a pipe at the index's name is replaced, never followed or waited on.
    for (const bool pipe : {false, true}) {
        fs::remove(file);
        if (pipe)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_symlink(dir.file("elsewhere"), file);
        HunspellWordIndex index;
        ASSERT_TRUE(index.open(aff, dic, folder));
        EXPECT_TRUE(index.made());
        expectAnswers(index, true);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_FALSE(fs::exists(dir.file("elsewhere")));
    }
}

} // namespace
} // namespace vtl::test
