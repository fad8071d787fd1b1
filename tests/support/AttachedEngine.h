// A fixture that loads the engine afresh for each test, as a host loading the library, and
// captures the notices it shows. Unloading at the end frees whatever the test left.
#pragma once

#include "api/DllEntryPoint.h"
#include "api/EngineGlobalsClass.h"
#include "platform/forms/Notifier.h"
#include "support/TestUtil.h"

#include <string>
#include <vector>

namespace vtl::test {

class AttachedEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
        ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    }
    void TearDown() override { DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr); }

    // The texts of the notices shown so far, in UTF-8.
    std::vector<std::string> noticeTexts() const
    {
        std::vector<std::string> texts;
        for (const Notice &n : notices.notices())
            texts.push_back(u8(n.text));
        return texts;
    }

    EngineGlobalsClass &state() { return *engine(); }

    NoticeCapture notices;
};

} // namespace vtl::test
