// Image-map area coordinates (17), the header cells a table cell's "headers" names (18) and
// accesskey values (19).
#include "rules/NativeChecks.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "engine/HtmlTokenClass.h"
#include "engine/MsgPost.h"
#include "engine/StructureStoreW.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MessageCategories.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NativeChecksII.h"
#include "rules/NestingAdvice.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// --- 17

enum class AreaShape { kRectangle = 1, kCircle, kPolygon, kDefault, kOther };

// A missing or empty shape counts as a rectangle, which is the HTML default. Matching ignores case
// but wants the exact keyword, so "RECT" is a rectangle while "rectangle" is kOther, and kOther
// gets no order or count checks.
AreaShape areaShape(InterpreterW &in, ErrorStoreW &error)
{
    const int32_t index = getAttIndex(in, error, u"shape");
    if (index <= 0)
        return AreaShape::kRectangle;
    const std::u16string_view shape = getAttValue(in, error, index).view();
    if (shape.empty() || cc::equalsNoCase(shape, u"rect"))
        return AreaShape::kRectangle;
    if (cc::equalsNoCase(shape, u"circle"))
        return AreaShape::kCircle;
    if (cc::equalsNoCase(shape, u"poly"))
        return AreaShape::kPolygon;
    if (cc::equalsNoCase(shape, u"default"))
        return AreaShape::kDefault;
    return AreaShape::kOther;
}

// Narrows the view without copying, so the result is valid only as long as the caller's text. Text
// made only of spaces comes back empty.
std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && cc::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One or more decimal digits with an optional leading minus sign and nothing else.
bool isPlainInteger(std::u16string_view piece)
{
    // Only a minus sign is dropped. A lone "-" is then empty and fails the next test, and "+5"
    // fails in the digit loop even though leadingInteger reads it as 5.
    if (!piece.empty() && piece.front() == u'-')
        piece.remove_prefix(1);
    if (piece.empty())
        return false;
    for (char16_t c : piece)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The leading base-10 number of the piece, 0 when it starts with none, saturated at 32 bits.
int32_t leadingInteger(std::u16string_view piece)
{
    size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+'))
        negative = piece[i++] == u'-';
    int64_t value = 0;
    // Once the value passes the 32-bit maximum, further digits are skipped over but not added. The
    // largest value reachable is 2147483647 * 10 + 9, which fits easily in 64 bits. For
    // "-99999999999" the value stops at 9999999999, is negated and then clamped to the 32-bit
    // minimum.
    for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i)
        if (value <= std::numeric_limits<int32_t>::max())
            value = value * 10 + (piece[i] - u'0');
    // The sign is applied before the range tests so that -2147483648 comes through exactly,
    // although its digits alone exceed the positive maximum.
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// An empty value has no pieces at all.
std::vector<std::u16string_view> commaPieces(std::u16string_view value)
{
    // The pieces are views into the value and must not outlive it.
    std::vector<std::u16string_view> pieces;
    while (!value.empty()) {
        const size_t comma = value.find(u',');
        pieces.push_back(trimmed(value.substr(0, comma)));
        if (comma == std::u16string_view::npos)
            return pieces;
        value.remove_prefix(comma + 1);
        // A trailing comma leaves nothing for the loop to read, so its empty last piece is added
        // here. "10, 20," gives "10", "20" and "", which counts as three values and reports the
        // empty one as an invalid integer.
        if (value.empty())
            pieces.push_back(value);
    }
    return pieces;
}

// Every area finding is an error that ends with the shape's format advice.
struct AreaReport {
    InterpreterW &in;
    ErrorStoreW *error;
    StrStoreW advice;

    // The text is taken by value because the advice is appended to it. The shared advice itself
    // stays unchanged for the next finding.
    void post(int32_t msgId, StrStoreW text, const LocationRecord &where) const
    {
        text << advice;
        postNative(in, error, native::kShow, msgId, native::kError, native::kNoCategory, text, &where);
    }
};

} // namespace

