#include "platform/spelling/SpellingService.h"

#include "core/CharClass.h"
#include "core/Utf.h"
#include "platform/settings/RegistrySettings.h"
#include "platform/spelling/HunspellWordIndex.h"

#include <hunspell/hunspell.hxx>
#include <unicode/ubrk.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

namespace vtl {

namespace {

struct HunspellName {
    const char16_t *name;
    const char *dictionary;
};

// The main dictionaries that stand for hunspell dictionaries of the system.
constexpr HunspellName kHunspellNames[] = {
    {u"american.adm", "en_US"},
    {u"british.adm", "en_GB"},
    {u"australian.adm", "en_AU"},
    {u"aussie.adm", "en_AU"},
};

bool sameName(std::u16string_view a, std::u16string_view b) noexcept
{
    return a.size() == b.size() && cc::equalIgnoreCaseN(a.data(), b.data(), a.size());
}

// A dictionary name is a file name: never a path, so a host cannot reach outside the folders.
bool isPlainFileName(std::u16string_view name) noexcept
{
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(std::u16string_view(u"/\\\0", 3)) == std::u16string_view::npos;
}

std::u16string lowered(std::u16string_view word)
{
    std::u16string out(word);
    for (char16_t &c : out)
        c = cc::toLower(c);
    return out;
}

bool hasLetters(std::u16string_view word, bool &allUpper, bool &restLower)
{
    bool any = false;
    allUpper = true;
    restLower = true;
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t c = word[i];
        if (!cc::isLetter(c))
            continue;
        any = true;
        if (cc::toUpper(c) != c)
            allUpper = false;
        if (i > 0 && cc::toLower(c) != c)
            restLower = false;
    }
    return any;
}

bool isUtf8Encoding(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.empty() || name == "utf-8" || name == "utf8";
}

// The text in a hunspell dictionary's encoding; false when it cannot be written in it.
bool encodeFor(const std::string &encoding, std::u16string_view word, std::string &out)
{
    if (isUtf8Encoding(encoding)) {
        out = toUtf8(word);
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter *conv = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status))
        return false;
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    out.assign(word.size() * 4 + 4, '\0');
    int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()), word.data(),
                                static_cast<int32_t>(word.size()), &status);
    ucnv_close(conv);
    if (U_FAILURE(status))
        return false;
    out.resize(static_cast<size_t>(n));
    return true;
}

bool fileExists(const std::filesystem::path &path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

const char16_t *const kDefaultMainDictionaries[] = {
    u"american.adm", u"vantrelhtml.adm", u"TSORAdd.adm", u"TSOREnglish.adm", u"autocorrect.adu", u"",
};

const char *hunspellDictionaryFor(std::u16string_view name) noexcept
{
    for (const HunspellName &h : kHunspellNames)
        if (sameName(name, h.name))
            return h.dictionary;
    return nullptr;
}

struct SpellingService::Dictionary {
    // A hunspell dictionary's files; hunspell reads them when a word first needs it: the index of
    // the dictionary's forms answers most words.
    std::string affPath;
    std::string dicPath;
    HunspellWordIndex forms;
    mutable std::unique_ptr<Hunspell> hunspell;
    mutable std::string encoding;
    std::unordered_set<std::u16string, TextHash, TextEqual> words;

    // hunspell's answers, kept because pages repeat their words and asking hunspell costs far more
    // than a look-up. A dictionary does not change once loaded; the service's lock guards this.
    mutable AnswerMap answers;
    // The lower-case form of a word list's look-up, kept to spare an allocation per word.
    mutable std::u16string lowerScratch;
    // Whether hunspell takes UTF-8, decided when it reads the dictionary; the bytes of the word asked.
    mutable bool utf8 = false;
    mutable std::string bytesScratch;

    bool isHunspell() const noexcept { return !affPath.empty(); }

    Hunspell &hunspellLoaded() const
    {
        if (!hunspell) {
            hunspell = std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str());
            encoding = hunspell->get_dict_encoding();
            utf8 = isUtf8Encoding(encoding);
        }
        return *hunspell;
    }

    bool knows(std::u16string_view word) const
    {
        if (isHunspell()) {
            if (const bool *found = answers.find(word))
                return *found;
            switch (forms.lookUp(word)) {
            case HunspellWordIndex::Answer::kKnown: return true;
            case HunspellWordIndex::Answer::kUnknown: return false;
            case HunspellWordIndex::Answer::kAsk: break;
            }
            Hunspell &checker = hunspellLoaded();
            std::string &bytes = bytesScratch;
            bool encoded = true;
            if (utf8 && std::all_of(word.begin(), word.end(), [](char16_t c) { return c < 0x80; })) {
                // ASCII is its own UTF-8: written into the kept buffer, with no string made per word.
                bytes.resize(word.size());
                std::transform(word.begin(), word.end(), bytes.begin(),
                               [](char16_t c) { return static_cast<char>(c); });
            } else if (utf8) {
                bytes = toUtf8(word);
            } else {
                encoded = encodeFor(encoding, word, bytes);
            }
            const bool known = encoded && checker.spell(bytes);
            if (answers.size() >= kMaxAnswers)
                answers.clear();
            answers.add(word, known);
            return known;
        }
        if (words.find(word) != words.end())
            return true;
        // "Word" and "WORD" are known when "word" is; "WORD" also when "Word" is.
        bool allUpper, restLower;
        if (!hasLetters(word, allUpper, restLower) || !(allUpper || restLower))
            return false;
        std::u16string &lower = lowerScratch;
        lower.assign(word);
        for (char16_t &c : lower)
            c = cc::toLower(c);
        if (words.find(lower) != words.end())
            return true;
        if (allUpper && !lower.empty()) {
            lower[0] = cc::toUpper(lower[0]);
            return words.find(lower) != words.end();
        }
        return false;
    }
};

