/*
 * Decides whether a text can stand as a language code and, if not, picks a sentence of advice.
 * Two-letter codes are looked up by a plain scan of an array, three-letter codes by binary search
 * in a packed character table. isLanguageCodeAcceptable tries the "x-" and "i-" forms, then the
 * two lengths in turn, and reaches the advice only when these have failed. The tables are constant
 * and nothing is kept between calls.
 */
#include "validators/LanguageCodes.h"

#include "core/CharClass.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vtl {

namespace {

#include "validators/generated/Iso639Codes.inc"

// The table is one run of characters, three to a code without separators, plus the closing null.
// The binary search depends on this layout and also on ascending order, which this check does not
// cover.
static_assert(sizeof(kIso639Codes) == kIso639CodeCount * 3 + 1);

constexpr std::u16string_view kTwoLetterCodes[] = {
    u"aa", u"ab", u"ae", u"af", u"ak", u"am", u"an", u"ar", u"as", u"av", u"ay", u"az", u"ba", u"be", u"bg", u"bh",
    u"bi", u"bm", u"bn", u"bo", u"br", u"bs", u"ca", u"ce", u"ch", u"co", u"cr", u"cs", u"cu", u"cv", u"cy", u"da",
    u"de", u"dv", u"dz", u"ee", u"el", u"en", u"eo", u"es", u"et", u"eu", u"fa", u"ff", u"fi", u"fj", u"fo", u"fr",
    u"fy", u"ga", u"gd", u"gl", u"gn", u"gu", u"gv", u"ha", u"he", u"hi", u"ho", u"hr", u"ht", u"hu", u"hy", u"hz",
    u"ia", u"id", u"ie", u"ig", u"ii", u"ik", u"io", u"is", u"it", u"iu", u"ja", u"jv", u"ka", u"kg", u"ki", u"kj",
    u"kk", u"kl", u"km", u"kn", u"ko", u"kr", u"ks", u"ku", u"kv", u"kw", u"ky", u"la", u"lb", u"lg", u"li", u"ln",
    u"lo", u"lt", u"lu", u"lv", u"mg", u"mh", u"mi", u"mk", u"ml", u"mn", u"mr", u"ms", u"mt", u"my", u"na", u"nb",
    u"nd", u"ne", u"ng", u"nl", u"nn", u"no", u"nr", u"nv", u"ny", u"oc", u"oj", u"om", u"or", u"os", u"pa", u"pi",
    u"pl", u"ps", u"pt", u"qu", u"rm", u"rn", u"ro", u"ru", u"rw", u"sa", u"sc", u"sd", u"se", u"sg", u"sh", u"si",
    u"sk", u"sl", u"sm", u"sn", u"so", u"sq", u"sr", u"ss", u"st", u"su", u"sv", u"sw", u"ta", u"te", u"tg", u"th",
    u"ti", u"tk", u"tl", u"tn", u"to", u"tr", u"ts", u"tt", u"tw", u"ty", u"ug", u"uk", u"ur", u"uz", u"ve", u"vi",
    u"vo", u"wa", u"wo", u"xh", u"yi", u"yo", u"za", u"zh", u"zu"};
static_assert(std::size(kTwoLetterCodes) == 185);

// The code's letters lower-cased into out; false when one is no ASCII letter.
template <size_t N>
bool lowerLetters(std::u16string_view code, std::array<char, N> &out) noexcept
{
    // An exact length keeps both the reads from code and the writes to out within bounds.
    if (code.size() != N)
        return false;
    for (size_t i = 0; i < N; ++i) {
        if (!cc::isAsciiLetter(code[i]))
            return false;
        // The cast loses nothing, as the unit has just been found to be an ASCII letter. When a
        // later unit fails, out is left partly filled, so it may be used only after a true result.
        out[i] = static_cast<char>(cc::asciiLower(code[i]));
    }
    return true;
}

// The code is followed by the end of the text or by "-" and at least one more character.
bool endsCode(std::u16string_view text, size_t length) noexcept
{
    // The text must have at least length units. With length 2, "en" and "en-US" pass; "en-" fails
    // because its size 3 is not above 3, and "eng" fails on the "g".
    return text.size() == length || (text[length] == u'-' && text.size() > length + 1);
}

// Looser than endsCode: a lone "-" after the code is enough, so "iw-" still gets the advice for
// "iw". The size comparison comes first to keep the index in range.
bool startsWithTag(std::u16string_view text, std::u16string_view code) noexcept
{
    return cc::startsWithNoCase(text, code) && (text.size() == code.size() || text[code.size()] == u'-');
}

} // namespace

bool isTwoLetterLanguageCode(std::u16string_view code) noexcept
{
    if (code.size() != 2)
        return false;
    return std::any_of(std::begin(kTwoLetterCodes), std::end(kTwoLetterCodes),
                       [code](std::u16string_view entry) { return cc::equalsNoCase(code, entry); });
}

bool isThreeLetterLanguageCode(std::u16string_view code) noexcept
{
    std::array<char, 3> wanted{};
    if (!lowerLetters(code, wanted))
        return false;
    const std::string_view wantedView(wanted.data(), 3);
    // The bounds are signed because high becomes -1 when the wanted code sorts before the first
    // entry.
    int low = 0;
    int high = kIso639CodeCount - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        // Entry number middle starts at three times its index: entry 10 takes characters 30 to 32.
        // A negative order means that the entry sorts before the wanted code, so the search moves
        // up.
        const int order = std::string_view(kIso639Codes + 3 * middle, 3).compare(wantedView);
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return false;
}

bool isLanguageCodeAcceptable(std::u16string_view text, StrStoreW *advice)
{
    // The size test refuses a bare "x-" or "i-"; whatever follows the prefix is accepted.
    if (text.size() > 2 && (cc::startsWithNoCase(text, u"x-") || cc::startsWithNoCase(text, u"i-")))
        return true;
    if (text.size() >= 2 && isTwoLetterLanguageCode(text.substr(0, 2)) && endsCode(text, 2))
        return true;
    // A three-letter code may begin with a two-letter one. It fails endsCode above on its third
    // letter and gets its own test here.
    if (text.size() >= 3 && isThreeLetterLanguageCode(text.substr(0, 3)) && endsCode(text, 3))
        return true;
    // From here on the result is false in any case; only the wording is left to choose. An
    // accepted text never gets this far, so advice then keeps what it held.
    if (!advice)
        return false;
    if (startsWithTag(text, u"iw"))
        *advice = u"Note: The language code \"iw\" for Hebrew was deprecated in 1989; use \"he\" instead.";
    else if (startsWithTag(text, u"sh"))
        *advice = u"Note: The language code \"sh\" for Serbo-Croatian is deprecated; use \"sr\" for Serbian, \"hr\" "
                  u"for Croatian, or \"bs\" for Bosnian instead.";
    else if (startsWithTag(text, u"mo"))
        *advice = u"Note: The language code \"mo\" for Moldovan is deprecated; use \"ro\" for Romanian instead.";
    else if (startsWithTag(text, u"jp"))
        *advice = u"Perhaps this should be \"ja\" for Japanese.";
    else
        *advice = u"Note that whitespace is not allowed in the language code. Examples of valid language codes: "
                  u"\"en\" (English), \"en-US\" (U.S. version of English), \"fr\" (French), \"i-navajo\", and "
                  u"\"x-klingon\".";
    return false;
}

} // namespace vtl
