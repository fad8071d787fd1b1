// The colour attributes of "body" (51): all or none of them, and too little difference between a
// colour and the background: the brightness and colour differences of WCAG 1.0 (checkpoint 2.2)
// and the contrast ratio of WCAG 2 (levels AA and AAA), for text, link and alink.
#include "rules/NativeChecks.h"

#include "core/Colour.h"
#include "core/ColourParse.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace vtl {

namespace {

// Joined straight onto the limit that ends both WCAG 1.0 messages, hence the leading space: "...
// recommended value of 125 [P3, 2.2]. Note: ...".
constexpr char16_t kAssumingText[] =
    u" [P3, 2.2]. Note: Sufficient contrast for images is Priority 2 (AA) while sufficient contrast for text is "
    u"Priority 3 (AAA); assuming these colors are for text.";

// The colour the current tag's attribute names, with its value and the value's place; false
// when the tag has no such attribute or its value is no colour.
struct AttributeColour {
    uint32_t rgb = 0;
    // The messages quote this text, not a hex form of the parsed colour, so the user sees the
    // attribute's own value.
    StrStoreW value;
    LocationRecord where;
    StrStoreW background; // "#RRGGBB"
};

// Fills out step by step and stops at the first failure, so after false it may be half filled (a
// value that did not parse is already stored). Callers must return on false and not use out.
bool readAttributeColour(InterpreterW &in, ErrorStoreW &status, std::u16string_view name, uint32_t backgroundRgb,
                         AttributeColour &out)
{
    // An index below 1 means that the tag lacks the attribute; checkBodyColors counts the
    // attributes by the same rule.
    const int32_t index = getAttIndex(in, status, name);
    if (index < 1 || status.hasError())
        return false;
    out.value = getAttValue(in, status, index);
    // A failed read is turned into -1, so the one test below covers both a read error and a value
    // that is no colour.
    const int32_t rgb = status.hasError() ? -1 : parseColorToRGB(out.value.getString());
    if (rgb < 0)
        return false;
    out.rgb = static_cast<uint32_t>(rgb);
    getAttLocationByIndex(in, out.where, status, index, 1, nullptr);
    setColorHexText(out.background, backgroundRgb);
    return true;
}

// "%.2f" without up to two trailing zeros and then a trailing point: 4.50 is "4.5", 3.00 "3".
StrStoreW ratioText(float ratio)
{
    // The largest float has 39 digits before the point, so sign, point and two decimals still fit
    // and the result of to_chars needs no error test.
    char digits[64];
    // to_chars does not depend on the locale, so the separator is a '.' as the test below expects.
    const auto written = std::to_chars(digits, digits + sizeof digits, ratio, std::chars_format::fixed, 2);
    std::string_view text(digits, static_cast<size_t>(written.ptr - digits));
    // At most the two decimals are stripped, and the point shields the zeros before it: 10.00
    // becomes "10." and then "10", not "1".
    for (int i = 0; i < 2 && text.ends_with('0'); ++i)
        text.remove_suffix(1);
    if (text.ends_with('.'))
        text.remove_suffix(1);
    StrStoreW out;
    for (const char c : text)
        out << static_cast<char16_t>(c);
    return out;
}

// "bgcolor" must stay first, because checkBodyColors reads the background from slot 0. The length
// of the list is also what counts as "all" attributes there.
constexpr const char16_t *kBodyColours[] = {u"bgcolor", u"text", u"link", u"alink", u"vlink"};
// The colours compared with the background; vlink is not.
constexpr const char16_t *kComparedColours[] = {u"text", u"link", u"alink"};

// Posts one message, placed at the attribute with the index lastIndex. That must be a real index,
// which the caller ensures by calling only when at least one attribute was found. WCAG 2.0 turns
// the finding from a warning into an error with its own id and technique text.
void postPartialColours(InterpreterW &in, ErrorStoreW &error, int32_t lastIndex)
{
    StrStoreW text(u"At least one color attribute was used. If one color attribute is used, then all color attributes "
                   u"should be used in order to avoid possible contrast problems and conflicts with default user color "
                   u"settings. The color attributes for the \"body\" element are: \"alink\", \"bgcolor\", \"link\", "
                   u"\"text\", and \"vlink\".");
    LocationRecord where;
    getAttLocationByIndex(in, where, error, lastIndex, 0, nullptr);
    if (isWcag20On(in)) {
        text << u" [AA, 1.4.3; F24]. ";
        appendVisitTechnique(text, u"F24");
        postNative(in, &error, native::kAccessAA, 2011032202, findingtype::kError, native::kWcag20OrGenAccess, text,
                   &where);
    } else {
        postNative(in, &error, native::kAccess, 2011032203, findingtype::kWarning, native::kWcag20OrGenAccess, text,
                   &where);
    }
}

} // namespace

