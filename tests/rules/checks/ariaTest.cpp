// The aria-* attribute checks as configurations call them: 104 and 105 from the programs of the
// attributes themselves, 103 from the start-tag program of elements that may have none.
#include "rules/AttributeCheckJobTestUtil.h"

#include "engine/base/DocTypeFlags.h"

#include <string>

namespace vtl::test {
namespace {

// Runs short page bodies through a job and compares the findings of the three aria checks with
// expected ids, texts and columns, along with the value the checks return. The attributes in this
// list call check 104, those in the next list call 105, and img and input call 103 once from their
// start tags. Check 104 weighs an attribute against the element's role, while 105 also notes that
// the attribute belongs to WAI-ARIA 1.1. The fixture keeps texts short by turning extended
// messages off; the one test for long texts turns them on again.
constexpr const char16_t *kAriaRoleChecked[] = {u"aria-checked",  u"aria-pressed",     u"aria-expanded",
                                                u"aria-required", u"aria-describedat", u"aria-foo",
                                                u"aria-label",    u"ARIA-SORT"};
// These attributes get the role check as well as the version note. An aria-modal on a button
// therefore gives two findings, and on a dialog only the note.
constexpr const char16_t *kAria11Checked[] = {u"aria-rowindex", u"aria-rowcount", u"aria-colcount", u"aria-colspan",
                                              u"aria-modal"};
// The closing sentence of the extended texts. It starts with a space because it is added straight
// after a full stop.
constexpr char kAriaVisit[] = " Visit https://www.w3.org/TR/html-aria/#docconformance for more information.";

class AriaAttributeCheckTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        option(1001, 0x200, false);
        accessibility();
        tag(u"title");
        for (const char16_t *name : {u"div", u"span", u"li"}) {
            const int32_t id = tag(name);
            // An empty program: the role attribute belongs to the element but runs nothing. Its
            // value matters only to the checks called by the aria attributes.
            attribute(id, u"role", u"");
            // $r is overwritten by every aria attribute on the page, so after a run it holds the
            // return value of the last check called.
            for (const char16_t *aria : kAriaRoleChecked)
                attribute(id, aria, u"$r = runProgram(104);");
            for (const char16_t *aria : kAria11Checked)
                attribute(id, aria, u"$r = runProgram(105);");
        }
        for (const char16_t *name : {u"img", u"input"}) {
            const int32_t id = tag(name, u"runProgram(103);", 2);
            // The name "ariax" has no hyphen and is listed to show that check 103 goes by the
            // beginning "aria" alone.
            for (const char16_t *other : {u"src", u"alt", u"type", u"aria-label", u"aria-hidden", u"ariax", u"title"})
                attribute(id, other, u"");
        }
    }

    // The findings with an id of the role check (or none), as "id: text", joined by " | ".
    static std::string ariaFindings(int32_t result)
    {
        std::string out;
        // Findings of check 103 have no id of their own, so they are recognised by the quoted
        // "aria*" in their text. The two id ranges cover the role findings and the version notes.
        for (const ListedFinding &f : findings(result))
            if ((f.id >= 2015100100 && f.id <= 2015100161) || (f.id >= 2017031000 && f.id <= 2017031602) ||
                (f.id == -1 && f.text.find("\"aria*\"") != std::string::npos))
                out += (out.empty() ? "" : " | ") + std::to_string(f.id) + ": " + f.text;
        return out;
    }
};

// The id follows the role and not the attribute: 2015100126 goes with button and 2015100120 with
// note, whichever attribute is refused. The texts repeat the attribute name as the page wrote it.
TEST_F(AriaAttributeCheckTest, AttributesTheRoleDoesNotSupport)
{
    const struct {
        std::u16string_view body;
        std::string found;
    } cases[] = {
        {u"<div role=button aria-pressed=true>x</div>", ""},
        {u"<div role=button aria-checked=true>x</div>",
         "2015100126: The \"aria-checked\" attribute is not supported by this element's \"button\" WAI-ARIA role."},
        // The role attribute trimmed and without case; not one role name: the implicit role (none for div).
        {u"<div role=\"BUTTON  \" aria-checked=x>x</div>",
         "2015100126: The \"aria-checked\" attribute is not supported by this element's \"button\" WAI-ARIA role."},
        {u"<div role=\"button link\" aria-checked=x>x</div>", ""},
        // The implicit role of li inside a list.
        {u"<ul><li aria-checked=x>x</li></ul>",
         "2015100135: The \"aria-checked\" attribute is not supported by this element's \"listitem\" WAI-ARIA role."},
        // Known by no role; unknown and global ones never.
        {u"<div role=note aria-describedat=x>x</div>",
         "2015100120: The \"aria-describedat\" attribute is not supported by this element's \"note\" WAI-ARIA role."},
        {u"<div role=note aria-foo=x aria-label=x>x</div>", ""},
        // The text role is never checked; the name as written.
        {u"<div role=text aria-checked=x>x</div>", ""},
        {u"<div role=note ARIA-SORT=x>x</div>",
         "2015100120: The \"ARIA-SORT\" attribute is not supported by this element's \"note\" WAI-ARIA role."},
    };
    for (const auto &c : cases) {
        const int32_t result = runBody(c.body);
        EXPECT_EQ(ariaFindings(result), c.found) << u8(c.body);
        // The check returns 1 when it has reported something and 0 when it has not, so the
        // expected value follows from the expected text.
        EXPECT_EQ(intVariable(result, u"r"), c.found.empty() ? 0 : 1) << u8(c.body);
    }
}

