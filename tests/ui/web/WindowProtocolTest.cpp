/*
 * Checks how a form is turned into JSON for a web page and how the page's events act on the form.
 * The tests build forms in memory, read them through windowState or windowsState, and send events
 * through applyFormEvent, which answers with an HTTP-style status and a reason. The JSON is a
 * snapshot: one taken before an event does not show its effect, so a test that wants the effect
 * asks for the state again or looks at the control itself. Events of one test share one form, so
 * focus, texts and counters carry over and their order matters. Three small form classes serve as
 * fixtures, and two tests use the options dialog instead.
 */
#include "api/ConfigClass.h"
#include "platform/forms/FormsBackEnd.h"
#include "support/TestUtil.h"
#include "ui/options/TValOptionsForm.h"
#include "ui/web/WindowProtocol.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vtl::test {
namespace {

using nlohmann::json;

// Fixture of the first three tests. The JSON events and the lookups address its controls by the
// names given here, so renaming one breaks them at run time and not when compiling.
class ProtocolForm : public Form {
public:
    ProtocolForm() : Form(nullptr, u"ProtocolForm")
    {
        setText(u"Protocol");
        visible = true; // as while it runs modally
        // Text with tags in a plain edit has to come back with the tags in it, in contrast to the
        // HTML labels below, whose markup is interpreted.
        add<Edit>(u"NameEdit").setText(u"<b>plain</b>");
        Edit &secret = add<Edit>(u"SecretEdit");
        // The test searches the whole JSON for this text, so it must not occur in another name,
        // caption or text of the form.
        secret.password = true, secret.setText(u"s3cret");
        CheckBox &box = add<CheckBox>(u"OnBox");
        // Counts what the "check" event causes: no test sends this box a "click", so the count
        // shows that changing the box by an event runs its click handler.
        box.onClick = [this](Control &) { ++clicks; };
        add<Button>(u"OffBtn").enabled = false;
        ComboBox &combo = add<ComboBox>(u"Choice");
        // Indexes start at 0, so 1 selects "two".
        combo.items = {u"one", u"two"}, combo.setItemIndex(1);
        add<HtmlLabel>(u"Note").setText(u"see <a href=\"https://example.org/\">the site</a>");
        // The text ends in an unfinished tag on purpose. The expected runs keep "<i" as
        // characters, joined to the decoded "<p>" before it, while the finished tags disappear.
        add<HtmlLabel>(u"Marked").setText(u"<span style=\"background-color: #FFFF80\">NOTE: a &amp; b</span><br>"
                                          u"<b>next</b> &lt;p&gt; <i");
        TreeView &tree = add<TreeView>(u"Tree");
        // A1 becomes the child of A, which gives it the path [0,0] in events. With only the roots
        // A and B, a path such as [5] leads nowhere.
        tree.addRoot(u"A").add(u"A1");
        tree.addRoot(u"B");
    }
    int clicks = 0;
};

// Searches the form's controls by name and returns a reference into the given JSON, so that JSON
// must outlive the use of the result; a temporary state lasts just to the end of the statement. An
// unknown name throws, which fails the test with the name in the message. The result is const, and
// operator[] on a const json requires the key to exist, so members that may be absent are asked
// for with contains().
const json &control(const json &form, const std::string &name)
{
    for (const json &item : form["controls"])
        if (item["name"] == name)
            return item;
    throw std::runtime_error("no control " + name);
}

TEST(WindowProtocol, FormStateCarriesTextsAsTextAndNeverAPassword)
{
    ProtocolForm form;
    // The second argument comes back as the state's version, here 7.
    const json state = windowsState({OpenWindow{&form, nullptr, nullptr}}, 7);
    EXPECT_EQ(state["version"], 7);
    // An ASSERT, since the next line indexes the first window and must not run on an empty list.
    ASSERT_EQ(state["windows"].size(), 1u);
    const json &window = state["windows"][0];
    EXPECT_EQ(window["caption"], "Protocol");
    EXPECT_EQ(control(window, "NameEdit")["text"], "<b>plain</b>");
    // For a password the state says only whether something is entered; the "text" member is
    // missing altogether, not blank.
    EXPECT_EQ(control(window, "SecretEdit")["empty"], false);
    EXPECT_FALSE(control(window, "SecretEdit").contains("text"));
    // Looks through the serialised state as a whole, so the password would be found under whatever
    // key it slipped out.
    EXPECT_EQ(state.dump().find("s3cret"), std::string::npos);
    EXPECT_EQ(control(window, "Choice")["selected"], 1);
    EXPECT_EQ(control(window, "OffBtn")["enabled"], false);
    const json &runs = control(window, "Note")["runs"];
    // "see " is the first run and the link's text the second, hence the href at index 1.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1]["href"], "https://example.org/");
    // Other markup of an HTML label is left out but for line breaks and highlights.
    EXPECT_EQ(
        control(window, "Marked")["runs"],
        json::parse(R"([{"text":"NOTE: a & b","mark":"#ffff80"},{"text":"\n"},{"text":"next"},{"text":" <p> <i"}])"));
    EXPECT_EQ(control(window, "Tree")["nodes"][0]["children"][0]["text"], "A1");
}

// The cases run in order on one form. The checks after the loop therefore also prove that refused
// events change nothing: the name is still "new" after the attempt to set it to 3, and A1 is still
// selected after the path [5].
TEST(WindowProtocol, EventsActAsTheUserAndRefuseWhatTheUserCannotDo)
{
    ProtocolForm form;
    struct Case {
        const char *event;
        int status;
    };
    // The statuses tell the refusals apart: 409 for a control that exists but is disabled, 404 for
    // a name the form does not have, 400 for a value of the wrong type, a path outside the tree or
    // an action that is no string.
    const Case cases[] = {
        {R"({"control":"OnBox","action":"check","value":true})", 200},
        {R"({"control":"NameEdit","action":"set","value":"new"})", 200},
        {R"({"control":"Tree","action":"select","value":[0,0]})", 200},
        {R"({"control":"OffBtn","action":"click"})", 409},
        {R"({"control":"Tree","action":"select","value":[5]})", 400},
        {R"({"control":"Missing","action":"click"})", 404},
        {R"({"control":"NameEdit","action":"set","value":3})", 400},
        {R"({"action":7})", 400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyFormEvent(form, json::parse(c.event)).status, c.status) << c.event;
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(u8(form.get<Edit>(u"NameEdit").text()), "new");
    // Stops the test here if nothing is selected, as the next line dereferences the pointer.
    ASSERT_NE(form.get<TreeView>(u"Tree").selected(), nullptr);
    EXPECT_EQ(u8(form.get<TreeView>(u"Tree").selected()->text), "A1");
}

TEST(WindowProtocol, AKeyIsPressedWithTheFocusInItsControl)
{
    // The edit makes its own button the default one while it has the focus, so Enter there
    // presses that button and not the form's.
    ProtocolForm form;
    Button &ok = form.add<Button>(u"OkBtn"), &add = form.add<Button>(u"AddBtn");
    ok.isDefault = true;
    int added = 0, closed = 0;
    add.onClick = [&](Control &) { ++added; };
    ok.onClick = [&](Control &) { ++closed; };
    Edit &name = form.get<Edit>(u"NameEdit");
    // The two handlers swap the default button as the focus comes and goes, so which button Enter
    // presses reveals whether the focus had moved before the key was handled.
    name.onEnter = [&](Control &) { ok.isDefault = false, add.isDefault = true; };
    name.onExit = [&](Control &) { ok.isDefault = true, add.isDefault = false; };
    // Key 13 is Enter. The event first moves the focus to NameEdit, onEnter makes AddBtn the
    // default button, and the key then presses it: added is 1 and closed stays 0. With the key
    // handled before the focus moved, OkBtn would still be the default and the counts would be the
    // other way round.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"NameEdit","action":"key","value":{"key":13}})")).status,
              200);
    EXPECT_EQ(form.activeControl(), &name);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(closed, 0);
    // Moving on to Choice runs NameEdit's onExit, which makes OkBtn the default again before Enter
    // is handled, so this time closed goes up.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"Choice","action":"key","value":{"key":13}})")).status,
              200);
    EXPECT_EQ(closed, 1);
    const json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(control(state, "OkBtn")["default"], true);
}

// A source editor, two browser views, a status bar that shows hints and a menu item with a hint.
class ViewsForm : public Form {
public:
    ViewsForm() : Form(nullptr, u"ViewsForm")
    {
        visible = true;
        EditorView &editor = add<EditorView>(u"Source");
        editor.setText(u"<p>a\tb</p>\nline 2");
        editor.font = {u"Courier New", 10, kColourWindowText};
        editor.readOnly = true, editor.wordWrap = false, editor.lineNumbers = editor.lineNumbersBar = true;
        // The two paddings differ so that a mix-up of left and right would show in the expected
        // pair [4,7].
        editor.gutterLeftPadding = 4, editor.gutterRightPadding = 7;
        editor.wrapRulerColumn = 68, editor.specialSymbols = true, editor.syntaxScheme = u"HTML";
        // Left at its defaults as the counterpart to the source editor: same kind of text control,
        // but without editor settings or a font of its own.
        add<Memo>(u"Plain").setText(u"x");
        PageControl &pages = add<PageControl>(u"Pages");
        TabSheet &shown = add<TabSheet>(u"Shown", &pages);
        add<TabSheet>(u"Hidden", &pages);
        // With "Shown" active, the views on it are showing and the one on "Hidden" is not, which
        // decides whether a file is read for the state.
        pages.setActivePage(&shown);
        add<WebView>(u"Preview", &shown);
        add<WebView>(u"Elsewhere", &get<TabSheet>(u"Hidden"));
        // The scheme is in capitals to check that it is still recognised as a web address and that
        // the address is passed on as given.
        add<WebView>(u"Site", &shown).navigate(u"HTTPS://example.org/");
        StatusBar &bar = add<StatusBar>(u"Bar");
        bar.autoHint = true;
        Menu &menu = add<Menu>(u"MainMenu");
        MenuItem &item = add<MenuItem>(u"Refresh", &menu);
        item.hint = u"Refresh the output.", item.enabled = false;
        add<Button>(u"Plain2").hint = u"plain";
    }
};

TEST(WindowProtocol, EditorViewsCarryTheirSettingsAndBrowsersTheirDocuments)
{
    TempDir dir;
    const std::string page = dir.file("page.html");
    // The bytes \xc3\xa9 are "é" in UTF-8. The unnamed stream is destroyed at the end of the
    // statement, which writes out and closes the file before a view reads it.
    std::ofstream(page) << "<title>\xc3\xa9t\xc3\xa9</title>\r\n<p>x\n";
    ViewsForm form;
    form.get<WebView>(u"Preview").navigate(fromUtf8(page));
    // Both views get the same file, so a difference in their documents can come only from the page
    // they are on.
    form.get<WebView>(u"Elsewhere").navigate(fromUtf8(page));
    const json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(state["windowState"], "normal");

    const json &editor = control(state, "Source");
    EXPECT_EQ(editor["text"], "<p>a\tb</p>\nline 2");
    EXPECT_EQ(editor["wordWrap"], false);
    EXPECT_EQ(editor["font"], json::parse(R"({"name":"Courier New","size":10})"));
    // Whole objects are compared, so an additional member would fail as well. ViewsForm sets no
    // tab width; 4 is the editor's default.
    EXPECT_EQ(editor["view"], json::parse(R"({"lineNumbers":true,"gutterPadding":[4,7],"rightMargin":68,
                                              "specialSymbols":true,"tabWidth":4,"syntax":"HTML"})"));
    // A plain memo has no editor settings, and a control on the toolkit's font names none.
    EXPECT_FALSE(control(state, "Plain").contains("view"));
    EXPECT_FALSE(control(state, "Plain").contains("font"));
    EXPECT_EQ(control(state, "Plain")["wordWrap"], true);

    // The showing preview's file as text, lines ended by LF; a hidden page's view reads nothing.
    EXPECT_EQ(control(state, "Preview")["document"], "<title>\xc3\xa9t\xc3\xa9</title>\n<p>x\n");
    // A view of a local file keeps its "document" member even while hidden, though empty; the view
    // of a web address below has no such member.
    EXPECT_EQ(control(state, "Elsewhere")["document"], "");
    EXPECT_EQ(control(state, "Site")["address"], "HTTPS://example.org/");
    EXPECT_FALSE(control(state, "Site").contains("document"));
    // Nothing was written under this name, so the view's file cannot be read and the state has to
    // say so.
    form.get<WebView>(u"Preview").navigate(fromUtf8(dir.file("gone.html")));
    EXPECT_EQ(control(windowState(OpenWindow{&form, nullptr, nullptr}), "Preview")["failed"], true);
}

TEST(WindowProtocol, HintsGoToTheStatusBarAndTheFrontEndsBoundsToTheForm)
{
    ViewsForm form;
    StatusBar &bar = form.get<StatusBar>(u"Bar");
    // A disabled menu item still has its hint shown.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"Refresh","action":"hint"})")).status, 200);
    EXPECT_EQ(u8(bar.text()), "Refresh the output.");
    std::vector<std::string> senders;
    // Once the bar has a handler, the hint's sender goes to it and the bar leaves its own text
    // alone, which is why the earlier hint is still there below.
    bar.onHint = [&](Control &sender) { senders.push_back(u8(sender.name())); };
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"Plain2","action":"hint"})")).status, 200);
    EXPECT_EQ(senders, std::vector<std::string>{"Plain2"});
    EXPECT_EQ(u8(bar.text()), "Refresh the output.");
    // Being hidden makes a control refuse a hint, whereas being disabled did not stop the menu
    // item above.
    form.get<Button>(u"Plain2").visible = false;
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"Plain2","action":"hint"})")).status, 409);

    // An event without a control is meant for the form itself. A negative position is valid, and
    // leaving out "maximized" means a normal window.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"action":"bounds","value":[-5,20,900,700]})")).status, 200);
    EXPECT_EQ(form.bounds, (Bounds{-5, 20, 900, 700}));
    EXPECT_EQ(form.windowState(), WindowState::Normal);
    EXPECT_EQ(
        applyFormEvent(form, json::parse(R"({"action":"bounds","value":[0,0,1920,1080],"maximized":true})")).status,
        200);
    EXPECT_EQ(form.windowState(), WindowState::Maximized);
    EXPECT_EQ(windowState(OpenWindow{&form, nullptr, nullptr})["windowState"], "maximized");
    // Maximising keeps the earlier bounds as the normal ones, so 1920 by 1080 does not replace the
    // size the window returns to.
    EXPECT_EQ(form.normalBounds(), (Bounds{-5, 20, 900, 700}));
    // In order: a width of 0, a missing number, a string among the numbers, a height far too
    // large, and a number where "maximized" needs a boolean. The last has valid bounds, so it is
    // refused for the flag alone.
    const char *bad[] = {
        R"({"action":"bounds","value":[0,0,0,700]})",
        R"({"action":"bounds","value":[0,0,900]})",
        R"({"action":"bounds","value":[0,0,900,"700"]})",
        R"({"action":"bounds","value":[0,0,900,7000000]})",
        R"({"action":"bounds","value":[0,0,900,700],"maximized":1})",
    };
    for (const char *event : bad)
        EXPECT_EQ(applyFormEvent(form, json::parse(event)).status, 400) << event;
    // A refused event must not be applied in part: the last bad one would otherwise have set its
    // bounds before its flag was rejected.
    EXPECT_EQ(form.windowState(), WindowState::Maximized);
    EXPECT_EQ(form.normalBounds(), (Bounds{-5, 20, 900, 700}));
}

