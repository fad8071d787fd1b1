// The link record: its URL, its texts by kind, its reset, its redirect chain and its verdict.
#include "linkcheck/LinkClass.h"

#include "core/CharClass.h"
#include "core/IntStoreW.h"
#include "core/LazyObject.h"
#include "core/StringArrayStore.h"
#include "linkcheck/ImageInfoClass.h"
#include "linkcheck/LinkCheckHost.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "platform/text/CharacterReferences.h"
#include "platform/settings/EngineContext.h"
#include "platform/files/PathProcessor.h"
#include "platform/url/UrlConvert.h"
#include "platform/url/UrlStoreW.h"

#include <mutex>
#include <shared_mutex>
#include <string.h>

namespace vtl {

namespace {

// Status texts, user agents, and media types (answered and expected share one pool). Pooled
// texts are never changed or freed while the engine is loaded, so readers may keep them.
constinit LazyObject<SharedStringPool> g_statusPool;
constinit LazyObject<SharedStringPool> g_userAgentPool;
constinit LazyObject<SharedStringPool> g_mediaTypePool;

constexpr char16_t kNotCheckedText[] = u"[not checked]";
constexpr char16_t kNotSpecified[] = u"(not specified)";
// The flags a reset clears: the redirect record, and the authorization demand, which kept would
// turn a later failure of the same link into a good verdict.
constexpr uint32_t kResetClears = linkflag::kRedirected | linkflag::kRedirectedToHttps | linkflag::kTooManyRedirects |
                                  linkflag::kAnyRedirectKind | linkflag::kAuthorizationRequired;

// Equal texts share one pool entry, so a link stores just a pointer and owns nothing. Null comes
// back when the pool yields no item.
const StrStoreW *pooled(LazyObject<SharedStringPool> &pool, const char16_t *text)
{
    const StringArrayItem *item = StringArrayStore::findOrAddLockedText(pool.get(), text);
    return item ? &item->text : nullptr;
}

const StrStoreW *pooled(LazyObject<SharedStringPool> &pool, const StrStoreW &text)
{
    const StringArrayItem *item = StringArrayStore::findOrAddLocked(pool.get(), text);
    return item ? &item->text : nullptr;
}

// The lock of the text fields: the installed link array's, or one of its own for records made
// while none is installed.
constinit LazyObject<std::shared_mutex> g_spareTextLock;

// One lock serves all links of the array, so a writer on one link holds off readers of the others.
// It is not recursive: the methods ending in Locked take it and then call the plain ones, never
// each other.
std::shared_mutex &textLock()
{
    if (LinksArrayControlClass *array = linkArray())
        return array->textLock;
    return g_spareTextLock.get();
}

// Null and empty text both drop the field, so a text set through here is either absent or not
// empty.
void setOwnedText(std::unique_ptr<StrStoreW> &field, const char16_t *text)
{
    if (!text || !*text) {
        field.reset();
        return;
    }
    if (!field)
        field = std::make_unique<StrStoreW>();
    field->setString(text);
}

// A secret is replaced by a fresh copy, the old one wiped.
void setSecret(std::unique_ptr<LinkRequestInfo> &info, bool password, const char16_t *text)
{
    // Null or empty text only wipes what is there, and no record is made just to hold nothing.
    const bool present = text && *text;
    if (!info) {
        if (!present)
            return;
        info = std::make_unique<LinkRequestInfo>();
    }
    std::unique_ptr<StrStoreW> &field = password ? info->password : info->userName;
    wipeText(field);
    if (present)
        field = std::make_unique<StrStoreW>(text, StrStoreW::kExactCapacity);
}

// A null text leaves out untouched, so callers clear it first. The pointer returned leads into
// out, not into the link.
const char16_t *copyOut(StrStoreW &out, const StrStoreW *text)
{
    if (text)
        out = *text;
    return out.getString();
}

// True for "C:\a" and "\\server\a", but not for "C:/a", which has no backslash.
bool isWindowsPathText(const StrStoreW &text)
{
    const std::u16string_view t = text.view();
    return (t.size() >= 2 && t[1] == u':' && t.find(u'\\') != t.npos) || t.substr(0, 2) == u"\\\\";
}

// True for "/" and "/usr/a". "//host/a" is left out because two slashes begin a host name in a
// URL.
bool isSystemPathText(const StrStoreW &text)
{
    const std::u16string_view t = text.view();
    return !t.empty() && t[0] == u'/' && (t.size() == 1 || t[1] != u'/');
}

} // namespace

void wipeText(std::unique_ptr<StrStoreW> &text) noexcept
{
    // The whole capacity is wiped, not just the current length, since a longer text held earlier
    // may remain behind the end. Unlike a plain memset before a free, explicit_bzero is not
    // optimised away.
    if (text && text->data())
        ::explicit_bzero(text->data(), size_t(text->capacity()) * sizeof(char16_t));
    text.reset();
}

LinkRequestInfo::~LinkRequestInfo()
{
    wipeText(userName);
    wipeText(password);
}

// Bit 1 sets just the result code and status text; the other fields have nothing to clear yet.
LinkClass::LinkClass()
{
    reset(1);
}

LinkClass::~LinkClass() = default;

// Gives the link its URL, once, without taking the text lock. Paths become file URLs, and other
// addresses lose their fragment and query, the query moving to requestInfo. With kVerbatim the
// text is stored as it stands.
void LinkClass::SetString_NoCS(const char16_t *text, uint32_t setFlags)
{
    if (url.isNotEmpty())
        throw Exception(u"LinkClass::SetString_NoCS(): link should not change (has already been set)");
    url.setString(text);
    if (!(setFlags & kVerbatim)) {
        // Decoding comes before the tests below, which look at single characters that may be
        // written as references.
        if (!(setFlags & kNoDecode))
            decodeCharacterReferences(url, 0);
        const bool windowsPath = isWindowsPathText(url);
        if (windowsPath || isSystemPathText(url)) {
            // A path names its file without the fragment and query a link may add to it.
            copyWithoutFragment(url, url.getString());
            removeQueryString(url, url.getString());
            // When the conversion fails, url keeps the path already cut of its query and fragment.
            StrStoreW fileUrl;
            if (pathToFileUrl(fileUrl, url.getString()))
                url = std::move(fileUrl);
        } else if (cc::startsWithNoCase(url.view(), u"file:")) {
            // The query of a file URL is dropped and not kept in requestInfo.
            copyWithoutFragment(url, url.getString());
            removeQueryString(url, url.getString());
        } else if (!cc::startsWithNoCase(url.view(), u"data:") && !cc::startsWithNoCase(url.view(), u"mailto:")) {
            // Texts starting with data: or mailto: enter no branch and stay whole, as ? and # may
            // be part of their content.
            UrlStoreW parsed;
            // A text that does not parse, such as a relative one, is cut as plain text and its
            // query is not kept.
            if (!parsed.parse(url.getString(), nullptr)) {
                copyWithoutFragment(url, url.getString());
                removeQueryString(url, url.getString());
            } else {
                parsed.serialize(url, UrlStoreW::kNoFragment | UrlStoreW::kNoQuery, nullptr);
                if (parsed.query && parsed.query->isNotEmpty()) {
                    if (!requestInfo)
                        requestInfo = std::make_unique<LinkRequestInfo>();
                    requestInfo->query = std::make_unique<StrStoreW>(*parsed.query);
                } else if (requestInfo) {
                    requestInfo->query.reset();
                }
            }
        }
    }
    // This must follow the changes to url, because the source is compared with the final form.
    setSourceText(text);
}

void LinkClass::setSourceText(const char16_t *text)
{
    if (url.equalsNoCase(text ? text : u"")) {
        sourceCopy_.reset();
        return;
    }
    sourceCopy_ = std::make_unique<StrStoreW>(text, StrStoreW::kExactCapacity);
}

// Puts the link back to not checked. With bit 1 it stops there; otherwise the findings of the last
// check go too, while the URL, its source, the request texts and the content type stay.
void LinkClass::reset(uint32_t resetFlags)
{
    resultCode.store(kNotCheckedCode, std::memory_order_release);
    statusText = pooled(g_statusPool, kNotCheckedText);
    if (resetFlags & 1)
        return;
    contentLength = 0;
    dnsStatus = 0;
    if (imageInfo)
        imageInfo->clear();
    message.reset();
    redirectCodes.reset();
    redirectUrls.reset();
    redirectUrlsNoFragment.reset();
    // Flags outside kResetClears survive, so what was noted about the link itself is not lost
    // between checks.
    clearFlags(kResetClears);
}

// Takes no lock; setStringLocked is the form for links that other threads may read. Standard
// exceptions from the work are passed on through rethrowGuarded.
void LinkClass::setString(const char16_t *text, int kind)
{
    try {
        setStringUnguarded(text, kind);
    } catch (const std::exception &) {
        rethrowGuarded(u"2012120727");
    }
}

void LinkClass::setStringUnguarded(const char16_t *text, int kind)
{
    switch (kind) {
    case kUserName: setSecret(requestInfo, false, text); break;
    case kPassword: setSecret(requestInfo, true, text); break;
    // Null means no user agent, while an empty one is stored as "(not specified)", so the two can
    // be told apart later.
    case kUserAgent: userAgent = text ? pooled(g_userAgentPool, *text ? text : kNotSpecified) : nullptr; break;
    case kMessage: setOwnedText(message, text); break;
    case kAppendMessage:
        // Null appends nothing. Otherwise a blank parts the pieces: "a" followed by "b" gives "a
        // b".
        if (!text)
            break;
        if (!message) {
            message = std::make_unique<StrStoreW>(text);
            break;
        }
        if (message->isNotEmpty())
            message->appendChar(u' ');
        message->appendText(text);
        break;
    // Unlike the user agent, an empty content type counts as none.
    case kContentType: contentType = text && *text ? pooled(g_mediaTypePool, text) : nullptr; break;
    case kAcceptLanguage: setOwnedText(acceptLanguage, text); break;
    default: break;
    }
}

const char16_t *LinkClass::getString(StrStoreW &out, int kind) const
{
    try {
        return getStringUnguarded(out, kind);
    } catch (const std::exception &) {
        rethrowGuarded(u"2012120714");
    }
}

const char16_t *LinkClass::getStringUnguarded(StrStoreW &out, int kind) const
{
    // Clearing first makes a missing text or an unknown kind come out empty instead of leaving the
    // caller's old text.
    out.clear();
    switch (kind) {
    case kUserName: return copyOut(out, requestInfo ? requestInfo->userName.get() : nullptr);
    case kPassword: return copyOut(out, requestInfo ? requestInfo->password.get() : nullptr);
    case kUserAgent: return copyOut(out, userAgent);
    case kMessage: return copyOut(out, message.get());
    case kContentType: return copyOut(out, contentType);
    case kAcceptLanguage: return copyOut(out, acceptLanguage.get());
    case kMediaType:
        // Parameters are cut off: "text/html; charset=utf-8" gives "text/html". Without a
        // semicolon find returns npos and the whole text is taken.
        if (contentType) {
            const std::u16string_view type = contentType->view();
            out = type.substr(0, type.find(u';'));
        }
        return out.getString();
    default: return out.getString();
    }
}

// Keeps two parallel lists in which the same index means the same redirect, one with the fragment
// and one without. It takes no lock itself.
void LinkClass::addRedirectUrl(const StrStoreW &location)
{
    // The lists are made together, so one existing without the other means the indexes can no
    // longer be matched.
    if (!redirectUrls != !redirectUrlsNoFragment)
        throw Exception(u"LinkClass::SetString_NoCS()");
    if (!redirectUrls) {
        redirectUrls = std::make_unique<StringArrayStore>(-1);
        redirectUrlsNoFragment = std::make_unique<StringArrayStore>(-1);
    }
    // Empty entries must be accepted: a location that is only a fragment leaves nothing for the
    // second list, and skipping it there would shift all later indexes.
    constexpr uint32_t kAdd = StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty | StringArrayStore::kNoMaximum;
    redirectUrls->add(location, kAdd);
    StrStoreW withoutFragment;
    copyWithoutFragment(withoutFragment, location.getString());
    redirectUrlsNoFragment->add(withoutFragment, kAdd);
}

int32_t LinkClass::getResultCategory() const
{
    try {
        return resultCategory();
    } catch (const std::exception &) {
        rethrowGuarded(u"2012120709");
    }
}

// Turns the result code into a verdict, then lets the redirects and the flags change it. The later
// steps overrule the earlier ones, so their order matters.
int32_t LinkClass::resultCategory() const
{
    const int32_t code = getResultCode();
    const uint32_t word = getFlags();
    const EngineContext *context = engineContext();
    const bool warningsAccepted = context && (context->engineFlagWord.load() & EngineContext::kLinkWarningsAccepted);
    int32_t verdict;
    if (code < 1 || code > 30) {
        verdict = linkverdict::kUnknown;
    } else if (code == 1) {
        verdict = linkverdict::kNotChecked;
    } else if (code == 30 || (code % 2 == 1 && code <= 27)) {
        // Up to 27 odd codes above 1 are bad and even ones good: 7 is bad, 8 is good. Above that
        // each code stands alone: 28 may warn, 29 is good and 30 is bad.
        verdict = linkverdict::kBad;
    } else if (code == 28 && warningsAccepted) {
        // A warning from code 28 skips the redirect rules; when warnings are not accepted the code
        // takes the good branch and is subject to them.
        verdict = linkverdict::kWarning;
    } else {
        // Good is only the starting point here. Without a host or a current configuration, a
        // redirect does not change it.
        verdict = linkverdict::kGood;
        LinksArrayControlClass *array = linkArray();
        bool temporaryIsGood = false;
        int32_t redirectType = 2;
        if ((word & linkflag::kRedirected) && array && array->host &&
            array->host->redirectVerdictOptions(temporaryIsGood, redirectType)) {
            // The comparison is with all the kind bits, so a chain that also holds another kind of
            // redirect is not excused as temporary.
            const bool onlyTemporary = (word & linkflag::kAnyRedirectKind) == linkflag::kTemporaryRedirect;
            if (!(onlyTemporary && temporaryIsGood)) {
                // Type 3 makes the redirected link bad and type 1 leaves it good. Other types give
                // a warning, or stay good when warnings are not accepted.
                if (redirectType == 3)
                    verdict = linkverdict::kBad;
                else if (redirectType != 1 && warningsAccepted)
                    verdict = linkverdict::kWarning;
            }
        }
        if (word & linkflag::kUrlHadSpaces)
            verdict = linkverdict::kWarning;
    }
    // This comes last and replaces even a bad verdict: with the flag set, code 7 ends as a
    // warning, or as good when warnings are not accepted.
    if (word & linkflag::kAuthorizationRequired)
        verdict = warningsAccepted ? linkverdict::kWarning : linkverdict::kGood;
    return verdict;
}

// A null text keeps the old status and a code of 0 or less keeps the old code, so either can be
// changed alone.
void LinkClass::setResult(int32_t code, const char16_t *text)
{
    // The pool is searched before the text lock is taken, so readers wait only for the two
    // assignments.
    const StrStoreW *status = text ? pooled(g_statusPool, text) : nullptr;
    std::unique_lock lock(textLock());
    if (code > 0)
        resultCode.store(code, std::memory_order_release);
    if (status)
        statusText = status;
}

// Here the status text is replaced in every case, and only the code can be left as it was.
void LinkClass::setResult(int32_t code, const StrStoreW &text)
{
    const StrStoreW *status = pooled(g_statusPool, text);
    std::unique_lock lock(textLock());
    if (code > 0)
        resultCode.store(code, std::memory_order_release);
    statusText = status;
}

void LinkClass::setStringLocked(const char16_t *text, int kind)
{
    // setString does not lock, so holding the exclusive lock across the call cannot deadlock.
    std::unique_lock lock(textLock());
    setString(text, kind);
}

const char16_t *LinkClass::getStringLocked(StrStoreW &out, int kind) const
{
    // The text is copied into out under the lock, so the returned pointer stays usable after the
    // lock is gone.
    std::shared_lock lock(textLock());
    return getString(out, kind);
}

void LinkClass::resetLocked()
{
    std::unique_lock lock(textLock());
    // The 0 asks for the full reset, findings included.
    reset(0);
}

void LinkClass::addRedirectCode(int32_t code)
{
    // The exclusive lock is needed even for an append, as the list may be created or grow while
    // others read.
    std::unique_lock lock(textLock());
    if (!redirectCodes)
        redirectCodes = std::make_unique<IntStoreW>();
    redirectCodes->add(code, nullptr);
}

const StrStoreW &LinkClass::getContentTypeLocked() const
{
    std::shared_lock lock(textLock());
    // The reference outlives the lock because it leads to a pooled text or to the shared empty
    // one, never to a text this link owns.
    return contentType ? *contentType : StringArrayStore::sharedEmpty();
}

void LinkClass::getStatusTextLocked(StrStoreW &out) const
{
    std::shared_lock lock(textLock());
    out.clear();
    copyOut(out, statusText);
}

// Which selects the source (1), the redirect URLs (2) or the same without fragments (3). A missing
// entry gives null, whereas an entry that is empty gives an empty text.
const char16_t *LinkClass::getSourceOrRedirectLocked(StrStoreW &out, int which, int32_t index) const
{
    std::shared_lock lock(textLock());
    out.clear();
    if (which == 1)
        return copyOut(out, &sourceText());
    const StringArrayStore *list = which == 2   ? redirectUrls.get()
                                   : which == 3 ? redirectUrlsNoFragment.get()
                                                : nullptr;
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    const StringArrayItem *item = list && index >= 0 ? list->at(static_cast<uint32_t>(index)) : nullptr;
    if (!item)
        return nullptr;
    return copyOut(out, &item->text);
}

void LinkClass::setContentLengthLocked(int64_t length)
{
    std::unique_lock lock(textLock());
    contentLength = length;
}

void LinkClass::replaceImageInfoLocked(std::unique_ptr<ImageInfoClass> record)
{
    // The old record is declared outside the locked block, so it is destroyed after the lock is
    // released and readers do not wait for that.
    std::unique_ptr<ImageInfoClass> old;
    {
        std::unique_lock lock(textLock());
        old = std::move(imageInfo);
        imageInfo = std::move(record);
    }
}

int64_t LinkClass::getContentLengthLocked() const
{
    std::shared_lock lock(textLock());
    return contentLength;
}

int32_t LinkClass::getImageHeightLocked() const
{
    std::shared_lock lock(textLock());
    // A stored 0 means the header gave no height, and callers get -1 for it just as for a link
    // without an image record.
    return imageInfo && imageInfo->height != 0 ? imageInfo->height : -1;
}

int32_t LinkClass::getImageWidthLocked() const
{
    std::shared_lock lock(textLock());
    return imageInfo && imageInfo->width != 0 ? imageInfo->width : -1;
}

int32_t LinkClass::hasImageDimensionsLocked() const
{
    std::shared_lock lock(textLock());
    // Both sizes are needed; a width without a height does not count.
    return imageInfo && imageInfo->height != 0 && imageInfo->width != 0 ? 1 : 0;
}

// Stores the bare type: " text/css ; charset=x" becomes "text/css". Parameters and outer blanks
// would otherwise make equal types look different.
void LinkClass::setExpectedMediaTypeLocked(const char16_t *text)
{
    StrStoreW type;
    const std::u16string_view t(text ? text : u"");
    type = t.substr(0, t.find(u';'));
    type.trimWhitespace(0);
    const StrStoreW *pooledType = pooled(g_mediaTypePool, type);
    std::unique_lock lock(textLock());
    expectedMediaType = pooledType;
}

void LinkClass::getResponseTicksLocked(uint64_t &start, uint64_t &end) const
{
    // Both ticks are read under one hold of the lock, so a writer that takes it cannot come
    // between them.
    std::shared_lock lock(textLock());
    start = requestStartTick;
    end = requestEndTick;
}

void LinkClass::setMessageFromString(const StrStoreW *text)
{
    // Null is passed on as empty text, which removes the message.
    setStringLocked(text ? text->getString() : u"", kMessage);
}

bool endsWithChar(const StrStoreW &text, char16_t c) noexcept
{
    return text.endsWithChar(c);
}

// Accepts what isLocalFilePath accepts, and also rooted paths that do not end in a slash: "/a/b?x"
// is a file, "/a/" and "//h/a" are not.
bool isLinkLocalFilePath(const char16_t *text) noexcept
{
    if (!text)
        return false;
    if (isLocalFilePath(text))
        return true;
    const std::u16string_view t(text);
    if (t.empty() || t[0] != u'/' || (t.size() > 1 && t[1] == u'/'))
        return false;
    // The text begins with a slash, so the part before the query is never empty and back() is
    // valid.
    const std::u16string_view path = t.substr(0, t.find(u'?'));
    return path.back() != u'/';
}

// The counterpart for folders: "/" and "/usr/?x" are folders, "/usr" and "//h/" are not. Other
// texts are left to isFolderPath once a URL scheme is ruled out.
bool isLinkLocalFolderPath(const char16_t *text) noexcept
{
    if (!text || !*text)
        return false;
    const std::u16string_view t(text);
    const std::u16string_view path = t.substr(0, t.find(u'?'));
    // A text such as "?x" has nothing before its query, and path[0] below needs a character.
    if (path.empty())
        return false;
    if (path[0] == u'/')
        return (path.size() == 1 || path[1] != u'/') && path.back() == u'/';
    // A text with a scheme names no folder of this machine, unless the scheme is a drive letter.
    if (hasUrlScheme(text) && !isDriveLetterPath(text, 0x2))
        return false;
    return isFolderPath(text);
}

// Links hold bare pointers into these pools, so this may run only when no link's pooled texts will
// be read again.
void releaseLinkStringPools() noexcept
{
    for (LazyObject<SharedStringPool> *pool : {&g_statusPool, &g_userAgentPool, &g_mediaTypePool}) {
        // Only a pool that exists is emptied. The catch is needed because an exception leaving
        // this noexcept function would end the program.
        if (SharedStringPool *p = pool->peek()) {
            try {
                StringArrayStore::clearLocked(*p);
            } catch (...) {
                // The pool goes regardless.
            }
        }
        pool->release();
    }
}

} // namespace vtl
