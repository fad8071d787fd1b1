// Links checked by looking their host up: ftp, gopher, telnet, mms and rtsp links and bare host
// names, and the domains of e-mail addresses. A look-up is answered from the memory of hosts when
// it can be, handed to a DNS thread when the run allows them, or made at once.
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "core/Exception.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "platform/net/DnsResolver.h"

namespace vtl {

namespace {

// The result codes of one kind of host link. A good look-up of an ftp host gives 6, a bad one 7.
struct SchemeCodes {
    int32_t kindBit;
    int32_t good;
    int32_t bad;
};

// In the order in which a mark with several kind bits is read.
constexpr SchemeCodes kSchemeCodes[] = {
    {dnsmark::kFtp, 6, 7},   {dnsmark::kGopher, 14, 15}, {dnsmark::kTelnet, 16, 17},
    {dnsmark::kMms, 18, 19}, {dnsmark::kRtsp, 20, 21},   {dnsmark::kBareHost, 29, 30},
};

// Returns the first row whose kind bit is in the mark, or null when none is; setDNSResult answers
// null by throwing.
const SchemeCodes *codesOfMark(int32_t mark) noexcept
{
    for (const SchemeCodes &codes : kSchemeCodes)
        if (mark & codes.kindBit)
            return &codes;
    return nullptr;
}

// With no DNS threads allowed the queue bit is taken out of the mark, so lookUpHost asks on the
// calling thread. The kind bits stay, as the result codes depend on them.
int32_t withoutQueueing(const LinkCheckArgsClass &args, int32_t mark) noexcept
{
    return args.maxDnsThreads < 1 ? mark & ~dnsmark::kMayQueue : mark;
}

} // namespace

// Overwrites out and returns it, so the call can stand inside a stream expression. A status
// without a known text gives the bare number.
StrStoreW &describeDnsStatus(StrStoreW &out, int32_t status)
{
    out.clear();
    out += std::to_string(status).c_str();
    if (const char16_t *text = dnsStatusText(status))
        out << u": " << text;
    return out;
}

// Writes the result at once unless the look-up was queued; in that case the link has no verdict
// yet when this returns.
void LinkClass::checkHost(LinkCheckArgsClass &args, const StrStoreW &host, int32_t schemeMark)
{
    const int32_t mark = withoutQueueing(args, schemeMark);
    bool queued = false;
    lookUpHost(&args, host, &queued, mark);
    if (!queued)
        setDNSResult(&args, host, mark);
}

// Tries the remembered hosts first, then the queue, then a direct query. The answer is left in the
// link's flags, which setDNSResult turns into a code and a message.
void LinkClass::lookUpHost(LinkCheckArgsClass *args, const StrStoreW &host, bool *queued, int32_t schemeMark)
{
    // Cleared before the early return, so that checkHost goes on to setDNSResult for an empty
    // host.
    if (queued)
        *queued = false;
    if (!args || host.isEmpty())
        return;
    int32_t mark = withoutQueueing(*args, schemeMark);
    LinksArrayControlClass &array = args->linkArray();
    guarded(u"2012120732", [&] {
        // A mail look-up is answered just from the hosts known to have an MX record. A domain
        // remembered from an address look-up is still asked for its MX.
        if (mark & dnsmark::kMailExchanger) {
            if (array.hasDnsHost(array.dnsHostsWithMx, host)) {
                setFlags(linkflag::kDnsResolved | linkflag::kDnsDone);
                return;
            }
        } else if (array.hasDnsHost(array.dnsHostsResolved, host)) {
            setFlags(linkflag::kDnsResolved | linkflag::kDnsDone);
            return;
        } else if (array.hasDnsHost(array.dnsHostsFailed, host)) {
            setFlags(linkflag::kDnsFailed | linkflag::kDnsDone);
            return;
        }
        // A run that may not look hosts up makes no query at all.
        if (args->offline || !args->dnsCheckEnabled)
            return;
        if (mark & dnsmark::kMayQueue) {
            // Queued before the thread is asked for, because createNewDNSThread starts none when
            // no work is waiting. The item holds a pointer to this link, which must therefore
            // outlive it.
            array.hostCheckQueue.append(new DnsCheckItem{mark, this, host});
            try {
                createNewDNSThread(*args);
                // True even when no new thread was started: the item then waits for threads that
                // already run.
                if (queued)
                    *queued = true;
                return;
            } catch (const std::exception &) {
                // No thread: asked at once here; the queued item may ask a second time.
                mark &= ~dnsmark::kMayQueue;
            }
        }
        queryDNS(host, mark);
    });
}

void LinkClass::queryDNS(const StrStoreW &host, int32_t schemeMark)
{
    guarded(u"2012120733", [&] {
        LinksArrayControlClass *array = linkArray();
        // Clears the status of an earlier look-up, so that a number other than 0 set below belongs
        // to this host.
        dnsStatus = 0;
        if (schemeMark & dnsmark::kMailExchanger) {
            if (lookUpDns(host.view(), DnsRecordKind::MX) == dnsstatus::kOk) {
                setFlags(linkflag::kDnsResolved | linkflag::kDnsDone);
                if (array)
                    array->addDnsHost(array->dnsHostsWithMx, host);
                return;
            }
            // Without an MX answer the domain's address record decides. The outcome then goes into
            // the resolved or failed list, not into dnsHostsWithMx.
            setFlags(linkflag::kMxFallbackToA);
        }
        const int32_t status = lookUpDns(host.view(), DnsRecordKind::A);
        if (status == dnsstatus::kOk) {
            setFlags(linkflag::kDnsResolved);
            if (array)
                array->addDnsHost(array->dnsHostsResolved, host);
        } else {
            setFlags(linkflag::kDnsFailed);
            // Kept for setDNSResult, which puts the number and its text into the message.
            dnsStatus = status;
            if (array)
                array->addDnsHost(array->dnsHostsFailed, host);
        }
        // Raised for both outcomes and last, once the outcome flag, dnsStatus and the shared list
        // are filled in.
        setFlags(linkflag::kDnsDone);
    });
}

void LinkClass::setDNSResult(LinkCheckArgsClass *args, const StrStoreW &host, int32_t schemeMark)
{
    guarded(u"2012110506", [&] {
        // Refused before the link changes.
        const SchemeCodes *codes = codesOfMark(schemeMark);
        if (!codes)
            throw Exception(u"2012110507");
        enum class Outcome { kNoHost, kOffline, kDisabled, kBad, kGood, kNone };
        StrStoreW text;
        Outcome outcome;
        // The missing host is tested first, so an ftp link without a host gets code 7 even in an
        // offline run. Offline and disabled come before the flags, so a host answered from memory
        // gets no verdict in such a run.
        if (host.isEmpty()) {
            outcome = Outcome::kNoHost;
        } else if (args && args->offline) {
            outcome = Outcome::kOffline;
        } else if (!args || !args->dnsCheckEnabled) {
            outcome = Outcome::kDisabled;
        } else if (hasFlags(linkflag::kDnsFailed)) {
            StrStoreW status;
            text << u"DNS problem with \"" << host << u"\" (" << describeDnsStatus(status, dnsStatus) << u")";
            // The failure is used up once its text is built, so it does not decide a later call
            // for the same link.
            clearFlags(linkflag::kDnsFailed);
            outcome = Outcome::kBad;
        } else if (hasFlags(linkflag::kDnsTimedOut)) {
            text << u"DNS timeout checking \"" << host << u"\"";
            // A timeout says nothing about the host, so the link gets the message but no new code.
            outcome = Outcome::kNone;
        } else {
            outcome = hasFlags(linkflag::kDnsResolved) ? Outcome::kGood : Outcome::kNone;
        }
        switch (outcome) {
        case Outcome::kBad: setResult(codes->bad, u"BAD - DNS"); break;
        case Outcome::kGood:
            setResult(codes->good, u"DNS OK");
            text = u"DNS only check";
            break;
        case Outcome::kNoHost:
            setResult(codes->bad, u"BAD - hostname");
            text = u"Can't get hostname.";
            break;
        case Outcome::kOffline:
            text = u"In offline mode";
            setFlags(linkflag::kOffline);
            break;
        case Outcome::kDisabled: text = u"DNS checking disabled"; break;
        case Outcome::kNone: break;
        }
        // Written for every outcome. With neither a failure, a timeout nor an answer the text is
        // empty.
        setStringLocked(text.getString(), kMessage);
    });
}

void LinkClass::createNewDNSThread(LinkCheckArgsClass &args)
{
    guarded(u"2012120748", [&] {
        LinksArrayControlClass &array = args.linkArray();
        // The thread limit is read from the array's running check; the args passed in serve just
        // to reach the array.
        LinkCheckArgsClass *running = array.getRunningCheck();
        if (!running)
            throw Exception(u"LinkClass::createNewDNSThread(): args is nullptr");
        const int32_t threads = array.dnsThreadCount.load();
        // At the limit nothing is started, and the queued item is left to the running threads.
        if (threads >= running->maxDnsThreads)
            return;
        const int32_t waiting = array.countQueuedDnsWork(0);
        // One or two waiting items are left to a running thread. With one thread, 2 items start
        // nothing and 3 start a second one if the limit allows; with no thread, a single item is
        // enough.
        if (waiting == 0 || (waiting <= 2 && threads >= 1))
            return;
        array.startDnsThread(*running);
    });
}

} // namespace vtl
