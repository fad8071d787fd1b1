/*
 * Drives a list editor and a tip window with scripted input, and calls the memo, font and
 * name-value helpers directly. A script's steps are queued first, FormsBackEndScope then puts it
 * in charge, and only after that is the form shown; texts, windows and dialogs are compared
 * afterwards. What an open window holds is read by steps that run inside it. The tip placement and
 * the font lookup outlive a single call, so the tests put them back.
 */
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/MemoFont.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/TQzListEditorForm.h"
#include "platform/forms/TQzTipForm.h"
#include "support/TestUtil.h"

#include <cstdio>
#include <set>

namespace vtl::test {
namespace {

// An edit that counts how often its text is set.
struct CountingEdit : Edit {
    using Edit::Edit;
    // Counts first and then passes the text on, so setting an equal text counts as well; comparing
    // texts alone could not show that.
    void setText(std::u16string_view text) override { ++writes, Edit::setText(text); }
    int writes = 0;
};

// The list editor over an edit, run by a script.
struct ListEditing {
    Form owner;
    CountingEdit &edit = owner.add<CountingEdit>(u"Filters");
    // Starts empty and is filled by the call in run(), which takes it by reference. Declared last,
    // it is destroyed first, while owner and its edit still exist.
    std::unique_ptr<TQzListEditorForm> editor;

