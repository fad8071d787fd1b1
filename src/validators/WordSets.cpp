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
    WordSets();

    WordSet topLevelDomains;
    WordSet cssPropertyNames;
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

WordSets::WordSets()
{
    fillWordSet(cssPropertyNames, wordlists::kCssPropertyNames, wordlists::kCssPropertyNameCount);
    metaNames.reserve(wordlists::kMetaNameCount);
    for (size_t i = 0; i < wordlists::kMetaNameCount; ++i)
        metaNames.insert(lowerCasedCopy(wordlists::kMetaNames[i]));
    fillWordSet(domNames, wordlists::kDomNames, wordlists::kDomNameCount);
    fillWordSet(topLevelDomains, wordlists::kTopLevelDomains, wordlists::kTopLevelDomainCount);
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