// Tests two measures separately, so one attribute can give no, one or two messages. By the WCAG
// 1.0 formulas, #777777 on black has a brightness difference of 119 and a colour difference of
// 357, so both are reported.
void checkColorBrightness(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                          std::u16string_view attributeName)
{
    if (!isWcag10On(in) || !in.optionFlag(optflag::kWcag10Priority3) || !noError(error))
        return;
    // The helpers take a reference, so a local store stands in when the caller passed null.
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    AttributeColour colour;
    if (!readAttributeColour(in, status, attributeName, backgroundRgb, colour))
        return;
    // One measure below its recommended value; "color" is followed by two spaces in the text of
    // the colour difference.
    auto report = [&](const char16_t *measure, const char16_t *afterColor, int value, int limit, int32_t msgId) {
        // The limit itself passes: a brightness difference of 125 is silent, 124 is reported.
        if (value >= limit)
            return;
        StrStoreW text;
        text << u"The " << measure << u" difference between the background color (" << colour.background << u") and \""
             << attributeName << u"\" color" << afterColor << u"(" << colour.value << u") is " << value
             << u". This is below the recommended value of " << limit << kAssumingText;
        postNative(in, &status, native::kAccessP3, msgId, findingtype::kWarning, native::kWcag10, text, &colour.where);
    };
    // The difference becomes a signed int before std::abs, so it counts the same whichever colour
    // is brighter: 50 against 200 gives 150.
    report(u"brightness", u" ",
           std::abs(static_cast<int>(colorBrightness(backgroundRgb) - colorBrightness(colour.rgb))), 125, 2009081202);
    report(u"color", u"  ", colorDifference(backgroundRgb, colour.rgb), 500, 2009081203);
}

