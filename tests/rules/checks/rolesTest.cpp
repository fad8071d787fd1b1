// runProgram 102 as configurations call it: from the program of each allowed value of a role
// attribute, with the role's number and an empty name, in a small configuration run as a job.
#include "rules/AttributeCheckJobTestUtil.h"

#include "config/TagStoreW.h"

#include <string>

namespace vtl::test {
namespace {

// The roles the cases use, with their numbers.
constexpr struct {
    // Becomes the name of the value item that roleValue makes, and the key it looks that item up
    // by on later calls.
    const char16_t *name;
    // Written in decimal into the value's program as $roletype, so button gives "$roletype = 6;".
    int32_t number;
} kRoleNumbers[] = {{u"button", 6},        {u"combobox", 9},  {u"heading", 20},    {u"img", 21},
                    {u"listbox", 24},      {u"menu", 30},     {u"menuitem", 32},   {u"navigation", 35},
                    {u"presentation", 38}, {u"tab", 52},      {u"textbox", 55},    {u"tree", 59},
                    {u"none", 63},         {u"group", 19},    {u"spinbutton", 50}, {u"searchbox", 64},
                    {u"tablist", 53},      {u"list", 23},     {u"listitem", 25},   {u"cell", 62},
                    {u"grid", 17},         {u"gridcell", 18}, {u"row", 43},        {u"table", 66}};

// Builds a configuration in which each element under test has a role attribute, and each role of
// the table is an allowed value whose program runs the check with that role's number. A test then
// only supplies markup. A role used in a case must also stand in kRoleNumbers: without an entry it
// has no value item here, so no program would start the check for it and the case would pass or
// fail for the wrong reason.
class AriaRoleCheckTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls just this override, so the base fixture's preparation has to be asked
        // for here, ahead of the helper calls that build on it.
        AttributeCheckJobTest::SetUp();
        // The short texts unless a test asks for the extended ones.
        option(1001, 0x200, false);
        // The element tree keeps the attributes of start tags: the role of a list or a table is
        // read there.
        giveProgram(5, u"setValueInt(6, 131072);");
        // Gets a tag item but no role attribute, unlike the tags in the two loops below.
        tag(u"title");
        for (const char16_t *name : {u"div", u"datalist", u"select", u"menuitem", u"ul", u"li", u"nav", u"h2", u"a",
                                     u"script", u"span", u"dl", u"details", u"summary", u"table", u"tr", u"td"})
            roleAttribute(tag(name));
        // HTML gives these two no end tag. They have a loop of their own because tag takes a third
        // argument for them that the others leave at its default.
        for (const char16_t *name : {u"img", u"input"})
            roleAttribute(tag(name, u"", 2));
    }

    // A role attribute of the tag whose values are the roles of the table, each with its program.
    void roleAttribute(int32_t tagId)
    {
        // A new attribute item is made on every call, so the nineteen tags of SetUp each own a
        // separate role attribute. The 24 value items behind them are shared, because roleValue
        // hands out the same id for the same name.
        NewItemRecord record;
        record.setName(u"role");
        record.set(category, 0, -1, -1, -1, -1);
        // The links below address items by id (kById), so the id returned here is needed twice: to
        // hang the attribute on its tag, and to hang the values on the attribute.
        const int32_t attributeId = store().addItem(CfgStore::kAttributes, record);
        // Attributes go on list 2 of a tag item, while the values below go on list 0 of an
        // attribute item. The two list numbers cannot be swapped.
        store().addItemListValue(CfgStore::kTagNames, CfgStore::kById, tagId, 2, attributeId, nullptr);
        // Every role is allowed on every tag, fitting or not. The configuration therefore accepts
        // a pair such as h2 with button, and the complaint the tests wait for has to come from
        // runProgram 102.
        for (const auto &role : kRoleNumbers)
            store().addItemListValue(CfgStore::kAttributes, CfgStore::kById, attributeId, 0,
                                     roleValue(role.name, role.number), nullptr);
    }

