#include "validators/FontNames.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "validators/FontNames_lists.h"
#include "validators/WordSet.h"

#include <string>

namespace vtl {

namespace {

WordSet g_cursive;
WordSet g_otherKnown;
WordSet g_serif;
WordSet g_sansSerif;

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
    fillWordSet(g_cursive, wordlists::kCursiveFontNames, wordlists::kCursiveFontNameCount);
    fillWordSet(g_otherKnown, wordlists::kOtherKnownFontNames, wordlists::kOtherKnownFontNameCount);
    fillWordSet(g_serif, wordlists::kSerifFontNames, wordlists::kSerifFontNameCount);
    fillWordSet(g_sansSerif, wordlists::kSansSerifFontNames, wordlists::kSansSerifFontNameCount);
}

void releaseFontNameSets() noexcept
{
    g_cursive = WordSet();
    g_otherKnown = WordSet();
    g_serif = WordSet();
    g_sansSerif = WordSet();
}

bool isCursiveFontNameLower(std::u16string_view lowered) { return wordSetHas(g_cursive, lowered); }
bool isOtherKnownFontNameLower(std::u16string_view lowered) { return wordSetHas(g_otherKnown, lowered); }
bool isSerifFontNameLower(std::u16string_view lowered) { return wordSetHas(g_serif, lowered); }
bool isSansSerifFontNameLower(std::u16string_view lowered) { return wordSetHas(g_sansSerif, lowered); }

bool isCursiveFontName(std::u16string_view text) { return isCursiveFontNameLower(lowerCasedCopy(text)); }
bool isOtherKnownFontName(std::u16string_view text) { return isOtherKnownFontNameLower(lowerCasedCopy(text)); }
bool isSerifFontName(std::u16string_view text) { return isSerifFontNameLower(lowerCasedCopy(text)); }
bool isSansSerifFontName(std::u16string_view text) { return isSansSerifFontNameLower(lowerCasedCopy(text)); }

bool isKnownFontFamilyName(std::u16string_view name, uint32_t flags)
{
    const std::u16string lowered = lowerCasedCopy(name);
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
