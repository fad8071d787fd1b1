/*
 * Drives forms in two ways and checks what their handlers hear. State is set either straight on a
 * control, or as a user would through userSelect, userSetText and userKey, which can refuse. For
 * modal loops a ScriptedBackEnd is loaded with steps and put in charge by a FormsBackEndScope;
 * showModal then plays the steps in order until something ends the loop. Handlers write to a list
 * or a counter, so a comparison shows which ran and in what order. Steps are queued before
 * showModal, and problems() is read after it, being empty when the script went through as written.
 */
#include "core/Exception.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/WindowUtils.h"
#include "platform/settings/RegistrySettings.h"
#include "support/TestUtil.h"

#include <fstream>

namespace vtl::test {
namespace {

// A form whose handlers count what they were told.
struct CountingForm : Form {
    // One list shared by the handlers, so that comparing it checks the order across controls as
    // well as the calls themselves.
    std::vector<std::string> heard;
    CheckBox &box = add<CheckBox>(u"Box");
    RadioGroup &group = add<RadioGroup>(u"Group");
    TreeView &tree = add<TreeView>(u"Tree");
    ListView &list = add<ListView>(u"List");
    ComboBox &combo = add<ComboBox>(u"Combo");
    PageControl &pages = add<PageControl>(u"Pages");
    // The sheets take the address of pages as their parent. Members are initialised in the order
    // they are declared, so pages has to stay above both sheets.
    TabSheet &first = add<TabSheet>(u"First", &pages);
    TabSheet &second = add<TabSheet>(u"Second", &pages);
    Button &ok = add<Button>(u"OKBtn");
    Button &cancel = add<Button>(u"CancelBtn");
    Edit &edit = add<Edit>(u"Edit");

    CountingForm()
    {
        setText(u"Counting");
        // The handlers capture this and read the control's state when they run, so an entry shows
        // the new state, not the old one. A copied form would still report to the original's list.
        box.onClick = [this](Control &) { heard.push_back(box.checked() ? "box on" : "box off"); };
        group.items = {u"a", u"b"};
        group.onClick = [this](Control &) { heard.push_back("group " + std::to_string(group.itemIndex())); };
        tree.addRoot(u"root").add(u"leaf");
        tree.onChange = [this](Control &) { heard.push_back("node " + u8(tree.selected()->text)); };
        list.rows = {{{u"r0"}}, {{u"r1"}}};
        list.onSelectItem = [this](ListView &, int32_t row, bool selected) {
            heard.push_back("row " + std::to_string(row) + (selected ? " on" : " off"));
        };
        combo.items = {u"x", u"y"};
        combo.onSelect = [this](Control &) { heard.push_back("combo " + u8(combo.text())); };
        pages.onChange = [this](Control &) { heard.push_back("page " + std::to_string(pages.activePageIndex())); };
        ok.modalResult = kModalOk, ok.isDefault = true;
        ok.onClick = [this](Control &) { heard.push_back("ok"); };
        // Cancel has no handler on purpose of the comparisons: pressing it shows up in the result
        // of showModal and leaves heard alone.
        cancel.modalResult = kModalCancel, cancel.isCancel = true;
    }
};

TEST(Form, StateSetFromCodeRunsAHandlerOnlyWhereTheToolkitDoes)
{
    CountingForm f;
    // Setting a value the control already has is silent, so three calls give two entries, "box on"
    // and "box off".
    f.box.setChecked(true);
    f.box.setChecked(true);
    f.box.setChecked(false);
    f.group.setItemIndex(1);
    f.group.setItemIndex(1);
    // Clearing the group's choice with -1 adds no entry: "group 1" is the one thing heard from the
    // group.
    f.group.setItemIndex(-1);
    f.tree.setSelected(f.tree.roots()[0]->children()[0].get());
    f.tree.setSelected(f.tree.roots()[0]->children()[0].get());
    f.list.setItemIndex(0);
    // Moving the list's selection from row 0 to row 1 is two events, the old row going off before
    // the new one comes on.
    f.list.setItemIndex(1);
    // None of these run a handler from code.
    f.combo.setItemIndex(1);
    f.pages.setActivePage(&f.second);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"box on", "box off", "group 1", "node leaf", "row 0 on", "row 0 off",
                                                 "row 1 on"}));
    EXPECT_EQ(u8(f.combo.text()), "y");

    // The user's choices run them.
    f.heard.clear();
    f.visible = true;
    // Code chose "y" above without a sound; the same kind of change made as the user runs
    // onSelect, and the handler already sees the new text "x".
    EXPECT_TRUE(userSelect(f.combo, 0));
    EXPECT_TRUE(userSelect(f.pages, 0));
    // The combo has two items, so index 5 is refused. The hidden tab below is refused too, though
    // its index 1 exists, and neither refusal reaches a handler.
    EXPECT_FALSE(userSelect(f.combo, 5));
    f.second.tabVisible = false;
    EXPECT_FALSE(userSelect(f.pages, 1));
    EXPECT_EQ(f.heard, (std::vector<std::string>{"combo x", "page 0"}));
}