void SpellingService::DictionarySet::add(std::shared_ptr<Dictionary> dict)
{
    if (dict && std::find(dictionaries.begin(), dictionaries.end(), dict) == dictionaries.end())
        dictionaries.push_back(std::move(dict));
}

void SpellingService::DictionarySet::clear()
{
    dictionaries.clear();
    answers.clear();
}

bool SpellingService::DictionarySet::knows(std::u16string_view word)
{
    // A single dictionary keeps its answers itself (a word list needs none): a second record of
    // them here would only cost a look-up and an entry per word.
    if (dictionaries.size() == 1)
        return dictionaries.front()->knows(word);
    if (const bool *found = answers.find(word))
        return *found;
    const bool known =
        std::any_of(dictionaries.begin(), dictionaries.end(), [&](const auto &d) { return d->knows(word); });
    if (answers.size() >= kMaxAnswers)
        answers.clear();
    answers.add(word, known);
    return known;
}

size_t SpellAnswers::slotOf(std::u16string_view word) const noexcept
{
    const size_t mask = slots_.size() - 1;
    size_t at = std::hash<std::u16string_view>{}(word)&mask;
    while (slots_[at].text && std::u16string_view(slots_[at].text, slots_[at].length) != word)
        at = (at + 1) & mask;
    return at;
}

const bool *SpellAnswers::find(std::u16string_view word) const noexcept
{
    if (used_ == 0)
        return nullptr;
    const Slot &slot = slots_[slotOf(word)];
    return slot.text ? &slot.known : nullptr;
}

void SpellAnswers::add(std::u16string_view word, bool known)
{
    // At most three quarters full: a search still ends soon at an empty slot.
    if (4 * (used_ + 1) > 3 * slots_.size()) {
        std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 256));
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.text)
                slots_[slotOf(std::u16string_view(slot.text, slot.length))] = slot;
    }
    Slot &slot = slots_[slotOf(word)];
    if (!slot.text) {
        const std::u16string_view kept = texts_.keep(word);
        slot.text = kept.data();
        slot.length = static_cast<uint32_t>(kept.size());
        ++used_;
    }
    slot.known = known;
}

void SpellAnswers::clear() noexcept
{
    slots_.clear();
    texts_ = TextArena();
    used_ = 0;
}

SpellingService::SpellingService() : hunspellFolders_{"/usr/share/hunspell"} {}

SpellingService::~SpellingService() = default;

void SpellingService::setDictionaryFolders(std::vector<std::string> folders)
{
    std::lock_guard guard(lock_);
    dictionaryFolders_ = std::move(folders);
    loaded_ = otherLoaded_ = false;
}

void SpellingService::setHunspellFolders(std::vector<std::string> folders)
{
    std::lock_guard guard(lock_);
    hunspellFolders_ = std::move(folders);
    loaded_ = otherLoaded_ = false;
}

