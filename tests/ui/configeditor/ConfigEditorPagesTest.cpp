// The Attributes, Attribute Groups, Attribute Values, Categories, Entities, Programs and Notes tabs
// of the configuration editor, driven by a scripted user through the export.
#include "TestPaths.h"
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/PrivateHome.h"
#include "ui/UiServices.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Base for the page tests: a private home, a validator with a store, helpers that read the store
// by item ID, and script steps that act as the user does on named controls.
class EditorPages : public PrivateHome {
protected:
    // Creates the store but loads no configuration, so a test starts from its own items unless it
    // calls loadShipped().
    void SetUp() override
    {
        PrivateHome::SetUp();
        installUiServices();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        config().ensureCfgStore();
    }
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }
    CfgStore &store() { return *config().cfgStore; }

    // A copy of the shipped configuration, loaded.
    void loadShipped()
    {
        const std::string copy = dir.file("shipped.cfg");
        std::filesystem::copy_file(VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", copy);
        // Goes through the public interface rather than the store, so the validator knows the file
        // name as it would for a host program. Option files are left out to keep the result
        // dependent on this one file.
        ASSERT_EQ(VTLSetStringW(handle, VTL_VS_CONFIGURATION_FILE, fromUtf8(copy).c_str()), 0);
        ASSERT_EQ(VTLHTMLConfiguration(nullptr, handle, VTL_CFG_LOAD | VTL_CFG_NO_OPTION_FILES), handle);
    }
    // An item of a small store; its ID.
    int32_t add(int table, const char16_t *name, int32_t type = 0, int32_t category = 1)
    {
        NewItemRecord record;
        record.setName(name);
        // The record takes category before type, the reverse of this helper's own parameters.
        record.set(category, type, -1, -1, -1, -1);
        const int32_t id = store().addItem(table, record);
        EXPECT_GE(id, 0);
        return id;
    }
    // The text a list box shows for the item, such as "p (0000)": name and ID. Steps find lines by
    // this text, so a label must be taken while the item still exists.
    std::u16string label(int table, int32_t id)
    {
        StrStoreW text;
        store().getItemLabel(text, table, CfgStore::kById, id);
        return std::u16string(text.view());
    }
    // The line of a category in the category combo boxes.
    int32_t categoryLine(int32_t id) { return store().positionOf(CfgStore::kCategories, CfgStore::kById, id); }
    // Returns the store's own list, so adding to it changes the configuration directly. The number
    // chooses one of the item's lists: for a tag 2 holds its attributes and 3 the expanded ones,
    // for a group 0 holds its members, and for an ordinary attribute 0 holds its values.
    IntStoreW &list(int table, int32_t id, int number)
    {
        return store().getItemList(table, CfgStore::kById, id, number);
    }
    // Copies the IDs out in list order, so the result can be compared or sorted without touching
    // the store.
    std::vector<int32_t> ids(int table, int32_t id, int number)
    {
        const IntStoreW &l = list(table, id, number);
        return {l.items(), l.items() + l.count()};
    }

    // Runs the editor with the script, which must run as written.
    int32_t open(ScriptedBackEnd &script)
    {
        // The back end is in force for this one call, and any problem the script reports fails the
        // test even where the caller ignores the result.
        FormsBackEndScope scope(script);
        const int32_t result = VTLOpenConfigurationEditor(nullptr, handle, 0);
        EXPECT_EQ(script.problems(), "");
        return result;
    }

    // Selects through the tab control as a user would, so the page being left and the page being
    // shown both get their events.
    static ScriptedBackEnd::Action tab(int32_t index)
    {
        return [index](Form &top) { return userSelect(top.get<TabControl>(u"TabControl1"), index); };
    }
    // The user picks the line with that text in a list box or combo box.
    static ScriptedBackEnd::Action pick(std::u16string control, std::u16string line)
    {
        // The control and line are captured by value, because the step runs long after pick() has
        // returned.
        return [control, line](Form &top) {
            Control *c = top.find(control);
            const std::vector<std::u16string> *items = nullptr;
            if (auto *listBox = dynamic_cast<ListBox *>(c))
                items = &listBox->items;
            else if (auto *combo = dynamic_cast<ComboBox *>(c))
                items = &combo->items;
            // Neither a list box nor a combo box of that name: the step fails instead of selecting
            // nothing unnoticed.
            if (!items)
                return false;
            const auto at = std::find(items->begin(), items->end(), line);
            // An absent line fails the step; otherwise its position is the index to select. With
            // duplicate texts the first one is taken.
            return at != items->end() && userSelect(*c, int32_t(at - items->begin()));
        };
    }
    // Acts on the line already selected, so a pick or select step must come before it.
    static ScriptedBackEnd::Action doubleClick(std::u16string control)
    {
        return [control](Form &top) { return userDoubleClick(top.get<Control>(control)); };
    }
    // Looks at the editor while the script runs.
    static ScriptedBackEnd::Action look(std::function<void(Form &)> check)
    {
        // The step itself always succeeds; a failed check is reported by the expectations inside
        // it.
        return [check](Form &top) {
            check(top);
            return true;
        };
    }
    // Dialog texts in the order shown, for comparison after the editor has ended.
    static std::vector<std::string> texts(const ScriptedBackEnd &script)
    {
        std::vector<std::string> out;
        for (const auto &d : script.dialogs())
            out.push_back(u8(d.request.text));
        return out;
    }

    int32_t handle = -1;
};

// Shortens the typed lookup of a control inside the checks.
template <class T>
T &in(Form &top, const char16_t *name)
{
    return top.get<T>(name);
}

