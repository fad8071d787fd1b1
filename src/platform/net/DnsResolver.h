// Host-name look-ups by record kind: a blocking query that answers with a status code, 0 for
// success, in the numbering the link checker reports (9003 for a name that does not exist). The
// system resolver answers unless another resolver is installed (tests install a fake).
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

enum class DnsRecordKind : uint16_t { A = 1, MX = 15 };

namespace dnsstatus {
constexpr int32_t kOk = 0;
constexpr int32_t kTimeout = 1460;
constexpr int32_t kFormatError = 9001;
constexpr int32_t kServerFailure = 9002;
constexpr int32_t kNameError = 9003;
constexpr int32_t kRefused = 9005;
constexpr int32_t kNoRecords = 9501;
} // namespace dnsstatus

class DnsResolver {
public:
    virtual ~DnsResolver() = default;
    // Called from several threads at once.
    virtual int32_t lookUp(std::u16string_view host, DnsRecordKind kind) = 0;
};

// The resolver of the system: getaddrinfo for addresses, res_nquery for mail exchangers, each
// query bounded to about ten seconds where the resolver lets us bound it.
DnsResolver &systemDnsResolver() noexcept;

// Installs a resolver (null: the system's again); the one it replaces. The caller keeps the
// resolver alive while it is installed and no query is under way.
DnsResolver *setDnsResolver(DnsResolver *resolver) noexcept;

// Asks the installed resolver.
int32_t lookUpDns(std::u16string_view host, DnsRecordKind kind);

// The text of a status code, without a final full stop; null for a code without one.
const char16_t *dnsStatusText(int32_t status) noexcept;

} // namespace vtl