TEST(Form, RadioButtonsOfOneParentExcludeEachOther)
{
    Form f;
    Panel &panel = f.add<Panel>(u"Panel");
    RadioButton &a = f.add<RadioButton>(u"A", &panel);
    RadioButton &b = f.add<RadioButton>(u"B", &panel);
    // Has the form itself as its parent, not the panel, which puts it in a different group from A
    // and B.
    RadioButton &other = f.add<RadioButton>(u"Other");
    int clicks = 0;
    b.onClick = [&](Control &) { ++clicks; };
    a.setChecked(true);
    other.setChecked(true);
    // Checking B clears A, its sibling, but leaves Other alone. The repeated call changes nothing,
    // so the click count stays at 1.
    b.setChecked(true);
    b.setChecked(true);
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(other.checked());
    EXPECT_EQ(clicks, 1);
}

TEST(Form, AButtonsModalResultEndsTheLoopAfterItsHandler)
{
    CountingForm f;
    ScriptedBackEnd script;
    // The steps run in this order inside showModal. The click runs the "ok" handler first, and
    // then the button's modalResult becomes the return value.
    script.check(u"Box", true).setText(u"Edit", u"typed").click(u"OKBtn");
    {
        FormsBackEndScope scope(script);
        EXPECT_EQ(f.showModal(), kModalOk);
    }
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"box on", "ok"}));
    EXPECT_EQ(u8(f.edit.text()), "typed");
    EXPECT_FALSE(f.visible);

    // Esc presses the cancel button, Enter the default one; the close box is Cancel.
    struct Case {
        std::function<void(ScriptedBackEnd &)> steps;
        int32_t result;
    };
    const Case cases[] = {
        {[](ScriptedBackEnd &s) { s.pressKey(u"Edit", kKeyEscape); }, kModalCancel},
        {[](ScriptedBackEnd &s) { s.pressKey(u"Edit", kKeyEnter); }, kModalOk},
        {[](ScriptedBackEnd &s) { s.closeWindow(); }, kModalCancel},
    };
    // The same form is shown again for each case, so a result left over from one showing must not
    // end the next. Each case gets its own script, since steps are used up.
    for (const Case &c : cases) {
        ScriptedBackEnd s;
        c.steps(s);
        FormsBackEndScope scope(s);
        EXPECT_EQ(f.showModal(), c.result);
        EXPECT_EQ(s.problems(), "");
    }
}

TEST(Form, CloseQueryAndOnCloseCanKeepTheFormOpen)
{
    Form f;
    f.setText(u"Guarded");
    int asked = 0;
    // The first request gives 1 > 1, so the form stays open; the second gives 2 > 1 and lets it
    // close. That is why the script closes the window twice.
    f.onCloseQuery = [&](Form &, bool &canClose) { canClose = ++asked > 1; };
    std::vector<std::string> events;
    f.onClose = [&](Form &, CloseAction &) { events.push_back("close"); };
    f.onHide = [&](Control &) { events.push_back("hide"); };
    ScriptedBackEnd script;
    script.closeWindow().closeWindow();
    FormsBackEndScope scope(script);
    EXPECT_EQ(f.showModal(), kModalCancel);
    EXPECT_EQ(asked, 2);
    // The refused attempt left no trace here: onClose ran once, after the query had agreed, and
    // onHide came after it.
    EXPECT_EQ(events, (std::vector<std::string>{"close", "hide"}));
    EXPECT_EQ(script.problems(), "");
}

