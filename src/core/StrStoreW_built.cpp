// Built texts: formatted numbers, sizes, system error texts, English words, file extensions
// and the options of command-line option strings.
#include "core/StrStoreW.h"

#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "core/Utf.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

namespace vtl {

namespace {

// Numbers are written the same whatever locale the host has set.
class CLocaleScope {
public:
    CLocaleScope() noexcept
    {
        // Created on the first use and kept for the life of the program, so later scopes pay only
        // for the switch.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        // uselocale changes the calling thread only and returns what was in force. If newlocale
        // failed, previous_ stays null and the destructor restores nothing.
        if (cLocale)
            previous_ = uselocale(cLocale);
    }
    ~CLocaleScope()
    {
        if (previous_)
            uselocale(previous_);
    }
    // A copy would restore the old locale a second time, so a scope stays tied to its block.
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t previous_ = nullptr;
};

constexpr bool isDoubleConversion(char16_t c) noexcept
{
    return c == u'f' || c == u'F' || c == u'e' || c == u'E' || c == u'g' || c == u'G' || c == u'a' || c == u'A';
}

// One floating-point directive, given as flags, width and precision already checked, so that
// only a double ever reaches the formatter.
std::u16string formatDouble(const std::string &spec, double value)
{
    CLocaleScope scope;
    char small[128];
    // snprintf returns the full length without the terminator, even when the text was cut. A
    // result below 128 therefore means it fitted; a longer one, such as 1e300 with "%f", is
    // formatted again into a buffer of exactly n + 1.
    const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0)
        return {};
    if (static_cast<size_t>(n) < sizeof small)
        return std::u16string(small, small + n);
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<size_t>(n));
    return std::u16string(big.begin(), big.end());
}

// Digits of a width or precision, capped so that no directive asks for a huge field.
size_t readCount(std::u16string_view f, size_t i, std::string &spec)
{
    int value = 0;
    while (i < f.size() && cc::isAsciiDigit(f[i])) {
        value = value * 10 + (f[i] - u'0');
        // Capping at every digit also keeps the int from overflowing on a long run of digits:
        // "12345" ends as 99. With no digits at all, as in "%.f", 0 is written.
        if (value > 99)
            value = 99;
        ++i;
    }
    spec += std::to_string(value);
    return i;
}

