/*
 * Scripted user actions drive the validator options dialog, and the tests compare the controls
 * while it is open, the option bits left in the configuration after it closes and, in some tests,
 * what a newly made validator reports for a small document. A test queues its steps on a
 * ScriptedBackEnd in the order a user would take them, and nothing runs until open() is called.
 * Expectations wrapped in on() therefore execute inside open(), while those on bits, opened pages
 * and dialogs follow it. check() builds its own validator from the stored options, so it sees a
 * dialog change only once that change has been stored.
 */
#include "api/ConfigClass.h"
#include "api/EngineServices.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "platform/files/DocumentOpener.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/TQzTipForm.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"
#include "ui/options/OptionsDialogTestUtil.h"
#include "ui/UiServices.h"
#include "platform/spelling/SpellingService.h"
#include "support/TestUtil.h"
#include "ui/options/SpellingSetupForm.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// The flag test needs this document to give message 2002092400 exactly once under the initial
// options, so that its absence later can be blamed on the cleared flag.
constexpr char16_t kImageDocument[] =
    u"<!DOCTYPE html><html lang=\"en\"><head><title>x</title></head><body><img src=\"a.bmp\" alt=\"a\"></body></html>";
// Under the initial options this must give at least one warning and exactly one keyword density
// comment, the baselines of the two tests that use it.
constexpr char16_t kRepeatedWordDocument[] =
    u"<!DOCTYPE html><html lang=\"en\"><head><title>x</title></head><body><p>one two two</p></body></html>";

// The options dialog of a validator, driven through the export with a script, and what a new
// validator made as `vantrel check` makes one then reports.
class ValidationPages : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        // The lambda captures this, so it must not stay installed after the fixture is gone; the
        // returned opener is kept for TearDown to put back. Requests are recorded and answered
        // without starting a program.
        previousOpener = setDocumentOpener([this](const OpenRequest &r) {
            // The target is read at the moment of the request, so the recorded text does not
            // depend on the file still being there when the test compares it.
            opened.push_back(openedText(r.target));
            return OpenResult{true, 0, 0};
        });
    }
    void TearDown() override
    {
        setDocumentOpener(std::move(previousOpener));
        PrivateHome::TearDown();
    }
    // The address opened; for a help page with an anchor, the redirect page's text.
    static std::string openedText(std::u16string_view target)
    {
        // The target is tried as a local file first. If it can't be opened as one, as with a web
        // address, the target itself is returned, so a caller can search for an anchor in either
        // form.
        std::ifstream page(u8(target));
        if (!page)
            return u8(target);
        std::stringstream text;
        text << page.rdbuf();
        return text.str();
    }
    // The default flag alone leaves the validator without a configuration store, which one test
    // asserts. Tests that need the shipped flag descriptions or the stored options pass the two
    // further flags.
    void makeValidator(uint32_t flags = VTL_NEW_VALIDATOR)
    {
        handle = VTLGetNewHandle(flags);
        ASSERT_GE(handle, 0);
    }
    // Call makeValidator first: handle starts at -1, and the object found is dereferenced
    // directly.
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }

    // Runs the whole script and returns the dialog's result: the tests here expect 0 when it is
    // closed with OK and 2 with Cancel.
    int32_t open(ScriptedBackEnd &script, uint32_t flags = 0) { return openOptionsDialog(handle, script, flags); }
    // Makes a step that selects a tree node by its full text; exact matching keeps "Flags" apart
    // from "CSS Flags". The step runs later, so the name is captured by value. A missing node
    // makes the step return false, and a top form of another type makes the reference cast throw.
    static ScriptedBackEnd::Action page(std::u16string node)
    {
        return [node](Form &top) {
            auto &form = dynamic_cast<TValOptionsForm &>(top);
            TreeNode *found = findTreeNodeByText(&form.ValidatorOptionsTreeView, node, kExactText);
            return found && userSelectNode(form.ValidatorOptionsTreeView, found);
        };
    }
    // Wraps expectations as a step that returns true even when they fail, so the script goes on
    // and still reaches the button that closes the dialog. An ASSERT inside leaves just the
    // wrapped function, not the test.
    static ScriptedBackEnd::Action on(std::function<void(TValOptionsForm &)> check)
    {
        return [check](Form &top) {
            check(dynamic_cast<TValOptionsForm &>(top));
            return true;
        };
    }

    // The findings of a document checked by a new validator that reads the stored options.
    static std::vector<ListedFinding> check(std::u16string_view document)
    {
        // This validator shares nothing with the fixture's handle except what is stored. Called
        // before open() it gives the baseline, and after open() it shows what the dialog saved.
        const int32_t validator =
            VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
        const int32_t result = VTLRunJob(nullptr, validator, newTextJob(VTL_JOB_VALIDATE, {document}), 0);
        EXPECT_GE(result, 0);
        // The findings are copied into a plain list before the validator is freed, so callers can
        // keep them.
        std::vector<ListedFinding> listed = findings(result);
        VTLFreeHandle(validator, 0);
        return listed;
    }
    // Counts repeats too, so a test can demand exactly one finding rather than at least one.
    static int countOf(const std::vector<ListedFinding> &listed, int32_t id)
    {
        int n = 0;
        for (const ListedFinding &f : listed)
            n += f.id == id;
        return n;
    }

    int32_t handle = -1;
    DocumentOpener previousOpener;
    // One entry for each request, in the order the script caused them.
    std::vector<std::string> opened;
};