int32_t process_runProgramAux17(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError())
        return 0;
    // An index of 0 or less means the element has no such attribute, and there is nothing to
    // check.
    const int32_t index = getAttIndex(in, *error, u"coords");
    if (error->hasError() || index <= 0)
        return 0;
    AttNodeListClass *nodes = currentTagNodes(in);
    // The list is tested for null before the node is read, and a value the node marks as a
    // placeholder is left unchecked.
    if (!nodes || nodes->getAt(index)->isPlaceholderValue())
        return 0;
    const AreaShape shape = areaShape(in, *error);
    const StrStoreW &name = getAttName(in, *error, index);
    const StrStoreW &value = getAttValue(in, *error, index);
    LocationRecord nameAt;
    LocationRecord valueAt;
    getAttLocationByIndex(in, nameAt, *error, index, 0, nullptr);
    // Two locations are kept: the finding about spaces points at the first, and the findings about
    // numbers and counts point at this one.
    getAttLocationByIndex(in, valueAt, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;
    AreaReport report{in, error, {}};
    // The enum's numeric values are the shape numbers this function expects, 1 to 3 for rectangle,
    // circle and polygon. Reordering the enum would attach the wrong advice. For the other shapes
    // the advice stays empty.
    getAreaCoordsAdvice(report.advice, static_cast<int32_t>(shape), name.view());

    for (char16_t c : value.view()) {
        if (!cc::isSpace(c))
            continue;
        StrStoreW text(u"The value for the \"");
        text << name
             << u"\" attribute contains space characters when it should not. The value should be a comma separated "
                u"list of valid integers with no other characters (e.g. no space characters).";
        report.post(2003013000, std::move(text), nameAt);
        // One report covers the whole attribute, however many spaces it has. The pieces are
        // trimmed later, so "1, 2" gets this finding but no invalid-integer finding for " 2".
        break;
    }

    const std::vector<std::u16string_view> pieces = commaPieces(value.view());
    // The corners are filled before the reporting loop so that a later value can be compared with
    // an earlier one. Values that are missing stay 0, but the comparisons run only when the third
    // or fourth piece exists, so those zeros aren't compared.
    int32_t corners[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        corners[i] = leadingInteger(pieces[i]);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::u16string_view piece = pieces[i];
        // Equal values are reported too, since such a rectangle has no width. For "30,0,10,20" the
        // test at the third piece compares 30 with 10 and reports; at the fourth, 0 is less than
        // 20 and passes.
        if (shape == AreaShape::kRectangle && i == 2 && corners[0] >= corners[2])
            report.post(2013072504,
                        StrStoreW(u"For rectangles, the first value must be less than the third, but it's not."),
                        valueAt);
        if (shape == AreaShape::kRectangle && i == 3 && corners[1] >= corners[3])
            report.post(2013072505,
                        StrStoreW(u"For rectangles, the second value must be less than the fourth, but it's not."),
                        valueAt);
        // A radius of 0 is accepted. The comparison uses the leading number, so "-5x" is reported
        // here as negative and again below as an invalid integer.
        if (shape == AreaShape::kCircle && i == 2 && leadingInteger(piece) < 0) {
            StrStoreW text(u"The radius value for the circle must be non-negative (\"");
            text << piece << u"\" is negative).";
            report.post(2013072503, std::move(text), valueAt);
        }
        // This applies to all shapes and to pieces past the expected number. An empty piece, as
        // between the commas of "1,,2", is invalid as well.
        if (!isPlainInteger(piece)) {
            StrStoreW text(u"The value for the \"");
            text << name << u"\" attribute contains an invalid integer \"" << piece << u"\".";
            report.post(2003013001, std::move(text), valueAt);
        }
    }

    const int count = static_cast<int>(pieces.size());
    StrStoreW text;
    // The branches exclude each other, so at most one count finding is posted. A polygon with 5
    // values is reported as odd, one with 4 as too short. An empty value has no pieces, and since
    // 0 is even, a polygon then lands in the last branch.
    if (shape == AreaShape::kRectangle && count != 4) {
        text << u"For rectangles, the value for the \"" << name << u"\" attribute must contain exactly four values (it"
             << (count <= 3 ? u" only" : u"") << u" has " << count << u").";
    } else if (shape == AreaShape::kCircle && count != 3) {
        text << u"For circles, the value for the \"" << name << u"\" attribute must contain exactly three values (it"
             << (count <= 2 ? u" only" : u"") << u" has " << count << u").";
    } else if (shape == AreaShape::kPolygon && count % 2 != 0) {
        text << u"For polygons, the value for the \"" << name
             << u"\" attribute must contain an even number of values (it has " << count << u").";
    } else if (shape == AreaShape::kPolygon && count <= 5) {
        text << u"For polygons, the value for the \"" << name
             << u"\" attribute must contain at least six integers (it only has " << count << u").";
    }
    if (text.isNotEmpty())
        report.post(2003013002, std::move(text), valueAt);
    return 0;
}

