// The colour value type: hexadecimal colours, colour names, system and vendor colours, the colour
// functions, with the notes on CSS3 and CSS4 notations and the rule colours kept for the contrast
// check.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/Colour.h"
#include "core/ColourParse.h"
#include "core/Exception.h"
#include "css/syntax/CssCharTables.h"
#include "css/checks/PropertyChecks.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"

#include <charconv>
#include <vector>

namespace vtl {

namespace {

using csschar::isSpace;

// Matched without regard to case by matchKeywordPrefix. Some entries begin others, such as
// InactiveCaption and InactiveCaptionText; the search settles that by length, so the longer one
// needn't come first here.
constexpr std::u16string_view kSystemColours[] = {
    u"ActiveBorder",   u"ActiveCaption",   u"AppWorkspace",
    u"Background",     u"ButtonFace",      u"ButtonHighlight",
    u"ButtonShadow",   u"ButtonText",      u"CaptionText",
    u"GrayText",       u"Highlight",       u"HighlightText",
    u"InactiveBorder", u"InactiveCaption", u"InactiveCaptionText",
    u"InfoBackground", u"InfoText",        u"Menu",
    u"MenuText",       u"Scrollbar",       u"ThreeDDarkShadow",
    u"ThreeDFace",     u"ThreeDHighlight", u"ThreeDLightShadow",
    u"ThreeDShadow",   u"Window",          u"WindowFrame",
    u"WindowText",
};

constexpr std::u16string_view kMozColours[] = {
    u"-moz-activehyperlinktext",
    u"-moz-buttondefault",
    u"-moz-buttonhoverface",
    u"-moz-buttonhovertext",
    u"-moz-cellhighlight",
    u"-moz-cellhighlighttext",
    u"-moz-combobox",
    u"-moz-comboboxtext",
    u"-moz-default-background-color",
    u"-moz-default-color",
    u"-moz-dialog",
    u"-moz-dialogtext",
    u"-moz-dragtargetzone",
    u"-moz-eventreerow",
    u"-moz-field",
    u"-moz-fieldtext",
    u"-moz-html-cellhighlight",
    u"-moz-html-cellhighlighttext",
    u"-moz-hyperlinktext",
    u"-moz-mac-accentdarkestshadow",
    u"-moz-mac-accentdarkshadow",
    u"-moz-mac-accentface",
    u"-moz-mac-accentlightesthighlight",
    u"-moz-mac-accentlightshadow",
    u"-moz-mac-accentregularhighlight",
    u"-moz-mac-accentregularshadow",
    u"-moz-mac-chrome-active",
    u"-moz-mac-chrome-inactive",
    u"-moz-mac-focusring",
    u"-moz-mac-menuselect",
    u"-moz-mac-menushadow",
    u"-moz-mac-menutextselect",
    u"-moz-menubarhovertext",
    u"-moz-menubartext",
    u"-moz-menuhover",
    u"-moz-menuhovertext",
    u"-moz-nativehyperlinktext",
    u"-moz-oddtreerow",
    u"-moz-use-text-color",
    u"-moz-visitedhyperlinktext",
    u"-moz-win-communicationstext",
    u"-moz-win-mediatext",
};

constexpr std::u16string_view kWebkitColours[] = {
    u"-webkit-activelink", u"-webkit-focus-ring-color", u"-webkit-link", u"-webkit-text", u"-webkit-text-fill-color",
};

constexpr std::u16string_view kCss4Colours[] = {u"rebeccapurple"};

constexpr std::u16string_view kColourFunctions[] = {u"rgba", u"rgb", u"hsla", u"hsl", u"device-cmyk"};

// The CSS3 named colours (without the CSS4 one), in the generated table's alphabetical order.
std::span<const std::u16string_view> namedColours()
{
    // Built on the first call and kept for the rest of the run. The list holds views, so the
    // characters behind cssColourNames() must live as long as it does.
    static const std::vector<std::u16string_view> names = [] {
        std::vector<std::u16string_view> list;
        for (const ColourName &c : cssColourNames())
            if (!isCss4OnlyColourName(c.name))
                list.push_back(c.name);
        return list;
    }();
    return names;
}

// Colour-name check modes of the engine.
constexpr uint32_t kCssNameCheck = 0x2;
constexpr uint32_t kCssSystemNameCheck = 0xE;

// Request bits of the colour-function check.
constexpr uint32_t kColourFunctionMode = fnrequest::kColour;
constexpr uint32_t kQuietFunction = fnrequest::kSilent;

// Reasons for a refusal. The numbers leave this code as they are, through *error and as the first
// argument of addDeferredMessage, so they can't be renumbered here alone. kNone stays internal:
// *error isn't written on success.
enum Failure : int32_t {
    kNone = 0,
    kNotColour = 342,
    kTextAfter = 343,
    kLetterO = 344,
    kBadHex = 345,
};

} // namespace

// Returns the length of the table keyword that text begins with, or 0. A keyword that ends the
// text or is followed by a non-letter wins at once. Failing that, the longest one that merely
// begins a longer word is returned: "redish" gives 3 for "red", and the caller finds the rest as
// left-over text.
size_t StyleCheckerW::matchKeywordPrefix(std::span<const std::u16string_view> table, std::u16string_view text,
                                         bool excludeSystemColours)
{
    size_t best = 0;
    for (const std::u16string_view keyword : table) {
        if (keyword.size() <= best || !cc::startsWithNoCase(text, keyword))
            continue;
        // With "blueviolet", "blue" is followed by the letter v and is kept as the best so far,
        // with length 4; "blueviolet" then reaches the end of the text and returns 10.
        if (keyword.size() == text.size() || !cc::isAsciiLetter(text[keyword.size()]))
            return keyword.size();
        best = keyword.size();
    }
    // "gray" at the start of "GrayText" gives way to the longer system colour.
    if (best && excludeSystemColours && matchKeywordPrefix(kSystemColours, text, false) > best)
        return 0;
    return best;
}

// Guards recogniseColour: a standard exception goes to rethrowGuarded with a tag for this place.
// The handler has no return of its own, so rethrowGuarded must not come back.
uint32_t StyleCheckerW::isStyleColor(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options)
{
    try {
        return recogniseColour(declaration, token, error, options);
    } catch (const std::exception &) {
        rethrowGuarded(u"20110411105");
    }
}

// Picks a branch by the first character after white space, moves end past the colour found, and
// then requires that nothing but white space follows. Returns 0 on failure, or 1 with the notation
// bits added, so a caller can test for non-zero. declaration and error may be null. The notes on
// notations, the recorded colour and the queued message depend on options.
uint32_t StyleCheckerW::recogniseColour(StyleObject *declaration, StyleTokenW &token, int32_t *error, uint32_t options)
{
    const char16_t *const text = token.getString() ? token.getString() : u"";
    const char16_t *start = text;
    while (isSpace(*start))
        ++start;
    const std::u16string_view rest(start);
    const char16_t *end = start;
    int32_t failure = kNone;
    uint32_t found = 0;
    // -1 means that no RGB value is known; the record step further down takes values from 0 up.
    // transparent, currentColor and the system colours leave it at -1.
    int32_t colour = -1;
    const bool recording = options & (recogopt::kRecordForeground | recogopt::kRecordBackground);
    auto checkName = [&](size_t length, uint32_t mode) {
        const StrStoreW name(std::u16string_view(start, length));
        host->checkColorName(name, &token, start, nullptr, mode);
        if (recording && mode == kCssNameCheck)
            colour = parseColorToRGB(name.getString());
        end = start + length;
    };

    if (*start == u'#') {
        int count = 0;
        uint32_t hexFound = 0;
        isHexDigitString(start + 1, &count, &hexFound, 0);
        // The lowest bit of the scan's flags marks a letter O among the digits. It is judged after
        // the length, so a wrong length gives kBadHex even when the letter is there.
        const bool letterO = hexFound & 1;
        if (count == 0) {
            failure = kBadHex;
            end = start + rest.size();
        } else {
            end = start + 1 + count;
            if (count == 4 || count == 8)
                found |= kAlphaHexNotation;
            if (count != 3 && count != 4 && count != 6 && count != 8) {
                failure = kBadHex;
            } else if (letterO) {
                failure = kLetterO;
            } else if (recording) {
                // The parts are packed as 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000.
                // Alpha is parsed but isn't part of the recorded colour.
                int32_t red = 0, green = 0, blue = 0;
                double alpha = 1;
                if (parseHexColorDigits(start + 1, count, red, green, blue, alpha))
                    colour = (red << 16) | (green << 8) | blue;
            }
            if ((options & recogopt::kNoteNewSyntax) && (found & kAlphaHexNotation))
                noteAlphaHexColour(token, start + 1, count);
        }
    } else if (*start == u'-') {
        const uint8_t kind = splitVendorPrefix(rest);
        size_t length = 0;
        if (kind == vendorkind::kMoz)
            length = matchKeywordPrefix(kMozColours, rest, false);
        else if (kind == vendorkind::kWebkit)
            length = matchKeywordPrefix(kWebkitColours, rest, false);
        // Covers an unlisted name as well as a vendor that has no table here.
        if (length == 0) {
            failure = kNotColour;
        } else {
            checkName(length, kCssNameCheck);
            if ((options & recogopt::kNoteNewSyntax) &&
                cc::equalsNoCase(rest.substr(0, length), u"-moz-use-text-color") &&
                withinLimit(u"csscolormozusetextcolorused_msgcount", 3)) {
                StrStoreW note(u"The \"");
                note << rest.substr(0, length)
                     << u"\" value is a deprecated Mozilla color that is now standardized in CSS3 as "
                        u"\"currentColor\". It is recommended that \"currentColor\" be used instead. This message is "
                        u"displayed up to 3 times.";
                post(findingtype::kWarning, msgcat::kDeprecated, 2014011500, note, locationOfToken(token));
            }
        }
    } else if (cc::startsWithNoCase(rest, u"transparent")) {
        // No word boundary is tested at this point. In "transparents" the final s is left for the
        // remainder test, which fails the value with kTextAfter.
        end = start + 11;
        if (options & recogopt::kNoteTransparent)
            noteCss3ColourKeyword(token, u"transparent");
    } else if (cc::startsWithNoCase(rest, u"currentColor")) {
        end = start + 12;
        if (options & recogopt::kNoteCurrentColor)
            noteCss3ColourKeyword(token, u"currentColor");
    } else {
        bool matched = false;
        for (const std::u16string_view name : kColourFunctions) {
            // The token itself is read, so that the findings keep their places; its cursor stays.
            const uint32_t cursor = token.cursor;
            const char16_t *close = nullptr;
            StyleFunctionCheck check;
            check.declaration = declaration;
            check.source = &token;
            check.name = name;
            check.textStart = start;
            check.closeParenOut = &close;
            check.engine = host;
            check.flags = kColourFunctionMode |
                          (declaration ? options & fnrequest::kNoDeclaration : fnrequest::kNoDeclaration) |
                          (declaration && (declaration->options & declopt::kQuiet) ? kQuietFunction : 0);
            // Cleared before each try, so that a colour left by an earlier function isn't taken
            // for this one's.
            lastColorRgb = -1;
            const bool found = checkStyleFunctionArgs(check);
            token.cursor = cursor;
            if (!found)
                continue;
            // When no closing parenthesis was reported, the end of the token's text is used, and
            // nothing counts as left over.
            end = close ? close + 1 : text + token.length();
            if (recording && declaration && name != u"device-cmyk" && lastColorRgb >= 0)
                colour = lastColorRgb;
            matched = true;
            break;
        }
        // The order matters. In "GrayText" the first search finds "gray" with length 4 but gives
        // way to the system colour with length 8 and returns 0; the CSS4 table has no match, and
        // the third search accepts the word and sets kSystemColour.
        if (!matched) {
            if (const size_t length = matchKeywordPrefix(namedColours(), rest, true)) {
                checkName(length, kCssNameCheck);
            } else if (const size_t css4 = matchKeywordPrefix(kCss4Colours, rest, false)) {
                checkName(css4, kCssNameCheck);
            } else if (const size_t system = matchKeywordPrefix(kSystemColours, rest, false)) {
                checkName(system, kCssSystemNameCheck);
                found |= kSystemColour;
            } else {
                failure = kNotColour;
            }
        }
    }

    // The foreground is taken when both record bits are set. Without a declaration or a selector
    // group nothing is recorded.
    if (colour >= 0 && recording && declaration && declaration->selectorGroup) {
        StyleSelectorGroup &group = *declaration->selectorGroup;
        if (options & recogopt::kRecordForeground)
            group.foregroundColour = colour;
        else
            group.backgroundColour = colour;
        group.colourLocationRecord() = locationOfToken(declaration->valueToken());
    }

    StrStoreW leftover;
    if (failure == kNone) {
        // p runs ahead while end stays put, so the left-over text keeps its leading white space:
        // "red blue" fails with " blue".
        const char16_t *p = end;
        while (isSpace(*p))
            ++p;
        if (*p) {
            failure = kTextAfter;
            leftover = std::u16string_view(end);
        }
    }
    if (failure != kNone) {
        if (error)
            *error = failure;
        if (declaration && (options & recogopt::kQueueMessage))
            declaration->addDeferredMessage(failure, leftover.getString(), nullptr, 0);
        return 0;
    }
    if (declaration && (options & recogopt::kQueueMessage))
        declaration->flags |= declflag::kValueHandled;
    return 1 | found;
}

// Called for four and eight digits, even if the value has already failed for a letter O. If the
// digits can't be parsed, the note goes out without a suggested replacement.
void StyleCheckerW::noteAlphaHexColour(const StyleTokenW &token, const char16_t *digits, int count)
{
    if (!withinLimit(u"csscolorrgbaorrrggbbaaused_msgcount", 3))
        return;
    StrStoreW note(u"The #RGBA and #RRGGBBAA color notations are new in CSS4 and may not yet be widely supported. ");
    int32_t red = 0, green = 0, blue = 0;
    double alpha = 1;
    if (parseHexColorDigits(digits, count, red, green, blue, alpha)) {
        // An alpha of exactly 1 adds nothing, so the forms of the plain colour are offered. Any
        // other alpha is kept in rgba() with two decimals: 0.502 is written as 0.50.
        if (alpha == 1.0) {
            ColorTextRequest request;
            request.flags = ColorTextRequest::kAllForms;
            request.colour = uint32_t((red << 16) | (green << 8) | blue);
            note << u"Consider using " << formatColorText(request) << u" instead. ";
        } else {
            // Two decimals whatever the locale.
            char fraction[32];
            const auto written =
                std::to_chars(fraction, fraction + sizeof fraction, alpha, std::chars_format::fixed, 2);
            *written.ptr = 0;
            note << u"Consider using rgba(" << red << u',' << green << u',' << blue << u',' << StrStoreW(fraction)
                 << u") instead. ";
        }
    }
    note << u"This message is displayed up to 3 times.";
    post(findingtype::kWarning, msgcat::kCss4PlusValue, 2016060100, note, locationOfToken(token));
}

void StyleCheckerW::noteCss3ColourKeyword(const StyleTokenW &token, std::u16string_view keyword)
{
    // The whole token must be the keyword, so white space or further text around it keeps the note
    // away.
    if (!host->isCheckNumberClear() || !cc::equalsNoCase(token.view(), keyword))
        return;
    const OptionSet *config = host->validatorObject();
    if (config && !config->validator.isProgramFlagSet(610))
        return;
    // The length tells the two keywords apart, 11 characters against 12 for currentColor. A third
    // keyword would need another test here.
    const bool transparent = keyword.size() == 11;
    // Asked after the other conditions, so a note that is switched off doesn't reach its limit
    // counter. The two keywords have separate counters.
    if (!withinLimit(transparent ? u"csscolortransparentused" : u"csscolorcurrentColorused", 1))
        return;
    const std::u16string_view written = token.view();
    StrStoreW note;
    host->getValueString(note, 27);
    note << u"[610] The \"" << written << u"\" value is a standard CSS3 color value and is supported by the current "
         << u"versions of all major browsers including Chrome 1+, Edge, "
         << (transparent ? u"Firefox 3.0+, IE9+, Opera 10+, and Safari 3.1+"
                         : u"Firefox 1.5+, IE9+, Opera 9.5+, and Safari 4.0+")
         << u". However, IE8 and below do not support \"" << written << u"\"";
    if (transparent)
        note << u" here (IE7 and IE8 support \"" << written << u"\" only for background and border properties)";
    note << u". This message is displayed only once.";
    post(findingtype::kMessage, msgcat::kCss3PlusValue, transparent ? 2009100102 : 2009102901, note,
         locationOfToken(token));
}

} // namespace vtl