// A flag without a box has a null entry in the vectors. Returning "(none)" turns that into a
// readable mismatch instead of a null dereference.
std::string captionOf(const CheckBox *box)
{
    return box ? u8(box->text()) : "(none)";
}

TEST_F(ValidationPages, FlagBoxesFollowTheShippedDescriptionsAndAClearedFlagSilencesItsMessage)
{
    makeValidator(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    // Without this baseline, the count of 0 at the end would prove nothing about the flag.
    ASSERT_EQ(countOf(check(kImageDocument), 2002092400), 1);
    ScriptedBackEnd script;
    script.act(u"Flags", page(u"Flags"))
        .act(u"boxes", on([](TValOptionsForm &form) {
                 // The vector is indexed by flag number minus one and keeps a slot even where no
                 // box exists: index 6 is flag 7, and index 7, flag 8, is null here.
                 ASSERT_EQ(form.programFlagCheckBoxes.size(), 180u);
                 EXPECT_EQ(form.programFlagCheckBoxes[7], nullptr);
                 const CheckBox *seven = form.programFlagCheckBoxes[6];
                 const CheckBox *nine = form.programFlagCheckBoxes[8];
                 EXPECT_EQ(captionOf(seven), "7 - Style messages (including heading tag order)");
                 EXPECT_EQ(captionOf(nine), "9 - More HTML 4 deprecation messages");
                 // captionOf accepts null, but the bounds below are read through the pointers, so
                 // stop here if either is missing.
                 ASSERT_TRUE(seven && nine);
                 // Rows are 20 high and start at 4, so flag 7 stands at 4 + 6 * 20 = 124. Flag 9
                 // follows at 144, not 164, because the absent flag 8 takes up no row. The width
                 // is compared with itself, so its value does not matter.
                 EXPECT_EQ(seven->bounds, (Bounds{5, 124, seven->bounds.width, 20}));
                 EXPECT_EQ(nine->bounds.top, 144);
                 EXPECT_TRUE(form.get<ScrollBox>(u"ProgramFlagsScrollBox").visible);
             }))
        .check(u"ProgramFlagsScrollBoxFlag5", false)
        .click(u"OKBtn");
    EXPECT_EQ(open(script, 0x1), 0);
    // The first check reads the open validator's own flag, the second a new validator's report, so
    // both the live configuration and the stored one must have changed.
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_PROGRAM_FLAG, 5), 0);
    EXPECT_EQ(countOf(check(kImageDocument), 2002092400), 0);
}

TEST_F(ValidationPages, AFlagBoxChangesOnlyItsBitAndItsPopupOpensItsHelp)
{
    makeValidator(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    // The whole word is saved so that a change to a neighbouring flag would show up as well.
    const uint32_t before = static_cast<uint32_t>(VTLGetFlag(handle, VTL_VF_PROGRAM_FLAGS2_WORD, 0));
    // Makes a step that opens the popup menu on the box and then clicks its help item. The order
    // matters because the item works on the control the menu was opened for; a missing box or a
    // failed popup ends the step with false.
    auto popupHelp = [](std::u16string box) {
        return [box](Form &top) {
            Control *control = top.find(box);
            return control && userPopupMenu(*control) && userClick(top.get<MenuItem>(u"WhatDoesFlagDoTBItem"));
        };
    };
    ScriptedBackEnd script;
    script.act(u"Flags", page(u"Flags"))
        .check(u"ProgramFlagsScrollBoxFlag31", false)
        .act(u"help 12", popupHelp(u"ProgramFlagsScrollBoxFlag12"))
        // On anything that is not a flag box the item does nothing.
        .act(u"help label",
             [](Form &top) {
                 // The popup's component is set by hand, which lets the item be clicked as if the
                 // menu had been opened on a label.
                 top.get<Menu>(u"FlagPopupMenu").popupComponent = &top.get<Label>(u"FlagsLabel");
                 return userClick(top.get<MenuItem>(u"WhatDoesFlagDoTBItem"));
             })
        .act(u"CSS Flags", page(u"CSS Flags"))
        .act(u"help 605", popupHelp(u"CSSCheckerFlagsScrollBoxFlag605"))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_PROGRAM_FLAG, 31), 0);
    // Flag 31 is bit 0 of the second word, since the first word holds flags 1 to 30; hence the
    // mask ~1u.
    EXPECT_EQ(static_cast<uint32_t>(VTLGetFlag(handle, VTL_VF_PROGRAM_FLAGS2_WORD, 0)), before & ~1u);
    // The help item was clicked three times but two pages were opened, so the click for the label
    // added nothing.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("configuration_flag_descriptions.htm#flag12"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("engine_css_flags_node.htm#flag605"), std::string::npos) << opened[1];
}

