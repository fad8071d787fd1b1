#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "platform/DocumentOpener.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/WindowUtils.h"
#include "support/PrivateHome.h"
#include "ui/UiServices.h"
#include "ui/options/OptionBindings.h"
#include "ui/options/OptionsPages.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

class OptionsDialog : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        previousOpener = setDocumentOpener([this](const OpenRequest &r) {
            opened.push_back(u8(r.target));
            return OpenResult{true, 0, 0};
        });
    }
    void TearDown() override
    {
        setDocumentOpener(std::move(previousOpener));
        setHostWindowLookup({});
        PrivateHome::TearDown();
    }
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }

    // Runs the dialog through the export with the script; the script must run as written.
    int32_t open(ScriptedBackEnd &script, uint32_t flags = 0, void *window = nullptr)
    {
        FormsBackEndScope scope(script);
        const int32_t result = VTLOpenValidatorOptions(window, handle, flags);
        EXPECT_EQ(script.problems(), "");
        return result;
    }
    // Selects the node of that text in the options tree.
    static ScriptedBackEnd::Action choose(std::u16string node)
    {
        return [node](Form &top) {
            auto &form = dynamic_cast<TValOptionsForm &>(top);
            TreeNode *found = findTreeNodeByText(&form.ValidatorOptionsTreeView, node, kExactText);
            if (!found)
                return false;
            form.ValidatorOptionsTreeView.setSelected(found);
            return true;
        };
    }
    // Records the header and the page shown.
    ScriptedBackEnd::Action look()
    {
        return [this](Form &top) {
            auto &form = dynamic_cast<TValOptionsForm &>(top);
            const TabSheet *page = form.ValidatorOptionsPageControl.activePage();
            seen.push_back(u8(form.VEOTopLabel.text()) + " | " + (page ? u8(page->name()) : "none"));
            return true;
        };
    }

    int32_t handle = -1;
    DocumentOpener previousOpener;
    std::vector<std::string> opened;
    std::vector<std::string> seen;
};

TEST_F(OptionsDialog, TheTreeHasEveryPageOnceAndTheTableNamesOnlyTreeNodes)
{
    std::set<std::u16string> nodes;
    for (const OptionsTreeRow &row : optionsTreeRows())
        EXPECT_TRUE(nodes.insert(row.text).second) << u8(row.text);
    EXPECT_EQ(nodes.size(), 37u);
    std::set<std::u16string> sheets;
    for (const OptionsPageRow &row : optionsPageRows()) {
        EXPECT_TRUE(nodes.count(row.node)) << u8(row.node);
        EXPECT_TRUE(sheets.insert(row.sheet).second) << u8(row.sheet);
    }
    // Only the two group nodes show the blank page.
    EXPECT_EQ(optionsPageRows().size(), 35u);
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
    EXPECT_EQ(open(script), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Please select an options page | BlankSheet",
                        "Validator Engine > Accessibility > Section 508 | Section508Sheet",
                        "Validator Engine > Canada CLF (Deprecated) | CLFSheet",
                        "Please select an options page | BlankSheet",
                    }));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("engine_options.htm"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("engine_html_tidy_node.htm"), std::string::npos) << opened[1];
}

TEST_F(OptionsDialog, DefaultPlacementIsCentredOnTheParentOrAt50)
{
    // The placement as it stands when the form shows; closing saves the form's own.
    auto placementAtShow = [this](void *window) {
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
    setHostWindowLookup([](void *, Rect &rect) {
        rect = {100, 100, 1100, 900};
        return true;
    });
    int host = 0;
    EXPECT_EQ(placementAtShow(&host), "1,4,300,300,-1,-1,");
    EXPECT_EQ(u8(config().optionsFormPosition.view()).substr(0, 4), "1,6,");
}

TEST_F(OptionsDialog, LinkCheckRunningRefusesTheLinkPages)
{
    state().runningLinkChecks.store(1);
    {
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Options Not Available Now", IDOK);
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
    state().runningLinkChecks.store(0);
    ASSERT_EQ(script.dialogs().size(), 2u);
    const DialogRequest &refusal = script.dialogs()[0].request;
    EXPECT_EQ(u8(refusal.heading), "These options are not available.");
    EXPECT_EQ(u8(refusal.text), "Link checking options are not available when the Validator Engine Options dialog is "
                                "opened while a link check is running. Please try again after the link checker is "
                                "finished.");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Please select an options page | BlankSheet",
                        "Please select an options page | BlankSheet",
                        "Link Checking > More Options | LinkCheckingMoreOptionsSheet",
                    }));
}

