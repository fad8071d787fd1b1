#include "validators/FontNames.h"

#include "core/CharClass.h"
#include "core/LazyObject.h"
#include "core/StrStoreW.h"
#include "validators/FontNames_lists.h"

#include <string>
#include <unordered_set>

namespace vtl {

namespace {

using WordSet = std::unordered_set<std::u16string>;

struct FontNameSets {
    WordSet cursive;
    WordSet otherKnown;
    WordSet serif;
    WordSet sansSerif;
};

// Built at library load, possibly before this file's static objects would be.
constinit LazyObject<FontNameSets> g_sets;

void fill(WordSet &set, const std::u16string_view *names, size_t count)
{
    set.reserve(count);
    for (size_t i = 0; i < count; ++i)
        set.emplace(names[i]);
}

std::u16string lowerCased(std::u16string_view text)
{
    std::u16string copy(text);
    for (char16_t &c : copy)
        c = cc::toLower(c);
    return copy;
}

// False before the sets are built.
bool contains(WordSet FontNameSets::*set, std::u16string_view lowered)
{
    const FontNameSets *sets = g_sets.peek();
    return sets && !lowered.empty() && (sets->*set).contains(std::u16string(lowered));
}

// Compared ignoring case, in this order.
constexpr std::u16string_view kMonospaceNames[] = {
    u"monospace", u"andale mono", u"andale mono ipa", u"bitstream vera sans mono", u"bitstream vera sans mono bold",
    u"bitstream vera sans mono bold oblique", u"bitstream vera sans mono oblique", u"consolas", u"courier",
    u"courier new", u"dejavu sans mono", u"fixed", u"freemono", u"liberation mono", u"lucida console",
    u"lucida typewriter", u"luxi mono", u"menlo", u"monaco", u"monotype.com", u"nimbus mono l", u"noto mono",
    u"ocr a extended", u"oxygenmono-regular", u"terminal", u"ubuntu monospace", u"vera sans mono", u"anonymous pro",
    u"cousine", u"cutive mono", u"fira mono", u"ibm plex mono", u"inconsolata", u"nanum gothic coding", u"nova mono",
    u"overpass mono", u"oxygen mono", u"pt mono", u"roboto mono", u"share tech mono", u"source code pro",
    u"space mono", u"ubuntu mono", u"vt323"};
constexpr std::u16string_view kSymbolAndFantasyNames[] = {
    u"dashicons", u"etmodules", u"fantasy", u"itc zapf dingbats", u"klingon", u"monotype sorts",
    u"standard symbols l", u"symbol", u"ventilate", u"webdings", u"wingdings", u"zapf dingbats"};

template <size_t N>
bool inListNoCase(const std::u16string_view (&list)[N], std::u16string_view name)
{
    for (std::u16string_view entry : list)
        if (cc::equalsNoCase(entry, name))
            return true;
    return false;
}

bool isSystemFontName(std::u16string_view name)
{
    return cc::startsWithNoCase(name, u"-apple-system") || cc::equalsNoCase(name, u"BlinkMacSystemFont");
}

} // namespace

void buildFontNameSets()
{
    FontNameSets &sets = g_sets.get();
    fill(sets.cursive, wordlists::kCursiveFontNames, wordlists::kCursiveFontNameCount);
    fill(sets.otherKnown, wordlists::kOtherKnownFontNames, wordlists::kOtherKnownFontNameCount);
    fill(sets.serif, wordlists::kSerifFontNames, wordlists::kSerifFontNameCount);
    fill(sets.sansSerif, wordlists::kSansSerifFontNames, wordlists::kSansSerifFontNameCount);
}

void releaseFontNameSets() noexcept
{
    g_sets.release();
}

bool isCursiveFontNameLower(std::u16string_view lowered) { return contains(&FontNameSets::cursive, lowered); }
bool isOtherKnownFontNameLower(std::u16string_view lowered) { return contains(&FontNameSets::otherKnown, lowered); }
bool isSerifFontNameLower(std::u16string_view lowered) { return contains(&FontNameSets::serif, lowered); }
bool isSansSerifFontNameLower(std::u16string_view lowered) { return contains(&FontNameSets::sansSerif, lowered); }

bool isCursiveFontName(std::u16string_view text) { return isCursiveFontNameLower(lowerCased(text)); }
bool isOtherKnownFontName(std::u16string_view text) { return isOtherKnownFontNameLower(lowerCased(text)); }
bool isSerifFontName(std::u16string_view text) { return isSerifFontNameLower(lowerCased(text)); }
bool isSansSerifFontName(std::u16string_view text) { return isSansSerifFontNameLower(lowerCased(text)); }

bool isKnownFontFamilyName(std::u16string_view name, uint32_t flags)
{
    const std::u16string lowered = lowerCased(name);
    if (isSerifFontNameLower(lowered) || isSansSerifFontNameLower(lowered) || isCursiveFontNameLower(lowered) ||
        isOtherKnownFontNameLower(lowered) || inListNoCase(kMonospaceNames, name) ||
        inListNoCase(kSymbolAndFantasyNames, name) || isSystemFontName(name))
        return true;
    if (flags & 1)
        return false;
    StrStoreW bare(name);
    stripFontStyleSuffixes(&bare);
    return isKnownFontFamilyName(bare.view(), flags | 1);
}

void stripFontStyleSuffixes(StrStoreW *name)
{
    if (!name)
        return;
    auto removeFirst = [name](std::initializer_list<const char16_t *> suffixes) {
        for (const char16_t *suffix : suffixes)
            if (name->removeSuffixNoCase(suffix))
                return;
    };
    removeFirst({u" regular", u" italic"});
    removeFirst({u" thin", u" light", u" medium", u" semibold", u" bold", u" extrabold", u" black"});
    removeFirst({u" extra condensed", u" condensed"});
}

} // namespace vtl