void SpellingService::setIndexFolder(std::string folder)
{
    std::lock_guard guard(lock_);
    indexFolder_ = std::move(folder);
    indexFolderSet_ = true;
}

std::string SpellingService::indexFolder() const
{
    if (indexFolderSet_)
        return indexFolder_;
    const std::string settings = registrySettingsFolder();
    return settings.empty() ? settings : settings + "/spelling";
}

void SpellingService::setIgnoreOptions(uint32_t options)
{
    std::lock_guard guard(lock_);
    ignore_ = options;
}

uint32_t SpellingService::ignoreOptions() const
{
    std::lock_guard guard(lock_);
    return ignore_;
}

void SpellingService::clearMainDictionaries()
{
    std::lock_guard guard(lock_);
    mainNames_.clear();
    loaded_ = otherLoaded_ = false;
}

void SpellingService::addMainDictionary(std::u16string_view name)
{
    std::lock_guard guard(lock_);
    if (std::none_of(mainNames_.begin(), mainNames_.end(), [&](const auto &n) { return sameName(n, name); })) {
        mainNames_.emplace_back(name);
        loaded_ = otherLoaded_ = false;
    }
}

int SpellingService::removeMainDictionary(std::u16string_view name)
{
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < mainNames_.size(); ++i)
        if (sameName(mainNames_[i], name)) {
            mainNames_.erase(mainNames_.begin() + static_cast<ptrdiff_t>(i));
            loaded_ = otherLoaded_ = false;
            return static_cast<int>(i);
        }
    return -1;
}

bool SpellingService::hasMainDictionary(std::u16string_view name) const
{
    std::lock_guard guard(lock_);
    return std::any_of(mainNames_.begin(), mainNames_.end(), [&](const auto &n) { return sameName(n, name); });
}

int SpellingService::mainDictionaryCount() const
{
    std::lock_guard guard(lock_);
    return static_cast<int>(mainNames_.size());
}

bool SpellingService::mainDictionaryAt(int index, std::u16string &name) const
{
    std::lock_guard guard(lock_);
    if (index < 0 || static_cast<size_t>(index) >= mainNames_.size())
        return false;
    name = mainNames_[static_cast<size_t>(index)];
    return true;
}

std::vector<std::u16string> SpellingService::mainDictionaries() const
{
    std::lock_guard guard(lock_);
    return mainNames_;
}

bool SpellingService::hunspellDictionaryInstalled(std::u16string_view name) const
{
    namespace fs = std::filesystem;
    const char *stem = hunspellDictionaryFor(name);
    if (!stem)
        return false;
    std::lock_guard guard(lock_);
    for (const std::string &folder : hunspellFolders_)
        if (fileExists(fs::path(folder) / (std::string(stem) + ".aff")) &&
            fileExists(fs::path(folder) / (std::string(stem) + ".dic")))
            return true;
    return false;
}