TEST(WindowProtocol, TheOptionsDialogShowsItsTreeAndKeepsTheProxyPassword)
{
    ConfigClass config;
    config.http.proxyPassword = u"s3cret";
    TValOptionsForm form(config);
    // The controls are filled from workingCopy, so the password has to be in it before
    // loadOptionsToControls runs.
    form.workingCopy.http.proxyPassword = config.http.proxyPassword;
    // The engine's own proxy, so that its edits are enabled.
    form.workingCopy.http.flags = static_cast<decltype(form.workingCopy.http.flags)>(0x1);
    form.loadOptionsToControls();
    form.visible = true;
    const json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(state.dump().find("s3cret"), std::string::npos);
    size_t nodes = 0;
    // A std::function and not auto, because the lambda calls itself through the captured variable.
    // It counts a node and then its children; node is const, so even a leaf must have a "children"
    // member.
    std::function<void(const json &)> count = [&](const json &list) {
        for (const json &node : list)
            ++nodes, count(node["children"]);
    };
    count(control(state, "ValidatorOptionsTreeView")["nodes"]);
    // The total over all levels of the tree, to be adjusted whenever the dialog gains or loses an
    // entry.
    EXPECT_EQ(nodes, 37u);
    // A typed password reaches the edit like any text.
    EXPECT_EQ(
        applyFormEvent(form, json::parse(R"({"control":"ProxyPasswordEdit","action":"set","value":"n3w"})")).status,
        200);
    // The event sets the edit's text; this call carries it on to workingCopy, where the next line
    // looks for it.
    form.applyControlsToOptions();
    EXPECT_EQ(u8(form.workingCopy.http.proxyPassword), "n3w");
}

