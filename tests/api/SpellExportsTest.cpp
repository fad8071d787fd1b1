#include "api/EngineServices.h"
#include "api/ServicesFixture.h"
#include "platform/spelling/SpellingService.h"
#include "vantrel/vtl.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <string>
#include <vector>

namespace {
int g_userLookUps = 0;
}

// Counts the look-ups of users in the password database (which reads nsswitch.conf and
// /etc/passwd) and hands them on.
extern "C" int getpwuid_r(uid_t uid, struct passwd *entry, char *buffer, size_t size, struct passwd **found)
{
    ++g_userLookUps;
    using Real = int (*)(uid_t, struct passwd *, char *, size_t, struct passwd **);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getpwuid_r"));
    return real(uid, entry, buffer, size, found);
}

namespace vtl {
namespace {

using test::u8;

std::string narrow(intptr_t text)
{
    return text ? std::string(reinterpret_cast<const char *>(text)) : std::string("(null)");
}

std::string wide(intptr_t text)
{
    return text ? u8(reinterpret_cast<const char16_t *>(text)) : std::string("(null)");
}

class Spelling : public test::ServicesFixture {
protected:
    // A user dictionary in the data folder.
    void writeUserWords(const std::string &words)
    {
        std::filesystem::create_directories(dataFolder() + "/Dictionary");
        std::ofstream(dataFolder() + "/Dictionary/TSORAdd.adm", std::ios::binary) << words;
    }
    int32_t check(const char16_t *word, uint32_t flags = 0)
    {
        return VTLSpellCheck2W(VTL_SPELL_CHECK_WORD, word, flags);
    }
};

TEST_F(Spelling, WithoutASpellCheckerNothingIsChecked)
{
    EXPECT_EQ(check(u"word"), -4);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_IGNORE_TEST, u"word", 0), -5);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_CLEAR_DICTIONARIES), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_REMOVE_DICTIONARY, u"british.adm", 0), -1);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_HAS_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, 0), nullptr);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(Spelling, TheSetupKeepsTheDictionaryListForTheNextLoad)
{
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 5);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_CLEAR_DICTIONARIES), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"TSORAdd.adm", 0), 0);
    spellChecker()->setIgnoreOptions(SpellingService::kIgnoreUpcase);
    // Changes without the setup are not kept.
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 5);

    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_CLEAR_DICTIONARIES), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"TSORAdd.adm", 0), 0);
    spellChecker()->setIgnoreOptions(SpellingService::kIgnoreUpcase);
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 2);
    EXPECT_EQ(u8(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, 0)), "british.adm");
    EXPECT_EQ(u8(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, 1)), "TSORAdd.adm");
    EXPECT_EQ(spellChecker()->ignoreOptions(), SpellingService::kIgnoreUpcase);
}

TEST_F(Spelling, TheUserIsLookedUpOnlyWhenTheStoreHoldsSpellingSettings)
{
    g_userLookUps = 0;
    SpellingService fresh;
    fresh.clearMainDictionaries();
    loadSpellCheckerConfiguration(fresh);
    EXPECT_EQ(g_userLookUps, 0);
    EXPECT_TRUE(fresh.mainDictionaries().empty()) << "nothing read";

    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0); // saved under the user's key
    g_userLookUps = 0;
    SpellingService next;
    next.clearMainDictionaries();
    loadSpellCheckerConfiguration(next);
    EXPECT_EQ(g_userLookUps, 1);
    EXPECT_EQ(next.mainDictionaries(), spellChecker()->mainDictionaries());
    EXPECT_EQ(next.mainDictionaries().size(), 5u);
}

TEST_F(Spelling, TheEngineReportsMisspelledEnglishWords)
{
    writeUserWords("caf\u00E9\n");
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 5);
    const char *names[] = {"american.adm", "vantrelhtml.adm", "TSORAdd.adm", "TSOREnglish.adm", "autocorrect.adu"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(u8(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, i)), names[i]);
    EXPECT_EQ(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, 5), nullptr);
    EXPECT_EQ(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, -1), nullptr);

    struct Case {
        const char16_t *word;
        uint32_t flags;
        int32_t verdict;
    } cases[] = {
        {u"receive", 0, 1},     {u"recieve", 0, 0},      {u"Validation", 0, 1},
        {u"documnet", 0, 0},    {u"caf\u00E9", 0, 1}, // from the user's word list
        {u"caf&eacute;", 0, 1},                       // decoded on the second try
        {u"caf&eacute;", 1, 0},                       // no second try
        {u"photo.JPG", 0, 1},                         // a file name passes
        {u"photo.JPG", 1, 0},   {u"recieve.html", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.word));
        EXPECT_EQ(check(c.word, c.flags), c.verdict);
    }
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_IGNORE_TEST, u"abc123", 0), 1);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_IGNORE_TEST, u"abc", 0), 0);
    EXPECT_EQ(VTLSpellCheck2(VTL_SPELL_CHECK_WORD, "caf\xE9", 0), 1);
    EXPECT_EQ(VTLSpellCheck2(VTL_SPELL_CHECK_WORD, "recieve", 0), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0); // made once
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(Spelling, TheListOfMainDictionaries)
{
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    EXPECT_EQ(check(u"colour"), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_HAS_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_HAS_DICTIONARY, u"British.adm", 0), 1);
    EXPECT_EQ(check(u"colour"), 1);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_REMOVE_DICTIONARY, u"british.adm", 0), 5);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_REMOVE_DICTIONARY, u"british.adm", 0), -1);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 5);
    EXPECT_EQ(VTLSpellCheck2(VTL_SPELL_REMOVE_DICTIONARY, "AMERICAN.ADM", 0), 0);
    EXPECT_EQ(check(u"receive"), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_CLEAR_DICTIONARIES), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 0);
}

