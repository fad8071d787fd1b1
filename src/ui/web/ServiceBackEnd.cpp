#include "ui/web/ServiceBackEnd.h"

#include "api/WindowServiceHook.h"
#include "core/Utf.h"
#include "platform/forms/WindowUtils.h"
#include "ui/web/WindowProtocol.h"

#include <memory>
#include <mutex>

namespace vtl {

namespace {

using nlohmann::json;

constexpr uint32_t kDefaultIdleLimitMs = 10 * 60 * 1000;
// How long before the idle limit the page warns; half the limit when that is shorter.
constexpr uint32_t kIdleWarningMs = 60 * 1000;
// How long one wait for an event lasts before the loop looks at the form again.
constexpr uint32_t kPollMs = 250;

} // namespace

ServiceBackEnd::Serving::Serving(ServiceBackEnd &backEnd) : backEnd(backEnd)
{
    if (backEnd.depth_++ != 0)
        return;
    backEnd.previousOpener_ = setAddressOpener([&backEnd](std::u16string_view address) {
        backEnd.openAddress_ = toUtf8(address);
        ++backEnd.openCount_;
        return true;
    });
    if (backEnd.service_.serving)
        backEnd.service_.serving(backEnd.service_.context, 1);
}

ServiceBackEnd::Serving::~Serving()
{
    // The window ending is still on the stack: the page sees it gone at once.
    backEnd.publish(true);
    if (--backEnd.depth_ != 0)
        return;
    setAddressOpener(std::move(backEnd.previousOpener_));
    backEnd.left_ = false;
    backEnd.idle_ = Idle::No;
    if (backEnd.service_.serving)
        backEnd.service_.serving(backEnd.service_.context, 2);
}

uint32_t ServiceBackEnd::idleLimitMs() const noexcept
{
    return service_.idleLimitMs ? service_.idleLimitMs : kDefaultIdleLimitMs;
}

uint32_t ServiceBackEnd::idleWarningMs() const noexcept
{
    return std::min(kIdleWarningMs, idleLimitMs() / 2);
}

void ServiceBackEnd::publish(bool withoutTop)
{
    if (!service_.publish)
        return;
    const std::span<const OpenWindow> open = openWindows();
    std::vector<OpenWindow> windows(open.begin(), open.end());
    if (withoutTop && !windows.empty())
        windows.pop_back();
    json state = windowsState(windows, ++version_);
    // The warning says how long is left, the end which limit passed.
    if (idle_ == Idle::Warned)
        state["idle"] = json{{"limitMs", idleLimitMs()}, {"warning", true}, {"leftMs", idleWarningMs()}};
    else if (idle_ == Idle::Ended)
        state["idle"] = json{{"limitMs", idleLimitMs()}, {"ended", true}};
    if (openCount_)
        state["open"] = json{{"count", openCount_}, {"address", openAddress_}};
    if (clipboardCount_)
        state["clipboard"] = json{{"count", clipboardCount_}, {"text", clipboard_}};
    service_.publish(service_.context, state.dump().c_str());
}

void ServiceBackEnd::done(int32_t status, const char *reason)
{
    if (service_.eventDone)
        service_.eventDone(service_.context, status, reason);
}

bool ServiceBackEnd::nextEvent(json &event)
{
    uint64_t start = formsClock().nowMs();
    const uint64_t limit = idleLimitMs();
    const uint64_t warnAt = limit - idleWarningMs();
    for (;;) {
        const uint64_t waited = formsClock().nowMs() - start;
        // After the idle limit, the windows still open end as their Cancel without waiting again.
        if (left_ || idle_ == Idle::Ended || !service_.nextEvent)
            return false;
        if (waited >= limit) {
            // The page says why the windows end, and the host's closing text names the limit.
            idle_ = Idle::Ended;
            publish();
            return false;
        }
        if (waited >= warnAt && idle_ == Idle::No) {
            idle_ = Idle::Warned;
            publish();
        }
        const char *text = service_.nextEvent(service_.context,
                                              std::min<uint64_t>(kPollMs, (waited < warnAt ? warnAt : limit) - waited));
        if (!text)
            continue;
        // Any event of the user's keeps the windows open: the wait starts again.
        start = formsClock().nowMs();
        if (idle_ == Idle::Warned)
            idle_ = Idle::No;
        event = json::parse(text, nullptr, false);
        if (!event.is_object()) {
            done(400, "malformed event");
            continue;
        }
        if (event.value("action", "") == "leave") {
            left_ = true;
            done(200, "");
            return false;
        }
        // The user is there (the page saw an action that sent nothing); the page drops the warning.
        if (event.value("action", "") == "awake") {
            done(200, "");
            publish();
            continue;
        }
        // An event meant for a window below the top one came too late: the page saw another state.
        const json window = event.value("window", json());
        if (window.is_number_integer() && window.get<int64_t>() != static_cast<int64_t>(openWindows().size()) - 1) {
            done(409, "not the top window");
            continue;
        }
        return true;
    }
}

int32_t ServiceBackEnd::showDialog(DialogRequest &request)
{
    Serving serving(*this);
    publish();
    json event;
    while (nextEvent(event)) {
        const json button = event.value("button", json());
        if (event.value("action", "") != "answer" || !button.is_number_integer()) {
            done(400, "malformed event");
            continue;
        }
        const int32_t id = button.get<int32_t>();
        if (!request.isAnswer(id)) {
            done(409, "no such answer");
            continue;
        }
        // A password field's text is written only when the user typed in it.
        if (request.hasInput() && event.contains("input") && event["input"].is_string())
            request.inputText = fromUtf8(event["input"].get<std::string>());
        if (!request.verifyText.empty() && event.contains("verify") && event["verify"].is_boolean())
            request.verifyChecked = event["verify"].get<bool>();
        done(200, "");
        return id;
    }
    return request.safeAnswer();
}

void ServiceBackEnd::runModal(Form &form)
{
    Serving serving(*this);
    processPendingMessages();
    json event;
    // Published before each wait, so a form whose loop ended is never shown as waiting.
    while (!form.modalLoopEnded()) {
        publish();
        if (!nextEvent(event)) {
            // Gone idle: the window ends as its close box would, or as Cancel when it refuses.
            form.close();
            if (!form.modalLoopEnded())
                form.modalResult = kModalCancel;
            return;
        }
        const EventOutcome outcome = applyFormEvent(form, event);
        done(outcome.status, outcome.reason.c_str());
        processPendingMessages();
    }
}

void ServiceBackEnd::clipboardChanged(std::u16string_view text)
{
    clipboard_ = toUtf8(text);
    ++clipboardCount_;
}

bool ServiceBackEnd::chooseFile(FileDialog &dialog)
{
    Serving serving(*this);
    publish();
    json event;
    while (nextEvent(event)) {
        const std::string action = event.value("action", "");
        if (action == "cancel") {
            done(200, "");
            return false;
        }
        const json path = event.value("path", json());
        if (action != "choose" || !path.is_string() || path.get<std::string>().empty()) {
            done(400, "malformed event");
            continue;
        }
        // The dialog layer puts a name without a folder in the folder the chooser showed.
        dialog.fileName = fromUtf8(path.get<std::string>());
        done(200, "");
        return true;
    }
    return false;
}

namespace {

std::mutex g_serviceMutex;
std::unique_ptr<ServiceBackEnd> g_serviceBackEnd;

void takeWindowService(const VTLWindowService *service)
{
    std::lock_guard lock(g_serviceMutex);
    setFormsBackEnd(nullptr);
    g_serviceBackEnd = service ? std::make_unique<ServiceBackEnd>(*service) : nullptr;
    if (g_serviceBackEnd)
        setFormsBackEnd(g_serviceBackEnd.get());
}

} // namespace

void installWindowServiceHandler() noexcept
{
    setWindowServiceHandler(&takeWindowService);
}

} // namespace vtl