    std::string run(const char16_t *text, ScriptedBackEnd &script, char16_t separator = u';')
    {
        edit.setText(text);
        // Setting the starting text counted as a write, so the counter restarts here and then
        // holds only the writes of the editor.
        edit.writes = 0;
        FormsBackEndScope scope(script);
        editControlTextInListEditor(&owner, editor, &edit, separator);
        EXPECT_EQ(script.problems(), "");
        return u8(edit.text());
    }
    std::vector<std::string> shownLines() const
    {
        std::vector<std::string> lines;
        for (const std::u16string &line : editor->Memo1.lines)
            lines.push_back(u8(line));
        return lines;
    }
};

TEST(ListEditor, ShowsOneItemPerLineAndJoinsTheTrimmedLines)
{
    ListEditing e;
    std::vector<std::string> shown;
    ScriptedBackEnd script;
    // The step copies the lines while the window is open, before OK; the comma expression then
    // returns true. The empty items of a;;b; are not shown, so two lines are left and no separator
    // trails in the result.
    script.act(u"look", [&](Form &) { return shown = e.shownLines(), true; }).click(u"OKBtn");
    EXPECT_EQ(e.run(u"a;;b;", script), "a;b");
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(script.windows(), std::vector<std::u16string>{u"Enter one string per line"});

    // Spaces are shown and trimmed on OK; blank lines go, duplicates stay.
    ScriptedBackEnd typed;
    typed.act(u"look", [&](Form &) { return shown = e.shownLines(), true; })
        .setText(u"Memo1", u"  a \n\n \t\nb\na")
        .click(u"OKBtn");
    // The typed text gives the five lines "  a ", "", " \t", "b" and "a"; trimming leaves a, two
    // blanks, b and a, and the blanks are left out of the join.
    EXPECT_EQ(e.run(u"  a ; b", typed), "a;b;a");
    EXPECT_EQ(shown, (std::vector<std::string>{"  a ", " b"}));

    // No separator: one line, joined with nothing between.
    ScriptedBackEnd none;
    none.setText(u"Memo1", u"x;y\nz").click(u"OKBtn");
    EXPECT_EQ(e.run(u"x;y", none, 0), "x;yz");
}

TEST(ListEditor, CancelAndClearAnsweredNoKeepTheList)
{
    ListEditing e;
    std::vector<std::string> afterNo;
    ScriptedBackEnd no;
    // Each answer follows the click that raises its question. The No leaves both lines, as the
    // look step shows; the Yes empties only the memo, and Cancel then leaves the edit at a;b.
    no.click(u"ClearButton")
        .answer(u"Vantrel: Clear?", IDNO)
        .act(u"look", [&](Form &) { return afterNo = e.shownLines(), true; })
        .click(u"ClearButton")
        .answer(u"Vantrel: Clear?", IDYES)
        .click(u"CancelBtn");
    EXPECT_EQ(e.run(u"a;b", no), "a;b");
    EXPECT_EQ(afterNo, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(no.dialogs().size(), 2u);
    EXPECT_EQ(u8(no.dialogs()[0].request.heading), "Are you sure you want to delete all the lines?");
    EXPECT_EQ(no.dialogs()[0].request.style, 0x10024u);

    // Clear answered Yes, then OK, empties the list; an unchanged list is not written.
    ScriptedBackEnd yes;
    // Enter is pressed on the Clear button and not on OK, yet it has to accept the emptied list;
    // the edit is written once.
    yes.click(u"ClearButton").answer(u"Vantrel: Clear?", IDYES).pressKey(u"ClearButton", kKeyEnter);
    EXPECT_EQ(e.run(u"a;b", yes), "");
    EXPECT_EQ(e.edit.writes, 1);
    ScriptedBackEnd same;
    same.click(u"OKBtn");
    EXPECT_EQ(e.run(u"a;b", same), "a;b");
    EXPECT_EQ(e.edit.writes, 0);
}

TEST(ListEditor, HelpNamesTheSeparator)
{
    ListEditing e;
    ScriptedBackEnd script;
    script.click(u"HelpBtn").answer(u"Editor Help", IDOK).click(u"CancelBtn");
    e.run(u"", script, u',');
    ASSERT_EQ(script.dialogs().size(), 1u);
    const DialogRequest &help = script.dialogs()[0].request;
    EXPECT_EQ(u8(help.heading), "Enter one value per line.");
    EXPECT_EQ(u8(help.text),
              "The lines will be combined and separated with a ',' character when you press the OK button to exit "
              "the editor.");
    EXPECT_EQ(help.ownerForm, e.editor.get());
}

class TipForm : public ::testing::Test {
protected:
    // The placement is shared by all tip windows, so a width saved in one test would otherwise
    // size the next window, and the headless test would not find it empty.
    void TearDown() override { tipFormPlacement().clear(); }
};

TEST_F(TipForm, NotAgainClearsTheTipsBitWhicheverWayTheWindowCloses)
{
    Form owner;
    owner.setBounds(100, 100, 1000, 800);
    for (const char *how : {"OK", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        uint32_t flags = 0x3FFFFFFF;
        ScriptedBackEnd script;
        script.check(u"NotAgainCheckBox", true);
        if (std::string(how) == "OK")
            script.click(u"OKBtn");
        else if (std::string(how) == "Esc")
            script.pressKey(u"NotAgainCheckBox", kKeyEscape);
        else
            script.closeWindow();
        FormsBackEndScope scope(script);
        showTipForm(&owner, u"Mind the quotes.", &flags, 0x2, 0);
        EXPECT_EQ(flags, 0x3FFFFFFDu);
        EXPECT_EQ(script.windows(), std::vector<std::u16string>{u"Tip"});
        // Its bit clear, the tip shows nothing.
        showTipForm(&owner, u"Mind the quotes.", &flags, 0x2, 0);
        EXPECT_EQ(script.problems(), "");
        EXPECT_EQ(currentTipForm, nullptr);
    }
}

TEST_F(TipForm, TheWindowShowsTheTextOverItsFormAndKeepsItsSize)
{
    Form owner;
    owner.setBounds(100, 100, 1000, 800);
    uint32_t flags = 0x1;
    Bounds shownAt;
    std::vector<std::string> lines;
    int32_t topLine = -1;
    ScriptedBackEnd script;
    script
        .act(u"look",
             [&](Form &top) {
                 auto &tip = static_cast<TQzTipForm &>(top);
                 shownAt = tip.bounds;
                 for (const std::u16string &l : tip.TipTextBox.lines)
                     lines.push_back(u8(l));
                 topLine = tip.TipTextBox.topLine;
                 tip.bounds.width = 600;
                 // currentTipForm is null again once the window has closed, so this has to be
                 // checked from inside.
                 return currentTipForm == &tip && tip.TipTextBox.font.size == 11;
             })
        .click(u"OKBtn");
    {
        FormsBackEndScope scope(script);
        showTipForm(&owner, u"First line\r\nsecond line\n\nlast", &flags, 0x1, 0);
    }
    EXPECT_EQ(script.problems(), "");
    // Centred on the owner: 100 + (1000 - 534) / 2 = 333 and 100 + (800 - 325) / 2 = 337, the half
    // pixel dropped. The width of 600 was set later, so it does not count here.
    EXPECT_EQ(shownAt, (Bounds{333, 337, 534, 325}));
    EXPECT_EQ(lines, (std::vector<std::string>{"First line", "second line", "", "last"}));
    EXPECT_EQ(topLine, 0);
    // Unchecked: the bit stays set; the size is kept, the position is not.
    EXPECT_EQ(flags, 0x1u);
    EXPECT_EQ(u8(tipFormPlacement()), "1,6,-1,-1,600,325,0,96,");

    // Forced while its bit is clear, the tip shows and sets it again.
    flags = 0;
    ScriptedBackEnd again;
    again.act(u"size", [&](Form &top) { return top.bounds.width == 600; }).click(u"OKBtn");
    FormsBackEndScope scope(again);
    showTipForm(&owner, u"Forced", &flags, 0x4, kShowTipAlways);
    EXPECT_EQ(flags, 0x4u);
    EXPECT_EQ(again.problems(), "");
}

// No back end scope is set up here, so there is nothing to show a window with; even kShowTipAlways
// must then leave the flags and the placement alone.
TEST_F(TipForm, HeadlessTheTipIsNotShownAndNothingChanges)
{
    Form owner;
    uint32_t flags = 0;
    showTipForm(&owner, u"Tip", &flags, 0x8, kShowTipAlways);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(u8(tipFormPlacement()), "");
}

// Installed fonts as a test names them.
struct Fonts {
    // The lookup keeps its own copy of the set, because the parameter is gone once the constructor
    // returns while the lookup stays in use until the destructor.
    explicit Fonts(std::set<std::u16string> installed)
        : previous(setFontLookup([installed](std::u16string_view f) { return installed.count(std::u16string(f)) > 0; }))
    {
    }
    ~Fonts() { setFontLookup(previous); }
    FontLookup previous;
};

TEST(MemoFont, TheFirstInstalledCandidateWins)
{
    {
        Fonts fonts({u"Noto Sans Mono", u"Ubuntu Mono", u"DejaVu Sans Mono"});
        // The set sorts DejaVu Sans Mono first, so the winner shows that the order of preference
        // is the function's own.
        EXPECT_EQ(u8(getMonospaceFontName()), "Noto Sans Mono");
    }
    {
        Fonts fonts({u"DejaVu Sans Mono"});
        EXPECT_EQ(u8(getMonospaceFontName()), "Courier New");
        Form f;
        Memo &memo = f.add<Memo>(u"Memo");
        memo.wordWrap = false;
        setMonospaceMemoFont(&memo);
        EXPECT_EQ(u8(memo.font.name), "Courier New");
        EXPECT_EQ(memo.font.size, 11);
        EXPECT_TRUE(memo.wordWrap);
        setMonospaceMemoFont(nullptr);
    }
}

TEST(MemoFont, FontconfigAnswersForTheFamiliesItLists)
{
    // Whatever this machine has: an invented family is never installed.
    EXPECT_FALSE(isFontInstalled(u"No Such Family Vantrel 0"));
    std::string family;
    if (FILE *listing = popen("fc-list : family 2>/dev/null", "r")) {
        char line[512];
        if (fgets(line, sizeof line, listing))
            family = line;
        pclose(listing);
    }
    family = family.substr(0, family.find_first_of(",\n"));
    if (family.empty())
        GTEST_SKIP() << "no fonts listed here";
    EXPECT_TRUE(isFontInstalled(fromUtf8(family))) << family;
}

TEST(MemoFont, FillingAMemoReplacesItsLines)
{
    Form f;
    Memo &memo = f.add<Memo>(u"Memo");
    memo.setText(u"old\nlines");
    FileStoreW empty;
    fillMemoLines(&memo, empty);
    EXPECT_TRUE(memo.lines.empty());
    FileStoreW two;
    two.addText(u"one\r\ntwo", 0);
    fillMemoLines(&memo, two);
    EXPECT_EQ(u8(memo.text()), "one\ntwo");
}

TEST(NameValueRecord, ALocatedTextTakesTheNameAndItsKnownLocation)
{
    NameValueRecordW located;
    located.name.setString(u"href");
    located.setLocation(LocationRecord(4, 12, 7));
    StrStoreEx target;
    target.setString(u"old");
    // Gives the target location data of its own, so the checks below show it being replaced and
    // not just missing.
    auto *extra = new LocationRecord(1, 1, 2);
    target.setLocationAt(extra, 1);
    EXPECT_EQ(&setFromNameValueRecord(target, located), &target);
    EXPECT_EQ(u8(target), "href");
    EXPECT_EQ(target.charLocations, nullptr);
    EXPECT_TRUE(target.flags & StrStoreEx::kStartLocationValid);
    EXPECT_EQ(target.startLocation, LocationRecord(4, 12, 7));

    NameValueRecordW unlocated;
    unlocated.name.setString(u"src");
    // The target still carries the location of href; a record without one has to remove it, or src
    // would seem to come from that place.
    setFromNameValueRecord(target, unlocated);
    EXPECT_EQ(u8(target), "src");
    EXPECT_FALSE(target.hasLocationData());
}

} // namespace
} // namespace vtl::test