// Copies the format and replaces the first floating-point directive with the value; "%%" becomes
// "%". With 3.14159, "%.2f of %d" gives "3.14 of %d".
std::u16string formatWithDouble(std::u16string_view f, double value)
{
    std::u16string out;
    bool used = false;
    size_t i = 0;
    while (i < f.size()) {
        if (f[i] != u'%') {
            out += f[i++];
            continue;
        }
        const size_t start = i++;
        if (i < f.size() && f[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // The directive is rebuilt from accepted parts only. A "*" is not among them, so the
        // formatter never looks for a width argument that was not passed.
        std::string spec = "%";
        while (i < f.size() && (f[i] == u'-' || f[i] == u'+' || f[i] == u' ' || f[i] == u'0' || f[i] == u'#'))
            spec += static_cast<char>(f[i++]);
        if (i < f.size() && cc::isAsciiDigit(f[i]))
            i = readCount(f, i, spec);
        if (i < f.size() && f[i] == u'.') {
            spec += '.';
            i = readCount(f, i + 1, spec);
        }
        // The length letter is dropped: the argument is a plain double, and "%Lf" would make
        // snprintf read a long double.
        if (i < f.size() && (f[i] == u'l' || f[i] == u'L'))
            ++i;
        // There is one value to give out, so a second directive falls through and is kept as text.
        if (i < f.size() && isDoubleConversion(f[i]) && !used) {
            spec += static_cast<char>(f[i++]);
            out += formatDouble(spec, value);
            used = true;
        } else {
            // Not a conversion this operation can feed: kept as text.
            if (i < f.size())
                ++i;
            out += f.substr(start, i - start);
        }
    }
    return out;
}

std::u16string fixed2(double value)
{
    // Enough for the sizes passed by setByteSizeText, which stay below 4097. to_chars ignores the
    // locale, so no CLocaleScope is needed.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    return std::u16string(buf, r.ptr);
}

std::u16string decimalText(long long value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

// Skips spaces when space is true and non-spaces when it is false; returns t.size() if the run
// reaches the end.
size_t skipWhile(std::u16string_view t, size_t i, bool space) noexcept
{
    while (i < t.size() && cc::isSpace(t[i]) == space)
        ++i;
    return i;
}

// Where a value starting at i ends (after its closing quote for a quoted value).
size_t valueEnd(std::u16string_view t, size_t i) noexcept
{
    if (i < t.size() && t[i] == u'"') {
        const size_t close = t.find(u'"', i + 1);
        return close == std::u16string_view::npos ? t.size() : close + 1;
    }
    return skipWhile(t, i, false);
}

} // namespace

// A null format counts as an empty one and leaves an empty text.
StrStoreW &StrStoreW::setDoubleFormatted(double value, const char16_t *format)
{
    unshare();
    *this = std::u16string_view(formatWithDouble(format ? std::u16string_view(format) : std::u16string_view(), value));
    return *this;
}

StrStoreW &StrStoreW::setByteSizeText(uint32_t bytes)
{
    unshare();
    if (bytes <= 999) {
        *this = std::u16string_view(decimalText(bytes) + u" B");
        return *this;
    }
    static constexpr const char16_t *kUnits[] = {u" KB", u" MB", u" GB"};
    double x = bytes / 1024.0;
    int divisions = 0;
    // The step to the next unit comes at 1000, not 1024, so 1024000 bytes read "0.98 MB" rather
    // than "1000.00 KB". Two divisions at most keep the index inside kUnits; the largest 32-bit
    // size gives "4.00 GB".
    while (x >= 1000.0 && divisions < 2) {
        x /= 1024.0;
        ++divisions;
    }
    *this = std::u16string_view(fixed2(x) + kUnits[divisions]);
    return *this;
}

StrStoreW &StrStoreW::appendHex4(int32_t value)
{
    unshare();
    // A negative number shows its 32-bit pattern, as "%X" would.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint32_t>(value), 16);
    std::u16string digits(buf, r.ptr);
    for (char16_t &c : digits)
        c = cc::asciiUpper(c);
    // Four digits is a minimum, not a limit: 255 gives "00FF", 74565 gives "12345" and -1 gives
    // "FFFFFFFF".
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), u'0');
    return *this += std::u16string_view(digits);
}

// Returns 0 with the system's message, or -1 for an unknown number; the old text is replaced in
// both cases.
int StrStoreW::getErrorString(int code)
{
    unshare();
    clear();
    // Only numbers the system knows have a message of their own.
    if (!strerrorname_np(code)) {
        *this = u"StrStoreW::getErrorString(): FormatMessage() failed";
        return -1;
    }
    char buf[256];
    // This is the GNU form of strerror_r, which may return a pointer to its own constant text and
    // leave buf untouched, so only the returned pointer is read.
    const char *message = strerror_r(code, buf, sizeof buf);
    std::u16string text = fromUtf8(message ? message : "");
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0)
        text.resize(text.size() - 2);
    *this = std::u16string_view(text);
    return 0;
}

StrStoreW &StrStoreW::appendLastErrorText()
{
    unshare();
    const int code = errno;
    if (isNotEmpty())
        *this += u"; ";
    StrStoreW message;
    message.getErrorString(code);
    *this += u"GetLastError() returned ";
    *this += std::u16string_view(decimalText(code));
    *this += u": \"";
    *this += message;
    *this += u"\"";
    return *this;
}

// Decides by the first letter, skipping quotes, digits and other signs before it. Null or a text
// without letters gives "a". The results are literals, so the caller frees nothing.
const char16_t *getIndefiniteArticle(const char16_t *text) noexcept
{
    for (const char16_t *p = text; p && *p; ++p) {
        if (!cc::isLetter(*p))
            continue;
        switch (cc::toLower(*p)) {
        case u'a':
        case u'e':
        case u'i':
        case u'o':
        case u'u': return u"an";
        default: return u"a";
        }
    }
    return u"a";
}