// Follows one option the whole way: page, store, saved file, a second validator loading that file,
// and the message in its job result.
TEST_F(EditorPages, AttributeMessagesAndOptionsReachASavedConfiguration)
{
    loadShipped();
    const int32_t title = store().findFirstByName(CfgStore::kAttributes, u"title");
    ASSERT_GE(title, 0);
    // The position found by name is turned into an ID, because positions shift when items are
    // added while IDs stay with their item.
    const int32_t titleId = store().getItemId(CfgStore::kAttributes, CfgStore::kByPosition, title);
    const std::string saved = dir.file("titled.cfg");
    ScriptedBackEnd script;
    // The memo is edited and then the tab is left before saving, so the text has to be stored by
    // leaving the page.
    script.act(u"tab", tab(2))
        .act(u"title", pick(u"AttributeList", label(CfgStore::kAttributes, titleId)))
        .check(u"AttributeMessageWhenUsedCheck", true)
        .setText(u"AttributeMessageMemo", u"Check the title text.")
        .act(u"tab", tab(0))
        .click(u"SaveConfigAsBtn")
        .choose(fromUtf8(saved))
        .answer(u"Vantrel: Success", IDOK)
        .answer(u"Vantrel: Change Default Configuration File?", IDNO)
        .click(u"CloseBtn");
    EXPECT_EQ(open(script), 0);
    // Integer 2 of an attribute is the message-when-used option, and string 0 its message.
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributes, CfgStore::kById, titleId, 2), 1);
    EXPECT_EQ(u8(store().getTagString(CfgStore::kAttributes, CfgStore::kById, titleId, 0)), "Check the title text.");

    // A validator with the saved file reports the message where the attribute is used.
    const int32_t checker = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ASSERT_EQ(VTLSetStringW(checker, VTL_VS_CONFIGURATION_FILE, fromUtf8(saved).c_str()), 0);
    ASSERT_EQ(VTLHTMLConfiguration(nullptr, checker, VTL_CFG_LOAD | VTL_CFG_NO_OPTION_FILES), checker);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_VALIDATE);
    // The attribute value x stands in column 77: the text up to and including <body> takes 66
    // characters, and <p title=" another 10. The document is otherwise plain, so the title
    // attribute occurs just once.
    VTLSetStringW(job, VTL_JS_APPEND_TEXT,
                  u"<!DOCTYPE html><html lang=\"en\"><head><title>t</title></head><body><p title=\"x\">y</p></body>"
                  u"</html>");
    const int32_t result = VTLRunJob(nullptr, checker, job, 0);
    ASSERT_GE(result, 0);
    std::vector<std::string> found;
    // Messages are numbered from 1. Filtering by text keeps other messages about the document out
    // of the comparison.
    for (int32_t n = 1; n <= VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT); ++n)
        if (u8(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, n)) == "Check the title text.")
            found.push_back(std::to_string(VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, n)) + ":" +
                            std::to_string(VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, n)));
    // Once, at the attribute's value (column 77 of the one line).
    EXPECT_EQ(found, std::vector<std::string>{"1:77"});
}

// Categories 0 and 1, a tag name p, an attribute class and a group.
class SmallStore : public EditorPages {
protected:
    // Items are added in a fixed order to an empty store, so their IDs are predictable: the
    // categories get 0 and 1, and the tag gets 0, as its label "p (0000)" shows. Categories go
    // first because the other items refer to category 1.
    void SetUp() override
    {
        EditorPages::SetUp();
        add(CfgStore::kCategories, u"zero", 0, -1);
        add(CfgStore::kCategories, u"one", 0, -1);
        p = add(CfgStore::kTagNames, u"p");
        cls = add(CfgStore::kAttributes, u"class");
        group = add(CfgStore::kAttributes, u"(grp)", CfgStore::kGroupType);
    }
    // IDs, not positions, so they remain usable when the tests add or delete other items.
    int32_t p = -1, cls = -1, group = -1;
};