TEST(Form, UserActionsRespectTheControlsState)
{
    Form f;
    f.visible = true;
    Panel &panel = f.add<Panel>(u"Panel");
    Edit &edit = f.add<Edit>(u"Edit", &panel);
    edit.maxLength = 4;
    // Text over maxLength is cut to fit and still accepted, so six letters become "abcd".
    EXPECT_TRUE(userSetText(edit, u"abcdef"));
    EXPECT_EQ(u8(edit.text()), "abcd");
    edit.digitsOnly = true;
    // With digitsOnly a single wrong character refuses the whole text; "12a" is not reduced to
    // "12".
    EXPECT_FALSE(userSetText(edit, u"12a"));
    EXPECT_TRUE(userSetText(edit, u"12"));
    // Disabling the parent is enough to shut the edit off: typing is refused, canFocus turns false
    // and setFocus throws, while the text "12" stays.
    panel.enabled = false;
    EXPECT_FALSE(userSetText(edit, u"34"));
    EXPECT_FALSE(edit.canFocus());
    EXPECT_THROW(edit.setFocus(), Exception);
    EXPECT_EQ(u8(edit.text()), "12");
}

// A control moved in the creation order keeps its parent and children; moving a control of another
// form, or a control after itself, is refused.
TEST(Form, PlaceAfterMovesOneControlInTheOrder)
{
    Form f, other;
    Panel &panel = f.add<Panel>(u"Panel");
    f.add<Edit>(u"A", &panel);
    f.add<Label>(u"B", &panel);
    f.add<CheckBox>(u"C", &panel);
    Button &outside = f.add<Button>(u"D");
    // Writes the controls in the form's order. One that lies directly on the form is given by its
    // name, others as name<parent, so a lost or changed parent would show as well as a wrong
    // place.
    const auto names = [&f] {
        std::string list;
        for (const auto &c : f.controls())
            list += u8(c->name()) + (c->parent() == &f ? "" : "<" + u8(c->parent()->name())) + " ";
        return list;
    };
    // A leaves its place between Panel and B and is put right behind C, so Panel A B C D becomes
    // Panel B C A D.
    f.placeAfter(f.get<Control>(u"A"), f.get<Control>(u"C"));
    EXPECT_EQ(names(), "Panel B<Panel C<Panel A<Panel D ");
    f.placeAfter(f.get<Control>(u"C"), outside);
    EXPECT_EQ(names(), "Panel B<Panel A<Panel D C<Panel ");
    // The panel now comes after its own children in the order. They keep it as their parent and do
    // not move along with it.
    f.placeAfter(panel, f.get<Control>(u"C"));
    EXPECT_EQ(names(), "B<Panel A<Panel D C<Panel Panel ");
    EXPECT_EQ(f.childrenOf(panel).size(), 3u);
    EXPECT_THROW(f.placeAfter(outside, outside), Exception);
    EXPECT_THROW(f.placeAfter(other.add<Button>(u"E"), outside), Exception);
    EXPECT_EQ(names(), "B<Panel A<Panel D C<Panel Panel ");
}

TEST(Form, FocusMovesWithEnterAndExit)
{
    Form f;
    f.visible = true;
    Panel &panel = f.add<Panel>(u"Panel");
    Memo &inside = f.add<Memo>(u"Inside", &panel);
    Edit &outside = f.add<Edit>(u"Outside");
    std::vector<std::string> heard;
    panel.onExit = [&](Control &) { heard.push_back("panel exit"); };
    inside.onEnter = [&](Control &) { heard.push_back("inside enter"); };
    inside.onExit = [&](Control &) { heard.push_back("inside exit"); };
    setFocusIfPossible(&inside);
    setFocusIfPossible(&outside);
    // Leaving the memo for an edit outside the panel also leaves the panel, and the inner control
    // hears of it first.
    EXPECT_EQ(heard, (std::vector<std::string>{"inside enter", "inside exit", "panel exit"}));
    EXPECT_EQ(f.activeControl(), &outside);
    // While the application is ending, setFocusIfPossible leaves the focus where it is. The flag
    // is not tied to this form, so it has to be reset before other tests run.
    setApplicationTerminating(true);
    setFocusIfPossible(&inside);
    setApplicationTerminating(false);
    EXPECT_EQ(f.activeControl(), &outside);
}

