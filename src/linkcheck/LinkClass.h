// One link known to the link checker: the URL as it is checked (set once, normalised), what the
// host asked for the request, the result of the last check (a code with a status text), a message
// that explains it, what the server answered, and a word of flags that the host, the run and the
// checks share.
//
// Text and result fields are guarded by the link array's text lock: the operations whose names
// end in Locked (and setResult) take it themselves; the others expect the caller to hold it or to
// own a record not yet shared. The flag word and the result code are atomic, as three kinds of
// thread change and read them.
#pragma once

#include "core/StrStoreW.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace vtl {

class ImageInfoClass;
class IntStoreW;
class LinkCheckArgsClass;
class StringArrayStore;
class HttpCurlClient;

// Bits of the flag word.
namespace linkflag {
constexpr uint32_t kHasCredentials = 0x1;
constexpr uint32_t kRedirected = 0x2;
constexpr uint32_t kAuthorizationRequired = 0x4;
constexpr uint32_t kGetRequest = 0x8;
constexpr uint32_t kRetryWithGet = 0x10;
constexpr uint32_t kRedirectedToHttps = 0x20;
constexpr uint32_t kDnsResolved = 0x40;
constexpr uint32_t kDnsFailed = 0x80;
constexpr uint32_t kDnsDone = 0x100;
constexpr uint32_t kDnsTimedOut = 0x200;
constexpr uint32_t kMxFallbackToA = 0x400;
constexpr uint32_t kHeld = 0x800;
constexpr uint32_t kUrlHadSpaces = 0x1000;
constexpr uint32_t kExpectJavaScript = 0x2000;
constexpr uint32_t kExpectCss = 0x4000;
constexpr uint32_t kTooManyRedirects = 0x8000;
constexpr uint32_t kTaken = 0x10000;
constexpr uint32_t kQueued = 0x20000;
constexpr uint32_t kOffline = 0x40000;
constexpr uint32_t kFiltersApplied = 0x80000;
constexpr uint32_t kSettled = 0x100000;
constexpr uint32_t kPermanentRedirect = 0x200000;
constexpr uint32_t kTemporaryRedirect = 0x400000;
constexpr uint32_t kOtherRedirect = 0x800000;
constexpr uint32_t kResponseTimed = 0x1000000;
constexpr uint32_t kHostOnly = 0x2000000;
constexpr uint32_t kAnyRedirectKind = kPermanentRedirect | kTemporaryRedirect | kOtherRedirect;
} // namespace linkflag

// Scheme marks of the host look-ups: the kind of link (which chooses the result codes), 4 for a
// look-up that may go to a DNS thread, 8 for the mail exchanger first.
namespace dnsmark {
constexpr int32_t kFtp = 0x1;
constexpr int32_t kGopher = 0x2;
constexpr int32_t kMayQueue = 0x4;
constexpr int32_t kMailExchanger = 0x8;
constexpr int32_t kTelnet = 0x10;
constexpr int32_t kMms = 0x20;
constexpr int32_t kRtsp = 0x40;
constexpr int32_t kBareHost = 0x80;
} // namespace dnsmark

// The overall verdicts of getResultCategory.
namespace linkverdict {
constexpr int32_t kUnknown = -1;
constexpr int32_t kNotChecked = 1;
constexpr int32_t kGood = 2;
constexpr int32_t kBad = 3;
constexpr int32_t kWarning = 4;
} // namespace linkverdict

// Request details made on demand. The user name and password are the link's own copies, wiped
// when they are replaced or freed.
struct LinkRequestInfo {
    LinkRequestInfo() = default;
    ~LinkRequestInfo();
    LinkRequestInfo(const LinkRequestInfo &) = delete;
    LinkRequestInfo &operator=(const LinkRequestInfo &) = delete;

    std::unique_ptr<StrStoreW> userName;
    std::unique_ptr<StrStoreW> password;
    // The query of the URL without its "?", kept so that the request can carry it.
    std::unique_ptr<StrStoreW> query;
};

// Overwrites the characters of a secret, then frees it.
void wipeText(std::unique_ptr<StrStoreW> &text) noexcept;

class LinkClass {
public:
    // Kinds of setString and getString.
    enum StringKind : int {
        kUserName = 1,
        kPassword = 2,
        kUserAgent = 3,
        kMessage = 4,
        kAppendMessage = 5, // set only
        kContentType = 6,
        kAcceptLanguage = 7,
        kMediaType = 8, // get only: the content type before its first ";"
    };
    // Flags of SetString_NoCS.
    static constexpr uint32_t kNoDecode = 0x1;
    static constexpr uint32_t kVerbatim = 0x2;
    // Result codes the core itself sets.
    static constexpr int32_t kNotCheckedCode = 1;
    static constexpr int32_t kAlwaysGoodCode = 22;
    static constexpr int32_t kAlwaysBadCode = 23;