// One long session on the Attributes tab. Each refused action is followed by its dialog answer,
// and the state it must leave behind is checked before the next step builds on it.
TEST_F(SmallStore, AttributesPageAddsAssignsRefusesAndDeletes)
{
    int32_t made = -1;
    ScriptedBackEnd script;
    script.act(u"tab", tab(2))
        .setText(u"NewAttributeEdit", u"data-x")
        .click(u"NewAttributeBtn")
        .act(u"new", look([&](Form &top) {
                 // The ID of the new attribute is known only while the script runs. Later steps
                 // that need its label therefore wrap pick() in a lambda that reads made when they
                 // run.
                 made = config().editorAttributeId();
                 EXPECT_EQ(
                     in<ListBox>(top, u"AttributeList").items[size_t(in<ListBox>(top, u"AttributeList").itemIndex())],
                     label(CfgStore::kAttributes, made));
                 // A new attribute starts in category 1, compared by line because the combo box
                 // holds positions and not IDs.
                 EXPECT_EQ(in<ComboBox>(top, u"AttributeCategoryCombo").itemIndex(), categoryLine(1));
                 EXPECT_FALSE(in<CheckBox>(top, u"RequiredAttributeCheck").checked());
             }))
        // Nothing but an ordinary attribute takes options.
        .act(u"group", pick(u"AttributeList", label(CfgStore::kAttributes, group)))
        .check(u"AttributeMessageWhenUsedCheck", true)
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .act(u"cleared",
             look([](Form &top) { EXPECT_FALSE(in<CheckBox>(top, u"AttributeMessageWhenUsedCheck").checked()); }))
        // Its messages may be edited, and are stored when another attribute is chosen.
        .setText(u"AttributeMessageMemo", u"Grouped.")
        .act(u"class", pick(u"AttributeList", label(CfgStore::kAttributes, cls)))
        .click(u"AddToTagBtn")
        .answer(u"Vantrel: Select Tag Name To Be Configured", IDOK)
        .click(u"RemoveFromTagBtn")
        .answer(u"Vantrel: Must Select Item", IDOK)
        // With a tag: assigned once, and a deletion (Esc first) takes it from the tag too.
        .act(u"tag", pick(u"AttributesTagCombo", label(CfgStore::kTagNames, p)))
        .click(u"AddToTagBtn")
        .click(u"AddToTagBtn")
        .answer(u"Vantrel: Attribute Already In Tag Attributes List", IDOK)
        .act(u"group", pick(u"AttributeList", label(CfgStore::kAttributes, group)))
        .act(u"add group", doubleClick(u"AttributeList"))
        .act(u"assigned", look([&](Form &top) {
                 // The group was added after class but is listed first: tag lists follow the order
                 // of the table, where "(grp)" sorts before "class". The double click had the same
                 // effect as the add button.
                 EXPECT_EQ(in<ListBox>(top, u"TagAttributeList").items,
                           (std::vector<std::u16string>{label(CfgStore::kAttributes, group),
                                                        label(CfgStore::kAttributes, cls)}));
                 EXPECT_EQ(u8(in<Label>(top, u"AttributesTagLabel").text()), "p (0000)");
             }))
        .act(u"class", pick(u"AttributeList", label(CfgStore::kAttributes, cls)))
        .click(u"DeleteAttributeBtn")
        .answer(u"Vantrel: Delete Attribute?", IDCANCEL)
        .click(u"DeleteAttributeBtn")
        .answer(u"Vantrel: Delete Attribute?", IDYES)
        .act(u"deleted", look([&](Form &top) {
                 // Deleting class removed its line from the tag's list at once, without the tag
                 // being selected again.
                 EXPECT_EQ(in<ListBox>(top, u"TagAttributeList").items,
                           std::vector<std::u16string>{label(CfgStore::kAttributes, group)});
                 // The group and data-x are left.
                 EXPECT_EQ(in<ListBox>(top, u"AttributeList").items.size(), 2u);
             }))
        .act(u"data-x", [&](Form &top) { return pick(u"AttributeList", label(CfgStore::kAttributes, made))(top); })
        .click(u"EditValuesBtn")
        .act(u"values", look([&](Form &top) {
                 auto &editor = dynamic_cast<ConfigEditorForm &>(top);
                 EXPECT_EQ(editor.currentTabIndex(), 4);
                 // The attribute chosen on the Attributes tab is carried over to the Values tab,
                 // in the combo box and in the label.
                 EXPECT_EQ(in<ComboBox>(top, u"ValuesAttributeCombo").text(), label(CfgStore::kAttributes, made));
                 EXPECT_EQ(in<Label>(top, u"ValuesAttributeLabel").text(), label(CfgStore::kAttributes, made));
             }))
        .click(u"CloseBtn");
    EXPECT_EQ(open(script), 0);
    ASSERT_GE(made, 0);
    EXPECT_EQ(u8(store().name(CfgStore::kAttributes, CfgStore::kById, made).view()), "data-x");
    // Defaults of a new attribute by property number: 4 for property 0 and 0 for the others. The
    // unary stream output names the property when one differs.
    for (const auto &[property, value] : {std::pair{0, 4}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})
        EXPECT_EQ(store().getTagInt(CfgStore::kAttributes, CfgStore::kById, made, property), value) << property;
    EXPECT_EQ(store().itemAt(CfgStore::kAttributes, CfgStore::kById, made)->category, 1);
    // A position of -1 means that the store no longer has the item.
    EXPECT_EQ(store().positionOf(CfgStore::kAttributes, CfgStore::kById, cls), -1);
    // The tag's stored list lost the deleted attribute too, so no dangling ID remains in it.
    EXPECT_EQ(ids(CfgStore::kTagNames, p, 2), std::vector<int32_t>{group});
    // The group's message was typed before class was picked, so the change of selection is what
    // stored it. Options are refused for a group, but its message text is not.
    EXPECT_EQ(u8(store().getTagString(CfgStore::kAttributes, CfgStore::kById, group, 0)), "Grouped.");
    const std::vector<std::string> shown = texts(script);
    // Four refusals and two deletion questions; only the refusals have their texts compared.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], "You cannot perform this operation with this special attribute.");
    EXPECT_EQ(shown[1], "You must first select a tag name to be configured.");
    EXPECT_EQ(shown[2], "You must first select an item from the Tag Attributes List Box.");
    EXPECT_EQ(shown[3], "That attribute has already been added.");
}

