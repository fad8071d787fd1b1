// A resolver that answers from a table, installed for the life of the object: host to status per
// record kind (a host not in the table does not exist), with an optional delay per query, a count
// of queries and the most that ran at once. No test resolves a real name.
#pragma once

#include "core/Utf.h"
#include "platform/net/DnsResolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace vtl::test {

class FakeDnsResolver final : public DnsResolver {
public:
    FakeDnsResolver() : previous_(setDnsResolver(this)) {}
    ~FakeDnsResolver() override { setDnsResolver(previous_); }
    FakeDnsResolver(const FakeDnsResolver &) = delete;
    FakeDnsResolver &operator=(const FakeDnsResolver &) = delete;

    // A host with a mail exchanger (and so an address too).
    void withMx(const std::string &host) { set(host, dnsstatus::kOk, dnsstatus::kOk); }
    // A host with an address record only.
    void withAddress(const std::string &host) { set(host, dnsstatus::kOk, dnsstatus::kNoRecords); }
    void set(const std::string &host, int32_t a, int32_t mx)
    {
        std::lock_guard lock(mutex_);
        table_[host] = {a, mx};
    }

    int32_t lookUp(std::u16string_view host, DnsRecordKind kind) override
    {
        const std::string name = toUtf8(host);
        const int now = ++running_;
        int most = mostAtOnce.load();
        while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
        }
        ++queries;
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        int32_t status = dnsstatus::kNameError;
        {
            std::lock_guard lock(mutex_);
            ++asked_[name];
            askingThreads.insert(std::this_thread::get_id());
            const auto found = table_.find(name);
            if (found != table_.end())
                status = kind == DnsRecordKind::MX ? found->second.second : found->second.first;
        }
        --running_;
        return status;
    }

    // Queries made for the host, of any kind.
    int queriesFor(const std::string &host)
    {
        std::lock_guard lock(mutex_);
        const auto found = asked_.find(host);
        return found == asked_.end() ? 0 : found->second;
    }

    // The threads that asked; read it when no query is under way.
    std::set<std::thread::id> askingThreads;
    int delayMs = 0;
    std::atomic<int> queries{0};
    std::atomic<int> mostAtOnce{0};

private:
    DnsResolver *const previous_;
    std::mutex mutex_;
    std::map<std::string, std::pair<int32_t, int32_t>> table_;
    std::map<std::string, int> asked_;
    std::atomic<int> running_{0};
};

} // namespace vtl::test
