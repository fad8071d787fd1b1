#include "platform/spelling/HunspellWordForms.h"

#include "core/CharClass.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace vtl {

// Named, not anonymous: the folder's sources are compiled in batches.
namespace wordforms {

// --- Text

bool isFormCharacter(char32_t c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '_';
}

// The lines of a text without their line ends, as hunspell reads them: a line feed ends a line,
// and up to two carriage returns before it go.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        for (int i = 0; i < 2 && !line.empty() && line.back() == '\r'; ++i)
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF"))
        lines.front().remove_prefix(3);
    return lines;
}

std::vector<std::string_view> tokensOf(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

// The characters of bytes in the dictionary's encoding; false for ill-formed UTF-8.
bool decode(std::string_view bytes, bool utf8, std::u32string &out)
{
    out.clear();
    if (!utf8) {
        for (unsigned char b : bytes)
            out.push_back(b);
        return true;
    }
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        char32_t c = b;
        if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
        } else if (b >= 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if (b >= 0xC2 && b < 0xE0) {
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0x80) {
            return false;
        }
        if (extra > 0 && i + extra >= bytes.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

bool parseCount(std::string_view token, size_t &count)
{
    if (token.empty() || token.size() > 7)
        return false;
    count = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
        count = count * 10 + size_t(c - '0');
    }
    return true;
}

// --- Case, as hunspell sees it: a character is upper case when its lower case differs, and
// neutral when its cases are the same.

char32_t lowerOf(char32_t c) noexcept
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return c < 0x10000 ? cc::toLower(char16_t(c)) : c;
}

char32_t upperOf(char32_t c) noexcept
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    return c < 0x10000 ? cc::toUpper(char16_t(c)) : c;
}

enum class Case { kLower, kCapitalised, kUpper, kMixedCapitalised, kMixed };

template <class Text>
Case caseOf(const Text &word) noexcept
{
    size_t upper = 0, neutral = 0;
    for (const auto unit : word) {
        const char32_t c = static_cast<char32_t>(unit);
        const char32_t lower = lowerOf(c);
        upper += c != lower;
        neutral += upperOf(c) == lower;
    }
    if (upper == 0)
        return Case::kLower;
    const char32_t first = static_cast<char32_t>(word[0]);
    const bool firstUpper = first != lowerOf(first);
    if (upper == 1 && firstUpper)
        return Case::kCapitalised;
    if (upper == word.size() || upper + neutral == word.size())
        return Case::kUpper;
    return upper > 1 && firstUpper ? Case::kMixedCapitalised : Case::kMixed;
}

// --- The affix rules

struct ConditionPart {
    bool any = false;
    bool negated = false;
    std::u32string set;
    bool matches(char32_t c) const noexcept { return any || ((set.find(c) != std::u32string::npos) != negated); }
};

struct AffixEntry {
    std::u32string strip;
    std::u32string append;
    std::vector<ConditionPart> condition;
};

struct AffixClass {
    bool defined = false;
    bool cross = false;
    std::vector<AffixEntry> entries;
    // For a suffix class: the entries that may apply to a root ending in each ASCII character.
    std::array<std::vector<uint16_t>, 128> byLast;
};

struct AffixRules {
    bool utf8 = false;
    bool fullStrip = false;
    int onlyInCompound = -1;
    std::array<bool, 256> compoundRuleFlags{};
    bool compoundRules = false;
    std::array<AffixClass, 256> prefixes;
    std::array<AffixClass, 256> suffixes;
};

bool parseCondition(const std::u32string &text, std::vector<ConditionPart> &out)
{
    out.clear();
    if (text == U".")
        return true;
    for (size_t i = 0; i < text.size();) {
        ConditionPart part;
        if (text[i] == '[') {
            ++i;
            if (i < text.size() && text[i] == '^') {
                part.negated = true;
                ++i;
            }
            const size_t close = text.find(']', i);
            if (close == std::u32string::npos)
                return false;
            part.set = text.substr(i, close - i);
            i = close + 1;
        } else if (text[i] == ']') {
            return false;
        } else {
            part.any = text[i] == '.';
            if (!part.any)
                part.set = text.substr(i, 1);
            ++i;
        }
        out.push_back(std::move(part));
    }
    return true;
}

