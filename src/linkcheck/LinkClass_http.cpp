// http: and https: links: a HEAD request (a GET when the HEAD fails), its redirects hop by hop,
// the verdict from the answer, and the configuration's hook that may rewrite it.
#include "linkcheck/LinkClass.h"

#include "core/CharClass.h"
#include "core/IntStoreW.h"
#include "core/OutsideLinks.h"
#include "core/StringArrayStore.h"
#include "core/Utf.h"
#include "core/ErrorStoreW.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "linkcheck/HttpCurlClient.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinkCheckHost.h"
#include "linkcheck/LinkGuard.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "linkcheck/TVTLLinkCheckThread.h"
#include "options/LinkCheckingConfigClass.h"
#include "platform/net/HttpClientSettings.h"

#include <cstdio>
#include <mutex>
#include <shared_mutex>

namespace vtl {

namespace {

// An agent text equal to this makes checkLinkHTTP send no user agent, which differs from a link
// without an agent text, where the default is sent.
constexpr char16_t kNotSpecifiedAgent[] = u"(not specified)";
// The redirect flags that are dropped together with the recorded hops when a GET begins.
constexpr uint32_t kRedirectRecord =
    linkflag::kRedirected | linkflag::kRedirectedToHttps | linkflag::kTooManyRedirects | linkflag::kAnyRedirectKind;

// One lock of the link array guards the texts of its links: shared for reading, unique for
// writing. The code below holds it in small blocks and calls getStringLocked and setStringLocked
// outside them.
std::shared_mutex &linkTextLock()
{
    return linkArray()->textLock;
}

std::string utf8(const StrStoreW &text)
{
    return toUtf8(text.view());
}

// A code without a description gives an empty text, so a 305 hop is listed by its URL alone.
const char16_t *redirectDescription(int32_t code)
{
    switch (code) {
    case 300: return u" (300 - 'Multiple Choice' redirect)";
    case 301: return u" (301 - 'Moved Permanently' redirect)";
    case 302: return u" (302 - 'Found' temporary redirect)";
    case 303: return u" (303 - 'See Other' temporary redirect)";
    case 304: return u" (304 - 'Not Modified' redirect)";
    case 307: return u" (307 - 'Temporary Redirect')";
    case 308: return u" (308 - 'Permanent Redirect')";
    default: return u"";
    }
}

void appendDecimal(StrStoreW &text, int64_t value)
{
    text << std::u16string_view(fromUtf8(std::to_string(value)));
}

// The events of the run's clients, handed to the links they belong to.
class RunHttpEvents final : public LinkHttpEvents {
public:
    // Keeps a reference to the run's arguments, which own this object through httpEvents.
    explicit RunHttpEvents(LinkCheckArgsClass &args) : args_(args) {}

    void onLocationChange(HttpCurlClient &client) override { linkOf(client).onLocationChange(client); }
    void onLocationChangeExceeded(HttpCurlClient &client) override { linkOf(client).onLocationChangeExceeded(); }
    void onRequestDone(HttpCurlClient &client, bool get, int32_t errorCode) override
    {
        if (!client.slot)
            throw Exception(u"LinkClass::HttpCliRequestDone(): awptr is nullptr");
        // A request without a link, or one already handled, is passed over. A second completion
        // would otherwise lower the count of requests in flight twice.
        LinkClass *link = client.slot->link;
        if (!link || (client.slot->slotFlags & HttpCliSlotClass::kSlotHandled))
            return;
        link->HttpCliRequestDone(client, get, errorCode, args_);
    }
    std::string cookiesFor(const std::string &url) override
    {
        LinkCheckHost *host = args_.array().host;
        // Without a host application no cookies are sent. The host works in UTF-16 and the client
        // in UTF-8, hence the two conversions.
        return host ? toUtf8(host->cookiesForUrl(fromUtf8(url))) : std::string();
    }

private:
    // Throws instead of returning null, so a redirect event that cannot be tied to a link is not
    // lost silently.
    LinkClass &linkOf(HttpCurlClient &client)
    {
        if (!client.slot || !client.slot->link)
            throw Exception(u"LinkClass::onLocationChange(): the request has no link");
        return *client.slot->link;
    }