TEST_F(ValidationPages, WithoutAStoreEveryFlagHasABoxAndTheCssFlagsFollowOn)
{
    makeValidator();
    // With no store there are no descriptions, which is why the boxes below are expected to carry
    // the placeholder caption and none is left out.
    ASSERT_EQ(config().cfgStore, nullptr);
    const uint32_t before = config().validator.cssCheckerFlags2;
    ScriptedBackEnd script;
    // The Flags page is left and selected again on purpose: the count of 180 children below would
    // be larger if a second visit built the boxes again.
    script.act(u"Flags", page(u"Flags"))
        .act(u"Message Output", page(u"Message Output"))
        .act(u"Flags again", page(u"Flags"))
        .act(u"CSS Flags", page(u"CSS Flags"))
        .act(u"boxes", on([](TValOptionsForm &form) {
                 // ASSERT ends the function at the first wrong caption, which avoids up to 180
                 // failures with one cause.
                 for (size_t i = 0; i < 180; ++i)
                     ASSERT_EQ(captionOf(form.programFlagCheckBoxes[i]),
                               std::to_string(i + 1) + " - (not used or no description available)");
                 EXPECT_EQ(form.childrenOf(form.get<ScrollBox>(u"ProgramFlagsScrollBox")).size(), 180u);
                 ASSERT_EQ(form.cssFlagCheckBoxes.size(), 60u);
                 EXPECT_EQ(form.childrenOf(form.get<ScrollBox>(u"CSSCheckerFlagsScrollBox")).size(), 60u);
                 // The CSS flags are numbered from 600, so index 59 is flag 659. Its top is 4 + 59
                 // * 20 = 1184.
                 EXPECT_EQ(captionOf(form.cssFlagCheckBoxes[59]), "659 - (not used or no description available)");
                 EXPECT_EQ(form.cssFlagCheckBoxes[59]->bounds.top, 1184);
             }))
        .check(u"CSSCheckerFlagsScrollBoxFlag640", false)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // The second CSS word starts at flag 630, after 30 flags in the first, so flag 640 is bit 640
    // - 630 = 10.
    EXPECT_EQ(config().validator.cssCheckerFlags2, before & ~(1u << 10));
}

TEST_F(ValidationPages, AFlagDescribedAsNotUsedLeavesNoGapAndAnEmptyOneEndsItsCaption)
{
    makeValidator();
    // makeValidator() left the store null, so it has to be created before texts can be set in it.
    config().ensureCfgStore();
    // The three texts test the comparison: "(not used)" removes the box, an empty text keeps it
    // with nothing after the dash, and "(Not used)" with a capital is an ordinary description.
    config().cfgStore->setNumberedText(7, u"(not used)");
    config().cfgStore->setNumberedText(9, u"");
    config().cfgStore->setNumberedText(10, u"(Not used)");
    // Bit 9 is flag 10. It starts cleared so that its box loads unchecked and the later reset has
    // a visible effect.
    config().validator.programFlags = 0x7FFFFFFF & ~(1u << 9);
    ScriptedBackEnd script;
    // Opened at the Flags page, which builds its boxes at once.
    script
        .act(u"boxes", on([](TValOptionsForm &form) {
                 EXPECT_EQ(form.programFlagCheckBoxes[6], nullptr);
                 // Flag 8 takes the row flag 7 would have had, 4 + 6 * 20 = 124.
                 EXPECT_EQ(form.programFlagCheckBoxes[7]->bounds.top, 4 + 6 * 20);
                 EXPECT_EQ(captionOf(form.programFlagCheckBoxes[8]), "9 - ");
                 EXPECT_EQ(captionOf(form.programFlagCheckBoxes[9]), "10 - (Not used)");
                 EXPECT_FALSE(form.programFlagCheckBoxes[9]->checked());
             }))
        .click(u"ValOptionsButton")
        .click(u"ValOptionsResetToDefault")
        .answer(u"Vantrel: Reset?", IDYES)
        .answer(u"Vantrel: Result", IDOK)
        .act(u"reset", on([](TValOptionsForm &form) { EXPECT_TRUE(form.programFlagCheckBoxes[9]->checked()); }))
        .click(u"CancelBtn");
    // The reset was observed in the open form, so the dialog can be left with Cancel, which gives
    // 2.
    EXPECT_EQ(open(script, 0x100), 2);
}

