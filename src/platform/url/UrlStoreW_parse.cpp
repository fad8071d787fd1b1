// The parser's state machine: one state per block, in the order of the URL Standard's basic
// URL parser (the form with relative schemes and scheme data), each complaint where the
// standard notes a parse error.
#include "core/ErrorStoreW.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "core/TextSearch.h"
#include "core/Utf.h"
#include "platform/url/UrlConvert.h"
#include "platform/url/UrlHost.h"
#include "platform/url/UrlStoreW.h"

namespace vtl {

namespace {

// Each turn of the loop in parseBasic() runs one state on one unit. A state that steps the
// position back hands the same unit to the next state.
enum class State {
    SchemeStart,
    Scheme,
    SchemeData,
    NoScheme,
    RelativeOrAuthority,
    Relative,
    RelativeSlash,
    AuthorityFirstSlash,
    AuthoritySecondSlash,
    AuthorityIgnoreSlashes,
    Authority,
    FileHost,
    Host,
    Port,
    RelativePathStart,
    RelativePath,
    Query,
    Fragment,
};

// Scheme data and the fragment use the simple set, user info and path segments the default one.
// The query has a byte test of its own.
constexpr int kSimpleSet = 1;
constexpr int kDefaultSet = 0;

// ASCII letters and digits, the URL code points and "%": everything that draws no complaint.
// Either half of a surrogate pair is judged by the character of the pair.
bool isValidUrlUnit(const char16_t *text, size_t i, size_t length) noexcept
{
    const char16_t c = text[i];
    return cc::isAlnum(c) || c == u'%' || isUrlCodePointAt(text, i, length);
}

bool isTabOrNewline(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// A "%" at text[i] followed by two hex digits (the text ends with a 0 unit).
bool hasHexPairAfter(const char16_t *text, size_t i) noexcept
{
    // If the text ends right after the "%", the first test fails on the closing 0 and text[i + 2],
    // which would lie past the end, is not read.
    return cc::isHexDigit(text[i + 1]) && cc::isHexDigit(text[i + 2]);
}

// Taken as a Windows path: a drive ("c:") with a backslash anywhere, or a UNC name.
bool looksLikeWindowsPath(const char16_t *text) noexcept
{
    if (text[0] == u'\\' && text[1] == u'\\')
        return true;
    // "c:\dir\a.htm" counts, but "c:/dir" does not and is read as a URL with the scheme "c". The
    // test of text[0] keeps an empty text from being read past its end.
    return text[0] && text[1] == u':' && findCharInText(text, u'\\') != nullptr;
}

bool startsWithNoCase(const char16_t *text, std::u16string_view prefix) noexcept
{
    // The closing 0 of a text shorter than the prefix ends the comparison as a mismatch.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (!text[i] || !cc::equalIgnoreCase(text[i], prefix[i]))
            return false;
    return true;
}

// Keeps what is already there, unlike makeEmpty(), so it can be called while a part is being built
// up.
void makeEmptyIfAbsent(StrStoreW *&part)
{
    if (!part)
        part = new StrStoreW(StrStoreW::Capacity{0});
}

// Makes the part present even if nothing follows, so that a URL ending in "?" or "#" keeps that
// sign when it is serialized.
void makeEmpty(StrStoreW *&part)
{
    if (part)
        part->clear();
    else
        part = new StrStoreW(StrStoreW::Capacity{0});
}

} // namespace

bool UrlStoreW::mayParseWithoutBase(const char16_t *text) noexcept
{
    // Only false is a final answer. "1:x" passes because of its colon, yet fails in the parse,
    // since a scheme has to begin with a letter.
    return text && (looksLikeWindowsPath(text) || findCharInText(text, u':') != nullptr);
}

bool UrlStoreW::parse(const char16_t *text, const UrlStoreW *base)
{
    clear();
    if (!text) {
        flags |= kParseFailed;
        return false;
    }
    // A base that could not be parsed is no base; one that only drew complaints still is.
    if (base && (base->flags & kParseFailed))
        base = nullptr;

    // Declared at this level because input may point into its buffer until parseBasic() is done.
    // If the conversion fails, the text is parsed as it came.
    StrStoreW converted(StrStoreW::Capacity{0});
    const char16_t *input = text;
    if (looksLikeWindowsPath(text)) {
        converted.reserve(512);
        if (pathToFileUrl(converted, text))
            input = converted.getString();
    }
    // A data URL, in any letter case, gets its scheme and nothing else: its body is neither stored
    // nor checked, so it draws no complaints and counts as parsed.
    bool ok = true;
    if (startsWithNoCase(input, u"data:"))
        scheme = &StringArrayStore::findOrAddLockedText(urlSchemePool(), u"data")->text;
    else
        ok = parseBasic(input, base);
    // Kept in the record so that a later parse can refuse it as a base.
    if (!ok)
        flags |= kParseFailed;
    return ok;
}

// Expects a record fresh from clear(), as parse() leaves it: the authority state, for one, takes a
// password that is already set to mean that the colon was seen. It does not set kParseFailed
// itself, and after a failure the parts read so far stay in the record.
bool UrlStoreW::parseBasic(const char16_t *text, const UrlStoreW *base)
{
    // Signed, because p falls to -1 when a state steps back from the first unit. With an unsigned
    // length the test p >= n would then be true and end the loop at once.
    const int n = static_cast<int>(wideLength(text));
    // Collects the component being read: the scheme in lower case, authority, host and query as
    // they stand, port digits, or a path segment already escaped. A state has to empty it before
    // the next one starts collecting, except where a drive letter is handed on.
    StrStoreW buffer(StrStoreW::Capacity{128});
    StrStoreW parsedHost(StrStoreW::Capacity{0});
    State state = State::SchemeStart;
    // Complaints made at most once per parse.
    bool saidSchemeDataBracket = false, saidSchemeDataSpace = false, saidSchemeDataOther = false;
    bool saidPathSpace = false, saidQuerySpace = false, saidQueryOther = false;
    bool saidFragmentTab = false, saidFragmentOther = false;

    auto complainOnce = [this](bool &said, const char16_t *text) {
        if (!said)
            complain(text);
        said = true;
    };
    auto complainAboutChar = [this](const char16_t *before, char16_t c, const char16_t *after) {
        StrStoreW message(before);
        message << c << after;
        ErrorStoreW::addToSlotStr(&status, message);
    };
    // Returns false so that a state can report a fatal error and leave the parser in one
    // statement.
    auto fail = [this](const char16_t *text) {
        complain(text);
        return false;
    };
    // The host parser's result becomes the host; false when it refused the buffer.
    auto takeHost = [&]() {
        if (!parseUrlHost(parsedHost, buffer.getString(), &status))
            return false;
        // Goes through setHost() so that the lower-case form is renewed as well.
        setHost(&parsedHost);
        buffer.clear();
        return true;
    };
    // A base without a port must also remove the port here, so the object is deleted, not left as
    // it was. A null source changes nothing.
    auto copyHostAndPort = [this](const UrlStoreW *from) {
        if (!from)
            return;
        setHost(from->host);
        if (from->port) {
            setPort(StrStoreW(from->port->view()));
        } else {
            delete port;
            port = nullptr;
        }
    };
    // Does nothing on an empty path, so ".." cannot climb above the root: "/../a" becomes "/a".
    auto removeLastSegment = [this]() {
        if (path && path->inarray > 0)
            path->removeAt(static_cast<uint32_t>(path->inarray - 1));
    };

    // The turn at p == n is the end of the text, seen as c == 0, in which a state finishes its
    // component. A --p there leads to one more such turn for the next state, as the loop ends only
    // if p is still at n or beyond after the switch.
    for (int p = 0;; ++p) {
        const bool eof = p >= n;
        const char16_t c = eof ? 0 : text[p];
        switch (state) {
        case State::SchemeStart:
            if (cc::isAsciiLetter(c)) {
                if (c != cc::asciiLower(c))
                    flags |= kUpperCaseScheme;
                buffer.appendChar(cc::asciiLower(c));
                state = State::Scheme;
            } else {
                --p;
                state = State::NoScheme;
            }
            break;

        case State::Scheme:
            // Capitals are stored in lower case, which the scheme table needs, and are remembered
            // only as a flag. The end of the text is 0 and falls to the last branch, so "http"
            // without a colon is no scheme.
            if (cc::isAlnum(c) || c == u'+' || c == u'-' || c == u'.') {
                if (c != cc::asciiLower(c))
                    flags |= kUpperCaseScheme;
                buffer.appendChar(cc::asciiLower(c));
            } else if (c == u':') {
                // Must come before hasRelativeScheme() and schemeIs(), which look at the scheme
                // just stored.
                setSchemeFromPool(buffer);
                buffer.clear();
                const bool relative = hasRelativeScheme();
                if (relative)
                    flags |= kRelativeScheme;
                // "file" is tested first because it is in the relative table too but may do
                // without a base or slashes. "http:" goes to RelativeOrAuthority under an http
                // base and to AuthorityFirstSlash otherwise; "mailto:" goes to SchemeData.
                if (schemeIs(u"file"))
                    state = State::Relative;
                else if (relative && base && base->scheme && *base->scheme == *scheme)
                    state = State::RelativeOrAuthority;
                else if (relative)
                    state = State::AuthorityFirstSlash;
                else
                    state = State::SchemeData;
            } else {
                // No scheme after all: what looked like one is a relative reference, whose
                // capitals say nothing about a scheme.
                buffer.clear();
                flags &= ~kUpperCaseScheme;
                state = State::NoScheme;
                // The loop's ++p makes this 0, so the whole text is read again. "page.htm"
                // consists of valid scheme characters and gets here only at its end.
                p = -1;
            }
            break;

        case State::SchemeData:
            if (c == u'?') {
                makeEmpty(query);
                state = State::Query;
            } else if (c == u'#') {
                makeEmpty(fragment);
                state = State::Fragment;
            } else if (!eof) {
                if (!isValidUrlUnit(text, p, n)) {
                    if (c == u'<' || c == u'>') {
                        // One complaint serves for both brackets and names the one met first.
                        if (!saidSchemeDataBracket)
                            complainAboutChar(u"invalid '", c, u"' character in scheme data section");
                        saidSchemeDataBracket = true;
                    } else if (c == u' ') {
                        complainOnce(
                            saidSchemeDataSpace,
                            u"invalid space character(s) in scheme data section (use %20 for a space character)");
                    } else {
                        complainOnce(saidSchemeDataOther, u"invalid character(s) in scheme data section");
                    }
                }
                if (c == u'%' && !hasHexPairAfter(text, p))
                    complain(u"bad '%' encoding sequence in scheme data section");
                // Tabs and line breaks are dropped; other invalid characters are kept after their
                // complaint. The simple set leaves a space as it is, so "mailto:a b" keeps it.
                if (!isTabOrNewline(c)) {
                    if (!schemeData)
                        schemeData = new StrStoreW();
                    appendUrlPercentEncodedAt(text, p, n, *schemeData, kSimpleSet);
                }
            }
            break;

        // A relative text needs a base with a host and a path: "a.htm" cannot be resolved against
        // a "mailto:" URL.
        case State::NoScheme:
            if (base && base->hasRelativeScheme()) {
                --p;
                state = State::Relative;
            } else if (base && base->scheme && base->scheme->isNotEmpty()) {
                return fail(u"base URL is not a relative scheme so can't compute URL");
            } else {
                return fail(u"base URL not available so can't compute URL");
            }
            break;

        case State::RelativeOrAuthority:
            if (c == u'/' && text[p + 1] == u'/') {
                ++p;
                state = State::AuthorityIgnoreSlashes;
            } else {
                complain(u"missing //");
                --p;
                state = State::Relative;
            }
            break;

        case State::Relative: {
            flags |= kRelativeScheme;
            // A file URL may stand without a base: the base's parts then count as absent.
            const UrlStoreW *from = base;
            if (!schemeIs(u"file")) {
                if (!base)
                    return fail(u"base URL not available");
                // Only the pointer is copied, as the text belongs to the pool and not to the base.
                scheme = base->scheme;
            }
            // An empty text gives the base without its fragment. "?" keeps the base's path, and
            // "#" its path and query.
            if (eof) {
                if (from) {
                    copyHostAndPort(from);
                    setPath(from->path);
                    setQuery(from->query);
                }
            } else if (c == u'/') {
                state = State::RelativeSlash;
            } else if (c == u'\\') {
                complain(u"invalid backslash ('\\') character (should be '/')");
                state = State::RelativeSlash;
            } else if (c == u'?') {
                if (from) {
                    copyHostAndPort(from);
                    setPath(from->path);
                }
                makeEmpty(query);
                state = State::Query;
            } else if (c == u'#') {
                if (from) {
                    copyHostAndPort(from);
                    setPath(from->path);
                    setQuery(from->query);
                }
                makeEmpty(fragment);
                state = State::Fragment;
            } else {
                if (from) {
                    copyHostAndPort(from);
                    setPath(from->path);
                    // The base's last segment makes way for the new one: "c" against "/a/b" leaves
                    // the segment "a" and gives "/a/c".
                    removeLastSegment();
                }
                --p;
                state = State::RelativePath;
            }
            break;
        }

        case State::RelativeSlash:
            if (c == u'/' || c == u'\\') {
                if (c == u'\\')
                    complain(u"invalid backslash ('\\') character (should be '/')");
                state = schemeIs(u"file") ? State::FileHost : State::AuthorityIgnoreSlashes;
            } else {
                if (!schemeIs(u"file"))
                    copyHostAndPort(base);
                --p;
                state = State::RelativePath;
            }
            break;

        case State::AuthorityFirstSlash:
            if (c == u'/') {
                state = State::AuthoritySecondSlash;
            } else {
                complain(u"missing first '/' in authority");
                --p;
                state = State::AuthorityIgnoreSlashes;
            }
            break;

        case State::AuthoritySecondSlash:
            if (c != u'/') {
                complain(u"missing second '/' in authority");
                --p;
            }
            state = State::AuthorityIgnoreSlashes;
            break;

        case State::AuthorityIgnoreSlashes:
            if (c == u'/' || c == u'\\') {
                complain(u"encountered bad '/' or '\\' character in authority");
            } else {
                --p;
                state = State::Authority;
            }
            break;

        // Whether the text read so far is user info or a host is known only at an "@" or at the
        // end of the authority. Up to then it is just collected.
        case State::Authority:
            if (c == u'@') {
                if (flags & kSeenAt) {
                    complain(u"extra '@' in authority");
                    // The earlier "@" turns out to be part of the user info and is put back in
                    // escaped form: "a@b@c" gives the user name "a%40b" and the host "c".
                    buffer.insert(u"%40", 0);
                }
                flags |= kSeenAt;
                if (!username)
                    username = new StrStoreW();
                const char16_t *b = buffer.getString();
                const size_t length = static_cast<size_t>(buffer.length());
                for (size_t i = 0; i < length; ++i) {
                    const char16_t u = b[i];
                    if (isTabOrNewline(u)) {
                        complain(u"invalid TAB, LF, or CR character in authority");
                        continue;
                    }
                    if (!isValidUrlUnit(b, i, length))
                        complain(u"invalid character");
                    // Only the first colon separates. "u:p:q@" gives the user name "u" and the
                    // password "p:q".
                    if (u == u':' && !password) {
                        password = new StrStoreW();
                        continue;
                    }
                    if (u == u'%' && !hasHexPairAfter(b, i))
                        complain(u"bad '%' encoding sequence in authority");
                    appendUrlPercentEncodedAt(b, i, length, password ? *password : *username, kDefaultSet);
                }
                buffer.clear();
            } else if (eof || c == u'/' || c == u'\\' || c == u'?' || c == u'#') {
                // The host is read again from where the authority's last part began.
                p -= buffer.length() + 1;
                buffer.clear();
                state = State::Host;
            } else {
                // Tabs and line breaks are kept as well, since the step back relies on one buffer
                // unit for each unit read since the last "@".
                buffer.appendChar(c);
            }
            break;

        case State::FileHost:
            if (eof || c == u'/' || c == u'\\' || c == u'?' || c == u'#') {
                // The delimiter is read again by the path state that follows.
                --p;
                if (buffer.length() == 2 && cc::isAsciiLetter(buffer[0]) && (buffer[1] == u':' || buffer[1] == u'|')) {
                    // A drive letter: the first path segment, not a host.
                    state = State::RelativePath;
                } else if (buffer.isEmpty()) {
                    state = State::RelativePathStart;
                } else {
                    if (!takeHost())
                        return false;
                    state = State::RelativePathStart;
                }
            } else if (isTabOrNewline(c)) {
                complain(u"invalid TAB, LF, or CR character in file host");
            } else {
                buffer.appendChar(c);
            }
            break;

        case State::Host:
            // Colons between brackets belong to the address: in "[::1]:80" only the last one
            // starts the port.
            if (c == u':' && !(flags & kInBrackets)) {
                if (!takeHost())
                    return false;
                state = State::Port;
            } else if (eof || c == u'/' || c == u'\\' || c == u'?' || c == u'#') {
                if (!takeHost())
                    return false;
                --p;
                state = State::RelativePathStart;
            } else if (isTabOrNewline(c)) {
                complain(u"invalid TAB, LF, or CR character in hostname");
            } else {
                if (c == u'[')
                    flags |= kInBrackets;
                else if (c == u']')
                    flags &= ~kInBrackets;
                buffer.appendChar(c);
            }
            break;

        case State::Port:
            if (cc::isAsciiDigit(c)) {
                buffer.appendChar(c);
            } else if (eof || c == u'/' || c == u'\\' || c == u'?' || c == u'#') {
                // Leading zeros go before the comparison with the default port, or "0080" would
                // not match "80". The last digit stays, so "000" becomes "0".
                while (buffer.length() > 1 && buffer[0] == u'0')
                    buffer.deleteRange(0, 1);
                if (const char16_t *defaultText = defaultPort(); defaultText && buffer == defaultText)
                    buffer.clear();
                setPort(buffer);
                buffer.clear();
                --p;
                state = State::RelativePathStart;
            } else if (isTabOrNewline(c)) {
                complain(u"invalid TAB, LF, or CR character in port");
            } else {
                return fail(u"invalid character in port; fatal error");
            }
            break;

        case State::RelativePathStart:
            if (c == u'\\')
                complain(u"invalid '\\' character at start of relative path (should be '/')");
            if (c != u'/' && c != u'\\')
                --p;
            state = State::RelativePath;
            break;

        case State::RelativePath: {
            if (isTabOrNewline(c)) {
                complain(u"invalid TAB, LF, or CR character in path");
                break;
            }
            const bool backslash = c == u'\\';
            if (backslash)
                complain(u"invalid backslash ('\\') character in path (should be '/')");
            if (eof || c == u'/' || backslash || c == u'?' || c == u'#') {
                const bool slash = c == u'/' || backslash;
                // Escaped dots count too; they reach the buffer unchanged because "%" is not in
                // the default encode set.
                bool dot = buffer == u"." || buffer.equalsNoCase(u"%2e");
                bool dotDot = buffer == u".." || buffer.equalsNoCase(u".%2e") || buffer.equalsNoCase(u"%2e.") ||
                              buffer.equalsNoCase(u"%2e%2e");
                // At the end of the path the empty segment keeps the closing slash: "/a/b/.."
                // becomes "/a/". If a slash follows, the next segment takes that place: "/a/../b"
                // becomes "/b".
                if (dotDot) {
                    removeLastSegment();
                    if (!slash)
                        appendPathSegment(u"");
                } else if (dot) {
                    if (!slash)
                        appendPathSegment(u"");
                } else {
                    if (schemeIs(u"file") && (!path || path->inarray == 0) && buffer.length() == 2 &&
                        cc::isAsciiLetter(buffer[0]) && buffer[1] == u'|')
                        buffer.data()[1] = u':';
                    // Empty segments are stored as well, so "/a//b" keeps its double slash.
                    appendPathSegmentStr(buffer);
                }
                buffer.clear();
                if (c == u'?') {
                    makeEmpty(query);
                    state = State::Query;
                } else if (c == u'#') {
                    makeEmpty(fragment);
                    state = State::Fragment;
                }
            } else {
                if (!isValidUrlUnit(text, p, n)) {
                    if (c == u' ')
                        complainOnce(saidPathSpace,
                                     u"invalid space character(s) in path (use %20 for a space character)");
                    else if (c == u'<' || c == u'>')
                        complainAboutChar(u"invalid '", c, u"' character in path");
                    else
                        complain(u"invalid URL character in path");
                }
                if (c == u'%' && !hasHexPairAfter(text, p))
                    complain(u"bad '%' encoding sequence in path");
                // A character that drew a complaint is still kept, escaped if need be: a space
                // becomes "%20".
                appendUrlPercentEncodedAt(text, p, n, buffer, kDefaultSet);
            }
            break;
        }

        case State::Query:
            if (eof || c == u'#') {
                makeEmptyIfAbsent(query);
                // The query is collected as it stands and converted only here, so a surrogate pair
                // is encoded as one character. Its bytes are escaped by a rule of their own: "~"
                // (0x7E) stays plain here but becomes "%7E" in a path.
                for (unsigned char byte : toUtf8(buffer.view())) {
                    if (byte < 0x21 || byte > 0x7E || byte == 0x22 || byte == 0x23 || byte == 0x3C || byte == 0x3E ||
                        byte == 0x60)
                        appendPercentEscapedByte(*query, byte);
                    else
                        query->appendChar(byte);
                }
                buffer.clear();
                if (c == u'#') {
                    makeEmpty(fragment);
                    state = State::Fragment;
                }
            } else if (isTabOrNewline(c)) {
                complain(u"invalid TAB, LF, or CR character in query");
            } else {
                if (!isValidUrlUnit(text, p, n)) {
                    if (c == u' ')
                        complainOnce(
                            saidQuerySpace,
                            schemeIs(u"mailto")
                                ? u"invalid space character(s) in query (encode space characters as %20)"
                                : u"invalid space character(s) in query (encode space characters as %20 or '+')");
                    else
                        complainOnce(saidQueryOther, u"invalid URL character(s) in query");
                }
                if (c == u'%' && !hasHexPairAfter(text, p))
                    complain(u"bad '%' encoding sequence in query");
                buffer.appendChar(c);
            }
            break;

        case State::Fragment:
            if (eof)
                break;
            if (isTabOrNewline(c)) {
                complainOnce(saidFragmentTab, u"invalid TAB, LF, or CR character(s) in fragment");
                break;
            }
            // A second "#" draws this complaint but stays in the fragment, since the simple set
            // does not escape it: "#b#c" gives "b#c".
            if (!isValidUrlUnit(text, p, n))
                complainOnce(saidFragmentOther, u"invalid URL character(s) in fragment");
            if (c == u'%' && !hasHexPairAfter(text, p))
                complain(u"bad '%' encoding sequence in fragment");
            makeEmptyIfAbsent(fragment);
            appendUrlPercentEncodedAt(text, p, n, *fragment, kSimpleSet);
            break;
        }
        // EOF has been handled once it is where the pointer stands after a state's turn.
        if (p >= n)
            break;
    }
    // Complaints alone do not make the parse fail; they are left in status for the caller.
    return true;
}

} // namespace vtl
