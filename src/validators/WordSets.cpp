#include "validators/WordSets.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/LazyObject.h"
#include "validators/FontNames.h"
#include "validators/WordSets_lists.h"

#include <string>
#include <unordered_set>

namespace vtl {

namespace {

using WordSet = std::unordered_set<std::u16string>;

// Built at library load, possibly before this file's static objects would be.
constinit LazyObject<WordSet> g_topLevelDomains;

bool containsLowerCased(const WordSet *set, std::u16string_view text)
{
    if (text.empty() || !set || set->empty())
        return false;
    std::u16string probe(text);
    for (char16_t &c : probe)
        c = cc::toLower(c);
    return set->contains(probe);
}

} // namespace

void buildWordSets()
{
    // The top-level domains go in last: their set tells whether the sets were built already.
    if (g_topLevelDomains.peek())
        throw Exception(u"2018081400");
    buildFontNameSets();
    WordSet &domains = g_topLevelDomains.get();
    domains.reserve(wordlists::kTopLevelDomainCount);
    for (size_t i = 0; i < wordlists::kTopLevelDomainCount; ++i)
        domains.emplace(wordlists::kTopLevelDomains[i]);
}

void releaseWordSets() noexcept
{
    g_topLevelDomains.release();
    releaseFontNameSets();
}

bool isKnownTopLevelDomain(std::u16string_view text)
{
    return containsLowerCased(g_topLevelDomains.peek(), text);
}

} // namespace vtl
