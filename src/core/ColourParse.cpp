// Colour names and written colours of documents.
#include "core/ColourParse.h"

#include "core/CharClass.h"
#include "core/Colour.h"

namespace vtl {

namespace {

// Uses -1 to mark a unit that is not a hex digit. Callers pass exactly six digits, so the largest
// result is 0xFFFFFF, which cannot overflow or be mistaken for the marker.
int32_t hexValue(std::u16string_view digits) noexcept
{
    int32_t value = 0;
    for (const char16_t c : digits) {
        if (!cc::isHexDigit(c))
            return -1;
        value = value * 16 + (cc::isAsciiDigit(c) ? c - u'0' : cc::asciiLower(c) - u'a' + 10);
    }
    return value;
}

bool inList(std::u16string_view name, std::initializer_list<std::u16string_view> list) noexcept
{
    for (const std::u16string_view entry : list)
        if (cc::equalsNoCase(name, entry))
            return true;
    return false;
}

} // namespace

// Gives 0xRRGGBB, or -1 for text that is no colour. Spaces are skipped only at the front, so "red
// " with a trailing space is not recognised.
int32_t parseColorToRGB(const char16_t *text) noexcept
{
    if (!text || !*text)
        return -1;
    std::u16string_view rest(text);
    while (!rest.empty() && cc::isHtmlSpace(rest.front()))
        rest.remove_prefix(1);
    // Without "#" the text can only be a name; bare digits such as "FF0000" are not read as hex.
    if (rest.empty() || rest.front() != u'#') {
        const ColourName *named = findCssColourName(rest);
        return named ? static_cast<int32_t>(named->value) : -1;
    }
    // Skips a whole run of "#", so "##FF0000" reads like "#FF0000".
    while (!rest.empty() && rest.front() == u'#')
        rest.remove_prefix(1);
    if (rest.size() == 3) {
        // Each digit is doubled to reach the six-digit form: "#F90" becomes FF9900.
        const char16_t doubled[6] = {rest[0], rest[0], rest[1], rest[1], rest[2], rest[2]};
        return hexValue(std::u16string_view(doubled, 6));
    }
    // Other lengths fail, including the four- and eight-digit forms with alpha.
    return rest.size() == 6 ? hexValue(rest) : -1;
}

bool isBasicColourName(std::u16string_view name) noexcept
{
    return inList(name, {u"aqua", u"black", u"blue", u"fuchsia", u"gray", u"green", u"lime", u"maroon", u"navy",
                         u"olive", u"purple", u"red", u"silver", u"teal", u"white", u"yellow"});
}

// Accepts the names in the CSS table except the one that isCss4OnlyColourName singles out. System
// colours are not covered; findSystemColourName looks those up.
bool isColorKeyword(std::u16string_view name) noexcept
{
    return findCssColourName(name) && !isCss4OnlyColourName(name);
}

bool isCss4OnlyColourName(std::u16string_view name) noexcept
{
    return cc::equalsNoCase(name, u"rebeccapurple");
}

// Returns the table's own spelling, so "buttonface" gives "ButtonFace". The pointer refers to
// static text, and the caller must not free it.
const char16_t *findSystemColourName(std::u16string_view name) noexcept
{
    static constexpr const char16_t *kSystemColours[] = {u"ActiveBorder",   u"ActiveCaption",   u"AppWorkspace",
                                                         u"Background",     u"ButtonFace",      u"ButtonHighlight",
                                                         u"ButtonShadow",   u"ButtonText",      u"CaptionText",
                                                         u"GrayText",       u"Highlight",       u"HighlightText",
                                                         u"InactiveBorder", u"InactiveCaption", u"InactiveCaptionText",
                                                         u"InfoBackground", u"InfoText",        u"Menu",
                                                         u"MenuText",       u"Scrollbar",       u"ThreeDDarkShadow",
                                                         u"ThreeDFace",     u"ThreeDHighlight", u"ThreeDLightShadow",
                                                         u"ThreeDShadow",   u"Window",          u"WindowFrame",
                                                         u"WindowText"};
    for (const char16_t *entry : kSystemColours)
        if (cc::equalsNoCase(name, entry))
            return entry;
    return nullptr;
}

} // namespace vtl
