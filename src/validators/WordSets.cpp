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

struct WordSets {
    WordSets();

    WordSet topLevelDomains;
    WordSet cssPropertyNames;
    // The meta names lower-cased, which metaNames views.
    std::vector<std::u16string> loweredMetaNames;
    WordSet metaNames;
    WordSet domNames;
};

// Built by the first test that asks: a document that asks none (JSON, a script) never pays for
// them. Made on first use, possibly while the library loads, before this file's static objects.
constinit LazyObject<WordSets> g_sets;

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

WordSets::WordSets()
{
    fillWordSet(cssPropertyNames, wordlists::kCssPropertyNames);
    // Reserved first: the set views the texts where they stay.
    loweredMetaNames.reserve(wordlists::kMetaNames.size());
    metaNames.reserve(wordlists::kMetaNames.size());
    for (std::u16string_view name : wordlists::kMetaNames)
        metaNames.insert(loweredMetaNames.emplace_back(lowerCasedCopy(name)));
    fillWordSet(domNames, wordlists::kDomNames);
    fillWordSet(topLevelDomains, wordlists::kTopLevelDomains);
}

void buildWordSets()
{
    if (g_sets.peek())
        throw Exception(u"2018081400");
    g_sets.get();
    buildFontNameSets();
}

void releaseWordSets() noexcept
{
    g_sets.release();
    releaseFontNameSets();
}

bool isKnownTopLevelDomain(std::u16string_view text)
{
    return containsLowerCased(&g_sets.get().topLevelDomains, text);
}

bool isCssPropertyName(std::u16string_view text)
{
    return containsLowerCased(&g_sets.get().cssPropertyNames, text);
}

bool isKnownMetaName(std::u16string_view text)
{
    return containsLowerCased(&g_sets.get().metaNames, text);
}

bool isDomPropertyName(std::u16string_view text)
{
    return wordSetHas(g_sets.get().domNames, text);
}

} // namespace vtl
