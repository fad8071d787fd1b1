// A back end that plays a script: ordered steps, each answering a dialog of a given caption, acting
// on a control of the top window, or answering a chooser. A window that meets a step of another
// sort, a dialog of another caption, a refused action, a missing control, a window with no step
// left and a step never used are problems; problems() lists them, so a test fails on any.
//
//   ScriptedBackEnd script;
//   script.check(u"NotAgainCheckBox", true).click(u"OKBtn").answer(u"Vantrel: Clear?", IDYES);
//   FormsBackEndScope scope(script);
//   ...
//   EXPECT_EQ(script.problems(), "");
#pragma once

#include "platform/forms/FormsBackEnd.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vtl {

class ScriptedBackEnd : public FormsBackEnd {
public:
    // Acts on the top window; returns false (a problem) when the action was refused.
    using Action = std::function<bool(Form &top)>;

    ScriptedBackEnd() = default;
    ~ScriptedBackEnd() override;

    // --- Steps, in the order they are to be met.
    // The next dialog has this caption and is answered with the button (or Esc's answer), leaving
    // the input field and the verification box as given.
    ScriptedBackEnd &answer(std::u16string caption, int32_t button, std::optional<std::u16string> input = {},
                            std::optional<bool> verify = {});
    ScriptedBackEnd &act(std::u16string description, Action action);
    ScriptedBackEnd &click(std::u16string control);
    ScriptedBackEnd &setText(std::u16string control, std::u16string text);
    ScriptedBackEnd &check(std::u16string control, bool checked);
    ScriptedBackEnd &select(std::u16string control, int32_t index);
    ScriptedBackEnd &pressKey(std::u16string control, uint16_t key, uint32_t shift = 0);
    ScriptedBackEnd &closeWindow();
    // The next chooser answers the path; cancelChooser() cancels it.
    ScriptedBackEnd &choose(std::u16string path);
    ScriptedBackEnd &cancelChooser();

    // --- What the script met
    struct ShownDialog {
        DialogRequest request; // as shown, before the answer
        int32_t answer;
    };
    const std::vector<ShownDialog> &dialogs() const noexcept { return dialogs_; }
    // The titles of the choosers met and the captions of the windows run, in order.
    const std::vector<std::u16string> &choosers() const noexcept { return choosers_; }
    const std::vector<std::u16string> &windows() const noexcept { return windows_; }
    // Problems and unused steps, one a line; empty when the script ran as written.
    std::string problems() const;

    int32_t showDialog(DialogRequest &request) override;
    bool canShowForms() const override { return true; }
    void runModal(Form &form) override;
    bool chooseFile(FileDialog &dialog) override;

private:
    enum class StepKind : uint8_t { Answer, Act, Choose };
    struct Step {
        Step(StepKind kind, std::u16string description) : kind(kind), description(std::move(description)) {}
        StepKind kind;
        std::u16string description; // the caption answered, the action, the path
        int32_t button = 0;
        std::optional<std::u16string> input;
        std::optional<bool> verify;
        Action action;
        bool cancel = false;
    };
    ScriptedBackEnd &onControl(std::u16string control, std::u16string what, std::function<bool(Control &)> action);
    void problem(std::u16string text);
    // The next step when it is of the kind; a problem naming the window otherwise.
    std::optional<Step> next(StepKind kind, std::u16string_view window);

    std::deque<Step> steps_;
    std::vector<ShownDialog> dialogs_;
    std::vector<std::u16string> choosers_;
    std::vector<std::u16string> windows_;
    std::vector<std::u16string> problems_;
};

} // namespace vtl
