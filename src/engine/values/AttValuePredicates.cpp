// Small tests on an attribute value's text that the value types of the attribute check share.
#include "engine/values/AttValuePredicates.h"

#include "core/CharClass.h"

namespace vtl {

namespace {

// Empty text fails whatever the flags say. With kSingleCharacter the length is counted in UTF-16
// units, so a character stored as a surrogate pair counts as two and fails.
bool lengthFits(std::u16string_view text, uint32_t flags) noexcept
{
    return !text.empty() && (!(flags & kSingleCharacter) || text.size() == 1);
}

// Digits from i on; i is left after them.
size_t skipDigits(std::u16string_view text, size_t &i) noexcept
{
    const size_t start = i;
    while (i < text.size() && cc::isAsciiDigit(text[i]))
        ++i;
    return i - start;
}

// An empty view counts as all zeros too, because nothing other than '0' is found in it. Callers
// therefore settle the empty case before they rely on the answer.
bool allZeros(std::u16string_view digits) noexcept
{
    return digits.find_first_not_of(u'0') == std::u16string_view::npos;
}

} // namespace

bool isNameTokenText(std::u16string_view text, uint32_t flags) noexcept
{
    if (!lengthFits(text, flags))
        return false;
    for (const char16_t c : text)
        if (!cc::isLetter(c) && !cc::isAsciiDigit(c) && c != u'-' && c != u'.' && c != u':' && c != u'_')
            return false;
    return true;
}

bool isValidUnquotedAttributeValue(std::u16string_view text, uint32_t flags) noexcept
{
    if (!lengthFits(text, flags))
        return false;
    // The search covers white space, quotes, '=', '<', '>' and the backtick. One hit anywhere
    // fails the value, so "a=b" is refused while "a/b" passes.
    return text.find_first_of(u" \t\n\f\r\"'=<>`") == std::u16string_view::npos;
}

bool isHashDelimitedName(std::u16string_view text) noexcept
{
    // The length test comes first because text[1] is read next, and it keeps a lone "#" from
    // serving as both ends. What lies between the first letter and the last '#' is not looked at.
    return text.size() >= 3 && text.front() == u'#' && cc::isLetter(text[1]) && text.back() == u'#';
}

bool isExplicitlySignedInteger(std::u16string_view text, uint32_t flags) noexcept
{
    if (text.size() < 2 || (text[0] != u'+' && text[0] != u'-'))
        return false;
    size_t i = 1;
    // At least one digit must follow the sign and the digits must reach the end: "+" and "+5x"
    // both fail here.
    if (skipDigits(text, i) == 0 || i != text.size())
        return false;
    const std::u16string_view digits = text.substr(1);
    if (allZeros(digits))
        return false;
    if (!(flags & kSingleCharacter))
        return true;
    // Below 7: after the leading zeros a single digit under 7 is left.
    const std::u16string_view value = digits.substr(digits.find_first_not_of(u'0'));
    // The sign plays no part in the limit. "-06" is cut to "6" and passes, "+007" is cut to "7"
    // and fails, and "+10" fails because two digits are left.
    return value.size() == 1 && value[0] < u'7';
}

bool isRelativeLengthText(std::u16string_view text) noexcept
{
    if (text.empty() || text.back() != u'*')
        return false;
    const std::u16string_view digits = text.substr(0, text.size() - 1);
    size_t i = 0;
    if (skipDigits(digits, i) != digits.size())
        return false;
    // A bare "*" leaves no digits and passes, "2*" passes, and "0*" or "00*" fails.
    return digits.empty() || !allZeros(digits);
}

bool isMathMLLengthText(std::u16string_view text, uint32_t *outFlags) noexcept
{
    static constexpr std::u16string_view kNamedSpaces[] = {u"veryverythinmathspace",
                                                           u"verythinmathspace",
                                                           u"thinmathspace",
                                                           u"mediummathspace",
                                                           u"thickmathspace",
                                                           u"verythickmathspace",
                                                           u"veryverythickmathspace",
                                                           u"negativeveryverythinmathspace",
                                                           u"negativeverythinmathspace",
                                                           u"negativethinmathspace",
                                                           u"negativemediummathspace",
                                                           u"negativethickmathspace",
                                                           u"negativeverythickmathspace",
                                                           u"negativeveryverythickmathspace"};
    static constexpr std::u16string_view kUnits[] = {u"em", u"ex", u"px", u"in", u"cm", u"mm", u"pt", u"pc", u"%"};
    for (const std::u16string_view name : kNamedSpaces)
        if (text == name)
            return true;
    size_t i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    // Digits on both sides of the point go into one count, so "5." and ".5" pass while "-" and "."
    // end with zero digits and fail.
    size_t digits = skipDigits(text, i);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        digits += skipDigits(text, i);
    }
    if (digits == 0)
        return false;
    const std::u16string_view unit = text.substr(i);
    if (unit.empty()) {
        // The bit is only ever added, never cleared, so the caller must set the variable before
        // the call.
        if (outFlags)
            *outFlags |= kMathMLNoUnit;
        return true;
    }
    // The rest of the text must equal a unit exactly, so "5EM" and "5 em" fail.
    for (const std::u16string_view known : kUnits)
        if (unit == known)
            return true;
    return false;
}

} // namespace vtl
