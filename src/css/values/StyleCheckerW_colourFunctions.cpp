// The colour functions rgb(), rgba(), hsl(), hsla() and device-cmyk(): their arguments in the
// comma-separated CSS3 form and the space-separated CSS4 form with "/" before the alpha, the
// colour they give (kept for the contrast checks), and the compatibility notes. Silent, the
// check only answers whether the colour is valid.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "core/Colour.h"
#include "core/Downcast.h"
#include "core/Exception.h"
#include "css/checks/PropertyChecks.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"
#include "options/OptionSet.h"

#include <cmath>

namespace vtl {

// Defined after the unnamed namespace closes, so it has external linkage, unlike the helpers in
// between. The caller fills in the name, the argument, the engine and the request flags; the
// verdict comes back both as the result and in check.colorValid.
bool checkStyleColorFunction(StyleFunctionCheck &check);

namespace {

// colorFlags bits.
namespace colourbit {
// The five kind bits follow the order of kNames in classifyStyleColorFunction, which sets 1 <<
// index: "hsla" has index 3 and gives 0x8. Reordering one list without the other would treat one
// function as another.
constexpr uint32_t kRgb = 0x1;
constexpr uint32_t kRgba = 0x2;
constexpr uint32_t kHsl = 0x4;
constexpr uint32_t kHsla = 0x8;
constexpr uint32_t kDeviceCmyk = 0x10;
// The union of the five kinds (0x1 + 0x2 + 0x4 + 0x8 + 0x10 = 0x1F), used to clear the old kind
// before a new one is set, so that at most one kind bit is on.
constexpr uint32_t kKinds = 0x1F;
// Set when an alpha within its range, or one given by calc(), var() or env(), has been read. A "/"
// seen without this bit makes the colour invalid.
constexpr uint32_t kAlpha = 0x20;
// Accompanies kAlpha when the alpha is exactly 1 or 100%. An alpha given by calc() does not set
// it, because its value is not known here.
constexpr uint32_t kAlphaOne = 0x40;
constexpr uint32_t kAlphaPercent = 0x80;
// The first separator of the arguments sets either this bit or kSpaces, and consumeColorSeparator
// then holds the later separators to the same form.
constexpr uint32_t kCommas = 0x100;
constexpr uint32_t kSpaces = 0x200;
constexpr uint32_t kSlash = 0x400;
// A short-lived state: expectColorAlphaSlash sets it, and the next consumeColorSeparator clears it
// and counts the "/" as the separator. kSlash stays on for the final check.
constexpr uint32_t kSlashJustRead = 0x800;
constexpr uint32_t kHueUnit = 0x1000;
} // namespace colourbit

using namespace colourbit;

constexpr const char16_t *kUpTo3Times = u"This message is displayed up to 3 times.";
constexpr const char16_t *kOnlyOnce = u"This message is displayed only once.";

bool isWhite(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}

void classifyStyleColorFunction(StyleFunctionCheck &check)
{
    // The separator and alpha bits are left as they are, so a StyleFunctionCheck must arrive with
    // them clear; a leftover kCommas would make space-separated arguments fail.
    check.colorFlags &= ~kKinds;
    static constexpr std::u16string_view kNames[] = {u"rgb", u"rgba", u"hsl", u"hsla", u"device-cmyk"};
    for (uint32_t i = 0; i < 5; ++i)
        if (cc::equalsNoCase(check.name, kNames[i])) {
            check.colorFlags |= 1u << i;
            return;
        }
}

// A note of the tables: its counters, limit, type, category and ids by family.
struct NoteSpec {
    // One of the two counters may be null, in which case note() counts under the other. At least
    // one must be set.
    const char16_t *rgbCounter;
    const char16_t *hslCounter;
    // Also picks the closing sentence in note(), and there the way it is joined to the text.
    int32_t limit; // 1: once, 3: up to 3 times
    uint32_t type;
    int32_t category;
    int32_t rgbId;
    int32_t hslId;
};

constexpr NoteSpec kNoteN1{u"css4devicecmykusedcompat_msgcount",
                           nullptr,
                           1,
                           findingtype::kWarning,
                           msgcat::kCss4PlusValue,
                           2016100500,
                           2016100500};
constexpr NoteSpec kNoteN2{u"cssrgbdecimalvaluewarning_msgcount",
                           nullptr,
                           3,
                           findingtype::kWarning,
                           msgcat::kGenCompat,
                           2019091012,
                           2019091012};
// The notes on what CSS Color 4 made standard (percent alpha, rgb() with alpha, space separation,
// hue units) are messages: they are about old browsers.
constexpr NoteSpec kNoteN3{u"css3rgbwithpercentalphaparamused_msgcount",
                           u"css3hslwithpercentalphaparamused_msgcount",
                           3,
                           findingtype::kMessage,
                           msgcat::kGenCompat,
                           2019091009,
                           2019091008};
constexpr NoteSpec kNoteN4{u"css3rgbausedwithalphavalue1_msgcount",
                           u"css3hslausedwithalphavalue1_msgcount",
                           3,
                           findingtype::kMessage,
                           msgcat::kGenCompat,
                           2016053101,
                           2016053102};
constexpr NoteSpec kNoteN5{u"css3rgbwithalphaparamused_msgcount",
                           u"css3hslwithalphaparamused_msgcount",
                           3,
                           findingtype::kMessage,
                           msgcat::kGenCompat,
                           2019090900,
                           2019091003};
// Both families name the same counter, so rgb() and hsl() share one allowance of three notes on
// space separation.
constexpr NoteSpec kNoteN6{u"css4hslrgbausedwithspaceseps_msgcount",
                           u"css4hslrgbausedwithspaceseps_msgcount",
                           3,
                           findingtype::kMessage,
                           msgcat::kGenCompat,
                           2019091201,
                           2019091201};
constexpr NoteSpec kNoteN7{u"css3rgbausedwithnoalphavalue_msgcount",
                           u"css3hslausedwithnoalphavalue_msgcount",
                           3,
                           findingtype::kWarning,
                           msgcat::kGenCompat,
                           2019091007,
                           2019091004};
constexpr NoteSpec kNoteN8{u"css3rgbausedcompat_msgcount", nullptr,    1,         findingtype::kMessage,
                           msgcat::kCss3PlusValue,         2009100101, 2009100101};
// There is no rgb counter because hue units are read in hsl() alone.
constexpr NoteSpec kNoteN9{
    nullptr, u"css4hslhuehasunit_msgcount", 3, findingtype::kMessage, msgcat::kGenCompat, 2019091601, 2019091601};
constexpr NoteSpec kNoteN10{
    nullptr,   u"css3hslorhslausedcompat_msgcount", 1, findingtype::kMessage, msgcat::kCss3PlusValue, 2009102900,
    2009102900};

// The syntax errors, each with its id.
enum class SyntaxError { E3, E4, E5, E6, E7, E8 };

// Checks one colour function. rgb() and hsl() move the cursor of arg_ through the arguments,
// record what they meet in check_.colorFlags, and pass through finishArguments before storing
// lastColorRgb and posting the closing notes. The object holds references to the check, its
// argument and the checker, so these must outlive it.
class ColourCheck {
public:
    ColourCheck(StyleFunctionCheck &check, StyleCheckerW &checker)
        : check_(check),
          checker_(checker),
          arg_(check.argument),
          silent_(check.flags & fnrequest::kSilent),
          plain_(check.flags & fnrequest::kPlainMessages)
    {
    }

