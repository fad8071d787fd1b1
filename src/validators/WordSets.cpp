#include "validators/WordSets.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "validators/FontNames.h"
#include "validators/WordSet.h"
#include "validators/WordSets_lists.h"

#include <string>

namespace vtl {

namespace {

WordSet g_topLevelDomains;
WordSet g_cssPropertyNames;

bool containsLowerCased(const WordSet &set, std::u16string_view text)
{
    return !text.empty() && !set.empty() && wordSetHas(set, lowerCasedCopy(text));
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
    if (!g_topLevelDomains.empty())
        throw Exception(u"2018081400");
    fillWordSet(g_cssPropertyNames, wordlists::kCssPropertyNames, wordlists::kCssPropertyNameCount);
    buildFontNameSets();
    fillWordSet(g_topLevelDomains, wordlists::kTopLevelDomains, wordlists::kTopLevelDomainCount);
}

void releaseWordSets() noexcept
{
    g_topLevelDomains = WordSet();
    g_cssPropertyNames = WordSet();
    releaseFontNameSets();
}

bool isKnownTopLevelDomain(std::u16string_view text)
{
    return containsLowerCased(g_topLevelDomains, text);
}

bool isCssPropertyName(std::u16string_view text)
{
    return containsLowerCased(g_cssPropertyNames, text);
}

} // namespace vtl
