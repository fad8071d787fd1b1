// mailto: links, checked without sending anything: the syntax of every address, then whether its
// domain can receive mail (a mail exchanger, or at least an address record).
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinkGuard.h"

#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "validators/EmailAddress.h"
#include "vantrel/vtl.h"

#include <string>

namespace vtl {

namespace {

constexpr uint32_t kSyntaxCheckOff = 0x8000;     // option group 1033
constexpr uint32_t kPlaceholdersAccepted = 0x10; // option group 1021

constexpr uint32_t kValidatorMode = emailopt::kPlain | emailopt::kCutQuery | emailopt::kCopyDomain;

// Findings are one text, each after ", ".
void addFinding(StrStoreW &notes, std::u16string_view finding)
{
    if (notes.isNotEmpty())
        notes << u", ";
    notes << finding;
}

bool optionSet(const LinkCheckArgsClass &args, int32_t group, uint32_t mask)
{
    return args.validator && args.validator->flagValue(group, mask) == 1;
}

} // namespace

void LinkClass::checkLinkMailto(LinkCheckArgsClass &args)
{
    if (!args.dnsCheckEnabled || args.offline || args.maxDnsThreads < 1) {
        checkEmailAddresses(args);
        return;
    }
    args.linkArray().mailCheckQueue.append(this);
    try {
        createNewDNSThread(args);
    } catch (const std::exception &) {
        // No thread: checked here; the queued entry may check it a second time.
        checkEmailAddresses(args);
    }
}

void LinkClass::checkEmailAddresses(LinkCheckArgsClass &args)
{
    guarded(u"2012110500", [&] {
        StrStoreW text(url);
        text.trimWhitespace(1);
        StrStoreW notes;
        if (text.view().find(u'?') != std::u16string_view::npos) {
            text.truncateAtChar(u'?');
            addFinding(notes, u"ignored '?' and everything after");
        }
        if (!cc::startsWithNoCase(text.view(), u"mailto:"))
            return;
        text.deleteRange(0, 7);
        if (text.urlDecode(StrStoreW::kUrlCountDecoded) > 0) {
            StrStoreW decoded(u"Decoded: ");
            decoded << text;
            addFinding(notes, decoded.view());
        }
        if (optionSet(args, VTL_VF_LINK_CHECKING, kSyntaxCheckOff)) {
            setResult(10, u"OK");
            addFinding(notes, u"Note: Email address syntax checking is disabled.");
            setStringLocked(notes.getString(), kMessage);
            return;
        }
        const uint32_t mode =
            kValidatorMode |
            (optionSet(args, VTL_VF_VALIDATOR2, kPlaceholdersAccepted) ? emailopt::kTemplatePlaceholders : 0);
        const bool lookUp = args.dnsCheckEnabled && !args.offline;
        int32_t addresses = 0, bad = 0, syntaxErrors = 0, dnsProblems = 0, resolved = 0;
        std::u16string_view rest = text.view();
        for (bool last = false; !last;) {
            const size_t comma = rest.find(u',');
            StrStoreW address;
            if (comma == std::u16string_view::npos || comma == 0) {
                address = rest;
                last = true;
            } else {
                address = rest.substr(0, comma);
                rest.remove_prefix(comma + 1);
            }
            // Only this address's domain: an address that gives none is not looked up.
            StrStoreW domain;
            const int32_t code = validateEmailAddress(&address, mode, &domain);
            describeEmailAddressResult(notes, address, code, nullptr);
            bool dnsProblem = false;
            if (lookUp && domain.isNotEmpty()) {
                // The flags then tell of this address's look-up alone.
                clearFlags(linkflag::kDnsFailed | linkflag::kDnsResolved | linkflag::kMxFallbackToA);
                lookUpHost(&args, domain, nullptr, dnsmark::kMailExchanger);
                const uint32_t flags = getFlags();
                StrStoreW finding;
                if (flags & linkflag::kDnsFailed) {
                    StrStoreW status;
                    finding << u"DNS problem with \"" << domain << u"\" (" << describeDnsStatus(status, dnsStatus)
                            << u")";
                    clearFlags(linkflag::kDnsFailed);
                    dnsProblem = true;
                    ++dnsProblems;
                } else if (flags & linkflag::kDnsResolved) {
                    ++resolved;
                    if (flags & linkflag::kMxFallbackToA)
                        finding << u"No MX record for \"" << domain << u"\" (had to fall back to A record)";
                } else if (flags & linkflag::kDnsTimedOut) {
                    finding << u"DNS timeout checking \"" << domain << u"\"";
                }
                if (finding.isNotEmpty())
                    addFinding(notes, finding.view());
            }
            ++addresses;
            if (code < 0 || dnsProblem)
                ++bad;
            if (code < 0)
                ++syntaxErrors;
        }
        if (notes.isNotEmpty())
            setStringLocked(notes.getString(), kMessage);
        StrStoreW status;
        int32_t result;
        if (bad > 0) {
            status << u"BAD - " << (syntaxErrors ? u"Syntax" : u"") << (syntaxErrors && dnsProblems ? u", " : u"")
                   << (dnsProblems ? u"DNS" : u"");
            result = 11;
        } else {
            status << u"OK - " << (resolved ? u"Syntax and DNS" : u"Syntax only");
            result = 10;
            if (addresses >= 2) {
                StrStoreW count;
                count += std::to_string(addresses).c_str();
                count << u" addresses in link.";
                addFinding(notes, count.view());
                setStringLocked(notes.getString(), kMessage);
            }
        }
        setResult(result, status);
    });
}

} // namespace vtl