    void rgb();
    void hsl();
    void deviceCmyk()
    {
        if (!silent_)
            note(kNoteN1, 614, false,
                 StrStoreW(u"[614] The device-cmyk() color value is a new CSS4 color value and is "
                           u"currently not widely supported. Also, because of the unstable nature of this "
                           u"color value, it is not checked for syntax. "),
                 atFunction());
    }

private:
    bool isHslFamily() const noexcept { return check_.colorFlags & (kHsl | kHsla); }
    // True when all the given bits are on, not just one: flag(kAlphaOne | kRgba) asks for an
    // rgba() whose alpha is 1. Tests for "either of these" use a plain & instead.
    bool flag(uint32_t bits) const noexcept { return (check_.colorFlags & bits) == bits; }
    // Falls through to "hsla" when no other kind bit matches, so it may be called for the rgb and
    // hsl families but not for device-cmyk().
    const char16_t *ownName() const noexcept
    {
        const uint32_t f = check_.colorFlags;
        return (f & kRgb) ? u"rgb" : (f & kRgba) ? u"rgba" : (f & kHsl) ? u"hsl" : u"hsla";
    }
    // Together with plainForm() this names the two spellings of the current family, whichever of
    // them was written, so one note text serves both families.
    const char16_t *alphaForm() const noexcept { return isHslFamily() ? u"hsla" : u"rgba"; }
    const char16_t *plainForm() const noexcept { return isHslFamily() ? u"hsl" : u"rgb"; }
    void invalidate() noexcept { check_.colorValid = false; }

    // --- Locations
    LocationRecord atFunction() const
    {
        // Without a name position an empty record is given, and the message is posted without a
        // place.
        return check_.nameStart ? StyleCheckerW::locationAt(*check_.source, check_.nameStart, 1) : LocationRecord();
    }
    LocationRecord atArguments() const
    {
        // Empty arguments have no text to point at, so the function name is marked instead.
        if (arg_.isEmpty())
            return atFunction();
        return StyleCheckerW::locationAt(arg_, arg_.getString(), 2);
    }
    LocationRecord atCursor() const
    {
        // The cursor is clamped to the length so that the location stays within the argument text,
        // or at its end.
        return StyleCheckerW::locationAt(arg_, arg_.getString() + std::min(arg_.cursor, uint32_t(arg_.length())), 0, 1);
    }
    static LocationRecord atNumber(StrStoreEx &number, bool percent)
    {
        LocationRecord where;
        if (number.hasLocationData() && number.isNotEmpty())
            number.getLocation(where, 0, 2);
        // The scanned number does not include its "%", so the mark is widened by one: "50%" is
        // marked as three characters. This fits because readPercentSign accepts the sign only
        // directly after the number. A record without a length is left alone.
        if (percent && where.charLength > 0)
            ++where.charLength;
        return where;
    }

    // --- Posting
    uint32_t postOptions() const noexcept { return plain_ ? 1 : 3; }
    void postError(int32_t msgId, const StrStoreW &text, const LocationRecord &where)
    {
        checker_.postWithFlags(postOptions(), findingtype::kError, plain_ ? 0 : msgcat::kGeneral,
                               checker_.idIfEnabled(msgId), text, where);
    }
    // Whether the program flag with the number shown in a text such as "[610]" lets that note
    // through. Without a validator configuration it does. needsCheckNumber adds the condition that
    // the engine's check number is clear.
    bool programFlagAllows(int32_t number, bool needsCheckNumber) const
    {
        StyleCheckHost &engine = *checker_.host;
        if (needsCheckNumber && !engine.isCheckNumberClear())
            return false;
        const OptionSet *config = engine.validatorObject();
        return !config || config->validator.isProgramFlagSet(uint32_t(number));
    }
    // A counted note; programFlag: the "[N]" of its text (0 for none).
    void note(const NoteSpec &spec, int32_t programFlag, bool needsCheckNumber, StrStoreW text,
              const LocationRecord &where, const char16_t *extended = nullptr)
    {
        // Tested before the counter is raised, so a note that its program flag holds back does not
        // use up the allowance.
        if (programFlag && !programFlagAllows(programFlag, needsCheckNumber))
            return;
        const bool hsl = isHslFamily();
        const char16_t *counter = hsl && spec.hslCounter ? spec.hslCounter : spec.rgbCounter;
        if (!counter)
            counter = spec.hslCounter;
        // The counter goes up on every attempt, posted or not. With a limit of 3, a returned count
        // of 3 still posts and 4 does not.
        if (checker_.host->incrementMsgCount(counter) > spec.limit)
            return;
        if (extended && checker_.extendedMessages())
            text.appendWithSpace(extended);
        // The once-only sentence is added without a space, so the texts of notes with limit 1 must
        // end in a space themselves, as the [610] and [614] texts do. The other texts get their
        // space from appendWithSpace.
        if (spec.limit == 1)
            text << kOnlyOnce;
        else
            text.appendWithSpace(kUpTo3Times);
        checker_.postWithFlags(postOptions(), spec.type, spec.category, hsl ? spec.hslId : spec.rgbId, text, where);
    }