TEST_F(ValidationPages, MessageOutputBoxesDecideWhatACheckReports)
{
    makeValidator(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    auto warnings = [](const std::vector<ListedFinding> &listed) {
        int n = 0;
        for (const ListedFinding &f : listed)
            n += f.type == msgtype::kWarning;
        return n;
    };
    ASSERT_GT(warnings(check(kRepeatedWordDocument)), 0);
    // A neighbouring bit of the same word is remembered to show that unchecking ShowWarnings
    // clears 0x8 and leaves this one as it was.
    const uint32_t comments = config().validator.outputFlags & 0x2;
    ScriptedBackEnd script;
    script.act(u"Message Output", page(u"Message Output")).check(u"ShowWarnings", false).click(u"OKBtn");
    EXPECT_EQ(open(script, 0x1), 0);
    EXPECT_EQ(config().validator.outputFlags & 0x8, 0u);
    EXPECT_EQ(config().validator.outputFlags & 0x2, comments);
    const std::vector<ListedFinding> listed = check(kRepeatedWordDocument);
    EXPECT_EQ(warnings(listed), 0);
    // The lambda is called at once to search the list. If the message is missing, it yields an
    // empty finding and the text comparison fails.
    const ListedFinding done = [&] {
        for (const ListedFinding &f : listed)
            if (f.id == 2007111220)
                return f;
        return ListedFinding{};
    }();
    // The document still has the repeated word, so this text also shows that warnings switched off
    // do not count against the result.
    EXPECT_EQ(done.text, "Congratulations! No errors or warnings were found.");
}

TEST_F(ValidationPages, KeywordDensityBoxEnablesItsControlsAndDecidesTheComment)
{
    makeValidator(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    // Each call checks the document with a new validator, so the call after OK uses the stored
    // setting and not the one of the first call.
    auto densityComments = [this] {
        int n = 0;
        for (const ListedFinding &f : check(kRepeatedWordDocument))
            n += f.text.find("Keyword density:") != std::string::npos;
        return n;
    };
    ASSERT_EQ(densityComments(), 1);
    const std::vector<std::u16string> dependents = {u"SEDensityMaxWordsLabel", u"SEDensityMaxWordsEdit",
                                                    u"SEDensityExcludeLabel", u"SEDensityExcludeWordsMemo",
                                                    u"EnableSEVisualKeywordDisplay"};
    // One step serves both states. EnableSEMessages is expected enabled in either case, because
    // the density box governs the five dependents and not the setting beside it.
    auto enabledStates = [dependents](bool expected) {
        return on([dependents, expected](TValOptionsForm &form) {
            for (const std::u16string &name : dependents)
                EXPECT_EQ(form.get<Control>(name).enabled, expected) << u8(name);
            EXPECT_TRUE(form.get<Control>(u"EnableSEMessages").enabled);
        });
    };
    ScriptedBackEnd script;
    script.act(u"Search Engine", page(u"Search Engine"))
        .act(u"enabled", enabledStates(true))
        .check(u"EnableSEKeywordDensityMsg", false)
        .act(u"disabled", enabledStates(false))
        .click(u"OKBtn");
    EXPECT_EQ(open(script, 0x1), 0);
    EXPECT_EQ(densityComments(), 0);
}

TEST_F(ValidationPages, Section508AsksForAccessibilityAndOffersWcag20AA)
{
    makeValidator();
    // Both bits must start clear, or checking Section 508 would have nothing to ask about.
    config().validator.validatorFlags2 &= ~(0x100000u | 0x400000u);
    ScriptedBackEnd script;
    // The first check raises two questions in this order. No to accessibility does not suppress
    // the WCAG offer, and Yes to that offer turns accessibility on all the same, as the next step
    // expects. The second check has no answers queued because both conditions are met by then.
    script.act(u"Section 508", page(u"Section 508"))
        .check(u"CheckSection508", true)
        .answer(u"Vantrel: Enable Accessibility Checking?", IDNO)
        .answer(u"Vantrel: Enable WCAG 2.0 Level A and Level AA Checkpoints?", IDYES)
        .act(u"after", on([](TValOptionsForm &form) {
                 EXPECT_TRUE(form.get<CheckBox>(u"EnableAccessibilityChecking").checked());
                 EXPECT_EQ(form.get<RadioGroup>(u"WCAG20ConformanceLevelGroup").itemIndex(), 1);
                 EXPECT_TRUE(form.get<Control>(u"CheckWCAG21").enabled);
             }))
        // Unchecking never asks.
        .check(u"CheckSection508", false)
        .check(u"CheckSection508", true)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // Two dialogs for two checks and one uncheck: the repeated check asked nothing.
    ASSERT_EQ(script.dialogs().size(), 2u);
    const DialogRequest &ask = script.dialogs()[0].request;
    EXPECT_EQ(u8(ask.heading), "This option requires general accessibility checking to be enabled. Enable it now?");
    EXPECT_EQ(u8(ask.text), "");
    const DialogRequest &offer = script.dialogs()[1].request;
    EXPECT_EQ(u8(offer.heading), "Do you want to enable WCAG 2.0 Level A and Level AA checkpoints now?");
    EXPECT_EQ(u8(offer.text), "Section 508 checking is now based on WCAG 2.0 Level \"A\" and Level \"AA\" "
                              "checkpoints. This checking is currently not enabled. Do you want to enable it now?");
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_VALIDATOR2, 0x100000), 1);
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_VALIDATOR2, 0x400000), 1);
    EXPECT_EQ(config().validator.validatorFlags3 & 7u, 7u);
}

