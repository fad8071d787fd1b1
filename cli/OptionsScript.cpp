/*
 * Plays a script of user steps against the local page server, in place of a browser. The
 * constructor turns the text into a queue of lines; run() then fetches the state, lets next()
 * choose one event for the last window in it, posts that event and starts again. next() hands the
 * window to the handler for its kind, and the handlers take lines from the shared queue and read
 * the last fetched state. The first failure is printed and remembered; from then on the script's
 * lines are left alone and closing events are sent, so that the engine can leave its windows.
 */
#include "OptionsScript.h"

#include <httplib.h>

#include <chrono>
#include <sstream>

using nlohmann::json;

namespace {

// Gives the caption as a user reads it: "Save &Now" becomes "Save Now" and "A && B" becomes "A &
// B".
std::string withoutAccelerator(const std::string &caption)
{
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies the next character unseen, which is how "&&" yields one "&". A
        // mark at the very end has nothing after it and is kept.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// The first word and the rest of a line.
std::pair<std::string, std::string> splitWord(const std::string &line)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos)
        return {line, ""};
    // Drops just the one space, so further spaces stay in the rest: a text to set may begin with a
    // space.
    return {line.substr(0, space), line.substr(space + 1)};
}

// The pointer leads into the form's own JSON, so it is good only while that state is held. The
// first control of the name wins; null when there is none.
const json *findControl(const json &form, const std::string &name)
{
    for (const json &control : form["controls"])
        if (control.value("name", "") == name)
            return &control;
    return nullptr;
}

// The path of indices to the first tree node with the text.
bool findNode(const json &nodes, const std::string &text, json &path)
{
    // Searches depth first, a node before its children. With nodes A and B, and C under B, looking
    // for C leaves the path [1, 0].
    for (size_t i = 0; i < nodes.size(); ++i) {
        path.push_back(i);
        if (nodes[i].value("text", "") == text || findNode(nodes[i]["children"], text, path))
            return true;
        // Takes back the index pushed above, so a failed branch leaves the path as it found it.
        path.erase(path.size() - 1);
    }
    return false;
}

// A property of a control as the script writes it: booleans as on/off, numbers and texts as is.
std::string propertyText(const json &value)
{
    if (value.is_boolean())
        return value.get<bool>() ? "on" : "off";
    if (value.is_string())
        return value.get<std::string>();
    // Numbers come out as their JSON text, so 3 is compared as "3".
    return value.dump();
}

// Closing events a failed script sends before it leaves the windows to the idle limit.
constexpr int kMaxClosings = 20;

} // namespace

OptionsScript::OptionsScript(const std::string &text, std::FILE *out) : out_(out)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file, which would otherwise become part of
        // the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A comment needs its # in the first column; after leading spaces the line counts as a
        // step.
        if (!line.empty() && line[0] != '#')
            lines_.push_back(line);
    }
}

void OptionsScript::run(int port, const std::string &token)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(60));
    const httplib::Headers headers{{"X-Vantrel-Token", token}};
    uint64_t since = 0;
    bool refused = false;
    // Grows only after a failure: 20 closing events are sent, and from then on the loop just polls
    // until the windows are gone.
    int closings = 0;
    for (;;) {
        // After a refused event the state is the one the event was made from.
        if (!refused) {
            const httplib::Result answer = client.Get("/state?since=" + std::to_string(since), headers);
            if (!answer || answer->status != 200) {
                fail("the page server did not answer");
                return;
            }
            // Parsing without exceptions gives a discarded value for bad JSON, which the is_object
            // test below catches.
            state_ = json::parse(answer->body, nullptr, false);
            if (!state_.is_object() || !state_["windows"].is_array()) {
                fail("the page server sent no state");
                return;
            }
        }
        // Cleared at once, so a refusal skips one fetch only.
        refused = false;
        // The count tells a new address from one already printed, since the same entry can come
        // back in later states.
        if (const json open = state_.value("open", json());
            open.is_object() && open.value("count", uint64_t{0}) > opened_) {
            opened_ = open.value("count", uint64_t{0});
            std::fprintf(out_, "open: %s\n", open.value("address", "").c_str());
            std::fflush(out_);
        }
        const size_t windows = state_["windows"].size();
        // Both are needed: while a window is still listed, it has to be answered or closed.
        if (state_.value("ended", false) && windows == 0)
            return;
        // A state passed while the engine still works on the last event: wait for the next.
        if (state_.value("busy", false))
            continue;
        // Moved on only past the busy test, so a state seen while the engine was working is not
        // taken as handled.
        since = state_.value("version", uint64_t{0});
        if (windows == 0)
            continue;
        // A window that will not close is left to the engine's idle limit.
        if (failed_ && ++closings > kMaxClosings)
            continue;
        json event = next();
        // The last index, for the same window that next() reads with back(): with two windows
        // open, 1.
        event["window"] = windows - 1;
        const httplib::Result answer = client.Post("/event", headers, event.dump(), "application/json");
        if (!answer) {
            fail("the page server did not answer");
            return;
        }
        if (answer->status != 200 && answer->status != 202) {
            const json outcome = json::parse(answer->body, nullptr, false);
            const std::string reason = outcome.is_object() ? outcome.value("reason", "") : "";
            // The failure recorded here makes the next turn send a closing event. When a closing
            // event is itself refused, lastStep_ still names the last script line.
            fail("'" + lastStep_ + "' refused (" + std::to_string(answer->status) + " " + reason + ")");
            if (state_.value("ended", false))
                return;
            // The held state is used again without a fetch, and next() now chooses an event to
            // close its window.
            refused = true;
        }
    }
}