// Alt and a letter, as the toolkit's dialog character: the first control in tab order on the page
// shown whose caption underlines it. A label focuses its box, a button is pressed, a check box takes
// the focus and is pressed, a group box gives the focus to its first control; a caption's "&&" is
// no accelerator, nor are controls of a page not shown. F1 is the form's help.
TEST(Form, AltAndALetterGoToTheControlWhoseCaptionMarksIt)
{
    Form f;
    f.visible = true;
    PageControl &pages = f.add<PageControl>(u"Pages");
    TabSheet &shown = f.add<TabSheet>(u"Shown", &pages);
    TabSheet &other = f.add<TabSheet>(u"Other", &pages);
    pages.setActivePage(&shown);
    // Comes before the label in creation order and marks M, but lies on the page that is not
    // shown. The press of M further down must therefore find nothing.
    f.add<Button>(u"Hidden", &other).setText(u"&Maximum");
    Label &label = f.add<Label>(u"MaxLabel", &shown);
    label.setText(u"Ma&ximum errors:");
    Edit &errors = f.add<Edit>(u"MaxErrors", &shown);
    label.focusControl = &errors;
    CheckBox &box = f.add<CheckBox>(u"Warnings", &shown);
    box.setText(u"&Warning messages");
    GroupBox &group = f.add<GroupBox>(u"Group", &shown);
    group.setText(u"&Group");
    Edit &first = f.add<Edit>(u"First", &group);
    Button &help = f.add<Button>(u"Help");
    help.setText(u"Save && &Help");
    int pressed = 0, helped = 0;
    help.onClick = [&](Control &) { ++pressed; };
    f.onHelp = [&](Control &) { ++helped; };
    Edit &typing = f.add<Edit>(u"Typing");
    typing.setFocus();

    EXPECT_EQ(acceleratorOf(u"Save && &Help"), u'H');
    EXPECT_EQ(acceleratorOf(u"Tom && Jerry"), 0);
    EXPECT_TRUE(userKey(typing, 'X', kAltKey));
    EXPECT_EQ(f.activeControl(), &errors);
    // Of the presses below, X, W and G move the focus and H does not, so the count goes from 1
    // here to 3 at the end.
    EXPECT_EQ(f.focusAsked, 1u);
    EXPECT_TRUE(userKey(errors, 'W', kAltKey));
    EXPECT_EQ(f.activeControl(), &box);
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(userKey(box, 'G', kAltKey));
    EXPECT_EQ(f.activeControl(), &first);
    EXPECT_TRUE(userKey(first, 'H', kAltKey));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(f.activeControl(), &first) << "a button pressed so keeps the focus where it was";
    EXPECT_FALSE(pressAccelerator(f, u'M')) << "the button of the page not shown";
    EXPECT_FALSE(pressAccelerator(f, u'S')) << "&& is an ampersand";
    EXPECT_TRUE(userKey(first, kKeyF1, 0));
    EXPECT_EQ(helped, 1);
    EXPECT_EQ(f.focusAsked, 3u);
}

TEST(Form, HeadlessFormsAreNotShownAndWindowsNestToTheLimit)
{
    int shows = 0;
    {
        Form f;
        f.onShow = [&](Control &) { ++shows; };
        // No back end is in place here, so showModal returns Cancel at once and onShow does not
        // run.
        EXPECT_EQ(f.showModal(), kModalCancel);
        EXPECT_EQ(shows, 0);
    }

    // Each window's only step opens the next one.
    struct Chain : Form {
        explicit Chain(int &shows) : shows(shows)
        {
            // The constructor's parameter hides the member of the same name, and this-> reaches
            // the member. The lambda would otherwise name a parameter that is gone by the time the
            // window is shown.
            onShow = [this](Control &) { ++this->shows; };
        }
        int &shows;
    };
    ScriptedBackEnd script;
    std::function<bool(Form &)> openNext = [&](Form &) {
        Chain next(shows);
        next.showModal();
        return true;
    };
    // There is one step for each window that can open. The step of the last permitted window tries
    // to open one more, which is turned away before its onShow, so the count stops at the limit.
    for (size_t i = 0; i < kMaxModalDepth; ++i)
        script.act(u"open another", openNext);
    FormsBackEndScope scope(script);
    Chain first(shows);
    first.showModal();
    EXPECT_EQ(size_t(shows), kMaxModalDepth);
    EXPECT_TRUE(openWindows().empty());
}