// An attribute held only by a group that no tag uses must count as unassigned, yet the analysis
// must still name the group holding it.
TEST_F(SmallStore, AttributeAnalysisNamesAnAttributeOnlyAGroupHolds)
{
    const int32_t lone = add(CfgStore::kAttributes, u"lone");
    // Puts the attribute into the group directly in the store, leaving the page only the analysis
    // to do.
    list(CfgStore::kAttributes, group, 0).add(lone, nullptr);
    ScriptedBackEnd script;
    // The first analysis runs with no attribute picked, the second with lone selected, which adds
    // the details about that one attribute.
    script.act(u"tab", tab(2))
        .click(u"AnalyzeAttributesBtn")
        .answer(u"Attribute Analysis Results", IDOK)
        .act(u"lone", pick(u"AttributeList", label(CfgStore::kAttributes, lone)))
        .click(u"AnalyzeAttributesBtn")
        .answer(u"Attribute Analysis Results", IDOK)
        .click(u"CloseBtn");
    open(script);
    const std::vector<std::string> shown = texts(script);
    ASSERT_EQ(shown.size(), 2u);
    const std::string loneLabel = u8(label(CfgStore::kAttributes, lone));
    for (const std::string &text : shown) {
        const size_t unassigned = text.find("CHECK: Attributes not assigned to any element: ");
        ASSERT_NE(unassigned, std::string::npos) << text;
        // The search starts at the heading, so a mention of the attribute earlier in the text
        // cannot satisfy it.
        EXPECT_NE(text.find(loneLabel, unassigned), std::string::npos) << text;
    }
    // Without a selected attribute there are no details, hence no INFO line.
    EXPECT_EQ(shown[0].find("INFO: "), std::string::npos);
    EXPECT_NE(shown[1].find(loneLabel + " is not directly assigned to any elements."), std::string::npos);
    EXPECT_NE(shown[1].find(loneLabel + " is assigned to attribute groups: " + u8(label(CfgStore::kAttributes, group))),
              std::string::npos);
    // That sentence is for attributes without any holder, and here the group is one.
    EXPECT_EQ(shown[1].find("is not assigned to any element or group."), std::string::npos);
}

// Builds two groups that contain each other through the page, then checks that expanding them for
// a tag ends and yields only ordinary attributes.
TEST_F(SmallStore, GroupsTakeMembersRefuseThemselvesAndMayHoldEachOther)
{
    const int32_t a1 = add(CfgStore::kAttributes, u"a1");
    const int32_t a2 = add(CfgStore::kAttributes, u"a2");
    // Filled in by steps as the groups are made; the steps that use them must therefore come later
    // in the script.
    int32_t core = -1, second = -1;
    ScriptedBackEnd script;
    // First the refusals: adding with no group chosen, and creating one without a name. The new
    // group then becomes both the group being configured and the selected attribute, which is why
    // the next add is an attempt to put it into itself.
    script.act(u"tab", tab(3))
        .click(u"AddToGroupBtn")
        .answer(u"Vantrel: Select Attribute Group To Configure", IDOK)
        .setText(u"NewGroupEdit", u"")
        .click(u"NewGroupBtn")
        .answer(u"Vantrel: Specify A String", IDOK)
        .setText(u"NewGroupEdit", u"core attrs")
        .click(u"NewGroupBtn")
        .act(u"made", look([&](Form &top) {
                 core = config().editorGroupId();
                 const std::u16string made = label(CfgStore::kAttributes, core);
                 // The label pads the ID to four digits, so an ID of 4 reads "(0004)". The
                 // expected text handles IDs below 100.
                 EXPECT_EQ(u8(made),
                           "(core attrs) (" + std::string(core < 10 ? "000" : "00") + std::to_string(core) + ") GROUP");
                 auto &attributes = in<ListBox>(top, u"GroupAttributeList");
                 ASSERT_GE(attributes.itemIndex(), 0);
                 EXPECT_EQ(attributes.items[size_t(attributes.itemIndex())], made);
                 EXPECT_EQ(in<ComboBox>(top, u"GroupCombo").text(), made);
                 EXPECT_TRUE(in<ListBox>(top, u"MemberList").items.empty());
                 // The name was typed without parentheses; the page added them and shows the
                 // stored form.
                 EXPECT_EQ(u8(in<Edit>(top, u"NewGroupEdit").text()), "(core attrs)");
             }))
        .click(u"AddToGroupBtn")
        .answer(u"Vantrel: Attribute Group Cannot Contain Itself", IDOK)
        .click(u"RemoveFromGroupBtn")
        .answer(u"Vantrel: Must Select Item", IDOK)
        .act(u"a1", pick(u"GroupAttributeList", label(CfgStore::kAttributes, a1)))
        .click(u"AddToGroupBtn")
        .setText(u"NewGroupEdit", u"b")
        .click(u"NewGroupBtn")
        .act(u"a2", pick(u"GroupAttributeList", label(CfgStore::kAttributes, a2)))
        .act(u"add a2", doubleClick(u"GroupAttributeList"))
        .act(u"core",
             [&](Form &top) {
                 // Read before the selection changes, while b is still the group being configured.
                 // The step then picks core as the member to add to b.
                 second = config().editorGroupId();
                 return pick(u"GroupAttributeList", label(CfgStore::kAttributes, core))(top);
             })
        .click(u"AddToGroupBtn")
        .act(u"core", [&](Form &top) { return pick(u"GroupCombo", label(CfgStore::kAttributes, core))(top); })
        .act(u"b", [&](Form &top) { return pick(u"GroupAttributeList", label(CfgStore::kAttributes, second))(top); })
        .click(u"AddToGroupBtn")
        .act(u"members", look([&](Form &top) { EXPECT_EQ(in<ListBox>(top, u"MemberList").items.size(), 2u); }))
        .click(u"CloseBtn");
    open(script);
    ASSERT_GE(core, 0);
    ASSERT_GE(second, 0);
    // Members in table order: "(b)" before "a1".
    EXPECT_EQ(ids(CfgStore::kAttributes, core, 0), (std::vector<int32_t>{second, a1}));
    // The other half of the cycle: b holds core, and core holds b.
    EXPECT_EQ(ids(CfgStore::kAttributes, second, 0), (std::vector<int32_t>{core, a2}));
    EXPECT_EQ(store().getItemType(CfgStore::kAttributes, CfgStore::kById, core), CfgStore::kGroupType);
    EXPECT_EQ(store().itemAt(CfgStore::kAttributes, CfgStore::kById, core)->category, 1);

    // A tag listing one group of the cycle accepts the members of both, and the expansion ends.
    list(CfgStore::kTagNames, p, 2).add(core, nullptr);
    // Expands the tag's attribute list 2 into list 3. Core leads to b and b back to core, so the
    // call returns only if a group already visited is not entered again.
    ASSERT_TRUE(store().buildTagAttributeList(store().positionOf(CfgStore::kTagNames, CfgStore::kById, p), true));
    std::vector<int32_t> accepted = ids(CfgStore::kTagNames, p, 3);
    // Sorted because only the set of accepted attributes matters here, not the order of expansion.
    // The groups themselves must not appear in it.
    std::sort(accepted.begin(), accepted.end());
    EXPECT_EQ(accepted, (std::vector<int32_t>{a1, a2}));
}

