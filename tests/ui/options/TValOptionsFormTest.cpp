/*
 * Tests the validator options dialog by running it from scripts and then checking what reached the
 * configuration behind the handle. A test queues steps on a ScriptedBackEnd, and the call that
 * opens the dialog plays them to the end, so the script must be complete before that call and
 * lambdas in it run inside it. The return code tells how the dialog ended: 0 after OK, 2 after
 * Cancel, 3 when it was refused, 1 when it is already open. Link check counters, host version,
 * document opener and window lookup are shared by the process, so a test that changes one has to
 * put it back.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "platform/files/DocumentOpener.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/WindowUtils.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "options/TidyProfileSelection.h"
#include "platform/forms/TQzTipForm.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"
#include "TestPaths.h"
#include "ui/options/OptionsDialogTestUtil.h"
#include "ui/UiServices.h"
#include "ui/options/OptionBindings.h"
#include "ui/options/OptionsPages.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace vtl::test {
namespace {

using ::testing::HasSubstr;

// Gives a test its own validator handle and catches the documents the dialog would open. The base
// SetUp runs first, so the handle is made only after the private home has been set up.
class OptionsDialog : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        // From here on nothing is opened for real: the target is recorded in click order and
        // success is reported. The lambda holds this fixture's address, so the earlier opener has
        // to be put back before the fixture is gone.
        previousOpener = setDocumentOpener([this](const OpenRequest &r) {
            opened.push_back(u8(r.target));
            return OpenResult{true, 0, 0};
        });
    }
    void TearDown() override
    {
        // Both hooks outlive a single test. The opener still points into this fixture, and a
        // window lookup left behind by the placement test would move the dialogs of later tests,
        // so both go before the base class cleans up.
        setDocumentOpener(std::move(previousOpener));
        setHostWindowLookup({});
        PrivateHome::TearDown();
    }
    // Looks the object up again on each call and dereferences the result unchecked, so the handle
    // must be valid. The reference is to the live object, so a test can set options before a
    // dialog and read them after it through the same call.
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }

    // Passes the script in directly as the back end, which the public VTLOpenValidatorOptions has
    // no parameter for. The call returns only when the dialog has closed.
    int32_t open(ScriptedBackEnd &script, uint32_t flags = 0, void *window = nullptr)
    {
        return openOptionsDialog(handle, script, flags, window);
    }
    // Records the header and the page shown.
    ScriptedBackEnd::Action look()
    {
        // The cast to a reference throws std::bad_cast if another form, such as a tip, is on top
        // at this step. A wrong order of steps thus shows up here and not as a misleading entry in
        // seen.
        return [this](Form &top) {
            auto &form = dynamic_cast<TValOptionsForm &>(top);
            const TabSheet *page = form.ValidatorOptionsPageControl.activePage();
            seen.push_back(u8(form.VEOTopLabel.text()) + " | " + (page ? u8(page->name()) : "none"));
            return true;
        };
    }

    // Runs a check on the dialog as it stands.
    static ScriptedBackEnd::Action on(std::function<void(TValOptionsForm &)> check)
    {
        // The check is captured by value because the action runs long after this function has
        // returned. What the check itself captures by reference must still be alive when the
        // dialog is opened.
        return [check](Form &top) {
            check(dynamic_cast<TValOptionsForm &>(top));
            return true;
        };
    }
    static std::string textOf(TValOptionsForm &form, std::u16string_view control)
    {
        // Asks for the base type Control, so the same helper would read an edit, a memo or a label
        // by its name.
        return u8(form.get<Control>(control).text());
    }

    int32_t handle = -1;
    DocumentOpener previousOpener;
    std::vector<std::string> opened;
    std::vector<std::string> seen;
};

TEST_F(OptionsDialog, TheTreeHasEveryPageOnceAndTheTableNamesOnlyTreeNodes)
{
    // The second member of what insert returns is false when the text was already in the set, so a
    // duplicate node fails with its own name in the message instead of only making the count
    // wrong.
    std::set<std::u16string> nodes;
    for (const OptionsTreeRow &row : optionsTreeRows())
        EXPECT_TRUE(nodes.insert(row.text).second) << u8(row.text);
    EXPECT_EQ(nodes.size(), 37u);
    std::set<std::u16string> sheets;
    // Each row must name a node collected above and a sheet not used by an earlier row. A misspelt
    // node would otherwise go unnoticed, because the page could simply never be reached from the
    // tree.
    for (const OptionsPageRow &row : optionsPageRows()) {
        EXPECT_TRUE(nodes.count(row.node)) << u8(row.node);
        EXPECT_TRUE(sheets.insert(row.sheet).second) << u8(row.sheet);
    }
    // Only the two group nodes show the blank page.
    EXPECT_EQ(optionsPageRows().size(), 35u);
    // A null result is how the lookup says that a node has no page of its own. The next test shows
    // the visible side of it: choosing JavaScript brings up the blank sheet and the general
    // header.
    EXPECT_EQ(optionsPageOfNode(u"JavaScript"), nullptr);
    EXPECT_EQ(optionsPageOfNode(u"validator engine"), nullptr);
}

TEST_F(OptionsDialog, HeadersPagesAndHelpFollowTheChosenNode)
{
    ScriptedBackEnd script;
    script.act(u"look", look())
        .act(u"Section 508", choose(u"Section 508"))
        .act(u"look", look())
        .act(u"Canada CLF", choose(u"Canada CLF"))
        .act(u"look", look())
        .act(u"JavaScript", choose(u"JavaScript"))
        .act(u"look", look())
        .click(u"HelpBtn")
        .act(u"HTML Tidy", choose(u"HTML Tidy"))
        .click(u"HelpBtn")
        .click(u"CancelBtn");
    // The look steps stand between the choices, so seen gets one entry for the opening state and
    // one after each of the first three choices. The last entry equals the first: a node without a
    // page brings the dialog back to its opening look.
    EXPECT_EQ(open(script), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Please select an options page | BlankSheet",
                        "Validator Engine > Accessibility > Section 508 | Section508Sheet",
                        "Validator Engine > Canada CLF (Deprecated) | CLFSheet",
                        "Please select an options page | BlankSheet",
                    }));
    // Help was clicked twice, first on JavaScript and then on HTML Tidy. The node without a page
    // leads to the general topic, the other to its own. The size is asserted first because the
    // next lines index the list.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("engine_options.htm"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("engine_html_tidy_node.htm"), std::string::npos) << opened[1];
}

TEST_F(OptionsDialog, DefaultPlacementIsCentredOnTheParentOrAt50)
{
    // The placement as it stands when the form shows; closing saves the form's own.
    auto placementAtShow = [this](void *window) {
        // An empty stored placement makes the dialog work out its default. Without this the second
        // call would start from the placement that the first call's OK had saved.
        static_cast<StrStoreW &>(config().optionsFormPosition).clear();
        std::string placement;
        ScriptedBackEnd script;
        script.act(u"placement", [&](Form &) {
            placement = u8(config().optionsFormPosition.view());
            return true;
        });
        script.click(u"OKBtn");
        EXPECT_EQ(open(script, 0, window), 0);
        return placement;
    };
    EXPECT_EQ(placementAtShow(nullptr), "1,4,50,50,-1,-1,");
    // The host is 1000 wide and 800 high with its centre at 600,500. A top left corner of 300,300
    // therefore fits a form of 600 by 400: 600 - 300 = 300 across and 500 - 200 = 300 down.
    setHostWindowLookup([](void *, Rect &rect) {
        rect = {100, 100, 1100, 900};
        return true;
    });
    // Only the address counts. The lookup above ignores its window argument, so a pointer that
    // isn't null is enough to stand for a host window.
    int host = 0;
    EXPECT_EQ(placementAtShow(&host), "1,4,300,300,-1,-1,");
    // After OK the stored text is the one the form wrote on closing, with 6 in the second field
    // where the default had 4. Only the first four characters are compared, which leaves the saved
    // coordinates open.
    EXPECT_EQ(u8(config().optionsFormPosition.view()).substr(0, 4), "1,6,");
}

TEST_F(OptionsDialog, LinkCheckRunningRefusesTheLinkPages)
{
    // Two recognisable values on the link pages. They are checked after OK, to show that a dialog
    // opened during a link check doesn't write its link settings back.
    config().linkChecking.httpTimeout = 77;
    config().linkChecking.excludeFilter = u"keep";
    state().runningLinkChecks.store(1);
    {
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Options Not Available Now", IDOK);
        // With this flag the refusal ends the call: the script holds one answer and no button
        // click, and the result is 3. With 0x80 below, the message has a slightly different title
        // and the dialog still opens, on the blank page.
        EXPECT_EQ(open(script, 0x20), 3);
    }
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Options Not Available", IDOK)
        .act(u"look", look())
        .act(u"Path Mapping", choose(u"Path Mapping"))
        .answer(u"Vantrel: Options Not Available", IDOK)
        .act(u"look", look())
        .act(u"More Options", choose(u"More Options"))
        .act(u"look", look())
        .click(u"OKBtn");
    EXPECT_EQ(open(script, 0x80), 0);
    // The counter belongs to the whole process. Left at 1 it would make later tests meet refusals
    // that their scripts have no answer for.
    state().runningLinkChecks.store(0);
    ASSERT_EQ(script.dialogs().size(), 2u);
    const DialogRequest &refusal = script.dialogs()[0].request;
    EXPECT_EQ(u8(refusal.heading), "These options are not available.");
    EXPECT_EQ(u8(refusal.text), "Link checking options are not available when the Validator Engine Options dialog is "
                                "opened while a link check is running. Please try again after the link checker is "
                                "finished.");
    // The first entry comes after the refused start page, the second after Path Mapping was
    // refused as well, so the page shown doesn't change. More Options is a link page too but may
    // be shown while a check runs.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Please select an options page | BlankSheet",
                        "Please select an options page | BlankSheet",
                        "Link Checking > More Options | LinkCheckingMoreOptionsSheet",
                    }));
    EXPECT_EQ(config().linkChecking.httpTimeout, 77);
    EXPECT_EQ(u8(config().linkChecking.excludeFilter), "keep");
}

TEST_F(OptionsDialog, CancelKeepsTheHandleButNotWhatSaveNowCommitted)
{
    const int32_t before = config().validator.maximumErrors;
    {
        ScriptedBackEnd script;
        script.setText(u"MaxErrorsEdit", u"7").click(u"CancelBtn");
        EXPECT_EQ(open(script), 2);
        // The edit was changed to 7, but Cancel leaves the handle at the value read before the
        // dialog.
        EXPECT_EQ(config().validator.maximumErrors, before);
    }
    {
        ScriptedBackEnd script;
        // Save writes to the handle at once and leaves the dialog open. The Cancel after it
        // returns 2 as before, yet drops only what was changed since the save, so the 7 stays.
        script.setText(u"MaxErrorsEdit", u"7").click(u"SaveBtn").answer(u"Vantrel: Success", IDOK).click(u"CancelBtn");
        EXPECT_EQ(open(script), 2);
        EXPECT_EQ(config().validator.maximumErrors, 7);
    }
    // Once the dialog has closed, the configuration must no longer point at a form, whichever
    // button ended it.
    EXPECT_EQ(config().openOptionsDialog, nullptr);
}

TEST_F(OptionsDialog, ASecondCallWhileOpenGivesOneAndHeadlessGivesMinusThree)
{
    ScriptedBackEnd script;
    int32_t inner = 0;
    script.act(u"again", [&](Form &) {
        // Runs while the outer dialog is still open on the same handle. The inner call has to come
        // back at once with 1: if it opened a second dialog, the OK queued below would go to that
        // one.
        inner = VTLOpenValidatorOptions(nullptr, handle, 0);
        return true;
    });
    script.click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(inner, 1);
    // The script serves as back end only while openOptionsDialog runs. After that the public call
    // finds nothing to show a form with and returns -3.
    EXPECT_EQ(VTLOpenValidatorOptions(nullptr, handle, 0), -3);
}

TEST_F(OptionsDialog, ChangedConfigurationFileAsksForAReloadOnce)
{
    // A copy of the stored name with a to z raised by 32 code points, for example a (97) to A
    // (65). Other characters stay as they are, so the text differs from the stored one in letter
    // case alone.
    std::u16string upper(config().general.defaultConfigurationFileName.view());
    for (char16_t &c : upper)
        c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    {
        // Letter case alone asks nothing.
        ScriptedBackEnd script;
        script.setText(u"DefaultHTMLConfigEdit", upper).click(u"OKBtn");
        EXPECT_EQ(open(script), 0);
    }
    ScriptedBackEnd script;
    script.setText(u"DefaultHTMLConfigEdit", u"/nonexistent/other.cfg")
        .click(u"SaveBtn")
        .answer(u"Vantrel: Reload Configuration?", IDNO)
        .answer(u"Vantrel: Success", IDOK)
        .click(u"OKBtn");
    // Save asks about the reload and OK then closes without asking again, since the saved name is
    // now the one to compare with. Answering No skips the reload only: the new name is stored all
    // the same.
    EXPECT_EQ(open(script), 0);
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Do you want to reload the configuration now?");
    EXPECT_EQ(u8(script.dialogs()[1].request.heading), "The options have been successfully saved.");
    EXPECT_EQ(u8(config().general.defaultConfigurationFileName.view()), "/nonexistent/other.cfg");
}

TEST_F(OptionsDialog, NumberEditsConvertAndClampOnOk)
{
    // One run of the dialog: before is put into the option, text is typed into the control, and
    // expected is what the option holds after OK.
    struct Case {
        const char16_t *control;
        const char16_t *text;
        int32_t before;
        int32_t expected;
    };
    // Out of range numbers move to the nearest limit: 5 becomes 20 for the line length and 500
    // becomes 200 for the link checks. An empty edit isn't read as zero but keeps the value from
    // before, so the line length stays 60 and the timeout 30. Typed text is cut to the field's
    // length first: 100000 arrives as 1000, and 99999 as 9999.
    const Case cases[] = {
        {u"MaxLineLengthEdit", u"5", 60, 20},
        {u"MaxLineLengthEdit", u"100000", 60, 1000}, // four digits typed
        {u"MaxLineLengthEdit", u"", 60, 60},
        {u"MaxErrorsEdit", u"0", 5, 1},
        {u"MaxLinkChecksEdit", u"500", 15, 200},
        {u"HTTPTimeoutEdit", u"0", 30, 1},
        {u"HTTPTimeoutEdit", u"", 30, 30},
        // The field takes no fifth digit.
        {u"MaxErrorsEdit", u"99999", 5, 9999},
        {u"SEDensityMaxWordsEdit", u"0", 9, 1},
    };
    // Finds the option through the same table that ties edits to options, and returns a reference
    // so that one helper both sets and reads it. A name without a row throws, so a misspelt
    // control can't pass as a tested case.
    auto option = [this](std::u16string_view control) -> int32_t & {
        for (const NumberEditBinding &row : numberEditBindings())
            if (control == row.control)
                return row.option(config());
        throw std::logic_error("no row");
    };
    for (const Case &c : cases) {
        option(c.control) = c.before;
        ScriptedBackEnd script;
        script.setText(c.control, c.text).click(u"OKBtn");
        EXPECT_EQ(open(script), 0);
        EXPECT_EQ(option(c.control), c.expected) << u8(c.control) << " " << u8(c.text);
    }
    // No lower bound: a negative keyword maximum, shown unsigned, comes back as it was.
    option(u"SEDensityMaxWordsEdit") = -5;
    // As an unsigned 32-bit number, -5 is 4294967291. Nothing is typed here: opening the dialog
    // and pressing OK must not alter an option the user never touched.
    ScriptedBackEnd script;
    script.click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(option(u"SEDensityMaxWordsEdit"), -5);
}

TEST_F(OptionsDialog, TextEditsAndTheExcludeMemoReachTheHandle)
{
    // A run of line breaks becomes a single comma, so the empty line between a and b leaves no
    // empty entry. The end isn't trimmed: the break after the last b in the second case still
    // gives a comma.
    EXPECT_EQ(u8(joinLinesWithCommas(u"a\n\nb")), "a,b");
    EXPECT_EQ(u8(joinLinesWithCommas(u"a\r\n\r\nb\r\n")), "a,b,");
    ScriptedBackEnd script;
    script.setText(u"SEDensityExcludeWordsMemo", u"a\n\nb")
        .setText(u"RepeatedWordsToAllowEdit", u"two")
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(u8(config().searchEngine.keywordExcludeList.view()), "a,b");
    EXPECT_EQ(u8(config().validator.repeatedWordsAllow.view()), "two");
}

TEST_F(OptionsDialog, OkMarksTheCurrentLinkCheckArgumentsOfTheHandleStale)
{
    state().linkArray.setFilterArgs(&config());
    // The shared pointer keeps the arguments alive across the dialog, so that their flag can still
    // be read afterwards. They must not be stale beforehand, or the check after OK would prove
    // nothing.
    const std::shared_ptr<LinkCheckArgsClass> args = state().linkArray.getFilterArgs();
    ASSERT_NE(args, nullptr);
    ASSERT_FALSE(args->runFlags.load() & LinkCheckArgsClass::kStale);
    ScriptedBackEnd script;
    script.click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_TRUE(args->runFlags.load() & LinkCheckArgsClass::kStale);
    // The link array is shared by the process, while this configuration belongs to one test.
    // Dropping the entry keeps later tests from finding arguments made for it.
    state().linkArray.dropFilterArgsOf(&config());
}

TEST_F(OptionsDialog, DoctypeListIsFilledOnTheFirstVisitAndReadBackOnlyThen)
{
    // The page isn't visited in this first run, so its list is never filled. Reading the list back
    // anyway would replace the 7 with whatever an empty list gives.
    config().validator.doctypeHtml5 = 7;
    {
        ScriptedBackEnd script;
        script.click(u"OKBtn");
        EXPECT_EQ(open(script), 0);
        EXPECT_EQ(config().validator.doctypeHtml5, 7u);
    }
    config().validator.doctypeHtml5 = 1;
    std::vector<int32_t> selected;
    auto item = [&](TValOptionsForm &form) { selected.push_back(form.get<ComboBox>(u"DOCTYPEHTMLCombo").itemIndex()); };
    ScriptedBackEnd script;
    script.act(u"DOCTYPE", choose(u"DOCTYPE Control"))
        .act(u"item", on(item))
        .select(u"DOCTYPEHTMLCombo", 2)
        .act(u"Classic", choose(u"Classic"))
        .act(u"DOCTYPE", choose(u"DOCTYPE Control"))
        .act(u"item", on(item))
        .click(u"OKBtn");
    // The stored 1 selects item 1 on the first visit, then the script picks item 2. Leaving the
    // page and returning must still show 2: filling the list again from the options would bring
    // back 1 and lose the choice.
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(selected, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(config().validator.doctypeHtml5, 2u);
}

TEST_F(OptionsDialog, RadioGroupsAndLinkFiltersFollowTheirRules)
{
    // WCAG 1.0 bits that name no level select no item and stay as they were; accessibility
    // checking on, so that the WCAG 2.0 levels can be chosen.
    config().validator.validatorFlags2 = (config().validator.validatorFlags2 & ~0x3800000u) | 0x1000000 | 0x100000;
    // Sets the three masked bits to 0x6, which the dialog shows as item 1. Choosing item 2 later
    // turns them into 0xE.
    config().validator.validatorFlags3 = (config().validator.validatorFlags3 & ~0xEu) | 0x6;
    // Item numbers start at 0 and the stored type at 1, so 3 is shown as item 2, and choosing item
    // 0 stores 1.
    config().tools.convertToolFileType = 3;
    config().linkChecking.excludeFilter = u"*.pdf";
    std::vector<int32_t> items;
    std::vector<uint32_t> marks;
    ScriptedBackEnd script;
    script
        .act(u"items", on([&](TValOptionsForm &form) {
                 for (const char16_t *group :
                      {u"WCAGConformanceLevelGroup", u"WCAG20ConformanceLevelGroup", u"ConvertToToolRadioGroup"})
                     items.push_back(form.get<RadioGroup>(group).itemIndex());
             }))
        // The same text again marks nothing; letter case alone does.
        .act(u"apply", on([&](TValOptionsForm &form) {
                 // Called directly to see the flag before the dialog closes. The filter still
                 // reads *.pdf at the first call and the mark stays clear. After the edit to *.PDF
                 // it is set, so letter case counts here, unlike for the configuration file name.
                 form.applyControlsToOptions();
                 marks.push_back(form.stateFlags & TValOptionsForm::kEmptyLinkCache);
             }))
        .setText(u"LinkCheckExcludeFilterEdit", u"*.PDF")
        .act(u"apply", on([&](TValOptionsForm &form) {
                 form.applyControlsToOptions();
                 marks.push_back(form.stateFlags & TValOptionsForm::kEmptyLinkCache);
             }))
        .select(u"WCAG20ConformanceLevelGroup", 2)
        .select(u"ConvertToToolRadioGroup", 0)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(items, (std::vector<int32_t>{-1, 1, 2}));
    EXPECT_EQ(marks, (std::vector<uint32_t>{0, TValOptionsForm::kEmptyLinkCache}));
    // The WCAG 1.0 group showed no item and none was chosen, so OK must leave its bits alone and
    // not write a level for item -1.
    EXPECT_EQ(config().validator.validatorFlags2 & 0x3800000u, 0x1000000u);
    EXPECT_EQ(config().validator.validatorFlags3 & 0xEu, 0xEu);
    EXPECT_EQ(config().tools.convertToolFileType, 1);
    EXPECT_EQ(u8(config().linkChecking.excludeFilter), "*.PDF");
}

TEST_F(OptionsDialog, EditsAreEnabledByTheOptionsTheyDependOn)
{
    // With this bit set the proxy name can be edited. The bit cleared in the next line governs
    // both keyword density controls, so they must be disabled. The cast only fits the number to
    // the declared type of the field.
    config().http.flags = static_cast<decltype(config().http.flags)>(0x1);
    config().searchEngine.flags &= ~0x10000u;
    std::vector<bool> enabled;
    ScriptedBackEnd script;
    script
        .act(u"enabled", on([&](TValOptionsForm &form) {
                 for (const char16_t *edit : {u"ProxyNameEdit", u"SEDensityMaxWordsEdit", u"SEDensityExcludeWordsMemo"})
                     enabled.push_back(form.get<Control>(edit).enabled);
             }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false}));
}

TEST_F(OptionsDialog, RepeatedWordsAllowedByTheDialogReachANewValidator)
{
    // Validates a short text with a handle made just for this call, and returns how many messages
    // carry the given id. The new handle reads the stored options, so it sees a change by the
    // dialog only if that went to the store and not just to the fixture's handle.
    const auto repeatedReported = [] {
        const int32_t validator =
            VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
        const int32_t result =
            VTLRunJob(nullptr, validator,
                      newTextJob(VTL_JOB_VALIDATE, {u"<!DOCTYPE html><html lang=\"en\"><head><title>x</title></head>"
                                                    u"<body><p>one two two</p></body></html>"}),
                      0);
        EXPECT_GE(result, 0);
        const int count = countWithId(result, 2010101800);
        VTLFreeHandle(validator, 0);
        return count;
    };
    // "two two" must be reported once at first. Without this the final count of 0 could simply
    // mean that the check was off.
    ASSERT_EQ(repeatedReported(), 1);
    ScriptedBackEnd script;
    script.setText(u"RepeatedWordsToAllowEdit", u"two").click(u"OKBtn");
    EXPECT_EQ(open(script, 0x1), 0);
    EXPECT_EQ(repeatedReported(), 0);
}

// Two dialogs on one settings store, the second opened before the first saves: OK stores only what
// each changed, over what the store holds then, so neither loses the other's value; where both
// changed the same value the second asks, and No keeps the first one's. Bits of one flag word that
// the two changed each keep their own.
TEST_F(OptionsDialog, OkStoresOnlyWhatTheDialogChangedOverWhatTheStoreHoldsThen)
{
    // Reads the store through a new handle, so the result doesn't depend on what the two handles
    // under test hold in memory. The values are copied into the tuple because the reference c is
    // of no use once the handle is freed.
    const auto stored = [] {
        const int32_t fresh = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS);
        const auto &c = *static_cast<ConfigClass *>(findHandle(fresh));
        const auto values = std::make_tuple(c.validator.maximumErrors, c.validator.maximumWarnings,
                                            (c.validator.outputFlags & 0x4) != 0, (c.validator.outputFlags & 0x8) != 0);
        VTLFreeHandle(fresh, 0);
        return values;
    };
    const int32_t other = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS);
    ASSERT_GE(other, 0);
    // Puts a known state into the store before either dialog opens. On success the call gives back
    // the handle it was given, which is why it is compared with handle.
    ASSERT_EQ(VTLWriteToRegistry(nullptr, handle, 0), handle);
    const auto [errors, warnings, atBottom, showWarnings] = stored();

    // The other dialog opens, then this one opens, saves maximum errors and one bit of the output
    // flags and closes; the other saves maximum warnings and another bit of the same word.
    ScriptedBackEnd script;
    // The inner dialog is opened from within the outer one and takes its steps from the same
    // script. The first line of edits below therefore goes to the inner dialog, up to its OK, and
    // the second line to the outer one.
    script.act(u"the first dialog", [&](Form &) {
        EXPECT_EQ(VTLOpenValidatorOptions(nullptr, handle, 0x1), 0);
        return true;
    });
    // Setting the box to the opposite of the stored bit makes sure that the dialog really changes
    // it, whatever the default is.
    script.setText(u"MaxErrorsEdit", u"5").check(u"ShowMessagesAtBottom", !atBottom).click(u"OKBtn");
    script.setText(u"MaxWarningsEdit", u"9").check(u"ShowWarnings", !showWarnings).click(u"OKBtn");
    EXPECT_EQ(openOptionsDialog(other, script, 0x1), 0);
    // All four changes have to be there together. The two boxes are bits 0x4 and 0x8 of one word,
    // so writing the whole word back from the outer dialog would undo the inner one's bit.
    EXPECT_EQ(stored(), std::make_tuple(5, 9, !atBottom, !showWarnings));
    // Makes sure that 5 and 9 were real changes. If the store had held them from the start, the
    // comparison above would also pass with nothing saved.
    EXPECT_NE(errors, 5);
    EXPECT_NE(warnings, 9);
    EXPECT_EQ(script.dialogs().size(), 0u);

    // Both change maximum errors: the second is asked, and No keeps the first one's value.
    for (const bool keepMine : {false, true}) {
        // In the first round the inner dialog saves 11, the outer one has 12, and No leaves 11. In
        // the second they are 13 and 14, and Yes stores 14. New numbers in the second round make
        // both dialogs change the option again.
        ScriptedBackEnd both;
        both.act(u"the first dialog", [&](Form &) {
            EXPECT_EQ(VTLOpenValidatorOptions(nullptr, handle, 0x1), 0);
            return true;
        });
        both.setText(u"MaxErrorsEdit", keepMine ? u"13" : u"11").click(u"OKBtn");
        both.setText(u"MaxErrorsEdit", keepMine ? u"14" : u"12")
            .click(u"OKBtn")
            .answer(u"Vantrel: Settings Saved Meanwhile", keepMine ? IDYES : IDNO);
        EXPECT_EQ(openOptionsDialog(other, both, 0x1), 0);
        EXPECT_EQ(std::get<0>(stored()), keepMine ? 14 : 11);
        ASSERT_EQ(both.dialogs().size(), 1u);
        EXPECT_THAT(u8(both.dialogs()[0].request.text), HasSubstr("\nValidator > MaximumErrors\n"));
    }
    VTLFreeHandle(other, 0);
}

TEST_F(OptionsDialog, ResetToDefaultsResetsTheValidatorGroupsOnlyWhenAsked)
{
    config().validator.maximumErrors = 5;
    config().logging.logFile = u"/tmp/kept.log";
    // No has to come first: it leaves the 5 in place for the second round. The other way round,
    // the reset to 20 would already have happened when the round with No expects a 5.
    for (const int answer : {IDNO, IDYES}) {
        ScriptedBackEnd script;
        script.click(u"ValOptionsButton")
            .click(u"ValOptionsResetToDefault")
            .answer(u"Vantrel: Reset?", answer)
            .answer(u"Vantrel: Result", IDOK)
            .act(u"edits", on([&](TValOptionsForm &form) {
                     // Looks at the edits before OK, so the reset must show in the open dialog and
                     // not only in the stored options. 20 is the default for the maximum number of
                     // errors.
                     EXPECT_EQ(textOf(form, u"MaxErrorsEdit"), answer == IDYES ? "20" : "5");
                     EXPECT_EQ(textOf(form, u"LogFileNameEdit"), "/tmp/kept.log");
                 }))
            .click(u"OKBtn");
        EXPECT_EQ(open(script), 0);
        ASSERT_EQ(script.dialogs().size(), 2u);
        EXPECT_EQ(u8(script.dialogs()[0].request.footer),
                  "This will reset most or all options in all pages except: Classic, HTTP Proxy, Link Checking "
                  "(including subpages), Logging, Message ID, Sound, and Tools.");
        EXPECT_EQ(u8(script.dialogs()[1].request.text),
                  answer == IDYES ? "The options were reset." : "The options were not reset.");
        EXPECT_EQ(config().validator.maximumErrors, answer == IDYES ? 20 : 5);
        EXPECT_EQ(u8(config().logging.logFile), "/tmp/kept.log");
    }
}

TEST_F(OptionsDialog, ExportThenImportBringsTheExportedValuesBack)
{
    const std::string file = dir.file("options.veo");
    config().validator.maximumErrors = 44;
    ScriptedBackEnd script;
    // The order follows the dialog: a chooser gets its file right after the click that opens it,
    // then the messages are answered. The edit is changed to 12 between export and import, so the
    // 44 seen at the end can only come from the file.
    script.click(u"ValOptionsButton")
        .click(u"ValOptionsExport")
        .choose(fromUtf8(file))
        .answer(u"Vantrel: Success", IDOK)
        .setText(u"MaxErrorsEdit", u"12")
        .click(u"ValOptionsImport")
        .choose(fromUtf8(file))
        .answer(u"Vantrel: Import Message ID Configuration?", IDNO)
        .answer(u"Vantrel: Success", IDOK)
        .act(u"edit", on([&](TValOptionsForm &form) { EXPECT_EQ(textOf(form, u"MaxErrorsEdit"), "44"); }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(script.choosers(), (std::vector<std::u16string>{u"Specify Export File and Click Save",
                                                              u"Specify Import File and Click Open"}));
}

TEST_F(OptionsDialog, AnImportThatAutoLoadsItsConfigurationReloadsWithoutAsking)
{
    const std::string file = dir.file("autoload.veo");
    // These bits are set before the export so that the file carries them. The import further down
    // then reads them back from the file.
    config().general.flags |= 0x100 | 0x100000;
    config().general.flags &= ~0x80000u;
    {
        ScriptedBackEnd script;
        script.click(u"ValOptionsButton")
            .click(u"ValOptionsExport")
            .choose(fromUtf8(file))
            .answer(u"Vantrel: Success", IDOK)
            .click(u"CancelBtn");
        EXPECT_EQ(open(script), 2);
    }
    // -1 stands for a configuration store that doesn't exist yet. The check after the dialog
    // expects exactly that, which shows that the load counted there was brought about by the
    // import.
    const int32_t loadsBefore = config().cfgStore ? config().cfgStore->fileLoaded : -1;
    ScriptedBackEnd script;
    script.click(u"ValOptionsButton")
        .click(u"ValOptionsImport")
        .choose(fromUtf8(file))
        .answer(u"Vantrel: Success", IDOK)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    ASSERT_NE(config().cfgStore, nullptr);
    EXPECT_EQ(loadsBefore, -1);
    // One load and no more: neither the import nor the OK after it may read the file a second
    // time. The script also holds no answer to a reload question, since none is expected.
    EXPECT_EQ(config().cfgStore->fileLoaded, 1);
}

TEST_F(OptionsDialog, MenuCommandsWhileALinkCheckRunsAndTheUpdateCheck)
{
    state().runningLinkChecks.store(1);
    {
        ScriptedBackEnd script;
        script.click(u"ValOptionsButton")
            .click(u"ValOptionsExport")
            .answer(u"Vantrel: Option Not Available", IDOK)
            .click(u"ValOptionsImport")
            .answer(u"Vantrel: Option Not Available", IDOK)
            .click(u"CancelBtn");
        EXPECT_EQ(open(script), 2);
        ASSERT_EQ(script.dialogs().size(), 2u);
        EXPECT_EQ(u8(script.dialogs()[0].request.heading), "This option is not available.");
        EXPECT_NE(u8(script.dialogs()[0].request.text).find("Some menu options, like importing and exporting"),
                  std::string::npos);
        // The refusal has to come before the file chooser, so that nobody picks a file for a
        // command that can't run.
        EXPECT_TRUE(script.choosers().empty());
    }
    state().runningLinkChecks.store(0);

    ScriptedBackEnd script;
    script.click(u"ValOptionsButton")
        .click(u"ValOptionsCheckForUpdates")
        .click(u"CheckForUpdatesButton")
        .click(u"ValOptionsQuickHelp")
        .click(u"ValOptionsAbout")
        .answer(u"Vantrel: About Vantrel Pro...", IDOK)
        .click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    // Three documents from four commands: the menu item and the button for updates open the same
    // address, quick help opens its topic, and About only shows a message.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].ends_with("&flags=2688&src=VEO")) << opened[0];
    EXPECT_NE(opened[0].find("?v=20.0000&e="), std::string::npos) << opened[0];
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_NE(opened[2].find("engine_importexport.htm"), std::string::npos) << opened[2];

    // A host that gave its version checks for updates itself.
    state().hostVersion = u"9.1";
    ScriptedBackEnd hosted;
    hosted.click(u"ValOptionsButton")
        .act(u"hidden", on([](TValOptionsForm &form) {
                 EXPECT_FALSE(form.CheckForUpdatesButton.visible);
                 EXPECT_FALSE(form.get<MenuItem>(u"ValOptionsCheckForUpdates").visible);
                 EXPECT_FALSE(form.get<MenuItem>(u"ValOptionsCheckForUpdatesSep").enabled);
             }))
        .click(u"CancelBtn");
    EXPECT_EQ(open(hosted), 2);
    // The host version is shared by the process. Left set, it would hide the update commands in
    // the dialogs of later tests.
    state().hostVersion.clear();
}

TEST_F(OptionsDialog, ExportChoicesFlipTheirBitsAndShowThemChecked)
{
    // Starts with the export choices off, so that the marks seen below come from the click in the
    // script and not from defaults.
    config().general.flags &= ~(0x100u | 0x200u | 0x100000u);
    ScriptedBackEnd script;
    script.click(u"ValOptionsButton")
        .click(u"ValOptionsExportOptionsSubmenu")
        .act(u"marks", on([](TValOptionsForm &form) {
                 EXPECT_FALSE(form.get<MenuItem>(u"ValOptionsExportDefaultConfigFile").checked);
                 EXPECT_FALSE(form.get<MenuItem>(u"ValOptionsExportAutoLoadConfig").enabled);
             }))
        .click(u"ValOptionsExportOptionsIncludeUserFunctionFiles")
        .click(u"ValOptionsExportOptionsSubmenu")
        .act(u"marks", on([](TValOptionsForm &form) {
                 EXPECT_TRUE(form.get<MenuItem>(u"ValOptionsExportOptionsIncludeUserFunctionFiles").checked);
                 EXPECT_TRUE(form.get<MenuItem>(u"ValOptionsExportAutoLoadConfig").enabled);
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // The click has set 0x200 and left 0x100 clear. Setting this one bit was enough to enable the
    // automatic load item in the submenu.
    EXPECT_EQ(config().general.flags & (0x100u | 0x200u), 0x200u);
}

// Works on a private copy of the profile file, so a test may overwrite it without touching the
// source tree.
class TidyPage : public OptionsDialog {
protected:
    void SetUp() override
    {
        // Has to run first: config() needs the handle that the base SetUp creates. Clearing the
        // list and its loaded mark at the end makes the page read the copied file.
        OptionsDialog::SetUp();
        std::filesystem::copy_file(VANTREL_SOURCE_DIR "/data/tidyprofiles.xml", profiles);
        config().tidy.profilesPath = fromUtf8(profiles);
        config().tidy.profilesLoaded = false;
        config().tidy.profiles.clear();
    }
    // Set while the fixture is constructed, before SetUp runs, so the directory object of the base
    // class must be usable by then. SetUp depends on this for the target of its copy.
    const std::string profiles = dir.file("tidyprofiles.xml");

    static std::vector<std::string> items(TValOptionsForm &form)
    {
        std::vector<std::string> out;
        for (const std::u16string &item : form.get<ComboBox>(u"TidyProfileComboBox").items)
            out.push_back(u8(item));
        return out;
    }
    static std::vector<std::string> memo(TValOptionsForm &form)
    {
        std::vector<std::string> out;
        for (const std::u16string &line : form.get<Memo>(u"ProfileHintMemo").lines)
            out.push_back(u8(line));
        return out;
    }
};

TEST_F(TidyPage, ShowsTheProfilesAndSelectsTheActiveOne)
{
    config().tidy.activeProfile = u"Default";
    ScriptedBackEnd script;
    script.act(u"Tidy", choose(u"HTML Tidy"))
        .act(u"page", on([](TValOptionsForm &form) {
                 EXPECT_EQ(items(form), (std::vector<std::string>{"Default", "Indented", "XHTML", "Errors Only"}));
                 EXPECT_EQ(form.get<ComboBox>(u"TidyProfileComboBox").itemIndex(), 0);
                 const std::vector<std::string> lines = memo(form);
                 // Guards the indexes below. In a lambda a failed ASSERT leaves only the lambda,
                 // so the rest of the script still runs.
                 ASSERT_EQ(lines.size(), 6u);
                 EXPECT_EQ(lines[0], "Profile name: Default");
                 EXPECT_EQ(lines[4], "Profile args: -q --tidy-mark no");
             }))
        .select(u"TidyProfileComboBox", 2)
        .setText(u"TidyPathEdit", u"/opt/tidy")
        // Reload Profiles reads the edited file and keeps the selection by its name.
        .act(u"edit the file", on([&](TValOptionsForm &) {
                 // The temporary stream closes at the end of the statement, so the new text is in
                 // the file before the next step clicks Reload Profiles. XHTML moves from item 2
                 // to item 1, which tells keeping the name from keeping the number.
                 std::ofstream(profiles, std::ios::trunc)
                     << "<tidyprofiles><profile name=\"First\" args=\"\" /><profile name=\"XHTML\" /></tidyprofiles>";
             }))
        .click(u"TidyReloadProfiles")
        .act(u"reloaded", on([](TValOptionsForm &form) {
                 EXPECT_EQ(items(form), (std::vector<std::string>{"First", "XHTML"}));
                 EXPECT_EQ(form.get<ComboBox>(u"TidyProfileComboBox").itemIndex(), 1);
                 EXPECT_EQ(memo(form)[2], "Profile hint: ");
                 EXPECT_EQ(memo(form)[4], "Profile args: (none)");
             }))
        .click(u"OKBtn")
        .answer(u"Vantrel: Program Not Found", IDYES);
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(u8(config().tidy.activeProfile), "XHTML");
    EXPECT_EQ(u8(config().tidy.tidyPath), "/opt/tidy");

    // Names compare with their case; an unvisited page leaves the Tidy options alone.
    config().tidy.activeProfile = u"default";
    ScriptedBackEnd again;
    again.act(u"Tidy", choose(u"HTML Tidy"))
        .act(u"page", on([](TValOptionsForm &form) {
                 EXPECT_EQ(form.get<ComboBox>(u"TidyProfileComboBox").itemIndex(), -1);
                 EXPECT_EQ(memo(form),
                           (std::vector<std::string>{"Selected profile information is displayed here, if available."}));
             }))
        .click(u"OKBtn");
    // The page was shown but had no item selected. OK must then leave the stored profile name as
    // it is, not empty it.
    EXPECT_EQ(open(again), 0);
    EXPECT_EQ(u8(config().tidy.activeProfile), "default");
}

TEST_F(TidyPage, UnreadableProfilesShowOnlyThePlaceholder)
{
    const std::string bad = dir.file("bad.xml");
    // The element is never closed, so the file isn't well-formed XML and loading it has to fail.
    std::ofstream(bad) << "<tidyprofiles><profile";
    config().tidy.profilesPath = fromUtf8(bad);
    config().tidy.activeProfile = u"Default";
    ScriptedBackEnd script;
    // The list, then the profile information, each try the file.
    script.act(u"Tidy", choose(u"HTML Tidy"));
    // Queues two pairs of answers, since each attempt brings the load error and then the offer to
    // reset. No declines the reset, and with a single pair the second attempt would find no
    // answer.
    for (int i = 0; i < 2; ++i)
        script.answer(u"Vantrel: HTML Tidy Profiles Load Error", IDOK).answer(u"Vantrel: Reset and Try Again?", IDNO);
    script
        .act(u"page", on([](TValOptionsForm &form) {
                 EXPECT_EQ(items(form), (std::vector<std::string>{"(no profiles found)"}));
                 EXPECT_EQ(form.get<ComboBox>(u"TidyProfileComboBox").itemIndex(), 0);
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // The placeholder counts as the selected item 0, yet its text must not be stored as a profile
    // name.
    EXPECT_EQ(u8(config().tidy.activeProfile), "Default");
}

TEST_F(TidyPage, EnablingTidyMessagesShowsTheTipAndEditProfilesCopiesThePath)
{
    config().tidy.flags &= ~0x1u;
    config().tipFlags |= 0x1;
    // A known text that differs from the path, so the final comparison holds only if the copy
    // really took place.
    setClipboardText(u"before");
    ScriptedBackEnd script;
    // Checking the box puts the tip on top, so the first OK closes the tip and only the last one
    // the dialog. The step between them casts a pointer, which gives null for another form instead
    // of throwing. The edit command runs twice, answered No and then Yes.
    script.act(u"Tidy", choose(u"HTML Tidy"))
        .check(u"EnableHTMLTidy", true)
        .act(u"tip shown", [](Form &top) { return dynamic_cast<TQzTipForm *>(&top) != nullptr; })
        .click(u"OKBtn")
        .click(u"TidyEditProfiles")
        .answer(u"Vantrel: Edit HTML Tidy Profiles Info", IDNO)
        .click(u"TidyEditProfiles")
        .answer(u"Vantrel: Edit HTML Tidy Profiles Info", IDYES)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(config().tidy.flags & 0x1u, 0x1u);
    EXPECT_EQ(u8(clipboardText()), u8(config().tidy.profilesPath));
    ASSERT_GE(script.dialogs().size(), 1u);
    EXPECT_NE(u8(script.dialogs()[0].request.text).find("edit the file \"" + u8(config().tidy.profilesPath) + "\""),
              std::string::npos);
}

TEST_F(TidyPage, BrowseSetsTheOptionFromTheChosenFileAndCancelKeepsIt)
{
    config().tidy.tidyPath = u"/usr/bin/tidy";
    ScriptedBackEnd script;
    // Both the button and the label open the chooser. Cancelling the first leaves the path alone,
    // while the file taken in the second reaches the edit and the working copy at once, before OK.
    // The chooser starts in /usr/bin, the folder of the path held until then.
    script.act(u"Tidy", choose(u"HTML Tidy"))
        .click(u"TidyPathButton")
        .cancelChooser()
        .act(u"kept", on([](TValOptionsForm &form) { EXPECT_EQ(textOf(form, u"TidyPathEdit"), "/usr/bin/tidy"); }))
        .click(u"TidyPathLabel")
        .choose(u"/opt/tidy-5/bin/tidy")
        .act(u"shown", on([](TValOptionsForm &form) {
                 EXPECT_EQ(textOf(form, u"TidyPathEdit"), "/opt/tidy-5/bin/tidy");
                 EXPECT_EQ(u8(form.workingCopy.tidy.tidyPath), "/opt/tidy-5/bin/tidy");
                 EXPECT_EQ(u8(form.fileDialog.initialDir), "/usr/bin");
             }))
        .click(u"OKBtn")
        .answer(u"Vantrel: Program Not Found", IDYES);
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(u8(config().tidy.tidyPath), "/opt/tidy-5/bin/tidy");
    // The round brackets matter: they make a list of two equal titles, one for the cancelled
    // chooser and one for the accepted one.
    EXPECT_EQ(script.choosers(), (std::vector<std::u16string>(2, u"Specify HTML Tidy Executable and Click Open")));
}

// A program path typed in the dialog that names no program is pointed out at OK: No goes back to
// it, Yes keeps it; a path that names a program, or one left as stored, brings no question.
TEST_F(TidyPage, OkPointsOutATypedPathThatNamesNoProgram)
{
    config().tidy.tidyPath = u"/usr/bin/tidy";
    // This path names no program either, but it was stored before and isn't touched, so OK must
    // not ask about it.
    config().php.programPath = u"/stored/but/missing/php";
    ScriptedBackEnd script;
    // "sh" has no folder, so it passes only if it is looked up on the search path. The script then
    // moves on to Tools, so that OK is pressed on a page other than the one with the bad path.
    script.act(u"Nsgmls", choose(u"Nsgmls"))
        .setText(u"NsgmlsPathEdit", u"sh")
        .act(u"Tidy", choose(u"HTML Tidy"))
        .setText(u"TidyPathEdit", u"/usr/bin/tidyy")
        .act(u"Tools", choose(u"Tools"))
        .click(u"OKBtn")
        .answer(u"Vantrel: Program Not Found", IDNO)
        .act(u"back at the path", on([](TValOptionsForm &form) {
                 // After No the dialog stays open, turns from Tools to the page with the bad path
                 // and puts the focus into its edit.
                 EXPECT_EQ(form.ValidatorOptionsPageControl.activePage()->name(), u"TidySheet");
                 EXPECT_EQ(form.activeControl(), &form.get<Control>(u"TidyPathEdit"));
             }))
        .setText(u"TidyPathEdit", u"/bin/sh")
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(u8(script.dialogs()[0].request.text),
              "The HTML Tidy program \"/usr/bin/tidyy\" (page \"HTML Tidy\") is no program that can be run here: no "
              "such file, or a file that may not be run.\n\nKeep the options with this path anyway?");
    EXPECT_EQ(u8(config().tidy.tidyPath), "/bin/sh");
    EXPECT_EQ(u8(config().nsgmls.programPath), "sh");

    // A file that may not be run is no program either; Yes keeps it.
    const std::string plain = dir.file("tidy");
    // A file created through a stream gets no execute permission on Unix-like systems, so it
    // exists but can't be run.
    std::ofstream(plain) << "not a program";
    ScriptedBackEnd again;
    again.act(u"Tidy", choose(u"HTML Tidy"))
        .setText(u"TidyPathEdit", fromUtf8(plain))
        .click(u"OKBtn")
        .answer(u"Vantrel: Program Not Found", IDYES);
    EXPECT_EQ(open(again), 0);
    EXPECT_EQ(u8(config().tidy.tidyPath), plain);
}

TEST(TidyProfileSelection, DuplicateNamesSelectTheLastAndThePlaceholderIsNeverAName)
{
    Form form(nullptr, u"F");
    ComboBox &combo = form.add<ComboBox>(u"C");
    TidyConfigClass tidy;
    for (const char16_t *name : {u"A", u"B", u"A"})
        tidy.profiles.append(new StrStoreEx(StrStoreW(name)));
    // Marks the list as loaded, so that filling the box uses these three names instead of reading
    // a file. A stands at items 0 and 2, and the later one is selected.
    tidy.profilesLoaded = true;
    fillTidyProfileComboBox(&combo, tidy, StrStoreW(u"A"));
    EXPECT_EQ(combo.itemIndex(), 2);
    StrStoreW name(u"kept");
    getSelectedTidyProfileName(&combo, name);
    EXPECT_EQ(u8(name), "A");

    // A list that is loaded but empty gives the box a single item, the placeholder. Reading the
    // selection then leaves the name untouched, and so does passing no box at all, so a caller
    // keeps its earlier value in both cases.
    TidyConfigClass none;
    none.profilesLoaded = true;
    fillTidyProfileComboBox(&combo, none, StrStoreW(u"A"));
    ASSERT_EQ(combo.items.size(), 1u);
    name.setString(u"kept");
    getSelectedTidyProfileName(&combo, name);
    EXPECT_EQ(u8(name), "kept");
    getSelectedTidyProfileName(nullptr, name);
    EXPECT_EQ(u8(name), "kept");
}

} // namespace
} // namespace vtl::test
