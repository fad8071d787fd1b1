// The one entry of a link's check: the run's filters and a syntax check of the URL, which may
// decide the link without any network access, then the check of the link's scheme.
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "core/StringArrayStore.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "platform/forms/OsUtil.h"
#include "platform/files/PathProcessor.h"
#include "platform/url/UrlConvert.h"
#include "platform/url/UrlStoreW.h"

namespace vtl {

namespace {

// Scheme marks of the host checks: the kind bit, and a look-up that may go to a DNS thread.
constexpr int32_t kMarkFtp = dnsmark::kFtp | dnsmark::kMayQueue;
constexpr int32_t kMarkGopher = dnsmark::kGopher | dnsmark::kMayQueue;
constexpr int32_t kMarkTelnet = dnsmark::kTelnet | dnsmark::kMayQueue;
constexpr int32_t kMarkMms = dnsmark::kMms | dnsmark::kMayQueue;
constexpr int32_t kMarkRtsp = dnsmark::kRtsp | dnsmark::kMayQueue;
constexpr int32_t kMarkBareHost = dnsmark::kBareHost | dnsmark::kMayQueue;

// One row of the table below. The prefix is compared without regard to case, extract takes the
// host out of the link's URL, mark picks the result codes in setDNSResult, and guard is the tag
// handed to guarded() around the check.
struct HostScheme {
    const char16_t *prefix;
    void (*extract)(StrStoreW &, const char16_t *, uint32_t);
    int32_t mark;
    const char16_t *guard;
};

constexpr HostScheme kHostSchemes[] = {
    {u"ftp://", &extractFtpUrlPart, kMarkFtp, u"2012120740"},
    {u"mms://", &extractMmsHost, kMarkMms, u"2012120746"},
    {u"rtsp://", &extractRtspHost, kMarkRtsp, u"2012120747"},
    {u"gopher://", &extractGopherHost, kMarkGopher, u"2012120741"},
    {u"telnet://", &extractTelnetHost, kMarkTelnet, u"2012120745"},
};

// A filter's verdict with its message: "<lead>\"<pattern>\".".
void settleByFilter(LinkClass &link, int32_t code, const char16_t *status, const char16_t *lead,
                    const StringArrayStore &list, int32_t index)
{
    // An earlier verdict stands: a link whose code is no longer the not-checked one keeps its
    // code, status and message, while applyLinkFilters still marks it settled.
    if (link.getResultCode() != LinkClass::kNotCheckedCode)
        return;
    const StringArrayItem *item = list.at(static_cast<uint32_t>(index));
    // The lead ends with the opening quote, so the exclude lead and the pattern *.pdf give:
    // Matches exclude filter "*.pdf".
    StrStoreW text(lead);
    if (item)
        text << item->text;
    text << u"\".";
    link.setResult(code, status);
    link.setMessageFromString(&text);
}

} // namespace

void LinkClass::filterLink(const char16_t *urlText, LinkClass *link, const LinkCheckArgsClass *args)
{
    // Null link or null args makes the call do nothing. The flags keep a link that was already
    // filtered or settled from going through the lists and the parser again.
    if (!link || !args || link->hasFlags(linkflag::kFiltersApplied | linkflag::kSettled))
        return;
    StrStoreW text;
    if (urlText) {
        text.setString(urlText);
    } else {
        // checkLink passes text it has trimmed; without a text the link's own URL is copied and
        // trimmed here, so the patterns see the same form either way.
        text = link->url;
        text.trimWhitespace(1);
    }
    link->applyLinkFilters(text, *args);
}

void LinkClass::applyLinkFilters(const StrStoreW &urlText, const LinkCheckArgsClass &args)
{
    guarded(u"2019070300", [&] {
        // The return value holds the flags as they were before, so the filters are marked as
        // applied and the earlier settled state is learned in one call. A link settled earlier
        // skips the three lists below.
        const uint32_t before = setFlags(linkflag::kFiltersApplied);
        const bool settled = before & linkflag::kSettled;
        int32_t index = -1;
        // The first list that matches wins, and a null list is passed over. A URL that matches
        // both the always good and the always bad list ends as Always Good.
        if (!settled && args.excludeFilters && args.excludeFilters->matchesAnyPattern(urlText, &index)) {
            // An excluded link keeps the not-checked code; it is the settled flag set below that
            // stops checkLink from going on.
            settleByFilter(*this, kNotCheckedCode, u"Excluded", u"Matches exclude filter \"", *args.excludeFilters,
                           index);
        } else if (!settled && args.alwaysGoodFilters && args.alwaysGoodFilters->matchesAnyPattern(urlText, &index)) {
            settleByFilter(*this, kAlwaysGoodCode, u"Always Good", u"Matches always good filter \"",
                           *args.alwaysGoodFilters, index);
        } else if (!settled && args.alwaysBadFilters && args.alwaysBadFilters->matchesAnyPattern(urlText, &index)) {
            settleByFilter(*this, kAlwaysBadCode, u"Always Bad", u"Matches always bad filter \"",
                           *args.alwaysBadFilters, index);
        } else {
            // Drops whatever the failed matches left in index, since a value of 0 or more means a
            // match in the test below.
            index = -1;
        }
        if (index >= 0) {
            setFlags(linkflag::kSettled);
            return;
        }
        // A host-only link carries a bare name, which checkLink can pass whole to checkHost, so it
        // is not held to the syntax of a URL.
        if (hasFlags(linkflag::kHostOnly))
            return;
        // Only a parse that fails settles the link: its complaints about a URL it could read are
        // for the scheme's own check.
        // A path of this system is read as its file: URL, as the parser reads a Windows path.
        StrStoreW fileUrl;
        // For an empty text substr(0, 1) is empty and does not throw, so it goes to the parser
        // unchanged. fileUrl is used further down only when both halves of this condition held.
        const bool systemPath = urlText.view().substr(0, 1) == u"/" && pathToFileUrl(fileUrl, urlText.getString());
        UrlStoreW parsed;
        if (parsed.parse(systemPath ? fileUrl.getString() : urlText.getString(), nullptr))
            return;
        if (getResultCode() == kNotCheckedCode) {
            StrStoreW text(u"Parse error(s): ");
            ErrorStoreW::describe(text, parsed.status);
            if (!text.endsWithChar(u'.'))
                text.appendChar(u'.');
            setMessageFromString(&text);
            setResult(kAlwaysBadCode, u"Parse Error");
        }
        // Set even when an earlier result was kept above, so a URL that cannot be parsed never
        // reaches the scheme checks in checkLink.
        setFlags(linkflag::kSettled);
    });
}

void LinkClass::checkLink(LinkCheckArgsClass &args)
{
    guarded(u"2012120730", [&] {
        StrStoreW text(url);
        text.trimWhitespace(1);
        filterLink(text.getString(), this, &args);
        if (hasFlags(linkflag::kSettled))
            return;
        const std::u16string_view t = text.view();
        // The order of the branches decides. Local file paths come before the schemes, and the
        // host-only test comes after http and https, so a host-only link with a web prefix is
        // still requested. t is a view into text, which must stay unchanged while t is in use.
        if (isLinkLocalFilePath(text.getString())) {
            checkLinkLocalPath(args, text);
        } else if (cc::startsWithNoCase(t, u"http://")) {
            checkLinkHTTP(args, 0);
        } else if (cc::startsWithNoCase(t, u"https://")) {
            if (args.httpsCheckEnabled && isOpenSslAvailable()) {
                // Bit 0 of the mode asks for a GET, so both 0 and 4 start with a HEAD request.
                checkLinkHTTP(args, 4);
            } else if (getResultCode() == kNotCheckedCode) {
                // Just the message is written here: the link stays not checked, and a link that
                // already has a result keeps its message.
                setStringLocked(args.httpsCheckEnabled
                                    ? u"Required HTTPS support libraries not installed."
                                    : u"HTTPS link checking not enabled in Validator Engine Options.",
                                kMessage);
            }
        } else if (hasFlags(linkflag::kHostOnly)) {
            guarded(u"2018052800", [&] { checkHost(args, text, kMarkBareHost); });
        } else if (isLinkLocalFolderPath(text.getString())) {
            checkLinkLocalFolder(args, text);
        } else if (cc::startsWithNoCase(t, u"mailto:")) {
            guarded(u"2012120744", [&] { checkLinkMailto(args); });
        } else if (cc::startsWithNoCase(t, u"javascript:")) {
            checkLinkJavaScript(args);
        } else if (cc::startsWithNoCase(t, u"file:")) {
            checkLinkFile(args, text);
        } else if (cc::startsWithNoCase(t, u"data:")) {
            checkDataUri(text, 0);
        } else if (cc::startsWithNoCase(t, u"tel:")) {
            checkTelLink();
        } else {
            checkOtherScheme(args, text);
        }
    });
}

void LinkClass::checkOtherScheme(LinkCheckArgsClass &args, const StrStoreW &text)
{
    for (const HostScheme &scheme : kHostSchemes) {
        if (!cc::startsWithNoCase(text.view(), scheme.prefix))
            continue;
        guarded(scheme.guard, [&] {
            // The host is taken from the link's own URL, not the trimmed copy.
            StrStoreW host;
            // If no host is put into the empty string, checkHost makes no query and setDNSResult
            // reports "BAD - hostname".
            scheme.extract(host, url.getString(), 1);
            checkHost(args, host, scheme.mark);
        });
        return;
    }
    // Any other scheme is left as it is.
}

void LinkClass::checkLinkLocalPath(LinkCheckArgsClass &args, const StrStoreW &text)
{
    guarded(u"2012120738", [&] {
        StrStoreW path;
        // The fragment goes first, then the query: page.htm?x=1#top becomes page.htm?x=1 and then
        // page.htm. The second call reads from the string it writes to.
        copyWithoutFragment(path, text.getString());
        removeQueryString(path, path.getString());
        checkLocalFile(path, args, 1);
    });
}

void LinkClass::checkLinkLocalFolder(LinkCheckArgsClass &args, const StrStoreW &text)
{
    guarded(u"2012120731", [&] {
        StrStoreW path;
        // Unlike checkLinkLocalPath, there is no separate step for a fragment.
        removeQueryString(path, text.getString());
        checkLocalDirectory(path, args);
    });
}

} // namespace vtl