// A suffix applies to a root that ends with its strip, longer than the strip (as long, with
// FULLSTRIP), whose last characters meet the condition.
bool suffixApplies(const AffixEntry &e, const std::u32string &root, bool fullStrip) noexcept
{
    if (root.size() < e.strip.size() || (root.size() == e.strip.size() && !fullStrip) ||
        root.size() < e.condition.size())
        return false;
    // The last characters first: they tell most entries apart.
    for (size_t i = e.condition.size(), at = root.size(); i-- > 0;)
        if (!e.condition[i].matches(root[--at]))
            return false;
    return root.compare(root.size() - e.strip.size(), e.strip.size(), e.strip) == 0;
}

bool prefixApplies(const AffixEntry &e, const std::u32string &root, bool fullStrip) noexcept
{
    if (root.size() < e.strip.size() || (root.size() == e.strip.size() && !fullStrip) ||
        root.size() < e.condition.size())
        return false;
    if (root.compare(0, e.strip.size(), e.strip) != 0)
        return false;
    for (size_t i = 0; i < e.condition.size(); ++i)
        if (!e.condition[i].matches(root[i]))
            return false;
    return true;
}

// Keys of the affix file that change nothing for a word of the forms' characters: they
// serve suggestions, compounds of the rules checked below, or describe the file.
constexpr std::string_view kHarmlessKeys[] = {
    "TRY",        "KEY",     "WORDCHARS",   "NOSUGGEST", "NOSPLITSUGS", "SUGSWITHDOTS", "MAXNGRAMSUGS",
    "MAXCPDSUGS", "MAXDIFF", "ONLYMAXDIFF", "NAME",      "VERSION",     "HOME",         "COMPOUNDMIN",
};
// Keys followed by a count and that many rows of the same key.
constexpr std::string_view kTableKeys[] = {"REP", "MAP", "PHONE", "OCONV", "ICONV", "BREAK", "COMPOUNDRULE"};

template <size_t N>
bool isOneOf(std::string_view key, const std::string_view (&keys)[N]) noexcept
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

class AffixReader {
public:
    AffixReader(AffixRules &rules, HunspellWordForms &out) : rules_(rules), out_(out) {}

    bool read(std::string_view text)
    {
        const std::vector<std::string_view> lines = linesOf(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::vector<std::string_view> tokens = tokensOf(lines[i]);
            if (tokens.empty() || tokens[0].front() == '#')
                continue;
            const std::string_view key = tokens[0];
            if (key == "SET") {
                if (sawAffix_ || tokens.size() < 2)
                    return refuse("SET after the affixes");
                if (tokens[1] == "UTF-8")
                    rules_.utf8 = true;
                else if (tokens[1] != "ISO8859-1")
                    return refuse("an encoding other than UTF-8 and ISO8859-1");
            } else if (key == "PFX" || key == "SFX") {
                if (!readAffixClass(lines, i, key == "PFX"))
                    return false;
            } else if (isOneOf(key, kTableKeys)) {
                size_t count = 0;
                if (tokens.size() < 2 || !parseCount(tokens[1], count) || i + count >= lines.size())
                    return refuse("a table without its count");
                for (size_t row = 1; row <= count; ++row) {
                    const std::vector<std::string_view> cells = tokensOf(lines[i + row]);
                    if (cells.empty() || cells[0] != key || !readTableRow(key, cells))
                        return refuse(out_.refusal.empty() ? std::string("a broken ") + std::string(key) + " table"
                                                           : out_.refusal);
                }
                i += count;
            } else if (key == "ONLYINCOMPOUND") {
                if (tokens.size() < 2 || tokens[1].size() != 1)
                    return refuse("ONLYINCOMPOUND without a flag of one byte");
                rules_.onlyInCompound = static_cast<unsigned char>(tokens[1][0]);
            } else if (key == "FULLSTRIP") {
                rules_.fullStrip = true;
            } else if (!isOneOf(key, kHarmlessKeys)) {
                return refuse("the key " + std::string(key));
            }
        }
        return true;
    }

