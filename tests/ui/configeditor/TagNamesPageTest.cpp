/*
 * Plays scripted user actions against the tag names page of the configuration editor and checks
 * both what the page shows and what ends up in the configuration store. The fixture makes a
 * validator handle, resets its store and adds a few items; a test then queues clicks, typed text
 * and dialog answers on a ScriptedBackEnd and hands it to run(), which opens the editor on that
 * handle. The whole script is built before the editor opens, so positions and labels passed as
 * arguments come from the store as it was then, while the lambdas run with the page open. Test and
 * editor share the ConfigClass behind the handle, which is how a test presets the tag being
 * configured and reads the outcome afterwards.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/PrivateHome.h"
#include "ui/UiServices.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/TagNamesPage.h"
#include "vantrel/vtl.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr int kTagTable = CfgStore::kTagNames;

// The editor over a small configuration: "(everywhere)" (built in), "div", "p" and "span", and the
// categories "(all)", "(undefined)" and "phrase".
class TagNamesPageTest : public PrivateHome {
protected:
    // The order matters: store() needs ensureCfgStore() to have run, and the reset has to come
    // before the additions. A failed handle is a fatal failure here, so the test body is then
    // skipped.
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        config().ensureCfgStore();
        store().resetToBuiltIns();
        // Of the built-in tags only id 0 is left, so with div, p and span the table holds 4 items.
        // The deletion and limit tests count from that number.
        store().deleteTag(kTagTable, CfgStore::kById, 1); // "(first tag)"
        phrase = add(CfgStore::kCategories, u"phrase");
        div = add(kTagTable, u"div");
        p = add(kTagTable, u"p");
        span = add(kTagTable, u"span");
    }
    // Looks the object up by handle on each call. The cast is unchecked and relies on SetUp having
    // asked for a validator.
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }
    CfgStore &store() { return *config().cfgStore; }
    // Returns the value of addItem, which the tests use as the id of the new item; a negative one
    // means that nothing was added.
    int32_t add(int table, std::u16string_view name)
    {
        NewItemRecord record;
        record.setName(name);
        record.set(0, 0, 0, 0, 0, 0);
        return store().addItem(table, record);
    }
    // Turns an id into the row of the table, which is also the row in the page's tag list and tag
    // combo. It is negative once the tag is gone. A position computed while a script is built
    // holds only as long as no earlier step adds or removes a tag before it.
    int32_t position(int32_t id) { return store().positionOf(kTagTable, CfgStore::kById, id); }
    // The text the page shows for a tag in its lists, which is why the list and combo checks
    // compare with this and not with the bare name.
    std::u16string label(int32_t id)
    {
        StrStoreW text;
        store().getItemLabel(text, kTagTable, CfgStore::kById, id);
        return std::u16string(text.view());
    }
    // Ids in stored order. List 0 is the valid range of the tag and list 1 the invalid range.
    std::vector<int32_t> range(int32_t id, int listNumber)
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < store().getItemListCount(kTagTable, CfgStore::kById, id, listNumber); ++i)
            ids.push_back(store().getItemListValue(kTagTable, CfgStore::kById, id, listNumber, i));
        return ids;
    }
    std::string message(int32_t id)
    {
        // String 0 of a tag is its message. The null pointer is turned into "(none)" so that a
        // message never stored can be told from an empty one.
        const char16_t *text = store().getTagString(kTagTable, CfgStore::kById, id, 0);
        return text ? u8(text) : "(none)";
    }
    // Runs the editor through the script; the captions of the dialogs it met.
    std::vector<std::string> run(ScriptedBackEnd &script)
    {
        // Has to stand before the call that opens the editor and live until it returns, since the
        // editor is to meet the script while it is open.
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLOpenConfigurationEditor(nullptr, handle, 0), 0);
        EXPECT_EQ(script.problems(), "");
        std::vector<std::string> captions;
        // Caption and text are joined into one string, so a single comparison covers both. An
        // empty vector means that no dialog came up at all, which some tests check.
        for (const auto &d : script.dialogs())
            captions.push_back(u8(d.request.caption) + " | " + u8(d.request.text));
        return captions;
    }
    // Checks something of the open page.
    static ScriptedBackEnd::Action look(std::function<void(TagNamesPage &)> check)
    {
        // The action returns true whatever check finds; failures inside are reported by the
        // assertions themselves. A fatal assertion leaves only the lambda, so the script goes on
        // to its next step.
        return [check = std::move(check)](Form &top) {
            check(dynamic_cast<TagNamesPage &>(*dynamic_cast<ConfigEditorForm &>(top).currentPage()));
            return true;
        };
    }
    static ScriptedBackEnd::Action selectTab(int32_t index)
    {
        return [index](Form &top) { return userSelect(dynamic_cast<ConfigEditorForm &>(top).tabs, index); };
    }

    int32_t handle = -1;
    // Ids and not rows: they still name the same tag after others are added or deleted.
    int32_t phrase = -1, div = -1, p = -1, span = -1;
};

TEST_F(TagNamesPageTest, NewTagChecksItsNameAndBecomesTheTagBeingConfigured)
{
    // The id does not exist until the script has run, so a look step copies it out for the checks
    // after run().
    int32_t made = -1;
    ScriptedBackEnd script;
    script.setText(u"NewTagEdit", u"my tag")
        .click(u"NewTagBtn")
        .answer(u"Vantrel: Invalid String", IDOK)
        .setText(u"NewTagEdit", u"")
        .click(u"NewTagBtn")
        .answer(u"Vantrel: Specify A String", IDOK)
        // Enter in the name box adds the tag while the box has the focus.
        .act(u"focus the name box",
             [](Form &top) {
                 top.get<Edit>(u"NewTagEdit").setFocus();
                 return top.defaultButton() == &top.get<Button>(u"NewTagBtn");
             })
        .setText(u"NewTagEdit", u"x-new")
        .pressKey(u"NewTagEdit", kKeyEnter)
        .act(u"look", look([&](TagNamesPage &page) {
                 made = config().editorTagId();
                 ASSERT_GE(made, 0);
                 EXPECT_EQ(u8(store().name(kTagTable, CfgStore::kById, made).view()), "x-new");
                 // One row number has to fit the list, the combo and the store alike.
                 const int32_t at = position(made);
                 EXPECT_EQ(u8(page.tagList.items[size_t(at)]), u8(page.tagCombo.items[size_t(at)]));
                 EXPECT_EQ(page.tagCombo.itemIndex(), at);
                 EXPECT_EQ(page.tagCombo.text(), label(made));
                 EXPECT_EQ(page.tagList.items.size(), size_t(store().itemCount[kTagTable]));
                 // The tag stores its category as an id, while the combo knows only rows, so id 1
                 // is converted before the comparison.
                 EXPECT_EQ(page.categoryCombo.itemIndex(),
                           store().positionOf(CfgStore::kCategories, CfgStore::kById, 1));
                 EXPECT_TRUE(page.control<RadioButton>(15).checked());
                 for (int32_t box : {104, 112, 109})
                     EXPECT_FALSE(page.control<CheckBox>(box).checked()) << box;
                 EXPECT_EQ(u8(page.newTagEdit.text()), "x-new");
                 // Selected whole, once: the next name typed replaces it; refused names were not.
                 EXPECT_EQ(page.newTagEdit.selectAllCount, 1u);
             }))
        .act(u"leave the name box",
             [](Form &top) {
                 top.get<ListBox>(u"TagNamesList").setFocus();
                 return top.defaultButton() == &top.get<Button>(u"CloseBtn");
             })
        .click(u"CloseBtn");
    EXPECT_EQ(run(script), (std::vector<std::string>{"Vantrel: Invalid String | You may not use spaces for this entry.",
                                                     "Vantrel: Specify A String | You must specify a string."}));
    // The value was set inside a look step. Asserting it again keeps the store calls below from
    // working with -1 if that step failed or was not reached.
    ASSERT_GE(made, 0);
    EXPECT_EQ(store().getItemType(kTagTable, CfgStore::kById, made), 0);
    EXPECT_EQ(store().itemAt(kTagTable, CfgStore::kById, made)->category, 1);
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, made, 0), 0);
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, made, 4), 0);
}

TEST_F(TagNamesPageTest, TheTableTakesAtMost9999TagNames)
{
    NewItemRecord record;
    record.set(0, 0, 0, 0, 0, 0);
    // Starting from 4 items, i runs from 4 to 9997 and adds the 9994 names z10004 to z19997, which
    // makes 9998. One place is left: x-last takes it and x-more meets the limit. Adding 10000
    // keeps the numbers at five digits.
    for (int i = store().itemCount[kTagTable]; i < 9998; ++i) {
        record.setName(u"z" + fromUtf8(std::to_string(10000 + i)));
        ASSERT_GE(store().addItem(kTagTable, record), 0);
    }
    ScriptedBackEnd script;
    script.setText(u"NewTagEdit", u"x-last")
        .click(u"NewTagBtn")
        .setText(u"NewTagEdit", u"x-more")
        .click(u"NewTagBtn")
        .answer(u"Vantrel: Limit Reached", IDOK)
        .click(u"CloseBtn");
    EXPECT_EQ(run(script), std::vector<std::string>{"Vantrel: Limit Reached | There is a limit of 9999 entries."});
    EXPECT_EQ(store().itemCount[kTagTable], 9999);
    // The lookup gives a negative value for a name it does not find, so these two lines show that
    // the last tag that fitted is there and the refused one is not.
    EXPECT_GE(store().findFirstByName(kTagTable, u"x-last"), 0);
    EXPECT_LT(store().findFirstByName(kTagTable, u"x-more"), 0);
}

TEST_F(TagNamesPageTest, DeleteTagNeedsYesAndTakesTheTagFromEveryRange)
{
    // Span goes into the valid range of div and the invalid range of p, so its deletion has to
    // reach both kinds of list and also a tag that the page is not showing.
    ASSERT_TRUE(store().addItemListValue(kTagTable, CfgStore::kById, div, 0, span, editorIdCompare(kTagTable)));
    ASSERT_TRUE(store().addItemListValue(kTagTable, CfgStore::kById, p, 1, span, editorIdCompare(kTagTable)));
    // Set before the editor opens, so that the page starts with div as the tag being configured.
    config().editorTagId() = div;
    // Taken now because the store can no longer give a label once the tag is deleted.
    const std::u16string spanLabel = label(span), divLabel = label(div);
    ScriptedBackEnd script;
    script.select(u"TagNamesList", position(span))
        .click(u"DeleteTagBtn")
        .answer(u"Vantrel: Delete Element?", IDCANCEL)
        .act(u"look", look([&](TagNamesPage &page) {
                 // Cancel changed nothing: the built-in tag, div, p and span are still there, and
                 // span is still the one entry in the range of div.
                 EXPECT_EQ(store().itemCount[kTagTable], 4);
                 EXPECT_EQ(page.rangeList.items.size(), 1u);
             }))
        .click(u"DeleteTagBtn")
        .answer(u"Vantrel: Delete Element?", IDYES)
        .act(u"look", look([&](TagNamesPage &page) {
                 // The tag being configured stays; its range list is shown again.
                 EXPECT_EQ(config().editorTagId(), div);
                 // Span was the only entry, so nothing is left to list.
                 EXPECT_TRUE(page.rangeList.items.empty());
                 EXPECT_EQ(page.tagList.items.size(), 3u);
                 EXPECT_EQ(page.tagCombo.items.size(), 3u);
                 EXPECT_EQ(page.tagCombo.text(), divLabel);
             }))
        // Deleting the tag being configured leaves none.
        .select(u"TagNamesList", 1)
        .click(u"DeleteTagBtn")
        .answer(u"Vantrel: Delete Element?", IDYES)
        .act(u"look", look([&](TagNamesPage &page) {
                 EXPECT_EQ(config().editorTagId(), -1);
                 // With no tag being configured there is nothing a message could be stored for, so
                 // the memo takes no input.
                 EXPECT_TRUE(page.messageMemo.readOnly);
                 EXPECT_EQ(page.tagCombo.itemIndex(), -1);
             }))
        .click(u"CloseBtn");
    const auto shown = run(script);
    // One dialog for the refused deletion and one for each of the two confirmed ones. The fatal
    // check also guards the index below.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Vantrel: Delete Element? | Are you sure you want to delete the element \"" + u8(spanLabel) +
                            "\"?\n\nThe element and all its settings will no longer exist if deleted.");
    EXPECT_LT(position(span), 0);
    // The script picked this tag by row number: row 1 is div, right after the built-in tag at row
    // 0.
    EXPECT_LT(position(div), 0);
    EXPECT_TRUE(range(p, 1).empty());
}

TEST_F(TagNamesPageTest, BuiltInTagsKeepTheirSettings)
{
    const int32_t everywhere = 0;
    // Int 1 is given a known value and int 0 is remembered as it is, so that the checks after the
    // run can show that the refused changes never reached the store.
    store().setTagInt(kTagTable, CfgStore::kById, everywhere, 1, 0);
    const int32_t endTag = store().getTagInt(kTagTable, CfgStore::kById, everywhere, 0);
    ScriptedBackEnd script;
    // Each of the three changes is refused with a dialog, and the look step after it checks that
    // the control went back to what the store holds. The category combo, for example, returns from
    // row 2 to row 0.
    script.select(u"TagBeingConfiguredCombo", position(everywhere))
        .check(u"IgnoreToEndTagBox", true)
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .act(u"look", look([](TagNamesPage &page) { EXPECT_FALSE(page.control<CheckBox>(104).checked()); }))
        .select(u"TagCategoryCombo", 2)
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .act(u"look", look([](TagNamesPage &page) { EXPECT_EQ(page.categoryCombo.itemIndex(), 0); }))
        .check(u"NoEndTagRadio", true)
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .act(u"look", look([](TagNamesPage &page) { EXPECT_FALSE(page.control<RadioButton>(17).checked()); }))
        // Its message can still be edited.
        .setText(u"MessageWhenUsedMemo", u"everywhere")
        .click(u"CloseBtn");
    const auto shown = run(script);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Vantrel: Cannot Perform Operation | You cannot do this with a built-in tag name. You must "
                        "change the tag name being configured to a user defined tag name.");
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, everywhere, 1), 0);
    EXPECT_EQ(store().itemAt(kTagTable, CfgStore::kById, everywhere)->category, 0);
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, everywhere, 0), endTag);
    EXPECT_EQ(message(everywhere), "everywhere");
}

TEST_F(TagNamesPageTest, OrdinaryTagSettingsAreWrittenAtOnce)
{
    ScriptedBackEnd script;
    script.select(u"TagBeingConfiguredCombo", position(p))
        .check(u"WarnNoAttributesBox", true)
        .check(u"DisplayMessageBox", true)
        .check(u"OptionalEndTagRadio", true)
        .select(u"TagCategoryCombo", store().positionOf(CfgStore::kCategories, CfgStore::kById, phrase))
        .click(u"CloseBtn");
    EXPECT_TRUE(run(script).empty());
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, p, 3), 1);
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, p, 2), 1);
    // This is the setting the built-in test guards with IgnoreToEndTagBox. The script leaves that
    // box alone here, so it stays 0 while the values around it become 1.
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, p, 1), 0);
    EXPECT_EQ(store().getTagInt(kTagTable, CfgStore::kById, p, 0), 1);
    EXPECT_EQ(store().itemAt(kTagTable, CfgStore::kById, p)->category, phrase);
    EXPECT_EQ(config().editorTagId(), p);
    // The configuration keeps the tag both as an id and as a row, and the two have to agree.
    EXPECT_EQ(config().editorTagIndex(), position(p));
    // Zero because the edits above changed the store.
    EXPECT_EQ(store().unchanged, 0);
}

TEST_F(TagNamesPageTest, RangesTakeATagOnceAndFollowTheView)
{
    // Puts span in the invalid range of p beforehand, so the attempt to add it to the valid range
    // has to be refused.
    ASSERT_TRUE(store().addItemListValue(kTagTable, CfgStore::kById, p, 1, span, editorIdCompare(kTagTable)));
    config().editorTagId() = p;
    // Listed in table order, div before p, although the script adds p first. The labels are taken
    // here, before the editor opens.
    const std::vector<std::u16string> validRange{label(div), label(p)}, invalidRange{label(span)};
    ScriptedBackEnd script;
    // The valid view is shown; span stands in the invalid range.
    script.select(u"TagNamesList", position(span))
        .click(u"AddToRangeBtn")
        .answer(u"Vantrel: Tag Name Already Specifies Invalid Range", IDOK)
        // Added out of order, kept in table order; p may stand in its own range.
        .select(u"TagNamesList", position(p))
        .click(u"AddToRangeBtn")
        .select(u"TagNamesList", position(div))
        .act(u"double click", [](Form &top) { return userDoubleClick(top.get<ListBox>(u"TagNamesList")); })
        .select(u"TagNamesList", position(div))
        .click(u"AddToRangeBtn")
        .answer(u"Vantrel: Tag Name Already Specifies Valid Range", IDOK)
        .act(u"look", look([&](TagNamesPage &page) { EXPECT_EQ(page.rangeList.items, validRange); }))
        // "<-" works on the list of the view shown.
        .check(u"InvalidRangeRadio", true)
        .act(u"look", look([&](TagNamesPage &page) {
                 EXPECT_EQ(page.rangeList.items, invalidRange);
                 EXPECT_FALSE(page.control<RadioButton>(101).checked());
             }))
        .select(u"TagRangeList", 0)
        .click(u"RemoveFromRangeBtn")
        .click(u"RemoveFromRangeBtn")
        .answer(u"Vantrel: Must Select Item", IDOK)
        .click(u"CloseBtn");
    const auto shown = run(script);
    // The dialogs are the refusal because of the other range, the refusal of a second div, and the
    // complaint about a missing selection. The last one comes from the second click on the remove
    // button: the first had already taken span, the only entry of that list.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Vantrel: Tag Name Already Specifies Invalid Range | That tag name is already specified for "
                        "the invalid range of the tag being configured.");
    EXPECT_EQ(shown[2],
              "Vantrel: Must Select Item | You must first select an item from the Tag Valid in Range List Box.");
    // The first additions to the valid range survive the later work on the invalid one, and the
    // stored ids are in the same order as the rows shown.
    EXPECT_EQ(range(p, 0), (std::vector<int32_t>{div, p}));
    EXPECT_TRUE(range(p, 1).empty());
    EXPECT_EQ(config().editorRangeView(), 0);
}

TEST_F(TagNamesPageTest, TheMessageIsStoredForTheTagItBelongsTo)
{
    // Another tag, a tab switch and Close each store the text typed before them.
    config().editorTagId() = div;
    ScriptedBackEnd script;
    script.setText(u"MessageWhenUsedMemo", u"for div")
        .select(u"TagBeingConfiguredCombo", position(p))
        .setText(u"MessageWhenUsedMemo", u"for p")
        .act(u"tab", selectTab(2))
        .act(u"page gone", [](Form &top) { return top.find(u"MessageWhenUsedMemo") == nullptr; })
        .act(u"tab", selectTab(0))
        .act(u"look", look([](TagNamesPage &page) { EXPECT_EQ(u8(page.messageMemo.text()), "for p"); }))
        .select(u"TagBeingConfiguredCombo", position(span))
        // A new tag becomes the one shown: the text typed for the old one is kept first.
        .setText(u"MessageWhenUsedMemo", u"for span")
        .setText(u"NewTagEdit", u"x-msg")
        .click(u"NewTagBtn")
        .act(u"kept", [&](Form &) { return message(span) == "for span"; })
        .select(u"TagBeingConfiguredCombo", position(span))
        .setText(u"MessageWhenUsedMemo", std::u16string(3000, u'x'))
        .click(u"CloseBtn");
    EXPECT_TRUE(run(script).empty());
    EXPECT_EQ(message(div), "for div");
    EXPECT_EQ(message(p), "for p");
    // Of the 3000 characters typed only the first 2047 are kept. Close is the step that stores
    // them, since no other tag is selected afterwards.
    EXPECT_EQ(message(span), std::string(2047, 'x'));
    EXPECT_EQ(config().editorTagId(), span);
}

} // namespace
} // namespace vtl::test
