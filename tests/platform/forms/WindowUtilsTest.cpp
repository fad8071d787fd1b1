/*
 * Checks window placement, desktop fitting, scaling, drop-down tables, file choosers, tree lookups
 * and message waits against worked-out numbers. A placement travels as comma-separated text, which
 * saving rewrites in place and restoring reads back into a form. The screen and the clock are
 * shared settings that a test replaces for itself: the fixture resets the screen after each test,
 * while the clock is put back by hand.
 */
#include "core/Exception.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/WindowUtils.h"
#include "support/TestUtil.h"

namespace vtl::test {
namespace {

// A screen of its own for each test.
class WindowUtils : public ::testing::Test {
protected:
    // Without this the 144 pixels per inch or the desktop left of zero set below would carry over
    // and change numbers that count on 1920 by 1080 at 96.
    void TearDown() override { setScreenInfo(ScreenInfo{}); }
};

std::string placementAfterSaving(const Form &form, const char16_t *before, uint32_t flags = 0)
{
    StrStoreW text(before);
    EXPECT_TRUE(saveFormPlacement(text, &form, flags));
    return u8(text);
}

TEST_F(WindowUtils, PlacementTextsAreWrittenAndApplied)
{
    Form f;
    f.setBounds(120, 80, 800, 600);
    EXPECT_EQ(placementAfterSaving(f, u""), "1,6,120,80,800,600,0,96,");
    EXPECT_EQ(placementAfterSaving(f, u"", kKeepStoredPosition), "1,6,-1,-1,800,600,0,96,");
    // Values past the six stay; a broken text keeps what was read before its fault.
    EXPECT_EQ(placementAfterSaving(f, u"1,7,1,2,3,4,5,6,77,"), "1,7,120,80,800,600,0,96,77,");
    EXPECT_EQ(placementAfterSaving(f, u"1,6,5,6,x"), "1,6,120,80,800,600,0,96,");
    f.setWindowState(WindowState::Minimized);
    EXPECT_EQ(placementAfterSaving(f, u""), "1,6,-1,-1,-1,-1,0,96,");
    f.setWindowState(WindowState::Maximized);
    EXPECT_EQ(placementAfterSaving(f, u""), "1,6,120,80,800,600,1,96,");

    struct Case {
        const char16_t *text;
        bool applied;
    };
    // Four values are enough; state and pixels per inch may be absent. A count of 5 with four
    // values, a first number of 2, three values or no text is refused, and the form then keeps its
    // bounds.
    for (const Case c : {Case{u"1,4,10,20,300,200,", true}, Case{u"1,5,10,20,300,200,", false},
                         Case{u"2,4,10,20,300,200,", false}, Case{u"1,3,10,20,300,", false}, Case{u"", false}}) {
        Form g;
        g.setBounds(1, 2, 3, 4);
        EXPECT_EQ(applyFormPlacementText(StrStoreW(c.text), &g), c.applied) << u8(c.text);
        EXPECT_EQ(g.bounds, (c.applied ? Bounds{10, 20, 300, 200} : Bounds{1, 2, 3, 4}));
    }

    // Restored maximized: the stored rectangle is the normal one.
    Form m;
    ASSERT_TRUE(restoreFormPlacement(StrStoreW(u"1,6,30,40,500,400,1,96,"), &m));
    EXPECT_EQ(m.windowState(), WindowState::Maximized);
    EXPECT_EQ(m.normalBounds(), (Bounds{30, 40, 500, 400}));
    m.setWindowState(WindowState::Normal);
    EXPECT_EQ(m.bounds, (Bounds{30, 40, 500, 400}));

    // A text that cannot be applied centres the form instead.
    Form owner;
    Form owned(&owner);
    EXPECT_FALSE(restoreFormPlacement(StrStoreW(u"junk"), &owned));
    EXPECT_EQ(owned.position, FormPosition::OwnerFormCenter);
    EXPECT_FALSE(restoreFormPlacement(StrStoreW(u""), &owner));
    EXPECT_EQ(owner.position, FormPosition::MainFormCenter);
}

TEST_F(WindowUtils, PositionsAreFittedToTheDesktop)
{
    struct Case {
        int32_t left, top, width, height;
        int32_t fittedLeft, fittedTop;
    };
    // The desktop is 1920 by 1080. A window running over the right or bottom edge stays put while
    // more than 50 pixels of it remain: at 1869, 51 do; at 1870 only 50, so it moves to 1920 - 100
    // = 1820. Negative positions become 0 here.
    const Case cases[] = {
        {5000, 100, 800, 600, 1120, 100},   {100, -30, 800, 600, 100, 0},   {-10, 1030, 800, 600, 0, 480},
        {1869, 1029, 100, 100, 1869, 1029}, {1870, 10, 100, 100, 1820, 10}, {10, 10, 10, 10, 10, 10},
    };
    for (const Case &c : cases) {
        int32_t left = c.left, top = c.top;
        const bool changed = fitPositionToDesktop(left, top, c.width, c.height);
        EXPECT_EQ(changed, left != c.left || top != c.top);
        EXPECT_EQ(left, c.fittedLeft) << c.left << "," << c.top;
        EXPECT_EQ(top, c.fittedTop) << c.left << "," << c.top;
    }
    Form f;
    f.setBounds(10, 10, 640, 480);
    // No value for top and -1 for width keep what the form has; 5000 is fitted to 1920 - 640 =
    // 1280.
    setFormBoundsOnDesktop(&f, 5000, std::nullopt, -1, 300);
    EXPECT_EQ(f.bounds, (Bounds{1280, 10, 640, 300}));
    setScreenInfo({{-1920, 0, 1920, 1080}, 96});
    // Here the desktop begins at -1920, so a negative position lies on it and must not be moved.
    int32_t left = -1920, top = 0;
    EXPECT_FALSE(fitPositionToDesktop(left, top, 100, 100));
}

TEST_F(WindowUtils, ScalingFollowsThePixelsPerInch)
{
    Form normal;
    EXPECT_FALSE(isDpiScaled(&normal));
    EXPECT_EQ(scaleByMonitorDpi(&normal, -7), -7);
    EXPECT_EQ(scaleByMonitorDpi(nullptr, 9), 9);
    setScreenInfo({{0, 0, 1920, 1080}, 144});
    Form large;
    EXPECT_TRUE(isDpiScaled(&large));
    EXPECT_EQ(scaleByMonitorDpi(&large, 10), 15);
    EXPECT_EQ(scaleByMonitorDpi(&large, -3), -4);
    large.pixelsPerInch = 120;
    EXPECT_EQ(scaleByMonitorDpi(&large, 9), 11);
    // The saved number is the form's own 120, not the 144 of the screen.
    EXPECT_EQ(placementAfterSaving(large, u""), "1,6,0,0,0,0,0,120,");
}

TEST_F(WindowUtils, TablesFillAndReadDropDowns)
{
    // The row with empty text ends the table: it is not listed, and its value 0 is not found. Two
    // rows share the value 3; filling selects the later one, index 2, while getTableTextForValue
    // gives the first.
    static constexpr TextValueRow kTable[] = {{u"One", 1}, {u"Three", 3}, {u"Again three", 3}, {u"", 0}};
    Form f;
    ComboBox &combo = f.add<ComboBox>(u"Combo");
    fillComboBoxFromTable(&combo, kTable, -1, 3);
    EXPECT_EQ(combo.items.size(), 3u);
    EXPECT_EQ(combo.itemIndex(), 2);
    EXPECT_EQ(getTableValueForControlText(&combo, kTable, -9), 3);
    fillComboBoxFromTable(&combo, kTable, 7, 3);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(getTableValueForControlText(&combo, kTable, -9), -9);
    Edit &edit = f.add<Edit>(u"Edit");
    edit.setText(u"one");
    EXPECT_EQ(getTableValueForControlText(&edit, kTable, -9), -9);
    EXPECT_EQ(getTableValueForControlText(nullptr, kTable, -9), -9);
    EXPECT_EQ(u8(getTableTextForValue(kTable, 3)), "Three");
    EXPECT_EQ(getTableTextForValue(kTable, 0), nullptr);
}

TEST_F(WindowUtils, ChoosersArePreparedFromAPath)
{
    struct Case {
        const char16_t *path;
        uint32_t flags;
        const char *file, *folder;
    };
    // The semicolon is cut before the path is split, or -q would end up in the file name.
    // kNoFileName keeps the old name, except that an empty path clears it, and a bare name also
    // serves as the folder.
    const Case cases[] = {
        {u"/opt/tools/tidy;-q", kCutAtSemicolon, "tidy", "/opt/tools"},
        {u"/opt/tools/tidy;-q", 0, "tidy;-q", "/opt/tools"},
        {u"/opt/tools/tidy", kNoFileName, "kept", "/opt/tools"},
        {u"tidy", 0, "tidy", "tidy"},
        {u"", kNoFileName, "", ""},
    };
    for (const Case &c : cases) {
        FileDialog dialog;
        dialog.fileName = u"kept";
        setOpenDialogFileName(&dialog, StrStoreW(c.path), c.flags);
        EXPECT_EQ(u8(dialog.fileName), c.file) << u8(c.path);
        EXPECT_EQ(u8(dialog.initialDir), c.folder) << u8(c.path);
    }
    FileDialog folder(FileDialog::Kind::Folder);
    setOpenDialogFileName(&folder, StrStoreW(u"/a/b"), 0);
    EXPECT_EQ(u8(folder.fileName), "");
}

TEST_F(WindowUtils, TreeNodesAreFoundByTheirText)
{
    Form f;
    TreeView &tree = f.add<TreeView>(u"Tree");
    TreeNode &root = tree.addRoot(u"Validator Engine");
    TreeNode &access = root.add(u"Accessibility");
    TreeNode &section = access.add(u"Section 508");
    root.add(u"Ünïcode");
    tree.addRoot(u"section 508");
    StrStoreW path;
    EXPECT_EQ(u8(getTreeNodePath(path, &section)), "Validator Engine > Accessibility > Section 508");
    EXPECT_EQ(u8(getTreeNodePath(path, nullptr)), "");

    // The search goes down into the first root before it looks at the second, so the nested node
    // wins; with kExactText its capital S rules it out. Only ASCII letters are matched regardless
    // of case, hence no hit for the accented name.
    EXPECT_EQ(findTreeNodeByText(&tree, u"SECTION 508", 0), &section);
    EXPECT_EQ(findTreeNodeByText(&tree, u"section 508", kExactText), tree.roots()[1].get());
    EXPECT_EQ(findTreeNodeByText(&tree, u"üNïCODE", 0), nullptr);
    EXPECT_EQ(findTreeNodeByText(nullptr, u"x", 0), nullptr);

    EXPECT_TRUE(setTreeNodeEnabledByText(&tree, u"accessibility", false));
    EXPECT_FALSE(access.enabled);
    EXPECT_FALSE(setTreeNodeEnabledByText(&tree, u"none", false));
    int changes = 0;
    tree.onChange = [&](Control &) { ++changes; };
    EXPECT_EQ(selectTreeNodeByText(&tree, u"Section 508"), &section);
    EXPECT_TRUE(access.expanded && root.expanded);
    EXPECT_EQ(tree.selected(), &section);
    EXPECT_EQ(changes, 1);

    Panel &panel = f.add<Panel>(u"TopPanel");
    Label &label = f.add<Label>(u"VEOTopLabel");
    StrStoreW heading;
    showOptionPageHeading(&panel, &label, heading, &section, kPageDeprecated);
    EXPECT_EQ(u8(label.text()), "Validator Engine > Accessibility > Section 508 (Deprecated)");
    EXPECT_EQ(panel.colour, kColourMaroon);
    EXPECT_EQ(label.font.colour, kColourWhite);
    heading.setString(u"Please select an options page");
    showOptionPageHeading(&panel, &label, heading, &section, kHeadingAsGiven);
    EXPECT_EQ(u8(label.text()), "Please select an options page");
    EXPECT_EQ(panel.colour, kColourHighlight);
}

TEST_F(WindowUtils, AssignIfDifferent)
{
    StrStoreW target;
    EXPECT_FALSE(assignIfDifferent(target, u""));
    EXPECT_TRUE(assignIfDifferent(target, u"a"));
    EXPECT_FALSE(assignIfDifferent(target, u"a"));
    EXPECT_EQ(u8(target), "a");
}

// Time passes only when waited for.
struct SteppingClock : FormsClock {
    uint64_t now = 1000;
    std::vector<uint32_t> waits;
    uint64_t nowMs() override { return now; }
    void waitMs(uint32_t ms) override { waits.push_back(ms), now += ms; }
};

TEST_F(WindowUtils, TheBrowserWaitEndsWhenReadyOrAfterTwoSeconds)
{
    SteppingClock clock;
    FormsClock *previous = setFormsClock(&clock);
    Form f;
    WebView *browser = &f.add<WebView>(u"Browser");
    EXPECT_FALSE(waitForWebBrowserReady(browser));
    EXPECT_EQ(clock.waits, (std::vector<uint32_t>{500, 500, 500, 500}));

    // A posted navigation completes it during the wait.
    clock.waits.clear();
    // Posting only queues the call; it runs when the wait processes messages, so one pause is
    // enough.
    f.post([&] { browser->navigate(u"/tmp/preview.html"); });
    EXPECT_TRUE(waitForWebBrowserReady(browser));
    EXPECT_EQ(clock.waits.size(), 1u);
    EXPECT_TRUE(waitForWebBrowserReady(browser));
    WebView *none = nullptr;
    EXPECT_FALSE(waitForWebBrowserReady(none));
    // A browser that goes away while messages are processed is not ready.
    browser->content.clear();
    f.post([&] { browser = nullptr; });
    EXPECT_FALSE(waitForWebBrowserReady(browser));
    // The clock is a local object, so it must be out of use before the test returns; EXPECT checks
    // do not leave early.
    setFormsClock(previous);
}

TEST_F(WindowUtils, ProcessingMessagesRaisesTheirErrorsWithItsCode)
{
    Form f;
    // Nothing is thrown here, only when the message is processed. The error then carries a code
    // and the type name before the original text.
    f.post([] { throw Exception(u"broken"); });
    try {
        processPendingMessages();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012113001: Exception: broken");
    }
}

} // namespace
} // namespace vtl::test