TEST_F(OptionsDialog, CancelKeepsTheHandleButNotWhatSaveNowCommitted)
{
    const int32_t before = config().validator.maximumErrors;
    {
        ScriptedBackEnd script;
        script.setText(u"MaxErrorsEdit", u"7").click(u"CancelBtn");
        EXPECT_EQ(open(script), 2);
        EXPECT_EQ(config().validator.maximumErrors, before);
    }
    {
        ScriptedBackEnd script;
        script.setText(u"MaxErrorsEdit", u"7")
            .click(u"SaveBtn")
            .answer(u"Vantrel: Success", IDOK)
            .click(u"CancelBtn");
        EXPECT_EQ(open(script), 2);
        EXPECT_EQ(config().validator.maximumErrors, 7);
    }
    EXPECT_EQ(config().openOptionsDialog, nullptr);
}

TEST_F(OptionsDialog, ASecondCallWhileOpenGivesOneAndHeadlessGivesMinusThree)
{
    ScriptedBackEnd script;
    int32_t inner = 0;
    script.act(u"again", [&](Form &) {
        inner = VTLOpenValidatorOptions(nullptr, handle, 0);
        return true;
    });
    script.click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(VTLOpenValidatorOptions(nullptr, handle, 0), -3);
}

TEST_F(OptionsDialog, ChangedConfigurationFileAsksForAReloadOnce)
{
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
    EXPECT_EQ(open(script), 0);
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Do you want to reload the configuration now?");
    EXPECT_EQ(u8(script.dialogs()[1].request.heading), "The options have been successfully saved.");
    EXPECT_EQ(u8(config().general.defaultConfigurationFileName.view()), "/nonexistent/other.cfg");
}

TEST_F(OptionsDialog, NumberEditsConvertAndClampOnOk)
{
    struct Case {
        const char16_t *control;
        const char16_t *text;
        int32_t before;
        int32_t expected;
    };
    const Case cases[] = {
        {u"MaxLineLengthEdit", u"5", 60, 20},   {u"MaxLineLengthEdit", u"100000", 60, 9999},
        {u"MaxLineLengthEdit", u"abc", 60, 60}, {u"MaxErrorsEdit", u"0", 5, 1},
        {u"MaxLinkChecksEdit", u"500", 15, 200}, {u"HTTPTimeoutEdit", u"0", 30, 1},
        {u"HTTPTimeoutEdit", u"x", 30, 30},     {u"MaxErrorsEdit", u"99999999999", 5, 5},
    };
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
}

TEST_F(OptionsDialog, TextEditsAndTheExcludeMemoReachTheHandle)
{
    EXPECT_EQ(u8(joinLinesWithCommas(u"a\n\nb")), "a,b");
    EXPECT_EQ(u8(joinLinesWithCommas(u"a\r\n\r\nb\r\n")), "a,b,");
    ScriptedBackEnd script;
    script.setText(u"SEDensityExcludeWordsMemo", u"a\n\nb").setText(u"RepeatedWordsToAllowEdit", u"two").click(u"OKBtn");
    EXPECT_EQ(open(script), 0);
    EXPECT_EQ(u8(config().searchEngine.keywordExcludeList.view()), "a,b");
    EXPECT_EQ(u8(config().validator.repeatedWordsAllow.view()), "two");
}

} // namespace
} // namespace vtl::test
