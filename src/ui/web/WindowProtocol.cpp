/*
 * Two paths run through here. Outward, windowsState asks windowState for each open window; that
 * picks the form, dialog or chooser writer, and formState has controlState describe the controls.
 * Inward, applyFormEvent checks the event's shape, finds the control by its name and calls the
 * matching user action, whose bool result decides between success and a 409. No state is kept
 * between calls: the JSON is built whole from the live objects. The names written outward are the
 * ones that events send back, and texts are UTF-16 in the engine and UTF-8 in the JSON.
 */
#include "ui/web/WindowProtocol.h"

#include "core/CharClass.h"
#include "core/Utf.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/FormsBackEnd.h"

#include <array>

namespace vtl {

namespace {

using nlohmann::json;

// Indexed by the numeric value of ControlKind, so the order must follow that enum. A new kind
// needs its name at the same position, since the lookup in controlState has no range check.
constexpr std::array<const char *, 23> kKindNames = {
    "form",      "button",   "checkbox",  "radiobutton", "radiogroup", "edit",        "memo",     "label",
    "htmllabel", "combobox", "listbox",   "listview",    "treeview",   "pagecontrol", "tabsheet", "tabcontrol",
    "panel",     "groupbox", "scrollbox", "menu",        "menuitem",   "statusbar",   "webview",
};

// The JSON library holds strings as UTF-8, so every engine text passes through here on its way
// out.
std::string text(std::u16string_view value)
{
    return toUtf8(value);
}

json texts(const std::vector<std::u16string> &values)
{
    // Made an array explicitly: a default json is null, and an empty list would then reach the
    // page as null instead of [].
    json list = json::array();
    for (const std::u16string &value : values)
        list.push_back(text(value));
    return list;
}

json runs(const std::vector<TextRun> &parts)
{
    json list = json::array();
    for (const TextRun &run : parts) {
        // A braced list of pairs that start with a string becomes a JSON object. The href key is
        // added only for a link, so its presence is what tells a link from plain text.
        json item{{"text", text(run.text)}};
        if (!run.href.empty())
            item["href"] = text(run.href);
        list.push_back(std::move(item));
    }
    return list;
}

// The common character references of a label's markup, read; others stay as written.
std::u16string readReferences(std::u16string_view text)
{
    static constexpr std::pair<std::u16string_view, char16_t> names[] = {
        {u"&amp;", u'&'},  {u"&lt;", u'<'},    {u"&gt;", u'>'},       {u"&quot;", u'"'},
        {u"&#39;", u'\''}, {u"&apos;", u'\''}, {u"&nbsp;", u'\u00A0'}};
    std::u16string out;
    // One pass over the source and none over the result, so a decoded ampersand cannot start
    // another reference: "&amp;lt;" gives "&lt;" and not "<".
    for (size_t i = 0; i < text.size(); ++i) {
        bool read = false;
        if (text[i] == u'&')
            for (const auto &[name, c] : names)
                if (text.substr(i, name.size()) == name) {
                    // Moves to the reference's last character, and the loop's own step then passes
                    // it. For "&lt;" at 0, i becomes 3 and then 4.
                    out += c, i += name.size() - 1, read = true;
                    break;
                }
        if (!read)
            out += text[i];
    }
    return out;
}

// An HTML label as the page shows it: its http(s) links as links, <br> as a line break, a span with
// a background colour as a marked run, every other tag left out and the common references read.
json labelRuns(std::u16string_view markup)
{
    json list = json::array();
    // Declared outside the loop over the runs, so a marked span that contains a link keeps its
    // colour when the text goes on in the link's run.
    std::string mark;
    // Empty parts are dropped, so tags that touch leave no empty runs. References are read here,
    // after the tags have been cut out; read earlier, an "&lt;" in the text would be taken for the
    // start of a tag.
    const auto add = [&](std::u16string_view part, const std::u16string &href) {
        if (part.empty())
            return;
        json item{{"text", text(readReferences(part))}};
        if (!href.empty())
            item["href"] = text(href);
        if (!mark.empty())
            item["mark"] = mark;
        list.push_back(std::move(item));
    };
    for (const TextRun &run : parseDialogLinks(markup)) {
        const std::u16string_view part = run.text;
        size_t from = 0;
        // Walks from tag to tag and emits the text before each one. "a<br>b" has open 1 and close
        // 4: it gives "a", then a line break, then goes on from 5, and "b" is left for the call
        // after the loop.
        for (size_t open; (open = part.find(u'<', from)) != std::u16string_view::npos;) {
            const size_t close = part.find(u'>', open);
            // A "<" that no ">" follows is plain text. Since from has not moved, the call after
            // the loop emits it together with the text before it.
            if (close == std::u16string_view::npos)
                break;
            add(part.substr(from, open - from), run.href);
            std::u16string tag(part.substr(open + 1, close - open - 1));
            // Tags are compared in lower case, so <BR> and <Span> count too. Only this copy
            // changes, not the text shown.
            for (char16_t &c : tag)
                c = cc::asciiLower(c);
            if (tag == u"br" || tag == u"br/" || tag == u"br /") {
                add(u"\n", run.href);
            } else if (tag.starts_with(u"span")) {
                // Spans are not stacked. An opening span replaces the current mark, or clears it
                // if it sets no background colour, and a closing one clears it.
                const size_t at = tag.find(u"background-color:");
                mark.clear();
                if (at != std::u16string::npos) {
                    const size_t hash = tag.find(u'#', at);
                    // Takes the "#" and the six characters after it, if the tag is long enough. In
                    // span style="background-color:#ffee00" the "#" is at 29, and 29 + 7 = 36 fits
                    // the tag's 37 characters. A colour given by name leaves the run unmarked.
                    if (hash != std::u16string::npos && hash + 7 <= tag.size())
                        mark = text(tag.substr(hash, 7));
                }
            } else if (tag == u"/span") {
                mark.clear();
            }
            from = close + 1;
        }
        add(part.substr(from), run.href);
    }
    return list;
}

// Describes a node and, by recursion, everything below it. The selected node is recognised by its
// address, so another node with the same text is not marked.
json treeNode(const TreeNode &node, const TreeNode *selected)
{
    json item{{"text", text(node.text)}, {"enabled", node.enabled}, {"expanded", node.expanded}};
    if (&node == selected)
        item["selected"] = true;
    // Present even for a leaf, as an empty array. The order matters: a select event names a node
    // by its indices in these arrays.
    json children = json::array();
    for (const auto &child : node.children())
        children.push_back(treeNode(*child, selected));
    item["children"] = std::move(children);
    return item;
}

// A preview larger than this is cut, so that one state stays small enough to send.
constexpr size_t kDocumentLimit = 2 * 1024 * 1024;

bool onScreen(const Control &control)
{
    return control.showing() && onShownPage(control);
}

// What a browser view shows: an address the page offers as a link, or the text of a local file
// that the page shows in a frame without scripts. Only a showing view reads its file.
void browserState(json &item, const WebView &view)
{
    const std::u16string &target = view.content;
    // Tested before visibility, so a web address is reported for a hidden view as well. It is
    // passed on as it is, and nothing is fetched here.
    if (cc::startsWithNoCase(target, u"http://") || cc::startsWithNoCase(target, u"https://")) {
        item["address"] = text(target);
        return;
    }
    // The state is rebuilt whole each time, so without the visibility test a hidden view would
    // have its file read again for every state.
    if (target.empty() || target == u"about:blank" || !onScreen(view)) {
        item["document"] = "";
        return;
    }
    FileStoreW file;
    if (file.loadFile(target.c_str(), "rb", -1, FileStoreW::kLoadSniffCharset | FileStoreW::kLoadDefaultUtf8) !=
        FileStoreW::kLoaded) {
        // The failed key lets the page tell a file that could not be loaded from one that is
        // empty.
        item["document"] = "", item["failed"] = true;
        return;
    }
    std::u16string document;
    for (int i = 0; i < file.getLineCount(); ++i) {
        const std::u16string_view line = file.getLineView(i);
        // The limit counts UTF-16 units, before the conversion to UTF-8, which can take up to
        // three bytes for a unit. The line that would pass the limit is left out whole, so the
        // text ends at a line's end.
        if (document.size() + line.size() > kDocumentLimit) {
            item["truncated"] = true;
            break;
        }
        document.append(line).push_back(u'\n');
    }
    item["document"] = text(document);
}

// Indexed by the value of Align, in that enum's order. controlState leaves the key out for
// Align::None.
constexpr std::array<const char *, 6> kAlignNames = {"", "top", "bottom", "left", "right", "client"};

// "#rrggbb", or "system:N" for a colour the front end resolves.
std::string colourText(Colour colour)
{
    static constexpr char hex[] = "0123456789abcdef";
    // The flag has to be tested first: with it set, the low 16 bits are a number for the front end
    // to look up and not colour components.
    if (colour & kSystemColour)
        return "system:" + std::to_string(colour & 0xFFFF);
    std::string text = "#";
    // Writes six hex digits from the highest down, in steps of four bits from shift 20 to 0:
    // 0x1A2B3C becomes "#1a2b3c".
    for (int shift = 20; shift >= 0; shift -= 4)
        text += hex[(colour >> shift) & 15];
    return text;
}

// Writes the keys that all controls share, then those of the control's kind. Many keys are left
// out while they have their default value, so a reader must take a missing key as the default and
// not as unchanged.
json controlState(const Control &control)
{
    const Bounds &b = control.bounds;
    // The parent is empty for a control that sits directly on the form. Otherwise it holds the
    // parent's name, from which the page can rebuild the nesting, as the controls travel in one
    // flat list.
    json item{
        {"name", text(control.name())},
        {"kind", kKindNames[static_cast<size_t>(control.kind())]},
        {"parent", control.parent() && control.parent() != &control.form() ? text(control.parent()->name()) : ""},
        {"enabled", control.enabled},
        {"visible", control.visible},
        {"bounds", {b.left, b.top, b.width, b.height}},
    };
    if (control.align != Align::None)
        item["align"] = kAlignNames[static_cast<size_t>(control.align)];
    if (!control.hint.empty())
        item["hint"] = text(control.hint);
    // The page opens this menu on the control's context gesture.
    if (control.popupMenu)
        item["popupMenu"] = text(control.popupMenu->name());
    // A font a form gave a control of its own (controls keep the toolkit's default otherwise).
    if (const Font &font = control.font; font.name != Font().name || font.size != Font().size)
        item["font"] = json{{"name", text(font.name)}, {"size", font.size}};
    if (control.colour != kColourDefault)
        item["colour"] = colourText(control.colour);
    if (control.font.colour != Font().colour)
        item["textColour"] = colourText(control.font.colour);
    // The static casts below rely on kind() alone, so a class must report the kind whose case
    // casts to it or to one of its bases.
    switch (control.kind()) {
    case ControlKind::Edit: {
        const auto &edit = static_cast<const Edit &>(control);
        // A password never leaves the engine; the page learns only whether there is one.
        if (edit.password)
            item["password"] = true, item["empty"] = edit.text().empty();
        else
            item["text"] = text(edit.text());
        item["readOnly"] = edit.readOnly;
        // Zero means no limit, and the key is then left out.
        if (edit.maxLength)
            item["maxLength"] = edit.maxLength;
        if (edit.digitsOnly)
            item["digitsOnly"] = true;
        // Sent as a count and not as a flag, so a repeated request shows as a changed number
        // between two states.
        if (edit.selectAllCount)
            item["selectAll"] = edit.selectAllCount;
        break;
    }
    case ControlKind::Label: {
        const auto &label = static_cast<const Label &>(control);
        const auto *target = label.focusControl;
        item["text"] = text(control.text());
        if (label.angle)
            item["angle"] = label.angle;
        // The control the label names: the page shows them together.
        if (target)
            item["focusControl"] = text(target->name());
        // A label that acts when clicked (a link, an example to update) and names no control.
        else if (label.onClick)
            item["clickable"] = true;
        break;
    }
    case ControlKind::HtmlLabel: item["runs"] = labelRuns(control.text()); break;
    case ControlKind::Memo: {
        const auto &memo = static_cast<const Memo &>(control);
        item["text"] = text(memo.text()), item["readOnly"] = memo.readOnly;
        if (memo.maxLength)
            item["maxLength"] = memo.maxLength;
        item["wordWrap"] = memo.wordWrap, item["lineNumbers"] = memo.lineNumbers;
        // An EditorView reports the kind of a plain memo, so only the dynamic cast tells them
        // apart. The view key is present just for it.
        if (const auto *view = dynamic_cast<const EditorView *>(&memo))
            item["view"] = json{{"lineNumbers", view->lineNumbersBar},
                                {"gutterPadding", {view->gutterLeftPadding, view->gutterRightPadding}},
                                {"rightMargin", view->wrapRulerColumn},
                                {"specialSymbols", view->specialSymbols},
                                {"tabWidth", view->tabWidth},
                                {"syntax", text(view->syntaxScheme)}};
        break;
    }
    case ControlKind::CheckBox:
        item["text"] = text(control.text()), item["checked"] = static_cast<const CheckBox &>(control).checked();
        break;
    case ControlKind::RadioButton:
        item["text"] = text(control.text()), item["checked"] = static_cast<const RadioButton &>(control).checked();
        break;
    case ControlKind::RadioGroup: {
        const auto &group = static_cast<const RadioGroup &>(control);
        item["text"] = text(group.text()), item["items"] = texts(group.items), item["selected"] = group.itemIndex();
        break;
    }
    case ControlKind::ComboBox: {
        const auto &combo = static_cast<const ComboBox &>(control);
        item["text"] = text(combo.text()), item["items"] = texts(combo.items), item["selected"] = combo.itemIndex();
        item["editable"] = combo.editable;
        break;
    }
    case ControlKind::ListBox: {
        const auto &list = static_cast<const ListBox &>(control);
        item["items"] = texts(list.items), item["selected"] = list.itemIndex();
        break;
    }
    case ControlKind::ListView: {
        const auto &view = static_cast<const ListView &>(control);
        json columns = json::array(), rows = json::array();
        for (const ListView::Column &column : view.columns)
            columns.push_back(text(column.caption));
        for (const ListView::Row &row : view.rows)
            rows.push_back(json{{"texts", texts(row.texts)}, {"checked", row.checked}});
        item["columns"] = std::move(columns), item["rows"] = std::move(rows), item["selected"] = view.itemIndex();
        break;
    }
    case ControlKind::TreeView: {
        const auto &tree = static_cast<const TreeView &>(control);
        json roots = json::array();
        for (const auto &root : tree.roots())
            roots.push_back(treeNode(*root, tree.selected()));
        item["nodes"] = std::move(roots);
        break;
    }
    case ControlKind::PageControl: {
        // May be null when no page is active, which the page sees as an empty name.
        const TabSheet *page = static_cast<const PageControl &>(control).activePage();
        item["activePage"] = page ? text(page->name()) : "";
        break;
    }
    case ControlKind::TabSheet:
        item["text"] = text(control.text()), item["tabVisible"] = static_cast<const TabSheet &>(control).tabVisible;
        break;
    case ControlKind::TabControl: {
        const auto &tabs = static_cast<const TabControl &>(control);
        item["tabs"] = texts(tabs.tabs), item["selected"] = tabs.tabIndex;
        break;
    }
    case ControlKind::MenuItem: {
        const auto &menuItem = static_cast<const MenuItem &>(control);
        item["text"] = text(menuItem.text()), item["checked"] = menuItem.checked;
        // The page presses the item's key for it: a key the browser would take for itself otherwise.
        if (menuItem.shortCutKey)
            item["shortCut"] = json{{"key", menuItem.shortCutKey}, {"shift", menuItem.shortCutShift}};
        break;
    }
    case ControlKind::Button: {
        const auto &button = static_cast<const Button &>(control);
        item["text"] = text(button.text()), item["default"] = button.isDefault, item["cancel"] = button.isCancel;
        if (button.associate)
            item["associate"] = text(button.associate->name());
        break;
    }
    case ControlKind::Menu: {
        // A popup is drawn only while open: from the moment its count grows until the user chooses
        // or leaves it, beside the control it was opened on.
        const auto &menu = static_cast<const Menu &>(control);
        item["popup"] = menu.popup;
        if (menu.popup) {
            item["popupCount"] = menu.popupCount;
            item["popupAt"] = menu.popupComponent ? text(menu.popupComponent->name()) : "";
        }
        break;
    }
    case ControlKind::WebView: browserState(item, static_cast<const WebView &>(control)); break;
    // Kinds without a case of their own, such as panels, group boxes and status bars, are
    // described by their text alone.
    default: item["text"] = text(control.text()); break;
    }
    return item;
}

json formState(const Form &form)
{
    // Controls keep the form's own order, containers and their contents side by side.
    json controls = json::array();
    for (const auto &control : form.controls())
        controls.push_back(controlState(*control));
    // Indexed by the value of WindowState, so the order must follow that enum.
    static constexpr const char *states[] = {"normal", "minimized", "maximized"};
    const Bounds &b = form.bounds;
    // Null when no control is active, which is sent as an empty name.
    const Control *focus = form.activeControl();
    return json{{"kind", "form"},
                {"name", text(form.name())},
                {"caption", text(form.text())},
                {"focus", focus ? text(focus->name()) : ""},
                {"focusAsked", form.focusAsked},
                {"bounds", {b.left, b.top, b.width, b.height}},
                {"windowState", states[static_cast<size_t>(form.windowState())]},
                {"controls", std::move(controls)}};
}

json dialogState(const DialogRequest &request)
{
    json buttons = json::array();
    for (const DialogButton &button : request.buttons)
        buttons.push_back(json{{"id", button.id}, {"caption", text(button.caption)}});
    // A request that lists no buttons still has to be answerable, so it gets one OK button that
    // answers IDOK.
    if (buttons.empty())
        buttons.push_back(json{{"id", IDOK}, {"caption", "OK"}});
    json item{{"kind", "dialog"},
              {"caption", text(request.caption)},
              {"heading", text(request.heading)},
              {"text", runs(request.runsOf(request.text))},
              {"details", runs(request.runsOf(request.details))},
              {"footer", runs(request.runsOf(request.footer))},
              {"buttons", std::move(buttons)},
              {"defaultButton", request.defaultButton},
              {"cancelAllowed", request.cancelAllowed},
              {"escapeAnswer", request.escapeAnswer}};
    // Present only when there is a text to show beside the check box; without the key the dialog
    // has none.
    if (!request.verifyText.empty())
        item["verify"] = json{{"text", text(request.verifyText)}, {"checked", request.verifyChecked}};
    if (request.hasInput())
        item["input"] = json{{"type", request.inputType}, {"text", text(request.inputText)}};
    return item;
}

json chooserState(const FileDialog &chooser)
{
    // Indexed by the chooser's kind, in that enum's order.
    static constexpr const char *kinds[] = {"open", "save", "folder"};
    return json{{"kind", "chooser"},
                {"chooser", kinds[static_cast<size_t>(chooser.kind)]},
                {"title", text(chooser.title)},
                {"filter", text(chooser.filter)},
                {"initialDir", text(chooser.initialDir)},
                {"fileName", text(chooser.fileName)}};
}

// Builds the failed outcomes. Success is a default EventOutcome, returned as {}, whose status is
// 200.
EventOutcome refused(int status, std::string reason)
{
    return {status, std::move(reason)};
}

// The front end's window: [left, top, width, height] on its screen, and whether it is maximized,
// as the desktop would tell a form before it closes.
EventOutcome applyWindowBounds(Form &form, const json &event)
{
    // Position and size share the upper limit. A position may go as far below zero, while a size
    // starts at 1: a left of -50 is accepted and a width of 0 is refused.
    constexpr int64_t kFar = 1000000;
    // The caller must have made sure that event is an object, because value() throws on other
    // types. A missing value becomes null and fails the array test.
    const json value = event.value("value", json());
    if (!value.is_array() || value.size() != 4)
        return refused(400, "malformed bounds");
    int32_t b[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number_integer())
            return refused(400, "malformed bounds");
        // Read as 64 bits and checked before it is narrowed. Read as 32 bits, 5000000000 would
        // wrap to a number that could pass the test.
        const int64_t v = value[i].get<int64_t>();
        if (v < (i < 2 ? -kFar : 1) || v > kFar)
            return refused(400, "malformed bounds");
        b[i] = static_cast<int32_t>(v);
    }
    // The last check. Nothing on the form has been touched so far, so a refused event leaves it as
    // it was.
    const json maximized = event.value("maximized", json(false));
    if (!maximized.is_boolean())
        return refused(400, "malformed bounds");
    // The bounds of a maximized window are checked but not stored, so the form keeps the bounds it
    // had before.
    if (maximized.get<bool>()) {
        form.setWindowState(WindowState::Maximized);
    } else {
        form.setWindowState(WindowState::Normal);
        form.setBounds(b[0], b[1], b[2], b[3]);
    }
    return {};
}

} // namespace