TEST_F(Spelling, ReadingATextWordByWord)
{
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_NEXT_WORD), 0); // nothing given yet
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_READ_TEXT, u"Caf\u00E9 wide-world x2", 0x2), 1);
    struct Step {
        const char *word;
        intptr_t nonLetters, hyphens;
    } steps[] = {{"Caf\u00E9", 0, 0}, {"wide", 0, 0}, {"world", 1, 0}, {"x2", 1, 1}, {"", 0, 0}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.word);
        EXPECT_EQ(wide(VTLSpellCheckW(VTL_SPELL_NEXT_WORD)), s.word);
        EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_NON_LETTERS), s.nonLetters);
        EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_HYPHENS), s.hyphens);
    }
    // The 8-bit form hands out windows-1252 text.
    EXPECT_EQ(VTLSpellCheck2(VTL_SPELL_READ_TEXT, "na\xEFve", 0), 1);
    EXPECT_EQ(narrow(VTLSpellCheck(VTL_SPELL_NEXT_WORD)), "na\xEFve");
    EXPECT_EQ(narrow(VTLSpellCheck(VTL_SPELL_NEXT_WORD)), "");

    // A job's text (a view) ends at a null as a C string does.
    EXPECT_EQ(startReadingSpellingText(std::u16string_view(u"one\0two", 7), 0), 1);
    EXPECT_EQ(wide(VTLSpellCheckW(VTL_SPELL_NEXT_WORD)), "one");
    EXPECT_EQ(wide(VTLSpellCheckW(VTL_SPELL_NEXT_WORD)), "");
}

TEST_F(Spelling, BadIdentifiersAreReported)
{
    struct Case {
        intptr_t result, expected;
        const char *function;
    } cases[] = {
        {VTLSpellCheckW(31006), -2, "VTLSpellCheck"},
        {VTLSpellCheck(30999), -2, "VTLSpellCheck"},
        {VTLSpellCheck2W(32005, u"x", 0), -2, "VTLSpellCheck2"},
        {VTLSpellCheck2(31000, "x", 0), -2, "VTLSpellCheck2"},
        {reinterpret_cast<intptr_t>(VTLSpellCheck3W(46001, 0)), 0, "VTLSpellCheck3"},
        {VTLSetPointer(30001, nullptr), -3, "VTLSetPointer"},
    };
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].function);
        EXPECT_EQ(cases[i].result, cases[i].expected);
        EXPECT_NE(u8(shown[i].text)
                      .find(std::string("DLL error in ") + cases[i].function +
                            "():\n\nbad value identifier parameter passed to function"),
                  std::string::npos)
            << u8(shown[i].text);
    }
}

// What the host's callbacks were asked, and what they answer.
struct HostLog {
    std::vector<std::string> calls;
    intptr_t answer = 0;
    std::u16string word = u"hostword";
    std::string narrowWord = "na\xEFve";
};
HostLog g_host;

intptr_t wideHost(const char16_t *text, int32_t command)
{
    g_host.calls.push_back(std::to_string(command) + ":" + (text ? u8(text) : "(null)"));
    return command == VTL_SPELL_CMD_NEXT_WORD ? reinterpret_cast<intptr_t>(g_host.word.c_str()) : g_host.answer;
}

intptr_t ansiHost(const char *text, int32_t command)
{
    g_host.calls.push_back(std::to_string(command) + ":" + (text ? text : "(null)"));
    return command == VTL_SPELL_CMD_NEXT_WORD ? reinterpret_cast<intptr_t>(g_host.narrowWord.c_str()) : g_host.answer;
}

const char16_t *dictionaryHost(int32_t one, int32_t index)
{
    g_host.calls.push_back("dict:" + std::to_string(one) + "," + std::to_string(index));
    return u"hostdict";
}

class HostSpelling : public Spelling {
protected:
    void SetUp() override
    {
        Spelling::SetUp();
        g_host = HostLog{};
    }
};