    // Not checked: code 1, "[not checked]".
    LinkClass();
    ~LinkClass();
    LinkClass(const LinkClass &) = delete;
    LinkClass &operator=(const LinkClass &) = delete;

    // --- Unlocked operations
    // Sets the URL once and normalises it (character references decoded unless kNoDecode; local
    // paths become file: URLs; other URLs are written back without query and fragment, the query
    // kept apart); kVerbatim stores the text as it is. Raises when the URL is already set.
    void SetString_NoCS(const char16_t *text, uint32_t flags);
    // Back to "not checked"; without flag 1 the earlier results go too (message, sizes, redirect
    // chain, image record's values, redirect and authorization flags).
    void reset(uint32_t flags);
    void setString(const char16_t *text, int kind);
    // Empties out first; returns out's text.
    const char16_t *getString(StrStoreW &out, int kind) const;
    // The handed-over text, kept apart only when it differs from the URL other than in case.
    void setSourceText(const char16_t *text);
    const StrStoreW &sourceText() const noexcept { return sourceCopy_ ? *sourceCopy_ : url; }
    // Appends a redirect hop's location (as given, and without its fragment).
    void addRedirectUrl(const StrStoreW &location);
    // 1 not checked, 2 good, 3 bad, 4 warning; -1 for a code outside 1..30.
    int32_t getResultCategory() const;

    // --- Operations that take the text lock
    // A code above 0 replaces the result code; a text that is not null becomes the status.
    void setResult(int32_t code, const char16_t *text);
    // The status is always replaced.
    void setResult(int32_t code, const StrStoreW &text);
    void setStringLocked(const char16_t *text, int kind);
    const char16_t *getStringLocked(StrStoreW &out, int kind) const;
    void resetLocked();
    void addRedirectCode(int32_t code);
    // The pooled Content-Type itself, or a shared empty text.
    const StrStoreW &getContentTypeLocked() const;
    void getStatusTextLocked(StrStoreW &out) const;
    // which 1: the source text; 2 and 3: the index-th redirect location, with or without its
    // fragment. Null (out emptied) when there is none.
    const char16_t *getSourceOrRedirectLocked(StrStoreW &out, int which, int32_t index) const;
    int64_t getContentLengthLocked() const;
    void setContentLengthLocked(int64_t length);
    // Hangs a new image record on the link; the old one is destroyed outside the lock.
    void replaceImageInfoLocked(std::unique_ptr<ImageInfoClass> record);
    // -1 without an image record or for a 0 value.
    int32_t getImageHeightLocked() const;
    int32_t getImageWidthLocked() const;
    int32_t hasImageDimensionsLocked() const;
    // The media type the host expects: cut at its first ";", trimmed, pooled.
    void setExpectedMediaTypeLocked(const char16_t *text);
    // The check's start and end ticks, valid when kResponseTimed is set.
    void getResponseTicksLocked(uint64_t &start, uint64_t &end) const;

    // --- The flag word
    uint32_t getFlags() const noexcept { return flags.load(std::memory_order_acquire); }
    bool hasFlags(uint32_t mask) const noexcept { return (getFlags() & mask) != 0; }
    // Both return the word as it was.
    uint32_t setFlags(uint32_t mask) noexcept { return flags.fetch_or(mask, std::memory_order_acq_rel); }
    uint32_t clearFlags(uint32_t mask) noexcept { return flags.fetch_and(~mask, std::memory_order_acq_rel); }
    int32_t getResultCode() const noexcept { return resultCode.load(std::memory_order_acquire); }

    // --- Checking (the link-check thread)
    // Filters the link, then hands it to the check of its scheme.
    void checkLink(LinkCheckArgsClass &args);
    // Applies the filters once: nothing for a null link or arguments, or a link already
    // filtered or settled. Without a URL text, the URL with its leading white space removed.
    static void filterLink(const char16_t *urlText, LinkClass *link, const LinkCheckArgsClass *args);
    void applyLinkFilters(const StrStoreW &urlText, const LinkCheckArgsClass &args);
    // The message (kind 4) from a string; the empty text when it has none.
    void setMessageFromString(const StrStoreW *text);