TEST(WindowProtocol, APopupEventOpensTheControlsMenuOnIt)
{
    ConfigClass config;
    TValOptionsForm form(config);
    form.flagsSheetShow();
    form.visible = true;
    const json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(control(state, "ProgramFlagsScrollBoxFlag12")["popupMenu"], "FlagPopupMenu");
    EXPECT_FALSE(control(state, "FlagsLabel").contains("popupMenu"));
    const Menu &menu = form.get<Menu>(u"FlagPopupMenu");
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"ProgramFlagsScrollBoxFlag12","action":"popup"})")).status,
              200);
    EXPECT_EQ(menu.popupComponent, form.find(u"ProgramFlagsScrollBoxFlag12"));
    // A control without a popup menu, or a disabled one, refuses; the menu keeps its control.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"FlagsLabel","action":"popup"})")).status, 409);
    form.get<CheckBox>(u"ProgramFlagsScrollBoxFlag13").enabled = false;
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"ProgramFlagsScrollBoxFlag13","action":"popup"})")).status,
              409);
    EXPECT_EQ(menu.popupComponent, form.find(u"ProgramFlagsScrollBoxFlag12"));
    // The page draws the menu open when its count grows, at the control it was opened on.
    EXPECT_EQ(control(windowState(OpenWindow{&form, nullptr, nullptr}), "FlagPopupMenu")["popupCount"], 1);
    EXPECT_EQ(control(windowState(OpenWindow{&form, nullptr, nullptr}), "FlagPopupMenu")["popupAt"],
              "ProgramFlagsScrollBoxFlag12");
}