    // One value item per role, made on first use.
    int32_t roleValue(const char16_t *name, int32_t number)
    {
        // roleAttribute asks for the whole table once per tag. Without this lookup each call would
        // add another item of the same name, with its own copy of the program.
        const int32_t found = store().findFirstByName(CfgStore::kAttributeValues, name);
        // The lookup answers with a position in the item list, negative when the name is absent.
        // Position 0 is a hit, hence the comparison with >=. The position is then turned into the
        // item's id, which is what the caller links.
        if (found >= 0)
            return store().items[CfgStore::kAttributeValues][found]->itemId;
        NewItemRecord record;
        record.setName(name);
        record.set(category, 0, -1, -1, 1, -1);
        const int32_t id = store().addItem(CfgStore::kAttributeValues, record);
        // For button this gives: $roletype = 6; $rolename = ""; runProgram(102); The two
        // assignments must come first, since the check takes its input from these variables. With
        // the name left empty, the role named in the expected texts has to be found by the check
        // itself.
        const std::u16string program =
            u"$roletype = " + std::u16string(u8to16(std::to_string(number))) + u"; $rolename = \"\"; runProgram(102);";
        // The program can be attached only once the item is in the store, because the item is
        // reached by the id that addItem returned.
        store().itemAt(CfgStore::kAttributeValues, CfgStore::kById, id)->setStringStore(program.c_str(), 0);
        return id;
    }

    // Turns each char into one char16_t without decoding UTF-8. That is right for the ASCII digits
    // of std::to_string; a byte above 0x7F would come out as the wrong character.
    static std::u16string u8to16(const std::string &text) { return std::u16string(text.begin(), text.end()); }

    // The findings of the check as "id: text", in store order, separated by " | ".
    static std::string roleFindings(int32_t result)
    {
        std::string out;
        // Only these five ids are gathered. An empty result therefore means that none of them was
        // posted, not that the run had no findings at all. A new id of the check has to be added
        // here before the cases can notice it.
        for (const ListedFinding &f : withIds(result, {2019050700, 2019050701, 2015082700, 2019062500, 2015082600}))
            out += (out.empty() ? "" : " | ") + std::to_string(f.id) + ": " + f.text;
        return out;
    }
};

// Starts with a space because it is appended directly to the last sentence. It closes the texts of
// 2019050700 and 2019050701; the findings about alt text and about default roles end without it.
constexpr char kVisit[] = " Visit https://www.w3.org/TR/html-aria/ for more information.";

