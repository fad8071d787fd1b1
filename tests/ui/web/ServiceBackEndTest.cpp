#include "platform/forms/FormsBackEnd.h"
#include "ui/web/ServiceBackEnd.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// A host's service that hands out queued events and records what the engine told it.
struct FakeWindowService {
    std::deque<std::string> events;
    std::string current;
    std::vector<int32_t> serving, statuses;
    std::vector<std::string> states;

    VTLWindowService service(uint32_t idleLimitMs)
    {
        VTLWindowService s{};
        s.context = this;
        s.serving = [](void *c, int32_t event) { static_cast<FakeWindowService *>(c)->serving.push_back(event); };
        s.publish = [](void *c, const char *state) { static_cast<FakeWindowService *>(c)->states.emplace_back(state); };
        s.nextEvent = [](void *c, uint32_t) -> const char * {
            auto &self = *static_cast<FakeWindowService *>(c);
            if (self.events.empty())
                return nullptr;
            self.current = self.events.front();
            self.events.pop_front();
            return self.current.c_str();
        };
        s.eventDone = [](void *c, int32_t status, const char *) {
            static_cast<FakeWindowService *>(c)->statuses.push_back(status);
        };
        s.idleLimitMs = idleLimitMs;
        return s;
    }
};

DialogRequest yesNoRequest()
{
    DialogRequest request;
    request.caption = u"Vantrel: Question";
    request.buttons = {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    return request;
}

TEST(ServiceBackEndTest, DialogRefusesStaleAndWrongEventsThenTakesTheAnswer)
{
    FakeWindowService fake;
    fake.events = {"not json", R"({"action":"answer","button":6,"window":3})", R"({"action":"answer","button":1})",
                   R"({"action":"answer","button":6})"};
    ServiceBackEnd backEnd(fake.service(60000));
    DialogRequest request = yesNoRequest();
    EXPECT_EQ(backEnd.showDialog(request), IDYES);
    EXPECT_EQ(fake.statuses, (std::vector<int32_t>{400, 409, 409, 200}));
    EXPECT_EQ(fake.serving, (std::vector<int32_t>{1, 2}));
    ASSERT_FALSE(fake.states.empty());
}

TEST(ServiceBackEndTest, IdleUserGetsTheSafeAnswerAndChooserCancels)
{
    FakeWindowService fake;
    ServiceBackEnd backEnd(fake.service(200));
    DialogRequest request = yesNoRequest();
    EXPECT_EQ(backEnd.showDialog(request), IDNO);
    FileDialog chooser;
    EXPECT_FALSE(backEnd.chooseFile(chooser));

    fake.events = {R"({"action":"choose","path":""})", R"({"action":"choose","path":"/tmp/a.cfg"})"};
    EXPECT_TRUE(backEnd.chooseFile(chooser));
    EXPECT_EQ(chooser.fileName, u"/tmp/a.cfg");
    EXPECT_EQ(fake.statuses, (std::vector<int32_t>{400, 200}));
}

} // namespace
} // namespace vtl::test