    bool refuse(std::string why)
    {
        if (out_.refusal.empty())
            out_.refusal = std::move(why);
        return false;
    }

    // Keeps the characters beyond ASCII of a text that forms are made of or split at.
    void noteLetters(const std::u32string &text)
    {
        for (char32_t c : text) {
            if (c < 0x80)
                continue;
            if (c < noted_.size()) {
                if (noted_[c])
                    continue;
                noted_[c] = true;
            }
            out_.letters.push_back(c);
        }
    }

private:
    bool readTableRow(std::string_view key, const std::vector<std::string_view> &cells)
    {
        std::u32string from, to;
        if (key == "ICONV") {
            if (cells.size() < 3 || !decode(cells[1], rules_.utf8, from) || !decode(cells[2], rules_.utf8, to))
                return false;
            // One character into one; never one a word of the forms is made of, nor an anchor.
            if (from.size() != 1 || to.size() != 1 || isFormCharacter(from[0]) || from[0] == '_' || from[0] == '^' ||
                from[0] == '$' || to[0] == '_')
                return refuse("an input conversion other than of one character into one");
            for (const auto &[source, target] : out_.conversions)
                if (source == from[0])
                    return refuse("two input conversions of one character");
            out_.conversions.emplace_back(from[0], to[0]);
        } else if (key == "BREAK") {
            if (cells.size() < 2 || !decode(cells[1], rules_.utf8, from))
                return false;
            // A word of the forms is never broken where it holds none of the pattern's characters.
            for (char32_t c : from)
                if (isFormCharacter(c))
                    return refuse("a break pattern of letters");
            noteLetters(from);
        } else if (key == "COMPOUNDRULE") {
            if (cells.size() < 2)
                return false;
            rules_.compoundRules = true;
            for (unsigned char c : cells[1])
                if (c != '*' && c != '?' && c != '(' && c != ')')
                    rules_.compoundRuleFlags[c] = true;
        }
        return true;
    }

    bool readAffixClass(const std::vector<std::string_view> &lines, size_t &i, bool prefix)
    {
        sawAffix_ = true;
        const std::vector<std::string_view> header = tokensOf(lines[i]);
        size_t count = 0;
        if (header.size() < 4 || header[1].size() != 1 || !parseCount(header[3], count) || i + count >= lines.size())
            return refuse("a broken affix class");
        const unsigned char flag = static_cast<unsigned char>(header[1][0]);
        AffixClass &affixClass = prefix ? rules_.prefixes[flag] : rules_.suffixes[flag];
        if (affixClass.defined)
            return refuse("an affix class defined twice");
        affixClass.defined = true;
        affixClass.cross = header[2].front() == 'Y';
        std::u32string condition;
        for (size_t row = 1; row <= count; ++row) {
            const std::vector<std::string_view> cells = tokensOf(lines[i + row]);
            if (cells.size() < 5 || cells[0] != header[0] || cells[1] != header[1])
                return refuse("a broken affix entry");
            if (cells[3].find('/') != std::string_view::npos)
                return refuse("continuation classes");
            AffixEntry entry;
            if ((cells[2] != "0" && !decode(cells[2], rules_.utf8, entry.strip)) ||
                (cells[3] != "0" && !decode(cells[3], rules_.utf8, entry.append)) ||
                !decode(cells[4], rules_.utf8, condition) || !parseCondition(condition, entry.condition))
                return refuse("an affix entry that cannot be read");
            noteLetters(entry.strip);
            noteLetters(entry.append);
            affixClass.entries.push_back(std::move(entry));
        }
        if (!prefix && affixClass.entries.size() > UINT16_MAX)
            return refuse("an affix class too large");
        for (size_t k = 0; !prefix && k < affixClass.entries.size(); ++k) {
            const AffixEntry &e = affixClass.entries[k];
            for (char32_t c = 0; c < 128; ++c) {
                const bool fits =
                    !e.condition.empty() ? e.condition.back().matches(c) : e.strip.empty() || e.strip.back() == c;
                if (fits)
                    affixClass.byLast[c].push_back(static_cast<uint16_t>(k));
            }
        }
        i += count;
        return true;
    }