TEST_F(ValidationPages, TheAAButtonReportsWhatItTurnedOn)
{
    makeValidator();
    config().validator.validatorFlags2 |= 0x100000;
    // Bits 0x1 and 0x2 are set and 0x4 and 0x8 clear. The button should add just 0x4, giving
    // 0xFFF7 at the end, and the footer should name that level as the one thing it turned on.
    config().validator.validatorFlags3 = 0xFFF3;
    ScriptedBackEnd script;
    // The second button sits on another page but must see what the first one did before OK is
    // clicked, so it reports that checking is already enabled.
    script.act(u"Canada CLF", page(u"Canada CLF"))
        .click(u"EnableWCAG2AAChecking_CLF")
        .answer(u"Vantrel: Enabled", IDOK)
        .act(u"Section 508", page(u"Section 508"))
        .click(u"EnableWCAG2AAChecking_Section508")
        .answer(u"Vantrel: Already Enabled", IDOK)
        .act(u"level", on([](TValOptionsForm &form) {
                 EXPECT_EQ(form.get<RadioGroup>(u"WCAG20ConformanceLevelGroup").itemIndex(), 1);
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "WCAG 2.0 AA checking has been enabled.");
    EXPECT_EQ(u8(script.dialogs()[0].request.footer),
              "Details: General accessibility checking is already on, WCAG 2.0/2.1 checking is already on, WCAG "
              "2.0/2.1 A/AA checking turned on.");
    EXPECT_EQ(u8(script.dialogs()[1].request.heading), "WCAG 2.0 AA checking is already enabled.");
    EXPECT_EQ(config().validator.validatorFlags3, 0xFFF7u);
}

TEST_F(ValidationPages, AccessibilityOffDisablesTheWcagControlsButKeepsTheirBits)
{
    makeValidator();
    // 0x200000 loads the WCAG 1.0 box checked, which brings up its advice while the dialog opens.
    // The answer therefore has to be queued ahead of the first page step.
    config().validator.validatorFlags2 |= 0x100000 | 0x200000;
    const uint32_t wcag = config().validator.validatorFlags3;
    ScriptedBackEnd script;
    script
        .answer(u"Vantrel: WCAG 1.0 Not Recommended", IDOK) // loaded checked: shown on opening
        .act(u"WCAG", page(u"WCAG"))
        .act(u"on",
             on([](TValOptionsForm &form) { EXPECT_TRUE(form.get<Control>(u"WCAGConformanceLevelGroup").enabled); }))
        .act(u"Accessibility", page(u"Accessibility"))
        .check(u"EnableAccessibilityChecking", false)
        .act(u"off", on([](TValOptionsForm &form) {
                 for (const char16_t *name :
                      {u"CheckWCAG10", u"CheckWCAG20", u"CheckWCAG21", u"WCAGGroupByPriority",
                       u"WCAGConformanceLevelGroup", u"WCAG20GroupByPriority", u"WCAG20ConformanceLevelGroup"})
                     EXPECT_FALSE(form.get<Control>(name).enabled) << u8(name);
                 EXPECT_TRUE(form.get<Control>(u"CheckSection508").enabled);
             }))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // Turning accessibility off clears 0x100000 alone. The WCAG 1.0 bit 0x200000 survives although
    // its box was disabled, so turning accessibility back on would find the earlier choice.
    EXPECT_EQ(config().validator.validatorFlags2 & 0x300000u, 0x200000u);
    EXPECT_EQ(config().validator.validatorFlags3, wcag);
}

TEST_F(ValidationPages, ClfAsksWithItsOwnReasonAndEnablesItsFilter)
{
    makeValidator();
    // Accessibility and CLF start off while the filter bit 0x40 is on, so the filter box loads
    // checked but disabled. filterEnabled expects it to stay checked through every change of its
    // enabled state.
    config().validator.validatorFlags2 = (config().validator.validatorFlags2 & ~(0x100000u | 0x20u)) | 0x40u;
    auto filterEnabled = [](bool expected) {
        return on([expected](TValOptionsForm &form) {
            EXPECT_EQ(form.get<Control>(u"FilterCLFCheckBox").enabled, expected);
            EXPECT_TRUE(form.get<CheckBox>(u"FilterCLFCheckBox").checked());
        });
    };
    ScriptedBackEnd script;
    script.act(u"Canada CLF", page(u"Canada CLF"))
        .act(u"off", filterEnabled(false))
        .check(u"EnableCLF20CheckBox", true)
        .answer(u"Vantrel: Enable Accessibility Checking?", IDYES)
        .act(u"on", filterEnabled(true))
        .check(u"EnableCLF20CheckBox", false)
        .act(u"off again", filterEnabled(false))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // Yes turned accessibility on, which with the default WCAG 2.0 levels completes AA: no offer.
    ASSERT_EQ(script.dialogs().size(), 1u);
    // CLF was unchecked last, so 0x20 is clear; the filter bit is kept even though its box ended
    // up disabled.
    EXPECT_EQ(config().validator.validatorFlags2 & (0x100000u | 0x20u | 0x40u), 0x100000u | 0x40u);

    // The first run left accessibility on. It is cleared again so that the question returns, and
    // this time No leads on to the offer.
    config().validator.validatorFlags2 &= ~0x100000u;
    // A second script keeps its own record of dialogs, so the size and the index below count this
    // run alone.
    ScriptedBackEnd offer;
    offer.act(u"Canada CLF", page(u"Canada CLF"))
        .check(u"EnableCLF20CheckBox", true)
        .answer(u"Vantrel: Enable Accessibility Checking?", IDNO)
        .answer(u"Vantrel: Enable WCAG 2.0 Level A and Level AA Checkpoints?", IDNO)
        .click(u"CancelBtn");
    EXPECT_EQ(open(offer), 2);
    ASSERT_EQ(offer.dialogs().size(), 2u);
    EXPECT_EQ(u8(offer.dialogs()[1].request.text),
              "CLF 2.0 sites should be compliant with WCAG 2.0 Level \"A\" and Level \"AA\" checkpoints. This "
              "checking is currently not enabled. Do you want to enable it now?");
}

TEST_F(ValidationPages, CheckingWcag10ShowsItsAdviceEachTimeAndUncheckingNone)
{
    makeValidator();
    // Accessibility is on, and WCAG 1.0 is off, so the advice does not appear at opening and the
    // first one belongs to the first check.
    config().validator.validatorFlags2 = (config().validator.validatorFlags2 | 0x100000u) & ~0x200000u;
    ScriptedBackEnd script;
    script.act(u"WCAG", page(u"WCAG"))
        .check(u"CheckWCAG10", true)
        .answer(u"Vantrel: WCAG 1.0 Not Recommended", IDOK)
        .check(u"CheckWCAG10", false)
        .check(u"CheckWCAG10", true)
        .answer(u"Vantrel: WCAG 1.0 Not Recommended", IDOK)
        .select(u"WCAGConformanceLevelGroup", 0)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading),
              "It is recommended that WCAG 1.0 checking (which is deprecated) be disabled in favor of WCAG 2.0/2.1 "
              "accessibility checking.");
    // The mask covers 0x200000, the WCAG 1.0 box, and the bits 0x800000, 0x1000000 and 0x2000000.
    // Choosing index 0 leaves 0x800000 set and the other two clear, hence 0xA00000.
    EXPECT_EQ(config().validator.validatorFlags2 & 0x3A00000u, 0xA00000u);
}