// The AA and AAA tests are independent of each other. With both levels on, a ratio of 4 gives two
// messages; a ratio of 5 gives the AAA one alone.
void checkColorContrast(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb, std::u16string_view attributeName)
{
    const bool aa = in.optionFlag(optflag::kWcag20LevelAA);
    const bool aaa = in.optionFlag(optflag::kWcag20LevelAAA);
    if (!isWcag20On(in) || !(aa || aaa) || !noError(error))
        return;
    ErrorStoreW own;
    ErrorStoreW &status = error ? *error : own;
    AttributeColour colour;
    if (!readAttributeColour(in, status, attributeName, backgroundRgb, colour))
        return;
    // Both messages share this beginning. Each works on its own copy, so the AA text does not run
    // on into the AAA text.
    StrStoreW opening;
    opening << u"The contrast ratio between the foreground color (" << colour.value << u") and the background color ("
            << colour.background;
    const float ratio = colorContrastRatio(colour.rgb, backgroundRgb);
    opening << u") is " << ratioText(ratio) << u":1. This is below the recommended minimum of ";
    // A ratio of 3.5 fails for normal text but gets the note that large text is fine, while 2.5 is
    // told that it misses 3:1 as well.
    if (ratio < 4.5f && aa) {
        StrStoreW text(opening);
        text << u"4.5:1 to conform with level AA [AA, 1.4.3]. "
             << (ratio < 3.0f ? u"It's also below the minimum 3:1 for large-scale text. "
                              : u"Contrast ratio is OK for large-scale text (at least 3:1). ")
             << u"Exceptions: 1) Large Text (18pt+ or bold 14pt+): Large-scale text and images of large-scale text "
                u"have a contrast ratio of at least 3:1, 2) Incidental, 3) Logotypes (see 1.4.3 for more info)";
        // The id also tells whether level AAA was on at the same time.
        postNative(in, &status, native::kAccessAA, aaa ? 2009082708 : 2009082707, findingtype::kWarning,
                   native::kWcag20, text, &colour.where);
    }
    // The same pattern one level up: 5.2 is too low for normal text but enough for large text, for
    // which AAA asks 4.5:1.
    if (ratio < 7.0f && aaa) {
        StrStoreW text(opening);
        text << u"7:1 to conform with level AAA [AAA, 1.4.6]. "
             << (ratio < 4.5f ? u"It's also below the minimum 4.5:1 for large-scale text. "
                              : u"Contrast ratio is OK for large-scale text (at least 4.5:1). ")
             << u"Exceptions: 1) Large Text (18pt+ or bold 14pt+): Large-scale text and images of large-scale text "
                u"have a contrast ratio of at least 4.5:1, 2) Incidental, 3) Logotypes (see 1.4.6 for more info)";
        postNative(in, &status, native::kAccessAAA, 2009082709, findingtype::kWarning, native::kWcag20, text,
                   &colour.where);
    }
}

// The return value is 0 on every path; findings go out through the posts. The check for a partial
// set comes first, since it needs only the indexes, while the comparisons also need a background
// that parses.
int32_t checkBodyColors(InterpreterW &in, ErrorStoreW *given, int32_t)
{
    ErrorStoreW own;
    ErrorStoreW &error = given ? *given : own;
    if (error.hasError())
        return 0;
    // Slots follow the order of kBodyColours.
    int32_t indexes[std::size(kBodyColours)] = {};
    for (size_t i = 0; i < std::size(kBodyColours); ++i)
        indexes[i] = getAttIndex(in, error, kBodyColours[i]);
    const bool accessibility = isAccessibilityOn(in);
    if (accessibility) {
        int32_t present = 0;
        int32_t last = 0;
        for (const int32_t index : indexes)
            if (index > 0) {
                ++present;
                last = std::max(last, index);
            }
        // None and all five are both fine; one to four attributes are reported, at the highest
        // index found.
        if (present > 0 && present < static_cast<int32_t>(std::size(kBodyColours)))
            postPartialColours(in, error, last);
    }
    const int32_t bgcolor = indexes[0];
    if (bgcolor < 1 || error.hasError())
        return 0;
    const StrStoreW &value = getAttValue(in, error, bgcolor);
    const int32_t background = error.hasError() ? -1 : parseColorToRGB(value.getString());
    if (background < 0)
        return 0;
    // Set before the accessibility test, so the variable is stored even when no comparison
    // follows. Without a usable "bgcolor" this line is not reached and the variable is left as it
    // was.
    setIntValue(in, u"bodybgcolorvalue", background);
    if (!accessibility)
        return 0;
    const uint32_t rgb = static_cast<uint32_t>(background);
    // checkColorBrightness makes the same tests itself; asking here saves three calls that would
    // do nothing. The WCAG 2.0 loop below works alike.
    if (isWcag10On(in) && in.optionFlag(optflag::kWcag10Priority3))
        for (const char16_t *name : kComparedColours)
            checkColorBrightness(in, &error, rgb, name);
    if (isWcag20On(in) && (in.optionFlag(optflag::kWcag20LevelAA) || in.optionFlag(optflag::kWcag20LevelAAA)))
        for (const char16_t *name : kComparedColours)
            checkColorContrast(in, &error, rgb, name);
    return 0;
}

} // namespace vtl