    // --- Shared steps
    bool atEnd() const noexcept { return arg_.cursor >= uint32_t(arg_.length()); }
    // Moves the cursor past white space and tells whether there was any, which is how a space
    // counts as a separator in the CSS4 form.
    bool skipWhite() noexcept
    {
        const char16_t *const base = arg_.getString();
        uint32_t i = std::min(arg_.cursor, uint32_t(arg_.length()));
        const uint32_t start = i;
        // The loop has no length test: it ends at the terminating null after the text, which is
        // not white space. The argument string must therefore be null-terminated.
        while (isWhite(base[i]))
            ++i;
        arg_.cursor = i;
        return i != start;
    }
    bool consumeColorSeparator(int mode);
    void expectColorAlphaSlash();
    bool consumeColorCalcComponent();
    bool readNumber(StrStoreEx &number, double &value, uint32_t &scan)
    {
        scan = 0;
        value = 0;
        return checker_.scanNumber(&number, &value, arg_, &scan, silent_ ? numberopt::kQuiet : 0);
    }
    // No white space may stand before the sign, so "50 %" is the number 50 followed by leftover
    // text. The answer is also kept in lastWasPercent, which acceptAlpha reads, so this must be
    // called after the alpha number and before acceptAlpha.
    bool readPercentSign() noexcept
    {
        check_.lastWasPercent = arg_.expectChar(u'%', StrStoreEx::kNoSkipBefore | StrStoreEx::kNoSkipAfter);
        return check_.lastWasPercent;
    }
    // Alpha: true when within its range; the flags and N3 set.
    bool acceptAlpha(double value, StrStoreEx &number);
    void reportSlashWithoutAlpha();
    void reportSyntaxError(SyntaxError which);
    // After the components: leftover text, a "/" without alpha, and for an invalid colour one
    // syntax error (the CSS4 one when a CSS4 feature was used). True when the colour is valid.
    bool finishArguments(SyntaxError css4, SyntaxError plainForm, SyntaxError alphaForm);
    void noteAlphaOne(ColorTextRequest &colour, const LocationRecord &where);
    void noteAlphaInPlainForm(const LocationRecord &where);
    void noteSpaces();
    void noteNoAlpha(ColorTextRequest &colour);
    void noteHueUnit(double hue, StrStoreEx &number, const char16_t *unit, size_t unitLength);