// Two ids share the work here: 2019050701 when the element has valid roles to offer, 2019050700
// when it has none. The wording of the list follows its length: one role reads "The only valid
// role ... is role=...", two are joined by "and", three or more take commas with a last ", and".
TEST_F(AriaRoleCheckTest, RolesTheElementDoesNotAllow)
{
    // What is allowed can depend on more than the tag. A select with size " 1 " still counts as a
    // single choice, so combobox passes, while size 4 leaves listbox alone. A td in a table with
    // role grid must be a gridcell, but with role presentation the rows and cells are free. An alt
    // of two blanks counts as empty, so presentation passes there.
    const struct {
        // Body markup alone, handed to runBody. Attribute values without quotes keep the cases
        // short, and quotes appear where blanks or emptiness are the point.
        std::u16string_view body;
        // Compared in full with what roleFindings returns, so it fixes the ids, the texts and the
        // number of findings together. Empty means the check has to stay silent.
        std::string found;
    } cases[] = {
        // No entry and not an element without roles: anything goes.
        {u"<div role=button></div>", ""},
        {u"<datalist role=listbox></datalist>", ""},
        {u"<datalist role=menu></datalist>",
         std::string(
             "2019050701: The \"menu\" role is not a valid role for the \"datalist\" element. The only valid role "
             "for \"datalist\" is role=\"listbox\".") +
             kVisit},
        {u"<select role=tree></select>",
         std::string("2019050701: The \"tree\" role is not a valid role for the \"select\" element without "
                     "\"multiple\" and with no \"size\" above 1. The valid roles for \"select\" without \"multiple\" "
                     "and with no \"size\" above 1 are: \"combobox\" and \"menu\".") +
             kVisit},
        {u"<select size=\" 1 \" role=combobox></select>", ""},
        {u"<select size=4 role=menu></select>",
         std::string(
             "2019050701: The \"menu\" role is not a valid role for the \"select\" element with \"multiple\" "
             "or a \"size\" above 1. The only valid role for \"select\" with \"multiple\" or a \"size\" above 1 "
             "is role=\"listbox\".") +
             kVisit},
        {u"<select multiple role=listbox></select>", ""},
        {u"<h2 role=button></h2>",
         std::string("2019050701: The \"button\" role is not a valid role for the \"h2\" element. The valid roles for "
                     "\"h2\" are: \"heading\", \"none\", \"presentation\", \"tab\", and \"doc-subtitle\".") +
             kVisit},
        // Role names compare ignoring case.
        {u"<select role=MENU></select>", ""},
        {u"<input type=hidden role=button>",
         std::string("2019050700: The \"button\" role is not a valid role for the \"input\" element with "
                     "type=\"hidden\". The \"input\" element with type=\"hidden\" does not have any allowed ARIA role "
                     "attribute values so the \"role\" attribute should be removed.") +
             kVisit},
        // A text input may stand in for a combo box, a search box or a spin button.
        {u"<input role=textbox><input role=combobox><input type=TEXT role=searchbox><input role=spinbutton>", ""},
        {u"<input type=search role=textbox>",
         std::string(
             "2019050701: The \"textbox\" role is not a valid role for the \"input\" element with "
             "type=\"search\" and no \"list\" attribute. The only valid role for \"input\" with type=\"search\" "
             "and no \"list\" attribute is role=\"searchbox\".") +
             kVisit},
        {u"<input type=password role=textbox>",
         std::string("2019050700: The \"textbox\" role is not a valid role for the \"input\" element with "
                     "type=\"password\". The \"input\" element with type=\"password\" does not have any allowed ARIA "
                     "role attribute values so the \"role\" attribute should be removed.") +
             kVisit},
        {u"<input list=l role=textbox>",
         std::string(
             "2019050701: The \"textbox\" role is not a valid role for the \"input\" element with type=\"text\" "
             "and \"list\" attribute. The only valid role for \"input\" with type=\"text\" and \"list\" "
             "attribute is role=\"combobox\".") +
             kVisit},
        {u"<input type=\" Search \" list=l role=combobox>", ""},
        // An element that takes no role.
        {u"<script role=none></script>",
         std::string("2019050700: The \"none\" role is not a valid role for the \"script\" element. The \"script\" "
                     "element does not have any allowed ARIA role attribute values so the \"role\" attribute should be "
                     "removed.") +
             kVisit},
        // li: held to listitem in a list that is exposed as one.
        {u"<div><li role=tab></li></div>", ""},
        {u"<ul role=tablist><li role=tab></li></ul>", ""},
        {u"<ul role=\"none\"><li role=none></li></ul>", ""},
        {u"<ul><li role=listitem></li></ul>", ""},
        {u"<ul role=\" list \"><li role=heading></li></ul>",
         std::string("2019050701: The \"heading\" role is not a valid role for the \"li\" element in a list with the "
                     "\"list\" role. The only valid role for \"li\" in a list with the \"list\" role is "
                     "role=\"listitem\".") +
             kVisit},
        // Rows and cells by the role of their table.
        {u"<table><tr role=row><td role=cell></td></tr></table>", ""},
        {u"<table role=presentation><tr role=none><td role=none></td></tr></table>", ""},
        {u"<table role=grid><tr><td role=gridcell></td></tr></table>", ""},
        {u"<table role=grid><tr><td role=cell></td></tr></table>",
         std::string("2019050701: The \"cell\" role is not a valid role for the \"td\" element in a table with the "
                     "\"grid\" or \"treegrid\" role. The only valid role for \"td\" in a table with the \"grid\" or "
                     "\"treegrid\" role is role=\"gridcell\".") +
             kVisit},
        {u"<table><tr role=none><td></td></tr></table>",
         std::string("2019050701: The \"none\" role is not a valid role for the \"tr\" element in a table with the "
                     "\"table\", \"grid\" or \"treegrid\" role. The only valid role for \"tr\" in a table with the "
                     "\"table\", \"grid\" or \"treegrid\" role is role=\"row\".") +
             kVisit},
        // div in dl, summary of details.
        {u"<dl><div role=presentation></div></dl><div><div role=list></div></div>", ""},
        {u"<dl><div role=list></div></dl>",
         std::string("2019050701: The \"list\" role is not a valid role for the \"div\" element that is a child of a "
                     "\"dl\" element. The valid roles for \"div\" that is a child of a \"dl\" element are: \"none\" "
                     "and \"presentation\".") +
             kVisit},
        {u"<div><summary role=button></summary></div>", ""},
        {u"<details><summary role=button></summary></details>",
         std::string(
             "2019050700: The \"button\" role is not a valid role for the \"summary\" element that summarizes "
             "its \"details\" element. The \"summary\" element that summarizes its \"details\" element does not "
             "have any allowed ARIA role attribute values so the \"role\" attribute should be removed.") +
             kVisit},
        // a: an entry only with href.
        {u"<a role=heading>x</a>", ""},
        {u"<a href=x role=heading>x</a>",
         std::string("2019050701: The \"heading\" role is not a valid role for the \"a\" element with an \"href\" "
                     "attribute. The valid roles for \"a\" with an \"href\" attribute are: \"button\", \"checkbox\", "
                     "\"link\", \"menuitem\", \"menuitemcheckbox\", \"menuitemradio\", \"option\", \"radio\", "
                     "\"switch\", \"tab\", \"treeitem\", \"doc-backlink\", \"doc-biblioref\", \"doc-glossref\", and "
                     "\"doc-noteref\".") +
             kVisit},
        {u"<menuitem role=menuitem></menuitem>", ""},
        // img by its alt text.
        {u"<img src=a alt=\"\" role=none>", ""},
        {u"<img src=a alt=\"  \" role=presentation>", ""},
        {u"<img src=a alt=\"\" role=img>",
         "2015082700: The \"img\" role is not a valid role for this \"img\" element with alt=\"\"."},
        {u"<img src=a alt=logo role=presentation>",
         "2019062500: The \"presentation\" role is not a valid role for this \"img\" element with non-empty alt text."},
        {u"<img src=a alt role=none>",
         "2019062500: The \"none\" role is not a valid role for this \"img\" element with non-empty alt text."},
        {u"<img src=a alt=logo role=button>", ""},
        {u"<img src=a role=none>", ""},
    };
    for (const auto &c : cases) {
        // Without the body in the trace a failure would show just two long strings, with nothing
        // to tell which case they belong to.
        SCOPED_TRACE(u8(c.body));
        // Each case is a run of its own, and roleFindings reads the result of that run.
        EXPECT_EQ(roleFindings(runBody(c.body)), c.found);
    }
}