    AffixRules &rules_;
    HunspellWordForms &out_;
    bool sawAffix_ = false;
    // The characters of the basic plane kept in letters so far.
    std::vector<bool> noted_ = std::vector<bool>(0x10000, false);
};

// --- The dictionary

// The word and flags of a dictionary line, split as hunspell splits it: morphological fields
// begin at a tab or at a field name of two characters after white space; "\/" is a slash of the
// word; the flags follow the first other slash that is not the line's first character.
void splitEntry(std::string_view line, std::string &scratch, std::string_view &word, std::string_view &flags,
                bool &hasFlags)
{
    std::string_view text = line;
    size_t fields = std::string_view::npos;
    for (size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
        if (colon > 3 && (text[colon - 3] == ' ' || text[colon - 3] == '\t')) {
            size_t at = colon - 3;
            while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t'))
                --at;
            fields = at == 0 ? std::string_view::npos : at + 1;
            break;
        }
    }
    const size_t tab = text.find('\t');
    if (tab != std::string_view::npos && (fields == std::string_view::npos || tab < fields))
        fields = tab + 1;
    if (fields != std::string_view::npos)
        text = text.substr(0, fields - 1);
    size_t slash = text.find('/', 1);
    if (slash != std::string_view::npos && text[slash - 1] == '\\') {
        scratch.assign(text);
        while (slash != std::string::npos && scratch[slash - 1] == '\\') {
            scratch.erase(slash - 1, 1);
            slash = scratch.find('/', slash);
        }
        text = scratch;
    }
    hasFlags = slash != std::string_view::npos;
    flags = hasFlags ? text.substr(slash + 1) : std::string_view();
    word = hasFlags ? text.substr(0, slash) : text;
}

class FormMaker {
public:
    FormMaker(const AffixRules &rules, HunspellWordForms &out) : rules_(rules), out_(out) {}

    // The entry and every form its flags make, with these bits.
    void expand(const std::u32string &word, std::string_view flags, uint8_t bits)
    {
        add(word, bits);
        const bool crossPrefixes = std::any_of(flags.begin(), flags.end(), [this](unsigned char p) {
            return rules_.prefixes[p].defined && rules_.prefixes[p].cross;
        });
        const char32_t last = word.back();
        for (unsigned char s : flags) {
            const AffixClass &suffixes = rules_.suffixes[s];
            if (!suffixes.defined)
                continue;
            const std::vector<uint16_t> *candidates = last < 128 ? &suffixes.byLast[last] : nullptr;
            const size_t count = candidates ? candidates->size() : suffixes.entries.size();
            for (size_t k = 0; k < count; ++k) {
                const AffixEntry &e = suffixes.entries[candidates ? (*candidates)[k] : k];
                if (!suffixApplies(e, word, rules_.fullStrip))
                    continue;
                std::u32string &form = scratch_;
                form.assign(word, 0, word.size() - e.strip.size());
                form += e.append;
                add(form, bits);
                if (!suffixes.cross || !crossPrefixes)
                    continue;
                const std::u32string suffixed = form;
                for (unsigned char p : flags)
                    if (rules_.prefixes[p].defined && rules_.prefixes[p].cross)
                        addPrefixed(rules_.prefixes[p], suffixed, bits);
            }
        }
        for (unsigned char p : flags)
            if (rules_.prefixes[p].defined)
                addPrefixed(rules_.prefixes[p], word, bits);
    }

private:
    void addPrefixed(const AffixClass &prefixes, const std::u32string &root, uint8_t bits)
    {
        for (const AffixEntry &e : prefixes.entries) {
            if (!prefixApplies(e, root, rules_.fullStrip))
                continue;
            std::u32string &form = scratch_;
            form.assign(e.append);
            form.append(root, e.strip.size());
            add(form, bits);
        }
    }