std::shared_ptr<SpellingService::Dictionary> SpellingService::dictionaryFor(const std::u16string &name)
{
    namespace fs = std::filesystem;
    if (const char *stem = hunspellDictionaryFor(name)) {
        for (const std::string &folder : hunspellFolders_) {
            fs::path aff = fs::path(folder) / (std::string(stem) + ".aff");
            fs::path dic = fs::path(folder) / (std::string(stem) + ".dic");
            if (!fileExists(aff) || !fileExists(dic))
                continue;
            std::shared_ptr<Dictionary> &cached = cache_[aff.string()];
            if (!cached) {
                cached = std::make_shared<Dictionary>();
                cached->affPath = aff.string();
                cached->dicPath = dic.string();
                cached->forms.open(cached->affPath, cached->dicPath, indexFolder());
            }
            return cached;
        }
        return nullptr;
    }
    if (!isPlainFileName(name))
        return nullptr;
    for (const std::string &folder : dictionaryFolders_) {
        fs::path path = fs::path(folder) / toUtf8(name);
        std::error_code ec;
        if (!fileExists(path))
            continue;
        uintmax_t size = fs::file_size(path, ec);
        if (ec || size > kMaxWordListBytes)
            return nullptr;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return nullptr;
        auto dict = std::make_shared<Dictionary>();
        std::string line;
        bool first = true;
        while (std::getline(in, line)) {
            if (first && line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            first = false;
            std::u16string word = fromUtf8(line);
            size_t b = 0, e = word.size();
            while (b < e && cc::isSpace(word[b]))
                ++b;
            while (e > b && cc::isSpace(word[e - 1]))
                --e;
            if (e > b)
                dict->words.insert(word.substr(b, e - b));
        }
        return dict;
    }
    return nullptr;
}

void SpellingService::loadDictionaries()
{
    active_.clear();
    for (const std::u16string &name : mainNames_)
        active_.add(dictionaryFor(name));
    loaded_ = true;
}

void SpellingService::selectOther(const std::vector<std::u16string> &names)
{
    otherActive_.clear();
    for (const std::u16string &name : names)
        otherActive_.add(dictionaryFor(name));
    otherNames_ = names;
    otherLoaded_ = true;
}

bool SpellingService::wordAcceptable(std::u16string_view word)
{
    if (word.empty())
        return true;
    std::lock_guard guard(lock_);
    if (!loaded_)
        loadDictionaries();
    return active_.knows(word);
}

bool SpellingService::wordAcceptableWith(const std::vector<std::u16string> &names, std::u16string_view word)
{
    return wordAcceptableWith(std::make_shared<const std::vector<std::u16string>>(names), word);
}

bool SpellingService::wordAcceptableWith(const SpellDictionaryNames &names, std::u16string_view word)
{
    if (word.empty())
        return true;
    std::lock_guard guard(lock_);
    // The main list is not loaded here: a page spelled with other dictionaries alone never pays
    // for reading it. The same shared list cannot have changed: its names need no compare.
    if (!otherLoaded_ || names != otherHeld_) {
        if (!otherLoaded_ || otherNames_ != *names)
            selectOther(*names);
        otherHeld_ = names;
    }
    return otherActive_.knows(word);
}

bool SpellingService::runPostCheckIgnore(std::u16string_view word) const
{
    const uint32_t ignore = ignoreOptions();
    if ((ignore & kIgnoreNumbers) && std::any_of(word.begin(), word.end(), [](char16_t c) { return cc::isDigit(c); }))
        return true;
    if (ignore & kIgnoreUpcase) {
        bool allUpper, restLower;
        bool letters = hasLetters(word, allUpper, restLower);
        if (letters && allUpper && lowered(word) != word)
            return true;
    }
    if (ignore & kIgnoreInternet) {
        size_t at = word.find(u'@');
        if (word.find(u"://") != std::u16string_view::npos || cc::startsWithNoCase(word, u"www.") ||
            (at != std::u16string_view::npos && at > 0 && word.find(u'.', at) != std::u16string_view::npos))
            return true;
    }
    if ((ignore & kIgnoreHtml) && !word.empty() &&
        (word.front() == u'<' || (word.front() == u'&' && word.back() == u';' && word.size() > 2)))
        return true;
    return false;
}

// --- The word reader

namespace {

// How a character takes part in a word under ICU's word rules, for the characters split here:
// ASCII, Latin-1 and the common typographic punctuation. Letters ("@" is one), digits and "_"
// join each other; "." and "'" (and the single curly quotes) join two letters or two digits, "·"
// two letters, "," and ";" two digits. Every other character known here stands alone and is no
// word; the rest (kUnknown) is left to the iterator.
enum : uint8_t {
    kLetter = 1,
    kDigit = 2,
    kUnderscore = 4,
    kBetweenLetters = 8,
    kBetweenDigits = 16,
    kUnknown = 32,
    kWordPart = kLetter | kDigit | kUnderscore,
};

constexpr std::array<uint8_t, 0x100> kLatin1WordClass = [] {
    std::array<uint8_t, 0x100> table{};
    for (char c = 'a'; c <= 'z'; ++c)
        table[static_cast<size_t>(c)] = table[static_cast<size_t>(c - 'a' + 'A')] = kLetter;
    table['@'] = kLetter;
    for (char c = '0'; c <= '9'; ++c)
        table[static_cast<size_t>(c)] = kDigit;
    table['_'] = kUnderscore;
    table['.'] = table['\''] = kBetweenLetters | kBetweenDigits;
    table[','] = table[';'] = kBetweenDigits;
    for (size_t c = 0xC0; c <= 0xFF; ++c)
        table[c] = c == 0xD7 || c == 0xF7 ? 0 : kLetter;
    table[0xAA] = table[0xB5] = table[0xBA] = kLetter;
    table[0xB7] = kBetweenLetters;
    // The soft hyphen is a format character, which the rules pass over.
    table[0xAD] = kUnknown;
    return table;
}();

inline uint8_t wordClass(char16_t c) noexcept
{
    if (c < 0x100)
        return kLatin1WordClass[c];
    switch (c) {
    case 0x2018:
    case 0x2019: return kBetweenLetters | kBetweenDigits;
    case 0x2013:
    case 0x2014:
    case 0x201C:
    case 0x201D:
    case 0x2022:
    case 0x2026: return 0;
    default: return kUnknown;
    }
}

// Runs of known characters at least this long after a boundary go back to the splitting here:
// a shorter run between other characters would cost a new text for the iterator for little gain.
constexpr int32_t kRunToLeaveIterator = 16;

} // namespace

SpellWordReader::~SpellWordReader()
{
    clear();
}

void SpellWordReader::clear() noexcept
{
    if (iterator_)
        ubrk_close(iterator_);
    iterator_ = nullptr;
    heldAt_ = -1;
    text_.clear();
    word_.clear();
    position_ = 0;
    started_ = false;
    counting_ = false;
    byIterator_ = false;
    iteratorBase_ = iteratorUntil_ = 0;
    nonLetters_ = hyphens_ = 0;
    examinedFrom_ = examinedTo_ = hyphensFrom_ = hyphensTo_ = 0;
}

bool SpellWordReader::start(std::u16string_view text, bool countCharacters)
{
    // The counts held are made now, while the text they were examined in is still here.
    nonLetters_ = nonLetterCount();
    hyphens_ = hyphenCount();
    examinedFrom_ = examinedTo_ = hyphensFrom_ = hyphensTo_ = 0;
    heldAt_ = -1;
    text_.assign(text);
    word_.clear();
    position_ = 0;
    started_ = false;
    byIterator_ = false;
    iteratorBase_ = iteratorUntil_ = 0;
    // The iterator is kept: an engine reads every text run of a document through it. It is
    // given a text only where one holds characters not split here.
    if (!iterator_) {
        UErrorCode status = U_ZERO_ERROR;
        iterator_ = ubrk_open(UBRK_WORD, "en_US", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            if (iterator_)
                ubrk_close(iterator_);
            iterator_ = nullptr;
            text_.clear();
            return false;
        }
    }
    started_ = true;
    counting_ = countCharacters;
    hyphens_ = 0;
    return true;
}

int32_t SpellWordReader::findKnownWord(int32_t &start, int32_t &end) const noexcept
{
    const char16_t *text = text_.data();
    const int32_t length = static_cast<int32_t>(text_.size());
    int32_t i = position_;
    for (;;) {
        uint8_t kind = 0;
        while (i < length && !((kind = wordClass(text[i])) & (kWordPart | kUnknown)))
            ++i;
        if (i == length) {
            start = end = length;
            return -1;
        }
        if (kind & kUnknown)
            return i;
        const int32_t first = i++;
        uint8_t before = kind;
        while (i < length) {
            kind = wordClass(text[i]);
            if (kind & kWordPart) {
                before = kind;
                ++i;
                continue;
            }
            if (kind & kUnknown)
                return i;
            const bool letters = (kind & kBetweenLetters) && (before & kLetter);
            const bool digits = (kind & kBetweenDigits) && (before & kDigit);
            if ((!letters && !digits) || i + 1 == length)
                break;
            const uint8_t after = wordClass(text[i + 1]);
            if (after & kUnknown)
                return i + 1;
            if (!(letters && (after & kLetter)) && !(digits && (after & kDigit)))
                break;
            before = after;
            i += 2;
        }
        // A lone "_" is a segment of its own, not a word.
        if (i - first == 1 && text[first] == u'_')
            continue;
        start = first;
        end = i;
        return -1;
    }
}

bool SpellWordReader::readOnWithIterator()
{
    // The iterator reads from a boundary as from the start of a text, so it is given the rest of
    // the text: cheaper than moving it to the boundary, which makes it search back for a safe
    // place to start from.
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_, text_.data() + position_, static_cast<int32_t>(text_.size()) - position_, &status);
    if (U_FAILURE(status))
        return false;
    iteratorBase_ = position_;
    byIterator_ = true;
    return true;
}