TEST_F(AriaRoleCheckTest, ErrorsAtTheRoleValue)
{
    // The second select has an empty role, which matches no value of the table. The count of one
    // below shows that it draws no finding of this id.
    const int32_t result = runBody(u"<select role=tree></select><select role=\"\"></select>");
    const std::vector<ListedFinding> found = withIds(result, {2019050701});
    // An ASSERT rather than an EXPECT, since the lines after it index found[0] and must not run on
    // an empty vector.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, msgtype::kError);
    EXPECT_EQ(found[0].line, 3);
    // Columns count from 1: "<select role=" fills 1 to 13, so 14 is the t of tree. The finding
    // points at the value and not at the attribute name.
    EXPECT_EQ(found[0].column, 14);
    EXPECT_EQ(categoryOf(result, 2019050701), "WAI-ARIA");
}

TEST_F(AriaRoleCheckTest, ExtendedMessagesExplainTheAltRule)
{
    // Switches back on what SetUp turned off. The body below is also a case of
    // RolesTheElementDoesNotAllow, where the same finding ends after alt="".
    option(1001, 0x200);
    EXPECT_EQ(
        roleFindings(runBody(u"<img src=a alt=\"\" role=img>")),
        "2015082700: The \"img\" role is not a valid role for this \"img\" element with alt=\"\". Only the "
        "\"presentation\" or \"none\" role is valid for \"img\" when alt=\"\" (otherwise any role value is valid).");
}