    void add(const std::u32string &form, uint8_t bits)
    {
        if (form.empty() || form.size() > wordform::kMaxLetters)
            return;
        char bytes[wordform::kMaxLetters];
        for (size_t i = 0; i < form.size(); ++i) {
            if (!isFormCharacter(form[i]))
                return;
            bytes[i] = static_cast<char>(form[i]);
        }
        out_.forms.add(std::string_view(bytes, form.size()), bits);
    }

    const AffixRules &rules_;
    HunspellWordForms &out_;
    std::u32string scratch_;
};

struct TextHash32 {
    size_t operator()(const std::u32string &text) const noexcept { return std::hash<std::u32string>{}(text); }
};

} // namespace wordforms

std::array<char32_t, 4> wordform::otherCasesOf(char32_t c) noexcept
{
    using wordforms::lowerOf, wordforms::upperOf;
    return {lowerOf(c), upperOf(c), upperOf(lowerOf(c)), lowerOf(upperOf(c))};
}

// --- The table of forms

WordFormTable::WordFormTable() : slots_(1024, 0) {}

void WordFormTable::reserve(size_t count)
{
    size_t wanted = slots_.size();
    while (3 * wanted < 5 * count)
        wanted *= 2;
    if (wanted == slots_.size())
        return;
    slots_.assign(wanted, 0);
    used_ = 0;
    text_.clear();
}

uint64_t WordFormTable::hash(std::string_view form) noexcept
{
    // FNV-1a, then mixed so that the top bits, kept in the slot, depend on every byte.
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : form)
        h = (h ^ c) * 0x100000001B3ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

size_t WordFormTable::find(std::string_view form, uint64_t h) const noexcept
{
    const size_t mask = slots_.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const uint64_t slot = slots_[at];
        if (slot == 0 || (tagMatches(slot, h) && lengthOf(slot) == form.size() &&
                          std::memcmp(text_.data() + offsetOf(slot), form.data(), form.size()) == 0))
            return at;
    }
}