// What the page needs to lay a form out and to take keys for it: docked sides, colours, the control
// a label names, a number box, a menu's short cut and the control that has the focus.
class LayoutForm : public Form {
public:
    LayoutForm() : Form(nullptr, u"LayoutForm")
    {
        visible = true;
        Panel &side = add<Panel>(u"Side");
        side.align = Align::Right, side.bounds = {0, 0, 185, 400}, side.colour = kColourHighlight;
        Edit &count = add<Edit>(u"CountEdit", &side);
        count.digitsOnly = true, count.setText(u"12");
        Label &label = add<Label>(u"CountLabel", &side);
        // A fixed colour such as maroon is expected as "#800000", whereas the panel's system
        // colour goes out as "system:" and its number.
        label.setText(u"&Count:"), label.focusControl = &count, label.font.colour = kColourMaroon;
        add<Label>(u"Turned").angle = 90;
        add<Label>(u"Link").onClick = [this](Control &) { ++refreshed; };
        add<Button>(u"BrowseBtn", &side).associate = &count;
        Menu &menu = add<Menu>(u"MainMenu");
        MenuItem &refresh = add<MenuItem>(u"Refresh", &menu);
        refresh.shortCutKey = kKeyF5;
        refresh.onClick = [this](Control &) { ++refreshed; };
        MenuItem &save = add<MenuItem>(u"Save", &menu);
        save.shortCutKey = u'S', save.shortCutShift = kCtrlKey;
    }
    // Raised by both the Link label and the Refresh menu item, so the test can add up clicks and
    // short cuts in one number.
    int refreshed = 0;
};