    LinkCheckArgsClass &args_;
};

// The run's transport, made on the run's thread at its first web link and set as the source of
// the thread's events.
HttpCurlTransport &runTransport(LinkCheckArgsClass &args)
{
    if (!args.httpTransport) {
        auto transport = std::make_shared<HttpCurlTransport>();
        LinksArrayControlClass &array = args.array();
        // The settings are taken from the array once, when the transport is made; later calls
        // return the same transport without reading them again.
        transport->trustedCaFile = array.httpTrustedCaFile;
        transport->loopbackOnly = array.httpLoopbackOnly;
        transport->addressTakenAsPublic = array.httpAddressTakenAsPublic;
        args.httpEvents = std::make_unique<RunHttpEvents>(args);
        // Stored after the settings and the events are in place. If making the events throws,
        // httpTransport stays empty and the next call starts over.
        args.httpTransport = std::move(transport);
        if (TVTLLinkCheckThread *thread = args.thread.load())
            thread->events.setEventSource(args.httpTransport.get());
    }
    return *args.httpTransport;
}

// Waits for a free client while pumping the run's events, as the completions of earlier links
// free theirs; null when the run was stopped.
HttpCurlClient *waitForClient(LinkClass &link, LinkCheckArgsClass &args)
{
    LinksArrayControlClass &array = args.array();
    for (;;) {
        if (LinkHttpClient *client = array.getAvailableHttpCli(args.httpClientPoolSize)) {
            // The pool hands out the base type, and a client of another kind has no way to send
            // the request built by checkLinkHTTP.
            auto *curlClient = dynamic_cast<HttpCurlClient *>(client);
            if (!curlClient)
                throw Exception(u"LinkClass::checkLinkHTTP(): the pool's client cannot send requests");
            return curlClient;
        }
        TVTLLinkCheckThread *thread = args.thread.load();
        // Without a thread there are no events to pump, so no client could become free and the
        // loop would never end.
        if (!thread)
            return nullptr;
        thread->events.waitForEvents(LinkCheckEventLoop::kMaxWaitMs);
        // Delivering completions can run HttpCliRequestDone for other links, whose GET retry comes
        // back into checkLinkHTTP and this wait. Hold no lock and leave no half-made change across
        // this call.
        thread->events.pumpAll();
        thread->requeueIfAsked();
        // Tested after the pump, so completions that have arrived are still handled before the run
        // ends. The waiting link goes back to the array, as no request was made for it.
        if (args.runFlags.load() & LinkCheckArgsClass::kStop) {
            array.handBack(&link, array.getFilterArgs().get());
            return nullptr;
        }
    }
}

// Frees the slot of a finished request; the count of requests in flight only when it was raised.
void releaseSlot(HttpCurlClient &client, LinksArrayControlClass &array, bool inFlight)
{
    // The finished mark makes the release take effect once per request; a repeated call leaves
    // httpClientsInUse alone.
    if (HttpCliSlotClass *slot = client.slot; slot && !(slot->slotFlags & HttpCliSlotClass::kSlotFinished)) {
        slot->slotFlags |= HttpCliSlotClass::kSlotFinished;
        int32_t inUse = array.httpClientsInUse.load();
        // A failed exchange reloads inUse and tries again. The count goes from 1 to 0 but stays at
        // 0, even when several threads release at once.
        while (inUse > 0 && !array.httpClientsInUse.compare_exchange_weak(inUse, inUse - 1)) {
        }
    }
    if (inFlight)
        array.httpRequestsInFlight.fetch_sub(1);
}

} // namespace

// Sends one request for the link and leaves the verdict to HttpCliRequestDone, which RunHttpEvents
// calls when the answer is in. Bit 0 of mode makes it a GET, which is how a failed HEAD is
// repeated.
void LinkClass::checkLinkHTTP(LinkCheckArgsClass &args, int mode)
{
    guarded(u"2012120742", [&] {
        // Tested before a client is taken, so an offline run uses up none. The link gets a message
        // and a flag but no code.
        if (args.offline) {
            setStringLocked(u"In offline mode.", kMessage);
            setFlags(linkflag::kOffline);
            return;
        }
        LinksArrayControlClass &array = args.array();
        HttpCurlClient *client = nullptr;
        guarded(u"2013010901", [&] {
            resetLocked();
            clearFlags(linkflag::kRedirected);
            client = waitForClient(*this, args);
        });
        // The run was stopped or has no thread. No slot was taken, so there is nothing to release.
        if (!client)
            return;
        HttpCliSlotClass *slot = client->slot;
        HttpCurlTransport *transport = nullptr;
        guarded(u"2013010902", [&] { transport = &runTransport(args); });

        LinkHttpRequest request;
        guarded(u"2013010903", [&] {
            StrStoreW query;
            {
                std::shared_lock lock(linkTextLock());
                // Copied under the lock, so the rest of the request can be built without holding
                // it.
                if (requestInfo && requestInfo->query)
                    query = *requestInfo->query;
            }
            StrStoreW target(url);
            if (query.isNotEmpty())
                target << u"?" << query;
            std::string text = utf8(target);
            // Spaces are the one character encoded here: "a b.htm" is sent as "a%20b.htm". The
            // flag remembers it for the warning in HttpCliRequestDone, and a space in the query
            // counts too.
            if (text.find(' ') != std::string::npos) {
                setFlags(linkflag::kUrlHadSpaces);
                std::string encoded;
                for (char c : text)
                    encoded += c == ' ' ? std::string("%20") : std::string(1, c);
                text = std::move(encoded);
            }
            request.url = text;
            HttpClientProxy proxy;
            proxy.url = StrStoreW(fromUtf8(text));
            // The proxy is chosen for the final URL, query and encoding included. A proxy p with
            // port 8080 is passed on as p:8080, and without a proxy name the port and the
            // credentials are ignored.
            applySystemProxySettings(&proxy, args.validatorHandle);
            if (proxy.proxy.isNotEmpty()) {
                request.proxy = utf8(proxy.proxy);
                if (proxy.proxyPort.isNotEmpty())
                    request.proxy += ":" + utf8(proxy.proxyPort);
                request.proxyUserName = utf8(proxy.proxyUsername);
                request.proxyPassword = utf8(proxy.proxyPassword);
            }
            // The default, which the link's own agent text replaces below.
            request.userAgent = toUtf8(HttpClientSettings::kDefaultUserAgent);
        });
        guarded(u"2013010904", [&] {
            if (hasFlags(linkflag::kHasCredentials)) {
                StrStoreW text;
                request.sendCredentials = true;
                // The same buffer serves both reads, so the user name is converted before the
                // password is fetched.
                request.userName = utf8(StrStoreW(getStringLocked(text, kUserName)));
                request.password = utf8(StrStoreW(getStringLocked(text, kPassword)));
            }
        });
        guarded(u"2013010905", [&] {
            StrStoreW text;
            getStringLocked(text, kUserAgent);
            // The member itself is tested, not the text read from it, so a link that has no agent
            // text keeps the default set above.
            if (userAgent) {
                request.sendUserAgent = text.view() != kNotSpecifiedAgent;
                request.userAgent = request.sendUserAgent ? utf8(text) : std::string();
            }
            getStringLocked(text, kAcceptLanguage);
            request.acceptLanguage = utf8(text);
        });
        guarded(u"2013021802", [&] {
            // Twice the configured seconds plus 5: a setting of 30 allows 65 seconds.
            request.timeoutSeconds = 2 * args.httpTimeoutSeconds + 5;
            request.get = (mode & 1) != 0;
        });
        // Must be set before the send, as the events find their link through the slot.
        slot->link = this;
        // The GET walks the redirects anew, so the hops, codes and flags left by the HEAD are
        // dropped; otherwise they would be listed twice. kGetRequest also keeps HttpCliRequestDone
        // from asking for a further retry.
        if (request.get) {
            setFlags(linkflag::kGetRequest);
            std::unique_lock lock(linkTextLock());
            redirectUrls.reset();
            redirectUrlsNoFragment.reset();
            redirectCodes.reset();
            clearFlags(kRedirectRecord);
        } else {
            clearFlags(linkflag::kGetRequest);
        }
        try {
            client->send(*transport, request, *args.httpEvents, args.httpTransport);
        } catch (const std::exception &) {
            StrStoreW status;
            const LinkHttpAnswer &answer = client->answer();
            // With neither a status nor a phrase from the server there is just the fixed text to
            // show; otherwise the status reads like "503 - " with the server's phrase.
            if (answer.statusCode == 0 && answer.reasonPhrase.empty()) {
                status = u"[THttpCli failed?]";
            } else {
                appendDecimal(status, answer.statusCode);
                status << u" - " << std::u16string_view(fromUtf8(answer.reasonPhrase));
            }
            setResult(5, status);
            // The count of requests in flight is raised only after a send that worked, so it is
            // not lowered here.
            releaseSlot(*client, array, false);
            return;
        }
        guarded(u"2013010907", [&] {
            // Paired with releaseSlot in HttpCliRequestDone, which lowers the count again. The
            // start tick is compared with the end tick there to get the response time.
            array.httpRequestsInFlight.fetch_add(1);
            requestStartTick = array.now();
        });
    });
}

// Called for one hop at a time, so the flags add up: a chain with a 301 and a 302 carries both the
// permanent and the temporary mark.
void LinkClass::onLocationChange(HttpCurlClient &client)
{
    guarded(u"2012120717", [&] {
        const int32_t code = client.answer().statusCode;
        if (code < 300 || code > 399)
            return;
        setFlags(linkflag::kRedirected);
        if (code == 302 || code == 307)
            setFlags(linkflag::kTemporaryRedirect);
        else if (code == 301 || code == 308)
            setFlags(linkflag::kPermanentRedirect);
        else
            setFlags(linkflag::kOtherRedirect);
        const StrStoreW location(fromUtf8(client.answer().location));
        {
            std::unique_lock lock(linkTextLock());
            // The URL and its code are added in the same order for each hop, because
            // describeRedirects pairs the two lists by index.
            addRedirectUrl(location);
        }
        addRedirectCode(code);
        // Looks at the Location text as received, so a relative address does not set this mark.
        if (cc::startsWithNoCase(location.view(), u"https:"))
            setFlags(linkflag::kRedirectedToHttps);
    });
}

void LinkClass::onLocationChangeExceeded()
{
    // The verdict is left to HttpCliRequestDone, which counts the link as broken and asks for a
    // GET if this was the HEAD.
    setFlags(linkflag::kTooManyRedirects);
}

// Turns the finished request into a code, a status and a message, frees the client, and then
// either repeats the check with a GET or runs the hook. The client's answer must be read before
// the slot is released.
void LinkClass::HttpCliRequestDone(HttpCurlClient &client, bool get, int32_t errorCode, LinkCheckArgsClass &args)
{
    bool retry = false;
    guarded(u"2012120716", [&] {
        LinksArrayControlClass &array = args.array();
        HttpCliSlotClass *slot = client.slot;
        const LinkHttpAnswer &answer = client.answer();
        const int32_t status = answer.statusCode;
        // Drops the message of an earlier attempt, so that the texts added below describe this
        // answer alone.
        setStringLocked(nullptr, kMessage);
        {
            std::unique_lock lock(linkTextLock());
            // A length that is unknown or negative is stored as 0.
            contentLength = answer.contentLength > 0 ? answer.contentLength : 0;
        }
        setStringLocked(fromUtf8(answer.contentType).c_str(), kContentType);
        // Set early, so that a second completion of this request is turned away in onRequestDone.
        slot->slotFlags |= HttpCliSlotClass::kSlotHandled;
        StrStoreW statusText;
        if (answer.reasonPhrase == HttpCurlTransport::kTimedOutPhrase &&
            !(slot->slotFlags & (HttpCliSlotClass::kSlotTimedOut | HttpCliSlotClass::kSlotRequeued))) {
            slot->slotFlags |= HttpCliSlotClass::kSlotTimedOut;
            // The ticks are milliseconds: 65000 of them give 65.0, shown as "timed out in 65.0s".
            slot->timedOutAfter = static_cast<float>(array.now() - slot->startTick) / 1000.0f;
        }
        const std::u16string phrase = answer.reasonPhrase.empty() ? u"[no reason]" : fromUtf8(answer.reasonPhrase);
        enum { Broken, NotChecked, Good } verdict;
        // The order ranks the causes: a timeout outweighs a requeue, which outweighs a transport
        // error, and the HTTP status counts only when none of them applies.
        if (slot->slotFlags & HttpCliSlotClass::kSlotTimedOut) {
            verdict = Broken;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1fs", static_cast<double>(slot->timedOutAfter));
            statusText << u"timed out in " << std::u16string_view(fromUtf8(seconds));
        } else if (slot->slotFlags & HttpCliSlotClass::kSlotRequeued) {
            verdict = NotChecked;
        } else if (errorCode != 0) {
            verdict = Broken;
            // With too many redirects the status text stays empty here, as the note about them is
            // added further down.
            if (!hasFlags(linkflag::kTooManyRedirects))
                statusText << std::u16string_view(phrase);
        } else if (hasFlags(linkflag::kTooManyRedirects)) {
            verdict = Broken;
        } else {
            // A 301 that arrives as the final answer is broken like 404, while 200 or 302 is good.
            verdict = status > 399 || status == 301 ? Broken : Good;
            if (status == 401)
                setFlags(linkflag::kAuthorizationRequired);
            appendDecimal(statusText, status);
            statusText << u" - " << std::u16string_view(phrase);
        }
        // Taken before the media type check, so a page that answers well but has the wrong type
        // becomes broken without a second request.
        const bool classifiedBroken = verdict != Good;
        // The codes are 5 for broken, 1 for not checked and 4 for good.
        int32_t code = verdict == Broken ? 5 : verdict == NotChecked ? 1 : 4;
        if (verdict == Good && !(args.checkOptions & LinkCheckingConfigClass::kNoMediaTypeCheck)) {
            int32_t level = 1;
            checkExpectedMediaType(level, statusText);
            // The check may raise the level to 2, which turns a good answer into a broken one; it
            // is also given the status text.
            if (level == 2)
                code = 5;
        }
        if (verdict != NotChecked) {
            // A GET after a HEAD that timed out would wait as long again for the same server.
            const bool timedOut = slot->slotFlags & HttpCliSlotClass::kSlotTimedOut;
            // A server may refuse HEAD yet answer GET, so a 404 or 405 is tried again. A final
            // 301, 302, 303 or 410 is taken as it is.
            if (!get && verdict == Broken && !timedOut && status != 301 && status != 302 && status != 303 &&
                status != 410)
                setFlags(linkflag::kRetryWithGet);
            if (hasFlags(linkflag::kTooManyRedirects)) {
                statusText.appendWithSpace(u"[too many redirects]");
                // Asked for whatever the test above decided. No response time is taken for such a
                // chain.
                setFlags(linkflag::kRetryWithGet);
            } else {
                requestEndTick = array.now();
                // Equal ticks do not count as timed, and the strict order keeps the unsigned
                // subtraction below from wrapping.
                if (requestStartTick < requestEndTick)
                    setFlags(linkflag::kResponseTimed);
            }
            if (hasFlags(linkflag::kRedirected | linkflag::kTooManyRedirects))
                describeRedirects(statusText);
            StrStoreW sentence;
            if (status == 410) {
                sentence = u"Resource has been permanently removed. There is no forwarding address.";
            } else if (status == 405) {
                sentence << u"Visit " << outsidelink::kHttpStatus405 << u" for more information.";
            } else if (status == 401) {
                sentence = u"The server may require valid authorization (via a username and password) to access "
                           u"this document.";
                if (!client.userNameSent().empty())
                    sentence << u" Note: The username \"" << std::u16string_view(fromUtf8(client.userNameSent()))
                             << u"\" was used with this request.";
            }
            if (sentence.isNotEmpty()) {
                StrStoreW text;
                // The sentence is added to what is there, so the description of the redirects is
                // kept.
                getStringLocked(text, kMessage);
                text.appendWithSpace(sentence.getString());
                setStringLocked(text.getString(), kMessage);
            }
        }
        // The warnings are for links that are not broken, and they are appended to the message so
        // far.
        if (code != 5) {
            if (hasFlags(linkflag::kUrlHadSpaces))
                setStringLocked(u"WARNING: URL contains one or more unencoded space characters.", kAppendMessage);
            if (hasFlags(linkflag::kResponseTimed) && args.slowResponseMs > 0) {
                const uint64_t took = requestEndTick - requestStartTick;
                // The limit itself already counts as slow: with a limit of 3000 a response of 3000
                // ms is reported and one of 2999 is not.
                if (took >= static_cast<uint64_t>(args.slowResponseMs)) {
                    StrStoreW warning(u"WARNING: Response time of ");
                    appendDecimal(warning, static_cast<int64_t>(took));
                    warning << u" ms is >=";
                    appendDecimal(warning, args.slowResponseMs);
                    warning << u" ms.";
                    setStringLocked(warning.getString(), kAppendMessage);
                }
            }
        }
        setResult(code, statusText);
        // Must come before the retry: in a pool of one, checkLinkHTTP would otherwise wait for the
        // client this link still holds.
        releaseSlot(client, array, true);
        // A link is repeated at most once, as the GET has kGetRequest set. The result just written
        // stands until the GET brings its own.
        retry = hasFlags(linkflag::kRetryWithGet) && !hasFlags(linkflag::kGetRequest) && classifiedBroken;
    });
    // The client may be handed out again from here on.
    if (retry) {
        clearFlags(linkflag::kRetryWithGet);
        checkLinkHTTP(args, 1);
    } else {
        // The hook runs after the last attempt, so it does not see the result of a HEAD that is
        // about to be repeated.
        runLinkCheckedHook(args);
    }
}

void LinkClass::describeRedirects(StrStoreW &status)
{
    guarded(u"2013041500", [&] {
        if (!hasFlags(linkflag::kTooManyRedirects))
            status.appendWithSpace(u"[redirected]");
        StrStoreW text;
        getStringLocked(text, kMessage);
        {
            std::shared_lock lock(linkTextLock());
            const uint32_t hops = redirectUrls ? redirectUrls->walkLength() : 0;
            if (redirectUrls && redirectCodes && hops > 0) {
                if (text.isNotEmpty())
                    text << (endsWithChar(text, u'.') ? u" " : u"; ");
                appendDecimal(text, hops);
                text << pluralize(u" redirection", static_cast<int>(hops));
                if (hasFlags(linkflag::kTooManyRedirects))
                    text << u" (too many)";
                text << u" to: ";
                for (uint32_t i = 0; i < hops; ++i) {
                    if (i)
                        text << u", ";
                    const StringArrayItem *hop = redirectUrls->at(i);
                    text << u"\"" << (hop ? hop->text : StrStoreW()) << u"\"";
                    // Guards the index, so a hop whose code is not recorded is listed without a
                    // description.
                    if (i < redirectCodes->count())
                        text << redirectDescription((*redirectCodes)[static_cast<int>(i)]);
                }
                text << u".";
            }
        }
        // Stored after the block above has let go of the shared lock.
        setStringLocked(text.getString(), kMessage);
    });
}

// Gives the address of the last recorded hop, or the link's own URL when there was no redirect. A
// hop is returned as the server sent it.
void LinkClass::getLastUrl(StrStoreW &out) const
{
    std::shared_lock lock(linkTextLock());
    const uint32_t hops = redirectUrls ? redirectUrls->walkLength() : 0;
    const StringArrayItem *last = hops ? redirectUrls->at(hops - 1) : nullptr;
    out = last ? last->text : url;
}

// Hands the result to the configuration's function in four olc_ symbols and reads three of them
// back: the status number, the status text and the comment. The last URL is input only.
void LinkClass::runLinkCheckedHook(LinkCheckArgsClass &args)
{
    if (!(cc::startsWithNoCase(url.view(), u"http://") || cc::startsWithNoCase(url.view(), u"https://")) ||
        args.hookIndex < 0)
        return;
    InterpreterW in;
    in.setUserFunctions(args.linkCheckProgram);
    StrStoreW text;
    // One buffer serves all the symbols, so each value is handed over before the next one is read.
    getStringLocked(text, kMessage);
    in.symbols.findOrAdd(u"olc_comment")->value.setString(text.view());
    getLastUrl(text);
    in.symbols.findOrAdd(u"olc_lasturl")->value.setString(text.view());
    in.symbols.findOrAdd(u"olc_statusint")->value.setInt(getResultCode());
    getStatusTextLocked(text);
    // A link without a status text leaves the symbol undefined, unless the function sets it.
    if (statusText)
        in.symbols.findOrAdd(u"olc_statusstring")->value.setString(text.view());

    VariableStore result;
    ErrorStoreW error;
    // The function answers through the symbols; its return value and the error are not looked at.
    in.callUserFunction(result, error, args.hookName, args.hookIndex, InterpreterW::kCallQuiet);

    // Stays at -1 when the symbol is missing or undefined, while a defined value of another type
    // gives 0. The string "5" and the number 5 both give 5.
    int32_t code = -1;
    if (SymbolRecord *record = in.symbols.find(u"olc_statusint")) {
        VariableStore &value = record->value;
        if (value.isString()) {
            code = static_cast<int32_t>(wideToDouble(value.slot().getString(), nullptr));
        } else if (value.type() == VariableStore::kDouble) {
            code = truncateToInt32(value.doubleValue());
        } else if (value.isInt()) {
            code = value.intValue();
        } else {
            code = value.isDefined() ? 0 : -1;
        }
    }
    // A string, or a number's text, is taken; any other value leaves the field alone.
    auto textOf = [&in](const char16_t *name, StrStoreW &out) {
        SymbolRecord *record = in.symbols.find(name);
        if (!record)
            return false;
        VariableStore &value = record->value;
        if (value.isString()) {
            out = value.slot();
            return true;
        }
        // A number is taken by its text, so a status string set to 12 is stored as "12".
        if (StrStoreW *number = value.getNumberText()) {
            out = *number;
            return true;
        }
        return false;
    };
    StrStoreW newStatus;
    // The number takes effect together with a status text: without one, the link's code is left
    // alone. A code of 0 or less is stored as 0.
    if (textOf(u"olc_statusstring", newStatus))
        setResult(code > 0 ? code : 0, newStatus);
    StrStoreW newComment;
    if (textOf(u"olc_comment", newComment))
        setStringLocked(newComment.isEmpty() ? nullptr : newComment.getString(), kMessage);
}

} // namespace vtl
