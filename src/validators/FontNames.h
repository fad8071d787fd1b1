// The font-family names the engine knows: four sets (cursive, other known, serif, sans-serif)
// filled by the first test that reads them, two short lists (monospace, symbol and fantasy),
// and the test that a font list's item names a known family.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class StrStoreW;

// Called by buildWordSets and releaseWordSets only.
void buildFontNameSets();
void releaseFontNameSets() noexcept;

// Each test lower-cases a copy of the text; an empty text gives false.
bool isCursiveFontName(std::u16string_view text);
bool isOtherKnownFontName(std::u16string_view text);
bool isSerifFontName(std::u16string_view text);
bool isSansSerifFontName(std::u16string_view text);
// The same for a name the caller has already lower-cased, so that one copy serves all four.
bool isCursiveFontNameLower(std::u16string_view lowered);
bool isOtherKnownFontNameLower(std::u16string_view lowered);
bool isSerifFontNameLower(std::u16string_view lowered);
bool isSansSerifFontNameLower(std::u16string_view lowered);

// The 44 monospace typefaces and the 12 fantasy (symbol) typefaces, ignoring case.
bool isMonospaceFontName(std::u16string_view name) noexcept;
bool isFantasyFontName(std::u16string_view name) noexcept;
// One of the generic families of CSS (serif, sans-serif, cursive, fantasy, monospace, emoji,
// fangsong, math, system-ui and the ui-serif, ui-sans-serif, ui-monospace and ui-rounded of the
// system's interface), ignoring case.
bool isGenericFontFamily(std::u16string_view name) noexcept;
// A system font: a name that begins with "-apple-system", or "BlinkMacSystemFont", ignoring case.
bool isSystemFontName(std::u16string_view name) noexcept;
// A non-empty value that is a generic family or a system font; false for none.
bool isGenericOrSystemFontValue(const StrStoreW *value) noexcept;

// A name of one of the sets or lists, or a system font ("-apple-system...", BlinkMacSystemFont).
// Without flag 1 a name that is none of them is tried once more with its style, weight and width
// words taken off ("Georgia Light Italic" is Georgia).
bool isKnownFontFamilyName(std::u16string_view name, uint32_t flags);

// After the first quoted misspelt name of a joined list ("ariel", "Hevletica", "Helvitica",
// "san-serif", "sans", "trebuchet", quotes included, ignoring case), the name it may stand for.
void addFontSpellingHints(StrStoreW &joinedNames);

// Takes off at most one style word (" regular", else " italic"), then one weight word (" thin",
// " light", " medium", " semibold", " bold", " extrabold", " black"), then one width word
// (" extra condensed", else " condensed"), each at the end of the text ignoring case. Null: nothing.
void stripFontStyleSuffixes(StrStoreW *name);

} // namespace vtl
