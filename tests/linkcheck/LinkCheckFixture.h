// A link array of the test's own, installed as the engine's, with a host that records what the
// link checker asks of the handles and answers the redirect options the test sets.
#pragma once

#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinkCheckHost.h"
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "support/AttachedEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {

class RecordingHost : public LinkCheckHost {
public:
    void lockHandle(int32_t handle) noexcept override { events.push_back("lock " + std::to_string(handle)); }
    void unlockHandle(int32_t handle) noexcept override { events.push_back("unlock " + std::to_string(handle)); }
    void freeHandle(int32_t handle) noexcept override { events.push_back("free " + std::to_string(handle)); }
    bool jobLine(int32_t, int32_t line, StrStoreW &out) override
    {
        if (line < 0 || line >= static_cast<int32_t>(lines.size()))
            return false;
        out = std::u16string_view(lines[static_cast<size_t>(line)]);
        return true;
    }
    uint32_t jobFlags(int32_t) override { return flags; }
    bool redirectVerdictOptions(bool &temporaryIsGood, int32_t &redirectType) noexcept override
    {
        temporaryIsGood = temporaryGood;
        redirectType = redirectKind;
        return hasConfig;
    }

    std::vector<std::string> events;
    std::vector<std::u16string> lines;
    uint32_t flags = 0;
    bool hasConfig = true;
    bool temporaryGood = true;
    int32_t redirectKind = 2;
};

class LinkCheckFixture : public AttachedEngine {
protected:
    void SetUp() override
    {
        AttachedEngine::SetUp();
        array.host = &host;
        setLinkArray(&array);
    }
    void TearDown() override
    {
        setLinkArray(&state().linkArray);
        AttachedEngine::TearDown();
    }

    // A record as the host's 17002 makes it.
    static std::unique_ptr<LinkClass> makeLink(const char16_t *text, uint32_t flags = 0)
    {
        auto link = std::make_unique<LinkClass>();
        link->SetString_NoCS(text, flags);
        return link;
    }
    // Adds a record to the array (queued unless held); the record's index.
    int32_t add(const char16_t *text, uint32_t linkFlags = 0)
    {
        LinkClass *link = makeLink(text).release();
        link->setFlags(linkFlags);
        int32_t index;
        {
            std::unique_lock lock(array.arrayLock);
            index = array.addLink(&link);
        }
        array.queueLink(link, false);
        return index;
    }
    static std::unique_ptr<StringArrayStore> patterns(const char16_t *text)
    {
        auto list = std::make_unique<StringArrayStore>(-1);
        list->split(text, u';', StringArrayStore::kSplitSkipEmpty);
        return list;
    }

    std::atomic<int32_t> running{0};
    RecordingHost host;
    LinksArrayControlClass array{running};
};

} // namespace vtl::test