TEST(WindowProtocol, TheStateTellsThePageHowToLayOutAndKeysReachTheForm)
{
    LayoutForm form;
    // Taken once before any event; checks that depend on later changes ask for a new state.
    json state = windowState(OpenWindow{&form, nullptr, nullptr});
    EXPECT_EQ(control(state, "Side")["align"], "right");
    EXPECT_EQ(control(state, "Side")["colour"], "system:13");
    EXPECT_FALSE(control(state, "CountEdit").contains("align"));
    EXPECT_EQ(control(state, "CountEdit")["digitsOnly"], true);
    EXPECT_EQ(control(state, "CountLabel")["focusControl"], "CountEdit");
    EXPECT_EQ(control(state, "CountLabel")["textColour"], "#800000");
    EXPECT_FALSE(control(state, "CountLabel").contains("angle"));
    // A label that acts on a click and names no control is clickable; one that names a control is not.
    EXPECT_EQ(control(state, "Link")["clickable"], true);
    EXPECT_FALSE(control(state, "CountLabel").contains("clickable"));
    EXPECT_FALSE(control(state, "Turned").contains("clickable"));
    // Selecting an edit's whole text is counted, so that the page selects it once each time.
    EXPECT_FALSE(control(state, "CountEdit").contains("selectAll"));
    form.get<Edit>(u"CountEdit").selectAll();
    form.get<Edit>(u"CountEdit").selectAll();
    EXPECT_EQ(control(windowState(OpenWindow{&form, nullptr, nullptr}), "CountEdit")["selectAll"], 2);
    EXPECT_EQ(control(state, "Turned")["angle"], 90);
    EXPECT_EQ(control(state, "BrowseBtn")["associate"], "CountEdit");
    // 116 is the code of F5 and 83 that of "S"; a shift of 0 means no modifier and 2 stands for
    // kCtrlKey.
    EXPECT_EQ(control(state, "Refresh")["shortCut"], json::parse(R"({"key":116,"shift":0})"));
    EXPECT_EQ(control(state, "Save")["shortCut"], json::parse(R"({"key":83,"shift":2})"));
    EXPECT_EQ(state["focus"], "");

    struct Case {
        const char *event;
        int status;
        const char *reason;
    };
    // Order matters: the first key must come while nothing has the focus, and "34" after the
    // refused "abc", so that the final text shows which of them was taken.
    const Case cases[] = {
        // A key where no control has the focus goes to the form: F5 is Refresh's.
        {R"({"action":"key","value":{"key":116}})", 200, ""},
        {R"({"action":"key","value":{"key":"F5"}})", 400, "malformed event"},
        {R"({"control":"CountEdit","action":"set","value":"abc"})", 409, "You can only type a number here."},
        {R"({"control":"CountEdit","action":"set","value":"34"})", 200, ""},
        {R"({"control":"CountEdit","action":"key","value":{"key":116}})", 200, ""},
        {R"({"control":"Link","action":"click"})", 200, ""},
    };
    for (const Case &c : cases) {
        const EventOutcome outcome = applyFormEvent(form, json::parse(c.event));
        EXPECT_EQ(outcome.status, c.status) << c.event;
        EXPECT_EQ(outcome.reason, c.reason) << c.event;
    }
    // One for F5 sent to the form, one for F5 pressed in CountEdit, which has no use for it and
    // lets the menu's short cut act, and one for the click on Link.
    EXPECT_EQ(form.refreshed, 3);
    EXPECT_EQ(u8(form.get<Edit>(u"CountEdit").text()), "34");
    // The click on Link came last, yet the focus is still in the edit: clicking a label does not
    // take it away.
    EXPECT_EQ(windowState(OpenWindow{&form, nullptr, nullptr})["focus"], "CountEdit");
    form.get<Edit>(u"CountEdit").enabled = false;
    // The same "abc" now gets another reason, so the check for a disabled control comes before the
    // check for digits.
    EXPECT_EQ(applyFormEvent(form, json::parse(R"({"control":"CountEdit","action":"set","value":"abc"})")).reason,
              "the control is disabled or hidden");
}

} // namespace
} // namespace vtl::test