namespace {

// A null word gives an empty text, without the ending.
StrStoreW wordWithEnding(const char16_t *word, const char16_t *ending)
{
    try {
        StrStoreW out(StrStoreW::Capacity{32});
        if (word) {
            out.appendText(word);
            out.appendText(ending);
        }
        return out;
    } catch (const EOutOfMemoryError &) {
        throw EOutOfMemoryError(u"StrStoreW::StrStoreW()");
    }
}

} // namespace

// Only a count of exactly 1 is singular; 0 and negative counts take the "s".
StrStoreW pluralize(const char16_t *word, int count)
{
    return wordWithEnding(word, count == 1 ? u"" : u"s");
}

// The stem comes without its "y": "cit" gives "city" for 1 and "cities" for 2.
StrStoreW pluralizeY(const char16_t *stem, int count)
{
    return wordWithEnding(stem, count == 1 ? u"y" : u"ies");
}

// Returns 1 when the name is found, even if no value follows it, and 0 otherwise, with output left
// empty.
int StrStoreW::getValueAfterNoCase(StrStoreW &output, const char16_t *name) const
{
    output.clear();
    if (!name || !buffer_)
        return 0;
    const std::u16string_view t = view();
    const int at = textsearch::findIn(t, name, 0, true);
    if (at < 0)
        return 0;
    // The search may stop inside a word, so the rest of that word is passed first and the value is
    // the next one: "-port 80" gives "80".
    size_t i = skipWhile(t, static_cast<size_t>(at), false);
    i = skipWhile(t, i, true);
    if (i < t.size() && t[i] == u'"') {
        const size_t close = t.find(u'"', i + 1);
        // Quotes are left out of the value; without a closing quote it runs to the end of the
        // text.
        output = t.substr(i + 1, close == std::u16string_view::npos ? std::u16string_view::npos : close - i - 1);
    } else {
        output = t.substr(i, skipWhile(t, i, false) - i);
    }
    return 1;
}

// Cuts the first match of the name together with its value, or the name alone when bit 0 of flags
// is set. Returns 2 if something was cut and 1 if not.
int StrStoreW::removeOption(const char16_t *name, flags_t flags)
{
    unshare();
    if (!name || !buffer_ || length_ == 0)
        return 1;
    StrStoreW copy;
    try {
        copy = *this;
    } catch (const EOutOfMemoryError &) {
        throw EOutOfMemoryError(u"StrStoreW::StrStoreW(int, size_t)");
    }
    const std::u16string_view t = copy.view();
    const int at = textsearch::findIn(t, name, 0, true);
    if (at < 0)
        return 1;
    // An opening quote right before the name goes with it; the closing one is passed by the skip
    // to the next space.
    size_t from = static_cast<size_t>(at);
    if (from > 0 && t[from - 1] == u'"')
        --from;
    size_t to = skipWhile(t, static_cast<size_t>(at), false);
    to = skipWhile(t, to, true);
    if (!(flags & 1)) {
        to = valueEnd(t, to);
        // Spaces after the value go only if the cut starts the text or follows a space, so the
        // neighbours stay apart: "a -x 5 b" becomes "a b".
        if (from == 0 || cc::isSpace(t[from - 1]))
            to = skipWhile(t, to, true);
    }
    std::u16string rest(t.substr(0, from));
    rest += t.substr(to);
    *this = std::u16string_view(rest);
    return 2;
}

// Writes the option only when it differs from its default: with default false, true appends "-x 1"
// for the name "-x". Returns 1 or 2 when the default, on or off, needs no entry, and 3 when one
// was written.
int StrStoreW::setOnOffOption(const char16_t *name, bool value, bool defaultValue)
{
    unshare();
    // The earlier entry goes first, so that a value equal to the default does not leave the old
    // setting behind.
    removeOption(name, 0);
    if (value && defaultValue)
        return 1;
    if (!value && !defaultValue)
        return 2;
    if (isNotEmpty())
        appendChar(u' ');
    appendText(name);
    appendText(value ? u" 1" : u" 0");
    return 3;
}

} // namespace vtl
