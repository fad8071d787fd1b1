#include "platform/forms/FormsBackEnd.h"

#include "platform/EnvironmentInfo.h"
#include "platform/Notifier.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <thread>

namespace vtl {

namespace {

// Built on first use: nothing here may need a constructor at library load.
struct Injected {
    std::mutex mutex;
    ScreenInfo screen;
    HostWindowLookup hostWindows;
};

Injected &injected()
{
    static Injected state;
    return state;
}

HeadlessBackEnd &headless() noexcept
{
    static HeadlessBackEnd backEnd;
    return backEnd;
}

FormsClock &realClock() noexcept
{
    static FormsClock clock;
    return clock;
}

std::atomic<FormsBackEnd *> installedBackEnd{nullptr};
std::atomic<FormsClock *> installedClock{nullptr};
std::atomic<bool> terminating{false};

} // namespace

bool DialogRequest::hasButton(int32_t id) const noexcept
{
    if (buttons.empty())
        return id == IDOK;
    return std::any_of(buttons.begin(), buttons.end(), [id](const DialogButton &b) { return b.id == id; });
}

bool DialogRequest::isAnswer(int32_t id) const noexcept
{
    return hasButton(id) || (cancelAllowed && id == escapeAnswer);
}

int32_t DialogRequest::safeAnswer() const noexcept
{
    if (buttons.empty())
        return IDOK;
    for (const int32_t id : {IDCANCEL, IDNO})
        if (hasButton(id))
            return id;
    for (const DialogButton &b : buttons)
        if (b.declines)
            return b.id;
    if (hasButton(IDOK))
        return IDOK;
    return cancelAllowed ? escapeAnswer : buttons.front().id;
}

std::u16string DialogRequest::noticeText() const
{
    std::u16string all;
    for (const std::u16string *part : {&heading, &text, &footer}) {
        if (part->empty())
            continue;
        if (!all.empty())
            all += u"\n\n";
        all += *part;
    }
    return all;
}

FormsBackEnd::~FormsBackEnd() = default;

void FormsBackEnd::waitForEvents(uint32_t milliseconds)
{
    formsClock().waitMs(milliseconds);
}

int32_t HeadlessBackEnd::showDialog(DialogRequest &request)
{
    const int32_t safe = request.safeAnswer();
    const int answer = notifyWithDefault(request.noticeText(), request.caption, request.style, safe);
    return request.isAnswer(answer) ? answer : safe;
}

void HeadlessBackEnd::runModal(Form &form)
{
    // Never asked (forms cannot be shown); a form that got here ends as cancelled.
    form.close();
    if (!form.modalLoopEnded())
        form.modalResult = kModalCancel;
}

FormsBackEnd &formsBackEnd() noexcept
{
    FormsBackEnd *backEnd = installedBackEnd.load();
    return backEnd ? *backEnd : headless();
}

FormsBackEnd *setFormsBackEnd(FormsBackEnd *backEnd) noexcept
{
    return installedBackEnd.exchange(backEnd);
}

ScreenInfo screenInfo()
{
    std::lock_guard lock(injected().mutex);
    return injected().screen;
}

ScreenInfo setScreenInfo(const ScreenInfo &screen)
{
    std::lock_guard lock(injected().mutex);
    return std::exchange(injected().screen, screen);
}

HostWindowLookup setHostWindowLookup(HostWindowLookup lookup)
{
    std::lock_guard lock(injected().mutex);
    return std::exchange(injected().hostWindows, std::move(lookup));
}

bool hostWindowRect(void *window, Rect &rect)
{
    HostWindowLookup lookup;
    {
        std::lock_guard lock(injected().mutex);
        lookup = injected().hostWindows;
    }
    return window && lookup && lookup(window, rect);
}

FormsClock::~FormsClock() = default;

uint64_t FormsClock::nowMs()
{
    return getTickCount64();
}

void FormsClock::waitMs(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

FormsClock &formsClock() noexcept
{
    FormsClock *clock = installedClock.load();
    return clock ? *clock : realClock();
}

FormsClock *setFormsClock(FormsClock *clock) noexcept
{
    return installedClock.exchange(clock);
}

bool applicationTerminating() noexcept
{
    return terminating.load();
}

void setApplicationTerminating(bool value) noexcept
{
    terminating.store(value);
}

} // namespace vtl