TEST(Form, PostedActionsRunInTheLoopAndGoWithTheirForm)
{
    int ran = 0;
    {
        Form gone;
        // This form is destroyed with its action still waiting. Had the action run all the same,
        // the total would be 11 and not 10.
        gone.post([&] { ++ran; });
    }
    Form f;
    f.post([&] { ran += 10; });
    ScriptedBackEnd script;
    // The step looks at the total from inside the loop, which shows that the posted action ran
    // before the window was closed.
    script.act(u"see the post", [&](Form &) { return ran == 10; }).closeWindow();
    FormsBackEndScope scope(script);
    f.showModal();
    EXPECT_EQ(ran, 10);
    EXPECT_EQ(script.problems(), "");
}

TEST(Form, ScriptProblemsAreReported)
{
    Form f;
    f.setText(u"Lonely");
    ScriptedBackEnd script;
    // Two steps that cannot be carried out: the form has no such control, and no dialog ever opens
    // to be answered. The first is noted and passed over; the second stops the window, which ends
    // with Cancel, and is listed again as unused.
    script.click(u"Nothing").answer(u"Never", IDOK);
    {
        FormsBackEndScope scope(script);
        EXPECT_EQ(f.showModal(), kModalCancel);
    }
    EXPECT_EQ(script.problems(), "Form has no control Nothing\n"
                                 "window \"Lonely\": the next step is an answer to \"Never\"\n"
                                 "unused step: an answer to \"Never\"\n");
}

TEST(Form, ChoosersTakeTheDefaultExtensionAndHonourMustExist)
{
    TempDir dir;
    FileDialog save(FileDialog::Kind::Save);
    save.defaultExt = u"veo";
    FileDialog open;
    open.mustExist = true;
    ScriptedBackEnd script;
    // One entry for each execute below, in the same order. "options" has no extension and gets
    // ".veo"; "missing.txt" does not exist, so the open chooser with mustExist gives false; the
    // last chooser is cancelled.
    script.choose(fromUtf8(dir.file("options"))).choose(fromUtf8(dir.file("missing.txt"))).cancelChooser();
    FormsBackEndScope scope(script);
    EXPECT_TRUE(save.execute());
    EXPECT_EQ(u8(save.fileName), dir.file("options.veo"));
    EXPECT_FALSE(open.execute());
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(script.problems(), "");
}

// A save chooser that would replace a file asks first (Enter keeps the file); No brings the chooser
// back. A name without a folder lies in the folder the chooser shows: the folder of its current
// value, else the settings folder.
TEST(Form, ASaveChooserAsksBeforeItReplacesAndBareNamesLieInItsFolder)
{
    TempDir dir;
    std::ofstream(dir.file("notes.cfg")) << "text";
    FileDialog save(FileDialog::Kind::Save);
    save.defaultExt = u"cfg";
    save.overwritePrompt = true;
    save.fileName = fromUtf8(dir.file("start.cfg"));
    ScriptedBackEnd script;
    // The first execute uses up this whole line: "notes" becomes notes.cfg, which exists, the
    // answer No reopens the chooser, and "other" is then taken without a question.
    script.choose(u"notes").answer(u"Vantrel: Replace File?", IDNO).choose(u"other");
    script.choose(u"notes.cfg").answer(u"Vantrel: Replace File?", IDYES);
    script.choose(u"bare.cfg");
    FormsBackEndScope scope(script);
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(u8(save.fileName), dir.file("other.cfg"));
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(u8(script.dialogs()[0].request.text),
              "The file \"" + dir.file("notes.cfg") + "\" already exists.\n\nDo you want to replace it?");
    EXPECT_EQ(script.dialogs()[0].request.defaultButton, IDNO);
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(u8(save.fileName), dir.file("notes.cfg"));

    FileDialog fresh(FileDialog::Kind::Save);
    fresh.overwritePrompt = true;
    ASSERT_TRUE(fresh.execute());
    EXPECT_EQ(u8(fresh.initialDir), registrySettingsFolder());
    EXPECT_EQ(u8(fresh.fileName), registrySettingsFolder() + "/bare.cfg");
    // Still the two questions from before: bare.cfg was accepted without one.
    EXPECT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(script.problems(), "");
}

} // namespace
} // namespace vtl::test