namespace {

// What the counting hook makes of a character below 0x100, read once from the character classes.
enum : uint8_t { kCountSpace = 1, kCountNonLetter = 2, kCountHyphen = 4 };

const std::array<uint8_t, 0x100> &latin1CountClasses()
{
    static const std::array<uint8_t, 0x100> table = [] {
        std::array<uint8_t, 0x100> t{};
        for (char16_t c = 0; c < 0x100; ++c) {
            if (cc::isHtmlSpace(c))
                t[c] = kCountSpace;
            else if (c < 0x80 ? !cc::isAsciiLetter(c) : !cc::isLetter(c))
                t[c] = c == u'-' || c == u'_' ? kCountNonLetter | kCountHyphen : kCountNonLetter;
        }
        return t;
    }();
    return table;
}

// What the counting makes of any character.
uint8_t countClass(char16_t c) noexcept
{
    if (c < 0x100)
        return latin1CountClasses()[c];
    if (cc::isHtmlSpace(c))
        return kCountSpace;
    return cc::isLetter(c) ? 0 : kCountNonLetter;
}

} // namespace

int32_t SpellWordReader::countNonLetters(int32_t from, int32_t to) const noexcept
{
    int32_t count = 0;
    for (int32_t i = from; i < to; ++i)
        count += (countClass(text_[static_cast<size_t>(i)]) & kCountNonLetter) != 0;
    return count;
}