// Covers three things on the Values tab: how stored codes appear on the quotation and case
// controls, how values are added to and removed from an attribute, and how Next and Previous walk
// round the attributes.
TEST_F(SmallStore, ValuesPageQuotationCaseAndTheAttributeRound)
{
    // Attributes in table order: (grp), alpha, beta, class, zz (built in).
    const int32_t alpha = add(CfgStore::kAttributes, u"alpha");
    const int32_t beta = add(CfgStore::kAttributes, u"beta");
    add(CfgStore::kAttributes, u"zz", 1);
    const int32_t single = add(CfgStore::kAttributeValues, u"single");
    // Integer 0 of a value is its quotation code and integer 1 its case rule. Code 7 belongs to a
    // radio button, while the 5 given to odd below belongs to none.
    store().setTagInt(CfgStore::kAttributeValues, CfgStore::kById, single, 0, 7);
    const int32_t odd = add(CfgStore::kAttributeValues, u"odd");
    store().setTagInt(CfgStore::kAttributeValues, CfgStore::kById, odd, 0, 5);
    store().setTagInt(CfgStore::kAttributeValues, CfgStore::kById, odd, 1, 5);
    // Set before the editor opens, so the page starts on class and the walk has a known beginning.
    config().editorAttributeId() = cls;
    int32_t made = -1;
    std::vector<std::u16string> round;
    const auto shownAttribute = [&](Form &top) {
        round.push_back(in<ComboBox>(top, u"ValuesAttributeCombo").text());
        return true;
    };
    // Joins the captions of all checked radio buttons, so two checked at once would show up as a
    // longer text. An empty start followed by " case" means that no radio button is checked.
    const auto quotation = [](Form &top) {
        std::string checked;
        for (const char16_t *radio : {u"MustDoubleQuoteRadio", u"MayDoubleQuoteRadio", u"CannotQuoteRadio",
                                      u"MustSingleQuoteRadio", u"MustQuoteRadio", u"MayQuoteRadio"})
            if (in<RadioButton>(top, radio).checked())
                checked += u8(in<RadioButton>(top, radio).text());
        return checked + (in<CheckBox>(top, u"CaseSensitiveCheck").checked() ? " case" : "");
    };
    std::vector<std::string> quotations;
    ScriptedBackEnd script;
    // A value with a space is refused before v1 is accepted. Later, checking a radio button while
    // odd is selected must change odd alone, although single is picked straight afterwards.
    script.act(u"tab", tab(4))
        .setText(u"NewValueEdit", u"two words")
        .click(u"NewValueBtn")
        .answer(u"Vantrel: Invalid String", IDOK)
        .setText(u"NewValueEdit", u"v1")
        .click(u"NewValueBtn")
        .act(u"new",
             [&](Form &top) {
                 // Taken right after the addition, when the new value is the selected one and the
                 // controls show its defaults.
                 made = config().editorValueId();
                 quotations.push_back(quotation(top));
                 return true;
             })
        .act(u"single", pick(u"ValueList", label(CfgStore::kAttributeValues, single)))
        .act(u"look", [&](Form &top) { return quotations.push_back(quotation(top)), true; })
        .act(u"odd", pick(u"ValueList", label(CfgStore::kAttributeValues, odd)))
        .act(u"look", [&](Form &top) { return quotations.push_back(quotation(top)), true; })
        .check(u"MustSingleQuoteRadio", true)
        .act(u"single", pick(u"ValueList", label(CfgStore::kAttributeValues, single)))
        .click(u"AddToAttributeBtn")
        .act(u"again", doubleClick(u"ValueList"))
        .answer(u"Vantrel: Attribute Value Already In Value List", IDOK)
        .act(u"accepted",
             [&](Form &top) {
                 // The second attempt, by double click, was refused, so the value stands once in
                 // the store as well as in the list box.
                 EXPECT_EQ(ids(CfgStore::kAttributes, cls, 0), std::vector<int32_t>{single});
                 return in<ListBox>(top, u"AttributeValueList").items ==
                        std::vector<std::u16string>{label(CfgStore::kAttributeValues, single)};
             })
        .select(u"AttributeValueList", 0)
        .act(u"remove", doubleClick(u"AttributeValueList"))
        .act(u"removed", [](Form &top) { return in<ListBox>(top, u"AttributeValueList").items.empty(); })
        .click(u"NextAttributeBtn")
        .act(u"shown", shownAttribute)
        .click(u"NextAttributeBtn")
        .act(u"shown", shownAttribute)
        .click(u"PrevAttributeBtn")
        .act(u"shown", shownAttribute)
        .click(u"PrevAttributeBtn")
        .act(u"shown", shownAttribute)
        .act(u"group", pick(u"ValuesAttributeCombo", label(CfgStore::kAttributes, group)))
        .click(u"AddToAttributeBtn")
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .click(u"CloseBtn");
    open(script);
    ASSERT_GE(made, 0);
    // A new value gets quotation code 1, shown as "may be double quoted", and case rule 6, which
    // leaves the case box unchecked.
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributeValues, CfgStore::kById, made, 0), 1);
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributeValues, CfgStore::kById, made, 1), 6);
    EXPECT_EQ(store().itemAt(CfgStore::kAttributeValues, CfgStore::kById, made)->category, 1);
    // A code outside the six checks no radio button.
    EXPECT_EQ(quotations,
              (std::vector<std::string>{"M&ay be double quoted", "Ma&y be single or double quoted", " case"}));
    // The radio button replaced the code 5 with 8. Merely showing the value did not alter it.
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributeValues, CfgStore::kById, odd, 0), 8);
    // The double click in the attribute's list removed the value from the store too.
    EXPECT_TRUE(ids(CfgStore::kAttributes, cls, 0).empty());
    // From class (the last ordinary one) round to alpha and back, skipping zz and the group.
    EXPECT_EQ(round,
              (std::vector<std::u16string>{label(CfgStore::kAttributes, alpha), label(CfgStore::kAttributes, beta),
                                           label(CfgStore::kAttributes, alpha), label(CfgStore::kAttributes, cls)}));
    // The last dialog is the refusal to add a value to a group, whose list 0 holds members instead
    // of values.
    EXPECT_EQ(texts(script).back(), "You cannot perform this operation with this special attribute.");
}