void OptionsScript::fail(const std::string &why)
{
    // Later failures usually follow from the first, so only that one is printed.
    if (!failed_)
        std::fprintf(stderr, "vantrel: script: %s\n", why.c_str());
    failed_ = true;
}

json OptionsScript::closing(const json &top)
{
    closing_ = true;
    const std::string kind = top.value("kind", "");
    if (kind == "chooser")
        return json{{"action", "cancel"}};
    if (kind == "form") {
        // A window that ignores its close box (the configuration editor) ends with its default
        // button.
        const std::string name = top.value("name", "");
        // A second closing of a form with the same name means the first had no effect. Without a
        // usable default button, close is sent again.
        if (closeSentTo_ == name)
            for (const json &control : top["controls"])
                if (control.value("kind", "") == "button" && control.value("default", false) &&
                    control.value("enabled", false) && control.value("visible", false))
                    return json{{"control", control["name"]}, {"action", "click"}};
        closeSentTo_ = name;
        return json{{"action", "close"}};
    }
    // A dialog takes its Cancel, else No, else its last button.
    int32_t answer = top["buttons"].back().value("id", 1);
    // Id 2 is Cancel and 7 is No. Cancel wins in any order: for 7, 2, 6 the answer goes from 6 to
    // 7 to 2. For 7, 6 it ends at 7.
    for (const json &button : top["buttons"])
        if (button.value("id", 0) == 2 || (button.value("id", 0) == 7 && answer != 2))
            answer = button.value("id", 0);
    return json{{"action", "answer"}, {"button", answer}};
}

json OptionsScript::next()
{
    const json &windows = state_["windows"];
    if (!windows.is_array() || windows.empty())
        return json{{"action", "close"}};
    const json &top = windows.back();
    const std::string kind = top.value("kind", "");
    // Comes before the failure test, because dialogEvent also prints the dialogs met after a
    // failure and closes them itself.
    if (kind == "dialog")
        return dialogEvent(top);
    if (failed_)
        return closing(top);
    if (kind == "chooser")
        return chooserEvent();
    // A passed expect sends nothing, so the next line is tried at once on the same state.
    while (!lines_.empty()) {
        const std::string line = lines_.front();
        lines_.pop_front();
        lastStep_ = line;
        json event = formEvent(top, line);
        // Tested before null, since formEvent returns null for a failed line as well as for a
        // passed expect.
        if (failed_)
            return closing(top);
        if (!event.is_null())
            return event;
    }
    // The script ended with the window open: it closes as its close box would.
    return closing(top);
}

json OptionsScript::dialogEvent(const json &dialog)
{
    const std::string caption = dialog.value("caption", ""), heading = dialog.value("heading", "");
    std::string answer, input;
    bool matched = false;
    // After a failure no line is used up, so the dialog goes unmatched and is closed.
    if (!failed_ && !lines_.empty()) {
        auto [word, rest] = splitWord(lines_.front());
        // answer CAPTION BUTTON [INPUT]: the caption as the dialog shows it, then a button.
        if (word == "answer" && rest.compare(0, caption.size(), caption) == 0 && rest.size() > caption.size()) {
            // The button's caption may hold spaces ("Don't Save"): the longest caption that the
            // line names wins; the rest is the input.
            const std::string named = rest.substr(caption.size() + 1);
            auto [button, typed] = splitWord(named);
            // For "Don't Save x" the first guess is "Don't"; the longer caption "Don't Save"
            // replaces it and leaves "x" as the input. The test for a following space keeps a
            // caption from matching half a word.
            for (const json &b : dialog["buttons"]) {
                const std::string plain = withoutAccelerator(b.value("caption", ""));
                if (plain.size() > button.size() && named.compare(0, plain.size(), plain) == 0 &&
                    (named.size() == plain.size() || named[plain.size()] == ' '))
                    button = plain, typed = named.size() == plain.size() ? "" : named.substr(plain.size() + 1);
            }
            answer = button, input = typed, matched = true;
            lastStep_ = lines_.front();
            lines_.pop_front();
        }
    }
    std::string line = "dialog: " + caption + " | " + heading;
    const uint64_t version = state_.value("version", uint64_t{0});
    // After a refused event the same state comes here again; the version keeps its dialog from
    // being printed twice.
    const bool printed = printedVersion_ == version;
    printedVersion_ = version;
    if (!matched) {
        if (!printed)
            std::fprintf(out_, "%s\n", line.c_str());
        std::fflush(out_);
        fail("no answer for the dialog \"" + caption + "\"");
        return closing(dialog);
    }
    for (const json &button : dialog["buttons"]) {
        if (withoutAccelerator(button.value("caption", "")) != answer)
            continue;
        std::fprintf(out_, "%s -> %s\n", line.c_str(), answer.c_str());
        std::fflush(out_);
        json event{{"action", "answer"}, {"button", button["id"]}};
        // Sent only when the line holds text after the button.
        if (!input.empty())
            event["input"] = input;
        return event;
    }
    if (!printed)
        std::fprintf(out_, "%s\n", line.c_str());
    // The answer line is already used up here, so the message names the button it asked for.
    fail("the dialog \"" + caption + "\" has no button " + answer);
    return closing(dialog);
}