    // The checks of the schemes.
    // Sends the request (mode 1: GET, else HEAD) and returns at once; the completion comes
    // through the run's events.
    void checkLinkHTTP(LinkCheckArgsClass &args, int mode);
    void HttpCliRequestDone(HttpCurlClient &client, bool get, int32_t errorCode, LinkCheckArgsClass &args);
    void onLocationChange(HttpCurlClient &client);
    void onLocationChangeExceeded();
    // Adds "[redirected]" to the status text and the redirect chain to the message.
    void describeRedirects(StrStoreW &status);
    // The last hop's URL, or the link's own without hops.
    void getLastUrl(StrStoreW &out) const;
    // The configuration's link-checked hook, which may rewrite the result.
    void runLinkCheckedHook(LinkCheckArgsClass &args);
    void checkLinkJavaScript(LinkCheckArgsClass &args);
    void checkLinkFile(LinkCheckArgsClass &args, const StrStoreW &text);
    // Flags: kDataUriBrief, kDataUriCharacters.
    void checkDataUri(const StrStoreW &text, uint32_t flags);
    static constexpr uint32_t kDataUriBrief = 0x1;      // messages without the syntax reminder
    static constexpr uint32_t kDataUriCharacters = 0x2; // characters that need percent-encoding are bad
    // What checkDataUri finds in a text that does not start with "data:", always a link of
    // kAlwaysBadCode: known without a link record.
    static StrStoreW notDataUriMessage(uint32_t flags);
    void checkTelLink();
    void checkLocalFile(const StrStoreW &path, LinkCheckArgsClass &args, int mode);
    void checkLocalDirectory(const StrStoreW &path, LinkCheckArgsClass &args);
    // Compares the answered or declared media type with what the link is expected to hold. On a
    // finding: level 2 (wrong for the link) or 1 (a warning), the status text, and its text in
    // front of the message. The result code is the caller's to set.
    void checkExpectedMediaType(int32_t &level, StrStoreW &status);
    // The host's look-up, then its verdict (at once, or on the DNS thread that takes it).
    void checkHost(LinkCheckArgsClass &args, const StrStoreW &host, int32_t schemeMark);
    // From the memory of hosts, queued for a DNS thread (*queued true), or asked at once; the
    // outcome is left in the DNS flags and dnsStatus. No query offline or with DNS checking off.
    void lookUpHost(LinkCheckArgsClass *args, const StrStoreW &host, bool *queued, int32_t schemeMark);
    // Asks the resolver (the mail exchanger first under kMailExchanger, then the address) and
    // records the outcome in the flags, dnsStatus and the memory of hosts.
    void queryDNS(const StrStoreW &host, int32_t schemeMark);
    // Turns the DNS flags into the result, status and message.
    void setDNSResult(LinkCheckArgsClass *args, const StrStoreW &host, int32_t schemeMark);
    // At once without DNS threads (or offline, or with DNS checking off); else queued for one.
    void checkLinkMailto(LinkCheckArgsClass &args);
    void checkEmailAddresses(LinkCheckArgsClass &args);
    // Starts a DNS thread for the running check when DNS work waits and fewer than the allowed
    // number run; raises when no check runs or no thread can be made.
    static void createNewDNSThread(LinkCheckArgsClass &args);

    StrStoreW url;
    const StrStoreW *userAgent = nullptr;
    const StrStoreW *contentType = nullptr;
    std::unique_ptr<LinkRequestInfo> requestInfo;
    std::unique_ptr<StrStoreW> message;
    std::unique_ptr<StrStoreW> acceptLanguage;
    const StrStoreW *statusText = nullptr;
    const StrStoreW *expectedMediaType = nullptr;
    std::unique_ptr<StringArrayStore> redirectUrls;
    std::unique_ptr<StringArrayStore> redirectUrlsNoFragment;
    std::unique_ptr<IntStoreW> redirectCodes;
    std::unique_ptr<ImageInfoClass> imageInfo;
    int64_t contentLength = 0;
    uint64_t requestStartTick = 0;
    uint64_t requestEndTick = 0;
    int32_t dnsStatus = 0;
    std::atomic<int32_t> resultCode{kNotCheckedCode};
    // Bit 1: the link is referenced as an HTML cache manifest.
    std::atomic<int32_t> linkOptions{0};
    std::atomic<uint32_t> flags{0};

private:
    void setStringUnguarded(const char16_t *text, int kind);
    const char16_t *getStringUnguarded(StrStoreW &out, int kind) const;
    int32_t resultCategory() const;
    void checkLinkLocalPath(LinkCheckArgsClass &args, const StrStoreW &text);
    void checkLinkLocalFolder(LinkCheckArgsClass &args, const StrStoreW &text);
    void checkOtherScheme(LinkCheckArgsClass &args, const StrStoreW &text);

    std::unique_ptr<StrStoreW> sourceCopy_;
};

// "9003: DNS name does not exist": the status, and its text when it has one.
StrStoreW &describeDnsStatus(StrStoreW &out, int32_t status);

// True when the string is not empty and ends with the character.
bool endsWithChar(const StrStoreW &text, char16_t c) noexcept;

// Local paths as links name them: drive and share paths, and absolute paths of this system ("/"
// then no second "/"; a folder ends in "/"). A text with a URL scheme is never one.
bool isLinkLocalFilePath(const char16_t *text) noexcept;
bool isLinkLocalFolderPath(const char16_t *text) noexcept;

// At unload, after the last link is gone: frees the pools of status texts, user agents and media
// types.
void releaseLinkStringPools() noexcept;

} // namespace vtl
