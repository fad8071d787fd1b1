#include "platform/forms/Notifier.h"

#include "core/HookSlot.h"
#include "core/Utf.h"
#include "platform/forms/MessageDialog.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace vtl {

namespace {

// Empty: notices go to stderr.
constinit HookSlot<int(const Notice &)> g_handler;

} // namespace

int safeDefaultAnswer(unsigned type) noexcept
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

int notify(std::u16string_view text, std::u16string_view caption, unsigned type) noexcept
{
    return notifyWithDefault(text, caption, type, safeDefaultAnswer(type));
}

int notifyWithDefault(std::u16string_view text, std::u16string_view caption, unsigned type, int defaultAnswer) noexcept
{
    try {
        const NoticeHandler handler = g_handler.get();
        Notice notice{std::u16string(caption), std::u16string(text), type};
        if (handler)
            return handler(notice);
        // A notice may quote a document: what would act on the terminal is shown escaped, as
        // every host prints the library's texts.
        const unsigned keep = escapekeep::kKeepTab | escapekeep::kKeepLineFeed;
        std::string line = escapeControls(toUtf8(caption), keep) + ": " + escapeControls(toUtf8(text), keep) + "\n";
        std::fputs(line.c_str(), stderr);
    } catch (...) {
    }
    return defaultAnswer;
}

NoticeHandler setNoticeHandler(NoticeHandler handler)
{
    return g_handler.exchange(std::move(handler));
}

struct NoticeCapture::State {
    std::mutex mutex;
    std::vector<Notice> notices;
    int answer = 0; // 0: the safe default
};

NoticeCapture::NoticeCapture() : state_(new State)
{
    State *state = state_;
    previous_ = setNoticeHandler([state](const Notice &n) {
        std::lock_guard lock(state->mutex);
        state->notices.push_back(n);
        return state->answer ? state->answer : safeDefaultAnswer(n.type);
    });
}

NoticeCapture::~NoticeCapture()
{
    setNoticeHandler(std::move(previous_));
    delete state_;
}

std::vector<Notice> NoticeCapture::notices() const
{
    std::lock_guard lock(state_->mutex);
    return state_->notices;
}

void NoticeCapture::clear()
{
    std::lock_guard lock(state_->mutex);
    state_->notices.clear();
}

void NoticeCapture::answerWith(int answer)
{
    std::lock_guard lock(state_->mutex);
    state_->answer = answer;
}

int showMessageDialog(std::u16string_view text, std::u16string_view caption, unsigned style,
                      std::u16string_view heading, std::u16string_view footer)
{
    MessageDialogOptions options;
    if (!footer.empty())
        options.setFooter(std::u16string(footer).c_str(), 0);
    const std::u16string body(text), title(caption), head(heading);
    return ShowMessageDialog(nullptr, body.c_str(), title.c_str(), style, head.empty() ? nullptr : head.c_str(),
                             &options);
}

void showErrorNotice(std::u16string_view text, std::u16string_view caption)
{
    notify(text, caption, MB_ICONERROR | kSetForeground | kTopmost);
}

} // namespace vtl
