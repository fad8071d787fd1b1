// A fixture for the help, spelling and cookie exports: the engine loaded afresh with a data
// folder of its own, notices captured, and an opener that records what it is asked to open.
#pragma once

#include "api/DllEntryPoint.h"
#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "platform/files/DocumentOpener.h"
#include "platform/forms/Notifier.h"
#include "support/TestUtil.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vtl::test {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char *old = std::getenv("VANTREL_HOME"))
            previousHome_ = old;
        ::setenv("VANTREL_HOME", home.path().c_str(), 1);
        DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
        releaseEngineServices();
        ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
        previousOpener_ = setDocumentOpener([this](const OpenRequest &r) {
            opened.push_back(r);
            return openResult;
        });
    }
    void TearDown() override
    {
        setDocumentOpener(std::move(previousOpener_));
        DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
        releaseEngineServices();
        if (previousHome_)
            ::setenv("VANTREL_HOME", previousHome_->c_str(), 1);
        else
            ::unsetenv("VANTREL_HOME");
    }

    // The data folder of this test's engine.
    std::string dataFolder() const { return (home.path() / "data").string(); }

    // Captions and texts of the notices shown, in UTF-8.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const Notice &n : notices.notices())
            out.push_back(u8(n.caption));
        return out;
    }

    TempDir home;
    NoticeCapture notices;
    std::vector<OpenRequest> opened;
    OpenResult openResult{true, 0, 0};

private:
    std::optional<std::string> previousHome_;
    DocumentOpener previousOpener_;
};

} // namespace vtl::test
