// The index of a dictionary's plain words answers "known" only where hunspell does.
#include "platform/spelling/HunspellWordIndex.h"
#include "support/TestUtil.h"

#include <hunspell/hunspell.hxx>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace vtl::test {
namespace {

std::u16string wide(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Every word the index knows, as written, capitalised and in upper case, is one that hunspell
// accepts, on the system's English dictionaries; and the index knows most of their words.
TEST(HunspellWordIndexTest, WhatTheIndexKnowsHunspellAccepts)
{
    for (const char *name : {"en_US", "en_GB", "en_AU"}) {
        const std::string aff = std::string("/usr/share/hunspell/") + name + ".aff";
        const std::string dic = std::string("/usr/share/hunspell/") + name + ".dic";
        HunspellWordIndex index;
        ASSERT_TRUE(index.load(aff, dic)) << name;
        Hunspell hunspell(aff.c_str(), dic.c_str());
        std::ifstream in(dic);
        std::string line;
        std::getline(in, line);
        size_t entries = 0, known = 0;
        while (std::getline(in, line)) {
            const std::string word = line.substr(0, line.find_first_of("/\t \r"));
            ++entries;
            std::string capitalised = word, upper = word;
            if (!capitalised.empty() && capitalised[0] >= 'a' && capitalised[0] <= 'z')
                capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
            for (char &c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            for (const std::string &form : {word, capitalised, upper}) {
                if (!index.surelyKnows(wide(form)))
                    continue;
                known += form == word;
                EXPECT_TRUE(hunspell.spell(form)) << name << ": " << form;
            }
        }
        EXPECT_GT(known, entries * 3 / 4) << name;
    }
}

TEST(HunspellWordIndexTest, OnlyPlainEntriesInTheirCaseAreKnown)
{
    TempDir dir;
    const std::string aff = dir.file("t.aff"), dic = dir.file("t.dic");
    std::ofstream(aff) << "SET UTF-8\nONLYINCOMPOUND c\nKEEPCASE k\nFORBIDDENWORD !\nSFX S Y 1\nSFX S 0 s .\n";
    std::ofstream(dic) << "10\nhello\nworld/S\npart/c\nParis\nsecret/!\nsecret\nkept/k\nmorph po:noun\nab\\/cd\nab\nabcdef\ni\n";
    HunspellWordIndex index;
    ASSERT_TRUE(index.load(aff, dic));
    Hunspell hunspell(aff.c_str(), dic.c_str());
    const struct {
        const char16_t *word;
        bool known;
    } cases[] = {
        {u"hello", true},   {u"Hello", true},   {u"HELLO", false}, {u"hEllo", false},  {u"world", true},
        {u"worlds", false}, {u"part", false},   {u"Paris", true},  {u"paris", false},  {u"secret", false},
        {u"kept", false},   {u"Kept", false},   {u"morph", false}, {u"ab", false},     {u"x", false},
        {u"h\u00e9llo", false}, {u"hello world", false}, {u"", false},    {u"abc", false},   {u"abcdef", true},
        {u"abcdefg", false}, {u"i", true},        {u"I", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(index.surelyKnows(c.word), c.known) << u8(c.word);
        if (c.known) {
            EXPECT_TRUE(hunspell.spell(u8(c.word))) << u8(c.word);
        }
    }
}

// The count on the first line is only a hint: a dictionary with more entries than it says, with a
// byte-order mark, line ends of two bytes and no line end after its last entry has every word.
TEST(HunspellWordIndexTest, EveryEntryIsFoundWhateverTheCountSays)
{
    TempDir dir;
    const std::string aff = dir.file("t.aff"), dic = dir.file("t.dic");
    std::ofstream(aff) << "SET UTF-8\n";
    std::vector<std::string> words;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (const char *tail : {"", "x", "yz"})
                words.push_back(std::string{a, b} + tail);
    {
        std::ofstream out(dic, std::ios::binary);
        out << "\xEF\xBB\xBF" << "3\r\n";
        for (size_t i = 0; i < words.size(); ++i)
            out << words[i] << (i % 2 ? "/S" : "") << (i + 1 < words.size() ? "\r\n" : "");
    }
    HunspellWordIndex index;
    ASSERT_TRUE(index.load(aff, dic));
    for (const std::string &word : words)
        EXPECT_TRUE(index.surelyKnows(wide(word))) << word;
    for (const char *other : {"zzy", "abyzx", "abcd", "zzxyz", "a"})
        EXPECT_FALSE(index.surelyKnows(wide(other))) << other;
    // Loading again starts afresh.
    std::ofstream(dic) << "1\nother\n";
    ASSERT_TRUE(index.load(aff, dic));
    EXPECT_TRUE(index.surelyKnows(u"other"));
    EXPECT_FALSE(index.surelyKnows(u"aa"));
}

TEST(HunspellWordIndexTest, RulesThatChangeTheLookUpLeaveTheIndexEmpty)
{
    TempDir dir;
    const std::string dic = dir.file("t.dic");
    std::ofstream(dic) << "1\nhello\n";
    const struct {
        const char *affix;
        bool usable;
    } cases[] = {
        {"SET UTF-8\n", true},
        {"SET UTF-8\nICONV 1\nICONV \xE2\x80\x99 '\n", true},
        {"FLAG long\n", false},
        {"AF 1\nAF AB\n", false},
        {"IGNORE h\n", false},
        {"ICONV 1\nICONV e a\n", false},
        {"CHECKSHARPS\n", false},
        {"LANG tr_TR\n", false},
        {"KEEPCASE kk\n", false},
    };
    for (const auto &c : cases) {
        std::ofstream(dir.file("t.aff")) << c.affix;
        HunspellWordIndex index;
        EXPECT_EQ(index.load(dir.file("t.aff"), dic), c.usable) << c.affix;
        EXPECT_EQ(index.surelyKnows(u"hello"), c.usable) << c.affix;
    }
    HunspellWordIndex missing;
    EXPECT_FALSE(missing.load(dir.file("none.aff"), dic));
    EXPECT_FALSE(missing.surelyKnows(u"hello"));
}

} // namespace
} // namespace vtl::test
