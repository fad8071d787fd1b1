#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "core/Exception.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/PrivateHome.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/TagNamesPage.h"
#include "vantrel/vtl.h"

#include <memory>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr int kTags = CfgStore::kTagNames;
constexpr int kAttrs = CfgStore::kAttributes;
constexpr int kValues = CfgStore::kAttributeValues;
constexpr int kById = CfgStore::kById;

// A page holding the controls of another page's template that the routines reach, by id.
class RoutinePage : public ConfigEditorPage {
public:
    explicit RoutinePage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"RoutinePage") {}
    template <class T>
    T &make(int32_t id, Control *parent = nullptr)
    {
        return add<T>(u"Routine" + fromUtf8(std::to_string(id)), id, u"", 0, 0, 10, 10, parent);
    }
};

// A small configuration: IDs are given in the order the items are added.
class EditorPageRoutines : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(handle, 0);
        config().ensureCfgStore();
        store().clear(0, true);
        add(CfgStore::kCategories, u"block", 0);         // 0
        add(CfgStore::kCategories, u"inline", 0);        // 1
        add(kTags, u"(everywhere)", 0, 1);               // 0, position 0
        add(kTags, u"span", 1);                          // 1, position 2
        add(kTags, u"div", -1);                          // 2, position 1
        add(kAttrs, u"(ignore all)", 0, 1);              // 0, position 1
        add(kAttrs, u"class", 1);                        // 1, position 2
        add(kAttrs, u"(core)", 0, CfgStore::kGroupType); // 2, position 0
        add(kAttrs, u"title", 7);                        // 3: a category beyond the category map
        add(kValues, u"auto", 1, 0, {7, 5});             // 0
        add(kValues, u"(url)", 0, 1, {3, 1});            // 1: built in, a code without a radio button
        SetCurrentConfig(config());
        frame = std::make_unique<ConfigEditorForm>(config(), nullptr);
    }
    void TearDown() override
    {
        page.reset();
        frame.reset();
        PrivateHome::TearDown();
    }
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }
    CfgStore &store() { return *config().cfgStore; }
    void add(int table, const char16_t *name, int32_t category, int32_t type = 0, std::vector<int32_t> props = {-1, -1})
    {
        NewItemRecord record;
        record.setName(name);
        record.set(category, type, props[0], props[1], -1, -1);
        ASSERT_GE(store().addItem(table, record), 0);
    }
    void list(int table, int32_t id, int listNumber, int32_t value)
    {
        ASSERT_TRUE(store().addItemListValue(table, kById, id, listNumber, value, editorIdCompare(table)));
    }
    TagNamesPage &tagPage() { return dynamic_cast<TagNamesPage &>(*frame->currentPage()); }
    RoutinePage &routinePage()
    {
        if (!page)
            page = std::make_unique<RoutinePage>(*frame);
        return *page;
    }
    // Runs the call with the dialogs answered as given; "caption | heading | text" of each shown.
    template <class Call>
    std::vector<std::string> dialogs(Call call, std::vector<std::pair<std::u16string, int32_t>> answers = {})
    {
        ScriptedBackEnd script;
        for (auto &[caption, button] : answers)
            script.answer(caption, button);
        FormsBackEndScope scope(script);
        call();
        EXPECT_EQ(script.problems(), "");
        std::vector<std::string> shown;
        for (const auto &d : script.dialogs())
            shown.push_back(u8(d.request.caption) + " | " + u8(d.request.heading) + " | " + u8(d.request.text));
        return shown;
    }
    static std::string raised(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Exception &e) {
            return u8(e.message());
        }
        return "(nothing)";
    }
    static std::vector<std::string> lines(const std::vector<std::u16string> &items)
    {
        std::vector<std::string> out;
        for (const auto &item : items)
            out.push_back(u8(item));
        return out;
    }

    int32_t handle = -1;
    std::unique_ptr<ConfigEditorForm> frame;
    std::unique_ptr<RoutinePage> page;
};

