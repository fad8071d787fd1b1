/*
 * Routes dialogs, forms, clipboard text, waiting and screen questions to what is installed for the
 * process, with a headless back end and a real clock as fallbacks. The back end and the clock are
 * bare atomic pointers that are swapped whole and not owned; the screen, the host window lookup
 * and the clipboard text share one mutex. A dialog request can judge answers from its own buttons,
 * and the headless back end uses that to turn a notice's reply into one the dialog can give. Calls
 * out to the back end or the lookup happen after the mutex is released, so they may call back in
 * here.
 */
#include "platform/forms/FormsBackEnd.h"

#include "platform/settings/EnvironmentInfo.h"
#include "platform/forms/Notifier.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <thread>

namespace vtl {

namespace {

// Built on first use: nothing here may need a constructor at library load.
struct Injected {
    // Guards the three fields below. It is not recursive, so nothing that might call back may run
    // while it is held.
    std::mutex mutex;
    ScreenInfo screen;
    HostWindowLookup hostWindows;
    std::u16string clipboard;
};

Injected &injected()
{
    // A local static is initialised once even when several threads make the first call together.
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

// Null selects the fallback. These atomics are constant-initialised, so they need no constructor
// at load either.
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
    // The escape answer need not be a button: with Yes and No alone and cancelling allowed,
    // IDCANCEL is accepted too.
    return hasButton(id) || (cancelAllowed && id == escapeAnswer);
}

// Each branch returns an id that isAnswer accepts, so callers can use the result without checking
// it again.
int32_t DialogRequest::safeAnswer() const noexcept
{
    if (buttons.empty())
        return IDOK;
    // The order decides: Yes, No and Cancel give IDCANCEL, Yes and No give IDNO.
    for (const int32_t id : {IDCANCEL, IDNO})
        if (hasButton(id))
            return id;
    // Custom buttons have no standard id to go by, so the mark decides: Save (100) and Don't Save
    // (101, declining) give 101.
    for (const DialogButton &b : buttons)
        if (b.declines)
            return b.id;
    if (hasButton(IDOK))
        return IDOK;
    // front() is valid because the empty list returned at the top.
    return cancelAllowed ? escapeAnswer : buttons.front().id;
}

std::u16string DialogRequest::noticeText() const
{
    std::u16string all;
    for (const std::u16string *part : {&heading, &text, &footer}) {
        if (part->empty())
            continue;
        // The separator goes in only after earlier text, so a heading and a footer around an empty
        // text are still one blank line apart.
        if (!all.empty())
            all += u"\n\n";
        all += *part;
    }
    return all;
}

// Scans once from left to right, gathering plain characters until an anchor parses completely. A
// "<" that starts no valid anchor is copied as one character and the scan resumes right after it,
// so a later anchor is still found.
std::vector<TextRun> parseDialogLinks(std::u16string_view text)
{
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    // Only the text is lowered, so the prefix must be given in lower case. The min keeps the
    // unsigned subtraction from wrapping when the position is past the end.
    auto startsNoCase = [&](std::u16string_view s, size_t at, std::u16string_view prefix) {
        if (s.size() - std::min(at, s.size()) < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (lower(s[at + i]) != prefix[i])
                return false;
        return true;
    };
    auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; };

    // The anchor that starts at `at`: its end, link text and target; false when it is none.
    auto anchorAt = [&](size_t at, size_t &end, std::u16string &content, std::u16string &href) {
        // White space must follow the "a"; otherwise "<abbr" would pass for an anchor.
        if (!startsNoCase(text, at, u"<a") || at + 2 >= text.size() || !isSpace(text[at + 2]))
            return false;
        size_t i = at + 2;
        bool haveHref = false;
        for (;;) {
            while (i < text.size() && isSpace(text[i]))
                ++i;
            if (i >= text.size())
                return false;
            if (text[i] == u'>')
                break;
            const size_t nameStart = i;
            // A stray "=" yields an empty name here and is consumed below, so each pass of the
            // loop moves forward.
            while (i < text.size() && !isSpace(text[i]) && text[i] != u'=' && text[i] != u'>')
                ++i;
            const std::u16string_view name = text.substr(nameStart, i - nameStart);
            while (i < text.size() && isSpace(text[i]))
                ++i;
            std::u16string_view value;
            if (i < text.size() && text[i] == u'=') {
                ++i;
                while (i < text.size() && isSpace(text[i]))
                    ++i;
                if (i < text.size() && (text[i] == u'"' || text[i] == u'\'')) {
                    // Searching for the same quote lets a quoted value hold spaces, ">" and the
                    // other quote. Without a closing quote the whole anchor is refused.
                    const size_t close = text.find(text[i], i + 1);
                    if (close == std::u16string_view::npos)
                        return false;
                    value = text.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const size_t valueStart = i;
                    while (i < text.size() && !isSpace(text[i]) && text[i] != u'>')
                        ++i;
                    value = text.substr(valueStart, i - valueStart);
                }
            }
            // The first href wins, even an empty one, which then fails the scheme test below.
            if (name.size() == 4 && startsNoCase(name, 0, u"href") && !haveHref) {
                href = value;
                haveHref = true;
            }
        }
        const size_t contentStart = i + 1;
        size_t close = contentStart;
        while (close < text.size() && !startsNoCase(text, close, u"</a>"))
            ++close;
        if (close >= text.size() || !haveHref || !(startsNoCase(href, 0, u"http:") || startsNoCase(href, 0, u"https:")))
            return false;
        content = text.substr(contentStart, close - contentStart);
        // Markup inside the link text refuses the anchor. With one anchor inside another, the
        // outer tag stays text and the inner one can still become a link.
        if (content.find(u'<') != std::u16string::npos)
            return false;
        if (content.empty())
            content = href;
        // Skips the four characters of the closing tag.
        end = close + 4;
        return true;
    };

    std::vector<TextRun> runs;
    std::u16string plain;
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        // Fresh for each position, since a refused anchor may already have filled href.
        std::u16string content, href;
        if (text[i] == u'<' && anchorAt(i, end, content, href)) {
            if (!plain.empty())
                runs.push_back({std::move(plain), {}});
            // A moved-from string has an unspecified value, so it is emptied before more text is
            // added.
            plain.clear();
            runs.push_back({std::move(content), std::move(href)});
            i = end;
            continue;
        }
        plain += text[i++];
    }
    if (!plain.empty())
        runs.push_back({std::move(plain), {}});
    return runs;
}

std::vector<TextRun> DialogRequest::runsOf(std::u16string_view part) const
{
    if (links)
        return parseDialogLinks(part);
    return part.empty() ? std::vector<TextRun>() : std::vector<TextRun>{{std::u16string(part), {}}};
}

FormsBackEnd::~FormsBackEnd() = default;

void FormsBackEnd::waitForEvents(uint32_t milliseconds)
{
    // Goes through the installed clock, so a replaced clock decides how long this takes.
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
    // If closing did not end the loop, the result is set directly.
    if (!form.modalLoopEnded())
        form.modalResult = kModalCancel;
}

FormsBackEnd &formsBackEnd() noexcept
{
    // Loaded once, so the null test and the dereference use the same pointer even if another
    // thread swaps it.
    FormsBackEnd *backEnd = installedBackEnd.load();
    return backEnd ? *backEnd : headless();
}

FormsBackEnd *setFormsBackEnd(FormsBackEnd *backEnd) noexcept
{
    return installedBackEnd.exchange(backEnd);
}

void setClipboardText(std::u16string_view text)
{
    {
        std::lock_guard lock(injected().mutex);
        injected().clipboard = text;
    }
    // Outside the lock, so the back end may call clipboardText without deadlock.
    formsBackEnd().clipboardChanged(text);
}

std::u16string clipboardText()
{
    std::lock_guard lock(injected().mutex);
    return injected().clipboard;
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
        // Copied so that the host's function runs unlocked and survives a replacement made
        // meanwhile.
        lookup = injected().hostWindows;
    }
    // A null window or an empty lookup gives false and leaves rect alone; calling an empty
    // std::function would throw.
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
