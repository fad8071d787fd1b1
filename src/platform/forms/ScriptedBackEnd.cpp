#include "platform/forms/ScriptedBackEnd.h"

#include "core/Utf.h"
#include "platform/forms/WindowUtils.h"

namespace vtl {

namespace {

const char16_t *kindWord(int kind) noexcept
{
    static constexpr const char16_t *kWords[] = {u"an answer to", u"the action", u"the chooser answer"};
    return kWords[kind];
}

} // namespace

ScriptedBackEnd::~ScriptedBackEnd() = default;

ScriptedBackEnd &ScriptedBackEnd::answer(std::u16string caption, int32_t button, std::optional<std::u16string> input,
                                         std::optional<bool> verify)
{
    Step step{StepKind::Answer, std::move(caption)};
    step.button = button;
    step.input = std::move(input);
    step.verify = verify;
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedBackEnd &ScriptedBackEnd::act(std::u16string description, Action action)
{
    Step step{StepKind::Act, std::move(description)};
    step.action = std::move(action);
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedBackEnd &ScriptedBackEnd::onControl(std::u16string control, std::u16string what,
                                            std::function<bool(Control &)> action)
{
    std::u16string description = what + u" " + control;
    return act(std::move(description), [this, control, action = std::move(action)](Form &top) {
        Control *target = top.find(control);
        if (!target) {
            problem(top.name() + u" has no control " + control);
            return true;
        }
        return action(*target);
    });
}

ScriptedBackEnd &ScriptedBackEnd::click(std::u16string control)
{
    return onControl(std::move(control), u"click", [](Control &c) { return userClick(c); });
}

ScriptedBackEnd &ScriptedBackEnd::setText(std::u16string control, std::u16string text)
{
    return onControl(std::move(control), u"set the text of",
                     [text = std::move(text)](Control &c) { return userSetText(c, text); });
}

ScriptedBackEnd &ScriptedBackEnd::check(std::u16string control, bool checked)
{
    return onControl(std::move(control), checked ? u"check" : u"uncheck",
                     [checked](Control &c) { return userCheck(c, checked); });
}

ScriptedBackEnd &ScriptedBackEnd::select(std::u16string control, int32_t index)
{
    return onControl(std::move(control), u"select an item of", [index](Control &c) { return userSelect(c, index); });
}

ScriptedBackEnd &ScriptedBackEnd::pressKey(std::u16string control, uint16_t key, uint32_t shift)
{
    return onControl(std::move(control), u"press a key in",
                     [key, shift](Control &c) { return userKey(c, key, shift); });
}

ScriptedBackEnd &ScriptedBackEnd::closeWindow()
{
    return act(u"close the window", [](Form &top) {
        top.close();
        return true;
    });
}

ScriptedBackEnd &ScriptedBackEnd::choose(std::u16string path)
{
    steps_.push_back(Step{StepKind::Choose, std::move(path)});
    return *this;
}

ScriptedBackEnd &ScriptedBackEnd::cancelChooser()
{
    Step step{StepKind::Choose, u"(cancel)"};
    step.cancel = true;
    steps_.push_back(std::move(step));
    return *this;
}

void ScriptedBackEnd::problem(std::u16string text)
{
    problems_.push_back(std::move(text));
}

std::optional<ScriptedBackEnd::Step> ScriptedBackEnd::next(StepKind kind, std::u16string_view window)
{
    if (steps_.empty()) {
        problem(std::u16string(window) + u": no step left");
        return std::nullopt;
    }
    if (steps_.front().kind != kind) {
        problem(std::u16string(window) + u": the next step is " + kindWord(int(steps_.front().kind)) + u" \"" +
                steps_.front().description + u"\"");
        return std::nullopt;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

int32_t ScriptedBackEnd::showDialog(DialogRequest &request)
{
    const std::u16string window = u"dialog \"" + request.caption + u"\"";
    dialogs_.push_back({request, request.safeAnswer()});
    if (!steps_.empty() && steps_.front().kind == StepKind::Answer && steps_.front().description != request.caption) {
        problem(window + u": the next step answers \"" + steps_.front().description + u"\"");
        return dialogs_.back().answer;
    }
    std::optional<Step> step = next(StepKind::Answer, window);
    if (!step)
        return dialogs_.back().answer;
    if (!request.isAnswer(step->button)) {
        problem(window + u": it has no answer " + fromUtf8(std::to_string(step->button)));
        return dialogs_.back().answer;
    }
    if (step->input)
        request.inputText = *step->input;
    if (step->verify)
        request.verifyChecked = *step->verify;
    dialogs_.back().answer = step->button;
    return step->button;
}

void ScriptedBackEnd::runModal(Form &form)
{
    windows_.push_back(form.text());
    const std::u16string window = u"window \"" + form.text() + u"\"";
    for (;;) {
        processPendingMessages();
        if (form.modalLoopEnded())
            return;
        std::optional<Step> step = next(StepKind::Act, window);
        if (!step) {
            // Ends the window as its close box would, or at once when it refuses.
            form.close();
            if (!form.modalLoopEnded())
                form.modalResult = kModalCancel;
            return;
        }
        if (!step->action(form))
            problem(window + u": refused to " + step->description);
    }
}

bool ScriptedBackEnd::chooseFile(FileDialog &dialog)
{
    choosers_.push_back(dialog.title);
    std::optional<Step> step = next(StepKind::Choose, u"chooser \"" + dialog.title + u"\"");
    if (!step || step->cancel)
        return false;
    dialog.fileName = step->description;
    return true;
}

std::string ScriptedBackEnd::problems() const
{
    std::string all;
    for (const std::u16string &p : problems_)
        all += toUtf8(p) + "\n";
    for (const Step &s : steps_)
        all += "unused step: " + toUtf8(kindWord(int(s.kind))) + " \"" + toUtf8(s.description) + "\"\n";
    return all;
}

} // namespace vtl