TEST_F(AriaRoleCheckTest, DefaultRolesAreNotedWithAccessibilityChecksOnly)
{
    // Three elements given the role they already have: an input without a type counts as a text
    // input, and a select without multiple or size counts as a single choice.
    const std::u16string_view body = u"<input role=textbox><nav role=navigation></nav><select role=combobox></select>";
    // This run has to come before accessibility() is called, as it shows that the same body draws
    // nothing while those checks are off.
    EXPECT_EQ(roleFindings(runBody(body)), "");
    accessibility();
    // One note per element, in document order. Where the default role depends on attributes, the
    // condition is spelled out, as for input and select; nav needs none.
    EXPECT_EQ(roleFindings(runBody(body)),
              "2015082600: In most cases setting the default implicit ARIA role for an element, like role=\"textbox\" "
              "for \"input\" elements with type=\"text\" and no \"list\" attribute, is not recommended. This message "
              "is displayed up to 5 times. | 2015082600: In most cases setting the default implicit ARIA role for an "
              "element, like role=\"navigation\" for \"nav\" elements, is not recommended. This message is displayed "
              "up to 5 times. | 2015082600: In most cases setting the default implicit ARIA role for an element, like "
              "role=\"combobox\" for \"select\" elements without \"multiple\" and with no \"size\" above 1, is not "
              "recommended. This message is displayed up to 5 times.");
    // Five a document; the counter goes on.
    const int32_t result =
        runBody(u"<nav role=navigation></nav><nav role=navigation></nav><nav role=navigation></nav>"
                u"<nav role=navigation></nav><nav role=navigation></nav><nav role=navigation></nav>");
    // Six elements qualify and the sixth is held back. The three notes of the run before do not
    // use up this allowance, so the limit counts afresh for each run.
    EXPECT_EQ(withIds(result, {2015082600}).size(), 5u);
    // The counter also counts the note that was not shown: 6 for six elements, though 5 findings
    // were posted.
    EXPECT_EQ(intVariable(result, u"arianotneedmsgdisplaycount"), 6);
}

TEST_F(AriaRoleCheckTest, FromAStartTagProgramTheRoleNameIsGiven)
{
    // SetUp makes no section tag, so no role attribute or value program takes part here. The start
    // tag's own program supplies the role, and with number 0 the check goes by $rolename.
    tag(u"section", u"$roletype = 0; $rolename = 'tree'; runProgram(102);");
    // Looks for the opening sentence only, which leaves the list of valid roles that may follow it
    // open.
    EXPECT_NE(roleFindings(runBody(u"<section></section>"))
                  .find("The \"tree\" role is not a valid role for the "
                        "\"section\" element."),
              std::string::npos);
}

TEST_F(AriaRoleCheckTest, OutsideTagProgramsTheTagNameIsRefused)
{
    // The last assignment is a marker: $after exists at the end only if the program got past
    // runProgram(102).
    giveProgram(7, u"$roletype = 6; $rolename = 'button'; runProgram(102); $after = 1;");
    // Notes on default roles appear only with these checks on, so turning them on lets the empty
    // result at the end speak for id 2015082600 too.
    accessibility();
    const int32_t result = runBody(u"<span>Text</span>");
    // No such variable, so the refusal ended the program at the call and the rest of it was not
    // run.
    EXPECT_EQ(engineOf(result)->findVariable(u"after"), nullptr);
    // The refusal names getTagName(), the function the check needed, and not runProgram(102),
    // which the configuration called.
    EXPECT_NE(findingsWith(result, "in this program type: getTagName()"), "");
    // The check is stopped before it posts anything about the role itself.
    EXPECT_EQ(roleFindings(result), "");
}

} // namespace
} // namespace vtl::test
