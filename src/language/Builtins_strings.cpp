// The string built-ins: comparison, search, length, substrings, trimming, case mapping,
// replacement, plural endings, and the splitting of a list text into an array.
//
// Texts are compared as UTF-16 code units; "ignoring case" folds ASCII letters only.
#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/TextSearch.h"
#include "language/BuiltinArgs.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"

#include <algorithm>

namespace vtl {

namespace {

// --- Comparison

// The difference of the first pair of differing units over at most n units (n < 0: all).
int32_t compareTexts(std::u16string_view a, std::u16string_view b, int64_t n, bool ignoreCase) noexcept
{
    // A negative n becomes the largest size, so the loop then ends only at a difference or at a
    // zero unit in both texts.
    const size_t limit = n < 0 ? SIZE_MAX : static_cast<size_t>(n);
    for (size_t i = 0; i < limit; ++i) {
        // Past its end a text reads as zero, like a C string's terminator. "ab" against "abc"
        // differs at index 2 and gives 0 - 99 = -99, so the shorter text sorts first.
        char16_t x = i < a.size() ? a[i] : 0;
        char16_t y = i < b.size() ? b[i] : 0;
        // Folding goes to upper case, which affects the order of characters between the two letter
        // ranges: "_" (95) against "a" gives 95 - 65 = 30 here, but 95 - 97 = -2 when case counts.
        if (ignoreCase) {
            x = cc::asciiUpper(x);
            y = cc::asciiUpper(y);
        }
        if (x != y)
            return int32_t(x) - int32_t(y);
        // Both units are equal and zero: both texts have ended. A zero unit that stands inside
        // both texts at the same place ends the comparison too.
        if (x == 0)
            return 0;
    }
    // The first n units were equal. With n = 0 the loop never runs and any two texts count as
    // equal.
    return 0;
}

// strcmp, stricmp, strncmp, strnicmp by mode 0 to 3: bit 0 ignores case, bit 1 takes n.
int32_t process_strcmp(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for str[ni]cmp()");
    InterpreterW &in = args.in;
    PooledValue a(in.valuePool);
    PooledValue b(in.valuePool);
    a->setUndefined();
    b->setUndefined();
    args.readValue(*a);
    if (args.failed() || !args.comma())
        return 0;
    args.readValue(*b);
    if (args.failed())
        return 0;
    int64_t n = -1;
    // Modes 2 and 3 have a third argument. For the others n stays -1 and the whole texts are
    // compared.
    if (call.mode & 2) {
        if (!args.comma())
            return 0;
        n = args.readInt();
        if (args.failed())
            return 0;
        // A negative count compares nothing beyond either text: the whole texts.
    }
    const int32_t result = guardBuiltin(u"2011041285: ", [&] {
        return compareTexts(a->getStringPtr().view(), b->getStringPtr().view(), n, call.mode & 1);
    });
    args.close();
    return result;
}

// --- Search and length

int32_t findText(const BuiltinCall &call, bool ignoreCase, const char16_t *suffix)
{
    BuiltinArgs args(call, suffix);
    // Only the case-sensitive search reads the opening parenthesis here; stripos() starts at its
    // first argument.
    if (!ignoreCase && (args.failed() || !args.open()))
        return -1;
    InterpreterW &in = args.in;
    PooledValue haystack(in.valuePool);
    PooledValue needle(in.valuePool);
    haystack->setUndefined();
    needle->setUndefined();
    args.readValue(*haystack);
    if (args.failed() || !args.comma())
        return -1;
    args.readValue(*needle);
    if (args.failed())
        return -1;
    args.close();
    // Both views point into the pooled values, which must stay alive and unchanged until the
    // search is done.
    const std::u16string_view text = haystack->getStringPtr().view();
    const std::u16string_view find = needle->getStringPtr().view();
    // An empty text or an empty search text counts as not found. Errors give -1 as well, so 0
    // stays free for a match at the very start.
    if (text.empty() || find.empty())
        return -1;
    return textsearch::findIn(text, find, 0, ignoreCase);
}

int32_t process_strpos(const BuiltinCall &call)
{
    return findText(call, false, u" for strpos()");
}
int32_t process_stripos(const BuiltinCall &call)
{
    return findText(call, true, u" for stripos()");
}

int32_t process_strlen(const BuiltinCall &call)
{
    BuiltinArgs args(call, u" for strlen()");
    if (args.failed() || !args.open())
        return -1;
    PooledValue value(args.in.valuePool);
    value->setUndefined();
    args.readValue(*value);
    // -1 marks a failed call, since 0 is the proper length of an empty text.
    if (args.failed() || !args.close())
        return -1;
    // The conversion happens in the pooled value, so a value that is no string is measured by its
    // text and the script's own variable is not converted.
    return guardBuiltin(u"2011041284: ", [&] { return value->convertToString(0).length(); });
}

// --- Substrings

void process_getMidString(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for getMidString()");
    PooledString text(args.in.stringPool);
    args.readText(*text);
    // The comma expression clears the output and leaves the void function in one statement, so
    // every failing path gives an empty text.
    if (args.failed() || !args.comma())
        return out.clear(), void();
    const int32_t start = args.readInt();
    if (args.failed() || !args.comma())
        return out.clear(), void();
    const int32_t count = args.readInt();
    if (args.failed())
        return out.clear(), void();
    args.close();
    // The start and count go on exactly as the script gave them; handling of positions outside the
    // text is left to getSubString.
    text->getSubString(out, start, count, 0);
}

void process_getStringBetween(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for getStringBetween()");
    InterpreterW &in = args.in;
    PooledString text(in.stringPool);
    PooledString open(in.stringPool);
    PooledString close(in.stringPool);
    // Cleared before any argument is read, so each early return below gives an empty text.
    out.clear();
    args.readText(*text);
    if (args.failed() || !args.comma())
        return;
    args.readText(*open);
    if (args.failed() || !args.comma())
        return;
    args.readText(*close);
    uint32_t flags = 0;
    // Only the lowest bit of the script's number is passed on.
    if (args.optionalComma())
        flags = static_cast<uint32_t>(args.readInt()) & 1;
    if (args.failed())
        return;
    args.close();
    // With an empty delimiter there is no place to search for, so the result stays empty.
    if (text->isEmpty() || open->isEmpty() || close->isEmpty())
        return;
    text->getTextBetween(out, *open, *close, flags);
}

// --- Trimming and case

// ltrim, rtrim, trim: the argument is evaluated into the result and trimmed there.
void trimValue(const BuiltinCall &call, VariableStore &out, int which, const char16_t *suffix)
{
    BuiltinArgs args(call, suffix);
    if (args.failed() || !args.open())
        return;
    args.readValue(out);
    if (args.failed())
        return;
    // Values of other types pass through unchanged, so a number stays a number. Arrays are handled
    // for trim() only; ltrim() and rtrim() return them as they are.
    if (out.isString()) {
        if (which == 0)
            out.slot().trimHtmlWhitespace(1);
        else if (which == 1)
            out.slot().trimRightHtmlWhitespace();
        else
            out.slot().trimHtmlWhitespace(0);
    } else if (which == 2 && out.isArray()) {
        out.trimArrayStrings(2);
    }
    args.close();
}

void process_ltrim(const BuiltinCall &call, VariableStore &out)
{
    trimValue(call, out, 0, u" for ltrim()");
}
void process_rtrim(const BuiltinCall &call, VariableStore &out)
{
    trimValue(call, out, 1, u" for rtrim()");
}
void process_trim(const BuiltinCall &call, VariableStore &out)
{
    trimValue(call, out, 2, u" for trim()");
}

void mapCase(const BuiltinCall &call, VariableStore &out, bool upper, const char16_t *suffix)
{
    BuiltinArgs args(call, suffix);
    args.readValue(out);
    if (args.failed())
        return;
    // Only strings are mapped, in place and unit by unit, so the length never changes. The mapping
    // is toUpper or toLower of the character class module, not the asciiUpper that comparisons
    // use.
    if (out.isString() && out.slot().isNotEmpty()) {
        StrStoreW &text = out.slot();
        char16_t *p = text.data();
        for (int i = 0; i < text.length(); ++i)
            p[i] = upper ? cc::toUpper(p[i]) : cc::toLower(p[i]);
    }
    args.close();
}

void process_toLower(const BuiltinCall &call, VariableStore &out)
{
    mapCase(call, out, false, u" for toLower()");
}
void process_toUpper(const BuiltinCall &call, VariableStore &out)
{
    mapCase(call, out, true, u" for toUpper()");
}

// --- Replacement and plurals

// replaceStringCase (mode 1) and replaceStringNoCase (mode 0).
// Whether replacing every match (from the left, none overlapping) keeps the text within the
// cap on a value's length; the matches are counted only when the most there could be would not.
bool fitsAfterReplacing(InterpreterW &in, QzProgramStore &program, const StrStoreW &text, const StrStoreW &find,
                        const StrStoreW &replacement, bool caseSensitive)
{
    // Lengths are widened to 64 bits so that the product of match count and growth below cannot
    // overflow a 32-bit integer.
    const int64_t length = text.length();
    const int64_t findLength = find.length();
    const int64_t growth = int64_t(replacement.length()) - findLength;
    // The order of the tests matters: an empty search text is caught before the division. Then
    // comes the upper bound: length 10, find 3 and replacement 5 allow at most 3 matches growing
    // by 2, so 10 + 3 * 2 = 16.
    if (findLength == 0 || growth <= 0 || length + length / findLength * growth <= InterpreterW::kMaxValueUnits)
        return true;
    const char16_t *p = text.getString();
    const char16_t *f = find.getString();
    int64_t matches = 0;
    // The count has to step as the replacement does: after a match it jumps over the whole match.
    // "aa" in "aaaa" is found at 0 and 2, giving 2 and not 3. The loop condition keeps each
    // comparison inside the text.
    for (int64_t i = 0; i + findLength <= length;) {
        const bool match = caseSensitive ? std::equal(f, f + findLength, p + i)
                                         : cc::equalIgnoreCaseN(p + i, f, static_cast<size_t>(findLength));
        if (match)
            ++matches, i += findLength;
        else
            ++i;
    }
    // The extra scan is charged to the run's work count, one unit for each 64 units of text: 6400
    // units cost 100.
    in.countWork(program, uint64_t(length) >> 6);
    return in.fitsValueCap(program, length + matches * growth);
}

void process_replaceString(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for replaceString[No]Case()");
    if (args.failed() || !args.open())
        return;
    InterpreterW &in = args.in;
    // The subject is read straight into the output, where the replacement later works in place.
    args.readText(out);
    if (args.failed() || !args.comma())
        return;
    PooledString find(in.stringPool);
    PooledString replacement(in.stringPool);
    args.readText(*find);
    if (args.failed() || !args.comma())
        return;
    args.readText(*replacement);
    if (args.failed())
        return;
    args.close();
    // The check comes before the replacement, so a result over the cap is never built; out then
    // keeps the text unreplaced.
    if (!fitsAfterReplacing(in, args.program, out, *find, *replacement, call.mode == 1))
        return;
    out.replaceStartingAt(*find, *replacement, call.mode == 1, 0, 0);
}

void process_pluralize(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for pluralize()");
    if (args.failed() || !args.open())
        return;
    args.readText(out);
    if (args.failed() || !args.comma())
        return;
    const int32_t count = args.readInt();
    int32_t mode = 0;
    if (args.optionalComma())
        mode = args.readInt();
    if (args.failed() || !args.close())
        return;
    // Mode 1 expects the stem without its ending: "cit" with 1 gives "city", with 2 "cities".
    if (mode == 1)
        out << (count == 1 ? u"y" : u"ies");
    else if (mode == 0 && count != 1)
        out << (out.endsWithChar(u's') ? u"es" : u"s");
}

// --- dissect()

void process_dissect(const BuiltinCall &call, VariableStore &out)
{
    out.setUndefined();
    BuiltinArgs args(call, u" for dissect()");
    if (args.failed() || !args.open())
        return;
    InterpreterW &in = args.in;
    const int32_t kind = args.readInt();
    if (args.failed())
        return;
    // From here on a call that stops early gives an empty array, while one that fails before this
    // point gives an undefined value.
    out.setType(VariableStore::kArray);
    if (!args.comma())
        return;
    PooledString text(in.stringPool);
    args.readText(*text);
    char16_t separator = 0;
    // The separator argument belongs to kind 7 only. For the other kinds an argument at this place
    // is the number read further down.
    if (kind == 7 && args.optionalComma()) {
        PooledValue value(in.valuePool);
        value->setUndefined();
        args.readValue(*value);
        // Only the first unit counts, so "; " separates at ";". An empty or non-string value
        // leaves 0, and kind 7 then gives an empty array.
        if (value->isString() && value->slot().isNotEmpty())
            separator = value->slot()[0];
    }
    // A last number is evaluated and dropped; it has to be read to reach the closing parenthesis.
    if (args.optionalComma())
        args.readInt();
    if (args.failed())
        return;
    args.close();
    splitListAndCheckDuplicates(out, kind, separator, *text);
}

// Adds a key=value piece: the key before the first "=" at index 1 or later, else the whole
// piece with an undefined value. An empty key adds nothing; a repeated key keeps its place and
// takes the new value.
void addKeyedPiece(VariableStore &array, std::u16string_view piece, ErrorStoreW *error, uint32_t flags)
{
    const size_t equals = piece.find(u'=');
    // "a=b=c" gives key "a" with value "b=c". In "=x" the sign is at index 0, so the whole piece
    // "=x" becomes the key.
    const bool hasValue = equals != std::u16string_view::npos && equals >= 1;
    const std::u16string_view key = hasValue ? piece.substr(0, equals) : piece;
    int32_t existing = 0;
    // This lookup must come before findOrAddKey, after which the key would be found in any case.
    // Without an error list it is skipped.
    if (error && !key.empty() && array.array()->findKey(key.data(), static_cast<int>(key.size()), existing)) {
        const std::u16string quoted = u"\"" + std::u16string(key) + u"\"";
        const std::u16string finding = (flags & kPropertyWording)
                                           ? u"the " + quoted + u" property was used more than once"
                                           : quoted + u" used more than once";
        error->addError(ErrorStoreW::kTextOnlyCode, finding.c_str());
    }
    if (key.empty())
        return;
    // The length is passed along because the key is a view into the longer text and has no
    // terminator of its own.
    const int32_t index = array.array()->findOrAddKey(key.data(), static_cast<int>(key.size()));
    VariableStore *element = array.getArrayElement(index);
    // "a=" stores an empty string, while "a" alone stores an undefined value, so a reader can tell
    // them apart.
    if (hasValue)
        element->setString(piece.substr(equals + 1));
    else
        element->setUndefined();
}

// Only the view shrinks; nothing is copied. A piece made of white space alone becomes empty.
std::u16string_view trimRunTimeSpace(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void splitListAndCheckDuplicates(VariableStore &array, int32_t kind, char16_t separator, const StrStoreW &text,
                                 ErrorStoreW *error, uint32_t flags)
{
    // The array is emptied before the text is read, so text must not be stored inside array. A
    // kind outside 1 to 7 leaves an empty array.
    array.setUndefined();
    array.setType(VariableStore::kArray);
    if (kind < 1 || kind > 7)
        return;
    // Kinds 1, 4, 5 and 6 give keys with values, the others a plain list. Kinds 3 and 7 keep empty
    // pieces, since there the position of a piece counts.
    const bool keyed = kind == 1 || (kind >= 4 && kind <= 6);
    const bool keepEmpty = kind == 3 || kind == 7;
    const bool trimPieces = kind >= 4 && kind <= 6;
    // Kinds 1 to 6 fix their separator and overrule the one passed in. Kind 6 uses 0 to mean no
    // splitting: the whole text is one piece.
    switch (kind) {
    case 1: separator = u'&'; break;
    case 2: separator = u' '; break;
    case 3:
    case 4: separator = u','; break;
    case 5: separator = u';'; break;
    case 6: separator = 0; break;
    default:
        // Kind 7 without a separator has to stop here, or its 0 would be taken below as kind 6's
        // sign for the whole text.
        if (separator == 0)
            return;
        break;
    }
    const std::u16string_view whole = text.view();
    auto take = [&](std::u16string_view piece) {
        // Trimming comes before the test for emptiness, so a piece of spaces only is dropped too:
        // "a=1, ,b=2" with kind 4 gives two keys.
        if (trimPieces)
            piece = trimRunTimeSpace(piece);
        if (piece.empty() && !keepEmpty)
            return;
        if (keyed) {
            addKeyedPiece(array, piece, error, flags);
            return;
        }
        // The count is the index just past the last element, so each piece is appended.
        array.getArrayElement(static_cast<int32_t>(array.array()->count()))->setString(piece);
    };
    if (separator == 0) {
        if (!whole.empty())
            take(whole);
        return;
    }
    size_t start = 0;
    // The piece is taken before the loop can end, so the text after the last separator counts too.
    // With kind 3, "a," gives "a" and an empty string, and an empty text gives one empty element.
    for (;;) {
        const size_t end = whole.find(separator, start);
        take(whole.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
}

void installStringBuiltins(BuiltinTable &table)
{
    // The four comparison keywords share a handler, which tells them apart by the bits of
    // call.mode.
    table.add(tk::kw_strcmp, &process_strcmp);
    table.add(tk::kw_stricmp, &process_strcmp);
    table.add(tk::kw_strncmp, &process_strcmp);
    table.add(tk::kw_strnicmp, &process_strcmp);
    table.add(tk::kw_strpos, &process_strpos);
    table.add(tk::kw_stripos, &process_stripos);
    table.add(tk::kw_strlen, &process_strlen);
    table.add(tk::kw_getMidString, &process_getMidString);
    table.add(tk::kw_getStringBetween, &process_getStringBetween);
    table.add(tk::kw_ltrim, &process_ltrim);
    table.add(tk::kw_rtrim, &process_rtrim);
    table.add(tk::kw_trim, &process_trim);
    table.add(tk::kw_toLower, &process_toLower);
    table.add(tk::kw_toUpper, &process_toUpper);
    table.add(tk::kw_replaceStringCase, &process_replaceString);
    table.add(tk::kw_replaceStringNoCase, &process_replaceString);
    table.add(tk::kw_pluralize, &process_pluralize);
    table.add(tk::kw_dissect, &process_dissect);
}

} // namespace vtl