// Covers the three forms of the added explanation: a list of what the role supports, a role that
// supports nothing beyond the global attributes, and a hint naming a related role. The hint
// appears for aria-required on radio, because radiogroup supports it.
TEST_F(AriaAttributeCheckTest, ExtendedTextsNameWhatTheRoleSupports)
{
    option(1001, 0x200);
    const struct {
        std::u16string_view body;
        std::string found;
    } cases[] = {
        {u"<div role=button aria-checked=true>x</div>",
         std::string("2015100126: The \"aria-checked\" attribute is not supported by this element's \"button\" "
                     "WAI-ARIA role. In addition to any supported global \"aria-*\" attributes, the \"button\" role "
                     "also supports the following attribute(s): \"aria-expanded\" and \"aria-pressed\".") +
             kAriaVisit},
        {u"<span role=presentation aria-expanded=false>x</span>",
         std::string("2015100142: The \"aria-expanded\" attribute is not supported by this element's \"presentation\" "
                     "WAI-ARIA role. The \"presentation\" role does not support any \"aria-*\" attributes (except for "
                     "any global attributes that may apply).") +
             kAriaVisit},
        {u"<div role=radio aria-required=true>x</div>",
         std::string(
             "2015100144: The \"aria-required\" attribute is not supported by this element's \"radio\" "
             "WAI-ARIA role. The \"aria-required\" attribute is supported by the \"radiogroup\" role but not by "
             "the \"radio\" role. In addition to any supported global \"aria-*\" attributes, the \"radio\" role "
             "also supports the following attribute(s): \"aria-checked\", \"aria-posinset\", "
             "\"aria-selected\", and \"aria-setsize\".") +
             kAriaVisit},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ariaFindings(runBody(c.body)), c.found) << u8(c.body);
}

TEST_F(AriaAttributeCheckTest, Aria11AttributesAreNotedUpToThreeTimes)
{
    const std::string rows =
        "2017031601: The \"aria-rowcount\", \"aria-rowindex\", and \"aria-rowspan\" attributes are "
        "WAI-ARIA 1.1 attributes and are not WAI-ARIA 1.0 compatible. This message is displayed up "
        "to 3 times.";
    const std::u16string row = u"<div role=row aria-rowindex=2>x</div>";
    // Four rows but three notes: the fourth use exceeds the limit. The text names the whole group
    // of row attributes although the page uses only aria-rowindex.
    int32_t result = runBody(row + row + row + row);
    EXPECT_EQ(ariaFindings(result), rows + " | " + rows + " | " + rows);
    // Using such an attribute also marks the document. Both bits have to be set, since the masked
    // word is compared with the two together.
    EXPECT_EQ(engineOf(result)->docTypeFlagsWord & (doctype::kAria | doctype::kAria11),
              doctype::kAria | doctype::kAria11);

    // The column group shares one counter; the role check still runs.
    result = runBody(u"<div role=table aria-colcount=1 aria-colspan=1>x</div>"
                     u"<div role=table aria-colcount=1>x</div><div role=table aria-colcount=1>x</div>");
    // Four column attributes, one of them aria-colspan, share the limit of three notes. The role
    // finding 2017031005 comes in addition and takes nothing from that limit.
    EXPECT_EQ(idList(result, {2017031602, 2017031005}), "2017031005 2017031602 2017031602 2017031602");

    const std::string modal = "2017031600: The \"aria-modal\" attribute is a WAI-ARIA 1.1 attribute and is not "
                              "WAI-ARIA 1.0 compatible. This message is displayed up to 3 times.";
    result = runBody(u"<div role=dialog aria-modal=true>x</div><div role=button aria-modal=true>x</div>");
    // At one place, the error sorts before the note.
    EXPECT_EQ(ariaFindings(result),
              "2015100126: The \"aria-modal\" attribute is not supported by this element's \"button\" WAI-ARIA "
              "role. | " +
                  modal + " | " + modal);
    // The button is the last element, and its role check reported, so the 1 comes from there and
    // not from the dialog.
    EXPECT_EQ(intVariable(result, u"r"), 1);
}

// One finding is posted per element however many aria attributes it has: the first case has two.
// The wording depends on the reason. An empty alt in quotes is named, an alt without a value gives
// the general text, and type is compared trimmed and without case.
TEST_F(AriaAttributeCheckTest, ElementsThatMayHaveNoAriaAttributes)
{
    const std::string removed = " All \"aria*\" attributes should be removed.";
    const struct {
        std::u16string_view body;
        std::string found;
        // The column of the first aria attribute's name, counted from 1. In the first case the
        // tag, src and alt with the spaces after them fill columns 1 to 22, so aria-label begins
        // at 23. The 0 of the last case is never compared, because no finding is expected there.
        int32_t column;
    } cases[] = {
        {u"<img src=a.png alt=\"\" aria-label=x aria-hidden=true>",
         "-1: \"aria*\" attributes must not be used with \"img\" elements with alt=\"\"." + removed, 23},
        {u"<img src=a.png alt aria-hidden=true>", "-1: \"aria*\" attributes must not be used here." + removed, 20},
        {u"<input type=\" HIDDEN \" aria-label=x>",
         "-1: \"aria*\" attributes must not be used with \"input\" elements with type=\"hidden\"." + removed, 24},
        {u"<input aria-label=x>", "-1: \"aria*\" attributes must not be used here." + removed, 8},
        {u"<input title=x ariax=1>", "-1: \"aria*\" attributes must not be used here." + removed, 16},
        {u"<img src=a.png alt=\"\" title=x>", "", 0},
    };
    for (const auto &c : cases) {
        const int32_t result = runBody(c.body);
        EXPECT_EQ(ariaFindings(result), c.found) << u8(c.body);
        for (const ListedFinding &f : findings(result)) {
            if (f.text.find("must not be used") != std::string::npos) {
                EXPECT_EQ(f.column, c.column) << u8(c.body);
            }
        }
    }
}

} // namespace
} // namespace vtl::test
