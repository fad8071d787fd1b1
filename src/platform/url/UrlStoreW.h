// The engine's parsed URL. The parser follows the URL Standard's basic parser in its form with
// relative schemes and scheme data, and checks as it parses: every defect becomes a complaint
// in words in `status`, and parsing goes on; only a few conditions stop it.
//
// Every part is owned and null while absent (a URL ending in "?" has an empty query, one
// without "?" none), except `scheme`, which points into the unit's shared scheme pool.
#pragma once

#include "core/PointerArrayManagerT.h"

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class SmallStrStoreW;
class StrStoreW;
struct SharedStringPool;

// The schemes that have a host and a path, in the order of every lookup.
struct RelativeScheme {
    const char16_t *scheme;
    int length;
    const char16_t *defaultPort; // null for "file"
};
extern const RelativeScheme relativeSchemeTable[6];

// The pool that holds the schemes of all records; freed at unload (releaseUrlUnitStringList).
SharedStringPool &urlSchemePool();
// Frees the pool and its texts; no parsed URL may be used afterwards.
void releaseUrlSchemePool() noexcept;

class UrlStoreW {
public:
    using PathList = PointerArrayManagerT<StrStoreW>;

    // Bits of `flags`.
    static constexpr uint32_t kRelativeScheme = 0x01;
    static constexpr uint32_t kSeenAt = 0x02;     // an "@" in the authority
    static constexpr uint32_t kInBrackets = 0x04; // inside "[" ... "]" while reading a host
    static constexpr uint32_t kUpperCaseScheme = 0x10;
    static constexpr uint32_t kParseFailed = 0x20; // the last parse returned false

    // Options of serialize().
    static constexpr uint32_t kNoFragment = 0x1;
    static constexpr uint32_t kNoQuery = 0x2;
    static constexpr uint32_t kHostAsStored = 0x4;
    // The flag word serialize() gives a "data" URL, which it writes as an empty text.
    static constexpr uint32_t kDataUrl = 3;

    UrlStoreW() noexcept = default;
    ~UrlStoreW();
    UrlStoreW(const UrlStoreW &) = delete;
    UrlStoreW &operator=(const UrlStoreW &) = delete;

    // Clears the record and parses the text against the base (may be null). False for a null
    // text and on a fatal error; complaints are in `status` either way. A base whose own parse
    // failed is not used. The base must be another record (this one is cleared first).
    bool parse(const char16_t *text, const UrlStoreW *base);
    bool parseBasic(const char16_t *text, const UrlStoreW *base);
    // False when parse(text, nullptr) must fail, found without parsing: a text with no ":"
    // (and no Windows share path) has no scheme, and there is no base to resolve it against.
    static bool mayParseWithoutBase(const char16_t *text) noexcept;
    // Releases the fragment, status, password and query; empties the other parts in place.
    void clear();
    // Replaces out by the URL; flagWord (may be null) gets 0, or kDataUrl.
    StrStoreW &serialize(StrStoreW &out, uint32_t options, uint32_t *flagWord) const;
    // Gives back the unused room of every part, for records kept long.
    void shrinkToFit();

    bool hasRelativeScheme() const noexcept;
    // The scheme's default port, or null ("file", other schemes, no scheme).
    const char16_t *defaultPort() const noexcept;
    bool schemeIs(const char16_t *name) const noexcept;

    void setHost(const StrStoreW *value);
    void updateLowerHost();
    void setPort(const StrStoreW &value);
    void setQuery(const StrStoreW *value);
    void setPath(const PathList *value);
    void appendPathSegment(const char16_t *text);
    void appendPathSegmentStr(const StrStoreW &text);

    uint32_t flags = 0;
    ErrorStoreW *status = nullptr;
    StrStoreW *host = nullptr;
    // host itself when it has no A-Z, else an owned lower-cased copy.
    StrStoreW *hostLower = nullptr;
    SmallStrStoreW *port = nullptr;
    StrStoreW *schemeData = nullptr;
    StrStoreW *username = nullptr;
    const StrStoreW *scheme = nullptr;
    StrStoreW *fragment = nullptr;
    StrStoreW *password = nullptr;
    StrStoreW *query = nullptr;
    PathList *path = nullptr;

private:
    void releaseHostLower() noexcept;
    void complain(const char16_t *text);
    void setSchemeFromPool(const StrStoreW &name);
};

// Appends the unit, or the "%XX" escapes of its UTF-8 bytes when it is in the set: 1 the
// simple encode set (below U+0020 and from "~" up), 0 the default set (also space, '"', "#",
// "<", ">", "?" and "`").
void appendUrlPercentEncoded(char16_t c, StrStoreW &out, int set);
// The same for the unit at text[i], taking a surrogate pair as one character: a high surrogate
// followed by a low one writes the four bytes of the pair, and that low surrogate nothing.
void appendUrlPercentEncodedAt(const char16_t *text, size_t i, size_t length, StrStoreW &out, int set);
// "%" and the byte as two upper-case hex digits.
void appendPercentEscapedByte(StrStoreW &out, uint8_t byte);
// The URL code points other than ASCII letters and digits, one UTF-16 unit at a time
// (surrogates are not among them).
bool isUrlCodePoint(char16_t c) noexcept;
// The same for the character whose unit stands at text[i]: either half of a surrogate pair
// stands for the code point of the pair, which is a URL code point unless it is a noncharacter.
// A lone surrogate is none.
bool isUrlCodePointAt(const char16_t *text, size_t i, size_t length) noexcept;

} // namespace vtl
