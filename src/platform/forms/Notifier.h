// Stands in for message boxes and task dialogs. A host callback answers when one is set;
// otherwise the notice goes to stderr as "caption: text" and every question gets its safe
// default (No, Cancel, OK).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

// Button sets and answers, with the values hosts know from message boxes.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
};
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
    IDTRYAGAIN = 10,
    IDCONTINUE = 11
};

struct Notice {
    std::u16string caption;
    std::u16string text;
    unsigned type = MB_OK;
};

// Returns the answer (IDOK ...). Must be safe to call from any thread.
using NoticeHandler = std::function<int(const Notice &)>;

// The answer a headless run gives to a notice of this type.
int safeDefaultAnswer(unsigned type) noexcept;

// Shows a notice through the current handler; never throws.
int notify(std::u16string_view text, std::u16string_view caption, unsigned type = MB_OK) noexcept;
// The same, answered with defaultAnswer when no handler is set.
int notifyWithDefault(std::u16string_view text, std::u16string_view caption, unsigned type, int defaultAnswer) noexcept;

// Style bits of the shared message dialog beyond the message box's, and the styles it is shown with.
constexpr unsigned kSetForeground = 0x10000;
constexpr unsigned kTopmost = 0x40000;
constexpr unsigned kErrorStyle = 0x10010;
constexpr unsigned kYesNoErrorStyle = 0x10014;
constexpr unsigned kQuestionStyle = 0x10024;
constexpr unsigned kInformationStyle = 0x10040;

// The shared message dialog (ShowMessageDialog of forms/MessageDialog.h) with a heading (empty: the
// caption), a text and a footer. Returns the answer (IDOK, IDYES, IDNO, ...).
int showMessageDialog(std::u16string_view text, std::u16string_view caption, unsigned style,
                      std::u16string_view heading, std::u16string_view footer = {});

// An error notice in front of every window: the form in which stored errors are shown.
void showErrorNotice(std::u16string_view text, std::u16string_view caption);

// Installs a handler (an empty one restores the headless default); returns the previous one.
NoticeHandler setNoticeHandler(NoticeHandler handler);

// Collects notices instead of printing them while it lives (tests, batch hosts).
class NoticeCapture {
public:
    NoticeCapture();
    ~NoticeCapture();
    NoticeCapture(const NoticeCapture &) = delete;
    NoticeCapture &operator=(const NoticeCapture &) = delete;

    std::vector<Notice> notices() const;
    void clear();
    // The answer given to every captured notice; by default the safe one.
    void answerWith(int answer);

private:
    struct State;
    State *state_;
    NoticeHandler previous_;
};

} // namespace vtl