TEST_F(ValidationPages, SpellingOffDisablesThePageButItsButtonAndKeepsTheBits)
{
    makeValidator();
    const uint32_t flags = config().validator.validatorFlags;
    ScriptedBackEnd script;
    // Comment spelling is checked before the main box is cleared, so the hash box would be enabled
    // if the main box did not override it. Once the main box is checked again, it must be.
    script.act(u"Spell Checking", page(u"Spell Checking"))
        .act(u"hash box", on([](TValOptionsForm &form) {
                 // HTML comments are not spell checked by default.
                 EXPECT_FALSE(form.get<Control>(u"CheckHashCommentsCheckBox").enabled);
             }))
        .check(u"CheckCommentSpellingCheckBox", true)
        .check(u"EnableSpellCheckingCheckBox", false)
        .act(u"disabled", on([](TValOptionsForm &form) {
                 for (Control *control : form.childrenOf(form.get<TabSheet>(u"SpellingSheet"))) {
                     const std::u16string &name = control->name();
                     const bool stays = name == u"EnableSpellCheckingCheckBox" || name == u"MoreSpellingOptionsBtn" ||
                                        name == u"Label5" || name == u"RestoreSpellingBtn";
                     // The main box, the button for more options and Label5 are expected enabled;
                     // RestoreSpellingBtn is expected disabled along with the remaining controls.
                     EXPECT_EQ(control->enabled, stays && name != u"RestoreSpellingBtn") << u8(name);
                 }
                 EXPECT_TRUE(form.get<Control>(u"MoreSpellingOptionsBtn").enabled);
                 EXPECT_TRUE(form.get<Control>(u"Label5").enabled);
             }))
        .check(u"EnableSpellCheckingCheckBox", true)
        .act(u"enabled",
             on([](TValOptionsForm &form) { EXPECT_TRUE(form.get<Control>(u"CheckHashCommentsCheckBox").enabled); }))
        .click(u"MoreSpellingOptionsBtn")
        .act(u"the spelling setup", [](Form &top) { return dynamic_cast<SpellingSetupForm *>(&top) != nullptr; })
        .click(u"OKBtn")
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    // The main box was cleared and checked again, so its bit is back where it was and the comment
    // spelling bit 0x4000000 is the whole difference.
    EXPECT_EQ(config().validator.validatorFlags, flags | 0x4000000u);
    // Without a host callback the button makes the engine's spell checker.
    EXPECT_NE(spellChecker(), nullptr);
}

// More Spelling Options chooses among the hunspell dictionaries installed: one not installed cannot
// be chosen; OK stores the choice for the next load, Cancel changes nothing.
TEST_F(ValidationPages, TheSpellingSetupChoosesAmongTheInstalledDictionaries)
{
    makeValidator();
    TempDir hunspell;
    // en_GB gets its .aff file but no .dic, so it must count as not installed. The files are empty
    // because the test relies on their presence alone.
    for (const char *file : {"en_US.aff", "en_US.dic", "en_AU.aff", "en_AU.dic", "en_GB.aff"})
        std::ofstream(hunspell.file(file)) << "";
    // The spell checker has to exist before its folders can be set through spellChecker().
    // Pointing it at the temporary folder gives the test a known set of dictionaries.
    ASSERT_GE(initSpellChecker(1), 0);
    spellChecker()->setHunspellFolders({hunspell.path().string()});
    // Like on(), but for the spelling setup: it fails the step when another form is on top instead
    // of throwing.
    const auto look = [](std::function<void(SpellingSetupForm &)> check) -> ScriptedBackEnd::Action {
        return [check](Form &top) {
            auto *form = dynamic_cast<SpellingSetupForm *>(&top);
            if (form)
                check(*form);
            return form != nullptr;
        };
    };
    ScriptedBackEnd script;
    // The setup is opened twice. The first round ends with OK and makes the choice; the second
    // checks American English again and ends with Cancel, so that change must not appear in the
    // result.
    script.act(u"Spell Checking", page(u"Spell Checking"))
        .click(u"MoreSpellingOptionsBtn")
        .act(u"shown", look([](SpellingSetupForm &form) {
                 const struct {
                     const char16_t *box;
                     bool checked, enabled;
                     const char *caption;
                 } boxes[] = {
                     {u"AmericanEnglishBox", true, true, "&American English (en_US)"},
                     {u"BritishEnglishBox", false, false,
                      "&British English (en_GB) - not installed (Debian package hunspell-en-gb)"},
                     {u"AustralianEnglishBox", false, true, "A&ustralian English (en_AU)"},
                     {u"IgnoreNumbersBox", true, true, "Words with &digits"},
                     {u"IgnoreUpperCaseBox", false, true, "Words in upper &case"},
                 };
                 for (const auto &b : boxes) {
                     const auto &box = form.get<CheckBox>(b.box);
                     EXPECT_EQ(box.checked(), b.checked) << u8(b.box);
                     EXPECT_EQ(box.enabled, b.enabled) << u8(b.box);
                     EXPECT_EQ(u8(box.text()), b.caption);
                 }
             }))
        .check(u"AmericanEnglishBox", false)
        .check(u"AustralianEnglishBox", true)
        .check(u"IgnoreUpperCaseBox", true)
        .click(u"OKBtn")
        .click(u"MoreSpellingOptionsBtn")
        .check(u"AmericanEnglishBox", true)
        .click(u"CancelBtn")
        .click(u"CancelBtn");
    // The options dialog itself is cancelled, yet the choices below are in force: OK in the
    // spelling setup takes effect without OK in its parent.
    EXPECT_EQ(open(script), 2);
    // The order is part of the comparison. Australian English comes last, and there is no American
    // entry since that box was cleared.
    const std::vector<std::u16string> chosen{u"vantrelhtml.adm", u"TSORAdd.adm", u"TSOREnglish.adm", u"autocorrect.adu",
                                             u"australian.adm"};
    EXPECT_EQ(spellChecker()->mainDictionaries(), chosen);
    EXPECT_EQ(spellChecker()->ignoreOptions(), SpellingService::kDefaultIgnore | SpellingService::kIgnoreUpcase);
    // Stored for the next load.
    SpellingService next;
    // This service never took part in the dialog, so what it holds after loading can have come
    // only from storage.
    loadSpellCheckerConfiguration(next);
    EXPECT_EQ(next.mainDictionaries(), chosen);
    EXPECT_EQ(next.ignoreOptions(), SpellingService::kDefaultIgnore | SpellingService::kIgnoreUpcase);
}

