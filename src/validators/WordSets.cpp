#include "validators/WordSets.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/LazyObject.h"
#include "validators/FontNames.h"
#include "validators/WordSet.h"
#include "validators/WordSets_lists.h"

#include <string>

namespace vtl {

namespace {

struct WordSets {
    WordSet topLevelDomains;
    WordSet cssPropertyNames;
    WordSet metaNames;
    WordSet domNames;
};

// Built at library load, possibly before this file's static objects would be.
constinit LazyObject<WordSets> g_sets;

bool containsLowerCased(const WordSet *set, std::u16string_view text)
{
    if (text.empty() || !set || set->empty())
        return false;
    return wordSetHas(*set, lowerCasedCopy(text));
}

} // namespace

void fillWordSet(WordSet &set, const std::u16string_view *names, size_t count)
{
    set.reserve(count);
    for (size_t i = 0; i < count; ++i)
        set.emplace(names[i]);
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
    return !lowered.empty() && set.contains(std::u16string(lowered));
}

void buildWordSets()
{
    // The top-level domains go in last: their set tells whether the sets were built already.
    if (g_sets.peek() && !g_sets.peek()->topLevelDomains.empty())
        throw Exception(u"2018081400");
    WordSets &sets = g_sets.get();
    fillWordSet(sets.cssPropertyNames, wordlists::kCssPropertyNames, wordlists::kCssPropertyNameCount);
    buildFontNameSets();
    sets.metaNames.reserve(wordlists::kMetaNameCount);
    for (size_t i = 0; i < wordlists::kMetaNameCount; ++i)
        sets.metaNames.insert(lowerCasedCopy(wordlists::kMetaNames[i]));
    fillWordSet(sets.domNames, wordlists::kDomNames, wordlists::kDomNameCount);
    fillWordSet(sets.topLevelDomains, wordlists::kTopLevelDomains, wordlists::kTopLevelDomainCount);
}

void releaseWordSets() noexcept
{
    g_sets.release();
    releaseFontNameSets();
}

bool isKnownTopLevelDomain(std::u16string_view text)
{
    const WordSets *sets = g_sets.peek();
    return containsLowerCased(sets ? &sets->topLevelDomains : nullptr, text);
}

bool isCssPropertyName(std::u16string_view text)
{
    const WordSets *sets = g_sets.peek();
    return containsLowerCased(sets ? &sets->cssPropertyNames : nullptr, text);
}

bool isKnownMetaName(std::u16string_view text)
{
    const WordSets *sets = g_sets.peek();
    return containsLowerCased(sets ? &sets->metaNames : nullptr, text);
}

bool isDomPropertyName(std::u16string_view text)
{
    const WordSets *sets = g_sets.peek();
    return sets && wordSetHas(sets->domNames, text);
}

} // namespace vtl