int32_t SpellWordReader::countHyphens(int32_t from, int32_t to) const noexcept
{
    int32_t count = 0;
    for (int32_t i = from; i < to; ++i) {
        const uint8_t kind = countClass(text_[static_cast<size_t>(i)]);
        if (kind & kCountSpace)
            count = 0;
        else
            count += (kind & kCountHyphen) != 0;
    }
    return count;
}

int32_t SpellWordReader::nonLetterCount() const noexcept
{
    return nonLetters_ + countNonLetters(examinedFrom_, examinedTo_);
}

int32_t SpellWordReader::hyphenCount() const noexcept
{
    return hyphens_ + countHyphens(hyphensFrom_, hyphensTo_);
}

const char16_t *SpellWordReader::nextWord()
{
    if (!started_)
        return nullptr;
    // The rules and the counts read the text as it was given.
    restoreHeld();
    // What was examined on the way to the last word counts for its hyphens only now.
    nonLetters_ = hyphens_ = 0;
    hyphensFrom_ = examinedFrom_;
    hyphensTo_ = examinedTo_;
    const int32_t from = position_;
    const int32_t length = static_cast<int32_t>(text_.size());
    while (position_ < length) {
        int32_t start = position_;
        int32_t end = length;
        bool isWord = false;
        if (!byIterator_) {
            const int32_t unknown = findKnownWord(start, end);
            if (unknown >= 0) {
                iteratorUntil_ = unknown;
                if (!readOnWithIterator()) {
                    start = position_;
                    end = length;
                }
            } else {
                isWord = start < end;
            }
        }
        if (byIterator_) {
            start = position_;
            // The iterator stands at position_ (the last boundary), so next() is following()
            // without the search for where to start.
            const int32_t next = ubrk_next(iterator_);
            end = next == UBRK_DONE ? length : iteratorBase_ + next;
            if (end <= position_)
                end = length;
            isWord = ubrk_getRuleStatus(iterator_) >= UBRK_WORD_NONE_LIMIT;
            if (end > iteratorUntil_) {
                const int32_t run = std::min(length, end + kRunToLeaveIterator);
                byIterator_ = std::any_of(text_.data() + end, text_.data() + run,
                                          [](char16_t c) { return wordClass(c) & kUnknown; });
            }
        }
        position_ = end;
        if (isWord) {
            examinedFrom_ = from;
            examinedTo_ = counting_ ? position_ : from;
            // Ended in place: a copy of every word cost more than reading it. The counts of what
            // was examined end before the word's end.
            if (end < length) {
                heldAt_ = end;
                held_ = text_[static_cast<size_t>(end)];
                text_[static_cast<size_t>(end)] = 0;
            }
            return text_.data() + start;
        }
    }
    examinedFrom_ = from;
    examinedTo_ = counting_ ? position_ : from;
    return u"";
}

const char16_t *SpellWordReader::keepWord(std::u16string_view word)
{
    restoreHeld();
    word_ = word;
    return word_.c_str();
}

} // namespace vtl
