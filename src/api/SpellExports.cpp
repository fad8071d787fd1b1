// The spelling exports: checking words, reading a text word by word and the list of main
// dictionaries, done by the engine's spell checker or by the host's callbacks when it set them.
#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/OptionsDialogService.h"
#include "api/WindowServiceHook.h"
#include "core/Ansi.h"
#include "platform/process/ProcessRunner.h"
#include "platform/text/CharacterReferences.h"
#include "platform/spelling/SpellingService.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <string>

using namespace vtl;

namespace {

// Commands of the host's spell callbacks.
enum : int32_t {
    kCmdCheckWord = 1,
    kCmdSetup = 2,
    kCmdIgnoreTest = 4,
    kCmdReadText = 8,
    kCmdReadTextCounting = 0x48,
    kCmdNextWord = 0x20,
    kCmdNonLetters = 0x80,
    kCmdHyphens = 0x100,
    kCmdClearDictionaries = 0x200,
    kCmdDictionaryCount = 0x400,
    kCmdAddDictionary = 0x800,
    kCmdRemoveDictionary = 0x1000,
    kCmdHasDictionary = 0x2000,
};

VTLSpellCallbackA ansiCallback()
{
    EngineGlobalsClass *state = engine();
    return state ? reinterpret_cast<VTLSpellCallbackA>(state->hostSpellCallbackAnsi) : nullptr;
}

VTLSpellCallbackW wideCallback()
{
    EngineGlobalsClass *state = engine();
    return state ? reinterpret_cast<VTLSpellCallbackW>(state->hostSpellCallbackWide) : nullptr;
}

// The text in the ANSI code page ("?" for what it cannot hold).
std::string toAnsi(const char16_t *text)
{
    std::string out;
    for (const char16_t *p = text; p && *p; ++p) {
        const int byte = wideToAnsi(*p);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

// Asks the wide callback, else the 8-bit one; false when neither is set.
bool askHost(const char16_t *text, int32_t command, intptr_t &result)
{
    if (VTLSpellCallbackW wide = wideCallback()) {
        result = wide(text, command);
        return true;
    }
    if (VTLSpellCallbackA ansi = ansiCallback()) {
        const std::string bytes = toAnsi(text);
        result = ansi(text ? bytes.c_str() : nullptr, command);
        return true;
    }
    return false;
}

template <class T, class F>
T guardValue(const char16_t *functionName, T failValue, F &&body) noexcept
{
    try {
        return body();
    } catch (const ValueError &e) {
        return reportDllError(e.code, functionName, e.text);
    } catch (const std::exception &e) {
        reportException(static_cast<int32_t>(failValue), functionName, &e);
    } catch (...) {
        reportException(static_cast<int32_t>(failValue), functionName, nullptr);
    }
    return failValue;
}

} // namespace

namespace vtl {

namespace {

// Flags of a word's check and of reading a text.
constexpr uint32_t kWordAsGiven = 0x1; // no second try with its character references decoded
constexpr uint32_t kCountWords = 0x2;  // reading counts the words

bool hostChecksSpelling()
{
    return wideCallback() || ansiCallback();
}

std::u16string_view untilNull(std::u16string_view text)
{
    return text.substr(0, text.find(u'\0'));
}

// The host is given the text null-terminated, or null when none was given (missing).
int32_t checkWord(std::u16string_view word, bool missing, uint32_t flags, const SpellDictionaryNames &dictionaries)
{
    intptr_t verdict = 0;
    if (hostChecksSpelling()) {
        const std::u16string text(word);
        askHost(missing ? nullptr : text.c_str(), kCmdCheckWord, verdict);
    } else {
        SpellingService *checker = spellChecker();
        if (!checker)
            return -4;
        verdict =
            (dictionaries ? checker->wordAcceptableWith(dictionaries, word) : checker->wordAcceptable(word)) ? 1 : 0;
    }
    if (verdict != 0 || (flags & kWordAsGiven))
        return static_cast<int32_t>(verdict);
    // A word written with character references gets a second try, decoded; a file name
    // ("photo.JPG") passes without one.
    // A word most often fits a block on the stack: a misspelled one then costs no allocation.
    constexpr size_t kStackUnits = 128;
    char16_t stackBlock[kStackUnits];
    StrStoreW decoded{StrStoreW::Capacity{0}};
    if (word.size() < kStackUnits)
        decoded.placeInBlock(stackBlock, kStackUnits, word.data(), static_cast<uint32_t>(word.size()));
    else
        decoded = word;
    decodeCharacterReferences(decoded, 0);
    if (decoded.hasLinkedFileExtension())
        return 1;
    // The spell checker would give the same word the same answer; a host is asked again.
    if (!hostChecksSpelling() && decoded.view() == untilNull(word))
        return 0;
    return checkWord(std::u16string_view(decoded.getString()), false, flags | kWordAsGiven, dictionaries);
}

int32_t startReading(std::u16string_view text, bool missing, uint32_t flags)
{
    intptr_t result = 0;
    if (hostChecksSpelling()) {
        const std::u16string copy(text);
        askHost(missing ? nullptr : copy.c_str(), (flags & kCountWords) ? kCmdReadTextCounting : kCmdReadText, result);
        return static_cast<int32_t>(result);
    }
    return spellWordReader().start(text, (flags & kCountWords) != 0) ? 1 : -1;
}

} // namespace

int32_t checkSpellingWord(const char16_t *word, uint32_t flags, const SpellDictionaryNames &dictionaries)
{
    return checkWord(word ? std::u16string_view(word) : std::u16string_view(), !word, flags, dictionaries);
}

int32_t checkSpellingWord(std::u16string_view word, uint32_t flags, const SpellDictionaryNames &dictionaries)
{
    return checkWord(untilNull(word), false, flags, dictionaries);
}

std::vector<std::u16string> mainDictionaryNames()
{
    // A host's count is not trusted beyond this.
    constexpr intptr_t kMaxHostDictionaries = 1000;
    std::vector<std::u16string> names;
    VTLSpellCallbackW wide = wideCallback();
    auto named = reinterpret_cast<VTLDictionaryCallback>(engine() ? engine()->hostDictionaryCallback : nullptr);
    SpellingService *checker = spellChecker();
    const intptr_t count = wide ? wide(nullptr, kCmdDictionaryCount) : checker ? checker->mainDictionaryCount() : 0;
    for (intptr_t i = 0; i < std::min(count, kMaxHostDictionaries); ++i) {
        std::u16string name;
        if (named) {
            if (const char16_t *text = named(1, static_cast<int32_t>(i)))
                name = text;
        } else if (!checker || !checker->mainDictionaryAt(static_cast<int>(i), name)) {
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

int32_t startReadingSpellingText(const char16_t *text, uint32_t flags)
{
    return startReading(text ? std::u16string_view(text) : std::u16string_view(), !text, flags);
}

int32_t startReadingSpellingText(std::u16string_view text, uint32_t flags)
{
    return startReading(untilNull(text), false, flags);
}

const char16_t *nextWordToSpell()
{
    SpellWordReader &reader = spellWordReader();
    if (VTLSpellCallbackW wide = wideCallback())
        return reinterpret_cast<const char16_t *>(wide(nullptr, kCmdNextWord));
    if (VTLSpellCallbackA ansi = ansiCallback()) {
        const char *word = reinterpret_cast<const char *>(ansi(nullptr, kCmdNextWord));
        return reader.keepWord(ansiToWide(word ? word : ""));
    }
    return reader.nextWord();
}

void setUpSpellChecker()
{
    if (initSpellChecker(1) < 0)
        throw ValueError{-3, u"Initialize() failed"};
    intptr_t ignored;
    if (askHost(nullptr, kCmdSetup, ignored))
        return;
    SpellingService *checker = spellChecker();
    if (!checker)
        return;
    // The setup dialog of the dialog layer; where no window can be shown, the spell checker's
    // configuration is saved as it is.
    OptionsDialogService *service = optionsDialogService();
    if (!service || service->runSpellingSetup(*checker) < 0)
        saveSpellCheckerConfiguration(*checker);
}

intptr_t spelledWordCount(bool hyphens)
{
    if (VTLSpellCallbackW wide = wideCallback())
        return wide(nullptr, hyphens ? kCmdHyphens : kCmdNonLetters);
    const SpellWordReader &reader = spellWordReader();
    return hyphens ? reader.hyphenCount() : reader.nonLetterCount();
}

} // namespace vtl

VTL_API int32_t VTLSetPointer(int32_t id, void *pointer)
{
    return guardExport(u"VTLSetPointer", -3, [&]() -> int32_t {
        EngineGlobalsClass *state = engine();
        switch (id) {
        case VTL_PTR_SPELL_CALLBACK_ANSI: state->hostSpellCallbackAnsi = pointer; return 0;
        case VTL_PTR_SPELL_CALLBACK_WIDE: state->hostSpellCallbackWide = pointer; return 0;
        case VTL_PTR_DICTIONARY_CALLBACK: state->hostDictionaryCallback = pointer; return 0;
        case VTL_PTR_WINDOW_SERVICE:
            if (!applyWindowService(static_cast<const VTLWindowService *>(pointer)))
                throw ValueError{-3, kBadValueIdText};
            return 0;
        case VTL_PTR_LINK_PROGRESS:
            state->linkArray.progressCallback = reinterpret_cast<LinkProgressCallback>(pointer);
            return 0;
        case VTL_PTR_INTERRUPTION_WATCH:
            setInterruptionWatchHook(reinterpret_cast<VTLInterruptionWatch>(pointer));
            return 0;
        default: throw ValueError{-3, kBadValueIdText};
        }
    });
}

VTL_API intptr_t VTLSpellCheckW(int32_t id)
{
    // A failure of 31001 gives null rather than a code, as the host takes a text from it.
    return guardValue<intptr_t>(u"VTLSpellCheck", id == VTL_SPELL_NEXT_WORD ? 0 : -2, [&]() -> intptr_t {
        VTLSpellCallbackW wide = wideCallback();
        switch (id) {
        case VTL_SPELL_SETUP: setUpSpellChecker(); return 0;
        case VTL_SPELL_NEXT_WORD: return reinterpret_cast<intptr_t>(nextWordToSpell());
        case VTL_SPELL_NON_LETTERS: return spelledWordCount(false);
        case VTL_SPELL_HYPHENS: return spelledWordCount(true);
        case VTL_SPELL_CLEAR_DICTIONARIES:
            if (wide)
                wide(nullptr, kCmdClearDictionaries);
            else if (SpellingService *checker = spellChecker())
                checker->clearMainDictionaries();
            return 0;
        case VTL_SPELL_DICTIONARY_COUNT: {
            if (wide)
                return wide(nullptr, kCmdDictionaryCount);
            SpellingService *checker = spellChecker();
            return checker ? checker->mainDictionaryCount() : 0;
        }
        default: throw ValueError{-2, kBadValueIdText};
        }
    });
}

VTL_API intptr_t VTLSpellCheck(int32_t id)
{
    const intptr_t result = VTLSpellCheckW(id);
    if (id != VTL_SPELL_NEXT_WORD)
        return result;
    return guardValue<intptr_t>(u"VTLSpellCheck", 0, [&] {
        return reinterpret_cast<intptr_t>(engine()->keepNarrowString(reinterpret_cast<const char16_t *>(result)));
    });
}

VTL_API int32_t VTLSpellCheck2W(int32_t id, const char16_t *text, uint32_t flags)
{
    return guardExport(u"VTLSpellCheck2", -2, [&]() -> int32_t {
        VTLSpellCallbackW wide = wideCallback();
        SpellingService *checker = spellChecker();
        const std::u16string_view name = text ? std::u16string_view(text) : std::u16string_view();
        intptr_t result = 0;
        switch (id) {
        case VTL_SPELL_CHECK_WORD: return checkSpellingWord(text, flags, nullptr);
        case VTL_SPELL_IGNORE_TEST:
            if (askHost(text, kCmdIgnoreTest, result))
                return static_cast<int32_t>(result);
            if (!checker)
                return -5;
            return checker->runPostCheckIgnore(name) ? 1 : 0;
        case VTL_SPELL_READ_TEXT: return startReadingSpellingText(text, flags);
        case VTL_SPELL_ADD_DICTIONARY:
            if (wide)
                wide(text, kCmdAddDictionary);
            else if (checker && !name.empty())
                checker->addMainDictionary(name);
            return 0;
        case VTL_SPELL_REMOVE_DICTIONARY:
            if (wide)
                return static_cast<int32_t>(wide(text, kCmdRemoveDictionary));
            return checker ? checker->removeMainDictionary(name) : -1;
        case VTL_SPELL_HAS_DICTIONARY:
            if (wide)
                return static_cast<int32_t>(wide(text, kCmdHasDictionary));
            return checker && checker->hasMainDictionary(name) ? 1 : 0;
        default: throw ValueError{-2, kBadValueIdText};
        }
    });
}

VTL_API int32_t VTLSpellCheck2(int32_t id, const char *text, uint32_t flags)
{
    if (!text)
        return VTLSpellCheck2W(id, nullptr, flags);
    std::u16string wide;
    try {
        wide = ansiToWide(std::string_view(text));
    } catch (const std::exception &e) {
        return reportException(-2, u"VTLSpellCheck2", &e);
    }
    return VTLSpellCheck2W(id, wide.c_str(), flags);
}

VTL_API const char16_t *VTLSpellCheck3W(int32_t id, int32_t index)
{
    return guardPointerExport<const char16_t>(u"VTLSpellCheck3", [&]() -> const char16_t * {
        if (id != VTL_SPELL_DICTIONARY_NAME) {
            reportDllError(-2, u"VTLSpellCheck3", kBadValueIdText);
            return nullptr;
        }
        if (auto host = reinterpret_cast<VTLDictionaryCallback>(engine()->hostDictionaryCallback))
            return host(1, index);
        SpellingService *checker = spellChecker();
        std::u16string name;
        if (!checker || !checker->mainDictionaryAt(index, name))
            return nullptr;
        StrStoreW &out = dictionaryNameText();
        out = name;
        return out.getString();
    });
}
