/*
 * Turns local paths into file URLs and back, and recognises web addresses and known schemes in
 * text. In both conversions the leading characters pick the drive, UNC or POSIX form, and the
 * result is built in a local string that reaches the caller only when complete. Going out,
 * characters are kept or escaped one by one; coming back, separators are turned first and escapes
 * decoded last.
 */
#include "platform/url/UrlConvert.h"

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "core/TextSearch.h"
#include "core/Utf.h"
#include "platform/url/UrlStoreW.h"

#include <algorithm>
#include <string>

namespace vtl {

namespace {

// What a path may hold as it is: the unreserved characters, the sub-delimiters, ":", "@", "/"
// and everything outside ASCII. The rest ("%", "#", "?", space, controls, ...) is escaped so
// that the URL names the same file.
bool keepsInFileUrl(char16_t c) noexcept
{
    if (c >= 0x80 || cc::isAlnum(c))
        return true;
    switch (c) {
    case u'-':
    case u'.':
    case u'_':
    case u'~':
    case u'!':
    case u'$':
    case u'&':
    case u'\'':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u';':
    case u'=':
    case u':':
    case u'@':
    case u'/': return true;
    default: return false;
    }
}

// Only ASCII characters reach the escape, since keepsInFileUrl() keeps the others, so the cast to
// one byte loses nothing. Without backslashSeparates a backslash becomes %5C.
void appendPathEncoded(StrStoreW &out, std::u16string_view path, bool backslashSeparates)
{
    for (char16_t c : path) {
        if (backslashSeparates && c == u'\\')
            out.appendChar(u'/');
        else if (keepsInFileUrl(c))
            out.appendChar(c);
        else
            appendPercentEscapedByte(out, static_cast<uint8_t>(c));
    }
}

// The text must end after the ":" or "|", or go on with "/": "c:" and "c|/dir" pass, "c:dir" does
// not.
bool isDriveAt(std::u16string_view text, size_t i) noexcept
{
    return text.size() >= i + 2 && cc::isAsciiLetter(text[i]) && (text[i + 1] == u':' || text[i + 1] == u'|') &&
           (text.size() == i + 2 || text[i + 2] == u'/');
}

// Escapes decoded; runs of escaped bytes are read as UTF-8. False for an escaped 0 byte.
bool appendPercentDecoded(std::u16string &out, std::u16string_view text)
{
    auto nibble = [](char16_t c) { return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10; };
    std::string bytes;
    // Bytes are gathered until a plain character or the end, because one character may span
    // several escapes: "%C3%A9" must reach fromUtf8() as two bytes to give one letter.
    auto flush = [&] {
        if (!bytes.empty())
            out += fromUtf8(bytes);
        bytes.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is no escape and is copied as it stands.
        if (text[i] == u'%' && i + 2 < text.size() && cc::isHexDigit(text[i + 1]) && cc::isHexDigit(text[i + 2])) {
            const char byte = static_cast<char>(nibble(text[i + 1]) << 4 | nibble(text[i + 2]));
            if (byte == 0)
                return false;
            bytes.push_back(byte);
            i += 2;
            continue;
        }
        flush();
        out.push_back(text[i]);
    }
    flush();
    return true;
}

} // namespace

bool pathToFileUrl(StrStoreW &out, const char16_t *path)
{
    const std::u16string_view p = path ? std::u16string_view(path) : std::u16string_view();
    StrStoreW url(StrStoreW::Capacity{p.size() + 16});
    if (cc::startsWithNoCase(p, u"file:")) {
        url = p;
    } else if (p.size() >= 2 && cc::isAsciiLetter(p[0]) && p[1] == u':' &&
               (p.size() == 2 || p[2] == u'\\' || p[2] == u'/')) {
        url << u"file:///" << p.substr(0, 2);
        appendPathEncoded(url, p.substr(2), true);
    } else if (p.size() > 2 && p[0] == u'\\' && p[1] == u'\\' && p[2] != u'\\') {
        url << u"file://";
        appendPathEncoded(url, p.substr(2), true);
    } else if (!p.empty() && p[0] == u'/' && (p.size() == 1 || p[1] != u'/')) {
        // A backslash is an ordinary character of a POSIX file name.
        url << u"file://";
        appendPathEncoded(url, p, false);
    } else {
        // Relative paths, an empty or null path, "c:a.htm" and names starting with "//" end here.
        out.clear();
        return false;
    }
    out = std::move(url);
    return true;
}

bool fileUrlToPath(StrStoreW &url)
{
    std::u16string_view rest = url.view();
    if (!cc::startsWithNoCase(rest, u"file:"))
        return false;
    rest.remove_prefix(5);
    // Cut before decoding, so that an escaped "%23" or "%3F" in a file name does not end the path.
    rest = rest.substr(0, rest.find_first_of(u"?#"));

    std::u16string result;
    std::u16string_view localPath = rest;
    if (rest.substr(0, 2) == u"//") {
        const size_t slash = rest.find(u'/', 2);
        const std::u16string_view authority = rest.substr(2, slash == rest.npos ? rest.npos : slash - 2);
        localPath = slash == rest.npos ? std::u16string_view() : rest.substr(slash);
        // With the size fixed at 9 the prefix test means equality, so "localhost.x" still counts
        // as a server name.
        if (!authority.empty() && !(authority.size() == 9 && cc::startsWithNoCase(authority, u"localhost"))) {
            std::u16string unc = u"//" + std::u16string(authority) + std::u16string(localPath);
            for (char16_t &c : unc)
                if (c == u'/')
                    c = u'\\';
            if (!appendPercentDecoded(result, unc))
                return false;
            url = result;
            return true;
        }
    }
    bool windows = false;
    std::u16string local;
    if (isDriveAt(localPath, 1) && localPath[0] == u'/') {
        local = localPath.substr(1);
        windows = true;
    } else if (isDriveAt(localPath, 0)) {
        local = localPath;
        windows = true;
    } else if (!localPath.empty() && localPath[0] == u'/') {
        local = localPath;
    } else {
        return false;
    }
    if (windows) {
        local[1] = u':';
        for (char16_t &c : local)
            if (c == u'/')
                c = u'\\';
    }
    if (!appendPercentDecoded(result, local))
        return false;
    url = result;
    return true;
}

int findHttpUrlInText(const StrStoreW &text, int start, const char16_t **last)
{
    const char16_t *t = text.getString();
    const int http = findInTextNoCaseFrom(t, u"http://", start, -1);
    const int https = findInTextNoCaseFrom(t, u"https://", start, -1);
    // A prefix not found is -1, which std::min would pick, so both are tested first.
    const int begin = http < 0 ? https : https < 0 ? http : std::min(http, https);
    if (begin < 0)
        return -1;
    const int n = text.length();
    int i = begin + 7;
    bool sawHash = false;
    while (i < n) {
        const char16_t c = t[i];
        if (cc::isAlnum(c) || isUrlCodePoint(c)) {
            ++i;
        } else if (c == u'#' && !sawHash) {
            sawHash = true;
            ++i;
        } else if (c == u'%' && i + 2 < n && cc::isHexDigit(t[i + 1]) && cc::isHexDigit(t[i + 2])) {
            i += 3;
        } else {
            break;
        }
    }
    // Only one closing mark is dropped. With nothing after the prefix, end is its last slash and
    // so stays behind begin.
    int end = i - 1;
    switch (t[end]) {
    case u')':
    case u',':
    case u'.':
    case u':':
    case u';': --end; break;
    default: break;
    }
    if (last)
        *last = t + end;
    return begin;
}

bool startsWithKnownScheme(const StrStoreW &text)
{
    const std::u16string_view t = text.view();
    if (t.empty() || !cc::isAsciiLetter(t[0]))
        return false;
    for (const RelativeScheme &row : relativeSchemeTable) {
        // The size test comes first, so that t[length] is not read past the end; the ":" keeps a
        // longer word that merely starts with a scheme name from matching.
        const size_t length = static_cast<size_t>(row.length);
        if (t.size() > length && cc::equalIgnoreCaseN(t.data(), row.scheme, length) && t[length] == u':')
            return true;
    }
    return false;
}

void releaseUrlUnitStringList() noexcept
{
    releaseUrlSchemePool();
}

} // namespace vtl