// With only a built-in attribute and a group in the table, Next and Previous have nowhere to go;
// they must return and keep the current attribute.
TEST_F(EditorPages, NextAttributeWithoutAnOrdinaryOneLeavesTheAttribute)
{
    add(CfgStore::kAttributes, u"builtin", 1);
    const int32_t group = add(CfgStore::kAttributes, u"(g)", CfgStore::kGroupType);
    // Starting on the group shows whether a failed search moves the selection.
    config().editorAttributeId() = group;
    // Showing a built-in case-sensitive value when the page opens is no click on its box.
    const int32_t value = add(CfgStore::kAttributeValues, u"fixed", 1, -1);
    // Case rule 5 is the one that checks the box, so showing this value sets the control from
    // code.
    store().setTagInt(CfgStore::kAttributeValues, CfgStore::kById, value, 1, 5);
    config().editorValueId() = value;
    ScriptedBackEnd script;
    // The script holds no answer, as none of these steps is expected to bring up a dialog.
    script.act(u"tab", tab(4)).click(u"NextAttributeBtn").click(u"PrevAttributeBtn").click(u"CloseBtn");
    open(script);
    // The group is still the current attribute after both buttons.
    EXPECT_EQ(config().editorAttributeId(), group);
}

// Runs cleaning first, on the items of the fixture, then takes one new category through
// activation, deactivation and deletion.
TEST_F(SmallStore, CategoriesActivateDeactivateAndDelete)
{
    int32_t made = -1;
    ScriptedBackEnd script;
    script
        .act(u"tab", tab(5))
        // Esc cleans nothing; Yes deletes the attribute that nothing refers to.
        .click(u"CleanConfigurationBtn")
        .answer(u"Vantrel: Clean Configuration?", IDCANCEL)
        .act(u"kept", [&](Form &) { return store().positionOf(CfgStore::kAttributes, CfgStore::kById, cls) >= 0; })
        .click(u"CleanConfigurationBtn")
        .answer(u"Vantrel: Clean Configuration?", IDYES)
        .answer(u"Vantrel: Cleaning Results", IDOK)
        .act(u"cleaned", [&](Form &) { return store().positionOf(CfgStore::kAttributes, CfgStore::kById, cls) < 0; })
        .setText(u"NewCategoryEdit", u"")
        .click(u"NewCategoryBtn")
        .answer(u"Vantrel: Specify A String", IDOK)
        .setText(u"NewCategoryEdit", u"my cat")
        .click(u"NewCategoryBtn")
        .act(u"made",
             [&](Form &top) {
                 // The page offers no ID for the new category here, so it is looked up by name and
                 // turned from position into ID.
                 made = store().getItemId(CfgStore::kCategories, CfgStore::kByPosition,
                                          store().findFirstByName(CfgStore::kCategories, u"my cat"));
                 // A category's flag is its active state, and a new category starts inactive.
                 EXPECT_FALSE(store().isFlagSet(made));
                 return pick(u"CategoryList", label(CfgStore::kCategories, made))(top);
             })
        .click(u"ActivateCategoryBtn")
        .act(u"active",
             [&](Form &top) {
                 EXPECT_EQ(in<ListBox>(top, u"ActiveCategoryList").items,
                           std::vector<std::u16string>{label(CfgStore::kCategories, made)});
                 // Double-clicking an active category in the full list asks for it to be activated
                 // again, which gives the dialog answered next.
                 return userDoubleClick(in<ListBox>(top, u"CategoryList"));
             })
        .answer(u"Vantrel: Category is Already Active", IDOK)
        .select(u"ActiveCategoryList", 0)
        .act(u"deactivate", doubleClick(u"ActiveCategoryList"))
        .act(u"inactive",
             [&](Form &top) {
                 // The double click in the active list cleared the flag and emptied that list, so
                 // the category can be activated once more for the deletion steps.
                 EXPECT_FALSE(store().isFlagSet(made));
                 EXPECT_TRUE(in<ListBox>(top, u"ActiveCategoryList").items.empty());
                 return true;
             })
        .click(u"ActivateCategoryBtn")
        .click(u"DeleteCategoryBtn")
        .answer(u"Vantrel: Delete Category?", IDCANCEL)
        .act(u"kept",
             [&](Form &top) {
                 EXPECT_GE(store().positionOf(CfgStore::kCategories, CfgStore::kById, made), 0);
                 // The cancelled deletion kept the category and its active state.
                 EXPECT_EQ(in<ListBox>(top, u"ActiveCategoryList").items.size(), 1u);
                 return true;
             })
        .click(u"DeleteCategoryBtn")
        .answer(u"Vantrel: Delete Category?", IDYES)
        .act(u"gone",
             [&](Form &top) {
                 EXPECT_EQ(store().positionOf(CfgStore::kCategories, CfgStore::kById, made), -1);
                 // The two categories of the fixture remain; the deleted one has left both list
                 // boxes.
                 EXPECT_EQ(in<ListBox>(top, u"CategoryList").items.size(), 2u);
                 EXPECT_TRUE(in<ListBox>(top, u"ActiveCategoryList").items.empty());
                 return true;
             })
        .click(u"CloseBtn");
    open(script);
    ASSERT_GE(made, 0);
    std::vector<std::string> shown = texts(script);
    // Three dialogs from cleaning, one for the empty name, one for the active category and two
    // deletion questions.
    ASSERT_EQ(shown.size(), 7u);
    // The attribute and the group that nothing refers to.
    EXPECT_NE(shown[2].find("2 attributes deleted"), std::string::npos) << shown[2];
    // Drops the three cleaning dialogs, so shown[0] below is the one about the empty name.
    shown.erase(shown.begin(), shown.begin() + 3);
    EXPECT_EQ(shown[0], "Please specify a string.");
    // The new category has ID 2, as the fixture took 0 and 1.
    EXPECT_EQ(shown[1], "The category my cat (0002) is already in the Active Categories Listbox.");
    EXPECT_EQ(shown[2], "Are you sure you want to delete the category \"my cat (0002)\"?\n\nAll references to this "
                        "category will no longer exist if deleted.");
    // The category was active when it was deleted; its flag must not outlive it.
    EXPECT_FALSE(store().isFlagSet(made));
}