// The callback is a plain function pointer, so its lambda cannot capture anything and has to
// record into a variable at namespace scope.
std::vector<int32_t> hostSpellCommands;

TEST_F(ValidationPages, TheSpellingButtonHandsTheSetupToTheHostsCallback)
{
    makeValidator();
    // The vector outlives a single test, so entries from an earlier run are dropped first.
    hostSpellCommands.clear();
    VTLSpellCallbackW callback = [](const char16_t *text, int32_t command) -> intptr_t {
        // A call that passes text is recorded as -1, so the final comparison also requires the
        // text to be null.
        hostSpellCommands.push_back(text ? -1 : command);
        return 0;
    };
    ASSERT_EQ(VTLSetPointer(VTL_PTR_SPELL_CALLBACK_WIDE, reinterpret_cast<void *>(callback)), 0);
    ScriptedBackEnd script;
    // A single Cancel is enough, since no setup window of the engine's own is expected in front of
    // the options dialog.
    script.act(u"Spell Checking", page(u"Spell Checking")).click(u"MoreSpellingOptionsBtn").click(u"CancelBtn");
    EXPECT_EQ(open(script), 2);
    EXPECT_EQ(hostSpellCommands, std::vector<int32_t>{VTL_SPELL_CMD_SETUP});
}

TEST_F(ValidationPages, MultiLineQuotesTipShowsOnlyOnACheckWithItsBitSet)
{
    makeValidator();
    // Serves as a step that succeeds only while the tip is the top form.
    auto tipShown = [](Form &top) { return dynamic_cast<TQzTipForm *>(&top) != nullptr; };
    config().tipFlags |= 0x2;
    config().validator.validatorFlags &= ~0x8u;
    {
        ScriptedBackEnd script;
        // Checking the box brings up the tip, so the first OK closes the tip and the second the
        // options dialog. Unchecking in between must not bring up another, or the last OK would go
        // to the wrong window.
        script.act(u"Attribute Options", page(u"Attribute Options"))
            .check(u"AllowMultiLineQuotes", true)
            .act(u"tip", tipShown)
            .click(u"OKBtn")
            .check(u"AllowMultiLineQuotes", false)
            .click(u"OKBtn");
        EXPECT_EQ(open(script), 0);
    }
    // Loaded checked when the dialog opens: no tip; with the bit clear: none either.
    config().validator.validatorFlags |= 0x8;
    {
        ScriptedBackEnd script;
        script.click(u"OKBtn");
        EXPECT_EQ(open(script), 0);
    }
    // With the tip's bit cleared, even checking the box shows nothing. The window count of 1 below
    // is the options dialog alone.
    config().tipFlags &= ~0x2u;
    config().validator.validatorFlags &= ~0x8u;
    ScriptedBackEnd script;
    script.check(u"AllowMultiLineQuotes", true).click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(script.windows().size(), 1u);
}

