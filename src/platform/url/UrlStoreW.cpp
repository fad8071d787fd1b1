/*
 * Holds the parts of a parsed URL, copies and frees them, and joins them into text again, with the
 * percent-escaping and character tests the parser calls while it reads. Setters copy what they are
 * given, so a record can take parts from a base without sharing them; the scheme is a bare pointer
 * into a common pool, which has to outlive the records. The lower-case host is either the host
 * object itself or a separate copy, and whatever replaces or frees the host must keep the two in
 * step. Serializing escapes nothing, so the parts must be stored already escaped.
 */
#include "platform/url/UrlStoreW.h"

#include "core/ErrorStoreW.h"
#include "core/LazyObject.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "platform/url/UrlHost.h"

#include <memory>

namespace vtl {

// The special schemes of today's URL Standard; "gopher" of the older list is not one of them.
const RelativeScheme relativeSchemeTable[6] = {
    {u"http", 4, u"80"},   {u"https", 5, u"443"}, {u"ftp", 3, u"21"},
    {u"file", 4, nullptr}, {u"ws", 2, u"80"},     {u"wss", 3, u"443"},
};

namespace {

// Made on first use; shared by the job's thread and the link-check threads.
constinit LazyObject<SharedStringPool> g_schemePool;

// The match is exact, so the scheme must already be in lower case: "HTTP" finds no row. The result
// points into the static table and is not to be freed.
const RelativeScheme *findRelativeScheme(const StrStoreW *scheme) noexcept
{
    if (!scheme)
        return nullptr;
    for (const RelativeScheme &row : relativeSchemeTable) {
        if (scheme->view() == row.scheme)
            return &row;
    }
    return nullptr;
}

bool isInEncodeSet(char16_t c, int set) noexcept
{
    // This test holds for both sets and also catches surrogates, so half a pair cannot slip
    // through as a plain unit.
    if (c < 0x20 || c >= 0x7E)
        return true;
    if (set == 1)
        return false;
    switch (c) {
    case 0x20:
    case 0x22:
    case 0x23:
    case 0x3C:
    case 0x3E:
    case 0x3F:
    case 0x60: return true;
    default: return false;
    }
}

constexpr bool isHighSurrogate(char16_t c) noexcept
{
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t c) noexcept
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The first byte takes the top bits and each later one six more. For U+00E9, 0xE9 >> 6 is 3 and
// 0xE9 & 0x3F is 0x29, which gives "%C3%A9".
void appendUtf8Escaped(StrStoreW &out, uint32_t cp)
{
    if (cp < 0x80) {
        appendPercentEscapedByte(out, static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
        appendPercentEscapedByte(out, static_cast<uint8_t>(0xC0 | cp >> 6));
        appendPercentEscapedByte(out, static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        appendPercentEscapedByte(out, static_cast<uint8_t>(0xE0 | cp >> 12));
        appendPercentEscapedByte(out, static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F)));
        appendPercentEscapedByte(out, static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else {
        appendPercentEscapedByte(out, static_cast<uint8_t>(0xF0 | cp >> 18));
        appendPercentEscapedByte(out, static_cast<uint8_t>(0x80 | (cp >> 12 & 0x3F)));
        appendPercentEscapedByte(out, static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F)));
        appendPercentEscapedByte(out, static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

SharedStringPool &urlSchemePool()
{
    return g_schemePool.get();
}

void releaseUrlSchemePool() noexcept
{
    g_schemePool.release();
}

void appendPercentEscapedByte(StrStoreW &out, uint8_t byte)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // 0x2F splits into 2 and F and gives "%2F". The closing 0 is not among the three units
    // appended.
    const char16_t escape[] = {u'%', kHex[byte >> 4], kHex[byte & 0xF], 0};
    out.appendN(escape, 3);
}

void appendUrlPercentEncoded(char16_t c, StrStoreW &out, int set)
{
    if (!isInEncodeSet(c, set)) {
        out.appendChar(c);
        return;
    }
    // Half a character has no UTF-8 form; it becomes the replacement character.
    appendUtf8Escaped(out, isHighSurrogate(c) || isLowSurrogate(c) ? 0xFFFD : c);
}

void appendUrlPercentEncodedAt(const char16_t *text, size_t i, size_t length, StrStoreW &out, int set)
{
    const char16_t c = text[i];
    if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(text[i + 1])) {
        // Each half carries ten bits above the base 0x10000: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, written as "%F0%9F%98%80".
        appendUtf8Escaped(out, 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
        return;
    }
    if (isLowSurrogate(c) && i > 0 && isHighSurrogate(text[i - 1]))
        return; // written with its high surrogate
    appendUrlPercentEncoded(c, out, set);
}

bool isUrlCodePoint(char16_t c) noexcept
{
    switch (c) {
    case u'!':
    case u'$':
    case u'&':
    case u'\'':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u'-':
    case u'.':
    case u'/':
    case u':':
    case u';':
    case u'=':
    case u'?':
    case u'@':
    case u'_':
    case u'~': return true;
    default: break;
    }
    // The gaps between the ranges leave out the surrogates and the noncharacters U+FDD0 to U+FDEF,
    // U+FFFE and U+FFFF.
    return (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

bool isUrlCodePointAt(const char16_t *text, size_t i, size_t length) noexcept
{
    // The pair D83F DFFE, for example, is U+1FFFE: the high half ends in 0x3F and the low one is
    // at least DFFE, so both of its units are refused.
    const char16_t c = text[i];
    char16_t high = 0, low = 0;
    if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(text[i + 1])) {
        high = c;
        low = text[i + 1];
    } else if (isLowSurrogate(c) && i > 0 && isHighSurrogate(text[i - 1])) {
        high = text[i - 1];
        low = c;
    } else {
        return isUrlCodePoint(c);
    }
    // Every plane ends with two noncharacters, U+xFFFE and U+xFFFF: both have a low surrogate
    // of DFFE or DFFF after a high one that ends in binary 11 1111.
    return !((high & 0x3F) == 0x3F && low >= 0xDFFE);
}

UrlStoreW::~UrlStoreW()
{
    delete fragment;
    // Must come before host is deleted: it compares the two pointers to tell a shared object from
    // a separate copy, and a shared one must be deleted only once.
    releaseHostLower();
    delete host;
    delete status;
    delete password;
    delete path;
    delete port;
    delete query;
    delete schemeData;
    delete username;
}

void UrlStoreW::releaseHostLower() noexcept
{
    if (hostLower != host)
        delete hostLower;
    hostLower = nullptr;
}

// For the query, fragment and password, null and empty mean different things (no "?" against a
// bare "?"), so these go back to null. The others keep their objects for the next parse. The
// scheme belongs to the pool, so only the pointer is dropped.
void UrlStoreW::clear()
{
    delete fragment;
    fragment = nullptr;
    delete status;
    status = nullptr;
    delete password;
    password = nullptr;
    delete query;
    query = nullptr;
    if (host)
        host->clear();
    if (hostLower)
        hostLower->clear();
    if (port)
        port->setStringAndStringLength(u"", 0);
    if (schemeData)
        schemeData->clear();
    if (username)
        username->clear();
    if (path)
        path->clear();
    scheme = nullptr;
    flags = 0;
}

bool UrlStoreW::hasRelativeScheme() const noexcept
{
    return findRelativeScheme(scheme) != nullptr;
}

const char16_t *UrlStoreW::defaultPort() const noexcept
{
    const RelativeScheme *row = findRelativeScheme(scheme);
    return row ? row->defaultPort : nullptr;
}

bool UrlStoreW::schemeIs(const char16_t *name) const noexcept
{
    return scheme && *scheme == name;
}

// Null removes the host. Passing the record's own host is allowed: the copy is skipped and only
// the lower-case form is renewed.
void UrlStoreW::setHost(const StrStoreW *value)
{
    if (!value) {
        releaseHostLower();
        delete host;
        host = nullptr;
        return;
    }
    if (!host)
        host = new StrStoreW(*value);
    else if (host != value)
        *host = *value;
    updateLowerHost();
}

// Has to run after any direct change to host, or hostLower keeps the old text and serialize()
// writes that by default. "example.com" is shared; "Example.com" gets a copy of its own.
void UrlStoreW::updateLowerHost()
{
    releaseHostLower();
    if (!host || !host->containsUppercaseAscii()) {
        hostLower = host;
        return;
    }
    auto lower = std::make_unique<StrStoreW>(host, StrStoreW::kExactCapacity);
    for (int i = 0; i < lower->length(); ++i)
        lower->data()[i] = cc::toLower(lower->data()[i]);
    hostLower = lower.release();
}

void UrlStoreW::setPort(const StrStoreW &value)
{
    if (!port)
        port = new SmallStrStoreW();
    port->setStringAndStringLength(value.getString(), value.length());
}

void UrlStoreW::setQuery(const StrStoreW *value)
{
    if (!value) {
        delete query;
        query = nullptr;
    } else if (!query) {
        query = new StrStoreW(*value);
    } else if (query != value) {
        *query = *value;
    }
}

void UrlStoreW::setPath(const PathList *value)
{
    if (!value) {
        delete path;
        path = nullptr;
        return;
    }
    if (value == path)
        return;
    if (!path)
        path = new PathList();
    // Each segment is cloned, so that changing or freeing one record's path leaves the other's
    // alone.
    path->copyFrom(
        *value, [](StrStoreW *segment) { return new StrStoreW(*segment); }, 0);
}

void UrlStoreW::appendPathSegment(const char16_t *text)
{
    if (!path)
        path = new PathList();
    // The unique_ptr owns the segment until append() has returned, so an exception there does not
    // leak it; only then does the list take over.
    auto segment = std::make_unique<StrStoreW>(text, StrStoreW::kExactCapacity);
    path->append(segment.get());
    segment.release();
}

void UrlStoreW::appendPathSegmentStr(const StrStoreW &text)
{
    if (!path)
        path = new PathList();
    auto segment = std::make_unique<StrStoreW>(&text, StrStoreW::kExactCapacity);
    path->append(segment.get());
    segment.release();
}

void UrlStoreW::shrinkToFit()
{
    for (StrStoreW *part : {host, schemeData, username, fragment, password, query})
        if (part)
            part->shrinkToFit();
    // A shared lower-case host was already shrunk as host in the loop above.
    if (hostLower && hostLower != host)
        hostLower->shrinkToFit();
    if (port)
        port->shrinkToFit();
    if (path) {
        for (int32_t i = 0; i < path->inarray; ++i)
            if (StrStoreW *segment = path->at(static_cast<uint32_t>(i)))
                segment->shrinkToFit();
        path->shrinkArrayLength();
    }
}

// out is emptied before the parts are read, so it must not be one of this record's own strings.
StrStoreW &UrlStoreW::serialize(StrStoreW &out, uint32_t options, uint32_t *flagWord) const
{
    if (flagWord)
        *flagWord = 0;
    out.clear();
    // A data: URL is kept by its caller; the record holds only its scheme.
    if (schemeIs(u"data")) {
        if (flagWord)
            *flagWord = kDataUrl;
        return out;
    }
    if (scheme)
        out << *scheme << u':';
    if (flags & kRelativeScheme) {
        out << u"//";
        // A password that is present but empty still writes its colon: "u:@". With no user name
        // and the password "p" the result is ":p@".
        if ((username && username->isNotEmpty()) || password) {
            if (username)
                out << *username;
            if (password)
                out << u':' << *password;
            out << u'@';
        }
        appendUrlHost(out, (options & kHostAsStored) ? host : hostLower, kHostAppend);
        if (port && !port->isEmpty())
            out << u':' << port->view();
        // Written even without a path, so a bare host ends in "/". The segments are joined, not
        // ended, by slashes: "a" and "" give "/a/".
        out << u'/';
        if (path) {
            for (int32_t i = 0; i < path->inarray; ++i) {
                if (i)
                    out << u'/';
                if (const StrStoreW *segment = path->at(static_cast<uint32_t>(i)))
                    out << *segment;
            }
        }
    } else if (schemeData) {
        out << *schemeData;
    }
    if (!(options & kNoQuery) && query)
        out << u'?' << *query;
    if (!(options & kNoFragment) && fragment)
        out << u'#' << *fragment;
    return out;
}

void UrlStoreW::complain(const char16_t *text)
{
    // The address of status is passed because it is null until there is something to report.
    ErrorStoreW::addToSlot(&status, text);
}

void UrlStoreW::setSchemeFromPool(const StrStoreW &name)
{
    // The record keeps a pointer to the text inside the pool's entry and owns nothing, which is
    // why neither the destructor nor clear() deletes the scheme.
    scheme = &StringArrayStore::findOrAddLocked(g_schemePool.get(), name)->text;
}

} // namespace vtl