TEST_F(EditorPageRoutines, SelectedListLineRefusesBuiltInEntriesUnlessAllowed)
{
    ListBox &list = routinePage().make<ListBox>(23);
    list.items = {u"a", u"b", u"c"};
    struct Case {
        int32_t selected;
        bool allowBuiltIn;
        int32_t result;
        std::string shown;
    };
    const std::string noSelection = "Vantrel: Must Select Item | Selection needed. | You must first select an item "
                                    "from the Attributes List Box.";
    const std::string builtIn = "Vantrel: Cannot Perform Operation | Can't do this. | You cannot perform this "
                                "operation with a built-in entry.";
    const Case cases[] = {
        {-1, true, -1, noSelection},
        {0, false, 0, ""},       // a group
        {1, false, -1, builtIn}, // (ignore all)
        {1, true, 1, ""},
        {2, false, 2, ""},
    };
    for (const Case &c : cases) {
        list.setItemIndex(c.selected);
        int32_t result = 0;
        const auto shown =
            dialogs([&] { result = getSelectedListIndex(*page, 23, kAttrs, c.allowBuiltIn, u"Attributes"); },
                    c.shown.empty() ? std::vector<std::pair<std::u16string, int32_t>>{}
                                    : std::vector<std::pair<std::u16string, int32_t>>{
                                          {fromUtf8(c.shown.substr(0, c.shown.find(" | "))), IDOK}});
        EXPECT_EQ(result, c.result) << c.selected;
        EXPECT_EQ(shown, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
}

TEST_F(EditorPageRoutines, EditChecksRefuseMissingAndNotOrdinaryItems)
{
    ConfigEditorPage &p = tagPage();
    struct Case {
        const char *what;
        std::function<bool()> check;
        bool result;
        std::string caption; // empty: nothing shown
    };
    const Case cases[] = {
        {"no tag", [&] { return checkTagConfigurable(p, -1, false, true); }, false,
         "Vantrel: Select Tag Name To Be Configured"},
        {"no tag, quiet", [&] { return checkTagConfigurable(p, -1, true, false); }, false, ""},
        {"built-in tag", [&] { return checkTagConfigurable(p, 0, false, true); }, false,
         "Vantrel: Cannot Perform Operation"},
        {"built-in tag, quiet", [&] { return checkTagConfigurable(p, 0, false, false); }, false, ""},
        {"built-in tag, no type check", [&] { return checkTagConfigurable(p, 0, true, true); }, true, ""},
        {"ordinary tag", [&] { return checkTagConfigurable(p, 1, false, true); }, true, ""},
        {"no attribute", [&] { return checkAttributeEditable(p, -1, false); }, false, "Vantrel: Select Attribute"},
        {"attribute group", [&] { return checkAttributeEditable(p, 2, false); }, false,
         "Vantrel: Cannot Perform Operation"},
        {"ordinary attribute", [&] { return checkAttributeEditable(p, 1, false); }, true, ""},
        {"built-in value", [&] { return checkValueEditable(p, 1, false); }, false, "Vantrel: Cannot Perform Operation"},
        {"no value", [&] { return checkValueEditable(p, -1, true); }, false, "Vantrel: Select Attribute Value"},
        {"no entity", [&] { return checkEntityEditable(p, -1, false); }, false, "Vantrel: Select Character Entity"},
    };
    for (const Case &c : cases) {
        bool result = !c.result;
        std::vector<std::pair<std::u16string, int32_t>> answers;
        if (!c.caption.empty())
            answers.push_back({fromUtf8(c.caption), IDOK});
        const auto shown = dialogs([&] { result = c.check(); }, answers);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(shown.size(), answers.size()) << c.what;
    }
    const auto special =
        dialogs([&] { checkAttributeEditable(p, 2, false); }, {{u"Vantrel: Cannot Perform Operation", IDOK}});
    EXPECT_EQ(special,
              std::vector<std::string>{"Vantrel: Cannot Perform Operation | Can't do this. | You cannot perform "
                                       "this operation with this special attribute."});
}

TEST_F(EditorPageRoutines, NewNamesMustBeNonEmptyAndWithoutWhiteSpace)
{
    const struct {
        std::u16string text;
        std::string shown;
    } cases[] = {
        {u"", "Vantrel: Specify A String |  | You must specify a string."},
        {u" ", "Vantrel: Invalid String |  | You may not use spaces for this entry."},
        {u"my tag", "Vantrel: Invalid String |  | You may not use spaces for this entry."},
        {u"a\tb", "Vantrel: Invalid String |  | You may not use spaces for this entry."},
        {u"x-new", ""},
    };
    for (const auto &c : cases) {
        bool accepted = false;
        std::vector<std::pair<std::u16string, int32_t>> answers;
        if (!c.shown.empty())
            answers.push_back({fromUtf8(c.shown.substr(0, c.shown.find(" | "))), IDOK});
        const auto shown = dialogs([&] { accepted = checkEntryText(tagPage(), c.text); }, answers);
        EXPECT_EQ(accepted, c.shown.empty()) << u8(c.text);
        EXPECT_EQ(shown, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
}

TEST_F(EditorPageRoutines, ListsAndCombosShowLabelsInTableOrder)
{
    RoutinePage &p = routinePage();
    ListBox &members = p.make<ListBox>(10);
    ComboBox &combo = p.make<ComboBox>(114);
    members.items = {u"old"};
    fillListFromItemList(p, 10, kAttrs, kById, -1, 0, kAttrs);
    EXPECT_EQ(lines(members.items), std::vector<std::string>{"old"});

    // Members added out of order are kept in table order.
    list(kAttrs, 2, 0, 1);
    list(kAttrs, 2, 0, 0);
    list(kAttrs, 2, 0, 2);
    fillListFromItemList(p, 10, kAttrs, kById, 2, 0, kAttrs);
    EXPECT_EQ(lines(members.items),
              (std::vector<std::string>{"(core) (0002) GROUP", "(ignore all) (0000)", "class (0001)"}));

    fillItemComboBox(p, 114, kAttrs, 1);
    EXPECT_EQ(lines(combo.items), std::vector<std::string>{"(core) (0002) GROUP"});
    fillItemComboBox(p, 114, kTags, 0);
    EXPECT_EQ(lines(combo.items), (std::vector<std::string>{"(everywhere) (0000)", "div (0002)", "span (0001)"}));
    fillItemComboBox(p, 114, kTags, 1);
    EXPECT_TRUE(combo.items.empty());
    store().deleteTag(kAttrs, kById, 2);
    fillItemComboBox(p, 114, kAttrs, 1);
    EXPECT_TRUE(combo.items.empty());
}

TEST_F(EditorPageRoutines, CategoryPositionOfAnItem)
{
    const CfgStore &s = store();
    struct Case {
        int table, mode;
        int32_t key, position;
    } const cases[] = {
        {kTags, 0, 1, 1},  // span: inline
        {kTags, 1, 2, 1},  // span by position
        {kTags, 0, 2, -1}, // div: no category
        {kTags, 0, -1, -1}, {kTags, 2, 1, -1}, {kTags, 1, 3, -1}, {CfgStore::kSixthTable, 1, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getItemCategoryPosition(s, c.table, c.mode, c.key), c.position) << c.table << " " << c.key;
    store().deleteTag(kTags, kById, 2);
    EXPECT_EQ(getItemCategoryPosition(s, kTags, 0, 2), -1); // a freed ID
    EXPECT_EQ(raised([&] { getItemCategoryPosition(s, kTags, 0, 40); }), "int &IntStoreW::operator[]: bad index");
    // A category that is no category (an empty configuration has none) is shown as none.
    EXPECT_EQ(getItemCategoryPosition(s, kAttrs, 0, 3), -1);
}

TEST_F(EditorPageRoutines, DeletingAnAttributeNeedsYesAndTakesItsReferences)
{
    list(kTags, 1, 2, 1);
    list(kAttrs, 2, 0, 1);
    ListBox &attributes = routinePage().make<ListBox>(23);
    attributes.items = {u"(core) (0002) GROUP", u"(ignore all) (0000)", u"class (0001)"};
    attributes.setItemIndex(2);
    const std::u16string caption = u"Vantrel: Delete Attribute?";
    for (int32_t answer : {IDNO, IDCANCEL}) {
        int32_t deleted = 0;
        dialogs([&] { deleted = deleteSelectedAttribute(*page, 23); }, {{caption, answer}});
        EXPECT_EQ(deleted, -1);
        EXPECT_EQ(store().itemCount[kAttrs], 4);
    }
    int32_t deleted = 0;
    const auto shown = dialogs([&] { deleted = deleteSelectedAttribute(*page, 23); }, {{caption, IDYES}});
    EXPECT_EQ(shown, std::vector<std::string>{
                         "Vantrel: Delete Attribute? | Delete the attribute or attribute group \"class (0001)\"? | "
                         "Are you sure you want to delete the attribute or attribute group \"class (0001)\"?\n\nAll "
                         "references to this attribute (or attribtue group) will no longer exist if deleted."});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(config().editorAttributeIndex(), 2);
    EXPECT_EQ(store().positionOf(kAttrs, kById, 1), -1);
    EXPECT_EQ(store().getItemListCount(kTags, kById, 1, 2), 0);
    EXPECT_EQ(store().getItemListCount(kAttrs, kById, 2, 0), 0);

    // The group is no built-in entry; a built-in one is refused before any question.
    attributes.setItemIndex(1);
    dialogs([&] { deleted = deleteSelectedAttribute(*page, 23); }, {{u"Vantrel: Cannot Perform Operation", IDOK}});
    EXPECT_EQ(deleted, -1);
    EXPECT_EQ(config().editorAttributeIndex(), -1);
}

TEST_F(EditorPageRoutines, TagNameBeingConfiguredShowsTheRangeOfItsView)
{
    list(kTags, 1, 0, 2); // span valid in div
    list(kTags, 1, 1, 0); // and not in (everywhere)
    store().setTagInt(kTags, kById, 1, 0, 1);
    store().setTagInt(kTags, kById, 1, 3, 1);
    store().setTagInt(kTags, kById, 1, 2, 2); // only 1 counts as on
    store().SetTagStringStore(kTags, kById, 1, 0, u"used");
    TagNamesPage &p = tagPage();
    int32_t &field = config().editorTagId();

    NewGetRangeArray(p, field, 2, 1);
    EXPECT_EQ(field, 1);
    EXPECT_EQ(lines(p.rangeList.items), std::vector<std::string>{"div (0002)"});
    EXPECT_EQ(u8(p.messageMemo.text()), "used");
    EXPECT_FALSE(p.messageMemo.readOnly);
    EXPECT_EQ(p.tagCombo.itemIndex(), 2);
    EXPECT_EQ(p.categoryCombo.itemIndex(), 1);
    EXPECT_TRUE(p.control<RadioButton>(16).checked());
    EXPECT_FALSE(p.control<RadioButton>(15).checked());
    EXPECT_TRUE(p.control<CheckBox>(112).checked());
    EXPECT_FALSE(p.control<CheckBox>(109).checked());
    EXPECT_FALSE(p.control<CheckBox>(104).checked());

    int32_t &view = config().editorRangeView();
    setRangeView(p, field, 0, view);
    EXPECT_EQ(view, 0);
    EXPECT_TRUE(p.control<RadioButton>(102).checked());
    EXPECT_FALSE(p.control<RadioButton>(101).checked());
    EXPECT_EQ(lines(p.rangeList.items), std::vector<std::string>{"(everywhere) (0000)"});

    // A stored end-tag code without a radio button checks none.
    store().setTagInt(kTags, kById, 1, 0, 5);
    NewGetRangeArray(p, field, -1, 0);
    for (int32_t id : {15, 16, 17})
        EXPECT_FALSE(p.control<RadioButton>(id).checked()) << id;

    EXPECT_EQ(raised([&] { NewGetRangeArray(p, field, 1, 3); }), "NewGetRangeArray(): 2009100100");
    EXPECT_EQ(field, 2); // steps before the range list ran

    NewGetRangeArray(p, field, -2, 1);
    EXPECT_EQ(field, -1);
    EXPECT_TRUE(p.rangeList.items.empty());
    EXPECT_TRUE(p.messageMemo.readOnly);
    EXPECT_EQ(u8(p.messageMemo.text()), "");
    EXPECT_EQ(p.categoryCombo.itemIndex(), -1);
}

TEST_F(EditorPageRoutines, EndTagKindIsStoredOnlyForAnOrdinaryTag)
{
    TagNamesPage &p = tagPage();
    setEndTagKind(p, 1, 2);
    EXPECT_EQ(store().getTagInt(kTags, kById, 1, 0), 2);
    EXPECT_TRUE(p.control<RadioButton>(17).checked());
    store().setTagInt(kTags, kById, 0, 0, 0);
    dialogs([&] { setEndTagKind(p, 0, 1); }, {{u"Vantrel: Cannot Perform Operation", IDOK}});
    EXPECT_EQ(store().getTagInt(kTags, kById, 0, 0), 0);
    for (int32_t id : {15, 16, 17})
        EXPECT_FALSE(p.control<RadioButton>(id).checked()) << id;
}

TEST_F(EditorPageRoutines, AttributeGroupAndValueLoaders)
{
    RoutinePage &p = routinePage();
    for (int32_t id : {24, 23, 10})
        p.make<ListBox>(id);
    p.make<Label>(107);
    for (int32_t id : {102, 30, 114, 55})
        p.make<ComboBox>(id);
    for (int32_t id : {110, 109})
        p.make<Memo>(id);
    for (int32_t id : {27, 18})
        p.make<Edit>(id);
    for (int32_t id : {33, 104, 113, 112})
        p.make<CheckBox>(id);
    auto &quotation = p.make<GroupBox>(101);
    for (int32_t id : {103, 105, 108})
        p.make<RadioButton>(id, &quotation);
    p.add<RadioButton>(u"QuoteRadio107", 107, u"", 0, 0, 1, 1, &quotation);
    p.add<RadioButton>(u"QuoteRadio102", 102, u"", 0, 0, 1, 1, &quotation);
    p.add<RadioButton>(u"QuoteRadio104", 104, u"", 0, 0, 1, 1, &quotation);
    auto &caseBox = p.add<CheckBox>(u"CaseBox110", 110, u"", 0, 0, 1, 1, &quotation);

    list(kTags, 1, 2, 1);
    p.control<ListBox>(23).items.assign(4, u"line");
    fillItemComboBox(p, 102, kTags, 0);
    fillItemComboBox(p, 30, CfgStore::kCategories, 0);
    int32_t &tag = config().editorTagId();
    showTagAttributes(p, tag, 2);
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(u8(p.control<Label>(107).text()), "span (0001)");
    EXPECT_EQ(lines(p.control<ListBox>(24).items), std::vector<std::string>{"class (0001)"});

    // "Re&quired attribute" keeps its state for a value other than 3 and 4.
    int32_t &attribute = config().editorAttributeId();
    store().setTagInt(kAttrs, kById, 1, 0, 3);
    store().SetTagStringStore(kAttrs, kById, 1, 1, u"bad value");
    showAttribute(p, attribute, 2);
    EXPECT_TRUE(p.control<CheckBox>(33).checked());
    EXPECT_EQ(u8(p.control<Edit>(27).text()), "class");
    EXPECT_EQ(u8(p.control<Memo>(109).text()), "bad value");
    EXPECT_EQ(p.control<ComboBox>(30).itemIndex(), 1);
    store().setTagInt(kAttrs, kById, 1, 0, 9);
    showAttribute(p, attribute, -1);
    EXPECT_TRUE(p.control<CheckBox>(33).checked());
    showAttribute(p, attribute, -2);
    EXPECT_EQ(attribute, -1);
    EXPECT_TRUE(p.control<Memo>(110).readOnly);
    EXPECT_FALSE(p.control<CheckBox>(33).checked());

    selectGroupPageAttribute(p, attribute, 2);
    EXPECT_EQ(attribute, 1);
    EXPECT_EQ(p.control<ListBox>(23).itemIndex(), 2);
    EXPECT_EQ(u8(p.control<Edit>(18).text()), "class");

    // The group is read from the combo line's label; a label without "(" shows none.
    ComboBox &groups = p.control<ComboBox>(114);
    list(kAttrs, 2, 0, 1);
    groups.items = {u"nothing here", u"(core) (0002) GROUP"};
    int32_t &group = config().editorGroupId();
    showAttributeGroup(p, group, 1);
    EXPECT_EQ(group, 2);
    EXPECT_EQ(groups.itemIndex(), 1);
    EXPECT_EQ(lines(p.control<ListBox>(10).items), std::vector<std::string>{"class (0001)"});
    showAttributeGroup(p, group, 0);
    EXPECT_EQ(group, -1);
    EXPECT_EQ(groups.itemIndex(), -1);
    EXPECT_TRUE(p.control<ListBox>(10).items.empty());

    // Quotation 7 and case rule 5; the built-in value's code 3 has no radio button.
    int32_t &value = config().editorValueId();
    showAttributeValue(p, value, 1);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(p.control<RadioButton>(108).checked());
    EXPECT_TRUE(caseBox.checked());
    showAttributeValue(p, value, 0);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(p.control<RadioButton>(108).checked());
    EXPECT_FALSE(caseBox.checked());
    showAttributeValue(p, value, -1);
    EXPECT_EQ(value, -1);

    p.control<RadioButton>(105).setChecked(true);
    const auto shown =
        dialogs([&] { EXPECT_TRUE(setQuotationKind(p, -1, 8)); }, {{u"Vantrel: Select Attribute Value", IDOK}});
    EXPECT_EQ(shown,
              std::vector<std::string>{
                  "Vantrel: Select Attribute Value | Selection needed. | You must first select an attribute value."});
    EXPECT_FALSE(p.control<RadioButton>(105).checked());
    EXPECT_TRUE(setQuotationKind(p, 0, 8));
    EXPECT_EQ(store().getTagInt(kValues, kById, 0, 0), 8);
}

TEST_F(EditorPageRoutines, LinesPutInAndTakenOutKeepTheSelectionOnItsLine)
{
    std::vector<std::u16string> items{u"a", u"c"};
    int32_t selected = 1;
    insertItemLine(items, selected, 1, u"b");
    EXPECT_EQ(selected, 2);
    insertItemLine(items, selected, 9, u"d");
    EXPECT_EQ(lines(items), (std::vector<std::string>{"a", "b", "c", "d"}));
    eraseItemLine(items, selected, 0);
    EXPECT_EQ(selected, 1);
    eraseItemLine(items, selected, 1);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(lines(items), (std::vector<std::string>{"b", "d"}));
}

} // namespace
} // namespace vtl::test
