#include "validators/WordSets.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/LazyObject.h"
#include "validators/FontNames.h"
#include "validators/WordSet.h"
#include "validators/WordSets_lists.h"

#include <string>
#include <vector>

namespace vtl {

namespace {

// Each set is built by the first test that reads it: a document that asks none (JSON, a script)
// never pays for them, and a page with one meta name pays for that list alone. Made on first use,
// possibly while the library loads, before this file's static objects.
template <const WordTable &Names>
struct ListedSet {
    ListedSet() { fillWordSet(words, Names); }
    WordSet words;
};

struct MetaNameSet {
    MetaNameSet();
    // The meta names lower-cased, which words views.
    std::vector<std::u16string> lowered;
    WordSet words;
};

constinit LazyObject<ListedSet<wordlists::kTopLevelDomains>> g_topLevelDomains;
constinit LazyObject<ListedSet<wordlists::kCssPropertyNames>> g_cssPropertyNames;
constinit LazyObject<MetaNameSet> g_metaNames;
constinit LazyObject<ListedSet<wordlists::kDomNames>> g_domNames;

bool containsLowerCased(const WordSet *set, std::u16string_view text)
{
    if (text.empty() || !set || set->empty())
        return false;
    return wordSetHas(*set, lowerCasedCopy(text));
}

} // namespace

void fillWordSet(WordSet &set, const WordTable &names)
{
    set.reserve(names.size());
    for (std::u16string_view name : names)
        set.insert(name);
}

std::u16string lowerCasedCopy(std::u16string_view text)
{
    std::u16string copy(text);
    for (char16_t &c : copy)
        c = cc::toLower(c);
    return copy;
}

bool wordSetHas(const WordSet &set, std::u16string_view lowered)
{
    return !lowered.empty() && set.contains(lowered);
}

MetaNameSet::MetaNameSet()
{
    // Reserved first: the set views the texts where they stay.
    lowered.reserve(wordlists::kMetaNames.size());
    words.reserve(wordlists::kMetaNames.size());
    for (std::u16string_view name : wordlists::kMetaNames)
        words.insert(lowered.emplace_back(lowerCasedCopy(name)));
}

void buildWordSets()
{
    if (g_topLevelDomains.peek() || g_cssPropertyNames.peek() || g_metaNames.peek() || g_domNames.peek())
        throw Exception(u"2018081400");
    g_topLevelDomains.get();
    g_cssPropertyNames.get();
    g_metaNames.get();
    g_domNames.get();
    buildFontNameSets();
}

void releaseWordSets() noexcept
{
    g_topLevelDomains.release();
    g_cssPropertyNames.release();
    g_metaNames.release();
    g_domNames.release();
    releaseFontNameSets();
}

bool isKnownTopLevelDomain(std::u16string_view text)
{
    return containsLowerCased(&g_topLevelDomains.get().words, text);
}

bool isCssPropertyName(std::u16string_view text)
{
    return containsLowerCased(&g_cssPropertyNames.get().words, text);
}

bool isKnownMetaName(std::u16string_view text)
{
    return containsLowerCased(&g_metaNames.get().words, text);
}

bool isDomPropertyName(std::u16string_view text)
{
    return wordSetHas(g_domNames.get().words, text);
}

} // namespace vtl
