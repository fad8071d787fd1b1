// Back ends show the engine's windows to a user: message dialogs as resolved records, forms
// through their modal loops, and file choosers. One back end is installed for the process; the
// headless one serves when none is. The desktop, the host windows, the clock and the installed
// fonts the windows depend on are injected here too.
//
// A back end runs on the thread that opened the window, inside the caller's modal loop. One that
// receives events from elsewhere (a web page) queues them and applies them in runModal,
// processEvents and waitForEvents on that thread, through the user... functions of Control.h.
#pragma once

#include "platform/forms/Notifier.h"
#include "platform/forms/Form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

// A text of a dialog with links, in runs. Only an a element with an href that starts with "http:"
// or "https:" (letters in any case) becomes a link (its content the link text); everything else,
// other a elements and all other markup included, stays as written.
struct TextRun {
    std::u16string text;
    std::u16string href; // empty: plain text
};
std::vector<TextRun> parseDialogLinks(std::u16string_view text);

enum class DialogIcon : uint8_t { None, Error, Question, Warning, Information };

struct DialogButton {
    int32_t id;
    std::u16string caption; // "&" marks the accelerator
    bool declines = false;  // answers No in its own words (Don't Save, Don't Reload)
};

// A message dialog as the user is to see it; runsOf gives its texts with their links. Buttons answer
// with the ids of message boxes (IDOK ... of Notifier.h), custom ones with 100 upward.
struct DialogRequest {
    static constexpr int32_t kNoInput = 6;

    uint32_t style = 0; // the caller's message-box style word
    std::u16string caption;
    std::u16string heading;
    std::u16string text;
    std::u16string details; // behind the expand button, whose captions are moreText and lessText
    std::u16string moreText, lessText;
    std::u16string footer;
    std::u16string verifyText; // a check box under the buttons when not empty
    DialogIcon icon = DialogIcon::None;
    DialogIcon footerIcon = DialogIcon::None;
    // In display order. No button at all shows OK (id 1), as task dialogs do.
    std::vector<DialogButton> buttons;
    int32_t defaultButton = -1; // the first button when it names none
    bool cancelAllowed = false; // Esc and the close box answer escapeAnswer
    int32_t escapeAnswer = IDCANCEL;
    bool links = false;        // text, details and footer hold http(s) links
    bool commandLinks = false; // custom buttons shown as command links
    bool progressBar = false;  // a marquee progress bar
    bool topmost = false;
    bool plain = false; // a plain message box rather than a task dialog
    // In: the check box's state or the field's text; out: what the user left.
    bool verifyChecked = false;
    int32_t inputType = kNoInput; // 0 edit, 1 memo, 2/3 combo, 4 date, 7 time, 8 password
    std::u16string inputText;
    // The window the dialog is shown over: one of ours, or a host window (opaque).
    Form *ownerForm = nullptr;
    void *parentWindow = nullptr;

    bool hasInput() const noexcept { return inputType != kNoInput; }
    // One of its texts as the user sees it: its links as runs where links are on, else one run.
    std::vector<TextRun> runsOf(std::u16string_view part) const;
    bool hasButton(int32_t id) const noexcept;
    // An id the dialog can answer: a button's, escapeAnswer when cancelling is allowed.
    bool isAnswer(int32_t id) const noexcept;
    // The answer that changes nothing: Cancel, else No, else a declining button, else OK, else
    // escapeAnswer when allowed, else the first button.
    int32_t safeAnswer() const noexcept;
    // Heading, text and footer, the non-empty ones joined by blank lines: a dialog as one notice.
    std::u16string noticeText() const;
};

class FormsBackEnd {
public:
    virtual ~FormsBackEnd();
    // Shows the dialog until the user answers; returns request.isAnswer ids only, and leaves
    // verifyChecked and inputText as the user did.
    virtual int32_t showDialog(DialogRequest &request) = 0;
    virtual bool canShowForms() const = 0;
    // Applies the user's events to the form (the top window) until form.modalLoopEnded(); calls
    // processPendingMessages between them.
    virtual void runModal(Form &form) = 0;
    // A chooser; true with dialog.fileName set when the user chose.
    virtual bool chooseFile(FileDialog &dialog) = 0;
    // Applies the events that have arrived, without waiting.
    virtual void processEvents() {}
    // Waits until an event arrives or the time has passed (the forms clock's wait).
    virtual void waitForEvents(uint32_t milliseconds);
    // The clipboard's text was set; a back end with a user hands it on.
    virtual void clipboardChanged(std::u16string_view) {}
};

// No user: each dialog is a notice (Notifier.h) whose handler, when one is set, may answer with
// one of the dialog's ids; otherwise, and for any other answer, the dialog takes its safe answer.
// Forms cannot be shown; choosers are cancelled.
class HeadlessBackEnd : public FormsBackEnd {
public:
    int32_t showDialog(DialogRequest &request) override;
    bool canShowForms() const override { return false; }
    void runModal(Form &form) override;
    bool chooseFile(FileDialog &) override { return false; }
};

// The installed back end, the headless one when none is.
FormsBackEnd &formsBackEnd() noexcept;
// Installs a back end (null: headless) and returns the one installed before (null: headless). The
// caller keeps it alive while it is installed.
FormsBackEnd *setFormsBackEnd(FormsBackEnd *backEnd) noexcept;

// Installs a back end for the life of the scope.
class FormsBackEndScope {
public:
    explicit FormsBackEndScope(FormsBackEnd &backEnd) : previous_(setFormsBackEnd(&backEnd)) {}
    ~FormsBackEndScope() { setFormsBackEnd(previous_); }
    FormsBackEndScope(const FormsBackEndScope &) = delete;
    FormsBackEndScope &operator=(const FormsBackEndScope &) = delete;

private:
    FormsBackEnd *previous_;
};

// The clipboard's text: kept here for the process, and handed to the installed back end.
void setClipboardText(std::u16string_view text);
std::u16string clipboardText();

// --- What the windows depend on. Each setter returns what it replaced.

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const noexcept { return right - left; }
    int32_t height() const noexcept { return bottom - top; }
};

// The whole virtual desktop and the pixels per inch of its monitor; 0,0-1920,1080 at 96 unless set.
struct ScreenInfo {
    Rect desktop{0, 0, 1920, 1080};
    int32_t pixelsPerInch = 96;
};
ScreenInfo screenInfo();
ScreenInfo setScreenInfo(const ScreenInfo &screen);

// Host windows are opaque: their rectangles come from the host's lookup, if it gave one.
using HostWindowLookup = std::function<bool(void *window, Rect &rect)>;
HostWindowLookup setHostWindowLookup(HostWindowLookup lookup);
bool hostWindowRect(void *window, Rect &rect);

// Milliseconds, and waiting: the tick count and sleeping unless replaced (tests advance their own).
class FormsClock {
public:
    virtual ~FormsClock();
    virtual uint64_t nowMs();
    virtual void waitMs(uint32_t milliseconds);
};
FormsClock &formsClock() noexcept;
// Null: the real clock.
FormsClock *setFormsClock(FormsClock *clock) noexcept;

// While the application terminates, nothing takes the focus.
bool applicationTerminating() noexcept;
void setApplicationTerminating(bool terminating) noexcept;

} // namespace vtl
