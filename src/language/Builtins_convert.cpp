// The conversion built-ins: values to integers, doubles and texts, formatted numbers, the flag
// and numbered text conversions, URL encoding and decoding, and HTML escaping.
#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "core/Utf.h"
#include "language/BuiltinArgs.h"
#include "language/BuiltinServices.h"
#include "language/LanguageBuiltins.h"
#include "platform/text/CharacterReferences.h"

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <string>

namespace vtl {

namespace {

constexpr int32_t kBadNumberFormatCode = 2026121403;

// --- toInt, toFloat, toString

void convertInPlace(const BuiltinCall &call, VariableStore &out, int to, const char16_t *suffix)
{
    // The argument is read straight into the result and converted there, so no second value is
    // needed. When the read fails, the conversion is skipped.
    BuiltinArgs args(call, suffix);
    args.readValue(out);
    if (args.failed())
        return;
    // The selector is 0 for an integer, 1 for a double and otherwise text. A value that is already
    // a string is not converted again.
    if (to == 0)
        out.convertToInt();
    else if (to == 1)
        out.convertToDouble();
    else if (!out.isString())
        out.convertToString(0);
    // Comes after the conversion, so a missing parenthesis does not undo the result.
    args.close();
}

void process_toInt(const BuiltinCall &call, VariableStore &out)
{
    convertInPlace(call, out, 0, u" for toInt()");
}
void process_toFloat(const BuiltinCall &call, VariableStore &out)
{
    convertInPlace(call, out, 1, u" for toFloat()");
}
void process_toString(const BuiltinCall &call, VariableStore &out)
{
    convertInPlace(call, out, 2, u" for toString()");
}

// --- toStringF()

// Literal text and exactly one floating-point conversion: "%", flags, a width and a precision
// of at most three digits each, an optional "l", one of f F e E g G a A; "%%" is literal.
bool isSingleFloatFormat(std::u16string_view format)
{
    // The accepted format goes to snprintf with a single double, so a conversion expecting another
    // type or a second argument would be undefined behavior. "%08.2f kg" counts one conversion and
    // passes; "100%%" counts none and fails.
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%')
            continue;
        // Steps onto the character after the percent sign. For "%%" the index stays on the second
        // sign, and the loop's own increment moves past it.
        if (++i < format.size() && format[i] == u'%')
            continue;
        while (i < format.size() && std::u16string_view(u"-+ #0").find(format[i]) != std::u16string_view::npos)
            ++i;
        // Consumes the whole run of digits and returns its length; zero digits are fine. "%1234f"
        // gives 4 and is refused.
        auto digits = [&] {
            size_t n = 0;
            while (i < format.size() && cc::isAsciiDigit(format[i]))
                ++i, ++n;
            return n;
        };
        if (digits() > 3)
            return false;
        if (i < format.size() && format[i] == u'.') {
            ++i;
            if (digits() > 3)
                return false;
        }
        // In C an "l" changes nothing for a floating-point conversion. A capital "L" would demand
        // a long double and is refused by the letter test below.
        if (i < format.size() && format[i] == u'l')
            ++i;
        // Also refuses a format that ends inside a conversion, and "%*f", whose star would take
        // its width from an argument that is not passed.
        if (i >= format.size() || std::u16string_view(u"fFeEgGaA").find(format[i]) == std::u16string_view::npos)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// The C formatting of one double, in the "C" locale whatever the process's locale is.
std::string formatDouble(const std::string &format, double value)
{
    // Created once and kept for the life of the process, so it is not freed.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // Switches the locale of the calling thread only. Without it the decimal point could become a
    // comma, depending on the process's settings.
    const locale_t previous = uselocale(cLocale);
    // Leaves 1024 bytes beyond the format's length: "%.2f" gets 1028, including the terminator.
    std::string out(format.size() + 1024, '\0');
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(out.data(), out.size(), format.c_str(), value);
#pragma GCC diagnostic pop
    // The thread's earlier locale must be back before other code on it formats numbers.
    uselocale(previous);
    // Output beyond the buffer is cut.
    out.resize(n < 0 ? 0 : std::min(static_cast<size_t>(n), out.size() - 1));
    return out;
}

void process_toStringF(const BuiltinCall &call, VariableStore &out)
{
    BuiltinArgs args(call, u" for toStringF()");
    InterpreterW &in = args.in;
    PooledValue number(in.valuePool);
    number->setUndefined();
    args.readValue(*number);
    if (args.failed())
        return;
    PooledString format(in.stringPool);
    // Without a second argument two decimals are used, so 3.14159 becomes "3.14".
    if (args.optionalComma())
        args.readText(*format);
    else
        *format = u"%.2f";
    if (args.failed())
        return;
    // Checked before the text reaches the C formatter. A refused format reports an error and
    // leaves the result value as it was.
    if (!isSingleFloatFormat(format->view())) {
        StrStoreW text(u"the format of toStringF() must hold exactly one floating-point conversion: '");
        text << *format << u"'";
        args.program.reportError(kBadNumberFormatCode, text);
        return;
    }
    // Values that are neither integer nor double keep this 0.0 and come out as "0.00" in the
    // default format.
    double value = 0.0;
    if (number->isInt())
        value = number->intValue();
    else if (number->type() == VariableStore::kDouble)
        value = number->doubleValue();
    // Narrowing to float shows in long formats: 0.1 with "%.10f" gives "0.1000000015", and the
    // integer 16777217 is formatted as 16777216.
    guardBuiltin(u"2011041274: ", [&] {
        // Single precision on purpose: programs see the float's digits.
        const std::string text = formatDouble(toUtf8(format->view()), static_cast<double>(static_cast<float>(value)));
        out.setString(std::u16string_view(fromUtf8(text)));
    });
    args.close();
}

// --- convertString(), convertStringEx()

void process_convertString(const BuiltinCall &call, StrStoreW &out)
{
    // The flags combine, and each step works on the output of the one before it, all in the result
    // text itself. Clearing first means that a failed flags argument gives an empty text.
    BuiltinArgs args(call, u" for process_convertString()");
    out.clear();
    if (args.failed() || !args.open())
        return;
    const uint32_t flags = static_cast<uint32_t>(args.readInt());
    if (args.failed() || !args.comma())
        return;
    args.readText(out);
    if (args.failed())
        return;
    args.close();
    // The conversions, in the order they apply.
    constexpr uint32_t kDecodeReferences = 0x1;
    // Runs after the reference decoding despite its higher bit. With flags 0x21, "a%26amp;b"
    // contains no reference at first and ends as "a&amp;b"; the opposite order would give "a&b".
    constexpr uint32_t kUrlDecode = 0x20;
    constexpr uint32_t kJavaScriptLinkTarget = 0x2;
    constexpr uint32_t kAfterCharset = 0x4;
    constexpr uint32_t kCollapseWhitespace = 0x8;
    constexpr uint32_t kRemoveSpaces = 0x10;
    constexpr uint32_t kTrimWhitespace = 0x10000;
    if (flags & kDecodeReferences)
        decodeCharacterReferences(out, 0);
    if (flags & kUrlDecode)
        out.urlDecode(0);
    // Only the "linkpage" form is recognized here, as the argument 2 selects it. A text without
    // such a target becomes empty. The target is collected in a separate string because the source
    // is still being read.
    if (flags & kJavaScriptLinkTarget) {
        StrStoreW target;
        if (!getJavaScriptLinkTarget(out, target, 2))
            target.clear();
        out = std::move(target);
    }
    if (flags & kAfterCharset) {
        // The 8 added below is the length of "charset=". In "text/html; charset=utf-8" it is found
        // at 11, so the text from 19 on, "utf-8", is kept. Without a match the result is empty.
        const int at = textsearch::findIn(out.view(), u"charset=", 0, true);
        StrStoreW rest;
        if (at >= 0)
            rest = out.view().substr(size_t(at) + 8);
        out = std::move(rest);
    }
    if (flags & kCollapseWhitespace)
        out.collapseWhitespace(0);
    // Removes only U+0020; tabs and line breaks are not touched by this step.
    if (flags & kRemoveSpaces) {
        std::u16string kept;
        for (char16_t c : out.view())
            if (c != u' ')
                kept += c;
        out = std::u16string_view(kept);
    }
    // Comes last, so it also trims whitespace that the earlier steps exposed at the ends.
    if (flags & kTrimWhitespace)
        out.trimWhitespace(0);
}

void process_convertStringEx(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for process_convertStringEx()");
    out.clear();
    if (args.failed() || !args.open())
        return;
    const int32_t number = args.readInt();
    if (args.failed() || !args.comma())
        return;
    // The source is held apart from the result, since the service writes to one while reading the
    // other.
    PooledString text(args.in.stringPool);
    args.readText(*text);
    if (args.failed())
        return;
    args.close();
    const BuiltinServices &services = builtinServices();
    // Without a conversion service the text is returned unchanged, whatever the number was.
    if (services.convertString)
        services.convertString(args.in, out, number, *text, 0);
    else
        out = *text;
}

// --- URLs and HTML

void process_decodeUrl(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for decodeUrl()");
    if (args.failed() || !args.open())
        return;
    args.readText(out);
    // Decoding happens only after the closing parenthesis was found; if it is missing, the
    // argument remains in the result undecoded.
    if (args.failed() || !args.close())
        return;
    out.urlDecode(0);
}

void process_encodeUrl(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for encodeUrl()");
    if (args.failed() || !args.open())
        return;
    args.readText(out);
    if (args.failed() || !args.close())
        return;
    // The encoder rewrites the result, so it needs its own copy of the source to read from.
    const StrStoreW text(out);
    out.setUrlEncoded(text.getString(), 0);
}

void process_htmlspecialchars(const BuiltinCall &call, StrStoreW &out)
{
    BuiltinArgs args(call, u" for htmlspecialchars()");
    out.clear();
    if (args.failed() || !args.open())
        return;
    const uint32_t flags = static_cast<uint32_t>(args.readInt());
    if (args.failed() || !args.comma())
        return;
    PooledString text(args.in.stringPool);
    args.readText(*text);
    if (args.failed())
        return;
    args.close();
    // Of the program's flags only 0x2, 0x4 and 0x20 are passed on, and 0x10 is always added: 0x3
    // becomes 0x12.
    out.setHtmlEscaped(*text, nullptr, (flags & (0x2 | 0x4 | 0x20)) | 0x10);
}

} // namespace

// Takes the first quoted argument of a script call out of a link text. Returns the address of
// output on success; on null, output is untouched. For "linkpage('page.html')" with flags 2 the
// parenthesis is at 8 and the quotes at 9 and 19, which gives "page.html".
StrStoreW *getJavaScriptLinkTarget(const StrStoreW &text, StrStoreW &output, uint32_t flags)
{
    std::u16string_view rest = text.view();
    if (rest.empty())
        return nullptr;
    // A text of nothing but whitespace ends up empty here and then fails the prefix test.
    while (!rest.empty() && cc::isSpace(rest.front()))
        rest.remove_prefix(1);
    // The length is compared first because the comparison reads as many characters as the word
    // has.
    auto startsNoCase = [](std::u16string_view s, std::u16string_view word) {
        return s.size() >= word.size() && cc::equalIgnoreCaseN(s.data(), word.data(), word.size());
    };
    size_t after;
    // Bit 1 wins when both bits are set. With neither, there is no form to look for and the result
    // is null.
    if (flags & 1) {
        if (!startsNoCase(rest, u"javascript"))
            return nullptr;
        // The search starts behind "javascript", which is 10 characters long, as is "openwindow".
        // In "javascript:openwindow('a.htm')" the match is at 11, so the parenthesis is searched
        // from 21.
        const int at = textsearch::findIn(rest, u"openwindow", 10, true);
        if (at < 0)
            return nullptr;
        after = size_t(at) + 10;
    } else if (flags & 2) {
        if (!startsNoCase(rest, u"linkpage"))
            return nullptr;
        after = 8;
    } else {
        return nullptr;
    }
    const size_t open = rest.find(u'(', after);
    if (open == std::u16string_view::npos)
        return nullptr;
    // The quote need not follow the parenthesis directly: arguments before the first quoted one
    // are skipped.
    const size_t quote = rest.find_first_of(u"'\"", open + 1);
    if (quote == std::u16string_view::npos)
        return nullptr;
    // Looks for the same kind of quote that opened the text, so the other kind may occur inside
    // it.
    const size_t close = rest.find(rest[quote], quote + 1);
    if (close == std::u16string_view::npos)
        return nullptr;
    const std::u16string_view target = rest.substr(quote + 1, close - quote - 1);
    // A target of fewer than two characters, such as "#", still counts as found but gives an empty
    // output. Callers therefore have to distinguish null from an empty text.
    if (target.size() < 2)
        output.clear();
    else
        output = target;
    return &output;
}

// The first four handlers set a value and the rest write into a text, in line with their signature
// rows. Changing a handler's second parameter means changing its row too.
void installConvertBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_toInt, &process_toInt);
    table.add(tk::kw_toFloat, &process_toFloat);
    table.add(tk::kw_toString, &process_toString);
    table.add(tk::kw_toStringF, &process_toStringF);
    table.add(tk::kw_convertString, &process_convertString);
    table.add(tk::kw_convertStringEx, &process_convertStringEx);
    table.add(tk::kw_decodeUrl, &process_decodeUrl);
    table.add(tk::kw_encodeUrl, &process_encodeUrl);
    table.add(tk::kw_htmlspecialchars, &process_htmlspecialchars);
}

} // namespace vtl