TEST_F(HostSpelling, TheWideCallbackTakesEveryRequest)
{
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0); // the engine's own checker, dropped below
    ASSERT_EQ(VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, reinterpret_cast<void *>(&wideHost)), 0);
    ASSERT_EQ(VTLSetPointer(VTL_PTR_SPELL_CALLBACK_ANSI, reinterpret_cast<void *>(&ansiHost)), 0);
    ASSERT_EQ(VTLSetPointer(VTL_PTR_DICTIONARY_CALLBACK, reinterpret_cast<void *>(&dictionaryHost)), 0);

    struct Case {
        intptr_t answer;
        std::function<intptr_t()> call;
        intptr_t result;
        std::vector<std::string> calls;
    } cases[] = {
        {1, [] { return VTLSpellCheck2W(VTL_SPELL_CHECK_WORD, u"word", 0); }, 1, {"1:word"}},
        {0,
         [] { return VTLSpellCheck2W(VTL_SPELL_CHECK_WORD, u"caf&eacute;", 0); },
         0,
         {"1:caf&eacute;", "1:caf\u00E9"}},
        {0, [] { return VTLSpellCheck2W(VTL_SPELL_CHECK_WORD, u"photo.JPG", 0); }, 1, {"1:photo.JPG"}},
        {7, [] { return VTLSpellCheck2W(VTL_SPELL_IGNORE_TEST, u"w", 0); }, 7, {"4:w"}},
        {9, [] { return VTLSpellCheck2W(VTL_SPELL_READ_TEXT, u"a text", 0); }, 9, {"8:a text"}},
        {9, [] { return VTLSpellCheck2W(VTL_SPELL_READ_TEXT, u"a text", 0x2); }, 9, {"72:a text"}},
        {5, [] { return VTLSpellCheckW(VTL_SPELL_SETUP); }, 0, {"2:(null)"}},
        {3, [] { return VTLSpellCheckW(VTL_SPELL_NON_LETTERS); }, 3, {"128:(null)"}},
        {4, [] { return VTLSpellCheckW(VTL_SPELL_HYPHENS); }, 4, {"256:(null)"}},
        {5, [] { return VTLSpellCheckW(VTL_SPELL_CLEAR_DICTIONARIES); }, 0, {"512:(null)"}},
        {6, [] { return VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT); }, 6, {"1024:(null)"}},
        {6, [] { return VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"d", 0); }, 0, {"2048:d"}},
        {6, [] { return VTLSpellCheck2W(VTL_SPELL_REMOVE_DICTIONARY, u"d", 0); }, 6, {"4096:d"}},
        {1, [] { return VTLSpellCheck2W(VTL_SPELL_HAS_DICTIONARY, u"d", 0); }, 1, {"8192:d"}},
        {0,
         [] { return reinterpret_cast<intptr_t>(VTLSpellCheck3W(VTL_SPELL_DICTIONARY_NAME, 4)); },
         reinterpret_cast<intptr_t>(u"hostdict"),
         {"dict:1,4"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        g_host.calls.clear();
        g_host.answer = cases[i].answer;
        const intptr_t result = cases[i].call();
        if (i == std::size(cases) - 1) {
            EXPECT_EQ(u8(reinterpret_cast<const char16_t *>(result)), "hostdict");
        } else {
            EXPECT_EQ(result, cases[i].result);
        }
        EXPECT_EQ(g_host.calls, cases[i].calls);
    }
    g_host.calls.clear();
    EXPECT_EQ(wide(VTLSpellCheckW(VTL_SPELL_NEXT_WORD)), "hostword");
    EXPECT_EQ(narrow(VTLSpellCheck(VTL_SPELL_NEXT_WORD)), "hostword");
    EXPECT_EQ(g_host.calls, (std::vector<std::string>{"32:(null)", "32:(null)"}));

    // With the callbacks cleared, the engine's checker is gone (the host took over).
    VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, nullptr);
    VTLSetPointer(VTL_PTR_SPELL_CALLBACK_ANSI, nullptr);
    EXPECT_EQ(check(u"word"), -4);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HostSpelling, OnlyTheEightBitCallback)
{
    ASSERT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    ASSERT_EQ(VTLSetPointer(VTL_PTR_SPELL_CALLBACK_ANSI, reinterpret_cast<void *>(&ansiHost)), 0);

    g_host.answer = 1;
    EXPECT_EQ(check(u"caf\u00E9\u20AC"), 1);
    EXPECT_EQ(wide(VTLSpellCheckW(VTL_SPELL_NEXT_WORD)), "na\u00EFve");
    EXPECT_EQ(g_host.calls, (std::vector<std::string>{"1:caf\xE9\x80", "32:(null)"}));

    // Counts and the dictionary list stay the engine's own.
    g_host.calls.clear();
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_NON_LETTERS), 0);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_ADD_DICTIONARY, u"british.adm", 0), 0);
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 6);
    EXPECT_EQ(VTLSpellCheck2W(VTL_SPELL_HAS_DICTIONARY, u"british.adm", 0), 1);
    EXPECT_TRUE(g_host.calls.empty());

    // The setup drops the engine's checker once the host checks spelling.
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_SETUP), 0);
    EXPECT_EQ(g_host.calls, (std::vector<std::string>{"2:(null)"}));
    EXPECT_EQ(VTLSpellCheckW(VTL_SPELL_DICTIONARY_COUNT), 0);
}

} // namespace
} // namespace vtl