// Checks the three fixed reference lists, the protection of a built-in entity, and the making and
// deleting of an ordinary one.
TEST_F(SmallStore, EntitiesListTheReferenceSetsAndRefuseBuiltInChanges)
{
    // Type 1 marks the entity as built in, and category 0 differs from the category 1 that the
    // script tries to give it.
    const int32_t builtIn = add(CfgStore::kEntities, u"amp", 1, 0);
    ScriptedBackEnd script;
    // After the refusal the combo box must go back to the stored category. The new entity is seen
    // in category 1 before it is deleted again.
    script.act(u"tab", tab(6))
        .act(u"references",
             [](Form &top) {
                 // The sizes of the reference sets are fixed and do not depend on the store, which
                 // holds a single entity here.
                 EXPECT_EQ(in<ListBox>(top, u"Html20EntityList").items.size(), 100u);
                 EXPECT_EQ(in<ListBox>(top, u"SymbolEntityList").items.size(), 124u);
                 EXPECT_EQ(in<ListBox>(top, u"SpecialEntityList").items.size(), 32u);
                 for (const char16_t *list : {u"Html20EntityList", u"SymbolEntityList", u"SpecialEntityList"})
                     EXPECT_FALSE(userSelect(in<ListBox>(top, list), 0)) << u8(list);
                 return true;
             })
        .act(u"amp", pick(u"EntityList", label(CfgStore::kEntities, builtIn)))
        .act(u"category", pick(u"EntityCategoryCombo", label(CfgStore::kCategories, 1)))
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .act(u"returned",
             [&](Form &top) { return in<ComboBox>(top, u"EntityCategoryCombo").itemIndex() == categoryLine(0); })
        .setText(u"NewEntityEdit", u"a b")
        .click(u"NewEntityBtn")
        .answer(u"Vantrel: Invalid String", IDOK)
        .setText(u"NewEntityEdit", u"zwj2")
        .click(u"NewEntityBtn")
        .act(u"made",
             [&](Form &top) { return in<ComboBox>(top, u"EntityCategoryCombo").itemIndex() == categoryLine(1); })
        .click(u"DeleteEntityBtn")
        .answer(u"Vantrel: Delete Character Entity?", IDYES)
        .click(u"CloseBtn");
    open(script);
    ASSERT_EQ(script.dialogs().size(), 3u);
    // The first dialog is the refused category change, the second the name with a space, the third
    // the deletion question.
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Can't do this");
    EXPECT_EQ(u8(script.dialogs()[1].request.text), "You may not use spaces for this entry.");
    EXPECT_EQ(store().itemAt(CfgStore::kEntities, CfgStore::kById, builtIn)->category, 0);
    // Only amp is left: the refused name added nothing and zwj2 was deleted.
    EXPECT_EQ(store().itemCount[CfgStore::kEntities], 1);
}