json OptionsScript::chooserEvent()
{
    if (lines_.empty()) {
        fail("no file for the chooser");
        return json{{"action", "cancel"}};
    }
    auto [word, path] = splitWord(lines_.front());
    lastStep_ = lines_.front();
    lines_.pop_front();
    // A line that is not a file step is used up and fails the script, rather than waiting for a
    // later window.
    if (word != "file" || path.empty()) {
        fail("a chooser met '" + lastStep_ + "'");
        return json{{"action", "cancel"}};
    }
    if (path == "cancel")
        return json{{"action", "cancel"}};
    return json{{"action", "choose"}, {"path", path}};
}

// The event of one line on the form; null for a line that sends none (expect).
json OptionsScript::formEvent(const json &form, const std::string &line)
{
    auto [word, rest] = splitWord(line);
    if (word == "page") {
        // The whole rest of the line is the node's text, so page names may hold spaces. The event
        // carries the path of indices, not the text.
        for (const json &control : form["controls"]) {
            json path = json::array();
            if (control.value("kind", "") == "treeview" && findNode(control["nodes"], rest, path))
                return json{{"control", control["name"]}, {"action", "select"}, {"value", path}};
        }
        fail("no page \"" + rest + "\"");
        return nullptr;
    }
    auto [name, value] = splitWord(rest);
    // Looked up before the step's word is judged, so an unknown word with an unknown control is
    // reported as a missing control.
    const json *control = findControl(form, name);
    if (!control) {
        fail("'" + line + "': no control " + name);
        return nullptr;
    }
    if (word == "click" || word == "dblclick" || word == "popup")
        return json{{"control", name}, {"action", word}};
    // Without a text the value is empty, so "set NAME" empties the control.
    if (word == "set")
        return json{{"control", name}, {"action", "set"}, {"value", value}};
    if (word == "check" && (value == "on" || value == "off"))
        return json{{"control", name}, {"action", "check"}, {"value", value == "on"}};
    // The key is a decimal number: "key List 13" sends 13. Other text falls through to the unknown
    // step at the end.
    if (word == "key" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
        return json{{"control", name}, {"action", "key"}, {"value", {{"key", std::stoul(value)}}}};
    if (word == "choose") {
        // The texts to choose from: a list's items, a tab control's tabs, a list view's rows by
        // their first column.
        json texts = json::array();
        if (control->contains("items"))
            texts = (*control)["items"];
        else if (control->contains("tabs"))
            texts = (*control)["tabs"];
        else if (control->contains("rows"))
            for (const json &row : (*control)["rows"])
                texts.push_back(row["texts"].empty() ? json("") : row["texts"][0]);
        // The server gets the position, not the text: with the items "&Low" and "High", "choose
        // Level High" sends 1. The first match wins.
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == value || (texts[i].is_string() && withoutAccelerator(texts[i]) == value))
                return json{{"control", name}, {"action", "select"}, {"value", i}};
        fail("'" + line + "': no such item");
        return nullptr;
    }
    if (word == "expect") {
        auto [property, expected] = splitWord(value);
        // A property the control lacks reads as "(none)", so a script can also expect its absence.
        const std::string actual = control->contains(property) ? propertyText((*control)[property]) : "(none)";
        if (actual != expected)
            fail("'" + line + "': " + property + " is " + actual);
        return nullptr;
    }
    // Also reached by a known word with a bad value, such as "check NAME yes".
    fail("'" + line + "': unknown step");
    return nullptr;
}
