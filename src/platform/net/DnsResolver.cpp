#include "platform/net/DnsResolver.h"

#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "platform/url/Idn.h"

#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <string>

namespace vtl {

namespace {

// One try of a mail-exchanger query and the number of tries: about ten seconds in all.
constexpr int kQueryTimeoutSeconds = 5;
constexpr int kQueryAttempts = 2;
// A reply larger than this is cut; only its header is read.
constexpr int kAnswerBytes = 1024;

struct StatusText {
    int32_t status;
    const char16_t *text;
};

constexpr StatusText kStatusTexts[] = {
    {dnsstatus::kTimeout, u"The DNS query timed out"},
    {dnsstatus::kFormatError, u"The DNS server could not read the query"},
    {dnsstatus::kServerFailure, u"The DNS server failed"},
    {dnsstatus::kNameError, u"DNS name does not exist"},
    {dnsstatus::kRefused, u"The DNS server refused the query"},
    {dnsstatus::kNoRecords, u"No records of the kind asked for"},
};

// The name in the form the DNS knows: an internationalised name in its ASCII form; empty when it
// has none.
std::string asciiName(std::u16string_view host)
{
    bool ascii = true;
    for (char16_t c : host)
        ascii = ascii && c < 0x80 && c != 0;
    if (ascii)
        return toUtf8(host);
    const std::u16string copy(host);
    StrStoreW out;
    if (copy.find(u'\0') != std::u16string::npos || !domainToAscii(out, copy.c_str(), false, true, nullptr))
        return {};
    return toUtf8(out.view());
}

int32_t statusOfAddressQuery(int error) noexcept
{
    switch (error) {
    case 0: return dnsstatus::kOk;
    case EAI_NONAME: return dnsstatus::kNameError;
#ifdef EAI_NODATA
    case EAI_NODATA: return dnsstatus::kNoRecords;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return dnsstatus::kNoRecords;
#endif
    case EAI_AGAIN: return dnsstatus::kTimeout;
    default: return dnsstatus::kServerFailure;
    }
}

// What the resolver says when no reply came.
int32_t statusOfResolverError(int error) noexcept
{
    switch (error) {
    case HOST_NOT_FOUND: return dnsstatus::kNameError;
    case NO_DATA: return dnsstatus::kNoRecords;
    case NO_RECOVERY: return dnsstatus::kServerFailure;
    default: return dnsstatus::kTimeout;
    }
}

// The status of a reply's header (the header was zeroed before the query, so a reply shows by
// its answer bit).
int32_t statusOfReply(const unsigned char *answer, int resolverError) noexcept
{
    HEADER header;
    std::memcpy(&header, answer, sizeof header);
    if (!header.qr)
        return statusOfResolverError(resolverError);
    switch (header.rcode) {
    case ns_r_noerror: return ntohs(header.ancount) == 0 ? dnsstatus::kNoRecords : dnsstatus::kOk;
    case ns_r_formerr: return dnsstatus::kFormatError;
    case ns_r_nxdomain: return dnsstatus::kNameError;
    case ns_r_refused: return dnsstatus::kRefused;
    default: return dnsstatus::kServerFailure;
    }
}

class SystemDnsResolver final : public DnsResolver {
public:
    int32_t lookUp(std::u16string_view host, DnsRecordKind kind) override
    {
        const std::string name = asciiName(host);
        if (name.empty())
            return dnsstatus::kNameError;
        return kind == DnsRecordKind::MX ? lookUpMailExchanger(name) : lookUpAddress(name);
    }

private:
    static int32_t lookUpAddress(const std::string &name)
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const int error = getaddrinfo(name.c_str(), nullptr, &hints, &found);
        if (found)
            freeaddrinfo(found);
        return statusOfAddressQuery(error);
    }

    static int32_t lookUpMailExchanger(const std::string &name)
    {
        struct __res_state state;
        std::memset(&state, 0, sizeof state);
        if (res_ninit(&state) != 0)
            return dnsstatus::kServerFailure;
        state.retrans = kQueryTimeoutSeconds;
        state.retry = kQueryAttempts;
        unsigned char answer[kAnswerBytes];
        std::memset(answer, 0, sizeof(HEADER));
        const int length = res_nquery(&state, name.c_str(), ns_c_in, ns_t_mx, answer, sizeof answer);
        const int32_t status = length >= 0 && length < static_cast<int>(sizeof(HEADER))
                                   ? dnsstatus::kFormatError
                                   : statusOfReply(answer, state.res_h_errno);
        res_nclose(&state);
        return status;
    }
};

SystemDnsResolver &systemResolver() noexcept
{
    static SystemDnsResolver resolver;
    return resolver;
}

constinit std::atomic<DnsResolver *> g_installed{nullptr};

} // namespace

DnsResolver &systemDnsResolver() noexcept
{
    return systemResolver();
}

DnsResolver *setDnsResolver(DnsResolver *resolver) noexcept
{
    return g_installed.exchange(resolver);
}

int32_t lookUpDns(std::u16string_view host, DnsRecordKind kind)
{
    DnsResolver *resolver = g_installed.load();
    return (resolver ? *resolver : systemResolver()).lookUp(host, kind);
}

const char16_t *dnsStatusText(int32_t status) noexcept
{
    for (const StatusText &entry : kStatusTexts)
        if (entry.status == status)
            return entry.text;
    return nullptr;
}

} // namespace vtl