    StyleFunctionCheck &check_;
    StyleCheckerW &checker_;
    StyleTokenW &arg_;
    // Fixed from the request flags when the object is made. A silent check posts nothing and turns
    // out-of-range channels into an invalid colour, where a normal check posts an error and goes
    // on with a clamped value.
    const bool silent_;
    const bool plain_;
};

// Consumes what stands between two components and tells whether it was a proper separator. Mode 0
// demands a comma, white space or the "/" just read; mode 2 also accepts the end of the arguments.
// For "1 2 3 / .5" the calls see a space (which sets kSpaces), a space, the "/", and then the end.
bool ColourCheck::consumeColorSeparator(int mode)
{
    if (mode == 2) {
        // A failed mode 0 attempt may simply mean that the last component was read, so the end is
        // tested afterwards. Text that is still there means a wrong separator.
        if (consumeColorSeparator(0))
            return true;
        skipWhite();
        return atEnd();
    }
    uint32_t &flags = check_.colorFlags;
    // In comma form white space alone is not enough: in "1,2 3" the gap before the 3 gives false.
    if (flags & kCommas) {
        const uint32_t before = arg_.cursor;
        const bool comma = arg_.skipSpacesToChar(u',');
        if (arg_.isEmpty()) {
            arg_.cursor = std::min(before, uint32_t(arg_.length()));
            return false;
        }
        skipWhite();
        if (atEnd()) {
            // A trailing comma separates nothing.
            arg_.cursor = before;
            return false;
        }
        return comma;
    }
    // No separator has been met yet, so this one decides the form. The comma is tested before the
    // skipped white space is counted, so "1 , 2" is the comma form and not the space form.
    if (!(flags & kSpaces)) {
        const bool skipped = skipWhite();
        if (arg_.skipSpacesToChar(u',')) {
            flags |= kCommas;
            return true;
        }
        if (skipped) {
            flags |= kSpaces;
            return true;
        }
        return false;
    }
    // The "/" already separates the third component from the alpha, so no white space is required:
    // "1 2 3/.5" is accepted. The bit is cleared so that it counts for one separator.
    if (flags & kSlashJustRead) {
        flags &= ~kSlashJustRead;
        return true;
    }
    const bool skipped = skipWhite();
    // The arguments began in space form, as in "1 2,3". The comma is reported at its own place and
    // left unread, so the component loop stops there.
    if (!atEnd() && arg_.getString()[arg_.cursor] == u',') {
        if (!silent_)
            postError(2019091200,
                      StrStoreW(u"Found a comma where space-separated values are expected. Do not mix "
                                u"comma-separated and space-separated values."),
                      StyleCheckerW::locationAt(arg_, arg_.getString() + arg_.cursor, 0, 1));
        return false;
    }
    return skipped;
}

// Called after the third component in space form and before consumeColorSeparator, which relies on
// kSlashJustRead. A missing "/" is fine if nothing else follows; other text, such as the ".5" in
// "1 2 3 .5", makes the colour invalid.
void ColourCheck::expectColorAlphaSlash()
{
    if (arg_.skipSpacesToChar(u'/')) {
        check_.colorFlags |= kSlash | kSlashJustRead;
        return;
    }
    if (arg_.isEmpty())
        return;
    // Taking trailing white space here also matters to hsl(): in "120 100% 50% " the last space
    // would otherwise pass as a separator, and an alpha value would be demanded after it.
    skipWhite();
    if (atEnd())
        return;
    invalidate();
    if (!silent_)
        postError(2019091300, StrStoreW(u"Expected a '/' then alpha value here."), atCursor());
}

// Steps over one component written as calc(), var() or env() and gives false when there is none.
// It does not work out a value; the callers put 0 in its place and raise calcCount, so the result
// is not taken for a known colour.
bool ColourCheck::consumeColorCalcComponent()
{
    const char16_t *const base = arg_.getString();
    const char16_t *at = base + std::min(arg_.cursor, uint32_t(arg_.length()));
    while (isWhite(*at))
        ++at;
    // A component given by calc(), or by var() or env() whose value only the page knows.
    const std::u16string_view ahead(at);
    const auto startsWith = [&ahead](std::u16string_view name) {
        return ahead.size() > name.size() && cc::equalsNoCase(ahead.substr(0, name.size()), name);
    };
    if (!startsWith(u"calc(") && !startsWith(u"var(") && !startsWith(u"env("))
        return false;
    // The end of the component cannot be found by looking for the next ")", since calc() may hold
    // nested brackets. The rest of the arguments is therefore tokenized as the value of a
    // temporary object, and its first token is the component.
    StyleObject temporary(checker_.host);
    if (silent_)
        temporary.options |= declopt::kQuiet;
    StrStoreEx rest;
    // The last pointer is inclusive, hence the - 1.
    StyleCheckerW::copyRange(arg_, rest, at, base + arg_.length() - 1);
    temporary.setValueFromToken(rest);
    temporary.tokenize();
    if (!temporary.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    StyleTokenW *token = temporary.getValueToken(0);
    if (!token || !checker_.isCalcVarOrEnv(&temporary, *token))
        return false;
    // The token length is about to be used as a distance in the original text, so the token must
    // match that text exactly.
    if (!std::u16string_view(at).starts_with(token->view()))
        return false;
    // In "10, calc(5 + 5), 20" the function starts at offset 4 and its token has 11 characters, so
    // the cursor goes to 15, the comma after it.
    const uint32_t past = uint32_t(at - base) + uint32_t(token->length());
    if (past <= uint32_t(arg_.length()))
        arg_.cursor = past;
    return true;
}

// The range depends on lastWasPercent: 0 to 100 for a percentage, 0 to 1 for a number, both ends
// included. Outside it no flag is set and the caller invalidates the colour. So "50%" and ".5"
// pass, but "50" does not.
bool ColourCheck::acceptAlpha(double value, StrStoreEx &number)
{
    uint32_t &flags = check_.colorFlags;
    if (check_.lastWasPercent) {
        if (value < 0 || value > 100)
            return false;
        // kAlphaPercent later makes finishArguments choose the CSS4 syntax text, since percent
        // alpha belongs to that form.
        flags |= kAlpha | kAlphaPercent | (value == 100 ? kAlphaOne : 0);
        if (!silent_) {
            StrStoreW text(u"The ");
            text << ownName()
                 << u"() has an alpha value that is a percentage. Using an alpha value that is a percentage is "
                    u"supported by current versions of most modern web browsers but it is not supported by Edge "
                    u"(including Edge 18) or by Internet Explorer.";
            note(kNoteN3, 0, false, text, atNumber(number, true),
                 u"Instead, consider using a number between 0 and 1 for the alpha value for improved backward "
                 u"compatibility.");
        }
        return true;
    }
    if (value < 0 || value > 1)
        return false;
    flags |= kAlpha | (value == 1 ? kAlphaOne : 0);
    return true;
}

void ColourCheck::noteAlphaOne(ColorTextRequest &colour, const LocationRecord &where)
{
    StrStoreW text(u"The ");
    text << alphaForm()
         << u"() color value has an alpha channel value of 1 (fully opaque). When the alpha value is 1 and "
            u"transparency is not needed, it is recommended that "
         << formatColorText(colour)
         << u" be used instead for improved backward compatibility, smaller file size, and better readability.";
    note(kNoteN4, 0, false, text, where);
}

void ColourCheck::noteAlphaInPlainForm(const LocationRecord &where)
{
    StrStoreW text(u"The ");
    text << plainForm() << u"() (instead of " << alphaForm()
         << u"()) functional notation was used with an alpha value. Using an alpha value with " << plainForm()
         << u"() is supported by current versions of most modern web browsers but it is not supported by Edge "
            u"(including Edge 18) or by Internet Explorer.";
    note(kNoteN5, 0, false, text, where);
}

void ColourCheck::noteSpaces()
{
    note(kNoteN6, 0, false,
         StrStoreW(u"Space-separated values are supported in rgb() and hsl() color functions by current versions of "
                   u"most modern web browsers but are not supported by Edge (including Edge 18) or by Internet "
                   u"Explorer."),
         atArguments());
}

void ColourCheck::noteNoAlpha(ColorTextRequest &colour)
{
    StrStoreW text(u"The ");
    text << alphaForm()
         << u"() color value has no alpha channel value. When there is no alpha value, it is recommended that "
         << formatColorText(colour)
         << u" be used instead for improved backward compatibility, smaller file size, and better readability.";
    note(kNoteN7, 0, false, text, atFunction());
}

// Here hue is already in degrees, while number and unit hold the text as written, so both
// spellings can be shown: "0.5turn" arrives as 180 and the note offers "180".
void ColourCheck::noteHueUnit(double hue, StrStoreEx &number, const char16_t *unit, size_t unitLength)
{
    // Bringing the angle into one turn also keeps the conversion to int32_t in range for huge
    // hues. fmod keeps the sign, so -90 becomes -90 and then 270. An infinite hue is shown as 0.
    double degrees = std::isfinite(hue) ? std::fmod(hue, 360.0) : 0;
    if (degrees < 0)
        degrees += 360;
    const std::u16string_view written(unit, unitLength);
    StrStoreW text(u"The hue value uses the \"");
    text << written
         << u"\" unit. Using a unit with the hue value is supported by current versions of most modern web browsers "
            u"but it is not supported by Edge (including Edge 18) or by Internet Explorer. It is recommended that a "
            u"unitless number (which is in degrees) be used instead for improved backward compatibility and smaller "
            u"file size. For example, use \""
         << int32_t(std::round(degrees)) << u"\" instead of \"" << number.view() << written << u"\".";
    note(kNoteN9, 0, false, text, StyleCheckerW::locationAt(arg_, unit, 0, int32_t(unitLength)));
}

void ColourCheck::reportSlashWithoutAlpha()
{
    // kSlash without kAlpha is the case of "1 2 3 /": the separator was accepted but no component
    // came after it.
    if (!flag(kSlash) || (check_.colorFlags & kAlpha))
        return;
    invalidate();
    if (silent_)
        return;
    // The last "/" is taken because an earlier one may be a division inside calc().
    const size_t slash = arg_.view().rfind(u'/');
    const LocationRecord where = slash == std::u16string_view::npos
                                     ? atArguments()
                                     : StyleCheckerW::locationAt(arg_, arg_.getString() + slash, 0, 1);
    postError(2019091301,
              StrStoreW(u"Missing alpha value after the '/' character. Remove the '/' character or supply an alpha "
                        u"value after it."),
              where);
}

void ColourCheck::reportSyntaxError(SyntaxError which)
{
    struct Text {
        int32_t id;
        const char16_t *main;
        const char16_t *extended;
        const char16_t *always;
    };
    static constexpr const char16_t *kFourthAlpha = u"Most modern browsers also accept a fourth optional alpha value.";
    // Indexed by the SyntaxError value, so the six entries must stay in the order E3 to E8: CSS4,
    // plain and alpha form for rgb, then the same three for hsl.
    static constexpr Text kTexts[] = {
        {2019091600,
         u"The CSS4 syntax for both rgb() and rgba() is \"rgb(\" or \"rgba(\" followed by a comma-separated (or "
         u"space-separated) list of three integer values or three percentage values followed by an optional alpha "
         u"value. End the color with a closing ')'. If using space-separated values then a '/' must preceed the "
         u"alpha value if specified.",
         u"Integer values must be between 0 and 255. Percent values must be between 0% and 100%. The alpha value "
         u"specifies the opacity of a color and must be greater than or equal to 0.0 or 0% (fully transparent) and "
         u"less than or equal to 1.0 or 100% (fully opaque). Examples: \"rgba(255,100,100,.5)\" and \"rgb(100% 39% "
         u"39% / 50%)\". Optional whitespace characters are allowed around the values.",
         nullptr},
        {2019070618,
         u"The CSS3 syntax for rgb() is \"rgb(\" followed by a comma-separated list of three integer values or three "
         u"percent values followed by ')'.",
         u"Don't mix integers and percentages. Integer values must be between 0 and 255 and percent values must be "
         u"between 0% and 100%. Examples: \"rgb(255,100,100)\" and \"rgb(100%,50%,50%)\". Optional whitespace "
         u"characters are allowed around the values.",
         kFourthAlpha},
        {2019090901,
         u"The CSS3 syntax for rgba() is \"rgba(\" followed by a comma-separated list of three integer values or "
         u"three percent values followed by an alpha value followed by ')'.",
         u"Integer values must be between 0 and 255. Percent values must be between 0% and 100%. The alpha value "
         u"specifies the opacity of a color and must be greater than or equal to 0.0 (fully transparent) and less "
         u"than or equal to 1.0 (fully opaque). Examples: \"rgba(255,100,100,.5)\" and \"rgba(100%,50%,50%,.3)\". "
         u"Optional whitespace characters are allowed around the values.",
         nullptr},
        {2019091602,
         u"The CSS4 syntax for both hsl() and hsla() is \"hsl(\" or \"hsla(\" followed by a comma-separated (or "
         u"space-separated) list of the following values (in order): a hue value (an <angle>), a saturation "
         u"percentage, a lightness percentage, and an optional alpha value. End the color with a closing ')'. If "
         u"using space-separated values then a '/' must preceed the alpha value if specified.",
         u"The hue value is <angle> of the color circle (can be in degrees (default), radians, gradians, or turns). "
         u"For saturation, 100% is full saturation and 0% is a shade of gray. For lightness, 100% is white and 50% "
         u"is \"normal\". Examples: \"hsl(0,100%,50%)\" is red, \"hsla(120,100%,50%)\" is green, \"hsl(120 100% "
         u"25%)\" is dark green, and \"hsl(120 75% 75% / 75%)\" is pastel green with a 75% alpha value. Optional "
         u"whitespace characters are allowed around the values.",
         nullptr},
        {2019091000,
         u"The CSS3 syntax for hsl() is \"hsl(\" followed by a hue value, then a comma, then a saturation "
         u"percentage, then another comma, then a lightness percentage, then a ')'.",
         u"The hue value is an angle of the color circle measured in degrees. For saturation, 100% is full "
         u"saturation and 0% is a shade of gray. For lightness, 100% is white and 50% is \"normal\". Examples: "
         u"\"hsl(0,100%,50%)\" is red, \"hsl(120,100%,50%)\" is green, \"hsl(120,100%,25%)\" is dark green, and "
         u"\"hsl(120,75%,75%)\" is pastel green. Optional whitespace characters are allowed around the values.",
         kFourthAlpha},
        {2019091001,
         u"The CSS3 syntax for hsla() is \"hsla(\" followed by a hue integer value, then a comma, then a saturation "
         u"percentage, then another comma, then a lightness percentage, then another comma, then an alpha value, "
         u"then a ')'.",
         u"The hue integer value is a non-negative angle of the color circle measured in degrees. For saturation, "
         u"100% is full saturation and 0% is a shade of gray. For lightness, 100% is white and 50% is \"normal\". "
         u"The alpha value specifies the opacity of a color and must be greater than or equal to 0.0 (fully "
         u"transparent) and less than or equal to 1.0 (fully opaque). Examples: \"hsla(0,100%,50%,.5)\" is a "
         u"transparent red, \"hsla(120,100%,50%,.3)\" is a transparent green, and \"hsl(120,75%,75%,1)\" is a fully "
         u"opaque pastel green. Optional whitespace characters are allowed around the values.",
         nullptr},
    };
    const Text &entry = kTexts[int(which)];
    StrStoreW text(entry.main);
    if (checker_.extendedMessages())
        text.appendWithSpace(entry.extended);
    if (entry.always)
        text.appendWithSpace(entry.always);
    postError(entry.id, text, atArguments());
}

bool ColourCheck::finishArguments(SyntaxError css4, SyntaxError plainForm, SyntaxError alphaForm)
{
    // Leftover text is looked for only while the colour is still valid; an invalid one stopped
    // early and would have unread text anyway.
    if (check_.colorValid && checker_.checkValueRemainder(nullptr, arg_, nullptr, nullptr, silent_ ? 0x8F : 0x0F))
        invalidate();
    // Must run before colorValid is tested, because it can still invalidate the colour.
    reportSlashWithoutAlpha();
    if (check_.colorValid)
        return true;
    // var() and env() give their own notes instead of the syntax error.
    if (silent_ || checker_.tokenUsesVarOrEnv(arg_))
        return false;
    const uint32_t f = check_.colorFlags;
    // Any sign of CSS4 use picks the CSS4 text, otherwise the name as written decides.
    // "hsl(120deg, 50, 50%)" fails for the missing "%" and gets the CSS4 text because of its unit,
    // while "hsl(120, 50, 50%)" gets the plain hsl() one.
    reportSyntaxError((f & (kHueUnit | kSpaces | kAlphaPercent)) ? css4 : (f & (kRgb | kHsl)) ? plainForm : alphaForm);
    return false;
}

// Reads up to four components in one loop, the fourth being the alpha. Wrong separators and
// unreadable text end the loop, and the counts after it decide whether enough was read. An
// out-of-range channel in a normal check is reported on its own and clamped, so it does not bring
// the general syntax error as well.
void ColourCheck::rgb()
{
    arg_.cursor = 0;
    int32_t components = 0;
    int32_t integers = 0;
    int32_t percentages = 0;
    int32_t channel[3] = {0, 0, 0};
    if (!check_.colorValid || arg_.isEmpty()) {
        invalidate();
    } else {
        for (;;) {
            skipWhite();
            // A fifth component is not read; what remains is left for the leftover test in
            // finishArguments.
            if (components == 4 || atEnd())
                break;
            const int32_t i = components;
            StrStoreEx number;
            double value = 0;
            uint32_t scan = 0;
            if (!readNumber(number, value, scan)) {
                // Neither a number nor calc(), var() or env(): the loop ends with the count as it
                // stands. "1,2,x" fails for having two components, "1,2,3,x" for its leftover
                // text.
                if (!consumeColorCalcComponent())
                    break;
                ++check_.calcCount;
                if (i == 3)
                    check_.colorFlags |= kAlpha;
                // The "/" has to be looked for before the separator is consumed, as for a plain
                // number further down.
                if (i == 2 && (check_.colorFlags & kSpaces))
                    expectColorAlphaSlash();
                if (!consumeColorSeparator(2))
                    invalidate();
                ++components;
                if (!check_.colorValid)
                    break;
                continue;
            }
            const bool percent = readPercentSign();
            if (i == 3) {
                if (!acceptAlpha(value, number))
                    invalidate();
                if (!silent_) {
                    const LocationRecord where = atNumber(number, percent);
                    // An opaque rgba() can be replaced by a plain colour, so this note names one.
                    // An rgb() with alpha gets the other note, and since a function has one kind
                    // bit, the two do not meet.
                    if (flag(kAlphaOne | kRgba)) {
                        ColorTextRequest colour;
                        colour.flags = ColorTextRequest::kAllForms;
                        colour.colour = uint32_t(channel[0] << 16 | channel[1] << 8 | channel[2]);
                        noteAlphaOne(colour, where);
                    }
                    if (flag(kAlpha | kRgb))
                        noteAlphaInPlainForm(where);
                }
            } else if (percent) {
                ++percentages;
                if (value < 0 || value > 100) {
                    value = std::clamp(value, 0.0, 100.0);
                    if (silent_)
                        invalidate();
                    else
                        postError(
                            2019091011,
                            StrStoreW(u"Expected a percentage value in the range of 0% to 100% (inclusive) here."),
                            atNumber(number, true));
                }
                // The + 0.5 rounds to the nearest whole channel value: 50% gives 127.5 + 0.5 =
                // 128, and 100% gives 255.5, cut to 255.
                channel[i] = int32_t(value / 100 * 255 + 0.5);
            } else {
                ++integers;
                const double whole = std::trunc(value);
                // Clamped before the cast, because converting a double outside the int32_t range
                // is undefined in C++.
                int32_t n = whole < -2147483648.0 ? INT32_MIN : whole > 2147483647.0 ? INT32_MAX : int32_t(whole);
                // Tested on the truncated value, so 255.9 counts as 255 and gets the decimal note,
                // not the range error; -0.5 likewise becomes 0.
                if (n < 0 || n > 255) {
                    if (silent_) {
                        invalidate();
                    } else {
                        n = std::clamp(n, 0, 255);
                        StrStoreW text(u"Expected an integer value in the range of 0 to 255 (inclusive) here but "
                                       u"found out-of-range number ");
                        text << number.view() << u".";
                        postError(2019091010, text, atNumber(number, false));
                    }
                } else if ((scan & scanflag::kDecimalPoint) && !silent_) {
                    StrStoreW text(u"Expected an integer value in the range of 0 to 255 (inclusive) here but found "
                                   u"decimal number ");
                    text << number.view()
                         << u". Decimal numbers work here in most browsers (except Internet Explorer) but may not be "
                            u"what is intended.";
                    note(kNoteN2, 0, false, text, atNumber(number, false),
                         u"Consider using an integer value instead of a decimal value.");
                }
                // Still needed after the clamp above, which a silent check skips. It keeps each
                // channel within eight bits for the packing.
                channel[i] = std::clamp(n, 0, 255);
            }
            if (i == 2 && (check_.colorFlags & kSpaces))
                expectColorAlphaSlash();
            const bool separated = consumeColorSeparator(2);
            ++components;
            if (!separated || !check_.colorValid)
                break;
        }
        // The first three components must be all integers or all percentages: "10%,20,30" counts 2
        // and 1 and fails. With a calc() component the kinds cannot be counted fully, so the mix
        // is not judged.
        if (components < 3 || (integers != 3 && percentages != 3 && check_.calcCount == 0))
            invalidate();
    }
    if (!finishArguments(SyntaxError::E3, SyntaxError::E4, SyntaxError::E5))
        return;
    const uint32_t rgbValue = uint32_t(channel[0] << 16 | channel[1] << 8 | channel[2]);
    // Red, green and blue packed as 0xRRGGBB, without the alpha. -1 stands for a colour that is
    // not known because a calc(), var() or env() took part; it cannot clash with a packed colour,
    // which is at most 0xFFFFFF. A silent check stores it too, and an invalid colour leaves the
    // previous value in place.
    checker_.lastColorRgb = check_.calcCount > 0 ? -1 : int32_t(rgbValue);
    if (silent_)
        return;
    if (check_.colorFlags & kSpaces)
        noteSpaces();
    if ((check_.colorFlags & kRgba) && !(check_.colorFlags & kAlpha)) {
        ColorTextRequest colour;
        colour.flags = ColorTextRequest::kAllForms;
        colour.colour = rgbValue;
        noteNoAlpha(colour);
    }
    if (check_.colorFlags & kRgba)
        note(kNoteN8, 610, true,
             StrStoreW(u"[610] The rgba() color value is a standard CSS3 color value and is supported by the current "
                       u"versions of all major browsers including Chrome 1+, Edge, Firefox 3.0+, IE9+, Opera 10+, and "
                       u"Safari 3.1+. However, IE8 and below do not support rgba(). "),
             atFunction());
}

// Reads hue, saturation, lightness and an optional alpha in turn. Each step runs only while the
// colour is still valid, so the first mistake ends the reading and finishArguments reports it.
void ColourCheck::hsl()
{
    arg_.cursor = 0;
    // Arguments of nothing but white space are refused before any component is read.
    if (arg_.view().find_first_not_of(u" \t\n\f\r") == std::u16string_view::npos)
        invalidate();
    double hue = 0, saturation = 0, lightness = 0;
    // A percentage component: a number directly followed by "%", or calc() (0).
    auto percentage = [&](double &out) {
        StrStoreEx number;
        double value = 0;
        uint32_t scan = 0;
        if (readNumber(number, value, scan)) {
            // The "%" is required, so "50" is refused where "50%" is accepted. Unlike the rgb()
            // channels, a value out of range is not clamped but makes the colour invalid.
            if (!readPercentSign() || value < 0 || value > 100)
                invalidate();
            out = value / 100;
        } else if (consumeColorCalcComponent()) {
            ++check_.calcCount;
            out = 0;
        } else {
            invalidate();
        }
    };

    if (check_.colorValid) {
        StrStoreEx number;
        uint32_t scan = 0;
        if (readNumber(number, hue, scan)) {
            const char16_t *unit = arg_.getString() + arg_.cursor;
            // At the end of the arguments this reads the terminating null, which is not a letter.
            if (cc::isAsciiLetter(*unit)) {
                static constexpr struct {
                    std::u16string_view name;
                    // Factors that turn the unit into degrees: a radian is about 57.2958, a turn
                    // 360 and a gradian 0.9, so 100grad gives 90.
                    double factor;
                } kUnits[] = {{u"deg", 1}, {u"rad", 57.2958}, {u"turn", 360}, {u"grad", 0.9}};
                // No unit is the beginning of another, so the order does not matter. After an
                // unknown unit such as "120foo" the cursor stays on the letters, and the following
                // consumeColorSeparator fails and invalidates the colour.
                for (const auto &u : kUnits)
                    if (cc::startsWithNoCase(std::u16string_view(unit), u.name)) {
                        hue *= u.factor;
                        check_.colorFlags |= kHueUnit;
                        arg_.cursor += uint32_t(u.name.size());
                        if (!silent_)
                            noteHueUnit(hue, number, unit, u.name.size());
                        break;
                    }
            }
        } else if (consumeColorCalcComponent()) {
            ++check_.calcCount;
            hue = 0;
        } else {
            invalidate();
        }
    }
    // Mode 0 is used, since saturation and lightness are both required and the end of the
    // arguments is no substitute for a separator.
    if (check_.colorValid) {
        if (consumeColorSeparator(0))
            percentage(saturation);
        else
            invalidate();
    }
    if (check_.colorValid) {
        if (consumeColorSeparator(0))
            percentage(lightness);
        else
            invalidate();
    }
    if (check_.colorValid) {
        if (check_.colorFlags & kSpaces)
            expectColorAlphaSlash();
        // A false result here is not an error in itself: the arguments may simply end without an
        // alpha. Text that is left, such as a trailing comma, is caught by finishArguments.
        if (check_.colorValid && consumeColorSeparator(0)) {
            StrStoreEx number;
            double value = 0;
            uint32_t scan = 0;
            if (readNumber(number, value, scan)) {
                const bool percent = readPercentSign();
                if (!acceptAlpha(value, number))
                    invalidate();
                if (!silent_) {
                    const LocationRecord where = atNumber(number, percent);
                    if (flag(kHsla | kAlphaOne)) {
                        ColorTextRequest colour;
                        colour.flags = ColorTextRequest::kAllForms | ColorTextRequest::kWithHsl;
                        colour.colour = hslToRgb(hue, saturation, lightness);
                        colour.hue = hue;
                        colour.saturation = saturation * 100;
                        colour.lightness = lightness * 100;
                        colour.hasHsl = true;
                        noteAlphaOne(colour, where);
                    }
                    if (flag(kHsl | kAlpha))
                        noteAlphaInPlainForm(where);
                }
            } else if (consumeColorCalcComponent()) {
                ++check_.calcCount;
                // An alpha of unknown value still counts as present, so neither the missing-alpha
                // error after "/" nor the no-alpha note is raised.
                check_.colorFlags |= kAlpha;
            } else {
                invalidate();
            }
        }
    }
    if (!finishArguments(SyntaxError::E6, SyntaxError::E7, SyntaxError::E8))
        return;
    const uint32_t rgbValue = hslToRgb(hue, saturation, lightness);
    // The same convention as in rgb(): -1 when a calc(), var() or env() took part, since the 0 put
    // in its place does not give the real colour.
    checker_.lastColorRgb = check_.calcCount > 0 ? -1 : int32_t(rgbValue);
    if (silent_)
        return;
    if (check_.colorFlags & kSpaces)
        noteSpaces();
    if (flag(kHsla) && !(check_.colorFlags & kAlpha)) {
        ColorTextRequest colour;
        colour.flags = ColorTextRequest::kAllForms | ColorTextRequest::kWithHsl;
        colour.colour = rgbValue;
        colour.hue = hue;
        colour.saturation = saturation * 100;
        colour.lightness = lightness * 100;
        colour.hasHsl = true;
        noteNoAlpha(colour);
    }
    StrStoreW text(u"[610] The hsl() and hsla() color values are standard CSS3 color values and are supported by "
                   u"current versions of all major browsers including Chrome 1+, Edge, Firefox 3.0+, IE9+, Opera 10+, "
                   u"and Safari 3.1+. However, IE8 and below do not support hsl() and hsla(). ");
    // A replacement is offered for hsl(), or for an alpha of exactly 1. With calc() involved
    // rgbValue rests on placeholder zeros, so no colour is suggested.
    if ((flag(kHsl) || flag(kAlphaOne)) && check_.calcCount == 0) {
        ColorTextRequest colour;
        colour.flags = ColorTextRequest::kAllForms;
        colour.colour = rgbValue;
        text << u"Consider using " << formatColorText(colour) << u" instead. ";
    }
    note(kNoteN10, 610, true, text, atFunction());
}

} // namespace

bool checkStyleColorFunction(StyleFunctionCheck &check)
{
    // Assumed valid until a check fails. A missing engine, a checker of another type or an unknown
    // function name therefore leaves the colour valid, with its arguments unexamined.
    check.colorValid = true;
    check.calcCount = 0;
    classifyStyleColorFunction(check);
    if (!check.engine)
        return check.colorValid;
    auto *checker = checkedDowncast<StyleCheckerW>(&check.engine->styleChecker());
    if (!checker)
        return check.colorValid;
    ColourCheck colour(check, *checker);
    if (check.colorFlags & (kRgb | kRgba)) {
        colour.rgb();
    } else if (check.colorFlags & (kHsl | kHsla)) {
        // Tokenizing a calc() component can throw, so the hsl() path hands exceptions to
        // rethrowGuarded under its own id.
        try {
            colour.hsl();
        } catch (const Exception &) {
            rethrowGuarded(u"2019091002");
        }
    } else if (check.colorFlags & kDeviceCmyk) {
        colour.deviceCmyk();
    }
    return check.colorValid;
}

// Runs the check if the token is a call of the named function. The result says whether the
// function matched, not whether its colour is valid. A nameLength of 0 or less means that name is
// null-terminated.
bool StyleCheckerW::checkStyleColorFunctionToken(StyleFunctionContext &context, const char16_t *name,
                                                 int32_t nameLength)
{
    StyleTokenW &token = *context.functionToken;
    if (!token.isFunction(name, nameLength))
        return false;
    const size_t length = nameLength > 0 ? size_t(nameLength) : std::char_traits<char16_t>::length(name);
    StyleFunctionCheck check;
    check.declaration = context.outer;
    check.source = &token;
    check.name = std::u16string_view(name, length);
    // This pointer and the name view refer to the caller's text without copying it, which is
    // enough because check does not outlive this call.
    check.nameStart = token.getString();
    const char16_t *const first = token.getString() + length + 1;
    // Leaves out the closing ")". For "rgb(1,2,3)", ten characters long, first is offset 4 and
    // last is offset 8, the "3".
    const char16_t *const last = token.getString() + token.length() - 2;
    // For "rgb()" first is offset 4 and last is offset 3, so nothing is copied and the argument
    // stays empty, which rgb() and hsl() treat as invalid.
    if (first <= last)
        copyRange(token, check.argument, first, last);
    check.argument.cursor = 0;
    check.engine = context.outer ? context.outer->host : host;
    checkStyleColorFunction(check);
    return true;
}

} // namespace vtl