// The first pointer that is set decides, in this order. With none set the result is an empty
// object, so the entry still holds its place in the list.
json windowState(const OpenWindow &window)
{
    if (window.form)
        return formState(*window.form);
    if (window.dialog)
        return dialogState(*window.dialog);
    if (window.chooser)
        return chooserState(*window.chooser);
    return json::object();
}

json windowsState(const std::vector<OpenWindow> &windows, uint64_t version)
{
    json list = json::array();
    for (const OpenWindow &window : windows)
        list.push_back(windowState(window));
    return json{{"version", version}, {"windows", std::move(list)}};
}

EventOutcome applyFormEvent(Form &form, const json &event)
{
    // The order of the tests matters: contains() comes before the lookup because reading a missing
    // key of a const object is undefined.
    if (!event.is_object() || !event.contains("action") || !event["action"].is_string())
        return refused(400, "no action");
    const std::string action = event["action"];
    if (action == "close") {
        // Reported as applied once the form has been asked. The answer does not tell whether it
        // really closed.
        form.close();
        return {};
    }
    if (action == "bounds")
        return applyWindowBounds(form, event);
    // A missing value becomes null, which the type test of each action that needs a value then
    // turns down.
    const json value = event.value("value", json());
    // A key pressed where no control of the form has the focus goes to the form: its menus' short
    // cuts, Enter and Esc.
    if (action == "key" && !event.contains("control")) {
        if (!value.is_object() || !value.contains("key") || !value["key"].is_number_unsigned())
            return refused(400, "malformed event");
        // The active control gets the key if it can be used now. If it is hidden or disabled, the
        // form takes the key itself, so its short cuts still work.
        Control &target = form.activeControl() && form.activeControl()->usable() ? *form.activeControl() : form;
        if (!userKey(target, value["key"].get<uint16_t>(), value.value("shift", 0u)))
            return refused(409, "the window does not take keys now");
        return {};
    }
    if (!event.contains("control") || !event["control"].is_string())
        return refused(400, "no control");
    Control *control = form.find(fromUtf8(event["control"].get<std::string>()));
    if (!control)
        return refused(404, "no such control");
    // Stays false when the control turns the action down, which ends as a 409 below. Bad input
    // leaves earlier with a 400.
    bool done = false;
    // The type of the value is part of the tests below. A "check" whose value is a string matches
    // no branch and ends as malformed, not as refused.
    if (action == "click") {
        done = userClick(*control);
    } else if (action == "dblclick") {
        done = userDoubleClick(*control);
    } else if (action == "set" && value.is_string()) {
        const std::u16string typed = fromUtf8(value.get<std::string>());
        done = userSetText(*control, typed);
        // The box takes digits only, as the desktop's number box says when other keys are typed.
        if (!done && control->kind() == ControlKind::Edit && static_cast<const Edit &>(*control).digitsOnly &&
            control->usable() && typed.find_first_not_of(u"0123456789") != std::u16string::npos)
            return refused(409, "You can only type a number here.");
    } else if (action == "check" && value.is_boolean()) {
        done = userCheck(*control, value.get<bool>());
    } else if (action == "select" && value.is_number_integer()) {
        done = userSelect(*control, value.get<int32_t>());
    } else if (action == "select" && value.is_array() && control->kind() == ControlKind::TreeView) {
        auto &tree = static_cast<TreeView &>(*control);
        // The path is followed from the roots down. For [1, 0], node is first the second root and
        // level its children, then node is the first of those. An empty path leaves node null and
        // hands that on.
        const std::vector<std::unique_ptr<TreeNode>> *level = &tree.roots();
        TreeNode *node = nullptr;
        for (const json &index : value) {
            // Checked against the current level before the access, since the page may have drawn
            // the tree from an older state.
            if (!index.is_number_unsigned() || index.get<size_t>() >= level->size())
                return refused(400, "no such node");
            node = (*level)[index.get<size_t>()].get();
            level = &node->children();
        }
        done = userSelectNode(tree, node);
    } else if (action == "hint") {
        done = userHint(*control);
    } else if (action == "popup") {
        done = userPopupMenu(*control);
    } else if (action == "key" && value.is_object() && value.contains("key") && value["key"].is_number_unsigned()) {
        // A key is pressed in the control that has the focus: the control gets it first, as a
        // box that makes its own button the default one on entry needs.
        if (control->canFocus())
            control->setFocus();
        // A missing shift counts as no modifier keys held.
        done = userKey(*control, value["key"].get<uint16_t>(), value.value("shift", 0u));
    } else {
        return refused(400, "malformed event");
    }
    if (done)
        return {};
    // Both cases share the status. The reason depends on whether the control can be used, asked
    // after the attempt.
    return refused(409,
                   control->usable() ? "the control does not take this action" : "the control is disabled or hidden");
}

} // namespace vtl