// Switches between the kinds of program on the Programs tab. The text in the memo belongs to the
// kind, tag and attribute chosen at that time, and must be stored under them before another choice
// loads new text.
TEST_F(SmallStore, ProgramsShowThePromptRefuseMissingItemsAndStoreWhole)
{
    // A program with Windows line ends that nobody edits is stored again unchanged.
    std::u16string functions;
    // Each line has 28 characters with its line end, so the loop stops at 2500 lines and exactly
    // 70000 characters.
    while (functions.size() < 70000)
        functions += u"function f() { return 1; }\r\n";
    store().setConfigString(5, functions.c_str());
    // Marks the store as unchanged by hand, since setting the string counts as a change. Any later
    // change can then come only from the page.
    store().unchanged = 1;
    // A single line as long as the program above, to show that long text is stored without being
    // cut.
    std::u16string typed(70000, u'x');
    ScriptedBackEnd script;
    // The End Tag and Attribute choices are refused while no tag or attribute is chosen. The
    // functions are then shown and the tab is left untouched, which must not mark the store as
    // changed. After that, each text is typed and another choice made, so that the choice has to
    // store it.
    script.act(u"tab", tab(1))
        .act(u"prompt",
             [](Form &top) {
                 auto &memo = in<Memo>(top, u"ProgramMemo");
                 EXPECT_TRUE(memo.readOnly);
                 EXPECT_NE(memo.text().find(u"Please select a tag name or attribute to be configured."),
                           std::u16string::npos);
                 // Succeeds only if typing is refused, because the memo shows a prompt here and
                 // not a program.
                 return !userSetText(memo, u"x");
             })
        .check(u"EndTagProgramRadio", true)
        .answer(u"Vantrel: Select Tag Name To Be Configured", IDOK)
        .check(u"AttributeProgramRadio", true)
        .answer(u"Vantrel: Select Attribute To Be Configured", IDOK)
        .check(u"FunctionsProgramRadio", true)
        .act(u"tab", tab(7))
        .act(u"unchanged", [&](Form &) { return store().unchanged == 1; })
        .act(u"tab", tab(1))
        .check(u"StartProgramRadio", true)
        .setText(u"ProgramMemo", u"$started = 1;")
        .check(u"FunctionsProgramRadio", true)
        .act(u"functions",
             [&](Form &top) {
                 // Choosing the functions stored the start program typed just before, in
                 // configuration string 3; the functions are in string 5.
                 EXPECT_EQ(u8(store().configString[3]), "$started = 1;");
                 // The 2500 lines are shown in full, well above this limit.
                 return in<Memo>(top, u"ProgramMemo").lines.size() > 2000;
             })
        .setText(u"ProgramMemo", typed)
        .act(u"tag", pick(u"ProgramTagCombo", label(CfgStore::kTagNames, p)))
        .check(u"OpenTagProgramRadio", true)
        .setText(u"ProgramMemo", u"open();")
        .check(u"EnableOpenProgramCheck", true)
        .act(u"group", pick(u"ProgramAttributeCombo", label(CfgStore::kAttributes, group)))
        .check(u"AttributeProgramRadio", true)
        .act(u"read-only", [](Form &top) { return in<Memo>(top, u"ProgramMemo").readOnly; })
        .check(u"EnableAttributeProgramCheck", true)
        .answer(u"Vantrel: Cannot Perform Operation", IDOK)
        .act(u"restored", [](Form &top) { return !in<CheckBox>(top, u"EnableAttributeProgramCheck").checked(); })
        .click(u"CloseBtn");
    open(script);
    // Picking a tag stored the typed text whole, replacing the old functions.
    EXPECT_EQ(store().configString[5].view(), typed);
    // String 1 of a tag is its open-tag program and integer 4 its enabling flag.
    EXPECT_EQ(u8(store().getTagString(CfgStore::kTagNames, CfgStore::kById, p, 1)), "open();");
    EXPECT_EQ(store().getTagInt(CfgStore::kTagNames, CfgStore::kById, p, 4), 1);
    // The refused check on the group was undone on the page and left no enabling value in the
    // store.
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributes, CfgStore::kById, group, 4), -1);
    // The kind chosen last, the attribute program, is remembered by the validator as 5.
    EXPECT_EQ(config().editorProgramType(), 5);
    const std::vector<std::string> shown = texts(script);
    // Two missing choices and the refusal for the group; only the first two texts are compared.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "You must first select a tag name to be configured.");
    EXPECT_EQ(shown[1], "You must first select an attribute to be configured.");
}

// The remembered tag can be deleted between two openings, so the page has to check that its ID
// still exists.
TEST_F(SmallStore, ProgramsTakeATagThatIsGoneForNone)
{
    const int32_t gone = add(CfgStore::kTagNames, u"gone");
    ASSERT_TRUE(store().deleteTag(CfgStore::kTagNames, CfgStore::kById, gone));
    // Leaves the ID of a deleted tag as the remembered choice before the editor opens.
    config().editorTagId() = gone;
    ScriptedBackEnd script;
    script.act(u"tab", tab(1))
        .act(u"prompt", [](Form &top) { return in<Memo>(top, u"ProgramMemo").readOnly; })
        .click(u"CloseBtn");
    open(script);
    // The page replaced the stale ID with -1, the value for no tag.
    EXPECT_EQ(config().editorTagId(), -1);
}

// Uses only the editor's own tabs, so the stored strings are read while the editor is still open
// and Close cannot be what stored them.
TEST_F(EditorPages, NotesKeepDigitsInTheVersionAndAreStoredWhenTheTabIsLeft)
{
    ScriptedBackEnd script;
    // The step with letters succeeds when the box refuses "12a". The longer entry consists of
    // digits only and is accepted, but shortened.
    script.act(u"tab", tab(7))
        .act(u"letters", [](Form &top) { return !userSetText(in<Edit>(top, u"VersionEdit"), u"12a"); })
        .setText(u"VersionEdit", u"12345678901")
        .setText(u"NotesMemo", u"first line\nsecond line")
        .act(u"tab", tab(0))
        .act(u"stored",
             [&](Form &) {
                 // String 0 holds the notes, with their line break kept as typed, and string 1 the
                 // version.
                 EXPECT_EQ(u8(store().configString[0]), "first line\nsecond line");
                 // Eleven digits were entered and the first nine are kept.
                 EXPECT_EQ(u8(store().configString[1]), "123456789");
                 return true;
             })
        .act(u"tab", tab(7))
        .act(u"shown", [](Form &top) { return in<Edit>(top, u"VersionEdit").text() == u"123456789"; })
        .click(u"CloseBtn");
    open(script);
}

} // namespace
} // namespace vtl::test