int32_t process_runProgramAux18(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    if (!error || error->hasError())
        return 0;
    const int32_t index = getAttIndex(in, *error, u"headers");
    if (error->hasError() || index <= 0)
        return 0;
    const StrStoreW &value = getAttValue(in, *error, index);
    const StrStoreW &name = getAttName(in, *error, index);
    LocationRecord where;
    getAttLocationByIndex(in, where, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;
    const SymbolRecord *record = in.symbols.find(std::u16string_view(u"tablecellidusedarray"));
    // If the array of ids is missing or the symbol isn't an array, the pointer stays null and each
    // name in the attribute is reported.
    const VariableStore *ids = record && record->value.isArray() ? &record->value : nullptr;

    std::u16string_view rest = value.view();
    while (!rest.empty()) {
        const size_t space = rest.find(u' ');
        const std::u16string_view piece = rest.substr(0, space);
        // The rest is cut before the piece is looked at, so the loop moves on whichever way the
        // body ends. Two spaces in a row, as in "a  b", give an empty piece between them, which is
        // skipped.
        rest = space == std::u16string_view::npos ? std::u16string_view() : rest.substr(space + 1);
        if (piece.empty())
            continue;
        const StrStoreW cell(piece);
        if (ids && ids->contains(&cell, 1))
            continue;
        StrStoreW text(u"The table header cell name \"");
        text << cell << u"\" referenced by the \"" << name
             << u"\" attribute has not been assigned to a header cell. Is the cell name misspelled (note that it is "
                u"case-sensitive)? Is the cell name assigned to a table header cell using id=\""
             << cell << u"\"? The \"" << name
             << u"\" attribute helps non-visual user agents render tables, often by speaking header information "
                u"before cell data.";
        // Findings are posted per occurrence: an unknown name listed twice is reported twice, both
        // at the location of the value.
        postNative(in, error, native::kShow, 2003013004, native::kError, native::kNoCategory, text, &where);
    }
    return 0;
}

int32_t process_runProgramAux19(InterpreterW &in, ErrorStoreW *error, int32_t)
{
    // The note comes first, whatever else holds.
    if (incrementMsgCount(in, u"accesskeyused_msgcount") == 1) {
        const bool accessibility = isAccessibilityOn(in);
        // The note concerns the whole document, so it gets a location that is left as constructed.
        const LocationRecord nowhere;
        addMessageChars(in, error, accessibility ? native::kAccess : native::kShow,
                        accessibility ? 2008060901 : 2008060900, native::kComment,
                        accessibility ? native::kGenAccess : native::kNoCategory,
                        u"This document uses accesskeys. It is important to be aware of the limitations and problems "
                        u"with accesskeys. These problems include conflicting keystroke combinations between user "
                        u"agents and other technologies (such as screen reading software), as well as issues with "
                        u"discoverability (how to alert users to the accesskeys) and inconsistent behavior and "
                        u"implementation.",
                        &nowhere);
    }
    if (!error || error->hasError())
        return 0;
    const int32_t index = getAttIndex(in, *error, u"accesskey");
    if (error->hasError() || index <= 0)
        return 0;

    const int32_t identity = currentElementIdentity(in);
    const SymbolRecord *last = in.symbols.find(std::u16string_view(u"accesskeyattprogramlastnodeprocessed"));
    // Guards against handling the same element twice in a row, which would otherwise repeat its
    // findings and present its own keys to the reuse check again. With no earlier element the
    // comparison uses -1.
    if ((last ? last->value.readInt() : -1) == identity)
        return 0;
    // Stored before the value is read, so an element whose check stops on an error is not tried
    // again by a run that follows directly.
    in.symbols.findOrAdd(u"accesskeyattprogramlastnodeprocessed")->value.setInt(identity);

    const StrStoreW &value = getAttValue(in, *error, index);
    const StrStoreW &name = getAttName(in, *error, index);
    LocationRecord where;
    getAttLocationByIndex(in, where, *error, index, 1, nullptr);
    if (error->hasError())
        return 0;

    const std::u16string_view keys = value.view();
    size_t i = 0;
    while (i < keys.size() && cc::isHtmlSpace(keys[i]))
        ++i;
    // Only spaces at the front are remembered. Those between and after tokens are skipped by the
    // end of the main loop and draw no finding.
    const bool leadingSpaces = i > 0;
    int singleKeys = 0;
    while (i < keys.size()) {
        size_t end = i;
        while (end < keys.size() && !cc::isHtmlSpace(keys[end]))
            ++end;
        const std::u16string_view token = keys.substr(i, end - i);
        // A surrogate pair is one code point, so one key.
        const bool pair = token.size() == 2 && (token[0] & 0xFC00) == 0xD800 && (token[1] & 0xFC00) == 0xDC00;
        if (token.size() == 1 || pair) {
            // Counts tokens, not distinct keys: "a a" gives 2.
            ++singleKeys;
            // The reuse check gets a full code point, so a pair is joined first. For D83D DE00 the
            // high half gives 3D shifted left by 10, F400, the low half adds 200, and with 10000
            // the result is 1F600 (all hexadecimal).
            checkAccessKeyReuse(in, error,
                                pair ? 0x10000 + ((char32_t(token[0]) - 0xD800) << 10) + (char32_t(token[1]) - 0xDC00)
                                     : char32_t(token[0]));
        } else {
            StrStoreW text(u"The token \"");
            text << token << u"\" in the value for the \"" << name
                 << u"\" attribute is more than one Unicode codepoint in length and thus should be ignored by user "
                    u"agents. HTML5 says that the value for the \""
                 << name
                 << u"\" attribute must be an ordered set of unique space-separated tokens that are case-sensitive, "
                    u"with each token being exactly one Unicode code point in length.";
            postNative(in, error, native::kShow, 2012012500, native::kError, native::kNoCategory, text, &where);
        }
        // An error set while handling a token ends the check, and the two findings about the value
        // as a whole are not posted.
        if (error->hasError())
            return 0;
        i = end;
        while (i < keys.size() && cc::isHtmlSpace(keys[i]))
            ++i;
    }

    if (leadingSpaces) {
        StrStoreW text(u"The value for the \"");
        text << name << u"\" attribute begins with one or more space characters. The space characters should be removed.";
        if (singleKeys == 0)
            text << u" The value also contains no valid accesskeys.";
        // The message number depends on whether at least one usable key was found. A value made
        // only of spaces has none, so it gets the longer text and 2012012501.
        postNative(in, error, native::kShow, singleKeys > 0 ? 2011091602 : 2012012501, native::kError,
                   native::kNoCategory, text, &where);
    }
    if (singleKeys < 2)
        return 0;
    StrStoreW text;
    const ValEngineClass *engine = checkEngine(in);
    const bool html5 = isHtml5Document(in);
    if (html5) {
        // The counter is raised before the flag is tested, so the first HTML5 element with several
        // keys uses up the single report even when flag 123 is off.
        if (incrementMsgCount(in, u"accesskeyhtml5multikey_msgcount") != 1 || !isProgramFlagSet(in, 123))
            return 0;
        text << u"[123] ";
    }
    text << u"The value for the \"" << name
         << u"\" attribute contains more than one accesskey. This is allowed by HTML5 but not HTML 4.01. Some browsers "
            u"may not support specifying multiple accesskeys.";
    // The defaults serve documents that aren't HTML5. HTML5 lowers the finding to a message, while
    // the standards option raises it to an error; both use 2011091600, and the plain warning keeps
    // 2011091601. The engine may be null, which leaves the warning in place.
    uint32_t type = native::kWarning;
    int32_t msgId = 2011091601;
    if (html5) {
        text << u" " << native::kShownOnce;
        type = native::kMessage;
        msgId = 2011091600;
    } else if (engine && (engine->engineFlags & CatalogueEngine::kStandardsCompliantCheck)) {
        type = native::kError;
        msgId = 2011091600;
    }
    postNative(in, error, native::kShow, msgId, type, msgcat::kGenCompatHtml5, text, &where);
    return 0;
}

} // namespace vtl
