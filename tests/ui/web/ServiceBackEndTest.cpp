/*
 * Checks how ServiceBackEnd shows forms, message dialogs and file choosers through a host's table
 * of C callbacks: it publishes a JSON state, takes JSON events and reports a status for them. Most
 * tests queue the events in a fake host beforehand, make a modal call that consumes them on the
 * same thread, and then compare its answer with what the host recorded. An empty queue stands for
 * a user who does nothing. Forms and choosers reach the back end through a FormsBackEndScope.
 * Tests that replace the shared clock or document opener must put the earlier one back, because
 * their replacements refer to locals.
 */
#include "platform/files/DocumentOpener.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/settings/RegistrySettings.h"
#include "ui/web/ServiceBackEnd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// A host's service that hands out queued events and records what the engine told it.
struct FakeWindowService {
    std::deque<std::string> events;
    // Holds the text behind the pointer that nextEvent returned. It stays valid until the next
    // event overwrites it, though the queue entry is already gone.
    std::string current;
    std::vector<int32_t> serving, statuses;
    std::vector<std::string> states;

    // The callbacks are lambdas without captures, as plain function pointers require, and find
    // this object through context. The fake must therefore outlive the back end and stay at its
    // address; the tests declare it first.
    VTLWindowService service(uint32_t idleLimitMs)
    {
        VTLWindowService s{};
        s.context = this;
        s.serving = [](void *c, int32_t event) { static_cast<FakeWindowService *>(c)->serving.push_back(event); };
        s.publish = [](void *c, const char *state) { static_cast<FakeWindowService *>(c)->states.emplace_back(state); };
        // Ignores the wait time and returns null at once when the queue is empty, so it never
        // blocks; ending an idle wait is left to the back end.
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

// Offers no Cancel button, so a dialog that ends without the user has to choose between these two,
// and the tests expect IDNO.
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
    // One status for each queued event: text that is not JSON gives 400, a window number that is
    // not the open one gives 409, button 1 is not among Yes and No and gives 409, and button 6,
    // which is IDYES, gives 200.
    EXPECT_EQ(fake.statuses, (std::vector<int32_t>{400, 409, 409, 200}));
    EXPECT_EQ(fake.serving, (std::vector<int32_t>{1, 2}));
    ASSERT_FALSE(fake.states.empty());
}

TEST(ServiceBackEndTest, IdleUserGetsTheSafeAnswerAndChooserCancels)
{
    FakeWindowService fake;
    // The limit is short because this test does not replace the clock.
    ServiceBackEnd backEnd(fake.service(200));
    DialogRequest request = yesNoRequest();
    EXPECT_EQ(backEnd.showDialog(request), IDNO);
    FileDialog chooser;
    EXPECT_FALSE(backEnd.chooseFile(chooser));

    // An empty path is refused with 400 and the chooser goes on waiting, so the second event can
    // still answer it.
    fake.events = {R"({"action":"choose","path":""})", R"({"action":"choose","path":"/tmp/a.cfg"})"};
    EXPECT_TRUE(backEnd.chooseFile(chooser));
    EXPECT_EQ(chooser.fileName, u"/tmp/a.cfg");
    // The two idle calls above took no events, so these statuses belong to the last chooser alone.
    EXPECT_EQ(fake.statuses, (std::vector<int32_t>{400, 200}));
}

// Ten minutes of nothing, on a clock the waits move: the page is warned a minute before; an action
// that sends nothing else ("awake") starts the wait again and drops the warning; at the limit the
// state says the windows ended for it, and the dialog takes its safe answer.
TEST(ServiceBackEndTest, TheIdleLimitIsWarnedAMinuteBeforeAndNamedWhenItEnds)
{
    // Time moves only through waits, so nineteen and a half minutes pass without a real delay.
    struct WaitClock : FormsClock {
        uint64_t now = 0;
        uint64_t nowMs() override { return now; }
        void waitMs(uint32_t ms) override { now += ms; }
    } clock;
    // Restored below before the local clock goes out of scope. The checks in between are EXPECTs,
    // so a failure does not return past that line.
    FormsClock *const before = setFormsClock(&clock);
    struct Timed {
        uint64_t at;
        std::string event;
    };
    std::deque<Timed> timed = {{9 * 60000 + 30000, R"({"action":"awake"})"}};
    std::vector<std::pair<uint64_t, nlohmann::json>> states;
    std::string current;
    // The idle limit stays zero here, and the states below report 600000 ms, so zero selects the
    // ten minutes.
    VTLWindowService service{};
    struct Context {
        WaitClock &clock;
        std::deque<Timed> &timed;
        std::vector<std::pair<uint64_t, nlohmann::json>> &states;
        std::string &current;
    } context{clock, timed, states, current};
    service.context = &context;
    service.publish = [](void *c, const char *state) {
        auto &self = *static_cast<Context *>(c);
        self.states.emplace_back(self.clock.now, nlohmann::json::parse(state));
    };
    service.nextEvent = [](void *c, uint32_t ms) -> const char * {
        auto &self = *static_cast<Context *>(c);
        // When the wait would reach the event's time, the clock stops exactly there and delivers
        // it; otherwise the whole wait passes without an event.
        if (!self.timed.empty() && self.clock.now + ms >= self.timed.front().at) {
            self.clock.now = self.timed.front().at;
            self.current = self.timed.front().event;
            self.timed.pop_front();
            return self.current.c_str();
        }
        self.clock.now += ms;
        return nullptr;
    };
    service.eventDone = [](void *, int32_t, const char *) {};
    ServiceBackEnd backEnd(service);
    DialogRequest request = yesNoRequest();
    EXPECT_EQ(backEnd.showDialog(request), IDNO);
    setFormsClock(before);

    std::vector<std::pair<uint64_t, std::string>> idle;
    for (const auto &[at, state] : states)
        idle.emplace_back(at, state.contains("idle") ? state["idle"].dump() : "");
    // dump() writes the keys in alphabetical order, so the literals have to list them that way.
    const std::string warning = R"({"leftMs":60000,"limitMs":600000,"warning":true})";
    const std::string ended = R"({"ended":true,"limitMs":600000})";
    // The warning comes at 10 - 1 = 9 minutes. The event at 9:30 clears it and starts the count
    // again, which puts the next warning at 9:30 + 9 = 18:30 and the end at 19:30. The ended state
    // is expected twice at that moment.
    EXPECT_EQ(idle, (std::vector<std::pair<uint64_t, std::string>>{{0, ""},
                                                                   {9 * 60000, warning},
                                                                   {9 * 60000 + 30000, ""},
                                                                   {18 * 60000 + 30000, warning},
                                                                   {19 * 60000 + 30000, ended},
                                                                   {19 * 60000 + 30000, ended}}));
}

// A name typed on the page without a folder lies in the folder the chooser shows: its initial
// folder, else that of the name it started with, else the settings folder.
TEST(ServiceBackEndTest, ANameWithoutAFolderLiesInTheChoosersFolder)
{
    const std::u16string settings = fromUtf8(registrySettingsFolder());
    // In order: the initial folder is used; it wins over the name's folder, and its trailing slash
    // is not doubled; without it the name's folder counts; with neither, the settings folder; an
    // absolute path is taken as typed.
    const struct {
        const char16_t *initialDir, *fileName;
        const char *typed;
        std::u16string chosen;
    } cases[] = {
        {u"/srv/site", u"", "a.cfg", u"/srv/site/a.cfg"},
        {u"/srv/site/", u"/elsewhere/b.cfg", "sub/a.cfg", u"/srv/site/sub/a.cfg"},
        {u"", u"/x/y/b.cfg", "a.cfg", u"/x/y/a.cfg"},
        {u"", u"b.cfg", "a.cfg", settings + u"/a.cfg"},
        {u"/srv/site", u"", "/abs/a.cfg", u"/abs/a.cfg"},
    };
    for (const auto &c : cases) {
        FakeWindowService fake;
        fake.events = {nlohmann::json{{"action", "choose"}, {"path", c.typed}}.dump()};
        ServiceBackEnd backEnd(fake.service(60000));
        FormsBackEndScope scope(backEnd);
        FileDialog chooser;
        chooser.initialDir = c.initialDir;
        chooser.fileName = c.fileName;
        EXPECT_TRUE(chooser.execute());
        EXPECT_EQ(chooser.fileName, c.chosen) << c.typed;
    }
}

// A text the engine puts on the clipboard goes to the page by the state, for its browser to copy.
TEST(ServiceBackEndTest, AClipboardTextGoesToThePage)
{
    FakeWindowService fake;
    fake.events = {R"({"control":"CopyBtn","action":"click"})", R"({"control":"OkBtn","action":"click"})"};
    ServiceBackEnd backEnd(fake.service(60000));
    FormsBackEndScope scope(backEnd);
    Form form(nullptr, u"CopyForm");
    form.add<Button>(u"OkBtn").modalResult = kModalOk;
    form.add<Button>(u"CopyBtn").onClick = [](Control &) { setClipboardText(u"/srv/tidyprofiles.xml"); };
    EXPECT_EQ(form.showModal(), kModalOk);
    ASSERT_GE(fake.states.size(), 2u);
    // The first state is published before the click, so it must not carry a text yet.
    EXPECT_FALSE(nlohmann::json::parse(fake.states.front()).contains("clipboard"));
    const nlohmann::json last = nlohmann::json::parse(fake.states.back());
    EXPECT_EQ(last["clipboard"], nlohmann::json::parse(R"({"count":1,"text":"/srv/tidyprofiles.xml"})"));
}

// The user closed the page: the dialog open over the form takes its safe answer, the form ends as
// Cancel, and no further event is taken.
TEST(ServiceBackEndTest, LeavingThePageEndsEveryOpenWindowAsItsCancel)
{
    FakeWindowService fake;
    fake.events = {R"({"control":"AskBtn","action":"click"})", R"({"action":"leave"})",
                   R"({"control":"OkBtn","action":"click"})"};
    ServiceBackEnd backEnd(fake.service(60000));
    FormsBackEndScope scope(backEnd);
    Form form(nullptr, u"LeaveForm");
    Button &ok = form.add<Button>(u"OkBtn");
    ok.modalResult = kModalOk;
    // Starts at 0, which is neither button's id, so IDNO below shows that the dialog really
    // returned.
    int32_t answered = 0;
    // The click handler opens the dialog inside the form's own modal loop, so the leave event
    // reaches the dialog first and must then end the form as well.
    form.add<Button>(u"AskBtn").onClick = [&](Control &) {
        DialogRequest request = yesNoRequest();
        answered = formsBackEnd().showDialog(request);
    };
    EXPECT_EQ(form.showModal(), kModalCancel);
    EXPECT_EQ(answered, IDNO);
    EXPECT_EQ(fake.events.size(), 1u) << "nothing more is taken once the user left";
    // The host is told of the start and the end once for the outermost window; the nested dialog
    // adds nothing.
    EXPECT_EQ(fake.serving, (std::vector<int32_t>{1, 2}));
}

// While the page serves, a web address the engine opens goes to the page's browser by the state;
// afterwards the desktop's opener has it again.
TEST(ServiceBackEndTest, WebAddressesOpenInThePagesBrowserWhileItServes)
{
    FakeWindowService fake;
    fake.events = {R"({"control":"HelpBtn","action":"click"})", R"({"control":"OkBtn","action":"click"})"};
    ServiceBackEnd backEnd(fake.service(60000));
    FormsBackEndScope scope(backEnd);
    std::vector<std::u16string> desktop;
    // Takes the place of the desktop's opener and just records the target, so the test opens
    // nothing on the machine.
    const DocumentOpener previous = setDocumentOpener([&](const OpenRequest &request) {
        desktop.push_back(request.target);
        return OpenResult{true, 0, 0};
    });
    Form form(nullptr, u"HelpForm");
    form.add<Button>(u"OkBtn").modalResult = kModalOk;
    form.add<Button>(u"HelpBtn").onClick = [](Control &) {
        // While the form is shown, the web address goes into the state, but the local path on the
        // next line still goes to the desktop's opener.
        openDocument(OpenRequest{u"https://example.org/help/index.html?topic.htm#part", {}});
        openDocument(OpenRequest{u"/srv/local.html", {}});
    };
    EXPECT_EQ(form.showModal(), kModalOk);
    // The form has closed, so the same kind of address now reaches the desktop's opener.
    openDocument(OpenRequest{u"https://example.org/after", {}});
    // The replacement refers to the local list above and must not stay installed after the test.
    setDocumentOpener(previous);
    // The checks in the loop run only for states that carry an address, so without this flag the
    // test would pass if none did.
    bool published = false;
    for (const std::string &text : fake.states) {
        const nlohmann::json state = nlohmann::json::parse(text);
        if (state.contains("open")) {
            EXPECT_EQ(state["open"]["count"], 1);
            EXPECT_EQ(state["open"]["address"], "https://example.org/help/index.html?topic.htm#part");
            published = true;
        }
    }
    EXPECT_TRUE(published);
    EXPECT_EQ(desktop, (std::vector<std::u16string>{u"/srv/local.html", u"https://example.org/after"}));
    EXPECT_FALSE(hasAddressOpener());
}

} // namespace
} // namespace vtl::test