TEST_F(ValidationPages, DoctypeChoiceIsResetToAutoAndStoredAsZero)
{
    makeValidator();
    ScriptedBackEnd script;
    // Index 2 is chosen first so that the return to "(auto)" is a visible change and not just the
    // initial state.
    script.act(u"DOCTYPE Control", page(u"DOCTYPE Control"))
        .select(u"DOCTYPEHTMLCombo", 2)
        .act(u"chosen",
             on([](TValOptionsForm &form) { EXPECT_EQ(u8(form.get<ComboBox>(u"DOCTYPEHTMLCombo").text()), "XHTML5"); }))
        .click(u"ValOptionsButton")
        .click(u"ValOptionsResetToDefault")
        .answer(u"Vantrel: Reset?", IDYES)
        .answer(u"Vantrel: Result", IDOK)
        .act(u"auto", on([](TValOptionsForm &form) {
                 EXPECT_EQ(u8(form.get<ComboBox>(u"DOCTYPEHTMLCombo").text()), "(auto)");
                 // Every box shows the default its caption names.
                 for (const char16_t *name : {u"CheckNesting", u"AllowSpacesAroundTags", u"ValidateEntities"})
                     EXPECT_TRUE(form.get<CheckBox>(name).checked()) << u8(name);
                 for (const char16_t *name :
                      {u"TagRangeAlwaysValid", u"AllowMultiLineQuotes", u"StrictAmpersandEncoding"})
                     EXPECT_FALSE(form.get<CheckBox>(name).checked()) << u8(name);
             }))
        .click(u"OKBtn");
    // The script is only queued so far, so these values are in place before the dialog loads. They
    // differ from the defaults, so the reset has something to undo.
    config().validator.doctypeHtml5 = 2;
    config().validator.validatorFlags |= 0x80 | 0x8;
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(config().validator.doctypeHtml5, 0u);
    // 0x80 and 0x8 were set above and must be cleared by the reset, while 0x1 must be set: 0x89
    // masks the three.
    EXPECT_EQ(config().validator.validatorFlags & 0x89u, 0x1u);
}

TEST_F(ValidationPages, ProxyControlsFollowBothBoxes)
{
    makeValidator();
    *config().httpFlags() |= 0x1 | 0x4;
    const std::vector<std::u16string> controls = {u"ProxyLabel",         u"ProxyNameEdit",      u"ProxyPortLabel",
                                                  u"ProxyPortEdit",      u"ProxyUsernameLabel", u"ProxyUsernameEdit",
                                                  u"ProxyPasswordLabel", u"ProxyPasswordEdit"};
    // EnableProxy follows the Windows settings box alone, while the other controls need that box
    // unchecked and EnableProxy checked. The three states tried are (false, false), (true, true)
    // and (true, false).
    auto enabled = [controls](bool proxy, bool rest) {
        return on([controls, proxy, rest](TValOptionsForm &form) {
            EXPECT_EQ(form.get<Control>(u"EnableProxy").enabled, proxy);
            for (const std::u16string &name : controls)
                EXPECT_EQ(form.get<Control>(name).enabled, rest) << u8(name);
        });
    };
    ScriptedBackEnd script;
    script.act(u"HTTP Proxy", page(u"HTTP Proxy"))
        .act(u"both", enabled(false, false))
        .check(u"UseWindowsProxySettingsCheckBox", false)
        .act(u"own", enabled(true, true))
        .setText(u"ProxyPortEdit", u"")
        .check(u"EnableProxy", false)
        .act(u"none", enabled(true, false))
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(*config().httpFlags() & 0x5u, 0u);
    // An emptied port stays an empty string and is not replaced by a number.
    EXPECT_EQ(u8(config().http.proxyPort), "");
}

TEST_F(ValidationPages, BoxesWriteOnlyTheirOwnBitAndCaptionsKeepTheirWording)
{
    makeValidator();
    // The words are saved before the dialog runs, so the comparisons at the end also catch a box
    // that writes into a bit it does not own.
    const uint32_t entities = config().validator.entityFlags;
    const uint32_t output = config().validator.outputFlags;
    const uint32_t flags2 = config().validator.validatorFlags2;
    ScriptedBackEnd script;
    script
        .act(u"captions", on([](TValOptionsForm &form) {
                 // The captions are compared literally, with their & marks and their odd wording,
                 // so a well-meant correction of a text would fail here.
                 EXPECT_EQ(u8(form.get<CheckBox>(u"AllowAllNumericReferences").text()),
                           "Allow all numeric references from 0-&65536 (default: unchecked)");
                 EXPECT_EQ(u8(form.get<CheckBox>(u"EnableStyleAttSVGChecking").text()),
                           "&Check \"style\" attribute for SVG elements (default: enabled)");
                 EXPECT_NE(
                     u8(form.get<Label>(u"CSSFlagsNoteLabel").text()).find("please click the help button use the"),
                     std::string::npos);
                 EXPECT_NE(u8(form.get<HtmlLabel>(u"CLF20Label").text()).find("#FFFF80"), std::string::npos);
                 EXPECT_EQ(form.get<Label>(u"MaxErrorsLabel").focusControl, &form.get<Edit>(u"MaxErrorsEdit"));
             }))
        .check(u"AllowAllNumericReferences", true)
        .check(u"StrictAmpersandEncoding", true)
        .check(u"StrictAmpersandEncoding", false)
        .check(u"ChangeWarningsToErrors", true)
        .check(u"JSONEnableInHTML", false)
        .click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(config().validator.entityFlags, entities | 0x20u);
    // ChangeWarningsToErrors is stored as bit 0x1 of validatorFlags2, so the output flags have to
    // come through unchanged.
    EXPECT_EQ(config().validator.outputFlags, output);
    EXPECT_EQ(config().validator.validatorFlags2, flags2 | 0x1u);
    // The expected value is worked out from 0xFFFF, the state a new validator starts with, and not
    // from a saved copy: clearing bit 0x1 gives 0xFFFE.
    EXPECT_EQ(config().validator.jsonCheckerFlags, 0xFFFFu & ~0x1u);
}

} // namespace
} // namespace vtl::test