void WordFormTable::grow()
{
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (uint64_t slot : old) {
        if (slot == 0)
            continue;
        const uint64_t h = hash(std::string_view(text_.data() + offsetOf(slot), lengthOf(slot)));
        size_t at = h & mask;
        while (slots_[at] != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void WordFormTable::add(std::string_view form, uint8_t bits)
{
    // At most three fifths full: a look-up ends soon at an empty slot.
    if (5 * (used_ + 1) > 3 * slots_.size())
        grow();
    const uint64_t h = hash(form);
    uint64_t &slot = slots_[find(form, h)];
    if (slot == 0) {
        slot = slotOf(static_cast<uint32_t>(text_.size()), form.size(), bits, h);
        text_.append(form);
        ++used_;
    } else {
        slot |= uint64_t(bits) << 40;
    }
}

uint8_t WordFormTable::bitsOf(std::string_view form) const noexcept
{
    const uint64_t slot = slots_[find(form, hash(form))];
    return slot == 0 ? 0 : bitsOf(slot);
}

// --- Making the forms

bool makeHunspellWordForms(std::string_view affix, std::string_view dictionary, HunspellWordForms &out)
{
    using namespace wordforms;
    out = HunspellWordForms();
    auto rules = std::make_unique<AffixRules>();
    AffixReader reader(*rules, out);
    if (!reader.read(affix))
        return false;
    out.utf8 = rules->utf8;
    const std::vector<std::string_view> lines = linesOf(dictionary);
    size_t count = 0;
    {
        // hunspell reads the count as a number at the line's start and wants one above 0.
        std::string_view first = lines.empty() ? std::string_view() : lines.front();
        while (!first.empty() && (first.front() == ' ' || first.front() == '\t'))
            first.remove_prefix(1);
        size_t digits = 0;
        while (digits < first.size() && digits < 7 && first[digits] >= '0' && first[digits] <= '9')
            ++digits;
        if (!parseCount(first.substr(0, digits), count) || count == 0)
            return reader.refuse("no count of entries");
    }
    bool prefixFlag[256] = {};
    for (int c = 0; c < 256; ++c)
        prefixFlag[c] = rules->prefixes[size_t(c)].defined;
    const int onlyInCompound = rules->onlyInCompound;
    auto onlyForCompounds = [onlyInCompound](std::string_view flags) {
        return onlyInCompound >= 0 && flags.find(char(onlyInCompound)) != std::string_view::npos;
    };
    // Room for the forms of a dictionary like the English ones, which make two or three a line.
    out.forms.reserve(lines.size() * 2);
    FormMaker maker(*rules, out);
    std::string scratch;
    std::string_view word, flags;
    std::u32string text;
    // The hashes of the entries' texts, one a line, and the capitalised twins hunspell adds.
    auto hashOf = [](const std::u32string &t) {
        return WordFormTable::hash(std::string_view(reinterpret_cast<const char *>(t.data()),
                                                    t.size() * sizeof(char32_t)));
    };
    std::vector<uint64_t> written;
    written.reserve(lines.size());
    struct Twin {
        std::u32string text;
        std::string flags;
    };
    std::vector<Twin> twins;
    for (size_t i = 1; i < lines.size(); ++i) {
        bool hasFlags = false;
        splitEntry(lines[i], scratch, word, flags, hasFlags);
        if (!decode(word, rules->utf8, text))
            return reader.refuse("an entry that cannot be read");
        for (unsigned char f : flags) {
            // Compounds made by the rules hold a character no word of the forms holds.
            if (rules->compoundRules && rules->compoundRuleFlags[f] &&
                std::all_of(text.begin(), text.end(), isFormCharacter))
                return reader.refuse("compounds of letters");
            // hunspell takes the first root a prefix leads to and refuses it when it is only for
            // compounds, whatever other roots there are.
            if (prefixFlag[f] && onlyForCompounds(flags))
                return reader.refuse("a prefix on an entry only for compounds");
        }
        written.push_back(hashOf(text));
        reader.noteLetters(text);
        if (text.empty())
            continue;
        if (!onlyForCompounds(flags))
            maker.expand(text, flags, wordform::kReal);
        // hunspell adds a capitalised twin of an entry in mixed case, or in upper case with
        // flags ("NASA/M" makes "Nasa's" right in "NASA'S").
        const Case kind = caseOf(text);
        if (kind == Case::kMixed || kind == Case::kMixedCapitalised || (kind == Case::kUpper && hasFlags)) {
            for (char32_t &c : text)
                c = lowerOf(c);
            text[0] = upperOf(text[0]);
            twins.push_back({text, std::string(flags)});
        }
    }
    // hunspell keeps no twin of the same text as an entry (whichever comes first, the entry's
    // flags are what remains), and of twins of one text only the first.
    std::vector<uint64_t> twinHashes;
    for (const Twin &twin : twins)
        twinHashes.push_back(hashOf(twin.text));
    std::sort(twinHashes.begin(), twinHashes.end());
    std::unordered_set<std::u32string, TextHash32> taken;
    for (size_t i = 0; i < written.size(); ++i) {
        // Only the few entries whose hash a twin shares are read again, to compare their texts.
        if (!std::binary_search(twinHashes.begin(), twinHashes.end(), written[i]))
            continue;
        bool hasFlags = false;
        splitEntry(lines[i + 1], scratch, word, flags, hasFlags);
        if (decode(word, rules->utf8, text))
            taken.insert(text);
    }
    for (const Twin &twin : twins)
        if (taken.insert(twin.text).second && !onlyForCompounds(twin.flags))
            maker.expand(twin.text, twin.flags, wordform::kTwin);
    // The cases hunspell may give a word's character, or the twins an entry's.
    std::vector<char32_t> &letters = out.letters;
    const size_t noted = letters.size();
    for (size_t i = 0; i < noted; ++i)
        for (char32_t c : wordform::otherCasesOf(letters[i]))
            letters.push_back(c);
    std::sort(letters.begin(), letters.end());
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    return true;
}

} // namespace vtl
