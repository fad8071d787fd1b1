/*
 * Tests font-family names against two kinds of data: four large word sets, kept together in one
 * lazily built object, and short constant arrays that are scanned from front to back. The sets are
 * asked with lower-cased text, while the array tests ignore case themselves and take the name as
 * it is. isKnownFontFamilyName joins both kinds and, when nothing matches, strips style words and
 * tries the shorter name once. The set tests share g_sets, which buildFontNameSets can fill ahead
 * of the first question and releaseFontNameSets gives up.
 */
#include "validators/FontNames.h"

#include "core/CharClass.h"
#include "core/LazyObject.h"
#include "core/StrStoreW.h"
#include "validators/FontNames_lists.h"
#include "validators/WordSet.h"

#include <string>

namespace vtl {

namespace {

// The constructor fills the four sets in one go, so the first question about any one of them pays
// for building the others too.
struct FontNameSets {
    FontNameSets()
    {
        fillWordSet(cursive, wordlists::kCursiveFontNames);
        fillWordSet(otherKnown, wordlists::kOtherKnownFontNames);
        fillWordSet(serif, wordlists::kSerifFontNames);
        fillWordSet(sansSerif, wordlists::kSansSerifFontNames);
    }

    WordSet cursive;
    WordSet otherKnown;
    WordSet serif;
    WordSet sansSerif;
};

// Built by the first test that asks, possibly while the library loads, before this file's
// static objects would be.
constinit LazyObject<FontNameSets> g_sets;

// Takes a pointer to member rather than a reference to a set, because a set exists only once get()
// has built the object that holds it. The reference from get() is used at once and not kept. The
// text must already be lower case.
bool contains(WordSet FontNameSets::*set, std::u16string_view lowered)
{
    return wordSetHas(g_sets.get().*set, lowered);
}

// Compared ignoring case, in this order.
constexpr std::u16string_view kMonospaceNames[] = {u"monospace",
                                                   u"andale mono",
                                                   u"andale mono ipa",
                                                   u"bitstream vera sans mono",
                                                   u"bitstream vera sans mono bold",
                                                   u"bitstream vera sans mono bold oblique",
                                                   u"bitstream vera sans mono oblique",
                                                   u"consolas",
                                                   u"courier",
                                                   u"courier new",
                                                   u"dejavu sans mono",
                                                   u"fixed",
                                                   u"freemono",
                                                   u"liberation mono",
                                                   u"lucida console",
                                                   u"lucida typewriter",
                                                   u"luxi mono",
                                                   u"menlo",
                                                   u"monaco",
                                                   u"monotype.com",
                                                   u"nimbus mono l",
                                                   u"noto mono",
                                                   u"ocr a extended",
                                                   u"oxygenmono-regular",
                                                   u"terminal",
                                                   u"ubuntu monospace",
                                                   u"vera sans mono",
                                                   u"anonymous pro",
                                                   u"cousine",
                                                   u"cutive mono",
                                                   u"fira mono",
                                                   u"ibm plex mono",
                                                   u"inconsolata",
                                                   u"nanum gothic coding",
                                                   u"nova mono",
                                                   u"overpass mono",
                                                   u"oxygen mono",
                                                   u"pt mono",
                                                   u"roboto mono",
                                                   u"share tech mono",
                                                   u"source code pro",
                                                   u"space mono",
                                                   u"ubuntu mono",
                                                   u"vt323"};
// "fantasy" is an entry itself, so the generic family name passes this list as well as
// isGenericFontFamily; "monospace" does the same in the list above.
constexpr std::u16string_view kSymbolAndFantasyNames[] = {
    u"dashicons",          u"etmodules", u"fantasy",   u"itc zapf dingbats", u"klingon",   u"monotype sorts",
    u"standard symbols l", u"symbol",    u"ventilate", u"webdings",          u"wingdings", u"zapf dingbats"};

// The whole name has to equal an entry: "Courier New" is found, "Courier New Bold" is not. Callers
// that want style words ignored must strip them first.
template <size_t N>
bool inListNoCase(const std::u16string_view (&list)[N], std::u16string_view name) noexcept
{
    for (std::u16string_view entry : list)
        if (cc::equalsNoCase(entry, name))
            return true;
    return false;
}

} // namespace

bool isMonospaceFontName(std::u16string_view name) noexcept
{
    return inListNoCase(kMonospaceNames, name);
}

bool isFantasyFontName(std::u16string_view name) noexcept
{
    return inListNoCase(kSymbolAndFantasyNames, name);
}

bool isGenericFontFamily(std::u16string_view name) noexcept
{
    static constexpr std::u16string_view kGenericFamilies[] = {
        u"serif", u"sans-serif", u"cursive",  u"fantasy",       u"monospace",    u"emoji",     u"fangsong",
        u"math",  u"system-ui",  u"ui-serif", u"ui-sans-serif", u"ui-monospace", u"ui-rounded"};
    return inListNoCase(kGenericFamilies, name);
}

bool isSystemFontName(std::u16string_view name) noexcept
{
    // The first test looks at the beginning only, so "-apple-system-body" passes; the second needs
    // the whole name.
    return cc::startsWithNoCase(name, u"-apple-system") || cc::equalsNoCase(name, u"BlinkMacSystemFont");
}

bool isGenericOrSystemFontValue(const StrStoreW *value) noexcept
{
    // The null test has to stand first, since the later tests read through the pointer.
    return value && !value->view().empty() && (isGenericFontFamily(value->view()) || isSystemFontName(value->view()));
}

void buildFontNameSets()
{
    // Called only for its effect of building the sets; the returned reference is not needed.
    g_sets.get();
}

void releaseFontNameSets() noexcept
{
    g_sets.release();
}

bool isCursiveFontNameLower(std::u16string_view lowered)
{
    return contains(&FontNameSets::cursive, lowered);
}
bool isOtherKnownFontNameLower(std::u16string_view lowered)
{
    return contains(&FontNameSets::otherKnown, lowered);
}
bool isSerifFontNameLower(std::u16string_view lowered)
{
    return contains(&FontNameSets::serif, lowered);
}
bool isSansSerifFontNameLower(std::u16string_view lowered)
{
    return contains(&FontNameSets::sansSerif, lowered);
}

bool isCursiveFontName(std::u16string_view text)
{
    // The lower-cased copy is a temporary that lives until the whole return expression is done, so
    // the view made from it stays valid during the look-up. The three functions below rely on the
    // same.
    return isCursiveFontNameLower(lowerCasedCopy(text));
}
bool isOtherKnownFontName(std::u16string_view text)
{
    return isOtherKnownFontNameLower(lowerCasedCopy(text));
}
bool isSerifFontName(std::u16string_view text)
{
    return isSerifFontNameLower(lowerCasedCopy(text));
}
bool isSansSerifFontName(std::u16string_view text)
{
    return isSansSerifFontNameLower(lowerCasedCopy(text));
}

// Tries the name as given, then once more without its style words. If no set holds "Consolas Bold
// Italic" as it stands, the first pass fails, stripping leaves "Consolas", and the second pass
// finds that in the monospace list.
bool isKnownFontFamilyName(std::u16string_view name, uint32_t flags)
{
    // One copy serves the four set tests; the list tests below ignore case and get the name
    // itself.
    const std::u16string lowered = lowerCasedCopy(name);
    if (isSerifFontNameLower(lowered) || isSansSerifFontNameLower(lowered) || isCursiveFontNameLower(lowered) ||
        isOtherKnownFontNameLower(lowered) || isMonospaceFontName(name) || isFantasyFontName(name) ||
        isSystemFontName(name) || isGenericFontFamily(name))
        return true;
    // Flag 1 marks the second pass, or a caller that wants no stripping, and ends the search here.
    if (flags & 1)
        return false;
    // The view cannot be shortened in place by the suffix function, so it works on an own string,
    // which outlives the nested call that reads it.
    StrStoreW bare(name);
    stripFontStyleSuffixes(&bare);
    // Setting flag 1 limits the recursion to one level. A name without any suffix is merely tested
    // again, with the same result.
    return isKnownFontFamilyName(bare.view(), flags | 1);
}

void addFontSpellingHints(StrStoreW &joinedNames)
{
    // The quotes belong to the search text: "sans" with its closing quote does not match inside
    // "sans-serif". The correct names in the hints are quoted too, but none equals a search text,
    // so an inserted hint is never taken for a misspelling in a later round.
    static constexpr struct {
        const char16_t *quotedName;
        const char16_t *hint;
    } kHints[] = {
        {u"\"ariel\"", u" (should this be \"Arial\"?)"},
        {u"\"Hevletica\"", u" (should this be \"Helvetica\"?)"},
        {u"\"Helvitica\"", u" (should this be \"Helvetica\"?)"},
        {u"\"san-serif\"", u" (should this be \"sans-serif\"?)"},
        {u"\"sans\"", u" (should this be \"sans-serif\"?)"},
        {u"\"trebuchet\"", u" (should this be \"Trebuchet MS\"?)"},
    };
    for (const auto &h : kHints)
        joinedNames.insertAfterNoCase(h.hint, h.quotedName);
}

void stripFontStyleSuffixes(StrStoreW *name)
{
    if (!name)
        return;
    // Stops at the first suffix that comes off, so each call removes one word group at most. A
    // call that finds nothing does not keep the next ones from running.
    auto removeFirst = [name](std::initializer_list<const char16_t *> suffixes) {
        for (const char16_t *suffix : suffixes)
            if (name->removeSuffixNoCase(suffix))
                return;
    };
    // The three calls work inward from the end, so their order decides what can be removed. "Foo
    // Condensed Bold Italic" becomes "Foo", but "Foo Bold Condensed" loses only its last word and
    // becomes "Foo Bold", because the weight step has already passed.
    removeFirst({u" regular", u" italic"});
    // The leading space in each suffix keeps " bold" from matching the end of "Semibold".
    removeFirst({u" thin", u" light", u" medium", u" semibold", u" bold", u" extrabold", u" black"});
    // The longer suffix must come first; otherwise "Foo Extra Condensed" would be left as "Foo
    // Extra".
    removeFirst({u" extra condensed", u" condensed"});
}

} // namespace vtl
